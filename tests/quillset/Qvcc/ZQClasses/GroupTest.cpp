#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQKeyIndex.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

std::vector<String> Keys(const ZQControlInfo& m, const char* group) {
  std::vector<String> keys;
  m.GetGroupKeys(group, keys, false);
  return keys;
}

// Equal and unequal texts of every length around the in-line compare's steps
// and its hand-over to the library, differing first, last or in the middle.
TEST(KeyTexts, SameTextAtEveryLengthAndPosition) {
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 15u, 16u, 17u, 40u}) {
    String a;
    for (size_t i = 0; i < n; ++i) a += wchar_t(L'a' + i % 26);
    EXPECT_TRUE(ZQSameText(a, String(a))) << n;
    EXPECT_FALSE(ZQSameText(a, a + L"x")) << n;
    EXPECT_FALSE(ZQSameText(a + L"x", a)) << n;
    for (size_t at : {size_t(0), n / 2, n - 1}) {
      if (n == 0) break;
      String b = a;
      b[at] = L'#';
      EXPECT_FALSE(ZQSameText(a, b)) << n << " at " << at;
    }
  }
}

// Assigning writes short texts of the same length over in place: the target
// ends equal to the source whatever the lengths and where they differ, and
// neither the source nor a copy taken of the target beforehand changes.
TEST(KeyTexts, AssignedTextEqualsItsSource) {
  for (size_t n : {0u, 1u, 3u, 4u, 8u, 15u, 16u, 17u, 40u}) {
    String a;
    for (size_t i = 0; i < n; ++i) a += wchar_t(L'a' + i % 26);
    std::vector<String> sources = {a, a + L"x", String(), String(L"\u00e9\0z", 3)};
    for (size_t at : {size_t(0), n / 2, n - 1}) {
      if (n == 0) break;
      String b = a;
      b[at] = L'#';
      sources.push_back(b);
      b[at] = L'\0';
      sources.push_back(b);
    }
    for (const String& source : sources) {
      String target = a;
      const String before = target, copy = source;
      ZQAssignText(target, source);
      EXPECT_EQ(target, source) << n;
      EXPECT_EQ(target.length(), source.length()) << n;
      EXPECT_EQ(source, copy) << n;
      EXPECT_EQ(before, a) << n;
    }
    String self = a;
    ZQAssignText(self, self);
    EXPECT_EQ(self, a) << n;
  }
}

// Every length up to past the in-line limit, differing at every position:
// the compare's and the copy's blocks cover each character. A target with
// room takes a short source of any length in its own buffer, shorter or
// longer than what it held.
TEST(KeyTexts, EveryShortLengthAndPosition) {
  auto text = [](size_t n, wchar_t base) {
    String t;
    for (size_t i = 0; i < n; ++i) t += wchar_t(base + i);
    return t;
  };
  for (size_t n = 0; n <= 18; ++n) {
    const String a = text(n, L'a');
    EXPECT_TRUE(ZQSameText(a, text(n, L'a'))) << n;
    for (size_t at = 0; at < n; ++at) {
      String b = a;
      b[at] = L'#';
      EXPECT_FALSE(ZQSameText(a, b)) << n << " at " << at;
      EXPECT_FALSE(ZQSameText(b, a)) << n << " at " << at;
    }
    for (size_t held = 0; held <= 18; ++held) {
      String target = text(held, L'A');
      target.reserve(32);
      const wchar_t* buffer = target.wc_str();
      ZQAssignText(target, a);
      EXPECT_EQ(target, a) << held << " to " << n;
      EXPECT_EQ(target.length(), n) << held << " to " << n;
      if (n <= 16) EXPECT_EQ(target.wc_str(), buffer) << held << " to " << n;
    }
  }
}

struct TextOf {
  std::wstring_view operator()(const std::wstring* text) const { return *text; }
};

// Keys added and removed in a shuffled order, many of them sharing their
// table slot, leave every other key found and no removed one, with the first
// table on the heap or the index's own.
template <bool FirstInPlace>
void CheckIndexAfterRemovals() {
  std::vector<std::wstring> keys = {L"", L"*A", L"*ZQDuplex", L"*ZQCustomPrintSizeWidthOfTheSheet"};
  for (int i = 0; i < 300; ++i) keys.push_back(L"*ZQKey" + std::to_wstring(i) + (i % 3 ? L"" : L"Tail"));
  ZQKeyIndex<const std::wstring*, TextOf, FirstInPlace> index;
  for (const std::wstring& k : keys) ASSERT_TRUE(index.emplace(&k));
  const std::wstring again = keys[2];
  EXPECT_FALSE(index.emplace(&again));  // already there: kept as it was
  EXPECT_EQ(*index.find(keys[2]), &keys[2]);
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  std::vector<bool> gone(keys.size(), false);
  for (size_t step = 0; step < order.size(); ++step) {
    ASSERT_EQ(index.erase(keys[order[step]]), 1u);
    EXPECT_EQ(index.erase(keys[order[step]]), 0u);
    gone[order[step]] = true;
    if (step % 37 != 0 && step + 1 != order.size()) continue;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::wstring* const* v = index.find(keys[i]);
      if (gone[i]) {
        EXPECT_EQ(v, nullptr) << "removed key " << i;
      } else {
        ASSERT_NE(v, nullptr) << "key " << i << " after " << step + 1 << " removals";
        EXPECT_EQ(*v, &keys[i]);
      }
    }
  }
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.find(L"*ZQDuplex"), nullptr);
  EXPECT_TRUE(index.emplace(&keys[3]));
  EXPECT_EQ(*index.find(std::wstring(keys[3])), &keys[3]);  // by text, not by address
}

TEST(KeyTexts, IndexFindsWhatRemainsAfterRemovals) {
  CheckIndexAfterRemovals<false>();
  CheckIndexAfterRemovals<true>();
}

// Copies and moves of an index, small (in its own table where it has one)
// and grown, find the same keys; a copy changes apart from its original, and
// a moved-from index is empty and usable.
template <bool FirstInPlace>
void CheckIndexCopiesAndMoves(size_t count) {
  typedef ZQKeyIndex<const std::wstring*, TextOf, FirstInPlace> Index;
  std::vector<std::wstring> keys;
  for (size_t i = 0; i < count; ++i) keys.push_back(L"*K" + std::to_wstring(i));
  Index index;
  for (const std::wstring& k : keys) ASSERT_TRUE(index.emplace(&k));
  auto holdsAll = [&](const Index& x, const char* what) {
    EXPECT_EQ(x.size(), keys.size()) << what;
    for (const std::wstring& k : keys) {
      const std::wstring* const* v = x.find(k);
      ASSERT_NE(v, nullptr) << what << " " << std::string(k.begin(), k.end());
      EXPECT_EQ(*v, &k);
    }
  };
  Index copy(index);
  holdsAll(copy, "copy");
  ASSERT_EQ(copy.erase(keys[0]), 1u);
  EXPECT_EQ(copy.find(keys[0]), nullptr);
  holdsAll(index, "original after the copy's removal");
  Index moved(std::move(index));
  holdsAll(moved, "moved");
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.find(keys[1]), nullptr);
  EXPECT_TRUE(index.emplace(&keys[1]));
  EXPECT_EQ(*index.find(keys[1]), &keys[1]);
  const std::wstring extra = L"*Extra";
  EXPECT_TRUE(moved.emplace(&extra));
  EXPECT_EQ(index.find(extra), nullptr);
  EXPECT_EQ(*moved.find(L"*Extra"), &extra);
}

TEST(KeyTexts, IndexCopiesAndMovesHoldTheSameKeys) {
  for (size_t count : {size_t(3), size_t(24), size_t(200)}) {
    CheckIndexCopiesAndMoves<false>(count);
    CheckIndexCopiesAndMoves<true>(count);
  }
}

// An index of a few keys, as a small model's, turns most absent keys away by
// their hash alone: every held key is still found, after a removal and once
// added again, and no absent key is.
TEST(KeyTexts, IndexOfFewKeysFindsExactlyTheKeysItHolds) {
  std::vector<std::wstring> held = {L"*PageSize", L"*ZQInpPrintRange", L"*num copies"};
  std::vector<std::wstring> absent;
  for (int i = 0; i < 500; ++i) absent.push_back(L"*ZQAbsent" + std::to_wstring(i));
  absent.push_back(L"*PageSiz");
  absent.push_back(L"");
  ZQKeyIndex<const std::wstring*, TextOf> index;
  for (const std::wstring& k : held) ASSERT_TRUE(index.emplace(&k));
  auto check = [&](const std::vector<bool>& in, const char* when) {
    for (size_t i = 0; i < held.size(); ++i) {
      const std::wstring* const* v = index.find(std::wstring(held[i]));
      if (in[i]) {
        ASSERT_NE(v, nullptr) << when << ": key " << i;
        EXPECT_EQ(*v, &held[i]) << when;
      } else {
        EXPECT_EQ(v, nullptr) << when << ": key " << i;
      }
    }
    for (const std::wstring& k : absent) EXPECT_EQ(index.find(k), nullptr) << when;
  };
  check({true, true, true}, "made");
  ASSERT_EQ(index.erase(held[1]), 1u);
  check({true, false, true}, "one removed");
  ASSERT_TRUE(index.emplace(&held[1]));
  check({true, true, true}, "added again");
}

// A fixed key's hash, worked out at compile time for a literal, is the
// run-time hash of its text at every length through both of the hash's paths,
// characters past the first byte included.
TEST(KeyTexts, AFixedKeysHashIsItsTextsHash) {
  static constexpr ZQFixedKey kLiteral(L"*ZQImposeTemplate");
  static_assert(kLiteral.length == 17, "the literal's length");
  EXPECT_EQ(kLiteral.hash, ZQTextHash(L"*ZQImposeTemplate", 17));
  std::wstring text;
  for (int n = 0; n <= 40; ++n) {
    const ZQFixedKey key(text.c_str());
    EXPECT_EQ(key.length, text.size());
    EXPECT_EQ(key.hash, ZQTextHash(text.data(), text.size())) << n;
    EXPECT_EQ(key.Text(), String(text.c_str())) << n;
    text.push_back(n % 3 == 0 ? wchar_t(0xE9) : n % 5 == 0 ? wchar_t(0x1F600) : wchar_t(L'a' + n % 26));
  }
}

// A key made once with its hash finds what its text finds, in a model whose
// index grows and loses keys: present and missing keys, the empty key, and
// keys that differ from a present one only at their end.
TEST(KeyTexts, FixedKeysFindWhatTheirTextsFind) {
  auto model = MakeModel();
  std::vector<std::string> added;
  for (int i = 0; i < 60; ++i) added.push_back("*ZQFixed" + std::to_string(i) + (i % 4 ? "" : "WithALongerTail"));
  for (const std::string& k : added) AddOptions(*model, k.c_str(), "KDMedia", {"A"});
  const char* probes[] = {"",          "*ZQFixed0WithALongerTail", "*ZQFixed0",  "*ZQFixed1", "*ZQFixed59",
                          "*ZQFixed60", "*ZQFixed1WithALongerTail", "*ZQFixed5x", "*num copies"};
  auto expectSame = [&](const char* when) {
    for (const char* p : probes) {
      const String text(p);
      const ZQFixedKey key(text.wc_str());
      EXPECT_EQ(model->FindControl(key), model->FindControl(String(p))) << p << " " << when;
      EXPECT_EQ(model->FindSettingControl(key), model->FindSettingControl(String(p))) << p << " " << when;
      EXPECT_EQ(model->FindOptionControl(key), model->FindOptionControl(String(p))) << p << " " << when;
    }
  };
  expectSame("after adding");
  EXPECT_NE(model->FindControl(ZQFixedKey(L"*ZQFixed59")), nullptr);
  for (size_t i = 0; i < added.size(); i += 3) model->RemoveControl(added[i]);
  expectSame("after removing");
  EXPECT_EQ(model->FindControl(ZQFixedKey(L"*ZQFixed0WithALongerTail")), nullptr);
  EXPECT_NE(model->FindControl(ZQFixedKey(L"*ZQFixed1")), nullptr);
}

TEST(Groups, SecondRegistrationOfAKeyIsRefused) {
  auto model = MakeModel();
  ZQOptionControl* first = AddOptions(*model, "*ZQDuplex", "KDLayout", {"False"});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(model->CreateSettingControl("KDLayout", 1, "", StringPair("*ZQDuplex", "again"), false), nullptr);
  ZQOptionControl extra(model.get(), "KDLayout", StringPair("*ZQDuplex", ""), 1, "");
  EXPECT_FALSE(model->RegisterSettingControl(&extra, false));
  EXPECT_EQ(model->FindControl("*ZQDuplex"), first);
  EXPECT_EQ(Keys(*model, "KDLayout"), std::vector<String>{"*ZQDuplex"});
  EXPECT_EQ(model->RemoveGroup("KDLayout"), ZQ_OK);  // frees the control once
  EXPECT_EQ(model->FindControl("*ZQDuplex"), nullptr);
}

TEST(Groups, RegistrationCorrectsGroupsAndHidesKeys) {
  auto model = MakeModel();
  AddOptions(*model, "*ZQTray", "KDPaperSource", {"Auto"});
  AddOptions(*model, "*ZQDuplex", "KDFinishing", {"False"});
  AddOptions(*model, "*ZQRGBOtherGamma", "KDColor", {"A"});
  EXPECT_EQ(Keys(*model, "KDMedia"), std::vector<String>{"*ZQTray"});
  EXPECT_EQ(Keys(*model, "KDLayout"), std::vector<String>{"*ZQDuplex"});
  ZQControl* gamma = model->FindControl("*ZQRGBOtherGamma");
  EXPECT_TRUE(gamma->m_bHiddenInDriver);
  gamma->Reset();
  EXPECT_TRUE(gamma->m_bHiddenInDriver);
  EXPECT_EQ(model->FindControl("*zqduplex"), nullptr);

  auto plain = MakeModel(0, false);
  plain->AddControlToGroup(StringPair("KDColor", "Color"), false);
  AddOptions(*plain, "*ZQRGBOtherGamma", "KDColor", {"A"});
  EXPECT_FALSE(plain->FindControl("*ZQRGBOtherGamma")->m_bHiddenInDriver);
  EXPECT_TRUE(plain->GetGroupControl()->GetLinkedKeyPairs().empty());
}

// Each sub-group name of a layout sends a new setting to the group it stands
// for, and each hidden key of the standard layout is hidden; names and keys
// that only come close (one character more, less or different) are left as
// they are, and the plain layout renames only its own names and hides none.
TEST(Groups, RegistrationAppliesEveryRenameAndHiddenKeyOfTheLayout) {
  struct Rename {
    const char* subGroup;
    const char* standard;  // the group in the standard layout
    const char* plain;     // in the plain one
  };
  const Rename renames[] = {{"KDPaperSource", "KDMedia", "KDMedia"},
                            {"KDHuecraft", "KDColor", "KDColor"},
                            {"KDDestination", "KDJobInfo", "KDDestination"},
                            {"KDZQNotes", "KDJobInfo", "KDZQNotes"},
                            {"Notes", "KDJobInfo", "Notes"},
                            {"KDQualityControl", "KDJobInfo", "KDQualityControl"},
                            {"KDImageShift", "KDFinishing", "KDImageShift"},
                            {"KDDatavane", "KDVDP", "KDDatavane"},
                            {"ZQVVHuecraft", "KDColor", "ZQVVHuecraft"},
                            {"KDImageQuality", "KDImage", "KDImageQuality"},
                            {"KDPaperSourcE", "KDPaperSourcE", "KDPaperSourcE"},
                            {"KDPaperSources", "KDPaperSources", "KDPaperSources"},
                            {"Note", "Note", "Note"},
                            {"KDZQNoteS", "KDZQNoteS", "KDZQNoteS"},
                            {"KDJobInfo", "KDJobInfo", "KDJobInfo"},
                            {"", "", ""}};
  const std::pair<const char*, bool> hidden[] = {{"*ZQRGBOtherGamma", true},  {"*ZQRGBOtherWtPt", true},
                                                 {"*ZQRGBOtherPhos", true},   {"*ZQRGBOtherGamm", false},
                                                 {"*ZQRGBOtherPhoz", false},  {"*ZQRGBOtherWtPtX", false}};
  for (bool standard : {true, false}) {
    auto model = MakeModel(0, standard);
    int n = 0;
    for (const Rename& r : renames) {
      ZQControl* c = AddOptions(*model, ("*ZQRenamed" + std::to_string(n++)).c_str(), r.subGroup, {"A"});
      ASSERT_NE(c, nullptr) << r.subGroup;
      EXPECT_EQ(c->GetGroupName(), standard ? r.standard : r.plain) << r.subGroup << " " << standard;
    }
    for (const auto& h : hidden) {
      ZQControl* c = AddOptions(*model, h.first, "KDColor", {"A"});
      ASSERT_NE(c, nullptr) << h.first;
      EXPECT_EQ(c->m_bHiddenInDriver, standard && h.second) << h.first << " " << standard;
    }
  }
}

TEST(Groups, AddingGroupsKeepsPositionAndResolvesAliases) {
  auto model = MakeModel();
  ZQGroupControl& g = *model->GetGroupControl();
  AddOptions(*model, "*ZQTray", "KDMedia", {"Auto"});
  int media = g.FindGroupIndex("KDMedia");
  model->AddControlToGroup(StringPair("KDPaperSource", "Paper"), false);
  EXPECT_EQ(g.FindGroupIndex("KDPaperSource"), -1);
  EXPECT_EQ(g.FindGroupIndex("KDMedia"), media);
  EXPECT_EQ(g.GetGroups()[media].title, "Paper");
  EXPECT_EQ(Keys(*model, "KDMedia"), std::vector<String>{"*ZQTray"});
  EXPECT_EQ(model->AddFixedPane(2515, "About", false), ZQ_OK);
  EXPECT_EQ(model->AddFixedPane(2600, "No", false), ZQ_FAILED);
  EXPECT_EQ(g.GetGroupLetter("KDAbout"), 'A');
}

// Every group of a model as "name/title/id/letter", in order.
std::vector<std::string> GroupRows(const ZQGroupControl& g) {
  std::vector<std::string> rows;
  for (const ZQGroupControl::Group& group : g.GetGroups())
    rows.push_back(group.name.str().ToStdString() + "/" + group.title.str().ToStdString() + "/" +
                   std::to_string(group.id) + "/" + std::string(1, group.letter ? group.letter : '-'));
  return rows;
}

// The built-in groups' texts are one process-wide table: renaming, re-adding,
// removing and reordering groups of one model leaves every other model, and a
// model made afterwards, as a fresh model is.
TEST(Groups, ChangesToOneModelsGroupsLeaveOtherModelsAsTheyWere) {
  auto a = MakeModel(), b = MakeModel();
  const std::vector<std::string> fresh = GroupRows(*b->GetGroupControl());
  ASSERT_EQ(fresh.size(), 9u);
  EXPECT_EQ(fresh[0], "KDJobInfo/Job Info/-1/-");
  EXPECT_EQ(fresh[8], "ZQPPInstallableOptions/Installable Options/-1/-");
  EXPECT_EQ(GroupRows(*a->GetGroupControl()), fresh);

  ZQGroupControl& g = *a->GetGroupControl();
  EXPECT_EQ(g.SetGroupTitle("KDMedia", "Paper"), ZQ_OK);
  // The same title as the built-in one, then another, then back.
  EXPECT_EQ(g.SetGroupTitle("KDLayout", "Layout"), ZQ_OK);
  EXPECT_EQ(g.SetGroupTitle("KDImage", "Picture"), ZQ_OK);
  EXPECT_EQ(g.SetGroupTitle("KDColor", "Colour"), ZQ_OK);
  EXPECT_EQ(g.SetGroupTitle("KDColor", "Color"), ZQ_OK);
  a->AddControlToGroup(StringPair("KDPaperSource", "Sources"), false);  // KDMedia under its alias
  a->AddControlToGroup(StringPair("KDFinishing", ""), false);
  g.RemoveGroup("KDJobInfo");
  a->AddControlToGroup(StringPair("KDExtra", "Extra"), true);
  EXPECT_EQ(a->AddFixedPane(2515, "About", true), ZQ_OK);
  EXPECT_EQ(a->AddFixedPane(2515, "About this", false), ZQ_OK);
  g.SetGroupIdAndLetter("KDVDP", 7, 'v');
  EXPECT_EQ(GroupRows(g), (std::vector<std::string>{
                              "KDAbout/About this/2515/A", "KDExtra/Extra/-1/-", "KDMedia/Sources/-1/-",
                              "KDLayout/Layout/-1/-", "KDColor/Color/-1/-", "KDImage/Picture/-1/-",
                              "KDFinishing//-1/-", "KDVDP/VDP/7/v", "KDStamping/Stamping/-1/-",
                              "ZQPPInstallableOptions/Installable Options/-1/-"}));
  EXPECT_EQ(g.FindGroupIndex("KDAbout"), 0);
  EXPECT_EQ(g.FindGroupIndex("KDJobInfo"), -1);

  // Another model's own changes stay its own.
  auto c = MakeModel();
  EXPECT_EQ(c->AddFixedPane(2515, "Info", false), ZQ_OK);
  EXPECT_EQ(c->GetGroupControl()->SetGroupTitle("KDMedia", "Media types"), ZQ_OK);
  EXPECT_EQ(GroupRows(*b->GetGroupControl()), fresh);
  EXPECT_EQ(GroupRows(*MakeModel()->GetGroupControl()), fresh);
  EXPECT_EQ(GroupRows(g)[0], "KDAbout/About this/2515/A");
  EXPECT_EQ(GroupRows(g)[2], "KDMedia/Sources/-1/-");
  EXPECT_EQ(GroupRows(*c->GetGroupControl()).back(), "KDAbout/Info/2515/A");

  // A copy of a group keeps its texts after its model is gone.
  ZQGroupControl::Group media = g.GetGroups()[2], layout = g.GetGroups()[3];
  a.reset();
  EXPECT_EQ(media.name.str(), "KDMedia");
  EXPECT_EQ(media.title.str(), "Sources");
  EXPECT_EQ(layout.title.str(), "Layout");
  media.title = "Trays";
  ZQGroupControl::Group again = media;
  again.title = "Bins";
  EXPECT_EQ(media.title.str(), "Trays");
  EXPECT_EQ(GroupRows(*b->GetGroupControl()), fresh);
}

// A group's text keeps value semantics over every mix of shared, own and
// empty texts (leaks and double frees show under the sanitizers).
TEST(Groups, GroupTextsCopyMoveAndAssignAsValues) {
  static const String shared("Job Info");
  using Text = ZQGroupControl::GroupText;
  const std::vector<std::pair<const char*, Text>> kinds = {
      {"", Text()}, {"Job Info", Text::Shared(shared)}, {"Own", Text(String("Own"))}, {"", Text(String())}};
  for (const auto& from : kinds) {
    for (const auto& to : kinds) {
      Text copy(from.second);
      EXPECT_EQ(copy.str(), from.first);
      Text target(to.second);
      target = copy;
      EXPECT_EQ(target.str(), from.first);
      const Text& same = target;
      target = same;
      EXPECT_EQ(target.str(), from.first);
      Text moved(std::move(copy));
      EXPECT_EQ(moved.str(), from.first);
      target = String(to.first);
      EXPECT_EQ(target.str(), to.first);
      target = std::move(moved);
      EXPECT_EQ(target.str(), from.first);
      target = target.str();
      EXPECT_EQ(target.str(), from.first);
      target = String();
      EXPECT_TRUE(target.str().empty());
      EXPECT_EQ(from.second.str(), from.first);
    }
  }
  EXPECT_EQ(shared, "Job Info");
}

TEST(Groups, StandardLayoutBuildsSubGroupsOnce) {
  auto model = MakeModel();
  AddOptions(*model, "*ZQSlipsheet", "KDMedia", {"False", "True"});
  AddOptions(*model, "*ZQImageAlign", "KDLayout", {"False", "True"});
  ASSERT_EQ(model->AssignPaneIds(), ZQ_OK);
  ZQGroupControl& g = *model->GetGroupControl();
  int32_t id = 0;
  g.GetGroupId("KDMedia", id);
  EXPECT_EQ(id, 2502);
  EXPECT_EQ(g.GetGroupLetter("KDColorant"), 0);  // no such group
  std::vector<String> keys;
  model->GetSubGroupKeys("KDMedia", "KDSlipSheet", keys);
  EXPECT_EQ(keys, std::vector<String>{"*ZQSlipsheet"});
  EXPECT_EQ(Keys(*model, "KDFinishing"), std::vector<String>{"*ZQImageAlign"});
  String group;
  StringPair sub;
  // The sub-group is found without regard to case while it has a visible member.
  model->FindControl("*ZQSlipsheet")->SetSubGroupName("kdslipsheet");
  EXPECT_EQ(g.GetSubGroupOfKey("*ZQSlipsheet", group, sub), ZQ_FAILED);
  AddOptions(*model, "*ZQSlipsheetTray", "KDMedia", {"Auto"})->SetSubGroupName("KDSlipSheet");
  EXPECT_EQ(g.GetSubGroupOfKey("*ZQSlipsheet", group, sub), ZQ_OK);
  EXPECT_EQ(group, "KDMedia");
  EXPECT_EQ(sub, StringPair("KDSlipSheet", "Slip Sheets"));

  std::vector<String> shift;
  g.GetImageShiftKeys(shift);
  ASSERT_EQ(shift.size(), 7u);
  EXPECT_TRUE(shift[0].empty());

  auto declared = MakeModel();
  AddOptions(*declared, "*ZQSlipsheet", "KDMedia", {"False"});
  declared->AddSubGroup("KDMedia", StringPair("KDOwn", "Own"), "parent");
  declared->AssignPaneIds();
  std::vector<StringPair> subs;
  declared->GetSubGroups("KDMedia", subs);
  EXPECT_TRUE(subs.empty());  // none of its members lies in "KDOwn"
  String extra;
  declared->GetSubGroupExtra(extra, "KDMedia", "KDOwn");
  EXPECT_EQ(extra, "parent");
  EXPECT_EQ(declared->GetGroupControl()->HasSubGroup("KDMedia", "KDSlipSheet"), ZQ_FAILED);
}

// Each sub-pane list's sub-group goes to its keys, whichever key of the list
// is the only one registered; a key that was registered and removed, or one
// of another layout's list, leaves the sub-group unmade.
TEST(Groups, EverySubPaneListFindsItsOnlyKey) {
  struct Case {
    bool standard;
    const char* key;
    const char* subGroup;  // "" when the key gets none
  };
  const Case cases[] = {{true, "*ZQDocServer", "KDDestination"},   {true, "*ZqnPrintTime", "KDDestination"},
                        {true, "*ZQUserAuthName", "KDJobInfo"},    {true, "*ZQProgressives", "KDReporting"},
                        {true, "*ZQInterlvTray", "KDSlipSheet"},   {true, "*ZQMMInUse", "KDMixedMedia"},
                        {true, "*ZQBookSpineFloatPoints", "KDBookletMaker"},
                        {true, "*ZQImageBackY", "KDImageShift"},   {true, "*ZQImageFlag", "KDImageShift"},
                        {true, "*ZQDuplex", ""},                   {false, "*ZQSlipsheet", "KDSlipSheet"},
                        {false, "*ZQDocServer", ""},               {false, "*ZQInterlvTray", ""}};
  for (const Case& c : cases) {
    auto model = MakeModel(0, c.standard);
    ZQOptionControl* o = AddOptions(*model, c.key, "KDJobInfo", {"A", "B"});
    ASSERT_NE(o, nullptr) << c.key;
    ASSERT_EQ(model->AssignPaneIds(), ZQ_OK) << c.key;
    EXPECT_EQ(o->GetSubGroupName(), String(c.subGroup)) << c.key << " " << c.standard;
  }
  // Registered and removed before the layout is applied: no sub-group.
  auto model = MakeModel();
  AddOptions(*model, "*ZQMMInUse", "KDMedia", {"False", "True"});
  AddOptions(*model, "*ZQDuplex", "KDLayout", {"False", "True"});
  ASSERT_EQ(model->RemoveControl("*ZQMMInUse"), ZQ_OK);
  ASSERT_EQ(model->AssignPaneIds(), ZQ_OK);
  EXPECT_EQ(model->GetGroupControl()->HasSubGroup("KDMedia", "KDMixedMedia"), ZQ_FAILED);
  // Registered again, then the layout applied again: the sub-group is made.
  ZQOptionControl* again = AddOptions(*model, "*ZQMMInUse", "KDMedia", {"False", "True"});
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(model->AssignPaneIds(), ZQ_OK);
  EXPECT_EQ(again->GetSubGroupName(), String("KDMixedMedia"));
  EXPECT_EQ(model->GetGroupControl()->HasSubGroup("KDMedia", "KDMixedMedia"), ZQ_OK);
}

// Each standard pane's id and letter go to the group of its very name, the
// groups added after the built-in ones too; other names get none.
TEST(Groups, PaneIdsGoToTheGroupsOfTheirNames) {
  auto model = MakeModel();
  for (const char* g : {"KDOutput", "kdtrap", "KDWorkflow", "KDTrapX"}) model->AddControlToGroup(StringPair(g, g), false);
  model->AddControlToGroup(StringPair("KDGale", "Gale"), true);
  ASSERT_EQ(model->AssignPaneIds(), ZQ_OK);
  struct Case {
    const char* group;
    int32_t id;
    char letter;
  };
  const Case cases[] = {{"KDJobInfo", 2501, 'J'},  {"KDMedia", 2502, 'M'},   {"KDLayout", 2503, 'L'},
                        {"KDColor", 2504, 'R'},    {"KDImage", 2505, 'I'},   {"KDFinishing", 2506, 'F'},
                        {"KDVDP", 2507, 'V'},      {"KDStamping", 2508, 'T'}, {"KDOutput", 2512, 'U'},
                        {"KDWorkflow", 2510, 'K'}, {"KDGale", 2511, 'B'},    {"kdtrap", -1, 0},
                        {"KDTrapX", -1, 0},        {"ZQPPInstallableOptions", -1, 0}};
  ZQGroupControl& g = *model->GetGroupControl();
  for (const Case& c : cases) {
    int32_t id = 0;
    ASSERT_EQ(g.GetGroupId(c.group, id), ZQ_OK) << c.group;
    EXPECT_EQ(id, c.id) << c.group;
    EXPECT_EQ(g.GetGroupLetter(c.group), c.letter) << c.group;
  }
}

TEST(Groups, AssigningKeysAndListingGroups) {
  auto model = MakeModel();
  ZQGroupControl& g = *model->GetGroupControl();
  EXPECT_EQ(g.AssignKeysToSubGroup("KDMedia", StringPair("KDX", "X"), {"*Nope"}), ZQ_FAILED);
  EXPECT_EQ(g.HasSubGroup("KDMedia", "KDX"), ZQ_FAILED);
  AddOptions(*model, "*ZQA", "KDLayout", {"1"});
  ZQOptionControl* hidden = AddOptions(*model, "*ZQB", "KDImage", {"1"});
  hidden->m_bHiddenInDriver = true;
  AddOptions(*model, "*ZQC", "ZQPPInstallableOptions", {"1"});
  model->AddFixedPane(2515, "About", false);
  g.AssignKeysToSubGroup("KDMedia", StringPair("KDX", "X"), {"*Nope", "*ZQA"});
  EXPECT_EQ(g.HasSubGroup("KDMedia", "KDX"), ZQ_OK);
  EXPECT_EQ(Keys(*model, "KDMedia"), std::vector<String>{"*ZQA"});
  EXPECT_TRUE(Keys(*model, "KDLayout").empty());

  std::vector<StringPair> groups;
  model->GetVisibleGroups(groups, false);
  std::vector<String> names;
  for (const StringPair& p : groups) names.push_back(p.key);
  EXPECT_EQ(names, (std::vector<String>{"KDMedia", "ZQPPInstallableOptions"}));
  groups.clear();
  model->GetVisibleGroups(groups, true);
  EXPECT_EQ(groups.back().key, "KDAbout");

  std::vector<String> all;
  model->GetAllKeys(all, false);
  EXPECT_EQ(all, (std::vector<String>{"*ZQA", "*ZQB"}));
  EXPECT_EQ(model->RemoveControl("*ZQA"), ZQ_OK);
  EXPECT_EQ(model->RemoveControl("*ZQA"), ZQ_FAILED);
  EXPECT_TRUE(Keys(*model, "KDMedia").empty());
}

TEST(Groups, ColourSubGroupsAndReplacedControls) {
  auto model = MakeModel();
  ZQGroupControl& g = *model->GetGroupControl();
  AddOptions(*model, "*ZQRGBOverride", "KDColor", {"sRGB"});
  AddOptions(*model, "*ZQSimulation", "KDColor", {"NONE"});
  // Input keys none of which is registered: the input sub-group's failure is the result.
  EXPECT_EQ(g.AddColorSubGroups({"*ZQNope"}, {"*ZQSimulation"}), ZQ_FAILED);
  EXPECT_EQ(g.HasSubGroup("KDColor", "KDColorSetting"), ZQ_FAILED);
  EXPECT_EQ(g.AddColorSubGroups({"*ZQRGBOverride"}, {"*ZQSimulation"}), ZQ_OK);
  std::vector<StringPair> subs;
  g.GetSubGroups("KDColor", subs);
  EXPECT_EQ(subs, (std::vector<StringPair>{{"KDColorInput", "Color input"}, {"KDColorSetting", "Color settings"}}));
  // Once the input sub-group exists nothing changes.
  EXPECT_EQ(g.AddColorSubGroups({"*ZQRGBOverride"}, {"*ZQSimulation"}), ZQ_FAILED);
  subs.clear();
  g.GetSubGroups("KDColor", subs);
  EXPECT_EQ(subs.size(), 2u);

  // The group's member is the map entry: replacing its control replaces it for
  // the look-up too, and the replaced control stays with the caller.
  ZQControl* old = model->FindControl("*ZQSimulation");
  auto fresh = std::make_unique<ZQOptionControl>(model.get(), "KDColor", StringPair("*ZQSimulation", ""), 1, "");
  ZQControl* added = fresh.get();
  std::unique_ptr<ZQControl> back = g.ReplaceControl(old, std::move(fresh));
  EXPECT_EQ(back.get(), old);
  EXPECT_EQ(model->FindControl("*ZQSimulation"), added);
  std::vector<ZQControl*> controls;
  g.CollectControls(controls);
  EXPECT_EQ(controls, (std::vector<ZQControl*>{model->FindControl("*ZQRGBOverride"), added}));
  // A control that is no member is not taken: the new one comes back.
  auto stray = std::make_unique<ZQOptionControl>(model.get(), "KDColor", StringPair("*ZQStray", ""), 1, "");
  ZQControl* strayRaw = stray.get();
  EXPECT_EQ(g.ReplaceControl(back.get(), std::move(stray)).get(), strayRaw);
}

std::vector<String> KeysOf(const std::vector<ZQControl*>& controls) {
  std::vector<String> keys;
  for (const ZQControl* c : controls) keys.push_back(c->GetKey());
  return keys;
}

// The registered controls' keys; a visit meets the same controls in the
// same order.
std::vector<String> Registered(const ZQGroupControl& g) {
  std::vector<ZQControl*> controls, visited;
  g.GetRegisteredControls(controls);
  g.VisitRegisteredControls([&visited](ZQControl* c) { visited.push_back(c); });
  EXPECT_EQ(visited, controls);
  return KeysOf(controls);
}

// Keys registered in a shuffled order, among them characters on both sides
// of the surrogates and keys that begin with others, are listed in the
// framework's order of texts; removals and further registrations keep every
// remaining control's handle, its group's order and that order.
TEST(Groups, RegisteredControlsStayInKeyOrderAndKeepTheirHandles) {
  auto model = MakeModel();
  ZQGroupControl& g = *model->GetGroupControl();
  std::vector<std::string> keys;
  for (int i = 0; i < 400; ++i) keys.push_back("*ZQ" + std::to_string(i * 7919 % 1000));
  std::vector<String> all(keys.begin(), keys.end());
  for (const wchar_t* k : {L"", L"*", L"*ZQ1\uFFFF", L"*ZQ1\U00010000", L"*ZQ1\uD7FF", L"*ZQ1\uE000", L"*zq"})
    all.push_back(k);
  std::shuffle(all.begin(), all.end(), std::mt19937(11));
  const char* const groups[] = {"KDMedia", "KDLayout", "KDColor"};
  std::map<String, ZQControl*> handles;
  std::map<std::string, std::vector<String>> members;
  for (size_t i = 0; i < all.size(); ++i) {
    const char* group = groups[i % 3];
    const uint64_t before = g.GetRegistrationCount();
    ZQControl* c = model->CreateSettingControl(group, 1, i % 2 ? "Marked" : "", StringPair(all[i], ""), false);
    ASSERT_NE(c, nullptr) << all[i];
    EXPECT_NE(g.GetRegistrationCount(), before);
    handles[all[i]] = c;
    members[group].push_back(all[i]);
  }
  auto expectIntact = [&](const char* when) {
    std::vector<String> sorted;  // in the map's order, the framework's own
    for (const auto& h : handles) sorted.push_back(h.first);
    EXPECT_EQ(Registered(g), sorted) << when;
    EXPECT_EQ(g.GetControlCount(), handles.size()) << when;
    for (const auto& h : handles) {
      EXPECT_EQ(g.FindControl(h.first), h.second) << h.first << " " << when;
      EXPECT_EQ(g.FindControl(ZQFixedKey(h.first.wc_str())), h.second) << h.first << " " << when;
      EXPECT_EQ(g.FindEntryOfControl(h.second), h.second) << h.first << " " << when;
    }
    for (const char* group : groups) EXPECT_EQ(Keys(*model, group), members[group]) << group << " " << when;
    std::vector<String> marked, expected;
    g.GetKeysWithFlag(marked, "Marked");
    for (const String& k : sorted)
      if (handles[k]->HasFlag("Marked")) expected.push_back(k);
    EXPECT_EQ(marked, expected) << when;
  };
  expectIntact("after registering");

  std::vector<String> order = all;
  std::shuffle(order.begin(), order.end(), std::mt19937(12));
  for (size_t i = 0; i < order.size(); i += 3) {
    const uint64_t before = g.GetRegistrationCount();
    ASSERT_EQ(model->RemoveControl(order[i]), ZQ_OK) << order[i];
    EXPECT_NE(g.GetRegistrationCount(), before);
    EXPECT_EQ(model->RemoveControl(order[i]), ZQ_FAILED) << order[i];
    handles.erase(order[i]);
    for (auto& m : members) m.second.erase(std::remove(m.second.begin(), m.second.end(), order[i]), m.second.end());
  }
  expectIntact("after removing");

  // Removed keys come back as new controls at their places in the key order.
  for (size_t i = 0; i < order.size(); i += 6) {
    handles[order[i]] = model->CreateSettingControl("KDMedia", 1, "", StringPair(order[i], ""), false);
    ASSERT_NE(handles[order[i]], nullptr) << order[i];
    members["KDMedia"].push_back(order[i]);
  }
  expectIntact("after registering again");
}

// Keys of different texts that the key order takes for the same key (a
// surrogate pair written as two characters and the character it encodes;
// two characters beyond the code space; one of them and the replacement
// character), and a key's own text, cannot both be registered, whichever
// comes first and wherever keys registered in between put the last one: the
// second is refused and stays with the caller, the first stays as it was. The
// texts differ in their last characters or before one more, so that the
// difference lies in either half of an eight-byte load as well.
TEST(Groups, KeysTheKeyOrderCannotTellApartAreRefused) {
  std::vector<std::pair<String, String>> cases;
  for (const auto& ends : {std::make_pair(L"*K", L""), std::make_pair(L"*K", L"x"), std::make_pair(L"*KK", L"x")}) {
    const String start(ends.first), end(ends.second);
    const String beyond = start + wchar_t(0x110000) + end;
    cases.push_back({start + L"\U00010000" + end, start + L"\xD800\xDC00" + end});
    cases.push_back({beyond, start + wchar_t(0x110001) + end});
    cases.push_back({beyond, start + L"\uFFFD" + end});
    cases.push_back({start + L"\uE000" + end, start + L"\uE000" + end});
  }
  const std::vector<String> between[] = {{}, {"*A"}, {"*Z"}, {"*A", "*Z"}, {"*Z", "*A"}, {"*K"}, {"*L", "*KA"}};
  for (const auto& c : cases) {
    for (bool swapped : {false, true}) {
      const String& a = swapped ? c.second : c.first;
      const String& b = swapped ? c.first : c.second;
      for (const std::vector<String>& others : between) {
        auto model = MakeModel();
        ZQGroupControl& g = *model->GetGroupControl();
        ZQControl* first = model->CreateSettingControl("KDMedia", 1, "", StringPair(a, ""), false);
        ASSERT_NE(first, nullptr);
        for (const String& o : others)
          ASSERT_NE(model->CreateSettingControl("KDMedia", 1, "", StringPair(o, ""), false), nullptr) << o;
        const uint64_t count = g.GetRegistrationCount();
        ZQOptionControl second(model.get(), "KDMedia", StringPair(b, ""), 1, "");
        EXPECT_FALSE(model->RegisterSettingControl(&second, false));
        EXPECT_EQ(g.GetRegistrationCount(), count);
        EXPECT_EQ(g.FindControl(a), first);
        if (a != b) EXPECT_EQ(g.FindControl(b), nullptr);
        std::vector<String> members{a};
        members.insert(members.end(), others.begin(), others.end());
        EXPECT_EQ(Keys(*model, "KDMedia"), members);
        std::map<String, int> sorted;  // the framework's order of texts
        for (const String& k : members) sorted[k];
        std::vector<String> ordered;
        for (const auto& k : sorted) ordered.push_back(k.first);
        EXPECT_EQ(Registered(g), ordered);
      }
    }
  }
}

// A replaced control is found by its key, in its groups (also a second group
// that lists it), by its entry and in the key order, where the old one was;
// the old one is no longer registered. A new control of another key, or none,
// changes nothing.
TEST(Groups, AReplacedControlTakesTheOldOnesPlaceEverywhere) {
  auto model = MakeModel();
  ZQGroupControl& g = *model->GetGroupControl();
  for (const char* k : {"*ZQC", "*ZQA", "*ZQB"}) AddOptions(*model, k, "KDMedia", {"1"});
  AddOptions(*model, "*ZQD", "KDLayout", {"1"});
  ZQControl* old = model->FindControl("*ZQA");
  // *ZQA listed in KDLayout as well.
  old->SetGroupName("KDLayout");
  g.AddEntryToGroup(g.FindEntryOfControl(old), false);
  old->SetGroupName("KDMedia");
  const std::vector<String> media = Keys(*model, "KDMedia"), layout = Keys(*model, "KDLayout");
  ASSERT_EQ(layout, (std::vector<String>{"*ZQD", "*ZQA"}));

  uint64_t count = g.GetRegistrationCount();
  auto other = std::make_unique<ZQOptionControl>(model.get(), "KDMedia", StringPair("*ZQE", ""), 1, "");
  ZQControl* otherRaw = other.get();
  EXPECT_EQ(g.ReplaceControl(old, std::move(other)).get(), otherRaw);
  EXPECT_EQ(g.ReplaceControl(old, nullptr), nullptr);
  EXPECT_EQ(g.GetRegistrationCount(), count);
  EXPECT_EQ(model->FindControl("*ZQA"), old);
  EXPECT_EQ(model->FindControl("*ZQE"), nullptr);

  auto fresh = std::make_unique<ZQOptionControl>(model.get(), "KDMedia", StringPair("*ZQA", ""), 1, "");
  ZQControl* added = fresh.get();
  std::unique_ptr<ZQControl> back = g.ReplaceControl(old, std::move(fresh));
  EXPECT_EQ(back.get(), old);
  EXPECT_NE(g.GetRegistrationCount(), count);
  EXPECT_EQ(g.FindControl("*ZQA"), added);
  EXPECT_EQ(g.FindControl(ZQFixedKey(L"*ZQA")), added);
  EXPECT_EQ(g.FindEntryOfControl(added), added);
  EXPECT_EQ(g.FindEntryOfControl(old), g.EndEntry());
  EXPECT_EQ(Keys(*model, "KDMedia"), media);
  EXPECT_EQ(Keys(*model, "KDLayout"), layout);
  std::vector<ZQControl*> controls;
  g.CollectControls(controls);
  EXPECT_EQ(controls, (std::vector<ZQControl*>{model->FindControl("*ZQC"), added, model->FindControl("*ZQB"),
                                               model->FindControl("*ZQD"), added}));
  EXPECT_EQ(Registered(g), (std::vector<String>{"*ZQA", "*ZQB", "*ZQC", "*ZQD"}));

  // Through the entry: the old control is deleted; one of another key is not taken.
  count = g.GetRegistrationCount();
  g.SetEntryControl(g.FindEntryOfControl(added),
                    std::make_unique<ZQOptionControl>(model.get(), "KDMedia", StringPair("*ZQF", ""), 1, ""));
  EXPECT_EQ(g.GetRegistrationCount(), count);
  EXPECT_EQ(g.FindControl("*ZQA"), added);
  auto last = std::make_unique<ZQOptionControl>(model.get(), "KDMedia", StringPair("*ZQA", ""), 1, "");
  ZQControl* lastRaw = last.get();
  g.SetEntryControl(g.FindEntryOfControl(added), std::move(last));
  EXPECT_NE(g.GetRegistrationCount(), count);
  EXPECT_EQ(g.FindControl("*ZQA"), lastRaw);
  EXPECT_EQ(Keys(*model, "KDLayout"), layout);

  // Removing the second group deletes its members once and takes them out of
  // the first, whose other members keep their order.
  g.RemoveGroup("KDLayout");
  EXPECT_EQ(g.FindControl("*ZQA"), nullptr);
  EXPECT_EQ(g.FindControl("*ZQD"), nullptr);
  EXPECT_EQ(Keys(*model, "KDMedia"), (std::vector<String>{"*ZQC", "*ZQB"}));
  EXPECT_EQ(Registered(g), (std::vector<String>{"*ZQB", "*ZQC"}));
}

}  // namespace

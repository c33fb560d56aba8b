/*
 * Checks how range texts are parsed and how option settings look up, show, accept and give up
 * their values. The tests on settings each build a fresh model, add settings by key and keyword
 * list, and then work either on the setting's control or on the model that owns it, so no state
 * passes from test to test. Several walk a table of rows against one model; there, the writes at
 * the top of the loop put back what the previous row changed. Where jobs are involved, they must
 * exist before values are set, since the tests expect one write to reach the jobs as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

TEST(RangeText, ParseCodes) {
  // Code 0 accepts the text. A text that fails at its first number gives 3, as "0" and ",5" do,
  // while one that goes wrong after a good number gives 4, as "5-3" and "1,5," do. Length counts
  // too: nine digits pass and ten give 3, although 1234567890 would still fit a 32-bit int.
  const std::pair<const char*, int> cases[] = {
      {"8", 0},    {"10-12", 0}, {"1,3;5-7", 0}, {"", 1},       {"0", 3},     {"5-3", 4},
      {"5-", 4},   {"1,5,", 4},  {",5", 3},      {"1 2", 4},    {"-1", 3},    {"1234567890", 3},
      {"123456789", 0}, {"1x", 0},
  };
  ZQMMRange range;
  for (const auto& c : cases) {
    // A new list for each text, so pairs left by an earlier row cannot affect the next.
    std::vector<ZQRangePair> pairs;
    EXPECT_EQ(range.ParseRangeText(c.first, pairs, false), c.second) << c.first;
  }
  std::vector<ZQRangePair> pairs;
  // The last argument decides whether page 0 is allowed: the same "0" that gave 3 above now yields
  // the single pair 0 to 0.
  EXPECT_EQ(range.ParseRangeText("0", pairs, true), 0);
  EXPECT_EQ(pairs, std::vector<ZQRangePair>{ZQRangePair(0, 0)});
}

TEST(OptionSettings, LookupsAndDisplayTexts) {
  auto model = MakeModel();
  ZQOptionControl* c = AddOptions(*model, "*ZQOffset", "KDFinishing", {});
  c->AppendOptions({StringPair("False", "Off"), StringPair("True", "On"), StringPair("Both", "On")});
  // The empty keyword stops the append. "X", which came before it, stays and "Y" is never reached,
  // so the count below is the three earlier options plus one.
  EXPECT_EQ(c->AppendOptions({StringPair("X", "X"), StringPair("", "none"), StringPair("Y", "Y")}), ZQ_FAILED);
  int count = 0;
  c->GetOptionCount(count);
  EXPECT_EQ(count, 4);
  String value;
  // Display texts match without regard to case. "True" and "Both" are both shown as "On", and
  // number 0 picks the first of them.
  EXPECT_EQ(c->DisplayToValue("on", value, 0), ZQ_OK);
  EXPECT_EQ(value, "True");
  // Number 1 picks the second option shown as "On". It is not a plain start position, because
  // "True" itself sits at index 1.
  EXPECT_EQ(c->FindOptionByDisplayText("On", 1)->GetKeyword(), "Both");
  // "ot" occurs in no display text here, so the keyword is what gets searched. An empty text is
  // contained in every keyword and therefore finds the first option.
  EXPECT_EQ(c->FindOptionContaining("ot")->GetKeyword(), "Both");
  EXPECT_EQ(c->FindOptionContaining("")->GetKeyword(), "False");
  // Filled beforehand so that the check can tell a cleared output from an untouched one: a failed
  // lookup must empty it.
  String display = "x";
  EXPECT_EQ(c->ValueToDisplay("Nope", display), ZQ_FAILED);
  EXPECT_TRUE(display.empty());
  // With four options the last index is 3, so 4 is just past the end.
  EXPECT_EQ(c->SwapOptions(0, 4), ZQ_FAILED);
  EXPECT_EQ(model->SetDefaultOptionAvailable("*ZQOffset", false), ZQ_FAILED);  // no ZQOffsetDEF
  c->AddOption(StringPair("ZQOffsetDEF", "Printer default"), true);
  EXPECT_EQ(model->SetDefaultOptionAvailable("*ZQOffset", false), ZQ_OK);
  std::vector<String> keys;
  // The default option was added in front but drops out of the keys once it is unavailable, while
  // "X" from the failed append is still there.
  model->GetOptionKeys("*ZQOffset", keys);
  EXPECT_EQ(keys, (std::vector<String>{"False", "True", "Both", "X"}));
}

// A current value the options do not list shows by the server's text of it,
// named under the key with its "*" or without, and as it stands where the
// server has none or the model has no server; the setting keeps the value,
// and ValueToDisplay still says it is no option. Each text is asked once.
TEST(OptionSettings, AValueTheOptionsLackShowsByTheServersTextOrAsItStands) {
  auto model = MakeModel();
  ZQOptionControl* c = AddOptions(*model, "*ZQOutProfile", "KDColor", {"DEFAULT_MEDIA"});
  c->AddOption(StringPair("Coated", "Coated Press"), false);
  std::vector<std::pair<String, String>> asked;
  // The first profile has a text under both contexts, so asking in the wrong order would show "the
  // second context". "Coated" is here although it is an option, so a needless question to the
  // server would show as well.
  const std::map<std::pair<String, String>, String> server = {
      {{"*ZQOutProfile", "ICC:///Coated FOGRA39"}, "Coated (FOGRA39)"},
      {{"ZQOutProfile", "ICC:///Uncoated FOGRA29"}, "Uncoated (FOGRA29)"},
      {{"ZQOutProfile", "ICC:///Coated FOGRA39"}, "the second context"},
      {{"*ZQOutProfile", "Coated"}, "not the option's text"}};
  const ZQControlInfo::ServerTextLookup lookup = [&](const String& context, const String& key) {
    // Recorded before the search, so questions without an answer count too.
    asked.emplace_back(context, key);
    const auto it = server.find({context, key});
    return it == server.end() ? String() : it->second;
  };
  const struct {
    String value;
    bool withServer;
    const char* shown;
    std::vector<std::pair<String, String>> asked;
  } cases[] = {
      {"ICC:///Coated FOGRA39", true, "Coated (FOGRA39)", {{"*ZQOutProfile", "ICC:///Coated FOGRA39"}}},
      {"ICC:///Uncoated FOGRA29", true, "Uncoated (FOGRA29)",
       {{"*ZQOutProfile", "ICC:///Uncoated FOGRA29"}, {"ZQOutProfile", "ICC:///Uncoated FOGRA29"}}},
      {"ICC:///Mine", true, "ICC:///Mine", {{"*ZQOutProfile", "ICC:///Mine"}, {"ZQOutProfile", "ICC:///Mine"}}},
      {"Coated", true, "Coated Press", {}},
      {MakeEmptyString(), true, nullptr, {}},
      {"ICC:///Coated FOGRA39", false, "ICC:///Coated FOGRA39", {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << row.value << (row.withServer ? " with" : " without") << " the server");
    // Setting the lookup again for each row matters for the last one: its value was already shown
    // with a server text in the first row, and that text must not reappear once the server is
    // gone.
    model->SetServerTextLookup(row.withServer ? lookup : ZQControlInfo::ServerTextLookup());
    asked.clear();
    // The control itself takes a value that is not among its options, which the model's setter of
    // the same name refuses.
    ASSERT_EQ(c->SetCurrentValue(row.value), ZQ_OK);
    const String shown = row.shown ? String(row.shown) : row.value;
    for (int time = 0; time < 2; ++time) {
      EXPECT_EQ(model->ShownValueText("*ZQOutProfile", Current(*model, "*ZQOutProfile"), -1), shown);
      EXPECT_EQ(asked, row.asked) << "asked again the " << time << " time";
    }
    EXPECT_EQ(Current(*model, "*ZQOutProfile"), row.value);
    String display;
    EXPECT_EQ(model->ValueToDisplayWithSize("*ZQOutProfile", row.value, display, -1) >= 0,
              c->FindOption(row.value) != nullptr);
  }
  // A setting without options shows its value; so does a key without a setting.
  AddValue(*model, "*ZQCopies", "KDLayout", 1, 99);
  model->SetServerTextLookup(lookup);
  EXPECT_EQ(model->ShownValueText("*ZQCopies", "12", -1), "12");
  EXPECT_EQ(model->ShownValueText("*Missing", "ICC:///Coated FOGRA39", -1), "ICC:///Coated FOGRA39");
}

TEST(OptionSettings, MergeAndReplaceKeepOrHandBackConflicts) {
  auto model = MakeModel();
  AddOptions(*model, "*ZQTray", "KDMedia", {"Auto", "Tray1"});
  ZQOptionControl* sim = AddOptions(*model, "*ZQSimulation", "KDColor", {"SWOP", "DIC"});
  model->AddUIConstraint(StringPair("*ZQTray", "Tray1"), StringPair("*ZQSimulation", "SWOP"), false, 0);
  std::vector<ZQOptionConflicts> saved;
  // "SWOP" is missing from the merged list. It stays in the setting, but its conflicts are handed
  // back under its keyword; "DIC" is not doubled and "JCOLOR" goes to the end.
  sim->MergeOptions({StringPair("DIC", "DIC"), StringPair("JCOLOR", "Japan")}, saved);
  std::vector<String> keys;
  sim->GetAvailableOptionKeys(keys);
  EXPECT_EQ(keys, (std::vector<String>{"SWOP", "DIC", "JCOLOR"}));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].first, "SWOP");

  saved.clear();
  // Replacing drops every old option, so the conflicts of "SWOP" survive only in the saved list.
  sim->ReplaceOptions({StringPair("SWOP-Coated (ZQN)", "SWOP coated")}, saved);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(sim->GetOptions().size(), 1u);
  // Without a colour-expert record the press-standard names are not known.
  sim->RestoreOptionConflicts(saved[0], "SWOP");
  EXPECT_TRUE(sim->GetOptions()[0]->GetConstraints().empty());
  // With an option of the saved keyword present again, the same saved entry can be restored; the
  // attempt before did not use it up.
  sim->AddOption(StringPair("SWOP", "SWOP"), false);
  sim->RestoreOptionConflicts(saved[0], "");
  ASSERT_EQ(sim->FindOption("SWOP")->GetConstraints().size(), 1u);
  EXPECT_EQ(sim->FindOption("SWOP")->GetConstraints()[0]->GetKeyValue(), StringPair("*ZQTray", "Tray1"));
}

TEST(OptionSettings, NotResettableKeepsValues) {
  auto model = MakeModel();
  ZQOptionControl* c = AddOptions(*model, "*ZQUnit", "KDMedia", {"Inch", "MM"});
  c->SetCurrentValue("MM");
  // Reset passes over the setting while this is false, and clears the value once it is true again.
  c->m_bResettable = false;
  c->Reset();
  String v;
  c->GetCurrentValue(v);
  EXPECT_EQ(v, "MM");
  c->m_bResettable = true;
  c->Reset();
  c->GetCurrentValue(v);
  EXPECT_TRUE(IsEmptyString(v));
}

TEST(OptionSettings, OptionInEffectOverMergedJobs) {
  auto model = MakeModel();
  ZQOptionControl* c = AddOptions(*model, "*ZQStaple", "KDFinishing", {"None", "False", "Corner", "Edge"});
  model->CreateMultiJobInfo();
  model->AddJob();
  model->AddJob();
  model->SetSelectedJobs({0, 1});
  model->MergeSelectedJobValues();
  String keyword;
  EXPECT_FALSE(c->IsOptionInEffect(nullptr, keyword));
  // Job 1 is written first and job 0 gets an off keyword, so the search must skip "False" and go
  // on to find "Edge". Null asks for any option that is not off, a given option only for itself.
  c->SetJobValue(1, "Edge");
  c->SetJobValue(0, "False");
  EXPECT_TRUE(c->IsOptionInEffect(nullptr, keyword));
  EXPECT_EQ(keyword, "Edge");
  EXPECT_FALSE(c->IsOptionInEffect(c->FindOption("Corner"), keyword));
}

std::vector<String> Keys(const ZQOptionControl& c) {
  std::vector<String> keys;
  for (const ZQOption* o : c.GetOptions()) keys.push_back(o->GetKeyword());
  return keys;
}

// The list holds its first options in its own room, the others on the heap:
// the order, the removals and the room changes are the same either way.
TEST(OptionSettings, TheOptionListKeepsItsOrderInAndBeyondItsOwnRoom) {
  auto model = MakeModel();
  ZQOptionControl* c = AddOptions(*model, "*ZQStaple", "KDFinishing", {"B", "C"});
  c->AddOption(StringPair("A", "A"), true);
  EXPECT_EQ(Keys(*c), (std::vector<String>{"A", "B", "C"}));
  c->AddOption(StringPair("Front", "Front"), true);
  c->AddOption(StringPair("D", "D"), false);
  EXPECT_EQ(Keys(*c), (std::vector<String>{"Front", "A", "B", "C", "D"}));
  // Index 1 is "A", which leaves four options, so 4 is past the end. Swapping the outer two of
  // Front, B, C, D then gives D, B, C, Front.
  EXPECT_EQ(c->RemoveOption(1, true), ZQ_OK);
  EXPECT_EQ(c->RemoveOption(4, true), ZQ_FAILED);
  EXPECT_EQ(c->SwapOptions(0, 3), ZQ_OK);
  EXPECT_EQ(Keys(*c), (std::vector<String>{"D", "B", "C", "Front"}));
  c->ReserveOptions(20);
  c->AppendOptions({StringPair("E", "E"), StringPair("F", "F")});
  c->ReleaseSpareOptionRoom();
  // The list is also readable as a vector of the same option pointers, not of new options.
  const std::vector<ZQOption*> copy = c->GetOptions();
  ASSERT_EQ(copy.size(), 6u);
  EXPECT_EQ(copy.back(), c->FindOption("F"));
  // Back down into the list's own room, then empty and filled again.
  for (int i = 0; i < 4; ++i) c->RemoveOption(0, true);
  c->ReleaseSpareOptionRoom();
  EXPECT_EQ(Keys(*c), (std::vector<String>{"E", "F"}));
  c->AddOption(StringPair("G", "G"), true);
  EXPECT_EQ(Keys(*c), (std::vector<String>{"G", "E", "F"}));
  EXPECT_EQ(c->RemoveAllOptions(true), ZQ_OK);
  EXPECT_TRUE(c->GetOptions().empty());
  // Each one goes in at the front, so the keywords end up reversed.
  for (const char* k : {"1", "2", "3", "4", "5", "6", "7"}) c->AddOption(StringPair(k, k), true);
  EXPECT_EQ(Keys(*c), (std::vector<String>{"7", "6", "5", "4", "3", "2", "1"}));
}

// A fixed text of the pool is held as a value; any other text is copied, so
// a value outlives the String it was set from.
TEST(OptionSettings, ValuesOutliveTheTextsTheyAreSetFrom) {
  auto model = MakeModel();
  ZQOptionControl* c = AddOptions(*model, "*ZQUnit", "KDMedia", {"Point", "Letter"});
  const String* point = ZQTextPool::FindFixed("Point");
  // The test needs "Point" to be a fixed text; otherwise the case of a held text would not be
  // covered.
  ASSERT_NE(point, nullptr);
  String v;
  c->SetDefaultValue(*point);
  // The String passed here is gone when the statement ends, so the value read next must be a copy.
  c->SetDefaultValueForJobs(String("Letter"));
  c->GetDefaultValue(v);
  EXPECT_EQ(v, "Letter");
  c->SetDefaultValue(*point);
  c->GetDefaultValue(v);
  EXPECT_EQ(v, "Point");
  c->SetCurrentValue(*point);
  EXPECT_EQ(c->CurrentValue(), "Point");
  {
    // The source is first changed and then destroyed, and the setting must notice neither.
    String temporary("Letter");
    c->SetValueForJobs(temporary);
    temporary = "Changed";
  }
  EXPECT_EQ(c->CurrentValue(), "Letter");
  int index = -1;
  EXPECT_EQ(c->GetCurrentOptionIndex(index), ZQ_OK);
  EXPECT_EQ(index, 1);
  c->Reset();
  c->GetCurrentValue(v);
  EXPECT_TRUE(IsEmptyString(v));
  c->GetDefaultValue(v);
  EXPECT_TRUE(IsEmptyString(v));
}

// Only the exact texts "None" and "False" mean off.
TEST(OptionSettings, OffKeywords) {
  // The texts built with a length contain a zero character. "No\0e" is as long as "None", and
  // "None\0" would pass for it if the comparison stopped at the zero.
  const std::pair<String, bool> cases[] = {
      {"None", true},           {"False", true},          {"none", false},          {"FALSE", false},
      {"Non", false},           {"Nonee", false},         {"Fals", false},          {"False ", false},
      {"", false},              {String(L"No\0e", 4), false}, {String(L"None\0", 5), false}, {"True", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOffKeyword(c.first), c.second) << c.first.length();
}

TEST(PageRange, RangeTextsBecomeOptionsWithTheConstraintsOfEven) {
  auto model = MakeModel();
  AddOptions(*model, "*ZQDuplex", "KDLayout", {"False", "LongEdge"});
  ZQOptionControl* source = AddOptions(*model, "*ZQPageRange", "KDJobInfo", {"All", "Even", "Odd"});
  source->SetPPDDefault("All", "All pages");
  model->AddUIConstraint(StringPair("*ZQDuplex", "LongEdge"), StringPair("*ZQPageRange", "Even"), true, 0);
  ZQPageRangeControl range(*source);
  EXPECT_EQ(range.GetTypeCode(), 3u);
  EXPECT_EQ(range.GetBaseOptionCount(), 3);
  StringPair ppd;
  range.GetPPDDefaultPair(ppd);
  EXPECT_EQ(ppd, StringPair("All", "All pages"));

  // The copy carries no constraints of its own; give "Even" one to inherit.
  ZQOptionControl* duplex = model->FindOptionControl("*ZQDuplex");
  range.FindOption("Even")->AddConstraint(
      new ZQConstraint(duplex, duplex->FindOption("LongEdge"), true, true, false));
  // A valid range that is not yet an option is added as one, with the constraints "Even" has at
  // that moment.
  EXPECT_EQ(range.SetCurrentValue("1-3,7"), ZQ_OK);
  ZQOption* added = range.FindOption("1-3,7");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetConstraints().size(), 1u);
  // A range that runs backwards is refused, in line with the parse code 4 for "5-3".
  EXPECT_EQ(range.SetCurrentValue("3-1"), ZQ_FAILED);
  EXPECT_EQ(range.SetCurrentValue(MakeEmptyString()), ZQ_OK);
  EXPECT_TRUE(range.IsValueAcceptable("All"));
  // "9" would parse as a range, but the check adds nothing and accepts only what is already
  // listed.
  EXPECT_FALSE(range.IsValueAcceptable("9"));
  // Reset removes the options added for ranges and leaves the three base ones.
  range.Reset();
  EXPECT_EQ(range.GetOptions().size(), 3u);
  EXPECT_EQ(range.FindOption("1-3,7"), nullptr);
}

}  // namespace

// The model's setters take an option setting's options, no value (empty or
// the marker) and the model's own custom size; any other text is refused
// and the setting and every job keep their values. A setting without
// options holds a free value; a job's own values still come in as the job
// holds them.
TEST(OptionSettings, TheSettersRefuseWhatNoOptionOffers) {
  auto model = MakeModel();
  AddOptions(*model, "*ZQStaple", "KDFinishing", {"None", "TopLeft"});
  AddOptions(*model, "*ZQFree", "KDFinishing", {});
  StartTwoJobs(*model);
  ASSERT_EQ(model->SetCurrentValue("*ZQStaple", "TopLeft"), ZQ_OK);
  const struct {
    const char* key;
    String value;
    bool taken;
  } cases[] = {
      {"*ZQStaple", "Sideways", false},        {"*ZQStaple", "topleft", false},
      {"*ZQStaple", " TopLeft", false},        {"*ZQStaple", "None", true},
      {"*ZQStaple", String(), true},           {"*ZQStaple", MakeEmptyString(), true},
      {"*ZQStaple", "CustomPageSize0", true},  {"*ZQStaple", "CustomPrintSize", true},
      {"*ZQFree", "anything at all", true},    {"*Missing", "None", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << "=" << c.value);
    // The plus sign turns each lambda into a plain function pointer, which gives the three writers
    // one type so that they can share a list.
    for (auto write : {+[](ZQControlInfo& m, const String& k, const String& v) { return m.SetCurrentValue(k, v); },
                       +[](ZQControlInfo& m, const String& k, const String& v) { return m.SetCurrentValueOnly(k, v); },
                       +[](ZQControlInfo& m, const String& k, const String& v) {
                         return m.SetJobValue(1, StringPair(k, v));
                       }}) {
      // An accepted row overwrites the value, so each write starts again from "TopLeft".
      if (String(c.key) == "*ZQStaple") model->SetCurrentValue(c.key, "TopLeft");
      EXPECT_EQ(write(*model, c.key, c.value) >= 0, c.taken);
      if (c.taken || String(c.key) != "*ZQStaple") continue;
      EXPECT_EQ(Current(*model, c.key), "TopLeft");
      EXPECT_EQ(JobValue(*model, 0, c.key), "TopLeft");
      EXPECT_EQ(JobValue(*model, 1, c.key), "TopLeft");
    }
  }
  // What a job handed in holds stays the job's.
  EXPECT_EQ(model->SetJobValues(1, {KeyValuePair("*ZQStaple", "Sideways")}, {}, false), ZQ_FAILED)
      << "no mixed-media model here";
  // The call reports failure, yet the job has taken the value.
  EXPECT_EQ(JobValue(*model, 1, "*ZQStaple"), "Sideways");
}

// "None" and "False" both turn the booklet off; an option that is not off
// turns it on, a text the setting does not offer does not.
TEST(OptionSettings, TheBookletIsOnlyOnForAnOptionThatIsNotOff) {
  auto model = MakeModel();
  AddOptions(*model, "*ZQRIPBooklet", "KDLayout", {"None", "False", "Saddle"});
  StartJob(*model);
  for (const auto& c : {std::make_pair("None", false), std::make_pair("False", false), std::make_pair("Saddle", true)}) {
    ASSERT_EQ(model->SetCurrentValue("*ZQRIPBooklet", c.first), ZQ_OK);
    EXPECT_EQ(model->IsBookletOn(-1), c.second) << c.first;
    EXPECT_EQ(model->IsBookletOn(0), c.second) << c.first;
  }
  // This path stores a text without checking it against the options, so "Perfect" reaches the job
  // although it is neither an option nor an off keyword.
  model->SetJobValues(0, {KeyValuePair("*ZQRIPBooklet", "Perfect")}, {}, false);
  EXPECT_FALSE(model->IsBookletOn(0));
}

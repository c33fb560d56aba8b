// Texts shared between settings and between models: the model's own fixed
// texts are process-wide, every other text is held by its model's pool, and
// what one model changes never reaches another.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQLocTexts.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/AfterLoadState.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

// Pairs of fixed texts wait as pointers and become copies when first read:
// every read, and every change through the list, sees the pairs in the
// order they were added, past the first room and across reserve and trim.
TEST(SharedTexts, LocalisedTextsKeepTheirOrderWhileTheyWait) {
  static const String keys[] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9",
                                "k10", "k11", "k12", "k13", "k14", "k15", "k16", "k17", "k18", "k19"};
  static const String text("text");
  ZQLocTexts texts;
  texts.push_back(StringPair("first", "1"));
  for (int i = 0; i < 5; ++i) texts.AddFixed(keys[i], text);
  texts.reserve(30);
  for (int i = 5; i < 20; ++i) texts.AddFixed(keys[i], text);
  texts.shrink_to_fit();
  EXPECT_EQ(texts.size(), 21u);
  texts.push_back(StringPair("last", "2"));
  std::vector<StringPair> expected{StringPair("first", "1")};
  for (const String& k : keys) expected.push_back(StringPair(k, text));
  expected.push_back(StringPair("last", "2"));
  EXPECT_EQ(texts.Read(), expected);
  // Waiting again after a read, then cleared and refilled.
  texts.AddFixed(keys[0], keys[1]);
  const ZQLocTexts copy(texts);
  expected.push_back(StringPair("k0", "k1"));
  EXPECT_EQ(copy.Read(), expected);
  texts.clear();
  EXPECT_TRUE(texts.empty());
  texts.AddFixed(keys[2], text);
  EXPECT_EQ(texts.Read(), std::vector<StringPair>{StringPair("k2", "text")});
}

TEST(SharedTexts, FixedTextsAreProcessWideOthersBelongToTheirPool) {
  ZQTextPool a, b;
  const String* fixed = ZQTextPool::FindFixed(String("KDJobInfo"));
  ASSERT_TRUE(fixed);
  EXPECT_EQ(&a.Intern(String("KDJobInfo")), fixed);
  EXPECT_EQ(&b.Intern(String("KDJobInfo")), fixed);
  EXPECT_EQ(a.Size(), 0u);
  // A fixed String itself is known by its address (the table's first and
  // last included), an equal copy is not; both hash alike.
  EXPECT_TRUE(ZQTextPool::IsFixed(*fixed));
  EXPECT_TRUE(ZQTextPool::IsFixed(*ZQTextPool::FixedNumber(100)));
  EXPECT_EQ(ZQTextPool::FixedNumber(101), nullptr);
  const String copy(*fixed);
  EXPECT_FALSE(ZQTextPool::IsFixed(copy));
  EXPECT_EQ(&a.Intern(*fixed), fixed);
  String taken(*fixed);
  EXPECT_EQ(&a.InternTaking(taken), fixed);
  EXPECT_EQ(taken, "KDJobInfo");
  EXPECT_EQ(ZQTextPool::Hash(*fixed), ZQTextHash(copy.wc_str(), copy.length()));
  EXPECT_EQ(ZQTextPool::Hash(copy), ZQTextPool::Hash(*fixed));
  const String& hundred = *ZQTextPool::FixedNumber(100);
  EXPECT_EQ(ZQTextPool::Hash(hundred), ZQTextHash(hundred.wc_str(), hundred.length()));
  EXPECT_EQ(a.Size(), 0u);
  // Case matters: another text, held by the pool.
  EXPECT_EQ(ZQTextPool::FindFixed(String("kdjobinfo")), nullptr);
  const String& own = a.Intern(String("kdjobinfo"));
  EXPECT_EQ(own, "kdjobinfo");
  EXPECT_EQ(&a.Intern(String("kdjobinfo")), &own);
  EXPECT_EQ(a.Size(), 1u);
  EXPECT_NE(&b.Intern(String("kdjobinfo")), &own);
  EXPECT_EQ(&a.Intern(String()), &ZQTextPool::Empty());
  // The no-value marker, before and after a model installs its final code.
  EXPECT_EQ(&a.Intern(MakeEmptyString()), ZQTextPool::FindFixed(MakeEmptyString()));
  EXPECT_EQ(&ZQTextPool::NoValue(), ZQTextPool::FindFixed(MakeEmptyString()));
  LoadPpd(PpdText().Text());
  EXPECT_EQ(&a.Intern(MakeEmptyString()), ZQTextPool::FindFixed(MakeEmptyString()));
  EXPECT_EQ(&ZQTextPool::NoValue(), ZQTextPool::FindFixed(MakeEmptyString()));
  EXPECT_EQ(ZQTextPool::NoValue(), String(L"\u00ff"));
  EXPECT_EQ(a.Size(), 1u);
  // Many texts: the pool grows and every text keeps its String.
  std::vector<const String*> held;
  for (int i = 0; i < 200; ++i) held.push_back(&a.Intern(String::Format("Pane%d", i)));
  for (int i = 0; i < 200; ++i) EXPECT_EQ(&a.Intern(String::Format("Pane%d", i)), held[size_t(i)]) << i;
  EXPECT_EQ(&a.Intern(String("KDJobInfo")), fixed);
  EXPECT_EQ(a.Size(), 201u);
}

// An option's display text other than its keyword is its model's pooled
// String: the page sizes and the page regions share theirs, and a text one
// option is given afterwards is its own, leaving the other as it was.
TEST(SharedTexts, OptionTextsArePooledPerModelAndChangedPerOption) {
  const std::string text =
      "*PPD-Adobe: \"4.3\"\n*PCFileName: \"E.PPD\"\n"
      "*OpenUI *PageSize/Size: PickOne\n*DefaultPageSize: A4\n"
      "*PageSize A4/A4 paper: \"\"\n*PageSize Letter.Fullbleed/Letter (Borderless): \"\"\n*PageSize B5/B5: \"\"\n"
      "*CloseUI: *PageSize\n"
      "*OpenUI *PageRegion/Region: PickOne\n*DefaultPageRegion: A4\n"
      "*PageRegion A4/A4 paper: \"\"\n*PageRegion Letter.Fullbleed/Letter (Borderless): \"\"\n"
      "*CloseUI: *PageRegion\n";
  auto a = LoadPpd(text), b = LoadPpd(text);
  ZQOptionControl* size = a->FindOptionControl("*PageSize");
  ZQOptionControl* region = a->FindOptionControl("*PageRegion");
  ASSERT_TRUE(size && region);
  for (const char* keyword : {"A4", "Letter.Fullbleed"}) {
    const ZQOption* s = size->FindOption(keyword);
    const ZQOption* r = region->FindOption(keyword);
    ASSERT_TRUE(s && r) << keyword;
    EXPECT_EQ(&s->GetDisplayText(), &r->GetDisplayText()) << keyword;
    EXPECT_NE(&s->GetDisplayText(), &b->FindOptionControl("*PageSize")->FindOption(keyword)->GetDisplayText());
  }
  EXPECT_EQ(size->FindOption("Letter.Fullbleed")->GetDisplayText(), "Letter (Borderless)");
  // A text equal to the keyword is the keyword itself.
  EXPECT_EQ(&size->FindOption("B5")->GetDisplayText(), &size->FindOption("B5")->GetKeyword());
  ZQOption* changed = size->FindOption("A4");
  changed->SetDisplayText("A4 (changed)");
  EXPECT_EQ(changed->GetDisplayText(), "A4 (changed)");
  EXPECT_EQ(region->FindOption("A4")->GetDisplayText(), "A4 paper");
  changed->SetDisplayText("A4 paper");
  EXPECT_EQ(changed->GetDisplayText(), "A4 paper");
  // An option added later with a pooled text shares it too.
  ASSERT_EQ(region->AddOption(StringPair("Extra", "Letter (Borderless)"), false), ZQ_OK);
  EXPECT_EQ(&region->FindOption("Extra")->GetDisplayText(), &size->FindOption("Letter.Fullbleed")->GetDisplayText());
}

std::unique_ptr<ZQControlInfo> LoadBidi() {
  ModelOptions o;
  o.bidi = true;
  o.initialize = true;
  return LoadPpd(PpdText().Pane("KDJobInfo", "Job Info").Setting("*PageSize", {"A4", "Letter"}, "A4").Text(), o);
}

// The settings every model makes itself, as a fresh model has them.
void ExpectPristine(ZQControlInfo& m) {
  for (const char* key : {"*ZQInpPrintRange", "*ZQInpPrintUnits", "*ZQOutPrintRange", "*ZQOutPrintUnits"}) {
    ZQSettingControl* note = m.FindSettingControl(key);
    ASSERT_TRUE(note) << key;
    EXPECT_EQ(note->GetGroupName(), "KDJobInfo") << key;
    EXPECT_EQ(note->GetFlagWords(), "NoTolvaDriverUI") << key;
    String value = "x";
    note->GetCurrentValue(value);
    EXPECT_EQ(value, MakeEmptyString()) << key;
  }
  EXPECT_EQ(m.FindControl("*ZQInpPrintRange")->GetKeyText(), "VDPInpPrintRange");
  ZQOptionControl* colorant = m.FindOptionControl("*ZQColorant1Opt");
  ASSERT_TRUE(colorant);
  EXPECT_EQ(colorant->GetKeyText(), "Specialty color 1");
  EXPECT_EQ(colorant->GetGroupName(), "ZQPPInstallableOptions");
  EXPECT_EQ(colorant->GetFlagWords(), "Opsdesk");
  ASSERT_EQ(colorant->GetOptions().size(), 2u);
  EXPECT_EQ(colorant->GetOptions()[0]->GetKeyword(), "False");
  EXPECT_EQ(colorant->GetOptions()[0]->GetDisplayText(), "Not installed");
  EXPECT_EQ(colorant->GetOptions()[1]->GetKeyword(), "Clear");
  EXPECT_EQ(colorant->GetOptions()[1]->GetDisplayText(), "Clear dry ink");
  StringPair ppd;
  colorant->GetPPDDefaultPair(ppd);
  EXPECT_EQ(ppd, StringPair("False", "Not installed"));
  EXPECT_EQ(m.FindControl("*ZQImposeTemplate")->GetKeyText(), "Templates");
  ZQValueControl* copies = dynamic_cast<ZQValueControl*>(m.FindControl("*num copies"));
  ASSERT_TRUE(copies);
  EXPECT_EQ(copies->GetKeyText(), "Copies");
  EXPECT_EQ(copies->GetFlagWords(), "Impose");
  EXPECT_EQ(copies->GetGroupName(), "KDJobInfo");
  EXPECT_EQ(FindPairValue(m.m_szLocStrings, "*ZQImposeTemplate"), "Templates");
}

TEST(SharedTexts, ChangesToOneModelsOwnSettingsLeaveOtherModelsAlone) {
  auto a = LoadBidi(), b = LoadBidi();
  ExpectPristine(*a);
  ZQOptionControl* colorant = a->FindOptionControl("*ZQColorant1Opt");
  colorant->AppendListValue("Rerip");
  colorant->SetKeyText("Changed");
  colorant->SetGroupName("KDMedia");
  colorant->GetOptions()[0]->SetDisplayText("Changed");
  colorant->AddOption(StringPair("Gold", "Gold"), false);
  colorant->SetPPDDefault("Clear", "Clear dry ink");
  ZQControl* note = a->FindControl("*ZQInpPrintRange");
  note->SetGroupName("KDVDP");
  note->RemoveListValue("NoTolvaDriverUI");
  note->SetKeyText("Changed");
  a->SetCurrentValue("*ZQOutPrintRange", "1-3");
  a->FindControl("*ZQImposeTemplate")->SetKeyText("Changed");
  a->FindControl("*num copies")->AppendListValue("Rerip");
  a->m_szLocStrings.clear();
  // The changes took in their model.
  EXPECT_EQ(colorant->GetFlagWords(), "Opsdesk|Rerip");
  EXPECT_EQ(colorant->GetGroupName(), "KDMedia");
  EXPECT_EQ(note->GetFlagWords(), "");
  String range;
  a->GetCurrentValue("*ZQOutPrintRange", range);
  EXPECT_EQ(range, "1-3");
  // The model loaded beside it, and one loaded afterwards, are as made.
  ExpectPristine(*b);
  ExpectPristine(*LoadBidi());
  // With the changed model gone, the other keeps its texts.
  a.reset();
  ExpectPristine(*b);
}

// A made setting refers to the process-wide key and key text; a setting of
// the file has its own, and a new key text stays in the setting's model.
TEST(SharedTexts, MadeSettingsShareTheirKeysFileSettingsOwnTheirs) {
  auto a = LoadBidi(), b = LoadBidi();
  for (const char* key : {"*ZQInpPrintRange", "*ZQImposeTemplate", "*num copies", "*ZQColorant1Opt"}) {
    for (ZQControlInfo* m : {a.get(), b.get()}) {
      const ZQControl* c = m->FindControl(key);
      ASSERT_TRUE(c) << key;
      EXPECT_EQ(&c->GetKey(), ZQTextPool::FindFixed(String(key))) << key;
      EXPECT_EQ(&c->GetKeyText(), ZQTextPool::FindFixed(c->GetKeyText())) << key;
    }
  }
  ZQControl* size[] = {a->FindControl("*PageSize"), b->FindControl("*PageSize")};
  ASSERT_TRUE(size[0] && size[1]);
  EXPECT_NE(&size[0]->GetKey(), &size[1]->GetKey());
  EXPECT_NE(&size[0]->GetKeyText(), &size[1]->GetKeyText());
  EXPECT_EQ(size[0]->GetKeyText(), "PageSize");

  ZQControl* copies = a->FindControl("*num copies");
  copies->SetKeyText("Number of copies");
  size[0]->SetKeyText("Paper size");
  EXPECT_EQ(a->FindControl("*num copies")->GetKeyText(), "Number of copies");
  EXPECT_EQ(a->FindControl("*PageSize")->GetKeyText(), "Paper size");
  EXPECT_EQ(b->FindControl("*num copies")->GetKeyText(), "Copies");
  EXPECT_EQ(b->FindControl("*PageSize")->GetKeyText(), "PageSize");
  EXPECT_EQ(&copies->GetKey(), ZQTextPool::FindFixed(String("*num copies")));
  EXPECT_EQ(a->FindControl("*PageSize"), size[0]);
  // The fixed text again: shared again.
  copies->SetKeyText("Copies");
  EXPECT_EQ(&copies->GetKeyText(), ZQTextPool::FindFixed(String("Copies")));
  ExpectPristine(*b);
}

TEST(SharedTexts, MasterOptionNumbersAreProcessWideAndChangedPerModel) {
  auto load = [] {
    return LoadPpd(
        PpdText().Pane("KDJobInfo", "Job Info").Setting("*ZQCreateMaster", {"None", "M1"}, "None", "KDJobInfo").Text());
  };
  auto a = load(), b = load();
  ZQOptionControl* masters[] = {a->FindOptionControl("*ZQCreateMaster"), b->FindOptionControl("*ZQCreateMaster")};
  for (ZQOptionControl* m : masters) {
    ASSERT_TRUE(m);
    ASSERT_EQ(m->GetOptions().size(), 101u);
    for (int i = 2; i <= 100; ++i) {
      const ZQOption* o = m->GetOptions()[size_t(i)];
      EXPECT_EQ(o->GetKeyword(), "M" + ZQIntText(i));
      EXPECT_EQ(&o->GetDisplayText(), ZQTextPool::FindFixed(ZQIntText(i))) << i;
    }
  }
  ASSERT_EQ(masters[0]->SetOptionText("M5", "Five"), ZQ_OK);
  EXPECT_EQ(masters[0]->FindOption("M5")->GetDisplayText(), "Five");
  EXPECT_EQ(masters[1]->FindOption("M5")->GetDisplayText(), "5");
  EXPECT_EQ(*ZQTextPool::FindFixed(String("5")), "5");
  // Back to the number: shared again.
  masters[0]->SetOptionText("M5", "5");
  EXPECT_EQ(&masters[0]->FindOption("M5")->GetDisplayText(), ZQTextPool::FindFixed(String("5")));
}

// The steps after loading find their keys through process-wide tables:
// whatever one model's steps made, changed there, stays as made in another
// model and in one loaded afterwards.
TEST(SharedTexts, ChangesToOneModelsAfterLoadRulesLeaveOtherModelsAlone) {
  for (const char* fixture : {"colour/colour.ppd", "featuregroups/finishing.ppd"}) {
    ModelOptions o;
    o.convert = true;
    o.bidi = true;
    o.initialize = true;
    auto a = LoadFixture(fixture, o), b = LoadFixture(fixture, o);
    const std::string made = AfterLoadState(*b);
    ASSERT_EQ(AfterLoadState(*a), made) << fixture;
    ZQGroupControl& groups = *a->GetGroupControl();
    std::vector<ZQControl*> all;
    groups.GetRegisteredControls(all);
    for (ZQControl* c : all) {
      c->SetTypeCode(99);
      c->SetSubGroupName("Moved");
      if (c->GetKind() == ZQControl::kPlain) continue;
      auto* s = static_cast<ZQSettingControl*>(c);
      s->m_vEnableConditions.clear();
      s->m_vDependentSettings.push_back(StringPair("*Other", "x"));
    }
    for (const ZQGroupControl::Group& g : groups.GetGroups()) groups.SetGroupIdAndLetter(g.name, 1, 'Z');
    groups.SetSubGroupTitle("KDColor", "KDColorInput", "Changed");
    EXPECT_NE(AfterLoadState(*a), made) << fixture;
    EXPECT_EQ(AfterLoadState(*b), made) << fixture;
    EXPECT_EQ(AfterLoadState(*LoadFixture(fixture, o)), made) << fixture;
  }
}

}  // namespace

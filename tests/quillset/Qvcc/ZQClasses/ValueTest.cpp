#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

class ValueSettings : public ::testing::Test {
 protected:
  std::unique_ptr<ZQControlInfo> model = MakeModel();
  ZQValueControl* copies = AddValue(*model, "*ZQCopies", "KDJobInfo", 1, 999);
};

TEST_F(ValueSettings, CurrentValueTable) {
  struct Case {
    String text;
    ZQResult result;
    String after;
  };
  const Case cases[] = {
      {" 12 ", ZQ_OK, "12"},  {"007", ZQ_OK, "7"},        {"12.5", ZQ_FAILED, "7"},
      {"0", ZQ_FAILED, "7"},  {"", ZQ_FAILED, "7"},        {"   ", ZQ_FAILED, "7"},
      {"99999999999", ZQ_FAILED, "7"}, {MakeEmptyString(), ZQ_OK, MakeEmptyString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(copies->SetCurrentValue(c.text), c.result) << c.text;
    String v;
    copies->GetCurrentValue(v);
    EXPECT_EQ(v, c.after) << c.text;
  }
}

TEST_F(ValueSettings, NoValueMarkerIsNeverTheNumberZero) {
  // The marker as default means no default, like the marker as current value.
  EXPECT_EQ(copies->SetDefaultValue("5"), ZQ_OK);
  EXPECT_EQ(copies->SetDefaultValue(MakeEmptyString()), ZQ_OK);
  String v;
  copies->GetDefaultValue(v);
  EXPECT_TRUE(IsEmptyString(v));
  EXPECT_FALSE(copies->AreValuesEqual(MakeEmptyString(), "0"));
  EXPECT_TRUE(copies->AreValuesEqual(MakeEmptyString(), MakeEmptyString()));
  EXPECT_FALSE(copies->AreValuesEqual("", "0"));
  EXPECT_TRUE(copies->AreValuesEqual("007", "7"));
  String target = "x";
  copies->AssignValue("007", target);
  EXPECT_EQ(target, "7");
  copies->AssignValue("abc", target);
  EXPECT_EQ(target, "7");
}

TEST_F(ValueSettings, DefaultKeywordReadsThePrinterDefault) {
  copies->SetPPDDefault("3", "");
  EXPECT_EQ(copies->SetCurrentValue("ZQCopiesDEF"), ZQ_OK);
  String v;
  copies->GetCurrentValue(v);
  EXPECT_EQ(v, "3");
}

TEST_F(ValueSettings, ResetClearsBothValuesEvenWhenNotResettable) {
  copies->SetCurrentValue("4");
  copies->SetDefaultValue("4");
  copies->m_bResettable = false;
  copies->Reset();
  String a, b;
  copies->GetCurrentValue(a);
  copies->GetDefaultValue(b);
  EXPECT_TRUE(IsEmptyString(a));
  EXPECT_TRUE(IsEmptyString(b));
}

TEST_F(ValueSettings, LengthsConvertBetweenUnitAndPoints) {
  ZQValueControl* width = AddValue(*model, "*ZQWidth", "KDMedia", 0, 20);
  width->SetDecimalPlaces(3);
  width->SetUnit("Inch", "Inch");
  String v = "8.5";
  width->ConvertValueToPoints(v);
  EXPECT_EQ(v, "612000");
  width->ConvertValueFromPoints(v);
  EXPECT_EQ(v, "8.500");
  width->m_iShownDecimalPlaces = 2;
  v = "612000";
  width->ConvertValueFromPoints(v);
  EXPECT_EQ(v, "8.50");
  String none = MakeEmptyString();
  width->ConvertValueToPoints(none);
  EXPECT_TRUE(IsEmptyString(none));

  ZQValueControl* margin = AddValue(*model, "*ZQMargin", "KDLayout", 0, 10);
  margin->SetUnit("MM", "Point");
  String current;
  margin->GetCurrentValue(current);
  EXPECT_TRUE(IsEmptyString(current));
  EXPECT_EQ(margin->GetMaximum(), 28);  // 10 mm in points
}

TEST_F(ValueSettings, NotesCutTheCurrentTextOnly) {
  auto* note = static_cast<ZQNoteControl*>(
      model->CreateSettingControl("KDJobInfo", 7, "", StringPair("*Notes1", "Notes"), false));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetMaxLength(), 1024u);
  note->SetMaxLength(5);
  note->SetCurrentValue("Abcdefg");
  note->SetDefaultValue("Abcdefg");
  String a, b;
  note->GetCurrentValue(a);
  note->GetDefaultValue(b);
  EXPECT_EQ(a, "Abcde");
  EXPECT_EQ(b, "Abcdefg");
}

TEST(SettingValues, MergedValuesAndEnablingConditions) {
  auto model = MakeModel();
  ZQOptionControl* size = AddOptions(*model, "*PageSize", "KDMedia", {"A4", "A3", "Letter"});
  ZQOptionControl* gate = AddOptions(*model, "*ZQGate", "KDMedia", {"None", "False", "True", "Off"});
  model->CreateMultiJobInfo();
  for (int i = 0; i < 3; ++i) model->AddJob();
  size->SetJobValue(2, "A3");
  String merged;
  EXPECT_EQ(size->GetMergedJobValue(merged, {}), "A4");
  EXPECT_EQ(size->GetMergedJobValue(merged, {2}), "A3");
  EXPECT_TRUE(IsEmptyString(size->GetMergedJobValue(merged, {0, 1, 2})));

  size->m_vEnableConditions.push_back(StringPair("*ZQGate", ""));
  const std::pair<const char*, bool> table[] = {{"True", false}, {"None", true}, {"False", true}};
  for (const auto& row : table) {
    gate->SetCurrentValue(row.first);
    EXPECT_EQ(size->IsEnabled(), row.second) << row.first;
  }
  gate->SetCurrentValue(MakeEmptyString());
  EXPECT_TRUE(size->IsEnabled());
  size->m_vEnableConditions = {StringPair("*ZQGate", "Off")};
  gate->SetCurrentValue("True");
  EXPECT_TRUE(size->IsEnabled());
  gate->SetCurrentValue("Off");
  EXPECT_FALSE(size->IsEnabled());
  size->m_vEnableConditions = {StringPair("*Unknown", "")};
  EXPECT_FALSE(size->IsEnabled());

  size->m_vEnableConditions = {StringPair("*ZQGate", "Off")};
  size->MergeJobValues({});
  EXPECT_FALSE(size->m_bEnabled);
  gate->SetCurrentValue("True");
  EXPECT_FALSE(size->IsEnabled());  // stays off until enabled again
  size->SetJobEnabled(0, true);
  bool enabled = true;
  size->IsEnabledForJob(0, enabled);
  EXPECT_FALSE(enabled);
}

TEST(SettingValues, JobChangesIconsAndPlainSettings) {
  auto model = MakeModel();
  ZQOptionControl* size = AddOptions(*model, "*ZQUserRotate180", "KDLayout", {"False", "True"});
  model->CreateMultiJobInfo();
  model->AddJob();
  bool changed = true;
  size->SetJobValue(0, MakeEmptyString());
  EXPECT_EQ(size->IsJobValueChanged(0, changed), ZQ_OK);
  EXPECT_FALSE(changed);
  size->SetJobValue(0, "");
  size->IsJobValueChanged(0, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(size->IsJobValueChanged(5, changed), ZQ_FAILED);

  int id = 0;
  ASSERT_EQ(size->GetValueIconId("Anything", id), ZQ_OK);
  EXPECT_EQ(id, 4241);

  ZQSettingControl plain(model.get(), "G", StringPair("*Plain", ""), 1, "");
  plain.AddJob();
  EXPECT_EQ(plain.SetValueForJobs("x"), ZQ_FAILED);
  String v;
  plain.GetJobValue(0, v);
  EXPECT_TRUE(IsEmptyString(v));
  EXPECT_EQ(plain.GetValueIconId("x", id), ZQ_FAILED);
}

}  // namespace

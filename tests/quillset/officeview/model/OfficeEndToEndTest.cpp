// One office view session end to end, headless: presets, a setting changed
// and back, a custom preset saved, reordered, exported and re-imported, a
// watermark added and deleted, the login checked and stored, copies set; the
// files and values are read back.
#include "tests/quillset/officeview/model/OfficeTestEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

using namespace officetest;

namespace {

int32_t AcceptOperator(void*, int32_t verify, const QVChar16* user, const QVChar16* password, int32_t* rights) {
  if (verify != 1 || qvtest::FakeUtf8(user) != "operator" || qvtest::FakeUtf8(password) != "s3cret") return 9;
  *rights = 1;
  return 0;
}

std::string GroupIdsOf(const std::shared_ptr<PresetGroupData>& group) {
  std::string ids;
  for (const auto& p : group->GetPresets()) ids += (ids.empty() ? "" : ",") + Utf8(p->GetId());
  return ids;
}

}  // namespace

TEST_F(OfficeTest, AnOfficeViewSessionEndToEnd) {
  Start(sessiontest::Pairs({{"*ZQDuplex", "Short"}}));
  m_table->Set<zqsdm::kSlotValidateUser>(&AcceptOperator);
  auto model = MakeModel();
  ASSERT_EQ(model->GetCurrentPresetName(), L"FACTORY_Standard");

  model->SetCurrentPreset(L"FACTORY_Eco");
  EXPECT_EQ(Current(L"*ZQDuplex"), L"Long");
  EXPECT_EQ(Current(L"*ZQColorMode"), L"GRAY");
  // Eco's staple "Sideways" is none the printer offers: the job keeps its
  // own, which stands as a change.
  const KeyValuePairList untaken = sessiontest::Pairs({{"*ZQStaple", "None"}});
  EXPECT_EQ(model->GetUnsavedChanges(), untaken);
  OfficeChangedSettings changed;
  ASSERT_TRUE(model->ChangeSetting(L"*ZQColorMode", L"CMYK", changed));
  EXPECT_EQ(model->GetUnsavedChanges().size(), 2u);
  ASSERT_TRUE(model->ChangeSetting(L"*ZQColorMode", L"GRAY", changed));
  EXPECT_EQ(model->GetUnsavedChanges(), untaken);

  ASSERT_TRUE(model->ChangeSetting(L"*ZQStaple", L"TopLeft", changed));
  String id;
  model->SaveAsNewPreset(id, L"Eco stapled", L"two-sided, stapled");
  ASSERT_EQ(id, L"CUSTOM_1");
  ASSERT_TRUE(model->SetPresetOrder({L"CUSTOM_1", L"FACTORY_Eco", L"FACTORY_Standard"}));
  EXPECT_EQ(qvtest::ReadFile(OrderPath()), "CUSTOM_1\r\nFACTORY_Eco\r\nFACTORY_Standard\r\n");

  const String exported = m_dir->File("exported.xml");
  ASSERT_TRUE(model->ExportPresets(exported));
  const std::string exportBytes = qvtest::ReadFile(exported);
  const std::string customBytes = qvtest::ReadFile(CustomPresetsPath());
  dialogs.answers = {officeview::kAnswerYes};
  ASSERT_TRUE(model->ImportPresets(nullptr, exported));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(qvtest::ReadFile(CustomPresetsPath()), customBytes);
  ASSERT_TRUE(model->ExportPresets(exported));
  EXPECT_EQ(qvtest::ReadFile(exported), exportBytes);
  EXPECT_EQ(GroupIdsOf(model->GetPresetGroup(kPresetGroupAll)), "CUSTOM_1,FACTORY_Eco,FACTORY_Standard");

  dialogs.editWatermark = [](ZQWatermark& w) { w.m_strText = L"CONFIDENTIAL"; };
  dialogs.answers = {officeview::kAnswerOK};
  String mark;
  ASSERT_TRUE(model->AddWatermark(mark));
  EXPECT_EQ(mark, L"CONFIDENTIAL");
  qvos::PromptHook hook = qvos::SetPromptHook([](const qvos::PromptRequest&) { return wxYES; });
  EXPECT_TRUE(model->DeleteWatermark(1));
  qvos::SetPromptHook(hook);
  EXPECT_EQ(Model().GetWatermark(1), nullptr);

  int32_t level = -1;
  model->SetUserAuthMode(1);
  EXPECT_FALSE(model->ValidateUser(L"operator", L"wrong", level));
  ASSERT_TRUE(model->ValidateUser(L"operator", L"s3cret", level));
  EXPECT_EQ(level, 1);
  model->ApplyUserAuth(L"operator", L"s3cret", L"False");
  EXPECT_EQ(Current(L"*ZQUserAuthName"), L"operator");
  EXPECT_EQ(Current(L"*QVUserAuthGuest"), L"False");

  model->SetCopies(3);
  int32_t low = 0, high = 0;
  uint32_t copies = 0;
  ASSERT_TRUE(model->GetCopies(low, high, copies));
  EXPECT_EQ(copies, 3u);

  // No password anywhere in the files.
  for (const String& file : {CustomPresetsPath(), exported, OrderPath()})
    EXPECT_EQ(qvtest::ReadFile(file).find("s3cret"), std::string::npos) << Utf8(file);
  std::vector<ZQOfficePresetSetting> stored;
  ASSERT_EQ(office->GetPresetSettings(L"CUSTOM_1", stored), 0);
  for (const ZQOfficePresetSetting& s : stored) EXPECT_FALSE(ZQControlInfo::IsCredentialKey(s.key));
  EXPECT_EQ(stored[2].key, L"*ZQStaple");
  EXPECT_EQ(stored[2].value, L"TopLeft");
}

TEST_F(OfficeTest, APresetTheLoadRefusedStaysInTheFile) {
  Start();
  ASSERT_EQ(office->SaveAsPreset(L"Dual", L"", {{"*ZQStaple", "Dual", true}}, false, kPresetCustom), L"CUSTOM_1");
  const std::string written = qvtest::ReadFile(CustomPresetsPath());
  // A second session of the same job, on a printer without the dual stapler.
  office.reset();
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQDualStapler", L"NotInstalled"), 0);
  Model().GetOfficeCtlInfo()->GetPresets()->Clear();
  office = CreateOfficeSession(session.get());
  office->LoadOfficeConfiguration();
  EXPECT_FALSE(office->PresetTitleExists(L"Dual"));
  office->LoadOfficeConfiguration();  // the frame builds its content again
  ASSERT_FALSE(office->SaveAsPreset(L"Plain", L"", {{"*ZQDuplex", "Long", true}}, false, kPresetCustom).empty());
  const std::string after = qvtest::ReadFile(CustomPresetsPath());
  EXPECT_NE(after.find("Title=\"Dual\""), std::string::npos);
  EXPECT_EQ(after.find("Title=\"Dual\""), after.rfind("Title=\"Dual\""));
  EXPECT_NE(after.find("Title=\"Plain\""), std::string::npos);
  EXPECT_FALSE(office->PresetTitleExists(L"Dual"));
}

// Presets through the office session and the presets model: groups, records,
// the current preset, unsaved changes, saving, ordering, deleting, import and
// export with their files, the conflict message and copies.
#include <algorithm>

#include <wx/filename.h>

#include "tests/quillset/officeview/model/OfficeTestEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

using namespace officetest;

namespace {

// Keeps the group's own order, so comparing the result checks the sequence as well as the members.
std::vector<std::string> GroupIds(const std::shared_ptr<PresetGroupData>& group) {
  std::vector<std::string> ids;
  for (const auto& p : group->GetPresets()) ids.push_back(Utf8(p->GetId()));
  return ids;
}

// The third field is true for each item, which is also how the settings read back from a saved
// preset are expected below.
std::vector<ZQOfficePresetSetting> Settings(std::initializer_list<std::pair<const char*, const char*>> items) {
  std::vector<ZQOfficePresetSetting> out;
  for (const auto& i : items) out.push_back(ZQOfficePresetSetting{i.first, i.second, true});
  return out;
}

// Opens the root element without closing it: each test appends its records and the closing tag
// itself.
const char kImportHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BriskPresets>\n";
// Title and settings go in unescaped, so they must already be valid XML. Each record carries the
// same Id, so the tests look imported presets up by title.
std::string ImportPreset(const char* title, const char* settings) {
  return std::string(" <Preset Title=\"") + title + "\" Id=\"X\" Description=\"imported\" Type=\"CUSTOM\" IconName=\"\">"
         "<Settings>" + settings + "</Settings></Preset>\n";
}
std::string Setting(const char* key, const char* value) {
  return std::string("<Key Control=\"") + key + "\" Value=\"" + value + "\" Visible=\"YES\"/>";
}

}  // namespace

TEST_F(OfficeTest, TheModelShowsFactoryAndCustomPresetsByGroup) {
  Start();
  auto model = MakeModel();
  EXPECT_EQ(GroupIds(model->GetPresetGroup(kPresetGroupFactory)),
            (std::vector<std::string>{"FACTORY_Standard", "FACTORY_Eco"}));  // Hidden shows nothing
  EXPECT_TRUE(model->GetPresetGroup(kPresetGroupCustom)->GetPresets().empty());
  // An unknown group number gives a null pointer, while the custom group exists even when it is
  // empty.
  EXPECT_FALSE(model->GetPresetGroup(3));
  EXPECT_EQ(model->GetPresetGroup(kPresetGroupAll)->GetName(), L"All presets");
  std::shared_ptr<PresetData> eco = model->FindPresetData(L"FACTORY_Eco");
  ASSERT_TRUE(eco);
  EXPECT_EQ(eco->GetIconName(), L"custom_preset.png");
  EXPECT_EQ(model->FindPresetData(L"FACTORY_Standard")->GetIconName(), L"standard.png");
  // A value the control does not offer shows as its first option.
  EXPECT_EQ(FindPairValue(eco->GetSettings(), L"*ZQStaple"), L"None");
  EXPECT_EQ(model->GetCurrentPresetName(), L"FACTORY_Standard");
  // State text 0 holds the id of the selected preset and has to agree with the model's current
  // one.
  String selected;
  office->GetUIStateText(0, selected);
  EXPECT_EQ(selected, L"FACTORY_Standard");
  std::shared_ptr<PresetControlSettings> duplex = model->GetPresetControlSettings(L"*ZQDuplex");
  ASSERT_TRUE(duplex);
  EXPECT_EQ(duplex->GetControlKind(), 0);
  EXPECT_EQ(duplex->GetOptionIconName(L"Long"), L"duplex_long.png");
  // An option the control does not know yields an empty text.
  EXPECT_EQ(duplex->GetOptionText(L"Nope"), L"");
  EXPECT_EQ(model->GetPresetControlSettings(L"*ZQColorMode")->GetControlKind(), 1);
  EXPECT_EQ(model->GetPresetControlSettings(L"*ZQRIPBooklet")->GetControlKind(), 2);
  EXPECT_FALSE(model->HasUnsavedChanges());
}

TEST_F(OfficeTest, UnsavedChangesFollowTheCurrentPreset) {
  Start();
  auto model = MakeModel();
  OfficeChangedSettings changed;
  ASSERT_TRUE(model->ChangeSetting(L"*ZQDuplex", L"Long", changed));
  // The Standard preset has duplex None, so Long is listed as a change. Going back to None below
  // removes the entry instead of recording a second change.
  EXPECT_EQ(model->GetUnsavedChanges(), sessiontest::Pairs({{"*ZQDuplex", "Long"}}));
  ASSERT_TRUE(model->ChangeSetting(L"*ZQDuplex", L"None", changed));
  EXPECT_FALSE(model->HasUnsavedChanges());
  // Neither the preset nor the defaults carry it: no entry.
  ASSERT_TRUE(model->ChangeSetting(L"*ZQJobOwner", L"anna", changed));
  EXPECT_FALSE(model->HasUnsavedChanges());
  // A password never becomes an unsaved change.
  model->NoteSettingValue(L"*ZQUserAuthPwd", L"secret");
  EXPECT_FALSE(model->HasUnsavedChanges());

  // The same id applies nothing; another one resets the changes.
  ASSERT_TRUE(model->ChangeSetting(L"*ZQDuplex", L"Short", changed));
  model->SetCurrentPreset(L"FACTORY_Standard");
  // Had the same id been applied again, duplex would be back at None and the list empty.
  EXPECT_TRUE(model->HasUnsavedChanges());
  model->SetCurrentPreset(L"FACTORY_Eco");
  EXPECT_EQ(Current(L"*ZQDuplex"), L"Long");
  EXPECT_EQ(Current(L"*ZQColorMode"), L"GRAY");
  // Its staple "Sideways" is none the printer offers: the job's stays, a change.
  EXPECT_EQ(model->GetUnsavedChanges(), sessiontest::Pairs({{"*ZQStaple", "None"}}));
  model->SetCurrentPreset(L"FACTORY_Standard");
  EXPECT_FALSE(model->HasUnsavedChanges());
}

TEST_F(OfficeTest, SavingANewPresetWritesItsFilesAndKeepsTheChanges) {
  Start();
  auto model = MakeModel();
  OfficeChangedSettings changed;
  ASSERT_TRUE(model->ChangeSetting(L"*ZQDuplex", L"Long", changed));
  ASSERT_TRUE(model->ChangeSetting(L"*ZQRIPBooklet", L"True", changed));
  String id;
  model->SaveAsNewPreset(id, L"Mine", L"my settings");
  ASSERT_EQ(id, L"CUSTOM_1");
  // Saving under a new title neither selects the new preset nor clears the list: Standard stays
  // current, and the job still differs from it in duplex and booklet.
  EXPECT_EQ(model->GetUnsavedChanges().size(), 2u);
  EXPECT_EQ(model->GetCurrentPresetName(), L"FACTORY_Standard");
  std::vector<ZQOfficePresetSetting> stored;
  ASSERT_EQ(office->GetPresetSettings(id, stored), 0);
  // The record holds more than the two changes: colour mode and staple are stored with them, so
  // the new preset does not depend on the one it was made from.
  EXPECT_EQ(stored, (std::vector<ZQOfficePresetSetting>{{"*ZQDuplex", "Long", true},
                                                         {"*ZQColorMode", "CMYK", true},
                                                         {"*ZQStaple", "None", true},
                                                         {"*ZQRIPBooklet", "True", true}}));
  EXPECT_EQ(GroupIds(model->GetPresetGroup(kPresetGroupCustom)), (std::vector<std::string>{"CUSTOM_1"}));
  EXPECT_EQ(model->GetPresetOrder().back(), L"CUSTOM_1");
  const std::string file = qvtest::ReadFile(CustomPresetsPath());
  EXPECT_NE(file.find("Title=\"Mine\""), std::string::npos);
  // The order file has one id per line, each ended by CR LF. It includes the hidden preset, which
  // the groups leave out, and a new id goes to the end.
  EXPECT_EQ(qvtest::ReadFile(OrderPath()), "FACTORY_Standard\r\nFACTORY_Eco\r\nFACTORY_Hidden\r\nCUSTOM_1\r\n");

  String again;
  // Titles are compared without regard to case, so MINE collides with Mine. The refusal shows as
  // an empty id and a presets file that is unchanged byte for byte.
  model->SaveAsNewPreset(again, L"MINE", L"");
  EXPECT_EQ(again, L"");
  EXPECT_EQ(qvtest::ReadFile(CustomPresetsPath()), file);
  // Only custom presets can be deleted; a factory id is refused.
  EXPECT_FALSE(model->DeleteCustomPreset(L"FACTORY_Eco"));
}

TEST_F(OfficeTest, OrderAndDeletionKeepGroupsAndFilesInLine) {
  Start();
  ASSERT_EQ(office->SaveAsPreset(L"One", L"", Settings({{"*ZQDuplex", "Long"}}), false, kPresetCustom), L"CUSTOM_1");
  ASSERT_EQ(office->SaveAsPreset(L"Two", L"", Settings({{"*ZQDuplex", "Short"}}), false, kPresetCustom), L"CUSTOM_2");
  auto model = MakeModel();
  // The hidden preset is left out of this list on purpose of the check below: the file first holds
  // just these four ids.
  ASSERT_TRUE(model->SetPresetOrder({L"CUSTOM_2", L"FACTORY_Eco", L"CUSTOM_1", L"FACTORY_Standard"}));
  EXPECT_EQ(GroupIds(model->GetPresetGroup(kPresetGroupAll)),
            (std::vector<std::string>{"CUSTOM_2", "FACTORY_Eco", "CUSTOM_1", "FACTORY_Standard"}));
  EXPECT_EQ(GroupIds(model->GetPresetGroup(kPresetGroupCustom)), (std::vector<std::string>{"CUSTOM_2", "CUSTOM_1"}));
  EXPECT_EQ(qvtest::ReadFile(OrderPath()), "CUSTOM_2\r\nFACTORY_Eco\r\nCUSTOM_1\r\nFACTORY_Standard\r\n");

  // The group matters for the deletion: the successor is looked for inside the current group.
  // After CUSTOM_2 that is CUSTOM_1, although FACTORY_Eco stands between them in the full order.
  model->SetCurrentPresetGroup(kPresetGroupCustom);
  model->SetCurrentPreset(L"CUSTOM_2");
  ASSERT_TRUE(model->DeleteCustomPreset(L"CUSTOM_2"));
  EXPECT_EQ(model->GetCurrentPresetName(), L"CUSTOM_1");
  EXPECT_FALSE(model->FindPresetData(L"CUSTOM_2"));
  // The rewrite drops the deleted id and appends FACTORY_Hidden, which the order set above did not
  // name.
  EXPECT_EQ(qvtest::ReadFile(OrderPath()), "FACTORY_Eco\r\nCUSTOM_1\r\nFACTORY_Standard\r\nFACTORY_Hidden\r\n");
  EXPECT_EQ(qvtest::ReadFile(CustomPresetsPath()).find("Two"), std::string::npos);
  ASSERT_TRUE(model->DeleteCustomPreset(L"CUSTOM_1"));
  // The custom group is empty now, so the choice falls on the first preset of the whole order,
  // FACTORY_Eco.
  EXPECT_EQ(model->GetCurrentPresetName(), L"FACTORY_Eco");
  String group;
  office->GetUIStateText(2, group);
  // The stored group remains the custom one even though the current preset is no longer in it.
  EXPECT_EQ(group, L"2");
}

TEST_F(OfficeTest, ApplyingAPresetKeepsTheAdditionalSettingsItCan) {
  Start();
  // The preset carries the staple setting alone, so owner and urgency count as additional settings
  // when it is applied.
  ASSERT_EQ(office->SaveAsPreset(L"Dual", L"", Settings({{"*ZQStaple", "Dual"}}), false, kPresetCustom), L"CUSTOM_1");
  KeyValuePairList changes;
  ASSERT_EQ(office->SetValue(L"*ZQJobOwner", L"anna", changes), 0);
  ASSERT_EQ(office->SetValue(L"*ZQJobUrgent", L"True", changes), 0);
  std::vector<String> keys;
  EXPECT_EQ(office->ApplyPreset(L"CUSTOM_1", keys, true), 0);
  EXPECT_EQ(Current(L"*ZQStaple"), L"Dual");
  EXPECT_EQ(Current(L"*ZQJobOwner"), L"anna");
  // The list returns the settings that could not be kept. Dual stapling rules out the urgent job,
  // while the owner conflicts with nothing and survives.
  EXPECT_EQ(keys, (std::vector<String>{L"*ZQJobUrgent"}));
  ASSERT_EQ(prompts.size(), 1u);
  // The message names the preset by its title and the setting by its display name, not by id or
  // key.
  EXPECT_EQ(prompts[0],
            "One or more options in the [Dual] preset have caused a conflict with the Urgent option.\n"
            "The current Urgent setting will be reset to the default value.");
  // A missing id is never recorded as selected.
  keys.clear();
  EXPECT_EQ(office->ApplyPreset(L"CUSTOM_9", keys, false), QVUIOfficeSession::kFailed);
  String selected;
  office->GetUIStateText(0, selected);
  // The failed call leaves the selection at the preset applied before it.
  EXPECT_EQ(selected, L"CUSTOM_1");
}

TEST_F(OfficeTest, TheSelectedPresetIsEnsured) {
  Start(sessiontest::Pairs({{"*ZQDuplex", "Short"}}));
  // No stored id: the first preset keeping the job's values.
  EXPECT_EQ(office->EnsureSelectedPreset(), L"FACTORY_Standard");
  // Standard asks for None, so the job's Short shows that the id was chosen without applying the
  // preset's values.
  EXPECT_EQ(Current(L"*ZQDuplex"), L"Short");
  // SetValue needs a list it can write to. The dereferenced temporary supplies one that lives
  // until the end of the statement, and its contents are not looked at.
  ASSERT_EQ(office->SetValue(L"*ZQDuplex", L"Long", *std::make_unique<KeyValuePairList>()), 0);
  // A valid id applies nothing.
  EXPECT_EQ(office->EnsureSelectedPreset(), L"FACTORY_Standard");
  EXPECT_EQ(Current(L"*ZQDuplex"), L"Long");
  // A stale id applies the first preset with a reset.
  office->SetSelectedPresetId(L"CUSTOM_7");
  EXPECT_EQ(office->EnsureSelectedPreset(), L"FACTORY_Standard");
  // Unlike the two calls before, this one applies the preset: Long gives way to Standard's None.
  EXPECT_EQ(Current(L"*ZQDuplex"), L"None");
}

TEST_F(OfficeTest, ImportAsksForDuplicatesAndReplacesAsAnswered) {
  Start();
  ASSERT_EQ(office->SaveAsPreset(L"A", L"", Settings({{"*ZQDuplex", "Long"}}), false, kPresetCustom), L"CUSTOM_1");
  ASSERT_EQ(office->SaveAsPreset(L"B", L"", Settings({{"*ZQDuplex", "Long"}}), false, kPresetCustom), L"CUSTOM_2");
  ASSERT_EQ(office->SaveAsPreset(L"C", L"", Settings({{"*ZQDuplex", "Long"}}), false, kPresetCustom), L"CUSTOM_3");
  const String path = m_dir->File("import.xml");
  // The titles a, b and c differ from the stored A, B and C only in case, so these three are
  // duplicates and can ask. New is no duplicate and asks nothing, and the record of type FACTORY
  // is not taken over.
  ASSERT_TRUE(qvtest::WriteFile(path, std::string(kImportHead) + ImportPreset("a", Setting("*ZQDuplex", "Short").c_str()) +
                                          ImportPreset("New", Setting("*ZQDuplex", "Short").c_str()) +
                                          ImportPreset("b", Setting("*ZQDuplex", "Short").c_str()) +
                                          ImportPreset("c", Setting("*ZQDuplex", "Short").c_str()) +
                                          " <Preset Title=\"F\" Id=\"FACTORY_F\" Type=\"FACTORY\"><Settings/></Preset>\n"
                                          "</BriskPresets>\n"));
  // The answers and their apply-to-all flags are queued for the dialogs in order. The field asked
  // is the number of dialogs expected, and a, b and c are the duplex values the three stored
  // presets should end with.
  struct Case {
    const char* name;
    std::deque<int> answers;
    std::deque<bool> all;
    std::size_t asked;
    const char* a;
    const char* b;
    const char* c;
  } cases[] = {
      {"yes to all", {officeview::kAnswerYes}, {true}, 1, "Short", "Short", "Short"},
      {"no to all", {officeview::kAnswerNo}, {true}, 1, "Long", "Long", "Long"},
      {"yes, then no", {officeview::kAnswerYes, officeview::kAnswerNo, officeview::kAnswerYes}, {false, false, false}, 3,
       "Short", "Long", "Short"},
      {"cancel", {officeview::kAnswerYes, officeview::kAnswerCancel}, {false, false}, 2, "Short", "Long", "Long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same state: the three presets go back to Long, and the New left by
    // the case before is deleted. In the first round the title is not found and nothing is
    // deleted.
    for (const char* id : {"CUSTOM_1", "CUSTOM_2", "CUSTOM_3"})
      ASSERT_EQ(office->UpdatePreset(id, L"", Settings({{"*ZQDuplex", "Long"}})), 0);
    String newId;
    if (office->GetPresetIdByTitle(L"New", newId) == 0) office->DeletePreset(newId);
    dialogs.shown.clear();
    dialogs.answers = c.answers;
    dialogs.applyToAll = c.all;
    // Cancelling is no failure either: the call returns 0. Yes for a and then cancel at b gives
    // two dialogs, a at Short, and b and c still at Long.
    ASSERT_EQ(office->ImportPresets(nullptr, path), 0);
    EXPECT_EQ(dialogs.shown.size(), c.asked);
    // The dialog shows the title as written in the imported file, a, not the stored A.
    EXPECT_EQ(dialogs.shown[0], "duplicate|Tolva Brisk Driver|The preset \"a\" already exists.");
    std::vector<ZQOfficePresetSetting> s;
    for (auto [id, want] : {std::make_pair("CUSTOM_1", c.a), std::make_pair("CUSTOM_2", c.b),
                            std::make_pair("CUSTOM_3", c.c)}) {
      ASSERT_EQ(office->GetPresetSettings(id, s), 0);
      // Duplex is the single setting in these presets, so it is the first entry; at() throws
      // instead of reading past the end if the list came back empty.
      EXPECT_EQ(Utf8(s.at(0).value), want) << id;
    }
    // True for the cancelled import as well: New stands before b in the file.
    EXPECT_TRUE(office->PresetTitleExists(L"new"));
    EXPECT_FALSE(office->PresetTitleExists(L"F"));
  }
}

TEST_F(OfficeTest, ExportAndReimportOfADuplicateLeaveOneRecord) {
  Start();
  auto model = MakeModel();
  OfficeChangedSettings changed;
  ASSERT_TRUE(model->ChangeSetting(L"*ZQDuplex", L"Long", changed));
  String id;
  model->SaveAsNewPreset(id, L"Mine", L"first");
  ASSERT_EQ(id, L"CUSTOM_1");
  const String exported = m_dir->File("export.xml");
  ASSERT_TRUE(model->ExportPresets(exported));
  const std::string bytes = qvtest::ReadFile(exported);
  EXPECT_NE(bytes.find("Mine"), std::string::npos);
  // The export leaves the factory presets out, although one of them is the current preset.
  EXPECT_EQ(bytes.find("Standard"), std::string::npos);
  dialogs.answers = {officeview::kAnswerYes};
  ASSERT_TRUE(model->ImportPresets(nullptr, exported));
  // Answering yes replaces the record under its old id; no CUSTOM_2 appears beside it.
  EXPECT_EQ(GroupIds(model->GetPresetGroup(kPresetGroupCustom)), (std::vector<std::string>{"CUSTOM_1"}));
  const std::string saved = qvtest::ReadFile(CustomPresetsPath());
  ASSERT_TRUE(model->ExportPresets(exported));
  // A second export equal to the first byte for byte shows that the round trip changed nothing in
  // the record, its description included.
  EXPECT_EQ(qvtest::ReadFile(exported), bytes);
  // A file that cannot be read makes the import fail before it touches the saved presets.
  EXPECT_FALSE(model->ImportPresets(nullptr, m_dir->File("missing.xml")));
  EXPECT_EQ(qvtest::ReadFile(CustomPresetsPath()), saved);
}

TEST_F(OfficeTest, AnImportDropsOnlyItsOwnConflictingRecords) {
  Start();
  // Saved while dual stapling is still possible; the stapler is taken away only afterwards, so the
  // stored preset now conflicts too.
  ASSERT_EQ(office->SaveAsPreset(L"Old", L"", Settings({{"*ZQStaple", "Dual"}}), false, kPresetCustom), L"CUSTOM_1");
  KeyValuePairList changes;
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQDualStapler", L"NotInstalled"), 0);  // Dual is ruled out now
  const String path = m_dir->File("import.xml");
  ASSERT_TRUE(qvtest::WriteFile(path, std::string(kImportHead) + ImportPreset("Dual too", Setting("*ZQStaple", "Dual").c_str()) +
                                          ImportPreset("Fine", Setting("*ZQDuplex", "Long").c_str()) + "</BriskPresets>\n"));
  // Dropping a conflicting record does not fail the import: the call returns 0 and the remaining
  // record is taken.
  ASSERT_EQ(office->ImportPresets(nullptr, path), 0);
  // Old has the same conflict as the dropped record but was there before the import, so it must
  // stay, both in memory and in the file.
  EXPECT_TRUE(office->PresetTitleExists(L"Old"));
  EXPECT_FALSE(office->PresetTitleExists(L"Dual too"));
  EXPECT_TRUE(office->PresetTitleExists(L"Fine"));
  const std::string file = qvtest::ReadFile(CustomPresetsPath());
  EXPECT_NE(file.find("Old"), std::string::npos);
  EXPECT_EQ(file.find("Dual too"), std::string::npos);
}

TEST_F(OfficeTest, CopiesAreReadAndSetAsNumbers) {
  Start();
  auto model = MakeModel();
  model->SetCopies(5);
  int32_t low = 0, high = 0;
  uint32_t current = 0;
  ASSERT_TRUE(model->GetCopies(low, high, current));
  // The range arrives through the first two arguments and the current number through the third,
  // which is unsigned.
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 9999);
  EXPECT_EQ(current, 5u);
  // The number of copies is not counted as a change to the preset.
  EXPECT_FALSE(model->HasUnsavedChanges());
}

TEST_F(OfficeTest, ResettingToTheHostsSettingsKeepsThePageSize) {
  // Start receives the values the host gave the job; the loop below then moves all four away from
  // them, so each reset shows which ones return.
  Start(sessiontest::Pairs({{"*PageSize", "A4"}, {"*ZQUserAuthName", "host"}, {"*ZQAccountSetting", "Project"},
                            {"*ZQDuplex", "Short"}}));
  KeyValuePairList changes;
  for (auto [key, value] : {std::make_pair(L"*PageSize", L"Tabloid"), std::make_pair(L"*ZQUserAuthName", L"anna"),
                            std::make_pair(L"*ZQAccountSetting", L"Personal"), std::make_pair(L"*ZQDuplex", L"Long")})
    ASSERT_EQ(office->SetValue(key, value, changes), 0);
  // With true, user name and account setting keep what was chosen here, and only duplex of the
  // four returns to the host's value.
  office->ResetToJobSettings(true);
  EXPECT_EQ(Current(L"*ZQDuplex"), L"Short");
  EXPECT_EQ(Current(L"*PageSize"), L"Tabloid");
  EXPECT_EQ(Current(L"*ZQUserAuthName"), L"anna");
  EXPECT_EQ(Current(L"*ZQAccountSetting"), L"Personal");
  // With false, the login and account values return to the host's as well. The page size stays at
  // Tabloid in both cases, never going back to the host's A4.
  office->ResetToJobSettings(false);
  EXPECT_EQ(Current(L"*PageSize"), L"Tabloid");
  EXPECT_EQ(Current(L"*ZQUserAuthName"), L"host");
  EXPECT_EQ(Current(L"*ZQAccountSetting"), L"Project");
}

TEST_F(OfficeTest, AStoredGroupWithoutTheCurrentPresetStartsAtAllPresets) {
  Start();
  // State text 2 is the preset group and state text 1 the selected tab. The current preset is a
  // factory one, so the stored custom group does not contain it.
  office->SetUIStateText(2, L"2");
  office->SetUIStateText(1, L"Layout");
  auto model = MakeModel();
  EXPECT_EQ(model->GetCurrentPresetGroup(), kPresetGroupAll);
  EXPECT_EQ(model->GetSelectedTab(), L"Layout");
  String group;
  office->GetUIStateText(2, group);
  EXPECT_EQ(group, L"2");  // the state text stays
  // An explicit choice is written to the state text at once. The next model finds group 1 there,
  // which does contain the current preset, and so starts in it.
  model->SetCurrentPresetGroup(kPresetGroupFactory);
  office->GetUIStateText(2, group);
  EXPECT_EQ(group, L"1");
  EXPECT_EQ(MakeModel()->GetCurrentPresetGroup(), kPresetGroupFactory);
}

TEST_F(OfficeTest, WithoutASessionTheModelIsEmpty) {
  // Start is not called here, so the model finds no session. Its groups are still real objects,
  // only empty, and can be used without a null check.
  auto model = MakeModel();
  EXPECT_TRUE(model->GetPresetGroup(kPresetGroupAll)->GetPresets().empty());
  EXPECT_TRUE(model->GetPresetControlKeys().empty());
  EXPECT_TRUE(model->GetToolsList().empty());
  OfficeServerPicture logo;
  model->GetServerLogo(logo);
  // Without a server picture the logo still reports a size, 120 by 40.
  EXPECT_EQ(logo.width, 120);
  EXPECT_EQ(logo.height, 40);
  OfficeChangedSettings changed;
  EXPECT_FALSE(model->ChangeSetting(L"*ZQDuplex", L"Long", changed));
  // The values 7 are markers: a failed read must leave the caller's variable as it was.
  int32_t low = 7, high = 7;
  uint32_t current = 7;
  EXPECT_FALSE(model->GetCopies(low, high, current));
  EXPECT_EQ(current, 7u);
  String id = L"x";
  model->SaveAsNewPreset(id, L"t", L"");
  // Here the output is cleared rather than left alone, so an empty id means that nothing was
  // saved.
  EXPECT_EQ(id, L"");
}

TEST_F(OfficeTest, NoPasswordSettingEntersAPreset) {
  Start();
  const std::vector<ZQOfficePresetSetting> settings = {
      {"*ZQDuplex", "Long", true}, {"*ZQReleasePin", "4711", true}, {"*ZQDSPassword", "1234", true}};
  const String id = office->SaveAsPreset(L"Pin", L"", settings, false, kPresetCustom);
  ASSERT_EQ(id, L"CUSTOM_1");
  std::vector<ZQOfficePresetSetting> stored;
  ASSERT_EQ(office->GetPresetSettings(id, stored), 0);
  // Saving succeeds and drops the two secret settings without a word; only duplex is stored.
  EXPECT_EQ(stored, (std::vector<ZQOfficePresetSetting>{{"*ZQDuplex", "Long", true}}));
  // Updating is a second way in and gets the same list, so it has to filter in the same way.
  ASSERT_EQ(office->UpdatePreset(id, L"", settings), 0);
  ASSERT_EQ(office->GetPresetSettings(id, stored), 0);
  EXPECT_EQ(stored.size(), 1u);
  const String path = m_dir->File("pin.xml");
  // Import is the third way in: the record itself must be accepted, while the PIN in it must not
  // reach the presets file.
  ASSERT_TRUE(qvtest::WriteFile(path, std::string(kImportHead) +
                                          ImportPreset("Imported", (Setting("*ZQReleasePin", "4711") +
                                                                    Setting("*ZQDuplex", "Short")).c_str()) +
                                          "</BriskPresets>\n"));
  ASSERT_EQ(office->ImportPresets(nullptr, path), 0);
  EXPECT_TRUE(office->PresetTitleExists(L"Imported"));
  EXPECT_EQ(qvtest::ReadFile(CustomPresetsPath()).find("4711"), std::string::npos);
  auto model = MakeModel();
  // A change of a key the preset lacks would be appended: not a password.
  std::vector<ZQOfficePresetSetting> merged;
  model->MergeUnsavedChanges(L"CUSTOM_1", sessiontest::Pairs({{"*ZQReleasePin", "4711"}, {"*ZQStaple", "Dual"}}),
                             merged);
  // The preset holds duplex alone, so both changes are of keys it lacks. The staple is appended
  // after the existing entry, and the PIN is left out.
  EXPECT_EQ(merged, (std::vector<ZQOfficePresetSetting>{{"*ZQDuplex", "Long", true}, {"*ZQStaple", "Dual", true}}));
}

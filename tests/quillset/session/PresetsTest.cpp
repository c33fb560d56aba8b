// Presets in the session over the real model and server record: server
// presets by host kind, local presets, the preset identity of the jobs, the
// conflict message and the questions about the selected jobs.
#include <wx/filefn.h>

#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "tests/quillset/session/PresetTableEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

class PresetsTest : public SessionTest {
 protected:
  // The session printer with a setting that holds a credential and is
  // constrained by the sides.
  void StartPresetServer() {
    StartServer("ppd/session_printer.ppd", false,
                "\n*%ZqnFlags *ZQProjectPwd Opsdesk\n*%ZqnGroup x KDFinishing/Finishing:\n"
                "*OpenUI *ZQProjectPwd/Project Password: PickOne\n*DefaultZQProjectPwd: None\n"
                "*ZQProjectPwd None/None: \"\"\n*ZQProjectPwd S3cret/S3cret: \"\"\n*CloseUI: *ZQProjectPwd\n");
    InstallPresetEntries(*m_table);
    m_server->ServerData().m_szServer = L"press";
  }
  std::unique_ptr<QVUISession> OpenWithJobs(int mode, int jobs = 2) {
    for (int i = 0; i < jobs; ++i) AddServerJob(KeyValuePairList());
    auto session = Open(mode);
    StartJobs(*session);
    return session;
  }
  KeyValuePairList Snapshot(int job) {
    KeyValuePairList list;
    Model().GetSettingsSnapshot(job, list);
    return list;
  }
  bool Locked(const wchar_t* key) {
    bool locked = false;
    EXPECT_GE(Model().IsLocked(key, locked), 0) << key;
    return locked;
  }
};

const KeyValuePairList kGoldIdentity = Pairs({{"PresetName", "Gold"}, {"PresetTimestampModified", "T1"},
                                              {"PresetType", "SERVER"}});

TEST_F(PresetsTest, AServerPresetOnAVPHostLocksBothLockedListsAndMarksEveryJob) {
  StartPresetServer();
  Presets().presets["Gold"] = {Pairs({{"ZQDuplex", "Long"}}), Pairs({{"ZQDuplex", ""}}), KeyValuePairList(),
                               Pairs({{"*ZQMediaType", ""}}), Pairs({{"resman timestamp modified", "T1"}})};
  auto session = OpenWithJobs(kModeVP);
  int32_t kind = 3;
  ASSERT_GE(session->ApplyServerPreset(L"Gold", &kind), 0);
  EXPECT_EQ(Presets().calls, std::vector<std::string>{"settingsEx Gold"});
  EXPECT_TRUE(Locked(L"*ZQDuplex"));
  EXPECT_TRUE(Locked(L"*ZQMediaType"));
  EXPECT_FALSE(Locked(L"*ZQSides"));
  EXPECT_EQ(Snapshot(0), kGoldIdentity);
  EXPECT_EQ(Snapshot(1), kGoldIdentity);

  // A kind other than the server preset's is refused: nothing is locked or stored.
  Presets().presets["Other"] = {Pairs({{"ZQSides", "Two"}}), KeyValuePairList(), KeyValuePairList(),
                                Pairs({{"ZQSides", ""}}), KeyValuePairList()};
  kind = 2;
  EXPECT_LT(session->ApplyServerPreset(L"Other", &kind), 0);
  EXPECT_FALSE(Locked(L"*ZQSides"));
  EXPECT_EQ(Snapshot(0), kGoldIdentity);
}

TEST_F(PresetsTest, AServerPresetsTemplateFollowsItOnAnImpositionHostEvenWhenRefused) {
  StartPresetServer();
  Presets().presets["Gold"] = {Pairs({{"ZQSides", "Two"}}), KeyValuePairList(),
                               Pairs({{"ZQImposeTemplate", "\\\\srv\\Booklet.tmpl"}}), KeyValuePairList(),
                               Pairs({{"resman timestamp modified", "T1"}})};
  auto session = OpenWithJobs(kModeDW);
  int32_t kind = 2;  // no server preset kind: the model refuses it
  EXPECT_LT(session->ApplyServerPreset(L"Gold", &kind), 0);
  const String value = Value(L"*ZQImposeTemplate");
  EXPECT_TRUE(value.EndsWith(L"/ImposePresetTemplates/Booklet.tmpl")) << value;
  EXPECT_TRUE(wxFileExists(value));
  EXPECT_TRUE(Snapshot(0).empty());

  // A template that cannot be made local is not switched to: the jobs lose
  // their imposition instead.
  Presets().presets["Gold"].impose = Pairs({{"ZQImposeTemplate", ".."}});
  kind = 3;
  EXPECT_GE(session->ApplyServerPreset(L"Gold", &kind), 0);
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), L"");
  EXPECT_EQ(Snapshot(1), kGoldIdentity);
}

TEST_F(PresetsTest, ALocalPresetClearsThePresetIdentityOfTheSelectedJobs) {
  StartPresetServer();
  auto session = OpenWithJobs(kModeOPD);
  Model().StoreSettingsSnapshot(0, kGoldIdentity);
  Model().StoreSettingsSnapshot(1, kGoldIdentity);
  ASSERT_EQ(Model().AddJobTemplate(L"Mine", Pairs({{"*ZQSides", "Two"}}), KeyValuePairList()), ZQ_OK);
  int32_t presetKind = ZQJobTemplateInfo::kJobTemplate;
  EXPECT_GE(session->ApplyPreset(L"Mine", false, &presetKind), 0);
  EXPECT_EQ(Value(L"*ZQSides"), L"Two");
  const KeyValuePairList cleared = Pairs({{"PresetName", ""}, {"PresetTimestampModified", ""}, {"PresetType", ""}});
  EXPECT_EQ(Snapshot(0), cleared);
  EXPECT_EQ(Snapshot(1), cleared);
  String name, stamp;
  EXPECT_FALSE(session->GetCommonServerPreset(name, stamp));
}

TEST_F(PresetsTest, ALocalPresetLeavesMixedMediaInUseAndItsKeysEnabledState) {
  StartServer("mixedmedia/facade.ppd");
  InstallPresetEntries(*m_table);
  auto session = OpenWithJobs(kModeOPD, 1);
  ZQControlInfo& m = Model();
  const String key = m.GetMixedMediaKey();
  ASSERT_EQ(key, L"*ZQMMInUse");
  ASSERT_EQ(m.AddJobTemplate(L"Ranges", Pairs({{"*ZQDuplex", "LongEdge"}}),
                             Pairs({{"RangeNum0", "2-3"}, {"RangeProp0_0", "ZQMediaType:Plain"}})),
            ZQ_OK);
  ZQMixedMediaSettings& lists = *m.GetMixedMediaInfo()->GetSettings();
  for (bool enabled : {true, false}) {
    lists.ReadDefinition({{"PaperRange", "7-8"}, {"*ZQMediaType", "Gloss"}}, -1);
    ASSERT_GE(m.SetCurrentValue(key, L"True"), 0);
    ASSERT_TRUE(m.IsMixedMediaInUseForJob(-1));
    m.SetEnabled(key, enabled);
    int32_t kind = ZQJobTemplateInfo::kJobTemplate;
    EXPECT_GE(session->ApplyPreset(L"Ranges", false, &kind), 0);
    EXPECT_EQ(Value(L"*ZQDuplex"), L"LongEdge");
    bool now = !enabled;
    ASSERT_GE(m.IsEnabled(key, now), 0);
    EXPECT_EQ(now, enabled);
    // The job's own ranges stay; the template's are not taken.
    std::string ranges;
    for (std::size_t i = 0; i < lists.GetSharedList().GetEntryCount(); ++i)
      if (const ZQMMSetting* e = lists.GetSharedList().GetEntry(static_cast<int32_t>(i)))
        ranges += e->m_szPaperRange.ToStdString() + " ";
    EXPECT_EQ(ranges.find("2-3"), std::string::npos) << ranges;
    EXPECT_NE(ranges.find("7-8"), std::string::npos) << ranges;
  }
}

TEST_F(PresetsTest, TheConflictMessageJoinsTheEntriesAndHidesCredentialValues) {
  StartPresetServer();
  auto session = Open(kModeDriver);
  m_table->server.localized["ZQSides|Four"] = "Four sides";
  struct Case {
    KeyValuePairList conflicts;
    const char* joined;
  } cases[] = {
      {Pairs({{"*ZQDuplex", "Long"}}), "Duplex: Long Edge"},
      {Pairs({{"*ZQDuplex", "Long"}, {"*ZQMediaType", "Coated"}}), "Duplex: Long Edge, Media Type: Coated"},
      // Unknown keys and values stand as they are; a value the options lack
      // reads by the server's text of it where the server has one.
      {Pairs({{"*Nothing", "x"}, {"*ZQSides", "Three"}}), "*Nothing: x, Sides: Three"},
      {Pairs({{"*ZQSides", "Four"}}), "Sides: Four sides"},
      {Pairs({{"*ZQProjectPwd", "S3cret"}, {"ZQUserAuthPwd", "hunter2"}}),
       "Project Password: ********, ZQUserAuthPwd: ********"},
  };
  const std::string intro =
      "The preset was applied, except for these settings that conflict with settings in your job:\n\n";
  for (const Case& c : cases)
    EXPECT_EQ(std::string(session->BuildPresetConflictMessage(c.conflicts).utf8_str()), intro + c.joined);
}

TEST_F(PresetsTest, AServerPresetOnADriverHostReportsItsConflictsThroughThePrompt) {
  StartPresetServer();
  Presets().presets["Gold"] = {Pairs({{"ZQMediaType", "Transparency"}, {"ZQSides", "Two"}}), KeyValuePairList(),
                               Pairs({{"ZQImposeTemplate", "Booklet.tmpl"}}), KeyValuePairList(),
                               Pairs({{"resman timestamp modified", "T1"}, {"is preserve document settings?", "yes"}})};
  auto session = OpenWithJobs(kModeDriver, 1);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQDuplex", L"Long"), 0);
  int32_t kind = 3;
  session->ApplyPreset(L"Gold", false, &kind);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_NE(prompts[0].find("conflict with settings in your job:\n\nMedia Type: Transparency"), std::string::npos)
      << prompts[0];
  EXPECT_NE(Value(L"*ZQMediaType"), L"Transparency");
  EXPECT_EQ(Value(L"*ZQSides"), L"Two");
  // The driver ignores the preset's template: no folder, no download.
  EXPECT_EQ(Presets().calls, std::vector<std::string>{"settings Gold"});
  EXPECT_EQ(Snapshot(0), kGoldIdentity);

  // Without the report field nobody is told.
  prompts.clear();
  Presets().presets["Gold"].attributes = Pairs({{"resman timestamp modified", "T1"}});
  session->ApplyPreset(L"Gold", false, &kind);
  EXPECT_TRUE(prompts.empty());
}

TEST_F(PresetsTest, TheServersPresetsAndTheOnesTheJobsShare) {
  StartPresetServer();
  Presets().names = {"Gold", "Silver"};
  Presets().presets["Gold"] = {KeyValuePairList(), KeyValuePairList(), KeyValuePairList(), KeyValuePairList(),
                               Pairs({{"resman timestamp modified", "T1"}})};
  Presets().presets["Bare"] = FakePreset();
  auto session = OpenWithJobs(kModeOPD);

  std::vector<String> names;
  EXPECT_EQ(session->GetServerPresetNames(names, true), 2);
  EXPECT_EQ(names, (std::vector<String>{L"Gold", L"Silver"}));
  session->GetServerPresetNames(names, false);
  EXPECT_EQ(Presets().calls, (std::vector<std::string>{"list 0", "list 0"}));  // the session's device is 0

  EXPECT_FALSE(session->IsServerPresetModified(L"Gold", L"T1"));
  EXPECT_TRUE(session->IsServerPresetModified(L"Gold", L"t1"));
  EXPECT_FALSE(session->IsServerPresetModified(L"Bare", L""));
  EXPECT_TRUE(session->IsServerPresetModified(L"Missing", L"T1"));

  struct Case {
    const char *firstType, *firstName, *secondType, *secondName;
    bool common;
  } cases[] = {{"SERVER", "A", "server", "A", true},
               {"SERVER", "A", "SERVER", "a", false},
               {"", "A", "SERVER", "A", false},
               {"SERVER", "A", "LOCAL", "A", false},
               {"Server", "A", "SERVER", "A", true}};
  for (const Case& c : cases) {
    Model().StoreSettingsSnapshot(0, Pairs({{"PresetType", c.firstType}, {"PresetName", c.firstName},
                                            {"PresetTimestampModified", "S1"}}));
    Model().StoreSettingsSnapshot(1, Pairs({{"PresetType", c.secondType}, {"PresetName", c.secondName},
                                            {"PresetTimestampModified", "S2"}}));
    String name = L"kept", stamp = L"kept";
    EXPECT_EQ(session->GetCommonServerPreset(name, stamp), c.common) << c.firstType << c.secondName;
    EXPECT_EQ(name, c.common ? String(c.firstName) : String(L"kept"));
    EXPECT_EQ(stamp, c.common ? String(L"S1") : String(L"kept"));
  }
}

TEST_F(PresetsTest, OneJobSharesAServerPresetByItsTypeAlone) {
  StartPresetServer();
  auto session = OpenWithJobs(kModeOPD, 1);
  String name, stamp;
  EXPECT_FALSE(session->GetCommonServerPreset(name, stamp));
  Model().StoreSettingsSnapshot(0, Pairs({{"PresetType", "sErVeR"}, {"PresetName", "A"}}));
  EXPECT_TRUE(session->GetCommonServerPreset(name, stamp));
  EXPECT_EQ(name, L"A");
  EXPECT_EQ(stamp, L"");
}

TEST_F(PresetsTest, PresetCopiesAndPageSizesAndTheAllowedKeys) {
  StartPresetServer();
  AddServerJob(Pairs({{"num copies", "7"}}));
  AddServerJob(Pairs({{"num copies", "2"}}));
  auto session = Open(kModeDriver);
  StartJobs(*session);
  KeyValuePairList preset =
      Pairs({{"PageSize", "A4"}, {"num copies", "1"}, {"CustomPageSize", "100 100"}, {"PageSize", "A3"}});
  EXPECT_TRUE(session->ApplyPresetCopies(preset));
  EXPECT_EQ(preset, Pairs({{"num copies", "7"}}));
  // A first job without copies keeps the preset's, and nothing is added.
  Model().SetSelectedJobs({1});
  session->GetJobManager()->GetJob(1)->m_szSettings = Pairs({{"num copies", ""}});
  preset = Pairs({{"num copies", "1"}, {"PageSize", "A4"}});
  EXPECT_TRUE(session->ApplyPresetCopies(preset));
  EXPECT_EQ(preset, Pairs({{"num copies", "1"}}));
  preset = Pairs({{"Other", "1"}});
  session->GetJobManager()->GetJob(1)->m_szSettings = Pairs({{"num copies", "3"}});
  EXPECT_TRUE(session->ApplyPresetCopies(preset));
  EXPECT_EQ(preset, Pairs({{"Other", "1"}}));

  for (const char* key : {"*num copies", "*NUM COPIES", "*zq_copies", "*pagesize"})
    EXPECT_FALSE(QVUISession::IsPresetKeyAllowed(key)) << key;
  for (const char* key : {"num copies", "*ZQDuplex", "*PageSizes"}) EXPECT_TRUE(QVUISession::IsPresetKeyAllowed(key)) << key;
}

TEST_F(PresetsTest, TheSelectedJobsFlagsAndTheServersVariableDataImposition) {
  StartPresetServer();
  QVJob* first = AddServerJob(Pairs({{"ZQUseMaster", "formU0001"}}));
  QVJob* second = AddServerJob(KeyValuePairList());
  auto session = Open(kModeDriver);
  StartJobs(*session);
  EXPECT_TRUE(session->IsNonAdminJob());
  first->m_bAdminJob = true;
  EXPECT_FALSE(session->IsNonAdminJob());
  Model().SetSelectedJobs({1});
  EXPECT_TRUE(session->IsNonAdminJob());
  Model().SetSelectedJobs({});
  EXPECT_TRUE(session->IsNonAdminJob());

  Model().SetSelectedJobs({0, 1});
  EXPECT_FALSE(session->AreSelectedJobsImposed());
  first->m_bImposedJob = second->m_bImposedJob = true;
  EXPECT_TRUE(session->AreSelectedJobsImposed());
  Model().SetSelectedJobs({});
  EXPECT_FALSE(session->AreSelectedJobsImposed());
  Model().SetSelectedJobs({0});
  EXPECT_EQ(session->AreSelectedJobsVariableData(), session->GetJobManager()->GetJobsVDPFlag({0}));

  EXPECT_FALSE(session->IsVDPImposeSupported());
  m_table->server.features["VDPImpose"] = "21";
  m_server->ReadFeatureFlags();
  EXPECT_TRUE(session->IsVDPImposeSupported());

  // The text list after the watermarks, on driver hosts only.
  std::vector<String> texts;
  EXPECT_FALSE(session->GetJobTextList(texts, 0));
  second->m_szVeiledKeys = {L"a", L"b"};
  EXPECT_TRUE(session->GetJobTextList(texts, 1));
  EXPECT_EQ(texts, (std::vector<String>{L"a", L"b"}));
  EXPECT_FALSE(session->GetJobTextList(texts, 5));
  auto opd = Open(kModeOPD);
  opd->GetJobManager()->Jobs() = m_server->Jobs();
  EXPECT_FALSE(opd->GetJobTextList(texts, 1));
}

}  // namespace

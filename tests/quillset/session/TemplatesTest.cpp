// Imposition templates in the session: the folders, the plug-in's templates
// and windows through the server record's calls, choosing a template, and the
// local copy of a server preset's template with its safety rules. The library
// folder is a folder of the test's own.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>

#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "tests/quillset/session/PresetTableEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

std::string Canon(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool IsFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int32_t TemplatesSaveResource(void*, const QVChar16* name, const KeyValueArray* pairs, int32_t device) {
  Presets().calls.push_back("save " + qvtest::FakeUtf8(name) + " " + std::to_string(pairs ? pairs->count : 0) + " " +
                            std::to_string(device));
  return 0;
}

class TemplatesTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_previousModule = GetModuleFolder();
    module = m_dir->Utf8() + "/module";
    ASSERT_EQ(mkdir(module.c_str(), 0755), 0);
    SetModuleFolder(String(module));
    library = Canon(module) + "/Impose3/template";
    presets = m_dir->Utf8() + "/config/ImposePresetTemplates";
  }
  void TearDown() override {
    SetModuleFolder(m_previousModule);
    SessionTest::TearDown();
  }
  // The session printer, the plug-in installed, two jobs selected.
  std::unique_ptr<QVUISession> Start(int mode = kModeDW) {
    StartServer();
    InstallPresetEntries(*m_table);
    m_server->ServerData().m_szServer = L"press";
    AddServerJob(Pairs({{"logical printer", "/queues/print"}}));
    AddServerJob(KeyValuePairList());
    auto session = Open(mode);
    StartJobs(*session);
    return session;
  }
  std::string Calls() { return PresetCalls(); }
  bool Called(const std::string& part) { return Calls().find(part) != std::string::npos; }
  // Where the preset folder's copy of a file goes (the settings folder exists
  // once a session was made).
  std::string PresetCopy(const std::string& name) {
    return Canon(m_dir->Utf8() + "/config") + "/ImposePresetTemplates/" + name;
  }

  std::string module, library, presets;

 private:
  String m_previousModule;
};

TEST_F(TemplatesTest, FileNamesAreThePartAfterTheLastSeparator) {
  struct Case {
    const char *path, *name;
    bool split;
  } cases[] = {{"", "", false},           {"c.tmpl", "c.tmpl", false},     {"a\\b.tmpl", "b.tmpl", true},
               {"a/b.tmpl", "b.tmpl", true}, {"a/b\\c.tmpl", "c.tmpl", true}, {"a\\b/c", "b/c", true},
               {"dir/", "", true}};
  for (const Case& c : cases) {
    String name = L"kept";
    EXPECT_EQ(QVUISession::SplitFileName(c.path, name), c.split) << c.path;
    EXPECT_EQ(name, String(*c.path ? c.name : "kept")) << c.path;
  }
}

TEST_F(TemplatesTest, TheLibraryFolderIsNeverMadeThePresetFolderIs) {
  String folder;
  EXPECT_TRUE(QVUISession::GetTemplateFolder(L"ignored", folder));
  EXPECT_EQ(folder, String(module + "/Impose3/template"));
  EXPECT_FALSE(wxDirExists(folder));
  ASSERT_EQ(mkdir((module + "/Impose3").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(library.c_str(), 0755), 0);
  EXPECT_TRUE(QVUISession::GetTemplateFolder(String(), folder));
  EXPECT_EQ(folder, String(library));
  SetModuleFolder(String());
  EXPECT_TRUE(QVUISession::GetTemplateFolder(String(), folder));
  EXPECT_TRUE(folder.empty());

  ASSERT_TRUE(QVUISession::GetPresetTemplateFolder(folder));
  EXPECT_EQ(folder, String(Canon(presets)));
  struct stat st;
  ASSERT_EQ(stat(presets.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A link in its place is not followed, and a file in the way is no folder.
  ASSERT_EQ(rmdir(presets.c_str()), 0);
  ASSERT_EQ(symlink(m_dir->Utf8().c_str(), presets.c_str()), 0);
  EXPECT_FALSE(QVUISession::GetPresetTemplateFolder(folder));
  EXPECT_TRUE(folder.empty());
  ASSERT_EQ(unlink(presets.c_str()), 0);
  ASSERT_TRUE(qvtest::WriteFile(presets, "x"));
  EXPECT_FALSE(QVUISession::GetPresetTemplateFolder(folder));
}

TEST_F(TemplatesTest, TheTemplateListOfAJobImposedWithoutATemplateOffersCustomImposition) {
  auto session = Start();
  Presets().templates = Pairs({{"t0", "Default"}, {"t1", "Booklet"}});
  KeyValuePairList list;
  EXPECT_TRUE(session->GetImposeTemplates(0, L"print", list));
  EXPECT_EQ(list, Pairs({{"DefTemplateOpt", "Default"}, {"t1", "Booklet"}}));
  EXPECT_EQ(Presets().calls, std::vector<std::string>{"enumerate id0 print"});

  m_server->Jobs()[0]->m_szSettings.push_back(StringPair(L"ZQImpLayout", L"2up"));
  list.clear();
  EXPECT_TRUE(session->GetImposeTemplates(0, L"print", list));
  EXPECT_EQ(list, Pairs({{"CustomImposeTemplate", "Custom Imposition"}, {"DefTemplateOpt", "Default"},
                         {"t1", "Booklet"}}));

  String printer;
  EXPECT_EQ(session->GetLogicalPrinter(printer), L"print");
  EXPECT_EQ(printer, L"print");
  // The display texts are compared with the name less its last four characters.
  Presets().templates = Pairs({{"t0", "Default"}, {"t1", "Booklet"}, {"t2", "abc"}});
  EXPECT_TRUE(session->IsTemplateAvailable(L"Booklet.tmp"));
  EXPECT_FALSE(session->IsTemplateAvailable(L"Booklet"));
  EXPECT_TRUE(session->IsTemplateAvailable(L"abc"));
  EXPECT_FALSE(session->IsTemplateAvailable(L"ab"));

  // Without a server there is no list.
  QVUISession none(nullptr, nullptr, 0, L"none");
  EXPECT_FALSE(none.GetImposeTemplates(0, L"print", list));
}

TEST_F(TemplatesTest, ChoosingATemplateForTheSelectedJobs) {
  auto session = Start();
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQImposeTemplate", L"Booklet"), 0);
  QVJob* job = m_server->Jobs()[0];
  job->m_szExtraSettings = Pairs({{"ZQImpCreep", "1"}});

  // No template: the jobs' imposition settings go.
  session->ApplyImposeTemplate(String());
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), L"");
  EXPECT_EQ(FindPairValue(job->m_szExtraSettings, L"ZQImpCreep"), L"");
  ASSERT_FALSE(job->m_szExtraSettings.empty());
  for (const StringPair& p : job->m_szExtraSettings) EXPECT_EQ(p.value, L"") << p.key;
  EXPECT_EQ(frame.calls, std::vector<std::string>{"refresh after template"});
  EXPECT_TRUE(Presets().calls.empty());

  // The custom template goes to the plug-in job by job.
  session->ApplyImposeTemplate(L"CustomImposeTemplate");
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), L"CustomImposeTemplate");
  EXPECT_EQ(Calls(), "bind id0\ntemplate id0 CustomImposeTemplate\nbind id1\ntemplate id1 CustomImposeTemplate\n");

  // Another template key is only stored.
  Presets().calls.clear();
  session->ApplyImposeTemplate(L"Saddle");
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), L"Saddle");
  EXPECT_TRUE(Presets().calls.empty());

  // Hosts without imposition, and a server without the plug-in, change nothing.
  Presets().installed = false;
  session->ApplyImposeTemplate(L"Other");
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), L"Saddle");
  Presets().installed = true;
  auto vkr = Open(kModeVKR);
  vkr->ApplyImposeTemplate(L"Other");
  auto driver = Open(kModeDriver);
  driver->ApplyImposeTemplate(L"Other");
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), L"Saddle");
}

// A description without a Layout pane: the model's own template setting
// has its jobs' values, so a chosen template reaches the jobs and their
// records; no record keeps a size name its job has no value for.
TEST_F(TemplatesTest, WithoutALayoutPaneAChosenTemplateReachesTheJobsRecords) {
  StartServer("ppd/catalog_printer.ppd");
  std::vector<String> layout;
  ASSERT_LT(Model().GetGroupKeys(L"KDLayout", layout, false), 0) << "the description has no Layout pane";
  InstallPresetEntries(*m_table);
  m_server->ServerData().m_szServer = L"press";
  AddServerJob(KeyValuePairList());
  AddServerJob(KeyValuePairList());
  auto session = Open(kModeDW);
  session->LoadJobSettings();
  session->ApplyImposeTemplate(L"Saddle");
  for (int job : {0, 1}) {
    StringPair value(L"*ZQImposeTemplate", String());
    ASSERT_GE(Model().GetJobValue(job, value), 0) << job;
    EXPECT_EQ(value.value, L"Saddle") << job;
  }
  // The second job's size name without a value (a description without a default for it).
  ASSERT_GE(Model().SetJobValue(1, StringPair(L"*ZQSizeName", MakeEmptyString())), 0);
  session->SaveJobs();
  for (QVJob* job : session->GetJobManager()->Jobs()) {
    EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQImposeTemplate") + FindPairValue(job->m_szSettings, L"ZQImposeTemplate"),
              L"Saddle");
    for (const StringPair& p : job->m_szSettings)
      EXPECT_FALSE(IsEmptyString(p.value) && p.key.Contains(L"ZQSizeName")) << "a size name without a value";
  }
}

TEST_F(TemplatesTest, CustomImpositionKeepsTheCatalogChoice) {
  StartServer("ppd/catalog_printer.ppd");
  InstallPresetEntries(*m_table);
  m_server->ServerData().m_szServer = L"press";
  AddServerJob(KeyValuePairList());
  auto session = Open(kModeDW);
  StartJobs(*session);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  Presets().onSetTemplate = [this] { Model().SetCurrentValue(L"*ZQPCMID", L"F2"); };
  session->ApplyImposeTemplate(L"CustomImposeTemplate");
  EXPECT_EQ(Value(L"*ZQPCMID"), L"F1");
  EXPECT_TRUE(Called("template id0 CustomImposeTemplate"));
}

TEST_F(TemplatesTest, TheCustomFolderGoesToTheFirstSelectedJobOnlyWhenEverythingIsThere) {
  auto session = Start();
  EXPECT_TRUE(session->SetCustomTemplateFolder(L"/f"));
  EXPECT_EQ(Calls(), "bind id0\nfolder /f\n");
  Presets().folderStatus = 7;
  EXPECT_FALSE(session->SetCustomTemplateFolder(L"/f"));
  Presets().folderStatus = 0;

  Presets().installed = false;
  EXPECT_FALSE(session->SetCustomTemplateFolder(L"/f"));
  Presets().installed = true;
  Model().SetSelectedJobs({});
  EXPECT_FALSE(session->SetCustomTemplateFolder(L"/f"));
  Model().SetSelectedJobs({1});
  m_server->ServerData().m_szServer.clear();
  EXPECT_FALSE(session->SetCustomTemplateFolder(L"/f"));
  m_server->ServerData().m_szServer = L"press";
  EXPECT_TRUE(session->SetCustomTemplateFolder(L"/g"));
  EXPECT_TRUE(Called("bind id1\nfolder /g"));
  for (int mode : {kModeVKR, kModeDriver}) {
    auto other = Open(mode);
    StartJobs(*other);
    Presets().calls.clear();
    EXPECT_FALSE(other->SetCustomTemplateFolder(L"/f")) << mode;
    EXPECT_TRUE(Presets().calls.empty());
  }
}

TEST_F(TemplatesTest, ThePlugInsWindowsAndItsMayModifyAnswer) {
  auto session = Start();
  EXPECT_TRUE(session->OpenImposeTemplateUI(nullptr, {3, 4}, L"Title", {L"a", L"b"}, 1));
  EXPECT_TRUE(session->OpenImposeTemplateUI(nullptr, {5, 6}, L"Bare", {}, 0));
  EXPECT_EQ(Calls(), "open template 3 4 1\nopen template 5 6 0\n");
  EXPECT_EQ(Presets().openTexts, (std::vector<std::string>{"Title", "a", "b", "", "Bare"}));
  Presets().calls.clear();
  EXPECT_TRUE(session->OpenImposeUI(1, nullptr, 7, 8));
  EXPECT_EQ(Calls(), "bind id1\nopen 7 8\n");
  Presets().bindStatus = 1;
  EXPECT_FALSE(session->OpenImposeUI(1, nullptr, 7, 8));
  Presets().bindStatus = 0;

  // The plug-in is asked once per job; later calls answer from the cache.
  Presets().calls.clear();
  EXPECT_TRUE(session->CanModifyImposeJob(0));
  Presets().canModifyStatus = 1;
  EXPECT_TRUE(session->CanModifyImposeJob(0));
  EXPECT_FALSE(session->CanModifyImposeJob(1));
  EXPECT_EQ(Calls(), "can modify\ncan modify\n");
  EXPECT_FALSE(session->CanModifyImposeJob(9));

  // Nothing goes out without the server's connection text.
  m_server->ServerData().m_szServer.clear();
  Presets().calls.clear();
  EXPECT_FALSE(session->OpenImposeTemplateUI(nullptr, {3, 4}, L"Title", {}, 1));
  EXPECT_FALSE(session->OpenImposeUI(0, nullptr, 7, 8));
  EXPECT_FALSE(session->CanModifyImposeJob(0));
  EXPECT_TRUE(Presets().calls.empty());
}

TEST_F(TemplatesTest, SavingAServerPresetNeedsExactlyOneSelectedJob) {
  auto session = Start();
  m_table->Set<zqsdm::kSlotSaveResource>(&TemplatesSaveResource);
  QVJob* dropped = m_server->Jobs()[1];
  session->GetJobManager()->Jobs().pop_back();
  session->SaveServerPreset(L"Mine");
  EXPECT_FALSE(Called("save"));
  // The server's job list is the job manager's: the record it dropped is gone.
  ASSERT_EQ(m_server->Jobs().size(), 1u);
  EXPECT_NE(m_server->Jobs()[0], dropped);
  Model().SetSelectedJobs({0});
  session->SaveServerPreset(L"Mine");
  EXPECT_TRUE(Called("save Mine ")) << Calls();
}

// What the server was asked to keep as a preset: every pair as key=value.
std::vector<std::string>& SavedPresetPairs() {
  static std::vector<std::string> pairs;
  return pairs;
}

int32_t TemplatesSaveResourcePairs(void*, const QVChar16*, const KeyValueArray* pairs, int32_t) {
  SavedPresetPairs().clear();
  for (uint64_t i = 0; pairs && i < pairs->count; ++i)
    SavedPresetPairs().push_back(qvtest::FakeUtf8(pairs->pairs[i].key) + "=" + qvtest::FakeUtf8(pairs->pairs[i].value));
  return 0;
}

TEST_F(TemplatesTest, AServerPresetCarriesNoLoginPasswordOrPinOfTheJob) {
  // A release PIN that only the description's "Password" flag marks.
  StartServer("ppd/session_printer.ppd", false,
              "\n*%ZqnFlags *ZQJobPIN Opsdesk|Password|Numeric\n*%ZqnGroup x KDJobInfo/Job Info:\n"
              "*%ZqnJobNote *ZQJobPIN/Release PIN: 8: PIN\n");
  ASSERT_TRUE(Model().FindControl(L"*ZQJobPIN"));
  InstallPresetEntries(*m_table);
  m_table->Set<zqsdm::kSlotSaveResource>(&TemplatesSaveResourcePairs);
  // The job as the server hands it in; a key the model does not know is
  // carried over as it is, unless it names a password.
  AddServerJob(Pairs({{"*ZQJobPIN", "4711"}, {"*ZQUserAuthName", "alice"}, {"*ZQUserAuthPwd", "hunter2"},
                      {"ZQDSPassword", "ds-secret"}, {"*ZQMailboxPwd", "box-secret"}, {"*ZQDuplex", "None"},
                      {"*ZQUnknownSetting", "kept"}}));
  auto session = Open(kModeDW);
  StartJobs(*session);
  Model().SetSelectedJobs({0});
  SavedPresetPairs().clear();
  session->SaveServerPreset(L"Mine");
  ASSERT_FALSE(SavedPresetPairs().empty());
  std::string all;
  for (const std::string& p : SavedPresetPairs()) all += p + "\n";
  for (const char* secret : {"4711", "alice", "hunter2", "ds-secret", "box-secret", "ZQJobPIN", "ZQUserAuthPwd"})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in\n" << all;
  EXPECT_NE(all.find("ZQUnknownSetting=kept"), std::string::npos) << all;
  EXPECT_NE(all.find("ZQDuplex="), std::string::npos) << all;
}

// ---- the local copy of a server preset's template ---------------------------------------------

class PresetTemplateTest : public TemplatesTest {
 protected:
  std::unique_ptr<QVUISession> session;
  void SetUp() override {
    TemplatesTest::SetUp();
    session = Start();
  }
  void TearDown() override {
    session.reset();
    TemplatesTest::TearDown();
  }
  // The answer and the template value afterwards.
  std::pair<bool, std::string> Resolve(const std::string& value) {
    KeyValuePairList impose = Pairs({{"ZQImpCreep", "1"}, {"ZQImposeTemplate", value.c_str()}});
    const bool ok = session->ResolvePresetImposeTemplate(L"Gold", impose);
    EXPECT_EQ(impose.size(), 2u);
    return {ok, std::string(FindPairValue(impose, L"ZQImposeTemplate").utf8_str())};
  }
};

TEST_F(PresetTemplateTest, TheDefaultOrNoTemplateNeedsNoFile) {
  for (const char* value : {"", "DefTemplateOpt", "deftemplateopt"}) {
    EXPECT_EQ(Resolve(value), std::make_pair(true, std::string(value)));
  }
  EXPECT_TRUE(Presets().calls.empty());
}

TEST_F(PresetTemplateTest, ATemplateIsDownloadedIntoThePresetFolderAndFoundThereAgain) {
  LayoutDouble layout;
  FrameDouble frame;
  frame.layout = &layout;
  MainWindowDouble window(*session, frame);
  const std::string copy = PresetCopy("Booklet.tmpl");
  EXPECT_EQ(Resolve("\\\\server\\share\\Booklet.tmpl"), std::make_pair(true, copy));
  EXPECT_EQ(qvtest::ReadFile(copy), "template");
  EXPECT_TRUE(Called("bind id0\nfolder " + Canon(presets)));
  EXPECT_TRUE(Called("download Gold " + copy));
  EXPECT_EQ(layout.reloads, 1);

  // The preset naming its copy is not fetched again.
  Presets().calls.clear();
  EXPECT_EQ(Resolve(copy), std::make_pair(true, copy));
  EXPECT_FALSE(Called("download"));

  // A template the job offers too is kept under a marked name.
  Presets().templates = Pairs({{"t0", "Default"}, {"t1", "Saddle"}});
  const std::string marked = PresetCopy("#Saddle.tpl");
  EXPECT_EQ(Resolve("Saddle.tpl"), std::make_pair(true, marked));
  EXPECT_TRUE(IsFile(marked));
  EXPECT_FALSE(IsFile(PresetCopy("Saddle.tpl")));
  Presets().calls.clear();
  EXPECT_EQ(Resolve("Saddle.tpl"), std::make_pair(true, marked));
  EXPECT_FALSE(Called("download"));
}

TEST_F(PresetTemplateTest, TheLibrarysCopyWinsWithoutAnyDownloadOrPresetFolder) {
  ASSERT_EQ(mkdir((module + "/Impose3").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(library.c_str(), 0755), 0);
  ASSERT_TRUE(qvtest::WriteFile(library + "/Lib.tmpl", "lib"));
  // The preset folder cannot be made: a file stands in its place.
  ASSERT_TRUE(qvtest::WriteFile(presets, "x"));
  EXPECT_EQ(Resolve("Lib.tmpl"), std::make_pair(true, library + "/Lib.tmpl"));
  EXPECT_FALSE(Called("folder"));
  // Without a library copy the preset folder is missing: the value stays.
  EXPECT_EQ(Resolve("Other.tmpl"), std::make_pair(true, std::string("Other.tmpl")));
  EXPECT_FALSE(Called("download"));
}

TEST_F(PresetTemplateTest, ANameThatIsNoPlainFileNameNeverBecomesAFile) {
  for (const char* value : {"..", "a\\..", "x/.", "C:evil.tmpl", "folder/", "share\\"}) {
    Presets().calls.clear();
    EXPECT_EQ(Resolve(value), std::make_pair(false, std::string(value))) << value;
    EXPECT_FALSE(Called("download")) << value;
  }
  // Only the last part of a path is taken: the copy stays inside the folder.
  const std::string inside = PresetCopy("up.tmpl");
  EXPECT_EQ(Resolve("../../up.tmpl"), std::make_pair(true, inside));
  EXPECT_TRUE(IsFile(inside));
  EXPECT_FALSE(IsFile(m_dir->Utf8() + "/up.tmpl"));
}

TEST_F(PresetTemplateTest, ALinkInThePresetFolderIsNeitherUsedNorWrittenThrough) {
  String folder;
  ASSERT_TRUE(QVUISession::GetPresetTemplateFolder(folder));
  const std::string outside = m_dir->Utf8() + "/outside.tmpl";
  ASSERT_TRUE(qvtest::WriteFile(outside, "mine"));
  const std::string link = std::string(folder.utf8_str()) + "/Linked.tmpl";
  ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
  EXPECT_EQ(Resolve(link), std::make_pair(false, link));
  EXPECT_EQ(Resolve("Linked.tmpl"), std::make_pair(false, std::string("Linked.tmpl")));
  EXPECT_FALSE(Called("download"));
  EXPECT_EQ(qvtest::ReadFile(outside), "mine");
}

TEST_F(PresetTemplateTest, AFailedDownloadOrRenameKeepsTheTemplateAndAnswersFalse) {
  Presets().downloadStatus = 6;
  EXPECT_EQ(Resolve("Booklet.tmpl"), std::make_pair(false, std::string("Booklet.tmpl")));
  EXPECT_TRUE(Called("download"));
  // The server answers 0 but no file arrives.
  Presets().downloadStatus = 0;
  struct FakeNoFile {
    static int32_t Download(void*, const QVChar16*, const QVChar16*) { return 0; }
  };
  m_table->Set<zqsdm::kSlotGetResourceFile>(&FakeNoFile::Download);
  EXPECT_EQ(Resolve("Booklet.tmpl"), std::make_pair(false, std::string("Booklet.tmpl")));
  m_table->Set<zqsdm::kSlotGetResourceFile>(&presetfake::Download);
  // The marked name is taken by a folder: the rename fails.
  Presets().templates = Pairs({{"t0", "Default"}, {"t1", "Saddle"}});
  ASSERT_EQ(mkdir(PresetCopy("#Saddle.tpl").c_str(), 0700), 0);
  EXPECT_EQ(Resolve("Saddle.tpl"), std::make_pair(false, std::string("Saddle.tpl")));
  // The plug-in refusing the folder.
  Presets().folderStatus = 1;
  EXPECT_EQ(Resolve("Other.tmpl"), std::make_pair(false, std::string("Other.tmpl")));
}

TEST_F(PresetTemplateTest, AJobsServerPresetTemplateIsInstalledUnlessTheJobsPresetChanged) {
  QVJob* job = m_server->Jobs()[0];
  job->m_szSettings = Pairs({{"PresetType", "server"}, {"PresetName", "Gold"}, {"ZQImposeTemplate", "T.tmpl"}});
  Model().StoreSettingsSnapshot(0, Pairs({{"PresetName", "Silver"}}));
  EXPECT_TRUE(session->ApplyServerPresetTemplate(0, L"/srv/T.tmpl"));
  EXPECT_FALSE(Called("download"));

  Model().StoreSettingsSnapshot(0, Pairs({{"PresetName", "Gold"}}));
  const std::string copy = PresetCopy("T.tmpl");
  EXPECT_TRUE(session->ApplyServerPresetTemplate(0, L"/srv/T.tmpl"));
  EXPECT_TRUE(Called("download /srv/T.tmpl " + copy)) << Calls();
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), String(copy));

  // The value naming the existing copy is not fetched again.
  Presets().calls.clear();
  job->m_szSettings = Pairs({{"PresetType", "SERVER"}, {"PresetName", "Gold"}, {"ZQImposeTemplate", copy.c_str()}});
  EXPECT_TRUE(session->ApplyServerPresetTemplate(0, L"/srv/T.tmpl"));
  EXPECT_FALSE(Called("download"));

  // The default template in any case installs nothing; a failed download keeps the value.
  job->m_szSettings = Pairs({{"PresetType", "SERVER"}, {"PresetName", "Gold"}, {"ZQImposeTemplate", "defTEMPLATEopt"}});
  EXPECT_TRUE(session->ApplyServerPresetTemplate(0, L"/srv/T.tmpl"));
  EXPECT_FALSE(Called("download"));
  Presets().downloadStatus = 3;
  ASSERT_GE(Model().SetCurrentValue(L"*ZQImposeTemplate", L"Before"), 0);
  EXPECT_FALSE(session->InstallPresetTemplate(L"New.tmpl", L"/srv/New.tmpl"));
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), L"Before");
  EXPECT_FALSE(session->InstallPresetTemplate(L"..", L"/srv/x"));
  EXPECT_EQ(Value(L"*ZQImposeTemplate"), L"Before");
}

}  // namespace

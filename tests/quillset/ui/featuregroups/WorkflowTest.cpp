// The workflow client operations against our stand-in client library, loaded
// from the folder the machine-wide settings name, and the rules of OK and
// Print; headless.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "platform/workflow/Routewise.h"
#include "platform/workflow/WorkflowClient.h"
#include "quillset/ui/featuregroups/WorkflowRules.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace qvworkflow;

std::vector<std::string> Lines(const wxString& path) {
  std::vector<std::string> out;
  std::istringstream in(qvtest::ReadFile(path));
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

size_t Count(const std::vector<std::string>& lines, const std::string& start) {
  size_t n = 0;
  for (const std::string& l : lines) n += l.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

mode_t Mode(const wxString& path) {
  struct stat st;
  return ::stat(path.utf8_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A library folder with the stand-in under the client library's name, the
// machine-wide settings naming it, the user's settings folder, the fixture,
// the jobs and the call log, all in one temporary folder.
class Workflow : public ::testing::Test {
 protected:
  void SetUp() override {
    libFolder = dir.File("lib");
    ASSERT_TRUE(wxFileName::Mkdir(libFolder, 0755, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxCopyFile(QV_WORKFLOW_STANDIN, libFolder + "/rw2_client.so"));
    ::chmod((libFolder + "/rw2_client.so").utf8_str(), 0755);
    Setting("Folder=" + std::string(libFolder.utf8_str()));
    setenv("QV_CONFIG_DIR", dir.File("config").utf8_str(), 1);
    Fixture(qvtest::ReadFile(qvtest::Fixture("workflow/routewise.txt")));
    log = dir.File("calls.log");
    setenv("QV_WORKFLOW_LOG", log.utf8_str(), 1);
    unsetenv("QV_WORKFLOW_STATE");
    Login("10.0.0.5", "alice", "s3cret");
    job.jobName.Set(L"Report.pdf");
  }
  void TearDown() override {
    for (const char* name : {"QV_SYSTEM_CONFIG", "QV_CONFIG_DIR", "QV_WORKFLOW_FIXTURE", "QV_WORKFLOW_LOG"})
      unsetenv(name);
  }
  void Setting(const std::string& line) {
    const wxString file = dir.File("system.ini");
    ASSERT_TRUE(qvtest::WriteFile(file, "[Quillset/Workflow]\n" + line + "\n"));
    setenv("QV_SYSTEM_CONFIG", file.utf8_str(), 1);
  }
  void Fixture(const std::string& text) {
    const wxString file = dir.File("routewise.txt");
    ASSERT_TRUE(qvtest::WriteFile(file, text));
    setenv("QV_WORKFLOW_FIXTURE", file.utf8_str(), 1);
  }
  void Login(const char* address, const char* user, const char* password) {
    credentials.address.Set(address);
    credentials.user.Set(user);
    credentials.password.Set(password);
  }
  WorkflowClient Client() { return WorkflowClient(FindClientFiles(false, wxString()).library); }
  wxString Work() const { return dir.File("config") + "/Routewise"; }

  qvtest::TempDir dir;
  wxString libFolder;
  wxString log;
  Credentials credentials;
  JobTexts job;
  WorkflowList list;
};

// The record as the library lays it out for 64-bit code.
TEST(WorkflowRecord, HoldsItsFieldsAtTheFixedOffsets) {
  EXPECT_EQ(offsetof(RWWorkflowRecord, folder), 0u);
  EXPECT_EQ(offsetof(RWWorkflowRecord, key), 8u);
  EXPECT_EQ(offsetof(RWWorkflowRecord, name), 24u);
  EXPECT_EQ(offsetof(RWWorkflowRecord, id), 44u);
  EXPECT_EQ(sizeof(RWWorkflowRecord), 48u);
}

TEST(WorkflowFiles, APlainBaseNameHasNoSeparatorColonOrParentStep) {
  for (const wchar_t* good : {L"brochure", L"Flow 12", L"a.b", L"x-y_z"}) EXPECT_TRUE(IsPlainBaseName(good)) << good;
  for (const wchar_t* bad : {L"", L".", L"../odd", L"a/b", L"a\\b", L"C:x", L"..", L"a..b"})
    EXPECT_FALSE(IsPlainBaseName(bad)) << bad;
  EXPECT_EQ(WorkFile(L"/w", L"../odd", L".xml"), L"");
  EXPECT_EQ(WorkFile(L"/w", L"brochure", L".xml"), L"/w/brochure.xml");
}

// Texts are cut to their room, never inside a character, and terminated.
TEST(WorkflowFiles, NarrowTextsAreCutToTheirRoom) {
  NarrowText text(kCredentialRoom);
  text.Set(wxString(L'a', 200));
  EXPECT_EQ(std::string(text.c_str()).size(), 127u);
  text.Set(wxString(L'a', 126) + wxString::FromUTF8("\xc3\xa9"));  // a two-byte last character
  EXPECT_EQ(std::string(text.c_str()).size(), 126u);
  text.Wipe();
  EXPECT_EQ(std::string(text.c_str()), "");
}

TEST_F(Workflow, TheLibraryAndEditorComeFromTheMachineWideFolderByHostKind) {
  ClientFiles common = FindClientFiles(false, L"ABC.PPD");
  EXPECT_EQ(common.library, libFolder + "/rw2_client.so");
  EXPECT_EQ(common.editor, libFolder + "/rw2_edit.set");
  ClientFiles named = FindClientFiles(true, L"ABC.PPD");
  EXPECT_EQ(named.library, libFolder + "/ABC.rw2");
  EXPECT_EQ(named.editor, libFolder + "/ABC.set");
  // A description name that is no plain file name names nothing.
  EXPECT_EQ(FindClientFiles(true, L"..").library, L"");
  // A relative folder, or none, names nothing either.
  Setting("Folder=lib");
  EXPECT_EQ(FindClientFiles(false, wxString()).library, L"");
  Setting("");
  EXPECT_EQ(FindClientFiles(false, wxString()).library, L"");
}

TEST_F(Workflow, OnlyAFileNoOneElseCanWriteIsLoaded) {
  const wxString library = libFolder + "/rw2_client.so";
  EXPECT_TRUE(IsTrustedProgramFile(library));
  ::chmod(library.utf8_str(), 0775);
  EXPECT_FALSE(IsTrustedProgramFile(library));
  EXPECT_EQ(Client().RetrieveWorkflows(credentials, list, L"None"), kFailed);
  EXPECT_TRUE(Lines(log).empty());
  EXPECT_FALSE(IsTrustedProgramFile(L"rw2_client.so"));
}

// The refresh lists None and the workflows from index 0, opens and closes its
// session, and never writes the password to the log.
TEST_F(Workflow, ARefreshListsNoneThenTheWorkflows) {
  ASSERT_EQ(Client().RetrieveWorkflows(credentials, list, L"None"), kDone);
  ASSERT_EQ(list.Entries().size(), 5u);
  EXPECT_EQ(list.Entries()[0].name, L"None");
  EXPECT_EQ(list.Entries()[0].key, L"None");
  EXPECT_EQ(list.Entries()[0].id, 0);
  EXPECT_EQ(list.Entries()[1].name, L"Brochures");
  EXPECT_EQ(list.Entries()[1].key, L"brochure");
  EXPECT_EQ(list.Entries()[1].folder, L"Hot/Brochures");
  EXPECT_EQ(list.Entries()[1].id, 7);
  EXPECT_EQ(list.Entries()[3].id, 0);
  EXPECT_TRUE(list.IsLoaded());
  const std::vector<std::string> calls = Lines(log);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "RWOpenSession\t10.0.0.5\talice\tenglish\topen");
  EXPECT_EQ(calls[1], "RWEnumNetworkPrinters\t4");
  EXPECT_EQ(calls[2], "RWCloseSession");
  EXPECT_EQ(qvtest::ReadFile(log).find("s3cret"), std::string::npos);
  // The work folder is the user's own and private.
  EXPECT_TRUE(wxFileName::DirExists(Work()));
  EXPECT_EQ(Mode(Work()), 0700u);
}

TEST_F(Workflow, RefusedCredentialsLeaveOnlyNoneAndMakeNoWorkFolder) {
  Login("10.0.0.5", "alice", "wrong");
  EXPECT_EQ(Client().RetrieveWorkflows(credentials, list, L"None"), kFailed);
  ASSERT_EQ(list.Entries().size(), 1u);
  EXPECT_EQ(list.Entries()[0].name, L"None");
  EXPECT_FALSE(list.IsLoaded());
  EXPECT_FALSE(wxFileName::DirExists(Work()));
  EXPECT_EQ(Count(Lines(log), "RWOpenSession\t10.0.0.5\talice\tenglish\trefused"), 1u);
  EXPECT_EQ(Count(Lines(log), "RWEnumNetworkPrinters"), 0u);
}

TEST_F(Workflow, AMissingLibraryFailsBeforeAnyCall) {
  wxRemoveFile(libFolder + "/rw2_client.so");
  EXPECT_EQ(Client().RetrieveWorkflows(credentials, list, L"None"), kFailed);
  EXPECT_EQ(list.Entries().size(), 1u);
  EXPECT_TRUE(Lines(log).empty());
}

TEST_F(Workflow, ThreeHundredWorkflowsListTheFirstTwoHundredFiftyFive) {
  Fixture("credentials\t10.0.0.5\talice\ts3cret\ngenerate\t300\n");
  ASSERT_EQ(Client().RetrieveWorkflows(credentials, list, L"None"), kDone);
  ASSERT_EQ(list.Entries().size(), kMaxEntries);
  EXPECT_EQ(list.Entries()[1].name, L"Flow 1");
  EXPECT_EQ(list.Entries()[255].name, L"Flow 255");
  EXPECT_EQ(list.Entries()[255].id, 1255);
}

TEST_F(Workflow, LongTextsAreCutTo255Characters) {
  Fixture("credentials\t10.0.0.5\talice\ts3cret\nworkflow\t1\tf\tk\t" + std::string(400, 'n') + "\n");
  ASSERT_EQ(Client().RetrieveWorkflows(credentials, list, L"None"), kDone);
  EXPECT_EQ(list.Entries()[1].name.length(), 255u);
}

// A refresh deletes the definition of every listed key; the first opening
// downloads it, a second one of the same list uses the file; a file found on
// disk that this list did not fetch is not trusted.
TEST_F(Workflow, DefinitionsAreCachedByKeyOnlyForWhatThisListFetched) {
  ASSERT_TRUE(wxFileName::Mkdir(Work(), 0700, wxPATH_MKDIR_FULL));
  ASSERT_TRUE(qvtest::WriteFile(Work() + "/brochure.xml", "planted"));
  ASSERT_EQ(Client().RetrieveWorkflows(credentials, list, L"None"), kDone);
  EXPECT_FALSE(wxFileName::FileExists(Work() + "/brochure.xml"));
  ASSERT_TRUE(qvtest::WriteFile(Work() + "/brochure.xml", "planted"));
  ASSERT_EQ(Client().FetchWorkflowData(credentials, list, L"brochure", job, false), kDone);
  EXPECT_EQ(qvtest::ReadFile(Work() + "/brochure.xml"),
            "<workflow key=\"brochure\" name=\"Brochures\" folder=\"Hot/Brochures\"/>\n");
  ASSERT_EQ(Client().FetchWorkflowData(credentials, list, L"brochure", job, false), kDone);
  EXPECT_EQ(Count(Lines(log), "RWGetModulesForWorkflow_DIME\tbrochure\t" + std::string((Work() + "/brochure.xml").utf8_str())),
            1u);
  // A key that is no plain name is never fetched.
  EXPECT_EQ(Client().FetchWorkflowData(credentials, list, L"../odd", job, false), kFailed);
  EXPECT_EQ(Count(Lines(log), "RWGetModulesForWorkflow_DIME\t../odd"), 0u);
  EXPECT_FALSE(wxFileName::FileExists(dir.File("config") + "/odd.xml"));
}

// Jobs outlast every unload of the library: one made by a create is found
// by the later operations.
TEST_F(Workflow, JobActionsWriteNewIdsAndKeepTheJobs) {
  ASSERT_EQ(Client().RetrieveWorkflows(credentials, list, L"None"), kDone);
  ASSERT_EQ(Client().FetchWorkflowData(credentials, list, L"brochure", job, false), kDone);
  job.workflowFolder.Set(L"Hot/Brochures");
  wxString id;
  ASSERT_EQ(Client().RunJobAction(credentials, JobAction::Create, job, Work() + "/brochure.xml", id), kDone);
  EXPECT_EQ(id, L"RW-1");
  EXPECT_EQ(Count(Lines(log), "RWCreateNewJobEx\tHot/Brochures\tReport.pdf\t"), 1u);
  job.jobId.Set(id);
  job.workflowFolder.Set(L"Hot/Flyers");
  wxString copy;
  ASSERT_EQ(Client().RunJobAction(credentials, JobAction::Duplicate, job, Work() + "/flyer.xml", copy), kDone);
  EXPECT_EQ(copy, L"RW-2");
  EXPECT_EQ(Count(Lines(log), "RWDuplicateJob\tRW-1\tHot/Flyers\t"), 1u);
  ASSERT_TRUE(qvtest::WriteFile(Work() + "/brochure.out", "<edited/>\n"));
  wxString none;
  ASSERT_EQ(Client().RunJobAction(credentials, JobAction::SendData, job, Work() + "/brochure.out", none), kDone);
  EXPECT_EQ(Count(Lines(log), "RWSetWorkflowDataForJob_DIME\tRW-1\t"), 1u);
  // The job's own workflow data for a job with an id.
  wxRemoveFile(Work() + "/brochure.xml");
  list.Reset(L"None");
  ASSERT_EQ(Client().FetchWorkflowData(credentials, list, L"brochure", job, true), kDone);
  EXPECT_EQ(qvtest::ReadFile(Work() + "/brochure.xml"), "<job id=\"RW-1\" folder=\"Hot/Brochures\"/>\n");
  ASSERT_EQ(Client().RunJobAction(credentials, JobAction::Delete, job, wxString(), none), kDone);
  EXPECT_EQ(Client().RunJobAction(credentials, JobAction::Delete, job, wxString(), none), kFailed);
}

TEST_F(Workflow, NoJobIsDeletedWithoutItsId) {
  wxString none;
  EXPECT_EQ(Client().RunJobAction(credentials, JobAction::Delete, job, wxString(), none), kFailed);
  EXPECT_TRUE(Lines(log).empty());
}

TEST_F(Workflow, ASessionThatDoesNotOpenIsAFailure) {
  Login("10.0.0.5", "mallory", "s3cret");
  job.jobId.Set(L"RW-9");
  wxString id;
  EXPECT_EQ(Client().RunJobAction(credentials, JobAction::Create, job, Work() + "/brochure.xml", id), kFailed);
  EXPECT_EQ(id, L"");
  EXPECT_EQ(Count(Lines(log), "RWCreateNewJobEx"), 0u);
}

TEST_F(Workflow, AnOldWorkFolderIsMadePrivateAndALinkIsRefused) {
  ASSERT_TRUE(wxFileName::Mkdir(Work(), 0755, wxPATH_MKDIR_FULL));
  ::chmod(Work().utf8_str(), 0755);
  EXPECT_EQ(WorkFolder(true), Work());
  EXPECT_EQ(Mode(Work()), 0700u);
  ASSERT_TRUE(wxFileName::Rmdir(Work()));
  ASSERT_TRUE(wxFileName::Mkdir(dir.File("elsewhere"), 0700));
  ASSERT_EQ(::symlink(dir.File("elsewhere").utf8_str(), Work().utf8_str()), 0);
  EXPECT_EQ(WorkFolder(true), L"");
}

// Started by its full path with its two files, no shell between.
TEST_F(Workflow, TheEditorIsStartedByItsPathWithTheTwoFiles) {
  const wxString editor = libFolder + "/rw2_edit.set";
  ASSERT_TRUE(wxCopyFile(QV_WORKFLOW_EDITOR, editor));
  ::chmod(editor.utf8_str(), 0755);
  ASSERT_TRUE(qvtest::WriteFile(dir.File("in.xml"), "<workflow/>\n"));
  ASSERT_TRUE(StartEditor(editor, dir.File("in.xml"), dir.File("in $(touch x).out")));
  // Not waited for: the output comes when the editor is done.
  // (The file may be there before the editor has written it.)
  const std::string edited = "<edited/><workflow/>\n";
  for (int i = 0; i < 250 && qvtest::ReadFile(dir.File("in $(touch x).out")) != edited; ++i) ::usleep(20000);
  for (int i = 0; i < 50 && Count(Lines(log), "editor") == 0; ++i) ::usleep(20000);
  EXPECT_EQ(qvtest::ReadFile(dir.File("in $(touch x).out")), edited);
  EXPECT_EQ(Count(Lines(log), "editor\t" + std::string(editor.utf8_str()) + "\t"), 1u);
  EXPECT_FALSE(wxFileName::FileExists(L"x"));
  ::chmod(editor.utf8_str(), 0777);
  EXPECT_FALSE(StartEditor(editor, dir.File("in.xml"), dir.File("in.out")));
}

// ---- OK and Print -------------------------------------------------------------------

using qvfeature::DecideWorkflowOnPrint;
using qvfeature::WorkflowJobAction;
using qvfeature::WorkflowPrintState;

WorkflowPrintState Ready(const wchar_t* oldName, const wchar_t* newName) {
  WorkflowPrintState s;
  s.retrieved = s.listLoaded = s.oldListed = s.hasJobId = true;
  s.none = L"None";
  s.oldName = oldName;
  s.newName = newName;
  return s;
}

TEST(WorkflowOnPrint, TheRulesOfTheServerHosts) {
  struct Row {
    const wchar_t* oldName;
    const wchar_t* newName;
    bool edited;
    bool writes;
    const wchar_t* action;
    WorkflowJobAction call;
  } rows[] = {
      {L"A", L"None", false, true, L"Delete", WorkflowJobAction::Delete},
      {L"None", L"A", false, true, L"SendPDL", WorkflowJobAction::Create},
      {L"", L"A", false, true, L"SendPDL", WorkflowJobAction::Create},
      {L"A", L"B", false, true, L"Change", WorkflowJobAction::Duplicate},
      {L"A", L"A", true, true, L"", WorkflowJobAction::SendData},
      {L"A", L"A", false, false, L"", WorkflowJobAction::None},
      // No workflow before and none now: nothing, and no delete.
      {L"", L"None", false, false, L"", WorkflowJobAction::None},
      {L"None", L"None", false, false, L"", WorkflowJobAction::None},
  };
  for (const Row& r : rows) {
    WorkflowPrintState s = Ready(r.oldName, r.newName);
    s.newEdited = r.edited;
    const auto d = DecideWorkflowOnPrint(s);
    EXPECT_EQ(d.writeName, r.writes) << r.oldName << " > " << r.newName;
    EXPECT_EQ(d.jobAction, r.action) << r.oldName << " > " << r.newName;
    EXPECT_EQ(d.call, r.call) << r.oldName << " > " << r.newName;
  }
}

TEST(WorkflowOnPrint, NothingChangesAfterAFailedFetchOrForAnUnlistedWorkflow) {
  for (int c = 0; c < 4; ++c) {
    WorkflowPrintState s = Ready(L"A", L"None");
    if (c == 0) s.listLoaded = false;
    if (c == 1) s.oldListed = false;
    if (c == 2) s.retrieved = false;
    if (c == 3) s.multiJob = true;
    const auto d = DecideWorkflowOnPrint(s);
    EXPECT_FALSE(d.writeName) << c;
    EXPECT_EQ(d.jobAction, L"") << c;
    EXPECT_EQ(d.call, WorkflowJobAction::None) << c;
  }
}

TEST(WorkflowOnPrint, WithoutAJobIdNothingIsDeletedOrDuplicated) {
  WorkflowPrintState s = Ready(L"A", L"None");
  s.hasJobId = false;
  auto d = DecideWorkflowOnPrint(s);
  EXPECT_EQ(d.jobAction, L"Off");
  EXPECT_EQ(d.call, WorkflowJobAction::None);
  s = Ready(L"A", L"B");
  s.hasJobId = false;
  d = DecideWorkflowOnPrint(s);
  EXPECT_EQ(d.jobAction, L"SendPDL");
  EXPECT_EQ(d.call, WorkflowJobAction::Create);
}

TEST(WorkflowOnPrint, TheDriverHostsOnlyRecordTheChoice) {
  WorkflowPrintState s = Ready(L"A", L"None");
  s.recordOnly = true;
  auto d = DecideWorkflowOnPrint(s);
  EXPECT_TRUE(d.writeName);
  EXPECT_EQ(d.jobAction, L"Off");
  EXPECT_EQ(d.call, WorkflowJobAction::None);
  s.newName = L"B";
  d = DecideWorkflowOnPrint(s);
  EXPECT_EQ(d.jobAction, L"SendPDL");
  EXPECT_EQ(d.call, WorkflowJobAction::None);
}

}  // namespace

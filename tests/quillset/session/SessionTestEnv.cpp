/*
 * Sets up what the session tests share: a temporary settings folder, recorded prompts, and a
 * QVServer on a fake table. SetUp comes first, then StartServer, which the job and session helpers
 * depend on. The environment variable, the user data folder and the prompt hook are process-wide,
 * so SetUp saves them and TearDown puts them back. Sessions belong to the tests and must be gone
 * before TearDown destroys the server.
 */
#include "tests/quillset/session/SessionTestEnv.h"

#include <cstdlib>

#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/uitext/LanguageFolders.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/support/ModelAccess.h"

namespace sessiontest {

KeyValuePairList Pairs(std::initializer_list<std::pair<const char*, const char*>> items) {
  KeyValuePairList out;
  for (const auto& i : items) out.push_back(StringPair(i.first, i.second));
  return out;
}

// Copies the pairs, then frees the array and clears the caller's pointer, so it cannot be used
// afterwards.
KeyValuePairList TakePairs(KeyValueArray*& array) {
  KeyValuePairList list;
  qvmgr::AppendKeyValueArray(array, list);
  zqsdm::SDMFreeTyped(array);
  array = nullptr;
  return list;
}

// A null pointer reads as "(none)", which keeps it apart from an empty text.
std::string TakeText(QVChar16*& text) {
  std::string out = text ? qvtest::FakeUtf8(text) : std::string("(none)");
  zqsdm::SDMFreeTyped(text);
  text = nullptr;
  return out;
}

namespace {

// A settings dialog that shows a frame it does not own.
class SessionDialogDouble : public QVMainDialog {
 public:
  // Keeps a reference, so the frame must outlive the dialog.
  explicit SessionDialogDouble(QVMainFrame& frame) : m_frame(frame) {}
  QVMainFrame* GetFrame() const override { return &m_frame; }
  void SetTitle(const String&) override {}
  // Reports ready at once, without showing a window.
  int ShowSettings(const int32_t*) override { return kMainUIReady; }
  void ProcessMainUIEvent(int) override {}

 private:
  QVMainFrame& m_frame;
};

}  // namespace

MainWindowDouble::MainWindowDouble(QVUISession& session, QVMainFrame& frame)
    : m_manager(*session.GetUIManager()), m_frame(frame) {
  // The factory is global. It is swapped just for CreateMainUI, which then gets its dialog from
  // NewDialogBox.
  QVMainUIFactory* previous = GetMainUIFactory();
  SetMainUIFactory(this);
  m_manager.CreateMainUI(session.GetSessionIndex(), "", nullptr);
  SetMainUIFactory(previous);
}

// The manager belongs to the session, so the session must outlive this object.
MainWindowDouble::~MainWindowDouble() { m_manager.DestroyMainUI(); }

QVMainDialog* MainWindowDouble::NewDialogBox(int, wxWindow*) { return new SessionDialogDouble(m_frame); }

void SessionTest::SetUp() {
  // Answers each prompt with OK. The hook captures this fixture, so it must not stay installed
  // after the test.
  m_previousHook = qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
    prompts.push_back(std::string(r.message.utf8_str()));
    return wxOK;
  });
  m_dir = std::make_unique<qvtest::TempDir>();
  if (const char* old = std::getenv("QV_CONFIG_DIR")) {
    m_hadConfig = true;
    // Copied because setenv may invalidate the pointer from getenv.
    m_previousConfig = old;
  }
  setenv("QV_CONFIG_DIR", (m_dir->Utf8() + "/config").c_str(), 1);
  // Sessions fill the registry's user data folder from the settings folder.
  m_previousUserData = GetLanguageFolders().userDataFolder;
  GetLanguageFolders().userDataFolder.clear();
}

void SessionTest::TearDown() {
  // The server works on the table's pointer, so it goes before the table.
  m_server.reset();
  m_table.reset();
  GetLanguageFolders().userDataFolder = m_previousUserData;
  if (m_hadConfig)
    setenv("QV_CONFIG_DIR", m_previousConfig.c_str(), 1);
  else
    unsetenv("QV_CONFIG_DIR");
  qvos::SetPromptHook(m_previousHook);
}

QVServer& SessionTest::StartServer(const std::string& ppd, bool driverScope, const std::string& extraLines) {
  std::string path(qvtest::Fixture(wxString::FromUTF8(ppd.c_str())).utf8_str());
  // Extra lines go into a copy in the temporary folder; the fixture file stays as it is.
  if (!extraLines.empty()) {
    const std::string copy = m_dir->Utf8() + "/printer.ppd";
    EXPECT_TRUE(qvtest::WriteFile(wxString::FromUTF8(copy.c_str()), qvtest::ReadFile(wxString::FromUTF8(path.c_str())) + extraLines));
    path = copy;
  }
  m_table = std::make_unique<qvtest::FakeTable>(25);
  // With driverScope false and the path /a.ppd this gives "Demo1/a.ppd".
  m_table->server.serverData = std::string("Demo") + (driverScope ? '0' : '1') + path;
  // The last chance to change the table before the server reads it.
  if (beforeInit) beforeInit(*m_table);
  m_server = std::make_unique<QVServer>(0, m_table->get());
  EXPECT_TRUE(m_server->RunInitInfo());
  EXPECT_EQ(m_server->GetControlInfos().size(), 1u);
  return *m_server;
}

std::unique_ptr<QVUISession> SessionTest::Open(int mode, int32_t job) {
  auto session = std::make_unique<QVUISession>(m_server.get(), &mode, job, L"session");
  EXPECT_TRUE(session->IsUsable());
  return session;
}

QVJob* SessionTest::AddServerJob(const KeyValuePairList& settings, const String& name) {
  // The id comes from the number of jobs so far: id0, then id1.
  auto* job = new QVJob(0, L"id" + IntToString(static_cast<int>(m_server->Jobs().size())), name, L"pdf", 0);
  job->m_szSettings = settings;
  m_server->Jobs().push_back(job);
  return job;
}

void ApplyDescriptionDefaults(ZQControlInfo& model) {
  std::vector<String> keys;
  model.GetAllKeys(keys, false);
  for (const String& key : keys) {
    String now, initial;
    model.GetCurrentValue(key, now);
    // Keeps values already set, and skips keys whose default is missing or empty.
    if (!IsEmptyString(now) || model.GetPPDDefault(key, initial) < 0 || initial.empty()) continue;
    model.SetCurrentValue(key, initial);
  }
}

void SessionTest::TakeDescriptionDefaults() {
  std::vector<String> keys;
  Model().GetAllKeys(keys, false);
  for (const String& key : keys) {
    String value;
    // Unlike ApplyDescriptionDefaults, overwrites values already set.
    if (Model().GetPPDDefault(key, value) >= 0 && !value.empty()) Model().SetCurrentValue(key, value);
  }
}

void SessionTest::StartJobs(QVUISession& session) {
  ZQControlInfo* model = &qvtest::EditModel(session);
  model->CreateMultiJobInfo();
  std::vector<int> selected;
  for (QVJob* job : m_server->Jobs()) {
    session.GetJobManager()->Jobs().push_back(job);
    model->AddJob();
    // The size before the push is the next index, so three jobs select 0, 1 and 2.
    selected.push_back(static_cast<int>(selected.size()));
  }
  model->SetSelectedJobs(selected);
  model->MergeSelectedJobValues();
}

}  // namespace sessiontest

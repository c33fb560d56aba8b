/*
 * Builds a complete office session over a demo server for the tests, with scripted dialog answers
 * and recorded calls. SetUp installs the dialogs, host, session source and poster process-wide,
 * Start then opens the server, job, session and office session in that order, and TearDown undoes
 * it all. Calls meant for the user-interface thread wait in a locked queue until a test runs them
 * with RunPosted.
 */
#include "tests/quillset/officeview/model/OfficeTestEnv.h"

#include <sstream>

#include <wx/filename.h>

#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace officetest {

std::string Utf8(const String& s) { return std::string(s.utf8_str()); }

RecordedCheck& LastCheck() {
  static RecordedCheck check;
  return check;
}

// The call is recorded before the password is judged, so refused checks count too. A refusal
// returns 7 and leaves the rights untouched.
int32_t RecordingValidateUser(void*, int32_t verify, const QVChar16* user, const QVChar16* password, int32_t* rights) {
  RecordedCheck& c = LastCheck();
  ++c.calls;
  c.verify = verify;
  c.user = qvtest::FakeUtf8(user);
  c.password = qvtest::FakeUtf8(password);
  if (c.password != "secret") return 7;
  *rights = c.rights;
  return 0;
}

// With no answer left a dialog counts as cancelled, so an unexpected one neither blocks the test
// nor accepts a change.
int ScriptedDialogs::Next() {
  if (answers.empty()) return officeview::kAnswerCancel;
  const int a = answers.front();
  answers.pop_front();
  return a;
}

int ScriptedDialogs::ShowConstraintDialog(wxWindow*, int32_t, const String& title, const KeyValuePairList&,
                                          const KeyValuePairList& conflicts, int32_t mode) {
  shown.push_back("conflict|" + Utf8(title) + "|" + std::to_string(mode));
  lastConflicts = conflicts;
  return Next();
}

// The edit is applied before the answer is taken, so the watermark is changed even when the answer
// is Cancel.
int ScriptedDialogs::ShowWatermarkDialog(wxWindow*, int32_t, const String& title, ZQWatermark& watermark) {
  shown.push_back("watermark|" + Utf8(title));
  if (editWatermark) editWatermark(watermark);
  return Next();
}

int ScriptedDialogs::ShowPresetsWarning(wxWindow*, const String& caption, const String& text, bool& all) {
  shown.push_back("duplicate|" + Utf8(caption) + "|" + Utf8(text));
  all = false;
  if (!applyToAll.empty()) {
    all = applyToAll.front();
    applyToAll.pop_front();
  }
  return Next();
}

void OfficeTest::SetUp() {
  SessionTest::SetUp();
  SetBriskUIScope(true);
  m_previousModule = GetModuleFolder();
  moduleFolder = qvtest::Fixture(L"officeview/lib");
  SetModuleFolder(moduleFolder);
  m_previousDialogs = officeview::SetOfficeDialogs(&dialogs);
  m_previousHost = officeview::SetOfficeSessionHost(&host);
  // The lambda reads the member at each call, so it follows a session that is made or dropped
  // later.
  officeview::SetOfficeSessionSource([this] { return office.get(); });
  officeview::SetUiPoster([this](std::function<void()> call) {
    std::lock_guard<std::mutex> guard(postedLock);
    posted.push_back(std::move(call));
  });
}

// The office session goes before the session it was made from, and both go while the dialogs and
// the host are still installed.
void OfficeTest::TearDown() {
  office.reset();
  session.reset();
  officeview::SetOfficeSessionSource(nullptr);
  officeview::SetUiPoster(nullptr);
  officeview::SetOfficeDialogs(m_previousDialogs);
  officeview::SetOfficeSessionHost(m_previousHost);
  SetModuleFolder(m_previousModule);
  SetBriskUIScope(false);
  SessionTest::TearDown();
}

// The receiver owns the list of changes and has to free it.
void OfficeTest::OnNotify(void* user, int32_t, KeyValueArray* changes) {
  ++static_cast<OfficeTest*>(user)->notifications;
  zqsdm::SDMFreeTyped(changes);
}

void OfficeTest::Start(const KeyValuePairList& job, const std::string& ppd) {
  StartServer("servers/demo/ppd/" + ppd, true);
  AddServerJob(job);
  session = Open(sessiontest::kModeDriver);
  StartJobs(*session);
  // The description's defaults, then the host's settings, become the job's.
  std::istringstream lines(qvtest::ReadFile(qvtest::Fixture(wxString::FromUTF8(("servers/demo/ppd/" + ppd).c_str()))));
  for (std::string line; withDefaults && std::getline(lines, line);) {
    if (line.rfind("*Default", 0) != 0) continue;
    // Cuts the 8 characters of "*Default" and stops at the colon: "*DefaultZQDuplex: None" gives
    // "*ZQDuplex".
    const String key = L"*" + String(line.substr(8, line.find(':') - 8));
    String value;
    if (Model().GetPPDDefault(key, value) >= 0) Model().SetCurrentValue(key, value);
  }
  session->ApplyJobEntry();
  m_notification.userData = this;
  m_notification.callback = &OfficeTest::OnNotify;
  // Installed only now, so the defaults and job settings applied above are not counted as
  // notifications.
  session->NotificationCell() = &m_notification;
  office = CreateOfficeSession(session.get());
  if (loadConfiguration) office->LoadOfficeConfiguration();
}

void OfficeTest::RunPosted() {
  for (;;) {
    std::function<void()> call;
    {
      // The lock covers only the removal. A call that posts another one would otherwise deadlock;
      // as it is, the new call is run by this same loop.
      std::lock_guard<std::mutex> guard(postedLock);
      if (posted.empty()) return;
      call = std::move(posted.front());
      posted.pop_front();
    }
    call();
  }
}

String OfficeTest::CustomPresetsPath() const { return session->GetResourceManager()->GetBriskCustomPresetsPath(); }
String OfficeTest::OrderPath() const { return session->GetResourceManager()->GetBriskPresetsOrderPath(); }

}  // namespace officetest

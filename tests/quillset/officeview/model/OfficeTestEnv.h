// The office session and presets model over a settings session of the demo
// server's office printer (tests/fixtures/servers/demo/ppd/office.ppd), with
// the office view's files laid out beside a library folder
// (tests/fixtures/officeview). Dialogs answer from a script and are recorded;
// calls for the user-interface thread are queued until RunPosted.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/model/OfficeSeams.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "tests/quillset/session/SessionTestEnv.h"

namespace officetest {

std::string Utf8(const String& s);

// A credential-check entry of the server-data table: it accepts the password
// "secret" with the recorded rights and records each call.
struct RecordedCheck {
  int calls = 0;
  int32_t verify = -1;
  std::string user, password;
  int32_t rights = 0;
};
RecordedCheck& LastCheck();
int32_t RecordingValidateUser(void*, int32_t verify, const QVChar16* user, const QVChar16* password, int32_t* rights);

class ScriptedDialogs : public officeview::OfficeDialogs {
 public:
  int ShowConstraintDialog(wxWindow*, int32_t, const String& title, const KeyValuePairList& triggers,
                           const KeyValuePairList& conflicts, int32_t mode) override;
  int ShowWatermarkDialog(wxWindow*, int32_t, const String& title, ZQWatermark& watermark) override;
  int ShowPresetsWarning(wxWindow*, const String& caption, const String& text, bool& applyToAll) override;

  // Answers in order; an empty script answers Cancel.
  std::deque<int> answers;
  std::deque<bool> applyToAll;
  // What the watermark dialog does to the record before it answers.
  std::function<void(ZQWatermark&)> editWatermark;
  std::vector<std::string> shown;  // "kind|title|text"
  KeyValuePairList lastConflicts;

 private:
  int Next();
};

class RecordingHost : public officeview::OfficeSessionHost {
 public:
  bool IsPrintingPreferences(const QVUISession&) const override { return printingPreferences; }
  String GetDiagnosticText(const QVUISession&) const override { return L"office.ppd 1.0"; }
  void ApplyToOfficeFrame(QVUISession&, int32_t kind, const KeyValuePairList& list, bool) override {
    frameCalls.push_back(std::make_pair(kind, list));
  }
  bool printingPreferences = false;
  std::vector<std::pair<int32_t, KeyValuePairList>> frameCalls;
};

class OfficeTest : public sessiontest::SessionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The server, a driver session of one job with the settings, its office
  // session with the configuration loaded.
  void Start(const KeyValuePairList& job = KeyValuePairList(), const std::string& ppd = "office.ppd");
  // Whether Start reads the office view's files; the office frame reads them
  // itself when it builds its content.
  bool loadConfiguration = true;
  // Whether the job starts from the description's defaults; a host may hand
  // in a job without them (its settings then hold no value).
  bool withDefaults = true;
  std::shared_ptr<OfficeDriverPresetsModel> MakeModel() { return OfficeDriverPresetsModel::Create(); }
  void RunPosted();
  // The host notifications the session sent, by kind.
  int Notifications() const { return notifications; }
  String Current(const wchar_t* key) {
    String v;
    office->GetValue(key, v);
    return v;
  }
  String CustomPresetsPath() const;
  String OrderPath() const;

  std::unique_ptr<QVUISession> session;
  std::unique_ptr<QVUIOfficeSession> office;
  ScriptedDialogs dialogs;
  RecordingHost host;
  std::mutex postedLock;
  std::deque<std::function<void()>> posted;
  int notifications = 0;
  String moduleFolder;

 private:
  static void OnNotify(void* user, int32_t kind, KeyValueArray* changes);
  QVHostNotification m_notification{};
  officeview::OfficeDialogs* m_previousDialogs = nullptr;
  officeview::OfficeSessionHost* m_previousHost = nullptr;
  String m_previousModule;
};

}  // namespace officetest

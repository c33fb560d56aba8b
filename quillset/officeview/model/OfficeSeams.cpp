#include "quillset/officeview/model/OfficeSeams.h"

#include <mutex>

#include <wx/app.h>
#include <wx/utils.h>

#include "quillset/session/QVUISession.h"

namespace officeview {

namespace {

// Nobody can be asked: every dialog is cancelled.
class NoDialogs : public OfficeDialogs {
 public:
  int ShowConstraintDialog(wxWindow*, int32_t, const String&, const KeyValuePairList&, const KeyValuePairList& conflicts,
                           int32_t) override {
    return conflicts.empty() ? kAnswerOK : kAnswerCancel;
  }
  int ShowWatermarkDialog(wxWindow*, int32_t, const String&, ZQWatermark&) override { return kAnswerCancel; }
  int ShowPresetsWarning(wxWindow*, const String&, const String&, bool& applyToAll) override {
    applyToAll = false;
    return kAnswerCancel;
  }
};

NoDialogs g_noDialogs;
OfficeDialogs* g_dialogs = nullptr;
OfficeSessionHost g_defaultHost;
OfficeSessionHost* g_host = nullptr;

// The sources may be replaced while another thread reads them.
std::mutex& SeamLock() {
  static std::mutex lock;
  return lock;
}
// Made on first use: the registry installs its source from a static
// initialiser of another file, which may run before this file's own.
OfficeSessionSource& SourceCell() {
  static OfficeSessionSource source;
  return source;
}
UiPoster& PosterCell() {
  static UiPoster poster;
  return poster;
}
ProgramStarter& StarterCell() {
  static ProgramStarter starter;
  return starter;
}

}  // namespace

OfficeDialogs::~OfficeDialogs() = default;
OfficeSessionHost::~OfficeSessionHost() = default;
InternetProxyLookup::~InternetProxyLookup() = default;

OfficeDialogs* SetOfficeDialogs(OfficeDialogs* dialogs) {
  OfficeDialogs* previous = g_dialogs;
  g_dialogs = dialogs;
  return previous;
}
OfficeDialogs& Dialogs() { return g_dialogs ? *g_dialogs : g_noDialogs; }

bool OfficeSessionHost::IsPrintingPreferences(const QVUISession& session) const {
  return session.IsPrintingPreferences();
}
String OfficeSessionHost::GetDiagnosticText(const QVUISession& session) const {
  String text;
  return session.GetDiagnosticText(text) ? text : String();
}
void OfficeSessionHost::ApplyToOfficeFrame(QVUISession&, int32_t, const KeyValuePairList&, bool) {}
wxWindow* OfficeSessionHost::GetMainWindow(const QVUISession&) const { return nullptr; }

OfficeSessionHost* SetOfficeSessionHost(OfficeSessionHost* host) {
  OfficeSessionHost* previous = g_host;
  g_host = host;
  return previous;
}
OfficeSessionHost& Host() { return g_host ? *g_host : g_defaultHost; }

OfficeSessionSource SetOfficeSessionSource(OfficeSessionSource source) {
  std::lock_guard<std::mutex> guard(SeamLock());
  std::swap(SourceCell(), source);
  return source;
}

QVUIOfficeSession* CurrentOfficeSession() {
  OfficeSessionSource source;
  {
    std::lock_guard<std::mutex> guard(SeamLock());
    source = SourceCell();
  }
  return source ? source() : nullptr;
}

UiPoster SetUiPoster(UiPoster poster) {
  std::lock_guard<std::mutex> guard(SeamLock());
  std::swap(PosterCell(), poster);
  return poster;
}

void PostToUiThread(std::function<void()> call) {
  UiPoster poster;
  {
    std::lock_guard<std::mutex> guard(SeamLock());
    poster = PosterCell();
  }
  if (poster) {
    poster(std::move(call));
    return;
  }
  if (wxAppConsole* app = wxAppConsole::GetInstance()) app->CallAfter(std::move(call));
}

namespace {
LogonNameSource& LogonSource() {
  static LogonNameSource source;
  return source;
}
ProxyLookupFactory& ProxyFactory() {
  static ProxyLookupFactory factory;
  return factory;
}
ValidatorFactory& Validators() {
  static ValidatorFactory factory;
  return factory;
}
}  // namespace

LogonNameSource SetLogonNameSource(LogonNameSource source) {
  std::swap(LogonSource(), source);
  return source;
}

String ReadLogonName() {
  String name;
  if (LogonSource()) name = LogonSource()();
  if (name.empty()) name = wxGetUserName();
  return name;
}

ProxyLookupFactory SetProxyLookupFactory(ProxyLookupFactory factory) {
  std::swap(ProxyFactory(), factory);
  return factory;
}
std::unique_ptr<InternetProxyLookup> MakeProxyLookup() {
  if (ProxyFactory()) return ProxyFactory()();
  return std::make_unique<SettingsProxyLookup>();
}

ValidatorFactory SetValidatorFactory(ValidatorFactory factory) {
  std::swap(Validators(), factory);
  return factory;
}
wxValidator* MakeValidator(const TextValidatorRules& rules) { return Validators() ? Validators()(rules) : nullptr; }

ProgramStarter SetProgramStarter(ProgramStarter starter) {
  std::lock_guard<std::mutex> guard(SeamLock());
  std::swap(StarterCell(), starter);
  return starter;
}

bool StartProgram(const std::vector<String>& argv) {
  if (argv.empty()) return false;
  ProgramStarter starter;
  {
    std::lock_guard<std::mutex> guard(SeamLock());
    starter = StarterCell();
  }
  if (starter) return starter(argv);
  // An argument vector, never a command line: no shell reads the path.
  std::vector<const wchar_t*> args;
  std::vector<std::wstring> copies;
  for (const String& a : argv) copies.push_back(a.ToStdWstring());
  for (const std::wstring& c : copies) args.push_back(c.c_str());
  args.push_back(nullptr);
  return wxExecute(const_cast<wchar_t**>(args.data()), wxEXEC_ASYNC) > 0;
}

}  // namespace officeview

#include "quillset/officeview/model/OfficeSeams.h"

#include <mutex>

#include <wx/app.h>
#include <wx/utils.h>

#include "framework/Seam.h"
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
qv::Seam<OfficeDialogs*> g_dialogs;
OfficeSessionHost g_defaultHost;
qv::Seam<OfficeSessionHost*> g_host;

// The sources may be replaced while another thread reads them.
std::mutex& SeamLock() {
  static std::mutex lock;
  return lock;
}
// Made on first use: the registry installs its source from a static
// initialiser of another file, which may run before this file's own.
qv::Seam<OfficeSessionSource>& SourceCell() {
  static qv::Seam<OfficeSessionSource> source;
  return source;
}
qv::Seam<UiPoster>& PosterCell() {
  static qv::Seam<UiPoster> poster;
  return poster;
}
qv::Seam<ProgramStarter>& StarterCell() {
  static qv::Seam<ProgramStarter> starter;
  return starter;
}

}  // namespace

OfficeDialogs::~OfficeDialogs() = default;
OfficeSessionHost::~OfficeSessionHost() = default;
InternetProxyLookup::~InternetProxyLookup() = default;

OfficeDialogs* SetOfficeDialogs(OfficeDialogs* dialogs) { return g_dialogs.Set(dialogs); }
OfficeDialogs& Dialogs() { return g_dialogs ? *g_dialogs.Get() : g_noDialogs; }

bool OfficeSessionHost::IsPrintingPreferences(const QVUISession& session) const {
  return session.IsPrintingPreferences();
}
String OfficeSessionHost::GetDiagnosticText(const QVUISession& session) const {
  String text;
  return session.GetDiagnosticText(text) ? text : String();
}
void OfficeSessionHost::ApplyToOfficeFrame(QVUISession&, int32_t, const KeyValuePairList&, bool) {}
wxWindow* OfficeSessionHost::GetMainWindow(const QVUISession&) const { return nullptr; }

OfficeSessionHost* SetOfficeSessionHost(OfficeSessionHost* host) { return g_host.Set(host); }
OfficeSessionHost& Host() { return g_host ? *g_host.Get() : g_defaultHost; }

OfficeSessionSource SetOfficeSessionSource(OfficeSessionSource source) {
  std::lock_guard<std::mutex> guard(SeamLock());
  return SourceCell().Set(std::move(source));
}

QVUIOfficeSession* CurrentOfficeSession() {
  OfficeSessionSource source;
  {
    std::lock_guard<std::mutex> guard(SeamLock());
    source = SourceCell().Get();
  }
  return source ? source() : nullptr;
}

UiPoster SetUiPoster(UiPoster poster) {
  std::lock_guard<std::mutex> guard(SeamLock());
  return PosterCell().Set(std::move(poster));
}

void PostToUiThread(std::function<void()> call) {
  UiPoster poster;
  {
    std::lock_guard<std::mutex> guard(SeamLock());
    poster = PosterCell().Get();
  }
  if (poster) {
    poster(std::move(call));
    return;
  }
  if (wxAppConsole* app = wxAppConsole::GetInstance()) app->CallAfter(std::move(call));
}

namespace {
qv::Seam<LogonNameSource>& LogonSource() {
  static qv::Seam<LogonNameSource> source;
  return source;
}
qv::Seam<ProxyLookupFactory>& ProxyFactory() {
  static qv::Seam<ProxyLookupFactory> factory;
  return factory;
}
qv::Seam<ValidatorFactory>& Validators() {
  static qv::Seam<ValidatorFactory> factory;
  return factory;
}
}  // namespace

LogonNameSource SetLogonNameSource(LogonNameSource source) { return LogonSource().Set(std::move(source)); }

String ReadLogonName() {
  String name;
  if (LogonSource()) name = LogonSource()();
  if (name.empty()) name = wxGetUserName();
  return name;
}

ProxyLookupFactory SetProxyLookupFactory(ProxyLookupFactory factory) { return ProxyFactory().Set(std::move(factory)); }
std::unique_ptr<InternetProxyLookup> MakeProxyLookup() {
  if (ProxyFactory()) return ProxyFactory()();
  return std::make_unique<DesktopProxyLookup>();
}

ValidatorFactory SetValidatorFactory(ValidatorFactory factory) { return Validators().Set(std::move(factory)); }
wxValidator* MakeValidator(const TextValidatorRules& rules) { return Validators() ? Validators()(rules) : nullptr; }

ProgramStarter SetProgramStarter(ProgramStarter starter) {
  std::lock_guard<std::mutex> guard(SeamLock());
  return StarterCell().Set(std::move(starter));
}

bool StartProgram(const std::vector<String>& argv) {
  if (argv.empty()) return false;
  ProgramStarter starter;
  {
    std::lock_guard<std::mutex> guard(SeamLock());
    starter = StarterCell().Get();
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

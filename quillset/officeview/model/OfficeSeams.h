// What the office view's data model needs of windows and of its host, behind
// interfaces: the dialogs, the main window's office frame, the registry's
// office slot, the UI thread, the logged-on name, the proxy look-up, the text
// validator and the updater start. The library itself stays headless; each
// seam has a default that asks nobody and blocks nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/DialogResult.h"
#include "framework/String.h"

class QVUISession;
class QVUIOfficeSession;
class ZQWatermark;
class wxValidator;
class wxWindow;

namespace officeview {

// Dialog answers: OK and Cancel are the dialogs' results.
enum : int {
  kAnswerOK = ID_DIALOG_OK,
  kAnswerCancel = ID_DIALOG_CANCEL,
  kAnswerYes = 5103,
  kAnswerNo = 5104,
};

// The modal dialogs of the office view. Without an installed set every dialog
// answers Cancel: nothing is changed that nobody confirmed.
class OfficeDialogs {
 public:
  virtual ~OfficeDialogs();
  // The constraint dialog (mode 1); kAnswerOK at once when there is nothing
  // to show.
  virtual int ShowConstraintDialog(wxWindow* parent, int32_t session, const String& title,
                                   const KeyValuePairList& triggers, const KeyValuePairList& conflicts,
                                   int32_t mode) = 0;
  // The watermark editor over the record, which it changes in place.
  virtual int ShowWatermarkDialog(wxWindow* parent, int32_t session, const String& title,
                                  ZQWatermark& watermark) = 0;
  // The duplicate-preset question: kAnswerYes, kAnswerNo or kAnswerCancel;
  // applyToAll is its check box "Apply to all duplicates" after it closed.
  virtual int ShowPresetsWarning(wxWindow* parent, const String& caption, const String& text,
                                 bool& applyToAll) = 0;
};
// Installs a set (not owned) and returns the one it replaces; null restores
// the default.
OfficeDialogs* SetOfficeDialogs(OfficeDialogs* dialogs);
OfficeDialogs& Dialogs();

// The host side of a settings session: the office frame's driver panel and
// the parent window of prompts (none by default), the printing-preferences
// state and the description's diagnostic text (the session's by default).
class OfficeSessionHost {
 public:
  virtual ~OfficeSessionHost();
  virtual bool IsPrintingPreferences(const QVUISession& session) const;
  virtual String GetDiagnosticText(const QVUISession& session) const;
  // Hands settings to the office frame's driver panel; nothing by default.
  virtual void ApplyToOfficeFrame(QVUISession& session, int32_t kind, const KeyValuePairList& list, bool flag);
  virtual wxWindow* GetMainWindow(const QVUISession& session) const;
};
OfficeSessionHost* SetOfficeSessionHost(OfficeSessionHost* host);
OfficeSessionHost& Host();

// The registry's office slot. The registry installs its look-up; without one
// there is no office session.
using OfficeSessionSource = std::function<QVUIOfficeSession*()>;
OfficeSessionSource SetOfficeSessionSource(OfficeSessionSource source);
QVUIOfficeSession* CurrentOfficeSession();

// Runs a call on the user-interface thread: by default queued on the
// application object (the toolkit's call-after); without one it is dropped.
using UiPoster = std::function<void(std::function<void()>)>;
UiPoster SetUiPoster(UiPoster poster);
void PostToUiThread(std::function<void()> call);

// The logged-on user's name in the form domain\account; an empty answer (or
// no source) falls back to the toolkit's user name.
using LogonNameSource = std::function<String()>;
LogonNameSource SetLogonNameSource(LogonNameSource source);
String ReadLogonName();

// The computer's Internet proxy settings (proxy server, automatic detection
// and configuration script, the Internet login).
class InternetProxyLookup {
 public:
  virtual ~InternetProxyLookup();
  // True when a proxy was found for fetching `address` (an absolute http or
  // https address); the proxy's address and the Internet login.
  virtual bool Lookup(const String& address, String& proxy, String& user, String& password) = 0;
};
using ProxyLookupFactory = std::function<std::unique_ptr<InternetProxyLookup>()>;
// Null restores the default, DesktopProxyLookup.
ProxyLookupFactory SetProxyLookupFactory(ProxyLookupFactory factory);
std::unique_ptr<InternetProxyLookup> MakeProxyLookup();

// The proxy as the desktop configures it, through GIO's proxy resolver (the
// desktop's proxy settings and their automatic configuration, or the
// environment's *_proxy variables): the first proxy the resolver names for
// the address asked about, read as ParseProxyText reads it, with the login
// its user part. An address that is not absolute http or https, a direct
// connection, a refused or unanswered look-up (after `timeoutMs`): no proxy.
class DesktopProxyLookup : public InternetProxyLookup {
 public:
  explicit DesktopProxyLookup(int timeoutMs = 10000) : m_timeoutMs(timeoutMs) {}
  bool Lookup(const String& address, String& proxy, String& user, String& password) override;

 private:
  int m_timeoutMs;
};
// "host[:port]", optionally as a URL with a scheme, a percent-encoded
// "user[:password]@" and a path, into the address "host[:port]" and the
// login. False, with all three empty, for an empty address, a port that is
// not 1-65535, or blanks and control characters.
bool ParseProxyText(const String& text, String& proxy, String& user, String& password);

// What a text box's validator takes: the toolkit's filter style and the
// allowed one-character texts.
struct TextValidatorRules {
  long style = 0;
  std::vector<String> includes;
};
// The windows layer makes the toolkit's validator from a rules.
using ValidatorFactory = std::function<wxValidator*(const TextValidatorRules&)>;
ValidatorFactory SetValidatorFactory(ValidatorFactory factory);
wxValidator* MakeValidator(const TextValidatorRules& rules);

// Starts a program without a shell and without waiting: the argument vector
// is passed as it stands. True when it started.
using ProgramStarter = std::function<bool(const std::vector<String>& argv)>;
ProgramStarter SetProgramStarter(ProgramStarter starter);
bool StartProgram(const std::vector<String>& argv);

}  // namespace officeview

// The office view's other data: user authentication, accounting and job
// information, watermarks, text rules, information, device status, the
// updater and the tools lists.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <wx/filename.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"

using officeview::CurrentOfficeSession;

namespace {

// LoadUserAuth reads the first four keys and ApplyUserAuth writes the same ones, so a changed name
// has to hold for both directions.
const wchar_t kUserNameKey[] = L"*ZQUserAuthName";
const wchar_t kUserPasswordKey[] = L"*ZQUserAuthPwd";
const wchar_t kWindowsKey[] = L"*QVUserAuthWindows";
const wchar_t kGuestKey[] = L"*QVUserAuthGuest";
const wchar_t kThirdPartyKey[] = L"*ZQAllow3rdPartyUserAuth";

// Only check boxes and text fields have an entry kind; another control type keeps `previous`,
// which makes the result depend on the order of the controls.
int32_t EntryKind(int32_t controlType, int32_t previous) {
  if (controlType == kOfficeCheckBox) return kSettingEntryCheckBox;
  if (controlType == kOfficeTextField) return kSettingEntryTextBox;
  return previous;
}

// An entry with the key's current value; the kind carries over from the
// entry made before it.
OfficeSettingEntry MakeEntry(const QVUIOfficeSession& session, const UIControl& c, int32_t& kind) {
  OfficeSettingEntry e;
  e.key = c.key;
  e.label = c.label;
  // The kind is also written back through the reference for the next call. After a check box has
  // set it to 2, a combo box that follows gets 2 as well.
  e.kind = kind = EntryKind(c.controlType, kind);
  session.GetValue(c.key, e.value);
  e.defaultText = c.defaultValue;
  return e;
}

// Accepts a whole decimal number only. An empty text fails at once, 12x fails because parsing
// stops at the x, and a number beyond 64 bits fails through errno, which is cleared first since
// strtoll does not reset it on success. `out` may be written even when the result is false, so
// callers must look at the result.
bool ParseInt64(const String& text, long long& out) {
  const std::string s = text.ToStdString();
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return end != s.c_str() && *end == '\0' && errno == 0;
}

// Brings differently cased texts to one form before they are translated: YES and yes both become
// Yes.
String Capitalised(const String& text) {
  if (text.empty()) return text;
  return text.Left(1).Upper() + text.Mid(1).Lower();
}

// Owned by root and writable by nobody else.
bool IsRootGuarded(const String& path, bool regular) {
  // stat follows a symbolic link, so owner and mode are those of the target. A root-owned file of
  // mode 0755 passes, one of mode 0775 fails on the group's write bit, and a path that cannot be
  // examined counts as not guarded.
  struct stat st;
  const std::string p = path.utf8_string();
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return false;
  if (regular && !S_ISREG(st.st_mode)) return false;
  return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

// ---- user authentication --------------------------------------------------------------------

void OfficeDriverPresetsModel::LoadThirdPartyAuth() {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  String title;
  std::vector<UIControl> controls;
  // The session's answer decides whether the section is offered; the loop only picks the one
  // control that is shown and takes its label and current value.
  m_thirdPartyAvailable = session->GetThirdPartyAuthControls(title, controls);
  if (!m_thirdPartyAvailable) return;
  for (const UIControl& c : controls) {
    if (c.key != kThirdPartyKey) continue;
    m_thirdPartyTitle = title;
    m_thirdPartyKey = c.key;
    m_thirdPartyLabel = c.label;
    session->GetValue(c.key, m_thirdPartyValue);
    break;
  }
}

// Turns the two flags of the job into one mode. The logged-on account is tested first, so it wins
// if both flags are True, and a job with neither is signed in by name and password.
void OfficeDriverPresetsModel::LoadUserAuth() {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  session->GetValue(kUserNameKey, m_userName);
  session->GetValue(kUserPasswordKey, m_userPassword);
  session->UsesSpecialAlgorithm(m_specialAlgorithm);
  String windows, guest;
  session->GetValue(kWindowsKey, windows);
  session->GetValue(kGuestKey, guest);
  m_userAuthMode = kUserAuthName;
  if (windows.CmpNoCase(L"True") == 0)
    m_userAuthMode = kUserAuthWindows;
  else if (guest.CmpNoCase(L"True") == 0)
    m_userAuthMode = kUserAuthGuest;
}

String OfficeDriverPresetsModel::GetWindowsUserName() {
  // Read on the first call and kept for the life of the process, for all models.
  static const String name = officeview::ReadLogonName();
  return name;
}

String OfficeDriverPresetsModel::GetPasswordPlaceholder() const {
  static const String placeholder = m_specialAlgorithm ? String() : String(L"qvmasked");
  return placeholder;
}

// In the logged-on mode the placeholder takes the place of a password; ValidateUser and
// ApplyUserAuth recognise it again by comparing with the same text. A mode outside the three
// leaves both results untouched.
void OfficeDriverPresetsModel::GetUserAuthCredentials(int32_t mode, String& name, String& password) const {
  switch (mode) {
    case kUserAuthWindows:
      name = GetWindowsUserName();
      password = GetPasswordPlaceholder();
      break;
    case kUserAuthName:
      name = m_userName;
      password = m_userPassword;
      break;
    case kUserAuthGuest:
      name = L"guest";
      password.clear();
      break;
    default: break;
  }
}

void OfficeDriverPresetsModel::GetUserAuthLabels(String& nameLabel, String& passwordLabel) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  session->GetKeyDisplayName(kUserNameKey, nameLabel);
  session->GetKeyDisplayName(kUserPasswordKey, passwordLabel);
}

void OfficeDriverPresetsModel::GetUserAuthMaxLengths(uint32_t& nameMax, uint32_t& passwordMax) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  // Without a session the caller's own limits stay as they were.
  if (!session) return;
  nameMax = session->GetNoteMaxLength(kUserNameKey);
  passwordMax = session->GetNoteMaxLength(kUserPasswordKey);
}

bool OfficeDriverPresetsModel::ValidateUser(const String& name, const String& password, int32_t& level) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return false;
  // The placeholder stands for no password: it is never sent as one.
  const String placeholder = GetPasswordPlaceholder();
  // The test for an empty placeholder matters: without it, an empty password would equal an empty
  // placeholder and be refused here before the session could judge it.
  if (!placeholder.empty() && password == placeholder) return false;
  int32_t bits = 0;
  // The password is always checked, also for the logged-on user.
  if (session->ValidateUser(true, name, password, bits) != 0) return false;
  // The higher bit wins: bits 3 gives level 2, bits 1 gives level 1, and bits 4 gives 0. On the
  // failing paths above, `level` is not written.
  level = (bits & 2) ? 2 : (bits & 1) ? 1 : 0;
  return true;
}

void OfficeDriverPresetsModel::HasServerConnection(bool& connected) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  String server;
  session->GetServerKey(server);
  connected = !server.empty();
}

void OfficeDriverPresetsModel::ApplyUserAuth(const String& name, const String& password,
                                             const String& thirdPartyValue) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  KeyValuePairList dropped;
  // Each mode writes both flags, so that no True from an earlier mode stays in the job.
  // LoadUserAuth would otherwise read the wrong mode back, since it stops at the first True.
  switch (m_userAuthMode) {
    case kUserAuthWindows:
      session->SetValue(kWindowsKey, L"True", dropped);
      session->SetValue(kGuestKey, L"False", dropped);
      break;
    case kUserAuthName:
      session->SetValue(kWindowsKey, L"False", dropped);
      session->SetValue(kGuestKey, L"False", dropped);
      break;
    case kUserAuthGuest:
      session->SetValue(kWindowsKey, L"False", dropped);
      session->SetValue(kGuestKey, L"True", dropped);
      break;
    default: break;
  }
  session->SetValue(kUserNameKey, name, dropped);
  const String placeholder = GetPasswordPlaceholder();
  session->SetValue(kUserPasswordKey, !placeholder.empty() && password == placeholder ? String() : password, dropped);
  if (m_thirdPartyAvailable) session->SetValue(m_thirdPartyKey, thirdPartyValue, dropped);
}

bool OfficeDriverPresetsModel::GetThirdPartyAuthSection(
    std::pair<String, std::vector<OfficeSettingEntry>>& section) const {
  // The section is filled in either case; only the returned flag tells whether it may be shown.
  section.first = m_thirdPartyTitle;
  section.second.clear();
  OfficeSettingEntry entry;
  entry.key = m_thirdPartyKey;
  entry.label = m_thirdPartyLabel;
  entry.value = m_thirdPartyValue;
  entry.kind = kSettingEntryCheckBox;
  section.second.push_back(entry);
  return m_thirdPartyAvailable;
}

// ---- accounting, job information and watermarks ------------------------------------------------

void OfficeDriverPresetsModel::LoadAccounting() {
  // The lists are appended to and not cleared, so this is meant to run once per model, as
  // Construct does.
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  std::vector<UIControl> controls;
  m_accountingPanel = session->GetAccountingControls(m_accountingTitle, controls);
  ZQOfficeControlGroups groups;
  session->GetAdditionalSettingGroups(groups);
  // Job information groups alone are enough to make accounting available, even when there is no
  // accounting panel.
  if (m_accountingPanel || !groups.empty()) m_accountingAvailable = true;
  int32_t kind = 0;
  for (const UIControl& c : controls) {
    m_accountingEntries.push_back(MakeEntry(*session, c, kind));
    if (c.key.CmpNoCase(L"*ZQAccountSetting") == 0) m_accountOptions.assign(c.options.begin(), c.options.end());
  }
  // The accounting controls must not lend their last kind to the first job information entry.
  // Between the groups there is no such reset, so a kind can carry over from one group into the
  // next.
  kind = 0;
  for (const auto& g : groups) {
    std::vector<OfficeSettingEntry> entries;
    for (const UIControl& c : g.second) {
      OfficeSettingEntry e = MakeEntry(*session, c, kind);
      session->GetOptionIconName(c.key, String(), e.iconName, true);
      entries.push_back(e);
    }
    m_jobInfoGroups.push_back(std::make_pair(g.first, entries));
  }
}

bool OfficeDriverPresetsModel::FindAccountingEntry(const wchar_t* key, OfficeSettingEntry& entry) const {
  // The first entry with the key is copied out, and the key must match in case. If there is none,
  // the caller's entry keeps its contents.
  for (const OfficeSettingEntry& e : m_accountingEntries)
    if (e.key == key) {
      entry = e;
      return true;
    }
  return false;
}

bool OfficeDriverPresetsModel::GetJobTrackingEntry(OfficeSettingEntry& entry) const {
  return FindAccountingEntry(L"*ZQDisplayJobTracking", entry);
}

bool OfficeDriverPresetsModel::GetAccountSettingEntry(OfficeSettingEntry& entry, KeyValuePairList& options) const {
  // Both results are written together or not at all, so a caller never gets options without their
  // entry.
  if (!FindAccountingEntry(L"*ZQAccountSetting", entry)) return false;
  options = m_accountOptions;
  return true;
}

bool OfficeDriverPresetsModel::GetAccountShowLastEntry(OfficeSettingEntry& entry) const {
  return FindAccountingEntry(L"*ZQAccountShowLast", entry);
}

void OfficeDriverPresetsModel::ApplyAccountingValues(const OfficeChangedSettings& values) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  KeyValuePairList dropped;
  for (const auto& v : values) session->SetValue(v.first, v.second, dropped);
}

bool OfficeDriverPresetsModel::GetJobInformationGroups(OfficeSettingGroups& out) const {
  // An empty list is reported by false, and `out` is then not cleared.
  if (m_jobInfoGroups.empty()) return false;
  out = m_jobInfoGroups;
  return true;
}

void OfficeDriverPresetsModel::SetJobInformationValue(const String& key, const String& value) {
  // ApplyCurrent and ChangeSetting pass every value they take from the session through here, so
  // that the stored entries follow the job. Most keys may belong to no group and are then ignored;
  // a key is updated at its first place only.
  for (auto& g : m_jobInfoGroups)
    for (OfficeSettingEntry& e : g.second)
      if (e.key == key) {
        e.value = value;
        return;
      }
}

bool OfficeDriverPresetsModel::AddWatermark(String& name) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  String added;
  if (!session || !session->AddWatermark(added)) return false;
  // The set of watermarks is also the option list of this preset control, so its record has to be
  // read again before the view looks up the new name. The same holds after an edit or a deletion.
  RefreshPresetControlSettings(L"*ZQ_WATERMARK");
  name = added;
  return true;
}

bool OfficeDriverPresetsModel::EditWatermark(int32_t index, String& name) {
  // A negative index, as a list without a selection commonly gives, is turned away before the
  // session is asked.
  if (index < 0) return false;
  QVUIOfficeSession* session = CurrentOfficeSession();
  String edited;
  if (!session || !session->EditWatermark(index, edited)) return false;
  RefreshPresetControlSettings(L"*ZQ_WATERMARK");
  name = edited;
  return true;
}

bool OfficeDriverPresetsModel::DeleteWatermark(int32_t index) {
  if (index < 0) return false;
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session || !session->DeleteWatermark(index)) return false;
  RefreshPresetControlSettings(L"*ZQ_WATERMARK");
  return true;
}

// Reads one control again and rewrites its record in place, so a view that holds the shared
// pointer sees the new options without fetching it anew. An unknown key, or a control the session
// now reports without a type, leaves the record alone.
void OfficeDriverPresetsModel::RefreshPresetControlSettings(const String& key) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  auto it = m_controlSettings.find(key);
  if (!session || it == m_controlSettings.end()) return;
  UIControl c;
  session->GetOfficeControl(key, c);
  if (c.controlType <= kOfficeNone) return;
  std::vector<String> keys, texts, icons;
  for (const StringPair& o : c.options) {
    keys.push_back(o.key);
    texts.push_back(o.value);
    String icon;
    session->GetOptionIconName(key, o.key, icon, false);
    icons.push_back(icon);
  }
  // The kind stays the one BuildPresetControlSettings found, since its mapping from control types
  // is not repeated here.
  it->second->Set(c.key, c.label, keys, texts, c.defaultValue, icons, it->second->GetControlKind());
}

// ---- text input rules --------------------------------------------------------------------------

bool OfficeDriverPresetsModel::IsPasswordKey(const String& key) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  // Without a session no key counts as a password key.
  return session && session->HasFlag(key, L"Password");
}

long OfficeDriverPresetsModel::GetValidatorStyle(const String& key) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return 0;
  const bool numeric = session->HasFlag(key, L"Numeric");
  const bool alpha = session->HasFlag(key, L"Alpha");
  const bool lcd = session->HasFlag(key, L"LCD");
  // The order of the tests decides between combined flags. LCD overrides the other two, and the
  // pair Numeric and Alpha has to be tested before either alone: with both set the result is 8,
  // where testing Numeric first would give 32.
  if (lcd) return 128;
  if (numeric && alpha) return 8;
  if (numeric) return 32;
  if (alpha) return 4;
  return 0;
}

officeview::TextValidatorRules OfficeDriverPresetsModel::GetTextValidatorRules(const String& key) const {
  officeview::TextValidatorRules rules;
  rules.style = GetValidatorStyle(key);
  QVUIOfficeSession* session = CurrentOfficeSession();
  // Only styles 8 and 128 work with a list of characters. BuildAllowedCharacters empties the list
  // before filling it, so the additions below have to come after this call.
  if (session && rules.style != 0 && (rules.style & (8 | 128)))
    BuildAllowedCharacters(rules.includes, session->HasFlag(key, L"NoComma"));
  if (rules.style & 8)
    for (const wchar_t* c : {L".", L"-", L"_", L","}) rules.includes.push_back(c);
  // The space is admitted for style 128 alone, and there only if the setting carries the Space
  // flag.
  if ((rules.style & 128) && session && session->HasFlag(key, L"Space")) rules.includes.push_back(L" ");
  return rules;
}

wxValidator* OfficeDriverPresetsModel::MakeTextValidator(const String& key) const {
  return officeview::MakeValidator(GetTextValidatorRules(key));
}

void OfficeDriverPresetsModel::GetMaxLength(const String& key, uint32_t& maximum) const {
  // Without a session `maximum` is not written, so the caller sets its own limit beforehand.
  if (QVUIOfficeSession* session = CurrentOfficeSession()) maximum = session->GetNoteMaxLength(key);
}

bool OfficeDriverPresetsModel::CheckDocumentServerPassword(const String& key, const String& value, String& message) {
  // Only lengths of one to three characters are refused: 123 sets the message and returns false,
  // while an empty value and 1234 pass. Keys other than this one always pass, and `message` is
  // then left as it was.
  if (key.CmpNoCase(L"*ZQDSPassword") == 0 && value.length() >= 1 && value.length() <= 3) {
    message = Translate(L"The document server password is not valid. Enter a 4-8 digit number.");
    return false;
  }
  return true;
}

void OfficeDriverPresetsModel::BuildAllowedCharacters(std::vector<String>& list, bool noComma) {
  list.clear();
  list.push_back(L"_");
  list.push_back(L"-");
  if (!noComma) list.push_back(L",");
  list.push_back(L".");
  AppendCharacterRange(list, 'a', 'z');
  AppendCharacterRange(list, 'A', 'Z');
  AppendCharacterRange(list, '0', '9');
}

void OfficeDriverPresetsModel::AppendCharacterRange(std::vector<String>& list, uint16_t first, uint16_t last) {
  // Both ends are included, and `first` above `last` adds nothing. The counter is wider than the
  // 16-bit bounds because a 16-bit one would wrap from 65535 to 0 and never get past a `last` of
  // 65535.
  for (uint32_t c = first; c <= last; ++c) list.push_back(String(static_cast<wchar_t>(c)));
}

// ---- information, device status and updater -----------------------------------------------------

void OfficeDriverPresetsModel::LoadDriverInformation() {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  String version, diagnostic;
  session->GetServerString(version);
  session->GetDiagnosticText(diagnostic);
  // Rows are added without clearing the list, so a second run on the same model would double them.
  m_driverInfo.push_back(StringPair(Translate(L"Driver Version"), version));
  m_driverInfo.push_back(StringPair(Translate(L"Driver Quillset Version"), kDriverQuillsetVersion));
  m_driverInfo.push_back(StringPair(Translate(L"PPD Version"), diagnostic));
}

void OfficeDriverPresetsModel::LoadServerInformation() {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  bool online = false;
  session->IsServerCommunication(online);
  // With the server out of reach the list stays empty, rather than showing labels without values.
  if (!online) return;
  struct Row {
    uint32_t id;
    String label;
  };
  // The labels are translated once, on the first run with a server, and shared by all later
  // models.
  static const std::vector<Row> rows = [] {
    const std::pair<uint32_t, const wchar_t*> table[] = {
        {0, L"Server"},     {1, L"Server Version"}, {11, L"Product Family"}, {12, L"Server OS"},
        {13, L"PCL Support"}, {14, L"PS Support"},  {15, L"XPS Support"},    {16, L"Huecraft"}};
    std::vector<Row> made;
    for (const auto& t : table) made.push_back(Row{t.first, Translate(t.second)});
    return made;
  }();
  for (const Row& r : rows) {
    String value;
    session->GetServerInfo(r.id, value);
    // These four rows hold words that are translated like labels. Capitalised gives them a single
    // spelling first, so that differences in case do not need translations of their own; the other
    // values are shown exactly as the server gives them.
    if (r.id >= 13 && r.id <= 16) value = Translate(Capitalised(value));
    m_serverInfo.push_back(StringPair(r.label, value));
  }
  // These two rows are added even if a figure is missing; their value is then empty.
  m_serverInfo.push_back(StringPair(Translate(L"Disk Space"), FormatDiskSpace()));
  m_serverInfo.push_back(StringPair(Translate(L"Memory"), FormatMemory()));
}

namespace {

// Two server figures as decimal numbers; false without a session or when
// either is no number.
bool ReadServerFigures(uint32_t firstId, uint32_t secondId, long long& first, long long& second) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return false;
  String a, b;
  session->GetServerInfo(firstId, a);
  session->GetServerInfo(secondId, b);
  // If the first figure is no number, the second is not parsed, so the results count only when
  // true is returned.
  return ParseInt64(a, first) && ParseInt64(b, second);
}

}  // namespace

String OfficeDriverPresetsModel::FormatDiskSpace() const {
  long long first = 0, second = 0;
  if (!ReadServerFigures(5, 6, first, second)) return String();
  // A shift by 30 bits turns bytes into whole gigabytes and drops the rest: 53687091200 and
  // 107374182400 give 50 / 100 GB.
  return wxString::Format(Translate(L"%lld / %lld GB"), first >> 30, second >> 30);
}

String OfficeDriverPresetsModel::FormatMemory() const {
  long long megabytes = 0, kilobytes = 0;
  // The two figures come in different units, and the range test has to stand before the narrowing
  // to 32 bits below. With 8192 from id 17 and 4194304 from id 7, the second is shifted by 10 bits
  // to 4096 and the text reads 4096 / 8192 MB.
  if (!ReadServerFigures(17, 7, megabytes, kilobytes) || megabytes < INT32_MIN || megabytes > INT32_MAX ||
      kilobytes < INT32_MIN || kilobytes > INT32_MAX)
    return String();
  return wxString::Format(Translate(L"%ld / %ld MB"), static_cast<long>(static_cast<int32_t>(kilobytes) >> 10),
                          static_cast<long>(megabytes));
}

String OfficeDriverPresetsModel::FindUpdaterPath() {
  // Only an administrator's setting names the program, and only a program no
  // one else can replace is started.
  const String config = qvos::SystemConfigPath();
  // The settings file is checked before its content is used, because whoever can write it could
  // name the program.
  if (!IsRootGuarded(config, true)) return String();
  const String path = qvos::ReadSystemSetting(L"/Quillset/Updater/Program");
  // A relative path is refused, as it would depend on the current folder of the process.
  if (path.empty() || !wxFileName(path).IsAbsolute() || !IsRootGuarded(path, true)) return String();
  return path;
}

bool OfficeDriverPresetsModel::IsUpdaterAvailable() const {
  // The path was found when the model was built, so the file is looked for again at each call in
  // case the program has been removed since.
  return m_updaterFlag && !m_updaterPath.empty() && wxFileName::FileExists(m_updaterPath);
}

bool OfficeDriverPresetsModel::RunUpdater() const {
  if (m_updaterPath.empty() || !wxFileName::FileExists(m_updaterPath)) return false;
  // The program is started with no arguments, its path being the only element of the list.
  return officeview::StartProgram({m_updaterPath});
}

void OfficeDriverPresetsModel::OnServerStatusTexts(const String&, const String& status, const String& error) {
  // Takes the same way as the slot made in Construct: the posted call holds the relay and not this
  // model, so it may run after the model is gone.
  std::shared_ptr<Relay> relay = m_relay;
  officeview::PostToUiThread([relay, status, error] {
    if (relay->model) relay->model->TakeDeviceStatus(status, error);
  });
}

void OfficeDriverPresetsModel::TakeDeviceStatus(const String& status, const String& error) {
  // Runs only when one of the texts has changed, so a server that repeats its status does not
  // notify the view again.
  if (status == m_deviceStatusText && error == m_deviceErrorText) return;
  // Stored before the signal is sent, so that a receiver asking GetCurrentDeviceStatus already
  // gets the new state.
  m_deviceStatusText = status;
  m_deviceErrorText = error;
  m_deviceStatusSignal(GetDeviceStatus(status, error), GetDeviceStatusText(status, error));
}

TolvaDeviceStatus OfficeDriverPresetsModel::GetDeviceStatus(const String& status, const String& error) {
  // An error text outranks a status text: with both present the result is kDeviceError, with a
  // status alone kDeviceWarning.
  if (!error.empty()) return kDeviceError;
  return status.empty() ? kDeviceNoNotification : kDeviceWarning;
}

String OfficeDriverPresetsModel::GetDeviceStatusText(const String& status, const String& error) {
  // Uses the same precedence as GetDeviceStatus, so that the text shown belongs to the level
  // reported with it.
  return error.empty() ? status : error;
}

// ---- tools ---------------------------------------------------------------------------------------------

void OfficeDriverPresetsModel::LoadToolsLists() {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  bool online = false;
  session->IsServerCommunication(online);
  String server;
  session->GetServerKey(server);
  // The maker's product-information server is a machine-wide setting.
  String site = qvos::ReadSystemSetting(L"/Quillset/Office/ProductInformation", L"https://products.tolva.example");
  while (site.EndsWith(L"/")) site.RemoveLast();
  // Where a tile points: the maker's site with a path, the server's web
  // tools, or the brand-colour application the server serves.
  enum Where { kSite, kServerTools, kServerApp };
  struct Tile {
    bool resource;
    Where where;
    const wchar_t* picture;
    const wchar_t* title;
    const wchar_t* description;
    const wchar_t* path;
  };
  static const Tile kTiles[] = {
      {false, kServerApp, L"Tools_TolvaMarkhue.png", L"Tolva Markhue",
       L"Tolva Markhue makes it easy to print accurate brand colors from Microsoft Office applications.",
       L"/markhuehome"},
      {false, kSite, L"Tools_TolvaORB.png", L"Tolva ORB",
       L"Produce professional-looking, finished print materials quickly, easily and cost-effectively.", L"/orb"},
      {false, kSite, L"Tools_TolvaDatavaneCreate.png", L"Tolva Datavane Create",
       L"Create personalized jobs using Tolva Datavane technology. Easily add variable elements such as text, "
       L"images, and barcodes to existing files.",
       L"/datavanecreate/overview"},
      {false, kServerTools, L"Tools_Netpanel.png", L"Netpanel",
       L"Tolva Netpanel offers access to additional Tolva applications", L""},
      {true, kSite, L"Tools_Tolvaonlineresources.png", L"Tolva online resources",
       L"Your one-stop-shop for everything you need to get the most out of your Tolva server.",
       L"/tolva-online-resources"},
      {true, kSite, L"Tools_OnlineLearning.png", L"Online Learning",
       L"Visit our on-demand, 24/7, anytime, anywhere platform to access extensive training curriculum online and "
       L"gain a competitive advantage.",
       L"/learning-zqn"},
      {true, kSite, L"Tools_ZqnCommunities.png", L"Tolva Communities",
       L"Find solutions, share ideas and discuss Tolva products with our global community of experts.",
       L"/smart-support"},
  };
  // The session is asked about the application only when the server can be reached.
  const bool markhue = online && session->IsMarkhueAppEnabled();
  for (const Tile& t : kTiles) {
    // Tiles that point at the maker's site remain in every case, so an unreachable server leaves
    // two tools and three resources. With the server online the kServerTools tile joins them, and
    // the kServerApp tile needs the application enabled as well.
    if ((t.where == kServerApp && !markhue) || (t.where == kServerTools && !online)) continue;
    // The paths in the table begin with a slash, which is why trailing slashes were taken off the
    // site above; /orb would otherwise follow a second one.
    const String link = t.where == kSite ? site + t.path : L"https://" + server + t.path;
    (t.resource ? m_resourcesList : m_toolsList)
        .push_back(ToolsListEntry{t.picture, Translate(t.title), Translate(t.description), link});
  }
}

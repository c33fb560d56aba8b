#include "quillset/officeview/model/QVUIOfficeSession.h"

#include <algorithm>
#include <memory>
#include <string>

#include <wx/filename.h>
#include <wx/strconv.h>

#include "core/xml/XMLParser.h"
#include "platform/os/FileRead.h"
#include "platform/os/PrivateFiles.h"
#include "platform/os/Prompt.h"
#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeSeams.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/ZQJSONParser.h"
#include "quillset/session/QVUISession.h"

QVUIOfficeSession::QVUIOfficeSession(QVUISession* session) : m_pSession(session), m_pOffice(nullptr) {
  if (ZQControlInfo* model = Model()) {
    // A printer's model built while the full edition was in use (a window
    // of the same server before the simplified edition was chosen) gets the
    // edition's record now; the job's view state reaches it as the job loads.
    if (!model->GetOfficeCtlInfo()) model->AdoptRecord(std::make_unique<ZQOfficeCtlInfo>(model));
    m_pOffice = model->GetOfficeCtlInfo();
  }
  if (QVServer* server = Server()) {
    String a, b, c, d;
    server->ReadDeviceStatus(a, b, c, d);
  }
}

QVUIOfficeSession::~QVUIOfficeSession() { m_statusSignal.disconnect_all_slots(); }

std::unique_ptr<QVUIOfficeSession> CreateOfficeSession(QVUISession* session) {
  return std::make_unique<QVUIOfficeSession>(session);
}

ZQControlInfo* QVUIOfficeSession::Model() const { return m_pSession ? m_pSession->EditModel() : nullptr; }
QVServer* QVUIOfficeSession::Server() const { return m_pSession ? m_pSession->GetServer() : nullptr; }

wxWindow* QVUIOfficeSession::MainWindow() const {
  return m_pSession ? officeview::Host().GetMainWindow(*m_pSession) : nullptr;
}

KeyValuePairList QVUIOfficeSession::GetHostJobEntry() const {
  QVServer* server = Server();
  if (!server || server->Jobs().empty()) return KeyValuePairList();
  const std::vector<QVJob*>& jobs = server->Jobs();
  const int32_t index = m_pSession->GetJobIndex();
  const QVJob* job = jobs[index >= 0 && static_cast<std::size_t>(index) < jobs.size() ? index : 0];
  return job ? job->m_szSettings : KeyValuePairList();
}

// ---- start-up ---------------------------------------------------------------------

void QVUIOfficeSession::LoadOfficeConfiguration() {
  LoadUIConfiguration();
  LoadIconConfiguration();
  LoadPresetsFile(true);
  LoadPresetsFile(false);
  LoadPresetOrder();
}

namespace {

// Reads one of the view's configuration files; a file that is not there is
// said to be missing, one that does not read to be invalid. True when read.
bool ReadOfficeJson(ZQControlInfo* model, ZQOfficeCtlInfo* office, const String& path, int32_t kind,
                    const wchar_t* missing, const wchar_t* invalid) {
  const bool present = !path.empty() && wxFileName::FileExists(path);
  ZQJSONParser parser(model, office, nullptr);
  if (present && parser.ParseFile(path, kind) >= 0) return true;
  qvos::ShowPrompt(wxString::Format(present ? invalid : missing, static_cast<const wxString&>(path)), L"Message",
                   wxOK | wxCENTRE, nullptr);
  return false;
}

// The settings the view offers without a layout of the printer's: those of
// the page picture, the page size and the watermark that the printer has.
const wchar_t* const kFallbackControls[] = {L"*PageSize",        L"*ZQColorMode",  L"*ZQDuplex",
                                            L"*ZQDrvOrientation", L"*ZQStaple",     L"*ZQStapler",
                                            L"*ZQPunchHoleType",  L"*ZQPunchEdge",  L"*ZQRIPBooklet",
                                            L"*ZQ_WATERMARK"};

}  // namespace

void QVUIOfficeSession::LoadUIConfiguration() {
  ZQControlInfo* model = Model();
  if (!model) return;
  const String path = model->GetBriskUIFilePath();
  if (ReadOfficeJson(model, m_pOffice, path, ZQJSONParser::kLayout, L"The UI configuration file %s is missing",
                     L"Invalid UI configuration file %s found") ||
      !m_pOffice || !m_pOffice->GetControlKeys().empty())
    return;
  // Without the printer's layout the view still offers its settings.
  std::vector<UIControl> controls;
  for (const wchar_t* key : kFallbackControls) {
    UIControl c;
    c.key = key;
    controls.push_back(c);
  }
  m_pOffice->SetControls(controls);
}

void QVUIOfficeSession::LoadIconConfiguration() {
  ZQControlInfo* model = Model();
  if (!model) return;
  ReadOfficeJson(model, m_pOffice, ZQControlInfo::GetBriskUIIconsFilePath(), ZQJSONParser::kIcons,
                 L"The icon configuration file %s is missing", L"Invalid icon configuration file %s found");
}

void QVUIOfficeSession::LoadPresetsFile(bool factory) {
  ZQControlInfo* model = Model();
  if (!model || !m_pOffice || !m_pSession->GetResourceManager()) return;
  const String path = GetPresetsFilePath(factory);
  // The settings model is shared by every window of its printer: what its
  // preset set read (and has saved since) is never read a second time.
  if (path.empty() || !m_pOffice->MarkPresetsFileRead(path)) return;
  if (!factory) {
    // A custom presets file that does not read is said to, and stays as it
    // is until a save keeps it aside.
    ZQOfficeCtlInfo scratch(nullptr);
    const wxScopedCharBuffer native = path.fn_str();
    const qvos::RecordsFileState found = qvos::ReadRecordsFile(
        native.data() ? std::string(native.data(), native.length()) : std::string(), qvos::kPresetsFileSizeLimit,
        [&](const std::string& bytes) { return ZQOfficePresetInfo::ReadCustomPresetsBytes(bytes, scratch); });
    if (found == qvos::RecordsFileState::kUnreadable)
      qvos::ShowPrompt(wxString::Format(Translate(L"The custom presets file %s could not be read, so its presets are "
                                                  L"not offered. It is kept as it is; saving a preset keeps it under "
                                                  L"another name."),
                                        static_cast<const wxString&>(path)),
                       L"Tolva Brisk Driver", wxOK | wxICON_WARNING, MainWindow());
    if (found != qvos::RecordsFileState::kRead) {
      m_pOffice->GetPresets()->RememberStoredPresets(path);
      return;
    }
  }
  model->LoadPrinterDescription(path, *wxConvCurrent);
  // What a save of the custom presets merges with.
  if (!factory) m_pOffice->GetPresets()->RememberStoredPresets(path);
}

void QVUIOfficeSession::LoadPresetOrder() {
  if (!m_pSession || !m_pSession->GetResourceManager() || !m_pOffice) return;
  const String path = m_pSession->GetResourceManager()->GetBriskPresetsOrderPath();
  if (path.empty()) return;
  // One of the view's own small files, read through the bounded reader.
  std::string bytes;
  const wxScopedCharBuffer name = path.fn_str();
  if (!name.data() || qvos::ReadWholeFile(std::string(name.data(), name.length()),
                                          qvos::kPresetsFileSizeLimit,
                                          bytes) != qvos::FileReadResult::kOk)
    return;
  m_pOffice->GetPresets()->SetPresetOrder(ZQOfficePresetInfo::ReadOrderText(bytes));
  m_pOffice->GetPresets()->RememberStoredOrder(path);
}

// ---- preset set and office control information --------------------------------------

int32_t QVUIOfficeSession::GetAllPresets(std::vector<ZQOfficePreset*>& out) const {
  return m_pOffice ? m_pOffice->GetPresets()->GetAllPresets(out) : kFailed;
}
int32_t QVUIOfficeSession::GetFactoryPresets(std::vector<ZQOfficePreset*>& out) const {
  return m_pOffice ? m_pOffice->GetPresets()->GetFactoryPresets(out) : kFailed;
}
int32_t QVUIOfficeSession::GetCustomPresets(std::vector<ZQOfficePreset*>& out) const {
  return m_pOffice ? m_pOffice->GetPresets()->GetCustomPresets(out) : kFailed;
}
int32_t QVUIOfficeSession::GetPresetSettings(const String& id, std::vector<ZQOfficePresetSetting>& out) const {
  return m_pOffice ? m_pOffice->GetPresets()->GetPresetSettings(id, out) : kFailed;
}
int32_t QVUIOfficeSession::GetPresetIdByTitle(const String& title, String& id) const {
  return m_pOffice ? m_pOffice->GetPresets()->GetPresetIdByTitle(title, id) : kFailed;
}
int32_t QVUIOfficeSession::GetPresetTitle(const String& id, bool translate, String& title) const {
  return m_pOffice ? m_pOffice->GetPresets()->GetPresetTitle(id, translate, title) : kFailed;
}
void QVUIOfficeSession::GetOfficeControls(std::vector<UIControl>& out) const {
  if (m_pOffice) m_pOffice->GetControls(out);
}
void QVUIOfficeSession::GetOfficeControl(const String& key, UIControl& out) const {
  if (m_pOffice) m_pOffice->GetControl(key, out);
}
void QVUIOfficeSession::GetOfficeControlValues(std::vector<StringPair>& out) const {
  if (m_pOffice) m_pOffice->GetControlValues(out);
}
void QVUIOfficeSession::GetOptionIconName(const String& key, const String& option, String& out, bool fallback) const {
  if (m_pOffice) m_pOffice->GetIcon(key, option, out, fallback);
}
bool QVUIOfficeSession::IsOfficeControlKey(const String& key) const {
  if (!m_pOffice) return false;
  for (const String& k : m_pOffice->GetControlKeys())
    if (k == key) return true;
  return false;
}
bool QVUIOfficeSession::IsAdditionalSettingKey(const String& key) const {
  return m_pOffice && m_pOffice->IsPopupControl(key);
}
bool QVUIOfficeSession::GetAccountingControls(String& title, std::vector<UIControl>& out) const {
  return m_pOffice && m_pOffice->GetAccountingPopupControls(title, out);
}
void QVUIOfficeSession::GetAdditionalSettingGroups(ZQOfficeControlGroups& out) const {
  if (m_pOffice) m_pOffice->GetPopupControlGroups(out);
}
void QVUIOfficeSession::GetPopUpMenuKeys(std::vector<String>& out) const {
  if (m_pOffice) m_pOffice->GetPopupMenuKeys(out);
}
bool QVUIOfficeSession::GetThirdPartyAuthControls(String& title, std::vector<UIControl>& out) const {
  return m_pOffice && m_pOffice->GetExternalAuthControls(title, out);
}
void QVUIOfficeSession::GetUIStateText(int index, String& out) const {
  out.clear();
  if (m_pOffice) out = m_pOffice->GetState(index);
}
void QVUIOfficeSession::SetUIStateText(int index, const String& text) {
  if (!m_pOffice) return;
  if (index != ZQOfficeCtlInfo::kSelectedPresetId && IsPrintingPreferences()) return;
  m_pOffice->SetState(index, text);
}

// ---- settings session, model and server ---------------------------------------------

int32_t QVUIOfficeSession::GetModelState() const {
  // The model's state value: whether it is bound to a live server.
  const ZQControlInfo* model = Model();
  return model && model->IsOnline() ? 1 : 0;
}
bool QVUIOfficeSession::IsPrintingPreferences() const {
  return m_pSession && officeview::Host().IsPrintingPreferences(*m_pSession);
}
int32_t QVUIOfficeSession::GetKeyDisplayName(const String& key, String& out) const {
  return m_pSession ? m_pSession->GetKeyDisplayName(key, out) : kFailed;
}
void QVUIOfficeSession::GetServerStatusTexts(String& state, String& detail, String& third) const {
  state.clear();
  detail.clear();
  third.clear();
  if (QVServer* server = Server()) server->GetStatusTexts(state, detail, third);
}
void QVUIOfficeSession::GetDiagnosticText(String& out) const {
  out.clear();
  if (m_pSession) out = officeview::Host().GetDiagnosticText(*m_pSession);
}
void QVUIOfficeSession::IsServerCommunication(bool& out) const {
  out = false;
  if (const ZQControlInfo* model = Model()) out = model->IsOnline();
}
void QVUIOfficeSession::UsesSpecialAlgorithm(bool& out) const {
  out = false;
  if (const ZQControlInfo* model = Model()) out = model->UsesSpecialAlgorithm();
}
bool QVUIOfficeSession::HasFlag(const String& key, const String& word) const {
  const ZQControlInfo* model = Model();
  return model && model->HasFlag(key, word);
}
bool QVUIOfficeSession::IsCredential(const String& key) const {
  return ZQControlInfo::IsCredentialOf(Model(), key);
}
uint32_t QVUIOfficeSession::GetNoteMaxLength(const String& key) const {
  const ZQControlInfo* model = Model();
  return model ? model->GetNoteMaxLength(key) : 0;
}
int32_t QVUIOfficeSession::GetValueRange(const String& key, String& minimum, String& maximum) const {
  minimum.clear();
  maximum.clear();
  const ZQControlInfo* model = Model();
  return model ? model->GetValueRange(key, minimum, maximum) : kFailed;
}
String QVUIOfficeSession::GetDescriptionFileName() const {
  const ZQControlInfo* model = Model();
  return model ? model->m_strPPDName : String();
}
void QVUIOfficeSession::GetServerInfo(uint32_t id, String& out) const {
  out.clear();
  if (QVServer* server = Server()) server->GetServerInfo(id, out);
}
void QVUIOfficeSession::GetServerString(String& out) const {
  out.clear();
  if (QVServer* server = Server()) server->GetServerString(1, out);
}
void QVUIOfficeSession::GetServerKey(String& out) const {
  out.clear();
  if (QVServer* server = Server()) out = server->GetServerKey();
}
bool QVUIOfficeSession::IsMarkhueAppEnabled() const {
  QVServer* server = Server();
  return server && server->IsMarkhueAppEnabled();
}
bool QVUIOfficeSession::QueryServerFlag() const {
  QVServer* server = Server();
  return server && server->IsReserved552Set();
}
int32_t QVUIOfficeSession::ValidateUser(bool check, const String& user, const String& password,
                                        int32_t& privileges) const {
  QVServer* server = Server();
  if (!server) return -1;
  const std::u16string name = qvtext::ToUtf16(user);
  std::u16string secret = qvtext::ToUtf16(password);
  int32_t rights = privileges;
  const int32_t r = server->ValidateUser(check ? 1 : 0, name.c_str(), secret.c_str(), &rights);
  // The password's copy does not outlive the check.
  std::fill(secret.begin(), secret.end(), u'\0');
  privileges = rights;
  return r;
}
void QVUIOfficeSession::GetServerBitmap(OfficeServerPicture& picture, int32_t kind) const {
  QVServer* server = Server();
  void* handle = nullptr;
  int32_t width = -1, height = -1, depth = -1;
  if (!server || !server->CallServerEntry312(&handle, &width, &height, &depth, kind)) return;
  // A picture that does not add up leaves the bitmap as it was.
  constexpr int64_t kMaxPixels = 16 * 1024 * 1024;
  if (!handle || width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels) return;
  const auto* pixels = static_cast<const unsigned char*>(handle);
  picture.rgb.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 3u);
  picture.handle = handle;
  picture.width = width;
  picture.height = height;
  picture.depth = depth;
}

/*
 * Holds the state of one server connection: its data, one settings model per device, the jobs and
 * the status texts. RunInitInfo loads the data, derives language and host mode from it, then
 * builds and prepares the models. After that GetControlInfo lends a shared model or builds a
 * separate one, and ReleaseControlInfo takes either back. Atomic flags let the destructor wait for
 * running work before it frees what that work uses. The status texts have a lock of their own, and
 * the functions at the end map locale names to language ids and text converters.
 */
#include "quillset/qvmanager/QVServer.h"

#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/font.h>

#include "platform/os/Prompt.h"
#include "platform/text/CodePage.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/qvmanager/TolvaLocaleResource.h"
#include "quillset/qvmanager/ZQVKRInfo.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace qvmgr {

// Uses the table's own release function when it has one, else the typed free of the data library.
// The caller's pointer is nulled, so a second call with the same variable does nothing.
void FreeTableBlock(const SDMFuncList* table, void** block) {
  if (!block || !*block) return;
  if (auto freeMemory = TableEntry<zqsdm::kSlotFreeMemory, 1>(table)) {
    freeMemory(block);
  } else {
    zqsdm::SDMFreeTyped(*block);
  }
  *block = nullptr;
}

String TakeTableText(const SDMFuncList* table, QVChar16** text) {
  // The copy has to be made before the block is freed; afterwards the caller's pointer is null.
  String copy = qvtext::FromUtf16(text ? *text : nullptr);
  if (text) FreeTableBlock(table, text);
  return copy;
}

}  // namespace qvmgr

using namespace qvmgr;

QVModelExtras::QVModelExtras() = default;
QVModelExtras::~QVModelExtras() = default;

namespace {

// Lets the toolkit run what waits while a start-up further up the stack ends.
void YieldToEventLoop() {
  // Without an application object there are no events to run, and the call only sleeps. The sleep
  // keeps the destructor's wait loops from spinning.
  if (wxAppConsole* app = wxAppConsole::GetInstance()) {
    if (app->HasPendingEvents()) app->ProcessPendingEvents();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

const KeyValuePairList& EmptyPairList() {
  // Static because callers return it by reference, so it must outlive the call.
  static const KeyValuePairList empty;
  return empty;
}

}  // namespace

// The match is case-sensitive and any other scope gives 0. Mode 1 makes GetControlInfo use device
// 0 for every request.
int HostModeOfScope(const String& scope) {
  if (scope == L"OPD") return 2;
  if (scope == L"Driver") return 1;
  return 0;
}

QVServer::QVServer(uint64_t serverIndex, SDMFuncList* table)
    : m_pSDMData(new zqsdm::CSDMData), m_pTable(table), m_uServerIndex(serverIndex),
      m_pLocaleResource(new TolvaLocaleResource(this)) {}

QVServer::~QVServer() {
  // Set before the waits so that a running InitInfo skips the feature flags and the settings
  // refresh if it has not reached them yet. Data, jobs and models are freed only once both flags
  // are clear, because that work still uses them.
  m_bClosing = true;
  while (m_bInitialising.load()) YieldToEventLoop();
  while (m_bPreloading.load()) YieldToEventLoop();
  m_pSDMData.reset();
  ClearJobs();
  DeleteControlInfos();
  m_pLocaleResource.reset();
}

// Language and host mode come from the loaded data, so loading is first. Only a failed load or
// model build gives false; a model that cannot be prepared just ends the loop, leaving the later
// ones unprepared, and the result is still true.
bool QVServer::InitInfo(const LanguageReport& languageFound) {
  if (!LoadServerData()) return false;
  m_iLanguage = GetLanguageId(m_pSDMData->m_szLocale);
  if (languageFound) languageFound(m_iLanguage);
  m_iHostMode = HostModeOfScope(m_pSDMData->m_szControlScope);
  ReadMaxCopies();
  if (!BuildControlInfos()) {
    wxLogError("QVServer::InitInfo Err 0xA002");
    m_iStatus = kStatusNoModel;
    return false;
  }
  if (!m_bClosing) ReadFeatureFlags();
  for (std::size_t i = 0; i < m_models.size(); ++i)
    if (!PrepareControlInfo(m_models[i], static_cast<int32_t>(i))) break;
  // The models take the server's key defaults, size catalog and favourites.
  if (!m_bClosing) RefreshServerSettings();
  return true;
}

bool QVServer::RunInitInfo(const LanguageReport& languageFound) {
  m_bInitialising = true;
  bool ok = InitInfo(languageFound);
  if (!ok) {
    wxLogError("QVServer::InitInfo Err 0xA003");
    m_iStatus = kStatusStartFailed;
  }
  m_bLoaded = ok;
  // Cleared after the last write to a member: the destructor waits on this flag and may free the
  // object as soon as it is false.
  m_bInitialising = false;
  return ok;
}

ZQControlInfo* QVServer::GetControlInfo(int32_t device) {
  if (m_iHostMode == 1) device = 0;
  ZQControlInfo* model = nullptr;
  // A clear per-request flag lends the shared model of the device; a set flag builds a new one,
  // which the caller hands back through ReleaseControlInfo. A device outside the flag list gets
  // neither, so the prompt appears and the result is null.
  if (device >= 0 && static_cast<std::size_t>(device) < m_perRequest.size()) {
    if (!m_perRequest[device] && static_cast<std::size_t>(device) < m_models.size()) {
      model = m_models[device];
    } else if (m_perRequest[device]) {
      model = CreateControlInfo(device);
      if (model) PrepareControlInfo(model, device);
    }
  }
  if (!model)
    qvos::ShowPrompt("Either controller failed to create or Dynamic data is corrupt", "QV failed to start UI",
                     wxOK | wxICON_INFORMATION | wxCENTRE);
  return model;
}

void QVServer::ReleaseControlInfo(ZQControlInfo* model) {
  m_bResetJobs = true;
  // A shared model stays with the server: it is reset for the next user and its flag cleared, so
  // it can be lent again. Any other model was built for one request and is deleted below.
  for (std::size_t k = 0; k < m_models.size(); ++k) {
    if (m_models[k] == model) {
      m_perRequest[k] = false;
      model->ResetJobSettings();
      return;
    }
  }
  // Extras are keyed by the model's address, so the entry must go with the model, or a later model
  // at the same address would find it.
  m_extras.erase(model);
  delete model;
}

void QVServer::SetPerRequest(int32_t device, bool perRequest) {
  if (device < 0) return;
  // Devices skipped by the growth are marked per-request: with one entry, a call for device 3
  // makes four, and devices 1 and 2 become true.
  if (static_cast<std::size_t>(device) >= m_perRequest.size()) m_perRequest.resize(device + 1, true);
  m_perRequest[device] = perRequest;
}

// The result is borrowed from the map and ends when the model is released; null means the model
// has no extras.
QVModelExtras* QVServer::GetModelExtras(const ZQControlInfo* model) {
  auto it = m_extras.find(model);
  return it == m_extras.end() ? nullptr : it->second.get();
}

String QVServer::GetServerKey() const {
  if (m_bClosing) return String();
  return m_pSDMData ? m_pSDMData->m_szServer : String();
}

bool QVServer::IsLocalServer() {
  auto isLocal = TableEntry<zqsdm::kSlotIsLocalHost, 1>(m_pTable);
  if (!isLocal) return false;
  // The wide text is kept in a named variable so that its pointer stays valid during the table
  // call.
  std::u16string host = Wide(GetServerKey());
  return isLocal(m_pTable->handle, host.c_str()) != 0;
}

// An index out of range falls back to record 0: with two devices, 5 and -1 give 0. Record 0 need
// not exist, so callers check for an empty device list first.
int32_t QVServer::DeviceRecordIndex(int32_t device) const {
  const int32_t count = static_cast<int32_t>(m_pSDMData->m_devices.size());
  return device < 0 || device >= count ? 0 : device;
}

// With no device record at all there is nothing to lend: an empty list, never
// a record that is not there.
const KeyValuePairList& QVServer::GetDeviceDefaults(int32_t device) const {
  if (m_pSDMData->m_devices.empty()) return EmptyPairList();
  return m_pSDMData->m_devices[DeviceRecordIndex(device)].m_keyDefaults;
}

const KeyValuePairList& QVServer::GetInstalledOptions(int32_t device) const {
  if (m_pSDMData->m_devices.empty()) return EmptyPairList();
  return m_pSDMData->m_devices[DeviceRecordIndex(device)].m_installedOptions;
}

String QVServer::GetDeviceDefaultValue(const String& key, int32_t device) const {
  return FindPairValue(GetDeviceDefaults(device), key);
}

void QVServer::SetDeviceDefaultValue(int32_t device, const KeyValuePair& pair) {
  if (m_pSDMData->m_devices.empty()) return;
  SetPairValue(m_pSDMData->m_devices[DeviceRecordIndex(device)].m_keyDefaults, pair);
}

void QVServer::ClearJobs() {
  for (QVJob*& job : m_jobs) {
    delete job;
    job = nullptr;
  }
  m_jobs.clear();
}

int32_t QVServer::GetBookletMakerVersion() const {
  int32_t highest = 0;
  for (const ZQControlInfo* model : m_models)
    if (model && model->m_iBMVersion > highest) highest = model->m_iBMVersion;
  return highest;
}

// 0 means either that there is no first job or that it is on the first device.
int32_t QVServer::GetFirstJobDeviceIndex() const {
  return m_jobs.empty() || !m_jobs[0] ? 0 : m_jobs[0]->m_iDevIndex;
}

String QVServer::GetFirstJobDeviceName() const {
  return m_jobs.empty() || !m_jobs[0] ? String() : m_jobs[0]->m_strDeviceName;
}

// A null pointer counts as open; any other must point to a QVServer that still exists.
bool QVServer::IsServerOpen(void* server) {
  return !server || !static_cast<QVServer*>(server)->IsClosing();
}

// ---- status texts ----------------------------------------------------------

namespace {

// One lock serves all servers in the process.
std::mutex& StatusLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void QVServer::SetStatus(int32_t kind, const String& id, const String& text) {
  static const wchar_t* const kStateIds[] = {L"STR_IDLE",     L"VID_idle",        L"VID_ST_IDLE", L"STR_PRINTING",
                                             L"VID_printing", L"VID_ST_PRINTING", L"STR_BUSY"};
  std::lock_guard<std::mutex> guard(StatusLock());
  // State and detail replace each other: id "vid_printing" stores the text as state and clears the
  // detail, an unlisted id does the reverse. Kind 1 touches only the third text, and other kinds
  // change nothing.
  if (kind == 0) {
    bool state = false;
    for (const wchar_t* s : kStateIds)
      if (id.CmpNoCase(s) == 0) {
        state = true;
        break;
      }
    m_szStateText = state ? text : String();
    m_szDetailText = state ? String() : text;
  } else if (kind == 1) {
    m_szThirdText = text;
  }
}

void QVServer::GetStatusTexts(String& state, String& detail, String& third) const {
  // All three texts are copied under one lock, so they belong to the same moment.
  std::lock_guard<std::mutex> guard(StatusLock());
  state = m_szStateText;
  detail = m_szDetailText;
  third = m_szThirdText;
}

bool QVServer::HasThirdStatusText() const {
  std::lock_guard<std::mutex> guard(StatusLock());
  return !m_szThirdText.empty();
}

// ---- language and text encoding ----------------------------------------------

int32_t QVServer::GetLanguageId(const String& locale) {
  static const struct {
    const wchar_t* locale;
    int32_t id;
  } kLanguages[] = {{L"en", 0},     {L"en_gb", 1},  {L"fr", 2},     {L"de", 4},     {L"it", 3},     {L"ja", 8},
                    {L"pt", 6},     {L"es", 5},     {L"nl", 7},     {L"zh_CN", 9},  {L"zh_GBK", 9}, {L"zh", 9},
                    {L"zh_TW", 10}, {L"sv", 11},    {L"no", 12},    {L"fi", 13},    {L"da", 14},    {L"ru", 15},
                    {L"tr", 16},    {L"cs_CZ", 19}, {L"pl", 17},    {L"ko_KR", 18}, {L"vi", 20},    {L"ms", 21},
                    {L"id", 22},    {L"th", 23}};
  for (const auto& l : kLanguages) {
    if (locale == l.locale) return l.id;
    // Reached only at the "pt" entry, so Brazilian Portuguese matches in any letter case while the
    // table's own names must match exactly. An unknown locale ends at 0, the same id as "en".
    if (l.id == 6 && locale.CmpNoCase(L"pt_br") == 0) return 6;
  }
  return 0;
}

bool IsUnicodeLocale(const String& locale) {
  for (const wchar_t* l : {L"ko_KR", L"cs_CZ", L"pl", L"vi", L"ms", L"id"})
    if (locale.CmpNoCase(l) == 0) return true;
  return false;
}

// The caller owns the new converter. Names match in any letter case, and a locale not named here,
// such as "en" or "fr", gets the Mac Roman one.
wxMBConv* MakeTextConverter(const String& locale) {
  auto is = [&](const wchar_t* name) { return locale.CmpNoCase(name) == 0; };
  auto page = [](const char* name) { return new qvtext::CodePageConverter(name); };
  if (is(L"ja")) return page("CP932");
  if (is(L"zh") || is(L"zh_GBK") || is(L"zh_CN")) return page("CP936");
  if (is(L"zh_TW")) return page("CP950");
  if (is(L"utf8")) return new wxMBConvUTF8;
  if (is(L"ru")) return page("CP1251");
  if (is(L"tr")) return page("CP1254");
  if (is(L"th")) return page("CP874");
  if (IsUnicodeLocale(locale)) return new wxMBConvUTF8;
  return page("MACINTOSH");  // Mac Roman, by its iconv name
}

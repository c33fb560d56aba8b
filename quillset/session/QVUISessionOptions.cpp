// Installed-option tests, sizes and constraint swaps of the settings session.
#include <algorithm>
#include <cwchar>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"

namespace {

// Leading decimal digits as the C library reads them; 0 without any.
long SessionLeadingNumber(const String& text) { return std::wcstol(text.wc_str(), nullptr, 10); }

bool SessionSameNoCase(const String& a, const wchar_t* b) { return a.CmpNoCase(b) == 0; }

String SessionColorantKey(int n) { return L"ZQColorant" + IntToString(n) + L"Opt"; }

const wchar_t kSessionFallbackSize[] = L"612 792";

}  // namespace

bool QVUISession::JobEntryHas(const wchar_t* key, const wchar_t* value) const {
  for (const StringPair& p : GetJobEntry())
    if (SessionSameNoCase(p.key, key) && SessionSameNoCase(p.value, value)) return true;
  return false;
}

bool QVUISession::IsColorantOptionOn(int n) const {
  const String key = SessionColorantKey(n);
  for (const StringPair& p : GetJobEntry()) {
    if (SessionSameNoCase(p.key, L"ZQClearCoatOpt") && SessionSameNoCase(p.value, L"True")) return true;
    if (SessionSameNoCase(p.key, key.wc_str()))
      return !SessionSameNoCase(p.value, L"False") && !SessionSameNoCase(p.value, L"CustomRed");
  }
  return false;
}

bool QVUISession::IsAnyColorantOptionOn() const {
  if (!m_pControlInfo || SessionLeadingNumber(m_pControlInfo->GetCDIVersion()) < 20) return false;
  const long count = m_pControlInfo->GetColorantCount();
  for (long n = 1; n <= count; ++n)
    if (IsColorantOptionOn(static_cast<int>(n))) return true;
  return false;
}

bool QVUISession::HasClearColorantOption() const {
  if (!m_pControlInfo) return false;
  const long version = SessionLeadingNumber(m_pControlInfo->GetCDIVersion());
  if (version < 20 || version > 39) return false;
  const long count = m_pControlInfo->GetColorantCount();
  const KeyValuePairList entry = GetJobEntry();
  for (long n = 1; n <= count; ++n) {
    const String key = SessionColorantKey(static_cast<int>(n));
    auto it = std::find_if(entry.begin(), entry.end(), [&key](const StringPair& p) { return p.key == key; });
    if (it != entry.end() && SessionSameNoCase(it->value, L"CLEAR")) return true;
  }
  return false;
}

bool QVUISession::IsSlitOptionOn() const { return JobEntryHas(L"ZQSlitOpt", L"Slit"); }
bool QVUISession::IsCreaseOptionOn() const { return JobEntryHas(L"ZQCreaseOpt", L"ON"); }
bool QVUISession::IsFinisherSD513() const { return JobEntryHas(L"ZQOpt_Finisher_SD501_506", L"SD513"); }
bool QVUISession::IsFinisherSD501To506() const { return JobEntryHas(L"ZQOpt_Finisher_SD501_506", L"True"); }
bool QVUISession::IsSquareFoldOptionOn() const { return JobEntryHas(L"ZQSquareFoldOpt", L"Squarefold"); }

bool QVUISession::HasGlossAdjustment() const {
  if (!m_pControlInfo) return false;
  std::vector<String> keys;
  m_pControlInfo->GetSubGroupKeys(L"KDMedia", L"KDGlossLevel", keys);
  return std::find(keys.begin(), keys.end(), String(L"*ZQGlossAdjustment")) != keys.end() ||
         std::find(keys.begin(), keys.end(), String(L"*ZQGlossAdjustmentD")) != keys.end();
}

bool QVUISession::CanShowAPPEOption() const {
  if (m_pServer && (m_pServer->IsNewServerGeneration() || m_pServer->GetSheetwrightTabVersion() == 2)) return true;
  return !m_pControlInfo || !m_pControlInfo->IsMixedMediaInUseForJob(-1);
}

bool QVUISession::IsCreaseKey(const String& key) const {
  if (!m_pControlInfo || !m_pControlInfo->FindControl(key)) return false;
  return SessionSameNoCase(key, L"*ZQCrease") || SessionSameNoCase(key, L"*ZQCreaseType");
}

// ---- sizes ------------------------------------------------------------------

String QVUISession::FindSizeOption(const String& key, int32_t width, int32_t height) const {
  if (!m_pControlInfo) return String();
  std::vector<String> options;
  m_pControlInfo->GetOptionKeys(key, options);
  for (const String& option : options) {
    int32_t w = 0, h = 0;
    if (m_pControlInfo->GetCustomSizeInfo(option, w, h, L"Point") >= 0 && w == width && h == height) return option;
  }
  return String();
}

bool QVUISession::IsShortEdgeFeed(const String& option) const {
  // A size the description does not list (a "w h" text) by its shape.
  return m_pControlInfo && m_pControlInfo->IsSizeShortEdgeFirst(option);
}

KeyValuePairList QVUISession::GetJobList(int32_t job) const {
  QVJob* record = m_pJobManager ? m_pJobManager->GetJob(job) : nullptr;
  return record ? record->m_szSettings : KeyValuePairList();
}

String QVUISession::GetConfigSizeText(const wchar_t* name) const {
  if (!m_pUIConfig) return String();
  const String key(name);
  if (key == L"CustomPageSize") return m_pUIConfig->m_customPageSize;
  if (key == L"CustomDocumentSize") return m_pUIConfig->m_customDocumentSize;
  return String();
}

void QVUISession::GetJobCustomPrintSize(int32_t job, String& text) const {
  const KeyValuePairList list = GetJobList(job);
  auto find = [&list](const wchar_t* key) {
    return std::find_if(list.begin(), list.end(), [key](const StringPair& p) { return p.key == key; });
  };
  auto print = find(L"ZQPrintSize");
  String size, customKey = L"CustomPrintSize";
  if (print == list.end() || (IsDriverHost() && SessionSameNoCase(print->value, L"SameAsPageSize"))) {
    size = FindPairValue(list, L"PageSize");
    customKey = L"CustomPageSize";
  } else {
    size = print->value;
  }
  if (size.length() >= 6 && size.StartsWith(L"Custom")) {
    text = FindPairValue(list, customKey);
    return;
  }
  text = GetConfigSizeText(L"CustomPageSize");
  if (text.empty()) text = kSessionFallbackSize;
}

void QVUISession::GetJobCustomPageSize(int32_t job, String& text) const {
  const KeyValuePairList list = GetJobList(job);
  const String size = FindPairValue(list, L"PageSize");
  if (size.length() >= 6 && size.StartsWith(L"Custom")) {
    text = FindPairValue(list, L"CustomPageSize");
    return;
  }
  text = GetConfigSizeText(L"CustomDocumentSize");
  if (text.empty()) text = kSessionFallbackSize;
}

// The model's record of the printed custom size (keys *ZQCustomPrintSize...)
// is its "page size info"; the document size record is its "print size info".
void QVUISession::UpdateCustomPrintSize(std::vector<String>& sizes) {
  if (!m_pControlInfo) return;
  const String sizeKey = IsDriverHost() ? L"*ZQPrintSize" : L"*PageSize";
  if (!m_pControlInfo->FindControl(sizeKey)) return;
  const std::size_t count = m_pJobManager ? m_pJobManager->Jobs().size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    String text;
    GetJobCustomPrintSize(static_cast<int32_t>(i), text);
    sizes.push_back(text);
  }
  String forModel;
  if (count == 1) {
    forModel = sizes.back();
  } else if (count > 1) {
    forModel = GetConfigSizeText(L"CustomPageSize");
    if (forModel.empty()) forModel = kSessionFallbackSize;
  }
  m_pControlInfo->SetCustomPageSize(forModel);
}

void QVUISession::UpdateCustomDocumentSize() {
  if (!m_pControlInfo || !m_pControlInfo->FindControl(L"*PageSize")) return;
  String text;
  GetJobCustomPageSize(0, text);
  m_pControlInfo->SetCustomPrintSize(text);
}

void QVUISession::RefreshCustomSizeTexts() {
  if (!m_pControlInfo) return;
  const String sizeKey = IsDriverHost() ? L"*ZQPrintSize" : L"*PageSize";
  if (!m_pControlInfo->FindControl(sizeKey)) return;
  const String custom = ZQControlInfo::GetCustomPageSizeKey();
  String display;
  m_pControlInfo->ValueToDisplayWithSize(custom, m_pControlInfo->FormatCustomPageSize(-1), display, -1);
  if (!IsDriverHost()) {
    m_pControlInfo->SetOptionDisplayText(L"*PageSize", L"CustomPageSize0", display);
    return;
  }
  m_pControlInfo->SetOptionDisplayText(L"*ZQPrintSize", L"CustomPrintSize", display);
  String pageDisplay, converted;
  m_pControlInfo->ValueToDisplay(L"*PageSize", L"CustomPageSize0", pageDisplay);
  if (m_pControlInfo->ValueToDisplayWithSize(custom, pageDisplay, converted, -1) >= 0)
    m_pControlInfo->SetOptionDisplayText(L"*PageSize", L"CustomPageSize0", converted);
}

void QVUISession::RefreshCustomDocumentSizeText() {
  if (!m_pControlInfo || !m_pControlInfo->FindControl(L"*PageSize")) return;
  const String size = m_pControlInfo->FormatCustomPrintSize(-1);
  String display;
  m_pControlInfo->ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), size, display, -1);
  m_pControlInfo->SetOptionDisplayText(L"*PageSize", L"CustomPageSize0", display);
  m_pControlInfo->SetCustomPrintSize(size);
}

int32_t QVUISession::CustomSizeDisplayToValue(const String& display, String& value) const {
  ZQCustomSizeInfo* record = m_pControlInfo ? m_pControlInfo->GetCustomPageSizeInfo() : nullptr;
  return record ? record->DisplayToValue(display, value) : ZQ_FAILED;
}

bool QVUISession::IsLandscape() const {
  if (!m_pControlInfo) return false;
  String value;
  const wchar_t* key = m_pControlInfo->FindControl(L"*ZQOrientation") ? L"*ZQOrientation" : L"*ZQDrvOrientation";
  if (m_pControlInfo->GetCurrentValue(key, value) < 0) return false;
  return value == L"Landscape";
}

// ---- constraint swaps ----------------------------------------------------------

void QVUISession::SwapConstraintStates(const std::vector<StringPair>& first, const std::vector<StringPair>& partners,
                                       std::vector<bool>& states) {
  if (!m_pControlInfo) return;
  struct Remembered {
    String key;
    bool state;
    std::size_t position;
  };
  std::vector<Remembered> settings;
  const std::size_t count = std::min({first.size(), partners.size(), states.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const bool wanted = states[i];
    if (!first[i].value.empty()) {
      bool state = wanted;
      if (m_pControlInfo->SwapConstraintState(first[i], partners[i], state, false) >= 0) {
        states[i] = state;
      } else if (wanted && m_pControlInfo->AddUIConstraint(first[i], partners[i], true, 0) >= 0) {
        states[i] = false;
      }
      continue;
    }
    auto seen = std::find_if(settings.begin(), settings.end(),
                             [&](const Remembered& r) { return r.key == first[i].key; });
    if (seen == settings.end()) settings.push_back(Remembered{first[i].key, wanted, i});
  }
  for (const Remembered& r : settings) {
    std::vector<bool> previous;
    m_pControlInfo->SetOptionFlagForKeys(std::vector<String>{r.key}, previous, r.state);
    if (!previous.empty()) states[r.position] = previous.front();
  }
}

// Colorant names and texts, the colour-setting rules of the session and the
// model's built-in setting texts.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

namespace {

String ColorSlotKey(long n) { return L"ZQColorant" + IntToString(static_cast<int>(n)) + L"Opt"; }

struct ColorTextRow {
  const wchar_t* key;
  const wchar_t* text;
};

const ColorTextRow kColorTonerTexts[] = {
    {L"ZQColorantArea_Clear", L"Clear toner mode:"},
    {L"ZQColorantArea_NonWhiteArea_Clear", L"Apply Clear toner to 'Clear' spot color(s) and selected objects:"},
    {L"ZQColorantArea_None_Clear", L"Use alternate color for 'Clear' spot color(s) if present"},
    {L"ZQColorantArea_FullPrintArea_Clear", L"Apply Clear toner to full page"},
    {L"ZQColorantArea_DoNotApply_Clear", L"Do not print Clear toner"},
    {L"ZQColorantArea_White", L"White toner mode:"},
    {L"ZQColorantArea_NonWhiteArea_White", L"Apply White toner to spot color(s)"},
    {L"ZQColorantArea_None_White", L"Use alternate color for 'White' spot color(s) if present"},
    {L"ZQColorantArea_FullPrintArea_White", L"Apply White toner to full page"},
    {L"ZQColorantArea_DoNotApply_White", L"Do not print White toner"},
};

const ColorTextRow kColorSpecialtyTexts[] = {
    {L"ZQColorantArea_Clear", L"Clear Specialty color mode"},
    {L"ZQColorantArea_NonWhiteArea_Clear", L"Apply Clear to 'Clear' spot color(s) and selected:"},
    {L"ZQColorantArea_None_Clear", L"Use alternate color for 'Clear' spot color(s) if present"},
    {L"ZQColorantArea_FullPrintArea_Clear", L"Apply Clear to full page"},
    {L"ZQColorantArea_DoNotApply_Clear", L"Do not print Clear"},
    {L"ZQColorantArea_CMYKArea_Clear", L"Apply Clear specialty color to all areas printed with CMYK"},
    {L"ZQColorantArea_ReplaceCMYK_Clear", L"Replace CMYK with Clear"},
    {L"ZQColorantArea_White", L"White Specialty color mode"},
    {L"ZQColorantArea_NonWhiteArea_White", L"Apply White to 'White' spot color(s) and selected:"},
    {L"ZQColorantArea_None_White", L"Use alternate color for 'White' spot color(s) if present"},
    {L"ZQColorantArea_FullPrintArea_White", L"Apply White to full page"},
    {L"ZQColorantArea_DoNotApply_White", L"Do not print White"},
    {L"ZQColorantArea_CMYKArea_White", L"Apply White specialty color to all areas printed with CMYK"},
    {L"ZQColorantArea_ReplaceCMYK_White", L"Replace CMYK with White"},
};

// Gold and silver have no full-page row.
const ColorTextRow kColorDryInkTexts[] = {
    {L"ZQColorantArea_Clear", L"Clear Dry Ink Mode"},
    {L"ZQColorantArea_NonWhiteArea_Clear", L"Apply for 'Clear' spot color(s) and selected objects:"},
    {L"ZQColorantArea_None_Clear", L"Use alternate color for Clear Dry Ink (if present)"},
    {L"ZQColorantArea_FullPrintArea_Clear", L"Apply to full page"},
    {L"ZQColorantArea_DoNotApply_Clear", L"Do not print 'Clear' spot color(s)"},
    {L"ZQColorantArea_Gold", L"Gold Dry Ink Mode"},
    {L"ZQColorantArea_NonWhiteArea_Gold", L"Apply for 'Gold' spot color(s) and selected objects:"},
    {L"ZQColorantArea_None_Gold", L"Use alternate color for Gold Dry Ink (if present)"},
    {L"ZQColorantArea_DoNotApply_Gold", L"Do not print 'Gold' spot color(s)"},
    {L"ZQColorantArea_Silver", L"Silver Dry Ink Mode"},
    {L"ZQColorantArea_NonWhiteArea_Silver", L"Apply for 'Silver' spot color(s) and selected objects:"},
    {L"ZQColorantArea_None_Silver", L"Use alternate color for Silver Dry Ink (if present)"},
    {L"ZQColorantArea_DoNotApply_Silver", L"Do not print 'Silver' spot color(s)"},
    {L"ZQColorant_LimitCoverage_Clear", L"Clear Dry Ink limit"},
    {L"ZQColorant_LimitCoverage_Gold", L"Gold Dry Ink limit"},
    {L"ZQColorant_LimitCoverage_Silver", L"Silver Dry Ink limit"},
};

template <std::size_t N>
void ColorAppendTable(ZQControlInfo* model, const ColorTextRow (&rows)[N]) {
  if (!model) return;
  std::vector<String> keys, texts;
  for (const ColorTextRow& row : rows) {
    keys.push_back(row.key);
    texts.push_back(Translate(row.text));
  }
  model->AppendKeyValuePairs(keys, texts);
}

String ColorCurrentValue(const ZQControlInfo* model, const wchar_t* key) {
  String value;
  if (model->GetCurrentValue(key, value) < 0) value.clear();
  return value;
}

// The current output-profile pair, then (keyword, text) for each server
// profile name that a profile-names pair and a profile-texts pair lead to.
std::vector<StringPair> ColorProfileOptions(const ZQControlInfo* model, const std::vector<String>& serverNames) {
  std::vector<StringPair> options, names, texts;
  StringPair current;
  model->GetOutputProfileSetting(current);
  if (!current.value.empty()) options.push_back(current);
  model->GetOutputProfileList(names);
  model->GetOutputProfileTexts(texts);
  for (const String& name : serverNames) {
    auto named = std::find_if(names.begin(), names.end(), [&](const StringPair& p) { return p.value == name; });
    if (named == names.end()) continue;
    auto text = std::find_if(texts.begin(), texts.end(), [&](const StringPair& p) { return p.key == named->key; });
    if (text != texts.end()) options.push_back(StringPair(named->key, text->value));
  }
  return options;
}

String ColorExpertValue(const ZQControlInfo* model, const wchar_t* key) {
  const ZQHuecraftExpertInfo* expert = model->GetHuecraftExpertInfo();
  return expert ? expert->GetSavedValue(key) : String();
}

}  // namespace

// ---- colorant names and texts ------------------------------------------------

void QVUISession::UpdateColorantNames() {
  if (!m_pControlInfo || m_pControlInfo->IsDispUIStrForSpecTonerFromPPDKey()) return;
  const String version = m_pControlInfo->GetCDIVersion();
  if (ReadLeadingInt(version) < 20) return;
  if (m_pControlInfo->IsPendingKeyValuesEmpty()) {
    if (version == L"20") {
      AddTonerModeTexts();
      AddColorantAreaTexts();
    } else if (version == L"22") {
      AddSpecialtyColorModeTexts();
    } else if (version == L"21") {
      AddDryInkModeTexts();
    } else {
      AddColorantAreaTexts();
    }
  }
  const long count = m_pControlInfo->GetColorantCount();
  const KeyValuePairList entry = GetJobEntry();
  for (long n = 1; n <= count; ++n) ApplyColorantName(static_cast<int32_t>(n), FindPairValue(entry, ColorSlotKey(n)));
}

void QVUISession::AddTonerModeTexts() { ColorAppendTable(m_pControlInfo, kColorTonerTexts); }
void QVUISession::AddSpecialtyColorModeTexts() { ColorAppendTable(m_pControlInfo, kColorSpecialtyTexts); }
void QVUISession::AddDryInkModeTexts() { ColorAppendTable(m_pControlInfo, kColorDryInkTexts); }

void QVUISession::AddColorantAreaTexts() {
  if (!m_pControlInfo) return;
  std::vector<String> options;
  m_pControlInfo->GetOptionKeys(L"*ZQColorantDispString", options);
  std::vector<String> keys, texts;
  for (const String& option : options) {
    String text;
    if (m_pControlInfo->ValueToDisplayWithSize(L"*ZQColorantDispString", option, text, -1) < 0) text.clear();
    keys.push_back(L"ZQColorantArea_" + option);
    texts.push_back(text);
  }
  m_pControlInfo->AppendKeyValuePairs(keys, texts);
}

void QVUISession::ApplyColorantName(int32_t slot, const String& name) {
  if (m_pControlInfo) m_pControlInfo->ApplyColorantAreaTexts(slot, name);
}

// ---- job-entry colour tests ------------------------------------------------------

bool QVUISession::IsAutoTwoPass() const {
  return FindPairValue(GetJobEntry(), L"ZQAutoTwoPass").CmpNoCase(L"True") == 0;
}

bool QVUISession::HasSpecialColorant() const {
  if (!m_pControlInfo || ReadLeadingInt(m_pControlInfo->GetCDIVersion()) < 20) return false;
  const long count = m_pControlInfo->GetColorantCount();
  const KeyValuePairList entry = GetJobEntry();
  for (long n = 1; n <= count; ++n) {
    const String key = ColorSlotKey(n);
    auto it = std::find_if(entry.begin(), entry.end(), [&key](const StringPair& p) { return p.key == key; });
    if (it != entry.end() && it->value.CmpNoCase(L"Special") == 0) return true;
  }
  return false;
}

// ---- output profiles and curves -----------------------------------------------------

void QVUISession::UpdateOutputProfileMaps() {
  if (!m_pControlInfo) return;
  std::vector<String> options;
  m_pControlInfo->GetOptionKeys(L"*ZQOutProfile", options);
  std::vector<StringPair> texts;
  for (const String& option : options) {
    String text;
    if (m_pControlInfo->ValueToDisplayWithSize(L"*ZQOutProfile", option, text, -1) < 0) text.clear();
    texts.push_back(StringPair(option, text));
  }
  m_pControlInfo->SetOutputProfileTexts(texts);
  KeyValuePairList names;
  if (m_pServer) m_pServer->GetOutputProfiles(options, names);
  m_pControlInfo->SetOutputProfileServerList(std::vector<StringPair>(names.begin(), names.end()));
}

void QVUISession::UpdateOutputProfiles(bool apply, bool load) {
  if (!m_pControlInfo || !m_pControlInfo->FindControl(L"*ZQOutProfile")) return;
  if (load) LoadKeyServerData(L"*ZQOutProfile");
  // Its value and its new options shown at once.
  qvchange::ChangeSink::Batch batch = BeginChange();
  const String mode = ColorCurrentValue(m_pControlInfo, L"*ZQColorMode");
  const String colorants = ColorCurrentValue(m_pControlInfo, L"*ZQProcessNColorants");
  const String colorantSet = mode.CmpNoCase(L"CMYKPLUS") == 0 ? colorants : String(L"CMYK");
  String value = ColorExpertValue(m_pControlInfo, L"*ZQOutProfile");

  std::vector<String> modes;
  m_pControlInfo->GetOptionKeys(L"*ZQColorMode", modes);
  if (std::find(modes.begin(), modes.end(), String(L"CMYKPLUS")) != modes.end()) {
    std::vector<String> serverNames;
    String serverDefault;
    if (m_pServer) m_pServer->GetProfileList(colorantSet, serverNames, serverDefault);
    if (!serverDefault.empty() && value.CmpNoCase(L"DEFAULT_MEDIA") != 0) {
      std::vector<StringPair> names;
      m_pControlInfo->GetOutputProfileList(names);
      auto it = std::find_if(names.begin(), names.end(),
                             [&serverDefault](const StringPair& p) { return p.value == serverDefault; });
      if (it != names.end()) value = it->key;
    }
    std::vector<ZQOptionConflicts> saved;
    m_pControlInfo->SetOptions(L"*ZQOutProfile", ColorProfileOptions(m_pControlInfo, serverNames), saved, false);
  }
  if (apply) WriteValue(L"*ZQOutProfile", value);
  m_changes.Mention(L"*ZQOutProfile");
}

void QVUISession::UpdateOutProfileNonSpot(bool apply, bool rebuild) {
  if (!m_pControlInfo || !m_pControlInfo->FindControl(L"*ZQOutProfileNonSpot")) return;
  // Its value and its new options shown at once.
  qvchange::ChangeSink::Batch batch = BeginChange();
  if (apply) {
    WriteValue(L"*ZQOutProfileNonSpot", ColorExpertValue(m_pControlInfo, L"*ZQOutProfile"));
    m_changes.Mention(L"*ZQOutProfileNonSpot");
  }
  if (!rebuild) return;
  std::vector<String> serverNames;
  String serverDefault;
  if (m_pServer) m_pServer->GetProfileList(L"CMYK", serverNames, serverDefault);
  std::vector<ZQOptionConflicts> saved;
  m_pControlInfo->SetOptions(L"*ZQOutProfileNonSpot", ColorProfileOptions(m_pControlInfo, serverNames), saved, false);
  m_changes.Mention(L"*ZQOutProfileNonSpot");
}

void QVUISession::UpdateCurveAdjust(bool reset, bool load) {
  if (!m_pControlInfo || !m_pControlInfo->FindControl(L"*ZQCurveAdjust")) return;
  if (load) LoadKeyServerData(L"*ZQCurveAdjust");
  // Its value and its new options shown at once.
  qvchange::ChangeSink::Batch batch = BeginChange();
  m_pControlInfo->UpdateCurveAdjustOptions();
  if (reset) {
    String value;
    m_pControlInfo->GetPPDDefault(L"*ZQCurveAdjust", value);
    WriteValue(L"*ZQCurveAdjust", value);
  }
  m_changes.Mention(L"*ZQCurveAdjust");
}

void QVUISession::SetAllCurveOptions() {
  if (m_pControlInfo) m_pControlInfo->SetAllCurveAdjustOptions();
}

void QVUISession::ShowColorExpertKeys() {
  if (!m_pControlInfo) return;
  static const wchar_t* const kKeys[] = {L"*ZQHTScreen",      L"*ZQMltClrPrntMap", L"*ZQSubstColors",
                                         L"*ZQPaperSim",      L"*ZQProgressives",  L"*ZQTrapping",
                                         L"*ZQHTScreen",      L"*ZQCompOverprint", L"*ZQTintpoint",
                                         L"*ZQSpotPriority",  L"*ZQCompOverprintWSpot"};
  for (const wchar_t* key : kKeys)
    if (m_pControlInfo->FindControl(key)) m_pControlInfo->SetHiddenInDriverUI(key, false);
}

// ---- built-in setting texts ------------------------------------------------------------

void QVUISession::ApplySyntheticSettingTexts() {
  if (!m_pServer || !m_pControlInfo) return;
  m_pServer->ApplyMasters(m_pControlInfo);
  const std::vector<StringPair> texts = m_pControlInfo->GetLocStrings();
  String owner;
  for (const StringPair& p : texts) {
    if (p.value.empty()) {
      owner = p.key;
      continue;
    }
    String text = TranslateLabel(p.value);
    text.Replace(L"&", L"");
    m_pControlInfo->SetOptionDisplayTextEx(owner, p.key, text);
    owner.clear();
  }
  m_pControlInfo->ClearLocStrings();
}

// ---- output profiles beside the RGB source -------------------------------------------

void QVUISession::UpdateRGBOverrideProfiles() {
  ZQControlInfo* model = m_pControlInfo;
  if (!model || !m_pServer || !model->FindControl(L"*ZQRGBOverride") || !model->FindControl(L"*ZQOutProfile")) return;
  String mode, colorants;
  if (model->GetCurrentValue(L"*ZQColorMode", mode) < 0) mode.clear();
  if (model->GetCurrentValue(L"*ZQProcessNColorants", colorants) < 0) colorants.clear();
  const String colorantSet = mode.CmpNoCase(L"CMYKPLUS") == 0 ? colorants : String(L"CMYK");
  std::vector<String> serverNames;
  String serverDefault;
  if (m_pServer->GetProfileList(colorantSet, serverNames, serverDefault) != 0 || serverNames.empty()) return;
  std::vector<ZQOptionConflicts> saved;
  model->SetOptions(L"*ZQOutProfile", ColorProfileOptions(model, serverNames), saved, false);
  m_changes.Mention(L"*ZQOutProfile");
}

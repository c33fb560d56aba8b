// The reading side of the colour-management interface.
#include "quillset/ui/colour/Tintkit.h"

#include <algorithm>
#include <ctime>

#include <wx/intl.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/LanguageFolders.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/ContainerRules.h"

// Each pair holds the true text first. ParseFlag ignores case, so the pairs that differ only in
// case are one and the same to it.
const FlagTextPair FlagTexts[7] = {
    {L"True", L"False"}, {L"true", L"false"}, {L"Yes", L"No"},       {L"yes", L"no"},
    {L"ON", L"OFF"},     {L"On", L"Off"},     {L"SEPSIM", L"SEPOUT"},
};

namespace {

// The position in this table is the setting index that TextMember and FlagMember switch on, so an
// entry must keep its place: *ZQSimulation is 2, *ZQBlackPointCompCMYK is 18. Place 11 has no key,
// and both lookups have to step over its null pointer.
const wchar_t* const kSettingKeys[19] = {
    L"*ZQRGBOverride",   L"*ZQColorRendDict",        L"*ZQSimulation",    L"*ZQSimSpeed",
    L"*ZQRGBSep",        L"*ZQOutProfile",           L"*ZQPureBlack",     L"*ZQBlkOvpCtrl",
    L"*ZQSpotColors",    L"*ZQKOnlyGrayRGB",         L"*ZQKOnlyGrayCMYK", nullptr,
    L"*ZQUsePDFXOutputIntent", L"*ZQCompOverprint",  L"*ZQSubstColors",   L"*ZQEmbeddedRGB",
    L"*ZQEmbeddedCMYK",  L"*ZQPaperSim",             L"*ZQBlackPointCompCMYK",
};

// Shares the settings out with FlagMember: a setting has either a text or a flag, and an index
// unknown to both makes ReadSetting do nothing. The pointer leads into the caller's struct and
// lives no longer than that.
String* TextMember(TintkitSettings& s, int32_t index) {
  switch (index) {
    case kTintRGBOverride: return &s.rgbOverride;
    case kTintColorRendDict: return &s.colorRendDict;
    case kTintSimulation: return &s.simulation;
    case kTintSimSpeed: return &s.simSpeed;
    case kTintOutProfile: return &s.outProfile;
    case kTintPureBlack: return &s.pureBlack;
    case kTintBlkOvpCtrl: return &s.blkOvpCtrl;
    case kTintKOnlyGrayRGB: return &s.kOnlyGrayRGB;
    case kTintKOnlyGrayCMYK: return &s.kOnlyGrayCMYK;
    default: return nullptr;
  }
}

uint8_t* FlagMember(TintkitSettings& s, int32_t index) {
  switch (index) {
    case kTintRGBSep: return &s.rgbSep;
    case kTintSpotColors: return &s.spotColors;
    case kTintReserved: return &s.reserved11;
    case kTintUsePDFXOutputIntent: return &s.usePDFXOutputIntent;
    case kTintCompOverprint: return &s.compOverprint;
    case kTintSubstColors: return &s.substColors;
    case kTintEmbeddedRGB: return &s.embeddedRGB;
    case kTintEmbeddedCMYK: return &s.embeddedCMYK;
    case kTintPaperSim: return &s.paperSim;
    case kTintBlackPointCompCMYK: return &s.blackPointCompCMYK;
    default: return nullptr;
  }
}

// A static inside the function is built at the first call, so the dialog can be set during
// start-up without depending on the order in which files initialise their globals.
qv::Seam<TintkitConflictDialog*>& ConflictDialog() {
  static qv::Seam<TintkitConflictDialog*> dialog;
  return dialog;
}

// Without a model the answer is an empty text, which the callers take as a setting that has no
// value.
String Current(const ZQControlInfo* model, const String& key) {
  String value;
  if (model) model->GetCurrentValue(key, value);
  return value;
}

}  // namespace

void SetTintkitConflictDialog(TintkitConflictDialog* dialog) { ConflictDialog().Set(dialog); }
TintkitConflictDialog* GetTintkitConflictDialog() { return ConflictDialog().Get(); }

void DisableHostWindow() { qvui::ModalNesting::Shown(); }
void EnableHostWindow() { qvui::ModalNesting::Closed(); }

// ---- construction -------------------------------------------------------------------------

QVTintkit::QVTintkit(int32_t sessionIndex, wxWindow* parent, const String& preserveLabel, const String& initialKey)
    : m_iSessionIndex(sessionIndex),
      m_pSession(GetUISession(sessionIndex)),
      m_pParent(parent),
      m_strPreserveLabel(preserveLabel),
      m_strInitialKey(initialKey) {
  if (const ZQControlInfo* model = Model()) model->GetHuecraftKeys(m_vColorKeys, false);
  // GetCurrentSettings and GetDefaultSettings read only the keys in this list, so these two are
  // added to whatever the model names. Both methods ask FindControl first, so a model that lacks
  // the two is simply not read for them.
  m_vColorKeys.push_back(L"*ZQSubstColors");
  m_vColorKeys.push_back(L"*ZQCompOverprint");
}

QVTintkit::~QVTintkit() = default;

const ZQControlInfo* QVTintkit::Model() const { return m_pSession ? m_pSession->GetControlInfo() : nullptr; }

// ---- the setting-index table ----------------------------------------------------------------

String QVTintkit::KeyOfSettingIndex(int32_t index) {
  // Index 11 passes the range test but has a null entry, which must not be made into a String.
  if (index < 0 || index > 18 || !kSettingKeys[index]) return String();
  return kSettingKeys[index];
}

int32_t QVTintkit::SettingIndexOfKey(const String& key) {
  // The asterisk belongs to the key: *ZQSimulation gives 2, the same name without it gives
  // kTintUnknownSetting.
  for (int32_t i = 0; i < 19; ++i)
    if (kSettingKeys[i] && key == kSettingKeys[i]) return i;
  return kTintUnknownSetting;
}

// The first pair that matches on either side decides: "off" meets OFF in the fifth pair and gives
// false. A text found in no pair is false too, so the caller cannot tell an unknown value from a
// real off.
bool QVTintkit::ParseFlag(const String& value) {
  for (const FlagTextPair& pair : FlagTexts) {
    if (value.CmpNoCase(pair.trueText) == 0) return true;
    if (value.CmpNoCase(pair.falseText) == 0) return false;
  }
  return false;
}

// ---- reading ---------------------------------------------------------------------------------

String QVTintkit::ReadDefaultValue(const String& key) {
  const ZQControlInfo* model = Model();
  String value;
  if (!model) return value;
  // The expert's saved value counts only online, and it is taken even when empty; the PPD default
  // is not a second try for it.
  if (const ZQHuecraftExpertInfo* expert = model->GetHuecraftExpertInfo(); expert && model->IsOnline())
    value = expert->GetSavedValue(key);
  else
    model->GetPPDDefault(key, value);
  return value;
}

void QVTintkit::ReadSetting(TintkitSettings& settings, const String& key, bool defaults) {
  const ZQControlInfo* model = Model();
  if (!model) return;
  const String raw = defaults ? ReadDefaultValue(key) : Current(model, key);
  // The index decides which member is filled and how. An empty raw value becomes the preserve
  // label in a text setting and 0 in a flag. *ZQRGBSep is 1 for SEPSIM alone, so a True there
  // gives 0, where ParseFlag would give 1.
  const int32_t index = SettingIndexOfKey(key);
  if (String* text = TextMember(settings, index)) {
    // A value the options lack shows as the job's other windows show it.
    *text = raw.empty() ? m_strPreserveLabel : model->ShownValueText(key, raw, -1);
  } else if (uint8_t* flag = FlagMember(settings, index)) {
    *flag = index == kTintRGBSep ? raw.CmpNoCase(L"SEPSIM") == 0 : ParseFlag(raw);
  }
}

void QVTintkit::RefreshDeviceDefaults() {
  const ZQControlInfo* model = Model();
  // Set before the fetch and even when there is no server, so TakeDeviceDefaults does not try a
  // second time. A direct call, as from GetDefaultSettings, fetches again regardless.
  m_bDefaultsTaken = true;
  if (m_pSession && model)
    if (QVServer* server = m_pSession->GetServer()) m_pSession->RefreshServerDeviceDefaults(server->GetFirstJobDeviceIndex());
}

void QVTintkit::TakeDeviceDefaults() {
  if (!m_bDefaultsTaken) RefreshDeviceDefaults();
}

// Settings the model does not know leave their members untouched, so the caller must hand in an
// initialised struct. The answer is 0 in every case, also without a model.
int32_t QVTintkit::GetCurrentSettings(TintkitSettings& settings) {
  TakeDeviceDefaults();
  const ZQControlInfo* model = Model();
  for (const String& key : m_vColorKeys)
    if (model && model->FindControl(key)) ReadSetting(settings, key, false);
  return 0;
}

int32_t QVTintkit::GetDefaultSettings(TintkitSettings& settings) {
  // Fetched anew on each call, not just once as for the current settings, so the values read below
  // follow the latest defaults.
  RefreshDeviceDefaults();
  const ZQControlInfo* model = Model();
  for (const String& key : m_vColorKeys)
    if (model && model->FindControl(key)) ReadSetting(settings, key, true);
  return 0;
}

// ---- choices --------------------------------------------------------------------------------

bool QVTintkit::ParseDeviceLink(const String& name, const String& value, TextTriple& link) {
  std::vector<String> parts;
  std::size_t start = 0;
  // Empty pieces are dropped, so doubled or trailing tabs add nothing. The pieces A, B and CMYK
  // give source A, output B and cmykSource true; with an empty middle piece only two remain and
  // the text is refused, with `link` untouched. The source comes first in the text, the output
  // second.
  while (start <= value.length()) {
    std::size_t end = value.find('\t', start);
    if (end == String::npos) end = value.length();
    if (end > start) parts.push_back(value.Mid(start, end - start));
    start = end + 1;
  }
  if (parts.size() != 3) return false;
  link.name = name;
  link.outputProfile = parts[1];
  link.sourceProfile = parts[0];
  link.cmykSource = parts[2].CmpNoCase(L"CMYK") == 0;
  return true;
}

// Appends without clearing the list, and leaves out entries that are not made of three pieces.
void QVTintkit::GetDeviceLinks(std::vector<TextTriple>& links) {
  QVServer* server = m_pSession ? m_pSession->GetServer() : nullptr;
  if (!server) return;
  KeyValuePairList entries;
  if (server->GetColorProperties(0, entries) != 0) return;
  for (const StringPair& entry : entries) {
    TextTriple link;
    if (ParseDeviceLink(entry.key, entry.value, link)) links.push_back(link);
  }
}

// Adds to both arrays in step, so the same position in each belongs to one choice. A keyword
// without a display text is shown as itself.
void QVTintkit::AppendChoices(const String& key, wxArrayString& names, wxArrayString& values) {
  const ZQControlInfo* model = Model();
  if (!model) return;
  std::vector<String> keywords;
  model->GetOptionKeys(key, keywords);
  if (key == L"*ZQOutProfile" && FiltersOutputProfiles()) FilterOutputProfiles(keywords);
  for (const String& keyword : keywords) {
    String display;
    if (model->ValueToDisplayWithSize(key, keyword, display, -1) < 0) display.clear();
    names.Add(display.empty() ? keyword : display);
    values.Add(keyword);
  }
  // The label is its own value, the same text ReadSetting gives for an empty setting. The session
  // needs no test here, because Model() is null without one and the method has already returned.
  if (m_pSession->OffersPreserveDocumentOption(key)) {
    names.Add(m_strPreserveLabel);
    values.Add(m_strPreserveLabel);
  }
}

void QVTintkit::FilterOutputProfiles(std::vector<String>&) {}

// The choice arrays are appended to, not cleared, so they must come in empty.
int32_t QVTintkit::GetOptions(TintkitOptions& o) {
  TakeDeviceDefaults();
  GetDeviceLinks(o.deviceLinks);
  AppendChoices(L"*ZQRGBOverride", o.rgbOverrideNames, o.rgbOverrideValues);
  AppendChoices(L"*ZQSimulation", o.simulationNames, o.simulationValues);
  AppendChoices(L"*ZQOutProfile", o.outProfileNames, o.outProfileValues);
  AppendChoices(L"*ZQColorRendDict", o.colorRendDictNames, o.colorRendDictValues);
  AppendChoices(L"*ZQSimSpeed", o.simSpeedNames, o.simSpeedValues);
  AppendChoices(L"*ZQKOnlyGrayCMYK", o.kOnlyGrayCMYKNames, o.kOnlyGrayCMYKValues);
  AppendChoices(L"*ZQKOnlyGrayRGB", o.kOnlyGrayRGBNames, o.kOnlyGrayRGBValues);
  AppendChoices(L"*ZQBlkOvpCtrl", o.blkOvpCtrlNames, o.blkOvpCtrlValues);
  AppendChoices(L"*ZQPureBlack", o.pureBlackNames, o.pureBlackValues);

  const ZQControlInfo* model = Model();
  // A setting is offered only if the model has it, the driver UI does not hide it and it holds a
  // value; a known setting with an empty value counts as absent.
  auto available = [model](const wchar_t* key) -> uint8_t {
    if (!model || !model->FindControl(key) || model->IsHiddenInDriverUI(key)) return 0;
    return !Current(model, key).empty();
  };
  o.hasEmbeddedRGB = available(L"*ZQEmbeddedRGB");
  o.hasEmbeddedCMYK = available(L"*ZQEmbeddedCMYK");
  o.hasKOnlyGrayRGB = available(L"*ZQKOnlyGrayRGB");
  o.hasKOnlyGrayCMYK = available(L"*ZQKOnlyGrayCMYK");
  o.hasUsePDFXOutputIntent = available(L"*ZQUsePDFXOutputIntent");
  o.hasCompOverprint = available(L"*ZQCompOverprint");
  o.hasPureBlack = available(L"*ZQPureBlack");
  o.hasPaperSim = available(L"*ZQPaperSim");
  // Both are reset first, so a struct used before does not keep an old text when the feature is
  // off.
  o.nonTolvaCalibrationText.clear();
  o.nonTolvaCalibration = 0;
  if (QVServer* server = m_pSession ? m_pSession->GetServer() : nullptr;
      server && server->IsFeatureEnabled(L"NON_TOLVA_CALIBRATION")) {
    o.nonTolvaCalibration = 1;
    server->GetOutsideCalibrationInfo(o.nonTolvaCalibrationText);
  }
  o.hasBlackPointCompCMYK = available(L"*ZQBlackPointCompCMYK");
  return 0;
}

// ---- calibration ----------------------------------------------------------------------------

String QVTintkit::FormatCalibrationTime(const String& stamp) {
  const std::string text = stamp.ToStdString();
  std::tm tm{};
  // Expects year, month, day, hour, minute and second as bare digits. strptime ignores what
  // follows them, and a text it cannot read gives an empty result.
  if (text.empty() || !strptime(text.c_str(), "%Y%m%d%H%M%S", &tm)) return String();
  // With -1 mktime finds out itself whether daylight saving applied at that time. The 0 from the
  // initialiser would mean standard time and move summer stamps by an hour.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return String();
  std::tm local{};
  localtime_r(&t, &local);
  char out[128];
  // %c follows the process's current locale, and the bytes are then read as UTF-8. A text too long
  // for the buffer makes n 0, so the result is empty.
  const std::size_t n = std::strftime(out, sizeof out, "%c", &local);
  return String::FromUTF8(out, n);
}

int32_t QVTintkit::GetCalibration(const String& profile, String& name, String& time) {
  QVServer* server = m_pSession ? m_pSession->GetServer() : nullptr;
  String answeredName, stamp;
  // A missing server and a failed query look the same to the caller: the media text, an empty time
  // and still 0.
  if (!server || server->CallServerEntry328(profile, answeredName, stamp) != 0) {
    name = Translate(L"Calibration is media defined");
    time.clear();
    return 0;
  }
  time = FormatCalibrationTime(stamp);
  name = answeredName.empty() ? profile : answeredName;
  return 0;
}

namespace {

// Lists the calibrations the selected jobs have in common. The first job supplies the rows, and
// the others can only confirm them or cause the whole list to be replaced by one blank row.
void FetchJobCalibrations(QVUISession& session, wxArrayString& names, wxArrayString& times,
                          std::vector<int32_t>& expiry) {
  const ZQControlInfo* model = session.GetControlInfo();
  QVServer* server = session.GetServer();
  JobManager* jobs = session.GetJobManager();
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  if (selected.empty() || !server || !jobs) {
    names.Add(Translate(L"Calibration is media defined"));
    times.Add(String());
    return;
  }
  auto fetch = [&](int job, std::vector<String>& n, std::vector<String>& t) {
    const String id = jobs->GetJobID(job);
    return server->GetCalibrationList(id, jobs->IsJobRippedById(id) ? 1 : 0, n, t, expiry);
  };
  std::vector<String> firstNames, firstTimes;
  // Only this status, and only for the first job, leads to the media text; after any other one the
  // lists are used as they came back.
  if (fetch(selected.front(), firstNames, firstTimes) == 7110) {
    names.Add(Translate(L"Calibration is media defined"));
    times.Add(String());
    return;
  }
  for (const String& n : firstNames) names.Add(n);
  for (const String& t : firstTimes) times.Add(t);
  for (std::size_t i = 1; i < selected.size(); ++i) {
    std::vector<String> otherNames, otherTimes;
    fetch(selected[i], otherNames, otherTimes);
    // Same count, and each name of the first job found in the other's list, whatever the order: A,
    // B agrees with B, A but not with A alone. Times are not compared.
    bool same = otherNames.size() == names.size();
    for (std::size_t k = 0; same && k < names.size(); ++k)
      same = std::find(otherNames.begin(), otherNames.end(), String(names[k])) != otherNames.end();
    // One blank name with one blank time keeps the two arrays equally long, and a single mismatch
    // is enough, so the remaining jobs are not asked.
    if (!same) {
      names.Clear();
      times.Clear();
      names.Add(String());
      times.Add(String());
      return;
    }
  }
}

}  // namespace

void GetProfileCalibrationLists(QVUISession* session, const String& profile, wxArrayString& names,
                                wxArrayString& times, std::vector<int32_t>& expiry) {
  names.Clear();
  times.Clear();
  expiry.clear();
  QVServer* server = session ? session->GetServer() : nullptr;
  String answeredName, stamp;
  if (server && server->CallServerEntry328(profile, answeredName, stamp) == 0) {
    // A stamp may end in the marker and a number. For a stamp followed by ExpTime30, the 7
    // characters of the marker are skipped, two digits are counted, 30 goes to `expiry` and the
    // part before the marker stays as the stamp.
    const int cut = stamp.Find(L"ExpTime");
    if (cut != wxNOT_FOUND) {
      long days = 0;
      const String rest = stamp.Mid(static_cast<std::size_t>(cut) + 7);
      std::size_t digits = 0;
      while (digits < rest.length() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
      // Without digits, or with a number too large for a long, 0 is stored. An entry is added
      // either way, so on this path `expiry` is filled exactly when the marker is present.
      if (digits == 0 || !rest.Left(digits).ToLong(&days)) days = 0;
      expiry.push_back(static_cast<int32_t>(days));
      stamp = stamp.Left(static_cast<std::size_t>(cut));
    }
    // FACTORY is a word and would come back empty from the formatting, so it is passed on as it
    // is. The marker has to be cut off before this, or FACTORY followed by ExpTime would not be
    // recognised.
    if (stamp != L"FACTORY") stamp = QVTintkit::FormatCalibrationTime(stamp);
    names.Add(answeredName.empty() ? profile : answeredName);
    times.Add(stamp);
    return;
  }
  // Tested before the call below, which takes the session by reference.
  if (!session) {
    names.Add(Translate(L"Calibration is media defined"));
    times.Add(String());
    return;
  }
  FetchJobCalibrations(*session, names, times, expiry);
}

int32_t QVTintkit::GetCalibrationList(const String& profile, wxArrayString& names, wxArrayString& times,
                                      std::vector<int32_t>& expiry) {
  GetProfileCalibrationLists(m_pSession, profile, names, times, expiry);
  return 0;
}

// An empty or unknown key gives kTintUnknownSetting.
int32_t QVTintkit::GetInitialSetting() { return SettingIndexOfKey(m_strInitialKey); }

UILanguageManager* QVTintkit::GetLanguageManager() {
  static UILanguageManager manager;
  // Null stands for the default language. Otherwise all callers share one static object, which
  // they must not delete.
  return GetLanguageFolders().GetLanguage() == wxLANGUAGE_DEFAULT ? nullptr : &manager;
}

// ---- the second implementation: server output profiles --------------------------------------

QVTintkit2::QVTintkit2(int32_t sessionIndex, wxWindow* parent, const String& preserveLabel, const String& initialKey)
    : QVTintkit(sessionIndex, parent, preserveLabel, initialKey) {}

QVTintkit2::~QVTintkit2() = default;

bool QVTintkit2::FiltersOutputProfiles() const {
  const ZQControlInfo* model = Model();
  std::vector<String> modes;
  if (model) model->GetOptionKeys(L"*ZQColorMode", modes);
  // What counts is that the mode is among the options, not that it is the current one.
  return std::find(modes.begin(), modes.end(), String(L"CMYKPLUS")) != modes.end();
}

// Turns the server's profile names into the model's keywords and keeps them in the server's order,
// with DEFAULT_MEDIA in front if it was offered before. Profiles the model does not know drop out.
// If the query fails, at most DEFAULT_MEDIA is left.
void QVTintkit2::FilterOutputProfiles(std::vector<String>& keywords) {
  // Emptied first, so that after a failure ReadDefaultValue does not use the default of an earlier
  // list.
  m_strServerDefaultProfile.clear();
  const ZQControlInfo* model = Model();
  if (!model) return;
  const String mode = Current(model, L"*ZQColorMode");
  const String listName = mode.CmpNoCase(L"CMYKPLUS") == 0 ? Current(model, L"*ZQProcessNColorants") : String(L"CMYK");
  std::vector<String> profiles;
  String defaultName;
  QVServer* server = GetSession() ? GetSession()->GetServer() : nullptr;
  if (!server || server->GetProfileList(listName, profiles, defaultName) != 0) {
    profiles.clear();
    defaultName.clear();
  }
  // Has to be looked up before the list is cleared below.
  const bool hadDefaultMedia = std::find(keywords.begin(), keywords.end(), String(L"DEFAULT_MEDIA")) != keywords.end();
  std::vector<StringPair> pairs;
  model->GetOutputProfileList(pairs);
  // The server answers with profile names while the choices are keywords, so this searches the
  // pairs backwards, from value to key. The pointer leads into `pairs`, which must stay unchanged
  // while it is in use.
  auto keywordOf = [&pairs](const String& profile) -> const String* {
    for (const StringPair& p : pairs)
      if (p.value == profile) return &p.key;
    return nullptr;
  };
  keywords.clear();
  if (hadDefaultMedia) keywords.push_back(L"DEFAULT_MEDIA");
  for (const String& profile : profiles)
    if (const String* keyword = keywordOf(profile)) keywords.push_back(*keyword);
  // A default the model does not know leaves the member empty, and the base class's default then
  // stands.
  if (!defaultName.empty())
    if (const String* keyword = keywordOf(defaultName)) m_strServerDefaultProfile = *keyword;
}

String QVTintkit2::ReadDefaultValue(const String& key) {
  String value = QVTintkit::ReadDefaultValue(key);
  const ZQControlInfo* model = Model();
  // The server's default replaces the expert's saved profile only after FilterOutputProfiles has
  // stored one, so the choices have to be read before the defaults for it to count. If the expert
  // has A and the server B, the answer is B; a saved DEFAULT_MEDIA stays, and so does a PPD
  // default read offline.
  const bool fromExpert = model && model->GetHuecraftExpertInfo() && model->IsOnline();
  if (fromExpert && key == L"*ZQOutProfile" && value.CmpNoCase(L"DEFAULT_MEDIA") != 0 &&
      !m_strServerDefaultProfile.empty())
    value = m_strServerDefaultProfile;
  return value;
}

/*
 * Decides what the layout choices offer and mean, and saves and restores the settings that belong
 * to a layout mode. RememberModeKeys collects the keys from ModeKeys and stores one value per
 * selected job; WriteBack later replays them in the same order. The booklet value drives
 * LayoutOfValue, the summary and the customisation rule, and is read through ValueOf. The template
 * functions build the imposition list, hold a name per job and check the list window's answer.
 * Apart from the replaceable binding namer, state lives in objects that the caller owns.
 */
#include "quillset/ui/tabs/LayoutTabRules.h"

#include <algorithm>

#include "framework/DialogResult.h"
#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/StateWriter.h"
#include "quillset/session/ValueWriter.h"

namespace qvlayout {

const wchar_t kDefaultTemplate[] = L"DefTemplateOpt";
const wchar_t kCustomTemplate[] = L"CustomImposeTemplate";

namespace {

const wchar_t kRipBooklet[] = L"*ZQRIPBooklet";

qv::Seam<BindingNamer>& Namer() {
  static qv::Seam<BindingNamer> namer;
  return namer;
}

String ValueOf(const ZQControlInfo& model, int job, const String& key) {
  // The pair carries the key in and the value out; a negative job reads the current value instead.
  StringPair pair(key, String());
  if (job < 0) model.GetCurrentValue(key, pair.value);
  else model.GetJobValue(job, pair);
  return pair.value;
}

}  // namespace

bool IsBookletType(const String& value) {
  for (const wchar_t* type : {L"TwoUp", L"NestSaddle", L"Perfect", L"WrapCoverBook"})
    if (value.Contains(type)) return true;
  return false;
}

int LayoutOfValue(const String& value, bool listed) {
  if (value.empty() || value == L"False") return kNormal;
  // Gang-up values are tested before the booklet types, so they stay Gangup even when the printer
  // does not list them.
  if (IsGangupValue(value)) return kGangup;
  return IsBookletType(value) || !listed ? kBooklet : kGangup;
}

bool IsImposeAvailable(int32_t hostKind, bool hasServer, bool pluginInstalled) {
  if (hostKind == kHostVKR || !hasServer || !pluginInstalled) return false;
  switch (hostKind) {
    case kHostOPD: case kHostOPD2: case kHostVP: case kHostDW: case kHostServerPreset:
    case kHostServerPresetExplicit: return true;
    default: return false;
  }
}

bool HasLayoutPage(int32_t bookletMakerVersion, bool imposeAvailable) {
  return bookletMakerVersion >= 30 || imposeAvailable;
}

std::vector<String> ChoiceEntries(int32_t bookletMakerVersion, bool imposeAvailable) {
  // An entry's index depends on what is offered: Impose is 3 after the booklet entries but 1 when
  // the maker's version is below 30. Compare against the list's end, not a fixed number.
  std::vector<String> entries = {L"Normal"};
  if (bookletMakerVersion >= 30) {
    entries.push_back(L"Gangup");
    entries.push_back(L"Booklet");
  }
  if (imposeAvailable) entries.push_back(L"Impose");
  return entries;
}

String BookletTypeName(const String& value) {
  // The longer names first: a nested saddle is no plain saddle, a wrapped
  // cover book no plain perfect binding.
  if (value.Contains(L"NestSaddle")) return L"Nested Saddle";
  if (value.Contains(L"WrapCoverBook")) return L"1-up Perfect";
  if (value.Contains(L"Perfect")) return L"Perfect";
  if (value.Contains(L"TwoUp")) return L"Saddle";
  return String();
}

BindingNamer SetBindingNamer(BindingNamer namer) { return Namer().Set(std::move(namer)); }

String BindingName(const String& value) {
  // An installed namer has the first word, and its empty answer falls through to the words in the
  // value. A value with neither Top nor Right counts as left bound.
  if (Namer()) {
    const String named = Namer()(value);
    if (!named.empty()) return named;
  }
  if (value.Contains(L"Top")) return L"Top Binding";
  if (value.Contains(L"Right")) return L"Right Binding";
  return L"Left Binding";
}

String LayoutSummary(const ZQControlInfo& model, int job, bool hasBookletPanel,
                     const std::function<String(const String&)>& translate) {
  auto tr = [&](const String& text) { return translate ? translate(text) : text; };
  const String value = ValueOf(model, job, kRipBooklet);
  if (!hasBookletPanel || value.empty() || value == L"False") return tr(L"None");
  if (IsBookletType(value)) return tr(BookletTypeName(value)) + L", " + tr(BindingName(value));
  // This text comes from the model and does not go through translate.
  return model.ShownValueText(kRipBooklet, value, job);
}

std::vector<String> ModeKeys(const ZQControlInfo& model, int32_t hostKind) {
  std::vector<String> keys;
  if (hostKind == kHostDriver || hostKind == kHostDorAZ || hostKind == kHostVKR) keys.push_back(L"*PageSize");
  const String pageSizeKey = model.GetPageSizeKey();
  // The model's page size key may be "*PageSize" itself, which is then listed once. The booklet
  // keys below are not checked, but RememberKey skips repeats.
  if (std::find(keys.begin(), keys.end(), pageSizeKey) == keys.end()) keys.push_back(pageSizeKey);
  keys.push_back(L"*ZQDuplex");
  std::vector<String> booklet;
  model.GetSubGroupKeys(L"KDLayout", L"KDBookletMaker", booklet);
  keys.insert(keys.end(), booklet.begin(), booklet.end());
  keys.push_back(L"*ZQCoverSizePCMID");
  return keys;
}

void RememberKey(const ZQControlInfo& model, const String& key, ModeMemory& memory) {
  // The first remembered value wins. To refresh a key, call ForgetKey first; the key then moves to
  // the end of the memory and is written back last.
  for (const auto& entry : memory)
    if (entry.first == key) return;
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  std::vector<String> values;
  // Without a selection the single entry is the current value, which WriteBack takes from the
  // front.
  if (jobs.empty()) values.push_back(ValueOf(model, -1, key));
  for (int job : jobs) values.push_back(ValueOf(model, job, key));
  memory.emplace_back(key, std::move(values));
}

void ForgetKey(const String& key, ModeMemory& memory) {
  memory.erase(std::remove_if(memory.begin(), memory.end(), [&](const auto& e) { return e.first == key; }),
               memory.end());
}

void RememberModeKeys(const ZQControlInfo& model, int32_t hostKind, ModeMemory& memory) {
  memory.clear();
  for (const String& key : ModeKeys(model, hostKind)) RememberKey(model, key, memory);
}

String RememberedBookletValue(const ModeMemory& memory, size_t selectedJobs) {
  if (selectedJobs == 0) return String();
  for (const auto& entry : memory) {
    if (entry.first != kRipBooklet) continue;
    // With fewer values than selected jobs, some job has nothing remembered, so no common value
    // can be claimed.
    if (entry.second.size() < selectedJobs) return String();
    String answer;
    for (size_t i = 0; i < selectedJobs; ++i) {
      const String& v = entry.second[i];
      if (answer.empty()) answer = v;
      else if (v != answer) return String();
    }
    return answer;
  }
  return String();
}

std::vector<String> WriteBack(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                              const ModeMemory& memory) {
  std::vector<String> written;
  auto write = [&](const String& key, const String& value) {
    // A key counts as written only when the writer reports a change, and several jobs taking it
    // still add it once.
    if (writer.WriteValue(key, value).changed.empty()) return;
    if (std::find(written.begin(), written.end(), key) == written.end()) written.push_back(key);
  };
  std::vector<int> jobs;
  // The selection is copied before the loop narrows it, because the last step has to restore it.
  // Values match jobs by position, so the memory fits only a selection with the same jobs in the
  // same order.
  model.GetSelectedJobs(jobs);
  if (jobs.empty()) {
    for (const auto& entry : memory)
      if (model.FindControl(entry.first) && !entry.second.empty()) write(entry.first, entry.second.front());
    return written;
  }
  // Job by job, each alone selected, so that the values shown follow.
  for (size_t i = 0; i < jobs.size(); ++i) {
    states.SelectJobs({jobs[i]});
    for (const auto& entry : memory)
      if (model.FindControl(entry.first) && i < entry.second.size()) write(entry.first, entry.second[i]);
  }
  states.SelectJobs(jobs);
  return written;
}

bool IsNormalEnabled(bool enable, bool anyArchived, bool bookletLocked) {
  return enable && !anyArchived && !bookletLocked;
}

bool CoverUsesOutputBin(const ZQControlInfo& model, const std::vector<int>& jobs) {
  for (int job : jobs)
    if (ValueOf(model, job, L"*ZQBookCoverTray") == L"Outbin12" && ValueOf(model, job, L"*ZQBookCoverEnabled") == L"True")
      return true;
  return false;
}

bool BookletWorkflowKeys(int32_t hostKind, std::vector<String>& keys) {
  if (hostKind != kHostVKR) return false;
  keys = {L"*ZQPrintSize", L"*ZQPCMID", L"*ZQMMInUse"};
  return true;
}

bool ModesEnabledForCustomisation(const ZQControlInfo& model, int32_t hostKind, bool& changes) {
  changes = false;
  std::vector<String> keys;
  // Other hosts leave with true and changes false, meaning that this rule has no say.
  if (!BookletWorkflowKeys(hostKind, keys)) return true;
  bool anyHidden = false;
  for (const String& key : keys) {
    bool shown = true;
    // A key counts as hidden only if its control exists and the model could answer; a failed query
    // leaves it shown.
    if (model.FindControl(key) && model.IsShown(key, shown) >= 0 && !shown) anyHidden = true;
  }
  if (!anyHidden) {
    changes = true;
    return true;
  }
  // With a hidden key, only a booklet value of "False" disables the modes. Any other value returns
  // true with changes still false, so the caller's own state stands.
  if (ValueOf(model, -1, kRipBooklet) == L"False") {
    changes = true;
    return false;
  }
  return true;
}

int UnitCodeFromName(const String& name) {
  if (name == L"Inch") return 1;
  if (name == L"MM") return 2;
  return 0;
}

String TemplateNames::Get(int job) const {
  // The sign is tested before the cast, since -1 as size_t would become a huge index.
  if (job < 0 || static_cast<size_t>(job) >= m_names.size()) return String();
  return m_names[static_cast<size_t>(job)];
}

void TemplateNames::Set(int job, const String& name) {
  if (job < 0 || static_cast<size_t>(job) >= m_names.size()) return;
  m_names[static_cast<size_t>(job)] = name;
}

void TemplateNames::Clear(const std::vector<int>& jobs) {
  // Cleared names become empty rather than the default template, and indexes outside the jobs are
  // dropped by Set.
  for (int job : jobs) Set(job, String());
}

std::vector<StringPair> TemplateList(const std::vector<StringPair>& pluginTemplates, bool hasCustomImposition,
                                     const String& customText) {
  std::vector<StringPair> list;
  const bool listed = std::any_of(pluginTemplates.begin(), pluginTemplates.end(),
                                  [](const StringPair& p) { return p.key == kCustomTemplate; });
  if (hasCustomImposition && !listed) list.emplace_back(kCustomTemplate, customText);
  bool first = true;
  for (const StringPair& t : pluginTemplates) {
    // The custom entry moves to the front wherever the plug-in lists it and does not use up the
    // default id. A plug-in list of A, custom, B becomes custom, A's text under the default id, B.
    if (t.key == kCustomTemplate) {
      list.insert(list.begin(), t);
      continue;
    }
    list.emplace_back(first ? String(kDefaultTemplate) : t.key, t.value);
    first = false;
  }
  return list;
}

String InitialTemplateValue(const String& current, bool hasCustomImposition) {
  // The model's no-value marker is no template either.
  if (!current.empty() && !IsEmptyString(current)) return current;
  return hasCustomImposition ? kCustomTemplate : kDefaultTemplate;
}

std::pair<int32_t, int32_t> PackListPosition(int x, int y, int height) {
  // The mask keeps a negative bottom from spilling into the height: y -60 with height 50 gives
  // -11, stored as 65525. For y 100 and height 50 the result is 149 + 65536 x 50 = 3276949.
  const uint32_t bottom = static_cast<uint32_t>(y + height - 1) & 0xFFFFu;
  const uint32_t packed = bottom + 65536u * static_cast<uint32_t>(height);
  return {x, static_cast<int32_t>(packed)};
}

void UnpackListPosition(int32_t packed, int& bottom, int& height) {
  const uint32_t bits = static_cast<uint32_t>(packed);
  // The 16-bit casts bring the sign back, so 65525 reads as -11 again. Heights from 32768 up would
  // come back negative.
  bottom = static_cast<int16_t>(bits & 0xFFFFu);
  height = static_cast<int16_t>(bits >> 16);
}

int TemplateListRequest::Answer(int id, int index) {
  // Any other id leaves the request open and waiting.
  if (!m_open || (id != ID_DIALOG_OK && id != ID_DIALOG_CANCEL)) return -1;
  // Closed before the index is checked, so a rejected index also ends the request and a second
  // answer gives -1.
  m_open = false;
  if (id != ID_DIALOG_OK || index < 0 || index >= m_count || index == m_selected) return -1;
  return index;
}

}  // namespace qvlayout

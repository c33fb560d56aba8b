// Which options a mixed-media entry may take, the conflicts between an option
// about to be chosen and the entries of a job, the constraints the entries
// lend to "*ZQMMInUse", and the job-level mixed-media settings with the
// insert type.
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

namespace {

// Its "True" option carries the constraints borrowed from a job's entries between
// AttachEntryConstraints and DetachEntryConstraints; GetAllowedOptions reads them back from there.
const wchar_t kMMOptInUseKey[] = L"*ZQMMInUse";
const wchar_t kMMOptInsTypeKey[] = L"*ZQMMInsType";

// A missing model, a key that has no option control and an unknown keyword all come back as null,
// so callers need one test only.
const ZQOption* FindMMOption(const ZQControlInfo* model, const wchar_t* key, const String& keyword) {
  const ZQOptionControl* c = model ? model->FindOptionControl(key) : nullptr;
  return c ? c->FindOption(keyword) : nullptr;
}

// The value plays no part: a pair with an empty value or "*" still counts as present.
bool HasMMPairKey(const std::vector<StringPair>& settings, const wchar_t* key) {
  for (const StringPair& p : settings)
    if (p.key == key) return true;
  return false;
}

}  // namespace

// ---- Job-level settings and the insert type ----

void ZQMixedMediaInfo::GetJobKeyDefaults(std::vector<StringPair>& out) {
  // The value steers ApplyJobKeyDefaults: a plain word such as "None" becomes the job default, "*"
  // asks for the control's PPD default, and an empty string leaves the default alone. The pairs
  // are appended, so the caller starts with an empty vector. GetKeyValues takes only the keys from
  // this table, so a new key here also reaches a job's outgoing settings.
  out.push_back(StringPair(kMMOptInsTypeKey, L"None"));
  out.push_back(StringPair(L"*ZQMMCover", String()));
  out.push_back(StringPair(L"*ZQMMTabShift", String()));
  out.push_back(StringPair(L"*ZQMMTabImageX", String()));
  out.push_back(StringPair(L"*ZQMMTabIndent", L"*"));
  out.push_back(StringPair(L"*ZQMMTabOrder", String()));
  out.push_back(StringPair(L"*ZQTabEjectTray", String()));
}

// Runs through the table in two steps for a key: first the marks and the constraint state, which a
// control gets whatever its value, then the default, which needs a non-empty value and a setting
// control.
void ZQMixedMediaInfo::ApplyJobKeyDefaults() {
  if (!m_pControlInfo) return;
  static const wchar_t* const kGroupWords[] = {L"MMCover", L"MixedMedia", L"MMInsertion",
                                               L"MMBlank", L"MMTab",      L"MMFinish"};
  std::vector<StringPair> table;
  GetJobKeyDefaults(table);
  for (const StringPair& entry : table) {
    ZQControl* c = m_pControlInfo->SetInternalMarks(entry.key, false);
    if (!c) continue;
    // One matching group word is enough to take the control's constraints out of force; further
    // matches only repeat the call.
    for (const wchar_t* word : kGroupWords)
      if (c->HasFlag(word)) c->SetConstraintsInForce(false);
    if (entry.value.empty()) continue;
    ZQSettingControl* s = dynamic_cast<ZQSettingControl*>(c);
    if (!s) continue;
    String value = entry.value;
    // For "*ZQMMTabIndent" the "*" must be swapped for the PPD default first. When GetPPDDefault
    // reports a negative status the key is left out, so that the bare "*" is not stored as a
    // default.
    if (value == L"*" && s->GetPPDDefault(value) < 0) continue;
    s->SetDefaultValueForJobs(value);
  }
}

const ZQOption* ZQMixedMediaInfo::FindInsertTypeOption(const String& keyword) const {
  return FindMMOption(m_pControlInfo, kMMOptInsTypeKey, keyword);
}

// The option flag is touched only after the value was accepted; a missing model or a refused value
// returns ZQ_FAILED with the flag as it was.
ZQResult ZQMixedMediaInfo::SetInsertType(const String& value, bool optionFlag) {
  if (!m_pControlInfo || m_pControlInfo->SetCurrentValue(kMMOptInsTypeKey, value) < 0) return ZQ_FAILED;
  m_pControlInfo->SetOptionFlag(kMMOptInsTypeKey, optionFlag);
  return ZQ_OK;
}

// ---- Option availability ----

ZQResult ZQMixedMediaInfo::GetAllowedOptions(const String& key, std::vector<String>& texts,
                                             std::vector<String>& keywords, const ZQOption* constraining,
                                             bool configuration) const {
  // Paper catalog keywords are judged by the state of their catalog entry, other keys by the
  // option's own blocking test, and the catalog is never given a wildcard row.
  const bool catalog = key == L"*ZQPCMID";
  ZQControl* control = m_pControlInfo ? m_pControlInfo->FindControl(key) : nullptr;
  ZQOptionControl* setting = dynamic_cast<ZQOptionControl*>(control);
  if (!setting || setting->GetKind() != ZQControl::kOption) return ZQ_FAILED;
  // Null when the model lacks this option; the test against the constraints lent by the entries
  // then drops out for the whole list.
  const ZQOption* inUse = FindMMOption(m_pControlInfo, kMMOptInUseKey, L"True");
  const bool wildcard = !catalog && !setting->m_bSynthetic;
  String current;
  setting->GetCurrentValue(current);
  // In this state the catalog test uses a different query and the caller's constraining option is
  // ignored further down.
  const bool catalogConfig = catalog && configuration && m_pControlInfo->IsConfigModeOn();
  std::vector<String> outTexts, outKeywords;
  for (ZQOption* o : setting->GetOptions()) {
    if (!o) continue;
    if (inUse && o->IsBlockedBy(inUse, nullptr)) continue;
    if (catalog) {
      // A keyword the catalog knows is offered unless its entry is ruled out.
      const int entry = m_pControlInfo->FindPaperCatalogEntry(o->GetKeyword());
      // The two queries count differently: catalog entry 0 is passed as 0 to the first and as 1 to
      // the second. A negative entry, a keyword the catalog does not know, skips both.
      if (entry >= 0 && (catalogConfig ? m_pControlInfo->IsPaperCatalogEntryConstrainedAt(entry)
                                       : m_pControlInfo->IsPaperCatalogEntryConstrained(entry + 1)))
        continue;
    } else if (o->IsBlocked(setting, nullptr, nullptr)) {
      continue;
    }
    if (!catalogConfig && constraining && o->IsBlockedBy(constraining, nullptr)) continue;
    // The wildcard row appears only if the current option itself passed the tests above. With
    // options A, B, C and B current, the texts become "*", A, B, C and the keywords "-1", A, B, C.
    if (wildcard && o->GetKeyword() == current) {
      outTexts.insert(outTexts.begin(), L"*");
      outKeywords.insert(outKeywords.begin(), L"-1");
    }
    outTexts.push_back(o->GetDisplayText());
    outKeywords.push_back(o->GetKeyword());
  }
  std::vector<int> jobs;
  m_pControlInfo->GetSelectedJobs(jobs);
  // An empty current value matches no ordinary keyword, so the loop adds no wildcard for it; with
  // more than one job selected the row is put in here instead.
  if (wildcard && IsEmptyString(current) && jobs.size() > 1) {
    outTexts.insert(outTexts.begin(), L"*");
    outKeywords.insert(outKeywords.begin(), L"-1");
  }
  // Results are appended to what the caller already holds. Both vectors grow by the same number of
  // rows, so a text and its keyword stay paired if the vectors came in equally long.
  texts.insert(texts.end(), outTexts.begin(), outTexts.end());
  keywords.insert(keywords.end(), outKeywords.begin(), outKeywords.end());
  return ZQ_OK;
}

// The "Tab" insert type comes first for whatever key is asked about; the tab-shift option is a
// fallback for "*PageSize" alone, when the model has no "Tab" option.
const ZQOption* ZQMixedMediaInfo::GetTabConflictOption(const String& key) const {
  if (const ZQOption* tab = FindInsertTypeOption(L"Tab")) return tab;
  if (key == L"*PageSize") return FindMMOption(m_pControlInfo, L"*ZQMMTabShift", L"True");
  return nullptr;
}

// ---- Conflicts of entries ----

bool ZQMixedMediaInfo::EntryConflictsWithOption(ZQOption* option, ZQSettingControl* setting,
                                                const std::vector<StringPair>& entry, ZQConstraint** constraint,
                                                bool verdict, bool mode) const {
  if (!option || !m_pControlInfo) return false;
  // Position of the entry's setting that the option belongs to, or -1 when the option comes from a
  // setting the entry does not hold.
  int own = -1;
  for (size_t i = 0; i < entry.size() && own < 0; ++i) {
    ZQOptionControl* c = m_pControlInfo->FindOptionControl(entry[i].key);
    if (c && c->GetKind() == ZQControl::kOption && c->OwnsOption(option)) own = static_cast<int>(i);
  }
  // Choosing the option would replace this very setting, so without mode the entry's other
  // settings are not compared. Only a "*" value, which follows the job, can conflict, and then the
  // caller's verdict decides; "*ZQSizeName" is exempt.
  if (own >= 0 && !mode) {
    const StringPair& p = entry[static_cast<size_t>(own)];
    return p.value == L"*" && p.key != L"*ZQSizeName" && verdict;
  }
  const bool imposeCover = HasMMPairKey(entry, L"*ImposeMMCover");
  for (size_t i = 0; i < entry.size(); ++i) {
    if (static_cast<int>(i) == own) continue;
    const StringPair& p = entry[i];
    // A wildcard names no option, so there is nothing to compare with.
    if (p.value == L"*") continue;
    ZQOptionControl* c = m_pControlInfo->FindOptionControl(p.key);
    ZQOption* q = c && c->GetKind() == ZQControl::kOption ? c->FindOption(p.value) : nullptr;
    ZQConstraint* blocking = nullptr;
    if (!q || !option->IsBlockedBy(q, &blocking)) continue;
    // Blocked, but no constraint was reported: this is a conflict all the same, and the caller's
    // constraint pointer is not written.
    if (!blocking) return true;
    // An entry with an imposed cover tolerates two conflicts: any with a setting in the booklet
    // pane, and one on "*ZQDuplex" caused by a "*ZQMMCover" constraint. The loop goes on, since a
    // later setting may still conflict.
    if (imposeCover && setting) {
      if (m_pControlInfo->IsInSubPane(setting->GetKey(), L"KDBookletMaker")) continue;
      if (setting->GetKey() == L"*ZQDuplex" && blocking->GetKey() == L"*ZQMMCover") continue;
    }
    if (constraint) *constraint = blocking;
    return true;
  }
  return false;
}

// Walks the job's entries and stops at the first conflict. The verdict handed on is the answer of
// the insert type, "Blank" or "Tab", and it counts only where the entry's own setting is a
// wildcard.
bool ZQMixedMediaInfo::CheckEntriesAgainstOption(ZQOption* option, int job, ZQSettingControl* setting,
                                                 ZQConstraint** constraint, int mode) {
  if (!option || !m_pControlInfo) return false;
  const bool duplexChange = setting && setting->GetKey() == L"*ZQDuplex";
  bool tabSeen = false;
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  for (int32_t index = 0; GetEntry(index, kind, settings, text, job); ++index) {
    // A duplex change is not held against blank or tab inserts.
    if (duplexChange && (kind == MMBlankInsert || kind == MMTabInsert)) continue;
    if (text.empty()) continue;
    bool verdict = false;
    if (kind == MMBlankInsert) {
      const ZQOption* blank = FindInsertTypeOption(L"Blank");
      verdict = blank && option->IsBlockedBy(blank, constraint);
    } else if (kind == MMTabInsert) {
      // Tab inserts share the list's tab-set settings, so the first one with a range text answers
      // for the rest, and the settings read from the entry give way to the tab set's.
      if (tabSeen) continue;
      tabSeen = true;
      settings.clear();
      if (m_pSettings) m_pSettings->GetTabSetSettings(settings, job);
      const ZQOption* tab = FindInsertTypeOption(L"Tab");
      verdict = tab && option->IsBlockedBy(tab, constraint);
    }
    if (EntryConflictsWithOption(option, setting, settings, constraint, verdict, mode != 0)) return true;
  }
  return false;
}

// ---- Constraint lending ----

void ZQMixedMediaInfo::AttachEntryConstraints(int job, bool saved) {
  if (!m_pControlInfo || !m_pSettings) return;
  // The lent constraints are written into the option: it is looked up writable.
  ZQOptionControl* inUseSetting = m_pControlInfo->FindOptionControl(kMMOptInUseKey);
  ZQOption* inUse = inUseSetting ? inUseSetting->FindOption(L"True") : nullptr;
  if (!inUse) return;
  std::vector<StringPair> entry;
  for (int32_t i = 0; m_pSettings->GetEntrySettings(i, entry, job, saved); ++i) {
    // The mark goes in before the first copy, because DetachEntryConstraints drops what comes
    // after it. A list without entries sets no mark.
    if (i == 0) m_pControlInfo->MarkOptionConstraints(StringPair(kMMOptInUseKey, L"True"));
    std::vector<String> keys;
    // CopyOptionConstraints gets the keys of the whole entry, including those without a control,
    // along with the one setting being copied.
    for (const StringPair& p : entry) keys.push_back(p.key);
    for (StringPair p : entry) {
      if (!m_pControlInfo->FindControl(p.key)) continue;
      // The wildcard stands for the job's own value: the selected job's value,
      // or the model's current value for the shared list.
      if (p.value == L"*") {
        String value;
        if (job == kSharedList) {
          m_pControlInfo->GetCurrentValue(p.key, value);
        } else {
          StringPair jobValue(p.key, String());
          if (m_pControlInfo->GetJobValue(job, jobValue) >= 0) value = jobValue.value;
        }
        // A wildcard that resolves to no value has no option behind it and lends nothing.
        if (value.empty()) continue;
        p.value = value;
      }
      m_pControlInfo->CopyOptionConstraints(inUse, p, keys);
    }
  }
}

// Counterpart of AttachEntryConstraints: it cuts the "True" option back to the mark set there, so
// the borrowed constraints do not outlive the check they were lent for.
void ZQMixedMediaInfo::DetachEntryConstraints() {
  if (m_pControlInfo) m_pControlInfo->DropConstraintsAfterMark(StringPair(kMMOptInUseKey, L"True"));
}

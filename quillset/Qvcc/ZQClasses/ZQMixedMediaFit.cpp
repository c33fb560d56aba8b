// The options a setting offers to an entry of a kind, the tab-size test, the
// fitting of an entry's settings to the printer description through the
// search for constraint-free values, the default media of inserts and tabs,
// and the page-size choices of wrap-cover booklets.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

namespace {

// Switches the option-control flags of the keys off and puts them back on
// every way out of the scope.
class MMOptionFlagGuard {
 public:
  // Keeps the former flags in m_vBits for the destructor, which needs the same keys in the same
  // order. An empty key list or a null model makes the guard do nothing useful but no harm either.
  MMOptionFlagGuard(ZQControlInfo* model, std::vector<String> keys) : m_pModel(model), m_vKeys(std::move(keys)) {
    if (m_pModel) m_pModel->SetOptionFlagForKeys(m_vKeys, m_vBits, false);
  }
  ~MMOptionFlagGuard() {
    if (m_pModel) m_pModel->RestoreOptionFlagForKeys(m_vKeys, m_vBits);
  }
  // A copy would restore the same flags a second time, possibly after others had changed them.
  MMOptionFlagGuard(const MMOptionFlagGuard&) = delete;
  MMOptionFlagGuard& operator=(const MMOptionFlagGuard&) = delete;

 private:
  ZQControlInfo* m_pModel;
  std::vector<String> m_vKeys;
  std::vector<bool> m_vBits;
};

// These keys get no candidates in the fitting methods and keep the value they came with. The
// exception is *CustomPageSize, which FindConstraintFreeValues may add to its working list and
// which is then written back.
bool IsFitSkippedKey(const String& key) {
  return key == L"*CustomPageSize" || key == L"*ZQPCMID" || key == L"*ZQSizeName";
}

// [A, B, C] with value C becomes [C, A, B]. A value that is not offered is not inserted, so the
// list never gains a choice the printer description left out.
void MoveCandidateToFront(std::vector<String>& list, const String& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end() || it == list.begin()) return;
  list.erase(it);
  list.insert(list.begin(), value);
}

// Points in the shortest form with at most six significant digits, "." as
// the decimal mark whatever the locale.
String FormatWrapPoints(double points) {
  char buffer[64];
  // For example 612.0 gives "612" and 841.89 gives "841.89"; trailing zeros are dropped. The loop
  // below is needed because snprintf takes its decimal mark from the C locale.
  std::snprintf(buffer, sizeof buffer, "%.6g", points);
  for (char* c = buffer; *c; ++c)
    if (*c == ',') *c = '.';
  return String(buffer);
}

}  // namespace

// ---- Tab page sizes and option lists ----

bool ZQMixedMediaInfo::IsTabPageSize(const StringPair& size) const {
  // Goes from cheap to costly: two fixed names, then names with "Tab" at the end, then the
  // constraints. "LetterTab" passes, while "Tab" alone is too short and goes on to the constraint
  // test.
  const String& v = size.value;
  if (v == L"9x11" || v == L"A4TabThreeEightsInch") return true;
  if (v.length() > 3) {
    const size_t at = v.find(L"Tab");
    if (at != String::npos && at + 3 == v.length()) return true;
  }
  if (!m_pControlInfo) return false;
  // The two options that make a sheet a tab. If the description bars one of them from certain page
  // sizes, a size that is not barred counts as a tab size.
  const StringPair probes[] = {StringPair(L"*ZQMMInsType", L"Tab"), StringPair(L"*ZQMMTabShift", L"True")};
  for (const StringPair& probe : probes) {
    ZQOptionControl* c = m_pControlInfo->FindOptionControl(probe.key);
    if (!c) continue;
    for (const ZQOption* o : c->GetOptions()) {
      if (!o || o->GetKeyword() != probe.value) continue;
      // A constraint counts only if it names a particular option of the size key other than the
      // custom size. The first such constraint shows that the description separates tab sizes by
      // constraints, and the test of this size then gives the final answer; the second probe is
      // not asked any more.
      for (const ZQConstraint* k : o->GetConstraints()) {
        if (!k || !k->GetOption() || k->GetOptionKeyword() == L"CustomPageSize0" || k->GetKey() != size.key)
          continue;
        bool constrained = false;
        return m_pControlInfo->IsOptionConstrainedBy(size, probe, constrained) >= 0 && !constrained;
      }
    }
  }
  return false;
}

ZQResult ZQMixedMediaInfo::GetOptionsForKind(const String& key, std::vector<String>& texts,
                                             std::vector<String>& keywords, int32_t kind) const {
  // Only tab ranges are narrowed by a constraining option; the other kinds get a null one.
  const ZQOption* constraining = kind == MMTabRange ? GetTabConflictOption(key) : nullptr;
  // Collected in local lists, so a failure leaves the caller's lists as they were and a success
  // appends to them.
  std::vector<String> t, k;
  if (GetAllowedOptions(key, t, k, constraining, false) < 0) return ZQ_FAILED;
  // Only the texts are reworked for a wrap-cover booklet; the keywords stay as GetAllowedOptions
  // gave them.
  if (kind == MMPageRange) UpdateWrapCoverSizes(key, t);
  texts.insert(texts.end(), t.begin(), t.end());
  keywords.insert(keywords.end(), k.begin(), k.end());
  return ZQ_OK;
}

ZQResult ZQMixedMediaInfo::GetBlankInsertOptions(const String& key, std::vector<String>& texts,
                                                 std::vector<String>& keywords) const {
  std::vector<String> t, k;
  if (GetAllowedOptions(key, t, k, FindInsertTypeOption(L"Blank"), false) < 0) return ZQ_FAILED;
  UpdateWrapCoverSizes(key, t);
  texts.insert(texts.end(), t.begin(), t.end());
  keywords.insert(keywords.end(), k.begin(), k.end());
  return ZQ_OK;
}

ZQResult ZQMixedMediaInfo::GetCoverOptions(const String& key, std::vector<String>& texts,
                                           std::vector<String>& keywords) const {
  if (!m_pControlInfo) return ZQ_FAILED;
  // The insert type "None" constrains the covers only while the option flag of *ZQMMInsType is on.
  const ZQOption* none = m_pControlInfo->GetOptionFlag(L"*ZQMMInsType") ? FindInsertTypeOption(L"None") : nullptr;
  return GetAllowedOptions(key, texts, keywords, none, false);
}

ZQResult ZQMixedMediaInfo::GetTabOptions(const String& key, std::vector<String>& texts,
                                         std::vector<String>& keywords) const {
  // A tab sheet has one duplex choice, False. The text is pushed even when it is empty, so that
  // texts and keywords stay equally long, and this branch succeeds even without a model.
  if (key == L"*ZQDuplex") {
    String display;
    if (!m_pControlInfo || m_pControlInfo->ValueToDisplay(key, L"False", display) < 0) display.clear();
    texts.push_back(display);
    keywords.push_back(L"False");
    return ZQ_OK;
  }
  std::vector<String> tabKeys = m_pSettings ? m_pSettings->m_vTabMediaKeys : std::vector<String>();
  std::vector<String> switched;
  // If *ZQDuplex is itself one of the tab media keys, its flag stays on and the guard gets an
  // empty list.
  if (std::find(tabKeys.begin(), tabKeys.end(), String(L"*ZQDuplex")) == tabKeys.end()) switched.push_back(L"*ZQDuplex");
  // A tab sheet is simplex: the job's duplex value must not narrow its choices.
  MMOptionFlagGuard guard(m_pControlInfo, switched);
  return GetAllowedOptions(key, texts, keywords, GetTabConflictOption(key), true);
}

// Gives each choice as a pair of keyword (key) and display text (value). Nothing is added to out
// before the whole list is ready.
ZQResult ZQMixedMediaInfo::GetEntryOptions(const String& key, std::vector<StringPair>& out, bool tabShift) const {
  if (!m_pControlInfo) return ZQ_FAILED;
  std::vector<String> texts, keywords;
  if (GetAllowedOptions(key, texts, keywords, GetTabConflictOption(String()), false) < 0) return ZQ_FAILED;
  std::vector<StringPair> pairs;
  for (const String& text : texts) {
    String keyword;
    // The wildcard has no keyword to translate to, so it stands for itself.
    if (m_pControlInfo->DisplayToValue(key, text, keyword, false, 0) < 0 && text == L"*") keyword = L"*";
    pairs.push_back(StringPair(keyword, text));
  }
  if (tabShift && key == L"*ZQPCMID") {
    // A catalog entry of a media type other than tab stock cannot be a tab.
    for (size_t i = pairs.size(); i-- > 0;) {
      // The loop runs from the end because it erases by index. An entry that names no media type
      // is kept.
      KeyValuePairList entry;
      m_pControlInfo->LoadPaperCatalogEntry(pairs[i].key, entry);
      const String type = FindPairValue(entry, L"*ZQMediaType");
      if (!type.empty() && type.find(L"Tab") == String::npos) pairs.erase(pairs.begin() + i);
    }
  } else if (tabShift && key == L"*ZQMediaType") {
    // Keeps media types with "Tab" in their keyword; the "*" choice goes as well, so a tab must
    // name its type.
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [](const StringPair& p) { return p.key.find(L"Tab") == String::npos; }),
                pairs.end());
  } else if (!tabShift && key == L"*ZQEngTabShift") {
    for (size_t i = pairs.size(); i-- > 0;) {
      if (pairs[i].key != L"True") continue;
      pairs = {StringPair(L"True", L"False")};
      break;
    }
  } else if (!tabShift && (key == L"*ZQDuplex" || key == L"*PageSize")) {
    // Removes the leading "*", which leaves only explicit values to choose from.
    if (!pairs.empty() && pairs.front().key == L"*") pairs.erase(pairs.begin());
  }
  out.insert(out.end(), pairs.begin(), pairs.end());
  return ZQ_OK;
}

// ---- Fitting entry settings ----

ZQResult ZQMixedMediaInfo::FitEntrySettings(int32_t kind, std::vector<StringPair>& settings,
                                            bool preferDefault) const {
  // Works in three steps: collect the candidates of each setting, let FindConstraintFreeValues
  // choose among them, and copy the choice back. Settings are written only after a successful
  // search, so a failure leaves them unchanged. The lists candidates, positions and work run in
  // parallel, one place per setting, and must grow together.
  if (!m_pControlInfo) return ZQ_FAILED;
  std::vector<std::vector<String>> candidates;
  std::vector<int> positions;
  std::vector<StringPair> work;
  {
    std::vector<String> keys;
    for (const StringPair& p : settings) keys.push_back(p.key);
    // The keys being fitted must not narrow each other's choices by their present values in the
    // job, so their flags are off while candidates are collected. The block ends before the
    // search, which therefore runs with the flags restored.
    MMOptionFlagGuard keyGuard(m_pControlInfo, keys);
    int32_t tabHeight = 0;
    bool heightKnown = false;
    // Tab inserts should be as high as the job's page; its height is noted here for sorting the
    // page sizes further down. If it cannot be found, the sizes keep their order.
    if (kind == MMTabInsert) {
      String page;
      int32_t w = 0;
      if (m_pControlInfo->GetCurrentValue(L"*PageSize", page) >= 0 &&
          m_pControlInfo->GetCustomSizeInfo(page, w, tabHeight, L"Point") >= 0)
        heightKnown = true;
    }
    std::vector<String> slot;
    if ((kind == MMFrontCover || kind == MMBackCover) &&
        std::any_of(settings.begin(), settings.end(), [](const StringPair& p) { return p.key == L"*ZQBookCoverTray"; }))
      slot.push_back(L"*InputSlot");
    // Destroyed before keyGuard. A key named by both guards therefore gets back the state from
    // before the first of them.
    MMOptionFlagGuard slotGuard(m_pControlInfo, slot);

    for (const StringPair& pair : settings) {
      const String& k = pair.key;
      bool enabled = false;
      if (IsFitSkippedKey(k) || m_pControlInfo->IsEnabled(k, enabled) < 0) continue;
      if (!enabled) {
        // A disabled setting cannot change, so its present value is its only candidate. It goes to
        // the front of both lists, where the search, running from the end, comes to it last;
        // positions needs no insertion in front because all its values are still 0.
        candidates.insert(candidates.begin(), std::vector<String>{pair.value});
        work.insert(work.begin(), pair);
        positions.push_back(0);
        continue;
      }
      String current;
      m_pControlInfo->GetCurrentValue(k, current);
      // With no current value, "*" would stand for nothing. It is then left out of the candidates,
      // and a cover starts from the default of the printer description instead.
      const bool noCurrent = preferDefault && IsEmptyString(current);
      std::vector<String> texts, keywords;
      ZQResult r = ZQ_FAILED;
      if (kind == MMFrontCover || kind == MMBackCover) {
        r = GetCoverOptions(k, texts, keywords);
        String def, display;
        if (r >= 0 && noCurrent && m_pControlInfo->GetPPDDefault(k, def) >= 0) {
          m_pControlInfo->ValueToDisplay(k, def, display);
          // Takes the default out of its old place and puts it in front, in both lists at the same
          // index. A default that was not offered is put in front all the same.
          auto at = std::find(keywords.begin(), keywords.end(), def);
          if (at != keywords.end()) {
            const size_t index = static_cast<size_t>(at - keywords.begin());
            keywords.erase(at);
            if (index < texts.size()) texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(index));
          }
          keywords.insert(keywords.begin(), def);
          texts.insert(texts.begin(), display);
        }
      } else if (kind == MMBlankInsert) {
        r = GetAllowedOptions(k, texts, keywords, FindInsertTypeOption(L"Blank"), false);
        if (r >= 0) UpdateWrapCoverSizes(k, texts);
      } else if (kind == MMTabInsert) {
        r = GetTabOptions(k, texts, keywords);
      } else {
        r = GetAllowedOptions(k, texts, keywords, kind == MMTabRange ? GetTabConflictOption(k) : nullptr, false);
        if (r >= 0 && kind == MMPageRange) UpdateWrapCoverSizes(k, texts);
      }
      std::vector<String> list;
      for (size_t i = 0; i < texts.size(); ++i) {
        String candidate;
        if (texts[i] == L"*") {
          if (noCurrent) continue;
          candidate = L"*";
        } else if (i < keywords.size()) {
          candidate = keywords[i];
        }
        if (candidate.empty()) continue;
        int32_t w = 0, h = 0;
        // Sizes as high as the job's page lead the list. With a page height of 792000, a size
        // 842000 high is appended and one 792000 high goes to the front. The custom size is not
        // measured and stays in its turn.
        if (kind == MMTabInsert && k == L"*PageSize" && heightKnown && candidate != L"CustomPageSize0" &&
            m_pControlInfo->GetCustomSizeInfo(candidate, w, h, L"Point") >= 0 && h == tabHeight)
          list.insert(list.begin(), candidate);
        else
          list.push_back(candidate);
      }
      // One setting without any candidate makes the whole fit fail.
      if (list.empty()) return ZQ_FAILED;
      // The entry's own value is tried first if it is still offered, ahead of a default or a size
      // of equal height. A "*" is not moved and keeps its place in the order.
      if (pair.value != L"*") MoveCandidateToFront(list, pair.value);
      candidates.push_back(list);
      positions.push_back(0);
      // Starts out empty, so that an undecided setting does not take part in the constraint tests
      // with its old value.
      work.push_back(StringPair(k, String()));
    }
  }
  if (FindConstraintFreeValues(candidates, positions, work) < 0) return ZQ_FAILED;
  // Matched by key and not by place, because work has disabled settings in front, lacks the
  // skipped keys and may have gained *CustomPageSize. An empty value never replaces the entry's
  // own.
  for (StringPair& p : settings) {
    for (const StringPair& w : work) {
      if (w.key != p.key) continue;
      if (!w.value.empty()) p.value = w.value;
      break;
    }
  }
  return ZQ_OK;
}

// The tab counterpart of FitEntrySettings. Every setting here ends with an explicit value, none is
// tested for being enabled, and the working list starts with the entry's values instead of empty
// ones. A height of -1 means unknown, and page sizes are then not sorted by height. On failure the
// settings stay as they were.
ZQResult ZQMixedMediaInfo::FitTabMediaSettings(std::vector<StringPair>& settings, int32_t height) const {
  if (!m_pControlInfo) return ZQ_FAILED;
  std::vector<std::vector<String>> candidates;
  std::vector<int> positions;
  std::vector<StringPair> work;
  {
    std::vector<String> keys;
    for (const StringPair& p : settings) keys.push_back(p.key);
    MMOptionFlagGuard keyGuard(m_pControlInfo, keys);
    for (const StringPair& pair : settings) {
      const String& k = pair.key;
      if (IsFitSkippedKey(k)) continue;
      std::vector<String> texts, keywords;
      // The result code is not needed: a failure that leaves no keywords ends at the test for an
      // empty list below.
      GetTabOptions(k, texts, keywords);
      // The wildcard is removed from both lists, or the texts and keywords would be one place
      // apart.
      if (!texts.empty() && texts.front() == L"*") {
        texts.erase(texts.begin());
        if (!keywords.empty()) keywords.erase(keywords.begin());
      }
      std::vector<String> list;
      // Candidates put in front for their tab stock or height; the entry's
      // own value leads only when none was.
      size_t tabstockFront = 0;
      for (const String& keyword : keywords) {
        if (k == L"*PageSize" && height != -1) {
          // A known height asks for a named size, so the custom size is no candidate then.
          if (keyword == L"CustomPageSize0") continue;
          int32_t w = 0, h = 0;
          if (m_pControlInfo->GetCustomSizeInfo(keyword, w, h, L"Point") >= 0 && h == height) {
            list.insert(list.begin(), keyword);
            ++tabstockFront;
          } else
            list.push_back(keyword);
        } else if (k == L"*ZQMediaType" && keyword.find(L"Tabstock") != String::npos) {
          // Inserting at the running count keeps tab stocks in their own order ahead of the rest:
          // Plain, Tabstock1, Heavy, Tabstock2 becomes Tabstock1, Tabstock2, Plain, Heavy.
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(tabstockFront++), keyword);
        } else {
          list.push_back(keyword);
        }
      }
      if (list.empty()) return ZQ_FAILED;
      if (tabstockFront == 0) MoveCandidateToFront(list, pair.value);
      candidates.push_back(list);
      positions.push_back(0);
      work.push_back(pair);
    }
  }
  if (FindConstraintFreeValues(candidates, positions, work) < 0) return ZQ_FAILED;
  for (StringPair& p : settings) {
    for (const StringPair& w : work) {
      if (w.key != p.key) continue;
      if (!w.value.empty()) p.value = w.value;
      break;
    }
  }
  return ZQ_OK;
}

// Chooses one candidate for each setting, from the last setting to the first, testing each against
// the values the other settings hold at that moment. The order within a candidate list is
// therefore the order of preference, and the callers do their sorting for this reason. The
// settings are changed during the search, so callers pass a working copy.
ZQResult ZQMixedMediaInfo::FindConstraintFreeValues(const std::vector<std::vector<String>>& candidates,
                                                    std::vector<int>& positions,
                                                    std::vector<StringPair>& settings) const {
  const size_t n = settings.size();
  // The three lists must match in length, as one index serves them all.
  if (!m_pControlInfo || candidates.size() != n || positions.size() != n) return ZQ_FAILED;
  int i = static_cast<int>(n) - 1;
  while (i >= 0) {
    const std::vector<String>& list = candidates[static_cast<size_t>(i)];
    StringPair& target = settings[static_cast<size_t>(i)];
    bool taken = false;
    for (size_t j = static_cast<size_t>(std::max(0, positions[static_cast<size_t>(i)])); j < list.size(); ++j) {
      const bool wildcard = list[j] == L"*";
      String value = list[j];
      // "*" means whatever the job has now, so the current value is tested in its place and also
      // put into the setting for the test. The setting gets "*" back afterwards, accepted or not,
      // so that the entry goes on following the job.
      if (wildcard) {
        value.clear();
        m_pControlInfo->GetCurrentValue(target.key, value);
        target.value = value;
      }
      bool constrained = false;
      m_pControlInfo->IsOptionConstrainedByAny(StringPair(target.key, value), settings, constrained);
      if (!constrained) {
        target.value = list[j];
        positions[static_cast<size_t>(i)] = static_cast<int>(j);
        taken = true;
        break;
      }
      if (wildcard) target.value = L"*";
    }
    if (taken) {
      --i;
      continue;
    }
    // Nothing stands before the first setting, so a failure there ends the search.
    if (i == 0) return ZQ_FAILED;
    // Step back: the settings from here on take their first candidates again
    // and the one before tries its next.
    for (size_t k = static_cast<size_t>(i); k < n; ++k) {
      positions[k] = 0;
      if (!candidates[k].empty()) settings[k].value = candidates[k][0];
    }
    ++positions[static_cast<size_t>(i - 1)];
    --i;
  }
  // May add one pair more than there were candidates, which is why the callers copy the result
  // back by key.
  const String page = FindPairValue(settings, L"*PageSize");
  const bool hasCustom =
      std::any_of(settings.begin(), settings.end(), [](const StringPair& p) { return p.key == L"*CustomPageSize"; });
  if (m_pControlInfo->IsPageSizeKey(StringPair(L"*PageSize", page)) && !hasCustom)
    settings.push_back(StringPair(L"*CustomPageSize", m_pControlInfo->FormatCustomPageSize(-1)));
  return ZQ_OK;
}

// ---- Default media of inserts and tabs ----

bool ZQMixedMediaInfo::AddSharedEntries(int32_t kind, const String& rangeText, std::vector<int32_t>* tabs, bool flag) {
  // The default media are refreshed before any entry is added; if that fails, none is added.
  if (!m_pSettings || !RefreshDefaultMedia(kind)) return false;
  return m_pSettings->AddEntries(kind, rangeText, tabs, flag);
}

bool ZQMixedMediaInfo::RefreshDefaultMedia(int32_t kind) {
  // Both tab kinds have to succeed, and the second is not tried after a failure of the first.
  if (kind == MMAnyTab) return RefreshDefaultMedia(MMTabRange) && RefreshDefaultMedia(MMTabInsert);
  // Kinds without default media have nothing to refresh and succeed, even without settings or a
  // model.
  if (kind != MMTabRange && kind != MMBlankInsert && kind != MMTabInsert) return true;
  if (!m_pSettings || !m_pControlInfo) return false;
  std::vector<StringPair> d;
  if (kind == MMTabRange) {
    m_pSettings->GetDefaultSettings(MMTabRange, d);
    // The stored defaults supply only the keys; the values come from the job as it is now, and
    // keep their stored form where none can be read.
    for (StringPair& p : d) m_pControlInfo->GetCurrentValue(p.key, p.value);
    const std::vector<String> tabKeys = m_pSettings->GetKeysForKind(MMTabMedia);
    if (std::find(tabKeys.begin(), tabKeys.end(), String(L"*ZQDuplex")) == tabKeys.end())
      SetPairValue(d, StringPair(L"*ZQDuplex", L"False"));
    const String size = FindPairValue(d, L"*PageSize");
    int32_t w = 0, h = -1;
    // A failed lookup may have changed h, so it is set back to -1, the mark for unknown.
    if (m_pControlInfo->GetCustomSizeInfo(size, w, h, L"Point") < 0) h = -1;
    const String custom = size == L"CustomPageSize0" ? m_pControlInfo->FormatCustomPageSize(-1) : String(L"False");
    SetPairValue(d, StringPair(L"*CustomPageSize", custom));
    const String tabSize = FindTabPageSize(h);
    // Replaces the job's page by a tab size, which also ends a custom size:
    // *PageSize=CustomPageSize0 with a custom value becomes, say, *PageSize=9x11 with
    // *CustomPageSize=False. Without any tab size the job's own page stays.
    if (!tabSize.empty()) {
      SetPairValue(d, StringPair(L"*PageSize", tabSize));
      if (custom != L"False") SetPairValue(d, StringPair(L"*CustomPageSize", L"False"));
    }
    const String media = GetTabstockMediaType();
    if (!media.empty()) SetPairValue(d, StringPair(L"*ZQMediaType", media));
    if (FitTabMediaSettings(d, h) < 0) return false;
    // Whatever the fit chose, a tab range is stored as simplex; the pair is appended if the
    // defaults did not have it.
    if (!SetPairValue(d, StringPair(L"*ZQDuplex", L"False"))) d.push_back(StringPair(L"*ZQDuplex", L"False"));
    m_pSettings->SetDefaultEntrySettings(MMTabRange, d);
    return true;
  }
  // Tab inserts keep their defaults in the tab set of the shared list, blank inserts among the
  // default entries. The same place is read before the fit and written after it, and nothing is
  // written when the fit fails.
  if (kind == MMTabInsert)
    m_pSettings->GetTabSetSettings(d, kSharedList);
  else
    m_pSettings->GetDefaultSettings(MMBlankInsert, d);
  if (FitEntrySettings(kind, d, false) < 0) return false;
  if (kind == MMTabInsert)
    m_pSettings->SetTabSetSettings(d, kSharedList);
  else
    m_pSettings->SetDefaultEntrySettings(MMBlankInsert, d);
  return true;
}

// The first media type with "Tabstock" in its keyword, in the order of the option list; empty when
// there is none or no model.
String ZQMixedMediaInfo::GetTabstockMediaType() const {
  std::vector<String> keys;
  if (m_pControlInfo) m_pControlInfo->GetOptionKeys(L"*ZQMediaType", keys);
  for (const String& k : keys)
    if (k.find(L"Tabstock") != String::npos) return k;
  return String();
}

String ZQMixedMediaInfo::FindTabPageSize(int32_t height) const {
  std::vector<String> keys, tabs;
  if (m_pControlInfo) m_pControlInfo->GetOptionKeys(L"*PageSize", keys);
  for (const String& k : keys)
    if (IsTabPageSize(StringPair(L"*PageSize", k))) tabs.push_back(k);
  if (tabs.empty()) return String();
  // Sizes come in thousandths of a point, so a difference below 50 is under 0.05 point: against
  // 792000, a height of 792030 matches and 792050 does not. The wider type keeps the subtraction
  // from overflowing.
  for (const String& k : tabs) {
    int32_t w = 0, h = 0;
    if (m_pControlInfo->GetCustomSizeInfo(k, w, h, L"Point") < 0) continue;
    if (std::llabs(static_cast<long long>(h) - height) < 50) return k;
  }
  // No height matched, so the first tab size is used. This is also the usual outcome for an
  // unknown height of -1.
  return tabs.front();
}

// ---- Wrap-cover booklets ----

void ZQMixedMediaInfo::UpdateWrapCoverSizes(const String& key, std::vector<String>& sizes) const {
  // Other keys and other booklet modes leave the list untouched, so callers may pass every key
  // through here.
  if (key != L"*PageSize" || !m_pControlInfo || !m_pControlInfo->m_bMixedMediaBooklet) return;
  String booklet;
  m_pControlInfo->GetCurrentValue(L"*ZQRIPBooklet", booklet);
  if (booklet.find(L"WrapCoverBook") != String::npos) BuildWrapCoverSizes(key, sizes);
}

void ZQMixedMediaInfo::BuildWrapCoverSizes(const String& key, std::vector<String>& sizes) const {
  if (!m_pControlInfo) return;
  String current, shown;
  m_pControlInfo->GetCurrentValue(key, current);
  m_pControlInfo->ValueToDisplayWithSize(key, current, shown, -1);
  int32_t w = 0, h = 0;
  // If the current page has no known size, neither the choices nor the model's size maps are
  // changed.
  if (m_pControlInfo->GetCustomSizeInfo(current, w, h, L"Point") < 0) return;
  std::vector<String> folds;
  m_pControlInfo->GetOptionKeys(L"*ZQFold", folds);
  const bool halfZ = std::find(folds.begin(), folds.end(), String(L"HalfZFold")) != folds.end();
  String foldOpt;
  m_pControlInfo->GetCurrentValue(L"*ZQFoldOpt", foldOpt);
  // An unreadable fold option counts as no fold.
  if (foldOpt.empty()) foldOpt = L"False";
  const bool foldOn = foldOpt != L"False";
  const bool custom = current == L"CustomPageSize0";
  auto customDisplay = [this](int32_t width, int32_t height, String& text, String& display) {
    // The sizes are in thousandths of a point: 612000 by 792000 gives the text "612 792", which is
    // then turned into its display form.
    text = FormatWrapPoints(width / 1000.0) + L" " + FormatWrapPoints(height / 1000.0);
    m_pControlInfo->ValueToDisplayWithSize(L"*CustomPageSize", text, display, -1);
  };
  std::vector<StringPair> maps;
  if (m_pControlInfo->m_strOEM == L"Zqn" && foldOn && halfZ) {
    // The cover sheet is twice the page, doubled along one side. A page of 612000 by 792000 gives
    // 1224000 by 792000, or 612000 by 1584000 when it feeds by its short edge. A custom page
    // counts as short-edge when its height is less than its width.
    const bool shortEdge = custom ? h < w : m_pControlInfo->IsShortEdgeFeed(current);
    int32_t b = w, a = h;
    if (shortEdge)
      a = 2 * h;
    else
      b = 2 * w;
    for (size_t i = sizes.size(); i-- > 0;) {
      String value;
      int32_t x = 0, y = 0;
      const bool known = m_pControlInfo->DisplayToValue(key, sizes[i], value, false, 0) >= 0 &&
                         m_pControlInfo->GetOrientedPaperSize(value, x, y, L"Point") >= 0;
      // Keeps only choices within 5000, or 5 points, of the doubled sheet on both sides; a choice
      // whose size cannot be found is dropped too. The loop runs from the end because it erases by
      // index.
      if (!known || std::llabs(static_cast<long long>(b) - x) > 5000 || std::llabs(static_cast<long long>(a) - y) > 5000)
        sizes.erase(sizes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // After the filter the current page is offered as well, unless it is custom, followed by the
    // doubled sheet as a custom size.
    if (!custom) sizes.push_back(shown);
    String text, display;
    customDisplay(b, a, text, display);
    sizes.push_back(display);
    maps.push_back(StringPair(display, text));
  } else {
    // Without the half Z fold the cover has the size of the page, so the current page is the only
    // choice.
    sizes.clear();
    String text, display;
    customDisplay(w, h, text, display);
    sizes.push_back(shown);
    maps.push_back(StringPair(display, text));
  }
  // Replaces the model's whole map from display text to size in points, so entries of an earlier
  // call do not linger. The method is const, but it does change the model here.
  m_pControlInfo->EditSeldom().m_szCustomPageSizeMaps = maps;
}

/*
 * Holds one list of key values per job for slip sheets, cover pages and pad back covers, and
 * converts such a list between its stored "*" form and its prefixed form among the job's key
 * values. SetSelection picks the prefixed pairs, decodes them and stores them; EncodeForJob makes
 * the way back on a list the caller passes in. Both classes share the free functions below and
 * differ in the flag they hand to Encode and Decode, which turns the catalog steps on or off. The
 * stored lists live in m_main, and m_lookup is the copy taken by RebuildLookup, from which a
 * single job can be put back.
 */
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

namespace {

// One leading "*" is dropped before the prefix goes on, so with "SlipSheet_" the key "*PageSize"
// becomes "SlipSheet_PageSize". The prefix goes on without a test for one already there, so a
// second call would double it.
void AddPrefixTo(const String& prefix, KeyValuePairList& list) {
  for (KeyValuePair& p : list) {
    String key = p.key;
    if (key.StartsWith(L"*")) key.Remove(0, 1);
    p.key = prefix + key;
  }
}

// Reverses AddPrefixTo: "SlipSheet_PageSize" becomes "*PageSize", and a key that still has its "*"
// behind the prefix does not get a second one. Keys without the prefix stay as they are.
void StripPrefixFrom(const String& prefix, KeyValuePairList& list) {
  for (KeyValuePair& p : list) {
    if (!p.key.StartsWith(prefix)) continue;
    String key = p.key.Mid(prefix.length());
    if (!key.StartsWith(L"*")) key.Prepend(L"*");
    p.key = key;
  }
}

void FilterPrefixedFrom(const String& prefix, const KeyValuePairList& list, KeyValuePairList& out) {
  for (const KeyValuePair& p : list)
    if (p.key.StartsWith(prefix)) out.push_back(p);
}

void RemoveUnset(KeyValuePairList& list) { list.RemoveAll(L"*", true); }

// A null model counts as having no print-size setting, so Encode then writes the print-size pairs
// itself and Decode folds them back.
bool HasPrintSizeSetting(const ZQControlInfo* m) { return m && m->FindControl(L"*ZQPrintSize"); }

// The custom-size value of a media selection in user-page-size mode: the
// catalog's dimension of a custom size, with a point as decimal separator.
void RewriteFromCatalog(const ZQControlInfo* m, KeyValuePairList& list, KeyValuePair& pair,
                        const String& pageSizeKey) {
  // Each early return leaves the pair's own value in place. The size name comes from the same list
  // as the pair, so it must be the unencoded list with its "*" keys.
  if (!m || !m->m_bUserPageSize) return;
  const String size = FindPairValue(list, pageSizeKey);
  const ZQSizeCatalogInfo* catalog = m->GetSizeCatalogInfo();
  if (size.empty() || !catalog || !catalog->IsCustomSize(size)) return;
  String d = catalog->GetPaperDimension(size);
  if (d.empty()) return;
  // The dimension comes with the locale's decimal mark; where that is a comma, "8,5" is stored as
  // "8.5".
  const String point = GetDecimalPoint();
  if (point != L".") d.Replace(point, L".");
  pair.value = d;
}

// Builds the result in a second list, because RewriteFromCatalog still looks up the page size in
// the original while the loop runs. Pairs keep their order, with derived ones placed beside their
// source.
void Encode(const ZQControlInfo* m, const String& prefix, bool mediaSelection, KeyValuePairList& list) {
  const bool noPrintSize = !HasPrintSizeSetting(m);
  KeyValuePairList out;
  for (KeyValuePair& p : list) {
    if (p.key == L"*ZQPCMID") {
      out.push_back(p);
      String display;
      // Without a model, or when the id has no display text, the id itself serves as the name.
      if (!m || m->ValueToDisplay(p.key, p.value, display) < 0) display = p.value;
      out.push_back(KeyValuePair(L"*ZQPCName", display));
    } else if (p.key == L"*PageSize") {
      if (noPrintSize) {
        // The print size repeats the page size, but the custom option has another name there: the
        // custom page-size option is written as "CustomPrintSize", while "A4" stays "A4".
        const String v = p.value == ZQControlInfo::GetCustomPageSizeOption() ? String(L"CustomPrintSize") : p.value;
        out.push_back(KeyValuePair(L"*ZQPrintSize", v));
      }
      out.push_back(p);
    } else if (p.key == ZQControlInfo::GetCustomPageSizeKey()) {
      // The rewrite has to come first, since p.value is then copied into both the print-size pair
      // and the page-size pair.
      if (mediaSelection) RewriteFromCatalog(m, list, p, L"*PageSize");
      if (noPrintSize) out.push_back(KeyValuePair(L"*CustomPrintSize", p.value));
      out.push_back(p);
    } else if (mediaSelection && m && p.key == m->GetCustomSizeKey()) {
      RewriteFromCatalog(m, list, p, m->GetPageSizeKey());
      out.push_back(p);
    } else {
      out.push_back(p);
    }
  }
  // These steps work on the "*" keys, so they must run before AddPrefixTo takes the "*" away.
  if (mediaSelection && m) {
    m->ApplyPaperCatalogSelection(out);
    m->NormalizeSizeSettings(out, false);
  }
  AddPrefixTo(prefix, out);
  list.swap(out);
}

// The prefix goes first, because every comparison below expects the "*" form.
void Decode(const ZQControlInfo* m, const String& prefix, bool mediaSelection, KeyValuePairList& list) {
  StripPrefixFrom(prefix, list);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The name was derived from *ZQPCMID by Encode, so it is not stored.
    if (list[i].key == L"*ZQPCName") {
      list.Erase(i);
      break;
    }
  }
  if (HasPrintSizeSetting(m)) {
    if (mediaSelection) {
      list.RemoveAll(L"*PageSize", false);
      list.RemoveAll(L"*CustomPageSize", false);
      m->ApplyPaperCatalogId(list);
    }
    // With a print-size setting in the model, *ZQPrintSize is a real setting and stays in the list
    // instead of being folded into *PageSize.
    return;
  }
  auto removeFirst = [&](const wchar_t* key) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].key == key) {
        list.Erase(i);
        return;
      }
    }
  };
  bool hasPrint = false;
  String print;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].key == L"*ZQPrintSize") {
      print = list[i].value;
      list.Erase(i);
      hasPrint = true;
      break;
    }
  }
  // Folds the print size back into the page size. For example *ZQPrintSize=CustomPrintSize with
  // *CustomPrintSize=X ends as *PageSize=CustomPageSize0 and *CustomPageSize=X, both at the end of
  // the list. Old page-size pairs are removed first so that no key appears twice.
  if (hasPrint) {
    removeFirst(L"*PageSize");
    removeFirst(L"*CustomPageSize");
    list.push_back(KeyValuePair(L"*PageSize", print == L"CustomPrintSize" ? String(L"CustomPageSize0") : print));
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].key == L"*CustomPrintSize") {
        const String value = list[i].value;
        list.push_back(KeyValuePair(L"*CustomPageSize", value));
        list.Erase(i);
        break;
      }
    }
  }
  if (mediaSelection && m) m->ApplyPaperCatalogId(list);
}

template <class Map>
void RestoreEntry(Map& main, const Map& lookup, int job, bool restore) {
  // Only a job present in both maps is restored; a restore neither adds nor removes a job.
  if (!restore) return;
  auto m = main.find(job);
  auto l = lookup.find(job);
  if (m != main.end() && l != lookup.end()) m->second = l->second;
}

}  // namespace

// ---- Slip sheets and cover pages ----

void ZQMediaSelectionInfo::SetSelection(int job, const KeyValuePairList& keyValues) {
  KeyValuePairList list;
  FilterPrefixed(keyValues, list);
  DecodeFromJob(list);
  // emplace leaves an existing entry alone. A job without any prefixed pair still gets an entry,
  // an empty list, and GetSettings then returns true for it.
  m_main.emplace(job, std::move(list));
}

bool ZQMediaSelectionInfo::SetSettings(int job, const KeyValuePairList& list) {
  m_main[job] = list;
  return true;
}

bool ZQMediaSelectionInfo::GetSettings(int job, KeyValuePairList& out) const {
  auto it = m_main.find(job);
  if (it == m_main.end()) return false;
  out = it->second;
  return true;
}

// Empties the list but keeps the entry, so a later SetSelection does not fill it again and
// RestoreFromLookup still finds the job. RemoveSettings drops the entry and with it both effects.
void ZQMediaSelectionInfo::ClearSettings(int job) {
  auto it = m_main.find(job);
  if (it != m_main.end()) it->second.clear();
}

// Without withLookup the saved copies survive, yet a job can be restored from them only after it
// has an entry in m_main again.
void ZQMediaSelectionInfo::Clear(bool withLookup) {
  m_main.clear();
  if (withLookup) m_lookup.clear();
}

void ZQMediaSelectionInfo::RestoreFromLookup(int job, bool restore) { RestoreEntry(m_main, m_lookup, job, restore); }
void ZQMediaSelectionInfo::EncodeForJob(KeyValuePairList& list) const { Encode(m_pOwner, GetPrefix(), true, list); }
void ZQMediaSelectionInfo::DecodeFromJob(KeyValuePairList& list) const { Decode(m_pOwner, GetPrefix(), true, list); }
void ZQMediaSelectionInfo::AddPrefix(KeyValuePairList& list) const { AddPrefixTo(GetPrefix(), list); }
void ZQMediaSelectionInfo::StripPrefix(KeyValuePairList& list) const { StripPrefixFrom(GetPrefix(), list); }
void ZQMediaSelectionInfo::FilterPrefixed(const KeyValuePairList& list, KeyValuePairList& out) const {
  FilterPrefixedFrom(GetPrefix(), list, out);
}
void ZQMediaSelectionInfo::RemoveUnsetValues(KeyValuePairList& list) { RemoveUnset(list); }

// ---- Pad back covers ----

void ZQPadBackCoverInfo::SetSelection(int job, const KeyValuePairList& keyValues) {
  KeyValuePairList list;
  FilterPrefixed(keyValues, list);
  DecodeFromJob(list);
  m_main.emplace(job, std::move(list));
}

bool ZQPadBackCoverInfo::SetSettings(int job, const KeyValuePairList& list) {
  m_main[job] = list;
  return true;
}

bool ZQPadBackCoverInfo::GetSettings(int job, KeyValuePairList& out) const {
  auto it = m_main.find(job);
  if (it == m_main.end()) return false;
  out = it->second;
  return true;
}

void ZQPadBackCoverInfo::ClearSettings(int job) {
  auto it = m_main.find(job);
  if (it != m_main.end()) it->second.clear();
}

void ZQPadBackCoverInfo::Clear(bool withLookup) {
  m_main.clear();
  if (withLookup) m_lookup.clear();
}

void ZQPadBackCoverInfo::RestoreFromLookup(int job, bool restore) { RestoreEntry(m_main, m_lookup, job, restore); }
// The false flag leaves out the catalog rewrite, the catalog selection and the size normalising;
// print-size and catalog-name pairs are still written.
void ZQPadBackCoverInfo::EncodeForJob(KeyValuePairList& list) const { Encode(m_pOwner, GetPrefix(), false, list); }
void ZQPadBackCoverInfo::DecodeFromJob(KeyValuePairList& list) const { Decode(m_pOwner, GetPrefix(), false, list); }
void ZQPadBackCoverInfo::AddPrefix(KeyValuePairList& list) const { AddPrefixTo(GetPrefix(), list); }
void ZQPadBackCoverInfo::StripPrefix(KeyValuePairList& list) const { StripPrefixFrom(GetPrefix(), list); }
void ZQPadBackCoverInfo::FilterPrefixed(const KeyValuePairList& list, KeyValuePairList& out) const {
  FilterPrefixedFrom(GetPrefix(), list, out);
}
void ZQPadBackCoverInfo::RemoveUnsetValues(KeyValuePairList& list) { RemoveUnset(list); }

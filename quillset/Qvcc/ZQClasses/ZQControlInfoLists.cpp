// Settings lists at the model's borders: the finishing of a collected list,
// the job's outgoing list, the size-key families both ways, the paper-catalog
// family ids, and the server-dynamic settings.
#include <algorithm>
#include <cstdlib>
#include <map>

#include <wx/tokenzr.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobKeyValues.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

namespace zq_lists_detail {

// The pointer is valid until the list grows or shrinks. Callers that append or remove in between
// have to look the pair up again, as ApplyUserPageSize does.
KeyValuePair* ListsFindPair(std::vector<KeyValuePair>& list, const String& key) {
  for (KeyValuePair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

bool Has(const std::vector<KeyValuePair>& list, const String& key) {
  for (const KeyValuePair& p : list)
    if (p.key == key) return true;
  return false;
}

void SetOrAppend(std::vector<KeyValuePair>& list, const String& key, const String& value) {
  if (KeyValuePair* p = ListsFindPair(list, key))
    p->value = value;
  else
    list.push_back(KeyValuePair(key, value));
}

// Unlike SetOrAppend, this leaves a list without the key as it is. Callers use it where a missing
// pair must stay missing.
void Set(std::vector<KeyValuePair>& list, const String& key, const String& value) {
  if (KeyValuePair* p = ListsFindPair(list, key)) p->value = value;
}

void RemoveKey(std::vector<KeyValuePair>& list, const String& key) {
  // Removes repeated keys as well. Going from the back keeps the indexes still to be visited valid
  // after an erase, and the test before the decrement makes an empty list end at once.
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].key == key) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// Renames the first match and does not look whether the new key is already present. The family
// conversions below remove the target keys beforehand for that reason.
void RenameKey(std::vector<KeyValuePair>& list, const String& from, const String& to) {
  if (KeyValuePair* p = ListsFindPair(list, from)) p->key = to;
}

bool ListsIsSetValue(const String& v) { return !v.empty() && !IsEmptyString(v); }

// Two decimal numbers as "%f %f" reads them; false when either is missing.
bool ReadTwoNumbers(const String& text, double& a, double& b) {
  // "612 792" gives 612 and 792. "612" fails because no second number follows, and so does
  // "612x792", since the second read starts at the x. The outputs may be changed even when the
  // result is false.
  const std::string narrow = text.ToStdString();
  char* end = nullptr;
  a = std::strtod(narrow.c_str(), &end);
  if (end == narrow.c_str()) return false;
  const char* rest = end;
  b = std::strtod(rest, &end);
  return end != rest;
}

const wchar_t* const kCredentialKeys[] = {
    L"*DeptPassword",    L"*ZQPersUserPWD",   L"*ZQProjectPwd",     L"*ZQDSPassword",
    L"*ZQDSUserName",    L"*ZQDocServer",     L"*ZQPersUserID2",    L"*ZQSecuredPasswd",
    L"*ZQServerAuthName", L"*ZQUserAuthName", L"*ZQUserAuthPwd",    L"*ZQProtectionPassword"};

String SpecialOption(const ZQControlInfo& m, const wchar_t* key) { return FindPairValue(m.m_szZQSpecialOptions, key); }

}  // namespace zq_lists_detail

using zq_lists_detail::ListsFindPair;
using zq_lists_detail::ListsIsSetValue;

// ---- Finishing a collected list ----

bool ZQControlInfo::IsInstallableOption(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetKind() != ZQControl::kPlain && c->GetGroupName() == L"ZQPPInstallableOptions";
}

void ZQControlInfo::FinishCollectedSettings(KeyValuePairList& settings) const {
  // Runs from the back because entries are erased on the way. The star is added first, since the
  // lookups that follow use the starred key, and after the erase the reference p is no longer
  // valid, hence the continue.
  for (size_t i = settings.size(); i-- > 0;) {
    KeyValuePair& p = settings[i];
    if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
    if (IsInstallableOption(p.key) && m_bBidi) {
      settings.Erase(i);
      continue;
    }
    // Values of known settings leave in points; a key without a setting keeps its text.
    if (ZQSettingControl* s = LookUpSettingControl(p.key)) s->ConvertValueToPoints(p.value);
  }

  if (m_pCustomPageSizeInfo) {
    String pageKey = L"*PageSize", customKey = L"*CustomPageSize", customOption = L"CustomPageSize0";
    // In driver scope with a print size, the page size family is settled first and the three names
    // then switch to the print size, so the common step below handles that family. Elsewhere the
    // common step works on the page size itself.
    if (IsDriverScope() && FindControl(GetPrintSizeName()) && m_pCustomPrintSizeInfo) {
      KeyValuePair* page = ListsFindPair(settings, pageKey);
      if (page && (page->value == customOption || page->value.CmpNoCase(L"custom") == 0)) {
        KeyValuePair* custom = ListsFindPair(settings, customKey);
        std::vector<StringPair> sizePairs;
        if (custom && m_pCustomPrintSizeInfo->SizeTextToSettings(custom->value, sizePairs)) {
          // SetOrAppend can grow the list and move its pairs, so custom and page must not be used
          // after this loop; the code below goes by key or index.
          for (const StringPair& sp : sizePairs) zq_lists_detail::SetOrAppend(settings, sp.key, sp.value);
          if (!zq_lists_detail::Has(settings, pageKey)) settings.push_back(KeyValuePair(pageKey, customOption));
          for (size_t i = 0; i < settings.size(); ++i)
            if (settings[i].key == customKey) {
              settings.Erase(i);
              break;
            }
        }
      }
      pageKey = GetPrintSizeName();
      customKey = GetCustomPrintSizeKey();
      customOption = GetCustomPrintSizeOption();
    }
    KeyValuePair* custom = ListsFindPair(settings, customKey);
    std::vector<StringPair> sizePairs;
    if (custom && m_pCustomPageSizeInfo->SizeTextToSettings(custom->value, sizePairs)) {
      for (const StringPair& sp : sizePairs) zq_lists_detail::SetOrAppend(settings, sp.key, sp.value);
      if (KeyValuePair* page = ListsFindPair(settings, pageKey)) {
        // A size text in the list makes the page size the custom option, unless its value is a
        // size that the catalog lists as custom, which keeps its name. If the page size is
        // missing, the custom option is appended, so that the text does not stand alone.
        if (!m_pSizeCatalogInfo || !m_pSizeCatalogInfo->IsCustomSize(page->value)) page->value = customOption;
      } else {
        settings.push_back(KeyValuePair(pageKey, customOption));
      }
    }
  }

  if (KeyValuePair* cover = ListsFindPair(settings, L"*ZQBookCoverSize")) cover->value = LocalizeDecimalPoint(cover->value);

  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->LoadSettings(settings);

  if (m_bBidi) {
    for (KeyValuePair& p : settings) {
      ZQControl* c = LookUpControl(p.key);
      // In a bidirectional model, a dynamic setting that still holds its default marker takes the
      // value the server reported. If the server gave none, the marker stays. The expert color
      // settings are left out here; their record has just been given the list above.
      if (!c || !c->HasFlag(L"Dynamic") || c->HasFlag(L"HucrftExp")) continue;
      if (p.value.CmpNoCase(MakeDefaultKey(p.key)) != 0) continue;
      const String server = FindPairValue(Seldom().m_szDynamicKeyValues, p.key);
      if (!server.empty()) p.value = server;
    }
  }
}

// ---- The job's outgoing list ----

void ZQControlInfo::GetCredentialKeys(std::vector<String>& keys) {
  for (const wchar_t* k : zq_lists_detail::kCredentialKeys) keys.push_back(k);
}

void ZQControlInfo::RemoveCredentialKeys(KeyValuePairList& settings) {
  // The remaining pairs keep their order. What counts as a credential is decided by
  // IsCredentialKey, not by a lookup in this function.
  settings.erase(std::remove_if(settings.begin(), settings.end(),
                                [](const KeyValuePair& p) { return IsCredentialKey(p.key); }),
                 settings.end());
}

void ZQControlInfo::BuildJobSettings(KeyValuePairList& settings, KeyValuePairList& mixedMedia,
                                     const KeyValuePairList& attributes, int* kind, int job) const {
  (void)attributes;
  GetAllCurrentValues(settings);

  if (m_pMultiJobInfo) {
    // The page size is normalized for the job only while no custom size text is in the list; a
    // text that is already there is left as it stands. The print size follows the same rule with
    // its own key.
    if (!zq_lists_detail::Has(settings, GetCustomPageSizeKey()))
      NormalizeJobKeyValues(*m_pMultiJobInfo, settings, GetPageSizeName(), job);
    if (!zq_lists_detail::Has(settings, GetCustomPrintSizeKey()))
      NormalizeJobKeyValues(*m_pMultiJobInfo, settings, GetPrintSizeName(), job);
  }

  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings())
    m_pMixedMediaInfo->GetSettings()->WriteDefinition(mixedMedia, -1, true);
  PrepareTemplateSettings(settings, mixedMedia);
  ConvertMixedMediaIdsOut(mixedMedia);

  // These extra lists belong to one job, so they are added when exactly one is selected. The index
  // comes from the selection and not from the job parameter, which serves the size normalization
  // above.
  if (m_pMultiJobInfo && m_pMultiJobInfo->m_vecSelectedJobs.size() == 1) {
    const int j = m_pMultiJobInfo->m_vecSelectedJobs.front();
    // Puts the star on each key and appends without looking for an earlier pair of the same key.
    // The shared list is cleared before each use, so that one group's pairs are not sent again
    // with the next.
    auto append = [&settings](KeyValuePairList& list) {
      for (KeyValuePair& p : list) {
        if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
        settings.push_back(p);
      }
    };
    KeyValuePairList list;
    if (GetSPDMediaMapping(j, list)) append(list);
    list.clear();
    if (GetSPDOutputMapping(j, list)) append(list);
    list.clear();
    if (GetVariableDataMapping(j, list)) {
      if (IsDriverScope()) RemoveKeys(list, settings);
      append(list);
    }
    list.clear();
    if (GetCoverPageSettings(j, list)) {
      ExportCoverPageSettings(list);
      append(list);
    }
    list.clear();
    if (GetSlipSheetSettings(j, list)) {
      ExportSlipSheetSettings(list);
      append(list);
    }
    list.clear();
    if (GetPadBackCoverSettings(j, list)) {
      ExportPadBackCoverSettings(list);
      append(list);
    }
  }

  // A job template keeps the accounting keys of the full set that the short
  // set leaves out, except the credentials: those never go into a template.
  std::vector<String> keys;
  // A null kind counts as an ordinary job, which removes the full set of accounting keys.
  const bool jobTemplate = kind && *kind == 2;
  if (jobTemplate) {
    GetAccountingKeysShort(keys);
    RemoveCredentials(settings);
  } else {
    GetAccountingKeys(keys);
  }
  bool catalogSelected = false;
  for (const KeyValuePair& p : settings)
    if ((p.key.CmpNoCase(L"*ZQPCMID") == 0 || p.key.CmpNoCase(L"*ZQPCMGID") == 0) && p.value != L"-1")
      catalogSelected = true;
  for (const String& key : keys) {
    const bool mediaKey = HasFlag(key, L"MediaKey") || key.CmpNoCase(L"*CustomPageSize") == 0 ||
                          key.CmpNoCase(L"*CustomUserPageSize") == 0;
    // With a catalog entry selected, media keys escape the removal even if the accounting set
    // names them. With "*ZQPCMID" at "12" a listed "*CustomPageSize" stays; with no id other than
    // "-1" it is removed.
    if (catalogSelected && mediaKey) continue;
    zq_lists_detail::RemoveKey(settings, key);
  }

  const String watermark = FindPairValue(settings, L"*ZQ_WATERMARK");
  if (!watermark.empty()) {
    // The watermark value starts with its index. 0 sends an empty string, a valid index sends that
    // watermark's text, and an index the record does not know adds no pair.
    const int32_t n = ReadLeadingInt(watermark);
    if (n == 0)
      settings.push_back(KeyValuePair(L"*ZQ_INTERNAL_WATERMARK_STRING", String()));
    else if (m_pWatermarkInfo && m_pWatermarkInfo->IsValidIndex(n))
      settings.push_back(KeyValuePair(L"*ZQ_INTERNAL_WATERMARK_STRING", m_pWatermarkInfo->GetWatermark(n)->m_strText));
  }

  // The order counts. The catalog ids are resolved first; then the page size may be renamed to the
  // user page size; the last step tests which of the two families is present and must therefore
  // see the list after the renaming.
  ApplyPaperCatalogSelection(settings);
  ConvertPageSizeToUserPageSize(settings);
  NormalizeSizeSettings(settings, false);
}

// ---- Size-key families ----

void ZQControlInfo::ConvertPageSizeToUserPageSize(KeyValuePairList& settings) const {
  if (!m_bUserPageSize || !FindControl(L"*ZQUserPageSize")) return;
  // Without a page size there is nothing to convert. An empty user page size is dropped, while one
  // with a value stays as it is.
  if (!zq_lists_detail::Has(settings, L"*PageSize")) {
    if (KeyValuePair* u = ListsFindPair(settings, L"*ZQUserPageSize"))
      if (u->value.empty()) zq_lists_detail::RemoveKey(settings, L"*ZQUserPageSize");
    return;
  }
  // The old user family goes first, so the renaming cannot leave two pairs with one key. The page
  // pair is looked up after that, because the erases shift the list. "*PageSize" at
  // "CustomPageSize0" with "*CustomPageSize" at "612 792" becomes "*ZQUserPageSize" at
  // "CustomUserPageSize0" with "*CustomUserPageSize" at "612 792".
  zq_lists_detail::RemoveKey(settings, L"*ZQUserPageSize");
  zq_lists_detail::RemoveKey(settings, L"*CustomUserPageSize");
  KeyValuePair* page = ListsFindPair(settings, L"*PageSize");
  page->key = L"*ZQUserPageSize";
  if (page->value.CmpNoCase(L"CustomPageSize0") == 0) page->value = L"CustomUserPageSize0";
  zq_lists_detail::RenameKey(settings, L"*CustomPageSize", L"*CustomUserPageSize");
}

void ZQControlInfo::ApplyUserPageSize(KeyValuePairList& settings) const {
  if (!m_bUserPageSize || !FindControl(L"*ZQUserPageSize")) return;
  KeyValuePair* user = ListsFindPair(settings, L"*ZQUserPageSize");
  // The way back, for incoming lists: a missing or empty user page size leaves the page size
  // family untouched. Otherwise that family is replaced by the user one.
  if (!user || user->value.empty()) return;
  zq_lists_detail::RemoveKey(settings, L"*PageSize");
  zq_lists_detail::RemoveKey(settings, L"*CustomPageSize");
  // Looked up anew, since the two removals may have moved the pair.
  user = ListsFindPair(settings, L"*ZQUserPageSize");
  user->key = L"*PageSize";
  if (user->value.CmpNoCase(L"CustomUserPageSize0") == 0) user->value = L"CustomPageSize0";
  zq_lists_detail::RenameKey(settings, L"*CustomUserPageSize", L"*CustomPageSize");
}

void ZQControlInfo::NormalizeSizeSettings(KeyValuePairList& settings, bool keepPageSize) const {
  if (m_strOutputPaperSizeKeys.empty()) return;
  const bool hadPage = zq_lists_detail::Has(settings, L"*PageSize");
  const bool hadUser = zq_lists_detail::Has(settings, L"*ZQUserPageSize");
  const String impose = FindPairValue(settings, L"*ZQImposeTemplate");
  if (!hadPage && !hadUser) return;
  bool print = false, page = false, user = false;
  // The wanted families come as a colon-separated text such as "PageSize:ZQPrintSize". A "NO"
  // anywhere in it ends the method before the list is changed, which is why all tokens are read
  // first. Empty and unknown tokens have no effect.
  wxStringTokenizer tokens(m_strOutputPaperSizeKeys, L":", wxTOKEN_RET_EMPTY_ALL);
  while (tokens.HasMoreTokens()) {
    const String t = tokens.GetNextToken();
    if (t == L"NO") return;
    print = print || t == L"ZQPrintSize";
    page = page || t == L"PageSize";
    user = user || t == L"ZQUserPageSize";
  }
  const String v = FindPairValue(settings, L"*PageSize");
  if (hadPage && ListsIsSetValue(v)) {
    const String custom = FindPairValue(settings, L"*CustomPageSize");
    // A wanted family that is absent is filled from the page size, and one already present is
    // kept. The custom keywords differ by family: "CustomPageSize0" turns into "CustomPrintSize",
    // without a digit, but into "CustomUserPageSize0" for the user page size.
    if (print && !zq_lists_detail::Has(settings, L"*ZQPrintSize")) {
      settings.push_back(KeyValuePair(L"*ZQPrintSize", v == L"CustomPageSize0" ? String(L"CustomPrintSize") : v));
      if (!custom.empty()) settings.push_back(KeyValuePair(L"*CustomPrintSize", custom));
    }
    if (user && !hadUser) {
      settings.push_back(KeyValuePair(L"*ZQUserPageSize", v == L"CustomPageSize0" ? String(L"CustomUserPageSize0") : v));
      if (!custom.empty()) settings.push_back(KeyValuePair(L"*CustomUserPageSize", custom));
    }
  }
  // After a conversion to the user page size the list has no "*PageSize", so the print size is
  // derived from the user family instead.
  if (hadUser && !hadPage) {
    const String u = FindPairValue(settings, L"*ZQUserPageSize");
    if (ListsIsSetValue(u) && print && !zq_lists_detail::Has(settings, L"*ZQPrintSize")) {
      settings.push_back(
          KeyValuePair(L"*ZQPrintSize", u.CmpNoCase(L"CustomUserPageSize0") == 0 ? String(L"CustomPrintSize") : u));
      const String custom = FindPairValue(settings, L"*CustomUserPageSize");
      if (!custom.empty()) settings.push_back(KeyValuePair(L"*CustomPrintSize", custom));
    }
  }
  // Families that were not asked for are dropped after they have served as a source. The page size
  // has more reasons to stay: the caller's keepPageSize, an imposition template with a value, or
  // driver scope. With "ZQPrintSize" alone wanted and none of these, a "*PageSize" of "A4" leaves
  // as "*ZQPrintSize" of "A4".
  if (!keepPageSize && !ListsIsSetValue(impose) && !page && !IsDriverScope()) {
    zq_lists_detail::RemoveKey(settings, L"*PageSize");
    zq_lists_detail::RemoveKey(settings, L"*CustomPageSize");
  }
  if (!print) {
    zq_lists_detail::RemoveKey(settings, L"*ZQPrintSize");
    zq_lists_detail::RemoveKey(settings, L"*CustomPrintSize");
  }
  if (!user) {
    zq_lists_detail::RemoveKey(settings, L"*ZQUserPageSize");
    zq_lists_detail::RemoveKey(settings, L"*CustomUserPageSize");
  }
}

void ZQControlInfo::NormalizeCustomSizes(KeyValuePairList& settings) const {
  if (IsDriverScope() || !IsStoredOptionNotNo()) return;
  const String p = FindPairValue(settings, L"*ZQPrintSize");
  if (p.empty()) return;
  // A named print size becomes the page size, and "False" in the custom key says that no custom
  // text applies. A custom print size hands over its text, if it has one, with the page size's
  // custom keyword.
  if (p != L"CustomPrintSize") {
    zq_lists_detail::SetOrAppend(settings, L"*PageSize", p);
    zq_lists_detail::SetOrAppend(settings, L"*CustomPageSize", L"False");
    return;
  }
  const String custom = FindPairValue(settings, L"*CustomPrintSize");
  if (!custom.empty()) zq_lists_detail::SetOrAppend(settings, L"*CustomPageSize", custom);
  zq_lists_detail::SetOrAppend(settings, L"*PageSize", L"CustomPageSize0");
}

void ZQControlInfo::ApplyUserPageSizeText(KeyValuePairList& settings) const {
  if (!m_bUserPageSize) return;
  KeyValuePair* user = ListsFindPair(settings, L"*ZQUserPageSize");
  if (!user || user->value.CmpNoCase(L"CustomUserPageSize0") == 0) return;
  const String n = user->value;
  // A name the catalog does not know becomes the custom option, and the size text in the list, if
  // there is one, is left to describe it.
  if (!m_pSizeCatalogInfo || !m_pSizeCatalogInfo->IsKnownSize(n)) {
    user->value = L"CustomUserPageSize0";
    return;
  }
  const String d = m_pSizeCatalogInfo->GetPaperDimension(n);
  // An unpublished size must not go out by name. It becomes custom with the catalog's dimension as
  // text, except that a size the catalog lists as custom keeps the text already in the list.
  if (!m_pSizeCatalogInfo->IsSizePublished(n)) {
    user->value = L"CustomUserPageSize0";
    if (!m_pSizeCatalogInfo->IsCustomSize(n)) zq_lists_detail::SetOrAppend(settings, L"*CustomUserPageSize", d);
    return;
  }
  if (!m_pSizeCatalogInfo->IsCustomSize(n)) return;
  double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  const String given = FindPairValue(settings, L"*CustomUserPageSize");
  // Both texts are read with a point as separator; the localised form of the
  // list's text is what it was written in.
  String pointGiven = given;
  const String point = GetDecimalPoint();
  if (point != L".") pointGiven.Replace(point, L".");
  // A published custom size keeps its name only if the list's text gives the same two numbers.
  // With a decimal comma, "612,5 792" is turned into "612.5 792" before reading. The comparison is
  // exact, and a text that cannot be read counts as different.
  const bool same = zq_lists_detail::ReadTwoNumbers(pointGiven, w1, h1) &&
                    zq_lists_detail::ReadTwoNumbers(d, w2, h2) && w1 == w2 && h1 == h2;
  // If the numbers differ, the list's own text wins and the name gives way to the custom option.
  // If they agree, the text is redundant and is set to "False".
  if (!same)
    ListsFindPair(settings, L"*ZQUserPageSize")->value = L"CustomUserPageSize0";
  else
    zq_lists_detail::SetOrAppend(settings, L"*CustomUserPageSize", L"False");
}

void ZQControlInfo::ApplyCustomPrintSize(KeyValuePairList& settings) const {
  if (!IsStoredOptionNotNo() || !m_bUserPageSize) return;
  // The copy is there for the lookup alone: its keys get a star, so the print size is found in
  // either spelling. The caller's list keeps the spelling it came with, which is why the writes
  // below try both forms.
  KeyValuePairList copy = settings;
  for (KeyValuePair& p : copy)
    if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
  const KeyValuePair* print = ListsFindPair(copy, L"*ZQPrintSize");
  if (!print || print->value.CmpNoCase(L"CustomPrintSize") == 0) return;
  const String n = print->value;
  const bool known = m_pSizeCatalogInfo && m_pSizeCatalogInfo->IsKnownSize(n);
  // A published size can go out by name and is left alone. Unknown and unpublished sizes become
  // "CustomPrintSize"; a dimension text is added just for a known size that is not listed as
  // custom.
  if (known && m_pSizeCatalogInfo->IsSizePublished(n)) return;
  if (zq_lists_detail::Has(settings, L"*ZQPrintSize"))
    zq_lists_detail::Set(settings, L"*ZQPrintSize", L"CustomPrintSize");
  else
    zq_lists_detail::Set(settings, L"ZQPrintSize", L"CustomPrintSize");
  if (!known || m_pSizeCatalogInfo->IsCustomSize(n)) return;
  const String d = m_pSizeCatalogInfo->GetPaperDimension(n);
  if (zq_lists_detail::Has(settings, L"*CustomPrintSize"))
    zq_lists_detail::Set(settings, L"*CustomPrintSize", d);
  else if (zq_lists_detail::Has(settings, L"CustomPrintSize"))
    zq_lists_detail::Set(settings, L"CustomPrintSize", d);
  else
    settings.push_back(KeyValuePair(L"*CustomPrintSize", d));
}

// The catalog member of the window's family and size name; empty when there
// is none (no family mode, no catalog, or no such member).
static String ListsChosenMember(const ZQControlInfo& m) {
  String family, size, member;
  if (m.FindSettingControl(L"*ZQPCMID")) m.GetCurrentValue(L"*ZQPCMID", family);
  if (m.FindSettingControl(ZQControlInfo::GetSizeNameKey())) m.GetCurrentValue(ZQControlInfo::GetSizeNameKey(), size);
  if (m.IsConfigModeOn() && m.GetPaperCatalogInfo()) m.GetPaperCatalogInfo()->UpdateSelection(family, size, member);
  return member;
}

ZQResult ZQControlInfo::ApplyUserPageSizeChoice() {
  if (!m_bUserPageSize) return ZQ_FAILED;
  const String pageKey = GetPageSizeKey(), customKey = GetCustomSizeKey(), customOption = GetCustomSizeOption();
  String chosen;
  if (FindSettingControl(pageKey)) GetCurrentValue(pageKey, chosen);
  if (!ListsIsSetValue(chosen) || chosen == customOption) return ZQ_FAILED;
  // The code below relies on this order: b[0] is the page size and b[1] its custom text, where
  // "False" means none.
  KeyValuePairList b = {KeyValuePair(pageKey, chosen), KeyValuePair(customKey, L"False")};
  ZQResult result = ZQ_FAILED;
  if (m_pSizeCatalogInfo && m_pSizeCatalogInfo->IsKnownSize(chosen)) {
    const String d = m_pSizeCatalogInfo->GetPaperDimension(chosen);
    // An unpublished size is applied as custom with its catalog dimension. A published size that
    // is not custom changes nothing, so the result stays ZQ_FAILED and no settings are applied.
    if (!m_pSizeCatalogInfo->IsSizePublished(chosen)) {
      b[0].value = customOption;
      b[1].value = d;
      result = ZQ_OK;
    } else if (m_pSizeCatalogInfo->IsCustomSize(chosen) && !IsStoredOptionNotNo()) {
      result = ApplyPaperCatalogCustomSize(d, b);
    }
  } else {
    // A name unknown to the size catalog can still come from the paper catalog, so the chosen
    // member's entry is searched for a custom size text. An empty member or "-1" means that none
    // is chosen.
    const String member = ListsChosenMember(*this);
    if (!ListsIsSetValue(member) || member == L"-1") return ZQ_FAILED;
    KeyValuePairList entry;
    const bool fetched = m_pPaperCatalogFamilyInfo->GetEntrySettingsFor(member, entry, true) >= 0;
    if (IsStoredOptionNotNo()) zq_lists_detail::RemoveKey(entry, GetPrintSizeName());
    // In driver scope the chosen value belongs to the print size, so the entry's page size keys
    // are renamed to that family. Without this the lookup of the custom text by customKey would
    // miss it.
    if (fetched && IsDriverScope() && zq_lists_detail::Has(entry, GetPageSizeName())) {
      zq_lists_detail::RenameKey(entry, GetPageSizeName(), GetPrintSizeName());
      if (zq_lists_detail::Has(entry, GetCustomPageSizeKey())) {
        zq_lists_detail::Set(entry, GetPrintSizeName(), GetCustomPrintSizeOption());
        zq_lists_detail::RenameKey(entry, GetCustomPageSizeKey(), GetCustomPrintSizeKey());
      }
    }
    const String x = FindPairValue(entry, customKey);
    if (!x.empty() && x != L"False") {
      b[0].value = customOption;
      b[1].value = x;
      result = ZQ_OK;
    }
  }
  if (result < 0) return result;
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  // Rejected and conflicting settings are collected because the call asks for the lists; they are
  // not passed on, and the result is ZQ_OK.
  ApplySettings(b, false, true, rejected, conflicts);
  return ZQ_OK;
}

ZQResult ZQControlInfo::ApplyPaperCatalogCustomSize(const String& dimension, KeyValuePairList& settings) const {
  const String member = ListsChosenMember(*this);
  if (!ListsIsSetValue(member) || member == L"-1") return ZQ_FAILED;
  KeyValuePairList entry;
  m_pPaperCatalogFamilyInfo->GetEntrySettingsFor(member, entry, true);
  // The comparison makes sense only if the catalog entry is itself a custom page size; a named
  // size there gives ZQ_FAILED and leaves the settings unchanged.
  if (FindPairValue(entry, GetPageSizeName()) != GetCustomPageSizeOption()) return ZQ_FAILED;
  const String x = FindPairValue(entry, GetCustomPageSizeKey());
  double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  const bool same = zq_lists_detail::ReadTwoNumbers(dimension, w1, h1) && zq_lists_detail::ReadTwoNumbers(x, w2, h2) &&
                    w1 == w2 && h1 == h2;
  // The catalog entry's text wins over a differing dimension: "612 792" against an entry of "612
  // 1008" gives the custom option with "612 1008". Equal numbers keep the name and set the custom
  // text to "False". A text that cannot be read counts as different.
  if (!same) {
    const bool hadPage = zq_lists_detail::Has(settings, GetPageSizeName());
    zq_lists_detail::Set(settings, GetPageSizeName(), GetCustomPageSizeOption());
    if (hadPage) zq_lists_detail::SetOrAppend(settings, GetCustomPageSizeKey(), x);
  } else {
    zq_lists_detail::SetOrAppend(settings, GetCustomPageSizeKey(), L"False");
  }
  return ZQ_OK;
}

// ---- Paper-catalog family ids ----

void ZQControlInfo::ApplyPaperCatalogSelection(KeyValuePairList& settings) const {
  if (!IsConfigModeOn()) return;
  if (KeyValuePair* id = ListsFindPair(settings, L"*ZQPCMID")) {
    // The family id is copied before the member id takes its place. If family "7" and the size
    // name lead to member "12", the list leaves with "*ZQPCMID" at "12" and "*ZQPCMGID" at "7". If
    // no member is found, both carry the family.
    const String family = id->value;
    String member;
    if (m_pPaperCatalogFamilyInfo)
      m_pPaperCatalogFamilyInfo->UpdateSelection(family, FindPairValue(settings, GetSizeNameKey()), member);
    if (!member.empty()) id->value = member;
    zq_lists_detail::SetOrAppend(settings, L"*ZQPCMGID", family);
  }
  // The cover is looked up after the append above, which may have moved the pairs. A cover of "-1"
  // is not resolved but still gets its group key.
  KeyValuePair* cover = ListsFindPair(settings, L"*ZQCoverSizePCMID");
  if (!cover || !ListsIsSetValue(cover->value)) return;
  const String family = cover->value;
  if (family != L"-1" && m_pPaperCatalogFamilyInfo) {
    String member;
    m_pPaperCatalogFamilyInfo->UpdateSelection(family, FindPairValue(settings, L"*ZQCoverSizePCSizeName"), member);
    if (ListsIsSetValue(member)) cover->value = member;
  }
  zq_lists_detail::SetOrAppend(settings, L"*ZQCoverSizePCMGID", family);
}

void ZQControlInfo::ApplyPaperCatalogId(KeyValuePairList& settings) const {
  if (!IsConfigModeOn()) return;
  if (KeyValuePair* id = ListsFindPair(settings, L"*ZQPCMID")) {
    // The reverse of ApplyPaperCatalogSelection: member "12" becomes its family "7" again. A
    // member of "-1" takes the group id if the list has one, and an unknown family leaves the id
    // as it is.
    if (id->value != L"-1") {
      String family;
      if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->GetFamily(id->value, family);
      if (!family.empty()) id->value = family;
    } else if (const KeyValuePair* group = ListsFindPair(settings, L"*ZQPCMGID")) {
      id->value = group->value;
    }
  }
  KeyValuePair* cover = ListsFindPair(settings, L"*ZQCoverSizePCMID");
  if (cover && cover->value != L"-1" && m_pPaperCatalogFamilyInfo) {
    String family;
    m_pPaperCatalogFamilyInfo->GetFamily(cover->value, family);
    if (!family.empty()) cover->value = family;
  }
}

void ZQControlInfo::SetSizeNameOptions(const std::vector<String>& names, bool addCustom) {
  ZQOptionControl* o = FindOptionControl(GetSizeNameKey());
  if (!o) return;
  std::vector<StringPair> options;
  for (const String& n : names) options.push_back(StringPair(n, n));
  // FillSizeNamesFromCatalog adds the same keyword, so the spelling must stay alike in both
  // places.
  if (addCustom) options.push_back(StringPair(L"custom_size_overide", Translate(L"Custom")));
  ReplaceControlOptions(GetSizeNameKey(), options);
}

void ZQControlInfo::FillSizeNamesFromCatalog(bool addCustom) {
  if (!IsConfigModeOn() || !m_pPaperCatalogFamilyInfo) return;
  KeyValuePairList names;
  m_pPaperCatalogFamilyInfo->CollectSizeNames(names);
  // An empty catalog answer keeps the present options, whereas SetSizeNameOptions with no names
  // replaces them with the custom entry or with nothing.
  if (names.empty()) return;
  // The record answers ("*ZQSizeName", name): each name is its option's keyword and text.
  std::vector<StringPair> options;
  for (const StringPair& n : names) options.push_back(StringPair(n.value, n.value));
  if (addCustom) options.push_back(StringPair(L"custom_size_overide", Translate(L"Custom")));
  if (FindOptionControl(GetSizeNameKey())) ReplaceControlOptions(GetSizeNameKey(), options);
}

void ZQControlInfo::UpdatePaperCatalogSelection(const String& familyId, const String& sizeName,
                                                String& memberId) const {
  if (IsConfigModeOn() && m_pPaperCatalogFamilyInfo)
    m_pPaperCatalogFamilyInfo->UpdateSelection(familyId, sizeName, memberId);
}

void ZQControlInfo::GetPaperCatalogFamilyId(const String& memberId, String& familyId) const {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->GetFamily(memberId, familyId);
}

void ZQControlInfo::GetPaperCatalogSizeText(const String& familyId, const String& memberId, String& sizeName) const {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->GetSizeText(familyId, memberId, sizeName);
}

void ZQControlInfo::SetSizeNameFromMember(const String& familyId, const String& memberId,
                                          KeyValuePairList& settings) const {
  if (!IsConfigModeOn() || !m_pPaperCatalogFamilyInfo) return;
  KeyValuePair* p = ListsFindPair(settings, GetSizeNameKey());
  if (!p) return;
  String name;
  m_pPaperCatalogFamilyInfo->GetSizeText(familyId, memberId, name);
  // The name starts out empty, so a member for which no size text is written blanks the pair
  // instead of keeping the old name.
  p->value = name;
}

void ZQControlInfo::SetPaperCatalogDisplayName(const String& kind) {
  ZQControl* c = FindControl(L"*ZQPCMID");
  if (!c || kind.empty()) return;
  // Two words are recognized, in any case; another word leaves the display name as it was.
  if (kind.CmpNoCase(L"SubstrateCatalog") == 0)
    c->SetKeyText(Translate(L"Substrate Catalog"));
  else if (kind.CmpNoCase(L"MediaCatalog") == 0)
    c->SetKeyText(Translate(L"Media Catalog"));
}

ZQResult ZQControlInfo::ResetPaperCatalogSelection() {
  ZQSettingControl* s = FindSettingControl(L"*ZQPCMID");
  // "-1" is the id that stands for no catalog entry, and it is set for the jobs as well.
  return s ? s->SetValueForJobs(L"-1") : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetDynamicKeyValues(const KeyValuePairList& values) {
  // An empty list changes nothing on a model that holds none.
  if (values.empty() && !m_pSeldom) return ZQ_OK;
  std::vector<StringPair>& stored = EditSeldom().m_szDynamicKeyValues;
  // A caller may pass the model's own stored list, and assigning a vector from its own range is
  // not allowed, so that case is skipped. The addresses are compared as plain pointers because the
  // two list types may differ.
  if (&values != static_cast<const void*>(&stored)) stored.assign(values.begin(), values.end());
  return ZQ_OK;
}

// ---- Server-dynamic settings and host feature words ----

void ZQControlInfo::CollectDynamicKeyNames() {
  std::vector<String> keys;
  GetAllKeys(keys, true);
  for (const String& key : keys) {
    if (!HasFlag(key, L"OpsdeskDyn")) continue;
    // The special options map a key to the server's name for it under the key with "_dyn" added:
    // for "*Foo" the entry is "*Foo_dyn". A name already known is not added again, so repeated
    // calls do not pile up duplicates.
    const String name = FindPairValue(m_szZQSpecialOptions, key + L"_dyn");
    const std::vector<String>& known = Seldom().m_vecDynamicOptionKeys;
    if (std::find(known.begin(), known.end(), name) == known.end())
      EditSeldom().m_vecDynamicOptionKeys.push_back(name);
  }
}

void ZQControlInfo::GetDynamicKeyNames(std::vector<String>& names) const {
  const std::vector<String>& known = Seldom().m_vecDynamicOptionKeys;
  // Appends to the caller's list and does not clear it.
  names.insert(names.end(), known.begin(), known.end());
}

ZQResult ZQControlInfo::ApplyDynamicVisibility() {
  std::vector<String> keys;
  GetAllKeys(keys, true);
  for (const String& key : keys) {
    ZQControl* c = FindControl(key);
    if (!c || !c->HasFlag(L"OpsdeskDyn") || c->m_bHiddenInDriver) continue;
    const String name = FindPairValue(m_szZQSpecialOptions, key + L"_dyn");
    const String value = FindPairValue(Seldom().m_szDynamicOptions, name);
    // This can hide a control but does not show one again. A missing value is none of the three
    // words and so leaves the control visible.
    if (value.CmpNoCase(L"NO") == 0 || value == L"0" || value.CmpNoCase(L"FALSE") == 0) c->m_bHiddenInDriver = true;
  }
  return ZQ_OK;
}

String ZQControlInfo::GetHostWord() const {
  if (m_Scope == 1) return L"driver";
  if (m_Scope == 2) return L"OPD";
  return String();
}

String ZQControlInfo::GetFeatureHostWord(const String& feature) const {
  const String host = GetHostWord();
  if (host.empty()) return String();
  // The pairs are searched one by one because a feature may be listed several times with different
  // hosts; a lookup by key would stop at the first.
  for (const StringPair& p : m_szZQKeyValues)
    if (p.key == feature && p.value.CmpNoCase(host) == 0) return host;
  return String();
}

bool ZQControlInfo::DisableMediaKeysWhenPCSelected() const {
  return zq_lists_detail::SpecialOption(*this, L"*ZQDisableMediaKeysWhenPCSelected") == L"True";
}

bool ZQControlInfo::IsTUCoverForAllJobTypes() const {
  return zq_lists_detail::SpecialOption(*this, L"*ZQTUCoverForAllJobType") == L"True";
}

bool ZQControlInfo::IsStoredOptionNotNo() const {
  // The whole text is compared here, so "PageSize:NO" counts as stored, although
  // NormalizeSizeSettings stops at its "NO" token.
  return !m_strOutputPaperSizeKeys.empty() && m_strOutputPaperSizeKeys.CmpNoCase(L"NO") != 0;
}

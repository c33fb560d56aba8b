// Control information for hosts: sheet sizes, one setting's options and job
// value, option names, constraint-free options, group keys, the extra
// "Preserve Document Setting" option and the catalog label.
#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVControlKinds.h"
#include "quillset/session/QVUISession.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace {

// A host array of n pairs, every text null; null when a block cannot be made.
KeyValueArray* SessionNewPairArray(std::size_t n) {
  // Header and pairs are separate typed blocks. The header is made a valid empty array first,
  // which is also the complete result for n of 0.
  auto* array = static_cast<KeyValueArray*>(zqsdm::SDMAllocTyped(sizeof(KeyValueArray), zqsdm::kBlockKeyValue));
  if (!array) return nullptr;
  array->count = 0;
  array->pairs = nullptr;
  if (n == 0) return array;
  array->pairs = static_cast<SDMKeyValue*>(zqsdm::SDMAllocTyped(sizeof(SDMKeyValue) * n, zqsdm::kBlockPlain));
  if (!array->pairs) {
    // The header is given back when the pairs cannot be made, so the caller gets either a whole
    // array or null.
    zqsdm::SDMFreeTyped(array);
    return nullptr;
  }
  // Zeroing makes each key and value null, so entries that a caller skips read as no text. The
  // count is set only after that.
  std::memset(array->pairs, 0, sizeof(SDMKeyValue) * n);
  array->count = n;
  return array;
}

// The buffer holds 64 characters and snprintf cuts off anything longer. The decimal separator
// follows the C locale, as in SessionLimitText.
String SessionFormat(const char* format, double a, double b) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return String(buffer);
}

// The limit text with the C locale's decimal separator before its last two
// characters.
String SessionLimitText(const String& limit) {
  // Only the first byte of the locale's separator is used, with a full stop when there is none.
  const char* point = std::localeconv()->decimal_point;
  const wxUniChar separator = point && *point ? wxUniChar(static_cast<unsigned char>(*point)) : wxUniChar('.');
  String text = limit;
  // "1250" is split at 4 - 2 = 2 and becomes "12.50". For texts of up to two characters the
  // position is 0, which keeps the unsigned subtraction from wrapping round.
  const std::size_t at = text.length() > 2 ? text.length() - 2 : 0;
  text.insert(at, 1, separator);
  return text;
}

}  // namespace

bool QVUISession::GetOEMName(QVChar16** out) const {
  if (!m_pServer || !m_pControlInfo || !out) return false;
  *out = qvmgr::CopyWStringToSdm(m_pControlInfo->m_strOEM);
  // A failed copy shows up as a null text and is reported as false.
  return *out != nullptr;
}

// The first such pair wins, and the caller's pair is left as it was when there is none.
bool QVUISession::FindTrueKeyPair(const KeyValuePairList& list, StringPair& pair) {
  for (const StringPair& p : list) {
    if (p.key == L"True") {
      pair = p;
      return true;
    }
  }
  return false;
}

// Works in two directions. By dimensions, each text is a width and height in points and the answer
// is the matching size option; otherwise each text is a size option and the answer is its
// dimensions and imageable area.
bool QVUISession::GetSheetSizeInfo(int32_t count, const String* texts, KeyValueArray** out, bool byDimensions) const {
  if (!m_pServer || !m_pControlInfo || !out || count < 0 || (count > 0 && !texts)) return false;
  const std::size_t n = static_cast<std::size_t>(count);
  // The second form needs one more pair, at index n, for the custom size limits.
  KeyValueArray* array = SessionNewPairArray(byDimensions ? n : n + 1);
  *out = array;
  if (!array) return false;
  if (byDimensions) {
    const String key = m_pControlInfo->GetPageSizeKey();
    for (std::size_t i = 0; i < n; ++i) {
      // Points in 64 bits: a size whose thousandths do not fit matches no option.
      long long width = 0, height = 0;
      // Numbers that cannot be read stay 0 from the initialisation above.
      std::sscanf(texts[i].utf8_str().data(), "%lld %lld", &width, &height);
      const auto thousandths = [](long long points, int32_t& out) {
        // The range is tested before multiplying: INT32_MAX / 1000 is 2147483, so 2147483 points
        // still fit as 2147483000 and 2147484 do not. A width of 612 becomes 612000.
        if (points > INT32_MAX / 1000 || points < INT32_MIN / 1000) return false;
        out = static_cast<int32_t>(points * 1000);
        return true;
      };
      int32_t w = 0, h = 0;
      const bool fits = thousandths(width, w) && thousandths(height, h);
      // Entry i always answers text i; a size out of range gets an empty text, and the keys stay
      // null in this form.
      array->pairs[i].value = qvmgr::CopyWStringToSdm(fits ? FindSizeOption(key, w, h) : String());
    }
    return true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    int32_t width = 0, height = 0, llx = 0, lly = 0, urx = 0, ury = 0;
    // An unknown size is reported as 0.0 by 0.0, so the entry keeps its place in the array. The
    // model's figures are thousandths, hence the division by 1000 below.
    if (m_pControlInfo->GetCustomSizeInfo(texts[i], width, height, L"Point") < 0) width = height = 0;
    m_pControlInfo->GetImageableArea(texts[i], llx, lly, urx, ury, L"Point");
    array->pairs[i].key = qvmgr::CopyWStringToSdm(SessionFormat("%.1f %.1f", width / 1000.0, height / 1000.0));
    array->pairs[i].value = qvmgr::CopyWStringToSdm(SessionFormat("%.1f %.1f", llx / 1000.0, lly / 1000.0) + L" " +
                                                    SessionFormat("%.1f %.1f", urx / 1000.0, ury / 1000.0));
  }
  auto limits = [this](const String& key) {
    String minimum, maximum;
    m_pControlInfo->GetValueRange(key, minimum, maximum);
    return SessionLimitText(minimum) + L" " + SessionLimitText(maximum);
  };
  // The last pair holds limits and not a size: minimum and maximum width in the key, minimum and
  // maximum height in the value.
  array->pairs[n].key = qvmgr::CopyWStringToSdm(limits(m_pControlInfo->GetCustomWidthKey()));
  array->pairs[n].value = qvmgr::CopyWStringToSdm(limits(m_pControlInfo->GetCustomHeightKey()));
  return true;
}

// Name, options and job value are each optional, and a null pointer skips that part. A key without
// a text fails before anything is written.
bool QVUISession::GetControlInfo(const String& key, String* name, KeyValueArray** options, String* jobValue,
                                 bool installedOnly) const {
  if (!m_pServer || !m_pControlInfo) return false;
  String text;
  if (m_pControlInfo->GetKeyText(key, text) < 0) return false;
  if (name) *name = text;
  if (options) {
    std::vector<String> keys;
    m_pControlInfo->GetOptionKeys(key, keys);
    if (installedOnly) {
      // Less the options that a constraint of an installed option rules out.
      keys.erase(std::remove_if(keys.begin(), keys.end(),
                                [&](const String& option) {
                                  bool ruledOut = false;
                                  // The flag starts as false, so an option stays in the list
                                  // unless the model reports a constraint in force.
                                  m_pControlInfo->HasConstraintInForce(StringPair(key, option), ruledOut);
                                  return ruledOut;
                                }),
                 keys.end());
    }
    KeyValuePairList pairs;
    for (const String& option : keys) {
      String display;
      // An option that has no display text is still listed, with an empty one.
      if (m_pControlInfo->ValueToDisplay(key, option, display) < 0) display.clear();
      pairs.push_back(StringPair(option, display));
    }
    qvmgr::KeyValueVectorToSdmArray(pairs, options);
  }
  // This is the value from the job entry, which need not be the one the model currently holds.
  if (jobValue) *jobValue = FindPairValue(GetJobEntry(), key);
  return true;
}

bool QVUISession::GetControlOptionNames(int32_t count, const String* keys, const String* options,
                                        KeyValueArray** out) const {
  if (!m_pServer || !m_pControlInfo || !out || count < 0 || (count > 0 && (!keys || !options))) return false;
  KeyValueArray* array = SessionNewPairArray(static_cast<std::size_t>(count));
  *out = array;
  if (!array) return false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    String display;
    // A pair whose name is not found is skipped but keeps its slot with null texts, so that the
    // results still line up with the request by index.
    if (m_pControlInfo->ValueToDisplay(keys[i], options[i], display) < 0) continue;
    array->pairs[i].value = qvmgr::CopyWStringToSdm(display);
    // For a page size the key is not the option passed in: the display name is turned back into a
    // value under the custom page size key. If that fails, the key stays null while the name is
    // still given.
    if (m_pControlInfo->IsPageSizeKey(StringPair(keys[i], options[i]))) {
      String value;
      if (m_pControlInfo->DisplayToValue(ZQControlInfo::GetCustomPageSizeKey(), display, value, false, -1) >= 0)
        array->pairs[i].key = qvmgr::CopyWStringToSdm(value);
    } else {
      array->pairs[i].key = qvmgr::CopyWStringToSdm(options[i]);
    }
  }
  return true;
}

// With a second key, options are tested only against that key's current value; without one,
// against whatever the model holds. A key without options gives false, whereas a key whose options
// are all constrained gives true with an empty list.
bool QVUISession::GetConstraintFreeOptions(const String& key, const String* secondKey, KeyValueArray** out) const {
  if (!m_pServer || !m_pControlInfo || key.empty() || !out) return false;
  std::vector<String> options;
  m_pControlInfo->GetOptionKeys(key, options);
  if (options.empty()) return false;
  KeyValuePairList free;
  if (secondKey) {
    String current;
    m_pControlInfo->GetCurrentValue(*secondKey, current);
    for (const String& option : options) {
      bool constrained = false;
      m_pControlInfo->IsOptionConstrainedBy(StringPair(key, option), StringPair(*secondKey, current), constrained);
      if (!constrained) free.push_back(StringPair(key, option));
    }
  } else {
    for (const String& option : options) {
      bool constrained = false;
      m_pControlInfo->IsOptionConstrained(StringPair(key, option), constrained);
      if (!constrained) free.push_back(StringPair(key, option));
    }
  }
  qvmgr::KeyValueVectorToSdmArray(free, out);
  return true;
}

void QVUISession::GetGroupKeys(const String& group, std::vector<String>& keys, bool withMedia) const {
  if (!m_pControlInfo) return;
  m_pControlInfo->GetGroupKeys(group, keys, false);
  // Runs from the end to the start, because an erase moves only the later elements, which have
  // been checked already. Counting down inside the condition also ends the loop correctly for an
  // empty list.
  for (std::size_t i = keys.size(); i-- > 0;)
    if (GetControlKind(keys[i]) < qvui::kKindChoice) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
  int32_t id = 0;
  // The mixed-media key is added after the filter, so its control kind is not tested. It appears
  // only for the media pane and only when the model has mixed-media information.
  if (withMedia && m_pControlInfo->GetGroupId(group, id) >= 0 && id == kPaneMedia &&
      m_pControlInfo->GetMixedMediaInfo())
    keys.push_back(m_pControlInfo->GetMixedMediaKey());
}

// The extra option depends on the host kind as well as the key, and the imposition interface never
// offers it. Hosts that are not named here get false.
bool QVUISession::OffersPreserveDocumentOption(const String& key) const {
  if (!m_pControlInfo || (m_pUIConfig && m_pUIConfig->m_bImpositionUI)) return false;
  const int32_t kind = GetHostKind();
  if (kind == kHostOPD2) return !m_pControlInfo->IsGaleGroupKey(key) && !m_pControlInfo->m_bMakeReady;
  // These hosts offer the option for all but four keys: custom height, custom width, size name and
  // impose template.
  if (kind == kHostDW || kind == kHostServerPresetExplicit)
    return key != m_pControlInfo->GetCustomHeightKey() && key != m_pControlInfo->GetCustomWidthKey() &&
           key != L"*ZQSizeName" && key != L"*ZQImposeTemplate";
  return false;
}

const String& QVUISession::GetPreserveDocumentLabel() {
  // The translation is made on first use and then kept, so a later change of language does not
  // alter the label.
  if (m_strPreserveDocumentLabel.empty()) m_strPreserveDocumentLabel = Translate(L"Preserve Document Setting");
  return m_strPreserveDocumentLabel;
}

void QVUISession::GetCatalogLabel(String& text, const String& label) const {
  // The label is copied before the server is checked, so the caller gets usable text in any case.
  // The catalog kind is compared without regard to case; a kind other than the two below leaves
  // the label unchanged.
  text = label;
  if (!m_pServer) return;
  const String kind = m_pServer->GetPaperCatalogDisplayName();
  if (kind.CmpNoCase(L"SubstrateCatalog") == 0)
    text.Replace(L"Paper Catalog", L"Substrate Catalog");
  else if (kind.CmpNoCase(L"MediaCatalog") == 0)
    text.Replace(L"Paper Catalog", L"Media Catalog");
}

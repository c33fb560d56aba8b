// The picker's entry states: constraints, size ranges, the opener's event
// handler and the opening control's options.
#include "quillset/session/QVPaperCatalogStates.h"

#include <algorithm>
#include <cmath>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"

wxDEFINE_EVENT(PaperCatalogFilterEvent, QVPaperCatalogFilterEvent);

namespace {

const wchar_t kPickerIdKey[] = L"*ZQPCMID";
const wchar_t kPickerPageSizeKey[] = L"*PageSize";
const wchar_t kPickerMediaTypeKey[] = L"*ZQMediaType";

// A decimal number of points in thousandths, rounded; 0 for a text that does
// not read as a number.
int64_t PickerPointsToThousandths(const String& text) {
  double value = 0;
  // Read with a decimal point whatever the user's locale is.
  if (!text.ToCDouble(&value) || !std::isfinite(value)) return 0;
  // Clamped before the cast, since a double beyond the range of int64_t has no defined conversion.
  // "612.5" gives 612500.5, which the cast cuts to 612500.
  value = std::max(-1e15, std::min(1e15, value * 1000.0 + 0.5));
  return static_cast<int64_t>(value);
}

bool PickerInRange(int64_t value, const QVSizeRange& range) {
  return value >= static_cast<int64_t>(range.first) && value <= static_cast<int64_t>(range.second);
}

String PickerFormatPoints(int64_t width, int64_t height) {
  return String::Format(L"%.3f %.3f", width / 1000.0, height / 1000.0);
}

bool PickerIsTabMedia(const KeyValuePairList& settings) {
  // A substring test: a media type counts as tab stock when "Tab" stands anywhere in its value.
  return FindPairValue(settings, kPickerMediaTypeKey).Find(L"Tab") != wxNOT_FOUND;
}

bool PickerHasKey(const KeyValuePairList& settings, const String& key) {
  return std::any_of(settings.begin(), settings.end(), [&key](const StringPair& p) { return p.key == key; });
}

}  // namespace

QVPaperCatalog::~QVPaperCatalog() = default;

// Only grows the vectors. Bits already set are kept, and rows added since start shown and enabled.
void QVPaperCatalog::EnsureStateBits() {
  const std::size_t rows = m_vRows.size();
  if (m_abHidden.size() < rows) m_abHidden.resize(rows, false);
  if (m_abDisabled.size() < rows) m_abDisabled.resize(rows, false);
}

void QVPaperCatalog::InitEntryStates(QVUISession& session, bool allOpen) {
  m_bStatesFromOptions = false;
  for (int i = 0; i < RowCount(); ++i) {
    // Appended, so both vectors must be empty beforehand for bit i to belong to row i.
    m_abHidden.push_back(false);
    m_abDisabled.push_back(allOpen ? false : IsEntryConstrained(session, i));
  }
}

// In configuration mode an entry is constrained when either its member or the member's family is.
// Row numbers start at 0, but the catalog-entry check is asked with the index plus one. A row
// without a member counts as constrained, so InitEntryStates marks it disabled unless all are
// open.
bool QVPaperCatalog::IsEntryConstrained(QVUISession& session, int index) const {
  const ZQControlInfo* model = session.GetControlInfo();
  if (!model) return true;
  if (!model->IsConfigModeOn()) return model->IsPaperCatalogEntryConstrained(index + 1);
  const String member = model->GetPaperCatalogMemberId(index);
  if (member.empty()) return true;
  String family;
  model->GetPaperCatalogFamilyId(member, family);
  if (model->IsPaperCatalogMemberConstrained(member)) return true;
  bool constrained = false;
  model->IsOptionConstrained(StringPair(kPickerIdKey, family), constrained);
  return constrained;
}

void QVPaperCatalog::HideEntriesOutsideSizeRange(QVUISession& session, const QVSizeRange& width,
                                                 const QVSizeRange& height, bool turn) {
  EnsureStateBits();
  const ZQControlInfo* model = session.GetControlInfo();
  // Bits from an earlier filter are cleared here too, so every row is listed again.
  if (!model || width.second < width.first || height.second < height.first) {
    for (int i = 0; i < RowCount(); ++i) m_abHidden[i] = false;
    return;
  }
  const bool families = model->IsConfigModeOn();
  for (int i = 0; i < RowCount(); ++i) {
    String id, member;  // id: the family in configuration mode, else the entry
    int64_t a = 0, b = 0;
    String size;
    bool custom = false;
    if (families) {
      member = model->GetPaperCatalogMemberId(i);
      if (member.empty()) {
        m_abHidden[i] = false;
        continue;
      }
      model->GetPaperCatalogFamilyId(member, id);
      model->GetPaperCatalogAttribute(id, size, custom, member);
      int32_t first = 0, second = 0;
      ParseSizePair(first, second, size);
      a = first;
      b = second;
    } else {
      id = model->GetPaperCatalogEntryId(i);
      model->QueryPaperCatalog(id, size, custom);
      // "612 792" gives a = 612000 and b = 792000; a text without a blank leaves b at 0.
      const int blank = size.Find(L' ');
      a = PickerPointsToThousandths(blank == wxNOT_FOUND ? size : size.Left(blank));
      b = blank == wxNOT_FOUND ? 0 : PickerPointsToThousandths(size.Mid(blank + 1));
    }

    bool turned = false;
    // A short-edge-fed entry may be compared with its sides swapped. The swapped size is tried
    // against the custom range first, and only when that fails are the entry's settings loaded to
    // ask about its page size. With a = 612000 and b = 792000, a turned entry is tested as width
    // 792000 and height 612000.
    if (turn && model->IsPaperCatalogEntryShortEdgeFed(id, member)) {
      if (model->IsSizeInCustomRange(PickerFormatPoints(b, a))) {
        turned = true;
      } else {
        KeyValuePairList settings;
        if (families)
          session.GetPaperCatalogRecordKeyValues(member, settings);
        else
          session.GetPaperCatalogKeyValues(id, settings);
        turned = session.IsShortEdgeFeed(FindPairValue(settings, model->GetPageSizeKey()));
      }
    }
    const int64_t w = turned ? b : a, h = turned ? a : b;
    m_abHidden[i] = !PickerInRange(w, width) || !PickerInRange(h, height);
  }
}

void QVPaperCatalog::HideEntriesByEvent(wxEvtHandler& handler, QVPaperCatalogFilterEvent& event) {
  EnsureStateBits();
  for (int i = 0; i < RowCount(); ++i) {
    // One event object serves every row, so the number must be set anew each time; otherwise a -1
    // from one row could hide the next. A handler that leaves it alone keeps the row listed, as i
    // is never -1.
    event.SetInt(i);
    handler.ProcessEvent(event);
    m_abHidden[i] = event.GetInt() == -1;
  }
}

void QVPaperCatalog::FilterEntriesFor(QVUISession& session, QVPaperCatalogOpener& opener) {
  QVPaperCatalogFilterEvent event(PaperCatalogFilterEvent);
  event.SetInt(0);
  if (wxEvtHandler* parent = opener.GetParentFilterHandler()) parent->ProcessEvent(event);
  QVSizeRange width(0, 0), height(0, 0);
  bool turn = false;
  // Without a parent the number is still 0, so the opener's own handler decides. It also decides
  // when the answer is -2 but no range is stored. With no own handler either, the bits stay as
  // they were.
  if (event.GetInt() == -2 && opener.GetSizeRanges(width, height, turn)) {
    HideEntriesOutsideSizeRange(session, width, height, turn);
    return;
  }
  if (wxEvtHandler* own = opener.GetFilterHandler()) HideEntriesByEvent(*own, event);
}

// Works on top of the bits already there: a row whose value is not among the options is hidden,
// while one that is found gets a new disabled bit but is not unhidden. Rows skipped early keep
// their bits, except that a custom-size row is shown. Call it after InitEntryStates, which appends
// bits and clears m_bStatesFromOptions.
void QVPaperCatalog::MarkEntriesByOptions(QVUISession& session, const std::vector<String>& options,
                                          const std::vector<int32_t>& enabled, bool byCatalogId, bool tabOnly,
                                          bool showCustom, bool matchKeywords) {
  EnsureStateBits();
  const ZQControlInfo* model = session.GetControlInfo();
  if (!model) {
    m_bStatesFromOptions = true;
    return;
  }
  const String key = byCatalogId ? kPickerIdKey : kPickerPageSizeKey;
  const bool families = model->IsConfigModeOn();
  // The current size that a family member must match, by catalog id in
  // configuration mode: a custom size as its size text.
  StringPair current;
  bool custom = false;
  if (families && byCatalogId) {
    current.key = model->GetPageSizeKey();
    model->GetCurrentValue(current.key, current.value);
    // A custom size is compared by its formatted text. In a driver host "SameAsPageSize" defers to
    // the page size key, which is read in its place and may turn out custom as well.
    if (model->IsPageSizeKey(current)) {
      current.value = model->FormatCustomPageSize(-1);
      custom = true;
    } else if (session.IsDriverHost() && current.value == L"SameAsPageSize") {
      current.key = kPickerPageSizeKey;
      model->GetCurrentValue(current.key, current.value);
      if (model->IsPageSizeKey(current)) {
        current.value = model->FormatCustomPrintSize(-1);
        custom = true;
      }
    }
  }
  for (int i = 0; i < RowCount(); ++i) {
    String value;
    KeyValuePairList settings;
    if (families) {
      const String member = model->GetPaperCatalogMemberId(i);
      String family, sizeName;
      model->GetPaperCatalogFamilyId(member, family);
      if (byCatalogId) {
        // A member that does not match the current size keeps its bits.
        if (!session.ApplyPageSizePair(family, current, custom, {0, 0}, {0, 0}, false, member)) continue;
        value = family;
      } else {
        session.GetPaperCatalogSizeText(family, member, sizeName);
        session.GetPaperCatalogSizeKeyValues(family, sizeName, settings);
      }
    } else {
      const String entry = model->GetPaperCatalogEntryId(i);
      if (byCatalogId)
        value = entry;
      else
        session.GetPaperCatalogKeyValues(entry, settings);
    }
    if (!byCatalogId) {
      // Rows of other media are passed over, not hidden.
      if (tabOnly && !PickerIsTabMedia(settings)) continue;
      // Shown before the option lookup, which could hide it; its disabled bit stays.
      if (showCustom && PickerHasKey(settings, ZQControlInfo::GetCustomPageSizeOption())) {
        m_abHidden[i] = false;
        continue;
      }
      value = FindPairValue(settings, kPickerPageSizeKey);
    }

    String display;
    model->ValueToDisplayWithSize(key, value, display, -1);
    const String& wanted = matchKeywords ? value : display;
    const auto found = std::find(options.begin(), options.end(), wanted);
    if (found == options.end()) {
      m_abHidden[i] = true;
      continue;
    }
    const std::size_t position = static_cast<std::size_t>(found - options.begin());
    // With enabled = {1, 0}, a match at position 1 is disabled, and one at position 2 has no flag
    // and is enabled.
    m_abDisabled[i] = position < enabled.size() && enabled[position] == 0;
  }
  m_bStatesFromOptions = true;
}

void QVPaperCatalog::MarkEntriesByComboKeys(QVUISession& session, const QVPaperCatalogItems& combo,
                                            const std::vector<String>& keywords, bool byCatalogId, bool tabOnly,
                                            bool showCustom) {
  std::vector<int32_t> enabled;
  for (int i = 0; i < combo.GetCount(); ++i) enabled.push_back(combo.IsItemEnabled(i) ? 1 : 0);
  // Flags and keywords are paired by position, so the keywords must follow the order of the
  // combo's items.
  MarkEntriesByOptions(session, keywords, enabled, byCatalogId, tabOnly, showCustom, true);
}

void QVPaperCatalog::MarkEntriesByComboItems(QVUISession& session, const QVPaperCatalogItems& combo, bool tabOnly,
                                             bool showCustom) {
  std::vector<String> texts;
  std::vector<int32_t> enabled;
  for (int i = 0; i < combo.GetCount(); ++i) {
    texts.push_back(combo.GetString(i));
    enabled.push_back(combo.IsItemEnabled(i) ? 1 : 0);
  }
  // Only item texts are at hand here, so rows are matched by the display text of their page size.
  MarkEntriesByOptions(session, texts, enabled, false, tabOnly, showCustom, false);
}

void GetPaperCatalogTrayName(QVUISession& session, int32_t tray, String& text) {
  // Set first, so that it remains when there is no model.
  text = L"-2";
  if (const ZQControlInfo* model = session.GetControlInfo()) model->GetTrayText(tray, text);
}

// ---- the session's part: loading the catalog into the picker's object -------------

int32_t QVUISession::LoadPaperCatalog(QVPaperCatalog& catalog, bool allOpen) {
  if (!m_pControlInfo) return ZQ_FAILED;
  // Without a catalog the columns' status; the marks are built either way.
  ZQResult result = m_pControlInfo->GetPaperCatalogFavorites(catalog.m_vCatalogAttributes);
  if (result >= 0) result = m_pControlInfo->GetPaperCatalogSizesList(catalog.m_vRows);
  // Must follow the loading of the rows, because it makes one pair of bits per row.
  catalog.InitEntryStates(*this, allOpen);
  return result;
}

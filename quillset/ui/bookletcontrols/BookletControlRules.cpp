/*
 * Translates booklet option values to type and binding names and back, and prepares the lists and
 * texts of the paper-size and cover choices. Types and bindings meet in one index from 0 to 11,
 * three times the type row plus the binding row, which the value conversions, the cover switch and
 * the pictures share. BookletTables needs Build before its names mean anything, since Build
 * decides which rows the options support. The remaining functions keep no state and work on what
 * they are passed.
 */
#include "quillset/ui/bookletcontrols/BookletControlRules.h"

#include <algorithm>
#include <cmath>

namespace bmctl {

namespace {

// Keys and names are parallel, and the row order carries meaning: the index arithmetic relies on
// it, and AdjustForCover expects WrapCoverBook right after Perfect.
const wchar_t* const kTypeKeys[] = {L"TwoUp", L"NestSaddle", L"Perfect", L"WrapCoverBook"};
const wchar_t* const kTypeNames[] = {L"Saddle", L"Nested Saddle", L"Perfect", L"1-up Perfect"};
const wchar_t* const kBindingKeys[] = {L"Left", L"Top", L"Right"};
const wchar_t* const kBindingNames[] = {L"Left Binding", L"Top Binding", L"Right Binding"};

// An empty part matches nothing, so rows whose key Build has cleared are passed over; a bare find
// would match them with every value.
bool Contains(const String& value, const String& part) { return !part.empty() && value.find(part) != String::npos; }

// Row 0 stands for "Saddle" and also for any unknown or empty name.
int TypeRowOfName(const String& name) {
  for (int i = 1; i < 4; ++i)
    if (name == kTypeNames[i]) return i;
  return 0;
}

int BindingRowOfName(const String& name) {
  if (name == kBindingNames[1]) return 1;
  if (name == kBindingNames[2]) return 2;
  return 0;
}

bool HasName(const std::vector<BookletRow>& rows, const String& name) {
  return std::any_of(rows.begin(), rows.end(), [&](const BookletRow& r) { return r.name == name; });
}

void NameRow(std::vector<BookletRow>& rows, const BookletRow& found) {
  if (found.key.empty() || HasName(rows, found.name)) return;
  for (BookletRow& r : rows)
    if (r.key == found.key) r.name = found.name;
}

std::vector<String> NamesOf(const std::vector<BookletRow>& rows) {
  std::vector<String> names;
  for (const BookletRow& r : rows)
    if (!r.name.empty()) names.push_back(r.name);
  return names;
}

}  // namespace

// Rows start with keys but no names, so until Build runs a matching value yields an empty name.
BookletTables::BookletTables() {
  for (int i = 0; i < 4; ++i) m_types.push_back({kTypeKeys[i], String()});
  for (int i = 0; i < 3; ++i) m_bindings.push_back({kBindingKeys[i], String()});
}

// Names the rows that the options use and clears the keys of the rest. "TwoUp" and "TwoUpTop" name
// Saddle, Left and Top, and the Right row loses its key. Rows are emptied, not erased, so that row
// numbers stay valid. A cleared row cannot be named by a later Build, because NameRow finds rows
// by key.
void BookletTables::Build(const std::vector<String>& options) {
  for (const String& option : options) {
    BookletRow type;
    TypeFromValue(option, type);
    if (type.key.empty()) continue;
    NameRow(m_types, type);
    BookletRow binding;
    BindingFromValue(option, binding);
    NameRow(m_bindings, binding);
  }
  for (BookletRow& r : m_types)
    if (r.name.empty()) r.key.clear();
  for (BookletRow& r : m_bindings)
    if (r.name.empty()) r.key.clear();
}

std::vector<String> BookletTables::TypeNames() const { return NamesOf(m_types); }
std::vector<String> BookletTables::BindingNames() const { return NamesOf(m_bindings); }

// Leaves the pair untouched when no key matches; Build relies on this to skip options that are no
// booklet type.
void BookletTables::TypeFromValue(const String& value, BookletRow& pair) {
  for (int i = 0; i < 4; ++i)
    if (Contains(value, kTypeKeys[i])) {
      pair = {kTypeKeys[i], kTypeNames[i]};
      return;
    }
}

// The whole words count first, then a capital T or R at the end, else Left. "NestSaddleT" is Top
// and "WrapCoverBookR" is Right, while "Perfect" ends in a small t and stays Left.
void BookletTables::BindingFromValue(const String& value, BookletRow& pair) {
  pair = {kBindingKeys[0], kBindingNames[0]};
  if (Contains(value, L"Top")) {
    pair = {kBindingKeys[1], kBindingNames[1]};
  } else if (!Contains(value, L"Right")) {
    const wchar_t last = value.empty() ? 0 : wchar_t(value.Last());
    if (last == L'T') pair = {kBindingKeys[1], kBindingNames[1]};
    if (last == L'R') pair = {kBindingKeys[2], kBindingNames[2]};
  } else {
    pair = {kBindingKeys[2], kBindingNames[2]};
  }
}

// "NestSaddle" is not counted, as it resolves to the nested name.
bool BookletTables::IsSaddleValue(const String& value) {
  BookletRow pair;
  TypeFromValue(value, pair);
  return pair.name == kTypeNames[0];
}

String BookletTables::GetTypeName(const String& value) const {
  for (const BookletRow& r : m_types)
    if (Contains(value, r.key)) return r.name;
  return String();
}

String BookletTables::GetBindingName(const String& value, bool keyForm) const {
  for (const BookletRow& r : m_bindings)
    if (Contains(value, r.key)) return keyForm ? r.key : r.name;
  // Values with only a letter, such as "NestSaddleT", hold no whole key and end up here. The
  // answer comes from the fixed tables, so it is given even for a row that Build cleared.
  const wchar_t last = value.empty() ? 0 : wchar_t(value.Last());
  const int row = last == L'T' ? 1 : last == L'R' ? 2 : 0;
  return keyForm ? kBindingKeys[row] : kBindingNames[row];
}

// "PerfectTop" gives 3 * 2 + 1 = 7. A type that is not recognised counts as row 0.
int BookletTables::IndexFromValue(const String& value) const {
  return 3 * TypeRowOfName(GetTypeName(value)) + BindingRowOfName(GetBindingName(value, false));
}

String BookletTables::ValueFromIndex(int index) const {
  if (index < 0 || index > 11) return String();
  const String& type = m_types[index / 3].key;
  const String& binding = m_bindings[index % 3].key;
  // These two types take the binding's first letter, Left included: index 3 gives "NestSaddleL"
  // and index 4 "NestSaddleT". The others take the whole word and leave Left out: 6 gives
  // "Perfect" and 7 "PerfectTop".
  if (Contains(type, L"Nest") || Contains(type, L"WrapCoverBook"))
    return binding.empty() ? type : String(type + binding.Left(1));
  if (binding != L"Left") return type + binding;
  return type;
}

bool BookletTables::HasWrapCoverBook() const {
  return std::any_of(m_types.begin(), m_types.end(), [](const BookletRow& r) { return Contains(r.key, L"WrapCoverBook"); });
}

bool BookletTables::CanHaveCover(const String& value) const {
  const String name = GetTypeName(value);
  if (name == kTypeNames[1]) return false;
  if (name == kTypeNames[3]) return true;
  // A perfect-bound book gets its cover by changing to WrapCoverBook, so it can have one only when
  // that type is offered.
  if (name == kTypeNames[2]) return HasWrapCoverBook();
  return true;
}

// Moving by 3 changes the type and keeps the binding: "PerfectTop" is 7, and 10 gives
// "WrapCoverBookT"; clearing the tick goes back from 10 to 7. Without a WrapCoverBook row the
// value stays as it is, since that row has no key to build from.
String BookletTables::AdjustForCover(const String& value, bool coverTicked) const {
  const String name = GetTypeName(value);
  if (name == kTypeNames[2] && coverTicked)
    return HasWrapCoverBook() ? ValueFromIndex(IndexFromValue(value) + 3) : value;
  if (name == kTypeNames[3] && !coverTicked) return ValueFromIndex(IndexFromValue(value) - 3);
  return value;
}

int BookletTables::TypeRowForName(const String& name, bool coverShown, bool coverTicked) const {
  for (int i = 0; i < 4; ++i) {
    if (m_types[i].name.empty() || m_types[i].name != name) continue;
    // The page shows one name for both perfect types, so the cover tick decides between rows 2 and
    // 3.
    if (i == 2 && HasWrapCoverBook() && coverShown && coverTicked) return 3;
    return i;
  }
  return -1;
}

int BookletTables::BindingRowForName(const String& name) const {
  for (int i = 0; i < 3; ++i)
    if (!m_bindings[i].name.empty() && m_bindings[i].name == name) return i;
  return -1;
}

// Compares only the first five characters of the old value: "TwoUp" to "TwoUpTop" is no change of
// type, "TwoUp" to "Perfect" is.
bool TypeChanges(const String& oldValue, const String& newValue) { return newValue.find(oldValue.Left(5)) != 0; }

// Pictures run from 11 to 25, five to a binding. Index 7 is type 2 with binding 1, so 11 + 5 + 3 =
// 19. The first step of each five is used only for type 0 without version 4 and without a cover.
int LayoutPictureNumber(int index, bool version4, bool coverEnabled) {
  if (index < 0 || index > 11) index = 0;
  const int type = index / 3, binding = index % 3;
  int step = type + 1;
  if (type == 0 && !version4) step = coverEnabled ? 1 : 0;
  return 11 + 5 * binding + step;
}

// Uses the fixed tables, so unlike IndexFromValue it does not depend on which options were built.
int PictureIndexOfValue(const String& value) {
  BookletRow type, binding;
  BookletTables::TypeFromValue(value, type);
  BookletTables::BindingFromValue(value, binding);
  return 3 * TypeRowOfName(type.name) + BindingRowOfName(binding.name);
}

int CoverStateForTypeName(const String& typeName, bool version4) {
  if (typeName == kTypeNames[3]) return 1;
  if (typeName == kTypeNames[2] || typeName == kTypeNames[1]) return 0;
  return version4 ? 1 : -1;
}

// ---- the paper-size choice's list ----

void CleanOptionTexts(std::vector<String>& options) {
  // The empty text goes first because its removal can bring two equal texts together at the end:
  // A, empty, A becomes A, A and then A.
  auto empty = std::find_if(options.begin(), options.end(), [](const String& s) { return s.empty(); });
  if (empty != options.end()) options.erase(empty);
  if (options.size() >= 2 && options.back() == options[options.size() - 2]) options.pop_back();
}

PaperSizeItems BuildPaperSizeItems(const PaperSizeItemsInput& input) {
  PaperSizeItems out;
  auto special = [&](const String& text) {
    out.items.push_back(text);
    // Records the position in the combo, where separators count as entries. With two special items
    // they fall at 1 and 3, and the options start at 2 + 2 = 4, although out.items has them from
    // 2.
    out.separators.push_back(int(out.items.size() + out.separators.size()));
  };
  if (input.catalog) special(input.catalogText);
  if (input.custom) special(input.customText);
  if (input.document) special(input.documentText);
  out.specialCount = int(out.items.size());
  std::vector<String> options = input.options;
  CleanOptionTexts(options);
  out.items.insert(out.items.end(), options.begin(), options.end());
  out.firstOptionIndex = out.specialCount + int(out.separators.size());
  return out;
}

// The order of the tests is the precedence: an update in progress overrides everything, and the
// document item wins over the catalog and custom flags.
PaperSizePick ClassifyPaperSizePick(const PaperSizePickInput& input) {
  if (input.updating) return PaperSizePick::Busy;
  // No selection is no document-size item, even without one.
  if (input.index >= 0 && input.index == input.documentIndex) return PaperSizePick::Document;
  if (input.index >= 0 && input.catalogItem) return PaperSizePick::Catalog;
  if (input.index >= 0 && input.customText) return PaperSizePick::Custom;
  return PaperSizePick::Other;
}

String FormatPointSize(int32_t width, int32_t height) {
  return String::Format(L"%.3f %.3f", width / 1000.0, height / 1000.0);
}

bool ParsePointSize(const String& text, int32_t& width, int32_t& height) {
  wxString rest;
  const wxString first = text.BeforeFirst(L' ', &rest);
  // Exactly one blank is accepted; a second one leaves a blank in the rest and fails.
  if (first.empty() || rest.empty() || rest.Find(L' ') != wxNOT_FOUND) return false;
  double w = 0, h = 0;
  if (!first.ToCDouble(&w) || !rest.ToCDouble(&h)) return false;
  // At most 2e6 points become 2e9 thousandths, which still fits an int32_t.
  if (!std::isfinite(w) || !std::isfinite(h) || std::fabs(w) > 2e6 || std::fabs(h) > 2e6) return false;
  width = int32_t(w * 1000 + 0.5);
  height = int32_t(h * 1000 + 0.5);
  return true;
}

// Compares numbers, so "612 792" equals "612.0 792.0". A text that does not parse equals nothing,
// not even itself.
bool SameSizeTexts(const String& a, const String& b) {
  int32_t aw = 0, ah = 0, bw = 0, bh = 0;
  return ParsePointSize(a, aw, ah) && ParsePointSize(b, bw, bh) && aw == bw && ah == bh;
}

bool IsZeroSizeText(const String& size) { return size.CmpNoCase(L"0.00 0.00") == 0; }

// Texts and values are parallel lists, newest first, cut to five. A known text gets its new value
// but keeps its place; the result is the row to select.
int RememberRecentSize(std::vector<String>& texts, std::vector<String>& values, const String& text,
                       const String& value) {
  auto at = std::find(texts.begin(), texts.end(), text);
  if (at != texts.end()) {
    const std::size_t i = std::size_t(at - texts.begin());
    if (i < values.size()) values[i] = value;
    return int(i);
  }
  texts.insert(texts.begin(), text);
  values.insert(values.begin(), value);
  if (texts.size() > 5) texts.resize(5);
  if (values.size() > 5) values.resize(5);
  return 0;
}

// %g drops trailing zeros and keeps six significant digits: 612.0 gives "612", 1234.567 gives
// "1234.57".
String ShortestNumber(double value) { return String::Format(L"%g", value); }

String ShortestSizeText(int32_t width, int32_t height) {
  return ShortestNumber(width / 1000.0) + L" " + ShortestNumber(height / 1000.0);
}

// ---- the booklet cover's values ----

CoverList BuildCoverList(const CoverListInput& input) {
  CoverList out;
  out.coverSize = input.coverSize;
  // A size without a display text cannot be chosen by name, so it travels as the custom option
  // with its measurements under the custom key. For a one-up book with "612 792", that text
  // becomes the second pair's value.
  if (input.coverSize == input.customOption || !input.coverSizeHasDisplay) {
    out.pairs.emplace_back(input.pageSizeKey, input.customOption);
    out.customText = input.oneUp ? input.coverSize : input.modelCustomSize;
    out.coverSize = out.customText;
  } else {
    out.pairs.emplace_back(input.pageSizeKey, input.coverSize);
    // Written for a named size too, so that the custom key does not keep an earlier custom size.
    out.customText = L"False";
  }
  out.pairs.emplace_back(input.customKey, out.customText);
  return out;
}

}  // namespace bmctl

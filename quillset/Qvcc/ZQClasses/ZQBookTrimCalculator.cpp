/*
 * Keeps one book trim calculator for the whole program and passes requests on to it through a
 * single shared handle. Open fills the option and limit tables from the printer description before
 * it creates the calculator, because a new calculator starts from those tables. Sizes are checked
 * before they are set, and settings that arrive as key and text pairs are turned into parameter
 * numbers and values first. While no handle is open, calls report a closed status, return a
 * neutral result or do nothing. Close drops the handle, names and size lists but keeps the tables,
 * which are read again only after ResetBookTrimTables.
 */
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"

#include <cwchar>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQNumberText.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

int32_t BookTrimCalculator::s_session = 0;
BookTrimHandle BookTrimCalculator::s_handle = nullptr;
TrimSizeList BookTrimCalculator::s_bodySizes;
TrimSizeList BookTrimCalculator::s_coverSizes;
String BookTrimCalculator::s_bodySizeName;
String BookTrimCalculator::s_coverSizeName;
bool BookTrimCalculator::s_tablesLoaded = false;
bool BookTrimCalculator::s_flag = false;
uint64_t BookTrimCalculator::s_opens = 0;

namespace {

int32_t Nothing(void*) { return 0; }
// Static storage keeps this array valid for as long as a handle may refer to it.
BookTrimCallback g_callbacks[3] = {Nothing, Nothing, Nothing};

// Text that does not parse counts as 0, so a missing limit or default is 0 as well.
double ReadNumber(const String& text) {
  double v = 0;
  return ParseDecimalText(text, v) ? v : 0;
}

}  // namespace

// A calculator that is still open is closed first, so two sessions never share a handle. The
// tables come from the first call's model; later models are not read until the tables are reset.
bool BookTrimCalculator::Open(int32_t session, const ZQControlInfo* model) {
  if (s_handle) Close();
  s_session = session;
  s_bodySizes.clear();
  s_coverSizes.clear();
  if (!s_tablesLoaded) {
    s_tablesLoaded = true;
    LoadTables(model);
  }
  s_bodySizeName.clear();
  s_coverSizeName.clear();
  if (BookTrimCreate(nullptr, g_callbacks, 0, &s_handle) != kBookTrimOk) return false;
  ++s_opens;
  return true;
}

void BookTrimCalculator::Close() {
  s_flag = false;
  if (s_handle) {
    BookTrimHandle h = s_handle;
    // The shared handle is cleared before the free, so a call arriving meanwhile finds the
    // calculator closed.
    s_handle = nullptr;
    BookTrimFree(h);
  }
  s_bodySizeName.clear();
  s_coverSizeName.clear();
  s_bodySizes.clear();
  s_coverSizes.clear();
}

void BookTrimCalculator::LoadTables(const ZQControlInfo* model) {
  if (!model) return;
  BookOptionEntry* options = GetBookOptionTable();
  for (int i = 0; i < kBookOptionCount; ++i) {
    String key = String(options[i].name).Left(256);
    // The description's options are looked up with a leading star, which the table names may lack.
    if (!key.StartsWith(L"*")) key.Prepend(L"*");
    const String value = FindPairValue(model->m_szZQSpecialOptions, key);
    // An option without a value leaves its table entry as it was.
    if (value.empty()) continue;
    options[i].value = std::string(value.mb_str(*wxConvCurrent));
    options[i].hasValue = true;
  }
  BookLimitEntry* limits = GetBookLimitTable();
  for (int i = 0; i < kBookLimitCount; ++i) {
    const String key = KeyFromParameterId(limits[i].number);
    // Limits with no key or no control in this description keep the numbers already in the table.
    if (key.empty() || !model->FindControl(key)) continue;
    limits[i].keyName = std::string(key.Mid(1).mb_str(*wxConvCurrent));
    String minimum, maximum, def;
    uint32_t decimals = 0;
    model->GetValueRange(key, minimum, maximum, nullptr, &decimals);
    model->GetPPDDefault(key, def);
    double lo = ReadNumber(minimum), hi = ReadNumber(maximum), dv = ReadNumber(def);
    // A length's description default is stored scaled, as its limits are.
    const auto* length = dynamic_cast<const ZQValueControl*>(model->FindControl(key));
    const bool scaledDefault = length && length->IsPPDDefaultStored();
    // The description holds scaled whole numbers: 28350 with two decimals becomes 283.5. The
    // default is divided only if it was stored in the same scaled form.
    for (uint32_t d = 0; d < decimals && d < 32; ++d) {
      lo /= 10;
      hi /= 10;
      if (scaledDefault) dv /= 10;
    }
    limits[i].minimum = lo;
    limits[i].maximum = hi;
    limits[i].def = dv;
  }
}

// Clears the option values and key names and lets the next Open run LoadTables again. The numeric
// limits stay until that load replaces them.
void ResetBookTrimTables() {
  if (!BookTrimCalculator::s_tablesLoaded) return;
  BookOptionEntry* options = GetBookOptionTable();
  for (int i = 0; i < kBookOptionCount; ++i) {
    options[i].value.clear();
    options[i].hasValue = false;
  }
  BookLimitEntry* limits = GetBookLimitTable();
  for (int i = 0; i < kBookLimitCount; ++i) limits[i].keyName.clear();
  BookTrimCalculator::s_tablesLoaded = false;
}

int32_t BookTrimCalculator::SetMode(int32_t mode, TrimChangeList&) {
  return s_handle ? BookTrimSetMode(s_handle, mode) : kBookTrimClosed;
}

int32_t BookTrimCalculator::SetTrimType(uint32_t type, TrimChangeList& changes) {
  return s_handle ? BookTrimSetTrimType(s_handle, type, changes) : kBookTrimClosed;
}

// Width and height are passed by reference, so the check may replace them. The name and side
// change places in the call below. While closed, the result is false and the reason is not
// written.
bool BookTrimCalculator::CheckValue(wchar_t side, const wchar_t* name, double& width, double& height,
                                    uint8_t orientation, int32_t* reason) {
  return s_handle && BookTrimCheckSize(s_handle, name, side, width, height, orientation, reason);
}

int32_t BookTrimCalculator::SetValue(wchar_t side, const wchar_t* name, double& width, double& height,
                                     uint8_t orientation, TrimChangeList& changes) {
  if (!s_handle) return kBookTrimClosed;
  // The check comes first, so a refused size leaves the remembered name and the calculator's size
  // alone; the status tells which side was refused.
  if (!BookTrimCheckSize(s_handle, name, side, width, height, orientation, nullptr))
    return side == kTrimBodySide ? kBookTrimBodySizeRefused : kBookTrimCoverSizeRefused;
  (side == kTrimBodySide ? s_bodySizeName : s_coverSizeName) = name ? String(name) : String();
  return BookTrimSetSize(s_handle, side, name, width, height, orientation, changes);
}

int32_t BookTrimCalculator::SetParameters(const int32_t* numbers, const double* values, int count,
                                          TrimChangeList& changes) {
  return s_handle ? BookTrimSetParameters(s_handle, numbers, values, count, changes) : kBookTrimClosed;
}

void BookTrimCalculator::SetBookTrimValues(const KeyValuePairList& list, TrimChangeList& changes) {
  KeyValuePairList given;
  // The values go out in this order, finished size before trims, whatever the order of the list.
  // Absent or empty keys are left out rather than sent as 0.
  for (const wchar_t* key : {L"*ZQBookFinishWidth", L"*ZQBookFinishHeight", L"*ZQBookFaceTrimValue",
                             L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue"}) {
    const String value = FindPairValue(list, key);
    if (!value.empty()) given.push_back(StringPair(key, value));
  }
  SetParametersFromKeyValues(given, changes);
}

void BookTrimCalculator::SetParametersFromKeyValues(const KeyValuePairList& list, TrimChangeList& changes) {
  int32_t numbers[kMaxParameterBatch];
  double values[kMaxParameterBatch];
  const String point = GetDecimalPoint();
  int count = 0;
  for (const StringPair& pair : list) {
    // Pairs beyond the fixed batch size are ignored, which keeps the two arrays within bounds.
    if (count == kMaxParameterBatch) break;
    String text = pair.value;
    // The scan below expects the locale's decimal separator, so where that is a comma, "12.5" has
    // to become "12,5" or reading would stop at 12.
    if (!point.empty() && point[0] != '.') text.Replace(L".", point.Left(1));
    double number = 0;
    if (std::swscanf(text.wc_str(), L"%lf", &number) != 1) number = 0;
    // An unknown key still takes a place in the batch, under number 108.
    numbers[count] = ParameterIdFromKey(pair.key);
    // Going through float limits the precision: 0.1 arrives as about 0.1000000015, so exact
    // comparison with a double can fail.
    values[count] = static_cast<double>(static_cast<float>(number));
    ++count;
  }
  SetParameters(numbers, values, count, changes);
}

// Switches travel as ordinary parameters with the value 1 or 0, so their effects come back in the
// same change list.
int32_t BookTrimCalculator::SetSwitch120(bool on, TrimChangeList& changes) {
  const int32_t n = kTrimFaceOnlySwitch;
  const double v = on ? 1.0 : 0.0;
  return SetParameters(&n, &v, 1, changes);
}

int32_t BookTrimCalculator::SetSwitch121(bool on, TrimChangeList& changes) {
  const int32_t n = kTrimShiftSwitch;
  const double v = on ? 1.0 : 0.0;
  return SetParameters(&n, &v, 1, changes);
}

double BookTrimCalculator::GetValue(int index) { return s_handle ? BookTrimGetValue(s_handle, index) : -1.0; }

void BookTrimCalculator::Recompute(TrimChangeList& changes) {
  if (s_handle) BookTrimRecompute(s_handle, changes);
}

void BookTrimCalculator::MergeChanges(const TrimChangeList& changes, bool skipRecords) {
  if (s_handle) BookTrimMergeChanges(s_handle, changes, skipRecords);
}

void BookTrimCalculator::GetSizeLimits(wchar_t side, TrimLimit& widthRecord, double& width, TrimLimit& heightRecord,
                                       double& height) {
  if (s_handle) {
    BookTrimGetSizeLimits(s_handle, side, widthRecord, width, heightRecord, height);
    return;
  }
  // While closed, the outputs are zeroed so that the caller does not read old values.
  widthRecord = heightRecord = TrimLimit();
  width = height = 0;
}

// Answers for the cover side only; for the body the name comes back empty and the size is
// untouched. A cover without a name gets the fixed name and size below.
void BookTrimCalculator::GetSizeName(wchar_t side, double& width, double& height, String& name) {
  name.clear();
  if (side != kTrimCoverSide || !s_handle) return;
  BookTrimGetSizeName(s_handle, side, width, height, name);
  if (name.empty()) {
    name = L"A3.IMG-AREA.FullBleed";
    width = 842;
    height = 1191;
  }
}

// The name must match exactly; anything else gives 0.
uint32_t BookTrimCalculator::TrimTypeFromName(const String& name) {
  if (name == L"TrimByValue") return 1;
  if (name == L"TrimByFinish") return 2;
  if (name == L"MinTrim") return 3;
  return 0;
}

// An empty result marks a number without a key, which LoadTables relies on to skip it.
String BookTrimCalculator::KeyFromParameterId(int32_t number) {
  switch (number) {
    case 0: return L"*ZQBookHeadTrimValue";
    case 1: return L"*ZQBookFaceTrimValue";
    case 2: return L"*ZQBookFootTrimValue";
    case 4: return L"*ZQBookSpineFloatPoints";
    case 9: return L"*ZQBookFinishWidth";
    case 10: return L"*ZQBookFinishHeight";
    case 11: return L"*ZQBookBodyShiftH";
    case 12: return L"*ZQBookBodyShiftV";
    case 13: return L"*ZQBookCoverShiftH";
    case 14: return L"*ZQBookCoverShiftV";
    default: return String();
  }
}

// Reverses KeyFromParameterId for these six numbers only, so the shift keys of 11 to 14 also give
// 108.
int32_t BookTrimCalculator::ParameterIdFromKey(const String& key) {
  for (int32_t n : {1, 0, 2, 9, 10, 4})
    if (key == KeyFromParameterId(n)) return n;
  return 108;
}

// Despite its name, the parameter is a side's character code, and anything but the body side
// selects the cover list. The pointer leads to a shared list that Open and Close empty.
TrimSizeList* BookTrimCalculator::GetSizeList(int32_t parameter) {
  if (!s_handle) return nullptr;
  return parameter == static_cast<int32_t>(kTrimBodySide) ? &s_bodySizes : &s_coverSizes;
}

// Sets the cover size. If the numbers are not given, the name is looked up in the cover list,
// where the first match wins, and is then tried as a pair of numbers; if both fail, nothing
// changes.
void BookTrimCalculator::ApplySize(const String& name, bool given, double first, double second, uint8_t orientation,
                                   TrimChangeList& changes) {
  if (!s_handle) return;
  if (!given) {
    bool found = false;
    for (const TrimSize& size : s_coverSizes)
      if (size.name == name) {
        first = size.width;
        second = size.height;
        found = true;
        break;
      }
    if (!found && !ParseTrimSizePair(name, first, second)) return;
    // A found size decides its own orientation: 842 by 1191 gives 1, while a square gives 0.
    orientation = second > first ? 1 : 0;
  }
  SetValue(kTrimCoverSide, name.wc_str(), first, second, orientation, changes);
}

// Returns the requested value even while closed, when nothing is stored; Close sets the flag back
// to false.
bool BookTrimCalculator::SetFlag(bool value) {
  if (s_handle) s_flag = value;
  return value;
}

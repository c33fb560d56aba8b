// Booklet trim values between the job's settings and the book trim
// calculator, the booklet sheet size and the edit fields' minimum length.
#include <cmath>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"

namespace {

// Moves book trim data both ways between key/value settings and the numbered changes of
// BookTrimCalculator, and reads two related texts from the control info. Going in, the five keys
// below are looked up, completed with PPD defaults and handed to the calculator. Coming back,
// plain results go under their own keys, while a page or cover size becomes a named size option or
// a custom size. A size takes two consecutive changes, width first, so the order of the change
// list matters.
const wchar_t* const kBookletTrimKeys[] = {L"*ZQBookFinishWidth", L"*ZQBookFinishHeight", L"*ZQBookFaceTrimValue",
                                           L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue"};

// The calculator's size records: page width and height, cover width and height.
const int32_t kBookletPageWidth = 113;
const int32_t kBookletCoverWidth = 115;

// Replaces the first pair with the key, or appends one.
void BookletSetPair(KeyValuePairList& list, const String& key, const String& value) {
  if (!SetPairValue(list, StringPair(key, value))) list.push_back(StringPair(key, value));
}

// Points to thousandths of a point, rounded to a whole point first.
int32_t BookletThousandths(double points) {
  // Halves round upward: 611.5 becomes 612 and returns 612000. The range test keeps the product
  // inside int32_t, and its negated form also sends NaN to 0.
  const double whole = std::floor(points + 0.5);
  if (!(whole > -2147483.0 && whole < 2147483.0)) return 0;
  return static_cast<int32_t>(whole) * 1000;
}

}  // namespace

void QVUISession::SetBookTrimValuesWithDefaults(const KeyValuePairList& list, TrimChangeList& changes) const {
  KeyValuePairList trims;
  for (const wchar_t* key : kBookletTrimKeys) {
    String value = FindPairValue(list, key);
    // An empty value in the list counts as missing. Without control info the pair is still passed
    // on, with an empty value.
    if (value.empty() && m_pControlInfo) m_pControlInfo->GetPPDDefault(key, value);
    trims.push_back(StringPair(key, value));
  }
  BookTrimCalculator::SetParametersFromKeyValues(trims, changes);
}

void QVUISession::StoreBookTrimResults(const TrimChangeList& changes, KeyValuePairList& list) const {
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const TrimChange& change = changes[i];
    if (change.number != kBookletPageWidth && change.number != kBookletCoverWidth) {
      BookletSetPair(list, BookTrimCalculator::KeyFromParameterId(change.number),
                     wxString::Format(L"%f", change.value));
      continue;
    }
    const bool page = change.number == kBookletPageWidth;
    const String key = page ? (m_pControlInfo ? m_pControlInfo->GetPageSizeKey() : ZQControlInfo::GetPageSizeName())
                            : String(L"*ZQBookCoverSize");
    // The height is the entry right after the width. A width that ends the list is stored with
    // height 0 and stops the loop.
    const bool hasHeight = i + 1 < changes.size();
    const int32_t width = BookletThousandths(change.value);
    const int32_t height = hasHeight ? BookletThousandths(changes[i + 1].value) : 0;
    String value = FindSizeOption(key, width, height), custom = L"False";
    if (value.empty()) {
      value = ZQControlInfo::GetCustomPageSizeOption();
      // 612000 by 792000 gives "612.000 792.000".
      custom = wxString::Format(L"%.3f %.3f", width / 1000.0, height / 1000.0);
    }
    BookletSetPair(list, key, value);
    // A page size that matches an option writes "False" here, which replaces custom dimensions
    // held from an earlier size.
    if (page) BookletSetPair(list, ZQControlInfo::GetCustomPageSizeKey(), custom);
    if (!hasHeight) break;
    ++i;
  }
}

String QVUISession::GetMinLengthAttribute(const String& key) const {
  const String text = m_pControlInfo ? m_pControlInfo->GetFlags(key) : String();
  const int start = text.Find(L"MinLength");
  if (start == wxNOT_FOUND) return String();
  // Cuts at the next bar, so "A|MinLength=4|B" gives "MinLength=4".
  const String rest = text.Mid(start);
  const int end = rest.Find(L'|');
  return end == wxNOT_FOUND ? rest : String(rest.Left(end));
}

void QVUISession::GetBookletSizeText(String& text) const {
  text.clear();
  if (!m_pControlInfo) return;
  String pageSize;
  GetPageSizeValue(pageSize, 0);
  text = m_pControlInfo->GetBookletCoverSize(pageSize, -1);
}

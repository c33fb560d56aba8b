#include "quillset/Qvcc/ZQClasses/ZQToken.h"

namespace zqdelim {
const wchar_t* const kWord = L" \t:\r\n";
const wchar_t* const kName = L" \t:\r\n/";
const wchar_t* const kText = L":\r\n";
const wchar_t* const kLine = L"\n\r";
const wchar_t* const kBracket = L" [:]\r\n";
const wchar_t* const kList = L";()\r\n";
const wchar_t* const kQuote = L"\"";
}  // namespace zqdelim

ZQToken::ZQToken(wchar_t* start, wchar_t* end)
    : m_pStart(start), m_pEnd(end), m_pCurrent(start), m_pLastToken(start) {
  if (m_pEnd) *m_pEnd = 0;
}

bool ZQToken::InSet(const wchar_t* set, wchar_t c) {
  if (c == 0) return false;
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

void ZQToken::RestorePatch() {
  if (m_pPatched) {
    *m_pPatched = m_cSaved;
    m_pPatched = nullptr;
  }
}

const wchar_t* ZQToken::NextToken(const wchar_t* delimiters) {
  wchar_t* p = m_pCurrent;
  while (p < m_pEnd && (*p == L' ' || *p == L'\t')) ++p;
  if (p >= m_pEnd) {
    m_pCurrent = m_pEnd;
    return nullptr;
  }
  // A delimiter directly followed by a double quote of the set stops the
  // skipping at that quote, so that "" reads as an empty token.
  while (p < m_pEnd && InSet(delimiters, *p)) {
    const bool quoteNext = p + 1 < m_pEnd && p[1] == L'"' && InSet(delimiters, L'"');
    ++p;
    if (quoteNext) break;
  }
  if (p >= m_pEnd) {
    m_pCurrent = m_pEnd;
    return nullptr;
  }
  RestorePatch();
  if (p != m_pStart) m_bAtLineStart = IsLineEnd(p[-1]);
  wchar_t* start = p;
  while (p < m_pEnd && !InSet(delimiters, *p)) ++p;
  if (p >= m_pEnd) {
    m_pCurrent = m_pEnd;
    m_cSaved = 0;
  } else {
    m_cSaved = *p;
    *p = 0;
    m_pPatched = p;
    m_pCurrent = p + 1;
  }
  m_pLastToken = start;
  return start;
}

ZQResult ZQToken::Unget(const wchar_t* previous) {
  if (!previous) return ZQ_FAILED;
  RestorePatch();
  m_pCurrent = m_pLastToken;
  // Only pointers into this text are recorded; anything else keeps the old one.
  if (previous >= m_pStart && previous <= m_pEnd) m_pLastToken = const_cast<wchar_t*>(previous);
  return ZQ_OK;
}

int ZQToken::RestOfLineHasQuote() const {
  for (const wchar_t* p = m_pCurrent; p < m_pEnd && !IsLineEnd(*p); ++p)
    if (*p == L'"') return 1;
  return 0;
}

const wchar_t* ZQToken::FindChar(const wchar_t* text, wchar_t c) {
  if (!text) return nullptr;
  for (; *text; ++text)
    if (*text == c) return text;
  return nullptr;
}

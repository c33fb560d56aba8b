#include "quillset/Qvcc/ZQClasses/ZQToken.h"

#include <cstdint>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The reader's own sets, in one table: a set's place in it tells its mask.
constexpr wchar_t kReaderSets[][8] = {L" \t:\r\n", L" \t:\r\n/", L":\r\n", L"\n\r",
                                      L" [:]\r\n", L";()\r\n", L"\""};

}  // namespace

namespace zqdelim {
const wchar_t* const kWord = kReaderSets[0];
const wchar_t* const kName = kReaderSets[1];
const wchar_t* const kText = kReaderSets[2];
const wchar_t* const kLine = kReaderSets[3];
const wchar_t* const kBracket = kReaderSets[4];
const wchar_t* const kList = kReaderSets[5];
const wchar_t* const kQuote = kReaderSets[6];
}  // namespace zqdelim

ZQToken::ZQToken(wchar_t* start, wchar_t* end)
    : m_pStart(start), m_pEnd(end), m_pCurrent(start), m_pLastToken(start) {
  if (m_pEnd) *m_pEnd = 0;
}

namespace {

// The delimiters are ASCII: a table of the first 128 characters answers, and
// the list of them serves the scans that test several characters at once.
struct Mask {
  constexpr explicit Mask(const wchar_t* set) {
    for (; *set; ++set) {
      if (*set <= 0 || *set >= 128 || table[*set]) continue;
      table[*set] = 1;
      if (count < sizeof wide / sizeof wide[0])
        for (int16_t& w : wide[count]) w = static_cast<int16_t>(*set);
      ++count;
    }
  }
  bool Has(wchar_t c) const { return static_cast<uint32_t>(c) < 128 && table[c]; }
  uint8_t table[128] = {};
  // The set's characters, each eight times over.
  alignas(16) int16_t wide[7][8] = {};
  size_t count = 0;
};

#if defined(__SSE2__)
static_assert(sizeof(wchar_t) == 4, "32-bit wide characters");

// The first of [p, end) that is NUL or one of the set's N characters, eight
// at a time; where the last whole group of eight ended when none is. The
// characters are narrowed to 16 bits with saturation, so that only a NUL or
// a character of the (ASCII) set can match.
template <size_t N>
const wchar_t* ScanGroups(const wchar_t* p, const wchar_t* end, const Mask& set) {
  const __m128i zero = _mm_setzero_si128();
  for (; end - p >= 8; p += 8) {
    const __m128i v = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
    __m128i hit = _mm_cmpeq_epi16(v, zero);
    for (size_t i = 0; i < N; ++i)
      hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_load_si128(reinterpret_cast<const __m128i*>(set.wide[i]))));
    const int bits = _mm_movemask_epi8(hit);
    if (bits) return p + __builtin_ctz(static_cast<unsigned>(bits)) / 2;
  }
  return p;
}

const wchar_t* ScanGroups(const wchar_t* p, const wchar_t* end, const Mask& set) {
  switch (set.count) {
    case 1: return ScanGroups<1>(p, end, set);
    case 2: return ScanGroups<2>(p, end, set);
    case 3: return ScanGroups<3>(p, end, set);
    case 4: return ScanGroups<4>(p, end, set);
    case 5: return ScanGroups<5>(p, end, set);
    case 6: return ScanGroups<6>(p, end, set);
    case 7: return ScanGroups<7>(p, end, set);
    default: return p;
  }
}
#endif

// The first delimiter of the set from p on, or the end. The text is
// terminated at its end; a NUL before it is an ordinary character.
wchar_t* FindDelimiter(wchar_t* p, const wchar_t* end, const Mask& set) {
  // A set of one character (the quote) ends values that are often many
  // lines long: the library's wide search, which skips NULs, finds it.
  if (set.count == 1) {
    wchar_t* found = std::wmemchr(p, set.wide[0][0], static_cast<size_t>(end - p));
    return found ? found : const_cast<wchar_t*>(end);
  }
  for (;;) {
#if defined(__SSE2__)
    p = const_cast<wchar_t*>(ScanGroups(p, end, set));
#endif
    wchar_t c;
    while ((c = *p) != 0 && !set.Has(c)) ++p;
    if (c != 0 || p >= end) return p;
    ++p;
  }
}

// The masks of the reader's own sets, made by the compiler.
constexpr Mask kReaderMasks[] = {Mask(kReaderSets[0]), Mask(kReaderSets[1]), Mask(kReaderSets[2]),
                                 Mask(kReaderSets[3]), Mask(kReaderSets[4]), Mask(kReaderSets[5]),
                                 Mask(kReaderSets[6])};
static_assert(sizeof kReaderMasks / sizeof kReaderMasks[0] == sizeof kReaderSets / sizeof kReaderSets[0],
              "a mask for every set");

const Mask& MaskOf(const wchar_t* set) {
  const uintptr_t offset = reinterpret_cast<uintptr_t>(set) - reinterpret_cast<uintptr_t>(kReaderSets);
  if (offset < sizeof kReaderSets && offset % sizeof kReaderSets[0] == 0)
    return kReaderMasks[offset / sizeof kReaderSets[0]];
  // Another set: made for this thread, and kept while it is asked for.
  thread_local const wchar_t* last = nullptr;
  thread_local Mask other(L"");
  if (set != last) {
    other = Mask(set);
    last = set;
  }
  return other;
}

}  // namespace

void ZQToken::RestorePatch() {
  if (m_pPatched) {
    *m_pPatched = m_cSaved;
    m_pPatched = nullptr;
  }
}

const wchar_t* ZQToken::NextToken(const wchar_t* delimiters) {
  const Mask& set = MaskOf(delimiters);
  wchar_t* p = m_pCurrent;
  while (p < m_pEnd && (*p == L' ' || *p == L'\t')) ++p;
  if (p >= m_pEnd) {
    m_pCurrent = m_pEnd;
    return nullptr;
  }
  // A delimiter directly followed by a double quote of the set stops the
  // skipping at that quote, so that "" reads as an empty token.
  const bool quoteInSet = set.Has(L'"');
  while (p < m_pEnd && set.Has(*p)) {
    const bool quoteNext = quoteInSet && p + 1 < m_pEnd && p[1] == L'"';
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
  p = FindDelimiter(p, m_pEnd, set);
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

void ZQToken::SkipLineWithoutAsterisk() {
  if (m_pPatched && IsLineEnd(m_cSaved)) return;
  wchar_t* p = m_pCurrent;
#if defined(__SSE2__)
  static constexpr Mask kStops(L"*\n\r");
  p = const_cast<wchar_t*>(ScanGroups<3>(p, m_pEnd, kStops));
#endif
  for (; p < m_pEnd; ++p) {
    const wchar_t c = *p;
    if (c == L'*') return;
    if (c == L'\n' || c == L'\r') break;
  }
  m_pCurrent = p;
}

int ZQToken::RestOfLineHasQuote() const {
  const wchar_t* p = m_pCurrent;
#if defined(__SSE2__)
  static constexpr Mask kStops(L"\"\n\r");
  p = ScanGroups<3>(p, m_pEnd, kStops);
#endif
  for (; p < m_pEnd && !IsLineEnd(*p); ++p)
    if (*p == L'"') return 1;
  return 0;
}

bool ZQToken::RestOfLineIsBlank() const {
  if (m_pPatched && IsLineEnd(m_cSaved)) return true;
  const wchar_t* p = m_pCurrent;
  while (p < m_pEnd && (*p == L' ' || *p == L'\t')) ++p;
  return p < m_pEnd && IsLineEnd(*p);
}

const wchar_t* ZQToken::FindChar(const wchar_t* text, wchar_t c) {
  if (!text) return nullptr;
  for (; *text; ++text)
    if (*text == c) return text;
  return nullptr;
}

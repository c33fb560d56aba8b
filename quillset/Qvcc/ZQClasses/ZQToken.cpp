#include "quillset/Qvcc/ZQClasses/ZQToken.h"

#include <algorithm>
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

ZQToken::ZQToken(wchar_t* start, wchar_t* end)
    : m_pStart(start), m_pEnd(end), m_pCurrent(start), m_pLastToken(start) {
  if (m_pEnd) *m_pEnd = 0;
}

namespace {

// The delimiters are ASCII. A set is a bit of a table of the first 128
// characters; the reader's sets share one table, and the characters the
// scans compare eight at a time stand in one small pool, each set's side by
// side, so that a read looks up a few cache lines only.
constexpr size_t kReaderSetCount = sizeof kReaderSets / sizeof kReaderSets[0];
static_assert(kReaderSetCount <= 8, "a bit a set");

// The sets' characters in runs: name, word, bracket, text and line share
// the first; the list has its own; the quote and the line scans' stops
// share the last.
constexpr wchar_t kPooled[] = L"/\t :\r\n[]" L";()\r\n" L"\"\r\n*";
constexpr size_t kPoolSize = sizeof kPooled / sizeof kPooled[0] - 1;
// Where each reader set's run begins, and those of the line scans.
constexpr uint8_t kRunOf[kReaderSetCount] = {1, 0, 3, 4, 2, 8, 13};
constexpr uint8_t kQuoteOrLineEndRun = 13, kAsteriskOrLineEndRun = 14;

struct WidePool {
  // Each character eight times over, as the scans compare them.
  alignas(16) int16_t wide[kPoolSize][8] = {};
  constexpr WidePool() {
    for (size_t i = 0; i < kPoolSize; ++i)
      for (int16_t& w : wide[i]) w = static_cast<int16_t>(kPooled[i]);
  }
};
constexpr WidePool kPool;

struct SetTable {
  uint8_t rows[128] = {};
  constexpr SetTable() {
    for (size_t i = 0; i < kReaderSetCount; ++i)
      for (const wchar_t* c = kReaderSets[i]; *c; ++c)
        if (*c > 0 && *c < 128) rows[*c] = static_cast<uint8_t>(rows[*c] | (1u << i));
  }
};
constexpr SetTable kReaderTable;

// A set: its bit of a table, and its characters eight times over.
struct Mask {
  // A set whose n characters stand in the pool from `run` on.
  constexpr Mask(const uint8_t* rows, uint8_t b, uint8_t run, uint8_t n)
      : table(rows), bit(b), count(n), quote((rows[L'"'] & b) != 0), wide(kPool.wide + run) {}
  // Any set of up to seven characters, with a table and vectors of its own.
  Mask(const uint8_t* rows, const int16_t (*own)[8], uint8_t n)
      : table(rows), bit(1), count(n), quote((rows[L'"'] & 1) != 0), wide(own) {}
  bool Has(wchar_t c) const {
    const uint32_t u = static_cast<uint32_t>(c);
    return u < 128 && (table[u] & bit) != 0;
  }

  const uint8_t* table;
  uint8_t bit;
  uint8_t count;
  bool quote;
  const int16_t (*wide)[8];
};

constexpr uint8_t Length(const wchar_t* set) {
  uint8_t n = 0;
  while (set[n]) ++n;
  return n;
}

// True when the n characters of the pool from `run` on are those of the set.
constexpr bool IsRun(const wchar_t* set, uint8_t run) {
  const uint8_t n = Length(set);
  if (run + n > kPoolSize) return false;
  for (uint8_t i = 0; i < n; ++i) {
    bool found = false;
    for (uint8_t k = 0; k < n; ++k) found = found || kPooled[run + k] == set[i];
    if (!found) return false;
    for (uint8_t k = 0; k < i; ++k)
      if (set[k] == set[i]) return false;
  }
  return true;
}

#if defined(__SSE2__)
static_assert(sizeof(wchar_t) == 4, "32-bit wide characters");

// The first of [p, end) that is NUL or one of the set's N characters, eight
// at a time; where the last whole group of eight ended when none is. The
// characters are narrowed to 16 bits with saturation, so that only a NUL or
// a character of the (ASCII) set can match.
template <size_t N>
const wchar_t* ScanGroups(const wchar_t* p, const wchar_t* end, const Mask& set) {
  const __m128i zero = _mm_setzero_si128();
  __m128i wide[N];
#pragma GCC unroll 8
  for (size_t i = 0; i < N; ++i) wide[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(set.wide[i]));
  for (; end - p >= 8; p += 8) {
    const __m128i v = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
    __m128i hit = _mm_cmpeq_epi16(v, zero);
#pragma GCC unroll 8
    for (size_t i = 0; i < N; ++i) hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, wide[i]));
    const int bits = _mm_movemask_epi8(hit);
    if (bits) return p + __builtin_ctz(static_cast<unsigned>(bits)) / 2;
  }
  return p;
}

// The same for a set of any size up to seven, one character after another.
__attribute__((noinline)) const wchar_t* ScanGroupsOfAny(const wchar_t* p, const wchar_t* end, const Mask& set) {
  const __m128i zero = _mm_setzero_si128();
  for (; end - p >= 8; p += 8) {
    const __m128i v = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
    __m128i hit = _mm_cmpeq_epi16(v, zero);
    for (size_t i = 0; i < set.count; ++i)
      hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_load_si128(reinterpret_cast<const __m128i*>(set.wide[i]))));
    const int bits = _mm_movemask_epi8(hit);
    if (bits) return p + __builtin_ctz(static_cast<unsigned>(bits)) / 2;
  }
  return p;
}

// The sizes of the reader's sets have scans of their own.
const wchar_t* ScanGroups(const wchar_t* p, const wchar_t* end, const Mask& set) {
  switch (set.count) {
    case 2: return ScanGroups<2>(p, end, set);
    case 3: return ScanGroups<3>(p, end, set);
    case 5: return ScanGroups<5>(p, end, set);
    case 6: return ScanGroups<6>(p, end, set);
    default: return set.count <= 7 ? ScanGroupsOfAny(p, end, set) : p;
  }
}
#endif

// The first delimiter of the set from p on, or the end. The text is
// terminated at its end; a NUL before it is an ordinary character.
wchar_t* FindDelimiter(wchar_t* p, const wchar_t* end, const Mask& set) {
  // A set of one character (the quote) ends values that are often many
  // lines long: the library's wide search, which skips NULs, finds it.
  if (set.count == 1) {
    wchar_t* found = std::wmemchr(p, static_cast<wchar_t>(set.wide[0][0]), static_cast<size_t>(end - p));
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

// The reader's own sets as the tokenizer is given them, each with its mask
// (made by the compiler) after its characters, a set a cache line: the mask
// of a set is found from the set's place alone.
struct alignas(64) ReaderSet {
  constexpr explicit ReaderSet(size_t i)
      : chars{}, mask(kReaderTable.rows, uint8_t(1u << i), kRunOf[i], Length(kReaderSets[i])) {
    for (size_t k = 0; k < 8; ++k) chars[k] = kReaderSets[i][k];
  }
  wchar_t chars[8];
  Mask mask;
};
constexpr ReaderSet kReaderSetMasks[] = {ReaderSet(0), ReaderSet(1), ReaderSet(2), ReaderSet(3),
                                         ReaderSet(4), ReaderSet(5), ReaderSet(6)};
static_assert(sizeof kReaderSetMasks / sizeof kReaderSetMasks[0] == kReaderSetCount, "a mask for every set");

constexpr bool AllRuns() {
  for (size_t i = 0; i < kReaderSetCount; ++i)
    if (!IsRun(kReaderSets[i], kRunOf[i])) return false;
  return IsRun(L"\"\n\r", kQuoteOrLineEndRun) && IsRun(L"*\n\r", kAsteriskOrLineEndRun);
}
static_assert(AllRuns(), "each set's characters side by side in the pool");

// Another set: made for this thread, and kept while it is asked for.
__attribute__((noinline)) const Mask& OtherMask(const wchar_t* set) {
  struct Other {
    uint8_t rows[128] = {};
    alignas(16) int16_t wide[7][8] = {};
    Mask mask{rows, wide, 0};
  };
  thread_local const wchar_t* last = nullptr;
  thread_local Other other;
  if (set != last) {
    std::fill(other.rows, other.rows + 128, uint8_t(0));
    uint8_t n = 0;
    for (const wchar_t* c = set; *c; ++c) {
      if (*c <= 0 || *c >= 128 || other.rows[*c]) continue;
      other.rows[*c] = 1;
      if (n < 7) {
        for (int16_t& w : other.wide[n]) w = static_cast<int16_t>(*c);
        ++n;
      } else {
        n = 8;  // more than the scans compare: the character scan alone
      }
    }
    other.mask = Mask(other.rows, other.wide, n);
    last = set;
  }
  return other.mask;
}

const Mask& MaskOf(const wchar_t* set) {
  const uintptr_t offset = reinterpret_cast<uintptr_t>(set) - reinterpret_cast<uintptr_t>(kReaderSetMasks);
  if (offset < sizeof kReaderSetMasks && offset % sizeof(ReaderSet) == 0)
    return kReaderSetMasks[offset / sizeof(ReaderSet)].mask;
  return OtherMask(set);
}

// The line scans' stops.
constexpr uint8_t kNoRows[128] = {};
constexpr Mask kAsteriskOrLineEnd(kNoRows, 1, kAsteriskOrLineEndRun, 3),
    kQuoteOrLineEnd(kNoRows, 1, kQuoteOrLineEndRun, 3);

}  // namespace

namespace zqdelim {
const wchar_t* const kWord = kReaderSetMasks[0].chars;
const wchar_t* const kName = kReaderSetMasks[1].chars;
const wchar_t* const kText = kReaderSetMasks[2].chars;
const wchar_t* const kLine = kReaderSetMasks[3].chars;
const wchar_t* const kBracket = kReaderSetMasks[4].chars;
const wchar_t* const kList = kReaderSetMasks[5].chars;
const wchar_t* const kQuote = kReaderSetMasks[6].chars;
}  // namespace zqdelim

void ZQToken::RestorePatch() {
  if (m_pPatched) {
    *m_pPatched = m_cSaved;
    m_pPatched = nullptr;
  }
}

const wchar_t* ZQToken::NextToken(const wchar_t* delimiters) {
  wchar_t* p = m_pCurrent;
  if (p >= m_pEnd) {
    m_pCurrent = m_pEnd;
    return nullptr;
  }
  const Mask& set = MaskOf(delimiters);
  // The text ends in a NUL, which is neither a blank nor a delimiter: the
  // skips stop there.
  while (*p == L' ' || *p == L'\t') ++p;
  // A delimiter directly followed by a double quote of the set stops the
  // skipping at that quote, so that "" reads as an empty token.
  while (set.Has(*p)) {
    const bool quoteNext = set.quote && p[1] == L'"';
    ++p;
    if (quoteNext) break;
  }
  if (p >= m_pEnd) {
    m_pCurrent = m_pEnd;
    return nullptr;
  }
  RestorePatch();
  if (p != m_pStart) m_pLineToken = p;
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

bool ZQToken::AtLineStart() const {
  if (!m_pLineToken) return true;
  // The character before it as the text holds it, whatever the last read
  // overwrote.
  const wchar_t* before = m_pLineToken - 1;
  return IsLineEnd(before == m_pPatched ? m_cSaved : *before);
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
  p = const_cast<wchar_t*>(ScanGroups<3>(p, m_pEnd, kAsteriskOrLineEnd));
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
  p = ScanGroups<3>(p, m_pEnd, kQuoteOrLineEnd);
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

/*
 * Converts text between UTF-16 and byte encodings through iconv, and has simpler helpers that map
 * single bytes or copy a bounded number of units. The StrUtil constructors pick the byte encoding,
 * collect Convert's output in a string and copy it into an array of their own, which the
 * destructors delete. A null input or a missing converter ends the constructor before an array is
 * allocated.
 */
#include "hestor/Text.h"

#include <errno.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace hestor {

namespace {
const char* const kWide = "UTF-16LE";
const char* const kUtf8 = "UTF-8";

// The converter's name of a code page name.
std::string ConverterName(const std::string& codePage) {
  if (codePage == "MacRoman") return "MACINTOSH";
  if (codePage == "UTF8" || codePage == "CP65001") return kUtf8;
  return codePage;
}

// Converts `length` bytes; on a character the target lacks, or malformed
// input, appends `replacement` (in the target encoding) and skips one input
// unit of `unit` bytes. False when no converter exists.
bool Convert(const std::string& to, const std::string& from, const char* data, std::size_t length,
             std::size_t unit, const std::string& replacement, std::string& out) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> in(data, data + length);
  char* src = in.data();
  std::size_t left = in.size();
  char buffer[512];
  while (left > 0) {
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, dst - buffer);
    // E2BIG only means that buffer is full; its content has been appended, so the loop continues
    // with an empty one. On other errors src points at the input that could not be converted.
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += replacement;
      std::size_t skip = left < unit ? left : unit;
      // Skipping one unit would leave the low half to fail again: D83D DE00 converted to CP1252
      // gives one "?" this way, not two.
      if (unit == 2 && left >= 4) {  // a whole surrogate pair is one character
        uint16_t high, low;
        std::memcpy(&high, src, 2);
        std::memcpy(&low, src + 2, 2);
        if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) skip = 4;
      }
      src += skip;
      left -= skip;
      // Puts the converter back in its initial state, so nothing from the failed sequence affects
      // the text after it.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return true;
}

bool HoldsByteOrderMark(const QVChar16* text) {
  for (; *text; ++text)
    if (*text == 0xFEFF) return true;
  return false;
}
}  // namespace

std::string ThreadCodePage() {
  const char* v = std::getenv("QV_SYSTEM_CODEPAGE");
  return v && *v ? std::string(v) : std::string("CP1252");
}

std::size_t Units(const QVChar16* text) {
  std::size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

StrUtil<char, QVChar16>::StrUtil(const QVChar16* wide, std::string codePage)
    : StrConvert(std::move(codePage)) {
  if (!wide) return;
  // A mark at any position, not just at the start, selects UTF-8 over the requested code page.
  std::string target = HoldsByteOrderMark(wide) ? kUtf8 : ConverterName(m_codePage);
  std::string out;
  if (!Convert(target, kWide, reinterpret_cast<const char*>(wide), Units(wide) * 2, 2, "?", out))
    return;
  m_text = new (std::nothrow) char[out.size() + 1];
  if (m_text) std::memcpy(m_text, out.c_str(), out.size() + 1);
}

StrUtil<char, QVChar16>::~StrUtil() { delete[] m_text; }

StrUtil<QVChar16, char>::StrUtil(const char* narrow, std::string codePage)
    : StrConvert(std::move(codePage)) {
  if (!narrow) return;
  std::string source =
      std::strncmp(narrow, "\xEF\xBB\xBF", 3) == 0 ? kUtf8 : ConverterName(m_codePage);
  std::string out;
  // U+FFFD in little-endian byte order. The array has no terminator, so its length of 2 is passed
  // along with it.
  static const char kReplacement[] = {static_cast<char>(0xFD), static_cast<char>(0xFF)};
  if (!Convert(kWide, source, narrow, std::strlen(narrow), 1, std::string(kReplacement, 2), out))
    return;
  std::size_t units = out.size() / 2;
  m_text = new (std::nothrow) QVChar16[units + 1];
  if (!m_text) return;
  std::memcpy(m_text, out.data(), units * 2);
  m_text[units] = 0;
}

StrUtil<QVChar16, char>::~StrUtil() { delete[] m_text; }

std::u16string WidenBytes(const char* narrow) {
  std::u16string out;
  if (narrow)
    for (const char* p = narrow; *p; ++p) out += static_cast<QVChar16>(static_cast<unsigned char>(*p));
  return out;
}

bool NarrowBytes(const QVChar16* wide, std::size_t limit, std::string& out) {
  out.clear();
  if (!wide) return false;
  // Stops quietly at the limit and still returns true; characters past it are not examined, so one
  // above 0xFF there does not cause a failure.
  for (const QVChar16* p = wide; *p && out.size() < limit; ++p) {
    if (*p > 0xFF) {
      out.clear();
      return false;
    }
    out += static_cast<char>(*p);
  }
  return true;
}

// With capacity 4, "abcdef" becomes "abc" and a terminator. Null text gives an empty result, and
// units after the terminator keep their old content.
void CopyUnits(const QVChar16* text, QVChar16* buffer, std::size_t capacity) {
  if (capacity == 0) return;
  std::size_t n = Units(text);
  if (n >= capacity) {
    n = capacity - 1;
    // A high surrogate without its partner would dangle.
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  }
  // The test also keeps a null text, for which n is 0, away from memcpy.
  if (n) std::memcpy(buffer, text, n * sizeof(QVChar16));
  buffer[n] = 0;
}

}  // namespace hestor

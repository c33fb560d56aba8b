// Reading a printer description as wide text: the file in text mode (a CR LF
// pair reads as LF) through the caller's converter. ASCII, ISO-8859-1,
// Windows-1252, well-formed UTF-8 and the single-byte code pages of a
// qvtext::CodePageConverter are decoded here in the same pass that folds the
// line ends; the converter handles every other code page and any text that
// the direct decoders do not take, so the result is always the converter's
// own.
#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <wx/log.h>

#include "platform/os/FileRead.h"
#include "framework/String.h"
#include "platform/text/CodePage.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"

namespace {

// A buffer that keeps its storage between loads; it never zero-fills.
template <typename T>
struct TextBuffer {
  std::unique_ptr<T[]> data;
  size_t capacity = 0;

  T* Reserve(size_t n) {
    if (n > capacity) {
      data.reset(new T[n]);
      capacity = n;
    }
    return data.get();
  }
  // Storage larger than a big description is not kept for the next load.
  void Trim(size_t keep) {
    if (capacity > keep) {
      data.reset();
      capacity = 0;
    }
  }
};

// Buffers of up to this many characters, and room for this many options of
// a block, are kept for the next load.
const size_t kKeptCharacters = size_t(1) << 18;
const size_t kKeptOptions = 1024;

// Reads the whole file into the buffer, within the size limit in force.
qvos::FileReadResult ReadDescriptionFile(const String& path, TextBuffer<char>& buffer, size_t& count) {
  // The name's UTF-8 goes into storage kept for the next load; an ASCII name,
  // the usual one, is copied a byte a character in one pass.
  thread_local std::string name;
  const wchar_t* const chars = path.wc_str();
  const size_t length = path.length();
  name.resize(length);
  char* const out = &name[0];
  unsigned all = 0;
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen characters at a time: narrowed with saturation, which keeps
  // each 7-bit one; the others are seen in the bits they all set together.
  static_assert(sizeof(wchar_t) == 4, "32-bit wide characters");
  __m128i any = _mm_setzero_si128();
  for (; i + 16 <= length; i += 16) {
    const __m128i* in = reinterpret_cast<const __m128i*>(chars + i);
    const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1), c = _mm_loadu_si128(in + 2),
                  d = _mm_loadu_si128(in + 3);
    any = _mm_or_si128(any, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
  }
  const __m128i high = _mm_andnot_si128(_mm_set1_epi32(0x7F), any);
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, _mm_setzero_si128())) != 0xFFFF) all = 0x80;
#endif
  for (; i < length; ++i) {
    all |= static_cast<unsigned>(chars[i]);
    out[i] = static_cast<char>(chars[i]);
  }
  if (all >= 0x80) name = path.ToStdString();
  count = 0;
  if (name.empty()) return qvos::FileReadResult::kMissing;
  return qvos::ReadWholeFile(
      name, qvos::kLimitInForce,
      [&buffer](size_t size, size_t kept) -> char* {
        if (size > buffer.capacity) {
          std::unique_ptr<char[]> bigger(new (std::nothrow) char[size]);
          if (!bigger) return nullptr;
          if (kept) std::memcpy(bigger.get(), buffer.data.get(), kept);
          buffer.data = std::move(bigger);
          buffer.capacity = size;
        }
        return buffer.data.get();
      },
      count);
}

// A CR LF pair becomes LF, in place; the new count.
size_t FoldLineEnds(char* bytes, size_t count) {
  const char* cr = static_cast<const char*>(std::memchr(bytes, '\r', count));
  if (!cr) return count;
  size_t out = size_t(cr - bytes);
  for (size_t i = out; i < count; ++i) {
    if (bytes[i] == '\r' && i + 1 < count && bytes[i + 1] == '\n') continue;
    bytes[out++] = bytes[i];
  }
  return out;
}

// The characters Windows-1252 gives to 0x80-0x9F; 0 where it has none.
const wchar_t kCp1252C1[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character of each byte 0x80-0xFF; 0 leaves the text to the converter.
using HighTable = std::array<wchar_t, 128>;

// How the bytes from 0x80 on are decoded directly.
struct HighBytes {
  bool utf8 = false;                // as well-formed UTF-8 sequences
  const wchar_t* table = nullptr;   // else by a HighTable; none: by the converter
  const wxMBConv* probe = nullptr;  // else as ClassifyHighBytes finds, at the first such byte
};

// Probe of the 7-bit bytes but NUL. The characters that switch a 7-bit
// stateful encoding (UTF-7's "+" and "&", HZ's "~", ISO-2022's ESC, SO and SI)
// stand at the end in pairs that switch it back, so the probe leaves such a
// converter in the state it found it in (and reads differently through it).
const char kAsciiProbe[] =
    "\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0b\x0c\r\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1c\x1d\x1e"
    "\x1f !\"#$%'()*,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}\x7f"
    "+-&-~~\x1b(B\x0e\x0f";

bool IsCp1252Hole(unsigned b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// The shift characters of the code pages; text holding one goes to the converter.
bool IsShift(unsigned b) { return b == 0x1B || b == 0x0E || b == 0x0F; }

// True when the converter gives back each byte of the probe as its own code.
bool ConvertsAsWidened(const wxMBConv& converter, const unsigned char* probe, size_t n) {
  wchar_t out[256];
  if (n >= sizeof out / sizeof out[0]) return false;
  const size_t got = converter.ToWChar(out, n + 1, reinterpret_cast<const char*>(probe), n);
  if (got == wxCONV_FAILED || got < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (static_cast<uint32_t>(out[i]) != probe[i]) return false;
  return true;
}

// True when the toolkit's code-page converter reads 7-bit text as it stands.
bool ReadsAsciiAsAscii(const wxMBConv& converter) {
  return ConvertsAsWidened(converter, reinterpret_cast<const unsigned char*>(kAsciiProbe), sizeof kAsciiProbe - 1);
}

// ISO-8859-1 but for the bytes Windows-1252 lacks, and Windows-1252.
const HighTable& Latin1Table() {
  static const HighTable table = [] {
    HighTable t{};
    for (unsigned b = 0x80; b <= 0xFF; ++b) t[b - 0x80] = IsCp1252Hole(b) ? 0 : static_cast<wchar_t>(b);
    return t;
  }();
  return table;
}
const HighTable& Cp1252Table() {
  static const HighTable table = [] {
    HighTable t{};
    for (unsigned b = 0x80; b <= 0xFF; ++b) t[b - 0x80] = b < 0xA0 ? kCp1252C1[b - 0x80] : static_cast<wchar_t>(b);
    return t;
  }();
  return table;
}

// The direct decoding of a code-page converter that reads ASCII as ASCII for
// the bytes from 0x80 on: UTF-8, ISO-8859-1 or Windows-1252, else none. The
// probe goes through a copy of the converter, as a stateful code page may
// keep what a probe leaves.
HighBytes ClassifyHighBytes(const wxMBConv& converter) {
  HighBytes high;
  high.utf8 = converter.IsUTF8();
  if (high.utf8) return high;
  std::unique_ptr<wxMBConv> copy(converter.Clone());
  if (!copy) return high;
  // The bytes both single-byte code pages define, in one conversion.
  unsigned char probe[128];
  size_t n = 0;
  for (unsigned b = 0x80; b <= 0xFF; ++b)
    if (!IsCp1252Hole(b)) probe[n++] = static_cast<unsigned char>(b);
  wchar_t out[130];
  const size_t got = copy->ToWChar(out, n + 1, reinterpret_cast<const char*>(probe), n);
  if (got == wxCONV_FAILED || got < n) return high;
  const HighTable& latin1 = Latin1Table();
  const HighTable& cp1252 = Cp1252Table();
  bool isLatin1 = true, isCp1252 = true;
  for (size_t i = 0; i < n; ++i) {
    const unsigned b = probe[i] - 0x80;
    if (out[i] != latin1[b]) isLatin1 = false;
    if (out[i] != cp1252[b]) isCp1252 = false;
  }
  high.table = isLatin1 ? latin1.data() : isCp1252 ? cp1252.data() : nullptr;
  return high;
}

// How a named code page reads, worked out once per process.
struct CodePageReading {
  bool ascii = false;  // 7-bit text but the shift characters reads as itself
  HighBytes high;      // its table, when it has one, is `table`
  HighTable table{};
};

// The table of a single-byte code page, through a converter that reads each
// 7-bit byte as itself. Each byte from 0x80 on alone gives exactly one
// character, or is refused (a byte the code page does not define: a text
// holding it goes to the converter, which refuses it). False, and the
// converter reads every text with a high byte, for any other answer (nothing,
// as for a letter held back to combine with what follows; several
// characters), for a refused byte that the same byte after it completes (a
// lead byte: every multi-byte code page takes some of its lead bytes
// doubled), and when the bytes read otherwise in a run and between 7-bit
// bytes than one by one.
bool ReadSingleByteTable(const wxMBConv& converter, HighTable& table) {
  wchar_t out[4];
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const char bytes[2] = {static_cast<char>(b), static_cast<char>(b)};
    const size_t got = converter.ToWChar(out, 4, bytes, 1);
    if (got == wxCONV_FAILED) {
      if (converter.ToWChar(out, 4, bytes, 2) != wxCONV_FAILED) return false;
      table[b - 0x80] = 0;
    } else if (got == 1 && out[0] != 0) {
      table[b - 0x80] = out[0];
    } else {
      return false;
    }
  }
  // Each byte the table takes after and before a 7-bit byte, then all of them
  // in a run.
  std::string run;
  std::wstring expected;
  unsigned plain = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
      if (!table[b - 0x80]) continue;
      if (pass == 0) {
        do plain = (plain + 1) % 0x80;
        while (IsShift(plain));
        run += static_cast<char>(plain);
        expected += static_cast<wchar_t>(plain);
      }
      run += static_cast<char>(b);
      expected += table[b - 0x80];
    }
  std::unique_ptr<wchar_t[]> text(new wchar_t[run.size() + 1]);
  const size_t got = converter.ToWChar(text.get(), run.size() + 1, run.data(), run.size());
  return got == expected.size() && std::equal(expected.begin(), expected.end(), text.get());
}

// How the code page of that name reads, through a converter of its own: its
// 7-bit text as itself (the probe, and each byte alone, so that none is held
// back for what may follow it), then its bytes from 0x80 on.
std::unique_ptr<CodePageReading> ReadCodePage(const std::string& name) {
  std::unique_ptr<CodePageReading> reading(new CodePageReading);
  wxCSConv converter(wxString::FromAscii(name.c_str()));
  if (!ReadsAsciiAsAscii(converter)) return reading;
  for (unsigned b = 0; b < 0x80; ++b) {
    if (IsShift(b)) continue;
    const char byte = static_cast<char>(b);
    wchar_t out[4];
    if (converter.ToWChar(out, 4, &byte, 1) != 1 || out[0] != static_cast<wchar_t>(b)) return reading;
  }
  reading->ascii = true;
  reading->high.utf8 = converter.IsUTF8();
  if (!reading->high.utf8 && ReadSingleByteTable(converter, reading->table))
    reading->high.table = reading->table.data();
  return reading;
}

// The reading of the converter's code page, worked out at the first use of
// its name through a converter of its own and then only read.
const CodePageReading& ReadingOf(const qvtext::CodePageConverter& converter) {
  struct Readings {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<const CodePageReading>> byName;
  };
  // The thread's last answer, by its name: the entries are never removed,
  // so the name and the reading stay where they are.
  thread_local const std::string* lastName = nullptr;
  thread_local const CodePageReading* last = nullptr;
  if (last && *lastName == converter.Name()) return *last;
  static Readings* const readings = new Readings;
  std::lock_guard<std::mutex> hold(readings->lock);
  auto entry = readings->byName.try_emplace(converter.Name()).first;
  std::unique_ptr<const CodePageReading>& reading = entry->second;
  if (!reading) reading = ReadCodePage(converter.Name());
  lastName = &entry->first;
  last = reading.get();
  return *reading;
}

bool IsUtf8Converter(const wxMBConv& converter) {
  const std::type_info& t = typeid(converter);
  return t == typeid(wxMBConvStrictUTF8) || t == typeid(wxMBConvUTF8);
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the well-formed UTF-8 sequence at p (lead byte >= 0x80) into c;
// its length, or 0 for a sequence that is not well-formed.
size_t DecodeUtf8(const unsigned char* p, const unsigned char* end, uint32_t& c) {
  const unsigned char b = p[0];
  const size_t left = size_t(end - p);
  if (b >= 0xC2 && b <= 0xDF) {
    if (left < 2 || !IsContinuation(p[1])) return 0;
    c = (uint32_t(b & 0x1F) << 6) | (p[1] & 0x3F);
    return 2;
  }
  if (b >= 0xE0 && b <= 0xEF) {
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    if (b == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (b == 0xED && p[1] > 0x9F) return 0;  // a surrogate
    c = (uint32_t(b & 0x0F) << 12) | (uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
    if (b == 0xF0 && p[1] < 0x90) return 0;  // overlong
    if (b == 0xF4 && p[1] > 0x8F) return 0;  // past U+10FFFF
    c = (uint32_t(b & 0x07) << 18) | (uint32_t(p[1] & 0x3F) << 12) | (uint32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    return 4;
  }
  return 0;
}

// Widens the plain 7-bit bytes from p on (no CR and, when asked, no shift
// character of a code page) into out, which has room for as many characters
// as bytes remain; their count. Sixteen at a time where the processor can.
size_t WidenPlainBytes(const unsigned char* p, const unsigned char* end, wchar_t* out, bool shifts) {
  const unsigned char* const start = p;
#if defined(__SSE2__)
  static_assert(sizeof(wchar_t) == 4, "32-bit wide characters");
  const __m128i zero = _mm_setzero_si128(), cr = _mm_set1_epi8('\r'), esc = _mm_set1_epi8(0x1B),
                shiftMask = _mm_set1_epi8(static_cast<char>(0xFE)), so = _mm_set1_epi8(0x0E);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i special = _mm_cmpeq_epi8(v, cr);
    if (shifts)
      special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(v, esc),
                                                   _mm_cmpeq_epi8(_mm_and_si128(v, shiftMask), so)));
    const int stop = _mm_movemask_epi8(v) | _mm_movemask_epi8(special);
    const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
    __m128i* o = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(o, _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(hi, zero));
    if (stop) {
      // What stands after the first special byte is overwritten later.
      const int n = __builtin_ctz(static_cast<unsigned>(stop));
      return size_t(p - start) + size_t(n);
    }
    p += 16;
    out += 16;
  }
#endif
  for (; p < end; ++p, ++out) {
    const unsigned char b = *p;
    if (b >= 0x80 || b == '\r' || (shifts && IsShift(b))) break;
    *out = static_cast<wchar_t>(b);
  }
  return size_t(p - start);
}

// Decodes the bytes into text (room for count + 1 characters) and folds CR LF
// into LF on the way; false, with nothing to rely on in text, when a byte or
// a sequence needs the converter. With `shifts`, text holding a code page's
// shift character needs it.
bool DecodeDirect(const unsigned char* p, size_t count, HighBytes high, bool shifts, wchar_t* text,
                  size_t& length) {
  const unsigned char* const end = p + count;
  wchar_t* out = text;
  while (p < end) {
    const size_t plain = WidenPlainBytes(p, end, out, shifts);
    p += plain;
    out += plain;
    if (p == end) break;
    const unsigned char b = *p;
    if (b < 0x80) {
      if (shifts && IsShift(b)) return false;
      if (b == '\r' && p + 1 < end && p[1] == '\n') {
        ++p;
        continue;
      }
      *out++ = static_cast<wchar_t>(b);
      ++p;
      continue;
    }
    if (high.probe) high = ClassifyHighBytes(*high.probe);
    if (high.utf8) {
      uint32_t c = 0;
      const size_t n = DecodeUtf8(p, end, c);
      if (!n) return false;
      *out++ = static_cast<wchar_t>(c);
      p += n;
      continue;
    }
    const wchar_t c = high.table ? high.table[b - 0x80] : 0;
    if (!c) return false;
    *out++ = c;
    ++p;
  }
  length = size_t(out - text);
  return true;
}

// The converter's conversion of the bytes, after the CR LF fold, into text
// (room for count + 2 characters); false when it refuses them.
bool DecodeWithConverter(char* bytes, size_t count, const wxMBConv& converter, wchar_t* text, size_t& length) {
  count = FoldLineEnds(bytes, count);
  length = 0;
  if (count == 0) return true;
  // Room for count + 1 characters, and for the terminator after them: most
  // code pages give at most one character a byte; the text of one that gives
  // more is refused when it does not fit.
  size_t used = converter.ToWChar(text, count + 1, bytes, count);
  if (used == wxCONV_FAILED || used == 0) return false;
  // The converter counts a terminating NUL only when the input had one.
  while (used > 0 && text[used - 1] == 0 && bytes[count - 1] != 0) --used;
  length = used;
  return true;
}

// Below this many bytes a text with a byte from 0x80 on costs less through
// the converter than the probe of how a code page reads such bytes.
const size_t kShortText = 512;

bool HasHighByte(const char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return true;
  return false;
}

// The whole decoding of a description's bytes (which it may change) into
// text, room for count + 2 characters, terminated. With `shortcut`, a short
// text that the probe of a toolkit code-page converter would be needed for
// goes to the converter.
bool DecodeDescription(char* bytes, size_t count, const wxMBConv& converter, bool direct, wchar_t* text,
                       size_t& length, bool shortcut = false) {
  const wxMBConv* conv = &converter;
  // A UTF-8 byte-order mark makes the text UTF-8 whatever the converter.
  if (count >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF && static_cast<unsigned char>(bytes[1]) == 0xBB &&
      static_cast<unsigned char>(bytes[2]) == 0xBF) {
    bytes += 3;
    count -= 3;
    conv = &wxConvUTF8;
  }
  const unsigned char* const p = reinterpret_cast<unsigned char*>(bytes);
  bool done = false;
  if (direct) {
    const std::type_info& type = typeid(*conv);
    if (IsUtf8Converter(*conv)) {
      HighBytes utf8;
      utf8.utf8 = true;
      done = DecodeDirect(p, count, utf8, false, text, length);
    } else if (type == typeid(qvtext::CodePageConverter)) {
      const CodePageReading& reading = ReadingOf(static_cast<const qvtext::CodePageConverter&>(*conv));
      done = reading.ascii && DecodeDirect(p, count, reading.high, true, text, length);
    } else if (type == typeid(wxCSConv) && !(shortcut && count < kShortText && HasHighByte(bytes, count)) &&
               ReadsAsciiAsAscii(*conv)) {
      HighBytes probed;
      probed.probe = conv;
      done = DecodeDirect(p, count, probed, true, text, length);
    }
  }
  if (!done && !DecodeWithConverter(bytes, count, *conv, text, length)) return false;
  text[length] = 0;
  return true;
}

// True for text a description may be: nothing but blanks, or text whose
// first non-blank character begins a keyword ("*" and a letter or "%") on a
// first line of printable text. Random bytes and binary files are none; what
// follows the first line is the reader's to take as it comes. The text is
// terminated after its length.
bool IsDescriptionText(const wchar_t* text, size_t length) {
  size_t i = 0;
  while (i < length && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\n' || text[i] == L'\r')) ++i;
  if (i == length) return true;
  if (text[i] != L'*' || i + 1 == length) return false;
  const wchar_t d = text[i + 1];
  if (!(d == L'%' || (d >= L'A' && d <= L'Z') || (d >= L'a' && d <= L'z'))) return false;
  // Printable characters pass with one test; the terminator is a control
  // character, so the length is compared only at those.
  for (;; ++i) {
    const uint32_t c = static_cast<uint32_t>(text[i]);
    if (c >= 0x20 && c != 0x7F) continue;
    if (i == length || c == L'\n' || c == L'\r') return true;
    if (c != L'\t') return false;
  }
}

}  // namespace

bool ZQParser::DecodeDescriptionText(std::string bytes, const wxMBConv& converter, std::wstring& text,
                                     bool direct) {
  wxLogNull noLog;
  std::unique_ptr<wchar_t[]> buffer(new wchar_t[bytes.size() + 2]);
  size_t length = 0;
  if (!DecodeDescription(&bytes[0], bytes.size(), converter, direct, buffer.get(), length)) return false;
  text.assign(buffer.get(), length);
  return true;
}

// The bytes and the text of a read. The constraints point into the text.
struct ZQParser::HeldText {
  explicit HeldText(bool keptForNextRead) : kept(keptForNextRead) {}

  TextBuffer<char> bytes;
  TextBuffer<wchar_t> text;
  // Room for the options of a setting block, lent to the parser as it reads.
  std::vector<StringPair> options;
  // The thread's own, kept for its next read.
  const bool kept;
  bool busy = false;
  std::unique_ptr<HeldText, HeldTextRelease> earlier;
};

void ZQParser::HeldTextRelease::operator()(HeldText* text) const {
  if (!text->kept) {
    delete text;
    return;
  }
  text->earlier.reset();
  text->bytes.Trim(kKeptCharacters);
  text->text.Trim(kKeptCharacters);
  if (text->options.capacity() > kKeptOptions)
    std::vector<StringPair>().swap(text->options);
  else
    text->options.clear();
  text->busy = false;
}

ZQParser::HeldText& ZQParser::HoldText() {
  // A read while the thread's text is held (inside another read on this
  // thread, or while the parser of an earlier one lives) gets a text of its own.
  thread_local HeldText threadText(true);
  HeldText* text = threadText.busy ? new HeldText(false) : &threadText;
  text->busy = true;
  text->earlier = std::move(m_pText);
  m_pText.reset(text);
  return *text;
}

void ZQParser::SwapHeldOptions() {
  if (m_pText) m_vOptions.swap(m_pText->options);
}

ZQResult ZQParser::ReadPrinterDescription(const String& path, const wxMBConv& converter) {
  wxLogNull noLog;
  HeldText& held = HoldText();
  size_t count = 0, length = 0;
  if (ReadDescriptionFile(path, held.bytes, count) != qvos::FileReadResult::kOk) return ZQ_FAILED;
  wchar_t* text = held.text.Reserve(count + 2);
  if (!DecodeDescription(held.bytes.data.get(), count, converter, true, text, length, true)) return ZQ_FAILED;
  if (!IsDescriptionText(text, length)) return ZQ_FAILED;
  return ParseBuffer(text, length);
}

ZQResult ZQParser::ParseText(const wchar_t* text, std::size_t length) {
  wchar_t* buffer = HoldText().text.Reserve(length + 1);
  if (text && length) std::wmemcpy(buffer, text, length);
  buffer[length] = 0;
  return ParseBuffer(buffer, length);
}

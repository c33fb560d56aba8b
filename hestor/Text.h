// Text crossing the library's borders: wide (UTF-16) at the exports, narrow in
// the calling thread's code page (or UTF-8) towards the client libraries.
//
// The thread's code page is the system code page: QV_SYSTEM_CODEPAGE names it,
// else Windows-1252. Characters the code page lacks become '?', malformed
// input U+FFFD, as the platform converters do. A conversion that fails
// entirely (no input, no converter) yields no text.
#pragma once

#include <string>

#include "hestor/Hestor.h"

namespace hestor {

// The name of the calling thread's code page ("CP1252" unless set).
std::string ThreadCodePage();

// Base of the conversions: the code page they use.
class StrConvert {
 public:
  explicit StrConvert(std::string codePage = ThreadCodePage()) : m_codePage(std::move(codePage)) {}
  virtual ~StrConvert() = default;
  StrConvert(const StrConvert&) = delete;
  StrConvert& operator=(const StrConvert&) = delete;

 protected:
  std::string m_codePage;
};

template <class To, class From>
class StrUtil;

// A narrow copy of a wide text; UTF-8 when the text holds U+FEFF anywhere.
template <>
class StrUtil<char, QVChar16> : public StrConvert {
 public:
  explicit StrUtil(const QVChar16* wide, std::string codePage = ThreadCodePage());
  ~StrUtil() override;
  // The copy, or null when the conversion failed.
  const char* Get() const { return m_text; }
  // The copy, or the empty text.
  const char* Text() const { return m_text ? m_text : ""; }

 private:
  char* m_text = nullptr;
};

// A wide copy of a narrow text; UTF-8 when it begins with the UTF-8
// byte-order mark.
template <>
class StrUtil<QVChar16, char> : public StrConvert {
 public:
  explicit StrUtil(const char* narrow, std::string codePage = ThreadCodePage());
  ~StrUtil() override;
  const QVChar16* Get() const { return m_text; }
  const QVChar16* Text() const { return m_text ? m_text : u""; }

 private:
  QVChar16* m_text = nullptr;
};

using NarrowText = StrUtil<char, QVChar16>;
using WideText = StrUtil<QVChar16, char>;

// The runtime's default ("C") locale formatting with "%S": each byte is the
// unit of the same number, and back. Narrowing fails (false, empty output)
// on a unit above 0xFF; it keeps at most `limit` characters.
std::u16string WidenBytes(const char* narrow);
bool NarrowBytes(const QVChar16* wide, std::size_t limit, std::string& out);

// Copies a wide text into a fixed buffer of `capacity` units, always
// terminated and never ending in half of a surrogate pair.
void CopyUnits(const QVChar16* text, QVChar16* buffer, std::size_t capacity);

// Length of a NUL-terminated wide text; 0 for null.
std::size_t Units(const QVChar16* text);

}  // namespace hestor

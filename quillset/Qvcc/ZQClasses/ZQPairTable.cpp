/*
 * Appends each key and value to one shared character buffer and records where each text ends, so a
 * text is found from two neighbouring ends. The buffer starts with one byte a character and is
 * converted once, as a whole, when the first wider character arrives. Reads go through At, which
 * hides the difference, and build new strings rather than handing out references.
 */
#include "quillset/Qvcc/ZQClasses/ZQPairTable.h"

#include <cstring>

ZQPairTable& ZQPairTable::operator=(std::initializer_list<StringPair> pairs) {
  clear();
  reserve(pairs.size());
  for (const StringPair& p : pairs) push_back(p);
  return *this;
}

ZQPairTable& ZQPairTable::operator=(const std::vector<StringPair>& pairs) {
  clear();
  reserve(pairs.size());
  for (const StringPair& p : pairs) push_back(p);
  return *this;
}

void ZQPairTable::push_back(const StringPair& pair) {
  Append(pair.key.wc_str(), pair.key.length(), pair.value.wc_str(), pair.value.length());
}

void ZQPairTable::Append(const wchar_t* key, std::size_t keyLength, const wchar_t* value, std::size_t valueLength) {
  AppendText(key, keyLength);
  AppendText(value, valueLength);
}

// Adds one text and its end. The pairs ("ab", "c") and ("d", "") give the ends 2, 3, 4, 4; the
// last text is empty because its end equals the one before. Key and value must be added in turn,
// or the even and odd places shift.
void ZQPairTable::AppendText(const wchar_t* text, std::size_t length) {
  if (!m_bWide) {
    for (std::size_t i = 0; i < length; ++i) {
      if (static_cast<uint32_t>(text[i]) > 0xFF) {
        Widen();
        break;
      }
    }
  }
  // Taken after the widening test, since Widen changes the buffer's size.
  const std::size_t at = m_chars.size();
  if (m_bWide) {
    m_chars.resize(at + length * sizeof(wchar_t));
    if (length) std::memcpy(m_chars.data() + at, text, length * sizeof(wchar_t));
  } else {
    m_chars.resize(at + length);
    for (std::size_t i = 0; i < length; ++i) m_chars[at + i] = static_cast<char>(static_cast<unsigned char>(text[i]));
  }
  m_vEnds.push_back(static_cast<uint32_t>(Count()));
}

// Ends are counted in characters, not bytes, so they stay valid when the buffer grows.
void ZQPairTable::Widen() {
  std::vector<char> wide(m_chars.size() * sizeof(wchar_t));
  for (std::size_t i = 0; i < m_chars.size(); ++i) {
    const wchar_t c = static_cast<wchar_t>(static_cast<unsigned char>(m_chars[i]));
    std::memcpy(wide.data() + i * sizeof(wchar_t), &c, sizeof(wchar_t));
  }
  m_chars.swap(wide);
  m_bWide = true;
}

wchar_t ZQPairTable::At(std::size_t i) const {
  if (!m_bWide) return static_cast<wchar_t>(static_cast<unsigned char>(m_chars[i]));
  wchar_t c;
  std::memcpy(&c, m_chars.data() + i * sizeof(wchar_t), sizeof(wchar_t));
  return c;
}

// Also returns to one byte a character, so a refilled table can be compact again.
void ZQPairTable::clear() {
  m_vEnds.clear();
  m_chars.clear();
  m_bWide = false;
}

void ZQPairTable::shrink_to_fit() {
  m_vEnds.shrink_to_fit();
  m_chars.shrink_to_fit();
}

String ZQPairTable::Text(std::size_t index) const {
  const std::size_t begin = index ? m_vEnds[index - 1] : 0, end = m_vEnds[index];
  std::wstring text(end - begin, L'\0');
  for (std::size_t i = begin; i < end; ++i) text[i - begin] = At(i);
  return String(text);
}

bool ZQPairTable::SameText(std::size_t index, const wchar_t* text, std::size_t length) const {
  const std::size_t begin = index ? m_vEnds[index - 1] : 0, end = m_vEnds[index];
  if (end - begin != length) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (At(begin + i) != text[i]) return false;
  return true;
}

// Walks the pairs in order; with duplicate keys the first wins. A missing key and an empty value
// both give an empty text.
String ZQPairTable::Find(const String& key) const {
  const wchar_t* k = key.wc_str();
  const std::size_t n = key.length();
  for (std::size_t i = 0; i < size(); ++i)
    if (SameText(2 * i, k, n)) return Value(i);
  return String();
}

std::vector<StringPair> ZQPairTable::ToVector() const {
  std::vector<StringPair> pairs;
  pairs.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) pairs.push_back((*this)[i]);
  return pairs;
}

String FindPairValue(const ZQPairTable& list, const String& key) { return list.Find(key); }

#include "Json.h"

#include "platform/text/Utf8Append.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace corvanesim {

namespace {
const Json& NullJson() {
  static const Json kNull;
  return kNull;
}

}  // namespace

class JsonParser {
 public:
  explicit JsonParser(const std::string& text) : m_text(text) {}

  bool ParseDocument(Json& out, std::string& error) {
    if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = 3;
    if (!ParseValue(out, 0) || (SkipSpace(), m_pos != m_text.size())) {
      if (m_error.empty()) m_error = "unexpected text";
      std::ostringstream s;
      s << m_error << " at line " << Line();
      error = s.str();
      return false;
    }
    return true;
  }

 private:
  int Line() const {
    int line = 1;
    for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i)
      if (m_text[i] == '\n') ++line;
    return line;
  }

  void SkipSpace() {
    while (m_pos < m_text.size()) {
      char c = m_text[m_pos];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++m_pos;
      } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
        while (m_pos < m_text.size() && m_text[m_pos] != '\n') ++m_pos;  // comment line
      } else {
        break;
      }
    }
  }

  bool Fail(const char* what) {
    if (m_error.empty()) m_error = what;
    return false;
  }

  bool ParseValue(Json& out, int depth) {
    if (depth > 64) return Fail("nesting too deep");
    SkipSpace();
    if (m_pos >= m_text.size()) return Fail("unexpected end");
    char c = m_text[m_pos];
    if (c == '{') return ParseObject(out, depth);
    if (c == '[') return ParseArray(out, depth);
    if (c == '"') {
      out.m_type = Json::kString;
      return ParseString(out.m_text);
    }
    if (m_text.compare(m_pos, 4, "true") == 0) {
      m_pos += 4;
      out.m_type = Json::kBool;
      out.m_bool = true;
      return true;
    }
    if (m_text.compare(m_pos, 5, "false") == 0) {
      m_pos += 5;
      out.m_type = Json::kBool;
      out.m_bool = false;
      return true;
    }
    if (m_text.compare(m_pos, 4, "null") == 0) {
      m_pos += 4;
      out.m_type = Json::kNull;
      return true;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
    return Fail("unexpected character");
  }

  bool ParseNumber(Json& out) {
    std::size_t start = m_pos;
    if (m_text[m_pos] == '-') ++m_pos;
    while (m_pos < m_text.size() &&
           (std::isdigit(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '.' ||
            m_text[m_pos] == 'e' || m_text[m_pos] == 'E' || m_text[m_pos] == '+' ||
            m_text[m_pos] == '-'))
      ++m_pos;
    std::string number = m_text.substr(start, m_pos - start);
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    if (number.empty() || !end || *end != '\0') return Fail("bad number");
    out.m_type = Json::kNumber;
    out.m_number = value;
    return true;
  }

  bool ParseHex4(unsigned& cp) {
    if (m_pos + 4 > m_text.size()) return Fail("bad escape");
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      char h = m_text[m_pos++];
      cp <<= 4;
      if (h >= '0' && h <= '9') cp |= h - '0';
      else if (h >= 'a' && h <= 'f') cp |= h - 'a' + 10;
      else if (h >= 'A' && h <= 'F') cp |= h - 'A' + 10;
      else return Fail("bad escape");
    }
    return true;
  }

  bool ParseString(std::string& out) {
    ++m_pos;  // opening quote
    out.clear();
    while (m_pos < m_text.size()) {
      char c = m_text[m_pos++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_pos >= m_text.size()) break;
      char e = m_text[m_pos++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!ParseHex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && m_text.compare(m_pos, 2, "\\u") == 0) {
            m_pos += 2;
            unsigned low = 0;
            if (!ParseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("bad surrogate pair");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            return Fail("lone surrogate");
          }
          qvtext::AppendUtf8(out, cp);
          break;
        }
        default:
          return Fail("bad escape");
      }
    }
    return Fail("unterminated string");
  }

  bool ParseArray(Json& out, int depth) {
    ++m_pos;
    out.m_type = Json::kArray;
    SkipSpace();
    if (m_pos < m_text.size() && m_text[m_pos] == ']') {
      ++m_pos;
      return true;
    }
    while (true) {
      Json element;
      if (!ParseValue(element, depth + 1)) return false;
      out.m_elements.push_back(std::move(element));
      SkipSpace();
      if (m_pos >= m_text.size()) return Fail("unterminated array");
      char c = m_text[m_pos++];
      if (c == ']') return true;
      if (c != ',') return Fail("expected , or ]");
    }
  }

  bool ParseObject(Json& out, int depth) {
    ++m_pos;
    out.m_type = Json::kObject;
    SkipSpace();
    if (m_pos < m_text.size() && m_text[m_pos] == '}') {
      ++m_pos;
      return true;
    }
    while (true) {
      SkipSpace();
      if (m_pos >= m_text.size() || m_text[m_pos] != '"') return Fail("expected member name");
      std::string name;
      if (!ParseString(name)) return false;
      SkipSpace();
      if (m_pos >= m_text.size() || m_text[m_pos] != ':') return Fail("expected :");
      ++m_pos;
      Json value;
      if (!ParseValue(value, depth + 1)) return false;
      out.m_members.emplace_back(std::move(name), std::move(value));
      SkipSpace();
      if (m_pos >= m_text.size()) return Fail("unterminated object");
      char c = m_text[m_pos++];
      if (c == '}') return true;
      if (c != ',') return Fail("expected , or }");
    }
  }

  const std::string& m_text;
  std::size_t m_pos = 0;
  std::string m_error;
};

Json Json::MakeString(const std::string& s) {
  Json j;
  j.m_type = kString;
  j.m_text = s;
  return j;
}

Json Json::MakeNumber(double n) {
  Json j;
  j.m_type = kNumber;
  j.m_number = n;
  return j;
}

Json Json::MakeBool(bool b) {
  Json j;
  j.m_type = kBool;
  j.m_bool = b;
  return j;
}

Json Json::MakeObject() {
  Json j;
  j.m_type = kObject;
  return j;
}

Json Json::MakeArray() {
  Json j;
  j.m_type = kArray;
  return j;
}

Json* Json::FindMutable(const std::string& key) {
  if (m_type != kObject) return nullptr;
  for (auto& m : m_members)
    if (m.first == key) return &m.second;
  return nullptr;
}

const Json* Json::Find(const std::string& key) const {
  if (m_type != kObject) return nullptr;
  for (const auto& m : m_members)
    if (m.first == key) return &m.second;
  return nullptr;
}

const Json& Json::operator[](const std::string& key) const {
  const Json* j = Find(key);
  return j ? *j : NullJson();
}

const Json& Json::operator[](std::size_t index) const {
  if (m_type == kArray && index < m_elements.size()) return m_elements[index];
  if (m_type == kObject && index < m_members.size()) return m_members[index].second;
  return NullJson();
}

std::size_t Json::Size() const {
  if (m_type == kArray) return m_elements.size();
  if (m_type == kObject) return m_members.size();
  return 0;
}

std::string Json::Str(const std::string& fallback) const {
  switch (m_type) {
    case kString:
      return m_text;
    case kBool:
      return m_bool ? "true" : "false";
    case kNumber: {
      if (std::floor(m_number) == m_number && std::fabs(m_number) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(m_number));
        return buf;
      }
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", m_number);
      return buf;
    }
    default:
      return fallback;
  }
}

long long Json::Int(long long fallback) const {
  if (m_type == kNumber) return static_cast<long long>(m_number);
  if (m_type == kBool) return m_bool ? 1 : 0;
  if (m_type == kString) {
    char* end = nullptr;
    long long v = std::strtoll(m_text.c_str(), &end, 0);
    if (end && end != m_text.c_str()) return v;
  }
  return fallback;
}

double Json::Number(double fallback) const {
  if (m_type == kNumber) return m_number;
  if (m_type == kString) {
    char* end = nullptr;
    double v = std::strtod(m_text.c_str(), &end);
    if (end && end != m_text.c_str()) return v;
  }
  return fallback;
}

bool Json::Bool(bool fallback) const {
  if (m_type == kBool) return m_bool;
  if (m_type == kNumber) return m_number != 0;
  if (m_type == kString) return m_text == "true" || m_text == "yes" || m_text == "1";
  return fallback;
}

Json& Json::Set(const std::string& key, Json value) {
  if (m_type != kObject) {
    *this = Json();
    m_type = kObject;
  }
  for (auto& m : m_members)
    if (m.first == key) return m.second = std::move(value);
  m_members.emplace_back(key, std::move(value));
  return m_members.back().second;
}

void Json::Append(Json value) {
  if (m_type != kArray) {
    *this = Json();
    m_type = kArray;
  }
  m_elements.push_back(std::move(value));
}

bool Json::Remove(const std::string& key) {
  for (auto it = m_members.begin(); it != m_members.end(); ++it)
    if (it->first == key) {
      m_members.erase(it);
      return true;
    }
  return false;
}

bool Json::Parse(const std::string& text, Json& out, std::string& error) {
  Json parsed;
  JsonParser parser(text);
  if (!parser.ParseDocument(parsed, error)) return false;
  out = std::move(parsed);
  return true;
}

bool Json::Load(const std::string& path, Json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!Parse(buffer.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace corvanesim

// Feeds arbitrary text to the small XML parser and walks the resulting tree
// the way the readers do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/xml/XMLParser.h"

namespace {

// Bytes become characters one by one; a 0xFF byte and the two after it make
// one character up to U+FFFF, so that characters beyond a byte occur too.
std::wstring ToText(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 2 < size) {
      text += static_cast<wchar_t>((data[i + 1] << 8) | data[i + 2]);
      i += 2;
    } else {
      text += static_cast<wchar_t>(data[i]);
    }
  }
  return text;
}

void Walk(const XMLElement* root) {
  struct Item {
    const XMLElement* element;
    std::size_t depth;
  };
  std::vector<Item> stack;
  if (root) stack.push_back({root, 1});
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    if (item.depth > XMLParser::kMaxDepth) std::abort();
    String value;
    for (const XMLAttribute& a : item.element->GetAttributes())
      if (a.GetName() && !item.element->GetAttribute(a.GetName(), value)) std::abort();
    for (const XMLContent& c : item.element->GetContents())
      if (!c.GetText()) std::abort();
    for (const XMLElement* c = item.element->GetFirstChild(); c; c = c->GetNextSibling()) {
      if (c->GetParent() != item.element) std::abort();
      stack.push_back({c, item.depth + 1});
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = ToText(data, size);
  XMLParser parser;
  for (std::int32_t decode : {1, 0}) {
    std::int32_t result = parser.Parse(text.c_str(), decode);
    if (result != XML_PARSE_OK && result != XML_PARSE_FAILED) std::abort();
    if (!parser.GetRoot()) std::abort();  // the root exists whatever the result
    Walk(parser.GetRoot());
  }
  return 0;
}

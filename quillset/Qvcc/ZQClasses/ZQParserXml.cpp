// The UI-configuration XML entry points of the reader.
#include <cstdio>
#include <string>

#include <wx/log.h>

#include "core/xml/XMLParser.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"

namespace {

// A "Control" attribute names the key, else the element's name does; the
// value is the text of the first content run.
StringPair ReadKeyValue(const XMLElement& e) {
  StringPair pair;
  if (!e.GetAttribute(L"Control", pair.key)) pair.key = e.GetName() ? e.GetName() : L"";
  if (!e.GetContents().empty()) pair.value = e.GetContents().front().GetText();
  return pair;
}

}  // namespace

ZQResult ZQParser::ReadUIConfiguration(const String& path) {
  wxLogNull noLog;
  std::string bytes;
  if (!ReadTextModeFile(path, bytes)) return ZQ_FAILED;
  const String text = String::FromUtf8(bytes);
  if (text.empty()) return ZQ_FAILED;
  XMLParser parser;
  if (parser.Parse(text, 1) < 0) return ZQ_FAILED;
  for (const XMLElement* top = parser.GetRoot(); top; top = top->GetNextSibling()) {
    if (!top->NameIs(L"UIConfig")) continue;
    for (const XMLElement* c = top->GetFirstChild(); c; c = c->GetNextSibling())
      for (const XMLElement* e = c->GetFirstChild(); e; e = e->GetNextSibling()) m_vUIConfigPairs.push_back(ReadKeyValue(*e));
  }
  return ZQ_OK;
}

ZQResult ZQParser::ReadUIConfigurationList(const String& path, std::vector<StringPair>& pairs) {
  m_vUIConfigPairs.clear();
  if (ReadUIConfiguration(path) < 0) return ZQ_FAILED;
  pairs = m_vUIConfigPairs;
  return ZQ_OK;
}

// Shared helpers of the XML tests.
#pragma once

#include <string>

#include <wx/xml/xml.h>

namespace xmltest {

// "name=value,name=value" of a node's attributes in document order.
inline std::string Attributes(const wxXmlNode* node) {
  std::string out;
  for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext()) {
    if (!out.empty()) out += ",";
    out += a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
  }
  return out;
}

}  // namespace xmltest

// The walk over the configuration and presets XML, and the XML line builders.
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"

#include "core/xml/XMLParser.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

namespace {

String XmlInfoName(const XMLElement& e) { return e.GetName() ? String(e.GetName()) : String(); }

// Key from "Control" or the element name; value from the first text run.
StringPair XmlInfoReadPair(const XMLElement& e) {
  StringPair pair;
  if (!e.GetAttribute(L"Control", pair.key)) pair.key = XmlInfoName(e);
  if (!e.GetContents().empty()) pair.value = String(DecodeXmlEntities(e.GetContents().front().GetText()));
  return pair;
}

// Names are kept to the ASCII letters, digits and "_.-" that every reader of
// these files takes; other keys go into a "Control" attribute.
bool XmlInfoIsNameStart(wxUniChar c) {
  const wxUint32 u = c.GetValue();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

bool XmlInfoIsNameChar(wxUniChar c) {
  const wxUint32 u = c.GetValue();
  return XmlInfoIsNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

}  // namespace

// ---- The walk ----

ZQResult XMLInfo::ReadDocument(const XMLElement* root, std::vector<StringPair>& pairs) {
  for (const XMLElement* top = root; top; top = top->GetNextSibling()) {
    for (const XMLElement* c = top->GetFirstChild(); c; c = c->GetNextSibling()) {
      if (top->NameIs(L"Presets"))
        ReadPresetIntoModel(*c);
      else if (top->NameIs(L"UIConfig"))
        ReadKeyValues(*c, pairs);
      else if (top->NameIs(L"BriskPresets"))
        ReadBriskPresetIntoModel(*c);
    }
  }
  return ZQ_OK;
}

ZQResult XMLInfo::ReadPresetIntoModel(const XMLElement& element) {
  if (!m_pOwner) return ZQ_FAILED;
  ZQPresetRecord preset;
  ReadPreset(element, preset);
  int kind = 2;
  return m_pOwner->AddTemplate(preset.title, KeyValuePairList(preset.settings.begin(), preset.settings.end()),
                               KeyValuePairList(preset.mixedMedia.begin(), preset.mixedMedia.end()), kind);
}

ZQResult XMLInfo::ReadBriskPresetIntoModel(const XMLElement& element) {
  if (!m_pOwner) return ZQ_FAILED;
  ZQBriskPresetTile tile;
  ReadBriskPresetTile(element, tile);
  return m_pOwner->AddOfficePreset(tile.title, tile.id, tile.description, tile.settings,
                                   m_pOwner->ParsePresetOrigin(tile.type), tile.iconName);
}

ZQResult XMLInfo::ReadKeyValues(const XMLElement& element, std::vector<StringPair>& pairs) {
  for (const XMLElement* e = element.GetFirstChild(); e; e = e->GetNextSibling()) pairs.push_back(XmlInfoReadPair(*e));
  return ZQ_OK;
}

ZQResult XMLInfo::ReadPreset(const XMLElement& element, ZQPresetRecord& preset) {
  if (!GetAttribute(element, L"Title", preset.title)) return ZQ_FAILED;
  preset.text.clear();
  for (const XMLElement* c = element.GetFirstChild(); c; c = c->GetNextSibling()) {
    const String name = XmlInfoName(*c);
    if (name.CmpNoCase(L"Settings") == 0)
      ReadKeyValues(*c, preset.settings);
    else if (name.CmpNoCase(L"MixedMediaSettings") == 0)
      ReadKeyValues(*c, preset.mixedMedia);
    else
      return ZQ_FAILED;
  }
  return ZQ_OK;
}

ZQResult XMLInfo::ReadBriskPresetTile(const XMLElement& element, ZQBriskPresetTile& tile) {
  if (!GetAttribute(element, L"Title", tile.title)) return ZQ_FAILED;
  GetAttribute(element, L"Id", tile.id);
  GetAttribute(element, L"Description", tile.description);
  GetAttribute(element, L"Type", tile.type);
  GetAttribute(element, L"IconName", tile.iconName);
  for (const XMLElement* c = element.GetFirstChild(); c; c = c->GetNextSibling()) {
    if (XmlInfoName(*c).CmpNoCase(L"Settings") != 0) return ZQ_FAILED;
    ReadBriskSettings(*c, tile.settings);
  }
  return ZQ_OK;
}

ZQResult XMLInfo::ReadBriskSettings(const XMLElement& element, std::vector<ZQOfficePresetSetting>& entries) {
  for (const XMLElement* e = element.GetFirstChild(); e; e = e->GetNextSibling()) {
    ZQOfficePresetSetting entry;
    if (!e->GetAttribute(L"Control", entry.key)) entry.key = XmlInfoName(*e);
    e->GetAttribute(L"Value", entry.value);
    String visible;
    entry.visible = e->GetAttribute(L"Visible", visible) && visible.CmpNoCase(L"Yes") == 0;
    entries.push_back(std::move(entry));
  }
  return ZQ_OK;
}

bool XMLInfo::GetAttribute(const XMLElement& element, const String& name, String& value) {
  String read;
  if (!element.GetAttribute(name, read)) {
    value.clear();
    return false;
  }
  value = read;
  return true;
}

// ---- Line builders ----

bool IsXmlName(const String& name) {
  if (name.empty() || !XmlInfoIsNameStart(name[0])) return false;
  for (wxUniChar c : name)
    if (!XmlInfoIsNameChar(c)) return false;
  return true;
}

namespace {

String XmlInfoEscape(const String& text, bool attribute) {
  String out;
  out.reserve(text.length());
  for (wxUniChar c : text) {
    switch (c.GetValue()) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += attribute ? L"&quot;" : L"\""; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

String EscapeXmlText(const String& text) { return XmlInfoEscape(text, false); }

String EscapeXmlAttribute(const String& text) { return XmlInfoEscape(text, true); }

String MakeIndent(int count) { return count > 0 ? String(static_cast<size_t>(count), L'\t') : String(); }

String MakeXmlTag(const String& name, int indent, bool closing) {
  if (!IsXmlName(name)) return String();
  return MakeIndent(indent) + (closing ? L"</" : L"<") + name + L">\n";
}

String MakeXmlElement(int indent, const StringPair& pair) {
  if (!IsXmlName(pair.key))
    return MakeIndent(indent) + L"<Key Control=\"" + EscapeXmlAttribute(pair.key) + L"\">" + EscapeXmlText(pair.value) +
           L"</Key>\n";
  return MakeIndent(indent) + L"<" + pair.key + L">" + EscapeXmlText(pair.value) + L"</" + pair.key + L">\n";
}

String MakeControlKeyElement(int indent, const StringPair& pair) {
  return MakeIndent(indent) + L"<Key Control=\"" + EscapeXmlAttribute(pair.key) + L"\">\"" + EscapeXmlText(pair.value) +
         L"\"</Key>\n";
}

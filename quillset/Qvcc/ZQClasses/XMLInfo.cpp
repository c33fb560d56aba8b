// The walk over the configuration and presets XML, and the XML line builders.
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"

#include <string>

#include <wx/log.h>

#include "core/xml/XMLParser.h"
#include "framework/PathUtil.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

namespace {

String XmlInfoName(const XMLElement& e) { return e.GetName() ? String(e.GetName()) : String(); }

// Key from "Control" or the element name; value from the first text run.
StringPair XmlInfoReadPair(const XMLElement& e, bool quoted) {
  StringPair pair;
  // "Control" comes first, so a Key line written by MakeXmlElement gives back the key in that
  // attribute and not "Key".
  if (!e.GetAttribute(L"Control", pair.key)) pair.key = XmlInfoName(e);
  pair.value = ReadXmlElementValue(e, quoted);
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

String ReadXmlElementValue(const XMLElement& e, bool quoted) {
  if (e.GetContents().empty()) return String();
  std::wstring text = e.GetContents().front().GetText();
  // The quotes come off before the entities are decoded, so an unquoted run &quot;a&quot; keeps
  // its own quotes; decoded first, it would lose them. The length test stops a lone quote from
  // counting as both ends.
  if (quoted && text.size() >= 2 && text.front() == L'"' && text.back() == L'"') text = text.substr(1, text.size() - 2);
  return String(DecodeXmlEntities(text));
}

ZQResult XMLInfo::ReadDocument(const XMLElement* root, std::vector<StringPair>& pairs) {
  // Siblings of the root are walked too, so blocks may come in any order or more than once. The
  // readers' results are not looked at: one bad preset does not stop those after it. A null root
  // adds nothing.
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
  // What was gathered before a failed read goes to the model all the same: without a Title, that
  // is an empty title and no settings.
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

ZQResult XMLInfo::ReadKeyValues(const XMLElement& element, std::vector<StringPair>& pairs, bool quoted) {
  // Pairs are appended, so several UIConfig children gather in one list and a repeated key stays
  // as separate pairs in element order.
  for (const XMLElement* e = element.GetFirstChild(); e; e = e->GetNextSibling())
    pairs.push_back(XmlInfoReadPair(*e, quoted));
  return ZQ_OK;
}

ZQResult XMLInfo::ReadPreset(const XMLElement& element, ZQPresetRecord& preset) {
  if (!GetAttribute(element, L"Title", preset.title)) return ZQ_FAILED;
  preset.text.clear();
  for (const XMLElement* c = element.GetFirstChild(); c; c = c->GetNextSibling()) {
    const String name = XmlInfoName(*c);
    // A second Settings block adds to the first. An unknown child ends the read on the spot:
    // Settings, Other, MixedMediaSettings leaves only the first block read.
    if (name.CmpNoCase(L"Settings") == 0)
      ReadKeyValues(*c, preset.settings, true);
    else if (name.CmpNoCase(L"MixedMediaSettings") == 0)
      ReadKeyValues(*c, preset.mixedMedia, true);
    else
      return ZQ_FAILED;
  }
  return ZQ_OK;
}

ZQResult XMLInfo::ReadBriskPresetTile(const XMLElement& element, ZQBriskPresetTile& tile) {
  if (!GetAttribute(element, L"Title", tile.title)) return ZQ_FAILED;
  // These four may be missing; GetAttribute then leaves the field empty and the tile still reads.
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
    // Here the value is an attribute, unlike the text run that XmlInfoReadPair takes.
    e->GetAttribute(L"Value", entry.value);
    String visible;
    // A missing attribute, or a text other than "Yes" in upper or lower case, leaves the setting
    // not visible.
    entry.visible = e->GetAttribute(L"Visible", visible) && visible.CmpNoCase(L"Yes") == 0;
    entries.push_back(std::move(entry));
  }
  return ZQ_OK;
}

bool XMLInfo::GetAttribute(const XMLElement& element, const String& name, String& value) {
  String read;
  if (!element.GetAttribute(name, read)) {
    // Clearing keeps a value left from an earlier call from passing as this element's.
    value.clear();
    return false;
  }
  value = read;
  return true;
}

// ---- Line builders ----

bool IsXmlName(const String& name) {
  // The empty test must precede name[0]. "2up" and "-a" fail on their first character, while
  // "up-2" passes.
  if (name.empty() || !XmlInfoIsNameStart(name[0])) return false;
  for (wxUniChar c : name)
    if (!XmlInfoIsNameChar(c)) return false;
  return true;
}

namespace {

bool XmlInfoIsLegal(wxUint32 u) {
  if (u < 0x20) return u == 0x9 || u == 0xA || u == 0xD;
  if (u < 0xD800) return true;
  // Pairs are joined before this test, so a surrogate seen here has no partner.
  if (u < 0xE000) return false;
  if (u < 0x10000) return u != 0xFFFE && u != 0xFFFF;
  return u <= 0x10FFFF;
}

// Walks the legal characters of the text, joining surrogate pairs.
template <typename Out>
void XmlInfoEachLegal(const String& text, Out out) {
  const size_t n = text.length();
  for (size_t i = 0; i < n; ++i) {
    wxUint32 u = text[i].GetValue();
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      const wxUint32 low = text[i + 1].GetValue();
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of
        // i passes over the low half, which would otherwise be taken alone and dropped.
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (XmlInfoIsLegal(u)) out(u);
  }
}

String XmlInfoEscape(const String& text) {
  String out;
  out.reserve(text.length());
  XmlInfoEachLegal(text, [&](wxUint32 u) {
    // Each source character is replaced once, so the & of a new entity is not escaped again: a<b
    // becomes a&lt;b and not a&amp;lt;b.
    switch (u) {
      case '&': out += L"&amp;"; break;
      case '<': out += L"&lt;"; break;
      case '>': out += L"&gt;"; break;
      // Also in element text: the presets file's values stand in quotes of
      // their own, which must stay their only ones.
      case '"': out += L"&quot;"; break;
      case '\'': out += L"&apos;"; break;
      default: out += wxUniChar(u);
    }
  });
  return out;
}

}  // namespace

String XmlLegalText(const String& text) {
  String out;
  out.reserve(text.length());
  XmlInfoEachLegal(text, [&](wxUint32 u) { out += wxUniChar(u); });
  return out;
}

String EscapeXmlText(const String& text) { return XmlInfoEscape(text); }

String EscapeXmlAttribute(const String& text) { return XmlInfoEscape(text); }

String MakeIndent(int count) { return count > 0 ? String(static_cast<size_t>(count), L'\t') : String(); }

String MakeXmlTag(const String& name, int indent, bool closing) {
  if (!IsXmlName(name)) return String();
  return MakeIndent(indent) + (closing ? L"</" : L"<") + name + L">\n";
}

String MakeXmlElement(int indent, const StringPair& pair) {
  // The key goes into a tag unescaped, so one like "2up" takes the attribute form, where escaping
  // can carry it.
  if (!IsXmlName(pair.key))
    return MakeIndent(indent) + L"<Key Control=\"" + EscapeXmlAttribute(pair.key) + L"\">" + EscapeXmlText(pair.value) +
           L"</Key>\n";
  return MakeIndent(indent) + L"<" + pair.key + L">" + EscapeXmlText(pair.value) + L"</" + pair.key + L">\n";
}

String MakeControlKeyElement(int indent, const StringPair& pair) {
  // Only a reader called with `quoted` true gets the value back without these quotes.
  return MakeIndent(indent) + L"<Key Control=\"" + EscapeXmlAttribute(pair.key) + L"\">\"" +
         EscapeXmlAttribute(pair.value) + L"\"</Key>\n";
}

bool FileBytesOfText(const String& text, bool crlf, std::string& bytes) {
  bytes.clear();
  const wxScopedCharBuffer utf8 = text.utf8_str();
  // A text the converter refuses writes nothing rather than an empty file.
  if (!text.empty() && utf8.length() == 0) return false;
  bytes.reserve(utf8.length() + (crlf ? utf8.length() / 16 : 0));
  for (size_t i = 0; i < utf8.length(); ++i) {
    // The byte of a line feed never occurs inside a longer UTF-8 sequence, so testing single bytes
    // is enough: é and a line feed become C3 A9 0D 0A.
    if (crlf && utf8.data()[i] == '\n') bytes += '\r';
    bytes += utf8.data()[i];
  }
  return true;
}

ZQResult ReplaceFileWithText(const String& path, const String& text, bool crlf) {
  wxLogNull quiet;
  // Path and text are settled before the writer runs, so a refusal here cannot touch the existing
  // file.
  if (zqn_ap_internal_framework::NativePath(path).empty()) return ZQ_FAILED;
  std::string bytes;
  if (!FileBytesOfText(text, crlf, bytes)) return ZQ_FAILED;
  return zqn_ap_internal_framework::WritePrivateFile(path, bytes) ? ZQ_OK : ZQ_FAILED;
}

// The walk over the configuration and presets XML, the records it produces,
// and the line builders of the XML writers.
#pragma once

#include <string>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class XMLElement;
class ZQControlInfo;

// One job preset: title, a second text (left empty by the reader), its
// settings and its mixed-media settings in element order.
struct ZQPresetRecord {
  String title;
  String text;
  std::vector<StringPair> settings;
  std::vector<StringPair> mixedMedia;
};

// One preset tile of the simplified view.
struct ZQBriskPresetTile {
  String title;
  String id;
  String description;
  String type;
  String iconName;
  std::vector<ZQOfficePresetSetting> settings;
};

// Walks a parsed document for its owner model: the presets found under
// "Presets" become the model's templates, those under "BriskPresets" its
// office presets.
class XMLInfo {
 public:
  explicit XMLInfo(ZQControlInfo* owner) : m_pOwner(owner) {}
  virtual ~XMLInfo() = default;
  XMLInfo(const XMLInfo&) = delete;
  XMLInfo& operator=(const XMLInfo&) = delete;

  // Every top-level element from the root on: "Presets" children are read as
  // presets, "UIConfig" grandchildren as pairs, "BriskPresets" children as
  // office presets. Always 0.
  ZQResult ReadDocument(const XMLElement* root, std::vector<StringPair>& pairs);
  // The model's AddTemplate (kind 2) of the preset, however it read.
  ZQResult ReadPresetIntoModel(const XMLElement& element);
  // The model's AddOfficePreset of the tile; ZQ_FAILED without an owner.
  ZQResult ReadBriskPresetIntoModel(const XMLElement& element);

  // The children of the element as pairs: the "Control" attribute or the
  // element name is the key, the first text run (entities decoded) the value,
  // with `quoted` unwrapped from its double quotes (ReadXmlElementValue).
  static ZQResult ReadKeyValues(const XMLElement& element, std::vector<StringPair>& pairs, bool quoted = false);
  // ZQ_FAILED without a "Title", or at the first child that is no settings
  // block (what was read stays in the record).
  static ZQResult ReadPreset(const XMLElement& element, ZQPresetRecord& preset);
  static ZQResult ReadBriskPresetTile(const XMLElement& element, ZQBriskPresetTile& tile);
  static ZQResult ReadBriskSettings(const XMLElement& element, std::vector<ZQOfficePresetSetting>& entries);
  static bool GetAttribute(const XMLElement& element, const String& name, String& value);

 private:
  ZQControlInfo* m_pOwner;
};

// The value of a settings element: its first text run as written, entities
// decoded; with `quoted`, a run in double quotes (the presets file's form,
// MakeControlKeyElement) without them.
String ReadXmlElementValue(const XMLElement& e, bool quoted);

// ---- Line builders of the XML writers ----
// Every text goes through one escaper: characters that XML 1.0 cannot carry
// (C0 controls other than tab, line feed and carriage return, U+FFFE, U+FFFF,
// surrogates without their partner, values past U+10FFFF) are dropped, and a
// surrogate pair becomes its character. Names are never escaped, so a writer
// checks them first.

bool IsXmlName(const String& name);
// The text without the characters above, nothing escaped.
String XmlLegalText(const String& text);
// Element content: & < > as entities.
String EscapeXmlText(const String& text);
// Attribute values and quoted content: also " and '.
String EscapeXmlAttribute(const String& text);
// count tab characters.
String MakeIndent(int count);
// indent, "<" ("</" when closing), the name, ">" and a line feed; empty for a
// name that is not a legal element name.
String MakeXmlTag(const String& name, int indent, bool closing);
// indent, "<key>", the value, "</key>" and a line feed; a key that is no legal
// element name is written as <Key Control="key">value</Key>, which reads back
// as the same pair.
String MakeXmlElement(int indent, const StringPair& pair);
// indent, <Key Control="key">"value"</Key> and a line feed; the value is
// escaped as an attribute, so the quotes around it stay its only ones.
String MakeControlKeyElement(int indent, const StringPair& pair);

// Replaces the file with the text in UTF-8 (each line feed as CR LF with
// crlf), mode 0600 (zqn_ap_internal_framework::WritePrivateFile): the text goes
// to a new file beside it, which is synced and renamed over the old one, so a
// save that cannot be completed answers ZQ_FAILED and leaves the previous file
// whole; a link, folder or FIFO in the file's place is refused, never written
// through. The toolkit's log stays quiet meanwhile.
ZQResult ReplaceFileWithText(const String& path, const String& text, bool crlf);
// The bytes ReplaceFileWithText writes for the text; false when the converter
// refuses it.
bool FileBytesOfText(const String& text, bool crlf, std::string& bytes);

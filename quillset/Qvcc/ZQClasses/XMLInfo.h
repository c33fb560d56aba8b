// The walk over the configuration and presets XML, the records it produces,
// and the line builders of the XML writers.
#pragma once

#include <vector>

#include "framework/String.h"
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

// One setting of a preset tile of the simplified view.
struct ZQBriskSettingEntry {
  String key;
  String value;
  bool visible = false;
};

// One preset tile of the simplified view.
struct ZQBriskPresetTile {
  String title;
  String id;
  String description;
  String type;
  String iconName;
  std::vector<ZQBriskSettingEntry> settings;
};

// Walks a parsed document for its owner model. The presets and tiles found
// under "Presets" and "BriskPresets" are kept in the order read.
class XMLInfo {
 public:
  explicit XMLInfo(ZQControlInfo* owner) : m_pOwner(owner) {}
  virtual ~XMLInfo() = default;
  XMLInfo(const XMLInfo&) = delete;
  XMLInfo& operator=(const XMLInfo&) = delete;

  // Every top-level element from the root on: "Presets" children are read as
  // presets, "UIConfig" grandchildren as pairs, "BriskPresets" children as
  // tiles. Always 0.
  ZQResult ReadDocument(const XMLElement* root, std::vector<StringPair>& pairs);
  ZQResult ReadPresetIntoModel(const XMLElement& element);
  // ZQ_FAILED without an owner.
  ZQResult ReadBriskPresetIntoModel(const XMLElement& element);

  // The children of the element as pairs: the "Control" attribute or the
  // element name is the key, the first text run (entities decoded) the value.
  static ZQResult ReadKeyValues(const XMLElement& element, std::vector<StringPair>& pairs);
  // ZQ_FAILED without a "Title", or at the first child that is no settings
  // block (what was read stays in the record).
  static ZQResult ReadPreset(const XMLElement& element, ZQPresetRecord& preset);
  static ZQResult ReadBriskPresetTile(const XMLElement& element, ZQBriskPresetTile& tile);
  static ZQResult ReadBriskSettings(const XMLElement& element, std::vector<ZQBriskSettingEntry>& entries);
  static bool GetAttribute(const XMLElement& element, const String& name, String& value);

  const std::vector<ZQPresetRecord>& GetPresets() const { return m_vPresets; }
  const std::vector<ZQBriskPresetTile>& GetTiles() const { return m_vTiles; }

 private:
  ZQControlInfo* m_pOwner;
  std::vector<ZQPresetRecord> m_vPresets;
  std::vector<ZQBriskPresetTile> m_vTiles;
};

// ---- Line builders of the XML writers ----
// Text is escaped for element content (& < >), attribute values also for
// quotes; names are never escaped, so a writer checks them first.

bool IsXmlName(const String& name);
String EscapeXmlText(const String& text);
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
// indent, <Key Control="key">"value"</Key> and a line feed.
String MakeControlKeyElement(int indent, const StringPair& pair);

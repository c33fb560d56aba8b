// Static operations on the toolkit's XML nodes, and a file loader.
#pragma once

#include <map>
#include <memory>

#include <wx/xml/xml.h>

#include "framework/String.h"

// Attribute name to value; ordered by UTF-16 code unit (String's order).
typedef std::map<String, String> XmlAttributeMap;

class CXmlDocumentHelper {
 public:
  // Loads a file with the given encoding argument; null (after logging a parse
  // failure) when it does not load. Null without a message when it is missing.
  static std::unique_ptr<wxXmlDocument> Load(const String& fileName, const String& encoding);

  // First element named name below node: its children in order, then (when
  // recursive) each child element's subtree in turn. node itself never counts.
  static wxXmlNode* FindChildElement(const wxXmlNode* node, const String& name, bool recursive);
  // First element named name among the nodes after node on its level.
  static wxXmlNode* FindNextSiblingElement(const wxXmlNode* node, const String& name);

  // Inserts every attribute in document order; keys already in map are kept.
  static void GetAttributes(const wxXmlNode* node, XmlAttributeMap& map);
  // Appends one attribute per entry in key order; false for an empty map.
  static bool AddAttributes(wxXmlNode* node, const XmlAttributeMap& map);
  // Makes the node's attributes equal the map: attributes missing from it are
  // deleted, the others keep their place and take the map's value, the rest of
  // the map is appended in key order. False (node unchanged) for an empty map.
  static bool SetAttributes(wxXmlNode* node, const XmlAttributeMap& map);

  // Child name to the value of its first attribute (empty when none).
  static void ReadChildValues(const wxXmlNode* node, XmlAttributeMap& map);
  // For each entry in key order, a new first child named after the key with
  // the attribute "value" when the value is not empty.
  static void WriteChildValues(wxXmlNode* node, const XmlAttributeMap& map);
  static void RemoveAllChildren(wxXmlNode* node);

  static int CountAttributes(const wxXmlAttribute* first);
  static wxXmlAttribute* FindAttribute(wxXmlAttribute* first, const String& name);
};

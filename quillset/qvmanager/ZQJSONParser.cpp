/*
 * Reads three kinds of JSON file, layouts, icons and favourites, into the office records or the
 * paper catalog. ParseFile loads the bytes and picks the parser by kind; each parser checks the
 * root object before its Read method interprets the members. Values are gathered in locals first
 * and reach the model only after that reading has succeeded, so a rejected file changes nothing.
 * Each failure, including an exception from the JSON library, ends as kFailed, and members with
 * unknown names are skipped.
 */
#include "quillset/qvmanager/ZQJSONParser.h"

#include <json/json.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <wx/log.h>

#include "platform/os/FileRead.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"

namespace {

constexpr int32_t kJsonFailed = ZQJSONParser::kFailed;

// These files are a few levels deep: deeper nesting is refused, before the
// reader's own limit (which throws) is reached.
constexpr int kJsonMaxDepth = 64;

// The reader throws when the nesting passes stackLimit, so the catch turns that into an ordinary
// false. The error text is dropped.
bool ParseJsonText(const std::string& text, Json::Value& root) {
  Json::CharReaderBuilder builder;
  builder["stackLimit"] = kJsonMaxDepth;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
  } catch (...) {
    return false;
  }
}

// The text form of a scalar; false for an array or an object.
bool JsonText(const Json::Value& v, String& out) {
  // Null counts as an empty text and not as a failure, so a null list element becomes an empty
  // entry.
  if (v.isNull()) {
    out.clear();
    return true;
  }
  if (v.isString()) {
    out = String(v.asString());
    return true;
  }
  if (v.isArray() || v.isObject()) return false;
  // Numbers and booleans are written as JSON without indentation: 12 becomes "12" and true becomes
  // "true".
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  out = String(Json::writeString(writer, v));
  return true;
}

// Appends to out and may leave part of the list there on failure, so callers pass a fresh vector
// and discard it when the answer is false.
bool JsonTexts(const Json::Value& array, std::vector<String>& out) {
  if (!array.isArray()) return false;
  for (const Json::Value& e : array) {
    String text;
    if (!JsonText(e, text)) return false;
    out.push_back(text);
  }
  return true;
}

// Accepts the revision as a number or as a string, so 1 and "1" both pass, while a missing member,
// "abc" or 2 does not.
bool RevisionIsOne(const Json::Value& root) {
  if (!root.isMember("fileRevision")) return false;
  String text;
  if (!JsonText(root["fileRevision"], text)) return false;
  std::string s = text.ToStdString();
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  long n = std::strtol(s.c_str(), &end, 10);
  return end != s.c_str() && errno == 0 && n == 1;
}

}  // namespace

int32_t ZQJSONParser::ParseFile(const String& path, int32_t kind) {
  // Silences wxWidgets log messages until the function returns; the caller learns of a failure
  // from the result alone.
  wxLogNull quiet;
  std::string bytes;
  if (path.empty() || qvos::ReadWholeFile(path, bytes) != qvos::FileReadResult::kOk) return kJsonFailed;
  // A UTF-8 byte-order mark is no part of the text.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  switch (kind) {
    case kLayout: return ParseLayout(bytes);
    case kIcons: return ParseIcons(bytes);
    case kFavorites: return ParseFavorites(bytes);
    default: return kJsonFailed;
  }
}

// What a layout file sets, handed to the model only when the whole file read.
struct ZQJSONParser::LayoutParts {
  // The Read flags tell an absent list from an empty one: an empty list replaces what the model
  // holds, an absent one leaves it.
  bool controlsRead = false;
  std::vector<UIControl> controls;
  bool oemLayout = false;
  bool oemControlsRead = false, oemPopupRead = false;
  std::vector<String> oemControls, oemPopupMenuControls;
};

// A layout or icon file that does not parse is reported as a failure, so the
// user is told of it; nothing of a file that fails is taken.
int32_t ZQJSONParser::ParseLayout(const std::string& text) {
  Json::Value root;
  if (!ParseJsonText(text, root) || !root.isObject()) return kJsonFailed;
  if (!RevisionIsOne(root)) return kJsonFailed;
  LayoutParts parts;
  // The JSON library throws when a value is used as the wrong type. The model is written only
  // after this block, so an exception halfway leaves it untouched.
  try {
    for (const std::string& name : root.getMemberNames()) {
      int32_t r = 0;
      if (name == "uilayout") r = ReadUILayout(root[name], parts);
      if (name == "oemauth") r = ReadOemAuth(root[name], parts);
      if (r != 0) return kJsonFailed;
    }
  } catch (...) {
    return kJsonFailed;
  }
  if (!m_pOffice) return 0;  // a file without members for the office records
  if (parts.controlsRead) m_pOffice->SetControls(parts.controls);
  // The flag is only ever raised here; a layout without "oemauth" leaves it as it was.
  if (parts.oemLayout) m_pOffice->m_bOemLayout = true;
  if (parts.oemControlsRead) m_pOffice->m_vOemControls = parts.oemControls;
  if (parts.oemPopupRead) m_pOffice->m_vOemPopupMenuControls = parts.oemPopupMenuControls;
  return 0;
}

int32_t ZQJSONParser::ReadUILayout(const Json::Value& value, LayoutParts& parts) {
  if (!m_pOffice || !value.isObject()) return kJsonFailed;
  // Controls and definitions are collected apart and joined after the loop, so the result does not
  // depend on which member is read first.
  std::vector<UIControl> controls, definitions;
  for (const std::string& name : value.getMemberNames()) {
    const Json::Value& member = value[name];
    if (name == "controls") {
      std::vector<String> keys;
      if (!JsonTexts(member, keys)) return kJsonFailed;
      for (const String& key : keys) {
        UIControl c;
        c.key = key;
        controls.push_back(c);
      }
    } else if (name == "defination") {
      // The member name is matched exactly as spelled above. A definition under any other spelling
      // is skipped without a failure.
      if (!member.isObject()) return kJsonFailed;
      for (const std::string& key : member.getMemberNames()) {
        const Json::Value& d = member[key];
        if (!d.isObject()) return kJsonFailed;
        UIControl c;
        c.key = String(key);
        for (const std::string& field : d.getMemberNames()) {
          const Json::Value& f = d[field];
          String text;
          if (field == "type") {
            if (!JsonText(f, text)) return kJsonFailed;
            c.ParseControlType(text);
          } else if (field == "default") {
            if (!JsonText(f, text)) return kJsonFailed;
            c.defaultValue = text;
          } else if (field == "options") {
            std::vector<String> options;
            if (!JsonTexts(f, options)) return kJsonFailed;
            // The second half of each pair stays empty because the file lists option names only.
            for (const String& o : options) c.options.push_back(StringPair(o, String()));
          } else if (field == "optionmapping") {
            if (!f.isObject()) return kJsonFailed;
            for (const std::string& m : f.getMemberNames()) {
              if (!JsonText(f[m], text)) return kJsonFailed;
              c.optionMapping.push_back(StringPair(String(m), text));
            }
          }
        }
        definitions.push_back(c);
      }
    }
  }
  // The "controls" list fixes which controls exist and their order; definitions only fill them in.
  // With controls "a" and "b" and definitions for "b" and "c", "a" stays bare, "b" is filled and
  // "c" is dropped.
  for (const UIControl& d : definitions) {
    for (UIControl& c : controls) {
      if (c.key != d.key) continue;
      // Empty fields and a zero type do not overwrite, so a partial definition changes only what
      // it gives.
      if (!d.defaultValue.empty()) c.defaultValue = d.defaultValue;
      if (d.controlType != 0) c.controlType = d.controlType;
      if (!d.options.empty()) c.options = d.options;
      if (!d.optionMapping.empty()) c.optionMapping = d.optionMapping;
      // Only the first control with the key takes the definition; a repeated key later in the list
      // stays bare.
      break;
    }
  }
  parts.controls = controls;
  parts.controlsRead = true;
  return 0;
}

int32_t ZQJSONParser::ReadOemAuth(const Json::Value& value, LayoutParts& parts) {
  if (!m_pOffice || !value.isObject()) return kJsonFailed;
  // The presence of the object is enough to mark the layout, even when it holds no lists.
  parts.oemLayout = true;
  for (const std::string& name : value.getMemberNames()) {
    std::vector<String> keys;
    if (name == "controls") {
      if (!JsonTexts(value[name], keys)) return kJsonFailed;
      parts.oemControls = keys;
      parts.oemControlsRead = true;
    } else if (name == "popupmenucontrols") {
      if (!JsonTexts(value[name], keys)) return kJsonFailed;
      parts.oemPopupMenuControls = keys;
      parts.oemPopupRead = true;
    }
  }
  return 0;
}

int32_t ZQJSONParser::ParseIcons(const std::string& text) {
  Json::Value root;
  if (!ParseJsonText(text, root) || !root.isObject()) return kJsonFailed;
  if (!RevisionIsOne(root)) return kJsonFailed;
  try {
    // A file without this member succeeds and leaves the current icons in place.
    if (root.isMember("controloptionicon") && ReadControlOptionIcons(root["controloptionicon"]) != 0)
      return kJsonFailed;
  } catch (...) {
    return kJsonFailed;
  }
  return 0;
}

int32_t ZQJSONParser::ReadControlOptionIcons(const Json::Value& value) {
  if (!m_pOffice || !value.isObject()) return kJsonFailed;
  ZQOfficeIconMap icons;
  for (const std::string& key : value.getMemberNames()) {
    const Json::Value& entry = value[key];
    if (!entry.isObject()) return kJsonFailed;
    std::vector<StringPair> pairs;
    for (const std::string& option : entry.getMemberNames()) {
      String icon;
      if (!JsonText(entry[option], icon)) return kJsonFailed;
      pairs.push_back(StringPair(String(option), icon));
    }
    // A control whose object is empty gets no entry in the map.
    if (!pairs.empty()) icons[String(key)] = pairs;
  }
  // The whole map is handed over at once, after every entry has been read, so a bad entry near the
  // end cannot leave half the icons set.
  m_pOffice->SetIcons(icons);
  return 0;
}

int32_t ZQJSONParser::ParseFavorites(const std::string& text) {
  // Favourites need the catalog and not the office records. Unlike the other two kinds, they carry
  // no revision check.
  if (!m_pCatalog) return kJsonFailed;
  Json::Value root;
  if (!ParseJsonText(text, root) || !root.isObject()) return kJsonFailed;
  try {
    if (root.isMember("favorites") && ReadFavorites(root["favorites"]) != 0) return kJsonFailed;
  } catch (...) {
    return kJsonFailed;
  }
  return 0;
}

int32_t ZQJSONParser::ReadFavorites(const Json::Value& value) {
  if (!value.isObject()) return kJsonFailed;
  std::vector<String> ids;
  // A "favorites" object without "id" hands over an empty list, whereas a file without "favorites"
  // never gets here and keeps the catalog's list.
  if (value.isMember("id") && !JsonTexts(value["id"], ids)) return kJsonFailed;
  m_pCatalog->SetFavorites(ids);
  return 0;
}

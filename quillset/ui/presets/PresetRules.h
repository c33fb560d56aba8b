// The preset choice's window-free rules: the entry list and its sections,
// entry look-ups, device indices, time stamps, the rename chain and the
// lines of a preset's description.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

namespace qvpresets {

// The choice's fixed texts, translated by the caller.
struct PresetTexts {
  String save;          // "Save Preset..." (or "Save Tab Preset...")
  String manage;        // "Manage Local Presets..."
  String factory;       // "Factory Default"
  String deflt;         // "Default"
  String localHeader;   // see HeaderText
  String serverHeader;
};

// What one fill lists.
struct PresetListParts {
  bool showPresets = true;
  bool listDefault = false;       // the model is online: "Default" is listed
  bool serverSupported = false;   // a server with the preset feature
  std::vector<String> localNames;   // this device's local presets, any order
  std::vector<String> serverNames;  // any order
};

// Sort order of preset names: without case, then exact.
void SortPresetNames(std::vector<String>& names);

// prefix + word + `dashes` hyphen-minus characters.
String HeaderText(const String& prefix, const String& word, int dashes);

// The entries of a fill, in order.
std::vector<String> BuildPresetEntries(const PresetListParts& parts, const PresetTexts& texts);

// The entry's text without its three-blank indent; empty for an index
// outside the list.
String EntryText(const std::vector<String>& entries, int index);

// The first index that may hold a preset entry.
int PresetThreshold(bool showPresets, bool temporaryEntry);

// Whether `index` stands for a preset: at or after the threshold, and the
// selected entry's text is neither empty nor a section header.
bool IsPresetEntry(const std::vector<String>& entries, int index, int selection, int threshold,
                   const PresetTexts& texts);

// Whether the entry named `name` lies in the server section. `position` gets
// the index of the last entry of that name (only the selected one with
// `onlySelected`) and keeps its value when none matched.
bool IsInServerSection(const std::vector<String>& entries, const String& name, int& position, bool onlySelected,
                       int selection, bool temporaryEntry, const PresetTexts& texts);

// The first entry named `name` inside the server section.
bool FindServerPresetEntry(const std::vector<String>& entries, const String& name, int& position, bool temporaryEntry,
                           const PresetTexts& texts);

// The first entry whose whole text is `text`.
bool FindEntry(const std::vector<String>& entries, const String& text, int& position);

// The last entry whose text less its first three characters is `name`; -1.
int MatchFilledEntry(const std::vector<String>& entries, const String& name);

// The value of "Device_Index" (any case) as a number; 0 when missing or not
// a number.
int32_t GetPresetDeviceIndex(const KeyValuePairList& settings);

// Seconds since 1970 as decimal text; "-1" before 1970.
String PresetTimeStampText(int64_t seconds);

// Whether `name` names one of `names` (without regard to case).
bool ContainsPresetName(const std::vector<String>& names, const String& name);

// Renames made while the manage dialog is open: A to B then B to C leaves
// A first and C last.
struct RenameChain {
  String firstOld;
  String lastNew;
  void Clear() {
    firstOld.clear();
    lastNew.clear();
  }
  void Record(const String& newName, const String& oldName);
  // The name to select after the dialog: the last new name for the first
  // old one, else the name itself.
  String Follow(const String& name) const;
};

// "   " + label, the colon unless the label ends with one of its characters,
// a blank, the value.
String FormatValueLine(const String& label, const String& value, const String& colon);

// A group heading in the language's word order: group, settings word and
// colon; `hyphen` is the translated "-" that Polish puts between them.
String GroupHeading(const String& language, const String& group, const String& settingsWord, const String& colon,
                    const String& hyphen);

// A character a typed preset name may hold: a letter or digit, "-", "_" or
// the prolonged sound mark.
bool IsPresetNameCharacter(wchar_t c);
// The first disallowed character's index; -1 when every one is allowed.
int FirstDisallowedCharacter(const String& text);
// The name without leading and trailing blanks (U+0020 only).
String TrimPresetName(const String& name);
// A trimmed name the save dialog accepts: not empty, none of the list's
// action and reset words (translated, any case), not "Custom" for a server
// preset.
bool IsValidPresetName(const String& trimmed, bool serverChosen);
// "(name)" in double quotes, as the dialog's messages show a name.
String QuotedPresetName(const String& trimmed);

// ---- export and import -------------------------------------------------------------
// The export's path: ".xml" appended unless the extension is "xml" (any
// case).
String ExportPathWithXml(const String& path);
// The file dialogs' wildcard in French: the description's words moved before
// " .xml" and the pattern.
String FrenchWildcard(const String& wildcard);
// An imported preset's name is taken only as a typed one would be: no
// reserved word, at most 64 allowed characters, no outer blanks.
bool IsAcceptableImportedName(const String& name);

// The answers of the import's replacement question, duplicate by duplicate.
class ImportAnswers {
 public:
  // Whether the next duplicate is asked about.
  bool Asks() const { return m_ask; }
  // The question's result (wxID_YES, wxID_NO, ID_DIALOG_CANCEL) and its
  // "Apply to all duplicates" box; false to stop importing.
  bool Answer(int result, bool applyToAll);
  // Whether the duplicate at hand replaces the existing preset.
  bool Replaces() const { return m_replaceAll || m_replaceThis; }

 private:
  bool m_ask = true;
  bool m_replaceAll = false;
  bool m_replaceThis = false;
};

}  // namespace qvpresets

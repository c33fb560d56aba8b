/*
 * Builds the preset list as plain strings and reads meaning back out of them by text and position
 * alone. BuildPresetEntries fixes the order (actions, resets, server section, local section) and
 * the look-ups rely on it: rows between the server header and the local header count as server
 * presets, and EntryText undoes the three-blank indent. A change to the order, the indent or the
 * headers therefore has to be made on both sides. The remaining functions are text rules for
 * names, paths and description lines; only RenameChain and ImportAnswers keep state between calls.
 */
#include "quillset/ui/presets/PresetRules.h"

#include <algorithm>
#include <cwctype>

#include <wx/defs.h>

#include "framework/DialogResult.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"

namespace qvpresets {

namespace {

bool SameNoCase(const String& a, const String& b) { return a.CmpNoCase(b) == 0; }

// The indices of the two section headers, -1 for a missing one.
void FindHeaders(const std::vector<String>& entries, int from, const PresetTexts& texts, int& local, int& server) {
  local = server = -1;
  for (int i = from; i < static_cast<int>(entries.size()); ++i) {
    const String text = EntryText(entries, i);
    if (SameNoCase(text, texts.localHeader))
      local = i;
    else if (SameNoCase(text, texts.serverHeader))
      server = i;
  }
}

// With the server header at 3 and the local header at 6, positions 4 and 5 are inside and 7 is
// not. Without a local header the section runs to the end of the list; without a server header
// nothing is inside.
bool InSection(int position, int local, int server) {
  return server >= 0 && server < position && (local < 0 || position < local);
}

}  // namespace

void SortPresetNames(std::vector<String>& names) {
  std::sort(names.begin(), names.end(),
            [](const String& a, const String& b) { return CompareTextNoCaseThenCase(a, b) < 0; });
}

// A negative count is raised to 0 first, because its conversion to size_t would ask for an
// enormous string.
String HeaderText(const String& prefix, const String& word, int dashes) {
  return prefix + word + String(L'-', static_cast<size_t>(std::max(dashes, 0)));
}

std::vector<String> BuildPresetEntries(const PresetListParts& parts, const PresetTexts& texts) {
  std::vector<String> entries{texts.save, texts.manage};
  // A tab dialog's list: its saved presets straight after the two actions,
  // without resets or sections.
  if (!parts.showPresets) {
    // The names are copied because sorting works in place and `parts` is const.
    std::vector<String> names = parts.localNames;
    SortPresetNames(names);
    for (const String& n : names) entries.push_back(L"   " + n);
    return entries;
  }
  entries.push_back(texts.factory);
  if (parts.listDefault) entries.push_back(texts.deflt);
  // A section without names gets no header either, so FindHeaders reports -1 for it.
  if (parts.serverSupported && !parts.serverNames.empty()) {
    std::vector<String> names = parts.serverNames;
    SortPresetNames(names);
    entries.push_back(texts.serverHeader);
    for (const String& n : names) entries.push_back(L"   " + n);
  }
  if (!parts.localNames.empty()) {
    std::vector<String> names = parts.localNames;
    SortPresetNames(names);
    entries.push_back(texts.localHeader);
    for (const String& n : names) entries.push_back(L"   " + n);
  }
  return entries;
}

// Only a leading blank triggers the cut, so headers and actions come back whole. The min keeps the
// cut within an entry shorter than three characters.
String EntryText(const std::vector<String>& entries, int index) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return String();
  const String& text = entries[static_cast<size_t>(index)];
  if (!text.empty() && text[0] == L' ') return text.Mid(std::min<size_t>(3, text.length()));
  return text;
}

int PresetThreshold(bool showPresets, bool temporaryEntry) {
  return 2 + (showPresets ? 1 : 0) + (temporaryEntry ? 1 : 0);
}

bool IsPresetEntry(const std::vector<String>& entries, int index, int selection, int threshold,
                   const PresetTexts& texts) {
  // The range test uses `index`, while the text tested below is that of `selection`. A selection
  // outside the list gives an empty text and so false.
  if (index < threshold) return false;
  const String selected = EntryText(entries, selection);
  return !selected.empty() && selected != texts.localHeader && selected != texts.serverHeader;
}

bool IsInServerSection(const std::vector<String>& entries, const String& name, int& position, bool onlySelected,
                       int selection, bool temporaryEntry, const PresetTexts& texts) {
  const int from = temporaryEntry ? 3 : 2;
  int local = -1, server = -1;
  // Headers are tested before the name, so a preset called like a header is never taken for a
  // match. The loop does not stop at a match: a name in both sections ends with the position of
  // the later one.
  for (int i = from; i < static_cast<int>(entries.size()); ++i) {
    const String text = EntryText(entries, i);
    if (SameNoCase(text, texts.localHeader))
      local = i;
    else if (SameNoCase(text, texts.serverHeader))
      server = i;
    else if (SameNoCase(text, name) && (!onlySelected || i == selection))
      position = i;
  }
  return InSection(position, local, server);
}

bool FindServerPresetEntry(const std::vector<String>& entries, const String& name, int& position, bool temporaryEntry,
                           const PresetTexts& texts) {
  const int from = temporaryEntry ? 3 : 2;
  int local = -1, server = -1;
  FindHeaders(entries, from, texts, local, server);
  // Each match is tested against the section by itself. With the server header at 3, "A" at 4, the
  // local header at 5 and "A" at 6, this finds 4, where IsInServerSection without `onlySelected`
  // ends at 6 and answers false. `position` is written only on success.
  for (int i = from; i < static_cast<int>(entries.size()); ++i) {
    if (i == local || i == server || !SameNoCase(EntryText(entries, i), name)) continue;
    if (InSection(i, local, server)) {
      position = i;
      return true;
    }
  }
  return false;
}

// Compares the entry as stored, indent included, so an indented preset is not found by its bare
// name; MatchFilledEntry does that.
bool FindEntry(const std::vector<String>& entries, const String& text, int& position) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (SameNoCase(entries[i], text)) {
      position = static_cast<int>(i);
      return true;
    }
  return false;
}

int MatchFilledEntry(const std::vector<String>& entries, const String& name) {
  int found = -1;
  // An entry of three characters or fewer is cut down to nothing, so an empty name would match it.
  if (name.empty()) return found;
  for (size_t i = 0; i < entries.size(); ++i)
    if (SameNoCase(entries[i].Mid(std::min<size_t>(3, entries[i].length())), name)) found = static_cast<int>(i);
  return found;
}

int32_t GetPresetDeviceIndex(const KeyValuePairList& settings) {
  for (const KeyValuePair& p : settings) {
    if (!SameNoCase(p.key, L"Device_Index")) continue;
    long value = 0;
    // The first "Device_Index" decides, even if its value is unusable: "12x" gives 0 without a
    // look at later pairs. The range test matters where long is wider than 32 bits.
    if (!p.value.ToLong(&value, 10) || value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
  }
  return 0;
}

String PresetTimeStampText(int64_t seconds) {
  if (seconds < 0) return L"-1";
  return String::Format(L"%lld", static_cast<long long>(seconds));
}

bool ContainsPresetName(const std::vector<String>& names, const String& name) {
  return std::any_of(names.begin(), names.end(), [&name](const String& n) { return SameNoCase(n, name); });
}

// A to B, then B to C: the second old name equals lastNew, so firstOld stays A and lastNew becomes
// C. Renaming a different preset starts a new chain, and the earlier one is forgotten. Names are
// compared with case.
void RenameChain::Record(const String& newName, const String& oldName) {
  if (oldName != lastNew) firstOld = oldName;
  lastNew = newName;
}

String RenameChain::Follow(const String& name) const {
  return !firstOld.empty() && name == firstOld ? lastNew : name;
}

String FormatValueLine(const String& label, const String& value, const String& colon) {
  String text = L"   " + label;
  // `colon` is searched as a set of characters, so a label that already ends in one of them does
  // not get a second. The indent guarantees a last character even for an empty label.
  if (colon.empty() || colon.Find(text.Last()) == wxNOT_FOUND) text += colon;
  return text + L" " + value;
}

String GroupHeading(const String& language, const String& group, const String& settingsWord, const String& colon,
                    const String& hyphen) {
  const String separator = SameNoCase(language, L"pl") ? L" " + hyphen + L" " : String(L" ");
  // These put the settings word first and the colon last; the next set puts the colon straight
  // after the settings word. Any other language, Polish included, falls through to group,
  // separator, settings word, colon.
  for (const wchar_t* l : {L"fr", L"it", L"es"})
    if (SameNoCase(language, l)) return settingsWord + separator + group + colon;
  for (const wchar_t* l : {L"pt_BR", L"fi", L"sv", L"da", L"nb"})
    if (SameNoCase(language, l)) return settingsWord + colon + separator + group;
  return group + separator + settingsWord + colon;
}

bool IsPresetNameCharacter(wchar_t c) {
  if (c == L'-' || c == L'_' || c == 0x30FC) return true;
  const wint_t w = static_cast<wint_t>(c);
  // ASCII is decided strictly, so an inner blank or a dot is refused: FirstDisallowedCharacter
  // gives 2 for "My Preset".
  if (c < 0x80) return std::iswalnum(w) != 0;
  // Beyond ASCII the process's locale may classify nothing: every character
  // that is no blank, punctuation or control counts as a letter.
  return std::iswalnum(w) || !(std::iswspace(w) || std::iswpunct(w) || std::iswcntrl(w) || c == 0x3000 || c == 0xA0);
}

int FirstDisallowedCharacter(const String& text) {
  for (size_t i = 0; i < text.length(); ++i)
    if (!IsPresetNameCharacter(static_cast<wchar_t>(text[i].GetValue()))) return static_cast<int>(i);
  return -1;
}

String TrimPresetName(const String& name) {
  size_t begin = 0, end = name.length();
  while (begin < end && name[begin] == L' ') ++begin;
  while (end > begin && name[end - 1] == L' ') --end;
  // A name made only of blanks ends with begin equal to end and gives an empty string.
  return name.Mid(begin, end - begin);
}

bool IsValidPresetName(const String& trimmed, bool serverChosen) {
  if (trimmed.empty()) return false;
  // The words are compared in the current language, so what is refused changes with the
  // translation.
  for (const wchar_t* reserved : {L"Save Preset", L"Manage Local Presets", L"Default"})
    if (SameNoCase(trimmed, Translate(reserved))) return false;
  return !(serverChosen && SameNoCase(trimmed, Translate(L"Custom")));
}

String QuotedPresetName(const String& trimmed) { return L"\"(" + trimmed + L")\""; }

String ExportPathWithXml(const String& path) {
  const size_t slash = path.find_last_of(L"/");
  const size_t dot = path.find_last_of(L'.');
  // A dot before the last slash belongs to a folder: "/a.b/presets" has no extension and becomes
  // "/a.b/presets.xml". "presets.txt" becomes "presets.txt.xml", and "presets.XML" stays as it is.
  const bool hasExtension = dot != String::npos && (slash == String::npos || dot > slash);
  if (hasExtension && SameNoCase(path.Mid(dot + 1), L"xml")) return path;
  return path + L".xml";
}

String FrenchWildcard(const String& wildcard) {
  const int open = wildcard.Find(L'(');
  // Covers both a missing parenthesis and one at the very start, where the subtraction below would
  // go under zero.
  if (open <= 0) return wildcard;
  // The character before the parenthesis is left out of the words and stays in `rest`. ".xml
  // Fichiers (*.xml)|*.xml" gives the words ".xml Fichiers" and the rest " (*.xml)|*.xml", and the
  // result is "Fichiers .xml (*.xml)|*.xml".
  String words = wildcard.Left(static_cast<size_t>(open) - 1);
  String rest = wildcard;
  if (!words.empty()) rest.Replace(words, String());
  words.Replace(L".xml ", String());
  return words + L" .xml" + rest;
}

bool IsAcceptableImportedName(const String& name) {
  return name.length() <= 64 && TrimPresetName(name) == name && FirstDisallowedCharacter(name) < 0 &&
         IsValidPresetName(name, false);
}

// Yes with the box ticked sets m_replaceAll and ends the asking, so Replaces stays true for later
// duplicates. No with the box ticked clears both flags and ends the asking, so later ones are
// skipped.
bool ImportAnswers::Answer(int result, bool applyToAll) {
  switch (result) {
    case wxID_YES:
      m_replaceThis = true;
      m_replaceAll = applyToAll;
      m_ask = !applyToAll;
      return true;
    case wxID_NO:
      m_replaceThis = m_replaceAll = false;
      m_ask = !applyToAll;
      return true;
    case ID_DIALOG_CANCEL:
      return false;
    default:
      // Any other result skips just this duplicate; the box is ignored and the next duplicate is
      // asked about again.
      m_replaceThis = false;
      return true;
  }
}

}  // namespace qvpresets

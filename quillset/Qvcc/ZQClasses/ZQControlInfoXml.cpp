// The model's XML files: the plain settings file, the settings state element
// and the files of the simplified view.
#include <algorithm>
#include <cstdint>
#include <string>

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "core/xml/XMLParser.h"
#include "framework/PathUtil.h"
#include "framework/RecordMerge.h"
#include "platform/os/FileRead.h"
#include "platform/os/PrivateFiles.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

// Text length in UTF-16 code units.
size_t StateXmlUnits(const String& text) {
  // Counts the same whether the string is held in 16-bit or 32-bit characters: a letter "a"
  // followed by U+1F600 gives 1 + 2 = 3, and so do the three 16-bit units.
  size_t n = 0;
  for (wxUniChar c : text) n += c.GetValue() >= 0x10000 ? 2 : 1;
  return n;
}

// Only characters a document can carry, so the caller's file loads again.
String StateXmlEncode(const StringPair& pair) {
  // The key is cleaned before it is measured, so the length fits the text really written. Key
  // Duplex with value On becomes "6 DuplexOn"; as the length marks the border, keys may contain
  // blanks.
  const String key = XmlLegalText(pair.key);
  return wxString::Format(L"%zu ", StateXmlUnits(key)) + key + XmlLegalText(pair.value);
}

// "<length> <key><value>": the key is the length's UTF-16 units after the
// first blank, the value the rest.
StringPair StateXmlDecode(const String& text) {
  StringPair pair;
  const int32_t length = ReadLeadingInt(text);
  const size_t blank = text.find(L' ');
  // Text without a blank is not in this form and gives an empty pair.
  if (blank == String::npos) return pair;
  size_t i = blank + 1, units = 0;
  // The sign is tested before the cast, as a negative length would turn into a huge unsigned one.
  // A length of zero or less gives an empty key and leaves all the rest to the value; one that is
  // too large lets the key take all the text. A character of two units is never split, even if the
  // length ends inside it.
  while (i < text.length() && length > 0 && units < static_cast<size_t>(length)) {
    units += text[i].GetValue() >= 0x10000 ? 2 : 1;
    ++i;
  }
  // For "6 DuplexOn" the blank is at 1 and i stops at 8, so the key is the 6 characters from 2 and
  // the value starts at 8.
  pair.key = text.Mid(blank + 1, i - blank - 1);
  pair.value = text.Mid(i);
  return pair;
}

// The parent owns the new node and frees it with the document; the returned pointer is only for
// filling it. Nodes are added at the end, so the order of the calls is the order in the file.
wxXmlNode* StateXmlAddChild(wxXmlNode* parent, const String& name) {
  wxXmlNode* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
  parent->AddChild(node);
  return node;
}

void StateXmlWritePairs(wxXmlNode* parent, const String& name, const std::vector<StringPair>& list) {
  wxXmlNode* node = StateXmlAddChild(parent, name);
  // Attributes are simply numbered Key0, Key1 and so on. The real key travels inside the value,
  // because a key with a leading "*" could not be an XML attribute name. An empty list still
  // writes its element.
  for (size_t i = 0; i < list.size(); ++i)
    node->AddAttribute(wxString::Format(L"Key%zu", i), StateXmlEncode(list[i]));
}

void StateXmlWriteTexts(wxXmlNode* parent, const String& name, const std::vector<String>& list) {
  wxXmlNode* node = StateXmlAddChild(parent, name);
  for (size_t i = 0; i < list.size(); ++i) {
    const String key = wxString::Format(L"Key%zu", i);
    // A plain text reuses the pair form with the attribute's name as its key: "abc" at position 0
    // is written as "4 Key0abc", and StateXmlReadTexts keeps only the value part.
    node->AddAttribute(key, StateXmlEncode(StringPair(key, list[i])));
  }
}

const wxXmlNode* StateXmlChild(const wxXmlNode* parent, const String& name) {
  // Looks at direct children only and takes the first match, unlike StateXmlFind, which goes down
  // the whole tree.
  for (const wxXmlNode* c = parent->GetChildren(); c; c = c->GetNext())
    if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name) return c;
  return nullptr;
}

void StateXmlReadPairs(const wxXmlNode* parent, const String& name, std::vector<StringPair>& list) {
  const wxXmlNode* node = StateXmlChild(parent, name);
  if (!node) return;
  // Entries are added behind what the list already holds, in the order of the attributes; their
  // names are not checked. A missing element leaves the list as it is.
  for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext()) list.push_back(StateXmlDecode(a->GetValue()));
}

void StateXmlReadTexts(const wxXmlNode* parent, const String& name, std::vector<String>& list) {
  const wxXmlNode* node = StateXmlChild(parent, name);
  if (!node) return;
  for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
    list.push_back(StateXmlDecode(a->GetValue()).value);
}

// Depth first, with each element tested before its children and then its next sibling. A null
// start node gives null, so a document without a root needs no test of its own.
const wxXmlNode* StateXmlFind(const wxXmlNode* node, const String& name) {
  for (; node; node = node->GetNext()) {
    if (node->GetType() != wxXML_ELEMENT_NODE) continue;
    if (node->GetName() == name) return node;
    if (const wxXmlNode* found = StateXmlFind(node->GetChildren(), name)) return found;
  }
  return nullptr;
}

String StateXmlFlag(bool on) { return on ? L"1" : L"0"; }

String StateXmlRange(const int32_t range[2]) { return ZQIntText(range[0]) + L" " + ZQIntText(range[1]); }

void StateXmlReadRange(const String& text, int32_t range[2]) {
  // The first number is always set. The second changes only if the text after the blank begins
  // with a digit or a sign: "100 200" sets both, "100" keeps the old range[1].
  range[0] = ReadLeadingInt(text);
  // Leading blanks are removed first, otherwise the search for the separator would stop at one of
  // them.
  const String rest = text.Strip(wxString::leading);
  const size_t blank = rest.find(L' ');
  if (blank == String::npos) return;
  const String second = rest.Mid(blank + 1).Strip(wxString::leading);
  if (!second.empty() && (wxIsdigit(second[0]) || second[0] == '-' || second[0] == '+')) range[1] = ReadLeadingInt(second);
}

}  // namespace

// ---- Settings XML file ----

bool ZQControlInfo::IsCredentialKey(const String& key) {
  // Compared without regard to case, blanks or leading "*".
  String k = key.Strip(wxString::both).Lower();
  while (k.StartsWith(L"*")) k.Remove(0, 1);
  // Matches anywhere in the key, so longer names that contain one of these words count as well.
  // The words are in lower case because k is.
  if (k.Find(L"pwd") != wxNOT_FOUND || k.Find(L"password") != wxNOT_FOUND || k.Find(L"passwd") != wxNOT_FOUND)
    return true;
  // The logins and document-server keys.
  static const std::vector<String> named = [] {
    // Built once, on first use. The names are brought into the form of k by lowering them and
    // dropping the first character, which fits names listed with a single leading "*".
    std::vector<String> keys;
    GetCredentialKeys(keys);
    for (String& n : keys) n = n.Lower().Mid(1);
    return keys;
  }();
  return std::find(named.begin(), named.end(), k) != named.end();
}

bool ZQControlInfo::IsCredential(const String& key) const {
  // The fixed rules come first; the model's own "Password" flag can only add keys to them, not
  // take any away.
  if (IsCredentialKey(key)) return true;
  const String k = key.Strip(wxString::both);
  if (k.empty()) return false;
  if (HasFlag(k, L"Password")) return true;
  // A key given without its "*" is asked for a second time with it, so Foo also finds a flag set
  // on *Foo. Letter case is kept here, in contrast to IsCredentialKey.
  return !k.StartsWith(L"*") && HasFlag(L"*" + k, L"Password");
}

bool ZQControlInfo::IsCredentialOf(const ZQControlInfo* model, const String& key) {
  // For callers that may have no model: then only the fixed rules apply, without the flags.
  return model ? model->IsCredential(key) : IsCredentialKey(key);
}

void ZQControlInfo::RemoveCredentials(KeyValuePairList& settings) const {
  // The remaining settings keep their order.
  settings.erase(std::remove_if(settings.begin(), settings.end(),
                                [this](const KeyValuePair& p) { return IsCredential(p.key); }),
                 settings.end());
}

namespace {

// Takes pointers so that pairs from different lists can be written in one sequence without
// copying; the lists must stay unchanged until the text is built. With no pairs, the root and an
// empty Settings element are still written.
String SettingsXmlText(const String& root, const std::vector<const StringPair*>& pairs) {
  String text = L"<?xml version=\"1.0\" standalone=\"no\" ?>\n" + MakeXmlTag(root, 0, false) +
                MakeXmlTag(L"Settings", 1, false);
  for (const StringPair* p : pairs) text += MakeXmlElement(2, *p);
  text += MakeXmlTag(L"Settings", 1, true) + MakeXmlTag(root, 0, true);
  return text;
}

// The pairs of a settings file's bytes, read as the UI configuration is read
// (text mode, strict UTF-8); false unless they are a document of that root.
bool ReadSettingsBytes(std::string bytes, const String& root, std::vector<StringPair>& pairs) {
  pairs.clear();
  // Dropping carriage returns makes files with either kind of line end read alike. Bytes that are
  // not valid UTF-8 convert to an empty text, which the next test turns into a failure, just as an
  // empty file does.
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
  const String text = String::FromUtf8(bytes);
  if (text.empty()) return false;
  XMLParser parser;
  // The root's name must match too, so a well-formed file of another kind is not taken for
  // settings.
  if (parser.Parse(text, 1) < 0 || !parser.GetRoot() || !parser.GetRoot()->NameIs(root)) return false;
  for (const XMLElement* c = parser.GetRoot()->GetFirstChild(); c; c = c->GetNextSibling())
    XMLInfo::ReadKeyValues(*c, pairs);
  return true;
}

}  // namespace

ZQResult ZQControlInfo::WriteSettingsXml(const String& path, const std::vector<StringPair>& settings) const {
  // The first entry is not a setting: its key names the root element and so must be a valid XML
  // name, and its value is not written. The settings proper start at index 1.
  if (settings.empty() || !IsXmlName(settings[0].key)) return ZQ_FAILED;
  std::vector<const StringPair*> kept;
  for (size_t i = 1; i < settings.size(); ++i)
    if (!IsCredential(settings[i].key)) kept.push_back(&settings[i]);
  // Replaces the whole file, so settings that stand only in the file are lost; UpdateSettingsXml
  // is the call that merges.
  return ReplaceFileWithText(path, SettingsXmlText(settings[0].key, kept), false);
}

// Merges three sides: stored holds the records as this caller last left them, mine the settings
// passed in, theirs what the file holds now. The caller must keep stored between calls, since it
// is the base of the next merge.
ZQResult ZQControlInfo::UpdateSettingsXml(const String& path, const std::vector<StringPair>& settings,
                                          zqn_ap_internal_framework::StoredRecords& stored) const {
  using namespace zqn_ap_internal_framework;
  if (settings.empty() || !IsXmlName(settings[0].key)) return ZQ_FAILED;
  const String& root = settings[0].key;
  const std::string native = NativePath(path);
  if (native.empty()) return ZQ_FAILED;
  std::vector<StringPair> mineList, theirsList;
  RecordBodies mine, theirs;
  RecordIds mineIds;
  for (size_t i = 1; i < settings.size(); ++i) {
    // A credential is left out of mineList and mine together. The two must stay in step, because
    // the index of a merged record is used on both.
    if (IsCredential(settings[i].key)) continue;
    mineList.push_back(settings[i]);
    mine.emplace_back(mineIds.Next(settings[i].key.ToStdWstring()), settings[i].value);
  }
  std::vector<MergedRecord> merged;
  const std::uint64_t limit = qvos::kSettingsFileSizeLimit;
  // A configuration that does not read is left as it stands.
  const bool written = qvos::UpdateRecordsFile(
      native, limit, qvos::UnreadableRecords::kLeave,
      [&](const std::string& current) { return ReadSettingsBytes(current, root, theirsList); },
      [&](std::string& next) {
        // Starts from an empty list and fresh ids, so running this step again would not double the
        // records.
        theirs.clear();
        // Credentials that the file already holds are dropped before the merge, so they are not
        // written back. This has to come before the ids are made, or the positions in theirs and
        // theirsList would differ.
        theirsList.erase(std::remove_if(theirsList.begin(), theirsList.end(),
                                        [this](const StringPair& p) { return IsCredential(p.key); }),
                         theirsList.end());
        RecordIds theirIds;
        for (const StringPair& p : theirsList) theirs.emplace_back(theirIds.Next(p.key.ToStdWstring()), p.value);
        merged = MergeRecords(stored, mine, theirs);
        std::vector<const StringPair*> pairs;
        // A merged record names its side and its position there, so mine with index 0 is
        // mineList[0]; the order of merged is the order in the file.
        for (const MergedRecord& m : merged) pairs.push_back(&(m.mine ? mineList : theirsList)[m.index]);
        return FileBytesOfText(SettingsXmlText(root, pairs), false, next);
      });
  // On failure stored keeps its former content, and the next attempt merges from the same base.
  if (!written) return ZQ_FAILED;
  stored.clear();
  // From here on stored describes exactly the records just written, with those taken over from the
  // file included.
  for (const MergedRecord& m : merged) {
    const auto& record = (m.mine ? mine : theirs)[m.index];
    stored.emplace(record.first, record.second);
  }
  return ZQ_OK;
}

// ---- Settings state XML ----

void ZQControlInfo::WriteStateXml(wxXmlDocument& document, int index) const {
  wxXmlNode* root = document.GetRoot();
  if (!root) return;
  // The index is part of the element's name, for example ControlInfo0, so several models can share
  // one document; ReadStateXml needs the same index.
  wxXmlNode* state = StateXmlAddChild(root, wxString::Format(L"ControlInfo%d", index));
  const ZQSeldomMembers& seldom = Seldom();
  StateXmlWritePairs(state, L"m_szZQSpecialOptions", m_szZQSpecialOptions);
  StateXmlWriteTexts(state, L"m_szZQShortCutKeys", m_szZQShortCutKeys);
  StateXmlWriteTexts(state, L"m_szWatermarks", m_szWatermarks);
  StateXmlWritePairs(state, L"m_szMMSettings", seldom.m_szMMSettings);
  StateXmlWritePairs(state, L"m_szPaperDimensions", m_szPaperDimensions.ToVector());
  StateXmlWritePairs(state, L"m_szShortEdgeFeed", m_szShortEdgeFeed);
  StateXmlWritePairs(state, L"m_szImageableAreas", m_szImageableAreas.ToVector());
  StateXmlWritePairs(state, L"m_szZQKeyValues", m_szZQKeyValues);
  StateXmlWritePairs(state, L"m_szLocStrings", m_szLocStrings);
  StateXmlWritePairs(state, L"m_szCDIHelpKeyValues", seldom.m_szCDIHelpKeyValues);
  StateXmlWritePairs(state, L"m_szExtraConstraintConditions", seldom.m_szExtraConstraintConditions);
  StateXmlWritePairs(state, L"m_szConstraintControlOptions", seldom.m_szConstraintControlOptions);
  StateXmlWritePairs(state, L"m_szCustomPageSizeMaps", seldom.m_szCustomPageSizeMaps);
  // The order of these 26 entries is part of the format, because ReadStateXml goes by position and
  // not by name. A new one belongs at the end, with its own case and a higher limit there; moving
  // one would load its value into another member.
  const StringPair attributes[] = {
      {L"m_strDefaultFont", m_strDefaultFont},     {L"m_strPPDName", m_strPPDName},
      {L"m_zqPDL", ZQIntText(m_zqPDL)},            {L"m_bColorDevice", StateXmlFlag(m_bColorDevice)},
      {L"m_isDynamic0", StateXmlFlag(m_isDynamic0)}, {L"m_isDynamic1", StateXmlFlag(m_isDynamic1)},
      {L"m_strHWMargin", m_strHWMargin},           {L"m_strWidthOffset", m_strWidthOffset},
      {L"m_strHeightOffset", m_strHeightOffset},   {L"m_strOrientation", m_strOrientation},
      {L"m_szCoverWidth", StateXmlRange(m_szCoverWidth)}, {L"m_szCoverHeight", StateXmlRange(m_szCoverHeight)},
      {L"m_szBodyWidth", StateXmlRange(m_szBodyWidth)},   {L"m_szBodyHeight", StateXmlRange(m_szBodyHeight)},
      {L"m_Scope", ZQIntText(m_Scope)},            {L"m_zqLang", ZQIntText(m_zqLang)},
      {L"m_bConvert", StateXmlFlag(m_bConvert)},   {L"m_bBidi", StateXmlFlag(m_bBidi)},
      {L"m_bMakeReady", StateXmlFlag(m_bMakeReady)}, {L"m_bUpdateDatavane", StateXmlFlag(m_bUpdateDatavane)},
      {L"m_bServerPDFSupport", StateXmlFlag(m_bServerPDFSupport)},
      {L"m_bEngineKickout", StateXmlFlag(m_bEngineKickout)},
      {L"m_iBMVersion", ZQIntText(m_iBMVersion)},  {L"m_bClearCoat", StateXmlFlag(m_bClearCoat)},
      {L"m_strOEM", m_strOEM},                     {L"m_bMixedMediaBooklet", StateXmlFlag(m_bMixedMediaBooklet)}};
  // These values are written plain, without the length prefix that the list entries carry.
  for (const StringPair& a : attributes) state->AddAttribute(a.key, XmlLegalText(a.value));
}

bool ZQControlInfo::ReadStateXml(const wxXmlDocument& document, int index) {
  const wxXmlNode* state = StateXmlFind(document.GetRoot(), wxString::Format(L"ControlInfo%d", index));
  // Without an element for this index the model is left completely unchanged.
  if (!state) return false;
  ZQSeldomMembers& seldom = EditSeldom();
  // The lists are added to, not replaced: whatever the model already holds stays in front of what
  // is read.
  StateXmlReadPairs(state, L"m_szZQSpecialOptions", m_szZQSpecialOptions);
  StateXmlReadTexts(state, L"m_szZQShortCutKeys", m_szZQShortCutKeys);
  StateXmlReadTexts(state, L"m_szWatermarks", m_szWatermarks);
  StateXmlReadPairs(state, L"m_szMMSettings", seldom.m_szMMSettings);
  {
    // Starts from the present content so that this container, too, is extended rather than
    // replaced; the helper needs a plain vector, hence the copy out and back.
    std::vector<StringPair> read = m_szPaperDimensions.ToVector();
    StateXmlReadPairs(state, L"m_szPaperDimensions", read);
    m_szPaperDimensions = read;
  }
  StateXmlReadPairs(state, L"m_szShortEdgeFeed", m_szShortEdgeFeed);
  {
    std::vector<StringPair> read = m_szImageableAreas.ToVector();
    StateXmlReadPairs(state, L"m_szImageableAreas", read);
    m_szImageableAreas = read;
  }
  StateXmlReadPairs(state, L"m_szZQKeyValues", m_szZQKeyValues);
  StateXmlReadPairs(state, L"m_szLocStrings", m_szLocStrings);
  StateXmlReadPairs(state, L"m_szCDIHelpKeyValues", seldom.m_szCDIHelpKeyValues);
  StateXmlReadPairs(state, L"m_szExtraConstraintConditions", seldom.m_szExtraConstraintConditions);
  StateXmlReadPairs(state, L"m_szConstraintControlOptions", seldom.m_szConstraintControlOptions);
  StateXmlReadPairs(state, L"m_szCustomPageSizeMaps", seldom.m_szCustomPageSizeMaps);
  std::vector<String> values;
  // Only the values are kept, in document order, so position 0 is the default font and position 25
  // the mixed-media booklet flag.
  for (const wxXmlAttribute* a = state->GetAttributes(); a; a = a->GetNext()) values.push_back(a->GetValue());
  // Positions 2 and 3 (the PDL code and the colour flag) are not read back.
  String* const texts[] = {&m_strDefaultFont, &m_strPPDName, nullptr, nullptr, nullptr, nullptr,
                           &m_strHWMargin, &m_strWidthOffset, &m_strHeightOffset, &m_strOrientation};
  // Positions 4 and 5 map to entries 0 and 1 here. In texts the null entries keep the position
  // usable as the index; the cases below never reach them.
  bool* const flags[] = {&m_isDynamic0, &m_isDynamic1};
  // Attributes beyond the 26 known ones are ignored, and a state with fewer leaves the remaining
  // members as they are.
  for (size_t i = 0; i < values.size() && i < 26; ++i) {
    const String& v = values[i];
    const bool flag = ReadLeadingInt(v) != 0;
    switch (i) {
      case 0: case 1: case 6: case 7: case 8: case 9: *texts[i] = v; break;
      case 2: case 3: break;
      case 4: case 5: *flags[i - 4] = flag; break;
      // A range text with a single number changes only the lower entry of the member, as in
      // StateXmlReadRange.
      case 10: StateXmlReadRange(v, m_szCoverWidth); break;
      case 11: StateXmlReadRange(v, m_szCoverHeight); break;
      case 12: StateXmlReadRange(v, m_szBodyWidth); break;
      case 13: StateXmlReadRange(v, m_szBodyHeight); break;
      case 14: m_Scope = ReadLeadingInt(v); break;
      case 15: m_zqLang = ReadLeadingInt(v); break;
      case 16: m_bConvert = flag; break;
      case 17: m_bBidi = flag; break;
      case 18: m_bMakeReady = flag; break;
      case 19: m_bUpdateDatavane = flag; break;
      case 20: m_bServerPDFSupport = flag; break;
      case 21: m_bEngineKickout = flag; break;
      case 22: m_iBMVersion = ReadLeadingInt(v); break;
      case 23: m_bClearCoat = flag; break;
      case 24: m_strOEM = v; break;
      case 25: m_bMixedMediaBooklet = flag; break;
    }
  }
  return true;
}

// ---- Files of the simplified view ----

String ZQControlInfo::GetBriskUIFilePath() const {
  // A file of the printer, like the factory presets, with the same prefix.
  const String stem = GetBriskFileStem();
  // Without a stem there is no printer file to look for, and the path is empty; a stem p_ looks
  // for p_briskUI.json.
  return stem.empty() ? String() : FindOfficeDataPath(OfficeData::kPrinterFile, stem + L"briskUI.json");
}

String ZQControlInfo::GetBriskUIIconsFilePath() {
  // The icons come from the library rather than from a printer, so no stem goes in front of the
  // name.
  return FindOfficeDataPath(OfficeData::kLibraryFile, L"briskUIIcons.json");
}

int ZQControlInfo::ParsePresetOrigin(const String& origin) const {
  // Without the office record even a known origin gives 0, the same result as an unknown word. The
  // words are compared exactly, so "Factory" gives 0 as well.
  if (!m_pOfficeCtlInfo) return 0;
  if (origin == L"FACTORY") return 1;
  if (origin == L"CUSTOM") return 2;
  return origin == L"SERVER" ? 3 : 0;
}

// ---- Presets files ----

ZQResult ZQControlInfo::ReadPresetsFile(const String& path, std::vector<ZQPresetRecord>& presets) {
  // A parser bound to this model is made for the one call; the result of reading is passed back
  // unchanged.
  ZQParser parser(this);
  return parser.ReadPresetList(path, presets);
}

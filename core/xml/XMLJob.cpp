/*
 * Keeps one wxXmlDocument and works on its nodes by element name, with attributes handled singly,
 * as parallel arrays, or as whole lists packed into one element. Searches below a node go through
 * SearchFrom, which FindElement calls after replacing a null start with the root. The list writers
 * build key and value pairs, FormatKeyValue packs each pair into one attribute value, and
 * AddElement attaches the element. The readers find the element and run ParseKeyValue over its
 * attributes. Reading methods append to the caller's containers and do not clear them first.
 * Returned node pointers are borrowed from the tree that holds the nodes.
 */
#include "core/xml/XMLJob.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <vector>

#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include "core/xml/XmlLoad.h"
#include "platform/text/Utf16.h"

namespace {

const wxString kListSeparator = wxS("\\n");
const wxString kSeparatorEscape = wxS("&n;");

bool IsElementNamed(const wxXmlNode* node, const String& name) {
  return node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

// The sibling-first search, in the order of its recursive form: test start
// and the nodes after it; then search from each child element of start in
// turn. From the second child element on, the sibling test repeats one already
// made and is skipped. An explicit stack keeps deep documents off the call
// stack.
wxXmlNode* SearchFrom(wxXmlNode* start, const String& name, bool recursive) {
  struct Item {
    wxXmlNode* node;
    bool siblingsTested;
  };
  // Nodes after start are only tested by name; their children are not searched. For a start A with
  // child elements B and C the order is A and its following siblings, then B and C, then what lies
  // below B, then what lies below C.
  std::vector<Item> stack{{start, false}};
  std::vector<wxXmlNode*> children;
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    if (!item.siblingsTested)
      for (wxXmlNode* n = item.node; n; n = n->GetNext())
        if (IsElementNamed(n, name)) return n;
    // Without recursion only the first item, start itself, is handled.
    if (!recursive) return nullptr;
    children.clear();
    for (wxXmlNode* c = item.node->GetChildren(); c; c = c->GetNext())
      if (c->GetType() == wxXML_ELEMENT_NODE) children.push_back(c);
    // Pushed last to first so that the first child is popped first. Only that child gets
    // siblingsTested false, because its sibling walk covers the other children as well.
    for (std::size_t i = children.size(); i-- > 0;) stack.push_back({children[i], i > 0});
  }
  return nullptr;
}

// Appends attribute i = names[i] with values[i] (empty past the end of values).
void AppendAttributes(wxXmlNode* node, const wxArrayString& names, const wxArrayString& values) {
  // The tail is looked up once and then moved along, so a long list of names does not walk the
  // chain again for each attribute.
  wxXmlAttribute* tail = node->GetAttributes();
  while (tail && tail->GetNext()) tail = tail->GetNext();
  for (size_t i = 0; i < names.size(); ++i) {
    // Values are filtered to what XML can carry on their way in; names are stored as given.
    auto* a = new wxXmlAttribute(names[i], i < values.size() ? qvxml::XmlLegalText(values[i]) : wxString());
    if (tail)
      tail->SetNext(a);
    else
      node->SetAttributes(a);
    tail = a;
  }
}

// Unlinks the chain before freeing it, so the node never points at a deleted attribute. The next
// pointer has to be read before the delete.
void DeleteAllAttributes(wxXmlNode* node) {
  wxXmlAttribute* a = node->GetAttributes();
  node->SetAttributes(nullptr);
  while (a) {
    wxXmlAttribute* next = a->GetNext();
    delete a;
    a = next;
  }
}

wxString KeyName(size_t index) { return wxString::Format("Key%d", static_cast<int>(index)); }

}  // namespace

// ---------------------------------------------------------------- document

XMLJob::XMLJob() : m_document(std::make_unique<wxXmlDocument>()) {}

// Delegating to the default constructor guarantees that m_document exists before the loader gets
// it, and also when the early return is taken.
XMLJob::XMLJob(const FileSource& source) : XMLJob() {
  if (!wxFileName::FileExists(source.path)) return;
  qvxml::LoadDocumentFile(*m_document, source.path);
}

XMLJob::XMLJob(const TextSource& source) : XMLJob() {
  if (source.text.empty()) return;
  wxStringInputStream stream(source.text);
  // The encoding matches the stream: wxStringInputStream hands out the string's characters as
  // UTF-8 bytes.
  qvxml::LoadDocument(*m_document, stream, "UTF-8");
}

XMLJob::~XMLJob() = default;

wxXmlNode* XMLJob::GetRoot() const { return m_document->IsOk() ? m_document->GetRoot() : nullptr; }

void XMLJob::SetRoot(wxXmlNode* node) {
  if (!node) {
    // The toolkit would drop the old root without destroying it.
    delete m_document->DetachRoot();
    return;
  }
  m_document->SetRoot(node);
}

// The new root belongs to the document; the caller gets the pointer only to fill it and must not
// delete it.
wxXmlNode* XMLJob::CreateRoot(const String& name) {
  auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, name);
  m_document->SetRoot(root);
  return root;
}

bool XMLJob::Save(const String& fileName, int indentStep) const { return m_document->Save(fileName, indentStep); }

bool XMLJob::SaveToStream(wxOutputStream& stream) const { return m_document->Save(stream, 2); }

// ---------------------------------------------------------------- elements

wxXmlNode* XMLJob::FindElement(const String& name, wxXmlNode* start, bool recursive) const {
  if (!start) start = GetRoot();
  if (!start) return nullptr;
  return SearchFrom(start, name, recursive);
}

// A null start gives false here. It does not fall back on the root as it does in FindElement.
bool XMLJob::HasElement(wxXmlNode* start, const String& name) const {
  return start && FindElement(name, start, true) != nullptr;
}

wxXmlNode* XMLJob::FindSiblingByName(wxXmlNode* first, const String& name) {
  for (wxXmlNode* n = first; n; n = n->GetNext())
    if (n->GetName() == name) return n;
  return nullptr;
}

// With a null parent nothing is allocated. Otherwise the parent owns the new node, and the
// returned pointer lets the caller add children to it.
wxXmlNode* XMLJob::AddElement(wxXmlNode* parent, const String& name, const wxArrayString& names,
                              const wxArrayString& values) {
  if (!parent) return nullptr;
  auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
  AppendAttributes(node, names, values);
  parent->AddChild(node);
  return node;
}

// Direct children are tested before deeper nodes, so a child with the name is found ahead of a
// grandchild. A match on start itself or on a node after it comes earlier still, and then
// RemoveChild refuses and nothing changes.
bool XMLJob::RemoveElement(const String& name, wxXmlNode* start) {
  if (!start) start = GetRoot();
  if (!start) return false;
  wxXmlNode* found = FindElement(name, start, true);
  if (!found || !start->RemoveChild(found)) return false;
  // RemoveChild only unlinks the node, so it has to be destroyed here.
  qvxml::DestroyTree(found);
  return true;
}

// ---------------------------------------------------------------- attributes

wxXmlNode* XMLJob::ElementOrStart(wxXmlNode* start, const String& elementName) const {
  // With an empty name a null start stays null and the caller reports failure. With a name, a null
  // start means a search from the root.
  if (elementName.empty()) return start;
  return FindElement(elementName, start, true);
}

String XMLJob::GetAttribute(const String& name, const String& defaultValue, wxXmlNode* start) const {
  const wxXmlNode* node = start ? start : GetRoot();
  if (!node) return defaultValue;
  return node->GetAttribute(name, defaultValue);
}

bool XMLJob::SetAttribute(wxXmlNode* start, const String& elementName, const String& name, const String& value) {
  wxXmlNode* node = ElementOrStart(start, elementName);
  if (!node) return false;
  for (wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext()) {
    if (a->GetName() == name) {
      a->SetValue(qvxml::XmlLegalText(value));
      return true;
    }
  }
  return false;
}

bool XMLJob::RemoveAttribute(wxXmlNode* start, const String& elementName, const String& name) {
  wxXmlNode* node = FindElement(elementName, start, true);
  return node && node->DeleteAttribute(name);
}

bool XMLJob::ReplaceAttributes(wxXmlNode* start, const String& elementName, const wxArrayString& names,
                               const wxArrayString& values) {
  if (!start) return false;
  wxXmlNode* node = ElementOrStart(start, elementName);
  if (!node) return false;
  // Comes after the element is known, so a failed call leaves the old attributes alone. It is
  // needed because AppendAttributes adds to the chain and does not overwrite.
  DeleteAllAttributes(node);
  AppendAttributes(node, names, values);
  return true;
}

bool XMLJob::AddAttributes(const String& elementName, const wxArrayString& names, const wxArrayString& values) {
  wxXmlNode* root = GetRoot();
  if (!root) return false;
  wxXmlNode* node = FindElement(elementName, root, true);
  if (!node) return false;
  AppendAttributes(node, names, values);
  return true;
}

bool XMLJob::AddAttributesToNode(wxXmlNode* node, const wxArrayString& names, const wxArrayString& values) {
  if (!node) return false;
  AppendAttributes(node, names, values);
  return true;
}

// Both arrays grow by the same number of entries, so names and values keep matching indexes if
// they had equal lengths on entry.
void XMLJob::ReadAttributes(const wxXmlNode* node, wxArrayString& names, wxArrayString& values) const {
  if (!node) return;
  for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext()) {
    names.Add(a->GetName());
    values.Add(a->GetValue());
  }
}

// Adds one entry per requested name, empty where the attribute is missing. That keeps the values
// in step with names, but a missing attribute and an empty one look the same.
void XMLJob::ReadAttributeValues(const wxXmlNode* node, const wxArrayString& names, wxArrayString& values) const {
  if (!node) return;
  for (const wxString& name : names) values.Add(node->GetAttribute(name, wxString()));
}

// The result is flat: the value for name k of child c is entry c * names.size() + k of those
// added. With 2 names, the second value of the third child is entry 2 * 2 + 1 = 5. Child nodes of
// every kind take part.
void XMLJob::ReadChildAttributeValues(const wxArrayString& names, wxArrayString& values, wxXmlNode* start) const {
  const wxXmlNode* node = start ? start : GetRoot();
  if (!node) return;
  for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
    for (const wxString& name : names) values.Add(c->GetAttribute(name, wxString()));
}

void XMLJob::ReadList(const wxXmlNode* node, const String& name, wxArrayString& items) const {
  SplitList(node ? String(node->GetAttribute(name, wxString())) : String(), items);
}

// ---------------------------------------------------------------- list text

void XMLJob::SplitList(const String& text, wxArrayString& items) {
  size_t from = 0;
  for (;;) {
    size_t at = text.find(kListSeparator, from);
    if (at == wxString::npos) break;
    wxString item = text.substr(from, at - from);
    // Unescaping follows the split; done earlier, a restored pair inside an item would be taken
    // for a separator.
    item.Replace(kSeparatorEscape, kListSeparator);
    items.Add(item);
    from = at + kListSeparator.length();
  }
  // The rest after the last separator is an item only if it is not empty, so an empty text gives
  // no items and a separator at the end adds none. In ab\ncd the separator is at 2, from becomes
  // 4, and cd is the rest.
  if (from < text.length()) {
    wxString item = text.substr(from);
    item.Replace(kSeparatorEscape, kListSeparator);
    items.Add(item);
  }
}

void XMLJob::JoinList(const wxArrayString& items, String& text) {
  text.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    wxString item = items[i];
    item.Replace(kListSeparator, kSeparatorEscape);
    if (i > 0) text += kListSeparator;
    text += item;
  }
}

// ---------------------------------------------------------------- Key<n> lists

String XMLJob::FormatKeyValue(const StringPair& pair) {
  // The length is that of the key as stored.
  const String key = qvxml::XmlLegalText(pair.key);
  // No mark is needed between key and value because the length divides them: key "id" with value
  // "42" gives "2 id42". The key may contain blanks, since the reader looks only for the first
  // one, which follows the number.
  return IntToWxString(static_cast<int>(qvtext::Utf16Units(key))) + " " + key + qvxml::XmlLegalText(pair.value);
}

StringPair XMLJob::ParseKeyValue(const String& text) { return ParseKeyValue(text.wc_str(), text.length()); }

// Splits "3 abcdef" into length 3, key start 2, key "abc" and, from 2 + 3 = 5, value "def".
// Without a blank the key starts at 0; without a number the length is 0 and the key is empty.
StringPair XMLJob::ParseKeyValue(const wchar_t* const chars, const std::size_t count) {
  // Positions and the length count UTF-16 code units, as the writer does.
  const long length = WideToLong(chars);
  // Where every character is one unit and stays itself through UTF-16 (no
  // surrogate code point, nothing above U+FFFF), units are characters.
  bool oneUnitEach = true;
  for (std::size_t i = 0; i < count && oneUnitEach; ++i) {
    // The unsigned cast turns a negative wchar_t into a large number, which then fails the test
    // below.
    const auto c = static_cast<std::uint32_t>(chars[i]);
    oneUnitEach = c < 0xD800 || (c >= 0xE000 && c <= 0xFFFF);
  }
  if (oneUnitEach) {
    const wchar_t* const blankAt = count ? std::wmemchr(chars, L' ', count) : nullptr;
    const long long keyStart = blankAt ? static_cast<long long>(blankAt - chars) + 1 : 0;
    const long long size = static_cast<long long>(count);
    // The length comes from the text and may be too large, so it is cut to what is left. For "9
    // ab" the key is "ab", and the value start, 11, lies past the end, which leaves the value
    // empty.
    const std::size_t keyLength = length < 0 ? count - static_cast<std::size_t>(keyStart)
                                             : std::min(static_cast<std::size_t>(length),
                                                        count - static_cast<std::size_t>(keyStart));
    const long long valueStart = keyStart + length;
    StringPair pair;
    pair.key = String(chars + keyStart, keyLength);
    if (valueStart >= 0 && valueStart < size)
      pair.value = String(chars + valueStart, count - static_cast<std::size_t>(valueStart));
    return pair;
  }
  // Needed where one wide character takes two units. A key of U+1F600 with value "x" is stored
  // with length 2, and counting characters would draw the "x" into the key.
  const std::u16string units = qvtext::ToUtf16(String(chars, count));
  const std::size_t blank = units.find(u' ');
  const long long keyStart = blank == std::u16string::npos ? 0 : static_cast<long long>(blank) + 1;
  const long long size = static_cast<long long>(units.size());

  // keyStart is at most the size, so substr cannot throw, and it cuts an overlong length by
  // itself.
  std::u16string key = length < 0 ? units.substr(keyStart)
                                  : units.substr(keyStart, static_cast<std::size_t>(length));
  const long long valueStart = keyStart + length;
  std::u16string value;
  if (valueStart >= 0 && valueStart < size) value = units.substr(static_cast<std::size_t>(valueStart));
  return StringPair(qvtext::FromUtf16(key), qvtext::FromUtf16(value));
}

wxXmlNode* XMLJob::WriteKeyValues(wxXmlNode* parent, const String& elementName,
                                  const std::vector<StringPair>& pairs) {
  wxArrayString names, values;
  names.reserve(pairs.size());
  values.reserve(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    names.Add(KeyName(i));
    values.Add(FormatKeyValue(pairs[i]));
  }
  return AddElement(parent, elementName, names, values);
}

// Entries come in the order of the attributes; their names are not looked at, so the number in
// Key<n> has no influence on reading.
void XMLJob::ReadKeyValues(wxXmlNode* start, const String& elementName, std::vector<StringPair>& pairs) const {
  const wxXmlNode* node = FindElement(elementName, start, true);
  if (!node) return;
  for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
    pairs.push_back(ParseKeyValue(a->GetValue()));
}

// The generated key is stored twice, as attribute name and inside the value: "x" as first entry
// becomes Key0="4 Key0x".
wxXmlNode* XMLJob::WriteValues(wxXmlNode* parent, const String& elementName, const std::vector<String>& values) {
  std::vector<StringPair> pairs;
  pairs.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) pairs.emplace_back(KeyName(i), values[i]);
  return WriteKeyValues(parent, elementName, pairs);
}

void XMLJob::ReadValues(wxXmlNode* start, const String& elementName, std::vector<String>& values) const {
  std::vector<StringPair> pairs;
  ReadKeyValues(start, elementName, pairs);
  for (const StringPair& p : pairs) values.push_back(p.value);
}

wxXmlNode* XMLJob::WriteValueArray(wxXmlNode* parent, const String& elementName, const wxArrayString& values) {
  std::vector<StringPair> pairs;
  pairs.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) pairs.emplace_back(KeyName(i), values[i]);
  return WriteKeyValues(parent, elementName, pairs);
}

void XMLJob::ReadValueArray(wxXmlNode* start, const String& elementName, wxArrayString& values) const {
  std::vector<StringPair> pairs;
  ReadKeyValues(start, elementName, pairs);
  for (const StringPair& p : pairs) values.Add(p.value);
}

// The length keeps the key's digits apart from the flag: true at index 10 is stored as "5 Key101",
// which reads back as key "Key10" and value "1".
wxXmlNode* XMLJob::WriteFlags(wxXmlNode* parent, const String& elementName, const std::vector<bool>& flags) {
  std::vector<StringPair> pairs;
  pairs.reserve(flags.size());
  for (size_t i = 0; i < flags.size(); ++i) pairs.emplace_back(KeyName(i), flags[i] ? "1" : "0");
  return WriteKeyValues(parent, elementName, pairs);
}

void XMLJob::ReadFlags(wxXmlNode* start, const String& elementName, std::vector<bool>& flags) const {
  std::vector<StringPair> pairs;
  ReadKeyValues(start, elementName, pairs);
  // A number other than 0 counts as true; a value without a usable number gives 0 and so false.
  for (const StringPair& p : pairs) flags.push_back(WxStringToLong(p.value) != 0);
}

// ---------------------------------------------------------------- number texts

String IntToWxString(int value) { return wxString::Format("%d", value); }

long WxStringToLong(const String& text) { return WideToLong(text.wc_str()); }

long WideToLong(const wchar_t* s) {
  wchar_t* end = nullptr;
  // Cleared first because wcstoll sets errno on overflow but does not reset it on success.
  errno = 0;
  long long n = std::wcstoll(s, &end, 10);
  // The range is checked on a long long because long has 32 bits on some platforms and 64 on
  // others. "2147483647" is accepted and "2147483648" gives 0 on both.
  if (end == s || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return 0;
  return static_cast<long>(n);
}

// Writes six decimals, so smaller fractions are rounded away: 0.1234567 becomes "0.123457".
String DoubleToWxString(double value) { return wxString::Format("%f", value); }

bool WxStringToDouble(const String& text, double& value) {
  const wchar_t* s = text.wc_str();
  wchar_t* end = nullptr;
  value = std::wcstod(s, &end);
  if (end == s) {
    value = 0;
    return false;
  }
  // The length comparison also rejects a text with a zero character in its middle, where *end
  // alone would look like the end. For "1.5 x" value is 1.5 and the result false.
  return *end == L'\0' && static_cast<size_t>(end - s) == text.length();
}

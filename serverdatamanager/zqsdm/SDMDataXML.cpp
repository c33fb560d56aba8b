/*
 * Writes a server-data record as an XML document and fills a record from one. WriteDocument walks
 * the record under a section mask and hands tags and attributes to Document, which passes
 * characters to a sink for UTF-8 bytes or for wide text, so both outputs share one layout. Reading
 * is streamed: ReadText checks the text, then the parser calls back at start tags, and ReadElement
 * sorts them by depth and name. As a child arrives without its parent's attributes, the reader's
 * fields remember the current device, medium, keyword and the like, so a parent must come before
 * its children. Both directions work on a temporary and hand it over on success.
 */
#include "serverdatamanager/zqsdm/SDMDataXML.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/xml/XMLParser.h"
#include "platform/text/Utf16.h"
#include "platform/text/Utf8Append.h"

namespace zqsdm {

namespace {

// The document written as it is made, into text of the sink's kind: an
// element's start tag is ended when its first child starts ("/>" for an
// element without children), each tag on a line of its own, indented two
// blanks a level. An attribute whose value holds a character that is no
// Unicode scalar value fails the document.
template <class Sink>
class Document {
 public:
  explicit Document(Sink& sink) : m_sink(sink) {}
  // The stack keeps the pointer, not a copy, so the name must live until the matching End; the
  // callers pass string literals.
  Document& Start(const char* name) {
    if (m_startOpen) m_sink.Ascii(">\n");
    Indent(m_open.size());
    m_sink.Ascii("<");
    m_sink.Ascii(name);
    m_open.push_back(name);
    m_startOpen = true;
    return *this;
  }
  // Call it after Start and before the first child, while the tag is still open; the key goes out
  // unescaped. m_ok latches: after one refused value no later value is written, and the finished
  // text is to be thrown away.
  Document& Attr(const char* key, const String& value) {
    m_sink.Ascii(" ");
    m_sink.Ascii(key);
    m_sink.Ascii("=\"");
    m_ok = m_ok && m_sink.Escaped(value);
    m_sink.Ascii("\"");
    return *this;
  }
  // Needs an open element. The name is popped before the indent is taken, so an end tag lines up
  // with its start tag. Clearing m_startOpen also tells the parent that it has had a child and
  // needs a full end tag.
  void End() {
    const char* name = m_open.back();
    m_open.pop_back();
    if (m_startOpen) {
      m_sink.Ascii("/>\n");
      m_startOpen = false;
      return;
    }
    Indent(m_open.size());
    m_sink.Ascii("</");
    m_sink.Ascii(name);
    m_sink.Ascii(">\n");
  }
  bool Ok() const { return m_ok; }

 private:
  void Indent(std::size_t depth) {
    for (std::size_t i = 0; i < depth; ++i) m_sink.Ascii("  ");
  }

  Sink& m_sink;
  std::vector<const char*> m_open;
  bool m_startOpen = false;
  bool m_ok = true;
};

// The characters of a value that go as references.
const char* Reference(std::uint32_t c, char (&control)[8]) {
  // Null means that the character can go as it is. Otherwise the result is a literal or the
  // caller's buffer, which the next call with that buffer overwrites.
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default:
      if (c >= 0x20) return nullptr;
      // Tabs and line ends go as numbers because an XML parser turns raw ones in an attribute into
      // blanks. A line feed becomes "&#xA;"; the longest form, such as "&#x1F;", takes seven bytes
      // with its terminator and fits the eight.
      std::snprintf(control, sizeof control, "&#x%X;", static_cast<unsigned>(c));
      return control;
  }
}

// The document as UTF-8 bytes (for a file), each value encoded as it goes.
struct Utf8Sink {
  std::string& out;
  void Ascii(const char* text) { out += text; }
  bool Escaped(const String& value) {
    char control[8];
    for (const wchar_t w : value.ToStdWstring()) {
      const std::uint32_t c = static_cast<std::uint32_t>(w);
      // Surrogates are refused one by one and never paired, so the text must hold whole code
      // points. On false, out already holds the part before the bad character.
      if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
      const char* reference = c < 0x80 ? Reference(c, control) : nullptr;
      if (reference)
        out += reference;
      else
        qvtext::AppendUtf8(out, c);
    }
    return true;
  }
};

// The same document as text, written as such: nothing to convert after.
struct TextSink {
  String& out;
  void Ascii(const char* text) {
    // Widened one by one, which is right for ASCII alone, and passed on in blocks of 32: the 39
    // characters of the XML declaration go as 32 and then 7.
    wchar_t wide[32];
    std::size_t n = 0;
    for (; *text; ++text) {
      wide[n++] = static_cast<wchar_t>(*text);
      if (n == sizeof wide / sizeof *wide) {
        out.append(wide, n);
        n = 0;
      }
    }
    out.append(wide, n);
  }
  bool Escaped(const String& value) {
    const std::wstring& text = value.ToStdWstring();
    // run marks the start of the stretch not yet copied, so plain text is appended in one piece.
    // For a<b, the loop appends "a" and "&lt;" and moves run to "b", which the append after the
    // loop adds.
    const wchar_t* run = text.data();
    const wchar_t* const last = run + text.size();
    char control[8];
    for (const wchar_t* it = run; it != last; ++it) {
      const std::uint32_t c = static_cast<std::uint32_t>(*it);
      if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
      const char* reference = Reference(c, control);
      if (!reference) continue;
      out.append(run, static_cast<std::size_t>(it - run));
      Ascii(reference);
      run = it + 1;
    }
    out.append(run, static_cast<std::size_t>(last - run));
    return true;
  }
};

String Num(long value) { return String::Format("%ld", value); }
String YesNo(bool value) { return value ? "yes" : "no"; }

// Keeps the list's order, duplicates and empty values. The attribute names can be chosen because
// the paper-catalog columns use "value" and "displayvalue" instead of "key" and "value".
template <class Sink>
void PairElements(Document<Sink>& doc, const char* name, const KeyValuePairList& list, const char* first = "key",
                  const char* second = "value") {
  for (const StringPair& p : list) {
    doc.Start(name).Attr(first, p.key).Attr(second, p.value);
    doc.End();
  }
}

// An element holding the pairs.
template <class Sink>
void PairBlock(Document<Sink>& doc, const char* block, const char* name, const KeyValuePairList& list) {
  doc.Start(block);
  PairElements(doc, name, list);
  doc.End();
}

template <class Sink>
void ColumnElements(Document<Sink>& doc, const std::map<String, StringPair>& columns) {
  for (const auto& c : columns) {
    doc.Start("ColumnValue").Attr("key", c.second.key).Attr("value", c.second.value);
    doc.End();
  }
}

template <class Sink>
void WriteKeyOptions(Document<Sink>& doc, const std::map<String, SDMKeyOptions>& map) {
  for (const auto& k : map) {
    // A keyword without options leaves no trace in the document, so it is absent from the record
    // after a round trip.
    if (k.second.options.empty()) continue;
    doc.Start("PPDKeyword").Attr("key", k.first);
    PairElements(doc, "PPDKeyValue", k.second.options);
    doc.End();
  }
}

// The size catalog belongs to the record, not to a device, yet it is written inside the OutsidePPD
// block of each device that has one. The reader counts the catalogs and takes the first, so the
// copies do not pile up.
template <class Sink>
void WriteSizeCatalog(Document<Sink>& doc, const CSDMData& r) {
  doc.Start("SizeCatalog");
  doc.Start("SizeCatalogOrder");
  for (const String& k : r.m_SizeCatalogOrder) {
    doc.Start("PPDKey").Attr("key", k);
    doc.End();
  }
  doc.End();
  for (const auto& s : r.m_mapSizeCatalogInfo) {
    doc.Start("SizeCatalogInfo").Attr("key", s.first);
    PairElements(doc, "ColumnValue", s.second);
    doc.End();
  }
  doc.End();
}

// The bit picks the form of the element, with the defaults in all three: 0x0004 has both keyword
// blocks, the size catalog and the installed options; 0x0008 has HuecraftDynamic alone; 0x0400 has
// OutsidePPD with the size catalog.
template <class Sink>
void WriteDevice(Document<Sink>& doc, const CSDMData& r, const SDMDeviceData& d, int32_t bit) {
  doc.Start("Device").Attr("deviceName", d.m_szDeviceName).Attr("deviceID", Num(d.m_iDeviceID));
  PairBlock(doc, "PPDDefaults", "DefaultKeyValue", d.m_keyDefaults);
  if (bit != 0x0400) {
    doc.Start("HuecraftDynamic");
    WriteKeyOptions(doc, d.m_mapHuecraftDynamic);
    doc.End();
  }
  if (bit != 0x0008) {
    doc.Start("OutsidePPD");
    WriteKeyOptions(doc, d.m_mapOutsidePPD);
    WriteSizeCatalog(doc, r);
    doc.End();
  }
  if (bit == 0x0004) PairBlock(doc, "InstallableOptions", "InstalledOptions", d.m_installedOptions);
  doc.End();
}

// The document of the record's sections, its declaration first.
template <class Sink>
bool WriteDocument(Sink& sink, const CSDMData& r, int32_t mask, int32_t deviceIndex) {
  sink.Ascii("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  Document<Sink> doc(sink);
  doc.Start("SDMData");
  doc.Start("Configuration").Attr("locale", r.m_szLocale).Attr("encoding", r.m_szEncoding);
  if (mask & 0x0001) {
    // An index other than -1 picks a single entry from each list, and the attribute keeps that
    // entry's number. With deviceIndex 2 only "ppdLocation2" is written, which reads back as a
    // list of three whose first two entries are empty.
    const std::pair<const char*, const std::vector<String>*> lists[] = {
        {"ppdLocation", &r.m_ppdLocations},         {"pddLocation", &r.m_pddLocations},
        {"spclLocation", &r.m_spclLocations},       {"uiconfLocation", &r.m_uiconfLocations},
        {"jobtagconfLocation", &r.m_jobtagconfLocations},
        {"PCFavoriteLocation", &r.m_PCFavoriteLocations}};
    for (const auto& l : lists)
      for (std::size_t i = 0; i < l.second->size(); ++i)
        if (deviceIndex == -1 || static_cast<std::size_t>(deviceIndex) == i)
          doc.Attr((std::string(l.first) + std::to_string(i)).c_str(), (*l.second)[i]);
  }
  if (mask & 0x0002) {
    // The password never leaves the record.
    doc.Attr("server", r.m_szServer).Attr("username", r.m_szUserName).Attr("password", String());
    doc.Attr("appSessionID", r.m_szAppSessionID).Attr("ControlScope", r.m_szControlScope);
  }
  doc.End();
  // Each bit set gives a separate run of Device elements, and the reader adds a device for each
  // element, so two bits would double the devices. kMaskServerData, -1033, is every bit but 0x0008
  // and 0x0400, and so gives the 0x0004 form alone.
  for (int32_t bit : {0x0004, 0x0008, 0x0400}) {
    if (!(mask & bit)) continue;
    for (std::size_t i = 0; i < r.m_devices.size(); ++i)
      if (deviceIndex == -1 || static_cast<std::size_t>(deviceIndex) == i) WriteDevice(doc, r, r.m_devices[i], bit);
  }
  if (mask & 0x0010) {
    doc.Start("DatavaneMasters");
    for (const auto& m : r.m_mapDatavaneMasters) {
      doc.Start("DVMaster").Attr("jobID", m.first).Attr("dvName", m.second.name).Attr("dvNumber", m.second.number)
          .Attr("dvTitle", m.second.title);
      doc.End();
    }
    doc.End();
  }
  if (mask & 0x0020) {
    doc.Start("PaperCatalog").Attr("Checksum", Num(r.m_iPCChecksum)).Attr("PCPaperSize", YesNo(r.m_bPCPaperSize))
        .Attr("PCFamilySupported", YesNo(r.m_bPCFamilySupported));
    PairElements(doc, "PCColumn", r.m_PCColumns, "value", "displayvalue");
    for (const auto& m : r.m_mapPCMedia) {
      // TrayNo is a flag here, not a number: the reader takes any non-empty value as "in a tray".
      doc.Start("PCMedia").Attr("mid", m.first).Attr("name", m.second.name)
          .Attr("TrayNo", m.second.inTray ? "1" : "");
      PairElements(doc, "PCPPDKeyValue", m.second.values);
      ColumnElements(doc, m.second.columns);
      doc.Start("PCFamilyInfo");
      for (const auto& f : m.second.family) {
        doc.Start("PCFamilyAttributes").Attr("mid", f.first).Attr("name", m.second.name);
        PairElements(doc, "PCPPDKeyValue", f.second.values);
        ColumnElements(doc, f.second.columns);
        doc.End();
      }
      doc.End();
      doc.End();
    }
    doc.End();
  }
  if (mask & 0x0040) {
    doc.Start("TrayInfo");
    for (const auto& t : r.m_mapTrayRows) {
      // The unsigned key is printed as signed, so 4294967295 goes out as -1, and the reader's cast
      // turns -1 back into the same key.
      doc.Start("TrayRow").Attr("TrayNo", String::Format("%d", static_cast<int>(t.first)))
          .Attr("TrayLevel", String::Format("%d", t.second.level))
          .Attr("mid", String::Format("%d", t.second.mediaId))
          .Attr("TrayName", t.second.trayName).Attr("TrayPPDKey", t.second.ppdKey);
      doc.End();
    }
    doc.End();
  }
  if (mask & 0x0080) {
    doc.Start("CurvePreset");
    for (const auto& c : r.m_mapCurvePresets) {
      doc.Start("ColorModeOrProcessColor").Attr("name", c.first);
      PairElements(doc, "CurvePreset", c.second);
      doc.End();
    }
    doc.End();
  }
  // For this section, OutProfilesWithId and LCDKEYS, the block and its items share one name; the
  // reader tells them apart by depth, 1 for the block and 2 for an item.
  if (mask & 0x0100) PairBlock(doc, "NColor", "NColor", r.m_NColor);
  if (mask & 0x0800) PairBlock(doc, "OutProfilesWithId", "OutProfilesWithId", r.m_OutProfilesWithId);
  if (mask & 0x1000) {
    doc.Start("NColorProfiles");
    for (const auto& c : r.m_mapColorantProfiles) {
      doc.Start("ColorantName").Attr("name", c.first).Attr("DefaultProfileId", c.second.defaultProfileId);
      for (const String& id : c.second.profileIds) {
        doc.Start("ColorantProfiles").Attr("ProfileId", id);
        doc.End();
      }
      doc.End();
    }
    doc.End();
  }
  if (mask & 0x0200) PairBlock(doc, "LCDKEYS", "LCDKEYS", r.m_LCDKeys);
  doc.End();
  // Refused values show up here and not earlier, so the sink holds a complete-looking text even
  // when the result is false.
  return doc.Ok();
}

}  // namespace

// Dereferences m_source without a check; the callers return 2 for a null record before they come
// here.
bool CSDMDataXMLWriter::Build(std::string& utf8, int32_t mask, int32_t deviceIndex) const {
  utf8.clear();
  Utf8Sink sink{utf8};
  return WriteDocument(sink, *m_source, mask, deviceIndex);
}

int CSDMDataXMLWriter::WriteToText(String& out, int32_t mask, int32_t deviceIndex) const {
  if (!m_source) return 2;
  String text;
  TextSink sink{text};
  if (!WriteDocument(sink, *m_source, mask, deviceIndex)) return 1;
  out = std::move(text);
  return 0;
}

int CSDMDataXMLWriter::WriteToBytes(std::string& out, int32_t mask, int32_t deviceIndex) const {
  if (!m_source) return 2;
  std::string utf8;
  if (!Build(utf8, mask, deviceIndex)) return 1;
  out = std::move(utf8);
  return 0;
}

int CSDMDataXMLWriter::WriteToFile(int32_t mask, int32_t deviceIndex) const {
  if (!m_source) return 2;
  std::string utf8;
  if (!Build(utf8, mask, deviceIndex)) return 1;
  std::string path = m_outputPath.ToStdString();
  if (path.empty()) return 1;
  // The temporary file lies in the target's directory, so the rename stays within one file system
  // and swaps the file in one step. mkstemp fills in the X's with a unique suffix and opens the
  // file to its owner alone, a mode the saved file keeps.
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(&temp[0]);
  if (fd < 0) return 1;
  const char* data = utf8.data();
  std::size_t left = utf8.size();
  bool ok = true;
  // write may take fewer bytes than offered, so the loop advances by what was taken. An
  // interrupted call is repeated; a result of 0 counts as failure, which keeps the loop from
  // spinning.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so that the target's name is not given to contents that have not
  // reached the disk.
  if (::fsync(fd) != 0) ok = false;
  // Closed even after a failed write, so the descriptor is not leaked; an error reported as late
  // as this also stops the rename.
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  // On any failure the temporary file goes and the earlier target, if there was one, stays as it
  // was.
  if (!ok) ::unlink(temp.c_str());
  return ok ? 0 : 1;
}

// ---------------------------------------------------------------------------

bool StringEquals(const String& a, const String& b) { return a == b; }

// Always sets out, so text without digits replaces a caller's default with 0. "12abc" gives 12.
// Values out of range are clamped: "99999999999" gives INT32_MAX, caught by ERANGE where long has
// 32 bits and by the comparison where it has 64.
void StringToInt(const String& text, int32_t& out) {
  std::string narrow = text.ToStdString();
  errno = 0;
  long value = std::strtol(narrow.c_str(), nullptr, 10);
  if (errno == ERANGE || value > INT32_MAX || value < INT32_MIN) value = value < 0 ? INT32_MIN : INT32_MAX;
  out = static_cast<int32_t>(value);
}

// ---------------------------------------------------------------------------

namespace {

// An attribute's name and value as the parser holds them (valid while the
// element is visited; the parser decoded the value's references). The value
// becomes a String only where it is kept.
struct AttributeValue {
  std::wstring_view text;
  operator String() const { return String(text.data(), text.size()); }
  bool empty() const { return text.empty(); }
  bool operator==(const wchar_t* other) const { return text == other; }
};

struct Attribute {
  std::wstring_view key;
  AttributeValue value;
};

// The element's attributes into list (its storage kept from element to element).
const std::vector<Attribute>& Attributes(const XMLElement* e, std::vector<Attribute>& list) {
  list.clear();
  for (const XMLAttribute& a : e->GetAttributes()) {
    // Attributes without a name are dropped, and a null value becomes an empty one, so the code
    // that follows can compare both without null checks.
    if (!a.GetName()) continue;
    list.push_back(Attribute{a.GetName(), AttributeValue{a.GetValue() ? a.GetValue() : L""}});
  }
  return list;
}

// A missing attribute leaves its half of the pair empty, and of repeated ones the last wins.
// Nothing is filtered here; callers that care test the key themselves.
StringPair CollectPair(const std::vector<Attribute>& attributes, const wchar_t* first = L"key",
                       const wchar_t* second = L"value") {
  StringPair p;
  for (const Attribute& a : attributes) {
    if (a.key == first) p.key = a.value;
    else if (a.key == second) p.value = a.value;
  }
  return p;
}

// Unlike a bare CollectPair, this drops a pair whose key or value is empty. A pair such as ("A",
// "") in the NColor section is therefore written but not read back.
void ReadPair(const std::vector<Attribute>& attributes, KeyValuePairList& target,
              const wchar_t* first = L"key", const wchar_t* second = L"value") {
  StringPair p = CollectPair(attributes, first, second);
  if (!p.key.empty() && !p.value.empty()) target.push_back(p);
}

// Builds the names for 0 to 99 and compares them whole: "ppdLocation7" sets index 7 and grows the
// list to at least eight, with gaps left empty. "ppdLocation07" and "ppdLocation100" match nothing
// and leave the list alone. The limit also bounds how far a document can make the list grow.
bool SetNumberedLocation(std::vector<String>& list, const String& prefix, const String& name,
                         const String& value) {
  for (int i = 0; i < 100; ++i) {
    if (name == prefix + String::Format("%d", i)) {
      if (list.size() < static_cast<std::size_t>(i) + 1) list.resize(static_cast<std::size_t>(i) + 1);
      list[static_cast<std::size_t>(i)] = value;
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

// One rule for server data from anywhere: Unicode text only (no lone
// surrogate), and no document type declaration, so that no entity is
// declared, expanded or fetched from outside.
bool FollowsServerDataRule(const String& text) {
  const wchar_t* const data = text.wc_str();
  const std::size_t length = text.length();
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint32_t c = static_cast<std::uint32_t>(data[i]);
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
  }
  // A plain search of the whole text, so these words inside a comment refuse the document too. A
  // value that holds them still passes when this writer wrote it, since its "<" went out as
  // "&lt;".
  return text.find(L"<!DOCTYPE") == String::npos && text.find(L"<!ENTITY") == String::npos;
}

// Blanks alone (as Trim has them) are no document, and read as nothing.
bool IsBlank(const String& text) {
  // The range from tab to carriage return covers line feed, vertical tab and form feed as well.
  // Empty text counts as blank.
  for (wxUniChar c : text)
    if (!(c == L' ' || (c >= L'\t' && c <= L'\r'))) return false;
  return true;
}

}  // namespace

int CSDMDataXMLReader::ReadText(const String& text) {
  if (!m_target) return 2;
  if (!FollowsServerDataRule(text)) return 1;
  // The document is read into this second record, so a parse error halfway leaves the target
  // untouched. It starts as a copy, so a field that Clear left alone would carry over from the
  // target.
  CSDMData scratch(*m_target);
  scratch.Clear();
  m_record = &scratch;
  // The reader may be used again, so its place in the last document is forgotten here. Otherwise a
  // child could join a parent of the earlier text, and m_currentMedia would point into a record
  // that is gone.
  m_media.clear();
  m_currentMedia = nullptr;
  m_keyword.clear();
  m_colorant.clear();
  m_colourMode.clear();
  m_member.clear();
  m_size.clear();
  m_device = -1;
  m_sizeCatalogs = 0;
  // Blank text skips the parser and still reaches the Assign below: it succeeds and empties the
  // target.
  if (!IsBlank(text)) {
    // Each element is read as its start tag is parsed: no tree is kept.
    XMLParser parser;
    const auto visit = [this](const XMLElement& element, std::size_t depth, const std::vector<std::wstring>& ancestors) {
      ReadElement(&element, static_cast<int>(depth), ancestors);
      return true;
    };
    if (parser.ParseStream(text.wc_str(), XMLParser::kDecodeReferences, visit) != XML_PARSE_OK) {
      // m_record points at a local of this function, so it is reset on failure as well as on
      // success.
      m_record = nullptr;
      return 1;
    }
  }
  m_target->Assign(std::move(scratch));
  m_record = nullptr;
  return 0;
}

// Keep the checks, their order and the parser flag in step with ReadText, or the two will disagree
// on a text.
bool CSDMDataXMLReader::IsReadable(const String& text) {
  if (!FollowsServerDataRule(text)) return false;
  if (IsBlank(text)) return true;
  XMLParser parser;
  const auto pass = [](const XMLElement&, std::size_t, const std::vector<std::wstring>&) { return true; };
  return parser.ParseStream(text.wc_str(), XMLParser::kDecodeReferences, pass) == XML_PARSE_OK;
}

bool ReadHostServerData(const QVChar16* text, CSDMData& record) {
  std::size_t length = 0;
  if (!qvtext::HostTextLength(text, length)) return false;
  return CSDMDataXMLReader(&record).ReadText(String(qvtext::FromUtf16(text, length))) == 0;
}

void CSDMDataXMLReader::ReadElement(const XMLElement* element, int depth, const std::vector<std::wstring>& ancestors) {
  // The root is at depth 0 and its name is not checked. From there an option is found at SDMData
  // 0, Device 1, OutsidePPD 2, PPDKeyword 3, PPDKeyValue 4. Names not known at their depth are
  // ignored.
  if (depth == 0) return;
  CSDMData& r = *m_record;
  const std::wstring_view name = element->GetName() ? element->GetName() : L"";
  const std::wstring_view parent = ancestors.empty() ? std::wstring_view() : std::wstring_view(ancestors.back());
  // Kept between calls to save allocations, one for each thread. The entries are views into the
  // parser's element, so nothing may hold on to them after this call; what is kept is copied into
  // a String.
  static thread_local std::vector<Attribute> scratch;
  const std::vector<Attribute>& attributes = Attributes(element, scratch);
  // Found anew by index at each element because adding a device can move the vector's contents.
  // The medium can be held by pointer, since map entries do not move.
  SDMDeviceData* device =
      m_device >= 0 && static_cast<std::size_t>(m_device) < r.m_devices.size() ? &r.m_devices[m_device] : nullptr;
  PCMediaEntry* current = m_currentMedia;

  if (depth == 1) {
    if (name == L"Configuration") {
      const std::pair<const char*, std::vector<String>*> prefixes[] = {
          {"ppdLocation", &r.m_ppdLocations},         {"spclLocation", &r.m_spclLocations},
          {"uiconfLocation", &r.m_uiconfLocations},   {"jobtagconfLocation", &r.m_jobtagconfLocations},
          {"PCFavoriteLocation", &r.m_PCFavoriteLocations}, {"pddLocation", &r.m_pddLocations}};
      for (const Attribute& a : attributes) {
        if (a.key == L"locale") { r.m_szLocale = a.value; continue; }
        if (a.key == L"encoding") { r.m_szEncoding = a.value; continue; }
        bool prefixed = false;
        // The numbered names are tried before the plain ones, and an attribute with a known prefix
        // is used up here even when its number does not fit.
        for (const auto& p : prefixes) {
          const String key(wxString(a.key.data(), a.key.size()));
          if (key.StartsWith(p.first)) {
            SetNumberedLocation(*p.second, p.first, key, a.value);
            prefixed = true;
            break;
          }
        }
        if (prefixed) continue;
        if (a.key == L"server") r.m_szServer = a.value;
        else if (a.key == L"username") r.m_szUserName = a.value;
        else if (a.key == L"password") r.m_szPassword = a.value;
        else if (a.key == L"appSessionID") r.m_szAppSessionID = a.value;
        else if (a.key == L"dataFlags") StringToInt(a.value, r.m_iDataFlags);
        else if (a.key == L"ControlScope") r.m_szControlScope = a.value;
      }
    } else if (name == L"Device") {
      SDMDeviceData d;
      for (const Attribute& a : attributes) {
        if (a.key == L"deviceID") StringToInt(a.value, d.m_iDeviceID);
        else if (a.key == L"deviceName") d.m_szDeviceName = a.value;
      }
      r.m_devices.push_back(d);
      m_device = static_cast<int>(r.m_devices.size()) - 1;
    } else if (name == L"PaperCatalog") {
      for (const Attribute& a : attributes) {
        // Exactly "yes" is true and any other value false; a missing attribute leaves what the
        // cleared record had.
        if (a.key == L"PCPaperSize") r.m_bPCPaperSize = a.value == L"yes";
        else if (a.key == L"PCFamilySupported") r.m_bPCFamilySupported = a.value == L"yes";
        else if (a.key == L"Checksum") StringToInt(a.value, r.m_iPCChecksum);
      }
    }
    return;
  }

  if (depth == 2) {
    if (name == L"PCColumn") {
      // The column's "value" becomes the pair's key and "displayvalue" its value, mirroring the
      // writer.
      ReadPair(attributes, r.m_PCColumns, L"value", L"displayvalue");
    } else if (name == L"PCMedia") {
      PCMediaEntry entry;
      String mid;
      bool hasMid = false;
      for (const Attribute& a : attributes) {
        if (a.key == L"mid") { mid = a.value; hasMid = true; }
        else if (a.key == L"name") entry.name = a.value;
        else if (a.key == L"TrayNo") entry.inTray = !a.value.empty();
      }
      // A repeated mid keeps the first entry's name and tray flag. The repeat's children then go
      // to that entry: columns it already has stay, values are appended.
      if (hasMid) {
        m_media = mid;
        // The map's entries stay where they are: the current one is kept.
        // Media come in the order of their ids as a writer keeps them: each
        // one after the last is put there at once.
        m_currentMedia = &r.m_mapPCMedia.emplace_hint(r.m_mapPCMedia.end(), mid, entry)->second;
      }
    } else if (name == L"DVMaster") {
      SDMDatavaneMaster master;
      String id;
      for (const Attribute& a : attributes) {
        if (a.key == L"jobID") id = a.value;
        else if (a.key == L"dvName") master.name = a.value;
        else if (a.key == L"dvNumber") master.number = a.value;
        else if (a.key == L"dvTitle") master.title = a.value;
      }
      r.m_mapDatavaneMasters.emplace(id, master);
    } else if (name == L"TrayRow") {
      SDMTrayRow row;
      // A row without TrayNo is kept under -1 cast to unsigned, 4294967295. Of rows with the same
      // number the first stays.
      int32_t number = -1;
      for (const Attribute& a : attributes) {
        if (a.key == L"TrayNo") StringToInt(a.value, number);
        else if (a.key == L"TrayLevel") StringToInt(a.value, row.level);
        else if (a.key == L"mid") StringToInt(a.value, row.mediaId);
        else if (a.key == L"TrayPPDKey") row.ppdKey = a.value;
        else if (a.key == L"TrayName") row.trayName = a.value;
      }
      r.m_mapTrayRows.emplace(static_cast<uint32_t>(number), row);
    } else if (name == L"NColor") {
      ReadPair(attributes, r.m_NColor);
    } else if (name == L"OutProfilesWithId") {
      ReadPair(attributes, r.m_OutProfilesWithId);
    } else if (name == L"LCDKEYS") {
      ReadPair(attributes, r.m_LCDKeys);
    } else if (name == L"ColorantName") {
      SDMColorantProfiles profiles;
      for (const Attribute& a : attributes) {
        if (a.key == L"DefaultProfileId") profiles.defaultProfileId = a.value;
        else if (a.key == L"name") m_colorant = a.value;
      }
      r.m_mapColorantProfiles.emplace(m_colorant, profiles);
    } else if (name == L"ColorModeOrProcessColor") {
      for (const Attribute& a : attributes) {
        if (a.key != L"name") continue;
        m_colourMode = a.value;
        // The empty list is made at once, so a mode without presets survives a round trip, and the
        // CurvePreset children at depth 3 find it by m_colourMode.
        r.m_mapCurvePresets.emplace(m_colourMode, KeyValuePairList());
      }
    }
    return;
  }

  if (depth == 3) {
    if (name == L"ColumnValue") {
      StringPair p = CollectPair(attributes);
      // The first column with a key wins, while the values below are appended with duplicates and
      // empty ones included.
      if (current && !p.key.empty()) current->columns.emplace(p.key, p);
    } else if (name == L"PCPPDKeyValue") {
      if (current) current->values.push_back(CollectPair(attributes));
    } else if (name == L"InstalledOptions") {
      if (device) ReadPair(attributes, device->m_installedOptions);
    } else if (name == L"DefaultKeyValue") {
      if (device) device->m_keyDefaults.push_back(CollectPair(attributes));
    } else if (name == L"PPDKeyword") {
      if (!device) return;
      // The parent's name picks the map; any parent but OutsidePPD leads to the Huecraft one. The
      // options at depth 4 must choose in the same way, as m_keyword does not say which map it
      // belongs to.
      auto& map = parent == L"OutsidePPD" ? device->m_mapOutsidePPD : device->m_mapHuecraftDynamic;
      for (const Attribute& a : attributes) {
        if (a.key != L"key") continue;
        m_keyword = a.value;
        SDMKeyOptions options;
        options.key = m_keyword;
        map.emplace(m_keyword, options);
      }
    } else if (name == L"ColorantProfiles") {
      auto it = r.m_mapColorantProfiles.find(m_colorant);
      if (it == r.m_mapColorantProfiles.end()) return;
      for (const Attribute& a : attributes)
        if (a.key == L"ProfileId") it->second.profileIds.push_back(a.value);
    } else if (name == L"SizeCatalog") {
      // Counted over the whole document, not for each device.
      ++m_sizeCatalogs;
    } else if (name == L"CurvePreset") {
      auto it = r.m_mapCurvePresets.find(m_colourMode);
      if (it != r.m_mapCurvePresets.end()) it->second.push_back(CollectPair(attributes));
    }
    return;
  }

  if (depth == 4) {
    if (name == L"PPDKeyValue") {
      if (!device) return;
      // Ancestors run from the root down, so the last is PPDKeyword and the one before it the
      // block: in SDMData, Device, OutsidePPD, PPDKeyword that is index 4 - 2 = 2.
      const std::wstring_view grandparent =
          ancestors.size() < 2 ? std::wstring_view() : std::wstring_view(ancestors[ancestors.size() - 2]);
      auto& map = grandparent == L"OutsidePPD" ? device->m_mapOutsidePPD : device->m_mapHuecraftDynamic;
      auto it = map.find(m_keyword);
      if (it != map.end()) it->second.options.push_back(CollectPair(attributes));
    } else if (name == L"PCFamilyAttributes") {
      PCFamilyMember member;
      String mid;
      bool hasMid = false;
      for (const Attribute& a : attributes) {
        if (a.key == L"mid") { mid = a.value; hasMid = true; }
        else if (a.key == L"name") member.name = a.value;
      }
      if (hasMid) {
        m_member = mid;
        if (current) current->family.emplace(mid, member);
      }
    } else if (name == L"SizeCatalogInfo" && m_sizeCatalogs <= 1) {
      for (const Attribute& a : attributes) {
        if (a.key != L"key") continue;
        m_size = a.value;
        r.m_mapSizeCatalogInfo.emplace(m_size, KeyValuePairList());
      }
    }
    return;
  }

  if (depth == 5) {
    // Looked up by id within the current medium, so it stays null when no family member was read
    // for it.
    PCFamilyMember* member = nullptr;
    if (current) {
      auto it = current->family.find(m_member);
      if (it != current->family.end()) member = &it->second;
    }
    if (name == L"ColumnValue") {
      StringPair p = CollectPair(attributes);
      if (p.key.empty()) return;
      // ColumnValue at this depth belongs to a size or to a family member. The parent is tested
      // first, so that a size column cannot land in a member left over from an earlier medium.
      if (parent == L"SizeCatalogInfo") {
        // m_size still names the last size of the first catalog, as later SizeCatalogInfo elements
        // are skipped. Without this test the columns of each further copy would be appended to
        // that size.
        if (m_sizeCatalogs > 1) return;
        auto it = r.m_mapSizeCatalogInfo.find(m_size);
        if (it != r.m_mapSizeCatalogInfo.end()) it->second.push_back(p);
      } else if (member) {
        member->columns.emplace(p.key, p);
      }
    } else if (name == L"PCPPDKeyValue") {
      if (member) member->values.push_back(CollectPair(attributes));
    } else if (name == L"PPDKey" && parent == L"SizeCatalogOrder" && m_sizeCatalogs <= 1) {
      String key;
      for (const Attribute& a : attributes)
        if (a.key == L"key") key = a.value;
      r.m_SizeCatalogOrder.push_back(key);
    }
  }
}

}  // namespace zqsdm

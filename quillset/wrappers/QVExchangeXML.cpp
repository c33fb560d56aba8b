/*
 * Reads a job-settings XML text into a QVExchangeData record, and writes such a text from jobs
 * added one by one. Reading replaces the caller's record, repairs quotes in a drop-well's text,
 * then fills the record from the parser's start-tag callbacks, with an ExchangeMark held while an
 * element directly below the root is open. Writing gathers entries first and lays them all out in
 * Write, so the number of entries affects the result.
 */
#include "quillset/wrappers/QVExchangeXML.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include "core/xml/XMLParser.h"
#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"

namespace qvwxw {

namespace {

constexpr int32_t kMissingArgument = -3004;

void Wipe(String& text) {
  // clear() alone need not touch the old characters in memory, so they are overwritten first.
  for (auto it = text.begin(); it != text.end(); ++it) *it = wxT('\0');
  text.clear();
}

bool IsTrue(const String& value) { return value.CmpNoCase("true") == 0; }

void ReadConfiguration(const XMLElement& element, QVExchangeData& record) {
  struct Field {
    const wchar_t* name;
    String QVExchangeData::*field;
  };
  // A field added here must also go into ExchangeMark, in its constructor and in Restore, or a
  // broken text would leave its value behind.
  static const Field kFields[] = {
      {L"Flags", &QVExchangeData::Flags},
      {L"WindowCaption", &QVExchangeData::WindowCaption},
      {L"ServerIPAddress", &QVExchangeData::ServerIPAddress},
      {L"MainWindowLabel", &QVExchangeData::MainWindowLabel},
      {L"UserID", &QVExchangeData::UserID},
      {L"Pswd", &QVExchangeData::Pswd},
      {L"Locale", &QVExchangeData::Locale},
      {L"Encoding", &QVExchangeData::Encoding},
      {L"TemporaryPath", &QVExchangeData::TemporaryPath},
      {L"DefaultTabSel", &QVExchangeData::DefaultTabSel},
      {L"UIScope", &QVExchangeData::UIScope},
  };
  for (const XMLAttribute& attribute : element.GetAttributes()) {
    const wchar_t* value = attribute.GetValue() ? attribute.GetValue() : L"";
    for (const Field& f : kFields) {
      if (attribute.NameIs(f.name)) {
        // Done before the assignment, which may move to a new buffer and leave the old characters
        // behind.
        if (f.field == &QVExchangeData::Pswd) Wipe(record.Pswd);
        record.*(f.field) = value;
      }
    }
    // These flags are only ever switched on here: a later "false" does not undo an earlier "true".
    if (attribute.NameIs(L"PropertiesReadFromServer") && IsTrue(value)) record.PropertiesReadFromServer = true;
    if (attribute.NameIs(L"PropertiesWriteToServer") && IsTrue(value)) record.PropertiesWriteToServer = true;
  }
}

String Attribute(const XMLElement& element, const wchar_t* name) {
  String value;
  element.GetAttribute(name, value);
  return value;
}

// Depth 0 is the root, so configuration is read at 1, jobs and locked keys at 2 and settings at 3.
// Settings under ImposeProperties join those of the job begun last, without comparing job
// identifiers; before the first job they are dropped.
void ReadElement(const XMLElement& element, std::size_t depth, const std::vector<std::wstring>& ancestors,
                 QVExchangeData& record) {
  const std::wstring* parent = ancestors.empty() ? nullptr : &ancestors.back();
  if (depth == 1) {
    if (element.NameIs(L"Configuration") || element.NameIs(L"JobConfiguration")) ReadConfiguration(element, record);
  } else if (depth == 2) {
    if (element.NameIs(L"Quillset")) {
      auto job = std::make_unique<QVExchangeJob>();
      job->JobID = Attribute(element, L"JobID");
      job->PPDFileName = Attribute(element, L"PPDFileName");
      // A borrowed pointer: `jobs` owns the object, which stays in place when the list grows.
      record.currentJob = job.get();
      record.jobs.push_back(std::move(job));
    } else if (element.NameIs(L"KeyValue") && parent && *parent == L"ListOfLockedVPkeys") {
      const String value = Attribute(element, L"value");
      if (!value.empty()) record.lockedKeys.push_back(value);
    }
  } else if (depth == 3) {
    if (element.NameIs(L"KeyValue") && parent && (*parent == L"Quillset" || *parent == L"ImposeProperties")) {
      StringPair setting;
      setting.key = Attribute(element, L"key");
      if (!setting.key.empty() && record.currentJob) {
        setting.value = Attribute(element, L"value");
        record.currentJob->settings.push_back(std::move(setting));
      }
    }
  }
}

// What the record held before an element below the root began.
struct ExchangeMark {
  // Reading only appends to the lists, so their lengths are enough to undo it; the single values
  // are overwritten and need copies. The order of `fields` must match `to` in Restore.
  explicit ExchangeMark(const QVExchangeData& r)
      : fields{r.Locale,          r.Encoding, r.ServerIPAddress, r.UserID,         r.Pswd,
               r.MainWindowLabel, r.DefaultTabSel, r.UIScope, r.WindowCaption, r.Flags, r.TemporaryPath},
        readFromServer(r.PropertiesReadFromServer),
        writeToServer(r.PropertiesWriteToServer),
        jobs(r.jobs.size()),
        lockedKeys(r.lockedKeys.size()),
        currentJob(r.currentJob),
        currentSettings(r.currentJob ? r.currentJob->settings.size() : 0) {}
  // Index 4 is Pswd in the constructor's order; moving it there means changing this number too.
  ~ExchangeMark() { Wipe(fields[4]); }
  ExchangeMark(const ExchangeMark&) = delete;
  ExchangeMark& operator=(const ExchangeMark&) = delete;
  void Restore(QVExchangeData& r) {
    String* to[] = {&r.Locale,          &r.Encoding,      &r.ServerIPAddress, &r.UserID,        &r.Pswd,
                    &r.MainWindowLabel, &r.DefaultTabSel, &r.UIScope,         &r.WindowCaption, &r.Flags,
                    &r.TemporaryPath};
    for (std::size_t i = 0; i < sizeof to / sizeof to[0]; ++i) {
      if (to[i] == &r.Pswd) Wipe(r.Pswd);
      *to[i] = fields[i];
    }
    r.PropertiesReadFromServer = readFromServer;
    r.PropertiesWriteToServer = writeToServer;
    // Cuts off the jobs added since the mark. currentJob may point at one of them, so it is put
    // back before it is used again.
    r.jobs.resize(jobs);
    r.lockedKeys.resize(lockedKeys);
    r.currentJob = currentJob;
    // The earlier job can have gained settings too, from an ImposeProperties that came before any
    // new job. If it had 3 at the mark and has 5 now, the last 2 go.
    if (currentJob) currentJob->settings.resize(currentSettings);
  }

  String fields[11];
  bool readFromServer, writeToServer;
  std::size_t jobs, lockedKeys;
  QVExchangeJob* currentJob;
  std::size_t currentSettings;
};

bool HasDocumentType(const String& text) { return text.find(wxT("<!DOCTYPE")) != String::npos; }

}  // namespace

QVExchangeData::~QVExchangeData() { Wipe(Pswd); }

std::string MapChineseEncodingName(const std::string& name) { return name == "zh_GBK" ? std::string("zh_CN") : name; }

namespace {

// Whether the text's session (the value after its first "AppSessionID") is
// the drop-well's.
bool IsDropwellText(const String& text) {
  const size_t at = text.find(wxT("AppSessionID"));
  if (at == String::npos) return false;
  // Skips the name, the equals sign and the opening quote: in AppSessionID="DW" the value starts
  // at 14 and ends at 16.
  const size_t start = at + std::strlen("AppSessionID") + 2;
  // substr throws when it starts beyond the end, as it would for a text cut off right after the
  // name.
  if (start > text.length()) return false;
  const size_t end = text.find(wxT('"'), start);
  const String session = text.substr(start, end == String::npos ? String::npos : end - start);
  return session.CmpNoCase("DW") == 0;
}

}  // namespace

// A raw quote inside a value would end the attribute early for the parser. For the first
// occurrence of each name, the value is taken to run up to the next quote, blank and "/>", and
// quotes within it are escaped: a"b becomes a&quot;b.
String EscapeDropwellQuotes(const String& input) {
  if (!IsDropwellText(input)) return input;
  String text = input;
  for (const wchar_t* name : {L"Notes1", L"Notes2", L"Instruct", L"ZQSizeName"}) {
    const size_t found = text.find(name);
    if (found == String::npos) continue;
    const size_t nameEnd = found + std::wcslen(name);
    const size_t close = text.find(wxT("\" />"), nameEnd);
    if (close == String::npos) continue;
    // A closing quote, a blank, value, an equals sign and an opening quote.
    const size_t start = nameEnd + 9;
    // The closing mark comes before a value could begin, so the name is not followed by the
    // expected value attribute.
    if (start > close) continue;
    String value = text.substr(start, close - start);
    if (value.find(wxT('"')) == String::npos) continue;
    value.Replace(wxT("\""), wxT("&quot;"));
    text = text.substr(0, start) + value + text.substr(close);
  }
  return text;
}

int32_t ParseExchangeXML(const String& text, QVExchangeData** record) {
  if (!record) return kMissingArgument;
  // *record must be null or a record made with new; the caller owns the new one. An empty text
  // still leaves a fresh record behind, although an error is returned.
  delete *record;
  *record = new QVExchangeData;
  if (text.empty()) return kMissingArgument;
  // Only a drop-well's text is changed, so only its is copied.
  String escaped;
  if (IsDropwellText(text)) escaped = EscapeDropwellQuotes(text);
  const String& prepared = escaped.empty() ? text : escaped;
  // A text with a document type is not parsed at all: the caller gets a blank record and a result
  // of 0.
  if (HasDocumentType(prepared)) return 0;
  // Every element below the root, in document order, read as its start tag
  // is parsed; nothing deeper than 3 is read. A text that breaks off keeps
  // the elements below the root that were complete before the break: what
  // the one still open brought is taken back.
  XMLParser parser;
  QVExchangeData& into = **record;
  std::unique_ptr<ExchangeMark> open;
  const int32_t parsed = parser.ParseStream(
      prepared.wc_str(), XMLParser::kDecodeReferences,
      [&](const XMLElement& element, std::size_t depth, const std::vector<std::wstring>& ancestors) {
        // Taken before the element is read, so that its own attributes can be undone as well as
        // those of its children.
        if (depth == 1) open = std::make_unique<ExchangeMark>(into);
        if (depth > 0 && element.GetName()) ReadElement(element, depth, ancestors, into);
        return true;
      },
      [&](std::size_t depth) {
        if (depth == 1) open.reset();
      });
  // Between two elements below the root `open` is null, and a break there takes nothing back. The
  // caller is not told of the break by the result.
  if (parsed != XML_PARSE_OK && open) open->Restore(into);
  return 0;
}

int32_t ParseExchangeXML(const QVChar16* text, QVExchangeData** record) {
  // Unlike an empty text, a null one leaves the caller's record as it was.
  if (!text || !record) return kMissingArgument;
  return ParseExchangeXML(String(qvtext::FromUtf16(text)), record);
}

bool IsImposeKey(const String& key) {
  return key.StartsWith("ZQImp") || key == "ImposeFile.JobFile" || key == "TmplDispName";
}

bool IsSizeKey(const String& key) {
  return key == "PageSize" || key == "ZQPrintSize" || key == "CustomPageSize" || key == "CustomPrintSize";
}

CQVXMLWriter::~CQVXMLWriter() {
  for (Entry* entry : m_entries) delete entry;
}

int32_t CQVXMLWriter::AddJob(const String& jobId, const KeyValueArray* pairs) {
  if (!pairs) return kMissingArgument;
  auto* entry = new Entry;
  entry->JobID = jobId;
  // A null array counts as no pairs whatever its count says; the job is added all the same.
  for (uint64_t i = 0; i < pairs->count && pairs->pairs; ++i)
    entry->settings.push_back({qvtext::FromUtf16(pairs->pairs[i].key), qvtext::FromUtf16(pairs->pairs[i].value)});
  m_entries.push_back(entry);
  return 0;
}

int32_t CQVXMLWriter::SetLockedKeys(const KeyValueArray* pairs) {
  if (!pairs) return kMissingArgument;
  // Locked keys sit on the first entry. A blank entry made here counts as one in Write, which
  // writes locked keys only when there is a single entry, so add the job before calling this.
  if (m_entries.empty()) m_entries.push_back(new Entry);
  for (uint64_t i = 0; i < pairs->count && pairs->pairs; ++i)
    m_entries.front()->lockedKeys.push_back(qvtext::FromUtf16(pairs->pairs[i].key));
  return 0;
}

namespace {

String KeyValueLine(int level, const StringPair& pair) {
  return String(' ', 2 * level) + "<KeyValue key=\"" + EscapeXmlAttribute(pair.key) + "\" value=\"" +
         EscapeXmlAttribute(pair.value) + "\"/>\n";
}

// The result points into the list, so a change through it shows when the list is written; with
// repeated keys only the first is reached.
StringPair* FirstWithKey(KeyValuePairList& list, const char* key) {
  for (auto& pair : list)
    if (pair.key == key) return &pair;
  return nullptr;
}

}  // namespace

int32_t CQVXMLWriter::Write(String& out) {
  const size_t n = m_entries.size();
  String jobs, locked;
  for (Entry* entry : m_entries) {
    if (n == 1 && !entry->lockedKeys.empty()) {
      locked += "  <ListOfLockedVPkeys>\n";
      for (const String& key : entry->lockedKeys) locked += "    <KeyValue value=\"" + EscapeXmlAttribute(key) + "\"/>\n";
      locked += "  </ListOfLockedVPkeys>\n";
    }
    // An entry without an identifier is written only when it is the sole one.
    if (entry->JobID.empty() && n != 1) continue;
    const String id = EscapeXmlAttribute(entry->JobID);
    KeyValuePairList sizes, impose;
    jobs += "    <Quillset JobID=\"" + id + "\">\n";
    for (const StringPair& pair : entry->settings) {
      if (IsImposeKey(pair.key))
        impose.push_back(pair);
      else
        jobs += KeyValueLine(3, pair);
      // A copy: the size goes out under Quillset as given, while the adjustments below affect only
      // ImposeProperties.
      if (IsSizeKey(pair.key)) sizes.push_back(pair);
    }
    jobs += "    </Quillset>\n";
    // The print size follows the page size: PageSize "A4" with ZQPrintSize "Letter" puts "A4"
    // under ImposeProperties for both. The custom page choice maps to the custom print name
    // instead. A missing ZQPrintSize is not added.
    if (StringPair* page = FirstWithKey(sizes, "PageSize"); page && !page->value.empty()) {
      String p = page->value == "CustomPageSize0" ? String("CustomPrintSize") : page->value;
      if (StringPair* print = FirstWithKey(sizes, "ZQPrintSize")) print->value = p;
    }
    // The custom dimensions follow in the same way, so both custom sizes agree.
    if (StringPair* custom = FirstWithKey(sizes, "CustomPageSize"); custom && !custom->value.empty()) {
      if (StringPair* print = FirstWithKey(sizes, "CustomPrintSize")) print->value = custom->value;
    }
    jobs += "    <ImposeProperties JobID=\"" + id + "\">\n";
    for (const StringPair& pair : sizes) jobs += KeyValueLine(3, pair);
    for (const StringPair& pair : impose) jobs += KeyValueLine(3, pair);
    jobs += "    </ImposeProperties>\n";
  }
  String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVData>\n";
  text += jobs.empty() ? String("  <ListOfJobs/>\n") : "  <ListOfJobs>\n" + jobs + "  </ListOfJobs>\n";
  text += locked;
  text += "</QVData>\n";
  // Serialised as UTF-8 and decoded back: only what survives that goes out.
  const wxScopedCharBuffer utf8 = text.utf8_str();
  // When the conversion yields nothing, `out` keeps what it held.
  if (!utf8.data()) return 0;
  out = String::FromUTF8(utf8.data(), utf8.length());
  return 0;
}

}  // namespace qvwxw

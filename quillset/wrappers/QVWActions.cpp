// The job actions of QVW2DownloadJob: the action document, the upload, the
// settings step with its imposition, the PDF operations and the final job
// action.
#include <cstdio>

#include <wx/filename.h>

#include "core/xml/XMLParser.h"
#include "platform/text/Utf16.h"
#include "quillset/registry/QVCtrlData.h"
#include "qv2/qv2.h"
#include "quillset/session/QVUISession.h"
#include "quillset/wrappers/QVExchangeXML.h"
#include "quillset/wrappers/QVWSession.h"
#include "serverdatamanager/zqsdm/SDMExports.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace qvwxw {

namespace {

// A missing element gives an empty list, so the result of FindElement can be passed straight in.
// Order is kept, and missing names or values become empty texts.
KeyValuePairList Attributes(const XMLElement* element) {
  KeyValuePairList list;
  if (!element) return list;
  for (const XMLAttribute& a : element->GetAttributes())
    list.push_back({a.GetName() ? a.GetName() : L"", a.GetValue() ? a.GetValue() : L""});
  return list;
}

// The first element of the name among the root's children, else the first
// below them depth-first in document order (no recursion).
const XMLElement* FindElement(const XMLElement& root, const wchar_t* name) {
  // Direct children are tried first, so a match among them wins even over a nested one that stands
  // earlier in the document.
  for (const XMLElement* c = root.GetFirstChild(); c; c = c->GetNextSibling())
    if (c->NameIs(name)) return c;
  std::vector<const XMLElement*> stack;
  for (const XMLElement* c = root.GetFirstChild(); c; c = c->GetNextSibling()) {
    stack.assign(1, c);
    while (!stack.empty()) {
      const XMLElement* e = stack.back();
      stack.pop_back();
      if (e != c && e->NameIs(name)) return e;
      std::vector<const XMLElement*> children;
      for (const XMLElement* k = e->GetFirstChild(); k; k = k->GetNextSibling()) children.push_back(k);
      // Pushed in reverse so that the first child is popped first, which keeps the search in
      // document order.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

int Find(const KeyValuePairList& list, const String& key) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].key == key) return static_cast<int>(i);
  return -1;
}

// A missing key and an empty value look the same here. Where presence itself matters, the code
// uses Find.
String Value(const KeyValuePairList& list, const String& key) {
  const int at = Find(list, key);
  return at < 0 ? String() : list[at].value;
}

// Changes only the first entry of that key and keeps its position. Later duplicates stay as they
// are.
void SetOrAdd(KeyValuePairList& list, const String& key, const String& value) {
  const int at = Find(list, key);
  if (at < 0)
    list.push_back({key, value});
  else
    list[at].value = value;
}

String Starred(const String& key) { return key.StartsWith("*") ? key : String("*" + key); }

void AppendArray(const KeyValueArray* array, KeyValuePairList& list) {
  for (const StringPair& p : zqsdm::FromKeyValueArray(array)) list.push_back(p);
}

std::string Utf8(const String& text) {
  const wxScopedCharBuffer b = text.utf8_str();
  return b.data() ? std::string(b.data(), b.length()) : std::string();
}

bool ParseAction(const QVChar16* text, XMLParser& parser) {
  if (!text) return false;
  // The test covers the whole text, so the declaration's opening characters refuse the document
  // wherever they appear, even inside a comment.
  const String document = qvtext::FromUtf16(text);
  // No document type declaration, so no entity of one, is ever read.
  if (document.find(wxT("<!DOCTYPE")) != String::npos) return false;
  parser.Parse(document, XMLParser::kDecodeReferences);
  return parser.GetRoot() && parser.GetRoot()->GetName();
}

// The session's booklet and catalog rules, under the registry's lock.
template <typename F>
bool WithSession(int32_t index, F f) {
  if (index < 0) return false;
  QVUISession* session = GetUISession(index);
  return session && f(*session);
}

// Completes the four size keys from the one given. PageSize "A4" is followed by CustomPageSize
// "False", ZQPrintSize "A4" and CustomPrintSize "False". With only CustomPageSize "300 400",
// PageSize "CustomPageSize0" goes before it, and ZQPrintSize "CustomPrintSize" and CustomPrintSize
// "300 400" after it.
void SizeRules(KeyValuePairList& settings) {
  const int page = Find(settings, "PageSize");
  if (page >= 0) {
    const String value = settings[page].value;
    settings.Insert(page + 1, {"CustomPageSize", "False"});
    settings.Insert(page + 2, {"ZQPrintSize", value});
    settings.Insert(page + 3, {"CustomPrintSize", "False"});
    return;
  }
  const int custom = Find(settings, "CustomPageSize");
  if (custom >= 0) {
    // Copied out before the inserts, which move the entries. The first insert pushes the custom
    // entry to custom + 1, so the next two go to custom + 2 and custom + 3.
    const String value = settings[custom].value;
    settings.Insert(custom, {"PageSize", "CustomPageSize0"});
    settings.Insert(custom + 2, {"ZQPrintSize", "CustomPrintSize"});
    settings.Insert(custom + 3, {"CustomPrintSize", value});
  }
}

// Works only when both booklet keys are present and the booklet type begins with TwoUp or
// WrapCoverBook; otherwise nothing is touched. It collects the cover's own settings, with starred
// keys, and has the UI session add them to the job as a cover range.
void BookletCover(CQVWServer& server, KeyValuePairList& settings, KeyValuePairList& job) {
  if (Find(settings, "ZQBookCoverEnabled") < 0 || Find(settings, "ZQRIPBooklet") < 0) return;
  const String booklet = Value(settings, "ZQRIPBooklet");
  const bool twoUp = booklet.StartsWith("TwoUp");
  if (!twoUp && !booklet.StartsWith("WrapCoverBook")) return;
  const int32_t index = server.SessionIndex();
  bool byName = false;
  // The catalog ID is preferred, and the name is used only when there is none. byName tells the
  // lookup which of the two it gets.
  String entry = Value(settings, "ZQCoverSizePCMID");
  if (entry.empty()) {
    entry = Value(settings, "ZQCoverSizePCName");
    byName = true;
  }
  KeyValuePairList cover;
  bool sizeKnown = false;
  if (!entry.empty()) {
    job.RemoveAll(byName ? "ZQCoverSizePCName" : "ZQCoverSizePCMID", false);
    WithSession(index, [&](QVUISession& s) { return s.GetPaperCatalogEntrySettings(entry, byName, cover); });
    // A custom size counts unless it is empty or "False"; then the entry's page size is taken. The
    // cover list gets the starred key, the settings and the job the plain one.
    String size = Value(cover, "*CustomPageSize");
    if (size.empty() || size == "False") size = Value(cover, "*PageSize");
    cover.push_back({"*ZQBookCoverSize", size});
    settings.push_back({"ZQBookCoverSize", size});
    job.push_back({"ZQBookCoverSize", size});
    sizeKnown = true;
  }
  if (booklet.StartsWith("WrapCoverBook") && Find(settings, "ZQBookTrimType") >= 0) {
    KeyValuePairList trim;
    for (const StringPair& p : settings)
      if (p.key.StartsWith("ZQBook") || p.key == "PageSize") trim.push_back({Starred(p.key), p.value});
    const String type = Value(settings, "ZQBookTrimType");
    WithSession(index, [&](QVUISession& s) { return s.AddBookletTrimSettings(type, trim, job); });
  }
  // Runs backwards because Erase shifts only the entries behind i, which are done already.
  // "Cover_MediaType" loses its six leading characters and moves to the cover as "*MediaType".
  // Size keys are copied, not moved, and only if no catalog entry gave a size.
  for (std::size_t i = job.size(); i-- > 0;) {
    const String key = job[i].key;
    if (key.StartsWith("Cover_")) {
      cover.push_back({Starred(key.Mid(6)), job[i].value});
      job.Erase(i);
    } else if (!sizeKnown && IsSizeKey(key)) {
      cover.push_back({Starred(key), job[i].value});
    }
  }
  WithSession(index, [&](QVUISession& s) { return s.AddBookletCoverRange(cover, twoUp, job); });
}

}  // namespace

// Collects the action's settings, lays them over the job's stored ones, writes the result to the
// server and the settings server, applies the imposition and saves the job back. An empty jobId
// means settings without a server job: nothing stored is read and no job attributes are set.
void ApplyActionSettings(CQVWServer& server, const String& jobId, const XMLElement& root, const String& name) {
  KeyValuePairList settings = Attributes(FindElement(root, L"Settings"));
  String source;
  root.GetAttribute(L"Source", source);
  KeyValuePairList impose;

  // Replaces the VP entry with the settings of the logical printer it names, at the same position
  // and in the printer's order. If the lookup fails or there is no server-data session, VP stays
  // an ordinary setting.
  const int vp = Find(settings, "VP");
  if (vp >= 0 && server.SdmHandle()) {
    KeyValueArray* printer = nullptr;
    KeyValueArray* second = nullptr;
    const std::u16string printerName = qvtext::ToUtf16(settings[vp].value);
    if (zqsdm::SDMGetLogicalPrinterLists(server.SdmHandle(), printerName.c_str(), &printer, &second) == 0) {
      // Must come before the Erase, which removes the entry copied here. The imposition gets VP
      // only if the printer's second list has entries.
      if (second && second->count) impose.push_back(settings[vp]);
      settings.Erase(vp);
      std::size_t at = vp;
      for (const StringPair& p : zqsdm::FromKeyValueArray(printer)) settings.Insert(at++, {Starred(p.key), p.value});
    }
    zqsdm::SDMFreeTyped(printer);
    zqsdm::SDMFreeTyped(second);
  }
  // Runs after the printer's settings are in, but their keys are starred, so a "*PageSize" from
  // the printer does not set off these rules.
  SizeRules(settings);
  // Numbered variants share one key: "Imp_PageOffset2" is passed on as "Imp_PageOffset".
  for (const StringPair& p : Attributes(FindElement(root, L"ImposeSettings")))
    impose.push_back({p.key.StartsWith("Imp_PageOffset") ? String("Imp_PageOffset") : p.key, p.value});
  const String templateName = Value(impose, "ZQImposeTemplate");

  // Without an imposition instance none of the collected settings is applied. Every return after
  // this line must go through ImposeDeleteInstance.
  if (!server.ImposeCreateInstance(nullptr)) return;
  server.BindJob(jobId);
  if (server.QvHandle() != -1) {
    int32_t index = server.SessionIndex();
    QVCreateUISession(static_cast<uint64_t>(server.QvHandle()), &index);
    server.SetSessionIndex(index);
  }
  if (settings.empty() && impose.empty()) {
    server.ImposeDeleteInstance();
    return;
  }
  const int32_t session = server.SessionIndex();
  KeyValuePairList job;
  if (!jobId.empty()) {
    KeyValueArray* stored = nullptr;
    if (SDMGetQuillset(server.SdmHandle(), jobId.mb_str(*wxConvCurrent), &stored) == 0) AppendArray(stored, job);
    zqsdm::SDMFreeTyped(stored);
    if (!templateName.empty()) SetOrAdd(job, "title", name + ".dbp");
  }
  // Works on a copy, so settings keeps the size as given and the imposition step below still reads
  // that. "210 297" parses as two numbers and is looked up as a sheet; "A4" does not and is taken
  // as it is.
  for (StringPair p : settings) {
    int a = 0, b = 0;
    if (p.key == "PageSize" && std::sscanf(Utf8(p.value).c_str(), "%d %d", &a, &b) == 2) {
      const std::u16string value = qvtext::ToUtf16(p.value);
      const QVChar16* values[1] = {value.c_str()};
      KeyValueArray* sheet = nullptr;
      String known;
      if (session >= 0 && QVGetSheetSizeInfo(session, 1, values, &sheet, 1) == 0 && sheet && sheet->count)
        known = qvtext::FromUtf16(sheet->pairs[0].value);
      // A sheet without a name is no known sheet.
      p.value = known.empty() ? String("CustomPageSize0") : known;
      if (sheet) QV1_1Free(reinterpret_cast<void**>(&sheet));
    }
    SetOrAdd(job, p.key, p.value);
  }
  {
    // Here the name comes before the ID, the reverse of the order in BookletCover. The catalog's
    // keys lose their star and are appended without replacing entries of the same key.
    String entry = Value(settings, "ZQPCName");
    bool byName = true;
    if (entry.empty()) {
      entry = Value(settings, "ZQPCMID");
      byName = false;
    }
    KeyValuePairList catalog;
    if (!entry.empty() &&
        WithSession(session, [&](QVUISession& s) { return s.GetPaperCatalogEntrySettings(entry, byName, catalog); }))
      for (const StringPair& p : catalog) job.push_back({RemoveLeadingChar(p.key, '*'), p.value});
  }
  // Must follow the merge above, because it searches the finished job list for cover and size
  // keys.
  BookletCover(server, settings, job);
  if (!jobId.empty()) {
    if (!settings.empty() || !templateName.empty()) {
      KeyValueArray* array = nullptr;
      if (zqsdm::ToKeyValueArray(job, &array) == 0) {
        const std::u16string id = qvtext::ToUtf16(jobId);
        zqsdm::SDMSetJobAttributes(server.SdmHandle(), id.c_str(), array);
      }
      zqsdm::SDMFreeTyped(array);
    }
    // Added only after the server's attributes were written, so the ID goes to the settings server
    // but not into the job's attributes.
    job.Insert(0, {"ID", jobId});
  }
  if (server.QvHandle() != -1) {
    KeyValueArray* array = PairListToKeyValueArray(job);
    QV1_1SetJobKeyValues(static_cast<uint64_t>(server.QvHandle()), array);
    DeleteKeyValueArray(array);
  }

  String templatePath;
  if (!templateName.empty()) {
    // A template may be given as a file path or as a name. A name is looked up in the list, where
    // the value is the name and the key the path; the first match counts.
    if (wxFileName::FileExists(templateName)) {
      templatePath = templateName;
    } else {
      KeyValuePairList templates;
      server.ImposeEnumerateTemplate(jobId, templateName, &templates);
      for (const StringPair& t : templates)
        if (t.value == templateName) {
          templatePath = t.key;
          break;
        }
    }
    // The template is set through ImposeSetTemplate, so it must not also count as a setting. The
    // list may be empty after this, which is why applied is tested as well.
    impose.RemoveAll("ZQImposeTemplate", false);
  }
  bool applied = false;
  if (!templatePath.empty() && wxFileName::FileExists(templatePath)) {
    server.ImposeSetTemplate(jobId, templatePath);
    applied = true;
  }
  if (applied || !impose.empty()) {
    const int duplex = Find(settings, "ZQDuplex");
    // Each insert goes to the front, so the last one ends up first. With a duplex setting and only
    // a print size, the list begins PageSize, ZQPrintSize, ZQDuplex, with PageSize holding the
    // print size's value.
    if (duplex >= 0) impose.Insert(0, settings[duplex]);
    int size = Find(settings, "PageSize");
    const bool print = size < 0;
    if (print) size = Find(settings, "ZQPrintSize");
    if (size >= 0) {
      impose.Insert(0, settings[size]);
      if (print) impose.Insert(0, {"PageSize", settings[size].value});
    }
    if (!source.empty()) impose.push_back({"Source", source});
    server.ImposeApplySettings(jobId, impose);
    if (session >= 0) QVSaveJobs(session);
  }

  // Save back the job this call handed in (the last one of the list), not
  // whichever job the list began with.
  if (server.QvHandle() != -1) {
    const uint64_t index = static_cast<uint64_t>(server.QvHandle());
    uint64_t count = 0;
    QV1_1GetJobCount(index, &count);
    QVChar16* id = nullptr;
    KeyValueArray* saved = nullptr;
    if (count > 0 && QV1_1GetJobKeyValues(index, static_cast<int32_t>(count - 1), &id, &saved) == 0 && saved) {
      const String idText = qvtext::FromUtf16(id);
      if (!id || !idText.empty()) {
        KeyValuePairList back;
        for (const StringPair& p : zqsdm::FromKeyValueArray(saved)) {
          // The stored template entry is dropped, and a non-empty ZQTemplatePath is saved under
          // its key instead, so the saved job names the template by path.
          if (p.key == "ZQImposeTemplate") continue;
          if (p.key == "ZQTemplatePath") {
            if (!p.value.empty()) back.push_back({"ZQImposeTemplate", p.value});
            continue;
          }
          back.push_back(p);
        }
        KeyValueArray* array = nullptr;
        if (zqsdm::ToKeyValueArray(back, &array) == 0) SDMSaveQuillset(server.SdmHandle(), id, array);
        zqsdm::SDMFreeTyped(array);
      }
    }
    // Freed only now because SDMSaveQuillset still reads the id. These blocks come from the
    // settings server and go back through QV1_1Free, not SDMFreeTyped.
    if (id) QV1_1Free(reinterpret_cast<void**>(&id));
    if (saved) QV1_1Free(reinterpret_cast<void**>(&saved));
    // The index is reset together with the deletion, so no later step uses a session that is gone.
    if (server.SessionIndex() >= 0) QV1_1DeleteUISession(server.SessionIndex());
    server.SetSessionIndex(-1);
  }
  server.ImposeDeleteInstance();
}

namespace {

// Each File child gives two entries: the operation with the source, then an empty key with the
// second attribute, whose name is in operation.value. For a conversion of a.pdf to b.pdf these are
// PDFFileConvert with a.pdf and an empty key with b.pdf.
KeyValuePairList CollectFileEntries(const XMLElement& root, const StringPair& operation) {
  KeyValuePairList list;
  for (const XMLElement* c = root.GetFirstChild(); c; c = c->GetNextSibling()) {
    if (!c->NameIs(L"File")) continue;
    String source, other;
    c->GetAttribute(L"Source", source);
    c->GetAttribute(operation.value, other);
    list.push_back({operation.key, source});
    list.push_back({String(), other});
  }
  return list;
}

}  // namespace

// The jobId pointer selects the work. Null means no upload: a PDF operation or plain settings. A
// pointer to null uploads the file and returns the new id through it. A pointer to an id skips
// both and only runs the action on that job.
int32_t RunDownloadJob(CQVWServer& server, const QVChar16* text, QVChar16** jobId) {
  // Owns the elements that root points into, so it must live until the last use of root.
  XMLParser parser;
  KeyValuePairList attributes;
  String action;
  const XMLElement* root = nullptr;
  if (ParseAction(text, parser)) {
    root = parser.GetRoot();
    attributes = Attributes(root);
    const int at = Find(attributes, "Action");
    if (at >= 0) {
      action = attributes[at].value;
      // Taken out so that it is not sent along as a job attribute in the upload below.
      attributes.Erase(at);
    }
  }
  const String name = Value(attributes, "Name");
  // A failed upload or PDF operation is answered, never taken for success.
  int32_t failure = 0;
  if (root) {
    if (!jobId) {
      const String type = Value(attributes, "Type");
      if (type == "PDFConvert")
        failure = server.ImposePDFFiles(CollectFileEntries(*root, {"PDFFileConvert", "Output"}));
      else if (type == "PDFPrint")
        failure = server.ImposePDFFiles(CollectFileEntries(*root, {"PDFFilePrint", "Range"}));
      else
        ApplyActionSettings(server, String(), *root, name);
    } else if (!*jobId) {
      QVChar16* created = nullptr;
      failure = zqsdm::SDMSendFileToQueue(server.SdmHandle(), attributes, &created);
      // An upload that reports success without an id counts as failed, since neither the settings
      // nor the action would have a job to work on.
      if (failure == 0 && !created) failure = QVW2_FAILED;
      if (failure == 0) {
        // The host frees the id with QVWFreeMemory: a block of the server-data allocator.
        const String id = qvtext::FromUtf16(created);
        delete[] created;
        if (zqsdm::CopyTextToSdmBlock(id, jobId))
          ApplyActionSettings(server, id, *root, name);
        else
          failure = QVW2_FAILED;
      }
    }
  }
  // Leaves before the action, so a job whose upload failed is not printed or deleted.
  if (failure != 0) return failure;
  if (action.empty()) return 0;
  String id;
  if (jobId) {
    id = *jobId ? String(qvtext::FromUtf16(*jobId)) : String();
  } else {
    // Without an id from the caller, the job is found by its title, which must equal Name exactly.
    // The first match in the server's list is taken.
    SDMJobList* list = nullptr;
    if (SDMGetServerJobList(server.SdmHandle(), &list, 0) == 0 && list) {
      for (uint64_t i = 0; i < list->count; ++i)
        if (String(qvtext::FromUtf16(list->entries[i].title)) == name) {
          id = qvtext::FromUtf16(list->entries[i].jobId);
          break;
        }
    }
    zqsdm::SDMFreeTyped(list);
  }
  // A job that is not found is answered with 0, before the action's name is looked at.
  if (id.empty()) return 0;
  const std::u16string id16 = qvtext::ToUtf16(id);
  // Action names are compared exactly, case included: "print" gives 8, "Print" leaves -1. With -1
  // only flattenPDF is still accepted, and any other name is answered with QVW2_FAILED.
  int code = -1;
  if (action == "process") code = 6;
  if (action == "print") code = 8;
  if (action == "delete") code = 5;
  if (action == "printanddelete") code = 13;
  if (code >= 0) return zqsdm::SDMJobAction(server.SdmHandle(), id16.c_str(), code);
  if (action == "flattenPDF") return server.ImposePopulateTemplate(id, Value(attributes, "Output"));
  return QVW2_FAILED;
}

}  // namespace qvwxw

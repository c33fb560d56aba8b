/*
 * Fills the choice lists for one session. Media types and colours start from fixed names, then
 * Finish adds the user's names, the separator and the custom entry in that order. Catalog and bin
 * lists come from the session's control info, and nothing is added when there is none. The lists
 * are appended to and not cleared, so a caller that refills one has to empty it first.
 */
#include "quillset/ui/mixedmedia/MediaMappingChoices.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include <string>

#include "platform/os/FileRead.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/session/QVUISession.h"

namespace {

const wchar_t kSeparator[] = L"---------------------";

// The top bit alone decides: 0 and 1 count as success, 0x80000100 as failure.
bool MmcSucceeded(ZQResult r) { return (static_cast<uint32_t>(r) & 0x80000000u) == 0; }

const ZQControlInfo* ModelOf(int32_t session) {
  QVUISession* s = GetUISession(session);
  return s ? s->GetControlInfo() : nullptr;
}

String CustomEntryPath(int32_t session) {
  QVUISession* s = GetUISession(session);
  QVResourceManager* r = s ? s->GetResourceManager() : nullptr;
  return r ? r->GetSpdCustomEntryPath() : String();
}

// A value as the configuration format writes it: surrounding quotes go and
// backslash escapes are read.
String Unquote(String v) {
  v.Trim(true).Trim(false);
  // The quotes go only as a pair, so a value with a single leading quote keeps it. They go before
  // the escapes are read, so an escaped quote inside the value survives.
  if (v.length() >= 2 && v[0] == L'"' && v.Last() == L'"') v = v.Mid(1, v.length() - 2);
  String out;
  for (size_t i = 0; i < v.length(); ++i) {
    wxUniChar c = v[i];
    // A backslash at the very end has no partner and is kept. Before any character but n and t it
    // just drops out, so two backslashes give one.
    if (c == L'\\' && i + 1 < v.length()) {
      const wxUniChar n = v[++i];
      out += n == L'n' ? wxUniChar(L'\n') : n == L't' ? wxUniChar(L'\t') : n;
    } else {
      out += c;
    }
  }
  return out;
}

void Finish(wxArrayString& out, const std::vector<String>& user) {
  for (const String& v : user) out.Add(v);
  out.Add(kSeparator);
  out.Add(Translate(L"Custom..."));
}

}  // namespace

std::vector<String> ReadConfigGroupValues(const String& path, const String& group) {
  std::vector<String> values;
  if (path.empty()) return values;
  std::string bytes;
  if (qvos::ReadWholeFile(path, bytes) != qvos::FileReadResult::kOk) return values;
  const String text(bytes.data(), wxConvAuto(), bytes.size());
  bool inGroup = false;
  // The escape character 0 turns off the backslash handling of wxSplit, so the backslashes reach
  // Unquote intact.
  for (String line : wxSplit(text, L'\n', 0)) {
    line.Trim(true).Trim(false);
    if (line.empty() || line[0] == L';' || line[0] == L'#') continue;
    if (line[0] == L'[') {
      String name = line.Mid(1).BeforeFirst(L']');
      name.Trim(true).Trim(false);
      // Headers with and without a leading slash name the same group. The comparison heeds case,
      // and a group that occurs twice gives the values of both places.
      if (name.StartsWith(L"/")) name.Remove(0, 1);
      inGroup = name == group;
      continue;
    }
    if (!inGroup) continue;
    const int eq = line.Find(L'=');
    if (eq == wxNOT_FOUND) continue;
    // The line is cut at its first equals sign, so a=b=c gives b=c.
    values.push_back(Unquote(line.Mid(static_cast<size_t>(eq) + 1)));
  }
  return values;
}

void MediaTypeChoices(wxArrayString& out, int32_t session) {
  for (const wchar_t* name : {L"Ignore", L"Plain", L"Transparency", L"Preprinted", L"Tabstock", L"Labels", L"Recycled",
                              L"Prepunched", L"Heavy", L"Extraheavy", L"Lightpaper", L"HeavyTabstock"})
    out.Add(name);
  const ZQControlInfo* m = ModelOf(session);
  if (m && m->IsAddLetterHeadMediaType()) out.Add(L"Letterhead");
  Finish(out, ReadConfigGroupValues(CustomEntryPath(session), L"MediaType"));
}

void MediaColorChoices(wxArrayString& out, int32_t session) {
  for (const wchar_t* name :
       {L"Ignore", L"Clear", L"White", L"Red", L"Green", L"Blue", L"Pink", L"Yellow", L"Buff", L"GoldenRod"})
    out.Add(name);
  Finish(out, ReadConfigGroupValues(CustomEntryPath(session), L"MediaColor"));
}

void PaperCatalogChoices(wxArrayString& out, int32_t session) {
  const ZQControlInfo* m = ModelOf(session);
  if (!m) return;
  std::vector<String> texts;
  m->GetOptionDisplayTexts(L"*ZQPCMID", texts);
  for (const String& t : texts) out.Add(t);
}

void OutputBinChoices(wxArrayString& out, int32_t session) {
  const ZQControlInfo* m = ModelOf(session);
  if (!m) return;
  std::vector<String> texts;
  m->GetOptionDisplayTexts(L"*ZQOutputBin", texts);
  for (const String& display : texts) {
    String value;
    if (!MmcSucceeded(m->DisplayToValue(L"*ZQOutputBin", display, value, true, 0))) continue;
    // Starts as true, so a bin is listed only when the query succeeds and clears it.
    bool inForce = true;
    if (!MmcSucceeded(m->HasConstraintInForce(StringPair(L"*ZQOutputBin", value), inForce)) || inForce) continue;
    out.Add(display);
  }
}

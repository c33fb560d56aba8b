/*
 * Turns the settings shown on a window's tabs into an HTML summary and prints it. PrintSummary
 * takes the window's printer, has BuildFrameSummaryDocument write one block per job, and hands the
 * text to the installed print target or else to the toolkit's. For a block, CollectSummaryPages
 * lists the keys the tabs show, and FrameRowSource answers what they are called and which values
 * they have. The manager's imposed flag is state shared with the rest of the session: it is
 * changed for each job while the document is built and put back afterwards.
 */
#include "quillset/ui/mainwindow/SummaryPrint.h"

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include <wx/datetime.h>
#include <wx/generic/printps.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mixedmedia/MixedMediaRules.h"

namespace {

qv::Seam<SummaryPrintTarget*>& TargetSeam() {
  static qv::Seam<SummaryPrintTarget*> target;
  return target;
}

// One HTML printer per main window, deleted with the window.
std::map<const wxWindow*, std::unique_ptr<wxHtmlEasyPrinting>>& Printers() {
  static std::map<const wxWindow*, std::unique_ptr<wxHtmlEasyPrinting>> printers;
  return printers;
}

// Reusing the printer lets the page setup and print settings held by wxHtmlEasyPrinting last from
// one summary to the next while the window lives.
wxHtmlEasyPrinting* PrinterFor(QVFrameBase& frame) {
  wxWindow* window = frame.GetFrameWindow();
  auto& printers = Printers();
  auto it = printers.find(window);
  if (it != printers.end()) return it->second.get();
  wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
  // Named after the dialog that holds the window; no name when embedded.
  const QVUISession* session = GetUISession(frame.GetSessionIndex());
  const bool dialog = session && session->GetUIManager() && session->GetUIManager()->GetDialog();
  auto printer = std::make_unique<wxHtmlEasyPrinting>(dialog && top ? top->GetTitle() : wxString(), top);
  printer->SetFonts(SummaryFontFace(), SummaryFontFace(), SummaryFontSizes());
  // Destroy events travel up from child windows, so the handler compares the sender; otherwise the
  // end of any child control would delete the printer. Skip lets other handlers see the event too.
  window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == window) Printers().erase(window);
    e.Skip();
  });
  // Taken before the move, which leaves `printer` empty.
  wxHtmlEasyPrinting* made = printer.get();
  printers.emplace(window, std::move(printer));
  return made;
}

// The summary's questions, answered by the frame's pages, model and session.
class FrameRowSource : public qvmain::SummaryRowSource {
 public:
  // Follows the session's model pointer at once, so a caller has to check that it is not null.
  // Only references are kept: the source must not outlive the frame, the session or the model.
  FrameRowSource(QVFrameBase& frame, QVUISession& session) : m_frame(frame), m_session(session),
                                                          m_model(*session.GetControlInfo()) {}
  String Translate(const String& text) const override { return ::Translate(text); }
  // The model's calls report success as 0. `value` is written only when the result is true.
  bool JobValue(const String& key, int job, String& value) const override {
    StringPair kv(key, String());
    // No job: the value the window shows.
    if (job < 0) {
      if (!m_model.FindControl(key) || m_model.GetCurrentValue(key, kv.value) != 0) return false;
      value = kv.value;
      return true;
    }
    // The no-value marker is no value.
    if (m_model.GetJobValue(job, kv) != 0 || (!kv.value.empty() && IsEmptyString(kv.value))) return false;
    // An empty value still counts as a value; only a text that is not empty and that IsEmptyString
    // takes for the marker is turned down.
    value = kv.value;
    return true;
  }
  std::vector<StringPair> MixedMediaEntries(int job) const override {
    std::vector<StringPair> list;
    // A failed read may leave part of a list behind, so it is emptied.
    if (m_model.GetMixedMediaSetting(job, list) != 0) list.clear();
    return list;
  }
  bool ControlLabel(const String& key, String& label) const override {
    QVUIBase* control = Control(key);
    if (!control) return false;
    label = control->GetControlLabel();
    // A single & marks the shortcut letter and a double one stands for a real &. The pairs are
    // hidden behind a placeholder character first, or the next step would delete them: "R&&D
    // &Mode" ends as "R&D Mode".
    label.Replace(L"&&", L"\x01");
    label.Replace(L"&", L"");
    label.Replace(L"\x01", L"&");
    return !label.empty();
  }
  String DisplayName(const String& key) const override {
    String text;
    if (m_session.GetKeyDisplayName(key, text) != 0) text.clear();
    // Without a name of its own, the key's words, never the key itself.
    return qvui::ReadableKeyName(text, key);
  }
  // A conversion that gives no text counts as none.
  bool PageSizeDisplay(const StringPair& keyValue, int job, String& text) const override {
    return m_model.PageSizeValueToDisplay(keyValue, text, job) && !text.empty();
  }
  // The control words its own value, whatever the job. Without a control for the key on some tab
  // the result is false.
  bool ControlValueToDisplay(const String& key, const String& value, int, String& text) const override {
    QVUIBase* control = Control(key);
    return control && control->ValueToDisplay(value, text) && !text.empty();
  }
  String ModelDisplay(const String& key, const String& value, int job) const override {
    return m_model.ShownValueText(key, value, job);
  }
  // An entry's heading and values in the media list's words: Page Range,
  // Before 5,7, Document Setting; never the keys or insert marks they are
  // stored as.
  bool MixedMediaLabel(const String& keyword, String& label) const override {
    return qvmm::MixedMediaLabel(keyword, SheetWording(), label);
  }
  // Page range keys and attribute keys are worded as ranges, the other keywords as setting values.
  // The answer is true in either case, even if the text is empty.
  bool MixedMediaValueToDisplay(const String& keyword, const String& value, String& text) const override {
    if (m_model.IsMixedMediaKey(keyword) || m_model.IsMixedMediaAttributeKey(keyword))
      text = qvmm::RangeDisplayText(0, value, SheetWording(), false);
    else text = qvmm::ValueDisplayText(m_model, keyword, value, ::Translate(L"Document Setting"));
    return true;
  }
  bool IsSecret(const String& key) const override { return m_model.IsCredential(key); }

 private:
  // Tabs are searched in their order, so when several show the same key, the first one's control
  // gives the label and the value text.
  QVUIBase* Control(const String& key) const {
    for (int i = 0; i < m_frame.GetTabCount(); ++i)
      if (QVUIBase* c = m_frame.GetPage(i)->ControlForKey(key)) return c;
    return nullptr;
  }
  // Read anew at each call and not kept, because BuildFrameSummaryDocument changes the flag from
  // job to job.
  bool SheetWording() const { return m_session.GetUIManager() && m_session.GetUIManager()->m_bJobsImposed; }
  QVFrameBase& m_frame;
  QVUISession& m_session;
  const ZQControlInfo& m_model;
};

class ToolkitTarget : public SummaryPrintTarget {
 public:
  bool Print(wxHtmlEasyPrinting& printer, const String& html, const String& footer) override {
    // PrintText uses the footer the printer holds, so it has to be set first. wxPAGE_ALL covers
    // odd and even pages.
    printer.SetFooter(footer, wxPAGE_ALL);
    return printer.PrintText(html, wxString());
  }
};

}  // namespace

SummaryPrintTarget::~SummaryPrintTarget() = default;

// The target is not owned: it has to stay alive until another one is set. Null brings the
// toolkit's printing back.
SummaryPrintTarget* SetSummaryPrintTarget(SummaryPrintTarget* target) { return TargetSeam().Set(target); }

String SummaryFontFace() { return QVResourceManager::GetFontFaceName(); }

// wxWidgets wants seven sizes, one for each HTML font size from 1 to 7. The array is static
// because its address is handed out.
const int* SummaryFontSizes() {
  static const int sizes[7] = {7, 8, 10, 12, 16, 22, 30};
  return sizes;
}

// Prints to the file `m_path` without a dialog. PrintText would open one, so the printout is put
// together here with the fonts and footer the window's printer also gets.
bool SummaryFileTarget::Print(wxHtmlEasyPrinting& printer, const String& html, const String& footer) {
  printer.SetFooter(footer, wxPAGE_ALL);
  wxHtmlPrintout printout(printer.GetName());
  printout.SetFonts(SummaryFontFace(), SummaryFontFace(), SummaryFontSizes());
  printout.SetFooter(footer, wxPAGE_ALL);
  printout.SetHtmlText(html, wxString(), true);
  // A copy, so that the file name and the file mode do not stay in the window's printer for later
  // prints.
  wxPrintData data(*printer.GetPrintData());
  data.SetFilename(m_path);
  data.SetPrintMode(wxPRINT_MODE_FILE);
  wxPrintDialogData dialogData(data);
  // Every page: without a dialog nobody picks a range.
  dialogData.SetAllPages(true);
  dialogData.SetFromPage(1);
  dialogData.SetToPage(32000);
  wxPostScriptPrinter postScript(&dialogData);
  // The last argument turns the print dialog off. As the printer is a wxPostScriptPrinter, the
  // file holds PostScript.
  return postScript.Print(nullptr, &printout, false);
}

// Gives one entry per tab, in tab order. A tab that is not built has a title and no settings;
// without a model the result is empty.
std::vector<qvmain::SummaryPage> CollectSummaryPages(QVFrameBase& frame) {
  std::vector<qvmain::SummaryPage> pages;
  QVUISession* session = GetUISession(frame.GetSessionIndex());
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return pages;
  for (int i = 0; i < frame.GetTabCount(); ++i) {
    QVGroupPanel* page = frame.GetPage(i);
    qvmain::SummaryPage p;
    p.title = Translate(page->GetTitle());
    int32_t id = -1;
    // Marks the summary tab itself. `id` starts at -1 and counts only if the group was found.
    p.summary = model->GetGroupId(page->GetGroupName(), id) == 0 && id == kPaneSummary;
    if (page->IsBuilt()) {
      // The sub-groups' settings, each list under its title.
      std::vector<std::pair<String, std::vector<String>>> sections;
      std::set<String> inSections;
      std::vector<StringPair> subGroups;
      model->GetSubGroups(page->GetGroupName(), subGroups);
      for (const StringPair& sub : subGroups) {
        std::vector<String> subKeys;
        model->GetSubGroupKeys(page->GetGroupName(), sub.key, subKeys);
        std::vector<String> shown;
        for (const String& key : subKeys)
          if (page->ControlForKey(key)) shown.push_back(key);
        // A sub-group with no control on the page gets no title either.
        if (shown.empty()) continue;
        // Must come before the next line, which moves `shown` away. The set keeps these keys out
        // of the page's own settings; a key in two sub-groups is still listed under both.
        inSections.insert(shown.begin(), shown.end());
        sections.emplace_back(sub.value.empty() ? sub.key : sub.value, std::move(shown));
      }
      // First the page's own controls: its group's settings in their order,
      // then what else it shows (Quick Access shows other tabs' settings).
      std::vector<String> keys;
      model->GetGroupKeys(page->GetGroupName(), keys, true);
      for (const String& key : keys)
        if (page->ControlForKey(key) && !inSections.count(key)) p.entries.push_back(key);
      // Adds what the group's key list did not name. Controls without a key are passed over, and
      // the search in `entries` keeps a key from being listed twice.
      for (QVUIBase* control : page->Controls()) {
        const String& key = control->GetKey();
        if (!key.empty() && !inSections.count(key) &&
            std::find(p.entries.begin(), p.entries.end(), key) == p.entries.end())
          p.entries.push_back(key);
      }
      for (const auto& section : sections) {
        // Titles share the list with the keys and get a space in front. A page with its own key C
        // and a sub-group Trays holding A and B gives C, " Trays", A, B.
        p.entries.push_back(L" " + section.first);
        p.entries.insert(p.entries.end(), section.second.begin(), section.second.end());
      }
    }
    pages.push_back(std::move(p));
  }
  return pages;
}

// The caller owns the source and has to drop it before the frame or session goes. Null means there
// is no session or no model.
std::unique_ptr<qvmain::SummaryRowSource> NewFrameRowSource(QVFrameBase& frame) {
  QVUISession* session = GetUISession(frame.GetSessionIndex());
  if (!session || !session->GetControlInfo()) return nullptr;
  return std::make_unique<FrameRowSource>(frame, *session);
}

// Collects the pages anew at each call, so a document of five jobs walks through the tabs five
// times.
String BuildFrameJobSummary(QVFrameBase& frame, int job) {
  String rows;
  QVUISession* session = GetUISession(frame.GetSessionIndex());
  if (!session || !session->GetControlInfo()) return rows;
  FrameRowSource source(frame, *session);
  qvmain::AppendJobSummaryRows(rows, CollectSummaryPages(frame), source, job);
  return rows;
}

String BuildFrameSummaryDocument(QVFrameBase& frame) {
  QVUISession* session = GetUISession(frame.GetSessionIndex());
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  const int count = jobs ? static_cast<int>(jobs->Jobs().size()) : 0;
  // The count is of all jobs, not just the selected ones. An empty text tells PrintSummary that
  // there is nothing to print.
  if (!session || count == 0 || frame.GetTabCount() == 0) return String();
  String serverText;
  if (QVServer* server = session->GetServer()) {
    String info0;
    server->GetServerInfo(0, info0);
    serverText = qvmain::SummaryServerText(info0, server->GetServerKey());
  }
  QVUIManager* manager = session->GetUIManager();
  const bool imposed = manager ? manager->m_bJobsImposed : false;
  std::vector<qvmain::SummaryJob> blocks;
  for (int i = 0; i < count; ++i) {
    // Set from this job alone and before its rows are built, since the row source reads the flag
    // to choose its wording for mixed media.
    if (manager) manager->m_bJobsImposed = jobs->GetJobsImposeFlag({i});
    blocks.push_back({jobs->GetJobName(i), BuildFrameJobSummary(frame, i)});
  }
  // Puts back the flag saved before the loop; a return added in between would leave the window
  // with the last job's wording.
  if (manager) manager->m_bJobsImposed = imposed;
  return qvmain::BuildSummaryDocument(Translate(L"Summary"), Translate(L"Server"), serverText, Translate(L"Job"),
                                      blocks);
}

void PrintSummary(QVFrameBase& frame) {
  wxHtmlEasyPrinting* printer = PrinterFor(frame);
  const wxDateTime now = wxDateTime::Now();
  const String html = BuildFrameSummaryDocument(frame);
  if (!printer || html.empty()) return;
  // Date and time are written year first and in 24 hours whatever the locale; only the page text
  // is translated.
  const String footer =
      qvmain::BuildSummaryFooter(now.Format("%Y-%m-%d"), now.Format("%H:%M:%S"),
                                 qvmain::PageTextTemplate(wxGetTranslation("Page %d of %d")));
  // Holds no data, so one object can serve every window.
  static ToolkitTarget toolkit;
  SummaryPrintTarget* target = TargetSeam() ? TargetSeam().Get() : &toolkit;
  target->Print(*printer, html, footer);
}

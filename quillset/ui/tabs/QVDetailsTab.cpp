/*
 * Fills a summary list with groups of settings, one column per job, and lets a cell be changed
 * through a popup. The panes are picked first, each group's keys are gathered when it is needed,
 * and each key is then turned into a text, a locked flag and an editable flag at the same row
 * index. Columns, groups and the table of editable flags have to exist before cells are filled,
 * because the filling code indexes them directly. A click or key press starts a deferred edit that
 * narrows the job selection, runs the popup, applies its value, reports the changed keys and
 * restores the selection. While the value is being applied, a suspend flag keeps the cells from
 * updating, so they are read again once afterwards.
 */
#include "quillset/ui/tabs/QVDetailsTab.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/ui/mainwindow/FrameIds.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/ChangeRules.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/tabs/QVLayoutTab.h"
#include "quillset/ui/tabs/SummaryTabRules.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "quillset/ui/mainwindow/SummaryPrint.h"
#include "quillset/ui/mainwindow/SummaryRules.h"
#include "quillset/uibase/controls/Events.h"

namespace {

// Made on the first call, so it can be used during static initialisation in whatever order files
// are initialised.
qv::Seam<QVDetailsControls::ColourExpertOpener>& ColourExpert() {
  static qv::Seam<QVDetailsControls::ColourExpertOpener> opener;
  return opener;
}

// While no runner is installed, EditSummary falls back to the dialog's own ShowModal.
qv::Seam<QVDetailsControls::PopupRunner>& Runner() {
  static qv::Seam<QVDetailsControls::PopupRunner> runner;
  return runner;
}

// With booklet maker version 30 or later this key takes its text from the Layout tab's summary,
// and it is the one booklet maker key that UpdateKeyRows still refreshes.
const wchar_t kRipBooklet[] = L"*ZQRIPBooklet";

// Drops every copy and keeps the order of the rest: {A, B, A} without A gives {B}. The key must
// not refer to an element of the same vector, since elements move while they are compared.
void RemoveAll(std::vector<String>& keys, const String& key) {
  keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

// A linear search over a vector, so that lists can drop duplicates and still keep the order in
// which keys arrived.
bool Holds(const std::vector<String>& keys, const String& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

QVDetailsControls::ColourExpertOpener QVDetailsControls::SetColourExpertOpener(ColourExpertOpener opener) {
  return ColourExpert().Set(std::move(opener));
}

QVDetailsControls::PopupRunner QVDetailsControls::SetPopupRunner(PopupRunner runner) {
  return Runner().Set(std::move(runner));
}

// Host kind and booklet maker generation are read once here and not followed later; without a
// session or model both flags stay false. The list itself waits for CreateSummary.
QVDetailsControls::QVDetailsControls(int instance, QVGroupPanel* panel, QVFrameBase* frame)
    : wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "details"),
      m_instance(instance),
      m_panel(panel),
      m_frame(frame) {
  QVUISession* session = GetUISession(instance);
  if (session && session->GetUIManager()) m_vpHost = session->GetUIManager()->GetKind() == kHostVP;
  if (const ZQControlInfo* model = Model()) m_bookletMaker3 = model->m_iBMVersion >= 30;
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

QVDetailsControls::~QVDetailsControls() = default;

// Looked up on each call instead of being kept, so callers test the result for null every time.
const ZQControlInfo* QVDetailsControls::Model() const {
  QVUISession* session = GetUISession(m_instance);
  return session ? session->GetControlInfo() : nullptr;
}

// Arrival order is kept, because OnPopupClosed reports the pending keys in that order.
void QVDetailsControls::AddPendingKey(const String& key) {
  if (m_editing && !Holds(m_pendingKeys, key)) m_pendingKeys.push_back(key);
}

// Records only the pane and its page; the keys stay empty until FillGroupKeys runs. Without a
// model, session or frame the list of groups is left empty.
void QVDetailsControls::BuildGroups() {
  m_groups.clear();
  const ZQControlInfo* model = Model();
  QVUISession* session = GetUISession(m_instance);
  if (!model || !session || !m_frame) return;
  for (int i = 0; i < m_frame->GetTabCount(); ++i) {
    QVGroupPanel* page = m_frame->GetPage(i);
    // The tab's own page is passed over, so the summary does not list itself.
    if (!page || page == m_panel) continue;
    const String& name = page->GetGroupName();
    if (name == L"KDSummary" || name == L"KDAbout" || name == L"KDPrinterStatus") continue;
    int32_t id = -1;
    model->GetGroupId(name, id);
    // Tested besides the names above, so a pane with the summary's id is left out under another
    // name too.
    if (id == kPaneSummary) continue;
    QVDetailsGroup group;
    group.pane = StringPair(name, page->GetTitle());
    group.page = page;
    m_groups.push_back(std::move(group));
  }
}

// Keys come first from the model's order, then from the page's remaining controls. If the model
// lists A, B, C and the page has controls for A, C and D, the rows are A, C, D.
void QVDetailsControls::FillGroupKeys(size_t index) {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetUISession(m_instance);
  if (index >= m_groups.size() || !model || !session) return;
  QVDetailsGroup& group = m_groups[index];
  if (group.filled || !group.page) return;
  // Set before the page is built, so a nested request for the same group returns at once, and a
  // group that ends up without keys is not gathered again.
  group.filled = true;
  // Each group lists what its tab shows.
  QVGroupPanel* page = group.page;
  // The controls must exist before ControlForKey is asked, or a tab that was never opened would
  // give no rows.
  page->BuildPage();
  const String& name = group.pane.key;
  int32_t id = -1;
  model->GetGroupId(name, id);
  std::vector<String> keys;
  model->GetGroupKeys(name, keys, false);
  for (const String& key : keys)
    if (page->ControlForKey(key) && !Holds(group.keys, key)) group.keys.push_back(key);
  // What else the tab shows, in its order: Quick Access shows the settings
  // of other tabs.
  for (QVUIBase* control : page->Controls())
    if (!control->GetKey().empty() && !Holds(group.keys, control->GetKey())) group.keys.push_back(control->GetKey());
  // This key is added on the strength of the model alone, without asking whether the page has a
  // control for it.
  const String mixedMedia = model->GetMixedMediaKey();
  if (id == qvdetails::kTabMedia && model->GetMixedMediaInfo() && !mixedMedia.empty() && !Holds(group.keys, mixedMedia))
    group.keys.push_back(mixedMedia);
  // Runs before hidden keys are removed, so that its result is filtered as well.
  qvdetails::AdjustGroupKeys(*model, id, m_bookletMaker3, group.keys);
  group.keys.erase(std::remove_if(group.keys.begin(), group.keys.end(),
                                  [&](const String& k) { return model->IsHiddenInDriverUI(k); }),
                   group.keys.end());
  // The edit kinds run parallel to the keys, so they are worked out only after the last change to
  // the key list.
  for (const String& key : group.keys)
    group.editKinds.push_back(qvdetails::EditKind(*model, key, session->GetControlKind(key)));
}

// Called by the list when a group opens; a group that is already filled returns at once. The rows
// are set before the cells, because texts and flags are matched to rows by index.
void QVDetailsControls::FillOpenedGroup(int group) {
  if (!m_summary || group < 0 || static_cast<size_t>(group) >= m_groups.size() || m_groups[group].filled) return;
  FillGroupKeys(static_cast<size_t>(group));
  std::vector<StringPair> rows;
  for (const String& key : m_groups[static_cast<size_t>(group)].keys) rows.emplace_back(key, GetSummaryLabel(key));
  m_summary->SetGroupItems(group, rows, {}, {});
  for (size_t c = 0; c < m_columnJobs.size(); ++c) {
    std::vector<String> texts;
    std::vector<bool> locked, editable;
    CellsOf(group, static_cast<int>(c), texts, locked, editable);
    // The summary shows the rows it now has as it opens the group.
    m_summary->StoreGroupCells(group, static_cast<int>(c), texts, locked);
    m_editable[static_cast<size_t>(group)][c] = editable;
  }
  m_summary->WidenLabelColumn();
}

// Tries the fixed Mixed Media name, then the label on the window, then the session's display name,
// and at last uses the key itself, so a row does not lose its label when a lookup fails.
String QVDetailsControls::GetSummaryLabel(const String& key) const {
  const ZQControlInfo* model = Model();
  if (model && !model->GetMixedMediaKey().empty() && key == model->GetMixedMediaKey()) return Translate(L"Mixed Media");
  String label;
  if (m_frame && m_frame->GetKeyLabel(key, label) == 0 && !label.empty()) {
    label.Replace(L":", L"");
    // A doubled ampersand stands for a real one, so it is parked as \x01 while the single mnemonic
    // marks are removed. "R&&D &Size:" becomes "R&D Size".
    label.Replace(L"&&", L"\x01");
    label.Replace(L"&", L"");
    label.Replace(L"\x01", L"&");
    return label;
  }
  QVUISession* session = GetUISession(m_instance);
  if (!session || session->GetKeyDisplayName(key, label) != 0 || label.empty()) label = key;
  return label;
}

bool QVDetailsControls::GetCellText(int job, const String& key, String& text) const {
  text.clear();
  return m_frame && GetFrameCellText(*m_frame, m_instance, job, key, text);
}

void QVDetailsControls::GetJobValueText(int instance, int job, const String& key, String& text) const {
  text.clear();
  if (instance == m_instance) GetCellText(job, key, text);  // empty when it cannot be read
}

// False means that the value could not be read; true with an empty text means that the job's value
// shows as nothing. The special cases return early, and the general display routes follow in a
// fixed order.
bool QVDetailsControls::GetFrameCellText(QVFrameBase& frame, int instance, int job, const String& key, String& text) {
  text.clear();
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return false;
  std::unique_ptr<qvmain::SummaryRowSource> source = NewFrameRowSource(frame);
  if (!source) return false;
  // The third-generation booklet maker's type: the Layout tab's summary.
  if (model->m_iBMVersion >= 30 && key == kRipBooklet)
    if (auto* layout = dynamic_cast<QVLayoutControls*>(frame.GetLayoutControls())) {
      text = layout->GetLayoutSummary(job);
      return true;
    }
  String value;
  if (!source->JobValue(key, job, value)) return false;
  const int32_t kind = session->GetControlKind(key);
  // Unit sizes and margins: the window's control writes the number with its
  // unit, millimetres as "mm".
  if (!value.empty() && (kind == qvui::kKindUnitSize || kind == qvui::kKindMargin))
    if (auto* size = dynamic_cast<QVUIUnitSize*>(frame.FindControlForKey(key))) {
      // The read's result is not checked, so the unit helpers get an empty string when JobValue
      // leaves v untouched.
      auto jobValue = [&](const wchar_t* k) {
        String v;
        source->JobValue(k, job, v);
        return v;
      };
      // The unit is taken from the same job as the value, because jobs in neighbouring columns may
      // use different units and the one control formats them all.
      if (ZQControlInfo::IsImageOffsetKey(key)) {
        size->SetDisplayUnit(qvdetails::ImageUnitOf(jobValue(L"*ZQImageUnit")));
      } else if (key == L"*ZQCreaseUnit" || model->IsCreaseOrEdgeTrimKey(key)) {
        String format, unit;
        qvdetails::CreaseFormatOf(jobValue(L"*ZQCreaseUnit"), format, unit);
        size->SetNumberFormat(format);
        size->SetDisplayUnit(unit);
      }
      text = qvdetails::LowerMillimetres(size->FormatWithUnit(value));
      return true;
    }
  String shown;
  // The page size route is asked even for an empty value, the control's conversion only for one
  // that is not empty. If both decline, an empty value stays empty and another gets the model's
  // wording.
  if (source->PageSizeDisplay({key, value}, job, shown)) {
    text = shown;
  } else if (!value.empty() && source->ControlValueToDisplay(key, value, job, shown)) {
    text = shown;
  } else {
    text = value.empty() ? value : source->ModelDisplay(key, value, job);
  }
  // Done last, so that it applies to whichever of the three routes above supplied the text.
  if (model->IsCredential(key)) text = qvdetails::MaskText(text);
  return true;
}

// Locks count only in a VP host; in other hosts the model is not asked and the answer is false.
bool QVDetailsControls::IsLockedKey(const String& key) const {
  const ZQControlInfo* model = Model();
  bool locked = false;
  if (m_vpHost && model) model->IsLocked(key, locked);
  return m_vpHost && locked;
}

bool QVDetailsControls::IsKeyEditable(const String& key, int job, bool bookletOn) const {
  const ZQControlInfo* model = Model();
  if (!model) return false;
  // Gives the rules a key's current value only if the window has a setting control for it and the
  // model returns 0. Otherwise the key counts as not shown.
  auto shown = [this](const String& k, String& value) {
    wxWindow* window = m_frame ? m_frame->FindControlForKey(k) : nullptr;
    auto* control = dynamic_cast<QVUIBase*>(window);
    if (!control) return false;
    const ZQControlInfo* m = Model();
    return m && m->GetCurrentValue(k, value) == 0;
  };
  return qvdetails::IsKeyEditable(*model, key, job, bookletOn, shown);
}

// The reverse of m_columnJobs. A job of -1 is found only in a session without jobs, where the
// single column holds -1.
int QVDetailsControls::ColumnOfJob(int job) const {
  for (size_t c = 0; c < m_columnJobs.size(); ++c)
    if (m_columnJobs[c] == job) return static_cast<int>(c);
  return -1;
}

// Adds exactly one entry per key to each of the three vectors, which callers pass in empty, so
// that an index is a row number. A value that cannot be read still adds an empty text to keep
// later rows in step.
void QVDetailsControls::CellsOf(int group, int column, std::vector<String>& texts, std::vector<bool>& locked,
                                std::vector<bool>& editable) const {
  const int job = m_columnJobs[static_cast<size_t>(column)];
  const ZQControlInfo* model = Model();
  const bool bookletOn = m_bookletMaker3 && model && model->IsBookletOn(-1);
  for (const String& key : m_groups[static_cast<size_t>(group)].keys) {
    String text;
    GetCellText(job, key, text);  // empty when it cannot be read
    texts.push_back(text);
    locked.push_back(IsLockedKey(key));
    editable.push_back(IsKeyEditable(key, job, bookletOn));
  }
}

// A group that was not opened yet has no keys, so it stores empty lists here and IsCellEditable
// answers false for its rows.
void QVDetailsControls::FillGroupCells(int group, int column, bool insert) {
  if (!m_summary || group < 0 || group >= static_cast<int>(m_groups.size())) return;
  std::vector<String> texts;
  std::vector<bool> locked;
  std::vector<bool> editable;
  CellsOf(group, column, texts, locked, editable);
  if (insert)
    m_summary->SetCell(group, column, texts, locked);
  else
    m_summary->SetCellTexts(group, column, texts, locked);
  // Replaces the whole list of rows for this group and column; both outer levels must have been
  // sized by CreateSummary.
  m_editable[static_cast<size_t>(group)][static_cast<size_t>(column)] = editable;
}

// The order matters: columns, groups, keys of the groups that start open, the list with its rows,
// and then the cells column by column. Later calls return at once.
void QVDetailsControls::CreateSummary() {
  if (m_summary) return;
  QVUISession* session = GetUISession(m_instance);
  const ZQControlInfo* model = Model();
  if (!session || !model) return;
  JobManager* manager = session->GetJobManager();
  const int jobCount = manager ? static_cast<int>(manager->Jobs().size()) : 0;
  // Column and job numbers agree when there are jobs: three jobs give {0, 1, 2}. Without jobs the
  // list is {-1}, so the two must not be mixed up.
  m_columnJobs.clear();
  for (int i = 0; i < jobCount; ++i) m_columnJobs.push_back(i);
  // Without jobs, one column of the values the window shows.
  if (m_columnJobs.empty()) m_columnJobs.push_back(-1);
  // The first job's name alone decides on the heading row. If it is empty, no column gets a
  // heading, even if later jobs have names.
  const String firstName = jobCount > 0 ? manager->GetJobName(0) : String();
  const bool headerRow = !firstName.empty();
  BuildGroups();
  QVUIConfig* config = session->GetUIConfig();
  // The same test picks the groups to fill now and the groups to add opened, so a group that
  // starts open already has its rows. Without a configuration all groups start closed.
  auto opened = [config](const QVDetailsGroup& g) { return config && config->GetSummaryFlag(L"Summary" + g.pane.key); };
  // Only the groups that open at once need their tabs' controls now.
  for (size_t g = 0; g < m_groups.size(); ++g)
    if (opened(m_groups[g])) FillGroupKeys(g);
  // The parent window destroys the list along with itself, so the pointer is not deleted here.
  m_summary = new QVSummaryUI(m_instance, this, headerRow, -1);
  m_summary->SetName("summary");
  m_summary->SetGroupFiller([this](int group) { FillOpenedGroup(group); });
  GetSizer()->Add(m_summary, 1, wxEXPAND | wxTOP, FromDIP(4));
  for (const QVDetailsGroup& g : m_groups) {
    std::vector<StringPair> rows;
    // A closed group is added without rows; FillOpenedGroup supplies them when it is first opened.
    for (const String& key : g.keys) rows.emplace_back(key, GetSummaryLabel(key));
    m_summary->AddGroup(Translate(g.pane.value.empty() ? g.pane.key : g.pane.value), rows, {}, {}, opened(g));
  }
  m_summary->SetLabelColumnWidth(config ? config->m_summaryGroupHeaderWidth : 0);
  // Four groups and two jobs give four lists of two empty flag lists. This has to come before the
  // loop below, since FillGroupCells indexes both levels unchecked.
  m_editable.assign(m_groups.size(), std::vector<std::vector<bool>>(m_columnJobs.size()));
  for (size_t c = 0; c < m_columnJobs.size(); ++c) {
    m_summary->AddColumn(headerRow && m_columnJobs[c] >= 0 ? manager->GetJobName(m_columnJobs[c]) : String());
    for (size_t g = 0; g < m_groups.size(); ++g) FillGroupCells(static_cast<int>(g), static_cast<int>(c), true);
  }
  m_summary->UpdateLayout();
  Layout();
  // Read after Layout, so that the client width is the final one. A width of 800 with labels of
  // 200 and a scroll bar of 17 leaves 583 for the columns; a very narrow window still gets 100.
  const int scroll = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  if (headerRow) m_summary->FitColumns(std::max(100, GetClientSize().x - m_summary->GetLabelColumnWidth() - scroll));
  m_summary->Relayout();
  m_summary->Bind(wxEVT_LEFT_DOWN, &QVDetailsControls::OnLeftDown, this);
  // Return or Space on a setting's row opens its first value that can be
  // edited, as a click on it does.
  m_summary->GetList()->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
    event.Skip();
    const int code = event.GetKeyCode();
    if (code != WXK_RETURN && code != WXK_NUMPAD_ENTER && code != WXK_SPACE) return;
    const long row = event.GetIndex();
    int group = -1, item = -1;
    m_summary->GetRowPosition(row, group, item);
    // A row that is not a setting has no item and opens nothing.
    if (item < 0) return;
    for (int column = 0; column < m_summary->GetList()->GetColumnCount(); ++column)
      if (IsCellEditable(group, item, column)) {
        // Deferred, so that the modal popup does not run inside the list's key handler.
        CallAfter([this, row, column] { EditSummary(row, column); });
        return;
      }
  });
}

// Rewrites texts and flags in the rows that exist; it adds no rows, so groups not opened yet stay
// empty.
void QVDetailsControls::RefreshValues() {
  if (!m_summary) return;
  for (size_t c = 0; c < m_columnJobs.size(); ++c)
    for (size_t g = 0; g < m_groups.size(); ++g) FillGroupCells(static_cast<int>(g), static_cast<int>(c), false);
  m_summary->Refresh();
}

// Any index out of range answers false, so callers can pass on a -1 from GetRowPosition or
// ColumnAt without testing it.
bool QVDetailsControls::IsCellEditable(int group, int item, int column) const {
  if (group < 0 || item < 0 || column < 0 || static_cast<size_t>(group) >= m_editable.size()) return false;
  const auto& columns = m_editable[static_cast<size_t>(group)];
  if (static_cast<size_t>(column) >= columns.size()) return false;
  const auto& flags = columns[static_cast<size_t>(column)];
  return static_cast<size_t>(item) < flags.size() && flags[static_cast<size_t>(item)];
}

// Changes only the editable flags of the dependent settings, not their texts, and does not
// repaint. The column must be a valid index into m_columnJobs.
void QVDetailsControls::UpdateDependentRows(const String& key, int column, bool bookletOn) {
  const ZQControlInfo* model = Model();
  if (!model || column < 0) return;
  const int job = m_columnJobs[static_cast<size_t>(column)];
  for (const String& dependent : qvdetails::DependentKeys(*model, key, m_bookletMaker3)) {
    const bool editable = IsKeyEditable(dependent, job, bookletOn);
    for (size_t g = 0; g < m_groups.size(); ++g) {
      const auto& keys = m_groups[g].keys;
      // The search goes on after a match, because the same setting may stand in several groups,
      // such as its own tab and Quick Access.
      for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != dependent) continue;
        auto& flags = m_editable[g][static_cast<size_t>(column)];
        // A group can have its keys before its flags are stored, so a short list is grown with
        // false first.
        if (flags.size() <= i) flags.resize(keys.size(), false);
        flags[i] = editable;
      }
    }
  }
}

// Does nothing while a popup's value is being applied. With columns for jobs {0, 1, 2}, job 1
// touches the second column alone, and a job without a column changes nothing.
void QVDetailsControls::UpdateKeyRows(const String& key, int job) {
  const ZQControlInfo* model = Model();
  if (!m_summary || m_suspended || !model) return;
  if (m_bookletMaker3 && model->IsBookletMakerKey(key) && key != kRipBooklet) return;
  for (size_t c = 0; c < m_columnJobs.size(); ++c) {
    const int columnJob = m_columnJobs[c];
    if (job >= 0 && columnJob != job) continue;
    const bool bookletOn = m_bookletMaker3 && model->IsBookletOn(job >= 0 ? job : columnJob);
    String text;
    // If the value cannot be read the old text stays, but the flags of the dependent settings are
    // still worked out again.
    if (GetCellText(columnJob, key, text)) m_summary->UpdateSettingRows({key, text}, static_cast<int>(c), IsLockedKey(key));
    UpdateDependentRows(key, static_cast<int>(c), bookletOn);
  }
}

// Rebuilds the whole column instead of following dependencies, which suits the end of an edit,
// when several settings may have changed. In a session with jobs, -1 matches no column and nothing
// happens.
void QVDetailsControls::RecomputeEditableFlags(int job) {
  const ZQControlInfo* model = Model();
  const int column = ColumnOfJob(job);
  if (m_suspended || !model || column < 0) return;
  const bool bookletOn = m_bookletMaker3 && model->IsBookletOn(job);
  for (size_t g = 0; g < m_groups.size(); ++g) {
    std::vector<bool> flags;
    for (const String& key : m_groups[g].keys) flags.push_back(IsKeyEditable(key, job, bookletOn));
    m_editable[g][static_cast<size_t>(column)] = flags;
  }
  if (m_summary) m_summary->Refresh();
}

// Adds up column widths from the left edge of the first row. If that edge is at -50 and the widths
// are 200, 100 and 100, the second column covers 150 to 249, so x = 170 gives 1.
int QVDetailsControls::ColumnAt(int x) const {
  if (!m_summary) return -1;
  QVSummaryListCtrl* list = m_summary->GetList();
  wxRect first;
  int left = list->GetItemCount() > 0 && list->GetRowRect(0, first) ? first.x : 0;
  for (int c = 0; c < list->GetColumnCount(); ++c) {
    const int width = list->GetColumnWidth(c);
    if (x >= left && x < left + width) return c;
    left += width;
  }
  return -1;
}

// The event is skipped first, so that the list still handles the click itself, whether or not a
// cell is edited.
void QVDetailsControls::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!m_summary || event.GetEventObject() != m_summary->GetList()) return;
  int flags = 0;
  const long row = m_summary->GetList()->HitTest(event.GetPosition(), flags);
  if (row < 0 || m_summary->IsGroupRow(row)) return;
  int group = -1, item = -1;
  m_summary->GetRowPosition(row, group, item);
  const int column = ColumnAt(event.GetPosition().x);
  // The popup opens after the click is done with.
  if (IsCellEditable(group, item, column)) CallAfter([this, row, column] { EditSummary(row, column); });
}

// The member flag lets AddPendingKey collect keys, so it has to be on for the whole edit and off
// afterwards.
void QVDetailsControls::SetEditing(bool on) {
  m_editing = on;
  // The UI configuration's summary-edit flag: the controls a popup makes see it.
  QVUISession* session = GetUISession(m_instance);
  if (QVUIConfig* config = session ? session->GetUIConfig() : nullptr) config->m_bSummaryEdit = on;
}

// The colour expert's branch cleans up after itself, while the popup's branch leaves that to
// OnPopupClosed. A return of true means that an editor opened, not that the user confirmed a
// change.
bool QVDetailsControls::EditSummary(long row, int column) {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetUISession(m_instance);
  if (!m_summary || !model || !session || column < 0 || static_cast<size_t>(column) >= m_columnJobs.size()) return false;
  qvmain::ReportUsage(L"Edit Summary", {}, {});
  const int job = m_columnJobs[static_cast<size_t>(column)];
  // Saved before the selection is narrowed, since this is what the end of the edit puts back.
  model->GetSelectedJobs(m_savedSelection);
  // With a single column the selection stays as it is and the current job is 0, even for the
  // column that holds -1. With three jobs, column 2 selects job 2 alone.
  if (m_columnJobs.size() < 2) {
    m_currentJob = 0;
  } else {
    // The column's job alone takes what the popup writes.
    if (job >= 0) GetUISession(m_instance)->States().SelectJobs({job});
    m_currentJob = column;
  }
  int group = -1, item = -1;
  m_summary->GetRowPosition(row, group, item);
  const String key = group >= 0 && item >= 0 ? m_summary->GetGroupItem(group, item).key : String();
  // Switched on before an editor runs, so that keys reported from its first moment are collected;
  // the list is emptied of what an earlier edit left.
  SetEditing(true);
  m_pendingKeys.clear();

  if (!key.empty() && model->HasFlag(key, L"HucrftExp")) {
    // The colour expert's own editor, reached through the colour-mode
    // control: its tab is built for it when it was not yet.
    wxWindow* colourMode = m_frame ? m_frame->FindControlForKey(L"*ZQColorMode") : nullptr;
    String colourTab;
    QVGroupContainer* container = m_frame ? m_frame->GetGroupContainer() : nullptr;
    if (!colourMode && container && model->GetGroupOfKey(L"*ZQColorMode", colourTab) == 0)
      if (QVGroupPanel* page = container->GetPage(container->FindPageIndex(colourTab))) {
        page->BuildPage();
        colourMode = m_frame->FindControlForKey(L"*ZQColorMode");
      }
    bool opened = false;
    // Without an installed opener nothing opens, and the edit ends below with the flag and the
    // selection put back.
    if (colourMode && ColourExpert() && m_frame) opened = ColourExpert()(*m_frame, colourMode, key);
    if (opened) {
      // The opener answers only whether it opened, not what it changed, so every key of the set is
      // read again.
      std::vector<String> keys;
      model->GetHuecraftKeys(keys, false);
      // The edited setting too, whether or not the model lists it among
      // the colour expert's keys.
      if (!Holds(keys, key)) keys.push_back(key);
      for (const String& k : keys) UpdateKeyRows(k, job);
      UpdateKeyRows(model->GetColorModeKey(), job);
      // The colour mode's controls show what the editor left in full.
      GetUISession(m_instance)->Changes().Mention(model->GetColorModeKey());
    }
    SetEditing(false);
    m_pendingKeys.clear();
    GetUISession(m_instance)->States().SelectJobs(m_savedSelection);
    return opened;
  }

  // The cell's top-left corner on the screen.
  QVSummaryListCtrl* list = m_summary->GetList();
  wxRect rect;
  list->GetRowRect(row, rect);
  int x = rect.x;
  // The cell starts after the columns to its left: with widths of 200, 100 and 100, column 2
  // begins 300 to the right of the row's edge.
  for (int c = 0; c < column; ++c) x += list->GetColumnWidth(c);
  wxWindow* rows = list->GetRowsWindow() ? list->GetRowsWindow() : list;
  wxPoint at = rows->ClientToScreen(wxPoint(x, rect.y));

  // Lives on the stack until this method returns, so OnPopupClosed has to run here, while the
  // popup's content still exists.
  QVDlgPopupSummary popup(this);
  popup.job = job;
  if (!popup.CreateContent(m_instance, key) || !popup.GetContent()) {
    SetEditing(false);
    GetUISession(m_instance)->States().SelectJobs(m_savedSelection);
    return false;
  }
  popup.PositionAt(at, rect.height > 0 ? rect.height : m_summary->GetRowHeight());
  popup.GetContent()->LoadJobValue(job);
  // The summary label had its colon removed, so one is added back for the popup.
  if (ZQControlInfo::IsImageOffsetKey(key)) popup.GetContent()->SetContentLabel(GetSummaryLabel(key) + Translate(L":"));
  const int result = Runner() ? Runner()(popup) : popup.ShowModal();
  OnPopupClosed(result, popup);
  return true;
}

// Any result but OK only reads the rows again. OK applies the value, widens the list of keys,
// reports each key and works out the column's flags again.
void QVDetailsControls::OnPopupClosed(int result, QVDlgPopupSummary& popup) {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetUISession(m_instance);
  QVUIPopup* content = popup.GetContent();
  // Tested again because the popup's loop has run since EditSummary made its checks.
  if (!model || !session || !content) {
    SetEditing(false);
    m_pendingKeys.clear();
    if (model) GetUISession(m_instance)->States().SelectJobs(m_savedSelection);
    return;
  }
  const int job = popup.job;
  wxArrayString collected;
  content->CollectContentKeys(collected);
  std::vector<String> contentKeys;
  for (const wxString& k : collected) contentKeys.push_back(String(k));
  // The popup's own keys are kept apart, because the follow-up below may replace this list.
  std::vector<String> keys = contentKeys;
  if (result != ID_DIALOG_OK) {
    // The cells show the model's values again.
    for (const String& k : keys) UpdateKeyRows(k, job);
  } else {
    // UpdateKeyRows and RecomputeEditableFlags return at once while this is set. Keys reported
    // meanwhile are still collected, since the edit is still open.
    m_suspended = true;
    {
      // What the value raised is shown while the cells keep out of it.
      qvchange::ChangeSink::Batch shown = session->BeginShownChange();
      content->ApplyValue();
    }
    // Cleared after the inner block, so that the end of the batch also falls within the suspended
    // time.
    m_suspended = false;
    // A popup that starts with this key also reports every key the model flags as MediaKey.
    if (!keys.empty() && keys.front() == L"*ZQPCMID") {
      std::vector<String> media;
      model->GetKeysWithFlag(media, L"MediaKey");
      keys.insert(keys.end(), media.begin(), media.end());
    }
    if (!contentKeys.empty()) ApplyImageShiftFollowUp(contentKeys.front(), job, keys);
    // The popup's keys go to the front again, and the repeats are dropped next. Popup keys {A, B}
    // and a list of {B, C} give {A, B, B, C} and then {A, B, C}.
    keys.insert(keys.begin(), contentKeys.begin(), contentKeys.end());
    // Each key is reported once, in its first place.
    std::vector<String> once;
    for (const String& k : keys)
      if (!Holds(once, k)) once.push_back(k);
    keys = once;
    m_reported.clear();
    // Every page's controls show the popup's keys again in full; what the
    // hand pass above showed were their values.
    auto notify = [&](const String& k) {
      m_reported.push_back(k);
      session->Changes().Mention(k);
      UpdateKeyRows(k, job);
    };
    for (const String& k : keys) {
      notify(k);
      // Removed after the report, so that a copy which arrived during it goes too and the key is
      // not reported a second time.
      RemoveAll(m_pendingKeys, k);
    }
    // Looped over as a copy, because reporting a key may add to m_pendingKeys and upset an
    // iteration over it. Keys that arrive this late are dropped by the clear below.
    const std::vector<String> pending = m_pendingKeys;
    for (const String& k : pending) notify(k);
    RecomputeEditableFlags(job);
  }
  m_pendingKeys.clear();
  SetEditing(false);
  // Put back only after all writes and reads meant for the edited job are done.
  GetUISession(m_instance)->States().SelectJobs(m_savedSelection);
  if (m_summary) m_summary->Refresh();
}

// Takes the keys to report and hands back the plan's list in their place. It runs after the
// popup's value was applied, so the plan is made from the new state of the model.
void QVDetailsControls::ApplyImageShiftFollowUp(const String& key, int job, std::vector<String>& keys) {
  const ZQControlInfo* model = Model();
  if (!model) return;
  QVUISession* session = GetUISession(m_instance);
  const qvchange::ImageShiftPlan plan = qvchange::ImageShiftFollowUps(*model, job, key, keys);
  // Each copy reads its side as it runs, after the copies before it.
  for (const qvchange::OffsetCopy& copy : plan.copies) {
    if (!session) continue;
    const qvchange::FollowUp write = qvchange::OffsetCopyWrite(*model, job, copy);
    session->ApplyChange(QVUISession::Change::Alone(write.key, write.value));
    UpdateKeyRows(write.key, job);
  }
  // Replaced before the panel applies values, so that the panel gets the plan's keys and not the
  // caller's.
  keys = plan.keys;
  if (plan.reapply) m_panel->ApplyKeyValues(keys);
  // The unit name is read after the controls took their values again.
  if (plan.unitFollows && session)
    for (const qvchange::FollowUp& write : qvchange::ImageUnitWrite(*model))
      session->ApplyChange(QVUISession::Change::Alone(write.key, write.value));
}

// ---- the tab page ----------------------------------------------------------------------
QVDetailsPanel::QVDetailsPanel(int instance, wxWindow* parent, const StringPair& pane)
    : QVGroupPanel(instance, parent, pane.key, pane.value) {
  // Nothing is made here; the controls wait for the first show, because filling the summary can
  // build other tabs.
  Bind(wxEVT_SHOW, &QVDetailsPanel::OnShow, this);
}

// The button's caption and the text OnReset compares both come from here, so they match in every
// language. Untranslated, "Pri&nt Summary" becomes "Print Summary...".
String QVDetailsPanel::PrintLabel() {
  wxString label = TranslateLabel(L"Pri&nt Summary");
  StripMnemonicsInPlace(label);
  return String(label) + L"...";
}

// Show events of other windows are ignored, and so is a page that is not built yet; a direct call
// of ShowDetails builds such a page first.
void QVDetailsPanel::OnShow(wxShowEvent& event) {
  event.Skip();
  if (event.IsShown() && event.GetEventObject() == this && IsBuilt()) ShowDetails();
}

void QVDetailsPanel::AddPendingKey(const String& key) {
  if (m_controls) m_controls->AddPendingKey(key);
}

void QVDetailsPanel::ShowDetails() {
  if (!IsBuilt()) BuildPage();
  if (m_controls) {
    m_controls->RefreshValues();
    return;
  }
  QVFrameBase* frame = FindFrameOf(GetParent());
  QVUISession* session = GetSession();
  const int32_t kind = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  // Driver and DorAZ hosts print from their own menus.
  if (GetHeader() && kind != kHostDriver && kind != kHostDorAZ) {
    // The print button uses the reset button's id, which is why OnReset tells it apart by its
    // label.
    GetHeader()->AddButton(kIdResetTab, PrintLabel());
    GetHeader()->Fit();
  }
  m_controls = new QVDetailsControls(GetInstance(), this, frame);
  if (GetSizer()) GetSizer()->Add(m_controls, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
  Layout();
  m_controls->SetMinSize(FromDIP(wxSize(200, 160)));
  // The controls need their real size before CreateSummary, which fits the columns to the client
  // width. The last Layout then places the finished list.
  Layout();
  m_controls->CreateSummary();
  Layout();
}

// The base class gets the label first, and only an exact match with the print label goes on to
// print.
bool QVDetailsPanel::OnReset(const String& label) {
  if (QVGroupPanel::OnReset(label)) return true;
  if (label != PrintLabel()) return false;
  qvmain::TrackViewEvent(L"Print Summary", String());
  if (QVFrameBase* frame = FindFrameOf(GetParent())) {
    // The summary prints what every tab shows: each is built for it.
    if (QVGroupContainer* container = frame->GetGroupContainer()) container->BuildAllGroups();
    PrintSummary(*frame);
  }
  return false;
}

QVGroupPanel* NewDetailsPage(int instance, wxWindow* parent, const StringPair& pane) {
  return new QVDetailsPanel(instance, parent, pane);
}

// A popup content factory that is already installed is kept, so a second call does not replace the
// first one's.
void InstallDetailsTab() {
  SetPageMaker(qvmain::PageClass::Details, &NewDetailsPage);
  InstallLayoutTab();
  // The popups' controls are those a tab page makes, for the Details page.
  PopupContentFactory previous = QVUIPopup::SetContentFactory(nullptr);
  if (previous) {
    QVUIPopup::SetContentFactory(previous);
    return;
  }
  QVUIPopup::SetContentFactory([](int, wxWindow* parent, const String& key, long style) -> QVUIBase* {
    // Starts at the parent itself and climbs to the nearest setting container, which the new
    // control needs as its owner. Without one no control is made.
    for (wxWindow* w = parent; w; w = w->GetParent())
      if (auto* owner = dynamic_cast<QVUIContainer*>(w)) return MakeSettingControl(owner, parent, key, style);
    return nullptr;
  });
}

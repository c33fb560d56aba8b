// The panel's booklet sub-panel: the strip follows the panel's entries, its
// selection and the booklet settings.
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

#include <algorithm>
#include <vector>

#include <wx/arrstr.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mixedmedia/QVMMListCtrl.h"
#include "quillset/ui/mixedmedia/QVUIBookletMixedMedia.h"

// Keeps the booklet strip's sheet map in step with the panel's media entries. RefreshBookletPanel
// is the full pass: blank inserts, then page ranges, then the rows' texts and selection, and the
// map is rebuilt when either of the first two reports true. RefreshBookletForKey does a smaller
// pass for one changed setting. The three Sync methods do nothing while the sub-panel is missing
// or inactive. Two of them pair list rows with model indexes through the filter's shown entries,
// so the list should hold the current rows before they run.
bool QVUIMixedMedia::IsEditorOpen() const { return m_pBookletPanel && m_pBookletPanel->IsActive(); }

// Swaps the panel between its own controls and the strip. The inactive case restores button states
// from the model, so this can be called again after any change of entries.
void QVUIMixedMedia::UpdateBookletModeControls() {
  if (!m_pBookletPanel) return;
  const bool active = m_pBookletPanel->IsActive();
  ShowBookletPreview(active && IsExpanded());
  const bool shown = !active;
  if (m_pShowSizer) m_pShowSizer->ShowItems(shown);
  // Found by window name, so a control that was not built is skipped. The names must match those
  // given when the controls are created, such as "Chapters" in BuildChaptersRow.
  for (const wchar_t* name : {L"SubsetFinishing", L"Chapters", L"ShowCover", L"ShowTab"})
    if (wxWindow* w = FindWindow(name)) w->Show(shown);
  if (m_pChaptersHint) m_pChaptersHint->Show(shown);
  // A chapters row's label goes with its field.
  if (m_chapterText)
    if (wxSizer* row = m_chapterText->GetContainingSizer()) row->ShowItems(shown);
  // The button's child windows get the same state one by one, so that none is left looking enabled
  // on a disabled button or the other way round.
  auto enable = [this](int id, bool on) {
    if (wxWindow* b = GetButton(id)) {
      b->Enable(on);
      for (wxWindow* child : b->GetChildren()) child->Enable(on);
    }
  };
  if (active) {
    enable(m_iNewRangeID, true);
    enable(m_iNewInsertID, true);
    // The strip offers what the panel can do: no insert button (the printer
    // takes no inserts), no insert from the strip.
    m_pBookletPanel->EnableActionButton(0, GetButton(m_iNewRangeID) != nullptr);
    m_pBookletPanel->EnableActionButton(1, GetButton(m_iNewInsertID) != nullptr);
  }
  // Hidden with the strip active; shown again, they take the state the
  // entries give them, as when the panel was built.
  qvmm::MixedMediaEditor::CoverTabState state{false, false};
  if (shown) state = m_editor.CoverAndTabButtons(m_editor.EntryButtonsAllowed(true));
  enable(m_iDefineCoverID, state.cover);
  enable(m_iNewTabID, state.tab);
  if (m_pButtonPanel) m_pButtonPanel->Layout();
  Layout();
  ForceRelayout(this);
}

// Collects the blank inserts' page texts and the largest page the shown entries reach. `texts` and
// `entries` run in parallel: an insert at "3,7" with model index 4 adds "3" and "7" to one and 4
// twice to the other. False is also the answer when the strip is closed.
bool QVUIMixedMedia::SyncBookletInserts() {
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (!IsEditorOpen() || !media || !m_pList) return false;
  std::vector<String> texts;
  std::vector<int> entries;
  // Stays -2 when no shown entry yields a page number that counts.
  int largest = -2;
  ZQMMRange parser;
  // The shown entries in one pass, not one pass a row.
  const std::vector<int32_t> shown = Filter().ShownEntries();
  for (int32_t row = 0; row < m_pList->GetItemCount(); ++row) {
    // The row count and the shown entries can differ while the rows are stale; a row without an
    // entry gets -1 and is skipped.
    const int32_t index = static_cast<size_t>(row) < shown.size() ? shown[static_cast<size_t>(row)] : -1;
    int32_t kind = 0;
    std::vector<StringPair> settings;
    String text;
    if (index < 0 || !media->GetEntry(index, kind, settings, text, kAll)) continue;
    if (kind == MMBlankInsert) {
      if (media->GetSettings()) GetSession()->States().MarkEntryOutOfRange(index, false, kAll);
      // Escape character 0 turns off wxSplit's backslash handling, so that each comma splits.
      for (const wxString& part : wxSplit(text, L',', 0)) {
        texts.push_back(part);
        entries.push_back(index);
      }
      bool leading = false;
      int count = 1;
      // The map was given the unsplit parts above; from here the text is cut to its page part for
      // the range parser.
      text = SplitTabNumberText(text, leading, count);
    }
    std::vector<ZQRangePair> pairs;
    parser.ParseRangeText(text, pairs, false);
    // Ends above 1000000000 do not count, which also keeps the cast to int in range. Ranges ending
    // at 8 and 20 give 20.
    for (const ZQRangePair& p : pairs)
      if (p.second <= 1000000000u) largest = std::max(largest, static_cast<int>(p.second));
  }
  return m_pBookletPanel->Map().SetInserts(texts, largest, entries);
}

// Reads the model and not the list's rows, so the Show filter plays no part. Equal ranges are
// merged first, and each text keeps the flag at the same position.
bool QVUIMixedMedia::SyncBookletRanges() {
  const ZQMixedMediaInfo* media = m_editor.Media();
  const ZQControlInfo* model = GetModel();
  if (!IsEditorOpen() || !media || !model) return false;
  std::vector<qvmm::BookletRange> taken = qvmm::TakeBookletRanges(*model, *media, kAll);
  qvmm::MergeEqualBookletRanges(taken);
  std::vector<String> texts;
  std::vector<int> flags;
  for (const qvmm::BookletRange& t : taken) {
    texts.push_back(t.text);
    flags.push_back(t.flag);
  }
  return m_pBookletPanel->Map().SetPageRanges(texts, flags);
}

void QVUIMixedMedia::SyncBookletPanel(bool selectionOnly) {
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (!IsEditorOpen() || !media || !m_pList) return;
  BookletSheetMap& map = m_pBookletPanel->Map();
  if (!selectionOnly) {
    map.entryTexts.clear();
    map.entryLabels.clear();
    map.entryFirstText.clear();
    // Reset along with the lists, since a position in the old texts could name another entry in
    // the new ones.
    map.currentText = -1;
    const std::vector<int32_t> shown = Filter().ShownEntries();
    for (int32_t row = 0; row < m_pList->GetItemCount(); ++row) {
      const int32_t index = static_cast<size_t>(row) < shown.size() ? shown[static_cast<size_t>(row)] : -1;
      int32_t kind = 0;
      std::vector<StringPair> settings;
      String text;
      if (index < 0 || !media->GetEntry(index, kind, settings, text, kAll)) continue;
      int offset = 0;
      if (kind == MMBlankInsert) {
        bool leading = false;
        int count = 1;
        offset = CountInsertedSheetsBefore(SplitTabNumberText(text, leading, count), index);
      }
      // Noted before the texts are added, so it is where this entry's own texts begin: if the
      // first entry adds two, the second starts at 2.
      map.entryFirstText.push_back(static_cast<int>(map.entryTexts.size()));
      map.AddEntryTexts(text, GetRangeDisplayText(kind, text), offset);
    }
  }
  const std::vector<int32_t> rows = GetSelectedRows();
  // The map is given the list row, not the model index; with nothing selected it gets row 0.
  map.SelectEntry(rows.empty() ? 0 : rows.front());
  m_pBookletPanel->SyncWindows();
}

// Adds up the sheet counts of the other blank inserts that come earlier. With inserts of 2 sheets
// at page 3 (index 0), 1 sheet at page 3 (index 1) and 4 sheets at page 7 (index 2), index 1 gets
// 2 and index 2 gets 3.
int QVUIMixedMedia::CountInsertedSheetsBefore(const String& pageText, int32_t index) const {
  // Reads the digits up to the first other character: "12,15" gives 12, and a text that starts
  // with no digit gives 0.
  auto leadingNumber = [](const String& t) {
    long n = 0;
    size_t i = 0;
    while (i < t.length() && t[i] >= '0' && t[i] <= '9' && n < 1000000000L) n = n * 10 + (t[i++] - '0');
    return i == 0 ? 0L : n;
  };
  const long a = leadingNumber(pageText);
  const ZQMixedMediaInfo* media = m_editor.Media();
  int sum = 0;
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  // Walks the model until GetEntry finds no more, so inserts hidden by the Show filter are counted
  // too.
  for (int32_t i = 0; media && media->GetEntry(i, kind, settings, text, kAll); ++i) {
    if (kind != MMBlankInsert || i == index) continue;
    bool leading = false;
    int count = 1;
    const long p = leadingNumber(SplitTabNumberText(text, leading, count));
    if (a == -1 || p < a || (p == a && i < index)) sum += count;
  }
  return sum;
}

void QVUIMixedMedia::RefreshBookletPanel() {
  if (!m_pBookletPanel) return;
  // Both answers are fetched before they are tested; joined in one condition, a true first answer
  // would skip the ranges.
  const bool inserts = SyncBookletInserts();
  const bool ranges = SyncBookletRanges();
  SyncBookletPanel(false);
  if (inserts || ranges) {
    m_pBookletPanel->Map().RebuildSheetMap();
    // SyncBookletPanel has already updated the windows, but before the map was rebuilt.
    m_pBookletPanel->SyncWindows();
  }
}

void QVUIMixedMedia::ShowBookletPreview(bool show) {
  if (!m_pBookletPanel) return;
  wxWindow* header = m_pBookletPanel->GetHeader();
  auto* arrow = dynamic_cast<QVContainerHeader*>(header);
  const wxColour grey(100, 100, 100, 255);
  // Showing while the container is collapsed matches neither branch, so only the parent's layout
  // runs.
  if (!show) {
    if (header) header->Hide();
    if (arrow) arrow->SetHeaderExpanded(false, grey);
    m_pBookletPanel->Hide();
  } else if (IsExpanded()) {
    if (header) header->Show();
    if (arrow) arrow->SetHeaderExpanded(m_pBookletPanel->IsExpanded(), grey);
    m_pBookletPanel->Show(m_pBookletPanel->IsExpanded());
  }
  // The sub-panel is a sibling of this panel, so the shared parent has to lay out again.
  if (wxWindow* parent = m_pBookletPanel->GetParent()) parent->Layout();
}

bool QVUIMixedMedia::ToggleExpanded() {
  // The base class toggles first, so that IsExpanded below gives the new state.
  const bool expanded = QVUIContainer::ToggleExpanded();
  if (m_pBookletPanel && m_pBookletPanel->IsActive()) {
    const ZQControlInfo* model = GetModel();
    std::vector<int> jobs;
    String booklet;
    if (model) {
      model->GetSelectedJobs(jobs);
      model->GetCurrentValue(L"*ZQRIPBooklet", booklet);
    }
    // The strip needs exactly one selected job with a WrapCoverBook booklet. Without a model the
    // job list is empty and the strip is hidden.
    ShowBookletPreview(jobs.size() == 1 && booklet.Contains(L"WrapCoverBook") && IsExpanded());
  }
  return expanded;
}

void QVUIMixedMedia::RefreshBookletForKey(const String& key) {
  if (!IsEditorOpen()) return;
  QVUIBookletMixedMedia& booklet = *m_pBookletPanel;
  bool inserts = false;
  if (key == L"*ZQDuplex") {
    if (booklet.ReadDuplex()) {
      // The answer is not needed, as a changed duplex rebuilds the map anyway.
      SyncBookletRanges();
      booklet.Map().RebuildSheetMap();
    }
  } else if (key == L"*ZQBookSpineContentType") {
    inserts = booklet.ReadSpineContent();
  } else if (key == L"*ZQBookCoverInType") {
    inserts = booklet.ReadCoverLayout();
  } else if (key == L"*ZQBookPBCoverPos") {
    // The cover before or after the body numbers every sheet anew.
    String position;
    if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, position);
    // Any value other than "BodyFirst", an empty one included, means the cover comes first.
    const bool coverFirst = position != L"BodyFirst";
    if (coverFirst != booklet.Map().coverFirst) {
      booklet.Map().coverFirst = coverFirst;
      booklet.Map().RebuildSheetMap();
    }
  } else {
    std::vector<String> mediaKeys;
    if (const ZQMixedMediaInfo* media = m_editor.Media()) media->GetGroupKeys(mediaKeys, 15, false);
    std::vector<String> coverKeys;
    ZQControlInfo::GetBookCoverKeys(coverKeys);
    // The media keys are tested first, so a key in both lists refreshes the ranges only.
    if (std::find(mediaKeys.begin(), mediaKeys.end(), key) != mediaKeys.end())
      SyncBookletRanges();
    else if (std::find(coverKeys.begin(), coverKeys.end(), key) != coverKeys.end())
      inserts = booklet.ReadCoverLayout();
  }
  if (inserts) {
    // The old positions belong to the former layout and are dropped before the sync. The map is
    // rebuilt even if the sync answers false.
    booklet.Map().insertPositions.clear();
    if (SyncBookletInserts()) SyncBookletPanel(false);
    booklet.Map().RebuildSheetMap();
  }
  booklet.SyncWindows();
}

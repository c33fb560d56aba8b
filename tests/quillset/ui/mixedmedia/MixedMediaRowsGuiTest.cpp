// The mixed-media list keeps its rows and sets only the cells that change:
// after every change a host or a person makes, each row shows what a panel
// newly made over the same job shows, for the same entry, and no row stays
// selected, as when the list was emptied and filled again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mixedmedia/MixedMediaRules.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace uictest;

namespace mixedmediarows {

void Pump() {
  for (int i = 0; i < 5; ++i) qvtest::PumpEventsInAnyLoop();
}

// What a list shows: per row its entry and its cells.
struct Rows {
  std::vector<long> entries;
  std::vector<std::vector<std::string>> cells;
  bool operator==(const Rows& o) const { return entries == o.entries && cells == o.cells; }
};

Rows Shown(QVMMListCtrl& list) {
  Rows rows;
  for (long r = 0; r < list.GetItemCount(); ++r) {
    rows.entries.push_back(static_cast<long>(list.GetItemData(r)));
    std::vector<std::string> cells;
    for (int c = 0; c < list.GetColumnCount(); ++c) cells.push_back(U(list.GetItemText(r, c)));
    rows.cells.push_back(cells);
  }
  return rows;
}

void PrintTo(const Rows& rows, std::ostream* out) {
  for (size_t r = 0; r < rows.entries.size(); ++r) {
    *out << "\n  entry " << rows.entries[r] << ":";
    for (const std::string& c : rows.cells[r]) *out << " [" << c << "]";
  }
}

class MixedMediaRows : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Start(sessiontest::kModeOPD, 1, false, "mixedmedia/session_media.ppd");
    media = M().GetMixedMediaInfo();
    ASSERT_NE(media, nullptr);
    window = new wxFrame(nullptr, wxID_ANY, "mixed media rows", wxPoint(30, 30), wxSize(760, 520));
    panel = new QVUIMixedMedia(kInstance, window, L"KDMixedMedia", false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    window->SetSizer(sizer);
    frame.panel = panel;
    window->Show();
    Pump();
  }
  void TearDown() override {
    frame.panel = nullptr;
    if (window) window->Destroy();
    qvtest::PumpEvents();
    ControlsTest::TearDown();
  }
  // The rows a panel made now over the same job shows.
  Rows Fresh() {
    auto* other = new wxFrame(nullptr, wxID_ANY, "fresh", wxPoint(40, 40), wxSize(760, 520));
    auto* made = new QVUIMixedMedia(kInstance, other, L"KDMixedMedia", false);
    made->RebuildRows();
    Rows rows = Shown(*made->GetList());
    other->Destroy();
    Pump();
    return rows;
  }
  // Gives the entry the setting as the host's export does; the list follows
  // once the host's call is done.
  void Set(int32_t id, const String& key, const String& value) {
    KeyValueArray* settings = nullptr;
    qvmgr::KeyValueVectorToSdmArray({StringPair(key, value)}, &settings);
    EXPECT_TRUE(m_session->SetMMSetting(settings, id));
    zqsdm::SDMFreeTyped(settings);
    Pump();
  }
  // Adds a page range with its own media type as the host's exports do (a
  // range with the settings of another entry joins that entry); its id.
  int32_t AddRange(const String& text, const String& type) {
    const String page = L"Page";
    int32_t record[] = {1, -1};
    EXPECT_TRUE(m_session->AddMediaRanges(&page, &text, record)) << text;
    Set(record[1], L"*ZQMediaType", type);
    return record[1];
  }
  // A click on the box's square.
  QVMMListCtrl& List() { return *panel->GetList(); }
  long Selected() { return List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

  wxFrame* window = nullptr;
  QVUIMixedMedia* panel = nullptr;
  ZQMixedMediaInfo* media = nullptr;
};

TEST_F(MixedMediaRows, EachChangeLeavesTheRowsAFreshListShows) {
  // Ranges added out of page order take their places among the rows.
  const std::pair<const wchar_t*, const wchar_t*> ranges[] = {
      {L"7", L"Plain"}, {L"1", L"Gloss"}, {L"4-5", L"Tabstock"}};
  for (const auto& r : ranges) {
    AddRange(r.first, r.second);
    SCOPED_TRACE(U(r.first));
    EXPECT_EQ(Shown(List()), Fresh());
  }
  const int32_t id = AddRange(L"2", L"HeavyTabstock");
  ASSERT_EQ(List().GetItemCount(), 4) << ::testing::PrintToString(Shown(List()));
  EXPECT_EQ(Shown(List()), Fresh());

  // One entry's setting changes its cells only; a selected row is let go.
  panel->SelectEntries({static_cast<int32_t>(List().GetItemData(2))});
  ASSERT_EQ(Selected(), 2);
  const Rows before = Shown(List());
  Set(id, L"*ZQDuplex", L"LongEdge");
  const Rows after = Shown(List());
  EXPECT_EQ(after, Fresh());
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), -1);
  int changedRows = 0;
  for (size_t r = 0; r < after.cells.size(); ++r) changedRows += after.cells[r] != before.cells[r];
  EXPECT_EQ(changedRows, 1);

  // A deleted row takes its cells with it.
  panel->DeleteRows({1});
  ASSERT_EQ(List().GetItemCount(), 3);
  EXPECT_EQ(Shown(List()), Fresh());
  AddRange(L"9", L"Plain");
  EXPECT_EQ(Shown(List()), Fresh());

  // Page ranges hidden and shown again by the Show row's boxes.
  qvtest::ClickOnBox(panel->GetShowBox(qvmm::kShowRanges));
  EXPECT_EQ(List().GetItemCount(), 0);
  qvtest::ClickOnBox(panel->GetShowAllBox());
  EXPECT_EQ(Shown(List()), Fresh());
}

// The shown entries listed in one pass are those row by row, the document's
// own entry and a padding insert left out.
TEST_F(MixedMediaRows, TheShownEntriesAreTheRowsEntries) {
  AddRange(L"3", L"Gloss");
  media->AddEntry(MMBlankInsert, {StringPair(L"*Padding", L"BackCover")}, L"", false, 1);
  AddRange(L"6-8", L"Tabstock");
  const qvmm::EntryFilter filter(*media, panel->GetShowFilter(), false);
  std::vector<int32_t> rows;
  for (int32_t row = 0; filter.EntryOfRow(row) >= 0; ++row) rows.push_back(filter.EntryOfRow(row));
  EXPECT_EQ(filter.ShownEntries(), rows);
  EXPECT_EQ(rows.size(), 2u);
}

}  // namespace mixedmediarows

// The picker's entry states read from a real combo box of the widget library.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "quillset/session/ui/QVPaperCatalogCombo.h"
#include "quillset/uibase/controls/Combo.h"
#include "tests/quillset/session/PickerFixture.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"

using namespace sessiontest;

namespace {

TEST_F(PickerStatesTest, ACombosItemsAndTheirEnabledStatesDecideTheEntries) {
  StartFlatCatalog();
  auto session = Open(kModeVP);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "picker", wxPoint(40, 40), wxSize(240, 80));
  wxPanel* panel = new wxPanel(frame, wxID_ANY);
  CNComboBox* combo = new CNComboBox(panel, 800, wxPoint(10, 10), wxSize(200, 26));
  combo->Append("A4");
  combo->Append("Letter", false);
  combo->SetSelection(0);
  frame->Show();
  EXPECT_TRUE(uitest::SaveScreenshot(combo, "picker_combo"));

  const QVPaperCatalogComboItems items(*combo);
  EXPECT_EQ(items.GetCount(), 2);
  EXPECT_EQ(items.GetString(1), L"Letter");
  EXPECT_EQ(items.GetString(2), L"");
  EXPECT_FALSE(items.IsItemEnabled(1));
  EXPECT_FALSE(items.IsItemEnabled(-1));

  // A4 (P1) offered and enabled; Letter (P2, P3) offered but disabled.
  QVPaperCatalog catalog;
  ASSERT_EQ(session->LoadPaperCatalog(catalog, true), 0);
  catalog.MarkEntriesByComboItems(*session, items, false, false);
  EXPECT_EQ(Bits(catalog.m_abHidden), "000");
  EXPECT_EQ(Bits(catalog.m_abDisabled), "011");

  // Letter enabled again, A4 gone: P1 hidden, the Letter entries open.
  combo->Delete(0);
  combo->SetItemEnabled(0, true);
  QVPaperCatalog again;
  ASSERT_EQ(session->LoadPaperCatalog(again, true), 0);
  again.MarkEntriesByComboItems(*session, items, false, false);
  EXPECT_EQ(Bits(again.m_abHidden), "100");
  EXPECT_EQ(Bits(again.m_abDisabled), "000");

  frame->Destroy();
  qvtest::PumpEvents();
}

}  // namespace

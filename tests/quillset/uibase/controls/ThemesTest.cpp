// The widget library under the desktop's themes: each drawn control family
// on one panel, opened under the light, dark and high-contrast themes with
// every text checked readable against what stands behind it, and at scale 2.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboEx.h"
#include "quillset/uibase/controls/DateTime.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uibase/controls/VListBox.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ThemeWalk.h"

namespace {

// Both tests hand OpenControls and Close to the qvtest helpers as callbacks, so no test holds a
// window or any state of its own. OpenControls creates every control as a child of one
// UIContainer_X, fills it with sample content and passes it to the add lambda, which names it and
// puts it in a two-column grid. The sizer is attached only when the last control is in, and then
// the frame is shown. Items turns plain texts into the CNItem vectors that the two list boxes
// take.
std::vector<CNItem> Items(std::initializer_list<const char*> texts) {
  std::vector<CNItem> items;
  for (const char* t : texts) {
    CNItem item;
    item.m_strText = t;
    items.push_back(item);
  }
  return items;
}

// One of each drawn family, with a caption beside it.
wxFrame* OpenControls() {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxPoint(30, 30), wxSize(640, 560));
  auto* box = new UIContainer_X(frame, "themes");
  // Two columns, 6 pixels between rows and 12 between columns. The rows come out right because add
  // puts exactly two cells in for each control.
  auto* grid = new wxFlexGridSizer(2, 6, 12);
  auto add = [&](const char* caption, wxWindow* control) {
    grid->Add(new wxStaticText(box, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    // Called by its caption, as the windows that use them do.
    qvui::SetReaderName(control, caption);
    grid->Add(control);
  };
  auto* face = new CNTextArrow(box, wxID_ANY);
  face->SetLabel("A4 (210 x 297 mm)");
  // The width is the measured text plus 20 pixels, so the whole label fits whatever the font; -1
  // leaves the height to the control.
  face->SetInitialSize(wxSize(face->WidthFor("A4 (210 x 297 mm)") + 20, -1));
  add("Face", face);
  auto* combo = new CNComboBox(box, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
  for (const char* t : {"Plain", "Coated", "Recycled"}) combo->Append(t);
  combo->SetSelection(1);
  add("Combo", combo);
  auto* native = new CNComboBoxEx(box, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
  for (const char* t : {"Tray 1", "Tray 2"}) native->Append(t);
  native->SetSelection(0);
  add("Drawn combo", native);
  auto* image = new CNComboBoxImage(box, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
  for (const char* t : {"Colour", "Greyscale"}) image->Append(t);
  image->SetSelection(0);
  add("Image combo", image);
  auto* list = new CNListBox(box, wxID_ANY, wxDefaultPosition, wxSize(200, 70));
  list->SetItems(Items({"Plain 80 g", "Tab stock", "Recycled 75 g"}), 1);
  add("List", list);
  auto* vlist = new CNVListBox(box, wxID_ANY, wxDefaultPosition, wxSize(200, 60));
  vlist->SetItems(Items({"Paper & film", "Card"}), 0);
  add("Virtual list", vlist);
  // wxLC_REPORT is what gives the list columns; the headers and second-column cells set below
  // depend on it.
  auto* report = new CNListCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(200, 80), wxLC_REPORT | wxLC_SINGLE_SEL);
  wxArrayString titles;
  titles.Add("Setting");
  titles.Add("Value");
  report->InsertColumns(titles, {100}, 90);
  // InsertItem creates the row with its first column's text, so it has to come before the SetItem
  // that fills column 1 of that row.
  report->InsertItem(0, "Copies");
  report->SetItem(0, 1, "2");
  report->InsertItem(1, "Duplex");
  report->SetItem(1, 1, "Long edge");
  add("Report list", report);
  auto* grouped = new CNVerticalHeaderCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(200, 110), 0x63);
  grouped->AddGroup("media", "Media", true);
  // Items are filed under "Media", the spelling of the group's second argument, not under "media",
  // its first.
  grouped->AddItem("Media", "Paper size", "size");
  grouped->AddItem("Media", "Paper type", "type");
  grouped->UpdateVirtualSize(grouped->style);
  add("Grouped list", grouped);
  auto* digits = new CNTextCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(120, -1));
  digits->SetValue("1250");
  add("Text", digits);
  auto* spin = new CNSpinCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(150, -1));
  spin->SetRange(1, 999);
  spin->SetValueText("25");
  add("Spin", spin);
  auto* date = new CNDateTime(box, wxID_ANY, true, false);
  // A fixed moment instead of the current time, so the panel shows the same text on each run.
  // wxDateTime takes the day before the month.
  date->SetDateTime(wxDateTime(29, wxDateTime::Dec, 2025, 10, 58, 59));
  add("Date and time", date);
  auto* crawl = new CNText(box, wxID_ANY, wxDefaultPosition, wxSize(260, 40));
  crawl->m_arrLines.Add("Job 1042 printed on Tray 2");
  crawl->ClearLines();
  add("Multi-font text", crawl);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(grid, 0, wxALL, 12);
  box->SetSizer(outer);
  // FitInside works out the virtual size from the sizer, so it must follow SetSizer. The frame
  // keeps its 640 by 560.
  box->FitInside();
  frame->Show();
  frame->Raise();
  return frame;
}

// Destroy on a top-level window only queues the deletion in wxWidgets; pumping events afterwards
// gives it the chance to happen before the next window opens. The child controls go with the
// frame.
void Close(wxWindow* frame) {
  frame->Destroy();
  qvtest::PumpEvents();
}

}  // namespace

TEST(WidgetThemes, EveryTextReadsInEachTheme) {
  EXPECT_TRUE(qvtest::CheckThemes(OpenControls, Close, "controls", "widgets"));
}

TEST(WidgetThemes, DrawnAtScaleTwo) {
  EXPECT_TRUE(qvtest::SaveScaledScreenshot(OpenControls, Close, "controls", "widgets"));
}

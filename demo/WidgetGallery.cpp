#include "demo/WidgetGallery.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tooltip.h>

#include "quillset/uibase/controls/BitmapFromMemory.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/Popup.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uibase/controls/UIDlgContainer.h"

namespace qvdemo {

namespace {

// A dialog that ends with OK or Cancel.
class SampleDialog : public UIDlgContainer {
 public:
  explicit SampleDialog(wxWindow* parent) : UIDlgContainer(parent, "Dialog base") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "A dialog with the library's button row."), 0, wxALL, 12);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    CreateButtons(row, wxALL, 6);
    sizer->Add(row, 0, wxALIGN_RIGHT);
    SetSizerAndFit(sizer);
  }
  bool HandleDialogButton(int id) override {
    if (ClosePopupsOnDialogButton(id)) return false;
    if (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL) return EndWithButton(id);
    return UIDlgContainer::HandleDialogButton(id);
  }
};

wxBitmap SampleBitmap() {
  wxImage image(48, 24);
  for (int x = 0; x < 48; ++x)
    for (int y = 0; y < 24; ++y) image.SetRGB(x, y, (unsigned char)(x * 5), (unsigned char)(y * 10), 160);
  wxMemoryOutputStream out;
  image.SaveFile(out, wxBITMAP_TYPE_PNG);
  std::vector<char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return BitmapFromMemory(bytes.data(), bytes.size());
}

class GalleryFrame : public wxFrame {
 public:
  GalleryFrame() : wxFrame(nullptr, wxID_ANY, "Widget gallery", wxDefaultPosition, wxSize(760, 560)) {
    auto* box = new UIContainer_X(this, "gallery");
    auto* grid = new wxFlexGridSizer(2, 8, 12);
    auto label = [&](const char* text) { grid->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };

    label("Drop-down face");
    auto* face = new CNTextArrow(box, wxID_ANY);
    face->SetLabel("A4 (210 x 297 mm)");
    grid->Add(face, 0, wxEXPAND);

    label("Drawn list");
    auto* list = new CNListBox(box, wxID_ANY, wxDefaultPosition, wxSize(220, 90));
    list->m_colDisabled = wxColour(140, 140, 140);
    std::vector<CNItem> items(4);
    const char* names[] = {"Plain 80 g", "Coated 120 g (unavailable)", "Tab stock", "Recycled 75 g"};
    for (int i = 0; i < 4; ++i) items[i].m_strText = names[i];
    items[1].m_bEnabled = false;
    items[2].m_colText = wxColour(0, 90, 200);
    list->SetItems(items, 3);
    grid->Add(list);

    label("Digits-only text");
    auto* digits = new CNTextCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(120, -1));
    digits->filterStyle = CNTextCtrl::kDigits;
    digits->SetValue("1250");
    digits->SetToolTip(CNTextCtrl::MaxLengthToolTip(8, CNTextCtrl::kDigits));
    grid->Add(digits);

    label("Spin control (step 5)");
    auto* spin = new CNSpinCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(150, -1));
    spin->SetRange(1, 999);
    spin->spinStep = 5;
    spin->SetValueText("25");
    grid->Add(spin);

    label("Decimal spin");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* decimal = new CNFloatSpinCtrl(box, wxID_ANY, 0, 10000, "%.2f");
    decimal->SetRange(1000, 5000);
    decimal->SetValueScaled(1250);
    decimal->SetLabelFormat("mm %s-%s");
    row->Add(decimal);
    row->Add(decimal->GetRangeLabel(), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    grid->Add(row);

    label("Tab text row");
    auto* rows = new wxPanel(box, wxID_ANY, wxDefaultPosition, wxSize(420, 130));
    auto* tab = new UITabText(rows);
    tab->LayoutColumns({100, 220, 80});
    tab->SetRowValues(1, "12", true, "Chapter 2\nResults", "", "", 0, 0, 0);
    grid->Add(rows);

    label("Popup host");
    auto* popup = new CNPopup(box, wxID_ANY, wxDefaultPosition, wxSize(200, 40), wxBORDER_SIMPLE);
    new wxStaticText(popup, wxID_ANY, "Enter accepts, Escape cancels", wxPoint(6, 10));
    grid->Add(popup);

    label("Bitmap from memory");
    grid->Add(new wxStaticBitmap(box, wxID_ANY, SampleBitmap()));

    label("Dialog base");
    auto* open = new wxButton(box, wxID_ANY, "Open...");
    open->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      SampleDialog dialog(this);
      dialog.ShowModal();
    });
    grid->Add(open);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 0, wxALL, 12);
    box->SetSizer(outer);
    box->FitInside();
  }
};

bool g_pictureSaved = false;

class GalleryApp : public wxApp {
 public:
  explicit GalleryApp(const char* picture) : m_picture(picture) {}
  bool OnInit() override {
    wxInitAllImageHandlers();
    auto* frame = new GalleryFrame;
    frame->Show();
    if (m_picture) {
      // No tool tip may open under the pointer while the picture is taken.
      wxToolTip::Enable(false);
      // Save once the window has been drawn, then end.
      m_timer = new wxTimer;
      m_timer->Bind(wxEVT_TIMER, [this, frame](wxTimerEvent&) {
        const wxSize size = frame->GetClientSize();
        wxBitmap bitmap(size.x, size.y);
        {
          wxMemoryDC memory(bitmap);
          wxClientDC source(frame);
          memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
        }
        g_pictureSaved = bitmap.SaveFile(m_picture, wxBITMAP_TYPE_PNG);
        frame->Close(true);
      });
      m_timer->StartOnce(700);
    }
    return true;
  }
  int OnExit() override {
    delete m_timer;
    m_timer = nullptr;
    return 0;
  }

 private:
  const char* m_picture;
  wxTimer* m_timer = nullptr;
};

}  // namespace

int RunWidgetGallery(int argc, char** argv, const char* picturePath) {
  wxApp::SetInstance(new GalleryApp(picturePath));
  int rc = wxEntry(argc, argv);
  if (rc != 0) {
    std::fprintf(stderr, "qvdemo: the widget gallery could not start (is there a display?)\n");
    return 1;
  }
  if (picturePath && !g_pictureSaved) {
    std::fprintf(stderr, "qvdemo: the gallery picture could not be saved\n");
    return 1;
  }
  if (picturePath) std::printf("Widget gallery saved to %s\n", picturePath);
  return 0;
}

}  // namespace qvdemo

#include "demo/WidgetGallery.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/BitmapFromMemory.h"
#include "quillset/uibase/controls/BmpButton.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboEx.h"
#include "quillset/uibase/controls/DateTime.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Floater.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include "quillset/uibase/controls/Popup.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/StaticBitmap.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/TextFitWindow.h"
#include "quillset/uibase/controls/UIBase.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uibase/controls/UIDlgContainer.h"
#include "quillset/uibase/controls/VListBox.h"

namespace qvdemo {

namespace {

// A dialog that ends with OK or Cancel.
class SampleDialog : public UIDlgContainer {
 public:
  explicit SampleDialog(wxWindow* parent) : UIDlgContainer(parent, "Dialog base") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "A dialog with the library's button row."), 0, wxALL, FromDIP(12));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    CreateButtons(row, wxALL, FromDIP(6));
    sizer->Add(row, 0, wxALIGN_RIGHT);
    SetSizerAndFit(sizer);
  }
  bool HandleDialogButton(int id) override {
    if (ClosePopupsOnDialogButton(id)) return false;
    if (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL) return EndWithButton(id);
    return UIDlgContainer::HandleDialogButton(id);
  }
};

// A control of the base panel: a caption and the OK and Cancel button panels.
class SampleBasePanel : public UIBase_X {
 public:
  explicit SampleBasePanel(wxWindow* parent) {
    Create(parent, "*Sample", wxID_ANY);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    AddOkCancelButtons(this, sizer, wxRIGHT, FromDIP(6));
    SetSizerAndFit(sizer);
  }
};

wxBitmap Swatch(const wxColour& colour, int w = 16, int h = 16) {
  wxImage image(w, h);
  image.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
  for (int x = 0; x < w; ++x) image.SetRGB(x, h - 1, 60, 60, 60);
  return wxBitmap(image);
}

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

std::vector<CNItem> Items(std::initializer_list<const char*> texts) {
  std::vector<CNItem> items;
  for (const char* t : texts) {
    CNItem item;
    item.m_strText = t;
    items.push_back(item);
  }
  return items;
}

class GalleryFrame : public wxFrame {
 public:
  GalleryFrame() : wxFrame(nullptr, wxID_ANY, "Widget gallery", wxPoint(0, 0), wxSize(1060, 820)) {
    box = new UIContainer_X(this, "gallery");
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    left = new wxFlexGridSizer(2, FromDIP(8), FromDIP(12));
    right = new wxFlexGridSizer(2, FromDIP(8), FromDIP(12));
    columns->Add(left, 0, wxALL, FromDIP(12));
    columns->Add(right, 0, wxALL, FromDIP(12));
    BuildLists();
    BuildFields();
    box->SetSizer(columns);
    box->FitInside();
    box->SetScrollRate(10, 10);
  }

  // The gallery control that holds the window, and its name.
  wxWindow* ControlOf(wxWindow* window, wxString* name) const {
    for (wxWindow* w = window; w && w != box; w = w->GetParent()) {
      auto found = names.find(w);
      if (found != names.end()) {
        if (name) *name = found->second;
        return w;
      }
    }
    return nullptr;
  }

  UIContainer_X* box = nullptr;

 private:
  void Add(wxFlexGridSizer* grid, const wxString& title, wxWindow* control, wxSizer* row = nullptr) {
    grid->Add(new wxStaticText(box, wxID_ANY, title), 0, wxALIGN_CENTER_VERTICAL);
    if (row)
      grid->Add(row);
    else
      grid->Add(control);
    names[control] = title;
  }

  void BuildLists() {
    auto* face = new CNTextArrow(box, wxID_ANY);
    face->SetLabel("A4 (210 x 297 mm)");
    face->SetInitialSize(wxSize(face->WidthFor("A4 (210 x 297 mm)") + 20, -1));
    Add(left, "Drop-down face", face);

    auto* combo = new CNComboBox(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, -1)));
    for (const char* t : {"Plain", "Coated", "Recycled", "Labels"}) combo->Append(t);
    combo->InsertSeparators({2});
    combo->SetSelection(1);
    Add(left, "Drop-down combo", combo);

    auto* own = new CNComboPopup(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, -1)));
    own->Append("Opens the owner's popup");
    own->SetSelection(0);
    Add(left, "Face with its own list", own);

    auto* native = new CNComboBoxEx(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, -1)));
    for (const char* t : {"Tray 1", "Tray 2", "Bypass tray"}) native->Append(t);
    native->InsertSeparators({2});
    native->SetSelection(0);
    Add(left, "Native drawn combo", native);

    const wxString choices[] = {"Portrait", "Landscape"};
    auto* choice = new CNChoice(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, choices);
    choice->SetSelection(0);
    choice->SetDroppedWidth(260);
    Add(left, "Choice (own drop width)", choice);

    auto* image = new CNComboBoxImage(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, -1)));
    for (const char* t : {"Black & White", "Colour", "Greyscale"}) image->Append(t);
    image->SetSelection(0);
    Add(left, "Image combo", image);

    auto* list = new CNListBox(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, 90)));
    list->m_colDisabled = wxColour(140, 140, 140);
    std::vector<CNItem> items = Items({"Plain 80 g", "Coated 120 g (unavailable)", "Tab stock", "Recycled 75 g"});
    items[1].m_bEnabled = false;
    items[2].m_colText = wxColour(0, 90, 200);
    list->SetItems(items, 3);
    Add(left, "Drawn list", list);

    auto* vlist = new CNVListBox(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, 80)));
    for (const wxColour& c : {wxColour(200, 40, 40), wxColour(40, 160, 40), wxColour(40, 40, 200)})
      vlist->AddImage(Swatch(c));
    vlist->SetItems(Items({"Paper & film", "Card", "Transparency"}), 0);
    Add(left, "Virtual list", vlist);

    auto* report =
        new CNListCtrl(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, 90)), wxLC_REPORT | wxLC_SINGLE_SEL);
    wxArrayString titles;
    titles.Add("Setting");
    titles.Add("Value");
    report->InsertColumns(titles, {110}, 100);
    const char* rows[][2] = {{"Copies", "2"}, {"Duplex", "Long edge"}, {"Staple", "Top left"}};
    for (long r = 0; r < 3; ++r) {
      report->InsertItem(r, rows[r][0]);
      report->SetItem(r, 1, rows[r][1]);
    }
    Add(left, "Report list", report);

    auto* grouped = new CNVerticalHeaderCtrl(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, 150)), 0x63);
    grouped->textColour = *wxBLACK;
    grouped->AddGroup("media", "Media", true);
    grouped->AddGroup("finish", "Finishing", true);
    grouped->AddItem("Media", "Paper size", "size");
    grouped->AddItem("Media", "Paper type", "type");
    grouped->AddItem("Finishing", "Staple", "staple");
    grouped->AddItem("Finishing", "Punch", "punch");
    grouped->UpdateVirtualSize(grouped->style);
    Add(left, "Grouped list", grouped);
  }

  void BuildFields() {
    auto* digits = new CNTextCtrl(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(120, -1)));
    digits->filterStyle = CNTextCtrl::kDigits;
    digits->SetValue("1250");
    digits->SetToolTip(CNTextCtrl::MaxLengthToolTip(8, CNTextCtrl::kDigits));
    Add(right, "Digits-only text", digits);

    auto* spin = new CNSpinCtrl(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(150, -1)));
    spin->SetRange(1, 999);
    spin->spinStep = 5;
    spin->SetValueText("25");
    Add(right, "Spin control (step 5)", spin);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* decimal = new CNFloatSpinCtrl(box, wxID_ANY, 0, 10000, "%.2f");
    decimal->SetRange(1000, 5000);
    decimal->SetValueScaled(1250);
    decimal->SetLabelFormat("mm %s-%s");
    row->Add(decimal);
    row->Add(decimal->GetRangeLabel(), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(6));
    Add(right, "Decimal spin", decimal, row);

    auto* date = new CNDateTime(box, wxID_ANY, true, false);
    date->SetDateTime(wxDateTime(29, wxDateTime::Dec, 2025, 10, 58, 59));
    Add(right, "Date and time", date);

    auto* rows = new wxPanel(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(400, 110)));
    auto* tab = new UITabText(rows);
    tab->LayoutColumns({90, 230, 80});
    tab->SetRowValues(1, "12", true, "Chapter 2\nResults", "", "", 0, 0, 0);
    Add(right, "Tab text row", rows);

    auto* crawl = new CNText(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(300, 56)));
    crawl->m_arrLines.Add("Job 1042 printed on Tray 2");
    crawl->m_arrLines.Add("Staple: top left, 2 copies");
    crawl->ClearLines();
    Add(right, "Multi-font text", crawl);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* bmp = new CBmpButton(box, wxID_ANY, Swatch(wxColour(220, 60, 60), 24, 24), wxSize(24, 24));
    bmp->m_bmpHover = Swatch(wxColour(60, 200, 60), 24, 24);
    bmp->m_bmpPressed = Swatch(wxColour(60, 60, 220), 24, 24);
    buttons->Add(bmp, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(8));
    auto* arrow = new CNBitmapButtonBase();
    arrow->Create(box, wxID_ANY, 2, wxSize(16, 16), 6, wxSize(), wxColour(40, 40, 40), box->GetBackgroundColour());
    arrow->SetFocusOnClick(true);
    buttons->Add(arrow, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(8));
    auto* state = new ZQNStaticBitmap(box, wxID_ANY, Swatch(wxColour(230, 180, 40), 32, 24));
    buttons->Add(state, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, FromDIP(8));
    auto* text = new wxBitmapButton(box, wxID_ANY, wxBitmap(4, 4));
    MakeTextButtonFaces("Apply", *box, *text);
    buttons->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    Add(right, "Picture buttons", bmp, buttons);
    names[arrow] = "Arrow button";
    names[state] = "State bitmap";
    names[text] = "Text-picture button";

    auto* area = new wxPanel(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(300, 40)));
    area->SetBackgroundColour(wxColour(225, 225, 225));
    auto* floater = new UIFloater(area, UIFloater::kBarMode, wxPoint(120, 0), wxID_ANY);
    floater->SetBar(wxVERTICAL, 40, 10, 290);
    Add(right, "Floater", area);

    auto* popup = new CNPopup(box, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(220, 34)), wxBORDER_SIMPLE);
    new wxStaticText(popup, wxID_ANY, "Enter accepts, Escape cancels", wxPoint(6, 8));
    Add(right, "Popup host", popup);

    Add(right, "Base panel", new SampleBasePanel(box));

    Add(right, "Bitmap from memory", new wxStaticBitmap(box, wxID_ANY, SampleBitmap()));

    auto* open = new wxButton(box, wxID_ANY, "Open...");
    open->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      SampleDialog dialog(this);
      dialog.ShowModal();
    });
    Add(right, "Dialog base", open);
  }

  wxFlexGridSizer* left = nullptr;
  wxFlexGridSizer* right = nullptr;
  std::map<wxWindow*, wxString> names;
};

wxString FileNamePart(const wxString& text) {
  wxString out;
  for (wxUniChar c : text.Lower()) out += wxIsalnum(c) ? wxString(c) : wxString("-");
  while (out.Replace("--", "-")) {
  }
  return out.Trim().Strip(wxString::both);
}

// Walks Tab through the gallery with real keys, one stop per timer tick
// round: wait for the focus to move, let the control draw, save its picture.
class TabWalker {
 public:
  TabWalker(GalleryFrame* frame, const wxString& folder) : m_frame(frame), m_folder(folder) {}

  void Start() {
    wxFileName::Mkdir(m_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    m_frame->Raise();
    m_frame->box->SetFocus();
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    m_timer.Start(20);
  }
  bool Failed() const { return !m_fault.empty(); }
  const wxString& Fault() const { return m_fault; }
  int Pictures() const { return m_saved; }

 private:
  enum { kSettleTicks = 8, kMoveTicks = 150, kMostStops = 80 };

  void Tick() {
    wxWindow* focus = KeyboardFocusWindow();
    if (m_waitingFor) {
      if (focus == m_previous && --m_ticks > 0) return;
      if (focus == m_previous) return Finish("Tab at " + m_lastName + " did not move the focus");
      m_waitingFor = false;
      m_ticks = kSettleTicks;
      return;
    }
    if (m_ticks-- > 0) return;
    wxString name;
    wxWindow* control = m_frame->ControlOf(focus, &name);
    if (!control) return Finish("the focus left the gallery's controls (" + wxString(focus ? focus->GetClassInfo()->GetClassName() : L"none") + ")");
    if (control == m_first) return Finish(wxString());
    if (!m_first) m_first = control;
    const wxImage picture = CaptureOnScreen(control, 4);
    const wxString path = wxString::Format("%s/%02d-%s.png", m_folder, m_saved + 1, FileNamePart(name));
    if (!picture.IsOk() || !picture.SaveFile(path, wxBITMAP_TYPE_PNG)) return Finish(path + " could not be saved");
    if (IsOneColour(picture)) return Finish(path + " is of one colour");
    ++m_saved;
    if (m_saved >= kMostStops) return Finish("the walk did not come back to its first stop");
    m_lastName = name;
    m_previous = focus;
    m_waitingFor = true;
    m_ticks = kMoveTicks;
    wxUIActionSimulator().Char(WXK_TAB);
  }

  void Finish(const wxString& fault) {
    m_timer.Stop();
    m_fault = fault;
    m_frame->Close(true);
  }

  GalleryFrame* m_frame;
  wxString m_folder;
  wxTimer m_timer;
  wxWindow* m_first = nullptr;
  wxWindow* m_previous = nullptr;
  wxString m_lastName;
  bool m_waitingFor = false;
  int m_ticks = kSettleTicks;
  int m_saved = 0;
  wxString m_fault;
};

struct GalleryResult {
  bool pictureSaved = false;
  bool pictureOneColour = false;
  int walkPictures = 0;
  wxString walkFault;
};

GalleryResult g_result;

class GalleryApp : public wxApp {
 public:
  explicit GalleryApp(const GalleryRun& run) : m_run(run) {}
  bool OnInit() override {
    wxInitAllImageHandlers();
    auto* frame = new GalleryFrame;
    frame->Show();
    if (m_run.picturePath || m_run.walkFolder) {
      // No tool tip may open under the pointer while pictures are taken.
      wxToolTip::Enable(false);
    }
    if (m_run.walkFolder) {
      m_walker = std::make_unique<TabWalker>(frame, wxString::FromUTF8(m_run.walkFolder));
      frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        g_result.walkPictures = m_walker->Pictures();
        g_result.walkFault = m_walker->Fault();
        e.Skip();
      });
      CallAfter([this] { m_walker->Start(); });
    } else if (m_run.picturePath) {
      // Save once the window has been drawn, then end.
      m_timer = new wxTimer;
      m_timer->Bind(wxEVT_TIMER, [this, frame](wxTimerEvent&) {
        const wxImage picture = CaptureOnScreen(frame, 0);
        g_result.pictureOneColour = IsOneColour(picture);
        g_result.pictureSaved = picture.IsOk() && picture.SaveFile(m_run.picturePath, wxBITMAP_TYPE_PNG);
        frame->Close(true);
      });
      m_timer->StartOnce(700);
    }
    return true;
  }
  int OnExit() override {
    delete m_timer;
    m_timer = nullptr;
    m_walker.reset();
    return 0;
  }

 private:
  GalleryRun m_run;
  wxTimer* m_timer = nullptr;
  std::unique_ptr<TabWalker> m_walker;
};

}  // namespace

int RunWidgetGallery(int argc, char** argv, const GalleryRun& run) {
  wxApp::SetInstance(new GalleryApp(run));
  int rc = wxEntry(argc, argv);
  if (rc != 0) {
    std::fprintf(stderr, "qvdemo: the widget gallery could not start (is there a display?)\n");
    return 1;
  }
  if (run.picturePath) {
    if (!g_result.pictureSaved) {
      std::fprintf(stderr, "qvdemo: the gallery picture could not be saved\n");
      return 1;
    }
    if (g_result.pictureOneColour) {
      std::fprintf(stderr, "qvdemo: the gallery picture is of one colour\n");
      return 1;
    }
    std::printf("Widget gallery saved to %s\n", run.picturePath);
  }
  if (run.walkFolder) {
    if (!g_result.walkFault.empty()) {
      std::fprintf(stderr, "qvdemo: Tab walk: %s\n", (const char*)g_result.walkFault.utf8_str());
      return 1;
    }
    std::printf("Tab walk saved %d pictures to %s\n", g_result.walkPictures, run.walkFolder);
  }
  return 0;
}

}  // namespace qvdemo

/*
 * Lets the user check printers and has the engine remove them on a worker thread. The template
 * describes the controls, DoDataExchange ties them to members, and OnInitDialog fills the list
 * before any choice can be made. OnDeleteSelected locks the controls and starts the worker, whose
 * engine reaches the lists through the RemovalView overrides, which hand the work to the GUI
 * thread. WM_REMOVAL_DONE ends the cycle in OnRemovalFinished, and m_removing bars a second run
 * and closing until then.
 */
#include "varnel/ui/VarnelDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include "varnel/Resources.h"
#include "varnel/ui/SplashScreen.h"

namespace varnel {
namespace ui {

DialogTemplate VarnelDialogTemplate() {
  const Resources& res = Resources::Current();
  auto text = [&](int id, const char16_t* builtIn) {
    return res.ControlText(IDD_VARNEL_DIALOG, id, builtIn);
  };
  using C = ControlTemplate;
  DialogTemplate t;
  t.id = IDD_VARNEL_DIALOG;
  t.caption = res.Caption(IDD_VARNEL_DIALOG);
  t.width = 194;
  t.height = 286;
  // The places of About and Exit and the dialog's height are only a start, since UpdateLayout sets
  // them again. The label of the deleted list has its own id because UpdateLayout hides it.
  t.controls = {
      {-1, C::Label, text(-1, u"Please select Printers to Delete from the Installed list below:"), 9, 7, 180, 18},
      {IDC_PRINTERS, C::CheckList, WString(), 7, 25, 180, 84},
      {IDC_DELETE_ALL, C::CheckBox, text(IDC_DELETE_ALL, u"Delete All Printer Drivers"), 7, 115, 180, 10},
      {IDC_DELETE_SELECTED, C::Button, text(IDC_DELETE_SELECTED, u"Delete the Selected Printers"), 7, 131, 180, 14},
      {IDC_TOGGLE, C::Button, u"+", 7, 152, 9, 9},
      {IDC_DELETED_LABEL, C::Label, text(IDC_DELETED_LABEL, u"List of Deleted Printer Drivers"), 8, 163, 180, 8},
      {IDC_DELETED, C::List, WString(), 7, 174, 180, 84},
      {IDM_ABOUTBOX, C::DefaultButton, text(IDM_ABOUTBOX, u"About"), 7, 265, 67, 14},
      {IDC_EXIT, C::Button, text(IDC_EXIT, u"Exit"), 120, 265, 67, 14},
  };
  return t;
}

namespace {

wxIcon MakeIcon() {
  wxBitmap bitmap(32, 32, 24);
  {
    // The inner block ends the DC's hold on the bitmap before the icon is copied from it.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(28, 52, 88)));
    dc.DrawRectangle(3, 11, 26, 13);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(8, 3, 16, 9);
    dc.DrawRectangle(8, 20, 16, 9);
    dc.SetPen(wxPen(wxColour(200, 30, 30), 3));
    dc.DrawLine(6, 6, 26, 26);
  }
  wxIcon icon;
  icon.CopyFromBitmap(bitmap);
  return icon;
}

}  // namespace

CVarnelDlg::CVarnelDlg() : CDialog(VarnelDialogTemplate()) {
  m_engine.dialog = this;
  m_hIcon = MakeIcon();
}

CVarnelDlg::~CVarnelDlg() {
  // Destroying a std::thread that is still joinable ends the program. CanClose refuses while
  // m_removing is set, so normally only the thread's last steps are left to wait for.
  if (m_worker.joinable()) m_worker.join();
}

void CVarnelDlg::DoDataExchange(CDataExchange& dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PRINTERS, m_lstPrinters);
  DDX_Control(dx, IDC_DELETED, m_lstDeleted);
  // The worker asks for this choice through DeleteAllDrivers, which reads the member and not the
  // check box.
  DDX_Check(dx, IDC_DELETE_ALL, m_bDeleteAllDrivers);
  DDX_Control(dx, IDC_TOGGLE, m_btnToggle);
  DDX_Control(dx, IDC_DELETE_SELECTED, m_btnDelete);
  DDX_Control(dx, IDC_DELETE_ALL, m_btnDeleteAll);
  DDX_Control(dx, IDC_EXIT, m_btnExit);
}

int CVarnelDlg::Box(int stringId, unsigned style) {
  const Resources& res = Resources::Current();
  return ui::MessageBox(this, ToWx(res.String(stringId)), ToWx(res.String(IDS_CAPTION)), style);
}

bool CVarnelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The toolkit's windows have no system menu to extend; About stays a button.
  SetIcon(m_hIcon);
  Bind(wxEVT_CHECKLISTBOX, &CVarnelDlg::OnPrinterCheckChange, this, IDC_PRINTERS);
  Bind(wxEVT_BUTTON, &CVarnelDlg::OnDeleteSelected, this, IDC_DELETE_SELECTED);
  Bind(wxEVT_BUTTON, &CVarnelDlg::OnToggleDeletedList, this, IDC_TOGGLE);
  Bind(wxEVT_BUTTON, &CVarnelDlg::OnAbout, this, IDM_ABOUTBOX);
  Bind(wxEVT_CHECKBOX, &CVarnelDlg::OnDeleteAllDrivers, this, IDC_DELETE_ALL);
  UpdateLayout();

  if (m_engine.FillPrinterList() == DialogPrinterInventory::kNoPrinters) {
    Box(IDS_NO_PRINTERS, MB_ICONERROR);
    EndDialog(IDNO);
    return false;
  }
  // Cancel is the default button, so pressing Enter without reading does not go on.
  if (Box(IDS_CLOSE_APPLICATIONS, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK) {
    EndDialog(IDNO);
    return false;
  }
  return true;
}

void CVarnelDlg::UpdateLayout() {
  const wxRect plus = m_btnToggle->GetRect();
  wxWindow* about = GetDlgItem(IDM_ABOUTBOX);
  const wxRect aboutRect = about->GetRect(), exitRect = m_btnExit->GetRect();
  // GetBottom is the last row inside the button, hence the + 1. With the toggle's bottom at 200
  // and Exit 24 high, the height is 200 + 1 + 20 + 24 = 245 and Exit moves to 211. An expanded
  // list of 150 makes these 415 and 381. The printer list's height serves for the deleted list, as
  // the template gives both the same.
  int clientHeight = plus.GetBottom() + 1 + 20 + exitRect.height;
  const bool expanded = m_bDeletedListShown != 0;
  if (expanded) clientHeight += m_lstPrinters->GetSize().y + 20;
  m_lstDeleted->Show(expanded);
  GetDlgItem(IDC_DELETED_LABEL)->Show(expanded);
  m_btnToggle->SetLabel(expanded ? "-" : "+");
  SetClientSize(GetClientSize().x, clientHeight);
  Raise();
  about->Move(aboutRect.x, clientHeight - aboutRect.height - 10);
  m_btnExit->Move(exitRect.x, clientHeight - exitRect.height - 10);
  m_btnDelete->SetFocus();
}

void CVarnelDlg::OnToggleDeletedList(wxCommandEvent&) {
  m_bDeletedListShown = !m_bDeletedListShown;
  UpdateLayout();
}

int CVarnelDlg::CountCheckedPrinters() const {
  int n = 0;
  for (unsigned i = 0; i < m_lstPrinters->GetCount(); ++i)
    if (m_lstPrinters->IsChecked(i)) ++n;
  return n;
}

void CVarnelDlg::OnPrinterCheckChange(wxCommandEvent&) {
  // Checking the last printer by hand only brings a message and does not tick Delete All, while
  // unchecking one clears it. Check and SetValue send no events in wxWidgets, so the loops in
  // OnDeleteAllDrivers do not come back here.
  if (static_cast<unsigned>(CountCheckedPrinters()) == m_lstPrinters->GetCount()) {
    Box(IDS_ALL_CHECKED, MB_OK);
  } else if (m_btnDeleteAll->GetValue()) {
    m_btnDeleteAll->SetValue(false);
  }
}

void CVarnelDlg::OnDeleteAllDrivers(wxCommandEvent&) {
  if (m_btnDeleteAll->GetValue()) {
    if (Box(IDS_DELETE_ALL_WARNING, MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2) != IDOK) {
      m_btnDeleteAll->SetValue(false);
      return;
    }
    for (unsigned i = 0; i < m_lstPrinters->GetCount(); ++i) m_lstPrinters->Check(i, true);
  } else {
    for (unsigned i = 0; i < m_lstPrinters->GetCount(); ++i) m_lstPrinters->Check(i, false);
  }
}

void CVarnelDlg::OnDeleteSelected(wxCommandEvent&) {
  if (m_removing) return;
  // Must run here on the GUI thread, before the worker starts, so that m_bDeleteAllDrivers holds
  // the present choice.
  UpdateData(true);
  if (CountCheckedPrinters() == 0) {
    Box(IDS_NONE_SELECTED, MB_OK);
    return;
  }
  WString busy;
  for (unsigned i = 0; i < m_lstPrinters->GetCount(); ++i) {
    const WString text = FromWx(m_lstPrinters->GetString(i));
    // An item's text has one character in front of the printer's name, so "xOffice" gives
    // "Office". The test for empty text matters because substr(1) would throw on it.
    const WString name = text.empty() ? text : text.substr(1);
    if (IsPrinterBusy(name)) busy += u"-> " + name + u"\n\n";
  }
  const Resources& res = Resources::Current();
  if (!busy.empty()) {
    ui::MessageBox(this, ToWx(res.String(IDS_PRINTERS_BUSY) + busy), ToWx(res.String(IDS_CAPTION)),
                   MB_ICONERROR);
    return;
  }
  EnableControls(false);
  m_removing = true;
  // The thread of an earlier removal has done its work but stays joinable, and assigning over a
  // joinable thread ends the program.
  if (m_worker.joinable()) m_worker.join();
  m_worker = std::thread([this] { RemovalThread(this); });
}

unsigned CVarnelDlg::RemovalThread(CVarnelDlg* dialog) {
  {
    // Faults inside the platform's delete calls reach the removal as exceptions.
    ScopedSeTranslator translator;
    // Nothing may escape from here, as an exception leaving a thread's function ends the program.
    // The message is sent after the block, so a failed removal unlocks the dialog too.
    try {
      dialog->m_engine.RemoveSelected();
    } catch (...) {
      // The dialog is told in any case, so that it comes back to life.
    }
  }
  dialog->SendMessage(WM_REMOVAL_DONE);
  return 0;
}

long CVarnelDlg::OnMessage(unsigned message, unsigned long wParam, long lParam) {
  if (message == WM_REMOVAL_DONE) return OnRemovalFinished();
  return CDialog::OnMessage(message, wParam, lParam);
}

long CVarnelDlg::OnRemovalFinished() {
  m_engine.FillPrinterList();
  // Cleared before UpdateData(false), which carries the value to the check box, so that each
  // removal starts with Delete All unticked.
  m_bDeleteAllDrivers = 0;
  EnableControls(true);
  UpdateData(false);
  m_removing = false;
  // The disabled button lost the keyboard focus; give it back, as on opening.
  m_btnDelete->SetFocus();
  return 0;
}

void CVarnelDlg::EnableControls(bool enable) {
  // The toggle and About stay enabled, so the list of deleted printers can be opened while the
  // removal runs.
  m_lstPrinters->Enable(enable);
  m_btnDelete->Enable(enable);
  m_btnExit->Enable(enable);
  m_btnDeleteAll->Enable(enable);
}

void CVarnelDlg::OnAbout(wxCommandEvent&) {
  // Only a failed Create leaves the object to be deleted here. After that the window destroys
  // itself in CloseSplash, and the weak reference m_lastAbout turns null with it.
  CSplashScreenEx* splash = new CSplashScreenEx;
  if (!splash->Create(this)) {
    delete splash;
    return;
  }
  splash->SetTexts();
  splash->Present();
  m_lastAbout = splash;
}

void CVarnelDlg::ClearPrinterList() {
  RunOnGuiThread([this] { m_lstPrinters->Clear(); });
}

void CVarnelDlg::AddPrinterItem(const WString& text) {
  RunOnGuiThread([&] { m_lstPrinters->Append(ToWx(text)); });
}

std::vector<std::pair<WString, bool>> CVarnelDlg::PrinterItems() {
  std::vector<std::pair<WString, bool>> items;
  // The lambda fills a local variable by reference, so RunOnGuiThread must not return before it
  // has run. The same holds for the other calls that capture by reference.
  RunOnGuiThread([&] {
    for (unsigned i = 0; i < m_lstPrinters->GetCount(); ++i)
      items.emplace_back(FromWx(m_lstPrinters->GetString(i)), m_lstPrinters->IsChecked(i));
  });
  return items;
}

void CVarnelDlg::AddDeletedPrinter(const WString& name) {
  RunOnGuiThread([&] { m_lstDeleted->Append(ToWx(name)); });
}

int CVarnelDlg::MessageBox(const WString& text, const WString& caption, unsigned style, bool ownerless) {
  // Stands as the answer if the box is never shown.
  int answer = IDCANCEL;
  RunOnGuiThread([&] { answer = ui::MessageBox(ownerless ? nullptr : this, ToWx(text), ToWx(caption), style); });
  return answer;
}

}  // namespace ui
}  // namespace varnel

/*
 * Maps a small Windows-style dialog interface onto wxWidgets. DoModal has Create build the window
 * from its template and run OnInitDialog, then enters the modal loop unless initialisation has
 * already ended the dialog; EndDialog records the result on either path. OK, Cancel, Esc and the
 * close box all ask CanClose first, and only OK copies the controls back into members. Worker
 * threads reach a dialog through SendMessage, which RunOnGuiThread carries to the GUI thread, so
 * that thread must not block waiting for such a worker.
 */
#include "varnel/ui/Framework.h"

#include <cstdio>
#include <future>
#include <mutex>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/thread.h>

#include "platform/text/Utf16.h"

#include <gtk/gtk.h>

namespace varnel {
namespace ui {

wxString ToWx(const WString& text) { return qvtext::FromUtf16(text); }
WString FromWx(const wxString& text) { return qvtext::ToUtf16(text); }

// ---------------------------------------------------------------- message boxes

namespace {
std::mutex g_hookMutex;
MessageBoxHook g_hook;
}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  // The old hook is handed back so that a caller can put it back afterwards.
  MessageBoxHook old = std::move(g_hook);
  g_hook = std::move(hook);
  return old;
}

int DefaultAnswer(unsigned style) {
  // Only an OK/Cancel box can default to Cancel; an OK box with MB_DEFBUTTON2 still answers IDOK.
  if ((style & 0xF) == MB_OKCANCEL && (style & MB_DEFBUTTON2)) return IDCANCEL;
  return IDOK;
}

bool GuiRunning() { return wxTheApp && wxTheApp->IsGUI(); }

int MessageBox(wxWindow* owner, const wxString& text, const wxString& caption, unsigned style) {
  MessageBoxHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    // Copied under the lock but called after its release, so a hook may open another message box
    // or install a new hook without deadlock.
    hook = g_hook;
  }
  MessageBoxRequest request{text, caption, style, owner};
  if (hook) return hook(request);
  if (!GuiRunning()) {
    std::fprintf(stderr, "%s: %s\n", caption.utf8_str().data(), text.utf8_str().data());
    return DefaultAnswer(style);
  }
  long wxStyle = (style & 0xF) == MB_OKCANCEL ? (wxOK | wxCANCEL) : wxOK;
  // The icon field is compared as a whole, because in the Windows values the warning icon (0x30)
  // contains the bit of the error icon (0x10).
  switch (style & 0xF0) {
    case MB_ICONERROR: wxStyle |= wxICON_ERROR; break;
    case MB_ICONWARNING: wxStyle |= wxICON_WARNING; break;
    default: break;
  }
  if ((style & MB_DEFBUTTON2) && (wxStyle & wxCANCEL)) wxStyle |= wxCANCEL_DEFAULT;
  wxMessageDialog box(owner, text, caption, wxStyle);
  return box.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

// ---------------------------------------------------------------- threads and toolkit

void RunOnGuiThread(const std::function<void()>& f) {
  // Without an application object nothing would run the queued call, so f runs directly on the
  // calling thread.
  if (wxIsMainThread() || !wxTheApp) {
    f();
    return;
  }
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  // Capturing by reference works because get() below holds this frame until f has finished. An
  // exception from f is passed through the promise and thrown again in the waiting thread; without
  // that the wait would not end properly.
  wxTheApp->CallAfter([&] {
    try {
      f();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  finished.get();
}

namespace {

// A button that the template gives less room than the theme's padding and
// least size need (the fold-out "+" of 9 by 9 units) drops that padding, so
// its label still shows in the room it has.
void KeepLabelInRoom(wxButton* button, const wxSize& room) {
  const wxSize best = button->GetBestSize();
  // Being short in one direction is enough to drop the padding.
  if (room.x >= best.x && room.y >= best.y) return;
  // One provider serves all such buttons and is kept for the life of the program.
  static GtkCssProvider* const provider = [] {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "button { padding: 0; min-width: 0; min-height: 0; }", -1, nullptr);
    return css;
  }();
  if (GtkWidget* widget = button->GetHandle())
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

class VarnelApp : public wxApp {
 public:
  // Not calling wxApp::OnInit leaves out the toolkit's own command-line parsing.
  bool OnInit() override { return true; }
};
}  // namespace

bool StartToolkit(int& argc, char** argv) {
  // The instance must be set before wxEntryStart, which would otherwise have to create an
  // application object itself.
  wxApp::SetInstance(new VarnelApp);
  if (!wxEntryStart(argc, argv)) return false;
  if (!wxTheApp->CallOnInit()) {
    // Cleanup is due only once wxEntryStart has succeeded; when it fails there is nothing to undo.
    wxEntryCleanup();
    return false;
  }
  return true;
}

void StopToolkit() {
  // No wxEntry call drives this program, so OnExit has to be called by hand before the cleanup
  // deletes the application.
  if (wxTheApp) wxTheApp->OnExit();
  wxEntryCleanup();
}

// ---------------------------------------------------------------- dialogs

CDialog::CDialog(const DialogTemplate& dialogTemplate) : m_template(dialogTemplate) {}

CDialog::~CDialog() = default;

bool CDialog::Create(wxWindow* parent) {
  if (!wxDialog::Create(parent, wxID_ANY, ToWx(m_template.caption), wxDefaultPosition,
                        wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX))
    return false;
  // The font must be set before any conversion, since dialog units scale with its average
  // character: at 8 by 16 pixels, 9 by 9 units become 9*8/4 = 18 by 9*16/8 = 18 pixels.
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(8);
  SetFont(font);
  SetClientSize(ConvertDialogToPixels(wxSize(m_template.width, m_template.height)));

  // The window owns the controls created here and deletes them with itself. Their order in the
  // template is also their tab order.
  for (const ControlTemplate& c : m_template.controls) {
    const wxPoint pos = ConvertDialogToPixels(wxPoint(c.x, c.y));
    const wxSize size = ConvertDialogToPixels(wxSize(c.width, c.height));
    const int id = c.id < 0 ? wxID_ANY : c.id;
    const wxString text = ToWx(c.text);
    switch (c.kind) {
      case ControlTemplate::Label:
        new wxStaticText(this, id, text, pos, size);
        break;
      case ControlTemplate::CheckList:
        // Both list kinds sort their items, so an item's index need not match the order of
        // insertion.
        new wxCheckListBox(this, id, pos, size, 0, nullptr, wxLB_SORT | wxLB_EXTENDED);
        break;
      case ControlTemplate::List:
        new wxListBox(this, id, pos, size, 0, nullptr, wxLB_SORT | wxLB_SINGLE);
        break;
      case ControlTemplate::CheckBox:
        new wxCheckBox(this, id, text, pos, size);
        break;
      case ControlTemplate::Button:
        KeepLabelInRoom(new wxButton(this, id, text, pos, size), size);
        break;
      case ControlTemplate::DefaultButton:
        (new wxButton(this, id, text, pos, size))->SetDefault();
        break;
    }
  }

  Bind(wxEVT_CLOSE_WINDOW, &CDialog::OnCloseWindow, this);
  Bind(wxEVT_CHAR_HOOK, &CDialog::OnCharHook, this);
  Bind(wxEVT_BUTTON, &CDialog::OnButton, this, IDOK);
  Bind(wxEVT_BUTTON, &CDialog::OnButton, this, IDCANCEL);
  // Cleared before OnInitDialog, which may call EndDialog; Create then returns false and DoModal
  // gives the result without showing the window.
  m_ended = false;
  OnInitDialog();
  return !m_ended;
}

int CDialog::DoModal() {
  if (!Create(nullptr) || m_ended) return m_result;
  return ShowModal();
}

void CDialog::EndDialog(int result) {
  m_ended = true;
  m_result = result;
  // EndModal is valid only inside the modal loop; during initialisation or in a modeless dialog
  // the window is just hidden.
  if (IsModal()) EndModal(result);
  else Hide();
}

wxWindow* CDialog::GetDlgItem(int id) const {
  // Searches direct children only; labels without an id were given automatic ones, so -1 does not
  // find them.
  for (wxWindow* child : GetChildren())
    if (child->GetId() == id) return child;
  return nullptr;
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx{saveAndValidate, this};
  DoDataExchange(dx);
  return true;
}

long CDialog::SendMessage(unsigned message, unsigned long wParam, long lParam) {
  long answer = 0;
  RunOnGuiThread([&] { answer = OnMessage(message, wParam, lParam); });
  return answer;
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange&) {}

long CDialog::OnMessage(unsigned, unsigned long, long) { return 0; }

void CDialog::OnOK() {
  if (!CanClose()) return;
  // Saved before EndDialog, so the members are up to date when DoModal returns.
  UpdateData(true);
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  if (!CanClose()) return;
  EndDialog(IDCANCEL);
}

void CDialog::OnCloseWindow(wxCloseEvent& event) {
  // A close that cannot be vetoed ends the dialog even if CanClose refuses.
  if (!CanClose() && event.CanVeto()) {
    event.Veto();
    return;
  }
  EndDialog(IDCANCEL);
}

void CDialog::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    OnCancel();
    return;
  }
  // Without Skip the controls would not receive their keys.
  event.Skip();
}

void CDialog::OnButton(wxCommandEvent& event) {
  if (event.GetId() == IDOK) OnOK();
  else OnCancel();
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
  wxCheckBox* box = dynamic_cast<wxCheckBox*>(dx.m_pDlgWnd->GetDlgItem(id));
  // A missing control, or one of another type, leaves value unchanged.
  if (!box) return;
  if (dx.m_bSaveAndValidate) value = box->GetValue() ? 1 : 0;
  else box->SetValue(value != 0);
}

}  // namespace ui
}  // namespace varnel

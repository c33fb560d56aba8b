// A thin dialog framework over wxWidgets: dialogs built from a template in
// dialog units with their control ids, data exchange between controls and
// members, messages sent to a dialog from any thread, and message boxes that
// go through one hook.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "varnel/DialogInventory.h"

namespace varnel {
namespace ui {

enum : unsigned { WM_USER = 0x0400 };

// ---------------------------------------------------------------- message boxes

struct MessageBoxRequest {
  wxString text;
  wxString caption;
  unsigned style = MB_OK;
  wxWindow* owner = nullptr;
};
// Answers with IDOK or IDCANCEL.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
// Installs a hook and returns the previous one; an empty hook restores the
// default: the toolkit's message box while the GUI runs, else the text on
// standard error and the default button's answer.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
int MessageBox(wxWindow* owner, const wxString& text, const wxString& caption, unsigned style);
int DefaultAnswer(unsigned style);

// ---------------------------------------------------------------- threads and toolkit

// Runs f on the GUI thread and waits until it has returned; at once when
// called on that thread.
void RunOnGuiThread(const std::function<void()>& f);

// Starts and ends the GUI toolkit for the program (needs a display).
bool StartToolkit(int& argc, char** argv);
void StopToolkit();
bool GuiRunning();

wxString ToWx(const WString& text);
WString FromWx(const wxString& text);

// ---------------------------------------------------------------- dialogs

struct ControlTemplate {
  enum Kind { Label, CheckList, List, CheckBox, Button, DefaultButton };
  int id;  // -1 for a label without id
  Kind kind;
  WString text;
  int x, y, width, height;  // dialog units
};

struct DialogTemplate {
  int id;
  WString caption;
  int width, height;  // dialog units
  std::vector<ControlTemplate> controls;
};

class CDialog;

struct CDataExchange {
  bool m_bSaveAndValidate;
  CDialog* m_pDlgWnd;
};

class CDialog : public wxDialog {
 public:
  explicit CDialog(const DialogTemplate& dialogTemplate);
  ~CDialog() override;

  // Builds the window and its controls from the template and runs
  // OnInitDialog. False when the dialog ended during its initialisation.
  bool Create(wxWindow* parent = nullptr);
  // Create, then the modal loop; the result passed to EndDialog.
  int DoModal();
  void EndDialog(int result);
  bool IsEnded() const { return m_ended; }
  int Result() const { return m_result; }

  wxWindow* GetDlgItem(int id) const;
  bool UpdateData(bool saveAndValidate = true);

  // Delivers a message to the dialog on its thread and waits for the
  // handler's answer; from any thread.
  long SendMessage(unsigned message, unsigned long wParam = 0, long lParam = 0);

 protected:
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange& dx);
  // Messages other than the toolkit's own (the dialog's message map).
  virtual long OnMessage(unsigned message, unsigned long wParam, long lParam);
  // The window may close now (the close box, Esc, Exit).
  virtual bool CanClose() { return true; }
  virtual void OnOK();
  virtual void OnCancel();

  const DialogTemplate& Template() const { return m_template; }

 private:
  void OnCloseWindow(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnButton(wxCommandEvent& event);

  DialogTemplate m_template;
  bool m_ended = false;
  int m_result = 0;
};

template <class T>
void DDX_Control(CDataExchange& dx, int id, T*& control) {
  control = dynamic_cast<T*>(dx.m_pDlgWnd->GetDlgItem(id));
}
void DDX_Check(CDataExchange& dx, int id, int& value);

}  // namespace ui
}  // namespace varnel

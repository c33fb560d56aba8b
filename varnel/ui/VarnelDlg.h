// The removal dialog: the installed printers with a check box each, the
// removal of the checked ones (or all with every driver) on a worker thread,
// the collapsible list of removed printers and the About window.
#pragma once

#include <atomic>
#include <thread>

#include <wx/icon.h>
#include <wx/weakref.h>

#include "varnel/DialogInventory.h"
#include "varnel/ui/Framework.h"

class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxListBox;

namespace varnel {
namespace ui {

enum : unsigned { WM_REMOVAL_DONE = WM_USER + 1 };  // 1025

enum ControlId {
  IDC_PRINTERS = 1000,
  IDC_DELETE_SELECTED = 1001,
  IDC_DELETE_ALL = 1002,
  IDC_DELETED = 1004,
  IDC_TOGGLE = 1005,
  IDC_DELETED_LABEL = 1008,
  IDM_ABOUTBOX = 16,
  IDC_EXIT = 1,
};

// Dialog 102 with the texts of the resources in use.
DialogTemplate VarnelDialogTemplate();

class CVarnelDlg : public CDialog, private RemovalView {
 public:
  CVarnelDlg();
  ~CVarnelDlg() override;

  int CountCheckedPrinters() const;
  bool IsRemoving() const { return m_removing; }
  // The About window that OnAbout opened last (tests).
  wxWindow* LastAboutWindow() const { return m_lastAbout.get(); }

  int m_bDeleteAllDrivers = 0;
  wxCheckListBox* m_lstPrinters = nullptr;
  wxListBox* m_lstDeleted = nullptr;
  wxIcon m_hIcon;
  DialogPrinterInventory m_engine;
  wxButton* m_btnToggle = nullptr;
  int m_bDeletedListShown = 0;
  wxButton* m_btnDelete = nullptr;
  wxCheckBox* m_btnDeleteAll = nullptr;
  wxButton* m_btnExit = nullptr;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  bool OnInitDialog() override;
  long OnMessage(unsigned message, unsigned long wParam, long lParam) override;
  bool CanClose() override { return !m_removing; }

 private:
  void UpdateLayout();
  void OnPrinterCheckChange(wxCommandEvent& event);
  void OnDeleteSelected(wxCommandEvent& event);
  void OnToggleDeletedList(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnDeleteAllDrivers(wxCommandEvent& event);
  long OnRemovalFinished();
  void EnableControls(bool enable);
  static unsigned RemovalThread(CVarnelDlg* dialog);

  // RemovalView, called from the removal thread.
  void ClearPrinterList() override;
  void AddPrinterItem(const WString& text) override;
  std::vector<std::pair<WString, bool>> PrinterItems() override;
  void AddDeletedPrinter(const WString& name) override;
  bool DeleteAllDrivers() override { return m_bDeleteAllDrivers != 0; }
  int MessageBox(const WString& text, const WString& caption, unsigned style, bool ownerless) override;

  int Box(int stringId, unsigned style);

  std::atomic<bool> m_removing{false};
  std::thread m_worker;
  wxWeakRef<wxWindow> m_lastAbout;
};

}  // namespace ui
}  // namespace varnel

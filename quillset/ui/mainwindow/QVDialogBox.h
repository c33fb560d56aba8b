// The settings dialog: the main window's frame in a dialog of its own, sized
// and placed as the session's last one was; OK (or Print, Plan, a print
// action) ends it with ID_DIALOG_OK, Cancel, Escape and closing with
// ID_DIALOG_CANCEL after the settings went back to what the window found.
#pragma once

#include <cstdint>

#include "framework/String.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/uibase/controls/Dialog.h"

class QVFrame;
class QVUIConfig;

class QVDialogBox : public CUDialog, public QVMainDialog {
 public:
  QVDialogBox(int session, wxWindow* parent);
  ~QVDialogBox() override;
  // The dialog base's modal loop, for the toolkit and for the session alike:
  // ID_DIALOG_OK on OK, ID_DIALOG_CANCEL on Cancel.
  int ShowModal() override { return CUDialog::ShowModal(); }

  QVMainFrame* GetFrame() const override;
  QVFrame* GetMainFrame() const { return m_frame; }
  void SetTitle(const String& title) override { CUDialog::SetTitle(title); }
  int ShowSettings(const int32_t* kind) override { return PrepareFrame(kind ? *kind : kHostOPD); }
  void ProcessMainUIEvent(int id) override;
  int PrepareFrame(int32_t kind);
  void KeepOnScreen();
  bool IsMaximized() const override { return CUDialog::IsMaximized(); }

 private:
  QVUIConfig* Config() const;
  // Size and move events keep the placement in the session once it is read.
  void OnSize(wxSizeEvent& event);
  void OnMove(wxMoveEvent& event);
  bool m_placementKept = false;
  void OnButton(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnMenu(wxCommandEvent& event);
  void End(int code);

  QVFrame* m_frame;
};

// The media exceptions of a job outside the main window: one compact
// mixed-media panel in a modal dialog. The panel edits the job directly; any
// end but OK puts the mixed-media state back as it was when the dialog
// opened.
#pragma once

#include <functional>

#include "quillset/ui/containers/QVDlgContainer.h"

// What the dialog asks of the panel it hosts.
class QVMediaExceptionPanel {
 public:
  virtual ~QVMediaExceptionPanel() = default;
  virtual wxWindow* GetWindow() = 0;
  // A copy of the job's entries and of "*ZQMMInUse"'s lock and shown state.
  virtual void SaveInUseState() = 0;
  virtual void RestoreInUseState() = 0;
  virtual void RefreshAll() = 0;
};

// Makes the compact panel as a child of the parent; the window tree owns it.
using MediaExceptionPanelMaker = std::function<QVMediaExceptionPanel*(wxWindow* parent, int instance)>;

class QVDlgMediaException : public QVDlgContainer {
 public:
  QVDlgMediaException(int instance, wxWindow* parent, const MediaExceptionPanelMaker& maker);

  bool EndWithButton(int id) override;
  void OnPaint(wxPaintEvent& event) override;
  void OnCommand(wxCommandEvent& event) override;
  QVMediaExceptionPanel* GetPanel() const { return m_pPanel; }

 private:
  void BuildUI(const MediaExceptionPanelMaker& maker);
  void OnCloseBox(wxCloseEvent& event);
  QVMediaExceptionPanel* m_pPanel = nullptr;
};

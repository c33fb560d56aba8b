// The media of a page or sheet range: the range typed in its field, the
// media chosen in the panel below; "Add Definition" (or "Modify") stores the
// entry and the dialog stays open until Close. A range fixed by the caller
// is shown beside the heading instead, and OK stores it. The tab-page form
// stores kind 4.
#pragma once

#include <vector>

#include <wx/button.h>

#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/media/QVDlgMixedMedia.h"

// The range field: its text is the dialog's, never a setting.
class QVUIRangeText : public QVUIEditText {
 public:
  QVUIRangeText(int instance, wxWindow* parent);
  bool LoadValue() override { return true; }
  ZQResult CommitValue() override { return 0; }
};

// A push button of the dialog's own, registered with its controls.
class QVUIDialogButton : public QVUIBase {
 public:
  QVUIDialogButton(int instance, wxWindow* parent, int id, const wxString& label);
  wxButton* GetButton() const { return m_button; }

 private:
  wxButton* m_button = nullptr;
};

class QVDlgMMPageRange : public QVDlgMixedMedia {
 public:
  QVDlgMMPageRange(int instance, wxWindow* parent, QVMediaDialogOwner* owner, bool tabPage);
  ~QVDlgMMPageRange() override;

  bool CanEnd(int id) override;
  void RefreshAll() override;
  void BuildLayout(bool fill) override;
  bool UpdateOkButton(QVUIBase* control) override;
  void SavePlacement(int x, int y, int width, int height) override;
  bool EndWithButton(int id) override;
  // Enter in a field presses the enabled action button.
  bool OnEnterKey() override;

  int GetActionButtonId() const { return m_iActionButtonId; }
  QVUIBase* GetActionButton();
  QVUIRangeText* GetRangeField() const { return m_range; }
  // Entries this dialog stored.
  int GetStoredCount() const { return m_stored; }
  bool IsTabPage() const { return m_bTabPage; }

 private:
  void BuildRangeSection();
  void DisableNonImposeControls();
  // The store of the action button; false keeps the dialog open.
  bool StoreRange();
  QVUIBase* AddButton(wxSizer* sizer, int id, const wxString& label);

  int m_iActionButtonId = -1;
  bool m_bTabPage = false;
  std::vector<bool> m_bitsSavedDuplexFlags;
  bool m_duplexSaved = false;
  QVUIRangeText* m_range = nullptr;
  bool m_fixedShown = false;
  int m_stored = 0;
};

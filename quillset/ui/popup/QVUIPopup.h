// The setting popup: a caption-less modal dialog next to a cell that edits one
// setting with the control a feature group would make for it (reached through
// a registered content factory), a list of texts, the booklet list, or the
// mixed-media panel for the mixed-media key. It closes by itself once a choice
// is complete, on a click outside, Enter (OK) or Escape (Cancel).
#pragma once

#include <functional>
#include <vector>

#include <wx/bitmap.h>

#include "framework/String.h"
#include "quillset/uibase/controls/Dialog.h"
#include "quillset/uibase/controls/Popup.h"

class QVUIBase;
class QVUIMixedMedia;

// Makes the control for a key in the popup; none when the key has no control.
using PopupContentFactory = std::function<QVUIBase*(int instance, wxWindow* parent, const String& key, long style)>;

class QVUIPopup : public CNPopup {
 public:
  static PopupContentFactory SetContentFactory(PopupContentFactory factory);

  QVUIPopup(int instance, wxWindow* parent, const String& key);
  QVUIPopup(int instance, wxWindow* parent, const String& key, const wxArrayString& texts);

  void LoadJobValue(int job);
  void SetContentLabel(const String& text);
  void CollectContentKeys(wxArrayString& keys);
  bool ApplyValue();
  void SelectIndex(int index);
  int GetSelection() override;
  void CloseWith(int id) { Dismiss(GetParent(), id); }
  bool IsListContent() const;
  bool IsBookletContent() const;
  // The popup's rectangle for a cell at `point` (screen) of `anchorHeight`.
  void ComputeLayout(wxPoint& point, int anchorHeight);
  void FitToContent();
  QVUIBase* GetContent() const { return m_content; }
  // The panel of the mixed-media key (then there is no content control).
  QVUIMixedMedia* GetMixedMediaPanel() const { return m_mixedMedia; }

  void Dismiss(wxWindow* owner, int id) override;
  bool HandleTick() override;
  bool CancelOnOutsideClick() override;
  bool DelayDismiss() override { return false; }
  bool IsBusy() const;

 private:
  void Init();
  // The panel at (4, 4) in the size its sizer asks; true when that changed.
  bool FitMixedMediaPanel();
  // The panel laid out again, the popup and its dialog following its size.
  void RefitMixedMediaPanel();
  void OnControlNotify(wxCommandEvent& event);
  bool ApplyBookletChoice();
  int m_instance;
  bool m_valueSet = false;
  bool m_fromStateIcon = false;
  QVUIBase* m_content = nullptr;
  QVUIMixedMedia* m_mixedMedia = nullptr;
  bool m_refitted = false;
  // What the kinds that write at once found, for a Cancel to put back.
  std::vector<std::pair<String, String>> m_before;
};

class QVDlgPopup : public CUDialog {
 public:
  explicit QVDlgPopup(wxWindow* parent);
  bool CreateContent(int instance, const String& key);
  bool CreateListContent(int instance, const String& key, const wxArrayString& texts);
  void PositionAt(wxPoint& point, int anchorHeight);
  int ShowModal() override;
  QVUIPopup* GetContent() const { return m_content; }
  // A titled list of texts or pictures in place of a setting's control; a
  // click or Enter on an item ends the popup with ID_DIALOG_OK, Escape or a
  // click outside with ID_DIALOG_CANCEL.
  void SetTextChoices(int instance, const wxString& title, const wxArrayString& texts);
  void SetBitmapChoices(int instance, const wxString& title, const std::vector<wxBitmap>& bitmaps);
  void SelectChoice(int index);
  int GetChoice() const;
  wxWindow* GetChoiceList() const;

 private:
  void BuildChoices(const wxString& title, const wxArrayString& texts, const std::vector<wxBitmap>& bitmaps);
  void PlaceChoices(wxPoint& point, int anchorHeight);
  void OnChoicesActivate(bool active);
  class ChoiceList;
  ChoiceList* m_choices = nullptr;
  void OnActivate(wxActivateEvent& event);
  void OnPopupNotify(wxCommandEvent& event);
  bool KeepOpenAfterEnter();
  QVUIPopup* m_content = nullptr;
};

// The popup of a summary cell, for one job of the summary's columns.
class QVDlgPopupSummary : public QVDlgPopup {
 public:
  using QVDlgPopup::QVDlgPopup;
  int job = -1;
};

// The drawn choice whose drop-down list may show a picture in front of each
// item. The owner adds the pictures while the list opens (they live as long as
// that drop-down); an accepted choice reaches it once as a queued text event.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/popupwin.h>
#include <wx/vlbox.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Popup.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/VListBox.h"

class ImageListBoxPopup;

class CNComboBoxImage : public AUTLComboBoxT<CNComboBoxImage, CNComboBoxBase> {
 public:
  CNComboBoxImage(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
  ~CNComboBoxImage() override;

  void SetStringAndFit(int index, const wxString& text, bool updateWidth);
  bool IsDropped() const;
  void SendTextEvent();

  void OnPopupHidden() override;
  void UpdateTextColour() override;
  void CommitSelection(bool cancel) override;
  void UpdateText() override;
  void SetToolTipText(const wxString& text) override;
  void SetMinTextWidth(int width) override;
  void SetItemBitmap(int index, const wxBitmap& bitmap) override;
  wxWindow* GetFace() override { return m_pFace; }

  CNTextArrow* GetFaceArrow() const { return m_pFace; }
  ImageListBoxPopup* GetPopup() const { return m_pPopup; }
  int GetAuxIndex() const { return m_nAuxIndex; }
  void SetAuxIndex(int index) { m_nAuxIndex = index; }

  bool AutlDropped() const { return IsDropped(); }
  wxRect AutlButtonRect() const;
  wxWindow* AutlListWindow() const;

 private:
  void OnArrowOpen(wxCommandEvent& event);
  void OpenPopup(wxCommandEvent& event);
  void OnPopupClosed(wxCommandEvent& event);
  void OnFaceText(wxCommandEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  CNTextArrow* m_pFace = nullptr;
  ImageListBoxPopup* m_pPopup = nullptr;
  CNPopupWindowEvtHandler* m_pPopupHandler = nullptr;
  int m_nSelectionAtOpen = -1;

  wxDECLARE_EVENT_TABLE();
};

class ImageListBoxPopup : public wxPopupTransientWindow {
 public:
  explicit ImageListBoxPopup(wxWindow* parent);
  ~ImageListBoxPopup() override;

  void FillList(int selection);
  void AddImage(const wxBitmap& image) { m_pList->AddImage(image); }
  bool HasImages() const { return !m_pList->m_images.empty(); }
  void MoveSelection(bool up);
  void SetPopupSize(int x, int y, int width, int height);
  void CloseWith(bool cancel);
  CNVListBox* GetList() const { return m_pList; }
  // The combo goes away first: nothing more is told to it.
  void Disown() { m_closed = true; }

  bool ProcessLeftDown(wxMouseEvent& event) override;

 protected:
  void OnDismiss() override { CloseWith(true); }

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnListClosed(wxCommandEvent&) { CloseWith(false); }
  void SelectRow(int index);

  CNVListBox* m_pList = nullptr;
  CNComboBoxImage* m_pCombo = nullptr;
  bool m_closed = false;

  wxDECLARE_EVENT_TABLE();
};

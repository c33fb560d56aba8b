// The booklet maker's first page: the booklet type and, below it, one
// painted picture per binding edge to point at and click, or to reach with
// Tab and choose by keys. The page writes through the wizard's booklet
// control only, committed through the page.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"

class wxCheckBox;
class wxChoice;
class wxDC;
class wxMouseEvent;
class wxStaticText;

class BmTypeGroupControl : public BmGroupControlBase {
 public:
  // The page name goes to the base; the page paints its own title.
  BmTypeGroupControl(int instance, wxWindow* parent, const String& title);
  ~BmTypeGroupControl() override;

  // ---- the page's slots ----
  void OnControlChanged(wxWindow* control, bool byUser) override;
  void OnMouseMotion(wxMouseEvent& event) override;
  // The booklet control from the model, the type list and the pictures
  // after it.
  void RefreshAllControls() override;
  void BuildPage(int instance) override;
  void OnPaint(wxPaintEvent& event) override;
  void OnCommand(wxCommandEvent& event) override;

  // The three pictures for the booklet control's type, and the cover box.
  void RefreshPictures();
  // The rectangle of binding picture n (0 left, 1 top, 2 right), in page
  // coordinates; the binding under a point, -1 for none.
  wxRect GetBindingRect(int index) const;
  int HitTestBinding(const wxPoint& point) const;
  void DrawBindings(wxDC& dc);
  // A binding chosen by click or key: the booklet control takes it and is
  // committed; false when nothing changed.
  bool ChooseBinding(int index);

  // ---- the keyboard's way to the pictures ----
  // The pictures' strip holds the keyboard focus after the type list;
  // Left, Right, Home and End move its mark, Space and Enter choose.
  wxWindow* GetBindingStrip() const { return m_pStrip; }
  int GetKeyBinding() const { return m_iKeyBinding; }
  void MoveKeyBinding(int index);
  bool HasBindingFocus() const;

  // ---- what tests and the wizard read ----
  wxChoice* GetTypeChoice() const { return m_pTypeChoice; }
  wxCheckBox* GetCoverCheck() const { return m_pCoverCheck; }
  int GetHoveredBinding() const { return m_iHovered; }
  int GetPictureGroup() const { return m_iGroup; }
  const std::vector<wxBitmap>& GetPictures() const { return m_aPictures; }
  // The booklet control's binding as a picture index, -1 without one.
  int GetBindingSelection() const;
  // The bindings' names under their pictures (left, top, right).
  const std::vector<String>& GetBindingNames() const;
  const String& GetPageTitle() const { return m_strPageTitle; }

 private:
  void ShowMakerTypes();
  void OnLeftUp(wxMouseEvent& event);
  void OnMouseLeave(wxMouseEvent& event);
  void OnTypeChoice(wxCommandEvent& event);
  void OnCoverCheck(wxCommandEvent& event);
  void LoadPictures(int group);
  void PlaceStrip();
  void RefreshBinding(int index);
  bool SelectMakerBinding(int index);

  String m_strPageTitle;
  wxStaticText* m_pIntro = nullptr;
  wxChoice* m_pTypeChoice = nullptr;
  wxCheckBox* m_pCoverCheck = nullptr;
  std::vector<String> m_arrBindingNames;
  std::vector<wxBitmap> m_aPictures;
  int m_iHovered = -1;
  int m_iGroup = -1;
  wxWindow* m_pStrip = nullptr;
  int m_iKeyBinding = 0;
};

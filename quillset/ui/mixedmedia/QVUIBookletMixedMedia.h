// The booklet variant of the mixed-media panel: the sheet strip of a
// wrap-cover booklet with its sheet and page tabs, the owner's four entry
// actions, the chapter starts, the first/previous/next/last arrows with the
// number field, the previous/next entry buttons and the scroll bar. The
// rules are the sheet map's; this draws and forwards.
#pragma once

#include <array>

#include <wx/panel.h>

#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mixedmedia/BookletSheetMap.h"
#include "quillset/uibase/controls/Automation.h"

class CBmpButton;
class CNTextCtrl;
class QVUIBitmapButtons;
class QVUIBookletMixedMedia;
class wxScrollBar;
class wxTextCtrl;

// The strip's window: paints the two rows through its panel, passes its mouse
// events on, and answers the list questions (two rows whose cells are the
// sheet map's cells).
class QVUIPBMMLogic : public AUTLListCtrlT<QVUIPBMMLogic, wxPanel> {
 public:
  QVUIPBMMLogic(QVUIBookletMixedMedia* panel, const wxPoint& position);
  long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) override;
  long AutlListViewQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes,
                         bool& handled);

 private:
  void OnPaint(wxPaintEvent& event);
  void ForwardMouseEvent(wxMouseEvent& event);
  QVUIBookletMixedMedia* m_panel;
};

class QVUIBookletMixedMedia : public QVUIContainer {
 public:
  // sheetMode: the owner counts ranges in sheets.
  QVUIBookletMixedMedia(int session, wxWindow* parent, bool withChapters, bool sheetMode = false);

  // Reads the booklet state of the job: active only for one selected job
  // whose "*ZQRIPBooklet" holds "WrapCoverBook".
  void RefreshBooklet();
  bool ReadDuplex();
  bool ReadSpineContent();
  bool ReadCoverLayout();
  void SetChapters(const String& text);
  // Lays the strip, the scroll bar and the navigation row out for the width.
  void LayoutStrip();
  void SyncWindows();

  BookletSheetMap& Map() { return m_map; }
  bool IsActive() const { return m_map.active; }
  wxWindow* GetOwnerHandler() const { return m_owner; }
  void SetOwner(wxWindow* owner, const std::array<int, 4>& buttonIds) {
    m_owner = owner;
    m_ownerButtonIds = buttonIds;
  }
  // The row "Buttons": 0 "AddRange", 1 "AddInsert", 2 "Edit", 3 "Delete".
  QVUIBitmapButtons* GetActionButtons() const { return m_actionButtons; }
  CBmpButton* GetActionButton(int i) const;
  // 0 first, 1 previous ("LeftArrows"), 2 next, 3 last ("RightArrows").
  CBmpButton* GetArrow(int i) const;
  CBmpButton* GetEntryButton(bool next) const { return next ? m_nextEntry : m_prevEntry; }
  const wxRect& GetEntryLabelRect() const { return m_entryLabelRect; }
  // The owner enables Edit (2) and Delete (3).
  void EnableActionButton(int i, bool enable);
  wxTextCtrl* GetNumberField() const { return m_numberField; }
  CNTextCtrl* GetChaptersField() const { return m_chaptersField; }
  QVUIPBMMLogic* GetStrip() const { return m_strip; }
  wxScrollBar* GetScrollBar() const { return m_scrollBar; }

  // Called by the strip window with strip coordinates.
  void OnStripLeftDown(const wxPoint& at);
  void OnStripMotion(const wxPoint& at, bool leftDown);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnButtonClicked(wxCommandEvent& event);
  void OnNumberEnter(wxCommandEvent& event);
  void OnScroll(wxScrollEvent& event);
  void OnChaptersText(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnButtonKey(wxKeyEvent& event);
  // Places the entry buttons around a label box as wide as the widest entry text.
  void LayoutEntryButtons();
  // A drawn button of the panel's look: its pictures, the hover and focus
  // frame, Space and Enter pressing it.
  void DressButton(CBmpButton* button, const wxBitmap& normal, const wxBitmap& disabled, const wxString& tip);
  String Current(const wchar_t* key) const;

  BookletSheetMap m_map;
  wxWindow* m_owner = nullptr;
  std::array<int, 4> m_ownerButtonIds{{-1, -1, -1, -1}};
  QVUIBitmapButtons* m_actionButtons = nullptr;
  QVUIBitmapButtons* m_leftArrows = nullptr;
  QVUIBitmapButtons* m_rightArrows = nullptr;
  CBmpButton* m_prevEntry = nullptr;
  CBmpButton* m_nextEntry = nullptr;
  wxRect m_entryLabelRect;
  wxTextCtrl* m_numberField = nullptr;
  CNTextCtrl* m_chaptersField = nullptr;
  bool m_chaptersBusy = false;
  QVUIPBMMLogic* m_strip = nullptr;
  wxScrollBar* m_scrollBar = nullptr;
  wxFont m_tabFont;
  int m_lastWidth = -1;
};

// The list of mixed-media entries a mixed-media panel shows: a report list
// with a grey text in its middle while empty, the setting-bound control
// around it, and the bare scroll strip that mirrors another window.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mixedmedia/QVMMListCtrl.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/uibase/controls/UIContainer.h"

class QVUIMixedMediaListCtl : public QVUIBase {
 public:
  QVUIMixedMediaListCtl(int instance, wxWindow* parent, int id, const wxArrayString& headers,
                        const std::vector<int>& widths, int width, long style);

  // The first text is the row's label; -1 appends.
  void InsertRow(const wxArrayString& texts, long row);
  // Nothing for -1; the row keeps its selection state.
  void ReplaceRow(long row, const wxArrayString& texts);
  void GetSelectedRows(std::vector<int>& rows) const;
  void SelectRows(const std::vector<int>& rows);
  void GetColumnWidths(std::vector<int>& widths) const;
  // Positive widths of existing columns only.
  void SetColumnWidths(const std::vector<int>& widths);
  // The Description text of an entry of the kind with its range text.
  void BuildDescription(String& out, int32_t kind, const String& rangeText) const;
  QVMMListCtrl* GetList() const { return m_list; }

 private:
  QVMMListCtrl* m_list = nullptr;
};

// A scrolled strip only as thick as a scroll bar; it scrolls itself (unless
// told not to) and passes every scroll event to its target.
class UIScroll : public UIContainer_X {
 public:
  UIScroll(wxWindow* parent, const wxPoint& pos, const wxSize& size, int orientation);

  void SetTarget(wxWindow* target) { m_target = target; }
  void SetScrollItself(bool on) { m_scrollItself = on; }
  void SetScrollLength(int length);
  void SetVisibleLength(int length);
  int GetVisibleLength() const { return m_visibleLength; }
  int GetOrientation() const { return m_orientation; }

 private:
  void OnScroll(wxScrollWinEvent& event);

  int m_visibleLength = 0;
  int m_orientation = wxVERTICAL;
  bool m_scrollItself = true;
  wxWindow* m_target = nullptr;
};

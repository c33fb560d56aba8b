// The tab-text editor of the tab dialog: a three-column list under a header
// in which every tab of a tab insert gets its page, "Before", text and text
// look. Every tab is a row record; only as many row widgets exist as fit in
// the visible height plus one or two, reloaded while the list scrolls by its
// outside scroll bar. The look is chosen by clicking a row's attribute lines;
// automation tools read the shown rows as an eight-column list.
#pragma once

#include <array>

#include <vector>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "framework/String.h"
#include "quillset/ui/media/TabTextRules.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/UIContainer.h"

class CNListCtrl;
class QVTabPresets;
class UIScroll;
class UITabText;
class wxPanel;
class wxTextCtrl;

class QVUITabText : public AUTLListCtrlT<QVUITabText, UIContainer_X> {
 public:
  // The height of the column header over the rows.
  static constexpr int kHeaderHeight = 22;

  QVUITabText(int instance, wxWindow* parent, const wxArrayString& titles, const int widths[3], int height,
              long style);
  ~QVUITabText() override;

  // ---- what the tab dialog calls ----
  void AddRow(int pageNumber, const String& tabText, const std::vector<StringPair>& list, bool attributesShown,
              bool before);
  void RefreshLayout();
  void ScrollToRow(int row);
  void SetTabNumbers(const std::vector<int>& absolute);
  void SetSameAttributesForAll(bool on);
  bool IsSameAttributesForAll() const { return m_sameForAll; }
  bool AreAllStylesEqual();
  void GetRow(int index, std::vector<StringPair>& list, String& pageText, bool& before);
  void GetRowStyle(int index, std::vector<StringPair>& list);
  void ApplyStyleList(const std::vector<StringPair>& list);
  void ReloadVisibleRows();
  void EnableRows(bool enable);
  void GetPageReferences(std::vector<String>& out);
  void CapturePage(UITabText* widget);
  // False (a message shown) at the first tab without a page; `focus` is that
  // row's page field.
  bool ValidatePages(wxTextCtrl*& focus);
  void ReadHeaderWidths(std::vector<int>& widths);

  void SetTabsPerSet(int tabs) { m_tabsPerSet = tabs; }
  int GetTabsPerSet() const { return m_tabsPerSet; }
  void SetFontNames(const std::vector<String>& names) { m_fontNames = names; }
  // The fonts the font chooser offers, in its order.
  const std::vector<String>& GetFontNames() const { return m_fontNames; }
  void SetFontSizes(const std::vector<String>& sizes) { m_fontSizes = sizes; }
  void SetPresets(QVTabPresets* presets) { m_presets = presets; }
  void SetScrollBar(UIScroll* bar) { m_scrollBar = bar; }
  UIScroll* GetScrollBar() const { return m_scrollBar; }

  // ---- looks ----
  void DrawRow(wxDC& dc, wxWindow* row) override;
  // Opens the chooser of one attribute of a row widget (0 font ... 4
  // alignment) at a point of the row.
  void OpenChooser(UITabText* widget, int attribute, const wxPoint& point);
  void SetAttribute(UITabText* widget, int attribute, int index);
  // A bitmap of "AB" as the rotation draws it.
  wxBitmap MakeRotationBitmap(int code);

  // ---- state ----
  int GetRowCount() const { return int(m_rows.size()); }
  const std::vector<qvmedia::TabTextRow>& GetRows();
  const std::vector<UITabText*>& GetRowWidgets() const { return m_widgets; }
  // A row widget's field of one attribute (0 font ... 4 alignment): the
  // keyboard's way to its chooser, over the attribute's value.
  wxWindow* GetAttributeField(const UITabText* widget, int attribute) const;
  int GetTopRow() const { return m_top; }
  int GetOffset() const { return m_offset; }
  int GetRowHeight() const;
  int GetVisibleHeight() const;
  CNListCtrl* GetHeader() const { return m_header; }
  wxPanel* GetRowsPanel() const { return m_rowsPanel; }
  const std::vector<String>& GetColourNames() const { return m_colourNames; }
  const wxArrayString& GetAttributeLabels() const { return m_labels; }
  int GetLabelWidth() const { return m_labelWidth; }
  const std::vector<int>& GetColumnWidths() const { return m_widths; }
  // The offset the rows stand at, as the scroll bar asks.
  void ScrollToOffset(int offset);
  void EnsureRowVisible(int row);

  // The automation view.
  long AutlListViewQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes,
                         bool& handled);
  long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) override;

 private:
  // The rows' panel: a Tab stop only while it holds rows.
  class RowsPanel : public wxPanel {
   public:
    RowsPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size);
    bool AcceptsFocus() const override;
    bool AcceptsFocusFromKeyboard() const override;
  };

  void BuildAttributeLabels();
  void MakeBitmaps();
  void EnsureRowWidgets();
  UITabText* NewRowWidget();
  void LoadRow(int k, int row);
  void StoreRow(int k, int row);
  void StoreShownRows();
  void LayoutRows();
  void UpdateScrollBar(int total);
  void TellScrollBar(int offset);
  int WidgetIndex(const wxWindow* widget) const;
  int ColumnsWidth() const;
  void DrawTabShape(wxDC& dc, int rowHeight, int tabNumber);
  void DrawRowAttributes(wxDC& dc, UITabText* widget);
  void DrawRotationSample(wxDC& dc, int x, int y, int code);
  void SetStyleForAllRows(const TabTextStyle& style);
  void OnLeftDown(wxMouseEvent& event);
  void OnBarScroll(wxScrollWinEvent& event);
  void OnHeaderResize(wxListEvent& event);
  void OnRowFocus(wxChildFocusEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnPaintBackground(wxPaintEvent& event);
  bool ReadCell(int item, int column, wxString& text) const;
  // The attribute fields of a row widget placed over the values it shows,
  // shown only with its attributes, and telling readers the values.
  void PlaceAttributeFields(UITabText* widget);

  int m_instance;
  int m_height;
  int m_tabsPerSet = 1;
  bool m_sameForAll = false;
  CNListCtrl* m_header = nullptr;
  wxArrayString m_titles;
  std::vector<int> m_widths;
  std::vector<String> m_fontNames, m_fontSizes, m_colourNames;
  wxArrayString m_labels;
  int m_labelWidth = 0;
  int m_lineSpacing = 0;
  std::vector<wxBitmap> m_alignBitmaps, m_previewBitmaps;
  wxPanel* m_rowsPanel = nullptr;
  UIScroll* m_scrollBar = nullptr;
  std::vector<UITabText*> m_widgets;
  std::vector<std::array<wxWindow*, 5>> m_attributeFields;  // by row widget
  std::vector<qvmedia::TabTextRow> m_rows;
  int m_top = 0;
  int m_offset = 0;
  UITabText* m_chooserWidget = nullptr;
  int m_chooserAttribute = -1;
  QVTabPresets* m_presets = nullptr;
  bool m_refocusing = false;
  bool m_tellingBar = false;
};

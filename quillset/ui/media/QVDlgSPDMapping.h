// The set-page-device mapping dialogs: the media mapping (requested media
// type and colour to a paper-catalog entry, one row per rule, clashes in red)
// and the output-tray mapping (the four requested trays to the printer's
// bins). Both edit lists in memory; their opener reads and stores the job's.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/scrolwin.h>

#include "framework/String.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/media/MappingRules.h"

class QVUIPaperCatalogEx;
class wxBoxSizer;
class wxChoice;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;

class QVDlgSPDMediaMapping : public QVDlgContainer {
 public:
  enum : int {
    kIdAdd = 5118,
    kIdTypeFirst = 15000,
    kIdColourFirst = 16000,
    kIdRemoveFirst = 18000,
    kIdOK = 21000,
    kIdWarning = 21001,
  };

  QVDlgSPDMediaMapping(int instance, wxWindow* parent, const std::vector<qvmedia::SPDMediaMappingRow>& rows,
                       const wxArrayString& mediaTypes, const wxArrayString& mediaColours, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, 500),
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

  // False, the list untouched, when no row was accepted.
  bool GetMappingRows(std::vector<qvmedia::SPDMediaMappingRow>& out) const;
  virtual void OnButton(wxCommandEvent& event);

  void AddRows(const std::vector<qvmedia::SPDMediaMappingRow>& rows);
  // Appends one row; false when the 1000 row numbers are used up.
  bool AddRow();
  void RemoveRow(int removeId);
  bool ValidateRows();
  bool ReadRow(int row, String& type, String& colour, String& id);
  bool PaperCatalogDisplayToValue(const String& text, String& id) const;
  bool PaperCatalogValueToDisplay(const String& id, String& text) const;
  void SetRowColour(int row, const wxColour& colour);
  void ShowError();
  void ResetRowIds();

  int GetRowNumberCount() const { return int(m_rowControls.size()); }
  QVUIPaperCatalogEx* GetRowCatalog(int row) const;
  wxChoice* GetTypeChoice(int row) const;
  wxChoice* GetColourChoice(int row) const;
  wxScrolledWindow* GetScrollArea() const { return m_scroll; }
  wxStaticText* GetErrorText() const { return m_errorText; }
  wxWindow* GetAddButton() const;

 private:
  void BuildLayout();
  void BuildFooter();
  void CreateScrollArea();

  int m_instance;
  wxArrayString m_types, m_colours;
  std::vector<QVUIPaperCatalogEx*> m_rowControls;
  std::vector<qvmedia::SPDMediaMappingRow> m_rows;
  int m_nextType = kIdTypeFirst, m_nextColour = kIdColourFirst, m_nextRemove = kIdRemoveFirst;
  wxScrolledWindow* m_scroll = nullptr;
  wxBoxSizer* m_rowsSizer = nullptr;
  wxPanel* m_footer = nullptr;
  wxStaticText* m_errorText = nullptr;
};

class QVDlgSPDOutputTrayMapping : public QVDlgContainer {
 public:
  enum : int { kIdTrayFirst = 19000 };

  QVDlgSPDOutputTrayMapping(int instance, wxWindow* parent, const wxArrayString& bins, const KeyValuePairList& list,
                            const wxString& title, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

  bool GetMappings(KeyValuePairList& out) const;
  virtual void OnButton(wxCommandEvent& event);
  bool CollectMappings();
  bool ReadComboText(int id, String& text) const;
  void SetTrayCombos(const KeyValuePairList& list);
  bool OutputBinValueToDisplay(const String& value, String& text) const;
  bool OutputBinDisplayToValue(const String& text, String& value) const;
  wxChoice* GetTrayChoice(int tray) const;

 private:
  void BuildLayout();
  void BuildFooter();
  void FillTrayCombos();

  wxArrayString m_bins;
  KeyValuePairList m_list;
  int m_instance;
  wxPanel* m_footer = nullptr;
};

// A scroll window that lays its content out on every resize; made by class
// name as well.
class ScrollWindowForPanel : public wxScrolledWindow {
 public:
  ScrollWindowForPanel() = default;
  ScrollWindowForPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

 private:
  void OnSize(wxSizeEvent& event);
  wxDECLARE_DYNAMIC_CLASS(ScrollWindowForPanel);
};

// Puts both dialogs behind the mapping controls' dialog seam.
void InstallMappingDialogs();

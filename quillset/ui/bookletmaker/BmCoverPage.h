// The booklet maker's cover page: where the cover comes from (the source
// options with their pictures), which sides of the front cover, spine and
// back cover are printed (six boxes), the spine width of a 1-up perfect
// book, and two painted pictures of the cover sheet, outside and inside,
// whose panels toggle their boxes when clicked. The settings are written
// through the page's hidden setting-bound controls.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmCoverPageRules.h"

class wxBoxSizer;
class wxCheckBox;
class wxDC;
class wxMouseEvent;
class wxRadioButton;
class wxSizer;
class wxStaticText;

class BmCoverGroupControl : public BmGroupControlBase {
 public:
  // Box indices: 0 front outside, 1 spine outside, 2 back outside, 3 front
  // inside, 4 spine inside (never shown), 5 back inside.
  enum { kBoxCount = 6 };

  BmCoverGroupControl(int instance, wxWindow* parent, const String& title);
  ~BmCoverGroupControl() override;

  // ---- the page's slots ----
  // Radios, boxes and sections set again from the settings.
  void RefreshAllControls() override;
  // Shown as the current step: a cover input the printer does not offer is
  // shown as the first offered one, which the job then holds too (written
  // as a person's choice, with its conflict check).
  void HoldShownSource();
  void BuildPage(int instance) override;
  // The title band, then the captions of the source options.
  void DrawTitleBand(wxDC& dc) override;
  void UpdateSpineControls() override;
  // Whether the booklet summary lists a control of this page.
  bool IsControlShown(wxWindow* window) override;
  wxSizer* GetSpineGroup() override { return m_pSpineSection; }
  void ShowDetectedSpineWidth(bool show) override;
  void OnPaint(wxPaintEvent& event) override;
  void OnCommand(wxCommandEvent& event) override;

  // ---- the source and the sides ----
  void ShowCoverSides();
  bool ApplySourceToControls();
  void ApplySourceRadio(int radioId);
  void ApplyCheck(int box);
  void ApplySpineCheck();
  void ShowSeparateSides(bool separate);
  // After box `box` changed (a click on its panel or the box itself).
  void ToggleSide(int box);

  // ---- the sheet pictures ----
  wxRect GetSheetRect(bool outside);
  void DrawSheet(wxDC& dc, bool outside);
  // The six panel rectangles of the last paint (empty before it), in
  // scrolled coordinates: 0 to 2 outside left, spine, right; 3 to 5 inside.
  const std::vector<wxRect>& GetPanelRects() const { return m_aPanelRects; }

  // ---- what tests and the summary read ----
  wxCheckBox* GetBox(int index) const { return index >= 0 && index < kBoxCount ? m_aBoxes[index] : nullptr; }
  const std::vector<wxRadioButton*>& GetSourceRadios() const { return m_aRadios; }
  // The offered source values, in radio order.
  const std::vector<String>& GetSourceValues() const { return m_arrRadioValues; }
  int GetFirstRadioId() const { return m_iFirstRadioId; }
  wxWindow* GetQuestion() const { return m_pQuestion; }
  wxStaticText* GetDetectedValue() const { return m_pDetectedValue; }
  // The "Front & Back Together" and "Insert" options' sizers.
  wxSizer* GetSpreadOption() const { return m_pSpreadOption; }
  wxSizer* GetInsertOption() const { return m_pInsertOption; }
  bool IsSeparateMode() const;
  bool IsPrePrinted() const;

 private:
  void OnLeftUp(wxMouseEvent& event);
  void LoadCoverImages();
  void BuildPrintChecks();
  // Each box named for readers by its text and its column.
  void NameBoxesByColumn();
  void AddHiddenControls(int instance);
  void BuildSourceOptions(wxSizer* into);
  wxSizer* BuildSpineSection();
  void ShowSpreadOption(bool show);
  String ComputeDetectedValue();
  bmrules::CoverBoxStates BoxStates() const;
  wxBitmap PanelImage(int number) const;
  // A cover image's size in window pixels (empty when it is missing).
  wxSize PanelSize(int number) const;
  void RepaintSheets(int box);
  QVUIBase* SideControl(int box);

  String m_strPrePrinted, m_strFromDocument, m_strInsert;
  std::vector<wxBitmap> m_aImages;  // embedded pictures 0 to 38, scaled
  std::vector<wxRect> m_aPanelRects;
  int m_iFirstRadioId = -1;
  std::vector<wxRadioButton*> m_aRadios;
  std::vector<String> m_arrRadioValues;
  std::vector<String> m_arrRadioLabels;
  wxBoxSizer* m_pOptionsRow = nullptr;
  wxSizer* m_pSpreadOption = nullptr;
  wxSizer* m_pInsertOption = nullptr;
  bool m_bSpreadShown = true;
  wxCheckBox* m_aBoxes[kBoxCount] = {};
  wxSizer* m_pOutsideColumn = nullptr;
  wxSizer* m_pInsideColumn = nullptr;
  wxSizer* m_pPrintSection = nullptr;
  wxSizer* m_pSpineSection = nullptr;
  wxStaticText* m_pDetectedLabel = nullptr;
  wxSizer* m_pColumnsRow = nullptr;
  wxWindow* m_pSourceLabel = nullptr;
  wxWindow* m_pQuestion = nullptr;
  wxStaticText* m_pDetectedValue = nullptr;
};

// The wizard's "Size & Media" page: the body paper size with a picture of
// the document pages on a sheet, the cover's paper size or medium, the
// finished size and trim of a "1-up Perfect" book and the subset size of a
// nested saddle.
#pragma once

#include <wx/bitmap.h>

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"

class wxSizer;

class BmSizeGroupControl : public BmGroupControlBase {
 public:
  BmSizeGroupControl(int instance, wxWindow* parent, const String& title);

  void OnControlChanged(wxWindow* control, bool byUser) override;
  void BuildPage(int instance) override;
  QVUIBMTrim* GetTrimPicture() override { return m_pTrimPanel; }
  // The refresh from the booklet control: rows, labels, ranges, picture.
  void UpdateLayoutPicture(QVUIBMMaker* maker) override;

  // Which rows and controls the booklet shows; the body choice's entries.
  void UpdateSizeControls();
  // Pages A and B on a sheet: kind 1 top, 2 right, 0 left binding.
  wxBitmap DrawSheetPicture(int kind, bool oneUp);

  wxSizer* GetCoverSizeRow() const { return m_pCoverSizeRow; }
  wxSizer* GetCoverMediaRow() const { return m_pCoverMediaRow; }
  wxSizer* GetSubsetRow() const { return m_pSubsetRow; }
  wxSizer* GetTrimSection() const { return m_pTrimSection; }
  int GetBodyEditId() const { return m_iBodyPaperEditId; }
  int GetCoverEditId() const { return m_iCoverPaperEditId; }

 private:
  wxSizer* BuildTrimSection(int instance);
  wxSizer* BuildCoverSizeRow(int instance);
  wxSizer* BuildCoverMediaRow(int instance);

  wxSizer* m_pCoverSizeRow = nullptr;
  wxSizer* m_pCoverMediaRow = nullptr;
  wxSizer* m_pSubsetRow = nullptr;
  wxSizer* m_pTrimSection = nullptr;
  QVUIBMTrim* m_pTrimPanel = nullptr;
};

// The advanced booklet view: the booklet type, then the paper, cover, subset
// and finishing (fold, trim) sections, with the page hints beside the cover
// rows.
#pragma once

#include <vector>

#include <wx/sizer.h>

#include "framework/String.h"
#include "quillset/ui/bookletmaker/BmUIAdvancedBase.h"
#include "quillset/ui/bookletmaker/BmViewRules.h"

class QVUIFold;
class QVUITrim;
class wxStaticText;

class BmUIAdvanced : public BmUIAdvancedBase {
 public:
  BmUIAdvanced(int instance, wxWindow* parent);
  BmUIAdvanced(wxWindow* parent, int instance);

  void GetPreferredSize(wxSize& size) override;
  void UpdateCoverSection() override;
  void ShowSubsetSizeGroup(bool show) override;
  void ShowFoldGroup(bool show) override;
  void ShowTrimGroup(bool show) override;
  void RefreshFinishingGroups() override;
  void UpdateCoverInputPicture(QVUIBase* choice) override;
  void UpdateSpreadPageNote() override;
  void UpdateFrontCoverPageNote() override;
  void UpdateBackCoverPageNote() override;
  void RefreshAllControls() override;

  // The hint of a set (0 the inherited layout's, 1 the own layout's):
  // 0 front cover, 1 back cover, 2 spread.
  wxStaticText* GetPageHint(int set, int which) const { return m_pHints[set][which]; }
  QVUIFold* GetFoldGroup() const { return m_pFoldGroup; }
  QVUITrim* GetTrimGroup() const { return m_pTrimGroup; }
  wxSizer* GetBaseSizer() const { return m_pBaseSizer; }
  const std::vector<QVUIBase*>& CoverRows() const { return m_aCoverRows; }
  // Lays the controls out in rows into the sizer, each with the page hint
  // of its place in set `hints`.
  void LayoutHintRows(wxSizer* into, const std::vector<QVUIBase*>& controls, int hints);

 protected:
  // The hint set the shown layout uses.
  int CurrentHintSet() const;
  void SetHint(int which, const bmrules::PageHint& hint);

  wxBoxSizer* m_pCoverTitleSizer = nullptr;
  wxSizer* m_pPaperSizer = nullptr;
  wxSizer* m_pSubsetSizeSizer = nullptr;
  wxBoxSizer* m_pBaseSizer = nullptr;
  std::vector<QVUIBase*> m_aCoverRows;
  String m_strHintPrefix;
  wxStaticText* m_pHints[2][3] = {{nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
  QVUIBase* m_pHintRows[2][3] = {{nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
  QVUIFold* m_pFoldGroup = nullptr;
  QVUITrim* m_pTrimGroup = nullptr;
  wxWindow* m_pFoldHeader = nullptr;
  wxWindow* m_pTrimHeader = nullptr;
  wxBoxSizer* m_pFoldSizer = nullptr;
  wxBoxSizer* m_pTrimSizer = nullptr;

 private:
  void BuildSections(int instance);
  void BuildFinishingGroups(int instance);
  // A finishing group's header row, appended to the view's sizer.
  wxWindow* AddGroupHeading(const String& title);
};

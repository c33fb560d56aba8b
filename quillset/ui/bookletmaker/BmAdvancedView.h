// The advanced booklet views: everything of the booklet maker on one
// scrolled page. BmUIAdvancedBase holds the booklet type with the unit
// choice and the rules that show the cover rows for the content input
// type; BmUIAdvanced adds the paper, cover, subset and finishing sections
// with their page hints; Bm4UIAdvanced adds a second, complete layout for
// the one-up perfect-bound booklet (trim, sizes, cover content and spine,
// body and cover positions, mixed media, crease and finisher profiles) and
// shows one of the two at a time.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/sizer.h>

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"

class QVUIBMBodyPos;
class QVUIBMCoverPos;
class QVUICrease;
class QVUIFinisherProfile;
class QVUIFold;
class QVUIMixedMedia;
class QVUITrim;
class wxBoxSizer;
class wxSizer;
class wxStaticText;

// Link records of the advanced and gang-up views.
enum BmViewLink : int {
  kLinkSimplexBox = 13,
  kLinkSpineContentType = 30,
  kLinkGangupType = 41,
};

class BmUIAdvancedBase : public BmGroupControlBase {
 public:
  // Builds the booklet type control and the unit choice beside it.
  BmUIAdvancedBase(int instance, wxWindow* parent);
  // Builds nothing: for a view that builds its own content.
  BmUIAdvancedBase(wxWindow* parent, int instance);

  // ---- own slots, in order ----
  virtual void GetPreferredSize(wxSize& size);
  virtual void UpdateCoverSection() {}
  virtual void ShowSubsetSizeGroup(bool show) {}
  virtual void ShowFoldGroup(bool show) {}
  virtual void ShowTrimGroup(bool show) {}
  virtual void RefreshFinishingGroups() {}
  virtual void RefreshFinisherProfile() {}

  // ---- the page slots it replaces ----
  void DrawTitleBand(wxDC& dc) override {}
  void UpdateLayoutPicture(QVUIBMMaker* maker) override;
  void UpdateCoverInputPicture(QVUIBase* choice) override;
  void RefreshCoverInputChoices() override;
  bool OnMakerChanged(QVUIBMMaker* maker) override;

  // The content input's rows as its type says (the cover choices, "CoverFor").
  void ShowCoverContentRows(QVUIBase* choice);

 protected:
  void BuildTypeRow(int instance);
  // The n-th control registered for the key (0 the first).
  QVUIBase* ControlForKey(const String& key, int n);
};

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

class Bm4UIAdvanced : public BmUIAdvanced {
 public:
  Bm4UIAdvanced(int instance, wxWindow* parent);
  // A carrier of the builders: builds nothing.
  Bm4UIAdvanced(wxWindow* parent, int instance);

  void ApplyControlLinks(QVUIBase* control, bool byUser) override;
  QVUIBase* FindControlByKey(const String& key) override;
  // Every control from the model, then the rules that follow the values.
  void RefreshAll() override;
  void RefreshAllControls() override;
  QVUIMixedMedia* GetMixedMediaPanel() const { return m_pMixedMediaPanel; }
  void BuildPage(int instance) override;
  QVUIBMTrim* GetTrimPicture() override { return m_pTrimPicture; }
  QVUIBM4Base* GetBodyPicture() override;
  QVUIBM4Base* GetCoverPicture() override;
  void UpdateLayoutPicture(QVUIBMMaker* maker) override;
  void UpdateCoverInputPicture(QVUIBase* choice) override;
  bool OnMakerChanged(QVUIBMMaker* maker) override;
  // The inherited layout's size and margin labels follow the type; the own
  // layout's keep theirs.
  bool DescribeLayout(QVUIBMMaker* maker) override;
  wxSizer* GetSpineGroup() override { return m_pSpineSizer; }
  void ShowDetectedSpineWidth(bool show) override;
  void SetCreaseOption(bool on) override;
  void GetPreferredSize(wxSize& size) override;
  void RefreshFinisherProfile() override;
  virtual void OnFinisherProfileChanged();

  void UpdateDetectedSpineWidth();
  // Whether the own layout is the one shown.
  bool IsOwnLayoutShown() const;
  wxStaticText* GetDetectedSpineLabel() const { return m_pDetectedSpineLabel; }
  wxSizer* GetCoverPositionGroup() const { return m_pCoverPosSizer; }
  QVUICrease* GetCreasePanel() const { return m_pCreasePanel; }
  QVUIFinisherProfile* GetFinisherProfilePanel() const { return m_pFinisherProfilePanel; }

  // ---- builders; `owner` registers the controls (none: this page) ----
  wxSizer* BuildTrimSection(BmGroupControlBase* page, wxWindow* parent, QVUIBMTrim*& trim,
                            BmGroupControlBase* owner);
  QVUIBMTrim* CreateTrimPicture(BmGroupControlBase* page, wxWindow* parent, BmGroupControlBase* owner);
  wxSizer* CreateBodyPositionSection(BmGroupControlBase* page, wxWindow* parent, QVUIBMBodyPos*& body,
                                     BmGroupControlBase* owner);
  wxSizer* CreateCoverPositionSection(BmGroupControlBase* page, wxWindow* parent, QVUIBMCoverPos*& cover,
                                      BmGroupControlBase* owner);
  void CreatePictureControls(BmGroupControlBase* page, QVUIBM4Base* picture, const std::vector<String>& keys,
                             std::vector<QVUIBase*>& controls, BmGroupControlBase* owner);

 private:
  wxSizer* BuildPaperSizeRows();
  wxSizer* BuildCoverContentGroup();
  wxSizer* BuildSpineColumn();
  QVUIBase* CreateOffsetInput(wxWindow* parent, const String& key);
  void AddCreasePanel(wxSizer* sizer);
  void AddFinisherProfilePanel(wxSizer* sizer);
  void ShowCoverPositionGroup(bool show);

  QVUIBMTrim* m_pTrimPicture = nullptr;
  QVUIBMBodyPos* m_pBodyPicture = nullptr;
  QVUIBMCoverPos* m_pCoverPicture = nullptr;
  wxBoxSizer* m_pAdvSizer = nullptr;
  wxSizer* m_pSpineSizer = nullptr;
  wxSizer* m_pCoverPosSizer = nullptr;
  wxStaticText* m_pDetectedSpineLabel = nullptr;
  QVUIMixedMedia* m_pMixedMediaPanel = nullptr;
  QVUICrease* m_pCreasePanel = nullptr;
  QVUIFinisherProfile* m_pFinisherProfilePanel = nullptr;
};

// A group box with the translated title around a box sizer.
wxSizer* CreateGroupBoxSizer(wxWindow* parent, const String& title, int orientation, int id = -1);

// The Layout tab's booklet page (the advanced view) and gang-up page.
void InstallBookletViews();

// The advanced booklet view of the booklet-maker version 4: besides the
// inherited layout, a second, complete layout for the one-up perfect-bound
// booklet (trim, sizes, cover content and spine, body and cover positions,
// mixed media, crease and finisher profiles), one of the two shown at a
// time; and the builders of its trim, body-position and cover-position
// sections, which the wizard's pages use too.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "framework/String.h"
#include "quillset/ui/bookletmaker/BmUIAdvanced.h"

class QVUIBMBodyPos;
class QVUIBMCoverPos;
class QVUICrease;
class QVUIFinisherProfile;
class QVUIMixedMedia;
class wxBoxSizer;
class wxSizer;
class wxStaticText;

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

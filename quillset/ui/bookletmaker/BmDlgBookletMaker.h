// The booklet maker: a five-step wizard over one job's booklet settings
// (type, cover and content, size and media, layout, a summary), alone or as
// the "Basic" tab beside the advanced view on "Advanced"; and the small
// gang-up print dialog. While the wizard is open it prepares the settings
// model (BmWizardPreparation) and after OK it completes the booklet
// settings.
#pragma once

#include <functional>
#include <vector>

#include "quillset/ui/bookletcontrols/BookletCalculator.h"
#include "quillset/ui/bookletmaker/BmPreparation.h"
#include "quillset/ui/bookletmaker/BmWizardRules.h"
#include "quillset/ui/containers/QVDlgContainer.h"

class BmGroupControlBase;
class QVUIBMMaker;
class QVUIBMRadios;
class QVUIBase;
class QVUISession;
class ZQControlInfo;
class wxBookCtrlEvent;
class wxFlexGridSizer;
class wxNotebook;
class wxSizer;
class wxStaticBitmap;

class BmDlgBookletMaker : public QVDlgContainer {
 public:
  BmDlgBookletMaker(int instance, wxWindow* parent, bool wizardOnly);
  ~BmDlgBookletMaker() override;

  // ID_DIALOG_OK after OK or Finish, ID_DIALOG_CANCEL after Cancel; the
  // settings are completed or brought back in line, then the preparation is
  // undone.
  int ShowModal() override;
  bool EndWithButton(int id) override;
  void OnCommand(wxCommandEvent& event) override;
  // The shown tab's page (the advanced view or the shown wizard page).
  bool ValidateControls();
  // The advanced view's booklet type control, else the wizard's own.
  QVUIBMMaker* GetMakerControl();

  // The process's book trim calculator as the wizard reaches it (tests give
  // their own); none: the process-wide calculator, opened when needed.
  using CalculatorSource = std::function<bmrules::BookletCalculator*(int instance)>;
  static CalculatorSource SetCalculatorSource(CalculatorSource source);

  wxNotebook* GetNotebook() const { return m_pNotebook; }
  BmGroupControlBase* GetAdvancedView() const { return m_pAdvancedView; }
  QVUIBMRadios* GetStepList() const { return m_pStepList; }
  wxStaticBitmap* GetPicture() const { return m_pPicture; }
  QVUIBase* GetHelpButton() const { return m_pHelpButton; }
  QVUIBase* GetBackButton() const { return m_pBackButton; }
  QVUIBase* GetNextButton() const { return m_pNextButton; }
  wxWindow* GetOkButton() const { return m_pOkButton; }
  const std::vector<BmGroupControlBase*>& GetPages() const { return m_aPages; }
  bmrules::BookletCalculator* GetTrimCalculator() const { return m_pTrimCalculator; }
  const BmWizardPreparation& GetPreparation() const { return m_preparation; }
  // The first shown wizard page and its index; none (index untouched) when
  // no page is shown.
  BmGroupControlBase* FindShownPage(int& index) const;
  // The content's minimum size worked out when the dialog was built.
  const bmrules::WizardContentSize& GetContentSize() const { return m_contentSize; }

 private:
  void PrepareSettings();
  void BuildLayout(int instance, bool wizardOnly);
  wxSize BuildNotebook(int instance);
  wxSize BuildWizardPanel(int instance, wxWindow* host, QVUIBMMaker* maker);
  void SetUpTrimCalculator();
  void CreatePages(int instance, wxWindow* parent, wxSizer* sizer, QVUIBMMaker* maker);
  void ShowPage(int index, BmGroupControlBase* previous);
  void UpdateNavigationButtons(int index);
  bool Navigate(int step);
  void OnTabChanged(int tab);
  void OnButton(wxCommandEvent& event);
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);
  // ---- the end ----
  void ApplyOnOK();
  // Runs `fill` for each selected job with the session and its model.
  void ForEachSelectedJob(const std::function<void(QVUISession&, const ZQControlInfo&, int)>& fill);
  void FillJobPageSizes();
  void FillJobCoverTrays();
  void RestoreSettings();
  void BringMixedMediaInLine();

  // Declared first: put back last, after every window of the dialog.
  BmWizardPreparation m_preparation;
  wxNotebook* m_pNotebook = nullptr;
  BmGroupControlBase* m_pAdvancedView = nullptr;
  QVUIBMRadios* m_pStepList = nullptr;
  wxStaticBitmap* m_pPicture = nullptr;
  QVUIBase* m_pHelpButton = nullptr;
  QVUIBase* m_pBackButton = nullptr;
  QVUIBase* m_pNextButton = nullptr;
  wxWindow* m_pOkButton = nullptr;
  wxFlexGridSizer* m_pButtonSizer = nullptr;
  int m_iGrowableCol = -1;
  std::vector<BmGroupControlBase*> m_aPages;
  QVUIBMMaker* m_pWizardMaker = nullptr;
  bmrules::BookletCalculator* m_pTrimCalculator = nullptr;
  int m_iWizardPanelId = -1;
  bool m_bConstructing = true;
  bmrules::WizardContentSize m_contentSize;
};

// The gang-up print dialog: the gang-up print view with OK and Cancel. OK
// writes the chosen gang-up type; Cancel restores the view's settings.
class BmUIGangupPrint;

class BmDlgGangupPrint : public QVDlgContainer {
 public:
  BmDlgGangupPrint(int instance, wxWindow* parent, const wxString& title);

  bool EndWithButton(int id) override;
  // The selected gang-up type's value written into the booklet setting.
  void ApplyGangupType();
  BmUIGangupPrint* GetView() const { return m_pView; }

 private:
  void BuildLayout(int instance);

  BmUIGangupPrint* m_pView = nullptr;
};

// The Layout tab's booklet-maker wizard and gang-up dialog.
void InstallBookletMaker();

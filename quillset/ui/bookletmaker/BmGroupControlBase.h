// The base of every booklet-maker page and view: a scrolled container of
// setting-bound controls with a painted title band and section headings,
// the builders of the control groups several pages share, the dispatcher
// that keeps dependent controls in step through their link records, and
// the hand-over of sizes and trims to the book trim calculator.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"
#include "quillset/ui/tabs/QVLayoutTab.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"
#include "quillset/ui/bookletmaker/BmLinkRules.h"

class QVUIBM4Base;
class QVUIBMMaker;
class QVUIBMPaperSize;
class QVUIBMTrim;
class QVUIMargin;
class wxDC;
class wxStaticBitmap;
class wxStaticText;

// Link record types of the booklet pages.
enum BmLink : int {
  kLinkMaker = 0,
  kLinkCoverPaper = 1,
  kLinkFrontContent = 2,
  kLinkBackContent = 3,
  kLinkPaperSize = 4,
  kLinkCheckFollow = 5,
  kLinkAutoSpine = 6,
  kLinkSpineWidth = 7,
  kLinkCoverTray = 8,
  kLinkCentering = 9,
  kLinkCoverInput = 10,
  kLinkCoverSide = 11,
  kLinkUnits = 12,
  kLinkTrimType = 20,
  kLinkTrimSwitch = 21,
  kLinkLinkedTrim = 22,
  kLinkFaceTrimOnly = 31,
  kLinkTrimValue = 32,
  kLinkFinishSize = 33,
  kLinkDuplex = 40,
};

// The media dialogs the booklet pages open for the body paper, the cover
// paper and the cover medium (the media dialogs' request), with what the
// page itself keeps of the request.
struct BmPaperDialogRequest : BookletMediaRequest {
  int parameter = 109;  // the calculator parameter of the paper
  String pageSizeKey;
};
class BmPaperDialogs {
 public:
  virtual ~BmPaperDialogs() = default;
  // Runs the dialog over the job's settings; the button that ended it
  // (ID_DIALOG_OK for OK) and, on OK, the dialog's settings.
  virtual int Run(wxWindow* parent, int instance, const BmPaperDialogRequest& request, KeyValuePairList& settings) = 0;
};
BmPaperDialogs* SetBmPaperDialogs(BmPaperDialogs* dialogs);
BmPaperDialogs* GetBmPaperDialogs();

// The trim-angles dialog: (parent, instance, title, unit text) its end.
using BmTrimAnglesDialog = int (*)(wxWindow* parent, int instance, const String& title, const String& unit);
BmTrimAnglesDialog SetBmTrimAnglesDialog(BmTrimAnglesDialog dialog);

// A page is also what the Layout tab asks of its booklet and gang-up pages.
class BmGroupControlBase : public QVGroupControls, public QVLayoutModePage {
 public:
  BmGroupControlBase(int instance, wxWindow* parent, const String& title, const wxColour& colour = wxNullColour);
  ~BmGroupControlBase() override;

  // ---- the pages' slots, in order ----
  virtual void BuildPage(int instance);
  virtual void DrawTitleBand(wxDC& dc);
  virtual QVUIBMTrim* GetTrimPicture() { return nullptr; }
  virtual QVUIBM4Base* GetBodyPicture() { return nullptr; }
  virtual QVUIBM4Base* GetCoverPicture() { return nullptr; }
  virtual bool DescribeLayout(QVUIBMMaker* maker);
  virtual bool OnBookletTypeChanged(QVUIBMMaker* maker, bool byUser);
  virtual bool AcceptsMakerChange() { return false; }
  virtual void UpdateLayoutPicture(QVUIBMMaker* maker) {}
  virtual void UpdateCoverControls(QVUIBase* changed, bool byUser);
  virtual void AddPageControl(QVUIBase* control, bool noScroll);
  virtual void ReservedHook() {}
  virtual void UpdateCoverInputPicture(QVUIBase* choice);
  virtual void RefreshCoverInputChoices() {}
  virtual void UpdateBindingEdge(QVUIBase* centering);
  virtual void UpdateSpineControls();
  virtual void UpdateSpreadPageNote() {}
  virtual void UpdateFrontCoverPageNote() {}
  virtual void UpdateBackCoverPageNote() {}
  virtual bool OnMakerChanged(QVUIBMMaker* maker) { return false; }
  virtual bool IsControlShown(wxWindow* window);
  virtual wxSizer* GetSpineGroup() { return nullptr; }
  virtual void ShowDetectedSpineWidth(bool show) {}
  virtual void OnPaint(wxPaintEvent& event);
  virtual void SetCreaseOption(bool on) {}

  // ---- the Layout tab's questions ----
  // The trim values handed to the calculator again.
  void UpdateTrimValues(bool byUser) override { RefreshTrimControls(byUser); }
  bool HasBookletMaker() override { return m_pMaker != nullptr; }
  // The one-up cover size, then the cover in the mixed media.
  void ComputeCoverSettings() override;
  // The cover-size control's choice into the settings; without the control
  // the computed cover size when none is set.
  void ApplyCoverSizeChoice() override;
  void RefreshKeyControl(const String& key, bool withSource) override;
  void RefreshCoverSize(bool force) override { SyncCoverSize(force); }

  // ---- the container's hooks ----
  void OnControlChanged(wxWindow* control, bool byUser) override;
  void OnCommand(wxCommandEvent& event) override;
  void AfterControlEvent(QVUIBase* control, bool byUser) override { ApplyControlLinks(control, byUser); }
  bool ValidateControls() override;
  bool ResolveConflict(wxWindow* parent, bool checkFlag) override;
  virtual void ApplyControlLinks(QVUIBase* control, bool byUser);
  bool HandleControlChange(QVUIBase* control);
  // A page button's id: true when the page handled it.
  bool OnPageButton(int id);
  // The page's refresh when the wizard shows it: the booklet type, the
  // layout picture, then every control.
  virtual void RefreshPageControls();
  bool IsPageEmpty();
  void RelayoutWithParent();
  // Rows shown or hidden leave the native Tab chain as it was first built;
  // this has it built again from the page's windows as they stand.
  void RenewTabChain();
  // The same, and the parent's chain, which leaves out a page hidden when it
  // was built.
  void RenewParentTabChain();

  // ---- state ----
  void SetMaker(QVUIBMMaker* maker) { m_pMaker = maker; }
  QVUIBMMaker* GetMaker() const { return m_pMaker; }
  void SetTrimCalculator(bmrules::BookletCalculator* calculator) override { m_pTrimCalculator = calculator; }
  bmrules::BookletCalculator* GetTrimCalculator() const { return m_pTrimCalculator; }
  bool IsOneUpLinking() const { return m_bOneUpLinking; }
  bool IsBookletV4() const { return m_bBookletV4; }
  int GetTrimTotal() const { return m_iTrimTotal; }
  const String& GetTitle() const { return m_strTitle; }
  std::vector<QVUIBMPaperSize*>& PaperSizeControls() { return m_aPaperSizeControls; }
  void SetEditIds(int bodyPaper, int coverPaper, int trimAngles);
  void SetTrimAnglesId(int id) { m_iTrimAnglesId = id; }
  int GetTrimAnglesId() const { return m_iTrimAnglesId; }
  int GetCoverMediaId() const { return m_iCoverMediaId; }
  int GetUnitsIndex() const { return m_iUnitsIndex; }
  wxStaticBitmap* GetLayoutPicture() const { return m_pLayoutPicture; }
  const std::vector<String>& CoverInputValues() const { return m_arrCoverInputValues; }
  const std::vector<String>& CoverInputTexts() const { return m_arrCoverInputTexts; }
  bool IsFinishWidthChanged() const { return m_bFinishWidthChanged; }
  // The page made the scaling choice that may offer "ShrinkToFinish".
  void SetScalingChoiceFlag(bool on) { m_bScalingFlag = on; }
  // The unit the page's numbers are in: the unit setting's value ("MM" or
  // "Inch"), else the job's display unit.
  String PageUnit();
  // A position input that shows, checks and writes its number in the page's
  // unit, now and whenever the unit changes.
  void FollowPageUnit(QVUIMargin* input);

  // ---- questions ----
  String GetPageSizeKey() const override;
  bool IsCoverEnabled();
  bool IsOneUpPerfect() override;
  int GetBindingEdge();
  bool IsSpineContentDocPage();
  void RecordChangedKey(const String& key);
  String CurrentValue(const String& key) const;

  // ---- headings and title ----
  wxStaticText* AddSectionHeading(const String& text, int* width = nullptr);
  void PaintSectionHeadings(wxDC& dc);
  // Where the heading's bar is painted, in client coordinates as the page's
  // windows stand: 20 DIP high from 4 above the heading, or over the windows
  // of the heading's row when they reach further. Empty for a hidden heading.
  wxRect GetHeadingBand(std::size_t index) const;
  void SetHeadingText(wxWindow* placeholder, const String& text);
  const std::vector<String>& HeadingTexts() const { return m_arrHeadingTexts; }
  static int TitleBandHeight(wxWindow* window);

  // ---- group builders ----
  wxSizer* BuildSizeAndAlignmentBlock(int instance, wxWindow* parent, bool withoutReduction, bool inDialog,
                                      bool advanced);
  wxSizer* BuildPaperSizeGroup(int instance, wxWindow* parent, bool withoutReduction, bool inDialog);
  wxSizer* BuildPageAlignmentGroup(int instance, wxWindow* parent, bool inDialog, bool advanced);
  wxSizer* BuildCreepGroup(int instance, wxWindow* parent, bool boxed);
  wxSizer* BuildSubsetSizeGroup(int instance, wxWindow* parent, bool boxed);
  wxSizer* BuildCreepRow(int instance, wxWindow* parent);
  // The "Trim" group in its stacked form, registered with this page: the
  // trim type radios, face trim only, the "Trim Angles" button when the
  // printer has the angles, and the trim picture with its value controls.
  wxSizer* BuildTrimGroup(int instance, wxWindow* parent, QVUIBMTrim*& picture);
  QVUIBMTrim* BuildTrimPicture(int instance, wxWindow* parent);
  // The reduction: a choice when the setting is an option list, else a
  // check box of the style.
  QVUIBase* CreateReduceControl(int instance, wxWindow* parent, long checkStyle);
  void AddCoverInputRows(int instance, wxWindow* parent, bool radio, bool withoutPicture, wxSizer* into);
  void AddCoverContentRows(int instance, wxWindow* parent, wxSizer* into);
  void AddCoverMediaRows(int instance, wxWindow* parent, bool compact, bool spineRows, wxSizer* into);
  QVUIBase* CreateUnitsControl();
  void ShowUnitsControl(bool show, bool write);
  void SyncCreepCheckBox();
  void ShowCreepGroup();

  // ---- content input ----
  void LoadCoverInputChoices();
  bool HasCoverInputChoice();
  void SyncCoverInputChoice();
  int GetCoverInputIndex();
  String CoverInputValueForText(const String& text);
  bool ApplyCoverInputType(const String& value);
  void FilterCoverInputChoices(QVUIBase* choice);
  void ApplyCoverContentDefaults(const StringPair& pair);
  void ResolveCoverInputConflicts(const StringPair& pair);
  bool TryApplyCompatibleValue(StringPair& pair, const StringPair& other);

  // ---- cover media and spine ----
  void SyncCoverSize(bool force);

  // ---- the calculator ----
  void OnTrimTypeChanged(QVUIBase* trimType, bool byUser);
  void PassTrimTypeToCalculator(QVUIBase* control, bool byUser);
  void PassSwitch120(QVUIBase* control, bool byUser);
  void PassSwitch121(QVUIBase* control, bool byUser);
  void UpdateTrimTotal();
  bool PassBindingToCalculator(bool byUser);
  void UpdateBodyAndCoverSizes(bool byUser);
  void PassSizeToCalculator(bool body, bool byUser);
  void RefreshUnits(bool force);
  void ApplyCalculatorChanges(const TrimChangeList& records, bool byUser);
  void RebuildPaperSizeChoice(const bmrules::SizeRebuild& rebuild, bool byUser);
  bool CheckPaperSize(int32_t parameter, const String& value, bool catalogId, double* width = nullptr,
                      double* height = nullptr);
  void PassCoverPaperToCalculator(QVUIBase* control, bool byUser);
  // A validation request of a paper-size choice: the answer, or false when
  // the page gives none (the event goes to the control handling).
  bool AnswerNotification(int eventType, QVUIBase* sender, int value, int& answer);
  void CopyPaperSizeChoices(BmGroupControlBase& other);
  void PassInputsToCalculator(const std::vector<QVUIBase*>& controls, bool byUser);
  void ApplyCalculatorValue(const TrimChange& record, bool byUser);
  bool ReadSpineParameter(TrimChangeList& records);
  void PassSpineToCalculator(bool byUser);
  void ApplyFinishLimits(String& widthText, String& heightText);
  // The custom sizes the body and the cover choices can offer.
  bmrules::FinishPaperBounds FinishPapers();
  void RefreshTrimControls(bool byUser);
  double UpdateScalingChoice(bool remove);

  // ---- the cover in the mixed media ----
  void ApplyCoverToMixedMedia();
  void SyncCoverCatalogFromMixedMedia(bool refresh);
  ZQResult EditPaperSize(int buttonId);
  // The sizes the cover-media dialog offers for the cover size and whether
  // its size input is on; the custom size becomes the cover's.
  void OfferCoverMediaSizes(QVUIBMPaperSize* choice, const String& pageKey, BmPaperDialogRequest& request);
  bool OnCoverControlChanged(int type, QVUIBase* control, bool byUser);
  void OnCoverInputChanged(QVUIBase* choice, bool byUser);
  void ApplyCoverTrayChoice(QVUIBase* tray);

  // The two validation request event types (custom-size check, catalog
  // filter), made once.
  static wxEventType CustomSizeCheckEvent();
  static wxEventType CatalogFilterEvent();

 protected:
  QVUIBase* Find(const String& key) { return FindControlByKey(key); }
  // Registers a control with the page, or with the enclosing settings
  // dialog when asked.
  void Register(QVUIBase* control, bool inDialog);
  // A control's key written through the control and the control reloaded.
  void WriteThrough(QVUIBase* control, const String& value);
  std::vector<QVUIBase*> TrimInputs();

  // The heading's text, font, colour and left margin.
  void ShowHeading(const String& text, const wxFont& font, const wxColour& colour, int left);

  int m_iSessionIndex;
  String m_strTitle;
  wxStaticText* m_pHeading = nullptr;
  wxSizer* m_pCreepSizer = nullptr;
  QVUIBMMaker* m_pMaker = nullptr;
  wxStaticBitmap* m_pLayoutPicture = nullptr;
  wxStaticBitmap* m_pCoverInputPicture = nullptr;
  wxWindow* m_pAdvancedPicture = nullptr;
  std::vector<String> m_arrCoverInputValues;
  std::vector<String> m_arrCoverInputTexts;
  bmrules::BookletCalculator* m_pTrimCalculator = nullptr;
  bool m_bOneUpLinking = false;
  int m_iTrimTotal = 0;
  bool m_bBookletV4 = false;
  wxBitmap m_bmpHeadingBar;
  std::vector<int> m_aHeadingIds;
  std::vector<String> m_arrHeadingTexts;
  std::vector<QVUIBMPaperSize*> m_aPaperSizeControls;
  int m_iBodyPaperEditId = -1;
  int m_iCoverPaperEditId = -1;
  int m_iCoverMediaId = -1;
  bool m_bFinishWidthChanged = false;
  bool m_bFinishHeightChanged = false;
  QVUIBase* m_pUnitsControl = nullptr;
  int m_iUnitsIndex = -1;
  int m_iTrimAnglesId = -1;
  bool m_bScalingFlag = false;
  std::vector<QVUIMargin*> m_unitInputs;
};

// The window-free answer of a catalog-filter or custom-size request from a
// page that does not filter (answered -2 or passed on).
bool IsBookletPageWindow(wxWindow* window);

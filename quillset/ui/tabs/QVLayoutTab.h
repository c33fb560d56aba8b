// The Layout tab's controls: a choice of Normal, Gangup, Booklet and Impose
// beside the Layout settings (the tab's page is in QVLayoutPanel.h). The
// choice comes from *ZQRIPBooklet and the jobs' imposition; choosing rewrites
// them, with each mode's settings remembered when the user leaves it and put
// back on return. The gang-up and booklet pages and the booklet maker's
// dialogs belong to the booklet subsystem and are reached through the makers
// below.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "quillset/session/ChangeSink.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/ui/tabs/LayoutTabRules.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/tabs/QVLayoutPanel.h"

class QVUICustomRadios;
class QVUIComboBox;
class ZQControlInfo;
class ZQMixedMediaInfo;
class wxButton;
class wxBoxSizer;
namespace bmrules {
class BookletCalculator;
}

// What the Layout tab asks of its gang-up and booklet pages beyond the
// settings containers they are; the booklet subsystem's pages answer it. A
// page without it is only shown, hidden, enabled and validated.
class QVLayoutModePage {
 public:
  virtual ~QVLayoutModePage() = default;
  // The trim values again from the settings (after a change of units).
  virtual void UpdateTrimValues(bool byUser) = 0;
  // Whether the page holds the booklet maker's control.
  virtual bool HasBookletMaker() = 0;
  // The book trim calculator the tab opened for the page; none when closed.
  virtual void SetTrimCalculator(bmrules::BookletCalculator* calculator) = 0;
  // The one-up perfect-bound layout is shown.
  virtual bool IsOneUpPerfect() = 0;
  // The page's cover worked out again from its settings.
  virtual void ComputeCoverSettings() = 0;
  // The cover-size choice's selection into the settings.
  virtual void ApplyCoverSizeChoice() = 0;
  // The page-size key the page's paper size uses.
  virtual String GetPageSizeKey() const = 0;
  // The page's control of the key shows the settings again (`withSource`:
  // the change came from another window).
  virtual void RefreshKeyControl(const String& key, bool withSource) = 0;
  // The cover size worked out again (`force`: also when one is set).
  virtual void RefreshCoverSize(bool force) = 0;
};

class QVLayoutControls : public QVUIContainer, public QVSessionLayoutControls {
 public:
  QVLayoutControls(int instance, QVGroupPanel* panel, const std::vector<String>& keys);
  ~QVLayoutControls() override;

  // ---- QVSessionLayoutControls ----
  void ReloadTemplates() override { ReloadTemplateList(); }
  int RunDialogFromPopup(wxWindow* content, bool booklet) override;
  bool SelectLayout(int32_t choice) override { return ChooseLayout(choice); }
  void ShowLayoutChoice(int32_t choice) override;
  // Normal (0) with no archived job; Gangup (1) or Booklet (2) with its page
  // (and the wizard) while *ZQRIPBooklet may change.
  void EnableLayoutChoice(bool enable, int32_t choice) override;

  // ---- the container's operations ----
  // The shown mode page's values first, then the tab's own.
  bool ValidateControls() override;
  bool ValidateModePages();
  // The tab's keys, the booklet maker's and the template's.
  void CollectKeys(std::vector<String>& keys) override;
  // The keys above, the page size in use, "*ZQPCMID" and, with catalog
  // families, "*ZQSizeName".
  void CollectAllKeys(std::vector<String>& keys) override;
  // The booklet maker's keys and the template key, each once; with media,
  // then the page size in use, "*ZQPCMID" and, with catalog families,
  // "*ZQSizeName".
  void AppendModeKeys(std::vector<String>& keys, bool media = false);
  // The custom size's units follow the display units and the mode pages
  // their trim values; then the tab's own controls.
  void ApplyDisplayUnits() override;
  void ApplyModeUnits();
  void SetIgnoreControlEvents(bool ignore) override;
  // The jobs' original templates (or their saved imposition keys) back,
  // the media keys to the jobs, then the tab from the model again.
  void RefreshMediaControls(bool notify) override;
  void RestoreJobTemplates();
  void FinishMediaRefresh(bool notify);
  // A changed setting: remembered for the mode in force, shown, and for
  // *ZQRIPBooklet the choice and its page from the model.
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  void RememberChangedKey(const String& key, QVUIBase* source);
  // Other pages are told that the page size in use changed (only with a
  // booklet page, unless suppressed).
  void NotifyBookletMakerKey(bool suppress);
  // The booklet's imposition cover entry: read from the mixed media, given
  // back to it as the front (or, one-up perfect bound, the back) cover, and
  // taken out of it.
  void CollectCoverSettings();
  void ApplyCoverSettings();
  void RemoveImposeCover();
  const std::vector<StringPair>& GetCoverSettings() const { return m_coverSettings; }
  bmrules::BookletCalculator* GetTrimCalculator() const { return m_calculator.get(); }

  // The choice list's entries (untranslated) and the Impose index (-1
  // without Impose).
  const std::vector<String>& GetEntries() const { return m_entries; }
  int GetImposeIndex() const { return m_imposeIndex; }
  int GetCurrentLayout() const { return m_current; }
  QVUICustomRadios* GetChoice() const { return m_choice; }
  QVUIComboBox* GetTemplateControl() const { return m_template; }
  wxButton* GetEditButton() const { return m_edit; }
  wxButton* GetWizardButton() const { return m_wizard; }
  wxWindow* GetModePanel(bool booklet) const { return booklet ? m_bookletPanel : m_gangupPanel; }
  const qvlayout::ModeMemory& GetMemory(bool booklet) const { return booklet ? m_bookletMemory : m_gangupMemory; }
  const qvlayout::TemplateNames& GetTemplateNames() const { return m_templateNames; }
  const std::vector<StringPair>& GetTemplateList() const { return m_templateList; }

  // What the user's choice of an entry does (the choice list's handling).
  bool ChooseLayout(int index);
  // Switches between Normal (0), Gangup (1) and Booklet (2); false when a
  // conflict was refused.
  bool SwitchLayout(int index);
  // The job's own booklet-maker settings back (leaving Booklet or Gangup).
  void RestoreNormalLayout();
  void ShowLayoutPanel(int index);
  // The choice from the model.
  void SyncLayoutChoice();
  void EnableControls(bool enable) override;
  // Every control of the tab and its mode pages from the model, then the
  // choice and its page, and the mode's settings remembered.
  void RefreshAll() override;
  // A change of the template choice applies the template.
  void AfterControlEvent(QVUIBase* control, bool byUser) override;
  String GetLayoutSummary(int job) const;
  void ClearMemories();
  // ---- templates ----
  void ReloadTemplateList();
  void FillTemplateChoice();
  void ApplyTemplateChoice();
  void EditTemplate();
  // After defaults were applied: both mode memories emptied, the empty
  // template applied and the selected jobs' template names emptied.
  void ResetImposition();
  // The plug-in's own list window under the template control (instead of
  // the control's drop-down); false when the plug-in shows none.
  bool OpenTemplateListWindow();
  // The template control's arrow: the plug-in's list window opens in place
  // of the control's own list; false (the control's list opens) when the
  // plug-in shows none.
  bool OnArrowNotify();
  // The list window's answer (ID_DIALOG_OK with the chosen index,
  // ID_DIALOG_CANCEL); true when a template was chosen and applied. The
  // plug-in queues it to the group as a button event without a sender.
  bool OnListWindowAnswer(int id, int index);
  bool IsListWindowOpen() const { return m_listRequest.IsOpen(); }

  // The gang-up (booklet false) and booklet pages; none: the mode shows the
  // Layout settings' rows without a page of its own.
  using ModePanelMaker = std::function<wxWindow*(int instance, wxWindow* parent, bool booklet)>;
  static ModePanelMaker SetModePanelMaker(ModePanelMaker maker);
  // The booklet maker wizard (booklet true) or the gang-up dialog: its end
  // (ID_DIALOG_OK) and the keys it changed; none: nothing opens
  // (ID_DIALOG_CANCEL).
  using BookletDialogRunner =
      std::function<int(int instance, wxWindow* parent, bool booklet, int option, std::vector<String>& changed)>;
  static BookletDialogRunner SetBookletDialogRunner(BookletDialogRunner runner);

 private:
  // The keys the tab's files share.
  static constexpr wchar_t kLayoutBooklet[] = L"*ZQRIPBooklet";
  static constexpr wchar_t kTemplateKey[] = L"*ZQImposeTemplate";
  static constexpr wchar_t kCoverCatalog[] = L"*ZQCoverSizePCMID";
  static constexpr wchar_t kCoverSizeName[] = L"*ZQCoverSizePCSizeName";
  static void AppendOnce(std::vector<String>& keys, const String& key);
  // The cover's catalog keys set to "-1" where the model has them.
  void ClearCoverCatalog(const ZQControlInfo& model);
  // A write the person's pick makes: the value alone, no follow-up rule
  // (nothing without a session).
  int32_t WriteForPick(const String& key, const String& value);

  void OnChoice(wxCommandEvent& event);
  void OnButton(wxCommandEvent& event);
  void OnTemplateArrow(wxCommandEvent& event);
  bool SetBookletMode(bool booklet);
  bool ApplyModeValues(const qvlayout::ModeMemory& memory);
  void RememberModeSettings();
  // With a *ZQScale control: the scaling key in use and *ZQScale back to
  // their description defaults, and the control shows it.
  void RefreshScaling();
  int RunBookletDialog(wxWindow* parent, bool booklet, int option);
  void UpdateOutputBinRule();
  bool IsImposeInForce() const;
  std::vector<int> SelectedJobs() const;
  const ZQControlInfo* Model() const;
  std::vector<String> ReportedKeys();
  QVUIContainer* PageContainer(bool booklet) const;
  QVLayoutModePage* ModePage(bool booklet) const;
  const ZQMixedMediaInfo* MainMixedMedia() const;
  QVSessionMediaPanel* MainMediaPanel() const;
  // Whether Gangup and Booklet may be chosen.
  bool ModesEnabled(bool enable);
  // The session's clear-dry-ink and colorant ranges after a layout or
  // template change.
  void UpdateRangeControls();
  void OpenTrimCalculator();
  // After the booklet maker: the booklet page's trims and the cover.
  void AfterBookletMaker();
  void StartBookletCover();
  // A group of writes made while a guard holds: shown when it ends, which
  // must be before the guard goes (nothing without a session).
  std::optional<qvchange::ChangeSink::Batch> ShownChange() const;

  QVGroupPanel* m_panel;
  qvlayout::ModeMemory m_bookletMemory;
  qvlayout::ModeMemory m_gangupMemory;
  qvlayout::TemplateNames m_templateNames;
  std::vector<String> m_entries;
  std::vector<String> m_keys;
  int m_current = 0;
  int m_imposeIndex = -1;
  int m_singleJob = 0;
  bool m_busy = false;
  bool m_applying = false;
  bool m_outputBinEnabled = true;
  bool m_bookletMaker3 = false;
  QVUICustomRadios* m_choice = nullptr;
  wxBoxSizer* m_rows = nullptr;
  wxWindow* m_rowsPanel = nullptr;
  wxWindow* m_gangupPanel = nullptr;
  wxWindow* m_bookletPanel = nullptr;
  wxButton* m_wizard = nullptr;
  QVUIComboBox* m_template = nullptr;
  wxButton* m_edit = nullptr;
  std::vector<StringPair> m_templateList;
  bool m_templateListStale = true;
  String m_lastTemplate;
  qvlayout::TemplateListRequest m_listRequest;
  std::vector<StringPair> m_coverSettings;
  std::unique_ptr<bmrules::BookletCalculator> m_calculator;
  // The calculator's open count when this tab opened it (0: not opened
  // here); it is closed with the tab only while no later open replaced it.
  uint64_t m_openedCalculator = 0;
};

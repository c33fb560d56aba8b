// The settings dialog base and the conflict dialog. A settings dialog's
// controls write into the model at once; the dialog remembers the values its
// keys had before their first change, announces the keys on OK and writes
// the values back on Cancel.
#pragma once

#include <functional>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/containers/ContainerRules.h"
#include "quillset/uibase/controls/UIDlgContainer.h"

class QVUIContainer;
class QVUIBase;
class QVUISession;
class wxListCtrl;

class QVDlgContainer : public UIDlgContainer {
 public:
  QVDlgContainer(int instance, wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  ~QVDlgContainer() override;

  int GetInstance() const { return m_instance; }
  QVUIContainer* GetSettingsContainer() const { return m_settings; }
  // Registers a setting-bound control of this dialog.
  void AddSettingControl(QVUIBase* control);

  void RecordChangedKey(const String& key);
  void SaveInitialValues();
  void MergeInitialValues(const qvui::InitialValueMap& other);
  bool RestoreInitialValues();
  std::vector<String> GetRecordedKeys() const;
  const qvui::InitialValueMap& GetInitialValues() const { return m_initial; }

  bool EndWithButton(int id) override;
  void CreateButtons(wxBoxSizer* sizer, int flags, int border) override;
  void OnCommand(wxCommandEvent& event) override;
  // OK or Cancel: the focused window may take the Escape first.
  bool CanEnd(int id);
  virtual void OnValuesRestored() {}

  // ---- values between key/value lists and the controls (the media dialogs) ----
  // The dialog's control of the key, the n-th when several handle it.
  QVUIBase* ControlForKey(const String& key, int occurrence = 0);
  // The dialog's conversions of a key's text and value: its control's, then
  // the model's; negative when neither converts.
  virtual int32_t DialogDisplayToValue(const String& key, const String& text, String& value);
  virtual int32_t DialogValueToDisplay(const String& key, const String& value, String& text);
  // A custom size text that a shown list carried.
  virtual void OnCustomSizeText(const String& text) {}
  // Which of several controls of a key callers compare.
  virtual int GetControlOccurrence(const String& key) { return 0; }
  // Named sizes shown as custom sizes in the size choices.
  void SetNamedSizesAsCustom(bool on) { m_namedSizesAsCustom = on; }
  bool ShowsNamedSizesAsCustom() const { return m_namedSizesAsCustom; }

  // The requests below come from the dialog's catalog and size-name
  // controls, which pass themselves (`from`); a dialog with several sets of
  // these controls answers the set of the calling one.
  // The settings of a catalog entry ("*": the first entry, every value "*").
  virtual void ShowCatalogEntry(const String& entryId, QVUIBase* from = nullptr);
  // The values the session gives for a scope (a catalog member's defaults).
  virtual void ShowScopeValues(const String& scope);
  // What the size name selects of the entry (empty: the dialog's selected
  // one) shown in the controls; 0 outside family mode, ZQ_FAILED without an
  // entry and a catalog control.
  virtual int32_t SelectPaperCatalog(const String& sizeName, const String& entryId, QVUIBase* from = nullptr);
  virtual void SetSizeNameText(const String& text, QVUIBase* from = nullptr);
  virtual int32_t GetSizeNameText(String& text, QVUIBase* from = nullptr);
  virtual void EnableCatalogControls(QVUIBase* from = nullptr);
  virtual void UpdateCatalogControlStates();
  virtual int32_t ReloadCatalogKeepSizeName();

  // ---- the owner of the dialog's catalog and size-name controls ----
  // A family member chosen in one of the dialog's controls; the media
  // dialogs show it and its size names.
  virtual void FillSizeNames(const String& familyId, const String& memberId, QVUIBase* from = nullptr) {}
  // The dialog's check of an entry (the member's when given) for its media
  // item: the session's, with the refused pairs out.
  virtual bool CheckPaperCatalogEntry(const String& entryId, KeyValuePairList& refused, int context,
                                      const String& memberId);
  // Handed to the check for the control's media item; 0 (front) here.
  virtual int GetCheckContext(QVUIBase* control) { return 0; }
  // Whether the controls that the catalog governs (the disabled ones) show
  // what the entry implies; the keys and labels that differ.
  bool CompareControlsWithList(const String& entryId, std::vector<StringPair>& differences, int occurrence,
                               const String& memberId);

  // Appends the key and value that the control shows (a size choice adds its
  // custom size pair).
  static void CollectControlValue(KeyValuePairList& list, QVUIBase* control, QVDlgContainer* dialog);
  // Shows in the control the list's value of its key.
  static void ShowListValue(QVDlgContainer& dialog, const KeyValuePairList& list, QVUIBase* control);
  // The number of fields of "%f %f" read from the text.
  static int ScanText(const String& text, double& first, double& second);

  // The lists these operations read; the session's unless others are set.
  class Lists {
   public:
    virtual ~Lists() = default;
    virtual bool EntryValues(const String& entryId, KeyValuePairList& list) = 0;
    virtual bool ScopeValues(const String& scope, KeyValuePairList& list) = 0;
    virtual bool ChangedEntryValues(const String& entryId, const String& sizeName, KeyValuePairList& list) = 0;
    virtual bool MemberDefaults(const String& memberId, KeyValuePairList& list) = 0;
    // The model's completion of a catalog list for the entry and the size
    // name (the sizes it implies).
    virtual void Complete(const String& entryId, KeyValuePairList& list, const String& sizeName) = 0;
  };
  // Set lists replace the session's (none: the session's again).
  static Lists* SetLists(Lists* lists);
  // The selected entry id of a paper-catalog choice (a library above this
  // one's control); false when it has none.
  using CatalogEntryReader = std::function<bool(QVUIBase& control, String& id)>;
  static CatalogEntryReader SetCatalogEntryReader(CatalogEntryReader reader);
  static bool ReadCatalogEntryId(QVUIBase& control, String& id);

 protected:
  // What ShowCatalogEntry shows: the entry's values ("*": the first entry's
  // keys, every value "*"), in family mode without the size keys.
  void CatalogEntryValues(const String& entryId, KeyValuePairList& list);
  // What SelectPaperCatalog shows for an entry id ("-1": nothing).
  void CatalogSelectionValues(const String& sizeName, const String& entryId, KeyValuePairList& list);

 private:
  int m_instance;
  QVUIContainer* m_settings = nullptr;
  qvui::InitialValueMap m_initial;
  bool m_namedSizesAsCustom = false;
};

class QVDlgConstraint : public QVDlgContainer {
 public:
  // The model's pending conflict.
  QVDlgConstraint(int instance, wxWindow* parent, const wxString& title, const String& pageSizeText, bool applyOnOK,
                  bool hideOK = false);
  // The caller's change and rows (a single change).
  QVDlgConstraint(int instance, wxWindow* parent, const wxString& title, const std::vector<StringPair>& changes,
                  const std::vector<StringPair>& rows);

  // ID_DIALOG_OK at once when the resolution was applied without asking;
  // ID_DIALOG_CANCEL when that was cancelled at the mixed-media warning.
  int ShowModal() override;
  void GetChosenValues(std::vector<StringPair>& out) const;
  bool ApplyChoices();
  void OnCommand(wxCommandEvent& event) override;
  const qvui::ConflictContent& GetContent() const { return m_content; }
  wxListCtrl* GetList() const { return m_list; }
  bool WasAutoApplied() const { return m_autoApplied; }
  bool WasAutoCancelled() const { return m_autoCancelled; }

 private:
  void Build();
  String ReadPageSizeText() const;
  qvui::ConflictContent m_content;
  bool m_applyOnOK = true;
  bool m_hideOK = false;
  bool m_autoApplied = false;
  bool m_autoCancelled = false;
  wxListCtrl* m_list = nullptr;
};

// The controls that choose paper from the server's paper catalog: the
// catalog choice with its In Tray and Favorites groups and "Select..." picker
// button, its once-loaded form for mapping dialogs, the size-name choice of a
// catalog family, the document-size choice with its custom-size dialog, and
// the catalog picker.
#pragma once

#include <memory>
#include <vector>

#include <wx/bitmap.h>

#include "quillset/session/QVPaperCatalogStates.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/papercatalog/PaperCatalogRules.h"
#include "quillset/ui/papercatalog/QVPCListCtrl.h"

class wxButton;
class wxListCtrl;
class QVUIContainer;
class QVUISession;

class QVUIPaperCatalog : public QVUIComboBox {
 public:
  QVUIPaperCatalog(int instance, wxWindow* parent, const String& key, long style, bool trailingRows = false);
  // Given lists: the entries a media panel computed.
  QVUIPaperCatalog(int instance, wxWindow* parent, const String& key, const std::vector<String>& texts,
                   const std::vector<String>& ids, long style, bool trailingRows);

  int GetControlKind() const override { return qvui::kKindPaperCatalog; }
  bool ApplyValueText(const String& id) override;
  void SelectIndex(int index) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool SetValueSet(bool set) override;
  void RefreshItems(bool onlySelected) override;
  void ReloadOptions() override { ReloadCatalog(); }
  // After a change of the catalog's dependent settings.
  void ReloadCatalogOptions() override;

  // The id of the selected row; false for a separator or no selection.
  bool GetValue(String& id);
  ZQResult SelectEntry(const String& id);
  ZQResult SelectFamilyMember(const String& familyId, const String& memberId);
  // The picker preselected with `id` (empty: the current entry), then the
  // entry chosen there applied; false when cancelled or refused.
  bool ApplyChoice(const String& id, bool reloadAfter);
  bool HasValidSelection(bool commit);
  // Shows "Not defined": the row of that text, else the row without an
  // entry ("-1"), which becomes the current entry.
  void SelectNotDefined();
  // True when the entry the control reads was asked about before; else it
  // is remembered as asked about.
  bool AskedAboutMissing();
  // False when the page size of the entry does not go with the job: the
  // warning is shown unless the server prints to the document size.
  bool CheckPageSizeMatch(bool refreshFirst, const String& memberId);

  virtual void ReloadCatalog();
  void ResetItems();
  // Takes the other control's lists (shown and catalog) and shows them.
  void TakeListsFrom(const QVUIPaperCatalog& other);
  // -1 for a row without an entry (also a row the lists do not hold).
  int RowToEntryIndex(int row) const;
  int EntryIndexToRow(int index) const;
  bool GetItemColour(const String& id, wxColour& colour) const;
  bool HasItemBitmaps() const { return m_inTrayShown; }
  wxBitmap GetItemBitmap(const String& id) const;
  // Every row's picture (none for rows without an entry) to the list that
  // is opening, in row order.
  void ShowItemBitmaps();
  void UpdateEntryToolTip();
  // After an entry was applied: the member id in family mode, else empty.
  virtual void OnEntryApplied(const StringPair& applied, const String& memberId) {}

  // The media dialog that applies the entries chosen here in place of the
  // session (not owned).
  void SetOwner(QVDlgContainer* owner) { m_owner = owner; }
  QVDlgContainer* GetOwner() const { return m_owner; }
  const String& GetCurrentId() const { return m_currentId; }
  const qvpc::CatalogList& GetList() const { return m_list; }
  const std::vector<String>& GetCatalogIds() const { return m_catalogIds; }
  wxButton* GetSelectButton() const { return m_select; }
  bool IsReloadLocked() const { return m_reloadLocked; }
  const wxString& GetToolTipShown() const { return m_toolTip; }

 protected:
  void OnButton(wxCommandEvent& event) override;
  ZQResult CommitChoice(const String& memberId, bool fromBase);
  void ShowItemTexts();
  void BuildGroupSeparators();
  void Regroup();
  // The rows of the shown lists, with the separators (and a subclass's
  // trailing rows).
  virtual void ShowRows();
  void RefreshGlossKey();
  // The picture choice's own settings: the greyed colour, the pictures of
  // an opening list.
  void SetUpPictureChoice();
  void OnListOpening(wxCommandEvent& event);

  String m_currentId = L"-1";
  QVDlgContainer* m_owner = nullptr;
  bool m_inTrayShown = false;
  bool m_reloadLocked = false;
  bool m_trailingRows = false;
  bool m_givenLists = false;
  // Set while the missing-entry question is answered: the commit its Yes
  // makes loads the value again without asking twice.
  bool m_askingMissing = false;
  // The job's entry last asked about: a No keeps it and asks no more.
  String m_askedMissingId;
  std::vector<String> m_catalogIds, m_catalogTexts;
  qvpc::CatalogList m_list;
  wxButton* m_select = nullptr;
  wxString m_toolTip;
};

// A catalog choice that builds its list once (set-page-device mapping).
class QVUIPaperCatalogEx : public QVUIPaperCatalog {
 public:
  QVUIPaperCatalogEx(int instance, wxWindow* parent, const String& key, long style, bool trailingRows = false);
  void ReloadCatalog() override;
  void ReloadCatalogOptions() override;
  bool IsLoaded() const { return m_loaded; }

 private:
  bool m_loaded = false;
};

// The media a mixed-media panel offers for one entry kind and key: display
// texts and catalog ids, appended.
class QVMediaEntrySource {
 public:
  virtual ~QVMediaEntrySource() = default;
  virtual ZQResult GetEntryMedia(int entryKind, const String& key, std::vector<String>& texts,
                                 std::vector<String>& ids) = 0;
};

// The catalog choice of one mixed-media entry: its list comes from the
// panel, is filtered to the size in force once an entry or size was applied
// (each candidate offered to the windows above with QVEVT_CHECK_CATALOG_ENTRY),
// starts with the "-1" and "Document Setting" rows and ends with "Choose from
// Paper Catalog...", which opens the picker.
class QVUISortPC : public QVUIPaperCatalog {
 public:
  QVUISortPC(int instance, wxWindow* parent, const String& key, long style);
  QVUISortPC(int instance, wxWindow* parent, const String& key, const std::vector<String>& texts,
             const std::vector<String>& ids, QVMediaEntrySource* panel, int entryKind, long style);

  void ReloadCatalog() override;
  void ReloadCatalogOptions() override;
  void OnEntryApplied(const StringPair& applied, const String& memberId) override;
  void ShowRows() override;
  // Greys the rows whose entry the settings constrain; true when any is.
  bool RecheckOptions(const KeyValuePairList& conflicts, const String& extraText);
  bool ResolveSizeFilter(const StringPair& applied, StringPair& size, const String& id, bool& custom);
  void FilterBySize(const StringPair& size, bool custom);
  void SetMediaKeys(const std::vector<String>& keys) { m_mediaKeys = keys; }
  // While in force, the size filter also leaves out entries outside the range.
  void SetSizeRange(const qvpc::SizeRange& range) { m_range = range; }
  const qvpc::SizeRange& GetSizeRange() const { return m_range; }
  // A booklet's saddle cover of fixed size: once a size is in force, an
  // empty size no longer turns the filter off.
  void SetStaticSaddle(bool on) { m_staticSaddle = on; }
  bool IsStaticSaddle() const { return m_staticSaddle; }
  bool IsSizeFilterOn() const { return m_sizeFilter; }
  const std::vector<int>& GetOccurrences() const { return m_occurrences; }
  void SetPopup(bool popup) { m_popup = popup; }

 private:
  void Init();
  void AddChooseFromCatalogRow();
  void OnText(wxCommandEvent& event);

  bool m_sizeFilter = false;
  std::vector<int> m_occurrences;
  QVMediaEntrySource* m_panel = nullptr;
  int m_entryKind = 0;
  bool m_firstReloadDone = false;
  bool m_popup = false;
  std::vector<String> m_mediaKeys;
  qvpc::SizeRange m_range;
  bool m_staticSaddle = false;
  StringPair m_fixedSize;
  bool m_fixedCustom = false;
};

// The size name that picks a member of the chosen catalog family.
class QVUISizeName : public QVUIComboBox {
 public:
  QVUISizeName(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindSizeName; }
  void FillSizeList(const String& entryId, const String& sizeName, bool custom);
  ZQResult ApplySizeName(const String& sizeName, const String& entryId);
  ZQResult ApplySizeNameToJob(const String& sizeName, bool onlyApplicable);
  bool CheckSizeName(bool refreshFirst);
  ZQResult CommitValue() override;
  void ReloadCatalogOptions() override;

  // The media dialog that applies the names chosen here (not owned).
  void SetOwner(QVDlgContainer* owner) { m_owner = owner; }
  QVDlgContainer* GetOwner() const { return m_owner; }
  void SetPageSizeFilter(bool on) { m_pageSizeFilter = on; }
  void SetPrompt(bool on) { m_prompt = on; }
  void SetSizeRange(const qvpc::SizeRange& range) { m_range = range; }

 private:
  QVDlgContainer* m_owner = nullptr;
  bool m_pageSizeFilter = false;
  bool m_prompt = false;
  qvpc::SizeRange m_range;
};

// The document size: "*PageSize" with the custom print size behind its
// "Custom..." button. A change asks the enclosing settings container to bring
// page size and print size in step (EVT_QV_SYNC_PAGE_SIZE), which commits the
// print size first and then this control.
class QVUIDocumentSize : public QVUIPageSize, public QVDocumentSizeSync {
 public:
  QVUIDocumentSize(int instance, wxWindow* parent, const String& key, long style);
  bool ValueToDisplay(const String& value, String& text) override;
  void RefreshItems(bool onlySelected) override;
  void EnableItems(bool enable) override;
  // The custom size is the model's custom print size, remembered as the last
  // custom document size.
  String LoadSizes() override;
  void ApplySize(const String& size) override;
  void OpenCustomSize(const String& size) override;

  // Opens the custom-size dialog on the custom print size; true on OK with
  // the new size in `sizeText`.
  bool OpenCustomSizeDialog(String& sizeText);
  // The settings container's synchronisation of page and print size.
  void SyncPrintSizeConstraints();
  void ReleasePrintSizeConstraints();
  void BeginSync() override { SyncPrintSizeConstraints(); }
  void RevertSync() override { ReleasePrintSizeConstraints(); }
  void NotifyIfChanged(bool force);
  void SetSizeRange(const qvpc::SizeRange& range) { m_range = range; }
  const String& GetCustomSizeText() const { return GetCustomSizeValue(); }

 protected:
  void OnButton(wxCommandEvent& event) override;

 private:
  void OnText(wxCommandEvent& event);
  void ShowSizeText(const String& text);
  void CopyConstraintsForShownValue();
  void RemoveCopiedConstraints(bool fromShownValue);
  void ApplyHostState();
  String CustomOption() const;

  qvpc::SizeRange m_range;
};

// The catalog picker: the offered rows of a catalog under its columns (the
// tray column first, the layout the user left last time), conflicting rows
// marked and not confirmable unless any entry may be; OK, Enter or a double
// click on a choosable row takes it. The layout is kept on OK and Cancel.
class QVDlgPaperCatalog : public QVDlgContainer {
 public:
  // Over the session's whole catalog.
  QVDlgPaperCatalog(int instance, wxWindow* parent, const String& entryId);
  // Over the caller's catalog, which outlives the picker.
  QVDlgPaperCatalog(int instance, wxWindow* parent, QVPaperCatalog* catalog, const String& entryId);
  // The sorter, never shown: `order` gets the ordinal of every offered row in
  // the order of the saved sort column and direction (none: the session's
  // whole catalog).
  QVDlgPaperCatalog(int instance, wxWindow* parent, QVPaperCatalog* catalog, std::vector<int>& order);
  ~QVDlgPaperCatalog() override;
  // The selected row's id; empty without one.
  String GetChosenId() const;
  // The id OK took; empty until then.
  const String& GetResultId() const { return m_strResultId; }
  QVPCListCtrl* GetList() const { return m_pList; }
  // The list's selection decides OK; OK and Cancel keep the layout.
  bool CanEnd(int id);
  void OnCommand(wxCommandEvent& event) override;
  void OnPaint(wxPaintEvent& event) override;

 private:
  void BuildList();
  void FillColumn(int listColumn, int catalogColumn);
  void SaveLayout();
  void OnAddColumn(wxCommandEvent& event);
  void OnItemDeselected(wxListEvent& event);
  void OnItemActivated(wxListEvent& event);
  int DrawLegendEntry(wxDC& dc, const wxString& text, const wxColour& box, int x, int y);
  long GetSelectedItem() const;
  int OrdinalToRow(int ordinal) const;
  static void MoveColumnKey(std::vector<String>& keys, const String& key, std::size_t position);
  bool IsFamilyMode() const;
  bool IsHidden(int row) const;
  bool IsConflict(int row) const;
  bool IsInTray(const String& id) const;
  bool IsFavourite(const String& id) const;
  String IdOf(int index) const;
  int FindIndex(const String& id) const;
  int CatalogColumnOf(const String& key) const;
  String HeaderOf(int column) const;

  int m_instance;
  std::unique_ptr<QVPaperCatalog> m_ownCatalog;
  QVPaperCatalog* m_pCatalog = nullptr;
  QVPCListCtrl* m_pList = nullptr;
  String m_strResultId;
  String m_strInitialSortKey;
};

// The catalog entry id a picked id stands for: in a family catalog a member's
// family, else the id itself.
String PaperCatalogEntryOfMember(const ZQControlInfo& model, const String& id);

bool PickPaperCatalogEntry(wxWindow* parent, int instance, String& entryId);
// The custom-size dialog behind the combo box's seam.
bool EditCustomSizeInDialog(wxWindow* parent, CustomSizeRequest& request);
// Moves a control's button into one row with its list, beside it.
void PlaceButtonBeside(wxWindow* list, wxWindow* button);

// Puts the real dialogs behind the controls' seams (once; later calls only
// put them back when a test replaced them).
void InstallPaperCatalogDialogs();

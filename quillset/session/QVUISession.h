// QVUISession: one job's settings session. It ties one job of a connected
// server record to the job's settings model, the job, user-interface and
// resource managers, and holds the rules that span several settings: host
// kinds, control kinds, installed options, sizes, constraint swaps and the job
// records seen from the window.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/OwnedPtr.h"
#include "framework/StoredRecords.h"
#include "framework/String.h"
#include "platform/text/Utf16.h"
#include "quillset/session/ChangeSink.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/StateEditor.h"
#include "quillset/session/ValueWriter.h"

struct KeyValueArray;
struct TrimChange;

// The host's notification record: the session calls `callback` with the user
// data, the kind and the changed settings, which then belong to the host.
struct QVHostNotification {
  void* userData;
  void (*callback)(void* userData, int32_t kind, KeyValueArray* changes);
};

class JobManager;
class QVPaperCatalog;
class ZQPaperCatalogFamilyInfo;
class QVResourceManager;
class QVServer;
class QVSessionFrame;
class QVSessionMediaPanel;
class QVUIConfig;
class QVUIManager;
class QVMainFrame;
class TextMeasurer;
class ThemeBitmapButton;
class ThemeConfig;
class ZQControlInfo;
class ZQJobTemplateInfo;
class ZQMixedMediaInfo;
class ZQWatermark;
class wxBitmap;
class wxWindow;
namespace qvchange {
struct FollowUp;
struct LayoutEntry;
}  // namespace qvchange

class QVUISession : public qvchange::ValueWriter {
 public:
  // The model comes from the server for the job; without one (the server has
  // told the user) the session is not usable and must not be registered.
  QVUISession(QVServer* server, const int* hostMode, int32_t jobIndex, const String& name);
  virtual ~QVUISession();
  QVUISession(const QVUISession&) = delete;
  QVUISession& operator=(const QVUISession&) = delete;

  // Hand a changed shown or locked state to the main window; nothing without one.
  virtual void NotifyShownChanged(const String& key, bool shown);
  virtual void NotifyLockedChanged(const String& key, bool locked);

  // ---- fields -------------------------------------------------------------
  bool IsUsable() const { return m_pControlInfo != nullptr; }
  int32_t GetSessionIndex() const { return m_iSessionIndex; }
  void SetSessionIndex(int32_t index) { m_iSessionIndex = index; }
  int32_t GetJobIndex() const { return m_iJobIndex; }
  QVServer* GetServer() const { return m_pServer; }
  // The model, to read; every write goes through the session.
  const ZQControlInfo* GetControlInfo() const { return m_pControlInfo; }
  // Model work a window asks for beyond values and the state operations:
  // the server's masters and device defaults into the model, a constraint
  // check (it records the conflicting pair the model resolves next) and a
  // presets file read apart from the model's presets (null when it is none),
  // and online the colour expert's defaults offered or not for its keys.
  bool RefreshServerMasters();
  bool RefreshServerDeviceDefaults(int32_t device);
  void CheckValueConstrained(const StringPair& keyValue, std::vector<StringPair>& changes, bool& constrained);
  std::unique_ptr<ZQJobTemplateInfo> ReadPresetsFileApart(const String& path) const;
  void SetExpertDefaultsAvailable(bool available);
  JobManager* GetJobManager() const { return m_pJobManager.get(); }
  QVUIManager* GetUIManager() const { return m_pUIManager.get(); }
  QVResourceManager* GetResourceManager() const { return m_pResourceManager.get(); }
  // The user-interface manager's main window when it is a session window.
  QVSessionFrame* GetMainUI() const;
  int32_t GetHostKind() const;
  bool IsDriverHost() const { return IsDriverHostKind(GetHostKind()); }
  bool IsOPDHost() const { return IsOPDHostKind(GetHostKind()); }
  bool IsImpositionHost() const { return IsImpositionHostKind(GetHostKind()); }
  const String& GetName() const { return m_strName; }
  const String& GetConfigName() const { return m_strConfigName; }
  bool IsMixedMediaAllowed() const { return m_bMixedMediaAllowed; }
  void SetMixedMediaAllowed(bool on) { m_bMixedMediaAllowed = on; }
  bool IsImposeTemplateEditing() const { return m_bImposeEditing; }
  std::vector<String>& KeyFilterList() { return m_vKeyFilter; }
  void* GetImposeParentWindow() const { return m_pImposeParent; }
  void SetImposeParentWindow(void* window) { m_pImposeParent = window; }
  // ---- sessions of the imposition plug-in (QVUISessionPlugin.cpp) ----------
  // A hidden main window with its stand-alone mixed-media panel, job 0 the
  // only selected job; false without a server or when a window exists.
  bool PrepareRNXUI(void* window, const char* title);
  void SetRNXParentWindow(void* handle);
  // The job's settings from the plug-in saved to the job and the server; an
  // unknown id saves job 0. Its covers stay.
  bool SaveImposeJob(const QVChar16* id, const KeyValueArray* settings);
  // Known settings set on the job, the rest kept as its extra settings;
  // false for an unknown id.
  bool UpdateImposeJob(const QVChar16* id, const KeyValueArray* settings);
  void RestoreMixedMediaEnabled();

  // ---- mixed-media exports and media dialogs (QVUISessionMedia.cpp) -------
  // Every dialog runs between these: false without a main window or panel;
  // the end runs always and gives the panel the plug-in window back.
  bool BeginMediaDialog(void* window);
  void EndMediaDialog();
  // `cancelled` is 0 when the dialog's result was applied, 1 when not; it is
  // written only when the dialog could be opened.
  bool OpenGlobalMediaUI(void* window, int32_t* cancelled);
  bool OpenCoverMediaUI(void* window, const int32_t* values, int32_t* cancelled, int32_t back);
  bool OpenPageMediaUI(void* window, int32_t* id, int32_t* cancelled);
  bool OpenBlankMediaUI(void* window, int32_t* id, int32_t* cancelled);
  bool OpenTabMediaUI(void* window, int32_t* cancelled);
  bool OpenTabAttributeUI(void* window, const int32_t* ids, int32_t* cancelled);
  bool OpenMediaExceptionUI(void* window, int32_t* cancelled);
  bool OpenPaperCatalogUI(void* window, const String& kindName, int32_t* index, int32_t* cancelled);
  // Nine capability bytes, each may be null.
  bool GetMixedMediaInfo(uint8_t* out[9]) const;
  bool RemoveMixedMediaEntries(const int32_t* ids);
  // The host's reset: every entry of every job (all), the entries of the
  // ids (a count, then the ids), or else mixed media off for the selected
  // jobs; the main window's list follows.
  void ResetMixedMedia(bool all, const int32_t* ids);
  bool GetMediaRanges(KeyValueArray** out);
  bool SetMediaRanges(const KeyValueArray* ranges, bool replace, const KeyValueArray* added);
  bool AddMediaRanges(const String* kindName, const String* text, int32_t* record);
  bool SetMMSetting(const KeyValueArray* settings, int32_t id);
  bool GetMMRangeString(const int32_t* numbers, int64_t count, int32_t mode, QVChar16** out) const;
  bool GetPageDuplexRange(QVChar16** out);
  // The panel's duplex values (from SetMediaUIInfo) go to its range's pages,
  // sheets when `number` is not 0; false without a panel, a range or values.
  bool SetPageDuplexRange(int32_t number);
  bool GetMMProperties(const String* kindName, KeyValueArray** out);
  void ResetTabNums(const int32_t* numbers, const int32_t* ids);
  bool SetCoversOn(bool on);
  bool SetCoversDefined(int32_t front, int32_t back);
  bool GetCoversDefined(int32_t* front, int32_t* back);
  bool SetMaxNumPapers(int32_t number, bool second);
  bool SetMediaUIInfo(const String& text, int32_t number, const String& second);
  bool SetChapterStarts(const String* text);
  // A toolkit window over the native window; null for a null handle.
  static wxWindow* WrapNativeParent(void* handle);
  bool IsBookletMakerOpen() const { return m_bBookletMakerOpen; }
  void SetBookletMakerOpen(bool on) { m_bBookletMakerOpen = on; }
  // The custom sizes the session's size choices share, most recent first.
  std::vector<String>& RecentCustomSizes() { return m_recentCustomSizes; }
  std::vector<String>& LoadedKeys() { return m_vLoadedKeys; }
  // The host's notification record, not owned.
  void*& NotificationCell() { return *m_pNotificationCell; }

  // ---- key/value services -------------------------------------------------
  int32_t GetKeyDisplayName(const String& key, String& text) const;
  int32_t GetControlKind(const String& key) const;
  bool HasTypeCodeOne(const String& key) const;
  // On a driver host: "*PageSize" becomes "*ZQPrintSize" and, with a
  // "*CustomPageSize" pair, takes "CustomPrintSize" while that pair becomes
  // "*CustomPrintSize". Order and length stay.
  void ApplyDriverPrintSizeMapping(KeyValuePairList& list) const;
  // True when a conflict remains that involves keys outside the filter list.
  bool GetFilteredKeyValues(std::vector<StringPair>& conflicts, std::vector<StringPair>& changes);
  void ApplyPageSizeList(const KeyValuePairList& list, int32_t job, bool check, bool convert);
  void SetImposeTemplateEditing(bool on);

  // ---- installed options --------------------------------------------------
  bool IsColorantOptionOn(int n) const;
  bool IsAnyColorantOptionOn() const;
  bool HasClearColorantOption() const;
  bool IsSlitOptionOn() const;
  bool IsCreaseOptionOn() const;
  bool IsFinisherSD513() const;
  bool IsFinisherSD501To506() const;
  bool IsSquareFoldOptionOn() const;
  bool HasGlossAdjustment() const;
  bool CanShowAPPEOption() const;
  bool IsCreaseKey(const String& key) const;

  // ---- sizes ----------------------------------------------------------------
  // Sizes in thousandths of a point; the first option of the key with them.
  String FindSizeOption(const String& key, int32_t width, int32_t height) const;
  // Whether the size is fed short edge first: as the description feeds a size
  // it lists, any other size when it is narrower than high.
  bool IsShortEdgeFeed(const String& option) const;
  void GetJobCustomPrintSize(int32_t job, String& text) const;
  void GetJobCustomPageSize(int32_t job, String& text) const;
  void UpdateCustomPrintSize(std::vector<String>& sizes);
  void UpdateCustomDocumentSize();
  void RefreshCustomSizeTexts();
  void RefreshCustomDocumentSizeText();
  // A displayed custom size back to its size text, by the printed-size record.
  int32_t CustomSizeDisplayToValue(const String& display, String& value) const;
  bool IsLandscape() const;

  // ---- constraint swaps ---------------------------------------------------
  // Exchanges each listed constraint's state (or, for a pair without a value,
  // the setting's option flag) with the state in `states`: a second call with
  // the returned states undoes the first.
  void SwapConstraintStates(const std::vector<StringPair>& first, const std::vector<StringPair>& partners,
                            std::vector<bool>& states);

  // ---- session start ------------------------------------------------------
  // Each job-entry pair into the model, its key with a leading "*".
  void ApplyJobEntry();
  // The server's job list into the job manager, one model job for each.
  void SyncJobList();

  // ---- job records ----------------------------------------------------------
  bool IsJobReadOnly(int32_t job) const;
  bool IsJobArchived(int32_t job) const;
  bool IsAnySelectedJobReadOnly() const;
  bool IsAnySelectedJobArchived() const;
  bool IsReripNeeded(int32_t job) const;
  bool HasJobs() const;
  // job -1: the size all selected jobs share.
  void GetPageSizeValue(String& value, int32_t job) const;
  struct JobTabInfo {
    int32_t cutsPerSet;
    int32_t firstToLast;
  };
  // The job's index, -1 (fields untouched) when no job has the id.
  int32_t GetJobTabInfo(const String& id, JobTabInfo& info) const;
  void GetJobSettings(int32_t job, KeyValuePairList& list) const;
  // The first selected job's locked keys leave the list, every occurrence.
  void RemoveLockedKeys(std::vector<String>& keys) const;
  void RemoveLockedKeyValues(KeyValuePairList& pairs) const;
  bool IsAPPEEnabled() const;

  // ---- small rules, queries and forwarders ------------------------------------
  bool IsTrimmerProfileOn() const;
  void FindParentGroup(String& group, const String& subGroupKey) const;
  void UpdateCorrectionState();
  // 1 with the kind (5, 7, 3) of the key's first simplified-view flag, else 0.
  int32_t GetOfficeControlKind(int32_t& kind, const String& key) const;
  void GetJobPresetNames(std::vector<String>& names) const;
  int32_t SetKeyValueList(const KeyValuePairList& list, bool onlyApplicable, bool toPoints);
  static void GetEngineTabShiftKey(String& key) { key = L"*ZQEngTabShift"; }
  static void GetImposeTemplateKey(String& key) { key = L"*ZQImposeTemplate"; }
  static void GetMediaTypeKey(String& key) { key = L"*ZQMediaType"; }
  static void GetMixedMediaTabShiftKey(String& key) { key = L"*ZQMMTabShift"; }
  // True until the key's server data was loaded in this session.
  bool IsKeyDataPending(const String& key) const;
  void GetPaperCatalogFamilyOfMember(const String& memberId, String& familyId) const;
  void UpdatePaperCatalogSelection(const String& familyId, const String& sizeName, String& memberId) const;
  bool HasFactoryPresetsFile() const;
  void* GetMixedMediaPanel() const;
  int32_t SetCurrentValue(const String& key, const String& value);

  // ---- a person's change ------------------------------------------------------
  // Every write below ends here: the keys the model took, with the control
  // that caused them (its window), published once. A window subscribes to
  // show them.
  qvchange::ChangeSink& Changes() { return m_changes; }
  // The writes until the batch goes are published as one; `source`: the
  // control whose work they are (none: a rule or a dialog).
  [[nodiscard]] qvchange::ChangeSink::Batch BeginChange(const wxWindow* source = nullptr) {
    return m_changes.Begin(source);
  }
  // As BeginChange, for a group of writes made while the caller's guard
  // holds: when the batch ends its keys are published and the window shows
  // them (and what else waits) before the caller goes on.
  [[nodiscard]] qvchange::ChangeSink::Batch BeginShownChange(const wxWindow* source = nullptr);
  // The model's status of the write and the keys that changed: the key first,
  // then those the follow-up rules wrote; none when the model refused it.
  using ChangeResult = qvchange::WriteResult;
  // One control's commit of a person's change.
  struct Change {
    String key, value;
    // The control's other keys, written first (no follow-up rule runs for
    // them).
    std::vector<StringPair> before;
    // The key whose follow-up rules run (a control of several keys names its
    // first one); empty: `key`.
    String rulesKey;
    // The control offers an option beyond the setting's own.
    bool extraOption = false;
    // The value goes in without the model's own rules.
    bool valueOnly = false;
    // When the change counts (its extras and follow-up rules run and its keys
    // come back): always, when the value differs from the one the model held
    // after `before`, or never (the write alone).
    enum Counts { kAlways, kIfDiffers, kNever } counts = kAlways;
    // The control's window: what the change writes is published as its.
    const wxWindow* source = nullptr;
    // A window's write that is part of a person's pick, alone: no follow-up
    // rules and no control work run for it.
    static Change Alone(const String& key, const String& value, const wxWindow* source = nullptr) {
      Change change;
      change.key = key;
      change.value = value;
      change.counts = kNever;
      change.source = source;
      return change;
    }
  };
  // Writes `before` and the value, then, when the change counts, runs
  // `withValue` (the control's own work that goes with the value the model
  // now holds) and the follow-up rules. The status is the value's write; the
  // keys are none when it was refused or the change does not count.
  ChangeResult ApplyChange(const Change& change, const std::function<void()>& withValue = {});
  // Sets the key's value and runs the follow-up rules of the change.
  // `extraOption`: the control offers an option beyond the setting's own.
  ChangeResult ApplyChange(const String& key, const String& value, bool extraOption = false);
  // The follow-up rules of a key whose new value the model already holds;
  // the keys they wrote, in order.
  std::vector<String> ApplyFollowUps(const String& key, bool extraOption = false);
  // A control of the key showed the model's value again: the writes of the
  // follow-up rules that run then too; the keys written. `shows`: the keys
  // the refreshed window has controls of (none: the main window's).
  std::vector<String> RefreshFollowUps(const String& key, const std::function<bool(const String&)>& shows = {});
  // The booklet cover leaves its catalog entry; the keys written.
  // `valueOnly`: the values alone, without the model's rules.
  std::vector<String> ResetBookletCoverEntry(bool valueOnly);
  // The value alone, without the follow-up rules of a person's change (the
  // model's own rules run unless `valueOnly`); the key when it took.
  ChangeResult WriteValue(const String& key, const String& value, bool valueOnly = false) override;
  ChangeResult WriteJobValue(int job, const String& key, const String& value) override;
  ChangeResult RestoreJobValue(int job, const String& key, const String& value) override;
  // One job's SPD mapping, of the media (`media`) or of the output trays;
  // false when the model took none.
  bool WriteJobMapping(int job, bool media, const KeyValuePairList& entries);
  // A switch to the booklet or gang-up layout: the writes before the layout
  // value, the value itself (a refused or constrained status is the window's
  // to ask about) and, once it is accepted, the writes that follow it.
  // `coverMaker`: the booklet maker has a cover.
  std::vector<String> EnterLayoutMode(const qvchange::LayoutEntry& entry);
  ChangeResult SetLayoutMode(const String& value);
  std::vector<String> AcceptLayoutMode(const String& value, bool coverMaker);

  // ---- option pictures (windows library qv_session_ui) ---------------------------
  // The built-in image of the option's image id (the fallback image for an id
  // the table lacks); an empty bitmap for an option without an image.
  wxBitmap GetOptionBitmap(const String& key, const String& option) const;

  // ---- OEM name ---------------------------------------------------------------
  // A copy of the model's OEM name for the caller (freed with SDMFreeTyped);
  // false, nothing written, without a server or an out pointer.
  bool GetOEMName(QVChar16** out) const;
  // The first pair keyed exactly "True".
  static bool FindTrueKeyPair(const KeyValuePairList& list, StringPair& pair);

  // ---- control information for hosts ---------------------------------------
  // The out array belongs to the caller (freed with SDMFreeTyped) as soon as
  // it is stored, also when a later step fails.
  bool GetSheetSizeInfo(int32_t count, const String* texts, KeyValueArray** out, bool byDimensions) const;
  bool GetControlInfo(const String& key, String* name, KeyValueArray** options, String* jobValue,
                      bool installedOnly) const;
  bool GetControlOptionNames(int32_t count, const String* keys, const String* options, KeyValueArray** out) const;
  bool GetConstraintFreeOptions(const String& key, const String* secondKey, KeyValueArray** out) const;
  void GetGroupKeys(const String& group, std::vector<String>& keys, bool withMedia) const;
  bool OffersPreserveDocumentOption(const String& key) const;
  const String& GetPreserveDocumentLabel();
  void GetCatalogLabel(String& text, const String& label) const;

  // ---- paper catalog --------------------------------------------------------------
  // Group id (ordinal order) to its ("*ZQPCMID", id) and ("*ZQSizeName", name)
  // pairs: the selections of a catalog organised in families.
  typedef std::map<String, KeyValuePairList> CatalogGroupMap;
  // The values one run gathers from jobs or from an applied set, for the
  // options that come from server data.
  struct CatalogValueLists {
    KeyValuePairList colorOutput;  // (colour-output key, option)
    std::vector<String> masters;
    std::vector<String> controlBars;
    std::vector<String> curves;
    std::vector<String> catalogIds;  // catalog without families
    CatalogGroupMap groups;          // catalog with families
    std::vector<String> bannerTemplates;
    std::vector<String> tuBody;
    std::vector<String> tuCover;
  };
  bool HasPaperCatalogFamilies() const;
  // A catalog entry's settings (for one of its size names; from the entry
  // records) with the driver print-size mapping; the catalog's negative
  // status unchanged.
  int32_t GetPaperCatalogKeyValues(const String& id, KeyValuePairList& list) const;
  int32_t GetPaperCatalogSizeKeyValues(const String& id, const String& sizeName, KeyValuePairList& list) const;
  int32_t GetPaperCatalogRecordKeyValues(const String& id, KeyValuePairList& list) const;
  // The size name of a member of the family.
  void GetPaperCatalogSizeText(const String& familyId, const String& memberId, String& text) const;
  // Key states and the size-name choices; only for a catalog with families.
  void ReenablePaperCatalogKeys();
  void UpdatePaperCatalogKeyStates();
  void UpdateSizeOptionList();
  // Driver, DorAZ and VKR hosts: the "*PageSize" choices read again from
  // the model and handed to the main window.
  void UpdatePageSizeOptions();
  // Catalog with families: the size names take the page size's constraints
  // again (greying the options they rule out), the catalog's keys their
  // states, and the main window reloads the page-size and size-name controls.
  void UpdatePaperSizeControls();
  // The present catalog records list the size names of every entry and
  // family and ignore both values.
  void UpdateSizeNameOptions(const String& first, const String& second);
  // Only while the model is server-bound: every job's catalog dependent
  // values become options of every model of the server.
  void RebuildPaperCatalogOptions();
  void CollectCatalogValues(const KeyValuePairList& stored, const KeyValuePairList& job,
                            const KeyValuePairList& mixedMedia, CatalogValueLists& lists) const;
  void CollectCatalogFamilyValues(const KeyValuePairList& stored, const KeyValuePairList& job,
                                  CatalogValueLists& lists) const;
  void CollectAppliedCatalogValues(const KeyValuePairList& applied, const KeyValuePairList& second,
                                   CatalogValueLists& lists) const;
  void CollectAppliedFamilyValues(const KeyValuePairList& applied, CatalogValueLists& lists) const;
  // False, nothing done, while the model is not server-bound.
  bool ApplyPaperCatalogKeyValues(const KeyValuePairList& applied, const KeyValuePairList& second);
  void UpdateColorOutputOptions(const KeyValuePairList& pairs);
  void UpdateTUProfileOptions(const std::vector<String>& body, const std::vector<String>& cover);
  // 0x80000000 without a server; else 0 with texts, 1 without any.
  int32_t GetServerDisplayTexts(const KeyValuePairList& pairs, std::vector<String>& texts, bool strip) const;
  static bool IsColorOutputKey(const String& key);
  // A job value whose options come from server data (masters, colour output,
  // control bars, curves, TU profiles) into its list, once.
  static void CollectServerDataValue(const StringPair& pair, CatalogValueLists& lists);
  bool CollectOptionKeys(const StringPair& pair, std::vector<String>& list) const;
  bool CollectOptionPairs(const StringPair& pair, KeyValuePairList& list) const;
  void AddCatalogGroupSelection(CatalogGroupMap& groups, const String& group, const String& id,
                                const String& sizeName) const;
  // Each pair's value split at "," (an empty piece between commas stays, one
  // after a final comma does not) becomes the family record's member list
  // of the pair's key; a repeated key keeps its first list.
  void SetCatalogFamilyValueLists(const KeyValuePairList& pairs) const;
  void AdjustCatalogKeyValues(const String& id, KeyValuePairList& list, const String& sizeName) const;
  // The paper catalog's size match; driver hosts match a print-size pair as
  // the page size. False without a family record.
  bool ApplyPageSizePair(const String& id, const StringPair& pair, bool bySize,
                         const std::pair<uint32_t, uint32_t>& width, const std::pair<uint32_t, uint32_t>& height,
                         bool checkSize, const String& memberId) const;
  // ---- print ranges, booklet trim, option rebuilders ---------------------------
  // The range moves between the page range and the output print range when
  // imposition, a booklet or variable-data printing takes over the page order.
  void UpdatePrintRangeControls();
  void UpdateTonegradeRange();
  void UpdateClearDryInkRange();
  void UpdateColorantRangeControls();
  void UpdateDependentSettings(const String& key);
  // The slip-sheet media dialog runs with the insert type "Blank" while it
  // was "None"; the type is given back afterwards.
  void OpenSlipSheetMedia(void* window, const String& key);
  // The dialog that belongs to the key, over the window: the media form of
  // the slip-sheet and cover-page paper keys (as OpenSlipSheetMedia); false
  // for a key without one.
  bool OpenKeyDialog(void* window, const String& key);
  // The pad-cover form of the main window's mixed-media panel, for the job's
  // pad back cover.
  void OpenPadCoverEditor(void* window);
  void SyncPrintSizeConstraints(bool remove);
  bool HasColorModeCurves() const;
  // The model's variable-data mapping entry of the job rebuilt; nothing for null.
  void RefreshDVMapping(const int32_t* job);
  bool IsVDPImposeJobSelection() const;
  bool IsNUpRangeSupported() const;
  bool IsPrintRangeLocked() const;
  // The part of the setting's attribute text from "MinLength" up to the next "|".
  String GetMinLengthAttribute(const String& key) const;
  // "%.3f %.3f" in points: the booklet sheet of the first job's page size.
  void GetBookletSizeText(String& text) const;
  // The five trim settings of the list (printer-description defaults for the
  // missing ones) into the open book trim calculator.
  void SetBookTrimValuesWithDefaults(const KeyValuePairList& list, std::vector<TrimChange>& changes) const;
  // The calculator's changed parameters into the list; a page or cover size
  // becomes its size option, or the custom size.
  void StoreBookTrimResults(const std::vector<TrimChange>& changes, KeyValuePairList& list) const;
  // The server's data behind the values the jobs use, into every job's model.
  // False when nothing was rebuilt: nothing to do, or the server gave no
  // answer (the cached server data then stays as it was).
  bool RebuildCatalogEntries(const std::vector<String>& ids);
  // A group's "-1" member becomes the family's first real member, also in the
  // group map.
  bool RebuildCatalogFamilies(std::map<String, KeyValuePairList>& groups);
  // Values "formC<number>" or "formU<number>".
  bool RebuildMasterOptions(const std::vector<String>& masters);
  bool RebuildControlBarOptions(const std::vector<String>& values);
  bool RebuildCurveOptions(const std::vector<String>& values);
  // ---- colorants, colour settings and built-in setting texts ------------------
  // At session start on a printer with colorant descriptions of version 20 or
  // later: the colorant option texts (once per model) and each slot's
  // colorant name from the job entry.
  void UpdateColorantNames();
  // The built-in colorant option texts, translated, for versions 20, 22, 21.
  void AddTonerModeTexts();
  void AddSpecialtyColorModeTexts();
  void AddDryInkModeTexts();
  // "ZQAutoTwoPass" of the job entry is "True" in any case.
  bool IsAutoTwoPass() const;
  // A colorant slot of the job entry holds "Special" in any case.
  bool HasSpecialColorant() const;
  // The printer description's "*ZQColorantDispString" options as colorant
  // option texts, untranslated.
  void AddColorantAreaTexts();
  void ApplyColorantName(int32_t slot, const String& name);
  // The output-profile options' texts and the server's profile names for them.
  void UpdateOutputProfileMaps();
  // The output-profile choices for the colorant set of the colour mode; with
  // `apply` the colour-expert value (or the server default's option) is set.
  void UpdateOutputProfiles(bool apply, bool load);
  void UpdateOutProfileNonSpot(bool apply, bool rebuild);
  // With an RGB source setting: the output-profile choices from the server's
  // profile list for the colour mode's colorant set (the colour-expert
  // record's current pair first); the value is not set. The choices stay
  // when the server lists no profile.
  void UpdateRGBOverrideProfiles();
  // The curves of the colour mode; with `reset` the description's default.
  void UpdateCurveAdjust(bool reset, bool load);
  void SetAllCurveOptions();
  // Screening, overprint and spot-colour settings become visible in the driver.
  void ShowColorExpertKeys();
  // The master options, then the model's texts of the settings it made itself,
  // once: the list is emptied afterwards.
  void ApplySyntheticSettingTexts();
  // ---- job saves, start-up leftovers and first-use server data -------------
  // The job at that position of the selected-job list has an imposition of
  // its own (no template named); false outside the list or without a record.
  bool HasCustomImposition(int32_t position) const;
  // The model's values into every job record, in the form the host kind keeps.
  void SaveJobs();
  // Make-ready states and watermarks of every job, then the server's job list
  // becomes the job manager's (records shared).
  void UpdateJobs();
  // The full start-up of a session over the server's job entry.
  void LoadJobSettings();
  // A host's session made ready for its window: the sizes in `unit` (the
  // job's entry keeps the unit pairs the host handed in), the host's dialog
  // name, the job list taken in (`firstTime`) or the job loaded in full, the
  // handed-in jobs selected and merged when none is, custom size texts as
  // sizes and the settings the job does not name at their defaults.
  void PrepareForHost(const String& unit, const String& hostDialogName, bool firstTime);
  // The host's settings for the job controls (a key without its "*" gets
  // one; DorAZ also maps the page size of each selected job and the catalog
  // id) and the main window shows them; false without a model or when the
  // model refused them.
  bool ApplyHostJobSettings(KeyValuePairList list);
  // True when the mailbox names were asked for (the list may stay as it was).
  bool GetMailboxNames(KeyValuePairList& names) const;
  // The saved window arrangement over the defaults, and the constraint-text
  // colour of the description.
  void LoadUIConfiguration();
  QVUIConfig* GetUIConfig() const { return m_pUIConfig.get(); }
  // The master's name for the option in the main window's master preview.
  void ShowMasterName(void* parent, const String& option) const;
  // Reads the server data behind a paper-catalog dependent key once per
  // session; true when data was loaded and applied.
  bool LoadKeyServerData(const String& key);
  // After a paper-catalog change: the settings that depend on the catalog
  // for this key are brought up to date; true when something changed.
  bool UpdatePaperCatalogDependents(const String& key);
  // True when the key is not in the key filter list.
  bool IsKeyNotFiltered(const String& key) const;
  // Exchanges the (minimum, maximum) pairs with the limits of the model's
  // custom width and height settings; a second call with the same pairs
  // restores them.
  void GetCustomSizeKeys(std::pair<int32_t, int32_t>& widthRange, std::pair<int32_t, int32_t>& heightRange);
  // Per-job markers of the media keys a media refresh last went over, set
  // for every selected job of the model.
  enum MediaKeyMarker { kMarkSPDMediaMapping, kMarkEnhancedDV, kMarkPadCover, kMarkCoverPagePaperCatalog,
                        kMarkSlipsheet };
  void SetMediaKeyMarker(MediaKeyMarker marker, bool flag);
  bool IsMediaKeyMarked(int job, MediaKeyMarker marker) const;
  bool LoadCurves();
  bool LoadControlBars();
  bool LoadMasters();
  bool LoadColorOutputData();
  bool FetchPaperCatalog();
  // The server's body (cover: false) or cover TU profile names become the
  // options of this session's model only.
  bool LoadTUProfiles(bool cover);
  // Shows the busy cursor (true) or the standard one (false) while server
  // data is fetched; the windows side installs it, headless it is none.
  typedef void (*BusyCursorHook)(bool busy);
  static void SetBusyCursorHook(BusyCursorHook hook);

  // picker entry states
  // The catalog's columns and rows into the picker's object, then its entry
  // states; ZQ_FAILED, nothing loaded, without a model, and without a
  // catalog (the entry states are still built).
  int32_t LoadPaperCatalog(QVPaperCatalog& catalog, bool allOpen);

  // ---- paper-catalog choices ------------------------------------------------------
  // The choice's settings into the model, each key then announced to the main
  // window; 0x80000000, nothing announced, when the model refuses them.
  int32_t ApplyPaperCatalogSelection(const String& id, bool apply);
  // Only for a catalog with families (else 0); an empty id is the current one.
  int32_t ApplySizeName(const String& sizeName, const String& id);
  int32_t ApplyPaperCatalogEntries(const String& adjustment, const String& id, bool apply);
  // True when every setting of the entry applies; the others go to `refused`
  // with the display text of their value.
  bool CheckPaperCatalogEntry(const String& id, KeyValuePairList& refused, const String& alternative);

  // ---- presets --------------------------------------------------------------------
  // Kind 3 is the server preset; the model's status.
  int32_t ApplyServerPreset(const String& name, int32_t* kind);
  int32_t ApplyPreset(const String& name, bool apply, int32_t* kind);
  // The message that tells which settings kept their values because the
  // preset's conflicted; a credential setting's value is never shown.
  String BuildPresetConflictMessage(const KeyValuePairList& conflicts) const;
  // The server's public presets (all devices, or the session's device only).
  int32_t GetServerPresetNames(std::vector<String>& names, bool all) const;
  void GetServerPresetData(const String& name, KeyValuePairList& settings, KeyValuePairList& impose,
                           KeyValuePairList& attributes) const;
  void GetServerPresetDataEx(const String& name, KeyValuePairList& settings, KeyValuePairList& firstLocked,
                             KeyValuePairList& impose, KeyValuePairList& secondLocked,
                             KeyValuePairList& attributes) const;
  // The server's status of the download; 0x80000000 without a server.
  int32_t DownloadServerPresetTemplate(const String& name, const String& path) const;
  // The stamp differs from the preset's "resman timestamp modified".
  bool IsServerPresetModified(const String& name, const String& timeStamp) const;
  // True when every job carries the same server preset (by exact name).
  bool GetCommonServerPreset(String& name, String& timeStamp) const;
  // Makes the preset's imposition template ("ZQImposeTemplate" of `impose`) a
  // local file: the library's copy, the preset folder's copy or a download.
  // False, the list unchanged, when the name is no plain file name, the
  // plug-in refuses the folder, or the download or its renaming fails.
  bool ResolvePresetImposeTemplate(const String& name, KeyValuePairList& impose);
  bool IsNonAdminJob() const;
  bool AreSelectedJobsImposed() const;
  bool AreSelectedJobsVariableData() const;
  bool IsVDPImposeSupported() const;
  // Driver hosts: the job record's text list after its watermarks.
  bool GetJobTextList(std::vector<String>& texts, int32_t job) const;
  static bool IsPresetKeyAllowed(const String& key);
  // The first selected job's copies into the preset list (keys without "*"),
  // whose page-size pairs go.
  bool ApplyPresetCopies(KeyValuePairList& preset) const;
  bool ApplyServerPresetTemplate(int32_t job, const String& serverFile);
  bool InstallPresetTemplate(const String& templateValue, const String& serverFile);

  // ---- tab media, PDF tabs and paper-catalog look-ups -----------------------------
  // The out array belongs to the caller (freed with SDMFreeTyped).
  bool GetPDFTabMediaOptions(const String& key, KeyValueArray** out, int32_t* index) const;
  bool GetTabOptionList(const String& key, KeyValuePairList& options) const;
  bool IsTabMedia(int32_t number) const;
  bool UsesEngineTabShift() const;
  bool UsesEngineTabShiftIn(const std::vector<String>& keys) const;
  // Out blocks belong to the caller; a null pointer skips its step.
  bool ChangingPDFTabMedia(const String& key, const String& value, const KeyValueArray* settings,
                           QVChar16** conflicts, KeyValueArray** out, int32_t* mediaKey) const;
  bool IsMediaAvailable(const String& kindName) const;
  bool GetPaperCatalogItemIndex(const String& id, int32_t* index) const;
  bool GetPaperCatalogItemKey(int32_t index, QVChar16** id) const;
  // The shared list's entry at the index is a page or tab page on tab stock.
  bool IsTabStockEntry(int32_t index) const;

  // ---- booklet and catalog media for imposition ---------------------------------------
  // The entry's settings with its id and name first; one refresh of the
  // server's models when the entry is not found at first.
  bool GetPaperCatalogEntrySettings(const String& text, bool byName, KeyValuePairList& out) const;
  // The job list (keys without "*") gains the book trim calculator's values.
  bool AddBookletTrimSettings(const String& trimType, const KeyValuePairList& booklet, KeyValuePairList& job);
  // The cover as range 0 of the job list.
  bool AddBookletCoverRange(const KeyValuePairList& cover, bool twoUp, KeyValuePairList& job);
  bool ApplyImposeCoverSettings(const KeyValuePairList& settings);
  int32_t ApplyEntryToMixedMediaPanel(int32_t* kind, const KeyValuePairList& settings, bool flag);

  // ---- finishing ---------------------------------------------------------------------
  bool GetFinishSubGroups(KeyValueArray** out) const;
  bool GetKeysInSubGroup(const String* subGroup, KeyValueArray** out) const;
  bool GetFinishIDFromSettings(int32_t* id, const KeyValueArray* settings, bool create);
  bool GetSettingsFromFinishID(int32_t id, KeyValueArray** out) const;
  bool SetFinishSets(const KeyValueArray* sets);
  bool GetFinishSets(KeyValueArray** out) const;
  bool GetMediaIDFromFinishID(int32_t id, int32_t* mediaId);
  bool GetZFoldSheetSizeInfo(const String* size, QVChar16** partner, int32_t* first) const;
  bool CheckNonUIFinishingConstraints(int32_t id, const KeyValueArray* settings, int32_t* flags) const;
  // Id -1: the values of the keys a page entry edits; else the panel's entry.
  bool GetMMSetting(int32_t id, KeyValueArray** out) const;

  // ---- hand-over to the server and the host ------------------------------------------
  void GetFactoryDefaultKeyValues(KeyValuePairList& out);
  void GetServerDefaultKeyValues(KeyValuePairList& out);
  void SubmitJobs();
  // Menu items 4011 to 4016 (print, print and hold, print and delete, process
  // and hold, proof print, hold).
  void SubmitJobsWithAction(int32_t menuId);
  // The registered record's callback hears the changes, also an empty list.
  void NotifyHost(uint8_t kind, KeyValuePairList changes) const;
  void GetServerStatusTexts(String& state, String& detail, String& third) const;

  // ---- imposition templates ----------------------------------------------------------
  // The part after the last "\", else after the last "/"; false for an empty
  // path or one without a separator.
  static bool SplitFileName(const String& path, String& name);
  // <library folder>/Impose3/template (empty while the library folder is
  // unknown); never made.
  static bool GetTemplateFolder(const String& ignored, String& folder);
  // The user's "ImposePresetTemplates" folder, made when missing; false and
  // empty when it can be neither found nor made.
  static bool GetPresetTemplateFolder(String& folder);
  bool GetImposeTemplates(int32_t job, const String& logicalPrinter, KeyValuePairList& templates) const;
  String GetLogicalPrinter(String& text) const;
  bool IsTemplateAvailable(const String& fileName) const;
  void ApplyImposeTemplate(const String& key);
  bool SetCustomTemplateFolder(const String& folder);
  bool OpenImposeTemplateUI(void* window, const std::pair<int32_t, int32_t>& numbers, const String& text,
                            const std::vector<String>& list, int32_t flag);
  bool OpenImposeUI(int32_t job, void* window, int32_t first, int32_t second);
  bool CanModifyImposeJob(int32_t job);
  void SaveServerPreset(const String& name);

  // ---- the host's exchange of job settings -----------------------------------------
  // Conflict 0: the list in one batch (the byte stays 0). Otherwise each value
  // in turn; a refused one asks the user through the conflict prompt when a
  // main window exists (a confirmed conflict ends the call with false) and
  // sets the byte to 1. False without a server or a job id.
  bool SetQuillset(const QVChar16* jobId, const KeyValueArray* pairs, uint8_t* conflict);
  bool GetQuillset(const QVChar16* jobId, KeyValueArray** out);
  // "<key>|Enable", "<key>|ConstraintEnable" and "*SelectImposeTemplate"
  // make their change and answer true; "*PageSize" with two numbers sets a
  // custom size.
  bool SetJobControlSetting(const QVChar16* jobId, const String& key, const String& value);
  bool ResetBooklet();
  bool MixedMediaConstraintDuplex(int32_t kind, const String& option, QVChar16** out) const;
  // Asks the user whether to keep the change that the setting's constraints
  // refuse; true when confirmed. Only with a main window.
  bool ResolveConflict(const String& key, const String& value) const;

  // ---- opening and closing the window ------------------------------------------------
  // 0 saved (OK), 1 no server, no window, Cancel or the embedded page, 2 OK
  // after print, 3 OK after plan. `title` is the job record's title (UTF-8).
  int32_t OpenUI(int32_t index, const char* title, wxWindow* parent, const int* language,
                 const KeyValueArray* pairs);
  void Close();
  // Picks the window fonts of the language before a window opens; the
  // windows side installs it, headless there is none.
  typedef void (*LanguageFontHook)(int language);
  static void SetLanguageFontHook(LanguageFontHook hook);
  // Stops the server's background work and waits (running pending events)
  // while it reads its information.
  void StopServerWork();
  bool IsPrintingPreferences() const;
  bool ValidateSettings() const;
  // The job manager's list becomes the server's job list.
  void CopyJobListToServer() { HandJobListToServer(); }

  // ---- window placement, UI configuration and small services ------------------------
  void StoreWindowPlacement(int32_t x, int32_t y, int32_t width, int32_t height, bool jobOverview,
                            int32_t activePanel);
  // "uiconfig.xml" in the resource manager's settings folder; false when it
  // could not be written.
  bool SaveUIConfig();
  bool SetNotificationTarget(void* target);
  bool ClearNotificationTarget();
  // "<project id>_<project version>_<last modified>"; true when the
  // description names its last modification.
  bool GetDiagnosticText(String& text) const;
  static String GetUnitAbbreviation(const String& unit);
  static void NegateFlag(int32_t flag, int32_t* out);
  // True when the stored window position and the point both lie on the
  // primary display (display 0); a position on no display is not on it.
  bool AreOnPrimaryDisplay(int32_t x, int32_t y) const;
  // The display that holds a point, -1 for none. The windows side installs
  // the toolkit's look-up; headless there is no display.
  typedef int (*DisplayLookup)(int32_t x, int32_t y);
  static void SetDisplayLookup(DisplayLookup lookup);
  // The description declares "*%CustomPrintSize".
  bool HasCustomPrintSizeDeclaration() const;
  bool IsGaleKeyOrMakeReady(const String& key) const;
  // The first of the longest texts of the groups the driver window shows
  // (special groups left out); empty without a model.
  String GetLongestKeyText() const;
  int32_t GetLongestKeyTextWidth(const TextMeasurer& measurer) const;
  // Measured by the installed measurer (the windows side: the default GUI
  // font of a static text); 0 without one.
  int32_t GetLongestKeyTextWidth() const;
  static void SetTextMeasurer(const TextMeasurer* measurer);
  // Forwarded to the main window's Layout tab; false or nothing without one.
  bool SetLayoutSelection(int32_t choice);
  void UpdateLayoutChoice(int32_t choice);
  void SetLayoutStateIcon(bool state, int32_t choice);
  // Windows library qv_session_ui: the default theme and themed button set.
  ThemeConfig GetThemeConfig() const;
  ThemeBitmapButton GetThemeButtonBitmaps() const;
  // Whether the main window is shown to the user; the windows side installs
  // the toolkit's answer, headless no window is shown.
  typedef bool (*WindowShownQuery)(QVMainFrame* frame);
  static void SetWindowShownQuery(WindowShownQuery query);

  // ---- a setting's other state (QVUISessionState.cpp) ---------------------------
  // What windows and window-free rules set on the model besides values: the
  // model's status and, where the key took, the key to show again. Without a
  // model nothing is written (ZQ_FAILED where a status is returned). The
  // state operations are the state editor's; the rest are the session's.
  qvchange::StateEditor& States() { return m_states; }
  // The text an option shows; the model's status.
  int32_t SetOptionText(const String& key, const String& option, const String& text);
  // A number setting's (minimum, maximum); the model's status.
  int32_t SetKeyRange(const String& key, const StringPair& range);
  // The conditions that disable the setting, in place of its own.
  void SetDisablingConditions(const String& key, const std::vector<StringPair>& conditions);
  // The constraints between two settings suspended or back in force; the
  // model's status.
  int32_t LinkConstraints(const String& first, const String& second, bool suspend);
  // The paper catalog checks each setting alone while held; the size
  // constraints of its entries are suspended (ZQ_FAILED for a catalog
  // without families).
  void HoldPaperCatalogMode(bool hold);
  int32_t SuspendCatalogSizeConstraints(bool suspend);
  // The model's mixed-media in-use settings and toner-profile constraint
  // suspension follow what the jobs now hold; an in-use value that moved is
  // published as the source's write.
  int32_t UpdateMixedMediaInUseKeys(const wxWindow* source = nullptr);
  void UpdateTonerProfiles();
  // After a preset: the selected jobs lose their media mappings, pad back
  // cover, cover page and slip-sheet settings.
  void ClearSelectedJobsMediaSettings();
  void UpdateSquareFoldFinishWidth();
  // The settings kept for each selected job (a snapshot to go back to).
  void StoreSelectedJobsSnapshot(const KeyValuePairList& settings);
  // The selected jobs forget the preset they were set from.
  void ClearJobPreset();
  // The local preset of that name and kind goes, and with it the selected
  // jobs' preset mark; the model's status (ZQ_OK when it went).
  int32_t RemovePreset(const String& name, int& kind);
  // The cached server preset goes, and with it the selected jobs' preset
  // mark; whether it went.
  bool RemoveCachedServerPreset();
  // The presets as they were before a dialog lent its own; the model's status.
  int32_t RestorePresetSnapshot();
  // A preset's paper catalog id as the catalog names it (its family, or the
  // group id for none) while the catalog is configured.
  void ResolvePaperCatalogId(KeyValuePairList& settings) const;
  // The watermark operations record "*ZQ_WATERMARK" (with the source) when
  // they change a watermark.
  // The record joins the watermarks (dropped without a watermark list).
  void AddWatermark(std::unique_ptr<ZQWatermark> record, const wxWindow* source = nullptr);
  // The watermark at that position takes the edited record's fields (its
  // own flags and unit stay) and its option shows the record's text again;
  // false, nothing changed, when no watermark is at that position.
  bool ReplaceWatermark(int position, const ZQWatermark& record, const wxWindow* source = nullptr);
  // The watermark at that position is printed transparent or not; false,
  // nothing changed, when no watermark is at that position.
  bool SetWatermarkTransparent(int position, bool transparent, const wxWindow* source = nullptr);
  // The watermark at that position stands at (x, y) turned by `angle`, as a
  // drag on its preview leaves it; false, nothing changed, when no watermark
  // is at that position.
  bool PlaceWatermark(int position, int32_t x, int32_t y, int32_t angle, const wxWindow* source = nullptr);
  // Each selected job's pad back cover, cover page or slip-sheet settings
  // become the list; whether every job took it.
  bool SetSelectedJobsPadBackCover(const KeyValuePairList& settings);
  bool SetSelectedJobsCoverPage(const KeyValuePairList& settings);
  bool SetSelectedJobsSlipSheet(const KeyValuePairList& settings);
  // A fixed tab of the window kind, first or last; the model's status.
  int32_t AddFixedTab(int32_t iconId, const String& title, bool atFront);
  // The paper catalog offers its ids in that order (nothing without a
  // catalog).
  void SetPaperCatalogOrder(const std::vector<int>& order);
  // A change of `key` refreshes `dependent` too; listed once however often
  // it is asked. The model's status (ZQ_OK when it was listed already).
  int32_t AddDependentKey(const String& key, const String& dependent);
  // A local preset of the job's settings (`kind` comes back as stored); the
  // model's status.
  int32_t SavePreset(const String& name, const String& timeStamp, int32_t deviceIndex,
                     const KeyValuePairList& settings, bool withoutMixedMedia, int& kind);
  // The preset of that kind takes the new name; the model's status.
  int32_t RenamePreset(const String& newName, const String& oldName, int& kind);
  // An imported preset joins the list (ZQ_TITLE_EXISTS when one has the title).
  int32_t ImportPreset(const String& title, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia);
  // The preset of that name takes the settings; the model's status.
  int32_t ReplacePreset(const String& name, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia,
                        int& kind);
  // The watermark at that position goes (nothing for none).
  void DeleteWatermark(int position, const wxWindow* source = nullptr);
  // The presets are kept to go back to with RestorePresetSnapshot; the
  // model's status.
  int32_t BeginPresetSnapshot();
  // The presets of the file at `path` join the model's preset store; the
  // store's status (failed without a store).
  int32_t ReadPresetsFile(const String& path);
  // The file's presets read again when it changed since the store last read
  // it (`changed`: the store's presets moved); the store's status.
  int32_t RefreshPresetsFile(const String& path, bool* changed);
  // The store's presets written to the file (`keptAs`: where a file there
  // that did not read was kept); the store's status.
  int32_t WritePresetsFile(const String& path, String* keptAs);
  // Exchanges the (minimum, maximum) pairs with the custom print size's or
  // custom page size's limits; a second call with the same pairs restores
  // them.
  void ExchangeCustomPrintSizeRanges(int32_t width[2], int32_t height[2]);
  void ExchangeCustomPageSizeRanges(int32_t width[2], int32_t height[2]);
  // The key offers exactly these options (key, text); the model's status.
  int32_t ReplaceOptions(const String& key, const std::vector<StringPair>& options);
  // The job's variable data mapping is on or off, or becomes the list; the
  // latter says whether the job took it.
  void SetVariableDataMappingOn(int job, bool on);
  bool SetVariableDataMapping(int job, const KeyValuePairList& mapping);
  // The setting is enabled only under this condition, or under this one too
  // (added once however often it is asked). Nothing for an unknown key.
  void SetEnableCondition(const String& key, const StringPair& condition);
  void AddEnableCondition(const String& key, const StringPair& condition);

 private:
  // The writable model, for the session's own code and its friend, the office
  // view's model layer; windows read GetControlInfo().
  ZQControlInfo* EditModel() const { return m_pControlInfo; }
  // The model's preset store, writable; none without a model or a store.
  ZQJobTemplateInfo* EditPresetStore() const;
  // The mixed-media record the panel shows, writable: the model's own when
  // the panel shows it, else none.
  ZQMixedMediaInfo* EditPanelMedia(QVSessionMediaPanel* panel) const;
  friend class QVUIOfficeSession;
  // The key goes to the sink when the status says the model took it; the
  // status.
  int32_t RecordKeyed(const String& key, int32_t status);
  // Writes the steps' values (the model's rules unless `valueOnly`); the keys
  // that took.
  std::vector<String> WriteSteps(const std::vector<qvchange::FollowUp>& steps, bool valueOnly);
  // The registry's user data folder; without one the user's settings folder
  // becomes it (made when missing). The resource manager's folder lies below,
  // and the server reads its local files there.
  static String EnsureUserDataFolder();
  // The server's settings list of the session's job (the first job's when the
  // index is out of range); empty without a server or jobs.
  KeyValuePairList GetJobEntry() const;
  bool JobEntryHas(const wchar_t* key, const wchar_t* value) const;
  KeyValuePairList GetJobList(int32_t job) const;
  String GetConfigSizeText(const wchar_t* name) const;

  qvchange::ChangeSink m_changes;
  int32_t m_iSessionIndex = -1;
  int32_t m_iJobIndex;
  QVServer* m_pServer;
  ZQControlInfo* m_pControlInfo = nullptr;
  qvchange::StateEditor m_states{m_pControlInfo, m_changes};
  OwnedPtr<JobManager> m_pJobManager;
  OwnedPtr<QVUIManager> m_pUIManager;
  OwnedPtr<QVResourceManager> m_pResourceManager;
  OwnedPtr<void*> m_pNotificationCell;
  bool m_bMixedMediaAllowed = true;
  bool m_bImposeEditing = false;
  std::vector<String> m_vKeyFilter;
  std::map<int, unsigned> m_mediaKeyMarkers;
  String m_strName;
  void* m_pImposeParent = nullptr;
  bool m_bBookletMakerOpen = false;
  std::vector<String> m_recentCustomSizes;
  String m_strPreserveDocumentLabel;
  std::vector<String> m_vLoadedKeys;
  String m_strConfigName;

  // ---- paper catalog --------------------------------------------------------------
  // The model's paper-catalog family record; none without a model or for the
  // plain catalog.
  ZQPaperCatalogFamilyInfo* GetCatalogFamilyRecord() const;
  // The option updates after a collection; `applied` for an applied set.
  void RebuildFromCatalogValues(CatalogValueLists& lists, bool applied);
  // ---- job saves, start-up leftovers and first-use server data -------------
  // Appends the marker; false when it was there already.
  bool MarkKeyLoaded(const wchar_t* marker);
  // Which graphic-arts settings the driver window shows, from the server's
  // features and the description.
  void ApplyGraphicArtsRules();
  OwnedPtr<QVUIConfig> m_pUIConfig;
  // False when what stands at the configuration's path could not be read
  // (not a file, too large, not settings): the session end leaves it alone.
  bool m_bUIConfigWritable = true;
  // The configuration's values as this session read or last wrote them: what
  // a save merges with what another session saved since.
  zqn_ap_internal_framework::StoredRecords m_uiConfigStored;

  // ---- catalog choices, presets, tabs, finishing and templates --------------------------
  QVSessionMediaPanel* GetMediaPanel() const;
  // The list into the model (the write publishes its keys) and each key's
  // value to the job overview.
  int32_t ApplyAndAnnounce(const KeyValuePairList& list, bool apply);
  void ReportPresetConflicts(const KeyValuePairList& conflicts) const;
  void StoreServerPresetIdentity(const String& name, const String& timeStamp);
  // The job manager's records become the server's job list, in its order;
  // records only the server held are freed.
  void HandJobListToServer();
  std::vector<int> SelectedJobs() const;
  // The server's template file to the path; false unless a file of its own
  // is there afterwards (a link at the path is never written through).
  bool DownloadTemplateCopy(const String& serverFile, const String& path) const;
};

// What a media dialog asks of the mixed-media panel that opened it: the
// panel's session, its "Document Setting" text, the entry being edited, the
// mixed-media model, the media keys and options of an entry kind, and the
// panel's own list work after a store. QVMediaEntryOwner answers from the
// session's model alone, for openers without a panel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"

class wxWindow;
class ZQControlInfo;
class ZQMixedMediaInfo;
class QVUISession;

class QVMediaDialogOwner : public QVMediaEntrySource {
 public:
  virtual int GetInstance() const = 0;
  // The translated "Document Setting" that stands for the value "*".
  virtual String GetWildcardText() const = 0;
  virtual const ZQMixedMediaInfo* GetMixedMediaInfo() = 0;
  // The keys an entry of the kind edits; false when there are none.
  virtual bool GetEntryMediaKeys(int32_t entryKind, std::vector<String>& keys) = 0;
  virtual bool IsBlankInsertKey(const String& key) = 0;
  // Whether the panel edits entries, and which (model indexes, as the
  // entries stand now: an entry removed meanwhile is left out).
  virtual bool IsEditingEntry() const = 0;
  virtual std::vector<int32_t> GetEditEntries() const = 0;
  // An entry the edit began with is gone.
  virtual bool IsEditedEntryRemoved() const { return false; }
  // The range the host fixed for the dialog; empty for none.
  virtual String GetFixedRangeText() const = 0;
  virtual void SetCurrentEntryId(int32_t id) = 0;
  // Ranges are counted in sheets.
  virtual bool IsSheetMode() const = 0;
  virtual bool IsBookletMakerMode() const { return false; }
  virtual bool IsBookletGlobalMedia() const { return false; }
  // The list after a store: reload, a new row, a rebuilt row.
  virtual void Reload(bool refreshMainWindow) = 0;
  virtual void InsertEntryRow(int32_t index, int row) = 0;
  virtual void UpdateEntryRow(int32_t index) = 0;
  // Turns mixed media on for new settings and resolves their conflicts;
  // false stores nothing.
  virtual bool ResolveAndApplyInsertType(wxWindow* dialog, int32_t kind, std::vector<StringPair>& settings) = 0;
  // The message for the model's last range-check code.
  virtual String GetRangeErrorText(int32_t code) const = 0;

  // The form of the blank-insert dialog the opener asked for.
  virtual qvmedia::InsertForm GetInsertForm() const { return qvmedia::InsertForm::Plain; }
  // The opener's booklet strip is active (inserts count from the covers).
  virtual bool IsBookletView() const { return false; }
  // The session serves the imposition plug-in.
  virtual bool IsImposition() const { return false; }
  // The cover rows leave the list before covers are stored and come back
  // after.
  virtual void RemoveCoverRows() {}
  virtual void RefreshCoverRows() { Reload(true); }
  // Every tab entry of the job: its model index and its numbered text.
  virtual void ListTabEntries(std::vector<int32_t>& indexes, std::vector<String>& texts);
  // The list after a tab dialog stored its rows.
  virtual void OnEntriesAdded(int32_t count, bool changed) { Reload(true); }
  // The tab texts' fonts and sizes.
  virtual std::vector<String> GetTabFontNames() { return {}; }
  virtual std::vector<String> GetTabFontSizes() { return {}; }
};

class QVMediaEntryOwner : public QVMediaDialogOwner {
 public:
  explicit QVMediaEntryOwner(int instance);

  ZQResult GetEntryMedia(int entryKind, const String& key, std::vector<String>& texts,
                         std::vector<String>& ids) override;
  int GetInstance() const override { return m_instance; }
  String GetWildcardText() const override;
  const ZQMixedMediaInfo* GetMixedMediaInfo() override;
  bool GetEntryMediaKeys(int32_t entryKind, std::vector<String>& keys) override;
  bool IsBlankInsertKey(const String& key) override;
  bool IsEditingEntry() const override { return !m_editIds.empty(); }
  // The entries of the ids the edit began with, found again.
  std::vector<int32_t> GetEditEntries() const override;
  bool IsEditedEntryRemoved() const override { return GetEditEntries().size() != m_editIds.size(); }
  String GetFixedRangeText() const override { return m_fixedRange; }
  void SetCurrentEntryId(int32_t id) override { m_currentId = id; }
  bool IsSheetMode() const override;
  void Reload(bool refreshMainWindow) override;
  void InsertEntryRow(int32_t index, int row) override;
  void UpdateEntryRow(int32_t index) override;
  bool ResolveAndApplyInsertType(wxWindow* dialog, int32_t kind, std::vector<StringPair>& settings) override;
  String GetRangeErrorText(int32_t code) const override;

  bool IsImposition() const override;
  qvmedia::InsertForm GetInsertForm() const override { return m_form; }
  bool IsBookletView() const override { return m_bookletView; }
  void SetInsertForm(qvmedia::InsertForm form) { m_form = form; }
  void SetBookletView(bool on) { m_bookletView = on; }
  // The entries at these model indexes, kept by their ids.
  void SetEditEntries(const std::vector<int32_t>& entries);
  void SetFixedRangeText(const String& text) { m_fixedRange = text; }
  int32_t GetCurrentEntryId() const { return m_currentId; }
  // Heard after every reload, with the entry index of a new or rebuilt row
  // (-1 for a plain reload).
  void SetListChanged(std::function<void(int32_t)> heard) { m_listChanged = std::move(heard); }

 private:
  const ZQControlInfo* Model() const;
  int m_instance;
  std::vector<int32_t> m_editIds;
  String m_fixedRange;
  int32_t m_currentId = -1;
  qvmedia::InsertForm m_form = qvmedia::InsertForm::Plain;
  bool m_bookletView = false;
  std::function<void(int32_t)> m_listChanged;
};

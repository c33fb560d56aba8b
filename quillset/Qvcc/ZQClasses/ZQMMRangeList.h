// The mixed-media entry list of one job, or of all selected jobs together:
// chapter text, cover and tab-set settings, the owned entries in list order,
// range limits, the next entry id and the kind of the list's tabs. It reads
// and writes its content as definition pairs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"

class ZQMMFinishing;

// Operations that report a status return 0 or this.
const int32_t kMMFailed = static_cast<int32_t>(0x80000000u);
// Pseudo-ids of the first front and back cover.
const int32_t kMMFrontCoverId = -3;
const int32_t kMMBackCoverId = -4;

// The entries of a list, with the vector's interface. Any way of reaching
// them but their count marks them reached: the code that reached them may
// hold an entry and change it at any time, so the list's index of competing
// texts is checked against them on every range check from then on. The
// list's own code reads them through Own() and keeps that index itself.
class ZQMMEntries {
 public:
  typedef ZQMMEntryList::value_type value_type;
  typedef ZQMMEntryList::iterator iterator;
  typedef ZQMMEntryList::const_iterator const_iterator;
  typedef ZQMMEntryList::size_type size_type;

  size_type size() const { return m_list.size(); }
  bool empty() const { return m_list.empty(); }
  iterator begin() { return Reach().begin(); }
  iterator end() { return Reach().end(); }
  const_iterator begin() const { return Reach().begin(); }
  const_iterator end() const { return Reach().end(); }
  value_type& operator[](size_type i) { return Reach()[i]; }
  const value_type& operator[](size_type i) const { return Reach()[i]; }
  value_type& front() { return Reach().front(); }
  value_type& back() { return Reach().back(); }
  const value_type& front() const { return Reach().front(); }
  const value_type& back() const { return Reach().back(); }
  void push_back(value_type&& e) { Reach().push_back(std::move(e)); }
  template <typename... Args>
  value_type& emplace_back(Args&&... args) {
    return Reach().emplace_back(std::forward<Args>(args)...);
  }
  iterator insert(const_iterator at, value_type&& e) { return Reach().insert(at, std::move(e)); }
  iterator erase(const_iterator at) { return Reach().erase(at); }
  iterator erase(const_iterator from, const_iterator to) { return Reach().erase(from, to); }
  void clear() { Reach().clear(); }
  void reserve(size_type n) { m_list.reserve(n); }
  void swap(ZQMMEntryList& other) { Reach().swap(other); }
  operator ZQMMEntryList&() { return Reach(); }
  operator const ZQMMEntryList&() const { return Reach(); }

  ZQMMEntryList& Own() { return m_list; }
  const ZQMMEntryList& Own() const { return m_list; }
  bool WereReached() const { return m_reached; }
  // Once every entry was replaced: none of them was handed out.
  void ForgetReached() { m_reached = false; }
  void MarkReached() const { m_reached = true; }

 private:
  ZQMMEntryList& Reach() {
    m_reached = true;
    return m_list;
  }
  const ZQMMEntryList& Reach() const {
    m_reached = true;
    return m_list;
  }

  ZQMMEntryList m_list;
  mutable bool m_reached = false;
};

class ZQMMRangeList {
 public:
  // A text that is taken page by page (one tab, one per-page value each)
  // names at most this many pages; a longer one is refused with code 6.
  static constexpr size_t kMaxExpandedPages = 10000;

  // An empty list with one document entry (id 0).
  ZQMMRangeList();
  // Deep copies: the copy owns copies of the entries; default entries and the
  // finishing model stay shared with their owner, and a copy that outlives an
  // owner bound with its token reads neither any more.
  ZQMMRangeList(const ZQMMRangeList& other);
  ZQMMRangeList& operator=(const ZQMMRangeList& other);
  ZQMMRangeList(ZQMMRangeList&&) = default;
  ZQMMRangeList& operator=(ZQMMRangeList&&) = default;
  ~ZQMMRangeList() = default;

  // ---- Lifecycle and the whole list ----
  // The default entries and the finishing model stay the owner's. With the
  // owner's token, the list (and every copy of it) reads them only while the
  // token lives; without one, the caller keeps them alive as long as the list.
  void BindOwner(const std::vector<ZQMMSetting*>& defaults, const ZQMMFinishing* finishing);
  void BindOwner(const std::vector<ZQMMSetting*>& defaults, const ZQMMFinishing* finishing,
                 const std::shared_ptr<const void>& owner);
  // The same owner as the other list's, with its token.
  void BindOwnerOf(const ZQMMRangeList& other);
  void Reset();
  void Clear(bool applyDefaults);
  void ReleaseEntries();
  void CopyFrom(const ZQMMRangeList& other);
  void Assign(const ZQMMRangeList& other);
  // The same entries one to one in any order, chapters, subset-finishing and
  // pad-cover flags, and tab-set settings.
  bool IsEqual(const ZQMMRangeList& other) const;
  bool IsInUse() const;
  bool HasSubsetFinishingRange() const;
  bool HasChapterText(const String& text) const { return m_szChapters == text; }
  bool HasSubsetFinishingFlag(bool flag) const { return m_bSubsetFinishing == flag; }
  bool ContainsEqualEntry(const ZQMMSetting& entry) const;
  // The next id becomes the largest id of the list plus one.
  void UpdateNextEntryId();
  // The id for an entry joining the list; once ids reached INT32_MAX, the
  // lowest id no entry holds.
  int32_t TakeNextEntryId();

  // ---- Entry access ----
  size_t GetEntryCount() const { return m_vEntries.size(); }
  ZQMMSetting* GetEntry(int32_t index) const;
  int32_t GetEntryKind(int32_t index) const;
  int32_t ReadEntry(int32_t index, int32_t& kind, std::vector<StringPair>& settings, String& mainText,
                    String& pageText, bool& insertBefore, int32_t& insertCount, bool& outOfRange) const;
  int32_t CountEntriesOfKind(int32_t kind) const;
  bool HasEntryOfKind(int32_t kind) const { return CountEntriesOfKind(kind) > 0; }
  int32_t FindFrontCover() const { return FindFirstOfKind(MMFrontCover); }
  int32_t FindBackCover() const { return FindFirstOfKind(MMBackCover); }
  int32_t FindEntryForNumber(uint32_t number, int32_t kind) const;
  int32_t FindEntryBySettings(int32_t kind, const std::vector<StringPair>& settings) const;
  bool GetEntrySettingsById(int32_t id, std::vector<StringPair>& out) const;
  int32_t GetDefaultSettings(int32_t kind, std::vector<StringPair>& out) const;
  int32_t SetDefaultEntrySettings(int32_t kind, const std::vector<StringPair>& settings);
  const String& GetActiveRangeText(const ZQMMSetting& entry) const;
  void SetActiveRangeText(ZQMMSetting& entry, const String& text) const;

  // ---- Entry changes ----
  int32_t AddEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText, bool insertBefore,
                   int32_t insertCount);
  int32_t UpdateEntry(int32_t index, const std::vector<StringPair>& settings, const String& rangeText,
                      bool insertBefore, int32_t insertCount, bool clearPageRange);
  bool SetEntrySetting(int32_t id, const StringPair& pair);
  bool SetEntrySettingAt(int32_t index, const StringPair& pair);
  // The entry at the index takes the other's settings, texts and marks (it
  // keeps its id); false for no entry there or one of another kind.
  bool TakeEntryContent(int32_t index, const ZQMMSetting& from);
  void SetCover(int32_t kind, bool on);
  void RemoveEntryAt(int32_t index);
  void RemoveEntriesById(const std::vector<int32_t>& ids);
  void RemoveDocumentEntries();

  // ---- Range checks ----
  bool CheckRangeText(const String& text, int32_t& code, const String& currentText) const;
  bool CheckDocumentRangeText(const String& text, int32_t& code, const String& currentText) const;
  bool CheckEntryRangeText(int32_t kind, int32_t& code, const String& text, const String& previousText) const;

  // ---- Placement, defaults and helpers ----
  void ApplyDefaults();
  int32_t GetInsertIndex(int32_t kind, const ZQMMEntryList& entries) const;
  int32_t FindPadBackCover() const;
  static void CopyEntries(ZQMMEntryList& target, const ZQMMEntryList& source);
  std::vector<StringPair> GetTabSetPairs() const;

  // ---- Definition pairs ----
  int32_t WriteDefinition(std::vector<StringPair>& out, bool withIds) const;
  int32_t ReadDefinition(const std::vector<StringPair>& pairs);
  void WriteRangeEntries(std::vector<StringPair>& out, bool withIds) const;
  bool WriteEntryLabels(int32_t kind, std::vector<StringPair>& out, String mainText, String pageText,
                        bool insertBefore, bool withIds, int32_t index, int32_t count) const;
  void NormalizeTabInsertPairs(std::vector<StringPair>& settings) const;
  static int32_t CollectPairsUntilLabel(const std::vector<StringPair>& pairs, int32_t start,
                                        std::vector<StringPair>& out);
  int32_t TakeFinishingPairs(std::vector<StringPair>& pairs, std::vector<StringPair>& out) const;
  void SetPairOnTabInserts(const StringPair& pair);
  void SetTabSetSettings(const std::vector<StringPair>& settings) { m_vTabSetSettings = settings; }

  // ---- Tabs ----
  // ids: element 0 is the number of id slots that follow. False for kind 0
  // and for a tab text naming more than kMaxExpandedPages pages (code 6).
  // The indexes of the entries appended go to `added`, those of the entries
  // the text joined to `joined` (when given).
  bool AddEntries(int32_t kind, const String& text, std::vector<int32_t>* ids, bool flag,
                  std::vector<int32_t>* added = nullptr, std::vector<int32_t>* joined = nullptr);
  bool MakeTabInsert(ZQMMSetting* entry, int32_t number);
  bool HasTabInsertOrPage() const;
  void RenumberTabs();
  bool IsTabOrderFirstToLast() const;
  static void NumberTabPositions(const std::vector<String>& texts, std::vector<int32_t>& numbers);
  void RenumberTabsByPosition(const std::vector<String>& texts);
  void SortTabsByNumber();
  void SetTabNumbersById(const std::vector<int32_t>& numbers, const std::vector<int32_t>& ids);
  // -3 and -4 name the first front and back cover.
  int32_t FindEntryById(int32_t id) const;
  // Each id held by an entry to the index of the first entry holding it.
  std::unordered_map<int32_t, int32_t> IndexById() const;
  // FindEntryById through such a map.
  int32_t FindEntryById(int32_t id, const std::unordered_map<int32_t, int32_t>& byId) const;
  int32_t GetEntryId(int32_t index) const;
  void SetEntryEdgeMark(int32_t index, const String& text);
  void SetEntryOutOfRange(int32_t index, bool value);

  // ---- Finish sets and document entries ----
  int32_t FindOrAddFinishEntry(int32_t& id, const std::vector<StringPair>& settings, bool add);
  bool ApplyDocumentRangePairs(const std::vector<StringPair>& pairs);
  bool AppendRangesById(const std::vector<StringPair>& pairs);
  bool ResetRangesById(const std::vector<StringPair>& pairs);
  // What ResetRangesById does before it appends: every entry but the
  // document entries and the covers has an empty range, inserted before.
  void ClearRangeTexts();
  bool RebuildEntries(const std::vector<StringPair>& pairs);
  // RebuildEntries with each range text's entry indexes read already.
  void RebuildEntriesAt(const std::vector<std::pair<String, std::vector<int32_t>>>& splits);
  // The entry indexes of an index text as RebuildEntries reads them: one per
  // comma-separated item, an item that is not wholly decimal reading as 0.
  static std::vector<int32_t> ReadEntryIndexes(const String& indexes);
  bool WriteFinishSets(std::vector<StringPair>& out, bool withIds) const;
  bool WriteFinishKeys(std::vector<StringPair>& out) const;
  bool SetDocumentEntryRanges(int32_t index, const String& pageText, const String& mainText);
  void ExpandSubsetFinishing(ZQMMEntryList& out);
  void WriteDefinitionExpanded(std::vector<StringPair>& out);

  // ---- Covers ----
  bool SetPadCover(bool value);
  void ApplyBookCoverSides(const std::vector<StringPair>& pairs);
  bool CoversToImposeCovers(int32_t binding, bool duplex);
  void SetImposeCoverSide(int32_t binding, ZQMMSetting& entry, bool duplex);
  bool ImposeCoversToCovers(int32_t binding);

  // ---- Range editing and per-page values ----
  int32_t AppendEntry(int32_t kind, const std::vector<StringPair>& settings, const String& text);
  // Puts an entry at the end, but before a pad back cover that ends the
  // list (a pad back cover itself goes last); its index.
  int32_t PlaceAtEnd(std::unique_ptr<ZQMMSetting> entry);
  int32_t FindOrAddBySettings(int32_t kind, const std::vector<StringPair>& settings, const String& text,
                              int32_t base);
  // A new entry with the settings, over those of the entry at `base` when
  // there is one; its index.
  int32_t AppendEntryFrom(int32_t kind, const std::vector<StringPair>& settings, const String& text, int32_t base);
  void ExchangeEntryId(int32_t kind, int32_t index, int32_t* id);
  bool AddRangeToEntry(int32_t index, const String& text);
  void SplitOffRange(const String& text, const String& indexes, ZQMMEntryList& out);
  void SplitOffRange(const String& text, const std::vector<int32_t>& indexes, ZQMMEntryList& out);
  bool ExtractKeyRanges(String& out, const String& key);
  // False, nothing changed, for a text naming more than kMaxExpandedPages
  // pages (code 6).
  bool ApplyKeyValuesToPages(const String& pageText, const StringPair& pair, bool pageIsSheet);

  // The last refused check's code; a check of a const list notes it too.
  mutable int32_t m_iLastCheckCode = 0;
  String m_szChapters;
  bool m_bSubsetFinishing = false;
  bool m_bCoversPaired = false;
  bool m_bSameTabTextAttributes = false;
  int32_t m_iTabCuts = 5;
  std::vector<StringPair> m_vTabSetSettings;
  std::vector<StringPair> m_vFrontCoverSettings;
  std::vector<StringPair> m_vBackCoverSettings;
  std::vector<ZQMMSetting*> m_vDefaultEntries;  // not owned
  ZQMMEntries m_vEntries;
  int32_t m_iSheetLimit = -1;
  int32_t m_iPageLimit = -1;
  bool m_bPageRangeMode = false;
  const ZQMMFinishing* m_pFinishing = nullptr;  // not owned; the list only reads it
  // The owner's token, when it was bound with one.
  std::weak_ptr<const void> m_owner;
  bool m_bOwnerTracked = false;
  int32_t m_iNextEntryID = 0;
  int32_t m_iTabKind = MMTabInsert;
  bool m_bPadCover = false;
  bool m_bEngineTabShift = false;

 private:
  // The pairs of the main texts that a new page range competes with, read
  // once and used while the entries that hold them stay as they were.
  struct CompetitorIndex {
    // Their main texts when read, page ranges first, then tab inserts; text
    // k is chars from ends[k - 1] (0 for the first) to ends[k].
    std::wstring chars;
    std::vector<size_t> ends;
    size_t ranges = 0;                // texts of page ranges
    std::vector<ZQRangePair> sorted;  // all their pairs, by first page
    bool disjoint = true;             // no page is claimed twice
    uint32_t reach = 0;               // highest last page
    bool valid = false;

    size_t Count() const { return ends.size(); }
    bool Holds(size_t k, const String& text) const;
    void Append(const String& text);
    String Text(size_t k) const;
  };
  // True when the index describes the current competitors; sharesText when
  // a competitor's text equals text (which is then left out of the check).
  bool VerifyCompetitors(const String& text, bool& sharesText) const;
  void ReadCompetitors() const;
  void NoteAddedRange(int32_t at);
  static bool IsCompetingTab(const ZQMMSetting& e);

  // GetEntry without marking the entries reached, for the list's own code.
  ZQMMSetting* EntryAt(int32_t index) const;
  int32_t FindFirstOfKind(int32_t kind) const;
  ZQMMSetting* FindDefaultEntry(int32_t kind) const;
  // The owner's default entries and finishing model; none once the owner
  // bound with a token is gone.
  bool OwnerGone() const { return m_bOwnerTracked && m_owner.expired(); }
  const ZQMMFinishing* Finishing() const { return OwnerGone() ? nullptr : m_pFinishing; }
  bool IsValidIndex(int32_t index) const;
  void MakeRange(ZQMMRange& range) const;
  struct NumberedPairs;
  void ReadEntryGroup(NumberedPairs& numbered, const String& label, const String& labelText,
                      std::vector<StringPair> group, bool& tabSetTaken, StringPair& ejectTray);
  std::vector<StringPair> DocumentSettings(int32_t index) const;

  mutable CompetitorIndex m_Competitors;
  // While ReadDefinition rebuilds the list no other code reaches its entries:
  // the competitor index is then used unverified and the pad back cover is
  // tracked as entries are added.
  bool m_bRebuilding = false;
  bool m_bPadAdded = false;
  // A range check walks every entry and notes on the way whether a pad back
  // cover is among them, so that the add it was made for places its entry
  // without a second walk. While the entries were not reached from outside
  // (ZQMMEntries) and the index stays valid, a check trusts the index and
  // m_bPadSeen, which adds keep and every other change of the list's own
  // drops with the index: adds take constant time on top of their text.
  mutable bool m_bPadNoted = false;
  mutable bool m_bPadSeen = false;
};

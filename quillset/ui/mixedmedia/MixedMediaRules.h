// The mixed-media panel's window-free rules: which rows and buttons a panel
// builds, which entries its list shows and what their cells say, the texts of
// ranges and values, cover print sides, and the entry operations that the
// panel and the exported media interface run on the job's mixed-media model.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include <wx/hashmap.h>

#include "framework/String.h"

class QVUISession;
namespace qvchange {
class StateWriter;
class ValueWriter;
}  // namespace qvchange
class ZQControlInfo;
class ZQMixedMediaInfo;
class wxWindow;

namespace qvmm {

// View flags of a panel.
enum : int {
  kViewHeader = 0x01,
  kViewChapters = 0x02,
  kViewShowRow = 0x04,
  kViewCovers = 0x08,
  kViewBase = 0x10,
  kViewInserts = 0x20,
  kViewTabs = 0x40,
};
// Show filter bits.
enum : int { kShowCovers = 1, kShowRanges = 2, kShowBlank = 4, kShowTabs = 8, kShowAll = 15 };
// Cover print-side codes.
enum : int { kSideNone = 0, kSideFront = 1, kSideBack = 2, kSideBoth = 4, kSidePrePrinted = 5, kSideAny = 6 };

const int32_t kStatusFailed = static_cast<int32_t>(0x80000000u);
bool IsConflictStatus(int32_t status);

int ViewFlags(bool compact, bool summaryEdit, const ZQMixedMediaInfo* model);
int InitialShowFilter(bool compact);

// "Page" 3, "Blank" 5, "Tab" 7, "TabInsert"/"TabPage" 8, "FrontCover" 1,
// "BackCover" 2; 0 for any other text.
int KindFromTypeText(const String& type);
// Kind 5, or kind 7 whose "*Type" is neither "TabInsert" nor "TabPage".
bool IsInsertWithoutContent(int kind, const std::vector<StringPair>& settings);

// The message of a range-check code, translated.
String RangeErrorText(int code, bool sheet);
// Labels of the summary's mixed-media keywords; false (label unchanged) for
// another keyword.
bool MixedMediaLabel(const String& keyword, bool sheet, String& label);
// " Red", " Green", " Blue" or " Black" by the value's 1st, 6th and 11th
// characters.
String ColourText(const String& value);
// The translation of a format when its conversion specifiers are those of
// the English text, else the English text.
String TranslateFormat(const String& english);
String TabLimitMessage(int32_t limit);
// What the entry list and the booklet strip show for an entry's range: the
// covers by name, a page range as typed, an insert as its count, "Blank" or
// "Tab", "before" or "after" and its pages, the last page (or sheet) by name
// ("2*^5" reads "2 Blank before 5", "-1^" "Blank after last page"). While the
// booklet strip is active a blank insert at "0..." sits after the front
// cover and one at "-..." before the back cover.
String RangeDisplayText(int32_t kind, const String& rangeText, bool sheetWording, bool bookletActive);

// The value of the setting, its key compared with a leading "*" added.
const String* FindStarred(const std::vector<StringPair>& settings, const String& key);

// The remove-edits warning's background: row y (from 1) of its gradient.
struct Rgb {
  int red, green, blue;
};
Rgb FinishSubsetRowColour(int y);

// ---- cover print sides ----
int ReadCoverPrintSide(const ZQControlInfo& model, const std::vector<StringPair>& settings, bool back);
void SetCoverPrintSide(const ZQControlInfo& model, int code, std::vector<StringPair>& settings);
// A value naming "Front" becomes the first "*ZQMMCover" option naming "Back"
// and the other way round; otherwise unchanged.
String MirrorCoverSide(const ZQControlInfo& model, const String& value);
bool MatchesJobSettings(const ZQControlInfo& model, const std::vector<StringPair>& settings);

// A page range with its own media as the booklet strip takes it: flag 1 when
// it prints other-sided than the job.
struct BookletRange {
  std::vector<StringPair> settings;
  String text;
  int flag = 0;
};
// The page ranges whose settings differ from the job's, in model order.
std::vector<BookletRange> TakeBookletRanges(const ZQControlInfo& model, const ZQMixedMediaInfo& media, int job);
// From the last to the second, a range joins the nearest earlier one of equal
// settings ("*ZQMMTabShift" aside): its text is appended after "," and it
// goes, with its flag.
void MergeEqualBookletRanges(std::vector<BookletRange>& ranges);

// ---- list filter and rows ----
class EntryFilter {
 public:
  EntryFilter(const ZQMixedMediaInfo& media, int mask, bool jobsImposed)
      : m_media(media), m_mask(mask), m_imposed(jobsImposed) {}
  bool IsShown(int32_t kind, int32_t index) const;
  // The model index of shown entry number `row`; -1 when there are fewer.
  int32_t EntryOfRow(int32_t row) const;
  // The model index of every shown entry, in row order, in one pass.
  std::vector<int32_t> ShownEntries() const;
  // The row of a shown entry; -1 when the filter hides it.
  int32_t RowOfEntry(int32_t index) const;

 private:
  const ZQMixedMediaInfo& m_media;
  int m_mask;
  bool m_imposed;
};

// A mixed-media key's value as a list cell shows it (the wildcard as
// `wildcard`; an option value as ZQControlInfo::ShownValueText gives it).
String ValueDisplayText(const ZQControlInfo& model, const String& key, const String& value, const String& wildcard);
// Cell texts by key and value, kept over one pass through the entries while
// the model stays as it is.
using CellTextMemo = std::unordered_map<wxString, String, wxStringHash, wxStringEqual>;
// One cell per column key; "n/a" for a key the settings lack. With `memo`,
// a key and value already shown take the text they had.
std::vector<String> FormatEntryCells(const ZQControlInfo& model, const std::vector<String>& columns,
                                     const std::vector<StringPair>& settings, const String& wildcard,
                                     CellTextMemo* memo = nullptr);

// The list's empty text.
String EmptyListText(const ZQControlInfo& model, bool summaryEdit);

// The tab texts' font names and sizes from the server's font map (name to
// its values), in key order: every name, and the longest value list (the
// first of equal length). Simplified Chinese (language 9) puts
// "AdobeHeitiStd-Regular" and "AdobeSongStd-Light" first.
void TabFontLists(const std::map<String, std::vector<String>>& fonts, int32_t language, std::vector<String>& names,
                  std::vector<String>& sizes);

// Whether the Edit action applies to the selected entries' kinds.
bool CanEditKinds(const std::vector<int32_t>& kinds, bool defineCoverExists, bool defineCoverEnabled);

// ---- the entry operations ----
struct MediaUIInfo {
  void* hostWindow = nullptr;
  String rangeText;
  int32_t id = -1;
  int32_t mode = 1;
  String duplexText;
};

class MixedMediaEditor {
 public:
  // The session writes the entries' values and lists, or the writers do.
  MixedMediaEditor(QVUISession* session, const ZQControlInfo* model);
  MixedMediaEditor(QVUISession* session, const ZQControlInfo* model, qvchange::ValueWriter& writer,
                   qvchange::StateWriter& states);

  const ZQControlInfo* Model() const { return m_model; }
  const ZQMixedMediaInfo* Media() const;
  QVUISession* Session() const { return m_session; }

  // Asks the user to resolve the settings model's conflicts; true accepted.
  std::function<bool(wxWindow* parent)> resolveConflict;
  // While it runs the panel takes no commands.
  std::function<void(bool busy)> setBusy;
  bool imposition = false;
  bool sheetMode = false;
  // A wrap-cover booklet keeps mixed media off.
  bool wrapCoverCheck = false;

  bool GetEntryKeys(int32_t kind, std::vector<String>& keys) const;
  int32_t GetEntryMedia(int32_t kind, const String& key, std::vector<String>& options,
                        std::vector<String>& texts) const;
  bool IsMediaAvailable(const String& type) const;
  bool HasTabInsertEntry() const;
  bool HasImposeCoverEntry() const;
  bool IsPadPrintingOffForAllJobs() const;
  bool JobsImposed() const;

  int32_t ApplyInsertType(wxWindow* parent, int32_t kind);
  // Around an entry's dialog: when the dialog was left without storing
  // anything, the job's insert type as it was before ApplyInsertType set the
  // insert's own (and the dialog's end put "None") comes back at the
  // outermost end; otherwise the type is left as the dialog left it.
  void BeginInsertType();
  void EndInsertType(bool stored);
  // Switches mixed media on first when it was off; a refused switch takes
  // the model's lists back as they were.
  bool ResolveAndApplyInsertType(wxWindow* parent, int32_t kind);

  bool AddMediaRanges(const String& type, const String& text, std::vector<int32_t>* record);
  // Whether the range text may be given to new entries of the kind: page
  // ranges and tab pages pass the page-range dialog's check (an empty text
  // fails it), inserts need a position.
  bool AcceptsRangeText(int32_t kind, const String& text) const;
  bool SetEntrySettings(const std::vector<StringPair>& settings, int32_t id);
  int32_t SetEntryKindSettings(int32_t kind, const std::vector<StringPair>& settings, bool flag);

  void GetCoverSettings(std::vector<StringPair>& settings, bool back) const;
  int GetCoverPrintSide(bool back) const;
  bool SetCoversOn(bool on);
  bool SetCoversDefined(int front, int back);
  bool GetCoversDefined(int32_t* front, int32_t* back);

  // Whether the user may switch mixed media on.
  bool CanSwitchOn(bool start) const;
  // Whether a selected job was handed in using mixed media (the job's
  // in-use key was then disabled for it, whatever became of its entries).
  bool CameUsingMixedMedia() const;
  // Whether the panel's entry buttons take commands: mixed media may be
  // switched on, or the entries in use (or those a job came with) are edited.
  bool EntryButtonsAllowed(bool start) const;
  // Define Cover and New Tab as the entries leave them, from the entry
  // buttons' state: both off while a cover is imposed (when the booklet
  // value reads), New Tab off too while an entry holds a tab set.
  struct CoverTabState {
    bool cover;
    bool tab;
  };
  CoverTabState CoverAndTabButtons(bool allowed) const;

  // Removes the entries, the last index first; true when a tab went.
  bool RemoveEntries(std::vector<int32_t> indexes);

  void SetMediaUIInfo(const MediaUIInfo& info);
  const MediaUIInfo& GetMediaUIInfo() const { return m_info; }
  void EnsureMediaUIMode();
  void SetCoverRequest(const int32_t* request);
  const int32_t* GetCoverRequest() const { return m_cover; }

  // The window the host's media dialogs are made over; none when none.
  std::function<wxWindow*(void* host)> wrapHostWindow;

 private:
  // The entries' own settings go through the session, without the follow-up
  // rules of a person's change; the model's status.
  int32_t Write(const String& key, const String& value);

  QVUISession* m_session;
  const ZQControlInfo* m_model;
  qvchange::ValueWriter* m_writer;
  qvchange::StateWriter* m_states;
  MediaUIInfo m_info;
  int32_t m_cover[3] = {0, 0, 0};
  int m_insertTypeDepth = 0;
  String m_insertTypeBefore;
};

}  // namespace qvmm

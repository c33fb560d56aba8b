// The main window's window-free rules for its summaries and actions: the
// printed job summary (document, footer, per-page rows), the settings
// summary panel's column widths and stored states, the print-actions menu and
// the preset choice's built-in entries.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"

namespace qvmain {

// ---- texts -------------------------------------------------------------------
// &, <, >, " and ' as HTML entities.
String EscapeHtml(const String& text);
// The label ending in the colon: unchanged when it already holds a non-blank
// character of `colon`.
String LabelWithColon(const String& label, const String& colon);
// What a secret setting (SummaryRowSource::IsSecret) shows for a value.
const wchar_t* MaskText();

// ---- the printed job summary ---------------------------------------------------
// One tab page as the summary walks it: its entries are setting keys and, for
// each sub-group, its title after one blank.
struct SummaryPage {
  String title;  // translated
  bool summary = false;
  std::vector<String> entries;
};

// What the rows are made from; the window answers from its pages, the model
// and the session.
class SummaryRowSource {
 public:
  virtual ~SummaryRowSource();
  virtual String Translate(const String& text) const = 0;
  // False when the model has no value of the key for the job.
  virtual bool JobValue(const String& key, int job, String& value) const = 0;
  virtual std::vector<StringPair> MixedMediaEntries(int job) const = 0;
  // The label of the key's control; false when no page has one.
  virtual bool ControlLabel(const String& key, String& label) const = 0;
  virtual String DisplayName(const String& key) const = 0;
  virtual bool PageSizeDisplay(const StringPair& keyValue, int job, String& text) const = 0;
  // Through the key's control; false when none converts it.
  virtual bool ControlValueToDisplay(const String& key, const String& value, int job, String& text) const = 0;
  // The model's text for the value (ZQControlInfo::ShownValueText).
  virtual String ModelDisplay(const String& key, const String& value, int job) const = 0;
  // Front Cover, Back Cover, Page Range...; false without one.
  virtual bool MixedMediaLabel(const String& keyword, String& label) const = 0;
  virtual bool MixedMediaValueToDisplay(const String& keyword, const String& value, String& text) const = 0;
  // The model's credential rule (ZQControlInfo::IsCredential): such a value
  // is shown as MaskText, never as itself.
  virtual bool IsSecret(const String& key) const = 0;
};

// The rows of one job, page by page (the summary page skipped). Every text
// from a label or value is escaped; password values are masked.
void AppendJobSummaryRows(String& out, const std::vector<SummaryPage>& pages, const SummaryRowSource& source,
                          int job);

// One entry's label and shown value for the job; false when the job holds
// no value of it (or, for the book cover size, no cover).
bool SummaryEntryText(const SummaryRowSource& source, const String& entry, int job, String& label, String& shown,
                      bool& small);

// The settings summary panel's groups: one per page with settings (the
// summary page skipped), its items (key, label) and, per job, their texts.
struct SummaryPanelGroup {
  String title;
  std::vector<StringPair> items;
  std::vector<std::vector<String>> cells;  // by job, then item
};
std::vector<SummaryPanelGroup> BuildSummaryPanelGroups(const std::vector<SummaryPage>& pages,
                                                       const SummaryRowSource& source, const std::vector<int>& jobs);

struct SummaryJob {
  String name;
  String rows;  // AppendJobSummaryRows' text
};
// The server text: information item 0 then "(connection)", or the
// connection alone when item 0 is empty.
String SummaryServerText(const String& info0, const String& connection);
// The whole document; the translated words "Summary", "Server" and "Job".
String BuildSummaryDocument(const String& summaryWord, const String& serverWord, const String& serverText,
                            const String& jobWord, const std::vector<SummaryJob>& jobs);
// "Page %d of %d" as translated, with its two numbers as the printer's
// page number and page count placeholders. Only "%d" is filled in: a
// translation with other conversions keeps them as text.
String PageTextTemplate(const String& translated);
// date "%Y-%m-%d", time "%H:%M:%S".
String BuildSummaryFooter(const String& date, const String& time, const String& pageText);

// ---- the settings summary panel --------------------------------------------------
// Column widths for the total width: each column's measured width ("W" +
// header + "W"), at least 120, as far as the remaining width goes (the
// remainder raised to 120 when it falls below).
std::vector<int> FitSummaryColumns(int total, const std::vector<int>& measured);
// "Summary" + title; empty for an empty title (nothing is stored).
String SummaryGroupConfigId(const String& title);
// The list rows an item of an expanded group occupies: the rows before the
// group (a collapsed group one, an expanded one its items plus one) + item + 1.
int SummaryItemRow(const std::vector<int>& visibleRowsBefore, int item);

// ---- the server's web page ---------------------------------------------------------
// "http://" + the connection text when that is a host name or an IPv4
// address, optionally with ":port"; empty for anything else (the link then
// opens nothing).
String ServerPageAddress(const String& connection);
// The tools tab's applications over HTTPS: "https://" + the connection text,
// with "/markhuehome" for the brand-colour application; empty under the same
// rule as the server page.
String ToolsAddress(const String& connection, bool brandColour);
// The icons' size: 0.6 of each side, cut toward zero.
int ScaledIconSide(int side);

// ---- print actions ------------------------------------------------------------------
// The server's action codes are QVServer::JobActionOfPrintAction's.
struct PrintAction {
  int id;
  const wchar_t* label;
};
// In menu order: Print and Hold, Print and Delete, Proof Print, Hold, Process
// and Hold (kIdPrintAndHold ...).
const std::vector<PrintAction>& PrintActions();
const PrintAction* FindPrintAction(int id);
struct PrintMenuState {
  bool anyRipped = false;
  int32_t hostMode = 0;
  bool hasServer = false;
  bool printAndDelete = false;  // the server's "PRINT_AND_DELETE"
  bool proofPrint = false;      // the server's "PROOF_PRINT_ENABLED"
  bool anyArchived = false;
  String firstQueue;  // "Printed", "Archived", "Held" or empty (no job)
};
std::vector<int> PrintActionMenu(const PrintMenuState& state);
// "Printed" for "done printing", "Archived" for "archived", "Held" for any
// other state; empty when there is no such job.
String JobQueueOfState(const String& state, bool jobExists);

// ---- presets -------------------------------------------------------------------------
enum class PresetChoice {
  PassedOn,        // the entry's first "*" is its second character
  FactoryDefault,  // the entry that reads "Factory Default"
  Default,         // the entry that reads "Default"
  Control,         // for the presets control (presets and its action entries)
};
// Known by the entry's text, never by its position.
PresetChoice ClassifyPresetChoice(const std::vector<String>& entries, int index, const String& factoryText,
                                  const String& defaultText);
// The empty preset identity every applied job gets.
std::vector<StringPair> EmptyPresetIdentity();
// "USEMIXEDMEDIA" (or, without it, "*USEMIXEDMEDIA") "ON" with a colour-expert
// profile puts that profile into the list's first "*ZQOutProfile".
void AdjustFactoryList(std::vector<StringPair>& list, const String* colourExpertProfile);
// The jobs a preset goes to: the writable ones; sets `anyReadOnly`.
std::vector<int> WritableJobs(const std::vector<int>& selected, const std::function<bool(int)>& readOnly,
                              bool& anyReadOnly);

}  // namespace qvmain

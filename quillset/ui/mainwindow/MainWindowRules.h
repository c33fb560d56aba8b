// The main window's window-free rules: the fixed tabs and skin icon names,
// the setting-control factory's two layers, the job choice's entries, the
// tab mnemonics, the per-job keys that leave the preset choice alone, Lock
// All, the dialog's sizes, header and buttons by host kind, the help and
// launch checks and the usage hook. The windows call these and show the
// result.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "framework/String.h"

namespace qvmain {

// ---- tabs ------------------------------------------------------------------
struct FixedTab {
  int32_t iconId;
  const wchar_t* title;  // English; shown translated
  bool first;            // inserted before the model's groups
};
// The fixed tabs the window registers for the host kind.
std::vector<FixedTab> FixedTabsForKind(int32_t kind);
// "<name>_16[_selected][_over].png" for the icon id and button state.
String TabIconFileName(int32_t iconId, int state);
// <module>/Resources/skins/default/<file>.
String SkinIconPath(const String& moduleFolder, const String& file);

// Alt+letter: the tool that has the letter (case ignored), not the
// position of the letter among the tools that have one.
class MnemonicTable {
 public:
  void Add(wchar_t letter, int tool);
  // A letter a control outside the tools shows (the header's, the button
  // row's): no tool takes it.
  void Reserve(wchar_t letter);
  // The tool gets its preferred letter when no tool and no reserved control
  // has it, else the first free letter of its title; the letter it got (upper
  // case), 0 when none is free. A window announces each letter once.
  wchar_t Assign(wchar_t preferred, const String& title, int tool);
  bool IsTaken(wchar_t letter) const;
  // -1 when no tool has the letter.
  int Find(wchar_t letter) const;
  const std::vector<std::pair<wchar_t, int>>& Entries() const { return m_entries; }

 private:
  std::vector<std::pair<wchar_t, int>> m_entries;
  std::vector<wchar_t> m_reserved;
};
// The letter a label's mnemonic marks ("De&lete": L), upper case; 0 for
// none ("&&" shows one ampersand and marks nothing).
wchar_t MnemonicOf(const String& label);
// The fixed tabs (Quick Access, Summary, Printer, About, Tools, Preference):
// their letters are the window's own, so they get them before the tabs the
// printer's description gives one.
bool IsFixedTabGroup(const String& group);

// ---- the tab container ----------------------------------------------------
// The page class a panel kind (the model's group number) gets.
enum class PageClass {
  Plain,
  Basic,
  Layout,
  Color,
  Image,
  Stamping,
  Details,
  Workflow,
  Printer,
  About,
  Colorant,
  Tools,
  Preference,
};
// `layoutPanel`: the layout condition holds; `watermarks`: the model has a
// watermark model. Unknown kinds (and -1) give a plain page.
PageClass PageClassForKind(int32_t panelKind, bool layoutPanel, bool watermarks);
// The layout tab: booklet maker 30 or more, or, outside VKR, a server whose
// imposition plug-in is installed in the hosts 0, VP, DW, 4, ServerPreset
// and ServerPresetExplicit.
bool IsLayoutPanelCondition(int bookletMakerVersion, int32_t hostKind, bool hasServer, bool imposePluginInstalled);
// Whether a panel group gets no page: "common", the specialty colorants
// below version 20 or without a colorant, the printer tab in VKR. Ids are
// compared without regard to case; the two numbers are read as whole numbers.
bool SkipsPanelGroup(const String& id, int32_t hostKind, const String& colorantVersion, const String& colorantCount);
// The page shown first: the remembered one, except in Driver, DorAZ and VKR.
int InitialPageIndex(int32_t hostKind, int32_t remembered);
// The size control's unit ("Inch", "Point", "MM") of an image-unit value
// ("Inches", "Points", "MM"); empty for another value.
String SizeUnitOfImageUnit(const String& value);
// A date and time setting without its control: a value that begins with a
// digit is seconds, shown as local date and time; anything else gives empty.
String FormatSecondsAsDateTime(const String& value);

// ---- the setting-control factory -------------------------------------------
// The control class a kind gets. Kinds whose own controls are not built
// yet are shown by the nearest built control.
enum class ControlFamily {
  None,
  Combo,
  CheckBox,
  Radio,
  Spin,
  FloatSpin,
  UnitSize,
  EditText,
  PageRange,
  Choice,
  ListBox,
  PageSize,
  Scale,
  Scale2,
  NUp,
  MakeReadyId,
  ServerPassword,
  ComboWithText,
  MailBoxNum,
  PaperCatalog,
  SizeName,
  DocumentSize,
  PunchHoleType,
  DateTime,
  EnhanceRange,
  Margin,
  SpdMediaMapping,
  SpdOutputTray,
  Preview,
};
struct FactoryEntry {
  ControlFamily family = ControlFamily::None;
  long style = 0;
  int layer = 0;        // 1: the base layer made it, 2: the group layer, 0: none
  bool browse = false;  // a Browse button after the field
  bool numericValue = false;
  bool sorted = false;
};
// The base layer, then (when it makes none) the group layer. Key
// comparisons ignore letter case. `callerStyle` is what the caller passed
// (qvui::kStyleItemBitmap | qvui::kStyleStateIcons unless it needs otherwise).
FactoryEntry BaseFactoryEntry(uint32_t kind, const String& key, long callerStyle, bool summaryEdit);
FactoryEntry GroupFactoryEntry(uint32_t kind, const String& key, long callerStyle, bool summaryEdit);
FactoryEntry FactoryEntryFor(uint32_t kind, const String& key, long callerStyle, bool summaryEdit);

// ---- column and box balancing ----------------------------------------------
struct ColumnItem {
  int width = 0, height = 0;
  bool optionIcons = false;
};
struct ColumnPlace {
  int row = 0;
  int column = 0;          // 0 left, 1 right
  bool singleColumn = false;  // the row holds this wide control alone
  int gapAbove = 0;        // inside its column
  bool rowGapBefore = false;  // a gap between rows before this row
};
// Two columns of controls: a narrow control goes to the column that is
// clearly shorter (by `clearly` pixels or more, else the left); a wide one
// (at least `wideWidth`; plus the state-icon width when the next control
// shows no option icons) takes a row of its own.
std::vector<ColumnPlace> BalanceColumns(const std::vector<ColumnItem>& items, int wideWidth, int stateIconWidth,
                                        int gap = 10, int clearly = 22);
// Titled boxes in two columns (left, right, ...): the spacer above each box,
// so that each pair starts at the same height.
std::vector<int> BalanceBoxes(const std::vector<int>& heights, int gap = 10);

// ---- sub-panes ---------------------------------------------------------------
// What the model says about the sub-pane beyond its id.
struct FeatureContext {
  int32_t hostKind = 0;
  bool mixedMedia = false;            // the model holds a mixed-media model
  bool slipSheetInFinishing = false;  // the finishing group lists KDSlipSheet
  bool bannerPage = false;            // the cover-page pane holds the banner page
};
// The features a sub-pane id stands for: the keys of the feature groups'
// makers (SetFeatureGroupMaker).
enum : int {
  kFeatureNone = -1,
  kFeatureMixedMedia = 1,
  kFeatureImageShift = 2,
  kFeatureBookletMaker = 3,
  kFeatureTrim = 4,
  kFeaturePadPrinting = 5,
  kFeatureWatermark = 6,
  kFeatureUserAuth = 7,
  kFeatureClearCoat = 8,
  kFeatureEnhanceImage = 9,
  kFeaturePopupAccounting = 10,
  kFeatureFold = 11,
  kFeatureCrease = 12,
  kFeatureSlit = 13,
  kFeatureOffsetJobs = 14,
  kFeatureSlipSheet = 15,
  kFeatureMailMaking = 16,
  kFeatureColorInput = 17,
  kFeatureColorSetting = 18,
  kFeatureGlossLevel = 19,
  kFeatureBannerPage = 20,
  kFeatureFinisherProfile = 21,
  kFeatureColorGradation = 22,
  kFeatureEdgeTrim = 23,
};
// The feature a sub-pane id stands for (exact comparison), kFeatureNone for none.
int FeatureKindOf(const String& subPaneId, const FeatureContext& context);
// A sub-pane style text that right-aligns its box's rows: five characters or
// more, holding "Align".
bool IsAlignedBoxStyle(const String& style);

// ---- pad printing ----------------------------------------------------------
// The pad-printing sub-group's controls: its pad-printing keys in the
// model's order, then its other keys; the cover key moved to the right
// column (an odd position) by bringing the last key forward; the switch
// "*ZQPadPrinting" first. `coverGatesBackTray`: the back-cover tray is
// enabled by the cover; `switchGatesOthers`: the switch enables the rest.
struct PadPrintingPlan {
  std::vector<String> keys;
  bool coverGatesBackTray = false;
  bool switchGatesOthers = false;
};
PadPrintingPlan PlanPadPrinting(const std::vector<String>& subPaneKeys, const std::vector<String>& padKeys,
                                const String& coverKey);

// ---- jobs ------------------------------------------------------------------
// The all-jobs entry for more than one job: the translated "All" then "(n)";
// empty otherwise.
String AllJobsLabel(int jobCount, const String& translatedAll);
// The job indices an entry of the job choice edits; `several` is set when
// the entry stands for all jobs. An entry out of range edits none.
std::vector<int> SelectedJobIndices(int entry, int jobCount, bool* several);

// ---- presets and locks -----------------------------------------------------
const std::vector<String>& PerJobKeys();
// Whether a change of these keys tells the preset choice (an empty list
// does; per-job keys alone do not; exact comparison).
bool ChangeTouchesPresets(const std::vector<String>& changed);
// Lock All leaves these keys as they are.
bool IsLockAllExempt(const String& key);
// The keys Lock All or Unlock All locks or unlocks, in order.
std::vector<String> LockAllKeys(const std::vector<String>& keys);

// ---- the dialog ------------------------------------------------------------
struct Extent {
  int width, height;
};
constexpr Extent kDialogSize{750, 900};
Extent DialogMinSize(int headerMinWidth);
// The stored width raised to the header's minimum width.
int PlacedWidth(int storedWidth, int headerMinWidth);
// Print (kIdPrint) in the Profiler host, else OK (ID_DIALOG_OK).
int AffirmativeId(int32_t kind);
struct Placement {
  int x, y, width, height;
};
// The window's place on a display whose free area is `area`: no larger than
// the area (no smaller than `minimum` either) and moved inside it where it
// would reach past its right or bottom edge or start left of or above it.
// A window whose middle lies on no display (`onDisplay` false) moves to the
// area's top-left corner.
Placement FitOnDisplay(const Placement& window, const Placement& area, const Extent& minimum, bool onDisplay);

// ---- header and buttons by host kind ---------------------------------------
struct HeaderLayout {
  bool jobChoice = false;     // job choice and spin
  bool presets = false;       // the presets choice
  bool lockButtons = false;   // Lock All / Unlock All (the locking hosts)
  bool vkrButtons = false;    // Hide All / Show All, and each tab's Lock Tab / Show Tab / Reset
  bool printButtons = false;  // Print and Plan
  bool help = true;
};
HeaderLayout HeaderForKind(int32_t kind);
// The label and its value joined with the translated ": " (" : " in French).
String JoinLabel(const String& label, const String& value, const String& colonBlank);
const wchar_t* ConnectionLostText();
// "Printer Status" and the colon, then the status; without one the second
// text, or "Idle" when that is empty too (texts given translated).
String PrinterStatusText(const String& status, const String& second, const String& label, const String& colonBlank,
                         const String& idle);
// The language's colon: " : " in French (any letter case), else ": ".
String ColonBlankFor(const String& languageCode);

// Print and Plan in the button row of the job-list hosts, from the selected
// jobs. Plan stands in for Print when the model's two plan flags are set.
struct PrintJobsState {
  bool serverJobs = false;  // more than one job, or one with a name
  bool planFlags = false;
  bool readyToPlan = false, printable = false, ripped = false, localArchived = false, archivesExist = false;
};
struct PrintButtons {
  bool planShown = false, planEnabled = false;
  bool printShown = false, printEnabled = false;
  bool arrowShown = false, arrowEnabled = false;
};
PrintButtons PrintButtonsFor(const PrintJobsState& jobs);
// A tab's reset labels: one that contains the reset text, or else the
// defaults text (both given without their mnemonic markers); exact case.
bool IsResetLabel(const String& label, const String& resetText, const String& defaultsText);
// The tab title row's Reset button: every host but Driver and DorAZ.
bool HasTabResetButton(int32_t kind);
// The hosts whose button row holds the job's print buttons (kinds 0 and 4).
bool IsJobListHost(int32_t kind);


// ---- help and launching ----------------------------------------------------
// http or https with a host made of letters, digits, "-" and "." (no blank,
// no user part); nothing else is handed to the browser.
bool IsLaunchableUrl(const String& url);
// The local help page the online help falls back to, beside the library or
// one level up.
inline constexpr const wchar_t kLocalHelpPageName[] = L"LocalHelpPage.html";
// The canonical path (every link resolved) of an existing regular file
// given by an absolute path inside `libraryFolder`, or (allowParent) one of
// the window's own help files one level up: the local help page, or the
// embedded host's booklet maker help (the library folder's name with "ZQ"
// turned into "BM", plus ".chm"); empty otherwise.
String CanonicalLaunchablePath(const String& path, const String& libraryFolder, bool allowParent);
// The booklet maker's help: in the embedded host <lib>/BM.chm when it
// exists, else the library folder's name with "ZQ" turned into "BM" plus
// ".chm" one level up; in every other host
// <lib>/BM_Help/<lang>/Output/BookletMaker.htm. Paths use "/"; none
// without a library folder.
String BookletHelpPath(const String& libraryFolder, const String& language, bool embeddedHost,
                       const std::function<bool(const String&)>& exists);

// The seam every launch goes through: an argument vector, never a shell.
class Launcher {
 public:
  virtual ~Launcher();
  virtual bool OpenUrl(const String& url) = 0;
  virtual bool OpenFile(const String& path) = 0;
};
// Installs a launcher (the windows install the toolkit's default browser and
// application; none launches nothing); returns the previous one.
Launcher* SetLauncher(Launcher* launcher);
// Checks the target, then launches it; false for a target refused.
bool OpenHelpTarget(const String& target, const String& libraryFolder);

// ---- usage -----------------------------------------------------------------
using UsageProperties = std::map<String, String>;
using UsageHook = std::function<void(const String& name, const UsageProperties& properties,
                                     const std::vector<String>& tags)>;
// None by default; returns the previous hook.
UsageHook SetUsageHook(UsageHook hook);
// The English title of a tab id (any letter case), or the id unchanged when
// the tab table has no entry for it.
String GetViewTitle(const String& tabId);
// "Select View" with the view's title, tagged "click".
void TrackSelectView(const String& tabId);
// The event with the view's title (none for an empty id), tagged "click" and
// "button".
void TrackViewEvent(const String& name, const String& tabId);
// The caller's tags, then "source:Quillset". Nothing happens without a hook.
void ReportUsage(const String& name, const UsageProperties& properties, std::vector<String> tags);

}  // namespace qvmain

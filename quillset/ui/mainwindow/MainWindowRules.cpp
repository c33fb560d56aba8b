/*
 * Decides what the main window shows and does, as functions over plain values that create no
 * windows. Control kinds pass through FactoryEntryFor, which asks the base table first and the
 * group table second. Help targets pass through OpenHelpTarget, which checks a web address or
 * resolves a file path before the launcher sees it. Usage events end in ReportUsage. The state
 * shared between calls is the launcher and the usage hook, each behind its own seam. A
 * MnemonicTable keeps its letters itself, so letters must be reserved before tools are assigned
 * theirs.
 */
#include "quillset/ui/mainwindow/MainWindowRules.h"

#include <algorithm>
#include <cstdlib>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/uri.h>

#include "framework/DialogResult.h"
#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/mainwindow/FrameIds.h"

namespace qvmain {

namespace {

bool SameKey(const String& a, const wchar_t* b) { return a.CmpNoCase(b) == 0; }

}  // namespace

// ---- tabs ------------------------------------------------------------------
std::vector<FixedTab> FixedTabsForKind(int32_t kind) {
  // Quick Access comes first for each kind. kHostDriver adds About, kHostDorAZ and kHostVKR add
  // nothing, and the other kinds add Summary.
  std::vector<FixedTab> tabs{{kPaneQuickAccess, L"Quick Access", true}};
  if (kind != kHostDriver && kind != kHostDorAZ && kind != kHostVKR) tabs.push_back({kPaneSummary, L"Summary", false});
  if (kind == kHostDriver) tabs.push_back({kPaneAbout, L"About", false});
  return tabs;
}

String TabIconFileName(int32_t iconId, int state) {
  static const std::map<int32_t, const wchar_t*> names{
      {kPaneQuickAccess, L"basic"}, {kPaneJobInfo, L"jobinfo"},   {kPaneMedia, L"media"},
      {kPaneLayout, L"layout"},     {kPaneColor, L"color"},       {kPaneImage, L"image"},
      {kPaneFinishing, L"finishing"}, {kPaneVDP, L"vdp"},         {kPaneStamping, L"stamping"},
      {kPaneSummary, L"summary"},   {kPaneWorkflow, L"workflow"}, {kPaneGale, L"balance"},
      {kPanePrinter, L"printer"},   {kPaneAbout, L"about"},       {kPaneColorant, L"speciality"},
      {kIconCollapse, L"collapse"}, {kIconExpand, L"expand"},     {kPaneTools, L"tools"},
      {kPanePreferences, L"preferences"}};
  // An id that is not in the map still yields a usable name. For example, kPaneMedia in state 3
  // gives "media_16_over.png", and an unknown id in the same state gives
  // "defaulticon_16_over.png".
  auto it = names.find(iconId);
  const String name = it == names.end() ? String(L"defaulticon") : String(it->second);
  if (iconId == kIconCollapse || iconId == kIconExpand) return name + L"_16.png";
  // These exceptions must stand before the switch: finishing has no separate look for state 4, and
  // preferences uses the selected picture for state 3 too, where the switch would pick "_over".
  if (iconId == kPaneFinishing && state == 4) return name + L"_16_selected.png";
  if (iconId == kPanePreferences && (state == 3 || state == 4)) return name + L"_16_selected.png";
  switch (state) {
    case 2: return name + L"_16_selected.png";
    case 3: return name + L"_16_over.png";
    case 4: return name + L"_16_selected_over.png";
    default: return name + L"_16.png";
  }
}

String SkinIconPath(const String& moduleFolder, const String& file) {
  // With the folder "/opt/qv" and the file "media_16.png" the result is
  // "/opt/qv/Resources/skins/default/media_16.png".
  wxFileName path(moduleFolder, file);
  path.AppendDir(L"Resources");
  path.AppendDir(L"skins");
  path.AppendDir(L"default");
  return String(path.GetFullPath(wxPATH_UNIX));
}

void MnemonicTable::Add(wchar_t letter, int tool) {
  // A zero letter means the tool has no mnemonic and leaves no entry. Duplicates are not refused
  // here; Find returns the first entry, so the earlier tool keeps the letter.
  if (letter) m_entries.emplace_back(static_cast<wchar_t>(wxToupper(letter)), tool);
}

namespace {

// Alt with a letter of the Latin alphabet is what the window hands on.
wchar_t MnemonicLetter(wchar_t c) {
  return c < 128 && wxIsalpha(c) ? static_cast<wchar_t>(wxToupper(c)) : 0;
}

}  // namespace

void MnemonicTable::Reserve(wchar_t letter) {
  // Letters outside the Latin alphabet come back as 0 and are dropped. Reserving does not move a
  // letter that a tool already holds, so it belongs before the calls to Assign.
  if (const wchar_t upper = MnemonicLetter(letter)) m_reserved.push_back(upper);
}

bool MnemonicTable::IsTaken(wchar_t letter) const {
  const wchar_t upper = static_cast<wchar_t>(wxToupper(letter));
  return Find(upper) >= 0 || std::find(m_reserved.begin(), m_reserved.end(), upper) != m_reserved.end();
}

wchar_t MnemonicTable::Assign(wchar_t preferred, const String& title, int tool) {
  // The preferred letter is used if free, otherwise the first free letter of the title. With P
  // taken, a preferred P and the title "Printer" give R. When nothing is free the result is 0, Add
  // stores no entry, and the tool stays without a mnemonic.
  wchar_t letter = MnemonicLetter(preferred);
  if (!letter || IsTaken(letter)) {
    letter = 0;
    for (wchar_t c : title) {
      const wchar_t candidate = MnemonicLetter(c);
      if (candidate && !IsTaken(candidate)) {
        letter = candidate;
        break;
      }
    }
  }
  Add(letter, tool);
  return letter;
}

wchar_t MnemonicOf(const String& label) {
  // Stopping one short of the end keeps label[i + 1] in range, so a trailing ampersand is ignored.
  // A doubled ampersand is a literal one and is skipped as a pair: "Save && &Close" gives C.
  for (std::size_t i = 0; i + 1 < label.length(); ++i) {
    if (label[i] != L'&') continue;
    if (label[i + 1] == L'&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(wxToupper(label[i + 1]));
  }
  return 0;
}

// The match is exact, case included, unlike the group tests in SkipsPanelGroup.
bool IsFixedTabGroup(const String& group) {
  for (const wchar_t* fixed : {L"KDBasic", L"KDSummary", L"KDPrinterStatus", L"KDAbout", L"KDTools", L"KDPreference"})
    if (group == fixed) return true;
  return false;
}

// Tool numbers need to start from zero: -1 stands for no entry, and IsTaken reads a negative
// result as a free letter.
int MnemonicTable::Find(wchar_t letter) const {
  const wchar_t upper = static_cast<wchar_t>(wxToupper(letter));
  for (const auto& e : m_entries)
    if (e.first == upper) return e.second;
  return -1;
}

// ---- the tab container ----------------------------------------------------
PageClass PageClassForKind(int32_t panelKind, bool layoutPanel, bool watermarks) {
  // Layout and stamping have their own page class only while their condition holds. Otherwise they
  // share the plain page with the kinds that have none, such as kPaneMedia.
  switch (panelKind) {
    case kPaneQuickAccess: return PageClass::Basic;
    case kPaneLayout: return layoutPanel ? PageClass::Layout : PageClass::Plain;
    case kPaneColor: return PageClass::Color;
    case kPaneImage: return PageClass::Image;
    case kPaneStamping: return watermarks ? PageClass::Stamping : PageClass::Plain;
    case kPaneSummary: return PageClass::Details;
    case kPaneWorkflow: return PageClass::Workflow;
    case kPanePrinter: return PageClass::Printer;
    case kPaneAbout: return PageClass::About;
    case kPaneColorant: return PageClass::Colorant;
    case kPaneTools: return PageClass::Tools;
    case kPanePreferences: return PageClass::Preference;
    default: return PageClass::Plain;
  }
}

bool IsLayoutPanelCondition(int bookletMakerVersion, int32_t hostKind, bool hasServer, bool imposePluginInstalled) {
  // A version of 30 or more settles it alone, even for kHostVKR or without a server. Below that, a
  // server, the impose plugin and one of the listed host kinds are all needed.
  if (bookletMakerVersion >= 30) return true;
  if (hostKind == kHostVKR || !hasServer || !imposePluginInstalled) return false;
  switch (hostKind) {
    case kHostOPD: case kHostVP: case kHostDW: case kHostOPD2: case kHostServerPreset: case kHostServerPresetExplicit:
      return true;
    default: return false;
  }
}

namespace {
long WholeNumber(const String& text) {
  long n = 0;
  // ToLong fails unless the whole text is a number, so "", "2.5" and "20a" count as 0. In
  // SkipsPanelGroup such a value therefore leaves the colorant group out.
  return text.ToLong(&n) ? n : 0;
}
}  // namespace

bool SkipsPanelGroup(const String& id, int32_t hostKind, const String& colorantVersion, const String& colorantCount) {
  if (SameKey(id, L"common")) return true;
  // The colorant group needs version 20 or later and at least one colorant: "20" with "1" keeps
  // it, "19" with "4" skips it.
  if (SameKey(id, L"KDColorant")) return WholeNumber(colorantVersion) < 20 || WholeNumber(colorantCount) < 1;
  return SameKey(id, L"KDPrinterStatus") && hostKind == kHostVKR;
}

int InitialPageIndex(int32_t hostKind, int32_t remembered) {
  // These kinds open on the first page whatever was remembered. For the others the index is passed
  // through without a range check, since the number of pages is not known here.
  if (hostKind == kHostDriver || hostKind == kHostDorAZ || hostKind == kHostVKR) return 0;
  return remembered;
}

String SizeUnitOfImageUnit(const String& value) {
  if (value == L"Inches") return L"Inch";
  if (value == L"Points") return L"Point";
  if (value == L"MM") return L"MM";
  return String();
}

String FormatSecondsAsDateTime(const String& value) {
  // Reading stops at the first character that is not a digit, so "86400.7" is taken as 86400,
  // early January 1970. Text that does not begin with a digit gives an empty string, and so does a
  // number too large for the conversion.
  if (value.empty() || !wxIsdigit(value[0])) return String();
  unsigned long long seconds = 0;
  size_t digits = 0;
  while (digits < value.size() && wxIsdigit(value[digits])) ++digits;
  if (!value.Left(digits).ToULongLong(&seconds) || seconds > 253402300799ULL) return String();  // past 9999
  // The date is shown in the local time zone and in the current locale's own date and time form.
  const wxDateTime when(static_cast<time_t>(seconds));
  return when.IsValid() ? String(when.Format(L"%x %X")) : String();
}

// ---- the setting-control factory -------------------------------------------
namespace {

// The rows' styles the factory gives (the controls' qvui::kStyle* bits).
constexpr long kRow = qvui::kStyleItemBitmap | qvui::kStyleStateIcons;
constexpr long kListRow = kRow | qvui::kStyleAboveLeftBorder;
constexpr long kCheckRow = kRow | qvui::kStyleNoLabel | qvui::kStyleCentreNoColon;
constexpr long kRangeRow = kRow | qvui::kStyleNoLabel;
constexpr long kBitmapOnly = qvui::kStyleItemBitmap;
constexpr long kBitmapNoStateIconDW = qvui::kStyleItemBitmap | qvui::kStyleNoStateIconDW;
// The margin without its unit radios (the margin's own style bit,
// QVUIMargin::kStyleNoUnitRadios); a long text field on one line.
constexpr long kMarginRowNoUnits = kRow | qvui::kStyleMarginNoUnits;
constexpr long kWideTextRow = kRow | qvui::kStyleTextWidthFromLength;

}  // namespace

// The first of the two tables. A family of None tells FactoryEntryFor that this table does not
// serve the kind. The caller's style is honoured for a few kinds only; the rest get a fixed row
// style.
FactoryEntry BaseFactoryEntry(uint32_t kind, const String& key, long callerStyle, bool summaryEdit) {
  FactoryEntry e;
  e.layer = 1;
  switch (kind) {
    case qvui::kKindChoice: e.family = ControlFamily::Choice; e.style = kRow; break;
    case qvui::kKindCombo: case qvui::kKindNumericCombo: case qvui::kKindSortedCombo:
      // In summary editing the combo kinds become list boxes, and the caller's style gives way to
      // the list row with its border.
      e.family = summaryEdit ? ControlFamily::ListBox : ControlFamily::Combo;
      e.style = summaryEdit ? kListRow : callerStyle;
      e.numericValue = kind == qvui::kKindNumericCombo;
      e.sorted = kind == qvui::kKindSortedCombo;
      break;
    case qvui::kKindCheckBox:
      e.family = ControlFamily::CheckBox;
      // Only a style exactly equal to the plain row is swapped for the check box row. A caller
      // that adds or removes even one bit keeps its style as given.
      e.style = callerStyle == kRow ? kCheckRow : callerStyle;
      break;
    case qvui::kKindRadio: e.family = ControlFamily::Radio; e.style = kRow; break;
    case qvui::kKindSpin: e.family = ControlFamily::Spin; e.style = callerStyle; break;
    case qvui::kKindFloatSpin: e.family = ControlFamily::FloatSpin; e.style = kRow; break;
    case qvui::kKindUnitSize: e.family = ControlFamily::UnitSize; e.style = kRow; break;
    case qvui::kKindEditText: case qvui::kKindBrowseEditText:
      // Three keys have edit fields of their own. The browse flag below is limited to the plain
      // EditText family, so these keys never get it, even with the browse kind.
      if (SameKey(key, L"*ZQMakeReadyProjectID") || SameKey(key, L"*ZQMakeReadyOrderID"))
        e.family = ControlFamily::MakeReadyId;
      else if (SameKey(key, L"*ZQDSPassword"))
        e.family = ControlFamily::ServerPassword;
      else
        e.family = ControlFamily::EditText;
      e.style = kRow;
      e.browse = kind == qvui::kKindBrowseEditText && e.family == ControlFamily::EditText;
      break;
    case qvui::kKindPageSize: e.family = ControlFamily::PageSize; e.style = kRow; break;
    case qvui::kKindNUp: e.family = ControlFamily::NUp; e.style = kRow; break;
    case qvui::kKindScale: e.family = ControlFamily::Scale; e.style = kRow; break;
    case qvui::kKindScale2: e.family = ControlFamily::Scale2; e.style = kRow; break;
    case qvui::kKindEnhanceImageRange: e.family = ControlFamily::EnhanceRange; e.style = kBitmapOnly; break;
    case qvui::kKindDocumentSize: e.family = ControlFamily::DocumentSize; e.style = kBitmapOnly; break;
    case qvui::kKindSizeName:
      // Outside summary editing this must return an empty entry, because the group table has its
      // own SizeName control for the same kind.
      if (!summaryEdit) return FactoryEntry();
      e.family = ControlFamily::ListBox;
      e.style = kListRow;
      break;
    case qvui::kKindWideEditText: e.family = ControlFamily::EditText; e.style = kWideTextRow; break;
    case qvui::kKindDescribedCombo: case qvui::kKindSortedDescribedCombo:
      e.family = summaryEdit ? ControlFamily::ListBox : ControlFamily::ComboWithText;
      e.style = summaryEdit ? kListRow : kRow;
      e.sorted = kind == qvui::kKindSortedDescribedCombo;
      break;
    case qvui::kKindStyledRadio: e.family = ControlFamily::Radio; e.style = callerStyle; break;
    default: return FactoryEntry();
  }
  return e;
}

// The second table, reached when the base table gave no family. Kinds added to both tables are
// answered by the base table.
FactoryEntry GroupFactoryEntry(uint32_t kind, const String& key, long callerStyle, bool summaryEdit) {
  FactoryEntry e;
  e.layer = 2;
  switch (kind) {
    case qvui::kKindMailbox: e.family = ControlFamily::MailBoxNum; e.style = kListRow; break;
    case qvui::kKindPaperCatalog: e.family = ControlFamily::PaperCatalog; e.style = kRow; break;
    case qvui::kKindDateTime: e.family = ControlFamily::DateTime; e.style = kCheckRow; break;
    case qvui::kKindPageRange: e.family = ControlFamily::PageRange; e.style = kRangeRow; break;
    case qvui::kKindColorMode: e.family = ControlFamily::Combo; e.style = kRow; break;
    case qvui::kKindPreview: e.family = ControlFamily::Preview; e.style = kRow; break;
    case qvui::kKindMargin: e.family = ControlFamily::Margin; e.style = summaryEdit ? kMarginRowNoUnits : kRow; break;
    case qvui::kKindSPDMapping:
      // Some kinds here are served for named keys only. Another key returns an empty entry, so the
      // caller gets no control family rather than a wrong one.
      if (SameKey(key, L"*ZQUseSPDMediaMapping"))
        e.family = ControlFamily::SpdMediaMapping;
      else if (SameKey(key, L"*ZQUseSPDOutputMapping"))
        e.family = ControlFamily::SpdOutputTray;
      else
        return FactoryEntry();
      e.style = kRow;
      break;
    case qvui::kKindCheckBoxWithButton:
      if (!SameKey(key, L"*ZQEnhancedDV")) return FactoryEntry();
      e.family = ControlFamily::CheckBox;
      e.style = kRow;
      break;
    case qvui::kKindRadioWithButton:
      if (!SameKey(key, L"*ZQSlipSheetPaperCatalog") && !SameKey(key, L"*ZQCoverPagePaperCatalog"))
        return FactoryEntry();
      e.family = ControlFamily::Radio;
      e.style = callerStyle;
      break;
    case qvui::kKindSizeName: e.family = ControlFamily::SizeName; e.style = kRow; e.sorted = true; break;
    case qvui::kKindOutputProfile: e.family = ControlFamily::Combo; e.style = kRow; e.sorted = true; break;
    case qvui::kKindPunchHoleType: e.family = ControlFamily::PunchHoleType; e.style = kBitmapNoStateIconDW; break;
    default: return FactoryEntry();
  }
  return e;
}

FactoryEntry FactoryEntryFor(uint32_t kind, const String& key, long callerStyle, bool summaryEdit) {
  // For kKindSizeName with summaryEdit true the base table answers with a ListBox, layer 1. With
  // false it returns None, and the group table gives a sorted SizeName, layer 2.
  FactoryEntry e = BaseFactoryEntry(kind, key, callerStyle, summaryEdit);
  return e.family != ControlFamily::None ? e : GroupFactoryEntry(kind, key, callerStyle, summaryEdit);
}

// ---- column and box balancing ----------------------------------------------
std::vector<ColumnPlace> BalanceColumns(const std::vector<ColumnItem>& items, int wideWidth, int stateIconWidth,
                                        int gap, int clearly) {
  // Items are placed in order, without looking back. An open two-column row takes items until a
  // wide one arrives; that one starts a new row. Each row counts its own column heights, so a tall
  // row does not affect the next.
  std::vector<ColumnPlace> out;
  bool rowOpen = false, rowSingle = false;
  int row = -1;
  int height[2] = {0, 0};
  int count[2] = {0, 0};
  for (size_t i = 0; i < items.size(); ++i) {
    const ColumnItem& item = items[i];
    bool wide = item.width >= wideWidth;
    ColumnPlace place;
    if (rowOpen && !rowSingle && !wide) {
      // The left column is the default. The right one is chosen when it is still empty, or when
      // the left is higher by at least `clearly`. With gap 10, clearly 20 and heights 50, 20, 20,
      // the first goes left and the second right; the third sees 50 against 20 + 20 and goes right
      // too, making that column 50.
      place.column = (height[0] >= height[1] + clearly || (count[1] == 0 && count[0] > 0)) ? 1 : 0;
    } else {
      place.rowGapBefore = !out.empty();
      // If the following item has no option icons, the limit rises by the state icon's width. With
      // limits of 300 and 20, an item 310 wide then counts as narrow, and its row stays open for a
      // second column. The last item has no follower and keeps the first test.
      if (wide && i + 1 < items.size() && !items[i + 1].optionIcons) wide = item.width >= wideWidth + stateIconWidth;
      ++row;
      rowOpen = true;
      rowSingle = wide;
      height[0] = height[1] = 0;
      count[0] = count[1] = 0;
      place.column = 0;
    }
    place.row = row;
    place.singleColumn = rowSingle;
    // The gap is part of the column height, so it counts in the next comparison. The first item of
    // a column gets none.
    place.gapAbove = count[place.column] > 0 ? gap : 0;
    height[place.column] += item.height + place.gapAbove;
    ++count[place.column];
    out.push_back(place);
    if (rowSingle) rowOpen = false;  // after a wide control the row ends
  }
  return out;
}

int FeatureKindOf(const String& id, const FeatureContext& context) {
  // A gated id returns at once, even when its condition fails. Without mixed media the answer is
  // kFeatureNone, and the banner page test further down is not reached.
  if (id == L"KDMixedMedia") return context.mixedMedia ? kFeatureMixedMedia : kFeatureNone;
  static const std::pair<const wchar_t*, int> kBefore[] = {{L"KDImageShift", kFeatureImageShift},
                                                           {L"KDBookletMaker", kFeatureBookletMaker},
                                                           {L"KDWatermark", kFeatureWatermark},
                                                           {L"KDGlossLevel", kFeatureGlossLevel}};
  for (const auto& k : kBefore)
    if (id == k.first) return k.second;
  if (id == L"KDUserAuthentication")
    return context.hostKind == kHostDorAZ || context.hostKind == kHostVKR ? kFeatureUserAuth : kFeatureNone;
  static const std::pair<const wchar_t*, int> kMiddle[] = {
      {L"KDEnhanceImage", kFeatureEnhanceImage}, {L"KDClearCoat", kFeatureClearCoat},
      {L"KDTrim", kFeatureTrim},                 {L"KDPadPrinting", kFeaturePadPrinting},
      {L"KDPopupAccounting", kFeaturePopupAccounting}, {L"KDFold", kFeatureFold},
      {L"KDCrease", kFeatureCrease},             {L"KDEdgeTrim", kFeatureEdgeTrim},
      {L"KDSlit", kFeatureSlit}};
  for (const auto& k : kMiddle)
    if (id == k.first) return k.second;
  if (id == L"KDSlipSheet") return context.slipSheetInFinishing ? kFeatureSlipSheet : kFeatureNone;
  if (id == L"KDOffsetJobs") return kFeatureOffsetJobs;
  // The position of this test matters: on a banner page it claims each id not matched above,
  // including those in the table below. "KDMailMaking" gives kFeatureBannerPage there and
  // kFeatureMailMaking elsewhere.
  if (context.bannerPage) return kFeatureBannerPage;
  static const std::pair<const wchar_t*, int> kAfter[] = {{L"KDMailMaking", kFeatureMailMaking},
                                                          {L"KDColorInput", kFeatureColorInput},
                                                          {L"KDColorSetting", kFeatureColorSetting},
                                                          {L"KDFinisherProfile", kFeatureFinisherProfile},
                                                          {L"KDColorGradation", kFeatureColorGradation}};
  for (const auto& k : kAfter)
    if (id == k.first) return k.second;
  return kFeatureNone;
}

bool IsAlignedBoxStyle(const String& style) { return style.length() >= 5 && style.Contains(L"Align"); }

std::vector<int> BalanceBoxes(const std::vector<int>& heights, int gap) {
  // Boxes alternate left and right, and the spacers make both boxes of a pair start at the same
  // height. With gap 10 and heights 100, 60, 50, 40, the columns reach 110 and 70 after the first
  // pair. The next spacers are 10 and 50, so both boxes start at 120.
  std::vector<int> spacers;
  int column[2] = {0, 0};
  int leftTaller = 0, rightTaller = 0;  // measured after each right-column box
  for (size_t i = 0; i < heights.size(); ++i) {
    const int c = static_cast<int>(i % 2);
    const int spacer = gap + (c == 0 ? rightTaller : leftTaller);
    column[c] += spacer + heights[i];
    spacers.push_back(spacer);
    // The differences are updated after a full pair only. Measuring after a left box would compare
    // columns with different numbers of boxes and spoil the alignment.
    if (c == 1) {
      leftTaller = std::max(0, column[0] - column[1]);
      rightTaller = std::max(0, column[1] - column[0]);
    }
  }
  return spacers;
}

// ---- pad printing ----------------------------------------------------------
PadPrintingPlan PlanPadPrinting(const std::vector<String>& subPaneKeys, const std::vector<String>& padKeys,
                                const String& coverKey) {
  std::vector<String> keys = subPaneKeys;
  std::vector<String> pad = padKeys;
  // Keeps the pad keys that are really in the sub-pane, in pad order. Walking backwards means an
  // erase does not shift the indices still to be visited. Each match is also taken out of `keys`,
  // so what remains there is appended afterwards without repeating it.
  for (size_t i = pad.size(); i-- > 0;) {
    auto at = std::find(keys.begin(), keys.end(), pad[i]);
    if (at == keys.end())
      pad.erase(pad.begin() + static_cast<long>(i));
    else
      keys.erase(at);
  }
  pad.insert(pad.end(), keys.begin(), keys.end());
  PadPrintingPlan plan;
  auto cover = std::find(pad.begin(), pad.end(), coverKey);
  if (cover != pad.end()) {
    plan.coverGatesBackTray = std::find(pad.begin(), pad.end(), String(L"*ZQPadBackCoverTray")) != pad.end();
    // The position is kept as a number because the pop and insert below can invalidate the
    // iterator.
    const size_t position = static_cast<size_t>(cover - pad.begin());
    // An even position is moved to an odd one by putting the last key in front of the cover. With
    // A, B, cover, D the cover is at 2, and the result is A, B, D, cover. A cover that is itself
    // last stays where it is.
    if (position % 2 == 0 && position + 1 < pad.size()) {
      const String last = pad.back();
      pad.pop_back();
      pad.insert(pad.begin() + static_cast<long>(position), last);
    }
  }
  // Searched for after the cover was moved, since that insert changes positions.
  auto padSwitch = std::find(pad.begin(), pad.end(), String(L"*ZQPadPrinting"));
  if (padSwitch != pad.end()) {
    plan.switchGatesOthers = true;
    // The rotation brings the switch to the front and keeps the others in order: A, B, switch, C
    // becomes switch, A, B, C. At index 0 or 1 it is left in place.
    if (padSwitch - pad.begin() > 1) std::rotate(pad.begin(), padSwitch, padSwitch + 1);
  }
  plan.keys = std::move(pad);
  return plan;
}

// ---- jobs ------------------------------------------------------------------
String AllJobsLabel(int jobCount, const String& translatedAll) {
  // A single job needs no entry for all of them, which agrees with SelectedJobIndices. For 3 jobs
  // and "All" the label is "All(3)".
  if (jobCount <= 1) return String();
  return translatedAll + L"(" + wxString::Format(L"%d", jobCount) + L")";
}

std::vector<int> SelectedJobIndices(int entry, int jobCount, bool* several) {
  // Cleared before the early returns, so the caller's flag is defined on each path. The pointer
  // may be null.
  if (several) *several = false;
  std::vector<int> out;
  if (jobCount <= 0 || entry < 0) return out;
  // With one job there is no "all" entry, so entry 0 is the job itself. With 3 jobs, entry 0 gives
  // 0, 1, 2 and sets `several`, entry 2 gives 1, and entry 4 gives nothing.
  if (jobCount == 1) {
    if (entry == 0) out.push_back(0);
    return out;
  }
  if (entry == 0) {
    if (several) *several = true;
    for (int i = 0; i < jobCount; ++i) out.push_back(i);
  } else if (entry <= jobCount) {
    out.push_back(entry - 1);
  }
  return out;
}

// ---- presets and locks -----------------------------------------------------
const std::vector<String>& PerJobKeys() {
  static const std::vector<String> keys{
      L"*num copies", L"*ZQ_COPIES", L"*DeptPassword", L"*ZQAccountNum", L"*ZQAccountNumUse", L"*ZQAccountType",
      L"*ZQAccountingSystem", L"*ZQDestination", L"*ZQCopyProtectionMode", L"*ZQDocServer", L"*ZQEngBanner",
      L"*ZQEngineFB", L"*ZQNPrintTime", L"*ZQLockJob", L"*ZQLockJobNum", L"*ZQMailboxName", L"*ZQMailboxNum",
      L"*ZQPSError", L"*ZQPersAccountCode", L"*ZQPersUserID", L"*ZQPersUserID2", L"*ZQPersUserPWD",
      L"*ZQProjectCode", L"*ZQProjectPwd", L"*ZQSecuredPasswd", L"*ZQServerAuthName", L"*ZQUserAuthName",
      L"*ZQUserAuthPwd", L"*Resume", L"*ZQPageRange", L"*ZQRaster", L"*ZQRasterEng", L"*Instruct", L"*Notes2",
      L"*Notes1", L"*ZQDSFileName", L"*ZQDSPassword", L"*ZQDSUserName", L"*QVUserAuthWindows",
      L"*QVUserAuthGuest", L"*ZQDisplayJobTracking", L"*ZQAccountSetting", L"*ZQAccountShowLast"};
  return keys;
}

bool ChangeTouchesPresets(const std::vector<String>& changed) {
  // An empty list is treated as a change to the presets. Otherwise one key outside PerJobKeys is
  // enough: "*ZQPageRange" alone gives false. The comparison is case-sensitive, so keys must be
  // spelled as in the list.
  if (changed.empty()) return true;
  const std::vector<String>& perJob = PerJobKeys();
  for (const String& key : changed)
    if (std::find(perJob.begin(), perJob.end(), key) == perJob.end()) return true;
  return false;
}

bool IsLockAllExempt(const String& key) { return key == L"*num copies"; }

std::vector<String> LockAllKeys(const std::vector<String>& keys) {
  std::vector<String> out;
  for (const String& key : keys)
    if (!IsLockAllExempt(key)) out.push_back(key);
  return out;
}

// ---- the dialog ------------------------------------------------------------
Extent DialogMinSize(int headerMinWidth) { return {std::max(headerMinWidth, 520), 450}; }

int PlacedWidth(int storedWidth, int headerMinWidth) { return std::max(storedWidth, headerMinWidth); }

Placement FitOnDisplay(const Placement& window, const Placement& area, const Extent& minimum, bool onDisplay) {
  Placement p = window;
  // Size is settled before position, because the clamping below uses the final width and height.
  // The minimum is applied last and so wins on an area smaller than it.
  p.width = std::max(std::min(p.width, area.width), minimum.width);
  p.height = std::max(std::min(p.height, area.height), minimum.height);
  if (!onDisplay) {
    p.x = area.x;
    p.y = area.y;
  }
  // The outer max keeps the left edge inside when the window is wider than the area. On an area
  // 1000 wide starting at 0, a window 400 wide at 800 moves to 600; one 1200 wide goes to 0.
  p.x = std::max(std::min(p.x, area.x + area.width - p.width), area.x);
  p.y = std::max(std::min(p.y, area.y + area.height - p.height), area.y);
  return p;
}

int AffirmativeId(int32_t kind) { return kind == kHostProfiler ? int(kIdPrint) : int(ID_DIALOG_OK); }

HeaderLayout HeaderForKind(int32_t kind) {
  HeaderLayout h;
  // The preset kinds have lock buttons but no job choice, while kHostVP has both.
  const bool editor = kind == kHostVP || kind == kHostServerPreset || kind == kHostServerPresetExplicit;
  h.jobChoice = kind != kHostDriver && kind != kHostDorAZ && kind != kHostProfiler && kind != kHostServerPreset &&
                kind != kHostServerPresetExplicit;
  h.presets = kind != kHostProfiler;
  h.lockButtons = editor || kind == kHostVKR;
  h.vkrButtons = kind == kHostVKR;
  h.printButtons = kind == kHostOPD || kind == kHostOPD2 || kind == kHostOPDOther || kind == kHostDW;
  return h;
}

String JoinLabel(const String& label, const String& value, const String& colonBlank) {
  return label + colonBlank + value;
}

const wchar_t* ConnectionLostText() { return L"Server connection lost, please close QV now!"; }

String PrinterStatusText(const String& status, const String& second, const String& label, const String& colonBlank,
                         const String& idle) {
  // The label stays in front in all cases; the value is the first that is not empty, from `status`
  // to `second`, with `idle` as the last resort.
  if (!status.empty()) return label + colonBlank + status;
  return label + colonBlank + (second.empty() ? idle : second);
}

// French puts a blank before the colon. Only the bare code "fr" matches, in either case; "fr-CA"
// gets the usual form.
String ColonBlankFor(const String& languageCode) { return languageCode.CmpNoCase(L"fr") == 0 ? L" : " : L": "; }

PrintButtons PrintButtonsFor(const PrintJobsState& jobs) {
  PrintButtons b;
  if (!jobs.serverJobs) return b;
  // Plan jobs show the plan button in place of print and arrow, so this must return before those
  // are switched on.
  if (jobs.planFlags) {
    b.planShown = true;
    b.planEnabled = jobs.readyToPlan;
    return b;
  }
  b.printShown = b.arrowShown = true;
  b.printEnabled = jobs.printable;
  // The arrow stays usable for jobs that are not ripped yet, even when they cannot be printed. For
  // local archived jobs the next line overrides both results: only the existence of the archives
  // counts.
  b.arrowEnabled = jobs.printable || !jobs.ripped;
  if (jobs.localArchived) b.printEnabled = b.arrowEnabled = jobs.archivesExist;
  return b;
}

bool IsJobListHost(int32_t kind) { return kind == kHostOPD || kind == kHostOPD2; }

bool IsResetLabel(const String& label, const String& resetText, const String& defaultsText) {
  // The empty checks are needed because Contains finds an empty text in any label, which would
  // make every button a reset button.
  return (!resetText.empty() && label.Contains(resetText)) || (!defaultsText.empty() && label.Contains(defaultsText));
}

bool HasTabResetButton(int32_t kind) { return kind != kHostDriver && kind != kHostDorAZ; }


// ---- help and launching ----------------------------------------------------
bool IsLaunchableUrl(const String& url) {
  const wxString lower = url.Lower();
  if (!lower.StartsWith(L"http://") && !lower.StartsWith(L"https://")) return false;
  for (wxUniChar c : url)
    if (c <= ' ' || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  wxURI uri(url);
  if (uri.HasUserInfo() || !uri.HasServer()) return false;
  const wxString host = uri.GetServer();
  if (host.empty() || host.StartsWith(L".") || host.StartsWith(L"-") || host.EndsWith(L".") ||
      host.Contains(L".."))
    return false;
  // Plain ASCII letters, digits, hyphens and dots are accepted, so an international host name has
  // to come in its "xn--" form.
  for (wxUniChar c : host)
    if (!(wxIsalnum(c) && c < 128) && c != '-' && c != '.') return false;
  return true;
}

namespace {

// The path with every link resolved; empty when it does not exist.
wxString LaunchRealPath(const wxString& path) {
  // With a null buffer realpath allocates the result, which has to be released with free. It is
  // copied into the string first.
  char* resolved = realpath(path.fn_str(), nullptr);
  if (!resolved) return wxString();
  const wxString out = wxString(resolved, wxConvFile);
  std::free(resolved);
  return out;
}

// The booklet maker's help of the embedded host, one level up: the library
// folder's name with "ZQ" turned into "BM", plus ".chm".
wxString EmbeddedBookletHelpName(const wxString& libraryFolderName) {
  wxString name = libraryFolderName;
  // Each "ZQ" in the name is replaced: "ZQLib" gives "BMLib.chm".
  name.Replace(L"ZQ", L"BM");
  return name + L".chm";
}

}  // namespace

String CanonicalLaunchablePath(const String& path, const String& libraryFolder, bool allowParent) {
  if (path.empty() || libraryFolder.empty() || !wxFileName(path).IsAbsolute()) return String();
  // Both paths are resolved before they are compared, so a link or ".." inside the folder is
  // judged by where it leads. The resolved path is also what the caller gets back.
  const wxString file = LaunchRealPath(path);
  const wxString folder = LaunchRealPath(libraryFolder);
  if (file.empty() || folder.empty() || !wxFileName::FileExists(file) || wxFileName::DirExists(file)) return String();
  // The closing slash makes the prefix end at a folder boundary. Without it "/opt/qvother/a.htm"
  // would count as lying inside "/opt/qv".
  const wxString inside = folder.EndsWith(L"/") ? folder : folder + L"/";
  if (file.StartsWith(inside)) return String(file);
  if (!allowParent || folder == L"/") return String();
  // One level up, only a help file the window itself names there.
  const wxFileName lib = wxFileName::DirName(folder);
  if (lib.GetDirCount() == 0) return String();
  wxFileName parent = lib;
  parent.RemoveLastDir();
  const wxFileName target(file);
  // The file must lie directly in the parent, not deeper. For the library "/opt/ZQLib",
  // "/opt/BMLib.chm" is accepted and "/opt/docs/BMLib.chm" is not.
  if (target.GetPath() != parent.GetPath()) return String();
  const wxString name = target.GetFullName();
  if (name == kLocalHelpPageName || name == EmbeddedBookletHelpName(lib.GetDirs().Last())) return String(file);
  return String();
}

String BookletHelpPath(const String& libraryFolder, const String& language, bool embeddedHost,
                       const std::function<bool(const String&)>& exists) {
  wxString lib = libraryFolder;
  while (lib.size() > 1 && lib.EndsWith(L"/")) lib.RemoveLast();
  if (lib.empty()) return String();
  if (!embeddedHost) return lib + L"/BM_Help/" + language + L"/Output/BookletMaker.htm";
  const String chm = lib + L"/BM.chm";
  // An empty `exists` skips this probe and goes on to the sibling name. For "/opt/ZQLib" the
  // choice is "/opt/ZQLib/BM.chm" if present, otherwise "/opt/BMLib.chm". The latter is returned
  // without a test, under the same name that CanonicalLaunchablePath accepts one level up.
  if (exists && exists(chm)) return chm;
  wxFileName dir = wxFileName::DirName(lib);
  if (dir.GetDirCount() == 0) return chm;
  const wxString name = EmbeddedBookletHelpName(dir.GetDirs().Last());
  dir.RemoveLastDir();
  return String(dir.GetPath(wxPATH_GET_SEPARATOR, wxPATH_UNIX) + name);
}

Launcher::~Launcher() = default;

namespace {

qv::Seam<Launcher*>& LauncherSeam() {
  // A function-local static is built on first use, so a launcher can be set during the start-up of
  // other statics.
  static qv::Seam<Launcher*> launcher;
  return launcher;
}

qv::Seam<UsageHook>& UsageSeam() {
  static qv::Seam<UsageHook> hook;
  return hook;
}

}  // namespace

// The seam holds a bare pointer, so the launcher must outlive its time in use.
Launcher* SetLauncher(Launcher* launcher) { return LauncherSeam().Set(launcher); }

bool OpenHelpTarget(const String& target, const String& libraryFolder) {
  Launcher* launcher = LauncherSeam().Get();
  if (!launcher) return false;
  const wxString lower = target.Lower();
  // The prefix alone decides the route. A target with "http:" that fails IsLaunchableUrl is not
  // tried as a file; it just gives false.
  if (lower.StartsWith(L"http:") || lower.StartsWith(L"https:"))
    return IsLaunchableUrl(target) && launcher->OpenUrl(target);
  const String file = CanonicalLaunchablePath(target, libraryFolder, true);
  // Opens the resolved path, not the text that came in, so what was checked is what is launched.
  return !file.empty() && launcher->OpenFile(file);
}

// ---- usage -----------------------------------------------------------------
UsageHook SetUsageHook(UsageHook hook) { return UsageSeam().Set(std::move(hook)); }

void ReportUsage(const String& name, const UsageProperties& properties, std::vector<String> tags) {
  // Without a hook the event is dropped. The tags arrive by value, so the one added below does not
  // reach the caller's list.
  if (!UsageSeam()) return;
  tags.push_back(String(L"source:Quillset"));
  UsageSeam()(name, properties, tags);
}

String GetViewTitle(const String& tabId) {
  // Made once, on first use; function-local statics start thread-safely.
  static const std::map<String, String> titles{
      {L"kdbasic", L"Quick Access"}, {L"kdjobinfo", L"Job Info"},   {L"kdmedia", L"Media"},
      {L"kdlayout", L"Layout"},      {L"kdcolor", L"Color"},        {L"kdimage", L"Image"},
      {L"kdfinishing", L"Finishing"}, {L"kdvdp", L"VDP"},           {L"kdstamping", L"Stamping"},
      {L"kdsummary", L"Summary"},    {L"kdgale", L"Balance"},       {L"kdcolorant", L"Specialty Colorant"}};
  // The keys are stored in lower case, so "KDVDP" finds "VDP". An unknown id is returned with its
  // own spelling.
  auto it = titles.find(tabId.Lower());
  return it == titles.end() ? tabId : it->second;
}

void TrackSelectView(const String& tabId) { ReportUsage(L"Select View", {{L"view", GetViewTitle(tabId)}}, {L"click"}); }

void TrackViewEvent(const String& name, const String& tabId) {
  UsageProperties properties;
  // For an empty tab id the property is left out rather than sent with an empty title.
  if (!tabId.empty()) properties[L"view"] = GetViewTitle(tabId);
  ReportUsage(name, properties, {L"click", L"button"});
}

}  // namespace qvmain

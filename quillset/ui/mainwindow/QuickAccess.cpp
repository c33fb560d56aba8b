/*
 * Works out which settings and sub-panes can be offered as shortcuts, labels them, and compares
 * the current shortcut list with the stored one. Collect builds the offer in three passes:
 * CollectPanel gathers keys and folds some into their sub-pane, IsShortcutAllowed weeds them out,
 * then labels are filled in. IsOffered and LabelOf read that result, so they find nothing until
 * Collect has run. The remaining functions keep no state: they look up groups and current labels,
 * decide the move buttons and wrap or split text for display.
 */
#include "quillset/ui/mainwindow/QuickAccess.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/QuickAccessRules.h"
#include "quillset/uibase/controls/TextFitting.h"

namespace qvjob {

namespace {

// A sub-pane that CollectPanel learns to fold keys into needs its id here too, or
// IsShortcutSubPane will not recognise it.
const wchar_t* const kSubPanes[] = {L"KDColorInput", L"KDImageShift", L"KDSlipSheet",
                                    L"KDCoverPage",  L"KDOffsetJobs", L"KDSplitToRecord"};

bool OneOf(const String& x, std::initializer_list<const wchar_t*> list) {
  for (const wchar_t* s : list)
    if (x == s) return true;
  return false;
}

// A session's name for the key takes precedence; the model is asked only when session is null.
String DisplayName(const ZQControlInfo& model, const QVUISession* session, const String& key) {
  String text;
  if (session) session->GetKeyDisplayName(key, text);
  else model.GetKeyText(key, text);
  return text;
}

}  // namespace

bool IsShortcutSubPane(const String& id) {
  for (const wchar_t* s : kSubPanes)
    if (id == s) return true;
  return false;
}

std::vector<StringPair> ShortcutPanels(const std::vector<StringPair>& panels) {
  std::vector<StringPair> out;
  for (const StringPair& p : panels)
    if (!OneOf(p.key, {L"KDBasic", L"KDTools", L"KDPrinterStatus", L"KDAbout", L"KDSummary", L"KDColorant",
                       L"KDPreference"}))
      out.push_back(p);
  return out;
}

String FindGroupOfSubPane(const ZQControlInfo& model, const String& subPane) {
  return qvmain::GroupOfSubGroup(model, subPane);
}

// A negative result from the model counts as "not in it", so an unknown group or sub-pane needs no
// check by the caller.
bool IsKeyInSubPane(const ZQControlInfo& model, const String& group, const String& subPane, const String& key) {
  std::vector<String> keys;
  if (model.GetSubGroupKeys(group, subPane, keys) < 0) return false;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// On false, subPane is left as it was, but group may already be filled. CollectPanel ignores the
// result and tests for an empty sub.key instead.
bool FindKeySubPane(const ZQControlInfo& model, const String& key, String& group, StringPair& subPane) {
  if (model.GetGroupOfKey(key, group) != 0) return false;
  std::vector<StringPair> subs;
  model.GetSubGroups(group, subs);
  for (const StringPair& s : subs)
    if (IsKeyInSubPane(model, group, s.key, key)) {
      subPane = s;
      return true;
    }
  return false;
}

// The session may be null, but the pointer is kept, so a session passed here must outlive later
// calls to Collect. An empty panelKeys makes each panel yield no keys.
ShortcutCatalogue::ShortcutCatalogue(const ZQControlInfo& model, const QVUISession* session, int32_t hostKind,
                                     PanelKeys panelKeys)
    : m_model(model), m_session(session), m_hostKind(hostKind), m_panelKeys(std::move(panelKeys)) {}

bool ShortcutCatalogue::HasOffered(const String& id) const {
  return std::any_of(m_offered.begin(), m_offered.end(), [&](const StringPair& p) { return p.key == id; });
}

void ShortcutCatalogue::CollectPanel(const String& panel) {
  std::vector<String> keys;
  if (m_panelKeys) m_panelKeys(panel, keys);
  for (const String& key : keys) {
    String group;
    StringPair sub;
    FindKeySubPane(m_model, key, group, sub);
    bool addKey = true;
    // A flagged colour key is dropped when hidden, or stands for the whole KDColorInput sub-pane
    // when it lies there. Otherwise it goes on to the general folding below.
    if (panel == L"KDColor" && m_model.HasFlag(key, L"HucrftExp")) {
      if (m_model.IsHiddenInDriverUI(key)) {
        continue;
      } else if (sub.key == L"KDColorInput") {
        if (!HasOffered(sub.key)) m_offered.push_back(sub);
        addKey = false;
      }
    }
    if (addKey && !sub.key.empty()) {
      bool asSubPane = m_model.IsImageShiftKey(key);
      // These four are looked up under the panel being collected, not under the group found for
      // the key. Image-shift keys fold whichever panel listed them.
      for (const wchar_t* s : {L"KDSlipSheet", L"KDCoverPage", L"KDOffsetJobs", L"KDSplitToRecord"})
        asSubPane = asSubPane || IsKeyInSubPane(m_model, panel, s, key);
      if (asSubPane) {
        if (!HasOffered(sub.key)) m_offered.push_back(sub);
        addKey = false;
      }
    }
    // The label stays blank here; Collect fills it once the entry has passed the filter.
    if (addKey) m_offered.push_back(StringPair(key, String()));
  }
}

void ShortcutCatalogue::Collect(const std::vector<StringPair>& panels) {
  m_offered.clear();
  for (const StringPair& p : panels) CollectPanel(p.key);
  // Runs backwards so that an erase shifts only entries already visited.
  for (size_t i = m_offered.size(); i-- > 0;) {
    StringPair& entry = m_offered[i];
    if (!IsShortcutAllowed(entry.key)) {
      m_offered.erase(m_offered.begin() + static_cast<long>(i));
      continue;
    }
    if (entry.key == L"*ZQNUpOption") {
      // Sub-pane entries, which are not controls, match neither branch and keep the text
      // FindKeySubPane gave them.
      entry.value = Translate(L"Pages per Sheet");
    } else if (m_model.FindControl(entry.key)) {
      entry.value = DisplayName(m_model, m_session, entry.key);
    }
  }
  // A split-to-record key listed by a panel other than KDVDP escapes the folding in CollectPanel,
  // so such single keys are removed here.
  std::vector<String> split;
  m_model.GetSubGroupKeys(L"KDVDP", L"KDSplitToRecord", split);
  m_offered.erase(std::remove_if(m_offered.begin(), m_offered.end(),
                                 [&](const StringPair& p) {
                                   return std::find(split.begin(), split.end(), p.key) != split.end();
                                 }),
                  m_offered.end());
}

// Gets sub-pane ids as well as keys. Refusing image-shift keys does not lose their sub-pane,
// because CollectPanel has already put its id in their place.
bool ShortcutCatalogue::IsShortcutAllowed(const String& x) const {
  const ZQControlInfo& m = m_model;
  if (m.IsClearCoatKey(x) || m.IsImageShiftKey(x) || m.IsScalingKey(x) || m.IsEnhanceImageKey(x)) return false;
  if (x.StartsWith(L"*ZQImp")) return false;
  String group;
  if (m.GetGroupOfKey(x, group) == 0 && IsKeyInSubPane(m, group, L"KDTrim", x)) return false;
  if (OneOf(x, {L"*ZQCoverPagePaperCatalog", L"*ZQPrintCover", L"*ZQSlipSheetBoundary", L"*ZQSlipSheetFreq",
                L"*ZQSlipSheetPaperCatalog", L"*ZQSlipsheet", L"*ZQOffsetBoundary", L"*ZQOffsetFreq",
                L"*ZQOffsetWithinJob", L"*ZQDisplayJobTracking", L"*ZQAccountSetting", L"*ZQAccountShowLast"}))
    return false;
  if (m.IsMailMakingKey(x) || m.IsCreaseOrEdgeTrimKey(x)) return false;
  if (OneOf(x, {L"*ZQTUProfileBody", L"*ZQTUProfileCover", L"*ZQInlineFinisherOrder", L"*ZQScaleHalfSize"}))
    return false;
  // Final for booklet maker keys: version 29 allows them, 30 does not, and the checks below are
  // skipped.
  if (m.IsBookletMakerKey(x)) return m.m_iBMVersion < 30;
  if (m_hostKind == kHostDorAZ &&
      OneOf(x, {L"*ZQUserAuthName", L"*ZQUserAuthPwd", L"*QVUserAuthWindows", L"*QVUserAuthGuest"}))
    return false;
  std::vector<String> modes;
  m.GetOptionKeys(L"*ZQColorMode", modes);
  const bool curves = std::find(modes.begin(), modes.end(), L"CMYKPLUS") != modes.end() || m.FindControl(L"*ZQCurveAdjust");
  if (curves && OneOf(x, {L"*ZQProcessColorantsSpotOnly", L"*ZQProcessNColorants"})) return false;
  // Either adjustment key in the media group's gloss sub-pane is enough to refuse all three gloss
  // keys.
  const bool glossInMedia = IsKeyInSubPane(m, L"KDMedia", L"KDGlossLevel", L"*ZQGlossAdjustment") ||
                            IsKeyInSubPane(m, L"KDMedia", L"KDGlossLevel", L"*ZQGlossAdjustmentD");
  if (glossInMedia && OneOf(x, {L"*ZQGlossAdjustment", L"*ZQGlossAdjustmentD", L"*ZQGlossLevel"})) return false;
  if (m.CoverPagePaneHasBannerPage(L"KDCoverPage") &&
      OneOf(x, {L"*ZQBannerPage", L"*ZQBannerSource", L"*ZQBannerPageCount", L"*ZQBannerTemplates",
                L"*ZQCoverPagePaperCatalog", L"*ZQPrintCover"}))
    return false;
  return true;
}

bool ShortcutCatalogue::IsOffered(const String& id) const { return HasOffered(id); }

String ShortcutCatalogue::LabelOf(const String& id) const {
  for (const StringPair& p : m_offered)
    if (p.key == id) return p.value;
  return String();
}

// Reads the model afresh instead of the collected list. An id that is no control is tried as a
// sub-pane; an empty result means it is unknown or hidden at present.
String CurrentShortcutLabel(const ZQControlInfo& model, const QVUISession* session, const String& id) {
  if (!model.FindControl(id)) {
    const String group = FindGroupOfSubPane(model, id);
    String text;
    if (!group.empty() && model.GetSubGroupText(group, id, text) >= 0) return text;
    return String();
  }
  if (model.IsHiddenInDriverUI(id)) return String();
  return id == L"*ZQNUpOption" ? String(Translate(L"Pages per Sheet")) : DisplayName(model, session, id);
}

// Entries no longer offered are left out of the list but do not by themselves count as a change.
// With A,B,C both stored and current and B not offered, the list is A,C, changed stays false and
// joined stays empty. Positions are compared by index in current, before that filtering, so C
// still matches at 2. Current B,A against stored A,B gives changed and "B,A".
ShortcutSave DecideShortcuts(const std::vector<String>& stored, const std::vector<String>& defaults,
                             const std::vector<String>& current, const std::function<bool(const String&)>& offered) {
  const std::vector<String>& s = stored.empty() ? defaults : stored;
  ShortcutSave out;
  out.changed = current.size() != s.size();
  for (size_t i = 0; i < current.size(); ++i) {
    if (!offered(current[i])) continue;
    out.list.push_back(current[i]);
    if (out.changed) continue;
    auto at = std::find(s.begin(), s.end(), current[i]);
    if (at == s.end() || static_cast<size_t>(at - s.begin()) != i) out.changed = true;
  }
  if (out.changed)
    for (size_t i = 0; i < out.list.size(); ++i) out.joined += (i ? L"," : L"") + out.list[i];
  return out;
}

// Expects the selected indexes in ascending order, c being the number of entries. With c = 5,
// {0,1} is a block at the start and gives {false, true}; {3,4} starts at 5 - 2 and gives {true,
// false}; {0,2} has a gap, so both are on. Selecting nothing or everything turns both off.
MoveButtons MoveButtonStates(const std::vector<int>& s, int c) {
  const int b = static_cast<int>(s.size());
  if (b == 0 || b == c) return {false, false};
  if (s.front() == 0 && s.back() == b - 1) return {false, true};
  if (s.front() == c - b && s.back() == c - 1) return {true, false};
  return {true, true};
}

// The result is framed by a blank line at either end, which height does not count; empty text
// gives just those two and height 0. With 10-pixel characters and width 50, "hello world" becomes
// "hello", " worl", "d": a whole candidate must be narrower than the width, while the character
// fallback may fill it exactly.
std::vector<String> WrapHintText(const TextExtentMeasurer& m, const String& text, int width, int& height) {
  std::vector<String> lines{L" "};
  height = 0;
  size_t taken = 0;
  String rest = text;
  while (!rest.empty()) {
    String line;
    for (String c = rest; !c.empty();) {
      if (m.TextWidth(c) < width) {
        line = c;
        break;
      }
      const int space = c.Find(L' ', true);
      // The space stays at the head of the next line. One at position 0 gives no usable cut, so
      // the candidate is emptied and the line is broken by characters.
      c = space > 0 ? c.Left(static_cast<size_t>(space)) : String();
    }
    if (line.empty()) {
      int sum = 0;
      size_t n = 0;
      while (n < rest.length()) {
        sum += m.TextWidth(rest.Mid(n, 1));
        // At least one character is taken even when it alone is too wide; otherwise rest would
        // never shrink and the outer loop would not end.
        if (sum > width && n > 0) break;
        ++n;
        if (sum > width) break;
      }
      line = rest.Left(n);
    }
    height += m.TextHeight(line) + 1;
    lines.push_back(line);
    taken += line.length();
    rest = text.Mid(taken);
  }
  lines.push_back(L" ");
  return lines;
}

// Leaves a gap one icon wide at the right and sits 3 pixels below centre: for 200 by 40 and side
// 16, the corner is at 168, 15.
PixelRect HintCloseIconRect(int width, int height, int side) {
  return {width - 2 * side, (height - side) / 2 + 3, side, side};
}

std::vector<String> SplitDescriptionLines(const String& description) {
  std::vector<String> lines;
  String piece;
  for (wxUniChar c : description) {
    if (c == L'\n') {
      lines.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  // The last piece is added even when empty, so empty text gives one empty line and a trailing
  // newline gives an extra one.
  lines.push_back(piece);
  return lines;
}

}  // namespace qvjob

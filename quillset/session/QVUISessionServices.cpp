// Small session services beside the window: the primary-display test of a
// remembered position, description queries, the longest group text and its
// width, and the forwarders to the main window's Layout tab.
#include <vector>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/TextMeasurer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"

namespace {

// Answers small questions from the model, the stored window position and two hooks, one giving the
// display of a point and one measuring text. Both hooks are shared by all sessions and may be
// unset, in which case the display test gives false and the width is 0. The layout calls look up
// the main window's controls each time, so they do nothing while there is no window or no Layout
// tab.
qv::Seam<QVUISession::DisplayLookup> g_displayLookup;
qv::Seam<const TextMeasurer*> g_textMeasurer;

}  // namespace

void QVUISession::SetDisplayLookup(DisplayLookup lookup) { g_displayLookup.Set(lookup); }
void QVUISession::SetTextMeasurer(const TextMeasurer* measurer) { g_textMeasurer.Set(measurer); }

bool QVUISession::AreOnPrimaryDisplay(int32_t x, int32_t y) const {
  if (!g_displayLookup || !m_pUIConfig) return false;
  // Both the stored window position and the given point must be on display 0.
  return g_displayLookup(m_pUIConfig->m_window[0], m_pUIConfig->m_window[1]) == 0 && g_displayLookup(x, y) == 0;
}

bool QVUISession::HasCustomPrintSizeDeclaration() const {
  return m_pControlInfo && m_pControlInfo->HasCustomPrintSize();
}

bool QVUISession::IsGaleKeyOrMakeReady(const String& key) const {
  // In make-ready mode every key counts, whatever its group.
  return m_pControlInfo && (m_pControlInfo->IsGaleGroupKey(key) || m_pControlInfo->m_bMakeReady);
}

String QVUISession::GetLongestKeyText() const {
  if (!m_pControlInfo) return String();
  std::vector<StringPair> groups;
  m_pControlInfo->GetVisibleGroups(groups, false);
  String longest;
  // Length is counted in characters, not in drawn width: "iiii" wins over "WWW". Of equally long
  // texts the first stays.
  for (const StringPair& g : groups)
    if (g.value.length() > longest.length()) longest = g.value;
  return longest;
}

int32_t QVUISession::GetLongestKeyTextWidth(const TextMeasurer& measurer) const {
  return measurer.TextWidth(GetLongestKeyText());
}

int32_t QVUISession::GetLongestKeyTextWidth() const {
  return g_textMeasurer ? GetLongestKeyTextWidth(*g_textMeasurer.Get()) : 0;
}

namespace {

QVSessionLayoutControls* LayoutOf(const QVUISession& session) {
  QVSessionFrame* frame = session.GetMainUI();
  return frame ? frame->GetLayoutControls() : nullptr;
}

}  // namespace

bool QVUISession::SetLayoutSelection(int32_t choice) {
  QVSessionLayoutControls* layout = LayoutOf(*this);
  // Without layout controls nothing is selected and the result is false.
  return layout && layout->SelectLayout(choice);
}

void QVUISession::UpdateLayoutChoice(int32_t choice) {
  if (QVSessionLayoutControls* layout = LayoutOf(*this)) layout->ShowLayoutChoice(choice);
}

void QVUISession::SetLayoutStateIcon(bool state, int32_t choice) {
  if (QVSessionLayoutControls* layout = LayoutOf(*this)) layout->SetStateForChoice(state, choice);
}

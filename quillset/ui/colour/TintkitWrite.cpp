// The writing side of the colour-management interface: a record back into the
// job's settings, a choice tested for conflicts, and conflicts resolved
// silently or through the conflict dialog.
#include <algorithm>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/Tintkit.h"

namespace {

// The indices here must match those in FlagOf, and the other keys of the settings table need an
// entry in TextOf: MemberValue sends whatever is not a flag to TextOf and uses the pointer without
// a null test.
bool IsFlagIndex(int32_t index) {
  switch (index) {
    case kTintRGBSep:
    case kTintSpotColors:
    case kTintReserved:
    case kTintUsePDFXOutputIntent:
    case kTintCompOverprint:
    case kTintSubstColors:
    case kTintEmbeddedRGB:
    case kTintEmbeddedCMYK:
    case kTintPaperSim:
    case kTintBlackPointCompCMYK:
      return true;
    default:
      return false;
  }
}

const String* TextOf(const TintkitSettings& s, int32_t index) {
  switch (index) {
    case kTintRGBOverride: return &s.rgbOverride;
    case kTintColorRendDict: return &s.colorRendDict;
    case kTintSimulation: return &s.simulation;
    case kTintSimSpeed: return &s.simSpeed;
    case kTintOutProfile: return &s.outProfile;
    case kTintPureBlack: return &s.pureBlack;
    case kTintBlkOvpCtrl: return &s.blkOvpCtrl;
    case kTintKOnlyGrayRGB: return &s.kOnlyGrayRGB;
    case kTintKOnlyGrayCMYK: return &s.kOnlyGrayCMYK;
    default: return nullptr;
  }
}

// An index that is not a flag gives 0, the same as a flag that is off, so callers ask IsFlagIndex
// first.
uint8_t FlagOf(const TintkitSettings& s, int32_t index) {
  switch (index) {
    case kTintRGBSep: return s.rgbSep;
    case kTintSpotColors: return s.spotColors;
    case kTintReserved: return s.reserved11;
    case kTintUsePDFXOutputIntent: return s.usePDFXOutputIntent;
    case kTintCompOverprint: return s.compOverprint;
    case kTintSubstColors: return s.substColors;
    case kTintEmbeddedRGB: return s.embeddedRGB;
    case kTintEmbeddedCMYK: return s.embeddedCMYK;
    case kTintPaperSim: return s.paperSim;
    case kTintBlackPointCompCMYK: return s.blackPointCompCMYK;
    default: return 0;
  }
}

}  // namespace

// The pairs are tried in the order of FlagTexts, and a candidate counts only when the model has a
// non-empty display text for it. If the key knows the second pair's word but not the first's, the
// second's is returned.
bool QVTintkit::FlagToValue(const String& key, bool flag, String& value, String& display) const {
  value.clear();
  display.clear();
  const ZQControlInfo* model = Model();
  if (!model) return false;
  for (const FlagTextPair& pair : FlagTexts) {
    const String candidate = flag ? pair.trueText : pair.falseText;
    String shown;
    if (model->ValueToDisplayWithSize(key, candidate, shown, -1) >= 0 && !shown.empty()) {
      value = candidate;
      display = shown;
      return true;
    }
  }
  return false;
}

// An empty result means there is nothing to write: no model, a key outside the table, a flag
// without a matching option, or a text the model cannot turn into a value.
String QVTintkit::MemberValue(const TintkitSettings& settings, const String& key, String& display) const {
  display.clear();
  const ZQControlInfo* model = Model();
  const int32_t index = SettingIndexOfKey(key);
  String value;
  if (!model || index == kTintUnknownSetting) return value;
  if (IsFlagIndex(index)) {
    // A flag key offering none of the pairs' options is left alone.
    FlagToValue(key, FlagOf(settings, index) != 0, value, display);
    return value;
  }
  display = *TextOf(settings, index);
  // The job's own value shows as its text (for a value no option names, the
  // text ReadSetting gave it): that text stands for it, whichever other
  // option shares it.
  String current;
  model->GetCurrentValue(key, current);
  if (!current.empty() && !IsEmptyString(current) && model->ShownValueText(key, current, -1) == display)
    return current;
  if (model->DisplayToValue(key, display, value, false, 0) < 0) value.clear();
  return value;
}

// The value is written first and tested afterwards, so each later way out keeps it, resolves
// around it or puts `previous` back. A key without a current value is not written at all.
QVTintkit::WriteOutcome QVTintkit::WriteSetting(TintkitSettings& settings, const String& key, bool reread) {
  const ZQControlInfo* model = Model();
  if (!model) return WriteOutcome::Plain;
  String previous;
  model->GetCurrentValue(key, previous);
  if (previous.empty()) return WriteOutcome::Plain;
  String display;
  String value = MemberValue(settings, key, display);
  if (display == m_strPreserveLabel) value = m_strEmpty;
  if (value.empty() || value == previous) return WriteOutcome::Plain;

  m_pSession->ApplyChange(QVUISession::Change::Alone(key, value));
  std::vector<StringPair> conflicts;
  bool listed = false, constrained = false;
  m_pSession->CheckValueConstrained(StringPair(key, value), conflicts, listed);
  model->IsOptionConstrained(StringPair(key, value), constrained);
  if (!constrained) return WriteOutcome::Plain;

  if (!conflicts.empty()) {
    bool outside = false;
    // The list holds pairs, and the odd positions are the ones looked at. One key outside the
    // colour keys is enough to have the dialog shown; otherwise its resolution is applied without
    // asking.
    for (std::size_t i = 1; i < conflicts.size(); i += 2)
      if (std::find(m_vColorKeys.begin(), m_vColorKeys.end(), conflicts[i].key) == m_vColorKeys.end()) outside = true;
    TintkitConflictDialog* dialog = GetTintkitConflictDialog();
    // The dialog may change any setting: what it changes is remembered for a
    // later write-back of the loaded record.
    std::vector<StringPair> before;
    std::vector<String> all;
    model->GetAllKeys(all, false);
    for (const String& k : all) {
      String v;
      model->GetCurrentValue(k, v);
      before.emplace_back(k, v);
    }
    // With no dialog installed this is false, and the value just written is taken out again below.
    const bool accepted = dialog && dialog->Resolve(m_iSessionIndex, m_pParent, Translate(L"Conflict"), outside);
    if (accepted) {
      // Must come before the loop, because the snapshot was taken after the write above and holds
      // the new value for this key. With A in the job, B written and C chosen in the dialog, A is
      // recorded first and the later B is ignored.
      RememberResolved(key, previous);
      for (const StringPair& p : before) {
        String now;
        model->GetCurrentValue(p.key, now);
        if (now != p.value) RememberResolved(p.key, p.value);
      }
      // The conflicting settings' controls show the resolution in full.
      for (std::size_t i = 1; i < conflicts.size(); i += 2) {
        m_pSession->Changes().Mention(conflicts[i].key);
        // The record is refreshed too, so that a caller's loop reaching this key later does not
        // write the older value over the resolution.
        ReadSetting(settings, conflicts[i].key, false);
      }
    } else {
      // Restore: the conflict declined.
      m_pSession->WriteValue(key, previous);
    }
    // ApplySettings passes false and gets Plain even after a resolution. With true, a declined
    // conflict also gives Resolved, since the record is read again after `previous` was put back.
    if (!reread) return WriteOutcome::Plain;
    ReadSetting(settings, key, false);
    return WriteOutcome::Resolved;
  }

  // Constrained, but with no conflicts listed: no dialog is asked, and the session's filtered
  // pairs are applied directly, from the second list unless it is empty.
  std::vector<StringPair> first, second;
  std::vector<String> keys;
  m_pSession->GetFilteredKeyValues(first, second);
  const std::vector<StringPair>& resolution = second.empty() ? first : second;
  RememberResolved(key, previous);
  // The resolution and the value again are one pick's writes.
  const qvchange::ChangeSink::Batch batch = m_pSession->BeginChange();
  for (std::size_t i = 1; i < resolution.size(); i += 2) {
    String was;
    model->GetCurrentValue(resolution[i].key, was);
    RememberResolved(resolution[i].key, was);
    m_pSession->ApplyChange(QVUISession::Change::Alone(resolution[i].key, resolution[i].value));
    keys.push_back(resolution[i].key);
  }
  // The resolved keys' option flags are suspended only while the value is written again; the same
  // key list must go to both calls.
  std::vector<bool> flags;
  GetSession()->States().SuspendOptionFlags(keys, flags, false);
  m_pSession->ApplyChange(QVUISession::Change::Alone(key, value));
  GetSession()->States().RestoreOptionFlags(keys, flags);
  return WriteOutcome::Resolved;
}

// The first value recorded for a key stays. If resolutions take it from A to B and then to C, the
// list still says A, which is what a cancel has to write.
void QVTintkit::RememberResolved(const String& key, const String& value) {
  for (const StringPair& p : m_vResolvedBefore)
    if (p.key == key) return;
  m_vResolvedBefore.emplace_back(key, value);
}

int32_t QVTintkit::ApplySettings(TintkitSettings& settings, int32_t applied) {
  const ZQControlInfo* model = Model();
  if (!applied && model) {
    // Writing the loaded record back (a cancel): the settings that accepted
    // resolutions changed since then go back first, the record's keys among
    // them, so the job is as it was.
    for (const StringPair& p : m_vResolvedBefore) m_pSession->WriteValue(p.key, p.value);
  }
  // Emptied before the loop because WriteSetting adds to it; the write-back above must already
  // have used the old entries.
  m_vResolvedBefore.clear();
  for (const String& key : m_vColorKeys)
    if (model && model->FindControl(key)) WriteSetting(settings, key, false);
  // What this write resolved belongs to the record now written.
  if (applied) m_vResolvedBefore.clear();
  m_bApplied = static_cast<uint8_t>(applied & 0xff);
  return 0;
}

// Each key is still written after an earlier one was resolved; the result only tells the caller
// that at least one was.
bool QVTintkit::ApplySettingsChecked(TintkitSettings& settings) {
  const ZQControlInfo* model = Model();
  bool resolved = false;
  for (const String& key : m_vColorKeys)
    if (model && model->FindControl(key) && WriteSetting(settings, key, true) == WriteOutcome::Resolved)
      resolved = true;
  return resolved;
}

// Tests without writing. A value that is constrained but has no listed conflicts gives false:
// WriteSetting resolves that case without the dialog.
bool QVTintkit::WouldConflict(int32_t index, const String& display) {
  if (display.empty()) return false;
  const String key = KeyOfSettingIndex(index);
  const ZQControlInfo* model = Model();
  if (key.empty() || !model) return false;
  String value;
  if (model->DisplayToValue(key, display, value, false, 0) < 0) value.clear();
  bool constrained = false;
  model->IsOptionConstrained(StringPair(key, value), constrained);
  if (!constrained) return false;
  std::vector<StringPair> conflicts;
  bool listed = false;
  m_pSession->CheckValueConstrained(StringPair(key, value), conflicts, listed);
  return !conflicts.empty();
}

// The media dialogs' catalog and size-name controls: the checks of an entry
// against a side's settings, the catalog choices' conflict marks, a chosen
// family member and size name, the catalog controls' queries and the
// booklet maker's book-trim checks.
#include "quillset/ui/media/QVDlgMixedMedia.h"

#include <algorithm>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/Combo.h"

// ---- the checks of an entry and the choices' marks ----------------------------------------

bool QVDlgMixedMedia::CheckPaperCatalogEntry(const String& entryId, KeyValuePairList& refused, int context,
                                             const String& memberId) {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = Model();
  if (!s || !model) return true;
  KeyValuePairList entry;
  if (!memberId.empty())
    s->GetPaperCatalogRecordKeyValues(memberId, entry);
  else
    s->GetPaperCatalogKeyValues(entryId, entry);
  auto inEntry = [&entry](const String& key) {
    return std::any_of(entry.begin(), entry.end(), [&key](const StringPair& p) { return p.key == key; });
  };
  std::vector<StringPair> side, others;
  CollectPanelSettingValues(side, context != 0);
  for (StringPair p : side) {
    if (inEntry(p.key) || p.key == L"*ZQPCMID" || p.key == L"*ZQSizeName") continue;
    if (ZQMMSetting::IsWildcard(p.value)) model->GetCurrentValue(p.key, p.value);
    others.push_back(p);
  }
  bool fits = true;
  for (const StringPair& p : entry) {
    if (!model->FindControl(p.key)) continue;
    bool constrained = false;
    model->IsOptionConstrainedByAny(p, others, constrained);
    if (!constrained) continue;
    fits = false;
    if (FindPairValue(refused, p.key).empty()) {
      String shown;
      if (model->ValueToDisplay(p.key, p.value, shown) < 0 || shown.empty()) shown = p.value;
      refused.push_back(StringPair(p.key, shown));
    }
  }
  return fits;
}

void QVDlgMixedMedia::RefreshPanelCatalogRule(bool back) {
  if (!IsPanelActive(back)) return;
  if (QVUIMedia* panel = PanelOf(back)) panel->UpdateCatalogKeyControls();
}

void QVDlgMixedMedia::EnablePanelCatalogKeys(bool back) {
  if (QVUIMedia* panel = PanelOf(back)) panel->EnableCatalogKeyControls();
}

void QVDlgMixedMedia::RefreshCatalogChoices(bool back) {
  std::vector<StringPair> values;
  CollectPanelSettingValues(values, back);
  AdjustPanelValues(values, back);
  QVUIMedia* panel = PanelOf(back);
  if (!panel) return;
  KeyValuePairList conflicts(values.begin(), values.end());
  int covers = 0;
  for (QVUIBase* c : panel->Controls()) {
    if (!IsSettingControl(c)) continue;
    bool constrained = false;
    if (auto* sorted = dynamic_cast<QVUISortPC*>(c))
      constrained = sorted->RecheckOptions(conflicts, m_owner ? m_owner->GetWildcardText() : String());
    else if (auto* combo = dynamic_cast<QVUIComboBox*>(c))
      constrained = combo->MarkMixedMediaConflicts(conflicts, m_owner ? m_owner->GetWildcardText() : String());
    if (!constrained) continue;
    if (c->GetKey() == qvmedia::CoverKey() && qvmedia::ExaminesCoverChoice(back, ++covers))
      ExchangeCoverSides(dynamic_cast<QVUIComboBox*>(c));
    if (UpdateOkButton(c)) break;
  }
}

void QVDlgMixedMedia::ExchangeCoverSides(QVUIComboBox* choice) {
  CNComboBox* combo = choice ? choice->GetComboBox() : nullptr;
  if (!combo) return;
  std::vector<String> values;
  std::vector<bool> enabled;
  for (int i = 0; i < int(combo->GetCount()); ++i) {
    String value;
    if (!choice->DisplayToValue(String(combo->GetString(i)), value)) value.clear();
    values.push_back(value);
    enabled.push_back(combo->IsItemEnabled(i));
  }
  std::size_t first = 0, second = 0;
  if (!qvmedia::CoverSidesToExchange(values, enabled, first, second)) return;
  combo->SetItemEnabled(int(first), enabled[second]);
  combo->SetItemEnabled(int(second), enabled[first]);
  combo->Refresh();
}

// ---- the catalog and size-name controls' owner -----------------------------------------

void QVDlgMixedMedia::FillSizeNames(const String& familyId, const String& memberId, QVUIBase* from) {
  FillSideSizeNames(familyId, memberId, GetCheckContext(from) != 0);
}

void QVDlgMixedMedia::FillSideSizeNames(const String& familyId, const String& memberId, bool back) {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = Model();
  if (!s || !model) return;
  KeyValuePairList family;
  s->GetPaperCatalogKeyValues(familyId, family);
  family.RemoveAll(L"*ZQSizeName", false);
  family.RemoveAll(GetSizeKey(), false);
  family.RemoveAll(model->GetCustomSizeKey(), false);
  for (const StringPair& p : family) ShowListValue(*this, family, FindControlForKeySide(p.key, back));
  KeyValuePairList member;
  s->GetPaperCatalogRecordKeyValues(memberId, member);
  if (auto* name = dynamic_cast<QVUISizeName*>(FindControlForKeySide(L"*ZQSizeName", back))) {
    name->FillSizeList(familyId, FindPairValue(member, model->GetPageSizeKey()), false);
    String sizeName;
    s->GetPaperCatalogSizeText(familyId, memberId, sizeName);
    name->ApplySizeName(sizeName, familyId);
    name->SetValueText(sizeName);
  }
  QVUIMedia* panel = PanelOf(back);
  if (IsPanelActive(back) && panel) panel->UpdateCatalogKeyControls();
}

void QVDlgMixedMedia::SetSizeNameText(const String& text, QVUIBase* from) {
  if (QVUIBase* name = FindControlForKeySide(L"*ZQSizeName", GetCheckContext(from) != 0)) name->SetValueText(text);
}

int QVDlgMixedMedia::OnCatalogEvent(int id) {
  QVUIBase* control = FindControlById(id);
  auto* catalog = dynamic_cast<QVUIPaperCatalog*>(control);
  if (!catalog || control->GetControlKind() != qvui::kKindPaperCatalog) return 0;
  const bool back = GetCheckContext(control) != 0;
  EnablePanelCatalogKeys(back);
  if (catalog->CheckPageSizeMatch(false, String())) {
    KeyValuePairList chosen;
    CollectControlValue(chosen, control, this);
    if (!chosen.empty() && catalog->SelectEntry(chosen.front().value) >= 0) {
      RefreshPanelCatalogRule(back);
      return 1;
    }
  }
  // Refused or not selectable: the entry it had comes back.
  catalog->HasValidSelection(true);
  RefreshPanelCatalogRule(back);
  return 0;
}

int QVDlgMixedMedia::OnSizeNameEvent(int id) {
  QVUIBase* control = FindControlById(id);
  auto* name = dynamic_cast<QVUISizeName*>(control);
  if (!name || control->GetControlKind() != qvui::kKindSizeName) return 0;
  const bool back = GetCheckContext(control) != 0;
  EnablePanelCatalogKeys(back);
  KeyValuePairList chosen;
  CollectControlValue(chosen, control, this);
  int applied = 0;
  if (!chosen.empty()) applied = name->ApplySizeName(chosen.front().value, String()) >= 0 ? 1 : 0;
  String entryId, size;
  if (QVUIBase* catalog = FindControlForKeySide(L"*ZQPCMID", back)) ReadMediaControlValue(catalog, entryId);
  bool custom = false;
  if (QVUIBase* pageSize = FindControlForKeySide(GetSizeKey(), back)) {
    ReadMediaControlValue(pageSize, size);
    size = SizeTextOf(pageSize, size, custom);
    if (auto* sized = dynamic_cast<QVUIPageSize*>(pageSize); sized && !sized->GetCustomSizeValue().empty()) {
      size = sized->GetCustomSizeValue();
      custom = true;
    }
  }
  if (!entryId.empty() && !size.empty()) {
    name->FillSizeList(entryId, size, custom);
    if (!chosen.empty()) name->SetValueText(chosen.front().value);
  }
  RefreshPanelCatalogRule(back);
  return applied;
}

void QVDlgMixedMedia::OnCatalogQuery(QVCatalogEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == QVEVT_CHECK_CATALOG_ENTRY) {
    event.SetId(CheckCatalogIndex(event.GetId()));
    return;
  }
  if (type == QVEVT_CATALOG_RELOADED) {
    auto* control = dynamic_cast<QVUIBase*>(event.GetEventObject());
    if (!control) return;
    m_catalogReloaded = true;
    OnControlChanged(control, false);
    std::vector<StringPair> values;
    CollectPanelSettingValues(values, GetCheckContext(control) != 0);
    if (auto* sorted = dynamic_cast<QVUISortPC*>(control))
      sorted->RecheckOptions(KeyValuePairList(values.begin(), values.end()),
                             m_owner ? m_owner->GetWildcardText() : String());
    return;
  }
  // QVEVT_CHECK_CUSTOM_SIZE: a refused size is answered with the event's
  // own type.
  if (type == QVEVT_CHECK_CUSTOM_SIZE && !IsCustomSizeAcceptable()) event.SetId(int(type));
}

// ---- book-trim checks ------------------------------------------------------------------

void QVDlgMixedMedia::SetTrimCalculator(bmrules::BookletCalculator* calculator) {
  m_trimCalculator = calculator;
  auto* size = dynamic_cast<QVUIComboBox*>(FindControlForKey(GetSizeKey(), 0));
  if (!size) return;
  wxArrayString texts;
  size->GetItemTexts(texts, 0);
  if (!FilterChoiceTexts(size->GetKey(), texts)) return;
  if (texts.empty())
    size->Hide();
  else
    size->SetItems(texts, true);
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Layout();
  Refresh();
}

bool QVDlgMixedMedia::CheckTrimSize(wchar_t parameter, const String& text, bool catalogId, int32_t* reason) {
  if (reason) *reason = 0;
  if (!m_trimCalculator) return true;
  const ZQControlInfo* model = Model();
  if (!model) return false;
  QVUISession* s = GetUISession(GetInstance());
  bmrules::PaperCheck check;
  check.parameter = bmrules::ParameterForSide(parameter);
  check.value = text;
  check.catalogId = catalogId;
  check.namedBySize = true;
  check.valueShortEdge = !catalogId && s && s->IsShortEdgeFeed(text);
  return bmrules::CheckPaperSize(*model, *m_trimCalculator, check, reason);
}

bool QVDlgMixedMedia::IsCustomSizeAcceptable() {
  const ZQControlInfo* model = Model();
  if (!m_trimCalculator || m_trimParameter != L'm' || !model) return true;
  int32_t reason = 0;
  return CheckTrimSize(L'm', model->FormatCustomPageSize(-1), false, &reason) || reason == 1;
}

int QVDlgMixedMedia::CheckCatalogIndex(int index) {
  const ZQControlInfo* model = Model();
  if (!m_trimCalculator || !model) return -2;
  String booklet;
  model->GetCurrentValue(L"*ZQRIPBooklet", booklet);
  if (booklet.find(L"WrapCoverBook") == String::npos) return -2;
  if (index == -1) return 0;
  const String id = model->GetPaperCatalogEntryId(index);
  return CheckTrimSize(m_trimParameter, id, true, nullptr) ? index : -1;
}

bool QVDlgMixedMedia::FilterChoiceTexts(const String& key, wxArrayString& texts) {
  const ZQControlInfo* model = Model();
  if (!m_trimCalculator) return false;
  if (key != L"*ZQPCMID" || !model) return true;
  for (std::size_t i = texts.size(); i-- > 0;) {
    String value;
    if (model->DisplayToValue(key, String(texts[i]), value, false, 0) < 0) continue;
    if (value != L"-1" && !CheckTrimSize(m_trimParameter, value, true, nullptr)) texts.RemoveAt(i);
  }
  return true;
}

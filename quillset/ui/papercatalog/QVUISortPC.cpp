// The sorted catalog choice of a mixed-media entry.
#include <algorithm>

#include <wx/button.h>
#include <wx/utils.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/Combo.h"

namespace {

// Kept untranslated: ReloadCatalog stores this raw text, so FilterBySize skips both it and its
// translation before adding the row afresh.
const wchar_t kDocumentSetting[] = L"Document Setting";

}  // namespace

QVUISortPC::QVUISortPC(int instance, wxWindow* parent, const String& key, long style)
    : QVUIPaperCatalog(instance, parent, key, style, true) {
  Init();
}

QVUISortPC::QVUISortPC(int instance, wxWindow* parent, const String& key, const std::vector<String>& texts,
                       const std::vector<String>& ids, QVMediaEntrySource* panel, int entryKind, long style)
    : QVUIPaperCatalog(instance, parent, key, texts, ids, style, true), m_panel(panel), m_entryKind(entryKind) {
  Init();
}

void QVUISortPC::Init() {
  // The "Choose from Paper Catalog..." row stands in for the Select button.
  if (m_select) m_select->Hide();
  Bind(wxEVT_TEXT, &QVUISortPC::OnText, this);
}

// The row must be appended last, since OnText knows it only by its position. The separator is
// asked for at the index after the current last row, unless that last row is a separator already.
void QVUISortPC::AddChooseFromCatalogRow() {
  CNComboBoxBase* combo = GetInnerBox();
  if (!combo) return;
  const std::vector<int>& separators = combo->GetSeparators();
  const int last = combo->GetCount() - 1;
  if (last >= 0 && std::find(separators.begin(), separators.end(), last) == separators.end())
    combo->InsertSeparators({combo->GetCount()});
  String label = L"Choose from Paper Catalog";
  if (QVUISession* s = GetSession()) s->GetCatalogLabel(label, L"Choose from Paper Catalog");
  combo->Append(Translate(label) + "...", true);
}

void QVUISortPC::ReloadCatalog() {
  std::unique_ptr<wxBusyCursor> busy(m_firstReloadDone ? nullptr : new wxBusyCursor);
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  // Read before m_list is emptied, because the old list is what tells whether the document row was
  // on offer.
  const bool hadDocument = std::find(m_list.ids.begin(), m_list.ids.end(), String(L"*")) != m_list.ids.end();
  m_list = qvpc::CatalogList();
  m_catalogIds.clear();
  m_catalogTexts.clear();
  std::vector<bool> flags;
  // Suspended just for the panel's query; the restore must follow with the same keys and flags, or
  // the suspension would outlast the reload.
  if (model) GetSession()->States().SuspendOptionFlags(m_mediaKeys, flags, false);
  std::vector<String> texts, ids;
  if (m_givenLists && hadDocument) {
    texts.push_back(kDocumentSetting);
    ids.push_back(L"*");
  }
  if (m_panel) m_panel->GetEntryMedia(m_entryKind, GetKey(), texts, ids);
  if (model) GetSession()->States().RestoreOptionFlags(m_mediaKeys, flags);
  // The tab filter erases by one index from both vectors, so they must be equally long; a text
  // without an id gets an empty one.
  ids.resize(texts.size());
  // Tab inserts keep only tab stock while the job shifts tabs on the engine.
  if (m_entryKind == MMTabMedia && s && model && s->UsesEngineTabShift()) {
    // Runs from the back so that an erase does not shift entries still to be checked.
    for (std::size_t i = texts.size(); i-- > 0;) {
      String id;
      if (model->DisplayToValue(GetKey(), texts[i], id, false, 0) < 0 || id == L"-1") continue;
      KeyValuePairList settings;
      s->GetPaperCatalogKeyValues(id, settings);
      if (FindPairValue(settings, L"*ZQMediaType").find(L"Tab") == String::npos) {
        texts.erase(texts.begin() + long(i));
        ids.erase(ids.begin() + long(i));
      }
    }
  }
  // FilterBySize starts from these two lists each time, so they are stored before any size filter
  // touches the rows.
  m_catalogIds = ids;
  m_catalogTexts = texts;
  Regroup();
  ShowItemTexts();
  if (m_list.ids.size() > 1) BuildGroupSeparators();
  AddChooseFromCatalogRow();
  // ProcessEvent runs the parent's handlers before it returns, so during a first reload they still
  // find m_firstReloadDone false.
  if (wxWindow* parent = GetParent()) {
    QVCatalogEvent reloaded = MakeRisingEvent(QVEVT_CATALOG_RELOADED, 0, this);
    parent->GetEventHandler()->ProcessEvent(reloaded);
  }
  m_firstReloadDone = true;
}

void QVUISortPC::ShowRows() {
  ShowItemTexts();
  if (m_list.ids.size() > 1) BuildGroupSeparators();
  AddChooseFromCatalogRow();
}

// The dependents are updated even when a first reload is due. After that reload, an unchanged
// result or a missing session leaves the rows alone until OnEntryApplied clears the flag.
void QVUISortPC::ReloadCatalogOptions() {
  QVUISession* s = GetSession();
  const bool changed = s && s->UpdatePaperCatalogDependents(GetKey());
  if (!changed && m_firstReloadDone) return;
  ReloadCatalog();
}

// Only a text event from the inner box on its last row opens the picker: with 6 rows that is index
// 5, as 5 + 1 equals the count. Other events are skipped on to further handlers.
void QVUISortPC::OnText(wxCommandEvent& event) {
  CNComboBoxBase* combo = GetInnerBox();
  if (!combo || event.GetEventObject() != combo || GetSelectedIndex() + 1 != combo->GetCount()) {
    event.Skip();
    return;
  }
  // The catalog row: the picker, without the size filter while it runs.
  const bool filter = m_sizeFilter;
  // While m_sizeFilter is set, ResolveSizeFilter ignores an applied catalog entry outside the
  // family lookup. A successful choice leaves it clear, so the new entry's size can start a new
  // filter; a failed one puts the old state back.
  m_sizeFilter = false;
  if (!ApplyChoice(String(), false)) {
    m_sizeFilter = filter;
    // "*" keeps the document's own setting: an entry's value, never the job's.
    if (!HasValidSelection(!m_popup && m_currentId != L"*")) SelectIndex(0);
  }
}

void QVUISortPC::OnEntryApplied(const StringPair& applied, const String& memberId) {
  m_firstReloadDone = false;
  StringPair size;
  bool custom = false;
  if (ResolveSizeFilter(applied, size, memberId, custom)) FilterBySize(size, custom);
}

// Turns an applied pair into the size to filter by. False means the pair does not concern the
// filter and the rows stay as they are. True means FilterBySize must run, even when m_sizeFilter
// was just turned off, since the full list then has to come back.
bool QVUISortPC::ResolveSizeFilter(const StringPair& applied, StringPair& size, const String& id, bool& custom) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return false;
  const String sizeKey = model->GetPageSizeKey();
  const String customKey = IsDriverHostKind(GetHostKind()) ? String(L"*CustomPrintSize") : model->GetCustomPageSizeKey();
  const bool sizeApplied = applied.key == sizeKey;
  const bool familyLookup = model->IsConfigModeOn() && !id.empty();
  const bool entryApplied = (!m_sizeFilter || familyLookup) && applied.key == GetKey() && applied.value != L"-1";
  if (!sizeApplied && !entryApplied) return false;
  m_sizeFilter = true;
  size = applied;
  custom = false;
  // An applied catalog entry is replaced by its own page size. A size without a display text
  // counts as custom; one for which IsPageSizeKey holds takes its value from customKey instead.
  if (entryApplied) {
    size.key = sizeKey;
    KeyValuePairList settings;
    if (familyLookup)
      s->GetPaperCatalogRecordKeyValues(id, settings);
    else
      s->GetPaperCatalogKeyValues(applied.value, settings);
    size.value = FindPairValue(settings, sizeKey);
    String shown;
    if (!size.value.empty() && model->ValueToDisplayWithSize(sizeKey, size.value, shown, -1) < 0) custom = true;
    if (model->IsPageSizeKey(size)) {
      size.value = FindPairValue(settings, customKey);
      custom = true;
    }
    return true;
  }
  if (size.value.empty()) {
    // A fixed saddle cover keeps its size in force; otherwise an empty size
    // turns the filter off.
    if (m_staticSaddle && !m_fixedSize.value.empty()) {
      size = m_fixedSize;
      custom = m_fixedCustom;
      return true;
    }
    m_sizeFilter = false;
    return true;
  }
  // "*" stands for the job's current size, but a member id overrides that with the size of its
  // catalog entry. Either may yield "SameAsPageSize", so that is resolved after this step.
  if (size.value == L"*") {
    model->GetCurrentValue(sizeKey, size.value);
    if (!id.empty()) {
      KeyValuePairList settings;
      s->GetPaperCatalogKeyValues(id, settings);
      size.value = FindPairValue(settings, sizeKey);
    }
  }
  if (size.value == L"SameAsPageSize") model->GetCurrentValue(L"*PageSize", size.value);
  if (!size.value.empty()) {
    String shown;
    if (model->ValueToDisplayWithSize(sizeKey, size.value, shown, -1) < 0) custom = true;
    if (model->IsPageSizeKey(size)) {
      custom = true;
      int32_t w = 0, h = 0;
      ParseSizePair(w, h, model->FormatCustomPageSize(-1));
      // Both numbers are scaled by 1/1000: 8500 and 11000 become "8.500 11.000".
      size.value = String::Format(L"%.3f %.3f", w / 1000.0, h / 1000.0);
    }
  }
  if (m_staticSaddle && !size.value.empty()) {
    m_fixedSize = size;
    m_fixedCustom = custom;
  }
  return true;
}

// Works from the full lists, not from the rows on show, so a new size can bring back stocks that
// an earlier one dropped.
void QVUISortPC::FilterBySize(const StringPair& size, bool custom) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s) return;
  const String document = Translate(kDocumentSetting);
  String none;
  model->ValueToDisplay(GetKey(), L"-1", none);
  const std::vector<String> texts = m_catalogTexts, ids = m_catalogIds;
  m_occurrences.clear();
  std::vector<String> keptTexts, keptIds;
  qvpc::SizeRange range = m_range;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const String& t = texts[i];
    if (t == none || t == document || t == kDocumentSetting) continue;
    // Entries may share a display text. For "Bond", "Card", "Bond", k is 0, 0, 1, which lets
    // DisplayToValue tell the two "Bond" entries apart.
    const int k = int(std::count(texts.begin(), texts.begin() + long(i), t));
    String id;
    if (model->DisplayToValue(GetKey(), t, id, false, k) < 0) continue;
    const int index = model->FindPaperCatalogEntry(id);
    if (index != -1) {
      // The parent can veto an entry: a handler that sets the event's id to -1 drops it from the
      // list.
      QVCatalogEvent check = MakeRisingEvent(QVEVT_CHECK_CATALOG_ENTRY, index, this);
      if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(check);
      if (check.GetId() == -1) continue;
    }
    if (m_sizeFilter) {
      const bool matches = model->IsConfigModeOn()
                               ? s->ApplyPageSizePair(id, size, custom, range.width, range.height, range.InForce(), String())
                               : qvpc::EntryMatches(*model, *s, id, size, custom, range);
      if (!matches) continue;
    }
    // One slot for each kept stock; the "-1" and document rows added below get none in
    // m_occurrences.
    m_occurrences.push_back(k);
    keptTexts.push_back(t);
    keptIds.push_back(i < ids.size() ? ids[i] : id);
  }
  // "-1" first, then "Document Setting" (not for a booklet with a cover).
  const bool cover = qvpc::IsCoverBookletJob(*model);
  if (!keptTexts.empty()) {
    if (!cover) {
      keptTexts.insert(keptTexts.begin(), document);
      keptIds.insert(keptIds.begin(), L"*");
    }
    keptTexts.insert(keptTexts.begin(), none);
    keptIds.insert(keptIds.begin(), L"-1");
  } else {
    // With no stock left the order is reversed: the document row leads and "-1" follows, or "-1"
    // stands alone for a booklet with a cover.
    if (!cover) {
      keptTexts.push_back(document);
      keptIds.push_back(L"*");
    }
    keptTexts.push_back(none);
    keptIds.push_back(L"-1");
  }
  const qvpc::ModelCatalogFacts facts(model);
  m_list = qvpc::GroupCatalog(facts, keptIds, keptTexts, true);
  ShowItemTexts();
  if (m_list.ids.size() > 1) BuildGroupSeparators();
  AddChooseFromCatalogRow();
  if (!HasValidSelection(false)) SelectIndex(0);
}

// Returns whether some row is constrained. Rows without an entry index are passed over, except one
// that shows extraText while the control needs an extra option; that row is tested with an empty
// id.
bool QVUISortPC::RecheckOptions(const KeyValuePairList& conflicts, const String& extraText) {
  CNComboBoxBase* combo = GetInnerBox();
  const ZQControlInfo* model = GetModel();
  if (!combo || !model) return false;
  bool any = false;
  for (int row = 0; row < combo->GetCount(); ++row) {
    const int index = RowToEntryIndex(row);
    String id;
    if (index >= 0) {
      id = m_list.ids[std::size_t(index)];
    } else if (combo->GetString(row) != extraText || !NeedsExtraOption()) {
      continue;
    }
    bool constrained = false;
    for (const StringPair& c : conflicts) {
      StringPair by = c;
      if (by.value == L"*") model->GetCurrentValue(by.key, by.value);
      bool hit = false;
      model->IsOptionConstrainedBy(StringPair(GetKey(), id), by, hit);
      constrained = constrained || hit;
    }
    // Set for both outcomes, so a row disabled by an earlier call comes back once its conflict is
    // gone.
    combo->SetItemEnabled(row, !constrained);
    any = any || constrained;
  }
  combo->Refresh();
  return any;
}

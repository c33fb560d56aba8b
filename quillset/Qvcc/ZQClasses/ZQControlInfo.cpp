#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

#include <algorithm>
#include <utility>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraintHandler.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQIconInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
// The records that the job, list and template operations keep.
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"

namespace {

// The first texts of every model, made once: a model copies them.
const String& DefaultFont(int pdl) {
  static const String kArial(L"Arial"), kHelvetica(L"Helvetica");
  return pdl == 1 ? kArial : kHelvetica;
}

const String& DefaultOEM() {
  static const String kOEM(L"Zqn");
  return kOEM;
}

}  // namespace

ZQControlInfo::ZQControlInfo(bool convert, bool bidi, int& scope, int& pdl, int& lang, bool makeReady)
    : m_strDefaultFont(DefaultFont(pdl)),
      m_strOEM(DefaultOEM()),
      m_zqPDL(pdl),
      m_Scope(scope),
      m_zqLang(lang),
      m_bConvert(convert),
      m_bBidi(bidi),
      m_bMakeReady(makeReady),
      m_uConstraintSearchBudget(ZQConstraintHandler::kDefaultSearchBudget) {
  InstallNoValueMarker();
  m_pGroupControl.emplace(convert && pdl != 1);
  // The same record for every model of a layout: made once, only read.
  const std::vector<StringPair>& aliases = m_pGroupControl->GetLinkedKeyPairs();
  auto make = [&aliases] {
    ZQIconInfo* icons = new ZQIconInfo;
    icons->SetAliases(&aliases);
    return icons;
  };
  if (m_pGroupControl->IsStandardLayout()) {
    static const ZQIconInfo* const kStandard = make();
    m_pIconInfo = kStandard;
  } else {
    static const ZQIconInfo* const kPlain = make();
    m_pIconInfo = kPlain;
  }
}

namespace {

// A record deleted out of line: the model's destructor, which passes over the
// records a model never made, stays a short run of tests.
template <class T>
[[gnu::noinline]] void DeleteRecord(T* record) {
  delete record;
}

template <class T>
void Drop(OwnedPtr<T>& record) {
  if (T* r = record.release()) DeleteRecord(r);
}

}  // namespace

ZQControlInfo::~ZQControlInfo() {
  // The records go in this order: the settings outlive what refers to them,
  // and the templates, whose ranges use the mixed-media model's default
  // entries, go before that model.
  Drop(m_pJobTemplateInfo);
  Drop(m_pSavedJobTemplateInfo);
  m_pIconInfo = nullptr;
  ClearConstraints();
  Drop(m_pMultiJobInfo);
  Drop(m_pOfficeCtlInfo);
  Drop(m_pMixedMediaInfo);
  Drop(m_pPaperCatalogFamilyInfo);
  Drop(m_pHuecraftExpertInfo);
  Drop(m_pCustomPageSizeInfo);
  Drop(m_pCustomPrintSizeInfo);
  Drop(m_pWatermarkInfo);
  m_pGroupControl.reset();
  while (m_pNoteRooms) {
    void* next = *static_cast<void**>(m_pNoteRooms);
    ::operator delete(m_pNoteRooms);
    m_pNoteRooms = next;
  }
  Drop(m_pSPDMappingInfo);
  Drop(m_pEnDVMappingInfo);
  Drop(m_pTrayInfo);
  Drop(m_pPadBackCoverInfo);
  Drop(m_pSlipSheetInfo);
  Drop(m_pCoverPageInfo);
  Drop(m_pSizeCatalogInfo);
}

ZQSeldomMembers& ZQControlInfo::EditSeldom() {
  if (!m_pSeldom) m_pSeldom = std::make_unique<ZQSeldomMembers>();
  return *m_pSeldom;
}

const ZQSeldomMembers& ZQControlInfo::NoSeldomMembers() {
  static const ZQSeldomMembers none;
  return none;
}

// ---- Controls and the group tree ----

ZQControl* ZQControlInfo::LookUpControl(const String& key) const { return m_pGroupControl->FindControl(key); }

ZQControl* ZQControlInfo::LookUpControl(const wchar_t* key) const { return m_pGroupControl->FindControl(key); }

ZQControl* ZQControlInfo::LookUpControl(ZQFixedKey key) const { return m_pGroupControl->FindControl(key); }

namespace {

ZQSettingControl* AsSetting(ZQControl* c) {
  return c && c->GetKind() != ZQControl::kPlain ? static_cast<ZQSettingControl*>(c) : nullptr;
}

}  // namespace

ZQSettingControl* ZQControlInfo::LookUpSettingControl(const String& key) const { return AsSetting(LookUpControl(key)); }

ZQSettingControl* ZQControlInfo::LookUpSettingControl(const wchar_t* key) const {
  return AsSetting(LookUpControl(key));
}

ZQSettingControl* ZQControlInfo::LookUpSettingControl(ZQFixedKey key) const { return AsSetting(LookUpControl(key)); }

ZQOptionControl* ZQControlInfo::LookUpOptionControl(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c ? c->AsOptionControl() : nullptr;
}

ZQOptionControl* ZQControlInfo::LookUpOptionControl(const wchar_t* key) const {
  ZQControl* c = LookUpControl(key);
  return c ? c->AsOptionControl() : nullptr;
}

ZQOptionControl* ZQControlInfo::LookUpOptionControl(ZQFixedKey key) const {
  ZQControl* c = LookUpControl(key);
  return c ? c->AsOptionControl() : nullptr;
}

const ZQControl* ZQControlInfo::FindControl(ZQFixedKey key) const { return LookUpControl(key); }

ZQControl* ZQControlInfo::FindControl(ZQFixedKey key) { return LookUpControl(key); }

const ZQSettingControl* ZQControlInfo::FindSettingControl(ZQFixedKey key) const { return LookUpSettingControl(key); }

ZQSettingControl* ZQControlInfo::FindSettingControl(ZQFixedKey key) { return LookUpSettingControl(key); }

const ZQOptionControl* ZQControlInfo::FindOptionControl(ZQFixedKey key) const { return LookUpOptionControl(key); }

ZQOptionControl* ZQControlInfo::FindOptionControl(ZQFixedKey key) { return LookUpOptionControl(key); }

ZQControl* ZQControlInfo::CreateSettingControl(const String& group, uint32_t typeCode, const String& flagWords,
                                               const ZQControlKey& key, bool atFront) {
  std::unique_ptr<ZQControl> c;
  switch (typeCode) {
    case 1: case 2: case 4: case 5: case 17: case 31:
      c = std::make_unique<ZQOptionControl>(this, group, key, typeCode, flagWords);
      break;
    case 3: case 6:
      c = std::make_unique<ZQValueControl>(this, group, key, typeCode, flagWords);
      break;
    case 7:
      c = std::make_unique<ZQNoteControl>(this, group, key, typeCode, flagWords, 1024);
      break;
    default:
      return nullptr;
  }
  return AdoptSettingControl(std::move(c), atFront);
}

namespace {

// Out of line, so that a registration outside the driver saves no registers
// for it.
[[gnu::noinline]] bool HiddenInDriver(const ZQControl* control) { return control->HasFlag(L"NoTolvaDriverUI"); }

}  // namespace

bool ZQControlInfo::RegisterSettingControl(ZQControl* control, bool atFront) {
  if (!m_pGroupControl->RegisterControl(control, atFront)) return false;
  if (IsDriverScope() && HiddenInDriver(control)) control->m_bHiddenInDriver = true;
  return true;
}

ZQResult ZQControlInfo::AddControlToGroup(const StringPair& nameTitle, bool atFront) {
  return m_pGroupControl->AddGroup(nameTitle, atFront);
}

ZQResult ZQControlInfo::AddControlToGroup(const String& name, const String& title, bool atFront) {
  return m_pGroupControl->AddGroup(name, title, atFront);
}

ZQResult ZQControlInfo::AddFixedPane(int32_t id, const String& title, bool atFront) {
  return m_pGroupControl->AddFixedPane(id, title, atFront);
}

ZQResult ZQControlInfo::AddSubGroup(const String& group, const StringPair& nameTitle, const String& parent) {
  return m_pGroupControl->AddSubGroup(group, nameTitle, parent);
}

void ZQControlInfo::UnlinkControl(ZQControl* control) {
  if (!control) return;
  DropRootsOf(control, nullptr);
  std::vector<ZQControl*> all;
  m_pGroupControl->GetRegisteredControls(all);
  if (ZQOptionControl* own = dynamic_cast<ZQOptionControl*>(control))
    for (ZQOption* o : own->GetOptions())
      for (ZQControl* c : all)
        if (c != control) c->RemoveConstraintsFor(o);
  for (ZQControl* c : all) {
    ZQOptionControl* other = dynamic_cast<ZQOptionControl*>(c);
    if (!other || c == control) continue;
    for (ZQOption* o : other->GetOptions())
      if (o) o->RemoveConstraintsFromKey(control->GetKey());
  }
}

ZQResult ZQControlInfo::RemoveGroup(const String& group) {
  std::vector<String> keys;
  if (m_pGroupControl->GetGroupKeys(group, keys, false) == ZQ_OK)
    for (const String& key : keys) UnlinkControl(FindControl(key));
  m_pGroupControl->RemoveGroup(group);
  return ZQ_OK;
}

ZQResult ZQControlInfo::RemoveControl(const String& key) {
  UnlinkControl(FindControl(key));
  return m_pGroupControl->RemoveControl(key);
}

bool ZQControlInfo::HasGroup(const String& group) const { return m_pGroupControl->FindGroupIndex(group) >= 0; }

ZQResult ZQControlInfo::GetGroupKeys(const String& group, std::vector<String>& keys, bool onlyMainPane) const {
  return m_pGroupControl->GetGroupKeys(group, keys, onlyMainPane);
}

ZQResult ZQControlInfo::GetGroupOfKey(const String& key, String& group) const {
  return m_pGroupControl->GetGroupOfKey(key, group);
}

ZQResult ZQControlInfo::GetVisibleGroups(std::vector<StringPair>& groups, bool withFixedPanes) const {
  m_pGroupControl->GetDisplayGroups(groups, withFixedPanes);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetSubGroupKeys(const String& group, const String& subGroup, std::vector<String>& keys) const {
  return m_pGroupControl->GetSubGroupKeys(group, subGroup, keys);
}

ZQResult ZQControlInfo::GetSubGroupText(const String& group, const String& subGroup, String& text) const {
  return m_pGroupControl->GetSubGroupTitle(group, subGroup, text);
}

ZQResult ZQControlInfo::GetSubGroups(const String& group, std::vector<StringPair>& subGroups) const {
  m_pGroupControl->GetSubGroups(group, subGroups);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetSubGroupExtra(String& text, const String& group, const String& subGroup) const {
  text = m_pGroupControl->GetSubGroupParent(group, subGroup);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetAllControls(std::vector<const ZQControl*>& controls) const {
  std::vector<ZQControl*> all;
  m_pGroupControl->CollectControls(all);
  controls.insert(controls.end(), all.begin(), all.end());
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetAllControls(std::vector<ZQControl*>& controls) {
  m_pGroupControl->CollectControls(controls);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetAllKeys(std::vector<String>& keys, bool withInstallable) const {
  m_pGroupControl->GetAllKeys(keys, withInstallable);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetKeysWithFlag(std::vector<String>& keys, const String& word) const {
  m_pGroupControl->GetKeysWithFlag(keys, word);
  return ZQ_OK;
}

ZQResult ZQControlInfo::AssignPaneIds() { return m_pGroupControl ? m_pGroupControl->ApplyStandardLayout() : ZQ_FAILED; }

// ---- Values by key ----

ZQResult ZQControlInfo::GetCurrentValue(const String& key, String& value) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  // A setting's GetCurrentValue writes the whole value or, failing, leaves it.
  return s ? s->GetCurrentValue(value) : ZQ_FAILED;
}

namespace {

// An option setting takes only one of its options (or no value) through the
// model's setters; what it does not offer is refused and nothing changes.
bool ModelRefusesValue(const ZQControl* c, const String& value) {
  const ZQOptionControl* options = c ? c->AsOptionControl() : nullptr;
  return options && !options->TakesValue(value);
}

}  // namespace

ZQResult ZQControlInfo::SetCurrentValue(const String& key, const String& value) {
  ZQControl* c = m_pGroupControl->FindControl(key);
  if (ModelRefusesValue(c, value)) return ZQ_FAILED;
  if (c && c->HasDirectOptionWrites()) return static_cast<ZQOptionControl*>(c)->SetOptionForJobs(value);
  ZQSettingControl* s = AsSetting(c);
  return s ? s->SetValueForJobs(value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetCurrentValueOnly(const String& key, const String& value) {
  ZQSettingControl* s = FindSettingControl(key);
  if (ModelRefusesValue(s, value)) return ZQ_FAILED;
  return s ? s->SetCurrentValue(value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetDefaultValue(const String& key, String& value) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->GetDefaultValue(value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetDefaultValue(const String& key, const String& value) {
  ZQSettingControl* s = FindSettingControl(key);
  return s ? s->SetDefaultValueForJobs(value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetPPDDefault(const String& key, String& value) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->GetPPDDefault(value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::ValidateValueForKey(const StringPair& keyValue) const {
  ZQSettingControl* s = LookUpSettingControl(keyValue.key);
  return s ? s->IsValidValue(keyValue.value) : ZQ_FAILED;
}

bool ZQControlInfo::HasFlag(const String& key, const String& word) const {
  ZQControl* c = LookUpControl(key);
  return c && c->HasFlag(word);
}

ZQResult ZQControlInfo::GetValueRange(const String& key, String& minimum, String& maximum, int32_t* step,
                                      uint32_t* decimals) const {
  ZQValueControl* v = dynamic_cast<ZQValueControl*>(LookUpControl(key));
  if (!v) return ZQ_FAILED;
  v->GetMinimumText(minimum);
  v->GetMaximumText(maximum);
  if (step) *step = v->GetStep();
  if (decimals) *decimals = v->GetDecimalPlaces();
  return ZQ_OK;
}

ZQResult ZQControlInfo::ValueToDisplay(const String& key, const String& value, String& display) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->ValueToDisplay(value, display) : ZQ_FAILED;
}

ZQResult ZQControlInfo::ValueToDisplayWithSize(const String& key, const String& value, String& display,
                                               int job) const {
  if (key == GetCustomPageSizeKey() && m_pCustomPageSizeInfo)
    return m_pCustomPageSizeInfo->ValueToDisplayInUnit(value, m_pCustomPageSizeInfo->GetUnit(job), display);
  return ValueToDisplay(key, value, display);
}

String ZQControlInfo::ShownValueText(const String& key, const String& value, int job) const {
  String display;
  if (ValueToDisplayWithSize(key, value, display, job) >= 0 && !display.empty()) return display;
  const ZQOptionControl* options = LookUpOptionControl(key);
  return options && !options->FindOption(value) ? options->UnlistedValueText(value) : value;
}

void ZQControlInfo::SetServerTextLookup(ServerTextLookup lookup) {
  m_serverTexts = std::move(lookup);
  m_serverTextsAsked.clear();
}

String ZQControlInfo::GetServerText(const String& context, const String& key) const {
  if (!m_serverTexts || key.empty()) return String();
  const std::pair<String, String> asked(context, key);
  auto it = m_serverTextsAsked.find(asked);
  if (it == m_serverTextsAsked.end()) it = m_serverTextsAsked.emplace(asked, m_serverTexts(context, key)).first;
  return it->second;
}

ZQResult ZQControlInfo::DisplayToValue(const String& key, const String& display, String& value, bool flag,
                                       int index) const {
  if (m_pCustomPageSizeInfo && (key == L"*CustomPageSize" || key == L"*CustomPrintSize"))
    return m_pCustomPageSizeInfo->DisplayToValue(display, value);
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->DisplayToValue(display, value, index) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetOptionCount(const String& key, int& count) const {
  ZQOptionControl* o = LookUpOptionControl(key);
  return o ? o->GetOptionCount(count) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetOptionKeyAt(const String& key, int index, String& keyword) const {
  ZQOptionControl* o = LookUpOptionControl(key);
  return o ? o->GetOptionKeyAt(index, keyword) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetOptionKeys(const String& key, std::vector<String>& keys) const {
  ZQOptionControl* o = LookUpOptionControl(key);
  return o ? o->GetAvailableOptionKeys(keys) : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetOptionAvailable(const String& key, const String& option, bool available) {
  ZQOptionControl* o = FindOptionControl(key);
  return o ? o->SetOptionAvailable(option, available) : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetControlOptions(const String& key, const std::vector<StringPair>& options, bool remember) {
  ZQOptionControl* o = FindOptionControl(key);
  if (!o) return ZQ_FAILED;
  if (remember) {
    ZQAppendPairCopy(m_szLocStrings, key, ZQTextPool::Empty());
    for (const StringPair& p : options) ZQAppendPairCopy(m_szLocStrings, p.key, p.value);
  }
  return o->AppendOptions(options);
}

ZQResult ZQControlInfo::SetDefaultOptionAvailable(const String& key, bool available) {
  ZQOptionControl* o = FindOptionControl(key);
  return o ? o->SetOptionAvailable(MakeDefaultKey(key), available) : ZQ_FAILED;
}

String ZQControlInfo::MakeDefaultKey(const String& key) { return key.Mid(1) + L"DEF"; }

ZQResult ZQControlInfo::IsJobValueChanged(const String& key, int job, bool& changed) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->IsJobValueChanged(job, changed) : ZQ_FAILED;
}

// ---- Jobs of a multi-job edit ----

ZQResult ZQControlInfo::CreateMultiJobInfo() {
  if (!m_pMultiJobInfo) m_pMultiJobInfo = std::make_unique<ZQMultiJobInfo>(this);
  return ZQ_OK;
}

ZQResult ZQControlInfo::AddJob() {
  if (!m_pMultiJobInfo) return ZQ_FAILED;
  const int jobs = m_pMultiJobInfo->GetJobCount();
  std::vector<String> keys;
  GetAllKeys(keys, !m_bBidi);
  for (const String& key : keys)
    if (ZQSettingControl* s = FindSettingControl(key)) s->AddJob();
  // Every key of the model: also a setting it made itself outside the
  // description's groups (the imposition template of a description without
  // a Layout pane), so that its value reaches the jobs.
  std::vector<ZQControl*> registered;
  m_pGroupControl->GetRegisteredControls(registered);
  for (ZQControl* c : registered) {
    ZQSettingControl* s = AsSetting(c);
    if (!s || s->GetJobCount() > jobs || (m_bBidi && c->GetGroupName() == L"ZQPPInstallableOptions")) continue;
    while (s->GetJobCount() <= jobs) s->AddJob();
  }
  m_pMultiJobInfo->CountAddedJob();
  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings()) m_pMixedMediaInfo->GetSettings()->AddJob();
  return ZQ_OK;
}

void ZQControlInfo::SetSelectedJobs(const std::vector<int>& jobs) {
  if (m_pMultiJobInfo) m_pMultiJobInfo->m_vecSelectedJobs = jobs;
}

void ZQControlInfo::GetSelectedJobs(std::vector<int>& jobs) const {
  if (m_pMultiJobInfo) jobs = m_pMultiJobInfo->m_vecSelectedJobs;
}

const std::vector<int>& ZQControlInfo::GetSelectedJobList() const {
  static const std::vector<int> none;
  return m_pMultiJobInfo ? m_pMultiJobInfo->m_vecSelectedJobs : none;
}

ZQResult ZQControlInfo::GetJobValue(int job, StringPair& keyValue) const {
  ZQSettingControl* s = LookUpSettingControl(keyValue.key);
  return s ? s->GetJobValue(job, keyValue.value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetJobOriginalValue(int job, StringPair& keyValue) const {
  ZQSettingControl* s = LookUpSettingControl(keyValue.key);
  return s ? s->GetJobLoadedValue(job, keyValue.value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetJobValue(int job, const StringPair& keyValue) {
  ZQSettingControl* s = FindSettingControl(keyValue.key);
  if (ModelRefusesValue(s, keyValue.value)) return ZQ_FAILED;
  return s ? s->SetJobValue(job, keyValue.value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::RestoreJobValue(int job, const StringPair& keyValue) {
  ZQSettingControl* s = FindSettingControl(keyValue.key);
  return s ? s->SetJobValue(job, keyValue.value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetJobOriginalValue(int job, const StringPair& keyValue) {
  ZQSettingControl* s = FindSettingControl(keyValue.key);
  return s ? s->SetJobLoadedValue(job, keyValue.value) : ZQ_FAILED;
}

// ---- Constraints ----

ZQResult ZQControlInfo::AddUIConstraint(const StringPair& a, const StringPair& b, bool bothWays, uint8_t tag) {
  ZQControl* settingA = FindControl(a.key);
  ZQControl* settingB = FindControl(b.key);
  ZQOptionControl* optionsA = settingA ? settingA->AsOptionControl() : nullptr;
  if (!settingB || !optionsA) return ZQ_FAILED;
  ZQOption* optionA = nullptr;
  if (!a.value.empty() && !(optionA = optionsA->FindOption(a.value))) return ZQ_FAILED;
  ZQOption* optionB = nullptr;
  if (!b.value.empty()) {
    ZQOptionControl* optionsB = settingB->AsOptionControl();
    if (optionsB && !(optionB = optionsB->FindOption(b.value))) return ZQ_FAILED;
  }
  ZQConstraint* first = new ZQConstraint(settingA, optionA, true, true, false);
  if (!ZQConstraint::AttachTo(first, settingB, optionB)) {
    delete first;
    return ZQ_FAILED;
  }
  first->m_uMarker = tag;
  if (!bothWays) return ZQ_OK;
  ZQConstraint* second = new ZQConstraint(settingB, optionB, true, true, false);
  if (!ZQConstraint::AttachTo(second, settingA, optionA)) {
    delete second;
    return ZQ_FAILED;
  }
  second->m_uMarker = tag;
  return ZQ_OK;
}

ZQResult ZQControlInfo::AddUIConstraintPairs(const std::vector<StringPair>& pairs) {
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) AddUIConstraint(pairs[i], pairs[i + 1], false, 0);
  ParseBookExtraConditions();
  return ZQ_OK;
}

void ZQControlInfo::SetRoot(int slot, ZQConstraint* constraint) {
  ZQConstraint*& root = m_pConstraintRoots[slot];
  bool& owned = slot == 0 ? m_isDynamic0 : m_isDynamic1;
  if (constraint != root) {
    if (root) {
      if (owned)
        delete root;
      else
        ReleaseConstraint(root);
    }
    root = constraint;
    // A shared root stays alive while it is a root, even when its options let go.
    if (constraint && !constraint->m_bTemporary) ++constraint->m_iRefCount;
  }
  owned = constraint ? constraint->m_bTemporary : false;
}

void ZQControlInfo::SetConstraintPair(ZQConstraint* requested, ZQConstraint* blocking) {
  SetRoot(0, requested);
  SetRoot(1, blocking);
}

void ZQControlInfo::SetConstraintPairFromKeys(const StringPair& blocking, const StringPair& requested) {
  SetConstraintPair(new ZQConstraint(this, requested, true, false, true),
                    new ZQConstraint(this, blocking, true, true, true));
}

void ZQControlInfo::ClearConstraints() {
  SetRoot(0, nullptr);
  SetRoot(1, nullptr);
}

const ZQConstraint* ZQControlInfo::GetConstraintRoot(int index) const {
  return index == 0 || index == 1 ? m_pConstraintRoots[index] : nullptr;
}

ZQConstraint* ZQControlInfo::GetConstraintRoot(int index) {
  return index == 0 || index == 1 ? m_pConstraintRoots[index] : nullptr;
}

void ZQControlInfo::DropRootsOf(const ZQControl* control, const ZQOption* option) {
  for (int slot = 0; slot < 2; ++slot) {
    ZQConstraint* r = m_pConstraintRoots[slot];
    if (!r) continue;
    bool refers = option && r->GetOption() == option;
    if (control && (r->GetOwner() == control || (r->GetOption() && control->OwnsOption(r->GetOption()))))
      refers = true;
    if (refers) SetRoot(slot, nullptr);
  }
}

bool ZQControlInfo::CheckConstraints(std::vector<StringPair>& conflicts, std::vector<StringPair>& changes) {
  if (!m_pConstraintRoots[0] || !m_pConstraintRoots[1]) return false;
  ZQConstraintHandler handler(this, m_pConstraintRoots[0], m_pConstraintRoots[1], m_uConstraintSearchBudget);
  bool resolvable = handler.TakeResult(conflicts, changes);
  m_uLastSearchTries = handler.GetCandidateTries();
  m_bLastSearchCutOff = handler.IsBudgetExhausted();
  return resolvable;
}

bool ZQControlInfo::GetOptionFlag(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetKind() != ZQControl::kPlain && c->AreConstraintsInForce();
}

bool ZQControlInfo::SetOptionFlag(const String& key, bool on) {
  ZQControl* c = FindControl(key);
  if (!c) return false;
  bool previous = c->AreConstraintsInForce();
  c->SetConstraintsInForce(on);
  return previous;
}

void ZQControlInfo::SetOptionFlagForKeys(const std::vector<String>& keys, std::vector<bool>& bits, bool on) {
  for (const String& key : keys) bits.push_back(SetOptionFlag(key, on));
}

void ZQControlInfo::RestoreOptionFlagForKeys(const std::vector<String>& keys, const std::vector<bool>& bits) {
  // Last first, so that a key listed twice gets back the flag it had before
  // its first save.
  for (size_t i = std::min(keys.size(), bits.size()); i-- > 0;)
    if (ZQControl* c = FindControl(keys[i])) c->SetConstraintsInForce(bits[i]);
}

ZQResult ZQControlInfo::IsOptionConstrained(const StringPair& keyValue, bool& constrained) const {
  constrained = false;
  ZQOptionControl* o = LookUpOptionControl(keyValue.key);
  if (!o) return ZQ_FAILED;
  return o->IsOptionConstrained(keyValue.value, constrained, nullptr);
}

ZQResult ZQControlInfo::IsOptionConstrainedForJobs(const StringPair& keyValue, const std::vector<int>& jobs,
                                                   bool& constrained) {
  std::vector<int> merged = jobs;
  std::swap(m_vecSelectedJobs, merged);
  const ZQResult r = IsOptionConstrained(keyValue, constrained);
  std::swap(m_vecSelectedJobs, merged);
  return r;
}

ZQResult ZQControlInfo::IsOptionConstrainedBy(const StringPair& p, const StringPair& q, bool& constrained) const {
  constrained = false;
  ZQOptionControl* settingQ = LookUpOptionControl(q.key);
  ZQOption* optionQ = settingQ ? settingQ->FindOption(q.value) : nullptr;
  ZQOptionControl* settingP = LookUpOptionControl(p.key);
  if (!settingP || !optionQ) return ZQ_FAILED;
  ZQResult r = settingP->IsOptionBlockedBy(p.value, optionQ, constrained);
  if (!constrained && q.key == L"*ZQVVPreference") {
    int k = -1;
    settingQ->GetOptionIndex(optionQ, k);
    // The first choice tests bit 31; the choices after the 32nd own no bit.
    ZQOption* optionP = settingP->FindOption(p.value);
    if (optionP && k >= 0 && k <= 32) constrained = (optionP->m_uPreferenceMask & (1u << ((k - 1) & 31))) == 0;
  }
  return r;
}

ZQResult ZQControlInfo::IsOptionInMixedMediaUse(const StringPair& keyValue, bool& used, int job) const {
  used = false;
  ZQOptionControl* o = LookUpOptionControl(keyValue.key);
  if (!m_pMixedMediaInfo || !o) return ZQ_FAILED;
  ZQConstraint* scratch = nullptr;
  used = m_pMixedMediaInfo->CheckConstraint(o->FindOption(keyValue.value), o, &scratch, 0);
  return ZQ_OK;
}

ZQResult ZQControlInfo::RemoveConstraintsOnOption(const ZQOption* option) {
  DropRootsOf(nullptr, option);
  std::vector<ZQControl*> all;
  m_pGroupControl->GetRegisteredControls(all);
  for (ZQControl* c : all) c->RemoveConstraintsFor(option);
  return ZQ_OK;
}

ZQResult ZQControlInfo::DuplicateConstraintsOfOption(ZQOption* newOption, const ZQOption* oldOption) {
  std::vector<ZQControl*> all;
  m_pGroupControl->GetRegisteredControls(all);
  for (ZQControl* c : all) c->CopyConstraintsTo(newOption, oldOption);
  return ZQ_OK;
}

int ZQControlInfo::GetPreferenceIndex(int& index) const {
  // Every checked change asks: the setting is looked up again only after
  // the registered controls changed.
  const uint64_t registrations = m_pGroupControl->GetRegistrationCount();
  if (registrations != m_uPreferenceLookup) {
    m_pPreferenceSetting = LookUpOptionControl(L"*ZQVVPreference");
    m_uPreferenceLookup = registrations;
  }
  ZQOptionControl* o = m_pPreferenceSetting;
  if (!o || o->GetOptions().empty()) return ZQ_FAILED;
  int i = -1;
  if (o->GetOptionIndex(o->FindOption(o->CurrentValue()), i) < 0) return ZQ_FAILED;
  index = i;
  return ZQ_OK;
}

// ---- Custom sizes ----

ZQResult ZQControlInfo::CreateCustomPageSizeInfo() {
  m_pCustomPageSizeInfo.reset();  // the old record goes before the new one is made
  static const CustomSizeKeys* const kKeys =
      new CustomSizeKeys(L"*ZQCustomPrintSizeWidth", L"*ZQCustomPrintSizeHeight", L"*ZQCustomPrintSizeUnits");
  m_pCustomPageSizeInfo = std::make_unique<ZQCustomSizeInfo>(*kKeys, this);
  m_pCustomPageSizeInfo->GetWidthRange(m_szBodyWidth[0], m_szBodyWidth[1]);
  m_pCustomPageSizeInfo->GetHeightRange(m_szBodyHeight[0], m_szBodyHeight[1]);
  return ZQ_OK;
}

ZQResult ZQControlInfo::CreateCustomDocumentSizeInfo() {
  m_pCustomPrintSizeInfo.reset();  // the old record goes before the new one is made
  static const CustomSizeKeys* const kKeys = new CustomSizeKeys(
      L"*ZQCustomDocumentSizeWidth", L"*ZQCustomDocumentSizeHeight", L"*ZQCustomDocumentSizeUnits");
  m_pCustomPrintSizeInfo = std::make_unique<ZQCustomSizeInfo>(*kKeys, this);
  return ZQ_OK;
}

String ZQControlInfo::GetCustomWidthKey() const {
  return m_pCustomPageSizeInfo ? m_pCustomPageSizeInfo->GetWidthKey() : String();
}

String ZQControlInfo::GetCustomHeightKey() const {
  return m_pCustomPageSizeInfo ? m_pCustomPageSizeInfo->GetHeightKey() : String();
}

String ZQControlInfo::GetCustomUnitsKey() const {
  return m_pCustomPageSizeInfo ? m_pCustomPageSizeInfo->GetUnitKey() : String();
}

String ZQControlInfo::GetCustomUnits() const {
  return m_pCustomPageSizeInfo ? m_pCustomPageSizeInfo->GetOwnUnit() : String();
}

String ZQControlInfo::GetDisplayUnits() const {
  String unit = GetCustomUnits();
  return unit == L"Point" ? String(L"Inch") : unit;
}

void ZQControlInfo::SetCustomSizeUnit(const String& unit) {
  if (m_pCustomPageSizeInfo) m_pCustomPageSizeInfo->SetUnit(unit);
  if (m_pCustomPrintSizeInfo) m_pCustomPrintSizeInfo->SetUnit(unit);
}

// ---- Colour expert, icons, mixed media, paper catalog ----

ZQResult ZQControlInfo::PrepareColorMode() {
  m_pHuecraftExpertInfo.reset();
  static constexpr ZQFixedKey kMode(L"*ZQColorMode"), kProfile(L"*ZQOutProfile");
  if (!FindControl(kMode)) {
    ZQControl* profile = FindControl(kProfile);
    if (!profile) return ZQ_FAILED;
    ZQControl* mode = AdoptSettingControl(
        std::make_unique<ZQOptionControl>(this, profile->GetGroupName(), StringPair(L"*ZQColorMode", L"Huecraft"), 1,
                                          String()),
        false);
    if (!mode) return ZQ_FAILED;
    mode->m_bSynthetic = true;
    mode->m_bResettable = false;
    SetControlOptions(L"*ZQColorMode", {StringPair(L"CMYK", L"Print Mode")}, true);
  }
  ZQOptionControl* mode = FindOptionControl(kMode);
  if (!mode || !mode->FindOption(L"CMYK")) return ZQ_FAILED;
  m_pHuecraftExpertInfo = std::make_unique<ZQHuecraftExpertInfo>(this);
  if (m_bBidi && !IsBravaPrinter()) SetDefaultOptionAvailable(L"*ZQColorMode", false);
  return ZQ_OK;
}

String ZQControlInfo::GetColorModeKey() const { return m_pHuecraftExpertInfo ? String(L"*ZQColorMode") : String(); }

ZQResult ZQControlInfo::GetPressStandards(const String& key, std::vector<StringPair>& list) const {
  if (!m_pHuecraftExpertInfo) return ZQ_FAILED;
  m_pHuecraftExpertInfo->GetPressStandards(key, list);
  return ZQ_OK;
}

bool ZQControlInfo::IsBravaPrinter() const {
  static const String kKey(L"*Brava");
  // Without special options, without the text made for the comparison.
  return !m_szZQSpecialOptions.empty() && FindPairValue(m_szZQSpecialOptions, kKey) == L"True";
}

ZQResult ZQControlInfo::AddSpecialOption(const String& key, const String& value) {
  String k(key), v(value);
  ZQAppendPair(m_szZQSpecialOptions, k, v);
  return ZQ_OK;
}

const std::vector<StringPair>* ZQControlInfo::GetIconAliases() const {
  return m_pIconInfo ? &m_pIconInfo->GetAliases() : nullptr;
}

ZQResult ZQControlInfo::GetIcons(const StringPair& keyText, std::vector<ZQIconEntry>& icons) const {
  return m_pIconInfo ? m_pIconInfo->GetIcons(keyText.key, icons) : ZQ_FAILED;
}

void ZQControlInfo::SetMixedMediaInfo(ZQMixedMediaInfo* info) {
  if (info != m_pMixedMediaInfo.get()) m_pMixedMediaInfo.reset(info);
}

String ZQControlInfo::GetMixedMediaKey() const { return m_pMixedMediaInfo ? String(L"*ZQMMInUse") : String(); }

void ZQControlInfo::SetPaperCatalogFamilyInfo(ZQPaperCatalogBase* info) {
  if (info != m_pPaperCatalogFamilyInfo.get()) m_pPaperCatalogFamilyInfo.reset(info);
}

ZQResult ZQControlInfo::GetPaperCatalogSizes(const String& familyId, const String& sizeName,
                                             std::vector<StringPair>& settings) const {
  if (!m_pPaperCatalogFamilyInfo) return ZQ_FAILED;
  KeyValuePairList found;
  const ZQResult r = m_pPaperCatalogFamilyInfo->GetSizes(familyId, sizeName, found);
  if (r >= 0) settings.insert(settings.end(), found.begin(), found.end());
  return r;
}

void ZQControlInfo::SetPaperCatalogOrder(const std::vector<int>& indices) {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->FilterIdOptions(indices);
}

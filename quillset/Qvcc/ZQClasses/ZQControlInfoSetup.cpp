// Settings the model makes itself after loading, the rules between finishing
// settings, and the settings that the server's features show or hide.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

namespace {

// Appends the disabling condition (key, value) to the setting of `target`.
void SetupAppendCondition(ZQControlInfo& model, const String& target, const String& key, const String& value) {
  // The pairs in m_vEnableConditions name the values that disable the setting, as the rules below
  // use them: the slip-sheet settings get "*ZQSlipsheet" with "False".
  if (ZQSettingControl* s = model.FindSettingControl(target)) s->m_vEnableConditions.push_back(StringPair(key, value));
}

// Registers `dependent` (with the value) on the setting of `key`.
void SetupRegisterDependent(ZQControlInfo& model, const String& key, const String& dependent,
                            const String& value) {
  if (ZQSettingControl* s = model.FindSettingControl(key)) s->AddDependentSetting(dependent, value);
}

// The rule between a switch and a setting it governs: the switch lists the
// setting as its dependent (with the value), and the setting is disabled
// while the switch has `offValue`. Either side may be missing.
void SetupSwitchRule(ZQControlInfo& model, ZQFixedKey switchKey, ZQFixedKey setting,
                     const String& value, const String& offValue) {
  if (ZQSettingControl* s = model.FindSettingControl(switchKey)) s->AddDependentSetting(setting.Text(), value);
  if (ZQSettingControl* s = model.FindSettingControl(setting))
    s->m_vEnableConditions.push_back(StringPair(switchKey.Text(), offValue));
}

// The setting must not be null; callers pass one that has just been adopted.
void SetupMarkSynthetic(ZQControl* c) {
  c->m_bHiddenInDriver = true;
  c->m_bSynthetic = true;
  c->m_bResettable = false;
}

void SetupShow(ZQControlInfo& model, const String& key) {
  if (ZQControl* c = model.FindControl(key)) c->m_bHiddenInDriver = false;
}

// Either flag word keeps a setting hidden even when a feature or a package would show it.
bool SetupIsNeverShown(const ZQControl* c) {
  return c->HasFlag(L"NoTolvaDriverUI") || c->HasFlag(L"DriverUserDisplayHidden");
}

// The result is empty when the model has no such setting.
String SetupCurrentValue(const ZQControlInfo& model, const String& key) {
  String value;
  if (const ZQSettingControl* s = model.FindSettingControl(key)) s->GetCurrentValue(value);
  return value;
}

// The colour panes' lists without their excluded keys, the rest in their
// order: the input list without the keys shown elsewhere and the output
// profile, the settings list without the colour mode (with the colour expert),
// the colorant-count keys and the input list's keys.
void FilterColourPaneKeys(std::vector<String>& input, std::vector<String>& settings, bool colorMode) {
  static const String kColorMode(L"*ZQColorMode"), kOutProfile(L"*ZQOutProfile");
  static const String kNotInput[] = {L"*ZQPureBlack", L"*ZQBlkOverprint", L"*ZQBlkOvpCtrl", L"*ZQRGBSep",
                                     L"*ZQUsePDFXOutputIntent"};
  static const String kNotSetting[] = {L"*ZQProcessColorantsSpotOnly", L"*ZQProcessNColorants"};
  auto listed = [](const String& key, const auto& list) {
    for (const String& k : list)
      if (ZQSameText(k, key)) return true;
    return false;
  };
  // Each list loses its excluded keys in one pass.
  auto removeIf = [](std::vector<String>& list, auto excluded) {
    list.erase(std::remove_if(list.begin(), list.end(), excluded), list.end());
  };
  // The order of the three passes matters. Take an input list of A, *ZQPureBlack and
  // *ZQOutProfile, and a settings list of the same keys plus B. The first pass drops *ZQPureBlack
  // from the input, so the second leaves it among the settings and removes A and *ZQOutProfile
  // there. The third drops *ZQOutProfile from the input. The results are A for the input, and
  // *ZQPureBlack and B for the settings.
  removeIf(input, [&](const String& k) { return listed(k, kNotInput); });
  removeIf(settings, [&](const String& k) {
    return (colorMode && ZQSameText(k, kColorMode)) || listed(k, kNotSetting) || listed(k, input);
  });
  removeIf(input, [&](const String& k) { return ZQSameText(k, kOutProfile); });
}

// A print-range note placed in its model's block: deleting it ends the
// note, and the block is freed with the model, after its settings (no
// setting outlives its model).
class RoomNote final : public ZQNoteControl {
 public:
  using ZQNoteControl::ZQNoteControl;
  // Places the note at the address it is given. The class needs its own operator delete as well:
  // ending a note through a unique_ptr would otherwise hand the heap an address inside the shared
  // block.
  static void* operator new(std::size_t, void* room) noexcept { return room; }
  static void operator delete(void*) noexcept {}
  // This form matches the placement new above; the language calls it if the note's constructor
  // throws.
  static void operator delete(void*, void*) noexcept {}
};

}  // namespace

// ---- Settings the model adds ----

ZQResult ZQControlInfo::CreatePrintRangeSettings() {
  // The same four notes in every model: their keys and texts are the
  // process-wide ones.
  struct Note {
    ZQFixedText key, text;
  };
  // Built on the first call and shared from then on. The limit of 4 keeps the index inside kTexts
  // should AppendPrintRangeKeys give more keys.
  static const std::vector<Note> kNotes = [] {
    static const wchar_t* const kTexts[] = {L"VDPInpPrintRange", L"VDPInpPrintUnits", L"VDPOutPrintRange",
                                            L"VDPOutPrintUnits"};
    std::vector<String> keys;
    AppendPrintRangeKeys(keys);
    std::vector<Note> notes;
    for (size_t i = 0; i < keys.size() && i < 4; ++i)
      notes.push_back(Note{ZQFixedText(keys[i]), ZQFixedText(kTexts[i])});
    return notes;
  }();
  static const ZQFixedText kPane(L"KDJobInfo"), kFlags(L"NoTolvaDriverUI");
  // The notes share one block, which the model's list of such blocks links
  // by its first word.
  constexpr std::size_t kLink = alignof(RoomNote) > sizeof(void*) ? alignof(RoomNote) : sizeof(void*);
  // The block holds the link and then room for all the notes. With 8-byte pointers, a note
  // alignment of 8 puts the first note at offset 8 and an alignment of 16 puts it at offset 16, so
  // the notes start aligned and the link never overlaps them.
  char* room = static_cast<char*>(::operator new(kLink + kNotes.size() * sizeof(RoomNote)));
  *reinterpret_cast<void**>(room) = m_pNoteRooms;
  // The block becomes the head of the list before any note is built, so the model already holds it
  // if building a note throws.
  m_pNoteRooms = room;
  char* slot = room + kLink;
  bool adopted = false;
  for (const Note& n : kNotes) {
    std::unique_ptr<RoomNote> note(new (slot) RoomNote(this, kPane, ZQControlKey(n.key, n.text), 7, kFlags, 1024));
    // The slot moves on for a refused note too; its place in the block is simply left unused.
    slot += sizeof(RoomNote);
    note->SetDefaultValue(ZQTextPool::Empty());
    note->SetPPDDefault(ZQTextPool::Empty(), ZQTextPool::Empty());
    note->m_bHiddenInDriver = true;
    note->m_bResettable = false;
    // The call stands to the left of ||, so each note is offered even after an earlier one was
    // adopted. One adopted note is enough to keep the whole block.
    adopted = AdoptSettingControl(std::move(note), false) != nullptr || adopted;
  }
  // Notes refused (their keys taken) are gone already: so is their block.
  if (!adopted) {
    // The block is still the head of the list, so putting back its link takes it out. This must be
    // done before the block is freed, since the link lies inside it.
    m_pNoteRooms = *reinterpret_cast<void**>(room);
    ::operator delete(room);
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::CreateImposeTemplateSetting() {
  MakeImposeTemplateSetting();
  return ZQ_OK;
}

// Returns the adopted setting, or null when the model refuses it. The text is added to the string
// list only for an adopted setting.
ZQOptionControl* ZQControlInfo::MakeImposeTemplateSetting() {
  static const ZQFixedText kKey(L"*ZQImposeTemplate"), kText(L"Templates"), kPane(GetLayoutPaneName());
  auto setting = std::make_unique<ZQOptionControl>(this, kPane, ZQControlKey(kKey, kText), 1, ZQTextPool::Empty());
  setting->SetPPDDefault(ZQTextPool::Empty(), ZQTextPool::Empty());
  setting->m_bHiddenInDriver = true;
  setting->m_bResettable = false;
  ZQOptionControl* made = AdoptSettingControl(std::move(setting), false);
  if (made) m_szLocStrings.AddFixed(kKey, kText);
  return made;
}

// Renames seven source settings and then splits the colour pane into an input and a settings
// sub-pane. It needs the group control, and input keys from the colour expert.
ZQResult ZQControlInfo::BuildColourPanes() {
  if (!m_pGroupControl) return ZQ_FAILED;
  struct KeyText {
    ZQFixedKey key;
    const wchar_t* text;
  };
  // Made once; the texts are translated for each model.
  static const KeyText kTexts[] = {{ZQFixedKey(L"*ZQRGBOverride"), L"RGB source"},
                                   {ZQFixedKey(L"*ZQEmbeddedRGB"), L"Use embedded profile"},
                                   {ZQFixedKey(L"*ZQColorRendDict"), L"RGB rendering intent"},
                                   {ZQFixedKey(L"*ZQKOnlyGrayRGB"), L"Print RGB gray using black only"},
                                   {ZQFixedKey(L"*ZQSimulation"), L"CMYK source"},
                                   {ZQFixedKey(L"*ZQEmbeddedCMYK"), L"Use embedded profile"},
                                   {ZQFixedKey(L"*ZQKOnlyGrayCMYK"), L"Print CMYK gray using black only"}};
  // This comes before the test for input keys, so the texts change even when the method then
  // fails.
  for (const KeyText& t : kTexts)
    if (ZQControl* c = FindControl(t.key)) c->SetKeyText(Translate(t.text));
  static const ZQFixedText kColorPane(L"KDColor");
  std::vector<String> input, settings;
  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->GetKeys(input, false);
  // Without input keys there is no input sub-pane, and so no settings
  // sub-pane either: the pane stays as it is.
  if (input.empty()) return ZQ_FAILED;
  // The list starts as all keys of the colour pane; the filter then takes out those that the input
  // sub-pane shows.
  m_pGroupControl->GetGroupKeys(kColorPane, settings, false);
  FilterColourPaneKeys(input, settings, m_pHuecraftExpertInfo != nullptr);
  return m_pGroupControl->AddColorSubGroups(input, settings);
}

// ---- Synthetic crease, trim, size-name and colorant settings ----

void ZQControlInfo::AddDummyCrease() {
  static constexpr ZQFixedKey kCrease(L"*ZQCrease");
  ZQControl* crease = FindControl(kCrease);
  if (!crease) return;
  const StringPair keyText(L"*ZQDummyCrease", crease->GetKeyText());
  m_szLocStrings.push_back(keyText);
  // The new on/off setting sits in the crease setting's pane with the same text, and below it
  // receives the same flag words.
  auto dummy = std::make_unique<ZQOptionControl>(this, crease->GetGroupName(), keyText, 2, String());
  ZQOptionControl* d = AdoptSettingControl(std::move(dummy), false);
  if (d) {
    d->AddOption(StringPair(L"False", L"Off"), false);
    d->AddOption(StringPair(L"True", L"On"), false);
    d->SetPPDDefault(L"False", String());
    d->AppendListValue(crease->GetFlagWords());
    SetupMarkSynthetic(d);
  }
  // This follows the adding of the options, because it looks for the True option. It finds both
  // settings by key, so it also works on a *ZQDummyCrease that was there before.
  CopySaddleCreaseConstraints();
}

// Makes the True choice of *ZQDummyCrease conflict with whatever the Saddle choice of *ZQCrease
// conflicts with. Nothing happens if either choice is missing.
void ZQControlInfo::CopySaddleCreaseConstraints() {
  ZQOptionControl* crease = FindOptionControl(L"*ZQCrease");
  ZQOptionControl* dummy = FindOptionControl(L"*ZQDummyCrease");
  ZQOption* saddle = crease ? crease->FindOption(L"Saddle") : nullptr;
  ZQOption* on = dummy ? dummy->FindOption(L"True") : nullptr;
  if (!saddle || !on) return;
  // A copy of the list is walked, so the constraints added below cannot disturb the loop.
  const std::vector<ZQConstraint*> constraints = saddle->GetConstraints();
  for (ZQConstraint* k : constraints) {
    // Each conflict is entered on both sides. The True option gets a copy with the same three
    // flags; the option it conflicts with gets a constraint back to True that is active,
    // resolvable and not temporary. A constraint that names no option gets only the first half.
    on->AddConstraint(new ZQConstraint(k->GetOwner(), k->GetOption(), k->m_bActive, k->m_bResolvable, k->m_bTemporary));
    if (ZQOption* blocking = k->GetOption()) blocking->AddConstraint(new ZQConstraint(dummy, on, true, true, false));
  }
}

// Both settings depend on *ZQTrimmerCrossProcess, from which they take their pane and flag words.
// One that already exists is left alone, so a second call adds nothing.
void ZQControlInfo::AddThreeWayTrimSettings() {
  static constexpr ZQFixedKey kTrimmer(L"*ZQTrimmerCrossProcess");
  ZQControl* trimmer = FindControl(kTrimmer);
  if (!trimmer) return;
  const StringPair made[] = {StringPair(L"*ZQ3WayFinishWidth", Translate(L"Finish Size")),
                             StringPair(L"*ZQ3WayTrimAdjustment", Translate(L"Trim adjustment"))};
  for (const StringPair& keyText : made) {
    if (FindControl(keyText.key)) continue;
    auto value = std::make_unique<ZQValueControl>(this, trimmer->GetGroupName(), keyText, 18, trimmer->GetFlagWords());
    value->SetSubGroupName(L"KDTrim");
    ZQValueControl* v = AdoptSettingControl(std::move(value), false);
    if (!v) continue;
    m_szLocStrings.push_back(keyText);
    SetupMarkSynthetic(v);
    v->SetDecimalPlaces(3);
    v->SetUnitText(L"Point");
  }
}

// Goes through all the pairs, so one matching entry is enough even if the key occurs several
// times. The host word is compared without regard to case, the key exactly.
bool ZQControlInfo::IsPaperCatalogOffered() const {
  if (m_Scope != 1 && m_Scope != 2) return false;
  const String host = m_Scope == 1 ? String(L"driver") : String(L"OPD");
  for (const StringPair& p : m_szZQKeyValues)
    if (p.key == L"ZQPaperCatalog" && p.value.CmpNoCase(host) == 0) return true;
  return false;
}

void ZQControlInfo::AddSizeNameSetting() {
  // Mode 1 is the mode in which CreatePaperCatalogRecord builds the family record; in the other
  // modes this setting is not made.
  if (!m_bBidi || !IsPaperCatalogOffered() || m_iConfigMode != 1) return;
  if (FindControl(GetSizeNameKey())) return;
  auto setting = std::make_unique<ZQOptionControl>(this, L"KDMedia", StringPair(GetSizeNameKey(), Translate(L"Size Name")),
                                                   1, String());
  if (ZQOptionControl* s = AdoptSettingControl(std::move(setting), true))
    for (const wchar_t* word : {L"Impose", L"ImposeMixedMedia", L"ImposeMMCover", L"Rerip", L"MediaKey"})
      s->AppendListValue(word);
}

// Adds an installable option that is hidden and disabled, with False as its default and Clear as
// the other choice. A setting already present under the key is kept unchanged.
void ZQControlInfo::AddSpecialtyColorantOption() {
  // Made once; each model copies them.
  static constexpr ZQFixedKey kKey(L"*ZQColorant1Opt");
  if (!m_bBidi || FindControl(kKey)) return;
  static const ZQFixedText kSharedKey(kKey.chars), kText(L"Specialty color 1"), kGroup(L"ZQPPInstallableOptions"),
      kFlags(L"Opsdesk");
  static const ZQFixedText kOff(L"False"), kOffText(L"Not installed"), kClear(L"Clear"), kClearText(L"Clear dry ink");
  String translation;
  auto setting = std::make_unique<ZQOptionControl>(this, kGroup, ZQControlKey(kSharedKey, Translated(kText, translation)),
                                                   1, kFlags);
  ZQOptionControl* s = AdoptSettingControl(std::move(setting), true);
  if (!s) return;
  s->SetPPDDefault(kOff, kOffText);
  s->ReserveOptions(2);
  s->AddOption(kOff, kOffText, false);
  s->AddOption(kClear, kClearText, false);
  s->m_bInitialEnabled = false;
  s->m_bEnabled = false;
  SetupMarkSynthetic(s);
}

// Ties the first split key, a switch, to the second, a value, and makes the switch and the master
// settings exclude each other. Without both settings no rule is made.
void ZQControlInfo::SetUpSplitToRecord() {
  std::vector<String> keys;
  GetSplitToRecordKeys(keys);
  if (keys.size() < 2 || !FindControl(keys[0]) || !FindControl(keys[1])) return;
  const String& a = keys[0];
  const String& b = keys[1];
  // The value is disabled while the switch is False.
  SetupAppendCondition(*this, b, a, L"False");
  String minimum, maximum;
  // If the range cannot be read, the value is registered as a dependent with an empty string
  // instead of its minimum.
  if (GetValueRange(b, minimum, maximum) < 0) minimum.clear();
  SetupRegisterDependent(*this, a, b, minimum);
  SetupRegisterDependent(*this, a, GetPageRangeKey(), String());
  std::vector<String> masters;
  GetMasterKeys(masters);
  for (const String& m : masters) {
    if (!FindControl(m)) continue;
    // A master is disabled while the switch is True, and the switch lists it as a dependent with
    // None.
    SetupAppendCondition(*this, m, a, L"True");
    SetupRegisterDependent(*this, a, m, L"None");
  }
}

void ZQControlInfo::SetUpEnhancedDVDependents() {
  static constexpr ZQFixedKey kEnhancedDV(L"*ZQEnhancedDV");
  if (!FindControl(kEnhancedDV)) return;
  std::vector<String> masters;
  GetMasterKeys(masters);
  // Here the masters are the governing side: each one lists *ZQEnhancedDV as its dependent with
  // False. No disabling condition is added.
  for (const String& m : masters)
    if (FindControl(m)) SetupRegisterDependent(*this, m, L"*ZQEnhancedDV", L"False");
}

// True when the key's setting is shown, has type code 6 and lies in the given sub-pane, and that
// sub-pane also has a crease unit setting that is shown. The group control must exist, as it is
// used without a test.
bool ZQControlInfo::IsCreaseUnitValueKey(const String& key, const String& group, const String& subPane) const {
  ZQControl* c = LookUpControl(key);
  if (!c || c->GetSubGroupName() != subPane) return false;
  std::vector<String> keys;
  m_pGroupControl->GetSubGroupKeys(group, subPane, keys);
  bool unit = false;
  for (const String& k : keys) {
    ZQControl* u = k.CmpNoCase(L"*ZQCreaseUnit") == 0 ? LookUpControl(k) : nullptr;
    if (u && !u->m_bHiddenInDriver) {
      unit = true;
      break;
    }
  }
  return unit && !c->m_bHiddenInDriver && c->GetTypeCode() == 6;
}

// Applies the same rule as IsCreaseUnitValueKey to a whole sub-pane. The result tells only whether
// a shown crease unit was found, so it can be true with no key added. Keys are appended, and on
// false the list is left as it was.
bool ZQControlInfo::GetCreaseUnitValueKeys(const String& group, const String& subPane,
                                           std::vector<String>& keys) const {
  std::vector<String> list;
  m_pGroupControl->GetSubGroupKeys(group, subPane, list);
  bool unit = false;
  for (const String& k : list) {
    ZQControl* u = k.CmpNoCase(L"*ZQCreaseUnit") == 0 ? LookUpControl(k) : nullptr;
    if (u && !u->m_bHiddenInDriver) {
      unit = true;
      break;
    }
  }
  if (!unit) return false;
  for (const String& k : list) {
    ZQControl* c = LookUpControl(k);
    if (c && !c->m_bHiddenInDriver && c->GetTypeCode() == 6) keys.push_back(k);
  }
  return true;
}

// ---- Finishing feature rules ----

void ZQControlInfo::GetOffsetKeys(std::vector<String>& keys) {
  for (const wchar_t* k : {L"*ZQOffsetWithinJob", L"*ZQOffsetFreq", L"*ZQOffsetBoundary"}) keys.push_back(k);
}

void ZQControlInfo::GetSlipSheetKeys(std::vector<String>& keys) {
  for (const wchar_t* k : {L"*ZQSlipsheet", L"*ZQSlipSheetFreq", L"*ZQSlipSheetBoundary", L"*ZQSlipSheetPaperCatalog"})
    keys.push_back(k);
}

void ZQControlInfo::GetSlipSheetJobBoundaries(std::vector<String>& values) {
  for (const wchar_t* v : {L"AfterJob", L"BeforeJob", L"BeforeAndAfter"}) values.push_back(v);
}

void ZQControlInfo::GetBannerPageKeys(std::vector<String>& keys) {
  for (const wchar_t* k : {L"*ZQBannerPage", L"*ZQBannerSource", L"*ZQBannerTemplates", L"*ZQBannerPageCount",
                           L"*ZQCoverPagePaperCatalog", L"*ZQPrintCover"})
    keys.push_back(k);
}

void ZQControlInfo::GetPadPrintingKeys(std::vector<String>& keys) {
  for (const wchar_t* k : {L"*ZQPadPrinting", L"*ZQOffsetPad", L"*ZQPadCover", L"*ZQPadBackCoverTray"})
    keys.push_back(k);
}

// The catalog key is preferred when the model has that setting. Otherwise the plain key is
// returned, whether or not a setting exists for it.
String ZQControlInfo::GetPadCoverKey() const {
  return FindControl(L"*ZQPCPadCover") ? String(L"*ZQPCPadCover") : String(L"*ZQPadCover");
}

bool ZQControlInfo::HasPadCoverMedia() const {
  return FindPairValue(m_szZQSpecialOptions, L"*PadCoverMedia") == L"True";
}

void ZQControlInfo::SetUpCoverPageRules() {
  OfferRecords(kCoverPageRecord);
  static constexpr ZQFixedKey kBannerPage(L"*ZQBannerPage"), kPrintCover(L"*ZQPrintCover"),
      kCatalog(L"*ZQCoverPagePaperCatalog");
  static const String kFalse(L"False");
  // In a model with *ZQBannerPage this rule is not made. In the others, the cover's catalog
  // setting is disabled while *ZQPrintCover is False.
  if (FindControl(kBannerPage)) return;
  SetupSwitchRule(*this, kPrintCover, kCatalog, ZQTextPool::Empty(), kFalse);
}

void ZQControlInfo::SetUpSlipSheetRules() {
  OfferRecords(kSlipSheetRecord);
  // GetGroupOfKey's test without the copy: the setting's group is listed.
  static constexpr ZQFixedKey kSlipsheet(L"*ZQSlipsheet");
  static const String kFinishing(L"KDFinishing");
  ZQControl* slip = FindControl(kSlipsheet);
  // The rules are made only while *ZQSlipsheet is in the finishing pane and the model has that
  // pane.
  if (!slip || slip->GetGroupName().CmpNoCase(kFinishing) != 0 || !HasGroup(slip->GetGroupName())) return;
  const String marker = MakeEmptyString();
  // The three settings become dependents of *ZQSlipsheet and are disabled while it is False.
  for (const wchar_t* k : {L"*ZQSlipSheetFreq", L"*ZQSlipSheetBoundary", L"*ZQSlipSheetPaperCatalog"}) {
    SetupRegisterDependent(*this, L"*ZQSlipsheet", k, marker);
    SetupAppendCondition(*this, k, L"*ZQSlipsheet", L"False");
  }
  // With this special option, choosing Copies as the boundary also disables the frequency.
  if (FindPairValue(m_szZQSpecialOptions, L"*ZQDisableSlipSheetCopies") == L"True") {
    SetupRegisterDependent(*this, L"*ZQSlipSheetBoundary", L"*ZQSlipSheetFreq", marker);
    SetupAppendCondition(*this, L"*ZQSlipSheetFreq", L"*ZQSlipSheetBoundary", L"Copies");
  }
  std::vector<String> keys;
  m_pGroupControl->GetSubGroupKeys(L"KDFinishing", L"KDSlipSheet", keys);
  bool freq = false, boundary = false;
  for (const String& k : keys) {
    freq = freq || k == L"*ZQSlipSheetFreq";
    boundary = boundary || k == L"*ZQSlipSheetBoundary";
  }
  // The job-boundary rules below apply only when the slip-sheet sub-pane lists both the frequency
  // and the boundary.
  if (!freq || !boundary) return;
  std::vector<String> values;
  GetSlipSheetJobBoundaries(values);
  // The frequency is disabled for each boundary that lies around the whole job: with BeforeJob,
  // for instance, it cannot be set.
  for (const String& v : values) {
    SetupRegisterDependent(*this, L"*ZQSlipSheetBoundary", L"*ZQSlipSheetFreq", marker);
    SetupAppendCondition(*this, L"*ZQSlipSheetFreq", L"*ZQSlipSheetBoundary", v);
  }
}

void ZQControlInfo::SetUpOffsetRules() {
  static constexpr ZQFixedKey kWithinJob(L"*ZQOffsetWithinJob"), kFreq(L"*ZQOffsetFreq"), kBoundary(L"*ZQOffsetBoundary");
  static const String kFalse(L"False");
  // Frequency and boundary are both disabled while *ZQOffsetWithinJob is False.
  for (const ZQFixedKey* k : {&kFreq, &kBoundary}) SetupSwitchRule(*this, kWithinJob, *k, ZQTextPool::Empty(), kFalse);
}

// The keys are read from the sub-pane at the time of the call, so a setting that is no longer
// listed there is not touched.
void ZQControlInfo::DisableSlipSheetPaneForJobs(const std::vector<int>& jobs, const std::vector<bool>& mask) {
  std::vector<String> keys;
  m_pGroupControl->GetSubGroupKeys(L"KDFinishing", L"KDSlipSheet", keys);
  DisableJobsByMask(jobs, keys, mask);
}

void ZQControlInfo::DisableCoverPagePaneForJobs(const std::vector<int>& jobs, const std::vector<bool>& mask) {
  std::vector<String> keys;
  m_pGroupControl->GetSubGroupKeys(L"KDFinishing", L"KDCoverPage", keys);
  DisableJobsByMask(jobs, keys, mask);
}

void ZQControlInfo::DisablePadPrintingPaneForJobs(const std::vector<int>& jobs, const std::vector<bool>& mask) {
  std::vector<String> keys;
  m_pGroupControl->GetSubGroupKeys(L"KDFinishing", L"KDPadPrinting", keys);
  DisableJobsByMask(jobs, keys, mask);
}

// Derives the finish width and its limits from half the page height less the trim. Take a height
// of 61200, 3 decimal places, a trim of 4500 and trim limits of 0 and 9000. Half the height is
// then 306000, the limits become 297000 and 306000, and the width is 301500.
void ZQControlInfo::UpdateSquareFoldFinishWidth() {
  ZQSettingControl* width = FindSettingControl(L"*ZQSquareFinishWidth");
  if (!width) return;
  int64_t trim = 0, tmin = 0, tmax = 0;
  uint32_t decimals = 0;
  if (ZQSettingControl* t = FindSettingControl(L"*ZQTrimFinishFloatWidth")) {
    String value;
    t->GetCurrentValue(value);
    // Without a trim setting, the trim, its limits and the decimal places all stay 0.
    trim = ReadLeadingInt(value);
    if (ZQValueControl* v = dynamic_cast<ZQValueControl*>(t)) {
      tmin = v->GetMinimum();
      tmax = v->GetMaximum();
      decimals = v->GetDecimalPlaces();
    }
  }
  String size = SetupCurrentValue(*this, GetPageSizeKey());
  // SameAsPageSize is no size of its own, so the size is read from the setting it refers to.
  if (size == L"SameAsPageSize") size = SetupCurrentValue(*this, GetPageSizeName());
  int32_t h = 61200;
  int32_t fw = 0, fh = 0;
  // If the size cannot be resolved, the height stays at its starting value.
  if (GetCustomSizeInfo(size, fw, fh, L"Point") >= 0) h = fh;
  int64_t newMin = tmin, newMax = tmax;
  String text = MakeEmptyString();
  if (!IsEmptyString(size)) {
    // Scales the height from two decimal places to the trim setting's own. Three places give a
    // factor of 10; two or fewer give 1.
    const double factor = decimals >= 3 ? std::pow(10.0, static_cast<double>(decimals) - 2) : 1.0;
    const int64_t half = static_cast<int64_t>(factor * h * 0.5);
    // The limits change sides, because the largest trim leaves the smallest width.
    newMin = half - tmax;
    newMax = half - tmin;
    text = wxString::Format(L"%lld", static_cast<long long>(half - trim));
  }
  // The limits are set before the value, so the new width meets the range that belongs to it.
  if (ZQValueControl* v = dynamic_cast<ZQValueControl*>(width))
    v->SetLimits(static_cast<int32_t>(newMin), static_cast<int32_t>(newMax));
  // Without a page size the trim's own limits are used unchanged, and the width is set to the
  // lower one.
  if (IsEmptyString(text)) text = wxString::Format(L"%lld", static_cast<long long>(newMin));
  width->SetValueForJobs(text);
}

// ---- Settings shown or hidden by the server's features ----

void ZQControlInfo::HideFeatureOptions() {
  // Hides the settings that ShowGraphicArtsOptions and ShowPackageOptions can show again. Those
  // two clear the hidden mark but do not set it, so this has to run before them.
  for (const wchar_t* k :
       {L"*ZQDropwell", L"*ZQTintpoint", L"*ZQCompOverprintWSpot", L"*ZQControlStrip", L"*ZQDynamicScreen",
        L"*ZQMltClrPrntMap", L"*ZQOverPrint", L"*ZQControlBar", L"*ZQPostFlight", L"*ZQProgressives", L"*ZQRasterEdit",
        L"*ZQTintpoint2", L"*ZQSubstColors", L"*ZQHTScreen", L"*ZQPaperSim", L"*ZQSoftProof", L"*ZQTrapping",
        L"*ZQSpotPriority"})
    if (FindControl(k)) SetHiddenInDriverUI(k, true);
}

void ZQControlInfo::ShowGraphicArtsOptions(bool firstPackage, bool secondPackage, bool spotColour, bool trapping,
                                           bool ignored, bool halftone) {
  (void)ignored;
  // When the model has this setting, its value replaces both package arguments: GA1 means the
  // first, GA2 the second, and anything else neither, even if the caller passed true. Either
  // package also brings trapping.
  if (ZQSettingControl* ga = FindSettingControl(L"*ZQGAFeaturesOpt")) {
    String value;
    ga->GetCurrentValue(value);
    firstPackage = value == L"GA1";
    secondPackage = value == L"GA2";
    trapping = trapping || firstPackage || secondPackage;
  }
  if (trapping) SetupShow(*this, L"*ZQTrapping");
  if (firstPackage) {
    SetupShow(*this, L"*ZQDropwell");
    // *ZQTintpoint is shown only without spot colour; with it, *ZQSubstColors and *ZQSpotPriority
    // are shown at the end instead.
    if (!spotColour) SetupShow(*this, L"*ZQTintpoint");
  }
  if (secondPackage)
    for (const wchar_t* k : {L"*ZQCompOverprintWSpot", L"*ZQControlStrip", L"*ZQDynamicScreen", L"*ZQMltClrPrntMap",
                             L"*ZQOverPrint", L"*ZQControlBar", L"*ZQPostFlight", L"*ZQProgressives", L"*ZQRasterEdit",
                             L"*ZQTintpoint2"})
      SetupShow(*this, k);
  // The proofing list, from its last key to its first.
  std::vector<String> proofing;
  proofing.push_back(L"*ZQSoftProof");
  ZQControl* paperSim = FindControl(L"*ZQPaperSim");
  // The paper simulation is listed only if its flag words allow it to be shown, since the loop
  // below shows each listed setting when there is a package.
  if (paperSim && !SetupIsNeverShown(paperSim)) proofing.push_back(L"*ZQPaperSim");
  if (halftone) proofing.push_back(L"*ZQHTScreen");
  for (const String& k : proofing) {
    ZQControl* c = FindControl(k);
    if (!c) continue;
    // With a package the listed settings are shown. Without one they become not resettable, and
    // only the halftone screen can still be shown, when `halftone` is set.
    if (firstPackage || secondPackage) {
      c->m_bHiddenInDriver = false;
    } else {
      c->m_bResettable = false;
      if (halftone) SetupShow(*this, L"*ZQHTScreen");
    }
  }
  if (spotColour) {
    SetupShow(*this, L"*ZQSubstColors");
    SetupShow(*this, L"*ZQSpotPriority");
  }
}

// Shows what the embedded package brings. The value can match only PP1 or PP2, so at most one
// block below runs; without the setting nothing changes.
void ZQControlInfo::ShowPackageOptions() {
  bool first = false, second = false;
  if (ZQSettingControl* p = FindSettingControl(L"*ZQEmbeddedPackageOpt")) {
    String value;
    p->GetCurrentValue(value);
    first = value == L"PP1";
    second = value == L"PP2";
  }
  ZQControl* paperSim = FindControl(L"*ZQPaperSim");
  const bool paperSimListed = paperSim && !SetupIsNeverShown(paperSim);
  if (first) {
    SetupShow(*this, L"*ZQControlBar");
    SetupShow(*this, L"*ZQPostFlight");
    if (paperSimListed) SetupShow(*this, L"*ZQPaperSim");
  }
  if (second) {
    SetupShow(*this, L"*ZQHTScreen");
    if (paperSimListed) SetupShow(*this, L"*ZQPaperSim");
    SetupShow(*this, L"*ZQMltClrPrntMap");
  }
}

// Shows the settings that carry a flag word for the current value of the given setting. It never
// hides any, so settings shown for an earlier value stay visible.
void ZQControlInfo::ShowSettingsForValue(const String& key) {
  ZQSettingControl* s = FindSettingControl(key);
  if (!s) return;
  String value;
  s->GetCurrentValue(value);
  // The star is dropped from the key: "*ZQGAFeaturesOpt" with the value "GA1" gives the flag word
  // "ZQGAFeaturesOpt_GA1".
  const String word = key.Mid(1) + L"_" + value;
  std::vector<String> keys;
  GetKeysWithFlag(keys, word);
  for (const String& k : keys) {
    ZQControl* c = FindControl(k);
    if (c && !SetupIsNeverShown(c)) c->m_bHiddenInDriver = false;
  }
}

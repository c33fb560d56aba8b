// The booklet maker: its version, the settings and rules the model adds, the
// cover sources, and the booklet keys of a job.
#include <cmath>
#include <memory>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

namespace {

// The one-page-per-sheet option: "1UP", or its page count alone ("1"),
// as some descriptions name it.
bool IsOneUpKeyword(const String& keyword) { return keyword == L"1UP" || keyword == L"1"; }

String BookletSpecial(const ZQControlInfo& model, const String& key) {
  return FindPairValue(model.m_szZQSpecialOptions, key);
}

// The value of the key for the job (-1: the current value); empty when the
// key names no setting with values.
String BookletJobValue(const ZQControlInfo& model, const String& key, int job) {
  String value;
  const ZQSettingControl* s = model.FindSettingControl(key);
  if (!s) return value;
  if (job == -1)
    s->GetCurrentValue(value);
  else
    s->GetJobValue(job, value);
  return value;
}

// The text's digits with every "." removed, read as a decimal number.
int32_t BookletVersionNumber(const String& text) {
  // Dropping the dots puts a version on the same scale as the fixed values 20 and 30: "4.0"
  // becomes "40" and reads as 40. A text without a minor part stays small, so "4" gives 4 and
  // falls below the steps at 30 and 40 in SetUpBookletMaker.
  String digits;
  for (wxUniChar c : text)
    if (c != '.') digits += c;
  return ReadLeadingInt(digits);
}

// The names are matched by their start, so a numbered tray such as "Interposer2" counts as well.
bool BookletIsBehindFuser(const String& tray) {
  return tray.StartsWith(L"PostFuserTray") || tray.StartsWith(L"PBTray") || tray.StartsWith(L"Interposer");
}

void BookletAddOnOff(ZQOptionControl* o) {
  o->AddOption(StringPair(L"False", L"Off"), false);
  o->AddOption(StringPair(L"True", L"On"), false);
}

// A copy that refers to the same setting and option with the same flags.
ZQConstraint* BookletCopyConstraint(ZQConstraint* k) {
  // The marker is not among the arguments, so a copy does not take over m_uMarker from its source.
  return new ZQConstraint(k->GetOwner(), k->GetOption(), k->m_bActive, k->m_bResolvable, k->m_bTemporary);
}

}  // namespace

// ---- Booklet-maker set-up ----

void ZQControlInfo::ReadBookletMakerVersion() {
  // Every load asks: the keys are made once.
  static const String kMaker2(L"*BookletMaker2"), kMaker3(L"*BookletMaker3"), kZQMaker3(L"*ZQBookletMaker3"),
      kVersion(L"*ZQBookPBVer"), kMixedMedia(L"*ZQBookPBMM");
  // Without special options every look-up finds nothing.
  if (m_szZQSpecialOptions.empty()) return;
  // The keys are tried in order, so the 20 of *BookletMaker2 wins even when a version 3 key is
  // "True" too. With none of them set, m_iBMVersion keeps the value it had.
  if (BookletSpecial(*this, kMaker2) == L"True")
    m_iBMVersion = 20;
  else if (BookletSpecial(*this, kMaker3) == L"True" || BookletSpecial(*this, kZQMaker3) == L"True")
    m_iBMVersion = 30;
  const String version = BookletSpecial(*this, kVersion);
  // This comes after the fixed keys so that an explicit version text replaces the 20 or 30 chosen
  // above.
  if (!version.empty()) m_iBMVersion = BookletVersionNumber(version);
  // A value other than "True" leaves the flag as it was; it is not cleared here.
  if (m_pMixedMediaInfo && BookletSpecial(*this, kMixedMedia) == L"True") m_pMixedMediaInfo->m_bBookletMixedMedia = true;
}

// Sets the scaling control's off option against the N-up options other than one-up. A pair of
// constraints is made for each, one attached on either side, so the conflict is found whichever of
// the two settings is looked at.
void ZQControlInfo::LinkNUpToScalingOff() {
  static constexpr ZQFixedKey kNUp(L"*ZQNUpOption");
  ZQOptionControl* nup = FindOptionControl(kNUp);
  if (!nup || nup->GetOptions().empty()) return;
  ZQOptionControl* scaling = FindOptionControl(GetScalingKey());
  if (!scaling || scaling->GetOptions().empty()) return;
  // The off option: "False", else "OFF" as the description spells it
  // ("Off", "off").
  ZQOption* off = scaling->FindOption(L"False");
  // The test of off keeps an exact "False" ahead of the "OFF" spellings, and the first of those
  // ahead of later ones.
  for (ZQOption* o : scaling->GetOptions())
    if (!off && o && o->GetKeyword().CmpNoCase(L"OFF") == 0) off = o;
  for (ZQOption* x : nup->GetOptions()) {
    if (!x || IsOneUpKeyword(x->GetKeyword())) continue;
    ZQConstraint* first = new ZQConstraint(nup, x, true, true, false);
    first->m_uMarker = 1;
    // A constraint that could not be attached still belongs to this method and must be deleted
    // here; an attached one must not be. Without the first link the second is not tried, so this
    // failure leaves no half of a pair behind.
    if (!ZQConstraint::AttachTo(first, scaling, off)) {
      delete first;
      continue;
    }
    ZQConstraint* second = new ZQConstraint(scaling, off, true, true, false);
    second->m_uMarker = 1;
    if (!ZQConstraint::AttachTo(second, nup, x)) delete second;
  }
}

// Gives the booklet options' constraints against duplex the same marker, 1, that
// LinkNUpToScalingOff puts on its own.
void ZQControlInfo::MarkBookletDuplexConstraints() {
  ZQOptionControl* booklet = FindOptionControl(GetRIPBookletKey());
  if (!booklet || booklet->GetOptions().empty()) return;
  for (ZQOption* o : booklet->GetOptions())
    for (ZQConstraint* c : o->GetConstraints())
      if (c->GetOwner() && c->GetOwner()->GetKey() == GetDuplexKey()) c->m_uMarker = 1;
}

// Works in steps by version. The N-up links are made for every model, below 30 nothing more
// happens, from 30 the cover switch, cover media and cover source rules follow, and from 40 the
// cover size, trim shift and wrap-cover rules are added. The version must be read first because
// the later steps branch on it.
void ZQControlInfo::SetUpBookletMaker() {
  ReadBookletMakerVersion();
  LinkNUpToScalingOff();
  const int32_t v = m_iBMVersion;
  if (v < 30) return;
  MarkBookletDuplexConstraints();
  if (ZQOptionControl* spine = FindOptionControl(L"*ZQBookAutoSpine")) {
    // Puts "False" second when the description lists it first, so that the other option leads the
    // list.
    String first;
    if (spine->GetOptionKeyAt(0, first) >= 0 && first == L"False") spine->SwapOptions(0, 1);
  }
  // The control is made only when the model has none of that key, which also keeps a repeated
  // set-up from adding a second one.
  if (!FindControl(L"*ZQBookCoverEnabled")) {
    auto cover = std::make_unique<ZQOptionControl>(this, GetLayoutPaneName(),
                                                   StringPair(L"*ZQBookCoverEnabled", L"Booklet Cover Enabled"), 1, String());
    // The move empties cover, so the rest of the set-up goes through the returned pointer, which
    // is null when the control was not taken.
    if (ZQOptionControl* c = AdoptSettingControl(std::move(cover), false)) {
      c->SetSubGroupName(L"KDBookletMaker");
      BookletAddOnOff(c);
      c->m_bInitialEnabled = false;
      c->m_bEnabled = false;
      c->m_bHiddenInDriver = true;
      c->m_bSynthetic = true;
    }
  }
  if (v >= 40) {
    if (!FindControl(L"*ZQBookCoverSize")) {
      const StringPair keyText(L"*ZQBookCoverSize", L"Cover Paper Size");
      m_szLocStrings.push_back(keyText);
      auto size = std::make_unique<ZQNoteControl>(this, GetLayoutPaneName(), keyText, 7, String(), 1024);
      // Here the fields are set before the control is handed over, because size no longer holds it
      // after the move.
      size->SetSubGroupName(L"KDBookletMaker");
      size->m_bHiddenInDriver = true;
      size->m_bSynthetic = true;
      size->m_bResettable = false;
      AdoptSettingControl(std::move(size), false);
    }
    // Version 40 gets the trim shift whenever there is a trim type. A later one, such as 41, gets
    // it only if *ZQBookEqualHeadFoot is "False".
    if (FindControl(GetBookTrimTypeKey()) && (v == 40 || BookletSpecial(*this, L"*ZQBookEqualHeadFoot") == L"False") &&
        !FindControl(L"*ZQBookTrimShift")) {
      const StringPair keyText(L"*ZQBookTrimShift", L"Trim Shift");
      m_szLocStrings.push_back(keyText);
      if (ZQOptionControl* shift =
              dynamic_cast<ZQOptionControl*>(CreateSettingControl(GetLayoutPaneName(), 2, String(), keyText, false))) {
        shift->SetSubGroupName(L"KDBookletMaker");
        BookletAddOnOff(shift);
        shift->SetPPDDefault(L"False", String());
        shift->m_bHiddenInDriver = true;
        shift->m_bSynthetic = true;
        shift->m_bResettable = false;
      }
    }
    // Both a successful query and a cleared flag are needed. Starting from true means that a query
    // that leaves the flag alone does not mark duplex with ImposeMixedMedia.
    bool constrained = true;
    if (IsOptionConstrainedBy(StringPair(GetDuplexKey(), L"False"), StringPair(GetRIPBookletKey(), L"WrapCoverBookL"),
                              constrained) >= 0 &&
        !constrained)
      if (ZQControl* duplex = FindControl(GetDuplexKey())) duplex->AppendListValue(L"ImposeMixedMedia");
    if (FindControl(GetBookTrimTypeKey())) {
      const String sizeKey = IsDriverScope() ? GetPrintSizeName() : GetPageSizeName();
      if (ZQSettingControl* size = FindSettingControl(sizeKey)) {
        // Adds one condition for each of WrapCoverBookL, WrapCoverBookT and WrapCoverBookR on the
        // size setting. The booklet setting in turn lists the size as a dependent, so the link is
        // known from both ends.
        for (const wchar_t* side : {L"L", L"T", L"R"})
          size->m_vEnableConditions.push_back(StringPair(GetRIPBookletKey(), String(L"WrapCoverBook") + side));
        if (ZQSettingControl* booklet = FindSettingControl(GetRIPBookletKey()))
          booklet->AddDependentSetting(sizeKey, String());
      }
    }
  }
  // This applies from version 30 on, not just from 40. The size name is added in configuration
  // mode 1 alone, and both settings start at "-1", the value GetCurrentFamilySizeNames takes as no
  // family chosen.
  if (m_bBidi && IsPaperCatalogOffered()) {
    std::vector<StringPair> made;
    made.push_back(StringPair(L"*ZQCoverSizePCMID", L"Cover Media"));
    if (m_iConfigMode == 1) {
      String text;
      GetKeyText(GetSizeNameKey(), text);
      made.push_back(StringPair(L"*ZQCoverSizePCSizeName", text));
    }
    for (const StringPair& keyText : made) {
      m_szLocStrings.push_back(keyText);
      ZQSettingControl* s =
          dynamic_cast<ZQSettingControl*>(CreateSettingControl(GetLayoutPaneName(), 7, L"Booklet", keyText, false));
      if (!s) continue;
      s->m_bHiddenInDriver = true;
      s->m_bResettable = false;
      s->SetPPDDefault(L"-1", String());
    }
  }
  // The copy goes first because it gives up as soon as a cover tray option has a constraint, and
  // the next call adds constraints that involve those options.
  CopyCoverTrayConstraints();
  AddCoverInputTypeConstraints();
  for (const wchar_t* k : {L"*ZQBookFaceTrimValue", L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue",
                           L"*ZQBookFinishWidth", L"*ZQBookFinishHeight", L"*ZQBookTrimType"})
    if (ZQControl* c = FindControl(k)) c->AppendListValue(L"ForceSaveWrapCover");
  for (const wchar_t* k : {L"*ZQBookletReduce", L"*ZQBookScaling", L"*ZQBookFrCover", L"*ZQBookBkCover"})
    if (ZQControl* c = FindControl(k)) c->AppendListValue(L"ForceSaveBM");
}

// ---- Booklet cover sources ----

void ZQControlInfo::CopyCoverTrayConstraints() {
  ZQOptionControl* tray = FindOptionControl(L"*ZQBookCoverTray");
  if (!tray) return;
  // One constraint on any tray option stops the whole copy. Rules that the tray already has are
  // therefore left alone, and a second run does not double the copied ones.
  for (ZQOption* o : tray->GetOptions())
    if (o && !o->GetConstraints().empty()) return;
  ZQControl* booklet = FindControl(GetRIPBookletKey());
  if (ZQOptionControl* slots = FindOptionControl(L"*InputSlot")) {
    for (ZQOption* s : slots->GetOptions()) {
      // Slots and cover trays are paired by equal keywords; a slot with no tray of the same name
      // passes nothing on.
      ZQOption* t = tray->FindOption(s->GetKeyword());
      if (!t) continue;
      const std::vector<ZQConstraint*> list = s->GetConstraints();
      for (ZQConstraint* k : list) {
        // A rule against the cover tray itself would make the setting conflict with its own
        // options, and rules against the booklet setting are meant for the slot, not the cover
        // tray.
        if (k->GetOwner() == tray || (booklet && k->GetOwner() == booklet)) continue;
        if (t->HasConstraint(k->GetOwner(), k->GetOption())) continue;
        t->AddConstraint(BookletCopyConstraint(k));
      }
    }
  }
  // PBTray also takes over the constraints of Outbin12, but just those that refer to the
  // installable options group, so the tray follows the same installed equipment as that bin.
  ZQOptionControl* bins = FindOptionControl(L"*ZQOutputBin");
  ZQOption* outbin = bins ? bins->FindOption(L"Outbin12") : nullptr;
  ZQOption* pbTray = tray->FindOption(L"PBTray");
  if (!outbin || !pbTray) return;
  const std::vector<ZQConstraint*> list = outbin->GetConstraints();
  for (ZQConstraint* k : list) {
    ZQControl* owner = k->GetOwner();
    if (!owner || owner == tray || owner->GetGroupName() != L"ZQPPInstallableOptions") continue;
    pbTray->AddConstraint(BookletCopyConstraint(k));
  }
}

// Builds three sets of conflicts for the cover input type: with trays behind the fuser, with
// chosen front or back covers, and with two-up booklet types. The lists of available options are
// read once and shared by the steps.
void ZQControlInfo::AddCoverInputTypeConstraints() {
  ZQOptionControl* in = FindOptionControl(L"*ZQBookCoverInType");
  if (!in) return;
  in->AppendListValue(L"MMCover");
  const String inKey = in->GetKey();
  std::vector<String> fuserTrays;
  ZQOptionControl* tray = FindOptionControl(L"*ZQBookCoverTray");
  if (tray) {
    std::vector<String> trays;
    tray->GetAvailableOptionKeys(trays);
    // The test comes before the decrement, so three trays are visited as 2, 1, 0 and an empty list
    // ends at once without the unsigned index wrapping.
    for (size_t i = trays.size(); i-- > 0;)
      if (BookletIsBehindFuser(trays[i])) fuserTrays.push_back(trays[i]);
  }
  std::vector<String> inTypes;
  in->GetAvailableOptionKeys(inTypes);
  // Asks first whether the pair already conflicts, so a rule that the model has is not added
  // again. A query that leaves the flag alone counts as no conflict, and the rule is added.
  auto link = [this](const StringPair& a, const StringPair& b) {
    bool constrained = false;
    IsOptionConstrainedBy(a, b, constrained);
    if (!constrained) AddUIConstraint(a, b, true, 0);
  };
  for (const String& d : inTypes) {
    // "PrePrinted" is the one input type that stays usable with the trays behind the fuser.
    if (d == L"PrePrinted") continue;
    for (const String& t : fuserTrays) link(StringPair(inKey, d), StringPair(L"*ZQBookCoverTray", t));
  }
  std::vector<String> coverKeys;
  GetBookCoverKeys(coverKeys);
  for (const String& k : coverKeys) {
    ZQOptionControl* cover = FindOptionControl(k);
    if (!cover || cover->GetOptions().empty()) continue;
    std::vector<String> options;
    cover->GetAvailableOptionKeys(options);
    for (const String& o : options) {
      // "None" stays free of conflicts; another cover option leaves "MultiPageNoSpine" as the sole
      // input type not linked against it, so even "PrePrinted" is ruled out.
      if (o == L"None") continue;
      for (size_t i = inTypes.size(); i-- > 0;)
        if (inTypes[i] != L"MultiPageNoSpine") link(StringPair(inKey, inTypes[i]), StringPair(k, o));
    }
  }
  if (ZQOptionControl* booklet = FindOptionControl(GetRIPBookletKey())) {
    std::vector<String> types;
    booklet->GetAvailableOptionKeys(types);
    for (const String& r : types) {
      // The text may stand anywhere in the booklet type's keyword, so variants with a prefix or
      // suffix are caught too.
      if (r.Find(L"TwoUp") == wxNOT_FOUND) continue;
      for (const String& d : inTypes)
        if (d != L"PrePrinted" && d != L"MultiPageNoSpine") link(StringPair(inKey, d), StringPair(GetRIPBookletKey(), r));
    }
  }
  std::vector<bool> dropped;
  SetOptionFlagForKeys(std::vector<String>(1, inKey), dropped, false);
}

// ---- Booklet keys ----

String ZQControlInfo::GetCenteringKey() const {
  // When the model has both keys the shorter-named one wins; with neither the result is empty.
  if (FindControl(L"*ZQCentering")) return L"*ZQCentering";
  return FindControl(L"*ZQBookCentering") ? String(L"*ZQBookCentering") : String();
}

String ZQControlInfo::GetBookSheetsKey() const {
  if (FindControl(L"*ZQBMNumPage")) return L"*ZQBMNumPage";
  return FindControl(L"*ZQBookNumSheetPerSubset") ? String(L"*ZQBookNumSheetPerSubset") : String();
}

// Appends without clearing, which SetBookletCoverMedia relies on: it has put the input type in the
// list before this call.
void ZQControlInfo::GetBookCoverKeys(std::vector<String>& keys) {
  keys.push_back(L"*ZQBookFrCover");
  keys.push_back(L"*ZQBookBkCover");
}

// Membership goes by the sub-group name, so the controls that SetUpBookletMaker adds under that
// name count too.
bool ZQControlInfo::IsBookletMakerKey(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetSubGroupName() == L"KDBookletMaker";
}

void ZQControlInfo::DisableBookletMakerKeys(const std::vector<int>& jobs, const std::vector<bool>& mask) {
  std::vector<String> all, keys;
  GetGroupKeys(GetLayoutPaneName(), all, false);
  for (const String& k : all) {
    ZQControl* c = FindControl(k);
    if (c && c->GetSubGroupName() == L"KDBookletMaker") keys.push_back(k);
  }
  DisableJobsByMask(jobs, keys, mask);
}

String ZQControlInfo::GetBookletCoverSize(const String& defaultPageSize, int job) const {
  String key = GetPageSizeKey();
  String value = BookletJobValue(*this, key, job);
  if (IsEmptyString(value)) value = defaultPageSize;
  if (key == GetPrintSizeName()) {
    // A print size can stand for the page size, so the real value is read from there. The custom
    // print size is renamed to the custom page size so that the swap test below recognizes it.
    if (value == L"SameAsPageSize") {
      key = GetPageSizeName();
      value = BookletJobValue(*this, key, job);
    } else if (value == GetCustomPrintSizeOption()) {
      value = GetCustomPageSizeOption();
    }
  }
  int32_t width = 0, height = 0;
  // A size that cannot be resolved counts as 0 by 0; with a range that starts above 0, the limit
  // step then turns the first number into the upper bound.
  if (GetCustomSizeInfo(value, width, height, L"Point") < 0) width = height = 0;
  if (value != GetCustomPageSizeOption() && !IsShortEdgeFeed(value)) std::swap(width, height);
  int64_t spine = 0;
  double parsed = 0;
  if (ParseDecimalText(BookletJobValue(*this, GetBookSpineKey(), job), parsed)) {
    // Rounds halves away from zero before the whole-number division by ten: 125.5 becomes 126 and
    // then 12, and -125.5 becomes -126 and then -12.
    const double rounded = parsed < 0 ? -std::floor(-parsed + 0.5) : std::floor(parsed + 0.5);
    spine = static_cast<int64_t>(rounded) / 10;
  }
  auto limit = [](int64_t n, const int32_t range[2]) -> int64_t {
    // The unsigned compare makes a small negative number huge, so it fails the upper test. A value
    // below the range also gives the upper bound, not the lower: 100 in a range of 200 to 500
    // yields 500.
    const uint32_t u = static_cast<uint32_t>(n);
    if (u < static_cast<uint32_t>(range[0]) || u > static_cast<uint32_t>(range[1])) return range[1];
    return n;
  };
  const int64_t first = limit(width, m_szCoverHeight);
  // The height is widened before it is doubled, so the product cannot overflow 32 bits.
  const int64_t second = limit(spine + 2 * static_cast<int64_t>(height), m_szCoverWidth);
  return wxString::Format(L"%.3f %.3f", static_cast<double>(first) / 1000.0, static_cast<double>(second) / 1000.0);
}

void ZQControlInfo::SetBookletCoverMedia(int job) {
  if (!m_pMixedMediaInfo || !m_pMixedMediaInfo->GetSettings()) return;
  std::vector<String> keys;
  keys.push_back(L"*ZQBookCoverInType");
  GetBookCoverKeys(keys);
  keys.push_back(L"*ZQBookCoverTray");
  std::vector<StringPair> list;
  // A key without a setting still goes in, with an empty value, so the list has the same four keys
  // in the same order for every job.
  for (const String& k : keys) list.push_back(StringPair(k, BookletJobValue(*this, k, job)));
  if (ZQMMRangeList* ranges = m_pMixedMediaInfo->GetSettings()->GetList(job)) ranges->ApplyBookCoverSides(list);
}

// Puts the settings that do not go with the job's booklet type back to their defaults. Other types
// reset the wrap-cover settings, and wrap-cover types reset the margin, sheet count and creep.
// Without a booklet type nothing changes.
void ZQControlInfo::ResetOtherBookletKeys(int job) {
  if (m_iBMVersion < 40) return;
  const String type = BookletJobValue(*this, GetRIPBookletKey(), job);
  if (type.empty() || type == L"False") return;
  std::vector<String> keys;
  if (type.Find(L"WrapCoverBook") == wxNOT_FOUND) {
    for (const wchar_t* k : {L"*ZQBookCoverSize", L"*ZQBookAutoSpine"}) keys.push_back(k);
    keys.push_back(GetBookSpineKey());
    for (const wchar_t* k : {L"*ZQBookSpineContentType", L"*ZQBookScaling", L"*ZQBookBodyShiftH", L"*ZQBookBodyShiftV",
                             L"*ZQBookCoverShiftH", L"*ZQBookCoverShiftV"})
      keys.push_back(k);
  } else {
    // The margin is reset only in models that have the horizontal body shift.
    if (FindControl(L"*ZQBookBodyShiftH")) keys.push_back(GetBookMarginKey());
    keys.push_back(GetBookSheetsKey());
    keys.push_back(L"*ZQBookletCreep");
  }
  for (const String& k : keys) {
    ZQSettingControl* s = FindSettingControl(k);
    String value;
    // Keys the model lacks and settings without a default are passed over, so the job keeps its
    // value there.
    if (s && s->GetPPDDefault(value) >= 0) s->SetJobValue(job, value);
  }
}

bool ZQControlInfo::IsPerfectBindingBodyFirst() const {
  return BookletSpecial(*this, L"*ZQBookPBCoverPos") == L"BodyFirst";
}

// Static is the fallback: a value other than exactly "True" gives that answer.
bool ZQControlInfo::IsSaddleCoverStatic() const {
  return BookletSpecial(*this, L"*ZQBookSaddleCoverDynamic") != L"True";
}

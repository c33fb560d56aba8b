/*
 * Works out, without writing to the model, which further settings and session work follow from a
 * changed setting, and returns them as ordered lists of steps for a caller to carry out.
 * PlanFollowUps and RefreshWrites walk one rule table: a test on key and model picks a rule, whose
 * planner then appends steps. The changed value must already be in the model, since the rules read
 * it from there. The other functions plan booklet covers, layout modes, image shifts and colour
 * mode resets, and share the helpers for current values and description defaults.
 */
#include "quillset/session/ChangeRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

namespace qvchange {

namespace {

// The result code of the read is dropped, so callers cannot tell a failed read from an empty
// value. HoldsEmpty checks the code where that difference matters.
String Current(const ZQControlInfo& model, const String& key) {
  String value;
  model.GetCurrentValue(key, value);
  return value;
}

// The -1 means the step names no job; RenewMapping is the planner that fills in a real one.
FollowUp Write(const wchar_t* key, const String& value) { return {FollowUp::kWrite, key, value, -1}; }

// The job's value of the key; empty when it cannot be read.
String JobValue(const ZQControlInfo& model, int job, const String& key) {
  StringPair pair(key, String());
  model.GetJobValue(job, pair);
  return pair.value;
}

// The model holds the key with an empty value.
bool HoldsEmpty(const ZQControlInfo& model, const wchar_t* key) {
  // Both tests are needed: a key that cannot be read is not an empty setting, and LayoutModeEntry
  // must not write a default for it.
  String value;
  return model.GetCurrentValue(key, value) == 0 && value.empty();
}

// A media key of the paper catalog drops the catalog's selection unless the
// server lets custom sizes go with it.
bool IsCatalogMediaKey(const ZQControlInfo& model, const String& key) {
  // The test depends on the catalog entry held now as well as on the key, so the same key can
  // match under one entry and not under another.
  return model.IsPaperCatalogMediaKey(key, Current(model, L"*ZQPCMID"));
}

void DropCatalogEntry(const ZQControlInfo& model, const String&, const ChangeFacts& facts, std::vector<FollowUp>& out) {
  const String pcmid = Current(model, L"*ZQPCMID");
  // Nothing is dropped when custom sizes may stay with the catalog, when the size name already
  // marks an override, or when the entry is already "-1". An empty entry stops the rule only if
  // the changed control offers an extra option; otherwise it is written as "-1" too.
  if (IsFeatureOn(facts.customSizeWithCatalog) || Current(model, L"*ZQSizeName") == L"custom_size_overide" ||
      pcmid == L"-1" || (pcmid.empty() && facts.extraOption))
    return;
  out.push_back(Write(L"*ZQPCMID", L"-1"));
  // Outside configuration mode the plan ends with the entry itself. Inside it, the size name is
  // cleared first and the size options are updated last, so that the update sees both writes.
  if (!model.IsConfigModeOn()) return;
  out.push_back(Write(L"*ZQSizeName", String()));
  out.push_back({FollowUp::kUpdateSizeOptions, String(), String(), -1});
}

// A master form of one job renews the job's variable-data mapping; the
// enhanced mapping goes off where the window shows it.
bool IsUseMaster(const ZQControlInfo&, const String& key) { return key == L"*ZQUseMaster"; }

void RenewMapping(const ZQControlInfo& model, const String&, const ChangeFacts& facts, std::vector<FollowUp>& out) {
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  // The mapping belongs to a single job, so no selection or a multiple one plans nothing, not even
  // the write that turns the enhanced mapping off.
  if (jobs.size() != 1) return;
  out.push_back({FollowUp::kRenewVariableData, String(), String(), jobs.front()});
  // The callback is optional, and calling an empty std::function throws, hence the test before the
  // call.
  if (facts.windowShows && facts.windowShows(L"*ZQEnhancedDV")) out.push_back(Write(L"*ZQEnhancedDV", L"False"));
}

bool IsNUp(const ZQControlInfo&, const String& key) { return key == L"*ZQNUpOption"; }

void FollowLayout(const ZQControlInfo&, const String&, const ChangeFacts&, std::vector<FollowUp>& out) {
  out.push_back({FollowUp::kUpdateInkRanges, String(), String(), -1});
}

// Third-party authentication lets a guest in and keeps the system's own
// sign-in out; without it the system's sign-in is back.
bool IsThirdPartyAuth(const ZQControlInfo&, const String& key) { return key == L"*ZQAllow3rdPartyUserAuth"; }

void SwitchSignIn(const ZQControlInfo& model, const String& key, const ChangeFacts&, std::vector<FollowUp>& out) {
  // Anything but "True" in any letter case, an empty value included, takes the other branch. That
  // branch leaves the guest setting as it is.
  if (Current(model, key).CmpNoCase(L"True") == 0) {
    out.push_back(Write(L"*QVUserAuthWindows", L"False"));
    out.push_back(Write(L"*QVUserAuthGuest", L"True"));
  } else {
    out.push_back(Write(L"*QVUserAuthWindows", L"True"));
  }
}

// The dummy crease stands for the saddle crease. A crease whose type is on
// show (the booklet maker shows it always) sets it; a dummy crease sets the
// crease ("True": "Saddle", "False": "False", anything else nothing).
bool IsCrease(const ZQControlInfo& model, const String& key) {
  // Both controls must exist in the model, as one is needed to judge the crease and the other to
  // receive the mirrored value.
  return key == L"*ZQCrease" && model.FindControl(L"*ZQCreaseType") && model.FindControl(L"*ZQDummyCrease");
}

void MirrorCrease(const ZQControlInfo& model, const String& key, const ChangeFacts& facts, std::vector<FollowUp>& out) {
  if (model.IsHiddenInDriverUI(L"*ZQCreaseType") && !facts.bookletMakerOpen) return;
  // Every crease other than "Saddle" gives "False", an empty one included. This write does not set
  // off CreaseFromDummy within the same plan, because the rules are tested against the changed key
  // only.
  out.push_back(Write(L"*ZQDummyCrease", Current(model, key).CmpNoCase(L"Saddle") == 0 ? L"True" : L"False"));
}

bool IsDummyCrease(const ZQControlInfo&, const String& key) { return key == L"*ZQDummyCrease"; }

void CreaseFromDummy(const ZQControlInfo& model, const String& key, const ChangeFacts&, std::vector<FollowUp>& out) {
  const String dummy = Current(model, key);
  if (dummy.CmpNoCase(L"True") == 0)
    out.push_back(Write(L"*ZQCrease", L"Saddle"));
  else if (dummy.CmpNoCase(L"False") == 0)
    out.push_back(Write(L"*ZQCrease", L"False"));
}

// The cross-process trimmer off puts the top and bottom trims back.
bool IsCrossProcessTrimmerOffKey(const ZQControlInfo& model, const String& key) {
  return key == L"*ZQTrimmerCrossProcess" && IsCrossProcessTrimmerOff(model);
}

void ResetTopBottom(const ZQControlInfo& model, const String&, const ChangeFacts&, std::vector<FollowUp>& out) {
  for (const wchar_t* trim : {L"*ZQTrimTop", L"*ZQTrimBottom"}) {
    String value;
    // A negative result means the description has no default for this trim. It is skipped and the
    // other one is still handled.
    if (model.GetPPDDefault(trim, value) < 0) continue;
    // The conversion comes before the step is built, so the plan carries points and not the
    // description's own text.
    model.ConvertValueToPoints(trim, value);
    out.push_back(Write(trim, value));
  }
}

// Each key back at its description default, where the window shows it and
// the model holds another value.
void WriteDefaults(const ZQControlInfo& model, const std::vector<String>& keys, const ChangeFacts& facts,
                   std::vector<FollowUp>& out) {
  for (const String& key : keys) {
    String value;
    // The order of the tests matters: DescriptionDefault fills the value that the last test
    // compares. It is compared in stored form, so a default of "0.5" with two decimals is checked
    // as "50" unless the setting keeps its default text as stored. The window callback is called
    // unchecked here, so callers must make sure it is set.
    if (facts.windowShows(key) && DescriptionDefault(model, key, value) && Current(model, key) != value)
      out.push_back(Write(key.wc_str(), value));
  }
}

// The trimmer off puts the keys it gates (the trim keys but the trimmer)
// back at their description defaults, unless a selected job is archived or
// read-only.
bool IsTrimmerOffKey(const ZQControlInfo& model, const String& key) {
  // An empty trimmer value counts as off here, unlike for the cross-process trimmer, which must
  // read "False".
  return key.CmpNoCase(L"*ZQTrimmer") == 0 && Current(model, key).CmpNoCase(L"True") != 0;
}

void ResetGatedTrims(const ZQControlInfo& model, const String&, const ChangeFacts& facts, std::vector<FollowUp>& out) {
  if (facts.jobsLocked || !facts.windowShows) return;
  std::vector<String> keys;
  model.GetSubGroupKeys(L"KDFinishing", L"KDTrim", keys);
  // The trimmer is itself a member of this sub-group. Left in the list, it could be written back
  // to its default, over the value that has just been chosen.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const String& k) { return k.CmpNoCase(L"*ZQTrimmer") == 0; }),
             keys.end());
  WriteDefaults(model, keys, facts, out);
}

// The edge trimmer off, as the first row of its sub-group, puts the other
// keys of the sub-group back at their description defaults.
bool IsEdgeTrimmerOffKey(const ZQControlInfo& model, const String& key) {
  // Being off is only half the condition. Whether the key is also the first row needs the
  // sub-group's list, so ResetEdgeTrims tests that and may still plan nothing.
  return key == L"*ZQCreaserTrimmer" && Current(model, key).CmpNoCase(L"True") != 0;
}

void ResetEdgeTrims(const ZQControlInfo& model, const String& key, const ChangeFacts& facts, std::vector<FollowUp>& out) {
  String group;
  std::vector<String> keys;
  if (!facts.windowShows || model.GetGroupOfKey(key, group) != 0 ||
      model.GetSubGroupKeys(group, L"KDEdgeTrim", keys) < 0)
    return;
  // Hidden and empty keys go before the first-row test, so the first row means the first visible
  // one. With a hidden key, then the edge trimmer, then one visible key, the trimmer comes to the
  // front and only the last key is reset.
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [&model](const String& k) { return k.empty() || model.IsHiddenInDriverUI(k); }),
             keys.end());
  if (keys.empty() || keys.front() != key) return;
  keys.erase(keys.begin());
  WriteDefaults(model, keys, facts, out);
}

// A planner runs only after its test has returned true for the same model and key, so planners do
// not test the key again. A rule is left out of RefreshWrites unless its table entry sets the
// flag. The crease rule sets it and the dummy crease rule does not, so on a refresh the crease
// leads and the dummy follows.
struct Rule {
  bool (*applies)(const ZQControlInfo& model, const String& key);
  void (*plan)(const ZQControlInfo& model, const String& key, const ChangeFacts& facts, std::vector<FollowUp>& out);
  // Also when a control of the key shows the model's value again.
  bool onRefresh = false;
};

// In the order they run.
const Rule kRules[] = {
    {IsCatalogMediaKey, DropCatalogEntry},
    {IsUseMaster, RenewMapping},
    {IsNUp, FollowLayout},
    {IsThirdPartyAuth, SwitchSignIn},
    {IsCrease, MirrorCrease, true},
    {IsDummyCrease, CreaseFromDummy},
    {IsCrossProcessTrimmerOffKey, ResetTopBottom, true},
    {IsTrimmerOffKey, ResetGatedTrims, true},
    {IsEdgeTrimmerOffKey, ResetEdgeTrims, true},
};

}  // namespace

// The two words match in any letter case. Every other text, an empty one included, leaves the
// feature off.
bool IsFeatureOn(const String& value) {
  return value.CmpNoCase(L"YES") == 0 || value.CmpNoCase(L"TRUE") == 0 || value == L"1";
}

std::vector<FollowUp> CoverEntryReset() {
  return {Write(L"*ZQCoverSizePCMID", L"-1"), Write(L"*ZQCoverSizePCSizeName", L"-1")};
}

String CoverSideDefault(const ZQControlInfo& model, bool front, bool oneUpPerfect) {
  String shown;
  const wchar_t* key = front ? L"*ZQBookFrCover" : L"*ZQBookBkCover";
  // A one-up perfect booklet skips the lookup altogether, so it gets a fixed side even where the
  // model could show "AnySide".
  if (!oneUpPerfect && model.ValueToDisplayWithSize(key, L"AnySide", shown, -1) >= 0) return L"AnySide";
  return front ? L"Side1" : L"Side2";
}

std::vector<FollowUp> BookletCoverKeys(const ZQControlInfo& model, bool coverOn, bool setSides, bool oneUpPerfect) {
  std::vector<FollowUp> out;
  if (setSides) {
    std::vector<String> keys;
    ZQControlInfo::GetBookCoverKeys(keys);
    String front = L"None", back = L"None";
    // The fixed sides of a one-up perfect booklet bypass the description. With the sides to be
    // set, the plan is back "Side2", front "Side1", then cover enabled "True".
    if (coverOn && oneUpPerfect) {
      front = L"Side1";
      back = L"Side2";
    } else if (coverOn) {
      model.GetPPDDefault(L"*ZQBookFrCover", front);
      // "None" would mean no cover although the cover is on, so a side's default replaces it.
      if (front == L"None") front = CoverSideDefault(model, true, false);
      String probe;
      // The front's choices decide the back's value: if the front can resolve "AnySide", the back
      // takes it and its own description default is not read.
      if (model.DisplayToValue(L"*ZQBookFrCover", L"AnySide", probe, false, 0) >= 0) {
        back = L"AnySide";
      } else {
        model.GetPPDDefault(L"*ZQBookBkCover", back);
        if (back == L"None") back = CoverSideDefault(model, false, false);
      }
    }
    // Index 0 is the front and index 1 the back, so the list must hold both before either is
    // written. With fewer keys the sides are left out, but the enabled step below is still
    // planned.
    if (keys.size() >= 2) {
      out.push_back({FollowUp::kWrite, keys[1], back, -1});
      out.push_back({FollowUp::kWrite, keys[0], front, -1});
    }
  }
  out.push_back(Write(L"*ZQBookCoverEnabled", coverOn ? L"True" : L"False"));
  return out;
}

std::vector<FollowUp> SpineContentReset(const ZQControlInfo& model, bool oneUpPerfect) {
  if (oneUpPerfect || !model.FindControl(L"*ZQBookSpineContentType")) return {};
  return {Write(L"*ZQBookSpineContentType", L"None")};
}

// The extern declaration in the included header gives this constant external linkage. A
// namespace-scope const would otherwise be private to this source.
const wchar_t kLayoutModeKey[] = L"*ZQRIPBooklet";

bool IsGangupLayoutValue(const String& value) { return value == L"Speed" || value == L"Double"; }

// Each path sets a value, and restoring the normal settings never goes together with applying the
// remembered ones. Remembered "Double" gives "TwoUp" with a restore for a booklet, but "Double"
// with the memory applied for gang-up. Remembered "TwoUp" gives "Speed" with a restore for
// gang-up.
ModeSwitch DecideModeSwitch(const String& remembered, bool booklet) {
  ModeSwitch s;
  // Empty and "False" both start the layout afresh with the entry defaults.
  if (remembered.empty() || remembered == L"False") {
    s.entry.defaultPageSize = true;
    if (booklet) {
      s.value = L"TwoUp";
      s.entry.duplexOff = true;
    } else {
      s.value = L"Speed";
    }
    // Only an empty memory asks for the restore; a remembered "False" switches without it.
    s.restoreNormal = remembered.empty();
  } else if (!IsGangupLayoutValue(remembered)) {
    // Any value other than "Speed" and "Double" is taken as a booklet layout here, so a booklet
    // value that is new to the program is kept without a change to this function.
    if (booklet) {
      s.value = remembered;
      s.applyRemembered = true;
    } else {
      s.value = L"Speed";
      s.restoreNormal = true;
    }
  } else {
    if (booklet) {
      s.value = L"TwoUp";
      s.restoreNormal = true;
    } else {
      s.value = remembered;
      s.applyRemembered = true;
    }
  }
  return s;
}

std::vector<FollowUp> LayoutModeEntry(const ZQControlInfo& model, const LayoutEntry& entry) {
  std::vector<FollowUp> out;
  String initial;
  // Only an empty page size is filled, so a size already chosen survives the switch. A missing or
  // empty default plans no write.
  if (entry.defaultPageSize && HoldsEmpty(model, L"*PageSize") && model.GetPageSizePPDDefault(initial) >= 0 &&
      !initial.empty())
    out.push_back(Write(L"*PageSize", initial));
  if (entry.duplexOff && model.FindControl(L"*ZQDuplex") && HoldsEmpty(model, L"*ZQDuplex"))
    out.push_back(Write(L"*ZQDuplex", L"False"));
  return out;
}

std::vector<FollowUp> LayoutModeAccepted(const ZQControlInfo& model, const String& value, bool coverMaker) {
  if (coverMaker && value == L"TwoUp" && model.FindControl(L"*ZQBookCoverEnabled"))
    return {Write(L"*ZQBookCoverEnabled", L"True")};
  return {};
}

String MirroredOffset(const String& target, const String& value) {
  if (value.empty() || (target != L"*ZQImageBackX" && target != L"*ZQImageFrontX")) return value;
  // The sign is changed in the text, not by arithmetic, so the digits stay exactly as typed:
  // "-2.50" becomes "2.50" and "2.50" becomes "-2.50".
  return value.StartsWith(L"-") ? value.Mid(1) : L"-" + value;
}

ImageShiftPlan ImageShiftFollowUps(const ZQControlInfo& model, int job, const String& key,
                                   const std::vector<String>& shown) {
  ImageShiftPlan plan;
  plan.keys = shown;
  if (ZQControlInfo::IsImageOffsetKey(key)) {
    // Aligned sides: the other side follows the person's offset.
    if (JobValue(model, job, L"*ZQImageAlign") == L"True") plan.copies.push_back({key, ZQControlInfo::GetImageOffsetPartner(key)});
  } else if (key == L"*ZQImageAlign") {
    // The front side is the source on both axes, so the back's own offsets are replaced.
    plan.copies = {{L"*ZQImageFrontX", L"*ZQImageBackX"}, {L"*ZQImageFrontY", L"*ZQImageBackY"}};
  } else if (key == L"*ZQImageUnit") {
    model.GetImageShiftValueKeys(plan.keys);
  } else if (key == L"*ZQImageFlag" && JobValue(model, job, L"*ZQImageFlag") == L"False") {
    // The shift turned off: its keys go back to the controls, the flag's own
    // control aside, and a shown unit takes the model's unit.
    model.GetImageShiftKeys(plan.keys);
    // The flag may already be among the shown keys, so it is removed from the whole list and not
    // just from the newly fetched part.
    plan.keys.erase(std::remove(plan.keys.begin(), plan.keys.end(), String(L"*ZQImageFlag")), plan.keys.end());
    plan.reapply = true;
    // This looks at the finished list, so it also holds when the unit came in with the keys
    // already shown.
    plan.unitFollows = std::find(plan.keys.begin(), plan.keys.end(), String(L"*ZQImageUnit")) != plan.keys.end();
  }
  return plan;
}

// The source value is read when this is called, not when the copy was planned. Call it for each
// copy just before writing, so that it sees the job's latest value. The job is used for that read
// only; the step itself carries -1.
FollowUp OffsetCopyWrite(const ZQControlInfo& model, int job, const OffsetCopy& copy) {
  return {FollowUp::kWrite, copy.to, MirroredOffset(copy.to, JobValue(model, job, copy.from)), -1};
}

std::vector<FollowUp> ImageUnitWrite(const ZQControlInfo& model) {
  String unit;
  model.GetImageShiftUnitName(unit);
  if (unit.empty()) return {};
  return {Write(L"*ZQImageUnit", unit)};
}

String DescriptionDefaultValue(const DefaultSource& source) {
  if (!source.number) return source.text;
  // The empty case comes before the stored-form test, so an empty number default gives the
  // no-value marker whichever form the setting keeps.
  if (source.text.empty() || IsEmptyString(source.text)) return MakeEmptyString();
  if (source.storedForm || source.decimals <= 0) return source.text;
  // A number default of "0.5" with two decimals becomes "50" here; with the stored form set it
  // would have left above as "0.5".
  return ScaledLengthDefault(source.text, source.decimals);
}

String ScaledLengthDefault(const String& text, int exponent) {
  // An optional sign, digits and at most one decimal point with a digit
  // somewhere: nothing else (no exponent, no blanks).
  const std::string s = text.ToStdString();
  // Skips one leading sign; a second sign fails the character check below and the text is returned
  // as it came.
  size_t i = s.empty() || (s[0] != '-' && s[0] != '+') ? 0 : 1;
  bool digit = false, point = false;
  for (size_t j = i; j < s.size(); ++j) {
    if (s[j] >= '0' && s[j] <= '9')
      digit = true;
    else if (s[j] == '.' && !point)
      point = true;
    else
      return text;
  }
  // A lone sign or a lone point passes the loop but holds no number, so it is returned unchanged.
  if (!digit) return text;
  long double scaled = std::strtold(s.c_str(), nullptr);
  for (int k = 0; k < std::clamp(exponent, 0, 9); ++k) scaled *= 10;
  // Negative values are rounded through their magnitude so that halves move away from zero:
  // "-0.125" with exponent 2 scales to -12.5 and gives "-13", just as "0.125" gives "13".
  scaled = scaled < 0 ? -std::floor(-scaled + 0.5L) : std::floor(scaled + 0.5L);
  const long double high = std::numeric_limits<int32_t>::max(), low = std::numeric_limits<int32_t>::min();
  // The clamp has to come before the cast, since converting a value that long cannot hold is
  // undefined and long may be 32 bits wide. "99999999999" with exponent 0 gives "2147483647".
  return String::Format(L"%ld", static_cast<long>(std::clamp(scaled, low, high)));
}

bool DescriptionDefault(const ZQControlInfo& model, const String& key, String& value) {
  DefaultSource source;
  if (model.GetPPDDefault(key, source.text) < 0) return false;
  String minimum, maximum;
  uint32_t decimals = 0;
  // Having a value range is what marks a setting as a number; without one, the default text passes
  // through unscaled.
  if (model.GetValueRange(key, minimum, maximum, nullptr, &decimals) >= 0) {
    source.number = true;
    source.decimals = static_cast<int>(decimals);
    // A missing control or one of another type makes the cast null, and the default is then
    // treated as not yet in stored form.
    const auto* setting = dynamic_cast<const ZQValueControl*>(model.FindControl(key));
    source.storedForm = setting && setting->IsPPDDefaultStored();
  }
  value = DescriptionDefaultValue(source);
  return true;
}

bool IsCrossProcessTrimmerOff(const ZQControlInfo& model) {
  return Current(model, L"*ZQTrimmerCrossProcess").CmpNoCase(L"False") == 0;
}

std::vector<FollowUp> ColorModeDefaultResets(const ZQControlInfo& model, const String& key, const String& value) {
  std::vector<FollowUp> out;
  if (value != ZQControlInfo::MakeDefaultKey(key)) return out;
  std::vector<String> keys;
  model.GetHuecraftKeys(keys, false);
  for (const String& k : keys) {
    String fallback;
    model.GetPPDDefault(k, fallback);
    // Each default is written as read, with no scaling and no comparison with the current value,
    // so every key gets a step.
    out.push_back({FollowUp::kWrite, k, fallback, -1});
  }
  return out;
}

std::vector<String> ColorExpertKeysWithValue(const ZQControlInfo& model) {
  std::vector<String> keys;
  model.GetHuecraftKeys(keys, false);
  keys.erase(std::remove_if(keys.begin(), keys.end(), [&model](const String& k) { return Current(model, k).empty(); }),
             keys.end());
  return keys;
}

std::vector<String> ColorExpertResetKeys(const ZQControlInfo& model, const String& mode) {
  // Both conditions are needed: without the expert, "CMYK" goes through the same filtering as any
  // other mode.
  if (model.GetHuecraftExpertInfo() && mode == L"CMYK") return {};
  std::vector<String> keys = ColorExpertKeysWithValue(model);
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [](const String& k) {
                              return k == L"*ZQBlackPointCompCMYK" || k == L"*ZQUsePDFXOutputIntent";
                            }),
             keys.end());
  return keys;
}

String ColorExpertTarget(const ZQControlInfo& model, const String& key, const String& mode) {
  if (!model.FindControl(key)) return String();
  const ZQHuecraftExpertInfo* expert = model.GetHuecraftExpertInfo();
  String target;
  // The server's colour default online; a key it names no default for takes
  // the description's (an empty target would leave the job without the
  // setting).
  if (expert && model.IsOnline()) target = expert->GetSavedValue(key);
  if (target.empty()) model.GetPPDDefault(key, target);
  const String modeKey = model.GetColorModeKey();
  // A value counts as forbidden only when the constraint query succeeds and reports a conflict.
  // Without a colour mode key, or when the query fails, the value is allowed.
  auto forbidden = [&](const String& value) {
    bool against = false;
    return !modeKey.empty() &&
           model.IsOptionConstrainedBy(StringPair(key, value), StringPair(modeKey, mode), against) >= 0 && against;
  };
  if (target.empty() || !forbidden(target)) return target;
  // A target the new mode forbids would undo the mode just chosen: the
  // setting takes the first of its options the mode allows, its own value
  // when the mode allows that.
  std::vector<String> options;
  model.GetOptionKeys(key, options);
  // The current value goes to the front because the search takes the first match. It may appear
  // twice in the list, which does no harm, and empty entries are skipped.
  options.insert(options.begin(), Current(model, key));
  const auto allowed =
      std::find_if(options.begin(), options.end(), [&](const String& o) { return !o.empty() && !forbidden(o); });
  return allowed == options.end() ? String() : *allowed;
}

// Every matching rule adds its steps in table order. The rules all read the model as it stands, so
// none sees what an earlier one has planned.
std::vector<FollowUp> PlanFollowUps(const ZQControlInfo& model, const String& key, const ChangeFacts& facts) {
  std::vector<FollowUp> out;
  for (const Rule& rule : kRules)
    if (rule.applies(model, key)) rule.plan(model, key, facts, out);
  return out;
}

std::vector<FollowUp> RefreshWrites(const ZQControlInfo& model, const String& key, const ChangeFacts& facts) {
  std::vector<FollowUp> out;
  for (const Rule& rule : kRules)
    if (rule.onRefresh && rule.applies(model, key)) rule.plan(model, key, facts, out);
  // A refresh must return writes alone. The flagged rules plan nothing else at present, so this
  // filter keeps the promise if one of them gains another kind of step.
  out.erase(std::remove_if(out.begin(), out.end(), [](const FollowUp& f) { return f.kind != FollowUp::kWrite; }),
            out.end());
  return out;
}

}  // namespace qvchange

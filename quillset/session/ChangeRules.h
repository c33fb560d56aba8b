// The follow-up rules of a person's change: what else a changed setting
// writes and which session work it asks for, as one table read against the
// model, and the plans of the follow-ups a window carries out step by step
// (a question between the steps, or a value only the window holds).
// Window-free; the session carries the table's plan out.
#pragma once

#include <functional>
#include <vector>

#include "framework/String.h"

class ZQControlInfo;

namespace qvchange {

// One step of a plan, in the order the steps run.
struct FollowUp {
  enum Kind {
    kWrite,              // key takes value
    kRenewVariableData,  // the selected job's variable-data mapping is read again
    kUpdateInkRanges,    // the clear dry ink and colorant ranges follow the layout
    kUpdateSizeOptions,  // the size options and the paper-size controls follow the catalog
  };
  Kind kind = kWrite;
  String key, value;
  int job = -1;  // kRenewVariableData: the job

  bool operator==(const FollowUp& o) const { return kind == o.kind && key == o.key && value == o.value && job == o.job; }
};

// What the rules read besides the model.
struct ChangeFacts {
  // The server's AllowCustomSizeWithPaperCatalog feature value.
  String customSizeWithCatalog;
  // The changed control offers an option beyond the setting's own ones.
  bool extraOption = false;
  // The window has a control of the key; none: it has none.
  std::function<bool(const String&)> windowShows;
  // A selected job is archived or read-only.
  bool jobsLocked = false;
  // The booklet maker is open: its crease group shows every crease key, the
  // hidden ones too.
  bool bookletMakerOpen = false;
};

// A server feature value that turns the feature on.
bool IsFeatureOn(const String& value);

// The steps that follow a change of `key` (already written to the model).
std::vector<FollowUp> PlanFollowUps(const ZQControlInfo& model, const String& key, const ChangeFacts& facts);
// The writes of the rules that also run when a control of `key` shows the
// model's value again (a refresh, a reload, a group built on a job).
std::vector<FollowUp> RefreshWrites(const ZQControlInfo& model, const String& key, const ChangeFacts& facts);

// The booklet cover gives its catalog entry up: the entry and its size name
// are reset.
std::vector<FollowUp> CoverEntryReset();
// A booklet cover side's default in place of "None": "AnySide" where the
// model shows it and the booklet is not one-up perfect, else "Side1" for the
// front and "Side2" for the back.
String CoverSideDefault(const ZQControlInfo& model, bool front, bool oneUpPerfect);
// The booklet cover's keys after a pick of the type or the cover, in the
// order they are written: with `setSides` the back and front covers ("None"
// without a cover, "Side2" and "Side1" for a one-up perfect booklet, else the
// description's defaults with a "None" default taking the side's default, and
// the back "AnySide" when the front offers a choice shown "AnySide"), then
// the cover enabled ("True" or "False").
std::vector<FollowUp> BookletCoverKeys(const ZQControlInfo& model, bool coverOn, bool setSides, bool oneUpPerfect);
// A booklet other than one-up perfect has no spine content: a model with the
// setting writes "None".
std::vector<FollowUp> SpineContentReset(const ZQControlInfo& model, bool oneUpPerfect);

// ---- the layout modes ----
// The layout value of the booklet and gang-up modes.
extern const wchar_t kLayoutModeKey[];  // "*ZQRIPBooklet"

// A gang-up layout value: "Speed" or "Double".
bool IsGangupLayoutValue(const String& value);

// What a switch to the booklet or gang-up layout writes around its value.
struct LayoutEntry {
  bool defaultPageSize = false;  // an empty page size takes the description's default
  bool duplexOff = false;        // an empty duplex setting becomes "False"
};
// A switch to the booklet or gang-up layout, decided from the layout value
// the mode's memory holds for every selected job (empty: none remembered).
struct ModeSwitch {
  String value;                  // the new layout value
  bool applyRemembered = false;  // the mode's memory is written back after it
  bool restoreNormal = false;    // the jobs' booklet-maker settings come back first
  LayoutEntry entry;             // what the entry writes before the value
};
ModeSwitch DecideModeSwitch(const String& remembered, bool booklet);
// Before the layout value: the entry's writes the model asks for.
std::vector<FollowUp> LayoutModeEntry(const ZQControlInfo& model, const LayoutEntry& entry);
// After the layout value was accepted: a two-up booklet of the booklet maker
// with a cover turns the cover on.
std::vector<FollowUp> LayoutModeAccepted(const ZQControlInfo& model, const String& value, bool coverMaker);

// ---- the image shift of one job ----
// The value copied to the other side (`ZQControlInfo::GetImageOffsetPartner`):
// X offsets change sign, Y offsets stay.
String MirroredOffset(const String& target, const String& value);

// One side's offset copied to the other: `to` takes `from`'s value, mirrored.
struct OffsetCopy {
  String from, to;
  bool operator==(const OffsetCopy& o) const { return from == o.from && to == o.to; }
};
// What a change of an image-shift key made for one job asks for, run in this
// order: the offset copies, each written alone; `keys`, the keys shown again,
// applied to the window's controls again where `reapply` says so; then, where
// `unitFollows` says so, the unit takes the model's unit name.
struct ImageShiftPlan {
  std::vector<OffsetCopy> copies;
  std::vector<String> keys;
  bool reapply = false;
  bool unitFollows = false;
};
// The plan of a change of `key` whose value the job already holds; `shown`:
// the keys the window shows again so far, which begin the plan's `keys`.
ImageShiftPlan ImageShiftFollowUps(const ZQControlInfo& model, int job, const String& key,
                                   const std::vector<String>& shown);
// The copy's write from the job's value the model holds now.
FollowUp OffsetCopyWrite(const ZQControlInfo& model, int job, const OffsetCopy& copy);
// The unit's write of the model's unit name as it reads now; none without
// one.
std::vector<FollowUp> ImageUnitWrite(const ZQControlInfo& model);

// ---- resets to the description's default ----
// What a reset writes for a setting whose description default reads `text`:
// for a number setting, the plain number scaled by its decimals (the stored
// form, unless the model already keeps the text so) and the model's no-value
// marker for an empty default; any other setting's text as it is.
struct DefaultSource {
  String text;
  bool number = false;      // a number (value) setting
  bool storedForm = false;  // its default text is already the stored form
  int decimals = 0;
};
String DescriptionDefaultValue(const DefaultSource& source);
// A length's description default as its setting stores it: the decimal
// number times ten to the setting's decimals (0 to 9), rounded half away
// from zero and held inside the 32-bit range; a text that is not a plain
// decimal number as it is.
String ScaledLengthDefault(const String& text, int exponent);
// The key's description default as its setting stores it; false without one.
bool DescriptionDefault(const ZQControlInfo& model, const String& key, String& value);

// ---- the colour mode ----
// After the colour mode `key` took `value`: its printer-default option
// (`ZQControlInfo::MakeDefaultKey`, exact) puts every colour expert setting
// back at its description default as the description reads it (empty
// without one); any other value writes nothing.
std::vector<FollowUp> ColorModeDefaultResets(const ZQControlInfo& model, const String& key, const String& value);
// The colour expert's settings that hold a value, in the expert's order.
std::vector<String> ColorExpertKeysWithValue(const ZQControlInfo& model);
// Those of them a change of the colour mode to `mode` resets, in order: none
// under "CMYK" (exact) with the colour expert; never the CMYK black point
// compensation or the output-intent setting.
std::vector<String> ColorExpertResetKeys(const ZQControlInfo& model, const String& mode);
// The value a reset key takes under `mode`, read from the model as it is
// now: the expert's saved value online, else (or when it names none) the
// description default; a target the mode forbids gives way to the first of
// the key's value and its options the mode allows. Empty: the key is left
// (no control, no target, or nothing the mode allows).
String ColorExpertTarget(const ZQControlInfo& model, const String& key, const String& mode);

// ---- the cross-process trimmer ----
// The trimmer is off ("False"; empty is not off). Off, the top and bottom
// trims go back to the description's defaults, in points.
bool IsCrossProcessTrimmerOff(const ZQControlInfo& model);

}  // namespace qvchange

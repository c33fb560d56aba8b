// The Layout tab's window-free rules: which layout choices a job gets
// (Normal, Gangup, Booklet, Impose), which layout a booklet value means, the
// summary text, the per-mode memories and what switching to a mode writes,
// the enabling rules, and the imposition template names and list answers.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/session/ChangeRules.h"

class ZQControlInfo;
namespace qvchange {
class StateWriter;
class ValueWriter;
}  // namespace qvchange

namespace qvlayout {

enum Layout : int { kNormal = 0, kGangup = 1, kBooklet = 2 };

// *ZQRIPBooklet values.
bool IsBookletType(const String& value);  // TwoUp, NestSaddle, Perfect, WrapCoverBook
inline bool IsGangupValue(const String& value) { return qvchange::IsGangupLayoutValue(value); }  // Speed, Double
// What the choice list and the summary show: Normal for "False" or none,
// Booklet for a booklet type, Gangup for any other value the printer lists.
// A value it does not list (a job from another printer) is shown on the
// Booklet page, whose type shows it as it is, until the person picks.
int LayoutOfValue(const String& value, bool listed = true);

// Impose: not for VKR, with a server and the plug-in installed, in the OPD,
// VP, DW and server-preset host modes.
bool IsImposeAvailable(int32_t hostKind, bool hasServer, bool pluginInstalled);
// The tab has its own page when the third-generation booklet maker or Impose
// is there.
bool HasLayoutPage(int32_t bookletMakerVersion, bool imposeAvailable);
// The choice list's entries, untranslated, in order; the Impose index is
// the last one.
std::vector<String> ChoiceEntries(int32_t bookletMakerVersion, bool imposeAvailable);

// The booklet type's name and its binding ("Left Binding", "Top Binding",
// "Right Binding"); the binding from the booklet subsystem when it gives one.
String BookletTypeName(const String& value);
using BindingNamer = std::function<String(const String& value)>;
BindingNamer SetBindingNamer(BindingNamer namer);
String BindingName(const String& value);
// The summary of the layout for a job (-1: the current value); `translate`
// gives the shown texts. A booklet value that is no booklet type reads as
// the model shows it (ZQControlInfo::ShownValueText).
String LayoutSummary(const ZQControlInfo& model, int job, bool hasBookletPanel,
                     const std::function<String(const String&)>& translate);

// A mode's memory: per key, one value per selected job (one value without a
// selected job), in the order the keys were remembered.
using ModeMemory = std::vector<std::pair<String, std::vector<String>>>;
// The keys a mode remembers.
std::vector<String> ModeKeys(const ZQControlInfo& model, int32_t hostKind);
// Remembers the key unless the memory holds it already.
void RememberKey(const ZQControlInfo& model, const String& key, ModeMemory& memory);
void ForgetKey(const String& key, ModeMemory& memory);
// Empties the memory and remembers every mode key.
void RememberModeKeys(const ZQControlInfo& model, int32_t hostKind, ModeMemory& memory);
// The remembered booklet value on which every selected job agrees; empty
// when they disagree, when the memory has too few values or no job is
// selected.
String RememberedBookletValue(const ModeMemory& memory, size_t selectedJobs);
// Writes the memory back through `writer`, value by value to the selected
// jobs by position (each job alone selected while it takes its values); the
// keys that took, once each, in the memory's order.
std::vector<String> WriteBack(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                              const ModeMemory& memory);

// The Normal entry: enabled with `enable`, no archived job and
// *ZQRIPBooklet not locked for the first job.
bool IsNormalEnabled(bool enable, bool anyArchived, bool bookletLocked);
// A selected job with its booklet cover on from "Outbin12" disables the
// output bin.
bool CoverUsesOutputBin(const ZQControlInfo& model, const std::vector<int>& jobs);
// The workflow keys of the customisation host (VKR); false for other hosts.
bool BookletWorkflowKeys(int32_t hostKind, std::vector<String>& keys);
// VKR: whether Gangup and Booklet stay enabled (false: only Normal, when a
// workflow key is hidden and *ZQRIPBooklet is "False"); `changes` tells
// whether the rule decides anything.
bool ModesEnabledForCustomisation(const ZQControlInfo& model, int32_t hostKind, bool& changes);

// 1 "Inch", 2 "MM", 0 otherwise.
int UnitCodeFromName(const String& name);

// ---- imposition templates ----
extern const wchar_t kDefaultTemplate[];  // "DefTemplateOpt"
extern const wchar_t kCustomTemplate[];   // "CustomImposeTemplate"

// The template last chosen for each job of the job manager, by job index.
class TemplateNames {
 public:
  explicit TemplateNames(size_t jobs) : m_names(jobs, kDefaultTemplate) {}
  // Empty for an index outside the jobs (and for -1, no selected job).
  String Get(int job) const;
  // Ignored outside the jobs.
  void Set(int job, const String& name);
  // Empties the names of these jobs (after defaults were applied to them).
  void Clear(const std::vector<int>& jobs);
  size_t Count() const { return m_names.size(); }

 private:
  std::vector<String> m_names;
};

// The template list the control offers: the job's custom imposition first
// when it has one (once, also when the list names it already), the
// plug-in's first template as the default id.
std::vector<StringPair> TemplateList(const std::vector<StringPair>& pluginTemplates, bool hasCustomImposition,
                                     const String& customText);
// The value the control starts from (none, also the model's no-value
// marker: the custom imposition or the default template).
String InitialTemplateValue(const String& current, bool hasCustomImposition);

// The list window's position pair: x, and the bottom edge less one in the
// lower 16 bits with the height in the upper ones; and back (signed).
std::pair<int32_t, int32_t> PackListPosition(int x, int y, int height);
void UnpackListPosition(int32_t packed, int& bottom, int& height);

// The plug-in's list window: its answer counts only while a request is open
// and names an index inside the list other than the selected one.
class TemplateListRequest {
 public:
  void Open(int count, int selected) {
    m_open = true;
    m_count = count;
    m_selected = selected;
  }
  bool IsOpen() const { return m_open; }
  // ID_DIALOG_OK with an index, ID_DIALOG_CANCEL: the request ends; the index
  // to apply or -1.
  int Answer(int id, int index);

 private:
  bool m_open = false;
  int m_count = 0;
  int m_selected = -1;
};

}  // namespace qvlayout

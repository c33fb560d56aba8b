// The booklet pages and the book trim calculator: trim links, hand-over and
// units, the size computation and the trim computation.
#include <algorithm>
#include <cmath>

#include <wx/choice.h>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmLinkRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIMargin.h"

namespace {

// RefreshUnits uses this list to tell the trim inputs, which take the units setting as it stands,
// from the inputs collected by FollowPageUnit.
const wchar_t* const kTrimValueKeys[] = {L"*ZQBookFinishWidth", L"*ZQBookFinishHeight", L"*ZQBookHeadTrimValue",
                                         L"*ZQBookFaceTrimValue", L"*ZQBookFootTrimValue"};

bool IsTrimValueKey(const String& key) {
  for (const wchar_t* k : kTrimValueKeys)
    if (key == k) return true;
  return false;
}

// Both results are zeroed first, so a caller that ignores the return value reads 0 by 0 instead of
// leftovers when there is no model.
bool SizeOf(const ZQControlInfo* model, const String& value, int32_t& width, int32_t& height) {
  width = height = 0;
  return model && bmrules::MeasureSize(*model, value, width, height);
}

String CustomOptionOf(QVUISession* s) {
  return s && s->IsDriverHost() ? ZQControlInfo::GetCustomPrintSizeOption() : ZQControlInfo::GetCustomPageSizeOption();
}

// "w h" as thousandths of a point (each number times 1000, plus 0.5).
bool ReadSizePair(const String& text, int64_t& width, int64_t& height) {
  // "612 792" gives 612000 and 792000, and so does "612.0 792.00": sizes written differently
  // compare equal as integers. With fewer than two numbers the results are left untouched, so they
  // must not be used after false.
  double w = 0, h = 0;
  if (swscanf(text.c_str(), L"%lf %lf", &w, &h) != 2) return false;
  width = int64_t(w * 1000 + 0.5);
  height = int64_t(h * 1000 + 0.5);
  return true;
}

}  // namespace

// ---- Trim links, hand-over, units ---------------------------------------------------------------------------

void BmGroupControlBase::OnTrimTypeChanged(QVUIBase* trimType, bool byUser) {
  // Brings the trim controls in line with the chosen type. Face-only trimming goes with
  // TrimByValue alone, so under another type a ticked box is set to False, reloaded and reported
  // to the calculator before the enable states are worked out.
  QVUIBMTrim* trim = GetTrimPicture();
  if (!trim || !trimType) return;
  String type;
  trimType->ReadCurrentValue(type);
  const bool none = type == L"None";
  const bool byValue = type == L"TrimByValue";
  bool faceOnly = false;
  if (QVUIBase* face = Find(L"*ZQBookFaceTrimOnly")) {
    EnableControl(face, byValue);
    String value;
    face->ReadCurrentValue(value);
    if (!byValue && value == L"True") {
      face->SetKeyValue(L"False");
      face->LoadValue();
      PassSwitch120(face, byUser);
    }
    // Read a second time because the block above may just have changed the setting; the enable
    // table needs the value that holds now.
    face->ReadCurrentValue(value);
    faceOnly = value == L"True";
  }
  // Without trimming there is no finish size to shrink to, so that entry leaves the scaling
  // choice; with another type it comes back.
  UpdateScalingChoice(none);
  if (m_iTrimAnglesId != -1)
    if (wxWindow* angles = FindWindow(m_iTrimAnglesId)) angles->Enable(!none);
  const bmrules::TrimEnables enables = bmrules::TrimEnablesFor(type, faceOnly);
  // The single inputs are set only while the picture as a whole is enabled. The fifth is set again
  // after SetFaceTrimOff, so that the table's answer is the one that stands.
  if (enables.pictureEnabled) {
    for (int i = 0; i < 5; ++i)
      if (QVUIBase* input = trim->GetInput(std::size_t(i))) EnableControl(input, enables.inputs[i]);
    trim->SetFaceTrimOff(!faceOnly);
    if (QVUIBase* fifth = trim->GetInput(4)) EnableControl(fifth, enables.inputs[4]);
  }
  trim->Enable(enables.pictureEnabled);
}

void BmGroupControlBase::PassTrimTypeToCalculator(QVUIBase* control, bool byUser) {
  // The hand-over methods share one pattern: do nothing without a calculator or while
  // m_bOneUpLinking is off, give the calculator one fact, collect what it changed in a list, and
  // pass that list to ApplyCalculatorChanges. Here a null control is allowed, and the type is then
  // read from the current settings.
  if (!m_pTrimCalculator || !m_bOneUpLinking) return;
  String value;
  if (control)
    control->ReadCurrentValue(value);
  else
    value = CurrentValue(L"*ZQBookTrimType");
  TrimChangeList changes;
  m_pTrimCalculator->SetTrimType(BookTrimCalculator::TrimTypeFromName(value), changes);
  ApplyCalculatorChanges(changes, byUser);
}

void BmGroupControlBase::PassSwitch120(QVUIBase* control, bool byUser) {
  if (!m_pTrimCalculator || !m_bOneUpLinking || !control) return;
  String value;
  control->ReadCurrentValue(value);
  TrimChangeList changes;
  // Only the exact text "True" turns the switch on; an empty or different value turns it off.
  m_pTrimCalculator->SetSwitch120(value == L"True", changes);
  ApplyCalculatorChanges(changes, byUser);
}

void BmGroupControlBase::PassSwitch121(QVUIBase* control, bool byUser) {
  if (!m_pTrimCalculator || !m_bOneUpLinking || !control || !GetTrimPicture()) return;
  String value;
  control->ReadCurrentValue(value);
  TrimChangeList changes;
  m_pTrimCalculator->SetSwitch121(value == L"True", changes);
  ApplyCalculatorChanges(changes, byUser);
}

void BmGroupControlBase::UpdateTrimTotal() {
  QVUIBMTrim* trim = GetTrimPicture();
  // Needs the sixth input, the shift switch, which exists only for models that know it; without it
  // the old total is kept. A switch at index 0 makes the total 0. Otherwise it is head plus foot
  // trim in stored units, so texts of 10 and 15 give 25.
  if (!trim || trim->GetValueControls().size() < 6 || !trim->GetInput(5)) return;
  m_iTrimTotal = 0;
  if (trim->GetInput(5)->GetSelectedIndex() == 0) return;
  String fourth, fifth;
  if (QVUIBase* c = trim->GetInput(3)) c->ReadCurrentValue(fourth);
  if (QVUIBase* c = trim->GetInput(4)) c->ReadCurrentValue(fifth);
  m_iTrimTotal = int(bmrules::LeadingInteger(fourth) + bmrules::LeadingInteger(fifth));
}

bool BmGroupControlBase::PassBindingToCalculator(bool byUser) {
  // The pictures are told the binding edge even without a calculator. The calls stand to the right
  // of |=, so an earlier true does not skip a later picture. The result says whether a picture
  // changed and says nothing about the calculator.
  const int edge = GetBindingEdge();
  bool changed = false;
  if (QVUIBMTrim* trim = GetTrimPicture()) changed |= trim->SetBinding(edge);
  if (QVUIBM4Base* body = GetBodyPicture()) changed |= body->SetBinding(edge);
  if (QVUIBM4Base* cover = GetCoverPicture()) changed |= cover->SetBinding(edge);
  if (m_pTrimCalculator) {
    TrimChangeList changes;
    // The calculator learns the edge even while m_bOneUpLinking is off, but ApplyCalculatorChanges
    // then drops the resulting changes, and the controls stay as they are.
    m_pTrimCalculator->SetBinding(bmrules::CalculatorBindingCode(edge), changes);
    ApplyCalculatorChanges(changes, byUser);
  }
  return changed;
}

void BmGroupControlBase::UpdateBodyAndCoverSizes(bool byUser) {
  // With a calculator, the body size goes first and the cover size second, and the calculator's
  // answers do the rest. Without one, only a change by the user has an effect: the cover follows
  // the body for a one-up perfect booklet, and a cover is carried over to the mixed media
  // settings.
  if (m_pTrimCalculator) {
    if (!m_bOneUpLinking) return;
    PassSizeToCalculator(true, byUser);
    PassSizeToCalculator(false, byUser);
    return;
  }
  if (!byUser) return;
  if (IsOneUpPerfect()) SyncCoverSize(byUser);
  if (m_pMaker && m_pMaker->HasCover()) ApplyCoverToMixedMedia();
}

void BmGroupControlBase::PassSizeToCalculator(bool body, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!m_pTrimCalculator || !m_bOneUpLinking || !model) return;
  const String key = body ? GetPageSizeKey() : String(L"*ZQBookCoverSize");
  const bmrules::PaperHandOver paper = bmrules::PaperForCalculator(*model, CurrentValue(key));
  TrimChangeList changes;
  // 109 is the calculator's parameter for the body paper and 110 the one for the cover paper; the
  // same pair is used wherever a paper is checked or handed over here.
  m_pTrimCalculator->SetValue(body ? 109 : 110, paper.value, paper.width, paper.height, paper.shortEdge, changes);
  ApplyCalculatorChanges(changes, byUser);
}

String BmGroupControlBase::PageUnit() {
  const ZQControlInfo* model = GetModel();
  if (!model) return L"MM";
  // The units setting wins, then the model's display units. Whatever is not exactly "Inch" becomes
  // "MM", so callers get one of two values.
  String unit = CurrentValue(model->GetCustomUnitsKey());
  if (unit.empty()) unit = model->GetDisplayUnits();
  return unit == L"Inch" ? L"Inch" : L"MM";
}

void BmGroupControlBase::FollowPageUnit(QVUIMargin* input) {
  if (!input) return;
  // The pointer is kept for later calls of RefreshUnits, so the input has to live as long as the
  // page goes on refreshing units.
  m_unitInputs.push_back(input);
  input->SetDisplayUnit(PageUnit());
}

void BmGroupControlBase::RefreshUnits(bool force) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  const String units = CurrentValue(model->GetCustomUnitsKey());
  if (m_pUnitsControl && m_pUnitsControl->IsShown()) m_pUnitsControl->LoadValue();
  for (QVUIBase* c : Controls()) {
    if (c->GetControlKind() != qvui::kKindMargin || !IsTrimValueKey(String(c->GetKey()))) continue;
    // The unit factor (25 for inches) has no counterpart in this port's
    // spin control: the margin's own display unit carries the inches.
    auto* margin = dynamic_cast<QVUIMargin*>(c);
    // Unless forced, a trim input with more than one item is left alone. LoadValue has to follow
    // the unit change, since it shows the stored number afresh in the new unit.
    if (margin && (force || c->GetItemCount() <= 1)) {
      margin->SetDisplayUnit(units);
      c->LoadValue();
    }
  }
  const String shown = PageUnit();
  // Inputs that already show the page's unit are skipped, which spares them a reload.
  for (QVUIMargin* input : m_unitInputs)
    if (input->GetDisplayUnit() != shown) {
      input->SetDisplayUnit(shown);
      input->LoadValue();
    }
  if (auto* size = dynamic_cast<QVUIBMPaperSize*>(Find(GetPageSizeKey()));
      size && size->GetControlKind() == qvui::kKindBookletPaperSize)
    size->SetUnits(units);
  if (auto* cover = dynamic_cast<QVUIBMPaperSize*>(Find(L"*ZQBookCoverSize"))) cover->SetUnits(units);
  if (QVUIBMTrim* trim = GetTrimPicture(); trim && trim->IsShown()) {
    // The limits become the finish inputs' ranges. The warnings stay as the
    // last size rebuild left them: the inputs' shown values are no refused
    // finished size, and warning about them would refuse every OK.
    String width, height;
    ApplyFinishLimits(width, height);
    if (trim->IsEnabled()) trim->Refresh();
  }
  Layout();
  Refresh();
}

// ---- Size computation ---------------------------------------------------------------------------

void BmGroupControlBase::ApplyCalculatorChanges(const TrimChangeList& records, bool byUser) {
  // An empty list ends the exchange. This matters because applying a size change can report a size
  // to the calculator and so lead back into this method.
  if (!m_bOneUpLinking || records.empty()) return;
  bool numeric = false;
  // The plan splits the records into paper steps, which rebuild a size choice, and number steps,
  // which write to one input. The picture is laid out once after the last step instead of after
  // each number.
  for (const bmrules::ChangeStep& step : bmrules::PlanCalculatorChanges(records)) {
    if (step.size) {
      RebuildPaperSizeChoice(step.rebuild, byUser);
    } else {
      ApplyCalculatorValue(step.record, byUser);
      numeric = true;
    }
  }
  // Trimmed by finish size, the finish fields take what the papers carry
  // now: a number beyond it is refused where it is typed, with that range.
  if (GetTrimPicture() && CurrentValue(L"*ZQBookTrimType") == L"TrimByFinish") {
    String width, height;
    ApplyFinishLimits(width, height);
  }
  if (numeric)
    if (QVUIBMTrim* trim = GetTrimPicture()) {
      trim->Layout();
      trim->Relayout();
      trim->Refresh();
    }
}

// Offers in the body or cover size choice just the papers the calculator accepts, settles which
// one is selected, and reports that one back. The stages depend on each other: filter the options,
// settle the custom size, fill the choice, select, then tell the calculator.
void BmGroupControlBase::RebuildPaperSizeChoice(const bmrules::SizeRebuild& rebuild, bool byUser) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  // The choices are addressed by position, body at 0 and cover at 1, so both have to be present.
  if (!m_pTrimCalculator || !m_bOneUpLinking || m_aPaperSizeControls.size() < 2 || !model) return;
  const bool body = rebuild.body;
  const int32_t parameter = body ? 109 : 110;
  QVUIBMPaperSize* choice = m_aPaperSizeControls[body ? 0 : 1];
  if (!choice) return;
  const String current = CurrentValue(String(choice->GetKey()));
  String pageKey;
  model->GetPageSizeKeyCopy(pageKey);
  std::vector<String> options;
  // Body and cover are both filled from the page size options; they differ in the constraints
  // applied, the bounds and the handling of the custom size.
  model->GetOptionKeys(pageKey, options);
  const String customOption = choice->GetCustomOption();
  auto customAt = std::find(options.begin(), options.end(), customOption);
  String customText;
  std::vector<StringPair> entrySettings;
  std::vector<String> flagKeys;
  std::vector<bool> flagBits;
  bool flagsSet = false;
  bool skipOptions = false;
  if (body) {
    if (customAt == options.end())
      skipOptions = true;
    else
      customText = model->FormatCustomPageSize(-1);
  } else {
    // The cover has settings of its own in the first mixed media entry. Their option flags are
    // suspended while the sizes are tested and have to be put back afterwards, so the keys and old
    // bits are kept until restoreFlags runs.
    if (const ZQMixedMediaInfo* media = model->GetMixedMediaInfo()) {
      int32_t kind = 0;
      String text;
      media->GetEntry(0, kind, entrySettings, text, -1);
    }
    for (const StringPair& p : entrySettings)
      if (p.key != L"*ZQSizeName" || model->IsConfigModeOn()) flagKeys.push_back(p.key);
    GetSession()->States().SuspendOptionFlags(flagKeys, flagBits, false);
    flagsSet = true;
    // A current cover size that is not among the options is itself a custom size, and its value is
    // taken as the custom text.
    if (std::find(options.begin(), options.end(), current) != options.end()) {
      if (choice->HasCustomSizeEntry()) choice->GetCustomSizeText(customText);
    } else {
      customText = current;
    }
  }
  auto restoreFlags = [&]() {
    // Clearing flagsSet makes a second call do nothing, so the saved bits are written back only
    // once.
    if (flagsSet) GetSession()->States().RestoreOptionFlags(flagKeys, flagBits);
    flagsSet = false;
  };
  try {
    // The custom option is taken out of the ordinary list because it is added last, with its
    // actual size as text. The iterator found above is valid only as long as the list has not
    // changed, so the erase comes first.
    if (customAt != options.end()) options.erase(customAt);
    std::vector<String> items;
    String exact;
    if (!skipOptions) {
      for (const String& option : options) {
        const StringPair pair(pageKey, option);
        bool constrained = false;
        model->IsOptionConstrained(pair, constrained);
        // A constrained size is dropped for the body at once. For the cover it is dropped only if
        // one of the cover's own media settings causes the constraint; a constraint from elsewhere
        // does not remove it.
        if (constrained) {
          if (body) continue;
          bool byEntry = false;
          for (const StringPair& e : entrySettings) {
            bool by = false;
            model->IsOptionConstrainedBy(pair, e, by);
            if (by) {
              byEntry = true;
              break;
            }
          }
          if (byEntry) continue;
        }
        double w = 0, h = 0;
        if (!CheckPaperSize(parameter, option, false, &w, &h)) continue;
        String text;
        if (model->ValueToDisplayWithSize(pageKey, option, text, -1) >= 0) items.push_back(text);
        // The first accepted option with exactly the target size is remembered. The target is in
        // thousandths of a point: 612000 by 792000 matches an option measured as 612 by 792
        // points.
        if (exact.empty() && w == rebuild.targetWidth / 1000.0 && h == rebuild.targetHeight / 1000.0) exact = option;
      }
    }
    // The limits and the computed size.
    bmrules::SizeChoiceInput in;
    // Copies the request into the base part of the input; the current size and the bounds are
    // filled in below it. The body takes the custom page ranges, the cover the custom print
    // ranges.
    static_cast<bmrules::SizeRebuild&>(in) = rebuild;
    SizeOf(model, current, in.currentWidth, in.currentHeight);
    in.currentAccepted = CheckPaperSize(parameter, current, false);
    if (body) {
      model->GetCustomWidthRange(in.boundWidthMin, in.boundWidthMax);
      model->GetCustomHeightRange(in.boundHeightMin, in.boundHeightMax);
    } else {
      model->GetCustomPrintWidthRange(in.boundWidthMin, in.boundWidthMax);
      model->GetCustomPrintHeightRange(in.boundHeightMin, in.boundHeightMax);
    }
    const bmrules::SizeChoiceLimits limits = bmrules::ComputeSizeChoice(in);
    // The custom size stays while the calculator and the limits take it.
    bool keep = !customText.empty() && (body || customText == current) && CheckPaperSize(parameter, customText, false);
    // Being accepted by the calculator is not enough: the custom size must also be measurable and
    // lie within the limits just computed.
    if (keep) {
      int32_t w = 0, h = 0;
      keep = SizeOf(model, customText, w, h) && bmrules::SizeWithinLimits(w, h, limits);
    }
    if (!keep) {
      // The computed size replaces a custom size that could not stay. If the calculator refuses
      // that too, the text is emptied and no custom entry is added.
      customText = limits.computedText;
      if (!CheckPaperSize(parameter, customText, false)) customText.clear();
    }
    // The choice's items, bounds and custom entry.
    choice->SetCustomSizeBounds(limits.widthMin, limits.widthMax, limits.heightMin, limits.heightMax, body);
    bool hasEntry = false;
    String customShown;
    if (!customText.empty() &&
        model->ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), customText, customShown, -1) >= 0) {
      items.push_back(customShown);
      hasEntry = true;
    }
    String finishWidth, finishHeight;
    // The finish limits are worked out here only when trimming by finish size left no paper to
    // offer. In other cases both texts are empty when they reach SetFinishRanges.
    if (CurrentValue(L"*ZQBookTrimType") == L"TrimByFinish" && items.empty()) ApplyFinishLimits(finishWidth, finishHeight);
    if (QVUIBMTrim* trim = GetTrimPicture()) trim->SetFinishRanges(finishWidth, finishHeight, m_bFinishWidthChanged);
    if (body && !customText.empty()) choice->StoreCustomSize(customText);
    wxArrayString texts;
    for (const String& t : items) texts.Add(t);
    choice->ReplaceItems(texts, choice->GetFirstOptionIndex());
    choice->FitWidthToItems();
    choice->SetCustomSizeText(customText, hasEntry);
    // The value to select: the exact size, the current one, else the first item.
    String select = exact;
    // An accepted current size wins over the exact match, so a rebuild does not move the user's
    // paper without need: with A4 current and Letter exact, A4 stays unless the calculator refuses
    // it. The two custom names carry no size, so the custom text is checked in their place.
    if (!current.empty() && current != select) {
      const bool custom = current == L"CustomPageSize0" || current == L"CustomPrintSize";
      if (CheckPaperSize(parameter, custom ? customText : current, false)) select = current;
    }
    // Neither size is usable, so the first item is taken. If its text cannot be turned back into a
    // value it is the custom entry, which the body stores as an option name and the cover as the
    // size itself.
    if (select.empty() && !items.empty()) {
      String value;
      if (choice->DisplayToValue(items.front(), value))
        select = value;
      else
        select = body ? CustomOptionOf(s) : customText;
    }
    if (!select.empty()) {
      // A catalog binding that no longer fits is dropped.
      const String catalogId = choice->GetCatalogId();
      // "-1" stands for no catalog entry. An entry without a page size keeps its binding, as there
      // is nothing to compare.
      if (catalogId != L"-1" && !catalogId.empty() && s) {
        KeyValuePairList entry;
        s->GetPaperCatalogKeyValues(catalogId, entry);
        String entrySize;
        bool found = false;
        for (const StringPair& p : entry)
          if (p.key == L"*PageSize") {
            found = true;
            if (model->IsPageSizeKey(p)) {
              bool customEntry = false;
              model->QueryPaperCatalog(catalogId, entrySize, customEntry);
            } else {
              entrySize = p.value;
            }
          }
        if (found) {
          // The option name is replaced by its formatted size first, since a name would never
          // equal a size text. Texts that differ are then compared as numbers, and a pair that
          // cannot be read counts as not fitting.
          String compared = select;
          if (compared == L"CustomPageSize0") compared = model->FormatCustomPageSize(-1);
          if (entrySize != compared) {
            int64_t ew = 0, eh = 0, cw = 0, ch = 0;
            if (!ReadSizePair(entrySize, ew, eh) || !ReadSizePair(compared, cw, ch) || ew != cw || eh != ch)
              choice->SetCatalogId(L"-1");
          }
        }
      }
      // The new value, the calculator told.
      if (current != select) {
        // The setting is written before the calculator is told, because PassSizeToCalculator reads
        // the size from the current settings and would otherwise report the old one.
        choice->SetKeyValue(select);
        if (!body) ApplyCoverToMixedMedia();
      }
      // The report can come back through ApplyCalculatorChanges and rebuild a choice again before
      // this call is finished. The linking flag is put back after it, also when an exception
      // passes through.
      const bool saved = m_bOneUpLinking;
      m_bOneUpLinking = true;
      try {
        PassSizeToCalculator(body, byUser);
      } catch (...) {
        m_bOneUpLinking = saved;
        throw;
      }
      m_bOneUpLinking = saved;
    }
  } catch (...) {
    // The suspended option flags belong to the session, not to this choice, so they are restored
    // before the exception travels on.
    restoreFlags();
    throw;
  }
  restoreFlags();
  choice->RefreshSelection();
  choice->Refresh();
}

bool BmGroupControlBase::CheckPaperSize(int32_t parameter, const String& value, bool catalogId, double* width,
                                        double* height) {
  const ZQControlInfo* model = GetModel();
  // Without a calculator every paper passes, and width and height are not written; callers that
  // read them need a calculator. The order of the two tests matters: a missing model refuses only
  // when a calculator exists.
  if (!m_pTrimCalculator) return true;
  if (!model) return false;
  return bmrules::CheckPaperSize(*model, *m_pTrimCalculator, bmrules::PaperCheckFor(*model, parameter, value, catalogId),
                                 nullptr, width, height);
}

void BmGroupControlBase::PassCoverPaperToCalculator(QVUIBase* control, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!m_pTrimCalculator || !m_bOneUpLinking || !control || !model) return;
  const String value = CurrentValue(String(control->GetKey()));
  int32_t w = 0, h = 0;
  SizeOf(model, value, w, h);
  TrimChangeList changes;
  // The measured size is in thousandths of a point and the calculator takes points, so 612000 is
  // passed as 612.0. The value comes from the given control's own key, while the parameter is
  // always the cover's.
  m_pTrimCalculator->SetValue(110, value, w / 1000.0, h / 1000.0, bmrules::FedShortEdgeFirst(*model, value), changes);
  ApplyCalculatorChanges(changes, byUser);
}

bool BmGroupControlBase::AnswerNotification(int eventType, QVUIBase* sender, int value, int& answer) {
  const ZQControlInfo* model = GetModel();
  const bool oneUp = m_pTrimCalculator && m_pMaker && m_pMaker->IsOneUpPerfect();
  // Outside a one-up perfect booklet with a calculator, a catalog filter request is answered with
  // -2 and other events are left unhandled. The return value says whether answer was set.
  if (eventType == CatalogFilterEvent() && !oneUp) {
    answer = -2;
    return true;
  }
  if (!oneUp || !sender || !model) return false;
  const bool bodyChoice = sender->GetControlKind() == qvui::kKindBookletPaperSize;
  if (eventType == CustomSizeCheckEvent()) {
    if (!bodyChoice) return false;
    // The custom entry is put to the calculator like any other body paper: a refusal answers with
    // the event type itself, an acceptance with the value that came in.
    if (!CheckPaperSize(109, ZQControlInfo::GetCustomPageSizeOption(), false)) {
      answer = eventType;
      return true;
    }
    answer = value;
    return true;
  }
  if (eventType == CatalogFilterEvent()) {
    // Index -1 asks about no entry and gets 0. For a real entry the answer is its own index if the
    // paper fits and -1 if not, so entry 3 yields 3 or -1.
    if (value == -1) {
      answer = 0;
      return true;
    }
    const String id = model->GetPaperCatalogEntryId(value);
    answer = CheckPaperSize(bodyChoice ? 109 : 110, id, true) ? value : -1;
    return true;
  }
  return false;
}

void BmGroupControlBase::CopyPaperSizeChoices(BmGroupControlBase& other) {
  if (!m_pTrimCalculator) return;
  // Choices are paired by position, so both pages need the same number of them. Only the item
  // texts after the fixed leading entries are taken over; the selection is not.
  if (m_aPaperSizeControls.empty() || m_aPaperSizeControls.size() != other.m_aPaperSizeControls.size()) return;
  for (std::size_t i = 0; i < m_aPaperSizeControls.size(); ++i) {
    QVUIBMPaperSize* mine = m_aPaperSizeControls[i];
    QVUIBMPaperSize* theirs = other.m_aPaperSizeControls[i];
    if (!mine || !theirs) continue;
    wxArrayString texts;
    theirs->GetItemTexts(texts, theirs->GetFirstOptionIndex());
    mine->ReplaceItems(texts, mine->GetFirstOptionIndex());
  }
}

// ---- Trim computation ---------------------------------------------------------------------------

void BmGroupControlBase::PassInputsToCalculator(const std::vector<QVUIBase*>& controls, bool byUser) {
  if (!m_pTrimCalculator || !m_bOneUpLinking) return;
  std::vector<int32_t> numbers;
  std::vector<double> values;
  for (QVUIBase* c : controls) {
    // Skips inputs that are not margins, such as the shift check box, as well as parameter 108.
    // Numbers and values are appended together so that equal positions belong together, and a
    // single call passes them all, giving one list of changes.
    if (!c || c->GetControlKind() != qvui::kKindMargin) continue;
    const int32_t number = BookTrimCalculator::ParameterIdFromKey(String(c->GetKey()));
    if (number == 108) continue;
    String stored;
    c->ReadCurrentValue(stored);
    numbers.push_back(number);
    values.push_back(bmrules::ValueForCalculator(stored, int(DecimalsOf(c))));
  }
  TrimChangeList changes;
  m_pTrimCalculator->SetParameters(numbers, values, changes);
  ApplyCalculatorChanges(changes, byUser);
}

void BmGroupControlBase::ApplyCalculatorValue(const TrimChange& record, bool byUser) {
  const String trimType = CurrentValue(L"*ZQBookTrimType");
  // The calculator works with parameter numbers and the page with keys. A parameter without a
  // margin input on this page is passed over.
  QVUIBase* c = Find(BookTrimCalculator::KeyFromParameterId(record.number));
  if (!c || c->GetControlKind() != qvui::kKindMargin) return;
  const int decimals = int(DecimalsOf(c));
  const int32_t minimum = bmrules::ScaleFromCalculator(record.lower, decimals);
  const int32_t maximum = bmrules::ScaleFromCalculator(record.upper, decimals);
  const int32_t value = bmrules::ScaleFromCalculator(record.value, decimals);
  auto* margin = dynamic_cast<BmMargin*>(c);
  // The range is set before the value, so that the new number is loaded under the limits that
  // belong to it.
  if (margin) margin->SetStoredRange(minimum, maximum);
  if (byUser || trimType == L"None") {
    // A control in the middle of its own update is not written to, since that would overwrite what
    // is being entered. A range of 0 to 0 shows a 0 without storing it, so the setting keeps its
    // number.
    if (c->IsUpdating()) return;
    if (minimum == 0 && maximum == 0) {
      if (margin) margin->ShowNumber(0);
      return;
    }
    // With trimming off, the setting is not overwritten. For a change that is not the user's, the
    // else branch below only reloads the stored value under the new range.
    if (trimType != L"None") {
      c->SetKeyValue(String::Format(L"%ld", long(value)));
      c->LoadValue();
    }
    if (c->GetKey() == L"*ZQBookHeadTrimValue" || c->GetKey() == L"*ZQBookFootTrimValue") UpdateTrimTotal();
  } else {
    c->LoadValue();
  }
}

bool BmGroupControlBase::ReadSpineParameter(TrimChangeList& records) {
  const ZQControlInfo* model = GetModel();
  if (!m_pTrimCalculator || !m_bOneUpLinking || !model) return false;
  const String spineKey = model->GetBookSpineKey();
  // Returns false with the records unchanged if the model has no spine setting. Otherwise the
  // spine has already been given to the calculator as parameter 4, and the caller still has to
  // apply the records.
  if (!model->FindControl(spineKey)) return false;
  String minimum, maximum;
  uint32_t decimals = 0;
  model->GetValueRange(spineKey, minimum, maximum, nullptr, &decimals);
  const double spine = bmrules::SpineForCalculator(CurrentValue(L"*ZQBookSpineFloatPoints"), int(decimals));
  m_pTrimCalculator->SetParameters({4}, {spine}, records);
  return true;
}

void BmGroupControlBase::PassSpineToCalculator(bool byUser) {
  TrimChangeList records;
  if (ReadSpineParameter(records)) ApplyCalculatorChanges(records, byUser);
}

bmrules::FinishPaperBounds BmGroupControlBase::FinishPapers() {
  bmrules::FinishPaperBounds papers;
  const ZQControlInfo* model = GetModel();
  if (!model) return papers;
  // A range in thousandths of a point, in points; a model without the record
  // leaves it 0: no bound.
  auto range = [model](void (ZQControlInfo::*read)(int32_t&, int32_t&) const, double& min, double& max) {
    int32_t low = 0, high = 0;
    (model->*read)(low, high);
    // 279000 becomes 279.0 points.
    min = low / 1000.0;
    max = high / 1000.0;
  };
  String pageKey;
  model->GetPageSizeKeyCopy(pageKey);
  std::vector<String> options;
  model->GetOptionKeys(pageKey, options);
  const QVUIBMPaperSize* body = m_aPaperSizeControls.empty() ? nullptr : m_aPaperSizeControls[0];
  // A body offered only as the description's sizes is bounded by none.
  if (body && std::find(options.begin(), options.end(), body->GetCustomOption()) != options.end()) {
    range(&ZQControlInfo::GetCustomWidthRange, papers.bodyWidthMin, papers.bodyWidthMax);
    range(&ZQControlInfo::GetCustomHeightRange, papers.bodyHeightMin, papers.bodyHeightMax);
  }
  range(&ZQControlInfo::GetCustomPrintWidthRange, papers.coverWidthMin, papers.coverWidthMax);
  range(&ZQControlInfo::GetCustomPrintHeightRange, papers.coverHeightMin, papers.coverHeightMax);
  return papers;
}

// Sets the ranges of the two finish inputs and returns them as texts. The calculator's own limits
// apply by default; when trimming by finish size, the limits that the available papers allow take
// their place. Without a trim picture the texts stay as the caller passed them.
void BmGroupControlBase::ApplyFinishLimits(String& widthText, String& heightText) {
  bmrules::FinishLimits limits, own;
  if (m_pTrimCalculator) {
    m_pTrimCalculator->GetFinishLimits(own.widthMin, own.widthMax, own.heightMin, own.heightMax);
    // Trimmed by finish size, the papers decide which finished sizes fit.
    limits = CurrentValue(L"*ZQBookTrimType") == L"TrimByFinish" ? m_pTrimCalculator->GetPaperFinishLimits(FinishPapers())
                                                                   : own;
  }
  QVUIBMTrim* trim = GetTrimPicture();
  if (!trim) return;
  // The range texts are the allowed finish sizes as the fields show numbers
  // ("low-high"), which the refusal names; never the fields' own texts. A
  // size no paper carries keeps the limits and says so ("-").
  auto apply = [](QVUIBase* input, double low, double high, bool fits, double ownLow, double ownHigh,
                  String& text) {
    if (!input) return;
    const int decimals = int(DecimalsOf(input));
    if (auto* margin = dynamic_cast<BmMargin*>(input)) {
      // A range narrower than one stored step holds no number the field takes.
      const int32_t lowest = bmrules::ScaleUpFromCalculator(low, decimals);
      const int32_t highest = bmrules::ScaleDownFromCalculator(high, decimals);
      // The lower end is rounded up and the upper end down, so a rounded limit never lies outside
      // the real one. Ends at 10.2 and 10.8 steps become 11 and 10, which leaves no number to
      // enter and counts as not fitting.
      fits = fits && lowest <= highest;
      if (fits)
        margin->SetStoredRange(lowest, highest);
      else
        margin->SetStoredRange(bmrules::ScaleFromCalculator(ownLow, decimals),
                               bmrules::ScaleFromCalculator(ownHigh, decimals));
      text = fits ? margin->ShownRangeText() : String(L"-");
      return;
    }
    text = fits ? bmrules::CalculatorRangeText(low, high, decimals) : String(L"-");
  };
  // Input 1 is the width and input 0 the height, following the key order in CreateTrimPicture.
  apply(trim->GetInput(1), limits.widthMin, limits.widthMax, limits.WidthFits(), own.widthMin, own.widthMax,
        widthText);
  apply(trim->GetInput(0), limits.heightMin, limits.heightMax, limits.HeightFits(), own.heightMin, own.heightMax,
        heightText);
}

void BmGroupControlBase::RefreshTrimControls(bool byUser) {
  if (!m_pTrimCalculator) return;
  // Linking is switched on for the whole run, because the calls below do little or nothing without
  // it. The trim numbers and switches go first, then the type, the spine and the binding edge; the
  // paper sizes come last, when the calculator knows what they are judged against.
  m_bOneUpLinking = true;
  try {
    if (QVUIBMTrim* trim = GetTrimPicture()) {
      PassInputsToCalculator(trim->GetValueControls(), byUser);
      PassSwitch121(Find(L"*ZQBookTrimShift"), byUser);
      PassSwitch120(Find(L"*ZQBookFaceTrimOnly"), byUser);
    }
    PassTrimTypeToCalculator(Find(L"*ZQBookTrimType"), byUser);
    PassSpineToCalculator(byUser);
    PassBindingToCalculator(byUser);
    UpdateBodyAndCoverSizes(byUser);
  } catch (...) {
    m_bOneUpLinking = byUser;
    throw;
  }
  // The flag ends up as byUser, not as it was before: after a refresh that is not the user's,
  // linking is off and later hand-overs are ignored until it is switched on again. The exception
  // path leaves the same state.
  m_bOneUpLinking = byUser;
}

double BmGroupControlBase::UpdateScalingChoice(bool remove) {
  const ZQControlInfo* model = GetModel();
  QVUIBase* scaling = Find(L"*ZQBookScaling");
  if (!scaling || !model || !m_bScalingFlag) return 0;
  // The setting leaves ShrinkToFinish before the item is removed; otherwise the control would be
  // reloaded with a value it no longer lists.
  if (remove && CurrentValue(L"*ZQBookScaling") == L"ShrinkToFinish") {
    scaling->SetKeyValue(L"None");
    scaling->LoadValue();
  }
  String text;
  model->ValueToDisplay(L"*ZQBookScaling", L"ShrinkToFinish", text);
  wxArrayString items;
  scaling->GetItemTexts(items, 0);
  // The entry is found by its display text, as the control holds texts and not values. Searching
  // first makes repeated calls harmless: it is neither added twice nor removed when absent, and an
  // empty text is not added.
  const int at = items.Index(wxString(text));
  if (remove && at != wxNOT_FOUND) {
    items.RemoveAt(std::size_t(at));
    scaling->SetItems(items, false);
    scaling->LoadValue();
  } else if (!remove && at == wxNOT_FOUND && !text.empty()) {
    items.Add(text);
    scaling->SetItems(items, false);
    scaling->LoadValue();
  }
  return 0;
}

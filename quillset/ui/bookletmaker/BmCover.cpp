// The booklet cover in the mixed-media cover entry, the paper
// dialogs and the cover control reactions.
//
// The main window's mixed-media panel is the settings model's mixed-media
// model here (`ZQControlInfo::GetMixedMediaInfo`): the pages read and store
// the cover entries through it; without one they do nothing.
#include <algorithm>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmCoverInputRules.h"
#include "quillset/ui/controls/ControlRules.h"

namespace {

// Both names only mark a size as custom. The measure itself sits under a separate key, so code
// that compares or measures sizes has to look there.
bool IsCustomOption(const String& value) { return value == L"CustomPageSize0" || value == L"CustomPrintSize"; }

// The first match wins. A missing key and a key with an empty value both give an empty string, so
// callers treat the two alike as "not set".
String ValueOf(const std::vector<StringPair>& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return p.value;
  return String();
}

// Changes the first pair with the key where it stands and appends only when there is none, so the
// order of the list is kept and no second pair for the key appears.
void SetIn(std::vector<StringPair>& list, const String& key, const String& value) {
  for (StringPair& p : list)
    if (p.key == key) {
      p.value = value;
      return;
    }
  list.emplace_back(key, value);
}

// No session counts as no slitter.
bool HasSlitter(QVUISession* s) { return s && s->IsSlitOptionOn(); }

// Flags of keys turned off for a scope and restored however it ends.
class OptionFlagsOff {
 public:
  // Nothing without a model.
  OptionFlagsOff(const ZQControlInfo* model, QVUISession* session, std::vector<String> keys)
      : m_session(model ? session : nullptr), m_keys(std::move(keys)) {
    // The bits noted here go back to the session with the same key list in the destructor, so
    // neither member may change in between.
    if (m_session) m_session->States().SuspendOptionFlags(m_keys, m_bits, false);
  }
  ~OptionFlagsOff() {
    if (m_session) m_session->States().RestoreOptionFlags(m_keys, m_bits);
  }
  // A copy would restore the same flags a second time, possibly while another scope still needs
  // them off.
  OptionFlagsOff(const OptionFlagsOff&) = delete;
  OptionFlagsOff& operator=(const OptionFlagsOff&) = delete;

 private:
  // Null when there was no model or no session; the constructor and the destructor then both do
  // nothing.
  QVUISession* m_session;
  std::vector<String> m_keys;
  std::vector<bool> m_bits;
};

}  // namespace

// ---- The cover entry ---------------------------------------------------------------------------

void BmGroupControlBase::ApplyCoverToMixedMedia() {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  const ZQMixedMediaInfo* media = model ? model->GetMixedMediaInfo() : nullptr;
  // Beyond this check a model, its mixed-media settings and a session are certain. Otherwise
  // nothing is changed, not even the cover flags.
  if (!m_bBookletV4 || !media || !media->GetSettings() || !s) return;
  const ZQMixedMediaSettings* settings = media->GetSettings();
  String tray;
  // The PPD's default tray is the fallback. It is applied at the end unless the cover entry names
  // a tray of its own.
  model->GetPPDDefault(L"*ZQBookCoverTray", tray);
  if (!m_pMaker || !m_pMaker->IsCoverEnabled()) {
    // A disabled cover is switched off on both sides, since either may still be on from an earlier
    // one-up or folded layout.
    s->States().SetCoverOn(false, false, -1);
    s->States().SetCoverOn(true, false, -1);
  } else {
    // Lives until the end of this branch, so the flag is back before the tray and the mixed-media
    // control are updated below.
    OptionFlagsOff insertType(model, GetSession(), {L"*ZQMMInsType"});
    const bool oneUp = m_pMaker->IsOneUpPerfect();
    const String pageKey = GetPageSizeKey();
    const bool driver = s && s->IsDriverHost();
    const String customKey = driver ? String(L"*CustomPrintSize") : String(L"*CustomPageSize");
    const String customOption = driver ? String(L"CustomPrintSize") : String(L"CustomPageSize0");
    // A one-up perfect-bound cover keeps its size under its own key, every other cover under the
    // page size key. Reads and writes of the size below have to use the same choice.
    const String sizeKey = oneUp ? String(L"*ZQBookCoverSize") : pageKey;
    // Only one side may carry the cover. With oneUp true the false side is cleared here and the
    // true side is switched on once its entry is stored.
    s->States().SetCoverOn(!oneUp, false, -1);
    // The cover's own settings: its size, or the custom size it holds.
    bmctl::CoverListInput in;
    in.pageSizeKey = pageKey;
    in.customKey = customKey;
    in.customOption = customOption;
    in.coverSize = CurrentValue(sizeKey);
    String shown;
    // A negative result means that the model has no display text for this size.
    in.coverSizeHasDisplay = model->ValueToDisplayWithSize(pageKey, in.coverSize, shown, -1) >= 0;
    in.oneUp = oneUp;
    in.modelCustomSize = model->FormatCustomPageSize(-1);
    bmctl::CoverList list = bmctl::BuildCoverList(in);
    // Only the pairs are moved out. The size and the custom text are separate members and can
    // still be read from the list afterwards.
    std::vector<StringPair> cover = std::move(list.pairs);
    String coverSize = list.coverSize;
    const String customText = list.customText;
    // The cover entry the job already has.
    int32_t kind = 0;
    std::vector<StringPair> entry;
    const bool found = media->FindImposeCoverEntry(kind, entry, -1);
    bool skipCover = false;
    if (!found) {
      if (s) s->ResetBookletCoverEntry(true);
      entry.clear();
      settings->BuildDefaultEntrySettings(10, entry);
      // The job's own cover tray (the session keeps the job entry to itself:
      // the tray's current value stands for it).
      cover.emplace_back(L"*ZQBookCoverTray", CurrentValue(L"*ZQBookCoverTray"));
    } else {
      const bool slitter = HasSlitter(s);
      // The job's entry can be kept as it is only for a cover that is not one-up, and with a
      // static saddle cover only if there is a slitter.
      if (!oneUp && (!model->IsSaddleCoverStatic() || slitter)) {
        String entrySize = ValueOf(entry, sizeKey);
        // The option name says nothing about the size, so the measure held under the custom key is
        // compared instead.
        if (entrySize == customOption) entrySize = ValueOf(entry, customKey);
        int32_t ew = 0, eh = 0, cw = 0, ch = 0;
        bmrules::MeasureSize(*model, entrySize, ew, eh);
        bmrules::MeasureSize(*model, coverSize, cw, ch);
        // An entry at least as large both ways is kept: 792000 x 1224000 holds a 612000 x 792000
        // cover, but 612000 x 1224000 does not hold one of 792000 x 792000. With a slitter the
        // entry is kept whatever its size. The emptied list then overwrites nothing in it.
        if ((ew >= cw && eh >= ch) || slitter) {
          cover.clear();
          skipCover = true;
        }
      }
      if (!skipCover) {
        // The entry's catalog id is made the current value first, because the read below and the
        // one before the tray is added take it from there.
        GetSession()->ApplyChange(QVUISession::Change::Alone(L"*ZQCoverSizePCMID", ValueOf(entry, L"*ZQPCMID")));
        const String id = CurrentValue(L"*ZQCoverSizePCMID");
        // Empty and "-1" both mean that no catalog paper is chosen, so there is no size to bring
        // into line.
        if (!id.empty() && id != L"-1") {
          String entryPage = ValueOf(entry, pageKey);
          // An entry that names a paper but no size takes the size from the catalog. In config
          // mode the lookup also needs a real size name; without one the catalog list stays empty
          // and the entry falls through to the cover's own size below.
          if (entryPage.empty()) {
            KeyValuePairList catalog;
            const String sizeName = ValueOf(entry, L"*ZQSizeName");
            if (model->IsConfigModeOn()) {
              if (!sizeName.empty() && sizeName != L"*" && s) s->GetPaperCatalogKeyValues(id, catalog);
            } else if (s) {
              s->GetPaperCatalogKeyValues(id, catalog);
            }
            const String catalogPage = ValueOf(catalog, pageKey);
            if (!catalogPage.empty()) {
              entry.emplace_back(pageKey, catalogPage);
              // The cover's size and pair follow the catalog as well. Otherwise copying the cover
              // over the entry at the end would put the old size back.
              coverSize = catalogPage;
              SetIn(cover, pageKey, catalogPage);
              const String catalogCustom = ValueOf(catalog, L"*CustomPrintSize");
              if (!catalogCustom.empty()) {
                entry.emplace_back(L"*CustomPrintSize", catalogCustom);
                SetIn(cover, L"*CustomPrintSize", catalogCustom);
              }
            }
            entryPage = ValueOf(entry, pageKey);
          } else if (coverSize == L"SameAsPageSize") {
            coverSize = entryPage;
          }
          // From here the custom option is compared by its size text, not by its name.
          if (entryPage == customOption) entryPage = customText;
          // Three cases: an entry without a definite size takes the cover's; one with a different
          // size has the session's cover entry reset; one with the same size replaces a
          // "SameAsPageSize" in the cover list, so that the copy below does not overwrite a
          // definite size with that word.
          if (entryPage.empty() || entryPage == L"*" || entryPage == L"SameAsPageSize") {
            SetIn(entry, pageKey, coverSize);
          } else if (entryPage != coverSize) {
            if (s) s->ResetBookletCoverEntry(false);
          } else if (ValueOf(cover, pageKey) == L"SameAsPageSize") {
            SetIn(cover, pageKey, entryPage);
          }
        }
        UpdateControlForKey(L"*ZQCoverSizePCMID");
      }
    }
    // The cover's catalog entry and tray.
    if (!skipCover) {
      // Read afresh, since the id may have been changed above. A kept entry skips this and holds
      // on to its own paper and tray.
      const String id = CurrentValue(L"*ZQCoverSizePCMID");
      if (!id.empty()) cover.emplace_back(L"*ZQPCMID", id);
      const String currentTray = CurrentValue(L"*ZQBookCoverTray");
      if (!oneUp && !currentTray.empty()) cover.emplace_back(L"*ZQBookCoverTray", currentTray);
    }
    if (coverSize == L"SameAsPageSize") SetIn(entry, sizeKey, coverSize);
    // The cover's values are written over the entry's. Keys the cover does not name keep what the
    // job or the defaults gave them.
    KeyValuePairList::CopyValuesInto(cover, entry);
    // *ZQMMCover keeps its position (the model's own check of the entry is
    // not run here: its answer is not used). The entry goes to its side.
    s->States().SetCoverSettings(oneUp, entry);
    s->States().SetCoverOn(oneUp, true, -1);
    // An empty tray or "*" names no tray, so the PPD default found at the start stays in force.
    const String entryTray = ValueOf(entry, L"*ZQBookCoverTray");
    if (!entryTray.empty() && entryTray != L"*") tray = entryTray;
  }
  if (s && !tray.empty()) s->ApplyChange(QVUISession::Change::Alone(L"*ZQBookCoverTray", tray));
  UpdateControlForKey(model->GetMixedMediaKey());
}

// Carries the cover entry's paper back to the session, the opposite direction to
// ApplyCoverToMixedMedia. With refresh set, the size is written to the cover size control too;
// without it only the catalog id and, in config mode, the size name are.
void BmGroupControlBase::SyncCoverCatalogFromMixedMedia(bool refresh) {
  const ZQControlInfo* model = GetModel();
  const ZQMixedMediaInfo* media = model ? model->GetMixedMediaInfo() : nullptr;
  if (!media) return;
  // "-1" stands for none. Without a cover entry these values are still applied below, so an
  // earlier paper does not linger.
  String id = L"-1", sizeName = L"-1";
  QVUIBMPaperSize* control = nullptr;
  bool custom = false;
  int32_t kind = 0;
  std::vector<StringPair> entry;
  if (media->FindImposeCoverEntry(kind, entry, -1)) {
    id = ValueOf(entry, L"*ZQPCMID");
    if (refresh) {
      const String pageKey = GetPageSizeKey();
      String value = ValueOf(entry, pageKey);
      // For a custom size the option name is of no use to the control; the measure under the
      // custom key is handed over instead.
      if (model->IsPageSizeKey(StringPair(pageKey, value))) {
        custom = true;
        value = ValueOf(entry, ZQControlInfo::GetCustomPageSizeKey());
      }
      // Only a control that was found and given the size decides the id key further down;
      // otherwise the fixed cover key is used.
      if (auto* c = dynamic_cast<QVUIBMPaperSize*>(Find(L"*ZQBookCoverSize"))) {
        GetSession()->ApplyChange(QVUISession::Change::Alone(String(c->GetKey()), value));
        control = c;
      }
    }
    if (model->IsConfigModeOn()) {
      sizeName = ValueOf(entry, L"*ZQSizeName");
      if (sizeName.empty() || sizeName == L"*") sizeName = L"-1";
    }
  }
  if (id.empty()) id = L"-1";
  const String idKey = control ? control->GetCatalogIdKey() : String(L"*ZQCoverSizePCMID");
  GetSession()->ApplyChange(QVUISession::Change::Alone(idKey, id));
  if (model->IsConfigModeOn())
    GetSession()->ApplyChange(QVUISession::Change::Alone(L"*ZQCoverSizePCSizeName", sizeName));
  // Comes last, so that the custom item is rebuilt from the size and paper just applied.
  if (custom && control) control->RefreshCustomItem();
}

// ---- Paper dialogs ---------------------------------------------------------------------------

void BmGroupControlBase::OfferCoverMediaSizes(QVUIBMPaperSize* choice, const String& pageKey,
                                              BmPaperDialogRequest& request) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !choice) return;
  // The text read next is the starting point for all sizes below, so the choice is first brought
  // up to date.
  choice->RefreshSelection();
  wxString shown;
  choice->GetValueText(shown);
  const String selected(shown);
  const bool staticSaddle = model->IsSaddleCoverStatic(), slitter = HasSlitter(s);
  if (staticSaddle) request.sizeInputEnabled = slitter;
  // The catalog filters by the choice's value; "SameAsPageSize" is the body's.
  request.staticSaddle = staticSaddle;
  // A text that does not map to a value falls back to the choice's current value.
  if (!choice->DisplayToValue(selected, request.catalogSize)) request.catalogSize = CurrentValue(String(choice->GetKey()));
  if (request.catalogSize == L"SameAsPageSize") request.catalogSize = CurrentValue(L"*PageSize");
  auto measure = [model](const String& value, int32_t& w, int32_t& h) {
    // Cleared first, so that an option that cannot be measured does not take over figures from the
    // one before.
    w = h = 0;
    return bmrules::MeasureSize(*model, value, w, h);
  };
  int32_t width = 0, height = 0;
  // A static saddle cover without a slitter has no size to choose: width and height stay 0, no
  // minimum is set and the custom page size is left alone.
  if (!(staticSaddle && !slitter)) {
    String value;
    if (model->DisplayToValue(pageKey, selected, value, false, 0) < 0 || !measure(value, width, height)) {
      // A size that does not read is a letter page, the custom print size
      // the model's custom size.
      if (value != L"CustomPrintSize" || !measure(model->FormatCustomPageSize(-1), width, height)) {
        width = 612000;
        height = 792000;
      }
    }
    // Sizes are in thousandths of a point, the text in points: 612000 and 792000 become "612 792".
    // %g keeps six significant digits, so 1190551 is written as 1190.55.
    GetSession()->States().SetCustomPageSize(String::Format(L"%g %g", width / 1000.0, height / 1000.0));
    // A cover that may grow is never smaller than the current one.
    if (!slitter) {
      request.minimumWidth = width;
      request.minimumHeight = height;
    }
  }
  std::vector<bmrules::SizeOption> options;
  std::vector<String> keys;
  model->GetOptionKeys(pageKey, keys);
  for (const String& key : keys) {
    bmrules::SizeOption o;
    o.value = key;
    // Options without a text cannot be shown and are dropped. Those that have a text but no
    // measure stay in the list, marked as not measured.
    if (model->ValueToDisplayWithSize(pageKey, key, o.text, -1) < 0 || o.text.empty()) continue;
    o.measured = measure(key, o.width, o.height);
    options.push_back(o);
  }
  const String customOption =
      s && s->IsDriverHost() ? ZQControlInfo::GetCustomPrintSizeOption() : ZQControlInfo::GetCustomPageSizeOption();
  String customText;
  model->ValueToDisplayWithSize(pageKey, customOption, customText, -1);
  request.pageSizes =
      bmrules::CoverMediaSizes(options, selected, width, height, staticSaddle, slitter, customOption, customText);
}

// Gives 0 after OK and also when there is no model, dialog provider or size control; 1 means the
// dialog ended any other way.
ZQResult BmGroupControlBase::EditPaperSize(int buttonId) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  BmPaperDialogs* dialogs = GetBmPaperDialogs();
  if (!model || !dialogs) return 0;
  const bool body = buttonId == m_iBodyPaperEditId;
  // A button that is neither the body's nor the cover paper's opens the cover media form, which
  // works on the page size control just as the body does.
  const bool coverPaper = !body && buttonId == m_iCoverPaperEditId;
  String pageKey;
  model->GetPageSizeKeyCopy(pageKey);
  auto* choice = dynamic_cast<QVUIBMPaperSize*>(Find(coverPaper ? String(L"*ZQBookCoverSize") : pageKey));
  if (!choice) return 0;
  // Every temporary change is undone however the dialog ends.
  const String savedCustomSize = model->FormatCustomPageSize(-1);
  // The custom page size belongs to the body, so editing the cover paper puts it back even after
  // OK. The body form replaces this with its new custom size; cover media leaves it empty and
  // keeps what is then set.
  String restoreCustom = coverPaper ? savedCustomSize : String();
  std::vector<StringPair> extraA, extraB;
  std::vector<bool> extraF;
  bool extraRan = false;
  // The catalog mode is held only if the check succeeds, and extraRan records that it has to be
  // released.
  if (coverPaper && model->CheckExtraConditions(extraA, extraB, extraF) >= 0) {
    extraRan = true;
    GetSession()->HoldPaperCatalogMode(true);
  }
  QVUIBMPaperSize::Range width, height;
  bool modelRanges = false, flag = false;
  modelRanges = choice->GetCustomSizeRange(width, height, flag, false);
  // These arrays go through the exchange twice, here and in finish, which puts the ranges back.
  // They must not be altered in between.
  int32_t w[2] = {width.first, width.second}, h[2] = {height.first, height.second};
  bool exchanged = false;
  if (modelRanges && choice->UsesModelSizeRange()) {
    GetSession()->ExchangeCustomPageSizeRanges(w, h);
    exchanged = true;
  }
  // Has to follow the saving of the custom size above, because it overwrites that very state.
  GetSession()->States().SetCustomPageSize(choice->GetInitialCustomSize());
  BmPaperDialogRequest request;
  request.form = body ? BmPaperDialogRequest::Body
                      : (coverPaper ? BmPaperDialogRequest::CoverPaper : BmPaperDialogRequest::CoverMedia);
  request.parameter = body ? 109 : 110;
  request.calculator = request.form == BmPaperDialogRequest::CoverMedia ? nullptr : m_pTrimCalculator;
  request.pageSizeKey = pageKey;
  request.calculatedCoverSize = choice->GetControlKind() == qvui::kKindBookletCalcCoverSize;
  if (request.form != BmPaperDialogRequest::CoverMedia) {
    request.catalogWidth = width;
    request.catalogHeight = height;
    request.catalogRangeInForce = flag;
    request.calculatorMode = body && m_pTrimCalculator;
  }
  if (coverPaper) {
    request.sizeWidth = width;
    request.sizeHeight = height;
    // A cover size that is no option of the choice is a custom size.
    const String value = CurrentValue(String(choice->GetKey()));
    std::vector<String> options;
    model->GetOptionKeys(String(choice->GetKey()), options);
    int32_t cw = 0, ch = 0;
    if (std::find(options.begin(), options.end(), value) == options.end() && ParseSizePair(cw, ch, value))
      request.coverCustomSize = value;
  }
  {
    wxArrayString texts;
    choice->GetItemTexts(texts, 0);
    // The first option index may be negative, in which case the list is read from 0. Entries ahead
    // of that index are not offered.
    for (std::size_t i = std::size_t(std::max(0, choice->GetFirstOptionIndex())); i < texts.size(); ++i) {
      String value;
      if (!choice->DisplayToValue(String(texts[i]), value)) continue;
      bool constrained = false;
      model->IsOptionConstrained(StringPair(String(choice->GetKey()), value), constrained);
      if (!constrained) request.pageSizes.push_back(String(texts[i]));
    }
  }
  // Pre-printed covers tie the paper to duplex and booklet printing, but only while the dialog is
  // open; finish removes both links.
  const bool prePrinted = !body && CurrentValue(L"*ZQBookCoverInType") == L"PrePrinted";
  // Held by pointer so that finish can end it at a fixed point, before the links and the catalog
  // mode are released, and not just when the method returns.
  std::unique_ptr<OptionFlagsOff> inputSlot;
  if (!body) {
    if (prePrinted) {
      GetSession()->LinkConstraints(L"*ZQPCMID", L"*ZQDuplex", true);
      GetSession()->LinkConstraints(L"*ZQPCMID", L"*ZQRIPBooklet", true);
    }
    inputSlot = std::make_unique<OptionFlagsOff>(model, GetSession(), std::vector<String>{L"*InputSlot"});
  }
  // Comes after the general list above because it replaces that list with the sizes that fit the
  // cover.
  if (request.form == BmPaperDialogRequest::CoverMedia) OfferCoverMediaSizes(choice, pageKey, request);
  int end = 0;
  // Shared by the normal end and the throw, so each temporary change made above needs its
  // counterpart here. It runs after the result has been applied, while the body branch may still
  // set restoreCustom.
  auto finish = [&]() {
    if (exchanged) GetSession()->ExchangeCustomPageSizeRanges(w, h);
    exchanged = false;
    inputSlot.reset();
    if (prePrinted) {
      GetSession()->LinkConstraints(L"*ZQPCMID", L"*ZQDuplex", false);
      GetSession()->LinkConstraints(L"*ZQPCMID", L"*ZQRIPBooklet", false);
    }
    if (extraRan) GetSession()->HoldPaperCatalogMode(false);
    extraRan = false;
    // Any end other than OK (and a throw) gives the job its custom page size
    // back: the size the dialog started on is not left behind.
    if (end != ID_DIALOG_OK)
      GetSession()->States().SetCustomPageSize(savedCustomSize);
    else if (!restoreCustom.empty())
      GetSession()->States().SetCustomPageSize(restoreCustom);
  };
  KeyValuePairList result;
  try {
    end = dialogs->Run(this, m_iSessionIndex, request, result);
    if (end == ID_DIALOG_OK) {
      const bool wizard = m_pMaker && m_pMaker->HasWizardMark();
      if (body) {
        if (wizard)
          for (const StringPair& p : result) RecordChangedKey(p.key);
        const String current = CurrentValue(String(choice->GetKey()));
        String compared = current, lookupKey = String(choice->GetKey());
        const bool custom = IsCustomOption(current);
        // With a custom size the option name is the same before and after, so a change shows only
        // in the measure. Going from "612 792" to "700 900" counts as a change although both are
        // "CustomPageSize0".
        if (custom) {
          compared = choice->GetInitialCustomSize();
          lookupKey = current == L"CustomPageSize0" ? ZQControlInfo::GetCustomPageSizeKey() : String(L"*CustomPrintSize");
        }
        const String looked = ValueOf(result, lookupKey);
        restoreCustom = custom ? looked : String();
        const bool sizeChanged = looked != compared;
        if (s) {
          s->UpdatePageSizeOptions();
          // Controls are reloaded only if the session accepts the whole list. The size controls
          // are updated after this block either way.
          if (s->SetKeyValueList(result, false, true) >= 0) {
            UpdateControlForKey(L"*ZQDuplex");
            s->UpdateSizeOptionList();
            for (const StringPair& p : result) {
              QVUIBase* c = Find(p.key);
              if (!c) continue;
              c->LoadValue();
              // The size control's links run only on a real size change; the other controls' links
              // run in any case.
              if (p.key != String(choice->GetKey()) || sizeChanged) ApplyControlLinks(c, true);
              if (m_pTrimCalculator) PassSizeToCalculator(true, false);
            }
          }
          s->UpdatePaperSizeControls();
        }
      } else {
        std::vector<String> changed = {String(choice->GetKey())};
        if (request.form == BmPaperDialogRequest::CoverMedia) {
          // Cover media leaves the size control's value alone and takes over only the paper; the
          // cover paper form also brings the size across.
          SyncCoverCatalogFromMixedMedia(false);
          const String tray = ValueOf(result, L"*ZQBookCoverTray");
          if (!tray.empty() && s) s->ApplyChange(QVUISession::Change::Alone(L"*ZQBookCoverTray", tray));
          changed.push_back(L"*ZQCoverSizePCMID");
        } else {
          SyncCoverCatalogFromMixedMedia(true);
        }
        if (wizard)
          choice->RefreshSelection();
        else
          MentionChangedKeys(changed, true);
        ApplyControlLinks(choice, true);
        if (request.form == BmPaperDialogRequest::CoverMedia) RelayoutWithParent();
      }
      Refresh();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return end == ID_DIALOG_OK ? 0 : ZQResult(1);
}

// ---- Cover control reactions ---------------------------------------------------------------------------

bool BmGroupControlBase::OnCoverControlChanged(int type, QVUIBase* control, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return byUser;
  switch (type) {
    case kLinkCoverPaper: {
      if (byUser) {
        const StringPair pair(GetPageSizeKey(), CurrentValue(String(control->GetKey())));
        bool used = false;
        model->IsOptionInMixedMediaUse(pair, used, -1);
        const ZQMixedMediaInfo* media = model->GetMixedMediaInfo();
        // When the chosen size is in mixed-media use, the first entry is rewritten with it. Kind 2
        // maps to the side that ApplyCoverToMixedMedia uses for one-up covers.
        if (used && media && media->GetSettings()) {
          int32_t kind = 0;
          std::vector<StringPair> entry;
          String text;
          media->GetEntry(0, kind, entry, text, -1);
          SetIn(entry, pair.key, pair.value);
          if (QVUISession* s = GetSession()) {
            s->States().SetCoverSettings(kind == 2, entry);
            s->States().SetCoverOn(kind == 2, true, -1);
          }
        }
      }
      UpdateCoverControls(control, byUser);
      break;
    }
    case kLinkPaperSize:
      UpdateBodyAndCoverSizes(byUser);
      break;
    case kLinkAutoSpine: {
      QVUIBase* spine = Find(model->GetBookSpineKey());
      if (!spine) break;
      // Index 0 hides the spine field and reloads its value; any other index shows it for the user
      // to fill in.
      const bool given = control->GetSelectedIndex() != 0;
      spine->EnableItems(given);
      spine->Show(given);
      if (!given) {
        ApplyKeyValues({model->GetBookSpineKey()});
        spine->LoadValue();
      }
      RelayoutWithParent();
      break;
    }
    case kLinkSpineWidth: {
      // The mark must be taken off on every way out, hence the catch below that clears it and
      // throws again.
      if (byUser) control->SetUpdating(true);
      wxString text;
      control->GetValueText(text);
      int number = 0;
      try {
        // The text is tried as a decimal first, then as a plain value. If neither is in range the
        // calculator keeps its previous spine.
        if (control->IsDecimalInRange(text, number) || control->IsValueInRange(text, number))
          PassSpineToCalculator(byUser);
      } catch (...) {
        if (byUser) control->SetUpdating(false);
        throw;
      }
      if (byUser) {
        control->SetUpdating(false);
        control->SetFocus();
      }
      break;
    }
    case kLinkCoverInput:
      OnCoverInputChanged(control, byUser);
      if (byUser) {
        UpdateFrontCoverPageNote();
        UpdateBackCoverPageNote();
        RelayoutWithParent();
      }
      break;
    case kLinkCoverSide:
      if (control->GetKey() == L"CoverFor" && byUser) {
        // The first item means a single page, any other a spread. The input choice and the page
        // note are updated afterwards because both depend on the type set here.
        ApplyCoverInputType(control->GetSelectedIndex() != 0 ? String(L"TwoPageSpread")
                                                             : String(L"SinglePageSpread"));
        SyncCoverInputChoice();
        UpdateSpreadPageNote();
      } else {
        UpdateSpreadPageNote();
      }
      if (byUser) RelayoutWithParent();
      break;
    default:
      break;
  }
  return byUser;
}

void BmGroupControlBase::OnCoverInputChanged(QVUIBase* choice, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!choice || !model) return;
  if (choice->GetKey() != L"CoverInput") return;  // the "CoverFor" row is type 11 only
  if (byUser) {
    wxString shown;
    choice->GetValueText(shown);
    String value;
    {
      std::vector<String> covers;
      ZQControlInfo::GetBookCoverKeys(covers);
      // The cover keys' flags are off only while the text is turned into a value and conflicts are
      // resolved. The inner block ends before the value is applied, so by then they are in force
      // again.
      OptionFlagsOff flags(model, GetSession(), covers);
      value = CoverInputValueForText(String(shown));
      ResolveCoverInputConflicts(StringPair(L"*ZQBookCoverInType", value));
    }
    GetSession()->ApplyChange(QVUISession::Change::Alone(L"*ZQBookCoverInType", value));
    UpdateCoverInputPicture(choice);
    ApplyCoverToMixedMedia();
  } else {
    // A change not made by the user keeps the stored input type: conflicts are settled around it
    // and the choice is then set to match.
    ResolveCoverInputConflicts(StringPair(L"*ZQBookCoverInType", CurrentValue(L"*ZQBookCoverInType")));
    SyncCoverInputChoice();
  }
}

void BmGroupControlBase::ApplyCoverTrayChoice(QVUIBase* tray) {
  if (!tray) return;
  String value;
  // The value comes from the text on show; if that does not map to an option, the control's
  // current value is used instead.
  if (!tray->DisplayToValue([&] {
        wxString t;
        tray->GetValueText(t);
        return String(t);
      }(),
                            value))
    tray->ReadCurrentValue(value);
  StringPair type(L"*ZQBookCoverInType", String());
  const StringPair trayPair(L"*ZQBookCoverTray", value);
  // The tray is taken over only if it can go together with a cover input type. Otherwise the
  // control is reloaded and the selection is dropped.
  if (TryApplyCompatibleValue(type, trayPair)) {
    UpdateSpineControls();
    // The text is set from the value before committing, so that the control agrees with it even
    // when the value did not come from the text on show.
    String shown;
    tray->ValueToDisplay(value, shown);
    tray->ApplyValueText(shown);
    tray->CommitValue();
  } else {
    tray->LoadValue();
  }
  // Runs after both outcomes, with the tray value read at the top.
  ApplyCoverContentDefaults(trayPair);
}

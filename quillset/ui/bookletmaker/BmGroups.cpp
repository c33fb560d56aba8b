// The control groups of the booklet pages: content input and cover content,
// cover media and spine, paper size, alignment, creep and subset, and the
// units choice and creep row.
#include <algorithm>

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/session/ChangeRules.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmCoverInputRules.h"
#include "quillset/ui/bookletmaker/BmLinkRules.h"
#include "quillset/ui/bookletmaker/BmPictureRules.h"
#include "quillset/ui/bookletmaker/BmViewRules.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// Guards the building code against keys the current printer's model lacks. A null model counts as
// knowing nothing, so callers may pass GetModel() unchecked.
bool Knows(const ZQControlInfo* model, const String& key) { return model && model->FindControl(key) != nullptr; }

// Turns the out-parameter call into a return value. The order of the keys matters to callers:
// position 0 is treated as the front cover side and later positions as the back.
std::vector<String> BookCoverKeys() {
  std::vector<String> keys;
  ZQControlInfo::GetBookCoverKeys(keys);
  return keys;
}

// A picture of the built-in image table scaled from 96 DPI to the window's,
// drawn at the window's content scale.
wxBitmapBundle ScaledBuiltin(int number, wxWindow* window) {
  const wxBitmapBundle source = QVBuiltinImages::GetBookletBundle(number);
  // An image number without a usable picture gives an empty bundle. UpdateCoverInputPicture tests
  // for that with IsOk and hides its bitmap in that case.
  if (!source.IsOk()) return wxBitmapBundle();
  // With no window, or one that reports no positive DPI, 96 is used, which is the picture's own
  // base and so leaves its size unscaled.
  const int dpi = window && window->GetDPI().y > 0 ? window->GetDPI().y : 96;
  const wxSize size = source.GetDefaultSize();
  const wxSize logical(bmrules::ScaledPixels(size.x, dpi), bmrules::ScaledPixels(size.y, dpi));
  return QVBuiltinImages::BundleOfBitmap(
      QVBuiltinImages::BitmapAtScale(source, logical, window ? window->GetContentScaleFactor() : 1.0));
}

// The window's old sizer first, then the control, then 10
// pixels of space; the last item.
wxSizerItem* WrapSizerWithControl(wxWindow* window, wxWindow* control, int flags, int border) {
  wxSizer* old = window->GetSizer();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The false keeps the old sizer alive while it is detached from the window. It is nested in the
  // new row just below; with the default argument wxWidgets would delete it here and the next line
  // would add a dangling pointer.
  window->SetSizer(row, false);
  if (old) row->Add(old, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, window->FromDIP(10));
  if (control) row->Add(control, 0, flags, border);
  return row->Add(window->FromDIP(10), 0);
}

}  // namespace

// ---- content input and cover content --------------------------------------

void BmGroupControlBase::LoadCoverInputChoices() {
  m_arrCoverInputValues.clear();
  m_arrCoverInputTexts.clear();
  const ZQControlInfo* model = GetModel();
  for (int i = 0; i < 3; ++i) {
    String value = bmrules::kCoverInputValues[i];
    String text = Translate(bmrules::kCoverInputTexts[i]);
    String shown;
    // A type the model can't put into words is blanked in both arrays instead of being dropped,
    // which would shift the entries after it. With a null model all three entries are blank.
    // FilterCoverInputChoices works on copies, so these members keep their blanks.
    if (!model || model->ValueToDisplay(L"*ZQBookCoverInType", value, shown) < 0) {
      value.clear();
      text.clear();
    }
    m_arrCoverInputValues.push_back(value);
    m_arrCoverInputTexts.push_back(text);
  }
}

// Builds the content input choice and the control for the cover sides, then brings both in line
// with the session. The radio flag picks radio buttons or a drop-down for the second control; both
// forms use the name CoverFor, so later lookups needn't know which was made. A null sizer creates
// the controls without placing them.
void BmGroupControlBase::AddCoverInputRows(int instance, wxWindow* parent, bool radio, bool withoutPicture,
                                           wxSizer* into) {
  // Must come first: the choice below is built from the texts loaded here, and the filter, the
  // text lookup and the picture all read the same arrays.
  LoadCoverInputChoices();
  auto* choice = new BmPseudoChoice(instance, parent, L"CoverInput", Translate("Content input"),
                                    m_arrCoverInputTexts, 0);
  AddPageControl(choice, false);
  choice->AddAttribute(kLinkCoverInput, -1);
  choice->AddAttribute(kLinkCoverSide, -1);
  if (!withoutPicture) {
    m_pCoverInputPicture = new wxStaticBitmap(choice, wxID_ANY, wxBitmap());
    // Starts hidden because its bitmap is still empty. UpdateCoverInputPicture shows it once the
    // selected entry has a picture.
    m_pCoverInputPicture->Hide();
    WrapSizerWithControl(choice, m_pCoverInputPicture, wxTOP, choice->GetCharHeight() + 2);
  }
  if (into) into->Add(choice, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  const std::vector<String> sides = {String(Translate("Outside of the cover")),
                                     String(Translate("Both sides of the cover"))};
  QVUIBase* coverFor = nullptr;
  if (radio)
    coverFor = new BmPseudoRadios(instance, parent, L"CoverFor", Translate("Content"), sides, 0);
  else
    coverFor = new BmPseudoChoice(instance, parent, L"CoverFor", Translate("Content"), sides, 0);
  AddPageControl(coverFor, false);
  coverFor->AddAttribute(kLinkCoverSide, -1);
  if (into) into->Add(coverFor, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  // The order counts. The filter replaces the list and may change the stored type, the sync then
  // selects from the value now in force, and the picture is chosen last from the text the control
  // ends up showing.
  FilterCoverInputChoices(choice);
  SyncCoverInputChoice();
  UpdateCoverInputPicture(choice);
}

// Makes one row for each cover side key the model knows, with the labels padded so that the
// choices line up. The None option isn't offered; a cover side that is None is handled by
// ApplyCoverContentDefaults and UpdateCoverControls instead.
void BmGroupControlBase::AddCoverContentRows(int instance, wxWindow* parent, wxSizer* into) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model) return;
  std::vector<QVUIBase*> rows;
  std::vector<wxSizer*> holders;
  int firstWidth = 0;
  const std::vector<String> keys = BookCoverKeys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const String& key = keys[k];
    if (!Knows(model, key)) continue;
    String label;
    if (s) s->GetKeyDisplayName(key, label);
    std::vector<String> options, texts;
    model->GetOptionKeys(key, options);
    model->GetOptionDisplayTexts(key, texts);
    // Options and texts are parallel lists, so the position of None among the options tells which
    // text to remove. The bounds check covers a text list shorter than the option list.
    auto none = std::find(options.begin(), options.end(), String(L"None"));
    if (none != options.end() && std::size_t(none - options.begin()) < texts.size())
      texts.erase(texts.begin() + (none - options.begin()));
    auto* row = new BmTextChoice(instance, parent, key, label, texts, 0);
    row->AddAttribute(k == 0 ? kLinkFrontContent : kLinkBackContent, -1);
    AddPageControl(row, false);
    auto* holder = new wxBoxSizer(wxHORIZONTAL);
    const int width = row->GetLabelWindow() ? row->GetTextExtent(label).x : 0;
    // The first row's label width is the reference. With a first label of 80 pixels, a second of
    // 60 gets a 20 pixel spacer before it; a second of 100 puts the 20 pixels before the first row
    // instead. A row without a label window counts as width 0.
    if (rows.empty()) {
      firstWidth = width;
    } else if (width < firstWidth) {
      holder->Add(firstWidth - width, 0);
    } else if (width > firstWidth && !holders.empty()) {
      holders.front()->Insert(0, width - firstWidth, 0);
    }
    holder->Add(row, 0);
    rows.push_back(row);
    holders.push_back(holder);
    if (into) into->Add(holder, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    row->LoadValue();
  }
  // Rows made without a place keep no sizer of their own.
  if (!into)
    for (wxSizer* holder : holders) delete holder;
}

// A choice needs at least two texts to be worth showing, so a single option, no option or a
// missing model all give false and AddCoverMediaRows leaves the rows out.
bool BmGroupControlBase::HasCoverInputChoice() {
  std::vector<String> texts;
  const ZQControlInfo* model = GetModel();
  if (model) model->GetOptionDisplayTexts(L"*ZQBookCoverInType", texts);
  return texts.size() > 1;
}

// Moves the selection of both controls to match the stored cover input type. Either control may be
// absent. A negative coverFor in the result means the type says nothing about the sides, and that
// control then keeps its selection.
void BmGroupControlBase::SyncCoverInputChoice() {
  const bmrules::CoverInputSelection pick =
      bmrules::SelectCoverInput(CurrentValue(L"*ZQBookCoverInType"), IsOneUpPerfect());
  if (QVUIBase* coverFor = Find(L"CoverFor"))
    if (pick.coverFor >= 0) coverFor->SelectIndex(pick.coverFor);
  if (QVUIBase* input = Find(L"CoverInput")) input->SelectIndex(pick.input);
}

// Maps the stored type to a position in the loaded arrays, so LoadCoverInputChoices has to have
// run before the answer means anything.
int BmGroupControlBase::GetCoverInputIndex() {
  return bmrules::CoverInputIndex(CurrentValue(L"*ZQBookCoverInType"), m_arrCoverInputValues);
}

// The way back from a shown text to a stored value. It searches the unfiltered arrays, so it works
// for a list shortened by FilterCoverInputChoices, where the control's own index no longer matches
// the array position.
String BmGroupControlBase::CoverInputValueForText(const String& text) {
  return bmrules::CoverInputValueForText(text, m_arrCoverInputTexts, m_arrCoverInputValues,
                                         CurrentValue(L"*ZQBookCoverInType"));
}

// Removes the types that can't be combined with the current booklet setting or with the cover
// trays, and refills the control. This isn't a pure display step: when the stored type is empty or
// was removed, it applies a replacement through the session, and it finishes by applying the spine
// content follow-ups.
void BmGroupControlBase::FilterCoverInputChoices(QVUIBase* choice) {
  const ZQControlInfo* model = GetModel();
  if (!choice || !model) return;
  std::vector<String> values = m_arrCoverInputValues, texts = m_arrCoverInputTexts;
  std::vector<String> trays;
  model->GetOptionKeys(L"*ZQBookCoverTray", trays);
  String current = CurrentValue(L"*ZQBookCoverInType");
  const StringPair booklet(L"*ZQRIPBooklet", CurrentValue(L"*ZQRIPBooklet"));
  // Runs from the back so that erasing entry i leaves the positions still to be visited unchanged.
  // Blank entries are skipped, as there is no value to test.
  for (std::size_t i = values.size(); i-- > 0;) {
    if (values[i].empty()) continue;
    const StringPair entry(L"*ZQBookCoverInType", values[i]);
    bool remove = false;
    model->IsOptionConstrainedBy(entry, booklet, remove);
    // One tray is enough to keep a type. If a type is constrained by the first tray but not the
    // second, and no input slot constraint is in force, the second tray sets allowed and ends the
    // search. A printer that lists no cover trays skips this test.
    if (!remove && !trays.empty()) {
      bool allowed = false;
      for (const String& tray : trays) {
        bool constrained = false, inForce = false;
        model->IsOptionConstrainedBy(entry, StringPair(L"*ZQBookCoverTray", tray), constrained);
        model->HasConstraintInForce(StringPair(L"*InputSlot", String()), inForce);
        if (!constrained && !inForce) {
          allowed = true;
          break;
        }
      }
      remove = !allowed;
    }
    if (remove) {
      // Clearing the local copy records that the stored type is no longer offered, which triggers
      // the search for a replacement below.
      if (values[i] == current) current.clear();
      values.erase(values.begin() + long(i));
      texts.erase(texts.begin() + long(i));
    }
  }
  auto blank = std::find(texts.begin(), texts.end(), String());
  if (blank != texts.end()) texts.erase(blank);
  wxArrayString items;
  for (const String& t : texts) items.Add(t);
  choice->SetItems(items, true);
  if (auto* combo = dynamic_cast<QVUIComboBox*>(choice)) combo->FitWidthToItems();
  // Takes the first remaining text whose value isn't constrained at present, applies it and shows
  // it. If every remaining type is constrained, nothing is applied and the stored type stays as it
  // is.
  if (current.empty()) {
    for (const String& t : texts) {
      const String value = CoverInputValueForText(t);
      bool constrained = false;
      model->IsOptionConstrained(StringPair(L"*ZQBookCoverInType", value), constrained);
      if (constrained) continue;
      GetSession()->ApplyChange(QVUISession::Change::Alone(L"*ZQBookCoverInType", value));
      choice->SetValueText(t);
      break;
    }
  }
  for (const qvchange::FollowUp& step : qvchange::SpineContentReset(*model, m_pMaker && m_pMaker->IsOneUpPerfect()))
    GetSession()->ApplyChange(QVUISession::Change::Alone(step.key, step.value));
}

// Changes the cover input type in a fixed order: first a tray that goes with it, then the side
// contents, then the type itself, and last the spine controls, which read the new type. It returns
// false before touching the contents if there is no model or no tray could be agreed on.
bool BmGroupControlBase::ApplyCoverInputType(const String& value) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  StringPair tray(L"*ZQBookCoverTray", String());
  const StringPair type(L"*ZQBookCoverInType", value);
  // The tray goes in with an empty value because the helper reads the current one itself. A tray
  // that already suits the new type is left alone.
  if (!TryApplyCompatibleValue(tray, type)) return false;
  QVUIBase* coverFor = Find(L"CoverFor");
  // Position 0 is the outside of the cover and 1 both sides, as listed in AddCoverInputRows.
  // SinglePageSpread therefore selects 0 and any other type 1; a hidden control isn't moved.
  if (coverFor && coverFor->IsShown()) coverFor->SelectIndex(value == L"SinglePageSpread" ? 0 : 1);
  {
    const std::vector<String> keys = {type.key};
    std::vector<bool> bits;
    // The option flags of the type key are set aside while the defaults are applied, and bits
    // holds what is needed to put them back. The restore has to happen on the exception path too,
    // or the key would stay suspended for the rest of the session.
    GetSession()->States().SuspendOptionFlags(keys, bits, false);
    try {
      ApplyCoverContentDefaults(type);
    } catch (...) {
      GetSession()->States().RestoreOptionFlags(keys, bits);
      throw;
    }
    GetSession()->States().RestoreOptionFlags(keys, bits);
  }
  GetSession()->ApplyChange(QVUISession::Change::Alone(type.key, value));
  UpdateSpineControls();
  return true;
}

// Makes the setting in pair agree with other, and leaves the value it settled on in pair.value.
// Any value passed in is overwritten by the current one. It gives up at once when other itself is
// under a constraint in force, since no choice for pair could help then.
bool BmGroupControlBase::TryApplyCompatibleValue(StringPair& pair, const StringPair& other) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  bool inForce = false;
  model->HasConstraintInForce(other, inForce);
  if (inForce) return false;
  pair.value = CurrentValue(pair.key);
  bool constrained = false;
  model->IsOptionConstrainedBy(pair, other, constrained);
  // The current value already goes with the other setting, so it is kept and no change is applied.
  if (!constrained) return true;
  std::vector<String> options;
  model->GetOptionKeys(pair.key, options);
  for (const String& option : options) {
    pair.value = option;
    bool force = false, by = false;
    model->HasConstraintInForce(pair, force);
    model->IsOptionConstrainedBy(pair, other, by);
    if (!force && !by) break;
  }
  const std::vector<String> keys = {other.key};
  std::vector<bool> bits;
  GetSession()->States().SuspendOptionFlags(keys, bits, false);
  bool ok = true;
  try {
    const ZQResult result = GetSession()->ApplyChange(QVUISession::Change::Alone(pair.key, pair.value)).status;
    // These two result codes pass the decision to ResolveConflict. If it returns false, the method
    // reports failure and skips the refresh of the controls, but the flags are restored first.
    if (uint32_t(result) == 0x80000100u || uint32_t(result) == 0x80000010u) ok = ResolveConflict(this, true);
  } catch (...) {
    GetSession()->States().RestoreOptionFlags(keys, bits);
    throw;
  }
  GetSession()->States().RestoreOptionFlags(keys, bits);
  if (!ok) return false;
  // The cover input type is shown by the controls named CoverInput and CoverFor, so it has its own
  // sync. Other settings are looked up by key, and their items are refreshed before the value is
  // loaded, so that the value is matched against the current list.
  if (pair.key == L"*ZQBookCoverInType") {
    SyncCoverInputChoice();
  } else if (QVUIBase* c = Find(pair.key)) {
    c->RefreshItems(false);
    c->LoadValue();
  }
  return true;
}

// Sets each cover side to suit a new cover input type. A side that can be printed keeps its own
// setting, or gets the maker's default if it had none; a side that can't be printed is set to None
// and disabled.
void BmGroupControlBase::ApplyCoverContentDefaults(const StringPair& pair) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  const std::vector<String> keys = BookCoverKeys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    QVUIBase* c = Find(keys[k]);
    if (!c) continue;
    const String fallback = m_pMaker ? m_pMaker->DefaultCoverSide(k == 0) : String();
    bool byPair = false, byCurrent = false;
    const StringPair side(keys[k], fallback);
    model->IsOptionConstrainedBy(side, pair, byPair);
    model->IsOptionConstrained(side, byCurrent);
    if (pair.value != L"PrePrinted" && !byPair && !byCurrent) {
      const String now = CurrentValue(keys[k]);
      // A deliberate choice survives: with AnySide stored nothing is written, while an empty value
      // or None is replaced by the default side. Without the None case, a side emptied for
      // PrePrinted would stay empty after switching back.
      if (now.empty() || now == L"None") c->SetKeyValue(fallback);
      c->LoadValue();
      bool enabled = true;
      // A negative result means the model has no answer, and the control is then left usable.
      if (model->IsEnabled(keys[k], enabled) < 0) enabled = true;
      EnableControl(c, enabled);
    } else {
      c->SetKeyValue(L"None");
      c->LoadValue();
      EnableControl(c, false);
    }
  }
  if (QVUIBase* own = Find(pair.key)) {
    own->SetKeyValue(pair.value);
    own->RefreshItems(false);
  }
}

// Moves the settings that conflict with pair to compatible values, one after another. The first
// one that can't be moved ends the loop, yet the spine controls and the cover contents are still
// updated, so the page matches whatever was changed up to then.
void BmGroupControlBase::ResolveCoverInputConflicts(const StringPair& pair) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  std::vector<StringPair> conflicts;
  bool constrained = false;
  GetSession()->CheckValueConstrained(pair, conflicts, constrained);
  for (StringPair& c : conflicts)
    if (!TryApplyCompatibleValue(c, pair)) break;
  UpdateSpineControls();
  ApplyCoverContentDefaults(pair);
}

// Chooses the picture from the text the control shows, not from the session. Of the loaded types
// just the first has a picture; a blank first entry can't match because an empty value is ruled
// out.
void BmGroupControlBase::UpdateCoverInputPicture(QVUIBase* choice) {
  if (!choice) return;
  wxString shown;
  choice->GetValueText(shown);
  const String value = CoverInputValueForText(String(shown));
  wxBitmapBundle picture;
  if (!m_arrCoverInputValues.empty() && !value.empty() && value == m_arrCoverInputValues.front())
    picture = ScaledBuiltin(82, this);
  // The member may be null, when the rows were built without a picture, or belong to a different
  // choice than the one passed in. In both cases this choice has nothing to update.
  if (!m_pCoverInputPicture || m_pCoverInputPicture->GetParent() != choice) return;
  if (picture.IsOk()) {
    m_pCoverInputPicture->SetBitmap(picture);
    m_pCoverInputPicture->Show();
  } else {
    m_pCoverInputPicture->Hide();
  }
  // Showing or hiding the bitmap changes the space the row needs, so the choice is fitted to it
  // again.
  if (wxSizer* row = choice->GetSizer()) row->Fit(choice);
}

// ---- cover media and spine --------------------------------------------------

void BmGroupControlBase::AddCoverMediaRows(int instance, wxWindow* parent, bool compact, bool spineRows,
                                           wxSizer* into) {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model) return;
  auto place = [&](wxWindow* w) {
    if (into && w) into->Add(w, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  };
  if (spineRows) {
    const String spineKey = model->GetBookSpineKey();
    QVUIBase* autoSpine = nullptr;
    if (Knows(model, L"*ZQBookAutoSpine")) {
      autoSpine = new QVUIRadioButton(instance, parent, L"*ZQBookAutoSpine", compact ? long(qvui::kStyleNoLabel) : 0L);
      AddPageControl(autoSpine, false);
      place(autoSpine);
    }
    if (Knows(model, spineKey)) {
      long style = compact ? long(qvui::kStyleNoLabel) : long(BmMargin::kStyleNoUnitRadios);
      // The width field drops its label when the automatic choice stands directly above it, and is
      // set to sit beside that choice's bottom border.
      if (autoSpine) style |= qvui::kStyleNoLabel | qvui::kStyleBesideBottomBorder;
      auto* spine = new BmMargin(instance, parent, spineKey, style);
      AddPageControl(spine, false);
      spine->AddAttribute(kLinkSpineWidth, -1);
      // The link is added here, not where the radio button is made, so that it exists only when
      // there is a width field for it to act on.
      if (autoSpine) autoSpine->AddAttribute(kLinkAutoSpine, -1);
      place(spine);
    }
    return;
  }
  // The V4 booklet uses one mixed media control under its own window id, created even in compact
  // form but hidden there. Otherwise media and tray are two controls, each made if the model knows
  // its key.
  if (m_bBookletV4) {
    m_iCoverMediaId = s ? NewBookletWindowId(s) : wxWindow::NewControlId();
    auto* media =
        new QVUIBMCoverMixedMedia(instance, this, Translate("Media"), m_iCoverMediaId, QVUIBMPaperSize::kStyleCatalog);
    AddPageControl(media, false);
    media->Show(!compact);
    place(media);
  } else {
    if (Knows(model, L"*ZQCoverSizePCMID")) {
      auto* media = new QVUIBMCoverMedia(instance, this, Translate("Cover Media"), QVUIBMPaperSize::kStyleCatalog);
      AddPageControl(media, false);
      place(media);
    }
    if (Knows(model, L"*ZQBookCoverTray")) {
      auto* tray = new QVUIBMPaperSource(instance, parent, L"*ZQBookCoverTray", 0);
      tray->AddAttribute(kLinkCoverTray, -1);
      AddPageControl(tray, false);
      tray->SetCheckBeforeConflict(true);
      place(tray);
    }
  }
  if (!compact && HasCoverInputChoice()) AddCoverInputRows(instance, parent, false, false, into);
}

// Reloads the cover controls from the session after a change. A change of the cover size itself is
// a case of its own: it goes on to the trim calculator, if the user made it in a one-up perfect
// booklet, and nothing else is reloaded.
void BmGroupControlBase::UpdateCoverControls(QVUIBase* changed, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  if (changed && changed->GetKey() == L"*ZQBookCoverSize") {
    if (byUser && IsOneUpPerfect() && m_pTrimCalculator) PassCoverPaperToCalculator(changed, byUser);
    return;
  }
  const std::vector<String> covers = BookCoverKeys();
  std::vector<String> keys = covers;
  keys.push_back(L"*ZQBookCoverTray");
  keys.push_back(IsOneUpPerfect() ? String(L"*ZQBookCoverSize") : String(L"*ZQCoverSizePCMID"));
  keys.push_back(L"*ZQBookAutoSpine");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    QVUIBase* c = Find(keys[i]);
    if (!c) continue;
    const String value = CurrentValue(keys[i]);
    // The cover side keys were copied in first, so an index below covers.size() marks a side; the
    // tray, size and spine keys follow them.
    const bool coverKey = i < covers.size();
    if (coverKey && i == 1) {
      std::vector<String> options;
      model->GetOptionKeys(keys[i], options);
      // The second side's list is rebuilt when the printer offers AnySide. None is skipped, as in
      // AddCoverContentRows, and so are options the model can't put into words.
      if (std::find(options.begin(), options.end(), String(L"AnySide")) != options.end()) {
        wxArrayString texts;
        for (const String& o : options) {
          if (o == L"None") continue;
          String t;
          if (model->ValueToDisplayWithSize(keys[i], o, t, -1) >= 0) texts.Add(t);
        }
        if (IsOneUpPerfect() && !texts.empty()) texts.RemoveAt(0);
        c->SetItems(texts, true);
      }
    }
    if (value != L"None" || !coverKey) {
      c->LoadValue();
      ApplyControlLinks(c, false);
    } else {
      // A side stored as None shows the maker's default side, as a preview of what it would get.
      // Just the text changes; the stored value stays None.
      c->SetValueText(m_pMaker ? wxString(m_pMaker->DefaultCoverSide(i == 0)) : wxString());
    }
  }
  if (byUser) UpdateLayoutPicture(m_pMaker);
}

void BmGroupControlBase::UpdateSpineControls() {
  const ZQControlInfo* model = GetModel();
  // Outside a one-up perfect booklet the spine width isn't up for choice, so the automatic setting
  // is forced to True before the group is hidden below.
  if (QVUIBase* autoSpine = Find(L"*ZQBookAutoSpine"); autoSpine && !IsOneUpPerfect()) {
    autoSpine->SetKeyValue(L"True");
    autoSpine->LoadValue();
    ApplyControlLinks(autoSpine, false);
  }
  wxSizer* group = GetSpineGroup();
  if (!group) return;
  const bool oneUp = IsOneUpPerfect();
  // ShowItems acts on everything in the group, so it must run before the content choice and the
  // measured width are shown or hidden one by one; the other way round it would undo them.
  group->ShowItems(oneUp);
  if (!oneUp) return;
  if (QVUIBase* content = Find(L"*ZQBookSpineContentType"); content && content->IsEnabled())
    content->Show(CurrentValue(L"*ZQBookCoverInType") == L"MultiPageNoSpine");
  // The measured spine width is shown while the selected jobs share one.
  if (model && bmrules::HasPrinterAttribute(*model, L"*ZQBookPBEngineSpineWidth")) {
    QVUISession* s = GetSession();
    JobManager* jobs = s ? s->GetJobManager() : nullptr;
    String width;
    ShowDetectedSpineWidth(jobs && jobs->GetSelectedJobsSpineWidth(width));
  }
}

// Keeps the cover size in step with the page size. With a size control on the page nothing is
// written: a calculating control is refreshed if the value is empty or force is set. Without a
// control the size is derived from the current page size and applied, unless the model returns an
// empty one.
void BmGroupControlBase::SyncCoverSize(bool force) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  const String value = CurrentValue(L"*ZQBookCoverSize");
  if (QVUIBase* c = Find(L"*ZQBookCoverSize")) {
    if (c->GetControlKind() == qvui::kKindBookletCalcCoverSize && (value.empty() || force)) {
      if (auto* calc = dynamic_cast<QVUIBMPaperSize*>(c)) {
        calc->RefreshCustomItem();
        calc->RefreshSelection();
      }
    }
    return;
  }
  if (value.empty() || force) {
    String page;
    model->GetCurrentValue(GetPageSizeKey(), page);
    const String size = model->GetBookletCoverSize(page, -1);
    if (!size.empty()) GetSession()->ApplyChange(QVUISession::Change::Alone(L"*ZQBookCoverSize", size));
  }
}

void BmGroupControlBase::ComputeCoverSettings() {
  if (IsOneUpPerfect()) SyncCoverSize(false);
  if (m_pMaker && m_pMaker->HasCover()) ApplyCoverToMixedMedia();
}

// A visible size control has the say and its choice is committed. A hidden one is left alone, and
// with no control at all the size is filled in if it is still empty.
void BmGroupControlBase::ApplyCoverSizeChoice() {
  if (QVUIBase* c = Find(L"*ZQBookCoverSize")) {
    if (c->IsShown()) CommitControl(c);
    return;
  }
  SyncCoverSize(false);
}

// The flag is accepted but has no effect here.
void BmGroupControlBase::RefreshKeyControl(const String& key, bool) { RefreshControlForKey(key, nullptr); }

// ---- paper size, alignment, creep, subset -------------------------------------

wxSizer* BmGroupControlBase::BuildSizeAndAlignmentBlock(int instance, wxWindow* parent, bool withoutReduction,
                                                        bool inDialog, bool advanced) {
  auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
  auto* column = new wxBoxSizer(wxVERTICAL);
  wxSizer* size = BuildPaperSizeGroup(instance, parent, withoutReduction, inDialog);
  wxSizer* alignment = BuildPageAlignmentGroup(instance, parent, inDialog, advanced);
  column->Add(size, 0, wxEXPAND);
  column->Add(alignment, 0, wxEXPAND | wxTOP, FromDIP(10));
  // Both boxes get the width of the wider one so that their frames line up: with 300 and 260
  // pixels both become 300. This has to wait until both groups are filled, since their minimum
  // sizes come from their contents.
  const int width = std::max(size->GetMinSize().x, alignment->GetMinSize().x);
  size->SetMinSize(wxSize(width, -1));
  alignment->SetMinSize(wxSize(width, -1));
  grid->Add(column, 0, wxRIGHT, FromDIP(40));
  m_pLayoutPicture = new wxStaticBitmap(parent, wxID_ANY, ScaledBuiltin(40, parent));
  grid->Add(m_pLayoutPicture, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(10));
  grid->AddGrowableCol(1);
  return grid;
}

wxSizer* BmGroupControlBase::BuildPaperSizeGroup(int instance, wxWindow* parent, bool withoutReduction,
                                                 bool inDialog) {
  const ZQControlInfo* model = GetModel();
  auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, Translate("Paper Size"));
  // The controls are children of the static box, not of the page, as wxWidgets advises for items
  // inside a wxStaticBoxSizer.
  auto* size = new QVUIBMPaperSize(instance, box->GetStaticBox(), GetPageSizeKey(), m_bBookletV4,
                                   QVUIBMPaperSize::kStyleCatalog | QVUIBMPaperSize::kStyleCustom);
  Register(size, inDialog);
  size->AddAttribute(kLinkPaperSize, -1);
  box->Add(size, 0, wxLEFT | wxRIGHT, FromDIP(10));
  if (!withoutReduction && Knows(model, L"*ZQBookletReduce")) {
    QVUIBase* reduce = CreateReduceControl(instance, box->GetStaticBox(), qvui::kStyleNoLabel);
    Register(reduce, inDialog);
    box->Add(reduce, 0, wxALL, FromDIP(10));
  }
  return box;
}

QVUIBase* BmGroupControlBase::CreateReduceControl(int instance, wxWindow* parent, long checkStyle) {
  const ZQControlInfo* model = GetModel();
  bool hidden = false;
  uint32_t type = 0;
  if (model) model->GetHiddenAndType(L"*ZQBookletReduce", hidden, type);
  if (type == 1) return new QVUIComboBox(instance, parent, L"*ZQBookletReduce", 0);
  return new QVUICheckBox(instance, parent, L"*ZQBookletReduce", checkStyle);
}

// The advanced form leaves out the centering choice and ends with the duplex setting; the plain
// form has centering and ends with the creep group. The gutter margin appears in both if the model
// knows its key.
wxSizer* BmGroupControlBase::BuildPageAlignmentGroup(int instance, wxWindow* parent, bool inDialog, bool advanced) {
  const ZQControlInfo* model = GetModel();
  auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, Translate("Page Alignment"));
  wxWindow* inner = box->GetStaticBox();
  // A printer without a centering setting gets no empty choice.
  if (!advanced && Knows(model, model ? model->GetCenteringKey() : String())) {
    auto* centering = new QVUIRadioButton(instance, inner, model->GetCenteringKey(),
                                          qvui::kStyleItemBitmap | qvui::kStyleLabelBeside);
    centering->AddAttribute(kLinkCentering, -1);
    Register(centering, inDialog);
    box->Add(0, FromDIP(4));
    box->Add(centering, 0, wxLEFT, FromDIP(10));
    box->Add(0, FromDIP(4));
  }
  QVUIBase* margin = nullptr;
  if (model && Knows(model, model->GetBookMarginKey())) {
    margin = new BmMargin(instance, inner, model->GetBookMarginKey(),
                          qvui::kStyleLabelBeside | qvui::kStyleBesideBottomBorder);
    if (margin->GetLabelWindow()) margin->GetLabelWindow()->SetLabel(Translate("Increase gutter by") + Translate(":"));
    Register(margin, inDialog);
    box->Add(margin, 0, wxALL, FromDIP(10));
  }
  if (advanced) {
    // The line separates the margin from the duplex choice, so it is left out when there is no
    // margin above it.
    if (margin) {
      box->Add(0, FromDIP(6));
      box->Add(new wxStaticLine(inner), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
    }
    if (Knows(model, L"*ZQDuplex")) {
      auto* duplex = new QVUIComboBox(instance, inner, L"*ZQDuplex", 0);
      duplex->AddAttribute(kLinkDuplex, -1);
      Register(duplex, inDialog);
      box->Add(duplex, 0, wxLEFT | wxRIGHT, FromDIP(10));
    }
  } else {
    box->Add(BuildCreepGroup(instance, inner, false), 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  }
  return box;
}

// Returns the group for the caller to place and also remembers it in m_pCreepSizer, which
// ShowCreepGroup uses later. The boxed form adds an explanation and a picture; the other is a
// separator line with the creep row under it.
wxSizer* BmGroupControlBase::BuildCreepGroup(int instance, wxWindow* parent, bool boxed) {
  wxSizer* group = nullptr;
  wxWindow* holder = parent;
  if (boxed) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, Translate("Creep"));
    holder = box->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(MakeKept<wxStaticText>(holder, wxID_ANY,
                              Translate("When multiple sheets of papers are folded along the\nspine, the inner pages "
                                        "will tend to \"creep\", risking that\nsome of the page content may be "
                                        "cropped when the\nbooklet is trimmed. To prevent this, select creep\n"
                                        "compensation for adjustment.")));
    row->Add(new wxStaticBitmap(holder, wxID_ANY, ScaledBuiltin(30, holder)), 0, wxALIGN_CENTER | wxLEFT, FromDIP(10));
    box->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    group = box;
  } else {
    group = new wxBoxSizer(wxVERTICAL);
    group->Add(new wxStaticLine(parent), 1, wxEXPAND | wxTOP, FromDIP(4));
  }
  group->Add(BuildCreepRow(instance, holder), 0, wxTOP | wxRIGHT | (boxed ? wxLEFT : 0), FromDIP(10));
  m_pCreepSizer = group;
  // Must follow BuildCreepRow, which creates the check box and the choice this call looks up.
  SyncCreepCheckBox();
  return group;
}

wxSizer* BmGroupControlBase::BuildSubsetSizeGroup(int instance, wxWindow* parent, bool boxed) {
  const ZQControlInfo* model = GetModel();
  wxSizer* group = nullptr;
  wxWindow* holder = parent;
  if (boxed) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, Translate("Subset Size"));
    holder = box->GetStaticBox();
    group = box;
  } else {
    group = new wxBoxSizer(wxVERTICAL);
    group->Add(new wxStaticLine(parent), 0, wxEXPAND);
  }
  // The page count key is preferred; the sheets per subset key is the fallback when the model
  // doesn't know it.
  const String key = Knows(model, L"*ZQBMNumPage") ? String(L"*ZQBMNumPage") : String(L"*ZQBookNumSheetPerSubset");
  auto* subset = new QVUIComboBox(instance, holder, key, 0);
  AddPageControl(subset, false);
  group->Add(subset, 0, boxed ? (wxLEFT | wxBOTTOM) : wxTOP, FromDIP(10));
  return group;
}

// Derives the check box, which has no setting of its own, from the stored creep value. Plain and
// Thick tick it. Anything else, an empty value included, clears it and puts the creep choice back
// on its first entry.
void BmGroupControlBase::SyncCreepCheckBox() {
  const String value = CurrentValue(L"*ZQBookletCreep");
  QVUIBase* check = Find(L"CreepComp");
  if (!check) return;
  if (value != L"Plain" && value != L"Thick") {
    check->SelectIndex(0);
    if (QVUIBase* creep = Find(L"*ZQBookletCreep")) creep->SelectIndex(0);
  } else {
    check->SelectIndex(1);
  }
}

void BmGroupControlBase::ShowCreepGroup() {
  if (!m_pCreepSizer || !m_pMaker) return;
  // Creep compensation is offered for the kinds that aren't perfect bound. Layout follows because
  // hiding the items changes the space the rest of the page can use.
  m_pCreepSizer->ShowItems(!m_pMaker->IsPerfectKind());
  Layout();
}

// Adapts the paper size and margin labels to the given maker. The result tells whether this page
// has either control, even if it has no label window to change.
bool BmGroupControlBase::DescribeLayout(QVUIBMMaker* maker) {
  const ZQControlInfo* model = GetModel();
  bool any = false;
  if (QVUIBase* size = Find(GetPageSizeKey())) {
    any = true;
    const bool oneUp = maker && maker->IsOneUpPerfect();
    if (size->GetLabelWindow())
      size->GetLabelWindow()->SetLabel(Translate(oneUp ? "Paper Size for 1-up" : "Paper Size for 2-up") +
                                       Translate(":"));
  }
  if (model) {
    if (QVUIBase* margin = Find(model->GetBookMarginKey())) {
      any = true;
      const bool adjust = m_pMaker && m_pMaker->IsCoverEnabled() && maker && maker->IsPerfectKind();
      if (margin->GetLabelWindow())
        margin->GetLabelWindow()->SetLabel(Translate(adjust ? "Adjust margin by" : "Increase gutter by") +
                                           Translate(":"));
    }
  }
  return any;
}

// Reloads the centering choice and redraws the previews, which react for one-up perfect booklets.
// Passing null for centering redraws them without changing how the body content is placed.
void BmGroupControlBase::UpdateBindingEdge(QVUIBase* centering) {
  const ZQControlInfo* model = GetModel();
  if (model)
    if (QVUIBase* c = Find(model->GetCenteringKey())) c->LoadValue();
  if (QVUIBM4Base* body = GetBodyPicture(); body && IsOneUpPerfect()) {
    if (centering) {
      String value;
      centering->ReadCurrentValue(value);
      // Bottom is the one value that turns centering off; any other value centres the content.
      body->SetContentCentred(value != L"Bottom");
    }
    body->UpdateGeometry();
    body->Refresh();
  }
  if (QVUIBM4Base* cover = GetCoverPicture(); cover && IsOneUpPerfect()) {
    cover->UpdateGeometry();
    // The geometry is recalculated before each repaint, so that the picture isn't drawn with the
    // old binding edge.
    cover->Refresh();
  }
}

// ---- units and creep row -------------------------------------------------------

QVUIBase* BmGroupControlBase::CreateUnitsControl() {
  const ZQControlInfo* model = GetModel();
  if (!model) return nullptr;
  auto* units =
      new BmUnitsRadio(m_iSessionIndex, this, model->GetCustomUnitsKey(), Translate("Unit"), qvui::kStyleLabelBeside);
  m_pUnitsControl = units;
  units->AddAttribute(kLinkUnits, -1);
  String unit = model->GetDisplayUnits();
  const String current = CurrentValue(model->GetCustomUnitsKey());
  if (!current.empty()) unit = current;
  m_iUnitsIndex = bmrules::UnitsIndexFor(unit);
  units->SelectIndex(m_iUnitsIndex);
  return units;
}

void BmGroupControlBase::ShowUnitsControl(bool show, bool write) {
  const ZQControlInfo* model = GetModel();
  if (!m_pUnitsControl || !model) return;
  m_pUnitsControl->Show(show);
  // With write set, a shown control stores the unit of the remembered index, and a hidden one
  // stores the model's own custom units. Without it, just the visibility changes. The displays are
  // refreshed either way.
  if (write) {
    String value = model->GetCustomUnits();
    if (show) value = bmrules::UnitValueForIndex(m_iUnitsIndex);
    // Set-up: the units the page shows.
    GetSession()->WriteValue(model->GetCustomUnitsKey(), value);
  }
  RefreshUnits(false);
}

// Splits one setting over two controls: the check box says whether to compensate, the choice says
// how. SyncCreepCheckBox keeps the two in agreement with the stored value.
wxSizer* BmGroupControlBase::BuildCreepRow(int instance, wxWindow* parent) {
  const ZQControlInfo* model = GetModel();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* check =
      new BmPseudoCheckBox(instance, parent, L"CreepComp", Translate("Compensate creep"), qvui::kStyleNoLabel);
  AddPageControl(check, false);
  row->Add(check, 0, wxTOP, FromDIP(2));
  std::vector<String> texts;
  if (model) {
    model->GetOptionDisplayTexts(L"*ZQBookletCreep", texts);
    String off;
    // The text for False is dropped because the cleared check box already stands for it. From the
    // texts for False, Plain and Thick, the last two remain. If the model has no text for False,
    // the list is used as it came.
    if (model->ValueToDisplayWithSize(L"*ZQBookletCreep", L"False", off, -1) >= 0)
      texts.erase(std::remove(texts.begin(), texts.end(), off), texts.end());
  }
  auto* creep =
      new BmTextChoice(instance, parent, L"*ZQBookletCreep", Translate("Compensate creep"), texts, qvui::kStyleNoLabel);
  creep->SelectIndex(0);
  // The link needs the window id of the choice, so it can't be added before the choice has been
  // created.
  check->AddAttribute(kLinkCheckFollow, creep->GetId());
  AddPageControl(creep, false);
  row->Add(creep, 0, wxLEFT, FromDIP(2));
  return row;
}

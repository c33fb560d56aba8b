/*
 * Adds mode icons to a plain radio group, plus one spare row for a mode the job holds but the
 * radios do not offer, and runs the basic and expert routes for both colour-mode controls.
 * ApplyValueText chooses between the listed radios and the spare row, which ShowUnlisted shows or
 * hides. Writes go through SetKeyValue, where a conflict is settled, and AfterModeChange then
 * shows the stored mode. A route opens its view over a kit, announces the kit's colour keys and
 * refreshes the presets if the kit was applied.
 */
#include "quillset/ui/colour/QVUIColorMode.h"

#include <memory>

#include <algorithm>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/ColourModeRules.h"
#include "quillset/ui/colour/Tintkit.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/uibase/controls/KeptSize.h"

QVUIColorMode::QVUIColorMode(int instance, wxWindow* parent, const String& key, long style)
    : QVUIRadioButton(instance, parent, key, style) {
  BuildIconColumn();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(FromDIP(20));
  m_basic = MakeKept<wxButton>(this, wxID_ANY, TranslateLabel(L"Basic Settings"));
  row->Add(m_basic);
  row->AddSpacer(FromDIP(20));
  m_expert = MakeKept<wxButton>(this, wxID_ANY, TranslateLabel(L"Expert Settings"));
  row->Add(m_expert);
  AddSizer(row, wxTOP, FromDIP(10));
  UpdateButtonStates();
}

// Centres an icon in a transparent frame one pixel wider on each side: a 32 by 32 icon size gives
// a 34 by 34 frame and an offset of (34 - 32) / 2 = 1. An invalid bitmap gives an empty frame of
// the same size, which keeps the rows aligned.
wxBitmap FramedModeIcon(const wxBitmap& icon) {
  const wxSize size = QVBuiltinImages::GetIconSize() + wxSize(2, 2);
  wxImage framed(size);
  // InitAlpha starts out opaque, so each pixel has to be made transparent explicitly.
  framed.InitAlpha();
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) framed.SetAlpha(x, y, 0);
  if (icon.IsOk()) {
    wxImage image = icon.ConvertToImage();
    // Paste copies alpha only from an image that has it; without this an icon lacking alpha would
    // stay invisible on the transparent frame.
    if (!image.HasAlpha()) image.InitAlpha();
    framed.Paste(image, (size.x - image.GetWidth()) / 2, (size.y - image.GetHeight()) / 2);
  }
  return wxBitmap(framed);
}

void QVUIColorMode::BuildIconColumn() {
  std::vector<String> options;
  GetOptions(options, false);
  QVBuiltinImages& images = GetBuiltinImages();
  std::vector<wxBitmap> icons;
  // Icons are matched to options by position, not by keyword. Three options get 3050, 31 and 32;
  // two get 31 and 32; one gets 31.
  if (options.size() == 3) icons.push_back(images.GetBitmapById(3050));
  icons.push_back(images.GetBitmap(31));
  icons.push_back(images.GetBitmap(32));
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (std::size_t i = 0; i < options.size() && i < icons.size(); ++i) {
    auto* icon = new wxStaticBitmap(this, wxID_ANY, FramedModeIcon(icons[i]), wxDefaultPosition, wxDefaultSize, 0,
                                    "staticBitmap");
    m_icons.push_back(icon);
    column->Add(icon);
  }
  const std::vector<wxRadioButton*>& buttons = GetButtons();
  wxSizer* radios = buttons.empty() ? nullptr : buttons.front()->GetContainingSizer();
  wxSizer* holder = m_labelSizer ? static_cast<wxSizer*>(m_labelSizer) : m_mainSizer;
  if (!holder) return;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(column, 0, wxRIGHT, FromDIP(4));
  // A single option is the icon alone: nothing to choose between.
  if (radios && options.size() < 2 && holder->Detach(radios)) {
    for (wxRadioButton* button : buttons) button->Hide();
    delete radios;
    radios = nullptr;
  }
  if (radios && holder->Detach(radios)) {
    // One radio button per icon row: the rows keep the icons' pitch.
    if (auto* box = dynamic_cast<wxBoxSizer*>(radios)) box->SetOrientation(wxVERTICAL);
    // With icons 34 high and radios 18 high the gap is 16: the first radio gets 8 above it, the
    // others 16, so each row advances by 18 + 16 = 34 like the icons. A radio taller than its icon
    // gives a gap of 0.
    const int pitch = m_icons.empty() ? 0 : m_icons.front()->GetBestSize().y;
    const int high = buttons.front()->GetBestSize().y;
    const int gap = std::max(0, pitch - high);
    for (std::size_t i = 0; i < radios->GetItemCount(); ++i) {
      wxSizerItem* item = radios->GetItem(i);
      item->SetFlag(wxTOP);
      item->SetBorder(i ? gap : gap / 2);
    }
    // The radio of a mode the job holds and the radios lack, in the group
    // and first in its column and the Tab order, hidden until needed.
    m_unlisted = MakeKept<wxRadioButton>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                         0, wxDefaultValidator, "radioButton");
    m_unlisted->MoveBeforeInTabOrder(buttons.front());
    m_unlisted->Hide();
    // The insertion moves the first offered radio to index 1, the position whose border
    // ShowUnlisted adjusts.
    radios->Insert(0, m_unlisted, 0, wxTOP, gap / 2);
    m_unlistedIcon = new wxStaticBitmap(this, wxID_ANY, FramedModeIcon(wxBitmap()), wxDefaultPosition, wxDefaultSize,
                                        0, "staticBitmap");
    m_unlistedIcon->Hide();
    column->Insert(0, m_unlistedIcon);
    m_radioColumn = radios;
    m_radioGap = gap;
    row->Add(radios, 0, wxALIGN_TOP);
  }
  holder->Add(row, 0, wxTOP, FromDIP(10));
}

// An empty text means hide. Without a spare row, as with a single option, the call does nothing.
void QVUIColorMode::ShowUnlisted(const String& value, const wxString& text) {
  if (!m_unlisted || !m_radioColumn) return;
  const bool show = !text.empty();
  if (show) {
    QVBuiltinImages& images = GetBuiltinImages();
    wxBitmap icon;
    if (value == ZQControlInfo::MakeDefaultKey(GetKey()))
      icon = images.GetBitmapById(3050);
    else if (value == L"CMYK" || value == L"CMYKPLUS")
      icon = images.GetBitmap(31);
    else if (value == L"Grayscale")
      icon = images.GetBitmap(32);
    // A value that none of the tests above knows gets an empty frame instead of an icon.
    m_unlistedIcon->SetBitmap(FramedModeIcon(icon));
    m_unlisted->SetLabel(MnemonicsEscaped(text));
    m_unlisted->SetValue(true);
  }
  // If the visibility stays as it was, the borders are right already. Otherwise, with a gap of 16,
  // the first offered radio gets 16 above it while the spare row shows and goes back to 8 when it
  // hides.
  if (show == m_unlisted->IsShown()) return;
  m_unlisted->Show(show);
  m_unlistedIcon->Show(show);
  // The first row shown keeps half the gap above it.
  if (m_radioColumn->GetItemCount() > 1)
    m_radioColumn->GetItem(std::size_t(1))->SetBorder(show ? m_radioGap : m_radioGap / 2);
  // The cached best size belongs to the former number of rows and has to go before this window and
  // its parent are laid out again.
  InvalidateBestSize();
  Layout();
  if (wxWindow* parent = GetParent()) parent->Layout();
}

// A listed mode, an empty value and "*" go to the ordinary radios with the spare row hidden; any
// other value is shown in the spare row.
bool QVUIColorMode::ApplyValueText(const String& value) {
  const std::vector<String> listed = qvui::ChoiceBinder(GetModel(), GetKey()).Keywords();
  if (!m_unlisted || value.empty() || value == L"*" || IsEmptyString(value) ||
      std::find(listed.begin(), listed.end(), value) != listed.end()) {
    ShowUnlisted(String(), wxString());
    return QVUIRadioButton::ApplyValueText(value);
  }
  String text;
  // The text is the translated one if there is one, else what the model shows for the value, else
  // the bare keyword.
  if (!ValueToDisplay(value, text) || text.empty()) {
    const ZQControlInfo* model = GetModel();
    text = model ? model->ShownValueText(GetKey(), value, -1) : value;
  }
  SetUpdating(true);
  ShowUnlisted(value, text);
  SetUpdating(false);
  return true;
}

void QVUIColorMode::SetValueText(const wxString& text) {
  // The unlisted mode's own text keeps its radio; any other text is a mode
  // the radios offer.
  if (m_unlisted && m_unlisted->IsShown() && !text.empty() && text == MnemonicsStripped(m_unlisted->GetLabel())) {
    m_unlisted->SetValue(true);
    return;
  }
  ShowUnlisted(String(), wxString());
  QVUIRadioButton::SetValueText(text);
}

void QVUIColorMode::GetValueText(wxString& out) {
  // The spare radio is no button of the base class, so it has to be asked first.
  if (m_unlisted && m_unlisted->IsShown() && m_unlisted->GetValue()) {
    out = MnemonicsStripped(m_unlisted->GetLabel());
    return;
  }
  QVUIRadioButton::GetValueText(out);
}

QVUIColorMode::~QVUIColorMode() {
  if (m_dialog) {
    m_dialog->Hide();
    delete m_dialog;
    m_dialog = nullptr;
  }
}

namespace qvcolour {

// Passes on any status that is no conflict. Otherwise a temporary container, living for this call
// only, tries to settle it: success becomes 0 after OnValueChanged, and failure reloads the
// control from the model and becomes ZQ_FAILED. The pending mark covers the whole attempt.
ZQResult ResolveModeConflict(QVUIBase& control, ZQResult status) {
  if (!ZQIsConflict(status)) return status;
  control.SetPending(true);
  QVUIContainer resolver(control.GetInstance(), &control, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  if (resolver.ResolveConflictFor(&control, false)) {
    control.OnValueChanged();
    status = 0;
  } else {
    control.LoadValue();
    status = ZQ_FAILED;
  }
  control.SetPending(false);
  return status;
}


// The mode is read from the model rather than from the radios, so the control ends up showing what
// was stored. A mode without a display text leaves the shown text alone.
void AfterModeChange(QVUIBase& control) {
  QVUISession* session = control.GetSession();
  const ZQControlInfo* model = control.GetModel();
  if (!session || !model) return;
  String mode;
  model->GetCurrentValue(control.GetKey(), mode);
  ResetColorExpertForMode(*session, mode);
  String shown;
  if (control.ValueToDisplay(mode, shown)) control.SetValueText(shown);
}

}  // namespace qvcolour

ZQResult QVUIColorMode::SetKeyValue(const String& value) {
  QVUISession* session = GetSession();
  if (!session || !GetModel()) return QVUIRadioButton::SetKeyValue(value);
  // The settings that follow the output profile from the paper catalog first.
  session->UpdatePaperCatalogDependents(L"*ZQOutProfile");
  const ZQResult status = qvcolour::WriteColorMode(*session, GetKey(), value, [this, &value]() -> ZQResult {
    return qvcolour::ResolveModeConflict(*this, QVUIRadioButton::SetKeyValue(value));
  });
  // A mode picked: the job holds one the radios offer.
  if (status >= 0) {
    const std::vector<String> listed = qvui::ChoiceBinder(GetModel(), GetKey()).Keywords();
    // Only a listed value hides the spare row; writing back the unlisted mode keeps it visible.
    if (std::find(listed.begin(), listed.end(), value) != listed.end()) ShowUnlisted(String(), wxString());
  }
  return status;
}

void QVUIColorMode::ReloadControl() {
  LoadValue();
  // On this host the radios follow the model's IsShown, so EnableItems reads it afresh after the
  // load.
  if (GetHostKind() == kHostVKR) EnableItems(true);
}

void QVUIColorMode::ShowValueChange(const std::vector<String>& followed) {
  QVUIRadioButton::ShowValueChange(followed);
  qvcolour::AfterModeChange(*this);
}

// On kHostVKR the argument is ignored and the radios follow the model's IsShown, taken as true if
// the model leaves the flag untouched. The spare radio is handled separately because GetButtons
// does not contain it.
void QVUIColorMode::EnableItems(bool enable) {
  const ZQControlInfo* model = GetModel();
  if (model && GetHostKind() == kHostVKR) {
    bool shown = true;
    model->IsShown(GetKey(), shown);
    for (wxRadioButton* radio : GetButtons()) radio->Enable(shown);
    if (m_unlisted) m_unlisted->Enable(shown);
  } else {
    QVUIRadioButton::EnableItems(enable);
    if (m_unlisted) m_unlisted->Enable(enable);
  }
  UpdateButtonStates();
}

void QVUIColorMode::RefreshState() {
  QVUIRadioButton::RefreshState();
  const ZQControlInfo* model = GetModel();
  if (!model || GetHostKind() != kHostVKR) return;
  // The flags are brought up to date before EnableItems, which then has the last word on the
  // radios after the base class's refresh.
  qvcolour::FollowColorModeFlags(*model, GetSession()->States());
  EnableItems(true);
}

void QVUIColorMode::UpdateButtonStates() {
  if (!m_basic || !m_expert) return;
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  bool enabled = false;
  if (session && model && FindPairValue(model->m_szZQSpecialOptions, L"*ZQIsBasicXPSDrvr") != L"True") {
    const int32_t kind = session->GetHostKind();
    enabled = model->IsOnline() && kind != kHostVKR && !session->IsAnySelectedJobArchived();
    bool own = true;
    // On these two hosts the model may also disable the setting itself. A failed query, with a
    // negative result, leaves the buttons as decided above.
    if ((kind == kHostDriver || kind == kHostDorAZ) && model->IsEnabled(GetKey(), own) >= 0 && !own) enabled = false;
  }
  m_basic->Enable(enabled);
  m_expert->Enable(enabled);
  // The routes are reached through the buttons' events only.
  m_basic->Hide();
  m_expert->Hide();
}

void QVUIColorMode::OnButton(wxCommandEvent& event) {
  if (event.GetEventObject() == m_expert) {
    SetPending(true);
    RunExpertRoute();
    SetPending(false);
    return;
  }
  if (event.GetEventObject() == m_basic) {
    RunBasicRoute();
    return;
  }
  QVUIRadioButton::OnButton(event);
}

void QVUIColorMode::RunBasicRoute() { RunColourBasicRoute(*this, m_dialog, false); }

void QVUIColorMode::RunExpertRoute() { RunColourExpertRoute(*this, false); }

namespace {

// The focus goes back to the control only where the window shows it: a
// route started from another tab (the Details tab's colour cells) leaves
// the focus where it was, since a hidden control would take the keys.
void FocusBack(QVUIBase& control) {
  if (control.IsShownOnScreen()) control.SetFocus();
}

// Falls back to the control's own top-level window when there is no main frame or it has no prompt
// parent.
wxWindow* MainWindowOf(QVUIBase& control, QVUISession& session) {
  QVSessionFrame* frame = session.GetMainUI();
  wxWindow* main = frame ? frame->GetPromptParent() : nullptr;
  return main ? main : wxGetTopLevelParent(&control);
}

// After the view: every page shows the colour settings as the view left
// them (it writes them itself, and the server's option lists it took).
void ShowColourKeys(QVUISession& session, const std::vector<String>& keys) { session.Changes().Mention(keys); }

// The routes over a kit of its own type (the kits have no virtual destructor).
template <class Kit>
void BasicRoute(QVUIBase& control, QVUISession& session, ColorProcessBasicSettings*& dialog) {
  control.SetPending(true);
  session.SetExpertDefaultsAvailable(false);
  // The kit is declared outside the dialog's block, so it outlives the dialog that uses it and can
  // still be asked for its keys and for WasApplied afterwards.
  Kit kit(control.GetInstance(), &control, session.GetPreserveDocumentLabel(), String());
  if (CreateColorProcessBasicSettings(MainWindowOf(control, session), &kit, &dialog)) {
    // Shown within the modal nesting count over an embedded host.
    dialog->ShowModal();
    DestroyColorProcessBasicSettings(&dialog);
    ShowColourKeys(session, kit.GetColorKeys());
    FocusBack(control);
  }
  // Both marks are undone even if no dialog could be created, and before the presets are
  // refreshed.
  session.SetExpertDefaultsAvailable(true);
  control.SetPending(false);
  if (kit.WasApplied())
    if (QVSessionFrame* f = session.GetMainUI()) f->RefreshPresets({});
}

template <class Kit>
void ExpertRoute(QVUIBase& control, QVUISession& session, const ZQControlInfo& model, const String& initialKey) {
  // Sets no pending mark, so the callers of RunColourExpertRoute put it around the call. The
  // view's token is released before the host window is enabled again.
  session.SetExpertDefaultsAvailable(false);
  auto kit = std::make_unique<Kit>(control.GetInstance(), &control, session.GetPreserveDocumentLabel(), initialKey);
  DisableHostWindow();
  void* token = StartColorExpertView(MainWindowOf(control, session), kit.get());
  ReleaseColorExpertToken(&token);
  EnableHostWindow();
  ShowColourKeys(session, kit->GetColorKeys());
  FocusBack(control);
  // Read before the kit is released, because the presets are refreshed only after the kit is gone
  // and the expert defaults are available again.
  const bool applied = kit->WasApplied();
  kit.reset();
  session.SetExpertDefaultsAvailable(true);
  if (applied)
    if (QVSessionFrame* f = session.GetMainUI()) f->RefreshPresets({});
}

}  // namespace

void RunColourBasicRoute(QVUIBase& control, ColorProcessBasicSettings*& dialog, bool extended) {
  QVUISession* session = control.GetSession();
  if (!session) return;
  // The branch picks the kit's type at compile time for each route, so a kit is created and
  // destroyed as exactly that type.
  if (extended)
    BasicRoute<QVTintkit2>(control, *session, dialog);
  else
    BasicRoute<QVTintkit>(control, *session, dialog);
}

bool RunColourExpertRoute(QVUIBase& control, bool extended, const String& initialKey) {
  QVUISession* session = control.GetSession();
  const ZQControlInfo* model = control.GetModel();
  // False means nothing was opened: no session or model, an offline printer or no expert
  // information. True says that the route ran, not that settings were applied.
  if (!session || !model || !model->IsOnline() || !model->GetHuecraftExpertInfo()) return false;
  if (extended)
    ExpertRoute<QVTintkit2>(control, *session, *model, initialKey);
  else
    ExpertRoute<QVTintkit>(control, *session, *model, initialKey);
  return true;
}

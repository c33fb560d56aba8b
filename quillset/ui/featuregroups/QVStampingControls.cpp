/*
 * Runs the watermark tab: a list with Edit, New and Delete buttons, options, and a preview that
 * can be dragged. The list's selected index doubles as the watermark's position in the model, with
 * 0 for none, and the actions on an existing watermark start from it. A completed button action
 * hands its result to the session, renews the list's texts and ends in UpdateButtonsAndPreview,
 * which copies the selected record into m_shown for the preview to draw. Drags are read from that
 * copy and sent to the session. AddControlsForKeys has to run first, since it makes the list, the
 * buttons and the preview.
 */
#include "quillset/ui/featuregroups/QVStampingControls.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "framework/DialogResult.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/presets/QVDlgWatermark.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/presets/QVWMPreview.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

constexpr wchar_t kWatermarkKey[] = L"*ZQ_WATERMARK";
constexpr wchar_t kFirstPageKey[] = L"*ZQ_WATERMARK_FIRSTPAGEONLY";
constexpr wchar_t kTransparentKey[] = L"*ZQ_WATERMARK_TRANSPARENT";
// The attribute type that marks a control as the watermark list; IsList looks for it.
constexpr int kListAttribute = 0;
constexpr long kControlStyle = 257;  // state icon and toggles, label above
constexpr int kFeatureWatermark = 6;

String ButtonLabel(const wchar_t* label) {
  // The label goes into the translation with its & in place, and the mnemonic is stripped
  // afterwards: untranslated, "De&lete" ends as "Delete".
  wxString text = TranslateLabel(label);
  StripMnemonicsInPlace(text);
  return String(text);
}

bool IsList(QVUIBase* control) {
  for (const UIAttribute& a : control->GetAttributes())
    if (a.type == kListAttribute) return true;
  return false;
}

// The tab's preview only shows the watermark: nothing in it answers a key,
// so it is no Tab stop.
class StampingPreview : public QVWMPreview {
 public:
  using QVWMPreview::QVWMPreview;
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
};

}  // namespace

QVStampingControls::QVStampingControls(int instance, wxWindow* parent, const String& name)
    : QVGroupControls(instance, parent, name, 0) {
  // The three buttons share one handler, and moving and turning the watermark in the preview share
  // another.
  Bind(wxEVT_BUTTON, &QVStampingControls::OnButton, this);
  Bind(EVT_QVWM_POSITION_CHANGED, &QVStampingControls::OnPreviewDragged, this);
  Bind(EVT_QVWM_ANGLE_CHANGED, &QVStampingControls::OnPreviewDragged, this);
}

// C++ destroys m_shown with the other members before the base class destroys the child windows, so
// the preview's pointer has to be cleared here, while both still exist.
QVStampingControls::~QVStampingControls() {
  // The preview, a child, goes after the copy it draws.
  if (m_preview) m_preview->m_pWatermark = nullptr;
}

bool QVStampingControls::IsVKR() const {
  QVUISession* session = GetSession();
  return session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR;
}

QVUIBase* QVStampingControls::ControlOfKey(const wchar_t* key) { return FindControlByKey(key); }

QVUIBase* QVStampingControls::CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) {
  if (!IsVKR()) return CreateControl(parent, key, kind, style);
  // The VKR host: plain check boxes and choices, nothing else.
  switch (kind) {
    case kKindChoice:
    case qvui::kKindCheckBox:
      return new QVUICheckBox(GetInstance(), parent, key, qvui::kStyleNoLabel | qvui::kStyleItemBitmap);
    case qvui::kKindCombo:
    case kKindNumericCombo: {
      auto* combo = new QVUIComboBox(GetInstance(), parent, key, qvui::kStyleItemBitmap);
      if (kind == kKindNumericCombo) combo->SetNumericValue(true);
      return combo;
    }
    // AddControlsForKeys skips a null, so keys of other kinds get no row in this host.
    default: return nullptr;
  }
}

wxBoxSizer* QVStampingControls::CreateButtonRow(wxWindow* parent) {
  QVUISession* session = GetSession();
  QVResourceManager* ids = session ? session->GetResourceManager() : nullptr;
  // Without a resource manager wxID_ANY leaves the choice of the ids to wxWidgets.
  auto next = [ids] { return ids ? static_cast<int>(ids->NewControlID()) : wxID_ANY; };
  const int editId = next(), newId = next(), deleteId = next();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto make = [&](int id, const String& label) {
    auto* b = MakeKept<wxButton>(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(b, 0, wxTOP | wxRIGHT, FromDIP(6));
    return b;
  };
  m_edit = make(editId, ButtonLabel(L"&Edit") + L"...");
  m_new = make(newId, ButtonLabel(L"&New") + L"...");
  m_delete = make(deleteId, ButtonLabel(L"De&lete"));
  const ZQControlInfo* model = GetModel();
  // The buttons are off in VKR, follow the watermark key's enabled state in the driver host and
  // start enabled elsewhere. UpdateButtonsAndPreview later sets Edit and Delete from the
  // selection, so this state lasts only for New.
  bool enabled = true;
  if (IsVKR())
    enabled = false;
  else if (session && session->IsDriverHost() && model && model->FindControl(kWatermarkKey))
    model->IsEnabled(kWatermarkKey, enabled);
  for (wxButton* b : {m_edit, m_new, m_delete}) b->Enable(enabled);
  return row;
}

void QVStampingControls::AddControlsForKeys(const std::vector<String>& keys) {
  // The build runs once, and the flag is set ahead of the model and session checks, so both must
  // be there at the first call.
  if (m_built) return;
  m_built = true;
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  // The watermarks the job came with are the printer's; none chosen is
  // "None" (position 0), also for a job that names none.
  m_builtIn = qvfeature::BuiltInWatermarkCount(model->GetWatermarkInfo() ? model->GetWatermarkInfo()->GetCount() : 0);
  String chosen;
  model->GetCurrentValue(kWatermarkKey, chosen);
  // An empty text and the no-value marker both count as no choice. The default is written before
  // the controls are made, so the list already loads it.
  if (chosen.empty() || IsEmptyString(chosen)) ResetToDescriptionDefault(kWatermarkKey);
  auto* box = new wxStaticBox(this, wxID_ANY, ::Translate(wxString("Print Watermarks")), wxDefaultPosition, wxDefaultSize, 0,
                              "groupBox");
  auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);

  // Only the first control may have a state icon.
  std::vector<QVUIBase*> made;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    const uint32_t kind = static_cast<uint32_t>(session->GetControlKind(key));
    const long style = made.empty() ? kControlStyle : kControlStyle & ~long(qvui::kStyleStateIcons);
    // The first control sits on the group itself; later ones are children of the static box whose
    // sizer holds them, as wxWidgets recommends. What counts is the first control made, so when
    // the first key is skipped the next one takes its place.
    QVUIBase* control = CreateSettingControl(made.empty() ? static_cast<wxWindow*>(this) : box, key, kind, style);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    made.push_back(control);
  }

  // Two columns: the list, its buttons and the box; the preview.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* first = new wxBoxSizer(wxVERTICAL);
  auto* second = new wxBoxSizer(wxVERTICAL);
  first->SetMinSize(FromDIP(272), -1);
  row->Add(first, 0);
  row->Add(second, 0);
  GetMainSizer()->Add(row, 0, wxLEFT, FromDIP(16));
  const int indent = QVBuiltinImages::GetIconSize().x + 8;
  wxSizer* current = first;
  // The first control goes into the left column, followed by the buttons and the box; current then
  // turns to the box's sizer, so the rest land inside it. Three controls give: list, buttons, box
  // with two options.
  for (std::size_t i = 0; i < made.size(); ++i) {
    current->Add(made[i], 0, wxALL, i == 0 ? 0 : FromDIP(6));
    if (i != 0) continue;
    // This mark makes OnControlUpdated renew the buttons and the preview whenever this control is
    // updated.
    made[0]->AddAttribute(kListAttribute, -1);
    made[0]->SetControlWidth(FromDIP(180));
    // When the first control belongs to another key m_list stays null, and GetSelectedPosition
    // then reports -1, which reads as no watermark selected.
    m_list = made[0]->GetKey() == kWatermarkKey ? made[0] : nullptr;
    first->Add(CreateButtonRow(this), 0, wxLEFT, indent);
    first->AddSpacer(FromDIP(10));
    first->Add(boxSizer, 0, wxLEFT, indent);
    current = boxSizer;
  }
  // Without controls the loop never adds the box, so it is added here; otherwise its sizer would
  // belong to no layout.
  if (made.empty()) first->Add(boxSizer, 0);
  current->SetMinSize(FromDIP(180), -1);

  // The preview: the page's shape 216 wide, the editor's preview height.
  String minimum, widthMax, heightMax;
  model->GetValueRange(model->GetCustomWidthKey(), minimum, widthMax);
  model->GetValueRange(model->GetCustomHeightKey(), minimum, heightMax);
  long w = 0, h = 0;
  widthMax.ToLong(&w);
  heightMax.ToLong(&h);
  // The largest custom page size gives the shape: 12 by 18 at 100% scale becomes 216 wide and 324
  // high. If either maximum is not above zero, a square of 216 is used.
  const wxSize shape = w > 0 && h > 0 ? FitSizeKeepAspect(wxSize(int(w), int(h)), wxSize(FromDIP(216), -1))
                                      : wxSize(FromDIP(216), FromDIP(216));
  {
    // This dialog is made only to ask for its preview height and is not shown. Its deleter calls
    // Destroy, the way wxWidgets expects top-level windows to be disposed of.
    std::unique_ptr<QVDlgWatermark, void (*)(QVDlgWatermark*)> bare(
        new QVDlgWatermark(GetInstance(), this, ::Translate(wxString("Add Watermark"))), [](QVDlgWatermark* d) { d->Destroy(); });
    m_previewHeight = bare->GetPreviewHeight();
  }
  m_preview = new StampingPreview(GetInstance(), this, shape, false, model->IsWatermarkColorDevice(),
                                  model->IsWatermarkPDLFlagSet(), wxBORDER_NONE);
  // The toolkit's widget was made while the window still took the focus.
  m_preview->SetCanFocus(false);
  m_preview->SetName("watermarkPreview");
  second->Add(m_preview, 0);
  const wxSize page = FromDIP(GetWatermarkPageSize(GetInstance()));
  // A page without width or height turns drawing off; UpdateButtonsAndPreview then skips Redraw
  // but still renews the summary.
  if (page.x == 0 || page.y == 0) m_draw = false;
  m_preview->m_PageSize = page;
  m_preview->SetPageGeometry(page.y < page.x);
  m_preview->m_szUnits = model->GetDisplayUnits();
  GetMainSizer()->SetSizeHints(this);
}

// Gives -1 without a list. Index 0 is "None", so real watermarks start at 1.
int QVStampingControls::GetSelectedPosition() { return m_list ? m_list->GetSelectedIndex() : -1; }

void QVStampingControls::UpdateButtonsAndPreview() {
  const ZQControlInfo* model = GetModel();
  const int selected = GetSelectedPosition();
  // No selection (-1) is treated like "None" (0) in the delete rule.
  const int clamped = std::max(selected, 0);
  // The printer's watermarks can be edited but not deleted.
  if (m_delete) m_delete->Enable(qvfeature::IsWatermarkDeletable(clamped, m_builtIn) && !IsVKR());
  if (m_edit) m_edit->Enable(selected > 0 && !IsVKR());
  // Positions 0 and -1 have no record: both options are then disabled and the preview is left
  // without a watermark.
  const ZQWatermark* record = model && selected >= 1 ? model->GetWatermark(selected) : nullptr;
  if (QVUIBase* first = ControlOfKey(kFirstPageKey)) {
    EnableControl(first, record != nullptr);
    if (record) CommitControl(first);
  }
  if (QVUIBase* transparent = ControlOfKey(kTransparentKey)) {
    EnableControl(transparent, record != nullptr);
    if (record) {
      // Set from the record before the commit, so what is committed is this watermark's flag and
      // not the one left from the previous selection.
      transparent->SelectIndex(record->m_bFlag7 ? 1 : 0);
      CommitControl(transparent);
    }
  }
  if (!m_preview) return;
  // The preview works on a copy, so dragging changes m_shown while the model's record waits for
  // PlaceWatermark. An existing copy is assigned over, which keeps its address.
  if (!record)
    m_shown.reset();
  else if (m_shown)
    *m_shown = *record;
  else
    m_shown = std::make_unique<ZQWatermark>(*record);
  // Has to follow every change of m_shown, because reset() frees the record that the preview's old
  // pointer names.
  m_preview->m_pWatermark = m_shown.get();
  if (m_draw) m_preview->Redraw();
  m_preview->UpdateSummary();
}

void QVStampingControls::OnControlUpdated(QVUIBase* control, bool byUser) {
  if (!control) return;
  const ZQControlInfo* model = GetModel();
  const int selected = GetSelectedPosition();
  const String key = control->GetKey();
  if ((key == kFirstPageKey || key == kTransparentKey) && selected > 0 && model) {
    if (const ZQWatermark* record = model->GetWatermark(selected)) {
      // The first-page option is a setting of the job and is loaded from the model. Transparency
      // belongs to the watermark's record: a user's change is written to it through the session,
      // and a refresh reads it back from there.
      if (key == kFirstPageKey) {
        control->LoadValue();
      } else if (byUser) {
        if (QVUISession* session = GetSession()) session->SetWatermarkTransparent(selected, control->GetSelectedIndex() == 1, m_list);
      } else {
        control->SelectIndex(record->m_bFlag7 ? 1 : 0);
      }
    }
  }
  if (IsList(control)) UpdateButtonsAndPreview();
  // Comes after the updates above, so the control ends up disabled in VKR whatever they did to it.
  if (IsVKR()) {
    control->EnableItems(false);
    if (key == kFirstPageKey)
      if (auto* check = dynamic_cast<QVUICheckBox*>(control))
        if (wxWindow* box = check->GetCheckBox()) box->Enable(false);
  }
}

void QVStampingControls::RefreshPreviewSize() {
  // Relies on the preview and the height that AddControlsForKeys stored; without them only the
  // controls are refreshed.
  if (m_preview && m_previewHeight > 0) {
    const wxSize page = FromDIP(GetWatermarkPageSize(GetInstance()));
    wxSize size;
    // A portrait page is fitted to the preview height: 200 by 400 at height 300 becomes 150 by
    // 300. Any other page gets a box nine tenths as wide as it is high, here 270 by 300.
    if (page.x < page.y)
      size = FitSizeKeepAspect(page, wxSize(-1, m_previewHeight));
    else
      size = wxSize(static_cast<int>(0.9 * m_previewHeight), m_previewHeight);
    m_preview->SetSize(size);
    m_preview->SetMinSize(size);
    if (wxSizer* inner = m_preview->GetSizer()) {
      // The inner sizer's contents are replaced by one spacer of the new size; the old one would
      // keep asking for the previous size.
      inner->Clear();
      inner->Add(size.x, size.y);
    }
    m_preview->m_PageSize = page;
    m_preview->SetPageGeometry(true);
    GetMainSizer()->SetSizeHints(this);
    if (wxWindow* parent = GetParent()) parent->Layout();
  }
  QVUIContainer::RefreshAllControls();
}

// In VKR the three watermark keys share one shown state. It is read from the model, not from the
// unused parameter, and given to all three; a change of either option's own key ends at the check
// below.
void QVStampingControls::OnKeyShownChanged(const String& key, bool) {
  const ZQControlInfo* model = GetModel();
  if (!IsVKR() || key != kWatermarkKey || !model) return;
  bool shown = true;
  model->IsShown(kWatermarkKey, shown);
  for (const wchar_t* k : {kWatermarkKey, kFirstPageKey, kTransparentKey}) GetSession()->States().ShowKey(k, shown);
}

// Carries the lock to the same three keys in the same way, starting from unlocked.
void QVStampingControls::OnKeyLockedChanged(const String& key, bool) {
  const ZQControlInfo* model = GetModel();
  if (!IsVKR() || key != kWatermarkKey || !model) return;
  bool locked = false;
  model->IsLocked(kWatermarkKey, locked);
  for (const wchar_t* k : {kWatermarkKey, kFirstPageKey, kTransparentKey}) GetSession()->States().LockKey(k, locked);
}

void QVStampingControls::RefreshControlForKey(const String& key, QVUIBase* except) {
  // In VKR the header's icons are renewed with every refreshed key, whichever it is, before the
  // controls.
  if (IsVKR()) NotifyOwner();
  QVGroupControls::RefreshControlForKey(key, except);
}

void QVStampingControls::OnPreviewDragged(wxNotifyEvent&) {
  QVUISession* session = GetSession();
  const int selected = GetSelectedPosition();
  // The preview has already changed its copy, so the new values are read from m_shown. A move and
  // a turn both send position and angle together.
  if (session && m_shown && selected >= 1)
    session->PlaceWatermark(selected, m_shown->m_iX, m_shown->m_iY, m_shown->m_iAngle, m_list);
}

// ---- the actions -----------------------------------------------------------------

void QVStampingControls::OnButton(wxCommandEvent& event) {
  // The buttons are told apart by window, as their ids are handed out at run time. An event from
  // any other source is skipped so that outer handlers can take it.
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (m_new && source == m_new)
    AddWatermark();
  else if (m_edit && source == m_edit)
    EditWatermark();
  else if (m_delete && source == m_delete)
    DeleteWatermark();
  else
    event.Skip();
}

void QVStampingControls::AddWatermark() {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  // The pointer owns the new record until the session takes it over; Cancel or an early return
  // deletes it.
  std::unique_ptr<ZQWatermark> record(model->NewWatermark());
  if (!record) return;
  // A new watermark starts with the transparency that the option shows at the moment.
  if (QVUIBase* transparent = ControlOfKey(kTransparentKey)) record->m_bFlag7 = transparent->GetSelectedIndex() == 1;
  if (session->HasClearColorantOption()) record->m_bSpecialtyColour = true;
  auto* dialog = new QVDlgWatermark(GetInstance(), this, record.get(), ::Translate(wxString("Add Watermark")));
  const int end = dialog->ShowModal();
  dialog->Destroy();
  if (end != ID_DIALOG_OK) return;
  // Copied before the move, since record is null afterwards and the list still needs the text.
  const String text = record->m_strText;
  session->AddWatermark(std::move(record), m_list);
  if (!m_list) return;
  wxArrayString items;
  m_list->GetItemTexts(items, 0);
  items.Add(text);
  m_list->SetItems(items, true);
  // The new text is last, so its index is the count less one: after None, A and B it sits at 3.
  m_list->SelectIndex(static_cast<int>(items.size()) - 1);
  CommitControl(m_list);
  // Follows the commit and, through the list's mark, brings the buttons and the preview to the new
  // watermark.
  OnControlUpdated(m_list, false);
}

void QVStampingControls::EditWatermark() {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  const int position = GetSelectedPosition();
  const ZQWatermark* stored = model && session && position >= 1 ? model->GetWatermark(position) : nullptr;
  if (!stored) return;
  // The dialog edits a copy; the session takes it on OK, Cancel leaves the
  // model's record alone.
  ZQWatermark edited(*stored);
  auto* dialog = new QVDlgWatermark(GetInstance(), this, &edited, ::Translate(wxString("Edit Watermark")));
  const int end = dialog->ShowModal();
  dialog->Destroy();
  if (end != ID_DIALOG_OK) return;
  // The option keeps its place: its text follows the record.
  if (!session->ReplaceWatermark(position, edited, m_list)) return;
  if (m_list) {
    wxArrayString items;
    m_list->GetItemTexts(items, 0);
    // A position past the end of the list appends the text, so the write stays in range.
    if (position < static_cast<int>(items.size()))
      items[static_cast<size_t>(position)] = edited.m_strText;
    else
      items.Add(edited.m_strText);
    m_list->SetItems(items, true);
    // The items were replaced as a whole, so the selection is set again; the position itself has
    // not changed, and no commit follows.
    m_list->SelectIndex(position);
  }
  UpdateButtonsAndPreview();
}

void QVStampingControls::DeleteWatermark() {
  const ZQControlInfo* model = GetModel();
  const int position = GetSelectedPosition();
  const ZQWatermark* record = model && position >= 1 ? model->GetWatermark(position) : nullptr;
  if (!record) return;
  // The prompt asks with the watermark's own text, and any answer but Yes leaves everything as it
  // was.
  if (qvos::ShowPrompt(record->m_strText, ::Translate(wxString("Delete Watermark")), wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  if (QVUISession* session = GetSession()) session->DeleteWatermark(position, m_list);
  if (!m_list) return;
  wxArrayString items;
  m_list->GetItemTexts(items, 0);
  // List index and model position are the same number: deleting position 1 from None, A, B leaves
  // None, B.
  if (position < static_cast<int>(items.size())) items.RemoveAt(static_cast<size_t>(position));
  m_list->SetItems(items, true);
  // The choice falls back to "None", and the commit stores that in place of the deleted watermark.
  m_list->SelectIndex(0);
  CommitControl(m_list);
  OnControlUpdated(m_list, false);
}

// ---- the tab page ----------------------------------------------------------------

namespace {
// The group built, enabled as the model says, its list's rules run.
QVUIContainer* MakeStampingGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys) {
  auto* group = new QVStampingControls(instance, parent, name);
  // The order matters: the controls and the preview must exist before their states and sizes are
  // set. The list's update comes last, because it sets buttons and options by the selection, over
  // the states that RefreshControls gave.
  group->AddControlsForKeys(keys);
  group->RefreshControls(true);
  group->RefreshPreviewSize();
  if (QVUIBase* list = group->GetWatermarkList()) group->OnControlUpdated(list, false);
  return group;
}
}  // namespace

QVStampingPanel::QVStampingPanel(int instance, wxWindow* parent, const StringPair& panel)
    : QVGroupPanel(instance, parent, panel.key, panel.value) {}

void QVStampingPanel::GetPageKeys(std::vector<String>& keys) { QVGroupPanel::GetPageKeys(keys); }

QVUIContainer* QVStampingPanel::MakePageGroup(const std::vector<String>& keys) {
  const ZQControlInfo* model = GetModel();
  if (!model) return nullptr;
  // A watermark sub-pane gets its group through the group maker.
  std::vector<String> subKeys;
  // A negative result and an empty key list both mean that there is no such sub-pane, and the
  // group is then built here from the page's keys.
  if (model->GetSubGroupKeys(GetGroupName(), L"KDWatermark", subKeys) >= 0 && !subKeys.empty()) return nullptr;
  return MakeStampingGroup(GetInstance(), this, GetGroupName(), keys);
}

// Registers two ways to the same group: the Stamping page, which builds it from the page's keys,
// and the watermark feature, which builds it from a sub-group's keys under the sub-group's name.
void InstallStampingGroup() {
  SetPageMaker(qvmain::PageClass::Stamping, [](int instance, wxWindow* parent, const StringPair& panel) {
    return static_cast<QVGroupPanel*>(new QVStampingPanel(instance, parent, panel));
  });
  SetFeatureGroupMaker(kFeatureWatermark, [](int instance, wxWindow* parent, const String&, const String& sub,
                                             const std::vector<String>& keys) -> QVUIContainer* {
    return MakeStampingGroup(instance, parent, sub, keys);
  });
}

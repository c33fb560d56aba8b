/*
 * Fills one settings tab on demand and afterwards passes refresh, lock, show and reset requests to
 * what it holds. BuildPage stacks a title strip, the page's own controls and then the sub-groups,
 * each as a feature group from an installed maker, a titled box, or a panel under an expandable
 * header. A feature group's controls are registered with the page too, so the page finds them by
 * key; the refresh methods therefore ask GroupOf first and leave such a control to its group. The
 * mixed-media container is kept apart from the feature groups and is called separately. Values,
 * locks and enable conditions live in the session and its model, so a page not yet built can still
 * have its tab locked or hidden.
 */
#include "quillset/ui/mainwindow/QVGroupPanel.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <gtk/gtk.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mainwindow/FrameIds.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// Labels are compared and shown without their mnemonic mark: an untranslated "R&eset" becomes
// "Reset". BuildPage labels the Reset button this way and OnReset compares against the same form,
// so both must keep using it.
String StrippedLabel(const wchar_t* label) {
  wxString text = TranslateLabel(label);
  StripMnemonicsInPlace(text);
  return String(text);
}

// The makers of the feature groups by feature kind.
qv::KeyedSeam<int, QVFeatureGroupMaker>& FeatureGroupMakers() {
  // A function-local static is constructed at the first call, so a maker can be installed during
  // another source file's static initialisation, whatever the order of those files.
  static qv::KeyedSeam<int, QVFeatureGroupMaker> makers;
  return makers;
}

}  // namespace

// BuildPage looks the maker up when it reaches a sub-group, so installing one changes the pages
// built afterwards and leaves built pages as they are.
QVFeatureGroupMaker SetFeatureGroupMaker(int featureKind, QVFeatureGroupMaker maker) {
  return FeatureGroupMakers().Set(featureKind, std::move(maker));
}

// ---- QVGroupPanel -----------------------------------------------------------
QVGroupPanel::QVGroupPanel(int instance, wxWindow* parent, const String& group, const String& title)
    : QVUIContainer(instance, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    wxTAB_TRAVERSAL | wxVSCROLL | wxHSCROLL),
      m_group(group),
      m_title(title) {
  SetName(group);
  // A page wider or taller than the window scrolls both ways, with scroll
  // bars a person sees at once: GTK's overlay ones show only under the pointer.
  if (auto* widget = static_cast<GtkWidget*>(GetHandle()); widget && GTK_IS_SCROLLED_WINDOW(widget))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

// The page stays the control's container even when the window parent is a box or a sub-group's
// panel inside it.
QVUIBase* QVGroupPanel::MakeControl(wxWindow* parent, const String& key, long style) {
  return MakeSettingControl(this, parent, key, style);
}

// A control's event goes on to the feature group that holds it; for one of the page's own controls
// nothing happens here.
void QVGroupPanel::AfterControlEvent(QVUIBase* control, bool byUser) {
  for (QVUIContainer* group : m_featureGroups)
    if (group->ContainsControl(control)) group->AfterControlEvent(control, byUser);
}

// The groups come after the base call, so a group has the last word on the controls it shares with
// the page.
void QVGroupPanel::EnableControls(bool enable) {
  QVUIContainer::EnableControls(enable);
  for (QVUIContainer* group : m_featureGroups) group->EnableControls(enable);
}

// Tells a feature group's control from the page's own. Null means the control is the page's own or
// was itself null, so a caller that needs a real control must check that separately.
QVUIContainer* QVGroupPanel::GroupOf(QVUIBase* control) const {
  if (!control) return nullptr;
  for (QVUIContainer* group : m_featureGroups)
    if (group->ContainsControl(control)) return group;
  return nullptr;
}

// The page refreshes the key itself unless the control found belongs to a feature group, which
// would otherwise refresh it a second time. Each group is asked in any case, as it may react to a
// key it has no control for. The loop runs over a copy of the list, so a group added or removed
// during a refresh can't invalidate the iteration; the copy holds plain pointers and keeps no
// group alive.
void QVGroupPanel::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!GroupOf(FindControlByKey(key))) QVUIContainer::RefreshControlForKey(key, except);
  for (QVUIContainer* group : std::vector<QVUIContainer*>(m_featureGroups)) group->RefreshControlForKey(key, except);
  if (m_mixedMedia) m_mixedMedia->RefreshControlForKey(key, except);
}

// Reloads the value of one control and nothing else: no state refresh and no call to the groups.
// The control passed as `except` is left alone, as is one that a feature group holds.
void QVGroupPanel::ShowWrittenValue(const String& key, QVUIBase* except) {
  QVUIBase* control = FindControlByKey(key);
  if (control && control != except && !GroupOf(control)) control->LoadValue();
}

// Reads values again, where RefreshAllControls below refreshes states; a caller that needs both
// must call both.
void QVGroupPanel::RefreshAll() {
  for (QVUIBase* c : Controls())
    if (!GroupOf(c)) c->LoadValue();
  for (QVUIContainer* group : std::vector<QVUIContainer*>(m_featureGroups)) group->RefreshAll();
  if (m_mixedMedia) m_mixedMedia->RefreshAll();
}

void QVGroupPanel::RefreshAllControls() {
  // The page's own controls have no rules of the page's.
  for (QVUIBase* c : Controls())
    if (!GroupOf(c)) c->RefreshState();
  for (QVUIContainer* group : std::vector<QVUIContainer*>(m_featureGroups)) group->RefreshAllControls();
  if (m_mixedMedia) m_mixedMedia->RefreshAllControls();
}

void QVGroupPanel::RefreshMediaControls(bool notify) {
  QVUIContainer::RefreshMediaControls(notify);
  for (QVUIContainer* group : std::vector<QVUIContainer*>(m_featureGroups)) group->OnMediaRefresh(notify);
}

void QVGroupPanel::OnPresetApplied() {
  for (QVUIContainer* group : std::vector<QVUIContainer*>(m_featureGroups)) group->OnPresetApplied();
}

void QVGroupPanel::OnKeyShownChanged(const String& key, bool shown) {
  for (QVUIContainer* group : std::vector<QVUIContainer*>(m_featureGroups)) group->OnKeyShownChanged(key, shown);
}

void QVGroupPanel::OnKeyLockedChanged(const String& key, bool locked) {
  for (QVUIContainer* group : std::vector<QVUIContainer*>(m_featureGroups)) group->OnKeyLockedChanged(key, locked);
}

// Hiding leaves each header's expanded state untouched, so showing again opens just the bodies
// that were open before. With `show` true, a collapsed body, or one whose header has no expand
// button, stays hidden.
void QVGroupPanel::ShowSubGroups(bool show) {
  for (QVPanelHeader* header : m_headers) {
    header->Show(show);
    if (wxWindow* body = header->GetBody())
      body->Show(show && header->GetExpandButton() && header->GetExpandButton()->IsExpanded());
  }
}

// Does nothing on a page without tab buttons. Show All carries the opposite sense of the stored
// state: a `state` of true calls HideTab with false. On a page not yet built the session still
// takes the change, and BuildPage sets the labels from the model later.
void QVGroupPanel::SetTabState(int command, bool state) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!m_tabButtons || !model || !session) return;
  if (command == kIdLockAll)
    session->States().LockTab(m_group, state);
  else if (command == kIdShowAll)
    session->States().HideTab(m_group, !state);
  else
    return;
  UpdateTabButtons(*model);
}

// A label names what a press will do, not the present state: a locked tab reads "Unlock Tab". A
// button that doesn't exist is skipped, because the dynamic_cast of a null window gives null.
void QVGroupPanel::UpdateTabButtons(const ZQControlInfo& model) {
  if (auto* lock = dynamic_cast<wxButton*>(FindWindow(kIdLockTab)))
    lock->SetLabel(TranslateLabel(model.IsTabLocked(m_group) ? L"Unlock Tab" : L"Lock Tab"));
  if (auto* show = dynamic_cast<wxButton*>(FindWindow(kIdShowTab)))
    show->SetLabel(TranslateLabel(model.IsTabHidden(m_group) ? L"Show Tab" : L"Hide Tab"));
}

// Makes, registers and lays out the controls of `keys` under `parent`, which may be the page or a
// sub-group's panel. The result is the number made; BuildPage drops a sub-group's panel when it is
// 0.
int QVGroupPanel::AddControls(wxWindow* parent, wxSizer* sizer, const std::vector<String>& keys) {
  const ZQControlInfo* model = GetModel();
  std::vector<QVUIBase*> made;
  for (const String& key : keys) {
    // A setting the job hides keeps its control (its show icon off in the
    // customisation host); only what the driver's window never shows is left out.
    if (model && model->IsHiddenInDriverUI(key)) continue;
    // A key gets one control per page, at the place that asks first. Registering each control
    // before the next turn also catches a key listed twice.
    if (FindControlByKey(key)) continue;
    QVUIBase* control = MakeControl(parent, key, qvui::kStyleStateIcons);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    made.push_back(control);
  }
  // Two balanced columns; a wide control has a row of its own.
  std::vector<qvmain::ColumnItem> items;
  // GetBestSize answers in pixels, so the widths and gaps given to BalanceColumns go through
  // FromDIP as well: at 150% scaling 232 becomes 348. The items keep the order of `made`, since
  // places[i] is later used for made[i].
  for (QVUIBase* control : made) {
    const wxSize size = control->GetBestSize();
    items.push_back({size.GetWidth(), size.GetHeight(), false});
  }
  const std::vector<qvmain::ColumnPlace> places =
      qvmain::BalanceColumns(items, FromDIP(232), FromDIP(18), FromDIP(10), FromDIP(22));
  wxBoxSizer* columns[2] = {nullptr, nullptr};
  int row = -1;
  for (size_t i = 0; i < made.size(); ++i) {
    const qvmain::ColumnPlace& place = places[i];
    // A new row number opens a new pair of columns. Starting from -1 makes the first place, in row
    // 0, open one; without that columns[0] would still be null when the control is added.
    if (place.row != row) {
      row = place.row;
      auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
      columns[0] = new wxBoxSizer(wxVERTICAL);
      rowSizer->Add(columns[0], 1, wxEXPAND | wxRIGHT, FromDIP(12));
      columns[1] = nullptr;
      if (!place.singleColumn) {
        columns[1] = new wxBoxSizer(wxVERTICAL);
        rowSizer->Add(columns[1], 1, wxEXPAND);
      }
      // Every row starts at the same left edge; a later row has a wider gap above.
      if (place.rowGapBefore) sizer->AddSpacer(FromDIP(4));
      sizer->Add(rowSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(6));
    }
    // A single-column row has no second column, so whatever column the plan names there falls back
    // to the first. The gap above is used as it comes, because the gaps given to the plan were
    // already scaled.
    wxBoxSizer* column = columns[place.column] ? columns[place.column] : columns[0];
    column->Add(made[i], 0, wxEXPAND | wxTOP, place.gapAbove);
  }
  return static_cast<int>(made.size());
}

// The title strip's picture: a light vertical shade, stretched across.
wxBitmap TabHeaderPicture() {
  // Each row is 2 levels darker than the one above: row 0 is (250, 250, 253) and row 22 is (206,
  // 206, 209). Row 23 is then overwritten with (200, 200, 205) as a closing line. The height and
  // that row index must change together.
  wxImage image(20, 24);
  for (int y = 0; y < 24; ++y) {
    const unsigned char level = static_cast<unsigned char>(250 - y * 2);
    for (int x = 0; x < 20; ++x) image.SetRGB(x, y, level, level, static_cast<unsigned char>(std::min(255, level + 3)));
  }
  for (int x = 0; x < 20; ++x) image.SetRGB(x, 23, 200, 200, 205);
  return wxBitmap(image);
}

void QVGroupPanel::GetPageKeys(std::vector<String>& keys) {
  if (const ZQControlInfo* model = GetModel()) model->GetGroupKeys(m_group, keys, true);
}

// Returns the pad-printing keys to make, in the plan's order, and on the way records in the
// session which keys depend on which. BuildPage uses the result in place of the sub-group's own
// keys.
std::vector<String> QVGroupPanel::ArrangePadPrinting(const ZQControlInfo& model, const std::vector<String>& keys) {
  std::vector<String> padKeys;
  ZQControlInfo::GetPadPrintingKeys(padKeys);
  const String cover = model.GetPadCoverKey();
  const qvmain::PadPrintingPlan plan = qvmain::PlanPadPrinting(keys, padKeys, cover);
  // The model keeps the conditions: each is added once, however often the
  // page is made.
  QVUISession* session = GetSession();
  auto addCondition = [&](const String& key, const StringPair& condition) {
    if (session) session->AddEnableCondition(key, condition);
  };
  // A change of the gating key refreshes the keys it gates.
  auto link = [&](const String& key, const String& dependent) {
    if (session) session->AddDependentKey(key, dependent);
  };
  // Gating takes two entries: the condition ties the key to the gate's value, and the link gets
  // the key refreshed when the gate changes. The back tray gets them when the model has a setting
  // control for it.
  if (plan.coverGatesBackTray)
    if (session && model.FindSettingControl(L"*ZQPadBackCoverTray")) {
      session->SetEnableCondition(L"*ZQPadBackCoverTray", StringPair(cover, L"False"));
      link(cover, L"*ZQPadBackCoverTray");
    }
  // The switch is skipped in its own list, or it would depend on itself. With the switch and two
  // other keys in the plan, those two each get a condition and a link.
  if (plan.switchGatesOthers)
    for (const String& key : plan.keys)
      if (key != L"*ZQPadPrinting") {
        addCondition(key, StringPair(L"*ZQPadPrinting", L"False"));
        link(L"*ZQPadPrinting", key);
      }
  // In this host the keys are disabled but still returned, so their controls are made all the
  // same.
  if (session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR)
    for (const String& key : plan.keys) session->States().EnableKey(key, false);
  return plan.keys;
}

// The pad cover's control gets its "Define Cover" button; the control opens
// the pad-cover form when it is pressed.
void QVGroupPanel::AddDefineCoverButton(const ZQControlInfo& model) {
  // Works on a control that already exists, so it must follow the AddControls call for the
  // sub-group. A cover key that got no control leaves nothing to do.
  QVUIBase* control = FindControlByKey(model.GetPadCoverKey());
  if (!control) return;
  control->CreateButton(Translate(L"Define Cover"), true, true, true);
  control->Layout();
}

// Asks the model rather than the page's headers, so it answers for a page not yet built. The
// comparison ignores case.
bool QVGroupPanel::HasPanelId(const String& id) const {
  if (m_group.CmpNoCase(id) == 0) return true;
  const ZQControlInfo* model = const_cast<QVGroupPanel*>(this)->GetModel();
  std::vector<StringPair> subGroups;
  if (model) model->GetSubGroups(m_group, subGroups);
  for (const StringPair& sub : subGroups)
    if (sub.key.CmpNoCase(id) == 0) return true;
  return false;
}

// Makes a titled box of controls and hands its sizer back unplaced, for PlaceBoxes to put in a
// row. The result is null when no key gave a control, because each was hidden, already on the page
// or had no control made.
wxStaticBoxSizer* QVGroupPanel::AddBox(const String& title, const std::vector<String>& keys, const String& style) {
  const ZQControlInfo* model = GetModel();
  auto* box = new wxStaticBox(this, wxID_ANY, Translate(title), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
  // An empty item of this width keeps the box from shrinking below 232 DIP, however narrow its
  // controls are.
  sizer->Add(FromDIP(232), 0);
  sizer->AddSpacer(FromDIP(10));
  // Controls in a box show no lock or hide icon.
  const int flags = wxLEFT | wxRIGHT | wxBOTTOM | (qvmain::IsAlignedBoxStyle(style) ? int(wxALIGN_RIGHT) : int(wxEXPAND));
  int made = 0;
  for (const String& key : keys) {
    if (model && model->IsHiddenInDriverUI(key)) continue;
    if (FindControlByKey(key)) continue;
    QVUIBase* control = MakeControl(box, key, 0);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    sizer->Add(control, 0, flags, FromDIP(10));
    ++made;
  }
  if (made) return sizer;
  delete sizer;
  box->Destroy();
  return nullptr;
}

// Places the boxes gathered so far as one two-column row. BuildPage calls it before each
// full-width item and once at the end, so boxes stay above what follows them in the model's order.
void QVGroupPanel::PlaceBoxes(wxSizer* sizer, std::vector<wxStaticBoxSizer*>& boxes) {
  if (boxes.empty()) return;
  // Two columns, left, right, left...: each pair starts at the same height.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  wxBoxSizer* columns[2] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
  row->Add(columns[0], 1, wxEXPAND | wxRIGHT, FromDIP(12));
  row->Add(columns[1], 1, wxEXPAND);
  std::vector<int> heights;
  // One height per box gives one spacer per box. Of three boxes, 0 and 2 go left and 1 goes right,
  // each with its spacer above it.
  for (wxStaticBoxSizer* box : boxes) heights.push_back(box->CalcMin().GetHeight());
  const std::vector<int> spacers = qvmain::BalanceBoxes(heights, FromDIP(10));
  for (size_t i = 0; i < boxes.size(); ++i) {
    columns[i % 2]->AddSpacer(spacers[i]);
    columns[i % 2]->Add(boxes[i], 0, wxEXPAND);
  }
  sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  // The row now owns these sizers. Emptying the list keeps the next call from adding them again
  // and lets later boxes start a row of their own.
  boxes.clear();
}

// The result says whether the label was a reset one, not whether a value changed: a page without a
// model or not yet built still answers true.
bool QVGroupPanel::OnReset(const String& label) {
  if (!qvmain::IsResetLabel(label, StrippedLabel(L"R&eset"), StrippedLabel(L"&Defaults"))) return false;
  qvmain::TrackViewEvent(L"Reset", m_group);
  const ZQControlInfo* model = GetModel();
  if (!model || !m_built) return true;
  // The page's settings as the description gives them; locked ones stay.
  std::vector<String> keys;
  CollectAllKeys(keys);
  {
    // The defaults are one change of the page's, which the tab shows as the
    // button is done.
    qvchange::ChangeSink::Batch batch = GetSession()->BeginShownChange();
    // The person's reset: each default is the write alone.
    for (const String& key : keys) {
      bool locked = false;
      // A setting is skipped when the model answers successfully, with 0, that it is locked; if
      // the query fails, the setting is reset.
      if (model->IsLocked(key, locked) == 0 && locked) continue;
      String value, current;
      // A setting without a default, or with an empty one, keeps its current value.
      if (model->GetPPDDefault(key, value) != 0 || value.empty()) continue;
      model->GetCurrentValue(key, current);
      // Values already at their default are not written, so the reset sends no needless changes.
      if (current != value) GetSession()->ApplyChange(QVUISession::Change::Alone(key, value));
    }
    // Units and media controls are brought up to date while the batch is still open; the states
    // are refreshed after the closing brace has ended it.
    ApplyDisplayUnits();
    RefreshMediaControls(true);
  }
  RefreshAllControls();
  return true;
}

// `group` must already hold its controls, since they are registered here, once. Later sub-groups
// then skip those keys. An empty `owner` stands for the page's own group.
void QVGroupPanel::AddFeatureGroup(QVUIContainer* group, const StringPair& sub, wxSizer* sizer,
                                   const String& owner) {
  // The page finds, refreshes and enables the group's controls too.
  for (QVUIBase* control : group->Controls()) Register(control);
  m_featureGroups.push_back(group);
  // The path names the sub-group under its owner: owner KDFinishing and key KDSlipSheet give
  // "KDFinishing/KDSlipSheet".
  const String path = (owner.empty() ? m_group : owner) + L"/" + sub.key;
  auto* header = new QVPanelHeader(this, sub.value.empty() ? sub.key : sub.value, group, path);
  // Tab order follows creation order, and the header is created after the group it heads; without
  // this move the keyboard would reach the contents first.
  header->MoveBeforeInTabOrder(group);
  group->AttachHeaderRow(header);
  m_headers.push_back(header);
  sizer->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(6));
  sizer->Add(group, 0, wxEXPAND | wxLEFT, FromDIP(12));
}

// Pairs each sub-group with the group it comes from, because BuildPage needs that owner to ask for
// the sub-group's keys and style and to form its header path.
void QVGroupPanel::GetPageSubGroups(std::vector<PageSubGroup>& subGroups) {
  const ZQControlInfo* model = GetModel();
  std::vector<StringPair> own;
  if (model) model->GetSubGroups(m_group, own);
  for (const StringPair& sub : own) subGroups.push_back({m_group, sub});
}

void QVGroupPanel::BuildPage() {
  if (m_built) return;
  // Set before any work, so a call that comes back here during the build returns at once instead
  // of building the page twice.
  m_built = true;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_header = new QVGroupPanelHeader(this, Translate(m_title), TabHeaderPicture());
  const ZQControlInfo* model = GetModel();
  // The Color tab's own help.
  if (m_group.CmpNoCase(L"KDColor") == 0) {
    wxButton* help = m_header->AddButton(kIdTabHelp, Translate(L"Help"));
    help->SetToolTip(Translate(L"Color") + L": " + Translate(L"Help"));
    // The window has a Help of its own: a reader hears the tab's with it.
    qvui::SetReaderNameInGroup(help, Translate(m_title));
  }
  if (m_tabButtons) {
    // Each sized for the longer of its two labels.
    const std::pair<int, std::pair<const wchar_t*, const wchar_t*>> buttons[] = {
        {kIdLockTab, {L"Unlock Tab", L"Lock Tab"}}, {kIdShowTab, {L"Hide Tab", L"Show Tab"}}};
    for (const auto& b : buttons) {
      // The button is created with the first label, which fixes its minimum width, and then gets
      // the second. UpdateTabButtons replaces that by the one the model calls for, so a tab that
      // isn't hidden ends with "Hide Tab".
      wxButton* button = m_header->AddButton(b.first, TranslateLabel(b.second.first));
      button->SetMinSize(button->GetBestSize());
      button->SetLabel(TranslateLabel(b.second.second));
    }
    if (model) UpdateTabButtons(*model);
  }
  AddHeaderButtons(*m_header);
  if (m_tabButtons || (m_resetButton && ShowsResetButton())) m_header->AddButton(kIdResetTab, StrippedLabel(L"R&eset"));
  m_header->Fit();
  sizer->Add(m_header, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
  AddPageTop(*sizer);
  std::vector<String> keys;
  GetPageKeys(keys);
  AddPageGroups(sizer);
  // A page may hand its own keys to a single group instead of plain controls. That group joins the
  // feature groups but gets no header, so ShowSubGroups doesn't touch it.
  if (QVUIContainer* own = MakePageGroup(keys)) {
    for (QVUIBase* control : own->Controls()) Register(control);
    m_featureGroups.push_back(own);
    sizer->Add(own, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(12));
  } else {
    AddControls(this, sizer, keys);
  }
  // Each sub-group under its header, kept expanded or collapsed; a sub-pane
  // with a style text and no feature of its own is a titled box.
  std::vector<PageSubGroup> subGroups;
  // Without a model the list stays empty, which is why the loop over it below can use `model`
  // unchecked.
  if (model) GetPageSubGroups(subGroups);
  {
    // The page's filter removes the sub-groups it builds itself.
    std::vector<StringPair> kept;
    // The filter sees plain id and title pairs, so its result is matched back by key. Two entries
    // with the same key from different owners are therefore kept or removed together.
    for (const PageSubGroup& entry : subGroups) kept.push_back(entry.subGroup);
    FilterSubGroups(kept);
    subGroups.erase(std::remove_if(subGroups.begin(), subGroups.end(),
                                   [&kept](const PageSubGroup& entry) {
                                     return std::none_of(kept.begin(), kept.end(), [&entry](const StringPair& s) {
                                       return s.key == entry.subGroup.key;
                                     });
                                   }),
                    subGroups.end());
  }
  std::vector<wxStaticBoxSizer*> boxes;
  QVUISession* session = GetSession();
  qvmain::FeatureContext context;
  // The context is shared by the entries below, except for the banner-page flag, which is set anew
  // for each. Without a session or its manager the host counts as kHostOPD.
  context.hostKind = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  context.mixedMedia = model && model->GetMixedMediaInfo();
  if (model) {
    std::vector<StringPair> finishing;
    model->GetSubGroups(L"KDFinishing", finishing);
    for (const StringPair& f : finishing) context.slipSheetInFinishing = context.slipSheetInFinishing || f.key == L"KDSlipSheet";
  }
  // The description's own mixed-media sub-group, which the entries join.
  wxPanel* mixedMediaBody = nullptr;
  for (const PageSubGroup& entry : subGroups) {
    const StringPair& sub = entry.subGroup;
    const String& owner = entry.group;
    if (!ShowsSubGroup(sub.key)) continue;
    std::vector<String> subKeys;
    model->GetSubGroupKeys(owner, sub.key, subKeys);
    context.bannerPage = model->CoverPagePaneHasBannerPage(sub.key);
    int kind = qvmain::FeatureKindOf(sub.key, context);
    // An installed maker has first choice of a sub-group. If it returns null, the entry goes on to
    // the general handling below.
    if (const QVFeatureGroupMaker groupMaker = FeatureGroupMakers().Get(kind))
      if (QVUIContainer* group = groupMaker(GetInstance(), this, owner, sub.key, subKeys)) {
        PlaceBoxes(sizer, boxes);
        AddFeatureGroup(group, sub, sizer, owner);
        continue;
      }
    if (kind == qvmain::kFeatureTrim) {
      std::vector<String> trimmers;
      model->GetTrimmerKeys(trimmers);
      model->GetCrossProcessTrimmerKeys(trimmers);
      model->GetTrimPaneTrimmerKeys(trimmers);
      // With no trimmers the sub-group loses its feature kind, so it can become a titled box if it
      // has a style text.
      if (trimmers.empty()) kind = qvmain::kFeatureNone;
    }
    if (sub.key == L"KDPadPrinting") {
      subKeys = ArrangePadPrinting(*model, subKeys);
      if (subKeys.empty()) kind = qvmain::kFeatureNone;
    }
    String style;
    model->GetSubGroupExtra(style, owner, sub.key);
    if (kind == qvmain::kFeatureNone && !style.empty()) {
      if (wxStaticBoxSizer* box = AddBox(sub.value.empty() ? sub.key : sub.value, subKeys, style)) boxes.push_back(box);
      continue;
    }
    PlaceBoxes(sizer, boxes);
    auto* body = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, sub.key);
    auto* bodySizer = new wxBoxSizer(wxVERTICAL);
    body->SetSizer(bodySizer);
    if (AddControls(body, bodySizer, subKeys) == 0) {
      body->Destroy();
      continue;
    }
    // Set after the check for an empty panel, so it can't point to a body that was just destroyed.
    if (sub.key.CmpNoCase(L"KDMixedMedia") == 0) mixedMediaBody = body;
    if (sub.key == L"KDPadPrinting" && model->HasPadCoverMedia()) AddDefineCoverButton(*model);
    auto* header = new QVPanelHeader(this, sub.value.empty() ? sub.key : sub.value, body, owner + L"/" + sub.key);
    header->MoveBeforeInTabOrder(body);
    m_headers.push_back(header);
    sizer->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(6));
    sizer->Add(body, 0, wxEXPAND | wxLEFT, FromDIP(12));
  }
  PlaceBoxes(sizer, boxes);
  // The media page ends with the job's mixed-media entries.
  if (m_group.CmpNoCase(L"KDMedia") == 0 && model && model->GetMixedMediaInfo() && mixedMediaBody) {
    // With a mixed-media panel on the page, the entries go inside it, below its controls, and
    // share its header. Otherwise the next branch gives them a header of their own.
    m_mixedMedia = new QVUIMixedMedia(GetInstance(), mixedMediaBody, L"KDMixedMedia", false);
    // A scrolled container asks for little room of its own: it gets the
    // height its content needs (the page scrolls instead) and the page's width.
    if (wxSizer* content = m_mixedMedia->GetSizer())
      m_mixedMedia->SetMinSize(wxSize(FromDIP(200), content->GetMinSize().GetHeight()));
    mixedMediaBody->GetSizer()->Add(m_mixedMedia, 0, wxEXPAND | wxTOP, FromDIP(4));
  } else if (m_group.CmpNoCase(L"KDMedia") == 0 && model && model->GetMixedMediaInfo()) {
    m_mixedMedia = new QVUIMixedMedia(GetInstance(), this, L"KDMixedMedia", false);
    auto* header = new QVPanelHeader(this, Translate(L"Mixed Media"), m_mixedMedia, m_group + L"/KDMixedMedia");
    header->MoveBeforeInTabOrder(m_mixedMedia);
    m_headers.push_back(header);
    sizer->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(6));
    sizer->Add(m_mixedMedia, 0, wxEXPAND | wxLEFT, FromDIP(12));
  }
  SetSizer(sizer);
  // The hook runs when the controls and the sizer are in place but before the scroll range is
  // worked out, so what it adds to the sizer still counts.
  OnPageBuilt();
  // Wide groups scroll sideways too.
  SetScrollRate(FromDIP(10), FromDIP(10));
  // A hidden page postpones its fitting until it is shown.
  if (IsShown()) FitInside();
  else m_fitPending = true;
}

bool QVGroupPanel::Show(bool show) {
  // Fits before the window appears, so the page comes up with its scroll range already right. The
  // flag is cleared first and a call that hides the page leaves it set, so the postponed fit
  // happens once, at the first real show.
  if (show && m_fitPending) {
    m_fitPending = false;
    FitInside();
  }
  return QVUIContainer::Show(show);
}

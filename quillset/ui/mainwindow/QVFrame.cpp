#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/ZQTabMenuButton.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

#include <algorithm>
#include <utility>
#include <cstdlib>
#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/utils.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/images/QVSkins.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIChoices.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIFields.h"
#include "quillset/ui/controls/QVUIMapping.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/controls/QVUIPreview.h"
#include "quillset/ui/controls/QVUIScale.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/ui/mainwindow/MessageTracker.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/OnlineHelp.h"
#include "quillset/ui/mainwindow/PrintActions.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

String& LibraryFolderSlot() {
  static String folder;
  return folder;
}

QVOnlineHelp*& OnlineHelpSlot() {
  static QVOnlineHelp* help = nullptr;
  return help;
}

// The print-actions arrow: two stacked chevrons, 7 by 7, the rest clear.
wxImage PrintActionsPicture() {
  static const char* const kRows[7] = {"XX...XX", ".XX.XX.", "..XXX..", "XX.X.XX", ".XX.XX.", "..XXX..", "...X..."};
  wxImage image(7, 7);
  image.InitAlpha();
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      image.SetRGB(x, y, 0x30, 0x30, 0x30);
      image.SetAlpha(x, y, kRows[y][x] == 'X' ? 255 : 0);
    }
  return image;
}

String StrippedLabel(const wchar_t* label) {
  wxString text = TranslateLabel(label);
  StripMnemonicsInPlace(text);
  return String(text);
}

const wxColour kStripColour(0x28, 0x2C, 0x37);
const wxColour kStripText(0xFF, 0xFF, 0xFF);
const wxColour kStripSelected(0x6C, 0xAD, 0xE5);

}  // namespace

QVOnlineHelp::~QVOnlineHelp() = default;

QVOnlineHelp* SetOnlineHelp(QVOnlineHelp* help) {
  QVOnlineHelp* previous = OnlineHelpSlot();
  OnlineHelpSlot() = help;
  return previous;
}

namespace {
std::map<uint32_t, QVSettingControlMaker>& SettingControlMakers() {
  static std::map<uint32_t, QVSettingControlMaker> makers;
  return makers;
}
}  // namespace

QVSettingControlMaker SetSettingControlMaker(uint32_t kind, QVSettingControlMaker maker) {
  QVSettingControlMaker previous = SettingControlMakers()[kind];
  SettingControlMakers()[kind] = std::move(maker);
  return previous;
}

namespace {
std::map<int, QVFeatureGroupMaker>& FeatureGroupMakers() {
  static std::map<int, QVFeatureGroupMaker> makers;
  return makers;
}
}  // namespace

QVFeatureGroupMaker SetFeatureGroupMaker(int featureKind, QVFeatureGroupMaker maker) {
  QVFeatureGroupMaker previous = FeatureGroupMakers()[featureKind];
  FeatureGroupMakers()[featureKind] = std::move(maker);
  return previous;
}

// ---- QVGroupPanel -----------------------------------------------------------
QVGroupPanel::QVGroupPanel(int instance, wxWindow* parent, const String& group, const String& title)
    : QVUIContainer(instance, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL),
      m_group(group),
      m_title(title) {
  SetName(group);
}

QVUIBase* MakeSettingControl(QVUIContainer* owner, wxWindow* parent, const String& key, long style) {
  if (!owner) return nullptr;
  QVUISession* session = owner->GetSession();
  if (!session) return nullptr;
  const uint32_t kind = static_cast<uint32_t>(session->GetControlKind(key));
  const qvmain::FactoryEntry entry = qvmain::FactoryEntryFor(kind, key, 0x101, false);
  const int instance = owner->GetInstance();
  ZQControlInfo* model = owner->GetModel();
  // A kind whose control lives in a library above this one.
  auto maker = SettingControlMakers().find(kind);
  if (maker != SettingControlMakers().end() && maker->second)
    if (QVUIBase* registered = maker->second(instance, parent, key, style)) return registered;
  QVUIBase* made = nullptr;
  switch (entry.family) {
    case qvmain::ControlFamily::Combo: {
      auto* combo = new QVUIComboBox(instance, parent, key, style);
      if (entry.sorted) combo->SetSortedOptions(true);
      made = combo;
      break;
    }
    case qvmain::ControlFamily::CheckBox: made = new QVUICheckBox(instance, parent, key, style); break;
    case qvmain::ControlFamily::Radio: made = new QVUIRadioButton(instance, parent, key, style); break;
    case qvmain::ControlFamily::Spin: made = new QVUISpinCtrl(instance, parent, key, style); break;
    case qvmain::ControlFamily::FloatSpin: made = new QVUIFloatSpin(instance, parent, key, style); break;
    case qvmain::ControlFamily::UnitSize: made = new QVUIUnitSize(instance, parent, key, style, L"Point", L"Point"); break;
    case qvmain::ControlFamily::EditText: made = new QVUIEditText(instance, parent, key, style, entry.browse); break;
    case qvmain::ControlFamily::PageRange: made = new QVUIPageRange(instance, parent, key, style); break;
    case qvmain::ControlFamily::Choice: made = new QVUIChoice(instance, parent, key, style); break;
    case qvmain::ControlFamily::ListBox: made = new QVUIListBox(instance, parent, key, style); break;
    case qvmain::ControlFamily::PageSize: made = new QVUIPageSize(instance, parent, key, style); break;
    case qvmain::ControlFamily::Scale:
    case qvmain::ControlFamily::Scale2: {
      // One scale control per container, over the scaling key the printer has.
      if (auto* container = dynamic_cast<QVUIContainer*>(parent))
        if (container->FindControlByKey(key)) return nullptr;
      if (owner->FindControlByKey(key) || !model) return nullptr;
      const String scaling = model->GetScalingKey();
      if (scaling.empty()) return nullptr;
      if (entry.family == qvmain::ControlFamily::Scale)
        made = new QVUIScale(instance, parent, scaling, L"*ZQScale");
      else
        made = new QVUIScale2(instance, parent, scaling, L"*ZQScale");
      break;
    }
    case qvmain::ControlFamily::NUp: made = new QVUINUp(instance, parent, key, style); break;
    case qvmain::ControlFamily::MakeReadyId: made = new QVMakeReadyEditTextControl(instance, parent, key, style); break;
    case qvmain::ControlFamily::ServerPassword: made = new QVDocumentServerPwdTextCtrl(instance, parent, key, style); break;
    case qvmain::ControlFamily::ComboWithText: {
      auto* combo = new QVUIComboBoxWithTextCtl(instance, parent, key, style, true);
      if (entry.sorted) combo->SetSortedOptions(true);
      made = combo;
      break;
    }
    case qvmain::ControlFamily::MailBoxNum: made = new QVUIMailBoxNum(instance, parent, key, style); break;
    case qvmain::ControlFamily::PaperCatalog:
      // The catalog's display order first, while the model has none.
      if (model && !model->GetPaperCatalogMode())
        if (QVSessionFrame* frame = session->GetMainUI()) frame->OpenPaperCatalog(false);
      made = new QVUIPaperCatalog(instance, parent, key, style);
      break;
    case qvmain::ControlFamily::SizeName: {
      auto* names = new QVUISizeName(instance, parent, key, style);
      names->SetSortedOptions(true);
      made = names;
      break;
    }
    case qvmain::ControlFamily::DocumentSize:
      made = new QVUIDocumentSize(instance, parent, key, style);
      if (session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR && model)
        model->SetEnabled(L"*PageSize", false);
      break;
    case qvmain::ControlFamily::PunchHoleType: made = new QVUIPunchHoleType(instance, parent, key, style); break;
    case qvmain::ControlFamily::DateTime: made = new QVUIDateTime(instance, parent, key, style); break;
    case qvmain::ControlFamily::EnhanceRange: made = new EnhanceImagePageRangeControl(instance, parent, key, style); break;
    case qvmain::ControlFamily::Margin: made = new QVUIMargin(instance, parent, key, style, true); break;
    case qvmain::ControlFamily::SpdMediaMapping: made = new QVUISPDMediaMapping(instance, parent, key); break;
    case qvmain::ControlFamily::SpdOutputTray: made = new QVUISPDOutputTray(instance, parent, key); break;
    case qvmain::ControlFamily::Preview: made = new QVUIPreview(instance, parent, key, style); break;
    case qvmain::ControlFamily::None: break;
  }
  if (made && entry.numericValue) made->SetNumericValue(true);
  return made;
}

QVUIBase* QVGroupPanel::MakeControl(wxWindow* parent, const String& key, long style) {
  return MakeSettingControl(this, parent, key, style);
}

void QVGroupPanel::AfterControlEvent(QVUIBase* control, bool byUser) {
  for (QVUIContainer* group : m_featureGroups)
    if (group->ContainsControl(control)) group->AfterControlEvent(control, byUser);
}

void QVGroupPanel::EnableControls(bool enable) {
  QVUIContainer::EnableControls(enable);
  for (QVUIContainer* group : m_featureGroups) group->EnableControls(enable);
}

QVUIContainer* QVGroupPanel::GroupOf(QVUIBase* control) const {
  if (!control) return nullptr;
  for (QVUIContainer* group : m_featureGroups)
    if (group->ContainsControl(control)) return group;
  return nullptr;
}

void QVGroupPanel::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!GroupOf(FindControlByKey(key))) QVUIContainer::RefreshControlForKey(key, except);
  for (QVUIContainer* group : std::vector<QVUIContainer*>(m_featureGroups)) group->RefreshControlForKey(key, except);
  if (m_mixedMedia) m_mixedMedia->RefreshControlForKey(key, except);
}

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

void QVGroupPanel::UpdateTabButtons(const ZQControlInfo& model) {
  if (auto* lock = dynamic_cast<wxButton*>(FindWindow(kIdLockTab)))
    lock->SetLabel(TranslateLabel(model.IsTabLocked(m_group) ? L"Unlock Tab" : L"Lock Tab"));
  if (auto* show = dynamic_cast<wxButton*>(FindWindow(kIdShowTab)))
    show->SetLabel(TranslateLabel(model.IsTabHidden(m_group) ? L"Show Tab" : L"Hide Tab"));
}

int QVGroupPanel::AddControls(wxWindow* parent, wxSizer* sizer, const std::vector<String>& keys) {
  ZQControlInfo* model = GetModel();
  std::vector<QVUIBase*> made;
  for (const String& key : keys) {
    bool shown = true;
    if (model && model->IsShown(key, shown) == 0 && !shown) continue;
    if (FindControlByKey(key)) continue;
    QVUIBase* control = MakeControl(parent, key, qvui::kStyleStateIcons);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    made.push_back(control);
  }
  // Two balanced columns; a wide control has a row of its own.
  std::vector<qvmain::ColumnItem> items;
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
    wxBoxSizer* column = columns[place.column] ? columns[place.column] : columns[0];
    column->Add(made[i], 0, wxEXPAND | wxTOP, place.gapAbove);
  }
  return static_cast<int>(made.size());
}

// The title strip's picture: a light vertical shade, stretched across.
wxBitmap TabHeaderPicture() {
  wxImage image(20, 24);
  for (int y = 0; y < 24; ++y) {
    const unsigned char level = static_cast<unsigned char>(250 - y * 2);
    for (int x = 0; x < 20; ++x) image.SetRGB(x, y, level, level, static_cast<unsigned char>(std::min(255, level + 3)));
  }
  for (int x = 0; x < 20; ++x) image.SetRGB(x, 23, 200, 200, 205);
  return wxBitmap(image);
}

void QVGroupPanel::GetPageKeys(std::vector<String>& keys) {
  if (ZQControlInfo* model = GetModel()) model->GetGroupKeys(m_group, keys, true);
}

std::vector<String> QVGroupPanel::ArrangePadPrinting(ZQControlInfo& model, const std::vector<String>& keys) {
  std::vector<String> padKeys;
  ZQControlInfo::GetPadPrintingKeys(padKeys);
  const String cover = model.GetPadCoverKey();
  const qvmain::PadPrintingPlan plan = qvmain::PlanPadPrinting(keys, padKeys, cover);
  // The model keeps the conditions: each is added once, however often the
  // page is made.
  auto addCondition = [&](const String& key, const StringPair& condition) {
    ZQSettingControl* setting = model.FindSettingControl(key);
    if (!setting) return;
    const ZQPairList& conditions = setting->m_vEnableConditions;
    if (std::find(conditions.begin(), conditions.end(), condition) == conditions.end())
      setting->m_vEnableConditions.push_back(condition);
  };
  // A change of the gating key refreshes the keys it gates.
  auto link = [&](const String& key, const String& dependent) {
    std::vector<StringPair> dependents;
    model.GetDependentSettings(key, dependents);
    const StringPair pair(dependent, String());
    if (std::find(dependents.begin(), dependents.end(), pair) == dependents.end()) model.AddDependentSetting(key, pair);
  };
  if (plan.coverGatesBackTray)
    if (ZQSettingControl* tray = model.FindSettingControl(L"*ZQPadBackCoverTray")) {
      tray->m_vEnableConditions = {StringPair(cover, L"False")};
      link(cover, L"*ZQPadBackCoverTray");
    }
  if (plan.switchGatesOthers)
    for (const String& key : plan.keys)
      if (key != L"*ZQPadPrinting") {
        addCondition(key, StringPair(L"*ZQPadPrinting", L"False"));
        link(L"*ZQPadPrinting", key);
      }
  QVUISession* session = GetSession();
  if (session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR)
    for (const String& key : plan.keys) model.SetEnabled(key, false);
  return plan.keys;
}

// The pad cover's control gets its "Define Cover" button; the control opens
// the pad-cover form when it is pressed.
void QVGroupPanel::AddDefineCoverButton(ZQControlInfo& model) {
  QVUIBase* control = FindControlByKey(model.GetPadCoverKey());
  if (!control) return;
  control->CreateButton(Translate(L"Define Cover"), true, true, true);
  control->Layout();
}

bool QVGroupPanel::HasPanelId(const String& id) const {
  if (m_group.CmpNoCase(id) == 0) return true;
  ZQControlInfo* model = const_cast<QVGroupPanel*>(this)->GetModel();
  std::vector<StringPair> subGroups;
  if (model) model->GetSubGroups(m_group, subGroups);
  for (const StringPair& sub : subGroups)
    if (sub.key.CmpNoCase(id) == 0) return true;
  return false;
}

wxStaticBoxSizer* QVGroupPanel::AddBox(const String& title, const std::vector<String>& keys, const String& style) {
  ZQControlInfo* model = GetModel();
  auto* box = new wxStaticBox(this, wxID_ANY, Translate(title), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
  sizer->Add(FromDIP(232), 0);
  sizer->AddSpacer(FromDIP(10));
  // Controls in a box show no lock or hide icon.
  const int flags = wxLEFT | wxRIGHT | wxBOTTOM | (qvmain::IsAlignedBoxStyle(style) ? int(wxALIGN_RIGHT) : int(wxEXPAND));
  int made = 0;
  for (const String& key : keys) {
    bool shown = true;
    if (model && model->IsShown(key, shown) == 0 && !shown) continue;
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

void QVGroupPanel::PlaceBoxes(wxSizer* sizer, std::vector<wxStaticBoxSizer*>& boxes) {
  if (boxes.empty()) return;
  // Two columns, left, right, left...: each pair starts at the same height.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  wxBoxSizer* columns[2] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
  row->Add(columns[0], 1, wxEXPAND | wxRIGHT, FromDIP(12));
  row->Add(columns[1], 1, wxEXPAND);
  std::vector<int> heights;
  for (wxStaticBoxSizer* box : boxes) heights.push_back(box->CalcMin().GetHeight());
  const std::vector<int> spacers = qvmain::BalanceBoxes(heights, FromDIP(10));
  for (size_t i = 0; i < boxes.size(); ++i) {
    columns[i % 2]->AddSpacer(spacers[i]);
    columns[i % 2]->Add(boxes[i], 0, wxEXPAND);
  }
  sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  boxes.clear();
}

bool QVGroupPanel::OnReset(const String& label) {
  if (!qvmain::IsResetLabel(label, StrippedLabel(L"R&eset"), StrippedLabel(L"&Defaults"))) return false;
  qvmain::TrackViewEvent(L"Reset", m_group);
  ZQControlInfo* model = GetModel();
  if (!model || !m_built) return true;
  // The page's settings as the description gives them; locked ones stay.
  std::vector<String> keys;
  CollectAllKeys(keys);
  for (const String& key : keys) {
    bool locked = false;
    if (model->IsLocked(key, locked) == 0 && locked) continue;
    String value, current;
    if (model->GetPPDDefault(key, value) != 0 || value.empty()) continue;
    model->GetCurrentValue(key, current);
    if (current != value) model->SetCurrentValue(key, value);
  }
  ApplyDisplayUnits();
  RefreshMediaControls(true);
  RefreshAllControls();
  return true;
}

void QVGroupPanel::AddFeatureGroup(QVUIContainer* group, const StringPair& sub, wxSizer* sizer,
                                   const String& owner) {
  // The page finds, refreshes and enables the group's controls too.
  for (QVUIBase* control : group->Controls()) Register(control);
  m_featureGroups.push_back(group);
  const String path = (owner.empty() ? m_group : owner) + L"/" + sub.key;
  auto* header = new QVPanelHeader(this, sub.value.empty() ? sub.key : sub.value, group, path);
  header->MoveBeforeInTabOrder(group);
  group->AttachHeaderRow(header);
  m_headers.push_back(header);
  sizer->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(6));
  sizer->Add(group, 0, wxEXPAND | wxLEFT, FromDIP(12));
}

void QVGroupPanel::GetPageSubGroups(std::vector<PageSubGroup>& subGroups) {
  ZQControlInfo* model = GetModel();
  std::vector<StringPair> own;
  if (model) model->GetSubGroups(m_group, own);
  for (const StringPair& sub : own) subGroups.push_back({m_group, sub});
}

void QVGroupPanel::BuildPage() {
  if (m_built) return;
  m_built = true;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_header = new QVGroupPanelHeader(this, Translate(m_title), TabHeaderPicture());
  ZQControlInfo* model = GetModel();
  // The Color tab's own help.
  if (m_group.CmpNoCase(L"KDColor") == 0) {
    wxButton* help = m_header->AddButton(kIdTabHelp, Translate(L"Help"));
    help->SetToolTip(Translate(L"Color") + L": " + Translate(L"Help"));
  }
  if (m_tabButtons) {
    // Each sized for the longer of its two labels.
    const std::pair<int, std::pair<const wchar_t*, const wchar_t*>> buttons[] = {
        {kIdLockTab, {L"Unlock Tab", L"Lock Tab"}}, {kIdShowTab, {L"Hide Tab", L"Show Tab"}}};
    for (const auto& b : buttons) {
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
  if (model) GetPageSubGroups(subGroups);
  {
    // The page's filter removes the sub-groups it builds itself.
    std::vector<StringPair> kept;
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
    auto groupMaker = FeatureGroupMakers().find(kind);
    if (groupMaker != FeatureGroupMakers().end() && groupMaker->second)
      if (QVUIContainer* group = groupMaker->second(GetInstance(), this, owner, sub.key, subKeys)) {
        PlaceBoxes(sizer, boxes);
        AddFeatureGroup(group, sub, sizer, owner);
        continue;
      }
    if (kind == 4) {
      std::vector<String> trimmers;
      model->GetTrimmerKeys(trimmers);
      model->GetCrossProcessTrimmerKeys(trimmers);
      model->GetTrimPaneTrimmerKeys(trimmers);
      if (trimmers.empty()) kind = -1;
    }
    if (sub.key == L"KDPadPrinting") {
      subKeys = ArrangePadPrinting(*model, subKeys);
      if (subKeys.empty()) kind = -1;
    }
    String style;
    model->GetSubGroupExtra(style, owner, sub.key);
    if (kind == -1 && !style.empty()) {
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
  // Wide groups scroll sideways too.
  SetScrollRate(FromDIP(10), FromDIP(10));
  if (IsShown()) FitInside();
  else m_fitPending = true;
}

bool QVGroupPanel::Show(bool show) {
  if (show && m_fitPending) {
    m_fitPending = false;
    FitInside();
  }
  return QVUIContainer::Show(show);
}

// ---- QVToolStrip ------------------------------------------------------------
QVToolStrip::QVToolStrip(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                     wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
  SetBackgroundColour(kStripColour);
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

wxButton* QVToolStrip::AddTool(const String& title, const std::vector<wxBitmap>& icons) {
  const wxBitmap first = icons.empty() ? wxNullBitmap : icons.front();
  auto* entry = new ZQTabMenuButton(this, wxID_ANY, first, wxSize(-1, FromDIP(30)), title, false);
  entry->SetBitmaps(icons);
  wxButton* button = entry->GetButton();
  // Room for the whole title beside the icon, whatever the theme's padding.
  const int width = button->GetBestSize().GetWidth() + 2 * FromDIP(10);
  entry->SetMinSize(wxSize(width, FromDIP(30)));
  entry->SetBackgroundColour(kStripColour);
  button->SetForegroundColour(kStripText);
  // The first tool is the strip's Tab stop until one is selected.
  entry->SetKeyboardStop(m_entries.empty() && m_selected < 0);
  button->Bind(wxEVT_KEY_DOWN, &QVToolStrip::OnToolKey, this);
  GetSizer()->Add(entry, 0, wxEXPAND | wxALL, FromDIP(1));
  m_entries.push_back(entry);
  return button;
}

int QVToolStrip::GetToolIndex(wxWindow* window) const {
  for (size_t i = 0; window && i < m_entries.size(); ++i)
    if (m_entries[i] == window || m_entries[i]->GetButton() == window) return static_cast<int>(i);
  return -1;
}

wxButton* QVToolStrip::GetTool(int index) const {
  ZQTabMenuButton* entry = GetEntry(index);
  return entry ? entry->GetButton() : nullptr;
}

ZQTabMenuButton* QVToolStrip::GetEntry(int index) const {
  return index >= 0 && index < GetToolCount() ? m_entries[static_cast<size_t>(index)] : nullptr;
}

void QVToolStrip::SetSelected(int index) {
  m_selected = index;
  const int stop = GetEntry(index) ? index : 0;
  for (int i = 0; i < GetToolCount(); ++i) {
    ZQTabMenuButton* entry = m_entries[static_cast<size_t>(i)];
    const bool selected = i == index;
    if (entry->m_selected != selected || entry->GetBackgroundColour() != (selected ? kStripSelected : kStripColour)) {
      entry->m_selected = selected;
      entry->SetBackgroundColour(selected ? kStripSelected : kStripColour);
    }
    entry->SetKeyboardStop(i == stop);
  }
  // The toolkit's Tab chain is made again from who takes the keyboard focus.
  if (GetToolCount() > 1) m_entries[0]->MoveBeforeInTabOrder(m_entries[1]);
}

void QVToolStrip::OnToolKey(wxKeyEvent& event) {
  int step = 0;
  switch (event.GetKeyCode()) {
    case WXK_UP: case WXK_LEFT: case WXK_NUMPAD_UP: case WXK_NUMPAD_LEFT: step = -1; break;
    case WXK_DOWN: case WXK_RIGHT: case WXK_NUMPAD_DOWN: case WXK_NUMPAD_RIGHT: step = 1; break;
    default: event.Skip(); return;
  }
  const int from = GetToolIndex(dynamic_cast<wxWindow*>(event.GetEventObject()));
  wxButton* next = GetTool(from + step);
  if (from < 0 || !next) return;  // no tool past the ends
  next->SetFocus();
  wxCommandEvent click(wxEVT_BUTTON, next->GetId());
  click.SetEventObject(next);
  next->GetEventHandler()->ProcessEvent(click);
}

// ---- QVFrame ----------------------------------------------------------------
void QVFrame::SetLibraryFolder(const String& folder) { LibraryFolderSlot() = folder; }
const String& QVFrame::GetLibraryFolder() { return LibraryFolderSlot(); }

QVFrame::QVFrame(int session, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(750, 550), wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_session(session) {
  Bind(wxEVT_BUTTON, &QVFrame::OnButton, this);
  // The overview's double click on a job's name: that job alone is edited.
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    if (event.GetId() != 0 || event.GetEventObject()) {
      event.Skip();
      return;
    }
    SelectOverviewJob(event.GetInt());
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    if (m_warningText && m_warningText->IsShown()) CallAfter([this] { RewrapPrintWarning(); });
  });
}

QVFrame::~QVFrame() {
  // One by one; a file that cannot be removed is reported and the next tried.
  for (const String& path : m_filesToDelete)
    if (wxFileExists(path) && !wxRemoveFile(path)) wxLogSysError("Cannot remove '%s'", static_cast<const wxString&>(path));
}

QVJobOverviewPane::~QVJobOverviewPane() = default;

namespace {
QVJobOverviewMaker& OverviewMaker() {
  static QVJobOverviewMaker maker;
  return maker;
}
}  // namespace

QVJobOverviewMaker SetJobOverviewMaker(QVJobOverviewMaker maker) {
  return std::exchange(OverviewMaker(), std::move(maker));
}

namespace {
QVTabPreviewRunner& TabPreviewRunner() {
  static QVTabPreviewRunner runner;
  return runner;
}
}  // namespace

QVTabPreviewRunner SetTabPreviewRunner(QVTabPreviewRunner runner) {
  return std::exchange(TabPreviewRunner(), std::move(runner));
}

bool QVFrame::ShowTabPreview(wxWindow* parent, const String& jobId) {
  if (!TabPreviewRunner()) return false;
  TabPreviewRunner()(m_session, parent ? parent : this, jobId, m_filesToDelete);
  return true;
}

void QVFrame::UpdateJobOverview(const String& key, const String& value) {
  if (m_overview) m_overview->OnSettingChanged(key, value);
}

void QVFrame::SelectOverviewJob(int job) {
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  ZQControlInfo* model = Model();
  if (!jobs || !model || job < 0 || job >= static_cast<int>(jobs->Jobs().size())) return;
  if (m_jobChoice) {
    // The job's own entry of the choice, after "All" when it has one.
    const int entry = job + (m_jobChoice->GetCount() > jobs->Jobs().size() ? 1 : 0);
    m_jobChoice->SetSelection(entry);
    if (m_jobSpin) m_jobSpin->SetValue(entry);
    ApplyJobEntry(entry);
    return;
  }
  model->SetSelectedJobs({job});
  model->MergeSelectedJobValues();
  RefreshBuiltPages();
  ShowOverviewJobs();
}

void QVFrame::ShowOverviewJobs() {
  if (!m_overview) return;
  QVUISession* session = GetUISession(m_session);
  ZQControlInfo* model = Model();
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  const bool single = selected.size() <= 1;
  m_overview->SetSingleJob(single);
  if (!single && jobs) {
    std::vector<String> names;
    for (int job : selected) names.push_back(jobs->GetJobName(job));
    m_overview->SetJobNames(names);
  }
  m_overview->SetTabContainer(GetCurrentPage());
  m_overview->OnSettingChanged(String(), String());
}

ZQControlInfo* QVFrame::Model() const {
  QVUISession* session = GetUISession(m_session);
  return session ? session->GetControlInfo() : nullptr;
}

void QVFrame::SetTracker(std::unique_ptr<QVMSGTracker> tracker) { m_tracker = std::move(tracker); }

bool QVFrame::InitUnitNames(void*) {
  ZQControlInfo* model = Model();
  if (!model) return true;
  const String key = model->GetCustomUnitsKey();
  model->SetOptionDisplayText(key, L"Inch", Translate(L"Inches"));
  model->SetOptionDisplayText(key, L"MM", Translate(L"Millimeters"));
  model->SetOptionDisplayText(key, L"Point", Translate(L"Points"));
  return true;
}

void QVFrame::AddKindEntries(const int32_t* kind) {
  m_kind = kind ? *kind : kHostOPD;
  ZQControlInfo* model = Model();
  if (!model) return;
  for (const qvmain::FixedTab& tab : qvmain::FixedTabsForKind(m_kind))
    model->AddFixedPane(tab.iconId, Translate(tab.title), tab.first);
}

int QVFrame::BuildLayout(const int32_t* kind) {
  if (kind) m_kind = *kind;
  ZQControlInfo* model = Model();
  if (model) {
    std::vector<String> keys;
    model->GetAllKeys(keys, false);
    for (const String& key : keys) {
      qvui::RecordInitialValue(*model, key, m_opening);
      model->GetCurrentValue(key, m_openingCurrent[key]);
    }
  }

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  m_pageColumn = right;

  m_container = std::make_unique<QVGroupContainer>(m_session);
  m_container->CreatePages(this, m_kind);
  for (QVGroupPanel* page : m_container->Pages())
    if (model) {
      m_openingTabLocks[page->GetGroupName()] = model->IsTabLocked(page->GetGroupName());
      m_openingTabHidden[page->GetGroupName()] = model->IsTabHidden(page->GetGroupName());
    }
  BuildToolStrip();
  CreateHeader(right);
  right->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
             wxEXPAND);
  for (QVGroupPanel* page : m_container->Pages()) right->Add(page, 1, wxEXPAND);
  // The Driver and DorAZ hosts show the job overview below the pages.
  if (OverviewMaker() && (m_kind == kHostDriver || m_kind == kHostDorAZ)) {
    QVUISession* session = GetUISession(m_session);
    QVUIConfig* config = session ? session->GetUIConfig() : nullptr;
    m_overview = OverviewMaker()(m_session, this, config && config->m_jobOverview);
    if (m_overview) right->Add(m_overview->GetWindow(), 0, wxEXPAND);
  }
  CreateButtons(right);
  body->Add(m_strip, 0, wxEXPAND);
  body->Add(right, 1, wxEXPAND);
  top->Add(body, 1, wxEXPAND);
  SetSizer(top);
  FillJobChoice();
  // A remembered page past the last one: the first page.
  const int initial = m_container->GetInitialIndex();
  SelectTab(GetPage(initial) ? initial : 0);
  ShowOverviewJobs();
  Layout();
  return 5100;
}

void QVFrame::BuildToolStrip() {
  m_strip = new QVToolStrip(this);
  ZQControlInfo* model = Model();
  for (int i = 0; i < GetTabCount(); ++i) {
    QVGroupPanel* page = GetPage(i);
    int32_t iconId = -1;
    if (model && model->GetGroupId(page->GetGroupName(), iconId) != 0) iconId = -1;
    // Normal, normal, selected, hover.
    std::vector<wxBitmap> icons;
    for (int state : {0, 1, 2, 3}) icons.push_back(ScaleBitmap(LoadSkinBitmap(qvmain::TabIconFileName(iconId, state))));
    wxButton* tool = m_strip->AddTool(Translate(page->GetTitle()), icons);
    const char letter = model ? model->GetGroupLetter(page->GetGroupName()) : 0;
    if (letter) {
      m_mnemonics.Add(static_cast<wchar_t>(letter), static_cast<int>(i));
      tool->SetToolTip(Translate(page->GetTitle()) + wxString::Format(" (Alt+%c)", wxToupper(letter)));
    }
  }
}

void QVFrame::CreateHeader(wxBoxSizer* column) {
  const qvmain::HeaderLayout header = qvmain::HeaderForKind(m_kind);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const int gap = FromDIP(6);
  if (header.jobChoice) {
    row->Add(MakeKept<wxStaticText>(this, wxID_ANY, TranslateLabel(L"&Job") + Translate(L":")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, gap);
    m_jobChoice = new wxChoice(this, kIdJobChoice);
    m_jobChoice->Bind(wxEVT_CHOICE, &QVFrame::OnJobChoice, this);
    row->Add(m_jobChoice, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, gap);
    m_jobSpin = new wxSpinButton(this, kIdJobSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_jobSpin->Bind(wxEVT_SPIN, &QVFrame::OnJobSpin, this);
    row->Add(m_jobSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  } else {
    row->AddStretchSpacer(1);
  }
  if (header.lockButtons && !IsNoLockingVariant()) {
    // Sized for the longer of its two labels.
    auto* lock = MakeKept<wxButton>(this, kIdLockAll, TranslateLabel(L"Unlock All"));
    lock->SetMinSize(lock->GetBestSize());
    lock->SetLabel(TranslateLabel(L"Lock All"));
    row->Add(lock, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  }
  if (header.vkrButtons) {
    auto* hide = MakeKept<wxButton>(this, kIdShowAll, TranslateLabel(L"Show All"));
    hide->SetMinSize(hide->GetBestSize());
    hide->SetLabel(TranslateLabel(L"Hide All"));
    row->Add(hide, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  }
  AddPresetsControl(*this, row);
  if (m_kind == kHostDorAZ) {
    int logoWidth = 0;
    row->Add(CreateLogoSizer(this, logoWidth), 0, wxEXPAND);
  }
  column->Add(row, 0, wxEXPAND);
  m_headerMinWidth = row->CalcMin().GetWidth();
}

wxStaticBitmap* QVFrame::CreateServerLogo(wxWindow* parent, int32_t index, int& width) {
  QVUISession* session = GetUISession(m_session);
  QVServer* server = session ? session->GetServer() : nullptr;
  if (!server) return nullptr;
  void* handle = nullptr;
  int32_t w = -1, h = -1, depth = -1;
  if (server->GetServerLogo(&handle, &w, &h, &depth, index) == 0) return nullptr;
  // The handle holds the rows top-down, three bytes a pixel; sizes that do
  // not add up give no logo.
  constexpr int32_t kMaxSide = 16384;
  if (!handle || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
      static_cast<int64_t>(w) * h > 16 * 1024 * 1024)
    return nullptr;
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 3u;
  auto* rgb = static_cast<unsigned char*>(malloc(bytes));
  if (!rgb) return nullptr;
  std::memcpy(rgb, handle, bytes);
  wxImage image(w, h, rgb);  // takes the copy
  width = w;
  return new wxStaticBitmap(parent, wxID_ANY, wxBitmap(image), wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
}

wxBoxSizer* QVFrame::CreateLogoSizer(wxWindow* parent, int& width) {
  auto* logo = new wxBoxSizer(wxHORIZONTAL);
  int serverWidth = 0;
  if (wxStaticBitmap* server = CreateServerLogo(parent, 0, serverWidth)) {
    width += serverWidth;
    logo->Add(server, 0, wxALIGN_CENTER, 0);
    logo->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL, "staticLine"), 0,
              wxEXPAND | wxBOTTOM, 0);
  }
  width += 4;
  logo->Add(new wxStaticBitmap(parent, wxID_ANY, ScaleBitmap(GetBuiltinImages().GetBitmap(45)), wxDefaultPosition,
                               wxDefaultSize, 0, "staticBitmap"),
            0, wxALIGN_CENTER | wxALL, FromDIP(5));
  logo->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL, "staticLine"), 0,
            wxEXPAND | wxBOTTOM | wxLEFT, 0);
  return logo;
}

void QVFrame::CreateButtons(wxBoxSizer* column) {
  // The embedded frame's host has its own buttons.
  if (m_kind == kHostDorAZ) return;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const int gap = FromDIP(6);
  row->Add(MakeKept<wxButton>(this, kIdHelp, TranslateLabel(L"&Help")), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  const qvmain::HeaderLayout header = qvmain::HeaderForKind(m_kind);
  // The legends of the state icons: locking, and in VKR hiding.
  auto legend = [&](wxSizer* into, int bitmap, const wchar_t* text) {
    auto* icon = new wxStaticBitmap(this, wxID_ANY, ScaleBitmap(GetBuiltinImages().GetBitmap(bitmap)));
    into->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
    into->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(text)), 0, wxALIGN_CENTER_VERTICAL);
  };
  // Above the buttons, so that long translations leave them their width.
  wxBoxSizer* legends = nullptr;
  if (header.lockButtons && !IsNoLockingVariant()) {
    legends = new wxBoxSizer(wxVERTICAL);
    auto* lockRow = new wxBoxSizer(wxHORIZONTAL);
    legend(lockRow, 42, L"Locking prevents users from changing values.");
    legends->Add(lockRow, 0, wxTOP, gap);
    if (m_kind == kHostVKR) {
      auto* hideRow = new wxBoxSizer(wxHORIZONTAL);
      legend(hideRow, 52, L"Hiding prevents this key from being displayed to the user in the driver.");
      legends->Add(hideRow, 0, wxTOP, FromDIP(2));
    }
  }
  if (qvmain::IsJobListHost(m_kind)) {
    // The reprocessing warning, hidden until a job needs it.
    m_warningIcon = new wxStaticBitmap(this, kIdPrintWarning, ScaleBitmap(GetBuiltinImages().GetBitmap(29)));
    m_warningIcon->Hide();
    m_warningIcon->Disable();
    row->Add(m_warningIcon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    m_warningText = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Job will be processed again before printing."));
    m_warningText->Hide();
    m_warningText->Disable();
    row->Add(m_warningText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
  }
  row->AddStretchSpacer(1);
  // The buttons keep one line with Help when a wrapped warning makes the row taller.
  if (qvmain::IsJobListHost(m_kind)) {
    ZQControlInfo* model = Model();
    if (model && model->ArePlanFlagsSet()) {
      auto* plan = MakeKept<wxButton>(this, kIdPlan, TranslateLabel(L"&Plan"));
      plan->Hide();
      plan->Disable();
      row->Add(plan, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
    } else {
      auto* print = MakeKept<wxButton>(this, kIdPrint, TranslateLabel(L"&Print"));
      const wxSize size = print->GetBestSize();
      auto* arrow = new wxBitmapButton(this, kIdPrintActions, ScaleBitmap(wxBitmap(PrintActionsPicture())),
                                       wxDefaultPosition, wxSize(std::max(size.x / 3, FromDIP(12)), size.y),
                                       wxBU_EXACTFIT, wxDefaultValidator, "button");
      arrow->SetToolTip(Translate(L"Print Actions"));
      auto* pair = new wxBoxSizer(wxHORIZONTAL);
      pair->Add(print, 0);
      pair->Add(arrow, 0, wxEXPAND | wxLEFT, FromDIP(2));
      for (wxWindow* w : {static_cast<wxWindow*>(print), static_cast<wxWindow*>(arrow)}) {
        w->Hide();
        w->Disable();
      }
      row->Add(pair, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
    }
  }
  if (m_kind == kHostProfiler) {
    row->Add(MakeKept<wxButton>(this, kIdPrint, Translate(L"Print")), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  } else {
    row->Add(MakeKept<wxButton>(this, 5100, Translate(L"OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  }
  row->Add(MakeKept<wxButton>(this, 5101, Translate(L"Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  column->Add(new wxStaticLine(this), 0, wxEXPAND);
  if (legends) column->Add(legends, 0, wxEXPAND);
  column->Add(row, 0, wxEXPAND);
}

bool QVFrame::IsNoLockingVariant() const {
  QVUISession* session = GetUISession(m_session);
  return session && session->GetUIManager() && session->GetUIManager()->IsVPVariant();
}

wxBitmap QVFrame::ScaleBitmap(const wxBitmap& bitmap) const {
  if (!bitmap.IsOk()) return bitmap;
  const wxSize size = FromDIP(bitmap.GetSize());
  if (size == bitmap.GetSize()) return bitmap;
  return wxBitmap(bitmap.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST));
}

void QVFrame::RefreshPrintButtons() {
  wxWindow* print = FindWindow(kIdPrint);
  wxWindow* arrow = FindWindow(kIdPrintActions);
  wxWindow* plan = FindWindow(kIdPlan);
  if ((!print && !plan) || !qvmain::IsJobListHost(m_kind)) return;
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  ZQControlInfo* model = Model();
  qvmain::PrintJobsState state;
  if (jobs && model) {
    const int count = static_cast<int>(jobs->Jobs().size());
    state.serverJobs = count > 1 || (count == 1 && !jobs->GetJobName(0).empty());
    const std::vector<int>& selected = model->GetSelectedJobList();
    state.planFlags = model->ArePlanFlagsSet();
    state.readyToPlan = jobs->IsAnyJobReadyToPlan(selected);
    state.printable = jobs->IsAnyJobPrintable(selected);
    state.ripped = jobs->IsAnyJobRipped(selected);
    state.localArchived = jobs->IsAnyLocalArchivedJob(selected);
    state.archivesExist = state.localArchived && jobs->DoLocalArchivesExist(selected);
  }
  const qvmain::PrintButtons buttons = qvmain::PrintButtonsFor(state);
  auto set = [](wxWindow* w, bool shown, bool enabled) {
    if (!w) return;
    w->Show(shown);
    w->Enable(enabled);
  };
  set(print, buttons.printShown, buttons.printEnabled);
  set(arrow, buttons.arrowShown, buttons.arrowEnabled);
  set(plan, buttons.planShown, buttons.planEnabled);
  Layout();
}

void QVFrame::ShowPrintWarning(const String& text) {
  if (!m_warningIcon || !m_warningText || m_warningIcon->IsShown()) return;
  m_warning = Translate(text);
  m_warningText->SetLabel(m_warning);
  m_warningWrap = -1;
  ShowPrintWarningIcon(true);
}

void QVFrame::ShowPrintWarningIcon(bool on) {
  if (!m_warningIcon || !m_warningText) return;
  for (wxWindow* w : {static_cast<wxWindow*>(m_warningIcon), static_cast<wxWindow*>(m_warningText)}) {
    w->Show(on);
    w->Enable(on);
  }
  Layout();
  RewrapPrintWarning();
}

void QVFrame::RewrapPrintWarning() {
  if (!m_warningText || !m_warningText->IsShown()) return;
  // The room between the warning's left edge and the buttons after it.
  int buttons = 0;
  for (int id : {static_cast<int>(kIdPlan), static_cast<int>(kIdPrint), static_cast<int>(kIdPrintActions), 5100, 5101})
    if (wxWindow* w = FindWindow(id))
      if (w->IsShown()) buttons += w->GetBestSize().x + 2 * FromDIP(6);
  const int width = GetClientSize().x - m_warningText->GetPosition().x - buttons - FromDIP(12);
  if (width <= 0 || width == m_warningWrap) return;
  m_warningWrap = width;
  // The two preset notices keep their own line break.
  const bool ownBreak =
      m_warning == Translate(L"This Preset is no longer available, \nbut the job settings have been preserved for this job.") ||
      m_warning == Translate(L"This Preset has been changed.\nRe-apply the Preset to use the current job settings.");
  wxString text = m_warning;
  if (!ownBreak) text.Replace(L"\n", L" ");
  m_warningText->SetLabel(text);
  if (!ownBreak) m_warningText->Wrap(width);
  Layout();
}

String QVFrame::GetPrinterStatusText(const String& status, const String& second) const {
  return qvmain::PrinterStatusText(status, second, Translate(L"Printer Status"),
                                   qvmain::ColonBlankFor(GetCtrlData().GetLanguageCode()), Translate(L"Idle"));
}

String QVFrame::CurrentTabId() const {
  QVGroupPanel* page = GetPage(GetCurrentTab());
  return page ? page->GetGroupName() : String();
}

void QVFrame::StoreWindowPlacement() {
  QVUISession* session = GetUISession(m_session);
  wxWindow* top = wxGetTopLevelParent(this);
  if (!session || !top || top == this) return;
  const wxRect r = top->GetRect();
  session->StoreWindowPlacement(r.x, r.y, r.width, r.height, m_overview && m_overview->IsExpanded(),
                                std::max(0, GetCurrentTab()));
}

int QVFrame::FindTabIndex(const String& group) const { return m_container ? m_container->FindPageIndex(group) : -1; }

void QVFrame::SelectTab(int index) {
  QVGroupPanel* page = GetPage(index);
  if (!page) return;
  if (index != GetCurrentTab()) {
    // The focus on the page that goes moves to the new tab's tool.
    QVGroupPanel* old = GetPage(GetCurrentTab());
    wxWindow* focus = FindFocus();
    const bool focusLeaves = old && focus && (focus == old || old->IsDescendant(focus));
    m_container->SetCurrentPage(index);
    if (focusLeaves && m_strip && m_strip->GetTool(index)) m_strip->GetTool(index)->SetFocus();
    qvmain::TrackSelectView(page->GetGroupName());
  }
  if (m_strip) m_strip->SetSelected(index);
  // Tab goes from the strip into the page it shows, then the header and the
  // buttons. The toolkit's Tab chain holds only the pages shown when it was
  // made: made again, it holds this one.
  if (m_strip) m_strip->MoveBeforeInTabOrder(GetPage(0));
  // The overview goes with the pages of settings.
  if (m_overview) {
    m_overview->GetWindow()->Show(page->ShowsJobOverview());
    m_overview->SetTabContainer(page);
    m_overview->UpdateTitle();
    m_overview->ReloadTable();
  }
  Layout();
  page->Layout();
}

void QVFrame::FocusCurrentTab() {
  if (m_strip && m_strip->GetTool(GetCurrentTab())) m_strip->GetTool(GetCurrentTab())->SetFocus();
}

bool QVFrame::SelectByMnemonic(wchar_t letter) {
  const int tool = m_mnemonics.Find(letter);
  if (tool < 0) return false;
  SelectTab(tool);
  if (m_strip && m_strip->GetTool(tool)) m_strip->GetTool(tool)->SetFocus();
  return true;
}

bool QVFrame::FillJobChoice() {
  if (!m_jobChoice) return false;
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  m_jobChoice->Clear();
  const int count = jobs ? static_cast<int>(jobs->Jobs().size()) : 0;
  if (count > 1) qvmain::ReportUsage(L"Multiple Jobs", {{L"numberOfJobs ", wxString::Format("%d", count)}}, {});
  const String all = qvmain::AllJobsLabel(count, Translate(L"All"));
  if (!all.empty()) m_jobChoice->Append(all);
  for (int i = 0; i < count; ++i) m_jobChoice->Append(jobs->GetJobName(i));
  if (m_jobChoice->GetCount()) m_jobChoice->SetSelection(0);
  m_jobSpin->SetRange(0, std::max(0, static_cast<int>(m_jobChoice->GetCount()) - 1));
  m_jobSpin->SetValue(0);
  m_jobChoice->Enable(m_jobChoice->GetCount() > 1);
  m_jobSpin->Enable(m_jobChoice->GetCount() > 1);
  RefreshPrintButtons();
  return true;
}

bool QVFrame::IsAllJobsSelected() const {
  return m_jobChoice && m_jobChoice->GetCount() > 1 && m_jobChoice->GetSelection() == 0;
}

void QVFrame::ApplyJobEntry(int entry) {
  if (!m_jobChoice) return;
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  const int count = jobs ? static_cast<int>(jobs->Jobs().size()) : 0;
  bool several = false;
  const std::vector<int> indices = qvmain::SelectedJobIndices(entry, count, &several);
  if (!model || indices.empty() || count == 0) return;
  model->SetSelectedJobs(indices);
  // The pages show what the chosen jobs hold.
  if (session->GetUIManager()) session->GetUIManager()->m_bJobsImposed = jobs->GetJobsImposeFlag(indices);
  model->MergeSelectedJobValues();
  session->UpdatePrintRangeControls();
  session->UpdateCurveAdjust(false, false);
  m_jobChoice->SetToolTip(m_jobChoice->GetStringSelection());
  RefreshBuiltPages();
  session->UpdateSizeOptionList();
  RefreshPrintButtons();
  if (QVPresetsControl* presets = GetPresetsControl(*this)) {
    presets->applying = true;
    presets->RefreshForJobChange();
    presets->applying = false;
  }
  ShowOverviewJobs();
}

void QVFrame::OnJobChoice(wxCommandEvent& event) {
  if (m_jobSpin) m_jobSpin->SetValue(event.GetSelection());
  ApplyJobEntry(event.GetSelection());
}

void QVFrame::OnJobSpin(wxSpinEvent& event) {
  if (!m_jobChoice) return;
  const int entry = event.GetPosition();
  if (entry < 0 || entry >= static_cast<int>(m_jobChoice->GetCount())) return;
  m_jobChoice->SetSelection(entry);
  ApplyJobEntry(entry);
}

void QVFrame::RebuildPage(int index) {
  QVGroupPanel* old = GetPage(index);
  if (!old || !m_pageColumn) return;
  QVGroupPanel* page = m_container->CreatePanel(this, StringPair(old->GetGroupName(), old->GetTitle()));
  page->SetTabButtons(m_kind == kHostVKR && old->GetGroupName().CmpNoCase(L"KDBasic") != 0);
  page->SetResetButton(qvmain::HasTabResetButton(m_kind));
  page->Hide();
  const bool shown = index == GetCurrentTab();
  wxWindow* focus = FindFocus();
  const bool focusLeaves = focus && (focus == old || old->IsDescendant(focus));
  m_pageColumn->Replace(old, page);
  m_container->ReplacePage(index, page);
  page->MoveAfterInTabOrder(old);
  old->Destroy();
  if (shown) {
    page->BuildPage();
    page->RefreshAllControls();
    page->Show();
  }
  if (focusLeaves && m_strip && m_strip->GetTool(index)) m_strip->GetTool(index)->SetFocus();
  Layout();
  page->Layout();
}

void QVFrame::RefreshBuiltPages() {
  if (m_container) m_container->RefreshAllPages();
  RefreshReprocessingNotice();
}

void QVFrame::RefreshReprocessingNotice() {
  if (!m_warningIcon || !m_warningText || !m_jobChoice) return;
  QVUISession* session = GetUISession(m_session);
  if (!session || !session->HasJobs()) return;
  // The jobs the chosen entry edits (a single job's entry included).
  const int entry = m_jobChoice->GetSelection();
  const int count = session->GetJobManager() ? static_cast<int>(session->GetJobManager()->Jobs().size()) : 0;
  bool reprocessed = false;
  for (int job : qvmain::SelectedJobIndices(entry, count, nullptr)) reprocessed = reprocessed || session->IsReripNeeded(job);
  if (!reprocessed) return;
  m_warning = Translate(L"Job will be processed again before printing.");
  m_warningText->SetLabel(m_warning);
  m_warningWrap = -1;
  ShowPrintWarningIcon(true);
}

void QVFrame::RestoreOpeningValues() {
  ZQControlInfo* model = Model();
  if (!model) return;
  qvui::InitialValueMap changed;
  for (const auto& entry : m_opening) {
    qvui::InitialValueMap now;
    qvui::RecordInitialValue(*model, entry.first, now);
    String current;
    model->GetCurrentValue(entry.first, current);
    if (now[entry.first] != entry.second || current != m_openingCurrent[entry.first]) changed.insert(entry);
  }
  if (changed.empty()) return;
  qvui::WriteInitialValues(*model, changed);
  for (const auto& entry : changed) {
    const String& value = m_openingCurrent[entry.first];
    String current;
    model->GetCurrentValue(entry.first, current);
    if (current == value) continue;
    // A value no option has (the mark of a value not set) goes back as it was.
    if (model->SetCurrentValue(entry.first, value) != 0) model->SetCurrentValueOnly(entry.first, value);
  }
  RefreshBuiltPages();
}

void QVFrame::LockAll(bool lock) {
  ZQControlInfo* model = Model();
  if (!model) return;
  model->SetAllLocked(lock);
  if (lock)
    for (const wchar_t* key : {L"*num copies"}) model->SetLocked(key, false);
  if (auto* button = dynamic_cast<wxButton*>(FindWindow(kIdLockAll)))
    button->SetLabel(TranslateLabel(lock ? L"Unlock All" : L"Lock All"));
  qvmain::TrackViewEvent(lock ? L"Lock All" : L"Unlock All", CurrentTabId());
  RefreshPageStates();
}

void QVFrame::ShowAll(bool shown) {
  ZQControlInfo* model = Model();
  if (!model) return;
  model->SetAllShown(shown);
  if (auto* button = dynamic_cast<wxButton*>(FindWindow(kIdShowAll)))
    button->SetLabel(TranslateLabel(shown ? L"Hide All" : L"Show All"));
  // Nothing shown is nothing to accept.
  if (wxWindow* ok = FindWindow(qvmain::AffirmativeId(m_kind))) ok->Enable(shown);
  RefreshPageStates();
}

void QVFrame::RefreshPageStates() {
  if (m_container) m_container->RefreshAllPageStates();
}

void QVFrame::LockTab(int index, bool lock) {
  QVGroupPanel* page = GetPage(index);
  ZQControlInfo* model = Model();
  if (!page || !model) return;
  model->SetTabLocked(page->GetGroupName(), lock);
  std::vector<String> keys;
  page->CollectAllKeys(keys);
  for (const String& key : keys) {
    model->SetLocked(key, lock);
    OnKeyChanged(key, nullptr, -1);
  }
  page->UpdateTabButtons(*model);
  RefreshPageStates();
}

void QVFrame::ShowTab(int index, bool shown) {
  QVGroupPanel* page = GetPage(index);
  ZQControlInfo* model = Model();
  if (!page || !model) return;
  model->SetTabHidden(page->GetGroupName(), !shown);
  std::vector<String> keys;
  page->CollectAllKeys(keys);
  for (const String& key : keys) {
    model->SetShown(key, shown);
    OnKeyChanged(key, nullptr, -1);
  }
  if (shown)
    if (wxWindow* ok = FindWindow(qvmain::AffirmativeId(m_kind))) ok->Enable();
  page->UpdateTabButtons(*model);
  RefreshPageStates();
}

void QVFrame::ResetTab(int index) {
  QVGroupPanel* page = GetPage(index);
  ZQControlInfo* model = Model();
  if (!page || !model) return;
  // The tab's lock and hidden state as the job carried them at load.
  const auto locked = m_openingTabLocks.find(page->GetGroupName());
  const auto hidden = m_openingTabHidden.find(page->GetGroupName());
  LockTab(index, locked != m_openingTabLocks.end() && locked->second);
  ShowTab(index, !(hidden != m_openingTabHidden.end() && hidden->second));
}

namespace {

// Closes, forcing, the dialogs that belong to `owner`, each one's own
// dialogs before it.
void CloseDialogsBelow(wxWindow* owner) {
  std::vector<wxWindow*> below;
  for (wxWindow* top : wxTopLevelWindows)
    if (top != owner && top->GetParent() == owner && dynamic_cast<wxDialog*>(top)) below.push_back(top);
  for (wxWindow* dialog : below) {
    CloseDialogsBelow(dialog);
    auto* box = static_cast<wxDialog*>(dialog);
    if (box->IsModal()) box->EndModal(wxID_CANCEL);
    box->Close(true);
  }
}

}  // namespace

void QVFrame::ShowConnectionLost() {
  if (!IsShownOnScreen() || !GetSizer()) return;
  // The settings dialog's own dialogs; an embedding host's stay its own.
  if (auto* box = dynamic_cast<QVDialogBox*>(wxGetTopLevelParent(this))) CloseDialogsBelow(box);
  CloseDialogsBelow(this);
  for (wxWindow* child : GetChildren())
    if (child->GetId() != 5101) child->Hide();
  GetSizer()->Add(MakeKept<wxStaticText>(this, wxID_ANY, qvmain::ConnectionLostText(), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText"),
                  0, wxALL, FromDIP(5));  // a vertical sizer: no vertical alignment
  Layout();
}

bool QVFrame::OpenHelpFile(const String& path) { return qvmain::OpenHelpTarget(path, GetLibraryFolder()); }

void QVFrame::OnButton(wxCommandEvent& event) {
  wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (m_strip && source && m_strip->GetToolIndex(source) >= 0) {
    // The page shown keeps the focus while it refuses a value.
    QVGroupPanel* current = GetPage(GetCurrentTab());
    if (current && current->IsBuilt() && !current->ValidateControls()) return;
    SelectTab(m_strip->GetToolIndex(source));
    return;
  }
  switch (event.GetId()) {
    case kIdLockAll:
      if (source) LockAll(source->GetLabel() == TranslateLabel(L"Lock All"));
      return;
    case kIdShowAll:
      if (source) ShowAll(source->GetLabel() == TranslateLabel(L"Show All"));
      return;
    case kIdLockTab: case kIdShowTab: case kIdResetTab: {
      QVGroupPanel* page = GetPage(GetCurrentTab());
      ZQControlInfo* model = Model();
      if (!page || !model) return;
      if (event.GetId() == kIdLockTab) LockTab(GetCurrentTab(), !model->IsTabLocked(page->GetGroupName()));
      else if (event.GetId() == kIdShowTab) ShowTab(GetCurrentTab(), model->IsTabHidden(page->GetGroupName()));
      else if (page->OnReset(source ? String(source->GetLabel()) : String()) && m_kind == kHostVKR)
        ResetTab(GetCurrentTab());
      return;
    }
    case kIdTabHelp:
      qvmain::TrackViewEvent(L"Help", CurrentTabId());
      if (QVOnlineHelp* help = OnlineHelpSlot()) help->OpenOnlineHelp(this, m_session, L"color", L"OPD");
      return;
    case kIdPlan:
      if (!CheckPages()) return;
      [[fallthrough]];
    case kIdPrint: case kIdPrintActions: case 5100: {
      // A page that refuses its values is shown and the window stays.
      if (!ValidatePages()) return;
      for (int i = 0; i < GetTabCount(); ++i) if (GetPage(i) && GetPage(i)->ApplyWorkflowOnPrint()) break;
      StoreWindowPlacement();
      QVUISession* session = GetUISession(m_session);
      if (event.GetId() == kIdPrint) {
        qvmain::TrackViewEvent(L"Print", CurrentTabId());
        m_printChosen = true;
        // The caller prints what the job records hold.
        if (session) session->SaveJobs();
      } else if (event.GetId() == kIdPlan) {
        m_printChosen = m_planChosen = true;
        if (session) {
          session->SaveJobs();
          session->CopyJobListToServer();
        }
      } else if (event.GetId() == kIdPrintActions) {
        ShowPrintActionsMenu(*this);
      }
      event.Skip();
      return;
    }
    case 5101:
      qvmain::TrackViewEvent(L"Cancel", CurrentTabId());
      StoreWindowPlacement();
      event.Skip();
      return;
    case kIdHelp:
      qvmain::TrackViewEvent(L"Help", CurrentTabId());
      if (QVOnlineHelp* help = OnlineHelpSlot()) {
        QVGroupPanel* page = GetPage(GetCurrentTab());
        help->OpenOnlineHelp(this, m_session, page ? page->GetGroupName() : String(), L"MacDriver");
      }
      return;
    default: event.Skip();
  }
}

// ---- what the session and the controls tell the window ----------------------
void QVFrame::OnShownChanged(const String& key, bool shown) {
  if (m_container) m_container->OnKeyShownChanged(key, shown);
}

void QVFrame::OnLockedChanged(const String& key, bool locked) {
  if (m_container) m_container->OnKeyLockedChanged(key, locked);
}

void QVFrame::OnKeyChanged(const String& key, const String*, int index) {
  if (m_container) m_container->UpdateKeyInOtherPages(key, nullptr, index);
}

void QVFrame::EnableKeyControls(const String& key, bool enable) {
  if (m_container) m_container->EnableKeyControls(key, enable);
}

void QVFrame::SetKeyChoices(const String& key, const std::vector<String>& choices) {
  wxArrayString texts;
  for (const String& c : choices) texts.Add(c);
  if (m_container) m_container->SetKeyItems(key, texts);
}

void QVFrame::RefreshControlForKey(const String& key) { OnKeyChanged(key, nullptr, -1); }

QVSessionLayoutControls* QVFrame::GetLayoutControls() {
  for (int i = 0; i < GetTabCount(); ++i)
    if (QVGroupPanel* page = GetPage(i))
      if (QVSessionLayoutControls* layout = page->GetLayoutControls()) return layout;
  return nullptr;
}

QVDetailsControls* QVFrame::GetDetailsControls() const {
  for (int i = 0; i < GetTabCount(); ++i)
    if (QVGroupPanel* page = GetPage(i))
      if (QVDetailsControls* details = page->GetDetailsControls()) return details;
  return nullptr;
}

void QVFrame::OnControlKeyChanged(const String& key, wxWindow* source) {
  // Every page's control of the key but the one that changed.
  if (m_container) m_container->UpdateKeyInOtherPages(key, source ? FindOwningControl(source) : nullptr, -1);
}

void QVFrame::TrackEvent(const String& name, const std::map<String, String>& properties) {
  qvmain::ReportUsage(name, properties, {});
}

void QVFrame::RefreshPresets(const std::vector<String>& keys) {
  if (qvmain::ChangeTouchesPresets(keys))
    if (QVPresetsControl* presets = GetPresetsControl(*this))
      if (!presets->applying) presets->OnSettingsChanged();
  RefreshReprocessingNotice();
}

void QVFrame::SelectGroupTab(wxWindow* control) {
  for (wxWindow* w = control; w && m_container; w = w->GetParent()) {
    const int index = m_container->PageIndexOfWindow(w);
    if (index >= 0) return SelectTab(index);
  }
}

void QVFrame::ShowKeyOnPages(const String& key) {
  if (m_container) m_container->UpdateKeyInOtherPages(key, nullptr, -1);
}

void QVFrame::ShowBookletMakerHelp() {
  if (QVOnlineHelp* help = OnlineHelpSlot()) help->OpenOnlineHelp(this, m_session, String(), L"BookletMaker");
}

void QVFrame::OpenPaperCatalog(bool reset) {
  QVUISession* session = GetUISession(m_session);
  ZQControlInfo* model = Model();
  if (!session || !model) return;
  // Without a catalog record the order would go nowhere.
  if (model->m_pPaperCatalogFamilyInfo) {
    QVPaperCatalog catalog;
    session->LoadPaperCatalog(catalog, reset);
    std::vector<int> order;
    QVDlgPaperCatalog sorter(m_session, this, &catalog, order);
    model->SetPaperCatalogOrder(order);
  }
  ShowKeyOnPages(L"*ZQPCMID");
}

void QVFrame::OpenMediaSelection(void* window, const String& key) {
  bool confirmed = false;
  if (QVSessionMediaPanel* panel = GetMediaPanel()) panel->OpenMediaSelection(static_cast<wxWindow*>(window), key, confirmed);
}

QVSessionMediaPanel* QVFrame::GetMediaPanel() {
  if (!m_container) return nullptr;
  m_container->BuildMediaGroup();
  QVGroupPanel* page = GetPage(FindTabIndex(L"KDMedia"));
  return page ? page->GetMixedMediaPanel() : nullptr;
}

void* QVFrame::GetMixedMediaPanel(int index) {
  // The first built page from the index on that holds a panel; no page is
  // built for the question.
  if (!m_container) return nullptr;
  for (int i = std::max(index, 0); i < m_container->GetPageCount(); ++i)
    if (QVGroupPanel* page = m_container->GetPage(i))
      if (QVSessionMediaPanel* panel = page->GetMixedMediaPanel()) return panel;
  return nullptr;
}

wxWindow* QVFrame::FindControlForKey(const String& key) {
  return m_container ? m_container->FindControlForKey(key) : nullptr;
}

int32_t QVFrame::GetKeyLabel(const String& key, String& out) const {
  return m_container ? m_container->GetKeyLabel(key, out) : static_cast<int32_t>(0x80000000u);
}

int32_t QVFrame::ValueToDisplay(const String& key, const String& value, String& out, int job) {
  return m_container ? m_container->ValueToDisplay(key, value, out, job) : static_cast<int32_t>(0x80000000u);
}

bool QVFrame::ValidatePages() {
  QVGroupPanel* failing = nullptr;
  if (!m_container || m_container->ValidatePages(&failing)) {
    ApplyUIScopeChange(*this);
    return true;
  }
  SelectGroupTab(failing);
  return false;
}

bool QVFrame::CheckPages() {
  QVGroupPanel* failing = nullptr;
  if (!m_container || m_container->ValidatePages2(&failing)) return true;
  SelectGroupTab(failing);
  return false;
}

// ---- QVDialogBox ------------------------------------------------------------
QVDialogBox::QVDialogBox(int session, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
               wxSize(qvmain::kDialogSize.width, qvmain::kDialogSize.height),
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER, "dialog"),
      m_frame(new QVFrame(session, this)) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_BUTTON, &QVDialogBox::OnButton, this);
  Bind(wxEVT_CLOSE_WINDOW, &QVDialogBox::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &QVDialogBox::OnCharHook, this);
  Bind(wxEVT_MENU, &QVDialogBox::OnMenu, this);
  Bind(wxEVT_SIZE, &QVDialogBox::OnSize, this);
  Bind(wxEVT_MOVE, &QVDialogBox::OnMove, this);
}

QVDialogBox::~QVDialogBox() = default;

int QVDialogBox::PrepareFrame(int32_t kind) {
  m_frame->BuildLayout(&kind);
  const qvmain::Extent minimum = qvmain::DialogMinSize(m_frame->GetHeaderMinWidth());
  SetMinSize(FromDIP(wxSize(minimum.width, minimum.height)));
  const int affirmative = qvmain::AffirmativeId(kind);
  SetAffirmativeId(affirmative);
  // The window opens with the focus on the selected tab's tool (OK in the
  // profiler's host), not on whatever the toolkit finds first: keys such as
  // Alt+letter then reach the window from the first press.
  wxWindow* ok = FindWindow(affirmative);
  if (auto* button = dynamic_cast<wxButton*>(ok)) button->SetDefault();
  if (ok && kind == kHostProfiler)
    ok->SetFocus();
  else
    m_frame->FocusCurrentTab();
  SetEscapeId(5101);
  GetSizer()->Add(m_frame, 1, wxEXPAND);
  Layout();
  // Where and how large the session's last window was.
  if (QVUIConfig* config = Config()) {
    const int32_t* w = config->m_window;
    SetSize(w[0], w[1], qvmain::PlacedWidth(w[2], m_frame->GetHeaderMinWidth()), w[3], wxSIZE_USE_EXISTING);
    if (w[4] == 1) Maximize();
  }
  KeepOnScreen();
  m_placementKept = true;
  return 5100;
}

QVUIConfig* QVDialogBox::Config() const {
  QVUISession* session = GetUISession(m_frame->GetSessionIndex());
  return session ? session->GetUIConfig() : nullptr;
}

void QVDialogBox::OnSize(wxSizeEvent& event) {
  QVUIConfig* config = m_placementKept && !IsMaximized() ? Config() : nullptr;
  if (config) {
    config->m_window[2] = GetSize().GetWidth();
    config->m_window[3] = GetSize().GetHeight();
  }
  event.Skip();
}

void QVDialogBox::OnMove(wxMoveEvent& event) {
  QVUIConfig* config = m_placementKept && !IsMaximized() ? Config() : nullptr;
  if (config) {
    config->m_window[0] = GetPosition().x;
    config->m_window[1] = GetPosition().y;
  }
  event.Skip();
}

void QVDialogBox::KeepOnScreen() {
  const wxRect r = GetRect();
  const wxPoint middle(r.x + r.width / 2, r.y + r.height / 2);
  if (wxDisplay::GetFromPoint(middle) != wxNOT_FOUND) return;
  Move(wxDisplay(0u).GetClientArea().GetTopLeft());
}

void QVDialogBox::ProcessMainUIEvent(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(this);
  GetEventHandler()->ProcessEvent(event);
}

void QVDialogBox::End(int code) {
  if (IsModal()) EndModal(code);
  else if (IsShown()) Hide();
  SetReturnCode(code);
}

void QVDialogBox::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case 4001: case 4008: case 5100: {
      wxWindow* focus = FindFocus();
      if (focus && focus->GetParent() && !focus->GetParent()->Validate()) return;
      End(5100);
      return;
    }
    case 5101:
      if (!IsShown()) return;
      m_frame->RestoreOpeningValues();
      End(5101);
      return;
    default: event.Skip();
  }
}

void QVDialogBox::OnClose(wxCloseEvent&) {
  if (!IsShown()) return;
  m_frame->StoreWindowPlacement();
  m_frame->RestoreOpeningValues();
  End(5101);
}

void QVDialogBox::OnCharHook(wxKeyEvent& event) {
  // The keys of an open drop-down list (a window of its own) are the list's:
  // Escape closes the list, not the dialog.
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (source && wxGetTopLevelParent(source) != this) {
    if (event.GetKeyCode() != WXK_ESCAPE) {
      event.Skip();
      return;
    }
    // Skipped, Escape would go to the dialog's own Cancel first.
    wxKeyEvent down(event);
    down.SetEventType(wxEVT_KEY_DOWN);
    source->GetEventHandler()->ProcessEvent(down);
    return;
  }
  if (event.GetKeyCode() == WXK_ESCAPE) {
    wxCommandEvent cancel(wxEVT_BUTTON, 5101);
    OnButton(cancel);
    return;
  }
  const int code = event.GetKeyCode();
  if (event.GetModifiers() == wxMOD_ALT && code < 128 && wxIsalpha(code) &&
      m_frame->SelectByMnemonic(static_cast<wchar_t>(code)))
    return;
  event.Skip();
}

void QVDialogBox::OnMenu(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kMainUIEventId:
      if (IsShown() && IsModal()) m_frame->ShowConnectionLost();
      return;
    case 4012: case 4013: case 4014: case 4015: case 4016: End(5100); return;
    default: event.Skip();
  }
}

// ---- the factory ------------------------------------------------------------
namespace {

class MainWindowFactory : public QVMainUIFactory {
 public:
  QVMainDialog* NewDialogBox(int session, wxWindow* parent) override { return new QVDialogBox(session, parent); }
  // The office edition's frame is not built: the full frame serves both.
  QVMainFrame* NewFrame(int session, wxWindow* parent, bool) override { return new QVFrame(session, parent); }
  // The tracker lives as long as the frame's window.
  void AttachTracker(QVMainFrame* frame, wxWindow*) override {
    auto* window = dynamic_cast<QVFrame*>(frame);
    QVAutomationResponder* responder = GetAutomationResponder();
    if (window && responder && IsMessageTrackerEnabled()) window->SetTracker(std::make_unique<QVMSGTracker>(window, *responder));
  }
  QVSummaryPanel* NewSummaryPanel(int session, wxWindow* parent) override { return NewSummaryUI(session, parent); }
};

// Both take the target as one argument: no shell sees it.
class ToolkitLauncher : public qvmain::Launcher {
 public:
  bool OpenUrl(const String& url) override { return wxLaunchDefaultBrowser(url); }
  bool OpenFile(const String& path) override { return wxLaunchDefaultApplication(path); }
};

}  // namespace

void InstallMainWindowFactory(const String& libraryFolder) {
  static MainWindowFactory factory;
  static ToolkitLauncher launcher;
  qvmain::Launcher* previous = qvmain::SetLauncher(&launcher);
  if (previous) qvmain::SetLauncher(previous);
  QVFrame::SetLibraryFolder(libraryFolder);
  InstallOnlineHelp(libraryFolder);
  // The settings containers' sub-headers are the main window's headers.
  QVUIContainer::SetSubHeaderMaker(
      [](wxWindow* parent, const SubHeaderLook& look) -> wxWindow* { return new QVPanelHeader(parent, look); });
  SetMainUIFactory(&factory);
}

int RunMainDialog(QVMainDialog* dialog) {
  auto* box = dynamic_cast<QVDialogBox*>(dialog);
  if (!box) return 5101;
  return box->ShowModal();
}

QVFrameBase* FindFrameOf(wxWindow* window) {
  for (wxWindow* w = window; w; w = w->GetParent())
    if (auto* frame = dynamic_cast<QVFrameBase*>(w)) return frame;
  return nullptr;
}

QVFrameBase* FrameOfSession(int session) {
  QVUISession* s = GetUISession(session);
  QVUIManager* manager = s ? s->GetUIManager() : nullptr;
  return manager ? dynamic_cast<QVFrameBase*>(manager->GetMainUI()) : nullptr;
}

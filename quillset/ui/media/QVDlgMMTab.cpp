/*
 * Builds and runs the tab dialog, whose mode bits decide what exists: bit 1 brings the preset, the
 * cut count and the media panel, bit 2 the list of tab rows. The layout creates the controls,
 * loading fills them from the owner's mixed media info, and control changes then keep cut count,
 * catalog entry, preset choice and row numbers in step. Rows live only in the dialog until OK,
 * when they are written through the session's states and the owner is told. Controls a mode leaves
 * out stay null, so most methods test their pointers first.
 */
#include "quillset/ui/media/QVDlgMMTab.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVDialogControls.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/media/QVTabPresets.h"
#include "quillset/ui/media/QVTabTextContainer.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/media/QVUITabText.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const wxColour kTabDialogGrey(230, 230, 230);
// Dependency records of the dialog's own controls.
enum { kDependInsert = 2, kDependOk = 4, kDependSame = 5 };

// Takes the owner as an argument because it runs while the base class is still being constructed,
// before m_owner can be read. A null owner gives the insert title.
wxString TabTitle(QVMediaDialogOwner* owner) {
  return Translate(owner && owner->IsEditingEntry() ? "Edit Tab" : "Insert Tab");
}

}  // namespace

QVDlgMMTab::QVDlgMMTab(int instance, wxWindow* parent, QVMediaDialogOwner* owner, const String& presetsPath, int mode)
    : QVDlgMixedMedia(instance, parent, owner, TabTitle(owner)), m_mode(mode), m_presetsPath(presetsPath) {
  if (m_owner) m_fontNames = m_owner->GetTabFontNames();
  Initialise(true);
  const ZQControlInfo* model = Model();
  QVUISession* s = GetUISession(instance);
  if (m_presets && model && s) {
    // The tab presets take the model's preset store while the dialog is open.
    s->BeginPresetSnapshot();
    // Remembered so that the destructor restores a snapshot only if one was begun; without a
    // model, a session or mode bit 1 there is none.
    m_presetsPushed = true;
    m_presets->parentWindow = [this]() -> wxWindow* { return this; };
    // A file that does not read is told once the dialog runs; the next save
    // keeps it aside.
    if (!m_presetsPath.empty() && s->ReadPresetsFile(m_presetsPath) != ZQ_OK && model->GetJobTemplateInfo() &&
        model->GetJobTemplateInfo()->FoundUnreadableFile()) {
      // The notice is queued on the choice control, so it comes up from the event loop and not in
      // the middle of this constructor.
      QVPresetBase* told = m_presets.get();
      m_presets->GetChoice()->CallAfter([told] { told->TellUnreadableFile(); });
    }
    // Filled after the presets file has been read, so that the list can show what the file
    // brought.
    m_presets->FillPresetList(String(), false);
    if (m_tabList) m_tabList->SetPresets(m_presets.get());
  }
  Bind(wxEVT_MENU, &QVDlgMMTab::OnMenuEvent, this);
  SaveInitialValues();
  GetSizer()->SetSizeHints(this);
  PlaceOnScreen();
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    // Two neighbouring slots hold x and y, as SavePlacement writes them. A -1 in either one counts
    // as no saved place, and the position from PlaceOnScreen then stands, as it does when the
    // saved point is off the primary display.
    const int32_t* at = config->m_mixedMediaDialog + qvmedia::kTabDialogPlace;
    if (at[0] != -1 && at[1] != -1 && s->AreOnPrimaryDisplay(at[0], at[1])) Move(at[0], at[1]);
  }
}

// The snapshot is restored while m_presets still exists; the preset object goes only after that.
// Each session step is skipped when the session is already gone.
QVDlgMMTab::~QVDlgMMTab() {
  QVUISession* s = GetUISession(GetInstance());
  if (s && m_owner && m_owner->GetMixedMediaInfo()) s->States().ClearInsertType();
  if (s && m_presetsPushed) s->RestorePresetSnapshot();
  m_presets.reset();
  // The size names the dialog's catalog entries offered are shown again.
  if (s) s->Changes().Mention(L"*ZQSizeName");
}

// Counts the tabs already stored in the job's shared list (-1), not the rows of this dialog. A
// missing owner, info or list counts as 0.
int32_t QVDlgMMTab::CountTabEntries() const {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  const ZQMMRangeList* shared = mm && mm->GetSettings() ? mm->GetSettings()->GetList(-1) : nullptr;
  return shared ? shared->CountEntriesOfKind(qvmedia::kTab) : 0;
}

// ---- building ------------------------------------------------------------------------------

void QVDlgMMTab::BuildLayout(bool) {
  // The sections are added from top to bottom, and the list height further down is worked out from
  // what the sizer holds by then, so a new section above the list must be added before that point.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  const ZQControlInfo* model = Model();
  const bool imposition = m_owner && m_owner->IsImposition();
  const bool editing = m_owner && m_owner->IsEditingEntry();
  if (m_mode & 1) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate("Presets") + Translate(":")), 0,
             wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, FromDIP(6));
    row->Add(FromDIP(2), 0);
    m_presets = std::make_unique<QVTabPresets>(GetInstance(), m_presetsPath);
    QVPresetChoiceCtrl* choice =
        CreatePresetChoiceCtrl(m_presets.get(), this, wxID_ANY, wxDefaultPosition, wxSize(GetCharWidth() * 38 + 6, -1));
    qvui::SetReaderName(choice, Translate("Presets"));
    choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { OnPresetChoice(e.GetInt()); });
    row->Add(choice, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(0, FromDIP(10));
    sizer->Add(row, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, FromDIP(16));
    // The upper limit of the cut count comes from the model; 15 stands in when there is no model.
    const int maxCut = model ? model->GetTabMaxCut() : 15;
    auto* cutsRow = new wxBoxSizer(wxHORIZONTAL);
    m_cuts = new QVUIDialogSpin(GetInstance(), this, L"TotalCuts", Translate("Number of tabs in a set"), 1, maxCut, 5);
    qvpaint::SetColours(m_cuts, kTabDialogGrey);
    // This record is what OnControlChanged looks for: a change of the spin rechecks the OK button
    // and passes the number on to the rows.
    m_cuts->AddAttribute(kDependOk, ID_DIALOG_OK);
    AddSettingControl(m_cuts);
    cutsRow->Add(m_cuts, 0, wxALIGN_CENTER_VERTICAL | wxTOP, FromDIP(6));
    cutsRow->Add(MakeKept<wxStaticText>(this, wxID_ANY, qvmedia::CutsRangeText(maxCut)), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, FromDIP(10));
    sizer->Add(cutsRow, 0, wxLEFT | wxRIGHT, FromDIP(16));
    CreateMediaPanel(qvmedia::kTabInsert, false);
  }
  if (m_mode == 3) {
    sizer->Add(0, FromDIP(10));
    m_total = new QVUIDialogLabel(GetInstance(), this, L"TabNum", Translate("Total number of tabs"));
    AddSettingControl(m_total);
    // Only new tabs get the insert row. While entries are edited, m_insertCount and m_insertButton
    // stay null, and the methods that use them return early or skip them.
    if (!editing) {
      // What is left of the model's limit after the stored tabs. With a limit of 100 and 30 stored
      // tabs the spin runs from 1 to 70; with nothing left it is fixed at 0.
      const int total = model ? model->GetTabMaxNum() - CountTabEntries() : 0;
      m_insertCount = new QVUIDialogSpin(GetInstance(), this, L"TabNumInsert", Translate("Number of tabs to insert"),
                                         total >= 1 ? 1 : 0, std::max(0, total), total >= 1 ? 1 : 0);
      AddSettingControl(m_insertCount);
      const int id = NewDialogControlId(GetInstance());
      // The record carries the button's id, by which OnControlChanged finds the button to enable
      // or disable; both must therefore use the same id.
      m_insertCount->AddAttribute(kDependInsert, id);
      m_insertButton = new QVUIDialogButton(GetInstance(), this, id, Translate("Insert"));
      AddSettingControl(m_insertButton);
      // The value columns of the two rows line up.
      const int w1 = m_total->GetLabelText()->GetTextExtent(m_total->GetLabelText()->GetLabel()).x;
      const int w2 = m_insertCount->GetLabelText()->GetTextExtent(m_insertCount->GetLabelText()->GetLabel()).x;
      auto* insertRow = new wxBoxSizer(wxHORIZONTAL);
      // The shorter caption is moved right by the difference in width so that both end at the same
      // x. With captions 120 and 90 wide at 96 DPI, the total starts at 26 and the insert caption
      // at 16 + 40 = 56, and both end at 146.
      if (w2 < w1) {
        sizer->Add(m_total, 0, wxLEFT | wxRIGHT, 16 + 10);
        insertRow->Add(m_insertCount, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, w1 - w2 + 10);
      } else {
        sizer->Add(m_total, 0, wxLEFT | wxRIGHT, 16 + w2 - w1 + 10);
        insertRow->Add(m_insertCount, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(10));
      }
      insertRow->Add(m_insertButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(16));
      sizer->Add(insertRow, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(16));
    } else {
      sizer->Add(m_total, 0, wxLEFT | wxRIGHT, FromDIP(16));
    }
  }
  if (m_mode & 2) {
    sizer->Add(0, FromDIP(10));
    m_sameAttributes = new QVUIDialogCheck(GetInstance(), this, L"TabTextAttrSame",
                                           Translate("Apply the same text attributes for all tabs"));
    // No target id is needed here: OnControlChanged hands the check state straight to the tab
    // list.
    m_sameAttributes->AddAttribute(kDependSame, -1);
    AddSettingControl(m_sameAttributes);
    sizer->Add(m_sameAttributes, 0, wxLEFT, FromDIP(16));
    wxArrayString titles;
    titles.Add(Translate(m_owner && m_owner->IsSheetMode() ? "Sheet" : "Page"));
    titles.Add(Translate("Tab Text"));
    titles.Add(Translate("Text Attributes"));
    const int rows = imposition ? 24 : 12;
    // Each row takes a text line and 4 pixels. With a character height of 16 and 12 rows this is
    // 20 * 12 + 12 = 252; a scroll bar of 17 then makes the container 252 + 17 + 26 = 295 high.
    int listHeight = (GetCharHeight() + 4) * rows + 12;
    const int bar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
    int height = listHeight + bar + 26;
    // A dialog taller than the display gives up the excess in the list.
    const int display = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND ? 0 : wxDisplay::GetFromWindow(this))
                            .GetClientArea()
                            .GetHeight();
    // Adds up the sections so far, the container, the title bar and an allowance for what follows
    // below. If this is 900 on a display of 800, list and container both lose 100, which keeps the
    // difference between them.
    const int wanted = sizer->GetMinSize().y + height + wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, this) + 2 +
                       GetCharHeight() * 2 + 52;
    if (wanted > display) {
      listHeight -= wanted - display;
      height -= wanted - display;
    }
    m_container = new QVTabTextContainer(GetInstance(), this, titles, listHeight, wxSize(-1, height));
    sizer->Add(m_container, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(16));
    sizer->Add(0, FromDIP(10));
    // The container makes the editor; the dialog only keeps a pointer to it, which is the
    // m_tabList used everywhere else.
    m_tabList = m_container->GetEditor();
    if (m_owner) {
      m_tabList->SetFontNames(m_owner->GetTabFontNames());
      m_tabList->SetFontSizes(m_owner->GetTabFontSizes());
    }
  }
  sizer->Add(new wxStaticLine(this), 0, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxLEFT, 4);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, FromDIP(16));
  if (wxWindow* ok = FindWindow(ID_DIALOG_OK)) SetDefaultItem(ok);
  if (m_cuts) m_cuts->GetSpin()->SetFocus();
  sizer->SetSizeHints(this);
}

// ---- loading -------------------------------------------------------------------------------

void QVDlgMMTab::RefreshAll() {
  // Loads from the stored settings into the controls. Without the info or its lists nothing is
  // touched.
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!mm || !lists) return;
  const int cuts = lists->GetTabCutCount(-1);
  // The list learns the set size before any row is added below.
  if (m_tabList) m_tabList->SetTabsPerSet(cuts);
  if (m_mode & 1) {
    if (m_cuts) m_cuts->SelectIndex(cuts);
    std::vector<StringPair> base;
    mm->GetTabSetSettings(base, -1);
    ApplyPanelValues(base, false);
  }
  if (m_mode & 2) {
    const bool same = mm->GetSameTabTextAttributes();
    if (m_tabList && m_owner->IsEditingEntry()) {
      const std::vector<int32_t> edits = m_owner->GetEditEntries();
      // When edited entries come with host pages, the page at the same index is shown and "before"
      // stays true. Entries beyond those pages take both from their own stored text.
      const std::vector<String> hostPages = qvmedia::SplitHostPages(m_owner->GetFixedRangeText(), edits.size());
      std::size_t made = 0;
      for (std::size_t i = 0; i < edits.size(); ++i) {
        int32_t kind = 0;
        std::vector<StringPair> values;
        String text;
        // An entry that cannot be read or is not a tab gets no row. It does not raise the made
        // count either, so the first real tab is still treated as the first row.
        if (!mm->GetEntry(edits[i], kind, values, text, -1) || kind != qvmedia::kTab) continue;
        String page;
        bool before = true;
        if (i < hostPages.size()) {
          page = hostPages[i];
        } else {
          page = qvmedia::StripTabText(text, before);
        }
        long number = 0;
        page.ToLong(&number);
        m_tabList->AddRow(int(number), FindPairValue(values, L"*Text"), values, made == 0 || !same, before);
        ++made;
      }
    }
    if (m_tabList) {
      if (m_owner->IsImposition()) m_tabList->EnableRows(false);
      // With the setting on, the list is told so only if the loaded styles already agree or there
      // are fewer than two rows. Tabs stored with different looks therefore do not get the shared
      // mode merely by being opened, although the box is checked.
      if (same) m_tabList->SetSameAttributesForAll(m_tabList->AreAllStylesEqual() || m_tabList->GetRowCount() < 2);
      m_tabList->RefreshLayout();
      m_tabList->ScrollToRow(0);
    }
    if (m_sameAttributes) m_sameAttributes->SetChecked(same);
  }
  UpdateInsertRange(CountTabEntries());
}

// ---- dependants ----------------------------------------------------------------------------

void QVDlgMMTab::OnControlChanged(wxWindow* window, bool apply) {
  // Works through the control's dependency records first, then the preset check, then the base
  // class. A window that is not one of the dialog's control types is ignored.
  auto* control = dynamic_cast<QVUIBase*>(window);
  if (!control) return;
  for (const UIAttribute& a : control->GetAttributes()) {
    // Handled before the test of apply, so the box reaches the list even for a change that is not
    // to be applied.
    if (a.type == kDependSame && m_tabList && m_sameAttributes) {
      m_tabList->SetSameAttributesForAll(m_sameAttributes->IsChecked());
      continue;
    }
    if ((a.type != kDependInsert && a.type != kDependOk) || !m_tabList || !apply) continue;
    wxString text;
    control->GetValueText(text);
    const bool valid = qvmedia::IsValidCount(text);
    if (a.type == kDependInsert) {
      if (!a.values.empty())
        if (QVUIBase* target = FindControlById(a.values[0])) target->EnableItems(valid);
      continue;
    }
    wxWindow* ok = FindWindow(ID_DIALOG_OK);
    const bool complete = IsPanelComplete(false);
    // OK needs both a valid count and a complete panel; either one alone leaves it disabled. An
    // invalid count also stops here, so the rows keep their last good set size.
    if (ok) ok->Enable(valid && complete);
    if (!valid) {
      if (auto* okControl = dynamic_cast<UIBase_X*>(ok)) okControl->FindOrAddString(control->GetKey());
      continue;
    }
    long n = 0;
    text.ToLong(&n);
    // Only a number that differs from the list's is passed on. A catalog entry made for another
    // cut count no longer fits then, and the catalog goes back to its first choice.
    if (int(n) != m_tabList->GetTabsPerSet()) {
      SetCutCount(int(n));
      int catalogCuts = 0;
      if (GetCatalogCutCount(catalogCuts) && catalogCuts != int(n))
        if (QVUIBase* catalog = FindControlForKeySide(L"*ZQPCMID", false)) catalog->SelectIndex(0);
    }
  }
  if (apply && (IsSettingControl(control) || control == m_cuts)) CheckPresetMatch(control);
  QVDlgMixedMedia::OnControlChanged(window, apply);
  // A paper-catalog choice brings its tab set's cut count.
  if (apply && control->GetControlKind() == qvui::kKindPaperCatalog) {
    // Read after the base class has dealt with the new choice. An empty id, "-1" or "*" is not
    // taken as a tab set and leaves the cut count as it is.
    int n = 0;
    const bool found = GetCatalogCutCount(n);
    String id;
    ReadMediaControlValue(control, id);
    if (!id.empty() && id != L"-1" && id != L"*") {
      // The list is set before the spin. If the spin then reports a change, the number already
      // equals the list's, and the catalog entry just chosen is not reset.
      SetCutCount(qvmedia::CatalogCutCount(found, n));
      if (m_cuts) m_cuts->SelectIndex(qvmedia::CatalogCutCount(found, n));
    }
  }
}

// Anything below 1 becomes 1. Rows are renumbered only when the size really changes, so repeated
// calls with the same number cost nothing.
void QVDlgMMTab::SetCutCount(int cuts) {
  if (!m_tabList) return;
  if (cuts < 1) cuts = 1;
  if (m_tabList->GetTabsPerSet() == cuts) return;
  m_tabList->SetTabsPerSet(cuts);
  RenumberRows();
}

// On false, count keeps the caller's value. This happens without a model, a catalog control or a
// chosen id, and when the catalog does not know the id.
bool QVDlgMMTab::GetCatalogCutCount(int& count) {
  const ZQControlInfo* model = Model();
  QVUIBase* catalog = FindControlForKeySide(L"*ZQPCMID", false);
  if (!model || !catalog) return false;
  String id;
  if (!ReadMediaControlValue(catalog, id) || id.empty()) return false;
  int32_t n = 0;
  if (!model->GetPaperCatalogInfo() || !model->GetPaperCatalogInfo()->GetMediaSetCount(id, n)) return false;
  count = n;
  return true;
}

void QVDlgMMTab::CheckPresetMatch(QVUIBase* control) {
  const ZQControlInfo* model = Model();
  // While a preset is being applied its values arrive one control at a time. Checking then could
  // compare a half-filled panel with the preset and drop the choice just made.
  if (!m_presets || !model || m_applyingPreset) return;
  wxChoice* choice = m_presets->GetChoice();
  if (!choice || !m_presets->IsPresetEntry(choice->GetSelection())) return;
  KeyValuePairList preset;
  int kind = ZQJobTemplateInfo::kJobTemplate;
  if (model->GetTemplateSettings(m_presets->GetEntryText(choice->GetSelection()), preset, kind) < 0) return;
  String value;
  // The cut spin is not a media control, so its text is read directly; the other controls go
  // through the media reader.
  if (control == m_cuts) {
    wxString text;
    m_cuts->GetValueText(text);
    value = text;
  } else {
    ReadMediaControlValue(control, value);
  }
  // A setting that leaves the preset's value makes the choice show no preset.
  if (FindPairValue(preset, control->GetKey()) != value) choice->SetSelection(wxNOT_FOUND);
}

void QVDlgMMTab::OnPresetChoice(int index) {
  if (!m_presets) return;
  m_presets->OnPresetEntryChosen(this, index);
  // The preset control handles every position first. Only preset entries after the first two
  // positions go on to change the panel and the rows.
  if (index > 1 && m_presets->IsPresetEntry(index)) {
    ApplySelectedTabPreset();
    RefreshCatalogChoices(false);
    if (const ZQControlInfo* model = Model())
      if (model->IsConfigModeOn()) RefreshPanelCatalogRule(false);
  }
}

// Passes the selected preset on in order: catalog values to the session, cut count to spin and
// list, media to the panel, text look to the rows. A negative result from the template lookup
// leaves everything unchanged.
void QVDlgMMTab::ApplySelectedTabPreset() {
  const ZQControlInfo* model = Model();
  QVUISession* s = GetUISession(GetInstance());
  wxChoice* choice = m_presets ? m_presets->GetChoice() : nullptr;
  if (!model || !s || !choice) return;
  KeyValuePairList preset;
  int kind = ZQJobTemplateInfo::kJobTemplate;
  if (model->GetTemplateSettings(m_presets->GetEntryText(choice->GetSelection()), preset, kind) < 0) return;
  s->ApplyPaperCatalogKeyValues(preset, KeyValuePairList());
  const String cuts = FindPairValue(preset, L"TotalCuts");
  long n = 0;
  // A preset whose cut count is missing or not a number leaves the present count alone.
  if (!cuts.empty() && cuts.ToLong(&n) && m_cuts) {
    m_cuts->SelectIndex(int(n));
    SetCutCount(int(n));
  }
  // Holds off CheckPresetMatch until panel and rows have all their values; it must be cleared
  // again, or later changes by the user would no longer clear the preset choice.
  m_applyingPreset = true;
  ApplyPanelValues(std::vector<StringPair>(preset.begin(), preset.end()), false);
  if (m_tabList) m_tabList->ApplyStyleList(std::vector<StringPair>(preset.begin(), preset.end()));
  m_applyingPreset = false;
}

// ---- inserting and numbering ---------------------------------------------------------------

bool QVDlgMMTab::CanEnd(int id) {
  // The insert button's press arrives here like that of an ending button; it is caught by its id
  // and adds rows, and all other ids go to the base class.
  if (m_insertButton && id == m_insertButton->GetFirstId()) {
    InsertTabs();
    // The spin's dependants follow the new range.
    OnControlChanged(m_insertCount, true);
    return true;
  }
  return QVDlgMixedMedia::CanEnd(id);
}

// Appends new rows that continue the count of stored tabs and rows. With 3 stored tabs, 2 rows and
// 5 cuts, first is 5; inserting 3 gives the positions 6, 7 and 8 with tab numbers 1, 2 and 3, as 5
// % 5 + 1 = 1 starts a new set.
void QVDlgMMTab::InsertTabs() {
  if (!m_insertCount || !m_tabList) return;
  const int count = m_insertCount->GetSelectedIndex();
  if (count <= 0) return;
  const int rows = m_tabList->GetRowCount();
  const int first = rows + CountTabEntries();
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  std::vector<StringPair> defaults;
  if (mm && mm->GetSettings()) mm->GetSettings()->BuildTabTextDefaults(defaults);
  const bool same = m_sameAttributes && m_sameAttributes->IsChecked();
  // Kept at 1 or more because the tab number below is a remainder by this value, and 0 would
  // divide by zero.
  const int cuts = m_cuts ? std::max(1, m_cuts->GetSelectedIndex()) : std::max(1, m_tabList->GetTabsPerSet());
  wxBusyCursor busy;
  // Hidden while the rows are added, so a long insertion does not show each step; layout and
  // scrolling follow once at the end.
  m_tabList->Hide();
  for (int i = 0; i < count; ++i) {
    std::vector<StringPair> values = defaults;
    const String number = IntToString((first + i) % cuts + 1);
    bool set = false;
    // The defaults may already hold a tab number, which is replaced; a second pair with the same
    // key is added only when there was none.
    for (StringPair& p : values)
      if (p.key == L"*TabNum") {
        p.value = number;
        set = true;
      }
    if (!set) values.push_back(StringPair(L"*TabNum", number));
    m_tabList->AddRow(first + i + 1, String(), values, (rows == 0 && i == 0) || !same, true);
  }
  m_tabList->Show();
  m_tabList->RefreshLayout();
  // Row indexes start at 0, so the old row count is the index of the first new row.
  m_tabList->ScrollToRow(rows);
  UpdateInsertRange(first + count);
}

// The total must cover stored tabs and unsaved rows together, or more could be inserted than the
// model allows. With a limit of 50 and a total of 48 the spin offers 1 to 2; at 50 it is fixed at
// 0 and the button is disabled.
void QVDlgMMTab::UpdateInsertRange(int total) {
  const ZQControlInfo* model = Model();
  if (!m_insertCount || !model || (m_owner && m_owner->IsEditingEntry())) {
    // Even with no spin to adjust, the dialog is repainted, because the total is drawn by OnPaint
    // and not held by a control.
    Refresh();
    return;
  }
  const int remaining = model->GetTabMaxNum() - total;
  if (remaining >= 1) {
    m_insertCount->SetRange(1, remaining);
    m_insertCount->SelectIndex(1);
  } else {
    m_insertCount->SetRange(0, 0);
    m_insertCount->SelectIndex(0);
  }
  if (m_insertButton) m_insertButton->EnableItems(remaining >= 1);
  Refresh();
}

// Numbers the rows as they will stand among all tabs of the job. The page texts of stored tabs and
// rows are put in one list and numbered together, and then only the rows' numbers are picked out.
void QVDlgMMTab::RenumberRows() {
  if (!m_tabList || m_tabList->GetRowCount() == 0) return;
  std::vector<int> numbers;
  if (m_owner && m_owner->IsImposition()) {
    for (int i = 0; i < m_tabList->GetRowCount(); ++i) numbers.push_back(i + 1);
    m_tabList->SetTabNumbers(numbers);
    return;
  }
  std::vector<String> rowTexts;
  m_tabList->GetPageReferences(rowTexts);
  std::vector<int32_t> indexes;
  std::vector<String> texts;
  if (m_owner) m_owner->ListTabEntries(indexes, texts);
  // The rows' positions among the job's tabs: edited entries take their
  // row's text, new rows follow the existing tabs.
  std::vector<std::size_t> rowAt;
  const std::vector<int32_t> edits = m_owner && m_owner->IsEditingEntry() ? m_owner->GetEditEntries() : std::vector<int32_t>();
  for (std::size_t r = 0; r < rowTexts.size(); ++r) {
    // Starts as "not found". With stored entries 4 and 7, editing 7 gives position 1 and replaces
    // that text, so the tab is not counted twice; a new row is appended at position 2.
    std::size_t at = texts.size();
    if (r < edits.size()) {
      auto it = std::find(indexes.begin(), indexes.end(), edits[r]);
      if (it != indexes.end()) at = std::size_t(it - indexes.begin());
    }
    if (at == texts.size()) texts.push_back(rowTexts[r]);
    else texts[at] = rowTexts[r];
    rowAt.push_back(at);
  }
  std::vector<int32_t> all;
  ZQMixedMediaSettings::NumberTabPositions(texts, all);
  for (std::size_t at : rowAt) numbers.push_back(at < all.size() ? all[at] : 1);
  m_tabList->SetTabNumbers(numbers);
}

void QVDlgMMTab::OnMenuEvent(wxCommandEvent& event) {
  // The rows announce a left field as a menu event with the OK id. The OK button itself sends a
  // button event in wxWidgets and does not come through here; other menu ids are passed on.
  if (event.GetId() != ID_DIALOG_OK) {
    event.Skip();
    return;
  }
  // A row's field was left: the list takes its page, then the tabs are
  // numbered again.
  if (m_tabList)
    if (auto* row = dynamic_cast<UITabText*>(event.GetEventObject())) m_tabList->CapturePage(row);
  RenumberRows();
}

// ---- OK ------------------------------------------------------------------------------------

bool QVDlgMMTab::UpdateOkButton(QVUIBase* control) {
  // Without the media panel there is no completeness to check. With it, the result is true while
  // the panel is incomplete and false once it is complete or when the control is not a setting.
  if (!(m_mode & 1)) return true;
  if (!control || !IsSettingControl(control)) return false;
  wxWindow* ok = FindWindow(ID_DIALOG_OK);
  const bool complete = IsPanelComplete(false);
  if (ok) ok->Enable(complete);
  return !complete;
}

bool QVDlgMMTab::ValidateBeforeOk() {
  if (m_mode & 1) {
    wxWindow* focus = nullptr;
    // The insert count is left out because it only serves the insert button and is not stored by
    // OK. The first control that fails gets the focus and ends the check.
    for (QVUIBase* c : GetSettingsContainer()->Controls())
      if (c != m_insertCount && !c->Validate(&focus)) {
        if (focus) focus->SetFocus();
        return false;
      }
  }
  if ((m_mode & 2) && m_tabList) {
    wxTextCtrl* focus = nullptr;
    if (!m_tabList->ValidatePages(focus)) {
      if (focus) {
        focus->SetFocus();
        focus->SelectAll();
      }
      return false;
    }
  }
  return true;
}

// Returns whether anything was stored. Values are compared by position, not by key, and the first
// difference stores the whole list, not just the changed value.
bool QVDlgMMTab::ApplyBaseMedia() {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  if (!mm) return false;
  std::vector<StringPair> values, stored;
  CollectPanelValues(values, false);
  mm->GetTabSetSettings(stored, -1);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (i >= stored.size() || stored[i].value != values[i].value) {
      Session()->States().SetTabSetSettings(values, -1);
      return true;
    }
  return false;
}

// With edited entries the rows update those entries; without them each row becomes a new tab
// entry. The shared-attributes setting is stored before any row.
void QVDlgMMTab::WriteTabEntries() {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  if (!mm || !m_tabList) return;
  QVUISession* s = Session();
  if (m_sameAttributes) s->States().SetSameTabTextAttributes(m_sameAttributes->IsChecked());
  const std::vector<int32_t> edits = m_owner->IsEditingEntry() ? m_owner->GetEditEntries() : std::vector<int32_t>();
  for (int i = 0; i < m_tabList->GetRowCount(); ++i) {
    std::vector<StringPair> values;
    String page;
    bool before = true;
    m_tabList->GetRow(i, values, page, before);
    if (!edits.empty()) {
      // Only a tab entry takes a row: an edited entry of another kind stays.
      if (std::size_t(i) >= edits.size()) break;
      int32_t kind = 0;
      std::vector<StringPair> old;
      String text;
      if (!mm->GetEntry(edits[std::size_t(i)], kind, old, text, -1) || kind != qvmedia::kTab) continue;
      s->States().UpdateMixedMediaEntry(edits[std::size_t(i)], values, page, before, 1, true, -1);
    } else {
      s->States().AddMixedMediaEntry(qvmedia::kTab, values, page, before, 1);
    }
  }
}

// The removed-entry check comes first, so a refusal leaves nothing stored. Cut count and tab media
// are stored next, then the rows.
bool QVDlgMMTab::ValidateOk() {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!mm || !lists) return false;
  // The rows stand for the tabs the dialog opened with, in their order.
  if ((m_mode & 2) && RefuseRemovedEntry()) return false;
  bool changed = false;
  if ((m_mode & 1) && m_cuts) {
    const int cuts = m_cuts->GetSelectedIndex();
    if (cuts != lists->GetTabCutCount(-1)) {
      Session()->States().SetTabCutCount(cuts);
      changed = true;
    }
    // The call stands on the left of || so that the media is stored even when the cut count has
    // already set changed; the other way round it would be skipped.
    changed = ApplyBaseMedia() || changed;
  }
  if (!(m_mode & 2)) {
    // With no rows to report, the owner reloads only if the cut count or the media changed.
    if (changed) m_owner->Reload(true);
    return true;
  }
  WriteTabEntries();
  m_owner->OnEntriesAdded(m_tabList ? m_tabList->GetRowCount() : 0, changed);
  // Renumbering has to follow the writing of the entries so that it covers the new ones;
  // imposition jobs are left out.
  if (!m_owner->IsImposition()) Session()->States().RenumberTabs(-1);
  return true;
}

// ---- ending and painting -------------------------------------------------------------------

bool QVDlgMMTab::EndWithButton(int id) {
  // Saves the column widths before the base class ends the dialog, whichever button was used. At
  // most three are kept, and fewer if the list reports fewer.
  if (m_tabList) {
    QVUISession* s = GetUISession(GetInstance());
    if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
      std::vector<int> widths;
      m_tabList->ReadHeaderWidths(widths);
      for (std::size_t i = 0; i < 3 && i < widths.size(); ++i) config->m_mixedMediaTabHeader[i] = widths[i];
    }
  }
  return QVDlgMixedMedia::EndWithButton(id);
}

// Width and height are ignored because the size is worked out again from the contents each time;
// only the position is kept, in the slots the constructor reads.
void QVDlgMMTab::SavePlacement(int x, int y, int, int) {
  QVUISession* s = GetUISession(GetInstance());
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    config->m_mixedMediaDialog[qvmedia::kTabDialogPlace] = x;
    config->m_mixedMediaDialog[qvmedia::kTabDialogPlace + 1] = y;
  }
}

void QVDlgMMTab::SetSyntheticOptionFlags(bool on) {
  // Mode 2 has no media panel, so the flags do not apply there.
  if (m_mode & 1) QVDlgMixedMedia::SetSyntheticOptionFlags(on);
}

int QVDlgMMTab::GetTotalShown() const { return m_tabList ? m_tabList->GetRowCount() : 0; }

void QVDlgMMTab::OnPaint(wxPaintEvent&) {
  // Created before the early return because a paint handler must make a paint DC even when it
  // draws nothing; otherwise Windows keeps sending paint events.
  wxPaintDC dc(this);
  if (!m_tabList || !m_total) return;
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  const wxRect at = m_total->GetRect();
  wxString text = wxString::Format("%d", GetTotalShown());
  while (text.length() < 10) text += ' ';
  // Drawn just right of the label and centred on its height. A label at x 26 and 120 wide has its
  // right edge at 145, so the number starts at 150.
  dc.DrawText(text, at.GetRight() + 1 + 4, at.y + (at.height - GetCharHeight()) / 2);
}

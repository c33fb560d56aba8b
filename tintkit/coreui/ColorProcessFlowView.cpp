/*
 * Hosts the colour flow panel over a ColorSetupData and turns control events into changes of its
 * working copy. A control event copies the working settings, alters the copy, and then either
 * commits it to the job or stores it for a later Apply; afterwards the panel's link marks and spot
 * route are brought up to date. The link states are kept in the data object and set there before
 * the panel is refreshed from them. A dialog-only view has no panel and no buttons, which is why
 * the handlers test those pointers. In server mode the enabled Apply button is itself the record
 * that unapplied changes exist.
 */
#include "tintkit/coreui/ColorProcessFlowView.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include "platform/os/Prompt.h"
#include "quillset/uibase/controls/StaticBitmap.h"

namespace {

const wxString kCatalog = "Tintkit";


wxButton* BoldButton(wxWindow* parent, int id, const wxString& label) {
  auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  button->SetFont(FontNormalBold());
  return button;
}

}  // namespace

ColorProcessFlowView::ColorProcessFlowView(wxWindow* parent, wxWindowID id, ITintkit2* kit, bool showFlow,
                                           bool jobMode)
    : wxPanel(parent, id, showFlow ? wxDefaultPosition : wxPoint(500, 500), wxDefaultSize,
              wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_data(new ColorSetupData(kit, jobMode)),
      m_showFlow(showFlow) {
  // The catalog is added only when it is not loaded yet, so further views do not add it again.
  // There may be no translations object, in which case texts stay untranslated.
  if (wxTranslations* translations = wxTranslations::Get())
    if (!translations->IsLoaded(kCatalog)) translations->AddCatalog(kCatalog);
  SetBackgroundColour(*wxWHITE);

  // Command events travel up from child windows, so binding by id on this panel also catches the
  // buttons inside the bottom row, and it can be done before the controls exist.
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnDefaults, this, ID_DEFAULTS_BUTTON);
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnExpertSettings, this, ID_EXPERT_BUTTON);
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnApply, this, ID_APPLY_BUTTON);
  Bind(wxEVT_BUTTON, &ColorProcessFlowView::OnReset, this, ID_RESET_BUTTON);
  for (int control : {ID_CMYK_SOURCE_MODE, ID_CMYK_LINK_MODE, ID_RGB_SOURCE_MODE, ID_RGB_LINK_MODE})
    Bind(wxEVT_RADIOBUTTON, &ColorProcessFlowView::OnControlChange, this, control);
  for (int control : {ID_CMYK_SOURCE, ID_CMYK_METHOD, ID_RGB_SOURCE, ID_RGB_INTENT, ID_RGB_GRAY, ID_CMYK_GRAY,
                      ID_BLACK_TEXT, ID_BLACK_OVERPRINT, ID_OUTPUT_PROFILE})
    Bind(wxEVT_COMBOBOX, &ColorProcessFlowView::OnControlChange, this, control);
  Bind(wxEVT_CHECKBOX, &ColorProcessFlowView::OnControlChange, this, ID_SPOT_MATCHING);
  Bind(wxEVT_SIZE, &ColorProcessFlowView::OnSize, this);

  if (m_showFlow) {
    parent->SetLabel(Tr("Color Management"));
    CreateControls();
  }
  // Must come after CreateControls, because it fills the panel, and before the dialog below, which
  // edits the loaded records.
  LoadValues();
  // The dialog is modal, so for a dialog-only view the constructor returns only after the user has
  // closed it. The link search resets stale flags first, since the dialog is loaded with them.
  if (!m_showFlow) {
    bool cmyk = false, rgb = false;
    m_data->FindActiveDeviceLinks(m_data->Working(), true, cmyk, rgb);
    m_data->SetDeviceLinkStates(cmyk, rgb);
    CentreOnParent(wxBOTH);
    RunExpertSettings();
    Hide();
  }
}

// Called from the constructor, where virtual dispatch stops at this class, so a derived override
// is not reached at that point. Freeze and Thaw must stay paired, or the window stops repainting.
void ColorProcessFlowView::CreateControls() {
  Freeze();
  const bool job = m_data->IsJobMode();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_flow = new ColorSetupPanel(this, *m_data, job, false);
  m_expert = BoldButton(this, ID_EXPERT_BUTTON, Tr("Expert Settings..."));

  auto* row = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  row->SetBackgroundColour(wxColour(45, 45, 45));
  auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
  m_defaults = BoldButton(row, ID_DEFAULTS_BUTTON, job ? Tr("Server Defaults") : Tr("Factory Defaults"));
  rowSizer->AddSpacer(FromDIP(4));
  rowSizer->Add(m_defaults, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(8));
  rowSizer->AddStretchSpacer(1);
  // Job mode leaves m_reset and m_apply null; EnableServerButtons and ConfirmClose rely on that to
  // tell the modes apart.
  if (job) {
    auto* ok = new wxButton(row, wxID_OK, Tr("OK"));
    auto* cancel = new wxButton(row, wxID_CANCEL, Tr("Cancel"));
    ok->SetDefault();
    rowSizer->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
    rowSizer->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(10));
  } else {
    m_reset = BoldButton(row, ID_RESET_BUTTON, Tr("Reset"));
    m_apply = BoldButton(row, ID_APPLY_BUTTON, Tr("Apply"));
    // Both start disabled because nothing differs from the loaded values yet; an enabled Apply
    // would make ConfirmClose ask about saving.
    m_reset->Disable();
    m_apply->Disable();
    rowSizer->Add(m_reset, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
    rowSizer->Add(m_apply, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(10));
  }
  auto* rowColumn = new wxBoxSizer(wxVERTICAL);
  rowColumn->Add(rowSizer, 0, wxEXPAND | (job ? wxTOP | wxBOTTOM : 0), job ? 5 : 0);
  row->SetSizer(rowColumn);
  rowColumn->SetSizeHints(row);

  sizer->AddSpacer(FromDIP(2));
  sizer->Add(m_expert, 0, wxALIGN_RIGHT | wxRIGHT, FromDIP(10));
  sizer->Add(m_flow, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(5));
  sizer->AddSpacer(FromDIP(2));
  sizer->Add(row, 0, wxEXPAND);
  SetSizer(sizer);
  sizer->SetSizeHints(this);
  Layout();
  Thaw();
  Refresh();
}

// Looks up the text the panel shows as a device link name, so that side has to be in link mode
// first. A text that names no link stores an empty profile. The working copy is written directly,
// without a commit to the job.
void ColorProcessFlowView::TakeLinkSource(bool cmyk) {
  TintkitSettings& w = m_data->Working();
  if (cmyk)
    w.simulation = ColorSetupData::GetDeviceLinkSourceProfile(m_data->CmykDeviceLinks(), m_flow->GetCmykSource());
  else
    w.rgbOverride = ColorSetupData::GetDeviceLinkSourceProfile(m_data->RgbDeviceLinks(), m_flow->GetRgbSource());
}

// With CMYK active, RGB inactive and leaveOthers false, CMYK enters link mode and RGB stays as it
// is; with leaveOthers true, RGB is switched to source mode. Each mode is selected before
// TakeLinkSource reads the list.
void ColorProcessFlowView::EnterLinkModes(bool cmykActive, bool rgbActive, bool leaveOthers) {
  if (cmykActive) {
    m_flow->SelectCmykLinkMode();
    TakeLinkSource(true);
  } else if (leaveOthers) {
    m_flow->SelectCmykSourceMode();
  }
  if (rgbActive) {
    m_flow->SelectRgbLinkMode();
    TakeLinkSource(false);
  } else if (leaveOthers) {
    m_flow->SelectRgbSourceMode();
  }
}

void ColorProcessFlowView::LoadValues() {
  m_editable = true;
  m_data->Load();
  // A dialog-only view needs the records but has no panel to fill.
  if (!m_showFlow || !m_flow) return;
  const TintkitSettings& marks = m_data->DefaultsMarks();
  m_flow->Initialize(m_data->Working(), m_data->Choices());
  m_flow->SetDefaults(marks);
  bool cmyk = m_data->CmykLinkActive(), rgb = m_data->RgbLinkActive();
  m_data->FindActiveDeviceLinks(m_data->Working(), false, cmyk, rgb);
  m_data->SetDeviceLinkStates(cmyk, rgb);
  m_flow->SetValues(m_data->Working(), cmyk, rgb, false);
  // Copied before the panel calls below, so that OnOutputProfileChanged gets the loaded profile
  // even if one of them alters the working copy.
  const String output = m_data->Working().outProfile;
  EnterLinkModes(cmyk, rgb, false);
  // One link is selected by name only when exactly one side has a link; with both or neither this
  // step is skipped.
  if (cmyk != rgb)
    m_flow->SelectDeviceLink(cmyk ? m_data->CmykDeviceLinkName() : m_data->RgbDeviceLinkName(), cmyk);
  m_flow->OnOutputProfileChanged(output);
  m_flow->UpdateLinkMarks(cmyk, rgb);
  m_flow->SyncLinkState();
  m_flow->UpdateSpotRoute();
  if (!m_editable) {
    m_defaults->Disable();
    m_expert->Disable();
    m_flow->DisableAll();
  }
}

// The pointers are null in job mode and in a dialog-only view, so callers need not check the mode.
void ColorProcessFlowView::EnableServerButtons(bool enable) {
  if (m_apply) m_apply->Enable(enable);
  if (m_reset) m_reset->Enable(enable);
}

void ColorProcessFlowView::OnControlChange(wxCommandEvent& event) {
  if (!m_flow) return;
  // The change is made on a copy, so a refused commit can still be compared with what the working
  // record holds.
  TintkitSettings changed = m_data->Working();
  FlowControlChange c;
  c.id = event.GetId();
  c.text = event.GetString();
  c.checked = event.IsChecked();
  c.cmykSource = m_flow->GetCmykSource();
  c.rgbSource = m_flow->GetRgbSource();
  c.outputProfile = m_flow->GetOutputProfile();
  c.blackOverprint = m_flow->GetBlackOverprint();
  // The link flags go in as the present state and come back as the state after the change, because
  // RecordControlChange flips them for the mode radio buttons.
  c.cmykLink = m_data->CmykLinkActive();
  c.rgbLink = m_data->RgbLinkActive();
  if (!m_data->RecordControlChange(changed, c)) return;
  const int id = c.id;
  const bool cmykLink = c.cmykLink, rgbLink = c.rgbLink;
  m_data->SetDeviceLinkStates(cmykLink, rgbLink);
  if (m_data->IsJobMode()) {
    // A refused change: the panel shows what the job keeps, the values that
    // do not conflict taken, then the marks of what conflicts.
    if (m_data->CommitChange(changed)) {
      m_flow->MergeNonConflictingValues(m_data->Working(), changed);
      m_flow->MarkAllConflictingChoices();
    }
  } else {
    // Server mode only updates the working copy; the kit gets it when the user applies.
    m_data->SetWorkingSettings(changed);
  }
  if (id == ID_CMYK_SOURCE_MODE || id == ID_RGB_SOURCE_MODE) m_flow->SetDefaults(m_data->DefaultsMarks());
  // The gray choices follow the panel whichever control sent the event, and overwrite what the
  // commit left in the working copy.
  m_data->Working().kOnlyGrayCMYK = m_flow->GetCmykGray();
  m_data->Working().kOnlyGrayRGB = m_flow->GetRgbGray();
  m_flow->UpdateLinkMarks(cmykLink, rgbLink);
  m_flow->SyncLinkState();
  m_flow->UpdateSpotRoute();
  m_flow->ShowNewInterlockMessage();
  if (m_editable) EnableServerButtons(true);
}

// Shared by OK, Apply, Yes at the save question and an accepted dialog-only run. Without a panel
// the CMYK link counts as not in force.
void ColorProcessFlowView::ApplyValues() {
  bool cmykInForce = m_flow && m_flow->IsCmykLinkActive(m_data->CmykLinkActive());
  m_data->Apply(m_showFlow, cmykInForce);
  if (m_showFlow && m_flow) {
    m_flow->SetDefaults(m_data->DefaultsMarks());
    m_flow->UpdateLinkMarks(m_data->CmykLinkActive(), m_data->RgbLinkActive());
    // Apply has just made the working values the loaded ones, so nothing is left to save or reset.
    EnableServerButtons(false);
  }
}

// The values are applied before the event is skipped, because skipping lets a hosting dialog
// handle the OK id and close.
void ColorProcessFlowView::OnOK(wxCommandEvent& event) {
  ApplyValues();
  event.Skip();
}

void ColorProcessFlowView::OnCancel(wxCommandEvent& event) {
  m_data->Cancel();
  event.Skip();
}

void ColorProcessFlowView::OnApply(wxCommandEvent&) { ApplyValues(); }

// Shows the working copy again after Reset or No at the save question.
void ColorProcessFlowView::ShowResetValues(bool findLinks) {
  // Stale link states are cleared first and set again only if a search is wanted. The working copy
  // must already hold the values to show, since everything below reads from it.
  m_data->SetDeviceLinkStates(false, false);
  if (!m_flow) return;
  m_flow->ResetSourceLists(m_data->Working());
  bool cmyk = false, rgb = false;
  if (findLinks) {
    m_data->FindActiveDeviceLinks(m_data->Working(), true, cmyk, rgb);
    m_data->SetDeviceLinkStates(cmyk, rgb);
  }
  m_flow->SetValues(m_data->Working(), cmyk, rgb, true);
  if (findLinks) EnterLinkModes(cmyk, rgb, false);
  m_flow->UpdateLinkMarks(cmyk, rgb);
  m_flow->SyncLinkState();
  EnableServerButtons(false);
}

void ColorProcessFlowView::OnReset(wxCommandEvent&) {
  m_data->SetWorkingSettings(m_data->Loaded());
  ShowResetValues(true);
}

void ColorProcessFlowView::OnDefaults(wxCommandEvent&) {
  const String question = m_data->IsJobMode() ? Tr("Reset the color management system to Server Defaults?")
                                              : Tr("Reset the color management system to the factory settings?");
  if (qvos::ShowPrompt(question, Tr("Color Management"), wxYES_NO | wxICON_WARNING, this) == wxNO) return;
  if (m_defaults) {
    // Disabled before the yield below, which handles pending events, so a second click cannot
    // start this handler again while it runs.
    m_defaults->Disable();
    m_defaults->Update();
  }
  if (wxTheApp) wxTheApp->Yield(true);
  if (m_data->IsJobMode()) {
    // The defaults are fetched anew and committed to the job at once. On a conflict the working
    // copy keeps its own values for the conflicting settings, and the panel marks them.
    TintkitSettings defaults;
    if (m_data->Kit()) m_data->Kit()->GetDefaultSettings(defaults);
    m_data->Defaults() = defaults;
    if (m_flow) m_flow->SetDefaults(defaults);
    m_data->SetDeviceLinkStates(false, false);
    if (m_data->CommitChange(defaults) && m_flow) m_flow->MarkAllConflictingChoices();
  } else {
    // The factory values reach only the working copy here, so Apply is still needed and Reset can
    // undo them.
    m_data->SetWorkingSettings(m_data->Defaults());
  }
  m_data->SetDeviceLinkStates(false, false);
  // Both sides are shown without links after a return to defaults, whatever the profiles would
  // match.
  if (m_flow) {
    m_flow->ResetSourceLists(m_data->Working());
    m_flow->SetValues(m_data->Working(), false, false, true);
    m_flow->UpdateLinkMarks(false, false);
    m_flow->SyncLinkState();
  }
  if (m_defaults) m_defaults->Enable(m_editable);
  if (m_editable) EnableServerButtons(true);
}

void ColorProcessFlowView::OnExpertSettings(wxCommandEvent&) {
  // Keeps a second dialog from being opened over the one that is running.
  if (!m_dialogOpen) RunExpertSettings();
}

void ColorProcessFlowView::RunExpertSettings() {
  ColorSetupData& d = *m_data;
  const bool job = d.IsJobMode();
  // The dialog goes when it has closed, so that no window outlives the
  // records it edits.
  std::unique_ptr<AdvancedEditDlg> dialog(new AdvancedEditDlg(this, d, ID_EDIT_DIALOG, job, false));
  m_dialog = dialog.get();
  const bool cmyk = d.CmykLinkActive(), rgb = d.RgbLinkActive();
  // The dialog gets the server defaults as its second record in job mode, and the loaded values in
  // server mode.
  dialog->LoadSettings(d.Working(), job ? d.Defaults() : d.Loaded(), cmyk, rgb, true);
  if (m_showFlow && m_flow && cmyk != rgb)
    dialog->SelectDeviceLink(cmyk ? m_flow->GetCmykSource() : m_flow->GetRgbSource(), cmyk);
  dialog->Centre(wxBOTH);
  m_dialogOpen = true;
  const int result = dialog->ShowModal();
  // Both answers have to be read before the dialog is destroyed.
  const bool accepted = dialog->WasAccepted();
  const bool modified = dialog->IsModified();
  // Cleared before the dialog is deleted, so OpenDialog never hands out a dangling pointer.
  m_dialogOpen = false;
  m_dialog = nullptr;
  dialog.reset();

  if (result == wxID_OK) {
    // With no panel to refresh, an accepted dialog is applied straight away.
    if (!m_showFlow || !m_flow) {
      ApplyValues();
      return;
    }
    if (m_editable) EnableServerButtons(true);
    // Read again because the dialog works on the same data object and may have changed the link
    // states.
    const bool cmykOn = d.CmykLinkActive(), rgbOn = d.RgbLinkActive();
    m_flow->SetValues(d.Working(), cmykOn, rgbOn, false);
    const String output = d.Working().outProfile;
    // leaveOthers is true here, so a side whose link was dropped in the dialog returns to source
    // mode.
    EnterLinkModes(cmykOn, rgbOn, true);
    if (cmykOn != rgbOn) {
      m_flow->SelectDeviceLink(cmykOn ? d.CmykDeviceLinkName() : d.RgbDeviceLinkName(), cmykOn);
      // Needed a second time: EnterLinkModes took the source profile of the link shown then, and
      // SelectDeviceLink may have changed which link is shown.
      TakeLinkSource(cmykOn);
    }
    m_flow->OnOutputProfileChanged(output);
    m_flow->UpdateLinkMarks(cmykOn, rgbOn);
    m_flow->SyncLinkState();
    m_flow->UpdateSpotRoute();
    m_flow->BuildInterlockMessage();
    return;
  }
  if (!m_showFlow) {
    // A copy is passed, so the loaded record stays unchanged whatever the call does with its
    // argument.
    TintkitSettings loaded = d.Loaded();
    if (d.Kit()) d.Kit()->ApplySettings(loaded, accepted ? 1 : 0);
    return;
  }
  // In job mode the dialog wrote its changes to the job as they were made;
  // a dialog closed without taking them puts the view's values back.
  if (job && modified) d.CommitChange(d.Working());
}

bool ColorProcessFlowView::ConfirmClose() {
  // Cancel keeps the window open, Yes applies and No puts the loaded values back in the working
  // copy without writing to the kit.
  if (m_apply && m_apply->IsEnabled()) {
    const int answer = qvos::ShowPrompt(Tr("Save changes to the color management system?"), Tr("Color Management"),
                                        wxYES_NO | wxCANCEL | wxICON_WARNING, this);
    if (answer == wxCANCEL) return false;
    if (answer == wxYES) {
      ApplyValues();
      return true;
    }
    m_data->SetWorkingSettings(m_data->Loaded());
    ShowResetValues(false);
    return true;
  }
  // After OK the loaded record already equals the kept values, so this hands over those and not
  // the earlier ones.
  if (m_data->IsJobMode() && m_showFlow) m_data->Cancel();
  return true;
}

void ColorProcessFlowView::OnSize(wxSizeEvent& event) {
  // Skipping passes the event on to the toolkit's own size handling. At a width of 610 or less it
  // ends here, at 611 it goes on.
  if (event.GetSize().x > 610) event.Skip();
}

// Returns null without a kit, so the caller must check. As a child window, the view is destroyed
// along with its parent.
ColourSetupView* MakeColorProcessFlowView(wxWindow* parent, ITintkit2* kit, bool dialogMode) {
  if (!kit) return nullptr;
  return new ColorProcessFlowView(parent, wxID_ANY, kit, dialogMode);
}

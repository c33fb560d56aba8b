/*
 * Runs the advanced colour dialog: three pages of controls over one shared state, m_s.
 * LoadSettings fills that state from a settings record, and ShowState copies it to the pages. A
 * user's change goes the other way through OnControlChanged, which updates the state, lets m_rules
 * adjust the settings that depend on it and shows the result. Nothing reaches the working settings
 * in m_data until OnOK stores the record. LoadSettings has to run before the dialog is shown,
 * since the constructor only builds the controls.
 */
#include "tintkit/coreui/AdvancedEditDlg.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "platform/os/Prompt.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// Fills a list and selects the value; an empty value selects the first item.
void FillSource(FlowList& list, const wxArrayString& names, const String& value) {
  list.Fill(names);
  if (!value.empty())
    list.Select(value);
  else
    list.SelectFirst();
}

// Unlike FillSource, this has no fallback to the first item: the value goes to the list as it is,
// even when empty.
void FillAndSelect(FlowList& list, const wxArrayString& names, const String& value) {
  list.Fill(names);
  list.Select(value);
}

}  // namespace

// m_rules is given m_s and works on the same state as the dialog, so after a rule has run,
// ShowState is enough to bring the pages up to date.
AdvancedEditDlg::AdvancedEditDlg(wxWindow* parent, ColorSetupData& data, wxWindowID id, bool jobMode,
                                 bool mediaProfileOption)
    : CUDialog(parent, id, Tr("Advanced Edit"), wxPoint(0, 0), wxWindow::FromDIP(wxSize(350, 300), parent),
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_data(data),
      m_jobMode(jobMode),
      m_rules(data, m_s) {
  // Its own OK and Cancel buttons: Enter and Escape press them.
  SetAffirmativeId(wxID_OK);
  // With wxID_ANY the toolkit sends Escape to the button with wxID_CANCEL, which this dialog has.
  SetEscapeId(wxID_ANY);
  m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(610, -1)), 0, "notebook");
  qvui::SetReaderName(m_notebook, Tr("Advanced Edit"));
  m_input = new ColorInputPanel(m_notebook, data);
  m_gray = new GrayAndBlackPanel(m_notebook);
  m_output = new OutputPanel(m_notebook, jobMode, mediaProfileOption);
  m_notebook->AddPage(m_input, Tr("Color Input"), true);
  m_notebook->AddPage(m_gray, Tr("Gray && Black Processing"));
  m_notebook->AddPage(m_output, Tr("Output"));
  // The toolkit's estimate of the tab band can fall short of the theme's.
  m_notebook->SetMinSize(wxSize(FromDIP(610), m_notebook->GetBestSize().y + FromDIP(16)));

  auto* buttons = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  buttons->SetBackgroundColour(*wxWHITE);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_defaults = new wxButton(buttons, ID_EDIT_DEFAULTS, jobMode ? Tr("Server &Defaults") : Tr("Factory &Defaults"),
                            wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  auto* ok = new wxButton(buttons, wxID_OK, Tr("OK"));
  auto* cancel = new wxButton(buttons, wxID_CANCEL, Tr("Cancel"));
  ok->SetDefault();
  row->AddSpacer(FromDIP(24));
  row->Add(m_defaults, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, FromDIP(5));
  row->AddStretchSpacer(1);
  row->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
  row->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(24));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(row, 0, wxEXPAND | wxALL, 0);
  buttons->SetSizer(column);
  column->SetSizeHints(buttons);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddSpacer(FromDIP(15));
  sizer->Add(m_notebook, 0, wxLEFT | wxRIGHT, FromDIP(24));
  sizer->AddSpacer(FromDIP(5));
  sizer->Add(buttons, 0, wxEXPAND, 0);
  sizer->AddSpacer(FromDIP(5));
  SetBackgroundColour(*wxWHITE);
  SetSizer(sizer);
  // Fits the dialog to its contents and makes that the smallest size, so the size passed to the
  // base class is only a start. Centring comes after it because it needs the final size.
  sizer->SetSizeHints(this);
  Centre(wxBOTH);

  // OnOK doesn't skip the event, so the toolkit's own OK handling doesn't run and OnOK must close
  // the dialog itself. Cancel has no handler here and keeps the standard behaviour.
  Bind(wxEVT_BUTTON, &AdvancedEditDlg::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &AdvancedEditDlg::OnDefaults, this, ID_EDIT_DEFAULTS);
  // Command events rise from the pages to the dialog, so one handler serves the controls of all
  // three pages and tells them apart by id.
  for (int id : {ID_EDIT_CMYK_SOURCE_MODE, ID_EDIT_CMYK_LINK_MODE, ID_EDIT_RGB_SOURCE_MODE, ID_EDIT_RGB_LINK_MODE})
    Bind(wxEVT_RADIOBUTTON, &AdvancedEditDlg::OnControlChanged, this, id);
  for (int id : {ID_EDIT_CMYK_SOURCE, ID_EDIT_METHOD, ID_EDIT_RGB_SOURCE, ID_EDIT_INTENT, ID_EDIT_RGB_GRAY,
                 ID_EDIT_CMYK_GRAY, ID_EDIT_BLACK_TEXT, ID_EDIT_OVERPRINT, ID_EDIT_OUTPUT})
    Bind(wxEVT_COMBOBOX, &AdvancedEditDlg::OnControlChanged, this, id);
  for (int id : {ID_EDIT_CMYK_EMBEDDED, ID_EDIT_PAPER_SIM, ID_EDIT_OUTPUT_INTENT, ID_EDIT_RGB_EMBEDDED,
                 ID_EDIT_SEPARATE, ID_EDIT_SPOT, ID_EDIT_MEDIA_PROFILES, ID_EDIT_BLACK_POINT})
    Bind(wxEVT_CHECKBOX, &AdvancedEditDlg::OnControlChanged, this, id);
  Bind(OPTION_HOVER_EVENT, &AdvancedEditDlg::OnOptionHover, this);
  // Mouse events don't rise to the parent as command events do, so this handler gets those sent to
  // the dialog itself.
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
                    wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
    Bind(type, &AdvancedEditDlg::OnMouse, this);
}

// The record cur gives the values to show, and reset gives the items marked as defaults. The order
// matters: lists are filled before anything is selected in them, and the interlocks run once all
// values and defaults are in place.
void AdvancedEditDlg::LoadSettings(const TintkitSettings& cur, const TintkitSettings& reset, bool cmykLinkMode,
                                   bool rgbLinkMode, bool refreshMarks) {
  const TintkitOptions& c = m_data.Choices();
  // In job mode this copy holds the record as it stood before the next change; OnControlChanged
  // passes it to the rules and then renews it.
  m_copy = cur;
  // The colour input page.
  m_input->LoadChoices(c);
  m_s.cmykEmbedded.offered = c.hasEmbeddedCMYK != 0;
  m_s.rgbEmbedded.offered = c.hasEmbeddedRGB != 0;
  m_s.blackPoint.offered = c.hasBlackPointCompCMYK != 0;
  m_s.paperSim.offered = c.hasPaperSim != 0;
  m_s.outputIntent.offered = c.hasUsePDFXOutputIntent != 0;
  m_s.rgbEmbedded.enabled = m_s.rgbEmbedded.offered;
  m_s.cmykEmbedded.enabled = m_s.cmykEmbedded.offered;
  m_s.rgbLinkMode = rgbLinkMode;
  m_s.separate.enabled = !rgbLinkMode;
  FillSource(m_s.rgbSource, c.rgbOverrideNames, cur.rgbOverride);
  m_s.cmykLinkMode = cmykLinkMode;
  FillAndSelect(m_s.intent, c.colorRendDictNames, cur.colorRendDict);
  m_s.rgbEmbedded.checked = cur.embeddedRGB != 0;
  m_s.separate.checked = cur.rgbSep != 0;
  // A list with a single method offers no choice, so fewer than two names leave it empty.
  m_s.method.Fill(c.simSpeedNames.size() >= 2 ? c.simSpeedNames : wxArrayString());
  m_s.method.Select(cur.simSpeed);
  m_s.blackPoint.checked = cur.blackPointCompCMYK != 0;
  m_s.paperSim.checked = cur.paperSim != 0;
  FillSource(m_s.cmykSource, c.simulationNames, cur.simulation);
  // Depends on the CMYK source that is really shown, which can be the first item instead of the
  // record's value, so it must follow the filling of that list.
  m_s.method.enabled = !m_data.SkipsConversion(m_s.cmykSource.Shown());
  m_s.cmykEmbedded.checked = m_s.cmykEmbedded.offered && cur.embeddedCMYK != 0;
  m_s.outputIntent.checked = cur.usePDFXOutputIntent != 0;
  m_s.spot.checked = cur.spotColors != 0;
  // The record's sources are kept apart from the lists, because in link mode the lists hold device
  // links instead.
  m_s.rememberedCmykSource = cur.simulation;
  m_s.rememberedRgbSource = cur.rgbOverride;
  // The gray and black page.
  m_gray->LoadChoices(c);
  m_s.rgbGrayOffered = c.hasKOnlyGrayRGB != 0;
  m_s.cmykGrayOffered = c.hasKOnlyGrayCMYK != 0;
  // The two gray lists go together: if either is not offered or has no names, both are left empty.
  bool gray = c.hasKOnlyGrayRGB && c.hasKOnlyGrayCMYK && !c.kOnlyGrayRGBNames.empty() && !c.kOnlyGrayCMYKNames.empty();
  FillAndSelect(m_s.rgbGray, gray ? c.kOnlyGrayRGBNames : wxArrayString(), cur.kOnlyGrayRGB);
  FillAndSelect(m_s.cmykGray, gray ? c.kOnlyGrayCMYKNames : wxArrayString(), cur.kOnlyGrayCMYK);
  FillAndSelect(m_s.pureBlack, c.pureBlackNames, cur.pureBlack);
  m_s.pureBlack.enabled = !c.pureBlackNames.empty();
  FillAndSelect(m_s.overprint, c.blkOvpCtrlNames, cur.blkOvpCtrl);
  // Must come after the overprint list is filled, since it picks an overprint item from that list.
  SelectBlackText(cur.pureBlack);
  // The output page.
  m_s.output.Fill(c.outProfileNames);
  // A profile that is no longer in the list falls back to the first item. An empty value selects
  // nothing here.
  if (!cur.outProfile.empty() && !m_s.output.Select(cur.outProfile)) m_s.output.SelectFirst();
  m_s.mediaProfiles.checked = cur.reserved11 != 0;
  ShowState();
  // The replay goes through OnControlChanged, so opening with a link mode on sets m_modified, and
  // OK then stores the record even if the user touched nothing.
  ReplayDeviceLinkModes(cur.outProfile);
  m_s.rgbLinkButtonEnabled = m_data.HasRgbDeviceLinks();
  m_s.cmykLinkButtonEnabled = m_data.HasCmykDeviceLinks();
  m_s.cmykSource.defaultItem = reset.simulation;
  m_s.method.defaultItem = reset.simSpeed;
  m_s.rgbSource.defaultItem = reset.rgbOverride;
  m_s.intent.defaultItem = reset.colorRendDict;
  m_s.rgbGray.defaultItem = reset.kOnlyGrayRGB;
  m_s.cmykGray.defaultItem = reset.kOnlyGrayCMYK;
  m_s.pureBlack.defaultItem = reset.pureBlack;
  m_s.overprint.defaultItem = reset.blkOvpCtrl;
  m_rules.MarkLinkedProfile(String());
  m_s.output.defaultItem = reset.outProfile;
  m_rules.UpdateInterlocks(cmykLinkMode, rgbLinkMode);
  m_rules.UpdatePaperSimulation();
  // SelectBlackText may have picked another overprint item earlier. The record's own value is put
  // back here, provided its black setting keeps pure black.
  SelectBlackOverprint(m_data.KeepsPureBlack(cur.pureBlack) ? cur.blkOvpCtrl : String());
  // Marks are worked out only in job mode and on request. OnDefaults passes false, so the marks
  // from the earlier load stay in use.
  if (m_jobMode && refreshMarks) MarkAllConflictingChoices();
  // With neither gray setting offered, the second page has only black settings left, and its title
  // says so.
  if (!c.hasKOnlyGrayRGB && !c.hasKOnlyGrayCMYK) m_notebook->SetPageText(1, Tr("Black Processing"));
  m_rules.BuildInterlockMessage();
  ShowState();
  if (!m_s.interlockMessage.empty()) ShowWarningOnPages();
  ITintkit2* kit = m_data.Kit();
  // Opens the page that holds the setting the caller asked for. Value 11 is the position of
  // reserved11, which the output page shows as its media profiles box. Other values, and -1
  // without a kit, leave the selected page alone.
  int start = kit ? kit->GetInitialSetting() : -1;
  if (start == kTintOutProfile || start == 11)
    m_notebook->SetSelection(2);
  else if (start == kTintPureBlack || start == kTintBlkOvpCtrl || start == kTintKOnlyGrayRGB ||
           start == kTintKOnlyGrayCMYK)
    m_notebook->SetSelection(1);
}

void AdvancedEditDlg::ReplayDeviceLinkModes(const String& output) {
  // The link modes replay as the user's clicks would, and so count as a change.
  if (m_s.cmykLinkMode) {
    wxCommandEvent click(wxEVT_RADIOBUTTON, ID_EDIT_CMYK_LINK_MODE);
    // ProcessEvent returns only after OnControlChanged has finished, so the lists are already in
    // link mode when the next step runs.
    GetEventHandler()->ProcessEvent(click);
  }
  if (m_s.rgbLinkMode) {
    wxCommandEvent click(wxEVT_RADIOBUTTON, ID_EDIT_RGB_LINK_MODE);
    GetEventHandler()->ProcessEvent(click);
  }
  // Selects the record's output profile again, whatever the replayed clicks did to the selection.
  m_s.output.Select(output);
  // With both link modes on, the output change is replayed too, so that its rule runs for the
  // record's profile.
  if (m_s.cmykLinkMode && m_s.rgbLinkMode) {
    wxCommandEvent change(wxEVT_COMBOBOX, ID_EDIT_OUTPUT);
    change.SetString(output);
    GetEventHandler()->ProcessEvent(change);
  }
  ShowState();
}

void AdvancedEditDlg::SelectBlackText(const String& text) {
  m_s.pureBlack.Select(text);
  // Overprint has a meaning only while black text stays pure black. For other values it is cleared
  // and disabled, with -1 standing for no selection.
  if (!m_data.KeepsPureBlack(text)) {
    m_s.overprint.selection = -1;
    m_s.overprint.enabled = false;
    return;
  }
  m_s.overprint.enabled = true;
  // The item is chosen from the one now shown, the default and the list. If nothing fits, or the
  // list doesn't have it, the selection stays empty.
  const String shown =
      ColorSetupData::OverprintToShow(m_s.overprint.Shown(), m_s.overprint.defaultItem, m_s.overprint.items);
  if (shown.empty() || !m_s.overprint.Select(shown)) m_s.overprint.selection = -1;
}

void AdvancedEditDlg::SelectBlackOverprint(const String& text) {
  // Relies on SelectBlackText having set the enabled flag, so that one has to be called first.
  if (m_s.overprint.enabled)
    m_s.overprint.Select(text);
  else
    m_s.overprint.selection = -1;
}

// Goes to the rules without passing through OnControlChanged, so m_modified keeps its value.
void AdvancedEditDlg::SelectDeviceLink(const String& name, bool cmyk) {
  m_rules.SelectDeviceLink(name, cmyk);
  ShowState();
}

void AdvancedEditDlg::OnOutputProfileChanged(const String& output) {
  m_rules.OnOutputProfileChanged(output);
  ShowState();
}

void AdvancedEditDlg::OnDeviceLinksChanged() {
  m_rules.OnDeviceLinksChanged();
  ShowState();
}

void AdvancedEditDlg::MarkAllConflictingChoices() {
  // Marks are stored under the setting's code and replaced as a whole. A code without an entry
  // leaves its box unmarked by ShowState.
  for (int32_t code : ColorSetupData::MarkedCodes()) m_marks[code] = m_data.ConflictMarks(code);
}

// Copies one way, from the state to the controls. Code that changes m_s must call this afterwards,
// or the pages keep showing the old values.
void AdvancedEditDlg::ShowState() {
  m_input->ShowState(m_s);
  m_gray->ShowState(m_s);
  m_output->ShowState(m_s);
  // Lists in link mode show device links: no constraint marks there.
  auto markAny = [this](int32_t code, AEImageComboBox* box) {
    // Looks the code up with find, because the index operator would add an empty entry for each
    // code without marks.
    auto marks = m_marks.find(code);
    if (marks != m_marks.end()) box->UpdateItemMarks(marks->second);
  };
  if (!m_s.cmykLinkMode) markAny(kTintSimulation, m_input->cmykSource);
  if (!m_s.rgbLinkMode) markAny(kTintRGBOverride, m_input->rgbSource);
  markAny(kTintColorRendDict, m_input->intent);
  markAny(kTintSimSpeed, m_input->method);
  markAny(kTintOutProfile, m_output->output);
  markAny(kTintKOnlyGrayRGB, m_gray->rgbGray);
  markAny(kTintKOnlyGrayCMYK, m_gray->cmykGray);
  markAny(kTintPureBlack, m_gray->blackText);
  markAny(kTintBlkOvpCtrl, m_gray->overprint);
}

void AdvancedEditDlg::ShowWarningOnPages() {
  for (EditPageBase* page : {static_cast<EditPageBase*>(m_input), static_cast<EditPageBase*>(m_gray),
                             static_cast<EditPageBase*>(m_output)})
    page->ShowWarning(m_s.interlockMessage, true);
}

void AdvancedEditDlg::OnControlChanged(wxCommandEvent& event) {
  // Set for every control event, the replayed ones included, and not cleared if the user goes back
  // to the old value.
  m_modified = true;
  const int id = event.GetId();
  const String text = event.GetString();
  const bool on = event.GetInt() != 0;
  switch (id) {
    case ID_EDIT_CMYK_SOURCE_MODE: m_rules.SelectCmykSourceMode(); break;
    case ID_EDIT_CMYK_LINK_MODE: m_rules.SelectCmykLinkMode(); break;
    case ID_EDIT_RGB_SOURCE_MODE: m_rules.SelectRgbSourceMode(); break;
    case ID_EDIT_RGB_LINK_MODE: m_rules.SelectRgbLinkMode(); break;
    case ID_EDIT_CMYK_SOURCE:
      // The list takes the new text before the rule runs, so the rule finds the state already
      // changed. The RGB source and output cases keep the same order.
      m_s.cmykSource.Select(text);
      m_rules.OnCmykSourceChanged(text);
      break;
    case ID_EDIT_RGB_SOURCE:
      m_s.rgbSource.Select(text);
      m_rules.OnRgbSourceChanged(text);
      break;
    case ID_EDIT_OUTPUT:
      m_s.output.Select(text);
      m_rules.OnOutputProfileChanged(text);
      break;
    case ID_EDIT_METHOD:
      m_s.method.Select(text);
      // The method affects paper simulation only, which is why the interlock update further down
      // leaves this id out.
      m_rules.UpdatePaperSimulation();
      break;
    case ID_EDIT_INTENT: m_s.intent.Select(text); break;
    case ID_EDIT_RGB_GRAY: m_s.rgbGray.Select(text); break;
    case ID_EDIT_CMYK_GRAY: m_s.cmykGray.Select(text); break;
    // Goes through SelectBlackText and not straight to the list, because overprint has to follow
    // the black setting.
    case ID_EDIT_BLACK_TEXT: SelectBlackText(text); break;
    case ID_EDIT_OVERPRINT: m_s.overprint.Select(text); break;
    case ID_EDIT_CMYK_EMBEDDED:
      // A click on a setting that isn't offered is dropped, and ShowState then puts the box back
      // to the stored state.
      if (m_s.cmykEmbedded.offered) m_s.cmykEmbedded.checked = on;
      break;
    case ID_EDIT_PAPER_SIM: m_s.paperSim.checked = on; break;
    case ID_EDIT_OUTPUT_INTENT: m_s.outputIntent.checked = on; break;
    case ID_EDIT_RGB_EMBEDDED:
      if (m_s.rgbEmbedded.offered) m_s.rgbEmbedded.checked = on;
      break;
    case ID_EDIT_SEPARATE: m_s.separate.checked = on; break;
    case ID_EDIT_SPOT: m_s.spot.checked = on; break;
    case ID_EDIT_MEDIA_PROFILES: m_s.mediaProfiles.checked = on; break;
    case ID_EDIT_BLACK_POINT: m_s.blackPoint.checked = on; break;
    default: break;
  }
  // Here m_copy still holds the record from before this change. It is renewed only after the
  // interlocks have run, so it also takes in what they altered.
  if (m_jobMode) m_rules.CommitPageValues(m_copy);
  if (id != ID_EDIT_METHOD) m_rules.UpdateInterlocks(m_s.cmykLinkMode, m_s.rgbLinkMode);
  if (m_jobMode) m_copy = m_rules.ReadSettings();
  m_rules.BuildInterlockMessage();
  ShowState();
}

void AdvancedEditDlg::OnOK(wxCommandEvent&) {
  m_accepted = true;
  // Without a change the dialog ends as if cancelled, so the caller has nothing to apply.
  // m_accepted still records that OK was pressed.
  if (!m_modified) {
    EndModal(wxID_CANCEL);
    return;
  }
  TintkitSettings record = m_rules.ReadSettings();
  // In link mode the list shows a device link, so its text is kept as the link's name. Outside
  // link mode the stored names are left alone.
  if (m_s.cmykLinkMode) m_data.SetCmykDeviceLinkName(m_s.cmykSource.Shown());
  if (m_s.rgbLinkMode) m_data.SetRgbDeviceLinkName(m_s.rgbSource.Shown());
  m_data.SetWorkingSettings(record);
  m_data.SetDeviceLinkStates(m_s.cmykLinkMode, m_s.rgbLinkMode);
  EndModal(wxID_OK);
}

void AdvancedEditDlg::OnDefaults(wxCommandEvent&) {
  String question = m_jobMode ? Tr("Reset the color management system to Server Defaults?")
                              : Tr("Reset the color management system to the factory settings?");
  if (qvos::ShowPrompt(question, Tr("Color Management"), wxYES_NO | wxICON_WARNING, this) == wxNO) return;
  m_modified = true;
  // The button stays disabled while events are handled in Yield, so a second click can't start
  // another reset inside this one. Update repaints it at once, before the slow part.
  m_defaults->Disable();
  m_defaults->Update();
  if (wxTheApp) wxTheApp->Yield(true);
  // In job mode the server's defaults are fetched into m_data first. Otherwise the defaults
  // already held there are used.
  if (m_jobMode && m_data.Kit()) m_data.Kit()->GetDefaultSettings(m_data.Defaults());
  TintkitSettings defaults = m_data.Defaults();
  // The same record serves as both values and defaults, so each list ends up on its default item.
  // Both link modes are switched off.
  LoadSettings(defaults, defaults, false, false, false);
  if (m_jobMode) m_rules.CommitPageValues(m_copy);
  ShowState();
  m_defaults->Enable();
}

EditPageBase* AdvancedEditDlg::PageOf(int id) const {
  // Relies on the ids of a page's controls being numbered in one run, so a new id in the middle
  // joins that page. The black point id lies outside the run and is named separately.
  if ((id >= ID_EDIT_CMYK_SOURCE_MODE && id <= ID_EDIT_SPOT) || id == ID_EDIT_BLACK_POINT) return m_input;
  if (id >= ID_EDIT_RGB_GRAY_LABEL && id <= ID_EDIT_OVERPRINT) return m_gray;
  if (id == ID_EDIT_OUTPUT || id == ID_EDIT_MEDIA_PROFILES) return m_output;
  return nullptr;
}

void AdvancedEditDlg::OnOptionHover(wxCommandEvent& event) {
  const int id = event.GetId();
  // An id of -1 means the pointer is over no option. The warning, if there is one, then replaces
  // the description.
  if (id == -1) {
    if (!m_s.interlockMessage.empty()) ShowWarningOnPages();
    return;
  }
  const FlowList* list = id == ID_EDIT_CMYK_SOURCE   ? &m_s.cmykSource
                         : id == ID_EDIT_RGB_SOURCE  ? &m_s.rgbSource
                         : id == ID_EDIT_OUTPUT      ? &m_s.output
                                                     : nullptr;
  // Only the two sources and the output can miss a profile. An empty choice that isn't the
  // preserve setting gets the message instead of the usual description.
  if (list && list->Shown().empty() && !m_data.IsPreserveDocumentSetting(id)) {
    EditPageBase* page = PageOf(id);
    // The message is wrapped by measuring text on the page that shows it, so the line breaks fit
    // that page's font.
    wxWindow* measure = page;
    page->ShowWarning(m_data.GetMissingProfileMessage(
                          id, 480,
                          [measure](const String& t, int w) { return WrapLinesToWidth(*measure, t, w); },
                          [measure](const String& t, int w) { return WrapToOneLine(*measure, t, w); }),
                      false);
    return;
  }
  String text;
  // If there is no description, or the id belongs to no page, the text on the page stays as it
  // was.
  if (DescribeOption(id, m_jobMode, *this, text))
    if (EditPageBase* page = PageOf(id)) page->ShowDescription(text);
}

void AdvancedEditDlg::OnMouse(wxMouseEvent&) {
  // Brings the warning back after a description has taken its place.
  if (!m_s.interlockMessage.empty()) ShowWarningOnPages();
}

// Gives the display text of a list setting as it stands now, saved or not. The on/off settings,
// such as kTintPaperSim, have no text and give an empty string.
String AdvancedEditDlg::GetOptionValue(int32_t code) const {
  switch (code) {
    case kTintRGBOverride: return m_s.rgbSource.Shown();
    case kTintColorRendDict: return m_s.intent.Shown();
    case kTintSimulation: return m_s.cmykSource.Shown();
    case kTintSimSpeed: return m_s.method.Shown();
    case kTintOutProfile: return m_s.output.Shown();
    case kTintPureBlack: return m_s.pureBlack.Shown();
    case kTintBlkOvpCtrl: return m_s.overprint.Shown();
    case kTintKOnlyGrayRGB: return m_s.rgbGray.Shown();
    case kTintKOnlyGrayCMYK: return m_s.cmykGray.Shown();
    default: return String();
  }
}

String AdvancedEditDlg::OptionKey(int32_t code, const String& text) const {
  // The two source settings have their own translation. The output profile goes the general way
  // with the other lists.
  if (code == kTintRGBOverride || code == kTintSimulation) return m_data.TranslateProfileChoice(code, text, true);
  return m_data.TranslateChoice(code, text, true);
}

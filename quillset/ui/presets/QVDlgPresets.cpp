/*
 * Runs the modal dialog that lists presets of kind 2, shows the selected one's settings, and
 * deletes, renames, exports or imports them. OnButton routes each button to its action; deleting,
 * renaming and exporting go through the owner, while importing goes through the session. The list
 * box is the working copy of the names, so an action has to change both the stored presets and the
 * rows, then bring the details and buttons back in line. m_changed notes that an action may have
 * altered the presets, and m_current follows the current preset through renames. Questions to the
 * user about files and duplicates pass through replaceable askers.
 */
#include "quillset/ui/presets/QVDlgPresets.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/uibase/controls/Dialog.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/LanguageFolders.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include "quillset/uibase/controls/TimeText.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/presets/PresetDescription.h"
#include "quillset/ui/presets/PresetRules.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// The height that ToggleDetails adds or removes and that CreateControls subtracts for the minimum
// size. Both must use the same value, or the collapsed dialog would not fit its minimum.
constexpr int kDetailsHeight = 210;
const wxColour kArrowColour(100, 100, 100);

// The function-local static is built on first use, so an asker can be set at any time without
// depending on the initialisation order of other files.
qv::Seam<PresetFileAsker>& FileAsker() {
  static qv::Seam<PresetFileAsker> asker;
  return asker;
}
qv::Seam<DuplicateAsker>& Duplicates() {
  static qv::Seam<DuplicateAsker> asker;
  return asker;
}

String StripAmpersands(const String& text) {
  String out = text;
  out.Replace(L"&", String());
  return out;
}

// An asker that has been set answers in place of the file dialog, and its result is passed on
// unchanged. When the user leaves the file dialog without OK, `path` keeps its value.
bool AskFile(wxWindow* parent, bool save, const String& message, String& path) {
  if (FileAsker()) return FileAsker()(parent, save, message, path);
  wxFileDialog dialog(parent, message, wxEmptyString, L"Presets.xml", L"*.xml",
                      save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST),
                      wxDefaultPosition, wxDefaultSize, "filedlg");
  // The wildcard is read back from the dialog rather than taken from the literal above, because
  // the dialog may have expanded it with a description, and it is those words that get rearranged.
  if (GetLanguageFolders().GetLanguageCode().CmpNoCase(L"fr") == 0)
    dialog.SetWildcard(qvpresets::FrenchWildcard(dialog.GetWildcard()));
  if (dialog.ShowModal() != wxID_OK) return false;
  path = dialog.GetPath();
  return true;
}

// Returns the id of the button that ended the question, which is what ImportAnswers::Answer
// switches on. The box is read after ShowModal returns, while the dialog object still exists.
int AskDuplicate(wxWindow* parent, const String& name, bool& applyToAll) {
  if (Duplicates()) return Duplicates()(parent, name, applyToAll);
  QVDlgPresetsWarning warning(parent, wxID_ANY, TranslateLabel(L"Import Local Presets"),
                              wxString::Format(TranslateLabel(L"The preset \"%s\" already exists."), wxString(name)));
  const int result = warning.ShowModal();
  applyToAll = warning.IsApplyToAll();
  return result;
}

// The usage entry names only the chosen action, never a preset.
void Track(const wchar_t* option) { qvmain::ReportUsage(L"Manage Preset", {{L"option", option}}, {}); }

}  // namespace

PresetFileAsker SetPresetFileAsker(PresetFileAsker asker) {
  return FileAsker().Set(std::move(asker));
}

DuplicateAsker SetDuplicateAsker(DuplicateAsker asker) {
  return Duplicates().Set(std::move(asker));
}

// ---- the duplicate question ------------------------------------------------------------

QVDlgPresetsWarning::QVDlgPresetsWarning(wxWindow* parent, int id, const wxString& title, const wxString& message,
                                         const wxPoint& pos, const wxSize& size, long style)
    : CUDialog(parent, id, title, pos, size, style, "dialog") {
  // Two columns: the icon and the message in the first row, then the question and the check box,
  // each after a spacer that fills the icon's column so that they line up under the message.
  auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  const wxBitmap warningIcon = wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX, FromDIP(wxSize(32, 32)));
  grid->Add(new wxStaticBitmap(this, wxID_ANY, warningIcon, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
            wxALL | wxALIGN_CENTER, FromDIP(5));
  auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
  auto* text = MakeKept<wxStaticText>(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  // Wrapped before SetSizerAndFit below, so the fitted height includes the extra lines of a long
  // preset name.
  text->Wrap(FromDIP(400));
  messageRow->SetMinSize(FromDIP(400), -1);
  messageRow->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  grid->Add(messageRow, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  grid->AddStretchSpacer();
  auto* questionRow = new wxBoxSizer(wxHORIZONTAL);
  questionRow->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Would you like to replace the existing preset?")), 0,
                   wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  grid->Add(questionRow, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(10));
  grid->AddStretchSpacer();
  auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
  m_check = MakeKept<wxCheckBox>(this, 101, StripAmpersands(L"Apply to all duplicates"), wxDefaultPosition, wxDefaultSize,
                           0, wxDefaultValidator, "check");
  checkRow->Add(m_check, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  grid->Add(checkRow, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* yes =
      MakeKept<wxButton>(this, wxID_YES, L"Yes", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  yes->SetDefault();
  buttons->Add(yes, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  buttons->Add(
      MakeKept<wxButton>(this, wxID_NO, L"No", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"), 0,
      wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  buttons->Add(MakeKept<wxButton>(this, ID_DIALOG_CANCEL, StripAmpersands(L"&Cancel"), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "button"),
               0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(5));
  outer->Add(grid, 0, wxALL | wxALIGN_RIGHT, FromDIP(5));
  outer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, FromDIP(5));
  SetSizerAndFit(outer);
  // Each button ends the dialog with its own id. `button` is captured by value because the loop
  // variable is gone when the click arrives.
  const int answers[] = {wxID_YES, wxID_NO, ID_DIALOG_CANCEL};
  for (int button : answers)
    Bind(wxEVT_BUTTON, [this, button](wxCommandEvent&) { EndModal(button); }, button);
  // The state is kept in a member as the box changes, so the caller can ask for it after the
  // dialog has closed.
  m_check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_applyToAll = e.IsChecked(); });
  PlaceOnScreen();
}

// ---- the manage dialog ---------------------------------------------------------------------

QVDlgPresets::QVDlgPresets(int session, wxWindow* parent, QVPresetBase* owner, const wxString& title,
                           const String& current)
    : QVDlgContainer(session, parent, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_owner(owner),
      m_current(current) {
  // The ids must exist before CreateControls, which gives them to the buttons; UpdateButtons and
  // OnButton later recognise the buttons by them. Without a session or a resource manager the
  // toolkit supplies the ids.
  QVUISession* s = GetUISession(session);
  if (QVResourceManager* resources = s ? s->GetResourceManager() : nullptr) {
    m_deleteId = static_cast<int>(resources->NewControlID());
    m_renameId = static_cast<int>(resources->NewControlID());
    m_importId = static_cast<int>(resources->NewControlID());
    m_exportId = static_cast<int>(resources->NewControlID());
  } else {
    m_deleteId = NewControlId();
    m_renameId = NewControlId();
    m_importId = NewControlId();
    m_exportId = NewControlId();
  }
  CreateControls();
  Bind(wxEVT_BUTTON, &QVDlgPresets::OnButton, this);
  // This fires for the user's selections only. SetSelection sends no event, so code that selects a
  // row has to call ShowPresetDetails itself.
  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
    e.Skip();
    ShowPresetDetails(m_list->GetString(static_cast<unsigned>(e.GetSelection())));
  });
  // Filling comes before UpdateButtons, which reads the selection and the row count that the fill
  // leaves behind.
  FillPresetList(current, true);
  UpdateButtons();
}

void QVDlgPresets::CreateControls() {
  auto* main = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* label = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Presets") + Translate(L":"));
  left->Add(label);
  // The list follows the width of the owner's preset choice, so that names that fit there fit
  // here; 200 serves when there is no owner or its control is of another type.
  int width = 200;
  if (m_owner)
    if (auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(m_owner->GetChoice())) width = choice->GetBestListWidth();
  m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(width + 30, FromDIP(160)), 0, nullptr, wxLB_SINGLE,
                         wxDefaultValidator, "listBox");
  qvui::SetReaderName(m_list, label->GetLabel());
  left->Add(m_list, 0, wxTOP, FromDIP(2));
  row->Add(left, 0, wxTOP | wxLEFT, FromDIP(10));
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto button = [this](int id, const wxString& text) {
    return MakeKept<wxButton>(this, id, TranslateLabel(text), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "button");
  };
  // The top margin is the label's height and a little more, which starts the column of buttons
  // beside the list instead of beside its label.
  right->Add(button(m_deleteId, L"De&lete"), 0, wxEXPAND | wxTOP, label->GetBestSize().y + FromDIP(6));
  right->Add(button(m_renameId, TranslateLabel(L"&Rename") + L"..."), 0, wxEXPAND | wxTOP, FromDIP(4));
  right->Add(button(m_importId, L"&Import All"), 0, wxEXPAND | wxTOP, FromDIP(4));
  wxButton* exportAll = button(m_exportId, L"&Export All");
  right->Add(exportAll, 0, wxEXPAND | wxTOP, FromDIP(4));
  // The gap pushes Close towards the lower end of the list. At 100% scaling, buttons 30 high leave
  // 152 - 90 = 62; buttons 50 high would leave 2, so the usual gap of 4 applies.
  right->Add(button(ID_DIALOG_CANCEL, L"&Close"), 0, wxEXPAND | wxTOP,
             std::max(FromDIP(4), FromDIP(152) - 3 * exportAll->GetBestSize().y));
  row->Add(right, 0, wxALL, FromDIP(10));
  main->Add(row);
  auto* heading = new wxBoxSizer(wxHORIZONTAL);
  m_arrow = new CNBitmapExpandButton;
  m_arrow->Create(this, wxID_ANY, 4, FromDIP(wxSize(10, 10)), 5, wxSize(), kArrowColour, GetBackgroundColour());
  heading->Add(m_arrow, 0, wxTOP | wxALIGN_CENTER_VERTICAL, FromDIP(2));
  auto* details = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Details"));
  qvui::SetReaderName(m_arrow, details->GetLabel());
  heading->Add(details, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
  main->Add(heading, 0, wxLEFT | wxRIGHT, FromDIP(10));
  // The negative spacer draws the separator line up towards the heading.
  main->Add(0, -FromDIP(2));
  auto* lineBox = new wxBoxSizer(wxVERTICAL);
  lineBox->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND | wxRIGHT, FromDIP(10));
  // The indent starts the line to the right of the heading's text: the arrow and the word, the
  // heading's margins of 10 and 4, and a gap of 2 make up the 16.
  main->Add(lineBox, 0, wxEXPAND | wxLEFT, m_arrow->GetSize().x + details->GetBestSize().x + FromDIP(16));
  m_details = new CNText(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(200)), wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
  // The toolkit draws no frame round a plain scrolled window: the list's
  // own background marks out the box its lines scroll in.
  m_details->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  // Proportion 1 gives the details pane whatever height the dialog gains or loses, so resizing in
  // ToggleDetails affects this pane and not the list.
  main->Add(m_details, 1, wxEXPAND | wxALL, FromDIP(10));
  // The fitted size is the expanded one; the details arrow takes the dialog
  // down by the details' height, so that height is no minimum.
  SetSizer(main);
  Fit();
  SetMinSize(wxSize(GetSize().x, GetSize().y - FromDIP(kDetailsHeight)));
}

// Reloads the names from the owner and selects `select`, compared without case, or else the first
// row. Without an owner the list stays empty.
void QVDlgPresets::FillPresetList(const String& select, bool constructing) {
  m_list->Clear();
  std::vector<String> names;
  if (m_owner) m_owner->GetPresetNames(names, 2);
  int chosen = -1;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].CmpNoCase(select) == 0) chosen = static_cast<int>(i);
  // The list has no sorting style, so an index into `names` is used as the row number below. The
  // entries must be in before SetSelection.
  cnlists::AppendEntries(m_list, cnlists::ToArray(names));
  if (names.empty()) {
    // With nothing to show, the dialog opens with its details toggled. ToggleDetails flips the
    // state and does not force it, so calling it on later fills too would switch the pane back and
    // forth.
    if (constructing) ToggleDetails();
  } else {
    if (chosen < 0) chosen = 0;
    m_list->SetSelection(chosen);
    ShowPresetDetails(names[static_cast<size_t>(chosen)]);
  }
  // Done last, so the arrow matches m_expanded whether or not the branch above toggled it.
  m_arrow->SetExpanded(m_expanded);
  m_arrow->SetupArrowBitmap(m_arrow->GetArrowFlag(), m_expanded ? 4 : 2, FromDIP(wxSize(10, 10)), 5, kArrowColour,
                            wxSize());
  m_arrow->Refresh();
}

// Rebuilds the pane from nothing: name, time and separator line, then the description. An empty
// name just clears it, which is how the pane is emptied after the last preset is deleted.
void QVDlgPresets::ShowPresetDetails(const String& name) {
  m_details->m_arrLines.Clear();
  m_details->m_arrFonts.clear();
  if (!name.empty()) {
    const String colonBlank = Translate(L": ");
    m_details->m_arrLines.Add(Translate(L"Preset Name") + colonBlank + name);
    String stamp;
    QVUISession* s = GetUISession(GetInstance());
    // Without a session or model the stamp stays empty and is formatted as it is.
    if (const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr) model->GetTemplateTimeStamp(name, stamp);
    m_details->m_arrLines.Add(Translate(L"Last Modified") + colonBlank + FormatTimestampText(stamp));
    String separator = L"----------";
    // The room left for the separator excludes the scrollbar's width, so the line still fits once
    // a long description brings the scrollbar up.
    const int room = m_details->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - 10;
    // Bounded: a font that measures nothing must not loop for ever.
    for (int i = 0; i < 1000 && GetTextExtent(separator + L"--").x < room; ++i) separator += L"--";
    m_details->m_arrLines.Add(separator);
    std::vector<String> lines;
    std::vector<T_Fonts> fonts;
    const size_t offset = m_details->m_arrLines.size();
    qvpresets::DescriptionSource source;
    source.session = GetInstance();
    // parentWindow is tested before it is called, as the owner may not have set it. The frame then
    // stays null, which DescriptionSource allows.
    if (m_owner && m_owner->parentWindow) source.frame = FindFrameOf(m_owner->parentWindow());
    qvpresets::ReadPresetSettings(source, name, 2, lines, fonts, true);
    // Records for the first lines' plain font, then the description's own.
    m_details->m_arrFonts.push_back(T_Fonts{0, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), *wxBLACK});
    for (const String& l : lines) m_details->m_arrLines.Add(l);
    // Each record is taken by value, so shifting its line leaves `fonts` untouched. If the
    // previous record has the same line, the new one replaces it, which leaves no two neighbouring
    // records for one line.
    for (T_Fonts f : fonts) {
      f.line += static_cast<int>(offset);
      if (!m_details->m_arrFonts.empty() && m_details->m_arrFonts.back().line == f.line)
        m_details->m_arrFonts.back() = f;
      else
        m_details->m_arrFonts.push_back(f);
    }
  }
  m_details->ClearLines();
}

// Delete and Rename need a selected row, Export only a list that is not empty, and Import is left
// alone because it also works on an empty list.
void QVDlgPresets::UpdateButtons() {
  const bool selected = m_list->GetSelection() != wxNOT_FOUND;
  if (wxWindow* w = FindWindow(m_deleteId)) w->Enable(selected);
  if (wxWindow* w = FindWindow(m_renameId)) w->Enable(selected);
  if (wxWindow* w = FindWindow(m_exportId)) w->Enable(m_list->GetCount() > 0);
  // Gives the keyboard a usable target when nothing is selected, for instance after the last
  // preset was deleted with the Delete button, which is now disabled.
  if (!selected)
    if (wxWindow* close = FindWindow(ID_DIALOG_CANCEL)) close->SetFocus();
}

wxWindow* QVDlgPresets::GetDetailsArrow() const { return m_arrow; }

// Flips the state and changes the height by the same scaled amount both ways, so two calls restore
// the size: at 100% scaling 500 becomes 290 and then 500 again. It needs m_arrow and the fitted
// size, so it may run only after CreateControls.
void QVDlgPresets::ToggleDetails() {
  const wxSize size = GetSize();
  m_expanded = !m_expanded;
  m_arrow->SetExpanded(m_expanded);
  m_arrow->SetupArrowBitmap(m_arrow->GetArrowFlag(), m_expanded ? 4 : 2, FromDIP(wxSize(10, 10)), 5, kArrowColour,
                            wxSize());
  SetSize(size.x, size.y + (m_expanded ? 1 : -1) * FromDIP(kDetailsHeight));
  m_arrow->Refresh();
}

void QVDlgPresets::OnButton(wxCommandEvent& event) {
  const int id = event.GetId();
  // When ClosePopupsOnDialogButton returns true the click is used up: neither the code below nor a
  // later handler sees it.
  if ((id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL) && ClosePopupsOnDialogButton(id)) return;
  // The ids are handed out at run time, so they cannot be case labels of a switch. Track runs once
  // the action returns and counts the click, whatever the user answered in between.
  if (id == m_deleteId) {
    DeleteSelectedPreset();
    Track(L"Delete");
  } else if (id == m_renameId) {
    RenameSelectedPreset();
    Track(L"Rename");
  } else if (id == m_exportId) {
    ExportPresets();
    Track(L"Export");
  } else if (id == m_importId) {
    ImportPresets();
    Track(L"Import");
  } else if (event.GetEventObject() == m_arrow) {
    ToggleDetails();
  }
  // Passes the click on, so that the base classes can still act on it, as with Close, for which
  // this handler has no branch.
  event.Skip();
}

void QVDlgPresets::DeleteSelectedPreset() {
  const int row = m_list->GetSelection();
  if (row == wxNOT_FOUND || !m_owner) return;
  if (qvos::ShowPrompt(Translate(L"Are you sure that you want to delete the preset?"), GetTitle(),
                       wxYES_NO | wxICON_WARNING, this) != wxYES)
    return;
  // The name is read from the row, so the preset goes first and the row after it.
  m_owner->DeletePreset(m_list->GetString(static_cast<unsigned>(row)), 2);
  m_list->Delete(static_cast<unsigned>(row));
  m_changed = true;
  if (m_list->GetCount() == 0) {
    ShowPresetDetails(String());
    UpdateButtons();
    return;
  }
  // The row number stays, which selects the preset that moved up; only after deleting the last row
  // does it step back. Of four rows, deleting row 1 selects 1 again, and deleting row 3 leaves
  // three rows and selects 2.
  const int next = std::min(row, static_cast<int>(m_list->GetCount()) - 1);
  m_list->SetSelection(next);
  ShowPresetDetails(m_list->GetString(static_cast<unsigned>(next)));
}

void QVDlgPresets::RenameSelectedPreset() {
  const int row = m_list->GetSelection();
  if (row == wxNOT_FOUND || !m_owner) return;
  const String old = m_list->GetString(static_cast<unsigned>(row));
  String name = old;
  bool server = false;
  // `name` goes in as the old name and comes back as the typed one. A refusal returns before the
  // list or the presets are touched.
  if (!m_owner->AskPresetName(this, Translate(L"Rename Preset"), name, server)) return;
  // Searched before the row gets its new text; afterwards the renamed row itself could be the
  // match and hide the other preset of that name.
  const int found = m_list->FindString(name, false);
  m_list->SetString(static_cast<unsigned>(row), name);
  // A change of case alone, "draft" to "Draft", must skip the deletions below, since the only
  // preset meant by that name may be the one being renamed.
  if (name.CmpNoCase(old) != 0) {
    // The replace question was asked for every device's presets: the one of
    // that name goes, listed here or not, so no two keep one name.
    if (found != wxNOT_FOUND && found != row) {
      // The other preset is removed before RenamePreset runs further down, so the name is free by
      // then and the renamed preset is not the one deleted.
      m_owner->DeletePreset(name, 2);
      m_list->Delete(static_cast<unsigned>(found));
    } else {
      QVUISession* s = GetUISession(GetInstance());
      const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
      if (model && model->HasKindTwoTemplate(name)) m_owner->DeletePreset(name, 2);
    }
  }
  bool current = false;
  // m_current moves along with the name, so renaming the current preset from A to B and then from
  // B to C is recognised as the current one both times.
  if (old == m_current) {
    m_current = name;
    current = true;
  }
  m_owner->RenamePreset(name, old, current, 2);
  // Looked up by text because `row` may be out of date. With A, B, C and C renamed to A, the old
  // row 0 is deleted and the renamed preset sits at 1, not at 2.
  m_list->SetSelection(m_list->FindString(name, true));
  ShowPresetDetails(name);
  m_changed = true;
}

void QVDlgPresets::ExportPresets() {
  String path;
  // The owner is tested first, so no file dialog opens when there is nothing to export from. A
  // cancelled dialog ends here without a message.
  if (!m_owner || !AskFile(this, true, Translate(L"Save As"), path)) return;
  path = qvpresets::ExportPathWithXml(path);
  if (!m_owner->ExportPresets(path))
    qvos::ShowPrompt(Translate(L"The presets could not be exported."), GetTitle(), wxOK | wxICON_ERROR, this);
}

void QVDlgPresets::ImportPresets() {
  String path;
  if (!AskFile(this, false, Translate(L"Select file to Import"), path)) return;
  QVUISession* s = GetUISession(GetInstance());
  // Read apart first: a file that is no presets document changes nothing.
  std::unique_ptr<ZQJobTemplateInfo> file = s ? s->ReadPresetsFileApart(path) : nullptr;
  // A missing session leaves `file` null as well, so past this check `s` can be used without
  // another test.
  if (!file) {
    qvos::ShowPrompt(Translate(L"The presets cannot be imported because the file format is invalid."), GetTitle(),
                     wxOK | wxICON_INFORMATION, nullptr);
    return;
  }
  struct Record {
    String title;
    KeyValuePairList settings, mixedMedia;
  };
  // All presets are copied out of the file before the first one is imported, so the loop below
  // works on plain values and no longer reads `file`.
  std::vector<Record> records;
  for (int i = 0; i < file->GetTemplateCount(); ++i) {
    Record r;
    file->GetTemplateTitle(i, r.title);
    file->GetTemplateSettings(i, r.settings, 2);
    file->GetTemplateMixedMediaList(i, r.mixedMedia, 2);
    String stamp;
    // The file may hold the time apart from the settings. It is put in as a "TimeStamp" setting
    // only if there is none yet and the file returns one, so an existing stamp is never doubled.
    if (FindPairValue(r.settings, L"TimeStamp").empty() && file->GetTemplateTimeStamp(i, stamp) == 0)
      r.settings.insert(r.settings.begin(), KeyValuePair(L"TimeStamp", stamp));
    records.push_back(std::move(r));
  }
  {
    // Log messages from the toolkit are silenced until the end of this block, so the user sees
    // only the prompts shown here.
    wxLogNull quiet;
    // One object serves the whole loop, because it carries "Apply to all duplicates" from one
    // duplicate to the next.
    qvpresets::ImportAnswers answers;
    std::vector<String> refused;
    for (const Record& record : records) {
      // A name the save dialog would refuse is not imported.
      if (!qvpresets::IsAcceptableImportedName(record.title)) {
        refused.push_back(record.title);
        continue;
      }
      const KeyValuePairList& settings = record.settings;
      const KeyValuePairList& mixed = record.mixedMedia;
      // The import is tried first and its result tells whether the title is taken; only then is a
      // question needed. Other results raise no message here.
      const ZQResult added = s->ImportPreset(record.title, settings, mixed);
      if (added == ZQ_TITLE_EXISTS) {
        if (answers.Asks()) {
          bool applyToAll = false;
          const int answer = AskDuplicate(this, record.title, applyToAll);
          // Cancel stops the remaining records only. Presets imported or replaced before it stay,
          // and the names refused so far are still listed below.
          if (!answers.Answer(answer, applyToAll)) break;
        }
        // Reached also when no question was asked, in which case an earlier answer given for all
        // duplicates decides.
        if (answers.Replaces()) {
          int kind = 2;
          s->ReplacePreset(record.title, settings, mixed, kind);
        }
      }
      m_changed = true;
    }
    if (!refused.empty()) {
      String list;
      // Refused names are gathered and shown in one message after the loop, so the import is not
      // interrupted for each of them.
      for (const String& r : refused) list += L"\n" + r;
      qvos::ShowPrompt(Translate(L"These presets were not imported because their names are not allowed:") + list,
                       GetTitle(), wxOK | wxICON_INFORMATION, this);
    }
  }
  // An empty name matches no preset, so the refilled list selects its first row. UpdateButtons
  // must follow, since an import into an empty list makes Delete, Rename and Export usable.
  FillPresetList(String(), false);
  m_changed = true;
  UpdateButtons();
}

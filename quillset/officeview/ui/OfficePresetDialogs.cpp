/*
 * Lets the user save the current settings as a preset, and sort, delete, import and export the
 * stored presets. Both dialogs end with an office command code as their result, which the caller
 * can queue on to the driver panel. In the managing dialog a row's number is also the preset's
 * index in the group of all presets, so each change to the list has to be matched in the model.
 * Selection events, some of them sent by hand, lead to UpdateButtons, which sets the buttons for
 * the selected row. The file question goes through an asker that can be replaced.
 */
#include "quillset/officeview/ui/OfficePresetDialogs.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/HardBreakWrapper.h"
#include "quillset/officeview/ui/OfficeWindowMeasurer.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/officeview/ui/OfficeDataViewList.h"
#include "quillset/officeview/ui/OfficeDriverPanel.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace officeui {

namespace {
// A static inside a function is built at its first use, so the asker can be set or read whatever
// the order in which the program's other statics are built.
qv::Seam<PresetsFileAsker>& FileAsker() {
  static qv::Seam<PresetsFileAsker> asker;
  return asker;
}

// An installed asker answers in place of the file dialog, for opening and for saving. False means
// that no file was chosen; the dialog branch then leaves path as it was. Saving proposes a name
// and asks before overwriting, while opening accepts only a file that exists.
bool AskPresetsFile(wxWindow* parent, bool save, const wxString& message, wxString& path) {
  if (FileAsker()) return FileAsker()(parent, save, message, path);
  wxFileDialog dialog(parent, message, wxEmptyString, save ? wxString("Presets.xml") : wxString(), "*.xml",
                      save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST),
                      wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return false;
  path = dialog.GetPath();
  return true;
}
}  // namespace

PresetsFileAsker SetPresetsFileAsker(PresetsFileAsker asker) {
  return FileAsker().Set(std::move(asker));
}

}  // namespace officeui

namespace {

// The info picture and a wrapped notice beside it.
wxSizer* NoticeRow(wxWindow* parent, const OfficeDriverPresetsModel* model, const String& message, int width,
                   wxWindow** row = nullptr) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* icon = new wxStaticBitmap(parent, wxID_ANY, officeui::GetScaledBitmap(officeui::ResourcesOf(model), L"info.png", parent),
                                  wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  sizer->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, parent->FromDIP(5));
  // The control is made empty first because the wrapper measures the words against this very
  // control before the final text is set.
  wxStaticText* text = officeui::PlainText(parent, wxEmptyString);
  // A width of 0 or less means no wrapping; the message then goes in as it is.
  if (width > 0) {
    HardBreakWrapper wrapper;
    wrapper.WrapText(OfficeWindowMeasurer(*text), message, width);
    text->SetLabelText(wrapper.GetWrappedText());
  } else {
    text->SetLabelText(message);
  }
  sizer->Add(text, 0, wxALIGN_CENTER_VERTICAL);
  // Hands out the text control, not the sizer, so that a caller can keep hold of the notice
  // itself.
  if (row) *row = text;
  return sizer;
}
// A label with its letter: the translation of its text without the mark
// when the table holds one, else the label as given, its mark kept.
wxString LabelWithLetter(const wchar_t* label) {
  wxString plain(label);
  // For example "&Save" is looked up as "Save". A table that answers with another text wins, with
  // whatever mark that text carries; an answer of "Save" counts as no translation and gives back
  // "&Save".
  plain.Replace("&", "");
  const String translated = Translate(String(plain));
  return translated == String(plain) ? wxString(label) : wxString(translated);
}

}  // namespace

// ---- Save preset ---------------------------------------------------------------------------

OfficeDriverCreatePresetDlg::OfficeDriverCreatePresetDlg(wxWindow* parent,
                                                         std::shared_ptr<OfficeDriverPresetsModel> model,
                                                         const String& presetName)
    : CUDialog(parent, wxID_ANY, Translate(L"Save preset"), wxDefaultPosition, wxSize(-1, -1),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      m_model(std::move(model)),
      m_presetName(presetName) {
  SetAffirmativeId(wxID_OK);
  SetEscapeId(wxID_CANCEL);
  officeui::SetColours(this, *wxWHITE);
  // Null without a model or for an unknown name; the fields then start empty and the notice about
  // factory presets is added.
  std::shared_ptr<PresetData> preset = m_model ? m_model->FindPresetData(m_presetName) : nullptr;
  const int side = FromDIP(20);
  auto* main = new wxBoxSizer(wxVERTICAL);
  // A blank item that serves as the top margin and also holds the dialog at least 350 DIP wide
  // once the sizer is fitted.
  main->Add(FromDIP(350), FromDIP(20));
  // Labels and buttons with letters: Alt with one reaches its field or button.
  const auto label = [this](const wchar_t* text) {
    return new wxStaticText(this, wxID_ANY, LabelWithLetter(text), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  };
  wxStaticText* nameLabel = label(L"&Preset name*");
  main->Add(nameLabel, 0, wxLEFT | wxRIGHT, side);
  main->AddSpacer(FromDIP(5));
  m_name = new wxTextCtrl(this, wxID_ANY, preset ? wxString(preset->GetTitle()) : wxString(), wxDefaultPosition,
                          wxDefaultSize, 0, wxDefaultValidator, "text");
  m_name->SetMaxLength(kTitleLimit);
  qvui::SetLabelFor(nameLabel, m_name);
  qvui::SetReaderName(m_name, nameLabel->GetLabel());
  main->Add(m_name, 0, wxEXPAND | wxLEFT | wxRIGHT, side);
  main->AddSpacer(FromDIP(20));
  wxStaticText* descriptionLabel = label(L"&Description (optional)");
  main->Add(descriptionLabel, 0, wxLEFT | wxRIGHT, side);
  main->AddSpacer(FromDIP(5));
  m_description = new wxTextCtrl(this, wxID_ANY, preset ? wxString(preset->GetDescription()) : wxString(),
                                 wxDefaultPosition, wxSize(-1, FromDIP(100)), wxTE_MULTILINE | wxTE_NO_VSCROLL,
                                 wxDefaultValidator, "text");
  // The toolkit's own limit is for single lines only: a longer text is cut
  // back as it comes.
  const auto limitDescription = [this] {
    const wxString text = m_description->GetValue();
    if (text.length() <= static_cast<size_t>(kDescriptionLimit)) return;
    // ChangeValue sends no text event, so the handler bound below does not call itself again.
    // Replacing the text loses the caret's place, hence the move to the end.
    m_description->ChangeValue(text.Left(kDescriptionLimit));
    m_description->SetInsertionPointEnd();
  };
  // Cuts the preset's own description before the focus handler below copies it as the starting
  // text. A cut made later would make the two differ, and the text would no longer count as
  // unedited.
  limitDescription();
  m_description->Bind(wxEVT_TEXT, [limitDescription](wxCommandEvent& event) {
    limitDescription();
    event.Skip();
  });
  qvui::SetLabelFor(descriptionLabel, m_description);
  qvui::SetReaderName(m_description, descriptionLabel->GetLabel());
  // The preset's description stands selected when the field is reached, as a
  // one-line field's text does, until it is edited: typing replaces it
  // instead of joining it.
  m_description->Bind(wxEVT_SET_FOCUS, [this, initial = m_description->GetValue()](wxFocusEvent& event) {
    if (!initial.empty() && m_description->GetValue() == initial)
      CallAfter([this, initial] {
        if (m_description->GetValue() == initial) m_description->SetSelection(-1, -1);
      });
    event.Skip();
  });
  main->Add(m_description, 0, wxEXPAND | wxLEFT | wxRIGHT, side);
  main->AddSpacer(FromDIP(20));
  // A preset the model does not know counts as a factory one: it is not
  // replaced, so the notice holds.
  if (!preset || !preset->GetIsCustom()) {
    // The notice is wrapped at 350 - 2 * 20 = 310 DIP, the column without its side margins. It is
    // kept in m_notice, which is set only when this branch runs.
    main->Add(NoticeRow(this, m_model.get(),
                        Translate(L"Factory presets cannot be modified. Save the changes as a custom preset."),
                        FromDIP(350) - 2 * FromDIP(20), &m_notice),
              0, wxLEFT | wxRIGHT, side);
    main->AddSpacer(FromDIP(20));
  }
  auto* buttons = new wxStdDialogButtonSizer;
  m_save = new wxButton(this, wxID_OK, LabelWithLetter(L"&Save"), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, "button");
  m_save->SetDefault();
  buttons->AddButton(m_save);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, LabelWithLetter(L"&Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button"));
  buttons->Realize();
  main->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, side);
  main->AddSpacer(FromDIP(20));
  SetSizerAndFit(main);
  Centre(wxBOTH);
  m_name->Bind(wxEVT_TEXT, &OfficeDriverCreatePresetDlg::OnNameChanged, this);
  m_save->Bind(wxEVT_BUTTON, &OfficeDriverCreatePresetDlg::OnSave, this);
  // Sets the first state by hand, as OnNameChanged runs only when the text changes later. An empty
  // field starts with Save disabled.
  m_save->Enable(!wxString(m_name->GetValue()).Trim(true).empty());
}

OfficeDriverCreatePresetDlg::~OfficeDriverCreatePresetDlg() = default;

// A name of blanks only counts as empty. The trimming works on a copy, so the text in the field
// keeps its blanks.
void OfficeDriverCreatePresetDlg::OnNameChanged(wxCommandEvent& event) {
  m_save->Enable(!wxString(m_name->GetValue()).Trim(true).empty());
  event.Skip();
}

// EndModal may be called only while the dialog runs modally. Otherwise the code is just stored for
// GetReturnCode, and the window is not closed here.
void OfficeDriverCreatePresetDlg::Finish(int code) {
  if (IsModal())
    EndModal(code);
  else
    SetReturnCode(code);
}

// Makes sure that the preset just saved can be seen: the current group stays if it holds a preset
// with this id, else the group of all presets becomes the current one. A current group that is not
// found also leads there.
void OfficeDriverCreatePresetDlg::ShowSavedPresetsGroup(const String& name) {
  std::shared_ptr<PresetGroupData> group = m_model->GetPresetGroup(m_model->GetCurrentPresetGroup());
  if (group)
    for (const std::shared_ptr<PresetData>& p : group->GetPresets())
      if (p->GetId() == name) return;
  m_model->SetCurrentPresetGroup(kPresetGroupAll);
}

// The event is not skipped, so the dialog's default handling of OK does not close it. Only Finish
// ends it, and each early return leaves the dialog open with its text kept. An exact title match
// is looked for first, then a custom one regardless of case, and only without either is a new
// preset made.
void OfficeDriverCreatePresetDlg::OnSave(wxCommandEvent&) {
  if (!m_model) return;
  // Blanks at both ends are dropped, so "  Draft " is compared and saved as "Draft".
  const String title = wxString(m_name->GetValue()).Trim(true).Trim(false);
  const String description = wxString(m_description->GetValue()).Trim(true).Trim(false);
  if (title.empty()) return;
  std::shared_ptr<PresetGroupData> all = m_model->GetPresetGroup(kPresetGroupAll);
  std::shared_ptr<PresetData> replaced;
  if (all) {
    for (const std::shared_ptr<PresetData>& p : all->GetPresets()) {
      // This pass compares the exact text. The first preset with that title decides: a factory one
      // refuses the save, a custom one becomes the candidate for replacement.
      if (p->GetTitle() != title) continue;
      if (!p->GetIsCustom()) {
        qvos::ShowPrompt(Translate(L"Factory presets cannot be modified. Save the changes as a custom preset."),
                         officeui::kMessageCaption, wxOK | wxICON_EXCLAMATION, this);
        return;
      }
      replaced = p;
      break;
    }
    // The store keeps custom titles apart regardless of case: a title that
    // differs from a custom one only so is a replacement too.
    if (!replaced)
      for (const std::shared_ptr<PresetData>& p : all->GetPresets())
        if (p->GetIsCustom() && wxString(p->GetTitle()).CmpNoCase(title) == 0) {
          // With a custom preset "Draft", typing "draft" arrives here and asks about replacing it.
          // Factory presets are left out of this pass, so a title that differs from theirs only in
          // case goes on as a new preset.
          replaced = p;
          break;
        }
  }
  if (replaced) {
    const int answer = qvos::ShowPrompt(Translate(L"This Preset name already exists. Do you want to replace it?"),
                                        officeui::kMessageCaption, wxYES_NO | wxICON_EXCLAMATION, this);
    if (answer != wxYES) return;
    // The model is addressed by the preset's id, not by its title. Only the id and the description
    // are passed on, not the title as typed.
    const String name = replaced->GetId();
    // On failure the current preset and group stay untouched and the dialog remains open.
    if (!m_model->SaveChangesToPreset(name, description)) return;
    m_model->SetCurrentPreset(name);
    ShowSavedPresetsGroup(name);
    Finish(kOfficePresetReplaced);
    return;
  }
  // Filled by SaveAsNewPreset with the id of the new preset, which the calls below need; it stays
  // empty when nothing was saved.
  String name;
  m_model->SaveAsNewPreset(name, title, description);
  // A title the store refused stays in the dialog to be changed.
  if (name.empty()) return;
  m_model->SetCurrentPreset(name);
  ShowSavedPresetsGroup(name);
  Finish(kOfficePresetCreated);
}

// ---- Manage presets ---------------------------------------------------------------------------

OfficeDriverManagePresetsDlg::OfficeDriverManagePresetsDlg(wxWindow* parent,
                                                           std::shared_ptr<OfficeDriverPresetsModel> model)
    : CUDialog(parent, wxID_ANY, Translate(L"Manage presets"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_model(std::move(model)) {
  SetAffirmativeId(wxID_OK);
  // Escape acts as OK, since there is nothing to cancel: moves, deletions and imports go to the
  // model at once. Either way OnOK runs and the caller gets the same code.
  SetEscapeId(wxID_OK);
  CreateControls();
}

OfficeDriverManagePresetsDlg::~OfficeDriverManagePresetsDlg() = default;

// Builds the controls from top to bottom and fills the list last. The import, export and delete
// buttons are made in CreateToolBar, the list in CreatePresetsList, and the two arrow buttons
// here.
void OfficeDriverManagePresetsDlg::CreateControls() {
  officeui::SetColours(this, *wxWHITE);
  const int side = FromDIP(20);
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(FromDIP(420), FromDIP(20));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  CreateToolBar(left);
  left->AddSpacer(FromDIP(5));
  CreatePresetsList(left);
  row->Add(left, 1, wxRIGHT, FromDIP(15));
  auto* right = new wxBoxSizer(wxVERTICAL);
  const OfficeDriverResourceManager& resources = officeui::ResourcesOf(m_model.get());
  m_up = CreateImageButton(this, resources, L"move-up");
  m_up->SetToolTip(Translate(L"Up"));
  right->Add(m_up, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, FromDIP(5));
  right->AddSpacer(FromDIP(20));
  m_down = CreateImageButton(this, resources, L"move-down");
  m_down->SetToolTip(Translate(L"Down"));
  right->Add(m_down, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, FromDIP(5));
  row->Add(right, 0, wxALIGN_CENTER_VERTICAL);
  main->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, side);
  main->AddSpacer(FromDIP(20));
  main->Add(NoticeRow(this, m_model.get(),
                      Translate(L"Factory presets are default and cannot be imported or exported. Only custom presets "
                                L"can be imported or exported."),
                      FromDIP(420) - 2 * FromDIP(20)),
            0, wxLEFT | wxRIGHT, side);
  main->AddSpacer(FromDIP(20));
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, wxControl::RemoveMnemonics("&OK"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->Realize();
  main->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, side);
  main->AddSpacer(FromDIP(20));
  ok->Bind(wxEVT_BUTTON, &OfficeDriverManagePresetsDlg::OnOK, this);
  // Without a selected row this passes -1 and -2, which MovePresetsListRow turns away by its range
  // check.
  m_up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const int row = m_list->GetSelectedRow();
    MovePresetsListRow(row, row - 1);
  });
  m_down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const int row = m_list->GetSelectedRow();
    if (row != wxNOT_FOUND) MovePresetsListRow(row, row + 1);
  });
  // Filling sends a selection event, and its handler enables or disables all five picture buttons,
  // so they and the list must exist by now.
  FillPresetsList();
  SetSizerAndFit(main);
  Centre(wxBOTH);
}

void OfficeDriverManagePresetsDlg::CreateToolBar(wxSizer* column) {
  auto* bar = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
  officeui::SetColours(bar, *wxWHITE);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(officeui::PlainText(bar, Translate(L"Available presets")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(15));
  sizer->AddStretchSpacer();
  const OfficeDriverResourceManager& resources = officeui::ResourcesOf(m_model.get());
  // Makes one tool button, binds it to a method of the dialog and returns it, so that
  // UpdateButtons can switch it later. The button is a child of the bar, but its handler runs on
  // the dialog.
  auto add = [&](const wchar_t* base, const wchar_t* tip, void (OfficeDriverManagePresetsDlg::*handler)(wxCommandEvent&)) {
    wxButton* button = CreateImageButton(bar, resources, base);
    button->SetToolTip(Translate(tip));
    button->Bind(wxEVT_BUTTON, handler, this);
    sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(15));
    return button;
  };
  m_import = add(L"import-preset", L"Import custom presets", &OfficeDriverManagePresetsDlg::OnImport);
  m_export = add(L"export-preset", L"Export custom presets", &OfficeDriverManagePresetsDlg::OnExport);
  m_delete = add(L"delete-preset", L"Delete", &OfficeDriverManagePresetsDlg::OnDelete);
  bar->SetSizer(sizer);
  column->Add(bar, 0, wxEXPAND);
}

void OfficeDriverManagePresetsDlg::CreatePresetsList(wxSizer* column) {
  // Only one row can be selected at a time; moving and deleting work on that single row.
  m_list = new OfficeDriverDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(250)),
                                            wxDV_HORIZ_RULES | wxDV_VERT_RULES | wxDV_ROW_LINES | wxBORDER_THEME |
                                                wxDV_SINGLE,
                                            wxDefaultValidator, "PresetsSelectCtrl");
  m_list->SetRowHeight(FromDIP(30));
  m_list->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &OfficeDriverManagePresetsDlg::OnSelectionChanged, this);
  // The order of the three columns, picture, title and type, must match the order in which
  // FillPresetsList pushes its values. The cells are inert, so nothing is edited in place.
  m_list->AppendBitmapColumn(wxEmptyString, 0, wxDATAVIEW_CELL_INERT, FromDIP(30), wxALIGN_CENTER,
                             wxDATAVIEW_COL_RESIZABLE);
  m_list->AppendTextColumn(Translate(L"Preset name"), wxDATAVIEW_CELL_INERT, FromDIP(200), wxALIGN_LEFT,
                           wxDATAVIEW_COL_RESIZABLE);
  m_list->AppendTextColumn(Translate(L"Type"), wxDATAVIEW_CELL_INERT, FromDIP(100), wxALIGN_LEFT,
                           wxDATAVIEW_COL_RESIZABLE);
  // Comes after the columns are appended, since it works on those that exist.
  m_list->ApplyColumnMinWidths();
  column->Add(m_list, 0, wxEXPAND);
}

// Rebuilds the list from the model, one row per preset in the group's order. That makes row n
// stand for preset n, which moving, deleting and UpdateButtons rely on when they index the group
// by row. Without a model or group the list stays empty.
void OfficeDriverManagePresetsDlg::FillPresetsList() {
  m_list->DeleteAllItems();
  const OfficeDriverResourceManager& resources = officeui::ResourcesOf(m_model.get());
  if (std::shared_ptr<PresetGroupData> all = m_model ? m_model->GetPresetGroup(kPresetGroupAll) : nullptr)
    for (const std::shared_ptr<PresetData>& p : all->GetPresets()) {
      wxVector<wxVariant> values;
      wxVariant picture;
      picture << officeui::GetScaledBitmap(resources, p->GetIsCustom() ? L"preset_editable.png" : L"preset_locked.png",
                                           this);
      values.push_back(picture);
      values.push_back(wxVariant(wxString(p->GetTitle())));
      values.push_back(wxVariant(Translate(p->GetIsCustom() ? L"Custom" : L"Factory")));
      m_list->AppendItem(values);
    }
  if (m_list->GetItemCount() > 0) m_list->SelectRow(0);
  // Sent by hand so that the buttons are set even for an empty list, where no row can be selected;
  // the row is then wxNOT_FOUND.
  SendSelectionChangedEvent(m_list->GetSelectedRow());
  m_list->SetFocus();
}

// ProcessEvent runs the handlers before it returns, so the buttons are up to date for the next
// statement. No row is expressed by an invalid item.
void OfficeDriverManagePresetsDlg::SendSelectionChangedEvent(int row) {
  wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, m_list,
                        row == wxNOT_FOUND ? wxDataViewItem() : m_list->RowToItem(row));
  m_list->GetEventHandler()->ProcessEvent(event);
}

void OfficeDriverManagePresetsDlg::OnSelectionChanged(wxEvent& event) {
  UpdateButtons();
  event.Skip();
}

// Up and down depend on the list's rows, delete on the selected preset, export on the whole group.
// With three rows, row 0 disables up, row 2 disables down and row 1 allows both.
void OfficeDriverManagePresetsDlg::UpdateButtons() {
  const int row = m_list->GetSelectedRow();
  const int rows = m_list->GetItemCount();
  std::shared_ptr<PresetGroupData> all = m_model ? m_model->GetPresetGroup(kPresetGroupAll) : nullptr;
  // The conditional makes a temporary vector, and binding it to a const reference keeps it alive
  // to the end of the method. Without a group it is empty, so delete and export are disabled.
  const auto& presets = all ? all->GetPresets() : std::vector<std::shared_ptr<PresetData>>();
  bool anyCustom = false;
  for (const auto& p : presets) anyCustom = anyCustom || p->GetIsCustom();
  const bool selected = row != wxNOT_FOUND;
  m_up->Enable(selected && row > 0);
  m_down->Enable(selected && row < rows - 1);
  // The size is tested before the index is used, because the row comes from the list and the
  // vector from the model. Factory presets cannot be deleted.
  m_delete->Enable(selected && row < static_cast<int>(presets.size()) && presets[static_cast<size_t>(row)]->GetIsCustom());
  m_export->Enable(anyCustom);
  m_import->Enable(true);
}

// Accepts wxNOT_FOUND, which clears the selection. Afterwards the focus returns to the list, so
// the arrow keys work there again after a click on a button.
void OfficeDriverManagePresetsDlg::SelectRow(int row) {
  if (row == wxNOT_FOUND) {
    m_list->UnselectAll();
  } else {
    m_list->SelectRow(static_cast<unsigned>(row));
    m_list->EnsureVisible(m_list->RowToItem(row));
  }
  m_list->SetFocus();
}

// Moves one row by taking it out and putting it back in. Indexes outside the list are ignored,
// which covers moving the first row up and the last row down. The target counts positions after
// the removal: with A, B, C, moving 0 to 1 leaves B, C and then gives B, A, C.
void OfficeDriverManagePresetsDlg::MovePresetsListRow(int currentIndex, int newIndex) {
  const int rows = m_list->GetItemCount();
  if (currentIndex == wxNOT_FOUND || currentIndex < 0 || currentIndex >= rows || newIndex < 0 || newIndex >= rows)
    return;
  // The cells are copied first, as DeleteItem discards the row together with its values.
  wxVector<wxVariant> values;
  for (unsigned c = 0; c < m_list->GetColumnCount(); ++c) {
    wxVariant value;
    m_list->GetValue(value, static_cast<unsigned>(currentIndex), c);
    values.push_back(value);
  }
  m_list->DeleteItem(static_cast<unsigned>(currentIndex));
  m_list->InsertItem(static_cast<unsigned>(newIndex), values);
  // Has to come before the selection event, because UpdateButtons looks up the selected row in the
  // model's group and needs the new order there.
  SavePresetsOrder(currentIndex, newIndex);
  SelectRow(newIndex);
  const int last = rows - 1;
  // The up and down buttons change only when a move leaves or reaches an end. In a list of five,
  // moving row 1 to 2 leaves both enabled, and the selected preset is the same one, so no event is
  // sent.
  if (currentIndex == 0 || currentIndex == last || newIndex == 0 || newIndex == last)
    SendSelectionChangedEvent(m_list->GetSelectedRow());
}

// Repeats the list's removal and insertion on the presets' ids, read in the model's present order,
// and hands the whole sequence over. With the same two indexes, list and model end up in the same
// order. Indexes beyond the group save nothing.
void OfficeDriverManagePresetsDlg::SavePresetsOrder(int currentIndex, int newIndex) {
  std::shared_ptr<PresetGroupData> all = m_model->GetPresetGroup(kPresetGroupAll);
  if (!all) return;
  std::vector<String> names;
  for (const auto& p : all->GetPresets()) names.push_back(p->GetId());
  if (currentIndex >= static_cast<int>(names.size()) || newIndex >= static_cast<int>(names.size())) return;
  const String moved = names[static_cast<size_t>(currentIndex)];
  names.erase(names.begin() + currentIndex);
  names.insert(names.begin() + newIndex, moved);
  m_model->SetPresetOrder(names);
}

void OfficeDriverManagePresetsDlg::OnDelete(wxCommandEvent&) {
  if (qvos::ShowPrompt(Translate(L"Are you sure that you want to delete the preset?"), officeui::kMessageCaption,
                       wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  // The row is read only after the question has been answered, and checked against the group
  // before it is used as an index.
  const int row = m_list->GetSelectedRow();
  std::shared_ptr<PresetGroupData> all = m_model->GetPresetGroup(kPresetGroupAll);
  if (row == wxNOT_FOUND || !all || row >= static_cast<int>(all->GetPresets().size())) return;
  // The model deletes first; if it refuses, the row stays, so the list does not lose a preset that
  // still exists.
  if (!m_model->DeleteCustomPreset(all->GetPresets()[static_cast<size_t>(row)]->GetId())) return;
  m_list->DeleteItem(static_cast<unsigned>(row));
  const int rows = m_list->GetItemCount();
  // Selects the row that moved up into the gap, or the new last one. Deleting row 4 of five leaves
  // four rows, and min(4, 3) gives 3. An empty list gets no selection.
  SelectRow(rows == 0 ? wxNOT_FOUND : std::min(row, rows - 1));
  SendSelectionChangedEvent(m_list->GetSelectedRow());
}

void OfficeDriverManagePresetsDlg::OnImport(wxCommandEvent&) {
  wxBusyCursor busy;
  // Holds back the toolkit's log messages until the method returns, so a failed import shows only
  // the prompt below.
  wxLogNull quiet;
  wxString path;
  // A cancelled file question ends the import without a message.
  if (!officeui::AskPresetsFile(this, false, Translate(L"Select file to Import"), path)) return;
  if (m_model->ImportPresets(this, path)) {
    // An import may add any number of presets, so the list is rebuilt from the model, and the
    // selection goes back to the first row.
    FillPresetsList();
    return;
  }
  qvos::ShowPrompt(Translate(L"The presets cannot be imported because the file format is invalid."), officeui::kMessageCaption, wxOK);
}

// As in the import, log messages are held back and the busy cursor lasts until the method returns.
// A cancelled question writes nothing.
void OfficeDriverManagePresetsDlg::OnExport(wxCommandEvent&) {
  wxBusyCursor busy;
  wxLogNull quiet;
  wxString path;
  if (!officeui::AskPresetsFile(this, true, Translate(L"Save As"), path)) return;
  m_model->ExportPresets(path);
}

// The changes are already in the model, so only the code is left to report. When the caller queues
// it, the driver panel refreshes its preset page. A dialog that is not running modally only stores
// the code.
void OfficeDriverManagePresetsDlg::OnOK(wxCommandEvent&) {
  if (IsModal())
    EndModal(kOfficePresetsManaged);
  else
    SetReturnCode(kOfficePresetsManaged);
}

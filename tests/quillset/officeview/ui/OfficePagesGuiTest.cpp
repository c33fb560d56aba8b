// The office view's pages and dialogs under a display: saving and managing
// presets, the list's native answers, who prints, accounting, tools,
// preferences, the notification popup and the page picture; and one office
// session end to end through the windows.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/bmpbuttn.h>

#include "tests/quillset/officeview/ui/OfficeViewGuiEnv.h"
#include "tests/support/KeyWalk.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/OfficeAuthPanels.h"
#include "quillset/officeview/ui/OfficeDataViewList.h"
#include "quillset/officeview/ui/OfficePresetDialogs.h"
#include "quillset/officeview/ui/OfficePresetEditPanel.h"
#include "quillset/officeview/ui/OfficePresetItemViews.h"
#include "quillset/officeview/ui/OfficePresetSelection.h"
#include "quillset/officeview/ui/OfficePresetTiles.h"
#include "quillset/officeview/ui/OfficePreviewPanel.h"
#include "quillset/officeview/ui/OfficeToolsPanels.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

using officetest::Utf8;

namespace {

// A button clicked with the mouse.
void Press(wxWindow* button) {
  ASSERT_TRUE(qvtest::ClickButton(button));
  qvtest::PumpEventsInAnyLoop();
}

// A row of the presets list chosen by keys: the list reached by Tab, Home,
// then Down to the row; false when the row did not come selected.
bool ChooseRowByKeys(OfficeDriverDataViewListCtrl* list, int row) {
  // The dialog takes the keyboard as a window manager gives it to a window
  // that comes up.
  if (!qvtest::ActivateWindow(list) || !qvtest::FocusWithKeyboard(list)) return false;
  qvtest::PressKey(WXK_HOME);
  for (int i = 0; i < row; ++i) qvtest::PressKey(WXK_DOWN);
  return qvtest::PumpUntil([&] { return list->GetSelectedRow() == row; }, 2000);
}

// A field reached by Tab, its text selected by Ctrl+A and typed over.
void Type(wxTextCtrl* field, const wxString& text) {
  ASSERT_TRUE(qvtest::TypeInto(field, text));
  qvtest::PumpEventsInAnyLoop();
}

std::vector<std::string> Titles(const std::shared_ptr<OfficeDriverPresetsModel>& model, int32_t group) {
  std::vector<std::string> out;
  for (const auto& p : model->GetPresetGroup(group)->GetPresets()) out.push_back(Utf8(p->GetTitle()));
  return out;
}

// The current preset changed in one setting, through the edit panel.
OfficeDriverPresetEditPanel* ChangeASetting(OfficeDriverPanel* panel) {
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  OfficeDriverPresetEditPanel* edit = panel->GetPresetSelection()->GetEditPanel();
  std::shared_ptr<PresetControlSettings> colour = model->GetPresetControlSettings(L"*ZQColorMode");
  String now, value;
  if (QVUIOfficeSession* s = officeview::CurrentOfficeSession()) s->GetValue(L"*ZQColorMode", now);
  for (const String& k : colour->GetOptionKeys())
    if (k != now) value = k;
  // The other colour clicked on its radio button.
  auto* view = dynamic_cast<OfficeDriverPresetSettingsRadioButtonItemView*>(edit->GetView(L"*ZQColorMode"));
  EXPECT_NE(view, nullptr);
  if (view) qvtest::ClickOnBox(view->GetButton(value));
  qvtest::PumpEventsInAnyLoop();
  return edit;
}

// "Manage presets...", the header choice's last entry, chosen as the user
// does; the dialog runs before this returns.
wxChoice* ChooseManagePresets(OfficeDriverPanel* panel) {
  wxChoice* choice = panel->GetPresetSelection()->GetHeader()->GetChoice();
  qvtest::FocusWithKeyboard(choice);
  qvtest::ChooseEntry(choice, int(choice->GetCount()) - 1);
  qvtest::PumpEventsInAnyLoop();
  return choice;
}

class RecordingLauncher : public qvmain::Launcher {
 public:
  bool OpenUrl(const String& url) override {
    urls.push_back(Utf8(url));
    return true;
  }
  bool OpenFile(const String& path) override {
    files.push_back(Utf8(path));
    return true;
  }
  std::vector<std::string> urls, files;
};

}  // namespace

// ---- Save preset ---------------------------------------------------------------------------

// The edit panel's Save button opens "Save preset" on the current factory
// preset with its notice; a blank title disables Save, a factory title is
// refused and keeps the dialog, " Office " is saved as "Office" (Enter is
// the default button), applied, and the shown group turns to all presets.
TEST_F(OfficeViewTest, SaveCreatesACustomPresetFromTheChangedSettings) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  Click(panel->GetNavigationPanel()->GetButton(1));
  OfficeDriverPresetEditPanel* edit = ChangeASetting(panel);
  ASSERT_TRUE(edit->GetChangeNotice()->IsShown());
  ASSERT_TRUE(edit->GetSaveButton()->IsShown());
  model->SetCurrentPresetGroup(kPresetGroupFactory);
  const String colour = Current(L"*ZQColorMode");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-save-button"));

  bool blankDisables = false, factoryKept = false, noticeShown = false;
  DialogStep<OfficeDriverCreatePresetDlg> step([&](OfficeDriverCreatePresetDlg& d) {
    noticeShown = d.GetNotice() && d.GetNotice()->IsShown();
    EXPECT_EQ(d.GetNameField()->GetValue(), "Standard");
    EXPECT_TRUE(qvtest::CheckLayout(&d));
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "officeview", "OfficeDriverCreatePresetDlg", "factory-preset"));
    Type(d.GetNameField(), "   ");
    blankDisables = !d.GetSaveButton()->IsEnabled();
    Type(d.GetNameField(), "Standard");
    Press(d.GetSaveButton());
    factoryKept = d.IsModal();
    Type(d.GetNameField(), " Office ");
    Type(d.GetDescriptionField(), "  colour swapped \n");
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNameField()));
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpEventsInAnyLoop();
  });
  Click(edit->GetSaveButton());
  qvtest::PumpEventsInAnyLoop();
  EXPECT_TRUE(step.ran);
  EXPECT_TRUE(noticeShown);
  EXPECT_TRUE(blankDisables);
  EXPECT_TRUE(factoryKept);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "Factory presets cannot be modified. Save the changes as a custom preset.");
  EXPECT_EQ(Titles(model, kPresetGroupCustom), std::vector<std::string>{"Office"});
  std::shared_ptr<PresetData> saved = model->FindPresetData(model->GetPresetIdByTitle(L"Office"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetDescription(), L"colour swapped");
  EXPECT_EQ(model->GetCurrentPresetName(), saved->GetId());
  EXPECT_FALSE(model->HasUnsavedChanges());
  EXPECT_EQ(Current(L"*ZQColorMode"), colour);
  EXPECT_EQ(model->GetCurrentPresetGroup(), kPresetGroupAll) << "the saved preset is shown";
  EXPECT_FALSE(edit->GetChangeNotice()->IsShown());
}

// Over the accessibility bus the office view's controls say what they stand
// for: the header's choice is "Presets" (not the entry it shows), each
// tile's Edit button names its tile and says whether the tile is the chosen
// one, the switch and the reset button have names of words, and "Save
// preset"'s fields are named by their labels.
TEST_F(OfficeViewTest, ItsControlsAreToldByWhatTheyStandForOverTheBus) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  auto named = [](const std::vector<qvtest::ReaderObject>& told, const wxString& role, const wxString& name) {
    for (const qvtest::ReaderObject& o : told)
      if (o.role == role && o.name == name) return &o - told.data();
    return std::ptrdiff_t(-1);
  };
  OfficeDriverPresetSelectionPanel* selection = panel->GetPresetSelection();
  std::vector<OfficeDriverPresetTile*> tiles;
  for (wxWindow* w : selection->GetTiles()->GetChildren())
    if (auto* tile = dynamic_cast<OfficeDriverPresetTile*>(w)) tiles.push_back(tile);
  ASSERT_GE(tiles.size(), 2u);
  auto checkTiles = [&](const char* when) {
    const std::vector<qvtest::ReaderObject> told = qvtest::ReadWindowOverTheBus(top);
    const std::ptrdiff_t header = named(told, "combo box", "Presets");
    ASSERT_GE(header, 0) << when;
    EXPECT_EQ(told[header].Value(), selection->GetHeader()->GetChoice()->GetStringSelection()) << when;
    for (OfficeDriverPresetTile* tile : tiles) {
      const wxString name = "Edit " + tile->GetPreset().GetTitle();
      const std::ptrdiff_t at = named(told, "push button", name);
      ASSERT_GE(at, 0) << name << ", " << when;
      EXPECT_EQ(told[at].Has("selected"), tile->IsSelected()) << name << ", " << when;
    }
    EXPECT_TRUE(qvtest::CheckToldOverTheBus(top)) << when;
  };
  checkTiles("opened");
  OfficeDriverPresetTile* other = tiles[0]->IsSelected() ? tiles[1] : tiles[0];
  qvtest::ClickOn(other->GetTitle());
  qvtest::PumpEventsInAnyLoop();
  ASSERT_TRUE(other->IsSelected());
  checkTiles("another tile chosen");

  Click(panel->GetNavigationPanel()->GetButton(1));
  OfficeDriverPresetEditPanel* edit = ChangeASetting(panel);
  ASSERT_TRUE(selection->GetHeader()->GetResetButton()->IsShown());
  {
    const std::vector<qvtest::ReaderObject> told = qvtest::ReadWindowOverTheBus(top);
    EXPECT_GE(named(told, "push button", "Reset"), 0);
    EXPECT_GE(named(told, "toggle button", "More..."), 0);
    for (const qvtest::ReaderObject& o : told) EXPECT_NE(o.name, "show_hide_settings");
  }
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(top));
  bool ran = false;
  DialogStep<OfficeDriverCreatePresetDlg> step([&](OfficeDriverCreatePresetDlg& d) {
    ran = true;
    EXPECT_TRUE(qvtest::CheckToldOverTheBus(&d));
    const std::vector<qvtest::ReaderObject> told = qvtest::ReadWindowOverTheBus(&d);
    const std::ptrdiff_t name = named(told, "text", "Preset name*");
    ASSERT_GE(name, 0);
    EXPECT_EQ(told[name].Value(), d.GetNameField()->GetValue());
    EXPECT_GE(named(told, "text", "Description (optional)"), 0);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNameField()));
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::PumpEventsInAnyLoop();
  });
  Click(edit->GetSaveButton());
  qvtest::PumpEventsInAnyLoop();
  EXPECT_TRUE(ran);
}

// "Save preset" with the keyboard alone: Tab from the name field reaches the
// description, which stands selected (the preset's own), so that typing
// replaces it; each label's and button's letter is announced once and
// reaches its field (Save and Cancel are announced, not pressed); Escape
// leaves without saving.
TEST_F(OfficeViewTest, SavePresetByKeysReplacesTheDescriptionAndItsLettersReachTheirFields) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  Click(panel->GetNavigationPanel()->GetButton(1));
  OfficeDriverPresetEditPanel* edit = ChangeASetting(panel);
  wxString was, typed;
  wxWindow* afterName = nullptr;
  qvtest::MnemonicWalk walk;
  ::testing::AssertionResult letters = ::testing::AssertionFailure() << "the dialog did not open";
  DialogStep<OfficeDriverCreatePresetDlg> step([&](OfficeDriverCreatePresetDlg& d) {
    was = d.GetDescriptionField()->GetValue();
    qvtest::PressKey('p', wxMOD_ALT);
    qvtest::PressKey(WXK_TAB);
    afterName = wxWindow::FindFocus();
    qvtest::TypeText("Mine");
    typed = d.GetDescriptionField()->GetValue();
    walk.root = &d;
    walk.leaveAlone = [&](wxWindow* w) { return w == d.GetSaveButton() || w->GetId() == wxID_CANCEL; };
    letters = qvtest::PressEachMnemonic(walk);
    qvtest::PressKey(WXK_ESCAPE);
  });
  Click(edit->GetSaveButton());
  qvtest::PumpEventsInAnyLoop();
  ASSERT_TRUE(step.ran);
  EXPECT_FALSE(was.empty()) << "it starts with the preset's description";
  EXPECT_TRUE(letters);
  EXPECT_EQ(walk.letters, (std::vector<wxString>{"Alt+D: wxStaticText \"Description (optional)\"",
                                                 "Alt+P: wxStaticText \"Preset name*\""}));
  EXPECT_EQ(typed, "Mine") << "the description typed over the preset's";
  EXPECT_TRUE(Titles(model, kPresetGroupCustom).empty()) << "Escape saves nothing";
}

// A title that differs from a custom one only in case replaces it after
// the question; "No" keeps the dialog; a custom preset shows no notice.
TEST_F(OfficeViewTest, SaveUnderACustomTitleAsksBeforeReplacing) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  String id;
  model->SaveAsNewPreset(id, L"Office", L"first");
  ASSERT_FALSE(id.empty());
  model->SetCurrentPreset(id);
  Click(panel->GetNavigationPanel()->GetButton(1));
  OfficeDriverPresetEditPanel* edit = ChangeASetting(panel);
  const String changed = Current(L"*ZQColorMode");
  bool keptAfterNo = false, noNotice = false;
  DialogStep<OfficeDriverCreatePresetDlg> step([&](OfficeDriverCreatePresetDlg& d) {
    noNotice = d.GetNotice() == nullptr;
    Type(d.GetNameField(), "OFFICE");
    Type(d.GetDescriptionField(), "second");
    promptAnswer = wxNO;
    Press(d.GetSaveButton());
    keptAfterNo = d.IsModal();
    promptAnswer = wxYES;
    Press(d.GetSaveButton());
  });
  Click(edit->GetSaveButton());
  qvtest::PumpEventsInAnyLoop();
  EXPECT_TRUE(step.ran);
  EXPECT_TRUE(noNotice);
  EXPECT_TRUE(keptAfterNo);
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0], "This Preset name already exists. Do you want to replace it?");
  EXPECT_EQ(Titles(model, kPresetGroupCustom), std::vector<std::string>{"Office"});
  EXPECT_EQ(model->FindPresetData(id)->GetDescription(), L"second");
  bool found = false;
  for (const StringPair& s : model->FindPresetData(id)->GetSettings())
    if (s.key == L"*ZQColorMode") found = s.value == changed;
  EXPECT_TRUE(found) << "the preset holds the changed setting";
  EXPECT_FALSE(model->HasUnsavedChanges());
}

// In the printing-preferences dialog, "Yes" at the save question opens the
// dialog; Cancel there saves nothing and keeps the window.
TEST_F(OfficeViewTest, YesAtTheSavePromptOpensSavePresetAndCancelKeepsTheWindow) {
  Start();
  QVOfficeFrame* frame = Open();
  OfficeDriverPanel* panel = frame->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(1));
  ChangeASetting(panel);
  host.printingPreferences = true;
  promptAnswer = wxYES;
  DialogStep<OfficeDriverCreatePresetDlg> cancel(nullptr);
  EXPECT_FALSE(frame->ValidateSettings());
  EXPECT_TRUE(cancel.ran);
  EXPECT_TRUE(panel->GetModel()->HasUnsavedChanges());
  EXPECT_TRUE(Titles(panel->GetModel(), kPresetGroupCustom).empty());

  DialogStep<OfficeDriverCreatePresetDlg> save([&](OfficeDriverCreatePresetDlg& d) {
    Type(d.GetNameField(), "Kept");
    Press(d.GetSaveButton());
  });
  EXPECT_FALSE(frame->ValidateSettings()) << "the user confirms again";
  qvtest::PumpEventsInAnyLoop();
  EXPECT_EQ(Titles(panel->GetModel(), kPresetGroupCustom), std::vector<std::string>{"Kept"});
  EXPECT_TRUE(frame->ValidateSettings());
}

// ---- Manage presets ---------------------------------------------------------------------------

// "Manage presets..." opens the dialog over the list of all presets; the
// buttons follow the selection; moves, deletions, export and import go to
// the model at once; closing it rebuilds the choice and the tiles.
TEST_F(OfficeViewTest, ManagePresetsOrdersDeletesExportsAndImports) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  String a, b;
  model->SaveAsNewPreset(a, L"Alpha", L"");
  model->SaveAsNewPreset(b, L"Beta", L"");
  panel->GetPresetSelection()->OnPresetsChanged();
  const std::vector<std::string> before = Titles(model, kPresetGroupAll);
  ASSERT_EQ(before.size(), 4u);
  qvtest::TempDir files;
  const wxString exported = files.File("Presets.xml");
  std::vector<std::pair<bool, wxString>> asked;
  wxString answer;
  officeui::PresetsFileAsker previous =
      officeui::SetPresetsFileAsker([&](wxWindow*, bool save, const wxString& message, wxString& path) {
        asked.emplace_back(save, message);
        if (answer.empty()) return false;
        path = answer;
        return true;
      });
  qvtest::WriteFile(files.File("broken.xml"), "<not presets/>");

  DialogStep<OfficeDriverManagePresetsDlg> step([&](OfficeDriverManagePresetsDlg& d) {
    OfficeDriverDataViewListCtrl* list = d.GetList();
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetSelectedRow(), 0);
    EXPECT_FALSE(d.GetMoveUpButton()->IsEnabled());
    EXPECT_TRUE(d.GetMoveDownButton()->IsEnabled());
    EXPECT_FALSE(d.GetDeleteButton()->IsEnabled()) << "a factory preset";
    EXPECT_TRUE(d.GetExportButton()->IsEnabled());
    EXPECT_TRUE(qvtest::CheckLayout(&d));
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "officeview", "OfficeDriverManagePresetsDlg", "first-row"));

    // The last row (a custom preset) moved up: the model has the new order.
    ASSERT_TRUE(ChooseRowByKeys(list, 3));
    EXPECT_FALSE(d.GetMoveDownButton()->IsEnabled());
    EXPECT_TRUE(d.GetDeleteButton()->IsEnabled());
    Press(d.GetMoveUpButton());
    EXPECT_EQ(list->GetSelectedRow(), 2);
    EXPECT_TRUE(d.GetMoveDownButton()->IsEnabled());
    EXPECT_EQ(Titles(model, kPresetGroupAll), (std::vector<std::string>{before[0], before[1], "Beta", "Alpha"}));

    // Delete asks; "No" keeps the row; deleting the last row selects the one before.
    ASSERT_TRUE(ChooseRowByKeys(list, 3));
    promptAnswer = wxNO;
    Press(d.GetDeleteButton());
    EXPECT_EQ(list->GetItemCount(), 4);
    promptAnswer = wxYES;
    Press(d.GetDeleteButton());
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetSelectedRow(), 2);
    EXPECT_EQ(Titles(model, kPresetGroupCustom), std::vector<std::string>{"Beta"});

    // Export: a cancelled dialog writes nothing; then the file is written.
    Press(d.GetExportButton());
    EXPECT_FALSE(wxFileName::FileExists(exported));
    answer = exported;
    Press(d.GetExportButton());
    EXPECT_TRUE(wxFileName::FileExists(exported));
    // A file that is not a presets file: the format message, the list as it was.
    answer = files.File("broken.xml");
    const size_t shown = prompts.size();
    Press(d.GetImportButton());
    ASSERT_EQ(prompts.size(), shown + 1);
    EXPECT_EQ(prompts.back(), "The presets cannot be imported because the file format is invalid.");
    EXPECT_EQ(screen.owners.back(), &d) << "the message stands over the dialog it belongs to";
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "officeview", "OfficeDriverManagePresetsDlg", "after-delete"));
    Press(d.FindWindow(wxID_OK));
  });
  wxChoice* choice = ChooseManagePresets(panel);
  officeui::SetPresetsFileAsker(previous);
  ASSERT_TRUE(step.ran);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_TRUE(asked[0].first);
  EXPECT_EQ(asked[0].second, "Save As");
  EXPECT_EQ(asked[2].second, "Select file to Import");
  EXPECT_EQ(choice->GetStringSelection(), model->GetPresetGroupNames().at(model->GetCurrentPresetGroup()))
      << "the group choice is rebuilt, not left on Manage presets...";
  size_t shownTiles = 0;
  for (wxWindow* child : panel->GetPresetSelection()->GetTiles()->GetChildren()) {
    if (dynamic_cast<OfficeDriverPresetTile*>(child) != nullptr && child->IsShown()) ++shownTiles;
  }
  EXPECT_GE(shownTiles, 1u) << "the tiles follow";

  // The exported file brings "Beta" back after a deletion.
  ASSERT_TRUE(model->DeleteCustomPreset(b));
  DialogStep<OfficeDriverManagePresetsDlg> import([&](OfficeDriverManagePresetsDlg& d) {
    EXPECT_FALSE(d.GetExportButton()->IsEnabled()) << "no custom preset";
    EXPECT_FALSE(d.GetDeleteButton()->IsEnabled());
    EXPECT_TRUE(d.GetImportButton()->IsEnabled());
    answer = exported;
    officeui::SetPresetsFileAsker([&](wxWindow*, bool, const wxString&, wxString& path) {
      path = answer;
      return true;
    });
    Press(d.GetImportButton());
    EXPECT_EQ(d.GetList()->GetItemCount(), 3);
    EXPECT_TRUE(d.GetExportButton()->IsEnabled());
    Press(d.FindWindow(wxID_OK));
  });
  ChooseManagePresets(panel);
  officeui::SetPresetsFileAsker(previous);
  EXPECT_TRUE(import.ran);
  EXPECT_EQ(Titles(model, kPresetGroupCustom), std::vector<std::string>{"Beta"});
}

// ---- the list with columns --------------------------------------------------------------------

class OfficeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(420, 260));
    list = new OfficeDriverDataViewListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 200),
                                            wxDV_HORIZ_RULES | wxDV_VERT_RULES | wxDV_ROW_LINES | wxBORDER_THEME,
                                            wxDefaultValidator, "PresetsSelectCtrl");
    list->AppendTextColumn("Name", wxDATAVIEW_CELL_INERT, 150, wxALIGN_LEFT);
    list->AppendTextColumn("Count", wxDATAVIEW_CELL_INERT, 80, wxALIGN_RIGHT);
    list->AppendTextColumn("Mark", wxDATAVIEW_CELL_INERT, 80, wxALIGN_CENTER);
    list->ApplyColumnMinWidths();
    frame->Show();
    qvtest::PumpEventsInAnyLoop();
  }
  void TearDown() override {
    frame->Destroy();
    qvtest::PumpEventsInAnyLoop();
  }
  void Fill(int rows) {
    list->DeleteAllItems();
    for (int i = 0; i < rows; ++i) {
      wxVector<wxVariant> values;
      values.push_back(wxVariant(wxString::Format("row %d", i)));
      values.push_back(wxVariant(wxString::Format("%d", i * 10)));
      values.push_back(wxVariant(wxString("x")));
      list->AppendItem(values);
    }
    qvtest::PumpEventsInAnyLoop();
  }
  long Ask(unsigned message, unsigned long wParam = 0, long lParam = 0, void* buffer = nullptr, size_t bytes = 0) {
    return SendAutlQuery(list, message, wParam, lParam, buffer, bytes);
  }
  wxFrame* frame = nullptr;
  OfficeDriverDataViewListCtrl* list = nullptr;
};

// Other programs read the list as a native list view: counts, rows, cells,
// texts, states, columns with their real alignment; they change nothing.
TEST_F(OfficeListTest, TheListAnswersListViewQueriesReadOnly) {
  EXPECT_EQ(Ask(autl::kLvmGetItemCount), 0);
  EXPECT_EQ(Ask(autl::kLvmGetTopIndex), -1);
  autl::Rect32 rect{};
  EXPECT_EQ(Ask(autl::kLvmGetItemRect, 0, 0, &rect, sizeof rect), 0) << "no row 0";
  Fill(3);
  EXPECT_EQ(Ask(autl::kLvmGetItemCount), 3);
  EXPECT_EQ(Ask(autl::kLvmGetTopIndex), 0);
  EXPECT_EQ(Ask(autl::kHdmGetItemCount), 3);
  EXPECT_EQ(Ask(autl::kLvmHasRow, 1), 3);
  EXPECT_EQ(Ask(autl::kLvmHasRow, static_cast<unsigned long>(-1)), 0) << "a negative row counts as too large";

  char16_t name[16] = {8};
  EXPECT_EQ(Ask(autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 0) << "capacity 8";
  EXPECT_EQ(name[1], u'\0');
  name[0] = 9;
  EXPECT_EQ(Ask(autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ListCtrl");

  list->SelectRow(1);
  EXPECT_EQ(Ask(autl::kLvmGetSelectedCount), 1);
  EXPECT_EQ(Ask(autl::kLvmGetItemState, 1, 2), 0) << "the native bit is not the toolkit's";
  EXPECT_EQ(Ask(autl::kLvmGetItemState, 1, 4), autl::kLvisSelected);
  EXPECT_EQ(Ask(autl::kLvmGetItemState, 1, -1), autl::kLvisSelected);
  EXPECT_EQ(Ask(autl::kLvmGetItemState, 0, -1), 0);

  rect = autl::Rect32{0, 3, 0, 0};
  ASSERT_EQ(Ask(autl::kLvmGetSubItemRect, 1, 0, &rect, sizeof rect), 1);
  const wxRect third = list->GetItemRect(list->RowToItem(1), list->GetColumn(2));
  EXPECT_EQ(rect.left, third.x);
  EXPECT_EQ(rect.right, third.x + third.width);
  rect = autl::Rect32{0, 4, 0, 0};
  EXPECT_EQ(Ask(autl::kLvmGetSubItemRect, 1, 0, &rect, sizeof rect), 0) << "no fourth column";

  struct {
    autl::ListViewItem item;
    char16_t text[32];
  } record{};
  record.item.mask = 1;
  record.item.item = 0;
  record.item.subItem = 1;
  record.item.textMax = 32;
  EXPECT_EQ(Ask(autl::kLvmGetItemW, 0, 0, &record, sizeof record), 1);
  EXPECT_EQ(std::u16string(record.text), u"0");
  record.item.textMax = 3;
  record.item.subItem = 0;
  EXPECT_EQ(Ask(autl::kLvmGetItemW, 0, 0, &record, sizeof record), 1);
  EXPECT_EQ(std::u16string(record.text), u"ro") << "cut to the record's capacity";
  record.item.mask = 8;
  EXPECT_EQ(Ask(autl::kLvmGetItemW, 0, 0, &record, sizeof record), 0) << "the state of a row not selected";
  record.item.item = 1;
  EXPECT_EQ(Ask(autl::kLvmGetItemW, 0, 0, &record, sizeof record), 1);
  EXPECT_EQ(record.item.state & autl::kLvisSelected, autl::kLvisSelected);

  const int formats[] = {0, 1, 2};
  for (unsigned c = 0; c < 3; ++c) {
    struct {
      autl::ListViewColumn column;
      char16_t text[16];
    } col{};
    col.column.mask = 1 | 2 | 4;
    col.column.textMax = 16;
    EXPECT_EQ(Ask(autl::kLvmGetColumnW, c, 0, &col, sizeof col), 1);
    EXPECT_EQ(col.column.format, formats[c]) << "the column's real alignment";
    EXPECT_EQ(col.column.width, list->GetColumn(c)->GetWidth());
    EXPECT_EQ(wxString(reinterpret_cast<const wchar_t*>(std::wstring(col.text, col.text + 16).c_str())),
              list->GetColumn(c)->GetTitle());
  }
  EXPECT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetSelectedRow(), 1) << "queries change nothing";
  for (unsigned c = 0; c < 3; ++c) EXPECT_EQ(list->GetColumn(c)->GetMinWidth(), 10);
}

// The remembered selection comes back at the next paint after the rows
// were replaced; UnselectAll forgets it.
TEST_F(OfficeListTest, TheSelectionSurvivesReplacedRowsUntilUnselected) {
  Fill(4);
  list->SelectRow(2);
  Fill(4);
  list->Refresh();
  list->Update();
  qvtest::PumpEventsInAnyLoop();
  list->RestoreSelection();
  EXPECT_EQ(list->GetSelectedRow(), 2);
  list->UnselectAll();
  Fill(4);
  list->RestoreSelection();
  EXPECT_EQ(list->GetSelectedRow(), wxNOT_FOUND);
  // A press below the last row does not reach the list.
  list->SelectRow(1);
  const wxRect last = list->GetItemRect(list->RowToItem(3));
  EXPECT_FALSE(list->IsOnCell(wxPoint(10, last.y + last.height + 20)));
  EXPECT_TRUE(list->IsOnCell(wxPoint(10, list->GetItemRect(list->RowToItem(0)).y + 2)));
}

// ---- who prints -----------------------------------------------------------------------------

namespace {
int32_t AcceptOperator(void*, int32_t, const QVChar16* user, const QVChar16* password, int32_t* rights) {
  officetest::LastCheck().calls++;
  if (qvtest::FakeUtf8(user) != "operator" || qvtest::FakeUtf8(password) != "s3cret") return 9;
  *rights = 3;
  return 0;
}
}  // namespace

// The boxes follow the modes of the state table and write the job's
// settings at once; the password is masked and in no tip; Authenticate
// asks the server except for a guest.
TEST_F(OfficeViewTest, TheLoginBoxesFollowTheModesAndStoreAtOnce) {
  Start();
  m_server->ServerData().m_szServer = L"press.example.com";
  m_table->Set<zqsdm::kSlotValidateUser>(&AcceptOperator);
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  Click(panel->GetNavigationPanel()->GetButton(2));
  OfficeDriverUserAuthPanel* page = panel->GetAuthentication()->GetUserAuthPage();
  ASSERT_TRUE(page->IsShown());
  EXPECT_EQ(page->GetHeader(), nullptr) << "under the tab bar the page has no header";
  EXPECT_TRUE(page->GetPasswordField()->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(page->GetPasswordField()->GetToolTipText().EndsWith(" chars allowed."))
      << page->GetPasswordField()->GetToolTipText();
  EXPECT_EQ(model->GetUserAuthMode(), 1);
  bool connected = false;
  model->HasServerConnection(connected);
  EXPECT_TRUE(connected);
  EXPECT_TRUE(page->GetAuthenticateButton()->IsEnabled());

  Click(page->GetWindowsBox());
  EXPECT_EQ(model->GetUserAuthMode(), 0);
  EXPECT_FALSE(page->GetUserField()->IsEnabled());
  EXPECT_FALSE(page->GetGuestBox()->IsEnabled());
  EXPECT_EQ(page->GetUserField()->GetValue(), OfficeDriverPresetsModel::GetWindowsUserName());
  EXPECT_EQ(Current(L"*QVUserAuthWindows"), L"True");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "user_authentication-windows"));

  Click(page->GetWindowsBox());
  EXPECT_EQ(model->GetUserAuthMode(), 1);
  EXPECT_EQ(page->GetUserField()->GetValue(), OfficeDriverPresetsModel::GetWindowsUserName()) << "the name stays";
  EXPECT_TRUE(page->GetPasswordField()->GetValue().empty());
  EXPECT_EQ(Current(L"*QVUserAuthWindows"), L"False");

  // Typed credentials, checked by the server.
  Type(page->GetUserField(), "operator");
  Type(page->GetPasswordField(), "s3cret");
  Click(page->GetAuthenticateButton());
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "Validation successful!\nYour printing privileges are:\nB&W printing\nColor printing\n");
  EXPECT_EQ(Current(L"*ZQUserAuthName"), L"operator");
  EXPECT_EQ(page->GetPasswordField()->GetToolTipText().Find("s3cret"), wxNOT_FOUND);
  Type(page->GetPasswordField(), "wrong");
  Click(page->GetAuthenticateButton());
  EXPECT_EQ(prompts.back(), "Sorry! The username or password was incorrect. Please check and try again.");

  // A guest is not checked by the server.
  Click(page->GetGuestBox());
  EXPECT_EQ(model->GetUserAuthMode(), 2);
  EXPECT_FALSE(page->GetWindowsBox()->IsEnabled());
  EXPECT_EQ(page->GetUserField()->GetValue(), "guest");
  EXPECT_EQ(Current(L"*QVUserAuthGuest"), L"True");
  const int calls = officetest::LastCheck().calls;
  Click(page->GetAuthenticateButton());
  EXPECT_EQ(officetest::LastCheck().calls, calls);
  EXPECT_EQ(prompts.back(),
            "Validation successful!\nHowever, you do not have any Tolva printing privileges. Please check with your "
            "admin.");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "user_authentication-guest"));

  // The other sign-in: guest mode, no Authenticate, the Windows box usable.
  ASSERT_NE(page->GetExternalBox(), nullptr);
  Click(page->GetGuestBox());
  Click(page->GetExternalBox());
  EXPECT_EQ(model->GetUserAuthMode(), 2);
  EXPECT_TRUE(page->GetGuestBox()->GetValue());
  EXPECT_FALSE(page->GetAuthenticateButton()->IsEnabled());
  EXPECT_TRUE(page->GetWindowsBox()->IsEnabled());
  EXPECT_EQ(Current(L"*ZQAllow3rdPartyUserAuth"), L"True");
  Click(page->GetExternalBox());
  EXPECT_EQ(model->GetUserAuthMode(), 0);
  EXPECT_TRUE(page->GetWindowsBox()->GetValue());

  // Showing the page again keeps what the user left.
  Click(panel->GetNavigationPanel()->GetButton(0));
  Click(panel->GetNavigationPanel()->GetButton(2));
  EXPECT_TRUE(page->GetWindowsBox()->GetValue());
}

TEST(OfficeAuthTexts, TheMessagesAndHintsByCase) {
  EXPECT_EQ(officeui::AuthenticationMessage(false, true, 1),
            L"Validation successful!\nYour printing privileges are:\nB&W printing\n");
  EXPECT_EQ(officeui::AuthenticationMessage(false, true, 0), officeui::AuthenticationMessage(true, false, 0));
  EXPECT_EQ(officeui::MakeLimitHint(0, 0), L"0 chars allowed.");
  EXPECT_EQ(officeui::MakeLimitHint(8, 32), L"8 numeric allowed.");
  EXPECT_EQ(officeui::MakeLimitHint(12, 8), L"12 chars allowed.") << "Numeric with Alpha";
}

// A document server password of three digits is refused when the user
// leaves the Accounting tab or the view: one message, the field emptied,
// the tab and the view kept; four digits pass and reach the job.
// A device without accounting: no tab bar, and the login page shows its
// own header; leaving the view depends on that page alone.
TEST_F(OfficeViewTest, WithoutAccountingTheLoginPageStandsAlone) {
  Start(KeyValuePairList(), "demo.ppd");
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  ASSERT_FALSE(panel->GetModel()->HasAccountingPanel());
  Click(panel->GetNavigationPanel()->GetButton(2));
  OfficeDriverUserOEMAuthPanel* container = panel->GetAuthentication();
  EXPECT_EQ(container->GetNavBar(), nullptr);
  EXPECT_EQ(container->GetAccountingPage(), nullptr);
  ASSERT_NE(container->GetUserAuthPage()->GetHeader(), nullptr);
  EXPECT_TRUE(container->GetUserAuthPage()->GetHeader()->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "user_authentication-alone"));
  EXPECT_TRUE(container->ValidateAndStore());
  Click(panel->GetNavigationPanel()->GetButton(3));
  EXPECT_EQ(CheckedView(panel), 3);
}

TEST_F(OfficeViewTest, ARefusedAccountingValueKeepsItsTabAndView) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(2));
  OfficeDriverUserOEMAuthPanel* container = panel->GetAuthentication();
  ASSERT_NE(container->GetNavBar(), nullptr);
  ASSERT_EQ(container->GetNavBar()->GetButtons().size(), 2u);
  OfficeDriverNavButton* userTab = container->GetNavBar()->GetButtons()[0];
  OfficeDriverNavButton* accountingTab = container->GetNavBar()->GetButtons()[1];
  Click(accountingTab);
  OfficeDriverOEMAuthPanel* accounting = container->GetAccountingPage();
  ASSERT_TRUE(accounting->IsShown());
  EXPECT_TRUE(prompts.empty()) << "moving to Accounting checks nothing";
  wxTextCtrl* password = nullptr;
  for (const auto& f : accounting->GetFieldControls())
    if (std::get<0>(f) == L"*ZQDSPassword") password = dynamic_cast<wxTextCtrl*>(std::get<2>(f));
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(password->GetToolTipText(), "8 numeric allowed.");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "user_authentication-accounting"));

  Type(password, "123");
  Click(userTab);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "The document server password is not valid. Enter a 4-8 digit number.");
  EXPECT_TRUE(accounting->IsShown());
  EXPECT_TRUE(accountingTab->GetValue());
  EXPECT_TRUE(password->GetValue().empty());

  Type(password, "123");
  Click(panel->GetNavigationPanel()->GetButton(3));
  EXPECT_EQ(prompts.size(), 2u) << "one report per request";
  EXPECT_EQ(CheckedView(panel), 2);
  EXPECT_TRUE(container->IsShown());

  Type(password, "1234");
  Click(panel->GetNavigationPanel()->GetButton(3));
  EXPECT_EQ(CheckedView(panel), 3);
  EXPECT_EQ(Current(L"*ZQDSPassword"), L"1234");
  EXPECT_EQ(prompts.size(), 2u);
}

// Clearing "Show job tracking" puts the account choice and "Remember" back
// to their defaults and disables them; leaving the view writes them.
TEST_F(OfficeViewTest, JobTrackingFollowsItsDisplayBox) {
  // The twin offers exactly two accounts: the radio buttons and "Remember".
  Start(sessiontest::Pairs({{"*ZQDisplayJobTracking", "True"}, {"*ZQAccountShowLast", "True"}}),
        "office_special.ppd");
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(2));
  OfficeDriverUserOEMAuthPanel* container = panel->GetAuthentication();
  Click(container->GetNavBar()->GetButtons()[1]);
  OfficeDriverOEMAuthPanel* accounting = container->GetAccountingPage();
  ASSERT_NE(accounting->GetDisplayBox(), nullptr);
  ASSERT_EQ(accounting->GetAccountRadios().size(), 2u);
  EXPECT_TRUE(accounting->GetDisplayBox()->GetValue());
  wxRadioButton* first = accounting->GetAccountRadios()[0].second;
  wxRadioButton* second = accounting->GetAccountRadios()[1].second;
  EXPECT_TRUE(first->IsEnabled());
  if (first->GetValue()) EXPECT_TRUE(accounting->GetShowLastBox()->IsEnabled());
  Click(accounting->GetDisplayBox());
  EXPECT_FALSE(accounting->GetDisplayBox()->GetValue());
  EXPECT_FALSE(first->IsEnabled());
  EXPECT_FALSE(second->IsEnabled());
  EXPECT_FALSE(accounting->GetShowLastBox()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "user_authentication-tracking-off"));
  Click(panel->GetNavigationPanel()->GetButton(0));
  EXPECT_EQ(Current(L"*ZQDisplayJobTracking"), L"False");
}

// ---- tools ----------------------------------------------------------------------------------

// A card's link opens the tool's address through the launcher, each press
// again; only absolute http and https addresses with a host open.
TEST_F(OfficeViewTest, ToolCardsOpenTheirLinksThroughTheLauncher) {
  Start();
  RecordingLauncher launcher;
  qvmain::Launcher* previous = qvmain::SetLauncher(&launcher);
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(5));
  OfficeDriverToolsPanel* apps = panel->GetTools()->GetApplications();
  ASSERT_FALSE(apps->GetTiles().empty());
  OfficeDriverToolsTile* tile = apps->GetTiles().front();
  const ToolsListEntry& tool = panel->GetModel()->GetToolsList().front();
  EXPECT_EQ(tile->GetName(), tool.title);
  EXPECT_EQ(tile->GetSize(), tile->FromDIP(wxSize(200, 200)));
  EXPECT_EQ(tile->GetDescription()->GetToolTipText(), tool.description);
  Click(tile->GetLinkButton());
  Click(tile->GetLinkButton());
  EXPECT_EQ(launcher.urls, (std::vector<std::string>{Utf8(tool.link), Utf8(tool.link)}));
  EXPECT_TRUE(qvtest::CheckLayout(panel->GetTools()));
  // Outside its rounded corners the card shows the grid behind it, not white.
  const wxImage card = CaptureOnScreen(tile, 0);
  ASSERT_TRUE(card.IsOk());
  const wxColour grid = tile->GetParent()->GetBackgroundColour();
  ASSERT_NE(grid, *wxWHITE);
  for (const wxPoint& corner : {wxPoint(0, 0), wxPoint(card.GetWidth() - 1, card.GetHeight() - 1)})
    EXPECT_EQ(wxColour(card.GetRed(corner.x, corner.y), card.GetGreen(corner.x, corner.y), card.GetBlue(corner.x, corner.y)),
              grid)
        << corner.x << "," << corner.y;

  Click(panel->GetTools()->GetNavBar()->GetButtons()[1]);
  EXPECT_TRUE(panel->GetTools()->GetResources()->IsShown());
  EXPECT_FALSE(apps->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "tools-resources"));

  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "http://user@host.example/", "https:///x",
                           "http://bad host/", "ftp://host.example/"})
    EXPECT_FALSE(officeui::OpenToolLink(link)) << link;
  EXPECT_EQ(launcher.urls.size(), 2u);
  EXPECT_TRUE(launcher.files.empty());
  qvmain::SetLauncher(previous);
}

// The grid wraps to the panel's width: one card a line when narrow.
TEST_F(OfficeViewTest, TheToolsGridWrapsToItsWidth) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(5));
  Click(panel->GetTools()->GetNavBar()->GetButtons()[1]);
  OfficeDriverToolsPanel* resources = panel->GetTools()->GetResources();
  ASSERT_GE(resources->GetTiles().size(), 2u);
  const auto& tiles = resources->GetTiles();
  EXPECT_EQ(tiles[0]->GetPosition().y, tiles[1]->GetPosition().y);
  EXPECT_LT(tiles[0]->GetPosition().x, tiles[1]->GetPosition().x);
  top->SetSize(wxSize(330, 520));
  qvtest::PumpEventsInAnyLoop();
  top->Layout();
  resources->Layout();
  EXPECT_LT(tiles[0]->GetPosition().y, tiles[1]->GetPosition().y);
  EXPECT_EQ(tiles[0]->GetPosition().x, tiles[1]->GetPosition().x);
}

// ---- preferences ----------------------------------------------------------------------------

// The page shows the current scope and hands the chosen one to the host's
// store; in the full window it has no title bar and a grey background.
TEST_F(OfficeViewTest, PreferencesChooseTheEditionOpenedNext) {
  Start();
  std::vector<std::pair<int, QVUISession*>> stored;
  officeui::UIScopeSetter previous = officeui::SetUIScopeSetter([&](int scope, QVUISession* s) {
    stored.emplace_back(scope, s);
    SetBriskUIScope(scope == 1);
  });
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(4));
  OfficeDriverPreferencePanel* page = panel->GetPreferences();
  EXPECT_TRUE(page->GetHeader()->IsShown());
  EXPECT_TRUE(page->GetPredefined()->GetValue());
  Click(page->GetProduction());
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].first, 0);
  EXPECT_EQ(stored[0].second, session.get());
  Click(page->GetPredefined());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].first, 1);

  SetBriskUIScope(false);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Preference", wxDefaultPosition, wxSize(700, 420));
  wxWindow* content = officeui::NewPreferenceContent(-1, frame);
  frame->Show();
  qvtest::PumpEventsInAnyLoop();
  auto* full = dynamic_cast<OfficeDriverPreferencePanel*>(content);
  ASSERT_NE(full, nullptr);
  EXPECT_FALSE(full->GetHeader()->IsShown());
  EXPECT_EQ(full->GetBackgroundColour(), wxColour(240, 240, 240));
  EXPECT_TRUE(full->GetProduction()->GetValue());
  EXPECT_TRUE(qvtest::CheckLayout(frame));
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "officeview", "OfficeDriverPreferencePanel", "without-header"));
  frame->Destroy();
  officeui::SetUIScopeSetter(previous);
  SetBriskUIScope(true);
}

// ---- the popup and the page picture ------------------------------------------------------------

// A warning shows the notification button; its popup lines up with the
// area's right edge below it, and a second content replaces the first.
TEST_F(OfficeViewTest, TheNotificationPopupShowsTheServersReport) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  model->OnServerStatusTexts(L"", L"Tray 2 is low on paper", L"");
  RunPosted();
  qvtest::PumpEventsInAnyLoop();
  OfficeDriverTopHeaderPanel* header = panel->GetPresetSelection()->GetHeader();
  ASSERT_TRUE(header->GetNotificationArea()->IsShown());
  Click(header->GetNotificationButton());
  DriverUIPopup* popup = header->GetPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->GetMessage()->GetLabel(), "Tray 2 is low on paper");
  const wxRect area = header->GetNotificationArea()->GetScreenRect();
  EXPECT_EQ(popup->PopupOrigin(), wxPoint(area.GetRight() - popup->FromDIP(300) + popup->FromDIP(1),
                                          area.GetBottom() + popup->FromDIP(1)));
  EXPECT_EQ(popup->GetSize().x, popup->FromDIP(300));
  EXPECT_GE(popup->GetSize().y, popup->FromDIP(50));
  EXPECT_TRUE(qvtest::SaveScreenshot(popup, "officeview", "DriverUIPopup", "warning"));
  popup->SetContent(L"A much longer message that the popup wraps to its width instead of running past its edge",
                    wxNullBitmap);
  size_t texts = 0;
  for (wxWindow* child : popup->GetChildren()) texts += dynamic_cast<wxStaticText*>(child) ? 1 : 0;
  EXPECT_EQ(texts, 1u);
  EXPECT_NE(popup->GetMessage()->GetLabel().Find('\n'), wxNOT_FOUND);
  popup->Dismiss();
}

namespace {
class RecordingCanvas : public officeui::PreviewCanvas {
 public:
  officeui::PreviewSize ImageSize(const String&) override { return {96, 124}; }
  void DrawPage(const String& name, int, int) override { pages.push_back(Utf8(name)); }
  void DrawStaple(int, int, bool, bool) override { ++staples; }
  void DrawHole(int, int) override { ++holes; }
  std::vector<std::string> pages;
  int staples = 0, holes = 0;
};
}  // namespace

// The picture reads the job's settings at each paint: a change of the
// colour mode in the editor changes the page image.
TEST_F(OfficeViewTest, ThePagePictureFollowsTheJobsSettings) {
  Start(sessiontest::Pairs({{"*ZQColorMode", "CMYK"}}));
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(1));
  OfficeDriverPreviewPanel* picture = panel->GetPresetSelection()->GetEditPanel()->GetPreview()->GetPagePreview();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetSize().y, picture->FromDIP(150));
  RecordingCanvas first;
  picture->PaintOn(first);
  ASSERT_EQ(first.pages.size(), 1u);
  const bool colour = Current(L"*ZQColorMode") == L"CMYK";
  auto* mode = dynamic_cast<OfficeDriverPresetSettingsRadioButtonItemView*>(
      panel->GetPresetSelection()->GetEditPanel()->GetView(L"*ZQColorMode"));
  ASSERT_NE(mode, nullptr);
  qvtest::ClickOnBox(mode->GetButton(colour ? L"GRAY" : L"CMYK"));
  qvtest::PumpEvents();
  RecordingCanvas second;
  picture->PaintOn(second);
  ASSERT_EQ(second.pages.size(), 1u);
  EXPECT_NE(first.pages[0], second.pages[0]);
  EXPECT_NE(second.pages[0].find(colour ? "-bw" : "-color"), std::string::npos) << second.pages[0];
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-picture"));
}

// ---- one office session end to end ----------------------------------------------------------

namespace {
// The pairs of job 0 as the host reads them back (the server call behind
// QV1_1GetJobKeyValues), keys without their star.
std::map<std::string, std::string> JobValues(QVServer& server) {
  QVChar16* id = nullptr;
  KeyValueArray* pairs = nullptr;
  server.GetJobKeyValues(0, &id, &pairs);
  std::map<std::string, std::string> out;
  if (pairs)
    for (const auto& p : zqsdm::FromKeyValueArray(pairs)) {
      std::string key = Utf8(p.key);
      if (!key.empty() && key[0] == '*') key.erase(0, 1);
      out[key] = Utf8(p.value);
    }
  zqsdm::SDMFreeTyped(pairs);
  zqsdm::SDMFreeTyped(id);
  return out;
}
}  // namespace

// The demo host's office device in the simplified edition: a tile, its
// pencil, a setting changed by mouse, "Office" saved by keys, moved,
// exported, deleted and imported again, "operator" authenticated, each view
// shown, OK; the job the host reads back has the values.
TEST_F(OfficeViewTest, OneOfficeSessionEndToEnd) {
  Start();
  m_server->ServerData().m_szServer = L"press.example.com";
  m_table->Set<zqsdm::kSlotValidateUser>(&AcceptOperator);
  host.printingPreferences = true;
  QVOfficeFrame* frame = Open();
  OfficeDriverPanel* panel = frame->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  OfficeDriverPresetTilesPanel* tiles = panel->GetPresetSelection()->GetTiles();

  // A tile, then its pencil.
  OfficeDriverPresetTile* other = nullptr;
  for (const auto& preset : model->GetPresetGroup(kPresetGroupAll)->GetPresets())
    if (preset->GetId() != model->GetCurrentPresetName()) other = tiles->GetTile(preset->GetId());
  ASSERT_NE(other, nullptr);
  const String chosen = other->GetPreset().GetId();
  Click(other->GetTitle());
  EXPECT_EQ(model->GetCurrentPresetName(), chosen);
  Click(other->GetEditButton());
  ASSERT_EQ(CheckedView(panel), 1);

  // The colour changed by mouse on its radio button.
  OfficeDriverPresetEditPanel* edit = panel->GetPresetSelection()->GetEditPanel();
  auto* colour = dynamic_cast<OfficeDriverPresetSettingsRadioButtonItemView*>(edit->GetView(L"*ZQColorMode"));
  ASSERT_NE(colour, nullptr);
  const String before = Current(L"*ZQColorMode");
  const String after = before == L"CMYK" ? L"GRAY" : L"CMYK";
  ASSERT_NE(colour->GetButton(after), nullptr);
  Click(colour->GetButton(after));
  EXPECT_EQ(Current(L"*ZQColorMode"), after);
  ASSERT_TRUE(model->HasUnsavedChanges());
  ASSERT_TRUE(edit->GetSaveButton()->IsShown());

  // Saved as "Office" by keys.
  DialogStep<OfficeDriverCreatePresetDlg> save([&](OfficeDriverCreatePresetDlg& d) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNameField()));
    qvtest::SelectAllByKeys();
    qvtest::TypeText("Office");
    qvtest::PumpEventsInAnyLoop();
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpEventsInAnyLoop();
  });
  Click(edit->GetSaveButton());
  qvtest::PumpEventsInAnyLoop();
  ASSERT_TRUE(save.ran);
  ASSERT_EQ(Titles(model, kPresetGroupCustom), std::vector<std::string>{"Office"});
  const String office = model->GetPresetIdByTitle(L"Office");
  EXPECT_EQ(model->GetCurrentPresetName(), office);
  EXPECT_FALSE(model->HasUnsavedChanges());

  // Managed: moved up, exported, deleted, imported.
  qvtest::TempDir files;
  const wxString exported = files.File("Office.xml");
  officeui::PresetsFileAsker previous =
      officeui::SetPresetsFileAsker([&](wxWindow*, bool, const wxString&, wxString& path) {
        path = exported;
        return true;
      });
  std::vector<std::string> moved;
  DialogStep<OfficeDriverManagePresetsDlg> manage([&](OfficeDriverManagePresetsDlg& d) {
    OfficeDriverDataViewListCtrl* list = d.GetList();
    const int last = list->GetItemCount() - 1;
    ASSERT_TRUE(ChooseRowByKeys(list, last));
    Click(d.GetMoveUpButton());
    moved = Titles(model, kPresetGroupAll);
    Click(d.GetExportButton());
    promptAnswer = wxYES;
    Click(d.GetDeleteButton());
    EXPECT_EQ(list->GetItemCount(), last);
    Click(d.GetImportButton());
    EXPECT_EQ(list->GetItemCount(), last + 1);
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "officeview", "OfficeDriverManagePresetsDlg", "end-to-end"));
    Click(d.FindWindow(wxID_OK));
  });
  Click(panel->GetNavigationPanel()->GetButton(0));
  ChooseManagePresets(panel);
  officeui::SetPresetsFileAsker(previous);
  ASSERT_TRUE(manage.ran);
  ASSERT_GE(moved.size(), 2u);
  EXPECT_EQ(moved[moved.size() - 2], "Office") << "moved up one place";
  EXPECT_TRUE(wxFileExists(exported));
  EXPECT_EQ(Titles(model, kPresetGroupCustom), std::vector<std::string>{"Office"}) << "imported again";

  // "operator" authenticated.
  Click(panel->GetNavigationPanel()->GetButton(2));
  ASSERT_EQ(CheckedView(panel), 2);
  OfficeDriverUserAuthPanel* login = panel->GetAuthentication()->GetUserAuthPage();
  if (login->GetWindowsBox()->GetValue()) Click(login->GetWindowsBox());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(login->GetUserField()));
  qvtest::SelectAllByKeys();
  qvtest::TypeText("operator");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(login->GetPasswordField()));
  qvtest::TypeText("s3cret");
  qvtest::PumpEventsInAnyLoop();
  const size_t shown = prompts.size();
  Click(login->GetAuthenticateButton());
  ASSERT_EQ(prompts.size(), shown + 1);
  EXPECT_EQ(prompts.back().Find("Validation successful!"), 0) << prompts.back();

  // Each view, then back to the presets.
  for (int view : {3, 4, 5, 1, 0}) {
    Click(panel->GetNavigationPanel()->GetButton(view));
    EXPECT_EQ(CheckedView(panel), view);
    EXPECT_TRUE(panel->GetPage(view)->IsShown());
    EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", std::string("end-to-end-") + kViewNames[view]));
  }

  // OK: nothing left to save; the host reads the job back.
  EXPECT_TRUE(frame->ValidateSettings());
  session->SaveJobs();
  std::map<std::string, std::string> job = JobValues(*m_server);
  EXPECT_EQ(job["ZQColorMode"], Utf8(after));
  EXPECT_EQ(job["ZQUserAuthName"], "operator");
  EXPECT_EQ(job["QVUserAuthWindows"], "False");
}

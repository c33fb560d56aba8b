// The office view as a person meets it through a host: two windows over one
// printer's model, a preset the load refused, a job handed in without the
// printer's defaults, a value no option offers, Windows login, the edition
// chosen in the preferences, the view without its files, and a damaged
// custom presets file.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

#include "tests/quillset/officeview/ui/OfficeViewGuiEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/OfficeAuthPanels.h"
#include "quillset/officeview/ui/OfficePresetDialogs.h"
#include "quillset/officeview/ui/OfficePresetEditPanel.h"
#include "quillset/officeview/ui/OfficePresetItemViews.h"
#include "quillset/officeview/ui/OfficePresetSelection.h"
#include "quillset/officeview/ui/OfficePresetTiles.h"
#include "quillset/officeview/ui/OfficePreviewPanel.h"
#include "quillset/officeview/ui/OfficeToolsPanels.h"
#include "quillset/registry/QVLocalFiles.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PersonWalk.h"

using officetest::Utf8;

namespace {

// The titles of a group's tiles, in their order.
std::vector<std::string> TileTitles(OfficeDriverPanel* panel, int32_t group) {
  std::vector<std::string> out;
  for (const auto& p : panel->GetModel()->GetPresetGroup(group)->GetPresets()) out.push_back(Utf8(p->GetTitle()));
  return out;
}

// A custom presets file as the view writes it: (id, title, key, value).
std::string CustomPresetsFile(const std::vector<std::vector<std::string>>& presets) {
  std::string text = "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n<BriskPresets>\r\n";
  for (const auto& p : presets)
    text += "\t<BriskPresets Title=\"" + p[1] + "\" Id=\"" + p[0] + "\" Type=\"CUSTOM\">\r\n\t\t<Settings>\r\n" +
            "\t\t\t<Key Control=\"" + p[2] + "\" Value=\"" + p[3] + "\" Visible=\"Yes\"></Key>\r\n" +
            "\t\t</Settings>\r\n\t</BriskPresets>\r\n";
  return text + "</BriskPresets>\r\n";
}

// The tiles the tiles panel shows.
std::size_t ShownTiles(wxWindow* window) {
  std::size_t n = 0;
  for (wxWindow* child : window->GetChildren())
    n += dynamic_cast<OfficeDriverPresetTile*>(child) ? (child->IsShown() ? 1 : 0) : ShownTiles(child);
  return n;
}

// How often the text holds the part.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The page image the picture draws.
class PageNameCanvas : public officeui::PreviewCanvas {
 public:
  officeui::PreviewSize ImageSize(const String&) override { return {96, 124}; }
  void DrawPage(const String& name, int, int) override { page = Utf8(name); }
  void DrawStaple(int, int, bool, bool) override {}
  void DrawHole(int, int) override {}
  std::string page;
};

// Every shown row of the preset settings view shows what the job holds (a
// setting without a value may show its default).
::testing::AssertionResult RowsShowTheJob(OfficeDriverPresetEditPanel* edit, OfficeDriverPresetsModel& model) {
  QVUIOfficeSession* session = officeview::CurrentOfficeSession();
  if (!session) return ::testing::AssertionFailure() << "no office session";
  for (const String& key : model.GetPresetControlKeys()) {
    OfficeDriverPresetSettingsItemView* view = edit->GetView(key);
    if (!view || !view->IsShownOnScreen()) continue;
    String value;
    if (session->GetValue(key, value) < 0 || IsEmptyString(value)) continue;
    bool agrees = true;
    String shown;
    if (auto* combo = dynamic_cast<OfficeDriverPresetSettingsComboboxItemView*>(view)) {
      shown = combo->GetChoice()->GetValue();
      agrees = shown == view->GetDescription()->GetOptionText(value);
    } else if (auto* radio = dynamic_cast<OfficeDriverPresetSettingsRadioButtonItemView*>(view)) {
      agrees = radio->GetButton(value) && radio->GetButton(value)->GetValue();
    } else if (auto* check = dynamic_cast<OfficeDriverPresetSettingsCheckboxItemView*>(view)) {
      agrees = check->GetCheckBox()->GetValue() == (value == L"True");
    }
    if (!agrees)
      return ::testing::AssertionFailure() << Utf8(key) << " shows \"" << Utf8(shown) << "\", the job holds "
                                           << Utf8(value);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

class OfficeRoadsTest : public OfficeViewTest {
 protected:
  // The preset settings view shown by a click on its navigation button.
  OfficeDriverPresetEditPanel* ShowSettings(OfficeDriverPanel* panel) {
    Click(panel->GetNavigationPanel()->GetButton(1));
    return panel->GetPresetSelection()->GetEditPanel();
  }
  // The colour's other option clicked on its radio button; the value now.
  String ClickOtherColour(OfficeDriverPresetEditPanel* edit) {
    auto* colour = dynamic_cast<OfficeDriverPresetSettingsRadioButtonItemView*>(edit->GetView(L"*ZQColorMode"));
    EXPECT_NE(colour, nullptr);
    if (!colour) return String();
    const String after = Current(L"*ZQColorMode") == L"GRAY" ? L"CMYK" : L"GRAY";
    wxRadioButton* button = colour->GetButton(after);
    EXPECT_NE(button, nullptr);
    if (button) Click(button);
    return Current(L"*ZQColorMode");
  }
  // The changed settings saved by keys under the title, through Save and
  // its dialog.
  void SaveByKeys(OfficeDriverPresetEditPanel* edit, const char* title) {
    DialogStep<OfficeDriverCreatePresetDlg> save([&](OfficeDriverCreatePresetDlg& d) {
      ASSERT_TRUE(qvtest::TypeInto(d.GetNameField(), title));
      qvtest::PumpEventsInAnyLoop();
      qvtest::PressKey(WXK_RETURN);
      qvtest::PumpEventsInAnyLoop();
    });
    ASSERT_TRUE(edit->GetSaveButton()->IsShown());
    // The pointer's arrival settles before the click.
    qvtest::ClickOn(edit->GetSaveButton());
    qvtest::PumpEventsInAnyLoop();
    EXPECT_TRUE(save.ran);
  }
  // The window closed as its host closes it, and the office session of the
  // next window made, as the registry makes one with each settings session.
  void CloseForTheNextWindow() {
    top->Destroy();
    top = nullptr;
    qvtest::PumpEvents();
    office = CreateOfficeSession(session.get());
  }
};

// A second window over the same printer's model shows each factory and
// custom preset once, and a save writes each once, with its own id.
TEST_F(OfficeRoadsTest, ASecondWindowShowsAndSavesEachPresetOnce) {
  Start();
  ASSERT_TRUE(qvtest::WriteFile(CustomPresetsPath(), CustomPresetsFile({{"CUSTOM_1", "Office", "*ZQDuplex", "Long"}})));
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  const std::vector<std::string> all = TileTitles(panel, kPresetGroupAll);
  EXPECT_EQ(TileTitles(panel, kPresetGroupCustom), std::vector<std::string>{"Office"});
  CloseForTheNextWindow();

  panel = Open()->GetOfficePanel();
  EXPECT_EQ(TileTitles(panel, kPresetGroupAll), all);
  EXPECT_EQ(TileTitles(panel, kPresetGroupCustom), std::vector<std::string>{"Office"});
  EXPECT_EQ(ShownTiles(panel->GetPresetSelection()->GetTiles()), all.size());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "presets-second-window"));
  OfficeDriverPresetEditPanel* edit = ShowSettings(panel);
  ClickOtherColour(edit);
  SaveByKeys(edit, "Second");
  const std::string file = qvtest::ReadFile(CustomPresetsPath());
  EXPECT_EQ(Occurrences(file, "Title=\"Office\""), 1u) << file;
  EXPECT_EQ(Occurrences(file, "Title=\"Second\""), 1u) << file;
  EXPECT_EQ(Occurrences(file, "Id=\"CUSTOM_1\""), 1u) << file;
  EXPECT_EQ(Occurrences(file, "Id=\"CUSTOM_2\""), 1u) << file;
  EXPECT_EQ(TileTitles(panel, kPresetGroupCustom), (std::vector<std::string>{"Office", "Second"}));
}

// A custom preset that the printer keeps out (two staples, its dual stapler
// taken off) is not offered, and keeps its id and its place in the presets
// and order files across saves; once the printer has it again, it is
// offered again under its id.
TEST_F(OfficeRoadsTest, APresetTheLoadRefusedKeepsItsIdAndPlace) {
  Start();
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQDualStapler", L"NotInstalled"), 0);
  ASSERT_TRUE(qvtest::WriteFile(CustomPresetsPath(), CustomPresetsFile({{"CUSTOM_1", "Two staples", "*ZQStaple", "Dual"},
                                                                        {"CUSTOM_2", "Plain", "*ZQDuplex", "Long"}})));
  ASSERT_TRUE(qvtest::WriteFile(OrderPath(), "FACTORY_Standard\nCUSTOM_1\nCUSTOM_2\nFACTORY_Eco\n"));
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  EXPECT_EQ(TileTitles(panel, kPresetGroupCustom), std::vector<std::string>{"Plain"});
  OfficeDriverPresetEditPanel* edit = ShowSettings(panel);
  for (const char* title : {"Third", "Fourth"}) {
    SCOPED_TRACE(title);
    ClickOtherColour(edit);
    SaveByKeys(edit, title);
    const std::string file = qvtest::ReadFile(CustomPresetsPath());
    EXPECT_EQ(Occurrences(file, "Title=\"Two staples\""), 1u) << file;
    const std::size_t held = file.find("Title=\"Two staples\" Id=\"CUSTOM_1\"");
    EXPECT_NE(held, std::string::npos) << file;
    EXPECT_LT(held, file.find("Title=\"Plain\" Id=\"CUSTOM_2\"")) << "in its place";
    std::string order = qvtest::ReadFile(OrderPath());
    order.erase(std::remove(order.begin(), order.end(), '\r'), order.end());
    EXPECT_EQ(order.rfind("FACTORY_Standard\nCUSTOM_1\nCUSTOM_2\n", 0), 0u) << order;
  }
  EXPECT_EQ(TileTitles(panel, kPresetGroupCustom), (std::vector<std::string>{"Plain", "Third", "Fourth"}));

  // The next start, on a job that is not urgent.
  top->Destroy();
  top = nullptr;
  qvtest::PumpEvents();
  const std::string file = qvtest::ReadFile(CustomPresetsPath()), order = qvtest::ReadFile(OrderPath());
  TearDown();
  SetUp();
  Start();
  ASSERT_TRUE(qvtest::WriteFile(CustomPresetsPath(), file));
  ASSERT_TRUE(qvtest::WriteFile(OrderPath(), order));
  panel = Open()->GetOfficePanel();
  EXPECT_EQ(TileTitles(panel, kPresetGroupCustom), (std::vector<std::string>{"Two staples", "Plain", "Third", "Fourth"}));
  EXPECT_EQ(panel->GetModel()->GetPresetIdByTitle(L"Two staples"), L"CUSTOM_1");
  EXPECT_EQ(TileTitles(panel, kPresetGroupAll)[1], "Two staples") << "its place in the order";
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "presets-held-back-offered"));
}

// A job handed in without the printer's defaults holds no value for most
// settings: a colour click changes the colour alone (no covers, no cover
// switch), the Booklet box and the page picture show no booklet, and a
// preset saved from it carries no value it did not have.
TEST_F(OfficeRoadsTest, AJobWithoutTheDefaultsTakesNoValueForOne) {
  withDefaults = false;
  Start();
  const String noValue = MakeEmptyString();
  ASSERT_EQ(Current(L"*ZQRIPBooklet"), noValue);
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  OfficeDriverPresetEditPanel* edit = ShowSettings(panel);
  auto* booklet = dynamic_cast<OfficeDriverPresetSettingsCheckboxItemView*>(edit->GetView(L"*ZQRIPBooklet"));
  ASSERT_NE(booklet, nullptr);
  const int notices = Notifications();
  const String colour = ClickOtherColour(edit);
  EXPECT_EQ(Current(L"*ZQColorMode"), colour);
  EXPECT_GT(Notifications(), notices) << "the host is told of the colour";
  for (const wchar_t* key : {L"*ZQBookFrCover", L"*ZQBookBkCover", L"*ZQBookCoverEnabled", L"*ZQRIPBooklet"})
    EXPECT_EQ(Current(key), noValue) << Utf8(key);
  EXPECT_FALSE(booklet->GetCheckBox()->GetValue());
  PageNameCanvas canvas;
  edit->GetPreview()->GetPagePreview()->PaintOn(canvas);
  EXPECT_EQ(canvas.page.find("booklet"), std::string::npos) << canvas.page;
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-no-defaults"));

  // A person's clicks and Tab keys over the settings: each row shows what
  // the job holds, and no click makes covers.
  qvtest::PersonWalk walk;
  walk.root = edit->GetSettingsArea();
  walk.agrees = [&] { return RowsShowTheJob(edit, *panel->GetModel()); };
  EXPECT_TRUE(qvtest::WalkAsPerson(walk));
  EXPECT_GT(walk.clicked, 2);
  for (const wchar_t* key : {L"*ZQBookFrCover", L"*ZQBookBkCover", L"*ZQBookCoverEnabled"})
    EXPECT_EQ(Current(key), noValue) << Utf8(key);

  // What the host reads back: the colour, no covers.
  KeyValuePairList job;
  session->GetJobSettings(0, job);
  for (const StringPair& p : job)
    if (p.key == L"*ZQBookFrCover" || p.key == L"*ZQBookBkCover" || p.key == L"*ZQBookCoverEnabled")
      EXPECT_TRUE(p.value != L"Both" && p.value != L"True") << Utf8(p.key) << "=" << Utf8(p.value);

  SaveByKeys(edit, "Mine");
  const std::string file = qvtest::ReadFile(CustomPresetsPath());
  EXPECT_NE(file.find("Title=\"Mine\""), std::string::npos);
  EXPECT_EQ(file.find(std::string(noValue.utf8_str())), std::string::npos) << file;
  EXPECT_EQ(file.find("Value=\"\""), std::string::npos) << file;
}

// The factory preset "Eco" names "Sideways", which the printer's staple
// does not offer: a click on its tile sets what the printer offers and
// leaves the staple as it was, in the view and in the job.
TEST_F(OfficeRoadsTest, APresetsValueThePrinterDoesNotOfferIsNotWritten) {
  Start(sessiontest::Pairs({{"*ZQStaple", "TopLeft"}}));
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  OfficeDriverPresetTile* eco = panel->GetPresetSelection()->GetTiles()->GetTile(L"FACTORY_Eco");
  ASSERT_NE(eco, nullptr);
  const String staple = Current(L"*ZQStaple");
  Click(eco->GetTitle());
  EXPECT_EQ(panel->GetModel()->GetCurrentPresetName(), L"FACTORY_Eco");
  EXPECT_EQ(Current(L"*ZQColorMode"), L"GRAY");
  EXPECT_EQ(Current(L"*ZQDuplex"), L"Long");
  EXPECT_EQ(Current(L"*ZQStaple"), staple);
  KeyValuePairList job;
  session->GetJobSettings(0, job);
  EXPECT_EQ(FindPairValue(job, L"*ZQStaple"), staple);
  OfficeDriverPresetEditPanel* edit = ShowSettings(panel);
  auto* view = dynamic_cast<OfficeDriverPresetSettingsComboboxItemView*>(edit->GetView(L"*ZQStaple"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetChoice()->GetValue(), "Top left") << "the view shows what the job holds";
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-eco"));
}

// With Windows login ticked the logged-on user is checked when the job
// prints: Authenticate is disabled and says so, and no password the person
// did not type is called wrong. Unticked, Authenticate checks what was
// typed. On a printer whose password is typed under Windows login too
// (the special algorithm), Authenticate checks that password.
TEST_F(OfficeRoadsTest, WindowsLoginLeavesTheCheckToThePrint) {
  for (const char* ppd : {"office.ppd", "office_special.ppd"}) {
    SCOPED_TRACE(ppd);
    TearDown();
    SetUp();
    prompts.clear();
    const bool special = std::string(ppd) == "office_special.ppd";
    Start(KeyValuePairList(), ppd);
    m_server->ServerData().m_szServer = L"press.example.com";
    m_table->Set<zqsdm::kSlotValidateUser>(&officetest::RecordingValidateUser);
    officetest::LastCheck() = officetest::RecordedCheck();
    officetest::LastCheck().rights = 3;
    OfficeDriverPanel* panel = Open()->GetOfficePanel();
    Click(panel->GetNavigationPanel()->GetButton(2));
    OfficeDriverUserAuthPanel* page = panel->GetAuthentication()->GetUserAuthPage();
    ASSERT_TRUE(page->IsShown());
    if (page->GetWindowsBox()->GetValue()) Click(page->GetWindowsBox());
    ASSERT_TRUE(page->GetAuthenticateButton()->IsEnabled());

    Click(page->GetWindowsBox());
    ASSERT_TRUE(page->GetWindowsBox()->GetValue());
    EXPECT_EQ(Current(L"*QVUserAuthWindows"), L"True");
    EXPECT_EQ(page->GetPasswordField()->IsEnabled(), special);
    EXPECT_EQ(page->GetAuthenticateButton()->IsEnabled(), special);
    if (!special) {
      EXPECT_EQ(page->GetAuthenticateButton()->GetToolTipText(), "The logged-on user is checked when the job prints.");
      EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "user_authentication-windows-login"));
      // A click on it does nothing.
      Click(page->GetAuthenticateButton());
      EXPECT_TRUE(prompts.empty());
      EXPECT_EQ(officetest::LastCheck().calls, 0);
    } else {
      ASSERT_TRUE(qvtest::TypeInto(page->GetPasswordField(), "secret"));
      qvtest::PumpEventsInAnyLoop();
      Click(page->GetAuthenticateButton());
      ASSERT_EQ(prompts.size(), 1u);
      EXPECT_EQ(prompts[0].Find("Validation successful!"), 0) << prompts[0];
      EXPECT_EQ(officetest::LastCheck().password, "secret");
    }

    // Unticked: the typed password is checked, a wrong one called wrong.
    Click(page->GetWindowsBox());
    ASSERT_FALSE(page->GetWindowsBox()->GetValue());
    EXPECT_TRUE(page->GetAuthenticateButton()->IsEnabled());
    EXPECT_TRUE(page->GetAuthenticateButton()->GetToolTipText().empty());
    prompts.clear();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(page->GetPasswordField()));
    qvtest::TypeText("wrong");
    qvtest::PumpEventsInAnyLoop();
    Click(page->GetAuthenticateButton());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "Sorry! The username or password was incorrect. Please check and try again.");
    EXPECT_EQ(officetest::LastCheck().password, "wrong");
  }
}

// The edition chosen in Preferences is stored at OK when it differs from
// the stored one, and the view then starts from the job's own settings with
// its texts emptied; OK with the edition unchanged keeps the view. In the
// printing-preferences dialog the full edition resets the job's settings
// and empties the selected preset alone.
TEST_F(OfficeRoadsTest, TheEditionChosenInPreferencesIsStoredAtOkAndResetsTheView) {
  // The simplified edition installed beside the library, its scope stored;
  // the library's store of the scope behind the page, as the exports set it.
  const wxString module = GetModuleFolder(), user = qvfiles::GetUserDataFolder();
  ASSERT_TRUE(qvtest::WriteFile(qvfiles::GetBriskFactoryPresetsPath(module), ""));
  ASSERT_TRUE(qvfiles::WriteUIScopePreference(module, user, 1));
  struct Scope {
    Scope() : previous(officeui::SetUIScopeSetter([](int s, QVUISession* ss) { qvfiles::SetUIScope(s, ss); })) {
      qvfiles::ResetUIScopeCache();
    }
    ~Scope() {
      officeui::SetUIScopeSetter(previous);
      qvfiles::ResetUIScopeCache();
      SetBriskUIScope(true);
    }
    officeui::UIScopeSetter previous;
  } scope;
  ASSERT_TRUE(qvfiles::IsBriskUIScope(module, user));
  Start(sessiontest::Pairs({{"*ZQColorMode", "CMYK"}}));
  QVOfficeFrame* frame = Open();
  OfficeDriverPanel* panel = frame->GetOfficePanel();
  OfficeDriverPresetEditPanel* edit = ShowSettings(panel);
  const String changed = ClickOtherColour(edit);
  ASSERT_NE(changed, L"CMYK");
  ASSERT_FALSE(officeview::CurrentOfficeSession()->GetOfficeControlInfo()->GetState(1).empty());

  // Unchanged edition: OK keeps the view.
  ASSERT_TRUE(frame->ValidateSettings());
  EXPECT_EQ(Current(L"*ZQColorMode"), changed);
  int stored = -1;
  ASSERT_TRUE(qvfiles::ReadUIScopePreference(module, user, stored));
  EXPECT_EQ(stored, 1);

  // The full edition chosen: stored at OK, the job's own colour back.
  Click(panel->GetNavigationPanel()->GetButton(4));
  Click(panel->GetPreferences()->GetProduction());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preferences-full-edition"));
  ASSERT_TRUE(qvfiles::ReadUIScopePreference(module, user, stored));
  EXPECT_EQ(stored, 1) << "stored only at OK";
  ASSERT_TRUE(frame->ValidateSettings());
  ASSERT_TRUE(qvfiles::ReadUIScopePreference(module, user, stored));
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(Current(L"*ZQColorMode"), L"CMYK");
  ZQOfficeCtlInfo* info = officeview::CurrentOfficeSession()->GetOfficeControlInfo();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(info->GetState(i).empty()) << i;

  // The printing-preferences dialog in the full edition: the selected preset
  // is emptied, the tab kept.
  info->SetState(0, L"FACTORY_Eco");
  info->SetState(1, L"2");
  host.printingPreferences = true;
  ClickOtherColour(edit);
  promptAnswer = wxNO;
  const bool closed = frame->ValidateSettings() || frame->ValidateSettings();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(info->GetState(0).empty());
  EXPECT_EQ(info->GetState(1), L"2");
  EXPECT_EQ(Current(L"*ZQColorMode"), L"CMYK");
}

// Without its files beside the library the view says which are missing
// and still offers the printer's settings.
TEST_F(OfficeRoadsTest, WithoutItsFilesTheViewSaysSoAndOffersThePrintersSettings) {
  qvtest::TempDir bare;
  const wxString lib = bare.Path() + "/lib";
  ASSERT_TRUE(wxFileName::Mkdir(lib));
  SetModuleFolder(lib);
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0], "The UI configuration file " + bare.Path() + "/OFFICEbriskUI.json is missing");
  EXPECT_EQ(prompts[1], "The icon configuration file " + lib + "/briskUIIcons.json is missing");
  OfficeDriverPresetEditPanel* edit = ShowSettings(panel);
  for (const wchar_t* key : {L"*PageSize", L"*ZQColorMode", L"*ZQDuplex", L"*ZQStaple", L"*ZQRIPBooklet"}) {
    OfficeDriverPresetSettingsItemView* view = edit->GetView(key);
    ASSERT_NE(view, nullptr) << Utf8(key);
    EXPECT_TRUE(view->IsShownOnScreen()) << Utf8(key);
  }
  const String before = Current(L"*ZQColorMode");
  const String colour = ClickOtherColour(edit);
  EXPECT_NE(colour, before) << "the click reaches the job";
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-without-files"));
}

// A custom presets file of five presets found damaged in each way: the view
// says that it could not be read and where it is, and offers none of them;
// the next saved preset keeps the damaged file aside, byte for byte, under
// the name the view gives, and goes into a new file. An emptied file is one
// without presets: nothing is said or kept.
TEST_F(OfficeRoadsTest, ADamagedCustomPresetsFileIsToldAndKeptAsideByTheNextSave) {
  std::vector<std::vector<std::string>> five;
  for (int i = 1; i <= 5; ++i) five.push_back({"CUSTOM_" + std::to_string(i), "Kept " + std::to_string(i), "*ZQDuplex", "Long"});
  const std::string good = CustomPresetsFile(five);
  bool first = true;
  for (const qvtest::FileDamage& d : qvtest::DamagedForms(good, "Kept 3")) {
    SCOPED_TRACE(d.name);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    prompts.clear();
    Start();
    const wxString path = CustomPresetsPath();
    ASSERT_TRUE(qvtest::WriteFile(path, d.bytes));
    OfficeDriverPanel* panel = Open()->GetOfficePanel();
    if (d.readsAsEmpty) {
      EXPECT_TRUE(prompts.empty()) << prompts.front();
    } else {
      ASSERT_EQ(prompts.size(), 1u);
      EXPECT_NE(prompts[0].Find(path + " could not be read"), wxNOT_FOUND) << prompts[0];
    }
    EXPECT_EQ(TileTitles(panel, kPresetGroupCustom), std::vector<std::string>{});
    prompts.clear();

    OfficeDriverPresetEditPanel* edit = ShowSettings(panel);
    ClickOtherColour(edit);
    SaveByKeys(edit, "Fresh");
    EXPECT_EQ(TileTitles(panel, kPresetGroupCustom), std::vector<std::string>{"Fresh"});
    const std::string written = qvtest::ReadFile(path);
    EXPECT_EQ(Occurrences(written, "Title=\"Fresh\""), 1u) << written;
    const wxString aside = path + ".damaged-1";
    if (d.readsAsEmpty) {
      EXPECT_TRUE(prompts.empty()) << prompts.front();
      EXPECT_FALSE(wxFileName::FileExists(aside));
    } else {
      ASSERT_EQ(prompts.size(), 1u);
      EXPECT_NE(prompts[0].Find("kept as " + aside), wxNOT_FOUND) << prompts[0];
      EXPECT_EQ(qvtest::ReadFile(aside), d.bytes) << "kept byte for byte";
    }
    top->Destroy();
    top = nullptr;
    qvtest::PumpEvents();
  }
}

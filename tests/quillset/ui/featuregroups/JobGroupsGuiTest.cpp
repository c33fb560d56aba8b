// The image-shift and sign-in groups under a display, made by a tab page of
// a description with their keys: driven by real keys, asserted on the
// settings model, with a picture per state. Validate asks a slapd of the
// test's own through the server data manager's directory check. The end
// to end run goes on to the finishing page and the stamping tab, then saves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

#include "tests/quillset/ui/featuregroups/FeatureGroupsGuiEnv.h"
#include "tests/quillset/ui/featuregroups/WatermarkEditorSteps.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/featuregroups/QVUIImageShift.h"
#include "quillset/ui/featuregroups/QVStampingControls.h"
#include "quillset/ui/featuregroups/QVUIUserAuth.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/serverdatamanager/zqsdm/Slapd.h"
#include "corvane/cxp10.h"
#include "framework/DialogResult.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"
#include "tests/support/HostRoadKit.h"

namespace {

using namespace fgtest;
using namespace qvfeature;

const char* const kImageFlag =
    "*%ZqnFlags *ZQImageFlag Opsdesk\n*%ZqnGroup x KDFinishing/Finishing:\n"
    "*OpenUI *ZQImageFlag/Image Shift: Boolean\n*DefaultZQImageFlag: False\n"
    "*ZQImageFlag False/Off: \"\"\n*ZQImageFlag True/On: \"\"\n*CloseUI: *ZQImageFlag\n"
    "*%ZqnSubGroup *ZQImageFlag: KDImageShift\n";
const char* const kShiftKeys[] = {"*ZQImageAlign", "*ZQImageUnit", "*ZQImageFrontX", "*ZQImageFrontY", "*ZQImageBackX",
                                  "*ZQImageBackY"};

class ImageShiftGui : public FeatureGroupsGui {
 protected:
  QVUIImageShift* Build(const KeyValuePairList& settings, bool withSwitch = true, int mode = kModeOPD) {
    Start({settings}, "featuregroups/jobinfo.ppd", mode, false, withSwitch ? kImageFlag : "");
    return BuildPage<QVUIImageShift>(L"KDFinishing");
  }
  // A real click on the arrow's button, from the keyboard.
  void Press(QVUIImageShift* group, int slot) {
    auto* panel = dynamic_cast<QVUIButtonPanel*>(group->GetSlotControl(slot));
    ASSERT_NE(panel, nullptr) << slot;
    ASSERT_TRUE(qvtest::FocusWithKeyboard(panel->GetButton())) << slot;
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpEvents();
  }
  void Toggle(QVUIImageShift* group, int slot) {
    auto* check = dynamic_cast<QVUICheckBox*>(group->GetSlotControl(slot));
    ASSERT_NE(check, nullptr) << slot;
    ASSERT_TRUE(qvtest::FocusWithKeyboard(check->GetCheckBox())) << slot;
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpEvents();
  }
  wxString Shown(QVUIImageShift* group, int slot) {
    wxString text;
    if (QVUIBase* c = group->GetSlotControl(slot)) c->GetValueText(text);
    return text;
  }
};

TEST_F(ImageShiftGui, FifteenSlotsAlignedBackMirrorsTheFrontInTheChosenUnit) {
  QVUIImageShift* shift = Build(Pairs({{"*ZQImageFlag", "True"},
                                       {"*ZQImageAlign", "True"},
                                       {"*ZQImageUnit", "MM"},
                                       {"*ZQImageFrontX", "1250"},
                                       {"*ZQImageFrontY", "300"}}));
  ASSERT_NE(shift, nullptr);
  const std::vector<int>& ids = shift->GetSlotIds();
  ASSERT_EQ(ids.size(), 15u);
  for (int id : ids) EXPECT_NE(id, -1);
  // The arrows of a side come one after another, in creation order.
  for (int up : {kShiftFrontUp, kShiftBackUp})
    for (int i = 1; i < 4; ++i) EXPECT_EQ(ids[size_t(up + i)], ids[size_t(up)] + i);
  EXPECT_EQ(shift->Controls().size(), 15u);
  EXPECT_EQ(page->ControlForKey(L"*ZQImageBackX"), shift->GetSlotControl(kShiftBackX));

  // Aligned: back X mirrors front X, back Y copies front Y; the back values
  // and their arrows are the align switch's to set.
  EXPECT_EQ(U(Value(L"*ZQImageBackX")), "-1250");
  EXPECT_EQ(U(Value(L"*ZQImageBackY")), "300");
  for (int slot : {kShiftBackX, kShiftBackLeft, kShiftBackRight, kShiftBackY, kShiftBackUp, kShiftBackDown}) {
    EXPECT_FALSE(shift->GetSlotControl(slot)->IsEnabled()) << slot;
    EXPECT_TRUE(HasReason(shift->GetSlotControl(slot), L"*ZQImageAlign")) << slot;
  }
  EXPECT_TRUE(shift->GetSlotControl(kShiftFrontX)->IsEnabled());
  // Millimetres: 12.5 points are 4.41 mm; the range text stands under Y.
  auto* frontX = dynamic_cast<QVUIUnitSize*>(shift->GetSlotControl(kShiftFrontX));
  ASSERT_NE(frontX, nullptr);
  EXPECT_EQ(U(frontX->GetDisplayUnit()), "MM");
  EXPECT_EQ(U(Shown(shift, kShiftFrontX)), "4.41");
  EXPECT_EQ(U(Shown(shift, kShiftBackX)), "-4.41");
  ASSERT_NE(shift->GetRangeText(false), nullptr);
  EXPECT_EQ(shift->GetRangeText(false)->GetParent(), shift);
  EXPECT_FALSE(frontX->GetSpin()->GetRangeLabel()->IsShown());
  EXPECT_TRUE(qvtest::CheckLayout(shift));
  EXPECT_TRUE(Shot(shift, "imageshift", "aligned-mm"));

  // Front X takes a new value by hand: the back follows at once.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(frontX->GetSpin()));
  qvtest::SelectAllByKeys();
  qvtest::TypeText("-1.06");
  qvtest::PressKey(WXK_TAB);
  qvtest::PumpEvents();
  const String front = Value(L"*ZQImageFrontX");
  ASSERT_TRUE(front.StartsWith(L"-")) << U(front);
  EXPECT_EQ(Value(L"*ZQImageBackX"), front.Mid(1));

  // The Points option shows the same stored values in points.
  auto* unit = dynamic_cast<QVUIRadioButton*>(shift->GetSlotControl(kShiftUnit));
  ASSERT_NE(unit, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(unit->GetButtons()[1]));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQImageUnit")), "Points");
  EXPECT_EQ(U(frontX->GetDisplayUnit()), "Point");
  EXPECT_EQ(U(Shown(shift, kShiftBackY)), "3.00");
}

TEST_F(ImageShiftGui, SwitchOffPutsEveryShiftBackAndOnEnablesTheRest) {
  QVUIImageShift* shift = Build(Pairs({{"*ZQImageFlag", "True"},
                                       {"*ZQImageAlign", "True"},
                                       {"*ZQImageUnit", "MM"},
                                       {"*ZQImageFrontX", "1250"},
                                       {"*ZQImageFrontY", "-300"}}));
  ASSERT_NE(shift, nullptr);
  EXPECT_FALSE(shift->GetUnitName().empty());
  published.clear();
  Toggle(shift, kShiftSwitch);
  EXPECT_EQ(U(Value(L"*ZQImageFlag")), "False");
  EXPECT_EQ(U(Value(L"*ZQImageAlign")), "False");
  EXPECT_EQ(Value(L"*ZQImageUnit"), shift->GetUnitName());
  for (const char* key : {"*ZQImageFrontX", "*ZQImageFrontY", "*ZQImageBackX", "*ZQImageBackY"})
    EXPECT_EQ(U(Value(wxString(key).wc_str())), "0") << key;
  for (int slot = kShiftAlign; slot < kShiftSlots; ++slot) {
    EXPECT_FALSE(shift->GetSlotControl(slot)->IsEnabled()) << slot;
    EXPECT_TRUE(HasReason(shift->GetSlotControl(slot), L"*ZQImageFlag")) << slot;
  }
  EXPECT_TRUE(KeyPublished("*ZQImageFrontX"));
  EXPECT_TRUE(Shot(shift, "imageshift", "off"));

  // On again: every control the model allows, the back ones too (no longer aligned).
  Toggle(shift, kShiftSwitch);
  EXPECT_EQ(U(Value(L"*ZQImageFlag")), "True");
  for (int slot = kShiftAlign; slot < kShiftSlots; ++slot) EXPECT_TRUE(shift->GetSlotControl(slot)->IsEnabled()) << slot;
  EXPECT_TRUE(shift->GetSlotControl(kShiftBackX)->GetDisabledReasons().IsEmpty());
}

TEST_F(ImageShiftGui, ArrowsStepOneLastDecimalAndStopAtTheRange) {
  QVUIImageShift* shift =
      Build(Pairs({{"*ZQImageFlag", "True"}, {"*ZQImageFrontX", "1250"}, {"*ZQImageFrontY", "7199"}}));
  ASSERT_NE(shift, nullptr);
  Press(shift, kShiftFrontRight);
  EXPECT_EQ(U(Value(L"*ZQImageFrontX")), "1251");
  Press(shift, kShiftFrontLeft);
  Press(shift, kShiftFrontLeft);
  EXPECT_EQ(U(Value(L"*ZQImageFrontX")), "1249");
  Press(shift, kShiftFrontUp);
  EXPECT_EQ(U(Value(L"*ZQImageFrontY")), "7200");
  Press(shift, kShiftFrontUp);  // 72 points is the top of the range
  EXPECT_EQ(U(Value(L"*ZQImageFrontY")), "7200");
  Press(shift, kShiftFrontDown);
  EXPECT_EQ(U(Value(L"*ZQImageFrontY")), "7199");
  // The back's arrows move the back values; aligned, the front's move both.
  Press(shift, kShiftBackDown);
  EXPECT_EQ(U(Value(L"*ZQImageBackY")), "-1");
  Toggle(shift, kShiftAlign);
  Press(shift, kShiftFrontRight);
  EXPECT_EQ(U(Value(L"*ZQImageFrontX")), "1250");
  EXPECT_EQ(U(Value(L"*ZQImageBackX")), "-1250");
  EXPECT_EQ(U(Value(L"*ZQImageBackY")), "7199");
}

TEST_F(ImageShiftGui, WithoutTheSwitchTheRowsStartWithTheAlignRowAndStayUsable) {
  QVUIImageShift* shift = Build(Pairs({{"*ZQImageFrontX", "100"}}), false);
  ASSERT_NE(shift, nullptr);
  EXPECT_EQ(shift->GetSlotIds()[kShiftSwitch], -1);
  wxSizerItem* first = shift->GetMainSizer()->GetItem(size_t(0));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsSizer());
  shift->EnableControls(true);
  for (int slot = kShiftAlign; slot < kShiftSlots; ++slot) EXPECT_TRUE(shift->GetSlotControl(slot)->IsEnabled()) << slot;
  EXPECT_TRUE(qvtest::CheckLayout(shift));
  EXPECT_TRUE(Shot(shift, "imageshift", "no-switch"));
}

TEST_F(ImageShiftGui, InTheCustomisationHostTheSwitchHidesAndLocksEveryShiftKey) {
  QVUIImageShift* shift = Build(Pairs({{"*ZQImageFlag", "False"}}), true, kModeVKR);
  ASSERT_NE(shift, nullptr);
  QVUIBaseControl* state = AddHeaderState(shift, L"*ZQImageFlag");
  // Off: the others' inner controls are out of use.
  EXPECT_FALSE(shift->GetSlotControl(kShiftFrontX)->GetInnerControl()->IsEnabled());
  ASSERT_GE(Model().SetShown(L"*ZQImageFlag", false), 0);
  page->OnKeyShownChanged(L"*ZQImageFlag", false);
  ASSERT_GE(Model().SetLocked(L"*ZQImageFlag", true), 0);
  page->OnKeyLockedChanged(L"*ZQImageFlag", true);
  for (const char* key : kShiftKeys) {
    bool shown = true, locked = false;
    Model().IsShown(wxString(key).wc_str(), shown);
    Model().IsLocked(wxString(key).wc_str(), locked);
    EXPECT_FALSE(shown) << key;
    EXPECT_TRUE(locked) << key;
  }
  // Another key's change passes nobody on.
  ASSERT_GE(Model().SetShown(L"*ZQImageAlign", true), 0);
  page->OnKeyShownChanged(L"*ZQImageAlign", true);
  bool shown = false;
  Model().IsShown(L"*ZQImageFrontX", shown);
  EXPECT_FALSE(shown);
  // Any key's refresh shows the switch's state in the header, and so does
  // a refresh of every control.
  EXPECT_TRUE(ShowsState(state, false, true));
  page->RefreshControlForKey(L"*ZQImageAlign", nullptr);
  EXPECT_TRUE(ShowsState(state, true, false));
  ASSERT_GE(Model().SetLocked(L"*ZQImageFlag", false), 0);
  shift->RefreshAllControls();
  EXPECT_TRUE(ShowsState(state, false, false));
  EXPECT_TRUE(Shot(shift, "imageshift", "vkr"));
}

// ---- sign-in ---------------------------------------------------------------------------
// The session that Validate reaches, and what it was asked.
void* g_directory = nullptr;
int g_validations = 0;
int32_t g_lastFlag = -1;
int32_t ForwardValidateUser(void*, int32_t verify, const QVChar16* user, const QVChar16* password, int32_t* rights) {
  ++g_validations;
  g_lastFlag = verify;
  if (!g_directory) return -1;
  return static_cast<zqsdm::CSDMToAP*>(g_directory)->ValidateUser(verify, user, password, rights);
}

// Eight lowercase letters that no file holds.
std::string MadeUpPassword() {
  std::random_device device;
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string out;
  for (int i = 0; i < 8; ++i) out += char(letter(device));
  return out;
}

// Makes the DorAZ host's frame.
class DorAZFrames : public QVMainUIFactory {
 public:
  QVMainDialog* NewDialogBox(int, wxWindow*) override { return nullptr; }
  QVMainFrame* NewFrame(int, wxWindow*, bool) override { return made = new PageFrame; }
  void AttachTracker(QVMainFrame*, wxWindow*) override {}
  QVSummaryPanel* NewSummaryPanel(int, wxWindow*) override { return nullptr; }
  PageFrame* made = nullptr;
};

class SignInGui : public FeatureGroupsGui {
 protected:
  static void SetUpTestSuite() { s_slapd = new sdmtest::Slapd(true); }
  static void TearDownTestSuite() {
    delete s_slapd;
    s_slapd = nullptr;
  }
  void SetUp() override {
    FeatureGroupsGui::SetUp();
    g_validations = 0;
    g_lastFlag = -1;
    placeholder = MadeUpPassword();
    system = m_dir->Utf8() + "/system.ini";
    std::string ini = "[Quillset/UserAuth]\nDomain=example.test\nWindowsLoginPassword=" + placeholder + "\n";
    if (s_slapd->Ready()) ini += "[Quillset/Directory]\nCACertificate=" + s_slapd->Ca() + "\n";
    ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(system.c_str()), ini));
    setenv("QV_SYSTEM_CONFIG", system.c_str(), 1);
    // Each message answered by OK on its box.
    screen = std::make_unique<qvtest::StandingBoxAnswer>(wxOK);
  }
  void TearDown() override {
    screen.reset();
    FeatureGroupsGui::TearDown();
    delete static_cast<zqsdm::CSDMToAP*>(g_directory);
    g_directory = nullptr;
    demo.reset();
    unsetenv("QV_SYSTEM_CONFIG");
  }
  // The printer behind a print server (the model then offers Validate).
  QVUIUserAuth* Build(const KeyValuePairList& settings, int mode = kModeDorAZ, const std::string& extra = "") {
    Start({settings}, "featuregroups/jobinfo.ppd", mode, true, extra);
    m_table->Set<zqsdm::kSlotValidateUser>(&ForwardValidateUser);
    Model().m_bBidi = true;
    if (mode == kModeDorAZ) {
      // The DorAZ host's main window is a frame of its own, which the
      // user-interface manager owns.
      DorAZFrames frames;
      QVMainUIFactory* previous = GetMainUIFactory();
      SetMainUIFactory(&frames);
      session->GetUIManager()->CreateMainUI(session->GetSessionIndex(), "", nullptr);
      SetMainUIFactory(previous);
      pageFrame = frames.made;
    }
    return BuildPage<QVUIUserAuth>(L"KDJobInfo");
  }
  // A print server whose directory is the test's slapd.
  bool ConnectDirectory() {
    if (!s_slapd->Ready()) return false;
    demo = std::make_unique<sdmtest::DemoCopy>("192.168.10.53");
    demo->SetDeviceDefault("LDAP_server", "127.0.0.1");
    demo->SetDeviceDefault("LDAP_port", std::to_string(s_slapd->Port()));
    SDMConnectParams p = sdmtest::Params(demo->Address(), m_dir->Utf8(), 0);
    // The adapter itself: the exported start takes a reference on the
    // toolkit, whose release would end this program's window toolkit.
    auto* adapter = new zqsdm::CSDMToAP(&p);
    g_directory = adapter;
    corvane_load();
    return adapter->Initialize(&p, nullptr, nullptr) == 0;
  }
  void Click(wxWindow* window) {
    ASSERT_TRUE(qvtest::PressByKeys(window));
    qvtest::PumpEvents();
  }
  void Toggle(QVUIBase* control) {
    auto* check = dynamic_cast<QVUICheckBox*>(control);
    ASSERT_NE(check, nullptr);
    Click(check->GetCheckBox());
  }
  void Type(QVUIBase* control, const char* text) {
    auto* edit = dynamic_cast<QVUIEditText*>(control);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(qvtest::TypeInto(edit->GetText(), wxString::FromUTF8(text), true));
    qvtest::PumpEvents();
  }
  // Validate pressed; the message it showed.
  std::string Validate(QVUIUserAuth* group) {
    screen->texts.clear();
    screen->captions.clear();
    Click(group->GetValidateControl()->GetButton());
    qvtest::PumpUntil([&] { return !screen->texts.empty(); }, 4000);
    qvtest::PumpEvents();
    EXPECT_EQ(screen->texts.size(), 1u);
    EXPECT_EQ(screen->captions.size(), 1u);
    if (!screen->captions.empty()) EXPECT_EQ(screen->captions.back(), "Validation Results");
    return screen->texts.empty() ? std::string() : std::string(screen->texts.back().utf8_str());
  }
  // Nothing the main window or a message was told holds the placeholder.
  bool PlaceholderStaysHidden() {
    for (const std::string& call : pageFrame->calls)
      if (call.find(placeholder) != std::string::npos) return false;
    for (const wxString& text : screen->texts)
      if (text.Find(wxString::FromUTF8(placeholder.c_str())) != wxNOT_FOUND) return false;
    return true;
  }

  static sdmtest::Slapd* s_slapd;
  std::unique_ptr<sdmtest::DemoCopy> demo;
  std::string placeholder;
  std::string system;
  std::unique_ptr<qvtest::StandingBoxAnswer> screen;
};
sdmtest::Slapd* SignInGui::s_slapd = nullptr;
// The directory requests' workers poll every millisecond here.
const ::testing::Environment* const kFastProcessor = ::testing::AddGlobalTestEnvironment(new sdmtest::QuickProcessor);

const char* const kPrivileges = "Validation successful!\nYour printing privileges are:\n";

TEST_F(SignInGui, WindowsLoginShowsTheAccountAndAMaskedPasswordFromTheSettings) {
  QVUIUserAuth* auth = Build(Pairs({{"*QVUserAuthWindows", "True"}, {"*ZQAllow3rdPartyUserAuth", "True"}}));
  ASSERT_NE(auth, nullptr);
  ASSERT_NE(auth->GetWindowsLoginControl(), nullptr);
  ASSERT_NE(auth->GetGuestControl(), nullptr);
  ASSERT_NE(auth->GetNameControl(), nullptr);
  ASSERT_NE(auth->GetPasswordControl(), nullptr);
  const std::string account = "example.test\\" + std::string(wxGetUserId().utf8_str());
  EXPECT_EQ(U(Value(L"*ZQUserAuthName")), account);
  EXPECT_EQ(U(Value(L"*ZQUserAuthPwd")), placeholder);
  // Windows login turns third-party sign-in off.
  EXPECT_EQ(U(Value(L"*ZQAllow3rdPartyUserAuth")), "False");
  for (QVUIBase* c : {auth->GetNameControl(), auth->GetPasswordControl(), auth->GetGuestControl()})
    EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  auto* password = dynamic_cast<QVUIEditText*>(auth->GetPasswordControl());
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->GetText()->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(PlaceholderStaysHidden());
  EXPECT_TRUE(qvtest::CheckLayout(auth));
  EXPECT_TRUE(Shot(auth, "signin", "windows-login"));

  // Leaving the Windows login: the password is emptied, and the user types here.
  Toggle(auth->GetWindowsLoginControl());
  EXPECT_EQ(U(Value(L"*QVUserAuthWindows")), "False");
  EXPECT_EQ(U(Value(L"*ZQUserAuthPwd")), "");
  EXPECT_EQ(FindOwningControl(wxWindow::FindFocus()), auth->GetPasswordControl());
  for (QVUIBase* c : {auth->GetNameControl(), auth->GetPasswordControl(), auth->GetGuestControl()})
    EXPECT_TRUE(c->IsEnabled()) << U(c->GetKey());

  // A guest: "guest", no password, nothing to type, and Validate sends nothing.
  Toggle(auth->GetGuestControl());
  EXPECT_EQ(U(Value(L"*ZQUserAuthName")), "guest");
  EXPECT_EQ(U(Value(L"*ZQUserAuthPwd")), "");
  for (QVUIBase* c : {auth->GetNameControl(), auth->GetPasswordControl(), auth->GetWindowsLoginControl()})
    EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  EXPECT_TRUE(Shot(auth, "signin", "guest"));
  EXPECT_EQ(Validate(auth),
            "Validation successful!\nHowever,you do not have any Tolva printing privileges. Please\ncheck with your admin.");
  EXPECT_EQ(g_validations, 0);
  EXPECT_TRUE(PlaceholderStaysHidden());
}

TEST_F(SignInGui, ValidateAsksTheDirectoryForTheTypedUsersRights) {
  QVUIUserAuth* auth = Build(Pairs({{"*QVUserAuthWindows", "False"}}));
  ASSERT_NE(auth, nullptr);
  if (!ConnectDirectory()) GTEST_SKIP() << "slapd could not be started on 127.0.0.1";
  const struct {
    const char* user;
    const char* password;
    std::string message;
  } cases[] = {
      {"example.test\\alice", "alice-pw", std::string(kPrivileges) + "B&W printing\nColor printing\n"},
      {"example.test\\carol", "carol-pw", std::string(kPrivileges) + "Color printing\n"},
      {"example.test\\alice", "wrong", "Sorry! The username or password was incorrect.\nPlease check and try again."},
      {"example.test\\alice", "", "Sorry! The username or password was incorrect.\nPlease check and try again."},
  };
  for (const auto& c : cases) {
    Type(auth->GetNameControl(), c.user);
    Type(auth->GetPasswordControl(), c.password);
    EXPECT_EQ(Validate(auth), c.message) << c.user << " " << c.password;
    EXPECT_EQ(g_lastFlag, 1);
  }
  EXPECT_EQ(g_validations, 4);
  EXPECT_TRUE(Shot(auth, "signin", "typed"));
  // Under Windows login without the special algorithm the flag is off, and
  // the directory grants nothing on it.
  Toggle(auth->GetWindowsLoginControl());
  EXPECT_EQ(Validate(auth), "Sorry! The username or password was incorrect.\nPlease check and try again.");
  EXPECT_EQ(g_lastFlag, 0);
  // A guest is never sent.
  Toggle(auth->GetWindowsLoginControl());
  Toggle(auth->GetGuestControl());
  EXPECT_EQ(Validate(auth),
            "Validation successful!\nHowever,you do not have any Tolva printing privileges. Please\ncheck with your admin.");
  EXPECT_EQ(g_validations, 5);
}

TEST_F(SignInGui, WithTheSpecialAlgorithmTheWindowsPasswordIsTyped) {
  QVUIUserAuth* auth =
      Build(Pairs({{"*QVUserAuthWindows", "True"}}), kModeDorAZ, "*%ZqnSpecialOption *UseSpecialAlgorithm True\n");
  ASSERT_NE(auth, nullptr);
  EXPECT_TRUE(auth->GetPasswordControl()->IsEnabled());
  EXPECT_EQ(U(Value(L"*ZQUserAuthPwd")), "");
  EXPECT_FALSE(auth->GetNameControl()->IsEnabled());
  // Without a server answer the check fails, with the flag on.
  EXPECT_EQ(Validate(auth), "Sorry! The username or password was incorrect.\nPlease check and try again.");
  EXPECT_EQ(g_lastFlag, 1);
}

TEST_F(SignInGui, InTheCustomisationHostTheWindowsLoginRulesEverySignInKey) {
  QVUIUserAuth* auth = Build(Pairs({{"*QVUserAuthWindows", "False"}}), kModeVKR);
  ASSERT_NE(auth, nullptr);
  for (QVUIBase* c : auth->Controls()) EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  QVUIBaseControl* state = AddHeaderState(auth, L"*QVUserAuthWindows");
  ASSERT_GE(Model().SetShown(L"*QVUserAuthWindows", false), 0);
  page->OnKeyShownChanged(L"*qvuserauthwindows", false);
  ASSERT_GE(Model().SetLocked(L"*QVUserAuthWindows", true), 0);
  page->OnKeyLockedChanged(L"*QVUserAuthWindows", true);
  for (const wchar_t* key : {L"*QVUserAuthGuest", L"*ZQUserAuthName", L"*ZQUserAuthPwd"}) {
    EXPECT_FALSE(KeyShown(key)) << U(key);
    EXPECT_TRUE(KeyLocked(key)) << U(key);
  }
  // Another key's refresh changes nothing, the header included.
  page->RefreshControlForKey(L"*ZQUserAuthName", nullptr);
  EXPECT_TRUE(ShowsState(state, false, true));
  // A refresh of the master leaves everything disabled and shows its state
  // in the header.
  page->RefreshControlForKey(L"*QVUserAuthWindows", nullptr);
  for (QVUIBase* c : auth->Controls()) EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  EXPECT_TRUE(ShowsState(state, true, false));
  EXPECT_TRUE(Shot(auth, "signin", "vkr"));
}

// ---- end to end --------------------------------------------------------------------
// The fixture's text from the first line holding `marker` on.
std::string FixtureFrom(const char* name, const char* marker) {
  const std::string text = qvtest::ReadFile(wxString::FromUTF8(QV_FIXTURES_DIR "/featuregroups/") + name);
  const size_t at = text.find(marker);
  return at == std::string::npos ? std::string() : "\n" + text.substr(at);
}

// One job through the finishing and job-information pages: the three-way
// trimmer on and off again, the face trimmer on with a finished width typed,
// a banner page from the document, the sign-in of a directory user; OK saves
// the job, and its record holds what the rules wrote.
TEST_F(SignInGui, AJobsFinishingAndSignInReachItsRecord) {
  const std::string extra =
      "*%ZqnGroupName KDLayout/Layout: Pane\n*%ZqnSubGroupName KDTrim/Trim:\n*%ZqnSubGroupParent KDTrim: KDFinishing\n"
      "*%ZqnSubGroupName KDCoverPage/Banner Page:\n*%ZqnSubGroupParent KDCoverPage: KDFinishing\n" +
      FixtureFrom("squarefold.ppd", "*%=== Head-and-foot") + FixtureFrom("finishing.ppd", "*%=== Banner page ===");
  QVUIUserAuth* auth = Build(Pairs({{"*QVUserAuthWindows", "False"},
                                    {"*ZQTrimmer", "False"},
                                    {"*ZQTrimTop", "9000"},
                                    {"*ZQTrimBottom", "9000"},
                                    {"*ZQTrimFinishFloatWidth", "36000"}}),
                             kModeDorAZ, extra);
  ASSERT_NE(auth, nullptr);
  if (!ConnectDirectory()) GTEST_SKIP() << "slapd could not be started on 127.0.0.1";
  Type(auth->GetNameControl(), "example.test\\carol");
  Type(auth->GetPasswordControl(), "carol-pw");
  EXPECT_EQ(Validate(auth), std::string(kPrivileges) + "Color printing\n");

  // The finishing page in its place.
  page->Destroy();
  pageFrame->page = nullptr;
  page = nullptr;
  QVUISquareFoldTrim* trim = BuildPage<QVUISquareFoldTrim>(L"KDFinishing");
  ASSERT_NE(trim, nullptr);
  QVUIBannerPageSubGroup* banner = nullptr;
  for (QVUIContainer* group : page->GetFeatureGroups())
    if (auto* b = dynamic_cast<QVUIBannerPageSubGroup*>(group)) banner = b;
  ASSERT_NE(banner, nullptr);
  auto* cross = dynamic_cast<QVUICheckBox*>(trim->FindControlByKey(L"*ZQTrimmerCrossProcess"));
  auto* face = dynamic_cast<QVUICheckBox*>(trim->FindControlByKey(L"*ZQTrimmer"));
  auto* finish = dynamic_cast<QVUIMargin*>(trim->FindControlByKey(L"*ZQSquareFinishWidth"));
  ASSERT_TRUE(cross && face && finish);
  Toggle(cross);
  EXPECT_EQ(U(Value(L"*ZQTrimTop")), "0") << "on: the head trim at its minimum";
  Toggle(cross);
  Toggle(face);
  // 5 inches: 360 points.
  finish->SetDisplayUnit(L"Inch");
  finish->LoadValue();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(finish->GetSpin()));
  qvtest::SelectAllByKeys();
  qvtest::TypeText("4.8");
  qvtest::PressKey(WXK_TAB);
  qvtest::PumpEvents();
  auto* bannerPage = dynamic_cast<QVUICheckBox*>(banner->FindControlByKey(L"*ZQBannerPage"));
  auto* source = dynamic_cast<QVUIRadioButton*>(banner->FindControlByKey(L"*ZQBannerSource"));
  ASSERT_TRUE(bannerPage && source);
  Toggle(bannerPage);
  wxRadioButton* document = nullptr;
  for (wxRadioButton* b : source->GetButtons())
    if (b->GetLabel() == "Document") document = b;
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(document));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_TRUE(Shot(trim, "endtoend", "finishing"));

  // The stamping tab: a new watermark, then renamed in the editor.
  page->Destroy();
  pageFrame->page = nullptr;
  page = nullptr;
  QVStampingControls* stamping =
      ShowPage<QVStampingControls>(new QVStampingPanel(kInstance, top, {L"KDStamping", L"Stamping"}));
  ASSERT_NE(stamping, nullptr);
  ASSERT_NE(stamping->GetWatermarkList(), nullptr);
  EXPECT_EQ(stamping->GetSelectedPosition(), 0);
  auto press = [this](wxButton* button, std::function<void(QVDlgWatermark&)> inDialog) {
    wmtest::EditorStep step(std::move(inDialog));
    Click(button);
  };
  press(stamping->GetNewButton(), [](QVDlgWatermark& d) {
    EXPECT_EQ(d.GetTitle(), "Add Watermark");
    wmtest::TypeInto(d, "Proof");
    wmtest::End(d, ID_DIALOG_OK);
  });
  ASSERT_EQ(stamping->GetSelectedPosition(), 1);
  press(stamping->GetEditButton(), [](QVDlgWatermark& d) {
    EXPECT_EQ(d.GetTitle(), "Edit Watermark");
    wmtest::TypeInto(d, "Final Proof");
    wmtest::End(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(stamping->GetSelectedPosition(), 1);
  wxString shownMark;
  stamping->GetWatermarkList()->GetValueText(shownMark);
  EXPECT_EQ(shownMark, "Final Proof");
  EXPECT_TRUE(Shot(stamping, "endtoend", "watermark"));

  // OK: the job's settings saved to its record.
  session->SaveJobs();
  session->UpdateJobs();
  const KeyValuePairList& saved = records[0]->m_szSettings;
  auto savedValue = [&saved](const wchar_t* key) { return U(FindPairValue(saved, key)); };
  EXPECT_EQ(savedValue(L"*ZQTrimmerCrossProcess"), "False");
  String top;
  ASSERT_GE(Model().GetPPDDefault(L"*ZQTrimTop", top), 0);
  Model().ConvertValueToPoints(L"*ZQTrimTop", top);
  EXPECT_EQ(savedValue(L"*ZQTrimTop"), U(top)) << "off: the head trim back to its default";
  EXPECT_EQ(savedValue(L"*ZQTrimmer"), "True");
  // The finished width is the window's own: the job keeps the trim amount,
  // half of Letter's 792 points less the finish.
  EXPECT_EQ(U(Value(L"*ZQSquareFinishWidth")), "345600");
  EXPECT_EQ(savedValue(L"*ZQSquareFinishWidth"), "");
  EXPECT_EQ(savedValue(L"*ZQTrimFinishFloatWidth"), "50400");
  EXPECT_EQ(savedValue(L"*ZQBannerPage"), "True");
  EXPECT_EQ(savedValue(L"*ZQBannerSource"), "Document");
  EXPECT_EQ(savedValue(L"*ZQPrintCover"), "AfterJob");
  EXPECT_EQ(savedValue(L"*ZQUserAuthName"), "example.test\\carol");
  EXPECT_EQ(savedValue(L"*QVUserAuthWindows"), "False");
  // The renamed watermark kept its place and keyword (the choice is the
  // window's own setting); the record holds the watermark itself.
  EXPECT_EQ(U(Value(L"*ZQ_WATERMARK")), "1");
  const std::vector<String>& marks = records[0]->m_szWatermarks;
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(marks[0].EndsWith(L",Final Proof")) << U(marks[0]);
}

// ---- the media page's mixed-media panel ---------------------------------------------
TEST_F(FeatureGroupsGui, TheMediaPagePassesItsRefreshesToTheMixedMediaPanel) {
  Start({KeyValuePairList()}, "mixedmedia/booklet_media.ppd");
  BuildPage<QVGroupControls>(L"KDMedia");
  QVUIMixedMedia* panel = page->GetMixedMediaPanel();
  ASSERT_NE(panel, nullptr);
  ZQMixedMediaInfo* media = Model().GetMixedMediaInfo();
  ASSERT_NE(media, nullptr);
  const int rows = panel->GetList()->GetItemCount();
  // Mixed media switched on with an entry: it shows once the page hears of
  // the mixed-media key.
  ASSERT_EQ(media->AddEntry(MMBlankInsert, {StringPair(L"*ZQMediaType", L"Gloss")}, L"5,7", true, 1), 0);
  ASSERT_GE(Model().SetCurrentValue(Model().GetMixedMediaKey(), L"True"), 0);
  EXPECT_EQ(panel->GetList()->GetItemCount(), rows);
  page->RefreshControlForKey(Model().GetMixedMediaKey(), nullptr);
  EXPECT_EQ(panel->GetList()->GetItemCount(), rows + 1);
  // And after the page's whole refresh.
  ASSERT_EQ(media->AddEntry(MMBlankInsert, {StringPair(L"*ZQMediaType", L"Gloss")}, L"9", true, 1), 0);
  page->RefreshAll();
  EXPECT_EQ(panel->GetList()->GetItemCount(), rows + 2);
  page->RefreshAllControls();
  EXPECT_EQ(panel->GetList()->GetItemCount(), rows + 2);
}

}  // namespace

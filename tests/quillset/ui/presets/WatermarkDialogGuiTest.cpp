// The watermark editor under a display, on a driver session of a monochrome
// printer (darkness mode) and of a colour one with a special toner: fields
// typed with real keys write the record at once, sliders and fields follow
// each other, "Automatically center" zeroes the offsets, OK needs a text,
// the special colour shuts the custom colour and the colour chooser works
// over the session's colour data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/ui/presets/QVDlgWatermark.h"
#include "quillset/ui/presets/WatermarkDialogRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/presets/QVWMPreview.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kInstance = 6;
const char kSpecialToner[] = "*%ZqnSpecialOption *ZQCDI_Version 20\n*%ZqnSpecialOption *ZQCDI_MaxN 2\n";

class WatermarkDialogGui : public SessionTest {
 protected:
  void Start(const std::string& extra, const KeyValuePairList& job = {}) {
    StartServer("ppd/plain_laser.ppd", true, extra);
    AddServerJob(job);
    session = Open(kModeDriver);
    StartJobs(*session);
    GetCtrlData().RegisterUISession(kInstance, session.get());
    // The colour fixture's description has no page sizes of its own.
    if (Model().FindControl(L"*PageSize")) ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"Letter"), 0);
    record = std::unique_ptr<ZQWatermark>(Model().NewWatermark());
    ASSERT_NE(record, nullptr);
  }
  QVDlgWatermark* ShowDialog(const wxString& title = "Add Watermark") {
    dialog = new QVDlgWatermark(kInstance, nullptr, record.get(), title);
    dialog->Show();
    qvtest::PumpEvents();
    return dialog;
  }
  void TearDown() override {
    if (dialog) dialog->Destroy();
    qvtest::PumpEvents();
    QVDlgWatermark::SetColourChooser(nullptr);
    GetCtrlData().RegisterUISession(kInstance, nullptr);
    session.reset();
    SessionTest::TearDown();
  }
  // The window the keyboard reaches: the spin as a whole for a spin field.
  wxWindow* FocusTarget(const wchar_t* key) {
    QVUIBase* field = dialog->FindField(key);
    if (auto* spin = dynamic_cast<QVUISpinCtrl*>(field)) return spin->GetSpin();
    if (auto* spin = dynamic_cast<QVUIFloatSpin*>(field)) return spin->GetSpin();
    return TextOf(key);
  }
  wxTextCtrl* TextOf(const wchar_t* key) {
    QVUIBase* field = dialog->FindField(key);
    if (auto* text = dynamic_cast<QVUIEditText*>(field)) return text->GetText();
    if (auto* spin = dynamic_cast<QVUISpinCtrl*>(field)) return spin->GetSpin()->GetTextCtrl();
    return nullptr;
  }
  // Types into the field as a person does: focus, select all, type.
  void Type(const wchar_t* key, const wxString& text) {
    wxTextCtrl* field = TextOf(key);
    ASSERT_NE(field, nullptr) << key;
    ASSERT_TRUE(qvtest::TypeInto(FocusTarget(key), text));
    qvtest::PumpEvents();
  }
  void Click(wxRadioButton* button) {
    ASSERT_TRUE(qvtest::PressByKeys(button));
    qvtest::PumpEvents();
  }
  wxRadioButton* Radio(const wchar_t* key, int index) {
    QVUIBase* field = dialog->FindField(key);
    if (!field) return nullptr;
    int n = 0;
    for (wxWindow* child : field->GetChildren())
      if (auto* b = dynamic_cast<wxRadioButton*>(child))
        if (n++ == index) return b;
    return nullptr;
  }
  // The share of the slider's width that the screen shows filled by the
  // theme's highlight (the trough left of the thumb).
  static double ShownFill(wxSlider* slider) {
    const wxImage shot = CaptureOnScreen(slider, 0);
    if (!shot.IsOk() || shot.GetWidth() == 0) return -1;
    int filled = 0;
    for (int x = 0; x < shot.GetWidth(); ++x)
      for (int y = 0; y < shot.GetHeight(); ++y)
        if (shot.GetBlue(x, y) > shot.GetRed(x, y) + 80) {
          ++filled;
          break;
        }
    return double(filled) / shot.GetWidth();
  }
  // The slider moved by keys: reached by Tab, Home to its left end, then
  // Right once per step.
  void Slide(wxSlider* slider, int value) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(slider));
    qvtest::PressKey(WXK_HOME);
    for (int i = slider->GetMin(); i < value; ++i) qvtest::PressKey(WXK_RIGHT);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return slider->GetValue() == value; }, 2000)) << slider->GetValue();
    qvtest::PumpEvents();
  }

  void CheckToldByLabel(bool colour);
  static bool IsFieldRole(const wxString& role) {
    return role == "text" || role == "spin button" || role == "combo box" || role == "slider";
  }

  std::unique_ptr<QVUISession> session;
  std::unique_ptr<ZQWatermark> record;
  QVDlgWatermark* dialog = nullptr;
};

TEST_F(WatermarkDialogGui, DarknessModeWritesTheRecordFieldByField) {
  Start(std::string());
  record->m_iColour = 0x404040;
  record->m_iX = 1440;
  ShowDialog();
  ASSERT_FALSE(dialog->IsColourMode());
  ASSERT_TRUE(dialog->HasPositionFlag());
  EXPECT_EQ(dialog->FindField(L"FontColorRed"), nullptr);
  ASSERT_NE(dialog->GetDarknessSlider(), nullptr);
  // Loading leaves the record's colour as it is and shows its darkness.
  EXPECT_EQ(record->m_iColour, 0x404040);
  EXPECT_EQ(TextOf(L"FontDarknessScale")->GetValue(), "75");
  EXPECT_EQ(dialog->GetDarknessSlider()->GetValue(), 75);
  // A non-zero offset loads as "Relative to center".
  EXPECT_TRUE(Radio(L"Position", 1)->GetValue());
  EXPECT_TRUE(dialog->FindField(L"PosX")->GetInnerControl()->IsEnabled());
  // No text: OK stays disabled until one non-blank character is typed.
  EXPECT_FALSE(dialog->GetOKButton()->IsEnabled());
  Type(L"Text", "   ");
  EXPECT_FALSE(dialog->GetOKButton()->IsEnabled());
  Type(L"Text", "DRAFT");
  EXPECT_EQ(record->m_strText, L"DRAFT");
  EXPECT_TRUE(dialog->GetOKButton()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "watermark-dialog", "darkness"));
  Type(L"Text", "");
  EXPECT_FALSE(dialog->GetOKButton()->IsEnabled());
  Type(L"Text", "COPY");

  // Angle: the slider holds the angle, its left end -90; a typed 45 moves it.
  Slide(dialog->GetAngleSlider(), -90);
  EXPECT_EQ(record->m_iAngle, -90);
  EXPECT_EQ(TextOf(L"FontAngle")->GetValue(), "-90");
  Type(L"FontAngle", "45");
  EXPECT_EQ(record->m_iAngle, 45);
  EXPECT_EQ(dialog->GetAngleSlider()->GetValue(), 45);
  // The size wraps at its ends.
  Type(L"FontSize", "600");
  EXPECT_EQ(record->m_iSize, 600);
  qvtest::PressKey(WXK_UP);
  qvtest::PumpEvents();
  EXPECT_EQ(record->m_iSize, 7);

  // Darkness: 0 % is 0xFEFEFE, 100 % black; typing moves the slider.
  Slide(dialog->GetDarknessSlider(), 0);
  EXPECT_EQ(record->m_iColour, 0xFEFEFE);
  Type(L"FontDarknessScale", "100");
  EXPECT_EQ(record->m_iColour, 0x000000);
  EXPECT_EQ(dialog->GetDarknessSlider()->GetValue(), 100);
  // The screen shows the slider where it was moved (the preview's repaint
  // must not draw it before it is placed).
  EXPECT_TRUE(qvtest::PumpUntil([&] { return ShownFill(dialog->GetDarknessSlider()) > 0.75; }, 5000))
      << ShownFill(dialog->GetDarknessSlider());
  Type(L"FontDarknessScale", "40");
  EXPECT_TRUE(qvtest::PumpUntil(
      [&] {
        const double fill = ShownFill(dialog->GetDarknessSlider());
        return fill > 0.25 && fill < 0.55;
      },
      5000))
      << ShownFill(dialog->GetDarknessSlider());
  Type(L"FontDarknessScale", "100");

  // A typed offset is stored in hundredths of a point; "Automatically
  // center" then disables both fields and zeroes both offsets.
  auto* posY = dynamic_cast<QVUIFloatSpin*>(dialog->FindField(L"PosY"));
  ASSERT_NE(posY, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(posY->GetSpin()));
  qvtest::SelectAllByKeys();
  qvtest::TypeText(dialog->GetPreview()->m_szUnits == L"MM" ? "25.40" : "1.00");
  qvtest::PumpEvents();
  EXPECT_EQ(record->m_iY, 7200);
  Click(Radio(L"Position", 0));
  EXPECT_EQ(record->m_iX, 0);
  EXPECT_EQ(record->m_iY, 0);
  EXPECT_FALSE(dialog->FindField(L"PosX")->GetInnerControl()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "watermark-dialog", "darkness-centred"));
  // The dialog wrote nothing into the model.
  EXPECT_EQ(Value(L"Text"), L"");
}

// A number past a field's end, or no number, is said with the field's range
// when the field is left by Tab, and the field then shows what the record
// holds: the nearer end, or for no number the record's value as it was.
TEST_F(WatermarkDialogGui, ARefusedNumberIsSaidAndTheFieldShowsWhatTheRecordHolds) {
  Start(std::string());
  record->m_iSize = 72;
  record->m_iAngle = 30;
  ShowDialog();
  Type(L"Text", "DRAFT");
  struct Case {
    const wchar_t* key;
    const char* typed;
    const char* shown;
    const char* range;
    int ZQWatermark::*field;
  } cases[] = {
      {L"FontSize", "5", "7", "between 7 and 600", &ZQWatermark::m_iSize},
      {L"FontSize", "900", "600", "between 7 and 600", &ZQWatermark::m_iSize},
      {L"FontSize", "+80", "80", nullptr, &ZQWatermark::m_iSize},
      // A decimal is no whole number: the size stays the one it was when the
      // field was entered (its "1" went in as 7 while it was typed).
      {L"FontSize", "1,5", "80", "a whole number between 7 and 600", &ZQWatermark::m_iSize},
      {L"FontAngle", "120", "90", "between -90 and 90", &ZQWatermark::m_iAngle},
      {L"FontAngle", "-", "90", "between -90 and 90", &ZQWatermark::m_iAngle},
      {L"FontAngle", "", "-90", "between -90 and 90", &ZQWatermark::m_iAngle},
      {L"FontAngle", "-45", "-45", nullptr, &ZQWatermark::m_iAngle},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(wxString(c.key).utf8_str()) + " typed \"" + c.typed + "\"";
    qvtest::ScreenAnswers answers;
    Type(c.key, c.typed);
    qvtest::PressKey(WXK_TAB);
    qvtest::PumpUntil([&] { return !answers.boxes.empty(); }, 300);
    qvtest::PumpEvents();
    EXPECT_EQ(TextOf(c.key)->GetValue(), c.shown) << what;
    EXPECT_EQ(wxString::Format("%d", (*record).*c.field), c.shown) << what << ": the record holds what the field shows";
    if (c.range) {
      ASSERT_EQ(answers.boxes.size(), 1u) << what;
      EXPECT_NE(answers.boxes[0].Find(c.range), wxNOT_FOUND) << what << ": " << answers.boxes[0];
    } else {
      EXPECT_TRUE(answers.boxes.empty()) << what;
    }
  }
  EXPECT_EQ(dialog->GetAngleSlider()->GetValue(), record->m_iAngle);
}

TEST_F(WatermarkDialogGui, TheSpecialColourShutsTheCustomColourAndThePickerUsesTheSessionsColours) {
  Start(std::string("*ColorDevice: True\n") + kSpecialToner, Pairs({{"ZQColorant1Opt", "Special"}}));
  record->m_strText = L"Proof";
  record->m_iColour = 0x336699;
  ShowDialog("Edit Watermark");
  ASSERT_TRUE(dialog->IsColourMode());
  ASSERT_NE(dialog->GetPickerButton(), nullptr);
  EXPECT_TRUE(dialog->GetOKButton()->IsEnabled());
  EXPECT_EQ(TextOf(L"FontColorGreen")->GetValue(), "102");
  // The record loads on "Use custom color".
  ASSERT_NE(Radio(L"ColorSelection", 1), nullptr);
  EXPECT_EQ(Radio(L"ColorSelection", 0)->GetLabel(), "Use Special toner");
  EXPECT_TRUE(Radio(L"ColorSelection", 1)->GetValue());
  Type(L"FontColorRed", "255");
  EXPECT_EQ(record->m_iColour, 0xFF6699);

  Click(Radio(L"ColorSelection", 0));
  EXPECT_TRUE(record->m_bSpecialtyColour);
  EXPECT_FALSE(dialog->GetPickerButton()->IsEnabled());
  EXPECT_FALSE(dialog->FindField(L"FontColorBlue")->GetInnerControl()->IsEnabled());
  EXPECT_EQ(dialog->PickerStartColour(), 0xDCDCDC);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "watermark-dialog", "special-colour"));

  Click(Radio(L"ColorSelection", 1));
  EXPECT_FALSE(record->m_bSpecialtyColour);
  ASSERT_TRUE(dialog->GetPickerButton()->IsEnabled());
  // The chooser starts from the preview's colour and its choice comes back
  // through the fields; Cancel changes nothing.
  int32_t started = -1;
  QVDlgWatermark::SetColourChooser([&](wxWindow*, UIColourData& data, const wxString& title) {
    started = (data.colour.red << 16) | (data.colour.green << 8) | data.colour.blue;
    EXPECT_EQ(title, "Color");
    return false;
  });
  ASSERT_TRUE(qvtest::PressByKeys(dialog->GetPickerButton()));
  qvtest::PumpEvents();
  EXPECT_EQ(started, 0xFF6699);
  EXPECT_EQ(record->m_iColour, 0xFF6699);
  QVDlgWatermark::SetColourChooser([&](wxWindow*, UIColourData& data, const wxString&) {
    data.colour = UIColour{0x12, 0x34, 0x56, 255};
    data.custom[3] = UIColour{1, 2, 3, 255};
    return true;
  });
  ASSERT_TRUE(qvtest::PressByKeys(dialog->GetPickerButton()));
  qvtest::PumpEvents();
  EXPECT_EQ(record->m_iColour, 0x123456);
  EXPECT_EQ(TextOf(L"FontColorBlue")->GetValue(), "86");
  EXPECT_EQ(session->GetUIConfig()->m_colourData.custom[3].blue, 3);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "watermark-dialog", "colour"));
}

TEST_F(WatermarkDialogGui, EnterOnOKConfirmsAndEscapeCancels) {
  Start(std::string());
  record->m_strText = L"DRAFT";
  dialog = new QVDlgWatermark(kInstance, nullptr, record.get(), "Edit Watermark");
  // Each key is pressed inside the modal loop; a loop the key did not end
  // is ended with -1, so a regression fails instead of hanging.
  auto press = [this](int key) {
    dialog->CallAfter([this, key] {
      qvtest::PumpUntil([this] { return dialog->IsShownOnScreen(); }, 4000);
      // Enter on the default button; Escape from the text field.
      wxWindow* ok = dialog->GetOKButton();
      if (auto* panel = dynamic_cast<UIBase_X*>(ok)) ok = panel->GetFirstItem();
      EXPECT_TRUE(qvtest::FocusWithKeyboard(key == WXK_RETURN ? ok : static_cast<wxWindow*>(TextOf(L"Text"))));
      qvtest::PressKey(key);
      qvtest::ClosesOrFails(dialog, "the key did not end the dialog", -1);
    });
  };
  press(WXK_RETURN);
  EXPECT_EQ(dialog->ShowModal(), ID_DIALOG_OK);
  press(WXK_ESCAPE);
  EXPECT_EQ(dialog->ShowModal(), ID_DIALOG_CANCEL);
  EXPECT_EQ(record->m_strText, L"DRAFT");
}

// Over the accessibility bus each field is named by the label the screen
// shows beside it (or its group's title), never by its key, and the angle
// slider says the angle the ticks show.
void WatermarkDialogGui::CheckToldByLabel(bool colour) {
  Start(colour ? std::string("*ColorDevice: True\n") : std::string());
  record->m_strText = L"DRAFT";
  record->m_iAngle = 0;
  record->m_iX = 1440;
  ShowDialog();
  ASSERT_EQ(dialog->IsColourMode(), colour);
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(dialog));
  Slide(dialog->GetAngleSlider(), -30);
  ASSERT_EQ(record->m_iAngle, -30);
  std::multiset<std::pair<wxString, wxString>> told;  // role, name
  wxString sliderSays;
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(dialog)) {
    told.insert({o.role, o.name});
    if (o.role == "slider" && o.name == "Angle") sliderSays = o.number;
  }
  std::vector<wxString> fields = {"Text", "Font", "Size", "Angle", "x", "y"};
  for (const char* c : colour ? std::vector<const char*>{"Red", "Green", "Blue"} : std::vector<const char*>{"Darkness"})
    fields.push_back(c);
  for (const wxString& name : fields)
    EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                            [&](const auto& t) { return t.second == name && IsFieldRole(t.first); }))
        << "no field named \"" << name << "\"";
  for (const auto& t : told)
    EXPECT_FALSE(IsFieldRole(t.first) && t.second.StartsWith("Font") && t.second != "Font") << "named by its key: " << t.second;
  for (const char* key : {"PosX", "PosY", "FontDarknessScale", "FontAngle"})
    EXPECT_EQ(std::count_if(told.begin(), told.end(), [&](const auto& t) { return t.second == key; }), 0) << key;
  EXPECT_EQ(sliderSays.BeforeFirst('.'), "-30");
}

TEST_F(WatermarkDialogGui, AReaderHearsEachFieldByItsLabelInDarknessMode) { CheckToldByLabel(false); }
TEST_F(WatermarkDialogGui, AReaderHearsEachFieldByItsLabelInColourMode) { CheckToldByLabel(true); }

// In either mode, Tab goes round every control the dialog shows and comes
// back by Shift+Tab.
TEST_F(WatermarkDialogGui, TabReachesEveryControlInDarknessMode) {
  Start(std::string());
  ShowDialog();
  ASSERT_FALSE(dialog->IsColourMode());
  ASSERT_TRUE(qvtest::ActivateWindow(dialog));
  EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog));
}

TEST_F(WatermarkDialogGui, TabReachesEveryControlInColourMode) {
  Start("*ColorDevice: True\n");
  ShowDialog();
  ASSERT_TRUE(dialog->IsColourMode());
  ASSERT_TRUE(qvtest::ActivateWindow(dialog));
  EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog));
}

TEST_F(WatermarkDialogGui, TheBareDialogMeasuresThePreviewHeight) {
  Start(std::string());
  dialog = new QVDlgWatermark(kInstance, nullptr, "Add Watermark");
  EXPECT_EQ(dialog->GetPreview(), nullptr);
  const int height = dialog->GetPreviewHeight();
  EXPECT_GE(height, dialog->FromDIP(180));
  // The full dialog's preview has that height.
  auto* full = new QVDlgWatermark(kInstance, nullptr, record.get(), "Add Watermark");
  EXPECT_EQ(full->GetPreview()->GetSize().y, height);
  // A letter page is portrait: the preview has the page's shape.
  EXPECT_EQ(full->GetPreview()->GetSize().x, int(height * 612.0 / 792.0 + 0.5));
  full->Destroy();
}

}  // namespace

// The watermark editor under the desktop's themes: every text readable
// (light, dark, high contrast), pictured dark and at scale 2.
TEST_F(WatermarkDialogGui, ItsTextsReadUnderEachTheme) {
  auto open = [&]() -> wxWindow* { return ShowDialog(); };
  auto close = [&](wxWindow*) {
    dialog->Destroy();
    dialog = nullptr;
    qvtest::PumpEvents();
  };
  EXPECT_TRUE(qvtest::CheckThemes(open, close, "presets", "watermark"));
  EXPECT_TRUE(qvtest::SaveScaledScreenshot(open, close, "presets", "watermark"));
}

// The typed-input sweep over every tab of the booklet fixture's window, and
// the body position of a "1-up Perfect" book typed in each unit of the
// wizard's Layout step and of the Layout tab's booklet view.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/toplevel.h>

#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/Bm4UIAdvanced.h"
#include "quillset/ui/bookletmaker/BmLayoutPage.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmSummaryPage.h"
#include "quillset/ui/bookletmaker/BmTypePage.h"
#include "quillset/ui/controls/QVUIMargin.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include "tests/quillset/ui/controls/TypedInputSweep.h"
#include "tests/support/KeyWalk.h"

namespace typedroad {
namespace {

TEST_F(TypedInput, BookletWindow) { EXPECT_GT(SweepWindow("booklet/booklet.ppd", "booklet"), 0); }

template <class T>
void FindAll(wxWindow* root, std::vector<T*>& out) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    if (!child->IsTopLevel()) FindAll(child, out);
  }
}

class OneUpPerfect : public TypedInput {
 protected:
  // The wizard's Layout step of a "1-up Perfect" book over the description,
  // its body position typed in millimetres and in inches: each shows,
  // checks and writes the unit chosen, and the summary names it.
  void TypeBodyPositionInEachUnit(const std::string& ppd) {
    ASSERT_TRUE(BeginOn(ppd, "*%ZqnSpecialOption *ZQBookPBVer 4.0\n"));
    EXPECT_TRUE(InBookletWizard([&](BmDlgBookletMaker& wizard) { InLayoutStep(wizard); }));
  }

  // The field reached by Tab, typed over and left by Tab; what was said
  // meanwhile in `answers`.
  bool TypeAndLeave(QVUIMargin* input, const char* text) {
    answers->boxes.clear();
    answers->shown.clear();
    if (!qvtest::FocusWithKeyboard(input->GetSpin())) return false;
    qvtest::SelectAllByKeys();
    qvtest::TypeText(text);
    qvtest::PressKey(WXK_TAB);
    qvtest::PumpUntil([&] { return !answers->boxes.empty(); }, 1000);
    qvtest::PumpEvents();
    return true;
  }

  void InLayoutStep(BmDlgBookletMaker& wizard) {
    ASSERT_TRUE(ShowWizardStep(wizard, 0));
    wxChoice* type = static_cast<BmTypeGroupControl*>(wizard.GetPages().at(0))->GetTypeChoice();
    ASSERT_NE(type, nullptr);
    int oneUp = -1;
    for (unsigned i = 0; i < type->GetCount(); ++i)
      if (type->GetString(i).StartsWith("1-up Perfect")) oneUp = int(i);
    ASSERT_GE(oneUp, 0) << "no 1-up Perfect type";
    ASSERT_TRUE(qvtest::FocusWithKeyboard(type));
    qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
    qvtest::PumpUntil([] { return false; }, 40);
    qvtest::PressKey(WXK_HOME);
    for (int k = 0; k < oneUp; ++k) qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return type->GetSelection() == oneUp; }, 2000));
    ASSERT_TRUE(ShowWizardStep(wizard, 3));
    auto* page = dynamic_cast<BmLayoutGroupControl*>(wizard.GetPages().at(3));
    ASSERT_NE(page, nullptr);
    QVUIBM4Base* body = page->GetBodyPicture();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->IsShownOnScreen()) << "the body position of a 1-up Perfect book";
    std::vector<QVUIMargin*> inputs;
    FindAll(body, inputs);
    ASSERT_FALSE(inputs.empty());
    TypeInEachUnit(page, inputs.front(), [&](const std::string& what, const std::string& shownText, const char* word,
                                             bool millimetres) {
      // The summary names the number in the unit chosen.
      ASSERT_TRUE(ShowWizardStep(wizard, 4)) << what;
      auto* summary = dynamic_cast<BmSummaryGroupControl*>(wizard.GetPages().at(4));
      ASSERT_NE(summary, nullptr);
      std::string lines;
      for (const wxString& line : summary->GetSummaryView()->m_arrLines) lines += S8(line) + "\n";
      EXPECT_NE(lines.find(shownText + " " + word + "\n"), std::string::npos) << what << ":\n" << lines;
      EXPECT_EQ(lines.find(millimetres ? " in\n" : " mm\n"), std::string::npos) << what << ": no length in the other unit\n"
                                                                             << lines;
      auto* back = dynamic_cast<wxButton*>(wizard.GetBackButton()->GetFirstItem());
      ASSERT_TRUE(qvtest::FocusWithKeyboard(back));
      qvtest::PressKey(WXK_SPACE);
      int shown = -1;
      wizard.FindShownPage(shown);
      ASSERT_EQ(shown, 3);
    });
  }

  // The page's unit radio set to millimetres, then inches, by a click; in
  // each the position `input` typed over and left: it shows, checks and
  // writes the unit chosen; `afterTyping` looks further (and comes back).
  void TypeInEachUnit(BmGroupControlBase* page, QVUIMargin* input,
                      const std::function<void(const std::string&, const std::string&, const char*, bool)>& afterTyping) {
    const String key = input->GetKey();
    QVUIBase* units = page->FindControlByKey(M().GetCustomUnitsKey());
    ASSERT_NE(units, nullptr);
    ASSERT_TRUE(units->IsShownOnScreen()) << "the unit radio of a 1-up Perfect book";
    std::vector<wxRadioButton*> radios;
    FindAll(units, radios);
    // 7.6 mm and 0.3 in are one length to within the key's own steps.
    struct Unit {
      const char* radio;
      const char* typed;
      double near;  // how far the shown number may lie from the typed one: a stored step
      const char* word;
      const char* beyond;  // past the maximum, refused with the range in the unit
    } cases[] = {{"Millimeters", "7.6", 0.5, "mm", "500"}, {"Inches", "0.300", 0.02, "in", "20"}};
    double held[2] = {0, 0};
    for (int u = 0; u < 2; ++u) {
      const Unit& c = cases[u];
      wxRadioButton* radio = nullptr;
      for (wxRadioButton* r : radios)
        if (r->GetLabelText() == c.radio) radio = r;
      ASSERT_NE(radio, nullptr) << c.radio;
      qvtest::ClickOnBox(radio);
      qvtest::PumpEvents();
      const std::string what = U(key) + " under " + c.radio;
      EXPECT_EQ(U(input->GetDisplayUnit()), u == 0 ? "MM" : "Inch") << what;
      ASSERT_TRUE(TypeAndLeave(input, c.typed)) << what;
      EXPECT_TRUE(answers->boxes.empty()) << what << ": " << (answers->boxes.empty() ? "" : S8(answers->boxes[0]));
      const std::string shownText = S8(input->GetSpin()->GetTextValue());
      double typedNumber = 0, shownNumber = 0;
      wxString(c.typed).ToCDouble(&typedNumber);
      EXPECT_TRUE(wxString::FromUTF8(shownText.c_str()).ToCDouble(&shownNumber)) << what << ": " << shownText;
      EXPECT_NEAR(shownNumber, typedNumber, c.near) << what << ": shows " << shownText;
      EXPECT_TRUE(qvtest::FieldsShowTheJob(page)) << what;
      String value;
      M().GetCurrentValue(key, value);
      value.ToCDouble(&held[u]);
      afterTyping(what, shownText, c.word, u == 0);
      // A number past the end is said with the range in the unit chosen.
      ASSERT_TRUE(TypeAndLeave(input, c.beyond)) << what;
      ASSERT_EQ(answers->shown.size(), 1u) << what << " typed " << c.beyond;
      EXPECT_NE(S8(answers->shown[0].message).find(std::string(" ") + c.word + " and "), std::string::npos)
          << what << ": " << S8(answers->shown[0].message);
    }
    // Both were written in the key's own unit: 0.3 in is 7.62 mm, within
    // its stored steps (whole points for a body shift) of 7.6 mm.
    ASSERT_GT(held[0], 0) << U(key);
    EXPECT_NEAR(held[1] / held[0], 7.62 / 7.6, 0.05) << U(key) << ": " << held[0] << " and " << held[1];
  }

  // The Layout tab's booklet view of a 1-up Perfect book, its body
  // position typed in each unit of its unit radio.
  void TypeViewBodyPositionInEachUnit(const std::string& ppd) {
    ASSERT_TRUE(BeginOn(ppd, "*%ZqnSpecialOption *ZQBookPBVer 4.0\n"));
    Show([&] {
      answers->dialogAnswer = qvtest::ScreenAnswers::Answer::Default;
      auto* panel = dynamic_cast<QVLayoutPanel*>(Tab(L"KDLayout"));
      ASSERT_NE(panel, nullptr);
      QVLayoutControls* layout = panel->GetLayout();
      ASSERT_NE(layout, nullptr);
      wxRadioButton* booklet = layout->GetChoice()->GetButtons().at(std::size_t(qvlayout::kBooklet));
      ASSERT_TRUE(qvtest::FocusWithKeyboard(booklet));
      qvtest::PressKey(WXK_SPACE);
      ASSERT_TRUE(qvtest::PumpUntil([&] { return layout->GetCurrentLayout() == qvlayout::kBooklet; }, 2000));
      std::vector<Bm4UIAdvanced*> views;
      FindAll(panel, views);
      Bm4UIAdvanced* view = nullptr;
      for (Bm4UIAdvanced* v : views)
        if (v->IsShownOnScreen()) view = v;
      ASSERT_NE(view, nullptr) << "the booklet view";
      ASSERT_NE(view->GetMaker(), nullptr);
      wxChoice* type = view->GetMaker()->GetTypeChoice();
      ASSERT_NE(type, nullptr);
      int oneUp = -1;
      for (unsigned i = 0; i < type->GetCount(); ++i)
        if (type->GetString(i).StartsWith("1-up Perfect")) oneUp = int(i);
      ASSERT_GE(oneUp, 0) << "no 1-up Perfect type";
      ASSERT_TRUE(qvtest::FocusWithKeyboard(type));
      qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
      qvtest::PumpUntil([] { return false; }, 40);
      qvtest::PressKey(WXK_HOME);
      for (int k = 0; k < oneUp; ++k) qvtest::PressKey(WXK_DOWN);
      qvtest::PressKey(WXK_RETURN);
      ASSERT_TRUE(qvtest::PumpUntil([&] { return type->GetSelection() == oneUp; }, 2000));
      qvtest::PumpEvents();
      QVUIBM4Base* body = view->GetBodyPicture();
      ASSERT_NE(body, nullptr);
      ASSERT_TRUE(body->IsShownOnScreen()) << "the body position of a 1-up Perfect book";
      std::vector<QVUIMargin*> inputs;
      FindAll(body, inputs);
      ASSERT_FALSE(inputs.empty());
      // Shown by the type chosen, each field of the body position is a Tab
      // stop both ways.
      wxWindow* top = wxGetTopLevelParent(view);
      ASSERT_TRUE(qvtest::FocusWithKeyboard(type));
      std::vector<wxWindow*> stops;
      EXPECT_TRUE(qvtest::TabReachesEveryControl(top, &stops));
      for (QVUIMargin* input : inputs) {
        if (!input->IsShownOnScreen() || !input->IsEnabled()) continue;
        EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](wxWindow* w) { return input->IsDescendant(w); }))
            << S8(input->GetKey()) << " is a Tab stop";
      }
      TypeInEachUnit(view, inputs.front(), [](const std::string&, const std::string&, const char*, bool) {});
    });
  }
};

// The booklet fixture: the body shift panel.
TEST_F(OneUpPerfect, TheBodyShiftIsTypedInTheUnitChosen) { TypeBodyPositionInEachUnit("booklet/booklet.ppd"); }

// The demo's booklet printer: the gutter in the body position's panel.
TEST_F(OneUpPerfect, TheBodyPositionsGutterIsTypedInTheUnitChosen) {
  TypeBodyPositionInEachUnit("servers/finishing/ppd/booklet.ppd");
}

}  // namespace
}  // namespace typedroad

namespace typedroad {
namespace {

// The Layout tab's booklet view, the booklet fixture: the body shift.
TEST_F(OneUpPerfect, TheViewsBodyShiftIsTypedInTheUnitChosen) {
  TypeViewBodyPositionInEachUnit("booklet/booklet.ppd");
}

// The demo's booklet printer: the gutter in the body position's panel of the
// Layout tab's booklet view.
TEST_F(OneUpPerfect, TheViewsBodyPositionsGutterIsTypedInTheUnitChosen) {
  TypeViewBodyPositionInEachUnit("servers/finishing/ppd/booklet.ppd");
}

}  // namespace
}  // namespace typedroad

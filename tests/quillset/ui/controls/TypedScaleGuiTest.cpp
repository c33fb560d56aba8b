// The Scale on the Layout tab as a person uses it: its percentage radio
// chosen by keys, a percentage typed whole and the field left by Tab, and
// the window's OK; the job read back as the host reads it. On the demo's
// printer, whose one page per sheet is named "1", the percentage meets no
// conflict. On a printer whose full bleed needs scale to fit, turning scaling
// off is a conflict offered once, with a resolution: Escape keeps the job as
// it was, OK takes the resolution and the percentage typed after it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/listctrl.h>

#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUIScale.h"
#include "tests/quillset/ui/controls/TypedInputSweep.h"
#include "tests/support/HostRoadKit.h"

namespace typedroad {
namespace {

using Job = std::map<std::string, std::string>;

std::string Get(const Job& job, const std::string& key) {
  const auto it = job.find(key);
  return it == job.end() ? "<none>" : it->second;
}

// The keys whose values differ, with both values.
std::map<std::string, std::pair<std::string, std::string>> Changes(const Job& before, const Job& after) {
  std::map<std::string, std::pair<std::string, std::string>> out;
  std::set<std::string> keys;
  for (const auto& p : before) keys.insert(p.first);
  for (const auto& p : after) keys.insert(p.first);
  for (const std::string& k : keys) {
    const auto b = before.find(k), a = after.find(k);
    const std::string bv = b == before.end() ? "<none>" : b->second, av = a == after.end() ? "<none>" : a->second;
    if (bv != av) out[k] = {bv, av};
  }
  return out;
}

class ScaleByKeys : public TypedInput {
 protected:
  QVUIScale* Scale(wxWindow* page) {
    std::vector<QVUIScale*> found;
    Find(page, found);
    return found.size() == 1 ? found[0] : nullptr;
  }
  static void Find(wxWindow* root, std::vector<QVUIScale*>& out) {
    for (wxWindow* child : root->GetChildren()) {
      if (auto* s = dynamic_cast<QVUIScale*>(child); s && s->IsShownOnScreen()) out.push_back(s);
      if (!child->IsTopLevel()) Find(child, out);
    }
  }

  // The percentage typed over the field, watched key by key: no question
  // comes while it is typed; then Tab leaves the field.
  void TypePercentage(QVUIScale* scale, const std::string& typed) {
    ASSERT_TRUE(scale->GetSpin()->IsEnabled()) << "the percentage's field opens beside its radio";
    ASSERT_TRUE(qvtest::FocusWithKeyboard(scale->GetSpin()->GetTextCtrl()));
    qvtest::SelectAllByKeys();
    const int modal = qvtest::ModalCount();
    for (char c : typed) {
      qvtest::TypeText(wxString(c));
      qvtest::PumpEvents();
      EXPECT_EQ(qvtest::ModalCount(), modal) << "a question while \"" << typed << "\" is typed, at '" << c << "'";
    }
    EXPECT_EQ(S8(scale->GetSpin()->GetTextCtrl()->GetValue()), typed) << "every digit typed stays";
    qvtest::PressKey(WXK_TAB);
    qvtest::PumpUntil([&] { return !answers->boxes.empty(); }, 300);
    qvtest::PumpEvents();
    EXPECT_TRUE(answers->boxes.empty()) << S8(answers->boxes.front());
    EXPECT_EQ(S8(scale->GetSpin()->GetTextCtrl()->GetValue()), typed);
  }

  // The job as the window's OK without a change leaves it.
  Job Unchanged() {
    EXPECT_EQ(Show([&] { PressOk(); }), 0);
    return HostJob();
  }

  void PressOk() {
    wxWindow* ok = Window() ? Window()->FindWindow(ID_DIALOG_OK) : nullptr;
    ASSERT_NE(ok, nullptr);
    qvtest::ClickOn(ok);
  }
};

// The demo's printer: scale to fit's own radio, then the percentage's, both
// by keys, and 150 typed: pages per sheet stays at one ("1"), nothing is
// asked, and the host gets the percentage with scaling off.
TEST_F(ScaleByKeys, ThePercentageBesideOnePagePerSheetMeetsNoConflict) {
  ASSERT_TRUE(BeginOn());
  const Job before = Unchanged();
  ASSERT_EQ(Get(before, "ZQNUpOption"), "1");
  const int shown = Show([&] {
    wxWindow* page = Tab(L"KDLayout");
    ASSERT_NE(page, nullptr);
    QVUIScale* scale = Scale(page);
    ASSERT_NE(scale, nullptr);
    ASSERT_GT(scale->GetRadioCount(), 1);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(scale->GetRadio(1)));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return scale->GetSelectedRadio() == 1; }, 2000));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(scale->GetRadio(0)));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return scale->GetSelectedRadio() == 0; }, 2000));
    EXPECT_TRUE(answers->dialogs.empty()) << S8(answers->dialogs.front());
    TypePercentage(scale, "150");
    EXPECT_TRUE(qvtest::FieldsShowTheJob(page));
    PressOk();
  });
  EXPECT_EQ(shown, 0);
  const Job after = HostJob();
  const auto changes = Changes(before, after);
  EXPECT_EQ(Get(after, "ZQNUpOption"), "1");
  EXPECT_EQ(Get(after, "ZQScale"), "150");
  EXPECT_EQ(Get(after, "ZQAutoScaling"), "Off");
  std::set<std::string> keys;
  for (const auto& c : changes) keys.insert(c.first);
  EXPECT_EQ(keys, (std::set<std::string>{"ZQScale", "ZQAutoScaling"})) << ::testing::PrintToString(changes);
}

// Full bleed on needs scale to fit: the percentage's radio chosen by keys
// asks once, with full bleed's resolution in the table. Escape keeps scale
// to fit and the job as handed in; OK takes the resolution, the percentage
// typed after it needs no further word, and the host gets the three.
class ScalingOffAgainstFullBleed : public ScaleByKeys, public ::testing::WithParamInterface<bool> {};

TEST_P(ScalingOffAgainstFullBleed, AsksOnceAndTheAnswerHolds) {
  const bool accept = GetParam();
  {
    ASSERT_TRUE(BeginOn("uicontrols/scale_conflict.ppd"));
    const Job before = Unchanged();
    ASSERT_EQ(Get(before, "ZQAutoScaling"), "True");
    ASSERT_EQ(Get(before, "ZQFullBleed"), "True");
    int asked = 0;
    std::vector<std::string> rows;
    const int shown = Show([&] {
      answers->spare = [](wxDialog* d) { return dynamic_cast<QVDlgConstraint*>(d) != nullptr; };
      wxWindow* page = Tab(L"KDLayout");
      ASSERT_NE(page, nullptr);
      QVUIScale* scale = Scale(page);
      ASSERT_NE(scale, nullptr);
      ASSERT_EQ(scale->GetSelectedRadio(), 1) << "scale to fit, as handed in";
      EXPECT_FALSE(scale->GetSpin()->IsEnabled());
      {
        qvtest::DialogStep<QVDlgConstraint> step([&](QVDlgConstraint& dialog) {
          ++asked;
          if (wxListCtrl* list = dialog.GetList())
            for (long i = 0; i < list->GetItemCount(); ++i)
              rows.push_back(S8(list->GetItemText(i, 0)) + " -> " + S8(list->GetItemText(i, 2)));
          qvtest::PumpEventsInAnyLoop();
          if (accept)
            qvtest::PressKey('o', wxMOD_ALT);
          else
            qvtest::PressKey(WXK_ESCAPE);
          qvtest::ClosesOrFails(&dialog, "the key left the conflict dialog open", wxID_CANCEL, 2000);
        });
        ASSERT_TRUE(qvtest::FocusWithKeyboard(scale->GetRadio(0)));
        ASSERT_TRUE(qvtest::PumpUntil([&] { return step.ran; }, 5000)) << "the conflict is offered";
        qvtest::PumpEvents();
      }
      EXPECT_EQ(asked, 1);
      ASSERT_FALSE(rows.empty()) << "the conflict offers a resolution";
      EXPECT_NE(rows.front().find("Full Bleed"), std::string::npos) << ::testing::PrintToString(rows);
      if (!accept) {
        EXPECT_EQ(scale->GetSelectedRadio(), 1) << "Escape keeps scale to fit";
        EXPECT_FALSE(scale->GetSpin()->IsEnabled());
        EXPECT_TRUE(qvtest::FieldsShowTheJob(page));
        return;  // the window is left by Escape
      }
      EXPECT_EQ(scale->GetSelectedRadio(), 0);
      TypePercentage(scale, "250");
      EXPECT_EQ(asked, 1) << "asked once";
      EXPECT_TRUE(qvtest::FieldsShowTheJob(page));
      PressOk();
    });
    EXPECT_EQ(shown, accept ? 0 : 1);
    const Job after = HostJob();
    const auto changes = Changes(before, after);
    if (!accept) {
      EXPECT_TRUE(changes.empty()) << ::testing::PrintToString(changes);
      return;
    }
    EXPECT_EQ(Get(after, "ZQScale"), "250");
    EXPECT_EQ(Get(after, "ZQAutoScaling"), "False");
    EXPECT_EQ(Get(after, "ZQFullBleed"), "False");
    EXPECT_EQ(Get(after, "ZQNUpOption"), "1") << "one page per sheet blocks no scaling";
    std::set<std::string> keys;
    for (const auto& c : changes) keys.insert(c.first);
    EXPECT_EQ(keys, (std::set<std::string>{"ZQScale", "ZQAutoScaling", "ZQFullBleed"}))
        << ::testing::PrintToString(changes);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ScalingOffAgainstFullBleed, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Ok" : "Escape");
                         });

}  // namespace
}  // namespace typedroad

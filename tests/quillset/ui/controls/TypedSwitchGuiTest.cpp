// A number field that its switch opens, as a person uses it on the Finishing
// tab: the switch turned on by keys (and the banner page's source chosen),
// a number typed whole into the field and the field left by Tab, then the
// window's OK or Escape; the job read back as the host reads it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUICheckBox.h"
#include "quillset/ui/controls/QVUIRadioButton.h"
#include "tests/quillset/ui/controls/TypedInputSweep.h"
#include "tests/support/HostRoadKit.h"

namespace typedroad {
namespace {

using Job = std::map<std::string, std::string>;

std::string Get(const Job& job, const std::string& key) {
  const auto it = job.find(key);
  return it == job.end() ? "<none>" : it->second;
}

std::set<std::string> ChangedKeys(const Job& before, const Job& after) {
  std::set<std::string> keys;
  for (const auto& p : before)
    if (Get(after, p.first) != p.second) keys.insert(p.first);
  for (const auto& p : after)
    if (Get(before, p.first) != p.second) keys.insert(p.first);
  return keys;
}

QVUIBase* ControlOf(wxWindow* root, const String& key) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* c = dynamic_cast<QVUIBase*>(child); c && c->GetKey() == key && c->IsShownOnScreen()) return c;
    if (child->IsTopLevel()) continue;
    if (QVUIBase* found = ControlOf(child, key)) return found;
  }
  return nullptr;
}

wxTextCtrl* TextOf(wxWindow* root) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* t = dynamic_cast<wxTextCtrl*>(child)) return t;
    if (wxTextCtrl* found = TextOf(child)) return found;
  }
  return nullptr;
}

struct Case {
  const char* name;
  const char* onOff;    // the switch, a check box
  const char* source;   // a radio of this key chosen after it, or none
  const char* label;    // that radio's label
  const char* field;    // the number it opens
  const char* typed;
};

const Case kCases[] = {
    {"SlipSheets", "*ZQSlipsheet", nullptr, nullptr, "*ZQSlipSheetFreq", "12"},
    {"Offset", "*ZQOffsetWithinJob", nullptr, nullptr, "*ZQOffsetFreq", "7"},
    {"BannerPage", "*ZQBannerPage", "*ZQBannerSource", "Document", "*ZQBannerPageCount", "4"},
};

class SwitchOpensItsNumber : public TypedInput, public ::testing::WithParamInterface<std::tuple<Case, bool>> {};

TEST_P(SwitchOpensItsNumber, TypedAndKeptOrCancelled) {
  const Case c = std::get<0>(GetParam());
  const bool ok = std::get<1>(GetParam());
  ASSERT_TRUE(BeginOn("featuregroups/finishing.ppd"));
  // Escape is held to the job as handed in; OK to the job that OK leaves
  // with the tab opened and nothing changed (that OK writes every setting
  // the window holds, and the tab's crease unit as the window shows it).
  Job before = HostJob();
  if (ok) {
    EXPECT_EQ(Show([&] {
                ASSERT_NE(Tab(L"KDFinishing"), nullptr);
                wxWindow* button = Window() ? Window()->FindWindow(ID_DIALOG_OK) : nullptr;
                ASSERT_NE(button, nullptr);
                qvtest::ClickOn(button);
              }),
              0);
    before = HostJob();
  }
  const std::string plain = std::string(c.field).substr(1), onOffKey = std::string(c.onOff).substr(1);
  ASSERT_NE(Get(before, onOffKey), "True");
  ASSERT_NE(Get(before, plain), c.typed);
  const int shown = Show([&] {
    wxWindow* page = Tab(L"KDFinishing");
    ASSERT_NE(page, nullptr);
    auto* onOff = dynamic_cast<QVUICheckBox*>(ControlOf(page, c.onOff));
    QVUIBase* number = ControlOf(page, c.field);
    ASSERT_TRUE(onOff && number);
    wxTextCtrl* field = TextOf(number);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsEnabled()) << "closed while its switch is off";

    ASSERT_TRUE(qvtest::PressByKeys(onOff->GetCheckBox()));
    qvtest::PumpEvents();
    ASSERT_TRUE(onOff->GetCheckBox()->GetValue());
    if (c.source) {
      auto* radios = dynamic_cast<QVUIRadioButton*>(ControlOf(page, c.source));
      ASSERT_NE(radios, nullptr);
      wxRadioButton* chosen = nullptr;
      for (wxRadioButton* r : radios->GetButtons())
        if (r->GetLabel() == c.label) chosen = r;
      ASSERT_NE(chosen, nullptr);
      ASSERT_TRUE(qvtest::FocusWithKeyboard(chosen));
      ASSERT_TRUE(qvtest::PumpUntil([&] { return chosen->GetValue(); }, 2000));
    }
    ASSERT_TRUE(qvtest::PumpUntil([&] { return field->IsEnabled(); }, 2000)) << "the switch opens the field";
    ASSERT_TRUE(qvtest::TypeInto(field, c.typed, true));
    qvtest::PumpEvents();
    EXPECT_TRUE(answers->boxes.empty()) << S8(answers->boxes.front());
    EXPECT_EQ(S8(field->GetValue()), c.typed);
    EXPECT_TRUE(qvtest::FieldsShowTheJob(page));
    if (ok) {
      wxWindow* button = Window() ? Window()->FindWindow(ID_DIALOG_OK) : nullptr;
      ASSERT_NE(button, nullptr);
      qvtest::ClickOn(button);
    } else {
      EXPECT_TRUE(qvtest::LeaveByEscape(Window(), ID_DIALOG_CANCEL));
    }
  });
  EXPECT_EQ(shown, ok ? 0 : 1);
  const Job after = HostJob();
  if (!ok) {
    EXPECT_EQ(after, before) << "Escape leaves the job as handed in";
    return;
  }
  EXPECT_EQ(Get(after, plain), c.typed);
  EXPECT_EQ(Get(after, onOffKey), "True");
  std::set<std::string> expected{plain, onOffKey};
  if (c.source) expected.insert(std::string(c.source).substr(1));
  // The banner page's source takes the cover after the job with it.
  if (c.source) expected.insert("ZQPrintCover");
  EXPECT_EQ(ChangedKeys(before, after), expected);
}

INSTANTIATE_TEST_SUITE_P(Finishing, SwitchOpensItsNumber,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Case, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Ok" : "Escape");
                         });

}  // namespace
}  // namespace typedroad

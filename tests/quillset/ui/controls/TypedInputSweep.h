// What a person types into the number, decimal and range fields of the
// job-settings window is what the job holds: each field of the windows a
// person opens over the simulated server (the demo's description and the
// booklet, finishing and colour fixtures) is reached by Tab, its text
// selected with Ctrl+A, a whole string typed (comma and point decimals, a
// sign over the selection, a letter, nothing, a number past each end, twenty
// digits) and the field left by Tab or by a click on another field. After
// each: the field shows what the job holds, an accepted number is the one
// typed, and a refused one is said in a box on screen that names the field's
// own range.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIFloatSpin.h"
#include "quillset/ui/controls/QVUIPageRange.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "support/JobAgreement.h"
#include "support/WindowChecks.h"
#include "quillset/ui/controls/TypedRoadEnv.h"

namespace typedroad {
namespace {

const ::testing::Environment* const kQuickWorkers = ::testing::AddGlobalTestEnvironment(new sdmtest::QuickProcessor);

std::string S8(const wxString& s) { return std::string(s.utf8_str()); }

// A number field as the person sees it: its text, its range as it shows
// the bounds, and its decimals.
struct Field {
  wxTextCtrl* text = nullptr;
  QVUIBase* control = nullptr;
  bool range = false;  // a print-range row
  wxRadioButton* radio = nullptr;  // the row's radio
  double min = 0, max = 0;
  unsigned decimals = 0;
  wxString minText, maxText;
  std::string name;
};

void Collect(wxWindow* root, std::vector<Field>& out) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    if (auto* spin = dynamic_cast<CNSpinCompositeBase*>(child)) {
      if (!spin->IsShownOnScreen() || !spin->IsEnabled()) continue;
      Field f;
      f.text = spin->GetTextCtrl();
      f.control = FindOwningControl(spin);
      if (auto* decimal = dynamic_cast<QVUIFloatSpin*>(f.control)) {
        // The range as the field shows it, in its unit and decimals.
        const double scale = std::pow(10.0, double(decimal->GetShownScale()));
        f.min = double(decimal->GetShownMin()) / scale;
        f.max = double(decimal->GetShownMax()) / scale;
        f.decimals = decimal->GetShownScale();
        f.minText = decimal->ShownBound(decimal->GetShownMin());
        f.maxText = decimal->ShownBound(decimal->GetShownMax());
      } else if (auto* whole = dynamic_cast<CNSpinCtrl*>(spin)) {
        f.min = whole->GetMin();
        f.max = whole->GetMax();
        f.minText = wxString::Format("%d", whole->GetMin());
        f.maxText = wxString::Format("%d", whole->GetMax());
      }
      f.name = f.control ? U(f.control->GetKey()) : S8(spin->GetName());
      out.push_back(f);
      continue;
    }
    if (auto* text = dynamic_cast<CNTextCtrl*>(child)) {
      auto* range = dynamic_cast<QVUIPageRange*>(FindOwningControl(text));
      // A row's field opens when its radio is chosen.
      wxRadioButton* radio = nullptr;
      for (int row = 0; range && row < 3; ++row)
        if (range->GetRowField(row) == text) radio = range->GetRowRadio(row);
      if (range && text->IsShownOnScreen() && radio && radio->IsEnabled()) {
        Field f;
        f.text = text;
        f.control = range;
        f.range = true;
        f.radio = radio;
        f.name = U(range->GetKey());
        out.push_back(f);
      }
      continue;
    }
    Collect(child, out);
  }
}

// Whether the whole window is in sight: within every window around it (a
// scrolled page shows only part of its controls).
bool InSight(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  for (wxWindow* p = w->GetParent(); p; p = p->IsTopLevel() ? nullptr : p->GetParent())
    if (!wxRect(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize()).Contains(r)) return false;
  return true;
}

// The text fields in sight a click can land in.
void TextFields(wxWindow* root, std::vector<wxTextCtrl*>& out) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    if (auto* t = dynamic_cast<wxTextCtrl*>(child); t && t->IsShownOnScreen() && !t->IsMultiLine() && InSight(t))
      out.push_back(t);
    TextFields(child, out);
  }
}

// A number as the person typed it (a comma or a point before the decimals);
// false for a text that is none.
bool ReadTyped(const std::string& typed, double& value) {
  std::string t = typed;
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty() || t == "+" || t == "-") return false;
  // Read as C reads it, whatever the locale's decimal point.
  return wxString::FromUTF8(t.c_str()).ToCDouble(&value);
}

std::string Format(double v, unsigned decimals, char point) {
  std::string s = S8(wxString::FromCDouble(v, int(decimals)));
  for (char& c : s)
    if (c == '.') c = point;
  return s;
}

// The strings typed into a number field, from its range.
std::vector<std::string> Inputs(const Field& f) {
  const double step = f.decimals ? std::pow(10.0, -double(f.decimals)) : 1.0;
  const double inside = std::round((f.min + (f.max - f.min) / 3) / step) * step;
  const unsigned shown = f.decimals ? 1 : 0;
  std::vector<std::string> in = {
      Format(inside + (shown ? 0.5 : 0), shown, ','),  // a decimal with a comma
      Format(inside + (shown ? 0.5 : 0), shown, '.'),
      "+" + Format(std::fabs(inside), 0, '.'),  // a sign over the selection
      "-" + Format(std::fabs(inside), 0, '.'),
      "x",
      "",
      Format(f.min - step, f.decimals, '.'),  // past each end
      Format(f.max + step, f.decimals, '.'),
      "12345678901234567890",
  };
  return in;
}

// Whether a typed text is a number the field takes as it stands.
bool Takes(const Field& f, const std::string& typed, double& value) {
  if (!ReadTyped(typed, value)) return false;
  const double scale = std::pow(10.0, double(f.decimals));
  if (std::fabs(value * scale - std::round(value * scale)) > 1e-6) return false;
  return value >= f.min - 1e-9 && value <= f.max + 1e-9;
}

double Shown(const Field& f) {
  double v = NAN;
  ReadTyped(S8(f.text->GetValue()), v);
  return v;
}

class TypedInput : public TypedRoad {
 protected:
  // Another field to click on, to leave this one by the mouse: a text field
  // of another control, in sight now, that takes the click.
  wxWindow* Elsewhere(const Field& f) {
    std::vector<wxTextCtrl*> texts;
    if (m_page) TextFields(m_page, texts);
    wxWindow* found = nullptr;
    for (wxTextCtrl* t : texts)
      if (FindOwningControl(t) != f.control && t->IsEnabled() && t->IsEditable()) found = t;
    return found;
  }
  wxWindow* m_page = nullptr;

  // Every field of the page shows what the job holds, but for what the
  // page showed before anything was typed (the booklet wizard's creep
  // choice shows its first kind while creep is off): typing changes none.
  ::testing::AssertionResult ShowsTheJob(wxWindow* page) {
    ::testing::AssertionResult now = qvtest::FieldsShowTheJob(page);
    if (now || std::string(now.message()) == m_untyped) return ::testing::AssertionSuccess();
    return now;
  }
  std::string m_untyped;
  // The fields the sweep typed into, by page.
  int m_swept = 0;

  // What a person types over the selection: the first character, and once
  // a question it raises is answered (a conflict the new value makes), the
  // rest; nothing typed is Delete.
  void TypeOver(const std::string& typed) {
    if (typed.empty()) {
      qvtest::PressKey(WXK_DELETE);
      return;
    }
    const int modal = qvtest::ModalCount();
    qvtest::TypeText(wxString::FromUTF8(typed.substr(0, 1).c_str()));
    qvtest::PumpUntil([&] { return qvtest::ModalCount() <= modal; }, 5000);
    if (typed.size() > 1) qvtest::TypeText(wxString::FromUTF8(typed.substr(1).c_str()));
  }

  // Every number and range field of the page, each typed into and left.
  void SweepPage(wxWindow* page, const std::string& where) {
    m_page = page;
    std::vector<Field> fields;
    Collect(page, fields);
    const ::testing::AssertionResult untyped = qvtest::FieldsShowTheJob(page);
    m_untyped = untyped ? std::string() : std::string(untyped.message());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Field& f = fields[i];
      // The scale's digits each write its scaling key too, which the demo's
      // description refuses by a conflict that OK does not resolve: its
      // field is the scale control's own case, not the typed number's.
      if (f.name == "*ZQScale") continue;
      // Another field to click on, to leave this one by the mouse.
      wxWindow* elsewhere = fields.size() > 1 ? fields[(i + 1) % fields.size()].text : nullptr;
      ++m_swept;
      if (f.range) {
        SweepRange(page, f, where, elsewhere);
        continue;
      }
      for (const std::string& typed : Inputs(f))
        for (bool byClick : {false, true}) {
          if (byClick && !elsewhere) continue;
          TypeOne(page, f, typed, byClick ? elsewhere : nullptr, where);
        }
    }
  }

  void TypeOne(wxWindow* page, const Field& f, const std::string& typed, wxWindow* elsewhere,
               const std::string& where) {
    const std::string what = where + " " + f.name + " typed \"" + typed + "\"" + (elsewhere ? " left by a click" : " left by Tab");
    if (!f.text->IsShownOnScreen() || !f.text->IsEnabled()) return;
    if (!qvtest::FocusWithKeyboard(f.text)) {
      ADD_FAILURE() << what << ": Tab does not reach the field";
      return;
    }
    answers->boxes.clear();
    const wxString before = f.text->GetValue();
    qvtest::SelectAllByKeys();
    TypeOver(typed);
    const wxString whileTyped = f.text->GetValue();
    wxWindow* clicked = elsewhere ? Elsewhere(f) : nullptr;
    if (clicked)
      qvtest::ClickOn(clicked);
    else
      qvtest::PressKey(WXK_TAB);
    qvtest::PumpUntil([&] { return !answers->boxes.empty(); }, 300);
    qvtest::PumpEvents();
    const std::string after = S8(f.text->GetValue());
    std::string said;
    for (const wxString& b : answers->boxes) said += "[" + S8(b) + "] ";
    const std::string context = what + " (shown while typed \"" + S8(whileTyped) + "\", after \"" + after +
                                "\", before \"" + S8(before) + "\") " + said;
    EXPECT_TRUE(ShowsTheJob(page)) << context;
    double value = 0;
    if (typed == "x") {
      EXPECT_EQ(S8(whileTyped), S8(before)) << context << ": a refused letter changes nothing";
      EXPECT_TRUE(answers->boxes.empty()) << context;
    } else if (Takes(f, typed, value)) {
      EXPECT_TRUE(answers->boxes.empty()) << context << ": a number in range needs no word";
      EXPECT_NEAR(Shown(f), value, 1e-9) << context << ": the number typed is the one held";
    } else {
      ASSERT_EQ(answers->boxes.size(), 1u) << context << ": a refused number is said once";
      const std::string box = S8(answers->boxes[0]);
      EXPECT_NE(box.find(S8(f.minText)), std::string::npos) << context << ": the box names the field's minimum";
      EXPECT_NE(box.find(S8(f.maxText)), std::string::npos) << context << ": the box names the field's maximum";
    }
    EXPECT_TRUE(answers->stuck.empty()) << context;
  }

  // A print-range row: a list with a semicolon or a letter is said to be
  // no valid range (the text stays for the person to mend, the job keeps
  // no part of it), a valid list is held as typed, and an emptied row asks
  // for no range.
  void SweepRange(wxWindow* page, const Field& f, const std::string& where, wxWindow* elsewhere) {
    auto* range = static_cast<QVUIPageRange*>(f.control);
    struct Case {
      const char* typed;
      bool valid;
    } cases[] = {{"1-3;5", false}, {"1-3,5", true}, {"2a", false}, {"", true}, {"1,4,5-20", true}};
    for (const Case& c : cases)
      for (bool byClick : {false, true}) {
        if (byClick && !elsewhere) continue;
        const std::string what = where + " " + f.name + " typed \"" + c.typed + "\"" +
                                 (byClick ? " left by a click" : " left by Tab");
        // The row chosen by a click on its radio (Tab passes a group with no
        // row chosen), which puts the focus in its field.
        if (!f.radio->GetValue()) qvtest::ClickOn(f.radio, wxPoint(8, f.radio->GetClientSize().y / 2));
        if (!f.text->IsShownOnScreen() || !f.text->IsEnabled()) {
          ADD_FAILURE() << what << ": the row's field does not open";
          return;
        }
        if (!qvtest::FocusWithKeyboard(f.text)) {
          ADD_FAILURE() << what << ": Tab does not reach the field";
          return;
        }
        answers->boxes.clear();
        qvtest::SelectAllByKeys();
        TypeOver(c.typed);
        wxWindow* clicked = byClick ? Elsewhere(f) : nullptr;
        if (clicked)
          qvtest::ClickOn(clicked);
        else
          qvtest::PressKey(WXK_TAB);
        qvtest::PumpUntil([&] { return !answers->boxes.empty(); }, 300);
        qvtest::PumpEvents();
        String held;
        M().GetCurrentValue(range->GetKey(), held);
        if (IsEmptyString(held)) held.clear();
        std::string said;
        for (const wxString& b : answers->boxes) said += "[" + S8(b) + "] ";
        const std::string context = what + " (shows \"" + S8(f.text->GetValue()) + "\", the job holds \"" + U(held) +
                                    "\") " + said;
        if (c.valid && !*c.typed) {
          // No range: the key's value for the whole job, no range text.
          EXPECT_TRUE(answers->boxes.empty()) << context;
          EXPECT_FALSE(qvui::IsValidPrintRange(held)) << context;
          EXPECT_EQ(S8(f.text->GetValue()), "") << context;
        } else if (c.valid) {
          EXPECT_TRUE(answers->boxes.empty()) << context;
          EXPECT_EQ(U(held), c.typed) << context;
          EXPECT_TRUE(ShowsTheJob(page)) << context;
        } else {
          ASSERT_EQ(answers->boxes.size(), 1u) << context << ": a list that is no range is said once";
          EXPECT_NE(S8(answers->boxes[0]).find("The print range is not valid."), std::string::npos) << context;
          EXPECT_NE(U(held), c.typed) << context;
          EXPECT_EQ(S8(f.text->GetValue()), c.typed) << context << ": the text stays to be mended";
          EXPECT_TRUE(qvtest::PumpUntil([&] { return ::KeyboardFocusWindow() == f.text; }, 2000))
              << context << ": the focus is back in the row";
        }
      }
  }

  // Every tab of the window over the description (or the one named), each
  // swept.
  // Sweeps every page (or only the one named) and returns the number of
  // fields typed into: a window whose fields the sweep never reached fails.
  int SweepWindow(const std::string& ppd, const std::string& where, const String& only = String()) {
    m_swept = 0;
    if (!Begin(ppd)) {
      ADD_FAILURE() << "the window for " << where << " did not open";
      return 0;
    }
    Show([&] {
      // A conflict a new value makes is resolved as the model proposes.
      answers->dialogAnswer = qvtest::ScreenAnswers::Answer::Default;
      QVFrame* frame = Frame();
      ASSERT_NE(frame, nullptr);
      for (int i = 0; i < frame->GetTabCount(); ++i) {
        const String group = frame->GetPage(i)->GetName();
        if (!only.empty() && group != only) continue;
        wxWindow* page = Tab(group);
        if (!page) continue;
        SweepPage(page, where + " " + U(group));
      }
    });
    return m_swept;
  }
};

}  // namespace
}  // namespace typedroad

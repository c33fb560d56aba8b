// What a person types into the number, decimal and range fields of the
// job-settings window is what the job holds: each field of the windows a
// person opens over the simulated server (the demo's description and the
// booklet, finishing and colour fixtures), opened first by the switches of
// its page when it takes no input (one nothing opens fails), is reached by Tab, its text
// selected with Ctrl+A, a whole string typed (comma and point decimals, a
// sign over the selection, a letter, nothing, a number past each end, twenty
// digits, a decimal into a whole-number field) and the field left by Tab or
// by a click on another field. After each: the field shows what the job
// holds, an accepted number is the one typed, and a refused one is said in a
// box on screen that names the field by its label and its own range (a
// decimal in a whole-number field as no whole number, the job keeping the
// number it held). The steps and pastes (StepAndPastePage): Up and Down
// after a comma and a point decimal and after a sign move from the number
// typed, and a number pasted through the clipboard with more decimals than
// the field shows is held rounded to them (into a whole-number field it is
// refused).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <wx/button.h>

#include "quillset/ui/bookletmaker/BmDlgBookletMaker.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUICustomRadios.h"
#include "quillset/ui/tabs/LayoutTabRules.h"
#include "quillset/ui/tabs/QVLayoutPanel.h"
#include "quillset/ui/tabs/QVLayoutTab.h"
#include "tests/support/GuiTest.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIFloatSpin.h"
#include "quillset/ui/controls/QVUIPageRange.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/WindowChecks.h"
#include "tests/support/RoadEnv.h"

namespace typedroad {
using qvtest::U;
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
  // One arrow step, in the field's numbers.
  double step = 1;
  wxString minText, maxText;
  std::string name;
  // The label the person sees beside it; empty for a field without one.
  std::string label;
};

// The label a control shows, without its colon and mnemonic.
std::string ShownLabel(QVUIBase* control) {
  wxStaticText* window = control ? control->GetLabelWindow() : nullptr;
  if (!window || !window->IsShown()) return std::string();
  wxString text = window->GetLabelText();
  text.Trim().Trim(false);
  if (text.EndsWith(":")) text.RemoveLast();
  return S8(text);
}

// The number and range fields of the page a person can type into; with
// `closed`, also the number fields in sight that take no input now.
void Collect(wxWindow* root, std::vector<Field>& out, std::vector<wxTextCtrl*>* closed = nullptr) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    if (auto* spin = dynamic_cast<CNSpinCompositeBase*>(child)) {
      if (closed && spin->IsShownOnScreen() && !spin->IsEnabled()) closed->push_back(spin->GetTextCtrl());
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
        f.step = spin->GetIncrement();
      } else if (auto* whole = dynamic_cast<CNSpinCtrl*>(spin)) {
        f.min = whole->GetMin();
        f.max = whole->GetMax();
        f.minText = wxString::Format("%d", whole->GetMin());
        f.maxText = wxString::Format("%d", whole->GetMax());
        // The toolkit's step, then the rest of the field's own.
        f.step = spin->GetIncrement() + std::max(0, whole->spinStep - 1);
      }
      f.name = f.control ? U(f.control->GetKey()) : S8(spin->GetName());
      f.label = ShownLabel(f.control);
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
    Collect(child, out, closed);
  }
}

// The switches a person turns to open a field: the check boxes not ticked
// and the radio buttons not chosen, enabled and in sight.
void Switches(wxWindow* root, std::vector<wxWindow*>& out) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    const bool usable = child->IsShownOnScreen() && child->IsEnabled();
    if (auto* box = dynamic_cast<wxCheckBox*>(child); box && usable && !box->GetValue()) out.push_back(box);
    if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio && usable && !radio->GetValue()) out.push_back(radio);
    Switches(child, out);
  }
}

// The drawn lists of choices in sight that take input.
void Lists(wxWindow* root, std::vector<CNComboBoxBase*>& out) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    if (auto* list = dynamic_cast<CNComboBoxBase*>(child)) {
      if (list->IsShownOnScreen() && list->IsEnabled() && list->GetCount() > 1) out.push_back(list);
      continue;
    }
    Lists(child, out);
  }
}

// How many switches of the page take input, whatever their state.
int UsableSwitches(wxWindow* root) {
  int n = 0;
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    const bool usable = child->IsShownOnScreen() && child->IsEnabled();
    if (usable && (dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child) ||
                   dynamic_cast<CNComboBoxBase*>(child)))
      ++n;
    if (!dynamic_cast<CNComboBoxBase*>(child)) n += UsableSwitches(child);
  }
  return n;
}

// The chosen button of a radio's group.
wxRadioButton* ChosenInGroup(wxRadioButton* radio) {
  for (wxRadioButton* r = radio->GetFirstInGroup(); r; r = r->GetNextInGroup())
    if (r->GetValue()) return r;
  return nullptr;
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

// A number written with `decimals` places after `point`, whatever the C
// library's locale.
std::string Format(double v, unsigned decimals, char point) {
  const long long scaled = std::llround(std::fabs(v) * std::pow(10.0, double(decimals)));
  std::string digits = std::to_string(scaled);
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  if (decimals) digits.insert(digits.size() - decimals, 1, point);
  return (v < 0 && scaled ? "-" : "") + digits;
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
  if (!f.decimals) {
    // A decimal into a whole-number field, with either separator.
    in.push_back(Format(inside + 0.5, 1, ','));
    in.push_back(Format(inside + 0.5, 1, '.'));
  }
  return in;
}

// A decimal typed or pasted into a whole-number field.
bool IsDecimalForWholeField(const Field& f, const std::string& typed) {
  return !f.decimals && typed.find_first_of(",.") != std::string::npos;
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

// A number the field shows about a third into its range, or for `negative`
// a third of the way from zero down to its minimum.
double Inside(const Field& f, bool negative = false) {
  const double unit = f.decimals ? std::pow(10.0, -double(f.decimals)) : 1.0;
  const double from = negative ? std::min(0.0, f.max) : f.min;
  const double to = negative ? f.min : f.max;
  return std::round((from + (to - from) / 3) / unit) * unit;
}

// The clipboard holds `text`, offered through the display server as another
// program offers it.
bool PutOnClipboard(const wxString& text) {
  if (!wxTheClipboard->Open()) return false;
  const bool ok = wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
  return ok;
}

class TypedInput : public qvtest::RoadEnv {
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
  // Fields known to take no input whatever a person turns on their page,
  // by key, each with the reason; one that opens after all is swept.
  std::map<std::string, std::string> m_knownClosed;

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
  // A field that takes no input opened as a person opens it: each switch
  // of the page turned by keys (a check box ticked, a radio chosen, another
  // row of a list chosen) until the field takes input. A switch that opens
  // other switches stays turned and the search goes on from there (slip
  // sheets on, then their boundary); one that did neither is turned back.
  // False when nothing opens it.
  bool Open(wxWindow* page, wxTextCtrl* field) {
    auto opened = [&] {
      qvtest::PumpEvents();
      return field->IsShownOnScreen() && field->IsEnabled();
    };
    for (int depth = 0; depth < 3; ++depth) {
      const int usable = UsableSwitches(page);
      bool deeper = false;
      std::vector<wxWindow*> switches;
      Switches(page, switches);
      for (wxWindow* s : switches) {
        if (!s->IsShownOnScreen() || !s->IsEnabled()) continue;
        auto* radio = dynamic_cast<wxRadioButton*>(s);
        wxRadioButton* before = radio ? ChosenInGroup(radio) : nullptr;
        if (radio ? !qvtest::FocusWithKeyboard(radio) : !qvtest::PressByKeys(s)) continue;
        if (opened()) return true;
        if (UsableSwitches(page) > usable) {
          deeper = true;
          break;
        }
        if (!radio)
          qvtest::PressByKeys(s);
        else if (before && before->IsEnabled())
          qvtest::FocusWithKeyboard(before);
        qvtest::PumpEvents();
      }
      std::vector<CNComboBoxBase*> lists;
      if (!deeper) Lists(page, lists);
      for (CNComboBoxBase* list : lists) {
        const int before = list->GetSelectionIndex();
        for (int row = 0; row < list->GetCount() && !deeper; ++row) {
          if (row == before || !list->IsShownOnScreen() || !list->IsEnabled()) continue;
          if (!qvtest::ChooseRowAt(list, row)) continue;
          if (opened()) return true;
          deeper = UsableSwitches(page) > usable;
        }
        if (deeper) break;
        if (before >= 0 && list->GetSelectionIndex() != before) qvtest::ChooseRowAt(list, before);
        qvtest::PumpEvents();
      }
      if (!deeper) return false;
    }
    return false;
  }

  // The page's fields that take no input, opened; each that no switch
  // opens is a failure: the sweep types into every field.
  void OpenClosedFields(wxWindow* page, const std::string& where) {
    std::vector<Field> open;
    std::vector<wxTextCtrl*> closed;
    Collect(page, open, &closed);
    for (wxTextCtrl* field : closed) {
      if (field->IsEnabled()) continue;  // a switch turned for another opened it too
      QVUIBase* control = FindOwningControl(field);
      const std::string name = control ? U(control->GetKey()) : S8(field->GetName());
      if (!Open(page, field) && !m_knownClosed.count(name))
        ADD_FAILURE() << where << " " << name << ": takes no input, and no switch on the page opens it";
    }
  }

  void SweepPage(wxWindow* page, const std::string& where) {
    m_page = page;
    OpenClosedFields(page, where);
    std::vector<Field> fields;
    Collect(page, fields);
    const ::testing::AssertionResult untyped = qvtest::FieldsShowTheJob(page);
    m_untyped = untyped ? std::string() : std::string(untyped.message());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Field& f = fields[i];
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
    if (!f.text->IsShownOnScreen() || !f.text->IsEnabled()) {
      ADD_FAILURE() << what << ": the field is no longer there to type into";
      return;
    }
    if (!qvtest::FocusWithKeyboard(f.text)) {
      ADD_FAILURE() << what << ": Tab does not reach the field";
      return;
    }
    answers->boxes.clear();
    answers->shown.clear();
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
      SaysRefusal(f, typed, context);
      if (IsDecimalForWholeField(f, typed))
        EXPECT_EQ(S8(f.text->GetValue()), S8(before)) << context << ": the job keeps the number it held";
    }
    EXPECT_TRUE(answers->stuck.empty()) << context;
  }

  // The one box said: the field by its label, the reason (a decimal into a
  // whole-number field is no whole number), its range as it shows numbers.
  void SaysRefusal(const Field& f, const std::string& typed, const std::string& context) {
    if (answers->shown.empty()) return;
    const std::string caption = S8(answers->shown[0].caption), box = S8(answers->shown[0].message);
    if (!f.label.empty())
      EXPECT_NE(caption.find(f.label), std::string::npos) << context << ": the box names the field \"" << f.label << "\"";
    EXPECT_NE(box.find(S8(f.minText)), std::string::npos) << context << ": the box names the field's minimum";
    EXPECT_NE(box.find(S8(f.maxText)), std::string::npos) << context << ": the box names the field's maximum";
    if (IsDecimalForWholeField(f, typed))
      EXPECT_NE(box.find("whole number"), std::string::npos) << context << ": a decimal is said to be no whole number";
  }

  // Steps and pastes in every number field of the page.
  void StepAndPastePage(wxWindow* page, const std::string& where) {
    m_page = page;
    OpenClosedFields(page, where);
    std::vector<Field> fields;
    Collect(page, fields);
    const ::testing::AssertionResult untyped = qvtest::FieldsShowTheJob(page);
    m_untyped = untyped ? std::string() : std::string(untyped.message());
    for (const Field& f : fields) {
      if (f.range) continue;
      ++m_swept;
      const double unit = f.decimals ? std::pow(10.0, -double(f.decimals)) : 1.0;
      const double inside = Inside(f);
      struct Step {
        std::string typed;
        int key;
        double expected;
      };
      std::vector<Step> steps;
      if (f.decimals) {
        // A comma and a point decimal, then an arrow.
        steps.push_back({Format(inside, f.decimals, ','), WXK_UP, inside + f.step});
        steps.push_back({Format(inside, f.decimals, '.'), WXK_DOWN, inside - f.step});
      } else {
        steps.push_back({Format(inside, 0, '.'), WXK_DOWN, inside - f.step});
      }
      // A sign: a minus where the range has negative numbers, else a plus.
      if (f.min < 0) {
        const double below = Inside(f, true);
        steps.push_back({"-" + Format(std::fabs(below), f.decimals, ','), WXK_DOWN, below - f.step});
        steps.push_back({"-" + Format(std::fabs(below), f.decimals, '.'), WXK_UP, below + f.step});
      } else {
        steps.push_back({"+" + Format(inside, f.decimals, ','), WXK_UP, inside + f.step});
      }
      for (const Step& st : steps)
        StepOne(f, st.typed, st.key, std::max(f.min, std::min(st.expected, f.max)), where);
      // A paste with one more decimal than the field shows: rounded half
      // away from zero into a decimal field, refused by a whole-number one.
      PasteOne(f, Format(inside + unit * 0.4, f.decimals + 1, '.'), inside, where);
      PasteOne(f, Format(inside + unit * 0.6, f.decimals + 1, ','), inside + unit, where);
      if (f.min < 0) {
        const double below = Inside(f, true);
        PasteOne(f, Format(below - unit * 0.5, f.decimals + 1, '.'), below - unit, where);
      }
    }
  }

  void StepOne(const Field& f, const std::string& typed, int key, double expected, const std::string& where) {
    const std::string what = where + " " + f.name + " typed \"" + typed + "\" then " + (key == WXK_UP ? "Up" : "Down");
    if (!f.text->IsShownOnScreen() || !f.text->IsEnabled() || !qvtest::FocusWithKeyboard(f.text)) {
      ADD_FAILURE() << what << ": Tab does not reach the field";
      return;
    }
    answers->boxes.clear();
    answers->shown.clear();
    qvtest::SelectAllByKeys();
    TypeOver(typed);
    qvtest::PressKey(key);
    qvtest::PumpEvents();
    const std::string stepped = S8(f.text->GetValue());
    EXPECT_NEAR(Shown(f), expected, 1e-9) << what << ": shows \"" << stepped << "\"";
    qvtest::PressKey(WXK_TAB);
    qvtest::PumpUntil([&] { return !answers->boxes.empty(); }, 300);
    qvtest::PumpEvents();
    std::string said;
    for (const wxString& b : answers->boxes) said += "[" + S8(b) + "] ";
    const std::string context = what + " (stepped to \"" + stepped + "\", after \"" + S8(f.text->GetValue()) + "\") " + said;
    EXPECT_TRUE(answers->boxes.empty()) << context << ": a step within the range needs no word";
    EXPECT_NEAR(Shown(f), expected, 1e-9) << context << ": the stepped number is the one held";
    EXPECT_TRUE(ShowsTheJob(m_page)) << context;
  }

  void PasteOne(const Field& f, const std::string& pasted, double rounded, const std::string& where) {
    const std::string what = where + " " + f.name + " pasted \"" + pasted + "\"";
    if (!f.text->IsShownOnScreen() || !f.text->IsEnabled() || !qvtest::FocusWithKeyboard(f.text)) {
      ADD_FAILURE() << what << ": Tab does not reach the field";
      return;
    }
    ASSERT_TRUE(PutOnClipboard(wxString::FromUTF8(pasted.c_str()))) << what;
    answers->boxes.clear();
    answers->shown.clear();
    const wxString before = f.text->GetValue();
    qvtest::SelectAllByKeys();
    qvtest::PressKey('V', wxMOD_CONTROL);
    // The paste comes back through the display server.
    const bool landed =
        qvtest::PumpUntil([&] { return f.text->GetValue() == wxString::FromUTF8(pasted.c_str()); }, 5000);
    EXPECT_TRUE(landed) << what << ": shows \"" << S8(f.text->GetValue()) << "\"";
    qvtest::PressKey(WXK_TAB);
    qvtest::PumpUntil([&] { return !answers->boxes.empty(); }, 300);
    qvtest::PumpEvents();
    std::string said;
    for (const wxString& b : answers->boxes) said += "[" + S8(b) + "] ";
    const std::string context = what + " (after \"" + S8(f.text->GetValue()) + "\", before \"" + S8(before) + "\") " + said;
    EXPECT_TRUE(ShowsTheJob(m_page)) << context;
    if (f.decimals) {
      EXPECT_TRUE(answers->boxes.empty()) << context << ": a number in range needs no word";
      EXPECT_NEAR(Shown(f), rounded, 1e-9) << context << ": the number pasted, rounded to the field's decimals";
    } else {
      ASSERT_EQ(answers->boxes.size(), 1u) << context << ": a decimal pasted into a whole-number field is said";
      SaysRefusal(f, pasted, context);
      EXPECT_EQ(S8(f.text->GetValue()), S8(before)) << context << ": the job keeps the number it held";
    }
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
        answers->shown.clear();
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
          // No range: the key's value for the whole job, no range text, and
          // its option chosen when the key has one (All Pages).
          EXPECT_TRUE(answers->boxes.empty()) << context;
          EXPECT_FALSE(qvui::IsValidPrintRange(held)) << context;
          EXPECT_EQ(S8(f.text->GetValue()), "") << context;
          if (!range->GetOptionRadios().empty()) {
            EXPECT_FALSE(f.radio->GetValue()) << context << ": the emptied row is no longer chosen";
            bool option = false;
            for (wxRadioButton* r : range->GetOptionRadios()) option = option || r->GetValue();
            EXPECT_TRUE(option) << context << ": the option the job holds is chosen";
          }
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
  // swept (or stepped and pasted into); the number of fields typed into: a
  // window whose fields the sweep never reached fails.
  int SweepWindow(const std::string& ppd, const std::string& where, const String& only = String(),
                  bool stepsAndPastes = false) {
    m_swept = 0;
    if (!BeginOn(ppd)) {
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
        if (stepsAndPastes)
          StepAndPastePage(page, where + " " + U(group));
        else
          SweepPage(page, where + " " + U(group));
      }
    });
    return m_swept;
  }

  // The booklet wizard opened by its button on the Layout tab once the
  // Booklet layout is chosen by keys; `inWizard` runs inside it, then
  // Escape leaves it. False when it did not open.
  bool InBookletWizard(const std::function<void(BmDlgBookletMaker&)>& inWizard) {
    bool ran = false;
    Show([&] {
      answers->dialogAnswer = qvtest::ScreenAnswers::Answer::Default;
      answers->spare = [](wxDialog* d) { return dynamic_cast<BmDlgBookletMaker*>(d) != nullptr; };
      auto* panel = dynamic_cast<QVLayoutPanel*>(Tab(L"KDLayout"));
      ASSERT_NE(panel, nullptr);
      QVLayoutControls* layout = panel->GetLayout();
      ASSERT_NE(layout, nullptr);
      wxRadioButton* booklet = layout->GetChoice()->GetButtons().at(std::size_t(qvlayout::kBooklet));
      ASSERT_TRUE(qvtest::FocusWithKeyboard(booklet));
      qvtest::PressKey(WXK_SPACE);
      ASSERT_TRUE(qvtest::PumpUntil([&] { return layout->GetCurrentLayout() == qvlayout::kBooklet; }, 2000));
      ASSERT_NE(layout->GetWizardButton(), nullptr);
      qvtest::NextModalStep step([&] {
        BmDlgBookletMaker* wizard = OpenWizard();
        ASSERT_NE(wizard, nullptr);
        inWizard(*wizard);
        ran = true;
        answers->spare = nullptr;
        qvtest::PressKey(WXK_ESCAPE);
      });
      ASSERT_TRUE(qvtest::FocusWithKeyboard(layout->GetWizardButton()));
      qvtest::PressKey(WXK_SPACE);
    });
    return ran;
  }

  // The booklet wizard over the booklet fixture, each of its steps reached
  // by Next and swept (or stepped and pasted into). False when the wizard
  // did not open or its fields were never reached.
  bool SweepBookletWizard(bool stepsAndPastes) {
    m_swept = 0;
    if (!BeginOn("booklet/booklet.ppd", "*%ZqnSpecialOption *ZQBookPBVer 4.0\n")) return false;
    const bool ran = InBookletWizard([&](BmDlgBookletMaker& wizard) {
      const int steps = int(wizard.GetPages().size());
      for (int step = 0; step < steps; ++step) {
        if (!ShowWizardStep(wizard, step)) break;
        const std::string where = "booklet wizard step " + std::to_string(step);
        if (stepsAndPastes)
          StepAndPastePage(wizard.GetPages()[std::size_t(step)], where);
        else
          SweepPage(wizard.GetPages()[std::size_t(step)], where);
      }
    });
    return ran && m_swept > 0;
  }

  static BmDlgBookletMaker* OpenWizard() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<BmDlgBookletMaker*>(w); d && d->IsModal()) return d;
    return nullptr;
  }

  // The wizard's step reached by Next; false when Next does not bring it.
  static bool ShowWizardStep(BmDlgBookletMaker& wizard, int step) {
    auto* next = dynamic_cast<wxButton*>(wizard.GetNextButton() ? wizard.GetNextButton()->GetFirstItem() : nullptr);
    int shown = -1;
    wizard.FindShownPage(shown);
    for (int tries = 0; shown < step && tries < 4 && next; ++tries) {
      if (!qvtest::FocusWithKeyboard(next)) return false;
      qvtest::PressKey(WXK_SPACE);
      wizard.FindShownPage(shown);
    }
    return shown == step;
  }
};

}  // namespace
}  // namespace typedroad

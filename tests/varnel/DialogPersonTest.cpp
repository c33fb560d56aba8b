// The removal dialog as a person uses it: the keys go through the display
// server, every box is answered on the screen, and the simulated system says
// what was removed.
#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include "tests/varnel/TestSandbox.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"
#include "varnel/App.h"
#include "varnel/Resources.h"
#include "varnel/ui/VarnelDlg.h"

using namespace vtest;
using namespace varnel;
using namespace varnel::ui;
using Answer = qvtest::ScreenAnswers::Answer;

namespace {

wxString ResourceText(int id) { return ToWx(Resources::Current().String(id)); }

std::vector<wxString> ListItems(const wxListBox* list) {
  std::vector<wxString> out;
  for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(list->GetString(i));
  return out;
}

// Runs `steps` inside the dialog's modal loop once it runs (its start warning
// answered); a loop the steps left running is ended with -1, so a regression
// fails on the result instead of hanging.
class StepsWhenModal : public wxTimer {
 public:
  StepsWhenModal(CVarnelDlg& dlg, std::function<void()> steps) : m_dlg(dlg), m_steps(std::move(steps)) {
    Start(30);
  }
  void Notify() override {
    if (!m_dlg.IsModal()) {
      if (++m_ticks > 1000) Stop();
      return;
    }
    Stop();
    m_steps();
    if (m_dlg.IsModal()) {
      ADD_FAILURE() << "the steps left the dialog open";
      m_dlg.EndModal(-1);
    }
  }

 private:
  CVarnelDlg& m_dlg;
  std::function<void()> m_steps;
  int m_ticks = 0;
};

int RunModal(CVarnelDlg& dlg, const std::function<void()>& steps) {
  StepsWhenModal driver(dlg, steps);
  return dlg.DoModal();
}

// Space on the list's row `row`, reached from its first row by Down (a
// first Down gives a list without a cursor row its first row, then Home).
void CheckRowByKeys(int row) {
  qvtest::PressKey(WXK_DOWN);
  qvtest::PressKey(WXK_HOME);
  for (int i = 0; i < row; ++i) qvtest::PressKey(WXK_DOWN);
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
}

class DialogPerson : public ::testing::Test {
 protected:
  void SetUp() override {
    sb.AddOfficeLabAndHall();
    sb.Open();
  }
  TestSandbox sb;
};

}  // namespace

TEST_F(DialogPerson, EnterOnTheStartWarningTakesItsDefaultCancelAndRemovesNothing) {
  qvtest::ScreenAnswers answers(Answer::Default);
  CVarnelDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDNO);
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0].caption, "Varnel");
  EXPECT_EQ(answers.shown[0].message, ResourceText(IDS_CLOSE_APPLICATIONS));
  sb.Reload();
  EXPECT_EQ(sb.state.printers.size(), 3u);
  EXPECT_TRUE(sb.state.journal.empty());
}

TEST_F(DialogPerson, TwoPrintersCheckedByKeysAreRemovedAndEscapeLeaves) {
  qvtest::ScreenAnswers answers(Answer::Ok);
  CVarnelDlg dlg;
  answers.spare = [&](wxDialog* d) { return d == &dlg; };
  bool removed = false;
  const int result = RunModal(dlg, [&] {
    ASSERT_TRUE(qvtest::ActivateWindow(&dlg));
    ASSERT_TRUE(qvtest::TabTo(dlg.m_lstPrinters));
    CheckRowByKeys(1);  // Lab
    CheckRowByKeys(2);  // Office
    EXPECT_EQ(dlg.CountCheckedPrinters(), 2);
    EXPECT_TRUE(qvtest::SaveScreenshot(&dlg, "varnel", "removal", "two-checked"));
    EXPECT_TRUE(dlg.m_lstPrinters->IsChecked(1));
    EXPECT_TRUE(dlg.m_lstPrinters->IsChecked(2));
    ASSERT_TRUE(qvtest::PressByKeys(dlg.m_btnDelete));
    // The removal asks about each driver's presets on a box of its own.
    removed = qvtest::PumpUntil([&] { return !dlg.IsRemoving(); }, 60000);
    ASSERT_TRUE(removed);
    EXPECT_EQ(ListItems(dlg.m_lstPrinters), (std::vector<wxString>{" Hall"}));
    EXPECT_EQ(ListItems(dlg.m_lstDeleted), (std::vector<wxString>{"Lab", "Office"}));
    // The boxes gone, the keyboard is back on the dialog's Delete button.
    ASSERT_TRUE(qvtest::ActivateWindow(&dlg));
    EXPECT_EQ(wxWindow::FindFocus(), dlg.m_btnDelete);
    EXPECT_TRUE(qvtest::SaveScreenshot(&dlg, "varnel", "removal", "after-removal"));
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::PumpUntil([&] { return !dlg.IsModal(); }, 5000);
  });
  EXPECT_TRUE(removed);
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_GE(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0].message, ResourceText(IDS_CLOSE_APPLICATIONS));
  int presetQuestions = 0;
  for (const auto& box : answers.shown)
    if (box.caption == "Tolva PS" && box.message == ResourceText(IDS_DELETE_PRESETS)) ++presetQuestions;
  EXPECT_EQ(presetQuestions, 2);
  sb.Reload();
  EXPECT_EQ(sb.state.printers.size(), 1u);
  EXPECT_TRUE(HasPrinter(sb.state, u"Hall"));
}

TEST_F(DialogPerson, DeleteAllAnsweredBothWaysOnItsWarning) {
  qvtest::ScreenAnswers answers(Answer::Ok);
  CVarnelDlg dlg;
  answers.spare = [&](wxDialog* d) { return d == &dlg; };
  const int result = RunModal(dlg, [&] {
    ASSERT_TRUE(qvtest::ActivateWindow(&dlg));
    // Enter takes the warning's default, Cancel: the box stays clear.
    answers.answer = Answer::Default;
    ASSERT_TRUE(qvtest::PressByKeys(dlg.m_btnDeleteAll));
    qvtest::PumpUntil([&] { return answers.shown.size() >= 2; }, 20000);
    qvtest::PumpEvents();
    EXPECT_FALSE(dlg.m_btnDeleteAll->GetValue());
    EXPECT_EQ(dlg.CountCheckedPrinters(), 0);
    // OK on it: every printer is checked.
    answers.answer = Answer::Ok;
    ASSERT_TRUE(qvtest::PressByKeys(dlg.m_btnDeleteAll));
    qvtest::PumpUntil([&] { return answers.shown.size() >= 3; }, 20000);
    qvtest::PumpEvents();
    EXPECT_TRUE(dlg.m_btnDeleteAll->GetValue());
    EXPECT_EQ(dlg.CountCheckedPrinters(), 3);
    // Space again clears the box and every check.
    ASSERT_TRUE(qvtest::PressByKeys(dlg.m_btnDeleteAll));
    qvtest::PumpEvents();
    EXPECT_FALSE(dlg.m_btnDeleteAll->GetValue());
    EXPECT_EQ(dlg.CountCheckedPrinters(), 0);
    ASSERT_TRUE(qvtest::PressByKeys(dlg.m_btnExit));
    qvtest::PumpUntil([&] { return !dlg.IsModal(); }, 5000);
  });
  EXPECT_NE(result, -1) << "the Exit button did not end the dialog";
  ASSERT_EQ(answers.shown.size(), 3u);
  EXPECT_EQ(answers.shown[1].message, ResourceText(IDS_DELETE_ALL_WARNING));
  EXPECT_EQ(answers.shown[2].message, ResourceText(IDS_DELETE_ALL_WARNING));
  sb.Reload();
  EXPECT_EQ(sb.state.printers.size(), 3u);
  EXPECT_TRUE(sb.state.journal.empty());
}

// The imposition plug-in's template list window under a display: the
// windowed stand-in opens its list under the caller's template control,
// answers by real keys through the library's callback (a queued button
// event to the control's parent), and is closed by the owner's second call.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>

#include "framework/DialogResult.h"
#include "quillset/wrappers/QVWSession.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"

namespace {

const std::string kModule = std::string(QV_LAYOUTCORE_DIR) + "/windows/layoutcore.so";

std::string PluginLog() {
  void* h = dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!h) return "(not loaded)";
  auto log = reinterpret_cast<const char* (*)()>(dlsym(h, "LayoutStandInLog"));
  std::string text = log ? log() : "";
  if (auto clear = reinterpret_cast<void (*)()>(dlsym(h, "LayoutStandInClear"))) clear();
  dlclose(h);
  return text;
}

wxFrame* TemplateWindow() {
  return dynamic_cast<wxFrame*>(wxWindow::FindWindowByName("layoutTemplateWindow"));
}

class TemplateWindowGui : public ::testing::Test {
 protected:
  void SetUp() override {
    qvwxw::impose::Unload();
    ASSERT_TRUE(qvtest::WriteFile(m_dir.File("system.ini"),
                                  "[Corvane/RNX]\nInstallPath=" + std::string(QV_LAYOUTCORE_DIR) + "/windows\n"));
    setenv("QV_SYSTEM_CONFIG", m_dir.Utf8().append("/system.ini").c_str(), 1);
    // The Layout tab as far as the plug-in sees it: the template control in
    // its group, which hears the answers.
    m_frame = new wxFrame(nullptr, wxID_ANY, "Layout", wxPoint(40, 40), wxSize(420, 300));
    m_group = new wxPanel(m_frame);
    m_control = new wxPanel(m_group, wxID_ANY, wxPoint(20, 20), wxSize(240, 28));
    m_group->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { m_answers.push_back({event.GetId(), event.GetInt()}); });
    m_frame->Show();
    qvtest::PumpEvents();
    ASSERT_EQ(m_server.SetJobHandle("job-1"), 0);
    PluginLog();
  }
  void TearDown() override {
    m_server.ImposeDeleteAllInstances();
    if (m_frame) m_frame->Destroy();
    qvtest::PumpEvents();
    qvwxw::impose::Unload();
    unsetenv("QV_SYSTEM_CONFIG");
  }
  // Opens the list under the control: its left edge and its bottom edge
  // less one with the height above 16 bits.
  int32_t Open(const std::u16string& selected) {
    const wxRect r = m_control->GetScreenRect();
    m_texts = {u"Booklet", u"Gang-up 2-up", u"Perfect bound", u""};
    std::vector<const char16_t*> pointers;
    for (const std::u16string& t : m_texts) pointers.push_back(t.c_str());
    m_pointers = pointers;
    const int32_t packed = (r.GetBottom() & 0xFFFF) + 65536 * r.GetHeight();
    const int32_t rc = m_server.ImposeOpenTemplateUI(m_control, r.GetLeft(), packed,
                                                     reinterpret_cast<int64_t>(selected.c_str()),
                                                     reinterpret_cast<int64_t>(m_pointers.data()), 2);
    qvtest::PumpEvents();
    return rc;
  }
  void Close() {
    EXPECT_EQ(m_server.ImposeOpenTemplateUI(m_control, 0, 0, 0, 0, 0), 0);
    qvtest::PumpEvents();
  }

  qvtest::TempDir m_dir;
  qvwxw::CQVWServer m_server;
  wxFrame* m_frame = nullptr;
  wxPanel* m_group = nullptr;
  wxPanel* m_control = nullptr;
  std::vector<std::u16string> m_texts;
  std::vector<const char16_t*> m_pointers;
  std::vector<std::pair<int, int>> m_answers;
};

}  // namespace

// Down and Enter choose the next template: the group hears OK with its
// row; the owner's second call closes the window. Escape answers Cancel.
TEST_F(TemplateWindowGui, KeysChooseATemplateAndTheGroupHearsTheAnswer) {
  ASSERT_EQ(Open(u"Gang-up 2-up"), 0);
  wxFrame* window = TemplateWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsShown());
  auto* list = dynamic_cast<wxListBox*>(wxWindow::FindWindowByName("templateList", window));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 3u);
  EXPECT_EQ(list->GetSelection(), 1) << "the caller's template comes chosen";
  EXPECT_GE(window->GetPosition().y, m_control->GetScreenRect().GetBottom()) << "under the control";
  std::string log = PluginLog();
  EXPECT_NE(log.find("SetImposeUnit 2"), std::string::npos) << log;
  EXPECT_NE(log.find("TemplateWindow open rows=3 selected=1"), std::string::npos) << log;
  EXPECT_TRUE(qvtest::CheckLayout(window));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "qvw", "templatewindow", "open"));
  qvtest::PressKey(WXK_DOWN);
  EXPECT_EQ(list->GetSelection(), 2);
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !m_answers.empty(); }, 5000)) << "the answer is queued to the group";
  EXPECT_EQ(m_answers, (std::vector<std::pair<int, int>>{{ID_DIALOG_OK, 2}}));
  EXPECT_FALSE(window->IsShown());
  EXPECT_NE(PluginLog().find("TemplateWindow 5100 row=2 answered true"), std::string::npos);
  Close();
  EXPECT_EQ(TemplateWindow(), nullptr);

  m_answers.clear();
  ASSERT_EQ(Open(u""), 0);
  ASSERT_NE(TemplateWindow(), nullptr);
  list = dynamic_cast<wxListBox*>(wxWindow::FindWindowByName("templateList", TemplateWindow()));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !m_answers.empty(); }, 5000));
  EXPECT_EQ(m_answers, (std::vector<std::pair<int, int>>{{ID_DIALOG_CANCEL, -1}}));
  EXPECT_NE(PluginLog().find("TemplateWindow 5101 row=-1 answered false"), std::string::npos);
  Close();
}

// A template control that went while its list was up is never reached: the
// late answer queues nothing.
TEST_F(TemplateWindowGui, AnAnswerAfterTheControlWentReachesNothing) {
  ASSERT_EQ(Open(u"Booklet"), 0);
  wxFrame* window = TemplateWindow();
  ASSERT_NE(window, nullptr);
  auto* list = dynamic_cast<wxListBox*>(wxWindow::FindWindowByName("templateList", window));
  ASSERT_NE(list, nullptr);
  m_control->Destroy();
  m_control = nullptr;
  qvtest::PumpEvents();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  qvtest::PressKey(WXK_RETURN);
  qvtest::PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(m_answers.empty());
  EXPECT_NE(PluginLog().find("TemplateWindow 5100 row=0 answered true"), std::string::npos);
}

// The Driver host's presets choice over the user's presets file: many presets
// open as a scrolled list that a person opens with a click and chooses from
// with the keys; something other than a presets file in its place (a FIFO, a
// link to /dev/zero, a folder, a file over the size limit) opens the window
// in time without local presets and is left as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <wx/uiaction.h>

#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "support/FifoWatchdog.h"
#include "support/GuiTest.h"
#include "support/JobAgreement.h"
#include "support/WindowChecks.h"
#include "TabPageTestEnv.h"
#include "framework/DialogResult.h"

namespace {

std::string Utf8Of(const wxString& s) { return std::string(s.utf8_str()); }

class PresetsFilesGui : public tabtest::TabPageTest {
 protected:
  static constexpr int kInstance = 6;
  PresetsFilesGui() : tabtest::TabPageTest(kInstance) {}
  void SetUp() override {
    tabtest::TabPageTest::SetUp();
    m_previousMaker = SetPresetsControlMaker(nullptr);
    InstallPresetsControl();
  }
  void TearDown() override {
    tabtest::TabPageTest::TearDown();
    SetPresetsControlMaker(m_previousMaker);
  }
  // The Driver session on the demo description with one job; its presets
  // file's path.
  std::string StartSession() {
    StartServer("servers/demo/ppd/demo.ppd", false, std::string());
    AddServerJob(sessiontest::Pairs({{"*ZQDuplex", "None"}}), L"job0");
    OpenSession(sessiontest::kModeDriver, 1);
    sessiontest::ApplyDescriptionDefaults(M());
    M().SetCurrentValue(L"*ZQDuplex", L"None");
    M().SetCurrentValue(L"*num copies", L"1");
    return Utf8Of(GetUISession(kInstance)->GetResourceManager()->GetPresetsPath());
  }
  // The window shown as it opens, on its first tab.
  bool ShowWindow() {
    if (!dialog) return false;
    dialog->SetSize(dialog->FromDIP(wxSize(900, 700)));
    dialog->Move(20, 20);
    dialog->Show();
    dialog->Raise();
    qvtest::PumpEventsInAnyLoop();
    return dialog->IsShownOnScreen();
  }
  QVPresetBase* Presets() { return frame ? dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame)) : nullptr; }
  // The first key on the choice fills it.
  void FillByKey(wxWindow* choice) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_SHIFT);
    sim.KeyUp(WXK_SHIFT);
    qvtest::PumpEvents();
  }
  // A real click on the choice, then keys in its open list.
  void ClickAndKeys(wxWindow* choice, std::initializer_list<int> keys) {
    wxUIActionSimulator sim;
    const wxRect r = choice->GetScreenRect();
    sim.MouseMove(r.GetLeft() + r.width / 2, r.GetTop() + r.height / 2);
    qvtest::PumpEvents();
    sim.MouseClick();
    for (int i = 0; i < 20; ++i) qvtest::PumpEvents();
    for (int k : keys) {
      sim.Char(k);
      for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
    }
    qvtest::PumpEventsInAnyLoop();
  }
  String Now(const wchar_t* key) {
    String v;
    M().GetCurrentValue(key, v);
    return v;
  }

 private:
  QVPresetsControlMaker m_previousMaker = nullptr;
};

TEST_F(PresetsFilesGui, ManyPresetsOpenAsAScrolledListThatAPersonChoosesFrom) {
  const std::string path = StartSession();
  const int n = 600;
  {
    ZQJobTemplateInfo file(nullptr);
    for (int i = 0; i < n; ++i)
      file.AddTemplate(wxString::Format(L"Preset %03d", i),
                       sessiontest::Pairs({{"*ZQDuplex", i == n - 1 ? "DuplexTumble" : "None"}}), KeyValuePairList(),
                       ZQJobTemplateInfo::kJobTemplate);
    ASSERT_EQ(file.WritePresetsFile(path), ZQ_OK);
  }
  ASSERT_EQ(OpenWindow(), ID_DIALOG_OK);
  QVPresetBase* presets = Presets();
  ASSERT_NE(presets, nullptr);
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(presets->GetChoice());
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(ShowWindow());
  FillByKey(choice);
  const std::vector<String> entries = presets->GetEntries();
  ASSERT_GE(entries.size(), std::size_t(n));
  EXPECT_EQ(Utf8Of(entries.back()), "   Preset 599");
  EXPECT_EQ(Utf8Of(entries[entries.size() - n]), "   Preset 000");
  EXPECT_TRUE(cnlists::OpensAsScrolledList(choice));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-many-presets", "filled"));

  // Opened with a click, End and Enter choose the last preset: the choice
  // shows it and the job takes its value.
  ClickAndKeys(choice, {WXK_END, WXK_RETURN});
  EXPECT_EQ(Utf8Of(choice->GetStringSelection()), "   Preset 599");
  EXPECT_EQ(Utf8Of(Now(L"*ZQDuplex")), "DuplexTumble");
  EXPECT_TRUE(qvtest::FieldsShowTheJob(dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-many-presets", "chosen"));
  // Opened again and left with Escape: nothing changes.
  ClickAndKeys(choice, {WXK_HOME, WXK_ESCAPE});
  EXPECT_EQ(Utf8Of(choice->GetStringSelection()), "   Preset 599");
  EXPECT_EQ(Utf8Of(Now(L"*ZQDuplex")), "DuplexTumble");
}

// What stands in place of the presets file, and how it is put there.
struct HostilePresetsFile {
  const char* name;
  void (*put)(const std::string& path);
};


mode_t EntryKindAt(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

TEST_F(PresetsFilesGui, SomethingOtherThanAPresetsFileOpensTheWindowWithoutLocalPresets) {
  const HostilePresetsFile cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
      {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }},
      {"a file over the size limit",
       [](const std::string& p) {
         const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(ftruncate(fd, (off_t(64) << 20) + 1), 0);
         close(fd);
       }},
  };
  const std::string path = StartSession();
  int index = 0;
  for (const HostilePresetsFile& h : cases) {
    SCOPED_TRACE(h.name);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    h.put(path);
    const mode_t kind = EntryKindAt(path);
    int opened = 0;
    EXPECT_TRUE(qvtest::FinishesDespiteFifo([&] { opened = OpenWindow(); }, path));
    EXPECT_EQ(opened, ID_DIALOG_OK);
    QVPresetBase* presets = Presets();
    ASSERT_NE(presets, nullptr);
    ASSERT_TRUE(ShowWindow());
    FillByKey(presets->GetChoice());
    std::vector<String> local;
    presets->GetPresetNames(local, ZQJobTemplateInfo::kJobTemplate);
    EXPECT_TRUE(local.empty());
    EXPECT_EQ(EntryKindAt(path), kind) << "what stood there is left as it was";
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-hostile-presets-file",
                                       wxString::Format("opened-%d", ++index)));
    GetUISession(kInstance)->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    frame = nullptr;
    dialog = nullptr;
  }
}

}  // namespace

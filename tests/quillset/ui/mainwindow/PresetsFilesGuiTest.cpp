// The Driver host's presets choice over the user's presets file: many presets
// open as a scrolled list that a person opens with a click and chooses from
// with the keys; something other than a presets file in its place (a FIFO, a
// link to /dev/zero, a folder, a file over the size limit) opens the window
// in time without local presets, is said not to read and is left as it was;
// a damaged presets file is said not to read and is kept aside by the next
// save; and what another window saves in the file meanwhile is listed when
// the list opens, asked about when its name is saved again and shown by the
// manage dialog.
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

#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/presets/DlgPresetName.h"
#include "quillset/ui/presets/QVDlgPresets.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/mainwindow/TabPageTestEnv.h"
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
  // "Save Preset..." chosen by keys, the name typed whole and Enter pressed;
  // true when the name dialog came.
  static bool SaveByKeys(wxChoice* choice, const char* name) {
    qvtest::DialogStep<DlgPresetName> typed([name](DlgPresetName& d) {
      ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNameField()));
      wxUIActionSimulator keys;
      keys.Text(name);
      qvtest::PumpEvents();
      keys.Char(WXK_RETURN);
      qvtest::PumpUntil([&] { return !d.IsModal(); }, 4000);
    });
    qvtest::ChooseEntry(choice, 0);
    qvtest::PumpEventsInAnyLoop();
    return typed.ran;
  }
  // The window closed, as its host closes it.
  void CloseWindow() {
    GetUISession(kInstance)->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    frame = nullptr;
    dialog = nullptr;
  }
  // Presets saved into the file by another window (its own list over the
  // file, as another process has one): read, the titles added, written.
  static void SavedByAnotherWindow(const std::string& path, std::initializer_list<const wchar_t*> titles) {
    ZQJobTemplateInfo other(nullptr);
    other.ReadPresetsFile(path);
    for (const wchar_t* t : titles)
      other.AddJobTemplate(t, sessiontest::Pairs({{"*ZQDuplex", "None"}, {"Device_Index", "0"}}), KeyValuePairList(),
                           false);
    ASSERT_EQ(other.WritePresetsFile(path), ZQ_OK);
  }
  static std::vector<std::string> LocalEntries(QVPresetBase& presets) {
    std::vector<std::string> local;
    const std::vector<String> entries = presets.GetEntries();
    const auto header = std::find(entries.begin(), entries.end(), QVPresetBase::LastLocalHeader());
    if (header != entries.end())
      for (auto it = header + 1; it != entries.end(); ++it) local.push_back(Utf8Of(it->Mid(3)));
    return local;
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
    qvtest::StandingBoxAnswer boxes(wxOK);
    int opened = 0;
    EXPECT_TRUE(qvtest::FinishesDespiteFifo([&] { opened = OpenWindow(); }, path));
    EXPECT_EQ(opened, ID_DIALOG_OK);
    QVPresetBase* presets = Presets();
    ASSERT_NE(presets, nullptr);
    ASSERT_TRUE(ShowWindow());
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.texts.empty(); }, 5000)) << "the window says so";
    EXPECT_NE(boxes.texts.front().Find(wxString::FromUTF8(path.c_str()) + " could not be read"), wxNOT_FOUND)
        << boxes.texts.front();
    FillByKey(presets->GetChoice());
    std::vector<String> local;
    presets->GetPresetNames(local, ZQJobTemplateInfo::kJobTemplate);
    EXPECT_TRUE(local.empty());
    EXPECT_EQ(EntryKindAt(path), kind) << "what stood there is left as it was";
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-hostile-presets-file",
                                       wxString::Format("opened-%d", ++index)));
    CloseWindow();
  }
}

// A presets file of ten presets found damaged in each way: the window says
// that it could not be read and where it is, and lists none of them; the
// next Save Preset keeps the damaged file aside under the name it gives,
// byte for byte, with every old preset in it, and writes the new preset in a
// new file. An emptied file is one without presets: nothing is said or kept.
TEST_F(PresetsFilesGui, ADamagedPresetsFileIsToldAndKeptAsideByTheNextSave) {
  const std::string path = StartSession();
  {
    ZQJobTemplateInfo file(nullptr);
    for (int i = 0; i < 10; ++i)
      file.AddTemplate(wxString::Format(L"Kept %d", i), sessiontest::Pairs({{"*ZQDuplex", "None"}}),
                       KeyValuePairList(), ZQJobTemplateInfo::kJobTemplate);
    ASSERT_EQ(file.WritePresetsFile(path), ZQ_OK);
  }
  const std::string good = qvtest::ReadFile(wxString::FromUTF8(path.c_str()));
  const std::string aside = path + ".damaged-1";
  for (const qvtest::FileDamage& d : qvtest::DamagedForms(good, "Kept 4")) {
    SCOPED_TRACE(d.name);
    std::remove(aside.c_str());
    M().GetJobTemplateInfo()->Clear();
    ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(path.c_str()), d.bytes));
    qvtest::StandingBoxAnswer boxes(wxOK);
    ASSERT_EQ(OpenWindow(), ID_DIALOG_OK);
    QVPresetBase* presets = Presets();
    ASSERT_NE(presets, nullptr);
    ASSERT_TRUE(ShowWindow());
    const wxString file = wxString::FromUTF8(path.c_str());
    if (d.readsAsEmpty) {
      qvtest::PumpUntil([] { return false; }, 300);
      EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    } else {
      ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.texts.empty(); }, 5000)) << "the window says so";
      EXPECT_NE(boxes.texts.front().Find(file + " could not be read"), wxNOT_FOUND) << boxes.texts.front();
    }
    FillByKey(presets->GetChoice());
    EXPECT_EQ(LocalEntries(*presets), std::vector<std::string>{});
    boxes.texts.clear();

    ASSERT_TRUE(SaveByKeys(presets->GetChoice(), "Fresh"));
    EXPECT_EQ(LocalEntries(*presets), std::vector<std::string>{"Fresh"});
    const std::string written = qvtest::ReadFile(file);
    EXPECT_NE(written.find("Title = \"Fresh\""), std::string::npos) << written;
    if (d.readsAsEmpty) {
      EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
      EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8(aside.c_str())));
    } else {
      ASSERT_EQ(boxes.texts.size(), 1u);
      EXPECT_NE(boxes.texts.front().Find("kept as " + wxString::FromUTF8(aside.c_str())), wxNOT_FOUND)
          << boxes.texts.front();
      EXPECT_EQ(qvtest::ReadFile(wxString::FromUTF8(aside.c_str())), d.bytes) << "kept byte for byte";
      struct stat st {};
      ASSERT_EQ(::lstat(aside.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      if (d.bytes.find("Kept 0") != std::string::npos)
        for (int i = 0; i < 10; ++i)
          if (i != 4) EXPECT_NE(d.bytes.find("Kept " + std::to_string(i)), std::string::npos) << i;
    }
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "presets", "driver-damaged-presets-file", d.name));
    CloseWindow();
  }
}

// Another window saves into the presets file while this one is open: its
// presets are listed when the list opens; a name it saved meanwhile, typed
// in other letters, gets the replace question (Cancel keeps the dialog, OK
// replaces that preset and keeps the others); the manage dialog lists what
// it saved since.
TEST_F(PresetsFilesGui, WhatAnotherWindowSavesIsListedAskedAboutAndManaged) {
  const std::string path = StartSession();
  SavedByAnotherWindow(path, {L"Kept"});
  qvtest::StandingBoxAnswer boxes(wxOK);
  ASSERT_EQ(OpenWindow(), ID_DIALOG_OK);
  QVPresetBase* presets = Presets();
  ASSERT_NE(presets, nullptr);
  ASSERT_TRUE(ShowWindow());
  wxChoice* choice = presets->GetChoice();
  FillByKey(choice);
  EXPECT_EQ(LocalEntries(*presets), std::vector<std::string>{"Kept"});

  SavedByAnotherWindow(path, {L"Office"});
  ClickAndKeys(choice, {WXK_ESCAPE});
  EXPECT_EQ(LocalEntries(*presets), (std::vector<std::string>{"Kept", "Office"})) << "read again as it opens";

  // Saved there while this window's name dialog is open.
  boxes.answer = wxCANCEL;
  bool stayed = false;
  qvtest::DialogStep<DlgPresetName> first([&](DlgPresetName& d) {
    SavedByAnotherWindow(path, {L"Night"});
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNameField()));
    wxUIActionSimulator keys;
    keys.Text("night");
    qvtest::PumpEvents();
    keys.Char(WXK_RETURN);
    qvtest::PumpUntil([&] { return !boxes.texts.empty(); }, 4000);
    qvtest::PumpEvents();
    stayed = d.IsModal();
    boxes.answer = wxOK;
    keys.Char(WXK_RETURN);
    qvtest::PumpUntil([&] { return !d.IsModal(); }, 4000);
  });
  qvtest::ChooseEntry(choice, 0);
  qvtest::PumpEventsInAnyLoop();
  EXPECT_TRUE(first.ran);
  EXPECT_TRUE(stayed) << "Cancel keeps the dialog";
  ASSERT_EQ(boxes.texts.size(), 2u);
  for (const wxString& text : boxes.texts)
    EXPECT_NE(text.Find("\"(night)\" already exists"), wxNOT_FOUND) << text;
  EXPECT_EQ(LocalEntries(*presets), (std::vector<std::string>{"Kept", "night", "Office"}));
  const std::string written = qvtest::ReadFile(wxString::FromUTF8(path.c_str()));
  EXPECT_EQ(written.find("\"Night\""), std::string::npos) << "replaced: " << written;
  for (const char* title : {"\"Kept\"", "\"Office\"", "\"night\""})
    EXPECT_NE(written.find(title), std::string::npos) << title << " in " << written;

  SavedByAnotherWindow(path, {L"Later"});
  std::vector<std::string> managed;
  qvtest::DialogStep<QVDlgPresets> manage([&](QVDlgPresets& d) {
    for (unsigned i = 0; i < d.GetList()->GetCount(); ++i) managed.push_back(Utf8Of(d.GetList()->GetString(i)));
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::PumpUntil([&] { return !d.IsModal(); }, 4000);
  });
  qvtest::ChooseEntry(choice, 1);
  qvtest::PumpEventsInAnyLoop();
  EXPECT_TRUE(manage.ran);
  EXPECT_NE(std::find(managed.begin(), managed.end(), "Later"), managed.end()) << ::testing::PrintToString(managed);
  CloseWindow();
}

}  // namespace

/*
 * Walks the media tab, its page-range and custom-size dialogs and the preset list over a demo
 * server, and prints to stderr what the controls, stored entries and prompts hold; the assertions
 * mainly guard the setup. Begin must succeed before Show, since it fills the slot that S, M, Frame
 * and Tab read. Show runs its callback while the session's window is modal, and the callback has
 * to end that window for Show to return. Steps for nested dialogs are armed before the key press
 * or click that opens them. TearDown undoes whatever part of Begin was reached.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "media/MediaGuiEnv.h"
#include "qvmanager/OnlineServerEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#define QV2_BUILDING_LIBRARY
#include "quillset/dllapi1_1/include/qv2/qv2.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/media/MediaDialogs.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"

void InstallMainUIFactory();

using namespace sdmtest;
using namespace mediagui;

namespace {
const ::testing::Environment* const kQuick = ::testing::AddGlobalTestEnvironment(new QuickProcessor);

// Goes depth first, a parent ahead of its children, so the first element is the first match in
// child order. Derived classes match too, a match's own children are searched as well, hidden
// windows count, and out is appended to, not cleared.
template <class T>
void FindAllOf(wxWindow* root, std::vector<T*>& out) {
  for (wxWindow* c : root->GetChildren()) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    FindAllOf(c, out);
  }
}
}

// m_slot stays -1 and m_server null until Begin gets that far, and TearDown relies on these two
// values to know what there is to undo.
class MediaOnline : public OnlineServerTest {
 protected:
  // The shared control data point at a temporary folder during the test; the old path is kept so
  // that TearDown can put it back and later tests do not inherit this one.
  void SetUp() override {
    OnlineServerTest::SetUp();
    m_previousUserData = GetCtrlData().userDataFolder;
    GetCtrlData().userDataFolder = m_user.Path();
    // The prompt is recorded before onPrompt runs and the answer is read after it, so onPrompt can
    // count the current prompt and still change the reply to it. The hook captures this and must
    // therefore not outlive the fixture.
    previousHook = qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
      prompts.push_back(r.caption + ": " + r.message);
      if (onPrompt) onPrompt();
      return answer;
    });
  }
  // The session goes first, while its server and the prompt hook are still there. Events are
  // pumped before the old hook returns, so a prompt raised by late events still gets its answer
  // here. The server is removed before the demo copy it was started on.
  void TearDown() override {
    if (m_slot >= 0) GetCtrlData().DeleteSession(m_slot);
    qvtest::PumpEvents();
    qvos::SetPromptHook(previousHook);
    if (m_server) Remove(m_index);
    m_demo.reset();
    GetCtrlData().userDataFolder = m_previousUserData;
    OnlineServerTest::TearDown();
  }
  bool Begin(const KeyValuePairList& job, int mode) {
    m_demo = std::make_unique<DemoCopy>("192.168.10.74");
    m_server = StartServer(*m_demo, SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS, m_table, m_sdm, m_index);
    if (!m_server) return false;
    KeyValueArray* pairs = nullptr;
    qvmgr::KeyValueVectorToSdmArray(job, &pairs);
    m_server->AddJob(GetCtrlData().FindFreeSessionSlot(), pairs, nullptr);
    zqsdm::SDMFreeTyped(pairs);
    m_slot = GetCtrlData().BeginSession(m_index, &mode);
    if (m_slot < 0) return false;
    InstallMainUIFactory();
    QVJobRecord record{};
    std::strncpy(record.title, "Brochure", sizeof record.title - 1);
    record.flags = 0x2000;
    GetCtrlData().PrepareSession(m_slot, &record, false);
    return true;
  }
  // The step must exist before ShowSessionDialog, which keeps control until the window ends. The
  // returned number is what that call leaves in shown, or 1 if it writes nothing.
  int Show(std::function<void()> inWindow) {
    QVJobRecord record{};
    std::strncpy(record.title, "Brochure", sizeof record.title - 1);
    qvtest::NextModalStep step(std::move(inWindow));
    int shown = 1;
    GetCtrlData().ShowSessionDialog(m_slot, &record, nullptr, &shown, nullptr);
    return shown;
  }
  QVUISession* S() { return GetCtrlData().GetSession(m_slot); }
  ZQControlInfo& M() { return *S()->GetControlInfo(); }
  String Now(const wchar_t* key) { String v; M().GetCurrentValue(key, v); return v; }
  QVFrame* Frame() { return dynamic_cast<QVFrame*>(S()->GetUIManager()->GetMainUI()); }
  // Null when the main UI is no QVFrame or has no tab for the key; callers check this first.
  // Events are pumped after the selection and again after the resize, so the page is shown and
  // laid out before a caller looks for controls or sends input to it.
  wxWindow* Tab(const wchar_t* key) {
    QVFrame* frame = Frame();
    if (!frame) return nullptr;
    const int tab = frame->FindTabIndex(key);
    if (tab < 0) return nullptr;
    frame->SelectTab(tab);
    qvtest::PumpEventsInAnyLoop();
    wxWindow* top = wxGetTopLevelParent(frame);
    top->SetSize(top->FromDIP(wxSize(900, 980)));
    top->Move(10, 10);
    qvtest::PumpEventsInAnyLoop();
    return frame->GetPage(tab);
  }

  qvtest::TempDir m_user;
  wxString m_previousUserData;
  std::unique_ptr<DemoCopy> m_demo;
  Table m_table{25};
  Session m_sdm;
  uint64_t m_index = 0;
  int m_slot = -1;
  QVServer* m_server = nullptr;
  qvos::PromptHook previousHook;
  std::vector<wxString> prompts;
  std::function<void()> onPrompt;
  int answer = wxYES;
};

static void DumpPanel(QVUIMedia* fp, const char* when) {
  fprintf(stderr, "%s:\n", when);
  for (QVUIBase* c : fp->Controls()) {
    wxString t; c->GetValueText(t); String v; ReadMediaControlValue(c, v);
    fprintf(stderr, "  %s = %s (%s)\n", (const char*)c->GetKey().utf8_str(), (const char*)t.utf8_str(), (const char*)v.utf8_str());
  }
}
static int RowOfText(QVUIComboBox* c, const char* text) {
  for (int i = 0; i < c->GetInnerBox()->GetCount(); ++i) if (c->GetInnerBox()->GetString(i) == text) return i;
  return -1;
}

TEST_F(MediaOnline, Explore) {
  // The job's keys have no leading star, while the control and model keys used further down do, as
  // in *PageSize.
  ASSERT_TRUE(Begin({StringPair(L"ID", L"demo-1"), StringPair(L"ZQPCMID", L"-1"), StringPair(L"PageSize", L"Letter"), StringPair(L"ZQMediaType", L"Plain"), StringPair(L"ZQMediaWeight", L"60-90")}, 3));
  // The sixth prompt is the first to see more than five recorded, and from then on the answer is
  // No, since nothing sets it back to Yes. A question that returns after each Yes is thus not
  // answered Yes for ever.
  onPrompt = [&] { if (prompts.size() > 5) answer = wxNO; };
  Show([&] {
    wxWindow* page = Tab(L"KDMedia");
    ASSERT_NE(page, nullptr);
    std::vector<QVUIMixedMedia*> panels;
    FindAllOf(page, panels);
    ASSERT_FALSE(panels.empty());
    QVUIMixedMedia* panel = panels[0];
    wxWindow* add = panel->GetButton(panel->GetNewRangeID());
    // The dialog opens from the space key sent further down, so the step has to be in place by
    // then; it runs inside the dialog's own modal loop, on top of the main window's.
    qvtest::NextModalStep step([&] {
      auto* d = OpenDialog<QVDlgMMPageRange>();
      if (!d) return;
      EndsModal g{d};
      QVUIMedia* fp = d->GetFrontPanel();
      auto* cat = dynamic_cast<QVUIPaperCatalog*>(fp->FindKeyControl(L"*ZQPCMID", 0));
      // The catalog entry is picked before the weight and the panel is dumped after each, so the
      // output shows what each pick changed in the other fields.
      fprintf(stderr, "chose %d\n", (int)ChooseText(cat, "Plain Letter"));
      DumpPanel(fp, "after pick");
      fprintf(stderr, "chose %d\n", (int)ChooseText(dynamic_cast<QVUIComboBox*>(fp->FindKeyControl(L"*ZQMediaWeight", 0)), wxString::FromUTF8("121-176 g/m\u00b2")));
      DumpPanel(fp, "after weight");
      // Prints the range text and the action button's state: 1 enabled, 0 disabled, -1 when there
      // is no button or no inner control.
      auto act = [&](const char* when) { wxWindow* b = d->GetActionButton() ? d->GetActionButton()->GetInnerControl() : nullptr; fprintf(stderr, "%s: field [%s] action %d\n", when, (const char*)d->GetRangeField()->GetText()->GetValue().utf8_str(), b ? (int)b->IsEnabled() : -1); };
      act("start");
      d->GetRangeField()->GetText()->SetFocus(); Pump(); Type("1-2");
      act("typed");
      Click(FindButton(d, d->GetActionButtonId()));
      act("added");
      d->GetRangeField()->GetText()->SetFocus(); Pump(); d->GetRangeField()->GetText()->SelectAll(); Key(WXK_DELETE);
      act("deleted");
      ZQMixedMediaInfo* mm = M().GetMixedMediaInfo();
      // No count is asked for: GetEntry returning false is the only way out of the loop.
      for (int32_t i = 0;; ++i) { int32_t kind = 0; std::vector<StringPair> values; String text; if (!mm->GetEntry(i, kind, values, text, -1)) break;
        fprintf(stderr, "entry %d kind %d %s:", i, kind, (const char*)text.utf8_str()); for (auto& v : values) fprintf(stderr, " %s=%s", (const char*)v.key.utf8_str(), (const char*)v.value.utf8_str()); fprintf(stderr, "\n"); }
      fprintf(stderr, "shot\n");
      qvtest::SaveScreenshot(d, "media", "explore", "range");
      // Names the focused control first because that is where the Escape goes; the line after it
      // tells whether the dialog is still modal.
      fprintf(stderr, "esc focus=%s\n", wxWindow::FindFocus() ? (const char*)wxWindow::FindFocus()->GetClassInfo()->GetClassName() : "none");
      Key(WXK_ESCAPE);
      fprintf(stderr, "esc done modal=%d\n", (int)d->IsModal());
    });
    add->SetFocus();
    Pump();
    Key(WXK_SPACE);
    Pump();
    fprintf(stderr, "back in window\n");
    for (auto& p : prompts) fprintf(stderr, "prompt: %s\n", (const char*)p.utf8_str());
    Key(WXK_ESCAPE);
  });
}

TEST_F(MediaOnline, ExploreMain) {
  ASSERT_TRUE(Begin({StringPair(L"ID", L"demo-1"), StringPair(L"ZQPCMID", L"-1"), StringPair(L"PageSize", L"Letter"), StringPair(L"ZQMediaType", L"Plain"), StringPair(L"ZQMediaWeight", L"60-90")}, 3));
  Show([&] {
    wxWindow* page = Tab(L"KDMedia");
    ASSERT_NE(page, nullptr);
    std::vector<QVUIPaperCatalog*> cats; FindAllOf(page, cats);
    ASSERT_FALSE(cats.empty());
    QVUIPaperCatalog* cat = cats[0];
    fprintf(stderr, "cats %zu count %d\n", cats.size(), (int)M().GetPaperCatalogCount());
    for (int i = 0; i < cat->GetInnerBox()->GetCount(); ++i) fprintf(stderr, "   [%s]\n", (const char*)cat->GetInnerBox()->GetString(i).utf8_str());
    fprintf(stderr, "chose %d\n", (int)ChooseText(cat, "Plain Letter"));
    auto show = [&](const char* when) { fprintf(stderr, "%s: ", when); for (const wchar_t* k : {L"*ZQPCMID", L"*PageSize", L"*ZQMediaType", L"*ZQMediaWeight"}) fprintf(stderr, "%s=%s ", (const char*)String(k).utf8_str(), (const char*)Now(k).utf8_str());
      wxString t; cat->GetValueText(t); fprintf(stderr, " shows %s\n", (const char*)t.utf8_str()); };
    show("after pick");
    std::vector<QVUIComboBox*> combos; FindAllOf(page, combos);
    for (auto* c : combos) if (c->GetKey() == L"*ZQMediaWeight") fprintf(stderr, "chose %d\n", (int)ChooseText(c, wxString::FromUTF8("121-176 g/m\u00b2")));
    show("after weight");
    qvtest::SaveScreenshot(wxGetTopLevelParent(page), "media", "explore", "main");
    // Ends the modal loop that Show is waiting in, with 5101 as its return code.
    dynamic_cast<wxDialog*>(wxGetTopLevelParent(page))->EndModal(5101);
  });
}

#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/papercatalog/QVDlgCustomPageSize.h"
TEST_F(MediaOnline, ExploreCustom) {
  ASSERT_TRUE(Begin({StringPair(L"ID", L"demo-1"), StringPair(L"ZQPCMID", L"-1"), StringPair(L"PageSize", L"Letter"), StringPair(L"ZQMediaType", L"Plain"), StringPair(L"ZQMediaWeight", L"60-90")}, 1));
  Show([&] {
    wxWindow* page = Tab(L"KDMedia");
    ASSERT_NE(page, nullptr);
    std::vector<QVUIMixedMedia*> panels;
    FindAllOf(page, panels);
    ASSERT_FALSE(panels.empty());
    QVUIMixedMedia* panel = panels[0];
    wxWindow* add = panel->GetButton(panel->GetNewRangeID());
    qvtest::NextModalStep step([&] {
      auto* d = OpenDialog<QVDlgMMPageRange>();
      if (!d) return;
      EndsModal g{d};
      QVUIMedia* fp = d->GetFrontPanel();
      DumpPanel(fp, "start");
      auto* size = dynamic_cast<QVUIPageSize*>(fp->FindKeyControl(L"*ZQPrintSize", 0));
      ASSERT_NE(size, nullptr);
      fprintf(stderr, "custom button %p\n", (void*)size->GetCustomButton());
      // Third modal level, above the main window and the range dialog: armed inside the outer step
      // and before the click on the custom button that opens it.
      qvtest::NextModalStep inner([&] {
        auto* c = OpenDialog<QVDlgCustomPageSize>();
        fprintf(stderr, "custom dialog %p\n", (void*)c);
        if (!c) return;
        EndsModal g2{c};
        qvtest::SaveScreenshot(c, "media", "explore", "custom");
        // Only the focus moves to the width; nothing is typed, so the button confirms the size the
        // dialog opened with.
        c->GetWidthField()->SetFocus();
        fprintf(stderr, "w field\n");
        Click(FindButton(c, 5100));
      });
      if (size->GetCustomButton()) Click(size->GetCustomButton());
      DumpPanel(fp, "after custom");
      qvtest::SaveScreenshot(d, "media", "explore", "range-custom");
      d->GetRangeField()->GetText()->SetFocus(); Pump(); Type("1-2");
      Click(FindButton(d, d->GetActionButtonId()));
      ZQMixedMediaInfo* mm = M().GetMixedMediaInfo();
      for (int32_t i = 0;; ++i) { int32_t kind = 0; std::vector<StringPair> values; String text; if (!mm->GetEntry(i, kind, values, text, -1)) break;
        fprintf(stderr, "entry %d kind %d %s:", i, kind, (const char*)text.utf8_str()); for (auto& v : values) fprintf(stderr, " %s=%s", (const char*)v.key.utf8_str(), (const char*)v.value.utf8_str()); fprintf(stderr, "\n"); }
    });
    add->SetFocus();
    Pump();
    Key(WXK_SPACE);
    Pump();
    dynamic_cast<wxDialog*>(wxGetTopLevelParent(page))->EndModal(5101);
  });
}

TEST_F(MediaOnline, ExploreMainCustom) {
  ASSERT_TRUE(Begin({StringPair(L"ID", L"demo-1"), StringPair(L"ZQPCMID", L"-1"), StringPair(L"PageSize", L"Letter"), StringPair(L"ZQMediaType", L"Plain"), StringPair(L"ZQMediaWeight", L"60-90")}, 3));
  Show([&] {
    wxWindow* page = Tab(L"KDMedia");
    ASSERT_NE(page, nullptr);
    std::vector<QVUIPageSize*> sizes; FindAllOf(page, sizes);
    for (auto* s : sizes) {
      fprintf(stderr, "size %s %s button %p\n", (const char*)s->GetKey().utf8_str(), s->GetClassInfo()->GetClassName() ? (const char*)wxString(s->GetClassInfo()->GetClassName()).utf8_str() : "", (void*)s->GetCustomButton());
      if (s->GetKey() != L"*PageSize" || !s->GetCustomButton()) continue;
      qvtest::NextModalStep inner([&] {
        // Lists the shown top-level windows before the lookup, so the output still tells what
        // opened when it is not the custom size dialog.
        for (wxWindow* w : wxTopLevelWindows) if (w->IsShown()) fprintf(stderr, "top %s %s\n", (const char*)wxString(w->GetClassInfo()->GetClassName()).utf8_str(), (const char*)w->GetLabel().utf8_str());
        auto* c = OpenDialog<QVDlgCustomPageSize>();
        if (!c) return;
        EndsModal g2{c};
        qvtest::FocusWithKeyboard(c->GetWidthField()); Type("210");
        qvtest::FocusWithKeyboard(c->GetHeightField()); Type("297");
        qvtest::SaveScreenshot(c, "media", "explore", "main-custom-dialog");
        wxButton* okb = FindButton(c, 5100); fprintf(stderr, "ok button %p enabled %d\n", (void*)okb, okb ? (int)okb->IsEnabled() : -1);
        Click(okb);
        fprintf(stderr, "after ok modal %d\n", (int)c->IsModal());
      });
      Click(s->GetCustomButton());
      // Read after the dialog step has run, so the control's text, its face label and the stored
      // *PageSize can be compared for the typed size.
      wxString t; s->GetValueText(t);
      for (auto& p : prompts) fprintf(stderr, "prompt %s\n", (const char*)p.utf8_str());
      fprintf(stderr, "shows [%s] face [%s] now %s\n", (const char*)t.utf8_str(), (const char*)s->GetInnerBox()->GetFace()->GetLabel().utf8_str(), (const char*)Now(L"*PageSize").utf8_str());
    }
    qvtest::SaveScreenshot(wxGetTopLevelParent(page), "media", "explore", "main-custom");
    dynamic_cast<wxDialog*>(wxGetTopLevelParent(page))->EndModal(5101);
  });
}

#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/presets/PresetDescription.h"
#include "quillset/ui/presets/QVPresetBase.h"
TEST_F(MediaOnline, ExplorePresets) {
  ASSERT_TRUE(Begin({StringPair(L"ID", L"demo-1"), StringPair(L"ZQPCMID", L"-1"), StringPair(L"PageSize", L"Letter"), StringPair(L"ZQMediaType", L"Plain"), StringPair(L"ZQMediaWeight", L"60-90")}, 3));
  Show([&] {
    wxWindow* page = Tab(L"KDMedia");
    ASSERT_NE(page, nullptr);
    auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*Frame()));
    ASSERT_NE(presets, nullptr);
    // Stands in for the person who would type a preset name. The previous asker is kept for the
    // restore at the end; the second replacement below ignores its return value, which would be
    // this lambda and not the original.
    PresetNameAsker prev = SetPresetNameAsker([](wxWindow*, PresetNameRequest& r) { r.name = r.title.Contains("x") ? L"x" : L"Plain"; return true; });
    presets->FillPresetList(String(), false);
    // Entry 0 leads to the asker, and the settings of that moment are stored under the name it
    // gives, which dump then reads back.
    presets->OnPresetEntryChosen(page, 0);
    auto dump = [&](const wchar_t* name) {
      KeyValuePairList mm; int kind = 2; M().GetTemplateMixedMedia(name, mm, kind);
      fprintf(stderr, "mm pairs of %s:", (const char*)String(name).utf8_str()); for (auto& p : mm) fprintf(stderr, " %s=%s", (const char*)p.key.utf8_str(), (const char*)p.value.utf8_str()); fprintf(stderr, "\n");
      std::vector<String> lines; std::vector<T_Fonts> fonts;
      qvpresets::ReadPresetSettings({m_slot, Frame()}, name, 2, lines, fonts, true);
      for (auto& l : lines) fprintf(stderr, "| %s\n", (const char*)l.utf8_str());
    };
    dump(L"Plain");
    // mixed media on with a range
    M().SetCurrentValue(L"*ZQMMInUse", L"True");
    ZQMixedMediaInfo* mm = M().GetMixedMediaInfo();
    // Added after Plain was stored and before Mixed is, so the two dumps can be compared to see
    // what this range and the *ZQMMInUse switch add to a preset.
    mm->AddEntry(3, {StringPair(L"*ZQMediaType", L"Coated"), StringPair(L"*ZQPCMID", L"-1")}, L"1-2", false, 1);
    SetPresetNameAsker([](wxWindow*, PresetNameRequest& r) { r.name = L"Mixed"; return true; });
    presets->OnPresetEntryChosen(page, 0);
    dump(L"Mixed");
    SetPresetNameAsker(prev);
    dynamic_cast<wxDialog*>(wxGetTopLevelParent(page))->EndModal(5101);
  });
}

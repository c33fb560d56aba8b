// Sizes on the driver host's road: the window as QV1_1OpenUI opens it over
// the simulated demo server, the Basic tab's "Custom..." pressed and the
// Finishing tab's trim width typed into, fields reached by Tab and typed
// over, every question answered on its box, and the job read back as the
// host reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RoadEnv.h"
#include "tests/support/WindowChecks.h"
#include "quillset/ui/controls/QVUIUnitSize.h"
#include "quillset/ui/papercatalog/QVDlgCustomPageSize.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/ui/controls/QVUIFloatSpin.h"
#include "quillset/session/QVUISession.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include <wx/stattext.h>

namespace hostroad {

using qvtest::AsHandedIn;
using qvtest::ButtonLabelled;
using qvtest::ChangedKeys;
using qvtest::Changes;
using qvtest::DriverJob;
using qvtest::FindAll;
using qvtest::FindFirst;
using qvtest::HostRoad;
using qvtest::JobMap;
using qvtest::NextDialog;
using qvtest::TextPairs;
using qvtest::U;
namespace {

const ::testing::Environment* const kQuickWorkers = ::testing::AddGlobalTestEnvironment(new sdmtest::QuickProcessor);

std::string U(const wxString& s) { return std::string(s.utf8_str()); }

std::string At(const JobMap& job, const char* key) {
  const auto it = job.find(key);
  return it == job.end() ? "(none)" : it->second;
}

std::string Shown(QVUIUnitSize* field) { return field ? U(field->GetSpin()->GetTextValue()) : "(none)"; }

// What the dialog showed when it came up and what the boxes said.
struct Seen {
  std::string width, height, unit;
  std::vector<wxString> boxes;
};

class DocumentSizeRoad : public HostRoad {
 protected:
  // The window opened on the job handed in, the Basic tab's "Custom..."
  // clicked and `inDialog` run in the dialog once it holds the focus; the
  // window then closed by OK. What QV1_1OpenUI answered.
  int32_t InCustomDialog(const TextPairs& job, const std::function<void(QVDlgCustomPageSize&)>& inDialog, Seen& seen) {
    HandIn(job);
    return OpenWindow([&] {
      ASSERT_TRUE(ClickTab(L"KDBasic"));
      QVUIDocumentSize* size = FindFirst<QVUIDocumentSize>(frame->GetCurrentPage());
      ASSERT_NE(size, nullptr);
      qvtest::BoxAnswers answers;
      NextDialog custom([&](wxDialog& d) {
        auto* c = dynamic_cast<QVDlgCustomPageSize*>(&d);
        ASSERT_NE(c, nullptr);
        seen.width = Shown(c->GetWidthField());
        seen.height = Shown(c->GetHeightField());
        seen.unit = U(c->GetWidthField()->GetDisplayUnit());
        inDialog(*c);
      });
      qvtest::ClickOn(size->GetCustomButton());
      custom.Stop();
      ASSERT_TRUE(custom.ran) << "the dialog did not open";
      seen.boxes = answers.texts;
      qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
    });
  }
};

// A suite of its own (its own road and settings folder): the last custom
// document size it leaves reaches no other test.
class DocumentSizeRoadAfterOk : public DocumentSizeRoad {};

}  // namespace

// A driver's job names a page size and brings no custom document size: the
// dialog opens on the size that belongs to the job, in the job's unit, and
// Tab through both fields says nothing. Cancel (clicked or Escape) and the
// window's OK give the job back key for key.
TEST_F(DocumentSizeRoad, TheDialogOpensOnTheJobsSizeAndCancelGivesTheJobBack) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  const JobMap unchanged = HostJob();
  ASSERT_EQ(unchanged.count("ZQCustomDocumentSizeWidth"), 0u) << "the job brings no custom document size";
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "Cancel clicked");
    Seen seen;
    std::vector<wxString> afterTabs;
    EXPECT_EQ(InCustomDialog(DriverJob(),
                             [&](QVDlgCustomPageSize& c) {
                               if (!byEscape)
                                 EXPECT_TRUE(qvtest::SaveScreenshot(&c, "papercatalog", "custom-document-size",
                                                                    "opened-on-the-job"));
                               ASSERT_TRUE(qvtest::TabTo(c.GetWidthField()));
                               ASSERT_TRUE(qvtest::TabTo(c.GetHeightField()));
                               qvtest::PressKey(WXK_TAB);
                               qvtest::PumpEvents();
                               EXPECT_EQ(Shown(c.GetWidthField()), seen.width);
                               EXPECT_EQ(Shown(c.GetHeightField()), seen.height);
                               if (byEscape)
                                 qvtest::PressKey(WXK_ESCAPE);
                               else
                                 qvtest::ClickOn(c.FindWindow(ID_DIALOG_CANCEL));
                               qvtest::PumpUntil([&] { return !c.IsModal(); }, 4000);
                             },
                             seen),
              0);
    // Letter, the job's page size, in millimetres.
    EXPECT_EQ(seen.width, "215.90");
    EXPECT_EQ(seen.height, "279.40");
    EXPECT_EQ(seen.unit, "MM");
    EXPECT_TRUE(seen.boxes.empty()) << "a box came up: " << U(seen.boxes.front());
    EXPECT_EQ(Changes(unchanged, HostJob()), std::vector<std::string>()) << "the job as handed in";
  }
}

// A width typed over the one shown and taken by OK: the job holds the custom
// document size of that width and the height it showed, and only the page
// size and the custom size's keys change. Opened again on that job, the
// dialog shows it.
TEST_F(DocumentSizeRoadAfterOk, ATypedWidthTakenByOkChangesTheSizeKeysOnly) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  const JobMap unchanged = HostJob();
  Seen seen;
  ASSERT_EQ(InCustomDialog(DriverJob(),
                           [&](QVDlgCustomPageSize& c) {
                             ASSERT_TRUE(qvtest::TabTo(c.GetWidthField()));
                             qvtest::TypeOver("200");
                             qvtest::PressKey(WXK_TAB);
                             qvtest::ClickOn(c.FindWindow(ID_DIALOG_OK));
                             qvtest::PumpUntil([&] { return !c.IsModal(); }, 4000);
                           },
                           seen),
            0);
  EXPECT_TRUE(seen.boxes.empty()) << "a box came up: " << U(seen.boxes.front());
  const JobMap after = HostJob();
  // The job's empty custom page size gives way to the document size's
  // keys, its unit among them.
  EXPECT_EQ(ChangedKeys(unchanged, after),
            (std::vector<std::string>{"CustomPageSize", "PageSize", "ZQCustomDocumentSizeHeight",
                                      "ZQCustomDocumentSizeUnits", "ZQCustomDocumentSizeWidth"}))
      << ::testing::PrintToString(Changes(unchanged, after));
  EXPECT_EQ(At(after, "PageSize"), "CustomPageSize0");
  EXPECT_EQ(At(after, "ZQCustomDocumentSizeWidth"), "566929");  // 200 mm
  EXPECT_EQ(At(after, "ZQCustomDocumentSizeHeight"), "792000");
  EXPECT_EQ(At(after, "ZQCustomDocumentSizeUnits"), "MM");

  Seen again;
  TextPairs handed(after.begin(), after.end());
  EXPECT_EQ(InCustomDialog(handed,
                           [&](QVDlgCustomPageSize& c) {
                             qvtest::PressKey(WXK_ESCAPE);
                             qvtest::PumpUntil([&] { return !c.IsModal(); }, 4000);
                           },
                           again),
            0);
  EXPECT_EQ(again.width, "200.00");
  EXPECT_EQ(again.height, "279.40");
}

// The Finishing tab's trim width, which the description defines in
// millimetres (100 to 330): shown and checked in millimetres, a refused
// width said with that range and unit, a comma decimal taken; Escape gives
// the job back.
TEST_F(DocumentSizeRoad, TheTrimWidthShowsAndChecksInMillimetres) {
  HandIn(DriverJob());
  const JobMap before = HostJob();
  struct Typed {
    const char* text;
    std::string shown, held, box;
  };
  std::vector<Typed> typed = {{"50", "100.0", "283465", "Numeric value must be between 100.0 mm and 330.0 mm."},
                              {"200", "200.0", "566929", ""},
                              {"200,5", "200.5", "568346", ""}};
  std::string first, unit;
  EXPECT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDFinishing"));
              std::vector<QVUIFloatSpin*> fields;
              FindAll(frame->GetCurrentPage(), fields);
              QVUIFloatSpin* width = nullptr;
              for (QVUIFloatSpin* f : fields)
                if (f->GetKey() == L"*ZQTrimFinishFloatWidth") width = f;
              ASSERT_NE(width, nullptr);
              first = U(width->GetSpin()->GetTextValue());
              for (wxWindow* c : width->GetChildren())
                if (auto* t = dynamic_cast<wxStaticText*>(c); t && t != width->GetLabelWindow() && !t->GetLabel().empty())
                  unit = U(t->GetLabel());
              const ZQControlInfo* model = GetUISession(GetCtrlData().FindSessionOfServer(Server()))->GetControlInfo();
              for (Typed& t : typed) {
                qvtest::BoxAnswers answers;
                ASSERT_TRUE(qvtest::TabTo(width->GetSpin()));
                qvtest::TypeOver(t.text);
                qvtest::PressKey(WXK_TAB);
                qvtest::PumpUntil([&] { return t.box.empty() || !answers.texts.empty(); }, 4000);
                qvtest::PumpEvents();
                String held;
                model->GetCurrentValue(L"*ZQTrimFinishFloatWidth", held);
                EXPECT_EQ(U(width->GetSpin()->GetTextValue()), t.shown) << t.text;
                EXPECT_EQ(U(held), t.held) << t.text;
                EXPECT_EQ(answers.texts.empty() ? std::string() : U(answers.texts.front()), t.box) << t.text;
              }
              qvtest::PressKey(WXK_ESCAPE);
            }),
            1);
  EXPECT_EQ(first, "210.0");
  EXPECT_EQ(unit, "mm");
  EXPECT_EQ(Changes(before, HostJob()), std::vector<std::string>()) << "Escape gives the job back";
}

}  // namespace hostroad

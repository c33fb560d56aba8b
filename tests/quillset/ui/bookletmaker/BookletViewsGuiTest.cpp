// The advanced booklet view and the gang-up print page under a display, on
// the tests' booklet description (booklet-maker versions 40, 31 and 30) and
// on a gang-up description: the booklet type, the content input, "Simplex"
// and the gang-up type driven by input, the settings model asserted; the
// Layout tab showing both through the installed page maker. A picture per
// view state in screenshots/booklet.
#include <gtest/gtest.h>
#include <algorithm>

#include <map>

#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmAdvancedView.h"
#include "quillset/ui/bookletmaker/BmGangupView.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/tabs/QVLayoutTab.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/ui/media/QVDialogControls.h"
#include "quillset/ui/media/QVDlgMMBlank.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"
#include "quillset/ui/mixedmedia/QVUIBookletMixedMedia.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/quillset/ui/bookletmaker/BookletTestEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/WindowChecks.h"

// A namespace of its own: the unity build puts the booklet window tests in
// one file.
namespace booklet_views {

using namespace sessiontest;
constexpr int kInstance = 7;

std::string U(const String& s) { return std::string(s.utf8_str()); }

// What the tests' booklet description lacks for the one-up perfect layout:
// the spine content, body and cover shifts and the trim angles; and a duplex
// that the 1-up perfect booklet refuses.
const char* const kOneUpKeys =
    "*%ZqnFlags *ZQBookSpineContentType Opsdesk\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*OpenUI *ZQBookSpineContentType/Spine Content: PickOne\n"
    "*DefaultZQBookSpineContentType: Blank\n"
    "*ZQBookSpineContentType Blank/Blank: \"\"\n"
    "*ZQBookSpineContentType DocPage/Document Page: \"\"\n"
    "*CloseUI: *ZQBookSpineContentType\n"
    "*%ZqnSubGroup *ZQBookSpineContentType: KDBookletMaker\n"
    "*%ZqnFlags *ZQBookBodyShiftH Opsdesk\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*%ZqnRange *ZQBookBodyShiftH/Body Shift Across: 0;50;1;0\n"
    "*%ZqnSubGroup *ZQBookBodyShiftH: KDBookletMaker\n"
    "*%ZqnFlags *ZQBookBodyShiftV Opsdesk\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*%ZqnRange *ZQBookBodyShiftV/Body Shift Down: 0;50;1;0\n"
    "*%ZqnSubGroup *ZQBookBodyShiftV: KDBookletMaker\n"
    "*%ZqnFlags *ZQBookCoverShiftH Opsdesk\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*%ZqnRange *ZQBookCoverShiftH/Cover Shift Across: 0;50;1;0\n"
    "*%ZqnSubGroup *ZQBookCoverShiftH: KDBookletMaker\n"
    "*%ZqnFlags *ZQBookCoverShiftV Opsdesk\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*%ZqnRange *ZQBookCoverShiftV/Cover Shift Down: 0;50;1;0\n"
    "*%ZqnSubGroup *ZQBookCoverShiftV: KDBookletMaker\n"
    "*%ZqnFlags *ZQBookHeadTrimAngle Opsdesk\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*%ZqnRange *ZQBookHeadTrimAngle/Head Trim Angle: 0;10;1;0\n"
    "*%ZqnSubGroup *ZQBookHeadTrimAngle: KDBookletMaker\n"
    "*UIConstraints: *ZQRIPBooklet WrapCoverBookL *ZQDuplex LongEdge\n"
    "*UIConstraints: *ZQDuplex LongEdge *ZQRIPBooklet WrapCoverBookL\n";

// A gang-up description: the Layout pane's booklet setting with its two
// gang-up values, a duplex, the orientation and the server's paper sizes
// (no centering setting).
const char* const kOrientation =
    "*%ZqnFlags *PageSize Opsdesk|Impose\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*OpenUI *PageSize/Paper Size: PickOne\n"
    "*DefaultPageSize: Letter\n"
    "*PageSize Letter/US Letter: \"\"\n"
    "*PageSize Legal/US Legal: \"\"\n"
    "*CloseUI: *PageSize\n"
    "*%ZqnFlags *ZQOrientation Opsdesk\n"
    "*%ZqnGroup x KDLayout/Layout:\n"
    "*OpenUI *ZQOrientation/Orientation: PickOne\n"
    "*DefaultZQOrientation: Portrait\n"
    "*ZQOrientation Portrait/Portrait: \"\"\n"
    "*ZQOrientation Landscape/Landscape: \"\"\n"
    "*CloseUI: *ZQOrientation\n";

// The finisher's fold and trim panes, their settings marked for booklets.
const char* const kFinishing =
    "*%ZqnGroupName KDFinishing/Finishing: Pane\n"
    "*%ZqnSubGroupName KDFold/Folding:\n"
    "*%ZqnSubGroupParent KDFold: KDFinishing\n"
    "*%ZqnSubGroupName KDTrim/Trimming:\n"
    "*%ZqnSubGroupParent KDTrim: KDFinishing\n"
    "*%ZqnFlags *ZQFold Opsdesk|Booklet\n"
    "*%ZqnGroup x KDFinishing/Finishing:\n"
    "*OpenUI *ZQFold/Fold: PickOne\n"
    "*DefaultZQFold: False\n"
    "*ZQFold False/Off: \"\"\n"
    "*ZQFold CollateHalfFold/Collate Half Fold: \"\"\n"
    "*ZQFold TriFold/Tri-Fold: \"\"\n"
    "*CloseUI: *ZQFold\n"
    "*%ZqnSubGroup *ZQFold: KDFold\n"
    "*%ZqnFlags *ZQTrimmer Opsdesk|Booklet\n"
    "*%ZqnGroup x KDFinishing/Finishing:\n"
    "*OpenUI *ZQTrimmer/Trimmer: PickOne\n"
    "*DefaultZQTrimmer: False\n"
    "*ZQTrimmer False/Off: \"\"\n"
    "*ZQTrimmer True/On: \"\"\n"
    "*CloseUI: *ZQTrimmer\n"
    "*%ZqnSubGroup *ZQTrimmer: KDTrim\n";

class BookletViews : public bookletinput::BookletSessionTest {
 protected:
  // version: 40, 31 or 30 on the booklet description; 0 the gang-up one;
  // -1 the one whose binder measures the spine, with the jobs' entries.
  // extra: further description lines for the booklet description.
  void Start(int version, const std::vector<KeyValuePairList>& jobs = {KeyValuePairList()},
             const std::string& extra = std::string()) {
    if (version == -1) {
      OpenBookletJob(kInstance, "ppd/plain_laser.ppd",
                     qvtest::ReadFile(qvtest::Fixture("booklet/measured_spine.ppd")), jobs);
    } else if (version == 0) {
      OpenBookletJob(kInstance, "ppd/plain_laser.ppd",
                     qvtest::ReadFile(qvtest::Fixture("uicontrols/booklet_maker30.ppd")) + kOrientation, jobs);
    } else {
      std::string line = version == 40   ? "*%ZqnSpecialOption *ZQBookPBVer 4.0\n"
                         : version == 31 ? "*%ZqnSpecialOption *ZQBookPBVer 3.1\n"
                                         : "*%ZqnSpecialOption *BookletMaker3 True\n";
      OpenBookletJob(kInstance, "booklet/booklet.ppd", line + kOneUpKeys + kFinishing + extra, jobs);
    }
    m_picker = QVUIComboBox::SetCatalogPicker(nullptr);
    top = new wxFrame(nullptr, wxID_ANY, "booklet views", wxPoint(10, 10), wxSize(1000, 1000));
    top->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  // The Layout tab in the frame, its booklet and gang-up pages made by the
  // installed maker.
  QVLayoutPanel* ShowLayoutTab() {
    InstallBookletViews();
    auto* panel = new QVLayoutPanel(kInstance, top, StringPair(L"KDLayout", L"Layout"));
    panel->BuildPage();
    return Show(panel);
  }
  // The page in the frame as the Layout tab's maker hands it over.
  template <class Page>
  Page* Show(Page* page) {
    top->GetSizer()->Add(page, 1, wxEXPAND);
    top->Layout();
    top->Show();
    top->Raise();
    qvtest::PumpEvents();
    return page;
  }
  Bm4UIAdvanced* ShowAdvanced() {
    auto* view = new Bm4UIAdvanced(kInstance, top);
    view->RefreshAllControls();
    view->OnMakerChanged(view->GetMaker());
    return Show(view);
  }
  void TearDown() override {
    QVLayoutControls::SetModePanelMaker(nullptr);
    QVUIComboBox::SetCatalogPicker(m_picker);
    CloseBookletJob(kInstance, top);
    SessionTest::TearDown();
  }
  void Choose(wxChoice* choice, int index) { bookletinput::Choose(choice, index); }
  String Now(const wchar_t* key) { return Value(key); }
  // The n-th registered control of the key.
  static QVUIBase* Registered(QVUIContainer* page, const String& key, int n) {
    for (QVUIBase* c : page->Controls())
      if (c->GetKey() == key && n-- == 0) return c;
    return nullptr;
  }

  // Both layouts of the view, switched by the booklet type.
  void CheckLayoutSwitch(int version) {
    ASSERT_NO_FATAL_FAILURE(Start(version));
    EXPECT_EQ(Model().m_iBMVersion, version);
    Bm4UIAdvanced* view = ShowAdvanced();
    const String pageKey = view->GetPageSizeKey();
    const std::string v = "-v" + std::to_string(version);
    // A saddle booklet: the inherited layout, its controls found first.
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "TwoUp");
    EXPECT_FALSE(view->IsOwnLayoutShown());
    EXPECT_EQ(view->FindControlByKey(pageKey), Registered(view, pageKey, 0));
    // No finisher: no fold or trim group.
    EXPECT_EQ(view->GetFoldGroup(), nullptr);
    EXPECT_EQ(view->GetTrimGroup(), nullptr);
    EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "saddle" + v));

    Choose(view->GetMaker()->GetTypeChoice(), 3);
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookL");
    EXPECT_TRUE(view->IsOwnLayoutShown());
    QVUIBase* body = view->FindControlByKey(pageKey);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, Registered(view, pageKey, 1));
    EXPECT_TRUE(body->IsShownOnScreen());
    EXPECT_FALSE(Registered(view, pageKey, 0)->IsShownOnScreen());
    // The trim group: its picture with five inputs, a cover size of kind 61
    // and no document-size item in the body choice.
    QVUIBMTrim* trim = view->GetTrimPicture();
    ASSERT_NE(trim, nullptr);
    // The trim shift is the sixth input where the model has it.
    const bool shift = Model().FindControl(L"*ZQBookTrimShift") != nullptr;
    ASSERT_EQ(trim->GetValueControls().size(), shift ? 6u : 5u);
    EXPECT_EQ(U(trim->GetInput(1)->GetKey()), "*ZQBookFinishWidth");
    if (shift) EXPECT_EQ(U(trim->GetInput(5)->GetKey()), "*ZQBookTrimShift");
    EXPECT_EQ(U(String(body->GetLabelWindow()->GetLabel())), "Body Paper Size:");
    QVUIBase* cover = view->FindControlByKey(L"*ZQBookCoverSize");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetControlKind(), 61);
    EXPECT_NE(view->GetTrimAnglesId(), -1);
    EXPECT_NE(view->FindWindow(view->GetTrimAnglesId()), nullptr);
    ASSERT_NE(view->GetBodyPicture(), nullptr);
    EXPECT_EQ(view->GetBodyPicture()->GetValueControls().size(), 2u);
    EXPECT_NE(view->GetCoverPicture(), nullptr);
    EXPECT_NE(view->FindControlByKey(L"*ZQBookSpineContentType"), nullptr);
    // Version 40 edits the papers in the media dialogs; 30 has the cover tray.
    QVUIBase* tray = view->FindControlByKey(L"*ZQBookCoverTray");
    if (version >= 40) {
      EXPECT_EQ(tray, nullptr);
      wxSizerItem* beside = body->GetContainingSizer() ? body->GetContainingSizer()->GetItem(1) : nullptr;
      auto* edit = beside ? dynamic_cast<wxButton*>(beside->GetWindow()) : nullptr;
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(U(String(edit->GetLabel())), "&Edit...");
    } else {
      ASSERT_NE(tray, nullptr);
      EXPECT_EQ(tray, Registered(view, L"*ZQBookCoverTray", 1));
    }
    // The Simplex row belongs to version 31 only.
    EXPECT_EQ(view->FindControlByKey(L"*ZQDuplex") != nullptr &&
                  view->FindControlByKey(L"*ZQDuplex")->GetControlKind() == qvui::kKindCheckBox,
              version == 31);
    wxSize preferred;
    view->GetPreferredSize(preferred);
    EXPECT_GT(preferred.x, 300);
    EXPECT_GT(preferred.y, 300);
    EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "1-up-perfect" + v));
    // Asked again for the same type the view does nothing.
    EXPECT_FALSE(view->OnMakerChanged(view->GetMaker()));

    Choose(view->GetMaker()->GetTypeChoice(), 2);
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "Perfect");
    EXPECT_FALSE(view->IsOwnLayoutShown());
    EXPECT_EQ(view->FindControlByKey(pageKey), Registered(view, pageKey, 0));
    EXPECT_EQ(U(String(Registered(view, pageKey, 0)->GetLabelWindow()->GetLabel())), "Paper Size for 2-up:");
    EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "perfect" + v));
  }

  wxFrame* top = nullptr;
  QVUIComboBox::CatalogPicker m_picker;
};

// A page of another view that takes the trim group in.
class HostPage : public BmGroupControlBase {
 public:
  HostPage(int instance, wxWindow* parent) : BmGroupControlBase(instance, parent, L"Size") {}
};

TEST_F(BookletViews, TheBookletTypeSwitchesTheTwoLayoutsAtVersionForty) { CheckLayoutSwitch(40); }

// Over the accessibility bus the advanced view's booklet lists are named by
// their labels ("Booklet Type", "Binding"), never by the entry they show,
// and say that entry.
TEST_F(BookletViews, TheAdvancedViewsBookletListsAreToldByTheirLabels) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  Bm4UIAdvanced* view = ShowAdvanced();
  QVUIBMMaker* maker = view->GetMaker();
  ASSERT_NE(maker, nullptr);
  std::map<wxString, wxString> lists;  // name, what it says
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(view))
    if (o.role == "combo box") {
      EXPECT_NE(o.name, o.Value()) << "named by its entry: " << o.name;
      lists[o.name] = o.Value();
    }
  EXPECT_EQ(lists["Booklet Type"], maker->GetTypeChoice()->GetStringSelection());
  EXPECT_EQ(lists["Binding"], maker->GetBindingChoice()->GetStringSelection());
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(view));
}

TEST_F(BookletViews, TheTrimGroupBuiltForAnotherPageRegistersThere) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  auto* host = new HostPage(kInstance, top);
  host->BuildPage(kInstance);
  auto* carrier = new Bm4UIAdvanced(top, kInstance);
  QVUIBMTrim* trim = nullptr;
  wxSizer* group = carrier->BuildTrimSection(host, host, trim, host);
  ASSERT_NE(group, nullptr);
  host->GetMainSizer()->Add(group, 0, wxALL, 10);
  EXPECT_TRUE(carrier->Controls().empty());
  carrier->Destroy();
  Show(host);
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(trim->GetParent()->GetParent(), host);
  EXPECT_NE(host->FindControlByKey(L"*ZQBookTrimType"), nullptr);
  EXPECT_NE(host->FindControlByKey(L"*ZQBookFaceTrimValue"), nullptr);
  EXPECT_NE(host->GetTrimAnglesId(), -1);
  EXPECT_NE(host->FindWindow(host->GetTrimAnglesId()), nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "booklet", "advanced", "trim-stacked"));
}
TEST_F(BookletViews, TheBookletTypeSwitchesTheTwoLayoutsAtVersionThirty) { CheckLayoutSwitch(30); }

TEST_F(BookletViews, PageHintsAndCoverRowsFollowTheContentInput) {
  ASSERT_NO_FATAL_FAILURE(Start(30));
  Bm4UIAdvanced* view = ShowAdvanced();
  // A saddle booklet with a cover: the cover box below version 40.
  wxCheckBox* coverBox = view->GetMaker()->GetCoverCheck();
  ASSERT_NE(coverBox, nullptr);
  ASSERT_TRUE(coverBox->IsShown());
  ASSERT_TRUE(qvtest::PressByKeys(coverBox));
  qvtest::PumpEvents();
  ASSERT_TRUE(view->IsCoverEnabled());
  QVUIBase* front = view->FindControlByKey(L"*ZQBookFrCover");
  QVUIBase* back = view->FindControlByKey(L"*ZQBookBkCover");
  ASSERT_NE(front, nullptr);
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(front), "Print Both"));
  EXPECT_EQ(U(Now(L"*ZQBookFrCover")), "Both");
  // The back cover's outside is its second side, as the printer names it.
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(back), "Print Outside"));
  EXPECT_EQ(U(Now(L"*ZQBookBkCover")), "Side2");
  view->UpdateFrontCoverPageNote();
  view->UpdateBackCoverPageNote();
  wxStaticText* frontHint = view->GetPageHint(0, 0);
  wxStaticText* backHint = view->GetPageHint(0, 1);
  ASSERT_NE(frontHint, nullptr);
  ASSERT_NE(backHint, nullptr);
  EXPECT_EQ(U(String(frontHint->GetLabel())), "Page 1, 2");
  EXPECT_TRUE(frontHint->IsShown());
  EXPECT_EQ(U(String(backHint->GetLabel())), "Page N");
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "saddle-cover-sides"));

  // Pre-printed covers: the sides and every hint go.
  QVUIBase* input = view->FindControlByKey(L"CoverInput");
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(input), view->CoverInputTexts()[2]));
  EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "PrePrinted");
  EXPECT_FALSE(front->IsShown());
  EXPECT_FALSE(back->IsShown());
  EXPECT_FALSE(frontHint->IsShown());
  EXPECT_FALSE(backHint->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "saddle-pre-printed"));

  // Without a cover the section goes altogether.
  ASSERT_TRUE(qvtest::PressByKeys(coverBox));
  qvtest::PumpEvents();
  EXPECT_FALSE(view->IsCoverEnabled());
  for (QVUIBase* row : view->CoverRows()) EXPECT_FALSE(row->IsShown()) << U(row->GetKey());
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "saddle-no-cover"));
}

TEST_F(BookletViews, TheFoldAndTrimGroupsShowForSaddleBookletsOnly) {
  ASSERT_NO_FATAL_FAILURE(
      Start(40, {Pairs({{"ZQOpt_Finisher_SD501_506", "SD513"}, {"ZQSquareFoldOpt", "Squarefold"}})}));
  Bm4UIAdvanced* view = ShowAdvanced();
  QVUIFold* fold = view->GetFoldGroup();
  QVUITrim* trim = view->GetTrimGroup();
  ASSERT_NE(fold, nullptr);
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(U(fold->GetGroupName()), "KDFold");
  // The booklet's folds only.
  QVUIBase* foldChoice = fold->FindControlByKey(L"*ZQFold");
  ASSERT_NE(foldChoice, nullptr);
  EXPECT_EQ(dynamic_cast<QVUIComboBox*>(foldChoice)->GetComboBox()->FindString("Tri-Fold"), wxNOT_FOUND);
  EXPECT_NE(trim->FindControlByKey(L"*ZQTrimmer"), nullptr);
  EXPECT_TRUE(fold->IsShown());
  EXPECT_TRUE(trim->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "saddle-finishing"));
  Choose(view->GetMaker()->GetTypeChoice(), 2);
  EXPECT_FALSE(fold->IsShown());
  EXPECT_FALSE(trim->IsShown());
  Choose(view->GetMaker()->GetTypeChoice(), 0);
  EXPECT_TRUE(fold->IsShown());
  // The nested saddle shows the subset size.
  Choose(view->GetMaker()->GetTypeChoice(), 1);
  QVUIBase* subset = view->FindControlByKey(L"*ZQBMNumPage");
  ASSERT_NE(subset, nullptr);
  EXPECT_TRUE(subset->IsShown());
  EXPECT_FALSE(fold->IsShown());
  Choose(view->GetMaker()->GetTypeChoice(), 0);
  EXPECT_FALSE(subset->IsShown());
}

TEST_F(BookletViews, OneUpPerfectSpineContentAndPrePrintedCoverPosition) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBookTrimType", L"TrimByValue"), 0);
  Bm4UIAdvanced* view = ShowAdvanced();
  Choose(view->GetMaker()->GetTypeChoice(), 3);
  ASSERT_TRUE(view->IsOwnLayoutShown());
  // With a trim type the trim values take their setting's own range.
  auto* face = dynamic_cast<BmMargin*>(view->FindControlByKey(L"*ZQBookFaceTrimValue"));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetStoredMin(), 0);
  EXPECT_GT(face->GetStoredMax(), 0);
  // The own layout's content input is the one registered second.
  QVUIBase* input = view->FindControlByKey(L"CoverInput");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input, Registered(view, L"CoverInput", 1));
  ASSERT_NE(view->GetCoverPositionGroup(), nullptr);
  wxWindow* coverPicture = view->GetCoverPicture();
  EXPECT_TRUE(coverPicture->IsShown());
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(input), view->CoverInputTexts()[2]));
  EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "PrePrinted");
  EXPECT_FALSE(coverPicture->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "1-up-pre-printed"));
  // A spread: "CoverFor" in place of the sides, with the spread's hint.
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(input), view->CoverInputTexts()[1]));
  EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "SinglePageSpread");
  QVUIBase* coverFor = view->FindControlByKey(L"CoverFor");
  ASSERT_NE(coverFor, nullptr);
  EXPECT_TRUE(coverFor->IsShown());
  EXPECT_FALSE(view->FindControlByKey(L"*ZQBookFrCover")->IsShown());
  wxStaticText* spreadHint = view->GetPageHint(1, 2);
  ASSERT_NE(spreadHint, nullptr);
  EXPECT_TRUE(spreadHint->IsShown());
  EXPECT_EQ(U(String(spreadHint->GetLabel())), "Page 1");
  EXPECT_TRUE(coverPicture->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "1-up-spread"));
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(input), view->CoverInputTexts()[0]));
  EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "MultiPageNoSpine");
  EXPECT_TRUE(coverPicture->IsShown());
  // The spine's content from the document moves the back cover's pages.
  QVUIBase* back = view->FindControlByKey(L"*ZQBookBkCover");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(back), "Print Both"));
  auto* content = dynamic_cast<QVUIRadioButton*>(view->FindControlByKey(L"*ZQBookSpineContentType"));
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->GetButtons().size(), 2u);
  ASSERT_TRUE(qvtest::PressByKeys(content->GetButtons()[1]));
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQBookSpineContentType")), "DocPage");
  wxStaticText* backHint = view->GetPageHint(1, 1);
  ASSERT_NE(backHint, nullptr);
  EXPECT_EQ(U(String(backHint->GetLabel())), "Page N-2, N-1");
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "1-up-spine-from-document"));
}

TEST_F(BookletViews, TheDetectedSpineWidthIsTheSelectedJobsCommonValue) {
  struct Case {
    const char *first, *second;  // the jobs' "EngineSpineWidth"; null: none
    const char* line;
    bool shown;
  } cases[] = {
      {"36", "36", "Detected Value: 0.50 Inches, 12.70 Millimeters", true},
      {"36", "72", "Detected Value: n/a", false},
      {"36", nullptr, "Detected Value: n/a", false},
      {"wide", "wide", "Detected Value: 0.00 Inches, 0.00 Millimeters", true},
  };
  ASSERT_NO_FATAL_FAILURE(Start(-1, {KeyValuePairList(), KeyValuePairList()}));
  Bm4UIAdvanced* view = ShowAdvanced();
  Choose(view->GetMaker()->GetTypeChoice(), 1);
  ASSERT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookL");
  ASSERT_TRUE(view->IsOwnLayoutShown());
  wxStaticText* line = view->GetDetectedSpineLabel();
  ASSERT_NE(line, nullptr);
  std::vector<QVJob*> jobs = session->GetJobManager()->Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  for (const Case& c : cases) {
    jobs[0]->SetSettings(Pairs({{"EngineSpineWidth", c.first}}));
    jobs[1]->SetSettings(c.second ? Pairs({{"EngineSpineWidth", c.second}}) : KeyValuePairList());
    view->RefreshAll();
    EXPECT_EQ(U(String(line->GetLabel())), c.line) << c.first;
    view->UpdateSpineControls();
    EXPECT_EQ(line->IsShown(), c.shown) << c.first;
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "measured-spine"));
}

TEST_F(BookletViews, SimplexAtVersionThirtyOneWritesADuplexTheBookletAllows) {
  ASSERT_NO_FATAL_FAILURE(Start(31));
  Bm4UIAdvanced* view = ShowAdvanced();
  Choose(view->GetMaker()->GetTypeChoice(), 3);
  ASSERT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookL");
  auto* simplex = dynamic_cast<QVUICheckBox*>(view->FindControlByKey(L"*ZQDuplex"));
  ASSERT_NE(simplex, nullptr);
  EXPECT_EQ(U(String(simplex->GetCheckBox()->GetLabel())), "Simplex");
  EXPECT_TRUE(simplex->GetCheckBox()->GetValue());
  // Long Edge is refused with this booklet: clearing the box keeps "False".
  ASSERT_TRUE(qvtest::PressByKeys(simplex->GetCheckBox()));
  qvtest::PumpEvents();
  EXPECT_FALSE(simplex->GetCheckBox()->GetValue());
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "False");
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "booklet", "advanced", "1-up-simplex-v31"));
  // With a right binding Long Edge is allowed, and the cleared box takes it.
  Choose(view->GetMaker()->GetBindingChoice(), 2);
  ASSERT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookR");
  view->RefreshAll();
  EXPECT_TRUE(simplex->GetCheckBox()->GetValue());
  ASSERT_TRUE(qvtest::PressByKeys(simplex->GetCheckBox()));
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "LongEdge");
  ASSERT_TRUE(qvtest::PressByKeys(simplex->GetCheckBox()));
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "False");
  // No links while the job makes no booklet.
  Model().SetCurrentValue(L"*ZQRIPBooklet", L"False");
  ASSERT_TRUE(simplex->GetCheckBox()->GetValue());
  ASSERT_TRUE(qvtest::PressByKeys(simplex->GetCheckBox()));
  qvtest::PumpEvents();
  EXPECT_FALSE(simplex->GetCheckBox()->GetValue());
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "False");
}

TEST_F(BookletViews, TheGangupPictureFollowsTypeDuplexAndOrientation) {
  ASSERT_NO_FATAL_FAILURE(Start(0));
  EXPECT_EQ(Model().m_iBMVersion, 30);
  Model().SetCurrentValue(L"*ZQRIPBooklet", L"Speed");
  auto* page = Show(new BmUIGangupPrint(kInstance, top));
  page->RefreshAll();
  auto* type = dynamic_cast<BmPseudoRadios*>(page->FindControlByKey(L"*ZQRIPBooklet"));
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->GetButtons().size(), 2u);
  EXPECT_EQ(U(String(type->GetButtons()[0]->GetLabel())), "Speed Gang-up");
  EXPECT_EQ(U(String(type->GetButtons()[1]->GetLabel())), "Double Gang-up");
  QVUIBase* size = page->FindControlByKey(page->GetPageSizeKey());
  ASSERT_NE(size, nullptr);
  ASSERT_NE(size->GetLabelWindow(), nullptr);
  EXPECT_EQ(U(String(size->GetLabelWindow()->GetLabel())), "Paper Size");
  wxString shown;
  size->GetValueText(shown);
  EXPECT_EQ(std::string(shown.utf8_str()), "US Letter");
  EXPECT_EQ(page->GetPictureNumber(), 40);
  EXPECT_TRUE(qvtest::CheckLayout(page));
  // Tab from the gang-up type: the size's list, the creep and the duplex;
  // a printer without a centering setting has no stop for it.
  auto* creep = dynamic_cast<QVUIComboBox*>(page->FindControlByKey(L"*ZQBookletCreep"));
  auto* duplex = dynamic_cast<QVUIComboBox*>(page->FindControlByKey(L"*ZQDuplex"));
  auto* sizeList = dynamic_cast<QVUIComboBox*>(size);
  auto* creepBox = dynamic_cast<BmPseudoCheckBox*>(page->FindControlByKey(L"CreepComp"));
  ASSERT_TRUE(creep && duplex && sizeList && creepBox);
  EXPECT_EQ(page->FindControlByKey(L"*ZQCentering"), nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(type->GetButtons()[0]));
  EXPECT_TRUE(qvtest::WalkTab({{sizeList->GetComboBox()->GetTextArrow(), "paper size"},
                               {creepBox->GetCheckBox(), "creep box"},
                               {creep->GetComboBox()->GetTextArrow(), "creep"},
                               {duplex->GetComboBox()->GetTextArrow(), "duplex"}}));
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "gangup", "speed-simplex"));

  ASSERT_TRUE(qvtest::PressByKeys(type->GetButtons()[1]));

  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "Double");
  EXPECT_EQ(page->GetPictureNumber(), 46);
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(page->FindControlByKey(L"*ZQDuplex")), "Long Edge"));
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_EQ(page->GetPictureNumber(), 47);
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "gangup", "double-duplex"));
  // A change by the program waits for the next refresh.
  Model().SetCurrentValue(L"*ZQOrientation", L"Landscape");
  qvtest::PumpEvents();
  EXPECT_EQ(page->GetPictureNumber(), 47);
  page->RefreshAll();
  EXPECT_EQ(page->GetPictureNumber(), 50);
  EXPECT_TRUE(type->GetButtons()[1]->GetValue());
}

TEST_F(BookletViews, TheLayoutTabShowsBothViewsThroughTheInstalledMaker) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  QVLayoutPanel* panel = ShowLayoutTab();
  QVLayoutControls* layout = panel->GetLayout();
  ASSERT_NE(layout, nullptr);
  auto* booklet = dynamic_cast<Bm4UIAdvanced*>(layout->GetModePanel(true));
  auto* gangup = dynamic_cast<BmUIGangupPrint*>(layout->GetModePanel(false));
  ASSERT_NE(booklet, nullptr);
  ASSERT_NE(gangup, nullptr);
  // The tab opened the book trim calculator for its booklet page, and the
  // gang-up page has none.
  EXPECT_NE(booklet->GetTrimCalculator(), nullptr);
  EXPECT_EQ(gangup->GetTrimCalculator(), nullptr);
  // The booklet mode by keyboard on the layout choice shows the view.
  const int index = qvlayout::kBooklet;
  wxRadioButton* button = layout->GetChoice()->GetButtons().at(std::size_t(index));
  ASSERT_TRUE(qvtest::PressByKeys(button));
  qvtest::PumpEvents();
  qvtest::PumpUntil([&] { return layout->GetCurrentLayout() == index; }, 400);
  qvtest::PumpEvents();
  EXPECT_TRUE(booklet->IsShown());
  EXPECT_FALSE(gangup->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(panel, "booklet", "layout-tab", "booklet"));
}

// A job that opens on the normal layout: the booklet page, hidden when the
// tab was built, is shown by the layout choice, and Tab reaches each of its
// fields both ways, the paper size and the gutter among them.
TEST_F(BookletViews, TheBookletPageShownLaterIsReachedByTabBothWays) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  ASSERT_GE(Model().SetCurrentValue(L"*ZQRIPBooklet", L"False"), 0);
  QVLayoutPanel* panel = ShowLayoutTab();
  QVLayoutControls* layout = panel->GetLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->GetCurrentLayout(), qvlayout::kBooklet);
  auto* booklet = dynamic_cast<Bm4UIAdvanced*>(layout->GetModePanel(true));
  ASSERT_NE(booklet, nullptr);
  ASSERT_FALSE(booklet->IsShown());
  wxRadioButton* button = layout->GetChoice()->GetButtons().at(std::size_t(qvlayout::kBooklet));
  ASSERT_TRUE(qvtest::PressByKeys(button));
  qvtest::PumpUntil([&] { return layout->GetCurrentLayout() == qvlayout::kBooklet; }, 400);
  qvtest::PumpEvents();
  ASSERT_TRUE(booklet->IsShownOnScreen());
  std::vector<wxWindow*> stops;
  EXPECT_TRUE(qvtest::TabReachesEveryControl(top, &stops));
  for (const wchar_t* key : {L"*PageSize", L"*ZQBookMargin"}) {
    QVUIBase* field = booklet->FindControlByKey(key);
    ASSERT_NE(field, nullptr) << key;
    ASSERT_TRUE(field->IsShownOnScreen()) << key;
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](wxWindow* w) { return field->IsDescendant(w); }))
        << key << " is a Tab stop";
  }
}

// The button of the id among the window's descendants.
wxButton* ButtonIn(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* b = dynamic_cast<wxButton*>(child))
      if (b->GetId() == id) return b;
    if (wxButton* b = ButtonIn(child, id)) return b;
  }
  return nullptr;
}

// Scrolls the scrolled windows around the window until its bottom shows.
void ScrollIntoView(wxWindow* window) {
  for (wxWindow* w = window->GetParent(); w; w = w->GetParent()) {
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(w);
    if (!scrolled) continue;
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    scrolled->GetViewStart(&startX, &startY);
    if (unitY <= 0) continue;
    const int bottom = window->GetScreenRect().GetBottom() - scrolled->GetScreenPosition().y;
    const int over = bottom - scrolled->GetClientSize().y;
    if (over > 0) scrolled->Scroll(startX, startY + (over + unitY - 1) / unitY);
    qvtest::PumpEvents();
  }
}

// The media dialogs behind the panel's seams for one test; the runners
// before go back after it.
struct MediaDialogsInstalled {
  static constexpr qvmm::MediaDialog kAll[] = {
      qvmm::MediaDialog::Cover,        qvmm::MediaDialog::PageRange,    qvmm::MediaDialog::BlankInsert,
      qvmm::MediaDialog::Tab,          qvmm::MediaDialog::MediaExceptions, qvmm::MediaDialog::PaperCatalog,
      qvmm::MediaDialog::GlobalMedia,  qvmm::MediaDialog::PadCover,     qvmm::MediaDialog::MediaSelection};
  MediaDialogsInstalled() {
    for (qvmm::MediaDialog d : kAll) before.push_back(qvmm::SetMediaDialog(d, nullptr));
    InstallMediaDialogs();
  }
  ~MediaDialogsInstalled() {
    for (std::size_t i = 0; i < before.size(); ++i) qvmm::SetMediaDialog(kAll[i], before[i]);
  }
  std::vector<qvmm::DialogRunner> before;
};

// The Layout tab's booklet page for an 8-page duplex wrap-cover job on a
// printer with booklet mixed media: the view makes the mixed-media panel with
// its sheet strip; a person adds a blank insert before page 5 from the
// strip's "New Insert", types a chapter at 7 and walks the strip by keyboard.
TEST_F(BookletViews, TheOneUpPerfectViewsMixedMediaStripFollowsInsertsAndChapters) {
  ASSERT_NO_FATAL_FAILURE(Start(40, {KeyValuePairList()},
                                "*%ZqnSpecialOption *ZQBookPBMM True\n"
                                "*%ZqnValue ZQEnableMixedMediaInsertion[OPD]\n"
                                "*%ZqnValue ZQEnableChapter[OPD]\n"));
  ASSERT_TRUE(Model().m_bMixedMediaBooklet);
  session->GetJobManager()->GetJob(0)->m_iOriginalNumPages = 8;
  MediaDialogsInstalled dialogs;
  QVLayoutPanel* panel = ShowLayoutTab();
  QVLayoutControls* layout = panel->GetLayout();
  ASSERT_NE(layout, nullptr);
  auto* view = dynamic_cast<Bm4UIAdvanced*>(layout->GetModePanel(true));
  ASSERT_NE(view, nullptr);
  // Booklet mode from the keyboard, then "1-up Perfect" with top binding;
  // the job prints duplex (a refresh brings the other tab's change).
  ASSERT_TRUE(qvtest::PressByKeys(layout->GetChoice()->GetButtons().at(std::size_t(qvlayout::kBooklet))));
  qvtest::PumpEvents();
  qvtest::PumpUntil([&] { return layout->GetCurrentLayout() == qvlayout::kBooklet; }, 400);
  ASSERT_EQ(layout->GetCurrentLayout(), qvlayout::kBooklet);
  Choose(view->GetMaker()->GetTypeChoice(), 3);
  Choose(view->GetMaker()->GetBindingChoice(), 1);
  ASSERT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookT");
  ASSERT_TRUE(view->IsOwnLayoutShown());
  Model().SetCurrentValue(L"*ZQDuplex", L"LongEdge");
  view->RefreshAll();

  QVUIMixedMedia* mixed = view->GetMixedMediaPanel();
  ASSERT_NE(mixed, nullptr);
  QVUIBookletMixedMedia* strip = mixed->GetBookletPanel();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->GetParent(), view) << "laid out in the view, above the panel";
  BookletSheetMap& map = strip->Map();
  ASSERT_TRUE(strip->IsActive());
  ASSERT_TRUE(mixed->IsEditorOpen());
  EXPECT_EQ(map.jobPageCount, 8) << "the job's own page count";
  // The duplex that came with the refresh rebuilt the map: the cover and
  // three body sheets, not the seven of a one-sided job.
  EXPECT_EQ(map.sidesPerSheet, 2);
  EXPECT_EQ(map.sheetCount, 4);
  ScrollIntoView(mixed);
  EXPECT_TRUE(strip->IsShownOnScreen());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "booklet", "advanced", "mixed-media-strip"));

  // "New Insert" from the keyboard opens the blank-insert dialog: 5 typed
  // for "before page 5", Enter presses Insert, Escape closes.
  bool enabled = false;
  int stored = 0;
  qvtest::DialogStep<QVDlgMMBlank> insert([&](QVDlgMMBlank& dialog) {
    ASSERT_NE(dialog.GetRangeField(), nullptr);
    ASSERT_TRUE(dialog.GetPositionRadio()->GetButtons().at(1)->GetValue()) << "page numbers";
    ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog.GetRangeField()->GetText()));
    qvtest::TypeText("5");
    qvtest::PumpEventsInAnyLoop();
    wxButton* action = ButtonIn(&dialog, dialog.GetActionButtonId());
    enabled = action && action->IsEnabled();
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpEventsInAnyLoop();
    stored = dialog.GetStoredCount();
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::PumpEventsInAnyLoop();
  });
  const std::size_t promptsBefore = prompts.size();
  ASSERT_TRUE(qvtest::PressByKeys(strip->GetActionButton(1)));
  qvtest::PumpEvents();
  EXPECT_EQ(prompts.size(), promptsBefore) << "no message";
  qvtest::PumpUntil([&] { return insert.ran && !qvtest::AnyModalDialog(); }, 2000);
  EXPECT_TRUE(insert.ran);
  EXPECT_TRUE(enabled) << "Insert once a page is typed";
  EXPECT_EQ(stored, 1);
  qvtest::PumpEvents();
  ASSERT_EQ(map.insertPositions.size(), 1u);
  // The cover takes pages 1 and 8; page 4 ends its sheet, the blank sheet
  // follows, then 5 and 6, then 7.
  EXPECT_EQ(map.sheetCount, 6) << "the blank takes a sheet";

  // A chapter typed at 7: page 7 already opens a sheet.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(strip->GetChaptersField()));
  qvtest::TypeText("7");
  qvtest::PumpEvents();
  EXPECT_EQ(map.chapterStarts, std::vector<int>{7});
  const int sheets = map.sheetCount;
  EXPECT_EQ(sheets, 6);

  // The strip's arrows and number field from the keyboard: "first" is the
  // cover, numbered after the body; "next" from it is sheet 1; a typed number
  // and Enter; "last" the last body sheet.
  auto press = [&](wxWindow* w, int key) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(w));
    qvtest::PressKey(key);
    qvtest::PumpEvents();
  };
  ASSERT_NO_FATAL_FAILURE(press(strip->GetArrow(0), WXK_SPACE));
  EXPECT_EQ(map.selectedNumber, sheets);
  ASSERT_NO_FATAL_FAILURE(press(strip->GetArrow(2), WXK_RETURN));
  EXPECT_EQ(map.selectedNumber, 1);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(strip->GetNumberField()));
  qvtest::TypeText("3");
  qvtest::PressKey(WXK_RETURN);
  qvtest::PumpEvents();
  EXPECT_EQ(map.selectedNumber, 3);
  ASSERT_NO_FATAL_FAILURE(press(strip->GetArrow(3), WXK_SPACE));
  EXPECT_EQ(map.selectedNumber, sheets - 1);
  EXPECT_FALSE(strip->GetArrow(3)->IsEnabled());
  ScrollIntoView(mixed);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "booklet", "advanced", "mixed-media-insert-chapter"));

  // Not a one-up perfect booklet: the strip steps aside.
  Choose(view->GetMaker()->GetTypeChoice(), 0);
  EXPECT_FALSE(view->IsOwnLayoutShown());
  EXPECT_FALSE(strip->IsActive());
  EXPECT_FALSE(strip->IsShownOnScreen());
}

// A finisher with square fold, creaser and finisher profiles: the saddle
// layout's fold group carries the dummy crease; the one-up layout's crease
// panel offers "Off" and the perfect-bind crease only, follows the spine's
// crease answer and couples the dummy crease; the finisher-profile panel
// takes its one-column form and its engage switch governs the profiles.
TEST_F(BookletViews, TheCreaseAndFinisherProfilePanelsFollowTheFinisher) {
  ASSERT_NO_FATAL_FAILURE(Start(40,
                                {Pairs({{"ZQOpt_Finisher_SD501_506", "SD513"},
                                        {"ZQSquareFoldOpt", "Squarefold"},
                                        {"ZQCreaseOpt", "ON"},
                                        {"ZQTrimmerProfileOpt", "True"}})},
                                qvtest::ReadFile(qvtest::Fixture("booklet/finishing_panels.ppd")) +
                                    "*%ZqnSpecialOption *ZQBookPBMM True\n"));
  Bm4UIAdvanced* view = ShowAdvanced();
  QVUIFold* fold = view->GetFoldGroup();
  ASSERT_NE(fold, nullptr);
  EXPECT_NE(fold->FindControlByKey(L"*ZQFold"), nullptr);
  EXPECT_NE(fold->FindControlByKey(L"*ZQDummyCrease"), nullptr) << "the creaser's spine crease";
  ASSERT_NE(view->GetCreasePanel(), nullptr);
  EXPECT_FALSE(view->GetCreasePanel()->IsShownOnScreen()) << "the one-up layout's only";

  Choose(view->GetMaker()->GetTypeChoice(), 3);
  ASSERT_TRUE(view->IsOwnLayoutShown());
  EXPECT_FALSE(fold->IsShownOnScreen());
  QVUICrease* crease = view->GetCreasePanel();
  ASSERT_NE(crease, nullptr);
  EXPECT_TRUE(crease->IsShownOnScreen());
  auto* creaseChoice = dynamic_cast<QVUIComboBox*>(crease->FindControlByKey(L"*ZQCrease"));
  ASSERT_NE(creaseChoice, nullptr);
  EXPECT_NE(creaseChoice->GetComboBox()->FindString("Perfect Bind Crease"), wxNOT_FOUND);
  EXPECT_EQ(creaseChoice->GetComboBox()->FindString("Saddle Crease"), wxNOT_FOUND);
  // The crease position is a length: its own control with the value, not an
  // empty choice.
  QVUIBase* position = crease->FindControlByKey(L"*ZQCreasePosition");
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(dynamic_cast<QVUIComboBox*>(position), nullptr);
  wxString shown;
  position->GetValueText(shown);
  EXPECT_FALSE(shown.empty());
  // The spine's crease answer enables and disables the crease and its type.
  QVUIBase* creaseType = crease->FindControlByKey(L"*ZQCreaseType");
  ASSERT_NE(creaseType, nullptr);
  view->SetCreaseOption(false);
  EXPECT_FALSE(creaseChoice->IsEnabled());
  EXPECT_FALSE(creaseType->IsEnabled());
  view->SetCreaseOption(true);
  EXPECT_TRUE(creaseChoice->IsEnabled());
  // The perfect-bind crease by keys shows its type; the dummy crease stays
  // off (it stands for the saddle crease).
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(creaseChoice), "Perfect Bind Crease"));
  EXPECT_EQ(U(Now(L"*ZQCrease")), "Perfect");
  EXPECT_EQ(U(Now(L"*ZQDummyCrease")), "False");
  EXPECT_TRUE(creaseType->IsShown());
  EXPECT_TRUE(creaseType->IsEnabled());

  // A printer without inserts: the strip's "New Insert" is grey, its
  // "New Page Range" is not.
  ASSERT_NE(view->GetMixedMediaPanel(), nullptr);
  QVUIBookletMixedMedia* strip = view->GetMixedMediaPanel()->GetBookletPanel();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->IsActive());
  EXPECT_TRUE(strip->GetActionButton(0)->IsEnabled());
  EXPECT_FALSE(strip->GetActionButton(1)->IsEnabled());

  QVUIFinisherProfile* profile = view->GetFinisherProfilePanel();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->IsBookletVariant());
  auto* engage = dynamic_cast<QVUICheckBox*>(profile->FindControlByKey(L"*ZQEngageTU510"));
  QVUIBase* body = profile->FindControlByKey(L"*ZQTUProfileBody");
  QVUIBase* cover = profile->FindControlByKey(L"*ZQTUProfileCover");
  ASSERT_NE(engage, nullptr);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(body->IsEnabled());
  ScrollIntoView(profile);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "booklet", "advanced", "crease-and-profiles"));
  // Disengaged by keyboard: the profiles go grey.
  ASSERT_TRUE(qvtest::PressByKeys(engage->GetCheckBox()));
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQEngageTU510")), "False");
  EXPECT_FALSE(body->IsEnabled());
  EXPECT_FALSE(cover->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "booklet", "advanced", "profiles-disengaged"));
}

// A job that is a booklet already: the tab opens on its booklet page with
// the job's type and binding shown.
TEST_F(BookletViews, TheLayoutTabOpensOnABookletJobWithItsTypeShown) {
  ASSERT_NO_FATAL_FAILURE(Start(40));
  ASSERT_GE(Model().SetCurrentValue(L"*ZQRIPBooklet", L"PerfectTop"), 0);
  QVLayoutPanel* panel = ShowLayoutTab();
  QVLayoutControls* layout = panel->GetLayout();
  ASSERT_NE(layout, nullptr);
  auto* booklet = dynamic_cast<Bm4UIAdvanced*>(layout->GetModePanel(true));
  ASSERT_NE(booklet, nullptr);
  EXPECT_EQ(layout->GetCurrentLayout(), qvlayout::kBooklet);
  EXPECT_TRUE(booklet->IsShownOnScreen());
  QVUIBMMaker* maker = booklet->GetMaker();
  ASSERT_NE(maker, nullptr);
  ASSERT_NE(maker->GetTypeChoice(), nullptr);
  EXPECT_EQ(maker->GetTypeChoice()->GetStringSelection(), "Perfect");
  ASSERT_NE(maker->GetBindingChoice(), nullptr);
  EXPECT_EQ(maker->GetBindingChoice()->GetStringSelection(), "Top Binding");
}

}  // namespace booklet_views

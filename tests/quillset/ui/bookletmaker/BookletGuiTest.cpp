// The booklet controls and a test page of the booklet maker's groups under a
// display, on the tests' own booklet description (booklet-maker versions 40
// and 30): the type control and the paper-size choices driven by input, the
// book trim calculator and the paper dialogs answered by doubles, the
// settings model asserted; a picture per booklet type and version in
// screenshots/booklet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPaperDialogsImpl.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/ui/bookletmaker/BmPictureRules.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/ui/media/QVDlgBMGlobalMedia.h"
#include "quillset/ui/papercatalog/PaperCatalogRules.h"
#include "quillset/ui/media/QVDlgMMCover.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "tests/quillset/ui/bookletmaker/BookletTestEnv.h"
#include "framework/DialogResult.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kInstance = 6;

std::string U(const String& s) { return std::string(s.utf8_str()); }

// The book trim calculator: records every call, accepts the paper sizes
// its rule lets through, and answers a size with width and height records
// once per new size (the real calculator answers an unchanged size with
// none).
class CalculatorDouble : public bmrules::BookletCalculator {
 public:
  std::vector<std::string> calls;
  std::function<bool(int32_t, double, double)> accepts = [](int32_t, double w, double h) {
    return w >= 600 && w <= 900 && h >= 700 && h <= 1300;
  };
  TrimChangeList onParameters;
  String lastBody, lastCover;
  bool fails = false;  // sizes and parameters throw, as a failing calculator would
  std::vector<double> spines;  // the spine parameter's values

  int32_t SetTrimType(uint32_t type, TrimChangeList&) override {
    calls.push_back("trim type " + std::to_string(type));
    return 0;
  }
  int32_t SetSwitch120(bool on, TrimChangeList&) override {
    calls.push_back(std::string("switch 120 ") + (on ? "1" : "0"));
    return 0;
  }
  int32_t SetSwitch121(bool on, TrimChangeList&) override {
    calls.push_back(std::string("switch 121 ") + (on ? "1" : "0"));
    return 0;
  }
  int32_t SetBinding(int32_t code, TrimChangeList&) override {
    calls.push_back("binding " + std::to_string(code));
    return 0;
  }
  int32_t SetValue(int32_t parameter, const String& name, double width, double height, bool,
                   TrimChangeList& changes) override {
    calls.push_back("size " + std::to_string(parameter) + " " + U(name));
    if (fails) throw std::runtime_error("calculator failed");
    String& last = parameter == 109 ? lastBody : lastCover;
    if (last == name) return 0;
    last = name;
    const int32_t first = parameter == 109 ? 113 : 115;
    changes.push_back({first, 600, width, 900});
    changes.push_back({first + 1, 700, height, 1300});
    return 0;
  }
  bool CheckValue(int32_t parameter, const String&, double width, double height, bool) override {
    return accepts(parameter, width, height);
  }
  int32_t SetParameters(const std::vector<int32_t>& numbers, const std::vector<double>& values,
                        TrimChangeList& changes) override {
    std::string text = "parameters";
    for (std::size_t i = 0; i < numbers.size(); ++i)
      if (numbers[i] == 4) spines.push_back(values[i]);
    for (std::size_t i = 0; i < numbers.size(); ++i)
      text += " " + std::to_string(numbers[i]) + "=" + std::to_string(int(values[i] * 100 + 0.5) / 100.0).substr(0, 5);
    calls.push_back(text);
    if (fails) throw std::runtime_error("calculator failed");
    changes.insert(changes.end(), onParameters.begin(), onParameters.end());
    onParameters.clear();
    return 0;
  }
  void GetFinishLimits(double& wmin, double& wmax, double& hmin, double& hmax) override {
    wmin = 100;
    wmax = 800;
    hmin = 100;
    hmax = 1200;
  }
  bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// The media dialogs: each run changes the job's custom page size as a
// dialog would, then ends with the given button.
class PaperDialogsDouble : public BmPaperDialogs {
 public:
  int end = ID_DIALOG_CANCEL;
  std::vector<BmPaperDialogRequest> requests;
  ZQControlInfo* model = nullptr;
  KeyValuePairList answer;  // the dialog's settings on OK
  std::function<void()> whileOpen;  // may throw, as a failing dialog would
  int Run(wxWindow*, int, const BmPaperDialogRequest& request, KeyValuePairList& settings) override {
    requests.push_back(request);
    if (model) model->SetCustomPageSize(L"333 444");
    if (whileOpen) whileOpen();
    if (end == ID_DIALOG_OK) settings = answer;
    return end;
  }
};

// A page of the groups the booklet pages share.
class TestPage : public BmGroupControlBase {
 public:
  TestPage(int instance, wxWindow* parent) : BmGroupControlBase(instance, parent, L"Booklet groups") {}
  void BuildPage(int instance) override {
    BmGroupControlBase::BuildPage(instance);
    // Two columns, so that the page fits the test display.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(main, 0, wxRIGHT, 10);
    columns->Add(right, 0);
    GetMainSizer()->Add(columns);
    maker = new QVUIBMMaker(instance, this, L"*ZQRIPBooklet", L"Booklet", 4);
    AddPageControl(maker, false);
    maker->AddAttribute(kLinkMaker, -1);
    SetMaker(maker);
    main->Add(maker, 0, wxALL, 10);
    main->Add(BuildSizeAndAlignmentBlock(instance, this, false, false, false), 0, wxALL, 10);
    body = dynamic_cast<QVUIBMPaperSize*>(Find(GetPageSizeKey()));
    // The cover size is the model's from version 4.0 on.
    if (GetModel()->FindControl(L"*ZQBookCoverSize")) {
      if (calculatedCover)
        cover = new QVUIBMCalcCoverSize(instance, this, L"*ZQBookCoverSize", true, 0x3000);
      else
        cover = new QVUIBMCoverSize(instance, this, L"*ZQBookCoverSize", false, coverStyle);
      cover->AddAttribute(kLinkCoverPaper, -1);
      AddPageControl(cover, false);
      main->Add(cover, 0, wxLEFT | wxRIGHT, 10);
    }
    PaperSizeControls() = {body, cover};
    AddCoverContentRows(instance, this, main);
    AddCoverMediaRows(instance, this, false, false, right);
    spine = new wxBoxSizer(wxVERTICAL);
    AddCoverMediaRows(instance, this, false, true, spine);
    right->Add(spine);
    auto* trimRow = new wxBoxSizer(wxHORIZONTAL);
    trimType = new QVUIComboBox(instance, this, L"*ZQBookTrimType", 0);
    trimType->AddAttribute(kLinkTrimType, -1);
    AddPageControl(trimType, false);
    faceOnly = new QVUIComboBox(instance, this, L"*ZQBookFaceTrimOnly", 0);
    faceOnly->AddAttribute(kLinkFaceTrimOnly, -1);
    AddPageControl(faceOnly, false);
    trimRow->Add(trimType, 0, wxRIGHT, 10);
    trimRow->Add(faceOnly);
    right->Add(trimRow, 0, wxALL, 10);
    trim = new QVUIBMTrim(this, false);
    std::vector<QVUIBase*> inputs;
    const wchar_t* keys[] = {L"*ZQBookFinishHeight", L"*ZQBookFinishWidth", L"*ZQBookFaceTrimValue",
                             L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue"};
    for (int i = 0; i < 5; ++i) {
      auto* input = new BmMargin(instance, trim, keys[i], QVUIMargin::kStyleNoUnitRadios);
      input->AddAttribute(i < 2 ? kLinkFinishSize : kLinkTrimValue, -1);
      AddPageControl(input, false);
      inputs.push_back(input);
    }
    trim->SetValueControls(inputs);
    trim->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    trim->Relayout();
    right->Add(trim, 0, wxALL, 10);
    if (QVUIBase* units = CreateUnitsControl()) {
      AddPageControl(units, false);
      right->Add(units, 0, wxALL, 10);
    }
    right->Add(BuildSubsetSizeGroup(instance, this, true), 0, wxALL, 10);
    RefreshAll();
    RefreshAllControls();
    DescribeLayout(maker);
  }
  QVUIBMTrim* GetTrimPicture() override { return trim; }
  wxSizer* GetSpineGroup() override { return spine; }

  bool calculatedCover = false;  // the calculated cover size in place of the cover size
  long coverStyle = QVUIBMPaperSize::kStyleCustom;
  QVUIBMMaker* maker = nullptr;
  QVUIBMPaperSize* body = nullptr;
  QVUIBMPaperSize* cover = nullptr;
  QVUIBase* trimType = nullptr;
  QVUIBase* faceOnly = nullptr;
  QVUIBMTrim* trim = nullptr;
  wxSizer* spine = nullptr;
};

class BookletGui : public bookletinput::BookletSessionTest {
 protected:
  // `lines` are added to the description.
  void Start(int version, const std::string& lines = std::string(),
             const std::vector<KeyValuePairList>& jobs = {KeyValuePairList()}) {
    const std::string line = version >= 40 ? "*%ZqnSpecialOption *ZQBookPBVer 4.0\n"
                                           : "*%ZqnSpecialOption *BookletMaker3 True\n";
    OpenBookletJob(kInstance, "booklet/booklet.ppd", line + lines, jobs);
    m_dialog = QVUIComboBox::SetCustomSizeDialog(nullptr);
    m_picker = QVUIComboBox::SetCatalogPicker(nullptr);
    dialogs.model = &Model();
    m_previousDialogs = SetBmPaperDialogs(&dialogs);
  }
  void Build() {
    top = new wxFrame(nullptr, wxID_ANY, "booklet", wxPoint(20, 20), wxSize(1200, 900));
    page = new TestPage(kInstance, top);
    page->calculatedCover = calculatedCover;
    page->coverStyle = coverStyle;
    page->SetTrimCalculator(&calculator);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    top->SetSizer(sizer);
    page->BuildPage(kInstance);
    top->Layout();
    top->Show();
    top->Raise();
    qvtest::PumpEvents();
  }
  void TearDown() override {
    SetBmPaperDialogs(m_previousDialogs);
    QVUIComboBox::SetCustomSizeDialog(m_dialog);
    QVUIComboBox::SetCatalogPicker(m_picker);
    CloseBookletJob(kInstance, top);
    SessionTest::TearDown();
  }
  void Choose(wxChoice* choice, int index) { bookletinput::Choose(choice, index); }
  wxChoice* TypeList() { return dynamic_cast<wxChoice*>(page->maker->FindWindow("typeChoice")); }
  wxChoice* BindingList() { return dynamic_cast<wxChoice*>(page->maker->FindWindow("bindingChoice")); }
  void ChooseWithKeys(QVUIComboBox* control, const wxString& text) {
    ASSERT_TRUE(qvtest::ChooseRowByKeys(control, text)) << text;
    qvtest::PumpUntil([] { return false; }, 20);
  }
  std::vector<std::string> Items(QVUIBMPaperSize* control) {
    std::vector<std::string> out;
    for (int i = 0; i < control->GetItemCount(); ++i) out.push_back(U(String(control->GetItemText(i))));
    return out;
  }
  static bool Has(const std::vector<std::string>& items, const std::string& text) {
    return std::find(items.begin(), items.end(), text) != items.end();
  }
  void ShootEachType(int version) {
    Start(version);
    Build();
    const char* names[] = {"saddle", "nested-saddle", "perfect", "1-up-perfect"};
    for (int type = 0; type < 4; ++type) {
      Choose(TypeList(), type);
      EXPECT_EQ(page->maker->GetSelectedIndex() / 3, type);
      top->Layout();
      qvtest::PumpEvents();
      const std::string state = std::string(names[type]) + "-v" + std::to_string(version);
      EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "groups", state));
    }
  }
  String Now(const wchar_t* key) {
    String value;
    Model().GetCurrentValue(key, value);
    return value;
  }

  wxFrame* top = nullptr;
  TestPage* page = nullptr;
  bool calculatedCover = false;
  long coverStyle = QVUIBMPaperSize::kStyleCustom;
  CalculatorDouble calculator;
  PaperDialogsDouble dialogs;
  BmPaperDialogs* m_previousDialogs = nullptr;
  QVUIComboBox::CustomSizeDialog m_dialog;
  QVUIComboBox::CatalogPicker m_picker;
};

TEST_F(BookletGui, TheDescriptionGivesBothBookletMakerVersions) {
  Start(40);
  EXPECT_EQ(Model().m_iBMVersion, 40);
  Build();
  EXPECT_TRUE(page->IsBookletV4());
  // Version 40 has the cover's mixed-media control, no tray or catalog choice.
  EXPECT_NE(page->GetCoverMediaId(), -1);
  EXPECT_EQ(page->FindControlByKey(L"*ZQBookCoverTray"), nullptr);
}

TEST_F(BookletGui, VersionThirtyBuildsTheCoverCatalogAndTrayChoices) {
  Start(30);
  EXPECT_EQ(Model().m_iBMVersion, 30);
  Build();
  EXPECT_FALSE(page->IsBookletV4());
  QVUIBase* tray = page->FindControlByKey(L"*ZQBookCoverTray");
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->GetControlKind(), 60);
  EXPECT_TRUE(tray->IsCheckBeforeConflict());
  EXPECT_NE(page->FindControlByKey(L"*ZQCoverSizePCMID"), nullptr);
  ASSERT_NE(page->FindControlByKey(L"CoverInput"), nullptr);
}

TEST_F(BookletGui, APictureOfEachBookletTypeInVersionForty) { ShootEachType(40); }
TEST_F(BookletGui, APictureOfEachBookletTypeInVersionThirty) { ShootEachType(30); }

TEST_F(BookletGui, OneUpPerfectRightFollowsTheCalculatorEndToEnd) {
  Start(40);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBookTrimType", L"TrimByValue"), 0);
  Build();
  // The user picks "1-up Perfect", then the right binding.
  Choose(TypeList(), 3);
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookL");
  EXPECT_TRUE(page->IsOneUpPerfect());
  calculator.calls.clear();
  Choose(BindingList(), 2);
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookR");
  // The page hands everything to the calculator: binding code 2 for right.
  EXPECT_TRUE(calculator.Called("binding 2")) << ::testing::PrintToString(calculator.calls);
  EXPECT_TRUE(calculator.Called("trim type 1"));
  EXPECT_TRUE(calculator.Called("size 109 Letter"));
  EXPECT_TRUE(std::any_of(calculator.calls.begin(), calculator.calls.end(),
                          [](const std::string& c) { return c.rfind("size 110 ", 0) == 0; }));
  // The body choice offers only what the calculator accepts: A4 (595 wide)
  // and SRA3 (907 wide) are gone.
  const std::vector<std::string> items = Items(page->body);
  EXPECT_TRUE(Has(items, "Letter")) << ::testing::PrintToString(items);
  EXPECT_TRUE(Has(items, "Tabloid"));
  EXPECT_FALSE(Has(items, "A4"));
  EXPECT_FALSE(Has(items, "SRA3"));
  // The page's link stays off outside a user change.
  EXPECT_FALSE(page->IsOneUpLinking());
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "groups", "1-up-right-calculated"));

  // The head trim goes to the calculator; its answer moves the foot trim
  // (12.46 written as "12") and its range, not the head trim being edited.
  calculator.onParameters = {{2, 2, 12.46, 40}};
  QVUIBase* head = page->FindControlByKey(L"*ZQBookHeadTrimValue");
  ASSERT_NE(head, nullptr);
  // Typed into its field in the field's inches (8 points) and left by Tab.
  auto* headField = dynamic_cast<BmMargin*>(head);
  ASSERT_NE(headField, nullptr);
  ASSERT_EQ(U(headField->GetDisplayUnit()), "Inch");
  ASSERT_TRUE(qvtest::TypeInto(headField->GetSpin(), "0.111", true));
  qvtest::PumpEvents();
  EXPECT_TRUE(std::any_of(calculator.calls.begin(), calculator.calls.end(),
                          [](const std::string& c) { return c.rfind("parameters 0=8", 0) == 0; }))
      << ::testing::PrintToString(calculator.calls);
  EXPECT_EQ(U(Now(L"*ZQBookHeadTrimValue")), "8");
  EXPECT_EQ(U(Now(L"*ZQBookFootTrimValue")), "12");
  auto* margin = dynamic_cast<BmMargin*>(page->FindControlByKey(L"*ZQBookFootTrimValue"));
  ASSERT_NE(margin, nullptr);
  EXPECT_EQ(margin->GetStoredMin(), 2);
  EXPECT_EQ(margin->GetStoredMax(), 40);

  // A body size from the list by keys.
  ChooseWithKeys(page->body, "Tabloid");
  EXPECT_EQ(U(Now(L"*PageSize")), "Tabloid");
  EXPECT_TRUE(calculator.Called("size 109 Tabloid"));

  // A custom cover size through the custom-size dialog.
  QVUIComboBox::SetCustomSizeDialog([](wxWindow*, CustomSizeRequest& r) {
    r.sizeText = L"700 1000";
    return true;
  });
  const std::vector<std::string> coverItems = Items(page->cover);
  std::string customItem;
  for (const std::string& t : coverItems)
    if (t.find("Custom") != std::string::npos) customItem = t;
  ASSERT_FALSE(customItem.empty()) << ::testing::PrintToString(coverItems);
  ChooseWithKeys(page->cover, wxString::FromUTF8(customItem.c_str()));
  EXPECT_EQ(U(Now(L"*ZQBookCoverSize")), "700 1000") << customItem << " of " << ::testing::PrintToString(coverItems);
  EXPECT_TRUE(calculator.Called("size 110 700 1000")) << ::testing::PrintToString(calculator.calls);
  // The calculator's answer for the cover keeps it: the choice shows it.
  wxString shownCover;
  page->cover->GetValueText(shownCover);
  EXPECT_FALSE(shownCover.empty()) << ::testing::PrintToString(Items(page->cover));
  EXPECT_EQ(U(Now(L"*ZQBookCoverSize")), "700 1000");
  // The cover entry of the mixed media holds the cover: the back cover for
  // a 1-up perfect binding.
  page->ApplyCoverToMixedMedia();
  ZQMixedMediaSettings* settings = Model().GetMixedMediaInfo() ? Model().GetMixedMediaInfo()->GetSettings() : nullptr;
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->HasBackCover(-1));
  EXPECT_FALSE(settings->HasFrontCover(-1));
  std::vector<StringPair> back;
  settings->GetBackCoverSettings(back, -1);
  std::string list;
  for (const StringPair& p : back) list += U(p.key) + "=" + U(p.value) + " ";
  EXPECT_NE(list.find("700 1000"), std::string::npos) << list;
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "groups", "1-up-right-custom-cover"));
}

// A 1-up Perfect book trimmed by finish size whose finished width no paper
// can hold (the calculator refuses every size): the width's range mark and
// the refusal name the range the width may take, as the field shows it
// (the calculator's 100 to 800 points), never what the field holds.
TEST_F(BookletGui, ARefusedFinishedWidthNamesTheAllowedRange) {
  Start(40);
  Build();
  Choose(TypeList(), 3);
  ASSERT_TRUE(page->IsOneUpPerfect());
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(page->trimType), "By Finish Size"));
  ASSERT_EQ(U(Now(L"*ZQBookTrimType")), "TrimByFinish");
  auto* width = dynamic_cast<BmMargin*>(page->trim->GetInput(1));
  ASSERT_NE(width, nullptr);
  // No paper holds the width the person types; the calculator answers with
  // the body's new size, which the page offers again.
  calculator.accepts = [](int32_t, double, double) { return false; };
  calculator.onParameters = {{113, 100, 700, 900}, {114, 100, 800, 1300}};
  ASSERT_TRUE(qvtest::FocusWithKeyboard(width->GetSpin()));
  qvtest::PressKey('A', wxMOD_CONTROL);
  qvtest::TypeText("8");
  qvtest::PressKey(WXK_TAB);
  qvtest::PumpEvents();
  ASSERT_TRUE(page->trim->IsWidthRangeShown()) << ::testing::PrintToString(calculator.calls);
  std::vector<qvtest::ScreenAnswers::Box> prompts;
  {
    // The message answered on its box, by Enter.
    qvtest::ScreenAnswers answers(qvtest::ScreenAnswers::Answer::Default, false);
    EXPECT_FALSE(page->ValidateControls()) << "the page is not left";
    prompts = answers.shown;
  }
  ASSERT_EQ(prompts.size(), 1u);
  String low, high;
  bmrules::SplitRangeText(width->ShownRangeText(), low, high);
  EXPECT_EQ(U(prompts[0].message), "Numeric value must be between " + U(low) + " and " + U(high) + ".");
  // The calculator's limits in the field's unit and decimals: 100 and 800
  // points, whatever the field holds.
  EXPECT_EQ(width->GetStoredMin(), 100);
  EXPECT_EQ(width->GetStoredMax(), 800);
  wxString held;
  width->GetValueText(held);
  EXPECT_NE(low, high);
  EXPECT_EQ(U(prompts[0].message).find(std::string("between ") + U(held) + " and " + U(held)), std::string::npos);
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "groups", "1-up-finish-width-refused"));
}

// The job's document is of a custom size: the body paper's "Same as
// document size" item names that size, not the job's own custom paper size.
TEST_F(BookletGui, SameAsDocumentSizeNamesTheDocumentsSize) {
  Start(40, std::string(), {sessiontest::Pairs({{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "500 700"}})});
  ASSERT_FALSE(session->GetJobManager()->Jobs().empty());
  QVJob* job = session->GetJobManager()->Jobs()[0];
  job->SetDocSize(String(), L"*PageSize", L"*CustomPageSize");
  ASSERT_EQ(U(job->m_strDocSize), "500 700");
  Model().SetCustomPageSize(L"612 792");  // the job's own custom paper is another size
  Build();
  const std::vector<std::string> items = Items(page->body);
  EXPECT_TRUE(Has(items, "Same as document size: 500.00 x 700.00 Points")) << ::testing::PrintToString(items);
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "groups", "same-as-document-size"));
}

TEST_F(BookletGui, CancellingAPaperDialogGivesTheCustomSizeBack) {
  Start(40);
  Build();
  Choose(TypeList(), 3);
  page->SetEditIds(9001, 9002, 9003);
  Model().SetCustomPageSize(L"500 600");
  const String before = Model().FormatCustomPageSize(-1);
  for (int button : {9001, 9002, 9004}) {
    SCOPED_TRACE(button);
    dialogs.end = ID_DIALOG_CANCEL;
    page->EditPaperSize(button);
    EXPECT_EQ(U(Model().FormatCustomPageSize(-1)), U(before));
  }
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(dialogs.requests[0].form, BmPaperDialogRequest::Body);
  EXPECT_EQ(dialogs.requests[0].parameter, 109);
  EXPECT_EQ(dialogs.requests[0].calculator, &calculator);
  EXPECT_EQ(dialogs.requests[1].form, BmPaperDialogRequest::CoverPaper);
  EXPECT_EQ(dialogs.requests[2].form, BmPaperDialogRequest::CoverMedia);
  EXPECT_EQ(dialogs.requests[2].calculator, nullptr);
  // The dialog is offered the body choice's sizes less its special items.
  EXPECT_FALSE(dialogs.requests[0].pageSizes.empty());
}

TEST_F(BookletGui, ContentInputRowsFollowTheCoverInputSetting) {
  Start(30);
  Build();
  // Two spreads are a perfect binding's; the spread takes the cover
  // content the description allows with it ("None").
  Choose(TypeList(), 3);
  ASSERT_TRUE(page->ApplyCoverInputType(L"TwoPageSpread"));
  EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "TwoPageSpread");
  EXPECT_EQ(U(Now(L"*ZQBookFrCover")), "None");
  page->SyncCoverInputChoice();
  QVUIBase* input = page->FindControlByKey(L"CoverInput");
  QVUIBase* coverFor = page->FindControlByKey(L"CoverFor");
  ASSERT_NE(input, nullptr);
  ASSERT_NE(coverFor, nullptr);
  EXPECT_EQ(input->GetSelectedIndex(), 1);
  EXPECT_EQ(coverFor->GetSelectedIndex(), 1);
  // Choosing "Front & Back Together" again keeps "TwoPageSpread".
  EXPECT_EQ(U(page->CoverInputValueForText(L"Front & Back Together")), "TwoPageSpread");
  // The "Content" row's first entry writes "SinglePageSpread".
  coverFor->SelectIndex(0);
  page->OnCoverControlChanged(kLinkCoverSide, coverFor, true);
  EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "SinglePageSpread");
  // "None" is never offered as cover content.
  QVUIBase* front = page->FindControlByKey(L"*ZQBookFrCover");
  ASSERT_NE(front, nullptr);
  wxArrayString texts;
  front->GetItemTexts(texts, 0);
  EXPECT_EQ(texts.Index("Blank"), wxNOT_FOUND);
  // "Pre-Printed": the cover content is "None" and disabled.
  page->ApplyCoverContentDefaults(StringPair(L"*ZQBookCoverInType", L"PrePrinted"));
  EXPECT_EQ(U(Now(L"*ZQBookFrCover")), "None");
  EXPECT_FALSE(front->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "groups", "content-input-v30"));
}

TEST_F(BookletGui, TheCreepRowAndThePerfectBindingHideTheCreepGroup) {
  Start(40);
  Build();
  QVUIBase* check = page->FindControlByKey(L"CreepComp");
  QVUIBase* creep = page->FindControlByKey(L"*ZQBookletCreep");
  ASSERT_NE(check, nullptr);
  ASSERT_NE(creep, nullptr);
  // The "False" option is not in the creep choice.
  wxArrayString texts;
  creep->GetItemTexts(texts, 0);
  EXPECT_EQ(texts.Index("Off"), wxNOT_FOUND);
  EXPECT_EQ(check->GetSelectedIndex(), 0);
  // Ticking the box (Space on it) writes "Plain" and enables the choice.
  auto* box = dynamic_cast<BmPseudoCheckBox*>(check);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(qvtest::PressByKeys(box->GetCheckBox()));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return box->GetCheckBox()->GetValue(); }, 2000));
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQBookletCreep")), "Plain");
  EXPECT_TRUE(creep->IsEnabled());
  Choose(TypeList(), 2);
  EXPECT_FALSE(creep->IsShown());
  Choose(TypeList(), 0);
  EXPECT_TRUE(creep->IsShown());
}

TEST_F(BookletGui, TabAndShiftTabCrossBetweenTheTypeAndBindingLists) {
  Start(40);
  Build();
  wxChoice* types = TypeList();
  wxChoice* bindings = BindingList();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(types));
  EXPECT_TRUE(qvtest::WalkTab({{bindings, "binding list"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(bindings));
  EXPECT_TRUE(qvtest::WalkTab({{types, "type list"}}, false));
  // Tab leaves the binding list for the next control of the page.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(bindings));
  EXPECT_TRUE(qvtest::WalkTab({{page->body->GetComboBox()->GetTextArrow(), "body paper size"}}));
}

// The type and binding lists worked as the user does: a change of type
// (not of binding alone) drops the cover's catalog entry; a type with a
// cover writes its sides, one without gets the cover settings' defaults
// back.
TEST_F(BookletGui, TypeChangesWriteAndResetTheCoverSettings) {
  Start(40);
  Build();
  ZQControlInfo& m = Model();
  struct Step {
    const char* name;
    bool type;  // the type list, else the binding list
    int index;
    const char* value;
    const char *cover, *front, *back;
  };
  const Step steps[] = {
      {"1-up Perfect", true, 3, "WrapCoverBookL", "True", "Side1", "Side2"},
      {"its right binding", false, 2, "WrapCoverBookR", "True", "Side1", "Side2"},
      {"Nested Saddle", true, 1, "NestSaddleR", "False", "None", "None"},
      {"Saddle", true, 0, "TwoUpRight", "True", "Side1", "Side2"},
      {"its top binding", false, 1, "TwoUpTop", "True", "Side1", "Side2"},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    ASSERT_GE(m.SetCurrentValue(L"*ZQCoverSizePCMID", L"101"), 0);
    Choose(st.type ? TypeList() : BindingList(), st.index);
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), st.value);
    EXPECT_EQ(page->maker->IsTypeChanged(), st.type);
    EXPECT_EQ(U(Now(L"*ZQBookCoverEnabled")), st.cover);
    EXPECT_EQ(U(Now(L"*ZQBookFrCover")), st.front);
    EXPECT_EQ(U(Now(L"*ZQBookBkCover")), st.back);
    if (st.type) EXPECT_EQ(U(Now(L"*ZQCoverSizePCMID")), "-1");
  }
}

// A calculator or a catalog picker that throws leaves no state behind: the
// calculator link is off again, the controls take input again and the
// option flags the catalog pick turned off are back.
TEST_F(BookletGui, AFailingCalculatorOrCatalogPickerLeavesTheLinkAndTheFlagsAsTheyWere) {
  coverStyle = QVUIBMPaperSize::kStyleCatalog | QVUIBMPaperSize::kStyleCustom;
  Start(40);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBookTrimType", L"TrimByValue"), 0);
  Build();
  Choose(TypeList(), 3);
  ASSERT_TRUE(page->IsOneUpPerfect());
  calculator.fails = true;
  EXPECT_THROW(page->ApplyControlLinks(page->body, true), std::runtime_error);
  EXPECT_FALSE(page->IsOneUpLinking()) << "the body size";
  QVUIBase* head = page->FindControlByKey(L"*ZQBookHeadTrimValue");
  ASSERT_NE(head, nullptr);
  head->SetKeyValue(L"8");
  head->LoadValue();
  EXPECT_THROW(page->ApplyControlLinks(head, true), std::runtime_error);
  EXPECT_FALSE(page->IsOneUpLinking()) << "a trim value";
  EXPECT_FALSE(head->IsUpdating());
  calculator.fails = false;

  ASSERT_NE(page->cover, nullptr);
  ASSERT_EQ(page->cover->GetControlKind(), 61);
  const std::vector<std::string> items = Items(page->cover);
  const auto at = std::find(items.begin(), items.end(), "Select From Paper Catalog...");
  ASSERT_NE(at, items.end()) << ::testing::PrintToString(items);
  Model().SetOptionFlag(L"*ZQDuplex", true);
  QVUIComboBox::SetCatalogPicker([](wxWindow*, int, String&) -> bool { throw std::runtime_error("picker failed"); });
  page->cover->SelectIndex(int(at - items.begin()));
  EXPECT_THROW(page->cover->CommitValue(), std::runtime_error);
  QVUIComboBox::SetCatalogPicker(nullptr);
  EXPECT_FALSE(page->cover->IsUpdating());
  EXPECT_TRUE(Model().GetOptionFlag(L"*ZQDuplex"));
}

// The custom entry of the body choice, held back by the booklet type, is
// not written and changes nothing: the commit answers a constraint conflict
// for the container.
TEST_F(BookletGui, ADisabledCustomEntryIsRefusedAsAConflict) {
  // One way only: the type holds the custom size back, not the other way.
  Start(40, "*UIConstraints: *ZQRIPBooklet TwoUpTop *PageSize CustomPageSize0\n");
  // The job on a custom page size, then on a type that does not allow it.
  Model().SetCustomPageSize(L"650 950");
  ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"CustomPageSize0"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQRIPBooklet", L"TwoUpTop"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"101"), 0);
  Build();
  ASSERT_EQ(U(Now(L"*ZQRIPBooklet")), "TwoUpTop");
  // The entry of the job's custom size, as a custom size chosen earlier left it.
  page->body->RefreshCustomItem();
  page->body->RefreshItems(false);
  const std::vector<std::string> items = Items(page->body);
  const int last = int(items.size()) - 1;
  ASSERT_GT(last, 0);
  ASSERT_NE(page->body->GetInnerBox(), nullptr);
  ASSERT_FALSE(page->body->GetInnerBox()->IsItemEnabled(last)) << ::testing::PrintToString(items);
  page->body->SelectIndex(last);
  EXPECT_EQ(uint32_t(page->body->CommitValue()), 0x80000100u) << items.back();
  EXPECT_EQ(U(Now(L"*PageSize")), "CustomPageSize0");
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "101") << "a refused pick changes nothing";
  // An enabled size is written.
  const auto tabloid = std::find(items.begin(), items.end(), "Tabloid");
  ASSERT_NE(tabloid, items.end());
  page->body->SelectIndex(int(tabloid - items.begin()));
  EXPECT_GE(page->body->CommitValue(), 0);
  EXPECT_EQ(U(Now(L"*PageSize")), "Tabloid");
}

// A conflict the page resolves is shown without the booklet type among the
// page size's disabling conditions; they are whole again once it is done.
TEST_F(BookletGui, TheConflictDialogLeavesThePageSizesConditionsWhole) {
  Start(40, "*UIConstraints: *ZQRIPBooklet NestSaddleL *ZQCentering Center\n"
            "*UIConstraints: *ZQCentering Center *ZQRIPBooklet NestSaddleL\n");
  Build();
  ZQControlInfo& m = Model();
  ASSERT_EQ(U(Now(L"*ZQCentering")), "Center");
  const std::vector<StringPair> conditions = {{L"*ZQRIPBooklet", L"TwoUp"}, {L"*ZQDuplex", L"False"}};
  m.SetDisablingConditions(L"*PageSize", conditions);
  std::vector<StringPair> whileOpen;
  qvtest::DialogStep<QVDlgConstraint> cancel([&](QVDlgConstraint& d) {
    whileOpen = m.GetDisablingConditions(L"*PageSize");
    EXPECT_TRUE(qvtest::LeaveByEscape(&d, ID_DIALOG_CANCEL));
  });
  Choose(TypeList(), 1);
  qvtest::PumpUntil([&] { return cancel.ran; }, 2000);
  ASSERT_TRUE(cancel.ran) << "the type is refused";
  EXPECT_EQ(whileOpen, (std::vector<StringPair>{{L"*ZQDuplex", L"False"}}));
  EXPECT_EQ(m.GetDisablingConditions(L"*PageSize"), conditions);
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "TwoUp");
}

// A spine width the user gives goes to the calculator as its spine
// parameter, in points; outside a user change nothing is handed over. A
// calculator that throws leaves the spine control taking input.
TEST_F(BookletGui, TheSpineWidthGoesToTheCalculatorOnlyFromTheUser) {
  Start(40, "*%ZqnFlags *ZQBookSpineFloatPoints Opsdesk\n*%ZqnGroup x KDLayout/Layout:\n"
            "*%ZqnRange *ZQBookSpineFloatPoints/Spine Points: 0;5000;1;0\n");
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBookTrimType", L"TrimByValue"), 0);
  Build();
  Choose(TypeList(), 3);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBookAutoSpine", L"False"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBookSpine", L"12"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBookSpineFloatPoints", L"125"), 0);
  QVUIBase* spine = page->FindControlByKey(L"*ZQBookSpine");
  ASSERT_NE(spine, nullptr);
  spine->LoadValue();
  auto handedOver = [&] {
    return std::any_of(calculator.calls.begin(), calculator.calls.end(),
                       [](const std::string& c) { return c.rfind("parameters 4=", 0) == 0; });
  };
  calculator.calls.clear();
  calculator.spines.clear();
  page->ApplyControlLinks(spine, false);
  EXPECT_FALSE(handedOver()) << ::testing::PrintToString(calculator.calls);
  page->ApplyControlLinks(spine, true);
  // The points, a tenth for each decimal place of the spine setting.
  String low, high;
  uint32_t decimals = 0;
  Model().GetValueRange(L"*ZQBookSpine", low, high, nullptr, &decimals);
  ASSERT_EQ(calculator.spines.size(), 1u) << ::testing::PrintToString(calculator.calls);
  EXPECT_NEAR(calculator.spines[0], 125 * std::pow(0.1, int(decimals)), 1e-9) << decimals;
  EXPECT_FALSE(page->IsOneUpLinking());
  calculator.fails = true;
  EXPECT_THROW(page->ApplyControlLinks(spine, true), std::runtime_error);
  calculator.fails = false;
  EXPECT_FALSE(spine->IsUpdating());
  EXPECT_FALSE(page->IsOneUpLinking());
}

// Below version 4.0 a saddle booklet takes its cover from the Cover box:
// Space on the box writes the cover switch and the covers' defaults.
TEST_F(BookletGui, TheCoverBoxOfASaddleBookletWritesTheCoverSwitch) {
  Start(30);
  Build();
  auto* check = dynamic_cast<wxCheckBox*>(page->maker->FindWindow("check"));
  ASSERT_NE(check, nullptr);
  ASSERT_TRUE(check->IsShownOnScreen());
  EXPECT_NE(U(Now(L"*ZQBookCoverEnabled")), "True");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(check));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return check->GetValue(); }, 2000));
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQBookCoverEnabled")), "True");
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "TwoUp");
  EXPECT_TRUE(page->maker->HasCover());
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "groups", "saddle-cover-v30"));
  // Another type hides the box; a perfect binding has no cover switch of its own.
  Choose(TypeList(), 2);
  EXPECT_FALSE(check->IsShown());
}

// The paper-size choices ask their page before a custom size or a catalog
// entry is taken: on a 1-up perfect binding the calculator decides.
TEST_F(BookletGui, ThePageAnswersThePaperChoicesRequests) {
  Start(40);
  Build();
  auto ask = [&](wxEventType type, QVUIBase* sender, int value) {
    wxCommandEvent e(type, sender->GetId());
    e.SetEventObject(sender);
    e.SetInt(value);
    page->GetEventHandler()->ProcessEvent(e);
    return e.GetInt();
  };
  // Not 1-up perfect: the catalog filters by the choice's own range.
  EXPECT_EQ(ask(BmGroupControlBase::CatalogFilterEvent(), page->body, -1), -2);
  Choose(TypeList(), 3);
  ASSERT_TRUE(page->IsOneUpPerfect());
  EXPECT_EQ(ask(BmGroupControlBase::CatalogFilterEvent(), page->body, -1), 0);
  // A custom body size the calculator refuses (595 points wide) is refused
  // with the request's own type; one it accepts passes.
  Model().SetCustomPageSize(L"595 842");
  EXPECT_EQ(ask(BmGroupControlBase::CustomSizeCheckEvent(), page->body, 0),
            int(BmGroupControlBase::CustomSizeCheckEvent()));
  Model().SetCustomPageSize(L"700 1000");
  EXPECT_EQ(ask(BmGroupControlBase::CustomSizeCheckEvent(), page->body, 0), 0);
  ASSERT_NE(page->cover, nullptr);
  calculator.calls.clear();
  // The cover choice's custom-size check is not the page's to answer.
  ask(BmGroupControlBase::CustomSizeCheckEvent(), page->cover, 0);
  EXPECT_FALSE(calculator.Called("size 109 CustomPageSize0"));
}

// In cover-medium mode the cover's catalog is filtered by the body choice's
// size; a print size "same as the page size" stands for the page size.
TEST_F(BookletGui, TheCoverMediumsCatalogSizeOfSameAsPageSizeIsThePageSize) {
  driverScope = true;
  Start(40,
        "*%ZqnFlags *ZQPrintSize Opsdesk|Impose|MediaKey|MixedMedia|MMCover|ImposeMMCover\n"
        "*%ZqnGroup x KDMedia/Media:\n*OpenUI *ZQPrintSize/Print Size: PickOne\n"
        "*DefaultZQPrintSize: SameAsPageSize\n*ZQPrintSize SameAsPageSize/Same as Paper Size: \"\"\n"
        "*ZQPrintSize Letter/Letter: \"\"\n*ZQPrintSize Tabloid/Tabloid: \"\"\n*CloseUI: *ZQPrintSize\n");
  ASSERT_EQ(U(Model().GetPageSizeKey()), "*ZQPrintSize");
  Build();
  ASSERT_NE(page->body, nullptr);
  ASSERT_EQ(U(String(page->body->GetKey())), "*ZQPrintSize");
  page->SetEditIds(9001, 9002, 9003);
  struct Case {
    const wchar_t* printSize;
    const wchar_t* pageSize;
    const char* catalogSize;
  };
  const Case cases[] = {
      {L"SameAsPageSize", L"Tabloid", "Tabloid"},
      {L"SameAsPageSize", L"Letter", "Letter"},
      {L"Letter", L"Tabloid", "Letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(String(c.printSize)) + " on " + U(String(c.pageSize)));
    ASSERT_GE(Model().SetCurrentValue(L"*PageSize", c.pageSize), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQPrintSize", c.printSize), 0);
    dialogs.requests.clear();
    page->EditPaperSize(9003);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].form, BmPaperDialogRequest::CoverMedia);
    EXPECT_EQ(U(dialogs.requests[0].pageSizeKey), "*ZQPrintSize");
    EXPECT_EQ(U(dialogs.requests[0].catalogSize), c.catalogSize);
    EXPECT_EQ(U(Now(L"*ZQPrintSize")), U(String(c.printSize))) << "Cancel keeps the choice";
  }
}

// The cover medium's "Same as body" stands behind the catalog entry and its
// separator, or first on a printer without a paper catalog; it is found at
// its place, chosen by keys it writes "-1" and the refresh selects it there.
TEST_F(BookletGui, TheCoverMediumFindsSameAsBodyAtItsPlace) {
  struct Case {
    const char* name;
    bool catalog;
    int place;
  };
  const Case cases[] = {{"with the catalog", true, 2}, {"without the catalog", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.catalog) {
      // The description without its "*ZQPCMID" setting.
      std::string text = qvtest::ReadFile(qvtest::Fixture("booklet/booklet.ppd"));
      const auto from = text.find("*%ZqnFlags *ZQPCMID");
      const std::string close = "*CloseUI: *ZQPCMID\n";
      const auto to = text.find(close);
      ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
      text.erase(from, to + close.size() - from);
      const std::string copy = m_dir->Utf8() + "/no-catalog.ppd";
      ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(copy.c_str()), text + "*%ZqnSpecialOption *BookletMaker3 True\n"));
      beforeInit = [copy](qvtest::FakeTable& t) { t.server.serverData = "Demo1" + copy; };
    }
    Start(30);
    ASSERT_EQ(Model().FindControl(L"*ZQPCMID") != nullptr, c.catalog);
    Build();
    auto* media = dynamic_cast<QVUIBMPaperSize*>(page->FindControlByKey(L"*ZQCoverSizePCMID"));
    ASSERT_NE(media, nullptr);
    const std::vector<std::string> items = Items(media);
    ASSERT_GT(int(items.size()), c.place) << ::testing::PrintToString(items);
    EXPECT_EQ(items[std::size_t(c.place)], "Same as body") << ::testing::PrintToString(items);
    EXPECT_EQ(media->FindDocumentSizeItem(), c.place);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQCoverSizePCMID", L"101"), 0);
    media->RefreshSelection();
    ChooseWithKeys(media, "Same as body");
    EXPECT_EQ(U(Now(L"*ZQCoverSizePCMID")), "-1");
    media->RefreshSelection();
    EXPECT_EQ(media->GetSelectedIndex(), c.place);
    wxString shown;
    media->GetValueText(shown);
    EXPECT_EQ(shown, "Same as body");
    // The next case starts a session of its own.
    SetBmPaperDialogs(m_previousDialogs);
    QVUIComboBox::SetCustomSizeDialog(m_dialog);
    QVUIComboBox::SetCatalogPicker(m_picker);
    CloseBookletJob(kInstance, top);
    top = nullptr;
    beforeInit = nullptr;
  }
}

// While the cover medium is a catalog entry, the page size and the cover
// tray do not constrain each other; with "Same as body" they do.
TEST_F(BookletGui, ACatalogCoverMediumSuspendsThePageSizeAndCoverTrayConstraints) {
  Start(30,
        "*UIConstraints: *PageSize Letter *ZQBookCoverTray Tray3\n"
        "*UIConstraints: *ZQBookCoverTray Tray3 *PageSize Letter\n");
  Build();
  auto* media = dynamic_cast<QVUIBMPaperSize*>(page->FindControlByKey(L"*ZQCoverSizePCMID"));
  ASSERT_NE(media, nullptr);
  ZQControlInfo& m = Model();
  auto trayHeldBack = [&] {
    bool c = false;
    m.IsOptionConstrainedBy(StringPair(L"*ZQBookCoverTray", L"Tray3"), StringPair(L"*PageSize", L"Letter"), c);
    return c;
  };
  ASSERT_TRUE(trayHeldBack());
  ASSERT_GE(m.SetCurrentValue(L"*ZQCoverSizePCMID", L"101"), 0);
  media->RefreshSelection();
  EXPECT_FALSE(trayHeldBack()) << "a catalog entry is the cover medium";
  ChooseWithKeys(media, "Same as body");
  ASSERT_EQ(U(Now(L"*ZQCoverSizePCMID")), "-1");
  EXPECT_TRUE(trayHeldBack()) << "the body's paper is the cover medium";
}

// The calculated cover size keeps the session's five most recent sizes,
// newest first; a size shown again keeps its place; a new choice of the
// session lists them too.
TEST_F(BookletGui, TheCalculatedCoverSizeKeepsTheSessionsFiveRecentSizes) {
  calculatedCover = true;
  Start(40, "*%ParamCustomCoverSize Width: 1 points 300 1400\n"
            "*%ParamCustomCoverSize Height: 2 points 400 1900\n");
  Build();
  auto* cover = dynamic_cast<QVUIBMCalcCoverSize*>(page->cover);
  ASSERT_NE(cover, nullptr);
  const int fixed = cover->GetFixedItemCount();
  auto recent = [&](QVUIBMPaperSize* choice) {
    std::vector<std::string> items = Items(choice);
    items.erase(items.begin(), items.begin() + std::min<std::size_t>(items.size(), std::size_t(fixed)));
    return items;
  };
  auto show = [&](const wchar_t* size) {
    ASSERT_GE(Model().SetCurrentValue(L"*ZQBookCoverSize", size), 0);
    ASSERT_TRUE(cover->RefreshSelection());
  };
  for (const wchar_t* size : {L"700 1000", L"710 1000", L"720 1000", L"730 1000", L"740 1000", L"750 1000"})
    show(size);
  std::vector<std::string> shown = recent(cover);
  ASSERT_EQ(shown.size(), 5u) << ::testing::PrintToString(Items(cover));
  EXPECT_NE(shown.front().find("750"), std::string::npos) << shown.front();
  EXPECT_NE(shown.back().find("710"), std::string::npos) << "the oldest of six is gone: " << shown.back();
  ASSERT_EQ(session->RecentCustomSizes().size(), 5u);
  // Shown again, a recent size keeps its place.
  show(L"730 1000");
  EXPECT_EQ(recent(cover), shown);
  wxString text;
  cover->GetValueText(text);
  EXPECT_NE(text.Find("730"), wxNOT_FOUND);
  // Another cover-size choice of the session.
  auto* other = new QVUIBMCalcCoverSize(kInstance, top, L"*ZQBookCoverSize", true, 0x3000);
  EXPECT_EQ(recent(other), shown);
  other->Destroy();
}

// OK of the body dialog applies its settings; the page-size choice's links
// (which hand the body and cover sizes to the calculator) run only when the
// dialog changed the page size.
TEST_F(BookletGui, TheBodyDialogRunsThePageSizeLinksOnlyForANewPageSize) {
  Start(40);
  Build();
  Choose(TypeList(), 3);
  ASSERT_TRUE(page->IsOneUpPerfect());
  page->SetEditIds(9001, 9002, 9003);
  ASSERT_EQ(U(Now(L"*PageSize")), "Letter");
  auto sizeCalls = [&] {
    return std::count_if(calculator.calls.begin(), calculator.calls.end(),
                         [](const std::string& c) { return c.rfind("size ", 0) == 0; });
  };
  struct Case {
    const char* name;
    const wchar_t* pageSize;
    const wchar_t* duplex;
    bool linksRun;
  };
  const Case cases[] = {
      {"only the duplex", L"Letter", L"LongEdge", false},
      {"a new page size", L"Tabloid", L"False", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calculator.calls.clear();
    dialogs.end = ID_DIALOG_OK;
    dialogs.answer = {StringPair(L"*PageSize", c.pageSize), StringPair(L"*ZQDuplex", c.duplex)};
    EXPECT_EQ(page->EditPaperSize(9001), 0);
    EXPECT_EQ(U(Now(L"*ZQDuplex")), U(String(c.duplex)));
    EXPECT_EQ(U(Now(L"*PageSize")), U(String(c.pageSize)));
    if (c.linksRun) {
      EXPECT_TRUE(calculator.Called("size 109 Tabloid")) << ::testing::PrintToString(calculator.calls);
      EXPECT_TRUE(std::any_of(calculator.calls.begin(), calculator.calls.end(),
                              [](const std::string& call) { return call.rfind("size 110 ", 0) == 0; }))
          << ::testing::PrintToString(calculator.calls);
    } else {
      EXPECT_EQ(sizeCalls(), 0) << ::testing::PrintToString(calculator.calls);
    }
    EXPECT_FALSE(page->IsOneUpLinking());
  }
}

}  // namespace

namespace {

// The booklet's paper dialogs as the program installs them, over a flat
// catalog: 101 Letter (612 x 792, which the calculator double accepts) and
// 102 A4 (595 wide, refused).
class BookletDialogsGui : public BookletGui {
 protected:
  void StartWithCatalog(const std::string& lines = std::string(), int type = 3) {
    Start(40, lines);
    ZQControlInfo& m = Model();
    for (const wchar_t* key : {L"*PageSize", L"*ZQPCMID", L"*ZQDuplex"})
      if (ZQControl* c = m.FindControl(key)) c->AppendListValue(L"ImposeMixedMedia");
    m.SetPaperCatalogFamilyInfo(new ZQPaperCatalogInfo(&m));
    Add(L"101", "Plain Letter", L"Letter");
    Add(L"102", "Gloss A4", L"A4");
    ASSERT_EQ(m.SetPaperCatalogData({{L"DescriptiveName", L"Name"}}, media, true, true, nullptr, nullptr), ZQ_OK);
    InstallBmPaperDialogs();
    Build();
    Choose(TypeList(), type);
    page->SetEditIds(9001, 9002, 9003);
  }
  void TearDown() override {
    BookletGui::TearDown();
    for (auto& e : media) delete e.second;
  }
  void Add(const wchar_t* id, const char* name, const wchar_t* size) {
    auto* e = new PCMediaEntry;
    e->name = String(name);
    e->columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", String(name));
    e->values = {StringPair(L"*PageSize", size)};
    media[id] = e;
  }
  // Runs the page's edit button with `step` inside the dialog of class T.
  template <class T>
  ZQResult Edit(int button, const std::function<void(T*)>& step) {
    bool ran = false;
    qvtest::NextModalStep modal([&] {
      T* dialog = nullptr;
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<T*>(w); d && d->IsModal()) dialog = d;
      if (!dialog) return;
      ran = true;
      qvtest::PumpEventsInAnyLoop();
      step(dialog);
      // A dialog the step left open is left as a person leaves it.
      qvtest::LeaveByEscape(dialog, ID_DIALOG_CANCEL);
    });
    const ZQResult r = page->EditPaperSize(button);
    EXPECT_TRUE(ran);
    return r;
  }
  std::map<String, PCMediaEntry*> media;
};

}  // namespace

TEST_F(BookletDialogsGui, TheBodyDialogChecksTheCatalogAndTheCustomSizeWithThePagesCalculator) {
  StartWithCatalog();
  ZQControlInfo& m = Model();
  const int letter = m.FindPaperCatalogEntry(L"101"), a4 = m.FindPaperCatalogEntry(L"102");
  ASSERT_GE(letter, 0);
  ASSERT_GE(a4, 0);
  const ZQResult r = Edit<QVDlgBMGlobalMedia>(9001, [&](QVDlgBMGlobalMedia* dialog) {
    EXPECT_EQ(dialog->GetTitle(), "Media");
    EXPECT_EQ(dialog->GetTrimParameter(), L'm');
    EXPECT_EQ(dialog->GetTrimCalculator(), &calculator);
    // A 1-up perfect booklet: catalog entries are checked for the body.
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")).substr(0, 13), "WrapCoverBook");
    EXPECT_EQ(dialog->CheckCatalogIndex(-1), 0);
    EXPECT_EQ(dialog->CheckCatalogIndex(letter), letter);
    EXPECT_EQ(dialog->CheckCatalogIndex(a4), -1);
    wxArrayString texts;
    texts.Add("Plain Letter");
    texts.Add("Gloss A4");
    EXPECT_TRUE(dialog->FilterChoiceTexts(L"*ZQPCMID", texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Plain Letter");
    // A custom size the calculator refuses is refused (the dialog's size
    // ranges are the body choice's, so the calculator is told to refuse);
    // the dialog's page sizes are the page's.
    m.SetCustomPageSize(L"700 1000");
    EXPECT_TRUE(dialog->IsCustomSizeAcceptable());
    const auto accepts = calculator.accepts;
    calculator.accepts = [](int32_t, double, double) { return false; };
    EXPECT_FALSE(dialog->IsCustomSizeAcceptable());
    // The custom-size dialog's request, as it rises from the size choice:
    // a refusal answers with the request's own type.
    QVUIBase* sizeChoice = dialog->FindControlForKeySide(L"*PageSize", false);
    ASSERT_NE(sizeChoice, nullptr);
    QVCatalogEvent refused = MakeRisingEvent(QVEVT_CHECK_CUSTOM_SIZE, 0, sizeChoice);
    sizeChoice->GetParent()->GetEventHandler()->ProcessEvent(refused);
    EXPECT_EQ(refused.GetId(), int(QVEVT_CHECK_CUSTOM_SIZE));
    calculator.accepts = accepts;
    QVCatalogEvent accepted = MakeRisingEvent(QVEVT_CHECK_CUSTOM_SIZE, 0, sizeChoice);
    sizeChoice->GetParent()->GetEventHandler()->ProcessEvent(accepted);
    EXPECT_EQ(accepted.GetId(), 0);
    QVCatalogEvent entry = MakeRisingEvent(QVEVT_CHECK_CATALOG_ENTRY, a4, sizeChoice);
    sizeChoice->GetParent()->GetEventHandler()->ProcessEvent(entry);
    EXPECT_EQ(entry.GetId(), -1) << "the catalog entry's check answers through the event";
    auto* size = dynamic_cast<QVUIComboBox*>(dialog->FindControlForKeySide(L"*PageSize", false));
    ASSERT_NE(size, nullptr);
    wxArrayString items;
    size->GetItemTexts(items, 0);
    ASSERT_FALSE(dialogs.requests.empty() && items.empty());
    EXPECT_NE(items.Index("Letter"), wxNOT_FOUND);
    // The catalog choice leaves out the entry the calculator refuses and
    // shows the job's entry.
    auto* catalog = dynamic_cast<QVUIComboBox*>(dialog->FindControlForKeySide(L"*ZQPCMID", false));
    ASSERT_NE(catalog, nullptr);
    ASSERT_NE(catalog->GetInnerBox(), nullptr);
    EXPECT_NE(catalog->GetInnerBox()->FindString("Plain Letter"), wxNOT_FOUND);
    EXPECT_EQ(catalog->GetInnerBox()->FindString("Gloss A4"), wxNOT_FOUND);
    wxString shownEntry;
    catalog->GetValueText(shownEntry);
    EXPECT_EQ(shownEntry, "None");
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "booklet", "bodymedia", "1-up-perfect"));
    wxWindow* ok = dialog->FindWindow(ID_DIALOG_OK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(ok));
    qvtest::PressKey(WXK_SPACE);
  });
  EXPECT_EQ(r, 0) << "OK";
  // Another booklet type: no check applies.
  ASSERT_GE(m.SetCurrentValue(L"*ZQRIPBooklet", L"PerfectRight"), 0);
  Edit<QVDlgBMGlobalMedia>(9001, [&](QVDlgBMGlobalMedia* dialog) { EXPECT_EQ(dialog->CheckCatalogIndex(a4), -2); });
}

TEST_F(BookletDialogsGui, TheCoverButtonsOpenTheCoverDialogsBookletForm) {
  StartWithCatalog();
  for (int button : {9002, 9003}) {
    SCOPED_TRACE(button);
    const ZQResult r = Edit<QVDlgMMCover>(button, [&](QVDlgMMCover* dialog) {
      EXPECT_EQ(dialog->GetTrimParameter(), L'n');
      EXPECT_EQ(dialog->GetTrimCalculator(), button == 9002 ? &calculator : nullptr)
          << "the cover medium is not checked";
      EXPECT_EQ(dialog->GetSameBox(), nullptr) << "the booklet form has no side boxes";
      ASSERT_NE(dialog->GetFrontPanel(), nullptr);
      EXPECT_EQ(dialog->GetFrontPanel()->GetFrontCoverLabel(), nullptr) << "no print sides, no cover headings";
      EXPECT_EQ(dialog->GetFrontPanel()->GetBackCoverLabel(), nullptr);
      if (button == 9002) EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "booklet", "covermedia", "cover-paper"));
      // A catalog entry leaves the booklet's page size while the size input
      // is disabled; once enabled, the entry's size applies.
      QVUIBase* size = dialog->FindControlForKeySide(L"*PageSize", false);
      ASSERT_NE(size, nullptr);
      ASSERT_NE(size->GetInnerControl(), nullptr);
      auto shown = [&] {
        wxString text;
        size->GetValueText(text);
        return text;
      };
      ASSERT_EQ(shown(), "Letter");
      if (button == 9003) {
        // A static saddle cover without a slitter: only the cover's size,
        // and no size input.
        wxArrayString items;
        size->GetItemTexts(items, 0);
        EXPECT_EQ(std::vector<wxString>(items.begin(), items.end()), std::vector<wxString>{"Letter"});
        EXPECT_FALSE(size->GetInnerControl()->IsEnabled());
      }
      size->GetInnerControl()->Enable(false);
      dialog->ShowCatalogEntry(L"102");
      EXPECT_EQ(shown(), "Letter");
      size->GetInnerControl()->Enable(true);
      dialog->ShowCatalogEntry(L"102");
      EXPECT_EQ(shown(), "A4");
      EXPECT_EQ(dialog->ReloadCatalogKeepSizeName(), int32_t(0x80000000)) << "size names only in family mode";
      // Escape from the Cancel button, reached by Tab (the switch above
      // took the focus away from the size input).
      ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->FindWindow(ID_DIALOG_CANCEL)));
      qvtest::PressKey(WXK_ESCAPE);
      qvtest::ClosesOrFails(dialog, "Escape did not close the dialog");
    });
    EXPECT_EQ(r, ZQResult(1)) << "Cancel";
  }
}

// Every temporary change around a paper dialog is undone however it ends
// (OK, Cancel, a throw): the "*InputSlot" option flag, the suspended
// pre-printed cover constraints, the exchanged custom size ranges, the
// calculator link and the job's custom page size.
TEST_F(BookletDialogsGui, EachPaperDialogsTemporaryChangesAreUndoneOnEveryEnd) {
  StartWithCatalog(
      "*%ZqnFlags *InputSlot Opsdesk\n*%ZqnGroup x KDMedia/Media:\n*OpenUI *InputSlot/Paper Source: PickOne\n*DefaultInputSlot: Auto\n"
      "*InputSlot Auto/Auto: \"\"\n*InputSlot Tray1/Tray 1: \"\"\n*CloseUI: *InputSlot\n");
  SetBmPaperDialogs(&dialogs);
  ZQControlInfo& m = Model();
  ASSERT_TRUE(page->ApplyCoverInputType(L"PrePrinted"));
  ASSERT_EQ(U(Now(L"*ZQBookCoverInType")), "PrePrinted");
  ASSERT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookL");
  ASSERT_NE(m.FindControl(L"*InputSlot"), nullptr);
  m.SetOptionFlag(L"*InputSlot", true);
  // The body choice's own range differs from the model's.
  page->body->SetCustomSizeBounds(300000, 700000, 400000, 900000, false);
  m.SetCustomPageSize(L"650 950");
  int32_t wMin = 0, wMax = 0, hMin = 0, hMax = 0;
  m.GetCustomWidthRange(wMin, wMax);
  m.GetCustomHeightRange(hMin, hMax);
  ASSERT_NE(wMin, 300000);
  // The catalog's entries are options of its own: the constraint comes after.
  ASSERT_GE(m.AddUIConstraint(StringPair(L"*ZQPCMID", L"102"), StringPair(L"*ZQDuplex", L"LongEdge"), true, 0), 0);
  auto constrained = [&] {
    bool c = false;
    m.IsOptionConstrainedBy(StringPair(L"*ZQDuplex", L"LongEdge"), StringPair(L"*ZQPCMID", L"102"), c);
    return c;
  };
  ASSERT_TRUE(constrained());
  // An end of 0 is a throw.
  for (int button : {9001, 9002, 9003})
    for (int end : {int(ID_DIALOG_OK), int(ID_DIALOG_CANCEL), 0}) {
      SCOPED_TRACE(std::to_string(button) + " ends with " + std::to_string(end));
      const bool body = button == 9001;
      bool ran = false;
      dialogs.end = end ? end : ID_DIALOG_CANCEL;
      dialogs.answer = {StringPair(L"*PageSize", L"Letter")};
      dialogs.whileOpen = [&] {
        ran = true;
        EXPECT_EQ(m.GetOptionFlag(L"*InputSlot"), body) << "off outside the body dialog";
        EXPECT_EQ(constrained(), body) << "the pre-printed cover's constraints are suspended";
        if (body) {
          int32_t lo = 0, hi = 0;
          m.GetCustomWidthRange(lo, hi);
          EXPECT_EQ(lo, 300000) << "the choice's range while open";
          EXPECT_EQ(hi, 700000);
        }
        if (!end) throw std::runtime_error("dialog failed");
      };
      if (end)
        page->EditPaperSize(button);
      else
        EXPECT_THROW(page->EditPaperSize(button), std::runtime_error);
      EXPECT_TRUE(ran);
      EXPECT_TRUE(m.GetOptionFlag(L"*InputSlot"));
      EXPECT_TRUE(constrained());
      int32_t lo = 0, hi = 0;
      m.GetCustomWidthRange(lo, hi);
      EXPECT_EQ(lo, wMin);
      EXPECT_EQ(hi, wMax);
      m.GetCustomHeightRange(lo, hi);
      EXPECT_EQ(lo, hMin);
      EXPECT_EQ(hi, hMax);
      EXPECT_FALSE(page->IsOneUpLinking());
      if (end != ID_DIALOG_OK) EXPECT_EQ(U(m.FormatCustomPageSize(-1)), "650.000 950.000");
      m.SetCustomPageSize(L"650 950");
    }
  dialogs.whileOpen = nullptr;
}

// A calculated cover size named by a catalog entry: a refresh takes the
// catalog's size for it, and keeps the cover size when the catalog answers
// none (an entry the catalog no longer holds).
TEST_F(BookletDialogsGui, ACoverSizeRefreshWithoutACatalogAnswerKeepsTheCoverSize) {
  calculatedCover = true;
  StartWithCatalog();
  ASSERT_NE(page->cover, nullptr);
  ASSERT_EQ(page->cover->GetControlKind(), 63);
  ZQControlInfo& m = Model();
  String letter;
  bool custom = false;
  ASSERT_GE(m.QueryPaperCatalog(L"101", letter, custom), 0);
  ASSERT_FALSE(letter.empty());
  struct Case {
    const wchar_t* id;
    std::string size;
  };
  const Case cases[] = {{L"101", U(letter)}, {L"109", "700 1000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.id));
    ASSERT_GE(m.SetCurrentValue(L"*ZQBookCoverSize", L"700 1000"), 0);
    // The job names the entry (one the catalog lists no more, too).
    m.SetJobValues(0, {KeyValuePair(L"*ZQCoverSizePCMID", c.id)}, {}, false);
    m.MergeSelectedJobValues();
    ASSERT_EQ(U(Now(L"*ZQCoverSizePCMID")), U(c.id));
    page->cover->RefreshCustomItem();
    EXPECT_EQ(U(Now(L"*ZQBookCoverSize")), c.size);
  }
}

// The calculated cover size takes the size the job's body calls for, shows
// it and carries it to the cover entry; while a catalog entry names the
// cover it changes nothing.
TEST_F(BookletDialogsGui, TheCalculatedCoverSizeTakesTheBodysCoverSizeUnlessACatalogEntryNamesIt) {
  calculatedCover = true;
  StartWithCatalog("*%ParamCustomCoverSize Width: 1 points 300 1400\n"
                   "*%ParamCustomCoverSize Height: 2 points 400 1900\n");
  auto* cover = dynamic_cast<QVUIBMCalcCoverSize*>(page->cover);
  ASSERT_NE(cover, nullptr);
  ZQControlInfo& m = Model();
  page->ApplyCoverToMixedMedia();
  String body;
  session->GetPageSizeValue(body, 0);
  const String calculated = m.GetBookletCoverSize(body, -1);
  ASSERT_FALSE(calculated.empty());
  ASSERT_FALSE(bmctl::IsZeroSizeText(calculated));
  ASSERT_NE(U(Now(L"*ZQBookCoverSize")), U(calculated));
  cover->ApplyCalculatedSize();
  EXPECT_EQ(U(Now(L"*ZQBookCoverSize")), U(calculated));
  EXPECT_EQ(U(cover->GetLastCalculatedSize()), U(calculated));
  wxString shown;
  cover->GetValueText(shown);
  EXPECT_FALSE(shown.empty());
  int32_t kind = 0;
  std::vector<StringPair> entry;
  ASSERT_TRUE(m.GetMixedMediaInfo()->FindImposeCoverEntry(kind, entry, -1));
  EXPECT_TRUE(std::any_of(entry.begin(), entry.end(), [&](const StringPair& p) {
    return bmctl::SameSizeTexts(p.value, calculated);
  })) << "the cover entry holds the size";
  // A catalog entry names the cover.
  ASSERT_GE(m.SetCurrentValue(L"*ZQCoverSizePCMID", L"101"), 0);
  cover->UpdateCatalogLabel();
  ASSERT_TRUE(cover->HasCatalogLabelText());
  ASSERT_GE(m.SetCurrentValue(L"*ZQBookCoverSize", L"700 1000"), 0);
  cover->ApplyCalculatedSize();
  EXPECT_EQ(U(Now(L"*ZQBookCoverSize")), "700 1000");
}

// On the 1-up perfect book bound right, the body size from the paper
// catalog by keys: the job takes the entry and its size, the choice names
// the entry, and the calculator gets the body's new size.
TEST_F(BookletDialogsGui, ACatalogBodySizeOfTheRightBoundOneUpBookGoesToTheCalculator) {
  StartWithCatalog();
  Choose(BindingList(), 2);
  ASSERT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookR");
  ChooseWithKeys(page->body, "Tabloid");
  ASSERT_EQ(U(Now(L"*PageSize")), "Tabloid");
  int picks = 0;
  QVUIComboBox::SetCatalogPicker([&](wxWindow*, int, String& id) {
    ++picks;
    id = L"101";
    return true;
  });
  calculator.calls.clear();
  ChooseWithKeys(page->body, "Select From Paper Catalog...");
  QVUIComboBox::SetCatalogPicker(nullptr);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "101");
  EXPECT_EQ(U(Now(L"*PageSize")), "Letter") << "the entry's size";
  EXPECT_TRUE(page->body->HasCatalogLabelText());
  EXPECT_TRUE(calculator.Called("size 109 Letter")) << ::testing::PrintToString(calculator.calls);
  EXPECT_FALSE(page->IsOneUpLinking());
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "groups", "1-up-right-catalog-body"));
}

namespace {

// The job with a custom page size of its own (650 x 950 points), on it or on
// another page size, and a custom cover size (700 x 1000).
void PutJobOnCustomSizes(ZQControlInfo& m, BmGroupControlBase* page,
                         const String& pageSize = ZQControlInfo::GetCustomPageSizeOption()) {
  ASSERT_GE(m.SetCurrentValue(L"*PageSize", pageSize), 0);
  m.SetCustomPageSize(L"650 950");
  ASSERT_GE(m.SetCurrentValue(L"*ZQBookCoverSize", L"700 1000"), 0);
  page->ApplyCoverToMixedMedia();
  page->RefreshAll();
  page->RefreshAllControls();
}

QVUIPageSize* SizeChoiceOf(QVDlgMixedMedia* dialog) {
  return dynamic_cast<QVUIPageSize*>(dialog->FindControlForKeySide(L"*PageSize", false));
}

}  // namespace

// Cancel, by key, of each of the three dialogs after a new custom size from
// the dialog's "Custom..." button: the job keeps its own custom page size,
// on its custom page or on Letter.
TEST_F(BookletDialogsGui, CancelOfEachPaperDialogGivesTheJobItsCustomPageSizeBack) {
  StartWithCatalog("*%ZqnSpecialOption *ZQBookSaddleCoverDynamic True\n");
  QVUIComboBox::SetCustomSizeDialog([](wxWindow*, CustomSizeRequest& r) {
    r.sizeText = L"640 900";
    return true;
  });
  struct Case {
    int button;
    const char* name;
    const wchar_t* pageSize;
  };
  const Case cases[] = {
      {9001, "body on its custom size", L"CustomPageSize0"},
      {9002, "cover paper on a custom page", L"CustomPageSize0"},
      {9003, "cover medium on a custom page", L"CustomPageSize0"},
      {9001, "body on Letter", L"Letter"},
      {9002, "cover paper on Letter", L"Letter"},
      {9003, "cover medium on Letter", L"Letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutJobOnCustomSizes(Model(), page, c.pageSize);
    const String jobSize = Model().FormatCustomPageSize(-1);
    ASSERT_EQ(U(jobSize), "650.000 950.000");
    String opened, edited;
    auto step = [&](QVDlgMixedMedia* dialog) {
      opened = Model().FormatCustomPageSize(-1);
      QVUIPageSize* size = SizeChoiceOf(dialog);
      ASSERT_NE(size, nullptr);
      if (c.button == 9002) {
        // The custom cover size is the dialog's size while it is open.
        String value;
        size->GetStoredValue(value);
        EXPECT_EQ(U(value), U(dialog->GetCustomSizeOption()));
      }
      ASSERT_NE(size->GetCustomButton(), nullptr);
      ASSERT_TRUE(qvtest::FocusWithKeyboard(size->GetCustomButton()));
      qvtest::PressKey(WXK_SPACE);
      ASSERT_TRUE(qvtest::PumpUntil([&] { return U(size->GetCustomSizeValue()) == "640 900"; }, 2000));
      edited = Model().FormatCustomPageSize(-1);
      qvtest::PressKey(WXK_ESCAPE);
    };
    const ZQResult r = c.button == 9001
                           ? Edit<QVDlgBMGlobalMedia>(c.button, [&](QVDlgBMGlobalMedia* d) { step(d); })
                           : Edit<QVDlgMMCover>(c.button, [&](QVDlgMMCover* d) { step(d); });
    EXPECT_EQ(r, ZQResult(1)) << "Cancel";
    if (c.button == 9002) EXPECT_EQ(U(opened), "700.000 1000.000");
    EXPECT_EQ(U(edited), "640.000 900.000") << "the dialog's size is the model's while it is open";
    EXPECT_EQ(U(Model().FormatCustomPageSize(-1)), U(jobSize));
    EXPECT_EQ(U(Now(L"*PageSize")), U(c.pageSize));
    EXPECT_EQ(U(Now(L"*ZQBookCoverSize")), "700 1000");
  }
}

// OK of the body dialog after a new custom size from its "Custom..." button:
// the job takes the dialog's size and keeps its custom page size option.
TEST_F(BookletDialogsGui, TheBodyDialogsCustomSizeIsTheJobsAfterOk) {
  StartWithCatalog();
  PutJobOnCustomSizes(Model(), page);
  QVUIComboBox::SetCustomSizeDialog([](wxWindow*, CustomSizeRequest& r) {
    r.sizeText = L"640 900";
    return true;
  });
  const ZQResult r = Edit<QVDlgBMGlobalMedia>(9001, [&](QVDlgBMGlobalMedia* dialog) {
    QVUIPageSize* size = SizeChoiceOf(dialog);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(size->GetCustomButton(), nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(size->GetCustomButton()));
    qvtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return U(size->GetCustomSizeValue()) == "640 900"; }, 2000))
        << U(size->GetCustomSizeValue());
    wxWindow* ok = dialog->FindWindow(ID_DIALOG_OK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(ok));
    qvtest::PressKey(WXK_SPACE);
  });
  EXPECT_EQ(r, 0) << "OK";
  EXPECT_EQ(U(Now(L"*PageSize")), "CustomPageSize0");
  EXPECT_EQ(U(Model().FormatCustomPageSize(-1)), "640.000 900.000");
}

// A calculated cover size: the cover dialog's size keeps the session's recent
// cover sizes and takes them by position (link 13 first), and its custom
// size is held to the cover choice's range.
TEST_F(BookletDialogsGui, TheCalculatedCoverSizesDialogKeepsRecentSizesWithinTheChoicesRange) {
  calculatedCover = true;
  StartWithCatalog("*%ParamCustomCoverSize Width: 1 points 300 1400\n"
                   "*%ParamCustomCoverSize Height: 2 points 400 1900\n");
  ASSERT_NE(page->cover, nullptr);
  ASSERT_EQ(page->cover->GetControlKind(), 63);
  QVUIBMPaperSize::Range width, height;
  bool flag = false;
  page->cover->GetCustomSizeRange(width, height, flag, false);
  ASSERT_EQ(width, QVUIBMPaperSize::Range(300000, 1400000)) << "the cover's range is the description's";
  ASSERT_EQ(height, QVUIBMPaperSize::Range(400000, 1900000));
  Edit<QVDlgMMCover>(9002, [&](QVDlgMMCover* dialog) {
    QVUIPageSize* size = SizeChoiceOf(dialog);
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->KeepsRecentSizes());
    ASSERT_FALSE(size->GetAttributes().empty());
    EXPECT_EQ(size->GetAttributes().front().type, 13);
    std::pair<int32_t, int32_t> w, h;
    bool mark = false;
    ASSERT_TRUE(size->GetCustomSizeLimits(w, h, mark, false));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    qvtest::PressKey(WXK_ESCAPE);
  });
  // The body dialog's size is the plain one.
  Edit<QVDlgBMGlobalMedia>(9001, [&](QVDlgBMGlobalMedia* dialog) {
    QVUIPageSize* size = SizeChoiceOf(dialog);
    ASSERT_NE(size, nullptr);
    EXPECT_FALSE(size->KeepsRecentSizes());
    qvtest::PressKey(WXK_ESCAPE);
  });
}

// A saddle cover that may grow, on a server without a slitter: the cover
// medium is at least the cover's size, in the offered sizes, in the custom
// size's limits and in the catalog's range.
TEST_F(BookletDialogsGui, ADynamicSaddleCoverMediumIsNeverSmallerThanTheCover) {
  StartWithCatalog("*%ZqnSpecialOption *ZQBookSaddleCoverDynamic True\n", 0);
  ASSERT_FALSE(Model().IsSaddleCoverStatic());
  ASSERT_EQ(U(Now(L"*PageSize")), "Letter");
  Edit<QVDlgMMCover>(9003, [&](QVDlgMMCover* dialog) {
    QVUIPageSize* size = SizeChoiceOf(dialog);
    ASSERT_NE(size, nullptr);
    wxArrayString items;
    size->GetItemTexts(items, 0);
    EXPECT_NE(items.Index("Letter"), wxNOT_FOUND);
    EXPECT_NE(items.Index("Tabloid"), wxNOT_FOUND);
    EXPECT_EQ(items.Index("A4"), wxNOT_FOUND) << "595 points is narrower than Letter";
    ASSERT_NE(size->GetInnerControl(), nullptr);
    EXPECT_TRUE(size->GetInnerControl()->IsEnabled());
    std::pair<int32_t, int32_t> w, h;
    bool mark = false;
    ASSERT_TRUE(size->GetCustomSizeLimits(w, h, mark, false));
    EXPECT_EQ(w.first, 612000);
    EXPECT_EQ(h.first, 792000);
    EXPECT_GT(w.second, w.first);
    auto* catalog = dynamic_cast<QVUISortPC*>(dialog->FindControlForKeySide(L"*ZQPCMID", false));
    ASSERT_NE(catalog, nullptr);
    EXPECT_FALSE(catalog->IsStaticSaddle());
    EXPECT_TRUE(catalog->GetSizeRange().InForce());
    EXPECT_EQ(catalog->GetSizeRange().width.first, 612000u);
    EXPECT_EQ(catalog->GetSizeRange().height.first, 792000u);
    EXPECT_TRUE(catalog->IsSizeFilterOn());
    ASSERT_NE(catalog->GetInnerBox(), nullptr);
    EXPECT_NE(catalog->GetInnerBox()->FindString("Plain Letter"), wxNOT_FOUND);
    EXPECT_EQ(catalog->GetInnerBox()->FindString("Gloss A4"), wxNOT_FOUND);
    // A size may grow: an empty size lets the whole catalog in again.
    catalog->OnEntryApplied(StringPair(L"*PageSize", String()), String());
    EXPECT_FALSE(catalog->IsSizeFilterOn());
    qvtest::PressKey(WXK_ESCAPE);
  });
}

// A saddle cover of fixed size: the catalog of the cover medium stays on
// the cover's size.
TEST_F(BookletDialogsGui, AStaticSaddleCoverKeepsTheCatalogOnTheCoversSize) {
  StartWithCatalog(std::string(), 0);
  ASSERT_TRUE(Model().IsSaddleCoverStatic());
  Edit<QVDlgMMCover>(9003, [&](QVDlgMMCover* dialog) {
    auto* catalog = dynamic_cast<QVUISortPC*>(dialog->FindControlForKeySide(L"*ZQPCMID", false));
    ASSERT_NE(catalog, nullptr);
    EXPECT_TRUE(catalog->IsStaticSaddle());
    EXPECT_FALSE(catalog->GetSizeRange().InForce()) << "no least size for a fixed cover";
    catalog->OnEntryApplied(StringPair(L"*PageSize", String()), String());
    EXPECT_TRUE(catalog->IsSizeFilterOn());
    ASSERT_NE(catalog->GetInnerBox(), nullptr);
    EXPECT_NE(catalog->GetInnerBox()->FindString("Plain Letter"), wxNOT_FOUND);
    EXPECT_EQ(catalog->GetInnerBox()->FindString("Gloss A4"), wxNOT_FOUND);
    qvtest::PressKey(WXK_ESCAPE);
  });
}

// OK of the cover-medium dialog after a catalog entry and a tray picked by
// keys: the cover entry holds both, the page reads the entry's catalog id
// back and the job takes the dialog's tray.
TEST_F(BookletDialogsGui, TheCoverMediumsOkReadsTheCatalogIdBackAndWritesTheTray) {
  StartWithCatalog(std::string(), 0);
  ASSERT_EQ(U(Now(L"*ZQCoverSizePCMID")), "-1");
  ASSERT_EQ(U(Now(L"*ZQBookCoverTray")), "Auto");
  const ZQResult r = Edit<QVDlgMMCover>(9003, [&](QVDlgMMCover* dialog) {
    auto* catalog = dynamic_cast<QVUIComboBox*>(dialog->FindControlForKeySide(L"*ZQPCMID", false));
    auto* tray = dynamic_cast<QVUIComboBox*>(dialog->FindControlForKeySide(L"*ZQBookCoverTray", false));
    ASSERT_NE(catalog, nullptr);
    ASSERT_NE(tray, nullptr) << "the cover entry's tray is the dialog's";
    // The catalog's list opens from the keyboard; its entry is found by
    // its initial.
    auto* pictures = dynamic_cast<CNComboBoxImage*>(catalog->GetInnerBox());
    ASSERT_NE(pictures, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(pictures->GetFace()));
    qvtest::PressKey(WXK_DOWN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return pictures->IsDropped(); }, 3000));
    qvtest::PressKey('P');
    qvtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return pictures->GetPopup() == nullptr; }, 3000));
    qvtest::PumpEventsInAnyLoop();
    ASSERT_TRUE(qvtest::ChooseRowByKeys(tray, "Tray 3"));
    wxString shown;
    catalog->GetValueText(shown);
    ASSERT_EQ(shown, "Plain Letter");
    wxWindow* ok = dialog->FindWindow(ID_DIALOG_OK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->IsEnabled());
    ASSERT_TRUE(qvtest::FocusWithKeyboard(ok));
    qvtest::PressKey(WXK_SPACE);
  });
  EXPECT_EQ(r, 0) << "OK";
  int32_t kind = 0;
  std::vector<StringPair> entry;
  ASSERT_NE(Model().GetMixedMediaInfo(), nullptr);
  ASSERT_TRUE(Model().GetMixedMediaInfo()->FindImposeCoverEntry(kind, entry, -1));
  auto inEntry = [&](const wchar_t* key) {
    for (const StringPair& p : entry)
      if (p.key == key) return U(p.value);
    return std::string();
  };
  EXPECT_EQ(inEntry(L"*ZQPCMID"), "101");
  EXPECT_EQ(inEntry(L"*ZQBookCoverTray"), "Tray3");
  EXPECT_EQ(U(Now(L"*ZQCoverSizePCMID")), "101") << "read back from the cover entry";
  EXPECT_EQ(U(Now(L"*ZQBookCoverTray")), "Tray3");
  EXPECT_EQ(U(Now(L"*PageSize")), "Letter") << "the body keeps its size";
}

namespace {

// The booklet's paper dialogs over a family catalog: Gloss (F1) comes in A4
// (12, its first member and the family's own size, which the calculator
// double refuses), Letter (11, accepted) and Letter Plus (13, a Letter
// page), Bond (F2) only in A4 (21). The description gets the size name.
class BookletFamilyDialogsGui : public BookletDialogsGui {
 protected:
  void SetUp() override {
    BookletDialogsGui::SetUp();
    // The size name of a family member, a setting of the cover entry.
    Start(40,
          "*%ZqnFlags *ZQSizeName Opsdesk|MixedMedia|MMCover|MediaKey|ImposeMMCover\n"
          "*%ZqnGroup x KDMedia/Media:\n*OpenUI *ZQSizeName/Size Name: PickOne\n*DefaultZQSizeName: Letter\n"
          "*ZQSizeName Letter/Letter: \"\"\n*ZQSizeName A4/A4: \"\"\n*CloseUI: *ZQSizeName\n");
    ZQControlInfo& m = Model();
    for (const wchar_t* key : {L"*PageSize", L"*ZQPCMID", L"*ZQDuplex"})
      if (ZQControl* c = m.FindControl(key)) c->AppendListValue(L"ImposeMixedMedia");
    Family(L"F1", "Gloss", {{L"12", L"A4"}, {L"11", L"Letter"}, {L"13", L"Letter Plus|Letter"}});
    Family(L"F2", "Bond", {{L"21", L"A4"}});
    m.m_iConfigMode = 1;
    m.SetPaperCatalogFamilyInfo(m.CreatePaperCatalogRecord());
    ASSERT_EQ(m.SetPaperCatalogData({{L"DescriptiveName", L"Name"}}, families, true, true, nullptr, nullptr), ZQ_OK);
    ASSERT_TRUE(m.IsConfigModeOn());
    InstallBmPaperDialogs();
    Build();
    Choose(TypeList(), 3);
    page->SetEditIds(9001, 9002, 9003);
  }
  void TearDown() override {
    Model().SetPaperCatalogFamilyInfo(nullptr);
    BookletDialogsGui::TearDown();
  }
  // A size "name|page size" names a size of another page size.
  PCMediaEntry* Make(const char* name, const wchar_t* size) {
    owned.emplace_back(new PCMediaEntry);
    PCMediaEntry& e = *owned.back();
    e.name = String(name);
    e.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", String(name));
    const String given(size);
    const String sizeName = given.BeforeFirst('|'), pageSize = given.Contains("|") ? String(given.AfterFirst('|')) : given;
    e.values = {StringPair(L"*PageSize", pageSize), StringPair(L"*ZQSizeName", sizeName)};
    return &e;
  }
  void Family(const wchar_t* id, const char* name, std::vector<std::pair<const wchar_t*, const wchar_t*>> members) {
    PCMediaEntry* family = Make(name, members.front().second);
    for (const auto& member : members) family->children[String(member.first)] = Make(name, member.second);
    families[String(id)] = family;
  }
  std::vector<std::unique_ptr<PCMediaEntry>> owned;
  std::map<String, PCMediaEntry*> families;
};

}  // namespace

// A family passes the calculator's check when one of its members does, for
// the body's and the cover's paper alike.
TEST_F(BookletFamilyDialogsGui, AFamilyPassesTheTrimCheckByAnyOfItsMembers) {
  struct Case {
    const wchar_t* id;
    bool accepted;
  };
  const Case cases[] = {{L"F1", true}, {L"F2", false}, {L"F9", false}};
  auto check = [&](QVDlgMixedMedia* dialog, wchar_t side) {
    for (const Case& c : cases) {
      SCOPED_TRACE(U(c.id));
      EXPECT_EQ(dialog->CheckTrimSize(side, c.id, true, nullptr), c.accepted);
      const int index = Model().FindPaperCatalogEntry(c.id);
      if (index >= 0) EXPECT_EQ(dialog->CheckCatalogIndex(index), c.accepted ? index : -1);
    }
  };
  Edit<QVDlgBMGlobalMedia>(9001, [&](QVDlgBMGlobalMedia* dialog) {
    check(dialog, L'm');
    qvtest::PressKey(WXK_ESCAPE);
  });
  Edit<QVDlgMMCover>(9002, [&](QVDlgMMCover* dialog) {
    check(dialog, L'n');
    qvtest::PressKey(WXK_ESCAPE);
  });
}


// A catalog reload of the cover dialog keeps the family, and the size name
// while the reloaded list offers it; one it no longer offers gives way to
// the list's own choice instead of leaving no name shown.
TEST_F(BookletFamilyDialogsGui, TheCoverDialogsReloadKeepsAnOfferedSizeName) {
  Edit<QVDlgMMCover>(9002, [&](QVDlgMMCover* dialog) {
    QVUIBase* name = dialog->FindControlForKeySide(L"*ZQSizeName", false);
    auto* catalog = dynamic_cast<QVUIPaperCatalog*>(dialog->FindControlForKeySide(L"*ZQPCMID", false));
    ASSERT_NE(name, nullptr) << "family mode has the size name";
    ASSERT_NE(catalog, nullptr);
    ASSERT_GE(catalog->SelectEntry(L"F1"), 0);
    auto shown = [&] {
      wxString text;
      name->GetValueText(text);
      return text;
    };
    // A4 is no size of Gloss on the cover's Letter page.
    name->SetValueText("A4");
    ASSERT_EQ(shown(), "A4");
    EXPECT_EQ(dialog->ReloadCatalogKeepSizeName(), 0);
    String id;
    catalog->GetValue(id);
    EXPECT_EQ(U(id), "F1");
    wxArrayString offered;
    name->GetItemTexts(offered, 0);
    EXPECT_EQ(wxJoin(offered, '|'), "Letter|Letter Plus");
    EXPECT_EQ(shown(), "Letter");
    // Letter Plus is, and stays.
    name->SetValueText("Letter Plus");
    ASSERT_EQ(shown(), "Letter Plus");
    EXPECT_EQ(dialog->ReloadCatalogKeepSizeName(), 0);
    EXPECT_EQ(shown(), "Letter Plus");
    qvtest::PressKey(WXK_ESCAPE);
  });
}

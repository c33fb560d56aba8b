// The media panel and its dialogs as a person meets them in the driver host
// on the demo server: the window opened over the host's job, the Media tab's
// mixed-media panel driven with real keys and clicks, the media dialogs'
// questions answered both ways and what the job then holds asserted; a
// picture of each state in screenshots/media.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/listbox.h>
#include <wx/utils.h>

#include "qv2/qv2.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/media/MediaDialogs.h"
#include "quillset/ui/media/QVDialogControls.h"
#include "quillset/ui/media/QVDlgGlobalMedia.h"
#include "quillset/ui/media/QVDlgMMBlank.h"
#include "quillset/ui/media/QVDlgMMCover.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVDlgMMTab.h"
#include "quillset/ui/media/QVDlgMediaException.h"
#include "quillset/ui/media/QVTabPresets.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/media/QVUITabText.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/ui/mixedmedia/QVUIBookletMixedMedia.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/ui/papercatalog/QVDlgCustomPageSize.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/presets/DlgPresetName.h"
#include "quillset/ui/presets/PresetDescription.h"
#include "quillset/ui/presets/QVDlgPresets.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TimeText.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/RoadEnv.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

namespace personroad {

using qvtest::DriverJob;
using qvtest::FindButton;
using qvtest::FindFirst;
using qvtest::Rows;
using qvtest::Shown;
using qvtest::U;

namespace {

void Pump() { qvtest::PumpEventsInAnyLoop(); }

const ::testing::Environment* const kQuickWorkers = ::testing::AddGlobalTestEnvironment(new sdmtest::QuickProcessor);

const char kMissing[] = "The selected Paper Catalog cannot be found";

QVUIComboBox* ComboOf(QVUIMedia* panel, const wchar_t* key) {
  return panel ? dynamic_cast<QVUIComboBox*>(panel->FindKeyControl(key, 0)) : nullptr;
}

String CatalogId(QVUIMedia* panel) {
  String id;
  if (panel) ReadMediaControlValue(panel->FindKeyControl(L"*ZQPCMID", 0), id);
  return id;
}

// The focus after each of `count` Tab presses, by the key of the control
// that holds it.
std::vector<std::string> TabKeys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) {
    qvtest::PressKey(WXK_TAB);
    wxWindow* focus = KeyboardFocusWindow();
    QVUIBase* control = focus ? FindOwningControl(focus) : nullptr;
    keys.push_back(control ? U(control->GetKey()) : std::string("-"));
  }
  return keys;
}

}  // namespace

class MediaPerson : public qvtest::RoadEnv {
 protected:
  // The dialogs a test opens are its own to drive.
  void SetUp() override {
    RoadEnv::SetUp();
    answerDialogs = false;
  }
  QVUIMixedMedia* MediaPanel() { return FindFirst<QVUIMixedMedia>(Tab(L"KDMedia")); }
  ZQMixedMediaInfo* Media() { return M().GetMixedMediaInfo(); }
  // The shared list's entries: kind, range text, settings as "key=value".
  struct Entry {
    int32_t kind = 0;
    String text;
    std::vector<StringPair> settings;
    String Value(const wchar_t* key) const { return FindPairValue(KeyValuePairList(settings.begin(), settings.end()), key); }
  };
  std::vector<Entry> Entries() {
    std::vector<Entry> out;
    for (int32_t i = 0; Media(); ++i) {
      Entry e;
      if (!Media()->GetEntry(i, e.kind, e.settings, e.text, -1)) break;
      if (e.kind != MMDocument) out.push_back(e);
    }
    return out;
  }

  // The range typed into the page-range dialog, added with Enter, and the
  // dialog closed with Escape.
  static void AddRangeAndClose(QVDlgMMPageRange& d, const char* range) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetRangeField()->GetText()));
    qvtest::TypeText(range);
    qvtest::PressKey(WXK_RETURN);
    qvtest::PressKey(WXK_ESCAPE);
  }

  // A new page range added through its dialog: `fill` sets the dialog's
  // fields as a person does, then the range is typed, added and the dialog
  // closed. The panel's entries after it.
  std::vector<Entry> AddNewRange(const std::function<void(QVDlgMMPageRange&)>& fill, const char* range) {
    QVUIMixedMedia* panel = MediaPanel();
    if (!panel) return ADD_FAILURE() << "no mixed-media panel", std::vector<Entry>();
    qvtest::DialogStep<QVDlgMMPageRange> add([&](QVDlgMMPageRange& d) {
      fill(d);
      AddRangeAndClose(d, range);
    });
    if (!qvtest::PressByKeys(panel->GetButton(panel->GetNewRangeID())) || !add.ran)
      return ADD_FAILURE() << "New Page Range opened no dialog", std::vector<Entry>();
    return Entries();
  }
  // A width and a height typed over the custom size dialog's fields.
  static void TypeCustomSize(QVDlgCustomPageSize& c, const char* width, const char* height) {
    ASSERT_TRUE(qvtest::TypeInto(c.GetWidthField()->GetInnerControl(), width));
    ASSERT_TRUE(qvtest::TypeInto(c.GetHeightField()->GetInnerControl(), height));
  }

  // The row of the panel's list clicked, and the poll that follows the
  // selection given its time.
  void ClickRow(QVUIMixedMedia* panel, long row) {
    wxListCtrl* list = panel->GetList();
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(row, rect));
    qvtest::ClickOn(list, wxPoint(rect.x + 20, rect.y + rect.height / 2));
    wxWindow* edit = panel->GetButton(panel->GetEditID());
    qvtest::PumpUntil([&] { return edit && edit->IsEnabled(); }, 4000);
  }
};

// New Page Range and Edit open their dialog without a question, the media
// choice lists the server's catalog media, Add Definition waits for a range,
// Alt+E edits the selected row and a cancelled Edit leaves it selected; no
// letter deletes it (Alt+L once did, with no question), the Delete button
// pressed by keys does.
TEST_F(MediaPerson, ANewPageRangeAndItsEditOpenWithoutAQuestionOnTheServersMedia) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Prompts().size(), 0u) << "the Media tab asks nothing";
    auto* edit = dynamic_cast<wxButton*>(panel->GetButton(panel->GetEditID()));
    auto* remove = dynamic_cast<wxButton*>(panel->GetButton(panel->GetDeleteID()));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(edit->GetLabel(), "&Edit...");
    EXPECT_EQ(remove->GetLabel(), "Delete");
    ASSERT_NE(panel->GetButton(panel->GetDefineCoverID()), nullptr) << "the demo offers covers";
    ASSERT_NE(panel->GetButton(panel->GetNewInsertID()), nullptr) << "and inserts";
    ASSERT_NE(panel->GetButton(panel->GetNewTabID()), nullptr) << "and tabs";

    qvtest::DialogStep<QVDlgMMPageRange> add([&](QVDlgMMPageRange& d) {
      EXPECT_EQ(Prompts().size(), 0u) << "opening asks nothing";
      QVUIMedia* media = d.GetFrontPanel();
      const std::vector<std::string> rows = Rows(ComboOf(media, L"*ZQPCMID"));
      EXPECT_NE(std::find(rows.begin(), rows.end(), "Plain Letter"), rows.end());
      EXPECT_NE(std::find(rows.begin(), rows.end(), "Tab Letter"), rows.end());
      EXPECT_EQ(CatalogId(media), String(L"*")) << "the document's own media to start with";
      wxWindow* action = d.GetActionButton()->GetInnerControl();
      EXPECT_FALSE(action->IsEnabled()) << "no range yet";
      ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetRangeField()->GetText()));
      qvtest::TypeText("1-2");
      EXPECT_TRUE(action->IsEnabled());
      qvtest::PressKey(WXK_BACK);
      qvtest::PressKey(WXK_BACK);
      qvtest::PressKey(WXK_BACK);
      EXPECT_EQ(d.GetRangeField()->GetText()->GetValue(), "");
      EXPECT_FALSE(action->IsEnabled()) << "an emptied range adds nothing";
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-range", "empty"));
      qvtest::TypeText("1-2");
      qvtest::PressKey(WXK_RETURN);
      EXPECT_EQ(d.GetStoredCount(), 1);
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-range", "added"));
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetNewRangeID())));
    EXPECT_TRUE(add.ran);
    EXPECT_EQ(Prompts().size(), 0u);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].text, String(L"1-2"));
    ASSERT_EQ(panel->GetList()->GetItemCount(), 1);

    ClickRow(panel, 0);
    ASSERT_TRUE(edit->IsEnabled());
    qvtest::DialogStep<QVDlgMMPageRange> editing([&](QVDlgMMPageRange& d) {
      EXPECT_EQ(Prompts().size(), 0u) << "Edit asks nothing either";
      EXPECT_EQ(d.GetRangeField()->GetText()->GetValue(), "1-2");
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-range", "edit"));
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::PressByKeys(edit));
    EXPECT_TRUE(editing.ran);
    // The keyboard is back in the window, on the Edit button.
    EXPECT_TRUE(qvtest::ActivateWindow(Window()));
    EXPECT_EQ(wxWindow::FindFocus(), edit) << "a cancelled Edit gives the focus back to its button";
    EXPECT_EQ(panel->GetSelectedRows(), (std::vector<int32_t>{0})) << "a cancelled Edit keeps its row";
    EXPECT_TRUE(edit->IsEnabled());
    EXPECT_TRUE(qvtest::SaveScreenshot(Window(), "media", "person-panel", "edited"));

    // The media exceptions the host opens: their compact panel's Edit by its
    // mnemonic, Delete by its button.
    qvtest::DialogStep<QVDlgMediaException> exceptions([&](QVDlgMediaException& d) {
      auto* compact = dynamic_cast<QVUIMixedMedia*>(d.GetPanel());
      ASSERT_NE(compact, nullptr);
      ASSERT_EQ(compact->GetList()->GetItemCount(), 1);
      ClickRow(compact, 0);
      qvtest::DialogStep<QVDlgMMPageRange> byKey([&](QVDlgMMPageRange& range) { qvtest::PressKey(WXK_ESCAPE); });
      qvtest::PressKey('e', wxMOD_ALT);
      EXPECT_TRUE(byKey.ran) << "Alt+E edits";
      EXPECT_EQ(compact->GetSelectedRows(), (std::vector<int32_t>{0}));
      qvtest::PressKey('l', wxMOD_ALT);
      EXPECT_EQ(compact->GetList()->GetItemCount(), 1) << "Alt+L deletes nothing";
      EXPECT_TRUE(qvtest::PressByKeys(compact->GetButton(compact->GetDeleteID())));
      EXPECT_EQ(compact->GetList()->GetItemCount(), 0) << "the Delete button deletes";
      EXPECT_EQ(wxWindow::FindFocus(), compact->GetList()) << "the keyboard goes from the disabled button to the list";
      qvtest::PressKey(WXK_ESCAPE);
    });
    int32_t cancelled = 0;
    EXPECT_EQ(QV2OpenMediaExceptionUI(Slot(), 0, &cancelled), 0);
    EXPECT_TRUE(exceptions.ran);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Entries().size(), 1u) << "anything but OK puts the entries back";
    // The host's dialog gone, the person clicks back into the window.
    ClickRow(panel, 0);
  });
}

// A job whose catalog entry the server's catalog lacks is asked about once;
// Yes takes "Not defined", No leaves the job's entry; the media dialogs then
// ask nothing.
class MissingEntry : public MediaPerson, public ::testing::WithParamInterface<int> {};

TEST_P(MissingEntry, IsAskedAboutOnceAndTheAnswerHolds) {
  answer = GetParam();
  ASSERT_TRUE(Begin(DriverJob({{"ZQPCMID", "999"}})));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Asked(kMissing), 1u) << "one question";
    auto* catalog = FindFirst<QVUIPaperCatalog>(Tab(L"KDMedia"));
    ASSERT_NE(catalog, nullptr);
    if (answer == wxYES) {
      EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");
      EXPECT_EQ(Shown(catalog), "Not defined");
    } else {
      EXPECT_EQ(U(Now(L"*ZQPCMID")), "999") << "No leaves the job";
    }
    EXPECT_TRUE(qvtest::SaveScreenshot(Window(), "media", "person-missing", answer == wxYES ? "yes" : "no"));
    qvtest::DialogStep<QVDlgMMPageRange> add([&](QVDlgMMPageRange& d) { qvtest::PressKey(WXK_ESCAPE); });
    ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetNewRangeID())));
    EXPECT_TRUE(add.ran);
    EXPECT_EQ(Asked(kMissing), 1u) << "the page-range dialog asks nothing";
  });
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingEntry, ::testing::Values(int(wxYES), int(wxNO)),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == wxYES ? "Yes" : "No"; });

// A job's entry the catalog has is no question: the catalog comes on first
// use and shows it.
TEST_F(MediaPerson, AJobsCatalogEntryIsShownOnceTheCatalogCame) {
  ASSERT_TRUE(Begin(DriverJob({{"ZQPCMID", "5"}, {"ZQMediaWeight", "80"}})));
  Show([&] {
    auto* catalog = FindFirst<QVUIPaperCatalog>(Tab(L"KDMedia"));
    ASSERT_NE(catalog, nullptr);
    EXPECT_TRUE(Prompts().empty()) << U(Prompts().empty() ? String() : String(Prompts().front()));
    EXPECT_EQ(Shown(catalog), "Plain Letter");
    EXPECT_EQ(U(Now(L"*ZQPCMID")), "5");
  });
}

// A weight the chosen medium does not have: the page-range dialog's catalog
// shows "Not defined", and the entry is stored without that medium.
TEST_F(MediaPerson, AWeightMovedAwayFromTheChosenMediumShowsNotDefined) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    const std::vector<Entry> entries = AddNewRange([&](QVDlgMMPageRange& d) {
      QVUIMedia* media = d.GetFrontPanel();
      ASSERT_TRUE(qvtest::ChooseRow(ComboOf(media, L"*ZQPCMID"), "Plain Letter"));
      EXPECT_EQ(CatalogId(media), String(L"5"));
      EXPECT_EQ(U(Shown(media->FindKeyControl(L"*ZQMediaWeight", 0))), "80 g/m\u00b2") << "the medium's weight";
      ASSERT_TRUE(qvtest::ChooseRow(ComboOf(media, L"*ZQMediaWeight"), wxString::FromUTF8("121-176 g/m\u00b2")));
      EXPECT_EQ(Shown(media->FindKeyControl(L"*ZQPCMID", 0)), "Not defined");
      EXPECT_EQ(CatalogId(media), String(L"-1"));
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-range", "not-defined"));
    }, "3-4");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Value(L"*ZQMediaWeight"), String(L"121-176"));
    EXPECT_EQ(entries[0].Value(L"*ZQPCMID"), String(L"-1")) << "never the medium beside a weight it lacks";
  });
}

// The whole job's Media dialog over a job on a catalog medium: it shows the
// job's medium, a weight the medium lacks shows "Not defined", and Cancel
// gives the job back.
TEST_F(MediaPerson, TheWholeJobsMediaDialogShowsNotDefinedForAMovedWeight) {
  ASSERT_TRUE(Begin(DriverJob({{"ZQPCMID", "5"}, {"ZQMediaWeight", "80"}})));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(U(Now(L"*ZQPCMID")), "5");
    const String weightBefore = Now(L"*ZQMediaWeight");
    qvtest::DialogStep<QVDlgGlobalMedia> whole([&](QVDlgGlobalMedia& d) {
      auto* media = FindFirst<QVUIMedia>(&d);
      ASSERT_NE(media, nullptr);
      EXPECT_EQ(Shown(media->FindKeyControl(L"*ZQPCMID", 0)), "Plain Letter") << "the job's medium";
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-global", "opened"));
      ASSERT_TRUE(qvtest::ChooseRow(ComboOf(media, L"*ZQMediaWeight"), wxString::FromUTF8("121-176 g/m\u00b2")));
      EXPECT_EQ(Shown(media->FindKeyControl(L"*ZQPCMID", 0)), "Not defined");
      EXPECT_EQ(CatalogId(media), String(L"-1"));
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-global", "not-defined"));
      qvtest::PressKey(WXK_ESCAPE);
    });
    int32_t cancelled = 0;
    EXPECT_EQ(QV2OpenGlobalMediaUI(Slot(), 0, &cancelled), 0);
    EXPECT_TRUE(whole.ran);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Now(L"*ZQMediaWeight"), weightBefore) << "Cancel gives the job back";
    EXPECT_EQ(U(Now(L"*ZQPCMID")), "5");
  });
}

// OK after a weight the job's medium lacks: the job holds the weight
// without the medium.
TEST_F(MediaPerson, TheWholeJobsMediaDialogStoresNoMediumBesideAWeightItLacks) {
  ASSERT_TRUE(Begin(DriverJob({{"ZQPCMID", "5"}, {"ZQMediaWeight", "80"}})));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    qvtest::DialogStep<QVDlgGlobalMedia> whole([&](QVDlgGlobalMedia& d) {
      auto* media = FindFirst<QVUIMedia>(&d);
      ASSERT_NE(media, nullptr);
      ASSERT_TRUE(qvtest::ChooseRow(ComboOf(media, L"*ZQMediaWeight"), wxString::FromUTF8("121-176 g/m\u00b2")));
      EXPECT_EQ(Shown(media->FindKeyControl(L"*ZQPCMID", 0)), "Not defined");
      ASSERT_TRUE(qvtest::PressByKeys(FindButton(&d, ID_DIALOG_OK)));
    });
    int32_t cancelled = 1;
    EXPECT_EQ(QV2OpenGlobalMediaUI(Slot(), 0, &cancelled), 0);
    EXPECT_TRUE(whole.ran);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(U(Now(L"*ZQMediaWeight")), "121-176");
    EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1") << "never the medium beside a weight it lacks";
    EXPECT_EQ(Shown(FindFirst<QVUIPaperCatalog>(Tab(L"KDMedia"))), "Not defined");
    EXPECT_TRUE(qvtest::SaveScreenshot(Window(), "media", "person-global", "weight-ok"));
  });
}

// The whole job's Media dialog: a catalog entry chosen there stays chosen,
// its media keys show the entry's values, OK hands them to the job and
// Cancel gives the job back.
class WholeJobEntry : public MediaPerson, public ::testing::WithParamInterface<bool> {};

TEST_P(WholeJobEntry, AChosenEntryIsShownAndOkHandsItToTheJob) {
  const bool ok = GetParam();
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    const String idBefore = Now(L"*ZQPCMID");
    const String weightBefore = Now(L"*ZQMediaWeight");
    ASSERT_NE(U(weightBefore), "80");
    qvtest::DialogStep<QVDlgGlobalMedia> whole([&](QVDlgGlobalMedia& d) {
      auto* media = FindFirst<QVUIMedia>(&d);
      ASSERT_NE(media, nullptr);
      ASSERT_TRUE(qvtest::ChooseRow(ComboOf(media, L"*ZQPCMID"), "Plain Letter"));
      EXPECT_EQ(Shown(media->FindKeyControl(L"*ZQPCMID", 0)), "Plain Letter") << "the chosen entry stays";
      EXPECT_EQ(CatalogId(media), String(L"5"));
      EXPECT_EQ(U(Shown(media->FindKeyControl(L"*ZQMediaWeight", 0))), "80 g/m\u00b2") << "the entry's weight";
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-global", "entry-chosen"));
      if (ok) {
        ASSERT_TRUE(qvtest::PressByKeys(FindButton(&d, ID_DIALOG_OK)));
      } else {
        qvtest::PressKey(WXK_ESCAPE);
      }
    });
    int32_t cancelled = ok ? 1 : 0;
    EXPECT_EQ(QV2OpenGlobalMediaUI(Slot(), 0, &cancelled), 0);
    EXPECT_TRUE(whole.ran);
    EXPECT_EQ(cancelled, ok ? 0 : 1);
    if (ok) {
      EXPECT_EQ(U(Now(L"*ZQPCMID")), "5") << "OK hands the entry to the job";
      EXPECT_EQ(U(Now(L"*ZQMediaWeight")), "80");
      auto* catalog = FindFirst<QVUIPaperCatalog>(Tab(L"KDMedia"));
      EXPECT_EQ(Shown(catalog), "Plain Letter");
    } else {
      EXPECT_EQ(Now(L"*ZQPCMID"), idBefore) << "Cancel gives the job back";
      EXPECT_EQ(Now(L"*ZQMediaWeight"), weightBefore);
    }
    EXPECT_TRUE(qvtest::SaveScreenshot(Window(), "media", "person-global", ok ? "entry-ok" : "entry-cancel"));
  });
}

INSTANTIATE_TEST_SUITE_P(Answers, WholeJobEntry, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Ok" : "Cancel"; });

// The inserts read as a person says them; a padding insert is no row, and
// the rows after it stay with their entries.
TEST_F(MediaPerson, InsertsReadAsTheirPositionsAndAPaddingInsertIsNoRow) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    qvtest::DialogStep<QVDlgMMBlank> insert([&](QVDlgMMBlank& d) {
      // After the last page.
      wxRadioButton* last = d.GetPositionRadio()->GetButtons().back();
      qvtest::ClickOn(last);
      EXPECT_TRUE(last->GetValue());
      wxChoice* where = d.GetInsertChoice()->GetChoice();
      ASSERT_TRUE(qvtest::FocusWithKeyboard(where));
      qvtest::PressKey(WXK_DOWN);
      EXPECT_EQ(where->GetSelection(), 1) << "after";
      ASSERT_TRUE(qvtest::PressByKeys(FindButton(&d, d.GetActionButtonId())));
      EXPECT_EQ(d.GetStoredCount(), 1);
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetNewInsertID())));
    ASSERT_TRUE(insert.ran);
    // Two sheets before page 5 and a padding insert, as the host hands them in.
    std::vector<int32_t> record{0};
    ASSERT_TRUE(panel->AddMediaRanges(L"Blank", L"2*^5", &record));
    ASSERT_TRUE(panel->AddMediaRanges(L"Page", L"7-8", &record));
    Media()->AddEntry(MMBlankInsert, {StringPair(L"*Padding", L"BackCover")}, L"-1", false, 1);
    panel->RebuildRows();
    Pump();
    // The padding insert's index in the model, the document entry counted.
    int32_t padding = -1;
    for (int32_t i = 0; padding < 0; ++i) {
      int32_t kind = 0;
      std::vector<StringPair> settings;
      String text;
      if (!Media()->GetEntry(i, kind, settings, text, -1)) break;
      for (const StringPair& p : settings)
        if (p.key == L"*Padding") padding = i;
    }
    ASSERT_GE(padding, 0);
    ASSERT_EQ(Entries().size(), 4u);
    QVMMListCtrl* list = panel->GetList();
    std::vector<std::string> shown;
    for (long i = 0; i < list->GetItemCount(); ++i) shown.push_back(U(list->GetItemText(i)));
    EXPECT_EQ(shown, (std::vector<std::string>{"Blank after last page", "2 Blank before 5", "7-8"}))
        << "the padding insert has no row";
    for (long i = 0; i < list->GetItemCount(); ++i)
      EXPECT_EQ(panel->EntryOfRow(int32_t(i)), int32_t(list->GetItemData(i))) << "row " << i;
    EXPECT_EQ(panel->RowOfEntry(padding), -1);
    EXPECT_TRUE(qvtest::SaveScreenshot(Window(), "media", "person-panel", "inserts"));

    ClickRow(panel, 2);
    qvtest::DialogStep<QVDlgMMPageRange> editing([&](QVDlgMMPageRange& d) {
      EXPECT_EQ(d.GetRangeField()->GetText()->GetValue(), "7-8") << "the row's own entry";
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetEditID())));
    EXPECT_TRUE(editing.ran);
  });
}

// Every dialog the Media tab opens (by its buttons, and the two the host
// opens) as a screen reader and a keyboard user meet it: each control a
// person reaches is told right over the accessibility bus, each announced
// letter reaches its own control (the buttons that close or store are
// announced, not pressed), and Tab goes round and Shift+Tab back. Escape
// then leaves the job as it was.
TEST_F(MediaPerson, EachMediaDialogIsToldRightAndReachedByKeys) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    const auto press = [&](int id) { return [&, id] { EXPECT_TRUE(qvtest::PressByKeys(panel->GetButton(id))); }; };
    int32_t cancelled = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"New Page Range", press(panel->GetNewRangeID())},
        {"New Insert", press(panel->GetNewInsertID())},
        {"Define Cover", press(panel->GetDefineCoverID())},
        {"New Tab", press(panel->GetNewTabID())},
        {"whole job's media", [&] { EXPECT_EQ(QV2OpenGlobalMediaUI(Slot(), 0, &cancelled), 0); }},
        {"media exceptions", [&] { EXPECT_EQ(QV2OpenMediaExceptionUI(Slot(), 0, &cancelled), 0); }},
    };
    for (const auto& [what, open] : openers) {
      SCOPED_TRACE(what);
      qvtest::MnemonicWalk walk;
      qvtest::DialogStep<QVDlgContainer> step([&](QVDlgContainer& d) {
        // The dialog takes the input focus as a window manager gives it.
        ASSERT_TRUE(qvtest::ActivateWindow(&d));
        EXPECT_TRUE(qvtest::CheckToldOverTheBus(&d));
        walk.root = &d;
        walk.leaveAlone = [](wxWindow* w) {
          const wxString label = wxStripMenuCodes(w->GetLabel());
          return w->GetId() == ID_DIALOG_OK || w->GetId() == ID_DIALOG_CANCEL || w->GetId() == wxID_OK ||
                 w->GetId() == wxID_CANCEL || label == "Add" || label == "Close";
        };
        EXPECT_TRUE(qvtest::PressEachMnemonic(walk));
        EXPECT_TRUE(qvtest::TabRoundTrip(&d));
        qvtest::PressKey(WXK_ESCAPE);
      });
      open();
      EXPECT_TRUE(step.ran);
    }
    EXPECT_TRUE(Entries().empty()) << "Escape stores nothing";
  });
}

// The tab dialog the New Tab button opens, with two tabs inserted by keys:
// over the accessibility bus each row's page field and text field are named
// by their columns' titles and say what they hold, and every control is told
// right (none shares its role and name with another of its own row or of
// the dialog).
TEST_F(MediaPerson, TheNewTabDialogsRowFieldsAreNamedByTheirColumns) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    qvtest::DialogStep<QVDlgMMTab> tabs([&](QVDlgMMTab& d) {
      ASSERT_TRUE(qvtest::ActivateWindow(&d));
      ASSERT_NE(d.GetInsertSpin(), nullptr);
      ASSERT_TRUE(qvtest::TypeInto(d.GetInsertSpin()->GetSpin(), "2", true));
      ASSERT_TRUE(qvtest::PressByKeys(d.GetInsertButton()->GetInnerControl()));
      ASSERT_EQ(d.GetTabList()->GetRowCount(), 2);
      Pump();
      EXPECT_TRUE(qvtest::CheckNamedForReaders(&d));
      EXPECT_TRUE(qvtest::CheckToldOverTheBus(&d));
      std::vector<std::pair<std::string, std::string>> fields;
      for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(d.GetTabList()))
        if (o.role == "text") fields.emplace_back(std::string(o.name.utf8_str()), std::string(o.text.utf8_str()));
      EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{
                            {"Page", "1"}, {"Tab Text", ""}, {"Page", "2"}, {"Tab Text", ""}}));
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-tab", "two-rows"));
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetNewTabID())));
    EXPECT_TRUE(tabs.ran);
  });
  EXPECT_TRUE(Entries().empty()) << "Escape stores nothing";
}

// The cover dialog of a job without covers: Space ticks each cover, and Tab
// then reaches every one of its settings.
TEST_F(MediaPerson, TickedCoversTakeTheFocusOnEverySetting) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    qvtest::DialogStep<QVDlgMMCover> covers([&](QVDlgMMCover& d) {
      for (bool back : {false, true}) {
        ASSERT_NE(d.GetSideBox(back), nullptr);
        ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetSideBox(back)->GetCheckBox()));
        qvtest::PressKey(WXK_SPACE);
        EXPECT_TRUE(d.GetSideBox(back)->IsChecked());
      }
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-cover", "ticked"));
      for (bool back : {false, true}) {
        ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetSideBox(back)->GetCheckBox()));
        const std::vector<std::string> keys = TabKeys(11);
        for (const char* key : {"*ZQPrintSize", "*PageSize", "*InputSlot", "*ZQDuplex", "*ZQMediaType"})
          EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << (back ? "back " : "front ") << key;
      }
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetDefineCoverID())));
    EXPECT_TRUE(covers.ran);
    EXPECT_TRUE(Entries().empty()) << "Escape stores no cover";
  });
}

// The tab dialog: its total's label, the editor's header and its empty
// rows are no Tab stops, inserted rows are; the media type's list shows
// "Transparency" whole; a walk over the dialog agrees with the job.
TEST_F(MediaPerson, TheTabDialogsTabStopsAreItsControlsAndItsRows) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    qvtest::DialogStep<QVDlgMMTab> tabs([&](QVDlgMMTab& d) {
      ASSERT_NE(d.GetTabList(), nullptr);
      wxWindow* header = d.GetTabList()->GetHeader();
      wxWindow* rows = d.GetTabList()->GetRowsPanel();
      auto inside = [](wxWindow* w, wxWindow* root) {
        for (; w; w = w->GetParent())
          if (w == root) return true;
        return false;
      };
      ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetPresets()->GetChoice()));
      for (int i = 0; i < 24; ++i) {
        qvtest::PressKey(WXK_TAB);
        wxWindow* w = KeyboardFocusWindow();
        EXPECT_FALSE(inside(w, header)) << "the header is no Tab stop";
        EXPECT_FALSE(inside(w, rows)) << "the empty rows are no Tab stop";
        EXPECT_FALSE(inside(w, d.GetTotalLabel())) << "the total is a label";
      }
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-tab", "empty"));
      // The media type's list: every row whole.
      QVUIComboBox* type = ComboOf(d.GetFrontPanel(), L"*ZQMediaType");
      ASSERT_NE(type, nullptr);
      auto* box = dynamic_cast<CNComboBox*>(type->GetInnerBox());
      ASSERT_NE(box, nullptr);
      qvtest::ClickOn(box->GetFace());
      ASSERT_NE(box->GetPopup(), nullptr);
      CNListBox* list = box->GetPopup()->GetList();
      const int at = list->FindString("Transparency");
      ASSERT_GE(at, 0);
      const wxSize text = list->GetTextExtent("Transparency");
      EXPECT_GE(list->GetClientSize().x, text.x + 2) << "wide enough";
      EXPECT_GE(list->GetClientSize().y, int(list->GetItemCount()) * list->GetItemHeight()) << "every row in sight";
      EXPECT_GE(list->GetItemHeight(), text.y + 1) << "the row takes the text's descenders";
      EXPECT_TRUE(qvtest::SaveScreenshot(box->GetPopup(), "media", "person-tab", "types"));
      qvtest::PressKey(WXK_ESCAPE);
      // Inserted tabs are reached by Tab.
      ASSERT_NE(d.GetInsertButton(), nullptr);
      ASSERT_TRUE(qvtest::PressByKeys(d.GetInsertButton()->GetInnerControl()));
      ASSERT_GE(d.GetTabList()->GetRowCount(), 1);
      bool reached = false;
      ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetPresets()->GetChoice()));
      for (int i = 0; i < 30 && !reached; ++i) {
        qvtest::PressKey(WXK_TAB);
        reached = inside(KeyboardFocusWindow(), rows);
      }
      EXPECT_TRUE(reached) << "Tab reaches the inserted row";
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-tab", "inserted"));
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetNewTabID())));
    EXPECT_TRUE(tabs.ran);
    EXPECT_TRUE(Prompts().empty()) << U(Prompts().empty() ? String() : String(Prompts().front()));
  });
}

// The tab dialog's Presets offer its saved presets; a tab attribute changed
// afterwards stays as the person chose it.
TEST_F(MediaPerson, TheTabPresetsAreOfferedAndAnAttributeChangedStays) {
  ASSERT_TRUE(Begin(DriverJob()));
  // A tab preset of this device, saved in an earlier session.
  const String file = S()->GetResourceManager()->GetTabPresetsPath();
  ASSERT_FALSE(file.empty());
  QVJob* job = S()->GetJobManager()->GetJob(S()->GetJobIndex());
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(M().BeginTemplateSnapshot(), ZQ_OK);
  ASSERT_EQ(M().AddJobTemplate(L"Five tabs",
                               {StringPair(L"TotalCuts", L"5"), StringPair(L"*ZQMediaType", L"Tab"),
                                StringPair(L"*Font", L"Helvetica"), StringPair(L"Device_Index", IntToString(job->m_iDevIndex))},
                               KeyValuePairList()),
            ZQ_OK);
  ASSERT_EQ(M().WritePresetsFile(file), ZQ_OK);
  M().RestoreTemplateSnapshot();
  Show([&] {
    QVUIMixedMedia* panel = MediaPanel();
    ASSERT_NE(panel, nullptr);
    qvtest::DialogStep<QVDlgMMTab> tabs([&](QVDlgMMTab& d) {
      wxChoice* choice = d.GetPresets()->GetChoice();
      ASSERT_NE(choice, nullptr);
      const int at = choice->FindString("   Five tabs");
      ASSERT_NE(at, wxNOT_FOUND) << "the saved tab preset is offered";
      // The preset is the list's last entry: End takes it without passing
      // the save and manage entries, which open their dialogs.
      ASSERT_EQ(at, int(choice->GetCount()) - 1);
      ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
      qvtest::PressKey(WXK_END);
      EXPECT_EQ(choice->GetSelection(), at);
      EXPECT_EQ(d.GetCutsSpin()->GetSelectedIndex(), 5) << "the preset's cut count";
      ASSERT_TRUE(qvtest::PressByKeys(d.GetInsertButton()->GetInnerControl()));
      QVUITabText* editor = d.GetTabList();
      ASSERT_GE(editor->GetRowCount(), 1);
      ASSERT_FALSE(editor->GetRowWidgets().empty());
      EXPECT_EQ(choice->GetSelection(), at) << "inserting keeps the preset";
      // The person's font for the tab: a click on its font line, Down and
      // Enter in the chooser.
      const String font = editor->GetRows()[0].style.m_szFontName;
      UITabText* row = editor->GetRowWidgets().front();
      const std::vector<int>& widths = editor->GetColumnWidths();
      const int ch = GetCharHeightForWindow(editor);
      qvtest::DialogStep<QVDlgPopup> chooser([&](QVDlgPopup& popup) {
        ASSERT_TRUE(qvtest::FocusWithKeyboard(popup.GetChoiceList()));
        qvtest::PressKey(WXK_DOWN);
        qvtest::PressKey(WXK_RETURN);
      });
      qvtest::ClickOn(row, wxPoint(widths[0] + widths[1] + editor->GetLabelWidth() + 12, 4 + ch / 2));
      qvtest::PumpUntil([&] { return chooser.ran; }, 4000);
      Pump();
      ASSERT_TRUE(chooser.ran);
      const String chosen = editor->GetRows()[0].style.m_szFontName;
      EXPECT_NE(chosen, font) << "the person's font";
      EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND) << "the tab left the preset";
      EXPECT_EQ(editor->GetRows()[0].style.m_szFontName, chosen) << "and the preset is not applied over it";
      ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
      qvtest::PressKey(WXK_END);
      ASSERT_EQ(choice->GetSelection(), at) << "the preset chosen again";
      // The person's own media type leaves the preset.
      ASSERT_TRUE(qvtest::ChooseRow(ComboOf(d.GetFrontPanel(), L"*ZQMediaType"), "Plain"));
      EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND) << "no preset is shown once a setting left it";
      String value;
      ReadMediaControlValue(d.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0), value);
      EXPECT_EQ(value, String(L"Plain")) << "and the preset is not applied over the choice";
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-tab", "preset-left"));
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetNewTabID())));
    EXPECT_TRUE(tabs.ran);
  });
}

// A tab presets file found damaged: the tab dialog says that it could not
// be read and where it is, and offers none of its presets; Save Preset keeps
// the damaged file aside under the name it gives, byte for byte, and writes
// the new preset in a new file.
TEST_F(MediaPerson, ADamagedTabPresetsFileIsToldAndKeptAsideBySave) {
  ASSERT_TRUE(Begin(DriverJob()));
  const String file = S()->GetResourceManager()->GetTabPresetsPath();
  ASSERT_FALSE(file.empty());
  QVJob* job = S()->GetJobManager()->GetJob(S()->GetJobIndex());
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(M().BeginTemplateSnapshot(), ZQ_OK);
  for (const wchar_t* title : {L"Five tabs", L"Kept tabs"})
    ASSERT_EQ(M().AddJobTemplate(title,
                                 {StringPair(L"TotalCuts", L"5"), StringPair(L"*ZQMediaType", L"Tab"),
                                  StringPair(L"Device_Index", IntToString(job->m_iDevIndex))},
                                 KeyValuePairList()),
              ZQ_OK);
  ASSERT_EQ(M().WritePresetsFile(file), ZQ_OK);
  M().RestoreTemplateSnapshot();
  const std::string good = qvtest::ReadFile(file);
  const wxString aside = file + ".damaged-1";
  const auto asked = [this](const wxString& text) {
    std::size_t n = 0;
    for (const wxString& p : Prompts()) n += p.Contains(text) ? 1 : 0;
    return n;
  };
  for (const qvtest::FileDamage& d : qvtest::DamagedForms(good, "Kept tabs")) {
    if (d.readsAsEmpty) continue;
    SCOPED_TRACE(d.name);
    std::remove(aside.utf8_str());
    const std::size_t told = asked(file + " could not be read"), kept = asked("kept as " + aside);
    ASSERT_TRUE(qvtest::WriteFile(file, d.bytes));
    Show([&] {
      QVUIMixedMedia* panel = MediaPanel();
      ASSERT_NE(panel, nullptr);
      qvtest::DialogStep<QVDlgMMTab> tabs([&](QVDlgMMTab& d2) {
        ASSERT_TRUE(qvtest::PumpUntil([&] { return asked(file + " could not be read") == told + 1; }, 5000))
            << "the dialog says so";
        wxChoice* choice = d2.GetPresets()->GetChoice();
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->FindString("   Kept tabs"), wxNOT_FOUND);
        // Save Preset, a two-word name typed whole (its blank is no name
        // character) and Enter pressed.
        qvtest::DialogStep<DlgPresetName> typed([](DlgPresetName& n) {
          ASSERT_TRUE(qvtest::FocusWithKeyboard(n.GetNameField()));
          qvtest::TypeText("Fresh tabs");
          EXPECT_EQ(n.GetNameField()->GetValue(), "Freshtabs");
          qvtest::PressKey(WXK_RETURN);
          qvtest::PumpUntil([&] { return !n.IsModal(); }, 4000);
        });
        qvtest::ChooseEntry(choice, 0);
        Pump();
        EXPECT_TRUE(typed.ran);
        EXPECT_TRUE(qvtest::PumpUntil([&] { return asked("kept as " + aside) == kept + 1; }, 5000));
        qvtest::PressKey(WXK_ESCAPE);
      });
      ASSERT_TRUE(qvtest::PressByKeys(panel->GetButton(panel->GetNewTabID())));
      EXPECT_TRUE(tabs.ran);
    });
    EXPECT_EQ(qvtest::ReadFile(aside), d.bytes) << "kept byte for byte";
    const std::string written = qvtest::ReadFile(file);
    EXPECT_NE(written.find("\"Freshtabs\""), std::string::npos) << written;
    EXPECT_EQ(written.find("Five tabs"), std::string::npos) << written;
  }
}

// A custom print size typed in its dialog shows whole in the page-range
// dialog's choice, and the entry keeps it.
TEST_F(MediaPerson, ACustomPrintSizeIsShownWholeAndKept) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    const std::vector<Entry> entries = AddNewRange([&](QVDlgMMPageRange& d) {
      auto* size = dynamic_cast<QVUIPageSize*>(d.GetFrontPanel()->FindKeyControl(L"*ZQPrintSize", 0));
      ASSERT_NE(size, nullptr);
      ASSERT_NE(size->GetCustomButton(), nullptr);
      qvtest::DialogStep<QVDlgCustomPageSize> custom([&](QVDlgCustomPageSize& c) {
        TypeCustomSize(c, "210", "297");
        EXPECT_TRUE(qvtest::SaveScreenshot(&c, "media", "person-custom", "typed"));
        qvtest::ClickOn(FindButton(&c, ID_DIALOG_OK));
      });
      ASSERT_TRUE(qvtest::PressByKeys(size->GetCustomButton()));
      ASSERT_TRUE(custom.ran);
      const wxString shown = Shown(size);
      EXPECT_TRUE(shown.StartsWith("210.00 x 297.00")) << shown.utf8_str();
      EXPECT_FALSE(shown.Contains("...")) << shown.utf8_str();
      wxWindow* face = size->GetInnerBox()->GetFace();
      ASSERT_NE(face, nullptr);
      EXPECT_GE(face->GetClientSize().x, face->GetTextExtent(shown).x) << "the whole size in sight";
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-range", "custom-size"));
    }, "5");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Value(L"*ZQPrintSize"), String(L"CustomPrintSize"));
    EXPECT_EQ(entries[0].Value(L"*CustomPrintSize"), String(L"595.276 841.890")) << "210 x 297 mm, in points";
  });
}

// Enter in a custom size field presses OK once the field's value passed its
// check: a value out of range keeps the dialog open with the field's message.
TEST_F(MediaPerson, EnterInACustomSizeFieldPressesOkAfterTheFieldsCheck) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    const std::vector<Entry> entries = AddNewRange([&](QVDlgMMPageRange& d) {
      auto* size = dynamic_cast<QVUIPageSize*>(d.GetFrontPanel()->FindKeyControl(L"*ZQPrintSize", 0));
      ASSERT_NE(size, nullptr);
      bool stayed = false;
      std::size_t messages = 0;
      qvtest::DialogStep<QVDlgCustomPageSize> custom([&](QVDlgCustomPageSize& c) {
        ASSERT_TRUE(qvtest::FocusWithKeyboard(c.GetWidthField()->GetInnerControl()));
        qvtest::PressKey('a', wxMOD_CONTROL);
        qvtest::TypeText("99999");
        const std::size_t before = Prompts().size();
        qvtest::PressKey(WXK_RETURN);
        Pump();
        stayed = c.IsModal();
        messages = Prompts().size() - before;
        EXPECT_TRUE(qvtest::SaveScreenshot(&c, "media", "person-custom", "enter-refused"));
        if (!stayed) return;
        TypeCustomSize(c, "210", "297");
        qvtest::PressKey(WXK_RETURN);
        Pump();
        if (c.IsModal()) {
          ADD_FAILURE() << "Enter left the dialog open";
          qvtest::PressKey(WXK_ESCAPE);
        }
      });
      ASSERT_TRUE(qvtest::PressByKeys(size->GetCustomButton()));
      ASSERT_TRUE(custom.ran);
      EXPECT_TRUE(stayed) << "a refused value keeps the dialog open";
      EXPECT_EQ(messages, 1u) << "with the field's message";
      const wxString shown = Shown(size);
      EXPECT_TRUE(shown.StartsWith("210.00 x 297.00")) << shown.utf8_str();
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-range", "custom-size-by-enter"));
    }, "5");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Value(L"*ZQPrintSize"), String(L"CustomPrintSize"));
    EXPECT_EQ(entries[0].Value(L"*CustomPrintSize"), String(L"595.276 841.890"));
  });
}

// A local preset's description reads as a person reads the settings: no
// mixed-media heading without mixed media, no raw chapter keys, no catalog
// id; an image shift of 25.4 mm reads 25.4 whichever key comes first.
TEST_F(MediaPerson, APresetsDescriptionReadsItsSettingsInTheirWords) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    const StringPair unit(L"*ZQImageUnit", L"MM");
    const std::vector<StringPair> offsets = {StringPair(L"*ZQImageFrontX", L"7200"),
                                             StringPair(L"*ZQImageFrontY", L"7200")};
    struct Case {
      const wchar_t* name;
      bool unitFirst;
    } cases[] = {{L"Unit first", true}, {L"Unit last", false}};
    for (const Case& c : cases) {
      KeyValuePairList settings;
      if (c.unitFirst) settings.push_back(unit);
      for (const StringPair& p : offsets) settings.push_back(p);
      if (!c.unitFirst) settings.push_back(unit);
      settings.push_back(StringPair(L"*ZQPCMID", L"-1"));
      const KeyValuePairList mixed = {StringPair(L"Chapters", L""), StringPair(L"SubsetFinishing", L"False")};
      int kind = 2;
      ASSERT_GE(M().AddTemplate(c.name, settings, mixed, kind), 0) << U(c.name);
      std::vector<String> lines;
      std::vector<T_Fonts> fonts;
      qvpresets::ReadPresetSettings({Slot(), frame}, c.name, 2, lines, fonts, true);
      ASSERT_FALSE(lines.empty()) << U(c.name);
      int shifts = 0;
      for (const String& line : lines) {
        EXPECT_EQ(line.Find(L"Mixed Media"), wxNOT_FOUND) << U(line);
        EXPECT_EQ(line.Find(L"Chapters"), wxNOT_FOUND) << U(line);
        EXPECT_EQ(line.Find(L"SubsetFinishing"), wxNOT_FOUND) << U(line);
        EXPECT_FALSE(line.EndsWith(L" -1")) << U(line);
        if (line.EndsWith(L": 25.4")) ++shifts;
        EXPECT_FALSE(line.EndsWith(L": 72")) << "an offset in points: " << U(line);
      }
      EXPECT_EQ(shifts, 2) << U(c.name) << ": " << ::testing::PrintToString(std::vector<std::string>([&] {
        std::vector<std::string> out;
        for (const String& l : lines) out.push_back(U(l));
        return out;
      }()));
    }
  });
}

// The manage dialog: its details arrow, clicked, takes it down by the
// details' height and back up; with no presets it opens short.
TEST_F(MediaPerson, TheManageDialogsArrowFoldsItsDetailsAndAnEmptyOneOpensShort) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
    ASSERT_NE(presets, nullptr);
    const int details = Window()->FromDIP(210);
    int emptyHeight = 0;
    qvtest::DialogStep<QVDlgPresets> empty([&](QVDlgPresets& d) {
      EXPECT_EQ(d.GetList()->GetCount(), 0u);
      EXPECT_FALSE(d.IsDetailsExpanded());
      emptyHeight = d.GetSize().y;
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-presets", "empty"));
      qvtest::PressKey(WXK_ESCAPE);
    });
    qvtest::ChooseEntry(presets->GetChoice(), 1);  // "Manage Presets..."
    ASSERT_TRUE(empty.ran);

    QVJob* job = S()->GetJobManager()->GetJob(S()->GetJobIndex());
    ASSERT_NE(job, nullptr);
    int kind = 2;
    ASSERT_GE(M().AddTemplate(L"Office", {StringPair(L"*ZQDuplex", L"None"),
                                          StringPair(L"Device_Index", IntToString(job->m_iDevIndex))},
                              KeyValuePairList(), kind),
              0);
    qvtest::DialogStep<QVDlgPresets> manage([&](QVDlgPresets& d) {
      ASSERT_EQ(d.GetList()->GetCount(), 1u);
      ASSERT_TRUE(d.IsDetailsExpanded());
      const int open = d.GetSize().y;
      EXPECT_EQ(open - emptyHeight, details) << "the empty dialog opened short by the details";
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-presets", "open"));
      qvtest::ClickOn(d.GetDetailsArrow());
      qvtest::PumpUntil([&] { return !d.IsDetailsExpanded() && d.GetSize().y != open; }, 4000);
      EXPECT_FALSE(d.IsDetailsExpanded());
      EXPECT_EQ(open - d.GetSize().y, details) << "folded by the details' height";
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-presets", "folded"));
      qvtest::ClickOn(d.GetDetailsArrow());
      qvtest::PumpUntil([&] { return d.IsDetailsExpanded() && d.GetSize().y == open; }, 4000);
      EXPECT_TRUE(d.IsDetailsExpanded());
      EXPECT_EQ(d.GetSize().y, open) << "and back";
      qvtest::PressKey(WXK_ESCAPE);
    });
    qvtest::ChooseEntry(presets->GetChoice(), 1);  // "Manage Presets..."
    EXPECT_TRUE(manage.ran);
  });
}

// The manage dialog's details as a person walks its list with the keys: a
// preset saved with a time shows it, one whose time is missing ("0", none,
// unreadable) shows nothing after "Last Modified", never the first day of
// 1970; an insert's pages read as the media list reads them, never as their
// marks ("^5,^7").
TEST_F(MediaPerson, TheManageDialogsDetailsShowAMissingTimeAsMissingAndAnEntrysPagesInWords) {
  ASSERT_TRUE(Begin(DriverJob()));
  Show([&] {
    QVFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
    ASSERT_NE(presets, nullptr);
    QVJob* job = S()->GetJobManager()->GetJob(S()->GetJobIndex());
    ASSERT_NE(job, nullptr);
    const String device = IntToString(job->m_iDevIndex);
    const String saved = FormatTimestampText(L"1700000000");
    ASSERT_FALSE(saved.empty());
    struct Case {
      const wchar_t* name;
      const wchar_t* stamp;  // null: no time stamp at all
      bool inserts;
      String shown;  // what follows "Last Modified: "
    } cases[] = {{L"Saved", L"1700000000", false, saved},
                 {L"Zero", L"0", true, String()},
                 {L"Unstamped", nullptr, false, String()},
                 {L"Unreadable", L"soon", false, String()},
                 {L"Half read", L"17abc", false, String()}};
    for (const Case& c : cases) {
      KeyValuePairList settings;
      if (c.stamp) settings.push_back(StringPair(L"TimeStamp", c.stamp));
      settings.push_back(StringPair(L"*ZQDuplex", L"None"));
      settings.push_back(StringPair(L"Device_Index", device));
      KeyValuePairList mixed;
      // In the form presets keep: two blank sheets, before pages 5 and 7.
      if (c.inserts)
        mixed = {StringPair(L"RangeNum0", L"^5,^7"), StringPair(L"RangeProp0_0", L"ZQMMInsType:Blank")};
      int kind = 2;
      ASSERT_GE(M().AddTemplate(c.name, settings, mixed, kind), 0) << U(c.name);
    }
    const String lastModified = Translate(L"Last Modified") + Translate(L": ");
    qvtest::DialogStep<QVDlgPresets> manage([&](QVDlgPresets& d) {
      wxListBox* list = d.GetList();
      ASSERT_EQ(list->GetCount(), std::size(cases));
      ASSERT_TRUE(d.IsDetailsExpanded());
      qvtest::ClickOn(list);
      qvtest::PressKey(WXK_HOME);
      for (unsigned row = 0; row < list->GetCount(); ++row) {
        if (row > 0) qvtest::PressKey(WXK_DOWN);
        qvtest::PumpUntil([&] { return list->GetSelection() == int(row); }, 2000);
        ASSERT_EQ(list->GetSelection(), int(row));
        const String name = list->GetString(row);
        const auto c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return name == k.name; });
        ASSERT_NE(c, std::end(cases)) << U(name);
        const wxArrayString& lines = d.GetDetails()->m_arrLines;
        ASSERT_GE(lines.size(), 2u) << U(name);
        EXPECT_EQ(lines[0], Translate(L"Preset Name") + Translate(L": ") + name);
        EXPECT_EQ(lines[1], lastModified + c->shown) << U(name);
        bool pages = false;
        for (const wxString& line : lines) {
          EXPECT_EQ(line.Find(L"1970"), wxNOT_FOUND) << U(name) << ": " << U(line);
          EXPECT_EQ(line.Find(L"^"), wxNOT_FOUND) << U(name) << ": " << U(line);
          pages = pages || line.Contains(Translate(L"Before") + L" 5,7");
        }
        EXPECT_EQ(pages, c->inserts) << U(name) << ": " << ::testing::PrintToString(std::vector<std::string>([&] {
          std::vector<std::string> out;
          for (const wxString& l : lines) out.push_back(U(l));
          return out;
        }()));
        if (c->inserts) EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-presets", "zero-time-inserts"));
        if (c->stamp && !c->shown.empty()) EXPECT_TRUE(qvtest::SaveScreenshot(&d, "media", "person-presets", "saved-time"));
      }
      qvtest::PressKey(WXK_ESCAPE);
    });
    qvtest::ChooseEntry(presets->GetChoice(), 1);  // "Manage Presets..."
    EXPECT_TRUE(manage.ran);
  });
}

// The booklet strip of a wrap-cover booklet: an insert right after the front
// cover is stored with its position text, its label reads as the list reads
// it, and the sheets are numbered anew when the cover moves.
class BookletStripPerson : public uictest::ControlsTest {
 protected:
  void TearDown() override {
    frame.panel = nullptr;
    if (window) window->Destroy();
    qvtest::PumpEvents();
    uictest::ControlsTest::TearDown();
  }
  ZQMixedMediaInfo* media = nullptr;
  wxFrame* window = nullptr;
  QVUIMixedMedia* panel = nullptr;
};

TEST_F(BookletStripPerson, AnInsertAfterTheFrontCoverKeepsItsPlaceAndTheCoverMoves) {
  Start(sessiontest::kModeOPD, 1, false, "mixedmedia/booklet_media.ppd");
  media = M().GetMixedMediaInfo();
  ASSERT_NE(media, nullptr);
  InstallMediaDialogs();
  M().SetCurrentValueOnly(L"*ZQRIPBooklet", L"WrapCoverBook");
  M().SetCurrentValueOnly(L"*ZQDuplex", L"False");
  M().SetCurrentValueOnly(L"*ZQBookCoverInType", L"TwoPageSpread");
  M().SetCurrentValueOnly(L"*ZQMMInUse", L"True");
  window = new wxFrame(nullptr, wxID_ANY, "booklet mixed media", wxPoint(30, 30), wxSize(760, 660));
  panel = new QVUIMixedMedia(kInstance, window, L"KDMixedMedia", false, true);
  QVUIBookletMixedMedia* booklet = panel->GetBookletPanel();
  ASSERT_NE(booklet, nullptr);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(panel, 0, wxEXPAND);
  sizer->Add(booklet, 1, wxEXPAND);
  window->SetSizer(sizer);
  frame.panel = panel;
  m_session->GetJobManager()->GetJob(0)->m_iOriginalNumPages = 8;
  panel->RefreshAll();
  window->Show();
  window->Raise();
  panel->SetMinSize(wxSize(-1, panel->GetSizer()->GetMinSize().GetHeight()));
  window->Layout();
  Pump();
  ASSERT_TRUE(booklet->IsActive());
  BookletSheetMap& map = booklet->Map();
  ASSERT_EQ(map.FirstBodyPage(), 3) << "the spread takes pages 1 and 2";

  // A blank sheet after page 2, the last of the front cover.
  ASSERT_GE(media->AddEntry(MMBlankInsert, {StringPair(L"*ZQMediaType", L"Plain")}, L"2", false, 1), 0);
  M().UpdateMixedMediaInUseKeys();
  panel->RefreshAll();
  panel->RefreshBookletPanel();
  Pump();
  const ZQMMRangeList* shared = media->GetSettings()->GetList(-1);
  int32_t insert = -1;
  for (int32_t i = 0; shared->GetEntryKind(i) != 0; ++i)
    if (shared->GetEntryKind(i) == MMBlankInsert) insert = i;
  ASSERT_GE(insert, 0);
  EXPECT_EQ(U(shared->GetEntry(insert)->m_szEdgeMark), "^01") << "its place stored in the model";
  ASSERT_FALSE(map.entryTexts.empty());
  EXPECT_EQ(U(map.entryTexts.back()), "Blank after 2") << "the strip's label box reads as the list";
  EXPECT_EQ(U(panel->GetList()->GetItemText(0)), "Blank after 2");
  EXPECT_TRUE(qvtest::SaveScreenshot(booklet, "media", "person-booklet", "insert"));

  // The cover moves behind the body: every sheet is numbered anew.
  const int coverSheetBefore = map.segments.empty() ? -1 : map.segments.front()->m_iFirstSheet;
  EXPECT_EQ(coverSheetBefore, map.sheetCount) << "the cover comes last";
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookPBCoverPos", L"BodyFirst"), 0);
  panel->RefreshControlForKey(L"*ZQBookPBCoverPos", nullptr);
  Pump();
  ASSERT_FALSE(map.segments.empty());
  EXPECT_EQ(map.segments.front()->m_iFirstSheet, 1) << "the cover is the first sheet now";
  EXPECT_TRUE(qvtest::SaveScreenshot(booklet, "media", "person-booklet", "cover-first"));
}

}  // namespace personroad

// The catalog, size-name and document-size controls, the catalog picker and
// the custom-size dialog under a display, on the demo server's description
// with a family catalog and a real session: driven by keys and the mouse,
// asserting the model; a picture of each state.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <wx/mstream.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "tests/quillset/ui/papercatalog/PaperCatalogEnv.h"
#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/ui/papercatalog/QVDlgCustomPageSize.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/media/QVDlgMixedMedia.h"
#include "quillset/ui/controls/QVUIComboBoxEx.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/ui/papercatalog/PaperCatalogBitmaps.h"
#include "quillset/ui/papercatalog/QVPCListCtrl.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/TextFitWindow.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/KeyWalk.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"

using namespace pctest;

namespace {

// The helpers below call this after simulated input, so the resulting events have been handled
// before the test looks at a control or the model. Tests call it again themselves where a later
// effect has to settle before it is asserted.
void Pump() { qvtest::PumpEventsInAnyLoop(); }

// A click inside a modal dialog that ends it leaves the events to the loop
// that runs on.
void Click(wxWindow* window) {
  // The pointer goes 6 pixels in from the left edge at half height, not to the centre, so a radio
  // button stretched wider than its label is still hit on its mark. A control at (100, 50) sized
  // 200 by 30 is clicked at (106, 65).
  wxUIActionSimulator sim;
  // Read before the click, since the click itself may end the dialog. Modal before and none after
  // means the click closed the last one, and the pump is skipped; a click outside modal dialogs,
  // or one that leaves a dialog up, is pumped as usual.
  const bool inModal = qvtest::AnyModalDialog();
  sim.MouseMove(window->GetScreenRect().GetLeftTop() + wxPoint(6, window->GetSize().y / 2));
  Pump();
  sim.MouseClick();
  if (!inModal || qvtest::AnyModalDialog()) Pump();
}

// Keys inside a modal dialog: the events go to the loop that runs.
void ModalKey(int keyCode, int modifiers = 0) {
  // The simulated key goes to whatever has the keyboard focus, so a step first focuses the list or
  // number box it means. Modifiers are wxMOD_ flags, as in Ctrl+A below.
  wxUIActionSimulator().Char(keyCode, modifiers);
  Pump();
}
// Types at the focus and clears nothing. The steps send Ctrl+A first, so that "210" replaces the
// number shown instead of being inserted into it.
void ModalType(const char* text) {
  wxUIActionSimulator().Text(text);
  Pump();
}

using qvtest::ModalCount;
using ModalStep = qvtest::NextModalStep;

// Steps run after InModalLoop has returned, so they are kept here and not on its stack. Their
// lambdas refer to locals of the test body, which are gone once the body ends; that is why
// TearDown empties this list before it pumps any more events.
std::vector<std::unique_ptr<ModalStep>>& Steps() {
  static std::vector<std::unique_ptr<ModalStep>> steps;
  return steps;
}
// Call this before the click or ShowModal that opens the dialog: ShowModal returns only when the
// dialog has ended, so code written after it comes too late to drive it. A failing ASSERT inside a
// step leaves the lambda only; the test body goes on after the modal run.
void InModalLoop(std::function<void()> step) { Steps().push_back(std::make_unique<ModalStep>(std::move(step))); }

// Finds a dialog of the wanted class that is both shown and in its modal run, so one opened with
// plain Show() does not count. The first match in the list of top-level windows is returned, and
// null when there is none, which the steps assert on.
template <class T>
T* OpenDialog() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w))
      if (d->IsShown() && d->IsModal()) return d;
  return nullptr;
}

// Differs from OpenDialog in going through the whole list and keeping the last match. Top-level
// windows are listed in the order they were created, so of two nested modal dialogs the inner one
// is returned. Null means no modal dialog is left, which the tests wait for after a dialog was
// told to close.
wxDialog* TopModal() {
  wxDialog* top = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w))
      if (d->IsShown() && d->IsModal()) top = d;
  return top;
}

// Gives all rows as one string for a single comparison, joined by "|". A separator is cut at its
// first run of three dashes, so its drawn length does not matter: "In Tray------" has the dashes
// at position 7 and becomes "In Tray---", and a row of dashes alone becomes "---". A list without
// rows gives an empty string.
std::string Rows(CNComboBoxBase* combo) {
  std::string out;
  for (int i = 0; i < combo->GetCount(); ++i) {
    std::string t = U(combo->GetString(i));
    if (t.find("---") != std::string::npos) t = t.substr(0, t.find("---")) + "---";
    out += (i ? "|" : "") + t;
  }
  return out;
}

// Puts a real frame and control container over the session of CatalogTest. StartCatalog comes
// first in a test, because it registers the session under kInstance, the index that Build and Add
// hand to the container and the controls. Tests then act on the controls by mouse and keys and
// read the result from the model with Now.
class CatalogGui : public CatalogTest {
 protected:
  // The order matters. Pending steps go first, then the window; a frame's Destroy() only schedules
  // the deletion, so the events are pumped to let it and its controls go while the session and the
  // catalog entries still exist. The base class then releases those. The window is null where a
  // test has destroyed it itself.
  void TearDown() override {
    Steps().clear();
    if (window) window->Destroy();
    qvtest::PumpEvents();
    CatalogTest::TearDown();
  }
  // The callback adds its controls before the sizer is set and the frame shown, so the first
  // layout already holds them. The frame is raised because simulated mouse input goes to whatever
  // lies on top at that point of the screen. A test may build again, but destroys the previous
  // window first, since both members are overwritten here.
  void Build(const std::function<void(QVUIContainer&, wxSizer&)>& make) {
    InstallPaperCatalogDialogs();
    window = new wxFrame(nullptr, wxID_ANY, "paper catalog", wxPoint(30, 30), wxSize(560, 360));
    container = new QVUIContainer(kInstance, window);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    make(*container, *sizer);
    container->SetSizer(sizer);
    window->Show();
    window->Raise();
    qvtest::PumpEvents();
  }
  // Puts the instance index and the container in front of the given arguments, registers the
  // control and lays it out. The argument types are deduced from the call, which is why callers
  // write String(...) and 0L in full and name the vector type: a bare braced list cannot be
  // deduced.
  template <class C, class... A>
  C* Add(QVUIContainer& c, wxSizer& s, A... args) {
    auto* control = new C(kInstance, &c, args...);
    c.Register(control);
    s.Add(control, 0, wxALL, 8);
    return control;
  }
  // A person's pick, whichever box the control has: a click opens its
  // list, keys walk to the row, Enter takes it.
  static void Pick(QVUIComboBox* combo, int index) {
    // The index counts rows of the open list, separators and a prompt row included, so it is not
    // an index into the catalog. RowToEntryIndex translates between the two.
    qvtest::ChooseRowAt(combo->GetInnerBox(), index);
    Pump();
  }
  // Gives the first row with the text. The catalog holds two entries called "Bond", so this
  // reaches the favourite one, F3; the other is picked by its place counted from the end.
  static int RowOf(CNComboBoxBase* combo, const char* text) { return combo->FindString(wxString::FromUTF8(text)); }

  // Null before Build and after a test has destroyed the frame itself; TearDown relies on that to
  // avoid destroying it twice.
  wxFrame* window = nullptr;
  // A child of the window and deleted with it, so it is usable only while that window stands. The
  // next Build sets it anew.
  QVUIContainer* container = nullptr;
};

}  // namespace

// Follows the catalog choice from its filled list through the open popup to picks that write the
// job. The family order comes out grouped: F2 is both in a tray and a favourite but is listed
// once, under the tray heading, and F6, flagged without a tray number, stands among the remaining
// entries.
TEST_F(CatalogGui, TheCatalogChoiceGroupsTrayAndFavouriteEntriesAndAppliesAPick) {
  StartCatalog(sessiontest::kModeVP);
  QVUIPaperCatalog* catalog = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { catalog = Add<QVUIPaperCatalog>(c, s, String(L"*ZQPCMID"), 0L, false); });
  // The list is filled before the value is loaded, as the job's entry is looked up among the
  // listed ids. LoadCatalog left the job at "-1", which is the first row, "Not defined".
  catalog->ReloadCatalog();
  ASSERT_TRUE(catalog->LoadValue()) << U(Now(L"*ZQPCMID"));
  CNComboBoxBase* combo = catalog->GetInnerBox();
  EXPECT_EQ(Rows(combo), "Not defined|In Tray---|Plain|Gloss A4|Favorites---|Bond|---|Tabs|Bond|Loose");
  EXPECT_TRUE(catalog->HasItemBitmaps());
  // Tray entries are green, the entry flagged without a tray number too.
  for (const char* text : {"Plain", "Gloss A4", "Loose"})
    EXPECT_EQ(combo->GetItems()[std::size_t(RowOf(combo, text))].m_colText, *wxGREEN) << text;
  // An entry outside the trays carries no colour of its own. The open list then falls back to the
  // theme's text colour, which is checked on the popup further down.
  EXPECT_FALSE(combo->GetItems()[std::size_t(RowOf(combo, "Tabs"))].m_colText.IsOk());
  // Row 1 is the "In Tray" separator. Rows that stand for no entry map to -1, and the picture loop
  // below turns that into an empty id.
  EXPECT_EQ(catalog->RowToEntryIndex(1), -1);
  EXPECT_EQ(catalog->GetSelectedIndex(), 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "papercatalog", "catalog", "none"));

  // The list opens with the tray picture before each row of an entry in a
  // tray; the closed face shows the text alone.
  auto* pictures = dynamic_cast<CNComboBoxImage*>(combo);
  ASSERT_NE(pictures, nullptr) << "the picture choice";
  const UIColour& grey = m_session->GetUIConfig()->m_themeColour;
  EXPECT_EQ(pictures->GetDisabledTextColour(), wxColour(grey.red, grey.green, grey.blue, grey.alpha));
  // The popup exists only while the list is dropped, so it is opened by key and waited for before
  // its inner list is touched. After Escape the test waits for GetPopup() to be null for the same
  // reason.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(pictures->GetFace()));
  qvtest::PressKey(WXK_DOWN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return pictures->IsDropped(); }, 3000));
  CNVListBox* list = pictures->GetPopup()->GetList();
  ASSERT_EQ(list->m_images.size(), std::size_t(combo->GetCount())) << "one picture (or none) per row";
  // Goes over every row, separators too, and compares whether the list has a picture with whether
  // the catalog control gives one for that row's entry. This catches pictures shifted against
  // their rows, which a plain count of the images would not.
  for (int row = 0; row < combo->GetCount(); ++row) {
    const int index = catalog->RowToEntryIndex(row);
    const wxBitmap expected = catalog->GetItemBitmap(index < 0 ? String() : catalog->GetList().ids[std::size_t(index)]);
    EXPECT_EQ(list->GetImage(row).IsOk(), expected.IsOk()) << U(combo->GetString(row));
  }
  for (const char* text : {"Plain", "Gloss A4"}) EXPECT_TRUE(list->GetImage(RowOf(combo, text)).IsOk()) << text;
  for (const char* text : {"None", "Tabs"}) EXPECT_FALSE(list->GetImage(RowOf(combo, text)).IsOk()) << text;
  // The open list draws the in-tray entries green (as dark a green as reads
  // on the list), the others in the theme's text (the chosen row in the
  // highlight).
  const wxColour green = qvpaint::ReadableText(*wxGREEN, list->GetBackgroundColour());
  // The green may be darkened for contrast but must still be seen as green: its green part has to
  // exceed twice red and blue together. (0, 128, 0) passes with 128 against 0, while (60, 140, 20)
  // would fail with 140 against 160.
  EXPECT_GT(green.Green(), 2 * (green.Red() + green.Blue()));
  for (const char* text : {"Plain", "Gloss A4", "Loose"})
    EXPECT_EQ(list->GetTextColour(std::size_t(RowOf(combo, text))), green) << text;
  EXPECT_EQ(list->GetTextColour(std::size_t(RowOf(combo, "Tabs"))), qvpaint::ThemeTextOn(list->GetBackgroundColour()));
  EXPECT_GT(list->m_nImageWidth, 2);
  // "Tabs" has no picture, yet its text starts beyond the picture width. Without that indent the
  // rows without a picture would begin further left than the others.
  EXPECT_GT(list->GetTextOffset(RowOf(combo, "Tabs")), list->m_nImageWidth) << "texts line up after the pictures";
  EXPECT_TRUE(qvtest::SaveScreenshot(pictures->GetPopup(), "papercatalog", "catalog", "open-list"));
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return pictures->GetPopup() == nullptr; }, 3000));
  EXPECT_EQ(catalog->GetSelectedIndex(), 0) << "Escape keeps the entry";
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");

  // The in-tray family by the user's pick: its settings go into the job.
  Pick(catalog, RowOf(combo, "Plain"));
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "F2");
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Plain");
  EXPECT_EQ(U(catalog->GetCurrentId()), "F2");
  EXPECT_NE(catalog->GetToolTipShown().Find("Plain"), wxNOT_FOUND) << catalog->GetToolTipShown();
  // Two entries of one text: the second "Bond" is its own entry.
  Pick(catalog, combo->GetCount() - 2);
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "F5");
  Pick(catalog, RowOf(combo, "Gloss A4"));
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "F1");
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Coated");
  EXPECT_TRUE(qvtest::CheckLayout(window));
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "papercatalog", "catalog", "in-tray-chosen"));
  // A separator is no entry: picking it writes nothing.
  Pick(catalog, 1);
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "F1");
  EXPECT_EQ(U(catalog->GetCurrentId()), "F1");
  EXPECT_EQ(catalog->GetSelectedIndex(), RowOf(combo, "Gloss A4")) << "the job's entry shows again";
}

// Runs the picker twice from the control's button, once left by Cancel and once by OK. The
// picker's rows are family members, while the job stores the family, so the OK half checks that
// the chosen member is turned back into its family's id.
TEST_F(CatalogGui, SelectOpensThePickerAndOkTakesTheChosenMemberCancelNothing) {
  StartCatalog(sessiontest::kModeVP);
  // A family catalog has the button only with stored option texts.
  M().m_strOutputPaperSizeKeys = L"YES";
  QVUIPaperCatalog* catalog = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { catalog = Add<QVUIPaperCatalog>(c, s, String(L"*ZQPCMID"), 0L, false); });
  catalog->ReloadCatalog();
  catalog->LoadValue();
  ASSERT_NE(catalog->GetSelectButton(), nullptr);

  // Cancel: the job, the list and the current id stay.
  InModalLoop([&] {
    wxDialog* picker = TopModal();
    ASSERT_NE(picker, nullptr);
    Click(picker->FindWindow(ID_DIALOG_CANCEL));
  });
  // The click starts the modal picker, which the step queued above then answers. The wait
  // afterwards makes sure the picker is gone before the job is read, so that a value written as it
  // closes is not missed.
  Click(catalog->GetSelectButton());
  qvtest::PumpUntil([] { return TopModal() == nullptr; });
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");
  EXPECT_EQ(U(catalog->GetCurrentId()), "-1");

  // OK on a row chosen with the keys: the member's family and size.
  InModalLoop([&] {
    wxDialog* picker = TopModal();
    ASSERT_NE(picker, nullptr);
    auto* list = dynamic_cast<wxListCtrl*>(picker->FindWindowByName("listCtrl"));
    if (!list)
      for (wxWindow* w : picker->GetChildren())
        if ((list = dynamic_cast<wxListCtrl*>(w))) break;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
    // Home puts the focus on row 0 whatever was preselected. Five steps down then reach row 5:
    // Bond 0 and 1, Gloss A4 2 and 3, Loose 4, Plain 5.
    ModalKey(WXK_HOME);
    // Sorted by name: Bond, Bond, Gloss A4, Gloss A4, Loose, Plain, Tabs.
    for (int i = 0; i < 5; ++i) ModalKey(WXK_DOWN);
    Pump();
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->GetItemText(row), "Plain");
    wxWindow* ok = picker->FindWindow(ID_DIALOG_OK);
    ASSERT_TRUE(ok->IsEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), list) << "the arrows keep walking the list";
    Click(ok);
  });
  Click(catalog->GetSelectButton());
  qvtest::PumpUntil([] { return TopModal() == nullptr; });
  // Rows are members; F2's only member is 21.
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "F2");
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Plain");
  EXPECT_EQ(U(catalog->GetCurrentId()), "F2");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "papercatalog", "catalog", "picked"));
}

// The same pick is made under two server settings. In both the job keeps its entry and its stock,
// and the control returns to the job's row; the difference is that the first pick brings up a
// warning and the second brings up nothing.
TEST_F(CatalogGui, AnEntryWhoseOnlyConflictIsThePageSizeFollowsTheHostRules) {
  StartCatalog(sessiontest::kModeVP);
  QVUIPaperCatalog* catalog = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { catalog = Add<QVUIPaperCatalog>(c, s, String(L"*ZQPCMID"), 0L, false); });
  catalog->ReloadCatalog();
  catalog->LoadValue();
  // F2's own settings are the stock "Plain" and the page size of its first member, Letter. With
  // Letter made unavailable the page size is what stands against the entry, which is the case this
  // test is about.
  ASSERT_GE(M().SetOptionAvailable(L"*PageSize", L"Letter", false), 0);
  const String media = Now(L"*ZQMediaType");
  CNComboBoxBase* combo = catalog->GetInnerBox();
  // The boxes answered on the screen by their OK button.
  qvtest::ScreenAnswers boxes(qvtest::ScreenAnswers::Answer::Ok, false);
  // A person's pick of the entry: the warning, and the job keeps no entry.
  Pick(catalog, RowOf(combo, "Plain"));
  // The box may come up after the pick has returned, so it is waited for. The exact count is
  // asserted only after another pump, which would also let a second box show itself.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 2000));
  Pump();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].message.Contains("must match the sheet size")) << boxes.shown[0].message.utf8_str();
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");
  EXPECT_EQ(Now(L"*ZQMediaType"), media);
  EXPECT_EQ(catalog->GetSelectedIndex(), 0) << "the screen shows the job's value again";
  // The server prints to the document size: refused without a word.
  m_table->server.features["RIP_TO_DOCUMENT_SIZE"] = "yes";
  Pick(catalog, RowOf(combo, "Plain"));
  Pump();
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");
  EXPECT_EQ(Now(L"*ZQMediaType"), media);
  EXPECT_EQ(catalog->GetSelectedIndex(), 0);
}

// Loads a job whose entry the list does not hold and answers the question each way. LoadValue
// returns false in all these cases, even after Yes has put the first row's id into the job,
// because the entry asked for could not be shown.
TEST_F(CatalogGui, AMissingEntryIsAskedAboutAndYesTakesTheFirstRow) {
  StartCatalog(sessiontest::kModeVP);
  QVUIPaperCatalog* catalog = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { catalog = Add<QVUIPaperCatalog>(c, s, String(L"*ZQPCMID"), 0L, false); });
  catalog->ReloadCatalog();
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"F3"), 0);
  // The list no longer holds F3.
  auto& ids = const_cast<std::vector<String>&>(catalog->GetList().ids);
  ids.erase(std::find(ids.begin(), ids.end(), String(L"F3")));
  // The question answered on the screen: No, then Yes.
  qvtest::ScreenAnswers boxes(qvtest::ScreenAnswers::Answer::No, false);
  // Checks the text of each box so far and returns how many there have been. The number adds up
  // over the test: 1 after the first No, still 1 when the same entry is loaded again, 2 after the
  // next missing entry.
  const auto asked = [&] {
    for (const qvtest::ScreenAnswers::Box& box : boxes.shown) {
      EXPECT_TRUE(box.message.Contains("cannot be found")) << box.message.utf8_str();
      EXPECT_TRUE(box.message.Contains("Not defined")) << box.message.utf8_str();
    }
    return int(boxes.shown.size());
  };
  EXPECT_FALSE(catalog->LoadValue());
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "F3") << "No leaves the job";
  EXPECT_FALSE(catalog->LoadValue());
  EXPECT_EQ(asked(), 1) << "the entry answered No to is not asked about again";
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "F3");
  // Another missing entry is asked about anew.
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"F4"), 0);
  ids.erase(std::find(ids.begin(), ids.end(), String(L"F4")));
  // The answering object stays in place and only its answer changes, so the boxes recorded before
  // are still in the count.
  boxes.answer = qvtest::ScreenAnswers::Answer::Yes;
  EXPECT_FALSE(catalog->LoadValue());
  EXPECT_EQ(asked(), 2);
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1") << "Yes commits the first row";
}

// The same call is made in a driver session and then in a VP session over the same server data.
// The first refuses and leaves the stock key free; the second accepts and locks both the stock and
// the page size.
TEST_F(CatalogGui, SetValueSetLocksTheCatalogKeysOnlyInTheLockingHosts) {
  StartCatalog(sessiontest::kModeDriver);
  QVUIPaperCatalog* catalog = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { catalog = Add<QVUIPaperCatalog>(c, s, String(L"*ZQPCMID"), 0L, false); });
  EXPECT_FALSE(catalog->SetValueSet(true));
  // The flag starts as the opposite of what is expected, here and in the loop below. If IsLocked
  // left it untouched, the check would fail instead of passing by accident.
  bool locked = true;
  M().IsLocked(L"*ZQMediaType", locked);
  EXPECT_FALSE(locked);
  // The driver session is taken down from the outside in: the window with its controls first,
  // pumped so that it is really deleted, then the registration under the index, then the
  // main-window double, which was built on the session, and the session last. Freeing the session
  // earlier would leave the others pointing at it.
  window->Destroy();
  window = nullptr;
  qvtest::PumpEvents();
  GetCtrlData().UnregisterUISession(kInstance);
  m_window.reset();
  m_session.reset();
  // The second session takes over the same index, so it must be registered before Build makes new
  // controls with that index.
  m_session = Open(sessiontest::kModeVP);
  m_session->SetSessionIndex(kInstance);
  GetCtrlData().RegisterUISession(kInstance, m_session.get());
  m_window = std::make_unique<sessiontest::MainWindowDouble>(*m_session, frame);
  Build([&](QVUIContainer& c, wxSizer& s) { catalog = Add<QVUIPaperCatalog>(c, s, String(L"*ZQPCMID"), 0L, false); });
  EXPECT_TRUE(catalog->SetValueSet(true));
  for (const wchar_t* key : {L"*ZQMediaType", L"*PageSize"}) {
    locked = false;
    M().IsLocked(key, locked);
    EXPECT_TRUE(locked) << U(key);
  }
}

// The control comes up without having loaded anything. The first ReloadCatalogOptions fills the
// list and sets the loaded state, and further calls leave the list as it stands.
TEST_F(CatalogGui, TheOnceLoadedChoiceBuildsItsListOnce) {
  StartCatalog(sessiontest::kModeVP);
  QVUIPaperCatalogEx* catalog = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    catalog = Add<QVUIPaperCatalogEx>(c, s, String(L"*ZQPCMID"), 2L, false);
  });
  EXPECT_FALSE(catalog->IsLoaded());
  catalog->ReloadCatalogOptions();
  EXPECT_TRUE(catalog->IsLoaded());
  EXPECT_EQ(catalog->GetSelectedIndex(), 0) << "an invalid current entry selects the first row";
  const int rows = catalog->GetInnerBox()->GetCount();
  // A row put in by hand serves as a marker. A rebuild would throw it away and give the old count
  // again; finding one row more than before proves that the second call left the list alone.
  catalog->GetInnerBox()->Append("extra");
  catalog->ReloadCatalogOptions();
  EXPECT_EQ(catalog->GetInnerBox()->GetCount(), rows + 1) << "a second change rebuilds nothing";
}

// Runs one sequence twice, without and with the key in the session's filter list. The control
// starts with the items handed to it, and its first reload replaces them by the key's options;
// whether a second reload still takes effect depends on the filter.
TEST_F(CatalogGui, AReloadLimitedChoiceFreezesAfterItsFirstReloadOnlyWhenItsKeyIsFiltered) {
  QVUISession& session = StartCatalog(sessiontest::kModeVP);
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "not filtered");
    // Both rounds share one session, so the list is cleared before the key is added or left out.
    session.KeyFilterList().clear();
    if (filtered) session.KeyFilterList().push_back(L"*ZQOutProfile");
    QVUIComboBoxEx* choice = nullptr;
    Build([&](QVUIContainer& c, wxSizer& s) {
      choice = Add<QVUIComboBoxEx>(c, s, String(L"*ZQOutProfile"), String(L"Finisher profile"),
                                   std::vector<String>{L"First", L"Second"}, 0x14L, 0);
    });
    ASSERT_EQ(choice->GetInnerBox()->GetCount(), 2) << "the given items, not the key's";
    EXPECT_EQ(choice->GetInnerBox()->GetString(1), "Second");
    EXPECT_EQ(choice->GetControlLabel(), "Finisher profile");
    // A new display text for an existing option makes a reload visible in the list. "Coated Gloss"
    // shows that the first reload ran. "Coated Matte", set later, appears only if the second one
    // ran: in the filtered round its row is not found, so the comparison is false on both sides.
    Model().SetOptionDisplayText(L"*ZQOutProfile", L"Coated", L"Coated Gloss");
    choice->ReloadCatalogOptions();
    EXPECT_GE(RowOf(choice->GetInnerBox(), "Coated Gloss"), 0) << "the first reload always runs";
    EXPECT_EQ(choice->IsReloadFrozen(), filtered);
    Model().SetOptionDisplayText(L"*ZQOutProfile", L"Coated", L"Coated Matte");
    choice->ReloadCatalogOptions();
    EXPECT_EQ(RowOf(choice->GetInnerBox(), "Coated Matte") >= 0, !filtered);
    // The window goes at the end of each round, since the next Build overwrites the pointer and
    // TearDown destroys only the last one.
    window->Destroy();
    window = nullptr;
    qvtest::PumpEvents();
  }
}

// The marks are kept per job. A refresh of the whole container marks every selected job for the
// media keys its controls stand for: there is a slipsheet control here and none for the pad cover,
// so only the first mark is set.
TEST_F(CatalogGui, AMediaRefreshMarksTheListedMediaKeysForEverySelectedJob) {
  QVUISession& session = StartCatalog(sessiontest::kModeVP, true, 2);
  Build([&](QVUIContainer& c, wxSizer& s) {
    Add<QVUIComboBox>(c, s, String(L"*ZQSlipsheet"), 0L);
    Add<QVUIComboBox>(c, s, String(L"*PageSize"), 0L);
  });
  container->RefreshMediaControls(false);
  for (int job : {0, 1}) {
    EXPECT_TRUE(session.IsMediaKeyMarked(job, QVUISession::kMarkSlipsheet)) << job;
    EXPECT_FALSE(session.IsMediaKeyMarked(job, QVUISession::kMarkPadCover)) << job;
  }
  // With only job 1 selected, a key list that lacks the slipsheet key takes job 1's mark away. Job
  // 0 is not selected and keeps the mark from the refresh above, so a mark always has to be read
  // for its own job.
  Model().SetSelectedJobs({1});
  container->MarkSlipsheet({L"*PageSize"});
  EXPECT_TRUE(session.IsMediaKeyMarked(0, QVUISession::kMarkSlipsheet));
  EXPECT_FALSE(session.IsMediaKeyMarked(1, QVUISession::kMarkSlipsheet));
  container->MarkPadCover({L"*ZQPadCover"});
  EXPECT_TRUE(session.IsMediaKeyMarked(1, QVUISession::kMarkPadCover));
}

// Covers the list of size names for one family, with and without a page size to narrow it, and
// then a pick from it. The pick writes the name together with the settings of the member it
// belongs to.
TEST_F(CatalogGui, SizeNamesOfTheChosenFamilyAreSortedAndAPickIsApplied) {
  StartCatalog(sessiontest::kModeVP);
  QVUISizeName* names = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { names = Add<QVUISizeName>(c, s, String(L"*ZQSizeName"), 0L); });
  // The family is applied and then entered as the job's catalog id, so that the names filled in
  // below belong to the entry the job is on, as they do when the catalog control was used first.
  ASSERT_EQ(m_session->ApplyPaperCatalogSelection(L"F1", false), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  names->SetPrompt(true);
  names->FillSizeList(L"F1", String(), false);
  EXPECT_EQ(Rows(names->GetInnerBox()), "Choose...|A4|Letter");
  names->FillSizeList(L"F1", L"A4", false);
  EXPECT_EQ(Rows(names->GetInnerBox()), "A4") << "the names that go with that page size, no prompt row";
  names->SetPrompt(false);
  names->FillSizeList(L"F1", String(), false);
  EXPECT_EQ(Rows(names->GetInnerBox()), "A4|Letter");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "papercatalog", "sizename", "family-F1"));

  // Each published key carries a flag: some were written, others are only mentioned so that
  // listeners show them again. They are gathered apart because the pick must write the page size,
  // while the catalog id, whose value does not change, must at least be mentioned.
  std::vector<std::string> written, mentioned;
  // Subscribed after the fills above, so that the two lists do not contain anything those
  // published. The subscription is held in a variable for as long as the test is to listen.
  const qvchange::ChangeSink::Subscription heard =
      m_session->Changes().Subscribe([&](const std::vector<qvchange::SunkKey>& keys) {
        for (const qvchange::SunkKey& k : keys) (k.mentioned ? mentioned : written).push_back(U(k.key));
      });
  // The prompt is off at this point, so row 1 is "Letter". With the prompt row the same index
  // would have been "A4".
  Pick(names, 1);
  EXPECT_EQ(U(Now(L"*ZQSizeName")), "Letter");
  EXPECT_EQ(U(Now(L"*PageSize")), "Letter");
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "F1");
  EXPECT_NE(std::find(written.begin(), written.end(), "*PageSize"), written.end())
      << "the name's settings are published as the session's writes";
  EXPECT_NE(std::find(mentioned.begin(), mentioned.end(), "*ZQPCMID"), mentioned.end())
      << "the main window shows the entry again with the name's settings";
  EXPECT_EQ(names->ApplySizeName(String(), L"F1"), 0) << "an empty name does nothing";
  EXPECT_EQ(U(Now(L"*ZQSizeName")), "Letter");
}

// A media dialog owns its catalog and size-name choices: what they choose
// shows in the dialog's controls, the job keeps its settings.
TEST_F(CatalogGui, AMediaDialogAppliesItsCatalogAndSizeNameChoicesInPlaceOfTheSession) {
  StartCatalog(sessiontest::kModeVP);
  M().m_strOutputPaperSizeKeys = L"YES";
  Build([](QVUIContainer&, wxSizer&) {});
  // The dialog stands in for the session as the place where choices go. Its controls are added as
  // setting controls below, and the two catalog controls are then given the dialog as their owner.
  auto* dialog = new QVDlgMixedMedia(kInstance, window, nullptr, "media");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Tells the dialog about a control and lays it out in one step. A control that was only placed
  // would not be among the settings the dialog updates when an entry is chosen. It returns the
  // base pointer, hence the casts at the calls.
  auto add = [&](QVUIBase* control) {
    dialog->AddSettingControl(control);
    sizer->Add(control, 0, wxALL, 6);
    return control;
  };
  auto* catalog = static_cast<QVUIPaperCatalog*>(add(new QVUIPaperCatalog(kInstance, dialog, L"*ZQPCMID", 0L)));
  auto* names = static_cast<QVUISizeName*>(add(new QVUISizeName(kInstance, dialog, L"*ZQSizeName", 0L)));
  auto* media = static_cast<QVUIComboBox*>(add(new QVUIComboBox(kInstance, dialog, L"*ZQMediaType", 0L)));
  auto* size = static_cast<QVUIPageSize*>(add(new QVUIPageSize(kInstance, dialog, L"*PageSize", 0L)));
  dialog->SetSizer(sizer);
  // From here on what these two controls choose is applied to the dialog's controls and not to the
  // job. The owner is set before the list is filled and before any choice is made.
  catalog->SetOwner(dialog);
  names->SetOwner(dialog);
  catalog->ReloadCatalog();
  dialog->Fit();
  dialog->Show();
  qvtest::PumpEvents();
  // Taken before the first choice; jobUnchanged compares against these after each step. Every step
  // must change what the dialog shows and leave the job at no entry with its old stock and page
  // size.
  const String jobMedia = Now(L"*ZQMediaType"), jobSize = Now(L"*PageSize");
  auto shown = [](QVUIBase* control) {
    wxString text;
    control->GetValueText(text);
    return U(text);
  };
  // Lets the control itself translate an option into its shown text, so the checks compare with
  // the wording of the loaded description and do not repeat that wording here.
  auto display = [](QVUIBase* control, const wchar_t* value) {
    String text;
    control->ValueToDisplay(value, text);
    return U(text);
  };
  auto jobUnchanged = [&] {
    EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");
    EXPECT_EQ(Now(L"*ZQMediaType"), jobMedia);
    EXPECT_EQ(Now(L"*PageSize"), jobSize);
  };

  // A family member: the family's stock and the names of the member's size.
  EXPECT_EQ(catalog->SelectFamilyMember(L"F1", L"12"), 0);
  EXPECT_EQ(shown(media), display(media, L"Coated"));
  EXPECT_EQ(Rows(names->GetInnerBox()), "Letter");
  EXPECT_EQ(shown(names), "Letter");
  EXPECT_EQ(U(catalog->GetCurrentId()), "F1");
  jobUnchanged();
  EXPECT_EQ(catalog->SelectEntry(L"-1"), 0);
  EXPECT_EQ(U(catalog->GetCurrentId()), "F1") << "no entry changes nothing";

  // A size name of the family: the member's page size.
  EXPECT_EQ(names->ApplySizeName(L"A4", L"F1"), 0);
  EXPECT_EQ(shown(size), display(size, L"A4"));
  jobUnchanged();

  // A user's pick of another family goes through the dialog's catalog event.
  const int plain = RowOf(catalog->GetInnerBox(), "Plain");
  ASSERT_GE(plain, 0);
  Pick(catalog, plain);
  EXPECT_EQ(U(catalog->GetCurrentId()), "F2");
  EXPECT_EQ(shown(media), display(media, L"Plain"));
  // Both handlers take a control's id and answer whether it was theirs: 1 for the dialog's catalog
  // control, 0 for the id of any other kind of control. The caller can then pass an event on when
  // the answer is 0.
  EXPECT_EQ(dialog->OnCatalogEvent(catalog->GetFirstId()), 1);
  EXPECT_EQ(dialog->OnCatalogEvent(media->GetFirstId()), 0) << "not a catalog control";
  EXPECT_EQ(dialog->OnSizeNameEvent(catalog->GetFirstId()), 0) << "not a size-name control";
  jobUnchanged();
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "papercatalog", "owner", "family-F2"));

  // The picker opens on the member of the current family in the dialog's
  // size name; OK shows that member.
  catalog->SelectFamilyMember(L"F1", L"11");
  names->FillSizeList(L"F1", String(), false);
  dialog->SetSizeNameText(L"Letter");
  String preselected;
  InModalLoop([&] {
    auto* picker = dynamic_cast<QVDlgPaperCatalog*>(TopModal());
    ASSERT_NE(picker, nullptr);
    // Read inside the step, because the picker exists only while it runs. OK is then pressed
    // without moving the selection, so the preselected member is also the one applied.
    preselected = picker->GetChosenId();
    Click(picker->FindWindow(ID_DIALOG_OK));
  });
  // An empty choice with this control makes it open the picker; the step queued above answers it.
  EXPECT_TRUE(catalog->ApplyChoice(String(), false));
  qvtest::PumpUntil([] { return TopModal() == nullptr; });
  EXPECT_EQ(U(preselected), "12");
  EXPECT_EQ(U(catalog->GetCurrentId()), "F1");
  EXPECT_EQ(shown(names), "Letter");
  jobUnchanged();
  dialog->Destroy();
}

// Opens the dialog twice from the control's button. Text typed before Cancel must not reach the
// model, and a size confirmed by OK must arrive in the job, in the control's text and in the
// stored user setting alike.
TEST_F(CatalogGui, TheDocumentSizeTakesACustomSizeInMillimetresAndCancelChangesNothing) {
  StartCatalog(sessiontest::kModeDriver, true, 0, true);
  QVUIDocumentSize* document = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { document = Add<QVUIDocumentSize>(c, s, String(L"*PageSize"), 0L); });
  document->LoadValue();
  const String unitsKey = M().GetCustomPrintUnitsKey();
  ASSERT_FALSE(unitsKey.empty());
  String units;
  // The job's unit is noted before the dialogs run. The second step switches the dialog to
  // millimetres, and the comparison at the end shows that this choice was for the dialog alone.
  M().GetCurrentValue(unitsKey, units);
  const String before = M().FormatCustomPrintSize(-1);
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "papercatalog", "documentsize", "normal"));

  // Cancel after typing: the model keeps its size.
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgCustomPageSize>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(U(dialog->GetTitle()), "Custom Document Size");
    EXPECT_EQ(dialog->GetFeedEdgeNote(), nullptr);
    // Its fields read by their settings' names, never by their keys.
    EXPECT_TRUE(qvtest::CheckNoRawKeys(dialog));
    EXPECT_TRUE(qvtest::CheckNamedForReaders(dialog));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->GetWidthField()->GetSpin()));
    ModalKey('A', wxMOD_CONTROL);
    ModalType("400");
    Pump();
    Click(dialog->FindWindow(ID_DIALOG_CANCEL));
  });
  Click(document->GetCustomButton());
  qvtest::PumpUntil([] { return TopModal() == nullptr; });
  EXPECT_EQ(U(M().FormatCustomPrintSize(-1)), U(before));

  // Millimetres by a click, both sizes typed, OK by Enter.
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgCustomPageSize>();
    ASSERT_NE(dialog, nullptr);
    wxRadioButton* mm = nullptr;
    // Finds the button by its label in either form: the short one in any case, or the word without
    // its first letter and its ending, which matches "Millimetres", "millimetres" and
    // "Millimeters".
    for (wxRadioButton* b : dialog->GetUnits()->GetButtons())
      if (b->GetLabel().Upper().Contains("MM") || b->GetLabel().Contains("illimet")) mm = b;
    ASSERT_NE(mm, nullptr);
    Click(mm);
    EXPECT_EQ(U(dialog->GetWidthField()->GetDisplayUnit()), "MM");
    // The range names the unit by its word, as the fields' messages do.
    const std::string range = U(dialog->GetWidthRange()->GetLabel());
    EXPECT_TRUE(wxString(range).EndsWith(") mm")) << range;
    // Both numbers are typed after the unit was switched, so they are read as millimetres. Focus
    // moves from the width to the height, as it would for a person, before OK takes them.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->GetWidthField()->GetSpin()));
    ModalKey('A', wxMOD_CONTROL);
    ModalType("210");
    ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->GetHeightField()->GetSpin()));
    ModalKey('A', wxMOD_CONTROL);
    ModalType("297");
    Pump();
    Click(dialog->FindWindow(ID_DIALOG_OK));
  });
  Click(document->GetCustomButton());
  qvtest::PumpUntil([] { return TopModal() == nullptr; });
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ParseSizePair(w, h, M().FormatCustomPrintSize(-1))) << U(M().FormatCustomPrintSize(-1));
  // The model keeps lengths in thousandths of a point. 210 mm is 210 / 25.4 * 72 = 595.276 points,
  // so 595276, and 297 mm gives 841890. The tolerance of 1500 is 1.5 points, about half a
  // millimetre, and allows for rounding on the way through the fields.
  EXPECT_NEAR(w, 595276, 1500);
  EXPECT_NEAR(h, 841890, 1500);
  String after;
  M().GetCurrentValue(unitsKey, after);
  EXPECT_EQ(U(after), U(units)) << "the unit picked in the dialog is put back";
  EXPECT_EQ(U(document->GetCustomSizeText()), U(M().FormatCustomPrintSize(-1)));
  EXPECT_EQ(U(qvos::ReadUserSetting("UI/LastCustomDocumentSize")), U(M().FormatCustomPrintSize(-1)));
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "papercatalog", "documentsize", "custom"));
}

// A window above the control can turn down a size before the dialog accepts it. The dialog then
// explains this in a box and stays open with what was typed, and leaving it by Cancel puts the
// earlier size back.
TEST_F(CatalogGui, ARefusedCustomSizeKeepsTheDialogOpenUntilCancel) {
  StartCatalog(sessiontest::kModeDriver, true, 0, true);
  QVUIDocumentSize* document = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { document = Add<QVUIDocumentSize>(c, s, String(L"*PageSize"), 0L); });
  // The window above the opener refuses every size.
  int checks = 0;
  // The event climbs from the control to the frame, and the handler answers through the event's
  // id. It does not call Skip, so the event ends here. The counter shows that one press of OK asks
  // once.
  window->Bind(QVEVT_CHECK_CUSTOM_SIZE, [&](QVCatalogEvent& e) {
    ++checks;
    e.SetId(int(QVEVT_CHECK_CUSTOM_SIZE));
  });
  const String before = M().FormatCustomPrintSize(-1);
  // The box answered on the screen by its OK button; the dialog is the test's.
  qvtest::ScreenAnswers boxes(qvtest::ScreenAnswers::Answer::Ok, false);
  bool stayed = false;
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgCustomPageSize>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->GetWidthField()->GetSpin()));
    ModalKey('A', wxMOD_CONTROL);
    ModalType("500");
    ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->GetHeightField()->GetSpin()));
    ModalKey('A', wxMOD_CONTROL);
    ModalType("700");
    Pump();
    Click(dialog->FindWindow(ID_DIALOG_OK));
    // Sampled between the two clicks: had OK been accepted, the dialog would have left its modal
    // run by now. The value is carried out of the step and asserted after the dialog has gone.
    stayed = dialog->IsModal();
    Click(dialog->FindWindow(ID_DIALOG_CANCEL));
  });
  Click(document->GetCustomButton());
  qvtest::PumpUntil([] { return TopModal() == nullptr; });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(checks, 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].message, "Selected paper does not satisfy the aspect ratio constraint.");
  EXPECT_EQ(U(M().FormatCustomPrintSize(-1)), U(before)) << "Cancel puts the old size back";
}

// Builds the dialog directly with a size, field names and a note, not through a control. It checks
// the layout with labels of different length, and that leaving by Escape undoes the size given at
// the start.
TEST_F(CatalogGui, TheCustomPageSizeDialogOpensOnAGivenSizeWithItsNote) {
  StartCatalog(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  // Recorded before the constructor runs, because the dialog already writes its starting size into
  // the model. The first check inside the block, which finds "500" there, depends on that.
  const String before = M().FormatCustomPageSize(-1);
  String units;
  M().GetCurrentValue(M().GetCustomUnitsKey(), units);
  {
    QVDlgCustomPageSize dialog(kInstance, container, "Custom Paper Size", L"500 700",
                               StringPair(M().GetCustomWidthKey(), L"Width"),
                               StringPair(M().GetCustomHeightKey(), L"Height of the sheet"),
                               StringPair(M().GetCustomUnitsKey(), units), true);
    EXPECT_EQ(U(M().FormatCustomPageSize(-1)).substr(0, 3), "500");
    ASSERT_NE(dialog.GetFeedEdgeNote(), nullptr);
    // The height row has the longer label and keeps the plain border of 10. The width field gets a
    // larger one to make up for its shorter label, so the two number boxes start at the same x,
    // which is compared next.
    EXPECT_EQ(dialog.GetFieldBorders().second, 10);
    EXPECT_GT(dialog.GetFieldBorders().first, 10) << "the longer height label moves the width field";
    // The number boxes line up.
    EXPECT_EQ(dialog.GetWidthField()->GetSpin()->GetScreenPosition().x,
              dialog.GetHeightField()->GetSpin()->GetScreenPosition().x);
    dialog.Show();
    qvtest::PumpEvents();
    EXPECT_TRUE(qvtest::CheckLayout(&dialog));
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "specialview", "customsize", "with-note"));
    // The dialog was shown without a modal run for the layout check and the picture. It is hidden
    // again so that ShowModal can start its own run, in which Escape can end it with a result.
    dialog.Hide();
    // Left as a person leaves it: Escape in its modal run.
    bool left = false;
    InModalLoop([&] { left = qvtest::LeaveByEscape(&dialog, ID_DIALOG_CANCEL); });
    EXPECT_EQ(dialog.ShowModal(), ID_DIALOG_CANCEL);
    EXPECT_TRUE(left);
  }
  EXPECT_EQ(U(M().FormatCustomPageSize(-1)), U(before)) << "Cancel restores the size before the dialog";
}

// The picker and the document size dialog as they open: Tab goes round
// every control each shows and comes back by Shift+Tab.
TEST_F(CatalogGui, TabReachesEveryControlOfThePickerAndTheDocumentSizeDialog) {
  // Starts a driver session with driver scope, the same setting the other document size tests use,
  // so the custom print units and the two size keys are there for the second dialog.
  StartCatalog(sessiontest::kModeDriver, true, 0, true);
  Build([&](QVUIContainer&, wxSizer&) {});
  {
    // The picker lives in its own block, so it is destroyed before the second dialog is made and
    // cannot take the keyboard from it. The same pattern is used in the next test.
    QVDlgPaperCatalog picker(kInstance, container, L"12");
    picker.Show();
    qvtest::PumpEvents();
    // Tab presses go to the active window, so each dialog is made active before its walk begins.
    ASSERT_TRUE(qvtest::ActivateWindow(&picker));
    EXPECT_TRUE(qvtest::TabReachesEveryControl(&picker)) << "picker";
    picker.Hide();
  }
  String units;
  M().GetCurrentValue(M().GetCustomPrintUnitsKey(), units);
  QVDlgCustomPageSize dialog(kInstance, container, "Custom Document Size",
                             StringPair(L"*ZQCustomDocumentSizeWidth", L"Width"),
                             StringPair(L"*ZQCustomDocumentSizeHeight", L"Height"),
                             StringPair(M().GetCustomPrintUnitsKey(), units), false);
  dialog.Show();
  qvtest::PumpEvents();
  ASSERT_TRUE(qvtest::ActivateWindow(&dialog));
  EXPECT_TRUE(qvtest::TabReachesEveryControl(&dialog)) << "document size";
  dialog.Hide();
}

TEST_F(CatalogGui, ThePickerAndTheDocumentSizeDialogLookRight) {
  StartCatalog(sessiontest::kModeDriver, true, 0, true);
  Build([&](QVUIContainer&, wxSizer&) {});
  {
    QVDlgPaperCatalog picker(kInstance, container, L"12");
    // Seven rows from six families: F1 has two members and the others have one each.
    EXPECT_EQ(picker.GetList()->GetItemCount(), 7) << "one row per member";
    EXPECT_EQ(U(picker.GetChosenId()), "12") << "opens on the given member";
    picker.Show();
    qvtest::PumpEvents();
    EXPECT_TRUE(qvtest::CheckLayout(&picker));
    EXPECT_TRUE(qvtest::SaveScreenshot(&picker, "papercatalog", "picker", "open"));
    // The favourites' column shows the star, from the picture shipped in the
    // image folder, on the two favourite members' rows only.
    QVPCListCtrl* list = picker.GetList();
    // The check goes to the picture itself and not only to its index, since a missing file could
    // leave a valid but blank image in the list. A pixel counts when it is not transparent and its
    // red is above 150; a blank picture gives 0 and fails the limit of 40.
    const wxImage star =
        list->GetImageList(wxIMAGE_LIST_SMALL)->GetBitmap(QVPCListCtrl::kImageFavourite).ConvertToImage();
    int opaque = 0;
    for (int y = 0; y < star.GetHeight(); ++y)
      for (int x = 0; x < star.GetWidth(); ++x) opaque += !star.IsTransparent(x, y) && star.GetRed(x, y) > 150;
    EXPECT_GT(opaque, 40) << "the favourite picture is empty";
    // The column is found by its title, because its place depends on the saved layout.
    int column = -1;
    for (int c = 0; c < list->GetColumnCount(); ++c)
      if (U(list->GetColumnTitle(c)) == "Favorite") column = c;
    ASSERT_GE(column, 0);
    std::string stars;
    for (long row = 0; row < list->GetItemCount(); ++row) {
      wxListItem cell;
      cell.SetId(row);
      cell.SetColumn(column);
      // The mask says which parts GetItem fills in. Without the image bit the cell's picture index
      // would not be read.
      cell.SetMask(wxLIST_MASK_IMAGE);
      ASSERT_TRUE(list->GetItem(cell));
      if (cell.GetImage() == QVPCListCtrl::kImageFavourite) stars += (stars.empty() ? "" : "|") + U(list->GetCellText(0, row));
    }
    // The stars are collected in table order with the text of the first column. "Bond" appears
    // once although two rows carry that name: F3 is a favourite and F5 is not, so the star follows
    // the entry and not its text.
    EXPECT_EQ(stars, "Bond|Plain");
    picker.Hide();
  }
  String units;
  M().GetCurrentValue(M().GetCustomPrintUnitsKey(), units);
  QVDlgCustomPageSize dialog(kInstance, container, "Custom Document Size",
                             StringPair(L"*ZQCustomDocumentSizeWidth", L"Width"),
                             StringPair(L"*ZQCustomDocumentSizeHeight", L"Height"),
                             StringPair(M().GetCustomPrintUnitsKey(), units), false);
  // The number boxes line up whichever label is longer.
  EXPECT_EQ(dialog.GetWidthField()->GetSpin()->GetScreenPosition().x,
            dialog.GetHeightField()->GetSpin()->GetScreenPosition().x);
  dialog.Show();
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::CheckLayout(&dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "specialview", "customsize", "points"));
  // This dialog is not modal at this point, so Click pumps normally, and the fields have changed
  // their unit before it is read. The layout is checked again because the numbers and range texts
  // differ in length between the units.
  for (wxRadioButton* b : dialog.GetUnits()->GetButtons())
    if (b->GetLabel().Upper().Contains("MM") || b->GetLabel().Contains("illimet")) Click(b);
  EXPECT_EQ(U(dialog.GetWidthField()->GetDisplayUnit()), "MM");
  EXPECT_TRUE(qvtest::CheckLayout(&dialog));
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "specialview", "customsize", "millimetres"));
  dialog.Hide();
  // Left by Escape in its modal run: the units chosen go back.
  bool left = false;
  InModalLoop([&] { left = qvtest::LeaveByEscape(&dialog, ID_DIALOG_CANCEL); });
  EXPECT_EQ(dialog.ShowModal(), ID_DIALOG_CANCEL);
  EXPECT_TRUE(left);
  String after;
  M().GetCurrentValue(M().GetCustomPrintUnitsKey(), after);
  EXPECT_EQ(U(after), U(units));
}

// Enabling is asked for explicitly, and the button and the box still stay disabled. In this mode
// the restriction of the host outweighs the request, so a later EnableItems(true) from elsewhere
// cannot open the control by accident.
TEST_F(CatalogGui, OnAVkrHostTheDocumentSizeCannotBeUsed) {
  StartCatalog(sessiontest::kModeVKR, true, 0, true);
  QVUIDocumentSize* document = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { document = Add<QVUIDocumentSize>(c, s, String(L"*PageSize"), 0L); });
  document->EnableItems(true);
  EXPECT_FALSE(document->GetCustomButton()->IsEnabled());
  EXPECT_FALSE(document->GetInnerBox()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "papercatalog", "documentsize", "vkr"));
}

// ---- bitmap helpers ----------------------------------------------------------------------

namespace {

// First and last columns with any opaque pixel; (-1, -1) without any.
std::pair<int, int> Ink(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  int first = -1, last = -1;
  for (int x = 0; x < image.GetWidth(); ++x)
    for (int y = 0; y < image.GetHeight(); ++y)
      if (image.HasAlpha() && image.GetAlpha(x, y) > 64) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}

// Compares the colour channels and leaves the alpha out. Fully transparent pixels must carry the
// colour too, which is how a text bitmap avoids fringes of another colour where its edges are
// blended.
bool AllPixelsHave(const wxBitmap& bitmap, const wxColour& colour) {
  const wxImage image = bitmap.ConvertToImage();
  for (int x = 0; x < image.GetWidth(); ++x)
    for (int y = 0; y < image.GetHeight(); ++y)
      if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != colour) return false;
  return true;
}

// Gives the encoded bytes of a square picture in one colour, as an icon resource would hold them.
// SaveFile needs wxWidgets' PNG handler, so the test that calls this adds the handler first.
std::vector<uint8_t> PngOf(int size, const wxColour& colour) {
  wxImage image(size, size);
  image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
  wxMemoryOutputStream out;
  image.SaveFile(out, wxBITMAP_TYPE_PNG);
  std::vector<uint8_t> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// Stands in for the program's icon resources, with both lookups served from maps the test fills. A
// missing name or id gives false and leaves the output untouched. Its address is handed to
// SetIconResources, so it has to outlive that use; the test resets the pointer before the object
// goes.
class FakeIcons : public IconResources {
 public:
  bool FindGroup(const String& name, std::vector<uint8_t>& blob) const override {
    auto it = groups.find(U(name));
    if (it == groups.end()) return false;
    blob = it->second;
    return true;
  }
  bool FindIcon(uint16_t id, std::vector<uint8_t>& bits) const override {
    auto it = icons.find(id);
    if (it == icons.end()) return false;
    bits = it->second;
    return true;
  }
  // The directories by group name, as GroupOf builds them.
  std::map<std::string, std::vector<uint8_t>> groups;
  // The encoded pictures by the id that the directory rows refer to.
  std::map<uint16_t, std::vector<uint8_t>> icons;
};

// Builds an icon group directory in the layout Windows resources use: a header of 6 bytes with the
// entry count, then 14 bytes per entry. Numbers are stored low byte first, so a picture of 300
// bytes is written as 44, 1, 0, 0. Sizes, bit counts and ids are cut to one byte and the count to
// one as well, which is enough for the values used here.
std::vector<uint8_t> GroupOf(const std::vector<std::array<uint32_t, 4>>& entries) {
  std::vector<uint8_t> blob{0, 0, 1, 0, uint8_t(entries.size()), 0};
  for (const auto& e : entries) {  // size, bit count, bytes, id
    const uint8_t row[14] = {uint8_t(e[0]), uint8_t(e[0]), 0, 0, 1, 0, uint8_t(e[1]), 0,
                             uint8_t(e[2] & 0xff), uint8_t((e[2] >> 8) & 0xff), uint8_t((e[2] >> 16) & 0xff), 0,
                             uint8_t(e[3]), 0};
    blob.insert(blob.end(), row, row + 14);
  }
  return blob;
}

}  // namespace

// The bitmaps are filled with the text colour everywhere and carry the letters in their alpha. The
// test checks this for two colours on either side of the point where dark text turns into light,
// then the sizing and alignment rules.
TEST(PaperCatalogBitmaps, TextBitmapsCarryTheColourAndTheTextInTheirAlpha) {
  const wxFont font = wxFont(wxFontInfo(14));
  wxArrayString lines;
  lines.Add("Tray");
  // Just below and at the luminance threshold: dark and light text.
  for (const wxColour& colour : {wxColour(128, 127, 127), wxColour(128, 128, 128)}) {
    const wxBitmap b = MakeTextBitmap(wxSize(80, 24), wxPoint(-1, -1), font, lines, colour, 0, 0);
    ASSERT_TRUE(b.IsOk());
    EXPECT_TRUE(AllPixelsHave(b, colour));
    const wxImage image = b.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha());
    // The last pixel of the 80 by 24 box, far from where the short word is drawn, so it shows the
    // ground and not a letter.
    EXPECT_EQ(image.GetAlpha(79, 23), 0) << "the ground is transparent";
    EXPECT_GE(Ink(b).first, 0) << "the text is drawn";
  }
  // No lines: a transparent bitmap of the box.
  const wxBitmap empty = MakeTextBitmap(wxSize(30, 12), wxPoint(-1, -1), font, wxArrayString(), *wxBLACK, 0, 0);
  EXPECT_EQ(empty.GetSize(), wxSize(30, 12));
  EXPECT_EQ(Ink(empty).first, -1);
  // Without a box width the bitmap is the text's width and the font keeps its size.
  const wxBitmap free = MakeTextBitmap(wxSize(-1, -1), wxPoint(-1, -1), font, lines, *wxBLACK, 0, 0);
  // Twelve pixels are too few for the word at the given font size. The width is kept and the font
  // reduced until it fits, which the smaller height reveals, as no height was given in either
  // call.
  const wxBitmap tight = MakeTextBitmap(wxSize(12, -1), wxPoint(-1, -1), font, lines, *wxBLACK, 0, 0);
  EXPECT_EQ(tight.GetWidth(), 12) << "the box width stays";
  EXPECT_GT(free.GetWidth(), 12);
  EXPECT_LT(tight.GetHeight(), free.GetHeight()) << "the font shrank";
  // Centred and right-aligned without a position.
  const wxBitmap centred = MakeTextBitmap(wxSize(120, 24), wxPoint(-1, -1), font, lines, *wxBLACK,
                                          wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT, 0);
  // In a box of 120 pixels the middle of the ink must lie within 4 of column 60. Right alignment
  // was asked for as well and would have put it far beyond that.
  const auto c = Ink(centred);
  EXPECT_NEAR((c.first + c.second) / 2, 60, 4) << "centring wins";
  const wxBitmap right = MakeTextBitmap(wxSize(120, 24), wxPoint(-1, -1), font, lines, *wxBLACK, wxALIGN_RIGHT, 0);
  // The last column is 119, so the ink must end within 5 pixels of the right edge; the rest allows
  // for the space a letter has around it.
  EXPECT_GE(Ink(right).second, 114);
  // "a", an empty line and "b" make three lines in both calls. Were the final break counted as a
  // line, or the empty one dropped, the two heights would differ.
  EXPECT_EQ(MakeTextBitmapFromText(wxSize(-1, -1), wxPoint(-1, -1), font, "a\n\nb\n", *wxBLACK, 0, 0).GetHeight(),
            MakeTextBitmap(wxSize(-1, -1), wxPoint(-1, -1), font, wxSplit("a,,b", ','), *wxBLACK, 0, 0).GetHeight())
      << "an empty line stays, a final break adds none";
}

TEST(PaperCatalogBitmaps, AnOverlayIsBlendedWhereItLiesOverTheBase) {
  wxImage blue(10, 10), red(10, 10);
  blue.SetRGB(wxRect(0, 0, 10, 10), 0, 0, 255);
  red.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
  const wxBitmap base(blue), overlay(red);
  // Shifted by (-5, -5), the overlay's lower right quarter covers the base from (0, 0) to (4, 4).
  // Pixel (4, 4) is therefore the last red one on the diagonal, and (6, 6) is still the base's
  // blue.
  const wxImage blended = BlendBitmapOver(base, overlay, wxPoint(-5, -5)).ConvertToImage();
  EXPECT_EQ(blended.GetRed(0, 0), 255);
  EXPECT_EQ(blended.GetRed(4, 4), 255);
  EXPECT_EQ(blended.GetBlue(6, 6), 255);
  EXPECT_EQ(blended.GetRed(6, 6), 0);
  // An overlay that lies wholly outside changes nothing: the result keeps the base's size and does
  // not grow to take it in.
  const wxImage beyond = BlendBitmapOver(base, overlay, wxPoint(20, 20)).ConvertToImage();
  EXPECT_EQ(beyond.GetSize(), wxSize(10, 10));
  EXPECT_EQ(beyond.GetBlue(0, 0), 255);
  EXPECT_FALSE(BlendBitmapOver(wxBitmap(), overlay, wxPoint(0, 0)).IsOk());
  wxImage premultiplied(1, 1);
  premultiplied.SetRGB(0, 0, 64, 0, 0);
  premultiplied.InitAlpha();
  premultiplied.SetAlpha(0, 0, 128);
  UnpremultiplyAlpha(premultiplied);
  // The stored red is divided by the alpha again: 64 * 255 / 128 is 127.5, which is cut to 127.
  EXPECT_EQ(premultiplied.GetRed(0, 0), 127);
}

TEST(PaperCatalogBitmaps, APngPictureComesFromTheImageFolderOnly) {
  wxInitAllImageHandlers();
  // CreateTempFileName creates a file to reserve the name. It is removed so that a folder can be
  // made under the same name, with "images" inside it.
  const wxString root = wxFileName::CreateTempFileName("qvimages");
  wxRemoveFile(root);
  const wxString folder = root + "/images";
  ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  wxImage star(16, 16);
  star.SetRGB(wxRect(0, 0, 16, 16), 200, 160, 0);
  ASSERT_TRUE(star.SaveFile(folder + "/PCFavorite.png", wxBITMAP_TYPE_PNG));
  // This picture really exists one level above the image folder. When it is asked for by a
  // relative name below, the refusal can only come from the name and not from a missing file.
  ASSERT_TRUE(star.SaveFile(root + "/outside.png", wxBITMAP_TYPE_PNG));
  SetImageFolder(folder);
  const wxBitmap loaded = LoadPngImage(L"PCFavorite.png");
  ASSERT_TRUE(loaded.IsOk());
  EXPECT_EQ(loaded.GetSize(), wxSize(16, 16));
  EXPECT_EQ(loaded.ConvertToImage().GetRed(3, 3), 200);
  EXPECT_FALSE(LoadPngImage(L"missing.png").IsOk());
  EXPECT_FALSE(LoadPngImage(L"../outside.png").IsOk()) << "no name outside the folder";
  wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
  // By default the folder beside the library (here the program) with the
  // pictures the build puts there.
  SetImageFolder(wxString());
  EXPECT_TRUE(LoadPngImage(L"PCFavorite.png").IsOk()) << U(GetImageFolder());
}

TEST(PaperCatalogBitmaps, AnIconBundleKeepsTheEntriesThatMatchTheirDirectory) {
  wxImage::AddHandler(new wxPNGHandler);
  FakeIcons icons;
  icons.icons[1] = PngOf(16, *wxRED);
  icons.icons[2] = PngOf(32, *wxBLUE);
  icons.icons[3] = PngOf(48, *wxGREEN);
  // One entry is right, one has a depth of 8 bits, and one states a byte count that is one too
  // high for its picture. With depth 0 the first two are loaded and the third is dropped. Asking
  // for 32 bits leaves the 16 pixel one, as the third is still dropped for its size.
  icons.groups["APP"] = GroupOf({{16, 32, uint32_t(icons.icons[1].size()), 1},
                                 {32, 8, uint32_t(icons.icons[2].size()), 2},
                                 {48, 32, uint32_t(icons.icons[3].size()) + 1, 3}});  // a wrong size
  SetIconResources(&icons);
  EXPECT_EQ(LoadIconBundle(L"APP", 0).GetIconCount(), 2u);
  const wxIconBundle deep = LoadIconBundle(L"APP", 32);
  ASSERT_EQ(deep.GetIconCount(), 1u);
  EXPECT_EQ(deep.GetIconByIndex(0).GetWidth(), 16);
  // The directory has 6 + 3 * 14 = 48 bytes and loses the last 3. Its header still promises three
  // entries, so the whole group is refused, even though the first two rows are complete.
  icons.groups["SHORT"] = std::vector<uint8_t>(icons.groups["APP"].begin(), icons.groups["APP"].end() - 3);
  EXPECT_EQ(LoadIconBundle(L"SHORT", 0).GetIconCount(), 0u) << "a short directory";
  EXPECT_EQ(LoadIconBundle(L"NONE", 0).GetIconCount(), 0u);
  // The resources object is a local of this test, so the pointer to it is cleared before it goes.
  // Without resources a group gives an empty bundle.
  SetIconResources(nullptr);
  EXPECT_EQ(LoadIconBundle(L"APP", 0).GetIconCount(), 0u);
}

// ---- the sorted choice of a mixed-media entry -----------------------------------------------

namespace {

// The mixed-media panel's media for an entry: none, then every family.
class PanelMedia : public QVMediaEntrySource {
 public:
  explicit PanelMedia(ZQControlInfo& model) : m_model(model) {}
  // Appends to both lists without clearing them, so rows the caller has put there stay in front.
  // Ids and texts are added in the same order, which keeps each text at the index of its id. The
  // kind is only recorded, for the test to check.
  ZQResult GetEntryMedia(int kind, const String& key, std::vector<String>& texts, std::vector<String>& ids) override {
    kinds.push_back(kind);
    std::vector<String> k, t;
    m_model.GetOptionKeys(key, k);
    m_model.GetOptionDisplayTexts(key, t);
    ids.insert(ids.end(), k.begin(), k.end());
    texts.insert(texts.end(), t.begin(), t.end());
    return 0;
  }
  // One number per call, so the list also shows how often the control has asked.
  std::vector<int> kinds;

 private:
  ZQControlInfo& m_model;
};

}  // namespace

TEST_F(CatalogGui, TheSortedChoiceFiltersBySizeAsksTheWindowsAboveAndEndsWithThePickerRow) {
  StartCatalog(sessiontest::kModeVP);
  PanelMedia panel(M());
  QVUISortPC* sorted = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    // Two fixed rows are given as texts and ids side by side: "*" for the document setting and
    // "-1" for no entry. The families come from the panel, which is asked with kind 3. The panel
    // is declared before the control and is not copied, as the test reads its record afterwards.
    sorted = Add<QVUISortPC>(c, s, String(L"*ZQPCMID"), std::vector<String>{L"Document Setting", L"None"},
                             std::vector<String>{L"*", L"-1"}, &panel, 3, 0L);
  });
  EXPECT_FALSE(sorted->GetSelectButton() && sorted->GetSelectButton()->IsShown()) << "the picker row replaces it";
  int reloads = 0;
  std::vector<int> asked;
  int refuse = M().FindPaperCatalogEntry(L"F4");
  // Both handlers are in place before the first reload, which is to be counted. The check event
  // brings the index of a catalog entry in its id, and setting that to -1 turns the entry down;
  // here this is done for F4.
  window->Bind(QVEVT_CATALOG_RELOADED, [&](QVCatalogEvent&) { ++reloads; });
  window->Bind(QVEVT_CHECK_CATALOG_ENTRY, [&](QVCatalogEvent& e) {
    asked.push_back(e.GetId());
    if (e.GetId() == refuse) e.SetId(-1);
  });
  sorted->ReloadCatalog();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(panel.kinds, std::vector<int>{3});
  // Without a size filter the list is complete, and "Tabs" is in it although the window above
  // would refuse it. The refusal shows its effect in the filtered lists further down.
  EXPECT_EQ(Rows(sorted->GetInnerBox()),
            "Document Setting|Not defined|In Tray---|Plain|Gloss A4|Favorites---|Bond|---|Tabs|Bond|Loose|---|"
            "Choose from Paper Catalog...");
  EXPECT_FALSE(sorted->IsSizeFilterOn());

  // A member in A4 applied: only families with an A4 member stay, F4 refused above.
  sorted->OnEntryApplied(StringPair(L"*ZQPCMID", L"F3"), L"31");
  EXPECT_TRUE(sorted->IsSizeFilterOn());
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ(Rows(sorted->GetInnerBox()), "Not defined|Document Setting|In Tray---|Gloss A4|Favorites---|Bond|---|Loose|---|"
                                         "Choose from Paper Catalog...");
  // The id list has no entries for separators. "Bond" is row 5 on the screen but fourth among the
  // ids, after "Not defined", "Document Setting" and "Gloss A4". Using a screen row as an index
  // here would give a wrong entry.
  EXPECT_EQ(U(sorted->GetList().ids[3]), "F3");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "papercatalog", "sorted", "filtered-a4"));

  // Letter: the second "Bond" converts with occurrence 1 and keeps its own id.
  sorted->OnEntryApplied(StringPair(L"*PageSize", L"Letter"), String());
  const std::vector<String>& ids = sorted->GetList().ids;
  EXPECT_NE(std::find(ids.begin(), ids.end(), String(L"F5")), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), String(L"F3")), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), String(L"F4")), ids.end()) << "refused by the window above";
  std::vector<int> occurrences = sorted->GetOccurrences();
  EXPECT_NE(std::find(occurrences.begin(), occurrences.end(), 1), occurrences.end());
  // An empty size turns the filter off.
  sorted->OnEntryApplied(StringPair(L"*PageSize", String()), String());
  EXPECT_FALSE(sorted->IsSizeFilterOn());

  // The picker row, cancelled: the selection comes back.
  InModalLoop([&] {
    wxDialog* picker = TopModal();
    ASSERT_NE(picker, nullptr);
    Click(picker->FindWindow(ID_DIALOG_CANCEL));
  });
  const std::string before = U(Now(L"*ZQPCMID"));
  // The picker row is the last one and is an action, not an entry. After Cancel the job is
  // unchanged, and the selection must have left that row again; otherwise the control would show
  // the action's text as if it were the job's medium.
  Pick(sorted, sorted->GetInnerBox()->GetCount() - 1);
  qvtest::PumpUntil([] { return TopModal() == nullptr; });
  EXPECT_EQ(U(Now(L"*ZQPCMID")), before);
  EXPECT_NE(sorted->GetSelectedIndex() + 1, sorted->GetInnerBox()->GetCount());

  // A booklet with a cover has no "Document Setting" row.
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"True"), 0);
  sorted->OnEntryApplied(StringPair(L"*PageSize", L"A4"), String());
  EXPECT_EQ(Rows(sorted->GetInnerBox()).find("Document Setting"), std::string::npos);
}

// A size range set on the control replaces the limits in the model while the dialog is up, and the
// model's own limits return when it closes. Both keys are compared before and after, so a limit
// left behind on either would be noticed.
TEST_F(CatalogGui, TheDocumentSizesRangeHoldsOnlyWhileItsDialogIsOpen) {
  StartCatalog(sessiontest::kModeDriver, true, 0, true);
  QVUIDocumentSize* document = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { document = Add<QVUIDocumentSize>(c, s, String(L"*PageSize"), 0L); });
  // Gives the lowest and highest value of a size key as the model holds them now, or (-1, -1) if
  // the key has no value control. The assertion on the width below rules that out, as two failed
  // lookups would otherwise compare as equal.
  const auto limits = [this](const wchar_t* key) {
    auto* v = dynamic_cast<ZQValueControl*>(M().FindControl(key));
    return v ? std::make_pair(v->GetMinimum(), v->GetMaximum()) : std::make_pair(-1, -1);
  };
  const auto width = limits(L"*ZQCustomDocumentSizeWidth"), height = limits(L"*ZQCustomDocumentSizeHeight");
  ASSERT_NE(width.first, -1);
  qvpc::SizeRange range;
  // In thousandths of a point, as the model keeps them: a width of 300 to 400 points and a height
  // of 500 to 600.
  range.width = {300000, 400000};
  range.height = {500000, 600000};
  document->SetSizeRange(range);
  std::pair<int32_t, int32_t> open{0, 0};
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgCustomPageSize>();
    ASSERT_NE(dialog, nullptr);
    // Read from within the step, the only time the control's range is in force. Once the click on
    // the button has been answered, the old limits are back.
    open = limits(L"*ZQCustomDocumentSizeWidth");
    Click(dialog->FindWindow(ID_DIALOG_CANCEL));
  });
  Click(document->GetCustomButton());
  qvtest::PumpUntil([] { return TopModal() == nullptr; });
  EXPECT_EQ(open, std::make_pair(int32_t(300000), int32_t(400000))) << "the control's range while open";
  EXPECT_EQ(limits(L"*ZQCustomDocumentSizeWidth"), width) << "the printer's limits come back";
  EXPECT_EQ(limits(L"*ZQCustomDocumentSizeHeight"), height);
}

namespace {

// Keys pressed one by one while the header menu runs its own loop.
class MenuKeys : public wxTimer {
 public:
  // A popup menu runs its own loop, and the click that opens it may not return until the menu
  // closes, so the keys have to come from a timer. It starts on construction; make it just before
  // the click, as the first key follows 200 milliseconds later.
  explicit MenuKeys(std::vector<int> keys) : m_keys(std::move(keys)) { Start(200); }
  // Sends one key per tick, which gives the menu time to move its selection or open a submenu. For
  // Down and Return the keys go out at about 200 and 400 milliseconds, and the tick after that
  // stops the timer.
  void Notify() override {
    if (m_next >= m_keys.size()) {
      Stop();
      return;
    }
    wxUIActionSimulator().Char(m_keys[m_next++]);
  }

 private:
  std::vector<int> m_keys;
  // The next key to send. It grows past the last key only by being equal to the size, which is the
  // sign to stop.
  std::size_t m_next = 0;
};

// Reads column 1, so it fits the layout of the test below, where the favourites come first and the
// names second.
std::string Names(QVPCListCtrl* list) {
  std::string out;
  for (long row = 0; row < list->GetItemCount(); ++row) out += (row ? "|" : "") + U(list->GetCellText(1, row));
  return out;
}

// The distance is measured from the left end of the whole header, so x decides which column is
// hit; beyond the last column it is the empty part. A left click sorts, a right click opens the
// column menu.
void ClickHeader(QVPCListCtrl* list, int x, bool right = false) {
  wxWindow* header = list->GetHeaderHandle();
  ASSERT_NE(header, nullptr);
  wxUIActionSimulator sim;
  sim.MouseMove(header->GetScreenPosition() + wxPoint(x, header->GetSize().y / 2));
  Pump();
  sim.MouseClick(right ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_LEFT);
  Pump();
}

}  // namespace

TEST_F(CatalogGui, ThePickersTableSortsByItsHeaderAndItsMenuRemovesAndRestoresAColumn) {
  StartCatalog(sessiontest::kModeVP);
  // A saved layout: the favourites, sorted by, then the names.
  QVUIConfig& config = *m_session->GetUIConfig();
  // The saved columns are replaced before the dialog is made, since it reads the layout when it is
  // constructed.
  config.m_paperCatalogColumns.clear();
  config.m_paperCatalogSortOrder = 0;
  config.AddPaperCatalogColumn(L"PCFavorite", 100, true, true);
  config.AddPaperCatalogColumn(L"DescriptiveName", 160, true, false);
  Build([&](QVUIContainer&, wxSizer&) {});
  QVDlgPaperCatalog dialog(kInstance, container, L"21");
  dialog.Show();
  qvtest::PumpEvents();
  QVPCListCtrl* list = dialog.GetList();
  ASSERT_EQ(list->GetColumnCount(), 2);
  ASSERT_EQ(U(list->GetColumnTitle(1)), "Name");
  // Favourites are members 21 and 31. The others keep catalog order, 11, 12, 41, 51, 61, which
  // reads Gloss A4, Gloss A4, Tabs, Bond, Loose. Then come 21 and 31, Plain and Bond. Equal rows
  // must therefore not change places while sorting.
  EXPECT_EQ(Names(list), "Gloss A4|Gloss A4|Tabs|Bond|Loose|Plain|Bond")
      << "sorted by the favourites column: the two favourites after the rest, each group in catalog order";
  EXPECT_EQ(list->GetSortColumn(), 0);
  EXPECT_EQ(list->CurrentSortDirection(), 1);

  // A point 40 pixels into the second column. Once that column is deleted, the same x lies right
  // of the last one, which the Add step below makes use of.
  const int name = list->GetColumnWidth(0) + 40;
  ClickHeader(list, name);
  const std::string ascending = "Bond|Bond|Gloss A4|Gloss A4|Loose|Plain|Tabs";
  EXPECT_EQ(Names(list), ascending);
  EXPECT_EQ(U(dialog.GetChosenId()), "21") << "the job's entry stays selected after sorting";
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "papercatalog", "picker", "sorted-ascending"));
  ClickHeader(list, name + 30);  // far enough from the first click to be no double click
  EXPECT_EQ(Names(list), "Tabs|Plain|Loose|Gloss A4|Gloss A4|Bond|Bond");
  EXPECT_EQ(U(dialog.GetChosenId()), "21");
  EXPECT_EQ(list->CurrentSortDirection(), -1);
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "papercatalog", "picker", "sorted-descending"));

  // The header menu over the sorted column: Delete.
  std::vector<int> before;
  list->GetItemEntryIndices(before);
  {
    // The timer lives in this block, so no key of it can reach the next menu. Down selects the
    // first item and Return takes it; the column count is then waited for.
    MenuKeys keys({WXK_DOWN, WXK_RETURN});
    ClickHeader(list, name, true);
    qvtest::PumpUntil([&] { return list->GetColumnCount() == 1; }, 4000);
  }
  ASSERT_EQ(list->GetColumnCount(), 1);
  ASSERT_EQ(list->GetRemovedColumns().size(), 1u);
  EXPECT_EQ(U(list->GetRemovedColumns()[0]), "Name");
  EXPECT_EQ(list->GetSortColumn(), -1) << "deleting the sort column leaves none sorted";
  std::vector<int> after;
  list->GetItemEntryIndices(after);
  EXPECT_EQ(after, before) << "the rows keep their order";
  // Right of the last column: only Add, whose submenu brings the column back.
  {
    // Down goes to Add, Right opens its submenu and Return takes the one column listed there.
    MenuKeys keys({WXK_DOWN, WXK_RIGHT, WXK_RETURN});
    ClickHeader(list, name, true);
    qvtest::PumpUntil([&] { return list->GetColumnCount() == 2; }, 4000);
  }
  ASSERT_EQ(list->GetColumnCount(), 2);
  EXPECT_EQ(U(list->GetColumnTitle(1)), "Name");
  EXPECT_TRUE(list->GetRemovedColumns().empty());
  EXPECT_EQ(Names(list), "Tabs|Plain|Loose|Gloss A4|Gloss A4|Bond|Bond") << "the dialog fills the column again";
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "papercatalog", "picker", "column-restored"));

  // Column 0 offers no menu; right of the last column, with nothing
  // removed, the menu is empty.
  ClickHeader(list, 5, true);
  EXPECT_EQ(list->GetMenuColumn(), 0);
  // The two cases differ: over column 0 there is no menu object at all, while right of the last
  // column there is one without items. A menu returned here belongs to the caller, which is why
  // the second is put into a unique_ptr.
  EXPECT_EQ(list->BuildColumnMenu(), nullptr);
  {
    MenuKeys keys({WXK_ESCAPE});
    ClickHeader(list, list->GetColumnWidth(0) + list->GetColumnWidth(1) + 20, true);
    // The condition is never true, so this simply handles events for 300 milliseconds, long enough
    // for the Escape sent after 200.
    qvtest::PumpUntil([] { return false; }, 300);
  }
  // With two columns, 2 means the space behind the last one.
  EXPECT_EQ(list->GetMenuColumn(), 2);
  std::unique_ptr<wxMenu> empty(list->BuildColumnMenu());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetMenuItemCount(), 0u);
  EXPECT_EQ(list->GetColumnCount(), 2);
  dialog.Hide();
}

namespace {

// Like Names but with the column given, for layouts in which the names are not second.
std::string NamesIn(QVPCListCtrl* list, int column) {
  std::string out;
  for (long row = 0; row < list->GetItemCount(); ++row) out += (row ? "|" : "") + U(list->GetCellText(column, row));
  return out;
}

// Selects the first row whose first column has the text and puts the focus there as well. CanEnd
// is then called so that the OK button is brought up to date with the new row. If no row has the
// text the test is marked as failed but goes on.
void SelectRowWithText(QVDlgPaperCatalog& picker, const char* text) {
  QVPCListCtrl* list = picker.GetList();
  for (long row = 0; row < list->GetItemCount(); ++row)
    if (list->GetItemText(row) == text) {
      list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      picker.CanEnd(list->GetId());
      return;
    }
  ADD_FAILURE() << "no row " << text;
}

}  // namespace

// A catalog with its tray column: the column comes first as "Tray", each
// in-tray member's row shows the tray picture and the tray's name.
TEST_F(CatalogGui, ThePickersTrayColumnShowsTheTrayPictureAndNameOfEachInTrayMember) {
  // Set before the catalog is loaded, because LoadCatalog decides by it whether the tray number is
  // among the listed columns.
  trayColumn = true;
  StartCatalog(sessiontest::kModeVP);
  QVUIConfig& config = *m_session->GetUIConfig();
  // With no saved columns the picker chooses its own first layout, which is what puts the tray in
  // front here.
  config.m_paperCatalogColumns.clear();
  config.m_paperCatalogSortOrder = 0;
  Build([&](QVUIContainer&, wxSizer&) {});
  QVDlgPaperCatalog picker(kInstance, container, L"21");
  picker.Show();
  Pump();
  QVPCListCtrl* list = picker.GetList();
  ASSERT_GE(list->GetColumnCount(), 2);
  EXPECT_EQ(U(list->GetColumnTitle(0)), "Tray");
  int name = -1;
  for (int c = 0; c < list->GetColumnCount(); ++c)
    if (U(list->GetColumnTitle(c)) == "Name") name = c;
  ASSERT_GE(name, 0);
  std::string trays;
  // Only rows with the tray picture are collected. Member 12 belongs to a family in a tray but has
  // no tray number itself, and member 61 is the same case, so neither shows up. Member 11 stands
  // in tray 4 and member 21 in tray 7.
  for (long row = 0; row < list->GetItemCount(); ++row) {
    wxListItem cell;
    cell.SetId(row);
    cell.SetColumn(0);
    cell.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetItem(cell));
    if (cell.GetImage() == QVPCListCtrl::kImageInTray)
      trays += (trays.empty() ? "" : "|") + U(list->GetCellText(name, row)) + "=" + U(cell.GetText());
  }
  EXPECT_EQ(trays, "Gloss A4=Tray 3|Plain=Bypass");
  EXPECT_TRUE(qvtest::SaveScreenshot(&picker, "papercatalog", "picker", "trays"));
  picker.Hide();
}

// A caller's catalog with a hidden row and a conflicting one: the first run's
// columns and sort, OK only for a choosable row (or any row when any entry
// may be), the id of the shown row, and the layout kept over Cancel.
TEST_F(CatalogGui, ThePickerOffersChoosableRowsAndKeepsItsLayoutOverCancel) {
  StartCatalog(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  QVUIConfig& config = *m_session->GetUIConfig();
  config.m_paperCatalogColumns.clear();
  config.m_paperCatalogSortOrder = 0;
  QVPaperCatalog catalog;
  m_session->LoadPaperCatalog(catalog, true);
  // Catalog order: members 11, 12, 21, 31, 41, 51, 61.
  ASSERT_EQ(catalog.m_vRows.size(), 7u);
  // The flags are indexed by catalog place, not by table row. The picker gets a pointer to this
  // catalog, so the flags must be set before it is built.
  catalog.m_abHidden[0] = true;    // 11
  catalog.m_abDisabled[2] = true;  // 21, in a tray
  catalog.m_abDisabled[3] = true;  // 31
  {
    QVDlgPaperCatalog picker(kInstance, container, &catalog, L"41");
    picker.Show();
    Pump();
    QVPCListCtrl* list = picker.GetList();
    ASSERT_EQ(list->GetItemCount(), 6);
    ASSERT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(U(list->GetColumnTitle(0)), "Name");
    EXPECT_EQ(U(list->GetColumnTitle(1)), "Favorite") << "no tray column: the favourites second";
    EXPECT_EQ(list->GetSortColumn(), 0) << "sorted by the descriptive name";
    EXPECT_EQ(NamesIn(list, 0), "Bond|Bond|Gloss A4|Loose|Plain|Tabs");
    // Entry 41 is fifth in the catalog and last in the sorted table, with one row hidden before
    // it. Finding it selected shows that the picker does not confuse the two orders.
    EXPECT_EQ(U(picker.GetChosenId()), "41") << "preselected past the hidden row";
    wxWindow* ok = picker.FindWindow(ID_DIALOG_OK);
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_TRUE(qvtest::SaveScreenshot(&picker, "papercatalog", "picker", "conflicts"));
    SelectRowWithText(picker, "Plain");
    EXPECT_FALSE(ok->IsEnabled()) << "a conflicting row cannot be confirmed";
    const long plain = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    EXPECT_EQ(list->GetItemBackgroundColour(plain), wxColour(255, 255, 3)) << "in a tray and conflicting";
    EXPECT_EQ(list->GetItemTextColour(plain), wxColour(0, 0, 255));
    // With this set, any row may be confirmed, the conflicting one too. The picker reads it from
    // the caller's catalog at the next CanEnd, with no need to be rebuilt. It is cleared again
    // because the pickers below share the catalog.
    catalog.m_bAnyEntry = true;
    picker.CanEnd(list->GetId());
    EXPECT_TRUE(ok->IsEnabled());
    catalog.m_bAnyEntry = false;
    picker.Hide();
  }
  // OK on the shown row takes its id, not the id at its place in the catalog.
  {
    QVDlgPaperCatalog picker(kInstance, container, &catalog, L"");
    InModalLoop([&] {
      // "Loose" is row 3 of the sorted table, while place 3 in the catalog belongs to member 31.
      // The result "61" therefore proves that the row was translated to its own entry.
      SelectRowWithText(picker, "Loose");
      Click(picker.FindWindow(ID_DIALOG_OK));
    });
    EXPECT_EQ(picker.ShowModal(), ID_DIALOG_OK);
    EXPECT_EQ(U(picker.GetResultId()), "61");
  }
  // Sorted descending by name, then Cancel: the next picker opens so.
  {
    QVDlgPaperCatalog picker(kInstance, container, &catalog, L"");
    InModalLoop([&] {
      // The table opens sorted by name, ascending, so one click on that header turns it round.
      // Cancel follows at once, to show that the layout is stored however the picker is left.
      ClickHeader(picker.GetList(), 20);
      Click(picker.FindWindow(ID_DIALOG_CANCEL));
    });
    EXPECT_EQ(picker.ShowModal(), ID_DIALOG_CANCEL);
  }
  EXPECT_EQ(U(config.GetPaperCatalogSortColumn()), "DescriptiveName");
  // The stored order and the table's direction count differently: 1 in the configuration stands
  // for descending, which the table reports as -1. A new picker built on the same configuration
  // must translate it back.
  EXPECT_EQ(config.m_paperCatalogSortOrder, 1);
  std::vector<String> saved;
  config.GetPaperCatalogColumnNames(saved);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(U(saved[0]), "DescriptiveName");
  EXPECT_EQ(U(saved[1]), "PCFavorite");
  QVDlgPaperCatalog again(kInstance, container, &catalog, L"");
  EXPECT_EQ(again.GetList()->GetSortColumn(), 0);
  EXPECT_EQ(again.GetList()->CurrentSortDirection(), -1);
  EXPECT_EQ(NamesIn(again.GetList(), 0), "Tabs|Plain|Loose|Gloss A4|Bond|Bond");
}

// Activating a conflicting row shows the conflict for its entry; in a
// family catalog the catalog id and the size name come back afterwards.
TEST_F(CatalogGui, AConflictingRowsActivationShowsTheConflictAndPutsTheSettingsBackInBothModes) {
  // The conflict dialog describes the job's current settings, so the activated entry is put into
  // the job while it is open and taken out afterwards. The step looks at the job during that time,
  // and the checks after it compare with the state before.
  StartCatalog(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  m_session->GetUIConfig()->m_paperCatalogColumns.clear();
  // With families the conflict shows with the member's family and size name;
  // without them with the entry itself. Either way the job keeps its own.
  struct Case {
    // 1 for a catalog of families, 0 for one of plain entries.
    int configMode;
    // The catalog id the job has while the conflict shows; null stands for the activated entry's
    // own id.
    const char* shownId;
    // The size name the job has at that time; null leaves it unchecked.
    const char* shownSize;
  };
  for (const Case& c : {Case{1, "F3", "A4"}, Case{0, nullptr, nullptr}}) {
    SCOPED_TRACE(c.configMode);
    // Set before the catalog is loaded, as the rows and their ids depend on it.
    Model().m_iConfigMode = c.configMode;
    QVPaperCatalog catalog;
    m_session->LoadPaperCatalog(catalog, true);
    ASSERT_GT(catalog.m_vRows.size(), 3u);
    catalog.m_abDisabled[3] = true;  // with families: member 31 of "Bond" in A4
    const String entry = c.configMode ? String(L"31") : Model().GetPaperCatalogEntryId(3);
    ASSERT_FALSE(entry.empty());
    // The job starts on another entry than the one to be activated. Otherwise the entry shown
    // during the conflict and the one put back would be the same, and the restoring could not be
    // seen.
    Model().SetCurrentValue(L"*ZQPCMID", c.configMode ? L"F2" : Model().GetPaperCatalogEntryId(1));
    const String id = Now(L"*ZQPCMID"), size = Now(L"*ZQSizeName");
    QVDlgPaperCatalog picker(kInstance, container, &catalog, entry);
    picker.Show();
    Pump();
    String shownId, shownSize;
    bool shown = false;
    InModalLoop([&] {
      wxDialog* conflict = TopModal();
      shown = dynamic_cast<QVDlgConstraint*>(conflict) != nullptr;
      // Copied while the conflict dialog is up. After it has closed the job has its old values
      // again and nothing would be left to check.
      shownId = Now(L"*ZQPCMID");
      shownSize = Now(L"*ZQSizeName");
      EXPECT_TRUE(qvtest::LeaveByEscape(conflict, ID_DIALOG_CANCEL));
    });
    // A double click on the entry the picker shows chosen.
    wxListCtrl* rows = picker.GetList();
    const long chosen = rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(chosen, 0);
    wxRect r;
    ASSERT_TRUE(rows->GetItemRect(chosen, r));
    // Aimed at the middle of the row the picker has preselected, so the test need not know where
    // sorting has put the entry.
    qvtest::DoubleClickOn(rows, wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    qvtest::PumpUntil([] { return TopModal() == nullptr; });
    EXPECT_TRUE(shown);
    EXPECT_EQ(U(shownId), c.shownId ? c.shownId : U(entry)) << "the activated entry while the conflict shows";
    if (c.shownSize) EXPECT_EQ(U(shownSize), c.shownSize);
    EXPECT_NE(U(id), U(shownId));
    EXPECT_EQ(U(Now(L"*ZQPCMID")), U(id)) << "the entry could not be chosen";
    EXPECT_EQ(U(Now(L"*ZQSizeName")), U(size));
    EXPECT_FALSE(picker.FindWindow(ID_DIALOG_OK)->IsEnabled());
    picker.Hide();
  }
}

// The catalog's choice with its open list (the in-tray rows green) and the
// picker under the desktop's themes: every text readable, pictures of both
// under the dark theme and at scale 2.
TEST_F(CatalogGui, TheChoiceItsListAndThePickerReadUnderEachTheme) {
  StartCatalog(sessiontest::kModeVP);
  // Builds a fresh window with "Plain" chosen and returns it, or null if the value could not be
  // loaded. The theme and scale helpers call this and the closing function themselves, so each
  // picture is taken of controls made under the setting in question.
  auto openChoice = [&]() -> wxWindow* {
    QVUIPaperCatalog* catalog = nullptr;
    Build([&](QVUIContainer& c, wxSizer& s) { catalog = Add<QVUIPaperCatalog>(c, s, String(L"*ZQPCMID"), 0L, false); });
    catalog->ReloadCatalog();
    if (!catalog->LoadValue()) return nullptr;
    Pick(catalog, RowOf(catalog->GetInnerBox(), "Plain"));
    return window;
  };
  // Ignores its argument and works on the member, which it also clears, so neither the next Build
  // nor TearDown meets a window that is already gone.
  auto closeChoice = [&](wxWindow*) {
    window->Destroy();
    window = nullptr;
    qvtest::PumpEvents();
  };
  EXPECT_TRUE(qvtest::CheckThemes(openChoice, closeChoice, "papercatalog", "catalog"));
  EXPECT_TRUE(qvtest::SaveScaledScreenshot(openChoice, closeChoice, "papercatalog", "catalog"));
  qvtest::ThemeScope scope(qvtest::Theme::Light);
  for (qvtest::Theme theme : {qvtest::Theme::Light, qvtest::Theme::Dark, qvtest::Theme::HighContrast}) {
    scope.Switch(theme);
    ASSERT_NE(openChoice(), nullptr);
    // The catalog choice is the container's only control, so the first child is the one just
    // built. The local pointer inside openChoice is out of reach here.
    auto* pictures = dynamic_cast<CNComboBoxImage*>(
        dynamic_cast<QVUIPaperCatalog*>(container->GetChildren().front())->GetInnerBox());
    ASSERT_NE(pictures, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(pictures->GetFace()));
    qvtest::PressKey(WXK_DOWN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return pictures->IsDropped(); }, 3000));
    EXPECT_TRUE(qvtest::CheckReadable(pictures->GetPopup())) << qvtest::ThemeName(theme);
    if (theme == qvtest::Theme::Dark)
      EXPECT_TRUE(qvtest::SaveScreenshot(pictures->GetPopup(), "papercatalog", "catalog", "open-list-dark"));
    qvtest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return pictures->GetPopup() == nullptr; }, 3000));
    {
      // The picker is a local object whose parent is the container. The block ends its life before
      // closeChoice destroys the window; in the other order the parent would delete a child that
      // lives on the stack.
      QVDlgPaperCatalog picker(kInstance, container, L"F2");
      picker.Show();
      qvtest::PumpEvents();
      EXPECT_TRUE(qvtest::CheckReadable(&picker)) << qvtest::ThemeName(theme);
      if (theme == qvtest::Theme::Dark) EXPECT_TRUE(qvtest::SaveScreenshot(&picker, "papercatalog", "picker", "dark"));
    }
    closeChoice(window);
  }
}

// The media dialogs' value operations on real controls of the demo
// description: pairs collected from the controls, list values shown in
// them (defaults, custom and named sizes, wildcards), the comparison with a
// catalog entry's list and the catalog operations outside catalog mode.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

namespace dialogvalues {

// Reads the text through GetValueText, so the tests compare what the control displays and not the
// value the model holds.
String Shown(QVUIBase* control) {
  wxString text;
  control->GetValueText(text);
  return String(text);
}

const StringPair* Find(const KeyValuePairList& list, const wchar_t* key) {
  for (const StringPair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

// Scripted source for the dialog's value lists. The four queries that return a list answer with
// the same entry whatever ids they get, so a test sets up any of them by assigning entry before it
// calls the dialog. The ids are recorded by EntryValues alone.
class ScriptedLists : public QVDlgContainer::Lists {
 public:
  bool EntryValues(const String& entryId, KeyValuePairList& list) override {
    // Kept in call order, so a test can check both how often the dialog asked and for which id.
    asked.push_back(entryId);
    list = entry;
    return true;
  }
  bool ScopeValues(const String&, KeyValuePairList& list) override {
    list = entry;
    return true;
  }
  bool ChangedEntryValues(const String&, const String&, KeyValuePairList& list) override {
    list = entry;
    return true;
  }
  bool MemberDefaults(const String&, KeyValuePairList& list) override {
    list = entry;
    return true;
  }
  // Leaves the list as it is and counts the calls. The comparison test relies on this count to see
  // that the dialog completes a list before comparing, even when no control ends up compared.
  void Complete(const String&, KeyValuePairList&, const String&) override { ++completed; }
  KeyValuePairList entry;
  std::vector<String> asked;
  int completed = 0;
};

// Three controls, a page size, a choice and a text field, in a dialog whose lists come from the
// scripted source. SetUp swaps the source in, Build creates the windows after a session is
// started, and TearDown undoes both.
class DialogValuesGui : public uictest::ControlsTest {
 protected:
  void SetUp() override {
    uictest::ControlsTest::SetUp();
    // The source is set on the class, not on one dialog, so the earlier one is kept to be put back
    // in TearDown.
    m_previous = QVDlgContainer::SetLists(&lists);
  }
  void TearDown() override {
    // The installed source is a member of this fixture. Left in place it would be a dangling
    // pointer for the next test once the fixture is destroyed.
    QVDlgContainer::SetLists(m_previous);
    // Deleting a child window takes it off its parent's list, so the frame destroyed next does not
    // delete the dialog a second time. For a test that never called Build the pointer is null and
    // the delete does nothing.
    delete dialog;
    // A frame's Destroy is deferred to the event loop. The pump that follows carries it out while
    // the base fixture's session is still there.
    if (window) window->Destroy();
    qvtest::PumpEvents();
    uictest::ControlsTest::TearDown();
  }
  // A test that wants another model value sets it after Build and, where the control must show it,
  // calls LoadValue again, because the controls are loaded once here.
  void Build() {
    // The session has to exist first: the controls are given kInstance rather than a model, and
    // LoadValue reads the model that belongs to it.
    Start(sessiontest::kModeVP, 1);
    window = new wxFrame(nullptr, wxID_ANY, "values", wxPoint(30, 30), wxSize(400, 300));
    dialog = new QVDlgContainer(kInstance, window, "Media");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    pageSize = new QVUIPageSize(kInstance, dialog, L"*PageSize", 0x101);
    duplex = new QVUIComboBox(kInstance, dialog, L"*ZQDuplex", 0x101);
    catalog = new QVUIEditText(kInstance, dialog, L"*ZQPCMID", 0x101);
    for (QVUIBase* c : {static_cast<QVUIBase*>(pageSize), static_cast<QVUIBase*>(duplex), static_cast<QVUIBase*>(catalog)}) {
      // Being a child window of the dialog is not enough. Registration is the step that lets the
      // dialog find the control by its key, as ControlForKey does in the first test.
      dialog->AddSettingControl(c);
      c->LoadValue();
      sizer->Add(c, 0, wxALL, 4);
    }
    dialog->SetSizerAndFit(sizer);
    window->Show();
    qvtest::PumpEvents();
  }
  ScriptedLists lists;
  wxFrame* window = nullptr;
  QVDlgContainer* dialog = nullptr;
  QVUIPageSize* pageSize = nullptr;
  QVUIComboBox* duplex = nullptr;
  QVUIEditText* catalog = nullptr;

 private:
  QVDlgContainer::Lists* m_previous = nullptr;
};

// A page size is collected as two pairs, its option and the custom size key. For a named size the
// second pair says False, so a list that held a custom size before cannot keep the old
// measurements beside the new name.
TEST_F(DialogValuesGui, ASizeChoiceGivesItsOptionAndTheCustomSizePair) {
  Build();
  ASSERT_EQ(dialog->ControlForKey(L"*PageSize"), pageSize);
  KeyValuePairList shown = {{L"*PageSize", L"A4"}};
  QVDlgContainer::ShowListValue(*dialog, shown, pageSize);
  KeyValuePairList list;
  QVDlgContainer::CollectControlValue(list, pageSize, dialog);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], StringPair(L"*PageSize", L"A4"));
  EXPECT_EQ(list[1], StringPair(L"*CustomPageSize", L"False"));
}

TEST_F(DialogValuesGui, ACustomSizeIsTheCustomOptionWithItsText) {
  Build();
  // The option name says that the size is custom, and the second pair carries the measurements as
  // width, blank, height. Both are needed to show the size.
  KeyValuePairList shown = {{L"*PageSize", L"CustomPageSize0"}, {L"*CustomPageSize", L"612.000 792.000"}};
  QVDlgContainer::ShowListValue(*dialog, shown, pageSize);
  KeyValuePairList list;
  QVDlgContainer::CollectControlValue(list, pageSize, dialog);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], StringPair(L"*PageSize", L"CustomPageSize0"));
  EXPECT_EQ(list[1].key, L"*CustomPageSize");
  EXPECT_EQ(list[1].value, pageSize->GetCustomSizeValue());
  double w = 0, h = 0;
  // ScanText returns how many numbers it read, so 2 means that width and height were both found in
  // the text.
  EXPECT_EQ(QVDlgContainer::ScanText(list[1].value, w, h), 2);
  EXPECT_DOUBLE_EQ(w, 612.0);
  EXPECT_DOUBLE_EQ(h, 792.0);
}

TEST_F(DialogValuesGui, DocumentSettingInTheCatalogIsTheWildcard) {
  Build();
  // The field is matched by the text as the user sees it, so the test goes through Translate and
  // holds in whatever language is active. What is collected is the asterisk, not this text.
  catalog->SetValueText(Translate(L"Document Setting"));
  KeyValuePairList list;
  QVDlgContainer::CollectControlValue(list, catalog, dialog);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], StringPair(L"*ZQPCMID", L"*"));
}

TEST_F(DialogValuesGui, TheDefaultPlaceholderShowsTheDescriptionsDefault) {
  Build();
  // The current value is set apart from the description's default, None. If the placeholder fell
  // back to the current value, the control would show the text of DuplexTumble and the test would
  // fail.
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexTumble");
  duplex->LoadValue();
  // The placeholder is the key's name without its asterisk, followed by DEF: *ZQDuplex gives
  // ZQDuplexDEF.
  KeyValuePairList list = {{L"*ZQDuplex", L"ZQDuplexDEF"}};
  QVDlgContainer::ShowListValue(*dialog, list, duplex);
  String expected;
  duplex->ValueToDisplay(L"None", expected);
  EXPECT_EQ(Shown(duplex), expected);
  KeyValuePairList back;
  // Collecting does not give the placeholder back. The control holds the option it was resolved
  // to, so the pair now reads None.
  QVDlgContainer::CollectControlValue(back, duplex, dialog);
  EXPECT_EQ(back[0], StringPair(L"*ZQDuplex", L"None"));
}

TEST_F(DialogValuesGui, AWildcardTheControlDoesNotOfferShowsTheCurrentValue) {
  Build();
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble");
  // Puts the choice on None while the model holds DuplexNoTumble, so the expected text can come
  // only from ShowListValue reading the current value for the asterisk.
  duplex->SelectIndex(0);
  KeyValuePairList list = {{L"*ZQDuplex", L"*"}};
  QVDlgContainer::ShowListValue(*dialog, list, duplex);
  String expected;
  duplex->ValueToDisplay(L"DuplexNoTumble", expected);
  EXPECT_EQ(Shown(duplex), expected);
}

TEST_F(DialogValuesGui, NamedSizesShownAsCustomFollowTheFeedDirection) {
  Build();
  // With this switch a named size from a list is turned into measurements and shown as the custom
  // item, instead of selecting the A4 option.
  dialog->SetNamedSizesAsCustom(true);
  KeyValuePairList list = {{L"*PageSize", L"A4"}};
  QVDlgContainer::ShowListValue(*dialog, list, pageSize);
  int32_t w = 0, h = 0;
  // Makes sure that the description knows A4 in points before a text is expected for it. The
  // numbers themselves are not used further.
  ASSERT_GE(M().GetCustomSizeInfo(L"A4", w, h, L"Point"), 0);
  const bool shortFirst = GetUISession(kInstance)->IsShortEdgeFeed(L"A4");
  // A4 is 595 by 842 points. With the short edge fed first the width stays 595; otherwise the two
  // numbers change places. The test asks the session for the direction, so it holds for either
  // one.
  const String expected = shortFirst ? L"595.000 842.000" : L"842.000 595.000";
  // The choice shows it as its custom size, whole.
  EXPECT_EQ(pageSize->GetCustomSizeValue(), expected);
  EXPECT_EQ(pageSize->GetSelectedIndex(), pageSize->GetCustomItemIndex());
  // Cuts the expected text down to its first number less one trailing zero, 595.000 to 595.00, so
  // the item may show fewer decimals than the stored text and still match.
  EXPECT_TRUE(Shown(pageSize).StartsWith(expected.BeforeFirst(' ').BeforeLast('0'))) << Shown(pageSize).utf8_str();
  // It is the custom option with that size: collected so, never as a size
  // text in the size key.
  KeyValuePairList back;
  QVDlgContainer::CollectControlValue(back, pageSize, dialog);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], StringPair(L"*PageSize", L"CustomPageSize0"));
  EXPECT_EQ(back[1], StringPair(L"*CustomPageSize", expected));
}

TEST_F(DialogValuesGui, TheComparisonLooksOnlyAtDisabledControls) {
  Build();
  M().SetCurrentValue(L"*ZQDuplex", L"None");
  duplex->LoadValue();
  // The entry disagrees with the control, DuplexTumble against None, throughout the first two
  // comparisons. What changes between them is whether the control is enabled.
  lists.entry = {{L"*ZQDuplex", L"DuplexTumble"}};
  std::vector<StringPair> differences;
  // Enabled: the user's own choice, not compared.
  EXPECT_TRUE(dialog->CompareControlsWithList(L"E1", differences, 0, String()));
  EXPECT_TRUE(differences.empty());
  // A disabled control cannot be changed by the user, so its disagreement with the entry now
  // counts and the comparison returns false.
  duplex->Enable(false);
  EXPECT_FALSE(dialog->CompareControlsWithList(L"E1", differences, 0, String()));
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].key, L"*ZQDuplex");
  // One Complete per comparison, including the first one, which found nothing to compare.
  EXPECT_EQ(lists.completed, 2);
  lists.entry = {{L"*ZQDuplex", L"None"}};
  differences.clear();
  EXPECT_TRUE(dialog->CompareControlsWithList(L"E1", differences, 0, String()));
}

TEST_F(DialogValuesGui, AllPagesMatchesAnyEntry) {
  Build();
  auto* range = new QVUIEditText(kInstance, dialog, L"PaperRange", 0x101);
  dialog->AddSettingControl(range);
  // An open range from page 1 covers the whole job. With it the comparison succeeds although
  // duplex is disabled and differs from the entry, the very state that fails in the test before.
  range->SetValueText(L"1-");
  duplex->Enable(false);
  lists.entry = {{L"*ZQDuplex", L"DuplexTumble"}};
  std::vector<StringPair> differences;
  EXPECT_TRUE(dialog->CompareControlsWithList(L"E1", differences, 0, String()));
  EXPECT_TRUE(differences.empty());
}

TEST_F(DialogValuesGui, OutsideCatalogModeTheCatalogOperationsDoNothing) {
  Build();
  ASSERT_FALSE(M().IsConfigModeOn());
  EXPECT_EQ(dialog->SelectPaperCatalog(String(), String()), 0);
  // The literal is an unsigned number too large for int32_t. The cast turns it into the negative
  // result that the method returns, -2147483648.
  EXPECT_EQ(dialog->ReloadCatalogKeepSizeName(), static_cast<int32_t>(0x80000000));
  String text;
  EXPECT_EQ(dialog->GetSizeNameText(text), static_cast<int32_t>(0x80000000)) << "no size-name control";
  dialog->SetSizeNameText(L"Letter");  // nothing to show it in
  // Disabled beforehand, so that a call which wrongly enabled the catalog's controls outside
  // catalog mode would be seen.
  duplex->Enable(false);
  dialog->EnableCatalogControls();
  dialog->UpdateCatalogControlStates();
  EXPECT_FALSE(duplex->IsEnabled());
  // A catalog entry's values still reach the controls.
  lists.entry = {{L"*ZQDuplex", L"DuplexTumble"}};
  dialog->ShowCatalogEntry(L"E7");
  // The entry is read once, through EntryValues, and its id reaches the source unchanged.
  ASSERT_EQ(lists.asked.size(), 1u);
  EXPECT_EQ(lists.asked[0], L"E7");
  String expected;
  duplex->ValueToDisplay(L"DuplexTumble", expected);
  EXPECT_EQ(Shown(duplex), expected);
}

// Catalog mode over the session's own lists: a catalog of one family with
// two sizes, the dialog's media controls, its size name and its catalog
// choice (whose entry the dialog reads through the entry reader).
class DialogCatalogGui : public uictest::ControlsTest {
 protected:
  void SetUp() override {
    uictest::ControlsTest::SetUp();
    // With no source of its own set, the dialog takes its lists from the session, which is how the
    // record made in Build gets to the controls.
    m_lists = QVDlgContainer::SetLists(nullptr);
    m_reader = QVDlgContainer::SetCatalogEntryReader([](QVUIBase& control, String& id) {
      return control.ReadCurrentValue(id);
    });
  }
  void TearDown() override {
    // Both hooks belong to the class and outlive this fixture, so they are put back even when
    // Build stopped halfway.
    QVDlgContainer::SetCatalogEntryReader(m_reader);
    QVDlgContainer::SetLists(m_lists);
    if (window) window->Destroy();
    qvtest::PumpEvents();
    // The record was made with the model's address and is taken off while the session still
    // exists. The check covers a test that failed before a session was started.
    if (m_session) M().SetPaperCatalogFamilyInfo(nullptr);
    uictest::ControlsTest::TearDown();
  }
  void Build(bool withCatalog) {
    Start(sessiontest::kModeVP, 1, false, "ppd/catalog_printer.ppd");
    M().m_iConfigMode = 1;
    auto* record = new ZQPaperCatalogFamilyInfo(&M());
    // The two members share the media type and differ in size, size name and weight. The weight
    // therefore tells which of them was shown: Heavy for 11, Light for 12.
    record->AddMember(L"F1", L"11",
                      sessiontest::Pairs({{"*PageSize", "A4"}, {"*ZQSizeName", "A4"}, {"*ZQMediaType", "Coated"},
                                          {"*ZQMediaWeight", "Heavy"}}));
    record->AddMember(L"F1", L"12",
                      sessiontest::Pairs({{"*PageSize", "Letter"}, {"*ZQSizeName", "letter"},
                                          {"*ZQMediaType", "Coated"}, {"*ZQMediaWeight", "Light"}}));
    M().SetPaperCatalogFamilyInfo(record);
    // A failed ASSERT leaves Build alone, not the test that called it. That is why the tests wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(M().IsConfigModeOn());
    window = new wxFrame(nullptr, wxID_ANY, "catalog", wxPoint(30, 30), wxSize(420, 320));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    dialog = new QVDlgContainer(kInstance, window, "Media");
    // Registers, loads and places a control in one step and returns it as the base type, in which
    // the fixture keeps its controls.
    auto add = [&](QVUIBase* c) {
      dialog->AddSettingControl(c);
      c->LoadValue();
      sizer->Add(c, 0, wxALL, 4);
      return c;
    };
    pageSize = add(new QVUIPageSize(kInstance, dialog, L"*PageSize", 0x101));
    // Without it the catalog pointer stays null, and a test has to pass the entry id to
    // SelectPaperCatalog itself.
    if (withCatalog) catalog = add(new QVUIComboBox(kInstance, dialog, L"*ZQPCMID", 0x101));
    sizeName = add(new QVUIComboBox(kInstance, dialog, L"*ZQSizeName", 0x101));
    mediaType = add(new QVUIComboBox(kInstance, dialog, L"*ZQMediaType", 0x101));
    weight = add(new QVUIComboBox(kInstance, dialog, L"*ZQMediaWeight", 0x101));
    dialog->SetSizerAndFit(sizer);
    dialog->Move(40, 40);
    dialog->Show();
    dialog->Raise();
    qvtest::PumpEvents();
  }
  // The options' texts are their names.
  String ShownValue(QVUIBase* control) { return Shown(control); }
  wxFrame* window = nullptr;
  QVDlgContainer* dialog = nullptr;
  QVUIBase* pageSize = nullptr;
  QVUIBase* catalog = nullptr;
  QVUIBase* sizeName = nullptr;
  QVUIBase* mediaType = nullptr;
  QVUIBase* weight = nullptr;

 private:
  QVDlgContainer::Lists* m_lists = nullptr;
  QVDlgContainer::CatalogEntryReader m_reader;
};

// A size name of an entry shows what it changes; "-1" shows nothing;
// without an entry id and a catalog control nothing is selected.
TEST_F(DialogCatalogGui, SelectingASizeNameOfAnEntryShowsWhatItChanges) {
  ASSERT_NO_FATAL_FAILURE(Build(false));
  // Makes the later check meaningful: Coated must come from the selection and not be there from
  // the start.
  ASSERT_NE(ShownValue(mediaType), L"Coated");
  EXPECT_EQ(dialog->SelectPaperCatalog(L"A4", L"F1"), 0);
  EXPECT_EQ(ShownValue(mediaType), L"Coated");
  EXPECT_EQ(ShownValue(weight), L"Heavy");
  EXPECT_EQ(ShownValue(pageSize), L"A4");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "dialog-catalog", "size-name-selected"));
  EXPECT_EQ(dialog->SelectPaperCatalog(L"letter", L"F1"), 0);
  EXPECT_EQ(ShownValue(weight), L"Light");
  EXPECT_EQ(ShownValue(pageSize), L"Letter");
  // The id -1 counts as a valid choice of no entry, so the result is 0 and the controls keep what
  // the letter selection gave them. An empty id is different: it sends the dialog to the catalog
  // control, and there is none here.
  EXPECT_EQ(dialog->SelectPaperCatalog(L"A4", L"-1"), 0);
  EXPECT_EQ(ShownValue(weight), L"Light") << "no entry changes nothing";
  EXPECT_EQ(dialog->SelectPaperCatalog(L"A4", String()), static_cast<int32_t>(0x80000000));
}

// A scope's values are its member's; in catalog mode the sizes stay as
// they are.
TEST_F(DialogCatalogGui, AScopeShowsItsMembersValuesButNotItsSizes) {
  ASSERT_NO_FATAL_FAILURE(Build(false));
  KeyValuePairList letter = {{L"*PageSize", L"Letter"}, {L"*ZQSizeName", L"letter"}};
  // The sizes are moved to Letter first. Member 11 carries A4, so a scope that also wrote its
  // sizes would be caught below.
  QVDlgContainer::ShowListValue(*dialog, letter, pageSize);
  QVDlgContainer::ShowListValue(*dialog, letter, sizeName);
  ASSERT_EQ(ShownValue(pageSize), L"Letter");
  ASSERT_EQ(ShownValue(sizeName), L"letter");
  // A scope is named by the member's id, 11, not by the family id F1 that the size name selection
  // takes.
  dialog->ShowScopeValues(L"11");
  EXPECT_EQ(ShownValue(mediaType), L"Coated");
  EXPECT_EQ(ShownValue(weight), L"Heavy");
  EXPECT_EQ(ShownValue(pageSize), L"Letter") << "member 11 is A4";
  EXPECT_EQ(ShownValue(sizeName), L"letter");
  dialog->ShowScopeValues(L"no such member");
  EXPECT_EQ(ShownValue(weight), L"Heavy");
}

// The catalog governs its keys' controls: the size name only with an entry,
// everything enabled again, the page-size choice keeping its own state.
TEST_F(DialogCatalogGui, TheCatalogsControlsFollowItsSelection) {
  ASSERT_NO_FATAL_FAILURE(Build(true));
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"-1"), 0);
  dialog->UpdateCatalogControlStates();
  EXPECT_FALSE(sizeName->IsEnabled()) << "no entry: no size name";
  EXPECT_TRUE(mediaType->IsEnabled());
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  // Brings the catalog control to F1, so that the empty entry id on the next line can be filled
  // from it.
  catalog->LoadValue();
  ASSERT_EQ(dialog->SelectPaperCatalog(L"A4", String()), 0) << "the catalog control's entry";
  EXPECT_EQ(ShownValue(weight), L"Heavy");
  dialog->UpdateCatalogControlStates();
  EXPECT_TRUE(sizeName->IsEnabled());
  EXPECT_TRUE(mediaType->IsEnabled()) << "the description does not lock media keys";
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "dialog-catalog", "entry-chosen"));

  mediaType->Enable(false);
  sizeName->Enable(false);
  // The page size is disabled at its inner control, since that is the state the last check reads.
  // EnableCatalogControls turns the other two back on and leaves this one off.
  pageSize->GetInnerControl()->Enable(false);
  dialog->EnableCatalogControls();
  EXPECT_TRUE(mediaType->IsEnabled());
  EXPECT_TRUE(sizeName->IsEnabled());
  EXPECT_FALSE(pageSize->GetInnerControl()->IsEnabled()) << "its own state";
}

}  // namespace dialogvalues

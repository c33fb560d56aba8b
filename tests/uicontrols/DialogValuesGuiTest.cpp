// The media dialogs' value operations on real controls of the demo
// description: pairs collected from the controls, list values shown in
// them (defaults, custom and named sizes, wildcards), the comparison with a
// catalog entry's list and the catalog operations outside catalog mode.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/dllapi1_1/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "support/GuiTest.h"
#include "uicontrols/UiControlsEnv.h"

namespace dialogvalues {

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

class ScriptedLists : public QVDlgContainer::Lists {
 public:
  bool EntryValues(const String& entryId, KeyValuePairList& list) override {
    asked.push_back(entryId);
    list = entry;
    return true;
  }
  bool ScopeValues(int, KeyValuePairList& list) override {
    list = entry;
    return true;
  }
  bool ChangedEntryValues(const String&, int, KeyValuePairList& list) override {
    list = entry;
    return true;
  }
  bool MemberDefaults(const String&, KeyValuePairList& list) override {
    list = entry;
    return true;
  }
  void Complete(const String&, KeyValuePairList&, int, const String&) override { ++completed; }
  KeyValuePairList entry;
  std::vector<String> asked;
  int completed = 0;
};

class DialogValuesGui : public uictest::ControlsTest {
 protected:
  void SetUp() override {
    uictest::ControlsTest::SetUp();
    m_previous = QVDlgContainer::SetLists(&lists);
  }
  void TearDown() override {
    QVDlgContainer::SetLists(m_previous);
    delete dialog;
    if (window) window->Destroy();
    qvtest::PumpEvents();
    uictest::ControlsTest::TearDown();
  }
  void Build() {
    Start(sessiontest::kModeVP, 1);
    window = new wxFrame(nullptr, wxID_ANY, "values", wxPoint(30, 30), wxSize(400, 300));
    dialog = new QVDlgContainer(kInstance, window, "Media");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    pageSize = new QVUIPageSize(kInstance, dialog, L"*PageSize", 0x101);
    duplex = new QVUIComboBox(kInstance, dialog, L"*ZQDuplex", 0x101);
    catalog = new QVUIEditText(kInstance, dialog, L"*ZQPCMID", 0x101);
    for (QVUIBase* c : {static_cast<QVUIBase*>(pageSize), static_cast<QVUIBase*>(duplex), static_cast<QVUIBase*>(catalog)}) {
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
  KeyValuePairList shown = {{L"*PageSize", L"CustomPageSize0"}, {L"*CustomPageSize", L"612.000 792.000"}};
  QVDlgContainer::ShowListValue(*dialog, shown, pageSize);
  KeyValuePairList list;
  QVDlgContainer::CollectControlValue(list, pageSize, dialog);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], StringPair(L"*PageSize", L"CustomPageSize0"));
  EXPECT_EQ(list[1].key, L"*CustomPageSize");
  EXPECT_EQ(list[1].value, pageSize->GetCustomSizeValue());
  double w = 0, h = 0;
  EXPECT_EQ(QVDlgContainer::ScanText(list[1].value, w, h), 2);
  EXPECT_DOUBLE_EQ(w, 612.0);
  EXPECT_DOUBLE_EQ(h, 792.0);
}

TEST_F(DialogValuesGui, DocumentSettingInTheCatalogIsTheWildcard) {
  Build();
  catalog->SetValueText(Translate(L"Document Setting"));
  KeyValuePairList list;
  QVDlgContainer::CollectControlValue(list, catalog, dialog);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], StringPair(L"*ZQPCMID", L"*"));
}

TEST_F(DialogValuesGui, TheDefaultPlaceholderShowsTheDescriptionsDefault) {
  Build();
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexTumble");
  duplex->LoadValue();
  KeyValuePairList list = {{L"*ZQDuplex", L"ZQDuplexDEF"}};
  QVDlgContainer::ShowListValue(*dialog, list, duplex);
  String expected;
  duplex->ValueToDisplay(L"None", expected);
  EXPECT_EQ(Shown(duplex), expected);
  KeyValuePairList back;
  QVDlgContainer::CollectControlValue(back, duplex, dialog);
  EXPECT_EQ(back[0], StringPair(L"*ZQDuplex", L"None"));
}

TEST_F(DialogValuesGui, AWildcardTheControlDoesNotOfferShowsTheCurrentValue) {
  Build();
  M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble");
  duplex->SelectIndex(0);
  KeyValuePairList list = {{L"*ZQDuplex", L"*"}};
  QVDlgContainer::ShowListValue(*dialog, list, duplex);
  String expected;
  duplex->ValueToDisplay(L"DuplexNoTumble", expected);
  EXPECT_EQ(Shown(duplex), expected);
}

TEST_F(DialogValuesGui, NamedSizesShownAsCustomFollowTheFeedDirection) {
  Build();
  dialog->SetNamedSizesAsCustom(true);
  KeyValuePairList list = {{L"*PageSize", L"A4"}};
  QVDlgContainer::ShowListValue(*dialog, list, pageSize);
  int32_t w = 0, h = 0;
  ASSERT_GE(M().GetCustomSizeInfo(L"A4", w, h, L"Point"), 0);
  const bool shortFirst = GetUISession(kInstance)->IsShortEdgeFeed(L"A4");
  const String expected = shortFirst ? L"595.000 842.000" : L"842.000 595.000";
  EXPECT_TRUE(Shown(pageSize).Contains(expected.BeforeFirst(' '))) << Shown(pageSize).utf8_str();
  // The text the choice did not offer is its first item now.
  wxArrayString items;
  pageSize->GetItemTexts(items, 0);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(String(items[0]), Shown(pageSize));
}

TEST_F(DialogValuesGui, TheComparisonLooksOnlyAtDisabledControls) {
  Build();
  M().SetCurrentValue(L"*ZQDuplex", L"None");
  duplex->LoadValue();
  lists.entry = {{L"*ZQDuplex", L"DuplexTumble"}};
  std::vector<StringPair> differences;
  // Enabled: the user's own choice, not compared.
  EXPECT_TRUE(dialog->CompareControlsWithList(L"E1", differences, 0, String()));
  EXPECT_TRUE(differences.empty());
  duplex->Enable(false);
  EXPECT_FALSE(dialog->CompareControlsWithList(L"E1", differences, 0, String()));
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].key, L"*ZQDuplex");
  EXPECT_EQ(lists.completed, 2);
  lists.entry = {{L"*ZQDuplex", L"None"}};
  differences.clear();
  EXPECT_TRUE(dialog->CompareControlsWithList(L"E1", differences, 0, String()));
}

TEST_F(DialogValuesGui, AllPagesMatchesAnyEntry) {
  Build();
  auto* range = new QVUIEditText(kInstance, dialog, L"PaperRange", 0x101);
  dialog->AddSettingControl(range);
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
  EXPECT_EQ(dialog->SelectPaperCatalog(0, String()), 0);
  EXPECT_EQ(dialog->ReloadCatalogKeepSizeName(), static_cast<int32_t>(0x80000000));
  String text;
  EXPECT_EQ(dialog->GetSizeNameText(text), static_cast<int32_t>(0x80000000)) << "no size-name control";
  dialog->SetSizeNameText(L"Letter");  // nothing to show it in
  duplex->Enable(false);
  dialog->EnableCatalogControls();
  dialog->UpdateCatalogControlStates();
  EXPECT_FALSE(duplex->IsEnabled());
  // A catalog entry's values still reach the controls.
  lists.entry = {{L"*ZQDuplex", L"DuplexTumble"}};
  dialog->ShowCatalogEntry(L"E7");
  ASSERT_EQ(lists.asked.size(), 1u);
  EXPECT_EQ(lists.asked[0], L"E7");
  String expected;
  duplex->ValueToDisplay(L"DuplexTumble", expected);
  EXPECT_EQ(Shown(duplex), expected);
}

}  // namespace dialogvalues

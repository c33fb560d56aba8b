/*
 * Checks the office record, which shows a model's settings as a simplified set of controls with
 * their own values, icons and state. Stored control descriptions go in through SetControls, are
 * completed from the model's options and defaults, and come back ready to show; office values are
 * mapped to setting values on the way in and back again on the way out. Each test builds its own
 * Office, a small model with a started job and the record on top, so nothing carries over between
 * tests. Several checks look at the model afterwards, because the record works on the live
 * settings.
 */
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// Options get empty labels, so a label seen later must have come from the model. In a mapping pair
// the office value comes first and the setting value second.
UIControl Stored(const char* key, int32_t type = 0, const char* def = "",
                 std::initializer_list<const char*> options = {},
                 std::initializer_list<std::pair<const char*, const char*>> mapping = {}) {
  UIControl c;
  c.key = key;
  c.controlType = type;
  c.defaultValue = def;
  for (const char* o : options) c.options.push_back(StringPair(o, ""));
  for (const auto& m : mapping) c.optionMapping.push_back(StringPair(m.first, m.second));
  return c;
}

// The record holds a plain pointer to the model. It is declared after the model so that it is
// destroyed first, while the model is still there.
struct Office {
  std::unique_ptr<ZQControlInfo> m = MakeModel(0, false);
  std::unique_ptr<ZQOfficeCtlInfo> o;
  Office() {
    m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
    m->AddControlToGroup(StringPair("KDJobInfo", "Job"), false);
    // The last option, CustomPageSize0, is there to be left out when the page sizes are shown.
    AddOptions(*m, "*PageSize", "KDMedia", {"A4", "Letter", "CustomPageSize0"});
    AddOptions(*m, "*ZQDuplex", "KDMedia", {"None", "Long"});
    AddOptions(*m, "*ZQStaple", "KDMedia", {"None", "One", "Two"});
    AddOptions(*m, "*ZQOnly", "KDMedia", {"Single"});
    AddOptions(*m, "*ZQBoxed", "KDMedia", {"A", "B"}, "CheckBox");
    m->CreateSettingControl("KDMedia", 2, "", StringPair("*ZQCollate", "Collate"), false);
    ZQOptionControl* collate = m->FindOptionControl(L"*ZQCollate");
    collate->AddOption(StringPair("False", "Off"), false);
    collate->AddOption(StringPair("True", "Collate on"), false);
    m->CreateSettingControl("KDMedia", 7, "", StringPair("*Notes1", "Notes"), false);
    m->CreateSettingControl("KDMedia", 5, "", StringPair("*ZQ_WATERMARK", "Watermark"), false);
    AddOptions(*m, "*ZQHidden", "KDMedia", {"A", "B"});
    m->SetHiddenInDriverUI(L"*ZQHidden", true);
    // The loop gives *PageSize the default "None" as well, which it has no option for; the A4 set
    // right after replaces it.
    for (const char* k : {"*PageSize", "*ZQDuplex", "*ZQStaple", "*ZQOnly", "*ZQBoxed"})
      m->FindSettingControl(k)->SetPPDDefault(k == std::string("*ZQOnly") ? "Single" : "None", "");
    m->FindSettingControl(L"*PageSize")->SetPPDDefault(L"A4", L"");
    m->FindSettingControl(L"*ZQCollate")->SetPPDDefault(L"False", L"");
    // The job comes after the settings because a job slot covers those known when it is made. A
    // test that adds settings later needs another job, as the pop-up test does.
    StartJob(*m);
    o.reset(new ZQOfficeCtlInfo(m.get()));
  }
};

}  // namespace

TEST(OfficeControls, ControlTypes) {
  Office f;
  // With no type of its own a setting is judged by its options: two give radio buttons, three a
  // combo box. *ZQBoxed has two as well, but its CheckBox type decides. Hidden and unknown keys
  // both give kOfficeNone.
  const std::pair<const char*, int32_t> cases[] = {
      {"*ZQDuplex", kOfficeRadioButtons}, {"*ZQStaple", kOfficeComboBox}, {"*ZQBoxed", kOfficeCheckBox},
      {"*ZQCollate", kOfficeCheckBox},    {"*Notes1", kOfficeTextField},  {"*ZQ_WATERMARK", kOfficeWatermark},
      {"*ZQHidden", kOfficeNone},         {"*ZQNothing", kOfficeNone},
  };
  for (const auto& c : cases) EXPECT_EQ(f.o->GetControlType(c.first), c.second) << c.first;
  // Names are matched exactly, letter case included: "Radiobutton" gives 4, while "RadioButton"
  // gives 0 like an empty name.
  const std::pair<const char*, int32_t> names[] = {
      {"ComboBox", 2}, {"Radiobutton", 4}, {"CheckBox", 3}, {"RadioButton", 0}, {"", 0}};
  for (const auto& n : names) {
    // A fresh control for each name, so no number is carried over from the one before.
    UIControl c;
    c.ParseControlType(n.first);
    EXPECT_EQ(c.controlType, n.second) << n.first;
  }
}

TEST(OfficeControls, FillsDescriptionsFromTheModel) {
  Office f;
  f.o->SetControls({Stored("*PageSize"), Stored("*ZQNothing"), Stored("*ZQOnly"),
                    Stored("*ZQCollate", kOfficeCheckBox, "Yes", {"False", "True"}, {{"Yes", "True"}, {"No", "False"}}),
                    Stored("*ZQDuplex", 0, "Twice", {}, {{"Twice", "Long"}})});
  // *ZQNothing is gone because the model has no such setting. *ZQOnly is still among the keys and
  // is left out only when the controls are listed, hence four keys here and three controls below.
  EXPECT_EQ(f.o->GetControlKeys(), (std::vector<String>{"*PageSize", "*ZQOnly", "*ZQCollate", "*ZQDuplex"}));
  std::vector<UIControl> shown;
  f.o->GetControls(shown);
  ASSERT_EQ(shown.size(), 3u);  // the single-option setting equal to its default is left out
  EXPECT_EQ(shown[0].key, L"*PageSize");
  EXPECT_EQ(shown[0].options, (std::vector<StringPair>{{"A4", "A4"}, {"Letter", "Letter"}}));  // no custom size
  EXPECT_EQ(shown[0].defaultValue, L"A4");
  EXPECT_EQ(shown[0].label, L"*PageSize");
  // The model labels the second option "Collate on", but the check box shows plain "On".
  EXPECT_EQ(shown[1].options, (std::vector<StringPair>{{"False", "Off"}, {"True", "On"}}));
  EXPECT_EQ(shown[1].defaultValue, L"Yes");  // the office value, as "True" is available
  EXPECT_EQ(shown[2].defaultValue, L"Twice");  // the office value whose setting value is available
  // Stored with type 0, so the kind came from the model: two options make radio buttons.
  EXPECT_EQ(shown[2].controlType, kOfficeRadioButtons);

  UIControl only;
  // Asking for one control by key skips the leaving out done for the list, so the single-option
  // setting is filled in here.
  f.o->GetControl(L"*ZQOnly", only);
  EXPECT_EQ(only.options.size(), 1u);
  UIControl untouched;
  untouched.label = L"kept";
  // A key the model lacks leaves the caller's control as it was.
  f.o->GetControl(L"*ZQNothing", untouched);
  EXPECT_EQ(untouched.label, L"kept");
}

TEST(OfficeControls, OfficeValuesAndTheirMapping) {
  Office f;
  f.o->SetControls({Stored("*ZQDuplex", 0, "", {}, {{"Twice", "Long"}})});
  // The office value "Twice" is stored in the model as "Long", and the read below turns it back.
  EXPECT_EQ(f.o->SetOfficeValue(L"*ZQDuplex", L"Twice"), ZQ_OK);
  EXPECT_EQ(Current(*f.m, "*ZQDuplex"), L"Long");
  String value;
  EXPECT_EQ(f.o->GetOfficeValue(L"*ZQDuplex", value), ZQ_OK);
  EXPECT_EQ(value, L"Twice");
  EXPECT_EQ(f.o->GetOfficeValue(L"", value), ZQ_FAILED);
  std::vector<StringPair> values;
  f.o->GetControlValues(values);
  EXPECT_EQ(values, (std::vector<StringPair>{{"*ZQDuplex", "Twice"}}));

  f.m->AddJob();
  // With two jobs selected the read fails, and the caller's text is left alone. Callers must check
  // the result before using the value.
  f.m->SetSelectedJobs({0, 1});
  value = L"kept";
  EXPECT_EQ(f.o->GetOfficeValue(L"*ZQDuplex", value), ZQ_FAILED);
  EXPECT_EQ(value, L"kept");
}

TEST(OfficeControls, PruningOptionsKeepsTheCurrentValue) {
  Office f;
  ASSERT_EQ(f.m->AddUIConstraint(StringPair(L"*ZQStaple", L"Two"), StringPair(L"*ZQDuplex", L"Long"), true, 0), ZQ_OK);
  f.m->SetCurrentValue(L"*ZQStaple", L"One");
  ASSERT_EQ(f.m->SetCurrentValue(L"*ZQDuplex", L"Long"), ZQ_OK);
  // Makes sure the conflict is real. Without it the listing below would meet no refused option,
  // and the test would prove nothing.
  ASSERT_TRUE(ZQIsConflict(f.m->SetCurrentValue(L"*ZQStaple", L"Two")));
  f.o->SetControls({Stored("*ZQStaple")});
  std::vector<UIControl> shown;
  f.o->GetControls(shown);  // tries every option, "Two" refused on the way
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].options.size(), 3u);  // its resolution is applicable: kept
  // The options are tried on the model itself, so the two checks after this one make sure that
  // both settings are back at their earlier values.
  EXPECT_EQ(Current(*f.m, "*ZQStaple"), L"One");
  EXPECT_EQ(Current(*f.m, "*ZQDuplex"), L"Long");
}

TEST(OfficeControls, IconsAndStateValues) {
  Office f;
  // The look-up goes from the option's own icon to the key's "default" icon. Only then, if the
  // fallback is asked for, comes the general file name, and only for a key that has icons at all:
  // *PageSize has none and gets an empty name even with the fallback.
  f.o->SetIcons({{L"*ZQDuplex", {{L"Long", L"long.png"}, {L"default", L"duplex.png"}}}, {L"*ZQStaple", {{L"One", L"1.png"}}}});
  struct Case {
    const wchar_t* key;
    const wchar_t* option;
    bool fallback;
    const wchar_t* icon;
  } cases[] = {
      {L"*ZQDuplex", L"Long", false, L"long.png"},   {L"*ZQDuplex", L"None", false, L"duplex.png"},
      {L"*ZQStaple", L"Two", true, L"Docserver_filename.png"}, {L"*ZQStaple", L"Two", false, L""},
      {L"*PageSize", L"A4", true, L""},
  };
  for (const Case& c : cases) {
    // The stale text shows that the name is cleared when no icon is found.
    String icon = L"stale";
    f.o->GetIcon(c.key, c.option, icon, c.fallback);
    EXPECT_EQ(icon, c.icon) << c.key << " " << c.option;
  }

  // Of the three job values only the two state keys are taken; *ZQDuplex is an ordinary setting.
  f.o->SetStateFromJobValues({{"*ZQDuplex", "Long"}, {"BriskUISelectedTab", "2"}, {"BriskUISelectedPresetId", "p"}});
  EXPECT_EQ(f.o->GetStateValues().size(), 2u);
  EXPECT_EQ(f.o->GetState(ZQOfficeCtlInfo::kSelectedTab), L"2");
  EXPECT_EQ(f.o->GetState(3), L"");
  // 3 is no known state: reading it gives empty text, and writing it is ignored.
  f.o->SetState(3, L"x");
  EXPECT_EQ(f.o->GetStateValues().size(), 2u);
  f.o->SetState(ZQOfficeCtlInfo::kSelectedPresetGroup, L"g");
  f.o->SetState(ZQOfficeCtlInfo::kSelectedTab, L"5");
  // Setting a known state again replaces it in its place, so the tab stays first with "5", while
  // the new group is added at the end.
  EXPECT_EQ(f.o->GetStateValues(),
            (std::vector<StringPair>{{"BriskUISelectedTab", "5"}, {"BriskUISelectedPresetId", "p"},
                                     {"BriskUISelectedPresetGroup", "g"}}));
  EXPECT_TRUE(f.o->HasConstrainedSetting({}) == false);
}

TEST(OfficeControls, PopupAndAccountingControls) {
  Office f;
  // The two panes are told apart by their keys. Their display texts are what the look-ups below
  // return, and a setting belongs to a pane through its subgroup name.
  f.m->AddSubPane(L"KDJobInfo", StringPair(L"KDPopupAccounting", L"Accounting"), L"");
  f.m->AddSubPane(L"KDJobInfo", StringPair(L"KD3rdPartyAuth", L"Sign in"), L"");
  ZQOptionControl* account = AddOptions(*f.m, "*ZQAccount", "KDJobInfo", {"None", "Dept"}, "PopupJN");
  account->SetSubGroupName(L"KDPopupAccounting");
  account->SetPPDDefault(L"None", L"");
  ZQOptionControl* user = AddOptions(*f.m, "*ZQUser", "KDJobInfo", {"Guest", "Named"});
  user->SetSubGroupName(L"KD3rdPartyAuth");
  user->SetPPDDefault(L"Guest", L"");
  f.m->AddJob();  // a job slot for the settings added after the first
  f.m->SetSelectedJobs({0});

  String text;
  std::vector<UIControl> controls;
  ASSERT_TRUE(f.o->GetAccountingPopupControls(text, controls));
  EXPECT_EQ(text, L"Accounting");
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].key, L"*ZQAccount");
  controls.clear();
  ASSERT_TRUE(f.o->GetExternalAuthControls(text, controls));
  EXPECT_EQ(text, L"Sign in");

  // Both settings sit in a subgroup, yet only the account has the pop-up type.
  EXPECT_TRUE(f.o->IsPopupControl(L"*ZQAccount"));
  EXPECT_FALSE(f.o->IsPopupControl(L"*ZQUser"));
  ZQOfficeControlGroups groups;
  f.o->GetPopupControlGroups(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].first, L"Accounting");

  // An OEM layout without pop-up menu controls has no accounting pop-up.
  f.o->m_bOemLayout = true;
  // With the OEM layout on, this list decides which controls are pop-ups. *ZQUser is one now, and
  // *ZQUnknown, which names no setting, adds no group.
  f.o->m_vOemControls = {L"*ZQUser", L"*ZQUnknown"};
  controls.clear();
  EXPECT_FALSE(f.o->GetAccountingPopupControls(text, controls));
  EXPECT_TRUE(f.o->GetExternalAuthControls(text, controls));
  EXPECT_TRUE(f.o->IsPopupControl(L"*ZQUser"));
  std::vector<String> menu = {"stale"};
  f.o->GetPopupMenuKeys(menu);
  EXPECT_TRUE(menu.empty());
  // Emptied first, so the one group found is the sign-in pane and no leftover from the earlier
  // call.
  groups.clear();
  f.o->GetPopupControlGroups(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].first, L"Sign in");
}

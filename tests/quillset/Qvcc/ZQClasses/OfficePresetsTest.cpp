/*
 * Checks office presets, the titled sets of settings with an origin and an id that a model's
 * office record holds, through adding, looking up, editing, ordering, applying and saving. Most
 * tests work on a Presets value with a model, record and preset set of its own, and check the
 * result code first and the stored state after it. Custom ids come from a counter that moves up
 * with the ids it meets, so the order of the adds decides the ids expected later. File tests write
 * to temporary paths, compare the bytes where the layout matters and read the file back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include <wx/filename.h>

#include "platform/os/FileRead.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "tests/support/TestEnv.h"
#include "tests/quillset/Qvcc/ZQClasses/HostileTexts.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// The braced entries in these tests are the control key, the value and the visible flag, in that
// order.
typedef std::vector<ZQOfficePresetSetting> Settings;

// set is borrowed from the office record, and the record points to the model, so the model is
// declared first and destroyed last. The record is not handed to the model: a test that goes
// through the model's own office record must adopt one.
struct Presets {
  std::unique_ptr<ZQControlInfo> m = MakeModel(0, false);
  std::unique_ptr<ZQOfficeCtlInfo> office;
  ZQOfficePresetInfo* set = nullptr;
  Presets() {
    m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
    AddOptions(*m, "*PageSize", "KDMedia", {"A4", "Letter", "A3", "11x17"});
    AddOptions(*m, "*ZQDuplex", "KDMedia", {"None", "Long"});
    AddOptions(*m, "*ZQStaple", "KDMedia", {"None", "One", "Two"});
    AddOptions(*m, "*ZQRIPBooklet", "KDMedia", {"False", "True"});
    m->FindSettingControl(L"*PageSize")->SetPPDDefault(L"A4", L"");
    StartJob(*m);
    office = std::make_unique<ZQOfficeCtlInfo>(m.get());
    set = office->GetPresets();
  }
  // Takes the id and origin right after the title to keep the tests short. AddPreset itself wants
  // title, description, settings, origin, icon and id.
  ZQResult Add(const char* title, const char* id, int32_t origin, Settings settings = {}, const char* icon = "",
               const char* description = "") {
    return set->AddPreset(title, description, settings, origin, icon, id);
  }
};

// Opened as binary so that the "\r\n" line ends are compared as written. A file that can't be
// opened gives an empty string.
std::string OfficeReadBytes(const String& path) {
  std::ifstream in(path.ToStdString(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process id keeps test runs side by side apart. The same name gives the same path within one
// process, and the test has to remove the file itself.
String OfficeTempPath(const char* name) {
  return wxFileName(wxFileName::GetTempDir(), String("qv_office_") + name + "_" + std::to_string(::getpid()))
      .GetFullPath();
}

// Changes only "Quick", so a test can tell a translated text from a stored one.
String OfficeTranslate(const String& english) { return english == L"Quick" ? String(L"Schnell") : english; }

// Keeps the order of the list, which is part of what the callers compare.
std::vector<String> Ids(const std::vector<ZQOfficePreset*>& presets) {
  std::vector<String> ids;
  for (const ZQOfficePreset* p : presets) ids.push_back(p->m_strId);
  return ids;
}

}  // namespace

TEST(OfficePresetSet, OriginsAndCustomIds) {
  EXPECT_EQ(ZQOfficePresetInfo::ParseOrigin(L"FACTORY"), 1);
  EXPECT_EQ(ZQOfficePresetInfo::ParseOrigin(L"CUSTOM"), 2);
  EXPECT_EQ(ZQOfficePresetInfo::ParseOrigin(L"SERVER"), 3);
  // Origin names are matched with their letter case; anything else gives 0.
  EXPECT_EQ(ZQOfficePresetInfo::ParseOrigin(L"custom"), 0);
  EXPECT_EQ(ZQOfficePresetInfo::OriginToText(7), L"UNKNOWN");

  Presets f;
  // The counter traced: CUSTOM_9 moves it to 10, and the preset created without an id takes
  // CUSTOM_10. CUSTOM_2 becomes CUSTOM_11, and "CUST", which has no number, becomes CUSTOM_12. The
  // huge id is kept as given, but the counter stops at 2147483647, the largest int32_t.
  ASSERT_EQ(f.Add("Nine", "CUSTOM_9", kPresetCustom), ZQ_OK);
  int32_t origin = kPresetCustom;
  ASSERT_EQ(f.set->CreatePreset(L"New", L"", {}, false, origin, L"", L""), ZQ_OK);
  ASSERT_EQ(f.Add("Two", "CUSTOM_2", kPresetCustom), ZQ_OK);  // below the counter: renumbered
  ASSERT_EQ(f.Add("Short", "CUST", kPresetCustom), ZQ_OK);
  ASSERT_EQ(f.Add("Huge", "CUSTOM_99999999999", kPresetCustom), ZQ_OK);  // saturates, no wrap
  EXPECT_EQ(f.set->GetNextCustomNumber(), 2147483647);
  std::vector<ZQOfficePreset*> custom;
  ASSERT_EQ(f.set->GetCustomPresets(custom), ZQ_OK);
  EXPECT_EQ(Ids(custom), (std::vector<String>{L"CUSTOM_9", L"CUSTOM_10", L"CUSTOM_11", L"CUSTOM_12",
                                             L"CUSTOM_99999999999"}));
}

TEST(OfficePresetSet, AddingAndCreatingRefuseWhatTheyMust) {
  Presets f;
  EXPECT_EQ(f.Add("", "CUSTOM_1", kPresetCustom), ZQ_FAILED);
  // Only custom presets are given an id when none is passed; a factory preset must bring its own.
  EXPECT_EQ(f.Add("Factory", "", kPresetFactory), ZQ_FAILED);
  std::vector<ZQOfficePreset*> all;
  // An empty set reports ZQ_FAILED, which also shows that neither refused add left anything
  // behind.
  EXPECT_EQ(f.set->GetAllPresets(all), ZQ_FAILED);

  // Settings the model lacks are dropped; the visible flag is kept.
  ASSERT_EQ(f.Add("Mine", "", kPresetCustom, {{"*ZQDuplex", "Long", true}, {"*ZQNone", "x", true},
                                               {"*ZQStaple", "One", false}}),
            ZQ_OK);
  Settings stored;
  ASSERT_EQ(f.set->GetPresetSettings(L"CUSTOM_1", stored), ZQ_OK);
  EXPECT_EQ(stored, (Settings{{"*ZQDuplex", "Long", true}, {"*ZQStaple", "One", false}}));

  int32_t custom = kPresetCustom, factory = kPresetFactory;
  // Titles are compared without letter case, so MINE clashes with Mine. The fourth argument, true
  // in the next call, allows the same title again.
  EXPECT_EQ(f.set->CreatePreset(L"MINE", L"", {}, false, custom, L"", L""), ZQ_TITLE_EXISTS);
  EXPECT_EQ(f.set->CreatePreset(L"MINE", L"", {}, true, custom, L"", L""), ZQ_OK);
  // Creating is refused for a factory preset even with a fresh title and an id.
  EXPECT_EQ(f.set->CreatePreset(L"Other", L"", {}, true, factory, L"", L"FACTORY_X"), ZQ_FAILED);
  // Two presets now match "mine", and the first one is returned. The flag chooses between looking
  // for a title and looking for an id.
  EXPECT_EQ(f.set->FindCustomPresetIndex(L"mine", true), 0);
  EXPECT_EQ(f.set->FindCustomPresetIndex(L"custom_2", false), 1);

  // The office record's own add makes a new custom preset: no icon, the next id.
  EXPECT_EQ(f.office->AddPreset(L"Fresh", L"d", {}, false, custom), ZQ_OK);
  EXPECT_EQ(f.office->AddPreset(L"FRESH", L"d", {}, false, custom), ZQ_TITLE_EXISTS);
  const ZQOfficePreset* fresh = f.set->FindPreset(L"CUSTOM_3");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->m_strTitle, L"Fresh");
  EXPECT_EQ(fresh->m_strIconName, L"");
}

TEST(OfficePresetSet, LookUpsRenamesAndDeletes) {
  Presets f;
  const ZQTranslator saved = nullptr;
  SetTranslator(OfficeTranslate);
  ASSERT_EQ(f.Add("Quick", "FACTORY_Quickprint", kPresetFactory, {}, "", "Quick"), ZQ_OK);
  ASSERT_EQ(f.Add("Quick", "CUSTOM_1", kPresetCustom, {}, "", "Quick"), ZQ_OK);
  // The origin and not the id's prefix says whose preset it is: this one has a CUSTOM_ id and
  // still counts as a server preset.
  ASSERT_EQ(f.Add("Server", "CUSTOM_2", kPresetServer), ZQ_OK);

  EXPECT_EQ(f.set->FindPreset(L"factory_quickprint"), nullptr);  // exact
  EXPECT_EQ(f.set->FindPreset(L""), nullptr);
  EXPECT_EQ(f.set->GetPresetOrigin(L"CUSTOM_2"), kPresetServer);
  EXPECT_EQ(f.set->GetPresetOrigin(L"CUSTOM_7"), kPresetUnknown);
  String id, title;
  ASSERT_EQ(f.set->GetPresetIdByTitle(L"QUICK", id), ZQ_OK);
  EXPECT_EQ(id, L"CUSTOM_1");  // custom presets first
  // This look-up ignores the id's letter case, unlike FindPreset above.
  ASSERT_EQ(f.set->GetPresetTitle(L"factory_quickprint", true, title), ZQ_OK);
  EXPECT_EQ(title, L"Schnell");
  f.set->GetPresetTitle(L"factory_quickprint", false, title);
  EXPECT_EQ(title, L"Quick");
  // Only factory texts are translated. A custom title stays as it was given, even when the
  // translator knows the word.
  f.set->GetPresetTitle(L"CUSTOM_1", true, title);
  EXPECT_EQ(title, L"Quick");
  EXPECT_EQ(f.set->FindPreset(L"FACTORY_Quickprint")->GetDisplayDescription(), L"Schnell");
  EXPECT_EQ(f.set->FindPreset(L"CUSTOM_1")->GetDisplayDescription(), L"Quick");
  SetTranslator(saved);

  EXPECT_EQ(f.set->RenamePreset(L"FACTORY_Quickprint", L"X"), ZQ_FAILED);  // factory presets keep their titles
  EXPECT_EQ(f.set->RenamePreset(L"custom_1", L""), ZQ_FAILED);
  EXPECT_EQ(f.set->RenamePreset(L"custom_1", L"Renamed"), ZQ_OK);
  EXPECT_EQ(f.set->FindPreset(L"CUSTOM_1")->m_strTitle, L"Renamed");
  // Factory presets can be updated, though they can be neither renamed nor deleted.
  EXPECT_EQ(f.set->UpdatePreset(L"FACTORY_QUICKPRINT", L"new", {{"*Any", "1", true}}), ZQ_OK);
  EXPECT_EQ(f.set->FindPreset(L"FACTORY_Quickprint")->m_strDescription, L"new");
  EXPECT_EQ(f.set->FindPreset(L"FACTORY_Quickprint")->m_vSettings.size(), 1u);  // as passed, not filtered
  EXPECT_EQ(f.set->UpdatePreset(L"", L"", {}), ZQ_FAILED);
  EXPECT_EQ(f.set->DeletePreset(L"FACTORY_Quickprint"), ZQ_FAILED);
  EXPECT_EQ(f.set->DeletePreset(L"Custom_1"), ZQ_OK);
  EXPECT_EQ(f.set->FindPreset(L"CUSTOM_1"), nullptr);

  std::vector<String> ordered;
  f.set->GetOrderedPresetIds(ordered);
  // With no order set, the ids come in the order in which the presets were added.
  EXPECT_EQ(ordered, (std::vector<String>{L"FACTORY_Quickprint", L"CUSTOM_2"}));
  f.set->SetPresetOrder({L"CUSTOM_2", L"GONE"});
  f.set->GetOrderedPresetIds(ordered);
  // The set order comes first, even with an id that has no preset, and presets it does not name
  // follow at the end.
  EXPECT_EQ(ordered, (std::vector<String>{L"CUSTOM_2", L"GONE", L"FACTORY_Quickprint"}));
}

// With Letter as the default size, the booklet preset's A4 becomes 11x17 and the quick print
// preset's becomes Letter. Other factory ids keep A4, and with A4 as the default nothing changes.
TEST(OfficePresetSet, FactoryPageSizeFollowsALetterDefault) {
  struct Case {
    const char* def;
    const char* id;
    const char* value;
  } cases[] = {
      {"Letter", "FACTORY_Booklet", "11x17"},     {"A4", "FACTORY_Booklet", "A4"},
      {"Letter", "FACTORY_Quickprint", "Letter"}, {"Letter", "FACTORY_Other", "A4"},
  };
  for (const Case& c : cases) {
    Presets f;
    f.m->FindSettingControl(L"*PageSize")->SetPPDDefault(c.def, L"");
    ASSERT_EQ(f.Add("P", c.id, kPresetFactory, {{"*PageSize", "A4", true}}), ZQ_OK);
    Settings s;
    // Reads the stored settings, so the change is seen in the preset itself and without applying
    // it.
    f.set->GetPresetSettings(c.id, s);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].value, String(c.value)) << c.def << " " << c.id;
  }
}

// Two sets of one custom presets file (two windows), each read it once:
// what each saves keeps what the other saved, two new presets under the same
// new id are both kept, and the order file keeps the other's new ids and
// loses the ids it took out.
TEST(OfficePresetSet, TwoSetsOfOneFileKeepEachOthersPresets) {
  qvtest::TempDir dir;
  const String path = dir.File("custom.xml"), order = dir.File("order");
  {
    Presets seed;
    ASSERT_EQ(seed.Add("Kept", "CUSTOM_1", kPresetCustom, {{"*ZQDuplex", "Long", true}}), ZQ_OK);
    ASSERT_EQ(seed.Add("Gone", "CUSTOM_2", kPresetCustom), ZQ_OK);
    ASSERT_EQ(seed.set->SaveCustomPresets(path), ZQ_OK);
    seed.set->SetPresetOrder({L"CUSTOM_1", L"CUSTOM_2"});
    ASSERT_EQ(seed.set->SavePresetOrder(order), ZQ_OK);
  }
  Presets a, b;
  // Puts both sets in the state of two windows that have read the same file. The remembered
  // contents are what lets a later save tell a preset this set took out from one the other set
  // added.
  for (Presets* p : {&a, &b}) {
    ASSERT_EQ(p->Add("Kept", "CUSTOM_1", kPresetCustom, {{"*ZQDuplex", "Long", true}}), ZQ_OK);
    ASSERT_EQ(p->Add("Gone", "CUSTOM_2", kPresetCustom), ZQ_OK);
    p->set->RememberStoredPresets(path);
    p->set->SetPresetOrder({L"CUSTOM_1", L"CUSTOM_2"});
    p->set->RememberStoredOrder(order);
  }
  int32_t origin = kPresetCustom;
  // This becomes CUSTOM_3 in a. b has not seen it, so its own counter gives its new preset the
  // same id further down.
  ASSERT_EQ(a.set->CreatePreset(L"From a", L"", {}, false, origin, L"", L""), ZQ_OK);
  ASSERT_EQ(a.set->DeletePreset(L"CUSTOM_2"), ZQ_OK);
  ASSERT_EQ(a.set->SaveCustomPresets(path), ZQ_OK);
  a.set->SetPresetOrder({L"CUSTOM_3", L"CUSTOM_1"});
  ASSERT_EQ(a.set->SavePresetOrder(order), ZQ_OK);
  origin = kPresetCustom;
  ASSERT_EQ(b.set->CreatePreset(L"From b", L"", {}, false, origin, L"", L""), ZQ_OK);
  ASSERT_EQ(b.set->UpdatePreset(L"CUSTOM_1", L"changed in b", {{"*ZQDuplex", "Long", true}}), ZQ_OK);
  ASSERT_EQ(b.set->SaveCustomPresets(path), ZQ_OK);
  // b's new preset took the next free id when it was saved.
  b.set->SetPresetOrder({L"CUSTOM_1", L"CUSTOM_2", L"CUSTOM_4"});
  ASSERT_EQ(b.set->SavePresetOrder(order), ZQ_OK);

  std::vector<ZQBriskPresetTile> tiles;
  ASSERT_EQ(b.office->ReadPresetsFile(path, tiles), ZQ_OK);
  std::map<std::string, std::string> file;
  // Keyed by title, so the order in the file is not checked here. An empty description leaves the
  // blank at the end, as in "CUSTOM_3 ".
  for (const ZQBriskPresetTile& t : tiles) file[t.title.ToStdString()] = (t.id + L" " + t.description).ToStdString();
  EXPECT_EQ(file, (std::map<std::string, std::string>{
                      {"Kept", "CUSTOM_1 changed in b"}, {"From a", "CUSTOM_3 "}, {"From b", "CUSTOM_4 "}}));
  std::vector<ZQOfficePreset*> held;
  b.set->GetCustomPresets(held);
  EXPECT_EQ(held.size(), 3u);
  // b's order was 1, 2, 4. CUSTOM_2 falls out because a took it out, and CUSTOM_3, which only a
  // had placed, is added at the end.
  EXPECT_EQ(OfficeReadBytes(order), "CUSTOM_1\r\nCUSTOM_4\r\nCUSTOM_3\r\n");
}

TEST(OfficePresetSet, CustomFileLayoutAndReadBack) {
  const String path = OfficeTempPath("custom.xml");
  {
    Presets f;
    // A set without presets still writes the root element, so the file stays well-formed XML.
    ASSERT_EQ(f.set->SaveCustomPresets(path), ZQ_OK);
    EXPECT_EQ(OfficeReadBytes(path),
              "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n<BriskPresets>\r\n</BriskPresets>\r\n");
  }
  Presets f;
  ASSERT_EQ(f.Add("A&<>", "CUSTOM_1", kPresetCustom, {{"*ZQDuplex", "Long", true}, {"*ZQStaple", "\"'", false}},
                  "i&.png", "d"),
            ZQ_OK);
  // Server presets are not saved, which is why only two presets are expected in the file.
  ASSERT_EQ(f.Add("Server", "CUSTOM_2", kPresetServer), ZQ_OK);
  ASSERT_EQ(f.Add("Plain", "CUSTOM_3", kPresetCustom), ZQ_OK);
  ASSERT_EQ(f.set->SaveCustomPresets(path), ZQ_OK);
  // Empty attributes are left out: "Plain" has neither Description nor IconName. Both kinds of
  // quotes are escaped, and a hidden setting is kept with Visible="No".
  EXPECT_EQ(OfficeReadBytes(path),
            "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n<BriskPresets>\r\n"
            "\t<BriskPresets Title=\"A&amp;&lt;&gt;\" Id=\"CUSTOM_1\" Description=\"d\" Type=\"CUSTOM\" "
            "IconName=\"i&amp;.png\">\r\n"
            "\t\t<Settings>\r\n"
            "\t\t\t<Key Control=\"*ZQDuplex\" Value=\"Long\" Visible=\"Yes\"></Key>\r\n"
            "\t\t\t<Key Control=\"*ZQStaple\" Value=\"&quot;&apos;\" Visible=\"No\"></Key>\r\n"
            "\t\t</Settings>\r\n\t</BriskPresets>\r\n"
            "\t<BriskPresets Title=\"Plain\" Id=\"CUSTOM_3\" Type=\"CUSTOM\">\r\n\t\t<Settings>\r\n\t\t</Settings>\r\n"
            "\t</BriskPresets>\r\n"
            "</BriskPresets>\r\n");

  // The export is written alike (an index is no element name); both files
  // read back, also with the toolkit's reader.
  const String exported = OfficeTempPath("export.xml");
  ASSERT_EQ(f.set->ExportCustomPresets(exported), ZQ_OK);
  EXPECT_EQ(OfficeReadBytes(exported), OfficeReadBytes(path));
  wxXmlDocument doc;
  ASSERT_TRUE(LoadsInToolkitReader(path, doc));
  EXPECT_EQ(ElementChildren(doc.GetRoot()), 2);
  for (const String& p : {path, exported}) {
    std::vector<ZQBriskPresetTile> tiles;
    ASSERT_EQ(f.office->ReadPresetsFile(p, tiles), ZQ_OK);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].title, L"A&<>");
    EXPECT_EQ(tiles[0].iconName, L"i&.png");
    EXPECT_EQ(tiles[0].settings, (Settings{{"*ZQDuplex", "Long", true}, {"*ZQStaple", "\"'", false}}));
    EXPECT_EQ(tiles[1].description, L"");
  }

  const String order = OfficeTempPath("order.txt");
  // The order file holds one id per line and is escaped as XML text is, so "a&b" is written as
  // "a&amp;b". An id without a preset is written too.
  f.set->SetPresetOrder({L"CUSTOM_3", L"a&b"});
  ASSERT_EQ(f.set->SavePresetOrder(order), ZQ_OK);
  EXPECT_EQ(OfficeReadBytes(order), "CUSTOM_3\r\na&amp;b\r\n");
  std::remove(order.ToStdString().c_str());
  // A folder that does not exist makes the save report failure.
  EXPECT_EQ(f.set->SaveCustomPresets(L"/nonexistent-qv-folder/custom.xml"), ZQ_FAILED);
  std::remove(path.ToStdString().c_str());
  std::remove(exported.ToStdString().c_str());
}

// Adding, creating and updating take no login or password, whatever the key's
// spelling, even when the model has the setting.
TEST(OfficePresetSet, NoWayInKeepsACredential) {
  Presets f;
  Settings given;
  for (const CredentialCase& c : CredentialCases()) {
    // Adds the setting under the key without its surrounding blanks, so that a dropped entry can't
    // be put down to the model lacking it.
    AddOptions(*f.m, String(c.key).Strip(wxString::both).mb_str(), "KDMedia", {"a"});
    given.push_back({c.key, c.secret, true});
  }
  // One ordinary setting goes along. It has to survive, so dropping the whole list would fail the
  // test.
  given.push_back({"*ZQDuplex", "Long", true});
  ASSERT_EQ(f.Add("Read", "CUSTOM_1", kPresetCustom, given), ZQ_OK);
  int32_t origin = kPresetCustom;
  ASSERT_EQ(f.set->CreatePreset("Made", "", given, false, origin, "", ""), ZQ_OK);
  ASSERT_EQ(f.Add("Updated", "CUSTOM_9", kPresetCustom), ZQ_OK);
  // An update does not check keys against the model, but it still has to take the credentials out.
  ASSERT_EQ(f.set->UpdatePreset("CUSTOM_9", "d", given), ZQ_OK);
  std::vector<ZQOfficePreset*> presets;
  f.set->GetCustomPresets(presets);
  ASSERT_EQ(presets.size(), 3u);
  for (const ZQOfficePreset* p : presets) {
    SCOPED_TRACE(p->m_strTitle);
    EXPECT_EQ(p->m_vSettings, (Settings{{"*ZQDuplex", "Long", true}}));
  }
  const String path = OfficeTempPath("credentials.xml");
  ASSERT_EQ(f.set->SaveCustomPresets(path), ZQ_OK);
  const std::string text = OfficeReadBytes(path);
  std::remove(path.ToStdString().c_str());
  // Looks for the secrets themselves in the file's bytes, so they would be found under any key or
  // attribute.
  for (const CredentialCase& c : CredentialCases())
    EXPECT_EQ(text.find(String(c.secret).ToStdString()), std::string::npos) << c.key;
}

TEST(OfficePresetSet, ApplyingSetsTheVisibleMappedSettings) {
  Presets f;
  UIControl mapped;
  mapped.key = L"*ZQStaple";
  // The preset stores the office value "Corner"; applying it has to set the model's "One".
  mapped.optionMapping = {{L"Corner", L"One"}};
  f.office->SetControls({mapped});
  ASSERT_EQ(f.Add("P", "CUSTOM_1", kPresetCustom,
                  {{"*ZQStaple", "Corner", true}, {"*ZQDuplex", "Long", false}, {"*ZQRIPBooklet", "True", true}}),
            ZQ_OK);
  uint8_t booklet = 0;
  // An unknown id is refused.
  EXPECT_EQ(f.set->ApplyPreset(L"CUSTOM_9", booklet, false), ZQ_FAILED);
  ASSERT_EQ(f.set->ApplyPreset(L"CUSTOM_1", booklet, false), ZQ_OK);
  EXPECT_EQ(Current(*f.m, "*ZQStaple"), L"One");
  EXPECT_EQ(Current(*f.m, "*ZQDuplex"), L"None");  // not visible: not applied
  EXPECT_EQ(Current(*f.m, "*ZQRIPBooklet"), L"True");
  // The booklet flag is an output, set here because the preset turns *ZQRIPBooklet on.
  EXPECT_EQ(booklet, 1);

  // The job's own values win over the preset's; the page size never does.
  f.m->SetCurrentValue(L"*ZQStaple", L"None");
  // Used when the last argument of ApplyPreset is true. A key without its asterisk still matches:
  // the job's "Two" beats the preset's "Corner", and its "False" keeps the booklet flag at 0.
  f.office->m_vPreferredValues = {{L"ZQStaple", L"Two"}, {L"*ZQRIPBooklet", L"False"}};
  booklet = 0;
  ASSERT_EQ(f.set->ApplyPreset(L"CUSTOM_1", booklet, true), ZQ_OK);
  EXPECT_EQ(Current(*f.m, "*ZQStaple"), L"Two");
  EXPECT_EQ(booklet, 0);
}

TEST(OfficePresetSet, ApplyingResolvesAConflictForThePresetsValue) {
  Presets f;
  ASSERT_EQ(f.m->AddUIConstraint(StringPair(L"*ZQStaple", L"Two"), StringPair(L"*ZQDuplex", L"Long"), true, 0), ZQ_OK);
  // Set first, so that applying the preset runs into the constraint. The preset's value has to win
  // and the earlier Long has to give way.
  ASSERT_EQ(f.m->SetCurrentValue(L"*ZQDuplex", L"Long"), ZQ_OK);
  ASSERT_EQ(f.Add("P", "CUSTOM_1", kPresetCustom, {{"*ZQStaple", "Two", true}}), ZQ_OK);
  uint8_t booklet = 0;
  ASSERT_EQ(f.set->ApplyPreset(L"CUSTOM_1", booklet, false), ZQ_OK);
  EXPECT_EQ(Current(*f.m, "*ZQStaple"), L"Two");
  EXPECT_NE(Current(*f.m, "*ZQDuplex"), L"Long");
}

TEST(OfficePresetSet, WatermarkNumbersFollowTheirTexts) {
  KeyValuePairList list = {{"*ZQ_WATERMARK", "3"}};
  // Only changes a watermark number that is already in the list.
  ZQOfficePresetInfo::SetWatermarkKeys(list, 0);
  EXPECT_EQ(list, (KeyValuePairList{{"*ZQ_WATERMARK", "0"}}));  // nothing appended

  Presets f;
  f.m->AdoptRecord(std::make_unique<ZQWatermarkInfo>(f.m.get(), false, false));
  // These become numbers 1 and 2, with the texts "One" and "Two".
  f.m->GetWatermarkInfo()->AddWatermarksFromValueTexts(
      {L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,One", L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,Two"});
  // Presets keep only keys that name settings: the stored text has one here.
  f.m->CreateSettingControl("KDMedia", 7, "", StringPair("*ZQ_INTERNAL_WATERMARK_STRING", "Text"), false);
  f.m->SetCurrentValue(L"*ZQ_WATERMARK_FIRSTPAGEONLY", L"True");
  f.m->SetCurrentValue(L"*ZQ_WATERMARK", L"1");
  struct Case {
    const char* number;
    const char* text;
    const char* applied;
  } cases[] = {{"3", "Gone", "0"}, {"1", "Two", "2"}, {"2", "Two", "2"}};
  for (const Case& c : cases) {
    f.set->Clear();
    ASSERT_EQ(f.Add("W", "CUSTOM_1", kPresetCustom,
                    {{"*ZQ_WATERMARK", c.number, true},
                     {"*ZQ_WATERMARK_FIRSTPAGEONLY", "True", true},
                     {"*ZQ_INTERNAL_WATERMARK_STRING", c.text, true}}),
              ZQ_OK);
    uint8_t booklet = 0;
    std::vector<ZQOfficePreset*> custom;
    f.set->GetCustomPresets(custom);
    // Takes the id from the preset, because the counter may have moved past CUSTOM_1 in an earlier
    // round.
    ASSERT_EQ(f.set->ApplyPreset(custom.back()->m_strId, booklet, false), ZQ_OK);
    EXPECT_EQ(Current(*f.m, "*ZQ_WATERMARK"), String(c.applied)) << c.number << " " << c.text;
    // With no watermark left, the first-page choice is switched off as well, though the preset
    // asked for True.
    EXPECT_EQ(Current(*f.m, "*ZQ_WATERMARK_FIRSTPAGEONLY"), String(c.applied[0] == '0' ? "False" : "True"));
  }
}

TEST(OfficePresetsInTheModel, ConstrainedPresetsAreRefusedWhole) {
  Presets f;
  // The fixture's office record was not adopted, so the model has none of its own and refuses.
  EXPECT_EQ(f.m->AddOfficePreset(L"P", L"", L"", {}, kPresetCustom, L""), ZQ_FAILED);  // not the simplified view
  std::vector<StringPair> state = {{L"kept", L"1"}};
  // Without that record the caller's list is left as it was.
  f.m->GetOfficeSettings(state);
  EXPECT_EQ(state.size(), 1u);

  f.m->AdoptRecord(std::make_unique<ZQOfficeCtlInfo>(f.m.get()));
  // An installed finisher that is missing rules out the second staple.
  f.m->AddControlToGroup(StringPair("ZQPPInstallableOptions", "Installed"), false);
  AddOptions(*f.m, "*Finisher", "ZQPPInstallableOptions", {"None", "Stapler"});
  f.m->AddUIConstraint(StringPair("*Finisher", "None"), StringPair("*ZQStaple", "Two"), false, 0);
  f.m->SetCurrentValue(L"*Finisher", L"None");
  // *ZQDuplex alone would be fine, but one constrained value refuses the whole preset. The single
  // preset counted below shows that no part of it was stored.
  EXPECT_EQ(f.m->AddOfficePreset(L"P", L"", L"", {{"*ZQDuplex", "Long", true}, {"*ZQStaple", "Two", true}},
                                 kPresetCustom, L""),
            ZQ_CONSTRAINED);
  EXPECT_EQ(f.m->AddOfficePreset(L"F", L"FACTORY_A", L"d", {{"*ZQStaple", "One", true}}, kPresetFactory, L"a.png"),
            ZQ_OK);
  std::vector<ZQOfficePreset*> all;
  f.m->GetOfficeCtlInfo()->GetPresets()->GetAllPresets(all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->m_strIconName, L"a.png");

  // Only the state keys are kept; the *PageSize entry is dropped.
  f.m->SetOfficeSettings({{L"BriskUISelectedTab", L"2"}, {L"*PageSize", L"A4"}, {L"BriskUISelectedPresetId", L"x"}});
  f.m->GetOfficeSettings(state);
  EXPECT_EQ(state, (std::vector<StringPair>{{L"BriskUISelectedTab", L"2"}, {L"BriskUISelectedPresetId", L"x"}}));
  // An empty list clears the state and does not leave the old one in force.
  f.m->SetOfficeSettings({});
  f.m->GetOfficeSettings(state);
  EXPECT_TRUE(state.empty());
}

TEST(OfficePresetsInTheModel, ConfigurationFilesHandTheirPresetsToTheModel) {
  Presets f;
  f.m->AdoptRecord(std::make_unique<ZQOfficeCtlInfo>(f.m.get()));
  f.m->AdoptRecord(std::make_unique<ZQJobTemplateInfo>(f.m.get(), nullptr));
  const String office = OfficeTempPath("office.xml"), presets = OfficeTempPath("presets.xml");
  {
    std::ofstream out(office.ToStdString(), std::ios::binary);
    // The presets are elements named P, so the element name does not matter. "yes" in small
    // letters counts as visible, the custom preset without an id gets CUSTOM_1, and the one
    // without a title is skipped without failing the read.
    out << "<BriskPresets>"
           "<P Title=\"Quick\" Id=\"FACTORY_Q\" Type=\"FACTORY\"><Settings><Key Control=\"*ZQDuplex\" Value=\"Long\" "
           "Visible=\"yes\"/></Settings></P>"
           "<P Title=\"Mine\" Type=\"CUSTOM\"><Settings/></P>"
           "<P Id=\"untitled\" Type=\"CUSTOM\"/>"
           "</BriskPresets>";
    std::ofstream job(presets.ToStdString(), std::ios::binary);
    // Here the value is the text of the Key element and not an attribute.
    job << "<Presets><Preset Title=\"Job\"><Settings><Key Control=\"*ZQDuplex\">Long</Key></Settings></Preset>"
           "</Presets>";
  }
  ZQParser parser(f.m.get());
  // One call reads both kinds of file: the first fills the office presets, the second the job
  // templates.
  ASSERT_EQ(parser.ReadUIConfiguration(office), ZQ_OK);
  ASSERT_EQ(parser.ReadUIConfiguration(presets), ZQ_OK);
  std::vector<ZQOfficePreset*> all;
  f.m->GetOfficeCtlInfo()->GetPresets()->GetAllPresets(all);
  EXPECT_EQ(Ids(all), (std::vector<String>{L"FACTORY_Q", L"CUSTOM_1"}));
  EXPECT_EQ(all[0]->m_vSettings, (Settings{{"*ZQDuplex", "Long", true}}));
  EXPECT_TRUE(f.m->HasKindTwoTemplate(L"Job"));
  std::remove(office.ToStdString().c_str());
  std::remove(presets.ToStdString().c_str());
}

// A custom presets file far over the settings files' limit, within the
// presets' own: what the save writes, the office view's load reads back
// whole. A UI configuration of that size is still refused.
TEST(OfficePresetsInTheModel, ALargeCustomPresetsFileReadsBackWhole) {
  // Read as the office view reads it: a description of the ".xml" kind.
  const String path = OfficeTempPath("large") + L".xml", config = OfficeTempPath("config") + L".xml";
  // The descriptions alone come to 400 x 1000 = 400,000 bytes.
  const int kCount = 400;
  const std::string description(1000, 'd');
  {
    Presets f;
    for (int i = 0; i < kCount; ++i)
      ASSERT_EQ(f.Add(("Large " + std::to_string(i)).c_str(), ("CUSTOM_" + std::to_string(i + 1)).c_str(),
                      kPresetCustom, {{"*ZQDuplex", "Long", true}}, "", description.c_str()),
                ZQ_OK);
    ASSERT_EQ(f.set->SaveCustomPresets(path), ZQ_OK);
  }
  const std::string bytes = OfficeReadBytes(path);
  // These two checks hold the premise of the test: the file must lie between the two limits. If a
  // limit changes, the counts here may have to change too.
  ASSERT_GT(bytes.size(), qvos::kSettingsFileSizeLimit);
  ASSERT_LE(bytes.size(), qvos::kPresetsFileSizeLimit);

  // A new model, so everything found below comes from the file.
  Presets g;
  g.m->AdoptRecord(std::make_unique<ZQOfficeCtlInfo>(g.m.get()));
  ASSERT_EQ(g.m->LoadPrinterDescription(path, *wxConvCurrent), ZQ_OK);
  std::vector<ZQOfficePreset*> custom;
  g.m->GetOfficeCtlInfo()->GetPresets()->GetCustomPresets(custom);
  ASSERT_EQ(custom.size(), std::size_t(kCount));
  // The last preset is the one that a cut-off read would lose.
  EXPECT_EQ(custom.back()->m_strTitle, String("Large " + std::to_string(kCount - 1)));
  EXPECT_EQ(custom.back()->m_strDescription, String(description));

  {
    std::ofstream out(config.ToStdString(), std::ios::binary);
    out << "<UIConfig><Keys>";
    // An entry takes 8 characters plus its number twice; 30,000 of them make about 518,000 bytes.
    for (std::size_t i = 0; i < 30000; ++i) out << "<K" << i << ">1</K" << i << ">";
    out << "</Keys></UIConfig>";
  }
  ASSERT_GT(OfficeReadBytes(config).size(), qvos::kSettingsFileSizeLimit);
  std::vector<StringPair> pairs;
  EXPECT_EQ(g.m->ReadXmlKeyValues(config, pairs), ZQ_FAILED);
  // The refusal leaves no partial list behind.
  EXPECT_TRUE(pairs.empty());
  std::remove(path.ToStdString().c_str());
  std::remove(config.ToStdString().c_str());
}

namespace {

// A held-back preset: kept in its place with its id, neither listed nor
// found nor applied, and written with the others; no value the marker
// stands for enters a preset or its file.
TEST(OfficePresetSet, AHeldBackPresetIsKeptForTheFileOnly) {
  Presets f;
  int32_t custom = kPresetCustom;
  ASSERT_EQ(f.set->AddPreset(L"First", L"", {{"*ZQDuplex", "Long", true}}, custom, L"", L"CUSTOM_1"), ZQ_OK);
  // The ordinary setting is held with the preset, while the password is dropped on the way in.
  ASSERT_EQ(f.set->HoldBackPreset(L"Held", L"kept", {{"*ZQStaple", "Two", true}, {"*ZQUserAuthPwd", "pw", true}},
                                  L"", L"CUSTOM_2"),
            ZQ_OK);
  ASSERT_EQ(f.set->AddPreset(L"Third", L"", {{"*ZQDuplex", "None", true}}, custom, L"", L"CUSTOM_3"), ZQ_OK);
  std::vector<ZQOfficePreset*> listed;
  ASSERT_EQ(f.set->GetCustomPresets(listed), ZQ_OK);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1]->m_strId, L"CUSTOM_3");
  EXPECT_EQ(f.set->FindPreset(L"CUSTOM_2"), nullptr);
  String id;
  EXPECT_EQ(f.set->GetPresetIdByTitle(L"Held", id), ZQ_FAILED);
  EXPECT_EQ(f.set->FindCustomPresetIndex(L"held", true), -1);
  // Deleting goes by the same view as the look-ups, so a held-back preset can't be removed by its
  // id.
  EXPECT_EQ(f.set->DeletePreset(L"CUSTOM_2"), ZQ_FAILED);
  uint8_t booklet = 0;
  EXPECT_EQ(f.set->ApplyPreset(L"CUSTOM_2", booklet, false), ZQ_FAILED);
  std::vector<String> order;
  // The order may still name the held-back id, and it keeps the place given to it.
  f.set->SetPresetOrder({L"CUSTOM_2"});
  f.set->GetOrderedPresetIds(order);
  EXPECT_EQ(order, (std::vector<String>{L"CUSTOM_2", L"CUSTOM_1", L"CUSTOM_3"}));

  // A value of no value never enters, through any road.
  ASSERT_EQ(f.set->CreatePreset(L"Fourth", L"", {{"*ZQDuplex", MakeEmptyString(), true}, {"*ZQStaple", "One", true}},
                                false, custom, L"", L""),
            ZQ_OK);
  // The update replaces the whole list. Its only entry is dropped, so the preset ends up with no
  // settings and does not keep its earlier Long.
  ASSERT_EQ(f.set->UpdatePreset(L"CUSTOM_1", L"", {{"*ZQDuplex", MakeEmptyString(), true}}), ZQ_OK);
  std::vector<ZQOfficePresetSetting> settings;
  ASSERT_EQ(f.set->GetPresetSettings(L"CUSTOM_4", settings), ZQ_OK);
  EXPECT_EQ(settings, (std::vector<ZQOfficePresetSetting>{{"*ZQStaple", "One", true}}));
  ASSERT_EQ(f.set->GetPresetSettings(L"CUSTOM_1", settings), ZQ_OK);
  EXPECT_TRUE(settings.empty());

  const String path = OfficeTempPath("held");
  ASSERT_EQ(f.set->SaveCustomPresets(path), ZQ_OK);
  const std::string text = OfficeReadBytes(path);
  std::remove(path.ToStdString().c_str());
  const std::size_t first = text.find("Id=\"CUSTOM_1\""), held = text.find("Title=\"Held\" Id=\"CUSTOM_2\""),
                    third = text.find("Id=\"CUSTOM_3\"");
  ASSERT_NE(held, std::string::npos) << text;
  // The positions in the text show that the held-back preset is written between its neighbours and
  // not at the end.
  EXPECT_LT(first, held);
  EXPECT_LT(held, third);
  EXPECT_NE(text.find("Control=\"*ZQStaple\" Value=\"Two\""), std::string::npos);
  EXPECT_EQ(text.find("pw"), std::string::npos) << "no password is kept";
  EXPECT_EQ(text.find(std::string(MakeEmptyString().utf8_str())), std::string::npos);
}

}  // namespace

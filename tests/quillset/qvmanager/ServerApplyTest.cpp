// Server data reaching the settings models: the server's options with their
// marks, the colour expert's data, process colorants, the size catalog and its
// refresh, fonts, trays, curve presets and output profiles; the preset and
// attribute-list readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "tests/quillset/qvmanager/FakeMasters.h"
#include "tests/quillset/qvmanager/FakeTable.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/support/TestEnv.h"

using qvtest::FakeTable;

namespace {

// Runs a server record over a fake entry table and checks what reaches its settings models. A test
// typically installs fake entries, starts the server, changes the cached server data and calls a
// refresh, whose number picks the kind of data to hand on; then it reads options, marks and lists
// back from the model. The fake entries are plain static functions, so their answers and recorded
// calls live in function-local statics shared by the whole process. Tests that make an entry fail
// set its status back to the working value afterwards, because a later test would otherwise
// inherit the failure.
class ServerApply : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook answers OK at once, so a prompt raised during a test cannot wait for a user. The
    // hook returned here is put back in TearDown.
    m_previous = qvos::SetPromptHook([](const qvos::PromptRequest&) { return wxOK; });
  }
  void TearDown() override { qvos::SetPromptHook(m_previous); }

  // A started server over the demonstration description: mode '0' a driver
  // host, '1' an office host.
  static std::unique_ptr<QVServer> Start(FakeTable& t, char mode) {
    // The start-up text is a fixed word, the mode character and the path of the description file
    // joined without separators, so mode '1' gives Demo1 followed by the path. It has to be set
    // before RunInitInfo reads it. The server works on the table's pointer, which is why tests
    // declare the table first and so destroy it last.
    t.server.serverData = std::string("Demo") + mode + std::string(qvtest::Fixture("servers/demo/ppd/demo.ppd").utf8_str());
    auto server = std::make_unique<QVServer>(0, t.get());
    EXPECT_TRUE(server->RunInitInfo());
    return server;
  }
  static std::vector<String> Options(const ZQControlInfo* model, const String& key) {
    std::vector<String> keys;
    model->GetOptionKeys(key, keys);
    return keys;
  }
  static String Mark(const ZQControlInfo* model, const String& key, const String& option) {
    // The placeholder survives when the model writes no marker, which lets tests tell an option
    // without a marker from one whose marker is the empty text.
    String marker = L"(none)";
    model->GetOptionMarker(key, option, marker);
    return marker;
  }
  // A plain option setting in the colour group.
  static void AddSetting(ZQControlInfo* model, const String& key) {
    // The group is looked up through a setting the description already has, so no group name is
    // fixed here. The display text is the key without its star: *ZQUserPageSize shows as
    // ZQUserPageSize.
    String group;
    model->GetGroupOfKey(L"*ZQColorMode", group);
    ASSERT_NE(model->CreateSettingControl(group, 1, L"", StringPair(key, key.Mid(1)), false), nullptr);
  }

 private:
  qvos::PromptHook m_previous;
};

TEST_F(ServerApply, OptionsFromServerDataAreMarkedUntilTheyAreReplaced) {
  FakeTable t(25);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  // The server's lists use keys without the star while the model's settings have it, so the
  // refresh has to match ZQSimulation to *ZQSimulation.
  auto& lists = server->ServerData().m_devices[0].m_mapHuecraftDynamic;
  lists[L"ZQSimulation"].options = {StringPair(L"GRACoL", L"GRACoL"), StringPair(L"Fogra", L"Fogra")};
  // The model has no such setting; the refresh passes over the list and creates no control for it.
  lists[L"ZQNoSuchSetting"].options = {StringPair(L"X", L"X")};
  server->RefreshSessions(2, false);
  EXPECT_EQ(Options(model, L"*ZQSimulation"), (std::vector<String>{L"GRACoL", L"Fogra"}));
  EXPECT_EQ(Mark(model, L"*ZQSimulation", L"Fogra"), L"EFBBBF");
  EXPECT_EQ(Mark(model, L"*ZQNoSuchSetting", L"X"), L"(none)");

  // A merge reports only what it added; a replacement drops the old marks.
  std::vector<ZQOption*> made;
  // The fourth argument asks for a merge. Fogra is there already, so only Swop is made and handed
  // back.
  ASSERT_EQ(model->SetOptions(L"*ZQSimulation", {StringPair(L"Fogra", L""), StringPair(L"Swop", L"")}, true, made),
            ZQ_OK);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetKeyword(), L"Swop");
  // The server now sends Swop alone, so Fogra disappears together with its mark, and Swop, added
  // without the server a moment ago, gets the mark of a server option.
  lists[L"ZQSimulation"].options = {StringPair(L"Swop", L"SWOP")};
  server->RefreshSessions(2, false);
  EXPECT_EQ(Options(model, L"*ZQSimulation"), std::vector<String>{L"Swop"});
  EXPECT_EQ(Mark(model, L"*ZQSimulation", L"Fogra"), L"(none)");
  EXPECT_EQ(Mark(model, L"*ZQSimulation", L"Swop"), L"EFBBBF");
  // An unknown key is answered with a negative code even when the list of options is empty.
  EXPECT_LT(model->SetOptions(L"*ZQNoSuchSetting", {}, false, made), 0);
}

// The colour-properties entry answers one property and records the device.
struct ColourPropertiesLog {
  static int32_t& Device() {
    // Starts at -1, which is no device index, so a test can tell that the entry has not been
    // called.
    static int32_t device = -1;
    return device;
  }
  static int32_t Get(void*, int32_t device, KeyValueArray** out) {
    Device() = device;
    return zqsdm::ToKeyValueArray({StringPair(L"ColorService", L"On")}, out);
  }
};

TEST_F(ServerApply, ColourDataWithPropertiesTakesTheDefaultsAndTheFirstDevicesProperties) {
  FakeTable t(25);
  t.Set<zqsdm::kSlotGetColorProperties>(&ColourPropertiesLog::Get);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  zqsdm::CSDMData record;
  record.m_devices.resize(2);
  // The defaults sit on the second device only, and one key has no star, so the test shows both
  // which device is read and how keys are brought to the model's form.
  record.m_devices[1].m_keyDefaults = {StringPair(L"ZQOutProfile", L"P1"), StringPair(L"*PageSize", L"A4")};

  // The start gave the model the device's defaults; without the flag they stay.
  const KeyValuePairList started = model->GetColourDefaults();
  server->RefreshColourSettings(model, record, 1, false);
  EXPECT_EQ(model->GetColourDefaults(), started);
  // Still the recorder's starting value: neither the start-up nor the refresh without the flag
  // asked for properties. This holds as long as no earlier test in the process called the entry,
  // since the static is not set back.
  EXPECT_EQ(ColourPropertiesLog::Device(), -1);

  server->RefreshColourSettings(model, record, 1, true);
  // ZQOutProfile gains a star on its way in and *PageSize, which has one, stays as it is.
  EXPECT_EQ(model->GetColourDefaults(),
            (KeyValuePairList{StringPair(L"*ZQOutProfile", L"P1"), StringPair(L"*PageSize", L"A4")}));
  EXPECT_EQ(model->GetColourProperties(), KeyValuePairList{StringPair(L"ColorService", L"On")});
  // The properties were asked for device 0 although the defaults came from device 1: the index
  // passed in picks the defaults only.
  EXPECT_EQ(ColourPropertiesLog::Device(), 0);

  // Without the entry the model's properties become empty.
  t.Clear(zqsdm::kSlotGetColorProperties);
  // A missing entry clears the properties and does not leave the last answer standing.
  server->RefreshColourSettings(model, record, 1, true);
  EXPECT_TRUE(model->GetColourProperties().empty());
}

// Whether full simulation speed and paper simulation exclude each other.
bool SpeedExcludesPaperSimulation(const ZQControlInfo* model) {
  // A constraint may be declared from either side, so both directions are asked. Both results
  // start as false, so a call that writes nothing counts as no constraint.
  bool a = false, b = false;
  model->IsOptionConstrainedBy(StringPair(L"*ZQSimSpeed", L"BETR"), StringPair(L"*ZQPaperSim", L"True"), a);
  model->IsOptionConstrainedBy(StringPair(L"*ZQPaperSim", L"True"), StringPair(L"*ZQSimSpeed", L"BETR"), b);
  return a || b;
}

TEST_F(ServerApply, ColourDataRecomputesTheColourExpertWithTheConversionFlag) {
  FakeTable t(25);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  server->RefreshSessions(2, false);
  EXPECT_FALSE(SpeedExcludesPaperSimulation(model));  // an offline model does not convert
  // Only this flag changes between the two refreshes. The differing answers therefore come from
  // the flag, and the second refresh must compute the expert again although the server data is the
  // same.
  model->m_bConvert = true;
  server->RefreshSessions(2, false);
  EXPECT_TRUE(SpeedExcludesPaperSimulation(model));
}

TEST_F(ServerApply, ProcessColorantsMarkTheirFirstOptionWithAnEmptyMarker) {
  FakeTable t(25);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  // The setting has to exist before the refresh, which fills controls and does not make them.
  AddSetting(model, L"*ZQProcessNColorants");
  server->ServerData().m_NColor = {StringPair(L"CMYKOG", L"Orange Green"), StringPair(L"CMYKV", L"Violet")};
  server->RefreshSessions(5, false);
  EXPECT_EQ(Options(model, L"*ZQProcessNColorants"), (std::vector<String>{L"CMYKOG", L"CMYKV"}));
  // The first colorant carries an empty marker and the second none at all; the placeholder of Mark
  // keeps the two apart.
  EXPECT_EQ(Mark(model, L"*ZQProcessNColorants", L"CMYKOG"), L"");
  EXPECT_EQ(Mark(model, L"*ZQProcessNColorants", L"CMYKV"), L"(none)");
}

std::map<String, KeyValuePairList> SizeCatalog() {
  // One published and one unpublished size; only the first may become an option.
  return {{L"S1", {StringPair(L"Name", L"Size One"), StringPair(L"bUnpublish", L"False")}},
          {L"S2", {StringPair(L"Name", L"Hidden"), StringPair(L"bUnpublish", L"True")}}};
}

TEST_F(ServerApply, TheSizeCatalogBecomesTheUserAndPageSizeOptionsWithTheCustomSize) {
  const struct {
    char mode;
    const wchar_t* pageKey;
    const wchar_t* custom;
  } cases[] = {{'1', L"*PageSize", L"CustomPageSize0"}, {'0', L"*ZQPrintSize", L"CustomPrintSize"}};
  // Each case gets a table and server of its own, because the mode is read at start-up and decides
  // which page key and which custom size the model uses.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    FakeTable t(25);
    auto server = Start(t, c.mode);
    ZQControlInfo* model = server->GetControlInfos()[0];
    AddSetting(model, L"*ZQUserPageSize");
    // The model needs the user size setting and its size catalog before the refresh; the server
    // data only fills them.
    model->CreateSizeCatalog();
    const std::vector<String> before = Options(model, c.pageKey);
    server->ServerData().m_mapSizeCatalogInfo = SizeCatalog();
    server->ServerData().m_SizeCatalogOrder = {L"S1", L"S2"};

    server->RefreshSessions(4, false);  // no user-defined sizes: nothing
    EXPECT_EQ(Options(model, c.pageKey), before);

    // This flag is the gate: with the same catalog in the cache, the refresh above left the page
    // sizes alone.
    server->GetModelExtras(model)->userDefinedSize = true;
    server->RefreshSessions(4, false);
    EXPECT_EQ(Options(model, L"*ZQUserPageSize"), std::vector<String>{L"S1"});
    // S2 is dropped as unpublished although the order names it. The custom size is added at the
    // end of the page sizes, and the user size list does not get it.
    EXPECT_EQ(Options(model, c.pageKey), (std::vector<String>{L"S1", c.custom}));
    EXPECT_EQ(Mark(model, L"*ZQUserPageSize", L"S1"), L"EFBBBF");
    EXPECT_EQ(Mark(model, c.pageKey, c.custom), L"EFBBBF");
  }
}

// The custom-size entry records the key it was asked for and answers a
// one-size catalog, or fails.
struct CustomSizeLog {
  static std::string& Key() {
    static std::string key;
    return key;
  }
  static int32_t& Status() {
    static int32_t status = 0;
    return status;
  }
  static int32_t Get(void*, const QVChar16* key, int32_t, zqsdm::CSDMData* record) {
    // The key is noted before the status is looked at, so a failing call still shows what was
    // asked, while the record is left untouched.
    Key() = qvtest::FakeUtf8(key);
    if (Status() != 0) return Status();
    record->m_mapSizeCatalogInfo = SizeCatalog();
    // The order names S1 alone although the map holds both sizes.
    record->m_SizeCatalogOrder = {L"S1"};
    return 0;
  }
};

TEST_F(ServerApply, CustomSizeKeysAreAskedOnlyWhenEveryModelSupportsUserSizes) {
  FakeTable t(25);
  t.Set<zqsdm::kSlotGetCustomSizeKeys>(&CustomSizeLog::Get);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  AddSetting(model, L"*ZQUserPageSize");
  model->CreateSizeCatalog();

  // Cleared after the start-up, so an empty text below means that the refresh made no call.
  CustomSizeLog::Key().clear();
  server->RefreshCustomSizeKeys();
  EXPECT_EQ(CustomSizeLog::Key(), "");

  server->GetModelExtras(model)->userDefinedSize = true;
  server->RefreshCustomSizeKeys();
  EXPECT_EQ(CustomSizeLog::Key(), "ZQUserPageSize");
  EXPECT_EQ(server->ServerData().m_SizeCatalogOrder, std::vector<String>{L"S1"});
  EXPECT_EQ(Options(model, L"*ZQUserPageSize"), std::vector<String>{L"S1"});

  // With this text set, the server asks for the print size key and no longer for the user page
  // size key.
  model->m_strOutputPaperSizeKeys = L"YES";
  CustomSizeLog::Status() = 7115;
  // A stand-out value in the cache: if the failed answer were stored, it would be replaced.
  server->ServerData().m_SizeCatalogOrder = {L"kept"};
  server->RefreshCustomSizeKeys();
  EXPECT_EQ(CustomSizeLog::Key(), "ZQPrintSize");
  EXPECT_EQ(server->ServerData().m_SizeCatalogOrder, std::vector<String>{L"kept"});
  CustomSizeLog::Status() = 0;

  // The settings refresh re-reads the catalog first.
  CustomSizeLog::Key().clear();
  server->RefreshServerSettings();
  EXPECT_EQ(CustomSizeLog::Key(), "ZQPrintSize");
  // The refresh with a working entry replaces the value that the failure had left in place.
  EXPECT_EQ(server->ServerData().m_SizeCatalogOrder, std::vector<String>{L"S1"});
}

// The font-list entry answers the fonts of Fonts(): each name with a block of
// its texts, as the server-data layer builds them.
struct FontLog {
  // Holds what the next call answers, so a test can change the fonts between two loads.
  static std::vector<std::pair<std::string, std::vector<std::string>>>& Fonts() {
    static std::vector<std::pair<std::string, std::vector<std::string>>> fonts;
    return fonts;
  }
  static int32_t& Status() {
    static int32_t status = 0;
    return status;
  }
  static int32_t Get(void*, KeyValueArray** out) {
    // Built in two passes: first an array with one pair per font name, then one text array per
    // font, hung into the pair at the same index. The value pointer is cast, so a reader must
    // treat it as a nested array and not as text.
    KeyValuePairList names;
    for (const auto& f : Fonts()) names.push_back(StringPair(String::FromUtf8(f.first), L""));
    zqsdm::ToKeyValueArray(names, out);
    for (std::size_t i = 0; i < Fonts().size(); ++i) {
      KeyValuePairList texts;
      for (const std::string& s : Fonts()[i].second) texts.push_back(StringPair(String::FromUtf8(s), L""));
      KeyValueArray* list = nullptr;
      zqsdm::ToKeyValueArray(texts, &list);
      // The slot still holds what the first pass made for the empty value; it is released before
      // the pointer to the nested array takes its place.
      zqsdm::SDMFreeTyped((*out)->pairs[i].value);
      (*out)->pairs[i].value = reinterpret_cast<QVChar16*>(list);
    }
    // The status comes after the array is filled, so a failing call hands out fonts as well and
    // the caller has to ignore them.
    return Status();
  }
};

TEST_F(ServerApply, TheFontMapOnlyGrows) {
  FakeTable t(25);
  FontLog::Fonts() = {{"Serif", {"6", "7"}}};
  t.Set<zqsdm::kSlotGetFontList>(&FontLog::Get);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  EXPECT_TRUE(server->GetFontMap().empty());  // an offline model is not prepared
  // Set by hand, because PrepareControlInfo is to treat the offline demo model as a connected one.
  model->m_bBidi = true;
  model->SetMixedMediaInfo(new ZQMixedMediaInfo(model, {}));
  ASSERT_FALSE(model->AreMixedMediaTabsEnabled());
  EXPECT_TRUE(server->PrepareControlInfo(model, 0));  // without mixed-media tabs: no fonts
  EXPECT_TRUE(server->GetFontMap().empty());
  // The new info object carries the pair that turns the tabs on, and this alone makes the same
  // call load the fonts.
  model->SetMixedMediaInfo(new ZQMixedMediaInfo(model, {StringPair(L"ZQEnableMixedMediaTabs", L"OPD")}));
  ASSERT_TRUE(model->AreMixedMediaTabsEnabled());
  EXPECT_TRUE(server->PrepareControlInfo(model, 0));  // a model with mixed-media tabs loads the fonts
  EXPECT_EQ(server->GetFontMap().at(L"Serif"), (std::vector<String>{L"6", L"7"}));

  // Serif comes back with another list and keeps its first one, 6 and 7. Mono is new and gets an
  // entry although its list is empty.
  FontLog::Fonts() = {{"Serif", {"9"}}, {"Mono", {}}};
  EXPECT_EQ(server->LoadFontMap(), 0);
  EXPECT_EQ(server->GetFontMap().at(L"Serif"), (std::vector<String>{L"6", L"7"}));
  EXPECT_EQ(server->GetFontMap().count(L"Mono"), 1u);

  FontLog::Fonts() = {{"Sans", {"8"}}};
  // Sans is handed out with the failure code: the code is passed on to the caller and the font is
  // not taken.
  FontLog::Status() = 7100;
  EXPECT_EQ(server->LoadFontMap(), 7100);
  EXPECT_EQ(server->GetFontMap().count(L"Sans"), 0u);
  FontLog::Status() = 0;
  t.Clear(zqsdm::kSlotGetFontList);
  // A table without the entry counts as success with nothing to add.
  EXPECT_EQ(server->LoadFontMap(), 0);
}

struct CatalogKeysLog {
  static std::vector<std::string>& Keys() {
    static std::vector<std::string> keys;
    return keys;
  }
  static int32_t& Status() {
    static int32_t status = 0;
    return status;
  }
  // The list is allocated with one slot more than the count, so an empty key list still yields a
  // real block. List and texts are filled before the status is returned, also on failure.
  static int32_t Get(void*, QVChar16*** out, int32_t* count) {
    *count = static_cast<int32_t>(Keys().size());
    *out = static_cast<QVChar16**>(zqsdm::SDMAllocTyped(sizeof(QVChar16*) * (Keys().size() + 1), 0));
    for (std::size_t i = 0; i < Keys().size(); ++i) (*out)[i] = qvtest::FakeText(Keys()[i]);
    return Status();
  }
};

TEST_F(ServerApply, PreparingHandsTheCachedCatalogAndItsKeysToTheModel) {
  FakeTable t(25);
  // Set before the start, as the entry reads the keys at the time it is called.
  CatalogKeysLog::Keys() = {"ZQMediaType", "ZQMediaWeight"};
  t.Set<zqsdm::kSlotGetPaperCatalogPPDKeys>(&CatalogKeysLog::Get);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  model->m_bBidi = true;
  // An empty catalog is no error: preparing still answers true.
  EXPECT_TRUE(server->PrepareControlInfo(model, 0));  // no catalog record: nothing to hand over

  zqsdm::PCMediaEntry family;
  family.name = L"Plain";
  family.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", L"Plain");
  family.values = {StringPair(L"ZQMediaType", L"Plain")};
  zqsdm::PCFamilyMember member;
  member.name = L"Plain A4";
  member.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", L"Plain A4");
  member.values = {StringPair(L"ZQSizeName", L"A4")};
  // A family with id 7 holding one member with id 11; the different ids let the look-ups below
  // show which level they return.
  family.family[L"11"] = member;
  server->ServerData().m_mapPCMedia[L"7"] = family;
  // The model needs this object to take the catalog, so it is set before the model is prepared
  // again.
  model->SetPaperCatalogFamilyInfo(new ZQPaperCatalogFamilyInfo(model));
  EXPECT_TRUE(server->PrepareControlInfo(model, 0));
  // Families are counted, not members: one family with one member gives 1.
  EXPECT_EQ(model->GetPaperCatalogCount(), 1);
  EXPECT_EQ(model->GetPaperCatalogEntryId(0), L"7");
  String familyId;
  // Goes from the member's id back to its family, 11 to 7.
  model->GetPaperCatalogFamilyId(L"11", familyId);
  EXPECT_EQ(familyId, L"7");
  std::vector<String> keys;
  model->GetPaperCatalogTrayList(keys);
  EXPECT_EQ(keys, (std::vector<String>{L"ZQMediaType", L"ZQMediaWeight"}));
  // The model works on copies: the cached catalog keeps its own keys.
  EXPECT_EQ(server->ServerData().m_mapPCMedia[L"7"].values.front().key, L"ZQMediaType");

  // A failed key request leaves the model's keys as they were.
  CatalogKeysLog::Keys() = {"ZQOther"};
  CatalogKeysLog::Status() = 7100;
  EXPECT_TRUE(server->PrepareControlInfo(model, 0));
  model->GetPaperCatalogTrayList(keys);
  EXPECT_EQ(keys, (std::vector<String>{L"ZQMediaType", L"ZQMediaWeight"}));
  CatalogKeysLog::Status() = 0;
}

TEST_F(ServerApply, TraysAndCurvePresetsReachTheModelsOnlyForTheirKinds) {
  FakeTable t(25);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  server->ServerData().m_mapTrayRows[3] = zqsdm::SDMTrayRow{40, 7, L"Tray3", L"Tray 3"};
  // The model starts with a CMYK list of its own, so the refresh meets one name that is taken and
  // one that is free.
  model->SetCurvePresets({{L"CMYK", {StringPair(L"C1", L"Curve 1")}}});
  server->ServerData().m_mapCurvePresets = {{L"CMYK", {StringPair(L"X", L"x")}}, {L"RGB", {StringPair(L"R1", L"r")}}};

  // These two kinds concern neither trays nor curves, so the model must look as before.
  for (int kind : {0, 9}) server->RefreshSessions(kind, true);
  int32_t number = 0;
  model->GetTrayNumber(3, number);
  // The variable started at 0, so -2 was written by the model as its answer for a tray it does not
  // know.
  EXPECT_EQ(number, -2);
  EXPECT_EQ(model->Seldom().m_mapServerKeyLists.size(), 1u);

  // Trays come with kind 6 and curve presets with kind 7, each with a refresh of its own.
  server->RefreshSessions(6, false);
  model->GetTrayNumber(3, number);
  EXPECT_EQ(number, 3);
  server->RefreshSessions(7, false);
  // A name the model has keeps its list, C1 and not X; only the missing RGB list is added.
  EXPECT_EQ(model->Seldom().m_mapServerKeyLists.at(L"CMYK"), (std::vector<StringPair>{StringPair(L"C1", L"Curve 1")}));
  EXPECT_EQ(model->Seldom().m_mapServerKeyLists.at(L"RGB"), (std::vector<StringPair>{StringPair(L"R1", L"r")}));
}

TEST_F(ServerApply, OutputProfilesStopAtTheFirstBravaPrinter) {
  FakeTable t(25);
  t.Set<zqsdm::kSlotGetColorProperties>(&ColourPropertiesLog::Get);
  auto server = Start(t, '1');
  zqsdm::CSDMData& data = server->ServerData();
  // The one description is used three times and the device list grown to match, so that rebuilding
  // gives three models, one per location.
  data.m_ppdLocations.resize(3, data.m_ppdLocations[0]);
  data.m_devices.resize(3);
  ASSERT_TRUE(server->BuildControlInfos());
  const auto& models = server->GetControlInfos();
  ASSERT_EQ(models.size(), 3u);
  // Marks the middle model after the rebuild, as the rebuild makes new models. With the stop in
  // the middle, the first model shows the update and the third shows that the walk ended.
  models[1]->AddSpecialOption(L"*Brava", L"True");
  const std::vector<String> before = Options(models[2], L"*ZQOutProfile");

  std::map<String, zqsdm::SDMKeyOptions> lists;
  lists[L"ZQOutProfile"].options = {StringPair(L"P9", L"Profile 9")};
  server->ApplyOutputProfiles(lists, true, false);
  const std::vector<String> first = Options(models[0], L"*ZQOutProfile");
  EXPECT_NE(std::find(first.begin(), first.end(), L"P9"), first.end());
  // The first model gets the profile with the server's mark, and its colour properties are read in
  // the same pass.
  EXPECT_EQ(Mark(models[0], L"*ZQOutProfile", L"P9"), L"EFBBBF");
  EXPECT_EQ(models[0]->GetColourProperties(), KeyValuePairList{StringPair(L"ColorService", L"On")});
  // The third model lies behind the stop: its options are as before and its properties were not
  // asked for.
  EXPECT_EQ(Options(models[2], L"*ZQOutProfile"), before);
  EXPECT_TRUE(models[2]->GetColourProperties().empty());
}

// The masters entry answers the server-data text of Masters().
using MastersLog = qvtest::FakeMasters;

TEST_F(ServerApply, NewMastersReplaceTheCachedOnesOnlyWhenTheModelChanged) {
  FakeTable t(25);
  t.Set<zqsdm::kSlotGetMastersData>(&MastersLog::Get);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  // Two masters that differ in their second field, which is empty for job8, to see how each is
  // shown.
  MastersLog::Masters() = {{L"job7", zqsdm::SDMDatavaneMaster{L"m", L"1", L"Letterhead"}},
                           {L"job8", zqsdm::SDMDatavaneMaster{L"n", L"", L"Unnumbered"}}};
  EXPECT_TRUE(server->RefreshMasters(model));
  EXPECT_EQ(server->ServerData().m_mapDatavaneMasters.count(L"job7"), 1u);
  std::vector<String> texts;
  model->GetOptionDisplayTexts(L"*ZQUseMaster", texts);
  ASSERT_GE(texts.size(), 3u);
  // The first text is an option the setting has anyway; the masters follow in the map's order,
  // job7 and then job8.
  EXPECT_NE(texts[1].Find(L"Letterhead"), wxNOT_FOUND);
  // With the second field empty, the name is left out of the shown text.
  EXPECT_EQ(texts[2].Find(L"Unnumbered"), wxNOT_FOUND);

  // The cache is emptied by hand, so if the unchanged list were stored again the map would fill
  // and the last check would fail.
  server->ServerData().m_mapDatavaneMasters.clear();
  EXPECT_FALSE(server->RefreshMasters(model));  // the same list changes nothing
  EXPECT_TRUE(server->ServerData().m_mapDatavaneMasters.empty());
}

struct SavedPresetLog {
  static KeyValuePairList& Saved() {
    static KeyValuePairList saved;
    return saved;
  }
  static int32_t Save(void*, const QVChar16*, const KeyValueArray* array, int32_t) {
    // Copies the pairs out of the array during the call, so the test can read them once the save
    // has returned.
    Saved() = zqsdm::FromKeyValueArray(array);
    return 0;
  }
};

TEST_F(ServerApply, APresetBlanksSubsetFinishingUnlessItIsInUse) {
  FakeTable t(25);
  t.Set<zqsdm::kSlotSaveResource>(&SavedPresetLog::Save);
  auto server = Start(t, '1');
  ZQControlInfo* model = server->GetControlInfos()[0];
  // Subset finishing has to be enabled in the model for this test; both rounds use the same model
  // and differ only in the job's own settings.
  model->SetMixedMediaInfo(new ZQMixedMediaInfo(model, {StringPair(L"ZQEnableSubsetFinishing", L"OPD")}));
  server->Jobs().push_back(new QVJob(0, L"", L"", L"", 0));
  for (const wchar_t* inUse : {L"False", L"True"}) {
    SCOPED_TRACE(inUse);
    // The job's settings are replaced for each round, so nothing from the first save carries over
    // into the second.
    server->Jobs()[0]->m_szSettings = {StringPair(L"*ZQSubsetFinishingInUse", inUse), StringPair(L"StapleSet1", L"x"),
                                       StringPair(L"RangeNum1", L"2")};
    ASSERT_EQ(server->SaveServerPreset(0, L"p", model), 0);
    const KeyValuePairList& saved = SavedPresetLog::Saved();
    EXPECT_EQ(FindPairValue(saved, L"ZQSubsetFinishingInUse"), inUse);
    // With False the staple setting is saved empty, with True it keeps x. RangeNum1 is saved as 2
    // in both rounds, so not every setting of the job is blanked.
    EXPECT_EQ(FindPairValue(saved, L"StapleSet1"), String(inUse) == L"True" ? L"x" : L"");
    EXPECT_EQ(FindPairValue(saved, L"RangeNum1"), L"2");
  }
}

// The preset entry answers five arrays (or fails, handing them out still).
struct PresetExLog {
  static int32_t& Status() {
    static int32_t status = 0;
    return status;
  }
  static int32_t Get(void*, const QVChar16*, KeyValueArray** a, KeyValueArray** b, KeyValueArray** c,
                     KeyValueArray** d, KeyValueArray** e) {
    KeyValueArray** out[5] = {a, b, c, d, e};
    // Each array holds a key numbered by its position, k0 to k4, so two swapped arrays would show.
    // They are filled whatever the status is.
    for (int i = 0; i < 5; ++i) zqsdm::ToKeyValueArray({StringPair(String::Format("k%d", i), L"v")}, out[i]);
    return Status();
  }
};

// The attribute-list entry: a first text from the server-data allocator and a
// C-heap list holding one null text.
struct AttributeValuesLog {
  static uint8_t& Answer() {
    static uint8_t answer = 1;
    return answer;
  }
  // Fills all outputs before it answers, so a refused call leaves blocks to be released too. The
  // two allocators differ, and the caller has to give each block back to the one it came from.
  static uint8_t Get(void*, int32_t, const QVChar16*, QVChar16** first, QVChar16*** list, int32_t* count) {
    *first = qvtest::FakeText("A");
    *list = static_cast<QVChar16**>(std::calloc(2, sizeof(QVChar16*)));
    // The text takes two units, B and the terminator, which calloc has already set to zero. The
    // second list slot also stays null from calloc.
    std::u16string b = u"B";
    (*list)[0] = static_cast<QVChar16*>(std::calloc(b.size() + 1, sizeof(QVChar16)));
    std::copy(b.begin(), b.end(), (*list)[0]);
    *count = 2;
    return Answer();
  }
};

TEST_F(ServerApply, PresetListsAndAttributeValuesAreTakenOnlyOnSuccess) {
  FakeTable t(25);
  t.Set<zqsdm::kSlotGetResourceSettingsEx>(&PresetExLog::Get);
  t.Set<zqsdm::kSlotGetAttributeValues>(&AttributeValuesLog::Get);
  // No start-up here: these two reads go straight to the table and need no model or server data.
  QVServer server(0, t.get());
  KeyValuePairList lists[5];
  server.GetServerPresetSettingsEx(L"p", lists[0], lists[1], lists[2], lists[3], lists[4]);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lists[i], KeyValuePairList{StringPair(String::Format("k%d", i), L"v")});
  PresetExLog::Status() = 7115;
  server.GetServerPresetSettingsEx(L"p", lists[0], lists[1], lists[2], lists[3], lists[4]);
  // Five arrays were handed out again with the failure code; had they been appended, this list
  // would hold 2 pairs.
  EXPECT_EQ(lists[4].size(), 1u);
  PresetExLog::Status() = 0;

  String first = L"before";
  std::vector<String> values;
  EXPECT_TRUE(server.GetAttributeValues(0, L"MEDIA", first, values));
  EXPECT_EQ(first, L"A");
  // The null slot becomes an empty text, so the values keep the count and the positions of the
  // answer.
  EXPECT_EQ(values, (std::vector<String>{L"B", L""}));
  AttributeValuesLog::Answer() = 0;
  EXPECT_FALSE(server.GetAttributeValues(0, L"MEDIA", first, values));
  EXPECT_EQ(values.size(), 2u);
  // Set back before the next part, so the false answer there comes from the table and not from the
  // entry.
  AttributeValuesLog::Answer() = 1;

  // The same entry is set, but the table is made with 15 and not 25; the server then answers false
  // and leaves the values from before.
  FakeTable old(15);
  old.Set<zqsdm::kSlotGetAttributeValues>(&AttributeValuesLog::Get);
  QVServer oldServer(0, old.get());
  EXPECT_FALSE(oldServer.GetAttributeValues(0, L"MEDIA", first, values));
  EXPECT_EQ(values.size(), 2u);
}

}  // namespace

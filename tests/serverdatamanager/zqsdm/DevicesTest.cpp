// Device requests through the table of entry points against the demo server:
// input trays and colorant supplies with their levels, status lines, the
// server defaults and outside-description options of setting keys, and the
// failure answers of each family.
#include <cstdlib>

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

// Calls the adapter's entry points for device, font, preset and colour data and checks the return
// codes together with the blocks handed out. Each test starts its own server copy, opens a session
// with a table and picks entries from it by slot constant; edits to the server's JSON come before
// the session starts. Several tests end by dropping the connection and expect the same calls to
// fail. What an entry hands out is the caller's to free: blocks through SDMFreeMemory or
// SDMFreeTyped, arrays of strings piece by piece with std::free.
void SetValue(Json::Value& device, const std::string& key, const std::string& value) {
  Json::Value entry;
  entry["value"] = value;
  entry["current"] = true;
  // A new array replaces whatever the key held, so the entry marked current is the only one.
  device["values"][key] = Json::Value(Json::arrayValue);
  device["values"][key].append(entry);
}

// Copies a pair list into a UTF-8 map. Order is lost and the last of several equal keys wins, so a
// size check on the result counts distinct keys.
std::map<std::string, std::string> ToMapOf(const KeyValueArray* array) {
  std::map<std::string, std::string> out;
  for (const StringPair& p : FromKeyValueArray(array)) out[std::string(p.key.utf8_str())] = std::string(p.value.utf8_str());
  return out;
}

class Devices : public ServerTest {};

TEST_F(Devices, TrayLevelsArePercentsOfTheCapacityRoundedHalfUp) {
  DemoCopy server("192.168.10.81");
  struct Tray {
    // percent is level * 100 / capacity, rounded: 1 of 3 gives 33 and 2 of 3 gives 67. 600 of 500
    // is capped at 100, a capacity of 0 gives 0 instead of a division, and a level of -1 is passed
    // through.
    int capacity, level, percent;
  } trays[] = {{500, 250, 50}, {3, 1, 33}, {3, 2, 67}, {500, 600, 100}, {0, 40, 0}, {500, -1, -1}};
  server.EditDevice([&](Json::Value& d) {
    int n = 0;
    for (const Tray& t : trays) {
      // The server's keys count trays from 1, while the records checked below count from 0 in the
      // same order.
      std::string i = std::to_string(++n);
      SetValue(d, "vidInput" + i + "Name", "Tray" + i);
      SetValue(d, "vidInput" + i + "MediaName", "A4");
      SetValue(d, "vidInput" + i + "MediaType", "Plain");
      SetValue(d, "vidInput" + i + "MediaWeight", "80");
      SetValue(d, "vidInput" + i + "MaxCapacity", std::to_string(t.capacity));
      SetValue(d, "vidInput" + i + "CurrentLevel", std::to_string(t.level));
    }
    // Only the first tray gets an orientation, so its medium reads "A4 LEF" and the second tray's
    // just "A4".
    SetValue(d, "vidInput1Orientation", "LEF");
  });
  Session s;
  Table t(25);
  Start(server, s, t);
  auto get = TableEntry<kSlotGetInputTrays>(t.table);
  SDMTrayList* list = nullptr;
  ASSERT_EQ(get(s.handle, 0, &list), 0);
  // The block's tag tells its kind: 'Y' for trays here, 'T' for supplies and 'F' for fonts in the
  // tests below.
  ASSERT_EQ(SDMBlockTag(list), 'Y');
  ASSERT_EQ(list->count, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(list->records[i].level, trays[i].percent) << i;
    // Levels are already percentages, so the maximum is 100 whatever the capacity, even for the
    // tray with capacity 0.
    EXPECT_EQ(list->records[i].maximum, 100);
  }
  EXPECT_EQ(Utf8(list->records[0].texts[0]), "Tray1");
  EXPECT_EQ(Utf8(list->records[0].texts[2]), "A4 LEF");
  EXPECT_EQ(Utf8(list->records[1].texts[2]), "A4");
  EXPECT_EQ(Utf8(list->records[1].texts[4]), "Plain");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&list));

  // Device 1 has no trays; a lost connection is a failure, never 0.
  EXPECT_EQ(get(s.handle, 1, &list), SDM_NOTHING_FOUND);
  // An empty answer hands out no block, so there is nothing to free.
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(get(nullptr, 0, &list), SDM_INVALID);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(get(s.handle, 0, &list), 0);
  EXPECT_EQ(list, nullptr);
}

TEST_F(Devices, SupplyLevelsFollowTheSpecialCodes) {
  // Negative numbers are codes, not amounts. Level -3 gives 5, -2 stays -2 and -1 gives 100. With
  // capacity -2, level 1 gives 25 and level 7 gives 100; capacity -3 gives 5 and capacity 0 gives
  // -2. Other pairs are plain percentages, such as 40 of 80 for 50.
  struct Case {
    int level, capacity, percent;
  } cases[] = {{40, 80, 50}, {-3, 80, 5}, {1, -2, 25}, {7, -2, 100}, {7, 0, -2}, {0, 80, 0},
               {-2, 80, -2}, {5, -3, 5}, {-1, 80, 100}, {1, 3, 33}};
  for (const Case& c : cases)
    EXPECT_EQ(CSDMToAP::SupplyPercent(c.level, c.capacity), c.percent) << c.level << "/" << c.capacity;

  DemoCopy server("192.168.10.82");
  server.EditDevice([&](Json::Value& d) {
    SetValue(d, "vidMarkerColorantNumOfColorants", "2");
    SetValue(d, "vidMarkerColorant1Value", "Cyan");
    // 40 of 80 must come out as 50; the second supply's capacity of 0 must come out as -2.
    SetValue(d, "vidMarkerSupply1MaxCapacity", "80");
    SetValue(d, "vidMarkerSupply1Level", "40");
    SetValue(d, "vidMarkerSupply1Description", "Toner");
    SetValue(d, "vidMarkerColorant2Value", "ClearToner");
    SetValue(d, "vidMarkerSupply2MaxCapacity", "0");
    SetValue(d, "vidMarkerSupply2Level", "7");
    SetValue(d, "vidMarkerSupply2Description", "special toner");
  });
  // The colorant's name in the server's texts names its colour properties.
  server.EditJson("strings/en.json", [](Json::Value& strings) { strings[""]["ClearToner"] = "Clear"; });
  Session s;
  Table t(25);
  Start(server, s, t);
  auto get = TableEntry<kSlotGetMarkerSupplies>(t.table);
  SDMSupplyList* list = nullptr;
  ASSERT_EQ(get(s.handle, 0, &list), 0);
  ASSERT_EQ(SDMBlockTag(list), 'T');
  ASSERT_EQ(list->count, 2);
  EXPECT_EQ(Utf8(list->records[0].colorant), "Cyan");
  EXPECT_EQ(list->records[0].level, 50);
  EXPECT_EQ(list->records[0].name, nullptr);  // not a specialty toner
  // Without a specialty toner the colour values are -1 and the name is null, so a reader has to
  // test the name before using it.
  EXPECT_EQ(list->records[0].values[0], -1);
  // The record keeps the server's own name; the translated "Clear" serves to find the colour
  // properties checked below.
  EXPECT_EQ(Utf8(list->records[1].colorant), "ClearToner");
  EXPECT_EQ(list->records[1].level, -2);
  EXPECT_EQ(list->records[1].present, 100);
  ASSERT_NE(list->records[1].name, nullptr);
  EXPECT_EQ(Utf8(list->records[1].name), "C");
  EXPECT_EQ(list->records[1].values[0], 230);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&list));

  EXPECT_EQ(get(s.handle, 1, &list), SDM_NOTHING_FOUND);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(get(s.handle, 0, &list), 0);
  EXPECT_EQ(list, nullptr);
}

TEST_F(Devices, KeyDefaultsFillTheCallersSlotsAndTheCachedDevice) {
  DemoCopy server("192.168.10.83");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto defaults = TableEntry<kSlotGetKeyDefaults>(t.table);
  // The same key is asked for twice: each slot must get its own string, but the cached device must
  // hold the pair once.
  std::u16string k1 = U("Finisher"), k2 = U("Finisher");
  // The pairs only borrow the key text, so k1 and k2 must outlive them. The values start as null
  // and are filled in by the call.
  SDMKeyValue pairs[2] = {{const_cast<QVChar16*>(k1.c_str()), nullptr}, {const_cast<QVChar16*>(k2.c_str()), nullptr}};
  KeyValueArray array{2, pairs};
  corvane_ctl_clear_log();
  ASSERT_EQ(defaults(s.handle, 0, &array), 0);
  ASSERT_NE(pairs[0].value, nullptr);
  ASSERT_NE(pairs[1].value, nullptr);
  EXPECT_EQ(Utf8(pairs[0].value), "BookletFinisher");
  EXPECT_EQ(Utf8(pairs[0].value), Utf8(pairs[1].value));
  // Only the values are freed, each separately; the keys still belong to k1 and k2.
  SDMFreeTyped(pairs[0].value);
  SDMFreeTyped(pairs[1].value);
  // The cached record's device holds the answer, once.
  CSDMData cached;
  static_cast<CSDMToAP*>(s.handle)->CopySDMData(cached);
  ASSERT_FALSE(cached.m_devices.empty());
  // A right entry adds 1 and a wrong one 100, so 1 means exactly one entry with the right value:
  // two right ones give 2, a right and a wrong one 101.
  int held = 0;
  for (const StringPair& p : cached.m_devices[0].m_keyDefaults)
    if (p.key == L"Finisher") held += p.value == L"BookletFinisher" ? 1 : 100;
  EXPECT_EQ(held, 1);

  EXPECT_EQ(defaults(s.handle, 3, &array), SDM_BAD_DEVICE);
  EXPECT_EQ(defaults(s.handle, 0, nullptr), SDM_INVALID);
  // An empty request is valid and succeeds, even with a null pairs pointer; only a null array is
  // refused.
  KeyValueArray none{0, nullptr};
  EXPECT_EQ(defaults(s.handle, 0, &none), 0);

  // Outside-description options: none cached for an unknown key.
  auto options = TableEntry<kSlotGetKeyOptions>(t.table);
  KeyValueArray* out = nullptr;
  EXPECT_EQ(options(s.handle, 0, U("NoSuchKey").c_str(), &out), SDM_NOTHING_FOUND);
  // The same unknown key now gives the device error, so the device number is checked before the
  // key is looked up.
  EXPECT_EQ(options(s.handle, 3, U("NoSuchKey").c_str(), &out), SDM_BAD_DEVICE);
}

TEST_F(Devices, AFailingStatusReadIsReportedUntranslated) {
  DemoCopy server("192.168.10.84");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto status = TableEntry<kSlotGetDeviceStatus>(t.table);
  QVChar16 *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  // One missing output pointer is enough for the call to be refused.
  EXPECT_EQ(status(s.handle, 0, &a, nullptr, &c, &d), -3004);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(status(s.handle, 0, &a, &b, &c, &d), 0);
  EXPECT_EQ(b, nullptr);
}

TEST_F(Devices, ColourKeysAndMastersComeOutAsServerDataText) {
  DemoCopy server("192.168.10.85");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto keys = TableEntry<kSlotGetDeviceDefaultsData>(t.table);
  QVChar16* xml = nullptr;
  // Asks for device 2 alone; the text must name that device and leave out device 0.
  ASSERT_EQ(keys(s.handle, 2, &xml), 0);
  // The text is copied first, because the block is freed on the next line.
  String text = qvtext::FromUtf16(xml);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  // The declared encoding has to match the 16-bit text that is handed out.
  EXPECT_TRUE(text.StartsWith("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")) << text;
  EXPECT_EQ(text.Freq('\n') > 0, true);
  EXPECT_NE(text.Find("deviceID=\"2\""), wxNOT_FOUND) << text;
  EXPECT_EQ(text.Find("deviceID=\"0\""), wxNOT_FOUND) << text;

  auto masters = TableEntry<kSlotGetMastersData>(t.table);
  ASSERT_EQ(masters(s.handle, &xml), 0);
  text = qvtext::FromUtf16(xml);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  CSDMData record;
  // Reading the text back into a record checks that it can be used, without tying the test to its
  // exact layout.
  ASSERT_EQ(ReadRecord(record, text), 0) << text;
  ASSERT_EQ(record.m_mapDatavaneMasters.size(), 1u) << text;
  // Compares the 15 characters of "Brochure master", so the title may go on after them.
  EXPECT_EQ(record.m_mapDatavaneMasters.begin()->second.title.Left(15), "Brochure master");

  EXPECT_EQ(masters(s.handle, nullptr), SDM_INVALID);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  // Cleared by hand so that the last check shows that neither failing call stored a pointer.
  xml = nullptr;
  EXPECT_NE(masters(s.handle, &xml), 0);
  EXPECT_NE(keys(s.handle, 0, &xml), 0);
  EXPECT_EQ(xml, nullptr);
}

TEST_F(Devices, FontsCarryTheSizesSixToThirtySixAndAreLoadedOnce) {
  DemoCopy server("192.168.10.86");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto get = TableEntry<kSlotGetFontList>(t.table);
  corvane_ctl_clear_log();
  SDMPairList* fonts = nullptr;
  ASSERT_EQ(get(s.handle, &fonts), 0);
  ASSERT_EQ(SDMBlockTag(fonts), 'F');
  ASSERT_GE(fonts->count, 1u);
  EXPECT_EQ(Utf8(fonts->pairs[0].key), "Helvetica");
  for (uint64_t i = 0; i < fonts->count; ++i) {
    // A font's value is not text but a nested list of sizes behind the string pointer type, hence
    // the cast.
    const KeyValueArray* sizes = reinterpret_cast<const KeyValueArray*>(fonts->pairs[i].value);
    ASSERT_NE(sizes, nullptr);
    // Sizes 6 to 36 inclusive make 36 - 6 + 1 = 31 entries, from index 0 to 30. The size is the
    // key, and the value stays null.
    ASSERT_EQ(sizes->count, 31u);
    EXPECT_EQ(Utf8(sizes->pairs[0].key), "6");
    EXPECT_EQ(Utf8(sizes->pairs[30].key), "36");
    EXPECT_EQ(sizes->pairs[0].value, nullptr);
  }
  // One call on the outer list is enough; the caller does not free the nested size lists.
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&fonts));
  // How many server calls one load takes is left open; what counts is that the second request adds
  // none.
  const int loads = corvane_ctl_call_count("FONT_getFontList");
  EXPECT_GE(loads, 1);
  ASSERT_EQ(get(s.handle, &fonts), 0);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&fonts));
  EXPECT_EQ(corvane_ctl_call_count("FONT_getFontList"), loads);  // loaded once

  auto load = TableEntry<kSlotLoadFonts>(t.table);
  // The fonts are already held, so this failure can show only if the load entry asks the server
  // again.
  corvane_ctl_fail_call("FONT_getFontList", -1, -1, 0);
  EXPECT_NE(load(s.handle, 1), 0);
}

TEST_F(Devices, PresetNamesAndSettings) {
  DemoCopy server("192.168.10.87");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto names = TableEntry<kSlotGetResourceList>(t.table);
  QVChar16** list = nullptr;
  int32_t count = -1;
  ASSERT_EQ(names(s.handle, &list, &count, 0), 0);
  ASSERT_EQ(count, 2);  // the public presets
  std::vector<std::string> found;
  for (int32_t i = 0; i < count; ++i) {
    found.push_back(Utf8(list[i]));
    // Each name is an allocation of its own and goes before the array that points to it.
    std::free(list[i]);
  }
  std::free(list);
  EXPECT_EQ(found, (std::vector<std::string>{"Booklet A4", "Mono draft"}));

  auto settings = TableEntry<kSlotGetResourceSettings>(t.table);
  KeyValueArray *job = nullptr, *impose = nullptr, *others = nullptr;
  // The settings come back as three separate lists, and a group without settings is null rather
  // than an empty list.
  ASSERT_EQ(settings(s.handle, U("Mono draft").c_str(), &job, &impose, &others), 0);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(ToMapOf(job)["ZQColorMode"], "Grayscale");
  EXPECT_EQ(impose, nullptr);  // no imposition settings
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&job));
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&others));

  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(names(s.handle, &list, &count, 0), 0);
  EXPECT_NE(settings(s.handle, U("Mono draft").c_str(), &job, &impose, &others), 0);
  EXPECT_EQ(job, nullptr);
}

TEST_F(Devices, CalibrationAndColourAnswersOfTheServer) {
  DemoCopy server("192.168.10.89");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto calibration = TableEntry<kSlotGetCalibrationInfo>(t.table);
  auto nonTolva = TableEntry<kSlotGetNonTolvaCalibrationInfo>(t.table);
  auto property = TableEntry<kSlotGetColorProperty>(t.table);
  auto profiles = TableEntry<kSlotGetOutputProfiles>(t.table);

  QVChar16* description = nullptr;
  QVChar16* time = nullptr;
  // The call log is added to the failure message to show what was asked of the server.
  ASSERT_EQ(calibration(s.handle, U("Coated FOGRA39").c_str(), &description, &time), 0) << CallLog();
  EXPECT_EQ(Utf8(description), "Coated, GCR");
  // rfind from position 0 is a prefix test: the 14 digits must lead, and anything may follow them.
  EXPECT_EQ(Utf8(time).rfind("20240506090000", 0), 0u) << Utf8(time);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&description));
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&time));

  QVChar16* text = nullptr;
  ASSERT_EQ(nonTolva(s.handle, &text), 0) << CallLog();
  EXPECT_EQ(Utf8(text), "Calibrated with the press's own tools");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&text));

  ASSERT_EQ(property(s.handle, U("SYSTEM.ARCH.APP.FCAL.PREFERENCES.CURRENT.EXPIRATION.LIFETIME").c_str(), &text), 0)
      << CallLog();
  EXPECT_EQ(Utf8(text), "60");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&text));

  std::u16string names[] = {U("Coated FOGRA39"), U("Uncoated FOGRA29")};
  // The list borrows its pointers from names, which must stay alive during the calls.
  const QVChar16* list[] = {names[0].c_str(), names[1].c_str()};
  KeyValueArray* out = nullptr;
  int32_t count = 2;
  ASSERT_EQ(profiles(s.handle, list, &out, &count), 0) << CallLog();
  // The refused call must leave out alone, since the block from the call before is read right
  // after it.
  EXPECT_EQ(profiles(s.handle, list, &out, nullptr), SDM_INVALID);
  auto map = ToMapOf(out);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&out));
  EXPECT_EQ(map.size(), 2u);
  EXPECT_FALSE(map["Coated FOGRA39"].empty());
}

TEST_F(Devices, CalibrationSetsProfilesOfAColourModeAndSourceDefaults) {
  DemoCopy server("192.168.10.90");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto sets = TableEntry<kSlotGetCalibrationList>(t.table);
  auto modes = TableEntry<kSlotGetProfileList>(t.table);
  auto sources = TableEntry<kSlotGetDeviceDefaults>(t.table);
  auto attrs = TableEntry<kSlotGetKeyOptionsList>(t.table);

  QVChar16** names = nullptr;
  QVChar16** values = nullptr;
  int32_t* numbers = nullptr;
  int32_t count = -1;
  // Names, values and numbers are parallel arrays that share one count.
  ASSERT_EQ(sets(s.handle, U("1001").c_str(), 1, &names, &values, &numbers, &count), 0) << CallLog();
  ASSERT_EQ(count, 2);
  EXPECT_EQ(Utf8(names[0]), "Coated, GCR");
  EXPECT_EQ(Utf8(names[1]), "Uncoated stock");
  EXPECT_EQ(Utf8(values[1]), "FACTORY");
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers[0], -30);
  // The strings go first, then the arrays that hold them; numbers is one flat block and needs a
  // single free.
  for (int32_t i = 0; i < count; ++i) {
    std::free(names[i]);
    std::free(values[i]);
  }
  std::free(names);
  std::free(values);
  std::free(numbers);
  // A job without calibration data: the server's refusal, nothing handed out.
  EXPECT_NE(sets(s.handle, U("1003").c_str(), 0, &names, &values, &numbers, &count), 0);
  // names still held the freed pointer before this call, so null here shows that the failing call
  // cleared it.
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(count, 0);

  QVChar16** profiles = nullptr;
  QVChar16* current = nullptr;
  ASSERT_EQ(modes(s.handle, U("CMYK+Orange").c_str(), &profiles, &count, &current), 0) << CallLog();
  ASSERT_EQ(count, 2);
  EXPECT_EQ(Utf8(profiles[0]), "Orange Coated");
  EXPECT_EQ(Utf8(profiles[1]), "Orange Uncoated");
  // The current profile comes as a string of its own beside the list, so it is freed separately.
  EXPECT_EQ(Utf8(current), "Orange Coated");
  std::free(profiles[0]);
  std::free(profiles[1]);
  std::free(profiles);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&current));

  KeyValueArray* out = nullptr;
  ASSERT_EQ(sources(s.handle, 0, &out), 0) << CallLog();
  auto map = ToMapOf(out);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&out));
  EXPECT_EQ(map["ZQOutProfile"], "ICC:///Coated FOGRA39");
  // A missing key would have been added by the lookup above, but with an empty value, which that
  // check refuses; so 2 means one more real entry.
  EXPECT_EQ(map.size(), 2u);

  ASSERT_EQ(attrs(s.handle, U("ZQTrimMode").c_str(), &out), 0) << CallLog();
  // The whole map is compared, so an extra or missing option fails the test as well as a wrong
  // text.
  EXPECT_EQ(ToMapOf(out), (std::map<std::string, std::string>{{"Off", "Trim off"}, {"On", "Trim on"}}));
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&out));

  EXPECT_EQ(sources(nullptr, 0, &out), SDM_INVALID);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(sets(s.handle, U("1001").c_str(), 1, &names, &values, &numbers, &count), 0);
  EXPECT_NE(modes(s.handle, U("CMYK+Orange").c_str(), &profiles, &count, &current), 0);
  EXPECT_NE(sources(s.handle, 0, &out), 0);
  // The successful call before freed its block, so a failing request must leave null here and not
  // an old pointer.
  EXPECT_EQ(out, nullptr);
  EXPECT_NE(attrs(s.handle, U("ZQTrimMode").c_str(), &out), 0);
}

TEST_F(Devices, ColourRequestsReportALostConnection) {
  DemoCopy server("192.168.10.88");
  Session s;
  Table t(25);
  Start(server, s, t);
  auto property = TableEntry<kSlotGetColorProperty>(t.table);
  auto nonTolva = TableEntry<kSlotGetNonTolvaCalibrationInfo>(t.table);
  QVChar16* value = nullptr;
  // Without a session both requests are refused as invalid, before the connection comes into play.
  EXPECT_EQ(property(nullptr, U("x").c_str(), &value), SDM_INVALID);
  EXPECT_EQ(nonTolva(nullptr, &value), SDM_INVALID);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(property(s.handle, U("SYSTEM.SETTINGS.CURRENT.OUTPUTPROFILE_CMYK+ORANGE").c_str(), &value), 0);
  // Checked after each failing call, because value is shared by both and a caller would free
  // whatever it holds.
  EXPECT_EQ(value, nullptr);
  EXPECT_NE(nonTolva(s.handle, &value), 0);
  EXPECT_EQ(value, nullptr);
}

}  // namespace

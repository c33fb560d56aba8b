// Setting keys outside the printer description, the size catalog, server
// defaults in their four passes and the small device and system reads.
#include "tests/serveradapter/AdapterHarness.h"

using namespace adaptertest;

namespace {

// Connects before each test and clears the log afterwards, since several tests count calls and
// must not include those made while connecting.
class Keys : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_EQ(Connected(), 0) << CallLog();
    corvane_ctl_clear_log();
  }
};

TEST_F(Keys, DynamicKeysGetTheirOptionsAndDisplayTexts) {
  KeyOptionsRequest request;
  request.group = "dynamic";
  // The stale pair has to vanish: a key's options are replaced by the server's list, not added to
  // it. ZQFoldMode is not named here and still arrives, because with false as the last argument
  // the call also adds keys of the group that the request did not name.
  request.keys["ZQTrimMode"] = {{"stale", "stale"}};
  ASSERT_EQ(comm->BlockGetKeysOptionsOutsidePPD(kDemo, request, false), 0) << CallLog();
  EXPECT_EQ(request.keys["ZQTrimMode"], (StringPairList{{"Off", "Trim off"}, {"On", "Trim on"}}));
  // A text the server lacks shows as the value between "+++".
  EXPECT_EQ(request.keys["ZQFoldMode"], (StringPairList{{"None", "+++None+++"}, {"Half", "Half fold"}}));

  // Only the listed keys.
  KeyOptionsRequest listed;
  listed.group = "dynamic";
  // operator[] adds the key with an empty list, which is how a key is put in the request. With
  // true as the last argument the map stays at this one key, and ZQTrimMode from the same group is
  // not added.
  listed.keys["ZQFoldMode"];
  ASSERT_EQ(comm->BlockGetKeysOptionsOutsidePPD(kDemo, listed, true), 0);
  EXPECT_EQ(listed.keys.size(), 1u);
  EXPECT_EQ(listed.keys["ZQFoldMode"].size(), 2u);

  KeyOptionsRequest none;
  EXPECT_EQ(comm->BlockGetKeysOptionsOutsidePPD("10.99.0.1", none, false), -3003);
}

TEST_F(Keys, ARefusedLanguageUsesTheDevicesStandingSession) {
  // The order matters: the language changes after the set-up has connected, so the session opened
  // then stays English while this request asks for German. The server refuses German, yet the call
  // has to return 0 with texts.
  comm->FindTicket(kDemo)->SetLanguage("de");
  corvane_ctl_refuse_language(kDemo, "de");
  KeyOptionsRequest request;
  request.group = "dynamic";
  ASSERT_EQ(comm->BlockGetKeysOptionsOutsidePPD(kDemo, request, false), 0) << CallLog();
  // The standing session was opened in English when the server was connected.
  EXPECT_EQ(FindPairValue(request.keys["ZQTrimMode"], "On"), "Trim on");
}

TEST_F(Keys, TheSizeCatalogListsSizesWithTheirAttributes) {
  // Each entry stands for one case: Letter has no flags, Poster has flag 16 and comes back with
  // bCustom "True", Hidden has flag 8 and comes back with bUnpublish "True". Hidden is marked but
  // still listed.
  ScratchServer s("10.6.2.1", ServerJson({DeviceJson("D1", R"("keys": {"ZQUserPageSize": {"options": [
      {"name": "Letter", "attributes": {"PaperDimension": "612.5 792", "ImageableArea": "0 0 612 792"}},
      {"name": "Poster", "flags": 16, "attributes": {"PaperDimension": "1000 2000"}},
      {"name": "Hidden", "flags": 8, "attributes": {"PaperDimension": "10 20"}},
      {"name": "CustomUserPageSize", "attributes": {"PaperDimension": "0 0"}},
      {"name": "NoAttributes"}]}})")}));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  KeyOptionMap sizes;
  std::vector<String> names;
  ASSERT_EQ(comm->BlockGetSizeCatalog(s.Name(), 0, "ZQUserPageSize", sizes, names), 0) << CallLog();
  // The custom entry of the key and a size without attributes are left out.
  EXPECT_EQ(names, (std::vector<String>{"Letter", "Poster", "Hidden"}));
  const StringPairList& letter = sizes.at("Letter");
  // The server has no display text for Letter, so its name appears between "+++". Poster, flagged
  // as custom, shows its plain name instead.
  EXPECT_EQ(FindPairValue(letter, "Name"), "+++Letter+++");
  EXPECT_EQ(FindPairValue(letter, "bCustom"), "False");
  // The expected text goes through the same conversion of the decimal point, so the check also
  // holds under a locale that writes 612,5.
  EXPECT_EQ(FindPairValue(letter, "PaperDimension"), LocalizeDecimalPoint("612.5 792"));
  EXPECT_EQ(FindPairValue(sizes.at("Poster"), "bCustom"), "True");
  EXPECT_EQ(FindPairValue(sizes.at("Poster"), "Name"), "Poster");
  EXPECT_EQ(FindPairValue(sizes.at("Hidden"), "bUnpublish"), "True");
}

TEST_F(Keys, DefaultsComeInFourPasses) {
  KeyDefaultsRequest request;
  for (const char* key : {"ZQTrimMode", "ZQOutProfile", "ZQRGBOverride", "ZQBlackOverprint", "ZQControlBar",
                          "USEMIXEDMEDIA", "Unknown"})
    request.keys[key] = "";
  // These two start with a value where the others start empty. ZQControlBar shows that a later
  // pass overwrites what the caller put in, and Unknown that a key no pass answers keeps its
  // value.
  request.keys["ZQControlBar"] = "False";
  request.keys["Unknown"] = "kept";
  ASSERT_EQ(comm->BlockGetKeysDefaultValues(kDemo, request), 0) << CallLog();
  EXPECT_EQ(request.keys["ZQTrimMode"], "On");                      // attribute default
  EXPECT_EQ(request.keys["ZQOutProfile"], "ICC:///Coated FOGRA39");  // the hold queue's value
  EXPECT_EQ(request.keys["ZQRGBOverride"], "ICC:///sRGB IEC61966-2.1");  // colour default
  // The third colour key has no default: the walk ends there.
  EXPECT_EQ(request.keys["ZQBlackOverprint"], "");
  EXPECT_EQ(request.keys["ZQControlBar"], "True");                   // feature class
  // This key was not in the request, so a caller can get back more keys than it asked for.
  EXPECT_EQ(request.keys["ZQTrapping"], "False");                    // added by the feature class
  EXPECT_EQ(request.keys["USEMIXEDMEDIA"], "True");
  EXPECT_EQ(request.keys["Unknown"], "kept");
}

TEST_F(Keys, DefaultsKeyByKeyWhenTheServerHasNoBulkAnswer) {
  // The bulk request is made to answer -100. The call then has to ask for each key on its own and
  // still return 0: two keys, so two ATTR_getDefault calls below.
  corvane_ctl_fail_call("ATTR_getAvailableDefaults", -100, 1, 0);
  KeyDefaultsRequest request;
  request.keys["ZQTrimMode"] = "";
  request.keys["Finisher"] = "";
  ASSERT_EQ(comm->BlockGetKeysDefaultValues(kDemo, request), 0) << CallLog();
  EXPECT_EQ(request.keys["ZQTrimMode"], "On");
  EXPECT_EQ(request.keys["Finisher"], "BookletFinisher");
  EXPECT_EQ(corvane_ctl_call_count("ATTR_getDefault"), 2);
}

TEST_F(Keys, ADeviceIndexOutsideTheListSkipsTheColourPass) {
  KeyDefaultsRequest request;
  // The demo server has three devices, so index 9 is outside the list.
  request.deviceIndex = 9;
  // A text of its own tells "left alone" from "emptied": in the four-pass test above the same key
  // ends as an empty string.
  request.keys["ZQBlackOverprint"] = "before";
  // The return code is left unchecked; what counts is that the value stays and that the walk over
  // the colour keys never starts.
  comm->BlockGetKeysDefaultValues(kDemo, request);
  EXPECT_EQ(request.keys["ZQBlackOverprint"], "before");
  EXPECT_EQ(corvane_ctl_call_count("CLDF_setNextKey"), 0);
}

TEST_F(Keys, DynamicKeysIncludeTheColourDefaultKeys) {
  KeyOptionsRequest request;
  ASSERT_EQ(comm->BlockGetDynamicKeysOptions(kDemo, request), 0) << CallLog();
  // count() looks a key up without adding it, which operator[] would do.
  EXPECT_EQ(request.keys.count("ZQTrimMode"), 1u);
  EXPECT_EQ(request.keys["ZQTrapping"],
            (StringPairList{{"False", "Trapping off"}, {"True", "Trapping on"}}));
  EXPECT_EQ(FindPairValue(request.keys["ZQBlackOverprint"], "Off"), "+++Off+++");
  // Profile keys and output-profile keys are not colour defaults here.
  for (const char* key : {"ZQOutProfile", "ZQRGBOverride", "ZQOutProfileSpot"})
    EXPECT_EQ(request.keys.count(key), 0u) << key;
}

TEST_F(Keys, MixedMediaFlagsOfDevices) {
  int flags = 0;
  ASSERT_EQ(comm->GetMixedMediaFeatureFlags(kDemo, 0, flags), 0) << CallLog();
  // Together 0x6E: the lowest bit, 0x01, is not set for this device.
  EXPECT_EQ(flags, 0x20 | 0x02 | 0x04 | 0x08 | 0x40);
  ScratchServer s("10.6.2.2", ServerJson({DeviceJson("Old", R"("keys": {"ZQChapterSep": {"value": "1"}})"),
                                          DeviceJson("None")}));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  EXPECT_EQ(comm->GetMixedMediaFeatureFlags(s.Name(), 0, flags), 0);
  // This device has none but the ZQChapterSep key, with value 1, and that alone gives the four
  // lowest bits.
  EXPECT_EQ(flags, 0x0F);
  EXPECT_NE(comm->GetMixedMediaFeatureFlags(s.Name(), 1, flags), 0);
  // A failed call still writes the flags: the 0x0F of the call before is gone. Callers have to
  // look at the return code before they use them.
  EXPECT_EQ(flags, 0x01);
}

TEST_F(Keys, AttributeValuesDefaultsAndSystemValues) {
  std::vector<String> values;
  std::vector<int> current;
  ASSERT_EQ(comm->GetAttributeValues(kDemo, 0, "ZQNSYSVER", values, &current), 0) << CallLog();
  EXPECT_EQ(values, (std::vector<String>{"5.2", "5.2.4"}));
  // One entry per value, so both lists can be walked with the same index.
  EXPECT_EQ(current.size(), 2u);

  AttributeDefaultRecord record{"Inserter", ""};
  EXPECT_EQ(comm->GetAttributeDefault(kDemo, 0, record), 0);
  EXPECT_EQ(record.value, "PostInserter");

  // One empty key is enough to refuse the whole map with -1. Finisher stays empty although the
  // server has a default for it, as the key-by-key test shows.
  NarrowMap empty{{"", ""}, {"Finisher", ""}};
  EXPECT_EQ(comm->GetDefaultValues(kDemo, 0, empty), -1);
  EXPECT_EQ(empty["Finisher"], "");

  bool appe = false;
  EXPECT_EQ(comm->IsAppeEnabled(kDemo, 0, appe), 0);
  EXPECT_TRUE(appe);

  String value = "stale";
  EXPECT_EQ(comm->GetSystemValue(kDemo, 0, value, "DEFAULTDEVICE"), 0);
  EXPECT_EQ(value, "Press1");
  // Not in the dictionary: the attribute default answers.
  EXPECT_EQ(comm->GetSystemValue(kDemo, 0, value, "LDAP_server"), 0);
  EXPECT_EQ(value, "ldap.demo.local");

  int count = -1;
  EXPECT_EQ(comm->GetDeviceCount(kDemo, count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(comm->GetDeviceCount("10.99.0.1", count), -3003);
  // Without a connection the count is reset to 0 and does not keep the 3 of the call before.
  EXPECT_EQ(count, 0);
}

}  // namespace

// Colour resources and colour-management keys, and the localisation lookups,
// against the simulated server.
#include <cstdlib>
#include <cstring>

#include "tests/serveradapter/AdapterHarness.h"

using namespace adaptertest;

namespace {

// Runs the colour and localisation calls of the adapter against the simulated demo server and
// compares the returned lists, texts and codes with fixed expectations. Set-up points
// QV_SYSTEM_CONFIG into a temporary directory, connects and then clears the call log, so searches
// and counts in the log see only what the test itself caused. Set-up writes no settings file: a
// test that needs a colour-set session calls GuestLogin first. The localisation test changes the
// session language, refuses a language and drops the connection in turn, so its later checks
// depend on the earlier ones.
class Colour : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    const char* previous = std::getenv("QV_SYSTEM_CONFIG");
    // Copied into a string at once, because a later setenv may change or free what the pointer
    // from getenv refers to.
    m_previous = previous ? previous : "";
    setenv("QV_SYSTEM_CONFIG", m_dir.File("system.ini").fn_str().data(), 1);
    // A failed connection is fatal here: googletest then skips the test body but still runs
    // TearDown, which restores the variable.
    ASSERT_EQ(Connected(), 0) << CallLog();
    corvane_ctl_clear_log();
  }
  void TearDown() override {
    // An empty m_previous stands for a variable that was unset or empty before the test; both end
    // as unset.
    if (m_previous.empty()) unsetenv("QV_SYSTEM_CONFIG");
    else setenv("QV_SYSTEM_CONFIG", m_previous.c_str(), 1);
    AdapterTest::TearDown();
  }
  // Writes the login section of the settings file. A second call in one test has to replace the
  // first login, as the step from the wrong to the right password relies on it.
  void GuestLogin(const std::string& user, const std::string& password) {
    qvtest::WriteFile(m_dir.File("system.ini"), "[Quillset/ColourSession]\nUser=" + user +
                                                    "\nPassword=" + password + "\n");
  }
  // Belongs to the fixture object, which googletest builds anew for each test, so a login written
  // by one test is not there for the next.
  qvtest::TempDir m_dir;
  std::string m_previous;
};

// Takes one connection through three login states: no settings file, a wrong password, the right
// one. No reconnect lies between them, so the login has to be read from the settings at the time
// of the call. A missing login and a wrong one give the same -3208.
TEST_F(Colour, TheColourSetLoginComesFromTheSettings) {
  StringPairList links;
  // No login configured: the server refuses the session.
  EXPECT_EQ(comm->GetDeviceLinkProfiles(kDemo, "Press1", "en", links), -3208);
  GuestLogin("GUEST", "wrong");
  EXPECT_EQ(comm->GetDeviceLinkProfiles(kDemo, "Press1", "en", links), -3208);
  // Neither refused call may leave a partial entry; the exact comparison further down starts from
  // this empty list.
  EXPECT_TRUE(links.empty());
  GuestLogin("GUEST", "VudEduzir");
  ASSERT_EQ(comm->GetDeviceLinkProfiles(kDemo, "Press1", "en", links), 0) << CallLog();
  // The link with only a source and an output is left out; "cmyk" selects
  // the simulation key, whose texts the server lacks.
  EXPECT_EQ(links, (StringPairList{{"sRGB to coated link", "\tsRGB\tRGB"}, {"", "\t\tcmyk"}}));
  // The log line ties the session to the device, the CSET category and the user name written by
  // GuestLogin.
  EXPECT_NE(CallLog().find("COLR_openSession device=Press1 category=CSET user=GUEST -> 0"),
            std::string::npos);
}

TEST_F(Colour, TheDeviceLinkJoiningTwoProfiles) {
  GuestLogin("GUEST", "VudEduzir");
  // The marker tells a text that was written apart from one left alone; an empty start value could
  // not show the difference.
  String link = "unchanged";
  comm->GetDeviceLinkProfile(kDemo, "Press1", "en", {"*ZQRGBOverride", "ICC:///sRGB IEC61966-2.1"},
                             {"*ZQOutProfile", "ICC:///Coated FOGRA39"}, link);
  EXPECT_EQ(link, "sRGB to Coated");
  link = "unchanged";
  // The source has no link to this output. The call still returns 0, so a caller must look at the
  // text and not at the code to learn whether a link was found.
  EXPECT_EQ(comm->GetDeviceLinkProfile(kDemo, "Press1", "en", {"*ZQRGBOverride", "ICC:///ISO Coated v2"},
                                       {"*ZQOutProfile", "ICC:///Coated FOGRA39"}, link),
            0);
  EXPECT_EQ(link, "unchanged");  // no such link is no failure
}

TEST_F(Colour, WhetherADeviceLinkJoinsTwoProfiles) {
  GuestLogin("GUEST", "VudEduzir");
  struct Case {
    const char* source;
    const char* output;
    bool exists;
  } cases[] = {{"ICC:///sRGB IEC61966-2.1", "ICC:///Coated FOGRA39", true},
               {"sRGB IEC61966-2.1", "Coated FOGRA39", true},
               {"ICC:///Coated FOGRA39", "ICC:///sRGB IEC61966-2.1", false},
               {"ICC:///ISO Coated v2", "ICC:///Coated FOGRA39", false}};
  for (const Case& c : cases) {
    // Starts at the opposite of the expected answer, so a call that returns 0 without writing the
    // flag fails the check in every row.
    bool exists = !c.exists;
    EXPECT_EQ(comm->DoesDeviceLinkProfileExist(kDemo, "Press1", "en", c.source, c.output, exists),
              0)
        << c.source << CallLog();
    EXPECT_EQ(exists, c.exists) << c.source << " to " << c.output;
  }
  // Starts as true so that the false expected at the end must have been written by a call.
  bool exists = true;
  // This address was not connected by the test: a missing connection is reported as an error,
  // unlike the refused colour session below.
  EXPECT_EQ(comm->DoesDeviceLinkProfileExist("10.99.0.1", "Press1", "en", "a", "b", exists), -3003);
  // A refused colour session is no failure and finds no link.
  GuestLogin("GUEST", "wrong");
  EXPECT_EQ(comm->DoesDeviceLinkProfileExist(kDemo, "Press1", "en", cases[0].source,
                                             cases[0].output, exists),
            0);
  EXPECT_FALSE(exists);
}

TEST_F(Colour, OutputProfileNamesOfTheFirstDevice) {
  // The list starts with an entry of its own to show that the call appends and does not clear what
  // the caller passed in.
  StringPairList names{{"kept", "first"}};
  ASSERT_EQ(comm->GetOutputProfileOptionNames(kDemo, names), 0) << CallLog();
  EXPECT_EQ(names, (StringPairList{{"kept", "first"},
                                   {"ICC:///Coated FOGRA39", "Coated (FOGRA39)"},
                                   {"ICC:///Uncoated FOGRA29", "Uncoated (FOGRA29)"}}));
  EXPECT_EQ(comm->GetOutputProfileOptionNames("10.99.0.1", names), -3003);
}

// One call fills two results: the options of each key in the request, and the default of each key
// in the map. The defaults are only added where the caller has no entry yet.
TEST_F(Colour, HuecraftKeysWithDefaultsAndSpotPriorities) {
  KeyOptionsRequest request;
  std::map<String, String> defaults;
  defaults["ZQTrapping"] = "kept";
  ASSERT_EQ(comm->BlockGetHuecraftKeys(kDemo, request, defaults), 0) << CallLog();
  EXPECT_EQ(request.keys["ZQOutProfile"],
            (StringPairList{{"ICC:///Coated FOGRA39", "Coated (FOGRA39)"},
                            {"ICC:///Uncoated FOGRA29", "Uncoated (FOGRA29)"}}));
  // If the call had added no default, the index operator would insert an empty String here and the
  // comparison would fail.
  EXPECT_EQ(defaults["ZQOutProfile"], "ICC:///Coated FOGRA39");
  EXPECT_EQ(defaults["ZQTrapping"], "kept");  // existing entries stay
  EXPECT_EQ(defaults["USEMIXEDMEDIA"], "True");
  // Code base 7: the named colours that are visible substitutes (a colour
  // without a subtype counts as one).
  EXPECT_EQ(request.keys["ZQSpotPriority"],
            (StringPairList{{"ICC:///Pantone 123 C", "Pantone 123 C"}, {"Company Red", "Company Red"}}));
}

// The two calls divide the keys between them, so each key is checked twice: present in one result
// and absent from the other. A key that moves to the other group fails both checks.
TEST_F(Colour, ClientDefaultKeysInTwoGroups) {
  KeyOptionsRequest defaults, colours;
  ASSERT_EQ(comm->GetDefaultKeyOptions(kDemo, defaults), 0);
  ASSERT_EQ(comm->GetColorKeyOptions(kDemo, colours), 0);
  for (const char* key : {"ZQTrapping", "ZQBlackOverprint", "RGBSOURCEPROFILE", "USEMIXEDMEDIA"}) {
    EXPECT_EQ(defaults.keys.count(key), 1u) << key;
    EXPECT_EQ(colours.keys.count(key), 0u) << key;
  }
  // "ZQOutProfileSpot" is no profile key but holds "ZQOutProfile".
  for (const char* key : {"ZQOutProfile", "ZQRGBOverride", "ZQOutProfileSpot", "ZQSpotPriority"}) {
    EXPECT_EQ(colours.keys.count(key), 1u) << key;
    EXPECT_EQ(defaults.keys.count(key), 0u) << key;
  }
  String key = "k", value = "v";
  // With nothing in front of the equals sign there is no key, and the caller's key keeps its old
  // value.
  CComm_Corvane::SplitKeyValueText("=x", key, value);
  EXPECT_EQ(key, "k");
  // The first equals sign divides the text: "DESC=a=b" becomes "DESC" and "a=b", so a value may
  // itself contain equals signs.
  CComm_Corvane::SplitKeyValueText("DESC=a=b", key, value);
  EXPECT_EQ(key, "DESC");
  EXPECT_EQ(value, "a=b");
}

TEST_F(Colour, PropertiesProfilesAndNColours) {
  String value;
  EXPECT_EQ(comm->GetColorProperty(kDemo, "Press1", value, "SPECIALTYTONERS.Clear.ABBREVIATION"), 0)
      << CallLog();
  EXPECT_EQ(value, "C");
  std::vector<String> values;
  // The plural call splits a property into its elements, here three equal numbers, where the
  // singular call above hands back one text.
  EXPECT_EQ(comm->GetColorProperties(kDemo, "Press1", values, "SPECIALTYTONERS.Clear.OPD.RGBVALUES"),
            0);
  EXPECT_EQ(values, (std::vector<String>{"230", "230", "230"}));

  // A description that maps only with the byte-order mark in front.
  StringPairList profiles;
  // Three descriptions go in and two pairs come out: "None" maps to nothing and is dropped without
  // failing the call. Callers must therefore match results by description and not by position.
  ASSERT_EQ(comm->BlockMapProfileDescriptions(kDemo, {"Coated FOGRA39", "Uncoated FOGRA29", "None"},
                                              profiles),
            0);
  EXPECT_EQ(profiles, (StringPairList{{"Coated FOGRA39", "ICC4711"}, {"Uncoated FOGRA29", "ICC0002"}}));

  StringPairList ncolours;
  // This overload lists Orange and Green as pairs. The map overload below leaves out green but has
  // an entry for plain CMYK.
  ASSERT_EQ(comm->BlockGetNColorOptions(kDemo, ncolours, false), 0);
  EXPECT_EQ(ncolours, (StringPairList{{"CMYK+Orange", "Orange"}, {"CMYK+Green", "Green"}}));
  NColorOptionMap map;
  ASSERT_EQ(comm->BlockGetNColorOptions(kDemo, map), 0);
  ASSERT_EQ(map.size(), 2u);  // green has no output profiles
  // Reading with at() throws for a missing mode, where the index operator would add an empty entry
  // and hide the gap.
  EXPECT_EQ(map.at("CMYK+Orange").profiles, (std::vector<String>{"Orange Coated", "Orange Uncoated"}));
  EXPECT_EQ(map.at("CMYK+Orange").currentProfile, "Orange Coated");
  EXPECT_EQ(map.at("CMYK").profiles, (std::vector<String>{"Coated FOGRA39"}));

  // The walk ends at the first key without a default.
  StringPairList sources;
  ASSERT_EQ(comm->GetSourceProfileDefaults(kDemo, 0, sources), 0) << CallLog();
  EXPECT_EQ(sources, (StringPairList{{"ZQOutProfile", "ICC:///Coated FOGRA39"},
                                     {"ZQRGBOverride", "ICC:///sRGB IEC61966-2.1"}}));
  EXPECT_EQ(comm->GetSourceProfileDefaults("10.99.0.1", 0, sources), -3003);
}

// Presets are grouped by colour mode, each entry a file name with its display text. "soft.crv"
// appears under both CMYK and Grayscale, so one curve can serve several modes.
TEST_F(Colour, CurvePresetsControlBarsAndResourceSettings) {
  CurvePresetMap presets;
  ASSERT_EQ(comm->BlockGetCurvePreset(kDemo, presets), 0) << CallLog();
  EXPECT_EQ(presets["CMYK"], (StringPairList{{"soft.crv", "Soft curve"},
                                             {"contrast.crv", "High contrast"},
                                             {"mycurve.crv", "My curve"}}));
  EXPECT_EQ(presets["Grayscale"], (StringPairList{{"soft.crv", "Soft curve"}}));
  // N-colour modes without curves offer "no correction", under their name.
  EXPECT_EQ(presets["CMYK+Orange"], (StringPairList{{"NoCorrection", "No correction"}}));

  std::vector<String> bars;
  // The index selects the device: 0 gives both bars, while 1, used below, gives only the bar of
  // Press2.
  ASSERT_EQ(comm->BlockGetControlBarOptions(kDemo, bars, 0), 0);
  EXPECT_EQ(bars, (std::vector<String>{"Standard bar", "Press2 bar"}));
  // Cleared so that the next comparison sees the entries of the second call alone.
  bars.clear();
  ASSERT_EQ(comm->BlockGetControlBarOptions(kDemo, bars, 1), 0);
  EXPECT_EQ(bars, (std::vector<String>{"Press2 bar"}));

  String value;
  // The setting comes back as the raw name CURVE_SOFT, not as the localised "Soft curve" that the
  // preset list shows.
  EXPECT_EQ(comm->GetResourceSetting(kDemo, "curvepreset", "Soft", "displayName", value), 0);
  EXPECT_EQ(value, "CURVE_SOFT");
  EXPECT_NE(comm->GetResourceSetting(kDemo, "curvepreset", "None", "displayName", value), 0);
}

TEST_F(Colour, CalibrationOfAnOutputProfile) {
  // The ticket reference ends with this statement and only the raw handle is kept, so the server
  // must stay connected while the handle is in use.
  CorvaneConnection* handle = comm->FindTicket(kDemo)->Connection();
  char description[256] = {0}, time[256] = {0};
  // The time text joins the time stamp, "ExpTime" and the minutes left, 60 - 90 = -30; a negative
  // number means the calibration has expired.
  ASSERT_EQ(comm->GetCalibration(kDemo, handle, "Coated FOGRA39", description, time), 0) << CallLog();
  EXPECT_STREQ(description, "Coated, GCR");
  // 90 minutes old with a lifetime of 60.
  EXPECT_STREQ(time, "20240506090000ExpTime-30");
  EXPECT_NE(comm->GetCalibration(kDemo, handle, "No such profile", description, time), 0);
}

// The server joins two values of 200 characters into a description of 400, more than the 256 bytes
// of the buffer. The text must be cut to fit and still end in a null.
TEST_F(Colour, CalibrationTextsStayWithinTheirBuffers) {
  std::string a(200, 'a'), b(200, 'b');
  ScratchServer s("10.6.5.1", ServerJson({DeviceJson("D1", R"("prettyName": "D1")")}, R"("colour": {
      "properties": {"CSET": {"ICC.OUTPUT.ICC1.MEAS": "%M"}}, "profiles": {"P": "ICC1"},
      "bundles": {"SYSTEM.ARCH.SETTINGGROUP.PARAMS": {"DATANAME.MEAS": {"%M": ["x=)" + a +
                                                               R"(", "y=)" + b + R"("]}}}})"));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  // Three adjacent buffers: the first is a guard filled with 'Z', the second takes the
  // description, the third the time.
  char buffers[3][256];
  std::memset(buffers, 'Z', sizeof buffers);
  // Only the first byte is cleared. The rest stays 'Z', so a text of 255 characters is terminated
  // only if the call writes the null itself.
  buffers[1][0] = '\0';
  ASSERT_EQ(comm->GetCalibration(s.Name(), comm->FindTicket(s.Name())->Connection(), "P",
                                 buffers[1], buffers[2]),
            0)
      << CallLog();
  EXPECT_EQ(std::strlen(buffers[1]), 255u);
  // The 255 characters are the 200 of the first value and 55 of the second.
  EXPECT_EQ(std::string(buffers[1]), a + b.substr(0, 55));
  EXPECT_EQ(buffers[0][255], 'Z');  // nothing written before the buffer
}

// The call returns three parallel lists, in which one index means the same calibration set in
// descriptions, times and minutes.
TEST_F(Colour, CalibrationSetsOfAJob) {
  CorvaneConnection* handle = comm->FindTicket(kDemo)->Connection();
  std::vector<String> descriptions, times;
  std::vector<int> minutes;
  ASSERT_EQ(comm->GetCalibrationEx(kDemo, handle, "1001", true, descriptions, times, minutes), 0)
      << CallLog();
  // "Coated_GCR" and "%Coated_GCR" are one set.
  EXPECT_EQ(descriptions, (std::vector<String>{"Coated, GCR", "Uncoated stock"}));
  // Fatal on a wrong size, because the next lines index both entries.
  ASSERT_EQ(times.size(), 2u);
  EXPECT_FALSE(times[0].empty());
  EXPECT_EQ(times[1], "FACTORY");
  // Minutes left are lifetime minus age: -30 for the first set, and 60 - 7350 = -7290 for the
  // second.
  EXPECT_EQ(minutes, (std::vector<int>{-30, 60 - 7350}));
  descriptions.clear();
  EXPECT_EQ(comm->GetCalibrationEx(kDemo, handle, "1003", false, descriptions, times, minutes), -3014);
  // The handle belongs to a live connection, yet the call fails: the server name is looked up as
  // well.
  EXPECT_EQ(comm->GetCalibrationEx("10.99.0.1", handle, "1001", true, descriptions, times, minutes),
            -3003);
}

TEST_F(Colour, LocalisationLookups) {
  String text = "unchanged";
  EXPECT_EQ(comm->GetLocalString(kDemo, "Ready", text), 0);
  EXPECT_EQ(text, "Ready");
  // A context of the six (in any case) takes a session of its own.
  comm->GetKeyOptionDisplayString(kDemo, 0, "INPUTSLOT", "Tray1", text);
  EXPECT_EQ(corvane_ctl_call_count("LOCL_openSession"), 1);
  corvane_ctl_clear_log();
  EXPECT_EQ(comm->GetKeyOptionDisplayString(kDemo, 0, "InputSlot", "Tray1", text), 0);
  EXPECT_EQ(text, "Tray 1 (top)");
  EXPECT_EQ(corvane_ctl_call_count("LOCL_openSession"), 1);
  // ZQTrimMode is not one of those contexts, so the count stays at the 1 left by the lookup
  // before.
  EXPECT_EQ(comm->GetKeyOptionDisplayString(kDemo, 0, "ZQTrimMode", "On", text), 0);
  EXPECT_EQ(text, "Trim on");
  EXPECT_EQ(corvane_ctl_call_count("LOCL_openSession"), 1);
  // The demo server has three devices, numbered 0 to 2, so index 3 is refused.
  EXPECT_EQ(comm->GetKeyOptionDisplayString(kDemo, 3, "ZQTrimMode", "On", text), -3003);

  // From here the ticket's language is German, which separates the lookups that follow the session
  // from those that stay English.
  comm->FindTicket(kDemo)->SetLanguage("de");
  EXPECT_EQ(comm->GetContextStringLocalized(kDemo, 0, "ZQTrimMode", "On", text), 0);
  EXPECT_EQ(text, "Beschnitt ein");
  EXPECT_EQ(comm->GetEnglishContextString(kDemo, 0, "ZQTrimMode", "On", text), 0);
  EXPECT_EQ(text, "Trim on");  // English whatever the server's language
  // The processor's English lookup and its checked lookup are these two.
  EXPECT_EQ(comm->GetContextString(kDemo, 0, "ZQTrimMode", "On", text), 0);
  EXPECT_EQ(text, "Trim on");
  EXPECT_EQ(comm->GetContextStringChecked(kDemo, 0, "ZQTrimMode", "On", text), 0);
  EXPECT_EQ(text, "Beschnitt ein");
  text = "unchanged";
  EXPECT_EQ(comm->GetContextStringIfConnected("10.99.0.1", 0, "ZQTrimMode", "On", text), -12);

  std::vector<String> texts;
  EXPECT_EQ(comm->GetContextStrings(kDemo, 0, {}, {}, texts), -3017);
  // Contexts and strings are read in pairs. An empty context looks up a plain string, and "Nope",
  // which has no text, gives an empty entry at its own index while the call still returns 0.
  ASSERT_EQ(comm->GetContextStrings(kDemo, 0, {"", "ZQTrimMode", ""}, {"Ready", "On", "Nope"}, texts),
            0);
  EXPECT_EQ(texts, (std::vector<String>{"Bereit", "Beschnitt ein", ""}));

  // A session that cannot be opened is not looked up in.
  corvane_ctl_refuse_language(kDemo, "en");
  text = "unchanged";
  // This lookup needs English although the ticket is set to German, so refusing "en" is what stops
  // it.
  EXPECT_EQ(comm->GetContextString(kDemo, 0, "ZQTrimMode", "On", text), -34);
  EXPECT_EQ(text, "unchanged");

  // A connection that is gone is not asked: -12 before any session is opened.
  corvane_ctl_drop_connection(kDemo, -9);
  // Cleared after the drop, so that the count of 0 below speaks only of the one lookup in between.
  corvane_ctl_clear_log();
  EXPECT_EQ(comm->GetContextStringIfConnected(kDemo, 0, "ZQTrimMode", "On", text), -12);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(corvane_ctl_call_count("LOCL_openSession"), 0);
}

}  // namespace

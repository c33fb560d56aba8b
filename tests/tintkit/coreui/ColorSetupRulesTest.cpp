// The colour setup view's records and the colour flow's interlock rules,
// over a recording data source with a small colour table: two CMYK links
// ending in different presses and one RGB link.
#include <gtest/gtest.h>

#include "tests/quillset/ui/colour/ColourTables.h"

#include <string>
#include <vector>

#include "tintkit/coreui/ColorSetupData.h"
#include "tintkit/coreui/ColorSetupIds.h"
#include "tintkit/coreui/FlowInterlocks.h"

namespace {

using colourtest::Link;
using colourtest::Texts;

// Answers from its tables and records every call.
class FakeKit : public ITintkit2 {
 public:
  // What the two getters hand out by copy. Changing them after Load() has no effect on the data
  // object until it loads again.
  TintkitSettings current, defaults;
  TintkitOptions options;
  std::vector<std::pair<int32_t, std::string>> conflicting;  // (code, text) pairs the description refuses
  bool commitConflict = false;
  TintkitSettings readBack;  // what a conflicting commit reads back
  std::vector<std::string> calls;
  // Both write paths append here, while appliedFlags grows in ApplySettings alone, so after a
  // checked commit the same index in the two vectors no longer means the same call.
  std::vector<TintkitSettings> applied;
  std::vector<int32_t> appliedFlags;

  int32_t GetDefaultSettings(TintkitSettings& s) override {
    calls.push_back("defaults");
    s = defaults;
    return 0;
  }
  int32_t GetCurrentSettings(TintkitSettings& s) override {
    calls.push_back("current");
    s = current;
    return 0;
  }
  int32_t ApplySettings(TintkitSettings& s, int32_t accepted) override {
    calls.push_back("apply");
    applied.push_back(s);
    appliedFlags.push_back(accepted);
    return 0;
  }
  int32_t GetOptions(TintkitOptions& o) override {
    calls.push_back("choices");
    o = options;
    return 0;
  }
  bool WouldConflict(int32_t code, const String& text) override {
    // Logged before the lookup, so a question shows up in the calls whether the answer is yes or
    // no. The number is the field's code and the rest is the text asked about.
    calls.push_back("conflict " + std::to_string(code) + " " + text.ToStdString());
    for (const auto& c : conflicting)
      if (c.first == code && c.second == text.ToStdString()) return true;
    return false;
  }
  bool ApplySettingsChecked(TintkitSettings& s) override {
    calls.push_back("commit");
    // The record is kept before readBack can overwrite it, so applied holds what was asked for and
    // s comes back as what the kit settled on. True means a conflict, not success.
    applied.push_back(s);
    if (commitConflict) s = readBack;
    return commitConflict;
  }
  int32_t GetCalibration(const String&, String&, String&) override { return 0; }
  int32_t GetCalibrationList(const String&, wxArrayString&, wxArrayString&, std::vector<int32_t>&) override {
    return 0;
  }
  int32_t GetInitialSetting() override { return 0; }
  UILanguageManager* GetLanguageManager() override { return nullptr; }
};

class ColorSetupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TintkitOptions& o = kit.options;
    // Name and value lists are parallel: the entry at one index of the names belongs to the same
    // index of the values, so "Match Copy" at 3 stands for "MATCHCOPY". A list changed in a test
    // has to be changed in both.
    o.simulationNames = Texts({"Coated", "Uncoated", "None", "Match Copy"});
    o.simulationValues = Texts({"COATED", "UNCOATED", "NONE", "MATCHCOPY"});
    o.rgbOverrideNames = Texts({"sRGB", "Wide RGB"});
    o.rgbOverrideValues = Texts({"SRGB", "WIDE"});
    o.outProfileNames = Texts({"Press A", "Press B", "Press C"});
    o.outProfileValues = Texts({"PA", "PB", "PC"});
    o.simSpeedNames = Texts({"Full", "Fast"});
    o.simSpeedValues = Texts({"S4X4", "FAST"});
    o.kOnlyGrayRGBNames = Texts({"Off", "Text and Graphics"});
    o.kOnlyGrayRGBValues = Texts({"OFF", "TEXTGRAPHICS"});
    o.kOnlyGrayCMYKNames = Texts({"Off", "Text and Graphics"});
    o.kOnlyGrayCMYKValues = Texts({"OFF", "TEXTGRAPHICS"});
    o.hasPaperSim = 1;
    // Press A ends a CMYK and an RGB link, Press B a CMYK link alone, and Press C none. Since the
    // fixture starts on Press C, no link is in force until a test picks another output. The RGB
    // link sits between the CMYK ones, so splitting by side has to keep the order of the rest.
    o.deviceLinks = {Link("Link C1", "Coated", "Press A", true), Link("Link R1", "sRGB", "Press A", false),
                     Link("Link C2", "Coated", "Press B", true)};
    kit.current.simulation = "Coated";
    kit.current.rgbOverride = "sRGB";
    kit.current.outProfile = "Press C";
    kit.current.simSpeed = "Full";
    kit.current.kOnlyGrayRGB = "Off";
    kit.current.kOnlyGrayCMYK = "Off";
    kit.current.embeddedCMYK = 1;
    kit.current.embeddedRGB = 1;
    // Has to follow the table above, because the kit hands out copies of it. Tests that change
    // kit.options later call Load() again for the same reason.
    data.Load();
    // What the tiles show after the panel's set-up.
    shown.cmykSource.Fill(o.simulationNames);
    shown.cmykSource.Select("Coated");
    shown.rgbSource.Fill(o.rgbOverrideNames);
    shown.rgbSource.Select("sRGB");
    shown.output.Fill(o.outProfileNames);
    shown.output.Select("Press C");
    shown.method.Fill(o.simSpeedNames);
    shown.method.Select("Full");
    // Differs from the selected "Full", so a test can tell a method list put back to its default
    // from one left as it was.
    shown.method.defaultItem = "Fast";
    shown.rgbGray.Fill(o.kOnlyGrayRGBNames);
    shown.rgbGray.Select("Off");
    shown.cmykGray.Fill(o.kOnlyGrayCMYKNames);
    // The loaded record says "Off" here, but the tile starts on the other choice, so a rule that
    // switches CMYK gray off makes a visible change.
    shown.cmykGray.Select("Text and Graphics");
    shown.rememberedCmykSource = "Coated";
    shown.rememberedRgbSource = "sRGB";
  }

  void ChooseOutput(const char* name) {
    // The tile is set first and the rule told afterwards, the order of a real selection. A failed
    // assertion here leaves this helper but not the calling test, which goes on with the old
    // output.
    ASSERT_TRUE(shown.output.Select(name));
    rules.OnOutputProfileChanged(name);
  }

  // Members are built in this order and each later one is handed an earlier one: data points at
  // the kit, and rules work on data and shown. Moving rules up would build it over objects that
  // don't exist yet.
  FakeKit kit;
  // The flag decides which wording the CMYK link message takes. CmykLinkInForceSwitchesTheFlowOff
  // builds a second object with false to get the other one.
  ColorSetupData data{&kit, true};
  FlowShownState shown;
  FlowInterlocks rules{data, shown};
};

TEST_F(ColorSetupFixture, LoadReadsTheDataSourceAndSplitsLinksBySide) {
  // Compares the whole log, so an extra or repeated read fails the test as much as a different
  // order would.
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"current", "choices", "defaults"}));
  ASSERT_EQ(data.CmykDeviceLinks().size(), 2u);
  EXPECT_EQ(data.CmykDeviceLinks()[1].name, "Link C2");
  ASSERT_EQ(data.RgbDeviceLinks().size(), 1u);
  EXPECT_EQ(data.Loaded().simulation, "Coated");
}

TEST(ColorSetupLookups, DeviceLinkListsByNameAndOutput) {
  DeviceLinkList links = {Link("A", "s1", "", true), Link("B", "s2", "o2", true), Link("B", "s3", "o3", true),
                          Link("C", "s4", "o2", true)};
  wxArrayString names;
  String first;
  ColorSetupData::ListDeviceLinkNames(links, names, first);
  EXPECT_EQ(names, Texts({"A", "B", "B", "C"}));
  EXPECT_EQ(first, "o2");  // the first entry that has an output profile

  // The list receives the links that do not end in the asked output, and the last argument the
  // first one that does. For "o2", A has no output and the second B ends in "o3", so both are
  // listed; the first B matches and is returned.
  ColorSetupData::SplitDeviceLinksByOutput(links, "o2", names, first);
  EXPECT_EQ(names, Texts({"A", "B"}));
  EXPECT_EQ(first, "B");

  String out = "kept";
  // An unknown name leaves the output argument as it was, so a caller has to set it beforehand.
  // The source lookup below returns its result and gives an empty string instead.
  ColorSetupData::GetDeviceLinkOutputProfile(links, "missing", out);
  EXPECT_EQ(out, "kept");
  ColorSetupData::GetDeviceLinkOutputProfile(links, "B", out);
  EXPECT_EQ(out, "o2");  // duplicates: the first wins
  EXPECT_EQ(ColorSetupData::GetDeviceLinkSourceProfile(links, "B"), "s2");
  EXPECT_EQ(ColorSetupData::GetDeviceLinkSourceProfile({}, "B"), "");
}

TEST_F(ColorSetupFixture, FindDeviceLinkMatchesBothProfilesOnTheAskedSide) {
  String name = "untouched";
  // This pair does exist, as Link R1, but on the RGB side; asking for the CMYK side must not find
  // it.
  EXPECT_FALSE(data.FindDeviceLink("sRGB", "Press A", true, name));
  EXPECT_FALSE(data.FindDeviceLink("coated", "Press A", true, name));  // case-sensitive
  EXPECT_EQ(name, "untouched");
  EXPECT_TRUE(data.FindDeviceLink("Coated", "Press B", true, name));
  EXPECT_EQ(name, "Link C2");
  EXPECT_TRUE(data.FindDeviceLink("sRGB", "Press A", false, name));
  EXPECT_EQ(name, "Link R1");

  // Never loaded, so it has no links, and a lookup before Load() simply fails.
  ColorSetupData empty(&kit, true);
  EXPECT_FALSE(empty.FindDeviceLink("Coated", "Press A", true, name));
}

TEST_F(ColorSetupFixture, ActiveDeviceLinksKeepOrResetTheSidesNotFound) {
  // A copy, so the output can be changed for the search without touching the working record.
  TintkitSettings r = data.Working();
  r.outProfile = "Press A";
  bool c = false, g = false;
  data.FindActiveDeviceLinks(r, false, c, g);
  EXPECT_TRUE(c && g);
  EXPECT_EQ(data.CmykDeviceLinkName(), "Link C1");
  r.outProfile = "Press B";
  // Coated to Press B is Link C2, but no link goes from sRGB to Press B. The two results tell what
  // this call found, while the object's own RGB state still holds Link R1 from the call before,
  // because the second argument is false. With true, below, the side not found is reset.
  data.FindActiveDeviceLinks(r, false, c, g);
  EXPECT_TRUE(c);
  EXPECT_FALSE(g);
  EXPECT_TRUE(data.RgbLinkActive());  // kept
  data.FindActiveDeviceLinks(r, true, c, g);
  EXPECT_FALSE(data.RgbLinkActive());
  EXPECT_EQ(data.CmykDeviceLinkName(), "Link C2");
}

TEST_F(ColorSetupFixture, ChoiceTranslationByCode) {
  struct Case {
    int32_t code;
    const char* text;
    // True goes from the shown name to the description's value, false the other way. Matching is
    // case-sensitive, and text that isn't found gives an empty string, as do the output profile
    // and RGB override codes here, even for names their lists contain.
    bool toValue;
    const char* want;
  } cases[] = {
      {kTintSimSpeed, "Fast", true, "FAST"},          {kTintSimSpeed, "FAST", false, "Fast"},
      {kTintKOnlyGrayRGB, "OFF", false, "Off"},       {kTintSimSpeed, "fast", true, ""},
      {kTintOutProfile, "Press A", true, ""},         {kTintRGBOverride, "sRGB", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(data.TranslateChoice(c.code, c.text, c.toValue), c.want) << c.code << " " << c.text;
  EXPECT_EQ(data.TranslateProfileChoice(kTintSimulation, "Match Copy", true), "MATCHCOPY");
  EXPECT_EQ(data.TranslateProfileChoice(kTintRGBOverride, "WIDE", false), "Wide RGB");
  // "Fast" is a name in the speed list, yet the result is empty: this call doesn't search the
  // lists of other codes.
  EXPECT_EQ(data.TranslateProfileChoice(kTintColorRendDict, "Fast", true), "");
}

TEST_F(ColorSetupFixture, PreserveDocumentSettingReadsTheLoadedCopy) {
  TintkitSettings loaded = data.Loaded();
  loaded.simSpeed = PreserveDocumentSettingLabel();
  loaded.outProfile = PreserveDocumentSettingLabel();
  data.SetLoaded(loaded);
  // Goes into the working record alone. Id 6000 speaks for the CMYK source and must still answer
  // false below, which shows that the loaded record is the one consulted.
  data.Working().simulation = PreserveDocumentSettingLabel();  // changed, not applied
  for (int id : {6010, 6034, 6003, 6022, 6052}) EXPECT_TRUE(data.IsPreserveDocumentSetting(id)) << id;
  for (int id : {6000, 6009, 6032, 6001, 6013, 6014, 0}) EXPECT_FALSE(data.IsPreserveDocumentSetting(id)) << id;
}

TEST(ColorSetupRecords, CopyingOntoItselfKeepsTheRecord) {
  TintkitSettings s;
  s.outProfile = "Press A";
  s.paperSim = 1;
  // Makes both sides of the assignment the same object. A copy that cleared its target before
  // reading the source would lose the profile name here.
  TintkitSettings& alias = s;
  s = alias;
  EXPECT_EQ(s.outProfile, "Press A");
  EXPECT_EQ(s.paperSim, 1);
}

TEST_F(ColorSetupFixture, CommitWithoutConflictTakesTheChange) {
  TintkitSettings changed = data.Working();
  changed.outProfile = "Press B";
  EXPECT_FALSE(data.CommitChange(changed));
  EXPECT_EQ(data.Working().outProfile, "Press B");
  // Being last in the log, the commit was not followed by any conflict question; those are needed
  // after a refused commit only.
  EXPECT_EQ(kit.calls.back(), "commit");
}

TEST_F(ColorSetupFixture, CommitWithConflictKeepsWhatTheDescriptionRefuses) {
  TintkitSettings changed = data.Working();
  changed.outProfile = "Press B";
  changed.simSpeed = "Fast";
  changed.rgbSep = 1;
  changed.paperSim = 1;
  changed.spotColors = 1;
  kit.commitConflict = true;
  // The kit reads back just what was asked, so whatever differs in the working record afterwards
  // comes from the merge, field by field, and not from the kit's answer.
  kit.readBack = changed;
  kit.conflicting = {{kTintOutProfile, "Press B"}, {kTintRGBSep, "SEPSIM"}, {kTintSpotColors, "ON"}};
  EXPECT_TRUE(data.CommitChange(changed));
  const TintkitSettings& w = data.Working();
  // Output, separation and spot colours are refused and keep their old values; speed and paper
  // simulation are not, and take the new ones. One refused field doesn't hold back the others.
  EXPECT_EQ(w.outProfile, "Press C");
  EXPECT_EQ(w.simSpeed, "Fast");
  EXPECT_EQ(w.rgbSep, 0);
  EXPECT_EQ(w.spotColors, 0);
  EXPECT_EQ(w.paperSim, 1);
  // Flags are spelled as the description's words.
  EXPECT_NE(std::find(kit.calls.begin(), kit.calls.end(), "conflict 4 SEPSIM"), kit.calls.end());
  EXPECT_NE(std::find(kit.calls.begin(), kit.calls.end(), "conflict 17 ON"), kit.calls.end());
}

// Each control of the flow changes its own field of the record, and the
// fields its link mode ties to it; the link modes come out as the change
// leaves them.
TEST_F(ColorSetupFixture, AControlsChangeMakesItsRecord) {
  // What the tiles show as the change arrives: in link mode a device link,
  // else a profile.
  struct Case {
    int id;
    bool cmykLink, rgbLink;
    const char* text;
    // The shown texts matter for the mode buttons, whose change has no text of its own. Switching
    // to link mode with "Link C2" shown writes that link's source, "Coated", and not the link's
    // name.
    const char* cmykShown;
    const char* rgbShown;
    const char* simulation;
    const char* rgb;
    // The output comes from the output tile, not from the link: Link R1 ends in Press A, yet
    // switching to RGB link mode records Press B. The output control in turn leaves the sources
    // alone, so the last row keeps "sRGB" although "Wide RGB" is shown.
    const char* output;
    bool cmykAfter, rgbAfter;
  } cases[] = {
      {ID_CMYK_SOURCE, false, false, "Uncoated", "Uncoated", "sRGB", "Uncoated", "sRGB", "Press B", false, false},
      {ID_CMYK_SOURCE, true, false, "Link C2", "Link C2", "sRGB", "Coated", "sRGB", "Press B", true, false},
      {ID_CMYK_LINK_MODE, false, false, "", "Link C2", "sRGB", "Coated", "sRGB", "Press B", true, false},
      {ID_CMYK_SOURCE_MODE, true, false, "", "Match Copy", "sRGB", "Match Copy", "sRGB", "Press B", false, false},
      {ID_RGB_SOURCE, false, false, "Wide RGB", "Coated", "Wide RGB", "Coated", "Wide RGB", "Press B", false, false},
      {ID_RGB_LINK_MODE, false, false, "", "Coated", "Link R1", "Coated", "sRGB", "Press B", false, true},
      {ID_OUTPUT_PROFILE, true, true, "Press A", "Link C2", "Link R1", "Coated", "sRGB", "Press A", true, true},
      {ID_OUTPUT_PROFILE, false, false, "Press A", "Coated", "Wide RGB", "Coated", "sRGB", "Press A", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
    // A new copy for each row, so that no row builds on the fields changed by the one before.
    TintkitSettings record = data.Working();
    FlowControlChange change;
    change.id = c.id;
    change.text = c.text;
    change.cmykSource = c.cmykShown;
    change.rgbSource = c.rgbShown;
    change.outputProfile = "Press B";
    change.cmykLink = c.cmykLink;
    change.rgbLink = c.rgbLink;
    ASSERT_TRUE(data.RecordControlChange(record, change));
    EXPECT_EQ(record.simulation, c.simulation);
    EXPECT_EQ(record.rgbOverride, c.rgb);
    EXPECT_EQ(record.outProfile, c.output);
    // The change is also an output: its link flags go in as the modes before the click and come
    // back as the modes after it.
    EXPECT_EQ(change.cmykLink, c.cmykAfter);
    EXPECT_EQ(change.rgbLink, c.rgbAfter);
  }
  TintkitSettings record = data.Working();
  FlowControlChange black;
  black.id = ID_BLACK_TEXT;
  black.text = "On";
  // The black text control writes two fields at once, so a caller has to send the overprint choice
  // along with the text.
  black.blackOverprint = "Overprint";
  ASSERT_TRUE(data.RecordControlChange(record, black));
  EXPECT_EQ(record.pureBlack, "On");
  EXPECT_EQ(record.blkOvpCtrl, "Overprint");
  FlowControlChange spot;
  spot.id = ID_SPOT_MATCHING;
  spot.checked = true;
  ASSERT_TRUE(data.RecordControlChange(record, spot));
  EXPECT_EQ(record.spotColors, 1);
  FlowControlChange none;
  none.id = ID_APPLY_BUTTON;
  // A control that owns no field of the record gives false.
  EXPECT_FALSE(data.RecordControlChange(record, none));
}

// One rule for the conflict marks and one for black overprint, which the
// panel and the advanced edit dialog both show.
TEST_F(ColorSetupFixture, ConflictMarksAndTheBlackOverprintRule) {
  kit.conflicting = {{kTintOutProfile, "Press B"}, {kTintSimulation, "None"}};
  // One mark per choice, in the order of the shown list, true where the kit refuses that choice.
  // "Press B" is the second of three outputs, hence false, true, false. The question is asked with
  // the shown name, not with the value "PB".
  EXPECT_EQ(data.ConflictMarks(kTintOutProfile), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(data.ConflictMarks(kTintSimulation), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(data.ConflictMarks(kTintRGBOverride), (std::vector<bool>{false, false}));
  // Spot colours are a flag without a list of choices, so there is nothing to mark.
  EXPECT_TRUE(data.ConflictMarks(kTintSpotColors).empty());
  EXPECT_EQ(ColorSetupData::MarkedCodes().size(), 9u);
  data.Choices().pureBlackNames = Texts({"Off", "On", "Rich", "Normal"});
  data.Choices().pureBlackValues = Texts({"OFF", "ON", "BLACKRICHON", "BLACKNORMAL"});
  EXPECT_FALSE(data.KeepsPureBlack("Off"));
  EXPECT_TRUE(data.KeepsPureBlack("On"));
  // The value behind this name, "BLACKRICHON", also ends in "ON" but doesn't count, so matching on
  // part of the value would be wrong.
  EXPECT_FALSE(data.KeepsPureBlack("Rich"));
  EXPECT_FALSE(data.KeepsPureBlack("Normal"));
  const wxArrayString items = Texts({"Off", "Overprint"});
  // The first argument wins if the items contain it, then the second, then the first item. "Gone"
  // isn't listed and falls through to "Off"; with no items the result is empty.
  EXPECT_EQ(ColorSetupData::OverprintToShow("Overprint", "Off", items), "Overprint");
  EXPECT_EQ(ColorSetupData::OverprintToShow("", "Overprint", items), "Overprint");
  EXPECT_EQ(ColorSetupData::OverprintToShow("", "Gone", items), "Off");
  EXPECT_EQ(ColorSetupData::OverprintToShow("Gone", "", items), "Off");
  EXPECT_EQ(ColorSetupData::OverprintToShow("", "", wxArrayString()), "");
}

TEST_F(ColorSetupFixture, MergeOfARecordWithItselfCopiesNothing) {
  TintkitSettings& w = data.Working();
  // Drops the three reads made by Load() in SetUp, so anything left in the log would come from the
  // merge.
  kit.calls.clear();
  data.MergeNonConflictingValues(w, w);
  EXPECT_TRUE(kit.calls.empty());
}

TEST_F(ColorSetupFixture, PaperSimulationSurvivesApplyOnlyWhereItApplies) {
  struct Case {
    const char* method;
    bool available;
    bool linkInForce;
    bool flowShown;
    // With the flow shown, paper simulation stays on if the method is "Full" or empty, the option
    // is available and no link is in force; failing one of these clears it. With the flow hidden
    // none of this is checked, so the last row keeps 1 even with "Fast".
    uint8_t want;
  } cases[] = {
      {"Full", true, false, true, 1}, {"", true, false, true, 1},    {"Fast", true, false, true, 0},
      {"Full", false, false, true, 0}, {"Full", true, true, true, 0}, {"Fast", true, false, false, 1},
  };
  for (const Case& c : cases) {
    data.Working().paperSim = 1;
    data.Working().simSpeed = c.method;
    data.Choices().hasPaperSim = c.available;
    data.Apply(c.flowShown, c.linkInForce);
    EXPECT_EQ(kit.applied.back().paperSim, c.want) << c.method << c.available << c.linkInForce;
    EXPECT_EQ(kit.appliedFlags.back(), 1);
    // After applying, the loaded copy equals what was sent, including a cleared flag, so a later
    // Cancel returns to the applied state and not to the one first read.
    EXPECT_EQ(data.Loaded().paperSim, c.want);
  }
}

TEST_F(ColorSetupFixture, CancelWritesTheLoadedCopyBackNotAccepted) {
  data.Working().outProfile = "Press A";
  data.Cancel();
  EXPECT_EQ(kit.applied.back().outProfile, "Press C");
  EXPECT_EQ(kit.appliedFlags.back(), 0);
}

TEST_F(ColorSetupFixture, MissingProfileMessageByControl) {
  TintkitSettings loaded = data.Loaded();
  loaded.simulation = "Gone CMYK";
  data.SetLoaded(loaded);
  String m = data.GetMissingProfileMessage(6000, -1);
  EXPECT_EQ(m,
            "Settings for CMYK and grayscale data.\n\nThe CMYK source profile specified in quillset is missing.\n"
            "Install or select a different CMYK source profile.\n\nThe missing profile name is: Gone CMYK.");
  EXPECT_TRUE(data.GetMissingProfileMessage(6009, -1).StartsWith(
      "Use selected profile for untagged CMYK and grayscale data.\n\n"));
  EXPECT_TRUE(data.GetMissingProfileMessage(6052, -1).EndsWith("is: Press C."));
  // An id without texts still yields the frame of the message: two line breaks after the heading,
  // one inside the body and two before the name, five in all.
  EXPECT_EQ(data.GetMissingProfileMessage(6014, 100), "\n\n\n\n\n");

  auto tag = [](const String& t, int) { return "[" + t + "]"; };
  // Both callbacks get a text and the width. The first wraps the heading and the body, each by
  // itself, and the second the line with the missing name.
  String wrapped = data.GetMissingProfileMessage(6001, 200, tag, [](const String& t, int) { return "<" + t + ">"; });
  EXPECT_TRUE(wrapped.StartsWith("[Settings for handling RGB and Lab data.]\n\n["));
  EXPECT_TRUE(wrapped.EndsWith("<The missing profile name is: sRGB.>"));
  // A width of -1 means no wrapping, so the callbacks leave no trace even when they are given.
  EXPECT_EQ(data.GetMissingProfileMessage(6001, -1, tag, tag).Find('['), wxNOT_FOUND);
}

TEST(ColorSetupTexts, TranslatedFormatsKeepTheirPlaceholders) {
  struct Case {
    const char* translated;
    const char* want;
  } cases[] = {
      {"%s : %s.", "%s : %s."}, {"%s %d.", "%s %s."},  {"%s %s %s.", "%s %s."},
      {"%s.", "%s %s."},        {"%s %% %s", "%s %% %s"}, {"%1$s %s.", "%s %s."},
  };
  // A translation is used only if its placeholders agree with the English ones in number and type;
  // otherwise the English text is returned, since formatting with arguments that don't match is
  // undefined. "%%" is a literal percent sign and doesn't count, and the numbered form "%1$s" is
  // turned down.
  for (const Case& c : cases) EXPECT_EQ(CheckedFormat("%s %s.", c.translated), c.want) << c.translated;
  // Separation has its own pair of words, "SEPSIM" and "SEPOUT", where paper simulation uses
  // "OFF".
  EXPECT_EQ(FlagConflictText(kTintRGBSep, false), "SEPOUT");
  EXPECT_EQ(FlagConflictText(kTintPaperSim, false), "OFF");
}

// Interlocks.

TEST_F(ColorSetupFixture, CmykLinkModeWithAnotherOutputShowsTheHint) {
  rules.SelectCmykLinkMode();
  rules.UpdateCmykRoute();
  rules.UpdateRgbRoute();
  EXPECT_TRUE(shown.cmykLinkMode);
  EXPECT_EQ(shown.cmykSource.items, Texts({"Link C1", "Link C2"}));
  EXPECT_EQ(shown.cmykSource.Shown(), "Link C1");
  EXPECT_EQ(shown.linkMark, "Press A");  // the first link's output, selection kept
  EXPECT_EQ(shown.output.Shown(), "Press C");
  // Link mode alone doesn't put a link in force: Link C1 ends in Press A while the output is Press
  // C. The flow therefore still converts, on route 5 and with the method list open.
  EXPECT_FALSE(rules.IsCmykLinkActive(true));
  EXPECT_TRUE(shown.method.enabled);
  EXPECT_EQ(shown.method.Shown(), "Fast");  // the method list's default
  EXPECT_EQ(shown.routes[kRouteCmyk], 5);
  EXPECT_TRUE(shown.cmykGray.enabled);
  EXPECT_EQ(rules.BuildInterlockMessage(), DeviceLinkActivateHint() + "\n");
}

TEST_F(ColorSetupFixture, CmykLinkInForceSwitchesTheFlowOff) {
  // Press A also ends Link R1, whose source is sRGB. Leaving sRGB selected would put the RGB link
  // in force too and add its line to the message.
  shown.rgbSource.Select("Wide RGB");  // no RGB link in force
  rules.SelectCmykLinkMode();
  ChooseOutput("Press A");
  rules.UpdateLinkMarks(true, false);
  rules.SyncLinkState();
  EXPECT_TRUE(rules.IsCmykLinkActive(true));
  // -1 shows an empty method list, since a link in force leaves no method to choose.
  EXPECT_EQ(shown.method.selection, -1);
  EXPECT_FALSE(shown.method.enabled);
  EXPECT_EQ(shown.routes[kRouteCmyk], 8);
  EXPECT_EQ(shown.cmykGray.Shown(), "Off");
  EXPECT_FALSE(shown.cmykGray.enabled);
  EXPECT_EQ(shown.linkMark, "Press A");
  EXPECT_EQ(data.Working().embeddedCMYK, 0);
  EXPECT_FALSE(shown.cmykEmbedded);
  EXPECT_EQ(rules.BuildInterlockMessage(), CmykDeviceLinkMessage(true) + "\n");
  ColorSetupData server(&kit, false);
  // This object shares the kit but has its own copies, so without its own Load() it would have no
  // links and no message to build.
  server.Load();
  FlowInterlocks serverRules(server, shown);
  EXPECT_EQ(serverRules.BuildInterlockMessage(), CmykDeviceLinkMessage(false) + "\n");
}

TEST_F(ColorSetupFixture, SourceModeWithALinkPairCountsAsInForce) {
  // Coated to Press B is just the pair of Link C2, so the link counts as in force although the
  // user never chose link mode.
  ChooseOutput("Press B");
  EXPECT_FALSE(shown.cmykLinkMode);
  EXPECT_TRUE(rules.IsCmykLinkActive(false));
  EXPECT_FALSE(shown.method.enabled);
  EXPECT_EQ(shown.routes[kRouteCmyk], 8);
  EXPECT_EQ(rules.BuildInterlockMessage(), CmykDeviceLinkMessage(true) + "\n");
}

TEST_F(ColorSetupFixture, SourceModeRemembersTheSourceAcrossLinkMode) {
  shown.cmykSource.Select("Uncoated");
  rules.OnCmykSourceChanged("Uncoated");
  rules.SelectCmykLinkMode();
  rules.OnCmykSourceChanged("Link C2");
  EXPECT_EQ(shown.rememberedCmykSource, "Coated");  // the link's source
  EXPECT_EQ(shown.linkMark, "Press B");
  // Set by hand to something other than the link's source, so the return to source mode shows that
  // the remembered name is used and not the "Coated" the link left behind.
  shown.rememberedCmykSource = "Uncoated";
  rules.SelectCmykSourceMode();
  EXPECT_FALSE(shown.cmykLinkMode);
  EXPECT_EQ(shown.cmykSource.items, data.GetCmykProfileNames());
  EXPECT_EQ(shown.cmykSource.Shown(), "Uncoated");
  EXPECT_EQ(shown.linkMark, "");
  EXPECT_TRUE(shown.method.enabled);
}

TEST_F(ColorSetupFixture, SourcesThatSkipConversionRouteAround) {
  struct Case {
    const char* source;
    int route;
    int upper;
  } cases[] = {{"None", 6, 9}, {"Match Copy", 7, 12}, {"Uncoated", 5, 0}};
  // The rows share one state on purpose: the first two empty the method list, and the third shows
  // that a converting source fills it again.
  for (const Case& c : cases) {
    shown.cmykSource.Select(c.source);
    rules.OnCmykSourceChanged(c.source);
    rules.UpdateCmykRoute();
    EXPECT_EQ(shown.routes[kRouteCmyk], c.route) << c.source;
    EXPECT_EQ(shown.upperSubRoute, c.upper) << c.source;
    bool converts = c.route == 5;
    EXPECT_EQ(shown.method.enabled, converts) << c.source;
    EXPECT_EQ(shown.method.selection == -1, !converts) << c.source;
  }
}

TEST_F(ColorSetupFixture, BothLinkModesOutOfForceHintOnce) {
  rules.SelectCmykLinkMode();
  rules.SelectRgbLinkMode();
  EXPECT_TRUE(shown.rgbLinkMode && shown.cmykLinkMode);
  // Both sides show a link that ends in Press A while the output is Press C. The hint fits both,
  // and appears once.
  EXPECT_EQ(rules.BuildInterlockMessage(), DeviceLinkActivateHint() + "\n");
}

TEST_F(ColorSetupFixture, BothLinkModesFollowTheOutputProfile) {
  rules.SelectCmykLinkMode();
  rules.SelectRgbLinkMode();
  ChooseOutput("Press B");
  EXPECT_EQ(shown.cmykSource.Shown(), "Link C2");
  // Marks which links end in the chosen output: Link C1 goes to Press A and Link C2 to Press B.
  // The selection moves to the matching link, while the RGB list, with nothing that matches, has
  // its one entry marked unavailable.
  EXPECT_EQ(shown.cmykSource.available, (std::vector<bool>{false, true}));
  EXPECT_EQ(shown.rgbSource.available, (std::vector<bool>{false}));
  EXPECT_EQ(shown.linkMark, "Press B");
  EXPECT_EQ(shown.rememberedCmykSource, "Coated");

  ChooseOutput("Press C");  // no link ends here
  EXPECT_EQ(shown.cmykSource.available, (std::vector<bool>{false, false}));
  EXPECT_EQ(shown.cmykSource.Shown(), "Link C1");  // the first link of each list
  EXPECT_EQ(shown.rgbSource.Shown(), "Link R1");
  EXPECT_EQ(shown.rememberedCmykSource, "Coated");
  // Entering link mode marks the output of the link shown, but an output change that no link
  // matches clears the mark, even though the list falls back to Link C1.
  EXPECT_EQ(shown.linkMark, "");
}

TEST_F(ColorSetupFixture, RgbGrayProcessingExcludesSeparation) {
  shown.rgbGray.Select("Text and Graphics");
  data.Working().kOnlyGrayRGB = "Text and Graphics";
  data.Working().rgbSep = 0;
  String m = rules.BuildInterlockMessage();
  EXPECT_TRUE(m.EndsWith(RgbGrayMessage())) << m;

  data.Working().rgbSep = 1;
  shown.separate = true;
  rules.SyncLinkState();
  // When both are on, gray processing wins and separation is cleared in the record and on the tile
  // alike.
  EXPECT_EQ(data.Working().rgbSep, 0);
  EXPECT_FALSE(shown.separate);

  // With gray processing off the separation stays, and locks RGB gray off.
  shown.rgbGray.Select("Off");
  data.Working().kOnlyGrayRGB = "Off";
  data.Working().rgbSep = 1;
  rules.SyncLinkState();
  EXPECT_TRUE(shown.separate);
  // SyncLinkState brings the separation tile in line with the record; the gray tile is locked by
  // the route update.
  rules.UpdateRgbRoute();
  EXPECT_FALSE(shown.rgbGray.enabled);
  EXPECT_TRUE(rules.BuildInterlockMessage().EndsWith(SeparateRgbMessage()));
}

TEST_F(ColorSetupFixture, RgbLinkInForceClearsSeparationAndEmbedded) {
  data.Working().rgbSep = 1;
  ChooseOutput("Press A");
  rules.SyncLinkState();
  // Gray processing is off in this test, so it is the link from sRGB to Press A that clears the
  // separation.
  EXPECT_EQ(data.Working().rgbSep, 0);
  EXPECT_EQ(data.Working().embeddedRGB, 0);
  EXPECT_EQ(shown.routes[kRouteRgb], 8);
}

TEST_F(ColorSetupFixture, NoLinksNoGrayNoMessage) {
  kit.options.deviceLinks.clear();
  kit.options.kOnlyGrayRGBNames.clear();
  kit.options.kOnlyGrayRGBValues.clear();
  data.Load();
  shown.rgbGray.Fill({});
  // Filling the list with nothing isn't enough; this flag tells the rules that the RGB gray
  // control isn't offered at all.
  shown.rgbGrayOffered = false;
  rules.SyncLinkState();
  EXPECT_EQ(rules.BuildInterlockMessage(), "");
  rules.RefreshDeviceLinks();
  EXPECT_FALSE(shown.cmykLinkButtonEnabled);
  EXPECT_FALSE(shown.rgbLinkButtonEnabled);
}

TEST_F(ColorSetupFixture, EmptiedLinkListReturnsTheFlowToSourceMode) {
  rules.SelectCmykLinkMode();
  kit.options.deviceLinks = {Link("Link R1", "sRGB", "Press A", false)};
  data.Load();
  // Loading changes the data only. It is this call that notices the CMYK side has no links left,
  // leaves link mode, disables its button and brings back the remembered source.
  rules.RefreshDeviceLinks();
  EXPECT_FALSE(shown.cmykLinkMode);
  EXPECT_FALSE(shown.cmykLinkButtonEnabled);
  EXPECT_EQ(shown.cmykSource.Shown(), "Coated");
}

TEST_F(ColorSetupFixture, SelectDeviceLinkMarksItsOutput) {
  rules.SelectCmykLinkMode();
  rules.SelectDeviceLink("Link C2", true);
  EXPECT_EQ(shown.cmykSource.Shown(), "Link C2");
  // The mark follows the chosen link, not the output tile, which still shows Press C. A name that
  // isn't in the output list clears the mark.
  EXPECT_EQ(shown.linkMark, "Press B");
  rules.SetLinkMark("Not listed");
  EXPECT_EQ(shown.linkMark, "");
}

TEST(ColorSetupMessages, InterlockMessageTable) {
  InterlockInputs none;
  EXPECT_EQ(BuildInterlockMessage(none), "");
  InterlockInputs rgb;
  rgb.hasRgbLinks = true;
  rgb.rgbInForce = true;
  rgb.rgbGrayValue = "OFF";
  EXPECT_EQ(BuildInterlockMessage(rgb), RgbDeviceLinkMessage() + "\n");
  rgb.hasCmykLinks = true;
  rgb.cmykLinkMode = true;  // out of force, no hint yet
  // The message has one line per rule, each ending in a line break, with the link in force ahead
  // of the hint.
  EXPECT_EQ(BuildInterlockMessage(rgb), RgbDeviceLinkMessage() + "\n" + DeviceLinkActivateHint() + "\n");
  InterlockInputs links;  // in force but no links of that side: nothing
  links.rgbInForce = links.cmykInForce = true;
  EXPECT_EQ(BuildInterlockMessage(links), "");
}

}  // namespace

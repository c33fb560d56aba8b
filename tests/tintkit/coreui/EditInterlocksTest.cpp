// The advanced edit dialog's interlocks over its pages' state, with the
// colour table of the flow's tests: CMYK links to Press A and Press B, one
// RGB link to Press A.
#include <gtest/gtest.h>

#include "tests/quillset/ui/colour/ColourTables.h"

#include <algorithm>
#include <string>

#include "tintkit/coreui/EditInterlocks.h"

namespace edittest {
namespace {

using colourtest::Link;
using colourtest::Texts;

// Plays the job's side for the rules: it serves the settings and options a test puts in its
// fields, logs the questions and commits it gets, and refuses just what the test lists. Commits
// are kept but never written back to current.
class RecordingKit : public ITintkit2 {
 public:
  TintkitSettings current;
  TintkitOptions options;
  // Code and display text pairs that WouldConflict answers true for. They are separate from the
  // conflict flag below, so a test of a refused commit sets both.
  std::vector<std::pair<int32_t, std::string>> conflicting;
  bool conflict = false;
  std::vector<std::string> calls;
  std::vector<TintkitSettings> committed;

  int32_t GetDefaultSettings(TintkitSettings& s) override {
    s = current;
    // The defaults are the current settings with this one field forced to 1, which lets a test see
    // black point compensation come from the defaults.
    s.blackPointCompCMYK = 1;
    return 0;
  }
  int32_t GetCurrentSettings(TintkitSettings& s) override {
    s = current;
    return 0;
  }
  int32_t ApplySettings(TintkitSettings&, int32_t) override { return 0; }
  int32_t GetOptions(TintkitOptions& o) override {
    o = options;
    return 0;
  }
  bool WouldConflict(int32_t code, const String& text) override {
    calls.push_back("conflict " + std::to_string(code) + " " + text.ToStdString());
    // Code and text must both match exactly: with {kTintOutProfile, "Press B"} listed, "Press A"
    // under the same code is no conflict.
    return std::find(conflicting.begin(), conflicting.end(), std::make_pair(code, text.ToStdString())) !=
           conflicting.end();
  }
  bool ApplySettingsChecked(TintkitSettings& s) override {
    calls.push_back("commit");
    // Stores a copy, so the record keeps what was sent even if the caller changes its settings
    // afterwards.
    committed.push_back(s);
    return conflict;
  }
  int32_t GetCalibration(const String&, String&, String&) override { return 0; }
  int32_t GetCalibrationList(const String&, wxArrayString&, wxArrayString&, std::vector<int32_t>&) override {
    return 0;
  }
  int32_t GetInitialSetting() override { return 0; }
  UILanguageManager* GetLanguageManager() override { return nullptr; }
};

class EditFixture : public ::testing::Test {
 protected:
  // Fills the kit before data.Load(), because data was built while the kit was still empty. The
  // shown state is then set by hand to agree with the current settings.
  void SetUp() override {
    TintkitOptions& o = kit.options;
    // Names and values are parallel lists paired by index, so "Uncoated" goes with "UNCOATED".
    // Keep their lengths and order in step when adding an entry.
    o.simulationNames = Texts({"Coated", "Uncoated", "Match Copy"});
    o.simulationValues = Texts({"COATED", "UNCOATED", "MATCHCOPY"});
    o.rgbOverrideNames = Texts({"sRGB", "Wide RGB"});
    o.rgbOverrideValues = Texts({"SRGB", "WIDE"});
    o.outProfileNames = Texts({"Press A", "Press B", "Press C"});
    o.outProfileValues = Texts({"PA", "PB", "PC"});
    o.simSpeedNames = Texts({"Full", "Fast"});
    o.simSpeedValues = Texts({"S4X4", "FAST"});
    o.kOnlyGrayRGBNames = Texts({"Off", "Text and Graphics"});
    o.kOnlyGrayRGBValues = Texts({"OFF", "TEXTGRAPHICS"});
    o.kOnlyGrayCMYKNames = o.kOnlyGrayRGBNames;
    o.kOnlyGrayCMYKValues = o.kOnlyGrayRGBValues;
    // Each link gives its name, source, output and whether it is CMYK. No link leads to Press C,
    // so with the starting output no link can be in force.
    o.deviceLinks = {Link("Link C1", "Coated", "Press A", true), Link("Link R1", "sRGB", "Press A", false),
                     Link("Link C2", "Uncoated", "Press B", true)};
    kit.current.simulation = "Coated";
    kit.current.rgbOverride = "Wide RGB";
    kit.current.outProfile = "Press C";
    data.Load();
    s.cmykSource.Fill(o.simulationNames);
    s.cmykSource.Select("Coated");
    s.rgbSource.Fill(o.rgbOverrideNames);
    s.rgbSource.Select("Wide RGB");
    s.output.Fill(o.outProfileNames);
    s.output.Select("Press C");
    s.method.Fill(o.simSpeedNames);
    s.method.Select("Full");
    s.rgbGray.Fill(o.kOnlyGrayRGBNames);
    s.rgbGray.Select("Off");
    s.cmykGray.Fill(o.kOnlyGrayCMYKNames);
    s.cmykGray.Select("Off");
    s.rememberedCmykSource = "Coated";
    s.rememberedRgbSource = "Wide RGB";
  }
  void ChooseOutput(const char* name) { rules.OnOutputProfileChanged(name); }

  // Declaration order matters: data takes the kit's address and rules takes data and s, so each
  // must be built after what it uses. The true passed to data is the mode in which commits happen;
  // ServerModeNeverCommits passes false.
  RecordingKit kit;
  ColorSetupData data{&kit, true};
  EditShownState s;
  EditInterlocks rules{data, s};
};

// Uncoated with Press C fits neither CMYK link, so the first is taken: Link C1, which brings Press
// A as the linked output and Coated as the remembered source. Choosing Link C2 changes the
// remembered source to Uncoated, which is what source mode then selects.
TEST_F(EditFixture, DeviceLinkWithoutAMatchTakesTheFirstAndItsOutput) {
  s.cmykSource.Select("Uncoated");
  rules.SelectCmykLinkMode();
  EXPECT_EQ(s.cmykSource.items, Texts({"Link C1", "Link C2"}));
  EXPECT_EQ(s.cmykSource.Shown(), "Link C1");
  EXPECT_EQ(s.linkedProfile, "Press A");
  EXPECT_EQ(s.rememberedCmykSource, "Coated");

  rules.OnCmykSourceChanged("Link C2");
  s.cmykSource.Select("Link C2");
  rules.SelectCmykSourceMode();  // back to the last link's source
  EXPECT_EQ(s.cmykSource.items, data.GetCmykProfileNames());
  EXPECT_EQ(s.cmykSource.Shown(), "Uncoated");
  EXPECT_EQ(s.linkedProfile, "");
}

// Separation, embedded RGB and gray are all switched on first, so the test shows the link clearing
// them as well as disabling them. The link comes into force only when the output becomes Press A,
// the one Link R1 leads to.
TEST_F(EditFixture, RgbLinkInForceLocksSeparationEmbeddedAndGray) {
  s.separate.checked = true;
  s.rgbEmbedded.checked = true;
  s.rgbGray.Select("Text and Graphics");
  s.cmykSource.Select("Uncoated");  // no CMYK link in force
  rules.SelectRgbLinkMode();
  s.output.Select("Press A");
  rules.OnOutputProfileChanged("Press A");
  EXPECT_TRUE(rules.IsRgbLinkActive(true));
  EXPECT_FALSE(s.separate.enabled);
  EXPECT_FALSE(s.separate.checked);
  EXPECT_FALSE(s.rgbEmbedded.enabled);
  EXPECT_FALSE(s.rgbEmbedded.checked);
  EXPECT_FALSE(s.rgbGray.enabled);
  EXPECT_EQ(s.rgbGray.Shown(), "Off");
  EXPECT_EQ(s.linkedProfile, "Press A");
  EXPECT_EQ(s.interlockMessage, RgbDeviceLinkMessage() + "\n");
}

// With one flow in link mode an output change re-runs the interlocks with
// the dialog's modes, so a link in force is seen as one.
TEST_F(EditFixture, OutputChangeKeepsTheDialogsLinkModes) {
  rules.SelectCmykLinkMode();
  s.output.Select("Press A");
  rules.OnOutputProfileChanged("Press A");
  EXPECT_TRUE(rules.IsCmykLinkActive(true));
  EXPECT_FALSE(s.processingEnabled);
  EXPECT_EQ(s.method.selection, -1);
  EXPECT_FALSE(s.paperSim.enabled);
  EXPECT_FALSE(s.cmykGray.enabled);
  EXPECT_EQ(s.interlockMessage, CmykDeviceLinkMessage(true) + "\n");
}

// The output is still Press C while both chosen links lead to Press A. Both flows therefore need
// the same hint, and the exact comparison fails if it appears twice.
TEST_F(EditFixture, BothLinksOutOfForceHintOnce) {
  rules.SelectCmykLinkMode();
  rules.SelectRgbLinkMode();
  rules.UpdateInterlocks(true, true);
  EXPECT_EQ(s.interlockMessage, DeviceLinkActivateHint() + "\n");
}

TEST_F(EditFixture, BothLinkModesANewCmykLinkWithAnAvailableRgbEntryClearsTheMark) {
  rules.SelectCmykLinkMode();
  rules.SelectRgbLinkMode();
  s.output.Select("Press A");
  rules.OnOutputProfileChanged("Press A");
  EXPECT_EQ(s.linkedProfile, "Press A");
  // The case depends on the RGB entry still being available. Link C2 leads to Press B while Link
  // R1 leads to Press A, so no single output can be marked for both and the mark is emptied.
  ASSERT_TRUE(s.rgbSource.SelectedAvailable());
  rules.OnCmykSourceChanged("Link C2");
  EXPECT_EQ(s.linkedProfile, "");
  EXPECT_EQ(s.rememberedCmykSource, "Uncoated");
}

// A selection of -1 means no method is shown. Leaving Match Copy has to select an entry again, or
// processing would be on with an empty method.
TEST_F(EditFixture, MatchCopyLeavesProcessingOffWithoutALink) {
  s.cmykSource.Select("Match Copy");
  rules.OnCmykSourceChanged("Match Copy");
  EXPECT_FALSE(s.processingEnabled);
  EXPECT_FALSE(s.method.enabled);
  EXPECT_EQ(s.method.selection, -1);
  s.cmykSource.Select("Uncoated");
  rules.OnCmykSourceChanged("Uncoated");
  EXPECT_TRUE(s.processingEnabled);
  EXPECT_EQ(s.method.Shown(), "Full");  // the first entry without a default
}

TEST_F(EditFixture, PaperSimulationFollowsTheMethod) {
  s.paperSim.checked = true;
  // Starts disabled so that the update has to bring the box back, the moment at which its check is
  // taken from the defaults, where the kit sets it to 1.
  s.blackPoint.enabled = false;
  s.method.Select("Full");
  rules.UpdatePaperSimulation();
  EXPECT_TRUE(s.paperSim.enabled);
  EXPECT_TRUE(s.blackPoint.checked);  // from the defaults when it comes back
  s.method.Select("Fast");
  rules.UpdatePaperSimulation();
  EXPECT_FALSE(s.paperSim.enabled || s.paperSim.checked || s.blackPoint.checked);
}

// On the second pass both choices are on, since gray still shows "Text and Graphics" when
// separation is checked. Separation wins: gray falls back to "Off" and is disabled, although gray
// had disabled separation on the first pass.
TEST_F(EditFixture, RgbGrayProcessingAndSeparationExcludeEachOther) {
  s.rgbGray.Select("Text and Graphics");
  rules.UpdateInterlocks(false, false);
  EXPECT_FALSE(s.separate.enabled);
  EXPECT_TRUE(s.rgbGray.enabled);
  EXPECT_TRUE(s.interlockMessage.EndsWith(RgbGrayMessage()));

  s.separate.checked = true;  // a checked separation turns RGB gray off
  rules.UpdateInterlocks(false, false);
  EXPECT_EQ(s.rgbGray.Shown(), "Off");
  EXPECT_FALSE(s.rgbGray.enabled);
  EXPECT_TRUE(s.separate.enabled && s.separate.checked);
  EXPECT_TRUE(s.interlockMessage.EndsWith(SeparateRgbMessage()));
}

TEST_F(EditFixture, CommitShowsTheDialogCopyWhereTheJobRefuses) {
  // Read before the page is changed, so the copy still holds Press C and spot off, the values
  // shown again after a refusal.
  TintkitSettings copy = rules.ReadSettings();
  s.output.Select("Press B");
  s.method.Select("Fast");
  s.spot.checked = true;
  kit.conflict = true;
  // Only these two are refused. The commit itself still carries Press B; afterwards output and
  // spot go back to the copy, while the method, not listed here, stays at "Fast".
  kit.conflicting = {{kTintOutProfile, "Press B"}, {kTintSpotColors, "ON"}};
  EXPECT_TRUE(rules.CommitPageValues(copy));
  EXPECT_EQ(kit.committed.back().outProfile, "Press B");
  EXPECT_EQ(s.output.Shown(), "Press C");
  EXPECT_EQ(s.method.Shown(), "Fast");
  EXPECT_FALSE(s.spot.checked);
}

// Uses its own data object but the fixture's shown state and kit, so an empty committed list
// proves that nothing reached the kit.
TEST_F(EditFixture, ServerModeNeverCommits) {
  ColorSetupData server(&kit, false);
  server.Load();
  EditInterlocks serverRules(server, s);
  EXPECT_FALSE(serverRules.CommitPageValues(server.Working()));
  EXPECT_TRUE(kit.committed.empty());
}

// Marks follow the order of the output names, so Press B, the second of three, gives false, true,
// false. Conflicts are asked for by display text, not by the value "PB". The spot colour code
// yields an empty list rather than a list of false marks.
TEST_F(EditFixture, ConflictMarksPerDisplayText) {
  kit.conflicting = {{kTintOutProfile, "Press B"}};
  EXPECT_EQ(rules.MarkConflictingChoices(kTintOutProfile), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(rules.MarkConflictingChoices(kTintSpotColors), std::vector<bool>{});
}

// Settings hold a source profile and not a link name, so Link C2 is read back as its source,
// Uncoated. With no method selected, the working value of simSpeed is kept instead of being
// overwritten with an empty text.
TEST_F(EditFixture, ReadSettingsGivesALinksSourceProfile) {
  rules.SelectCmykLinkMode();
  s.cmykSource.Select("Link C2");
  s.method.selection = -1;
  TintkitSettings r = rules.ReadSettings();
  EXPECT_EQ(r.simulation, "Uncoated");
  EXPECT_EQ(r.simSpeed, data.Working().simSpeed);  // an empty method is not written
}

}  // namespace
}  // namespace edittest

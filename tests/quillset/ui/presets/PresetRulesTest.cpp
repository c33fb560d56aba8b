// The preset choice's window-free rules: the list a fill builds, the look-ups
// over its entries, device indices, time stamps, the rename chain, the lines
// of a description and the save dialog's name rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/DialogResult.h"
#include "quillset/ui/presets/PresetRules.h"

namespace preset_rules_test {
namespace {

using namespace qvpresets;

std::string U(const String& s) { return std::string(s.utf8_str()); }

std::vector<std::string> U(const std::vector<String>& list) {
  std::vector<std::string> out;
  for (const String& s : list) out.push_back(U(s));
  return out;
}

PresetTexts Texts() {
  PresetTexts t;
  t.save = L"Save Preset...";
  t.manage = L"Manage Local Presets...";
  t.factory = L"Factory Default";
  t.deflt = L"Default";
  t.localHeader = HeaderText(L"", L"Local Presets", 3);
  t.serverHeader = HeaderText(L"", L"Server Presets", 2);
  return t;
}

TEST(PresetList, FillListsActionsResetsThenSortedServerAndLocalSections) {
  PresetListParts parts;
  parts.listDefault = true;
  parts.serverSupported = true;
  parts.serverNames = {L"glossy", L"Bulk"};
  parts.localNames = {L"b", L"a", L"B"};
  EXPECT_EQ(U(BuildPresetEntries(parts, Texts())),
            (std::vector<std::string>{"Save Preset...", "Manage Local Presets...", "Factory Default", "Default",
                                      "Server Presets--", "   Bulk", "   glossy", "Local Presets---", "   a", "   B",
                                      "   b"}));
  EXPECT_EQ(U(HeaderText(L"P1 ", L"Local Presets", 83)).size(), std::string("P1 Local Presets").size() + 83);

  // Offline, without server support and without local presets: no Default,
  // no sections (server names alone do not make one).
  PresetListParts plain;
  plain.serverNames = {L"glossy"};
  EXPECT_EQ(U(BuildPresetEntries(plain, Texts())),
            (std::vector<std::string>{"Save Preset...", "Manage Local Presets...", "Factory Default"}));
  // A tab's list: the two actions, then its saved presets, sorted, with no
  // resets and no sections.
  PresetListParts tab = parts;
  tab.showPresets = false;
  EXPECT_EQ(U(BuildPresetEntries(tab, Texts())),
            (std::vector<std::string>{"Save Preset...", "Manage Local Presets...", "   a", "   B", "   b"}));
  tab.localNames.clear();
  EXPECT_EQ(BuildPresetEntries(tab, Texts()).size(), 2u);
}

// The entries of one fill, with a server and a local preset of one name.
class PresetEntries : public ::testing::Test {
 protected:
  const PresetTexts texts = Texts();
  const std::vector<String> entries{L"Save Preset...", L"Manage Local Presets...", L"Factory Default",
                                    texts.serverHeader, L"   Glossy", L"   Bulk", texts.localHeader,
                                    L"   glossy", L"   Mine"};
};

TEST_F(PresetEntries, EntryTextsAndPresetEntriesFollowTheThresholdAndTheSelection) {
  EXPECT_EQ(U(EntryText(entries, 4)), "Glossy");
  EXPECT_EQ(U(EntryText(entries, 2)), "Factory Default");
  EXPECT_EQ(U(EntryText(entries, -1)), "");
  EXPECT_EQ(U(EntryText(entries, 99)), "");
  EXPECT_EQ(U(EntryText({L" a"}, 0)), "") << "an indent shorter than three blanks leaves nothing";

  const int threshold = PresetThreshold(true, false);
  EXPECT_EQ(threshold, 3);
  EXPECT_EQ(PresetThreshold(true, true), 4);
  EXPECT_EQ(PresetThreshold(false, false), 2);
  EXPECT_FALSE(IsPresetEntry(entries, 2, 4, threshold, texts)) << "Factory Default lies below the threshold";
  EXPECT_TRUE(IsPresetEntry(entries, 4, 4, threshold, texts));
  // The selected entry's text decides, not the index's.
  EXPECT_FALSE(IsPresetEntry(entries, 4, 3, threshold, texts)) << "a header is selected";
  EXPECT_FALSE(IsPresetEntry(entries, 4, -1, threshold, texts)) << "nothing is selected";
}

TEST_F(PresetEntries, SectionLookUpsTellTheServerPresetFromTheLocalOneOfItsName) {
  int position = -7;
  // The last entry of the name wins: the local one.
  EXPECT_FALSE(IsInServerSection(entries, L"GLOSSY", position, false, -1, false, texts));
  EXPECT_EQ(position, 7);
  position = -7;
  EXPECT_TRUE(IsInServerSection(entries, L"glossy", position, true, 4, false, texts)) << "the selected one";
  EXPECT_EQ(position, 4);
  position = -7;
  EXPECT_FALSE(IsInServerSection(entries, L"None", position, false, -1, false, texts));
  EXPECT_EQ(position, -7) << "kept when nothing matched";

  position = -1;
  EXPECT_TRUE(FindServerPresetEntry(entries, L"glossy", position, false, texts));
  EXPECT_EQ(position, 4);
  EXPECT_FALSE(FindServerPresetEntry(entries, L"Mine", position, false, texts)) << "a local preset only";
  // Without a server header there is no server section.
  const std::vector<String> local{L"Save Preset...", L"Manage Local Presets...", L"Factory Default",
                                  texts.localHeader, L"   Mine"};
  EXPECT_FALSE(FindServerPresetEntry(local, L"Mine", position, false, texts));
  EXPECT_FALSE(IsInServerSection(local, L"Mine", position, false, -1, false, texts));

  EXPECT_TRUE(FindEntry(entries, L"factory default", position));
  EXPECT_EQ(position, 2);
  EXPECT_FALSE(FindEntry(entries, L"Glossy", position)) << "whole texts: the indent counts";

  // A fill selects the last entry of the name: the local preset.
  EXPECT_EQ(MatchFilledEntry(entries, L"Glossy"), 7);
  EXPECT_EQ(MatchFilledEntry(entries, L"bulk"), 5);
  EXPECT_EQ(MatchFilledEntry(entries, L"Nothing"), -1);
  EXPECT_EQ(MatchFilledEntry(entries, L""), -1);
}

TEST(PresetValues, DeviceIndicesTimeStampsAndNames) {
  struct Case {
    KeyValuePairList settings;
    int32_t device;
  } cases[] = {
      {{}, 0},
      {{KeyValuePair(L"TimeStamp", L"5"), KeyValuePair(L"device_index", L"3")}, 3},
      {{KeyValuePair(L"Device_Index", L"x")}, 0},
      {{KeyValuePair(L"Device_Index", L"2"), KeyValuePair(L"Device_Index", L"4")}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPresetDeviceIndex(c.settings), c.device);

  // Past 2^31 seconds the stamp is still the time.
  EXPECT_EQ(U(PresetTimeStampText(INT64_C(2147483653))), "2147483653");
  EXPECT_EQ(U(PresetTimeStampText(1700000000)), "1700000000");
  EXPECT_EQ(U(PresetTimeStampText(-5)), "-1");

  EXPECT_TRUE(ContainsPresetName({L"Office", L"Home"}, L"office"));
  EXPECT_FALSE(ContainsPresetName({L"Office"}, L"Offic"));
}

TEST(PresetRenames, AChainOfRenamesFollowsTheFirstNameToTheLast) {
  RenameChain chain;
  chain.Record(L"B", L"A");
  chain.Record(L"C", L"B");
  EXPECT_EQ(U(chain.firstOld), "A");
  EXPECT_EQ(U(chain.lastNew), "C");
  EXPECT_EQ(U(chain.Follow(L"A")), "C");
  EXPECT_EQ(U(chain.Follow(L"X")), "X");
  // A rename of another preset starts a new chain.
  chain.Record(L"Z", L"Y");
  EXPECT_EQ(U(chain.Follow(L"A")), "A");
  EXPECT_EQ(U(chain.Follow(L"Y")), "Z");
  chain.Clear();
  EXPECT_EQ(U(chain.Follow(L"")), "");
}

TEST(PresetDescription, ValueLinesAndHeadingsInTheLanguagesWordOrder) {
  EXPECT_EQ(U(FormatValueLine(L"Duplex", L"On", L":")), "   Duplex: On");
  EXPECT_EQ(U(FormatValueLine(L"Duplex:", L"On", L":")), "   Duplex: On") << "no second colon";
  EXPECT_EQ(U(FormatValueLine(L"Duplex\uFF1A", L"On", L"\uFF1A")), "   Duplex\uFF1A On");
  struct Case {
    const wchar_t* language;
    const char* heading;
  } cases[] = {
      {L"en", "Layout Settings:"},  {L"fr", "Settings Layout:"}, {L"ES", "Settings Layout:"},
      {L"sv", "Settings: Layout"},  {L"pt_br", "Settings: Layout"}, {L"pl", "Layout - Settings:"},
      {L"ja", "Layout Settings:"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U(GroupHeading(c.language, L"Layout", L"Settings", L":", L"-")), c.heading) << U(c.language);
}

TEST(PresetNames, TypedCharactersAndReservedNames) {
  struct Chars {
    const wchar_t* text;
    int first;
  } chars[] = {
      {L"Office_1-a", -1}, {L"\u00C9t\u00E9", -1}, {L"\u30AA\u30FC", -1}, {L"a b", 1},
      {L"a.b", 1},         {L"/x", 0},            {L"x&", 1},             {L"", -1},
  };
  for (const Chars& c : chars) EXPECT_EQ(FirstDisallowedCharacter(c.text), c.first) << U(c.text);

  EXPECT_EQ(U(TrimPresetName(L"  a b \t ")), "a b \t") << "blanks only";
  EXPECT_EQ(U(QuotedPresetName(TrimPresetName(L"   "))), "\"()\"");
  struct Names {
    const wchar_t* name;
    bool server;
    bool valid;
  } names[] = {
      {L"", false, false},        {L"default", false, false},  {L"DEFAULT", true, false},
      {L"manage local PRESETS", false, false}, {L"Save Preset", true, false},
      {L"custom", false, true},   {L"Custom", true, false},    {L"Factory Default", false, true},
      {L"Office", true, true},
  };
  for (const Names& n : names) EXPECT_EQ(IsValidPresetName(n.name, n.server), n.valid) << U(n.name);
}

TEST(PresetExchange, ExportPathsAndTheFrenchWildcard) {
  struct Case {
    const wchar_t* chosen;
    const char* written;
  } cases[] = {
      {L"/tmp/out", "/tmp/out.xml"},         {L"/tmp/out.XML", "/tmp/out.XML"},
      {L"/tmp/out.txt", "/tmp/out.txt.xml"}, {L"/tmp/a.d/out", "/tmp/a.d/out.xml"},
      {L"/tmp/out.xml", "/tmp/out.xml"},
  };
  for (const Case& c : cases) EXPECT_EQ(U(ExportPathWithXml(c.chosen)), c.written) << U(c.chosen);

  EXPECT_EQ(U(FrenchWildcard(L"Fichiers XML (*.xml)|*.xml")), "Fichiers XML .xml (*.xml)|*.xml");
  EXPECT_EQ(U(FrenchWildcard(L"Fichiers .xml  (*.xml)|*.xml")), "Fichiers  .xml (*.xml)|*.xml");
  EXPECT_EQ(U(FrenchWildcard(L"*.xml")), "*.xml") << "no description, nothing to move";
}

TEST(PresetExchange, ImportedNamesPassTheTypedNameChecks) {
  EXPECT_TRUE(IsAcceptableImportedName(L"Office_1"));
  EXPECT_TRUE(IsAcceptableImportedName(String(64, L'a')));
  for (const wchar_t* refused : {L"", L" Office", L"Of fice", L"Default", L"a/b", L"Save Preset", L"x\ty"})
    EXPECT_FALSE(IsAcceptableImportedName(refused)) << U(refused);
  EXPECT_FALSE(IsAcceptableImportedName(String(65, L'a')));
}

TEST(PresetExchange, ImportAnswersApplyToTheRemainingDuplicates) {
  // Yes with the box: one question, every duplicate replaced.
  ImportAnswers all;
  ASSERT_TRUE(all.Asks());
  EXPECT_TRUE(all.Answer(5103, true));
  EXPECT_FALSE(all.Asks());
  EXPECT_TRUE(all.Replaces());
  // No with the box: every duplicate kept without asking.
  ImportAnswers none;
  EXPECT_TRUE(none.Answer(5104, true));
  EXPECT_FALSE(none.Asks());
  EXPECT_FALSE(none.Replaces());
  // Without the box the question comes again; a Yes then a No.
  ImportAnswers each;
  EXPECT_TRUE(each.Answer(5103, false));
  EXPECT_TRUE(each.Asks());
  EXPECT_TRUE(each.Replaces());
  EXPECT_TRUE(each.Answer(5104, false));
  EXPECT_FALSE(each.Replaces());
  // Cancel, or the close box, stops.
  EXPECT_FALSE(each.Answer(ID_DIALOG_CANCEL, true));
}

}  // namespace
}  // namespace preset_rules_test

/*
 * Feeds small printer descriptions to the reader and checks the model that comes out: panes,
 * settings with their options and defaults, constraints, preference masks, custom sizes and fonts.
 * The helpers at the top build the text of a setting block, most tests pass such text to LoadPpd
 * and query the returned ZQControlInfo, and a few drive ZQParser or the file loader directly. The
 * reader works through the text in order, so many cases end with a plain *ColorDevice line whose
 * flag shows that the lines before it were consumed exactly and not one line too far. Several
 * inputs are loaded under different hosts, languages or file extensions, because these change
 * which settings are made and under which keys.
 */
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQParserTokenText.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

// Declares the two panes that the tests refer to. Block puts its settings in KDMedia, and the
// sub-pane test hangs its entries under KDFinishing, so renaming either pane here means changing
// those places too.
const char* const kHeader =
    "*PPD-Adobe: \"4.3\"\n"
    "*%ZqnGroupName KDMedia/Media: Pane\n"
    "*%ZqnGroupName KDFinishing/Finishing: Pane\n";

// A setting block with options in the media pane.
std::string Block(const std::string& key, const std::string& flags, const std::string& options,
                  const std::string& kind = "PickOne", const std::string& def = "A") {
  // The key comes in with its asterisk, and the name without it is needed for the text and the
  // default line: "*ZQA" gives "ZQA" and so "*DefaultZQA". An empty key would make substr throw.
  std::string k = key.substr(1);
  // Empty flags leave the line as "*%ZqnFlags *ZQA" with no blank after the key, which is the form
  // for a setting without any flag word.
  std::string s = "*%ZqnFlags " + key + (flags.empty() ? "" : " " + flags) + "\n";
  s += "*%ZqnGroup x KDMedia/Media:\n";
  s += "*OpenUI " + key + "/" + k + " Text: " + kind + "\n";
  s += "*OrderDependency: 10 AnySetup " + key + "\n";
  // The default is written as given and is not checked against the options. Callers whose options
  // do not include "A" pass their own default, or leave it when the default does not matter to the
  // test.
  s += "*Default" + k + ": " + def + "\n";
  s += options;
  s += "*CloseUI: " + key + "\n";
  return s;
}

// Gives each name one line with an empty quoted value. For "*ZQA" and "B" the line is: *ZQA B/B
// Text: "", so the option's keyword is "B" and its display text "B Text".
std::string Options(const std::string& key, std::initializer_list<const char*> names) {
  std::string s;
  for (const char* n : names) s += key + " " + n + "/" + n + " Text: \"\"\n";
  return s;
}

// Callers test the pointer before using it, or hand it to Keys, which copes with null.
ZQOptionControl* OptionSetting(ZQControlInfo& m, const char* key) { return m.FindOptionControl(key); }

// Lists the option keywords in the setting's own order, so comparisons also check the order. A
// null setting gives an empty list, which makes a comparison fail instead of ending the test
// program.
std::vector<String> Keys(const ZQOptionControl* o) {
  std::vector<String> keys;
  if (o)
    for (const ZQOption* opt : o->GetOptions()) keys.push_back(opt->GetKeyword());
  return keys;
}

// Hands back the text alone. A test that expects an empty default therefore has to check
// separately that the setting exists, as the notes test does for *Notes2.
String PPDDefault(ZQControlInfo& m, const char* key) {
  String v;
  m.GetPPDDefault(key, v);
  return v;
}

// ---- The keyword loop and the short keywords ----

TEST(Reader, EmptyFileReadsNothing) {
  ZQResult r = -1;
  auto m = LoadPpd("", ModelOptions(), &r);
  EXPECT_EQ(r, ZQ_OK);
  std::vector<String> keys;
  m->GetAllKeys(keys, true);
  EXPECT_TRUE(keys.empty());
}

TEST(Reader, MissingFileAndUnknownKindsFail) {
  auto m = NewModel(ModelOptions());
  EXPECT_EQ(m->LoadPrinterDescription("/nonexistent/printer.ppd", wxConvUTF8), ZQ_FAILED);
  qvtest::TempDir dir;
  // These files exist and hold a usable header, so the failure comes from the name: no extension,
  // an unknown one, an empty one after the dot, and "ppd" without a dot before it.
  for (const char* name : {"printer", "printer.txt", "printer.", "printerppd"}) {
    qvtest::WriteFile(dir.File(name), std::string(kHeader));
    EXPECT_EQ(m->LoadPrinterDescription(dir.File(name), wxConvUTF8), ZQ_FAILED) << name;
  }
  // The kind is taken from the text after the last dot without regard to case: "B.PPD" is kind 1,
  // and "c.b.xml" is kind 3 in spite of its earlier dot.
  EXPECT_EQ(ZQControlInfo::GetDescriptionFileKind("a/B.PPD"), 1);
  EXPECT_EQ(ZQControlInfo::GetDescriptionFileKind("x.pdd"), 2);
  EXPECT_EQ(ZQControlInfo::GetDescriptionFileKind("c.b.xml"), 3);
  // Text the converter refuses is not read.
  qvtest::WriteFile(dir.File("bad.ppd"), std::string("*ColorDevice: True\n\xff\xfe\xfd"));
  // The three bytes at the end cannot occur in UTF-8. The *ColorDevice line stands before them and
  // still has no effect, so a failed conversion must leave the model untouched and not half
  // filled.
  EXPECT_EQ(m->LoadPrinterDescription(dir.File("bad.ppd"), wxConvUTF8), ZQ_FAILED);
  EXPECT_FALSE(m->m_bColorDevice);
}

// A name past ASCII is opened by the bytes of its conversion (the file is
// written under its UTF-8 bytes): a character past ASCII, within the first
// eight characters, after them, or followed by sixteen more, is never narrowed.
TEST(Reader, NamesPastAsciiAreOpenedByTheirEncoding) {
  qvtest::TempDir dir;
  for (const wchar_t* name : {L"\u00e9.ppd", L"abcdefgh\u00e9ijk.ppd", L"abcdefghijklmnopq\u00e9.ppd",
                               L"\u00e9abcdefghijklmnopqrstuvwxyz.ppd"}) {
    const wxString path = dir.File(name);
    qvtest::WriteFile(path, std::string(kHeader) + "*ColorDevice: True\n");
    // The expectation follows the environment. Where the narrow form of the path equals its UTF-8
    // bytes the file must be found and read; where it differs, the load must fail and the flag
    // must stay false.
    const bool named = String(path).ToStdString() == std::string(path.utf8_str());
    auto m = NewModel(ModelOptions());
    EXPECT_EQ(m->LoadPrinterDescription(path, wxConvUTF8) == ZQ_OK, named) << path;
    EXPECT_EQ(m->m_bColorDevice, named) << path;
  }
}

// The value is compared exactly, with its case, so "true" and "TRUE" count as false.
TEST(Reader, ColorDeviceIsSetOnlyByTrue) {
  struct Case {
    const char* value;
    bool expected;
  };
  for (const Case& c : {Case{"True", true}, Case{"False", false}, Case{"true", false}, Case{"TRUE", false}}) {
    auto m = LoadPpd(std::string("*ColorDevice: ") + c.value + "\n");
    EXPECT_EQ(m->m_bColorDevice, c.expected) << c.value;
  }
  // A description that ends after the keyword still reads what came before.
  ZQResult r = -1;
  // The text stops right after the last keyword, without a value or a line end. The load still
  // succeeds, the 12 read before it is kept, and the keyword without a value leaves the flag
  // false.
  auto m = LoadPpd("*%ZqnSpecialOption *ZQTabMaxNum 12\n*ColorDevice", ModelOptions(), &r);
  EXPECT_EQ(r, ZQ_OK);
  EXPECT_EQ(m->GetTabMaxNum(), 12);
  EXPECT_FALSE(m->m_bColorDevice);
}

TEST(Reader, ShortKeywordsFillTheModelLists) {
  auto m = LoadPpd(
      "*Manufacturer: \"Acme Print\"\n"
      "*PCFileName: \"ACME4711.PPD\"\n"
      "*HWMargins: 12 14 16 18\n"
      "*%ZQShortcut *ZQ_COPIES\n"
      "*%ZQShortcut *PageSize\n"
      "*%ZqnSpecialOption *ZQCodeBase 7\n"
      "*%ZqnValue ZQMixedMedia[Driver]\n"
      "*%ZqnValue version: 12\n"
      "*%ZqnKeyAttribute *ZQMediaType[MediaKey]: True\n"
      "*%ZqnAttribute a[b]: c d\n"
      "*%PaperFeedDirection A4/A4: \"ShortEdge\"\n"
      "*%PaperFeedDirection A3/A3: LongEdge\n"
      "*%CustomPrintSize True\n");
  EXPECT_EQ(m->m_strOEM, "Acme Print");
  EXPECT_EQ(m->m_strPPDName, "ACME4711.PPD");
  EXPECT_EQ(m->m_strHWMargin, "12 14 16 18");
  // ZQ_COPIES is stored under the fixed text "*num copies", while the other shortcut keeps its key
  // as written. Code that looks up the copies shortcut has to use the stored text.
  EXPECT_EQ(m->m_szZQShortCutKeys, (std::vector<String>{"*num copies", "*PageSize"}));
  EXPECT_EQ(FindPairValue(m->m_szZQSpecialOptions, "*ZQCodeBase"), "7");
  // Two spellings of a value line end up in one list of pairs: the word in brackets after the name
  // is the value, and so is the word after a colon.
  EXPECT_EQ(FindPairValue(m->m_szZQKeyValues, "ZQMixedMedia"), "Driver");
  EXPECT_EQ(FindPairValue(m->m_szZQKeyValues, "version"), "12");
  // A key attribute is stored under the word in brackets, not under the setting's key:
  // "*ZQMediaType[MediaKey]: True" becomes the pair MediaKey and True.
  EXPECT_EQ(FindPairValue(m->m_szZQKeyValues, "MediaKey"), "True");
  // ShortEdge is stored as "1" and LongEdge as "0". The first stands in quotes and the second does
  // not, so both forms of the value must be read.
  EXPECT_EQ(FindPairValue(m->m_szShortEdgeFeed, "A4"), "1");
  EXPECT_EQ(FindPairValue(m->m_szShortEdgeFeed, "A3"), "0");
  EXPECT_TRUE(m->HasCustomPrintSize());
}

TEST(Reader, ReducedDescriptionKeepsTheManufacturerAndTheFont) {
  ModelOptions o;
  o.extension = "pdd";
  auto m = LoadPpd("*Manufacturer: \"Acme\"\n*DefaultFont: Courier\n*Font Times: Standard\n*End\n", o);
  EXPECT_EQ(m->m_zqPDL, 1);
  // With the pdd extension the lines of the text do not reach these fields: the model ends with
  // "Zqn" and "Helvetica" although the text says Acme and Courier, and the *Font line adds nothing
  // to the list.
  EXPECT_EQ(m->m_strOEM, "Zqn");
  EXPECT_EQ(m->m_strDefaultFont, "Helvetica");
  EXPECT_TRUE(m->m_szWatermarks.empty());
}

TEST(Reader, FeaturePanesAndHexEscapes) {
  const std::string text =
      "*%ZqnGroupName ZQScrollPane/Scroll: Pane\n"
      "*%ZqnGroupName KDMedia/Media  \t: Pane\n"
      "*%ZqnGroupName KDColor/Couleur<E9>: Pane\n";
  // Languages 0 and 11 lie outside the range 8 to 10 and the others cover it whole, so both of its
  // edges are tested.
  for (int lang : {0, 8, 9, 10, 11}) {
    ModelOptions o;
    o.lang = lang;
    auto m = LoadPpd(text, o);
    std::vector<StringPair> groups;
    for (const auto& g : m->GetGroupControl()->GetGroups()) groups.push_back(StringPair(g.name, g.title));
    // In languages 8 to 10 a hex escape in a title stays as it is written. Elsewhere <E9> becomes
    // the one character U+00E9.
    const String colour = lang >= 8 && lang <= 10 ? String("Couleur<E9>") : String(L"Couleur\u00e9");
    // Three pane lines give two groups: the ZQScrollPane line makes none. The blanks and the tab
    // before the colon are cut from the title "Media".
    EXPECT_EQ(groups, (std::vector<StringPair>{{"KDMedia", "Media"}, {"KDColor", colour}})) << lang;
  }
}

// A name line and the parent line after it work as a pair. KDTrim and KDFold have matching keys
// and are added, while KDPunch is followed by a parent line for KDOther and is dropped, which
// leaves two sub-panes.
TEST(Reader, SubPanesNeedTheirParentLineWithTheSameKey) {
  auto m = LoadPpd(std::string(kHeader) +
                   "*%ZqnSubGroupName KDTrim/Trim<E9>: Extra\n"
                   "*%ZqnSubGroupParent KDTrim: KDFinishing\n"
                   "*%ZqnSubGroupName KDFold/Fold:\n"
                   "*%ZqnSubGroupParent KDFold: KDFinishing\n"
                   "*%ZqnSubGroupName KDPunch/Punch: x\n"
                   "*%ZqnSubGroupParent KDOther: KDFinishing\n" +
                   Block("*ZQStaple", "Opsdesk", Options("*ZQStaple", {"A", "B"})) + "*%ZqnSubGroup ZQStaple: KDTrim\n"
                   "*%ZqnSubGroup *ZQLater: KDTrim\n" +
                   Block("*ZQLater", "Opsdesk", Options("*ZQLater", {"A"})));
  const auto& groups = m->GetGroupControl()->GetGroups();
  // The index is used without a check because kHeader declares KDFinishing.
  const auto& finishing = groups[static_cast<size_t>(m->GetGroupControl()->FindGroupIndex("KDFinishing"))];
  ASSERT_EQ(finishing.subGroups.size(), 2u);
  EXPECT_EQ(finishing.subGroups[0].name, "KDTrim");
  EXPECT_EQ(finishing.subGroups[0].title, String(L"Trim\u00e9"));
  // The field called parent holds the text after the colon of the name line, "Extra" here and
  // empty for KDFold. The pane from the parent line shows only in which group's list the entry
  // stands.
  EXPECT_EQ(finishing.subGroups[0].parent, "Extra");
  EXPECT_EQ(finishing.subGroups[1].name, "KDFold");
  EXPECT_EQ(finishing.subGroups[1].parent, "");
  // The assignment line names the setting without its asterisk and still finds *ZQStaple, whose
  // block has been read by then.
  EXPECT_TRUE(m->IsInSubPane("*ZQStaple", "KDTrim"));
  // The assignment for *ZQLater stands before its block, when there is no such setting yet, so it
  // has no effect and the setting stays outside any sub-pane, which an empty name asks for.
  EXPECT_TRUE(m->IsInSubPane("*ZQLater", ""));
}

TEST(Reader, HeaderCommentsAreStoredByName) {
  auto m = LoadPpd(
      "*% Tarnel Version: 5.2\n"
      "*% Tarnel Project Id: DEMO\n"
      "*% Tarnel Project Version: 3\n"
      "*% Tarnel Constraint Ver: 41\n"
      "*% PPD Last Modified 2024-05-02 10:30:00\n"
      "*% Other comment: 1\n"
      "*%Tarnel Version: ignored\n");
  // Comparing the whole list also shows what is left out: the comment with an unknown name, and
  // the last line, which has no blank after "*%". The time after the date is dropped from the last
  // pair.
  EXPECT_EQ(m->m_szPPDHeaderInfo, (std::vector<StringPair>{{"Tarnel Version", "5.2"},
                                                            {"Tarnel Project Id", "DEMO"},
                                                            {"Tarnel Project Version", "3"},
                                                            {"Tarnel Constraint Ver", "41"},
                                                            {"PPD Last Modified", "2024-05-02"}}));
  // The date is taken up to a blank on the same line. With nothing after the date there is no such
  // blank, so the name is stored with an empty value.
  auto dateOnly = LoadPpd("*% PPD Last Modified 2024-05-02\n");
  EXPECT_EQ(dateOnly->m_szPPDHeaderInfo, (std::vector<StringPair>{{"PPD Last Modified", ""}}));
}

TEST(Reader, CommentsNeverChangeTheNextLine) {
  struct Case {
    const char* text;
    const char* key;  // the setting or pane the next line makes
  };
  // The last case is loaded again below as kCases[4], so new cases belong after it. Its comment
  // holds a single double quote, which must not open a quoted value that runs on into the option
  // lines.
  const Case kCases[] = {
      // The maker's form.
      {"*%\n*%ZqnGroupName KDMedia/Media: Pane\n", "KDMedia"},
      {"*%   \n*%ZqnGroupName KDMedia/Media: Pane\n", "KDMedia"},
      {"*% Tarnel Version:\n*%ZqnGroupName KDMedia/Media: Pane\n", "KDMedia"},
      // An ordinary description.
      {"*%\n*OpenUI *InputSlot/Source: PickOne\n*DefaultInputSlot: Upper\n*InputSlot Upper/Upper: \"\"\n"
       "*CloseUI: *InputSlot\n",
       "*InputSlot"},
      {"*OpenUI *InputSlot/Source: PickOne\n*DefaultInputSlot: Upper\n*% a 12\" tray\n"
       "*InputSlot Upper/Upper: \"\"\n*InputSlot Lower/Lower: \"\"\n*CloseUI: *InputSlot\n",
       "*InputSlot"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    auto m = LoadPpd(std::string("*PPD-Adobe: \"4.3\"\n") + c.text);
    // A key that begins with an asterisk is a setting; anything else is the name of a pane.
    EXPECT_TRUE(c.key[0] == '*' ? m->FindControl(c.key) != nullptr : m->HasGroup(c.key));
  }
  // The header value of a name whose colon ends the line is empty.
  auto m = LoadPpd("*% Tarnel Version:\n*ColorDevice: True\n");
  EXPECT_EQ(m->m_szPPDHeaderInfo, (std::vector<StringPair>{{"Tarnel Version", ""}}));
  EXPECT_TRUE(m->m_bColorDevice);
  // The quoted comment inside a block keeps the option after it.
  auto slot = LoadPpd(std::string("*PPD-Adobe: \"4.3\"\n") + kCases[4].text);
  EXPECT_EQ(Keys(OptionSetting(*slot, "*InputSlot")), (std::vector<String>{"Upper", "Lower"}));
}

// ---- Setting blocks ----

TEST(SettingBlocks, OpsdeskDecidesOutsideTheDriver) {
  // One text serves both hosts: a block with Opsdesk among two flag words, one with another word
  // alone, and one with no word. Outside the driver the word Opsdesk is needed for a setting to be
  // made; in the driver all three are made.
  const std::string text = std::string(kHeader) + Block("*ZQA", "Opsdesk|Impose", Options("*ZQA", {"A", "B"})) +
                           Block("*ZQB", "Impose", Options("*ZQB", {"A"})) + Block("*ZQC", "", Options("*ZQC", {"A"}));
  auto opd = LoadPpd(text);
  EXPECT_TRUE(opd->FindControl("*ZQA"));
  EXPECT_FALSE(opd->FindControl("*ZQB"));
  EXPECT_FALSE(opd->FindControl("*ZQC"));
  auto driver = LoadPpd(text, Driver());
  for (const char* k : {"*ZQA", "*ZQB", "*ZQC"}) EXPECT_TRUE(driver->FindControl(k)) << k;
  // The flag words are kept as one text with their separator, not split into a list.
  EXPECT_EQ(driver->FindControl("*ZQA")->GetFlagWords(), "Opsdesk|Impose");
  EXPECT_EQ(driver->FindControl("*ZQA")->GetGroupName(), "KDMedia");
  EXPECT_EQ(Keys(OptionSetting(*driver, "*ZQA")), (std::vector<String>{"A", "B"}));
  EXPECT_EQ(PPDDefault(*driver, "*ZQA"), "A");
}

TEST(SettingBlocks, AFlagWordOnTheNextLineIsNotTaken) {
  // The word after the key starts the next line: no flag word.
  auto m = LoadPpd(std::string(kHeader) +
                   "*%ZqnFlags *ZQA\nOpsdesk\n*%ZqnGroup x KDMedia/Media:\n*OpenUI *ZQA/A: PickOne\n"
                   "*DefaultZQA: A\n*ZQA A/A: \"\"\n*CloseUI: *ZQA\n");
  EXPECT_FALSE(m->FindControl("*ZQA"));
}

TEST(SettingBlocks, KindsAndTypeCodes) {
  const std::string text =
      std::string(kHeader) + Block("*ZQRadio", "Opsdesk|UIRadio", Options("*ZQRadio", {"A", "B"})) +
      Block("*ZQBool", "Opsdesk|UIRadio", Options("*ZQBool", {"False", "True"}), "Boolean", "False") +
      Block("*ZQMany", "Opsdesk", Options("*ZQMany", {"A", "B"}), "PickMany") +
      Block("*ZQOdd", "Opsdesk", Options("*ZQOdd", {"A"}), "PickSome");
  auto m = LoadPpd(text);
  // UIRadio turns a PickOne setting into type 17, but a Boolean with the same word stays type 2. A
  // kind the reader does not know, PickSome, makes no setting at all.
  EXPECT_EQ(m->GetSettingType("*ZQRadio"), 17u);
  EXPECT_EQ(m->GetSettingType("*ZQBool"), 2u);
  EXPECT_EQ(m->GetSettingType("*ZQMany"), 1u);
  EXPECT_FALSE(m->FindControl("*ZQOdd"));
}

TEST(SettingBlocks, OpenUIZqnIsForOtherHostsThanTheDriver) {
  std::string block = Block("*ZQA", "Opsdesk", Options("*ZQA", {"A"}));
  // The replaced lengths are those of "*OpenUI" (7) and "*CloseUI" (8). Both keywords have to
  // change together, as a block closes with the form it was opened with.
  block.replace(block.find("*OpenUI"), 7, "*OpenUIZqn");
  block.replace(block.find("*CloseUI"), 8, "*CloseUIZqn");
  EXPECT_TRUE(LoadPpd(std::string(kHeader) + block)->FindControl("*ZQA"));
  EXPECT_FALSE(LoadPpd(std::string(kHeader) + block, Driver())->FindControl("*ZQA"));
}

TEST(SettingBlocks, OptionsNeedAPaneAndAtLeastOneOption) {
  std::string noPane = Block("*ZQA", "Opsdesk", Options("*ZQA", {"A"}));
  // Cuts the whole pane line with its line end, so the block differs from a good one in nothing
  // else and the result can be put down to the pane.
  noPane.erase(noPane.find("*%ZqnGroup"), std::string("*%ZqnGroup x KDMedia/Media:\n").size());
  auto m = LoadPpd(std::string(kHeader) + noPane + Block("*ZQEmpty", "Opsdesk", ""));
  EXPECT_FALSE(m->FindControl("*ZQA"));
  EXPECT_FALSE(m->FindControl("*ZQEmpty"));
  // Notes and ranges need no pane.
  auto n = LoadPpd(
      "*%ZqnFlags *Notes1 Opsdesk\n*%ZqnJobNote *Notes1/Notes: 64: Free text\n"
      "*%ZqnFlags *ZQCount Opsdesk\n*%ZqnRange *ZQCount/Count: 1;10;1;2\n");
  ASSERT_TRUE(n->FindControl("*Notes1"));
  // The note is made without a pane, and its group name is then empty.
  EXPECT_EQ(n->FindControl("*Notes1")->GetGroupName(), "");
  ASSERT_TRUE(n->FindControl("*ZQCount"));
}

// The default is kept even if no option has that keyword. "Missing" stays as the key with an empty
// text, while "B" takes "B Text" from its option.
TEST(SettingBlocks, DefaultTextComesFromTheMatchingOption) {
  auto m = LoadPpd(std::string(kHeader) + Block("*ZQA", "Opsdesk", Options("*ZQA", {"A", "B"}), "PickOne", "B") +
                   Block("*ZQZ", "Opsdesk", Options("*ZQZ", {"A"}), "PickOne", "Missing"));
  StringPair a, z;
  m->FindSettingControl("*ZQA")->GetPPDDefaultPair(a);
  m->FindSettingControl("*ZQZ")->GetPPDDefaultPair(z);
  EXPECT_EQ(a, StringPair("B", "B Text"));
  EXPECT_EQ(z, StringPair("Missing", ""));
}

// A quoted value may run over several lines and be followed by *End, and a query in the same form
// is passed over without becoming an option. The reader must come out of both on the right line,
// or "Two" and "Three" would be lost.
TEST(SettingBlocks, OptionValuesOverLinesQueriesAndEnd) {
  const std::string options =
      "*ZQA One/First<E9>: \"<<\n  /A 1\n>> setpagedevice\"\n*End\n"
      "*?ZQA: \"query\n code\"\n*End\n"
      "*ZQA Two/Two: \"x\"\n"
      "*ZQA Three/Third: plain\n";
  auto m = LoadPpd(std::string(kHeader) + Block("*ZQA", "Opsdesk", options, "PickOne", "Two") +
                   "*ColorDevice: True\n");
  ZQOptionControl* o = OptionSetting(*m, "*ZQA");
  ASSERT_TRUE(o);
  EXPECT_EQ(Keys(o), (std::vector<String>{"One", "Two", "Three"}));
  EXPECT_EQ(o->FindOption("One")->GetDisplayText(), String(L"First\u00e9"));
  EXPECT_EQ(o->FindOption("Two")->GetDisplayText(), "Two");
  EXPECT_TRUE(m->m_bColorDevice);
}

TEST(SettingBlocks, KeysWithoutTextReadTheNextTextAsTheirs) {
  // An option line without "/text": its text is the rest of the line, and the
  // value read then takes the next line, here the closing line.
  const std::string options = "*ZQA One/First: \"\"\n*ZQA Two: \"\"\n";
  auto m = LoadPpd(std::string(kHeader) + Block("*ZQA", "Opsdesk", options, "PickOne", "Two"));
  ZQOptionControl* o = OptionSetting(*m, "*ZQA");
  ASSERT_TRUE(o);
  EXPECT_EQ(Keys(o), (std::vector<String>{"One", "Two"}));
  EXPECT_EQ(o->FindOption("Two")->GetDisplayText(), "\"\"");
  // A setting line without "/text" takes its choice kind as the text and then
  // finds no kind: nothing is made, and the next block reads as before.
  std::string noText = Block("*ZQB", "Opsdesk", Options("*ZQB", {"A"}));
  // Cuts "/ZQB Text" from the opening line alone. The first match is that line, since the option
  // lines have a blank and not a slash after the key.
  noText.replace(noText.find("*ZQB/ZQB Text"), std::string("*ZQB/ZQB Text").size(), "*ZQB");
  auto n = LoadPpd(std::string(kHeader) + noText + Block("*ZQC", "Opsdesk", Options("*ZQC", {"A"})));
  EXPECT_FALSE(n->FindControl("*ZQB"));
  EXPECT_EQ(Keys(OptionSetting(*n, "*ZQC")), (std::vector<String>{"A"}));
  // Without the maker's keywords the key stands for its own text.
  auto plain = LoadPpd("*PPD-Adobe: \"4.3\"\n*OpenUI *Tray: PickOne\n*DefaultTray: Upper\n"
                       "*Tray Upper: \"\"\n*Tray Lower/Lower Tray: \"\"\n*CloseUI: *Tray\n");
  ASSERT_TRUE(plain->FindOptionControl("*Tray"));
  EXPECT_EQ(plain->FindControl("*Tray")->GetKeyText(), "Tray");
  EXPECT_EQ(plain->FindOptionControl("*Tray")->FindOption("Upper")->GetDisplayText(), "Upper");
}

// A range reads as minimum;maximum;step;default, with or without parentheses around it. The
// setting gets the key of the flags line before it, so the "*X" in the range line plays no part.
TEST(SettingBlocks, IntegerRanges) {
  auto m = LoadPpd(
      "*%ZqnFlags *ZQCopies Opsdesk\n*%ZqnRange *X/Copies  : 1;999;0;1000\n"
      "*%ZqnFlags *ZQOk Opsdesk\n*%ZqnRange *X/Ok: (-5;5;2;3)\n"
      "*%ZqnFlags *ZQBig Opsdesk\n*%ZqnRange *X/Big: 1;99999999999999;1;1\n"
      "*%ZqnFlags *ZQLen Opsdesk|WithConvUnits\n*%ZqnRange *X/Len: 0;50;1;10\n");
  auto* v = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQCopies"));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->GetKeyText(), "Copies");
  EXPECT_EQ(v->GetTypeCode(), 3u);
  EXPECT_EQ(v->GetMinimum(), 1);
  EXPECT_EQ(v->GetMaximum(), 999);
  // The step in the text is 0 and is raised to 1.
  EXPECT_EQ(v->GetStep(), 1);
  String value;
  v->GetCurrentValue(value);
  // The default 1000 lies above the maximum 999, so it does not become the current value. The
  // default as the description gives it can still be asked for and is "1000".
  EXPECT_TRUE(IsEmptyString(value));
  EXPECT_EQ(PPDDefault(*m, "*ZQCopies"), "1000");
  auto* ok = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQOk"));
  ASSERT_TRUE(ok);
  ok->GetDefaultValue(value);
  EXPECT_EQ(value, "3");
  EXPECT_EQ(ok->GetMinimum(), -5);
  EXPECT_EQ(ok->GetStep(), 2);
  auto* big = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQBig"));
  ASSERT_TRUE(big);
  // A maximum too large for 32 bits is held at the largest signed value and does not wrap around.
  EXPECT_EQ(big->GetMaximum(), 2147483647);
  auto* len = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQLen"));
  ASSERT_TRUE(len);
  EXPECT_EQ(len->GetTypeCode(), 18u);
  EXPECT_EQ(len->GetUnit(), "MM");
  EXPECT_EQ(len->GetDecimalPlaces(), 3u);
  // With WithConvUnits the numbers are millimetres and are held as thousandths of a point: 50 * 72
  // / 25.4 = 141.732, so 141732. The default 10 becomes 28.346 and so 28346.
  EXPECT_EQ(len->GetMaximum(), 141732);
  EXPECT_EQ(len->m_iShownDecimalPlaces, 0);
  len->GetDefaultValue(value);
  EXPECT_EQ(value, "28346");
}

// A decimal range has an optional fifth number, the count of decimal places, and the limits, the
// step and the default are held as integers scaled by it. Without it two places apply: 0.5 becomes
// 50, 10 becomes 1000 and the step 0.1 becomes 10.
TEST(SettingBlocks, DecimalRanges) {
  auto m = LoadPpd(
      "*%ZqnFlags *ZQGloss Opsdesk\n*%ZqnFloatRange *X/Gloss: 0.5;10;0.1;2\n"
      "*%ZqnFlags *ZQShift Opsdesk|WithConvUnits\n*%ZqnFloatRange *X/Shift: 0;10;0.5;1;1\n"
      "*%ZqnFlags *ZQWide Opsdesk\n*%ZqnFloatRange *X/Wide: 0;1;1;0.25;40\n"
      "*%ZqnFlags *ZQOut Opsdesk\n*%ZqnFloatRange *X/Out: 1;2;1;5;0\n");
  auto* gloss = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQGloss"));
  ASSERT_TRUE(gloss);
  EXPECT_EQ(gloss->GetTypeCode(), 6u);
  EXPECT_EQ(gloss->GetMinimum(), 50);
  EXPECT_EQ(gloss->GetMaximum(), 1000);
  EXPECT_EQ(gloss->GetStep(), 10);
  EXPECT_EQ(gloss->GetDecimalPlaces(), 2u);
  EXPECT_EQ(gloss->GetUnit(), "Point");
  String value;
  gloss->GetDefaultValue(value);
  // The two defaults are in different scales: the control's own is the scaled integer, 2 * 100 =
  // 200, while the description's default stays at "2".
  EXPECT_EQ(value, "200");
  EXPECT_EQ(PPDDefault(*m, "*ZQGloss"), "2");
  auto* shift = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQShift"));
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->GetTypeCode(), 18u);
  EXPECT_EQ(shift->m_iShownDecimalPlaces, 1);
  EXPECT_EQ(shift->GetDecimalPlaces(), 3u);
  // Here 10 becomes 10000 by the three places alone. Unlike the integer range with the same flag
  // word, it is not turned from millimetres into points, which would give 28346. The one place
  // from the text is kept as the shown count.
  EXPECT_EQ(shift->GetMaximum(), 10000);
  // A decimal count beyond what 32 bits can scale is limited.
  auto* wide = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQWide"));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->GetDecimalPlaces(), 9u);
  // At nine places the maximum 1 becomes 1000000000, which still fits in 32 bits; a tenth place
  // would not. That is why 40 is cut to 9.
  EXPECT_EQ(wide->GetMaximum(), 1000000000);
  auto* out = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQOut"));
  ASSERT_TRUE(out);
  // The default 5 is above the maximum 2: the current value stays empty and the description's
  // default is kept, as with integer ranges.
  out->GetCurrentValue(value);
  EXPECT_TRUE(IsEmptyString(value));
  EXPECT_EQ(PPDDefault(*m, "*ZQOut"), "5");
}

TEST(SettingBlocks, DecimalDefaultTextsAreWrittenAsAStreamWritesThem) {
  // One model, one default after another: what one number leaves behind
  // never reaches the next one's text.
  const char* const kDefaults[] = {"123456789", "2", "0.25", "-72", "1e-7", "0.1", "3.14159265", "1e400", "-0", "7"};
  std::string text;
  for (size_t i = 0; i < sizeof kDefaults / sizeof kDefaults[0]; ++i)
    text += "*%ZqnFlags *ZQD" + std::to_string(i) + " Opsdesk\n*%ZqnFloatRange *X/D: -1e9;1e9;1;" +
            kDefaults[i] + ";0\n";
  auto m = LoadPpd(text);
  for (size_t i = 0; i < sizeof kDefaults / sizeof kDefaults[0]; ++i) {
    std::ostringstream expected;
    // The classic locale keeps a decimal point and no digit grouping in the expected text. With
    // the stream's six digits, 123456789 reads 1.23457e+08 and 3.14159265 reads 3.14159.
    expected.imbue(std::locale::classic());
    expected << std::strtod(kDefaults[i], nullptr);
    EXPECT_EQ(PPDDefault(*m, ("*ZQD" + std::to_string(i)).c_str()), String(expected.str())) << kDefaults[i];
  }
  // Limits with and without a decimal point.
  auto* v = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQD0"));
  ASSERT_TRUE(v);
  // The limits are written as -1e9 and 1e9 with no decimal places, so the exponent has to be
  // understood and the scale is 1.
  EXPECT_EQ(v->GetMinimum(), -1000000000);
  EXPECT_EQ(v->GetMaximum(), 1000000000);
  auto r = LoadPpd("*%ZqnFlags *ZQR Opsdesk\n*%ZqnFloatRange *X/R: -7.25;12;0.5;3.5;2\n");
  auto* range = dynamic_cast<ZQValueControl*>(r->FindControl("*ZQR"));
  ASSERT_TRUE(range);
  // With two places -7.25 becomes -725, 12 becomes 1200 and 0.5 becomes 50, so limits with and
  // without a point share one scale.
  EXPECT_EQ(range->GetMinimum(), -725);
  EXPECT_EQ(range->GetMaximum(), 1200);
  EXPECT_EQ(range->GetStep(), 50);
  EXPECT_EQ(PPDDefault(*r, "*ZQR"), "3.5");
}

TEST(SettingBlocks, TrimWidthInMillimetresIsConverted) {
  const std::string block = "*%ZqnFlags *ZQTrimFinishFloatWidth Opsdesk\n"
                            "*%ZqnFloatRange *X/Width: 0;100;1;50;1\n";
  for (const char* unit : {"MM", "Inch"}) {
    // The line with the unit stands before the range, so the unit is known when the range is read.
    auto m = LoadPpd(std::string("*%ZqnSpecialOption *ZQTrimFinishFloatWidthUnits ") + unit + "\n" + block);
    auto* v = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQTrimFinishFloatWidth"));
    ASSERT_TRUE(v) << unit;
    if (String(unit) == "MM") {
      EXPECT_EQ(v->GetUnit(), "MM");
      EXPECT_EQ(v->GetDecimalPlaces(), 3u);
      // 100 mm are 283.4646 points, and in thousandths this rounds to 283465. The decimal count 1
      // from the text gives way to three places.
      EXPECT_EQ(v->GetMaximum(), 283465);
    } else {
      EXPECT_EQ(v->GetUnit(), "Point");
      // With Inch nothing is converted: 100 at the one decimal place from the text is 1000, and
      // the unit stays "Point".
      EXPECT_EQ(v->GetMaximum(), 1000);
    }
  }
}

TEST(SettingBlocks, NotesTakeLengthDescriptionAndDefault) {
  auto m = LoadPpd(
      "*%ZqnFlags *Notes1 Opsdesk\n*%ZqnJobNote *Notes1/Notes<E9>: 32: Job notes\n"
      "*%DefaultNotes1: \"hello\"\n"
      "*%ZqnFlags *Notes2 Opsdesk\n*%ZqnJobNote *Notes2/Other: 8: Other notes\n"
      "*ColorDevice: True\n");
  ZQSettingControl* n1 = m->FindSettingControl("*Notes1");
  ASSERT_TRUE(n1);
  EXPECT_EQ(n1->GetTypeCode(), 7u);
  EXPECT_EQ(n1->GetKeyText(), String(L"Notes\u00e9"));
  // The description of the note is put in front of the flag words, so a reader of this text must
  // not expect it to begin with a flag word.
  EXPECT_EQ(n1->GetFlagWords(), "Job notes | Opsdesk");
  EXPECT_EQ(m->GetNoteMaxLength("*Notes1"), 32u);
  EXPECT_EQ(PPDDefault(*m, "*Notes1"), "hello");
  // The keyword after a note without a default is read again by the loop.
  EXPECT_TRUE(m->FindSettingControl("*Notes2"));
  EXPECT_TRUE(m->m_bColorDevice);
  // The note has no default line. The reader looks at the next keyword to find that out, and the
  // default is then empty.
  EXPECT_EQ(PPDDefault(*m, "*Notes2"), "");
}

// A line that ends before the part a handler skips or reads to its end
// leaves the next line to the reader: no pane, setting or default is lost.
TEST(SettingBlocks, LinesThatEndEarlyLeaveTheNextLineToTheReader) {
  // Several lines here stop short on purpose: panes with nothing after the colon, a note with a
  // length alone, a pane line without its title and a keyword with nothing after it. Skipping a
  // part that is not there must stop at the line end, or it would eat the following line.
  auto m = LoadPpd(
      "*%ZqnGroupName KDMedia/Media:\n"
      "*%ZqnGroupName KDColor/Color:  \n"
      "*%ZqnFlags *Notes1 Opsdesk\n*%ZqnJobNote *Notes1/Notes: 32\n*%DefaultNotes1: \"hi\"\n"
      "*%ZqnFlags *Notes2 Opsdesk\n*%ZqnJobNote *Notes2/Notes: 16:\n"
      "*%ZqnFlags *ZQA Opsdesk\n*%ZqnGroup x KDMedia\n*%ZqnCallback\n"
      "*OpenUI *ZQA/A Text: PickOne\n*DefaultZQA: A\n*ZQA A/A: \"\"\n*CloseUI: *ZQA\n"
      "*%ZqnParent KDMedia/Media:\n"
      "*ColorDevice: True\n");
  std::vector<String> groups;
  for (const auto& g : m->GetGroupControl()->GetGroups()) groups.push_back(g.name);
  EXPECT_EQ(groups, (std::vector<String>{"KDMedia", "KDColor"}));
  EXPECT_EQ(m->GetNoteMaxLength("*Notes1"), 32u);
  EXPECT_EQ(PPDDefault(*m, "*Notes1"), "hi");
  ASSERT_TRUE(m->FindSettingControl("*Notes2"));
  // The description is empty but the separator is still written, so the text begins with a blank
  // and a bar.
  EXPECT_EQ(m->FindSettingControl("*Notes2")->GetFlagWords(), " | Opsdesk");
  // An option setting is made only with a pane, so finding *ZQA also shows that "KDMedia" without
  // a slash and title was understood.
  EXPECT_EQ(Keys(OptionSetting(*m, "*ZQA")), (std::vector<String>{"A"}));
  EXPECT_TRUE(m->m_bColorDevice);
}

// The same kinds of block make settings under the ppd extension. With pdd the choices and both
// kinds of range are passed over, and the note between them is still made.
TEST(SettingBlocks, ReducedDescriptionsCreateOnlyNotes) {
  ModelOptions o;
  o.extension = "pdd";
  auto m = LoadPpd(std::string(kHeader) + Block("*ZQA", "Opsdesk", Options("*ZQA", {"A"})) +
                       "*%ZqnFlags *Notes1 Opsdesk\n*%ZqnJobNote *Notes1/Notes: 32: Job notes\n"
                       "*%ZqnFlags *ZQCount Opsdesk\n*%ZqnRange *ZQCount/Count: 1;10;1;2\n"
                       "*%ZqnFlags *ZQGloss Opsdesk\n*%ZqnFloatRange *X/Gloss: 0.5;10;0.1;2\n",
                   o);
  EXPECT_FALSE(m->FindControl("*ZQA"));
  EXPECT_TRUE(m->FindControl("*Notes1"));
  EXPECT_FALSE(m->FindControl("*ZQCount"));
  EXPECT_FALSE(m->FindControl("*ZQGloss"));
}

// ---- Constraint sources ----

TEST(Constraints, LineFormsAndTheCustomPageSizeKey) {
  // The first three lines give two sides each and the next two, which name one setting, give
  // nothing. The last two put the custom size first and then second, so both sides go through the
  // replacement of the key.
  const std::string text =
      "*UIConstraints: *ZQA a *ZQB b\n"
      "*NonUIConstraints: *ZQA *ZQB b\n"
      "*%NonUIConstraints: *ZQA *ZQB\n"
      "*UIConstraints: *ZQA\n"
      "*UIConstraints: *ZQA \n"
      "*UIConstraints: *CustomPageSize True *PageSize A4\n"
      "*UIConstraints: *PageSize A4 *CustomPageSize True\n";
  struct Expect {
    int scope;
    // A flat list in which two neighbours are the two sides of one line. An empty second text
    // means that the side names no option.
    std::vector<StringPair> pairs;
  };
  for (const Expect& e :
       {Expect{0,
               {{"*ZQA", "a"}, {"*ZQB", "b"}, {"*ZQA", ""}, {"*ZQB", "b"}, {"*ZQA", ""}, {"*ZQB", ""},
                {"*PageSize", "CustomPageSize0"}, {"*PageSize", "A4"}, {"*PageSize", "A4"},
                {"*PageSize", "CustomPageSize0"}}},
        Expect{1,
               {{"*ZQA", "a"}, {"*ZQB", "b"}, {"*ZQA", ""}, {"*ZQB", "b"}, {"*ZQA", ""}, {"*ZQB", ""},
                {"*ZQPrintSize", "CustomPrintSize"}, {"*PageSize", "A4"}, {"*PageSize", "A4"},
                {"*ZQPrintSize", "CustomPrintSize"}}}}) {
    auto model = NewModel(ModelOptions());
    // The scope is set before the text is parsed, as it decides what *CustomPageSize becomes:
    // option CustomPageSize0 of *PageSize in scope 0, option CustomPrintSize of *ZQPrintSize in
    // scope 1.
    model->m_Scope = e.scope;
    ZQParser parser(model.get());
    const std::wstring w = String(text).ToStdWstring();
    ASSERT_EQ(parser.ParseText(w.c_str(), w.size()), ZQ_OK);
    EXPECT_EQ(parser.GetConstraintList(), e.pairs) << e.scope;
  }
}

// Each option's constraints as "owner:option" ("owner:" for any option).
std::vector<std::string> Blockers(ZQControlInfo& m, const char* key, const char* option) {
  std::vector<std::string> out;
  ZQOptionControl* o = OptionSetting(m, key);
  const ZQOption* opt = o ? o->FindOption(option) : nullptr;
  // The marker text keeps an option that does not exist apart from one that has no constraints,
  // which gives an empty list.
  if (!opt) return {"no option"};
  for (const ZQConstraint* c : opt->GetConstraints())
    out.push_back((c->GetOwner()->GetKey() + ":" + (c->GetOption() ? c->GetOption()->GetKeyword() : String()))
                      .ToStdString());
  return out;
}

// Lines with and without options, the custom-size key on either side,
// blanks and tabs, and a last line that the end of the file cuts off: each
// constrains what it names, also where a line without an option follows
// one with options.
TEST(Constraints, EveryLineShapeConstrainsTheOptionsItNames) {
  // A line adds its constraint to the side named second, with the first side as owner. "*ZQA a1
  // *ZQB b1" therefore adds "*ZQA:a1" to b1 and nothing to a1. A second side without an option
  // reaches all options of its setting: "*ZQB b1 *ZQA" adds "*ZQB:b1" to both a1 and a2.
  auto m = LoadPpd(std::string(kHeader) + Block("*ZQA", "Opsdesk", Options("*ZQA", {"a1", "a2"}), "PickOne", "a1") +
                   Block("*ZQB", "Opsdesk", Options("*ZQB", {"b1", "b2"}), "PickOne", "b1") +
                   Block("*PageSize", "Opsdesk", Options("*PageSize", {"A4", "Letter"}), "PickOne", "A4") +
                   "*UIConstraints: *ZQA a1 *ZQB b1\n"
                   "*UIConstraints: *ZQA *ZQB\n"
                   "*UIConstraints:\t*ZQB\tb2  \t*ZQA  a2 \t\n"
                   "*NonUIConstraints: *ZQB b1 *ZQA\n"
                   "*UIConstraints: *ZQA *ZQB b2\n"
                   "*UIConstraints: *CustomPageSize True *ZQA a1\n"
                   "*%NonUIConstraints: *ZQB b2 *CustomPageSize True\n"
                   "*UIConstraints: *ZQA a2 *PageSize Letter");
  using V = std::vector<std::string>;
  EXPECT_EQ(Blockers(*m, "*ZQA", "a1"), (V{"*ZQB:b1", "*PageSize:CustomPageSize0"}));
  EXPECT_EQ(Blockers(*m, "*ZQA", "a2"), (V{"*ZQB:b2", "*ZQB:b1"}));
  EXPECT_EQ(Blockers(*m, "*ZQB", "b1"), (V{"*ZQA:a1", "*ZQA:"}));
  // Two equal entries from two lines: "*ZQA *ZQB", which reaches b1 as well, and "*ZQA *ZQB b2".
  // Equal constraints are not merged.
  EXPECT_EQ(Blockers(*m, "*ZQB", "b2"), (V{"*ZQA:", "*ZQA:"}));
  EXPECT_EQ(Blockers(*m, "*PageSize", "A4"), V{});
  EXPECT_EQ(Blockers(*m, "*PageSize", "Letter"), (V{"*ZQA:a2"}));
  // The block lists only A4 and Letter, yet *PageSize has the option CustomPageSize0, and the line
  // that names *CustomPageSize second lands on it.
  EXPECT_EQ(Blockers(*m, "*PageSize", "CustomPageSize0"), (V{"*ZQB:b2"}));
}

// A parser holds each text it reads for the constraints that point into it:
// a second parser reading meanwhile on the same thread, a second read of the
// first one and a text larger than the one kept for the next read leave
// every side readable.
TEST(Constraints, SidesStayValidWhileTheParserLives) {
  auto model = NewModel(ModelOptions());
  auto read = [](ZQParser& parser, const std::string& text) {
    // This wide text is gone when the lambda returns, so the lists compared later have to rest on
    // text that the parser keeps itself. A failed ASSERT in here leaves the lambda but not the
    // test.
    const std::wstring w = String(text).ToStdWstring();
    ASSERT_EQ(parser.ParseText(w.c_str(), w.size()), ZQ_OK);
  };
  // The blanks hold no constraint. They make the text far larger than the others, so that it does
  // not fit in what was kept from a small read.
  std::string large(300000, ' ');
  large += "\n*UIConstraints: *ZQE e *ZQF\n";
  ZQParser first(model.get());
  read(first, "*UIConstraints: *ZQA a *ZQB b\n");
  {
    ZQParser second(model.get());
    read(second, "*UIConstraints: *ZQC *ZQD d");
    read(first, large);
    // The first parser has read a large text since the second one read its own, and the second
    // one's sides must still be intact. Its text also ends without a line end.
    EXPECT_EQ(second.GetConstraintList(), (std::vector<StringPair>{{"*ZQC", ""}, {"*ZQD", "d"}}));
  }
  ZQParser third(model.get());
  read(third, "*UIConstraints: *ZQG g *ZQH h\n");
  // Checked after the second parser is gone and a third has read. The pairs of both reads are
  // there in order, so a second ParseText adds to the list and does not start it anew.
  EXPECT_EQ(first.GetConstraintList(),
            (std::vector<StringPair>{{"*ZQA", "a"}, {"*ZQB", "b"}, {"*ZQE", "e"}, {"*ZQF", ""}}));
  EXPECT_EQ(third.GetConstraintList(), (std::vector<StringPair>{{"*ZQG", "g"}, {"*ZQH", "h"}}));
}

TEST(Constraints, LoadedPairsBlockTheirOptions) {
  auto m = LoadPpd(std::string(kHeader) + Block("*ZQMediaType", "Opsdesk", Options("*ZQMediaType", {"Plain", "Tab"})) +
                   Block("*ZQDuplex", "Opsdesk", Options("*ZQDuplex", {"None", "Long", "Short"}), "PickOne", "None") +
                   "*UIConstraints: *ZQMediaType Tab *ZQDuplex\n"
                   "*UIConstraints: *ZQMediaType Tab\n");
  ZQOptionControl* duplex = OptionSetting(*m, "*ZQDuplex");
  ASSERT_TRUE(duplex);
  // The constraint names *ZQDuplex without an option and reaches Long and Short but not None.
  // Being the first option and the default is not enough for that, as a1 in the test of line
  // shapes has both and is constrained by such a line.
  EXPECT_TRUE(duplex->FindOption("None")->GetConstraints().empty());
  // The size is one because the second constraint line has a single side and adds nothing.
  ASSERT_EQ(duplex->FindOption("Long")->GetConstraints().size(), 1u);
  StartJob(*m);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_OK);
  bool constrained = false;
  // Short is checked without being chosen: the answer follows from Tab being the current media
  // type, so the order of the calls matters here.
  m->IsOptionConstrained(StringPair("*ZQDuplex", "Short"), constrained);
  EXPECT_TRUE(constrained);
  // A constrained option is refused with its own result code, different from a plain failure to
  // find it. None stays open to choice.
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_CONSTRAINED);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "None"), ZQ_OK);
}

// Builds an index table: a list of option names followed by rows of two numbers, each a word of 32
// bits. Bit k of the first number stands for entry k and bit k of the second for entry 32 + k.
// Without the index header the text is the same but for that one line.
std::string KeywordIndexTable(int entries, int rows, bool withIndexHeader = true) {
  std::string s = "*%VelocityTable: Begin\n";
  if (withIndexHeader) s += "*% # Keyword Index\n";
  s += "*% #*ZQMediaType\n";
  for (int i = 0; i < entries; ++i) s += "*% M" + std::to_string(i) + "/Media " + std::to_string(i) + "\n";
  s += "*% # Table Data\n";
  for (int j = 0; j < rows; ++j) {
    // Row j holds entry j (first word) and entry 32 + j (second word).
    const uint64_t first = j < 32 ? (1ull << j) : 2;
    // Eight entries lie past the first word when there are 40 in all, so the rows from 8 on have
    // no bit to set here. Row 32 and later put 2 in the first word, which is entry 1.
    const uint64_t second = j < 8 ? (1ull << j) : 0;
    s += "*% " + std::to_string(first) + "/" + std::to_string(second) + "\n";
  }
  s += "*% # End\n";
  return s;
}

TEST(Constraints, KeywordIndexSetsPreferenceMasks) {
  // The options M0 to M39 match the 40 entries of the index, and Late is an option that the index
  // does not list.
  std::string media;
  for (int i = 0; i < 40; ++i) media += "*ZQMediaType M" + std::to_string(i) + "/M: \"\"\n";
  media += "*ZQMediaType Late/Late: \"\"\n";
  auto m = LoadPpd(std::string(kHeader) + Block("*ZQMediaType", "Opsdesk", media, "PickOne", "M0") +
                   KeywordIndexTable(40, 33) + "*ColorDevice: True\n");
  ZQOptionControl* o = OptionSetting(*m, "*ZQMediaType");
  ASSERT_TRUE(o);
  // Row j sets bit j mod 32: row 32 gives its bit to the same place as row 0.
  EXPECT_EQ(o->FindOption("M0")->m_uPreferenceMask, 1u);
  // Entry 1 is in two rows: row 1 gives bit 1 and row 32, whose first number is 2, gives bit 0, so
  // 2 + 1 = 3.
  EXPECT_EQ(o->FindOption("M1")->m_uPreferenceMask, 3u);
  EXPECT_EQ(o->FindOption("M5")->m_uPreferenceMask, 1u << 5);
  // Entries 32 to 39 take their bits from the second number of each row.
  EXPECT_EQ(o->FindOption("M33")->m_uPreferenceMask, 1u << 1);
  EXPECT_EQ(o->FindOption("M39")->m_uPreferenceMask, 1u << 7);
  // An option that the index does not name has all bits set, so no row rules it out.
  EXPECT_EQ(o->FindOption("Late")->m_uPreferenceMask, 0xFFFFFFFFu);
  EXPECT_TRUE(m->m_bColorDevice);
}

TEST(Constraints, ShortRowsRepeatTheirLastWord) {
  std::string media;
  for (int i = 0; i < 34; ++i) media += "*ZQMediaType M" + std::to_string(i) + "/M: \"\"\n";
  auto m = LoadPpd(std::string(kHeader) + Block("*ZQMediaType", "Opsdesk", media, "PickOne", "M0") +
                   "*%VelocityTable: Begin\n*% # Keyword Index\n*% #*ZQMediaType\n" +
                   [] {
                     std::string s;
                     // The name in the index ends at a blank here and at a slash in the other
                     // table, and the rows below separate their numbers by a blank in the same
                     // way. Entries 32 and 33 are the two that need a second word.
                     for (int i = 0; i < 34; ++i) s += "*% M" + std::to_string(i) + " x\n";
                     return s;
                   }() +
                   "*% # Table Data\n*% 3\n*% 1 2\n*% # End\n");
  ZQOptionControl* o = OptionSetting(*m, "*ZQMediaType");
  // Row 0 ("3") holds entries 0 and 1, and its only word stands for word 1
  // too; row 1 holds entry 0 and, in its second word, entry 33.
  EXPECT_EQ(o->FindOption("M0")->m_uPreferenceMask, 3u);
  EXPECT_EQ(o->FindOption("M1")->m_uPreferenceMask, 1u);
  EXPECT_EQ(o->FindOption("M32")->m_uPreferenceMask, 1u);
  // Entry 33 is bit 1 of the second word. Row 0 has it through the repeated 3 and row 1 through
  // its own 2, so both row bits are set: 1 + 2 = 3.
  EXPECT_EQ(o->FindOption("M33")->m_uPreferenceMask, 3u);
}

// The search for the index header does not stop at the end of the table. It takes in the block
// that follows, so *ZQA is not made although its block is complete.
TEST(Constraints, AMissingKeywordIndexReadsToTheEnd) {
  auto m = LoadPpd(std::string(kHeader) + KeywordIndexTable(2, 2, false) + Block("*ZQA", "Opsdesk", Options("*ZQA", {"A"})));
  EXPECT_FALSE(m->FindControl("*ZQA"));
}

// ---- Sizes and fonts ----

TEST(Sizes, CustomSizeParametersOutsideTheDriver) {
  const std::string page = std::string(kHeader) + Block("*PageSize", "Opsdesk", Options("*PageSize", {"A4", "Letter"}), "PickOne", "A4");
  auto m = LoadPpd(page +
                   "*ParamCustomPageSize Width: 1 points 72 1224\n"
                   "*ParamCustomPageSize Height: 2 points 72.5 1800\n"
                   "*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
                   "*ParamCustomPageSize Orientation: 5 int 0 3\n"
                   "*%ParamCustomCoverSize Width: 1 points 100 200\n"
                   "*%ParamCustomCoverSize Height: 2 points 300 400\n");
  // No block declares these two settings; they are made from the parameter lines, under the
  // print-size keys in this host.
  auto* w = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQCustomPrintSizeWidth"));
  auto* h = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQCustomPrintSizeHeight"));
  ASSERT_TRUE(w && h);
  // Sizes are held in thousandths of a point: 72 becomes 72000 and 72.5 becomes 72500. Of the
  // words in the line, the order number and the unit before the two limits are not part of the
  // result.
  EXPECT_EQ(w->GetMinimum(), 72000);
  EXPECT_EQ(w->GetMaximum(), 1224000);
  EXPECT_EQ(h->GetMinimum(), 72500);
  EXPECT_EQ(w->GetDecimalPlaces(), 3u);
  EXPECT_TRUE(w->m_bHiddenInDriver && w->m_bSynthetic && !w->m_bResettable);
  // The made setting joins the pane of *PageSize, which Block put in KDMedia.
  EXPECT_EQ(w->GetGroupName(), "KDMedia");
  // Offsets and orientation make no setting. Their two limits are kept as text, just as they
  // stand.
  EXPECT_EQ(m->m_strWidthOffset, "0 0");
  EXPECT_EQ(m->m_strOrientation, "0 3");
  // Index 0 is the minimum and index 1 the maximum, in the same thousandths as the width and
  // height.
  EXPECT_EQ(m->m_szCoverWidth[0], 100000);
  EXPECT_EQ(m->m_szCoverHeight[1], 400000);
  // A later print-size line replaces the page-size one; a page-size line never
  // replaces the print-size one.
  auto p = LoadPpd(page + "*ParamCustomPageSize Width: 1 points 72 1224\n*%ParamCustomPrintSize Width: 1 points 10 20\n"
                          "*ParamCustomPageSize Width: 1 points 1 2\n");
  // Three width lines come in turn: page size up to 1224, print size up to 20, page size up to 2.
  // The second wins over both others, so 20 * 1000 = 20000.
  EXPECT_EQ(dynamic_cast<ZQValueControl*>(p->FindControl("*ZQCustomPrintSizeWidth"))->GetMaximum(), 20000);
}

TEST(Sizes, CustomSizeParametersInTheDriver) {
  const std::string page = std::string(kHeader) + Block("*PageSize", "", Options("*PageSize", {"A4"}), "PickOne", "A4");
  auto m = LoadPpd(page + "*ParamCustomPageSize Width: 1 points 72 1224\n*ParamCustomPageSize Height: 2 points 72 1800\n",
                   Driver());
  // In the driver the same parameter lines make settings under the document-size keys, and the
  // print-size keys stay unused.
  EXPECT_TRUE(m->FindControl("*ZQCustomDocumentSizeWidth"));
  EXPECT_TRUE(m->FindControl("*ZQCustomDocumentSizeHeight"));
  EXPECT_EQ(m->FindControl("*ZQCustomDocumentSizeWidth")->GetGroupName(), "KDMedia");
  EXPECT_FALSE(m->FindControl("*ZQCustomPrintSizeWidth"));
  // There is no *PageSize setting to go with, so the parameter line makes nothing.
  auto none = LoadPpd("*ParamCustomPageSize Width: 1 points 72 1224\n", Driver());
  EXPECT_FALSE(none->FindControl("*ZQCustomDocumentSizeWidth"));
}

TEST(Sizes, UserPageSizeParameters) {
  const std::string user = std::string(kHeader) + Block("*ZQUserPageSize", "Opsdesk", Options("*ZQUserPageSize", {"S1"}), "PickOne", "S1");
  auto m = LoadPpd(user + "*%ParamCustomUserPagesize Width: 1 points 10 20\n*%ParamCustomUserPagesize Height: 2 points 30 40\n"
                          "*%ParamCustomUserPagesize Width: 1 points 50 60\n");
  auto* w = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQCustomPrintSizeWidth"));
  ASSERT_TRUE(w);
  // Of two lines for the same width the later one counts: 60 * 1000 = 60000 takes the place of
  // 20000.
  EXPECT_EQ(w->GetMaximum(), 60000);
  EXPECT_TRUE(m->FindControl("*ZQCustomPrintSizeHeight"));
}

TEST(Sizes, ReducedDescriptionsKeepOffsetsOnly) {
  ModelOptions o;
  o.extension = "pdd";
  auto m = LoadPpd("*ParamCustomPageSize Width: 1 points 72 1224\n*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                   "*%ZQFontAttrib *Times\n",
                   o);
  EXPECT_FALSE(m->FindControl("*ZQCustomPrintSizeWidth"));
  // Under the pdd extension the width line makes no setting, but the text of an offset is still
  // kept.
  EXPECT_EQ(m->m_strHeightOffset, "0 0");
}

TEST(Sizes, PaperDimensionsAndImageableAreas) {
  auto m = LoadPpd(
      "*PaperDimension A4/A4: \"595 842\"\n"
      "*PaperDimension Letter: \"612 792\"\n"
      "*PaperDimension Empty/: \"1 2\"\n"
      "*ImageableArea A4/A4: \"12 12 583 830\"\n");
  // A size without a slash is stored by its key, while the one with a slash and no text after it
  // is left out.
  EXPECT_EQ(m->m_szPaperDimensions, (std::vector<StringPair>{{"A4", "595 842"}, {"Letter", "612 792"}}));
  EXPECT_EQ(m->m_szImageableAreas, (std::vector<StringPair>{{"A4", "12 12 583 830"}}));
}

TEST(Fonts, LanguageFontsThenTheDescriptionsFonts) {
  ModelOptions o;
  o.lang = 18;
  auto m = LoadPpd(std::string(kHeader) +
      "*DefaultFont: Courier\n*Font Times-Roman: Standard \"(001.007)\" Standard ROM\n"
      "*Font Helvetica: Standard\n*Font times-roman: Standard\n*End\n"
      "*%ZQFontAttrib *TIMES-ROMAN\n*ColorDevice: True\n",
      o);
  EXPECT_EQ(m->m_strDefaultFont, "Courier");
  // The two fonts that come with language 18 stand first and the description's own follow. Of the
  // two spellings of Times-Roman one is left, the later "times-roman".
  EXPECT_EQ(m->m_szWatermarks,
            (std::vector<String>{"AdobeMyungjoStd-Medium", "MyriadPro-Regular", "Helvetica", "times-roman"}));
  EXPECT_TRUE(m->m_bColorDevice);
  // Without "*End" the font list reads to the end of the text.
  auto open = LoadPpd(std::string(kHeader) + "*DefaultFont: Courier\n*Font A: x\n*ColorDevice: True\n");
  EXPECT_EQ(open->m_szWatermarks, (std::vector<String>{"A"}));
  EXPECT_FALSE(open->m_bColorDevice);
}

// An ordinary description's fonts, paper dimensions and imageable areas, in
// file order wherever they stand; only lines that begin with the keyword add.
TEST(Fonts, AnOrdinaryDescriptionsListsHoldTheirLinesInOrder) {
  // The near misses must add nothing: a longer keyword that begins with "*Font", and "*Font"
  // inside the quoted value of an option. A tab after the keyword is as good as a blank.
  auto m = LoadPpd(
      "*Font Courier: Standard \"(002.004)\" Standard ROM\n"
      "*FontX Other: Standard\n"
      "*OpenUI *PageSize/Size: PickOne\n*DefaultPageSize: A4\n"
      "*PageSize A4/A4: \"*Font Inside: x\"\n*CloseUI: *PageSize\n"
      "*PaperDimension A4/A4: \"595 842\"\n"
      "*ImageableArea A4/A4: \"12 12 583 830\"\n"
      "*Font\tHelvetica: Standard\n"
      "*PaperDimension Letter: \"612 792\"\n"
      "*Font");
  // The last "*Font" has no name: an empty one, as the text ends there.
  EXPECT_EQ(m->m_szWatermarks, (std::vector<String>{"Courier", "Helvetica", ""}));
  EXPECT_EQ(m->m_szPaperDimensions, (std::vector<StringPair>{{"A4", "595 842"}, {"Letter", "612 792"}}));
  EXPECT_EQ(m->m_szImageableAreas, (std::vector<StringPair>{{"A4", "12 12 583 830"}}));
}

TEST(Texts, AValueLosesEveryDoubleQuote) {
  // Quotes are dropped wherever they stand, paired or not, and the text between and after them is
  // kept: "a"b" gives ab. A null token gives an empty text, like an empty one.
  const struct {
    const wchar_t* token;
    const char* text;
  } cases[] = {{nullptr, ""},          {L"", ""},         {L"plain", "plain"},  {L"\"612 792\"", "612 792"},
               {L"\"\"", ""},          {L"\"", ""},        {L"x\"", "x"},       {L"a\"b\"c", "abc"},
               {L"\"a\"b\"", "ab"},     {L"\"open", "open"}, {L"close\"", "close"},
               {L"\"a\"b", "ab"},     {L"a\"b", "ab"},    {L"a\"\"", "a"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(zqparser::Unquoted(c.token), c.text);
  }
}

}  // namespace

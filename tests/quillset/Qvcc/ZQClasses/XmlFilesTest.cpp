// The model's XML files: line builders, the settings file, the UI
// configuration and presets readers, the state element and the office files.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "platform/os/FileRead.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

// GoogleTest builds a new fixture for every test, so each has its own TempDir object. Write
// returns the full path, ready to hand to a reader.
struct XmlFiles : ::testing::Test {
  qvtest::TempDir dir;
  wxString Write(const char* name, const std::string& text) {
    const wxString path = dir.File(name);
    qvtest::WriteFile(path, text);
    return path;
  }
};

TEST(XmlLines, BuildersIndentAndEscape) {
  // The second argument is the number of tabs and the third selects the closing tag.
  EXPECT_EQ(MakeXmlTag(L"Settings", 2, true), L"\t\t</Settings>\n");
  EXPECT_EQ(MakeXmlTag(L"Settings", 0, false), L"<Settings>\n");
  // A name that cannot be an element gives an empty string, not a broken tag.
  EXPECT_EQ(MakeXmlTag(L"*Bad", 0, false), L"");
  EXPECT_EQ(MakeXmlElement(1, StringPair(L"Copies", L"a<b&c")), L"\t<Copies>a&lt;b&amp;c</Copies>\n");
  // A key that is no element name goes into the Control attribute.
  EXPECT_EQ(MakeXmlElement(0, StringPair(L"*ZQ\"x", L"1")), L"<Key Control=\"*ZQ&quot;x\">1</Key>\n");
  // Unlike MakeXmlElement, this builder puts the value in quote marks, the form the presets reader
  // unwraps. The marks are added around the escaped value and are not escaped themselves.
  EXPECT_EQ(MakeControlKeyElement(0, StringPair(L"*K", L"v>")), L"<Key Control=\"*K\">\"v&gt;\"</Key>\n");
  EXPECT_EQ(MakeIndent(3), L"\t\t\t");
  // The rule is narrower than XML's own, which would accept the colon and the accented letters.
  for (const wchar_t* bad : {L"", L"1a", L"a b", L"a<b", L"*a", L"a:b", L"\u00e9t\u00e9"})
    EXPECT_FALSE(IsXmlName(bad)) << bad;
  for (const wchar_t* good : {L"a", L"_x.y-z", L"UIConfig"}) EXPECT_TRUE(IsXmlName(good)) << good;
}

// The first pair names the root element and is not reported as a setting when the file is read.
TEST_F(XmlFiles, SettingsFileReadsBackAndLeavesPasswordsOut) {
  auto m = MakeModel();
  // The five values to be left out share the marker s3cr3t, so one search of the bytes covers
  // passwords, user names and the server name alike. The keys appear both with and without a
  // leading asterisk.
  const std::vector<StringPair> settings = {
      {L"UIConfig", L""},           {L"*ZQDuplex", L"a<b & \"c\""}, {L"Copies", L"2"},
      {L"*ZQUserAuthPwd", L"s3cr3t"}, {L"*ZQDSPassword", L"s3cr3t"},  {L"Empty", L""},
      {L"*ZQDSUserName", L"s3cr3t-login"}, {L"ZQUserAuthName", L"s3cr3t-name"}, {L"*ZQDocServer", L"s3cr3t-host"}};
  const wxString path = dir.File("settings.xml");
  ASSERT_EQ(m->WriteSettingsXml(path, settings), ZQ_OK);
  const std::string bytes = qvtest::ReadFile(path);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that pins the declaration, the line breaks and the tabs.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" standalone=\"no\" ?>\n<UIConfig>\n\t<Settings>\n", 0), 0u);
  EXPECT_EQ(bytes.find("s3cr3t"), std::string::npos);
  std::vector<StringPair> read;
  ASSERT_EQ(m->ReadXmlKeyValues(path, read), ZQ_OK);
  // What remains is the *ZQDuplex, Copies and Empty pairs. A setting with an empty value is still
  // written and read back.
  const std::vector<StringPair> expected = {settings[1], settings[2], settings[5]};
  EXPECT_EQ(read, expected);
  // Only the root pair: an empty settings element.
  ASSERT_EQ(m->WriteSettingsXml(path, {StringPair(L"Root", L"")}), ZQ_OK);
  EXPECT_EQ(qvtest::ReadFile(path),
            "<?xml version=\"1.0\" standalone=\"no\" ?>\n<Root>\n\t<Settings>\n\t</Settings>\n</Root>\n");
  // Without a first pair there is no root name, *Root is no valid one, and the folder of the last
  // path does not exist. Each case has to be reported as a failure.
  EXPECT_EQ(m->WriteSettingsXml(path, {}), ZQ_FAILED);
  EXPECT_EQ(m->WriteSettingsXml(path, {StringPair(L"*Root", L"")}), ZQ_FAILED);
  EXPECT_EQ(m->WriteSettingsXml(dir.File("missing/x.xml"), settings), ZQ_FAILED);
}

// Two sessions save the UI configuration they each read at their start:
// each keeps the values the other changed (a repeated key is a list, merged
// entry by entry), its own changes win, and what is no UI configuration of
// that root, or is over the settings files' limit, is left as it is.
TEST_F(XmlFiles, UIConfigurationSavesKeepWhatTheOtherSessionSaved) {
  using zqn_ap_internal_framework::StoredRecords;
  auto m = MakeModel();
  const wxString path = dir.File("uiconfig.xml");
  const std::vector<StringPair> start = {{L"UIConfig", L""},       {L"QVUILocSize", L"1,2,3,4,0"},
                                         {L"QVUIActivePanel", L"1"}, {L"QVBasicControlKey", L"*A"},
                                         {L"QVBasicControlKey", L"*B"}};
  StoredRecords none, first, second;
  // Saving with an empty record creates the file. Copying that record afterwards gives both
  // sessions the same starting point to measure their changes against.
  ASSERT_EQ(m->UpdateSettingsXml(path, start, none), ZQ_OK);
  first = second = none;
  // The first session changes the location and appends *C to the repeated key, and leaves the
  // active panel at 1.
  std::vector<StringPair> mine = start;
  mine[1].value = L"9,9,9,9,1";
  mine.emplace_back(L"QVBasicControlKey", L"*C");
  ASSERT_EQ(m->UpdateSettingsXml(path, mine, first), ZQ_OK);
  // The second session still holds the old location and knows nothing of *C. Since neither differs
  // from its own record, its save must not put the old state back; only the panel value 7 counts
  // as its change.
  std::vector<StringPair> theirs = start;
  theirs[2].value = L"7";
  ASSERT_EQ(m->UpdateSettingsXml(path, theirs, second), ZQ_OK);
  std::vector<StringPair> read;
  ASSERT_EQ(m->ReadXmlKeyValues(path, read), ZQ_OK);
  const std::vector<StringPair> both = {{L"QVUILocSize", L"9,9,9,9,1"},
                                        {L"QVUIActivePanel", L"7"},
                                        {L"QVBasicControlKey", L"*A"},
                                        {L"QVBasicControlKey", L"*B"},
                                        {L"QVBasicControlKey", L"*C"}};
  EXPECT_EQ(read, both);
  // The first session saves again, unchanged: it keeps the other's value.
  ASSERT_EQ(m->UpdateSettingsXml(path, mine, first), ZQ_OK);
  // ReadXmlKeyValues appends to the vector it is given, so it has to be emptied before the second
  // read.
  read.clear();
  ASSERT_EQ(m->ReadXmlKeyValues(path, read), ZQ_OK);
  EXPECT_EQ(read, both);

  // In turn: another root, an element that is never closed, and blanks that fill the limit by
  // themselves so that the tags push the file over it. Comparing the bytes afterwards shows that a
  // refused update has not touched the file.
  for (const std::string& other : {std::string("<Presets><Settings><A>1</A></Settings></Presets>"),
                                   std::string("<UIConfig><Settings>"),
                                   "<UIConfig>" + std::string(qvos::kSettingsFileSizeLimit, ' ') + "</UIConfig>"}) {
    ASSERT_TRUE(qvtest::WriteFile(path, other));
    EXPECT_EQ(m->UpdateSettingsXml(path, mine, first), ZQ_FAILED);
    EXPECT_EQ(qvtest::ReadFile(path), other);
  }
}

TEST_F(XmlFiles, UIConfigurationGrandchildrenBecomePairs) {
  // The pairs come from the children of every element below the root, whatever that element is
  // called, so Settings and More both contribute. A Key without a Control attribute goes by its
  // element name.
  const wxString path = Write("ui.xml",
                              "<?xml version=\"1.0\"?>\n<UIConfig>\n"
                              " <Settings><Key Control=\"*A\">\"1\"</Key><Key>plain</Key></Settings>\n"
                              " <More><Key Control=\"*B\">x &amp; y</Key></More>\n"
                              "</UIConfig>\n");
  auto m = MakeModel();
  // The pair already in the vector checks that reading adds to the caller's list and does not
  // replace it.
  std::vector<StringPair> read{StringPair(L"kept", L"")};
  ASSERT_EQ(m->ReadXmlKeyValues(path, read), ZQ_OK);
  // A quoted content run keeps its quotes: only the presets reader unwraps them.
  const std::vector<StringPair> expected = {{L"kept", L""}, {L"*A", L"\"1\""}, {L"Key", L"plain"}, {L"*B", L"x & y"}};
  EXPECT_EQ(read, expected);
}

// Every value a settings file holds reads back as it was written: leading
// blanks, tabs and line feeds, quote marks around or inside it, a value of
// blanks alone, markup-like text.
TEST_F(XmlFiles, SettingsFileReadsBackEveryValueWhole) {
  auto m = MakeModel();
  // F is the delicate entry, because a reader that drops text made of blanks alone would return it
  // empty. The last key contains a blank, so it is no element name and travels in the Control
  // attribute.
  const std::vector<StringPair> values = {{L"Copies", L" 4"},         {L"A", L"  two blanks"},
                                          {L"B", L"\t\ttabs"},        {L"C", L"\nline feed first\n"},
                                          {L"D", L"\"quoted\""},       {L"E", L"'apostrophes'"},
                                          {L"F", L" "},               {L"G", L"a\"b"},
                                          {L"H", L"</Copies> \""},     {L"*ZQKey x", L"\"  both \" "}};
  std::vector<StringPair> written = {StringPair(L"UIConfig", L"")};
  written.insert(written.end(), values.begin(), values.end());
  const wxString path = dir.File("uiconfig.xml");
  ASSERT_EQ(m->WriteSettingsXml(path, written), ZQ_OK);
  std::vector<StringPair> read;
  ASSERT_EQ(m->ReadXmlKeyValues(path, read), ZQ_OK);
  EXPECT_EQ(read, values);
}

// The model-XML fuzz target's finding: a content run that starts with a
// quote swallowed the markup up to the next quote, so the pairs written from
// the first read read back otherwise. Read as written, the finding nests
// elements it never closes and is refused, adding nothing; a well-formed file
// of the kind reads back as it was written.
TEST_F(XmlFiles, AQuotedRunAcrossElementsReadsBackAsWritten) {
  auto m = MakeModel();
  const wxString finding = Write("finding.xml",
                                 "\t<?xml version=\"1.0\"?>\n<UIConfig>\n <Settings><Key Control=\"*A\">\"\t_ets>\n\t\t "
                                 "r<e1>x<s><MM_AMM_>x<s><MM_AMM_---><MiaSettings><MM_A1>\x7f</MM_sxe1\"</Kse4p>o "
                                 "&amp; es></Settings>\n</UIConfig>\n");
  // The pair put in beforehand must be all that is left after the refusal. Pairs met before the
  // error may not leak into the caller's list.
  std::vector<StringPair> kept{StringPair(L"k", L"v")};
  EXPECT_EQ(m->ReadXmlKeyValues(finding, kept), ZQ_FAILED);
  EXPECT_EQ(kept, (std::vector<StringPair>{{L"k", L"v"}}));

  const wxString path = Write("quoted.xml",
                              "<UIConfig><Settings><Key Control=\"*A\">\"a<b/>c\"</Key><Copies>2</Copies>"
                              "<Key Control=\"*B\">\"x\" </Key></Settings></UIConfig>");
  std::vector<StringPair> first;
  ASSERT_EQ(m->ReadXmlKeyValues(path, first), ZQ_OK);
  // The value of *A is the text ahead of the nested element, so the quote mark stays and the part
  // after b is not taken. *B keeps the blank behind its closing quote.
  EXPECT_EQ(first, (std::vector<StringPair>{{L"*A", L"\"a"}, {L"Copies", L"2"}, {L"*B", L"\"x\" "}}));
  // The root pair has to be put in front again, because reading does not return it and writing
  // requires it.
  std::vector<StringPair> written = {StringPair(L"UIConfig", L"")};
  written.insert(written.end(), first.begin(), first.end());
  ASSERT_EQ(m->WriteSettingsXml(dir.File("again.xml"), written), ZQ_OK);
  std::vector<StringPair> second;
  ASSERT_EQ(m->ReadXmlKeyValues(dir.File("again.xml"), second), ZQ_OK);
  EXPECT_EQ(second, first);
}

// A UTF-8 byte-order mark ahead of a file is no part of it; the presets
// file's values stand in quotes that only its reader takes off.
TEST_F(XmlFiles, AByteOrderMarkIsReadAsSuchAndPresetValuesAreUnquoted) {
  auto m = MakeModel();
  // In the literal, the < ends the hex escape \xBF. A digit or a letter from a to f in that place
  // would be read as part of the escape. The blank before 4 belongs to the value and must survive.
  const wxString config = Write("bom.xml", "\xEF\xBB\xBF<UIConfig><Settings><Copies> 4</Copies></Settings></UIConfig>");
  std::vector<StringPair> pairs;
  ASSERT_EQ(m->ReadXmlKeyValues(config, pairs), ZQ_OK);
  EXPECT_EQ(pairs, (std::vector<StringPair>{{L"Copies", L" 4"}}));
  // The title attribute has blanks around its equals sign, which XML permits.
  const wxString presets =
      Write("presets.xml",
            "\xEF\xBB\xBF<Presets>\n\t<Preset Title = \"P\">\n\t\t<Settings>\n"
            "\t\t\t<Key Control=\"*ZQDuplex\">\"DuplexTumble\"</Key>\n\t\t\t<Key Control=\"*ZQNote\">\"  a &quot;b&quot; \"</Key>\n"
            "\t\t</Settings>\n\t</Preset>\n</Presets>\n");
  std::vector<ZQPresetRecord> read;
  ASSERT_EQ(m->ReadPresetsFile(presets, read), ZQ_OK);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].title, L"P");
  // Only the outer pair of quotes comes off. The blanks inside it stay, and the inner quotes,
  // written as entities, are part of the value.
  EXPECT_EQ(read[0].settings, (std::vector<StringPair>{{L"*ZQDuplex", L"DuplexTumble"}, {L"*ZQNote", L"  a \"b\" "}}));
}

TEST_F(XmlFiles, MalformedFilesAreRefusedAndAddNothing) {
  // An empty file, a mismatched end tag, a missing one, a UTF-16 mark followed by single bytes,
  // plain words, and a mismatch under the office root. Each text goes through all four readers, so
  // none may depend on another having refused it first.
  const char* const bad[] = {"", "<UIConfig><Settings><Key>1</Settings></UIConfig>", "<Presets><Preset Title=\"a\">",
                             "\xff\xfe<Presets/>", "not xml at all", "<BriskPresets><P Title='x'></BriskPresets>"};
  auto m = MakeModel();
  ZQParser parser(m.get());
  for (const char* text : bad) {
    const wxString path = Write("bad.xml", text);
    std::vector<StringPair> pairs{StringPair(L"k", L"v")};
    EXPECT_EQ(m->ReadXmlKeyValues(path, pairs), ZQ_FAILED) << text;
    EXPECT_EQ(pairs.size(), 1u);
    std::vector<ZQPresetRecord> presets;
    EXPECT_EQ(m->ReadPresetsFile(path, presets), ZQ_FAILED) << text;
    EXPECT_TRUE(presets.empty());
    std::vector<ZQBriskPresetTile> tiles;
    EXPECT_EQ(parser.ReadBriskPresetTiles(path, tiles), ZQ_FAILED) << text;
    EXPECT_TRUE(tiles.empty());
    // The printer description loader must refuse them too, as none of these texts is a
    // description.
    EXPECT_EQ(m->LoadPrinterDescription(path, wxConvUTF8), ZQ_FAILED) << text;
  }
  std::vector<StringPair> pairs;
  // A file that does not exist is reported in the same way as a malformed one.
  EXPECT_EQ(m->ReadXmlKeyValues(dir.File("absent.xml"), pairs), ZQ_FAILED);
}

TEST_F(XmlFiles, PresetListReadsBothFormsAndRefusesOfficeTiles) {
  const wxString path = Write("presets.xml",
                              "<Presets>\n"
                              " <Preset Title=\"One\"><Settings><Key Control=\"*A\">\"1\"</Key><Copies>3</Copies>"
                              "</Settings><MixedMediaSettings><MM_A1>x</MM_A1></MixedMediaSettings></Preset>\n"
                              " <Preset><Settings><X>1</X></Settings></Preset>\n"
                              " <Preset Title=\"Cut\"><Settings><Y>1</Y></Settings><Other/><Settings><Z>2</Z></Settings>"
                              "</Preset>\n"
                              "</Presets>\n");
  auto m = MakeModel();
  // The three presets cover a complete one, one without a title, and one whose settings are
  // interrupted by another element.
  std::vector<ZQPresetRecord> presets;
  ASSERT_EQ(m->ReadPresetsFile(path, presets), ZQ_OK);
  ASSERT_EQ(presets.size(), 3u);
  EXPECT_EQ(presets[0].title, L"One");
  // Values in quotes and plain ones give the same kind of pair, and the mixed media settings go
  // into a list of their own.
  EXPECT_EQ(presets[0].settings, (std::vector<StringPair>{{L"*A", L"1"}, {L"Copies", L"3"}}));
  EXPECT_EQ(presets[0].mixedMedia, std::vector<StringPair>{StringPair(L"MM_A1", L"x")});
  // The untitled preset still takes up a place, so the records after it keep the position they
  // have in the file.
  EXPECT_TRUE(presets[1].title.empty() && presets[1].settings.empty());  // no title: an empty record
  EXPECT_EQ(presets[2].settings.size(), 1u);                               // an unexpected child ends it
  ZQParser parser(m.get());
  std::vector<ZQBriskPresetTile> tiles;
  // The tile reader goes by the root element: a well-formed presets file is no tile file, and the
  // office file below is refused by the presets reader in the same way.
  EXPECT_EQ(parser.ReadBriskPresetTiles(path, tiles), ZQ_FAILED);
  const wxString office = Write("office.xml", "<BriskPresets><P Title=\"t\"/></BriskPresets>");
  EXPECT_EQ(m->ReadPresetsFile(office, presets), ZQ_FAILED);
  // The failed read leaves the three records from before in place.
  EXPECT_EQ(presets.size(), 3u);
}

TEST_F(XmlFiles, OfficePresetTilesReadTheirAttributesAndVisibility) {
  // The settings vary what each one carries: a Control attribute or just an element name, YES in
  // either case or another word, and one without any Value.
  const wxString path = Write("office.xml",
                              "<BriskPresets>\n"
                              " <Preset Title=\"Fast\" Id=\"7\" Description=\"d\" Type=\"FACTORY\" IconName=\"i.png\">\n"
                              "  <Settings><Key Control=\"*A\" Value=\"1\" Visible=\"YES\"/><B Value=\"2\" Visible=\"yes\"/>"
                              "<C Visible=\"True\"/></Settings>\n"
                              " </Preset>\n"
                              "</BriskPresets>\n");
  auto m = MakeModel();
  ZQParser parser(m.get());
  std::vector<ZQBriskPresetTile> tiles;
  ASSERT_EQ(parser.ReadBriskPresetTiles(path, tiles), ZQ_OK);
  ASSERT_EQ(tiles.size(), 1u);
  const ZQBriskPresetTile& t = tiles[0];
  EXPECT_EQ(t.id, L"7");
  EXPECT_EQ(t.type, L"FACTORY");
  EXPECT_EQ(t.iconName, L"i.png");
  ASSERT_EQ(t.settings.size(), 3u);
  // The key comes from Control where there is one, and from the element name for B and C.
  EXPECT_EQ(t.settings[0].key, L"*A");
  EXPECT_EQ(t.settings[1].value, L"2");
  // Visibility is the word yes in upper or lower case. True does not count, so C is hidden, but it
  // still appears in the list with an empty value.
  EXPECT_TRUE(t.settings[0].visible && t.settings[1].visible);
  EXPECT_FALSE(t.settings[2].visible);
  EXPECT_TRUE(t.settings[2].value.empty());
}

// ---- Settings state XML ----

void FillState(ZQControlInfo& m) {
  m.m_szZQSpecialOptions = {{L"*ZQCDI_MaxN", L"3"}, {L"key with blanks", L"value with blanks"}, {L"*Empty", L""}};
  // Eleven entries take the numbering to Key10, so code that sorts the attributes by name would
  // put it ahead of Key2 and be noticed.
  for (int i = 0; i < 11; ++i) m.m_szZQShortCutKeys.push_back(wxString::Format(L"Short%d", i));
  m.m_szWatermarks = {L"Draft <1> & \"2\"", L"\U0001F600 smile"};
  // The stored form gives the key's length as a number, so a key with a character outside the
  // basic plane tests that both directions count alike. Such a character takes two units where
  // wchar_t is 16 bits wide and one where it is 32.
  m.m_szPaperDimensions = {{L"Letter", L"612 792"}, {L"\U0001F600k", L"v"}};
  m.m_szLocStrings = {{L"*ZQDuplex", L"Duplex\tprinting"}};
  m.EditSeldom().m_szCustomPageSizeMaps = {{L"*PageSize", L"Letter"}};
  m.m_strPPDName = L"XY4711.ppd";
  m.m_strHWMargin = L"1 2 3 4";
  // The negative value checks the sign, and 700000 does not fit into 16 bits.
  m.m_szCoverWidth[0] = -5;
  m.m_szCoverWidth[1] = 700000;
  m.m_szBodyHeight[1] = 42;
  m.m_isDynamic1 = false;
  m.m_bUpdateDatavane = true;
  m.m_iBMVersion = 40;
  m.m_bMixedMediaBooklet = true;
  m.m_strOEM = L"Other";
  m.m_zqPDL = 1;
  m.m_bColorDevice = true;
}

TEST_F(XmlFiles, StateWrittenAndReadIntoAFreshModelGivesTheSameLists) {
  // The three arguments come back below as m_Scope, m_bConvert and m_bBidi. The model that reads
  // starts with the opposite flags and scope 0, so a value that was not read shows up.
  auto a = MakeModel(2, true, true);
  FillState(*a);
  wxXmlDocument doc;
  // The document takes ownership of its root and frees it, so nothing here deletes the node.
  doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, L"Models"));
  a->WriteStateXml(doc, 3);
  // Going through a real file and not just the document in memory brings escaping and encoding
  // into the test.
  const wxString path = dir.File("state.xml");
  ASSERT_TRUE(doc.Save(path));
  wxXmlDocument loaded;
  ASSERT_TRUE(loaded.Load(path));

  auto b = MakeModel(0, false, false);
  // The number is part of the element's name: the state was written as 3, so asking for 2 finds
  // nothing and returns false.
  EXPECT_FALSE(b->ReadStateXml(loaded, 2));
  ASSERT_TRUE(b->ReadStateXml(loaded, 3));
  EXPECT_EQ(b->m_szZQSpecialOptions, a->m_szZQSpecialOptions);
  EXPECT_EQ(b->m_szZQShortCutKeys, a->m_szZQShortCutKeys);
  EXPECT_EQ(b->m_szWatermarks, a->m_szWatermarks);
  EXPECT_EQ(b->m_szPaperDimensions, a->m_szPaperDimensions);
  EXPECT_EQ(b->m_szLocStrings, a->m_szLocStrings);
  EXPECT_EQ(b->Seldom().m_szCustomPageSizeMaps, a->Seldom().m_szCustomPageSizeMaps);
  // A list that was empty when written stays empty.
  EXPECT_TRUE(b->Seldom().m_szMMSettings.empty());
  EXPECT_EQ(b->m_strPPDName, a->m_strPPDName);
  EXPECT_EQ(b->m_strHWMargin, a->m_strHWMargin);
  EXPECT_EQ(b->m_szCoverWidth[0], -5);
  EXPECT_EQ(b->m_szCoverWidth[1], 700000);
  EXPECT_EQ(b->m_szBodyHeight[1], 42);
  EXPECT_EQ(b->m_Scope, 2);
  EXPECT_TRUE(b->m_bConvert && b->m_bBidi && b->m_bUpdateDatavane && b->m_bMixedMediaBooklet);
  EXPECT_EQ(b->m_iBMVersion, 40);
  EXPECT_EQ(b->m_strOEM, L"Other");
  // The PDL code and the colour flag stay as the model has them.
  EXPECT_EQ(b->m_zqPDL, 0);
  EXPECT_FALSE(b->m_bColorDevice);
  // Read twice: every list entry twice.
  ASSERT_TRUE(b->ReadStateXml(loaded, 3));
  // Reading appends to the lists, so the two watermarks become four. A caller that wants the
  // stored state alone has to start from empty lists.
  EXPECT_EQ(b->m_szWatermarks.size(), 4u);
}

TEST(StateXml, ElementLayout) {
  auto m = MakeModel();
  FillState(*m);
  wxXmlDocument doc;
  doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, L"Root"));
  // Writing adds an element without replacing one of the same number. After two calls the root has
  // two ControlInfo0 children, with version 40 in the first and 50 in the second.
  m->WriteStateXml(doc, 0);
  m->m_iBMVersion = 50;
  m->WriteStateXml(doc, 0);
  wxXmlNode* first = doc.GetRoot()->GetChildren();
  ASSERT_TRUE(first && first->GetNext());
  EXPECT_EQ(first->GetName(), L"ControlInfo0");
  EXPECT_EQ(first->GetNext()->GetName(), L"ControlInfo0");
  std::vector<wxString> children;
  for (wxXmlNode* c = first->GetChildren(); c; c = c->GetNext()) children.push_back(c->GetName());
  // The counts pin the stored layout. Attributes are read by position, as the test on damaged ones
  // shows, so one inserted in the middle would shift the meaning of those after it.
  ASSERT_EQ(children.size(), 13u);
  EXPECT_EQ(children.front(), L"m_szZQSpecialOptions");
  EXPECT_EQ(children.back(), L"m_szCustomPageSizeMaps");
  int attributes = 0;
  for (wxXmlAttribute* a = first->GetAttributes(); a; a = a->GetNext()) ++attributes;
  EXPECT_EQ(attributes, 26);
  EXPECT_EQ(first->GetAttribute(L"m_szCoverWidth"), L"-5 700000");
  wxXmlNode* maps = first->GetChildren();
  while (maps && maps->GetName() != L"m_szCustomPageSizeMaps") maps = maps->GetNext();
  ASSERT_TRUE(maps);
  // A pair is stored as the key's length, a blank, and then key and value run together. *PageSize
  // has 9 characters, so the reader can split 9 *PageSizeLetter without a separator.
  EXPECT_EQ(maps->GetAttribute(L"Key0"), L"9 *PageSizeLetter");
  wxXmlNode* shortcuts = first->GetChildren()->GetNext();
  // A plain list uses the same form with the attribute's own name as the key: 4 for Key0 and 5 for
  // Key10.
  EXPECT_EQ(shortcuts->GetAttribute(L"Key0"), L"4 Key0Short0");
  EXPECT_EQ(shortcuts->GetAttribute(L"Key10"), L"5 Key10Short10");
  auto fresh = MakeModel();
  ASSERT_TRUE(fresh->ReadStateXml(doc, 0));
  EXPECT_EQ(fresh->m_iBMVersion, 40);  // the first element of the name
}

TEST(StateXml, DamagedAttributesKeepWhatTheyCannotGive) {
  wxXmlDocument doc;
  wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, L"Root");
  doc.SetRoot(root);
  wxXmlNode* state = new wxXmlNode(wxXML_ELEMENT_NODE, L"ControlInfo1");
  root->AddChild(state);
  wxXmlNode* list = new wxXmlNode(wxXML_ELEMENT_NODE, L"m_szZQKeyValues");
  state->AddChild(list);
  // A length beyond the end takes the whole rest as the key and leaves the value empty. The
  // negative length of Key2 does the opposite: the key is empty and x is the value. Neither entry
  // is dropped.
  list->AddAttribute(L"Key0", L"99 short");
  list->AddAttribute(L"Key1", L"nonumber");
  list->AddAttribute(L"Key2", L"-4 x");
  // The attributes are named a0 to a11, so the reader can only go by their position. The eleventh
  // holds the cover width and the twelfth the cover height.
  const wchar_t* values[] = {L"Font", L"N", L"", L"", L"x", L"1", L"", L"", L"", L"", L"12", L"x y"};
  for (size_t i = 0; i < sizeof values / sizeof *values; ++i)
    state->AddAttribute(wxString::Format(L"a%zu", i), values[i]);
  auto m = MakeModel();
  // These three start with values of their own, so the checks can tell a member that was set from
  // one that was left alone.
  m->m_szCoverWidth[1] = 77;
  m->m_szCoverHeight[0] = 5;
  m->m_Scope = 9;
  ASSERT_TRUE(m->ReadStateXml(doc, 1));
  ASSERT_EQ(m->m_szZQKeyValues.size(), 3u);
  EXPECT_EQ(m->m_szZQKeyValues[0], StringPair(L"short", L""));
  EXPECT_EQ(m->m_szZQKeyValues[2], StringPair(L"", L"x"));
  EXPECT_EQ(m->m_strDefaultFont, L"Font");
  EXPECT_FALSE(m->m_isDynamic0);
  EXPECT_TRUE(m->m_isDynamic1);
  EXPECT_EQ(m->m_szCoverWidth[0], 12);
  EXPECT_EQ(m->m_szCoverWidth[1], 77);  // one number sets only the first
  // Text that is no number sets 0 here, where a number that is absent, as in the second cover
  // width, changes nothing.
  EXPECT_EQ(m->m_szCoverHeight[0], 0);
  EXPECT_EQ(m->m_Scope, 9);  // missing positions keep their values
}

// ---- Files of the simplified view ----

TEST(OfficeFiles, PathsUseTheDescriptionsBaseNameOnly) {
  // The folder is held outside the model and shared by the whole process, so it is put back at the
  // end for the tests that follow.
  const String saved = GetModuleFolder();
  SetModuleFolder(L"/opt/q/x64/3");
  auto m = MakeModel();
  m->m_strPPDName = L"XY4711.ppd";
  // The two files named after the description lie one level above the module folder, while the
  // icons file lies in the folder itself and needs no model.
  EXPECT_EQ(m->GetBriskUIFilePath(), L"/opt/q/x64/XY4711briskUI.json");
  EXPECT_EQ(m->GetBriskFactoryPresetsFilePath(), L"/opt/q/x64/XY4711briskfactorypresets.xml");
  EXPECT_EQ(ZQControlInfo::GetBriskUIIconsFilePath(), L"/opt/q/x64/3/briskUIIcons.json");
  // Only the last extension is removed, so a.b.ppd gives a.b.
  m->m_strPPDName = L"a.b.ppd";
  EXPECT_EQ(m->GetBriskUIFilePath(), L"/opt/q/x64/a.bbriskUI.json");
  // A name from the server never moves the look-up out of the folder.
  m->m_strPPDName = L"../../etc/evil.ppd";
  EXPECT_EQ(m->GetBriskUIFilePath(), L"/opt/q/x64/evilbriskUI.json");
  // Nothing usable is left of this name, so the path is empty and not a folder with a bare suffix.
  m->m_strPPDName = L"..";
  EXPECT_EQ(m->GetBriskUIFilePath(), L"");
  SetModuleFolder(saved);
}

TEST(OfficeFiles, PresetOriginsOnlyInTheSimplifiedView) {
  auto m = MakeModel();
  // Without an office record even a known origin gives 0, the same answer as for an unknown word.
  EXPECT_EQ(m->ParsePresetOrigin(L"FACTORY"), 0);
  // The model takes over the record through the unique pointer, and from then on the three words
  // map to 1, 2 and 3. The comparison is case-sensitive, so factory still gives 0.
  m->AdoptRecord(std::make_unique<ZQOfficeCtlInfo>(m.get()));
  EXPECT_EQ(m->ParsePresetOrigin(L"FACTORY"), 1);
  EXPECT_EQ(m->ParsePresetOrigin(L"CUSTOM"), 2);
  EXPECT_EQ(m->ParsePresetOrigin(L"SERVER"), 3);
  EXPECT_EQ(m->ParsePresetOrigin(L"factory"), 0);
  // The office record is made by the initialisation in the simplified view only.
  for (bool brisk : {false, true}) {
    // The scope has to be set before the description is loaded, because the record is made while
    // the model initialises.
    SetBriskUIScope(brisk);
    ModelOptions o;
    o.initialize = true;
    auto loaded = LoadPpd("*%ZqnGroupName KDLayout/Layout: Pane\n", o);
    EXPECT_EQ(loaded->GetOfficeCtlInfo() != nullptr, brisk);
  }
  // The scope outlives this test, so it is switched off again for the others.
  SetBriskUIScope(false);
}

}  // namespace

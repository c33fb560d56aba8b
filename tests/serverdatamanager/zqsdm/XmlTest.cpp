// The server-data XML: its exact text form, the round trip of every section,
// what is never written, escaping, and malformed input.
#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

class Xml : public SdmTest {};

// Builds a record with something in every section that ExpectSameRecord compares. That function
// looks up fixed keys such as "77", 1, "Orange" and "Weight", so the two have to change together.
CSDMData FullRecord(int devices) {
  CSDMData r;
  r.m_szLocale = "de";
  r.m_szEncoding = "UTF8";
  r.m_szServer = "192.168.10.20";
  r.m_szUserName = "admin";
  r.m_szPassword = "demo-admin";
  r.m_szAppSessionID = "s1";
  r.m_szControlScope = "Driver";
  // Has to come before the loop, which writes m_ppdLocations, m_PCFavoriteLocations and m_devices
  // by index; SetDevices is what gives them their size.
  r.SetDevices(devices, "Press");
  for (int i = 0; i < devices; ++i) {
    r.m_ppdLocations[i] = String::Format("/tmp/SDMTmp%d.ppd", i);
    r.m_PCFavoriteLocations[i] = "/tmp/fav \"x\".json";
    SDMDeviceData& d = r.m_devices[i];
    // The pair with an empty value checks that an empty string survives as an entry and is not
    // dropped on the way.
    d.m_keyDefaults = {StringPair("PageSize", "A4"), StringPair("Empty", "")};
    d.m_mapOutsidePPD["ZQTrim"] = SDMKeyOptions{"ZQTrim", {StringPair("On", "Trim on"), StringPair("Off", "Trim off")}};
    // Holds all four characters that need escaping in a double-quoted attribute: <, >, & and the
    // quote itself.
    d.m_mapHuecraftDynamic["ZQProfile"] = SDMKeyOptions{"ZQProfile", {StringPair("P1", "Profile <1> & \"2\"")}};
    d.m_installedOptions = {StringPair("Finisher", "Booklet")};
  }
  r.m_mapDatavaneMasters["77"] = SDMDatavaneMaster{"Master", "3", "Title"};
  r.m_iPCChecksum = 4711;
  r.m_bPCPaperSize = false;
  r.m_bPCFamilySupported = true;
  r.m_PCColumns = {StringPair("DescriptiveName", "Name"), StringPair("Weight", "Weight (g)")};
  zqsdm::PCMediaEntry media;
  media.name = "Plain";
  media.inTray = true;
  media.values = {StringPair("PageSize", "A4"), StringPair("MediaType", "")};
  media.columns["Weight"] = StringPair("Weight", "80");
  PCFamilyMember member;
  member.name = "Plain";
  member.values = {StringPair("PageSize", "A3")};
  member.columns["Weight"] = StringPair("Weight", "90");
  media.family["12"] = member;
  r.m_mapPCMedia["10"] = media;
  // An entry with nothing but a name, beside the full one under "10": missing values, columns and
  // family have to read back as empty, not make the entry vanish.
  r.m_mapPCMedia["11"] = zqsdm::PCMediaEntry();
  r.m_mapPCMedia["11"].name = "Gloss";
  r.m_mapTrayRows[1] = SDMTrayRow{5, 10, "Tray1", "Tray 1"};
  r.m_mapCurvePresets["CMYK"] = {StringPair("Soft", "Soft curve")};
  // A preset list without entries; its key has to come back all the same, because the whole map is
  // compared.
  r.m_mapCurvePresets["Empty"] = {};
  r.m_NColor = {StringPair("Orange", "Orange ink")};
  r.m_OutProfilesWithId = {StringPair("Coated", "ICC4711")};
  r.m_mapColorantProfiles["Orange"] = SDMColorantProfiles{"P1", {"P1", "P2"}};
  r.m_LCDKeys = {StringPair("LCD1", "On")};
  r.m_mapSizeCatalogInfo["A4"] = {StringPair("Width", "210"), StringPair("Height", "297")};
  r.m_SizeCatalogOrder = {"A4"};
  return r;
}

// The password is left out on purpose, as the writer omits it. A failed ASSERT here leaves only
// this function; the calling test goes on.
void ExpectSameRecord(const CSDMData& a, const CSDMData& b) {
  EXPECT_EQ(a.m_szLocale, b.m_szLocale);
  EXPECT_EQ(a.m_szEncoding, b.m_szEncoding);
  EXPECT_EQ(a.m_szServer, b.m_szServer);
  EXPECT_EQ(a.m_szUserName, b.m_szUserName);
  EXPECT_EQ(a.m_szAppSessionID, b.m_szAppSessionID);
  EXPECT_EQ(a.m_szControlScope, b.m_szControlScope);
  EXPECT_EQ(a.m_ppdLocations, b.m_ppdLocations);
  EXPECT_EQ(a.m_PCFavoriteLocations, b.m_PCFavoriteLocations);
  ASSERT_EQ(a.m_devices.size(), b.m_devices.size());
  for (std::size_t i = 0; i < a.m_devices.size(); ++i) {
    const SDMDeviceData &x = a.m_devices[i], &y = b.m_devices[i];
    EXPECT_EQ(x.m_iDeviceID, y.m_iDeviceID);
    EXPECT_EQ(x.m_szDeviceName, y.m_szDeviceName);
    EXPECT_EQ(x.m_keyDefaults, y.m_keyDefaults);
    EXPECT_EQ(x.m_installedOptions, y.m_installedOptions);
    // Equal sizes are required before begin() is dereferenced on both sides. That also needs at
    // least one entry per device, which FullRecord provides; two empty maps would pass the check
    // and then be read past their end.
    ASSERT_EQ(x.m_mapOutsidePPD.size(), y.m_mapOutsidePPD.size());
    EXPECT_EQ(x.m_mapOutsidePPD.begin()->second.options, y.m_mapOutsidePPD.begin()->second.options);
    ASSERT_EQ(x.m_mapHuecraftDynamic.size(), y.m_mapHuecraftDynamic.size());
    EXPECT_EQ(x.m_mapHuecraftDynamic.begin()->second.options, y.m_mapHuecraftDynamic.begin()->second.options);
  }
  ASSERT_EQ(a.m_mapDatavaneMasters.size(), b.m_mapDatavaneMasters.size());
  EXPECT_EQ(a.m_mapDatavaneMasters.at("77").title, b.m_mapDatavaneMasters.at("77").title);
  EXPECT_EQ(a.m_iPCChecksum, b.m_iPCChecksum);
  EXPECT_EQ(a.m_bPCPaperSize, b.m_bPCPaperSize);
  EXPECT_EQ(a.m_bPCFamilySupported, b.m_bPCFamilySupported);
  EXPECT_EQ(a.m_PCColumns, b.m_PCColumns);
  ASSERT_EQ(a.m_mapPCMedia.size(), b.m_mapPCMedia.size());
  // With the sizes already equal, finding each key of a in b shows that the key sets are the same.
  // A key that b lacks makes at() throw, which fails the test.
  for (const auto& m : a.m_mapPCMedia) {
    const zqsdm::PCMediaEntry& o = b.m_mapPCMedia.at(m.first);
    EXPECT_EQ(m.second.name, o.name);
    EXPECT_EQ(m.second.inTray, o.inTray);
    EXPECT_EQ(m.second.values, o.values);
    EXPECT_EQ(m.second.columns.size(), o.columns.size());
    ASSERT_EQ(m.second.family.size(), o.family.size());
    for (const auto& f : m.second.family) {
      EXPECT_EQ(f.second.values, o.family.at(f.first).values);
      EXPECT_EQ(f.second.columns.at("Weight").value, o.family.at(f.first).columns.at("Weight").value);
    }
  }
  ASSERT_EQ(a.m_mapTrayRows.size(), b.m_mapTrayRows.size());
  EXPECT_EQ(a.m_mapTrayRows.at(1).trayName, b.m_mapTrayRows.at(1).trayName);
  EXPECT_EQ(a.m_mapTrayRows.at(1).level, b.m_mapTrayRows.at(1).level);
  EXPECT_EQ(a.m_mapCurvePresets, b.m_mapCurvePresets);
  EXPECT_EQ(a.m_NColor, b.m_NColor);
  EXPECT_EQ(a.m_OutProfilesWithId, b.m_OutProfilesWithId);
  ASSERT_EQ(a.m_mapColorantProfiles.size(), b.m_mapColorantProfiles.size());
  EXPECT_EQ(a.m_mapColorantProfiles.at("Orange").profileIds, b.m_mapColorantProfiles.at("Orange").profileIds);
  EXPECT_EQ(a.m_LCDKeys, b.m_LCDKeys);
  EXPECT_EQ(a.m_mapSizeCatalogInfo, b.m_mapSizeCatalogInfo);
  EXPECT_EQ(a.m_SizeCatalogOrder, b.m_SizeCatalogOrder);
}

TEST_F(Xml, EveryWrittenSectionReadsBackIntoAnEqualRecord) {
  // Two devices also check the numbered location attributes and the order of the Device elements,
  // which a single device cannot show.
  for (int devices : {1, 2}) {
    CSDMData written = FullRecord(devices);
    String text;
    ASSERT_EQ(CSDMDataXMLWriter(&written).WriteToText(text, kMaskServerData, -1), 0);
    CSDMData read;
    ASSERT_EQ(CSDMDataXMLReader(&read).ReadText(text), 0);
    ExpectSameRecord(written, read);
    // The password is never written: the record read back has none.
    EXPECT_EQ(text.Find("demo-admin"), wxNOT_FOUND);
    EXPECT_TRUE(read.m_szPassword.empty());
  }
}

TEST_F(Xml, TheTextFormIsExact) {
  CSDMData r;
  String text;
  // Mask 0 still writes the Configuration element, with the default locale "en" and an empty
  // encoding; no other section appears.
  ASSERT_EQ(CSDMDataXMLWriter(&r).WriteToText(text, 0, -1), 0);
  EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SDMData>\n  <Configuration locale=\"en\" encoding=\"\"/>\n</SDMData>\n");

  r.SetDevices(1, "P");
  r.m_NColor = {StringPair("a\tb\nc", "<&>\"")};
  // The expected text shows that a selected section without content is written as an empty
  // element. Tab and newline become &#x9; and &#xA;, since an XML parser turns the bare characters
  // in an attribute into spaces.
  ASSERT_EQ(CSDMDataXMLWriter(&r).WriteToText(text, 0x0100 | 0x0008 | 0x0020, -1), 0);
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<SDMData>\n"
            "  <Configuration locale=\"en\" encoding=\"\"/>\n"
            "  <Device deviceName=\"P\" deviceID=\"0\">\n"
            "    <PPDDefaults/>\n"
            "    <HuecraftDynamic/>\n"
            "  </Device>\n"
            "  <PaperCatalog Checksum=\"-1\" PCPaperSize=\"yes\" PCFamilySupported=\"no\"/>\n"
            "  <NColor>\n"
            "    <NColor key=\"a&#x9;b&#xA;c\" value=\"&lt;&amp;&gt;&quot;\"/>\n"
            "  </NColor>\n"
            "</SDMData>\n");
  // Character references come back as the characters they stand for.
  CSDMData read;
  ASSERT_EQ(CSDMDataXMLReader(&read).ReadText(text), 0);
  ASSERT_EQ(read.m_NColor.size(), 1u);
  EXPECT_EQ(read.m_NColor[0].key, "a\tb\nc");
  EXPECT_EQ(read.m_NColor[0].value, "<&>\"");

  // A reference written as text is decoded once: it comes back as written.
  r.m_NColor = {StringPair("&#65;", "&amp;&#x41;&#9;")};
  // Both fields hold text that only looks like a reference. The writer has to escape the
  // ampersand, so "&#65;" travels as "&amp;#65;" and one decoding gives "&#65;" again. A second
  // decoding would give "A", and this server name would shrink to "S&".
  r.m_szServer = "S&#x26;";
  ASSERT_EQ(CSDMDataXMLWriter(&r).WriteToText(text, kMaskServerData, -1), 0);
  CSDMData again;  // the reader adds to the N-colour list a record holds
  ASSERT_EQ(CSDMDataXMLReader(&again).ReadText(text), 0);
  ASSERT_EQ(again.m_NColor.size(), 1u);
  EXPECT_EQ(again.m_NColor[0].key, "&#65;");
  EXPECT_EQ(again.m_NColor[0].value, "&amp;&#x41;&#9;");
  EXPECT_EQ(again.m_szServer, "S&#x26;");
}

TEST_F(Xml, TheDeviceIndexSelectsOneDeviceAndItsLocations) {
  CSDMData r = FullRecord(3);
  String text;
  // Index 1 picks the second of three devices, where -1 in the other tests takes them all. The
  // mask leaves out the server and the options outside the PPD, which the checks below confirm.
  ASSERT_EQ(CSDMDataXMLWriter(&r).WriteToText(text, kMaskDeviceDefaults | 0x0001, 1), 0);
  CSDMData read;
  ASSERT_EQ(CSDMDataXMLReader(&read).ReadText(text), 0);
  ASSERT_EQ(read.m_devices.size(), 1u);
  EXPECT_EQ(read.m_devices[0].m_iDeviceID, 1);
  EXPECT_TRUE(read.m_devices[0].m_mapOutsidePPD.empty());
  // The number in the attribute name is the list index. Only ppdLocation1 is written, so the
  // reader makes the list two long and leaves slot 0 empty, keeping locations in step with device
  // IDs.
  ASSERT_EQ(read.m_ppdLocations.size(), 2u);
  EXPECT_EQ(read.m_ppdLocations[0], "");
  EXPECT_EQ(read.m_ppdLocations[1], "/tmp/SDMTmp1.ppd");
  EXPECT_EQ(text.Find("server="), wxNOT_FOUND);
}

TEST_F(Xml, TheReaderTakesWhatTheFormatAllows) {
  CSDMData read;
  const char* doc =
      "<?xml version=\"1.0\"?><SDMData>"
      "<Configuration ppdLocation5=\"five\" ppdLocation100=\"x\" ppdLocationX=\"y\" password=\"p\" dataFlags=\"32\"/>"
      "<TrayInfo><TrayRow TrayLevel=\"3\"/><TrayRow TrayNo=\"x\" TrayLevel=\"4\"/></TrayInfo>"
      "<PaperCatalog PCPaperSize=\"Yes\" Checksum=\"12\"><PCMedia name=\"orphan\"/></PaperCatalog>"
      "<NColorProfiles><ColorantName name=\"O\" DefaultProfileId=\"A\"><ColorantProfiles ProfileId=\"1\"/></ColorantName>"
      "<ColorantName name=\"O\" DefaultProfileId=\"B\"><ColorantProfiles ProfileId=\"2\"/></ColorantName></NColorProfiles>"
      "<Unknown><DefaultKeyValue key=\"k\" value=\"v\"/></Unknown>"
      "</SDMData>";
  ASSERT_EQ(CSDMDataXMLReader(&read).ReadText(wxString::FromUTF8(doc)), 0);
  // ppdLocation5 grows the list to six entries. The names ending in 100 and X are ignored, or the
  // list would hold 101 entries.
  ASSERT_EQ(read.m_ppdLocations.size(), 6u);
  EXPECT_EQ(read.m_ppdLocations[5], "five");
  // The reader accepts a password attribute although the writer never produces one.
  EXPECT_EQ(read.m_szPassword, "p");
  EXPECT_EQ(read.m_iDataFlags, 32);
  ASSERT_EQ(read.m_mapTrayRows.size(), 2u);
  // A row without TrayNo is stored under -1 as an unsigned number, 4294967295, while a TrayNo that
  // is no number counts as 0. The two rows therefore do not overwrite each other.
  EXPECT_EQ(read.m_mapTrayRows.at(static_cast<uint32_t>(-1)).level, 3);
  EXPECT_EQ(read.m_mapTrayRows.at(0).level, 4);
  // The comparison is case-sensitive: the writer's form is "yes", so "Yes" reads as false,
  // although a new record starts with true.
  EXPECT_FALSE(read.m_bPCPaperSize);
  EXPECT_EQ(read.m_iPCChecksum, 12);
  EXPECT_TRUE(read.m_mapPCMedia.empty());
  ASSERT_EQ(read.m_mapColorantProfiles.size(), 1u);
  // The second element for the same colorant adds its profile ID to the list, but the default
  // stays the one read first.
  EXPECT_EQ(read.m_mapColorantProfiles.at("O").defaultProfileId, "A");
  EXPECT_EQ(read.m_mapColorantProfiles.at("O").profileIds, (std::vector<String>{"1", "2"}));
  EXPECT_TRUE(read.m_devices.empty());  // a device element before any Device is ignored
}

TEST_F(Xml, MalformedTextLeavesTheRecordAsItWas) {
  CSDMData record = FullRecord(1);
  String good;
  CSDMDataXMLWriter(&record).WriteToText(good, kMaskServerData, -1);
  // Four ways to be malformed: a document cut in half, elements never closed, an attribute value
  // without its closing quote, and no markup at all. The first two begin with valid content, so a
  // reader that filled the record while parsing would be caught.
  for (const String& bad : std::vector<String>{String(good.Left(good.length() / 2)), String("<SDMData><Configuration locale=\"x\">"),
                            String("<SDMData><Configuration locale=\"x></SDMData>"), String("<<<")}) {
    CSDMData target = FullRecord(1);
    EXPECT_EQ(CSDMDataXMLReader(&target).ReadText(bad), 1);
    ExpectSameRecord(record, target);
  }
  CSDMData cleared = FullRecord(1);
  // Empty text is not an error: it returns 0 and clears the record. The locale becomes empty, not
  // the "en" of a new record.
  EXPECT_EQ(CSDMDataXMLReader(&cleared).ReadText(""), 0);
  EXPECT_TRUE(cleared.m_szLocale.empty());
  EXPECT_TRUE(cleared.m_mapPCMedia.empty());
  EXPECT_EQ(cleared.m_devices.size(), 1u);  // what Clear keeps
  // A reader without a record returns 2 even for good text, which sets it apart from the 1 for
  // malformed text.
  EXPECT_EQ(CSDMDataXMLReader(nullptr).ReadText(good), 2);
}

// One rule for server data from anywhere: a document type or entity
// declaration (an expansion bomb, an external entity) or a lone surrogate is
// refused by the reader and by the host's road alike, the record left as it
// was; nothing is expanded or read from outside.
TEST_F(Xml, DeclarationsAndLoneSurrogatesAreRefusedOnEveryRoad) {
  const std::string good = "<SDMData><Configuration locale=\"de\"/></SDMData>";
  // Expanded, b would be five times the ten letters of a, a locale of 50 characters. The refusal
  // has to come from the declaration itself, not from the size reached.
  const std::string bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE SDMData [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
      "<SDMData><Configuration locale=\"&b;\"/></SDMData>";
  const std::string external =
      "<!DOCTYPE SDMData [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><SDMData><Configuration locale=\"&x;\"/></SDMData>";
  // An entity declaration outside any DOCTYPE, so looking for the document type alone would not be
  // enough to refuse it.
  const std::string declared = "<SDMData><!ENTITY x \"y\"><Configuration locale=\"x\"/></SDMData>";
  std::u16string lone = qvtext::ToUtf16(wxString::FromUTF8(good));
  // 0xD800 is the first half of a surrogate pair; without a second half after it, the UTF-16 text
  // is invalid.
  lone.insert(lone.begin() + 30, char16_t(0xD800));
  std::vector<std::u16string> refused;
  for (const std::string& text : {bomb, external, declared}) refused.push_back(qvtext::ToUtf16(wxString::FromUTF8(text)));
  refused.push_back(lone);
  for (const std::u16string& text : refused) {
    SCOPED_TRACE(std::string(qvtext::FromUtf16(text).utf8_str()));
    // The same record goes through both readers and is compared with its untouched twin after
    // each, so a change shows which of the two made it.
    CSDMData record = FullRecord(1), kept = FullRecord(1);
    EXPECT_EQ(CSDMDataXMLReader(&record).ReadText(qvtext::FromUtf16(text)), 1);
    ExpectSameRecord(kept, record);
    EXPECT_FALSE(ReadHostServerData(text.c_str(), record));
    ExpectSameRecord(kept, record);
  }
  CSDMData record;
  const std::u16string text = qvtext::ToUtf16(wxString::FromUTF8(good));
  // The text that was refused with the surrogate is accepted without it, so the refusal did not
  // come from the rest of the document.
  ASSERT_TRUE(ReadHostServerData(text.c_str(), record));
  EXPECT_EQ(record.m_szLocale, "de");
  // A text without its terminator within the host's limit is not read on.
  std::size_t length = 0;
  EXPECT_FALSE(qvtext::HostTextLength(text.c_str(), length, 10));
  // The limit counts the units before the terminator. This text has 47, so a limit of 47 just
  // suffices, while 10 ends the search with false.
  EXPECT_TRUE(qvtext::HostTextLength(text.c_str(), length, text.size()));
  EXPECT_EQ(length, text.size());
}

TEST_F(Xml, WritersReportWhatTheyCouldNotSave) {
  CSDMData r = FullRecord(1);
  // Characters of two, three and four UTF-8 bytes and a control character:
  // the file, the bytes and the text are one document.
  r.m_mapPCMedia["10"].name = L"Pl\u00e9in \u20ac \U0001F600 \x01";
  CSDMDataXMLWriter writer(&r);
  writer.SetOutputPath(m_temp.File("missing/folder/cache.txt"));
  // The writer does not create missing folders; it returns 1. The same writer then succeeds with a
  // valid path, so a failure leaves no lasting state behind.
  EXPECT_EQ(writer.WriteToFile(kMaskPaperCatalog, -1), 1);
  writer.SetOutputPath(m_temp.File("cache.txt"));
  ASSERT_EQ(writer.WriteToFile(kMaskPaperCatalog, -1), 0);
  String text;
  ASSERT_EQ(writer.WriteToText(text, kMaskPaperCatalog, -1), 0);
  // Only the control character becomes a reference; the accented letter, the euro sign and the
  // emoji stay as they are.
  EXPECT_NE(text.Find(L"Pl\u00e9in \u20ac \U0001F600 &#x1;"), wxNOT_FOUND);
  EXPECT_EQ(qvtest::ReadFile(m_temp.File("cache.txt")), std::string(text.utf8_str()));
  std::string bytes;
  ASSERT_EQ(writer.WriteToBytes(bytes, kMaskPaperCatalog, -1), 0);
  EXPECT_EQ(bytes, std::string(text.utf8_str()));

  // Text the UTF-8 form cannot carry (a lone surrogate) fails the save.
  r.m_szLocale = wxString(wxUniChar(0xD800));
  // Filled beforehand to show that a failed write, 1 for the text or 2 for a null record, leaves
  // the caller's string alone.
  String kept = "kept";
  EXPECT_EQ(CSDMDataXMLWriter(&r).WriteToText(kept, 0, -1), 1);
  EXPECT_EQ(kept, "kept");
  EXPECT_EQ(CSDMDataXMLWriter(nullptr).WriteToText(kept, 0, -1), 2);
}

TEST_F(Xml, RecordOperationsKeepTheirInvariants) {
  CSDMData r;
  r.SetDevices(0, "x");
  EXPECT_TRUE(r.m_devices.empty());
  EXPECT_TRUE(r.m_ppdLocations.empty());
  // Growing from one device to two keeps the first with its name, and the new one takes its index
  // as ID. Location lists nobody has filled get their two slots as well.
  r.SetDevices(1, "a");
  r.SetDevices(2, "b");
  ASSERT_EQ(r.m_devices.size(), 2u);
  EXPECT_EQ(r.m_devices[1].m_iDeviceID, 1);
  EXPECT_EQ(r.m_devices[0].m_szDeviceName, "a");
  EXPECT_EQ(r.m_jobtagconfLocations, std::vector<String>(2));
  KeyValuePairList target = {StringPair("a", "0")};
  // Keys already in the target win, and so does the first of a repeated key: a stays "0", b is
  // added as "2", and the later b with "3" is dropped.
  MergeStringPairs({StringPair("a", "1"), StringPair("b", "2"), StringPair("b", "3")}, target, true);
  EXPECT_EQ(target, (KeyValuePairList{StringPair("a", "0"), StringPair("b", "2")}));
  CSDMData copy;
  // The source is a temporary that is gone after this line, so the copy has to hold its own data.
  copy.Assign(FullRecord(1));
  EXPECT_EQ(copy.m_szEncoding, "UTF8");
}

}  // namespace

// Paper-catalog rules of the session: an entry's settings by host kind, the
// enabled state of the catalog's keys, the size-name choices, the collectors
// of catalog dependent values and the option updates behind an applied set.
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVPaperCatalogStates.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// Runs the session over one of two catalogs: the plain option list of the printer description, or
// a family record placed on top of it. Several rules apply to one of the two only, so tests choose
// with StartCatalog's argument.
class CatalogTest : public SessionTest {
 protected:
  // The catalog fixture's model, server-bound; with families F1 (sizes A4
  // and letter) and F2 (A4) in the family record.
  void StartCatalog(bool families = true) {
    StartServer("ppd/catalog_printer.ppd");
    ZQControlInfo& m = Model();
    m.m_bBidi = true;
    // Without families the catalog is just the options of "*ZQPCMID" in the description.
    if (!families) return;
    m.m_iConfigMode = 1;
    // Handed over to the model below; no test deletes it.
    auto* record = new ZQPaperCatalogFamilyInfo(&m);
    record->AddMember(L"F1", L"11",
                      Pairs({{"*ZQMediaType", "Coated"}, {"*ZQMediaWeight", "Heavy"}, {"*PageSize", "A4"},
                             {"*ZQSizeName", "A4"}}));
    record->AddMember(L"F1", L"12",
                      Pairs({{"*ZQMediaType", "Coated"}, {"*ZQMediaWeight", "Heavy"}, {"*PageSize", "Letter"},
                             {"*ZQSizeName", "letter"}}));
    // The size name "A4" sits on a custom page size of 500 by 700, so tests can tell a rule that
    // goes by the name from one that goes by the size.
    record->AddMember(L"F2", L"21",
                      Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "500 700"},
                             {"*ZQSizeName", "A4"}}));
    m.SetPaperCatalogFamilyInfo(record);
  }

  bool Enabled(const wchar_t* key) {
    // Stays false when the query fails, so a failed key reads as 0 in States().
    bool on = false;
    EXPECT_GE(Model().IsEnabled(key, on), 0) << key;
    return on;
  }

  // One digit per key, in the order of the list below: "0110" means media type off, media weight
  // on, page size on, size name off.
  std::string States() {
    std::string out;
    for (const wchar_t* key : {L"*ZQMediaType", L"*ZQMediaWeight", L"*PageSize", L"*ZQSizeName"})
      out += Enabled(key) ? '1' : '0';
    return out;
  }

  void AllowCustomSizes() {
    m_table->server.attributes["AllowCustomSizeWithPaperCatalog"] = "yes";
    const int32_t device = 0;
    // The server object keeps the permission it last read, so a changed attribute takes effect
    // only after this call.
    m_server->ReadAllowCustomSizeWithPaperCatalog(&device);
    ASSERT_TRUE(m_server->IsCustomSizeWithPaperCatalog());
  }


  std::vector<String> Options(const wchar_t* key) {
    std::vector<String> keys;
    Model().GetOptionKeys(key, keys);
    return keys;
  }
};

// A changed catalog of two families, fetched whole.
uint8_t CatalogFetchChanged(void*, int32_t, int32_t, int32_t) { return 1; }
int32_t CatalogFetchFamilies(void*, zqsdm::CSDMData* r, int32_t) {
  // The members are entered as 32, then 31; the test that fetches them expects them in ascending
  // order.
  for (const wchar_t* member : {L"32", L"31"}) r->m_mapPCMedia[L"F3"].family[member].values = {{L"*PageSize", L"A4"}};
  // A family with a name but no members, to see that it still gets an empty list.
  r->m_mapPCMedia[L"F4"].name = L"Bare";
  r->m_iPCChecksum = 7;
  return 0;
}
// Adds nothing; returning 0 lets the fetch go on.
int32_t CatalogFetchTrays(void*, zqsdm::CSDMData*) { return 0; }

std::vector<String> Texts(std::initializer_list<const char*> items) {
  std::vector<String> out;
  for (const char* i : items) out.push_back(i);
  return out;
}

// ---- an entry's settings ----------------------------------------------------------------

TEST_F(CatalogTest, EntrySettingsTakeTheDriverPrintSizeOnlyOnDriverHosts) {
  StartCatalog();
  // Both sessions work over the same model, so what differs between their answers comes from the
  // host kind.
  auto vp = Open(kModeVP);
  auto driver = Open(kModeDriver);
  KeyValuePairList list;

  ASSERT_EQ(vp->GetPaperCatalogSizeKeyValues(L"F1", L"letter", list), 0);
  EXPECT_EQ(FindPairValue(list, L"*PageSize"), L"Letter");
  list.clear();
  ASSERT_EQ(driver->GetPaperCatalogSizeKeyValues(L"F1", L"letter", list), 0);
  EXPECT_EQ(FindPairValue(list, L"*ZQPrintSize"), L"Letter");
  // The print size takes the place of the page size instead of joining it; a lookup of a key that
  // is not in the list gives an empty text.
  EXPECT_EQ(FindPairValue(list, L"*PageSize"), L"");

  // A custom size: the page size becomes the custom print size, in place.
  // The record writes it in points with three decimals, oriented: this
  // description sets no custom-size limits, so the size is turned.
  list.clear();
  // 500 by 700 comes out as 700 by 500, and the entry's size name is left out of the list.
  ASSERT_EQ(driver->GetPaperCatalogSizeKeyValues(L"F2", L"A4", list), 0);
  EXPECT_EQ(list, Pairs({{"*ZQMediaType", "Plain"}, {"*ZQPrintSize", "CustomPrintSize"},
                         {"*CustomPrintSize", "700.000 500.000"}}));

  list.clear();
  ASSERT_EQ(vp->GetPaperCatalogRecordKeyValues(L"11", list), 0);
  EXPECT_EQ(FindPairValue(list, L"*PageSize"), L"A4");
  list.clear();
  ASSERT_EQ(driver->GetPaperCatalogRecordKeyValues(L"11", list), 0);
  EXPECT_EQ(FindPairValue(list, L"*ZQPrintSize"), L"A4");

  list.clear();
  // Asked for a family without a size, the catalog answers with its first member, here 11 with A4.
  ASSERT_EQ(driver->GetPaperCatalogKeyValues(L"F1", list), 0);
  EXPECT_EQ(FindPairValue(list, L"*ZQPrintSize"), L"A4");

  // Unknown entries and sizes give the catalog's negative status, list untouched.
  list = Pairs({{"x", "y"}});
  EXPECT_LT(driver->GetPaperCatalogSizeKeyValues(L"F1", L"Tabloid", list), 0);
  EXPECT_LT(driver->GetPaperCatalogRecordKeyValues(L"99", list), 0);
  EXPECT_LT(driver->GetPaperCatalogKeyValues(L"F9", list), 0);
  EXPECT_EQ(list, Pairs({{"x", "y"}}));

  String text = L"unchanged";
  vp->GetPaperCatalogSizeText(L"F1", L"12", text);
  EXPECT_EQ(text, L"letter");
  vp->GetPaperCatalogSizeText(L"F1", L"99", text);
  // An unknown member leaves the text as it was, so the answer of the previous call is still
  // there.
  EXPECT_EQ(text, L"letter");
}

TEST_F(CatalogTest, WithoutACatalogEntryLookUpsFail) {
  StartCatalog(false);
  auto session = Open(kModeVP);
  KeyValuePairList list;
  EXPECT_LT(session->GetPaperCatalogKeyValues(L"F1", list), 0);
  // The id "F1" is an option of this catalog too, but the look-ups need the family record, which
  // is not there.
  EXPECT_LT(session->GetPaperCatalogSizeKeyValues(L"F1", L"A4", list), 0);
  EXPECT_LT(session->GetPaperCatalogRecordKeyValues(L"11", list), 0);
  String text = L"unchanged";
  session->GetPaperCatalogSizeText(L"F1", L"12", text);
  // There is no status to check here; the untouched text is the sign of failure.
  EXPECT_EQ(text, L"unchanged");
  EXPECT_TRUE(list.empty());
}

// ---- key states -----------------------------------------------------------------------------
// States() reads media type (greyed out), media weight, page size, size name.

TEST_F(CatalogTest, KeyStatesFollowTheChosenEntryAndTheStoredOptionText) {
  StartCatalog();
  AllowCustomSizes();
  // The rows build on one another because the model is shared. The custom size name is chosen in
  // the last row only, as it would remain set for the rows after it.
  struct {
    const char* id;
    const char* sizeName;
    const char* stored;
    bool disableMediaKeys;
    const char* states;
  } cases[] = {
      {"-1", "A4", "", false, "0110"},            // greyed-out key and the size name off
      {"F1", "A4", "", false, "0001"},            // only the size name stays on
      {"F1", "A4", "NO", false, "0001"},          // "NO" counts as no stored text
      {"F1", "A4", "PageSize", false, "1111"},    // a stored text keeps the media keys on
      {"F1", "A4", "PageSize", true, "0001"},     // unless the printer disables them
      {"F1", "custom_size_overide", "", false, "0011"},  // a custom size frees the page size
  };
  // The states are set in a pass over the session's jobs, so there has to be one.
  AddServerJob(KeyValuePairList());
  auto session = Open(kModeVP);
  StartJobs(*session);
  for (const auto& c : cases) {
    Model().m_strOutputPaperSizeKeys = c.stored;
    // Emptied for each row; otherwise the option that disables the media keys would carry over
    // from the row before.
    Model().m_szZQSpecialOptions.clear();
    if (c.disableMediaKeys) Model().m_szZQSpecialOptions.push_back(StringPair(L"*ZQDisableMediaKeysWhenPCSelected", L"True"));
    ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", c.id), 0);
    if (std::string(c.sizeName) != "A4") {
      // The custom size name becomes an option only when the list is rebuilt for the chosen entry,
      // so this has to come before the value is set.
      session->UpdateSizeOptionList();
      ASSERT_GE(Model().SetCurrentValue(L"*ZQSizeName", c.sizeName), 0) << c.sizeName;
    }
    session->UpdatePaperCatalogKeyStates();
    EXPECT_EQ(States(), c.states) << c.id << " " << c.sizeName << " " << c.stored;
  }
}

TEST_F(CatalogTest, ReadOnlyImposedAndLockedJobsDisableKeys) {
  StartCatalog();
  Model().m_strOutputPaperSizeKeys = "PageSize";
  QVJob* first = AddServerJob(KeyValuePairList(), L"first");
  QVJob* second = AddServerJob(KeyValuePairList(), L"second");
  auto session = Open(kModeVP);
  StartJobs(*session);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);

  // Each selected job's pass sets the keys again: the last job's state wins.
  first->m_bReadOnlyJob = true;
  // The first job is read-only, but the second job's pass comes later and turns the keys on again.
  session->UpdatePaperCatalogKeyStates();
  EXPECT_EQ(States(), "1111");
  second->m_bReadOnlyJob = true;
  session->UpdatePaperCatalogKeyStates();
  EXPECT_EQ(States(), "0000");
  first->m_bReadOnlyJob = second->m_bReadOnlyJob = false;

  // An imposed job keeps its page size off while a stored text is present,
  // and re-enabling leaves it alone.
  second->m_bImposedJob = true;
  session->UpdatePaperCatalogKeyStates();
  // The third digit is the page size, the one key that the imposed job holds back.
  EXPECT_EQ(States(), "1101");
  for (const wchar_t* key : {L"*ZQMediaType", L"*ZQMediaWeight", L"*PageSize", L"*ZQSizeName"})
    Model().SetEnabled(key, false);
  // Now both jobs are imposed. With the four keys switched off beforehand, the digits below show
  // what the call itself turned on: everything but the page size.
  first->m_bImposedJob = true;
  session->ReenablePaperCatalogKeys();
  EXPECT_EQ(States(), "1101");
  // The model's own copy of the user page size without stored text is freed.
  Model().m_bUserPageSize = true;
  Model().m_strOutputPaperSizeKeys = "";
  session->ReenablePaperCatalogKeys();
  EXPECT_EQ(States(), "1111");
}

TEST_F(CatalogTest, DorAZLocksOfJobZeroAndDriverPageSize) {
  for (int mode : {kModeDorAZ, kModeDriver}) {
    // Starts a new server and model for each host, so nothing carries over from the first round.
    StartCatalog();
    Model().m_strOutputPaperSizeKeys = "PageSize";
    QVJob* job = AddServerJob(KeyValuePairList());
    // The lock takes effect on the DorAZ host, whose second digit is 0; the driver host keeps its
    // media weight on.
    job->m_szLocks = {L"*ZQMediaWeight"};
    ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
    // Switched off in advance: a 0 for the page size on the driver host then means that the pass
    // left the key alone.
    Model().SetEnabled(L"*PageSize", false);
    auto session = Open(mode);
    StartJobs(*session);
    session->UpdatePaperCatalogKeyStates();
    // A driver host leaves "*PageSize" out of the catalog's keys.
    EXPECT_EQ(States(), mode == kModeDorAZ ? "1001" : "1101") << mode;
  }
}

TEST_F(CatalogTest, KeyStatesAreToldToTheMainWindow) {
  StartCatalog();
  AddServerJob(KeyValuePairList());
  auto session = Open(kModeVP);
  StartJobs(*session);
  FrameDouble frame;
  // Ties the frame to the session as its main window, so calls meant for the window land in
  // frame.calls.
  MainWindowDouble window(*session, frame);
  Published published(*session);
  ASSERT_EQ(session->GetMainUI(), &frame);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"-1"), 0);
  session->UpdatePaperCatalogKeyStates();
  // One call per key, in the same order as the digits of States().
  ASSERT_EQ(frame.calls.size(), 4u);
  EXPECT_EQ(frame.calls[0], "enable *ZQMediaType off");
  EXPECT_EQ(frame.calls[1], "enable *ZQMediaWeight on");
  // Each key's controls show its state again, all in one publication.
  EXPECT_EQ(published.publications, 1);
  // The page size is third. These are mentions, not writes: the values stay the same and only
  // their controls have to be shown again.
  ASSERT_EQ(published.entries.size(), 4u);
  EXPECT_EQ(published.entries[0], "mentioned *ZQMediaType");
  EXPECT_EQ(published.entries[1], "mentioned *ZQMediaWeight");
  EXPECT_EQ(published.entries[3], "mentioned *ZQSizeName");
}

TEST_F(CatalogTest, PaperSizeControlsTakeTheStatesAndAreReloaded) {
  // The second round has a plain catalog, for which the call must do nothing: no window call, no
  // publication, the keys still on.
  for (bool families : {true, false}) {
    StartCatalog(families);
    AddServerJob(KeyValuePairList());
    auto session = Open(kModeVP);
    StartJobs(*session);
    FrameDouble frame;
    MainWindowDouble window(*session, frame);
    Published published(*session);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"-1"), 0);
    session->UpdatePaperSizeControls();
    if (!families) {
      EXPECT_TRUE(frame.calls.empty());
      EXPECT_TRUE(published.entries.empty());
      EXPECT_EQ(States(), "1111");
      continue;
    }
    EXPECT_EQ(States(), "0110");
    ASSERT_EQ(frame.calls.size(), 4u);
    EXPECT_EQ(frame.calls[0], "enable *ZQMediaType off");
    ASSERT_GE(published.entries.size(), 2u);
    // Counted from the end, because the entries for the key states come first and the two reloaded
    // size controls follow them.
    EXPECT_EQ(published.entries[published.entries.size() - 2], "mentioned *PageSize");
    EXPECT_EQ(published.entries.back(), "mentioned *ZQSizeName");
  }
}

TEST_F(CatalogTest, PageSizeChoicesGoToTheMainWindowOnDriverHostsOnly) {
  StartCatalog();
  for (int mode : {kModeVP, kModeDriver, kModeVKR}) {
    auto session = Open(mode);
    FrameDouble frame;
    MainWindowDouble window(*session, frame);
    // The list is sent for the Driver and VKR hosts. It has three choices, the last with an empty
    // text, hence the closing bar.
    session->UpdatePageSizeOptions();
    // The model's texts as the choice shows them: the custom option has none here.
    const std::vector<std::string> expected =
        mode == kModeVP ? std::vector<std::string>() : std::vector<std::string>{"choices *PageSize=A4|Letter|"};
    EXPECT_EQ(frame.calls, expected) << mode;
  }
}

TEST_F(CatalogTest, WithoutFamiliesTheKeyRulesDoNothing) {
  StartCatalog(false);
  AddServerJob(KeyValuePairList());
  auto session = Open(kModeVP);
  StartJobs(*session);
  session->UpdatePaperCatalogKeyStates();
  session->UpdateSizeOptionList();
  // All keys stay on although no entry is chosen; with families that would give "0110".
  EXPECT_EQ(States(), "1111");
  // The names are those of the printer description, not derived from an entry.
  EXPECT_EQ(Options(L"*ZQSizeName"), Texts({"A4", "letter"}));
}

// ---- size names ---------------------------------------------------------------------------------

TEST_F(CatalogTest, SizeNameChoicesComeFromTheChosenEntry) {
  StartCatalog();
  AllowCustomSizes();
  auto session = Open(kModeVP);
  FrameDouble frame;
  MainWindowDouble window(*session, frame);

  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  session->UpdateSizeOptionList();
  // The model keeps the entry's names first and the custom size last, under its key; the window's
  // list shows it as "Custom" and in alphabetical order.
  EXPECT_EQ(Options(L"*ZQSizeName"), Texts({"A4", "letter", "custom_size_overide"}));
  ASSERT_EQ(frame.calls.size(), 1u);
  EXPECT_EQ(frame.calls[0], "choices *ZQSizeName=A4|Custom|letter");

  // No entry: no names, and no custom size although the server allows it.
  frame.calls.clear();
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"-1"), 0);
  session->UpdateSizeOptionList();
  EXPECT_TRUE(Options(L"*ZQSizeName").empty());
  // The window is told about the empty list as well, so that it drops the names of the previous
  // entry.
  EXPECT_EQ(frame.calls, std::vector<std::string>{"choices *ZQSizeName="});

  // Without the server's permission no custom option.
  m_table->server.attributes["AllowCustomSizeWithPaperCatalog"] = "no";
  const int32_t device = 0;
  // The permission was read as granted before, so it has to be read again for the "no" to count.
  m_server->ReadAllowCustomSizeWithPaperCatalog(&device);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F2"), 0);
  session->UpdateSizeOptionList();
  EXPECT_EQ(Options(L"*ZQSizeName"), Texts({"A4"}));

  // Every size name of the catalog, then the custom size when allowed.
  AllowCustomSizes();
  session->UpdateSizeNameOptions(L"a", L"b");
  // A4 appears twice because the names of members 11, 12 and 21 are strung together without
  // merging equal ones.
  EXPECT_EQ(Options(L"*ZQSizeName"), Texts({"A4", "letter", "A4", "custom_size_overide"}));
}

// ---- collectors ------------------------------------------------------------------------------------

TEST_F(CatalogTest, JobCollectorsWithoutFamilies) {
  StartCatalog(false);
  auto session = Open(kModeVP);
  QVUISession::CatalogValueLists lists;
  // Blank values such as the control bar's " " are not collected, and of the three master values
  // "plain" is left out.
  const KeyValuePairList job = Pairs({{"*ZQPCMID", "F1"},
                                      {"*ZQCreateMaster", "formC12"},
                                      {"*ZQUseMaster", "plain"},
                                      {"*ZQUseMaster", "xformUy"},
                                      {"*ZQControlBar", " "},
                                      {"*ZQCurveAdjust", "C1"},
                                      {"*ZQSimulation", "Swop"},
                                      {"*ZQTUProfileBody", "B"},
                                      {"*ZQTUProfileCover", ""},
                                      {"*ZQOther", "x"}});
  // Stored keys carry varying prefixes and are recognised all the same: "Front_ZQPCMID" and
  // "ZQSPD_PCMID" both give a catalog id, while the blank one is skipped.
  const KeyValuePairList stored = Pairs({{"Front_ZQPCMID", "F2"}, {"Back_ZQPCMID", " "}, {"ZQSPD_PCMID", "F3"}});
  // In the mixed-media list the key counts only with its asterisk, so F4 is taken and F5 is not.
  const KeyValuePairList mixedMedia = Pairs({{"*ZQPCMID", "F4"}, {"ZQPCMID", "F5"}});
  session->CollectCatalogValues(stored, job, mixedMedia, lists);
  // A second job with the same values adds nothing.
  session->CollectCatalogValues(stored, job, mixedMedia, lists);
  // The order shows the path: the job's id first, then the stored ones, then mixed media.
  EXPECT_EQ(lists.catalogIds, Texts({"F1", "F2", "F3", "F4"}));
  EXPECT_EQ(lists.masters, Texts({"formC12", "xformUy"}));
  EXPECT_TRUE(lists.controlBars.empty());
  EXPECT_EQ(lists.curves, Texts({"C1"}));
  EXPECT_EQ(lists.colorOutput, Pairs({{"*ZQSimulation", "Swop"}}));
  EXPECT_EQ(lists.tuBody, Texts({"B"}));
  EXPECT_TRUE(lists.tuCover.empty());
  // Groups are the business of the family collector; this one leaves them empty.
  EXPECT_TRUE(lists.groups.empty());
}

TEST_F(CatalogTest, FamilyCollectorFilesIdsUnderTheCurrentGroup) {
  StartCatalog();
  auto session = Open(kModeVP);
  QVUISession::CatalogValueLists lists;
  // A job's list names the group first and its values after it. So 11 goes to G1, "A4" to G2, and
  // the blank size name to G1 again, where it is kept as a value.
  const KeyValuePairList job = Pairs({{"*ZQPCMID", "7"},  // before any group: a group of its own
                                      {"*ZQPCMGID", "G1"},
                                      {"*ZQPCMID", "11"},
                                      {"*ZQPCMGID", "G2"},
                                      {"*ZQSizeName", "A4"},
                                      {"*ZQPCMGID", "G1"},  // current again
                                      {"*ZQSizeName", " "},
                                      {"*ZQPCMGID", " "},
                                      {"*ZQControlBar", " "},
                                      {"*ZQBannerTemplates", "T"}});
  // Here it is the other way round: the size name and id are held until a group key arrives. S1
  // and 21 pass over the blank group and are filed under G3, then S2 and 22 go to G1.
  const KeyValuePairList stored = Pairs({{"Job_ZQSizeName", "S1"},
                                         {"Job_ZQPCMID", "21"},
                                         {"Job_ZQPCMGID", " "},  // blank: not filed, the texts stay
                                         {"ZQSPD_PCMGID", "G3"},
                                         {"X_ZQPCMID", "22"},
                                         {"X_ZQSizeName", "S2"},
                                         {"X_ZQPCMGID", "G1"}});
  session->CollectCatalogFamilyValues(stored, job, lists);
  QVUISession::CatalogGroupMap expected;
  expected[L"7"] = Pairs({{"*ZQPCMID", "7"}});
  // A group collects from both lists: the first two pairs come from the job, the last two from the
  // stored values, with the id before the size name whatever the order they came in.
  expected[L"G1"] = Pairs({{"*ZQPCMID", "11"}, {"*ZQSizeName", " "}, {"*ZQPCMID", "22"}, {"*ZQSizeName", "S2"}});
  expected[L"G2"] = Pairs({{"*ZQSizeName", "A4"}});
  expected[L"G3"] = Pairs({{"*ZQPCMID", "21"}, {"*ZQSizeName", "S1"}});
  EXPECT_EQ(lists.groups, expected);
  // Unlike the collector for plain catalogs, this one keeps a blank control bar.
  EXPECT_EQ(lists.controlBars, Texts({" "}));
  EXPECT_EQ(lists.bannerTemplates, Texts({"T"}));
}

TEST_F(CatalogTest, MixedMediaRangeGroupsJoinTheGroupMap) {
  StartServer("mixedmedia/facade.ppd");
  // The range properties can be read only with the mixed-media record, so the test stops here
  // without it.
  ASSERT_NE(Model().GetMixedMediaInfo(), nullptr);
  Model().m_iConfigMode = 1;
  auto session = Open(kModeOPD);
  // Each property holds a key without its asterisk, a colon and the value. "RangeProp1_2" is
  // property 2 of range 1.
  const KeyValuePairList stored = Pairs({{"RangeNum0", "2"},
                                         {"RangeProp0_0", "ZQPCMGID:12"},
                                         {"RangeProp0_1", "ZQPCMID:57"},
                                         {"RangeProp0_2", "ZQSizeName:A4"},
                                         {"RangeNum1", "5"},
                                         {"RangeProp1_0", "ZQPCMGID:G9"},
                                         {"RangeProp1_1", "ZQPCMID:70"},
                                         {"RangeProp1_2", "ZQSizeName:A3"}});
  QVUISession::CatalogValueLists lists;
  // The job already gives group 12 its id 57, so that range adds only the size name; G9 is new and
  // takes both pairs.
  session->CollectCatalogFamilyValues(stored, Pairs({{"*ZQPCMGID", "12"}, {"*ZQPCMID", "57"}}), lists);
  QVUISession::CatalogGroupMap expected;
  // A held group gains only the pairs whose value it lacks.
  expected[L"12"] = Pairs({{"*ZQPCMID", "57"}, {"*ZQSizeName", "A4"}});
  expected[L"G9"] = Pairs({{"*ZQPCMID", "70"}, {"*ZQSizeName", "A3"}});
  EXPECT_EQ(lists.groups, expected);
}

TEST_F(CatalogTest, AppliedCollectorsUseTheModelsOptionsAndTheLoadedKeys) {
  StartCatalog(false);
  auto session = Open(kModeVP);
  QVUISession::CatalogValueLists lists;
  // Marks the control bars as loaded already, so the applied value "Bar" is not collected.
  session->LoadedKeys().push_back(L"*ZQControlBar");
  session->CollectAppliedCatalogValues(
      Pairs({{"ZQPCMID", "F9"}, {"ZQControlBar", "Bar"}, {"ZQCurveAdjust", "C2"}, {"Cover_ZQPCMID", "F8"},
             {"ZQSimulation", "Gray"}, {"ZQCreateMaster", "formC1"}, {"ZQTUProfileCover", " "}}),
      Pairs({{"ZQPCMID", "F7"}, {"Other", "F6"}}), lists);
  // Each id comes after the options the model already offers.
  EXPECT_EQ(lists.catalogIds, Texts({"-1", "F1", "F2", "F9", "F8", "F7"}));
  EXPECT_TRUE(lists.controlBars.empty());
  EXPECT_EQ(lists.curves, Texts({"None", "C2"}));
  EXPECT_EQ(lists.colorOutput, Pairs({{"*ZQSimulation", "None"}, {"*ZQSimulation", "Swop"}, {"*ZQSimulation", "Gray"}}));
  // Masters hold the applied value alone, without options of the model before it.
  EXPECT_EQ(lists.masters, Texts({"formC1"}));
  EXPECT_TRUE(lists.tuCover.empty());

  // Once the colour-output data is loaded those keys are no longer collected.
  session->LoadedKeys().push_back(L"*ZQRGBOverride");
  QVUISession::CatalogValueLists later;
  session->CollectAppliedCatalogValues(Pairs({{"ZQSimulation", "Gray"}}), KeyValuePairList(), later);
  EXPECT_TRUE(later.colorOutput.empty());
}

TEST_F(CatalogTest, AppliedFamilySelectionsNeedTheFamilyRecord) {
  StartCatalog();
  auto session = Open(kModeVP);
  const KeyValuePairList applied = Pairs({{"ZQPCMID", "-1"}, {"ZQSizeName", "A4"}});
  QVUISession::CatalogValueLists lists;
  session->CollectAppliedFamilyValues(applied, lists);
  QVUISession::CatalogGroupMap expected;
  // With the family record present, "-1" is filed like a family, under its own id.
  expected[L"-1"] = Pairs({{"*ZQPCMID", "-1"}, {"*ZQSizeName", "A4"}});
  EXPECT_EQ(lists.groups, expected);

  // A member id is filed under its family, also with the size name first.
  QVUISession::CatalogValueLists member;
  session->CollectAppliedFamilyValues(Pairs({{"ZQSizeName", "letter"}, {"ZQPCMID", "12"}}), member);
  expected.clear();
  // The record finds family F1 for member 12. The id is filed before the size name although the
  // size name came first.
  expected[L"F1"] = Pairs({{"*ZQPCMID", "12"}, {"*ZQSizeName", "letter"}});
  EXPECT_EQ(member.groups, expected);

  // Without a family record nothing reaches the map, not even for "-1".
  Model().SetPaperCatalogFamilyInfo(nullptr);
  QVUISession::CatalogValueLists none;
  // Makes curves a loaded key, so the applied "C" is passed over; the banner template is still
  // collected, as it needs no family record.
  session->LoadedKeys().push_back(L"*ZQCurveAdjust");
  session->CollectAppliedFamilyValues(
      Pairs({{"ZQPCMID", "-1"}, {"ZQSizeName", "A4"}, {"ZQCurveAdjust", "C"}, {"ZQBannerTemplates", "T"}}), none);
  EXPECT_TRUE(none.groups.empty());
  EXPECT_TRUE(none.curves.empty());
  EXPECT_EQ(none.bannerTemplates, Texts({"T"}));
}

TEST_F(CatalogTest, SmallCollectingOperations) {
  StartCatalog();
  auto session = Open(kModeVP);
  KeyValuePairList pairs;
  // An unknown key is no failure. The pair itself is added only when the list already holds
  // something, as the second call shows.
  EXPECT_TRUE(session->CollectOptionPairs(StringPair(L"*NoSuchKey", L"v"), pairs));
  EXPECT_TRUE(pairs.empty());  // not even the pair itself
  pairs = Pairs({{"*ZQSimulation", "Swop"}});
  session->CollectOptionPairs(StringPair(L"*NoSuchKey", L"v"), pairs);
  EXPECT_EQ(pairs, Pairs({{"*ZQSimulation", "Swop"}, {"*NoSuchKey", "v"}}));

  QVUISession::CatalogGroupMap groups;
  groups[L"G"] = Pairs({{"*ZQPCMID", "1"}});
  session->AddCatalogGroupSelection(groups, L"G", L"2", L"");
  // The map is built anew, so the earlier group G is gone, and a selection with an empty size name
  // puts nothing in its place.
  EXPECT_TRUE(groups.empty());

  EXPECT_TRUE(QVUISession::IsColorOutputKey(L"*ZQOutProfileNonSpot"));
  // Names are matched with their asterisk; without it this one is not recognised.
  EXPECT_FALSE(QVUISession::IsColorOutputKey(L"ZQOutProfile"));
  EXPECT_FALSE(QVUISession::IsColorOutputKey(L"*ZQCurveAdjust"));
}

TEST_F(CatalogTest, FamilyMemberListsSplitAtCommasAndFillTheGroupMap) {
  StartCatalog();
  auto session = Open(kModeVP);
  // The model hands out its catalog by a base type; the cast gives null when the catalog is not a
  // family record.
  auto* record = dynamic_cast<ZQPaperCatalogFamilyInfo*>(Model().GetPaperCatalogInfo());
  ASSERT_NE(record, nullptr);
  // "21," gives one member, as nothing follows the last comma, while the gap in "a,,b" is kept as
  // an empty member. The second F1 entry is ignored: the first list of a family stands.
  session->SetCatalogFamilyValueLists(
      Pairs({{"F1", "11,12"}, {"F2", "21,"}, {"F3", "a,,b"}, {"F4", ""}, {"F1", "99"}}));
  ZQCatalogGroups lists;
  record->GetGroups(lists);
  EXPECT_EQ(lists, (ZQCatalogGroups{{L"F1", Texts({"11", "12"})},
                                    {L"F2", Texts({"21"})},
                                    {L"F3", Texts({"a", "", "b"})},
                                    {L"F4", {}}}));

  // Every listed family comes with its members' selections; the chosen one
  // gains what its family's list lacks, the size name first.
  session->SetCatalogFamilyValueLists(Pairs({{"F1", "11,12"}, {"F2", "21"}}));
  QVUISession::CatalogGroupMap groups;
  session->AddCatalogGroupSelection(groups, L"F1", L"12", L"letter");
  QVUISession::CatalogGroupMap expected;
  // Member 12 with its size name is already in F1's list, so choosing it adds nothing.
  expected[L"F1"] = Pairs({{"*ZQPCMID", "11"}, {"*ZQSizeName", "A4"}, {"*ZQPCMID", "12"}, {"*ZQSizeName", "letter"}});
  expected[L"F2"] = Pairs({{"*ZQPCMID", "21"}, {"*ZQSizeName", "A4"}});
  EXPECT_EQ(groups, expected);
  session->AddCatalogGroupSelection(groups, L"F2", L"22", L"A3");
  // 22 is not in F2's list and is appended, here with the size name before the id.
  expected[L"F2"] = Pairs({{"*ZQPCMID", "21"}, {"*ZQSizeName", "A4"}, {"*ZQSizeName", "A3"}, {"*ZQPCMID", "22"}});
  EXPECT_EQ(groups, expected);
  session->AddCatalogGroupSelection(groups, L"F9", L"91", L"A4");
  // Each call starts again from the record's lists, so the addition made for F2 by the previous
  // call is gone. F9 has no list and gets a group holding just the selection, with the id first.
  expected[L"F2"] = Pairs({{"*ZQPCMID", "21"}, {"*ZQSizeName", "A4"}});
  expected[L"F9"] = Pairs({{"*ZQPCMID", "91"}, {"*ZQSizeName", "A4"}});
  EXPECT_EQ(groups, expected);
}

TEST_F(CatalogTest, AFetchedFamilyCatalogGivesTheRecordItsMemberLists) {
  StartCatalog();
  // The server's function table answers with the three functions above: the first reports a
  // changed catalog, the second delivers the families and the third the trays.
  m_table->Set<zqsdm::kSlotGetPaperCatalogChecksum>(&CatalogFetchChanged);
  m_table->Set<zqsdm::kSlotLoadPaperCatalogFamily>(&CatalogFetchFamilies);
  m_table->Set<zqsdm::kSlotLoadPaperCatalogTrays>(&CatalogFetchTrays);
  auto session = Open(kModeVP);
  ASSERT_TRUE(session->FetchPaperCatalog());
  auto* record = dynamic_cast<ZQPaperCatalogFamilyInfo*>(Model().GetPaperCatalogInfo());
  ASSERT_NE(record, nullptr);
  ZQCatalogGroups lists;
  record->GetGroups(lists);
  // The fetched families take the place of F1 and F2 from the fixture, and F4 is kept although it
  // has no members.
  EXPECT_EQ(lists, (ZQCatalogGroups{{L"F3", Texts({"31", "32"})}, {L"F4", {}}}));
  EXPECT_EQ(record->FindGroup(L"32"), L"F3");
  EXPECT_EQ(Model().GetPaperCatalogVersion(), 2);
}

TEST_F(CatalogTest, PageSizePairsMatchTheFamilyMembersAsTheHostNamesThem) {
  StartCatalog();
  // The same wide range serves for both limits, so no size is turned down for its dimensions.
  const std::pair<uint32_t, uint32_t> any(0, 2000000);
  const StringPair print(L"*ZQPrintSize", L"Letter"), page(L"*PageSize", L"Letter");
  // The page-size pair matches on each of these hosts; the print-size pair matches on VKR, Driver
  // and DorAZ alone.
  const struct {
    int mode;
    bool printMatches;
  } hosts[] = {{kModeVKR, true}, {kModeDriver, true}, {kModeDorAZ, true}, {kModeVP, false}, {kModeOPD, false}};
  for (const auto& h : hosts) {
    auto session = Open(h.mode);
    EXPECT_EQ(session->ApplyPageSizePair(L"F1", print, false, any, any, false, String()), h.printMatches) << h.mode;
    EXPECT_TRUE(session->ApplyPageSizePair(L"F1", page, false, any, any, false, String())) << h.mode;
    // Naming a member narrows the match to that one: 11 is A4, so "Letter" finds nothing, though
    // member 12 of the same family has it.
    EXPECT_FALSE(session->ApplyPageSizePair(L"F1", page, false, any, any, false, L"11")) << h.mode;  // A4 member
  }
  auto session = Open(kModeVKR);
  Model().SetPaperCatalogFamilyInfo(nullptr);
  EXPECT_FALSE(session->ApplyPageSizePair(L"F1", page, false, any, any, false, String()));
}

TEST_F(CatalogTest, EntryListsTakeTheMembersCustomSize) {
  StartCatalog();
  auto session = Open(kModeVP);
  // F2's A4 member has a custom size, turned as the printer takes none.
  KeyValuePairList list = Pairs({{"*PageSize", "A4"}, {"*ZQMediaType", "Plain"}});
  // The page size is replaced where it stands and the custom size goes to the end of the list. The
  // other pairs keep their places.
  session->AdjustCatalogKeyValues(L"F2", list, L"A4");
  EXPECT_EQ(list, Pairs({{"*PageSize", "CustomPageSize0"}, {"*ZQMediaType", "Plain"},
                         {"*CustomPageSize", "700.000 500.000"}}));
  list = Pairs({{"*PageSize", "A4"}});
  session->AdjustCatalogKeyValues(L"F1", list, L"A4");  // a named size stays
  EXPECT_EQ(list, Pairs({{"*PageSize", "A4"}}));
  Model().SetPaperCatalogFamilyInfo(nullptr);
  list = Pairs({{"*PageSize", "A4"}});
  session->AdjustCatalogKeyValues(L"F2", list, L"A4");
  // Without the family record there is no member to ask and the list stays as it is.
  EXPECT_EQ(list, Pairs({{"*PageSize", "A4"}}));
}

// ---- applying a set -------------------------------------------------------------------------------

TEST_F(CatalogTest, ApplyingNeedsAServerBoundModelAndAnnouncesEveryDependentKey) {
  StartCatalog(false);
  auto session = Open(kModeVP);
  Published published(*session);
  // Without this flag the call refuses the set before it touches options or publishes anything.
  Model().m_bBidi = false;
  EXPECT_FALSE(session->ApplyPaperCatalogKeyValues(Pairs({{"ZQTUProfileBody", "Fine"}}), KeyValuePairList()));
  EXPECT_TRUE(published.entries.empty());
  EXPECT_EQ(Options(L"*ZQTUProfileBody"), Texts({"Standard"}));

  Model().m_bBidi = true;
  // Even an empty set succeeds and announces the dependent keys, so their controls are refreshed
  // in any case.
  EXPECT_TRUE(session->ApplyPaperCatalogKeyValues(KeyValuePairList(), KeyValuePairList()));
  const char* keys[] = {"*ZQPCMGID",      "*ZQPCMID",         "*ZQPCName",        "*ZQSizeName",   "*ZQCreateMaster",
                        "*ZQUseMaster",   "*ZQOutProfile",    "*ZQOutProfileNonSpot", "*ZQRGBOverride", "*ZQSimulation",
                        "*ZQGrayOverride", "*ZQSpotPriority", "*ZQCurveAdjust",   "*ZQControlBar", "*ZQBannerTemplates",
                        "*ZQTUProfileBody", "*ZQTUProfileCover"};
  // Checked with ASSERT because the loop below indexes the entries.
  ASSERT_EQ(published.entries.size(), 17u);
  for (std::size_t i = 0; i < 17; ++i) EXPECT_EQ(published.entries[i], std::string("mentioned ") + keys[i]);

  // The applied TU profiles replace the options in the server's models.
  EXPECT_TRUE(session->ApplyPaperCatalogKeyValues(Pairs({{"ZQTUProfileBody", "Fine"}}), KeyValuePairList()));
  // The applied profile comes after the option that the model already had.
  EXPECT_EQ(Options(L"*ZQTUProfileBody"), Texts({"Standard", "Fine"}));
}

TEST_F(CatalogTest, ColourOutputOptionsTakeTheServersTexts) {
  StartCatalog(false);
  // The fake server looks its texts up by key and option, joined by a bar.
  m_table->server.localized["*ZQSimulation|Gray"] = "Grey Scale";
  m_table->server.localized["*ZQSimulation|Fogra"] = "FOGRA 39";
  auto session = Open(kModeVP);
  session->UpdateColorOutputOptions(Pairs({{"*ZQSimulation", "Gray"}, {"*ZQSimulation", "Fogra"}}));
  std::vector<String> texts;
  Model().GetOptionDisplayTexts(L"*ZQSimulation", texts);
  EXPECT_EQ(Options(L"*ZQSimulation"), Texts({"None", "Swop", "Gray", "Fogra"}));
  // The two new options come after the two of the description, so their texts are at positions 2
  // and 3.
  EXPECT_EQ(texts.at(2), L"Grey Scale");
  EXPECT_EQ(texts.at(3), L"FOGRA 39");

  // The strip flag asks without the leading "*".
  m_table->server.localized["ZQSimulation|Swop"] = "Stripped";
  // The assignment inside the call empties the vector and passes that same vector on, so the
  // result holds the new answer alone.
  EXPECT_EQ(session->GetServerDisplayTexts(Pairs({{"*ZQSimulation", "Swop"}}), texts = {}, true), 0);
  EXPECT_EQ(texts, Texts({"Stripped"}));
}

TEST_F(CatalogTest, BodyProfilesWithoutTheirSettingStopTheCoverProfilesToo) {
  // The added text gives this printer a cover profile setting, whereas it has no setting for body
  // profiles.
  StartServer("ppd/session_printer.ppd", false,
              "\n*%ZqnFlags *ZQTUProfileCover Opsdesk\n*%ZqnGroup x KDMedia/Media:\n"
              "*OpenUI *ZQTUProfileCover/Cover Profile: PickOne\n*DefaultZQTUProfileCover: Std\n"
              "*ZQTUProfileCover Std/Std: \"\"\n*CloseUI: *ZQTUProfileCover\n");
  auto session = Open(kModeVP);
  // The body profile "B" has no setting to go into, and the update ends before the cover profiles:
  // "Std" stays.
  session->UpdateTUProfileOptions(Texts({"B"}), Texts({"C"}));
  EXPECT_EQ(Options(L"*ZQTUProfileCover"), Texts({"Std"}));
  // With no body profiles to place, the update reaches the cover profiles and replaces "Std" by
  // the given ones.
  session->UpdateTUProfileOptions({}, Texts({"C1", "C2"}));
  EXPECT_EQ(Options(L"*ZQTUProfileCover"), Texts({"C1", "C2"}));
}

TEST_F(CatalogTest, TheFullRebuildWalksEveryJobOfTheSession) {
  StartCatalog(false);
  AddServerJob(Pairs({{"ZQTUProfileBody", "Fine"}}));
  AddServerJob(Pairs({{"ZQTUProfileBody", "Coarse"}, {"ZQTUProfileCover", "Thick"}}));
  auto session = Open(kModeVP);
  session->GetJobManager()->Jobs() = m_server->Jobs();
  // The rebuild needs the same flag as applying a set; without it the options stay as described.
  Model().m_bBidi = false;
  session->RebuildPaperCatalogOptions();
  EXPECT_EQ(Options(L"*ZQTUProfileBody"), Texts({"Standard"}));
  Model().m_bBidi = true;
  session->RebuildPaperCatalogOptions();
  // "Standard" is gone: a rebuild starts from the jobs' values, in job order, whereas an applied
  // set also keeps the options already in the model.
  EXPECT_EQ(Options(L"*ZQTUProfileBody"), Texts({"Fine", "Coarse"}));
  EXPECT_EQ(Options(L"*ZQTUProfileCover"), Texts({"Thick"}));
}

// ---- applying catalog choices -------------------------------------------------------------

TEST_F(CatalogTest, ASizeNameOfTheChosenFamilyIsAppliedAndAnnouncedKeyByKey) {
  StartCatalog();
  auto session = Open(kModeVP);
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  Published published(*session);
  // No entry chosen: an empty list, nothing announced.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"-1"), 0);
  EXPECT_EQ(session->ApplySizeName(L"letter", String()), 0);
  EXPECT_TRUE(frame.calls.empty());
  EXPECT_TRUE(published.entries.empty());

  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  // Set first so that the change to "Letter" can come from the applied size name only.
  ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"A4"), 0);
  EXPECT_EQ(session->ApplySizeName(L"letter", String()), 0);
  // The size name "letter" leads to member 12 of F1, whose other settings are applied with it.
  EXPECT_EQ(Value(L"*PageSize"), L"Letter");
  EXPECT_EQ(Value(L"*ZQMediaWeight"), L"Heavy");
  // Every key the model took is published as written, once; the overview
  // hears each key of the list with its value.
  EXPECT_EQ(published.publications, 1);
  ASSERT_GE(published.entries.size(), 2u);
  EXPECT_TRUE(published.Has("written *PageSize"));
  EXPECT_TRUE(published.Has("written *ZQMediaWeight"));
  EXPECT_EQ(published.entries.back(), "written *ZQSizeName");
  // At least as many calls as entries: the window may hear of keys from the list that were not
  // published as written.
  ASSERT_GE(frame.calls.size(), published.entries.size());
  for (const std::string& entry : published.entries) {
    // The key is what follows the last blank: "written *PageSize" gives "*PageSize".
    const std::string key = entry.substr(entry.rfind(' ') + 1);
    EXPECT_NE(std::find_if(frame.calls.begin(), frame.calls.end(),
                           [&](const std::string& c) { return c.rfind("overview " + key + "=", 0) == 0; }),
              frame.calls.end())
        << key;
  }
  // No other kind of call may come in between, such as switching a key on or off.
  for (const std::string& c : frame.calls) EXPECT_EQ(c.rfind("overview ", 0), 0u) << c;
  EXPECT_EQ(frame.calls.back(), "overview *ZQSizeName=letter");

  // A named entry other than the current one.
  EXPECT_EQ(session->ApplySizeName(L"A4", L"F2"), 0);
  // The second argument names the entry to use, so F2's media type is applied although F1 was the
  // current one.
  EXPECT_EQ(Value(L"*ZQMediaType"), L"Plain");
  EXPECT_EQ(Value(L"*ZQSizeName"), L"A4");
}

TEST_F(CatalogTest, AFlatCatalogHasNoSizeNamesToApply) {
  StartCatalog(false);
  auto session = Open(kModeVP);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQSizeName", L"A4"), 0);
  // A result of 0 here means nothing to do, not that the size was applied: the value stays A4.
  EXPECT_EQ(session->ApplySizeName(L"letter", L"F1"), 0);
  EXPECT_EQ(Value(L"*ZQSizeName"), L"A4");
}

TEST_F(CatalogTest, TheImpositionWindowKeepsItsSheetWhenAnEntryIsChosen) {
  StartCatalog();
  auto session = Open(kModeVP);
  // Set to the size that F1 would not choose by itself, as its first member is A4.
  ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQSizeName", L"letter"), 0);
  session->GetUIConfig()->m_bImpositionUI = true;
  EXPECT_EQ(session->ApplyPaperCatalogSelection(L"F1", false), 0);
  // The media settings of the entry are still taken over; only the sheet and its size name stay as
  // they were.
  EXPECT_EQ(Value(L"*ZQMediaType"), L"Coated");
  EXPECT_EQ(Value(L"*PageSize"), L"Letter");
  EXPECT_EQ(Value(L"*ZQSizeName"), L"letter");
  // Otherwise the entry's sizes come along; without a main window too.
  session->GetUIConfig()->m_bImpositionUI = false;
  EXPECT_EQ(session->ApplyPaperCatalogSelection(L"F1", false), 0);
  EXPECT_EQ(Value(L"*PageSize"), L"A4");
}

TEST_F(CatalogTest, ARefusedEntryIsReportedAndAnnouncesNothing) {
  StartCatalog();
  auto session = Open(kModeVP);
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  Published published(*session);
  // The model now refuses "Coated", the media type of both F1 members.
  ASSERT_GE(Model().SetOptionAvailable(L"*ZQMediaType", L"Coated", false), 0);
  // The flag asks for a refusal to be reported, which comes back as the negative status
  // 0x80000000; the same call with false further down returns 0.
  EXPECT_EQ(session->ApplyPaperCatalogSelection(L"F1", true), static_cast<int32_t>(0x80000000u));
  EXPECT_TRUE(frame.calls.empty());
  // What the model took of the entry is shown; the refused media type is not.
  EXPECT_EQ(published.entries,
            (std::vector<std::string>{"written *ZQMediaWeight", "written *PageSize", "written *ZQSizeName"}));
  // The settings taken before and after the refused one stay in the model; nothing is rolled back.
  EXPECT_EQ(Value(L"*PageSize"), L"A4");
  published.Clear();
  EXPECT_EQ(session->ApplyPaperCatalogSelection(L"F1", false), 0);
  EXPECT_FALSE(frame.calls.empty());
  EXPECT_FALSE(published.entries.empty());

  KeyValuePairList refused = Pairs({{"kept", "1"}});
  EXPECT_FALSE(session->CheckPaperCatalogEntry(L"F1", refused, String()));
  // Refused pairs are added to the list given in, so what it held before stays in front.
  EXPECT_EQ(refused, Pairs({{"kept", "1"}, {"*ZQMediaType", "Coated"}}));
  refused.clear();
  EXPECT_TRUE(session->CheckPaperCatalogEntry(L"F2", refused, String()));
  // With a record id the settings checked are those of member 21, which has "Plain", so F1's
  // refused media type does not matter.
  EXPECT_TRUE(session->CheckPaperCatalogEntry(L"F1", refused, L"21"));  // the member record's settings
  EXPECT_TRUE(refused.empty());
}

TEST_F(CatalogTest, NoEntryAndNoAdjustmentEmptiesTheSizeName) {
  StartCatalog();
  auto session = Open(kModeVP);
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  Published published(*session);
  EXPECT_EQ(session->ApplyPaperCatalogEntries(String(), L"-1", false), 0);
  // An empty adjustment text with id "-1" gives a list whose one setting is an empty size name; it
  // is written and announced like any other.
  EXPECT_EQ(published.entries, std::vector<std::string>{"written *ZQSizeName"});
  EXPECT_EQ(frame.calls, std::vector<std::string>{"overview *ZQSizeName="});
  frame.calls.clear();
  published.Clear();
  // With an adjustment text the list holds no size name to empty.
  EXPECT_EQ(session->ApplyPaperCatalogEntries(L"x", L"-1", false), 0);
  EXPECT_TRUE(frame.calls.empty());
  EXPECT_TRUE(published.entries.empty());
  // An entry record's settings.
  EXPECT_EQ(session->ApplyPaperCatalogEntries(String(), L"21", false), 0);
  // The id "21" names a member directly, without its family F2.
  EXPECT_EQ(Value(L"*ZQMediaType"), L"Plain");
}

TEST_F(CatalogTest, LoadingThePickersCatalogWithoutACatalogFails) {
  StartServer("ppd/session_printer.ppd");
  auto session = Open(kModeVP);
  QVPaperCatalog catalog;
  // This description brings no paper catalog, so there is nothing to load and the call gives the
  // same negative status as a refused entry.
  EXPECT_EQ(session->LoadPaperCatalog(catalog, true), static_cast<int32_t>(0x80000000u));
}

}  // namespace

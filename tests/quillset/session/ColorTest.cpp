// Colorant texts and names by colorant version, the job entry's colour tests,
// output profiles and curves, colour-expert visibility and the model's
// built-in setting texts, over a small colour printer.
#include "tests/quillset/session/SessionTestEnv.h"

#include <cstdlib>
#include <map>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

using namespace sessiontest;

namespace {

// Description file handed to StartServer. ColourRulesSkipAPrinterWithoutTheirSettings starts a
// server without it to get a printer that has no colour settings.
const char kColorPrinter[] = "ppd/session_color.ppd";

// Goes through the model's own look-up, so it shows the text as last changed by the session or by
// SetKeyText. The call's result is dropped.
String ColorKeyText(ZQControlInfo& model, const wchar_t* key) {
  String text;
  model.GetKeyText(key, text);
  return text;
}

String ColorOptionText(ZQControlInfo& model, const wchar_t* key, const wchar_t* option) {
  String text;
  model.ValueToDisplay(key, option, text);
  return text;
}

// Pairs each option key with its display text in the order GetOptionKeys gives. Comparing the
// result with a literal vector therefore checks the order of the choices as well as their texts.
std::vector<StringPair> ColorOptions(ZQControlInfo& model, const wchar_t* key) {
  std::vector<String> keys;
  model.GetOptionKeys(key, keys);
  std::vector<StringPair> out;
  for (const String& k : keys) out.push_back(StringPair(k, ColorOptionText(model, key, k.wc_str())));
  return out;
}

String ColorCurrent(ZQControlInfo& model, const wchar_t* key) {
  String value;
  model.GetCurrentValue(key, value);
  return value;
}

// Writes the version straight into the model's special options, so it has to follow the
// StartServer call that provides the model. It also works while a session is open:
// JobEntryColourTests changes the version between calls and the session follows.
void ColorSetVersion(ZQControlInfo& model, const char* version) {
  SetPairValue(model.m_szZQSpecialOptions, StringPair(L"*ZQCDI_Version", version));
}

// The version picks a built-in table by its exact text, not by its numeric value, so "20.5" does
// not get the table of "20". From 20 on, the two texts of the description come last: version 20
// stores 10 built-in rows plus 2, which makes 12, and version 21 stores 14 plus 2, which makes 16.
TEST_F(SessionTest, ColorantTextTablesFollowTheExactVersionText) {
  const struct {
    const char* version;
    std::size_t size;
    // Text expected in the first stored pair, whose key is ZQColorantArea_Clear for each version
    // that stores anything.
    const char* firstText;
    const char* lastKey;
    const char* lastText;
  } cases[] = {
      {"19", 0, "", "", ""},
      {"", 0, "", "", ""},
      // The toner table, then the description's colorant texts.
      {"20", 12, "Clear toner mode:", "ZQColorantArea_Gold", "Gold from the printer"},
      {"21", 16, "Clear Dry Ink Mode", "ZQColorant_LimitCoverage_Silver", "Silver Dry Ink limit"},
      {"22", 14, "Clear Specialty color mode", "ZQColorantArea_ReplaceCMYK_White", "Replace CMYK with White"},
      // Later versions and a version with a fraction: the description's texts only.
      {"24", 2, "Clear from the printer", "ZQColorantArea_Gold", "Gold from the printer"},
      {"20.5", 2, "Clear from the printer", "ZQColorantArea_Gold", "Gold from the printer"},
  };
  for (const auto& c : cases) {
    // Each case starts its own server so that texts stored for one version are not counted for the
    // next. The session of the previous pass is already gone, because it is local to the loop
    // body.
    StartServer(kColorPrinter);
    ColorSetVersion(Model(), c.version);
    auto session = Open(kModeOPD);
    session->UpdateColorantNames();
    const std::vector<StringPair>& table = Model().Seldom().m_szPendingKeyValues;
    // Has to be fatal: front() and back() below are read on the strength of this size.
    ASSERT_EQ(table.size(), c.size) << c.version;
    // An empty table has no front() or back(), so the two cases that store nothing end here.
    if (c.size == 0) continue;
    EXPECT_EQ(table.front(), StringPair(L"ZQColorantArea_Clear", c.firstText)) << c.version;
    EXPECT_EQ(table.back(), StringPair(c.lastKey, c.lastText)) << c.version;
    // A second start on the same model adds nothing.
    session->UpdateColorantNames();
    EXPECT_EQ(Model().Seldom().m_szPendingKeyValues.size(), c.size) << c.version;
  }
  // Dry ink's gold has no full-page row.
  StartServer(kColorPrinter);
  ColorSetVersion(Model(), "21");
  // The session is a temporary that is destroyed at the end of this statement. The stored texts
  // belong to the model and can still be read afterwards.
  Open(kModeOPD)->UpdateColorantNames();
  String text;
  Model().GetPendingKeyValue(L"ZQColorantArea_FullPrintArea_Gold", text);
  EXPECT_TRUE(text.empty());
  Model().GetPendingKeyValue(L"ZQColorantArea_DoNotApply_Silver", text);
  EXPECT_EQ(text, L"Do not print 'Silver' spot color(s)");

  // When the description supplies the texts nothing is stored.
  StartServer(kColorPrinter);
  // This option alone turns the storing off. The version is still the description's own, which
  // gives 12 rows in the other cases.
  Model().AddSpecialOption(L"*ZQDispUIStrForSpecTonerFromPPDKey", L"True");
  Open(kModeOPD)->UpdateColorantNames();
  EXPECT_TRUE(Model().Seldom().m_szPendingKeyValues.empty());
}

TEST_F(SessionTest, BuiltInColorantTextsAreTranslatedAndTheDescriptionsAreNot) {
  StartServer(kColorPrinter);
  auto session = Open(kModeOPD);
  // Lines alternate between source text and translation. The second couple offers "Traduit" for a
  // text of the description, so the test would notice if those texts were translated as well.
  std::string table = "Clear toner mode:\nMode toner transparent :\nClear from the printer\nTraduit\n";
  UILanguageManager::ParseBuffer(&table[0], table.size());
  // Translation happens while the texts are being stored, so the table has to be loaded before
  // this call.
  session->UpdateColorantNames();
  // Cleared before the checks, which shows that the stored text is already the translated one. It
  // also keeps the table from reaching later tests in the same process.
  ClearTranslations();
  String text;
  Model().GetPendingKeyValue(L"ZQColorantArea_Clear", text);  // the first pair of that key
  EXPECT_EQ(text, L"Mode toner transparent :");
  // Index 10 is the first row after the ten built-in ones. It has the same key as row 0, which is
  // why the look-up by key above cannot reach it.
  EXPECT_EQ(Model().Seldom().m_szPendingKeyValues.at(10),
            StringPair(L"ZQColorantArea_Clear", L"Clear from the printer"));
}

TEST_F(SessionTest, ColorantNamesBindEachSlotFromTheJobEntry) {
  StartServer(kColorPrinter);
  // Slot 2 has no key in the entry: it is handed an empty name.
  AddServerJob(Pairs({{"ZQColorant1Opt", "Clear"}, {"ZQColorant3Opt", "White"}}));
  auto session = Open(kModeOPD);
  session->UpdateColorantNames();
  // The entry's value "Clear" selects the row ZQColorantArea_Clear among the stored texts, and
  // that text becomes the title of slot 1.
  EXPECT_EQ(ColorKeyText(Model(), L"*ZQColorant1Area"), L"Clear toner mode:");
  EXPECT_EQ(ColorOptionText(Model(), L"*ZQColorant1Area", L"NonWhiteArea"),
            L"Apply Clear toner to 'Clear' spot color(s) and selected objects:");
  EXPECT_EQ(ColorOptionText(Model(), L"*ZQColorant1Area", L"DoNotApply"), L"Do not print Clear toner");
  // An empty name leaves both the slot's title and its option texts as they were.
  EXPECT_EQ(ColorKeyText(Model(), L"*ZQColorant2Area"), L"Colorant 2");
  EXPECT_EQ(ColorOptionText(Model(), L"*ZQColorant2Area", L"None"), L"Alternate");

  // Below version 20 no slot is named.
  session.reset();
  StartServer(kColorPrinter);
  ColorSetVersion(Model(), "19");
  AddServerJob(Pairs({{"ZQColorant1Opt", "Clear"}}));
  Open(kModeOPD)->UpdateColorantNames();
  // The job entry names Clear for this slot, but with version 19 the slot keeps its own title.
  EXPECT_EQ(ColorKeyText(Model(), L"*ZQColorant1Area"), L"Colorant 1");
}

TEST_F(SessionTest, JobEntryColourTests) {
  StartServer(kColorPrinter);  // colorant version 20, three slots
  auto session = Open(kModeOPD);
  EXPECT_FALSE(session->IsAutoTwoPass());  // no job at all
  // The job is added after the session was opened and is still found. The pointer is kept so that
  // the settings can be replaced in place, and each later call sees the new ones.
  QVJob* job = AddServerJob(Pairs({{"ZQAutoTwoPass", "TRUE"}}));
  EXPECT_TRUE(session->IsAutoTwoPass());
  // The value is compared without regard to case, as "TRUE" above shows, but otherwise in full:
  // the trailing space in "True " is not trimmed away.
  for (const char* value : {"Yes", "", "True "}) {
    job->m_szSettings = Pairs({{"ZQAutoTwoPass", value}});
    EXPECT_FALSE(session->IsAutoTwoPass()) << value;
  }
  // Unlike the value, the key has to match in case.
  job->m_szSettings = Pairs({{"zqautotwopass", "True"}});
  EXPECT_FALSE(session->IsAutoTwoPass());

  const struct {
    const char* version;
    KeyValuePairList entry;
    bool special;
  } cases[] = {
      {"20", Pairs({{"ZQColorant3Opt", "special"}}), true},
      {"19", Pairs({{"ZQColorant1Opt", "Special"}}), false},
      {"20", Pairs({{"ZQColorant4Opt", "Special"}}), false},  // past the slot count
      {"20", Pairs({{"zqcolorant1opt", "Special"}}), false},  // keys compare exactly
      {"20", Pairs({{"ZQColorant2Opt", "Clear"}, {"ZQColorant2Opt", "Special"}}), false},  // the first pair counts
      {"20", Pairs({{"ZQColorant1Opt", "Clear"}, {"ZQColorant2Opt", "SPECIAL"}}), true},
  };
  // One session serves all the cases, so version and entry are read anew on each call. The failure
  // message uses front(), which needs at least one pair in every entry.
  for (const auto& c : cases) {
    ColorSetVersion(Model(), c.version);
    job->m_szSettings = c.entry;
    EXPECT_EQ(session->HasSpecialColorant(), c.special) << c.version << " " << c.entry.front().key;
  }
}

// The server's profile answers: descriptions map to profiles, each colorant
// set has its profile names and default.
struct ColorProfileServer {
  // The table's slots take plain functions that carry no state of their own, so the answers live
  // in function-local statics. These outlast a single test, and SetUp therefore refills them each
  // time.
  static std::map<std::string, std::string>& Descriptions() {
    static std::map<std::string, std::string> map;
    return map;
  }
  // Maps a colorant set to its profile names, in the server's order, and the name of its default
  // profile, which may be empty.
  static std::map<std::string, std::pair<std::vector<std::string>, std::string>>& Lists() {
    static std::map<std::string, std::pair<std::vector<std::string>, std::string>> lists;
    return lists;
  }
  // Log of the colorant sets asked for, oldest first. Tests use it to tell whether the server was
  // asked at all and for which set.
  static std::vector<std::string>& Asked() {
    static std::vector<std::string> asked;
    return asked;
  }
  static int32_t ForDescriptions(void*, const QVChar16* const* names, KeyValueArray** out, int32_t* count) {
    KeyValuePairList pairs;
    for (int32_t i = 0; i < *count; ++i) {
      // A description without a profile is left out of the answer instead of getting an empty one.
      // With the fixture's data, Glossy and Matte are answered and Plain is not.
      auto it = Descriptions().find(qvtest::FakeUtf8(names[i]));
      if (it != Descriptions().end()) pairs.push_back(StringPair(it->first, it->second));
    }
    return zqsdm::ToKeyValueArray(pairs, out);
  }
  static int32_t ProfileList(void*, const QVChar16* set, QVChar16*** list, int32_t* count, QVChar16** name) {
    // Logged before the look-up, so a request for an unknown set leaves a trace too.
    Asked().push_back(qvtest::FakeUtf8(set));
    auto it = Lists().find(Asked().back());
    // An unknown set returns a non-zero code before any of the three outputs is written.
    if (it == Lists().end()) return 4096;
    const std::vector<std::string>& names = it->second.first;
    *count = static_cast<int32_t>(names.size());
    *list = static_cast<QVChar16**>(std::calloc(names.size() + 1, sizeof(QVChar16*)));
    // The pointer array was allocated one element longer than the list and zeroed, so it ends in a
    // null pointer. Nothing here keeps or frees the blocks; they pass to the caller.
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::u16string wide = qvtext::ToUtf16(String(names[i]));
      // The extra zeroed unit terminates the text, because the copy below brings no terminator of
      // its own.
      auto* copy = static_cast<QVChar16*>(std::calloc(wide.size() + 1, sizeof(QVChar16)));
      std::copy(wide.begin(), wide.end(), copy);
      (*list)[i] = copy;
    }
    *name = qvtest::FakeText(it->second.second);
    return 0;
  }
};

class SessionColorProfileTest : public SessionTest {
 protected:
  // The order matters: the answers are reset first, the server is started next because the slots
  // are set in its table, and the session is opened only once the slots are in place.
  void SetUp() override {
    SessionTest::SetUp();
    ColorProfileServer::Descriptions() = {{"Glossy", "GlossyICC"}, {"Matte", "MatteICC"}};
    // UnknownICC has no description that maps to it, CMYKOG has no default, and CMYKOGV has no
    // list at all. The tests below rely on these three gaps.
    ColorProfileServer::Lists() = {{"CMYK", {{"MatteICC", "UnknownICC", "GlossyICC"}, "GlossyICC"}},
                              {"CMYKOG", {{"GlossyICC"}, ""}}};
    ColorProfileServer::Asked().clear();
    // The extra lines are read here, so a derived fixture has to set them in its constructor; its
    // own SetUp body would be too late if it called this one first.
    StartServer(kColorPrinter, false, m_extraLines);
    m_table->Set<zqsdm::kSlotGetOutputProfiles>(&ColorProfileServer::ForDescriptions);
    m_table->Set<zqsdm::kSlotGetProfileList>(&ColorProfileServer::ProfileList);
    session = Open(kModeOPD);
    // A fatal failure in SetUp makes the framework skip the test body. TearDown still runs and
    // copes with the recorder that was not created.
    ASSERT_NE(Model().GetHuecraftExpertInfo(), nullptr);
    published = std::make_unique<Published>(*session);
  }
  // The recorder was built on a reference to the session, so it goes first, and both go before the
  // base class takes down the rest.
  void TearDown() override {
    published.reset();
    session.reset();
    SessionTest::TearDown();
  }
  // The colour-expert record's stored output profile.
  void SetExpertProfile(const char* value) {
    std::vector<StringPair> settings = Pairs({{"*ZQColorMode", "CMYK"}, {"*ZQOutProfile", value}});
    Model().GetHuecraftExpertInfo()->SaveSettings(settings);
    // A fatal assertion in a helper leaves only the helper. The calling test records the failure
    // and carries on.
    ASSERT_EQ(Model().GetHuecraftExpertInfo()->GetSavedValue(L"*ZQOutProfile"), String(value));
  }

  // Declared before the recorder, so that implicit destruction, which runs in reverse order, also
  // releases the recorder first.
  std::unique_ptr<QVUISession> session;
  std::unique_ptr<Published> published;
  std::string m_extraLines;  // appended to the description
};

// The colour printer with an RGB source setting.
class SessionRGBSourceTest : public SessionColorProfileTest {
 protected:
  SessionRGBSourceTest() {
    m_extraLines =
        "*%ZqnFlags *ZQRGBOverride Opsdesk\n"
        "*%ZqnGroup x KDColor/Color:\n"
        "*OpenUI *ZQRGBOverride/RGB Source: PickOne\n"
        "*DefaultZQRGBOverride: sRGB\n"
        "*ZQRGBOverride sRGB/sRGB: \"\"\n"
        "*ZQRGBOverride AdobeRGB/Adobe RGB: \"\"\n"
        "*CloseUI: *ZQRGBOverride\n";
  }
};

TEST_F(SessionColorProfileTest, ProfileMapsHoldEveryOptionsTextAndTheMappedNames) {
  session->UpdateOutputProfileMaps();
  std::vector<StringPair> texts, names;
  Model().GetOutputProfileTexts(texts);
  Model().GetOutputProfileList(names);
  // The texts cover all options, including those without a profile such as Plain, while the names
  // below hold only the two the server could map.
  EXPECT_EQ(texts, ColorOptions(Model(), L"*ZQOutProfile"));
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[3], StringPair(L"Plain", L"Plain paper"));
  EXPECT_EQ(names, (std::vector<StringPair>{StringPair(L"Glossy", L"GlossyICC"), StringPair(L"Matte", L"MatteICC")}));

  // A table without the entry leaves no names.
  m_table->get()->version = 15;
  session->UpdateOutputProfileMaps();
  // The vector still holds the two pairs of the first read, so it is emptied to make sure the
  // check sees only what the model returns now.
  names.clear();
  Model().GetOutputProfileList(names);
  EXPECT_TRUE(names.empty());
}

TEST_F(SessionColorProfileTest, OutputProfilesFollowTheColorantSetAndTheServerDefault) {
  // Runs before the profile updates, which have to turn a server name such as GlossyICC back into
  // the option Glossy.
  session->UpdateOutputProfileMaps();
  SetExpertProfile("Plain");
  // Colour mode CMYK takes the CMYK list even with process colorants set; the
  // server's default profile names the option, an unmapped profile is left out.
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"CMYK"), 0);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQProcessNColorants", L"CMYKOGV"), 0);
  // The first argument is the apply flag. The list MatteICC, UnknownICC, GlossyICC becomes Matte
  // and Glossy in the server's order behind the media-defined choice, and the default GlossyICC
  // becomes the value Glossy, overriding the expert value Plain.
  session->UpdateOutputProfiles(true, false);
  EXPECT_EQ(ColorProfileServer::Asked(), std::vector<std::string>{"CMYK"});
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"),
            (std::vector<StringPair>{StringPair(L"DEFAULT_MEDIA", L"Use media defined profile"),
                                     StringPair(L"Matte", L"Matte coated"), StringPair(L"Glossy", L"Glossy coated")}));
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQOutProfile"), L"Glossy");
  // New choices and a new value for the same setting are reported as one entry in one publication.
  EXPECT_EQ(published->entries, std::vector<std::string>{"written mentioned *ZQOutProfile"});
  EXPECT_EQ(published->publications, 1);

  // The media-defined marker is kept whatever the server's default.
  SetExpertProfile("DEFAULT_MEDIA");
  session->UpdateOutputProfiles(true, false);
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQOutProfile"), L"DEFAULT_MEDIA");

  // CMYK+ asks for the process colorants' list; without a server default the
  // expert value stays; without the apply flag nothing is set.
  SetExpertProfile("Glossy");
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"CMYKPLUS"), 0);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQProcessNColorants", L"CMYKOG"), 0);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQOutProfile", L"DEFAULT_MEDIA"), 0);
  session->UpdateOutputProfiles(false, false);
  EXPECT_EQ(ColorProfileServer::Asked().back(), "CMYKOG");
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"),
            (std::vector<StringPair>{StringPair(L"DEFAULT_MEDIA", L"Use media defined profile"),
                                     StringPair(L"Glossy", L"Glossy coated")}));
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQOutProfile"), L"DEFAULT_MEDIA");
  // The default of CMYKOG is empty, so the value comes from the expert record, which holds Glossy.
  session->UpdateOutputProfiles(true, false);
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQOutProfile"), L"Glossy");

  // A colorant set the server does not know leaves the current pair only.
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQProcessNColorants", L"CMYKOGV"), 0);
  // The value was Glossy just before, yet the one pair that remains is the media-defined one.
  session->UpdateOutputProfiles(false, false);
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"),
            std::vector<StringPair>{StringPair(L"DEFAULT_MEDIA", L"Use media defined profile")});
}

TEST_F(SessionColorProfileTest, WithoutACMYKPlusModeTheProfileOptionsStay) {
  session->UpdateOutputProfileMaps();
  SetExpertProfile("Matte");
  std::vector<ZQOptionConflicts> saved;
  // Replaces the colour modes with a list that lacks CMYKPLUS. The snapshot below is taken after
  // this, so the comparison covers only the profile update.
  Model().SetOptions(L"*ZQColorMode", {StringPair(L"CMYK", L"CMYK"), StringPair(L"Gray", L"Gray")}, saved, false);
  const std::vector<StringPair> before = ColorOptions(Model(), L"*ZQOutProfile");
  session->UpdateOutputProfiles(true, false);
  EXPECT_TRUE(ColorProfileServer::Asked().empty());
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"), before);
  // The choices are left alone and the server is not asked, but the apply flag still brings in the
  // expert value.
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQOutProfile"), L"Matte");
}

TEST_F(SessionRGBSourceTest, TheRGBSourcesProfilesComeFromTheServersListForTheColorantSet) {
  session->UpdateOutputProfileMaps();
  SetExpertProfile("Plain");
  // Matte differs from both the expert value Plain and the server default Glossy, so a value taken
  // from either would show up in the check below.
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQOutProfile", L"Matte"), 0);
  // The CMYK list whatever the process colorants; an unmapped profile is
  // left out; the value stays.
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQProcessNColorants", L"CMYKOG"), 0);
  session->UpdateRGBOverrideProfiles();
  EXPECT_EQ(ColorProfileServer::Asked(), std::vector<std::string>{"CMYK"});
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"),
            (std::vector<StringPair>{StringPair(L"DEFAULT_MEDIA", L"Use media defined profile"),
                                     StringPair(L"Matte", L"Matte coated"), StringPair(L"Glossy", L"Glossy coated")}));
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQOutProfile"), L"Matte");
  // Without "written" the entry says that only the choices changed, not the value.
  EXPECT_EQ(published->entries, std::vector<std::string>{"mentioned *ZQOutProfile"});

  // CMYK+ asks for its process colorants' list.
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"CMYKPLUS"), 0);
  session->UpdateRGBOverrideProfiles();
  EXPECT_EQ(ColorProfileServer::Asked().back(), "CMYKOG");
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"),
            (std::vector<StringPair>{StringPair(L"DEFAULT_MEDIA", L"Use media defined profile"),
                                     StringPair(L"Glossy", L"Glossy coated")}));

  // A set the server has no list for: the choices stay, the window hears
  // nothing.
  std::vector<StringPair> before = ColorOptions(Model(), L"*ZQOutProfile");
  // Drops the earlier entries, so the check below is about the next call alone.
  published->Clear();
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQProcessNColorants", L"CMYKOGV"), 0);
  session->UpdateRGBOverrideProfiles();
  // The server was asked and refused. UpdateOutputProfiles cuts the choices down to one pair in
  // this situation, whereas this method leaves them as they are.
  EXPECT_EQ(ColorProfileServer::Asked().back(), "CMYKOGV");
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"), before);
  EXPECT_TRUE(published->entries.empty());

  // A colour mode without CMYK+ is rebuilt too.
  std::vector<ZQOptionConflicts> saved;
  // UpdateOutputProfiles leaves the choices alone for such a mode list; the RGB update does not
  // depend on CMYKPLUS being offered.
  Model().SetOptions(L"*ZQColorMode", {StringPair(L"CMYK", L"CMYK"), StringPair(L"Gray", L"Gray")}, saved, false);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"CMYK"), 0);
  session->UpdateRGBOverrideProfiles();
  EXPECT_EQ(ColorProfileServer::Asked().back(), "CMYK");
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile").size(), 3u);

  // An old table has no profile lists: the choices stay.
  before = ColorOptions(Model(), L"*ZQOutProfile");
  published->Clear();
  m_table->get()->version = 15;
  session->UpdateRGBOverrideProfiles();
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"), before);
  EXPECT_TRUE(published->entries.empty());
}

// The plain colour fixture adds no *ZQRGBOverride lines, and without that setting the method
// returns before it reaches the server.
TEST_F(SessionColorProfileTest, WithoutAnRGBSourceSettingTheRGBProfilesAreNotAskedFor) {
  session->UpdateOutputProfileMaps();
  const std::vector<StringPair> before = ColorOptions(Model(), L"*ZQOutProfile");
  session->UpdateRGBOverrideProfiles();
  EXPECT_TRUE(ColorProfileServer::Asked().empty());
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfile"), before);
  EXPECT_TRUE(published->entries.empty());
}

TEST_F(SessionColorProfileTest, TheNonSpotProfileTakesTheExpertValueAndTheCMYKList) {
  session->UpdateOutputProfileMaps();
  SetExpertProfile("Glossy");
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"CMYKPLUS"), 0);
  // The two flags work separately: the first applies the expert value, the second rebuilds the
  // choices. With only the first set, the server is not asked and the two existing choices stay.
  session->UpdateOutProfileNonSpot(true, false);
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQOutProfileNonSpot"), L"Glossy");
  EXPECT_TRUE(ColorProfileServer::Asked().empty());
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfileNonSpot").size(), 2u);

  session->UpdateOutProfileNonSpot(false, true);
  // The set is CMYK although the colour mode is CMYKPLUS, unlike the main output profile, which
  // follows the process colorants in that mode.
  EXPECT_EQ(ColorProfileServer::Asked(), std::vector<std::string>{"CMYK"});
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfileNonSpot"),
            (std::vector<StringPair>{StringPair(L"DEFAULT_MEDIA", L"Use media defined profile"),
                                     StringPair(L"Matte", L"Matte coated"), StringPair(L"Glossy", L"Glossy coated")}));
  EXPECT_EQ(published->entries, (std::vector<std::string>{"written mentioned *ZQOutProfileNonSpot",
                                                          "mentioned *ZQOutProfileNonSpot"}));

  // An old table has no profile lists: only the current pair is left.
  m_table->get()->version = 15;
  session->UpdateOutProfileNonSpot(false, true);
  EXPECT_EQ(ColorOptions(Model(), L"*ZQOutProfileNonSpot"),
            std::vector<StringPair>{StringPair(L"DEFAULT_MEDIA", L"Use media defined profile")});
}

TEST_F(SessionColorProfileTest, CurvesFollowTheColourMode) {
  const std::vector<StringPair> cmyk{StringPair(L"Bright", L"Brighter"), StringPair(L"Linear", L"Linear")};
  const std::vector<StringPair> og{StringPair(L"OG1", L"Orange green")};
  const std::vector<StringPair> plus{StringPair(L"P1", L"Plus")};
  // The map's keys are the look-up texts: a colour mode, or in CMYK+ the value of the process
  // colorants.
  Model().SetCurvePresets({{L"CMYK", cmyk}, {L"CMYKOG", og}, {L"CMYKPLUS", plus}});

  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"CMYK"), 0);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQProcessNColorants", L"CMYKOG"), 0);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQCurveAdjust", L"Bright"), 0);
  // In mode CMYK the process colorants are ignored, so the CMYK curves are used and not those of
  // CMYKOG. Bright is among them and stays selected.
  session->UpdateCurveAdjust(false, false);
  EXPECT_EQ(ColorOptions(Model(), L"*ZQCurveAdjust"), cmyk);
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQCurveAdjust"), L"Bright");
  session->UpdateCurveAdjust(true, false);  // back to the description's default
  EXPECT_EQ(ColorCurrent(Model(), L"*ZQCurveAdjust"), L"Linear");
  EXPECT_EQ(published->entries,
            (std::vector<std::string>{"mentioned *ZQCurveAdjust", "written mentioned *ZQCurveAdjust"}));

  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"CMYKPLUS"), 0);
  // Now the process colorants decide: their value CMYKOG selects the single curve OG1.
  session->UpdateCurveAdjust(false, false);
  EXPECT_EQ(ColorOptions(Model(), L"*ZQCurveAdjust"), og);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"Gray"), 0);
  session->UpdateCurveAdjust(false, false);
  // Gray has no entry in the map, and the result is an empty list, not the previous curves.
  EXPECT_TRUE(ColorOptions(Model(), L"*ZQCurveAdjust").empty());

  // All curves in the map's order.
  session->SetAllCurveOptions();
  // Two CMYK curves, then one for CMYKOG and one for CMYKPLUS, four in all.
  std::vector<StringPair> all = cmyk;
  all.insert(all.end(), og.begin(), og.end());
  all.insert(all.end(), plus.begin(), plus.end());
  EXPECT_EQ(ColorOptions(Model(), L"*ZQCurveAdjust"), all);

  // Without process colorants CMYK+ is its own look-up text.
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQColorMode", L"CMYKPLUS"), 0);
  ASSERT_EQ(Model().RemoveControl(L"*ZQProcessNColorants"), 0);
  session->UpdateCurveAdjust(false, false);
  EXPECT_EQ(ColorOptions(Model(), L"*ZQCurveAdjust"), plus);
}

TEST_F(SessionTest, ColourRulesSkipAPrinterWithoutTheirSettings) {
  StartServer();  // no colour settings at all
  auto session = Open(kModeOPD);
  Published published(*session);
  // Each rule is called with its apply flag set where it has one, so the early exit has to come
  // before any value is written or published.
  session->UpdateOutputProfiles(true, false);
  session->UpdateOutProfileNonSpot(true, true);
  session->UpdateCurveAdjust(true, false);
  session->SetAllCurveOptions();
  session->ShowColorExpertKeys();
  session->UpdateOutputProfileMaps();
  EXPECT_TRUE(published.entries.empty());
}

TEST_F(SessionTest, ColourExpertKeysBecomeVisibleInTheDriver) {
  StartServer(kColorPrinter);
  auto session = Open(kModeDriver);
  // The keys are hidden first, because otherwise finding them visible would prove nothing.
  // *ZQColorMode serves as the counter-check.
  for (const wchar_t* key : {L"*ZQHTScreen", L"*ZQTrapping", L"*ZQCompOverprintWSpot", L"*ZQColorMode"})
    ASSERT_EQ(Model().SetHiddenInDriverUI(key, true), 0);
  session->ShowColorExpertKeys();
  EXPECT_FALSE(Model().IsHiddenInDriverUI(L"*ZQHTScreen"));
  EXPECT_FALSE(Model().IsHiddenInDriverUI(L"*ZQTrapping"));
  EXPECT_FALSE(Model().IsHiddenInDriverUI(L"*ZQCompOverprintWSpot"));
  EXPECT_TRUE(Model().IsHiddenInDriverUI(L"*ZQColorMode"));  // not one of them
}

TEST_F(SessionTest, BuiltInSettingTextsAreAppliedOnceWithoutMnemonics) {
  StartServer(kColorPrinter);
  m_server->ServerData().m_mapDatavaneMasters = {{L"job7", zqsdm::SDMDatavaneMaster{L"m", L"1", L"Letterhead"}}};
  // The source text has no ampersand although the setting's text is "&Media", so the mnemonic is
  // removed before the look-up. The translation has one of its own, which must go as well:
  // "&Media" becomes "Media", then "Support &de presse", then "Support de presse".
  std::string table = "Media\nSupport &de presse\n";
  UILanguageManager::ParseBuffer(&table[0], table.size());
  auto session = Open(kModeOPD);
  // One key-only pair, then two pairs with texts: the first names an option
  // of that key, the second a setting.
  Model().m_szLocStrings = Pairs({{"*ZQMedia", ""}, {"Bond", "B&on&d"}, {"*ZQTrapping", "Trap &me"},
                                  {"*ZQMedia", "&Media"}});
  // Reads the pairs in order: a key starting with an asterisk selects a setting, and a plain key
  // such as Bond names an option of the setting selected last.
  session->ApplySyntheticSettingTexts();
  ClearTranslations();
  EXPECT_EQ(ColorOptionText(Model(), L"*ZQMedia", L"Bond"), L"Bond");
  EXPECT_EQ(ColorKeyText(Model(), L"*ZQTrapping"), L"Trap me");
  EXPECT_EQ(ColorKeyText(Model(), L"*ZQMedia"), L"Support de presse");
  // The list is emptied once applied, which leaves a second call nothing to repeat.
  EXPECT_TRUE(Model().GetLocStrings().empty());
  std::vector<String> masters;
  Model().GetOptionDisplayTexts(L"*ZQUseMaster", masters);
  // Guards the access to index 1 below; the master from the server comes after another choice at
  // index 0.
  ASSERT_GE(masters.size(), 2u);
  EXPECT_NE(masters[1].Find(L"Letterhead"), wxNOT_FOUND);

  // A second call changes no text; the masters are still refreshed.
  Model().SetKeyText(L"*ZQTrapping", L"Changed");
  m_server->ServerData().m_mapDatavaneMasters = {{L"job8", zqsdm::SDMDatavaneMaster{L"n", L"1", L"Invoice"}}};
  session->ApplySyntheticSettingTexts();
  EXPECT_EQ(ColorKeyText(Model(), L"*ZQTrapping"), L"Changed");
  masters.clear();
  Model().GetOptionDisplayTexts(L"*ZQUseMaster", masters);
  // The new master takes the place of the old one at index 1 instead of being added behind it.
  EXPECT_NE(masters.at(1).Find(L"Invoice"), wxNOT_FOUND);
}

}  // namespace

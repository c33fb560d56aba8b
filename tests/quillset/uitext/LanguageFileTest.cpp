// The language file, the translation lookups and the user-interface language.
#include <clocale>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "platform/os/Folders.h"
#include "platform/os/UILanguage.h"
#include "quillset/uitext/LanguageFolders.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"
#include "tests/support/TestEnv.h"

using Pairs = std::map<wxString, wxString>;

namespace {

// Writes <root>/Resources/<folder>/qv.lan.
void WriteLan(const qvtest::TempDir& root, const wxString& folder, const std::string& bytes) {
  wxString dir = root.Path() + "/Resources/" + folder;
  // An ASSERT in a helper returns from the helper only; the calling test records the failure but
  // runs on.
  ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  ASSERT_TRUE(qvtest::WriteFile(dir + "/qv.lan", bytes));
}

// Loads the bytes as the German file. The folder object and the manager are local, yet the pairs
// stay, because they go into a table shared by the process that Translate and TranslationCount
// read. Whoever calls this has to clear that table afterwards.
void LoadBytes(const std::string& bytes) {
  qvtest::TempDir root;
  WriteLan(root, "de", bytes);
  UILanguageManager manager;
  EXPECT_TRUE(manager.LoadLanguageFile(root.Path() + "/Resources/", wxLANGUAGE_GERMAN));
}

// One file's raw bytes and the complete table they should give, not just a sample of it.
struct FileCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string bytes;
  Pairs expected;
};

}  // namespace

class LanguageFile : public ::testing::TestWithParam<FileCase> {
 protected:
  // Pairs left in the shared table would be seen by later tests that expect a text to come back
  // untranslated.
  void TearDown() override { ClearTranslations(); }
};

TEST_P(LanguageFile, ReadsThePairs) {
  const FileCase& c = GetParam();
  LoadBytes(c.bytes);
  // The loop below looks up expected keys only, so this count is what catches an extra pair. For
  // the cases that expect no pairs it is the whole check.
  EXPECT_EQ(TranslationCount(), c.expected.size());
  for (const auto& [key, value] : c.expected) {
    EXPECT_EQ(Translate(key), value) << "key " << key;
    // A stored pair is really there: an empty value is not the key echoed.
    if (value != key) {
      EXPECT_NE(Translate(key), key);
    }
  }
}

// Lines are taken two at a time, key then translation, and a bad key still uses up its partner: in
// "\nX\nK\nV\n" the empty key takes X with it, and K and V stay paired. The literals are split
// after "\xBF" because a hex escape runs on through every hex digit, and the C of "Cancel" or a
// following B would be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFile,
    ::testing::Values(
        FileCase{"ByteOrderMark", "\xEF\xBB\xBF" "Cancel\nAbbrechen\n", {{"Cancel", "Abbrechen"}}},
        FileCase{"CrLf", "\xEF\xBB\xBF" "Cancel\r\nAbbrechen\r\n", {{"Cancel", "Abbrechen"}}},
        FileCase{"TextAfterCarriageReturnIgnored", "Open\rjunk\nOffnen\r\n", {{"Open", "Offnen"}}},
        FileCase{"MarkLaterIsText", "A\n\xEF\xBB\xBF" "B\n", {{"A", wxString::FromUTF8("\xEF\xBB\xBF" "B")}}},
        FileCase{"EscapesInKeyAndValue", "one\\ntwo\nx\\\\y\n", {{"one\ntwo", "x\\y"}}},
        FileCase{"OtherBackslashStays", "a\\tb\nc\\\n", {{"a\\tb", "c\\"}}},
        FileCase{"DanglingKeyDropped", "A\nB\nC", {{"A", "B"}}},
        FileCase{"LastValueNeedsNoLineFeed", "A\nB", {{"A", "B"}}},
        FileCase{"EmptyTranslationStored", "A\n\n", {{"A", ""}}},
        FileCase{"EmptyKeySkipsItsPair", "\nX\nK\nV\n", {{"K", "V"}}},
        FileCase{"LastDuplicateWins", "K\nT1\nK\nT2\n", {{"K", "T2"}}},
        FileCase{"InvalidKeySkipped", "\xFF\xFE\nbad\nK\nV\n", {{"K", "V"}}},
        FileCase{"InvalidTranslationEmpty", "K\n\xC3\x28\n", {{"K", ""}}},
        FileCase{"NoLineFeedNoPairs", "just one line", {}},
        FileCase{"EmptyFile", "", {}},
        FileCase{"Utf8Text", "Close\n\xE9\x96\x89\xE3\x81\x98\xE3\x82\x8B\n",
                 {{"Close", wxString::FromUTF8("\xE9\x96\x89\xE3\x81\x98\xE3\x82\x8B")}}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// Only an escaped n and an escaped backslash are rewritten, each from two characters to one, so
// the result never outgrows the buffer. A real carriage return ends the line, while a backslash
// followed by the letter r stays.
TEST(LanguageFileLine, UnescapeRewritesInPlace) {
  struct {
    std::string in, out;
  } cases[] = {{"a\\nb", "a\nb"}, {"a\\\\n", "a\\n"}, {"end\\", "end\\"}, {"x\\r", "x\\r"},
               {"cut\rhere", "cut"}, {"", ""}};
  for (const auto& c : cases) {
    std::string buf = c.in;
    UILanguageManager::UnescapeLine(&buf[0]);
    // The std::string keeps its old size after the rewrite; reading through c_str() stops at the
    // new terminator.
    EXPECT_EQ(std::string(buf.c_str()), c.out) << c.in;
  }
}

// Brazilian Portuguese has the full name pt_BR. With only a pt folder present that one is read,
// and once pt_BR exists a second load picks it instead.
TEST(LanguageFileFolder, FallsBackToTheTwoLetterFolder) {
  qvtest::TempDir root;
  WriteLan(root, "pt", "Yes\nSim\n");
  UILanguageManager manager;
  const wxString resources = root.Path() + "/Resources/";
  EXPECT_TRUE(manager.LoadLanguageFile(resources, wxLANGUAGE_PORTUGUESE_BRAZILIAN));
  EXPECT_EQ(Translate("Yes"), "Sim");
  // The full name wins when both exist.
  WriteLan(root, "pt_BR", "Yes\nSim (BR)\n");
  EXPECT_TRUE(manager.LoadLanguageFile(resources, wxLANGUAGE_PORTUGUESE_BRAZILIAN));
  EXPECT_EQ(Translate("Yes"), "Sim (BR)");
  // Neither: false, and the table is empty.
  EXPECT_FALSE(manager.LoadLanguageFile(resources, wxLANGUAGE_ITALIAN));
  // A failed load also drops the pairs of the load before it, so "Yes" comes back as itself.
  EXPECT_EQ(TranslationCount(), 0u);
  EXPECT_EQ(Translate("Yes"), "Yes");
  EXPECT_FALSE(manager.LoadLanguageFile(resources, 999999));
}

// The file's keys carry no mnemonic markers. TranslateLabel looks up the stripped text, "&Open" as
// "Open" and "A && B" as "A & B", whereas Translate takes its text literally and misses "&Open".
TEST(Translation, LabelsAndMnemonics) {
  qvtest::TempDir root;
  WriteLan(root, "fr", "Open\nOuvrir\nA & B\nA et B\n");
  UILanguageManager manager;
  ASSERT_TRUE(manager.LoadLanguageFile(root.Path() + "/Resources/", wxLANGUAGE_FRENCH));
  EXPECT_EQ(TranslateLabel("&Open"), "Ouvrir");
  EXPECT_EQ(TranslateLabel("A && B"), "A et B");
  EXPECT_EQ(TranslateLabel("&Save"), "&Save") << "untranslated labels keep their markers";
  EXPECT_EQ(Translate("&Open"), "&Open");
  ClearTranslations();
  EXPECT_EQ(TranslateLabel("&Open"), "&Open");

  struct {
    // A doubled ampersand becomes one and a single one disappears: in "a&&&b" the first two give
    // "&" and the third is dropped, leaving "a&b". The call returns the new length.
    const char *in, *out;
  } strip[] = {{"&File", "File"}, {"A && B", "A & B"}, {"a&&&b", "a&b"}, {"end&", "end"}, {"", ""}};
  for (const auto& c : strip) {
    wxString s = c.in;
    EXPECT_EQ(StripMnemonicsInPlace(s), wxString(c.out).length()) << c.in;
    EXPECT_EQ(s, c.out);
  }
  wxString e = "A & B&";
  // The opposite direction: each ampersand is doubled, including one at the end.
  EscapeMnemonics(e);
  EXPECT_EQ(e, "A && B&&");
}

// Sets up a small Resources folder with French, Canadian French, Japanese and Vietnamese files and
// points a QVLanguageFolders of its own at it. The fr_CA file is there to show that a request for
// French does not pick another region's file.
class UILanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteLan(root, "fr", "Cancel\nAnnuler\n");
    WriteLan(root, "fr_CA", "Cancel\nwrong region\n");
    WriteLan(root, "ja", "Cancel\nCancel-ja\n");
    WriteLan(root, "vi", "Cancel\nHuy\n");
    data.moduleFolder = root.Path();
  }
  // Both the translations and the library's language are process-wide, so both are put back for
  // the next test.
  void TearDown() override {
    ClearTranslations();
    qvos::SetUILanguage(wxLANGUAGE_DEFAULT);
  }
  qvtest::TempDir root;
  QVLanguageFolders data;
};

TEST_F(UILanguage, LanguageIndexesPickFileAndCode) {
  EXPECT_EQ(data.GetLanguageCode(), "en") << "before any language is set";
  data.SetUILanguage(2);
  EXPECT_EQ(data.GetLanguage(), wxLANGUAGE_FRENCH);
  EXPECT_EQ(data.GetLanguageCode(), "fr");
  EXPECT_EQ(Translate("Cancel"), "Annuler") << "fr_FR is missing, fr is read";
  EXPECT_EQ(data.moduleFolder, root.Path()) << "an existing folder is kept";

  data.SetUILanguage(8);
  EXPECT_EQ(Translate("Cancel"), "Cancel-ja") << "the next language replaces the table";
  EXPECT_EQ(data.GetLanguageCode(), "ja");

  data.SetUILanguage(20);
  EXPECT_EQ(Translate("Cancel"), "Huy");
  EXPECT_EQ(data.GetLanguageCode(), "en") << "Vietnamese reads its file but answers en";

  // French is loaded before each index, so the table is known to be full and an index without a
  // file must really empty it. 24 and -1 lie outside the 0 to 23 that the code table below covers.
  for (int index : {0, 1, 24, -1}) {
    data.SetUILanguage(2);
    data.SetUILanguage(index);
    EXPECT_EQ(TranslationCount(), 0u) << index;
    EXPECT_EQ(data.GetLanguageCode(), "en") << index;
  }
  EXPECT_EQ(data.GetLanguage(), wxLANGUAGE_ENGLISH);
}

// Installed, the language files lie in the data folder (share/quillset), not
// beside the library; one beside the library is read first.
TEST(UILanguageFolders, TheInstalledDataFolderHoldsTheLanguageFiles) {
  qvtest::TempDir root;
  QVLanguageFolders data;
  data.moduleFolder = root.Path() + "/usr/lib/x";
  ASSERT_TRUE(wxFileName::Mkdir(data.moduleFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  const wxString installed = qvos::InstalledDataFolder(data.moduleFolder);
  // Stops the test before it creates folders outside its own temporary one, should the installed
  // folder resolve elsewhere.
  ASSERT_TRUE(installed.StartsWith(root.Path())) << installed;
  const wxString lan = installed + "/Resources/fr";
  ASSERT_TRUE(wxFileName::Mkdir(lan, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  ASSERT_TRUE(qvtest::WriteFile(lan + "/qv.lan", "Cancel\nAnnuler\n"));
  // The order of this list is the order of the search: the folder beside the library, then the
  // installed one.
  EXPECT_EQ(data.ResourceFolders(),
            (std::vector<wxString>{data.moduleFolder + "/Resources/", installed + "/Resources/"}));
  data.SetUILanguage(2);
  EXPECT_EQ(Translate("Cancel"), "Annuler");

  const wxString beside = data.moduleFolder + "/Resources/fr";
  ASSERT_TRUE(wxFileName::Mkdir(beside, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  ASSERT_TRUE(qvtest::WriteFile(beside + "/qv.lan", "Cancel\nAbbrechen (beside)\n"));
  // Setting the same index again has to read the files anew, or the file just written would not be
  // found.
  data.SetUILanguage(2);
  EXPECT_EQ(Translate("Cancel"), "Abbrechen (beside)");
  ClearTranslations();
}

// The library speaks the server's language without touching the process's
// locale, which is the host's: its numbers, dates and messages stay as the
// host set them. The parts that shape texts by language ask the library.
TEST_F(UILanguage, TheProcessLocaleStaysTheHosts) {
  // With a null argument setlocale only reports the locale. The answer is copied into a string
  // because later setlocale calls may overwrite the buffer it points to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  for (int index : {4, 2, 8, 0, 15}) {
    data.SetUILanguage(index);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before) << index;
    EXPECT_EQ(qvos::UILanguage(), LanguageOfIndex(index)) << index;
  }
  data.SetUILanguage(8);
  EXPECT_EQ(qvos::UILanguageCanonicalName(), "ja");
  // The answer follows the library's language, Japanese here and German below, while the process
  // locale is unchanged.
  EXPECT_TRUE(LocaleBreaksAnywhere());
  data.SetUILanguage(4);
  EXPECT_FALSE(LocaleBreaksAnywhere());
}

TEST(UILanguageTable, CodesOfEveryIndex) {
  // The position is the language index. Region parts appear for some languages only: index 12
  // answers "nb" although its full name is nb_NO. Indexes 20 to 23 answer "en", and so does the
  // default language; an index beyond the table, such as 99, gives British English.
  const char* codes[] = {"en", "en", "fr", "it", "de", "es", "pt_BR", "nl", "ja", "zh_CN", "zh_TW", "sv",
                         "nb", "fi", "da", "ru", "tr", "pl", "ko_KR", "cs_CZ", "en", "en", "en", "en"};
  for (int i = 0; i < 24; ++i) EXPECT_EQ(LanguageCodeOf(LanguageOfIndex(i)), codes[i]) << i;
  EXPECT_EQ(wxLocale::GetLanguageInfo(LanguageOfIndex(12))->GetCanonicalWithRegion(), "nb_NO");
  EXPECT_EQ(wxLocale::GetLanguageInfo(LanguageOfIndex(99))->GetCanonicalWithRegion(), "en_GB");
  EXPECT_EQ(LanguageCodeOf(wxLANGUAGE_DEFAULT), "en");
}

// The 12-hour answer is fixed by the first question of the process.
TEST(UILanguageClock, FirstAnswerIsKept) {
  // Uses the shared folders object. The Japanese setting must be in place before the first
  // UsesTwelveHourClock call in the process: an earlier call under another language would have
  // fixed its own answer.
  QVLanguageFolders& data = GetLanguageFolders();
  qvtest::TempDir root;
  data.moduleFolder = root.Path();
  data.SetUILanguage(8);
  EXPECT_TRUE(UsesTwelveHourClock());
  data.SetUILanguage(2);
  EXPECT_TRUE(UsesTwelveHourClock());
  // Index 0 returns the shared object to English and empties the table.
  data.SetUILanguage(0);
}

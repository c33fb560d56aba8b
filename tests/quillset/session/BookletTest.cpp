// Booklet trim values into the book trim calculator and its answers back into
// a job's key/value list; the booklet sheet size and the minimum length.
#include <clocale>
#include <cmath>
#include <memory>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/NumberLocale.h"

using namespace sessiontest;

namespace {

// Opens the calculator over the model of a one-job session. The calculator is used through static
// calls and its state outlives a test, so the tables are reset both before opening and after
// closing.
class BookletTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartServer("ppd/session_ranges.ppd");
    AddServerJob({});
    session = Open(kModeOPD);
    ResetBookTrimTables();
    ASSERT_TRUE(BookTrimCalculator::Open(0, &Model()));
  }
  void TearDown() override {
    // Closed before the session and the base class's environment go, the reverse of SetUp.
    BookTrimCalculator::Close();
    ResetBookTrimTables();
    // The number locale belongs to the whole process and one of the tests changes it.
    std::setlocale(LC_NUMERIC, "C");
    session.reset();
    SessionTest::TearDown();
  }
  // The value the calculator reports for the parameter; NaN when none.
  static double Reported(const TrimChangeList& changes, int32_t number) {
    // The first change with that number counts. NaN stands for none because 0 can be a real trim
    // value.
    for (const TrimChange& c : changes)
      if (c.number == number) return c.value;
    return std::nan("");
  }
  std::unique_ptr<QVUISession> session;
};

TEST_F(BookletTest, MissingTrimValuesTakeTheDescriptionDefaults) {
  TrimChangeList changes;
  session->SetBookTrimValuesWithDefaults(KeyValuePairList(), changes);
  EXPECT_EQ(BookTrimCalculator::GetValue(1), 9.0);  // face trim default
  EXPECT_EQ(BookTrimCalculator::GetValue(0), 4.0);  // head trim default
  changes.clear();
  // An empty text counts as missing: the head trim takes its default 4 again, while the face trim
  // takes the given 11.
  session->SetBookTrimValuesWithDefaults(Pairs({{"*ZQBookFaceTrimValue", "11"}, {"*ZQBookHeadTrimValue", ""}}),
                                         changes);
  EXPECT_EQ(BookTrimCalculator::GetValue(1), 11.0);
  EXPECT_EQ(BookTrimCalculator::GetValue(0), 4.0);
}

TEST_F(BookletTest, OnlyTheGivenTrimValuesReachTheCalculator) {
  TrimChangeList changes;
  session->SetBookTrimValuesWithDefaults(KeyValuePairList(), changes);
  changes.clear();
  // Only the face trim is given: the head trim keeps its value.
  BookTrimCalculator::SetBookTrimValues(Pairs({{"*ZQBookFaceTrimValue", "0.1"}, {"*ZQBookHeadTrimValue", ""},
                                               {"*ZQUnrelated", "50"}}),
                                        changes);
  // The text goes through a float, so 0.1 comes back as the nearest float widened to double, which
  // differs from the double 0.1.
  EXPECT_EQ(BookTrimCalculator::GetValue(1), static_cast<double>(0.1f));  // single precision
  EXPECT_NE(BookTrimCalculator::GetValue(1), 0.1);
  EXPECT_EQ(BookTrimCalculator::GetValue(0), 4.0);
  // A value that was not given is not reported as a change either.
  EXPECT_TRUE(std::isnan(Reported(changes, 0)));
}

TEST_F(BookletTest, TrimTextsReadInTheUsersLocale) {
  // Reading stops at the first character that does not fit: "7mm" gives 7, and "12,5" gives 12
  // where the comma is no decimal sign. A text without a number gives 0, the empty one too, unlike
  // the call that fills in defaults. With German numbers both point and comma are read as the
  // decimal sign.
  struct {
    const char* locale;
    const char* text;
    double value;
  } cases[] = {
      {"C", "12.5", 12.5}, {"C", "12,5", 12}, {"C", "abc", 0}, {"C", "", 0}, {"C", "7mm", 7},
      {"de_DE.UTF-8", "12.5", 12.5}, {"de_DE.UTF-8", "12,5", 12.5},
  };
  for (const auto& c : cases) {
    // The German numbers are the test's own, whatever locales the machine has.
    std::unique_ptr<qvtest::GermanNumbers> german;
    if (std::string(c.locale) == "C") {
      ASSERT_TRUE(std::setlocale(LC_NUMERIC, "C"));
    } else {
      german = std::make_unique<qvtest::GermanNumbers>();
      ASSERT_TRUE(german->On()) << "the German numbers: " << german->Why();
    }
    TrimChangeList changes;
    BookTrimCalculator::SetParametersFromKeyValues(Pairs({{"*ZQBookFaceTrimValue", c.text}}), changes);
    EXPECT_EQ(BookTrimCalculator::GetValue(1), c.value) << c.locale << " " << c.text;
  }
}

TEST_F(BookletTest, ABatchHoldsAtMostTwentyPairs) {
  KeyValuePairList pairs;
  // All pairs name the same key and the last one read wins, so the result tells how many were
  // read: 20 of 25, the rest ignored.
  for (int i = 1; i <= 25; ++i) pairs.push_back(StringPair(L"*ZQBookFaceTrimValue", IntToString(i)));
  TrimChangeList changes;
  BookTrimCalculator::SetParametersFromKeyValues(pairs, changes);
  EXPECT_EQ(BookTrimCalculator::GetValue(1), 20.0);
}

TEST_F(BookletTest, ComputedSizesBecomeSizeOptionsOrTheCustomSize) {
  // In a change the first number names the parameter and the third holds the value. 113 and 114
  // are the page's width and height, 115 and 116 the cover's. Sizes are rounded to whole points
  // before a name is looked up: 611.6 by 792.4 becomes 612 by 792, which is "Letter", while 600.2
  // by 700.6 becomes 600 by 701 and stays custom. Trims are written with six decimals, custom
  // sizes with three.
  struct {
    const char* name;
    TrimChangeList changes;
    KeyValuePairList expected;
  } cases[] = {
      {"trim value", {{1, 0, 12.5, 0}}, Pairs({{"*ZQBookFaceTrimValue", "12.500000"}, {"*PageSize", "A4"}})},
      {"named page size", {{113, 0, 612, 0}, {114, 0, 792, 0}},
       Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "Letter"}, {"*CustomPageSize", "False"}})},
      {"named after rounding", {{113, 0, 611.6, 0}, {114, 0, 792.4, 0}},
       Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "Letter"}, {"*CustomPageSize", "False"}})},
      {"custom page size", {{113, 0, 600.2, 0}, {114, 0, 700.6, 0}},
       Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "600.000 701.000"}})},
      {"cover size", {{115, 0, 792, 0}, {116, 0, 1224, 0}},
       Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "A4"}, {"*ZQBookCoverSize", "Tabloid"}})},
      {"custom cover size", {{115, 0, 100, 0}, {116, 0, 200, 0}},
       Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "A4"}, {"*ZQBookCoverSize", "CustomPageSize0"}})},
      {"width without height", {{113, 0, 612, 0}},
       Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "612.000 0.000"}})},
      {"records around a size", {{2, 0, 1.5, 0}, {113, 0, 595, 0}, {114, 0, 842, 0}, {0, 0, 4, 0}},
       Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "A4"}, {"*ZQBookFootTrimValue", "1.500000"},
              {"*CustomPageSize", "False"}, {"*ZQBookHeadTrimValue", "4.000000"}})},
      {"parameter without a key", {{50, 0, 2, 0}},
       Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "A4"}, {"", "2.000000"}})},
  };
  for (const auto& c : cases) {
    // Built anew for each row: keys already in the list are replaced in place and new ones go to
    // the end, so the order is part of what is compared.
    KeyValuePairList list = Pairs({{"*ZQBookFaceTrimValue", "3"}, {"*PageSize", "A4"}});
    session->StoreBookTrimResults(c.changes, list);
    EXPECT_EQ(list, c.expected) << c.name;
  }
}

TEST_F(BookletTest, OnlyTheFirstPairOfAKeyIsReplaced) {
  KeyValuePairList list = Pairs({{"*ZQBookHeadTrimValue", "1"}, {"*ZQBookHeadTrimValue", "2"}});
  session->StoreBookTrimResults({{0, 0, 6, 0}}, list);
  // The second pair of the same key keeps its 2.
  EXPECT_EQ(list, Pairs({{"*ZQBookHeadTrimValue", "6.000000"}, {"*ZQBookHeadTrimValue", "2"}}));
}

TEST_F(BookletTest, TheMinimumLengthIsTheAttributesMinLengthWord) {
  // The answer is the whole word, name and number together. A key without such a word and an
  // unknown key both give an empty text.
  EXPECT_EQ(session->GetMinLengthAttribute(L"*ZQJobName"), L"MinLength=3");
  EXPECT_EQ(session->GetMinLengthAttribute(L"*ZQNotes"), L"MinLength=2");  // to the end, nothing before it
  EXPECT_EQ(session->GetMinLengthAttribute(L"*PageSize"), L"");
  EXPECT_EQ(session->GetMinLengthAttribute(L"*NoSuchKey"), L"");
}

TEST_F(BookletTest, TheBookletSheetFollowsThePageSize) {
  ZQControlInfo& m = Model();
  m.m_szCoverWidth[1] = m.m_szCoverHeight[1] = 5000000;  // limits that admit every sheet
  // The session's list receives the same job objects, so the document size set on the server's job
  // afterwards is seen by the session.
  session->GetJobManager()->Jobs() = m_server->Jobs();
  m_server->Jobs()[0]->m_strDocSize = L"Tabloid";
  // The page size is unset: the first job's page size decides.
  ASSERT_TRUE(IsEmptyString(Value(L"*PageSize")));
  String text;
  session->GetBookletSizeText(text);
  EXPECT_EQ(text, L"1224.000 1584.000");  // Tabloid: its height, twice its width
  // Once the page size has a value, it decides instead of the job: A4 is 595 by 842, which gives
  // 842 and twice 595.
  m.SetCurrentValue(L"*PageSize", L"A4");
  session->GetBookletSizeText(text);
  EXPECT_EQ(text, L"842.000 1190.000");
}

}  // namespace

// Size options by dimensions, the custom sizes of each job with the fallback
// size, the model's custom-size records and the orientation test.
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// Dimensions are passed as whole thousandths of the unit used in size texts: Letter, "612 792" as
// text, is 612000 by 792000 here.
TEST_F(SessionTest, ASizeIsFoundByItsDimensionsFirstOptionFirst) {
  StartServer();
  auto session = Open(kModeOPD);
  EXPECT_EQ(session->FindSizeOption(L"*PageSize", 612000, 792000), L"Letter");  // LetterAlt has the same size
  EXPECT_EQ(session->FindSizeOption(L"*PageSize", 595000, 842000), L"A4");
  // A height one full point too large finds nothing, and the answer is empty rather than the
  // nearest size. An unknown key gives the same empty text, so a caller cannot tell the two apart.
  EXPECT_EQ(session->FindSizeOption(L"*PageSize", 612000, 793000), L"");
  EXPECT_EQ(session->FindSizeOption(L"*NoSuchKey", 612000, 792000), L"");
}

TEST_F(SessionTest, EachJobsCustomSizeComesFromItsOwnListOrTheFallback) {
  StartServer();
  // In the kModeVP rows a print size counts as custom only when ZQPrintSize starts with "Custom",
  // case included: "xCustom", "A4Custom", "custom" and the cut-short "Custo" all end at 612 792.
  // Only the kModeDriver row lets the print size follow the page size, and there "sameaspagesize"
  // in lower case is enough.
  struct {
    int mode;
    KeyValuePairList job;
    const char* print;
    const char* page;
  } cases[] = {
      {kModeVP, Pairs({{"ZQPrintSize", "CustomPrintSize"}, {"CustomPrintSize", "500 700"}}), "500 700", "612 792"},
      {kModeVP, Pairs({{"ZQPrintSize", "SameAsPageSize"}, {"PageSize", "CustomPageSize0"}, {"CustomPageSize", "400 600"}}),
       "612 792", "400 600"},
      {kModeDriver,
       Pairs({{"ZQPrintSize", "sameaspagesize"}, {"PageSize", "CustomPageSize0"}, {"CustomPageSize", "400 600"}}),
       "400 600", "400 600"},
      {kModeDriver, Pairs({{"PageSize", "CustomX"}}), "", ""},  // custom without its size: empty
      {kModeVP, Pairs({{"ZQPrintSize", "xCustom"}, {"CustomPrintSize", "500 700"}}), "612 792", "612 792"},
      {kModeVP, Pairs({{"ZQPrintSize", "Custo"}, {"CustomPrintSize", "500 700"}}), "612 792", "612 792"},
      {kModeVP, Pairs({{"ZQPrintSize", "A4Custom"}, {"CustomPrintSize", "500 700"}}), "612 792", "612 792"},
      {kModeVP, Pairs({{"ZQPrintSize", "custom"}, {"CustomPrintSize", "500 700"}}), "612 792", "612 792"},
      {kModeVP, KeyValuePairList(), "612 792", "612 792"},
  };
  for (const auto& c : cases) {
    m_server->ClearJobs();
    AddServerJob(c.job);
    auto session = Open(c.mode);
    // The manager gets the server's own records directly, without StartJobs, so the sizes have to
    // come from each record's list and not from merged model values.
    session->GetJobManager()->Jobs() = m_server->Jobs();
    String print, page;
    session->GetJobCustomPrintSize(0, print);
    session->GetJobCustomPageSize(0, page);
    EXPECT_EQ(print, c.print) << c.job.front().value;
    EXPECT_EQ(page, c.page) << c.job.front().value;
    // A job the session does not have reads as an empty list.
    session->GetJobCustomPrintSize(7, print);
    EXPECT_EQ(print, L"612 792");
  }
}

TEST_F(SessionTest, TheModelsCustomPrintSizeIsTheOnlyJobsOrTheFallback) {
  StartServer();
  AddServerJob(Pairs({{"PageSize", "CustomPageSize0"}, {"CustomPageSize", "400 600"}}));
  auto session = Open(kModeVP);
  session->GetJobManager()->Jobs() = m_server->Jobs();
  std::vector<String> sizes;
  session->UpdateCustomPrintSize(sizes);
  EXPECT_EQ(sizes, std::vector<String>{L"400 600"});
  // The list keeps the text as the job wrote it, "400 600", while the model formats its own record
  // with three decimals.
  EXPECT_EQ(Model().FormatCustomPageSize(-1), L"400.000 600.000");

  AddServerJob(Pairs({{"PageSize", "CustomPageSize0"}, {"CustomPageSize", "300 500"}}));
  session->GetJobManager()->Jobs() = m_server->Jobs();
  sizes.clear();
  session->UpdateCustomPrintSize(sizes);
  EXPECT_EQ(sizes, (std::vector<String>{L"400 600", L"300 500"}));
  EXPECT_EQ(Model().FormatCustomPageSize(-1), L"612.000 792.000");  // two jobs: not a job's size

  // A driver host's print size key is missing from this model: nothing happens.
  auto driver = Open(kModeDriver);
  driver->GetJobManager()->Jobs() = m_server->Jobs();
  // Without this the two sizes of the previous call could still be in the list, and the check for
  // emptiness would say nothing about the driver session.
  sizes.clear();
  driver->UpdateCustomPrintSize(sizes);
  EXPECT_TRUE(sizes.empty());
  EXPECT_EQ(Model().FormatCustomPageSize(-1), L"612.000 792.000");
}

TEST_F(SessionTest, LandscapeReadsTheDriverOrientationWhenThereIsNoOther) {
  StartServer();
  auto session = Open(kModeOPD);
  EXPECT_FALSE(session->IsLandscape());
  Model().SetCurrentValue(L"*ZQDrvOrientation", L"Landscape");
  EXPECT_TRUE(session->IsLandscape());
  // The option name is compared with its case, so "landscape" does not count as Landscape.
  Model().SetCurrentValue(L"*ZQDrvOrientation", L"landscape");
  EXPECT_FALSE(session->IsLandscape());
}

}  // namespace

namespace {

String SessionOptionText(ZQControlInfo& m, const wchar_t* key, const wchar_t* option) {
  String text;
  m.ValueToDisplay(key, option, text);
  return text;
}

TEST_F(SessionTest, TheCustomOptionShowsTheModelsCustomPrintSize) {
  StartServer();
  auto session = Open(kModeVP);
  ASSERT_NE(Model().GetCustomPageSizeInfo(), nullptr);
  String expected;
  // Two sizes in turn, so that a text kept from the first round fails the second: after 300 400
  // the option may not still show 500 700.
  for (const wchar_t* size : {L"500 700", L"300 400"}) {
    Model().SetCustomPageSize(size);
    session->RefreshCustomSizeTexts();
    // The expected text is made by the model itself, so the test does not depend on the unit or
    // wording of the display.
    Model().ValueToDisplayWithSize(L"*CustomPageSize", Model().FormatCustomPageSize(-1), expected, -1);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(SessionOptionText(Model(), L"*PageSize", L"CustomPageSize0"), expected) << size;
    // The displayed text reads back as the size.
    String value;
    ASSERT_GE(session->CustomSizeDisplayToValue(expected, value), 0) << size;
    // Only the leading width is compared, since the value may come back with decimals: for 500 700
    // it has to start with 500.
    String width = String(size).BeforeFirst(' ');
    EXPECT_TRUE(value.StartsWith(width)) << value;
  }
}

// A listed size is fed as the description says (long edge first when it says
// nothing); a size it does not list, by its shape.
TEST_F(SessionTest, ASizeIsFedShortEdgeFirstAsListedOrByItsShape) {
  StartServer("media/mediadialogs.ppd");
  auto session = Open(kModeOPD);
  // The listing wins over the shape: Letter is taller than wide, yet as a listed name it is fed
  // long edge first, while the bare "612 792" goes short edge first. A square is not short edge,
  // and an empty or unknown name answers false.
  const struct {
    const wchar_t* size;
    bool shortEdge;
  } cases[] = {
      {L"Tabloid", true}, {L"Letter", false}, {L"612 792", true}, {L"792 612", false},
      {L"612x792", true}, {L"500 500", false}, {L"", false},     {L"NoSuchSize", false},
  };
  for (const auto& c : cases) EXPECT_EQ(session->IsShortEdgeFeed(c.size), c.shortEdge) << wxString(c.size).utf8_str();
}

}  // namespace

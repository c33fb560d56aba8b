// The processor's operations that the adapter answers by composing its
// requests: mailbox names, context texts, page sizes of the catalog, and
// (in ColourTest) device-link existence and output-profile names.
#include "tests/serveradapter/AdapterHarness.h"
#include "corvane/pcat.h"

using namespace adaptertest;

namespace {

// Connects before each test but leaves the connection's calls in the log, so a test that counts
// calls or searches the log has to clear it first.
class Operations : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_EQ(Connected(), 0) << CallLog();
  }
};

TEST_F(Operations, MailboxNamesAreTheNumberAndItsText) {
  // The list is both input and output: numbers go in, and each is replaced in place by "number :
  // text". A number without a text, such as 9, keeps the separator and ends in a blank.
  std::vector<String> names{"1", "2", "9"};
  ASSERT_EQ(comm->GetMailboxNames(kDemo, 0, names), 0) << CallLog();
  EXPECT_EQ(names, (std::vector<String>{"1 : Top tray", "2 : Stacker", "9 : "}));
  std::vector<String> none;
  // An empty list is an error of its own, -3017, different from the -3003 of a server without a
  // connection.
  EXPECT_EQ(comm->GetMailboxNames(kDemo, 0, none), -3017);
  std::vector<String> kept{"1"};
  EXPECT_EQ(comm->GetMailboxNames("10.99.0.1", 0, kept), -3003);
  corvane_ctl_fail_call("LOCL_getStringsWithContext", -1, 1, 0);
  EXPECT_EQ(comm->GetMailboxNames(kDemo, 0, kept), -1);
  EXPECT_EQ(kept, std::vector<String>{"1"}) << "a failed lookup changes nothing";
}

TEST_F(Operations, ContextTextsOfOneContext) {
  // The first text of each pair selects the string and the second is overwritten. "none" has no
  // text on the server, so its "old" has to become empty and not survive as if it were an answer.
  StringPairList texts{{"1", "old"}, {"2", ""}, {"none", "old"}};
  corvane_ctl_clear_log();
  ASSERT_EQ(comm->GetContextStringsUtf8(kDemo, "ZQMailboxNum", texts), 0) << CallLog();
  EXPECT_EQ(texts, (StringPairList{{"1", "Top tray"}, {"2", "Stacker"}, {"none", ""}}));
  // A session of the call, in the server's locale, closed again.
  EXPECT_NE(CallLog().find("LOCL_openSession device=0 locale=en -> 0"), std::string::npos);
  // Exactly one close for the session opened by this call; a missing one would leave the session
  // open on the server.
  EXPECT_EQ(corvane_ctl_call_count("LOCL_closeSession"), 1);
  StringPairList empty;
  EXPECT_EQ(comm->GetContextStringsUtf8(kDemo, "ZQMailboxNum", empty), -3017);
  EXPECT_EQ(comm->GetContextStringsUtf8("10.99.0.1", "ZQMailboxNum", texts), -3003);
}

TEST_F(Operations, AStringWithContextInTheServersLocale) {
  String text = "old";
  ASSERT_EQ(comm->GetStringWithContext(kDemo, 0, "ZQMailboxNum", "2", text), 0);
  EXPECT_EQ(text, "Stacker");
  // The language is looked up at each call, so changing it on the ticket takes effect without
  // connecting again: the next text comes back in German. That lookup also passes an empty context
  // and still finds its string.
  comm->FindTicket(kDemo)->SetLanguage("de");
  ASSERT_EQ(comm->GetStringWithContext(kDemo, 0, "", "BookletFinisher", text), 0)
      << CallLog();
  EXPECT_EQ(text, String::FromUTF8("Broschürenfinisher"));
  text = "old";
  EXPECT_EQ(comm->GetStringWithContext("10.99.0.1", 0, "", "BookletFinisher", text),
            -3003);
  EXPECT_EQ(text, "old");
}

TEST_F(Operations, PageSizesOfTheCatalogsMedia) {
  std::map<String, String> sizes;
  // Medium 4 is in use, which the demo server does not let be updated.
  EXPECT_EQ(comm->GetPaperCatalogPageSizes(kDemo, sizes), CORVANE_E_MEDIUM_IN_USE) << CallLog();
  // Medium 4 is missing, yet the other five are filled in. The error code therefore does not mean
  // an empty map here. Medium 2 has no named size, so its entry is built from its dimension and
  // feed direction.
  std::map<String, String> expected{
      {"1", "A4"}, {"2", CComm_Corvane::CustomPageSize("907.087 1275.591", "LEF")}, {"3", "A4"},
      {"5", "Letter"}, {"6", "Letter"}};
  EXPECT_EQ(sizes, expected);
  // Emptied so that the second call has to fill the map itself.
  sizes.clear();
  EXPECT_EQ(comm->GetPaperCatalogPageSizesForUpdate(kDemo, sizes), CORVANE_E_MEDIUM_IN_USE);
  EXPECT_EQ(sizes, expected);
  // A medium whose dimension cannot be read keeps its plain value.
  sizes.clear();
  corvane_ctl_fail_call("PCAT_getInternalValueForMID", -1, 1, 0);
  comm->GetPaperCatalogPageSizes(kDemo, sizes);
  EXPECT_EQ(sizes["2"], "CustomPageSize0");
  sizes.clear();
  // If the keys of the catalog cannot be read, the call ends with that code and no sizes at all,
  // unlike the single unreadable dimension above.
  corvane_ctl_fail_call("PCAT_getPPDKeys", -1, 1, 0);
  EXPECT_EQ(comm->GetPaperCatalogPageSizes(kDemo, sizes), -1);
  EXPECT_TRUE(sizes.empty());
  EXPECT_EQ(comm->GetPaperCatalogPageSizes("10.99.0.1", sizes), -3003);
}

TEST_F(Operations, AnUpdateCountsAMediumInUseAsReadWhereTheServerAllowsIt) {
  const std::string catalog = R"("paperCatalog": {"ppdKeys": ["ZQMediaType", "PageSize"],
      "media": [{"id": 7, "name": "Card", "ppd": {"ZQMediaType": "Card", "PageSize": "A3"}},
                {"id": 8, "name": "Busy", "ppd": {"ZQMediaType": "Plain", "PageSize": "A4"},
                 "inUse": true}]})";
  for (const char* allow : {"yes", "no"}) {
    ScratchServer s(std::string("10.9.2.") + (allow[0] == 'y' ? "1" : "2"),
                    ServerJson({DeviceJson("D", std::string(R"("defaults": {"PCAT_ALLOW_IN_USE_UPDATE": ")") +
                                                   allow + "\"}")},
                               catalog));
    Source(s.Name());
    ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
    std::map<String, String> sizes;
    int expected = allow[0] == 'y' ? 0 : CORVANE_E_MEDIUM_IN_USE;
    EXPECT_EQ(comm->GetPaperCatalogPageSizesForUpdate(s.Name(), sizes), expected) << allow;
    // Medium 8 is in use and left out in both rounds. The server's setting changes the return code
    // alone, not the sizes that come back.
    EXPECT_EQ(sizes, (std::map<String, String>{{"7", "A3"}})) << allow;
    sizes.clear();
    // The plain read does not follow the setting: it reports the medium in use even where the
    // server allows the update.
    EXPECT_EQ(comm->GetPaperCatalogPageSizes(s.Name(), sizes), CORVANE_E_MEDIUM_IN_USE) << allow;
  }
}

}  // namespace

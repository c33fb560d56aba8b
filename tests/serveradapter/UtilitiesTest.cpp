// The adapter's shared routines: server texts, key tests, locale and colour
// result mapping, the server's UTF-8 level and the wait on a call ticket.
#include "tests/serveradapter/AdapterTestEnv.h"
#include "serveradapter/DataActions.h"
#include "serveradapter/Utilities.h"

using namespace zqn_ap_internal_framework;
using namespace adaptertest;

namespace {

TEST(ServerText, ByteOrderMarkRoundTrip) {
  wxCSConv mac("MACINTOSH");
  // The literal is split because "\xBFA" would be read as one longer hex escape. The mark is kept
  // as U+FEFF, hence two characters, and is written back as the same three bytes.
  String s = StringFromServerText("\xEF\xBB\xBF" "A", mac);
  ASSERT_EQ(s.length(), 2u);
  EXPECT_EQ(s[0], wxUniChar(0xFEFF));
  EXPECT_EQ(s[1], wxUniChar('A'));
  EXPECT_EQ(StringToServerText(s, mac), "\xEF\xBB\xBF" "A");
  // Without a mark the given converter decides: 8E is é in Mac Roman, in both directions.
  EXPECT_EQ(StringFromServerText("Caf\x8E", mac), String(L"Caf\u00E9"));
  EXPECT_EQ(StringToServerText(String(L"Caf\u00E9"), mac), "Caf\x8E");
  EXPECT_EQ(StringFromServerText(nullptr, mac), String());
  EXPECT_EQ(StringToServerText(String(), mac), std::string());
}

TEST(ServerText, ProfileReferences) {
  wxCSConv mac("MACINTOSH");
  EXPECT_EQ(IccNameFromServerText("ICC:///Caf\x8E", mac), String(L"ICC:///Caf\u00E9"));
  // The local form drops the prefix, but only at the very start of the name; the next case has it
  // further in and stays unchanged.
  EXPECT_EQ(IccNameToLocalText("ICC:///Profile"), "Profile");
  EXPECT_EQ(IccNameToLocalText("My ICC:///Profile"), "My ICC:///Profile");
  EXPECT_TRUE(HasIccPrefix("ICC:///x"));
  EXPECT_FALSE(HasIccPrefix("icc:///x"));
  EXPECT_FALSE(HasIccPrefix(nullptr));
}

TEST(DataActions, TicketsKeyNamesAndEmptyTexts) {
  // An asynchronous action carries its own ticket, zeroed until a call fills it; the blocking one
  // returns null.
  CDataActionCorvane async, blocking(true);
  ASSERT_NE(async.Ticket(), nullptr);
  EXPECT_EQ(async.Ticket()->owner, 0u);
  EXPECT_EQ(async.Ticket()->call, 0u);
  EXPECT_EQ(blocking.Ticket(), nullptr) << "a synchronous action passes no ticket";

  CDataActionCorvaneKeysDefaultValues none({}, false);
  EXPECT_EQ(none.keyCount, 0);
  EXPECT_TRUE(none.keyTexts.empty());
  // The keys are given as ZQB, ZQA and come out sorted by name, so keyTexts does not follow the
  // order of the list.
  CDataActionCorvaneKeysDefaultValues two({{"ZQB", "1"}, {"ZQA", "2"}}, true);
  ASSERT_EQ(two.keyCount, 2);
  EXPECT_STREQ(two.keyTexts[0], "ZQA");
  EXPECT_STREQ(two.keyTexts[1], "ZQB");

  CDataActionCorvaneLocalString text;
  text.SetTexts("", "Tab10");
  EXPECT_EQ(text.ContextText(), nullptr) << "an empty context is no context";
  EXPECT_STREQ(text.KeyText(), "Tab10");
  // A second SetTexts replaces both texts: the earlier "Tab10" must not show through the now empty
  // key.
  text.SetTexts("ZQTabMedia", "");
  EXPECT_STREQ(text.ContextText(), "ZQTabMedia");
  EXPECT_EQ(text.KeyText(), nullptr);
}

TEST(KeyTests, ExactAndCaseSensitive) {
  EXPECT_TRUE(IsColourProfileKey("ZQOutProfileNonSpot"));
  EXPECT_FALSE(IsColourProfileKey("zqoutprofile"));
  EXPECT_TRUE(IsSourceProfileKey("CMYKSIMPROFILE"));
  EXPECT_TRUE(IsSpdSizeNameKey("ZQSPD_SizeName03"));
  // RangeProp7 matches with a number after the name, whereas ZQMMInUse must match as a whole, so a
  // trailing 2 rules it out.
  EXPECT_TRUE(IsMixedMediaKey("RangeProp7"));
  EXPECT_TRUE(IsMixedMediaKey("ZQMMInUse"));
  EXPECT_FALSE(IsMixedMediaKey("ZQMMInUse2"));
  EXPECT_FALSE(IsMixedMediaTextKey("MM_A_Text"));  // nine characters
  EXPECT_TRUE(IsMixedMediaTextKey("MM_AB_Text"));  // ten
  // For a range key the value decides, and ZQSizeName may stand anywhere in it. ZQCoverSizePCName
  // counts when it is in the key, as the third case shows, but not in this key's value.
  EXPECT_TRUE(ValueCarriesNames("RangeNum1", "x ZQSizeName y"));
  EXPECT_FALSE(ValueCarriesNames("RangeNum1", "ZQCoverSizePCName"));
  EXPECT_TRUE(ValueCarriesNames("CoverPage_ZQCoverSizePCName", "v"));
}

TEST(Mapping, ChineseLocalesAndColourResults) {
  // The function rewrites its argument as well as returning the result, so each case needs a
  // variable of its own. A bare "ZH" becomes zh_CN, and "zh_tw" only has its case corrected.
  String zh = "ZH";
  EXPECT_EQ(MapChineseLocale(zh), "zh_CN");
  EXPECT_EQ(zh, "zh_CN");
  String tw = "zh_tw";
  EXPECT_EQ(MapChineseLocale(tw), "zh_TW");
  String hk = "zh_HK";
  EXPECT_EQ(MapChineseLocale(hk), "zh_HK");
  // The mapping is no fixed offset: -14 gives -3214 but -20 gives -3215. Zero and positive codes
  // also map to an error, -3227.
  struct Case {
    int in, out;
  } cases[] = {{-1, -3201}, {-14, -3214}, {-20, -3215}, {-23, -3218}, {-24, -3227},
               {-26, -3219}, {-31, -3224}, {-99, -3225}, {-100, -3226}, {0, -3227}, {5, -3227}};
  for (const Case& c : cases) EXPECT_EQ(MapColourError(c.in), c.out) << c.in;
}

class WithServer : public SimulatedServerTest {};

TEST_F(WithServer, Utf8VersionFromTheFeatureList) {
  EXPECT_EQ(GetServerUtf8Version(nullptr), 0);
  CorvaneConnection* h = nullptr;
  ASSERT_EQ(INIT_connectUTF8(kDemo, "admin", "demo-admin", "c", "k", "opd4", -1, -1, 20, -1, 0,
                             &h, 0),
            0);
  EXPECT_EQ(GetServerUtf8Version(h), 5);
  // The same connection reported 5 a moment ago; when the feature list fails the answer is 0, not
  // the earlier level.
  corvane_ctl_fail_call("FEAT_getFeatureList", -1, 1, 0);
  EXPECT_EQ(GetServerUtf8Version(h), 0);
  // No ticket owns this connection, so the test has to close it itself.
  INIT_disconnectFromServer(h, 0);
}

TEST_F(WithServer, WaitingForACallTicket) {
  corvane_ctl_set_ticket_polls(5);
  CorvaneConnection* h = nullptr;
  ASSERT_EQ(INIT_connectUTF8(kDemo, "admin", "demo-admin", "c", "k", "opd4", -1, -1, 20, -1, 0,
                             &h, 0),
            0);
  CorvaneTicket t{};
  int32_t count = 0;
  ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
  // Starts at 1 so that the 0 expected below can only come from the wait.
  int result = 1;
  EXPECT_TRUE(WaitForCallTicket(&t, &result));
  EXPECT_EQ(result, 0);
  // The count arrives through the pointer given to the call, so it is read only after the wait,
  // and the variable must live until the call has ended.
  EXPECT_EQ(count, 3);
  NB_cancel_block_destroy(&t);
  // A ticket that matches no running call makes the wait return false.
  CorvaneTicket stale{1, 4242424242u};
  EXPECT_FALSE(WaitForCallTicket(&stale, &result));
  INIT_disconnectFromServer(h, 0);
}

TEST_F(WithServer, ACallTicketEndsAtAHundredPercentOrMore) {
  CorvaneConnection* h = nullptr;
  ASSERT_EQ(INIT_connectUTF8(kDemo, "admin", "demo-admin", "c", "k", "opd4", -1, -1, 20, -1, 0,
                             &h, 0),
            0);
  corvane_ctl_set_ticket_polls(3);
  // Finished means 100 or above: a test for exactly 100 would miss 100.5 and 150 and go on
  // polling.
  for (float percent : {100.0f, 100.5f, 150.0f}) {
    corvane_ctl_set_final_percent("DEV_getNumDevices", percent);
    CorvaneTicket t{};
    int32_t count = 0;
    ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
    int pauses = 0;
    CallTicketWait wait;
    // Takes the place of the real pause, so the test runs without delay and can count the pauses.
    // Three polls leave two gaps of 10 ms.
    wait.sleep = [&](std::chrono::milliseconds ms) {
      EXPECT_EQ(ms.count(), 10);
      ++pauses;
    };
    wait.rounds = 50;  // a regression fails instead of spinning
    int result = 1;
    EXPECT_TRUE(WaitForCallTicket(&t, &result, wait)) << percent;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(pauses, 2) << "a pause between two checks";
    NB_cancel_block_destroy(&t);
  }
  // A call that never ends gives up after the bound.
  corvane_ctl_slow_call("DEV_getNumDevices", 1000000);
  CorvaneTicket t{};
  int32_t count = 0;
  ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
  int pauses = 0;
  CallTicketWait wait;
  wait.sleep = [&](std::chrono::milliseconds) { ++pauses; };
  wait.rounds = 5;
  int result = 0;
  EXPECT_FALSE(WaitForCallTicket(&t, &result, wait));
  // The result started at 0, so the cancelled code was written by the wait when it gave up after
  // five rounds with a pause in each.
  EXPECT_EQ(result, CORVANE_E_CANCELLED);
  EXPECT_EQ(pauses, 5);
  // Giving up does not release the ticket; the caller still destroys it, here before closing the
  // connection.
  NB_cancel_block_destroy(&t);
  INIT_disconnectFromServer(h, 0);
}

}  // namespace

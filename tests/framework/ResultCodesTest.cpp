#include <set>
#include <string>

#include <gtest/gtest.h>

#include "framework/ResultCodes.h"

using namespace zqn_ap_internal_framework;

TEST(ResultCodes, TableHasExactlyTheFrameworkEntries) {
  std::map<int, String> t;
  BuildResultMessages(t);
  EXPECT_EQ(t.size(), 96u);
  BuildResultMessages(t);
  EXPECT_EQ(t.size(), 96u);
  for (int gap : {-3036, -3037, -3057, -3065, -3078, -3200, -3228, -3299})
    EXPECT_EQ(t.count(gap), 0u) << gap;
}

TEST(ResultCodes, Descriptions) {
  const auto& t = DefaultResultMessages();
  struct Case { int code; const char* text; } cases[] = {
      {0, "*** Done Successfully ***"},
      {-3003, "Specified Data Source (Server) not found"},
      {-3038, "The maximum number of search ranges exceeded.\nPlease wait and try again later."},
      {-3201, "Application Processor: Corvane Color API error <COLR_PARAMERR>"},
      {-3226, "Application Processor: Corvane Color API error <COLR_UNSUPPORTED>"},
      {-3227, "Application Processor: Corvane Color API error <AP_ERROR_COLR_UNKNOWN - error database updated Feb 13, 2006>"},
      {-3300, "Application Processor: requested encoding is not supported"},
      {-2000, "Please add error description for -2000"},
      {-3036, "Please add error description for -3036"},
      {5, "Please add error description for 5"},
      {-4000, "Please add error description for -4000"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetResultDescription(t, c.code), c.text) << c.code;
}

TEST(ResultCodes, ClientLibraryCodesUseItsDescription) {
  const auto& t = DefaultResultMessages();
  for (int code : {-1, -9, -1999}) {
    String d = GetResultDescription(t, code);
    String prefix = "Corvane error " + std::to_string(code) + " ";
    EXPECT_TRUE(d.StartsWith(prefix)) << d;
    EXPECT_GT(d.length(), prefix.length()) << d;
  }
}

TEST(ResultCodes, RegistryNamesEachCodeOnce) {
  std::size_t count = 0;
  const ResultCodeInfo* all = ResultCodeRegistry(count);
  std::set<int> codes;
  std::set<std::string> names;
  std::size_t described = 0;
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_TRUE(codes.insert(all[i].code).second) << all[i].code << " has two names";
    EXPECT_TRUE(names.insert(all[i].name).second) << all[i].name << " names two codes";
    EXPECT_NE(all[i].message == nullptr, all[i].meaning == nullptr) << all[i].name;
    if (all[i].message) ++described;
  }
  EXPECT_EQ(described, DefaultResultMessages().size()) << "the message table comes from the registry";
  ASSERT_NE(FindResultCode(AP_ERROR_NOT_IMPLEMENTED), nullptr);
  EXPECT_STREQ(FindResultCode(-3014)->name, "AP_ERROR_NOT_IMPLEMENTED");
  EXPECT_STREQ(FindResultCode(-3014)->message, "Not Implemented");
  ASSERT_NE(FindResultCode(-4000), nullptr);
  EXPECT_STREQ(FindResultCode(-4000)->name, "AP_ERROR_FILE_TRANSFER_FAILED");
  EXPECT_EQ(FindResultCode(-4000)->message, nullptr);
  EXPECT_STREQ(FindResultCode(-3411)->name, "AP_ERROR_LOGICAL_PRINTER_SESSION");
  EXPECT_STREQ(FindResultCode(-3227)->name, "AP_ERROR_COLR_UNKNOWN");
  EXPECT_EQ(FindResultCode(-12), nullptr) << "the client library's own code keeps its own name";
  EXPECT_EQ(FindResultCode(-3036), nullptr);
}

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "framework/Dictionary.h"
#include "framework/EventRecords.h"
#include "framework/JobInfo.h"
#include "framework/ResultCodes.h"

using namespace zqn_ap_internal_framework;

namespace {

// A key list built from pairs; a null value text stands for "no value".
class KeyListBuilder {
 public:
  KeyListBuilder& Add(const char* name, const char* value, const KeyListBuilder* child = nullptr) {
    m_names.push_back(const_cast<char*>(name));
    m_values.push_back(const_cast<char*>(value));
    m_children.push_back(child ? const_cast<CorvaneKeyList*>(child->List()) : nullptr);
    return *this;
  }
  const CorvaneKeyList* List() const {
    m_list = CorvaneKeyList{const_cast<char**>(m_names.data()), const_cast<char**>(m_values.data()),
                            nullptr, const_cast<CorvaneKeyList**>(m_children.data()),
                            static_cast<int32_t>(m_names.size())};
    return &m_list;
  }

 private:
  std::vector<char*> m_names, m_values;
  std::vector<CorvaneKeyList*> m_children;
  mutable CorvaneKeyList m_list;
};

CJobInfo Job(std::initializer_list<std::pair<const char*, const char*>> attributes) {
  KeyListBuilder b;
  for (const auto& a : attributes) b.Add(a.first, a.second);
  CJobUpdate u;
  u.FromAttributes("srv", 0, b.List());
  return u.info;
}

class JobsTest : public ::testing::Test {
 protected:
  void TearDown() override { CDictionary::DestroyInstance(); }
  CDataJobs store;

  void Add(const char* id, std::initializer_list<std::pair<const char*, const char*>> attrs) {
    store.AddJob("srv", id, Job(attrs));
  }
  // The job ids of a listing.
  std::vector<std::string> List(const char* view, const char* column, bool ascending,
                                const String& source = "srv") {
    CJobListView v{column, view, ascending};
    std::vector<std::vector<String>> rows;
    EXPECT_EQ(store.GetJobList(source, {"id"}, rows, v), 0);
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r[0].ToStdString());
    return ids;
  }
};

TEST_F(JobsTest, StatusCodes) {
  struct Case {
    CJobInfo job;
    int32_t code;
  } cases[] = {
      {Job({{"status", "printing suspended"}}), kJobPrintingSuspended},
      {Job({{"status", "datavane master"}}), kJobDatavaneMaster},
      {Job({{"status", "Printing"}, {"is archived?", "YES"}}), kJobArchived},
      {Job({{"is datavane master?", "Yes"}, {"is archived?", "yes"}}), kJobDatavaneMaster},
      {Job({{"status", ""}}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.job.GetStatus(), c.code);
}

TEST_F(JobsTest, AttributesAreInternedAndNestedOnesAreFound) {
  KeyListBuilder child;
  child.Add("title", "inner");
  KeyListBuilder top;
  top.Add("group", nullptr, &child).Add("title", "outer").Add(nullptr, "skipped");
  CJobUpdate u;
  ASSERT_EQ(u.FromAttributes("srv", 5, top.List()), 0);
  EXPECT_EQ(u.jobId, "5");
  ASSERT_EQ(u.info.attributes.size(), 3u);
  EXPECT_EQ(u.info.attributes[1].parent, u.info.attributes[0].name);
  EXPECT_EQ(u.info.GetAttribute("title"), "inner") << "the first in list order, nested included";
  EXPECT_EQ(u.info.attributes[0].value, CDictionary::Instance()->EmptyText());
  EXPECT_EQ(CDictionary::Instance()->InternText("title"), u.info.attributes[2].name);
  EXPECT_TRUE(u.info.IsDataSource("srv"));
}

TEST_F(JobsTest, AddUpdateRemove) {
  Add("1", {{"status", "spooling"}, {"title", "A"}});
  store.AddJob("srv", "1", Job({{"title", "B"}}));
  String value, wide;
  ASSERT_EQ(store.GetJobAttribute("srv", "1", "title", value, wide), 0);
  EXPECT_EQ(value, "A") << "a second add never refreshes";

  store.UpdateJob("srv", "1", Job({{"title", "C"}, {"pages", "3"}}));
  ASSERT_EQ(store.GetJobAttribute("srv", "1", "title", value, wide), 0);
  EXPECT_EQ(value, "C");
  EXPECT_EQ(store.GetJobAttribute("srv", "1", "pages", value, wide), AP_ERROR_JOB_ATTRIBUTE_NOT_FOUND);
  store.UpdateJob("srv", "9", Job({{"title", "D"}}));
  EXPECT_EQ(store.CountJobs("srv"), 1);

  store.RemoveJob("srv", "1");
  std::vector<StringPair> pairs;
  int32_t device = -1;
  String pdl = "postscript";
  EXPECT_EQ(store.GetJobKeyValues("srv", "1", pairs, device, pdl), AP_ERROR_JOB_ID_NOT_FOUND)
      << "the source stays after its last job";
  EXPECT_EQ(store.GetJobKeyValues("none", "1", pairs, device, pdl), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(JobsTest, KeyValuesReadDeviceIndexAndPdl) {
  Add("1", {{"device index", "12abc"}, {"pdl", "pcl"}});
  Add("2", {{"device index", "abc"}});
  std::vector<StringPair> pairs;
  int32_t device = -1;
  String pdl = "postscript";
  ASSERT_EQ(store.GetJobKeyValues("srv", "1", pairs, device, pdl), 0);
  EXPECT_EQ(device, 12);
  EXPECT_EQ(pdl, "pcl");
  EXPECT_EQ(pairs.size(), 2u);
  device = -1;
  ASSERT_EQ(store.GetJobKeyValues("srv", "2", pairs, device, pdl), 0);
  EXPECT_EQ(device, 0);
}

TEST_F(JobsTest, JobAndLogEvents) {
  KeyListBuilder attrs;
  attrs.Add("status", "spooling");
  const char* source = "srv";
  JobEventRecord e{};
  e.jobId = "7";
  e.attributes = attrs.List();
  e.dataSource = &source;
  for (int type : {0, 3, 8, 9}) {
    e.type = type;
    EXPECT_EQ(store.OnJobEvent(&e), "srv") << type;
  }
  for (int type : {4, 5, 7, 11}) {
    e.type = type;
    EXPECT_EQ(store.OnJobEvent(&e), "") << type;
  }
  e.type = 2;
  EXPECT_EQ(store.OnJobEvent(&e), "srv");
  EXPECT_EQ(store.CountJobs("srv"), 0);

  CDataJobLog log;
  AccountingEventRecord a{};
  a.attributes = attrs.List();
  a.entry = 7;
  a.dataSource = &source;
  a.kind = 0;
  EXPECT_EQ(log.OnJobLogEvent(&a), "srv");
  EXPECT_EQ(log.CountJobs("srv"), 1);
  String value, wide;
  EXPECT_EQ(log.GetJobAttribute("srv", "7", "status", value, wide), 0) << "stored under \"7\"";
  a.kind = 1;
  EXPECT_EQ(log.OnJobLogEvent(&a), "");
  a.kind = 2;
  EXPECT_EQ(log.OnJobLogEvent(&a), "srv");
  EXPECT_EQ(log.CountJobs("srv"), 1);
  CJobLogUpdate missing;
  a.attributes = nullptr;
  EXPECT_EQ(missing.FromJobLogEvent(&a), AP_ERROR_NULL_PARAMETER);
}

TEST_F(JobsTest, ViewsAdmitTheirStatuses) {
  const char* statuses[] = {"spooling", "done spooling", "ripping", "done ripping", "printing",
                            "waiting to print", "done printing", "archived"};
  int n = 0;
  for (const char* s : statuses) {
    std::string id = std::to_string(n);
    std::string time = std::to_string(100 - n++);
    store.AddJob("srv", id, Job({{"id", id.c_str()}, {"status", s}, {"time", time.c_str()}}));
  }
  std::vector<std::string> held = List("ViewTypeHeldJobs", "time", true);
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<std::string>{"0", "1", "3"}));
  EXPECT_EQ(List("viewtypeheldjobs", "time", true).size(), 8u) << "not a named view: all jobs";
  EXPECT_EQ(List("ViewTypePrintedJobs", "time", true), (std::vector<std::string>{"6"}));
  EXPECT_TRUE(List("ViewTypeHeldJobs", "time", true, "none").empty());
  EXPECT_EQ(List("All", "time", true, "").size(), 8u);
}

TEST_F(JobsTest, SortingFollowsTheColumn) {
  Add("a", {{"id", "a"}, {"status", "done printing"}, {"queue index", "1"}, {"time", "10"},
            {"num pages", "10"}, {"tolva", "T2"}});
  Add("b", {{"id", "b"}, {"status", "printing suspended"}, {"queue index", "1"}, {"time", "11"},
            {"num pages", "9"}, {"tolva", "T1"}});
  Add("c", {{"id", "c"}, {"status", "printing"}, {"queue index", "9"}, {"time", "12"},
            {"num pages", "100"}, {"tolva", "t1"}});
  Add("d", {{"id", "d"}, {"status", "printing"}, {"queue index", "10"}, {"time", "13"},
            {"tolva", "T1"}});
  EXPECT_EQ(List("All", "status", true), (std::vector<std::string>{"d", "c", "b", "a"}))
      << "64 < 128 < 256; equal statuses by queue index text, \"10\" before \"9\"";
  EXPECT_EQ(List("All", "queue index", true), (std::vector<std::string>{"b", "d", "c", "a"}))
      << "grouped by tolva ignoring case, the higher status first";
  EXPECT_EQ(List("All", "num pages", true), (std::vector<std::string>{"d", "b", "a", "c"}))
      << "numbers compare as numbers, the empty value first";
  EXPECT_EQ(List("All", "num pages", false), (std::vector<std::string>{"c", "a", "b", "d"}));
  EXPECT_EQ(List("All", "date", false), (std::vector<std::string>{"d", "c", "b", "a"}));
  EXPECT_EQ(List("All", "tolva", true), (std::vector<std::string>{"d", "c", "b", "a"}))
      << "equal texts ignoring case: the newest first in either direction";
  EXPECT_EQ(List("All", "tolva", false), (std::vector<std::string>{"a", "d", "c", "b"}));
}

TEST_F(JobsTest, WindowColumnIgnoresCaseOfItsName) {
  Add("a", {{"id", "a"}, {"theWindow", "x"}, {"status", "done printing"}});
  Add("b", {{"id", "b"}, {"theWindow", "X"}, {"status", "printing"}});
  Add("c", {{"id", "c"}, {"theWindow", "a"}, {"status", "archived"}});
  EXPECT_EQ(List("All", "THEWINDOW", true), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(JobsTest, LargeTimesAndSizesDoNotOverflow) {
  Add("a", {{"id", "a"}, {"time", "1"}, {"size", "-2147483648"}});
  Add("b", {{"id", "b"}, {"time", "4294967297"}, {"size", "2147483647"}});
  Add("c", {{"id", "c"}, {"time", "3000000000"}, {"size", "0"}});
  EXPECT_EQ(List("All", "time", true), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(List("All", "size", true), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(JobsTest, EmptySortColumnIsRefusedBeforeSorting) {
  Add("a", {{"id", "a"}});
  CJobListView view{"", "All", true};
  std::vector<std::vector<String>> rows;
  EXPECT_EQ(store.GetJobList("srv", {"id"}, rows, view), 0) << "one job needs no sort";
  EXPECT_EQ(rows.size(), 1u);
  Add("b", {{"id", "b"}});
  EXPECT_EQ(store.GetJobList("srv", {"id"}, rows, view), AP_ERROR_LIST_COLUMN_NOT_FOUND);
  EXPECT_TRUE(rows.empty());
}

// Every column's comparison is a strict weak order, also with empty values.
TEST_F(JobsTest, ComparisonIsAStrictWeakOrder) {
  std::mt19937 random(7);
  const char* texts[] = {"", "", "1", "10", "9", "abc", "ABC", "-5", "4294967296", "x"};
  const char* statuses[] = {"", "printing", "done printing", "spooling"};
  std::vector<CJobInfo> jobs;
  for (int i = 0; i < 10; ++i) {
    auto pick = [&](std::size_t n) { return random() % n; };
    jobs.push_back(Job({{"title", texts[pick(10)]},
                        {"num pages", texts[pick(10)]},
                        {"time", texts[pick(10)]},
                        {"size", texts[pick(10)]},
                        {"tolva", texts[pick(10)]},
                        {"theWindow", texts[pick(10)]},
                        {"queue index", texts[pick(10)]},
                        {"status", statuses[pick(4)]}}));
  }
  for (const char* column :
       {"title", "num pages", "time", "size", "status", "queue index", "theWindow"}) {
    for (int kind : {0, 1, 2}) {
      if (kind != 0 && std::string(column) != "num pages") continue;
      for (bool ascending : {true, false}) {
        CJobSortKey key(column, kind, ascending);
        for (const CJobInfo& a : jobs) {
          EXPECT_FALSE(key.Less(&a, &a)) << column;
          for (const CJobInfo& b : jobs) {
            bool ab = key.Less(&a, &b), ba = key.Less(&b, &a);
            ASSERT_FALSE(ab && ba) << column << " asymmetry";
            for (const CJobInfo& c : jobs) {
              if (ab && key.Less(&b, &c)) {
                ASSERT_TRUE(key.Less(&a, &c)) << column << " transitivity";
              }
              // Incomparability is transitive.
              bool ac = key.Less(&a, &c), ca = key.Less(&c, &a);
              bool bc = key.Less(&b, &c), cb = key.Less(&c, &b);
              if (!ab && !ba && !bc && !cb) {
                ASSERT_TRUE(!ac && !ca) << column << " equivalence";
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace

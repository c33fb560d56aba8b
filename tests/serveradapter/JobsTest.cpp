// Blocking requests on a server's jobs: lists, pages, previews and their
// files, attribute reads and writes, archives, the queue id and the
// variable-data masters, against the simulated server.
#include <wx/filename.h>

#include "tests/serveradapter/AdapterHarness.h"

using namespace adaptertest;

namespace {

// Connects to the simulated server before each test and then empties the call log, so the counts
// and searches below see the test's own requests and not those of the connection. A failed
// connection ends the set-up with a fatal failure, and the test body is then skipped.
class Jobs : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_EQ(Connected(), 0) << CallLog();
    corvane_ctl_clear_log();
  }
};

// The address was never connected, so each request has to end with -3003 before it reaches the
// server. The empty log at the end proves that, and it can only be empty because the set-up
// cleared the connection's own calls.
TEST_F(Jobs, WithoutATicketNothingIsAsked) {
  const String none = "10.99.0.1";
  std::vector<String> jobs;
  String value;
  int count = 0, rotation = 0;
  StringPairList attributes;
  DatavaneMasterMap masters;
  EXPECT_EQ(comm->GetJobList(none, jobs), -3003);
  EXPECT_EQ(comm->GetNumPages(none, "1001", count), -3003);
  EXPECT_EQ(comm->GetJobAttribute(none, "1001", "title", value), -3003);
  EXPECT_EQ(comm->GetNumPreviewPages(none, "1001", count), -3003);
  EXPECT_EQ(comm->DownloadPreview(none, "1001", 0, "/tmp/x", rotation), -3003);
  EXPECT_EQ(comm->RemoveImposePageInfo(none, "1001"), -3003);
  EXPECT_EQ(comm->BlockGetJobAttributes(none, "1001", attributes), -3003);
  EXPECT_EQ(comm->BlockGetDatavaneNames(none, masters), -3003);
  EXPECT_EQ(CallLog(), "");
}

TEST_F(Jobs, ListPagesAndOneAttribute) {
  std::vector<String> jobs;
  ASSERT_EQ(comm->GetJobList(kDemo, jobs), 0);
  EXPECT_EQ(jobs, (std::vector<String>{"1001", "1002", "1003", "1004"}));
  int pages = 0;
  EXPECT_EQ(comm->GetNumPages(kDemo, "1001", pages), 0);
  EXPECT_EQ(pages, 3);
  // A text the server would not answer, so a call that returned 0 without writing the value would
  // show up.
  String value = "unchanged";
  EXPECT_EQ(comm->GetJobAttribute(kDemo, "1001", "title", value), 0);
  EXPECT_EQ(value, "Annual report");
  EXPECT_EQ(comm->GetJobAttribute(kDemo, "1002", "title", value), 0);
  // The literal is split after \xa9 because a hex escape takes in all hex digits that follow it:
  // written in one piece, the "d" of "dition" would be read as part of the escape.
  EXPECT_EQ(value, String::FromUTF8("Brochure master \xc3\xa9" "dition"));
  // A missing attribute leaves the value as it was.
  value = "unchanged";
  EXPECT_NE(comm->GetJobAttribute(kDemo, "1001", "no such", value), 0);
  EXPECT_EQ(value, "unchanged");
}

TEST_F(Jobs, AJobIdThatFillsItsBufferIsReadWithinIt) {
  std::string id(64, 'J');  // no room for a terminator
  ScratchServer s("10.6.1.1",
                  ServerJson({DeviceJson("D1")}, R"("jobs": [{"id": ")" + id + id + R"(", "pages": 1}])"));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  std::vector<String> jobs;
  ASSERT_EQ(comm->GetJobList(s.Name(), jobs), 0);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0], String(id));
}

TEST_F(Jobs, PreviewsAreCountedNamedAndDownloaded) {
  int count = 0;
  ASSERT_EQ(comm->GetNumPreviewPages(kDemo, "1001", count), 0);
  EXPECT_EQ(count, 3);  // the third page only through the older call; the fourth fails
  EXPECT_EQ(comm->CheckPreviewPage(kDemo, "1001", 1), 0);
  // Page numbers start at 0. With three previews the valid pages are 0 to 2, so 3 is the first one
  // that has to fail.
  EXPECT_NE(comm->CheckPreviewPage(kDemo, "1001", 3), 0);

  qvtest::TempDir dir;
  struct Case {
    int page;
    int rotation;
  } cases[] = {{0, 0}, {1, 270}, {2, 0}};
  for (const Case& c : cases) {
    // Starts at -1 because 0 is a valid answer: pages 0 and 2 expect rotation 0, which a call that
    // never wrote the value could otherwise seem to give.
    int rotation = -1;
    String local = dir.File(IntToString(c.page) + ".jpg");
    ASSERT_EQ(comm->DownloadPreview(kDemo, "1001", c.page, local, rotation), 0) << CallLog();
    EXPECT_EQ(rotation, c.rotation) << c.page;
    EXPECT_TRUE(wxFileName::FileExists(local)) << c.page;
  }
  // The connection's timeout is back at its value after every preview call.
  int before = corvane_ctl_connection_timeout(kDemo);
  int rotation = 0;
  // Page 7 lies beyond the three previews. The failing path has to put the timeout back too, not
  // just the successful downloads above.
  EXPECT_NE(comm->DownloadPreview(kDemo, "1001", 7, dir.File("none.jpg"), rotation), 0);
  EXPECT_EQ(corvane_ctl_connection_timeout(kDemo), before);
  // Shows that the timeout really was changed to 90 seconds on the way. Without this line the
  // comparison above would also hold if no call ever touched it.
  EXPECT_NE(CallLog().find("INIT_setTimeout seconds=90"), std::string::npos) << CallLog();
}

TEST_F(Jobs, ImposePageInformationIsRemovedByQueueId) {
  int32_t pqm = -1;
  EXPECT_EQ(comm->GetPQMId(kDemo, "1001", pqm), 0);
  EXPECT_EQ(pqm, 7);
  EXPECT_EQ(comm->RemoveImposePageInfo(kDemo, "1001"), 0) << CallLog();
  // The folder name ends in the queue id 7 read above, not in the job id 1001.
  EXPECT_NE(CallLog().find("FT_rmrfdir remote=/not-scsi0/spool/jobconf/vdpimpose/pageinfo_dir_7"),
            std::string::npos);
  // Gone: a second removal finds no folder.
  EXPECT_NE(comm->RemoveImposePageInfo(kDemo, "1001"), 0);
  // A job without a queue id removes nothing.
  corvane_ctl_clear_log();
  // The request ends with -100 before any folder is named to the server. The log was cleared just
  // before, so the count of 0 covers this call alone.
  EXPECT_EQ(comm->RemoveImposePageInfo(kDemo, "1003"), -100);
  EXPECT_EQ(corvane_ctl_call_count("FT_rmrfdir"), 0);
}

TEST_F(Jobs, WrittenAttributesAreReadBack) {
  // Two keys are written and "title" is not. Finding "Annual report" in the later read shows that
  // a write adds to the job's attributes and does not replace the whole set.
  StringPairList write{{"Notes1", "Proof on Monday"}, {"Copies", "25"}};
  ASSERT_EQ(comm->BlockSetJobAttributes(kDemo, "1001", write), 0) << CallLog();
  StringPairList read;
  ASSERT_EQ(comm->BlockGetJobAttributes(kDemo, "1001", read), 0);
  EXPECT_EQ(FindPairValue(read, "Notes1"), "Proof on Monday");
  EXPECT_EQ(FindPairValue(read, "Copies"), "25");
  EXPECT_EQ(FindPairValue(read, "title"), "Annual report");
  // The document size comes from the job's preparse data.
  EXPECT_EQ(FindPairValue(read, "document size"), "A4");

  // Mixed-media attributes are blanked, the others stay.
  ASSERT_EQ(comm->BlockRemoveMixedMediaAttributes(kDemo, "1001"), 0);
  // Emptied so that pairs left from the first read cannot be found in place of the new ones.
  read.clear();
  ASSERT_EQ(comm->BlockGetJobAttributes(kDemo, "1001", read), 0);
  for (const char* key : {"RangeNum1", "MM_A1", "ZQMMInUse"}) EXPECT_EQ(FindPairValue(read, key), "") << key;
  EXPECT_EQ(FindPairValue(read, "Copies"), "25");
}

TEST_F(Jobs, LargeWritesGoInChunksOf1500Keys) {
  // The number of calls is the number of keys divided by 1500, rounded up. Exactly 1500 keys make
  // one call with no empty second one, and 3001 make three, of 1500, 1500 and 1 keys.
  struct Case {
    int keys;
    int calls;
  } cases[] = {{1499, 1}, {1500, 1}, {3001, 3}};
  for (const Case& c : cases) {
    // Calls add up in the log, so it is emptied for each case before they are counted.
    corvane_ctl_clear_log();
    JobAttributesRecord record;
    record.jobId = "1003";
    for (int i = 0; i < c.keys; ++i) {
      // Keys and values are parallel lists: the value at an index belongs to the key at the same
      // index.
      record.keys.push_back("Key" + std::to_string(i));
      record.values.push_back("v" + std::to_string(i));
    }
    ASSERT_EQ(comm->SetJobAttributes(kDemo, record), 0) << c.keys;
    EXPECT_EQ(corvane_ctl_call_count("JOBM_setJobAttributes"), c.calls) << c.keys;
    String value;
    // Reads back the last key, which sits in the last chunk. For 3001 keys that is Key3000, alone
    // in the third call, so a lost remainder would be noticed.
    EXPECT_EQ(comm->GetJobAttribute(kDemo, "1003", String("Key" + std::to_string(c.keys - 1)), value), 0);
    EXPECT_EQ(value, String("v" + std::to_string(c.keys - 1)));
  }
  // A failing chunk ends the write with its code.
  corvane_ctl_fail_call("JOBM_setJobAttributes", -9, 1, 0);
  JobAttributesRecord record;
  record.jobId = "1003";
  // 1600 keys need two chunks, of 1500 and 100. The first is made to fail, so a count of one call
  // below shows that the second was not sent.
  record.keys.assign(1600, "K");
  record.values.assign(1600, "v");
  corvane_ctl_clear_log();
  EXPECT_EQ(comm->SetJobAttributes(kDemo, record), -9);
  EXPECT_EQ(corvane_ctl_call_count("JOBM_setJobAttributes"), 1);
}

TEST_F(Jobs, ArchivesRerunsAndActions) {
  String restored;
  EXPECT_EQ(comm->BlockUnarchiveJob(kDemo, "1002", restored), 0) << CallLog();
  EXPECT_EQ(restored, "1002");
  EXPECT_EQ(comm->BlockPerformPressQueueJobAction(kDemo, "1001", true, false), 0);
  // With these two flags, true and false, the action reaches the server as a recall and rerip of
  // the job.
  EXPECT_NE(CallLog().find("JOBM_recallAndRerip job=1001"), std::string::npos) << CallLog();
  uint32_t id = 0;
  EXPECT_EQ(comm->GetJobQueueId(kDemo, "1001", id), 0);
  EXPECT_EQ(id, 7u);
  // Two jobs go in one request. The status is read from the second, 1003, to show that the action
  // gets past the first entry of the list.
  EXPECT_EQ(comm->PerformJobsAction(kDemo, {"1001", "1003"}, CORVANE_JOB_ACTION_PRINT), 0) << CallLog();
  String status;
  EXPECT_EQ(comm->GetJobAttribute(kDemo, "1003", "status", status), 0);
  EXPECT_EQ(status, "printing");
}

TEST_F(Jobs, DatavaneMastersFromTheJobList) {
  DatavaneMasterMap masters;
  ASSERT_EQ(comm->BlockGetDatavaneNames(kDemo, masters), 0) << CallLog();
  ASSERT_EQ(masters.size(), 1u);
  // at() throws when the key is missing, so a wrong key fails the test, whereas operator[] would
  // add an empty entry.
  const DatavaneMaster& m = masters.at("1002");
  EXPECT_EQ(m.name, "Brochure");
  EXPECT_EQ(m.number, "12");
  // A UTF-8 server answers the title's UTF-8 twin.
  EXPECT_EQ(m.title, String::FromUTF8("Brochure master \xc3\xa9" "dition"));
}

TEST_F(Jobs, MasterJobsOfNamedMasters) {
  // The first text of each pair is the master's number and goes in; the second is filled by the
  // call. Number 12 belongs to job 1002, and no job has number 99. The empty text returned for 99
  // keeps both lists in step, so texts[i] belongs to masters[i].
  StringPairList masters{{"12", ""}, {"99", ""}};
  std::vector<String> texts;
  ASSERT_EQ(comm->BlockGetDatavaneMasters(kDemo, masters, texts), 0) << CallLog();
  EXPECT_EQ(masters[0].value, "Brochure master");
  // One text per master: an empty one for a master without a master job.
  EXPECT_EQ(texts, (std::vector<String>{"1002", ""}));
}

TEST_F(Jobs, DatavaneMastersArePagedByAHundred) {
  std::string jobs;
  // 250 jobs are fetched as 100, 100 and 50, which gives the three calls counted below; the short
  // third page ends the walk without a fourth.
  for (int i = 0; i < 250; ++i) {
    std::string id = std::to_string(5000 + i);
    // Index 120 falls in the second page and 240 in the third, so neither master is seen by a walk
    // that stops after the first page. Job 5240 carries the attribute "ID" 5120, the same as job
    // 5120, and the map is keyed by that attribute and not by the job's own id.
    bool master = i == 120 || i == 240;
    jobs += (jobs.empty() ? "" : ", ") + std::string(R"({"id": ")") + id +
            R"(", "pages": 1, "attributes": {"title": "T)" + id + R"(", "ID": ")" +
            (i == 240 ? std::string("5120") : id) + R"(", "is datavane master?": ")" +
            (master ? "yes" : "no") + R"(", "datavane master name": "M)" + id +
            R"(", "datavane master number": "1"}})";
  }
  ScratchServer s("10.6.1.2", ServerJson({DeviceJson("D1")}, R"("jobs": [)" + jobs + "]"));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  corvane_ctl_clear_log();
  DatavaneMasterMap masters;
  ASSERT_EQ(comm->BlockGetDatavaneNames(s.Name(), masters), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_call_count("JOBM_getJobListWithSelectedAttributes"), 3);
  // Two masters share the id 5120: the first one stays.
  ASSERT_EQ(masters.size(), 1u);
  // The name tells which of the two was kept: M5120 comes from the job at index 120, while the
  // later one would have given M5240.
  EXPECT_EQ(masters.at("5120").name, "M5120");
}

}  // namespace

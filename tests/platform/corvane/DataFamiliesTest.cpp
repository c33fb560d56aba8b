// The stand-ins' data families: jobs, files, logical printers, users, job
// submission, fonts, colour sets and client defaults, resources, the paper
// catalog, feature classes and global objects, each against the demo server,
// with real effects (written attributes, uploaded and deleted files, created
// resources) and everything handed out taken back by its own free function.
#include <cstring>
#include <thread>

#include "tests/platform/corvane/CorvaneTestEnv.h"
#include "corvane/gasetup.h"
#include "corvane/globobj.h"
#include "corvane/pcat.h"
#include "corvane/zqn_color.h"
#include "corvane/zqnm.h"

using namespace corvanetest;

namespace {

class Data : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    h = Connect();
    ASSERT_NE(h, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(INIT_disconnectFromServer(h, 0), 0);
    EXPECT_EQ(corvane_ctl_open_sessions(), 0);
    StandInTest::TearDown();
  }
  CorvaneSession Open(int (*open)(CorvaneConnection*, CorvaneSession*, int32_t)) {
    CorvaneSession s{};
    EXPECT_EQ(open(h, &s, 0), 0);
    return s;
  }
  CorvaneSession JobSession() {
    CorvaneSession s{};
    EXPECT_EQ(JOBM_openSession(h, &s, nullptr, 0), 0);
    return s;
  }
  CorvaneSession FileSession() {
    CorvaneSession s{};
    EXPECT_EQ(FT_openSession(h, &s, nullptr, 0), 0);
    return s;
  }
  CorvaneConnection* h = nullptr;
};

std::string Value(const CorvaneKeyList* list, const std::string& name) {
  for (int32_t i = 0; list && i < list->count; ++i)
    if (list->names[i] && name == list->names[i])
      return list->values[i] ? list->values[i] : "(none)";
  return "(missing)";
}

TEST_F(Data, JobsListAttributesAndActions) {
  CorvaneSession job = JobSession();
  int32_t n = 0;
  ASSERT_EQ(JOBM_getNumJobs(&job, &n, 0), 0);
  EXPECT_EQ(n, 4);
  char ids[4][CORVANE_JOB_ID_SIZE];
  int32_t count = 0;
  ASSERT_EQ(JOBM_getJobList(&job, 1, 5, ids, &count, 0), 0);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(ids[0], "1002");

  // Written attributes are read back; a null value writes an empty one.
  char* names[] = {const_cast<char*>("Copies"), const_cast<char*>("Notes2")};
  char* values[] = {const_cast<char*>("25"), nullptr};
  unsigned char flags[2] = {0, 0};
  CorvaneKeyList write{names, values, flags, nullptr, 2};
  ASSERT_EQ(JOBM_setJobAttributes(&job, "1001", &write, 0), 0);
  CorvaneKeyList* read = nullptr;
  ASSERT_EQ(JOBM_getJobAttributes(&job, "1001", &read, 0), 0);
  EXPECT_EQ(Value(read, "Copies"), "25");
  EXPECT_EQ(Value(read, "Notes2"), "");
  EXPECT_EQ(Value(read, "title"), "Annual report");
  freeCorvaneAttributes(read);
  char* text = nullptr;
  EXPECT_EQ(JOBM_getJobAttribute(&job, "1001", "nothing", &text, 0), CORVANE_E_NO_DATA);
  EXPECT_EQ(JOBM_getJobAttributes(&job, "9999", &read, 0), CORVANE_E_NOT_FOUND);

  // Previews: the older call names a page the newer one does not.
  char file[256];
  int32_t orientation = 0;
  ASSERT_EQ(JOBM_getPreviewFilename2(&job, "1001", 2, 0, 0, 0, 0, 3, file, &orientation, 0), 0);
  EXPECT_STREQ(file, "/not-scsi0/spool/preview/1001/page2.jpg");
  EXPECT_EQ(orientation, CORVANE_ORIENTATION_LEFT);
  EXPECT_EQ(JOBM_getPreviewFilename2(&job, "1001", 3, 0, 0, 0, 0, 3, file, &orientation, 0),
            CORVANE_E_NOT_FOUND);
  EXPECT_EQ(JOBM_getPreviewFilename(&job, "1001", 3, 0, 0, 0, 0, 3, file, 0), 0);
  EXPECT_EQ(JOBM_getPreviewFilename(&job, "1001", 4, 0, 0, 0, 0, 3, file, 0), CORVANE_E_NOT_FOUND);

  // A paced preview call answers when the clock has moved by its pace; the
  // library's other calls go on meanwhile.
  corvane_ctl_use_manual_clock(1);
  corvane_ctl_pace_call("JOBM_getPreviewFilename2", 5000);
  int paced = -999;
  std::thread waiting([&] {
    char name[256];
    int32_t turn = 0;
    paced = JOBM_getPreviewFilename2(&job, "1001", 2, 0, 0, 0, 0, 3, name, &turn, 0);
  });
  while (corvane_ctl_paced_calls_waiting() == 0) std::this_thread::yield();
  EXPECT_EQ(JOBM_getJobAttribute(&job, "1001", "nothing", &text, 0), CORVANE_E_NO_DATA) << "not held up";
  corvane_ctl_advance_clock(4000);
  EXPECT_EQ(corvane_ctl_paced_calls_waiting(), 1);
  corvane_ctl_advance_clock(1000);
  waiting.join();
  EXPECT_EQ(paced, 0);
  EXPECT_EQ(corvane_ctl_paced_calls_waiting(), 0);
  corvane_ctl_pace_call("JOBM_getPreviewFilename2", 0);
  corvane_ctl_use_manual_clock(0);

  // Archive, actions and the rerun.
  ASSERT_EQ(JOBM_unarchiveJob(&job, "1002", &text, 0), 0);
  EXPECT_STREQ(text, "1002");
  corvane_free(text);
  EXPECT_EQ(JOBM_unarchiveJob(&job, "1002", &text, 0), CORVANE_E_FAILED);
  const char* both[] = {"1001", "1003"};
  ASSERT_EQ(JOBM_performAction(&job, both, 2, CORVANE_JOB_ACTION_PRINT, 0), 0);
  ASSERT_EQ(JOBM_getJobAttribute(&job, "1003", "status", &text, 0), 0);
  EXPECT_STREQ(text, "printing");
  corvane_free(text);
  ASSERT_EQ(JOBM_getNumJobs(&job, &n, 0), 0);
  EXPECT_EQ(n, 4);  // printing keeps the jobs
  ASSERT_EQ(JOBM_performAction(&job, both, 1, CORVANE_JOB_ACTION_PROCESS, 0), 0);
  ASSERT_EQ(JOBM_getJobAttribute(&job, "1001", "status", &text, 0), 0);
  EXPECT_STREQ(text, "processed");
  corvane_free(text);
  ASSERT_EQ(JOBM_performAction(&job, both, 1, 9, 0), 0);  // a code without an effect here
  ASSERT_EQ(JOBM_getJobAttribute(&job, "1001", "last action", &text, 0), 0);
  EXPECT_STREQ(text, "9");
  corvane_free(text);
  EXPECT_EQ(JOBM_performAction(&job, both, 1, CORVANE_JOB_ACTION_LAST + 1, 0), CORVANE_E_ARGUMENT);
  EXPECT_EQ(JOBM_performAction(&job, both, 1, -1, 0), CORVANE_E_ARGUMENT);
  const char* gone[] = {"1003"};
  ASSERT_EQ(JOBM_performAction(&job, gone, 1, CORVANE_JOB_ACTION_DELETE, 0), 0);
  ASSERT_EQ(JOBM_getNumJobs(&job, &n, 0), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(JOBM_performAction(&job, gone, 1, CORVANE_JOB_ACTION_PRINT, 0), CORVANE_E_NOT_FOUND);
  const char* archived[] = {"1002"};
  ASSERT_EQ(JOBM_performAction(&job, archived, 1, CORVANE_JOB_ACTION_PRINT_AND_DELETE, 0), 0);
  ASSERT_EQ(JOBM_getNumJobs(&job, &n, 0), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(JOBM_recallAndRerip(&job, "1001", 1, 0, 0), 0);
  ASSERT_EQ(JOBM_getJobAttribute(&job, "1001", "rerip count", &text, 0), 0);
  EXPECT_STREQ(text, "1");
  corvane_free(text);

  // Key attributes: several values come as a nested record.
  ASSERT_EQ(JOBM_getJobKeyAttributes(&job, "1001", "compute_ripped_job_calibration", &read, 0), 0);
  ASSERT_EQ(read->count, 1);
  EXPECT_EQ(read->values[0], nullptr);
  ASSERT_NE(read->children[0], nullptr);
  EXPECT_EQ(read->children[0]->count, 3);
  freeCorvaneAttributes(read);
  EXPECT_EQ(JOBM_closeSession(&job, 0), 0);
}

TEST_F(Data, LongJobIdsFillTheirBufferWithoutATerminator) {
  std::string id(CORVANE_JOB_ID_SIZE + 6, '7');
  ScratchServer s("10.20.0.1", R"({"jobs": [{"id": ")" + id + R"("}], "devices": [{"name": "D"}]})");
  CorvaneConnection* c = Connect(s.Address());
  CorvaneSession job{};
  ASSERT_EQ(JOBM_openSession(c, &job, nullptr, 0), 0);
  char ids[2][CORVANE_JOB_ID_SIZE];
  std::memset(ids, 'x', sizeof ids);
  int32_t count = 0;
  ASSERT_EQ(JOBM_getJobList(&job, 0, 1, ids, &count, 0), 0);
  EXPECT_EQ(std::string(ids[0], CORVANE_JOB_ID_SIZE), id.substr(0, CORVANE_JOB_ID_SIZE));
  EXPECT_EQ(ids[1][0], 'x');  // nothing written past the buffer
  EXPECT_EQ(JOBM_closeSession(&job, 0), 0);
  EXPECT_EQ(INIT_disconnectFromServer(c, 0), 0);
}

TEST_F(Data, JobsBySelectedAttributes) {
  CorvaneSession job = JobSession();
  char* names[] = {const_cast<char*>("is datavane master?"), const_cast<char*>("ID"),
                   const_cast<char*>("title")};
  char* wanted[] = {const_cast<char*>("YES"), nullptr, nullptr};
  int32_t numbers[3] = {0, 0, 0};
  CorvaneSelection selection{names, wanted, numbers, 3};
  char ids[100][CORVANE_JOB_ID_SIZE];
  CorvaneKeyList** jobs = nullptr;
  int32_t count = 0;
  ASSERT_EQ(JOBM_getJobListWithSelectedAttributes(&job, 0, 100, ids, &selection, &jobs, &count, 0),
            0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(ids[0], "1002");
  EXPECT_EQ(Value(jobs[0], "title"), "Brochure master");
  EXPECT_EQ(Value(jobs[0], "ID"), "1002");
  freeCorvaneAttributes(jobs[0]);
  corvane_free(jobs);
  EXPECT_EQ(JOBM_closeSession(&job, 0), 0);
}

TEST_F(Data, FilesAreWrittenReadAndDeletedForTheSession) {
  CorvaneSession ft = FileSession();
  qvtest::TempDir dir;
  std::string local = dir.Utf8() + "/in.txt", back = dir.Utf8() + "/back.txt";
  qvtest::WriteFile(wxString::FromUTF8(local), "uploaded");
  CorvaneTicket t{};
  ASSERT_EQ(FT_putFile(&ft, "/not-scsi0/up/in.txt", local.c_str(), &t, 0), 0);
  EXPECT_EQ(Finish(t), 0);
  NB_cancel_block_destroy(&t);
  int32_t exists = -1;
  ASSERT_EQ(FT_fileExists(&ft, "/not-scsi0/up/in.txt", &exists, nullptr, 0), 0);
  EXPECT_EQ(exists, 1);
  ASSERT_EQ(FT_getFileEx(&ft, "/not-scsi0/up/in.txt", back.c_str(), 1, nullptr, 0), 0);
  EXPECT_EQ(qvtest::ReadFile(wxString::FromUTF8(back)), "uploaded");
  // A ticket reports existence as its status.
  ASSERT_EQ(FT_fileExists(&ft, "/not-scsi0/none", nullptr, &t, 0), 0);
  EXPECT_EQ(Finish(t), CORVANE_E_NOT_FOUND);
  NB_cancel_block_destroy(&t);
  // Fixture files can be deleted for the session; folders only as a whole.
  EXPECT_EQ(FT_delete(&ft, "/not-scsi0/OPD/bitmaps/oemlogo2.bmp", nullptr, 0), 0);
  EXPECT_EQ(FT_fileExists(&ft, "/not-scsi0/OPD/bitmaps/oemlogo2.bmp", &exists, nullptr, 0), 0);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(FT_delete(&ft, "/not-scsi0/spool", nullptr, 0), CORVANE_E_NOT_FOUND);
  EXPECT_EQ(FT_rmrfdir(&ft, "/not-scsi0/spool/jobconf/vdpimpose/pageinfo_dir_7", 0), 0);
  EXPECT_EQ(FT_fileExists(&ft, "/not-scsi0/spool/jobconf/vdpimpose/pageinfo_dir_7/pages.info",
                          &exists, nullptr, 0),
            0);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(FT_rmrfdir(&ft, "/not-scsi0/spool/jobconf/vdpimpose/pageinfo_dir_7", 0),
            CORVANE_E_NOT_FOUND);
  EXPECT_EQ(FT_putFile(&ft, "/../escape", local.c_str(), nullptr, 0), CORVANE_E_ARGUMENT);
  EXPECT_EQ(FT_closeSession(&ft, nullptr, 0), 0);
  // The servers' reload forgets what the session wrote and deleted.
  corvane_ctl_reload_servers();
  CorvaneConnection* again = Connect();
  CorvaneSession ft2{};
  ASSERT_EQ(FT_openSession(again, &ft2, nullptr, 0), 0);
  EXPECT_EQ(FT_fileExists(&ft2, "/not-scsi0/up/in.txt", &exists, nullptr, 0), 0);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(FT_fileExists(&ft2, "/not-scsi0/OPD/bitmaps/oemlogo2.bmp", &exists, nullptr, 0), 0);
  EXPECT_EQ(exists, 1);
  EXPECT_EQ(FT_closeSession(&ft2, nullptr, 0), 0);
  EXPECT_EQ(INIT_disconnectFromServer(again, 0), 0);
}

TEST_F(Data, LogicalPrintersShowHiddenOnesWhenAsked) {
  CorvaneSession lp{};
  ASSERT_EQ(LP_openSession(h, &lp, nullptr, 0), 0);
  int32_t count = 0;
  ASSERT_EQ(LP_getNumLogicalPrinters(&lp, &count, 0), 0);
  EXPECT_EQ(count, 4);
  ASSERT_EQ(LP_enableHiddenLogicalPrinters(&lp, 0), 0);
  CorvaneKeyList** lists = nullptr;
  char** names = nullptr;
  ASSERT_EQ(LP_getLogicalPrinterAttributesList(&lp, &lists, &names, &count, 0), 0);
  ASSERT_EQ(count, 6);
  EXPECT_STREQ(names[1], "Proof Queue");
  EXPECT_STREQ(names[5], "proofing");
  EXPECT_EQ(Value(lists[4], "device name"), "Press2");
  for (int32_t i = 0; i < count; ++i) freeCorvaneAttributes(lists[i]);
  corvane_free(lists);
  freeStringList(names, count);
  CorvaneKeyList* hold = nullptr;
  ASSERT_EQ(LP_getAttributes(&lp, "hold", &hold, 0), 0);
  for (int32_t i = 0; i < hold->count; ++i)
    EXPECT_EQ(hold->flags[i], std::string(hold->names[i]) == "ZQOutProfile" ? 1 : 0);
  freeCorvaneAttributes(hold);
  char* text = nullptr;
  EXPECT_EQ(LP_getAttribute(&lp, "hold", "ZQTrapping", &text, 0), 0);
  EXPECT_STREQ(text, "");
  corvane_free(text);
  EXPECT_EQ(LP_getAttribute(&lp, "hold", "ZQNone", &text, 0), CORVANE_E_NO_DATA);
  EXPECT_EQ(LP_getAttributes(&lp, "nowhere", &hold, 0), CORVANE_E_NOT_FOUND);
  EXPECT_EQ(LP_closeSession(&lp, nullptr), 0);
}

TEST_F(Data, UsersAndTheirRights) {
  EXPECT_EQ(AUTH_verifyPasswordUTF8(h, "operator", "demo-operator", 0), 0);
  EXPECT_EQ(AUTH_verifyPasswordUTF8(h, "operator", "wrong", 0), CORVANE_E_LOGIN);
  EXPECT_EQ(AUTH_verifyPasswordUTF8(h, "nobody", "", 0), CORVANE_E_LOGIN);
  EXPECT_EQ(CallLog().find("demo-operator"), std::string::npos);  // no password is logged
  CorvaneSession auth = Open(&AUTH_openSession);
  char** rights = nullptr;
  int32_t count = 0;
  ASSERT_EQ(AUTH_getUserRights(&auth, "admin", &rights, &count, 0), 0);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(rights[1], "AUTH_RIGHT_PRINT_COLOR");
  for (int32_t i = 0; i < count; ++i) corvane_free(rights[i]);
  corvane_free(rights);
  EXPECT_EQ(AUTH_getUserRights(&auth, "nobody", &rights, &count, 0), CORVANE_E_NOT_FOUND);
  EXPECT_EQ(AUTH_closeSession(&auth, 0), 0);
}

TEST_F(Data, ASubmittedFileBecomesAJob) {
  qvtest::TempDir dir;
  std::string local = dir.Utf8() + "/job.pdf";
  qvtest::WriteFile(wxString::FromUTF8(local), "%PDF-1.4");
  CorvaneSession dl{};
  ASSERT_EQ(DL_openSession(h, "hold", "Invoice", "clerk", &dl, 0), 0);
  char id[CORVANE_JOB_ID_SIZE];
  ASSERT_EQ(DL_getJobID(&dl, id, 0), 0);
  EXPECT_STREQ(id, "1005");
  CorvaneTicket t{};
  ASSERT_EQ(DL_writeFile(&dl, local.c_str(), &t, 0), 0);
  EXPECT_EQ(Finish(t), 0);
  NB_cancel_block_destroy(&t);
  EXPECT_EQ(DL_closeSession(&dl, 0), 0);
  CorvaneSession job = JobSession();
  char* text = nullptr;
  ASSERT_EQ(JOBM_getJobAttribute(&job, "1005", "title", &text, 0), 0);
  EXPECT_STREQ(text, "Invoice");
  corvane_free(text);
  EXPECT_EQ(JOBM_closeSession(&job, 0), 0);
  // A missing file ends the ticket with a failure.
  ASSERT_EQ(DL_openSession(h, "hold", "None", "clerk", &dl, 0), 0);
  ASSERT_EQ(DL_writeFile(&dl, "/nonexistent/file.pdf", &t, 0), 0);
  EXPECT_EQ(Finish(t), CORVANE_E_NOT_FOUND);
  NB_cancel_block_destroy(&t);
  EXPECT_EQ(DL_closeSession(&dl, 0), 0);
}

TEST_F(Data, FontRecordsAreLaidOutAsCallersReadThem) {
  CorvaneSession font = Open(&FONT_openSession);
  CorvaneFont** fonts = nullptr;
  int32_t count = 0;
  ASSERT_EQ(FONT_getFontList(&font, 0, 1, 0, &fonts, &count, 0), 0);
  ASSERT_EQ(count, 1);
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(fonts[0]);
  EXPECT_STREQ(*reinterpret_cast<char* const*>(raw), "Helvetica");
  EXPECT_EQ(fonts[0]->flags, 1u);
  EXPECT_EQ(fonts[0]->number2, 200);
  EXPECT_EQ(FONT_freeFontList(font.handle, fonts, count, 0), 0);
  ASSERT_EQ(FONT_getFontList(&font, 0, 0, 0, &fonts, &count, 0), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(fonts[2]->name, nullptr);
  EXPECT_EQ(FONT_freeFontList(font.handle, fonts, count, 0), 0);
  EXPECT_EQ(FONT_closeSession(&font, 0), 0);
}

TEST_F(Data, ClientDefaultsAreWalkedKeyByKey) {
  int32_t major = -1, minor = -1;
  ASSERT_EQ(CLDF_query_api_version(h, &major, &minor, 0), 0);
  EXPECT_EQ(major, 3);
  CorvaneSession cldf{};
  ASSERT_EQ(CLDF_openSession(h, "Press1", nullptr, nullptr, nullptr, nullptr, 2, &cldf, 0), 0);
  char key[32];
  EXPECT_EQ(CLDF_getCurrentKey(&cldf, key, 0), CORVANE_E_NO_DATA);  // before the first key
  ASSERT_EQ(CLDF_setNextKey(&cldf, 0), 0);
  ASSERT_EQ(CLDF_getCurrentKey(&cldf, key, 0), 0);
  EXPECT_STREQ(key, "*ZQOutProfile");
  char* text = nullptr;
  ASSERT_EQ(CLDF_getNextValue(&cldf, &text, 0), 0);
  corvane_free(text);
  ASSERT_EQ(CLDF_getNextValue(&cldf, &text, 0), 5);  // the last value
  EXPECT_STREQ(text, "ICC:///Uncoated FOGRA29");
  corvane_free(text);
  EXPECT_EQ(CLDF_getNextValue(&cldf, &text, 0), CORVANE_E_NO_DATA);
  ASSERT_EQ(CLDF_setCurrentKey(&cldf, "USEMIXEDMEDIA", 0), 0);
  ASSERT_EQ(CLDF_getDefaultValue(&cldf, &text, 0), 0);
  EXPECT_STREQ(text, "True");
  corvane_free(text);
  EXPECT_EQ(CLDF_setNextKey(&cldf, 0), CORVANE_E_NO_DATA);  // USEMIXEDMEDIA is the last
  EXPECT_EQ(CLDF_setCurrentKey(&cldf, "None", 0), CORVANE_E_NO_DATA);
  EXPECT_EQ(CLDF_closeSession(&cldf, 0), 0);
}

TEST_F(Data, ColourSessionsCheckTheirLogin) {
  CorvaneSession colr{};
  EXPECT_EQ(COLR_openSession(h, "Press1", "CSET", "GUEST", "en", "wrong", "", &colr, 0),
            CORVANE_E_LOGIN);
  ASSERT_EQ(COLR_openSession(h, "Press1", "CSET", "GUEST", "en", "VudEduzir", "", &colr, 0), 0);
  char** texts = nullptr;
  int32_t count = 0;
  ASSERT_EQ(COLR_getProperties(&colr, "ICC.DEVICELINK", &texts, &count, 0), 0);
  EXPECT_EQ(count, 8);
  freeStringList(texts, count);
  char* text = nullptr;
  EXPECT_EQ(COLR_getProperty(&colr, "ICC.DEVICELINK", &text, 0), CORVANE_E_NO_DATA);
  ASSERT_EQ(ICCM_mapDescriptionToProfile(&colr, "Coated FOGRA39", &text, 0), 0);
  EXPECT_STREQ(text, "ICC4711");
  corvane_free(text);
  ASSERT_EQ(ICCM_doesDeviceLinkProfileExist(&colr, "ICC0001", "ICC4711", 2147483647, &text, 0), 0);
  EXPECT_STREQ(text, "sRGB to Coated");
  corvane_free(text);
  EXPECT_EQ(ICCM_doesDeviceLinkProfileExist(&colr, "ICC4711", "ICC0001", 1, &text, 0),
            CORVANE_E_NO_DATA);
  EXPECT_EQ(COLR_closeSession(&colr, 0), 0);
  // The administrator presents the connection's identity texts.
  EXPECT_EQ(COLR_openSession(h, "Press1", "SYST", "ADMIN", "en", h->identity, "forged", &colr, 0),
            CORVANE_E_LOGIN);
  ASSERT_EQ(COLR_openSession(h, "Colour Production Press", "SYST", "ADMIN", "en", h->identity,
                             h->credential, &colr, 0),
            0);
  ASSERT_EQ(DSET_load(&colr, "DATANAME.MEAS.%Uncoated.STYLE.UNCAL", &text, 0), 0);
  corvane_free(text);
  EXPECT_EQ(DSET_delete(&colr, "DATANAME.MEAS.%Uncoated.STYLE.UNCAL", 0), 0);
  EXPECT_EQ(DSET_load(&colr, "DATANAME.MEAS.%Uncoated.STYLE.UNCAL", &text, 0), CORVANE_E_NO_DATA);
  ASSERT_EQ(COLR_getBundleSourceEntries(&colr, "SYSTEM.ARCH.SETTINGGROUP.PARAMS", "DATANAME.MEAS",
                                        "%Coated_GCR", &texts, &count, 0),
            0);
  EXPECT_EQ(count, 2);
  freeStringList(texts, count);
  EXPECT_EQ(COLR_closeSession(&colr, 0), 0);
}

TEST_F(Data, ResourcesAreCreatedEditedAndCarryFiles) {
  CorvaneSession res = Open(&RESMAN_openSession);
  // Selection by attributes.
  char* names[] = {const_cast<char*>("is public?"), const_cast<char*>("device index")};
  char* values[] = {const_cast<char*>("yes"), const_cast<char*>("1")};
  unsigned char flags[2] = {0, 0};
  CorvaneKeyList selection{names, values, flags, nullptr, 2};
  char** found = nullptr;
  CorvaneKeyList** attributes = nullptr;
  int32_t count = 0;
  ASSERT_EQ(RESMAN_getResourcesWithSelectedAttributes(&res, "preset", &selection, &found,
                                                      &attributes, &count, 0),
            0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(found[0], "Mono draft");
  corvane_free(found[0]);
  freeCorvaneAttributes(attributes[0]);
  corvane_free(found);
  corvane_free(attributes);

  // A created resource comes back with its nested settings; a second create is refused.
  char* job[] = {const_cast<char*>("PageSize")};
  char* jobValues[] = {const_cast<char*>("A3")};
  unsigned char jobFlags[1] = {0};
  CorvaneKeyList jobSettings{job, jobValues, jobFlags, nullptr, 1};
  char* top[] = {const_cast<char*>("jobsettings"), const_cast<char*>("is public?")};
  char* topValues[] = {const_cast<char*>(""), const_cast<char*>("yes")};
  unsigned char topFlags[2] = {0, 0};
  CorvaneKeyList* children[2] = {&jobSettings, nullptr};
  CorvaneKeyList record{top, topValues, topFlags, children, 2};
  ASSERT_EQ(RESMAN_createResource(&res, "preset", "Poster", &record, 0), 0);
  EXPECT_EQ(RESMAN_createResource(&res, "preset", "Poster", &record, 0), CORVANE_E_EXISTS);
  CorvaneKeyList* back = nullptr;
  ASSERT_EQ(RESMAN_getResourceSettings(&res, "preset", "Poster", &back, 0), 0);
  ASSERT_EQ(back->count, 2);
  ASSERT_NE(back->children[0], nullptr);
  EXPECT_EQ(Value(back->children[0], "PageSize"), "A3");
  freeCorvaneAttributes(back);

  // Files: added, fetched, replaced, deleted.
  qvtest::TempDir dir;
  std::string local = dir.Utf8() + "/t.tmpl", out = dir.Utf8() + "/out.tmpl";
  qvtest::WriteFile(wxString::FromUTF8(local), "first");
  uint64_t fileId = 0;
  ASSERT_EQ(RESMAN_addFileEx(&res, "preset", "Poster", local.c_str(), 1, "template file", &fileId, 0),
            0);
  EXPECT_EQ(RESMAN_addFileEx(&res, "preset", "Poster", local.c_str(), 1, "template file", &fileId, 0),
            CORVANE_E_EXISTS);
  qvtest::WriteFile(wxString::FromUTF8(local), "second");
  ASSERT_EQ(RESMAN_updateFileEx(&res, "preset", "Poster", "template file", 1, local.c_str(), 0), 0);
  ASSERT_EQ(RESMAN_getFileEx(&res, "preset", "Poster", out.c_str(), 1, "template file", 0), 0);
  EXPECT_EQ(qvtest::ReadFile(wxString::FromUTF8(out)), "second");
  ASSERT_EQ(RESMAN_deleteFile(&res, "preset", "Poster", "template file", 0), 0);
  EXPECT_EQ(RESMAN_getFileEx(&res, "preset", "Poster", out.c_str(), 1, "template file", 0),
            CORVANE_E_NOT_FOUND);
  ASSERT_EQ(RESMAN_getFileEx(&res, "preset", "Booklet A4", out.c_str(), 1, "template file", 0), 0);
  EXPECT_EQ(qvtest::ReadFile(wxString::FromUTF8(out)), "booklet imposition template\n");
  char* text = nullptr;
  ASSERT_EQ(RESMAN_getResourceSetting(&res, "curvepreset", "Soft", "displayName", &text, 0), 0);
  EXPECT_STREQ(text, "CURVE_SOFT");
  corvane_free(text);
  EXPECT_EQ(RESMAN_closeSession(&res, 0), 0);
}

TEST_F(Data, PaperCatalogRowsTraysFamiliesAndTheDatabase) {
  int32_t checksum = -1;
  ASSERT_EQ(PCAT_getChecksum(h, &checksum, 0), 0);
  EXPECT_EQ(checksum, 4711);
  char** keys = nullptr;
  int32_t count = 0;
  ASSERT_EQ(PCAT_getPPDKeys(h, &keys, &count, 0), 0);
  ASSERT_EQ(count, 3);
  freeStringList(keys, count);
  char** values = nullptr;
  int32_t n = 3;
  ASSERT_EQ(PCAT_getPPDValues(h, 2, &values, &n, 0), 0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(values[0], "CustomPageSize0");
  freeStringList(values, n);
  EXPECT_EQ(PCAT_getPPDValues(h, 4, &values, &n, 0), CORVANE_E_MEDIUM_IN_USE);

  char* columns[] = {const_cast<char*>("Dimension"), const_cast<char*>("Nothing")};
  n = 2;
  ASSERT_EQ(PCAT_getRowForMID(h, 2, "internal", columns, &values, &n, 0), 0);
  EXPECT_STREQ(values[0], "907.087 1275.591");
  EXPECT_EQ(values[1], nullptr);
  corvane_free(values[0]);
  corvane_free(values);

  CorvaneTray** trays = nullptr;
  ASSERT_EQ(PCAT_getAllTrayInfo(h, "en", &trays, &count, 0), 0);
  ASSERT_EQ(count, 3);
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(trays[2]);
  int32_t mid = 0;
  std::memcpy(&mid, raw + offsetof(CorvaneTray, loadedMid), sizeof mid);
  EXPECT_EQ(trays[2]->number, 5);
  EXPECT_EQ(mid, 2);
  EXPECT_EQ(PCAT_freeTrayInfo(trays, count), 0);

  int32_t* ids = nullptr;
  char** names = nullptr;
  CorvaneFamilyAttributes* members = nullptr;
  ASSERT_EQ(PCAT_getFMIDs(h, &ids, &names, &members, &count, 0), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(members[0].count, 2);
  EXPECT_EQ(members[0].members[1], 4);
  EXPECT_EQ(members[2].count, 0);
  EXPECT_EQ(PCAT_freeFamilyAttributes(members, count), 0);
  corvane_free(ids);
  freeStringList(names, count);

  int32_t* aux = nullptr;
  char** dbColumns = nullptr;
  CorvaneCatalogRow* rows = nullptr;
  int32_t rowCount = 0, columnCount = 0;
  ASSERT_EQ(PCAT_getPCDataBase(h, "internal", &ids, &aux, &dbColumns, &rows, &rowCount,
                               &columnCount, 0),
            0);
  EXPECT_EQ(rowCount, 6);
  ASSERT_EQ(columnCount, 6);
  EXPECT_STREQ(dbColumns[1], "SizeName");
  EXPECT_STREQ(rows[1].values[1], "SRA3");
  EXPECT_EQ(rows[2].values[2], nullptr);  // the test stock has no media-set count
  EXPECT_EQ(PCAT_freeRows(rows, rowCount), 0);
  corvane_free(ids);
  corvane_free(aux);
  freeStringList(dbColumns, columnCount);
  char** displays = nullptr;
  ASSERT_EQ(PCAT_getVisibleColumnNames(h, "de_DE", &names, &displays, &count, 0), 0);
  EXPECT_STREQ(displays[1], "Gewicht");
  freeStringList(names, count);
  freeStringList(displays, count);
}

TEST_F(Data, FeatureClassesAndGlobalObjects) {
  CorvaneSession ga = Open(&GA_openSession);
  char** texts = nullptr;
  int32_t count = 0;
  ASSERT_EQ(GA_getFeatureClassValue(&ga, "CONTROLBAR", "ENABLED", &texts, &count, 0), 0);
  EXPECT_STREQ(texts[0], "YES");
  freeStringList(texts, count);
  EXPECT_EQ(GA_getFeatureClassValue(&ga, "NONE", "ENABLED", &texts, &count, 0), CORVANE_E_NO_DATA);
  EXPECT_EQ(GA_closeSession(&ga, 0), 0);

  CorvaneSession go = Open(&GLOBOBJ_openSession);
  CorvaneObjectPath path{static_cast<char**>(corvane_calloc(3, sizeof(char*))), 2};
  for (int i = 0; i < 2; ++i) {
    const char* part = i == 0 ? "Datavane" : "DV1";
    path.names[i] = static_cast<char*>(corvane_calloc(std::strlen(part) + 1, 1));
    std::strcpy(path.names[i], part);
  }
  CorvaneObjectList* objects = nullptr;
  ASSERT_EQ(GLOBOBJ_GetObjList(&go, &path, &objects, 0), 0);
  ASSERT_EQ(objects->count, 1);
  EXPECT_STREQ(objects->names[0], "12");
  path.names[2] = static_cast<char*>(corvane_calloc(3, 1));
  std::strcpy(path.names[2], "12");
  path.count = 3;
  CorvaneObjectJobs* jobs = nullptr;
  ASSERT_EQ(GLOBOBJ_GetJobsEx2(&go, &path, &jobs, 0), 0);
  ASSERT_EQ(jobs->count, 2);
  EXPECT_EQ(GLOBOBJ_JobIsMasterEx(h, jobs->jobs[0].number, 0), 1);
  EXPECT_EQ(GLOBOBJ_JobIsMasterEx(h, jobs->jobs[1].number, 0), 0);
  EXPECT_EQ(GLOBOBJ_FreeJobsEx2(h, jobs, 0), 0);
  EXPECT_EQ(GLOBOBJ_FreeList(h, objects, 0), 0);
  EXPECT_EQ(GLOBOBJ_FreePath(h, &path, 0), 0);
  EXPECT_EQ(path.names, nullptr);
  EXPECT_EQ(GLOBOBJ_closeSession(&go, 0), 0);
}

struct UtilityReceiver {
  std::string text;
  std::thread::id thread;
};

void OnUtility(const char* const* text, void* context) {
  auto* r = static_cast<UtilityReceiver*>(context);
  r->text = text && *text ? *text : "";
  r->thread = std::this_thread::get_id();
}

TEST_F(Data, UtilityEventsArriveOnTheLibrarysThread) {
  UtilityReceiver receiver;
  CorvaneTicket t{};
  ASSERT_EQ(SPECIAL_getUtilityEvents(h, &OnUtility, &receiver, &t, 0), 0);
  EXPECT_EQ(corvane_ctl_post_event(kDemo, CORVANE_EVENT_UTILITY, 0, 0, "PCFavorites", ""), 1);
  corvane_ctl_wait_events();
  EXPECT_EQ(receiver.text, "PCFavorites");
  EXPECT_NE(receiver.thread, std::this_thread::get_id());
  EXPECT_EQ(NB_cancel_block_destroy(&t), 0);
  EXPECT_EQ(corvane_ctl_post_event(kDemo, CORVANE_EVENT_UTILITY, 0, 0, "Tags", ""), 0);
}

TEST_F(Data, CurrentMessagesTimeAndPreparseData) {
  int32_t* codes = nullptr;
  char** texts = nullptr;
  int32_t count = 0;
  ASSERT_EQ(DEV_getCurrentEvents2(h, 0, &codes, &texts, &count, 0, 0), 0);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(codes[2], CORVANE_MESSAGE_FIRST_KEY);
  EXPECT_STREQ(texts[2], "MSG_READY");
  for (int32_t i = 0; i < count; ++i) corvane_free(texts[i]);
  corvane_free(texts);
  corvane_free(codes);
  int32_t month = 0, day = 0, year = 0, hour = 0, minute = 0;
  ASSERT_EQ(SERVER_getSystemDate(h, &month, &day, &year, 0), 0);
  ASSERT_EQ(SERVER_getSystemTime(h, &hour, &minute, 0), 0);
  EXPECT_EQ(year, 24);  // counted from 2000
  EXPECT_EQ(month * 100 + day, 506);
  EXPECT_EQ(hour * 100 + minute, 1030);
  char** names = nullptr;
  char** values = nullptr;
  ASSERT_EQ(ZQNM_getJobPreparse(h, "1001", &names, &values, &count, 0), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names[0], "*PageSize");
  freeStringList(names, count);
  freeStringList(values, count);
  int32_t pqm = -1;
  ASSERT_EQ(ZQNM_getPQMId(h, "1001", &pqm, 0), 0);
  EXPECT_EQ(pqm, 7);
  pqm = -1;
  EXPECT_EQ(ZQNM_getPQMId(h, "1003", &pqm, 0), CORVANE_E_NO_DATA);
  EXPECT_EQ(pqm, -1);
  qvtest::TempDir dir;
  std::string ppd = dir.Utf8() + "/d.ppd";
  CorvaneTicket t{};
  ASSERT_EQ(ZQNM_getPPDEx(h, 0, "PPD", "en", ppd.c_str(), &t), 0);
  EXPECT_EQ(Finish(t), 0);
  NB_cancel_block_destroy(&t);
  EXPECT_EQ(qvtest::ReadFile(wxString::FromUTF8(ppd)).substr(0, 12), "*PPD-Adobe: ");
}

TEST_F(Data, AvailableDefaultsAndStringsWithContexts) {
  CorvaneSession attr{};
  ASSERT_EQ(ATTR_openSession(h, &attr, nullptr, 0), 0);
  char* keys[] = {const_cast<char*>("Finisher"), const_cast<char*>("Nothing")};
  char** values = nullptr;
  char** aux = nullptr;
  int32_t count = 0;
  ASSERT_EQ(ATTR_getAvailableDefaults(&attr, 0, keys, &values, &aux, 2, &count, 0), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(values[0], "BookletFinisher");
  EXPECT_EQ(values[1], nullptr);
  freeStringList(values, count);
  corvane_free(aux);
  EXPECT_EQ(ATTR_closeSession(&attr, 0), 0);

  CorvaneLocaleSession locl{};
  ASSERT_EQ(LOCL_openSession(h, 0, "en", "UTF8", &locl, nullptr, 0), 0);
  char* contexts[] = {const_cast<char*>("ZQMailboxNum"), nullptr, const_cast<char*>("ZQMailboxNum")};
  char* names[] = {const_cast<char*>("1"), const_cast<char*>("Ready"), const_cast<char*>("9")};
  char** texts = nullptr;
  count = 3;
  ASSERT_EQ(LOCL_getStringsWithContext(&locl, contexts, names, &texts, &count, 0), 0);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(texts[0], "Top tray");
  EXPECT_STREQ(texts[1], "Ready");
  EXPECT_EQ(texts[2], nullptr);
  for (int32_t i = 0; i < count; ++i) corvane_free(texts[i]);
  corvane_free(texts);
  EXPECT_EQ(LOCL_closeSession(&locl, 0), 0);
}

}  // namespace

// Job records: building them from the server's job attributes, their own
// questions, the job XML element, the job manager's questions and the cipher
// of stored password settings (checked against the cryptography library).
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/sstream.h>

#include "tests/quillset/qvmanager/FakeTable.h"
#include "core/xml/XMLJob.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPasswordCipher.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVJobInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "tests/support/TestEnv.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

namespace {

using Pairs = KeyValuePairList;

// The raw pointer from CreateJob goes straight into a unique_ptr, so each test frees its record
// even when an expectation fails. The session id is fixed at 7, and without flags a null pointer
// is passed on.
std::unique_ptr<QVJob> Build(const Pairs& attributes, const String& user = L"user", const bool* flags = nullptr) {
  return std::unique_ptr<QVJob>(JobInfo().CreateJob(7, attributes, user, flags));
}

// ---- the record ---------------------------------------------------------------------

TEST(JobRecord, ANewRecordHasOnlyItsIdentity) {
  QVJob job(3, L"id", L"name", L"pdf", 2);
  EXPECT_EQ(job.m_iSessionID, 3);
  EXPECT_EQ(job.m_strID, L"id");
  EXPECT_EQ(job.m_strName, L"name");
  EXPECT_EQ(job.m_iDevIndex, 2);
  // A new record has -1 pages, which keeps an unknown count apart from a count of 0.
  EXPECT_EQ(job.m_iOriginalNumPages, -1);
  EXPECT_TRUE(job.m_bInit);
  EXPECT_FALSE(job.m_bReadOnlyJob || job.m_bGuestJob || job.m_bImposedJob || job.m_bReadyToPlan);
  EXPECT_TRUE(job.m_szLocks.empty() && job.m_szHiddenKeys.empty() && job.m_szSettings.empty());
}

TEST(JobRecord, DocumentSizeTakesTheCustomKeyOnlyForAWordAtTheStart) {
  // A given value wins. Otherwise the page size is used, and only when it begins with Custom in
  // this exact spelling does the custom key take over: CustomPage gives 200x300, while custom and
  // MyCustom are kept as they are.
  struct {
    const wchar_t* value;
    const wchar_t* size;
    const wchar_t* expected;
  } cases[] = {{L"Given", L"Custom", L"Given"},  {L"", L"Custom", L"200x300"}, {L"", L"CustomPage", L"200x300"},
               {L"", L"custom", L"custom"},       {L"", L"MyCustom", L"MyCustom"}, {L"", L"A4", L"A4"}};
  for (const auto& c : cases) {
    QVJob job(0, L"", L"", L"", 0);
    job.m_szSettings = {{L"*PageSize", c.size}, {L"*CustomPageSize", L"200x300"}};
    job.SetDocSize(c.value, L"*PageSize", L"*CustomPageSize");
    EXPECT_EQ(job.GetDocSize(), c.expected) << c.size;
  }
  QVJob blank(0, L"", L"", L"", 0);
  blank.m_szSettings = {{L"*PageSize", L"A3"}};
  // The marker from MakeEmptyString must count as no value, just as the plain empty text in the
  // cases above, so the size comes from the settings.
  blank.SetDocSize(MakeEmptyString(), L"*PageSize", L"*CustomPageSize");
  EXPECT_EQ(blank.GetDocSize(), L"A3");
}

TEST(JobRecord, LocksFollowGuestReadOnlyPclImposedAndOperatorRules) {
  // The guest rule comes first: even the number of copies, which a read-only PCL job leaves open,
  // is locked.
  QVJob guest(0, L"", L"", L"", 0);
  guest.m_bGuestJob = true;
  EXPECT_TRUE(guest.IsKeyLocked(L"*num copies", true, false));

  // A read-only PCL job still lets both copies keys be edited. The owner key opens only with its
  // own flag, and archiving the job locks the copies again although the other flags have not
  // changed.
  QVJob pcl(0, L"", L"", L"pcl", 0);
  pcl.m_bReadOnlyJob = pcl.m_bPCLJob = true;
  EXPECT_FALSE(pcl.IsKeyLocked(L"*num copies", false, true));
  EXPECT_FALSE(pcl.IsKeyLocked(L"*ZQ_COPIES", false, true));
  EXPECT_TRUE(pcl.IsKeyLocked(L"*Owner", true, false));
  pcl.m_bPCLOwnerInfoEditable = true;
  EXPECT_FALSE(pcl.IsKeyLocked(L"*Owner", true, false));
  pcl.m_bArchived = true;
  EXPECT_TRUE(pcl.IsKeyLocked(L"*num copies", true, false));

  // For an imposed job the two arguments decide: with both false the key is locked, with both true
  // it is open. The operator flag takes that away and locks the key with the same arguments.
  QVJob imposed(0, L"", L"", L"pdf", 0);
  imposed.m_bImposedJob = true;
  EXPECT_TRUE(imposed.IsKeyLocked(L"*K", false, false));
  EXPECT_FALSE(imposed.IsKeyLocked(L"*K", true, true));
  imposed.m_bOperatorJob = true;
  EXPECT_TRUE(imposed.IsKeyLocked(L"*K", true, true));
}

TEST(JobRecord, LogicalPrinterNameIsTheLastPathPartTrimmed) {
  QVJob job(0, L"", L"", L"", 0);
  // Slash and backslash both part the path. The last part is the name with blanks on both sides,
  // and trimming it gives Name.
  job.m_szExtraSettings = {{L"LP path", L"a/b/c\\ Name  "}};
  EXPECT_EQ(job.GetLogicalPrinterName(), L"Name");
  // A direct entry in the settings goes before the path in the extra settings, which is still
  // there at this point. A record with neither gives an empty name.
  job.m_szSettings = {{L"logical printer", L"direct"}};
  EXPECT_EQ(job.GetLogicalPrinterName(), L"direct");
  EXPECT_EQ(QVJob(0, L"", L"", L"", 0).GetLogicalPrinterName(), L"");
}

TEST(JobRecord, ChapterKeysAreRenamedOnlyWhenBothArePresent) {
  QVJob job(0, L"", L"", L"", 0);
  // The settings hold the layout key and both chapter keys, so the chapter keys lose their Page
  // prefix. The extra settings have only one chapter key and no layout key, and must stay as they
  // are.
  job.m_szSettings = {{L"ZQImpLayout", L"2up"}, {L"PageChapters", L"1,3"}, {L"PageChaptersOn", L"True"}};
  job.m_szExtraSettings = {{L"PageChapters", L"5"}};
  job.RenameChapterKeysFromServer(L"ZQImpLayout");
  EXPECT_EQ(job.m_szSettings, (Pairs{{L"ZQImpLayout", L"2up"}, {L"Chapters", L"1,3"}, {L"ChaptersOn", L"True"}}));
  EXPECT_EQ(job.m_szExtraSettings, (Pairs{{L"PageChapters", L"5"}}));

  // This entry must not go to the server. It is dropped while the chapter keys get their server
  // names back.
  job.m_szSettings.emplace_back(L"is print size missing?", L"yes");
  job.RenameChapterKeysForServer(L"ZQImpLayout");
  EXPECT_EQ(job.m_szSettings,
            (Pairs{{L"ZQImpLayout", L"2up"}, {L"PageChapters", L"1,3"}, {L"PageChaptersOn", L"True"}}));

  QVJob plain(0, L"", L"", L"", 0);
  // Without the layout key the chapter keys keep their names, but the print size entry is dropped
  // all the same.
  plain.m_szSettings = {{L"is print size missing?", L"yes"}, {L"Chapters", L"1"}, {L"ChaptersOn", L"True"}};
  plain.RenameChapterKeysForServer(L"ZQImpLayout");
  EXPECT_EQ(plain.m_szSettings, (Pairs{{L"Chapters", L"1"}, {L"ChaptersOn", L"True"}}));
}

TEST(JobRecord, TheFirstModifyAnswerStaysUntilTheFlagsAreReset) {
  QVJob job(0, L"", L"", L"", 0);
  // The first answer sets m_bImposeCanModifyUpdated as well, and while that is set a later answer
  // is ignored. Resetting the flags clears it, so the last call in this test gets through.
  job.SetImposeCanModify(true);
  job.SetImposeCanModify(false);
  EXPECT_TRUE(job.m_bImposeCanModify);
  // These fields are changed to show what a reset does to each: ready to plan is still true, the
  // init flag goes back to true and the local archive path is emptied.
  job.m_bReadyToPlan = true;
  job.m_bInit = false;
  job.m_strLocalArchivePath = L"/x";
  job.ResetFlags();
  EXPECT_FALSE(job.m_bImposeCanModifyUpdated);
  EXPECT_TRUE(job.m_bReadyToPlan);
  EXPECT_TRUE(job.m_bInit);
  EXPECT_TRUE(job.m_strLocalArchivePath.empty());
  job.SetImposeCanModify(false);
  EXPECT_FALSE(job.m_bImposeCanModify);
}

// ---- built from the server's attributes ----------------------------------------------

TEST(JobFromAttributes, IdentityTitleAndUser) {
  // The plain title is present but empty, so the name comes from the UTF-8 title. The session id 7
  // comes from Build, and the operator flag from the user name.
  auto job = Build({{L"ID", L"J1"}, {L"pdl", L"pdf"}, {L"device index", L"2"}, {L"title", L""},
                    {L"utf8title", L"Report"}, {L"device name", L"press"}},
                   L"operator");
  EXPECT_EQ(job->m_iSessionID, 7);
  EXPECT_EQ(job->m_strID, L"J1");
  EXPECT_EQ(job->m_strName, L"Report");
  EXPECT_EQ(job->m_strType, L"pdf");
  EXPECT_EQ(job->m_iDevIndex, 2);
  EXPECT_EQ(job->m_strDeviceName, L"press");
  EXPECT_TRUE(job->m_bOperatorJob);
  EXPECT_FALSE(job->m_bGuestJob || job->m_bAdminJob);
  EXPECT_TRUE(job->m_bReadyToPlan);
  EXPECT_FALSE(job->m_bReadOnlyJob);
  // A device index that is no number gives 0 and no error.
  EXPECT_EQ(Build({{L"device index", L"x"}})->m_iDevIndex, 0);
}

TEST(JobFromAttributes, AJobWithoutTitleKeepsItsVariableDataFlagsClear) {
  // Each of these attributes would set a flag on a job with a title. Without a title none of the
  // flags may be set, while split to record stays enabled.
  auto job = Build({{L"ID", L"J"}, {L"pdl", L"pdf/vt"}, {L"status", L"done spooling"}, {L"has disk raster?", L"yes"},
                    {L"ZQUseMaster", L"12"}});
  EXPECT_FALSE(job->m_bRippedJob || job->m_bDoneSpooling || job->m_bVDPJob || job->m_bDV2Job || job->m_bDVDisabled);
  EXPECT_TRUE(job->m_bS2REnabled);
}

TEST(JobFromAttributes, ArchiveState) {
  // The status and the yes of the archive question are compared without regard to case. An
  // archived job is read-only as well.
  auto local = Build({{L"status", L"ArChIvEd"}, {L"is archived on client?", L"YES"}, {L"archive path", L"/a"}});
  EXPECT_TRUE(local->m_bArchived && local->m_bLocalArchive && local->m_bReadOnlyJob);
  EXPECT_EQ(local->m_strLocalArchivePath, L"/a");
  // The server's own archive cancels the local one although the client question says yes, and the
  // path is not taken over either.
  auto server = Build({{L"status", L"archived"}, {L"is archived on client?", L"yes"},
                       {L"is server internal archive?", L"yes"}, {L"archive path", L"/a"}});
  EXPECT_FALSE(server->m_bLocalArchive);
  EXPECT_TRUE(server->m_strLocalArchivePath.empty());
}

TEST(JobFromAttributes, PlanningAndPclReadOnly) {
  // A job that is not ready to plan also becomes read-only.
  auto notReady = Build({{L"ZQMakeReadyState", L"notreadytoplan"}});
  EXPECT_FALSE(notReady->m_bReadyToPlan);
  EXPECT_TRUE(notReady->m_bReadOnlyJob);

  // CreateJob gets a bare pointer without a length, so the array is filled out to index 8, the one
  // entry set here. With it the owner information of a PCL job can be edited.
  const bool flags[9] = {false, false, false, false, false, false, false, false, true};
  auto pcl = Build({{L"pdl", L"pcl"}}, L"u", flags);
  EXPECT_TRUE(pcl->m_bPCLJob && pcl->m_bPCLOwnerInfoEditable);
  EXPECT_FALSE(pcl->m_bReadOnlyJob);
  // A pjl job can be made read-only by PCLJobReadOnly, as a PCL job can. The type itself is
  // compared exactly, so PCL in capitals in the next line makes no PCL job.
  EXPECT_TRUE(Build({{L"pdl", L"pjl"}, {L"PCLJobReadOnly", L"Yes"}})->m_bReadOnlyJob);
  EXPECT_FALSE(Build({{L"pdl", L"PCL"}})->m_bPCLJob);
}

TEST(JobFromAttributes, VariableDataAndMasters) {
  // Either the imposing attribute or the type pdf/vt makes a variable data job; postscript alone
  // does not. All three have a title, since without one these flags stay clear.
  EXPECT_TRUE(Build({{L"title", L"t"}, {L"pdl", L"postscript"}, {L"ZQVDPImpose", L"YES"}})->m_bVDPJob);
  EXPECT_TRUE(Build({{L"title", L"t"}, {L"pdl", L"pdf/vt"}})->m_bVDPJob);
  EXPECT_FALSE(Build({{L"title", L"t"}, {L"pdl", L"postscript"}})->m_bVDPJob);

  // A master setting that starts with formC leaves variable data enabled, unlike the plain number
  // 12 below, which disables it and mixed media too.
  auto formC = Build({{L"title", L"t"}, {L"pdl", L"pdf"}, {L"ZQCreateMaster", L"formC12"}});
  EXPECT_FALSE(formC->m_bDVDisabled);
  EXPECT_TRUE(formC->m_bDVMasterJob);  // the setting is set, so the job creates a master

  auto master = Build({{L"title", L"t"}, {L"pdl", L"pdf"}, {L"ZQCreateMaster", L"12"}, {L"has memory raster?", L"yes"}});
  EXPECT_TRUE(master->m_bDVDisabled && master->m_bDV2Job && master->m_bDVMasterJob && master->m_bMMDisabled);
  EXPECT_TRUE(master->m_bRippedJob);
  EXPECT_TRUE(master->m_bReadOnlyJob);  // a ripped master

  // Only the entry at index 2 is set. With these flags a formU value makes no variable data job,
  // while the plain value 4 still does.
  const bool noDv1[9] = {false, false, true, false, false, false, false, false, false};
  auto use = Build({{L"title", L"t"}, {L"pdl", L"pdf"}, {L"ZQUseMaster", L"formU3"}}, L"u", noDv1);
  EXPECT_FALSE(use->m_bVDPJob);
  EXPECT_FALSE(use->m_bVDPForDV1);
  EXPECT_TRUE(Build({{L"title", L"t"}, {L"pdl", L"pdf"}, {L"ZQUseMaster", L"4"}}, L"u", noDv1)->m_bVDPJob);
}

TEST(JobFromAttributes, PageCount) {
  // An original count of 0 gives way to num pages, here 12, but is kept when there is no other
  // count. A count above 0 wins, so 5 stays and not 12. With neither attribute the count is -1.
  struct {
    Pairs attributes;
    int32_t pages;
  } cases[] = {{{{L"OrigPageCount", L"0"}, {L"num pages", L"12"}}, 12},
               {{{L"OrigPageCount", L"0"}}, 0},
               {{{L"OrigPageCount", L"5"}, {L"num pages", L"12"}}, 5},
               {{}, -1}};
  for (const auto& c : cases) EXPECT_EQ(Build(c.attributes)->m_iOriginalNumPages, c.pages);
}

TEST(JobFromAttributes, TabsSplitToRecordAndMapping) {
  // The tab type is compared in its exact spelling, so the same word in small letters does not
  // count.
  EXPECT_TRUE(Build({{L"MM_A0_Type", L"TabInsert"}})->m_bPDFTabJob);
  EXPECT_FALSE(Build({{L"MM_A0_Type", L"tabinsert"}})->m_bPDFTabJob);
  // This list and the one for the plain job below differ only in the layout entry. With it the job
  // is imposed, the False for split to record takes effect and the mapping is off; without it the
  // same False is ignored and the mapping is on.
  const Pairs imposed = {{L"ID", L"J"}, {L"title", L"t"}, {L"pdl", L"postscript"}, {L"ZQImpLayout", L"x"},
                         {L"*ZQSplitToRec", L"False"}};
  auto job = Build(imposed);
  EXPECT_FALSE(job->m_bS2REnabled);
  EXPECT_TRUE(job->m_bImposedJob);
  EXPECT_FALSE(job->m_bSPDMappingEnable);
  // The attributes are kept as the job's settings, complete and in the server's order.
  EXPECT_EQ(job->m_szSettings, imposed);
  auto plain = Build({{L"ID", L"J"}, {L"title", L"t"}, {L"pdl", L"postscript"}, {L"*ZQSplitToRec", L"False"}});
  EXPECT_TRUE(plain->m_bS2REnabled);
  EXPECT_TRUE(plain->m_bSPDMappingEnable);
  EXPECT_TRUE(Build({{L"ZQTrimmerCrossProcess", L"TRUE"}})->m_bTrimmerCrossProcess);
}

// ---- the XML element --------------------------------------------------------------------

std::string SaveText(XMLJob& doc) {
  // The document is written into a string in memory and returned as UTF-8, so that the tests can
  // search the stored text, change it and read it back.
  wxStringOutputStream out;
  EXPECT_TRUE(doc.SaveToStream(out));
  return std::string(out.GetString().utf8_str());
}

// The values are chosen to strain the stored form. The title needs XML escaping, one key contains
// blanks, one value starts with digits and another is empty. The reader can part such pairs only
// by the stored key length.
QVJob FullJob() {
  QVJob job(4, L"J-1", L"Title with \"quotes\" & <marks>", L"pdf", 1);
  job.m_iOriginalNumPages = 12;
  // The highest bit is set on purpose, since the flags are stored as a signed number: 0x80000001
  // becomes -2147483647 and must come back unchanged.
  job.m_uJobFlags = 0x80000001u;
  job.m_bRippedJob = job.m_bImposedJob = job.m_bLocalArchive = job.m_bPDFTabJob = true;
  job.m_bInit = false;
  job.m_strLocalArchivePath = L"/archive/j1";
  job.m_strDocSize = L"A4";
  job.m_strJobStatus = L"held";
  job.m_szSettings = {{L"*PageSize", L"A4"}, {L"key with blanks", L"12 value"}, {L"*Empty", L""}};
  job.m_szExtraSettings = {{L"ZQImpLayout", L"2up"}};
  job.m_szDefaultExtraSettings = {{L"ZQImpLayout", L""}};
  job.m_szLocks = {L"*PageSize", L"*Duplex"};
  job.m_szWatermarks = {L"Draft"};
  return job;
}

TEST(JobXml, ARecordSurvivesAStoredDocument) {
  XMLJob doc;
  doc.CreateRoot(L"Jobs");
  FullJob().WriteXml(doc, 0);
  // A bare record goes in as the second job, to show that the index picks the right element and
  // that defaults survive as well.
  QVJob(0, L"", L"", L"", 0).WriteXml(doc, 1);
  const std::string text = SaveText(doc);
  // A pair is stored as the key's length, a blank, the key and the value with nothing between
  // them: *PageSize has 9 characters, so the rest, A4, is the value.
  EXPECT_NE(text.find("Key0=\"9 *PageSizeA4\""), std::string::npos) << text;
  EXPECT_NE(text.find("m_uJobFlags=\"-2147483647\""), std::string::npos);

  QVJob back(0, L"", L"", L"", 0);
  ASSERT_TRUE(back.ReadXmlText(String(text), 0));
  const QVJob full = FullJob();
  EXPECT_EQ(back.m_iSessionID, 4);
  EXPECT_EQ(back.m_strName, full.m_strName);
  EXPECT_EQ(back.m_strID, L"J-1");
  EXPECT_EQ(back.m_iOriginalNumPages, 12);
  EXPECT_EQ(back.m_uJobFlags, 0x80000001u);
  EXPECT_TRUE(back.m_bRippedJob && back.m_bImposedJob && back.m_bLocalArchive && back.m_bPDFTabJob);
  // A new record starts with m_bInit true, so the false here was really read from the document.
  EXPECT_FALSE(back.m_bInit || back.m_bReadOnlyJob);
  EXPECT_EQ(back.m_strLocalArchivePath, L"/archive/j1");
  EXPECT_EQ(back.m_strDocSize, L"A4");
  EXPECT_EQ(back.m_strJobStatus, L"held");
  EXPECT_EQ(back.m_szSettings, full.m_szSettings);
  EXPECT_EQ(back.m_szExtraSettings, full.m_szExtraSettings);
  EXPECT_EQ(back.m_szDefaultExtraSettings, full.m_szDefaultExtraSettings);
  EXPECT_EQ(back.m_szLocks, full.m_szLocks);
  EXPECT_EQ(back.m_szWatermarks, full.m_szWatermarks);

  // The record starts with session 9 and must end with the stored 0, which shows that reading
  // overwrites the identity and does not keep it.
  QVJob fresh(9, L"", L"", L"", 0);
  ASSERT_TRUE(fresh.ReadXmlText(String(text), 1));
  EXPECT_EQ(fresh.m_iOriginalNumPages, -1);
  EXPECT_TRUE(fresh.m_bInit);
  EXPECT_EQ(fresh.m_iSessionID, 0);

  // Reading again appends to the lists.
  ASSERT_TRUE(back.ReadXmlText(String(text), 0));
  // Three pairs and three more make 6, and two locks and two more make 4. Whoever wants the stored
  // lists alone has to read into a new record.
  EXPECT_EQ(back.m_szSettings.size(), 6u);
  EXPECT_EQ(back.m_szLocks.size(), 4u);
}

TEST(JobXml, ASavedJobKeepsNoLoginPasswordOrFlaggedPin) {
  // The release PIN is a secret only because the description flags it.
  auto model = zqtest::MakeModel();
  model->AddControlToGroup(StringPair("KDAccount", "Account"), false);
  // The flag text given here is what marks the PIN as a password. The key is looked up in the
  // model, so the test stops if it cannot be added.
  ASSERT_TRUE(zqtest::AddOptions(*model, "*ZQJobPIN", "KDAccount", {"0000"}, "Opsdesk|Password"));
  QVJob job = FullJob();
  // The additions are spread over all three lists, with and without the star, because each list is
  // written separately and needs the same filter.
  job.m_szSettings.push_back({L"*ZQJobPIN", L"4711"});
  job.m_szSettings.push_back({L"*ZQUserAuthPwd", L"hunter2"});
  job.m_szExtraSettings.push_back({L"ZQJobPIN", L"4711"});
  job.m_szDefaultExtraSettings.push_back({L"*ZQDSUserName", L"bob"});
  XMLJob doc;
  doc.CreateRoot(L"Jobs");
  job.WriteXml(doc, 0, model.get());
  job.WriteXml(doc, 1);  // without a model: the key rule alone
  const std::string text = SaveText(doc);
  // The PIN itself is not searched for, because the second job was written without the model and
  // still contains it. The user name bob has to be gone as well as the login password.
  for (const char* secret : {"hunter2", "bob"}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  QVJob withModel(0, L"", L"", L"", 0), withoutModel(0, L"", L"", L"", 0);
  ASSERT_TRUE(withModel.ReadXmlText(String(text), 0));
  ASSERT_TRUE(withoutModel.ReadXmlText(String(text), 1));
  // Being equal to an untouched FullJob proves both directions: the added pairs are gone and no
  // other pair went with them.
  EXPECT_EQ(withModel.m_szSettings, FullJob().m_szSettings);
  EXPECT_EQ(withModel.m_szExtraSettings, FullJob().m_szExtraSettings);
  EXPECT_EQ(withoutModel.m_szSettings.size(), FullJob().m_szSettings.size() + 1);  // the PIN: no rule names it
  EXPECT_EQ(FindPairValue(withoutModel.m_szSettings, L"*ZQUserAuthPwd"), L"");
}

// Characters no XML document can carry (the C0 controls but tab, line feed
// and carriage return, U+FFFE, U+FFFF) are left out of a saved job, so its
// file loads again with everything else of each text in place.
TEST(JobXml, ASavedJobWithControlCharactersLoadsAgain) {
  // This collects 28 control characters, 1 to 31 without the three that are allowed, and the two
  // code points below, 30 in all.
  wxString controls;
  for (wxChar c = 1; c < 0x20; ++c)
    if (c != '\t' && c != '\n' && c != '\r') controls += c;
  controls += wxUniChar(0xFFFE);
  controls += wxUniChar(0xFFFF);
  QVJob job(2, L"J" + controls, L"Name" + controls + L"!", L"pdf", 0);
  // The characters stand in the middle of a value and of a key, and the allowed tab has to stay.
  // The stored key length must count the cut key, 6 for *ZQKey: with the 36 characters of the
  // original, the reader could not find where the key ends.
  job.m_szSettings = {{L"*ZQJobNote", L"a" + controls + L"b\tc"}, {L"*ZQ" + controls + L"Key", L"v"}};
  // A text made of nothing but such characters becomes empty but keeps its place in the list.
  job.m_szWatermarks = {controls, L"DRAFT" + controls};
  XMLJob doc;
  doc.CreateRoot(L"Jobs");
  job.WriteXml(doc, 0);
  qvtest::TempDir dir;
  // The document goes through a real file here, and ReadXmlFile parses it anew. A character that
  // XML forbids would make that loading fail.
  ASSERT_TRUE(doc.Save(dir.File("jobs.xml"), 2));

  QVJob back(0, L"", L"", L"", 0);
  ASSERT_TRUE(back.ReadXmlFile(dir.File("jobs.xml"), 0)) << "the saved document loads";
  EXPECT_EQ(back.m_strName, L"Name!");
  EXPECT_EQ(back.m_strID, L"J");
  EXPECT_EQ(back.m_szSettings, (KeyValuePairList{{L"*ZQJobNote", L"ab\tc"}, {L"*ZQKey", L"v"}}));
  EXPECT_EQ(back.m_szWatermarks, (std::vector<String>{L"", L"DRAFT"}));
}

TEST(JobXml, AttributesAreTakenByPosition) {
  XMLJob doc;
  doc.CreateRoot(L"Jobs");
  QVJob job(1, L"id", L"name", L"pdf", 0);
  job.WriteXml(doc, 0);
  wxXmlNode* element = doc.FindElement(L"Job0", nullptr, true);
  ASSERT_NE(element, nullptr);
  // Swap the values of the name and the id.
  wxXmlAttribute* name = element->GetAttributes()->GetNext();
  // The session id is the element's first attribute, so one step leads to the name and the next to
  // the id.
  wxXmlAttribute* id = name->GetNext();
  name->SetValue(L"id");
  id->SetValue(L"name");
  QVJob back(0, L"", L"", L"", 0);
  ASSERT_TRUE(back.ReadXmlText(String(SaveText(doc)), 0));
  EXPECT_EQ(back.m_strName, L"id");
  EXPECT_EQ(back.m_strID, L"name");
}

TEST(JobXml, DamagedOrMissingElementsChangeNothing) {
  // The two null entries only hold the places of the damaged settings texts. Those are made
  // further down from a document that was really saved, so that everything else in them is valid.
  const char* documents[] = {
      // too few attributes
      "<Jobs><Job0 m_iSessionID=\"5\" m_strName=\"partial\"/></Jobs>",
      // a settings entry whose key is longer than the text
      nullptr,
      // a settings entry without its length
      nullptr,
      // no such job
      "<Jobs><Job1/></Jobs>",
      // no root
      "",
  };
  XMLJob good;
  good.CreateRoot(L"Jobs");
  FullJob().WriteXml(good, 0);
  const std::string text = SaveText(good);
  std::string longKey = text, noLength = text;
  // The 13 replaced characters are the whole stored pair. With 99 as the length only 11 characters
  // follow, so the key cannot be cut out. If the stored form changes, find gives npos and replace
  // throws, so the test cannot pass by accident.
  longKey.replace(longKey.find("9 *PageSizeA4"), 13, "99 *PageSizeA4");
  noLength.replace(noLength.find("9 *PageSizeA4"), 13, "*PageSizeA4");
  const std::string damaged[] = {documents[0], longKey, noLength, documents[3], documents[4]};

  for (const std::string& d : damaged) {
    // The record is filled beforehand to show that reading is all or nothing. The first text
    // offers a session 5 and a name, and the damaged pairs come after an intact identity, yet none
    // of it may reach the record.
    QVJob job(3, L"keep", L"kept", L"pdf", 2);
    job.m_szSettings = {{L"*Kept", L"1"}};
    EXPECT_FALSE(job.ReadXmlText(String(d), 0)) << d;
    EXPECT_EQ(job.m_iSessionID, 3);
    EXPECT_EQ(job.m_strName, L"kept");
    EXPECT_EQ(job.m_szSettings, (Pairs{{L"*Kept", L"1"}}));
    EXPECT_TRUE(job.m_szLocks.empty());
  }
  // Writing into a document without a root must do nothing; in particular it must not create one.
  XMLJob empty;
  FullJob().WriteXml(empty, 0);
  EXPECT_FALSE(empty.HasRoot());
}

// ---- the job manager ---------------------------------------------------------------------

struct AssertCounter {
  // The counters start from zero with each new object, and the handler found is kept. One counter
  // can therefore live inside another: a test's own counter begins at 0 and gives the handler back
  // to the fixture's when it goes.
  AssertCounter() {
    s_count = 0;
    s_last.clear();
    m_previous = wxSetAssertHandler(&AssertCounter::Handle);
  }
  ~AssertCounter() { wxSetAssertHandler(m_previous); }
  // The function name and the condition are joined with a bar, so a test can check with one
  // comparison which assert failed last.
  static void Handle(const wxString&, int, const wxString& func, const wxString& cond, const wxString&) {
    ++s_count;
    s_last = std::string(func.utf8_str()) + "|" + std::string(cond.utf8_str());
  }
  // The handler is a plain function pointer without an object, so the results have to be static.
  // All objects of this type share them.
  static int s_count;
  static std::string s_last;
  wxAssertHandler_t m_previous;
};
int AssertCounter::s_count = 0;
std::string AssertCounter::s_last;

// Each test gets a fresh model and a manager of kind 1 over it. Unlike the fixture of the settings
// tests, this one puts jobs into the manager only and adds none to the model.
class JobManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int scope = 2, pdl = 0, lang = 0;
    model = std::make_unique<ZQControlInfo>(false, false, scope, pdl, lang, false);
    ASSERT_GE(model->LoadPrinterDescription(qvtest::Fixture("qvmanager/colour.ppd"), wxConvUTF8), 0);
    model->InitializeAfterLoad();
    ASSERT_GE(model->CreateMultiJobInfo(), 0);
    manager = std::make_unique<JobManager>(model.get(), 1);
  }
  void TearDown() override {
    // The manager's list is the only record of the jobs added, so they are deleted through it
    // while the manager still exists. Null slots do no harm, since deleting a null pointer has no
    // effect.
    for (QVJob* job : manager->Jobs()) delete job;
  }
  QVJob* Add(const String& id, const String& type = L"pdf") {
    auto* job = new QVJob(0, id, L"name " + id, type, 0);
    manager->Jobs().push_back(job);
    return job;
  }
  // Being declared first, this member is destroyed last, so asserts raised while the manager and
  // the model are destroyed are still caught.
  AssertCounter quiet;  // missing-job reports are counted, not printed
  std::unique_ptr<ZQControlInfo> model;
  std::unique_ptr<JobManager> manager;
};

TEST_F(JobManagerTest, IndicesThatNameNoJobGiveDefaultsAndReports) {
  Add(L"A");
  manager->Jobs().push_back(nullptr);
  AssertCounter asserts;
  // The three indices are the three ways to name no job: below zero, a null slot and past the end.
  // The questions in the loop answer with defaults and without an assert, as the count of 0 below
  // confirms.
  for (int index : {-1, 1, 2}) {
    EXPECT_EQ(manager->GetJob(index), nullptr);
    EXPECT_EQ(manager->GetJobOriginalNumPages(index), -1);
    EXPECT_EQ(manager->GetJobName(index), L"");
    EXPECT_EQ(manager->GetJobFormat(index), L"");
    EXPECT_FALSE(manager->IsJobImposable(index));
  }
  EXPECT_EQ(asserts.s_count, 0);
  // From here on each call reports: GetJobID, GetLocks and SetImposeCanModifyJob add one assert
  // each, which makes 3. The conditions are compared letter by letter, so even the blanks around
  // the operator count.
  EXPECT_EQ(manager->GetJobID(5), L"");
  EXPECT_EQ(asserts.s_last, "JobManager::GetJobID|pJob!=0");
  EXPECT_TRUE(manager->GetLocks(-1).empty());
  manager->SetImposeCanModifyJob(9, true);
  EXPECT_EQ(asserts.s_last, "JobManager::SetImposeCanModifyJob|pJob != 0");
  EXPECT_EQ(asserts.s_count, 3);
}

TEST_F(JobManagerTest, LookUpsById) {
  // The id A is given twice, and only the first of the two jobs is ripped. Index 2 is translated
  // to its id and then answered by the job at index 0. Ids are compared with regard to case, so b
  // finds nothing.
  Add(L"A")->m_bRippedJob = true;
  Add(L"B");
  Add(L"A");
  EXPECT_EQ(manager->GetJobIndex(L"A"), 0);
  EXPECT_EQ(manager->GetJobIndex(L"b"), -1);
  EXPECT_EQ(manager->GetJobIndex(L"B"), 1);
  EXPECT_TRUE(manager->IsJobRippedById(L"A"));
  EXPECT_FALSE(manager->IsJobRippedById(L"Z"));
  EXPECT_TRUE(manager->IsAnyJobRipped({2}));  // the first job with the id decides
  EXPECT_FALSE(manager->IsAnyJobRipped({1, 7}));
}

TEST_F(JobManagerTest, PerJobTests) {
  QVJob* master = Add(L"M");
  // A ripped master can be neither printed nor planned, even though its ready flag is set below.
  // The plain job has the same ready flag and passes both tests.
  master->m_bRippedJob = master->m_bDVMasterJob = true;
  master->m_bReadyToPlan = true;
  QVJob* plain = Add(L"P");
  plain->m_bReadyToPlan = true;
  EXPECT_FALSE(manager->IsJobPrintable(0));
  EXPECT_TRUE(manager->IsJobPrintable(1));
  EXPECT_FALSE(manager->IsJobReadyToPlan(0));
  EXPECT_TRUE(manager->IsJobReadyToPlan(1));
  EXPECT_TRUE(manager->IsAnyJobPrintable({0, 1}));
  // An index without a job adds nothing to the answer, so the master alone leaves it false.
  EXPECT_FALSE(manager->IsAnyJobPrintable({0, -1}));

  manager->SetImposeCanModifyJob(1, true);
  // The first answer stays here as well, since the manager passes it on to the job's record.
  manager->SetImposeCanModifyJob(1, false);
  EXPECT_TRUE(manager->ImposeCanModifyJob(1));
  EXPECT_TRUE(manager->IsImposeCanModifyJobUpdated(1));
}

TEST_F(JobManagerTest, Imposable) {
  // A job without a type can be imposed even when it is read-only and has no status.
  QVJob* untyped = Add(L"U", L"");
  untyped->m_bReadOnlyJob = true;
  QVJob* pdf = Add(L"P", L"PDF");
  // The type is accepted in capitals, but the status must match exactly: Done Spooling is refused
  // here, and done spooling passes at the end of the test.
  pdf->m_szSettings = {{L"status", L"Done Spooling"}};
  QVJob* ready = Add(L"R", L"pcl");
  ready->m_szSettings = {{L"status", L"done spooling"}};
  EXPECT_TRUE(manager->IsJobImposable(0));
  EXPECT_FALSE(manager->IsJobImposable(1));
  EXPECT_FALSE(manager->IsJobImposable(2));
  // The status alone is not enough for a pcl job; it becomes imposable only once variable data is
  // disabled for it.
  ready->m_bDVDisabled = true;
  EXPECT_TRUE(manager->IsJobImposable(2));
  pdf->m_szSettings = {{L"status", L"done spooling"}};
  EXPECT_TRUE(manager->IsJobImposable(1));
}

TEST_F(JobManagerTest, ListFlags) {
  Add(L"A")->m_bImposedJob = true;
  Add(L"B")->m_bArchived = true;
  // An empty list answers false, while a list whose indices name no job answers true. Callers must
  // not treat the two alike. For real jobs all have to meet the condition, so adding B turns the
  // answer to false.
  EXPECT_FALSE(manager->GetJobsImposeFlag({}));
  EXPECT_FALSE(manager->GetJobsVDPFlag({}));
  EXPECT_TRUE(manager->GetJobsImposeFlag({-1, 9}));
  EXPECT_TRUE(manager->GetJobsVDPFlag({-1, 9}));
  EXPECT_TRUE(manager->GetJobsImposeFlag({0}));
  EXPECT_FALSE(manager->GetJobsImposeFlag({0, 1}));
  manager->GetJob(0)->m_bVDPJob = true;
  EXPECT_TRUE(manager->GetJobsVDPFlag({0}));
  EXPECT_FALSE(manager->GetJobsVDPFlag({0, 1}));  // no master value for the second job

  // The list starts with four entries to show that the call fits it to the three indices asked
  // for. An index without a job gets true, here and in the gradation flags below.
  std::vector<bool> flags{true, true, true, true};
  manager->GetJobsReadOnlyFlags({-1, 1, 0}, flags);
  EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
  manager->GetJob(0)->m_szSettings = {{L"ZQGradation", L"TRUE"}};
  manager->GetJobsGradationFlags({0, 1, 5}, flags);
  EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
}

TEST_F(JobManagerTest, LocalArchivesUseTheLastArchivedJobsFolder) {
  const String folder = wxFileName::CreateTempFileName(L"qvjobs");
  // CreateTempFileName creates a file with the new name, and a folder of that name can be made
  // only after the file is gone.
  ASSERT_TRUE(wxRemoveFile(folder));
  ASSERT_TRUE(wxMkdir(folder));
  const String file = wxFileName::CreateTempFileName(L"qvjobsfile");
  QVJob* present = Add(L"A");
  QVJob* missing = Add(L"B");
  QVJob* aFile = Add(L"C");
  for (QVJob* j : {present, missing, aFile}) j->m_bArchived = j->m_bLocalArchive = true;
  // The trailing slash must not hide the folder.
  present->m_strLocalArchivePath = folder + L"/";
  missing->m_strLocalArchivePath = folder + L"/gone";
  // Something does exist at this path, but a file is not accepted as an archive folder.
  aFile->m_strLocalArchivePath = file;
  EXPECT_TRUE(manager->IsLocalArchivedJobExists(0));
  EXPECT_FALSE(manager->IsLocalArchivedJobExists(2));
  // The order of the indices changes the answer. With 0, 1 the missing folder of job 1 comes last
  // and gives false; with 1, 0 the existing folder of job 0 comes last and gives true.
  EXPECT_FALSE(manager->DoLocalArchivesExist({0, 1}));
  EXPECT_TRUE(manager->DoLocalArchivesExist({1, 0}));
  EXPECT_FALSE(manager->DoLocalArchivesExist({}));
  // This question looks only at the flags, so job 1 counts although its folder is missing, and
  // index 5 is passed over.
  EXPECT_TRUE(manager->IsAnyLocalArchivedJob({5, 1}));
  wxRmdir(folder);
  wxRemoveFile(file);
}

TEST_F(JobManagerTest, SelectedJobs) {
  QVJob* a = Add(L"A");
  QVJob* b = Add(L"B");
  a->m_strJobStatus = L"done printing";
  a->m_szSettings = {{L"EngineSpineWidth", L"5"}};
  b->m_szSettings = {{L"EngineSpineWidth", L"5"}};
  // GetDocSize gives a reference to the record's own text, so the test can assign through it.
  // GetPresetName is used in the same way below.
  a->GetDocSize() = L"A4";
  b->GetDocSize() = L"A4";
  // The selection is kept in the model and gives indices into the manager's list.
  model->SetSelectedJobs({0, 1});
  String text = L"unchanged";
  manager->GetSelectedJobStatusText(text);
  EXPECT_EQ(text, L"Printed");
  String width;
  EXPECT_TRUE(manager->GetSelectedJobsSpineWidth(width));
  EXPECT_EQ(width, L"5");
  EXPECT_TRUE(manager->HaveSelectedJobsSpineWidth());
  // Index -1 stands for the selected jobs here: they share A4, so that is the answer. When they
  // differ, as further down, it is empty.
  EXPECT_EQ(manager->GetJobDocSize(-1), L"A4");

  b->m_szSettings = {{L"EngineSpineWidth", L"7"}};
  b->GetDocSize() = L"A3";
  EXPECT_FALSE(manager->GetSelectedJobsSpineWidth(width));
  // When the widths differ, the caller's text must keep its old value, so only the returned flag
  // tells whether it is valid.
  EXPECT_EQ(width, L"5");
  EXPECT_EQ(manager->GetJobDocSize(-1), L"");

  // With nothing selected the status text is not touched, yet the question about the spine width
  // still gives true.
  model->SetSelectedJobs({});
  text = L"unchanged";
  manager->GetSelectedJobStatusText(text);
  EXPECT_EQ(text, L"unchanged");
  EXPECT_TRUE(manager->HaveSelectedJobsSpineWidth());

  a->GetPresetName() = L"Fast";
  // A preset name that is only the marker from MakeEmptyString is left out of the list.
  b->GetPresetName() = MakeEmptyString();
  std::vector<String> names;
  manager->GetJobPresetNames(names);
  EXPECT_EQ(names, (std::vector<String>{L"Fast"}));
}

TEST_F(JobManagerTest, SpecialtyColorantKeys) {
  // Both *ZQColorant2Rip entries go, since colorant 2 has no area entry, and the duplicate shows
  // that not only the first is removed. Colorant 1 has an area but no Rip entry, so an empty one
  // is appended at the end.
  Pairs list = {{L"*ZQColorant1Area", L"none"}, {L"*ZQColorant2Rip", L"True"}, {L"*Other", L"x"},
                {L"*ZQColorant2Rip", L"Again"}};
  manager->NormalizeSpecialtyColorantKeys(list);
  EXPECT_EQ(list, (Pairs{{L"*ZQColorant1Area", L"none"}, {L"*Other", L"x"}, {L"*ZQColorant1Rip", L""}}));
  // The area None turns the True of colorant 1 into False in its place. Colorant 2 has a real
  // area, Spot, and keeps its True.
  list = {{L"*ZQColorant1Area", L"None"}, {L"*ZQColorant1Rip", L"True"}, {L"*ZQColorant2Area", L"Spot"},
          {L"*ZQColorant2Rip", L"True"}};
  manager->NormalizeSpecialtyColorantKeys(list);
  EXPECT_EQ(list, (Pairs{{L"*ZQColorant1Area", L"None"}, {L"*ZQColorant1Rip", L"False"},
                         {L"*ZQColorant2Area", L"Spot"}, {L"*ZQColorant2Rip", L"True"}}));
}

TEST_F(JobManagerTest, PaperCatalogKeysComeOnlyFromTheModelsJobValues) {
  Add(L"A");
  // The description has neither paper-catalog setting: nothing is added, and a
  // size name of -1 is emptied.
  Pairs list = {{L"*PageSize", L"A4"}, {L"*ZQSizeName", L"-1"}};
  manager->AddPaperCatalogKeys(0, list);
  EXPECT_EQ(list, (Pairs{{L"*PageSize", L"A4"}, {L"*ZQSizeName", L""}}));
  // A manager without a model must return from both calls with the list untouched; even the -1,
  // which is emptied above, stays.
  JobManager without(nullptr, 1);
  Pairs untouched = {{L"*ZQSizeName", L"-1"}};
  without.AddPaperCatalogKeys(0, untouched);
  without.NormalizeSpecialtyColorantKeys(untouched);
  EXPECT_EQ(untouched, (Pairs{{L"*ZQSizeName", L"-1"}}));
}

// ---- password cipher ----------------------------------------------------------------------

std::string Hex(const std::vector<unsigned char>& bytes) {
  // The digits are upper case and the high half of each byte comes first, the same form as the
  // cipher text that the manager stores.
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char b : bytes) {
    s.push_back(digits[b >> 4]);
    s.push_back(digits[b & 15]);
  }
  return s;
}

// The result has exactly the size asked for. Shorter text leaves zero bytes at the end, an odd
// last digit is ignored, and longer text is cut.
std::vector<unsigned char> Unhex(const std::string& hex, std::size_t size) {
  std::vector<unsigned char> out(size, 0);
  for (std::size_t i = 0; i < size && 2 * i + 1 < hex.size(); ++i)
    out[i] = static_cast<unsigned char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  return out;
}

// The expected cipher text, straight from the library: the text, a zero byte
// and p bytes of p - 1 to a whole number of blocks (AES-256-CBC); PKCS padding
// (DES-ECB).
std::string ReferenceCipher(bool aes, const std::string& key, const std::string& iv, const std::string& clear) {
  std::vector<unsigned char> in(clear.begin(), clear.end());
  const EVP_CIPHER* cipher = nullptr;
  EVP_CIPHER* fetched = nullptr;
  if (aes) {
    in.push_back(0);
    // For s3cret the text and the zero byte make 7 bytes, so p is 9 and nine bytes of value 8 fill
    // the block of 16. When the length is already a multiple of 16, a whole block is added.
    const std::size_t p = 16 - in.size() % 16;
    in.insert(in.end(), p, static_cast<unsigned char>(p - 1));
    cipher = EVP_aes_256_cbc();
  } else {
    // Here the value of the padding bytes is p itself: the 6 bytes of s3cret get two bytes of
    // value 2.
    const std::size_t p = 8 - in.size() % 8;
    in.insert(in.end(), p, static_cast<unsigned char>(p));
    // OpenSSL 3 keeps DES in its legacy provider. Loading a provider by hand stops the default one
    // from loading by itself, so it is loaded here as well; the other algorithms need it.
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    fetched = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
    cipher = fetched;
  }
  // Without DES the function gives an empty text, so the comparison in the test fails and the
  // calls below never see a null cipher.
  if (!cipher) return std::string();
  const auto k = Unhex(key, aes ? 32 : 8);
  const auto v = Unhex(iv, 16);
  std::vector<unsigned char> out(in.size() + 32);
  int n = 0, tail = 0;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // ECB has no chaining, so no chain block is passed for DES.
  EVP_EncryptInit_ex(ctx, cipher, nullptr, k.data(), aes ? v.data() : nullptr);
  // The input is already padded by hand. With the library's own padding left on, one more block
  // would be added and the texts would differ.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EVP_EncryptUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
  EVP_EncryptFinal_ex(ctx, out.data() + n, &tail);
  EVP_CIPHER_CTX_free(ctx);
  // Only the fetched DES cipher has to be released. For AES this pointer is null, which the call
  // accepts.
  EVP_CIPHER_free(fetched);
  out.resize(static_cast<std::size_t>(n + tail));
  return Hex(out);
}

// These are 64 and 32 hex digits, so 32 bytes of key and one chain block of 16 bytes, as
// AES-256-CBC needs them.
const char kServerKey[] = "00112233445566778899AABBCCDDEEFF102132435465768798A9BACBDCEDFE0F";
const char kServerChain[] = "0F0E0D0C0B0A09080706050403020100";

// The key takes the whole way from the server's attributes through QVServer to the manager. The
// model is a raw pointer taken from the server, so the server must outlive the manager; the order
// of the members ensures this, since the manager is destroyed first.
class PasswordCipher : public ::testing::Test {
 protected:
  void SetUp() override {
    table = std::make_unique<qvtest::FakeTable>(25);
    table->server.serverData =
        "Demo1" + std::string(qvtest::Fixture("qvmanager/password.ppd").utf8_str());
    // The attributes must be in place before RunInitInfo, which reads the server's data; the model
    // and its key are taken from the server only after that.
    table->server.attributes["ZQOEMEncryptKey_Algo"] = kServerKey;
    table->server.attributes["ZQOEMEncryptKey_Algo_Extra"] = kServerChain;
    server = std::make_unique<QVServer>(0, table->get());
    ASSERT_TRUE(server->RunInitInfo());
    model = server->GetControlInfos()[0];
    ASSERT_NE(model, nullptr);
    // Enciphering depends on this flag in the description. Without it the tests below would fail
    // for a reason that has nothing to do with the cipher.
    ASSERT_TRUE(model->HasFlag(L"*ZQEngAuthPwd", L"Encrypt"));
    key = server->GetModelExtras(model)->oemKey;
    chain = server->GetModelExtras(model)->oemIV;
    manager = std::make_unique<JobManager>(model, 1);
  }
  // Only an option that the description has already put into the list is changed; none is added.
  void SetSelector(const wchar_t* value) {
    for (StringPair& p : model->m_szZQSpecialOptions)
      if (p.key == L"*UseSpecialAlgorithm") p.value = value;
  }
  // A new list is built on each call, with one setting that is no password, one filled password
  // and one empty password. Tests can therefore change their copy and still compare it with the
  // original.
  Pairs Settings() const {
    return {{L"*ZQUserAuthName", L"alice"}, {L"*ZQEngAuthPwd", L"s3cret"}, {L"*ZQSecurePrintPwd", L""}};
  }
  std::unique_ptr<qvtest::FakeTable> table;
  std::unique_ptr<QVServer> server;
  ZQControlInfo* model = nullptr;
  std::unique_ptr<JobManager> manager;
  String key, chain;
};

TEST_F(PasswordCipher, TheServersKeyEnciphersPasswordsAsTheLibraryDoes) {
  EXPECT_EQ(key, kServerKey);
  EXPECT_EQ(chain, kServerChain);
  // The model holds the server's key too: stored jobs encipher with it.
  String modelKey, modelChain;
  model->GetEncryptKey(modelKey);
  model->GetEncryptIV(modelChain);
  EXPECT_EQ(modelKey, kServerKey);
  EXPECT_EQ(modelChain, kServerChain);
  Pairs list = Settings();
  ASSERT_TRUE(manager->EncipherPasswordSettings(list, key, chain));
  // The list is changed in place, and the marker pair is appended to its three entries. The check
  // stops the test before the lines below index the list.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], StringPair(L"*ZQUserAuthName", L"alice"));
  EXPECT_EQ(std::string(list[1].value.utf8_str()), ReferenceCipher(true, kServerKey, kServerChain, "s3cret"));
  EXPECT_EQ(list[2].value, L"");
  EXPECT_EQ(list[3], StringPair(L"*ZQEngAuthPwdEncrypted", L"True"));
  String back;
  DecryptTextAes(key, chain, list[1].value, back);
  EXPECT_EQ(back, L"s3cret");
}

TEST_F(PasswordCipher, DesSelection) {
  if (!IsDesAvailable()) GTEST_SKIP() << "DES is not available from the cryptography library";
  SetSelector(L"1");
  Pairs list = Settings();
  // The key has 16 hex digits, the 8 bytes of a DES key. The empty chain text is no error, because
  // this cipher does not use one.
  ASSERT_TRUE(manager->EncipherPasswordSettings(list, L"0123456789ABCDEF", L""));
  EXPECT_EQ(std::string(list[1].value.utf8_str()), ReferenceCipher(false, "0123456789ABCDEF", "", "s3cret"));
  EXPECT_EQ(list.back(), StringPair(L"*ZQEngAuthPwdEncrypted", L"True"));
}

TEST_F(PasswordCipher, OnlyEmptyPasswordsGiveAnEmptyMarker) {
  Pairs list = {{L"*ZQSecurePrintPwd", L""}};
  // With nothing to encipher the call still succeeds, but the marker stays empty instead of True,
  // so nobody tries to decipher the empty value.
  EXPECT_TRUE(manager->EncipherPasswordSettings(list, key, chain));
  EXPECT_EQ(list, (Pairs{{L"*ZQSecurePrintPwd", L""}, {L"*ZQEngAuthPwdEncrypted", L""}}));
}

TEST_F(PasswordCipher, WithoutAUsableKeyNoPasswordLeaves) {
  struct {
    // Besides missing keys, the cases cover a key that is not hex text, a chain block that is not
    // hex text and the selector 3, which gives no result even with a key in hex.
    const wchar_t* selector;
    const wchar_t* key;
    const wchar_t* chain;
  } cases[] = {{L"2", L"", L""},
               {L"2", L"0000000000000000000000000000000000000000000000000000000000000000", L""},
               {L"2", L"not hex at all", L""},
               {L"2", L"00112233", L"zz"},
               {L"3", L"00112233", L""}};
  for (const auto& c : cases) {
    SetSelector(c.selector);
    Pairs list = Settings();
    // On failure the password is emptied and not left in clear, and the marker is empty too. The
    // list can still be sent without revealing the password, and the user name is not affected.
    EXPECT_FALSE(manager->EncipherPasswordSettings(list, c.key, c.chain)) << c.key;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], StringPair(L"*ZQUserAuthName", L"alice"));
    EXPECT_EQ(list[1], StringPair(L"*ZQEngAuthPwd", L""));
    EXPECT_EQ(list[3], StringPair(L"*ZQEngAuthPwdEncrypted", L""));
  }
}

TEST_F(PasswordCipher, WithTheSwitchOffNothingChanges) {
  for (StringPair& p : model->m_szZQSpecialOptions)
    if (p.key == L"*ZQOEMUseQVEncrypt") p.value = L"true";
  Pairs list = Settings();
  // The value true counts as success although nothing is enciphered: the password stays as given,
  // and not even the marker pair is added.
  EXPECT_TRUE(manager->EncipherPasswordSettings(list, key, chain));
  EXPECT_EQ(list, Settings());
}

}  // namespace

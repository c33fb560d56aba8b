// Checked values from the office view: silent resolution of settings it does
// not show, the conflict dialog with its rollback, the booklet rules and the
// host notification; mixed media switched off by the office view.
#include "tests/quillset/officeview/model/OfficeTestEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/JobManager.h"
#include "tests/support/ModelAccess.h"

using namespace officetest;

TEST_F(OfficeTest, AValueItAlreadyHasChangesNothingAndTellsNobody) {
  Start();
  KeyValuePairList changes;
  EXPECT_EQ(office->SetValue(L"*ZQDuplex", L"None", changes), 0);
  EXPECT_EQ(Notifications(), 0);
  EXPECT_FALSE(office->ValueDiffers(L"*ZQDuplex", L"None"));
  EXPECT_TRUE(office->ValueDiffers(L"*ZQDuplex", L"Long"));
  EXPECT_TRUE(office->ValueDiffers(L"*ZQAccountShowLast", L"False"));  // no office control: the job's value
  EXPECT_EQ(office->SetValue(L"*ZQStaple", L"TopLeft", changes), 0);
  EXPECT_EQ(Notifications(), 1);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OfficeTest, ConflictsWithSettingsItDoesNotShowResolveSilently) {
  Start();
  ASSERT_EQ(Current(L"*ZQAccountShowLast"), L"True");
  KeyValuePairList changes;
  EXPECT_EQ(office->SetValue(L"*ZQDuplex", L"Long", changes), 0);
  EXPECT_EQ(Current(L"*ZQDuplex"), L"Long");
  EXPECT_EQ(Current(L"*ZQAccountShowLast"), L"False");
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OfficeTest, AShownConflictAsksAndCancelRollsBack) {
  Start();
  KeyValuePairList changes;
  ASSERT_EQ(office->SetValue(L"*ZQStaple", L"TopLeft", changes), 0);
  // Short edge against the staple: the dialog is cancelled.
  dialogs.answers = {officeview::kAnswerCancel};
  EXPECT_EQ(office->SetValue(L"*ZQDuplex", L"Short", changes), QVUIOfficeSession::kConflictA);
  EXPECT_TRUE(changes.empty());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0], "conflict|Conflict|1");
  EXPECT_EQ(Current(L"*ZQDuplex"), L"None");
  EXPECT_EQ(Current(L"*ZQStaple"), L"TopLeft");

  // OK: the resolution is reported to the caller.
  dialogs.answers = {officeview::kAnswerOK};
  EXPECT_EQ(office->SetValue(L"*ZQDuplex", L"Short", changes), 0);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].key, L"*ZQStaple");
  EXPECT_EQ(Current(L"*ZQDuplex"), L"Short");
  EXPECT_NE(Current(L"*ZQStaple"), L"TopLeft");
}

TEST_F(OfficeTest, WithoutAskingAShownConflictGivesTheSettersAnswer) {
  Start();
  KeyValuePairList changes;
  ASSERT_EQ(office->SetValue(L"*ZQStaple", L"TopLeft", changes), 0);
  ASSERT_TRUE(QVUIOfficeSession::IsConflict(Model().SetCurrentValue(L"*ZQDuplex", L"Short")));
  EXPECT_TRUE(QVUIOfficeSession::IsConflict(office->ResolveConflicts(L"*ZQDuplex", L"Short", changes, false)));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OfficeTest, TheBookletSwitchSetsAndResetsTheCovers) {
  Start(sessiontest::Pairs({{"*ZQBookCoverTray", "Tray2"}}));
  KeyValuePairList changes;
  ASSERT_EQ(office->SetValue(L"*ZQRIPBooklet", L"True", changes), 0);
  EXPECT_EQ(Current(L"*ZQRIPBooklet"), L"True");
  EXPECT_EQ(Value(L"*ZQRIPBooklet"), L"Saddle");
  EXPECT_EQ(Current(L"*ZQBookFrCover"), L"Both");
  EXPECT_EQ(Current(L"*ZQBookBkCover"), L"Both");
  EXPECT_EQ(Current(L"*ZQBookCoverEnabled"), L"True");
  EXPECT_EQ(Current(L"*ZQBookCoverTray"), L"Tray2");
  EXPECT_EQ(Notifications(), 1);
  ASSERT_FALSE(host.frameCalls.empty());
  EXPECT_EQ(host.frameCalls.back().first, 1);
  for (const StringPair& p : host.frameCalls.back().second) EXPECT_NE(p.key, L"*ZQMMCover");

  // Another change while the booklet is on runs the rules again.
  const std::size_t calls = host.frameCalls.size();
  ASSERT_EQ(office->SetValue(L"*ZQDuplex", L"Long", changes), 0);
  EXPECT_GT(host.frameCalls.size(), calls);
  EXPECT_EQ(Current(L"*ZQBookFrCover"), L"Both");

  ASSERT_EQ(office->SetValue(L"*ZQRIPBooklet", L"False", changes), 0);
  EXPECT_EQ(Current(L"*ZQBookFrCover"), L"None");
  EXPECT_EQ(Current(L"*ZQBookBkCover"), L"None");
  EXPECT_EQ(Current(L"*ZQBookCoverEnabled"), L"False");
  EXPECT_EQ(Current(L"*ZQBookCoverTray"), L"Auto");
}

namespace {

// A job of a printer with mixed media that came with a range: the range in
// the shared list and the job's, the job's in-use switch locked as the job
// manager locks it for such a job.
void GiveTheJobARange(QVUISession& session) {
  ZQControlInfo& model = qvtest::EditModel(session);
  ZQMixedMediaSettings* lists = model.GetMixedMediaInfo()->GetSettings();
  // An entry of the shared list is the jobs' as well.
  ASSERT_GE(lists->AddEntry(MMPageRange, {{"*ZQMediaType", "Coated"}}, "2-3", false, 0, -1), 0);
  ASSERT_GE(lists->GetList(0)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Coated"}}), 0);
  model.UpdateMixedMediaInUseKeys();
  session.GetJobManager()->EvaluateJobs({0});
  bool enabled = true;
  ASSERT_GE(model.IsEnabledForJob(0, L"*ZQMMInUse", enabled), 0);
  ASSERT_FALSE(enabled);
}

// What the job is stored with: its mixed-media keys.
std::vector<std::string> StoredMixedMedia(QVUISession& session) {
  session.SaveJobs();
  KeyValuePairList job;
  session.GetJobSettings(0, job);
  std::vector<std::string> keys;
  for (const StringPair& p : job)
    if (p.key.StartsWith(L"RangeNum") || p.key == L"*ZQMMInUse") keys.push_back(Utf8(p.key) + "=" + Utf8(p.value));
  return keys;
}

}  // namespace

// The booklet switched off and the host's settings taken back both switch
// mixed media off: the job is stored without the range the list dropped.
TEST_F(OfficeTest, MixedMediaSwitchedOffByTheBookletLeavesTheJobWithoutEntries) {
  Start(KeyValuePairList(), "demo.ppd");
  GiveTheJobARange(*session);
  ASSERT_EQ(StoredMixedMedia(*session), (std::vector<std::string>{"*ZQMMInUse=True", "RangeNum0=2-3"}));
  KeyValuePairList changes;
  ASSERT_EQ(office->SetValue(L"*ZQRIPBooklet", L"Saddle", changes), 0);
  ASSERT_EQ(office->SetValue(L"*ZQRIPBooklet", L"None", changes), 0);
  EXPECT_EQ(Model().GetMixedMediaInfo()->GetSettings()->GetList(-1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Coated"}}), -1);
  EXPECT_EQ(StoredMixedMedia(*session), std::vector<std::string>{"*ZQMMInUse=False"});
}

TEST_F(OfficeTest, MixedMediaSwitchedOffByTakingTheHostsSettingsLeavesTheJobWithoutEntries) {
  Start(KeyValuePairList(), "demo.ppd");
  GiveTheJobARange(*session);
  office->ResetToJobSettings(false);
  EXPECT_EQ(Model().GetMixedMediaInfo()->GetSettings()->GetList(-1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Coated"}}), -1);
  EXPECT_EQ(StoredMixedMedia(*session), std::vector<std::string>{"*ZQMMInUse=False"});
}

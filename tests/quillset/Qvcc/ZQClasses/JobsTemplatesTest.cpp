// Job templates through the model, per-job preset identity and snapshots.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "tests/support/TestEnv.h"
#include "tests/quillset/Qvcc/ZQClasses/HostileTexts.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

namespace {

// Puts a fresh template record in place of the one the set-up after loading makes, so each test
// starts from a record of its own. A null model is passed through for the caller to assert.
std::unique_ptr<ZQControlInfo> TemplatePrinter() {
  auto m = JobsPrinter();
  if (m) m->AdoptRecord(std::make_unique<ZQJobTemplateInfo>(m.get()));
  return m;
}

// Drops the result code and returns just the list, so callers that need an entry have to assert
// it. Kind 2 is the default; the server preset is read with kind 3.
KeyValuePairList Settings(ZQControlInfo& m, const char* name, int kind = 2) {
  KeyValuePairList out;
  m.GetTemplateSettings(name, out, kind);
  return out;
}

TEST(ModelTemplates, WithoutRecordEveryOperationFails) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->GetJobTemplateInfo()) << "the set-up after loading makes the record";
  // The null pointer's type tells AdoptRecord which record is meant, so this takes the template
  // record away again. The forwards below must then fail, not reach through a missing record.
  m->AdoptRecord(std::unique_ptr<ZQJobTemplateInfo>());
  int kind = 2;
  EXPECT_EQ(m->SaveJobTemplate("A", "t", 0, {}, false, kind), ZQ_FAILED);
  EXPECT_EQ(m->RemoveTemplate("A", kind), ZQ_FAILED);
  int server = 3;
  String stamp;
  EXPECT_EQ(m->SetServerPresetWithExtras("S", stamp, {}, {}, {}, {}, {}, {}, server), ZQ_FAILED);
  std::vector<String> names;
  EXPECT_EQ(m->GetTemplateNamesOfKind(names, 2), ZQ_FAILED);
  // A yes-or-no query has no failure code; without a record it just answers no.
  EXPECT_FALSE(m->HasKindTwoTemplate("A"));
}

TEST(ModelTemplates, SaveWithTimeStampAndDeviceIndex) {
  auto m = TemplatePrinter();
  ASSERT_TRUE(m);
  int kind = 2;
  // The third argument is the device index. 0 adds no entry, while the 3 used for Dev is stored
  // among the settings as Device_Index.
  ASSERT_EQ(m->SaveJobTemplate("Plain", "2026-12-16", 0, {KeyValuePair("*ZQDuplex", "Long")}, false, kind), ZQ_OK);
  ASSERT_EQ(m->SaveJobTemplate("Dev", "2026-12-16", 3, {KeyValuePair("*ZQDuplex", "Long")}, false, kind), ZQ_OK);
  EXPECT_FALSE(FindIn(Settings(*m, "Plain"), "Device_Index"));
  const KeyValuePairList dev = Settings(*m, "Dev");
  ASSERT_TRUE(FindIn(dev, "Device_Index"));
  EXPECT_EQ(FindIn(dev, "Device_Index")->value, "3");
  String stamp;
  // Lookups ignore case, so "dev" finds Dev and "PLAIN" finds Plain further down. The name list
  // still gives the spelling used when saving, in the order of saving.
  EXPECT_EQ(m->GetTemplateTimeStamp("dev", stamp), ZQ_OK);
  EXPECT_EQ(stamp, "2026-12-16");
  EXPECT_TRUE(m->HasKindTwoTemplate("PLAIN"));
  std::vector<String> names;
  m->GetTemplateNamesOfKind(names, 2);
  EXPECT_EQ(names, std::vector<String>({"Plain", "Dev"}));
}

TEST(ModelTemplates, CredentialsNeverReachATemplateOrTheFile) {
  auto m = TemplatePrinter();
  ASSERT_TRUE(m);
  // Both secrets are put into the model's current values because Built is saved with an empty list
  // and gets its settings from there.
  m->SetCurrentValue("*ZQDSPassword", "s3cret");
  m->SetCurrentValue("*ZQUserAuthPwd", "hunter2");
  int kind = 2;
  // Assembled from the job and handed in by the caller.
  ASSERT_EQ(m->SaveJobTemplate("Built", "t", 0, {}, false, kind), ZQ_OK);
  // The plain *ZQDuplex travels with the logins so the test can tell filtering from a list thrown
  // away whole.
  const KeyValuePairList given = {KeyValuePair("*ZQDSPassword", "s3cret"), KeyValuePair("*ZQDSUserName", "bob"),
                                  KeyValuePair("*ZQUserAuthPwd", "hunter2"), KeyValuePair("*ZQDuplex", "Long")};
  ASSERT_EQ(m->SaveJobTemplate("Given", "t", 0, given, false, kind), ZQ_OK);
  ASSERT_EQ(m->AddJobTemplate("Added", given, {}), ZQ_OK);
  // Added is replaced before it is read, so the loop below sees the outcome of the replacement.
  ASSERT_EQ(m->ReplaceTemplate("Added", given, {}, kind), ZQ_OK);
  for (const char* name : {"Built", "Given", "Added"}) {
    SCOPED_TRACE(name);
    const KeyValuePairList s = Settings(*m, name);
    EXPECT_FALSE(FindIn(s, "*ZQDSPassword"));
    EXPECT_FALSE(FindIn(s, "*ZQDSUserName"));
    EXPECT_FALSE(FindIn(s, "*ZQUserAuthPwd"));
  }
  EXPECT_EQ(FindIn(Settings(*m, "Given"), "*ZQDuplex")->value, "Long");

  // The server preset, with or without the further server lists.
  int server = 3;
  String stamp;
  const KeyValuePairList attributes = {KeyValuePair("resman timestamp modified", "2026-12-16 10:00")};
  ASSERT_EQ(m->SetServerPreset("Srv", stamp, given, {}, {}, attributes, server), ZQ_OK);
  // Read before the next server preset is set, so the check does not depend on whether two can be
  // held at once.
  EXPECT_FALSE(FindIn(Settings(*m, "Srv", 3), "*ZQDSPassword"));
  // The extras belong to server presets, so kind 2 is refused and the same call passes with kind
  // 3.
  EXPECT_EQ(m->SetServerPresetWithExtras("Extra", stamp, given, {}, {}, attributes, {}, {}, kind), ZQ_FAILED);
  // Emptied so that the value compared below must come from the call that follows. That call takes
  // it from the "resman timestamp modified" attribute and hands it back through stamp.
  stamp.clear();
  ASSERT_EQ(m->SetServerPresetWithExtras("Extra", stamp, given, {}, {}, attributes,
                                         {KeyValuePair("first", "1")}, {KeyValuePair("third", "3")}, server),
            ZQ_OK);
  EXPECT_EQ(stamp, "2026-12-16 10:00");
  const KeyValuePairList extra = Settings(*m, "Extra", 3);
  EXPECT_FALSE(FindIn(extra, "*ZQDSPassword"));
  EXPECT_FALSE(FindIn(extra, "*ZQDSUserName"));
  EXPECT_FALSE(FindIn(extra, "*ZQUserAuthPwd"));
  ASSERT_TRUE(FindIn(extra, "*ZQDuplex"));

  qvtest::TempDir dir;
  const wxString path = dir.File("presets.xml");
  ASSERT_EQ(m->WritePresetsFile(path), ZQ_OK);
  // Searches the raw text for the secret values, not for their keys, so a secret would be found
  // under whatever key it was written. The name Given shows that the templates did reach the file.
  const std::string text = qvtest::ReadFile(path);
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_NE(text.find("Given"), std::string::npos);
}

TEST(ModelTemplates, NoForwardKeepsACredentialHoweverItIsWritten) {
  auto m = TemplatePrinter();
  ASSERT_TRUE(m);
  KeyValuePairList given;
  // Collects the shared credential spellings into one list, which then goes through each forward
  // that stores settings. *ZQDuplex is added last as the entry that has to survive.
  for (const CredentialCase& c : CredentialCases()) given.push_back(KeyValuePair(c.key, c.secret));
  given.push_back(KeyValuePair("*ZQDuplex", "Long"));
  int kind = 2, server = 3;
  String stamp;
  ASSERT_EQ(m->SaveJobTemplate("Saved", "t", 0, given, false, kind), ZQ_OK);
  ASSERT_EQ(m->AddJobTemplate("Added", given, {}), ZQ_OK);
  // AddTemplate gets the list in both places, so the second list is put through the filter as
  // well.
  ASSERT_EQ(m->AddTemplate("Plain", given, given, kind), ZQ_OK);
  ASSERT_EQ(m->AddJobTemplate("Replaced", {}, {}), ZQ_OK);
  ASSERT_EQ(m->ReplaceTemplate("Replaced", given, {}, kind), ZQ_OK);
  ASSERT_EQ(m->SetServerPreset("Srv", stamp, given, {}, {}, {}, server), ZQ_OK);
  // A copy taken now, because another server preset is set on the next line.
  const KeyValuePairList serverPreset = Settings(*m, "Srv", 3);
  ASSERT_EQ(m->SetServerPresetWithExtras("Extra", stamp, given, {}, {}, {}, {}, {}, server), ZQ_OK);
  for (const char* name : {"Saved", "Added", "Plain", "Replaced", "Extra", "Srv"}) {
    SCOPED_TRACE(name);
    // Srv uses the copy made earlier. Of the other names just Extra begins with 'E' and is a
    // server preset, so it is read with kind 3 and the rest with kind 2.
    const KeyValuePairList s = std::string(name) == "Srv" ? serverPreset : Settings(*m, name, name[0] == 'E' ? 3 : 2);
    for (const KeyValuePair& p : s) EXPECT_FALSE(ZQControlInfo::IsCredentialKey(p.key)) << p.key;
    // Without a surviving entry the loop above would pass on an empty list and prove nothing.
    ASSERT_TRUE(FindIn(s, "*ZQDuplex"));
  }
}

TEST(ModelTemplates, RemoveRenameAndUnknownNames) {
  auto m = TemplatePrinter();
  ASSERT_TRUE(m);
  int kind = 2, server = 3;
  ASSERT_EQ(m->AddJobTemplate("One", {KeyValuePair("*ZQDuplex", "Long")}, {}), ZQ_OK);
  // Names clash regardless of case, and a clash has its own result code, distinct from the general
  // failure.
  EXPECT_EQ(m->AddJobTemplate("ONE", {}, {}), ZQ_TITLE_EXISTS);
  EXPECT_EQ(m->AddJobTemplate("", {}, {}), ZQ_FAILED);
  String stamp;
  // Goes to the record directly, past the model's forward, to place a server preset beside the one
  // kind-2 template.
  m->GetJobTemplateInfo()->SetServerPreset("Server", stamp, {KeyValuePair("*ZQDuplex", "Short")}, {}, {}, {}, 3);
  ASSERT_TRUE(m->GetJobTemplateInfo()->HasServerPreset());

  // An unknown kind-2 name changes nothing: the server preset stays.
  EXPECT_EQ(m->RemoveTemplate("Nobody", kind), ZQ_FAILED);
  EXPECT_TRUE(m->GetJobTemplateInfo()->HasServerPreset());
  // The count is 1 although a server preset is held too, so that preset is not part of it.
  EXPECT_EQ(m->GetJobTemplateInfo()->GetTemplateCount(), 1);
  // The new name comes first and the name to look up second; here it is Nobody that cannot be
  // found.
  EXPECT_EQ(m->RenameTemplate("Two", "Nobody", kind), ZQ_FAILED);
  EXPECT_EQ(m->ReplaceTemplate("Nobody", {}, {}, kind), ZQ_FAILED);
  EXPECT_EQ(m->GetTemplateTimeStamp("Nobody", stamp), ZQ_FAILED);

  // Finds One through "one" and renames it, so the removal by "two" below works on the same
  // template.
  EXPECT_EQ(m->RenameTemplate("Two", "one", kind), ZQ_OK);
  EXPECT_TRUE(m->HasKindTwoTemplate("Two"));
  EXPECT_EQ(m->RemoveTemplate("two", kind), ZQ_OK);
  EXPECT_EQ(m->GetJobTemplateInfo()->GetTemplateCount(), 0);
  // For kind 3 the name is not matched: the preset was set as Server and goes all the same.
  EXPECT_EQ(m->RemoveTemplate("anything", server), ZQ_OK);
  EXPECT_FALSE(m->GetJobTemplateInfo()->HasServerPreset());
}

TEST(ModelTemplates, SnapshotAndRestore) {
  auto m = TemplatePrinter();
  ASSERT_TRUE(m);
  m->AddJobTemplate("Kept", {}, {});
  // Beginning a snapshot sets the current templates aside and leaves the model with none, which is
  // why Kept is gone at once and Between starts a new list.
  EXPECT_EQ(m->BeginTemplateSnapshot(), ZQ_OK);
  EXPECT_FALSE(m->HasKindTwoTemplate("Kept"));
  m->AddJobTemplate("Between", {}, {});
  m->BeginTemplateSnapshot();  // the first snapshot goes, "Between" becomes it
  EXPECT_EQ(m->RestoreTemplateSnapshot(), ZQ_OK);
  EXPECT_TRUE(m->HasKindTwoTemplate("Between"));
  EXPECT_FALSE(m->HasKindTwoTemplate("Kept"));
  // A second restore without a new snapshot still succeeds and leaves Between in place.
  EXPECT_EQ(m->RestoreTemplateSnapshot(), ZQ_OK);
  EXPECT_TRUE(m->HasKindTwoTemplate("Between"));
}

TEST(ModelTemplates, PrepareInsertsCatalogNames) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  // The catalog name is inserted directly behind the id it belongs to. F1 turns the two entries
  // into id, Family One, duplex, so the duplex entry moves from position 1 to 2.
  KeyValuePairList with = {KeyValuePair("*ZQPCMID", "F1"), KeyValuePair("*ZQDuplex", "Long")}, mixed;
  m->PrepareTemplateSettings(with, mixed);
  ASSERT_EQ(with.size(), 3u);
  EXPECT_EQ(with[1], KeyValuePair("*ZQPCName", "Family One"));
  // The id -1 has no catalog name; the name entry is still added and carries -1 itself.
  KeyValuePairList none = {KeyValuePair("*ZQPCMID", "-1")};
  m->PrepareTemplateSettings(none, mixed);
  EXPECT_EQ(none[1], KeyValuePair("*ZQPCName", "-1"));
  // Without an id there is nothing to look up, and the list keeps its size.
  KeyValuePairList without = {KeyValuePair("*ZQDuplex", "Long")};
  m->PrepareTemplateSettings(without, mixed);
  EXPECT_EQ(without.size(), 1u);
}

TEST(PresetIdentity, StoredOnceAndSnapshotsModulo65536) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  StartJobs(*m, 2, {0});
  // An identity needs its type: a name alone leaves job 1 without a snapshot, and therefore still
  // open for the store further down.
  m->StorePresetIdentity(1, {KeyValuePair("PresetName", "Glossy")});
  KeyValuePairList got;
  EXPECT_FALSE(m->GetSettingsSnapshot(1, got)) << "no type, nothing stored";

  // Job 0 is the selected one, and clearing leaves an identity on it. Since an identity is stored
  // once, the following store for job 0 has no effect. Job 1 was not selected, so it can still
  // take one.
  m->ClearJobPresetInfo();
  m->StorePresetIdentity(0, {KeyValuePair("PresetName", "Glossy"), KeyValuePair("PresetType", "2")});
  ASSERT_TRUE(m->GetSettingsSnapshot(0, got));
  EXPECT_EQ(FindPairValue(got, "PresetType"), "") << "the cleared identity stays";

  m->StorePresetIdentity(1, {KeyValuePair("PresetName", "Glossy"), KeyValuePair("PresetType", "2"),
                             KeyValuePair("PresetTimestampModified", "t1")});
  got.clear();
  ASSERT_TRUE(m->GetSettingsSnapshot(1, got));
  // The snapshot of the identity holds name, type and modification stamp in this order; the
  // comparison covers the whole list, so an additional entry would fail it.
  EXPECT_EQ(got, KeyValuePairList({KeyValuePair("PresetName", "Glossy"), KeyValuePair("PresetType", "2"),
                                   KeyValuePair("PresetTimestampModified", "t1")}));

  // An empty list is refused and leaves no snapshot. Index 3 lies beyond the two jobs started
  // above and is accepted all the same.
  EXPECT_FALSE(m->StoreSettingsSnapshot(3, {}));
  EXPECT_TRUE(m->StoreSettingsSnapshot(3, {KeyValuePair("a", "b")}));
  got.clear();
  // 65539 is 65536 + 3, so it reaches the slot written as 3. Indexes that differ by a multiple of
  // 65536 share one snapshot.
  ASSERT_TRUE(m->GetSettingsSnapshot(65539, got));
  EXPECT_EQ(got, KeyValuePairList({KeyValuePair("a", "b")}));
  m->ClearSettingsSnapshots();
  EXPECT_FALSE(m->GetSettingsSnapshot(3, got));
}

TEST(PresetIdentity, ChapterKeysAndSmallQueries) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  KeyValuePairList out;
  // Keys are matched with their case: Chapters is taken and chapters is not. RangeNum is passed
  // over as well, and the two entries kept stay in their input order.
  m->CollectChapterSettings({KeyValuePair("Chapters", "1,5"), KeyValuePair("chapters", "x"),
                             KeyValuePair("RangeNum", "2"), KeyValuePair("FinishPageRange", "1-3")},
                            out);
  EXPECT_EQ(out, KeyValuePairList({KeyValuePair("Chapters", "1,5"), KeyValuePair("FinishPageRange", "1-3")}));
  // Starts with a text so that the check can tell a call that writes the string from one that
  // leaves it alone.
  String key = "x";
  m->GetAPPEKey(key);
  EXPECT_EQ(key, "");
  EXPECT_FALSE(m->UsesSpecialAlgorithm());
  // The presence of the key decides, not its value: even "False" switches the algorithm on.
  m->m_szZQSpecialOptions.push_back(StringPair("*UseSpecialAlgorithm", "False"));
  EXPECT_TRUE(m->UsesSpecialAlgorithm());
  // A negative job index names no job, and the query answers no.
  EXPECT_FALSE(m->IsMixedMediaInUseForJob(-1));
}

}  // namespace

namespace {

TEST(MemberForwards, WatermarksScalingAndVersion) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  // Before a watermark record is adopted the forwards answer with null and a failure code.
  EXPECT_EQ(m->NewWatermark(), nullptr);
  String value;
  EXPECT_EQ(m->GetWatermarkValue(1, value), ZQ_FAILED);
  // The two constructor flags come back through the next two queries: the first as the colour
  // device, the second as the PDL flag.
  m->AdoptRecord(std::make_unique<ZQWatermarkInfo>(m.get(), true, false));
  EXPECT_TRUE(m->IsWatermarkColorDevice());
  EXPECT_FALSE(m->IsWatermarkPDLFlagSet());
  ZQWatermark* w = m->NewWatermark();
  ASSERT_TRUE(w);
  w->m_strText = "COPY";
  m->AddWatermark(w);
  // Positions count from 1. The same pointer comes back, so the model holds the object it was
  // given and not a copy; 0 and 2 fall outside the one entry.
  EXPECT_EQ(m->GetWatermark(1), w);
  EXPECT_EQ(m->GetWatermark(0), nullptr);
  EXPECT_EQ(m->GetWatermark(2), nullptr);
  EXPECT_EQ(m->GetWatermarkValue(1, value), ZQ_OK);
  // With the single watermark deleted, the option list of *ZQ_WATERMARK must shrink to "0" again.
  // w is not used past this point.
  m->DeleteWatermark(1);
  std::vector<String> options;
  m->GetOptionKeys("*ZQ_WATERMARK", options);
  EXPECT_EQ(options, std::vector<String>({"0"}));

  EXPECT_EQ(m->GetScalingKey(), "*ZQFitToPrint");
  EXPECT_TRUE(m->IsScalingKey("*ZQFitToPrint"));
  EXPECT_FALSE(m->IsScalingKey(""));
  EXPECT_FALSE(m->IsCMYKValue("CMYK")) << "no colour expert";
  // The version is looked up among the model's key values under the plain key "version", without a
  // star.
  m->m_szZQKeyValues.push_back(StringPair("version", "12"));
  EXPECT_EQ(m->GetKeyValueVersion(), "12");

  m->AdoptRecord(std::make_unique<ZQJobTemplateInfo>(m.get()));
  String stamp;
  int kind = 2, server = 3;
  // This forward also takes the server kind and refuses kind 2, so the preset checked below comes
  // from the second call.
  EXPECT_EQ(m->SetServerPreset("S", stamp, {}, {}, {}, {}, kind), ZQ_FAILED);
  EXPECT_EQ(m->SetServerPreset("S", stamp, {KeyValuePair("*ZQDSPassword", "pw"), KeyValuePair("*ZQDuplex", "Long")},
                               {}, {}, {KeyValuePair("resman timestamp modified", "t9")}, server),
            ZQ_OK);
  EXPECT_EQ(stamp, "t9");
  KeyValuePairList preset;
  m->GetTemplateSettings("S", preset, server);
  EXPECT_FALSE(FindIn(preset, "*ZQDSPassword"));
  EXPECT_TRUE(FindIn(preset, "*ZQDuplex"));
}

}  // namespace

// ---- the credential rule: a PIN the description flags "Password" ----------------------------

namespace {

// The production printer with a release PIN under a key no list of logins
// knows: only the description's "Password" flag makes it a secret.
const char kPinLines[] =
    "\n*%ZqnFlags *ZQJobPIN Opsdesk|Password|Numeric\n*%ZqnGroup x KDAccount/Account:\n"
    "*%ZqnJobNote *ZQJobPIN/Release PIN: 8: PIN\n";

// Loads the fixture's description with the PIN lines appended. It also returns null when the load
// worked but no control came of them; otherwise the tests could pass simply because there was no
// PIN to leak.
std::unique_ptr<ZQControlInfo> PinPrinter() {
  ModelOptions o;
  o.convert = true;
  o.initialize = true;
  ZQResult r = ZQ_FAILED;
  auto m = LoadPpd(qvtest::ReadFile(qvtest::Fixture("ppd/jobs_printer.ppd")) + kPinLines, o, &r);
  if (r != ZQ_OK || !m->FindControl(L"*ZQJobPIN")) return nullptr;
  m->AdoptRecord(std::make_unique<ZQJobTemplateInfo>(m.get()));
  return m;
}

// Looks for the text inside keys and values alike, so a PIN embedded in a longer value or moved to
// another key is found too.
bool Holds(const KeyValuePairList& list, const char* text) {
  for (const KeyValuePair& p : list)
    if (p.value.Contains(text) || p.key.Contains(text)) return true;
  return false;
}

mode_t FileMode(const wxString& path) {
  struct stat st;
  // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. A
  // failed stat gives 0, which differs from the expected 0600, so a file that was not written
  // fails the check.
  return ::stat(path.fn_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST(CredentialRule, ThePasswordFlagMakesAnyKeyASecretOfTheModel) {
  auto m = PinPrinter();
  ASSERT_TRUE(m);
  EXPECT_FALSE(ZQControlInfo::IsCredentialKey(L"*ZQJobPIN"));  // no key rule names it
  // The model's rule finds the flagged control without its star and with blanks around the key as
  // well.
  for (const wchar_t* key : {L"*ZQJobPIN", L"ZQJobPIN", L" *ZQJobPIN "}) EXPECT_TRUE(m->IsCredential(key)) << key;
  EXPECT_TRUE(m->IsCredential(L"*ZQUserAuthPwd"));
  EXPECT_TRUE(ZQControlInfo::IsCredentialOf(m.get(), L"*ZQJobPIN"));
  // Without a model there is no description to ask, so the key rule alone decides and the PIN is
  // not recognised.
  EXPECT_FALSE(ZQControlInfo::IsCredentialOf(nullptr, L"*ZQJobPIN"));
  // A file name and an account number are not credentials, even though BuildJobSettings leaves
  // them out for some kinds. The near-empty keys must not match a control by accident.
  for (const wchar_t* key : {L"*ZQDuplex", L"*ZQDSFileName", L"*ZQAccountNum", L"", L"*"})
    EXPECT_FALSE(m->IsCredential(key)) << key;
  KeyValuePairList list = {KeyValuePair("ZQJobPIN", "4711"), KeyValuePair("*ZQDuplex", "Long"),
                           KeyValuePair("*DeptPassword", "d3pt")};
  // One pass has to remove both sorts: the unstarred PIN, known through its flag, and another
  // password key. The duplex entry stays.
  m->RemoveCredentials(list);
  EXPECT_EQ(list, KeyValuePairList({KeyValuePair("*ZQDuplex", "Long")}));
}

TEST(CredentialRule, AFlaggedPinReachesNoTemplateFileExportOrOfficePreset) {
  auto m = PinPrinter();
  ASSERT_TRUE(m);
  StartJobs(*m, 1, {0});
  ASSERT_EQ(m->SetCurrentValue("*ZQJobPIN", "4711"), ZQ_OK);
  m->SetCurrentValue("*ZQDuplex", "Long");
  // The job's own list keeps the PIN: the job needs it at the printer.
  KeyValuePairList job, mixed;
  // Kind 0 keeps the flagged PIN and kind 2 leaves it out, with the same current values in the
  // model both times.
  int plain = 0;
  m->BuildJobSettings(job, mixed, {}, &plain, 0);
  EXPECT_TRUE(Holds(job, "4711"));
  int kind = 2;
  // BuildJobSettings adds to what the list already holds, so the PIN from the first call would
  // still be in it.
  job.clear();
  m->BuildJobSettings(job, mixed, {}, &kind, 0);
  EXPECT_FALSE(Holds(job, "4711"));

  // Every way into a template: built from the job, handed in, added, replaced,
  // and the server preset.
  const KeyValuePairList given = {KeyValuePair("*ZQJobPIN", "4711"), KeyValuePair("ZQJobPIN", "4711"),
                                  KeyValuePair("*ZQDuplex", "Long")};
  ASSERT_EQ(m->SaveJobTemplate("Built", "t", 0, {}, false, kind), ZQ_OK);
  ASSERT_EQ(m->SaveJobTemplate("Given", "t", 0, given, false, kind), ZQ_OK);
  ASSERT_EQ(m->AddJobTemplate("Added", given, given), ZQ_OK);
  ASSERT_EQ(m->AddJobTemplate("Replaced", {}, {}), ZQ_OK);
  ASSERT_EQ(m->ReplaceTemplate("Replaced", given, {}, kind), ZQ_OK);
  int server = 3;
  String stamp;
  ASSERT_EQ(m->SetServerPreset("Srv", stamp, given, {}, {}, {}, server), ZQ_OK);
  for (const char* name : {"Built", "Given", "Added", "Replaced"}) {
    SCOPED_TRACE(name);
    const KeyValuePairList s = Settings(*m, name);
    // Value and key are checked separately, since an entry could lose its value and still keep the
    // key.
    EXPECT_FALSE(Holds(s, "4711"));
    EXPECT_FALSE(Holds(s, "ZQJobPIN"));
    EXPECT_TRUE(FindIn(s, "*ZQDuplex"));
  }
  EXPECT_FALSE(Holds(Settings(*m, "Srv", 3), "4711"));

  // The presets file, its export and the settings file: no PIN, and private.
  qvtest::TempDir dir;
  ASSERT_EQ(m->WritePresetsFile(dir.File("presets.xml")), ZQ_OK);
  ASSERT_EQ(m->WritePresetElementsFile(dir.File("export.xml")), ZQ_OK);
  // The pairs are handed in directly, with the PIN starred and unstarred, so the writer itself has
  // to drop both while *ZQDuplex goes through.
  ASSERT_EQ(m->WriteSettingsXml(dir.File("uiconfig.xml"), {{L"UIConfig", L""}, {L"*ZQJobPIN", L"4711"},
                                                            {L"ZQJobPIN", L"4711"}, {L"*ZQDuplex", L"Long"}}),
            ZQ_OK);

  // The office presets of the same model.
  ZQOfficeCtlInfo office(m.get());
  ZQOfficePresetInfo& set = *office.GetPresets();
  int32_t origin = kPresetCustom;
  const std::vector<ZQOfficePresetSetting> officeGiven = {{L"*ZQJobPIN", L"4711", true}, {L"*ZQDuplex", L"Long", true}};
  ASSERT_EQ(set.CreatePreset(L"Office", L"", officeGiven, false, origin, L"", L""), ZQ_OK);
  std::vector<ZQOfficePreset*> presets;
  set.GetCustomPresets(presets);
  // Guards presets[0] below. The pointers lead to the presets the set holds, so a change made
  // through them shows up in what is saved later.
  ASSERT_EQ(presets.size(), 1u);
  for (const ZQOfficePresetSetting& s : presets[0]->m_vSettings) EXPECT_NE(s.key, L"*ZQJobPIN");
  // Updating is a second way in, so the same list with the PIN goes through it once more.
  ASSERT_EQ(set.UpdatePreset(presets[0]->m_strId, L"d", officeGiven), ZQ_OK);
  for (const ZQOfficePresetSetting& s : presets[0]->m_vSettings) EXPECT_NE(s.key, L"*ZQJobPIN");
  // Held however it got there, the files still leave it out.
  presets[0]->m_vSettings.push_back({L"ZQJobPIN", L"4711", true});
  // The entry pushed above went past the filtering of create and update, so from here on it is
  // saving and exporting that must leave the PIN out.
  ASSERT_EQ(set.SaveCustomPresets(dir.File("custom.xml")), ZQ_OK);
  ASSERT_EQ(set.ExportCustomPresets(dir.File("office-export.xml")), ZQ_OK);

  for (const char* file : {"presets.xml", "export.xml", "uiconfig.xml", "custom.xml", "office-export.xml"}) {
    SCOPED_TRACE(file);
    const std::string text = qvtest::ReadFile(dir.File(file));
    EXPECT_EQ(text.find("4711"), std::string::npos);
    // "Long" must be in each file, which shows that the settings were written and the missing PIN
    // is not due to an empty file.
    EXPECT_NE(text.find("Long"), std::string::npos);
    // Read and write for the owner and nothing for group or others.
    EXPECT_EQ(FileMode(dir.File(file)), 0600u);
  }
}

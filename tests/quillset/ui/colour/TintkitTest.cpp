// The colour-management interface over a colour printer with the colour
// expert's settings: reading a job's colour settings, their choices, device
// links and calibration texts from the server, and writing a record back with
// its conflicts resolved silently or through the conflict dialog.
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <utility>

#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/ui/colour/OutputProfileRules.h"
#include "quillset/ui/colour/Tintkit.h"
#include "quillset/ui/containers/ContainerRules.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// The fixture registers its session in the control data under this index, and the tests build
// their kits with the same index, so both must agree for a kit to reach the session.
constexpr int kInstance = 4;
const char kColourPrinter[] = "colour/colour.ppd";

// The server's colour answers, read by the table entries below.
struct ColourServer {
  // A profile that has no entry here makes the calibration request fail with 5, which is how tests
  // reach the fallback to the jobs' calibrations.
  std::map<std::string, std::pair<std::string, std::string>> calibration;  // profile -> (name, time)
  struct JobCalibration {
    // A non-zero status is returned before an out parameter is written, so the lists beside it are
    // then ignored.
    int32_t status = 0;
    // The answer's length is that of names, and times is read with the same index, so times must
    // be at least as long as names.
    std::vector<std::string> names, times;
    // May be shorter than names; the missing entries are answered as 0.
    std::vector<int32_t> expiry;
  };
  std::map<std::string, JobCalibration> jobs;  // job id -> answer
  // One entry for each calibration list request in the order they came, with " ripped" after the
  // job id when the request's flag is non-zero.
  std::vector<std::string> jobCalls;
  KeyValuePairList deviceLinks;
  int32_t deviceLinkStatus = 0;
  std::map<std::string, std::pair<std::vector<std::string>, std::string>> profiles;  // list name -> (names, default)
  std::vector<std::string> profileCalls;
};
// The table entries are plain functions that capture nothing, so they reach the running test's
// answers through this pointer. They use it without a null check, so it must be set for as long as
// a request can come.
ColourServer* g_server = nullptr;

// Copies the text into one calloc block. The block is one unit longer than the text, and that
// zeroed unit ends the string. The pointer goes out with the answer, and nothing here releases it.
QVChar16* Plain(const std::string& text) {
  const std::u16string u = qvtext::ToUtf16(String(text));
  auto* block = static_cast<QVChar16*>(std::calloc(u.size() + 1, sizeof(QVChar16)));
  std::copy(u.begin(), u.end(), block);
  return block;
}

// Looks the profile up by its UTF-8 name. On the failure code 5 both out parameters stay as the
// caller left them.
int32_t CalibrationInfo(void*, const QVChar16* key, QVChar16** name, QVChar16** time) {
  auto it = g_server->calibration.find(qvtest::FakeUtf8(key));
  if (it == g_server->calibration.end()) return 5;
  *name = qvtest::FakeText(it->second.first);
  *time = qvtest::FakeText(it->second.second);
  return 0;
}

int32_t CalibrationList(void*, const QVChar16* id, int32_t flag, QVChar16*** names, QVChar16*** values, int32_t** ids,
                        int32_t* count) {
  const std::string job = qvtest::FakeUtf8(id);
  // Recorded before the status is looked at, so a failing request is counted as well.
  g_server->jobCalls.push_back(job + (flag ? " ripped" : ""));
  // The subscript adds a default entry for an unknown job id, so a job no test has described
  // answers success with a count of 0, not a failure.
  const ColourServer::JobCalibration& c = g_server->jobs[job];
  if (c.status != 0) return c.status;
  *count = static_cast<int32_t>(c.names.size());
  *names = static_cast<QVChar16**>(std::calloc(c.names.size() + 1, sizeof(QVChar16*)));
  *values = static_cast<QVChar16**>(std::calloc(c.names.size() + 1, sizeof(QVChar16*)));
  *ids = static_cast<int32_t*>(std::calloc(c.names.size() + 1, sizeof(int32_t)));
  // The three arrays run in parallel. With names {"A", "C"} and an empty expiry, both ids come
  // back as 0.
  for (std::size_t i = 0; i < c.names.size(); ++i) {
    (*names)[i] = Plain(c.names[i]);
    (*values)[i] = Plain(c.times[i]);
    (*ids)[i] = i < c.expiry.size() ? c.expiry[i] : 0;
  }
  return 0;
}

// A set failure status returns before the array is made, leaving the caller's pointer alone;
// otherwise the whole list is converted, malformed links included, so that sorting those out is
// left to the code under test.
int32_t DeviceLinks(void*, int32_t, KeyValueArray** out) {
  if (g_server->deviceLinkStatus != 0) return g_server->deviceLinkStatus;
  qvmgr::KeyValueVectorToSdmArray(g_server->deviceLinks, out);
  return 0;
}

// Answers one named list. The name is recorded first, so a request for an unknown list shows in
// profileCalls although it returns 9.
int32_t ProfileList(void*, const QVChar16* name, QVChar16*** out, int32_t* count, QVChar16** current) {
  const std::string list = qvtest::FakeUtf8(name);
  g_server->profileCalls.push_back(list);
  auto it = g_server->profiles.find(list);
  if (it == g_server->profiles.end()) return 9;
  *count = static_cast<int32_t>(it->second.first.size());
  *out = static_cast<QVChar16**>(std::calloc(it->second.first.size() + 1, sizeof(QVChar16*)));
  for (std::size_t i = 0; i < it->second.first.size(); ++i) (*out)[i] = Plain(it->second.first[i]);
  *current = qvtest::FakeText(it->second.second);
  return 0;
}

// The conflict dialog: records each call and, when it accepts, applies the
// session's pending resolution as the real dialog's OK does.
class DialogDouble : public TintkitConflictDialog {
 public:
  // The log entry is the title with " shown" or " applied", which lets a test tell a conflict put
  // to the user from one settled silently. A silent call ignores answerOK and goes on to apply.
  bool Resolve(int32_t sessionIndex, wxWindow*, const String& title, bool show) override {
    calls.push_back(std::string(title.utf8_str()) + (show ? " shown" : " applied"));
    const bool accept = show ? answerOK : true;
    // Cancel returns before the session is touched, so putting the refused change back is left to
    // the caller.
    if (!accept) return false;
    QVUISession* session = GetUISession(sessionIndex);
    // The content is filled from the session's pending conflict, and its chosen values are then
    // applied unaltered, as if the user had pressed OK without changing a choice.
    qvui::ConflictContent content;
    content.LoadPending(*session, String());
    return qvui::ApplyChoices(*session->GetControlInfo(), session, content.GetChosenValues(), {});
  }
  bool answerOK = true;
  std::vector<std::string> calls;
};

std::string S(const wxString& s) { return std::string(s.utf8_str()); }
std::vector<std::string> V(const wxArrayString& a) {
  std::vector<std::string> out;
  for (const wxString& s : a) out.push_back(S(s));
  return out;
}

// Runs a session against a fake server whose colour answers come from the colour member. A test
// fills that member and the model, then builds a kit on kInstance. Set-up and tear-down mirror
// each other, because the globals they set point into this object.
class TintkitTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The expected calibration times are written for one fixed zone; tzset makes the C library
    // take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    // Passing null only asks for the current locale. The answer is copied into a string because a
    // later setlocale call may overwrite the library's own buffer.
    m_timeLocale = std::setlocale(LC_TIME, nullptr);
    // Set before the entries go into the table, since they follow the pointer unchecked.
    g_server = &colour;
    StartServer(kColourPrinter);
    using namespace zqsdm;
    m_table->Set<kSlotGetCalibrationInfo>(&CalibrationInfo);
    m_table->Set<kSlotGetCalibrationList>(&CalibrationList);
    m_table->Set<kSlotGetColorProperties>(&DeviceLinks);
    m_table->Set<kSlotGetProfileList>(&ProfileList);
    AddServerJob({});
    OpenSession(kModeOPD);
    StartJobs(*session);
    TakeDescriptionDefaults();
    // The registered pointer leads into the fixture, so TearDown has to take it out again before
    // this object dies.
    SetTintkitConflictDialog(&dialog);
  }
  void TearDown() override {
    SetTintkitConflictDialog(nullptr);
    // The registry is given a bare pointer, so the entry is cleared first and the session
    // destroyed after it. The server's answers go only after that, so a request made while the
    // session closes would still find them.
    GetCtrlData().RegisterUISession(kInstance, nullptr);
    session.reset();
    g_server = nullptr;
    std::setlocale(LC_TIME, m_timeLocale.c_str());
    SessionTest::TearDown();
  }
  // Also replaces a session that is already open. Assigning the new one destroys the old, so the
  // old one is taken out of the registry beforehand and the new one registered afterwards.
  void OpenSession(int mode) {
    GetCtrlData().RegisterUISession(kInstance, nullptr);
    session = Open(mode);
    GetCtrlData().RegisterUISession(kInstance, session.get());
    // Times in the C locale's form (a session sets the user's locale).
    std::setlocale(LC_TIME, "C");
  }
  void Set(const wchar_t* key, const wchar_t* value) { Model().SetCurrentValue(key, value); }

  ColourServer colour;
  DialogDouble dialog;
  std::unique_ptr<QVUISession> session;
  // Given to the kits as their label for an empty setting. The tests expect it when such a setting
  // is read, and expect it not to be written as a value.
  const String preserve = L"Keep the document's";
  std::string m_timeLocale;
};

// The index table has a gap: 11 lies inside the range but gives the empty key, as do -1 and 19
// just outside it. In the other direction 19 is the answer for "not a setting".
TEST(TintkitTables, SettingIndexesAndFlagTexts) {
  const struct {
    int32_t index;
    const char* key;
  } rows[] = {{0, "*ZQRGBOverride"}, {4, "*ZQRGBSep"},        {5, "*ZQOutProfile"},         {10, "*ZQKOnlyGrayCMYK"},
              {11, ""},              {12, "*ZQUsePDFXOutputIntent"}, {18, "*ZQBlackPointCompCMYK"}, {-1, ""},
              {19, ""}};
  for (const auto& r : rows) EXPECT_EQ(S(QVTintkit::KeyOfSettingIndex(r.index)), r.key) << r.index;
  EXPECT_EQ(QVTintkit::SettingIndexOfKey(L"*ZQOutProfile"), 5);
  EXPECT_EQ(QVTintkit::SettingIndexOfKey(L"*ZQPaperSim"), 17);
  // Exact keys only; the empty key and unknown keys give 19.
  for (const wchar_t* key : {L"", L"*zqoutprofile", L"*ZQColorMode"}) EXPECT_EQ(QVTintkit::SettingIndexOfKey(key), 19);

  // The comparison ignores case, so "on" and "On" both count. Any of the other texts reads as
  // false without an error, even "1" and "Enabled", which look like a yes.
  for (const wchar_t* on : {L"True", L"on", L"YES", L"sepsim", L"On"}) EXPECT_TRUE(QVTintkit::ParseFlag(on)) << on;
  for (const wchar_t* off : {L"1", L"Off", L"", L"SEPOUT", L"Enabled"}) EXPECT_FALSE(QVTintkit::ParseFlag(off)) << off;
  EXPECT_STREQ(FlagTexts[6].trueText, L"SEPSIM");
  EXPECT_STREQ(FlagTexts[5].falseText, L"Off");
}

// A link value must split into exactly three tab-separated parts once empty parts are dropped.
// "Src\t\tOut\tRGB" therefore still gives three and is accepted, while "Src\tOut" gives two and is
// refused.
TEST(TintkitTables, DeviceLinkValues) {
  const struct {
    const char* value;
    bool ok;
    const char* source;
    const char* output;
    bool cmyk;
  } rows[] = {
      {"Src\tOut\tcmyk", true, "Src", "Out", true},
      {"Src\t\tOut\tRGB", true, "Src", "Out", false},  // two tabs are one separator
      {"\tSrc\tOut\tCMYK\t", true, "Src", "Out", true},
      {"Src\tOut", false, "", "", false},
      {"A\tB\tC\tD", false, "", "", false},
      {"", false, "", "", false},
  };
  for (const auto& r : rows) {
    TextTriple link;
    ASSERT_EQ(QVTintkit::ParseDeviceLink(L"Link", String(r.value), link), r.ok) << r.value;
    // For a refused value only the return is checked; what the record then holds is left open.
    if (!r.ok) continue;
    EXPECT_EQ(S(link.name), "Link");
    EXPECT_EQ(S(link.sourceProfile), r.source);
    EXPECT_EQ(S(link.outputProfile), r.output);
    EXPECT_EQ(link.cmykSource != 0, r.cmyk) << r.value;
  }
}

// Runs without the fixture, so it sets the zone and the time locale itself and puts both back at
// the end.
TEST(TintkitTables, CalibrationTimesInTheLocalesForm) {
  const char* oldTz = std::getenv("TZ");
  // Copied because the setenv below may invalidate the text getenv returned. Afterwards oldTz is
  // only compared with null, to tell an unset variable from an empty one.
  const std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string timeLocale = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "C");
  // The stamp is year, month, day, hour, minute and second without separators: 2026 12 17 08 30
  // 05. The text must be a stamp from its first character, so the same digits after an "x" give an
  // empty result.
  EXPECT_EQ(S(QVTintkit::FormatCalibrationTime(L"20261217083005")), "Thu Dec 17 08:30:05 2026");
  for (const wchar_t* bad : {L"FACTORY", L"", L"2026-12-17", L"x20261217083005"})
    EXPECT_EQ(S(QVTintkit::FormatCalibrationTime(bad)), "") << bad;
  std::setlocale(LC_TIME, timeLocale.c_str());
  if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST_F(TintkitTest, CurrentSettingsShowDisplayTextsFlagsAndThePreserveLabel) {
  Set(L"*ZQRGBOverride", L"AdobeRGB");
  Set(L"*ZQRGBSep", L"SEPSIM");
  Set(L"*ZQPaperSim", L"On");
  Set(L"*ZQSubstColors", L"No");
  // An empty value has no display text, so the record is expected to carry the preserve label in
  // its place.
  Set(L"*ZQOutProfile", L"");
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings s;
  s.colorRendDict = L"untouched";  // no such setting: the member stays
  // Starts at the opposite of the expected 1, so the check below proves the member was really
  // written.
  s.blackPointCompCMYK = 0;
  kit.GetCurrentSettings(s);
  EXPECT_EQ(S(s.rgbOverride), "Adobe RGB (1998)");
  EXPECT_EQ(S(s.simulation), "SWOP-Coated");
  EXPECT_EQ(S(s.outProfile), S(preserve));
  EXPECT_EQ(s.rgbSep, 1);
  EXPECT_EQ(s.paperSim, 1);
  EXPECT_EQ(s.spotColors, 1);    // "True"
  EXPECT_EQ(s.substColors, 0);   // "No"
  EXPECT_EQ(s.embeddedRGB, 0);   // "Use" is no flag text
  EXPECT_EQ(s.blackPointCompCMYK, 1);  // "ON"
  EXPECT_EQ(S(s.colorRendDict), "untouched");

  Set(L"*ZQRGBSep", L"SEPOUT");
  // The same kit sees the new value, so it reads the settings at each call and not once at
  // construction.
  kit.GetCurrentSettings(s);
  EXPECT_EQ(s.rgbSep, 0);
}

// A current output profile the options lack reads as the server's text of
// it, or as itself where the server has none, as the job's other windows
// show it; that record written back leaves the job's value as it is, even
// where an option has the same text.
TEST_F(TintkitTest, AProfileTheOptionsLackReadsAsTheServersTextAndWritesNothingBack) {
  // One text is stored under the key with its asterisk and the next under the key without it; both
  // are expected to be found.
  m_table->server.localized["*ZQOutProfile|ICC:///Coated FOGRA39"] = "Coated (FOGRA39)";
  m_table->server.localized["ZQOutProfile|ICC:///Press"] = "Glossy coated";
  ZQOptionControl* profiles = Model().FindOptionControl(L"*ZQOutProfile");
  ASSERT_NE(profiles, nullptr);
  using Row = std::pair<const char*, const char*>;
  for (const auto& [value, shown] : {Row("ICC:///Coated FOGRA39", "Coated (FOGRA39)"), Row("ICC:///Mine", "ICC:///Mine"),
                                     Row("ICC:///Press", "Glossy coated")}) {
    SCOPED_TRACE(value);
    // The row means something only while the value is not among the options.
    ASSERT_EQ(profiles->FindOption(value), nullptr);
    ASSERT_EQ(profiles->SetCurrentValue(value), ZQ_OK);
    // The merged jobs get the value as well, so the model and its jobs agree and a difference seen
    // later can only come from the kit.
    for (int job : Model().GetMergedJobs()) ASSERT_EQ(profiles->SetJobValue(job, value), ZQ_OK);
    QVTintkit kit(kInstance, nullptr, preserve, String());
    TintkitSettings s;
    kit.GetCurrentSettings(s);
    EXPECT_EQ(S(s.outProfile), shown);
    EXPECT_FALSE(kit.ApplySettingsChecked(s));
    kit.ApplySettings(s, 0);
    EXPECT_EQ(S(Value(L"*ZQOutProfile")), value);
  }
}

TEST_F(TintkitTest, ColourKeysAreTheExpertsThenSubstituteAndCompositeOverprint) {
  QVTintkit kit(kInstance, nullptr, preserve, String());
  const std::vector<String>& keys = kit.GetColorKeys();
  // Stops the test here on a short list, because front and size() - 2 below need the entries to
  // exist.
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(S(keys.front()), "*ZQRGBOverride");
  EXPECT_EQ(S(keys[keys.size() - 2]), "*ZQSubstColors");
  EXPECT_EQ(S(keys.back()), "*ZQCompOverprint");
  // The expert's list does not hold them; the list is copied at construction.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), String(L"*ZQSubstColors")), 1);
}

TEST_F(TintkitTest, DefaultsComeFromTheDescriptionOfflineAndFromTheServerOnline) {
  // Moves the current value away from the default, so a kit that returned the current one would
  // show "Bypass Conversion" and fail.
  Set(L"*ZQSimulation", L"NONE");
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings s;
  kit.GetDefaultSettings(s);
  EXPECT_EQ(S(s.simulation), "SWOP-Coated");
  EXPECT_EQ(S(s.outProfile), "Use media defined profile");

  // This flag decides the source: while it is off the description's defaults are read, and once on
  // the server's, where only two keys are given.
  Model().m_bBidi = true;
  ASSERT_EQ(Model().SetColourDefaults(Pairs({{"*ZQSimulation", "NONE"}, {"*ZQOutProfile", "Glossy"}})), ZQ_OK);
  TintkitSettings online;
  kit.GetDefaultSettings(online);
  EXPECT_EQ(S(online.simulation), "Bypass Conversion");
  EXPECT_EQ(S(online.outProfile), "Glossy coated");
  // A key without a server default shows the preserve label.
  EXPECT_EQ(S(online.rgbOverride), S(preserve));
  Model().m_bBidi = false;
}

TEST_F(TintkitTest, OptionsListEachSettingsChoicesLinksAndAvailability) {
  // "Short" has two parts and is left out, while LinkB's double tab counts as one separator. Three
  // entries thus become two links, with LinkB at index 1.
  colour.deviceLinks = Pairs({{"LinkA", "sRGB\tGlossy\tRGB"}, {"Short", "sRGB\tGlossy"}, {"LinkB", "SWOP\t\tMatte\tcmyk"}});
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitOptions o;
  kit.GetOptions(o);
  ASSERT_EQ(o.deviceLinks.size(), 2u);
  EXPECT_EQ(S(o.deviceLinks[1].name), "LinkB");
  EXPECT_EQ(o.deviceLinks[1].cmykSource, 1);
  EXPECT_EQ(V(o.outProfileValues), (std::vector<std::string>{"DEFAULT_MEDIA", "Glossy", "Matte", "Plain"}));
  EXPECT_EQ(V(o.outProfileNames)[1], "Glossy coated");
  EXPECT_EQ(V(o.simulationNames), (std::vector<std::string>{"Bypass Conversion", "SWOP-Coated"}));
  EXPECT_EQ(V(o.pureBlackValues), (std::vector<std::string>{"Normal", "PureBlack"}));
  EXPECT_TRUE(o.kOnlyGrayRGBNames.empty());
  EXPECT_EQ(o.hasEmbeddedRGB, 1);
  EXPECT_EQ(o.hasPaperSim, 1);
  EXPECT_EQ(o.hasBlackPointCompCMYK, 1);
  EXPECT_EQ(o.hasKOnlyGrayCMYK, 0);  // no such setting
  EXPECT_EQ(o.nonTolvaCalibration, 0);
  EXPECT_TRUE(o.nonTolvaCalibrationText.empty());

  // Hidden or empty settings are not available; a second call appends again.
  Model().SetHiddenInDriverUI(L"*ZQEmbeddedRGB", true);
  Set(L"*ZQPaperSim", L"");
  m_table->server.features["NON_TOLVA_CALIBRATION"] = "yes";
  m_table->server.calibration = "Press A\\Calibrated today";
  // The first call's two links are still in the record, so the count below shows that a failing
  // request neither adds to them nor clears them.
  colour.deviceLinkStatus = 7;
  kit.GetOptions(o);
  // The lists are appended to, not replaced: four values from each call make 8. A caller wanting a
  // fresh list must pass a fresh record. The availability flags, in contrast, are set anew.
  EXPECT_EQ(o.outProfileValues.size(), 8u);
  EXPECT_EQ(o.deviceLinks.size(), 2u);  // a failed request adds nothing
  EXPECT_EQ(o.hasEmbeddedRGB, 0);
  EXPECT_EQ(o.hasPaperSim, 0);
  EXPECT_EQ(o.nonTolvaCalibration, 1);
  // The server's backslash becomes a line break, and the last line is closed with one too.
  EXPECT_EQ(S(o.nonTolvaCalibrationText), "Press A\nCalibrated today\n");
}

TEST_F(TintkitTest, HostsOfferingThePreserveChoiceListIt) {
  // The fixture's session is in another mode whose lists lack the preserve entry, so it is
  // replaced before the kit is built.
  OpenSession(kModeDW);
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitOptions o;
  kit.GetOptions(o);
  ASSERT_FALSE(o.rgbOverrideNames.empty());
  EXPECT_EQ(S(o.rgbOverrideNames.Last()), S(preserve));
  // The label stands in the value list as well, which keeps names and values the same length and
  // index.
  EXPECT_EQ(S(o.rgbOverrideValues.Last()), S(preserve));
}

TEST_F(TintkitTest, TheInitialSettingIsTheIndexOfTheInitialKey) {
  EXPECT_EQ(QVTintkit(kInstance, nullptr, preserve, L"*ZQOutProfile").GetInitialSetting(), 5);
  EXPECT_EQ(QVTintkit(kInstance, nullptr, preserve, String()).GetInitialSetting(), 19);
  EXPECT_EQ(QVTintkit(kInstance, nullptr, preserve, L"*ZQMedia").GetInitialSetting(), 19);
}

// Covers three outcomes. An empty name falls back to the profile's own, a time that cannot be read
// becomes empty while the name stays, and a failed request gives the fixed text with no time.
TEST_F(TintkitTest, CalibrationOfAProfile) {
  colour.calibration["Glossy coated"] = {"", "20260301120000"};
  colour.calibration["Matte coated"] = {"Cal 7", "soon"};
  QVTintkit kit(kInstance, nullptr, preserve, String());
  String name, time;
  kit.GetCalibration(L"Glossy coated", name, time);
  EXPECT_EQ(S(name), "Glossy coated");
  EXPECT_EQ(S(time), "Sun Mar  1 12:00:00 2026");
  kit.GetCalibration(L"Matte coated", name, time);
  EXPECT_EQ(S(name), "Cal 7");
  EXPECT_EQ(S(time), "");
  kit.GetCalibration(L"Unknown", name, time);
  EXPECT_EQ(S(name), "Calibration is media defined");
  EXPECT_EQ(S(time), "");
}

// The stamp is cut at "ExpTime": what stands before it is the time, the number after it the
// expiry, so "20260301120000ExpTime30" gives the formatted time and 30. An unreadable number gives
// 0, no suffix gives no expiry entry, and an unreadable time leaves the calibration's name in
// place.
TEST_F(TintkitTest, CalibrationListWithExpiryFactoryAndBadStamps) {
  const struct {
    const char* stamp;
    const char* time;
    std::vector<int32_t> expiry;
  } rows[] = {
      {"20260301120000ExpTime30", "Sun Mar  1 12:00:00 2026", {30}},
      {"FACTORYExpTime7", "FACTORY", {7}},
      {"FACTORY", "FACTORY", {}},
      {"20260301120000ExpTimex", "Sun Mar  1 12:00:00 2026", {0}},
      {"not a stamp", "", {}},
  };
  QVTintkit kit(kInstance, nullptr, preserve, String());
  for (const auto& r : rows) {
    colour.calibration["P"] = {"Cal", r.stamp};
    wxArrayString names, times;
    // The 99 must be gone afterwards, which shows the list is cleared even where the row expects
    // no expiry.
    std::vector<int32_t> expiry{99};
    kit.GetCalibrationList(L"P", names, times, expiry);
    EXPECT_EQ(V(names), std::vector<std::string>{"Cal"}) << r.stamp;
    EXPECT_EQ(V(times), std::vector<std::string>{r.time}) << r.stamp;
    EXPECT_EQ(expiry, r.expiry) << r.stamp;
  }
}

// No calibration is stored for "P", so the direct request fails and the answer has to come from
// the selected jobs.
TEST_F(TintkitTest, CalibrationListFallsBackToTheSelectedJobs) {
  QVTintkit kit(kInstance, nullptr, preserve, String());
  wxArrayString names, times;
  std::vector<int32_t> expiry;
  // No selected job.
  Model().SetSelectedJobs({});
  kit.GetCalibrationList(L"P", names, times, expiry);
  EXPECT_EQ(V(names), std::vector<std::string>{"Calibration is media defined"});

  // The set-up's job and a second one.
  session->GetJobManager()->Jobs().push_back(AddServerJob(Pairs({{"*ZQMedia", "Plain"}})));
  Model().AddJob();
  Model().SetSelectedJobs({0, 1});
  colour.jobs["id0"] = {0, {"A", "B"}, {"t1", "t2"}, {1, 2}};
  colour.jobs["id1"] = {0, {"B", "A"}, {"t3", "t4"}, {3, 4}};
  kit.GetCalibrationList(L"P", names, times, expiry);
  // Both jobs have the same calibrations in a different order, which counts as agreement. The
  // first job's order and times are kept, whereas the expiry values of both jobs are strung
  // together: 1, 2 and then 3, 4.
  EXPECT_EQ(V(names), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(V(times), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(expiry, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(colour.jobCalls, (std::vector<std::string>{"id0", "id1"}));

  // "C" in place of "B" makes the jobs disagree, and the answer is then one blank name and time,
  // not an empty list.
  colour.jobs["id1"] = {0, {"A", "C"}, {"t3", "t4"}, {}};
  kit.GetCalibrationList(L"P", names, times, expiry);
  EXPECT_EQ(V(names), std::vector<std::string>{""});
  EXPECT_EQ(V(times), std::vector<std::string>{""});

  colour.jobs["id0"].status = 7110;
  kit.GetCalibrationList(L"P", names, times, expiry);
  EXPECT_EQ(V(names), std::vector<std::string>{"Calibration is media defined"});
  EXPECT_EQ(V(times), std::vector<std::string>{""});
}

TEST_F(TintkitTest, TheSecondKindListsTheServersProfilesOfTheColourMode) {
  // Each pair joins an option to the server's name for it. Glossy and Plain share "Gloss 2026", so
  // looking that name up has to settle on one of them.
  std::vector<StringPair> pairs{{L"Glossy", L"Gloss 2026"}, {L"Matte", L"Matte 2026"}, {L"Plain", L"Gloss 2026"}};
  Model().SetOutputProfileServerList(pairs);
  colour.profiles["CMYK"] = {{"Matte 2026", "Unknown", "Gloss 2026"}, "Matte 2026"};
  colour.profiles["CMYKOGV"] = {{"Gloss 2026", "Matte 2026", "Gloss 2026"}, ""};
  // Already set here but without effect yet: the first request still asks for the CMYK list, and
  // this value names the list only once the colour mode is CMYKPLUS.
  Set(L"*ZQProcessNColorants", L"CMYKOGV");

  QVTintkit2 kit(kInstance, nullptr, preserve, String());
  TintkitOptions o;
  kit.GetOptions(o);
  EXPECT_EQ(colour.profileCalls, std::vector<std::string>{"CMYK"});
  // The server's order is kept behind the media-defined entry. "Matte 2026" becomes Matte,
  // "Unknown" belongs to no pair and is dropped, and "Gloss 2026" becomes Glossy.
  EXPECT_EQ(V(o.outProfileValues), (std::vector<std::string>{"DEFAULT_MEDIA", "Matte", "Glossy"}));
  EXPECT_EQ(S(kit.GetServerDefaultProfile()), "Matte");

  // The server default replaces the expert's profile when reading defaults.
  Model().m_bBidi = true;
  // The expert's default is Glossy, but the list's own default "Matte 2026" takes its place, so
  // the record reads "Matte coated".
  Model().SetColourDefaults(Pairs({{"*ZQOutProfile", "Glossy"}}));
  TintkitSettings d;
  kit.GetDefaultSettings(d);
  EXPECT_EQ(S(d.outProfile), "Matte coated");
  // The media-defined profile in any case stays; a value no option spells shows as it is.
  Model().SetColourDefaults(Pairs({{"*ZQOutProfile", "default_media"}}));
  kit.GetDefaultSettings(d);
  EXPECT_EQ(S(d.outProfile), "default_media");
  Model().m_bBidi = false;

  Set(L"*ZQColorMode", L"CMYKPLUS");
  TintkitOptions plus;
  kit.GetOptions(plus);
  EXPECT_EQ(colour.profileCalls.back(), "CMYKOGV");
  // Each server name takes its first pair's option, repeats included.
  EXPECT_EQ(V(plus.outProfileValues), (std::vector<std::string>{"DEFAULT_MEDIA", "Glossy", "Matte", "Glossy"}));
  // The second list came with an empty default, and that must clear the Matte kept from the first.
  EXPECT_EQ(S(kit.GetServerDefaultProfile()), "");

  // A failed list leaves the media-defined profile only.
  colour.profiles.clear();
  TintkitOptions failed;
  kit.GetOptions(failed);
  EXPECT_EQ(V(failed.outProfileValues), std::vector<std::string>{"DEFAULT_MEDIA"});
}

TEST_F(TintkitTest, TheSecondKindWithoutCMYKPlusListsAsTheFirst) {
  // With this option withdrawn the kit asks for no profile list and offers the four values of the
  // setting itself.
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  QVTintkit2 kit(kInstance, nullptr, preserve, String());
  TintkitOptions o;
  kit.GetOptions(o);
  EXPECT_TRUE(colour.profileCalls.empty());
  EXPECT_EQ(o.outProfileValues.size(), 4u);
}

// An unchanged record is told from a changed one by the false return. WasApplied follows the
// second argument of ApplySettings and not whether something was written, since the last call
// writes nothing either and still sets it.
TEST_F(TintkitTest, ARecordEqualToTheJobWritesNothing) {
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings s;
  kit.GetCurrentSettings(s);
  EXPECT_FALSE(kit.ApplySettingsChecked(s));
  kit.ApplySettings(s, 0);
  EXPECT_TRUE(dialog.calls.empty());
  EXPECT_FALSE(kit.WasApplied());
  kit.ApplySettings(s, 0x101);  // the low byte
  EXPECT_TRUE(kit.WasApplied());
}

// One integer flag has to become the setting's own word, so the settings here use different pairs
// of texts. The candidate is looked for among the options, and a setting that offers none of them
// keeps its value.
TEST_F(TintkitTest, FlagsAreWrittenInTheSpellingTheSettingOffers) {
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings s;
  kit.GetCurrentSettings(s);
  s.paperSim = 1;            // On / Off
  s.compOverprint = 1;       // True / False
  s.rgbSep = 1;              // SEPSIM / SEPOUT
  s.blackPointCompCMYK = 0;  // ON / OFF
  s.substColors = 0;         // Yes / No
  s.embeddedRGB = 0;         // Use / Ignore: no candidate, not written
  s.spotColors = 0;
  kit.ApplySettings(s, 1);
  EXPECT_EQ(S(Value(L"*ZQPaperSim")), "On");
  EXPECT_EQ(S(Value(L"*ZQCompOverprint")), "True");
  EXPECT_EQ(S(Value(L"*ZQRGBSep")), "SEPSIM");
  EXPECT_EQ(S(Value(L"*ZQBlackPointCompCMYK")), "OFF");
  EXPECT_EQ(S(Value(L"*ZQSubstColors")), "No");
  EXPECT_EQ(S(Value(L"*ZQEmbeddedRGB")), "Use");
  EXPECT_EQ(S(Value(L"*ZQSpotColors")), "False");

  String value, display;
  // With no matching option the call returns false and leaves the value empty, which tells the
  // writer to skip the key.
  EXPECT_FALSE(kit.FlagToValue(L"*ZQEmbeddedRGB", true, value, display));
  EXPECT_TRUE(value.empty());
  EXPECT_TRUE(kit.FlagToValue(L"*ZQPaperSim", false, value, display));
  EXPECT_EQ(S(value), "Off");
  EXPECT_EQ(S(display), "No paper simulation");
}

TEST_F(TintkitTest, ThePreserveLabelAndEmptySettingsAreNeverWritten) {
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings s;
  kit.GetCurrentSettings(s);
  s.rgbOverride = preserve;
  // Emptied after the record was read, so the record brings a valid choice to a setting that is
  // empty in the job; it must stay empty.
  Set(L"*ZQSimulation", L"");
  s.simulation = L"Bypass Conversion";
  // An ordinary change in the same record, to show that skipping the two keys above does not stop
  // the rest from being written.
  s.outProfile = L"Matte coated";
  kit.ApplySettings(s, 1);
  EXPECT_EQ(S(Value(L"*ZQRGBOverride")), "sRGB");
  EXPECT_EQ(S(Value(L"*ZQSimulation")), "");
  EXPECT_EQ(S(Value(L"*ZQOutProfile")), "Matte");
}

// Simulation and pure black are both colour keys, so the resolution is applied without showing the
// dialog. The other key it changes is read back into the caller's record, which would otherwise
// still hold PureBlack and write it again next time.
TEST_F(TintkitTest, AConflictAmongColourKeysIsResolvedWithoutAsking) {
  Set(L"*ZQPureBlack", L"PureBlack");
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings s;
  kit.GetCurrentSettings(s);
  s.simulation = L"Bypass Conversion";
  EXPECT_TRUE(kit.ApplySettingsChecked(s));
  EXPECT_EQ(dialog.calls, std::vector<std::string>{"Conflict applied"});
  EXPECT_EQ(S(Value(L"*ZQSimulation")), "NONE");
  EXPECT_EQ(S(Value(L"*ZQPureBlack")), "Normal");
  EXPECT_EQ(S(s.pureBlack), "Normal");  // read back into the record
  EXPECT_EQ(S(s.simulation), "Bypass Conversion");
}

TEST_F(TintkitTest, AConflictWithAnotherSettingAsksAndCancelRestores) {
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  // Matte cannot go with Bond, and the media is not a colour key, so this conflict has to be put
  // to the user.
  Set(L"*ZQMedia", L"Bond");
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings s;
  kit.GetCurrentSettings(s);

  s.outProfile = L"Matte coated";
  dialog.answerOK = false;
  // The result is true after a cancel as well, so it does not tell whether the choice was kept;
  // the values read back into the record do.
  EXPECT_TRUE(kit.ApplySettingsChecked(s));
  EXPECT_EQ(dialog.calls, std::vector<std::string>{"Conflict shown"});
  EXPECT_EQ(S(Value(L"*ZQOutProfile")), "DEFAULT_MEDIA");
  EXPECT_EQ(S(Value(L"*ZQMedia")), "Bond");
  EXPECT_EQ(S(s.outProfile), "Use media defined profile");
  EXPECT_TRUE(frame.calls.empty());

  // The keys the window is told to show again in full.
  std::vector<std::string> mentioned;
  // The subscription is held in a variable while the test listens. Being declared after the list
  // its callback fills, it is also destroyed before that list.
  const qvchange::ChangeSink::Subscription heard =
      session->Changes().Subscribe([&](const std::vector<qvchange::SunkKey>& keys) {
        for (const qvchange::SunkKey& k : keys)
          if (k.mentioned) mentioned.push_back(S(k.key));
      });
  // Chosen again because the cancel put the job's old profile back into the record.
  s.outProfile = L"Matte coated";
  dialog.answerOK = true;
  EXPECT_TRUE(kit.ApplySettingsChecked(s));
  EXPECT_EQ(S(Value(L"*ZQOutProfile")), "Matte");
  EXPECT_EQ(S(Value(L"*ZQMedia")), "Plain");
  EXPECT_EQ(S(s.outProfile), "Matte coated");
  EXPECT_NE(std::find(mentioned.begin(), mentioned.end(), "*ZQMedia"), mentioned.end())
      << "the setting the resolution changed shows again on every page";
}

// Writing the loaded record back (the view's Cancel) also puts back what the
// accepted resolutions changed, inside and outside the colour keys.
TEST_F(TintkitTest, WritingTheLoadedRecordBackUndoesAcceptedResolutions) {
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  Set(L"*ZQMedia", L"Bond");
  Set(L"*ZQPureBlack", L"PureBlack");
  const std::string simulation = S(Value(L"*ZQSimulation"));
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings loaded;
  kit.GetCurrentSettings(loaded);
  // The edits go into a copy, so that loaded keeps what the job held at the start.
  TintkitSettings s = loaded;
  s.outProfile = L"Matte coated";
  EXPECT_TRUE(kit.ApplySettingsChecked(s));
  s.simulation = L"Bypass Conversion";
  EXPECT_TRUE(kit.ApplySettingsChecked(s));
  // Both resolutions must have taken effect here, or the checks after the write-back would pass
  // without proving anything.
  ASSERT_EQ(S(Value(L"*ZQMedia")), "Plain");
  ASSERT_EQ(S(Value(L"*ZQPureBlack")), "Normal");
  frame.calls.clear();

  std::vector<std::string> published;
  const qvchange::ChangeSink::Subscription heard =
      session->Changes().Subscribe([&](const std::vector<qvchange::SunkKey>& keys) {
        for (const qvchange::SunkKey& k : keys) published.push_back(S(k.key));
      });
  TintkitSettings back = loaded;
  // The record holds colour settings only, yet the media must come back too, so the kit has to
  // remember what its resolutions changed outside the record.
  kit.ApplySettings(back, 0);
  EXPECT_EQ(S(Value(L"*ZQMedia")), "Bond");
  EXPECT_EQ(S(Value(L"*ZQPureBlack")), "PureBlack");
  EXPECT_EQ(S(Value(L"*ZQOutProfile")), "DEFAULT_MEDIA");
  EXPECT_EQ(S(Value(L"*ZQSimulation")), simulation);
  EXPECT_NE(std::find(published.begin(), published.end(), "*ZQMedia"), published.end())
      << "the setting outside the colour keys is put back as the session's write, which the window shows";

  // After an applied record nothing older is put back.
  s = loaded;
  s.outProfile = L"Matte coated";
  kit.ApplySettingsChecked(s);
  // Applying with 1 makes the present state the new starting point. The write with 0 that follows
  // therefore leaves the media at Plain and does not return to Bond.
  kit.ApplySettings(s, 1);
  TintkitSettings again = s;
  kit.ApplySettings(again, 0);
  EXPECT_EQ(S(Value(L"*ZQMedia")), "Plain");
  EXPECT_EQ(S(Value(L"*ZQOutProfile")), "Matte");
}

// No registered dialog counts as a cancel: the new profile is taken back and the media that caused
// the conflict stays.
TEST_F(TintkitTest, WithoutAConflictDialogAResolutionIsRefused) {
  SetTintkitConflictDialog(nullptr);
  Set(L"*ZQMedia", L"Bond");
  QVTintkit kit(kInstance, nullptr, preserve, String());
  TintkitSettings s;
  kit.GetCurrentSettings(s);
  s.outProfile = L"Matte coated";
  kit.ApplySettings(s, 1);
  EXPECT_EQ(S(Value(L"*ZQOutProfile")), "DEFAULT_MEDIA");
  EXPECT_EQ(S(Value(L"*ZQMedia")), "Bond");
}

// Only a choice that clashes with PureBlack reports a conflict. The current choice, an empty text,
// the reserved index and indexes outside the table all give false, so callers may pass them
// unchecked.
TEST_F(TintkitTest, WouldConflictTestsAChoiceWithoutChangingTheJob) {
  Set(L"*ZQPureBlack", L"PureBlack");
  QVTintkit kit(kInstance, nullptr, preserve, String());
  const struct {
    int32_t index;
    const char* display;
    bool conflict;
  } rows[] = {
      {kTintSimulation, "Bypass Conversion", true},
      {kTintSimulation, "SWOP-Coated", false},
      {kTintSimulation, "", false},
      {kTintReserved, "On", false},
      {19, "Bypass Conversion", false},
      {-3, "Bypass Conversion", false},
  };
  for (const auto& r : rows) EXPECT_EQ(kit.WouldConflict(r.index, String(r.display)), r.conflict) << r.display;
  // The trial must leave no trace, neither in the tested setting nor in the one it clashes with,
  // and no dialog may have been asked.
  EXPECT_EQ(S(Value(L"*ZQSimulation")), "SWOP");
  EXPECT_EQ(S(Value(L"*ZQPureBlack")), "PureBlack");
  EXPECT_TRUE(dialog.calls.empty());
}

// The host's parent is disabled once for nested views and dialogs together.
TEST(TintkitHost, NestedViewsShareTheSettingsDialogsCount) {
  struct Host : qvui::ModalNesting::Host {
    void EnableParent(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    void RaiseParent() override { calls.push_back("raise"); }
    std::vector<std::string> calls;
  } host;
  // Without a host these calls reach nobody; they are paired so that the nesting starts level once
  // the host is set.
  DisableHostWindow();  // not embedded: nothing
  EnableHostWindow();
  qvui::ModalNesting::SetHost(&host);
  // From here the depth runs 1, 2, 1, 2, 1, 0. The host hears only the step up from 0 and the step
  // back to it, which gives one disable, then one enable with a raise.
  DisableHostWindow();
  qvui::ModalNesting::Shown();  // a settings dialog inside the view
  qvui::ModalNesting::Closed();
  DisableHostWindow();
  EnableHostWindow();
  EnableHostWindow();
  // The host is a local object, so it is taken out before it goes out of scope.
  qvui::ModalNesting::SetHost(nullptr);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"disable", "enable", "raise"}));
}

// ---- the output-profile control's rules ------------------------------------------------

TEST(OutputProfileRules, ProfilesSortWithoutCaseThenByCase) {
  // "glossy" stands before "Glossy" here and must come out after it, so a stable sort that merely
  // ignores case would not pass. "Plain" ends after "matte", which an ordinary comparison by
  // character code would reverse.
  std::vector<String> texts{L"matte", L"glossy", L"Plain", L"Glossy", L"DEFAULT"};
  qvcolour::SortProfileTexts(texts);
  std::vector<std::string> out;
  for (const String& t : texts) out.push_back(S(t));
  EXPECT_EQ(out, (std::vector<std::string>{"DEFAULT", "Glossy", "glossy", "matte", "Plain"}));
}

// The number of names decides first: none gives "Unknown", and several give the media-defined text
// whatever their times are. A single one shows its name, followed by a comma and the time unless
// the time is empty or the calibration flag suppresses it.
TEST(OutputProfileRules, TheCalibrationLine) {
  auto line = [](std::vector<const char*> names, std::vector<const char*> times, bool nonTolva) {
    wxArrayString n, t;
    for (const char* s : names) n.Add(s);
    for (const char* s : times) t.Add(s);
    return S(qvcolour::CalibrationLine(n, t, nonTolva));
  };
  EXPECT_EQ(line({}, {}, false), "Unknown");
  EXPECT_EQ(line({""}, {""}, false), "");
  EXPECT_EQ(line({"Cal 7"}, {"FACTORY"}, false), "Cal 7, Default measurements");
  EXPECT_EQ(line({"Cal 7"}, {"FACTORY"}, true), "Cal 7");
  EXPECT_EQ(line({"Cal 7"}, {""}, false), "Cal 7");
  EXPECT_EQ(line({"A", "B"}, {"t", "u"}, false), "Calibration is media defined");
}

TEST_F(TintkitTest, TheOutputProfileLineNoteAndItemStates) {
  // The expiry suffix is cut off before the time is formatted, so it does not appear in the line.
  colour.calibration["Glossy coated"] = {"Gloss cal", "20260301120000ExpTime5"};
  EXPECT_EQ(S(qvcolour::CalibrationLineOf(*session, L"Glossy coated")), "Gloss cal, Sun Mar  1 12:00:00 2026");
  m_table->server.features["NON_TOLVA_CALIBRATION"] = "yes";
  EXPECT_EQ(S(qvcolour::CalibrationLineOf(*session, L"Glossy coated")), "Gloss cal");
  // Not answered for the profile: the job's calibrations, none or media defined.
  EXPECT_EQ(S(qvcolour::CalibrationLineOf(*session, L"Matte coated")), "Unknown");
  colour.jobs["id0"].status = 7110;
  EXPECT_EQ(S(qvcolour::CalibrationLineOf(*session, L"Matte coated")), "Calibration is media defined");
  // An empty profile gives an empty line, although the job's failing answer from the step above is
  // still in force.
  EXPECT_EQ(S(qvcolour::CalibrationLineOf(*session, L"")), "");

  Set(L"*ZQMedia", L"Bond");
  // One answer per text in the order given. Under Bond only Glossy can be chosen; Matte clashes
  // with the media, and a text that matches no option is also false.
  const std::vector<bool> states =
      qvcolour::ProfileItemStates(Model(), {L"Glossy coated", L"Matte coated", L"No such profile"});
  EXPECT_EQ(states, (std::vector<bool>{true, false, false}));

  EXPECT_EQ(S(qvcolour::DeviceLinkNote(Model())), "");
  // The model keeps a device link as output, source and colour space.
  Model().SetHuecraftAttributes({StringPair(L"Link", L"Matte coated\tSWOP-Coated\tCMYK")});
  // The media moves off Bond first because Matte clashes with it. With Matte as output and the
  // simulation still at SWOP, both ends of the link now match and the note appears.
  Set(L"*ZQMedia", L"Plain");
  Set(L"*ZQOutProfile", L"Matte");
  EXPECT_EQ(S(qvcolour::DeviceLinkNote(Model())), "** Device link profile is selected");
  // Changing the source end alone is enough to lose the match, and the note goes away.
  Set(L"*ZQSimulation", L"NONE");
  EXPECT_EQ(S(qvcolour::DeviceLinkNote(Model())), "");
}

}  // namespace

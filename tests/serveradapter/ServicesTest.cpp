// Presets and their template files, users and rights, logical printers and
// queues, server files and job submission, fonts, event subscriptions and
// device messages, and the desktop plug-in.
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <wx/filename.h>

#include "tests/serveradapter/AdapterHarness.h"
#include "framework/LogicalPrinter.h"

using namespace adaptertest;

namespace {

class Services : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_EQ(Connected(), 0) << CallLog();
    corvane_ctl_clear_log();
    templates = dir.File("templates");
    wxFileName::Mkdir(templates, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    comm->SetImposeTemplateFolders({templates});
  }
  String Template(const std::string& name, const std::string& bytes = "template") {
    String path = templates + "/" + String(name);
    qvtest::WriteFile(path, bytes);
    return path;
  }
  qvtest::TempDir dir;
  String templates;
};

// ---- presets -------------------------------------------------------------------

TEST_F(Services, PresetsAreListedAndRead) {
  std::vector<String> names;
  ASSERT_EQ(comm->BlockGetServerPresets(kDemo, names, 0), 0);
  EXPECT_EQ(names, (std::vector<String>{"Booklet A4", "Mono draft"}));
  names.clear();
  ASSERT_EQ(comm->BlockGetServerPresets(kDemo, names, 1), 0);
  EXPECT_EQ(names, (std::vector<String>{"Mono draft"}));

  StringPairList job, impose, others;
  ASSERT_EQ(comm->BlockGetServerPresetSettings(kDemo, "Booklet A4", job, impose, others), 0);
  EXPECT_EQ(FindPairValue(job, "ZQBooklet"), "True");
  EXPECT_EQ(FindPairValue(impose, "ZQImposeTemplate"), "Booklet.tmpl");
  EXPECT_EQ(FindPairValue(others, "is public?"), "yes");
  StringPairList fj, plainJob, fi, plainImpose, rest;
  ASSERT_EQ(comm->BlockGetServerPresetSettings(kDemo, "Booklet A4", plainJob, fj, plainImpose, fi,
                                               rest),
            0);
  EXPECT_EQ(fj, (StringPairList{{"Notes1", "Proof first"}}));
  EXPECT_EQ(FindPairValue(plainJob, "Notes1"), "");
}

TEST_F(Services, PresetReadFailuresAreReported) {
  corvane_ctl_fail_call("RESMAN_getResourcesWithSelectedAttributes", -1, 1, 0);
  std::vector<String> names;
  EXPECT_EQ(comm->BlockGetServerPresets(kDemo, names, 0), -1);
  EXPECT_TRUE(names.empty());
  StringPairList job, impose, others;
  EXPECT_NE(comm->BlockGetServerPresetSettings(kDemo, "No such preset", job, impose, others), 0);
  EXPECT_NE(comm->DownloadPresetTemplate(kDemo, "Mono draft", dir.File("none.tmpl")), 0);
  String local = dir.File("booklet.tmpl");
  EXPECT_EQ(comm->DownloadPresetTemplate(kDemo, "Booklet A4", local), 0) << CallLog();
  EXPECT_TRUE(wxFileName::FileExists(local));
}

TEST_F(Services, SavedPresetsReadBackWithTheirTemplate) {
  String file = Template("Fold.tmpl", "fold template");
  StringPairList settings{{"PageSize", "CustomPageSize0"}, {"ZQPrintSize", "A4"},
                          {"Copies", "2"}, {"ZQImposeTemplate", file}};
  ASSERT_EQ(comm->SaveServerPreset(kDemo, "Fold", settings, 1), 0) << CallLog();
  StringPairList job, impose, others;
  ASSERT_EQ(comm->BlockGetServerPresetSettings(kDemo, "Fold", job, impose, others), 0);
  EXPECT_EQ(FindPairValue(job, "Copies"), "2");
  EXPECT_EQ(FindPairValue(job, "ZQPrintSize"), "A4");
  // The imposition list carries the aligned print size.
  EXPECT_EQ(FindPairValue(impose, "ZQPrintSize"), "CustomPrintSize");
  EXPECT_EQ(FindPairValue(others, "device name"), "Press2");
  EXPECT_EQ(FindPairValue(others, "imposesettings"), "");
  String back = dir.File("back.tmpl");
  ASSERT_EQ(comm->DownloadPresetTemplate(kDemo, "Fold", back), 0);
  EXPECT_EQ(qvtest::ReadFile(back), "fold template");

  // Saving again edits the preset and replaces its file.
  String second = Template("Fold2.tmpl", "second");
  settings.back().value = second;
  corvane_ctl_clear_log();
  ASSERT_EQ(comm->SaveServerPreset(kDemo, "Fold", settings, 1), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_call_count("RESMAN_editResourceSettings"), 1);
  EXPECT_EQ(corvane_ctl_call_count("RESMAN_updateFileEx"), 1);
  ASSERT_EQ(comm->DownloadPresetTemplate(kDemo, "Fold", back), 0);
  EXPECT_EQ(qvtest::ReadFile(back), "second");

  // The default template deletes the file.
  settings.back().value = "DefTemplateOpt";
  ASSERT_EQ(comm->SaveServerPreset(kDemo, "Fold", settings, 1), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_call_count("RESMAN_deleteFile"), 1);
  EXPECT_NE(comm->DownloadPresetTemplate(kDemo, "Fold", dir.File("gone.tmpl")), 0);
}

TEST_F(Services, OnlyTemplateFilesInsideTheTemplateFolderGoOut) {
  qvtest::WriteFile(dir.File("secret.txt"), "secret");
  String outside = dir.File("secret.txt");
  String sneaky = templates + "/../secret.txt";
  String link = templates + "/link.tmpl";
  ASSERT_EQ(symlink(outside.fn_str().data(), link.fn_str().data()), 0);
  for (const String& path : std::vector<String>{outside, sneaky, link, templates + "/missing.tmpl"}) {
    corvane_ctl_clear_log();
    StringPairList settings{{"Copies", "1"}, {"ZQImposeTemplate", path}};
    EXPECT_EQ(comm->SaveServerPreset(kDemo, "Leak", settings, 0), -3039) << path;
    EXPECT_EQ(comm->AddPresetTemplateFile(kDemo, "Booklet A4", path), -3039) << path;
    EXPECT_EQ(comm->UpdatePresetTemplateFile(kDemo, "Booklet A4", path, "old.tmpl"), -3039) << path;
    EXPECT_EQ(corvane_ctl_call_count("RESMAN_addFileEx"), 0);
    EXPECT_EQ(corvane_ctl_call_count("RESMAN_updateFileEx"), 0);
    EXPECT_EQ(corvane_ctl_call_count("RESMAN_createResource"), 0) << path;
  }
  // Nothing was created for the refused preset.
  std::vector<String> names;
  comm->BlockGetServerPresets(kDemo, names, 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), String("Leak")), 0);
  EXPECT_EQ(comm->AddPresetTemplateFile(kDemo, "Mono draft", Template("ok.tmpl")), 0) << CallLog();
}

TEST_F(Services, SplittingAJobsSettings) {
  StringPairList job, impose;
  CComm_Corvane::SplitImposeSettings({{"PageSize", "A4"}, {"ZQImpCreep", "1"}, {"AZQImp", "x"},
                                      {"ZQPrintSize", "A3"}, {"TmplDispName", "T"}},
                                     job, impose);
  EXPECT_EQ(job, (StringPairList{{"PageSize", "A4"}, {"AZQImp", "x"}, {"ZQPrintSize", "A3"}}));
  EXPECT_EQ(impose, (StringPairList{{"PageSize", "A4"}, {"ZQPrintSize", "A4"}, {"ZQImpCreep", "1"},
                                    {"TmplDispName", "T"}}));
}

// ---- users --------------------------------------------------------------------------

TEST_F(Services, PasswordsRightsAndDirectoryDefaults) {
  EXPECT_EQ(comm->ValidateServerUserAuth(kDemo, "operator", "demo-operator"), 0);
  EXPECT_EQ(comm->ValidateServerUserAuth(kDemo, "operator", "wrong"), -8);
  EXPECT_EQ(CallLog().find("demo-operator"), std::string::npos);  // never logged
  int rights = 0;
  EXPECT_EQ(comm->BlockGetServerUserPrintRights(kDemo, "admin", rights), 0);
  EXPECT_EQ(rights, 3);
  EXPECT_EQ(comm->BlockGetServerUserPrintRights(kDemo, "Guest", rights), 0);
  EXPECT_EQ(rights, 0);
  int before = corvane_ctl_connection_timeout(kDemo);
  corvane_ctl_fail_call("AUTH_openSession", -20, 1, 0);
  rights = 1;
  EXPECT_EQ(comm->BlockGetServerUserPrintRights(kDemo, "admin", rights), -20);
  EXPECT_EQ(rights, 1);
  EXPECT_EQ(corvane_ctl_connection_timeout(kDemo), before);

  StringPairList defaults;
  ASSERT_EQ(comm->BlockGetServerMultipleDefaults(kDemo, defaults), 0) << CallLog();
  EXPECT_EQ(defaults.size(), 10u);
  EXPECT_EQ(FindPairValue(defaults, "LDAP_server"), "ldap.demo.local");

  corvane_ctl_set_not_ready(kDemo, 1);
  corvane_ctl_clear_log();
  EXPECT_EQ(comm->ValidateServerUserAuth(kDemo, "operator", "demo-operator"), -9);
  EXPECT_EQ(corvane_ctl_call_count("AUTH_openSession"), 0);
  // A name longer than its buffer is cut within it.
  EXPECT_EQ(comm->ValidateServerUserAuth(kDemo, String(std::string(400, 'u')), "x"), -8);
}

// ---- logical printers and queues -----------------------------------------------------

TEST_F(Services, LogicalPrintersAndQueueAttributes) {
  LogicalPrinterList printers;
  ASSERT_EQ(comm->GetLogicalPrinters(kDemo, &printers, "", false), 0) << CallLog();
  EXPECT_EQ(printers.size(), 6u);  // the hidden ones too
  printers.clear();
  ASSERT_EQ(comm->GetLogicalPrinters(kDemo, &printers, "mono", false), 0);
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_EQ(printers[0]->GetPath(), "mono");
  printers.clear();
  EXPECT_EQ(comm->GetLogicalPrinters(kDemo, &printers, "nothing", false), 0);
  EXPECT_TRUE(printers.empty());
  EXPECT_EQ(comm->GetLogicalPrinters(kDemo, nullptr, "", false), -3004);

  StringPairList all, marked;
  ASSERT_EQ(comm->BlockGetQueueAttributes(kDemo, "hold", all, marked), 0);
  EXPECT_EQ(FindPairValue(all, "device name"), "Press1");
  EXPECT_EQ(marked, (StringPairList{{"ZQOutProfile", "ICC:///Coated FOGRA39"}}));
  // A failed read is the result, not the close's success.
  all.clear();
  EXPECT_NE(comm->BlockGetQueueAttributes(kDemo, "no queue", all, marked), 0);
}

// ---- files, submission, fonts ------------------------------------------------------

TEST_F(Services, FilesMoveAndResultsAreTheTicketsStatus) {
  String local = dir.File("upload.txt");
  qvtest::WriteFile(local, "payload");
  std::string remote = "/not-scsi0/tmp/upload.txt";
  EXPECT_FALSE(comm->FileExists(kDemo, remote));
  ASSERT_EQ(comm->BlockTransferFile(kDemo, remote, local.ToStdString(), true), 0) << CallLog();
  EXPECT_TRUE(comm->FileExists(kDemo, remote));
  String back = dir.File("back.txt");
  ASSERT_EQ(comm->BlockTransferFile(kDemo, remote, back.ToStdString(), false), 0);
  EXPECT_EQ(qvtest::ReadFile(back), "payload");
  EXPECT_EQ(comm->BlockDeleteFile(kDemo, remote), 0);
  EXPECT_FALSE(comm->FileExists(kDemo, remote));
  // A failure that the ticket reports is the request's.
  EXPECT_NE(comm->BlockDeleteFile(kDemo, remote), 0);
  EXPECT_NE(comm->BlockTransferFile(kDemo, "/not-scsi0/none", back.ToStdString(), false), 0);
  EXPECT_NE(comm->BlockTransferFile(kDemo, remote, dir.File("missing").ToStdString(), true), 0);
  EXPECT_EQ(comm->BlockTransferFile("10.99.0.1", remote, back.ToStdString(), true), -3003);
  EXPECT_FALSE(comm->FileExists("10.99.0.1", remote));
}

// Local paths as bytes of the file system (UTF-8), whatever the C locale.
bool MakeFolder(const String& path) { return mkdir(path.ToStdString().c_str(), 0700) == 0; }
void Write(const String& path, const std::string& bytes) {
  std::ofstream(path.ToStdString(), std::ios::binary) << bytes;
}
std::string Read(const String& path) {
  std::ifstream in(path.ToStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Services, LocalPathsWithNonAsciiAndCjkNames) {
  for (const char* utf8 : {"B\xc3\xbc" "cher", "\xe9\xa2\x84\xe8\xa7\x88"}) {
    String name = String::FromUTF8(utf8);
    String folder = dir.Path() + "/" + name;
    ASSERT_TRUE(MakeFolder(folder)) << utf8;
    corvane_ctl_clear_log();

    // Server files to and from the folder.
    String local = folder + "/" + name + ".txt";
    Write(local, "payload");
    std::string remote = "/not-scsi0/tmp/upload.txt";
    EXPECT_EQ(comm->BlockTransferFile(kDemo, remote, local.ToStdString(), true), 0) << CallLog();
    String back = folder + "/back.txt";
    EXPECT_EQ(comm->BlockTransferFile(kDemo, remote, back.ToStdString(), false), 0);
    EXPECT_EQ(Read(back), "payload");

    // A job preview, a fetched file and a submitted job.
    int rotation = 0;
    String preview = folder + "/" + name + ".jpg";
    EXPECT_EQ(comm->DownloadPreview(kDemo, "1001", 0, preview, rotation), 0) << CallLog();
    EXPECT_FALSE(Read(preview).empty()) << utf8;
    auto payload = std::make_unique<CDataTransFTFileTransfer>();
    payload->remoteFile = "/not-scsi0/OPD/PaperCatalogFavorites.json";
    payload->localPath = folder + "/" + name + ".json";
    String json = payload->localPath;
    auto r = std::make_unique<CUserRequest>();
    r->dataSource = kDemo;
    r->SetActionData(std::move(payload));
    EXPECT_EQ(Drive(*r, [this](CUserRequest& q) { return comm->GetJSONFileFinalize(q); }), 0)
        << CallLog();
    EXPECT_FALSE(Read(json).empty()) << utf8;
    EXPECT_EQ(comm->DownloadFile(kDemo, local, "hold", "J", "u"), 0) << CallLog();

    // A preset template from a template folder with such a name.
    comm->SetImposeTemplateFolders({folder});
    String tmpl = folder + "/" + name + ".tmpl";
    Write(tmpl, "template");
    String preset = "Paths " + name;
    StringPairList settings{{"Copies", "1"}, {"ZQImposeTemplate", tmpl}};
    EXPECT_EQ(comm->SaveServerPreset(kDemo, preset, settings, 0), 0) << CallLog();
    String fetched = folder + "/fetched.tmpl";
    EXPECT_EQ(comm->DownloadPresetTemplate(kDemo, preset, fetched), 0) << CallLog();
    EXPECT_EQ(Read(fetched), "template");
  }
}

TEST_F(Services, JobSubmissionAndFonts) {
  String local = dir.File("job.pdf");
  qvtest::WriteFile(local, "%PDF-1.4");
  String id;
  ASSERT_EQ(comm->BlockSubmitJobFile(kDemo, local.ToStdString(), "Submitted", "hold", "", id), 0)
      << CallLog();
  EXPECT_FALSE(id.empty());
  std::vector<String> jobs;
  ASSERT_EQ(comm->GetJobList(kDemo, jobs), 0);
  EXPECT_NE(std::find(jobs.begin(), jobs.end(), id), jobs.end());
  String none;
  EXPECT_EQ(comm->BlockSubmitJobFile(kDemo, dir.File("missing.pdf").ToStdString(), "X", "hold", "",
                                     none),
            -4000);

  ASSERT_EQ(comm->BlockGetFontList(kDemo, 0), 0) << CallLog();
  std::vector<CFontList> lists;
  ASSERT_EQ(CDataMgr::Instance()->GetDeviceFontLists(kDemo, lists), 0);
  ASSERT_FALSE(lists.empty());
  ASSERT_EQ(lists[0].size(), 3u);
  // Each entry carries its own font's flags; a missing name reads "???".
  EXPECT_EQ(lists[0][0].flag1, 1);
  EXPECT_EQ(lists[0][0].flag2, 0);
  EXPECT_EQ(lists[0][1].flag1, 0);
  EXPECT_EQ(lists[0][1].flag2, 1);
  EXPECT_EQ(lists[0][2].name, "???");
}

// ---- events and device messages --------------------------------------------------

struct Received {
  std::atomic<int> events{0};
  std::string text;
};

void CountEvent(const void* event, void* context) {
  if (event) ++static_cast<Received*>(context)->events;
}

Received g_monitor;
void MonitorNote(const char* text, void* context) {
  ++g_monitor.events;
  g_monitor.text = context ? static_cast<const char*>(context) : "";
}

TEST_F(Services, SubscriptionsDeliverOnTheLibrarysThreads) {
  Received server, device, jobs1, jobs2;
  ASSERT_EQ(comm->SubscribeServerEvents(kDemo, &CountEvent, &server), 0);
  ASSERT_EQ(comm->SubscribeDeviceEvents(kDemo, &CountEvent, &device), 0);
  ASSERT_EQ(comm->SubscribeDatavaneEvents(kDemo, &CountEvent, &jobs1), 0);
  // A second variable-data subscription leaves the first one's filter alone.
  ASSERT_EQ(comm->SubscribeDatavaneEvents(kDemo, &CountEvent, &jobs2), 0);
  g_monitor.events = 0;
  ASSERT_EQ(comm->MonitorServer(kDemo, &MonitorNote), 0);
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_SERVER, 1, 1, "", "");
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_DEVICE, 0, 51, "Ready", "Press1");
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_JOB, 1, 0, "1002", "status=datavane master");
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_JOB, 1, 0, "1003", "status=printed");
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_MONITOR, 0, 0, kDemo, "");
  corvane_ctl_wait_events();
  EXPECT_EQ(server.events, 1);
  EXPECT_EQ(device.events, 1);
  // Only the master job's event passes the filter, for both subscriptions.
  EXPECT_EQ(jobs1.events, 1);
  EXPECT_EQ(jobs2.events, 1);
  EXPECT_EQ(g_monitor.events, 1);
  EXPECT_EQ(g_monitor.text, kDemo);  // the context is the data source's name
  EXPECT_EQ(comm->SubscribeServerEvents("10.99.0.1", &CountEvent, &server), -3003);
}

TEST_F(Services, DeviceMessagesByTheServersTextLevel) {
  String key1 = "k", text1 = "t", key2, text2 = "t";
  ASSERT_EQ(comm->GetDeviceMessages(kDemo, 0, key1, text1, key2, text2), 0) << CallLog();
  // Version 5: the localisation keys, localised.
  EXPECT_EQ(key1, "MSG_READY");
  EXPECT_EQ(text1, "Ready to print");
  EXPECT_EQ(key2, "MSG_TRAY_LOW");
  EXPECT_EQ(text2, "Tray 2 is running low");

  ScratchServer s("10.6.4.1", ServerJson({DeviceJson("D1")},
      R"("currentMessages": [{"code": 51, "text": "first"}, {"code": 76, "text": "MSG"},
                             {"code": 51, "text": "last"}])"));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0);
  CDataSourceUserInfo info;
  key1.clear();
  text1.clear();
  comm->FindTicket(s.Name())->SetUserValueReader(
      [](const String&, const String& key, String& value) {
        if (key != "UTF8_VERSION") return false;
        value = "2";
        return true;
      });
  ASSERT_EQ(comm->GetDeviceMessages(s.Name(), 0, key1, text1, key2, text2), 0);
  EXPECT_EQ(text1, "last");
  EXPECT_EQ(key1, "");
}

// ---- desktop plug-in ---------------------------------------------------------------

class Plugin : public Services {
 protected:
  void SetUp() override {
    Services::SetUp();
    m_previous = std::getenv("QV_SYSTEM_CONFIG") ? std::getenv("QV_SYSTEM_CONFIG") : "";
    m_config = dir.File("system.ini");
    setenv("QV_SYSTEM_CONFIG", m_config.fn_str().data(), 1);
  }
  void TearDown() override {
    if (m_previous.empty()) unsetenv("QV_SYSTEM_CONFIG");
    else setenv("QV_SYSTEM_CONFIG", m_previous.c_str(), 1);
    Services::TearDown();
  }
  void Folder(const String& folder) {
    qvtest::WriteFile(m_config, "[Corvane/Tolva Opsdesk]\nCommonFiles=" + folder.ToStdString() + "\n");
  }
  String m_config;
  std::string m_previous;
};

TEST_F(Plugin, MissingOrRelativeFoldersLeaveItUnbound) {
  StringPairList values;
  EXPECT_EQ(comm->GetPluginKeyValues(kDemo, 0, values), -12);  // no setting
  Folder(dir.Path());                                            // no plug-in there
  EXPECT_EQ(comm->GetPluginKeyValues(kDemo, 0, values), -12);
  Folder("plugin");  // relative: never searched for
  EXPECT_EQ(comm->GetPluginKeyValues(kDemo, 0, values), -12);
  EXPECT_FALSE(comm->HasDesktopPlugin());
}

TEST_F(Plugin, TheStandInServesTheRequests) {
  Folder(QV_TEST_PLUGIN_DIR);
  StringPairList values;
  ASSERT_EQ(comm->GetPluginKeyValues(kDemo, 0, values), 0);
  EXPECT_TRUE(comm->HasDesktopPlugin());
  EXPECT_EQ(FindPairValue(values, "server"), kDemo);
  values.clear();
  ASSERT_EQ(comm->GetPluginKeyValuesForName(kDemo, 0, "k", values), 0);
  EXPECT_EQ(values, (StringPairList{{"k.a", "first"}, {"k.z", "last"}}));
  int number = 0;
  ASSERT_EQ(comm->GetPluginNumber(kDemo, "four", number), 0);
  EXPECT_EQ(number, 4);
  values.clear();
  ASSERT_EQ(comm->GetPluginKeyValueLists(kDemo, 0, "abc", values), 0);
  EXPECT_EQ(values, (StringPairList{{"key", "abc"}}));
  values.clear();
  EXPECT_EQ(comm->GetPluginKeyValueLists(kDemo, 0, "mismatch", values), -20);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(comm->PerformPluginJobAction(kDemo, {"1001"}, 1, 0, false), 0);
  // A refused action is reported.
  EXPECT_EQ(comm->PerformPluginJobAction(kDemo, {"1001"}, 1, 1, false), -5);
  EXPECT_EQ(comm->PerformPluginJobAction(kDemo, {}, 1, 0, false), -1);
  EXPECT_EQ(comm->PerformPluginJobAction(kDemo, {"1001"}, 1, 2, false), 0);
  EXPECT_EQ(comm->GetPluginNumber("10.99.0.1", "x", number), -3003);
}

}  // namespace

namespace {

class Requests2 : public Services {};

std::atomic<int> g_utility{0};
std::string g_utilityText;
void UtilityEvent(const void* event, void* context) {
  auto texts = static_cast<const char* const*>(event);
  if (texts && texts[0] && context == &g_utility) {
    g_utilityText = texts[0];
    ++g_utility;
  }
}

TEST_F(Requests2, ResourcesMailboxesTextsAndUtilityEvents) {
  std::vector<String> names;
  ASSERT_EQ(comm->BlockGetPublicResourceNames(kDemo, false, names, 0), 0);
  EXPECT_EQ(names, (std::vector<String>{"Saddle stitch", "Press2 fold"}));
  names.clear();
  ASSERT_EQ(comm->BlockGetPublicResourceNames(kDemo, false, names, 1), 0);
  EXPECT_EQ(names, (std::vector<String>{"Press2 fold"}));
  // A failed query is reported.
  corvane_ctl_fail_call("RESMAN_getResourcesWithSelectedAttributes", -1, 1, 0);
  names.clear();
  EXPECT_EQ(comm->BlockGetPublicResourceNames(kDemo, false, names, 0), -1);

  StringPairList mailboxes{{"1", ""}, {"2", ""}};
  ASSERT_EQ(comm->BlockGetMailboxNumberNames(kDemo, 0, mailboxes), 0);
  EXPECT_EQ(mailboxes, (StringPairList{{"1", "Top tray"}, {"2", "Stacker"}}));
  StringPairList none;
  EXPECT_EQ(comm->BlockGetMailboxNumberNames(kDemo, 0, none), -3017);

  String first, second;
  ASSERT_EQ(comm->GetConnectionTexts(kDemo, first, second), 0);
  CorvaneConnection* h = comm->FindTicket(kDemo)->Connection();
  EXPECT_EQ(first, String::FromUTF8(h->identity ? h->identity : ""));
  EXPECT_EQ(comm->GetConnectionTexts("10.99.0.1", first, second), -3003);

  g_utility = 0;
  ASSERT_EQ(comm->SubscribeUtilityEvents(kDemo, &UtilityEvent, &g_utility), 0);
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_UTILITY, 0, 0, "PCFavorites", "");
  corvane_ctl_wait_events();
  EXPECT_EQ(g_utility, 1);
  EXPECT_EQ(g_utilityText, "PCFavorites");
}

TEST_F(Requests2, RequestedCatalogColumns) {
  PCMediaMap media;
  media["1"] = new PCMediaEntry();
  media["x"] = new PCMediaEntry();  // not a number: the row of id 0
  EXPECT_NE(comm->BlockGetPCRequestedData(kDemo, media, {"SizeName", "FeedDirection"}), 0);
  EXPECT_EQ(media["1"]->columns.at("SizeName").value, "A4");
  EXPECT_EQ(media["1"]->columns.at("FeedDirection").value, "SEF");
  ReleasePCMediaMap(media);

  PCMediaTree families;
  auto* family = new PCMediaEntry();
  family->columns["FeedDirection"] = StringPair("FeedDirection", "");
  family->columns["SizeName"] = StringPair("SizeName", "");
  family->children["1"] = new PCMediaEntry();
  family->children["2"] = new PCMediaEntry();
  families["100"] = family;
  ASSERT_EQ(comm->BlockGetPCRequestedData(kDemo, families, {"SizeName", "FeedDirection"}), 0);
  // The family holds the second medium's values; each medium its own size name.
  EXPECT_EQ(family->columns.at("FeedDirection").value, "LEF");
  EXPECT_EQ(FindPairValue(family->children["1"]->values, "ZQSizeName"), "A4");
  EXPECT_EQ(FindPairValue(family->children["2"]->values, "ZQSizeName"), "SRA3");
  ReleasePCMediaMap(families);
}

}  // namespace

namespace {

class FileAndJobRequests : public Services {
 protected:
  template <class T>
  std::unique_ptr<CUserRequest> Request(std::unique_ptr<T> payload) {
    auto r = std::make_unique<CUserRequest>();
    r->dataSource = kDemo;
    r->SetActionData(std::move(payload));
    return r;
  }
};

TEST_F(FileAndJobRequests, ThePrinterDescriptionIsDownloaded) {
  auto payload = std::make_unique<CDataTransFileTransfer>();
  String local = dir.File("device.ppd");
  payload->localPath = local.ToStdString();
  payload->pdl = "PPD";
  payload->language = "en";
  auto r = Request(std::move(payload));
  EXPECT_EQ(Drive(*r, [this](CUserRequest& q) { return comm->GetPPDFileFinalize(q); }), 0)
      << CallLog();
  EXPECT_EQ(r->overallProgress.load(), 100);
  EXPECT_FALSE(qvtest::ReadFile(local).empty());
}

TEST_F(FileAndJobRequests, JsonFilesAreFetchedWhenTheyExist) {
  auto fetch = [this](const String& remote, const String& local) {
    auto payload = std::make_unique<CDataTransFTFileTransfer>();
    payload->remoteFile = remote;
    payload->localPath = local;
    auto r = Request(std::move(payload));
    return Drive(*r, [this](CUserRequest& q) { return comm->GetJSONFileFinalize(q); });
  };
  String local = dir.File("favourites.json");
  EXPECT_EQ(fetch("/not-scsi0/OPD/PaperCatalogFavorites.json", local), 0) << CallLog();
  EXPECT_TRUE(wxFileName::FileExists(local));
  int opened = corvane_ctl_call_count("FT_openSession");
  EXPECT_EQ(fetch("/not-scsi0/OPD/none.json", dir.File("none.json")), -4000);
  EXPECT_FALSE(wxFileName::FileExists(dir.File("none.json")));
  EXPECT_EQ(corvane_ctl_call_count("FT_openSession"), opened);  // the session is reused
}

TEST_F(FileAndJobRequests, JobActionsRunOnTheUsersJobSession) {
  auto act = [this](std::vector<std::string> ids, int action) {
    auto payload = std::make_unique<CDataJobPerformAction>();
    payload->jobIds = std::move(ids);
    payload->action = action;
    auto r = Request(std::move(payload));
    return Drive(*r, [this](CUserRequest& q) { return comm->PerformJobsAsyncActionFinalize(q); });
  };
  EXPECT_EQ(act({"1003"}, CORVANE_JOB_ACTION_PRINT), 0) << CallLog();
  String status;
  EXPECT_EQ(comm->GetJobAttribute(kDemo, "1003", "status", status), 0);
  EXPECT_EQ(status, "printing");
  EXPECT_EQ(corvane_ctl_call_count("ZQNM_connectUTF8"), 0);  // no login of its own
  corvane_ctl_clear_log();
  EXPECT_EQ(act({}, CORVANE_JOB_ACTION_PRINT), 0);
  EXPECT_EQ(corvane_ctl_call_count("JOBM_performAction"), 0);
  EXPECT_EQ(act({"no such job"}, CORVANE_JOB_ACTION_PRINT), -4000);
}

}  // namespace

// The office view over the simulated demo server's office printer, through the
// real server-data interface: the server data manager downloads the printer's
// description, the office session and model are made over the settings
// session, and the login is checked against the server's users.
#include <gtest/gtest.h>

#include "quillset/uitext/LanguageFolders.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/session/QVUISession.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

using namespace sdmtest;

namespace {

// Initialising this constant registers the environment before main runs, and the framework then
// owns it: it calls SetUp before the first test and deletes the object itself, so nothing here may
// delete it.
const ::testing::Environment* const kOfficeQuickProcessor = ::testing::AddGlobalTestEnvironment(new QuickProcessor);

class OfficeOnline : public OnlineServerTest {
 protected:
  // Both folders are process-wide values behind accessors, so each is saved before it is replaced.
  void SetUp() override {
    OnlineServerTest::SetUp();
    m_previousUserData = GetLanguageFolders().userDataFolder;
    GetLanguageFolders().userDataFolder.clear();
    m_previousModule = GetModuleFolder();
    SetModuleFolder(qvtest::Fixture(L"officeview/lib"));
    SetBriskUIScope(true);
  }
  void TearDown() override {
    // The test body installs a source that captures its own local variable. A failed ASSERT leaves
    // the body before the source is cleared there, so it is cleared here again.
    officeview::SetOfficeSessionSource(nullptr);
    SetBriskUIScope(false);
    SetModuleFolder(m_previousModule);
    OnlineServerTest::TearDown();
    // Put back last, so the folder is still empty while the base fixture cleans up.
    GetLanguageFolders().userDataFolder = m_previousUserData;
  }

 private:
  wxString m_previousUserData;
  String m_previousModule;
};

TEST_F(OfficeOnline, TheOfficePrintersViewChecksItsLoginWithTheServer) {
  DemoCopy demo("192.168.10.71");
  // The office printer comes first; "operator" may print in black and white.
  demo.EditJson("server.json", [](Json::Value& server) {
    // Json::Value can only append at the end, so putting the office printer first takes a new
    // array that then replaces the old one.
    Json::Value devices(Json::arrayValue);
    devices.append("devices/office.json");
    for (const Json::Value& d : server["devices"]) devices.append(d);
    server["devices"] = devices;
    server["users"]["operator"]["password"] = "s3cret";
    server["users"]["operator"]["rights"].append("AUTH_RIGHT_PRINT");
  });
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartServer(demo, SDM_FLAG_FILES | SDM_FLAG_INSTALLABLE, t, s, index);
  ASSERT_NE(server, nullptr);
  KeyValueArray* attributes = nullptr;
  qvmgr::KeyValueVectorToSdmArray({StringPair(L"ID", L"2001"), StringPair(L"pdl", L"pdf")}, &attributes);
  int32_t job = -1;
  server->AddJob(0, attributes, &job);
  // Freed before the assert on the job number, which would otherwise leave the test with the array
  // still allocated.
  zqsdm::SDMFreeTyped(attributes);
  ASSERT_EQ(job, 0);
  {
    int mode = 3;
    QVUISession session(server, &mode, job, L"office");
    ASSERT_TRUE(session.IsUsable());
    session.LoadJobSettings();
    std::unique_ptr<QVUIOfficeSession> office = CreateOfficeSession(&session);
    // The lambda hands out a bare pointer and captures the unique_ptr by reference; ownership
    // stays here. Create below takes no argument, so the source has to be in place before it.
    officeview::SetOfficeSessionSource([&office] { return office.get(); });
    ASSERT_NE(office->GetOfficeControlInfo(), nullptr);
    office->LoadOfficeConfiguration();
    EXPECT_EQ(office->GetDescriptionFileName(), L"OFFICE.PPD");

    auto model = OfficeDriverPresetsModel::Create();
    EXPECT_EQ(model->GetCurrentPresetName(), L"FACTORY_Standard");
    EXPECT_TRUE(model->GetPresetControlSettings(L"*ZQDuplex"));
    EXPECT_TRUE(model->HasAccountingPanel());

    // The start value shows that a refused login leaves the level alone; the accepted ones then
    // write 1 for the operator and 2 for the administrator.
    int32_t level = -1;
    model->SetUserAuthMode(1);
    EXPECT_FALSE(model->ValidateUser(L"operator", L"wrong", level));
    EXPECT_EQ(level, -1);
    ASSERT_TRUE(model->ValidateUser(L"operator", L"s3cret", level));
    EXPECT_EQ(level, 1);
    ASSERT_TRUE(model->ValidateUser(L"admin", L"demo-admin", level));
    EXPECT_EQ(level, 2);
    model->ApplyUserAuth(L"operator", L"s3cret", L"False");
    String name;
    office->GetValue(L"*ZQUserAuthName", name);
    EXPECT_EQ(name, L"operator");

    OfficeChangedSettings changed;
    ASSERT_TRUE(model->ChangeSetting(L"*ZQDuplex", L"Long", changed));
    String id;
    model->SaveAsNewPreset(id, L"Online", L"");
    ASSERT_EQ(id, L"CUSTOM_1");
    const std::string file = qvtest::ReadFile(session.GetResourceManager()->GetBriskCustomPresetsPath());
    EXPECT_NE(file.find("Title=\"Online\""), std::string::npos);
    // The password applied above is still among the session's settings when the preset is saved,
    // yet must not reach the file.
    EXPECT_EQ(file.find("s3cret"), std::string::npos);
    // Taken down in reverse: the model first, then the source, and office and session at the end
    // of the block, before Remove drops the server they were made over.
    model.reset();
    officeview::SetOfficeSessionSource(nullptr);
  }
  Remove(index);
}

}  // namespace

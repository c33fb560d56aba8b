// A server record started over the simulated demo server: the server data
// manager fills a table for a copy of the demo server, and the manager adds a
// server record for it and runs its start-up.
#pragma once

#include <gtest/gtest.h>

#include <mutex>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"

namespace sdmtest {

class OnlineServerTest : public SdmTest {
 protected:
  void TearDown() override {
    corvane_ctl_wait_events();
    corvane_ctl_reset();
    SdmTest::TearDown();
  }
  uint64_t Add(SDMFuncList* table) {
    std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
    return GetServerManager().AddServer(table);
  }
  void Remove(uint64_t index) {
    std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
    GetServerManager().RemoveServer(index);
  }
  // Starts the server data for the demo copy into the table, adds a server
  // record for it and runs its start-up; null (with a test failure) when a
  // step fails.
  QVServer* StartServer(const DemoCopy& demo, int32_t flags, Table& table, Session& session, uint64_t& index) {
    SDMConnectParams p = Params(demo.Address(), Folder(), flags);
    SDMInitStatus status{};
    EXPECT_EQ(SDMInitialize(&p, table.table, &status, &session.handle), 0);
    if (!session.handle) return nullptr;
    EXPECT_TRUE(WaitFor([&] { return __atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0; }));
    EXPECT_EQ(status.progress, 100);
    if (status.progress != 100) return nullptr;
    index = Add(table.table);
    QVServer* server = GetServerManager().GetServer(index);
    EXPECT_NE(server, nullptr);
    if (!server) return nullptr;
    EXPECT_TRUE(server->RunInitInfo());
    return server;
  }
};

}  // namespace sdmtest

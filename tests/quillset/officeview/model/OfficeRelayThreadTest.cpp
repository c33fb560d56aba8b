// The device-status relay: the registry emits the session's signal from
// another thread; the model compares and announces on the user-interface
// thread only, and a call whose model is gone is dropped.
#include <atomic>
#include <chrono>
#include <thread>

#include <wx/app.h>

#include "tests/quillset/officeview/model/OfficeTestEnv.h"

using namespace officetest;

namespace {

// Runs the queued calls until the worker is done (or the deadline passes).
template <typename Fn>
void RunWhile(std::thread& worker, std::atomic<bool>& done, Fn run) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done.load() && std::chrono::steady_clock::now() < deadline) run();
  worker.join();
  run();
}

}  // namespace

TEST_F(OfficeTest, StatusFromAWorkerThreadIsAnnouncedOnTheCallingThread) {
  Start();
  auto model = MakeModel();
  const std::thread::id ui = std::this_thread::get_id();
  int heard = 0;
  bool elsewhere = false;
  std::string last;
  model->GetDeviceStatusSignal().connect([&](TolvaDeviceStatus, const String& text) {
    ++heard;
    elsewhere = elsewhere || std::this_thread::get_id() != ui;
    last = Utf8(text);
  });
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 200; ++i) office->EmitStatus(L"", L"Toner " + IntToString(i % 7), L"");
    office->EmitStatus(L"", L"", L"Jam");
    done = true;
  });
  RunWhile(worker, done, [this] { RunPosted(); });
  EXPECT_FALSE(elsewhere);
  EXPECT_GT(heard, 0);
  EXPECT_EQ(last, "Jam");
  EXPECT_EQ(model->GetCurrentDeviceStatus(), kDeviceError);
}

TEST_F(OfficeTest, CallsQueuedForAModelThatIsGoneAreDropped) {
  Start();
  auto model = MakeModel();
  int heard = 0;
  model->GetDeviceStatusSignal().connect([&](TolvaDeviceStatus, const String&) { ++heard; });
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) office->EmitStatus(L"", L"Toner " + IntToString(i), L"");
    done = true;
  });
  model.reset();  // while the worker emits
  RunWhile(worker, done, [this] { RunPosted(); });
  EXPECT_EQ(heard, 0);
}

TEST_F(OfficeTest, WithoutAPosterTheApplicationObjectRunsTheCall) {
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app) GTEST_SKIP() << "no application object";
  Start();
  officeview::SetUiPoster(nullptr);
  auto model = MakeModel();
  int heard = 0;
  model->GetDeviceStatusSignal().connect([&](TolvaDeviceStatus, const String&) { ++heard; });
  std::thread worker([&] { office->EmitStatus(L"", L"Paper low", L""); });
  worker.join();
  EXPECT_EQ(heard, 0);
  app->ProcessPendingEvents();
  EXPECT_EQ(heard, 1);
}

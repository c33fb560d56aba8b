// The online help launcher: its tables, and the one probe on a worker thread
// with fake probes (online, offline, slow); the answer comes back through a
// queue the test drains as the user-interface thread would.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <set>

#include "quillset/ui/mainwindow/HelpLauncher.h"

using namespace qvhelp;

namespace help_thread_test {
namespace {

std::string U(const String& s) { return std::string(s.utf8_str()); }

// The user-interface thread's queue.
class Queue {
 public:
  // Called from the probe's worker thread. The call is only stored here; it runs later on the
  // thread that calls RunPosted, so launcher state and the opened list are touched by the test's
  // thread.
  void Post(std::function<void()> call) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_calls.push_back(std::move(call));
    m_ready.notify_all();
  }
  // Runs the calls posted within the deadline; false when none came.
  bool RunPosted(std::chrono::milliseconds deadline = std::chrono::milliseconds(5000)) {
    std::deque<std::function<void()>> calls;
    {
      std::unique_lock<std::mutex> hold(m_lock);
      // The predicate covers a call posted before the wait began, which the notification alone
      // would miss.
      if (!m_ready.wait_for(hold, deadline, [this] { return !m_calls.empty(); })) return false;
      // Taking the whole batch and leaving the block releases the lock before anything runs, so a
      // call may itself Post without deadlocking on the non-recursive mutex. Such a call waits for
      // the next RunPosted.
      calls.swap(m_calls);
    }
    for (auto& call : calls) call();
    return true;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_ready;
  std::deque<std::function<void()>> m_calls;
};

class FixedProbe : public Probe {
 public:
  explicit FixedProbe(bool online) : m_online(online) {}
  bool IsOnline(const String& address) override {
    std::lock_guard<std::mutex> hold(lock);
    asked.push_back(U(address));
    return m_online;
  }
  std::mutex lock;
  std::vector<std::string> asked;

 private:
  bool m_online;
};

// Answers online once released.
class SlowProbe : public Probe {
 public:
  // Good for one probe only: a second set_value or get_future on the same promise throws. If the
  // test never releases it, the wait ends after 10 s and reports offline, so a failing test
  // doesn't hang the worker.
  bool IsOnline(const String&) override {
    started.set_value();
    return release.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  }
  std::promise<void> started, release;
};

struct Harness {
  explicit Harness(Probe& probe, std::set<std::string> files = {})
      : files(std::move(files)),
        launcher(probe, HelpSettings{L"help.test.example", L"http://probe.test.example/"}, L"/opt/qv/lib",
                 [this](std::function<void()> call) { queue.Post(std::move(call)); },
                 [this](const String& address) {
                   opened.push_back(U(address));
                   return true;
                 },
                 [this](const String& path) { return this->files.count(U(path)) > 0; }) {}
  std::set<std::string> files;
  Queue queue;
  std::vector<std::string> opened;
  // Declared last because its callbacks use files, queue and opened: they are constructed before
  // it and destroyed after it.
  HelpLauncher launcher;
};

}  // namespace

TEST(HelpTables, TopicsLanguagesAndTheLocalPage) {
  EXPECT_EQ(U(TopicPath(L"MacDriver")), "/tolvadrivermac/7.0/");
  EXPECT_EQ(U(TopicPath(L"MacBriskDriver")), "/tolvadriverbriskmac/7.0/");
  EXPECT_EQ(U(TopicPath(L"BookletMaker")), "/KV.bookletmaker/7.x/");
  // Topic names match by case: the lower-case spelling falls through to the default Windows path.
  EXPECT_EQ(U(TopicPath(L"bookletmaker")), "/tolvadriverwin/7.0/");
  struct Case {
    const wchar_t* locale;
    const char* language;
  } cases[] = {{L"de_DE", "de-de"}, {L"zh_CN", "zh-cn"}, {L"zh_TW", "zh-tw"}, {L"zh_HK", "en-us"},
               {L"nb_NO", "no-no"}, {L"no", "no-no"},    {L"pt_PT", "pt-br"}, {L"DE_de", "en-us"},
               {L"", "en-us"},      {L"sv_SE", "sv-se"}, {L"ms_MY", "ms-my"}};
  // Locales match by case too, so "DE_de" falls back to en-us, as do "zh_HK" and the empty locale,
  // while "pt_PT" is mapped to pt-br.
  for (const Case& c : cases) EXPECT_EQ(U(HelpLanguage(c.locale)), c.language) << U(c.locale);
  auto exists = [](std::set<std::string> files) {
    return [files](const String& p) { return files.count(U(p)) > 0; };
  };
  EXPECT_EQ(U(FindLocalHelpPage(L"/opt/qv/lib", exists({"/opt/qv/lib/LocalHelpPage.html"}))),
            "/opt/qv/lib/LocalHelpPage.html");
  // With no page found, the path above the library is still returned, so a caller must check that
  // the file exists before opening it.
  EXPECT_EQ(U(FindLocalHelpPage(L"/opt/qv/lib", exists({}))), "/opt/qv/LocalHelpPage.html");
}

TEST(HelpLauncher, OnlineTheFirstRequestOpensWhenTheProbeEndsAndLaterOnesAtOnce) {
  FixedProbe probe(true);
  Harness h(probe);
  h.launcher.OpenOnlineHelp(L"KDLayout", L"MacDriver", L"de_DE");
  // Holds even if the probe has already ended, since its answer sits in the queue until RunPosted.
  EXPECT_TRUE(h.opened.empty()) << "nothing opens before the answer";
  ASSERT_TRUE(h.queue.RunPosted());
  EXPECT_EQ(h.opened, std::vector<std::string>{"https://help.test.example/tolvadrivermac/7.0/de-de/"});
  EXPECT_EQ(h.launcher.GetState(), HelpLauncher::kOnline);
  // No RunPosted follows: with the state known, the address opens within the call.
  h.launcher.OpenOnlineHelp(L"", L"BookletMaker", L"ja_JP");
  EXPECT_EQ(h.opened.back(), "https://help.test.example/KV.bookletmaker/7.x/ja-jp/");
  // Waits for the worker to end, so the list of asked addresses is complete and can be read
  // without its lock.
  h.launcher.Join();
  EXPECT_EQ(probe.asked, std::vector<std::string>{"http://probe.test.example/"}) << "one probe";
}

TEST(HelpLauncher, OfflineTheLocalPageBesideOrAboveTheLibraryOrNothing) {
  FixedProbe probe(false);
  Harness parent(probe, {"/opt/qv/LocalHelpPage.html"});
  parent.launcher.OpenOnlineHelp(L"", L"MacDriver", L"en_US");
  ASSERT_TRUE(parent.queue.RunPosted());
  EXPECT_EQ(parent.opened, std::vector<std::string>{"/opt/qv/LocalHelpPage.html"});
  EXPECT_EQ(parent.launcher.GetState(), HelpLauncher::kOffline);

  FixedProbe other(false);
  Harness none(other);
  none.launcher.OpenOnlineHelp(L"", L"MacDriver", L"en_US");
  ASSERT_TRUE(none.queue.RunPosted());
  // The state is offline by now, so this request is decided at once; with no file present it opens
  // nothing either.
  none.launcher.OpenOnlineHelp(L"", L"MacDriver", L"en_US");
  EXPECT_TRUE(none.opened.empty());
}

TEST(HelpLauncher, ASecondRequestWhileTheProbeRunsOpensTheLocalPage) {
  SlowProbe probe;
  Harness h(probe, {"/opt/qv/lib/LocalHelpPage.html"});
  h.launcher.OpenOnlineHelp(L"", L"MacDriver", L"fr_FR");
  // Without this wait the second request could come before the worker has entered the probe.
  ASSERT_EQ(probe.started.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
  h.launcher.OpenOnlineHelp(L"", L"MacDriver", L"fr_FR");
  EXPECT_EQ(h.opened, std::vector<std::string>{"/opt/qv/lib/LocalHelpPage.html"});
  probe.release.set_value();
  ASSERT_TRUE(h.queue.RunPosted());
  // The first request is still honoured once the answer arrives, so its online page follows the
  // local one already opened.
  EXPECT_EQ(h.opened.back(), "https://help.test.example/tolvadrivermac/7.0/fr-fr/");
}

}  // namespace help_thread_test

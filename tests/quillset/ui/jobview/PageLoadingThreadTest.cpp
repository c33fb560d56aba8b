// The preview's two loaders: the bitmap loader's queue (visible pages first,
// one picture per page for every view that asked), the job loader's order,
// the thread states, and both running together over a page list whose
// pictures arrive from a fetcher, one of them never.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include <wx/ffile.h>

#include "quillset/ui/jobview/PageLoading.h"
#include "tests/support/TestEnv.h"

namespace {

struct FakeImage : PageImage {
  explicit FakeImage(String p) : path(std::move(p)) {}
  bool IsOk() const override { return true; }
  PageImagePtr Clone() const override { return std::make_unique<FakeImage>(path); }
  String path;
};

// Reads nothing: a picture is its path; turns are recorded.
struct FakeCodec : PageImageCodec {
  bool TurnFile(const String& path, Type, int quarterTurns) override {
    std::lock_guard<std::mutex> lock(m);
    turns[path] += quarterTurns;
    return true;
  }
  // Counts the attempt before looking for the file, so a failed load is counted too. A path that
  // was never touched gives null, which lets a test choose which pages have pictures.
  PageImagePtr Load(const String& path, Type) override {
    std::lock_guard<std::mutex> lock(m);
    ++loads[path];
    return wxFileExists(path) ? std::make_unique<FakeImage>(path) : nullptr;
  }
  std::mutex m;
  std::map<String, int> turns, loads;
};

// Records deliveries; waits with a deadline.
struct Sink : PageImageSink {
  // The cast holds because FakeCodec makes nothing but FakeImage. A null image is a page given up
  // on and is recorded as "(blank)", so it still counts towards WaitFor.
  void StorePageImage(int page, PageImagePtr image, const SizeInfo&) override {
    std::lock_guard<std::mutex> lock(m);
    got.emplace_back(page, image ? static_cast<FakeImage*>(image.get())->path : String(L"(blank)"));
    cv.notify_all();
  }
  // The predicate is tested before sleeping, so deliveries made before the call count as well.
  // After 20 seconds it returns false and the test fails instead of hanging.
  bool WaitFor(size_t n) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::seconds(20), [&] { return got.size() >= n; });
  }
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<int, String>> got;
};

std::vector<int> Seq(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

void Touch(const String& path) {
  wxFFile f(path, "w");
  f.Write("x");
}

}  // namespace

TEST(BitmapLoader, VisiblePagesJumpTheQueueAndReplaceDropsAViewsOwnRequests) {
  PageControl control(-1, L"job");
  BitmapSource source(&control);  // not started: the rounds are run here
  Sink view, other;
  source.Request(&view, {5, 6}, {}, false);
  source.Request(&view, {1, 2}, {8, 9}, false);
  // The visible pages of the newer request go ahead of the older ones, while its look-ahead pages
  // 8 and 9 join the tail.
  EXPECT_EQ(source.Pending(), (std::vector<int>{1, 2, 5, 6, 8, 9}));
  source.DropRequests(nullptr);
  source.Request(&view, {5, 6}, {}, false);
  source.Request(&other, {6}, {}, false);
  source.Request(&view, {1, 2}, {8, 9}, true);
  // The replacing request removes the view's own 5 and 6 first, which leaves the other view's 6.
  // Then 1 and 2 go in front, the new 6 follows them, and 8 and 9 go last.
  EXPECT_EQ(source.Pending(), (std::vector<int>{1, 2, 6, 6, 8, 9})) << "6 is still wanted by the other view";
  EXPECT_EQ(source.RequestedPages(), (std::vector<int>{1, 2, 6, 8, 9}));
  size_t at = 0;
  EXPECT_FALSE(source.FindRequest(7, at));
  // On a miss the index is where the page would be inserted among the distinct pages 1, 2, 6, 8,
  // 9: three of them are below 7. Counting the duplicate 6 would give 4.
  EXPECT_EQ(at, 3u);
}

TEST(BitmapLoader, APageAskedTwiceIsMadeOnceForEveryViewAndAFailedOneIsDeliveredBlank) {
  qvtest::TempDir dir;
  FakeCodec codec;
  PageControl control(-1, L"job");
  control.SetCodec(&codec);
  for (int i = 0; i < 3; ++i) control.AddPage(String(), -1, PageInfo::kBody, SizeInfo(61200, 79200));
  const String picture = dir.File("0.jpg");
  Touch(picture);
  // SetPageSource and SetPageFailed number pages from 1, whereas requests, GetSource and
  // RenderPage count from 0. This call therefore supplies the picture of page 0.
  control.SetPageSource(1, PageSource(picture, 3));
  BitmapSource source(&control);
  Sink a, b;
  source.Request(&a, {0}, {1}, false);
  source.Request(&b, {0}, {}, false);
  EXPECT_TRUE(source.DoWork());
  ASSERT_EQ(a.got.size(), 1u);
  ASSERT_EQ(b.got.size(), 1u);
  EXPECT_EQ(a.got[0].second, picture);
  EXPECT_EQ(codec.loads[picture], 1);
  EXPECT_EQ(codec.turns[picture], 3) << "turned once";
  // The three turns were applied to the file itself, so the record must drop to zero or the next
  // load would turn the picture again.
  EXPECT_EQ(control.GetSource(0).m_cQuarterTurns, 0);
  EXPECT_TRUE(source.DoWork()) << "the duplicate of page 0 is skipped";
  EXPECT_EQ(a.got.size(), 1u);
  // Page 1 has no picture yet: it waits first in line...
  EXPECT_FALSE(source.DoWork());
  EXPECT_EQ(source.Pending(), (std::vector<int>{1}));
  // ...until the job loader gives it up: then it goes blank and the queue moves.
  control.SetPageFailed(2);
  EXPECT_TRUE(source.DoWork());
  ASSERT_EQ(a.got.size(), 2u);
  EXPECT_EQ(a.got[1], std::make_pair(1, String(L"(blank)")));
  EXPECT_TRUE(source.Pending().empty());
  SizeInfo printSize;
  control.SetPageSource(3, PageSource(dir.File("2.gif"), 0));
  EXPECT_EQ(control.RenderPage(2, printSize), nullptr) << "not a picture type";
  EXPECT_EQ(printSize, SizeInfo(0, 0));
}

TEST(JobLoader, AMoveToAPageFetchesFromItToTheEndThenBackwards) {
  qvtest::TempDir dir;
  PageControl control(-1, L"job");
  for (int i = 0; i < 10; ++i) control.AddPage(String(), -1, PageInfo::kBody, SizeInfo(100, 100));
  std::mutex m;
  std::condition_variable cv;
  std::vector<int> order;
  JobThread* thread = nullptr;
  control.SetFetcher([&](const String&, int page, const String& path, int32_t& rotation) {
    // Runs on the loader's own thread and before `m` is taken. `thread` is set by now, because the
    // fetches of pages 0 and 1 had to take `m` first, and the test gave it up only after storing
    // the pointer.
    if (page == 2) thread->MoveToFront(7);  // as the bitmap loader would, mid-round
    Touch(path);
    rotation = 90;
    std::lock_guard<std::mutex> lock(m);
    order.push_back(page);
    cv.notify_all();
    return true;
  });
  {
    std::unique_lock<std::mutex> lock(m);  // the first fetch waits until `thread` is set
    ASSERT_TRUE(control.StartJobThreadInFolder(dir.Path(), Seq(0, 9)));
    thread = control.GetJobThread();
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return order.size() == 10; }));
  }
  // The jump takes effect once the fetch of page 2 has finished: 7, 8, 9 run to the end, then 6
  // down to 3 fills what was passed over. Pages 0 to 2 are not fetched again.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 7, 8, 9, 6, 5, 4, 3}));
  EXPECT_EQ(control.GetSource(4).m_szPath, dir.Path() + L"/4.jpg");
  // The fetcher reports degrees and the record keeps quarter turns, so 90 becomes 1. Page 4 came
  // before page 3, so its record is in place when the wait ends; page 3 is signalled from inside
  // its fetcher, before its result is returned.
  EXPECT_EQ(control.GetSource(4).m_cQuarterTurns, 1);
  EXPECT_TRUE(control.IsPageReady(4));
  control.StopThreads();
  EXPECT_TRUE(control.ThreadsStopped());
}

TEST(LoaderThreads, PauseAndResumeOnlyFromTheirStates) {
  BitmapSource source(nullptr);
  EXPECT_FALSE(source.Pause()) << "stopped";
  ASSERT_TRUE(source.Start());
  EXPECT_TRUE(source.Pause());
  EXPECT_FALSE(source.Pause()) << "already paused";
  source.Resume();
  EXPECT_EQ(source.GetState(), ThreadInfo::kRunning);
  source.Resume();
  EXPECT_EQ(source.GetState(), ThreadInfo::kRunning);
  source.Stop();
  EXPECT_EQ(source.GetState(), ThreadInfo::kStopped);
  EXPECT_FALSE(source.IsAlive());
  EXPECT_FALSE(source.Start()) << "a stopped loader is not restarted";
}

TEST(LoaderThreads, BothLoadersTogetherDeliverEveryPageOnceAndAFailedFetchStallsNothing) {
  qvtest::TempDir dir;
  FakeCodec codec;
  // The sink and the codec are declared outside the block so that they outlive the control and the
  // loader threads that use them.
  Sink view;
  {
    PageControl control(-1, L"job");
    control.SetCodec(&codec);
    for (int i = 0; i < 12; ++i) control.AddPage(String(), -1, PageInfo::kBody, SizeInfo(61200, 79200));
    control.SetFetcher([](const String&, int page, const String& path, int32_t&) {
      if (page == 1) return false;  // the server cannot render page 1
      Touch(path);
      return true;
    });
    control.StartBitmapSource();
    ASSERT_TRUE(control.StartJobThreadInFolder(dir.Path(), Seq(0, 11)));
    // While the loader is paused, the request can be queued whole before any of its pages is
    // taken.
    control.PauseBitmapSource();
    ASSERT_TRUE(control.RequestBitmaps(&view, {0, 1, 2, 3}, Seq(4, 11), true));
    control.ResumeBitmapSource();
    ASSERT_TRUE(view.WaitFor(12));
    control.StopThreads();
    EXPECT_TRUE(control.ThreadsStopped());
  }  // deleting the page list with its stopped loaders
  std::set<int> pages;
  for (const auto& [page, path] : view.got) {
    pages.insert(page);
    EXPECT_EQ(path == L"(blank)", page == 1) << page;
  }
  EXPECT_EQ(pages.size(), 12u);
  // Twelve distinct pages in twelve deliveries means that none was missed and none came twice. The
  // list is read without the lock because the threads have stopped.
  EXPECT_EQ(view.got.size(), 12u);
}

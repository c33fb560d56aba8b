// The page list of a job preview and its two worker threads: the job loader
// has the server write each missing page picture into the job's page-image
// folder, the bitmap loader turns pictures into thumbnails for the views that
// asked, visible pages first. Neither thread touches a window: the loader
// hands a decoded picture (PageImage) to its views, which make their bitmaps
// on the user-interface thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/thread.h>

#include "framework/String.h"
#include "quillset/ui/jobview/PageRecords.h"
#include "quillset/ui/jobview/ThumbnailRules.h"

class PageControl;

// A decoded page picture (the windows library's image); any thread may own
// it, one at a time.
class PageImage {
 public:
  virtual ~PageImage() = default;
  virtual bool IsOk() const = 0;
  virtual std::unique_ptr<PageImage> Clone() const = 0;
};
using PageImagePtr = std::unique_ptr<PageImage>;

// What the bitmap loader delivers to (a thumbnail view). Called on the
// loader's thread with its lock held.
class PageImageSink {
 public:
  virtual ~PageImageSink() = default;
  virtual void StorePageImage(int page, PageImagePtr image, const SizeInfo& printSize) = 0;
};

// Reads and turns picture files (the windows library's image handlers).
class PageImageCodec {
 public:
  enum Type { kNone, kPng, kBmp, kJpeg };
  virtual ~PageImageCodec() = default;
  // The picture turned by quarter turns clockwise, written back through a
  // temporary file renamed over the original; false when it cannot be.
  virtual bool TurnFile(const String& path, Type type, int quarterTurns) = 0;
  // The picture, or none when the file cannot be read.
  virtual PageImagePtr Load(const String& path, Type type) = 0;
};
// The type by the file's extension, case ignored; kNone for anything else.
PageImageCodec::Type ImageTypeOfPath(const String& path);

// Has the server write one page picture to a file; the picture's rotation in
// degrees into `rotation`. Called on the job loader's thread.
using PagePreviewFetcher = std::function<bool(const String& jobId, int page, const String& path, int32_t& rotation)>;
// The fetcher over the settings session's server (none without one).
PagePreviewFetcher SessionPreviewFetcher(int session);

// A joinable worker with a run, pause and stop state and a work loop that
// sleeps 100 ms (woken early by any state change) when it has nothing to do.
class ThreadInfo : public wxThread {
 public:
  enum State : int { kRunning = 0, kStopped = 1, kPaused = 2 };
  ThreadInfo();
  ~ThreadInfo() override;
  bool Start();
  // Stopped; waits for the loop's round in progress to end.
  void Stop();
  // Stopped without waiting: the loop ends once its round in progress has
  // (a server call it is in); Stop then joins it at once.
  void RequestStop();
  // The loop is not running (ended, or not yet begun).
  bool LoopEnded() const { return !m_alive.load(); }
  bool Pause();
  void Resume();
  // Wakes an idle loop.
  void Wake();
  int GetState() const { return m_state.load(); }
  // Started and not yet stopped, or its loop still running.
  bool IsAlive() const { return m_started.load() || m_alive.load(); }

 protected:
  ExitCode Entry() override;
  virtual bool DoWork() { return false; }

 private:
  std::atomic<int> m_state{kStopped};
  std::atomic<bool> m_alive{false};
  std::atomic<bool> m_started{false};
  std::mutex m_sleepLock;
  std::condition_variable m_sleep;
  bool m_woken = false;
};

class JobThread : public ThreadInfo {
 public:
  // Starts at once.
  JobThread(PagePreviewFetcher fetcher, PageControl* owner, const String& jobId, const String& folder,
            const std::vector<int>& pages);
  ~JobThread() override;
  void MoveToFront(int page);
  // The pages still to fetch, from the cursor's view (tests).
  std::vector<int> Pages() const;
  int Cursor() const;
  // One page: fetched or given up; false with none left.
  bool DoWork() override;

 private:
  PagePreviewFetcher m_fetcher;
  mutable std::mutex m_lock;
  int m_cursor = 0;
  std::vector<int> m_pages;
  String m_folder;
  String m_jobId;
  PageControl* m_owner;
};

// One page's request and the views waiting for it.
class BitmapQueue {
 public:
  explicit BitmapQueue(int page = 0) : m_page(page) {}
  virtual ~BitmapQueue() = default;
  void AddSubscriber(PageImageSink* view);
  void RemoveSubscriber(PageImageSink* view);
  // Every subscriber gets a picture of its own (none for a failed page).
  void Deliver(PageImagePtr image, const SizeInfo& printSize);
  std::vector<PageImageSink*> m_subscribers;
  int m_page;
};

class BitmapSource : public ThreadInfo {
 public:
  explicit BitmapSource(PageControl* owner) : m_owner(owner) {}
  ~BitmapSource() override;
  bool Request(PageImageSink* view, const std::vector<int>& visible, const std::vector<int>& other, bool replace);
  // A view's requests, or (none) every request and the whole pending list.
  void DropRequests(PageImageSink* view);
  void ResumeIfPending();
  bool DoWork() override;
  bool FindRequest(int page, size_t& index) const;
  // Tests: the pending pages and the requested ones.
  std::vector<int> Pending() const;
  std::vector<int> RequestedPages() const;

 private:
  void DropRequestsLocked(PageImageSink* view);
  void Subscribe(PageImageSink* view, int page);
  std::vector<BitmapQueue> m_requests;  // sorted by page
  std::vector<int> m_pending;
  PageControl* m_owner;
  mutable std::mutex m_lock;
};

// The pixel sizes of the thumbnails and the zoom that makes them.
class BitmapInfo {
 public:
  virtual ~BitmapInfo() = default;
  virtual void Clear() { m_sizes.clear(); }
  void SetZoom(const qvjob::PixelSize& reference);
  qvjob::PixelSize Scale(int width, int height) const;
  int InsertSize(int position, const qvjob::PixelSize& size);
  int AppendSize(const qvjob::PixelSize& size) { return InsertSize(-1, size); }
  void RemoveSize(int position);
  void RemoveSizes(const std::vector<int>& positions);
  // The sizes of the pages (their first page size), the tallest `reference`
  // high.
  void SetPageSizes(const std::vector<PageInfo>& pages, const qvjob::PixelSize& reference);

  std::vector<qvjob::PixelSize> m_sizes;
  float m_fZoom = 1.0f;
};

class PageControl {
 public:
  // The job's ripped state from the session's job manager.
  PageControl(int session, const String& jobId);
  PageControl(const PageControl&) = delete;
  PageControl& operator=(const PageControl&) = delete;
  virtual ~PageControl();
  virtual void ClearPages();
  void AddPage(const String& path, int position, int kind, const SizeInfo& size);
  void UpdateMaxPageHeight();
  int GetMaxPageHeight() const { return m_iMaxPageHeight; }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  String GetLabel(int index) const;
  int BodyPagePosition(int n) const;
  // On the job loader's thread: page number (from 1) now has its picture.
  void SetPageSource(int number, const PageSource& source);
  // The job loader gave the page (number from 1) up: it is delivered blank.
  void SetPageFailed(int number);
  bool IsPageReady(int index) const;
  bool IsPageFailed(int index) const;
  PageImagePtr RenderPage(int index, SizeInfo& printSize);
  void StartBitmapSource();
  // Below the session's page-image folder of the job; nothing for a job id
  // that is no plain name.
  bool StartJobThread(int session, const std::vector<int>& pages);
  // The job loader writing into `folder` (a folder of the caller's choosing).
  bool StartJobThreadInFolder(const String& folder, const std::vector<int>& pages);
  void PrioritisePage(int number);
  bool PauseBitmapSource();
  void ResumeBitmapSource();
  bool RequestBitmaps(PageImageSink* view, const std::vector<int>& visible, const std::vector<int>& other,
                      bool replace);
  void StopThreads();
  bool ThreadsStopped() const;
  // Stops the bitmap loader (waiting for it) and tells the job loader to
  // stop without waiting for a server call it is in; true when the job
  // loader has ended too.
  bool StopThreadsWithoutWaiting();
  bool JobLoaderEnded() const { return !m_pJobThread || m_pJobThread->LoopEnded(); }
  // A copy of the pages (the renderer's sizes).
  std::vector<PageInfo> CopyPages() const;
  PageSource GetSource(int index) const;

  void SetCodec(PageImageCodec* codec) { m_codec = codec; }
  void SetFetcher(PagePreviewFetcher fetcher) { m_fetcher = std::move(fetcher); }
  JobThread* GetJobThread() const { return m_pJobThread.get(); }
  BitmapSource* GetBitmapSource() const { return m_pBitmapSource.get(); }
  const String& GetJobId() const { return m_szJobId; }
  bool IsJobRipped() const { return m_bJobRipped; }

 private:
  int PositionOfNumber(int number) const;
  String m_szJobId;
  bool m_bJobRipped = false;
  std::vector<std::unique_ptr<PageInfo>> m_pages;
  std::vector<bool> m_failed;
  int m_iMaxPageHeight = 0;
  std::unique_ptr<BitmapSource> m_pBitmapSource;
  std::unique_ptr<JobThread> m_pJobThread;
  PageImageCodec* m_codec = nullptr;
  PagePreviewFetcher m_fetcher;
  mutable std::mutex m_sourceLock;  // the pages' paths, turns and failed marks
};

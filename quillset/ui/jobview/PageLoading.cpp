/*
 * Fetches a job's page pictures on one worker thread and decodes them on a second, with
 * PageControl's page list between the two. JobThread asks the server for a page and records its
 * path, or a failed mark, in the list. BitmapSource waits for that record, renders the page and
 * delivers it to the views that asked, moving the fetch cursor to a page it still lacks. It holds
 * its own lock while taking those of the page list and the fetch list, so code holding either of
 * these must not call into BitmapSource.
 */
#include "quillset/ui/jobview/PageLoading.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>

#include <wx/log.h>

#include "framework/PathUtil.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"

// A dot before the last separator belongs to a folder: in "a.b/page" the dot is at 1 and the slash
// at 3, so the answer is kNone. Without a separator slash is -1 and any dot counts.
PageImageCodec::Type ImageTypeOfPath(const String& path) {
  const int dot = path.Find(L'.', true);
  const int slash = std::max(path.Find(L'/', true), path.Find(L'\\', true));
  if (dot == wxNOT_FOUND || dot < slash) return PageImageCodec::kNone;
  const String ext = path.Mid(static_cast<size_t>(dot) + 1).Upper();
  if (ext == L"PNG") return PageImageCodec::kPng;
  if (ext == L"BMP") return PageImageCodec::kBmp;
  if (ext == L"JPG" || ext == L"JPEG") return PageImageCodec::kJpeg;
  return PageImageCodec::kNone;
}

// Returns an empty function when the session or its server is missing, which JobThread::DoWork
// treats as a failed fetch. The lambda keeps the bare server pointer, so the server has to outlive
// each loader using it.
PagePreviewFetcher SessionPreviewFetcher(int session) {
  QVUISession* s = GetUISession(session);
  QVServer* server = s ? s->GetServer() : nullptr;
  if (!server) return nullptr;
  return [server](const String& jobId, int page, const String& path, int32_t& rotation) {
    return server->GetJobPreview(jobId, page, path, &rotation);
  };
}

// ---- ThreadInfo ------------------------------------------------------------------
namespace {
// A new toolkit thread first registers its own record under a lock the
// toolkit makes on first use. One detached thread made before the loaders
// makes it, so two loaders starting together do not race to; the start waits
// for it by a promise, not by joining (a join on the main thread takes the
// toolkit's GUI lock again).
void PrimeToolkitThreads() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Shared: a start that waited in vain leaves the promise to the thread.
    struct Prime : wxThread {
      explicit Prime(std::shared_ptr<std::promise<void>> ran) : wxThread(wxTHREAD_DETACHED), m_ran(std::move(ran)) {}
      ExitCode Entry() override {
        m_ran->set_value();
        return nullptr;
      }
      std::shared_ptr<std::promise<void>> m_ran;
    };
    auto ran = std::make_shared<std::promise<void>>();
    std::future<void> done = ran->get_future();
    auto* prime = new Prime(ran);
    // A detached thread deletes itself once it has run, so the object is deleted by hand just
    // where it never got to run.
    if (prime->Create() != wxTHREAD_NO_ERROR || prime->Run() != wxTHREAD_NO_ERROR) {
      delete prime;
      return;
    }
    done.wait_for(std::chrono::seconds(5));
  });
}
}  // namespace

ThreadInfo::ThreadInfo() : wxThread(wxTHREAD_JOINABLE) {}

// Derived classes stop the loop in their own destructors, because it calls their DoWork and uses
// their members. By now this call finds m_started cleared and does not join again.
ThreadInfo::~ThreadInfo() { Stop(); }

bool ThreadInfo::Start() {
  if (m_started.load()) return false;
  PrimeToolkitThreads();
  if (Create() != wxTHREAD_NO_ERROR) return false;
  // Both flags are set before Run: the new thread may test the state at once, and the initial
  // kStopped would end its loop before the first round. A failed Run takes both back.
  m_state = kRunning;
  m_started = true;
  if (Run() == wxTHREAD_NO_ERROR) return true;
  m_state = kStopped;
  m_started = false;
  return false;
}

// The round in progress is finished, not cut short, so the wait can last as long as one DoWork
// call. The exchange on m_started lets one caller join; later calls return without waiting.
void ThreadInfo::Stop() {
  m_state = kStopped;
  Wake();
  // Joined, not deleted: a loop that already ended is joined too (the
  // toolkit's Delete leaves an ended thread unjoined).
  if (m_started.exchange(false)) Wait();
}

// Leaves m_started set, so a later Stop still joins the thread.
void ThreadInfo::RequestStop() {
  m_state = kStopped;
  Wake();
}

// Succeeds just from kRunning, and the result tells the caller whether it made the pause and so
// has to undo it. A round already in progress goes on.
bool ThreadInfo::Pause() {
  int running = kRunning;
  return m_state.compare_exchange_strong(running, kPaused);
}

// Changes kPaused alone. A plain store could turn kStopped back into kRunning, and a Stop waiting
// in its join would then not return.
void ThreadInfo::Resume() {
  int paused = kPaused;
  if (m_state.compare_exchange_strong(paused, kRunning)) Wake();
}

void ThreadInfo::Wake() {
  {
    // The flag is set under the sleep lock, so a wake that comes between an empty DoWork round and
    // the wait is not lost: the wait's predicate sees m_woken and returns at once.
    std::lock_guard<std::mutex> lock(m_sleepLock);
    m_woken = true;
  }
  m_sleep.notify_all();
}

wxThread::ExitCode ThreadInfo::Entry() {
  // A page that cannot be read or turned is marked failed and shown blank;
  // the toolkit's messages about it are not passed on from these threads.
  wxLogNull quiet;
  if (TestDestroy()) return nullptr;
  m_alive = true;
  while (m_state.load() != kStopped) {
    // A paused loop does not call DoWork. After a round that returned true the next one follows
    // without sleeping; false or a pause sleeps up to 100 ms.
    if (m_state.load() == kPaused || !DoWork()) {
      std::unique_lock<std::mutex> lock(m_sleepLock);
      m_sleep.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_woken; });
      m_woken = false;
    }
    if (TestDestroy()) break;
  }
  m_alive = false;
  return nullptr;
}

// ---- JobThread -------------------------------------------------------------------
JobThread::JobThread(PagePreviewFetcher fetcher, PageControl* owner, const String& jobId, const String& folder,
                     const std::vector<int>& pages)
    : m_fetcher(std::move(fetcher)), m_pages(pages), m_folder(folder), m_jobId(jobId), m_owner(owner) {
  // Started in the body, when the members are initialised, since the new thread may enter DoWork
  // before the constructor returns.
  Start();
}

JobThread::~JobThread() { Stop(); }

// Moves the cursor, not the page, so the list keeps its order. A page already taken or not listed
// changes nothing.
void JobThread::MoveToFront(int page) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  if (it != m_pages.end()) m_cursor = static_cast<int>(it - m_pages.begin());
}

std::vector<int> JobThread::Pages() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pages;
}

int JobThread::Cursor() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_cursor;
}

// Takes the page under the cursor and goes on from there. With pages 4, 5, 6 and the cursor moved
// to 5, the order is 5, 6, 4: the cursor stays at 1 for page 6, then falls back to 0 for page 4.
// The lock covers just this choice, so MoveToFront does not wait for a server call.
bool JobThread::DoWork() {
  int page = 0;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_pages.empty()) return false;
    m_cursor = std::min(std::max(m_cursor, 0), static_cast<int>(m_pages.size()) - 1);
    page = m_pages[static_cast<size_t>(m_cursor)];
    m_pages.erase(m_pages.begin() + m_cursor);
    if (m_cursor >= static_cast<int>(m_pages.size())) m_cursor = std::max(0, m_cursor - 1);
  }
  // Page numbers are zero-based here and in the file name, while PageControl counts from 1: page 0
  // is written to 0.jpg and reported as number 1.
  const String path = m_folder + L"/" + wxString::Format("%d", page) + L".jpg";
  int32_t rotation = 0;
  // The page has already left the list, so a failed one is not tried again.
  if (!m_fetcher || !m_fetcher(m_jobId, page, path, rotation)) {
    m_owner->SetPageFailed(page + 1);
    return false;  // the next page after the pause
  }
  // Brings the rotation into 0 to 3 quarter turns, negative values too: -90 gives -1, then 3; 450
  // gives 5, then 1.
  const int turns = ((rotation / 90) % 4 + 4) % 4;
  // The path is handed over after the fetch has succeeded, because a path that is not empty is
  // what makes a body page ready for the bitmap loader.
  m_owner->SetPageSource(page + 1, PageSource(path, static_cast<int8_t>(turns)));
  return true;
}

// ---- BitmapQueue and BitmapSource ------------------------------------------------
void BitmapQueue::AddSubscriber(PageImageSink* view) {
  if (std::find(m_subscribers.begin(), m_subscribers.end(), view) == m_subscribers.end())
    m_subscribers.push_back(view);
}

void BitmapQueue::RemoveSubscriber(PageImageSink* view) {
  auto it = std::find(m_subscribers.begin(), m_subscribers.end(), view);
  if (it != m_subscribers.end()) m_subscribers.erase(it);
}

void BitmapQueue::Deliver(PageImagePtr image, const SizeInfo& printSize) {
  for (size_t i = 0; i < m_subscribers.size(); ++i) {
    PageImagePtr own;
    // The last subscriber takes the picture itself and those before it take clones, so three views
    // cost two copies. Without a picture each view is still called, with none.
    if (image) own = i + 1 < m_subscribers.size() ? image->Clone() : std::move(image);
    m_subscribers[i]->StorePageImage(m_page, std::move(own), printSize);
  }
}

// Stops the loop while DoWork and the request lists still exist; the base destructor would be too
// late.
BitmapSource::~BitmapSource() { Stop(); }

// Binary search, so m_requests must stay sorted by page. On a miss the index is the insertion
// place: with requests for 2, 5 and 9, page 6 gives false and index 2. The lock is the caller's to
// hold.
bool BitmapSource::FindRequest(int page, size_t& index) const {
  auto it = std::lower_bound(m_requests.begin(), m_requests.end(), page,
                             [](const BitmapQueue& q, int p) { return q.m_page < p; });
  index = static_cast<size_t>(it - m_requests.begin());
  return it != m_requests.end() && it->m_page == page;
}

void BitmapSource::Subscribe(PageImageSink* view, int page) {
  size_t index = 0;
  if (!FindRequest(page, index)) m_requests.insert(m_requests.begin() + static_cast<long>(index), BitmapQueue(page));
  m_requests[index].AddSubscriber(view);
}

// Visible pages go to the front in their given order, the others to the end: pending 7 with
// visible 3, 4 and other 8 becomes 3, 4, 7, 8. A page may be pending twice but has one request
// entry, which collects its views. A loop that is asleep is not woken here and notices the pages
// at its next round.
bool BitmapSource::Request(PageImageSink* view, const std::vector<int>& visible, const std::vector<int>& other,
                           bool replace) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (replace) DropRequestsLocked(view);
  for (size_t i = 0; i < visible.size(); ++i) {
    m_pending.insert(m_pending.begin() + static_cast<long>(std::min(i, m_pending.size())), visible[i]);
    Subscribe(view, visible[i]);
  }
  for (int page : other) {
    m_pending.push_back(page);
    Subscribe(view, page);
  }
  return true;
}

// Waits for a delivery in progress, since DoWork holds the same lock throughout. Once it returns,
// the view gets nothing more until it asks again.
void BitmapSource::DropRequests(PageImageSink* view) {
  std::lock_guard<std::mutex> lock(m_lock);
  DropRequestsLocked(view);
}

void BitmapSource::DropRequestsLocked(PageImageSink* view) {
  if (!view) {
    m_pending.clear();
    m_requests.clear();
    return;
  }
  for (auto it = m_requests.begin(); it != m_requests.end();) {
    it->RemoveSubscriber(view);
    if (!it->m_subscribers.empty()) {
      ++it;
      continue;
    }
    // An entry goes when its last view has left, with one pending mention, the one nearest the
    // end. A reverse iterator's base lies one element behind it, hence the std::next.
    auto last = std::find(m_pending.rbegin(), m_pending.rend(), it->m_page);
    if (last != m_pending.rend()) m_pending.erase(std::next(last).base());
    it = m_requests.erase(it);
  }
}

void BitmapSource::ResumeIfPending() {
  bool pending = false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    pending = !m_pending.empty();
  }
  if (pending) Resume();
}

// Works on the first pending page alone: one that is neither ready nor failed stays in front and
// is looked at again after the sleep. The lock is held through rendering and delivery, so a sink
// that called Request or DropRequests from StorePageImage would deadlock.
bool BitmapSource::DoWork() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_requests.empty()) {
    m_pending.clear();
    return false;
  }
  if (m_pending.empty()) return false;
  const int page = m_pending.front();
  const bool failed = m_owner->IsPageFailed(page);
  if (!failed && !m_owner->IsPageReady(page)) {
    m_owner->PrioritisePage(page);
    return false;
  }
  m_pending.erase(m_pending.begin());
  size_t index = 0;
  // There may be no entry: a second mention of a page already delivered is just taken off the
  // list.
  if (FindRequest(page, index)) {
    SizeInfo printSize;
    // A page given up is delivered blank, so the pages behind it go on.
    PageImagePtr image = failed ? nullptr : m_owner->RenderPage(page, printSize);
    m_requests[index].Deliver(std::move(image), printSize);
    m_requests.erase(m_requests.begin() + static_cast<long>(index));
  }
  return true;
}

std::vector<int> BitmapSource::Pending() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pending;
}

std::vector<int> BitmapSource::RequestedPages() const {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<int> pages;
  for (const BitmapQueue& q : m_requests) pages.push_back(q.m_page);
  return pages;
}

// ---- BitmapInfo --------------------------------------------------------------------
void BitmapInfo::SetZoom(const qvjob::PixelSize& reference) {
  m_fZoom = static_cast<float>(reference.width) / static_cast<float>(reference.height);
}

qvjob::PixelSize BitmapInfo::Scale(int width, int height) const {
  const float w = static_cast<float>(width) * m_fZoom, h = static_cast<float>(height) * m_fZoom;
  return {static_cast<int>(static_cast<double>(w) + 0.5), static_cast<int>(static_cast<double>(h) + 0.5)};
}

// Any position outside the list, such as the -1 of AppendSize, appends. The result is the place
// the size really took.
int BitmapInfo::InsertSize(int position, const qvjob::PixelSize& size) {
  if (position < 0 || position > static_cast<int>(m_sizes.size())) {
    m_sizes.push_back(size);
    return static_cast<int>(m_sizes.size()) - 1;
  }
  m_sizes.insert(m_sizes.begin() + position, size);
  return position;
}

void BitmapInfo::RemoveSize(int position) {
  if (position >= 0 && position < static_cast<int>(m_sizes.size())) m_sizes.erase(m_sizes.begin() + position);
}

// Works from the back, so the positions must be ascending: with 1 and 3, removing 3 first leaves 1
// pointing at the right entry.
void BitmapInfo::RemoveSizes(const std::vector<int>& positions) {
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) RemoveSize(*it);
}

void BitmapInfo::SetPageSizes(const std::vector<PageInfo>& pages, const qvjob::PixelSize& reference) {
  Clear();
  // No pages: the reference height is 0 and the zoom is never used.
  if (reference.height > 0) SetZoom(reference);
  for (const PageInfo& page : pages)
    AppendSize(Scale(page.m_props.m_pageSize.width, page.m_props.m_pageSize.height));
}

// ---- PageControl ---------------------------------------------------------------------
PageControl::PageControl(int session, const String& jobId) : m_szJobId(jobId) {
  QVUISession* s = GetUISession(session);
  JobManager* jobs = s ? s->GetJobManager() : nullptr;
  // The ripped state decides in PositionOfNumber how server page numbers map to list positions.
  m_bJobRipped = jobs && jobs->IsJobRippedById(jobId);
  m_fetcher = SessionPreviewFetcher(session);
}

PageControl::~PageControl() {
  if (m_pJobThread) m_pJobThread->Stop();
  m_pJobThread.reset();
  m_pBitmapSource.reset();  // stops and waits
  while (!m_pages.empty()) m_pages.pop_back();
}

// The loader is paused and its requests dropped before the pages go; DropRequests also waits for a
// page being rendered. The loader stays paused until ResumeBitmapSource finds something pending.
void PageControl::ClearPages() {
  if (m_pBitmapSource) {
    m_pBitmapSource->Pause();
    m_pBitmapSource->DropRequests(nullptr);
  }
  std::lock_guard<std::mutex> lock(m_sourceLock);
  while (!m_pages.empty()) m_pages.pop_back();
  m_failed.clear();
  m_iMaxPageHeight = 0;
}

void PageControl::AddPage(const String& path, int position, int kind, const SizeInfo& size) {
  PageProps props;
  props.m_pageSize = size;
  props.m_secondSize = size;
  auto page = std::make_unique<PageInfo>(PageSource(path, 0), kind, props);
  std::lock_guard<std::mutex> lock(m_sourceLock);
  // m_failed runs parallel to m_pages, so both get their entry at the same position. A position
  // outside the list, such as -1, appends.
  if (position >= 0 && position < static_cast<int>(m_pages.size())) {
    m_pages.insert(m_pages.begin() + position, std::move(page));
    m_failed.insert(m_failed.begin() + position, false);
  } else {
    m_pages.push_back(std::move(page));
    m_failed.push_back(false);
  }
}

void PageControl::UpdateMaxPageHeight() {
  m_iMaxPageHeight = 0;
  for (const auto& p : m_pages) m_iMaxPageHeight = std::max(m_iMaxPageHeight, p->m_props.m_pageSize.height);
}

// Counts the body pages before the index, so a page of another kind shares the number of the next
// body page: body, other, body are labelled 1, 2, 2.
String PageControl::GetLabel(int index) const {
  int body = 0;
  for (int i = 0; i < index && i < static_cast<int>(m_pages.size()); ++i)
    if (m_pages[static_cast<size_t>(i)]->m_iKind == PageInfo::kBody) ++body;
  return wxString::Format("%d", body + 1);
}

// The result for a number below 1 or beyond the last body page is the page count, which callers
// find out of range.
int PageControl::BodyPagePosition(int n) const {
  const int count = static_cast<int>(m_pages.size());
  if (n < 1) return count;
  int seen = 0;
  for (int i = 0; i < count; ++i)
    if (m_pages[static_cast<size_t>(i)]->m_iKind == PageInfo::kBody && ++seen == n) return i;
  return count;
}

int PageControl::PositionOfNumber(int number) const { return m_bJobRipped ? number - 1 : BodyPagePosition(number); }

void PageControl::SetPageSource(int number, const PageSource& source) {
  const int at = PositionOfNumber(number);
  // Path and turns change under one lock, so RenderPage cannot pair a new path with old turns. A
  // number with no page in the list is ignored.
  std::lock_guard<std::mutex> lock(m_sourceLock);
  if (at < 0 || at >= static_cast<int>(m_pages.size())) return;
  m_pages[static_cast<size_t>(at)]->m_source.m_szPath = source.m_szPath;
  m_pages[static_cast<size_t>(at)]->m_source.m_cQuarterTurns = source.m_cQuarterTurns;
}

void PageControl::SetPageFailed(int number) {
  const int at = PositionOfNumber(number);
  std::lock_guard<std::mutex> lock(m_sourceLock);
  if (at >= 0 && at < static_cast<int>(m_failed.size())) m_failed[static_cast<size_t>(at)] = true;
}

bool PageControl::IsPageReady(int index) const {
  std::lock_guard<std::mutex> lock(m_sourceLock);
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return false;
  const PageInfo& page = *m_pages[static_cast<size_t>(index)];
  // Pages of other kinds count as ready without a path; RenderPage then gives no picture and they
  // are delivered blank.
  return page.m_iKind != PageInfo::kBody || !page.m_source.m_szPath.empty();
}

bool PageControl::IsPageFailed(int index) const {
  std::lock_guard<std::mutex> lock(m_sourceLock);
  // A page the list does not hold can never become ready.
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return true;
  // The failed mark counts just while there is no path, so a picture that arrives later overrides
  // it.
  return m_failed[static_cast<size_t>(index)] && m_pages[static_cast<size_t>(index)]->m_source.m_szPath.empty();
}

PageSource PageControl::GetSource(int index) const {
  std::lock_guard<std::mutex> lock(m_sourceLock);
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return PageSource();
  const PageSource& s = m_pages[static_cast<size_t>(index)]->m_source;
  return PageSource(s.m_szPath, s.m_cQuarterTurns);
}

// Copies what it needs under the lock and decodes without it, so the job loader can record pages
// meanwhile. That is why the index is checked again before the turns are cleared.
PageImagePtr PageControl::RenderPage(int index, SizeInfo& printSize) {
  String path;
  int turns = 0;
  {
    std::lock_guard<std::mutex> lock(m_sourceLock);
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
    const PageInfo& page = *m_pages[static_cast<size_t>(index)];
    path = page.m_source.m_szPath;
    turns = page.m_source.m_cQuarterTurns;
    printSize = page.GetSecondSize();
  }
  if (path.empty() || !m_codec) return nullptr;
  const PageImageCodec::Type type = ImageTypeOfPath(path);
  if (type == PageImageCodec::kNone) return nullptr;
  if (turns != 0) {
    // Cleared also when the turn failed: the file is then shown unturned.
    m_codec->TurnFile(path, type, turns);
    std::lock_guard<std::mutex> lock(m_sourceLock);
    if (index < static_cast<int>(m_pages.size())) m_pages[static_cast<size_t>(index)]->m_source.m_cQuarterTurns = 0;
  }
  return m_codec->Load(path, type);
}

void PageControl::StartBitmapSource() {
  if (m_pBitmapSource) return;
  m_pBitmapSource = std::make_unique<BitmapSource>(this);
  m_pBitmapSource->Start();
}

// The job id becomes a folder name below the session's folder, so anything but a single path
// component is refused.
bool PageControl::StartJobThread(int session, const std::vector<int>& pages) {
  if (m_pJobThread || !zqn_ap_internal_framework::IsSinglePathComponent(m_szJobId)) return false;
  QVUISession* s = GetUISession(session);
  QVResourceManager* resources = s ? s->GetResourceManager() : nullptr;
  if (!resources) return false;
  return StartJobThreadInFolder(resources->GetSessionSubFolder(session, m_szJobId), pages);
}

bool PageControl::StartJobThreadInFolder(const String& folder, const std::vector<int>& pages) {
  if (m_pJobThread || folder.empty()) return false;
  // The loader gets its own copy of the fetcher and starts at once, so SetFetcher has to be called
  // earlier.
  m_pJobThread = std::make_unique<JobThread>(m_fetcher, this, m_szJobId, folder, pages);
  return true;
}

// Called from the bitmap loader's round. The pause is undone just when this call made it, so a
// pause or stop set elsewhere stays in force.
void PageControl::PrioritisePage(int number) {
  if (!m_pJobThread) return;
  const bool paused = m_pJobThread->Pause();
  m_pJobThread->MoveToFront(number);
  if (paused) m_pJobThread->Resume();
}

bool PageControl::PauseBitmapSource() { return m_pBitmapSource && m_pBitmapSource->Pause(); }

void PageControl::ResumeBitmapSource() {
  if (m_pBitmapSource) m_pBitmapSource->ResumeIfPending();
}

bool PageControl::RequestBitmaps(PageImageSink* view, const std::vector<int>& visible, const std::vector<int>& other,
                                 bool replace) {
  return m_pBitmapSource && m_pBitmapSource->Request(view, visible, other, replace);
}

void PageControl::StopThreads() {
  if (m_pJobThread) m_pJobThread->Stop();
  if (m_pBitmapSource) m_pBitmapSource->Stop();
}

bool PageControl::StopThreadsWithoutWaiting() {
  if (m_pJobThread) m_pJobThread->RequestStop();
  if (m_pBitmapSource) m_pBitmapSource->Stop();
  return JobLoaderEnded();
}

// Stricter than JobLoaderEnded: a loader whose loop has ended counts as alive until Stop has
// joined it.
bool PageControl::ThreadsStopped() const {
  return (!m_pJobThread || !m_pJobThread->IsAlive()) && (!m_pBitmapSource || !m_pBitmapSource->IsAlive());
}

std::vector<PageInfo> PageControl::CopyPages() const {
  std::lock_guard<std::mutex> lock(m_sourceLock);
  std::vector<PageInfo> out;
  for (const auto& p : m_pages) out.push_back(*p);
  return out;
}

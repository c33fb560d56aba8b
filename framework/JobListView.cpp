/*
 * Answers a job-list request from a store: GetJobList takes the store's lock, gathers pointers to
 * the records the view admits, sorts them and copies the requested columns out as text.
 * CollectViewJobs filters through IsJobInView, and SortViewJobs orders through a CJobSortKey,
 * whose Compare picks the rule for the column. The pointers are borrowed from the store's maps, so
 * collecting, sorting and copying all happen under one hold of the lock.
 */
#include "framework/JobInfo.h"

#include <algorithm>
#include <cstdlib>

#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

namespace {

// Leading decimal digits as a 64-bit number; 0 when there are none.
int64_t ReadNumber(const String& text) {
  std::string narrow = text.ToStdString();
  // Parsing stops at the first character that is not a digit, so "12abc" reads as 12.
  return std::strtoll(narrow.c_str(), nullptr, 10);
}

int Sign(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareNoCase(const String& a, const String& b) {
  int c = CmpNoCaseChars(a, b.wc_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Code unit by code unit, a shorter prefix first.
int CompareExact(const String& a, const String& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The status is compared as a whole value, not tested as a bit mask, so a status with two bits set
// matches none of the named views. An unknown or empty view type admits every job.
bool Admits(const String& viewType, int32_t status) {
  if (viewType == "ViewTypeWaitPrintJobs")
    return status == kJobWaitingToPrint || status == kJobPrintingSuspended;
  if (viewType == "ViewTypeWaitProcessJobs") return status == kJobWaitingToRip;
  if (viewType == "ViewTypeHeldJobs")
    return status == kJobSpooling || status == kJobDoneSpooling || status == kJobDoneRipping;
  if (viewType == "ViewTypeArchivedJobs") return status == kJobArchived;
  if (viewType == "ViewTypeDatavaneJobs") return status == kJobDatavaneMaster;
  if (viewType == "ViewTypePrintedJobs") return status == kJobDonePrinting;
  return true;
}

}  // namespace

bool IsJobInView(const CJobListView* view, const CJobInfo& job) {
  return view && Admits(view->viewType, job.GetStatus());
}

int32_t CompareJobTime(const CJobSortKey&, const CJobInfo& a, const CJobInfo& b) {
  return Sign(ReadNumber(a.GetAttribute("time")), ReadNumber(b.GetAttribute("time")));
}

int32_t CompareJobStatus(const CJobSortKey& key, const CJobInfo& a, const CJobInfo& b) {
  int d = Sign(a.GetStatus(), b.GetStatus());
  // Queue indexes compare as text, so "10" comes before "9".
  if (d == 0) d = CompareExact(a.GetAttribute("queue index"), b.GetAttribute("queue index"));
  if (d == 0) d = CompareJobTime(key, a, b);
  return d;
}

int32_t CompareJobQueue(const CJobSortKey& key, const CJobInfo& a, const CJobInfo& b) {
  int d = CompareNoCase(a.GetAttribute("tolva"), b.GetAttribute("tolva"));
  // The operands are swapped so that higher codes come first: a printing job (0x40) precedes one
  // waiting to print (0x20).
  if (d == 0) d = Sign(b.GetStatus(), a.GetStatus());
  if (d == 0) d = CompareExact(a.GetAttribute("queue index"), b.GetAttribute("queue index"));
  if (d == 0) d = CompareJobTime(key, a, b);
  return d;
}

CJobSortKey::CJobSortKey(const String& column, int32_t valueKind, bool ascending)
    : m_column(column),
      m_valueKind(valueKind),
      m_ascending(ascending),
      m_isWindow(CmpNoCaseChars(column, L"theWindow") == 0) {}

// Negative when a sorts before b in ascending order; empty plain values first.
int CJobSortKey::Compare(const CJobInfo& a, const CJobInfo& b) const {
  if (m_column == "status") return CompareJobStatus(*this, a, b);
  if (m_column == "queue index") return CompareJobQueue(*this, a, b);
  if (m_column == "time" || m_column == "date") return CompareJobTime(*this, a, b);
  if (m_column == "size")
    return Sign(ReadNumber(a.GetAttribute("size")), ReadNumber(b.GetAttribute("size")));
  if (m_isWindow) {
    int d = CompareNoCase(a.GetAttribute("theWindow"), b.GetAttribute("theWindow"));
    return d != 0 ? d : CompareJobStatus(*this, a, b);
  }
  String va = a.GetAttribute(m_column);
  String vb = b.GetAttribute(m_column);
  // Empty values are settled before any parsing; otherwise an empty page count would tie with "0".
  if (va.empty() || vb.empty()) return va.empty() == vb.empty() ? 0 : (va.empty() ? -1 : 1);
  if (m_valueKind == 1) return Sign(ReadNumber(va), ReadNumber(vb));
  if (m_valueKind == 2) {
    float fa = 0, fb = 0;
    ParseFloat(va, fa);
    ParseFloat(vb, fb);
    return fa < fb ? -1 : (fa > fb ? 1 : 0);
  }
  return CompareNoCase(va, vb);
}

// Descending order flips the meaning of the sign: for sizes 200 and 100, d is 1, so 200 goes first
// when m_ascending is false. An empty column makes all jobs equivalent, and a stable sort then
// leaves them as they were.
bool CJobSortKey::Less(const CJobInfo* a, const CJobInfo* b) const {
  if (!a || !b || m_column.empty()) return false;
  int d = Compare(*a, *b);
  if (d < 0) return m_ascending;
  if (d > 0) return !m_ascending;
  // Ties: the more recent job first in both directions; equal times keep order.
  if (m_column == "time") return false;
  return CompareJobTime(*this, *a, *b) > 0;
}

// Creates the vector on first use. It keeps its capacity between requests, and the reference stays
// valid when other view types are added to the map.
std::vector<const CJobInfo*>& CDataJobs::GetViewCache(const String& viewType) {
  return m_viewCache[viewType];
}

// The caller must hold m_lock. A source without an entry leaves the list empty, which GetJobList
// reports as success with no rows.
void CDataJobs::CollectViewJobs(const String& dataSource, const CJobListView& view,
                                std::vector<const CJobInfo*>& list) {
  m_currentView = &view;
  auto collect = [&](const JobMap& jobs) {
    for (const auto& job : jobs)
      if (IsJobInView(&view, *job.second)) list.push_back(job.second);
  };
  if (!dataSource.empty()) {
    auto source = m_jobs.find(dataSource);
    if (source == m_jobs.end()) return;
    list.reserve(source->second.size());
    collect(source->second);
    return;
  }
  std::size_t total = 0;
  for (const auto& source : m_jobs) total += source.second.size();
  list.reserve(total);
  for (const auto& source : m_jobs) collect(source.second);
}

void CDataJobs::SortViewJobs(const CJobListView& view, std::vector<const CJobInfo*>& list) {
  // These two columns compare as integers, so 9 pages come before 10; as text, "10" would come
  // first.
  int32_t valueKind = (view.sortColumn == "num pages" || view.sortColumn == "num copies") ? 1 : 0;
  CJobSortKey key(view.sortColumn, valueKind, view.ascending);
  std::stable_sort(list.begin(), list.end(),
                   [&key](const CJobInfo* a, const CJobInfo* b) { return key.Less(a, b); });
}

int CDataJobs::GetJobList(const String& dataSource, const std::vector<String>& columns,
                          std::vector<std::vector<String>>& rows, const CJobListView& view) {
  rows.clear();
  std::lock_guard<std::mutex> guard(m_lock);
  std::vector<const CJobInfo*>& list = GetViewCache(view.viewType);
  list.clear();
  CollectViewJobs(dataSource, view, list);
  int result = AP_OK;
  // A single job needs no order, so it is returned even without a sort column.
  if (list.size() >= 2 && view.sortColumn.empty()) {
    result = AP_ERROR_LIST_COLUMN_NOT_FOUND;
  } else {
    SortViewJobs(view, list);
    for (const CJobInfo* job : list) {
      rows.emplace_back();
      for (const String& column : columns) rows.back().push_back(job->GetAttribute(column));
    }
  }
  // Drops the borrowed pointers before the lock is released, since the records may change or go
  // away afterwards.
  list.clear();
  m_currentView = nullptr;
  return result;
}

}  // namespace zqn_ap_internal_framework

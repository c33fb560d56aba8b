// Job records and job stores: a server's current jobs (CDataJobs) and its job
// log (CDataJobLog), per data source, updated from the client library's job
// and accounting events; and the job-list views over a store.
//
// Attribute texts are interned in the attribute dictionary, so a record holds
// three pointers per attribute and matching an update compares pointers. A
// store's mutex guards its maps and records; the events fill their update
// outside it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "corvane/types.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

struct JobAttribute {
  const std::string* parent = nullptr;  // null for a top-level attribute
  const std::string* name = nullptr;
  const std::string* value = nullptr;  // the interned empty text when missing

  std::string GetValue() const { return value ? *value : std::string(); }
};

// Job status codes; numeric order matters for sorting.
enum JobStatus : int32_t {
  kJobStatusNone = 0,
  kJobSpooling = 0x1,
  kJobDoneSpooling = 0x2,
  kJobWaitingToRip = 0x4,
  kJobRipping = 0x8,
  kJobDoneRipping = 0x10,
  kJobWaitingToPrint = 0x20,
  kJobPrinting = 0x40,
  kJobPrintingSuspended = 0x80,
  kJobDonePrinting = 0x100,
  kJobScanning = 0x200,
  kJobDoneScanning = 0x400,
  kJobArchived = 0x800,
  kJobDatavaneMaster = 0x1000,
};

class CJobInfo {
 public:
  CJobInfo() = default;
  CJobInfo(const CJobInfo& other) : attributes(other.attributes), dataSource(other.dataSource) {}
  CJobInfo& operator=(const CJobInfo& other) {
    attributes = other.attributes;
    dataSource = other.dataSource;
    nestedLists.clear();
    return *this;
  }
  virtual ~CJobInfo() = default;

  // The value of the first attribute with that name (nested ones included).
  String GetAttribute(const String& name) const;
  int32_t GetStatus() const;
  // Appends (name, value) per attribute; "device index" and "pdl" also set the
  // device index and the PDL (the last one wins).
  void GetKeyValues(std::vector<StringPair>& pairs, int32_t& deviceIndex, String& pdl) const;
  void SetDataSource(const String& name);
  std::string GetDataSource() const { return dataSource ? *dataSource : std::string(); }
  bool IsDataSource(const String& name) const;
  void AddAttribute(const JobAttribute& attribute) { attributes.push_back(attribute); }
  // The first attribute with the same parent and name takes the value.
  void UpdateValue(const JobAttribute& attribute);
  void UpdateValues(const CJobInfo& other);

  std::vector<JobAttribute> attributes;  // depth first, in the server's order
  const std::string* dataSource = nullptr;
  std::vector<std::vector<JobAttribute>> nestedLists;  // kept empty
};

enum JobAction : int32_t {
  kJobActionNone = 0,
  kJobActionAdd = 1,
  kJobActionUpdate = 2,
  kJobActionNoChange3 = 3,
  kJobActionNoChange4 = 4,
  kJobActionRemove = 5,
};

class CJobUpdate {
 public:
  virtual ~CJobUpdate() = default;
  // 0; AP_ERROR_NULL_PARAMETER when the event has no key list (id, source and action are set).
  int FromJobEvent(const void* event);
  int AddChildAttributes(const CorvaneKeyList* list, const std::string* parent);
  // Fills nothing for a null key list.
  int FromAttributes(const String& dataSource, int32_t number, const CorvaneKeyList* list);

  CJobInfo info;
  String jobId;
  String dataSource;
  int32_t action = kJobActionNone;

 protected:
  void AddAttributes(const CorvaneKeyList* list, const std::string* parent);
};

class CJobLogUpdate : public CJobUpdate {
 public:
  int FromJobLogEvent(const void* event);
  int32_t logAction = kJobActionNone;
};

// What a job list asks for.
struct CJobListView {
  String sortColumn;
  String viewType;
  bool ascending = true;
};

bool IsJobInView(const CJobListView* view, const CJobInfo& job);

class CJobSortKey {
 public:
  // valueKind: 1 integers, 2 decimal numbers, other texts ignoring case.
  CJobSortKey(const String& column, int32_t valueKind, bool ascending);
  // True when a goes before b. A strict weak order for every column.
  bool Less(const CJobInfo* a, const CJobInfo* b) const;
  const String& Column() const { return m_column; }

 private:
  int Compare(const CJobInfo& a, const CJobInfo& b) const;

  String m_column;
  int32_t m_valueKind;
  bool m_ascending;
  bool m_isWindow;
};

// Negative, 0 or positive.
int32_t CompareJobStatus(const CJobSortKey& key, const CJobInfo& a, const CJobInfo& b);
int32_t CompareJobQueue(const CJobSortKey& key, const CJobInfo& a, const CJobInfo& b);
int32_t CompareJobTime(const CJobSortKey& key, const CJobInfo& a, const CJobInfo& b);

class CDataJobs {
 public:
  CDataJobs() = default;
  CDataJobs(const CDataJobs&) = delete;
  CDataJobs& operator=(const CDataJobs&) = delete;
  virtual ~CDataJobs();

  // The data-source name when the event is applied or reported; empty when ignored.
  String OnJobEvent(const void* event);
  String OnJobLogEvent(const void* event);
  String ApplyJobUpdate(const CJobUpdate& update);
  String ApplyJobLogUpdate(const CJobLogUpdate& update);
  String AddJobFromAttributes(const String& dataSource, int32_t number, const CorvaneKeyList* list);

  void AddJob(const String& dataSource, const String& jobId, const CJobInfo& job);
  void UpdateJob(const String& dataSource, const String& jobId, const CJobInfo& job);
  void RemoveJob(const String& dataSource, const String& jobId);
  void RemoveDataSourceJobs(const String& dataSource);
  void AddJobs(const String& dataSource, const std::vector<String>& jobIds,
               const std::vector<CJobInfo>& jobs);

  // 0, AP_ERROR_DATA_SOURCE_NOT_FOUND (no entry for the source), AP_ERROR_JOB_ID_NOT_FOUND (no such
  // job).
  int GetJobKeyValues(const String& dataSource, const String& jobId,
                      std::vector<StringPair>& pairs, int32_t& deviceIndex, String& pdl) const;
  // As above, and AP_ERROR_JOB_ATTRIBUTE_NOT_FOUND when the value is empty (value emptied, wide
  // output kept).
  int GetJobAttribute(const String& dataSource, const String& jobId, const String& name,
                      String& value, String& wideValue) const;

  // Rows of the requested columns for the jobs of one source (empty: all) that the view admits,
  // stably sorted. AP_ERROR_LIST_COLUMN_NOT_FOUND (rows emptied) when two or more jobs are listed
  // without a sort column; else 0.
  int GetJobList(const String& dataSource, const std::vector<String>& columns,
                 std::vector<std::vector<String>>& rows, const CJobListView& view);

  // The number of jobs stored for a source; -1 when it has no entry.
  int CountJobs(const String& dataSource) const;

 protected:
  std::vector<const CJobInfo*>& GetViewCache(const String& viewType);
  void CollectViewJobs(const String& dataSource, const CJobListView& view,
                       std::vector<const CJobInfo*>& list);
  void SortViewJobs(const CJobListView& view, std::vector<const CJobInfo*>& list);

 private:
  typedef std::map<String, CJobInfo*> JobMap;
  std::map<String, JobMap> m_jobs;
  std::map<String, std::vector<const CJobInfo*>> m_viewCache;
  mutable std::mutex m_lock;
  const CJobListView* m_currentView = nullptr;
};

class CDataJobLog : public CDataJobs {};

}  // namespace zqn_ap_internal_framework

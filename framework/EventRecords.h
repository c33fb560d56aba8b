// The client library's event records, laid out as the data-source manager reads
// them (64-bit layout; the offsets are pinned below). They belong to the library
// and are valid only while the callback that received them runs. Fields marked
// reserved are not read here. Key lists are CorvaneKeyList (corvane/types.h).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "corvane/types.h"

namespace zqn_ap_internal_framework {

// A job event: type 0 to 9; job id (may be null); the job's attributes (may be
// null, except that a removal, type 2, needs none); the data-source name.
struct JobEventRecord {
  int32_t type;
  int32_t reserved0;
  const char* jobId;
  const void* reserved1;
  const void* reserved2;
  const CorvaneKeyList* attributes;
  const char* const* dataSource;  // null counts as the empty name
};

// An accounting (job log) event: kind 0 new entry, 1 and 2 other changes.
struct AccountingEventRecord {
  int32_t kind;
  int32_t reserved0;
  const CorvaneKeyList* attributes;
  const void* reserved1;
  uint64_t entry;
  const char* const* dataSource;
};

struct JobSummaryEntry1 {  // 24 bytes
  const char* texts[3];
};
struct JobSummaryEntry2 {  // 32 bytes
  int32_t number;
  int32_t reserved;
  const char* texts[3];
};
struct JobSummaryEntry3 {  // 80 bytes
  const char* texts[3];
  int32_t number;
  int32_t reserved0;
  const char* text;
  int32_t numbers[5];
  int32_t reserved1;
  const unsigned char* block;
  int32_t blockLength;
  int32_t reserved2;
};
struct JobSummaryEntry4 {  // 56 bytes
  const char* texts[3];
  int32_t number;
  int32_t reserved0;
  const char* text;
  int32_t numbers[4];
};

struct JobSummaryEventRecord {
  const JobSummaryEntry1* first;
  const JobSummaryEntry2* second;
  const JobSummaryEntry3* third;
  const JobSummaryEntry4* fourth;
  int32_t counts[4];
};

struct DeviceReference {
  const char* name;
};

// A device event: type 51 or 52, the new text, the device.
struct DeviceEventRecord {
  int32_t type;
  int32_t reserved;
  const char* text;
  const DeviceReference* device;
};

struct ServerInfoBlock {
  const char* texts[5];
  uint32_t numbers[4];
  uint64_t values[2];
};

struct RipBlock {
  uint32_t id;
  int32_t status;
  const char* name;
  uint32_t number;
  uint32_t reserved;
  const char* text;
};

// A server event: type 0 server information, 1 and 2 RIP removed, 3 RIP changed.
struct ServerEventRecord {
  int32_t type;
  int32_t reserved;
  const ServerInfoBlock* info;
  const RipBlock* rip;
};

#if defined(__x86_64__)
static_assert(offsetof(JobEventRecord, jobId) == 8, "job event layout");
static_assert(offsetof(JobEventRecord, attributes) == 32, "job event layout");
static_assert(offsetof(JobEventRecord, dataSource) == 40, "job event layout");
static_assert(offsetof(AccountingEventRecord, attributes) == 8, "accounting event layout");
static_assert(offsetof(AccountingEventRecord, entry) == 24, "accounting event layout");
static_assert(offsetof(AccountingEventRecord, dataSource) == 32, "accounting event layout");
static_assert(sizeof(JobSummaryEntry1) == 24, "job summary layout");
static_assert(sizeof(JobSummaryEntry2) == 32 && offsetof(JobSummaryEntry2, texts) == 8,
              "job summary layout");
static_assert(sizeof(JobSummaryEntry3) == 80 && offsetof(JobSummaryEntry3, number) == 24 &&
                  offsetof(JobSummaryEntry3, text) == 32 &&
                  offsetof(JobSummaryEntry3, numbers) == 40 &&
                  offsetof(JobSummaryEntry3, block) == 64 &&
                  offsetof(JobSummaryEntry3, blockLength) == 72,
              "job summary layout");
static_assert(sizeof(JobSummaryEntry4) == 56 && offsetof(JobSummaryEntry4, text) == 32 &&
                  offsetof(JobSummaryEntry4, numbers) == 40,
              "job summary layout");
static_assert(offsetof(JobSummaryEventRecord, counts) == 32, "job summary layout");
static_assert(offsetof(DeviceEventRecord, text) == 8 && offsetof(DeviceEventRecord, device) == 16,
              "device event layout");
static_assert(offsetof(ServerInfoBlock, numbers) == 40 && offsetof(ServerInfoBlock, values) == 56,
              "server information layout");
static_assert(offsetof(RipBlock, name) == 8 && offsetof(RipBlock, number) == 16 &&
                  offsetof(RipBlock, text) == 24,
              "RIP layout");
static_assert(offsetof(ServerEventRecord, info) == 8 && offsetof(ServerEventRecord, rip) == 16,
              "server event layout");
#endif

}  // namespace zqn_ap_internal_framework

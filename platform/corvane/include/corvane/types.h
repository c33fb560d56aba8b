// Records the client libraries share with their callers, laid out as the
// callers read them.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A key list: a tree of named narrow texts. Every array has `count` entries; a
// null name marks an entry to skip, a null value a key without value, a null
// child a key without children; `children` itself may be null.
typedef struct CorvaneKeyList {
  char** names;
  char** values;
  unsigned char* flags;
  struct CorvaneKeyList** children;
  int32_t count;
} CorvaneKeyList;

#ifdef __cplusplus
}
#endif

#if defined(__cplusplus) && defined(__x86_64__)
static_assert(offsetof(CorvaneKeyList, names) == 0, "key list layout");
static_assert(offsetof(CorvaneKeyList, values) == 8, "key list layout");
static_assert(offsetof(CorvaneKeyList, flags) == 16, "key list layout");
static_assert(offsetof(CorvaneKeyList, children) == 24, "key list layout");
static_assert(offsetof(CorvaneKeyList, count) == 32, "key list layout");
#endif

// The server-interface library (libhestor.so, 32-bit): a driver component
// creates a context, connects it to a print server through the maker's client
// libraries, discovers servers and reads the server's features, installable
// options, defaults, printer description, virtual-printer attributes and
// e-mail notification capability as key/value records.
//
// Every export takes the address of the caller's context pointer first and
// answers ZQ_SERVER_OK or ZQ_SERVER_FAILED; an empty context pointer always
// fails. Wide texts are UTF-16. The records below are laid out as a 32-bit
// caller reads them in place.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(HESTOR_BUILDING)
#define HESTOR_API __attribute__((visibility("default")))
#else
#define HESTOR_API
#endif

#ifdef __cplusplus
typedef char16_t QVChar16;
extern "C" {
#else
typedef uint16_t QVChar16;
#endif

typedef uint32_t ZQServerStatus;
#define ZQ_SERVER_OK 0u
#define ZQ_SERVER_FAILED 0x80000000u

// The library's context. A context terminated already (a kept copy of the
// pointer), or a pointer that names none, fails every export; nothing of it
// is read.
typedef struct ZQServerContext ZQServerContext;

#define ZQ_KEY_UNITS 128
#define ZQ_VALUE_UNITS 260

// A key/value record as the caller reads it: a class pointer (the record's
// virtual destructor), then the key and the value, NUL-terminated UTF-16.
// Records belong to the library.
typedef struct ZQKeyValView {
  const void* classPointer;
  QVChar16 key[ZQ_KEY_UNITS];
  QVChar16 value[ZQ_VALUE_UNITS];
} ZQKeyValView;

// A node of a key/value list; `data` is a record (ZQKeyValView).
typedef struct ZQKeyValNode {
  struct ZQKeyValNode* next;
  struct ZQKeyValNode* previous;
  void* data;
} ZQKeyValNode;

// A doubly linked list of records that the caller allocates and initialises
// (all zero but its class pointer and `nodesPerBlock` > 0). The library
// appends to it, never emptying it first; the matching free export empties
// it. Nodes come in blocks of `nodesPerBlock` from the library's heap.
typedef struct ZQKeyValList {
  const void* classPointer;  // the caller's; never touched
  ZQKeyValNode* first;
  ZQKeyValNode* last;
  int32_t count;
  ZQKeyValNode* freeNodes;
  void* blocks;
  int32_t nodesPerBlock;
} ZQKeyValList;

// Context.
HESTOR_API ZQServerStatus ZQServerInitialize(ZQServerContext** context);
HESTOR_API ZQServerStatus ZQServerTerminate(ZQServerContext** context);

// Connection and discovery. `connection` is the client library's connection
// record, allocated by the caller.
HESTOR_API ZQServerStatus ZQServerConnect(ZQServerContext** context, const QVChar16* server,
                                          void* connection);
HESTOR_API ZQServerStatus ZQServerDisconnect(ZQServerContext** context, void* connection);
// The discovery buffer: per server its second text and its first text, each
// NUL-terminated, then one more NUL; *length counts every byte.
HESTOR_API ZQServerStatus ZQServerDiscover(ZQServerContext** context, uint32_t* length,
                                           char** buffer, const QVChar16* first,
                                           const QVChar16* second, int32_t number);
HESTOR_API ZQServerStatus ZQServerFreeDiscover(ZQServerContext** context, char** buffer);

// Server information lists. The fourth argument of the get exports is ignored.
HESTOR_API ZQServerStatus ZQServerGetFeaturesList(ZQServerContext** context, void* connection,
                                                  ZQKeyValList* list, void* reserved);
HESTOR_API ZQServerStatus ZQServerFreeFeaturesList(ZQServerContext** context, void* connection,
                                                   ZQKeyValList* list);
HESTOR_API ZQServerStatus ZQServerGetInstallablesList(ZQServerContext** context,
                                                      void* connection, ZQKeyValList* list,
                                                      void* reserved);
HESTOR_API ZQServerStatus ZQServerFreeInstallablesList(ZQServerContext** context, void* reserved,
                                                       ZQKeyValList* list);
HESTOR_API ZQServerStatus ZQServerGetMultipleDefaults(ZQServerContext** context,
                                                      void* connection, ZQKeyValList* list,
                                                      void* reserved);
HESTOR_API ZQServerStatus ZQServerFreeMultipleDefaults(ZQServerContext** context, void* reserved,
                                                       ZQKeyValList* list);
// Writes 1 into the second 32-bit word of the caller's record when the server
// can send e-mail notifications and has them enabled; else leaves it.
HESTOR_API ZQServerStatus ZQServerGetEMailNotifyInfo(ZQServerContext** context,
                                                     void* connection, void* notifyInfo,
                                                     void* reserved);
// A virtual printer's attributes; the marked ones also go to `marked`.
HESTOR_API ZQServerStatus ZQServerGetVPAttributes(ZQServerContext** context, void* connection,
                                                  const QVChar16* printer, ZQKeyValList* all,
                                                  ZQKeyValList* marked);
HESTOR_API ZQServerStatus ZQServerFreeVPAttributes(ZQServerContext** context, void* reserved,
                                                   ZQKeyValList* all, ZQKeyValList* marked);
// Downloads the printer description to a local file.
HESTOR_API ZQServerStatus ZQServerGetPPD(ZQServerContext** context, void* connection,
                                         const QVChar16* path);

#ifdef __cplusplus
}
#endif

#if defined(__cplusplus)
// The layouts a 32-bit caller relies on.
#define HESTOR_LAYOUT(rec, field, off) \
  static_assert(sizeof(void*) != 4 || offsetof(rec, field) == (off), #rec " layout")
HESTOR_LAYOUT(ZQKeyValView, key, 4);
HESTOR_LAYOUT(ZQKeyValView, value, 260);
static_assert(sizeof(void*) != 4 || sizeof(ZQKeyValView) == 780, "a record is 780 bytes");
HESTOR_LAYOUT(ZQKeyValNode, previous, 4);
HESTOR_LAYOUT(ZQKeyValNode, data, 8);
static_assert(sizeof(void*) != 4 || sizeof(ZQKeyValNode) == 12, "a node is three words");
HESTOR_LAYOUT(ZQKeyValList, first, 4);
HESTOR_LAYOUT(ZQKeyValList, last, 8);
HESTOR_LAYOUT(ZQKeyValList, count, 12);
HESTOR_LAYOUT(ZQKeyValList, freeNodes, 16);
HESTOR_LAYOUT(ZQKeyValList, blocks, 20);
HESTOR_LAYOUT(ZQKeyValList, nodesPerBlock, 24);
static_assert(sizeof(void*) != 4 || sizeof(ZQKeyValList) == 28, "a list header is seven words");
#undef HESTOR_LAYOUT
#endif

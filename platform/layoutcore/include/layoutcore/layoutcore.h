/* The imposition plug-in's entry points as the job-settings library calls
 * them (our own declarations). Texts are UTF-16; a truth value is a byte,
 * non-zero for success. */
#ifndef LAYOUTCORE_LAYOUTCORE_H
#define LAYOUTCORE_LAYOUTCORE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef char16_t LayoutChar16;

typedef struct LayoutKeyValue {
  LayoutChar16* key;
  LayoutChar16* value;
} LayoutKeyValue;
typedef struct LayoutKeyValueArray {
  uint64_t count;
  LayoutKeyValue* pairs;
} LayoutKeyValueArray;

/* What the plug-in hands the per-template callback: a word not read, three
 * texts (path, name, description) and three bytes. */
typedef struct LayoutTemplateRecord {
  void* unused;
  const LayoutChar16* texts[3];
  uint8_t flags[3];
} LayoutTemplateRecord;
typedef uint8_t (*LayoutTemplateCallback)(void* context, const LayoutTemplateRecord* record);

/* The template window's callback block: the callback, the parent window
 * object and its native handle. The callback takes (window, unused, id,
 * value). */
typedef uint8_t (*LayoutWindowCallback)(void* window, void* unused, int32_t id, int32_t value);
typedef struct LayoutWindowCallbacks {
  LayoutWindowCallback callback;
  void* window;
  void* nativeHandle;
} LayoutWindowCallbacks;

typedef void* (*ImposeCreateInstanceFn)(void);
typedef void (*ImposeDeleteInstanceFn)(void* instance);
/* table: the session's 72-slot QVW2 entry table (slot 0 the session). */
typedef void (*ImposeSetQVJobHandleFn)(void* instance, void** table, const LayoutChar16* job, int32_t selected);
typedef uint8_t (*ImposeOpenTemplateUIFn)(void* instance, const LayoutWindowCallbacks* callbacks,
                                          const int32_t* values, int64_t a, int64_t b);
typedef uint8_t (*ImposeOpenUIFn)(void* instance, int32_t first, int32_t second, void* parent);
typedef uint8_t (*ImposeEnumerateTemplateFn)(void* instance, const LayoutChar16* selection,
                                             LayoutTemplateCallback callback, void* context);
typedef uint8_t (*ImposePopulateTemplateFn)(void* instance, const LayoutKeyValueArray* pairs);
typedef uint8_t (*ImposeGetTemplateFn)(void* instance, LayoutChar16** name);
typedef uint8_t (*ImposeSetTemplateFn)(void* instance, const LayoutChar16* name, int32_t zero);
typedef void (*SetImposeUnitFn)(void* instance, int32_t unit);
typedef uint8_t (*ImposeUploadFileToServerFn)(void* instance, const LayoutChar16* key, int64_t file);
typedef uint8_t (*ImposeSetCustomTemplateFolderFn)(void* instance, const LayoutChar16* folder);
typedef uint8_t (*ImposeCanModifyJobFn)(void* instance);

#ifdef __cplusplus
}
#endif

#endif

// The imposition operations behind the table's imposition entries. The
// server-session wrapper implements them and registers itself under the user
// object it stores with SDMSetUserData; an entry whose session holds no user
// object, or one that was never registered, answers 7100 without calling
// anything.
#pragma once

#include <cstdint>

#include "framework/String.h"
#include "platform/text/Utf16.h"

namespace zqsdm {

class SDMImposeOperations {
 public:
  virtual ~SDMImposeOperations() = default;
  // Binds the settings job (creates the plug-in instance): 0, or a failure.
  virtual int32_t SetJobHandle(const String& jobFile) = 0;
  virtual int32_t OpenTemplateUI(void* window, int32_t first, int32_t second, int64_t a, int64_t b,
                                 int32_t last) = 0;
  virtual int32_t OpenUI(void* window, int32_t a, int32_t b) = 0;
  // 7110 when the connection is lost.
  virtual int32_t EnumerateTemplates(const String& jobId, const String& text, KeyValuePairList& out) = 0;
  // The settings job's text first. An empty name chooses the plug-in's
  // default template.
  virtual int32_t SetTemplate(const String& jobId, const String& name) = 0;
  // The file argument is the caller's, handed on as it came (never a copy).
  virtual int32_t UploadFile(const String& jobId, const QVChar16* file) = 0;
  // 7421 without a plug-in instance.
  virtual int32_t SetCustomTemplateFolder(const String& jobId, const String& folder) = 0;
  virtual int32_t GetFinishSizeType(int32_t* out) = 0;
};

// The operations of a user object (null to remove them); process-wide.
void RegisterImposeOperations(const void* userObject, SDMImposeOperations* operations);
// The registered operations of a user object, null for none.
SDMImposeOperations* FindImposeOperations(const void* userObject);

// The imposition plug-in's module: "InstallPath" of the machine-wide
// "<vendor>/RNX" settings joined with "layoutcore.so"; empty without an
// absolute install path.
String ImposePluginModulePath();

}  // namespace zqsdm

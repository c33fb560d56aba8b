// Builds a job record from the server's attributes of the job that the host
// handed in: identity, archive and planning state, the variable-data, master,
// printer-language and imposition flags, the page count and the settings.
#pragma once

#include <cstdint>

#include "framework/String.h"

class QVJob;

class JobInfo {
 public:
  // The server's nine job feature flags, in the server record's order; three
  // are read here.
  enum : int { kNoVDPImposeUIForDV1 = 2, kNoPrintSchedule = 7, kPCLOwnerInfoEnable = 8 };

  // A new record owned by the caller. userName is the server connection's
  // user; jobFlags holds the nine job feature flags (null: all clear).
  QVJob* CreateJob(int32_t sessionId, const KeyValuePairList& attributes, const String& userName,
                   const bool* jobFlags) const;

  static bool HasRaster(const KeyValuePairList& attributes);
  static bool ReadyToPlanState(const KeyValuePairList& attributes);
  static bool IsReadyToPlanAttr(const KeyValuePairList& attributes) { return ReadyToPlanState(attributes); }
  static bool UpdateMakeReadyState(QVJob& job, const KeyValuePairList& attributes);
  static bool IsPCLFormat(const String& format);
  static bool IsPostScriptOrPdf(const String& format);
  static bool IsVariableDataFormat(const String& format, bool impose);
  static bool IsSpdMappingFormat(const String& format);
  // The attribute named by key less its leading "*" is set to a master.
  static bool IsMasterSettingSet(const KeyValuePairList& attributes, const String& key);
  static bool IsMasterValue(const String& value, const String& prefix);
  static bool FindMasterSetting(const KeyValuePairList& attributes, bool& createsMaster);
};

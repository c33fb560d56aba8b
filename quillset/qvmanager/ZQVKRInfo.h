// The driver-customisation definition file of a settings model: spooler
// options, interface modifications and job-tracking fields, read once.
#pragma once

#include <vector>

#include "framework/String.h"

class ZQControlInfo;
class wxXmlNode;

struct ZQVKRSplOption {
  String key;
  bool shown = true;
};
struct ZQVKRUIModification {
  String tabName, key, defaultValue;
  bool shown = true;
};
struct ZQVKRJobTracking {
  String uiType, key, defaultString, flags, maximum;
  bool shown = true;
};

class ZQVKRInfo {
 public:
  // descriptionFile: the printer-description file the model was built from.
  ZQVKRInfo(ZQControlInfo* owner, const String& descriptionFile);
  virtual ~ZQVKRInfo() = default;

  String GetFilePath() const;
  bool Load();
  bool ReadCategory(const wxXmlNode* category, int number);
  bool IsLoaded() const { return m_bLoaded; }

  ZQControlInfo* m_pOwner;
  String m_szDescriptionFile;
  bool m_bLoaded = false;
  std::vector<ZQVKRSplOption> m_splOptions;
  std::vector<ZQVKRUIModification> m_uiModifications;
  std::vector<ZQVKRJobTracking> m_jobTracking;
};

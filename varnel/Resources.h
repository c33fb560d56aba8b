// The program's resources: its string table and the texts of its dialog,
// built in, or from the language module chosen at start-up.
#pragma once

#include <vector>

#include "platform/winsim/WinSim.h"
#include "varnel/Helpers.h"

namespace varnel {

enum ResourceId {
  IDD_VARNEL_DIALOG = 102,
  IDR_MAINFRAME = 128,
  IDB_SPLASH = 135,
  IDS_ABOUTBOX = 101,
  IDS_CAPTION = 102,
  IDS_NO_PRINTERS = 103,
  IDS_ALL_CHECKED = 104,
  IDS_DRIVER_SHARED = 105,
  IDS_DELETE_ALL_WARNING = 129,
  IDS_PRINTERS_BUSY = 130,
  IDS_VERSION = 140,
  IDS_LEGAL_FIRST = 141,
  IDS_LEGAL_LAST = 145,
  IDS_NONE_SELECTED = 147,
  IDS_CLOSE_APPLICATIONS = 1010,
  IDS_DELETE_PRESETS = 1011,
};

class Resources {
 public:
  static Resources& Current();

  // The module's resources are used from now on; what it lacks stays built in.
  void UseModule(const winsim::sys::ResourceModule& module);
  void UseBuiltIn();
  bool HasModule() const { return m_hasModule; }
  const WString& ModulePath() const { return m_module.path; }

  WString String(int id) const;
  WString Caption(int dialogId) const;
  // The text of a control of a dialog; controlId -1 is the dialog's first label.
  WString ControlText(int dialogId, int controlId, const WString& builtIn) const;

 private:
  bool m_hasModule = false;
  winsim::sys::ResourceModule m_module;
};

// Replaces the "%s" markers of a resource text in order, leaving every other
// character as it stands.
WString FormatResource(const WString& format, const std::vector<WString>& args);

}  // namespace varnel

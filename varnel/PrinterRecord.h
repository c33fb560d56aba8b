// One printer or printer connection as the removal engines hold it.
#pragma once

#include "varnel/Helpers.h"

namespace varnel {

struct PrinterRecord {
  WString serverName;   // empty for a local printer
  WString printerName;  // a connection's full name begins with two backslashes
  WString driverName;
  WString shareName;
  int selected = 0;    // chosen for removal in this engine
  int driverFree = 0;  // no printer that stays uses the driver
  int removed = 0;
  int reserved = 0;
  WString dataFile;           // the driver's data file name up to its first dot
  WString spoolerDriverName;  // the driver name the spooler's data records
  WString hardwareId;         // a local printer's hardware folder name

  bool IsLocal() const { return serverName.empty(); }
};

// Data file names of the product family begin with "ZQ" in either case.
inline bool IsFamilyDataFile(const WString& dataFile) {
  return dataFile.size() >= 2 && (dataFile[0] == u'Z' || dataFile[0] == u'z') &&
         (dataFile[1] == u'Q' || dataFile[1] == u'q');
}

}  // namespace varnel

// The demo's driver host: it loads libqv2.so by its path and plays a
// printer driver's user-interface host on the library's exports only.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "demo/DemoPrinters.h"

namespace qvdemo {

struct DriverHostOptions {
  std::string library;      // absolute path of libqv2.so
  std::string workingFolder;
  // The printer: its server, its watermarks, and the description the
  // driver was installed with, whose defaults ("*DefaultKey: value") start
  // the job under the host's own values. The description lies below
  // `descriptions`.
  DemoPrinter printer = DemoPrinters().front();
  std::string descriptions;
  // The host mode of the window: the driver's (3), or the operator's (1),
  // whose window has the Summary tab.
  int hostMode = 3;
  // Embedded in a window of the host's own (host mode 6, Init, Init2, Run,
  // Term2, Term) in place of QV1_1OpenUI's window: the simplified office
  // view when the edition chosen on the Preferences tab is the simplified
  // one.
  bool embedded = false;
  // With a picture path the host drives the window itself with real input
  // and saves pictures beside that path. On the colour press: each tab in
  // turn, the Layout tab's duplex list to its next choice, then OK; the
  // new duplex value must come back. On the booklet press: the Layout
  // tab's booklet wizard opened and closed, in the operator's window also
  // the colour setup view from the Summary tab, then Cancel; the job must
  // come back as it went in. On the office printer, embedded: the
  // simplified edition chosen, then the office view's first watermark; it
  // must come back with all of the driver's.
  std::string picture;
};

// SDMInitialize, QV1_1BeginSession, QV1_1SetJobKeyValues, QV1_1OpenUI (host
// mode 3), QV1_1GetJobKeyValues, QV1_1EndSession, QV1_1DllEnd; prints the
// keys it got back. 0, or 1 after a message on err.
int RunDriverHost(const DriverHostOptions& options, std::FILE* out, std::FILE* err);

// The defaults of a printer description as (key without its asterisk,
// value) pairs, in file order; none when the file cannot be read.
std::vector<std::pair<std::string, std::string>> ReadDescriptionDefaults(const std::string& path);

}  // namespace qvdemo

// The demo's driver host: it loads libqv2.so by its path and plays a
// printer driver's user-interface host on the library's exports only.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace qvdemo {

struct DriverHostOptions {
  std::string library;      // absolute path of libqv2.so
  std::string server = "192.168.10.20";
  std::string workingFolder;
  // The printer description the driver was installed with: its defaults
  // ("*DefaultKey: value") start the job, under the host's own values.
  std::string description;
  // With a picture path the host drives the window itself with real input
  // (each tab in turn, the Layout tab's duplex list to its next choice,
  // then OK), saves a picture of each tab beside that path and of the
  // change at it, and checks that the new duplex value comes back.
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

// Demo steps against a print server: connect, fetch the printer description of
// the first device (a driver's printer), build the job-settings model from
// it, apply a job's settings and show what the model made of them, try a
// change its constraints refuse, then disconnect.
#pragma once

#include <cstdio>
#include <vector>

#include "framework/String.h"

namespace qvdemo {

// The built-in simulated demo server.
String DefaultServer();

struct ServerRoadOptions {
  String server = DefaultServer();
  String user = "Guest";  // the guest login needs no password
  String workingFolder;   // private folder for downloaded files
  // Tried after the job: a change the printer's constraints refuse.
  StringPair refusedChange = StringPair("*ZQRIPBooklet", "Saddle");
};

// Runs the road with the given job settings. Returns 0, or 1 after a message
// on err when a step fails.
int RunServerRoad(const ServerRoadOptions& options, const std::vector<StringPair>& jobSettings,
                  std::FILE* out, std::FILE* err);

}  // namespace qvdemo

// The demo's printers: the simulated server of each (a driver's printer is
// its server's first device), the description its driver was installed
// with and what its driver keeps beside it. The demo hosts take one by name
// (default: the first).
#pragma once

#include <string>
#include <vector>

namespace qvdemo {

struct DemoPrinter {
  std::string name;         // as the hosts take it
  std::string server;       // the simulated server's address
  std::string description;  // the installed description, relative to the servers' fixture folder
  // A change the printer's constraints refuse on the demo job.
  std::string refusedKey, refusedValue;
  // The watermarks the printer's driver keeps (value texts), handed in
  // beside the job.
  std::vector<std::string> watermarks;
  std::string shows;  // one line for the usage text
};

const std::vector<DemoPrinter>& DemoPrinters();
// The printer of that name; the first for an empty name; none for another.
const DemoPrinter* FindDemoPrinter(const std::string& name);
// "  name  what it shows" lines, one per printer.
std::string DemoPrinterList();
// Names the demo's servers file to the simulated servers (QV_CORVANE_SERVERS)
// unless the caller's environment names one.
void NameDemoServers();

}  // namespace qvdemo

/*
 * Keeps a fixed table of demo printers, built on the first call and shared by the lookup by name
 * and the printed list; a separate call supplies a default server list through the environment.
 */
#include "demo/DemoPrinters.h"

#include <stdlib.h>

namespace qvdemo {

const std::vector<DemoPrinter>& DemoPrinters() {
  // Watermark value texts: specialty colour, x, y, red, green, blue, two
  // flags around a reserved 0, angle in tenths, weight, italic, size, font,
  // text.
  static const std::vector<DemoPrinter> printers = {
      {"press", "192.168.10.20", "demo/ppd/demo.ppd", "*ZQRIPBooklet", "Saddle", {},
       "the demo server's colour press: every tab, presets, paper catalog, mixed media, job view"},
      {"booklet", "192.168.20.20", "finishing/ppd/booklet.ppd", "*ZQRIPBooklet", "TwoUp", {},
       "the finishing server's booklet press: the booklet wizard; with --operator the colour setup view"},
      {"office", "192.168.20.30", "demo/ppd/office.ppd", "*ZQDuplex", "Short",
       {"0,0,0,120,120,120,0,0,0,450,700,0,72,Helvetica,Draft",
        "0,0,0,120,120,120,0,0,0,450,700,0,72,Helvetica,Confidential",
        "0,0,0,160,160,160,0,0,0,0,400,1,48,Helvetica,Copy"},
       "the office server's office printer: its driver's watermarks, the office view's files"},
  };
  return printers;
}

// An empty name gives the first entry, an unknown one null. The pointer goes into the static
// table, so callers do not free it.
const DemoPrinter* FindDemoPrinter(const std::string& name) {
  const std::vector<DemoPrinter>& printers = DemoPrinters();
  if (name.empty()) return &printers.front();
  for (const DemoPrinter& p : printers)
    if (p.name == name) return &p;
  return nullptr;
}

std::string DemoPrinterList() {
  std::string text;
  // Pads names to ten columns: "press" gets five spaces. A name longer than ten would wrap the
  // unsigned count and make the string constructor throw.
  for (const DemoPrinter& p : DemoPrinters()) text += "  " + p.name + std::string(10 - p.name.size(), ' ') + p.shows + "\n";
  return text;
}

// The final 0 keeps a value already set in the environment.
void NameDemoServers() { setenv("QV_CORVANE_SERVERS", QVDEMO_SERVERS_DIR "/servers.txt", 0); }

}  // namespace qvdemo

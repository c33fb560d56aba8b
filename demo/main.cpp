// The demo host: plays the printer driver's user-interface host against the
// built-in simulated print server. Each step of the main job returns 0 to go
// on, or the exit code to stop with.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <wx/filename.h>
#include <wx/init.h>

#include "demo/DemoPrinters.h"
#include "demo/JobDocument.h"
#include "demo/ServerRoad.h"
#include "demo/WidgetGallery.h"

namespace {

struct Options {
  String jobDocument = qvdemo::DefaultJobDocument();
  const qvdemo::DemoPrinter* printer = qvdemo::FindDemoPrinter(std::string());
};

// qvdemo [--printer name] [job-document.xml]
bool ParseArguments(int argc, char** argv, Options& options) {
  bool document = false;
  for (int i = 1; i < argc; ++i) {
    // A trailing "--printer" with no name after it fails this test, reaches the next branch
    // through its leading dash and is refused as an unknown option.
    if (std::strcmp(argv[i], "--printer") == 0 && i + 1 < argc) {
      options.printer = qvdemo::FindDemoPrinter(argv[++i]);
      if (!options.printer) return false;
    } else if (argv[i][0] == '-' || document) {
      return false;
    } else {
      // A name that cannot be converted comes out empty, and the next line refuses it rather than
      // looking for a nameless document.
      options.jobDocument = String(wxString(argv[i], *wxConvFileName));
      if (options.jobDocument.empty()) return false;
      document = true;
    }
  }
  return true;
}

// A private folder for the files the road downloads, removed afterwards.
class WorkingFolder {
 public:
  WorkingFolder() {
    std::string pattern = (wxFileName::GetTempDir() + "/qvdemo-XXXXXX").ToStdString();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and it
    // creates the folder for this user alone. On failure m_path stays empty, which main tests
    // before it starts the road.
    if (mkdtemp(&pattern[0])) m_path = String(wxString(pattern.c_str(), *wxConvFileName));
  }
  ~WorkingFolder() {
    // The empty check keeps a folder that was never made from being removed by an empty name.
    if (!m_path.empty()) wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
  }
  const String& Path() const { return m_path; }

 private:
  String m_path;
};

}  // namespace

int main(int argc, char** argv) {
  qvdemo::NameDemoServers();
  // qvdemo --widgets [picture.png | --walk folder]: the widget gallery (needs a display).
  if (argc >= 2 && std::strcmp(argv[1], "--widgets") == 0) {
    qvdemo::GalleryRun run;
    // Four arguments are valid only as "--widgets --walk folder"; with three, the last one is the
    // picture, unless it is a bare "--walk".
    const bool walk = argc == 4 && std::strcmp(argv[2], "--walk") == 0;
    if (argc > 4 || (argc == 4 && !walk) || (argc == 3 && std::strcmp(argv[2], "--walk") == 0)) {
      std::fprintf(stderr, "usage: qvdemo --widgets [picture.png | --walk folder]\n");
      return 2;
    }
    // The run keeps bare pointers into this string, so it must stay alive until RunWidgetGallery
    // returns.
    const std::string target = argc >= 3 ? argv[argc - 1] : "";
    if (walk)
      run.walkFolder = target.c_str();
    else if (!target.empty())
      run.picturePath = target.c_str();
    int one = 1;
    // The gallery's toolkit sees only the program name; the options handled here would be unknown
    // to it.
    char* name[] = {argv[0], nullptr};
    return qvdemo::RunWidgetGallery(one, name, run);
  }
  // Made before the options and the working folder, so it is destroyed after them and the folder's
  // removal still has the toolkit.
  wxInitializer init(argc, argv);
  if (!init.IsOk()) {
    std::fprintf(stderr, "qvdemo: the toolkit failed to start\n");
    return 1;
  }
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: qvdemo [--printer name] [job-document.xml] | qvdemo --widgets [picture.png | --walk folder]\n"
                 "printers:\n%s",
                 qvdemo::DemoPrinterList().c_str());
    return 2;
  }
  std::vector<StringPair> job;
  if (int rc = qvdemo::ShowJobDocument(options.jobDocument, stdout, stderr, &job)) return rc;

  WorkingFolder folder;
  if (folder.Path().empty()) {
    std::fprintf(stderr, "qvdemo: no private working folder could be made\n");
    return 1;
  }
  qvdemo::ServerRoadOptions road;
  road.workingFolder = folder.Path();
  road.server = String(options.printer->server);
  road.refusedChange = StringPair(String(options.printer->refusedKey), String(options.printer->refusedValue));
  // The exit code is worked out before the folder's destructor runs, so the downloads exist for as
  // long as the road needs them.
  return qvdemo::RunServerRoad(road, job, stdout, stderr);
}

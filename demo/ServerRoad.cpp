#include "demo/ServerRoad.h"

#include <map>
#include <memory>

#include <wx/filename.h>
#include <wx/strconv.h>

#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/DataTransaction.h"
#include "framework/ResultCodes.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "serveradapter/Install.h"

namespace qvdemo {

using namespace zqn_ap_internal_framework;

namespace {

std::string Utf8(const wxString& text) { return String(text).ToStdString(); }

// Full service flags of the adapter, without direct mode.
constexpr uint64_t kServices = 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x100 | 0x200 | 0x400 | 0x800 |
                               0x1000 | 0x2000 | 0x4000 | 0x8000;

// Starts the processor on this adapter and ends it, with the data manager, on
// every way out.
class ProcessorSession {
 public:
  ProcessorSession() = default;
  ~ProcessorSession() {
    CApplicationProcessor::DestroyInstance();
    CDataMgr::DestroyInstance();
  }
  int Start(const String& workingFolder) {
    InstallCorvaneAdapter();
    CProcessorSettings settings;
    settings.workingFolder = workingFolder;
    settings.optionFlags = kServices;
    return CApplicationProcessor::Instance()->Initialize(&settings);
  }
};

int Fail(std::FILE* err, const char* step, int code) {
  std::fprintf(err, "qvdemo: %s failed: %d (%s)\n", step, code, Utf8(GetResultDescription(DefaultResultMessages(), code)).c_str());
  return 1;
}

void ShowModel(const ZQControlInfo& model, std::FILE* out) {
  std::vector<String> keys;
  model.GetAllKeys(keys, false);
  std::vector<StringPair> groups;
  model.GetVisibleGroups(groups, false);
  std::fprintf(out, "Model: %zu settings in %zu panes\n", keys.size(), groups.size());
  for (const StringPair& g : groups) {
    std::vector<String> inGroup;
    model.GetGroupKeys(g.key, inGroup, false);
    std::fprintf(out, "  %s (%zu)\n", Utf8(g.value.empty() ? g.key : g.value).c_str(), inGroup.size());
  }
}

void ApplyJob(ZQControlInfo& model, const std::vector<StringPair>& jobSettings, std::FILE* out) {
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  // One job is edited; it starts from the printer description's defaults.
  model.CreateMultiJobInfo();
  model.AddJob();
  model.SetSelectedJobs({0});
  model.MergeSelectedJobValues();
  std::vector<String> keys;
  model.GetAllKeys(keys, true);
  std::vector<StringPair> defaults;
  for (const String& k : keys) defaults.push_back(StringPair(k, String()));
  model.GetPPDDefaults(defaults);
  model.ApplySettings(defaults, false, false, rejected, conflicts);
  rejected.clear();
  conflicts.clear();
  model.ApplySettings(jobSettings, true, false, rejected, conflicts);
  std::fprintf(out, "Job settings: %zu applied, %zu refused\n", jobSettings.size() - rejected.size(),
               rejected.size());
  for (const StringPair& r : rejected) {
    std::fprintf(out, "  refused %s = %s", Utf8(r.key).c_str(), Utf8(r.value).c_str());
    auto it = conflicts.find(r.key);
    if (it != conflicts.end() && !it->second.empty()) {
      std::fprintf(out, " (conflicts with");
      for (std::size_t i = 0; i < it->second.size(); ++i)
        std::fprintf(out, " %s = %s", Utf8(it->second[i].key).c_str(), Utf8(it->second[i].value).c_str());
      std::fprintf(out, ")");
    }
    std::fprintf(out, "\n");
  }
  std::vector<String> jobKeys;
  for (const StringPair& p : jobSettings) jobKeys.push_back(p.key);
  std::vector<StringPair> current;
  model.CollectCurrentValues(jobKeys, current);
  std::fprintf(out, "Current values:\n");
  for (const StringPair& p : current)
    std::fprintf(out, "  %s = %s\n", Utf8(p.key).c_str(), Utf8(p.value).c_str());
}

// A user's change after the job was applied, checked against the constraints.
void ChangeSetting(ZQControlInfo& model, const StringPair& change, std::FILE* out) {
  ZQResult result = model.SetCurrentValue(change.key, change.value);
  std::fprintf(out, "Change %s to %s: %s", Utf8(change.key).c_str(), Utf8(change.value).c_str(),
               result == ZQ_OK ? "accepted" : "refused");
  std::vector<StringPair> conflicts;
  if (result != ZQ_OK && model.GetOptionConflicts(change, conflicts) == ZQ_OK && !conflicts.empty()) {
    std::fprintf(out, " (its constraints:");
    for (const StringPair& c : conflicts)
      std::fprintf(out, " %s = %s", Utf8(c.key).c_str(), Utf8(c.value).c_str());
    std::fprintf(out, ")");
  }
  std::fprintf(out, "\n");
}

}  // namespace

String DefaultServer() { return String("192.168.10.20"); }

int RunServerRoad(const ServerRoadOptions& options, const std::vector<StringPair>& jobSettings,
                  std::FILE* out, std::FILE* err) {
  ProcessorSession session;
  if (int rc = session.Start(options.workingFolder)) return Fail(err, "starting the processor", rc);
  CApplicationProcessor* processor = CApplicationProcessor::Instance();
  const String& server = options.server;
  if (int rc = processor->AddDataSource(server, false, false)) return Fail(err, "adding the server", rc);
  if (int rc = processor->ConnectServer(server, options.user, String(), true))
    return Fail(err, "connecting", rc);

  CDataSourceUserInfo info;
  if (int rc = processor->GetServerUserInfo(server, info)) return Fail(err, "reading the server", rc);
  std::fprintf(out, "Server %s: %s, %zu devices\n", Utf8(server).c_str(), info.serverInfo.texts[0].c_str(),
               info.devices.size());
  for (const CDeviceEntry& d : info.devices) std::fprintf(out, "  device %s\n", d.name.c_str());

  FileTransferRequest request;
  request.localPath = Utf8(wxFileName(options.workingFolder, "device0.ppd").GetFullPath());
  request.pdl = "PPD";
  request.language = "en";
  request.deviceIndex = 0;
  int fetched = processor->GetPPDFile(server, request, true);
  if (fetched != 0) {
    processor->DisconnectServer(server, true);
    return Fail(err, "fetching the printer description", fetched);
  }
  std::fprintf(out, "Printer description of %s fetched\n",
               info.devices.empty() ? "device 0" : info.devices[0].name.c_str());

  int scope = 0, pdl = 0, lang = 0;
  ZQControlInfo model(false, false, scope, pdl, lang, false);
  const String path(wxString(request.localPath.c_str(), wxConvUTF8));
  ZQResult loaded = model.LoadPrinterDescription(path, wxConvUTF8);
  if (loaded < 0) {
    processor->DisconnectServer(server, true);
    return Fail(err, "reading the printer description", static_cast<int>(loaded));
  }
  model.InitializeAfterLoad();
  ShowModel(model, out);
  ApplyJob(model, jobSettings, out);
  ChangeSetting(model, options.refusedChange, out);

  if (int rc = processor->DisconnectServer(server, true)) return Fail(err, "disconnecting", rc);
  std::fprintf(out, "Disconnected\n");
  return 0;
}

}  // namespace qvdemo

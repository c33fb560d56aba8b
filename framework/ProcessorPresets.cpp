// The processor's server presets, resources and server files.
#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

namespace {
String Wide(const wchar_t* text) { return text ? String(text) : String(); }
}  // namespace

int CApplicationProcessor::GetServerPresetNames(const String& ds, std::vector<String>& names,
                                                int device) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerPresetNames(ds, names, device);
  });
}

int CApplicationProcessor::GetServerPresetSettings(const String& ds, const wchar_t* preset,
                                                   StringPairList& jobSettings,
                                                   StringPairList& imposeSettings,
                                                   StringPairList& others) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerPresetSettings(ds, Wide(preset), jobSettings, imposeSettings, others);
  });
}

int CApplicationProcessor::GetServerPresetSettingsEx(
    const String& ds, const wchar_t* preset, StringPairList& jobSettings,
    StringPairList& flaggedJobSettings, StringPairList& imposeSettings,
    StringPairList& flaggedImposeSettings, StringPairList& others) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerPresetSettingsEx(ds, Wide(preset), jobSettings, flaggedJobSettings,
                                           imposeSettings, flaggedImposeSettings, others);
  });
}

int CApplicationProcessor::GetServerPresetFile(const String& ds, const String& preset,
                                               const String& localPath) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerPresetFile(ds, preset, localPath);
  });
}

int CApplicationProcessor::SaveServerPreset(const String& ds, const wchar_t* preset,
                                            const StringPairList& settings, int device) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.SaveServerPreset(ds, Wide(preset), settings, device);
  });
}

int CApplicationProcessor::AddServerPresetFile(const String& ds, const wchar_t* preset,
                                               const wchar_t* localPath) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.AddServerPresetFile(ds, Wide(preset), Wide(localPath));
  });
}

int CApplicationProcessor::GetResourceSetting(const String& ds, const String& type,
                                              const String& name, const String& setting,
                                              String& value) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetResourceSetting(ds, type, name, setting, value);
  });
}

int CApplicationProcessor::GetFimResourceNames(const String& ds, bool flag,
                                               std::vector<String>& names, int device) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetFimResourceNames(ds, flag, names, device);
  });
}

int CApplicationProcessor::DownloadFile(const String& ds, const String& localFile,
                                        const String& queue, const String& jobName,
                                        const String& user) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.DownloadFile(ds, localFile, queue, jobName, user);
  });
}

int CApplicationProcessor::BlockSubmitJobFile(const String& ds, const std::string& localPath,
                                              const std::string& jobName,
                                              const std::string& action, String& jobId) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.BlockSubmitJobFile(ds, localPath, jobName, action, std::string(), jobId);
  });
}

int CApplicationProcessor::PutFile(const String& ds, const std::string& remoteName,
                                   const std::string& localName, int mode) {
  return WithAdapter([&](CComm& comm) { return comm.PutFile(ds, remoteName, localName, mode); });
}

int CApplicationProcessor::DeleteFile(const String& ds, const std::string& remoteName) {
  return WithAdapter([&](CComm& comm) { return comm.DeleteFile(ds, remoteName); });
}

bool CApplicationProcessor::FileExists(const String& ds, const std::string& remoteName) {
  if (CheckConnected(ds) != AP_OK) return false;
  CComm* comm = Adapter();
  return comm && comm->FileExists(ds, remoteName);
}

}  // namespace zqn_ap_internal_framework

// The processor's event registrations, device and user queries, the
// connection state and the desktop plug-in's values.
#include "framework/ApplicationProcessor.h"
#include "framework/LogicalPrinter.h"
#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

int CApplicationProcessor::RegisterServerEventCallback(const String& ds, ClientEventCallback cb,
                                                       void* context) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.RegisterServerEventCallback(ds, cb, context);
  });
}

int CApplicationProcessor::RegisterDeviceEventCallback(const String& ds, ClientEventCallback cb,
                                                       void* context) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.RegisterDeviceEventCallback(ds, cb, context);
  });
}

int CApplicationProcessor::RegisterUtilityEventCallback(const String& ds, ClientEventCallback cb,
                                                        void* context) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.RegisterUtilityEventCallback(ds, cb, context);
  });
}

int CApplicationProcessor::CancelEventCallbacks(const String& ds, void* context) {
  return WithAdapter([&](CComm& comm) { return comm.CancelEventCallbacks(ds, context); });
}

int CApplicationProcessor::MonitorServer(const String& ds, ClientNotificationCallback cb) {
  return WithConnected(ds, [&](CComm& comm) { return comm.MonitorServer(ds, cb); });
}

int CApplicationProcessor::GetDeviceCurrentEvent(const String& ds, int index, String& key1,
                                                 String& text1, String& key2, String& text2) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceCurrentEvent(ds, index, key1, text1, key2, text2);
  });
}

int CApplicationProcessor::GetDeviceCount(const String& ds, int& count) {
  return WithAdapter([&](CComm& comm) { return comm.GetDeviceCount(ds, count); });
}

int CApplicationProcessor::GetServerDiskInfo(const String& ds, int64_t& first, int64_t& second) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetServerDiskInfo(ds, first, second); });
}

int CApplicationProcessor::BlockGetQueueAttributes(const String& ds, const String& queue,
                                                   StringPairList& first,
                                                   StringPairList& second) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetQueueAttributes(ds, queue, first, second);
  });
}

int CApplicationProcessor::ValidateServerUserAuth(const String& ds, const String& user,
                                                  const String& password) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.ValidateServerUserAuth(ds, user, password);
  });
}

int CApplicationProcessor::BlockGetServerUserPrintRights(const String& ds, const String& user,
                                                         int& rights) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetServerUserPrintRights(ds, user, rights);
  });
}

void CApplicationProcessor::GetLDAPName(const String& first, const String& second, char** name) {
  if (CComm* comm = Adapter()) comm->GetLDAPName(first, second, name);
}

int CApplicationProcessor::SetConnectionStatus(const String& ds, int code) {
  return WithAdapter([&](CComm& comm) { return comm.SetConnectionStatus(ds, code); });
}

int CApplicationProcessor::GetConnectionResult(const String& ds) {
  return WithAdapter([&](CComm& comm) { return comm.GetConnectionResult(ds); });
}

int CApplicationProcessor::GetLogicalPrinters(const String& ds, LogicalPrinterList* printers,
                                              const String& path, bool mergeSelected) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetLogicalPrinters(ds, printers, path, mergeSelected);
  });
}

int CApplicationProcessor::GetServerHandleTexts(const String& ds, String& first, String& second) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerHandleTexts(ds, first, second);
  });
}

int CApplicationProcessor::GetPluginValueList(const String& ds, int index,
                                              StringPairList& values) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetPluginValueList(ds, index, values); });
}

int CApplicationProcessor::GetPluginValuesForKey(const String& ds, int index, const String& key,
                                                 StringPairList& values) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetPluginValuesForKey(ds, index, key, values);
  });
}

int CApplicationProcessor::GetPluginEntries(const String& ds, int index, const String& key,
                                            StringPairList& values) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetPluginEntries(ds, index, key, values);
  });
}

int CApplicationProcessor::GetPluginCount(const String& ds, const String& key, int& count) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetPluginCount(ds, key, count); });
}

int CApplicationProcessor::SetPluginValue(const String& ds, const String& value, int index,
                                          int mode, bool flag) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.SetPluginValue(ds, value, index, mode, flag);
  });
}

int CApplicationProcessor::PerformPluginJobAction(const String& ds,
                                                  const std::vector<std::string>& jobs, int action,
                                                  int mode, bool flag) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.PerformPluginJobAction(ds, jobs, action, mode, flag);
  });
}

}  // namespace zqn_ap_internal_framework

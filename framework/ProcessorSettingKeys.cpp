// The processor's queries of setting keys, defaults and device attributes.
#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

int CApplicationProcessor::BlockGetKeysOptionsOutsidePPD(const String& ds, KeyOptionsRequest& r,
                                                         bool onlyListedKeys) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetKeysOptionsOutsidePPD(ds, r, onlyListedKeys);
  });
}

int CApplicationProcessor::BlockGetDynamicKeysOptions(const String& ds, KeyOptionsRequest& r) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetDynamicKeysOptions(ds, r); });
}

int CApplicationProcessor::BlockGetGetAttrKeyValues(const String& ds, const String& key,
                                                    StringPairList& values) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetGetAttrKeyValues(ds, key, values);
  });
}

int CApplicationProcessor::BlockGetKeysDefaultValues(const String& ds, KeyDefaultsRequest& r) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetKeysDefaultValues(ds, r); });
}

int CApplicationProcessor::BlockGetHuecraftKeys(const String& ds, KeyOptionsRequest& r,
                                                std::map<String, String>& defaults) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetHuecraftKeys(ds, r, defaults); });
}

int CApplicationProcessor::BlockGetServerMultipleDefaults(const String& ds,
                                                          StringPairList& defaults) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetServerMultipleDefaults(ds, defaults);
  });
}

int CApplicationProcessor::BlockGetControlBarOptions(const String& ds, std::vector<String>& names,
                                                     int device) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetControlBarOptions(ds, names, device);
  });
}

int CApplicationProcessor::GetDeviceKeyOptions(const String& ds, int device, const String& key,
                                               KeyOptionMap& options, std::vector<String>& names) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceKeyOptions(ds, device, key, options, names);
  });
}

int CApplicationProcessor::GetInstallableOptionDefaults(const String& ds, int device, NarrowMap& options) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetInstallableOptionDefaults(ds, device, options); });
}

int CApplicationProcessor::GetDeviceKeyDefault(const String& ds, int device, String& value,
                                               const String& key) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceKeyDefault(ds, device, value, key);
  });
}

int CApplicationProcessor::GetDeviceDefaultsLocalized(const String& ds, int device,
                                                      StringPairList& defaults) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceDefaultsLocalized(ds, device, defaults);
  });
}

int CApplicationProcessor::GetDeviceDefaultValue(const String& ds, int device, String& value,
                                                 const String& key) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDeviceDefaultValue(ds, device, value, key);
  });
}

int CApplicationProcessor::IsAppeEnabled(const String& ds, int device, bool& enabled) {
  return WithConnected(ds, [&](CComm& comm) { return comm.IsAppeEnabled(ds, device, enabled); });
}

int CApplicationProcessor::GetOutputProfileOptions(const String& ds, KeyOptionsRequest& r) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetOutputProfileOptions(ds, r); });
}

int CApplicationProcessor::GetAttributeValues(const String& ds, int device,
                                              const String& attribute,
                                              std::vector<String>& values,
                                              std::vector<int>& flags) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetAttributeValues(ds, device, attribute, values, flags);
  });
}

int CApplicationProcessor::GetAttributeKeys(const String& ds, KeyOptionsRequest& r,
                                            std::vector<String>& keys) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetAttributeKeys(ds, r, keys); });
}

int CApplicationProcessor::GetAttributeDefault(const String& ds, int device,
                                               AttributeDefaultRecord& record) {
  return WithAdapter([&](CComm& comm) { return comm.GetAttributeDefault(ds, device, record); });
}

int CApplicationProcessor::GetEngineTabKickOut(const String& ds, String& value) {
  return WithAdapter([&](CComm& comm) { return comm.GetEngineTabKickOut(ds, value); });
}

int CApplicationProcessor::GetSystemVersionNumber(const String& ds, String& value) {
  return WithAdapter([&](CComm& comm) { return comm.GetSystemVersionNumber(ds, value); });
}

int CApplicationProcessor::GetSystemVersion(const String& ds, String& value) {
  return WithAdapter([&](CComm& comm) { return comm.GetSystemVersion(ds, value); });
}

int CApplicationProcessor::GetDefaultLocale(const String& ds, String& locale) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetDefaultLocale(ds, locale); });
}

int CApplicationProcessor::BlockGetMailboxNumberNames(const String& ds, int device,
                                                      StringPairList& mailboxes) {
  return WithConnected(ds, [&](CComm& comm) {
    return comm.BlockGetMailboxNumberNames(ds, device, mailboxes);
  });
}

int CApplicationProcessor::GetMailboxNames(const String& ds, int device,
                                           std::vector<String>& names) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetMailboxNames(ds, device, names); });
}

int CApplicationProcessor::GetMixedMediaSupport(const String& ds, int device, int& flags) {
  return WithAdapter([&](CComm& comm) { return comm.GetMixedMediaSupport(ds, device, flags); });
}

int CApplicationProcessor::GetAttributeValueList(const String& ds, int device,
                                                 const String& attribute,
                                                 std::vector<String>& values) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetAttributeValueList(ds, device, attribute, values);
  });
}

int CApplicationProcessor::GetOutputProfileOptionNames(const String& ds, StringPairList& names) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetOutputProfileOptionNames(ds, names);
  });
}

}  // namespace zqn_ap_internal_framework

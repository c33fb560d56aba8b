// The processor's colour queries: device links, specialty toners, curves,
// N-colour options, profiles and calibrations.
#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

int CApplicationProcessor::DeviceAndLocale(CComm& comm, const String& ds, int device, String& deviceName,
                                           String& locale) {
  if (int gate = CheckConnected(ds)) return gate;
  int result = DeviceLookup(ds, device, deviceName);
  if (result != AP_OK) return result;
  comm.GetServerLocale(ds, locale);
  if (locale.empty()) locale = "en";
  return AP_OK;
}

int CApplicationProcessor::DoesDeviceLinkProfileExist(const String& ds, int device,
                                                      const String& source,
                                                      const String& output, bool& exists) {
  return WithAdapter([&](CComm& comm) -> int {
    String deviceName, locale;
    if (int result = DeviceAndLocale(comm, ds, device, deviceName, locale)) return result;
    return comm.DoesDeviceLinkProfileExist(ds, deviceName, locale, source, output, exists);
  });
}

int CApplicationProcessor::GetDeviceLinkProfiles(const String& ds, int device,
                                                 StringPairList& profiles) {
  return WithAdapter([&](CComm& comm) -> int {
    String deviceName, locale;
    if (int result = DeviceAndLocale(comm, ds, device, deviceName, locale)) return result;
    return comm.GetDeviceLinkProfiles(ds, deviceName, locale, profiles);
  });
}

int CApplicationProcessor::GetDeviceLinkProfile(const String& ds, int device,
                                                const StringPair& source,
                                                const StringPair& output, String& link) {
  return WithAdapter([&](CComm& comm) -> int {
    String deviceName, locale;
    if (int result = DeviceAndLocale(comm, ds, device, deviceName, locale)) return result;
    return comm.GetDeviceLinkProfile(ds, deviceName, locale, source, output, link);
  });
}

int CApplicationProcessor::SpecialtyTonerProperty(const String& ds, int device,
                                                  const String& colorantKey, const char* suffix,
                                                  String& property, String& deviceName) {
  CComm* comm = Adapter();
  String name;
  int result = comm->GetContextString(ds, device, String(), colorantKey, name);
  if (result != AP_OK) return result;
  property = "SPECIALTYTONERS." + name + suffix;
  return DeviceLookup(ds, device, deviceName);
}

int CApplicationProcessor::GetSpecialtyTonerAbbreviation(const String& ds, int device,
                                                         String& abbreviation,
                                                         const String& colorantKey) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    String property, deviceName;
    int result = SpecialtyTonerProperty(ds, device, colorantKey, ".ABBREVIATION", property,
                                        deviceName);
    if (result != AP_OK) return result;
    result = comm.GetColorProperty(ds, deviceName, abbreviation, property);
    if (result != AP_OK) return result;
    String text;
    comm.GetContextStringLocalized(ds, device, String(), "ABBREVIATION_" + abbreviation, text);
    if (text.length() == 1) abbreviation = text;
    return AP_OK;
  });
}

int CApplicationProcessor::GetSpecialtyTonerRGBValues(const String& ds, int device,
                                                      std::vector<String>& values,
                                                      const String& colorantKey) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    String property, deviceName;
    int result = SpecialtyTonerProperty(ds, device, colorantKey, ".OPD.RGBVALUES", property,
                                        deviceName);
    if (result != AP_OK) return result;
    return comm.GetColorProperties(ds, deviceName, values, property);
  });
}

int CApplicationProcessor::BlockGetCurvePreset(const String& ds, CurvePresetMap& presets) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (!IsFeatureEnabled(ds, "IMAGEVIEWER_CURVES")) return AP_OK;
    return comm.BlockGetCurvePreset(ds, presets);
  });
}

int CApplicationProcessor::BlockGetNColorOptions(const String& ds, StringPairList& options) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetNColorOptions(ds, options, false);
  });
}

int CApplicationProcessor::BlockGetNColorOptions(const String& ds, NColorOptionMap& options) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetNColorOptionMap(ds, options); });
}

int CApplicationProcessor::GetProfilesForDescriptions(const String& ds, void* handle,
                                                      const std::vector<String>& descriptions,
                                                      StringPairList& profiles) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetProfilesForDescriptions(ds, handle, descriptions, profiles);
  });
}

int CApplicationProcessor::GetServerProfilesForDescriptions(
    const String& ds, const std::vector<String>& descriptions, StringPairList& profiles) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetServerProfilesForDescriptions(ds, descriptions, profiles);
  });
}

int CApplicationProcessor::GetNColorOutputProfiles(const String& ds, void* handle,
                                                   const String& profileKey,
                                                   std::vector<String>& profiles,
                                                   String& current) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetNColorOutputProfiles(ds, handle, profileKey, profiles, current);
  });
}

int CApplicationProcessor::GetColorSystemProperty(const String& ds, void* handle,
                                                  const String& property, String& value) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetColorSystemProperty(ds, handle, property, value);
  });
}

int CApplicationProcessor::GetCalibration(const String& ds, void* handle,
                                          const String& profileDescription, char* description,
                                          char* time) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetCalibration(ds, handle, profileDescription, description, time);
  });
}

int CApplicationProcessor::GetCalibrationEx(const String& ds, void* handle,
                                            const String& profile, int ripped,
                                            std::vector<String>& names,
                                            std::vector<String>& values,
                                            std::vector<int>& numbers) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetCalibrationEx(ds, handle, profile, ripped, names, values, numbers);
  });
}

int CApplicationProcessor::GetNonTolvaCalibrationInfo(const String& ds, void* handle,
                                                      char* text) {
  return WithAdapter([&](CComm& comm) -> int {
    return comm.GetNonTolvaCalibrationInfo(ds, handle, text);
  });
}

}  // namespace zqn_ap_internal_framework

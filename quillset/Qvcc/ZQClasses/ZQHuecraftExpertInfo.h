// The colour-management settings family of a colour server.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQControlInfo;

// One link as SetDeviceLinks splits it from a tab-separated text. isCMYK is derived from
// colorSpace without regard to case, so the two must be set together.
struct ZQDeviceLink {
  String key;
  String sourceProfile;
  String outputProfile;
  bool isCMYK = false;
  String colorSpace;
};

// Holds the colour keys, defaults and saved values for one model. It does not own the model, which
// must outlive it, and a null owner is allowed: the methods then do nothing or report failure.
class ZQHuecraftExpertInfo {
 public:
  explicit ZQHuecraftExpertInfo(ZQControlInfo* owner);
  virtual ~ZQHuecraftExpertInfo() = default;

  static bool IsCMYKMode(const String& text) { return text == L"CMYK"; }
  ZQResult PrepareSimulationOptions(bool addConstraint);
  ZQResult CollectKeys();
  ZQResult LoadSettings(std::vector<StringPair>& settings) const;
  ZQResult SaveSettings(std::vector<StringPair>& settings);
  ZQResult SetDefaultOptionAvailable(const String& key, bool available);
  void ApplyToAllKeys(bool available);
  void GetKeys(std::vector<String>& keys, bool onlyDynamic) const;
  void GetKeysForColorMode(std::vector<String>& keys, const String& colorMode) const;
  // Callers take an empty result to mean that nothing was saved and leave the current value alone.
  String GetSavedValue(const String& key) const { return FindPairValue(m_vSavedSettings, key); }
  void GetPressStandards(const String& key, std::vector<StringPair>& list) const;
  void SetOutputProfileOptions(const std::vector<StringPair>& list) { m_vOutputProfileOptions = list; }
  // Pairs of (option keyword, server value): ServerValueToOption searches the values and returns
  // the key. Until the list is set, no server value is translated.
  void SetServerProfileNames(const std::vector<StringPair>& list) { m_vServerProfileNames = list; }
  void SetDeviceLinks(const std::vector<StringPair>& list);
  bool FindDeviceLink(const String& sourceProfile, const String& outputProfile, String& key) const;
  void AttributesToSettings(std::vector<StringPair>& attributes) const;
  String ServerValueToOption(const String& value) const;
  ZQResult IsExpertKey(const String& key) const;
  bool IsDefaultMarker(const StringPair& pair) const;
  void BuildAttributeMap();
  String GetBlackOverprintKey() const;
  void GetDeviceLinks(std::vector<ZQDeviceLink>& links) const { links = m_vDeviceLinks; }
  void RestoreSavedValue(StringPair& pair) const;

  const StringPair& GetDefaultOutputProfile() const { return m_DefaultOutputProfile; }
  const StringPair& GetDefaultSpotPriority() const { return m_DefaultSpotPriority; }
  const std::vector<StringPair>& GetOutputProfileOptions() const { return m_vOutputProfileOptions; }
  const std::vector<StringPair>& GetServerProfileNames() const { return m_vServerProfileNames; }
  // Can be dereferenced from construction on, since the constructor sets the pointer for any
  // owner.
  const std::vector<StringPair>& GetAttributeMap() const { return *m_pAttributeMap; }
  const std::vector<String>& GetColorKeys() const { return m_vColorKeys; }

 private:
  // Not deleted here; the destructor is the default one.
  ZQControlInfo* m_pOwner;
  StringPair m_DefaultOutputProfile;  // (key, display text)
  // Keys that had a control when CollectKeys ran, in the order of its table.
  std::vector<String> m_vColorKeys;
  // Emptied and refilled by each SaveSettings. The colour mode, if present, comes first.
  std::vector<StringPair> m_vSavedSettings;
  // The press standards (process-wide) when the model is online, else none.
  const std::vector<StringPair>* m_pPressStandards = nullptr;
  std::vector<StringPair> m_vServerProfileNames;
  StringPair m_DefaultSpotPriority;  // (key, display text)
  // Replaced as a whole by SetDeviceLinks, and searched in order, so an earlier link hides a later
  // one with the same two profiles.
  std::vector<ZQDeviceLink> m_vDeviceLinks;
  std::vector<StringPair> m_vOutputProfileOptions;
  // (key, attribute name), one table for the process.
  const std::vector<StringPair>* m_pAttributeMap = nullptr;
};

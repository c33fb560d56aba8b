// The pages image enhancement applies to: the image-enhancement range
// control of `*ZQTonegradeRange`, which edits its type and value keys too.
// In VKR the three keys are one feature: the master's shown and locked
// states go to the other two, and the range control is usable only while
// the master is shown.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class EnhanceImageRangeUI : public QVGroupControls {
 public:
  EnhanceImageRangeUI(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  String GetHeaderKey() const override { return L"*ZQTonegradeRange"; }
  // A refresh of the range control applies the shown state in VKR.
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // In VKR: the model's state of the master (in any letter case) given to
  // all three keys.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  // In VKR: both states of the master shared out, the range control enabled by it.
  void ShareMasterStates();
  void ApplyRangeShownState();
  // One of the three keys, in any letter case.
  static bool IsRangeKey(const String& key);
  // In VKR exactly the three keys.
  void CollectKeys(std::vector<String>& keys) override;
  QVUIBase* GetRangeControl() const { return m_range; }

 private:
  bool InVKR() const;
  std::vector<String> m_keys;
  QVUIBase* m_range = nullptr;
};

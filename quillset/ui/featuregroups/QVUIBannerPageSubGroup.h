// The banner page: on or off, its source (the document or a template), the
// template, the page count, the catalog paper and the cover, kept enabled
// as a consistent whole.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIBannerPageSubGroup : public QVGroupControls {
 public:
  QVUIBannerPageSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void RefreshControls(bool enable) override;
  // The change rules of the banner keys, after a refresh or a user's change.
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // A banner key changed elsewhere: its control shows the value, the change
  // rules run; other keys are not the group's.
  void RefreshControlForKey(const String& key, QVUIBase* except) override;

 private:
  String Current(const wchar_t* key) const;
  String ControlValue(const wchar_t* key);
  void EnableBanner(const wchar_t* key, bool on);
  void ApplyStates(const qvfeature::BannerStates& states);
  void BannerPageRule(bool on);
  void SourceRule(const String& value);
  void TemplateRule(const String& value);
  void PrintCoverRule(const String& value);
  void ResetBannerKeys();
  void ApplyChangeRules(const String& key);
  int m_session;
};

// Slitting: `*ZQSlitUnit` drives the slit lengths (points with two decimals);
// `*ZQBodySlit` stands in a row below the grid.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUISlit : public QVGroupControls {
 public:
  QVUISlit(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  String GetHeaderKey() const override { return L"*ZQSlit"; }
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // The customisation host: `*ZQSlit` masters the group's keys.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  void ApplyLengthUnit(QVUIBase* unitControl, const std::vector<int>& ids) {
    ApplyUnitToLengths(unitControl, ids, true);
  }
  const String& GetUnitText() const { return m_unitText; }

 private:
  std::vector<int> m_sizeIds;
  int m_unitId = wxID_NONE;
  String m_unitText;
};

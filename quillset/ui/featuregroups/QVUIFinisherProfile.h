// The finisher profiles of body and cover in a two-column grid; a changed
// profile brings the dependent profile settings up to date.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIFinisherProfile : public QVGroupControls {
 public:
  QVUIFinisherProfile(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  // The booklet maker's form (`booklet` true): the engage switch and the two
  // profile choices in one column, their values aligned.
  QVUIFinisherProfile(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                      bool booklet);
  bool IsBookletVariant() const { return m_booklet; }
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void OnControlChanged(wxWindow* control, bool byUser) override;

 private:
  void BuildGrid();
  void BuildColumn();
  // A non-default cover profile moves the booklet cover.
  void ApplyCoverShift();
  std::vector<String> m_keys;
  bool m_booklet = false;
  bool m_firstEventHandled = false;
};

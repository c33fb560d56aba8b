// The clear-coat options with a variable-data form: where clear coat goes
// (`*ZQClearCoat`), and in a right-hand column the passes, the
// variable-data master used as the form and the copier form's name, ordered
// and shown by the chosen mode; the object kinds for the non-white area.
// A mode change writes its dependent settings; an empty form name with
// "UseDatavane" and no master is refused.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class wxGridBagSizer;

class QVClearCoatControls : public QVGroupControls {
 public:
  QVClearCoatControls(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // The form name may stay empty unless "UseDatavane" has no master; else
  // the error box, and the focus in the emptied field. The form-name row
  // asks this when the window validates its pages.
  bool CheckFormName();

  // The settings a value of `key` resets, with their values, in order.
  std::vector<StringPair> GetDependentValues(const String& key, const String& value);
  void ApplyDependentValues(const String& key, const String& value);
  void UpdateRowStates(const String& mode);
  // `mode`, or "*ZQClearCoatDatavane" after the user changed the master.
  void ArrangeRows(const String& mode);
  // The right-hand column's control in row 1, 2 or 3; none.
  QVUIBase* RightRow(int row) const;
  QVUIBase* GetModeControl() const { return m_mode; }
  QVUIBase* GetPassControl() const { return m_pass; }
  QVUIBase* GetFormControl() const { return m_form; }
  QVUIBase* GetFormNameControl() const { return m_formName; }
  const std::vector<QVUIBase*>& GetObjectControls() const { return m_objects; }
  wxWindow* GetObjectsLabel() const { return m_label; }

 private:
  String Current(const wchar_t* key) const;
  void Relayout();
  bool MoveTo(QVUIBase* control, int row, int column);
  wxGridBagSizer* m_grid = nullptr;
  wxWindow* m_label = nullptr;
  QVUIBase* m_mode = nullptr;
  QVUIBase* m_pass = nullptr;
  QVUIBase* m_form = nullptr;
  QVUIBase* m_formName = nullptr;
  std::vector<QVUIBase*> m_objects;
};

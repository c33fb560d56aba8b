// The image-shift group: on/off, front and back aligned, the unit, and per
// side a cross of arrows around a picture with the X and Y shift values.
#pragma once

#include <vector>

#include "quillset/ui/featuregroups/QVGroupControls.h"

class wxBitmapButton;
class wxButton;

// A panel that holds one push button with the panel's own id; the button
// shows a picture when one is given, else the label.
class QVUIButtonPanel : public QVUIBase {
 public:
  QVUIButtonPanel(int instance, wxWindow* parent, const wxString& label, const wxBitmap& picture,
                  const wxString& name);
  wxButton* GetButton() const { return m_button; }

 private:
  wxButton* m_button = nullptr;
};

class QVUIImageShift : public QVGroupControls {
 public:
  // Attribute types of the group's controls.
  enum : int { kAlign = 1, kUnit = 2, kFrontValue = 3, kSwitch = 5 };
  // `keys`: the seven image-shift keys, an empty entry where the printer
  // lacks one.
  QVUIImageShift(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);

  // The window id of each slot (qvfeature::ImageShiftSlot); -1 where absent.
  const std::vector<int>& GetSlotIds() const { return m_ids; }
  QVUIBase* GetSlotControl(int slot);
  const String& GetUnitName() const { return m_unitName; }
  // The range text under a side's Y value; none without that value.
  wxWindow* GetRangeText(bool back) const { return m_rangeTexts[back ? 1 : 0]; }

  void RefreshControls(bool enable) override;
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // An arrow steps its value before the change goes its usual way.
  void OnCommand(wxCommandEvent& event) override;
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  // Every control refreshed, then the header's state.
  void RefreshAllControls() override;

 private:
  void Build(const std::vector<String>& keys);
  void FillSide(wxSizer* box, int upSlot, int xSlot, int ySlot, bool back);
  QVUIBase* ById(int id);
  bool IsChecked(int slot);
  bool IsVKR() const;
  void Step(int id);
  void AlignRule(QVUIBase* align, const std::vector<int>& backIds);
  void UnitRule(QVUIBase* unit, const std::vector<int>& ids);
  void Mirror();
  void DisableOthers(bool reset);
  // The write rule: `value`, or the control's own when empty, into the
  // model; the control and the main window follow.
  void Write(QVUIBase* control, const String& value);
  void VKRRule();

  std::vector<int> m_ids;
  String m_unitName;
  wxWindow* m_rangeTexts[2] = {nullptr, nullptr};
};

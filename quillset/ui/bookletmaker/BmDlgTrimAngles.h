// The trim-angles dialog: head, foot and face angle of a booklet's trim in
// millimetres or inches. In inch mode the three settings hold ten times
// their ranges and values while it is open, so that the inch display can
// carry one decimal; closing brings the values back, destroying it the
// ranges.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/containers/QVDlgContainer.h"

class QVUIUnitSize;

class BmDlgTrimAngles : public QVDlgContainer {
 public:
  // `unit` "Inch" is inch mode; any other text millimetres.
  BmDlgTrimAngles(int instance, wxWindow* parent, const wxString& title, const String& unit);
  ~BmDlgTrimAngles() override;

  // OK (ID_DIALOG_OK) and Cancel (ID_DIALOG_CANCEL): in inch mode the values
  // back to their own scale first, then the settings dialog's ending.
  bool EndWithButton(int id) override;

  bool IsInchMode() const { return m_inch; }
  // The value controls in key order (a key the model lacks has none).
  const std::vector<QVUIUnitSize*>& GetAngleControls() const { return m_controls; }

  // The three settings, in their order.
  static const std::vector<String>& Keys();

 private:
  struct SavedRange {
    String key, minimum, maximum;
  };
  void BuildContent(const String& unit);
  // The values written back in their own scale, once.
  void UnscaleValues();

  bool m_inch = false;
  bool m_scaled = false;
  std::vector<SavedRange> m_savedRanges;
  std::vector<QVUIUnitSize*> m_controls;
};

// The pages' trim-angles dialog: shown modally, its ending button.
int RunBmTrimAnglesDialog(wxWindow* parent, int instance, const String& title, const String& unit);
// Makes RunBmTrimAnglesDialog the pages' trim-angles dialog.
void InstallBmTrimAnglesDialog();

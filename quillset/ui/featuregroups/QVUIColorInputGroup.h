// The source-colour settings in a block per colour space (RGB/Lab, CMYK,
// Grayscale, Spot color), each with its icon, title and rows. A block's
// master (source profile, simulation or override) that forms with the
// output profile a device link the server knows gets a notice naming the
// link and turns the block's other rows off; so do the CMYK simulations
// "NONE", "SIMNONE" and "MATCHCOPY". Black-point compensation and paper
// simulation follow the CMYK rendering and simulation speed; spot-colour
// priority follows spot-colour matching.
#pragma once

#include <map>
#include <vector>

#include <wx/gdicmn.h>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class wxSizer;
class wxStaticText;

class QVUIColorInputGroup : public QVGroupControls {
 public:
  QVUIColorInputGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;

  std::vector<String> CollectSpaceKeys(int space);
  // The link the shown source text forms with the current output profile.
  bool FindDeviceLink(const String& source, String& link);
  // "** \"<link>\" is selected", the name shortened to the master's width.
  String BuildSelectedNotice(QVUIBase* control, const String& link, bool& shortened);
  void EnableSpaceControls(int space, const String& masterKey, bool enable);
  // The block's grid position (row, column); (-1, -1) when not built.
  wxPoint GetBlockPosition(int space) const;
  wxWindow* GetNotice(QVUIBase* master) const;
  const std::vector<int>& GetRecords(QVUIBase* control) const;

 private:
  wxSizer* BuildSpaceBlock(const std::vector<String>& keys, int space);
  void EvaluateMaster(QVUIBase* control, int space);
  void ApplyRendering();
  void ApplySimSpeed();
  // Enabled when `on`, no selected job is read-only and the model has the key enabled.
  void EnableByRule(QVUIBase* control, bool on);
  void TurnOff(QVUIBase* control);
  bool CmykConversionApplies();
  String ShownText(const String& key);

  std::map<QVUIBase*, std::vector<int>> m_records;
  std::map<QVUIBase*, wxStaticText*> m_notices;
  std::map<int, wxPoint> m_positions;
  std::vector<String> m_keys;
};

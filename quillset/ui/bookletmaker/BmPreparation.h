// What the booklet-maker wizard changes in the job's settings model for the
// time it is open, and puts back: the booklet types it hides ("False",
// "Speed", "Double"), the page size's enabling conditions on the booklet
// type, the session's booklet-maker flag and the booklet type's enabled
// state. Each is put back once, by Restore or at the latest by the
// destructor, so that a throw or a dialog never run leaves nothing behind.
#pragma once

#include <vector>

#include "framework/String.h"

class ZQControlInfo;
class QVUISession;

class BmWizardPreparation {
 public:
  explicit BmWizardPreparation(int instance);
  ~BmWizardPreparation();
  BmWizardPreparation(const BmWizardPreparation&) = delete;
  BmWizardPreparation& operator=(const BmWizardPreparation&) = delete;

  // "Point" custom-size units become "Inch" (the replaced units are kept),
  // the booklet types are hidden and the page size's conditions on the
  // booklet type are set aside. The keys the dialog records as changed.
  std::vector<String> Prepare();
  // The session's booklet-maker flag on, until Restore.
  void MarkOpen();
  // The booklet type setting enabled or not (the wizard's Start page only).
  void EnableBookletType(bool enable);
  // The hidden types offered again as they were, the conditions back, the
  // flag off, the booklet type enabled; what was put back already is not
  // touched again.
  void Restore();

  const String& GetSavedUnits() const { return m_strSavedUnits; }
  const std::vector<String>& GetHiddenOptions() const { return m_arrHiddenBookletOptions; }
  // "*ZQPrintSize" on the driver hosts, "*PageSize" elsewhere.
  const String& GetPageSizeKey() const { return m_strPageSizeKey; }

  // The booklet types hidden while the wizard is open, in order.
  static const std::vector<String>& HiddenBookletOptions();

 private:
  QVUISession* Session() const;
  const ZQControlInfo* Model() const;
  void SetBookletOptionsAvailable(bool available);

  int m_iInstance;
  String m_strPageSizeKey;
  String m_strSavedUnits;
  std::vector<String> m_arrHiddenBookletOptions;
  // Whether each hidden type was offered before (put back as it was).
  std::vector<bool> m_aWasAvailable;
  bool m_bOptionsHidden = false;
  std::vector<StringPair> m_aSavedPageSizeConditions;
  bool m_bConditionsSetAside = false;
  bool m_bOpenMarked = false;
  bool m_bTypeDisabled = false;
};

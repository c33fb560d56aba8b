/*
 * Changes the session's settings while the wizard is open and undoes this from flags. The
 * constructor fixes the page size key, Prepare records the present state before altering it,
 * MarkOpen and EnableBookletType add changes of their own, and Restore reverses whatever is
 * flagged. The session and its model are looked up by instance number at each use rather than
 * held, so steps are skipped when there is none. Prepare is meant to run once before Restore, as a
 * second run would record the altered state as the original.
 */
#include "quillset/ui/bookletmaker/BmPreparation.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletmaker/BmWizardRules.h"

namespace {
const wchar_t kPreparedBookletKey[] = L"*ZQRIPBooklet";
}

BmWizardPreparation::BmWizardPreparation(int instance) : m_iInstance(instance) {
  QVUISession* s = Session();
  m_strPageSizeKey = s && s->IsDriverHost() ? String(L"*ZQPrintSize") : String(L"*PageSize");
}

BmWizardPreparation::~BmWizardPreparation() { Restore(); }

QVUISession* BmWizardPreparation::Session() const { return GetUISession(m_iInstance); }

const ZQControlInfo* BmWizardPreparation::Model() const {
  QVUISession* s = Session();
  return s ? s->GetControlInfo() : nullptr;
}

const std::vector<String>& BmWizardPreparation::HiddenBookletOptions() {
  static const std::vector<String> options = {L"False", L"Speed", L"Double"};
  return options;
}

std::vector<String> BmWizardPreparation::Prepare() {
  const ZQControlInfo* model = Model();
  QVUISession* s = Session();
  // Nothing has been changed or flagged at this point, so a later Restore has nothing from Prepare
  // to undo.
  if (!model) return {};
  const String unitsKey = model->GetCustomUnitsKey();
  String units;
  // Units other than "Point" stay as they are and leave the saved text empty. Restore does not
  // write the units back; the replaced value is handed out by GetSavedUnits.
  if (!unitsKey.empty() && model->GetCurrentValue(unitsKey, units) >= 0 && units == L"Point") {
    m_strSavedUnits = units;
    // Set-up: the dialog measures in inches.
    Session()->WriteValue(unitsKey, L"Inch");
  }
  std::vector<String> layout, media;
  model->GetGroupKeys(L"KDLayout", layout, false);
  model->GetKeysWithFlag(media, L"MediaKey");
  const std::vector<String> keys = bmrules::WizardRecordedKeys(
      layout, [model](const String& key) { return model->IsBookletMakerKey(key); }, media, s && s->IsDriverHost());

  m_arrHiddenBookletOptions = HiddenBookletOptions();
  m_aWasAvailable.clear();
  for (const String& option : m_arrHiddenBookletOptions) {
    bool available = false;
    // Kept index for index with the hidden types; a failed query counts as not offered.
    m_aWasAvailable.push_back(model->IsOptionAvailable(kPreparedBookletKey, option, available) >= 0 && available);
  }
  // Raised before the change, so that a throw half-way still makes Restore undo it.
  m_bOptionsHidden = true;
  SetBookletOptionsAvailable(false);

  m_aSavedPageSizeConditions = model->GetDisablingConditions(m_strPageSizeKey);
  m_bConditionsSetAside = true;
  Session()->SetDisablingConditions(m_strPageSizeKey, bmrules::WithoutBookletConditions(m_aSavedPageSizeConditions));
  return keys;
}

void BmWizardPreparation::SetBookletOptionsAvailable(bool available) {
  const ZQControlInfo* model = Model();
  if (!model) return;
  // With recorded states {true, false, true}, passing true offers the first and third types again
  // and keeps the second off.
  for (std::size_t i = 0; i < m_arrHiddenBookletOptions.size(); ++i) {
    // A type the printer lacks is passed over; one that was not offered
    // before stays so.
    const bool on = available && i < m_aWasAvailable.size() && m_aWasAvailable[i];
    bool present = false;
    if (model->IsOptionAvailable(kPreparedBookletKey, m_arrHiddenBookletOptions[i], present) < 0) continue;
    Session()->States().OfferOption(kPreparedBookletKey, m_arrHiddenBookletOptions[i], on);
  }
}

void BmWizardPreparation::MarkOpen() {
  if (QVUISession* s = Session()) {
    s->SetBookletMakerOpen(true);
    m_bOpenMarked = true;
  }
}

void BmWizardPreparation::EnableBookletType(bool enable) {
  const ZQControlInfo* model = Model();
  if (!model) return;
  Session()->States().EnableKey(kPreparedBookletKey, enable);
  m_bTypeDisabled = !enable;
}

void BmWizardPreparation::Restore() {
  const ZQControlInfo* model = Model();
  if (m_bOptionsHidden) {
    // Lowered before the work, so that the destructor's Restore after an explicit one skips this
    // step.
    m_bOptionsHidden = false;
    SetBookletOptionsAvailable(true);
  }
  if (m_bConditionsSetAside) {
    m_bConditionsSetAside = false;
    if (model) Session()->SetDisablingConditions(m_strPageSizeKey, m_aSavedPageSizeConditions);
  }
  if (m_bTypeDisabled) {
    m_bTypeDisabled = false;
    if (model) Session()->States().EnableKey(kPreparedBookletKey, true);
  }
  if (m_bOpenMarked) {
    m_bOpenMarked = false;
    if (QVUISession* s = Session()) s->SetBookletMakerOpen(false);
  }
}

/*
 * Tells whether a constraint applies at the moment and turns it into key and keyword pairs for
 * conflict reports. IsInForce passes from the flags to the owner's option in effect and last to
 * the condition groups. A constraint without an option stands for the real options of its owner,
 * which AppendConflictPairs lists with the off keywords left out. AttachTo uses the same filter on
 * the setting that receives the constraint, whose options then share it by reference count.
 */
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

ZQConstraint::ZQConstraint(ZQControl* owner, ZQOption* option, bool active, bool resolvable, bool temporary)
    : m_bTemporary(temporary), m_bActive(active), m_bResolvable(resolvable), m_pOwner(owner), m_pOption(option) {}

ZQConstraint::ZQConstraint(ZQControlInfo* model, const StringPair& keyValue, bool active, bool resolvable,
                           bool temporary)
    : m_bTemporary(temporary), m_bActive(active), m_bResolvable(resolvable), m_pOwner(nullptr), m_pOption(nullptr) {
  if (!model) return;
  m_pOwner = model->FindControl(keyValue.key);
  if (ZQOptionControl* options = m_pOwner ? m_pOwner->AsOptionControl() : nullptr)
    m_pOption = options->FindOption(keyValue.value);
}

String ZQConstraint::GetKey() const { return m_pOwner ? m_pOwner->GetKey() : String(); }

const String& ZQConstraint::GetOptionValue() const {
  if (m_pOption && !m_pOption->GetKeyword().empty()) return m_pOption->GetKeyword();
  return m_strValueText;
}

String ZQConstraint::GetOptionKeyword() const { return m_pOption ? m_pOption->GetKeyword() : String(); }

StringPair ZQConstraint::GetKeyValue() const {
  StringPair p;
  if (m_pOwner) p.key = m_pOwner->GetKey();
  if (m_pOption) p.value = m_pOption->GetKeyword();
  return p;
}

bool ZQConstraint::IsInstallableOption() const {
  return m_pOwner && m_pOwner->GetGroupName() == L"ZQPPInstallableOptions";
}

// Without an owner the flag alone decides here, whereas IsInForce refuses such a constraint.
bool ZQConstraint::IsActive() const { return m_bActive && (!m_pOwner || m_pOwner->AreConstraintsInForce()); }

bool ZQConstraint::IsInForce() {
  if (!m_bActive || !m_pOwner || !m_pOwner->AreConstraintsInForce()) return false;
  if (!m_pOwner->IsOptionInEffect(m_pOption, m_strValueText)) return false;
  if (!m_bHasConditions) return true;
  return EvaluateConditions();
}

// The groups are joined by or, the conditions inside one by and. With groups {a, b} and {c}, a
// failing b moves on to the second group, and c alone then suffices.
bool ZQConstraint::EvaluateConditions() {
  if (m_vConditionGroups.empty()) return true;
  for (const ConditionGroup& group : m_vConditionGroups) {
    bool all = true;
    for (const Condition& c : group) {
      // An incomplete condition is passed over, so a group made up of such ones, or an empty
      // group, counts as fulfilled.
      if (!c.control || !c.option) continue;
      if (!c.control->IsOptionInEffect(c.option, m_strValueText)) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

void ZQConstraint::GetSelectableOptionKeywords(std::vector<String>& keywords) const {
  const ZQOptionControl* options = dynamic_cast<const ZQOptionControl*>(m_pOwner);
  if (!options) return;
  for (const ZQOption* o : options->GetOptions())
    if (o && !IsOffKeyword(o->GetKeyword())) keywords.push_back(o->GetKeyword());
}

void ZQConstraint::AppendConflictPairs(std::vector<StringPair>& pairs) const {
  const String key = GetKey();
  if (m_pOption) {
    pairs.push_back(StringPair(key, m_pOption->GetKeyword()));
    return;
  }
  std::vector<String> keywords;
  GetSelectableOptionKeywords(keywords);
  for (const String& k : keywords) pairs.push_back(StringPair(key, k));
}

bool ZQConstraint::AttachTo(ZQConstraint* constraint, ZQControl* setting, ZQOption* option) {
  if (!setting || !constraint) return false;
  if (option) {
    option->AddConstraint(constraint);
    return true;
  }
  ZQOptionControl* options = dynamic_cast<ZQOptionControl*>(setting);
  if (!options) return false;
  bool attached = false;
  for (ZQOption* o : options->GetOptions()) {
    if (!o || IsOffKeyword(o->GetKeyword())) continue;
    // One object goes into several lists; AddConstraint counts a reference for each, so it lives
    // until the last option releases it.
    o->AddConstraint(constraint);
    attached = true;
  }
  return attached;
}

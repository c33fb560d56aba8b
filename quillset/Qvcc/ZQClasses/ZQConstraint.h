// One rule that blocks an option while another setting holds a given option.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQControl;
class ZQControlInfo;
class ZQOption;

// Read as: while the owner holds the option (any real option when there is
// none) and, with conditions, one condition group holds, the option whose list
// carries this constraint may not be chosen. Options share constraints and
// count their references; temporary ones belong to whoever built them.
// Final and without virtual functions: no pointer to a function table per rule.
class ZQConstraint final {
 public:
  struct Condition {
    ZQControl* control = nullptr;
    ZQOption* option = nullptr;
  };
  typedef std::vector<Condition> ConditionGroup;

  ZQConstraint(ZQControl* owner, ZQOption* option, bool active, bool resolvable, bool temporary);
  // Owner and option found by key in the model; no option unless the owner is
  // an option setting with that keyword.
  ZQConstraint(ZQControlInfo* model, const StringPair& keyValue, bool active, bool resolvable,
               bool temporary);
  ~ZQConstraint() = default;
  ZQConstraint(const ZQConstraint&) = delete;
  ZQConstraint& operator=(const ZQConstraint&) = delete;

  String GetKey() const;
  // The option's keyword, or the text in effect when it has none.
  const String& GetOptionValue() const;
  String GetOptionKeyword() const;
  StringPair GetKeyValue() const;
  bool IsForOption(const ZQOption* option) const { return m_pOption == option; }
  bool IsInstallableOption() const;
  bool IsActive() const;
  bool IsInForce();
  bool EvaluateConditions();
  void GetSelectableOptionKeywords(std::vector<String>& keywords) const;
  void AppendConflictPairs(std::vector<StringPair>& pairs) const;
  // Attaches to the option, or without one to every real option of the
  // setting. True when attached at least once.
  static bool AttachTo(ZQConstraint* constraint, ZQControl* setting, ZQOption* option);

  // The setting that holds it; const from a const constraint.
  const ZQControl* GetOwner() const { return m_pOwner; }
  ZQControl* GetOwner() { return m_pOwner; }
  // A const constraint lends its option const.
  const ZQOption* GetOption() const { return m_pOption; }
  ZQOption* GetOption() { return m_pOption; }
  const String& GetValueText() const { return m_strValueText; }

  bool m_bHasConditions = false;
  std::vector<ConditionGroup> m_vConditionGroups;
  bool m_bTemporary;
  bool m_bActive;
  bool m_bResolvable;
  uint8_t m_uMarker = 0;
  int32_t m_iRefCount = 0;

 private:
  String m_strValueText;
  ZQControl* m_pOwner;
  ZQOption* m_pOption;
};

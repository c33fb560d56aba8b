// Constraint questions and links of the model, the extra booklet conditions
// and the paper-catalog preference constraints.
#include <cwchar>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

ZQOption* FindOptionOf(ZQControlInfo& model, const StringPair& keyValue) {
  ZQOptionControl* o = model.FindOptionControl(keyValue.key);
  return o ? o->FindOption(keyValue.value) : nullptr;
}

const ZQOption* FindOptionOf(const ZQControlInfo& model, const StringPair& keyValue) {
  const ZQOptionControl* o = model.FindOptionControl(keyValue.key);
  return o ? o->FindOption(keyValue.value) : nullptr;
}

String WithAsterisk(const String& key) {
  if (key.empty() || key[0] != '*') return L"*" + key;
  return key;
}

}  // namespace

// ---- Links and questions ----

ZQResult ZQControlInfo::LinkOptionConstraint(const String& keyA, const String& keyB, bool suspend) {
  ZQOptionControl* a = FindOptionControl(keyA);
  if (!a) return ZQ_FAILED;
  a->SetConstraintsFromKeyActive(keyB, suspend);
  ZQOptionControl* b = FindOptionControl(keyB);
  if (!b) return ZQ_FAILED;
  return b->SetConstraintsFromKeyActive(keyA, suspend);
}

ZQResult ZQControlInfo::AddConstraintsFromList(const String& key, const ZQOptionConflicts& record,
                                               const String& prefix) {
  ZQOptionControl* o = FindOptionControl(key);
  return o ? o->RestoreOptionConflicts(record, prefix) : ZQ_FAILED;
}

ZQResult ZQControlInfo::CheckValueConstrained(const StringPair& keyValue, std::vector<StringPair>& changes,
                                              bool& constrained) {
  ZQSettingControl* s = FindSettingControl(keyValue.key);
  if (!s) return ZQ_FAILED;
  if (ZQIsConflict(s->CheckValue(keyValue.value))) {
    constrained = true;
    std::vector<StringPair> involved;
    CheckConstraints(involved, changes);
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::IsOptionConstrainedByAny(const StringPair& p, const std::vector<StringPair>& list,
                                                 bool& constrained) const {
  constrained = false;
  for (const StringPair& entry : list) {
    if (entry.value.empty() || entry.key == p.key) continue;
    bool by = false;
    IsOptionConstrainedBy(p, entry, by);
    if (by) {
      constrained = true;
      break;
    }
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::HasConstraintInForce(const StringPair& keyValue, bool& inForce) const {
  ZQOptionControl* o = LookUpOptionControl(keyValue.key);
  return o ? o->IsOptionDisabledByInstallable(keyValue.value, inForce) : ZQ_FAILED;
}

ZQResult ZQControlInfo::AreOtherOptionsRuledOut(const String& key, bool& ruledOut) const {
  ZQOptionControl* o = LookUpOptionControl(key);
  if (!o) return ZQ_FAILED;
  String current;
  o->GetCurrentValue(current);
  ruledOut = true;
  for (const ZQOption* option : o->GetOptions())
    if (option && !option->HasKey(current) && !option->IsDisabledByInstallableOption()) ruledOut = false;
  return ZQ_OK;
}

ZQResult ZQControlInfo::MarkOptionConstraints(const StringPair& keyValue) {
  ZQOptionControl* o = FindOptionControl(keyValue.key);
  return o ? o->MarkOptionConstraints(keyValue.value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::DropConstraintsAfterMark(const StringPair& keyValue) {
  ZQOptionControl* o = FindOptionControl(keyValue.key);
  return o ? o->DropOptionConstraintsAfterMark(keyValue.value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::CopyOptionConstraints(const StringPair& target, const StringPair& source) {
  ZQOptionControl* t = FindOptionControl(target.key);
  ZQOptionControl* s = FindOptionControl(source.key);
  if (!t || !s) return ZQ_FAILED;
  return t->ShareConstraints(target.value, s, source.value);
}

ZQResult ZQControlInfo::SwapConstraintState(const StringPair& a, const StringPair& b, bool& state, bool flip) {
  ZQOption* optionA = FindOptionOf(*this, a);
  ZQOption* optionB = FindOptionOf(*this, b);
  // Without the other option the exchange would reach constraints of no option.
  if (!optionA || !optionB) return ZQ_FAILED;
  return optionA->SwapConstraintState(optionB, state, flip, true);
}

uint8_t ZQControlInfo::GetConstraintTag(const StringPair& keyValue, const StringPair& constraining) const {
  const ZQOption* option = FindOptionOf(*this, keyValue);
  const ZQConstraint* c = option ? option->FindConstraint(constraining) : nullptr;
  return c ? c->m_uMarker : 0;
}

// ---- Extra booklet conditions ----

ZQResult ZQControlInfo::ParseBookExtraConditions() {
  std::vector<std::vector<StringPair>> collected;
  std::vector<bool> covers;
  for (const StringPair& option : m_szZQSpecialOptions) {
    if (option.key != L"*ZQBookExtraConditions") continue;
    const String& v = option.value;
    const size_t open = v.find('(');
    if (open == String::npos) continue;
    const String verb = v.Left(open);
    std::vector<StringPair> entries;
    size_t pos = open + 2;
    bool closed = false;
    while (pos < v.length()) {
      const size_t comma = v.find(',', pos);
      if (comma == String::npos) break;
      const String key = WithAsterisk(v.Mid(pos, comma - pos));
      const size_t bar = v.find('|', comma + 1), close = v.find(')', comma + 1);
      size_t end;
      bool last;
      if (bar != String::npos && (close == String::npos || bar < close)) {
        end = bar;
        last = false;
      } else if (close != String::npos) {
        end = close;
        last = true;
      } else {
        break;
      }
      String k(key), option(v.Mid(comma + 1, end - comma - 1));
      ZQAppendPair(entries, k, option);
      pos = end + 1;
      if (last) {
        closed = true;
        break;
      }
    }
    const size_t firstGroupSize = entries.size();
    if (closed && pos + 2 <= v.length()) {
      const String rest = v.Mid(pos + 2);
      const size_t lp = rest.find('(');
      const size_t comma = lp == String::npos ? String::npos : rest.find(',', lp + 1);
      const size_t rp = comma == String::npos ? String::npos : rest.find(')', comma + 1);
      if (rp != String::npos)
        entries.push_back(StringPair(WithAsterisk(rest.Mid(lp + 1, comma - lp - 1)), rest.Mid(comma + 1, rp - comma - 1)));
    }
    if (entries.empty()) continue;
    if (verb == L"add-for-mixedmedia") {
      ZQSeldomMembers& seldom = EditSeldom();
      seldom.m_szExtraConstraintConditions.insert(seldom.m_szExtraConstraintConditions.end(), entries.begin(),
                                                  entries.begin() + static_cast<std::ptrdiff_t>(firstGroupSize));
      if (entries.size() > firstGroupSize) seldom.m_szConstraintControlOptions.push_back(entries.back());
    } else if (verb == L"remove-for-body") {
      ApplyRemoveForBodyRule(entries);
    } else {
      collected.push_back(entries);
      covers.push_back(verb == L"add-for-cover");
    }
  }
  StoreExtraConditionLists(collected, covers);
  return ZQ_OK;
}

void ZQControlInfo::ApplyRemoveForBodyRule(const std::vector<StringPair>& entries) {
  const size_t n = entries.size();
  if (n < 2) return;
  const StringPair& a = entries[n - 2];
  const StringPair& b = entries[n - 1];
  bool constrained = false;
  if (IsOptionConstrainedBy(a, b, constrained) < 0) return;
  if (!constrained && AddUIConstraint(a, b, true, 0) < 0) return;
  const bool resolvable = a.key != L"*ZQBookCoverInType" && b.key != L"*ZQBookCoverInType";
  ZQConstraint::ConditionGroup group;
  for (size_t i = 0; i + 2 < n; ++i) {
    ZQOptionControl* c = FindOptionControl(entries[i].key);
    ZQOption* o = c ? c->FindOption(entries[i].value) : nullptr;
    if (o) group.push_back(ZQConstraint::Condition{c, o});
  }
  ZQOption* optionA = FindOptionOf(*this, a);
  ZQOption* optionB = FindOptionOf(*this, b);
  for (ZQConstraint* c : {optionA ? optionA->FindConstraint(b) : nullptr, optionB ? optionB->FindConstraint(a) : nullptr}) {
    if (!c) continue;
    c->m_bResolvable = resolvable;
    c->m_vConditionGroups.push_back(group);
    c->m_bHasConditions = true;
  }
}

void ZQControlInfo::StoreExtraConditionLists(const std::vector<std::vector<StringPair>>& lists,
                                             const std::vector<bool>& covers) {
  // Empty lists change nothing on a model that holds none.
  if (lists.empty() && covers.empty() && !m_pSeldom) return;
  ZQSeldomMembers& seldom = EditSeldom();
  seldom.m_vecExtraConditionResults = lists;
  seldom.m_vecExtraConditionFlags = covers;
  seldom.m_vecExtraConditionLists.clear();
  for (const std::vector<StringPair>& list : lists) {
    std::vector<StringPair> conditions;
    for (size_t i = 0; i + 2 < list.size(); ++i)
      if (list[i].key.find(L"Perfect") == String::npos) conditions.insert(conditions.begin(), list[i]);
    seldom.m_vecExtraConditionLists.push_back(conditions);
  }
}

void ZQControlInfo::GetExtraConditionCurrentValues(std::vector<StringPair>& values) const {
  for (const std::vector<StringPair>& list : Seldom().m_vecExtraConditionLists) {
    for (const StringPair& condition : list) {
      bool present = false;
      for (const StringPair& v : values) present = present || v.key == condition.key;
      if (present) continue;
      String value = condition.value;
      if (ZQSettingControl* s = LookUpSettingControl(condition.key)) {
        value.clear();
        s->GetCurrentValue(value);
      }
      values.push_back(StringPair(condition.key, value));
    }
  }
}

ZQResult ZQControlInfo::CheckExtraConditions(std::vector<StringPair>& a, std::vector<StringPair>& b,
                                             std::vector<bool>& f) const {
  const ZQSeldomMembers& seldom = Seldom();
  if (seldom.m_vecExtraConditionLists.empty()) return ZQ_FAILED;
  std::vector<StringPair> current;
  GetExtraConditionCurrentValues(current);
  for (size_t e = 0; e < seldom.m_vecExtraConditionLists.size() && e < seldom.m_vecExtraConditionResults.size();
       ++e) {
    bool applies = true;
    for (const StringPair& condition : seldom.m_vecExtraConditionLists[e])
      if (FindPairValue(current, condition.key) != condition.value) applies = false;
    if (!applies) continue;
    std::vector<StringPair> entries = seldom.m_vecExtraConditionResults[e];
    const bool cover = e < seldom.m_vecExtraConditionFlags.size() && seldom.m_vecExtraConditionFlags[e];
    if (!cover && entries.size() > 2) entries.erase(entries.begin(), entries.end() - 2);
    const bool bit = !cover;
    for (size_t i = 0; i < entries.size(); ++i) {
      for (size_t k = i + 1; k < entries.size(); ++k) {
        bool known = false;
        for (size_t j = 0; j < a.size() && j < b.size() && j < f.size() && !known; ++j)
          known = f[j] == bit && ((a[j] == entries[i] && b[j] == entries[k]) || (a[j] == entries[k] && b[j] == entries[i]));
        if (known) continue;
        a.push_back(entries[i]);
        b.push_back(entries[k]);
        f.push_back(bit);
      }
    }
  }
  for (const wchar_t* key : {L"*InputSlot", L"*ZQDuplex"}) {
    a.push_back(StringPair(key, String()));
    b.push_back(StringPair(String(), String()));
    f.push_back(false);
  }
  return ZQ_OK;
}

// ---- Paper-catalog preference constraints ----

ZQResult ZQControlInfo::AddPaperCatalogConstraints() {
  ZQOptionControl* preference = FindOptionControl(L"*ZQVVPreference");
  if (!preference || preference->GetOptions().empty()) return ZQ_FAILED;
  std::vector<ZQControl*> controls;
  m_pGroupControl->CollectControls(controls);
  const std::vector<ZQOption*>& choices = preference->GetOptions();
  // A mask has 32 bits: the choices after the 32nd own none.
  for (size_t k = 1; k < choices.size() && k <= 32; ++k) {
    ZQOption* p = choices[k];
    if (!p) continue;
    const uint32_t bit = 1u << (k - 1);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      ZQControl* s = *it;
      if (!s || s->GetKey() == L"*ZQPCInUse") continue;
      std::vector<ZQOption*> excluded;
      s->CollectExcludedOptions(excluded, bit);
      for (ZQOption* o : excluded) {
        ZQConstraint* c = new ZQConstraint(s, o, true, true, false);
        p->AddConstraint(c);
      }
    }
  }
  return ZQ_OK;
}

bool ZQControlInfo::GetConstraintTextColour(uint32_t& colour) const {
  bool found = false;
  String value;
  for (const StringPair& p : m_szZQSpecialOptions) {
    if (p.key == L"*ZQConstraintTextRGB") {
      value = p.value;
      found = true;
      break;
    }
  }
  if (!found) return false;
  int rgb[3] = {0, 0, 0};
  std::swscanf(value.wc_str(), L"RGB(%d,%d,%d)", &rgb[0], &rgb[1], &rgb[2]);
  colour = (static_cast<uint32_t>(rgb[0]) & 0xFF) | ((static_cast<uint32_t>(rgb[1]) & 0xFF) << 8) |
           ((static_cast<uint32_t>(rgb[2]) & 0xFF) << 16);
  return true;
}

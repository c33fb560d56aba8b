// What the steps after loading leave on a model, as one text: the settings'
// type codes, sub-panes, enable conditions and dependents, and the groups'
// ids, letters and sub-panes.
#pragma once

#include <string>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

namespace zqtest {

inline std::string AfterLoadState(const ZQControlInfo& m) {
  String out;
  auto pairs = [&out](const std::vector<StringPair>& list) {
    for (const StringPair& p : list) out += " " + p.key + "=" + p.value;
  };
  std::vector<ZQControl*> all;
  m.GetGroupControl()->GetRegisteredControls(all);
  for (const ZQControl* c : all) {
    out += c->GetKey() + String::Format(" %u ", c->GetTypeCode()) + c->GetGroupName() + "/" + c->GetSubGroupName();
    if (c->GetKind() != ZQControl::kPlain) {
      const auto* s = static_cast<const ZQSettingControl*>(c);
      out += " if";
      pairs(s->m_vEnableConditions);
      out += " then";
      pairs(s->m_vDependentSettings);
    }
    out += "\n";
  }
  for (const ZQGroupControl::Group& g : m.GetGroupControl()->GetGroups()) {
    out += g.name.str() + String::Format(" %d %d", g.id, g.letter);
    for (const ZQGroupControl::SubGroup& s : g.subGroups) out += " " + s.name + "/" + s.title + "/" + s.parent;
    out += "\n";
  }
  return out.ToStdString();
}

}  // namespace zqtest

#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"

#include "quillset/Qvcc/ZQClasses/ZQControl.h"

namespace {

struct PaneId {
  const char* group;
  int32_t id;
  char letter;
};

const PaneId kFixedPanes[] = {{"KDBasic", 2500, 'Q'},         {"KDSummary", 2509, 'S'},
                              {"KDPrinterStatus", 2514, 'P'}, {"KDAbout", 2515, 'A'},
                              {"KDTools", 2519, 'T'},         {"KDPreference", 2520, 'E'}};

const PaneId kStandardPanes[] = {{"KDJobInfo", 2501, 'J'},  {"KDMedia", 2502, 'M'},   {"KDLayout", 2503, 'L'},
                                 {"KDColor", 2504, 'R'},    {"KDImage", 2505, 'I'},   {"KDFinishing", 2506, 'F'},
                                 {"KDVDP", 2507, 'V'},      {"KDStamping", 2508, 'T'}, {"KDOutput", 2512, 'U'},
                                 {"KDTrap", 2513, 'Y'},     {"KDWorkflow", 2510, 'K'}, {"KDGale", 2511, 'B'},
                                 {"KDColorant", 2516, ' '}};

std::vector<String> Keys(std::initializer_list<const char*> keys) {
  std::vector<String> out;
  for (const char* k : keys) out.push_back(k);
  return out;
}

}  // namespace

bool ZQGroupControl::Group::IsFixedPane() const {
  for (const PaneId& p : kFixedPanes)
    if (p.id == id) return true;
  return false;
}

int ZQGroupControl::Group::IndexOf(Entry entry) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i] == entry) return static_cast<int>(i);
  return -1;
}

ZQGroupControl::ZQGroupControl(bool standardLayout) : m_bStandardLayout(standardLayout) {
  m_vSubGroupAliases.push_back(StringPair("KDMedia", "KDPaperSource"));
  m_vSubGroupAliases.push_back(StringPair("KDColor", "KDHuecraft"));
  if (!standardLayout) return;
  static const char* const kGroups[][2] = {{"KDJobInfo", "Job Info"},   {"KDMedia", "Media"},
                                           {"KDLayout", "Layout"},      {"KDColor", "Color"},
                                           {"KDImage", "Image"},        {"KDFinishing", "Finishing"},
                                           {"KDVDP", "VDP"},            {"KDStamping", "Stamping"},
                                           {"ZQPPInstallableOptions", "Installable Options"}};
  for (const auto& g : kGroups) AddGroupRecord(StringPair(g[0], g[1]), false);
  static const char* const kAliases[][2] = {{"KDJobInfo", "KDDestination"},   {"KDJobInfo", "KDZQNotes"},
                                            {"KDJobInfo", "Notes"},           {"KDJobInfo", "KDQualityControl"},
                                            {"KDFinishing", "KDImageShift"},  {"KDVDP", "KDDatavane"},
                                            {"KDColor", "ZQVVHuecraft"},      {"KDImage", "KDImageQuality"}};
  for (const auto& a : kAliases) m_vSubGroupAliases.push_back(StringPair(a[0], a[1]));
  struct KeyGroup {
    const char* group;
    std::vector<String> keys;
  };
  const KeyGroup keyGroups[] = {
      {"KDJobInfo", Keys({"*ZQPrange", "*ZQPageRange"})},
      {"KDMedia", Keys({"*ZQCover", "*ZQCoverMedia", "*ZQCoverTray"})},
      {"KDLayout", Keys({"*ZQCreep", "*ZQBooklet", "*ZQBookletCreep", "*ZQBookletReduce", "*ZQCentering",
                         "*ZQMargin", "*ZQManualDuplex", "*ZQImageArea", "*ZQDuplex", "*ZQCopierBooklet",
                         "*ZQRIPBooklet", "*ZQFitToPrint", "*ZQAutoScaling"})},
      {"KDVDP", Keys({"*ZQCreateMaster", "*ZQUseMaster", "*ZQPrintMaster", "*ZQPPTSlide"})},
      {"KDColor", Keys({"*ZQTrapping"})},
      {"KDImage", Keys({"*ZQColorSelectC", "*ZQColorSelectM", "*ZQColorSelectY", "*ZQColorSelectK", "*ZQPowerForm",
                        "*ZQBrightness", "*ZQTextGfxQual", "*ZQResolution", "*ZQPlotMode", "*ZQTonerReduce",
                        "*ZQSharpness", "*ZQPrintMode", "*ZQNoiseSource", "*ZQScreenMethod", "*ZQHTScreen",
                        "*ZQLineControl", "*ZQInkSystem", "*ZQImageSmooth", "*ZQImageEnhance", "*ZQTonerSave",
                        "*BitsPerPixel", "*ZQHTText", "*ZQEngScreenTag", "*ZQHTImages", "*ZQHTGraphics",
                        "*ZQCopierMode", "*ZQRefine", "*ZQCompression", "*ZQScreenSwitch", "*ZQDensity"})}};
  for (const KeyGroup& kg : keyGroups)
    for (const String& k : kg.keys) m_vKeyGroups.push_back(StringPair(kg.group, k));
  for (const char* k : {"*ZQRGBOtherGamma", "*ZQRGBOtherWtPt", "*ZQRGBOtherPhos"})
    m_vHiddenKeys.push_back(StringPair(String(), k));
}

ZQGroupControl::~ZQGroupControl() {
  for (auto& e : m_mapKeys) delete e.second;
}

ZQGroupControl::Group* ZQGroupControl::FindGroup(const String& name) {
  for (Group& g : m_vGroups)
    if (g.name == name) return &g;
  return nullptr;
}

const ZQGroupControl::Group* ZQGroupControl::FindGroup(const String& name) const {
  for (const Group& g : m_vGroups)
    if (g.name == name) return &g;
  return nullptr;
}

ZQControl* ZQGroupControl::FindControl(const String& key) const {
  auto it = m_mapKeys.find(key);
  return it == m_mapKeys.end() ? nullptr : it->second;
}

bool ZQGroupControl::RegisterControl(ZQControl* control, bool atFront) {
  if (!control) return false;
  // A key is registered once: a second control for it is refused, so that no
  // group lists the key twice and every control has exactly one owner.
  if (m_mapKeys.count(control->GetKey())) return false;
  bool corrected = false;
  for (const StringPair& kg : m_vKeyGroups) {
    if (kg.value == control->GetKey()) {
      control->SetGroupName(kg.key);
      corrected = true;
      break;
    }
  }
  if (!corrected) {
    for (const StringPair& alias : m_vSubGroupAliases) {
      if (alias.value == control->GetGroupName()) {
        control->SetGroupName(alias.key);
        break;
      }
    }
  }
  if (m_bStandardLayout) {
    for (const StringPair& hidden : m_vHiddenKeys) {
      if (hidden.value == control->GetKey()) {
        if (hidden.key.empty()) {
          control->m_bHiddenInDriver = true;
          control->m_bResettable = false;
        }
        break;
      }
    }
  }
  Entry entry = m_mapKeys.emplace(control->GetKey(), control).first;
  AddEntryToGroup(entry, atFront);
  return true;
}

ZQResult ZQGroupControl::RemoveControl(const String& key) {
  auto it = m_mapKeys.find(key);
  if (it == m_mapKeys.end()) return ZQ_FAILED;
  RemoveEntryFromGroup(it);
  delete it->second;
  m_mapKeys.erase(it);
  return ZQ_OK;
}

void ZQGroupControl::ReplaceControl(ZQControl* control, ZQControl* newControl) {
  if (!control) return;
  Group* g = FindGroup(control->GetGroupName());
  if (!g) return;
  for (Entry e : g->members) {
    if (e->second == control) {
      e->second = newControl;
      return;
    }
  }
}

ZQResult ZQGroupControl::AddGroup(const StringPair& nameTitle, bool atFront) {
  return AddGroupRecord(StringPair(ResolvePaneName(nameTitle.key), nameTitle.value), atFront);
}

ZQResult ZQGroupControl::AddGroupRecord(const StringPair& nameTitle, bool atFront) {
  if (Group* g = FindGroup(nameTitle.key)) {
    g->title = nameTitle.value;
    return ZQ_OK;
  }
  Group g;
  g.name = nameTitle.key;
  g.title = nameTitle.value;
  if (atFront)
    m_vGroups.insert(m_vGroups.begin(), g);
  else
    m_vGroups.push_back(g);
  return ZQ_OK;
}

ZQResult ZQGroupControl::AddFixedPane(int32_t id, const String& title, bool atFront) {
  for (const PaneId& p : kFixedPanes) {
    if (p.id != id) continue;
    AddGroupRecord(StringPair(p.group, title), atFront);
    SetGroupIdAndLetter(p.group, p.id, p.letter);
    return ZQ_OK;
  }
  return ZQ_FAILED;
}

void ZQGroupControl::RemoveGroup(const String& group) {
  for (size_t i = 0; i < m_vGroups.size(); ++i) {
    if (m_vGroups[i].name != group) continue;
    std::vector<Entry> members = m_vGroups[i].members;
    m_vGroups.erase(m_vGroups.begin() + static_cast<std::ptrdiff_t>(i));
    DeleteEntries(members);
    return;
  }
}

int ZQGroupControl::FindGroupIndex(const String& group) const {
  for (size_t i = 0; i < m_vGroups.size(); ++i)
    if (m_vGroups[i].name == group) return static_cast<int>(i);
  return -1;
}

int ZQGroupControl::GroupIndexOfControl(const ZQControl* control) const {
  return control ? FindGroupIndex(control->GetGroupName()) : -1;
}

ZQResult ZQGroupControl::GetGroupId(const String& group, int32_t& id) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  id = g->id;
  return ZQ_OK;
}

char ZQGroupControl::GetGroupLetter(const String& group) const {
  const Group* g = FindGroup(group);
  return g ? g->letter : 0;
}

void ZQGroupControl::SetGroupIdAndLetter(const String& group, int32_t id, char letter) {
  if (Group* g = FindGroup(group)) {
    g->id = id;
    g->letter = letter;
  }
}

ZQResult ZQGroupControl::SetGroupTitle(const String& group, const String& title) {
  Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  g->title = title;
  return ZQ_OK;
}

ZQResult ZQGroupControl::GetGroupOfKey(const String& key, String& group) const {
  ZQControl* c = FindControl(key);
  if (!c || !FindGroup(c->GetGroupName())) return ZQ_FAILED;
  group = c->GetGroupName();
  return ZQ_OK;
}

ZQResult ZQGroupControl::GetGroupKeys(const String& group, std::vector<String>& keys, bool onlyOutsideSubGroups) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (Entry e : g->members) {
    if (onlyOutsideSubGroups && e->second && !e->second->GetSubGroupName().empty()) continue;
    keys.push_back(e->first);
  }
  return ZQ_OK;
}

void ZQGroupControl::GetGroupSettingKeys(const String& group, std::vector<String>& keys, bool withInstallable) const {
  const Group* g = FindGroup(group);
  if (!g || (!withInstallable && group == "ZQPPInstallableOptions")) return;
  for (Entry e : g->members)
    if (e->second && e->second->GetKind() != 0) keys.push_back(e->first);
}

void ZQGroupControl::GetAllKeys(std::vector<String>& keys, bool withInstallable) const {
  for (const Group& g : m_vGroups) GetGroupSettingKeys(g.name, keys, withInstallable);
}

void ZQGroupControl::GetKeysWithFlag(std::vector<String>& keys, const String& flag) const {
  for (const auto& e : m_mapKeys)
    if (e.second && e.second->HasFlag(flag)) keys.push_back(e.first);
}

void ZQGroupControl::CollectControls(std::vector<ZQControl*>& controls) const {
  for (const Group& g : m_vGroups)
    for (Entry e : g.members) controls.push_back(e->second);
}

void ZQGroupControl::GetRegisteredControls(std::vector<ZQControl*>& controls) const {
  for (const auto& e : m_mapKeys) controls.push_back(e.second);
}

bool ZQGroupControl::IsMemberHidden(Entry entry) const { return !entry->second || entry->second->m_bHiddenInDriver; }

void ZQGroupControl::GetDisplayGroups(std::vector<StringPair>& groups, bool withFixedPanes) const {
  for (const Group& g : m_vGroups) {
    if (g.IsFixedPane()) {
      if (withFixedPanes) groups.push_back(StringPair(g.name, g.title));
      continue;
    }
    for (Entry e : g.members) {
      if (!IsMemberHidden(e)) {
        groups.push_back(StringPair(g.name, g.title));
        break;
      }
    }
  }
}

ZQResult ZQGroupControl::AddSubGroup(const String& group, const StringPair& nameTitle, const String& parent) {
  Group* g = FindGroup(ResolvePaneName(group));
  if (!g) return ZQ_FAILED;
  g->subGroups.push_back(SubGroup{nameTitle.key, nameTitle.value, parent});
  m_bSubGroupsAdded = true;
  return ZQ_OK;
}

ZQResult ZQGroupControl::HasSubGroup(const String& group, const String& subGroup) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (const SubGroup& s : g->subGroups)
    if (s.name == subGroup) return ZQ_OK;
  return ZQ_FAILED;
}

void ZQGroupControl::GetSubGroups(const String& group, std::vector<StringPair>& subGroups) const {
  const Group* g = FindGroup(group);
  if (!g) return;
  for (const SubGroup& s : g->subGroups) {
    for (Entry e : g->members) {
      if (!IsMemberHidden(e) && e->second->GetSubGroupName() == s.name) {
        subGroups.push_back(StringPair(s.name, s.title));
        break;
      }
    }
  }
}

ZQResult ZQGroupControl::GetSubGroupTitle(const String& group, const String& subGroup, String& title) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (const SubGroup& s : g->subGroups) {
    if (s.name == subGroup) {
      title = s.title;
      break;
    }
  }
  return ZQ_OK;
}

ZQResult ZQGroupControl::SetSubGroupTitle(const String& group, const String& subGroup, const String& title) {
  Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (SubGroup& s : g->subGroups) {
    if (s.name == subGroup) {
      s.title = title;
      break;
    }
  }
  return ZQ_OK;
}

String ZQGroupControl::GetSubGroupParent(const String& group, const String& subGroup) const {
  const Group* g = FindGroup(group);
  if (!g) return String();
  for (const SubGroup& s : g->subGroups)
    if (s.name == subGroup) return s.parent;
  return String();
}

ZQResult ZQGroupControl::GetSubGroupKeys(const String& group, const String& subGroup, std::vector<String>& keys) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (Entry e : g->members)
    if (e->second && e->second->GetSubGroupName() == subGroup) keys.push_back(e->first);
  return ZQ_OK;
}

ZQResult ZQGroupControl::GetSubGroupOfKey(const String& key, String& group, StringPair& subGroup) const {
  ZQControl* c = FindControl(key);
  if (!c || !FindGroup(c->GetGroupName())) return ZQ_FAILED;
  group = c->GetGroupName();
  std::vector<StringPair> visible;
  GetSubGroups(group, visible);
  for (const StringPair& s : visible) {
    if (s.key.CmpNoCase(c->GetSubGroupName()) == 0) {
      subGroup = s;
      return ZQ_OK;
    }
  }
  return ZQ_FAILED;
}

ZQResult ZQGroupControl::AssignKeysToSubGroup(const String& group, const StringPair& nameTitle,
                                              const std::vector<String>& keys) {
  if (keys.empty()) return ZQ_FAILED;
  bool any = false;
  for (const String& key : keys) {
    auto it = m_mapKeys.find(key);
    if (it == m_mapKeys.end() || !it->second) continue;
    any = true;
    ZQControl* c = it->second;
    if (c->GetGroupName() != group) {
      RemoveEntryFromGroup(it);
      c->SetGroupName(group);
      if (Group* g = FindGroup(group)) g->members.push_back(it);
    }
    c->SetSubGroupName(nameTitle.key);
  }
  if (!any) return ZQ_FAILED;
  AddSubGroup(group, nameTitle, String());
  return ZQ_OK;
}

ZQResult ZQGroupControl::ApplyStandardLayout() {
  for (const PaneId& p : kStandardPanes) SetGroupIdAndLetter(p.group, p.id, p.letter);
  if (m_bSubGroupsAdded) return ZQ_OK;
  std::vector<String> destination = Keys({"*ZqnPrintTime", "*ZQDestination"});
  if (m_bStandardLayout)
    for (const char* k : {"*ZQDSFileName", "*ZQDSPassword", "*ZQDSUserName", "*ZQDocServer"}) destination.push_back(k);
  AssignKeysToSubGroup("KDJobInfo", StringPair("KDDestination", "Destination"), destination);
  AssignKeysToSubGroup("KDJobInfo", StringPair("KDJobInfo", "Job Notes"),
                       Keys({"*Notes1", "*Notes2", "*Instruct", "*DeptPassword", "*Resume", "*ZQPersUserID",
                             "*ZQUserAuthName"}));
  AssignKeysToSubGroup("KDJobInfo", StringPair("KDReporting", "Reporting"),
                       Keys({"*ZQControlBar", "*ZQPostFlight", "*ZQProgressives"}));
  std::vector<String> slip = Keys({"*ZQSlipsheet", "*ZQSlipsheetTray", "*ZQSlipsheetSize", "*ZQMediaInterlv"});
  if (m_bStandardLayout)
    for (const char* k : {"*ZQInterlvMedia", "*ZQInterlvTray"}) slip.push_back(k);
  AssignKeysToSubGroup("KDMedia", StringPair("KDSlipSheet", "Slip Sheets"), slip);
  AssignKeysToSubGroup("KDMedia", StringPair("KDMixedMedia", "Mixed Media"), Keys({"*ZQMMInUse"}));
  AssignKeysToSubGroup("KDLayout", StringPair("KDBookletMaker", "Booklet Maker"),
                       Keys({"*ZQRIPBooklet", "*ZQBMNumPage", "*ZQBookCoverTray", "*ZQBookCoverEnabled",
                             "*ZQBookCoverInType", "*ZQBookFrCover", "*ZQBookBkCover", "*ZQBookletCreep",
                             "*ZQCentering", "*ZQBookMargin", "*ZQBookMarginFloatPoints", "*ZQBookletReduce",
                             "*ZQBookAutoSpine", "*ZQBookSpine", "*ZQBookSpineFloatPoints"}));
  std::vector<String> shift;
  GetImageShiftKeys(shift);
  AssignKeysToSubGroup("KDFinishing", StringPair("KDImageShift", "Image Shift"), shift);
  return ZQ_OK;
}

ZQResult ZQGroupControl::AddColorSubGroups(const std::vector<String>& inputKeys, const std::vector<String>& settingKeys) {
  if (HasSubGroup("KDColor", "KDColorInput") == ZQ_OK) return ZQ_FAILED;
  ZQResult r = AssignKeysToSubGroup("KDColor", StringPair("KDColorInput", "Color input"), inputKeys);
  if (r < 0) return r;
  if (HasSubGroup("KDColor", "KDColorSetting") != ZQ_OK)
    return AssignKeysToSubGroup("KDColor", StringPair("KDColorSetting", "Color settings"), settingKeys);
  return ZQ_OK;
}

String ZQGroupControl::ResolvePaneName(const String& name) const {
  for (const StringPair& alias : m_vSubGroupAliases)
    if (alias.value == name) return alias.key;
  return name;
}

void ZQGroupControl::GetImageShiftKeys(std::vector<String>& keys) const {
  keys.push_back(FindControl("*ZQImageFlag") ? String("*ZQImageFlag") : String());
  for (const char* k : {"*ZQImageAlign", "*ZQImageUnit", "*ZQImageFrontX", "*ZQImageFrontY", "*ZQImageBackX",
                        "*ZQImageBackY"})
    keys.push_back(k);
}

void ZQGroupControl::GetUserAuthKeys(std::vector<String>& keys) {
  keys.push_back("*ZQUserAuthName");
  keys.push_back("*ZQUserAuthPwd");
}

void ZQGroupControl::GetAccountKeys(std::vector<String>& keys) { keys.push_back("*ZQAccountSetting"); }

void ZQGroupControl::GetClearCoatKeys(std::vector<String>& keys) {
  for (const char* k : {"*ZQClearCoat", "*ZQTextClearCoat", "*ZQGraphicClearCoat", "*ZQImageClearCoat",
                        "*ZQSpotColorClearCoat"})
    keys.push_back(k);
}

std::vector<StringPair> ZQGroupControl::GetLinkedKeyPairs() const {
  std::vector<StringPair> pairs;
  if (!m_bStandardLayout) return pairs;
  pairs.push_back(StringPair("*ZQPunchEdge", "*ZQPunch"));
  pairs.push_back(StringPair("*ZQPunchHoleType", "*ZQPunchEdge"));
  pairs.push_back(StringPair("*ZQHTScreen", "*ZQScreen"));
  return pairs;
}

ZQGroupControl::Entry ZQGroupControl::FindEntryOfControl(const ZQControl* control) {
  if (!control) return m_mapKeys.end();
  return m_mapKeys.find(control->GetKey());
}

void ZQGroupControl::AddEntryToGroup(Entry entry, bool atFront) {
  if (entry == m_mapKeys.end() || !entry->second) return;
  Group* g = FindGroup(entry->second->GetGroupName());
  if (!g) return;
  if (atFront)
    g->members.insert(g->members.begin(), entry);
  else
    g->members.push_back(entry);
}

void ZQGroupControl::RemoveEntryFromGroup(Entry entry) {
  if (entry == m_mapKeys.end() || !entry->second) return;
  Group* g = FindGroup(entry->second->GetGroupName());
  if (!g) return;
  int i = g->IndexOf(entry);
  if (i >= 0) g->members.erase(g->members.begin() + i);
}

void ZQGroupControl::DeleteEntries(const std::vector<Entry>& entries) {
  for (Entry e : entries) {
    // A member listed in another group as well must not be freed twice.
    for (Group& g : m_vGroups) {
      int i;
      while ((i = g.IndexOf(e)) >= 0) g.members.erase(g.members.begin() + i);
    }
    delete e->second;
    m_mapKeys.erase(e);
  }
}

// The model's set-up of its mixed-media facade, of the mixed-media cover
// setting and of the paper-catalog selection after a description is loaded.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"

namespace {

// The host word of the model when the printer attributes offer the feature
// to that host ("driver" in driver scope, "OPD" in the management scope).
String MixedMediaHostWord(const ZQControlInfo& model, const wchar_t* feature) {
  // Scopes other than 1 and 2 have no host word, so the result is empty and the callers treat the
  // feature as not offered.
  const wchar_t* host = model.m_Scope == 1 ? L"driver" : model.m_Scope == 2 ? L"OPD" : nullptr;
  return host ? model.FindKeyValue(feature, host) : String();
}

}  // namespace

// Fails without making a record when ZQMixedMedia itself is not offered to this scope. Otherwise
// the record gets a pair for each name in kFeatures; a feature that is not offered is still
// listed, with an empty word.
ZQResult ZQControlInfo::CreateMixedMediaInfo() {
  if (MixedMediaHostWord(*this, L"ZQMixedMedia").empty()) return ZQ_FAILED;
  static const wchar_t* const kFeatures[] = {L"ZQEnableChapter",
                                             L"ZQEnableSubsetFinishing",
                                             L"ZQEnableMixedMediaCoverPages",
                                             L"ZQEnableMixedMediaInsertion",
                                             L"ZQEnableMixedMediaTabs",
                                             L"ZQMixedMediaEnforceConstraints"};
  std::vector<StringPair> features;
  for (const wchar_t* f : kFeatures) features.push_back(StringPair(f, MixedMediaHostWord(*this, f)));
  SetMixedMediaInfo(new ZQMixedMediaInfo(this, features));
  return ZQ_OK;
}

ZQResult ZQControlInfo::PrepareMixedMedia() {
  // The lines below use m_pMixedMediaInfo without a null test, so they depend on this return.
  if (CreateMixedMediaInfo() < 0) return ZQ_FAILED;
  // Version 12 turns these three features off whatever the printer attributes offered. It has to
  // follow the creation of the record, which is built from those attributes.
  if (FindPairValue(m_szZQKeyValues, L"version") == L"12") {
    m_pMixedMediaInfo->m_bEnableCoverPages = false;
    m_pMixedMediaInfo->m_bEnableTabs = false;
    m_pMixedMediaInfo->m_bEnableInsertion = false;
  }
  if (ZQControl* inUse = FindControl(L"*ZQMMInUse")) inUse->AppendListValue(L"Impose");
  ZQOptionControl* insType = FindOptionControl(L"*ZQMMInsType");
  ZQOptionControl* slots = FindOptionControl(L"*InputSlot");
  ZQOption* first = insType ? insType->GetOptionAt(0) : nullptr;
  // The rule is made only when the first insert type is the setting's default-key entry. That
  // entry is then constrained against each input slot whose keyword starts with PostFuserTray.
  if (first && slots && first->GetKeyword() == MakeDefaultKey(L"*ZQMMInsType")) {
    // The slot keywords are copied out first, so no constraint is added while the slot options are
    // being walked.
    std::vector<String> postFuser;
    for (const ZQOption* o : slots->GetOptions())
      if (o && o->GetKeyword().StartsWith(L"PostFuserTray")) postFuser.push_back(o->GetKeyword());
    for (const String& slot : postFuser)
      AddUIConstraint(StringPair(L"*ZQMMInsType", first->GetKeyword()), StringPair(L"*InputSlot", slot), true, 0);
  }
  if (ZQControl* subset = FindControl(L"*ZQSubsetFinishingInUse")) {
    subset->AppendListValue(L"Impose");
    subset->m_bHiddenInDriver = true;
    subset->m_bResettable = false;
  }
  return ZQ_OK;
}

// Sorts the cover options by what their keywords contain, gives them display texts and makes sure
// there is a None choice. A model without the setting counts as success. For example, the list
// Both, None, Back, Front becomes Front, Back, Both, None.
ZQResult ZQControlInfo::PrepareMixedMediaCover() {
  static constexpr ZQFixedKey kCover(L"*ZQMMCover");
  ZQOptionControl* cover = FindOptionControl(kCover);
  if (!cover) return ZQ_OK;
  std::vector<ZQOption*> order;
  size_t insertAt = 0;
  bool sawNone = false;
  std::vector<std::pair<String, String>> texts;
  for (ZQOption* o : cover->GetOptions()) {
    if (!o) continue;
    const String& k = o->GetKeyword();
    // The tests run in this order and match parts of a keyword, so a keyword with both Front and
    // Back in it counts as Front. Only None must match exactly. A keyword that matches nothing
    // stays out of the new order, and its option is removed below.
    if (k.find(L"Front") != String::npos) {
      cover->SetPPDDefault(k, String());
      order.insert(order.begin(), o);
      ++insertAt;
      texts.push_back({k, L"Outside"});
    } else if (k.find(L"Back") != String::npos) {
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(insertAt), o);
      if (insertAt != 0) ++insertAt;
      texts.push_back({k, L"Inside"});
    } else if (k.find(L"Both") != String::npos) {
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(insertAt), o);
      texts.push_back({k, L"Both Sides"});
    } else if (k == L"None") {
      order.push_back(o);
      sawNone = true;
    }
  }
  for (const auto& t : texts) {
    cover->SetOptionText(t.first, t.second);
    // Each text takes two entries: the setting's key with an empty text, then the option's keyword
    // with its text. The order of the two must be kept.
    m_szLocStrings.push_back(StringPair(L"*ZQMMCover", String()));
    m_szLocStrings.push_back(StringPair(t.first, t.second));
  }
  // Options left out go with their constraints; the rest take the new order.
  for (int i = static_cast<int>(cover->GetOptions().size()); i-- > 0;)
    if (std::find(order.begin(), order.end(), cover->GetOptionAt(i)) == order.end()) cover->RemoveOption(i, true);
  // Puts one option in place per step. Earlier places are final, because a swap touches only the
  // target and a later index. From Both, None, Back, Front the steps give Front, None, Back, Both,
  // then Front, Back, None, Both, then Front, Back, Both, None.
  for (size_t target = 0; target < order.size(); ++target) {
    int at = -1;
    cover->GetOptionIndex(order[target], at);
    if (at >= 0 && static_cast<size_t>(at) != target) cover->SwapOptions(static_cast<int>(target), at);
  }
  if (!sawNone) {
    cover->AddOption(StringPair(L"None", L"None"), false);
    m_szLocStrings.push_back(StringPair(L"*ZQMMCover", String()));
    m_szLocStrings.push_back(StringPair(L"None", L"None"));
  }
  return ZQ_OK;
}

// Mode 0 gives the plain catalog record and mode 1 the family record. Any other mode gives null,
// which PreparePaperCatalog passes on as it is.
ZQPaperCatalogBase* ZQControlInfo::CreatePaperCatalogRecord() const {
  ZQControlInfo* self = const_cast<ZQControlInfo*>(this);
  if (m_iConfigMode == 0) return new ZQPaperCatalogInfo(self);
  if (m_iConfigMode == 1) return new ZQPaperCatalogFamilyInfo(self);
  return nullptr;
}

ZQResult ZQControlInfo::PreparePaperCatalog() {
  if (!m_bBidi || MixedMediaHostWord(*this, L"ZQPaperCatalog").empty()) return ZQ_FAILED;
  ZQControl* created = CreateSettingControl(L"KDMedia", 1, String(), StringPair(L"*ZQPCMID", L"Paper Catalog"), true);
  // When no new setting is made, one already present under the key is used, so the list words
  // below reach it too.
  ZQControl* catalog = created ? created : FindControl(L"*ZQPCMID");
  m_szLocStrings.push_back(StringPair(L"*ZQPCMID", String()));
  m_szLocStrings.push_back(StringPair(L"-1", L"Not defined"));
  if (ZQSettingControl* s = dynamic_cast<ZQSettingControl*>(catalog)) s->SetPPDDefault(L"-1", String());
  SetPaperCatalogFamilyInfo(CreatePaperCatalogRecord());
  if (catalog)
    for (const wchar_t* word : {L"Impose", L"ImposeMixedMedia", L"ImposeMMCover", L"Rerip"})
      catalog->AppendListValue(word);
  if (ZQSettingControl* inUse = FindSettingControl(L"*ZQPCInUse")) {
    inUse->SetPPDDefault(L"False", String());
    SetInternalMarks(L"*ZQPCInUse", false);
  }
  return ZQ_OK;
}

// The argument sets only the two enabled marks; the setting becomes hidden, synthetic and not
// resettable either way. Returns null when the model lacks the key.
ZQControl* ZQControlInfo::SetInternalMarks(const String& key, bool on) {
  ZQControl* c = FindControl(key);
  if (!c) return nullptr;
  c->m_bEnabled = on;
  c->m_bInitialEnabled = on;
  c->m_bHiddenInDriver = true;
  c->m_bSynthetic = true;
  c->m_bResettable = false;
  return c;
}

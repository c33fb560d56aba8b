/*
 * Holds presets in two owned lists, factory ones and all others, filters their settings on the way
 * in and again on the way out to XML, and sets a chosen preset's values on the model behind the
 * owner. Look-ups lend raw pointers into these lists and pass over held-back presets, while the
 * file writers include them. Saving is a three-way merge between this set, the file as it is now
 * and a remembered snapshot of it, so RememberStoredPresets and RememberStoredOrder belong right
 * after a load, before the set changes. A successful save renews the snapshot.
 */
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

#include <wx/log.h>

#include "core/xml/XMLParser.h"
#include "framework/PathUtil.h"
#include "platform/os/FileRead.h"
#include "platform/os/PrivateFiles.h"

#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

using zqn_ap_internal_framework::NativePath;

namespace {

// The model the presets' settings belong to; none without an owner.
const ZQControlInfo* OfficePresetModel(const ZQOfficeCtlInfo* owner) { return owner ? owner->GetOwner() : nullptr; }

// What a preset keeps of a setting: never a login, a password or a setting
// the description flags "Password", and never the no-value marker as a value
// (a setting without a value is no entry).
bool OfficePresetKeeps(const ZQControlInfo* model, const ZQOfficePresetSetting& s) {
  return !ZQControlInfo::IsCredentialOf(model, s.key) && !IsEmptyString(s.value);
}

// Keeps the order of the settings. AddPreset does not use this helper because it also has to look
// each key up in the model.
std::vector<ZQOfficePresetSetting> OfficePresetWithoutCredentials(const ZQControlInfo* model,
                                                                  const std::vector<ZQOfficePresetSetting>& settings) {
  std::vector<ZQOfficePresetSetting> kept;
  for (const ZQOfficePresetSetting& s : settings)
    if (OfficePresetKeeps(model, s)) kept.push_back(s);
  return kept;
}

// Presets held back from the load are in the list only to be written.
ZQOfficePreset* OfficePresetFindNoCase(const std::vector<std::unique_ptr<ZQOfficePreset>>& list, const String& id) {
  // Constness of the list does not reach the presets its pointers own, so callers get a writable
  // preset, as UpdatePreset and RenamePreset need.
  for (const auto& p : list)
    if (!p->m_bHeldBack && p->m_strId.CmpNoCase(id) == 0) return p.get();
  return nullptr;
}

// P is the const or the plain preset type, so one body serves both overloads of each getter. The
// result judges the whole of out, including entries that were there before the call.
template <class P>
ZQResult OfficePresetAppend(const std::vector<std::unique_ptr<ZQOfficePreset>>& list, std::vector<P*>& out) {
  for (const auto& p : list)
    if (!p->m_bHeldBack) out.push_back(p.get());
  return out.empty() ? ZQ_FAILED : ZQ_OK;
}

// The root name has to stay the one ReadCustomPresetsBytes checks for, or a saved file is refused
// at the next read.
const wchar_t kOfficePresetsHead[] = L"<?xml version=\"1.0\" standalone=\"no\" ?>\n<BriskPresets>\n";
const wchar_t kOfficePresetsTail[] = L"</BriskPresets>\n";

// Ids are matched without regard to case, as the set finds them.
std::wstring OfficePresetId(const String& id) { return id.Lower().ToStdWstring(); }

// The pointer leads into the list and is good only until the list grows or shrinks.
KeyValuePair* OfficePresetFindPair(KeyValuePairList& list, const String& key) {
  for (KeyValuePair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

}  // namespace

// ---- One preset ----

String ZQOfficePreset::GetDisplayTitle() const {
  return m_iOrigin == kPresetFactory ? Translate(m_strTitle) : m_strTitle;
}

String ZQOfficePreset::GetDisplayDescription() const {
  return m_iOrigin == kPresetFactory ? Translate(m_strDescription) : m_strDescription;
}

void ZQOfficePreset::GetVisibleSettings(std::vector<StringPair>& out) const {
  for (const ZQOfficePresetSetting& s : m_vSettings)
    if (s.visible) out.push_back(StringPair(s.key, s.value));
}

void ZQOfficePreset::SetSettings(const std::vector<ZQOfficePresetSetting>& settings) {
  if (&settings == &m_vSettings) return;
  m_vSettings = settings;
}

// ---- Origins ----

int32_t ZQOfficePresetInfo::ParseOrigin(const String& text) {
  if (text == L"FACTORY") return kPresetFactory;
  if (text == L"CUSTOM") return kPresetCustom;
  return text == L"SERVER" ? kPresetServer : kPresetUnknown;
}

String ZQOfficePresetInfo::OriginToText(int32_t origin) {
  switch (origin) {
    case kPresetFactory: return L"FACTORY";
    case kPresetCustom: return L"CUSTOM";
    case kPresetServer: return L"SERVER";
    // ParseOrigin turns this text back into kPresetUnknown, so a number such as 7 comes back as 0
    // after a round trip.
    default: return L"UNKNOWN";
  }
}

// ---- Look-ups ----

void ZQOfficePresetInfo::Clear() {
  while (!m_vCustom.empty()) m_vCustom.pop_back();
  while (!m_vFactory.empty()) m_vFactory.pop_back();
  // The next custom number and the stored snapshots are left alone, so ids made after a Clear go
  // on counting from where they were.
  m_vOrder.clear();
}

// The first result can be dropped because the second call looks at the combined list: two factory
// presets and no custom one still give ZQ_OK.
ZQResult ZQOfficePresetInfo::GetAllPresets(std::vector<const ZQOfficePreset*>& out) const {
  OfficePresetAppend(m_vFactory, out);
  return OfficePresetAppend(m_vCustom, out);
}

ZQResult ZQOfficePresetInfo::GetAllPresets(std::vector<ZQOfficePreset*>& out) {
  OfficePresetAppend(m_vFactory, out);
  return OfficePresetAppend(m_vCustom, out);
}

ZQResult ZQOfficePresetInfo::GetFactoryPresets(std::vector<const ZQOfficePreset*>& out) const {
  return OfficePresetAppend(m_vFactory, out);
}

ZQResult ZQOfficePresetInfo::GetFactoryPresets(std::vector<ZQOfficePreset*>& out) {
  return OfficePresetAppend(m_vFactory, out);
}

ZQResult ZQOfficePresetInfo::GetCustomPresets(std::vector<const ZQOfficePreset*>& out) const {
  return OfficePresetAppend(m_vCustom, out);
}

ZQResult ZQOfficePresetInfo::GetCustomPresets(std::vector<ZQOfficePreset*>& out) {
  return OfficePresetAppend(m_vCustom, out);
}

const ZQOfficePreset* ZQOfficePresetInfo::FindPreset(const String& id) const {
  if (id.empty()) return nullptr;
  for (const auto* list : {&m_vFactory, &m_vCustom})
    for (const auto& p : *list)
      if (!p->m_bHeldBack && p->m_strId == id) return p.get();
  return nullptr;
}

ZQOfficePreset* ZQOfficePresetInfo::FindPreset(const String& id) {
  // The set owns its presets writable; a writable set lends them so.
  return const_cast<ZQOfficePreset*>(static_cast<const ZQOfficePresetInfo*>(this)->FindPreset(id));
}

int32_t ZQOfficePresetInfo::GetPresetOrigin(const String& id) const {
  const ZQOfficePreset* p = FindPreset(id);
  // An id that is not found and a preset whose own origin is unknown give the same answer.
  return p ? p->m_iOrigin : kPresetUnknown;
}

ZQResult ZQOfficePresetInfo::GetPresetSettings(const String& id, std::vector<ZQOfficePresetSetting>& out) const {
  const ZQOfficePreset* p = FindPreset(id);
  if (!p) return ZQ_FAILED;
  // Replaces what out held, unlike GetVisibleSettings, which appends.
  out = p->m_vSettings;
  return ZQ_OK;
}

// Compares the stored title, not the translated one GetDisplayTitle gives for factory presets. On
// failure id is left as it was.
ZQResult ZQOfficePresetInfo::GetPresetIdByTitle(const String& title, String& id) const {
  for (const auto* list : {&m_vCustom, &m_vFactory}) {
    for (const auto& p : *list) {
      if (!p->m_bHeldBack && p->m_strTitle.CmpNoCase(title) == 0) {
        id = p->m_strId;
        return ZQ_OK;
      }
    }
  }
  return ZQ_FAILED;
}

ZQResult ZQOfficePresetInfo::GetPresetTitle(const String& id, bool translate, String& title) const {
  ZQOfficePreset* p = OfficePresetFindNoCase(m_vFactory, id);
  if (!p) p = OfficePresetFindNoCase(m_vCustom, id);
  if (!p) return ZQ_FAILED;
  title = translate ? p->GetDisplayTitle() : p->m_strTitle;
  return ZQ_OK;
}

// The index counts held-back presets too, so DeletePreset can erase with it directly. It is no
// index into GetCustomPresets' result: with A held back and B after it, B is 1 here but comes
// first there.
int ZQOfficePresetInfo::FindCustomPresetIndex(const String& text, bool byTitle) const {
  for (std::size_t i = 0; i < m_vCustom.size(); ++i) {
    if (m_vCustom[i]->m_bHeldBack) continue;
    const String& s = byTitle ? m_vCustom[i]->m_strTitle : m_vCustom[i]->m_strId;
    if (s.CmpNoCase(text) == 0) return static_cast<int>(i);
  }
  return -1;
}

// ---- Adding and changing ----

String ZQOfficePresetInfo::MakeCustomPresetId(const String& id) {
  // The given id is kept only when its number is not below the counter, which keeps ids from
  // repeating. With the counter at 3, "CUSTOM_5" is kept and the counter becomes 6; a later
  // "CUSTOM_2" is replaced by "CUSTOM_6". The 7 is the length of "CUSTOM_"; the prefix itself is
  // not compared, and a shorter id counts as 0, which is below the counter's start of 1.
  if (!id.empty()) {
    const int32_t n = id.length() < 7 ? 0 : ReadLeadingInt(id.Mid(7));
    if (n >= m_iNextCustom) {
      // The counter saturates rather than wrapping past the largest number.
      m_iNextCustom = n < std::numeric_limits<int32_t>::max() ? n + 1 : n;
      return id;
    }
  }
  const String made = L"CUSTOM_" + ZQIntText(m_iNextCustom);
  if (m_iNextCustom < std::numeric_limits<int32_t>::max()) ++m_iNextCustom;
  return made;
}

// Reads the number as MakeCustomPresetId does, but makes no id; the save uses it to step over ids
// found in the file.
void ZQOfficePresetInfo::NoteCustomId(const String& id) {
  const int32_t n = id.length() < 7 ? 0 : ReadLeadingInt(id.Mid(7));
  if (n >= m_iNextCustom) m_iNextCustom = n < std::numeric_limits<int32_t>::max() ? n + 1 : n;
}

// Changes value only for two factory presets, and only when the model's default page size has
// "Letter" in its name; in every other case the preset's own size stands.
void ZQOfficePresetInfo::AdjustFactoryPageSize(const String& id, String& value) const {
  if (id != L"FACTORY_Quickprint" && id != L"FACTORY_Booklet") return;
  ZQControlInfo* m = m_pOwner ? m_pOwner->GetOwner() : nullptr;
  if (!m) return;
  String def;
  m->GetPPDDefault(L"*PageSize", def);
  if (!def.Contains(L"Letter")) return;
  if (id == L"FACTORY_Quickprint") {
    value = def;
    return;
  }
  // The larger sheet is picked from the sizes the model offers. Exact names are tried before
  // partial ones: with "TabloidExtra" and "11x17" on offer, the exact "11x17" wins although
  // "TabloidExtra" comes first. If nothing matches, value stays as it was.
  std::vector<String> options;
  m->GetOptionKeys(m->GetPageSizeKey(), options);
  const auto pick = [&](const wchar_t* text, bool exact) {
    for (const String& o : options)
      if (exact ? o == text : o.Contains(text)) {
        value = o;
        return true;
      }
    return false;
  };
  (void)(pick(L"Tabloid", true) || pick(L"11x17", true) || pick(L"Tabloid", false) || pick(L"11x17", false));
}

ZQResult ZQOfficePresetInfo::AddPreset(const String& title, const String& description,
                                       const std::vector<ZQOfficePresetSetting>& settings, int32_t& origin,
                                       const String& iconName, const String& id) {
  // Both refusals come before MakeCustomPresetId, so a refused call uses up no custom number.
  if (title.empty()) return ZQ_FAILED;
  const bool factory = origin == kPresetFactory;
  if (factory && id.empty()) return ZQ_FAILED;
  const String presetId = factory ? id : MakeCustomPresetId(id);
  auto preset = std::make_unique<ZQOfficePreset>(title, presetId, description, origin, iconName);
  ZQControlInfo* m = m_pOwner ? m_pOwner->GetOwner() : nullptr;
  // Stays empty when there is no model, since no key can be looked up then; the preset is still
  // added, without settings.
  std::vector<ZQOfficePresetSetting> taken;
  if (m) {
    const String pageSizeKey = m->GetPageSizeKey();
    for (const ZQOfficePresetSetting& s : settings) {
      if (!m->FindControl(s.key) || !OfficePresetKeeps(m, s)) continue;
      taken.push_back(s);
      // Works on the copy in taken, so the caller's settings are not touched.
      if (factory && s.key == pageSizeKey) AdjustFactoryPageSize(presetId, taken.back().value);
    }
  }
  preset->SetSettings(taken);
  (factory ? m_vFactory : m_vCustom).push_back(std::move(preset));
  return ZQ_OK;
}

// Unlike AddPreset, this does not look keys up in the model, so settings the model lacks survive
// and go back to the file. The id still passes through MakeCustomPresetId, which moves the counter
// past it.
ZQResult ZQOfficePresetInfo::HoldBackPreset(const String& title, const String& description,
                                            const std::vector<ZQOfficePresetSetting>& settings,
                                            const String& iconName, const String& id) {
  if (title.empty()) return ZQ_FAILED;
  auto preset = std::make_unique<ZQOfficePreset>(title, MakeCustomPresetId(id), description, kPresetCustom, iconName);
  preset->SetSettings(OfficePresetWithoutCredentials(OfficePresetModel(m_pOwner), settings));
  preset->m_bHeldBack = true;
  m_vCustom.push_back(std::move(preset));
  return ZQ_OK;
}

ZQResult ZQOfficePresetInfo::CreatePreset(const String& title, const String& description,
                                          const std::vector<ZQOfficePresetSetting>& settings,
                                          bool allowDuplicateTitle, int32_t& origin, const String& iconName,
                                          const String& id) {
  // Only custom-list titles that are not held back count as taken; a title equal to a factory
  // preset's is allowed.
  if (title.empty() || origin == kPresetFactory) return ZQ_FAILED;
  if (!allowDuplicateTitle && FindCustomPresetIndex(title, true) >= 0) return ZQ_TITLE_EXISTS;
  return AddPreset(title, description, settings, origin, iconName, id);
}

// Replaces description and settings as a whole, for factory presets as well. Title, id, origin and
// icon stay.
ZQResult ZQOfficePresetInfo::UpdatePreset(const String& id, const String& description,
                                          const std::vector<ZQOfficePresetSetting>& settings) {
  if (id.empty()) return ZQ_FAILED;
  ZQOfficePreset* p = OfficePresetFindNoCase(m_vFactory, id);
  if (!p) p = OfficePresetFindNoCase(m_vCustom, id);
  if (!p) return ZQ_FAILED;
  p->m_strDescription = description;
  p->SetSettings(OfficePresetWithoutCredentials(OfficePresetModel(m_pOwner), settings));
  return ZQ_OK;
}

// Looks in the custom list only, so factory titles cannot be changed. The id stays, so the next
// save sees a changed record and not a new one.
ZQResult ZQOfficePresetInfo::RenamePreset(const String& id, const String& title) {
  if (id.empty() || title.empty()) return ZQ_FAILED;
  ZQOfficePreset* p = OfficePresetFindNoCase(m_vCustom, id);
  if (!p) return ZQ_FAILED;
  p->m_strTitle = title;
  return ZQ_OK;
}

// The id stays in m_storedPresets until the next save. That is what lets the merge tell a preset
// deleted here from one another session has added.
ZQResult ZQOfficePresetInfo::DeletePreset(const String& id) {
  const int i = FindCustomPresetIndex(id, false);
  if (i < 0) return ZQ_FAILED;
  m_vCustom.erase(m_vCustom.begin() + i);
  return ZQ_OK;
}

// ---- Applying ----

void ZQOfficePresetInfo::SetWatermarkKeys(KeyValuePairList& list, int n) {
  if (n != 0) {
    SetPairValue(list, KeyValuePair(L"*ZQ_WATERMARK", ZQIntText(n)));
    return;
  }
  SetPairValue(list, KeyValuePair(L"*ZQ_WATERMARK", L"0"));
  SetPairValue(list, KeyValuePair(L"*ZQ_WATERMARK_FIRSTPAGEONLY", L"False"));
}

// Without a model there is nothing to set and the call still succeeds. Booklet is only ever raised
// to 1, never lowered, so the caller sets its starting value.
ZQResult ZQOfficePresetInfo::ApplyPreset(const String& id, uint8_t& booklet, bool keepJobValues) {
  const ZQOfficePreset* preset = FindPreset(id);
  if (!preset) return ZQ_FAILED;
  ZQControlInfo* m = m_pOwner ? m_pOwner->GetOwner() : nullptr;
  if (!m) return ZQ_OK;

  std::vector<StringPair> visible;
  preset->GetVisibleSettings(visible);
  KeyValuePairList list(visible.begin(), visible.end());
  for (KeyValuePair& p : list) {
    // A copy is needed because p.value is also where the converted value is written.
    const String office = p.value;
    m_pOwner->ToSettingValue(p.key, office, p.value);
  }

  // The job's own values take the place of the preset's, except for the page size, where the
  // preset's stands.
  if (keepJobValues) {
    const String pageSizeKey = m->GetPageSizeKey();
    for (const StringPair& preferred : m_pOwner->m_vPreferredValues) {
      // A job without a value of its own keeps nothing: the preset's stands.
      if (IsEmptyString(preferred.value)) continue;
      String key = preferred.key;
      EnsureLeadingChar(key, '*');
      if (key == pageSizeKey) continue;
      SetPairValue(list, KeyValuePair(key, preferred.value));
    }
  }

  if (const ZQWatermarkInfo* marks = m->GetWatermarkInfo()) {
    const String text = FindPairValue(list, L"*ZQ_INTERNAL_WATERMARK_STRING");
    const String number = FindPairValue(list, L"*ZQ_WATERMARK");
    if (!text.empty() && !number.empty()) {
      const int n = ReadLeadingInt(number);
      // The preset carries both a watermark's number and its text, and the text decides, since the
      // number may stand for another watermark in this model's list. If number 3 now has a
      // different text and the wanted text is found at 5, the key becomes 5; if it is found
      // nowhere, max turns the negative result into 0, and the watermark is switched off.
      const ZQWatermark* w = marks->IsValidIndex(n) ? marks->GetWatermark(n) : nullptr;
      if (!w || w->m_strText != text) SetWatermarkKeys(list, std::max(0, marks->FindByText(text)));
    }
  }

  // Has to come before CollectSettings and the loop below, which take the keys in this form.
  for (KeyValuePair& p : list) EnsureLeadingChar(p.key, '*');
  KeyValuePairList mixedMedia;
  m->CollectSettings(list, mixedMedia, false);

  for (const KeyValuePair& p : list) {
    // Values are set one at a time so that a conflict can be settled before the next one. The
    // entries of conflicts are read in twos: the even ones name keys whose option flag is raised
    // for the time being, the odd ones give a key and the value to set on it. The preset's value
    // is then set a second time, its result unchecked, and the flags go back to their saved state.
    if (!ZQIsConflict(m_pOwner->SetOfficeValue(p.key, p.value))) continue;
    std::vector<StringPair> triggers, conflicts;
    m->CheckConstraints(triggers, conflicts);
    std::vector<String> keys;
    for (std::size_t i = 0; i < conflicts.size(); i += 2) keys.push_back(conflicts[i].key);
    std::vector<bool> saved;
    m->SetOptionFlagForKeys(keys, saved, true);
    for (std::size_t i = 1; i < conflicts.size(); i += 2) m->SetCurrentValue(conflicts[i].key, conflicts[i].value);
    m_pOwner->SetOfficeValue(p.key, p.value);
    m->RestoreOptionFlagForKeys(keys, saved);
  }

  // Reads the list and not the model, so what counts is the value asked for, including one that
  // keepJobValues put in.
  const KeyValuePair* rip = OfficePresetFindPair(list, L"*ZQRIPBooklet");
  if (rip && !rip->value.empty() && !IsEmptyString(rip->value) && rip->value != L"False" && rip->value != L"None")
    booklet = 1;
  return ZQ_OK;
}

// ---- Order and files ----

void ZQOfficePresetInfo::GetOrderedPresetIds(std::vector<String>& out) const {
  // The stored order comes first, then presets it does not name, factory before custom. With order
  // B, A, factory presets A, C and custom presets B, D, the result is B, A, C, D. Ids in m_vOrder
  // are not checked against the lists.
  out = m_vOrder;
  for (const auto* list : {&m_vFactory, &m_vCustom})
    for (const auto& p : *list)
      if (!p->m_bHeldBack && std::find(m_vOrder.begin(), m_vOrder.end(), p->m_strId) == m_vOrder.end())
        out.push_back(p->m_strId);
}

// The custom presets file and the export are alike: every preset element is
// named "BriskPresets" (an index would be no element name).
String ZQOfficePresetInfo::PresetElement(const ZQOfficePreset& p) const {
  // This text is also the record SaveCustomPresets compares, so two presets are equal to the merge
  // exactly when their elements are. A new field of a preset has to be written here, or a change
  // to it goes unnoticed.
  const ZQControlInfo* model = OfficePresetModel(m_pOwner);
  String text = L"\t<BriskPresets Title=\"" + EscapeXmlAttribute(p.m_strTitle) + L"\" Id=\"" +
                EscapeXmlAttribute(p.m_strId) + L"\" ";
  if (!p.m_strDescription.empty()) text += L"Description=\"" + EscapeXmlAttribute(p.m_strDescription) + L"\" ";
  text += L"Type=\"" + OriginToText(p.m_iOrigin) + L"\"";
  if (!p.m_strIconName.empty()) text += L" IconName=\"" + EscapeXmlAttribute(p.m_strIconName) + L"\"";
  text += L">\n\t\t<Settings>\n";
  for (const ZQOfficePresetSetting& s : p.m_vSettings) {
    // Filtered once more because m_vSettings is public and can be filled without passing through
    // AddPreset or UpdatePreset.
    if (!OfficePresetKeeps(model, s)) continue;
    text += L"\t\t\t<Key Control=\"" + EscapeXmlAttribute(s.key) + L"\" Value=\"" + EscapeXmlAttribute(s.value) +
            L"\" Visible=\"" + (s.visible ? L"Yes" : L"No") + L"\"></Key>\n";
  }
  text += L"\t\t</Settings>\n\t</BriskPresets>\n";
  return text;
}

ZQResult ZQOfficePresetInfo::WritePresets(const String& path) const {
  String text = kOfficePresetsHead;
  // The custom list also holds presets of server and unknown origin, which do not belong in the
  // file. Held-back presets are written.
  for (const auto& preset : m_vCustom)
    if (preset->m_iOrigin == kPresetCustom) text += PresetElement(*preset);
  text += kOfficePresetsTail;
  return ReplaceFileWithText(path, text, true);
}

// The snapshot counts only for this same path; a save to another path merges against an empty
// base.
void ZQOfficePresetInfo::RememberStoredPresets(const String& path) {
  m_storedPresetsPath = path;
  m_storedPresets.clear();
  for (const auto& p : m_vCustom)
    if (p->m_iOrigin == kPresetCustom) m_storedPresets.emplace(OfficePresetId(p->m_strId), PresetElement(*p));
}

std::vector<String> ZQOfficePresetInfo::ReadOrderText(const std::string& bytes) {
  std::vector<String> ids;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    std::size_t stop = end;
    // The test against from keeps an empty line from looking at the byte before it, which for the
    // first line would lie outside the text. "A", CR LF, LF, "B" gives "A", an empty id and "B"; a
    // line end after the last id adds no further one.
    if (stop > from && bytes[stop - 1] == '\r') --stop;
    ids.push_back(String(DecodeXmlEntities(String::FromUtf8(bytes.substr(from, stop - from)).ToStdWstring())));
    from = end + 1;
  }
  return ids;
}

void ZQOfficePresetInfo::RememberStoredOrder(const String& path) {
  m_storedOrderPath = path;
  m_storedOrder = m_vOrder;
}

bool ZQOfficePresetInfo::ReadCustomPresetsBytes(const std::string& bytes, ZQOfficeCtlInfo& into) {
  // Comes before the checks, so on false the set is empty and not left with an earlier read.
  into.GetPresets()->Clear();
  std::string text = bytes;
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  XMLParser parser;
  const String document = String::FromUtf8(text);
  if (document.empty() || parser.Parse(document, 1) < 0 || !parser.GetRoot() ||
      !parser.GetRoot()->NameIs(L"BriskPresets"))
    return false;
  for (const XMLElement* c = parser.GetRoot()->GetFirstChild(); c; c = c->GetNextSibling()) {
    ZQBriskPresetTile tile;
    XMLInfo::ReadBriskPresetTile(*c, tile);
    // Elements of another type are passed over without making the document unreadable.
    int32_t origin = ParseOrigin(tile.type);
    if (origin == kPresetCustom)
      into.AddPresetChecked(tile.title, tile.description, tile.settings, origin, tile.iconName, tile.id);
  }
  return true;
}

ZQResult ZQOfficePresetInfo::SaveCustomPresets(const String& path, String* keptAs) {
  using namespace zqn_ap_internal_framework;
  // Silences wxWidgets log messages until the function returns.
  wxLogNull quiet;
  if (keptAs) keptAs->clear();
  const std::string native = NativePath(path);
  if (native.empty()) return ZQ_FAILED;
  const StoredRecords none;
  // With an empty base every preset here counts as new, and nothing missing from the file counts
  // as deleted by another session.
  const StoredRecords& base = path == m_storedPresetsPath ? m_storedPresets : none;
  // The file as this set's load would read it, so that its presets compare
  // with this set's own.
  ZQOfficeCtlInfo file(m_pOwner ? m_pOwner->GetOwner() : nullptr);
  std::vector<std::size_t> mineAt;
  RecordBodies mine, theirs;
  std::vector<MergedRecord> merged;
  const std::uint64_t limit = qvos::kPresetsFileSizeLimit;
  std::string aside;
  // A file that does not read may hold presets: it is kept aside, never
  // written over.
  const bool written = qvos::UpdateRecordsFile(
      native, limit, qvos::UnreadableRecords::kKeepAside,
      [&](const std::string& current) { return ReadCustomPresetsBytes(current, file); },
      [&](std::string& next) {
        // With the old file kept aside, the merge starts from no records of its own, as if there
        // had been no file.
        if (!aside.empty()) file.GetPresets()->Clear();
        // Built one to one with the file set's custom list, so an index into theirs is also an
        // index into that list; the rebuild below relies on it.
        theirs.clear();
        for (const auto& p : file.GetPresets()->m_vCustom)
          theirs.emplace_back(OfficePresetId(p->m_strId), file.GetPresets()->PresetElement(*p));
        // Two new presets of the same id are two presets: this set's moves on.
        std::vector<String> known;
        for (const auto& p : file.GetPresets()->m_vCustom) known.push_back(p->m_strId);
        for (const auto& p : m_vCustom) {
          const std::wstring id = OfficePresetId(p->m_strId);
          if (p->m_iOrigin != kPresetCustom || base.count(id)) continue;
          for (const auto& t : theirs)
            if (t.first == id && t.second != PresetElement(*p)) {
              // Counting past both sides' ids first makes the new id free in both. If the file
              // holds CUSTOM_4 and CUSTOM_5 and this set has a different new CUSTOM_4, the counter
              // reaches 6 and this set's preset becomes CUSTOM_6. A preset with the same element
              // on both sides is not moved.
              for (const String& k : known) NoteCustomId(k);
              for (const auto& q : m_vCustom) NoteCustomId(q->m_strId);
              const String moved = MakeCustomPresetId(String());
              // The order still names the old id, so it is changed before the preset loses it.
              std::replace(m_vOrder.begin(), m_vOrder.end(), p->m_strId, moved);
              p->m_strId = moved;
              break;
            }
        }
        mine.clear();
        mineAt.clear();
        // Built after the ids have moved, so that the records carry the new ones. mineAt leads
        // from a record back to its preset, as other origins are skipped: custom, server, custom
        // gives 0 and 2.
        for (std::size_t i = 0; i < m_vCustom.size(); ++i) {
          if (m_vCustom[i]->m_iOrigin != kPresetCustom) continue;
          mineAt.push_back(i);
          mine.emplace_back(OfficePresetId(m_vCustom[i]->m_strId), PresetElement(*m_vCustom[i]));
        }
        // The merged records hold only indexes into mine and theirs, so neither these nor the two
        // preset lists may be reordered until the rebuild below is done.
        merged = MergeRecords(base, mine, theirs);
        String text = kOfficePresetsHead;
        for (const MergedRecord& m : merged) text += m.mine ? mine[m.index].second : theirs[m.index].second;
        text += kOfficePresetsTail;
        return FileBytesOfText(text, true, next);
      },
      &aside);
  // Done before the result is checked, so the caller learns the kept file's name even when the
  // write then failed.
  if (keptAs && !aside.empty()) *keptAs = String(aside.c_str(), *wxConvFileName);
  if (!written) return ZQ_FAILED;
  // The set becomes what was written; presets of other origins stay.
  std::vector<std::unique_ptr<ZQOfficePreset>> list;
  std::vector<bool> kept(m_vCustom.size(), false);
  m_storedPresets.clear();
  std::unordered_map<std::wstring, std::size_t> mineOf;
  for (std::size_t i = 0; i < mine.size(); ++i) mineOf.emplace(mine[i].first, i);
  // Taken by value because the record may be turned from the file's into this set's. Moving the
  // owning pointer keeps the preset at its address, so pointers lent earlier to a preset that
  // stays remain good.
  for (MergedRecord m : merged) {
    // The file's record as this set holds it already: this set's preset stays.
    auto same = m.mine ? mineOf.end() : mineOf.find(theirs[m.index].first);
    if (same != mineOf.end() && mine[same->second].second == theirs[m.index].second) m = {true, same->second};
    if (m.mine) {
      kept[mineAt[m.index]] = true;
      list.push_back(std::move(m_vCustom[mineAt[m.index]]));
      m_storedPresets.emplace(mine[m.index].first, mine[m.index].second);
    } else {
      // Moves the counter past an adopted preset's id, so a preset made later does not get the
      // same one.
      NoteCustomId(file.GetPresets()->m_vCustom[m.index]->m_strId);
      list.push_back(std::move(file.GetPresets()->m_vCustom[m.index]));
      m_storedPresets.emplace(theirs[m.index].first, theirs[m.index].second);
    }
  }
  for (std::size_t i = 0; i < m_vCustom.size(); ++i)
    if (!kept[i] && m_vCustom[i] && m_vCustom[i]->m_iOrigin != kPresetCustom) list.push_back(std::move(m_vCustom[i]));
  // The old list ends with this call and takes with it the presets that were dropped or replaced
  // by the file's; pointers lent to those must not be used after a save.
  m_vCustom.swap(list);
  m_storedPresetsPath = path;
  return ZQ_OK;
}

ZQResult ZQOfficePresetInfo::ExportCustomPresets(const String& path) const { return WritePresets(path); }

ZQResult ZQOfficePresetInfo::SavePresetOrder(const String& path) {
  wxLogNull quiet;
  const std::string native = NativePath(path);
  if (native.empty()) return ZQ_FAILED;
  const std::vector<String> none;
  const std::vector<String>& base = path == m_storedOrderPath ? m_storedOrder : none;
  std::vector<String> order;
  const std::uint64_t limit = qvos::kPresetsFileSizeLimit;
  const bool written = qvos::UpdatePrivateFile(
      native, limit, [&](qvos::FileReadResult found, const std::string& current, std::string& next) {
        // A missing file is a valid start, but any other failed read stops the save and leaves the
        // file in place; nothing is kept aside here.
        if (found != qvos::FileReadResult::kOk && found != qvos::FileReadResult::kMissing) return false;
        const std::vector<String> theirs = ReadOrderText(current);
        const auto has = [](const std::vector<String>& list, const String& id) {
          return std::find(list.begin(), list.end(), id) != list.end();
        };
        // This set's order, less what another session took out, then what it
        // put in.
        order.clear();
        for (const String& id : m_vOrder)
          if (!(has(base, id) && !has(theirs, id))) order.push_back(id);
        for (const String& id : theirs)
          if (!has(base, id) && !has(order, id)) order.push_back(id);
        String text;
        for (const String& id : order) text += EscapeXmlAttribute(id) + L"\n";
        return FileBytesOfText(text, true, next);
      });
  if (!written) return ZQ_FAILED;
  // Order and snapshot change only after the write has succeeded, so a failed save can be tried
  // again with the same base.
  m_vOrder = order;
  m_storedOrder = order;
  m_storedOrderPath = path;
  return ZQ_OK;
}

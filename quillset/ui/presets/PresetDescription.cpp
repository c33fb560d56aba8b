/*
 * Turns a stored preset into lines of text for display, with font entries that point at lines by
 * index. ReadPresetSettings loads the settings and goes through the visible groups; for each one
 * CollectGroupSettings moves the group's settings out of the list as label and value, and
 * FormatGroupLines writes them under a heading. Because settings are taken out, an entry is
 * described by the first group that asks for it and not again. The preset's mixed media follow the
 * group of the media pane when they are wanted. Without a session or its control info
 * ReadPresetSettings writes nothing.
 */
#include "quillset/ui/presets/PresetDescription.h"

#include <sstream>
#include <vector>

#include <wx/settings.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/LanguageFolders.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mixedmedia/MixedMediaRules.h"
#include "quillset/ui/presets/PresetRules.h"

namespace qvpresets {

namespace {

QVUISession* SessionOf(const DescriptionSource& s) { return GetUISession(s.session); }

String Label(const DescriptionSource& source, const String& key) {
  String label = key;
  if (QVUISession* s = SessionOf(source)) s->GetKeyDisplayName(key, label);
  return label;
}

String Display(const DescriptionSource& source, const String& key, const String& value) {
  String out = value;
  if (source.frame && source.frame->ValueToDisplay(key, value, out, -1) >= 0) return out;
  if (QVUISession* s = SessionOf(source))
    if (const ZQControlInfo* model = s->GetControlInfo()) return model->ShownValueText(key, value, -1);
  return value;
}

String NumberText(double value) {
  // A stream prints up to six significant digits and no trailing zeros: 8.5 gives "8.5" and 8.0
  // gives "8".
  std::ostringstream out;
  out << value;
  return String(out.str());
}

// Each heading adds two font entries: with five lines present, bold goes to index 5, the heading,
// and the normal font to index 6, the line after it, which need not exist yet.
void AppendHeading(const String& text, std::vector<String>& lines, std::vector<T_Fonts>& fonts) {
  wxFont bold(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, UIResourceManager::GetFontFaceName(),
              UIResourceManager::GetFontEncoding());
  fonts.push_back(T_Fonts{static_cast<int>(lines.size()), bold, *wxBLACK});
  lines.push_back(text);
  fonts.push_back(T_Fonts{static_cast<int>(lines.size()), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), *wxBLACK});
}

bool IsNoCatalogEntry(const String& id) { return id.empty() || id == L"-1" || id == L"*"; }

bool IsOn(const String& value) { return value.CmpNoCase(L"True") == 0 || value.CmpNoCase(L"On") == 0; }

// A preset's mixed media hold something to say: an entry, or chapters.
bool HoldsMixedMedia(const KeyValuePairList& pairs) {
  for (const KeyValuePair& p : pairs) {
    // The finishing flag says nothing without chapters, so empty Chapters with SubsetFinishing at
    // "True" counts as no mixed media and gets no heading.
    if (p.key == L"SubsetFinishing") continue;
    if (p.key != L"Chapters" || !p.value.empty()) return true;
  }
  return false;
}

// A length a preset keeps in its setting's own unit (millimetres, as saving
// writes it) back in the form the model holds; false for any other setting.
bool ToHeldLength(const ZQControlInfo& model, const String& key, String& value) {
  // The cast gives null for a key that has no value control. A unit of "Point" needs no
  // conversion. On success `value` itself is changed, which in CollectGroupSettings is the entry
  // in the settings list.
  const auto* v = dynamic_cast<const ZQValueControl*>(model.FindSettingControl(key));
  if (!v || v->GetUnit().empty() || v->GetUnit() == L"Point") return false;
  return model.ConvertValueToPoints(key, value) >= 0;
}

String Heading(const String& label) {
  return GroupHeading(GetLanguageFolders().GetLanguageCode(), Translate(label), Translate(L"Settings"), Translate(L":"),
                      Translate(L"-"));
}

}  // namespace

// Appends to `pairs` in the order of groupKeys, not of the settings, and erases from `settings`
// what it describes. Keys the preset lacks are passed over.
void CollectGroupSettings(const DescriptionSource& source, KeyValuePairList& settings,
                          const std::vector<String>& groupKeys, GroupPairs& pairs) {
  QVUISession* session = SessionOf(source);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return;
  for (const String& key : groupKeys) {
    auto it = std::find_if(settings.begin(), settings.end(), [&key](const KeyValuePair& p) { return p.key == key; });
    if (it == settings.end()) continue;
    // A secret is never described, however it reached the preset.
    if (model->HasFlag(key, L"NoTolvaDriverUI") || model->IsCredential(key)) {
      settings.erase(it);
      continue;
    }
    if (ToHeldLength(*model, key, it->value)) {
      // Read as the model holds it, unit and decimals in.
    } else if (session->GetControlKind(key) == qvui::kKindFloatSpin) {
      String minimum, maximum;
      uint32_t decimals = 0;
      model->GetValueRange(key, minimum, maximum, nullptr, &decimals);
      double number = 0;
      // The held form is a whole number with the decimals moved in: "1.25" with 2 decimals becomes
      // "125". The text is read with a point as decimal sign in any locale; text that is no number
      // stays as it is.
      if (it->value.ToCDouble(&number)) {
        for (uint32_t i = 0; i < decimals; ++i) number *= 10;
        it->value = IntToString(RoundAwayFromZero(number, 0.5));
      }
    }
    String label = Label(source, key);
    String value = Display(source, key, it->value);
    if (key == L"*ZQPCMID") {
      // No entry reads as the catalog names it, never as its id.
      const String catalogName = FindPairValue(settings, L"*ZQPCName");
      // The name comes from the settings still left, so it is found only while *ZQPCName has not
      // been taken out; otherwise Display's text stays.
      if (IsNoCatalogEntry(it->value)) value = Translate(L"Not defined");
      else if (!catalogName.empty()) value = catalogName;
    } else if (key == L"*ZQSizeName") {
      value = it->value;
    }
    auto next = it + 1;
    String combined;
    if (next != settings.end() && model->PageSizeValueToDisplay(*it, combined, -1)) {
      // The size's partner belongs to this line.
      value = combined;
      // The partner is taken by place, so it has to follow the size directly. erase returns the
      // place after the partner, and one back is the size entry, which the erase at the end of the
      // loop takes out.
      it = settings.erase(next) - 1;
    } else if (ZQControlInfo::IsImageOffsetKey(key)) {
      long n = 0;
      it->value.ToLong(&n);
      // The offset reads in the preset's unit, wherever that unit stands
      // among the keys: shown with the offset while still unshown.
      const String unitKey = model->GetImageUnitKey();
      auto unit = std::find_if(settings.begin(), settings.end(),
                               [&unitKey](const KeyValuePair& p) { return p.key == unitKey; });
      String unitValue;
      if (!unitKey.empty() && unit != settings.end()) {
        unitValue = unit->value;
        pairs.emplace_back(Label(source, unitKey), Display(source, unitKey, unit->value));
        // Compared before the erase, which moves later entries down: with the unit at 2 and the
        // offset at 5, the offset is then at 4 and `it` has to follow.
        const bool before = unit < it;
        settings.erase(unit);
        if (before) --it;
      } else if (!unitKey.empty() && source.preset) {
        // An earlier offset may have taken the unit out of the list already, so it is read from
        // the full preset and not shown again.
        unitValue = FindPairValue(*source.preset, unitKey);
      }
      // The unit's option names the length unit ("Inches" is "Inch").
      const String lengthUnit = qvmain::SizeUnitOfImageUnit(unitValue);
      if (!lengthUnit.empty()) n = ConvertLengthUnits(static_cast<int32_t>(n), L"Point", lengthUnit);
      // The number counts hundredths, so 850 reads "8.5". When no length unit is known it is
      // divided the same way, unconverted.
      value = NumberText(n / 100.0);
    }
    pairs.emplace_back(label, value);
    settings.erase(it);
  }
}

// The first pair carries only the group's label, which is why values start at 1; a group without
// settings still gets its heading.
void FormatGroupLines(const GroupPairs& pairs, std::vector<String>& lines, std::vector<T_Fonts>& fonts) {
  if (pairs.empty()) return;
  AppendHeading(Heading(pairs.front().key), lines, fonts);
  for (size_t i = 1; i < pairs.size(); ++i)
    lines.push_back(FormatValueLine(pairs[i].key, pairs[i].value, Translate(L":")));
}

// Writes one entry from `start`, which has to be a valid index, and returns how many pairs it
// used. An entry is a mixed-media key and the settings up to the next one: with such keys at 0 and
// 3, a call at 0 returns 3.
size_t FormatMixedMediaEntry(const DescriptionSource& source, const KeyValuePairList& pairs, size_t start,
                             std::vector<String>& lines) {
  QVUISession* session = SessionOf(source);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  const String colon = Translate(L":");
  const bool sheet = session && session->GetUIManager() && session->GetUIManager()->m_bJobsImposed;
  const KeyValuePair& first = pairs[start];
  if (first.key == L"Chapters") {
    // Chapters and their finishing sets only when the preset has chapters.
    const bool subset = start + 1 < pairs.size() && pairs[start + 1].key == L"SubsetFinishing";
    if (!first.value.empty()) {
      String label = first.key;
      qvmm::MixedMediaLabel(first.key, sheet, label);
      lines.push_back(FormatValueLine(label, first.value, colon));
      if (subset && IsOn(pairs[start + 1].value)) {
        String finishing = pairs[start + 1].key;
        qvmm::MixedMediaLabel(finishing, sheet, finishing);
        lines.push_back(FormatValueLine(finishing, Translate(L"On"), colon));
      }
    }
    // The finishing flag counts as used even when it is off and got no line, so the next call
    // starts behind it.
    return subset ? 2 : 1;
  }
  const String wildcard = Translate(L"Document Setting");
  size_t i = start;
  if (model && model->IsMixedMediaKey(first.key)) {
    String label = first.key;
    if (!qvmm::MixedMediaLabel(first.key, sheet, label) && source.frame) source.frame->GetKeyLabel(first.key, label);
    // The entry's pages as the media list reads them, never their marks.
    lines.push_back(FormatValueLine(label, qvmm::RangeDisplayText(0, first.value, sheet, false), colon));
    ++i;
  }
  for (; i < pairs.size(); ++i) {
    const KeyValuePair& p = pairs[i];
    if (model && model->IsMixedMediaKey(p.key)) break;
    if (ZQControlInfo::IsCredentialOf(model, p.key)) continue;
    String label = p.key;
    bool found = session && session->GetKeyDisplayName(p.key, label) >= 0;
    if (!found && source.frame) found = source.frame->GetKeyLabel(p.key, label) >= 0;
    if (!found) continue;
    String value;
    if (i + 1 < pairs.size() && model && model->PageSizeValueToDisplay(p, value, -1)) {
      ++i;
    } else if (p.key == L"*ZQPCMID" && IsNoCatalogEntry(p.value)) {
      value = Translate(L"Not defined");
    } else if (model) {
      value = qvmm::ValueDisplayText(*model, p.key, p.value, wildcard);
    } else {
      value = p.value;
    }
    lines.push_back(FormatValueLine(label, value, colon));
  }
  // The caller adds this to its index; 0 would keep it on the same pair for ever.
  return std::max<size_t>(i - start, 1);
}

void DescribeMixedMedia(const DescriptionSource& source, const String& name, std::vector<String>& lines,
                        std::vector<T_Fonts>& fonts) {
  QVUISession* session = SessionOf(source);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return;
  KeyValuePairList pairs;
  int kind = 2;
  // Returns before the heading, so `lines` stays untouched when there is nothing to tell.
  if (model->GetTemplateMixedMedia(name, pairs, kind) < 0 || !HoldsMixedMedia(pairs)) return;
  const String language = GetLanguageFolders().GetLanguageCode();
  const String m = Translate(L"Mixed Media"), s = Translate(L"Settings"), c = Translate(L":");
  AppendHeading(GroupHeading(language, m, s, c, Translate(L"-")), lines, fonts);
  for (size_t index = 0; index < pairs.size();) index += FormatMixedMediaEntry(source, pairs, index, lines);
}

void ReadPresetSettings(const DescriptionSource& source, const String& name, int type, std::vector<String>& lines,
                        std::vector<T_Fonts>& fonts, bool withMixedMedia) {
  QVUISession* session = SessionOf(source);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return;
  KeyValuePairList settings;
  int kind = type;
  model->GetTemplateSettings(name, settings, kind);
  // Runs before the copy below, so the groups and the full list both hold its result.
  session->ResolvePaperCatalogId(settings);
  // The groups take their settings out one by one; the whole list stays at hand.
  const KeyValuePairList preset = settings;
  DescriptionSource reading = source;
  // Points at a local, so `reading` must not be kept beyond this call.
  reading.preset = &preset;
  std::vector<StringPair> groups;
  const bool basic = FindPairValue(model->m_szZQSpecialOptions, L"*ZQIsBasicXPSDrvr") == L"True";
  model->GetVisibleGroups(groups, basic);
  if (basic && !groups.empty()) groups.pop_back();
  for (size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) lines.push_back(String());
    std::vector<String> keys;
    model->GetGroupKeys(groups[g].key, keys, false);
    GroupPairs pairs{StringPair(groups[g].value, String())};
    CollectGroupSettings(reading, settings, keys, pairs);
    FormatGroupLines(pairs, lines, fonts);
    int32_t id = 0;
    if (withMixedMedia && model->GetGroupId(groups[g].key, id) == 0 && id == kPaneMedia) {
      std::vector<String> media;
      DescribeMixedMedia(reading, name, media, fonts);
      if (media.empty()) continue;
      lines.push_back(String());
      // The fonts were counted from the end of the lines without the gap.
      for (T_Fonts& f : fonts)
        if (f.line >= static_cast<int>(lines.size()) - 1) ++f.line;
      lines.insert(lines.end(), media.begin(), media.end());
    }
  }
}

}  // namespace qvpresets

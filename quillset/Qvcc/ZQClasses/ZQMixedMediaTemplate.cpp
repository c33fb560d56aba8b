// Reading the flat template form of mixed media (numbered range records,
// their Key:Value settings and tab-text groups) back into definition pairs.
#include <algorithm>
#include <climits>

#include <wx/numformatter.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

namespace {

// The leading decimal digits of the text from the position; 0 without any,
// and no more than the largest int.
int32_t TemplateRangeNumber(const String& text, size_t from) {
  int64_t n = 0;
  for (size_t i = from; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(n);
}

int FindTemplatePair(const std::vector<StringPair>& pairs, const wchar_t* key) {
  for (size_t i = 0; i < pairs.size(); ++i)
    if (pairs[i].key == key) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool ZQMixedMediaInfo::IsTemplateKey(const String& key) {
  for (const wchar_t* prefix : {L"RangeNum", L"RangeProp", L"MM_A", L"SheetRange", L"PageRange"})
    if (key.StartsWith(prefix)) return true;
  return false;
}

void ZQMixedMediaInfo::ReadTemplateRanges(std::vector<StringPair>& pairs) const {
  ZQMMTemplateRecords records;
  std::vector<StringPair> groups, subsets, chapters;
  for (const StringPair& p : pairs) {
    if (p.key.StartsWith(L"RangeNum")) {
      ZQMMTemplateRecord& r = records[TemplateRangeNumber(p.key, 8)];
      r.paperRange = StringPair(L"PaperRange", p.value == L"*" ? String() : p.value);
      r.hasRange = true;
    } else if (p.key.StartsWith(L"RangeProp")) {
      ZQMMTemplateRecord& r = records[TemplateRangeNumber(p.key, 9)];
      const size_t colon = p.value.find(':');
      if (colon == String::npos) {
        r.properties.push_back(StringPair(L"RangeProp", p.value));
        continue;
      }
      String key = p.value.Left(colon), value = p.value.Mid(colon + 1);
      if (!key.StartsWith(L"*")) key = L"*" + key;
      if (m_pControlInfo)
        if (ZQSettingControl* s = m_pControlInfo->FindSettingControl(key)) {
          String converted = value;
          if (s->ConvertValueToPoints(converted) >= 0) value = converted;
        }
      r.properties.push_back(StringPair(key, value));
    } else if (p.key.StartsWith(L"MM_A")) {
      groups.push_back(p);
    } else if (p.key.StartsWith(L"SheetRange") || p.key.StartsWith(L"PageRange")) {
      subsets.push_back(p);
    } else if (p.key == L"Chapters" || p.key == L"SubsetFinishing") {
      chapters.push_back(p);
    }
  }
  AttachGroupSettings(records, groups);
  pairs.clear();
  EmitRangesAsList(records, pairs);
  for (const StringPair& p : subsets) pairs.insert(pairs.begin(), p);
  for (const StringPair& p : chapters) pairs.insert(pairs.begin(), p);
}

void ZQMixedMediaInfo::AttachGroupSettings(ZQMMTemplateRecords& records, const std::vector<StringPair>& groups) const {
  for (const StringPair& g : groups) {
    if (!g.key.StartsWith(L"MM_A")) continue;
    const size_t underscore = g.key.rfind('_');
    if (underscore == 0) continue;
    String group = g.key, key = g.key;
    if (underscore != String::npos) {
      group = g.key.Left(underscore);
      key = g.key.Mid(underscore + 1);
    }
    ZQMMTemplateRecord* target = nullptr;
    for (auto& r : records) {
      for (const StringPair& p : r.second.properties)
        if (p.value == group) target = &r.second;
      if (target) break;
    }
    if (!target) continue;
    if (!key.StartsWith(L"*")) key = L"*" + key;
    String value = g.value;
    if (key == L"*Font" && (value == L"AdobeHeitiStd-Regular" || value == L"AdobeSongStd-Light")) value = Translate(value);
    target->properties.push_back(StringPair(key, value));
  }
}

void ZQMixedMediaInfo::EmitRangesAsList(ZQMMTemplateRecords& records, std::vector<StringPair>& out) const {
  const bool modelHasPrintSize = m_pControlInfo && m_pControlInfo->FindControl(L"*ZQPrintSize");
  for (auto& entry : records) {
    ZQMMTemplateRecord& r = entry.second;
    std::vector<StringPair>& props = r.properties;
    props.erase(std::remove_if(props.begin(), props.end(), [](const StringPair& p) { return p.key == L"RangeProp"; }),
                props.end());
    if (!r.hasRange) continue;
    StringPair label = r.paperRange;
    // A range without properties is one whose settings are all the
    // document's (the writer leaves out wildcards, a custom size "False" and
    // an empty size name): they are given back, so that the range is read as
    // an entry again.
    if (props.empty() && !label.value.empty() && m_pSettings) {
      std::vector<StringPair> defaults;
      if (m_pSettings->GetDefaultSettings(MMPageRange, defaults) >= 0)
        for (const StringPair& d : defaults) {
          const bool customSize = d.key == ZQControlInfo::GetCustomPageSizeKey() || d.key == L"*CustomPrintSize";
          const bool leftOut = d.value == L"*" || d.value.empty() || (customSize && d.value == L"False");
          props.push_back(StringPair(d.key, leftOut ? d.value : String(L"*")));
        }
    }
    if (FindTemplatePair(props, L"*ZQMMCover") >= 0) label.key = label.value == L"1" ? L"Front" : L"Back";
    const int print = FindTemplatePair(props, L"*ZQPrintSize");
    if (!modelHasPrintSize && print >= 0) {
      StringPair size = props[static_cast<size_t>(print)];
      props.erase(props.begin() + print);
      int at = -1;
      const int page = FindTemplatePair(props, L"*PageSize");
      if (page >= 0) {
        props.erase(props.begin() + page);
        at = FindTemplatePair(props, L"*CustomPageSize");
        if (at >= 0) props.erase(props.begin() + at);
      }
      size.key = L"*PageSize";
      if (size.value == L"CustomPrintSize") {
        size.value = L"CustomPageSize0";
        const int custom = FindTemplatePair(props, L"*CustomPrintSize");
        if (custom >= 0) {
          props[static_cast<size_t>(custom)].key = L"*CustomPageSize";
          props.insert(props.begin() + custom, size);
        } else {
          props.push_back(size);
        }
      } else if (at >= 0) {
        props.insert(props.begin() + at, size);
      } else {
        props.push_back(size);
      }
    }
    out.push_back(label);
    NormalizeCustomPageSize(props);
    out.insert(out.end(), props.begin(), props.end());
  }
}

void ZQMixedMediaInfo::NormalizeCustomPageSize(std::vector<StringPair>& settings) const {
  const int page = FindTemplatePair(settings, L"*PageSize");
  if (page < 0) return;
  const String custom = FindPairValue(settings, L"*CustomPageSize");
  StringPair& p = settings[static_cast<size_t>(page)];
  if (!custom.empty() && custom != L"False")
    p.value = L"CustomPageSize0";
  else if (custom.empty() && m_pControlInfo && m_pControlInfo->IsPageSizeKey(p))
    p.value = L"*";
}

namespace {

struct CatalogRangeRecord {
  std::vector<StringPair> properties;  // the "RangeProp" pairs as written
};

// Other pairs in order; the "RangeProp" pairs by range number.
void GroupCatalogRanges(const std::vector<StringPair>& pairs, std::vector<StringPair>& others,
                        std::map<int32_t, CatalogRangeRecord>& records) {
  for (const StringPair& p : pairs) {
    if (p.key.StartsWith(L"RangeProp")) {
      records[TemplateRangeNumber(p.key, 9)].properties.push_back(p);
      continue;
    }
    if (p.key.StartsWith(L"RangeNum")) records[TemplateRangeNumber(p.key, 8)];
    others.push_back(p);
  }
}

// Key (with "*") and value of a Key:Value property; false for a marker.
bool SplitCatalogProperty(const String& text, String& key, String& value) {
  const size_t colon = text.find(':');
  if (colon == String::npos) return false;
  key = text.Left(colon);
  if (!key.StartsWith(L"*")) key = L"*" + key;
  value = text.Mid(colon + 1);
  return true;
}

bool IsCatalogValueMissing(const String& value) { return value.empty() || IsEmptyString(value) || value == L"*"; }

}  // namespace

void ZQMixedMediaInfo::RestoreRangeCatalogFamilies(std::vector<StringPair>& pairs) const {
  std::vector<StringPair> out;
  std::map<int32_t, CatalogRangeRecord> records;
  GroupCatalogRanges(pairs, out, records);
  for (const auto& entry : records) {
    std::vector<StringPair> settings;
    String family;
    for (const StringPair& p : entry.second.properties) {
      String key, value;
      if (!SplitCatalogProperty(p.value, key, value)) {
        settings.push_back(StringPair(p.value, String()));
        continue;
      }
      if (IsCatalogValueMissing(value)) continue;
      if (key == L"*ZQPCMGID") {
        family = value;
        continue;
      }
      settings.push_back(StringPair(key, value));
    }
    if (!family.empty())
      for (StringPair& s : settings)
        if (s.key == L"*ZQPCMID") {
          s.value = family;
          break;
        }
    int32_t k = 0;
    for (const StringPair& s : settings)
      out.push_back(StringPair(MakeRangePropKey(entry.first, k), s.value.empty() ? s.key : MakeRangePropValue(s.key, s.value)));
  }
  pairs = out;
}

void ZQMixedMediaInfo::CollectRangeCatalogFamilies(const std::vector<StringPair>& pairs,
                                                   std::map<String, std::vector<StringPair>>& families) const {
  std::vector<StringPair> others;
  std::map<int32_t, CatalogRangeRecord> records;
  GroupCatalogRanges(pairs, others, records);
  for (const auto& entry : records) {
    String family, member, size;
    for (const StringPair& p : entry.second.properties) {
      String key, value;
      if (!SplitCatalogProperty(p.value, key, value) || IsCatalogValueMissing(value)) continue;
      if (key == L"*ZQPCMGID") family = value;
      if (key == L"*ZQPCMID") member = value;
      if (key == L"*ZQSizeName") size = value;
      if (family.empty() || member.empty() || size.empty()) continue;
      const StringPair found[] = {StringPair(L"*ZQPCMID", member), StringPair(L"*ZQSizeName", size)};
      std::vector<StringPair>& list = families[family];
      for (const StringPair& f : found)
        if (std::find(list.begin(), list.end(), f) == list.end()) list.push_back(f);
      family.clear();
      member.clear();
      size.clear();
    }
  }
}

void ZQMixedMediaInfo::ResolveRangeCatalogMembers(std::vector<StringPair>& pairs) const {
  std::vector<StringPair> out;
  std::map<int32_t, CatalogRangeRecord> records;
  GroupCatalogRanges(pairs, out, records);
  const ZQSizeCatalogInfo* sizes = m_pControlInfo ? m_pControlInfo->GetSizeCatalogInfo() : nullptr;
  const bool userSizes = m_pControlInfo && m_pControlInfo->m_bUserPageSize;
  for (auto& entry : records) {
    std::vector<StringPair>& props = entry.second.properties;
    int32_t count = static_cast<int32_t>(props.size());
    // Sets the property of the key at its position, or appends it numbered
    // after the record's last property.
    auto put = [&](int& at, const wchar_t* key, const String& value) {
      const String text = MakeRangePropValue(String(L"*") + key, value);
      if (at >= 0) {
        props[at].value = text;
        return;
      }
      props.push_back(StringPair(MakeRangePropKey(entry.first, count), text));
      at = static_cast<int>(props.size()) - 1;
    };
    String family, size, print, custom;
    int familyAt = -1, groupAt = -1, customAt = -1;
    for (size_t i = 0; i < props.size(); ++i) {
      String key, value;
      if (!SplitCatalogProperty(props[i].value, key, value)) continue;
      // An empty group id or custom size is rewritten in place, not added twice.
      if (key == L"*ZQPCMGID") groupAt = static_cast<int>(i);
      if (key == L"*CustomPrintSize") customAt = static_cast<int>(i);
      if (IsCatalogValueMissing(value)) continue;
      if (key == L"*ZQPCMID") {
        family = value;
        familyAt = static_cast<int>(i);
      } else if (key == L"*ZQSizeName") {
        size = value;
      } else if (key == L"*ZQPrintSize") {
        print = value;
      } else if (key == L"*CustomPrintSize") {
        custom = value;
      }
    }
    if (!family.empty() && !size.empty() && !print.empty()) {
      if (print == L"CustomPrintSize" && !custom.empty()) print = custom;
      String member;
      if (m_pControlInfo) m_pControlInfo->UpdatePaperCatalogSelection(family, size, member);
      if (!member.empty() && familyAt >= 0) {
        put(familyAt, L"ZQPCMID", member);
        put(groupAt, L"ZQPCMGID", family);
      }
    } else if (family == L"-1") {
      put(groupAt, L"ZQPCMGID", L"-1");
    }
    if (!print.empty() && userSizes && sizes && sizes->IsCustomSize(print)) {
      String dimension = sizes->GetPaperDimension(print);
      if (!dimension.empty()) {
        const String point = GetDecimalPoint();
        if (point != L".") dimension.Replace(point, L".");
        put(customAt, L"CustomPrintSize", dimension);
      }
    }
    out.insert(out.end(), props.begin(), props.end());
  }
  pairs = out;
}

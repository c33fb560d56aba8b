// Writing a mixed-media list's definition pairs in the flat template form:
// numbered ranges, their Key:Value settings, tab-text groups, and the kickout
// ranges that complete the last tab set.
#include <algorithm>
#include <climits>
#include <clocale>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

namespace {

int32_t TemplateLeadingNumber(const String& text) {
  int64_t n = 0;
  for (size_t i = 0; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(n);
}

int FindWriterPair(const std::vector<StringPair>& pairs, const wchar_t* key) {
  for (size_t i = 0; i < pairs.size(); ++i)
    if (pairs[i].key == key) return static_cast<int>(i);
  return -1;
}

String LocaleDecimalToPoint(String text) {
  const std::lconv* l = std::localeconv();
  if (l && l->decimal_point && l->decimal_point[0] && l->decimal_point[0] != '.')
    text.Replace(String(l->decimal_point), L".");
  return text;
}

}  // namespace

String ZQMixedMediaInfo::MakeRangeNumKey(int32_t& counter) { return L"RangeNum" + IntToString(++counter); }

String ZQMixedMediaInfo::MakeRangePropKey(int32_t range, int32_t& property) {
  return L"RangeProp" + IntToString(range) + L"_" + IntToString(property++);
}

String ZQMixedMediaInfo::MakeRangePropValue(const String& key, const String& value) {
  return (key.empty() ? String() : String(key.Mid(1))) + L":" + value;
}

bool ZQMixedMediaInfo::IsTabTextKey(const String& key) {
  for (const wchar_t* k : {L"*Text", L"*Font", L"*Fontsize", L"*Color", L"*Type", L"*FontStyle", L"*CSpace",
                           L"*Rotation", L"*Align", L"*Coord"})
    if (key == k) return true;
  return false;
}

String ZQMixedMediaInfo::MakeGroupKey(int32_t group) { return L"MM_A" + IntToString(group); }

String ZQMixedMediaInfo::MakeGroupSettingKey(const String& key, int32_t group) {
  return MakeGroupKey(group) + L"_" + (key.empty() ? String() : String(key.Mid(1)));
}

int32_t ZQMixedMediaInfo::FindRangePropEnd(int32_t range, const std::vector<StringPair>& pairs) {
  int32_t zero = 0;
  const String first = MakeRangePropKey(range, zero);
  size_t i = 0;
  while (i < pairs.size() && pairs[i].key != first) ++i;
  if (i == pairs.size()) return -1;
  const String prefix = first.Left(first.find('_', 1) + 1);
  for (++i; i < pairs.size() && pairs[i].key.StartsWith(prefix); ++i) {
  }
  return static_cast<int32_t>(i);
}

bool ZQMixedMediaInfo::MovePrePrintedCoverTypeLast(std::vector<StringPair>& pairs, size_t count, size_t start) {
  size_t end = start;
  int found = -1;
  while (end < count && end < pairs.size() && pairs[end].key.StartsWith(L"*")) {
    if (pairs[end].key == L"*ZQBookCoverInType" && pairs[end].value == L"PrePrinted") found = static_cast<int>(end);
    ++end;
  }
  if (found < 0) return false;
  const StringPair moved = pairs[static_cast<size_t>(found)];
  pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(end), moved);
  pairs.erase(pairs.begin() + found);
  return true;
}

void ZQMixedMediaInfo::CompleteTabSet(int32_t tabs, int32_t cuts, int32_t counter, int32_t mediaRange,
                                      const StringPair& eject, const String& pagesText,
                                      std::vector<StringPair>& pairs) const {
  if (cuts <= 0 || tabs % cuts == 0 || eject.key.empty()) return;
  const int32_t missing = cuts - tabs % cuts;
  static const wchar_t* const kMediaKeys[] = {
      L"*PageSize",     L"*ZQPrintSize",  L"*CustomPageSize",  L"*CustomPrintSize", L"*InputSlot",
      L"*ZQPCMID",      L"*ZQPCName",     L"*ZQMediaType",     L"*ZQMediaWeight",   L"*ZQMediaColor",
      L"*ZQMediaHoleType", L"*ZQMediaCoatType", L"*ZQMediaPrinted", L"*ZQDuplex"};
  std::vector<String> media;
  const int32_t end = FindRangePropEnd(mediaRange, pairs);
  int32_t zero = 0;
  const String first = MakeRangePropKey(mediaRange, zero);
  const int start = FindWriterPair(pairs, first.wc_str());
  if (end >= 0 && start >= 0) {
    for (int32_t i = start; i < end; ++i) {
      const String& value = pairs[static_cast<size_t>(i)].value;
      const size_t colon = value.find(':');
      if (colon == String::npos || colon == 0) continue;
      String key = value.Left(colon);
      if (!key.StartsWith(L"*")) key = L"*" + key;
      if (std::any_of(std::begin(kMediaKeys), std::end(kMediaKeys), [&key](const wchar_t* k) { return key == k; }))
        media.push_back(value);
    }
  }
  std::vector<StringPair> finishing;
  if (m_pSettings) {
    std::vector<String> keys;
    m_pSettings->GetAllFinishKeys(keys);
    for (const String& k : keys) {
      String def;
      if (m_pControlInfo) m_pControlInfo->GetPPDDefault(k, def);
      finishing.push_back(StringPair(k, def));
    }
  }
  const int32_t page = TemplateLeadingNumber(pagesText);
  for (int32_t i = 0; i < missing; ++i) {
    int32_t range = counter + i;
    pairs.push_back(StringPair(MakeRangeNumKey(range), IntToString(page - i)));
    const int32_t m = range;
    int32_t property = 0;
    pairs.push_back(StringPair(MakeRangePropKey(m, property), L"Type:TabKickout"));
    for (const String& v : media) pairs.push_back(StringPair(MakeRangePropKey(m, property), v));
    if (eject.value != L"*") pairs.push_back(StringPair(MakeRangePropKey(m, property), L"ZQOutputBin:" + eject.value));
    for (const StringPair& f : finishing)
      pairs.push_back(StringPair(MakeRangePropKey(m, property), MakeRangePropValue(f.key, f.value)));
  }
  int last = -1;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].key.StartsWith(L"RangeNum")) {
      last = static_cast<int>(i);
      continue;
    }
    if (last >= 0 && pairs[i].value.StartsWith(L"ImposeMMBkCover")) {
      pairs[static_cast<size_t>(last)].value.Replace(L"-1", IntToString(page - missing));
      break;
    }
  }
}

void ZQMixedMediaInfo::WriteTemplateRanges(std::vector<StringPair>& pairs) const {
  ZQControlInfo* model = m_pControlInfo;
  std::vector<StringPair> out;
  int32_t counter = -1, current = -1, property = 0, group = -1, tabNumber = 1, cuts = 0, lastTabRange = 0;
  bool newEntry = false;
  StringPair head;
  String pagesText;
  StringPair eject;
  const int firstType = FindWriterPair(pairs, L"*Type");
  const bool tabList =
      firstType >= 0 && (pairs[static_cast<size_t>(firstType)].value == L"TabInsert" ||
                         pairs[static_cast<size_t>(firstType)].value == L"TabPage");
  const bool pdfTabs = model && model->m_bServerPDFSupport;
  const bool printSizeMode = model && model->m_iBMVersion >= 30 && !model->FindControl(L"*ZQPrintSize");
  const bool codeBaseAbove5 = model && TemplateLeadingNumber(FindPairValue(model->m_szZQSpecialOptions, L"*ZQCodeBase")) > 5;
  const bool storedSizeKeys =
      model && !model->m_strOutputPaperSizeKeys.empty() && model->m_strOutputPaperSizeKeys.CmpNoCase(L"NO") != 0;
  if (tabList && model && !model->m_bEngineKickout) eject = StringPair(L"*ZQTabEjectTray", L"*");
  auto writeProperty = [&](const String& text) { out.push_back(StringPair(MakeRangePropKey(current, property), text)); };

  for (size_t i = 0; i < pairs.size(); ++i) {
    const String key = pairs[i].key;
    String value = pairs[i].value;
    if (tabList) {
      if (!pdfTabs && key == L"*ZQTabEjectTray") {
        eject = pairs[i];
        continue;
      }
      if (key == L"*ZQMMTabOrder" || key == L"*ZQMMTabIndent" || (key == L"*ZQMMInsType" && value == L"Tab2")) continue;
    }
    if (key == L"num pages") {
      pagesText = value;
      continue;
    }
    if (key == L"*JobTotalCuts") {
      // The list keeps 1 to 50 cuts per set; a count beyond that stands for
      // the default, none for no set.
      const int32_t n = TemplateLeadingNumber(value);
      cuts = n > 50 ? 5 : n;
      continue;
    }
    if (key == L"*ZQPCName") continue;
    if (model)
      if (ZQSettingControl* s = model->FindSettingControl(key)) {
        String converted = value;
        if (s->ConvertValueFromPoints(converted) >= 0) value = converted;
      }
    if (key == L"PaperRange") {
      if (value.empty()) value = L"*";
      head = StringPair(MakeRangeNumKey(counter), value);
      out.push_back(head);
      property = 0;
      newEntry = true;
      current = counter;
    } else if (key == L"PageRange") {
      if (head.key.empty()) {
        out.push_back(StringPair(MakeRangeNumKey(counter), value));
        current = counter;
      } else {
        head.key.clear();
        if (value != head.value) writeProperty(L"PageRange:" + value);
      }
    } else if (key == L"Chapters") {
      if (m_bEnableChapter && !value.empty()) {
        out.push_back(StringPair(L"ChaptersOn", L"True"));
        out.push_back(StringPair(key, value));
      }
    } else if (key == L"SubsetFinishing") {
      if (m_bEnableSubsetFinishing && !value.empty())
        out.push_back(FindPairValue(out, L"Chapters").empty() ? StringPair(key, String()) : StringPair(key, value));
    } else if (key == L"*TabNum") {
    } else if (key == L"Front" || key == L"Back") {
      const bool front = key == L"Front";
      String rangeText = front ? L"1" : L"-1";
      const String rangeKey = MakeRangeNumKey(counter);
      while (i + 1 < pairs.size() && (pairs[i + 1].key == L"PaperRange" || pairs[i + 1].key == L"PageRange"))
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i + 1));
      const bool prePrinted = MovePrePrintedCoverTypeLast(pairs, pairs.size(), i + 1);
      const auto at = pairs.begin() + static_cast<std::ptrdiff_t>(i + 1);
      if (!prePrinted) {
        // An imposed cover on a catalog entry takes the entry's page size.
        const String catalogId = FindPairValue(pairs, L"*ZQPCMID");
        if (model && !FindPairValue(pairs, L"*ImposeMMCover").empty() && !catalogId.empty() && catalogId != L"-1") {
          KeyValuePairList entry;
          if (model->IsConfigModeOn())
            model->GetPaperCatalogSizes(catalogId, FindPairValue(pairs, L"*ZQSizeName"), entry);
          else
            model->LoadPaperCatalogEntry(catalogId, entry);
          SetPairValue(pairs, StringPair(L"*PageSize", FindPairValue(entry, L"*PageSize")));
          if (FindPairValue(entry, L"*CustomPageSize").empty())
            SetPairValue(pairs, StringPair(L"*CustomPageSize", L"False"));
        }
        String booklet, coverType;
        if (model) {
          model->GetCurrentValue(L"*ZQRIPBooklet", booklet);
          model->GetCurrentValue(L"*ZQBookCoverInType", coverType);
        }
        if (codeBaseAbove5 && booklet.find(L"WrapCoverBook") != String::npos && coverType == L"PrePrinted")
          pairs.insert(at, StringPair(L"IsCover", L"True"));
      } else {
        if (codeBaseAbove5) pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(i + 1), StringPair(L"IsCover", L"True"));
        pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(i + 1), StringPair(L"*ZQMMInsType", L"Blank"));
        for (size_t j = i + 1; j < pairs.size(); ++j) {
          if (pairs[j].key != L"*ZQMMCover") continue;
          pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(j));
          break;
        }
        rangeText = front ? L"^1" : L"-1^";
      }
      out.push_back(StringPair(rangeKey, rangeText));
      property = 0;
      current = counter;
    } else if (key == L"*ZQPCMID") {
      if (value.CmpNoCase(L"*") == 0) continue;
      writeProperty(L"ZQPCMID:" + value);
      String name;
      if (model) model->ValueToDisplay(key, value, name);
      writeProperty(L"ZQPCName:" + name);
    } else if (IsTabTextKey(key)) {
      const bool typePair = tabList && key == L"*Type" && (value == L"TabInsert" || value == L"TabPage");
      bool opened = false;
      if (newEntry) {
        newEntry = false;
        opened = true;
        ++group;
        lastTabRange = current;
        if (typePair) {
          if (pdfTabs) {
            writeProperty(L"TabNum:" + IntToString(tabNumber));
            writeProperty(L"ZQMMInsType:Tab2");
            writeProperty(L"TotalCuts:" + IntToString(cuts));
          }
          writeProperty(L"Type:" + value);
          if (!pdfTabs && cuts != 0) writeProperty(L"JobTotalCuts:" + IntToString(cuts));
          if (head.value != L"*") ++tabNumber;
        } else if (!tabList) {
          writeProperty(MakeGroupKey(group));
        }
      }
      // An empty text or position is none (the tab's is laid out when printed).
      if (typePair || (tabList && !opened) || ((key == L"*Text" || key == L"*Coord") && value.empty())) continue;
      if (!tabList && key == L"*Font" &&
          (value == Translate(L"AdobeHeitiStd-Regular") || value == Translate(L"AdobeSongStd-Light")))
        value = value == Translate(L"AdobeHeitiStd-Regular") ? L"AdobeHeitiStd-Regular" : L"AdobeSongStd-Light";
      out.push_back(StringPair(MakeGroupSettingKey(key, group), value));
    } else {
      if (value == L"*" || (key == L"*ZQSizeName" && value.empty())) continue;
      if (key == L"*ZQMMInsType" && value == L"Tab") writeProperty(L"TabNum:" + IntToString(tabNumber++));
      bool sizePair = false;
      // "False" stands for no custom size, under either key.
      if (key == L"*CustomPrintSize" && value == L"False") continue;
      if (key == L"*CustomPageSize") {
        if (value == L"False") continue;
        value = LocaleDecimalToPoint(value);
        if (printSizeMode) writeProperty(L"CustomPrintSize:" + value);
        sizePair = true;
      } else if (printSizeMode && key == L"*PageSize") {
        writeProperty(L"ZQPrintSize:" + (value == L"CustomPageSize0" ? String(L"CustomPrintSize") : value));
        sizePair = true;
      }
      if (sizePair && storedSizeKeys) continue;
      writeProperty(MakeRangePropValue(key.StartsWith(L"*") ? key : String(L"*" + key), value));
    }
  }
  if (tabList && !pdfTabs && tabNumber > 1)
    CompleteTabSet(tabNumber - 1, cuts, counter, lastTabRange, eject, pagesText, out);
  pairs = out;
}

#include "quillset/ui/tabs/SummaryTabRules.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVControlKinds.h"

namespace qvdetails {

namespace {

const wchar_t kRipBooklet[] = L"*ZQRIPBooklet";
const wchar_t kImageFlag[] = L"*ZQImageFlag";
const wchar_t kFirstPageOnly[] = L"*ZQ_WATERMARK_FIRSTPAGEONLY";

void Remove(std::vector<String>& keys, const String& key) { keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end()); }

bool IsOneOf(const String& key, std::initializer_list<const wchar_t*> list) {
  for (const wchar_t* k : list)
    if (key == k) return true;
  return false;
}

int32_t TabIdOfKey(const ZQControlInfo& model, const String& key) {
  String group;
  int32_t id = -1;
  if (model.GetGroupOfKey(key, group) != 0 || model.GetGroupId(group, id) != 0) return -1;
  return id;
}

}  // namespace

void AdjustGroupKeys(const ZQControlInfo& model, int32_t tabId, bool bookletMaker3, std::vector<String>& keys) {
  if (bookletMaker3 && tabId == kTabLayout) {
    keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const String& k) { return model.IsBookletMakerKey(k); }),
               keys.end());
    keys.push_back(kRipBooklet);
  } else if (tabId == kTabImage && model.GetCDIVersion() == L"2") {
    for (const wchar_t* k : {L"*ZQGraphicClearCoat", L"*ZQTextClearCoat", L"*ZQImageClearCoat", L"*ZQSpotColorClearCoat",
                             L"*ZQClearDryInk_GlossReduction", L"*ZQClearDryInk_LimitCoverage",
                             L"*ZQClearDryInk_RangeType"})
      keys.push_back(k);
  } else if (tabId == kTabFinishing) {
    Remove(keys, L"*ZQSquareFinishWidth");
  }
}

int EditKind(const ZQControlInfo& model, const String& key, int32_t controlKind) {
  const String mixedMedia = model.GetMixedMediaKey();
  if ((!mixedMedia.empty() && key == mixedMedia) || controlKind == qvui::kKindDateTime ||
      model.HasFlag(key, L"HucrftExp"))
    return kEditInOwnEditor;
  if (controlKind == qvui::kKindCombo || controlKind == qvui::kKindPaperCatalog || controlKind == qvui::kKindPageSize ||
      controlKind == qvui::kKindPreview)
    return kEditFromList;
  return kEditInCell;
}

bool IsKeyEditable(const ZQControlInfo& model, const String& key, int job, bool bookletOn, const ShownValue& shown) {
  bool enabled = false;
  if (model.IsEnabledForJob(job, key, enabled) < 0 || !enabled) return false;
  auto value = [&](const wchar_t* k) {
    StringPair pair(k, String());
    model.GetJobValue(job, pair);
    return pair.value;
  };
  auto has = [&](const wchar_t* k) { return model.FindControl(k) != nullptr; };
  if (bookletOn) {
    const String mixedMedia = model.GetMixedMediaKey();
    if (!mixedMedia.empty() && key == mixedMedia) return false;
    if (key != kRipBooklet && TabIdOfKey(model, key) == kTabLayout) return false;
  }
  if (model.IsImageShiftKey(key)) return key == kImageFlag || !has(kImageFlag) || value(kImageFlag) == L"True";
  if (model.IsBookletMakerKey(key)) {
    if (key == kRipBooklet || !has(kRipBooklet)) return true;
    const String v = value(kRipBooklet);
    return v != L"False" && v != L"OFF" && v != L"None";
  }
  // The watermark model's first flag.
  if (model.IsWatermarkColorDevice()) {
    if (key != kFirstPageOnly) return true;
    const String chosen = value(L"*ZQ_WATERMARK");
    return !chosen.empty() && chosen != L"0";
  }
  if (IsOneOf(key, {L"*ZQSpineBurnishing", L"*ZQTrimFinishFloatWidth"})) return value(L"*ZQTrimmer") == L"True";
  if (model.IsClearCoatKey(key) && key != L"*ZQClearCoat") {
    const String coat = value(L"*ZQClearCoat");
    String datavane;
    const bool datavaneShown = shown && shown(L"*ZQClearCoatDatavane", datavane);
    if (IsOneOf(key, {L"*ZQTextClearCoat", L"*ZQGraphicClearCoat", L"*ZQImageClearCoat", L"*ZQSpotColorClearCoat"}))
      return coat == L"NonWhiteArea";
    if (key == L"*ZQClearCoatPass")
      return coat == L"NonWhiteArea" || (coat == L"UseDatavane" && datavaneShown && datavane != L"None");
    if (key == L"*ZQClearCoatDatavane") return coat == L"UseDatavane";
    if (key == L"*ZQClearCoatFormName") return coat == L"UseDatavane" && (!datavaneShown || datavane == L"None");
    return true;
  }
  if (IsOneOf(key, {L"*ZQBannerPage", L"*ZQBannerSource", L"*ZQBannerPageCount", L"*ZQBannerTemplates",
                    L"*ZQPrintCover", L"*ZQCoverPagePaperCatalog"}) ||
      model.IsCreaseOrEdgeTrimKey(key))
    return false;
  return true;
}

std::vector<String> DependentKeys(const ZQControlInfo& model, const String& key, bool bookletMaker3) {
  std::vector<String> keys;
  if (key == kImageFlag) {
    model.GetImageShiftKeys(keys);
    Remove(keys, kImageFlag);
  } else if (key == L"*ZQImageAlign") {
    model.GetImageShiftValueKeys(keys);
  } else if (key == kRipBooklet) {
    if (bookletMaker3) {
      model.GetGroupKeys(L"KDLayout", keys, false);
      keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const String& k) { return model.IsBookletMakerKey(k); }),
                 keys.end());
      const String mixedMedia = model.GetMixedMediaKey();
      if (!mixedMedia.empty()) keys.push_back(mixedMedia);
    } else {
      model.GetSubGroupKeys(L"KDLayout", L"KDBookletMaker", keys);
    }
    Remove(keys, kRipBooklet);
  } else if (model.IsWatermarkColorDevice()) {
    if (key == L"*ZQ_WATERMARK") keys.push_back(kFirstPageOnly);
  } else if (key == L"*ZQUseSPDOutputMapping") {
    keys = {key, L"*ZQOutputBin"};
  } else if (key == L"*ZQClearCoat") {
    if (model.GetCDIVersion() == L"10")
      keys = {key, L"*ZQTextClearCoat", L"*ZQGraphicClearCoat", L"*ZQImageClearCoat", L"*ZQSpotColorClearCoat",
              L"*ZQClearCoatPass", L"*ZQClearCoatDatavane", L"*ZQClearCoatFormName"};
  } else {
    keys.push_back(key);
  }
  return keys;
}

String MaskText(const String& text) { return text.empty() ? String() : String(L"********"); }

String LowerMillimetres(const String& text) {
  String out = text;
  out.Replace(L"MM", L"mm");
  return out;
}

String ImageUnitOf(const String& unitValue) {
  if (unitValue.Contains(L"Inch")) return L"Inch";
  if (unitValue.Contains(L"Point")) return L"Point";
  return L"MM";
}

void CreaseFormatOf(const String& unitValue, String& format, String& unit) {
  if (unitValue.Contains(L"Inch")) {
    format = L"%.03f";
    unit = L"Inch";
  } else {
    format = L"%.01f";
    unit = unitValue.Contains(L"Point") ? L"Point" : L"MM";
  }
}

}  // namespace qvdetails

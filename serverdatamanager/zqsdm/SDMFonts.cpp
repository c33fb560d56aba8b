// Fonts and presets of a server: the font list with its point sizes, the
// public preset names, a preset's settings and template file, and the
// creation of a preset.
#include <cstdlib>
#include <cstring>

#include "framework/ApplicationProcessor.h"
#include "framework/DataTransaction.h"
#include "framework/ResultCodes.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

// A "K" block of the 31 point sizes 6 to 36, second texts null.
void* FontsSizes() {
  void* block = SDMAllocTyped(sizeof(KeyValueArray), kBlockKeyValue);
  if (!block) return nullptr;
  void* pairs = SDMAllocTyped(sizeof(SDMKeyValue) * 31, kBlockPlain);
  if (!pairs) {
    SDMFreeTyped(block);
    return nullptr;
  }
  std::memset(pairs, 0, sizeof(SDMKeyValue) * 31);
  KeyValueArray header{31, static_cast<SDMKeyValue*>(pairs)};
  std::memcpy(block, &header, sizeof header);
  for (int i = 0; i < 31; ++i) {
    SDMKeyValue pair{};
    if (!CopyTextToSdmBlock(String::Format("%d", 6 + i), &pair.key)) {
      SDMFreeTyped(block);
      return nullptr;
    }
    std::memcpy(static_cast<SDMKeyValue*>(pairs) + i, &pair, sizeof pair);
  }
  return block;
}

int32_t FontsHandOutList(const std::vector<String>& names, QVChar16*** out, int32_t* count) {
  *count = static_cast<int32_t>(names.size());
  *out = nullptr;
  if (names.empty()) return 0;
  QVChar16** array = NewHeapTexts(names);
  if (!array) return SDM_OUT_OF_MEMORY;
  *out = array;
  return 0;
}

}  // namespace

int32_t CSDMToAP::LoadServerFontList(int32_t kind) {
  if (int32_t wait = WaitForConnection()) return wait;
  switch (kind) {
    case 0: case 1: case 2: case 4: case 8: case 16: case 32:
      break;
    default:
      kind = 255;
  }
  int rc = CApplicationProcessor::Instance()->LoadServerFonts(m_szServer, kind);
  if (rc == 0) m_bRequestMark = true;
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::GetServerFontList(SDMPairList** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  if (!m_bRequestMark) LoadServerFontList(IsServerFeatureEnabled("FEAT_TAB_FONTS") ? 32 : 1);
  std::vector<CFontList> lists;
  CApplicationProcessor::Instance()->GetDeviceFontLists(m_szServer, lists);
  void* block = SDMAllocTyped(sizeof(KeyValueArray), kBlockPairList);
  if (!block) return SDM_OUT_OF_MEMORY;
  KeyValueArray header{0, nullptr};
  std::memcpy(block, &header, sizeof header);
  *out = static_cast<SDMPairList*>(block);
  if (lists.empty() || lists[0].empty()) return 0;
  const CFontList& fonts = lists[0];
  void* pairs = SDMAllocTyped(sizeof(SDMKeyValue) * fonts.size(), kBlockPairList);
  if (!pairs) return SDM_OUT_OF_MEMORY;
  std::memset(pairs, 0, sizeof(SDMKeyValue) * fonts.size());
  header.count = fonts.size();
  header.pairs = static_cast<SDMKeyValue*>(pairs);
  std::memcpy(block, &header, sizeof header);
  int32_t rc = 0;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    SDMKeyValue pair{};
    if (!CopyTextToSdmBlock(String::FromUtf8(fonts[i].name), &pair.key)) rc = SDM_OUT_OF_MEMORY;
    pair.value = static_cast<QVChar16*>(FontsSizes());
    if (!pair.value) rc = SDM_OUT_OF_MEMORY;
    std::memcpy(static_cast<SDMKeyValue*>(pairs) + i, &pair, sizeof pair);
  }
  return rc;
}

int32_t CSDMToAP::GetServerPresetNames(QVChar16*** out, int32_t* count, int32_t device) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out || !count) return SDM_INVALID;
  std::vector<String> names;
  int rc = CApplicationProcessor::Instance()->GetServerPresetNames(m_szServer, names, device);
  *count = 0;
  *out = nullptr;
  if (rc != 0) return TranslateResultCode(rc);
  return FontsHandOutList(names, out, count);
}

int32_t CSDMToAP::PresetSettingsOut(const QVChar16* name, std::vector<KeyValueArray**> outs,
                                    const std::function<int(const wchar_t*, std::vector<StringPairList>&)>& read) {
  for (KeyValueArray** o : outs)
    if (o) *o = nullptr;
  if (int32_t wait = WaitForConnection()) return wait;
  std::wstring preset(name ? qvtext::FromUtf16(name).ToStdWstring() : std::wstring());
  std::vector<StringPairList> lists(outs.size());
  int rc = read(preset.c_str(), lists);
  if (rc == 0)
    for (std::size_t i = 0; i < outs.size(); ++i)
      if (!lists[i].empty() && outs[i]) ToKeyValueArray(lists[i], outs[i]);
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::GetServerPresetSettings(const QVChar16* name, KeyValueArray** job, KeyValueArray** impose,
                                          KeyValueArray** others) {
  return PresetSettingsOut(name, {job, impose, others}, [&](const wchar_t* preset, std::vector<StringPairList>& l) {
    return CApplicationProcessor::Instance()->GetServerPresetSettings(m_szServer, preset, l[0], l[1], l[2]);
  });
}

int32_t CSDMToAP::GetServerPresetSettingsByFlag(const QVChar16* name, KeyValueArray** job,
                                                KeyValueArray** flaggedJob, KeyValueArray** impose,
                                                KeyValueArray** flaggedImpose, KeyValueArray** others) {
  return PresetSettingsOut(name, {job, flaggedJob, impose, flaggedImpose, others},
                           [&](const wchar_t* preset, std::vector<StringPairList>& l) {
                             return CApplicationProcessor::Instance()->GetServerPresetSettingsEx(
                                 m_szServer, preset, l[0], l[1], l[2], l[3], l[4]);
                           });
}

int32_t CSDMToAP::DownloadPresetTemplate(const QVChar16* name, const QVChar16* path) {
  if (int32_t wait = WaitForConnection()) return wait;
  auto text = [](const QVChar16* t) { return t ? String(qvtext::FromUtf16(t)) : String(); };
  return TranslateResultCode(CApplicationProcessor::Instance()->GetServerPresetFile(m_szServer, text(name), text(path)));
}

int32_t CSDMToAP::CreateServerPreset(const QVChar16* name, const KeyValueArray* pairs, int32_t device) {
  if (int32_t wait = WaitForConnection()) return wait;
  std::wstring preset(name ? qvtext::FromUtf16(name).ToStdWstring() : std::wstring());
  KeyValuePairList list = FromKeyValueArray(pairs);
  StringPairList settings(list.begin(), list.end());
  return TranslateResultCode(
      CApplicationProcessor::Instance()->SaveServerPreset(m_szServer, preset.c_str(), settings, device));
}

}  // namespace zqsdm

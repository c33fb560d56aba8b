// A server-data table whose entries answer from a small in-memory server, for
// the failures and answers the simulated server cannot be made to give.
#pragma once

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "quillset/qvmanager/QVServerTable.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace qvtest {

struct FakeServer {
  std::string serverData;                          // GetChangedServerData; empty: no text
  std::map<std::string, std::string> features;     // GetServerFeatureValue / IsFeatureEnabled
  std::map<std::string, std::string> attributes;   // QueryServerAttribute
  std::map<std::string, int32_t> attributeStatus;  // QueryServerAttribute's answer per name
  std::map<int32_t, std::string> info;             // GetServerInfo
  std::map<std::string, std::string> colour;       // GetColorProperty
  std::map<std::string, std::string> localized;    // "context|key" -> text
  std::vector<SDMSupplyRecord> supplies;
  std::vector<SDMTrayRecord> trays;
  std::string calibration;
  int32_t resourceFileStatus = 0;
  std::atomic<int> localizedCalls{0};
  std::atomic<int> notifyRegistrations{0};
  uint64_t notifyUser = ~0ull;
};

inline QVChar16* FakeText(const std::string& utf8) {
  QVChar16* block = nullptr;
  zqsdm::CopyTextToSdmBlock(String(utf8), &block);
  return block;
}
inline std::string FakeUtf8(const QVChar16* text) { return std::string(qvtext::FromUtf16(text).utf8_str()); }
inline FakeServer* Fake(void* ctx) { return static_cast<FakeServer*>(ctx); }

// Every entry the tests use; the version and null entries are set per test.
class FakeTable {
 public:
  explicit FakeTable(int32_t version) {
    std::memset(&m_table, 0, sizeof m_table);
    m_table.version = version;
    m_table.handle = &server;
    Set<zqsdm::kSlotFreeMemory>(&FreeMemory);
    Set<zqsdm::kSlotGetChangedServerData>(&GetChangedServerData);
    Set<zqsdm::kSlotIsFeatureEnabled>(&IsFeatureEnabled);
    Set<zqsdm::kSlotGetServerFeatureValue>(&GetServerFeatureValue);
    Set<zqsdm::kSlotQueryServerAttribute>(&QueryServerAttribute);
    Set<zqsdm::kSlotGetServerInfo>(&GetServerInfo);
    Set<zqsdm::kSlotGetColorProperty>(&GetColorProperty);
    Set<zqsdm::kSlotGetLocalizedContextStrings>(&GetLocalizedContextStrings);
    Set<zqsdm::kSlotGetMarkerSupplies>(&GetMarkerSupplies);
    Set<zqsdm::kSlotGetInputTrays>(&GetInputTrays);
    Set<zqsdm::kSlotGetNonTolvaCalibrationInfo>(&GetNonTolvaCalibrationInfo);
    Set<zqsdm::kSlotGetResourceFile>(&GetResourceFile);
    Set<zqsdm::kSlotSetNotifyCallback>(&SetNotifyCallback);
    Set<zqsdm::kSlotGetJobPageCount>(&GetJobPageCount);
  }
  // An entry only in its slot's own type.
  template <std::size_t Slot>
  void Set(typename zqsdm::Slot<Slot>::Fn function) {
    zqsdm::SetTableEntry<Slot>(&m_table, function);
  }
  void Clear(std::size_t offset) { zqsdm::TableField(&m_table, offset) = nullptr; }
  SDMFuncList* get() { return &m_table; }

  FakeServer server;

 private:
  static int32_t FreeMemory(void** block) {
    if (!block || !*block) return 7100;
    // The fake has no context here: count through the one live server.
    zqsdm::SDMFreeTyped(*block);
    *block = nullptr;
    ++FreeCount();
    return 0;
  }
  static int32_t GetChangedServerData(void* ctx, QVChar16** out) {
    if (Fake(ctx)->serverData.empty()) return 6107;
    *out = FakeText(Fake(ctx)->serverData);
    return 0;
  }
  static uint8_t IsFeatureEnabled(void* ctx, const QVChar16* name) {
    auto it = Fake(ctx)->features.find(FakeUtf8(name));
    if (it == Fake(ctx)->features.end()) return 0;
    const std::string& v = it->second;
    return v == "yes" || v == "YES" || v == "1" || std::atoi(v.c_str()) > 0;
  }
  static uint8_t GetServerFeatureValue(void* ctx, const QVChar16* name, QVChar16** out) {
    auto it = Fake(ctx)->features.find(FakeUtf8(name));
    if (it == Fake(ctx)->features.end()) return 0;
    *out = FakeText(it->second);
    return 1;
  }
  static int32_t QueryServerAttribute(void* ctx, int32_t, QVChar16** out, const QVChar16* name) {
    const std::string n = FakeUtf8(name);
    auto status = Fake(ctx)->attributeStatus.find(n);
    if (status != Fake(ctx)->attributeStatus.end() && status->second != 0) return status->second;
    auto it = Fake(ctx)->attributes.find(n);
    if (it == Fake(ctx)->attributes.end()) return static_cast<int32_t>(0x80000000u);
    *out = FakeText(it->second);
    return 0;
  }
  static uint8_t GetServerInfo(void* ctx, int32_t id, QVChar16** out) {
    auto it = Fake(ctx)->info.find(id);
    if (it == Fake(ctx)->info.end()) return 0;
    *out = FakeText(it->second);
    return 1;
  }
  static int32_t GetColorProperty(void* ctx, const QVChar16* name, QVChar16** out) {
    auto it = Fake(ctx)->colour.find(FakeUtf8(name));
    if (it == Fake(ctx)->colour.end()) return -1;
    *out = FakeText(it->second);
    return 0;
  }
  static int32_t GetLocalizedContextStrings(void* ctx, int32_t, const QVChar16* const* contexts,
                                            const QVChar16* const* keys, QVChar16*** out, int32_t* count) {
    ++Fake(ctx)->localizedCalls;
    auto** texts = static_cast<QVChar16**>(zqsdm::SDMAllocTyped(sizeof(QVChar16*) * (*count + 1), 0));
    for (int32_t i = 0; i < *count; ++i) {
      auto it = Fake(ctx)->localized.find(FakeUtf8(contexts[i]) + "|" + FakeUtf8(keys[i]));
      texts[i] = it == Fake(ctx)->localized.end() ? nullptr : FakeText(it->second);
    }
    *out = texts;
    return 0;
  }
  static int32_t GetMarkerSupplies(void* ctx, int32_t, SDMSupplyList** out) {
    auto* list = static_cast<SDMSupplyList*>(zqsdm::SDMAllocTyped(sizeof(SDMSupplyList), zqsdm::kBlockSupplies));
    const auto& s = Fake(ctx)->supplies;
    list->count = static_cast<int32_t>(s.size());
    list->records = static_cast<SDMSupplyRecord*>(zqsdm::SDMAllocTyped(sizeof(SDMSupplyRecord) * (s.size() + 1), 0));
    for (std::size_t i = 0; i < s.size(); ++i) {
      list->records[i] = s[i];
      list->records[i].colorant = s[i].colorant ? FakeText(FakeUtf8(s[i].colorant)) : nullptr;
      list->records[i].name = s[i].name ? FakeText(FakeUtf8(s[i].name)) : nullptr;
    }
    *out = list;
    return 0;
  }
  static int32_t GetInputTrays(void* ctx, int32_t, SDMTrayList** out) {
    auto* list = static_cast<SDMTrayList*>(zqsdm::SDMAllocTyped(sizeof(SDMTrayList), zqsdm::kBlockTrays));
    const auto& t = Fake(ctx)->trays;
    list->count = static_cast<int32_t>(t.size());
    list->records = static_cast<SDMTrayRecord*>(zqsdm::SDMAllocTyped(sizeof(SDMTrayRecord) * (t.size() + 1), 0));
    for (std::size_t i = 0; i < t.size(); ++i) {
      list->records[i] = t[i];
      for (QVChar16*& text : list->records[i].texts) text = text ? FakeText(FakeUtf8(text)) : nullptr;
    }
    *out = list;
    return 0;
  }
  static int32_t GetNonTolvaCalibrationInfo(void* ctx, QVChar16** out) {
    *out = FakeText(Fake(ctx)->calibration);
    return 0;
  }
  static int32_t GetResourceFile(void* ctx, const QVChar16*, const QVChar16*) {
    return Fake(ctx)->resourceFileStatus;
  }
  static int32_t SetNotifyCallback(void* ctx, uint64_t, uint64_t user) {
    ++Fake(ctx)->notifyRegistrations;
    Fake(ctx)->notifyUser = user;
    return 0;
  }
  static int32_t GetJobPageCount(void*, const QVChar16*, int32_t* count) {
    *count = 12;
    return 0;
  }

 public:
  static std::atomic<int>& FreeCount() {
    static std::atomic<int> count{0};
    return count;
  }

 private:
  SDMFuncList m_table;
};

}  // namespace qvtest

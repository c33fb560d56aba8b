// The contract of the table of entry points: for every slot its byte offset,
// the lowest table version that gets it and its function type. The filler
// installs entries only through these types and callers reach entries only
// through them, so an entry and its callers cannot disagree on an argument.
#pragma once

#include <cstddef>
#include <cstdint>

#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace zqsdm {

class CSDMData;

// Slot<offset>::Fn is the slot's function type and Slot<offset>::kVersion its
// lowest table version; an offset without a slot has no Slot (216 is reserved
// and never written).
template <std::size_t Offset>
struct Slot;

#define QV_SDM_SLOT(offset, version, name, ...)                    \
  constexpr std::size_t kSlot##name = offset;                       \
  template <>                                                       \
  struct Slot<offset> {                                             \
    using Fn = __VA_ARGS__;                                         \
    static constexpr int32_t kVersion = version;                    \
    static constexpr const char* kName = #name;                     \
  };

// Argument words: a context first (the value at offset 8) except FreeMemory
// and IsImposePluginInstalled's unused one; texts are UTF-16; "out" arguments
// receive allocator blocks freed with FreeMemory unless the entry says the C
// heap.
QV_SDM_SLOT(16, 1, CheckContext, int32_t (*)(void* ctx))
QV_SDM_SLOT(24, 1, CheckContext2, int32_t (*)(void* ctx))
QV_SDM_SLOT(32, 1, GetChangedServerData, int32_t (*)(void* ctx, QVChar16** out))
QV_SDM_SLOT(40, 1, GetKeyDefaults, int32_t (*)(void* ctx, int64_t device, KeyValueArray* keys))
QV_SDM_SLOT(48, 1, LoadKeyOptions,
            int32_t (*)(void* ctx, const QVChar16* name, int32_t device, const QVChar16* keys))
QV_SDM_SLOT(56, 1, GetKeyOptions,
            int32_t (*)(void* ctx, int32_t device, const QVChar16* key, KeyValueArray** out))
QV_SDM_SLOT(64, 1, LoadFonts, int32_t (*)(void* ctx, int32_t type))
QV_SDM_SLOT(72, 1, GetFontList, int32_t (*)(void* ctx, SDMPairList** out))
QV_SDM_SLOT(80, 1, GetColorProfileName,
            int32_t (*)(void* ctx, int32_t device, const QVChar16* const* source, const QVChar16* const* output,
                        QVChar16** out))
QV_SDM_SLOT(88, 1, IsFeatureEnabled, uint8_t (*)(void* ctx, const QVChar16* name))
QV_SDM_SLOT(96, 1, GetServerFeatureValue, uint8_t (*)(void* ctx, const QVChar16* name, QVChar16** out))
QV_SDM_SLOT(104, 1, GetJobPreview,
            int32_t (*)(void* ctx, const QVChar16* jobId, int32_t page, QVChar16** file, int32_t* value))
QV_SDM_SLOT(112, 1, GetJobPageCount, int32_t (*)(void* ctx, const QVChar16* jobId, int32_t* count))
QV_SDM_SLOT(120, 1, PerformJobAction, int32_t (*)(void* ctx, const QVChar16* jobId, int32_t type, int32_t flag))
QV_SDM_SLOT(128, 1, PerformJobActionType8, int32_t (*)(void* ctx, const QVChar16* jobId))
QV_SDM_SLOT(136, 1, SaveQuillset, int32_t (*)(void* ctx, const QVChar16* jobId, const KeyValueArray* pairs))
QV_SDM_SLOT(144, 1, SetNotifyCallback, int32_t (*)(void* ctx, uint64_t callback, uint64_t user))
QV_SDM_SLOT(152, 1, FreeMemory, int32_t (*)(void** block))
QV_SDM_SLOT(160, 1, RefreshServerData, int32_t (*)(void* ctx))
QV_SDM_SLOT(168, 1, GetDeviceStatus,
            int32_t (*)(void* ctx, int32_t device, QVChar16** key1, QVChar16** text1, QVChar16** key2,
                        QVChar16** text2))
QV_SDM_SLOT(176, 1, GetInputTrays, int32_t (*)(void* ctx, int32_t device, SDMTrayList** out))
QV_SDM_SLOT(184, 1, GetMarkerSupplies, int32_t (*)(void* ctx, int32_t device, SDMSupplyList** out))
QV_SDM_SLOT(192, 1, IsLocalHost, uint8_t (*)(void* ctx, const QVChar16* host))
QV_SDM_SLOT(200, 1, GetMastersData, int32_t (*)(void* ctx, QVChar16** out))
QV_SDM_SLOT(208, 1, GetDeviceDefaultsData, int32_t (*)(void* ctx, int32_t device, QVChar16** out))
QV_SDM_SLOT(224, 1, ImposeSetJobHandle, int32_t (*)(void* ctx, const QVChar16* jobFile))
QV_SDM_SLOT(232, 1, ImposeOpenTemplateUI,
            int32_t (*)(void* ctx, void* window, int32_t first, int32_t second, int64_t a, int64_t b, int32_t last))
QV_SDM_SLOT(240, 1, ImposeOpenUI, int32_t (*)(void* ctx, void* window, int32_t a, int32_t b))
QV_SDM_SLOT(248, 1, ImposeEnumerateTemplate,
            int32_t (*)(void* ctx, const QVChar16* jobId, const QVChar16* text, KeyValueArray** out))
// The settings job's text comes first in 256, 264 and 416, as the plug-in
// binding takes them (the file argument of 264 reaches the plug-in unchanged).
QV_SDM_SLOT(256, 1, ImposeSetTemplate, int32_t (*)(void* ctx, const QVChar16* jobId, const QVChar16* name))
QV_SDM_SLOT(264, 1, ImposeUploadFileToServer, int32_t (*)(void* ctx, const QVChar16* jobId, const QVChar16* file))
QV_SDM_SLOT(272, 1, IsImposePluginInstalled, int32_t (*)(void* unused))
QV_SDM_SLOT(280, 10, ImposeGetFinishSizeType, int32_t (*)(void* ctx, int32_t* out))
QV_SDM_SLOT(288, 1, GetServerInfo, uint8_t (*)(void* ctx, int32_t id, QVChar16** out))
QV_SDM_SLOT(296, 1, GetServerEncoding, uint8_t (*)(void* ctx, const void** converter))
QV_SDM_SLOT(304, 1, ValidateUser,
            int32_t (*)(void* ctx, int32_t verify, const QVChar16* user, const QVChar16* password, int32_t* rights))
// The server's picture of a kind (0: its logo): the pixels' handle (rows
// top-down, red, green, blue), width, height and the source's bits per pixel.
QV_SDM_SLOT(312, 1, GetServerPicture,
            uint8_t (*)(void* ctx, void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t kind))
QV_SDM_SLOT(320, 1, GetCorvaneServerHandle, int32_t (*)(void* ctx, void** handle))
QV_SDM_SLOT(328, 1, GetCalibrationInfo,
            int32_t (*)(void* ctx, const QVChar16* key, QVChar16** first, QVChar16** second))
QV_SDM_SLOT(336, 3, GetDeviceAttribute, int32_t (*)(void* ctx, int32_t device, uint8_t* out))
QV_SDM_SLOT(344, 6, QueryServerAttribute,
            int32_t (*)(void* ctx, int32_t id, QVChar16** out, const QVChar16* name))
QV_SDM_SLOT(352, 2, SetNotifyCallback2, int32_t (*)(void* ctx, uint64_t callback, uint64_t user))
QV_SDM_SLOT(360, 3, GetServerString, int32_t (*)(void* ctx, int32_t id, QVChar16** out))
QV_SDM_SLOT(368, 4, GetResourceList, int32_t (*)(void* ctx, QVChar16*** out, int32_t* count, int32_t device))
QV_SDM_SLOT(376, 4, GetResourceSettings,
            int32_t (*)(void* ctx, const QVChar16* id, KeyValueArray** job, KeyValueArray** impose,
                        KeyValueArray** others))
QV_SDM_SLOT(384, 4, GetResourceSettingsEx,
            int32_t (*)(void* ctx, const QVChar16* id, KeyValueArray** job, KeyValueArray** impose,
                        KeyValueArray** others, KeyValueArray** fourth, KeyValueArray** fifth))
QV_SDM_SLOT(392, 5, GetResourceFile, int32_t (*)(void* ctx, const QVChar16* id, const QVChar16* localPath))
QV_SDM_SLOT(400, 7, SaveResource,
            int32_t (*)(void* ctx, const QVChar16* id, const KeyValueArray* data, int32_t device))
// The arrays and texts of the calibration list come from the C heap.
QV_SDM_SLOT(408, 8, GetCalibrationList,
            int32_t (*)(void* ctx, const QVChar16* key, int32_t flag, QVChar16*** names, QVChar16*** values,
                        int32_t** ids, int32_t* count))
QV_SDM_SLOT(416, 9, ImposeSetCustomTemplateFolder, int32_t (*)(void* ctx, const QVChar16* jobId, const QVChar16* folder))
// The defaults and keys are the caller's arrays of count texts, which the
// entry reads; count is in/out.
QV_SDM_SLOT(424, 11, GetColorantHelp,
            int32_t (*)(void* ctx, int32_t device, const QVChar16* const* defaults, const QVChar16* const* keys,
                        QVChar16*** out, int32_t* count))
QV_SDM_SLOT(432, 12, GetNonTolvaCalibrationInfo, int32_t (*)(void* ctx, QVChar16** out))
QV_SDM_SLOT(440, 13, GetColorProperties, int32_t (*)(void* ctx, int32_t device, KeyValueArray** out))
QV_SDM_SLOT(448, 14, GetServerFeatureList, int32_t (*)(void* ctx, KeyValueArray** out))
QV_SDM_SLOT(456, 14, GetServerInfoList, int32_t (*)(void* ctx, KeyValueArray** out))
QV_SDM_SLOT(464, 15, GetDeviceAttributeValue,
            int32_t (*)(void* ctx, int32_t device, QVChar16** out, const QVChar16* name))
// The count names how many texts the input array holds.
QV_SDM_SLOT(472, 14, GetOutputProfiles,
            int32_t (*)(void* ctx, const QVChar16* const* descriptions, KeyValueArray** out, int32_t* count))
// The list and its texts come from the C heap; the default is a block.
QV_SDM_SLOT(480, 14, GetProfileList,
            int32_t (*)(void* ctx, const QVChar16* name, QVChar16*** out, int32_t* count, QVChar16** current))
QV_SDM_SLOT(488, 17, GetDynamicKeyOptions,
            int32_t (*)(void* ctx, int32_t device, KeyValueArray** out, int32_t* count))
QV_SDM_SLOT(496, 15, GetAttributeValue,
            uint8_t (*)(void* ctx, int32_t device, const QVChar16* name, QVChar16** out))
// The list of all values and its texts come from the C heap.
QV_SDM_SLOT(504, 16, GetAttributeValues,
            uint8_t (*)(void* ctx, int32_t device, const QVChar16* name, QVChar16** out, QVChar16*** list,
                        int32_t* count))
QV_SDM_SLOT(512, 16, GetDeviceDefaults, int32_t (*)(void* ctx, int32_t device, KeyValueArray** out))
QV_SDM_SLOT(520, 16, GetHoldQueueAttributes, int32_t (*)(void* ctx, KeyValueArray** first, KeyValueArray** second))
QV_SDM_SLOT(528, 17, GetColorProperty, int32_t (*)(void* ctx, const QVChar16* name, QVChar16** out))
QV_SDM_SLOT(536, 18, StartMonitoring, int32_t (*)(void* ctx))
QV_SDM_SLOT(544, 18, StopMonitoring, int32_t (*)(void* ctx))
QV_SDM_SLOT(552, 25, Reserved552, int32_t (*)(void* ctx))
QV_SDM_SLOT(560, 18, GetPaperCatalogIds, int32_t (*)(void* ctx, KeyValueArray** out))
QV_SDM_SLOT(568, 18, GetPaperCatalogFamilyIds,
            int32_t (*)(void* ctx, KeyValueArray** families, KeyValueArray** members))
QV_SDM_SLOT(576, 18, GetLocalizedContextStrings,
            int32_t (*)(void* ctx, int32_t unused, const QVChar16* const* contexts, const QVChar16* const* keys,
                        QVChar16*** out, int32_t* count))
QV_SDM_SLOT(584, 18, GetMasterJobs,
            int32_t (*)(void* ctx, int32_t device, KeyValueArray* pairs, QVChar16*** out, int32_t* count))
QV_SDM_SLOT(592, 18, GetPaperCatalogPPDKeys, int32_t (*)(void* ctx, QVChar16*** out, int32_t* count))
QV_SDM_SLOT(600, 18, GetPaperCatalogPPDValues, int32_t (*)(void* ctx, CSDMData* record, uint8_t inUse))
QV_SDM_SLOT(608, 18, GetCustomSizeKeys,
            int32_t (*)(void* ctx, const QVChar16* key, int32_t device, CSDMData* record))
QV_SDM_SLOT(616, 18, LoadPaperCatalog, int32_t (*)(void* ctx, CSDMData* record, int32_t checksum))
QV_SDM_SLOT(624, 18, LoadPaperCatalogFamily, int32_t (*)(void* ctx, CSDMData* record, int32_t checksum))
QV_SDM_SLOT(632, 18, GetPaperCatalogChecksum,
            uint8_t (*)(void* ctx, int32_t checksum, int32_t unused1, int32_t unused2))
QV_SDM_SLOT(640, 18, LoadPaperCatalogTrays, int32_t (*)(void* ctx, CSDMData* record))
QV_SDM_SLOT(648, 18, LoadCurvePresets, int32_t (*)(void* ctx, CSDMData* record))
QV_SDM_SLOT(656, 18, LoadMasters, int32_t (*)(void* ctx, CSDMData* record))
QV_SDM_SLOT(664, 18, LoadControlBarOptions, int32_t (*)(void* ctx, int32_t device, CSDMData* record))
QV_SDM_SLOT(672, 18, LoadNColorOptions, int32_t (*)(void* ctx, int32_t device, CSDMData* record))
QV_SDM_SLOT(680, 18, GetResourceSetting,
            int32_t (*)(void* ctx, int32_t unused, const QVChar16* kind, const QVChar16* name,
                        const QVChar16* setting, QVChar16** out))
QV_SDM_SLOT(688, 18, ServerFileExists, uint8_t (*)(void* ctx, const QVChar16* path))
QV_SDM_SLOT(696, 19, GetKeyOptionsList, int32_t (*)(void* ctx, const QVChar16* key, KeyValueArray** out))
// The names and their texts come from the C heap.
QV_SDM_SLOT(704, 20, GetResourceListByKind,
            int32_t (*)(void* ctx, int32_t kind, QVChar16*** out, int32_t* count, int32_t device))
QV_SDM_SLOT(712, 21, GetLocalizedStrings, int32_t (*)(void* ctx, int32_t context, KeyValueArray** out))
QV_SDM_SLOT(720, 22, GetPluginList, int32_t (*)(void* ctx, int32_t id, KeyValueArray** out))
QV_SDM_SLOT(728, 22, GetPluginListFor,
            int32_t (*)(void* ctx, int32_t id, const QVChar16* name, KeyValueArray** out))
QV_SDM_SLOT(736, 22, GetPluginValue, int32_t (*)(void* ctx, int32_t unused, const QVChar16* name, int32_t* out))
QV_SDM_SLOT(744, 22, GetPluginListFor2,
            int32_t (*)(void* ctx, int32_t id, const QVChar16* name, KeyValueArray** out))
QV_SDM_SLOT(752, 24, GetServerTexts, int32_t (*)(void* ctx, QVChar16** first, QVChar16** second))
QV_SDM_SLOT(760, 24, DeleteServerFile, int32_t (*)(void* ctx, const QVChar16* path))
QV_SDM_SLOT(768, 24, GetDeviceDefaultValue,
            int32_t (*)(void* ctx, int32_t device, QVChar16** out, const QVChar16* key))
QV_SDM_SLOT(776, 24, GetJobAttribute,
            int32_t (*)(void* ctx, const QVChar16* jobId, const QVChar16* key, QVChar16** out))
// results: an array of count values, each set to the action's status.
QV_SDM_SLOT(784, 24, PerformJobsActionByPlugin,
            int32_t (*)(void* ctx, const QVChar16* const* jobIds, int32_t count, int32_t action, int32_t* results))
QV_SDM_SLOT(792, 24, PerformJobsAction,
            int32_t (*)(void* ctx, const QVChar16* const* jobIds, int32_t count, int32_t action, int32_t* results))

#undef QV_SDM_SLOT

// The raw field at a byte offset of the table.
inline void*& TableField(SDMFuncList* table, std::size_t offset) {
  return table->entries[(offset - 16) / sizeof(void*)];
}
inline void* TableField(const SDMFuncList* table, std::size_t offset) {
  return table->entries[(offset - 16) / sizeof(void*)];
}

// The slot's entry, for a caller that needs table version Version (at least
// the slot's own); null when the table is missing, older, or holds no entry.
template <std::size_t Offset, int32_t Version = Slot<Offset>::kVersion>
typename Slot<Offset>::Fn TableEntry(const SDMFuncList* table) {
  static_assert(Version >= Slot<Offset>::kVersion, "a slot is never called below its own version");
  if (!table || table->version < Version || table->version <= 0) return nullptr;
  return reinterpret_cast<typename Slot<Offset>::Fn>(TableField(table, Offset));
}

// Stores a function in its slot; only the slot's own type is accepted.
template <std::size_t Offset>
void SetTableEntry(SDMFuncList* table, typename Slot<Offset>::Fn function) {
  TableField(table, Offset) = reinterpret_cast<void*>(function);
}

}  // namespace zqsdm

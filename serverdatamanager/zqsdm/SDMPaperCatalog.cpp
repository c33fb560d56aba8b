// The paper catalog of the record: when it is fetched again (the server's
// checksum), in flat or family form, from the server or from the cache file,
// the tray assignments and the column headers, and the direct catalog queries.
// A record's catalog and checksum change only together, after a fetch that
// succeeded.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <wx/filefn.h>

#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"
#include "framework/ServerRecords.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

// The framework's catalog (entries with member pointers) as record values.
void TakeCatalog(const PCMediaMap& source, std::map<String, zqsdm::PCMediaEntry>& target) {
  // Null entries and null members are skipped, so the record never holds a place without data.
  // Everything is copied by value, so the source may be released right after the call.
  for (const auto& item : source) {
    if (!item.second) continue;
    zqsdm::PCMediaEntry entry;
    entry.columns = item.second->columns;
    entry.values = item.second->values;
    entry.name = item.second->name;
    // The framework's flag is the record's tray mark. Members get no such mark here, only columns,
    // values and a name.
    entry.inTray = item.second->flag;
    for (const auto& m : item.second->children) {
      if (!m.second) continue;
      PCFamilyMember member;
      member.columns = m.second->columns;
      member.values = m.second->values;
      member.name = m.second->name;
      entry.family.emplace(m.first, member);
    }
    target.emplace(item.first, entry);
  }
}

// The record's catalog in the framework's form (the holder owns the entries).
void GiveCatalog(const std::map<String, zqsdm::PCMediaEntry>& source, PCMediaMap& target) {
  for (const auto& item : source) {
    // Entries and members are plain heap objects that pass to the target map. The caller must
    // release them with ReleasePCMediaMap, which CatalogHolder does when it goes out of scope.
    auto* entry = new ::PCMediaEntry();
    entry->columns = item.second.columns;
    entry->values = item.second.values;
    entry->name = item.second.name;
    entry->flag = item.second.inTray;
    for (const auto& m : item.second.family) {
      auto* member = new ::PCMediaEntry();
      member->columns = m.second.columns;
      member->values = m.second.values;
      member->name = m.second.name;
      entry->children.emplace(m.first, member);
    }
    target.emplace(item.first, entry);
  }
}

// Releases the framework's entries on each way out of a method, so an early return on a failed
// request needs no clean-up of its own. Take the values out with TakeCatalog before the holder
// ends.
struct CatalogHolder {
  PCMediaTree media;
  ~CatalogHolder() { ReleasePCMediaMap(media); }
};

}  // namespace

bool CSDMToAP::IsFamilySupportedServer(const String& server) {
  String value;
  // A failed request counts as no support, so the flat calls are used then. The answer is compared
  // without regard to case.
  return CApplicationProcessor::Instance()->GetPaperCatalogProperty(server, "IsFamilySupportedServer", value) ==
             0 &&
         value.CmpNoCase("yes") == 0;
}

// Code 0 with checksum -1 means the server answered but gave no usable checksum. Callers treat -1
// as always different, so such a catalog is fetched each time it is asked for.
int32_t CSDMToAP::ServerChecksum(const String& server, int32_t& checksum) {
  checksum = -1;
  String text;
  int rc = CApplicationProcessor::Instance()->GetPaperCatalogChecksum(server, text);
  if (rc != 0) return rc;
  // An empty answer is no error: the code is 0 and the checksum stays -1.
  if (text.empty()) return 0;
  std::string narrow = text.ToStdString();
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old value would make a good number
  // look bad. The end pointer catches trailing text: "123" gives 123, while "123x" leaves -1. The
  // range test matters where long is wider than 32 bits: 3000000000 leaves -1 as well.
  errno = 0;
  long value = std::strtol(narrow.c_str(), &end, 10);
  // A checksum the server spells wrongly is no checksum: the catalog is fetched.
  if (errno == 0 && *end == '\0' && value >= INT32_MIN && value <= INT32_MAX)
    checksum = static_cast<int32_t>(value);
  return 0;
}

// False has several causes: both features are off, the request failed, or the checksum is
// unchanged. Only code tells a failed request from the others, and it is not written when the
// features are off, so the caller must set it to 0 first. newChecksum is written only with a true
// result.
bool CSDMToAP::IsPaperCatalogUpdateNeeded(const String&, int32_t cached, int32_t* newChecksum,
                                          int32_t* code) {
  if (!IsServerFeatureEnabled("PRODUCTION1_PAPER_CATALOG") && !IsServerFeatureEnabled("NONPPP_PAPER_CATALOG"))
    return false;
  int32_t checksum = -1;
  int32_t rc = ServerChecksum(m_szServer, checksum);
  if (code) *code = rc;
  if (rc != 0) return false;
  // With 42 cached and 42 from the server nothing is needed; 42 against 43 asks for a fetch. The
  // second test covers -1 against -1, which would otherwise pass as unchanged.
  bool needed = checksum != cached || checksum == -1;
  if (needed && newChecksum) *newChecksum = checksum;
  return needed;
}

// Common path of the flat and the family update. All requests write into locals, and the record is
// touched only after the last of them has succeeded.
int32_t CSDMToAP::PaperCatalogFetch(CSDMData* record, int32_t cached, bool family) {
  if (!record) return SDM_INVALID;
  int32_t checksum = -1;
  // An unchanged checksum ends here with the same code as a failed checksum request.
  // RefreshServerData therefore compares the checksums itself before it calls the update.
  if (!IsPaperCatalogUpdateNeeded(m_szServer, cached, &checksum, nullptr))
    return TranslateResultCode(AP_ERROR_PC_FAILED);
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  CatalogHolder holder;
  KeyValuePairList columns;
  // Two requests fill the same holder, first the block data and then the full data. The second
  // runs only when the first returned 0, and both must be of the same form, flat or family.
  int rc = family ? ap->BlockGetPCFamilyData(record->m_szServer, holder.media, columns)
                  : ap->BlockGetPCData(record->m_szServer, holder.media, columns);
  if (rc == 0)
    rc = family ? ap->BlockGetFullPCFamilyData(record->m_szServer, holder.media, columns)
                : ap->BlockGetFullPCData(record->m_szServer, holder.media);
  if (rc != 0) return TranslateResultCode(rc);
  std::map<String, zqsdm::PCMediaEntry> media;
  TakeCatalog(holder.media, media);
  // The swap puts the finished map in place in one step, and the old entries go away with the
  // local map.
  record->m_mapPCMedia.swap(media);
  record->m_PCColumns = columns;
  record->m_iPCChecksum = checksum;
  return 0;
}

int32_t CSDMToAP::UpdatePaperCatalog(CSDMData* record, int32_t cached) {
  return PaperCatalogFetch(record, cached, false);
}

int32_t CSDMToAP::UpdatePaperCatalogFamily(CSDMData* record, int32_t cached) {
  return PaperCatalogFetch(record, cached, true);
}

// Tries the cache file first and falls back to the server. The file is judged by the server's
// checksum, not by the cached one: with 42 in the file and 42 on the server it is loaded even if
// the caller remembers 7.
int32_t CSDMToAP::UpdatePaperCatalogFromFile(CSDMData* record, int32_t cached) {
  if (!record) return SDM_INVALID;
  int32_t serverChecksum = -1;
  // A failed checksum request does not end the method here. It only rules out the file, and the
  // request made further down decides which code is returned.
  const bool requestFailed = ServerChecksum(record->m_szServer, serverChecksum) != 0;
  String path;
  GetPCCacheFilePath(record->m_szAppSessionID, path);
  const bool exists = wxFileExists(path);
  bool load = false;
  if (exists) {
    int32_t fileChecksum = -1;
    // A header that cannot be used is never loaded: the catalog comes from the server.
    if (ReadPCCacheHeader(path, fileChecksum)) load = !requestFailed && fileChecksum == serverChecksum;
  }
  if (load) {
    CSDMData cache;
    ReadServerDataFile(cache, path);
    // The checksum stored with the loaded catalog is the server's, which the test above found
    // equal to the one in the file.
    record->SetPaperCatalog(cache.m_mapPCMedia, cache.m_PCColumns, serverChecksum, true);
    record->m_bPCFamilySupported = cache.m_bPCFamilySupported;
    return 0;
  }
  int32_t checksum = -1;
  int32_t code = 0;
  // False with code 0 means there is nothing to do, so the record stays as it is and the result is
  // success. A non-zero code is the failed checksum request.
  if (!IsPaperCatalogUpdateNeeded(m_szServer, cached, &checksum, &code))
    return code != 0 ? TranslateResultCode(code) : 0;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  bool paperSize = true;
  ap->IsOptionalPaperSizeEnabled(record->m_szServer, paperSize);
  const bool family = IsFamilySupportedServer(record->m_szServer);
  CatalogHolder holder;
  KeyValuePairList columns;
  int rc = family ? ap->BlockGetPCFamilyData(record->m_szServer, holder.media, columns)
                  : ap->BlockGetPCData(record->m_szServer, holder.media, columns);
  if (rc == 0)
    rc = family ? ap->BlockGetFullPCFamilyData(record->m_szServer, holder.media, columns)
                : ap->BlockGetFullPCData(record->m_szServer, holder.media);
  // A failed fetch leaves the record and the cache file as they were.
  if (rc != 0) return TranslateResultCode(rc);
  std::map<String, zqsdm::PCMediaEntry> media;
  TakeCatalog(holder.media, media);
  // Reset comes before the new values go in, so nothing it does can touch the fetched catalog. It
  // also stands after the last request, so a failure returns with the record not yet reset.
  record->Reset(paperSize);
  record->m_mapPCMedia.swap(media);
  record->m_PCColumns = columns;
  record->m_iPCChecksum = checksum;
  if (family) record->m_bPCFamilySupported = true;
  // The file is rewritten only if one was there at the start; none is created here. A failed write
  // is reported, although the record already holds the new catalog by then.
  if (exists && WriteServerDataFile(*record, path, kMaskPaperCatalog) != 0) return SDM_PLAIN_FAILURE;
  return 0;
}

// Resets the record and then asks for the column names alone, with no media entries. Reset must
// come first, since the family mark and the columns are set on the record after it.
int32_t CSDMToAP::UpdatePaperCatalogColoumHeaders(CSDMData* record) {
  if (!record) return SDM_INVALID;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  bool paperSize = true;
  ap->IsOptionalPaperSizeEnabled(record->m_szServer, paperSize);
  record->Reset(paperSize);
  if (IsFamilySupportedServer(record->m_szServer)) record->m_bPCFamilySupported = true;
  ap->GetPaperCatalogColumnNames(record->m_szServer, record->m_PCColumns);
  return 0;
}

int32_t CSDMToAP::UpdateTrayInfo(CSDMData* record) {
  if (!record) return SDM_INVALID;
  PCTrayMap trays;
  int rc = CApplicationProcessor::Instance()->BlockGetAllPCTrayInfo(record->m_szServer, trays);
  if (rc == 0) {
    // The old rows are dropped only once the request has succeeded, so a failure keeps the last
    // known assignments. Trays that have gone from the server vanish, because the map is rebuilt
    // from nothing.
    record->m_mapTrayRows.clear();
    for (const auto& t : trays) {
      if (!t.second) continue;
      SDMTrayRow row;
      row.level = t.second->level;
      row.mediaId = t.second->entryId;
      row.ppdKey = t.second->ppdKey;
      row.trayName = t.second->trayName;
      record->m_mapTrayRows[static_cast<uint32_t>(t.first)] = row;
    }
  }
  // The framework's tray entries are released on success and on failure alike, after the rows have
  // been copied.
  ReleasePCTrayMap(trays);
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::GetCachedPaperCatalogChecksum() {
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  // With no record the answer is -1, the same value as for a record without a checksum, so a
  // comparison with it leads to a fetch.
  return m_pSDMData ? m_pSDMData->m_iPCChecksum : -1;
}

int32_t CSDMToAP::GetPaperCatalogMIDs(KeyValueArray** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (m_szServer.empty()) return SDM_NO_SERVER;
  StringPairList ids;
  int rc = CApplicationProcessor::Instance()->GetPaperCatalogMediaIds(m_szServer, ids);
  if (rc != 0) return TranslateResultCode(rc);
  return ToKeyValueArray(ids, out);
}

int32_t CSDMToAP::GetPaperCatalogFamilyMIDs(KeyValueArray** families, KeyValueArray** members) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (m_szServer.empty()) return SDM_NO_SERVER;
  StringPairList f, m;
  int rc = CApplicationProcessor::Instance()->GetPaperCatalogFamilyIds(m_szServer, f, m);
  if (rc != 0) return TranslateResultCode(rc);
  // The caller gets both lists or neither: if the second conversion fails, the first block is
  // freed and its pointer cleared, so nothing is left for the caller to release.
  if (int32_t r = ToKeyValueArray(f, families)) return r;
  if (int32_t r = ToKeyValueArray(m, members)) {
    SDMFreeTyped(*families);
    *families = nullptr;
    return r;
  }
  return 0;
}

// Hands out a block of pointers with one text block behind each. An empty key list is a success
// with a null pointer, and count is not written then.
int32_t CSDMToAP::GetPaperCatalogPPDKeys(QVChar16*** out, int32_t* count) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out || !count) return SDM_INVALID;
  if (m_szServer.empty()) return SDM_NO_SERVER;
  *out = nullptr;
  std::vector<String> keys;
  int rc = CApplicationProcessor::Instance()->GetPaperCatalogPPDKeys(m_szServer, keys);
  if (rc != 0) return TranslateResultCode(rc);
  if (keys.empty()) return 0;
  void* block = SDMAllocTyped(keys.size() * sizeof(QVChar16*), kBlockPlain);
  if (!block) return SDM_OUT_OF_MEMORY;
  // Cleared first, so that after a failed copy the slots from that key on are null and not stray
  // addresses.
  std::memset(block, 0, keys.size() * sizeof(QVChar16*));
  QVChar16** texts = static_cast<QVChar16**>(block);
  int32_t copied = 0;
  int32_t result = 0;
  for (const String& k : keys) {
    // When a copy fails, the texts made so far still go out with their number. With five keys and
    // a failure on the third, count is 2 and the result is SDM_OUT_OF_MEMORY, and the caller still
    // has that block to release.
    if (!CopyTextToSdmBlock(k, &texts[copied])) {
      result = SDM_OUT_OF_MEMORY;
      break;
    }
    ++copied;
  }
  *out = texts;
  *count = copied;
  return result;
}

// The framework works on its own entry type, so the catalog makes a round trip: GiveCatalog copies
// it out, the call changes the copy, and TakeCatalog brings it back. Columns and checksum of the
// record are not touched.
int32_t CSDMToAP::UpdatePaperCatalogPPDValues(CSDMData* record, bool inUse) {
  if (!record) return SDM_INVALID;
  if (int32_t wait = WaitForConnection()) return wait;
  if (m_szServer.empty()) return SDM_NO_SERVER;
  CatalogHolder holder;
  GiveCatalog(record->m_mapPCMedia, holder.media);
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  int rc = inUse ? ap->UpdatePaperCatalogPPDValuesInUse(m_szServer, holder.media)
                 : ap->UpdatePaperCatalogPPDValues(m_szServer, holder.media);
  std::map<String, zqsdm::PCMediaEntry> media;
  TakeCatalog(holder.media, media);
  record->m_mapPCMedia.swap(media);
  return TranslateResultCode(rc);
}

}  // namespace zqsdm

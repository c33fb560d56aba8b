// The list of server records; a server's position is its server index. The
// caller holds the registry's lock around every operation.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

class QVServer;

class QVServerManager {
 public:
  QVServerManager() = default;
  virtual ~QVServerManager();
  QVServerManager(const QVServerManager&) = delete;
  QVServerManager& operator=(const QVServerManager&) = delete;

  // A new server in the first free slot (or a new one); registers the
  // server-data notification with the table. Returns its index.
  uint64_t AddServer(SDMFuncList* table);
  void RemoveServer(uint64_t index);
  // Empties the server's slot without ending the server, which stays as it is
  // (the registry's unload leaves a server that a session it leaves reads).
  void TakeServer(uint64_t index);
  QVServer* GetServer(uint64_t index) const;
  // The indices of the servers that read this table, in index order: whoever
  // frees a table removes them first.
  std::vector<uint64_t> ServersOf(const SDMFuncList* table) const;
  // Before a table goes (or its handle ends, `table` null): every server that
  // reads that table (or a table of that handle) drops its notifications and
  // lets go of the table; the servers and their indices stay.
  void DetachTable(const SDMFuncList* table, const void* handle);
  void SetServerDataText(uint64_t index, const QVChar16* text);
  // The host's server data: stored as SetServerDataText stores it when the
  // text is null or server data the reader reads (zqsdm::ReadHostServerData's
  // rule, which the entry table's server data follows too); false, nothing
  // stored, for any other text.
  bool SetHostServerData(uint64_t index, const QVChar16* text);
  std::size_t SlotCount() const { return m_servers.size(); }
  // The lock the notifications below hold while they work: the owner's
  // (the registry's) lock, which its callers hold around every operation.
  // None until set.
  void SetNotificationLock(std::recursive_mutex* lock) { m_pNotificationLock = lock; }

  // The notifications the server-data layer calls, the server index as their
  // user value: changed server data, and a device's status.
  static int32_t ServerDataHandler(void* user, const QVChar16* text);
  static void DeviceEventHandler(void* user, int32_t kind, const QVChar16* text, const char* narrow);

 private:
  std::vector<QVServer*> m_servers;
  std::recursive_mutex* m_pNotificationLock = nullptr;
};

// The process's server manager.
QVServerManager& GetServerManager();

#include "quillset/qvmanager/QVServerManager.h"

#include <cstddef>
#include <mutex>
#include <utility>

#include "platform/text/Utf16.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"

using namespace qvmgr;

namespace {
// The manager's notification lock held, when it has one.
std::unique_lock<std::recursive_mutex> HoldNotificationLock(std::recursive_mutex* lock) {
  return lock ? std::unique_lock<std::recursive_mutex>(*lock) : std::unique_lock<std::recursive_mutex>();
}
}  // namespace

QVServerManager::~QVServerManager() {
  for (QVServer*& server : m_servers) {
    delete server;
    server = nullptr;
  }
}

uint64_t QVServerManager::AddServer(SDMFuncList* table) {
  std::size_t index = 0;
  while (index < m_servers.size() && m_servers[index]) ++index;
  auto* server = new QVServer(index, table);
  if (index < m_servers.size())
    m_servers[index] = server;
  else
    m_servers.push_back(server);
  if (auto notify = TableEntry<zqsdm::kSlotSetNotifyCallback, 1>(table))
    notify(table->handle, reinterpret_cast<uint64_t>(&QVServerManager::ServerDataHandler), index);
  return index;
}

namespace {
// The server's notifications end: no more server data or device status reach its slot.
void DropNotifications(const SDMFuncList* table) {
  if (!table) return;
  if (auto notify = TableEntry<zqsdm::kSlotSetNotifyCallback, 1>(table)) notify(table->handle, 0, 0);
  if (auto notify = TableEntry<zqsdm::kSlotSetNotifyCallback2, 2>(table)) notify(table->handle, 0, 0);
}
}  // namespace

void QVServerManager::RemoveServer(uint64_t index) {
  if (index >= m_servers.size() || !m_servers[index]) return;
  QVServer* server = m_servers[index];
  m_servers[index] = nullptr;
  // The slot may be reused: the ended server's data must not reach it.
  DropNotifications(server->Table());
  delete server;
}

void QVServerManager::TakeServer(uint64_t index) {
  if (index < m_servers.size()) m_servers[index] = nullptr;
}

void QVServerManager::DetachTable(const SDMFuncList* table, const void* handle) {
  for (QVServer* server : m_servers) {
    const SDMFuncList* own = server ? server->Table() : nullptr;
    if (!own || !(own == table || (handle && own->handle == handle))) continue;
    DropNotifications(own);
    server->DetachTable();
  }
}

QVServer* QVServerManager::GetServer(uint64_t index) const {
  return index < m_servers.size() ? m_servers[index] : nullptr;
}

std::vector<uint64_t> QVServerManager::ServersOf(const SDMFuncList* table) const {
  std::vector<uint64_t> found;
  if (!table) return found;
  for (std::size_t i = 0; i < m_servers.size(); ++i)
    if (m_servers[i] && m_servers[i]->Table() == table) found.push_back(i);
  return found;
}

void QVServerManager::SetServerDataText(uint64_t index, const QVChar16* text) {
  if (QVServer* server = GetServer(index)) server->SetServerDataText(text ? String(qvtext::FromUtf16(text)) : String());
}

bool QVServerManager::SetHostServerData(uint64_t index, const QVChar16* text) {
  String data;
  if (text) {
    std::size_t length = 0;
    if (!qvtext::HostTextLength(text, length)) return false;
    data = qvtext::FromUtf16(text, length);
    // Checked as the reader reads it, without a record of it.
    if (!zqsdm::CSDMDataXMLReader::IsReadable(data)) return false;
  }
  // The text checked is the text kept.
  if (QVServer* server = GetServer(index)) server->SetServerDataText(std::move(data));
  return true;
}

// New server data (after a poll, on the event loop's thread) is stored and
// applied to the server record's open models; a record still starting (whose
// waits run the event loop) or ending only keeps the text.
int32_t QVServerManager::ServerDataHandler(void* user, const QVChar16* text) {
  const auto guard = HoldNotificationLock(GetServerManager().m_pNotificationLock);
  const uint64_t index = reinterpret_cast<uint64_t>(user);
  GetServerManager().SetServerDataText(index, text);
  QVServer* server = GetServerManager().GetServer(index);
  if (server && text && !server->IsClosing() && !server->IsInitialising()) server->ApplyServerDataText();
  return 0;
}

void QVServerManager::DeviceEventHandler(void* user, int32_t kind, const QVChar16* text, const char* narrow) {
  const auto guard = HoldNotificationLock(GetServerManager().m_pNotificationLock);
  if (QVServer* server = GetServerManager().GetServer(reinterpret_cast<uint64_t>(user)))
    server->SetStatus(kind, qvtext::FromUtf16(text), narrow ? String(std::string(narrow)) : String());
}

QVServerManager& GetServerManager() {
  static QVServerManager manager;
  return manager;
}

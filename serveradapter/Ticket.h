// CServerTicket: what the adapter keeps per connected print server: the
// client library's connection and a second connection for file transfer, the
// open sessions, the event subscriptions, the server's language and text
// encoding with their converters, and a usage count.
//
// Threads: connection steps, blocking requests and event subscriptions use
// one ticket from several threads. The lists (localisation sessions, event
// records), the file-transfer session's opening and the encoding are guarded
// by the ticket's state lock; converters live as long as the process, so a
// reference to one stays valid after the ticket goes.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include <wx/strconv.h>

#include "corvane/types.h"
#include "framework/Comm.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

class CThreadConnect;

// The language of a session's texts for a language or locale name: the
// language part ("de" for "de_DE", "de-DE" or "de_DE.UTF-8"), except for the
// names whose region tells one language from another (zh_CN, zh_TW, zh_GBK,
// pt_BR, en_GB, cs_CZ, ko_KR), which stay whole; empty for an empty name.
std::string SessionLanguageOf(const std::string& name);

// Reads a user value of a data source (the processor's data-source record).
typedef std::function<bool(const String& server, const String& key, String& value)>
    UserValueReader;

class CServerTicket : public IServerSession {
 public:
  CServerTicket();
  CServerTicket(const CServerTicket&) = delete;
  CServerTicket& operator=(const CServerTicket&) = delete;
  // Closes what is still open (see the .cpp) and disconnects both connections
  // unless the connection is gone (connect result -9 or -102).
  ~CServerTicket() override;

  // ---- connection -----------------------------------------------------------
  // The connection steps set the handle while requests and subscriptions on
  // other threads already read it.
  CorvaneConnection* Connection() const { return m_connection.load(); }
  // Takes the handle (and whether the ticket frees its storage).
  void SetConnection(CorvaneConnection* handle, bool owns);
  bool OwnsConnection() const { return m_ownsConnection.load(); }
  // Starts the second connection on a CThreadConnect: nothing when a worker
  // exists or the user name is empty.
  void StartConnectThread(const std::string& address, const std::string& user,
                          const std::string& password, const std::string& clientType,
                          int timeout);
  bool HasConnectThread() const { return m_connectThread != nullptr; }
  CThreadConnect* ConnectThread() const { return m_connectThread.get(); }
  // The second connection, read under the ticket's mutex (the caller waits
  // while the connect worker's connect call runs); null without one.
  CorvaneConnection* GetTransferHandle();
  std::mutex& TransferLock() { return m_transferLock; }

  // ---- sessions ---------------------------------------------------------------
  CorvaneSession* AttributeSession() { return m_attribute.get(); }
  CorvaneSession* JobSession() { return m_job.get(); }
  CorvaneSession* ScanSession() { return m_scan.get(); }
  CorvaneSession* AccountingSession() { return m_accounting.get(); }
  CorvaneSession* FileTransferSession() { return &m_fileTransfer; }
  // Opens the file-transfer session on the connection when it is not open;
  // 0 when it is open.
  int OpenFileTransferSession();
  // The localisation sessions, one per device in device order; a session
  // stays where it is until the ticket goes.
  void AddLocaleSession(std::unique_ptr<CorvaneLocaleSession> session);
  std::size_t LocaleSessionCount() const;
  // The localisation session of a device (devices from 0), or null.
  CorvaneLocaleSession* LocaleSession(int device);
  std::vector<CorvaneLocaleSession*> LocaleSessionList() const;

  // A new registration record (a zeroed event ticket), kept until the ticket
  // goes; the event subscriptions keep their registration in it.
  CorvaneTicket* AddEventRecord();
  // Runs `release` on every registration record (the disconnect ends them).
  void ForEachEventRecord(const std::function<void(std::unique_ptr<CorvaneTicket>&)>& release);
  // True the first time: the connection's subscriptions are made once.
  bool MarkSubscribed() { return !m_subscribed.exchange(true); }

  // ---- state --------------------------------------------------------------------
  int UsageCount() const { return m_usage.load(); }
  int AddUsage(int delta) { return m_usage += delta; }
  int ConnectResult() const { return m_connectResult.load(); }
  void SetConnectResult(int code) { m_connectResult = code; }
  const String& ServerName() const { return m_serverName; }
  void SetServerName(const String& name) { m_serverName = name; }
  String Language() const;
  void SetLanguage(const String& language);

  // ---- text encodings and job attributes ------------------------------------------
  // Stores the encoding name and selects the converters for it.
  void SetFontEncoding(const String& name);
  String FontEncodingName() const;
  int EncodingNumber() const { return m_encodingNumber.load(); }
  // Converters of the process (SharedConverter): valid after the ticket goes.
  const wxMBConv& ServerConverter() const { return *m_serverConverter.load(); }
  const wxMBConv* SecondaryConverter() const { return m_secondaryConverter.load(); }
  void SetUserValueReader(UserValueReader reader) { m_userValues = std::move(reader); }
  // "UTF8_VERSION" of the data source's user values; 0 when missing, not a
  // number or negative.
  int ReadUtf8Version() const;
  bool IsUtf8Server() const;
  bool IsUtf8VersionAtLeast(int version) const;
  bool IsUtf8Attribute(const char* name) const;
  bool IsUtf8Key(const char* key) const override { return IsUtf8Attribute(key); }
  String DecodeAttributeValue(const char* name, const char* value) const;
  void DecodeJobAttributes(StringPairList& out, const char* const* names,
                           const char* const* values, int count) const;
  void EncodeJobAttributes(const StringPairList& pairs, std::vector<std::string>& names,
                           std::vector<std::string>& values) const;

  // ---- use by requests against teardown ------------------------------------------
  // Requests hold the use lock shared while they work on the ticket; the
  // disconnect takes it exclusively, so it waits for them, and marks the ticket
  // closed so that later users stop.
  std::shared_mutex& UseLock() { return m_useLock; }
  bool IsClosed() const { return m_closed.load(); }
  void MarkClosed() { m_closed = true; }

 private:
  int CachedUtf8Version() const;

  std::unique_ptr<CorvaneSession> m_attribute;
  std::unique_ptr<CorvaneSession> m_job;
  std::unique_ptr<CorvaneSession> m_scan;
  std::unique_ptr<CorvaneSession> m_accounting;
  mutable std::mutex m_stateLock;
  std::vector<std::unique_ptr<CorvaneLocaleSession>> m_locale;
  std::vector<std::unique_ptr<CorvaneTicket>> m_events;
  std::atomic<bool> m_subscribed{false};
  CorvaneSession m_fileTransfer{};
  std::atomic<int> m_usage{0};
  std::atomic<int> m_connectResult{0};
  String m_serverName;
  mutable std::mutex m_languageLock;
  String m_language;
  String m_fontEncoding;
  std::atomic<int> m_encodingNumber{49};
  std::atomic<const wxMBConv*> m_serverConverter{nullptr};
  std::atomic<const wxMBConv*> m_secondaryConverter{nullptr};
  mutable std::atomic<int> m_utf8Version{-1};
  UserValueReader m_userValues;
  std::atomic<CorvaneConnection*> m_connection{nullptr};
  std::atomic<bool> m_ownsConnection{false};
  std::unique_ptr<CThreadConnect> m_connectThread;
  CorvaneConnection* m_second = nullptr;
  bool m_ownsSecond = false;
  std::mutex m_transferLock;
  std::shared_mutex m_useLock;
  std::atomic<bool> m_closed{false};
};

}  // namespace zqn_ap_internal_framework

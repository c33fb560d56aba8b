// The adapter's data actions: what one client-library call of a request step
// holds (its call ticket, its result and the out fields the library fills).
// The request owns its current action; an action frees on destruction what the
// library handed out and no step consumed (a failed or cancelled request).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "corvane/types.h"
#include "framework/String.h"
#include "framework/UserRequest.h"

namespace zqn_ap_internal_framework {

class CDataActionCorvane : public CDataAction {
 public:
  // A synchronous action has no call ticket: its calls block.
  explicit CDataActionCorvane(bool synchronous = false);
  ~CDataActionCorvane() override;

  CorvaneTicket* Ticket() const { return m_ticket.get(); }
  std::unique_ptr<CorvaneTicket>& TicketHolder() { return m_ticket; }
  bool IsSynchronous() const { return m_synchronous; }

  int result = 0;

 protected:
  // Ends a call the library still holds; every destructor does this first, so
  // that no out field is written while it is freed.
  void EndCall();

 private:
  std::unique_ptr<CorvaneTicket> m_ticket;
  bool m_synchronous;
};

class CDataActionCorvaneConnect : public CDataActionCorvane {
 public:
  explicit CDataActionCorvaneConnect(bool synchronous = false)
      : CDataActionCorvane(synchronous) {}
  // Ends and frees a connection the action still holds.
  ~CDataActionCorvaneConnect() override;
  // Hands the connection over; the action no longer holds it.
  CorvaneConnection* ReleaseHandle();

  std::string clientType = "opd4";
  int timeout = 20;
  CorvaneConnection* handle = nullptr;
  bool ownsHandle = false;  // the adapter allocated the 80 bytes
};

// One column set of a device and the keys the server listed for it.
struct ColumnSet {
  std::string name;
  char** keys = nullptr;
  int32_t count = 0;
};

// The whole device phase of a connection.
class CDataActionCorvaneDevInfo : public CDataActionCorvane {
 public:
  explicit CDataActionCorvaneDevInfo(bool synchronous = false);
  ~CDataActionCorvaneDevInfo() override;

  // Frees the installable-option key list of the current device.
  void FreeOptionKeys();
  // Frees the attribute key and value of the last attribute read.
  void FreeAttributeKey(uint64_t session);

  CorvaneConnection* connection = nullptr;  // for the free calls
  int32_t deviceCount = 0;
  std::vector<std::string> deviceNames;
  std::vector<CorvaneDeviceInfo*> deviceInfo;
  std::vector<char*> firstMessages;
  std::vector<char*> secondMessages;
  std::vector<char*> telephones;
  CorvaneKey* attributeKey = nullptr;
  char* attributeValue = nullptr;
  std::vector<int32_t> capabilities;  // mixed-media flags per device
  std::string mediaTypeName = "ZQTabMedia";
  std::vector<std::vector<std::string>> tabMediaNames;   // per device
  std::vector<std::vector<std::string>> tabMediaValues;  // per device
  std::vector<std::string> defaultTabMedia;              // per device
  std::vector<std::vector<ColumnSet>> columnSets;        // per device
  std::vector<std::size_t> columnCursor;                 // per device
  std::vector<int> dictionaries;                         // one slot per device read
  int32_t deviceIndex = 0;
  std::string locale;
  std::string encoding;
  std::vector<std::string> optionCategories{"kdinstallableoptions", "ZQPPInstallableOptions"};
  char** optionKeys = nullptr;
  int32_t optionKeyCount = 0;
  int32_t optionCursor = 0;
  char** optionValues = nullptr;
  int32_t optionValueCount = 0;
  char* optionValue = nullptr;
};

class CDataActionCorvaneDeviceKeys : public CDataActionCorvane {
 public:
  explicit CDataActionCorvaneDeviceKeys(bool synchronous = false)
      : CDataActionCorvane(synchronous) {}
  ~CDataActionCorvaneDeviceKeys() override;
  void FreeKeys(uint64_t session);

  CorvaneKey** keys = nullptr;
  char** auxiliary = nullptr;
  int32_t count = 0;
  int32_t deviceIndex = 0;
  std::string keyName;
  uint64_t session = 0;
};

class CDataActionCorvaneFTInfo : public CDataActionCorvane {
 public:
  explicit CDataActionCorvaneFTInfo(bool synchronous = false);
  ~CDataActionCorvaneFTInfo() override;

  std::unique_ptr<CorvaneSession> session;
  String remoteName;
  String localName;
  CorvaneDirList* listing = nullptr;
  CorvaneConnection* listingHandle = nullptr;
  std::string folder = "/";
  std::string remoteNarrow;
  std::string localNarrow;
};

class CDataActionCorvaneFeatureList : public CDataActionCorvane {
 public:
  explicit CDataActionCorvaneFeatureList(bool synchronous = false)
      : CDataActionCorvane(synchronous) {}
  ~CDataActionCorvaneFeatureList() override;
  void Free();

  char** names = nullptr;
  char** values = nullptr;
  int32_t count = 0;
};

class CDataActionCorvaneKeysDefaultValues : public CDataActionCorvane {
 public:
  CDataActionCorvaneKeysDefaultValues(const std::map<String, String>& keys, bool synchronous);
  ~CDataActionCorvaneKeysDefaultValues() override;

  std::vector<char*> keyTexts;  // narrow UTF-8, in the map's order
  int32_t keyCount = 0;
  char** values = nullptr;
  int32_t valueCount = 0;
};

class CDataActionCorvaneLocalString : public CDataActionCorvane {
 public:
  explicit CDataActionCorvaneLocalString(bool synchronous = false)
      : CDataActionCorvane(synchronous) {}
  ~CDataActionCorvaneLocalString() override;
  // Sets the texts; an empty text leaves its pointer null.
  void SetTexts(const std::string& context, const std::string& key);
  const char* ContextText() const { return m_hasContext ? context.c_str() : nullptr; }
  const char* KeyText() const { return m_hasKey ? key.c_str() : nullptr; }

  int32_t deviceIndex = 0;
  std::string context;
  std::string key;
  char* text = nullptr;
  bool flag = false;

 private:
  bool m_hasContext = false;
  bool m_hasKey = false;
};

class CDataActionCorvaneRipInfo : public CDataActionCorvane {
 public:
  explicit CDataActionCorvaneRipInfo(bool synchronous = false)
      : CDataActionCorvane(synchronous) {}
  ~CDataActionCorvaneRipInfo() override;

  CorvaneConnection* connection = nullptr;
  int32_t count = 0;
  std::vector<std::unique_ptr<CorvaneRipInfo*>> slots;
};

class CDataActionCorvaneServerInfo : public CDataActionCorvane {
 public:
  explicit CDataActionCorvaneServerInfo(bool synchronous = false)
      : CDataActionCorvane(synchronous) {}
  ~CDataActionCorvaneServerInfo() override;

  CorvaneConnection* connection = nullptr;
  CorvaneServerInfo* info = nullptr;
};

}  // namespace zqn_ap_internal_framework

// The transactions that asynchronous requests carry, and the connection records
// the server adapter fills and the data-source manager keeps.
//
// Narrow texts (std::string) are byte strings as the client library delivers
// them; String is the framework's wide text. Credentials exist only in a connect
// transaction and in the server's own record; they are never logged or written.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/MediaTypeInfo.h"
#include "framework/String.h"
#include "framework/UserRequest.h"

namespace zqn_ap_internal_framework {

// One entry of the server folder listing delivered with the connection.
struct CFileEntry {
  String name;
  int32_t kind = 0;  // derived by the adapter from the listing's flags
};

// The server information block: five texts, four numbers and two 64-bit values,
// exposed by index 0 to 10 in this order.
struct CServerInfoRecord {
  std::string texts[5];
  uint32_t numbers[4] = {0, 0, 0, 0};
  uint64_t values[2] = {0, 0};
};

struct CRipEntry {
  uint32_t id = 0;
  int32_t status = 0;  // 0, 1 or 2
  uint32_t number = 0;
  std::string name;  // the key for updates
  std::string text;
};

// One entry of a device's font list, as the adapter's font step builds it.
struct CFontEntry {
  std::string name;  // UTF-8
  std::string name2;
  std::string text;
  uint8_t kind = 0;
  uint8_t flag1 = 0;
  uint8_t flag2 = 0;
  int16_t value1 = 0;
  int16_t value2 = 0;
  int32_t number1 = 0;
  int32_t number2 = 0;
};
typedef std::vector<CFontEntry> CFontList;

struct CDeviceEntry {
  uint32_t id = 0;
  int32_t status = 0;  // 0, 1 or 2
  uint32_t number = 0;
  uint64_t value = 0;
  std::string name;  // the key of device events
  // Four further texts; device events update the second and the third.
  std::string texts[4];
  CMediaTypeInfo mediaTypes;
  CColumnInfoSrv columns;
  CFontList fonts;
  uint8_t flag = 0;  // set by device events
};

typedef std::vector<std::pair<std::string, std::string>> NarrowPairList;
typedef std::map<std::string, std::string> NarrowMap;

// "Disconnect" carries the base CDataTransaction.

// "Connect", and the direct connects (not submitted).
class CDataTransConnect : public CDataTransaction {
 public:
  CDataTransConnect();
  ~CDataTransConnect() override;  // wipes the password

  const char* GetUserNameA() const { return userName.c_str(); }
  const char* GetPasswordA() const { return password.c_str(); }

  std::vector<std::unique_ptr<CFileEntry>> files;
  std::unique_ptr<CServerInfoRecord> serverInfo;  // created empty with the transaction
  std::vector<CRipEntry> rips;
  std::vector<CDeviceEntry> devices;
  std::map<String, String> features;
  NarrowPairList optionPairs;
  std::vector<NarrowMap> valueMaps;
  std::vector<std::string> deviceTexts;
  std::string userName;  // UTF-8
  std::string password;  // UTF-8; memory only
  std::string language;  // the language of the server's texts asked for; empty: the server's default
};

// The printer-description download request of GetPPDFile.
struct FileTransferRequest {
  std::string localPath;
  std::string language;
  std::string pdl;
  int32_t deviceIndex = 0;
};

// "GetPPDFile".
class CDataTransFileTransfer : public CDataTransaction {
 public:
  std::string localPath;
  std::string remoteName;  // empty
  int32_t deviceIndex = 0;
  std::string pdl;
  std::string language;
};

// "GetJSONFile".
class CDataTransFTFileTransfer : public CDataTransaction {
 public:
  String remoteFile;
  String localPath;
};

// "PerformJobAction".
class CDataJobPerformAction : public CDataTransaction {
 public:
  std::vector<std::string> jobIds;  // UTF-8
  int32_t action = 0;               // the client library's job action
};

// "AddDataSrc".
class CDataTransAddDataSrc : public CDataTransaction {
 public:
  std::string address;  // the data source's name as a checked IPv4 address
};

// "GetDeviceKeys", "GetKeysOptionsOutsidePPD", "GetKeysDefaultValues",
// "ReadDisplayStringFromDataSrc": one 64-bit value, a number or the address of
// a request record.
class CDataTransGeneric : public CDataTransaction {
 public:
  uint64_t value = 0;
  // A record the transaction owns (ReadDisplayStringFromDataSrc), so that it
  // outlives the submitting call.
  std::shared_ptr<void> owned;
};

// The record ReadDisplayStringFromDataSrc carries: two texts (UTF-8) and the answer.
struct DisplayStringRequest {
  std::string first;
  std::string second;
  std::string answer;
};

// Font lists of one device; no operation submits it.
class CDataTransFonts : public CDataTransaction {
 public:
  int32_t deviceIndex = -1;
  std::string text;
  std::vector<CFontList> lists;
  std::vector<CFontList> secondLists;
};

}  // namespace zqn_ap_internal_framework

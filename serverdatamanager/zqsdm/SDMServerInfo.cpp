// The server data manager's answers about its server: the server data and
// its XML, connection texts, server information, features, the hold queue
// and device attributes, and the refresh of the cached record.
#include "serverdatamanager/zqsdm/SDMToAP.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include <wx/filename.h>

#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "corvane/types.h"
#include "framework/ResultCodes.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMInternal.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

// Answers from the stored server text alone, so it does not wait for the connection.
int32_t CSDMToAP::GetServerIp(QVChar16** out) {
  if (!out) return SDM_INVALID;
  if (m_szServer.empty()) return SDM_NO_DATA;
  return CopyTextToSdmBlock(m_szServer, out) ? 0 : SDM_OUT_OF_MEMORY;
}

// Delivers the record once: success clears m_bNewData, and further calls return false until the
// flag is set again, as RefreshServerData does. A failed write leaves the flag set.
bool CSDMToAP::GetServerDataXML(String& out) {
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  if (!m_bNewData || !m_pSDMData) return false;
  String text;
  CSDMDataXMLWriter writer(m_pSDMData);
  if (writer.WriteToText(text, kMaskServerData, -1) != 0) return false;
  // In place: the text is not copied for a change of its first line.
  for (const wchar_t* from : {L"encoding=\"UTF-8\"", L"encoding=\"utf-8\""}) {
    const std::size_t length = std::wcslen(from);
    // The declared encoding has to match the text, which leaves GetServerData as UTF-16 units. The
    // replacement never contains the text searched for, so the loop comes to an end.
    for (std::size_t at = text.find(from); at != String::npos; at = text.find(from, at + 1))
      text.replace(at, length, L"encoding=\"UTF-16\"");
  }
  out = std::move(text);
  m_bNewData = false;
  return true;
}

int32_t CSDMToAP::GetServerData(QVChar16** out) {
  if (!out) return SDM_INVALID;
  if (int32_t wait = WaitForConnection()) return wait;
  // GetServerDataXML takes the same lock again, which works because it is recursive. Holding it
  // here keeps the flag and the record unchanged between the test, the writing and the copy.
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  if (!m_pSDMData || !m_bNewData) return SDM_NO_DATA;
  String text;
  if (!GetServerDataXML(text)) return SDM_NO_DATA;
  if (!CopyTextToSdmBlock(text, out)) {
    m_bNewData = true;  // not delivered: the next call tries again
    return SDM_OUT_OF_MEMORY;
  }
  return 0;
}

namespace {
// Each character is looked at once, so an ampersand that the escaping itself adds is not escaped
// again. Tabs and line ends become character references because an XML parser would otherwise turn
// them into spaces inside an attribute.
String EscapeAttribute(const String& value) {
  String out;
  for (wxUniChar c : value) {
    switch (c.GetValue()) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#x9;"; break;
      case '\n': out += "&#xA;"; break;
      case '\r': out += "&#xD;"; break;
      default: out += c;
    }
  }
  return out;
}
}  // namespace

int32_t CSDMToAP::GetServerConnectionXML(QVChar16** out) {
  if (!out) return SDM_INVALID;
  // Values pass through EscapeAttribute, so a quotation mark in a device name cannot end the
  // attribute early. Names are written as they are and must be valid XML names.
  auto attr = [](const char* name, const String& value) {
    return String(name) + "=\"" + EscapeAttribute(value) + "\"";
  };
  String xml = "<?xml version=\"1.0\"?><QVServerData version=\"1.1\"><Configuration ";
  xml += attr("MaxNumCopies", "99999") + " ";
  xml += attr("Locale", m_szLocale) + " ";
  xml += attr("Encoding", m_szEncoding) + " ";
  xml += attr("ServerIPAddress", m_szServer) + " ";
  xml += attr("DeviceName", m_szDeviceName) + " ";
  // The user's name identifies the login; the password never goes into the text.
  if (!m_szUserName.empty()) xml += attr("UserID", m_szUserName) + " ";
  xml += attr("TemporaryPath", m_szTempFolder);
  xml += "/></QVServerData>";
  return CopyTextToSdmBlock(xml, out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::GetCorvaneServerHandle(void** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  return CApplicationProcessor::Instance()->GetServerSessionHandle(m_szServer, out);
}

// The id selects the source: 0 to 4 texts of the server record, 5 and 6 disk figures, 7 to 10 its
// other numbers, 11 to 16 named values, and 17, 18, 20 and 21 texts held by the adapter. Other
// ids, 19 among them, give false.
bool CSDMToAP::GetServerInfo(int32_t id, QVChar16** out) {
  if (WaitForConnection() != 0 || !out) return false;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  CDataSourceUserInfo info;
  if (ap->GetServerUserInfo(m_szServer, info) != 0) return false;
  String text;
  const CServerInfoRecord& r = info.serverInfo;
  if (id >= 0 && id <= 4) {
    text = String(wxString(r.texts[id].c_str(), wxConvLocal));
    // A non-empty text that the local conversion turns into nothing is taken over directly, so the
    // caller does not get an empty answer for existing data.
    if (text.empty() && !r.texts[id].empty()) text = String(r.texts[id]);
  } else if (id == 5 || id == 6) {
    int64_t first = 0, second = 0;
    // When the disk request fails, ids 5 and 6 fall back to the first two numbers of the server
    // record.
    if (ap->GetServerDiskInfo(m_szServer, first, second) == 0)
      text = String::Format("%lld", static_cast<long long>(id == 5 ? first : second));
    else
      text = String::Format("%d", static_cast<int>(r.numbers[id - 5]));
  } else if (id == 7 || id == 8) {
    text = String::Format("%d", static_cast<int>(r.numbers[id - 5]));
  } else if (id == 9 || id == 10) {
    text = String::Format("%lld", static_cast<long long>(r.values[id - 9]));
  } else if (id >= 11 && id <= 16) {
    // The order is tied to the ids: id 14 reads index 3, "postscript support". A new name inserted
    // in the middle would shift the meaning of the ids after it. An empty value counts as missing
    // here.
    static const char* const names[] = {"product family", "operating system", "pcl support",
                                        "postscript support", "XPS", "Huecraft"};
    if (!ap->GetDataSourceUserValue(m_szServer, names[id - 11], text) || text.empty()) return false;
  } else if (id == 17) {
    text = m_szPhysMemSize;
  } else if (id == 18) {
    text = m_szServerNum;
  } else if (id == 20) {
    text = m_szEngineKickout;
  } else if (id == 21) {
    text = m_szSystemVersion;
  } else {
    return false;
  }
  return CopyTextToSdmBlock(text, out);
}

bool CSDMToAP::GetServerFeatureValue(const QVChar16* name, QVChar16** out) {
  if (!name || !out) return false;
  String feature = qvtext::FromUtf16(name);
  String value;
  // Without a server one single name is answered, with a fixed value; other names give false.
  if (m_szServer.empty()) {
    if (feature != "VUDAZEDIDIRE") return false;
    value = "100";
  } else if (!CApplicationProcessor::Instance()->GetDataSourceUserValue(m_szServer, feature, value)) {
    return false;
  }
  return CopyTextToSdmBlock(value, out);
}

// An unknown feature, a failed request and an empty name all count as off. The value is on for
// "yes" in either case, or when it starts with a number above 0: "100" is on, "0" and "no" are
// off.
bool CSDMToAP::IsServerFeatureEnabled(const String& name) {
  if (name.empty()) return false;
  CDataSourceUserInfo info;
  if (CApplicationProcessor::Instance()->GetServerUserInfo(m_szServer, info) != 0) return false;
  auto it = info.features.find(name);
  if (it == info.features.end()) return false;
  const String& v = it->second;
  if (v.CmpNoCase("yes") == 0 || v == "1") return true;
  long number = std::strtol(v.ToStdString().c_str(), nullptr, 10);
  return number > 0;
}

bool CSDMToAP::GetServerFontEncoding(int32_t* out) {
  if (WaitForConnection() != 0 || m_szServer.empty()) return false;
  // The pointer may be null; the result then only says that a connected server exists.
  if (out) *out = CApplicationProcessor::Instance()->GetServerEncodingId(m_szServer);
  return true;
}

bool CSDMToAP::IsLocalHost(const QVChar16* host) {
  return CApplicationProcessor::Instance()->IsHostLocal(qvtext::FromUtf16(host));
}

int32_t CSDMToAP::GetHoldQueueAttributes(KeyValueArray** first, KeyValueArray** second) {
  // Cleared before the wait, so whichever step fails, the caller finds null pointers and not old
  // ones.
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (int32_t wait = WaitForConnection()) return wait;
  if (!first || !second) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  StringPairList a, b;
  int rc = CApplicationProcessor::Instance()->BlockGetQueueAttributes(m_szServer, "hold", a, b);
  if (rc != 0) return TranslateResultCode(rc);
  if (int32_t r = ToKeyValueArray(a, first)) return r;
  // Both lists or neither: when the second cannot be converted, the first is released and cleared
  // again.
  if (int32_t r = ToKeyValueArray(b, second)) {
    SDMFreeTyped(*first);
    *first = nullptr;
    return r;
  }
  return 0;
}

int32_t CSDMToAP::GetDeviceAttribute(int32_t device, uint8_t* out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  bool enabled = false;
  int rc = CApplicationProcessor::Instance()->IsAppeEnabled(m_szServer, device, enabled);
  // Written as 1 or 0 on success only. The framework's code is returned without translation.
  if (rc == 0) *out = enabled ? 1 : 0;
  return rc;
}

// Builds a complete new record beside the current one and exchanges them at the end. Readers keep
// seeing the old data while the requests run, and a lost connection simply drops the unfinished
// record.
int32_t CSDMToAP::RefreshServerData() {
  if (int32_t wait = WaitForConnection()) return wait;
  if (int32_t state = StateTest()) return state;
  std::unique_ptr<CSDMData> record(new CSDMData());
  // With no record yet, -1 is remembered, and a comparison with it leads to a catalog fetch.
  int32_t remembered = -1;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    // The lock covers just the copy. It is released before the requests below, so they do not hold
    // up other users of the record.
    if (m_pSDMData) {
      remembered = m_pSDMData->m_iPCChecksum;
      record->Assign(*m_pSDMData);
    }
  }
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  int c = 0;
  if (IsServerFeatureEnabled("PRODUCTION1_PAPER_CATALOG") ||
      IsServerFeatureEnabled("NONPPP_PAPER_CATALOG")) {
    int32_t checksum = -1;
    c = ServerChecksum(m_szServer, checksum);
    // Compared here because the flat and family updates answer an unchanged checksum with an error
    // code. With 42 remembered and 42 on the server the copied catalog is kept.
    if (c == 0 && (checksum != remembered || checksum == -1)) {
      int32_t update;
      // The state flag selects the way through the cache file. That method sets the family mark
      // itself, while the direct family update needs it set here after success.
      if (ap->GetStateFlag()) {
        update = UpdatePaperCatalogFromFile(record.get(), remembered);
      } else if (IsFamilySupportedServer(record->m_szServer)) {
        update = UpdatePaperCatalogFamily(record.get(), remembered);
        if (update == 0) record->m_bPCFamilySupported = true;
      } else {
        update = UpdatePaperCatalog(record.get(), remembered);
      }
      if (update == 0) m_bNewData = true;
    }
  }
  // Only the code of the checksum request is tested. Returning here leaves the installed record
  // and its callback untouched.
  if (IsLost(c)) return SDM_INIT_FAILED;
  m_bNewData = true;
  // These updates fill the private record, and their codes are not looked at, so one that fails
  // does not keep the rest from going out.
  UpdateHuecraftOptionsAllDevices(record.get());
  UpdateDatavaneMasters(record->m_szServer, record->m_mapDatavaneMasters);
  UpdateTrayInfo(record.get());
  UpdateCurvePreset(record.get());
  UpdateNColorOptions(record.get());
  UpdateControlBarOptionsAllDevices(record.get());
  UpdateSizeCatalogs(record.get(), true);
  // Ownership passes to the adapter here. The callback must come after this, so that a client
  // which asks for the data from inside it finds the new record.
  SetSDMData(record.release());
  CallServerDataCallback();
  return 0;
}

}  // namespace zqsdm

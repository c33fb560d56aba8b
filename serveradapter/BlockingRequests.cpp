// Further blocking requests: public resource names, mailbox names, the
// connection's texts, utility events and paper-catalog columns of chosen
// media.
#include <cstdlib>
#include <cstring>

#include "corvane/cxp10.h"
#include "corvane/pcat.h"
#include "corvane/zqnm.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
}  // namespace

int CComm_Corvane::BlockGetPublicResourceNames(const String& name, bool, std::vector<String>& names,
                                               int device) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  CClientRecord filter;
  filter.Add("is public?", "yes");
  filter.Add("is editable?", "yes");
  if (device != 0) filter.Add("device index", std::to_string(device));
  char** found = nullptr;
  CorvaneKeyList** records = nullptr;
  int32_t count = 0;
  int result = RESMAN_getResourcesWithSelectedAttributes(session.Get(), "fim", filter.Get(), &found,
                                                         &records, &count, 0);
  for (int32_t i = 0; result == 0 && i < count; ++i) {
    String n = FromUtf8(found ? found[i] : nullptr);
    if (!n.empty()) names.push_back(n);
    if (found) corvane_free(found[i]);
    if (records && records[i]) freeCorvaneAttributes(records[i]);
  }
  corvane_free(found);
  corvane_free(records);
  // A failed query is reported, not taken for a server without resources.
  return result;
}

int CComm_Corvane::BlockGetMailboxNumberNames(const String& name, int device,
                                              StringPairList& mailboxes) {
  if (mailboxes.empty()) return AP_ERROR_REQUEST_DATA_NULL;
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CTemporaryLocale locale(t->Connection(), device, "en");
  if (!locale.IsOpen()) return locale.Result();
  std::size_t n = mailboxes.size();
  char** keys = static_cast<char**>(corvane_calloc(n, sizeof(char*)));
  char** contexts = static_cast<char**>(corvane_calloc(n, sizeof(char*)));
  if (!keys || !contexts) {
    corvane_free(keys);
    corvane_free(contexts);
    return AP_ERROR_OUT_OF_MEMORY;
  }
  for (std::size_t i = 0; i < n; ++i) {
    keys[i] = ClientText(ToUtf8(mailboxes[i].key));
    contexts[i] = ClientText("ZQMailboxNum");
  }
  char** texts = nullptr;
  int32_t count = static_cast<int32_t>(n);
  int result = LOCL_getStringsWithContext(locale.Session(), contexts, keys, &texts, &count, 0);
  for (int32_t i = 0; result == 0 && texts && i < count; ++i) {
    if (static_cast<std::size_t>(i) < n) mailboxes[i].value = FromUtf8(texts[i]);
    corvane_free(texts[i]);
  }
  corvane_free(texts);
  for (std::size_t i = 0; i < n; ++i) {
    corvane_free(keys[i]);
    corvane_free(contexts[i]);
  }
  corvane_free(keys);
  corvane_free(contexts);
  return result;
}

int CComm_Corvane::GetMailboxNames(const String& name, int device, std::vector<String>& names) {
  StringPairList mailboxes;
  for (const String& number : names) mailboxes.emplace_back(number, String());
  int result = BlockGetMailboxNumberNames(name, device, mailboxes);
  if (result != 0) return result;
  for (std::size_t i = 0; i < names.size(); ++i)
    names[i] = mailboxes[i].key + " : " + mailboxes[i].value;
  return AP_OK;
}

int CComm_Corvane::GetConnectionTexts(const String& name, String& first, String& second) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  first = FromUtf8(t->Connection()->identity);
  second = FromUtf8(t->Connection()->credential);
  return AP_OK;
}

int CComm_Corvane::ReadRequestedRow(CorvaneConnection* handle, int32_t mid,
                                    std::vector<char*>& columns, StringPairList& row) {
  char** values = nullptr;
  int32_t count = static_cast<int32_t>(columns.size());
  int result = PCAT_getRowForMID(handle, mid, "internal", columns.empty() ? nullptr : columns.data(),
                                 &values, &count, 0);
  for (int32_t i = 0; result == 0 && values && i < count; ++i) {
    if (static_cast<std::size_t>(i) < columns.size())
      row.emplace_back(FromUtf8(columns[i]), FromUtf8(values[i]));
    corvane_free(values[i]);
  }
  corvane_free(values);
  return result;
}

int CComm_Corvane::BlockGetPCRequestedData(const String& name, PCMediaTree& families,
                                           const std::vector<String>& columns) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_OK;
  std::vector<std::string> narrow;
  for (const String& c : columns) narrow.push_back(ToSystemText(c));
  std::vector<char*> array;
  for (std::string& c : narrow) array.push_back(&c[0]);
  for (auto& f : families) {
    PCMediaEntry* family = f.second;
    if (!family) continue;
    for (auto& m : family->children) {
      PCMediaEntry* member = m.second;
      if (!member) continue;
      StringPairList row;
      ReadRequestedRow(t->Connection(), std::atoi(m.first.ToStdString().c_str()), array, row);
      for (const StringPair& p : row) {
        if (!family->columns.count(p.key)) continue;
        if (p.key == "SizeName") {
          if (!SetPairValue(member->values, StringPair("ZQSizeName", p.value)))
            member->values.emplace_back("ZQSizeName", p.value);
        } else {
          family->columns[p.key] = p;
        }
      }
    }
  }
  return AP_OK;
}

int CComm_Corvane::BlockGetPCRequestedData(const String& name, PCMediaMap& media,
                                           const std::vector<String>& columns) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::vector<std::string> narrow;
  for (const String& c : columns) narrow.push_back(ToSystemText(c));
  std::vector<char*> array;
  for (std::string& c : narrow) array.push_back(&c[0]);
  int result = 0;
  for (auto& item : media) {
    if (!item.second) continue;
    long mid = 0;
    if (!item.first.ToLong(&mid)) mid = 0;
    StringPairList row;
    result = ReadRequestedRow(t->Connection(), static_cast<int32_t>(mid), array, row);
    for (const StringPair& p : row) item.second->columns[p.key] = p;
  }
  return result;
}

}  // namespace zqn_ap_internal_framework

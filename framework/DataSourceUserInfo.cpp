#include <cstdlib>
#include <cstring>

#include "framework/DataMgr.h"
#include "framework/EventRecords.h"
#include "framework/ResultCodes.h"
#include "platform/text/CodePage.h"

namespace zqn_ap_internal_framework {

namespace {

String FromCodePage(const std::string& text) { return String(qvtext::FromSystemCodePage(text)); }

std::string Copy(const char* text) { return text ? std::string(text) : std::string(); }

void Wipe(String& secret) {
  for (std::size_t i = 0; i < secret.length(); ++i) secret[i] = ' ';
  secret.clear();
}

bool IsOn(const String& value) {
  return CmpNoCaseChars(value, L"yes") == 0 || value == "1";
}

}  // namespace

CDataSourceUserInfo::~CDataSourceUserInfo() { Wipe(userCredential); }

void CDataSourceUserInfo::Assign(const CDataSourceUserInfo& other) {
  files.clear();
  for (const auto& f : other.files) files.emplace_back(new CFileEntry(*f));
  logoPath = other.logoPath;
  state = other.state;
  name = other.name;
  displayName = other.displayName;
  userName = other.userName;
  Wipe(userCredential);  // credentials never leave the manager's own record
  serverInfo = other.serverInfo;
  rips = other.rips;
  devices = other.devices;
  features = other.features;
  optionPairs = other.optionPairs;
  valueMaps.insert(valueMaps.end(), other.valueMaps.begin(), other.valueMaps.end());
  if (other.jobSummary) {
    if (!jobSummary) jobSummary.reset(new CJobSummary());
    *jobSummary = *other.jobSummary;
  }
}

int CDataSourceUserInfo::SetFromConnection(const CDataTransConnect* data) {
  if (!data) return AP_ERROR_NULL_PARAMETER;
  const CServerInfoRecord empty;
  const CServerInfoRecord& info = data->serverInfo ? *data->serverInfo : empty;
  displayName = FromCodePage(info.texts[0]);
  userName = FromCodePage(data->userName);
  Wipe(userCredential);
  userCredential = FromCodePage(data->password);
  serverInfo = info;
  rips = data->rips;
  devices = data->devices;
  features = data->features;
  optionPairs = data->optionPairs;
  files.clear();
  for (const auto& f : data->files)
    if (f) files.emplace_back(new CFileEntry(*f));
  valueMaps.insert(valueMaps.end(), data->valueMaps.begin(), data->valueMaps.end());
  deviceTexts = data->deviceTexts;
  return AP_OK;
}

int CDataSourceUserInfo::SetDeviceFontLists(const std::vector<CFontList>& lists) {
  for (CDeviceEntry& d : devices) d.fonts.clear();
  for (std::size_t i = 0; i < lists.size() && i < devices.size(); ++i)
    devices[i].fonts.insert(devices[i].fonts.end(), lists[i].begin(), lists[i].end());
  return AP_OK;
}

String CDataSourceUserInfo::OnJobSummaryEvent(const void* event) {
  if (!jobSummary) return String();
  CJobSummary& s = *jobSummary;
  s = CJobSummary();
  const JobSummaryEventRecord* e = static_cast<const JobSummaryEventRecord*>(event);
  if (!e) return name;
  if (e->first)
    for (int32_t i = 0; i < e->counts[0]; ++i) {
      JobSummaryItem1 item;
      for (int t = 0; t < 3; ++t) item.texts[t] = Copy(e->first[i].texts[t]);
      s.first.push_back(item);
    }
  if (e->second)
    for (int32_t i = 0; i < e->counts[1]; ++i) {
      JobSummaryItem2 item;
      item.number = static_cast<uint32_t>(e->second[i].number);
      for (int t = 0; t < 3; ++t) item.texts[t] = Copy(e->second[i].texts[t]);
      s.second.push_back(item);
    }
  if (e->third)
    for (int32_t i = 0; i < e->counts[2]; ++i) {
      const JobSummaryEntry3& src = e->third[i];
      JobSummaryItem3 item;
      for (int t = 0; t < 3; ++t) item.texts[t] = Copy(src.texts[t]);
      item.number = static_cast<uint32_t>(src.number);
      item.text = Copy(src.text);
      for (int n = 0; n < 5; ++n) item.numbers[n] = static_cast<uint32_t>(src.numbers[n]);
      if (src.block && src.blockLength > 0) item.block.assign(src.block, src.block + src.blockLength);
      s.third.push_back(item);
    }
  if (e->fourth)
    for (int32_t i = 0; i < e->counts[3]; ++i) {
      const JobSummaryEntry4& src = e->fourth[i];
      JobSummaryItem4 item;
      for (int t = 0; t < 3; ++t) item.texts[t] = Copy(src.texts[t]);
      item.number = static_cast<uint32_t>(src.number);
      item.text = Copy(src.text);
      for (int n = 0; n < 4; ++n) item.numbers[n] = static_cast<uint32_t>(src.numbers[n]);
      s.fourth.push_back(item);
    }
  return name;
}

String CDataSourceUserInfo::OnDeviceEvent(const void* event) {
  const DeviceEventRecord* e = static_cast<const DeviceEventRecord*>(event);
  if (!e || !e->device || !e->device->name) return name;
  CDeviceEntry* target = nullptr;
  for (CDeviceEntry& d : devices) {
    if (d.name == e->device->name) {
      target = &d;
      break;
    }
  }
  if (!target) return name;
  bool hasText = e->text && *e->text;
  if (e->type == 51) {
    target->flag = target->texts[2].empty() ? 0 : 1;
    target->texts[1] = hasText ? std::string(e->text) : std::string();
  } else if (e->type == 52) {
    target->texts[2] = hasText ? std::string(e->text) : std::string();
    target->flag = hasText ? 1 : 0;
  }
  return name;
}

String CDataSourceUserInfo::OnServerEvent(const void* event) {
  const ServerEventRecord* e = static_cast<const ServerEventRecord*>(event);
  if (!e) return name;
  switch (e->type) {
    case 0:
      if (e->info) {
        for (int t = 0; t < 5; ++t) serverInfo.texts[t] = Copy(e->info->texts[t]);
        for (int n = 0; n < 4; ++n) serverInfo.numbers[n] = e->info->numbers[n];
        for (int v = 0; v < 2; ++v) serverInfo.values[v] = e->info->values[v];
        displayName = FromCodePage(serverInfo.texts[0]);
      }
      break;
    case 1:
    case 2:
      if (e->rip) UpdateRip(e->rip, true);
      break;
    case 3:
      if (e->rip) UpdateRip(e->rip, false);
      break;
    default:
      break;
  }
  return name;
}

void CDataSourceUserInfo::UpdateRip(const void* ripBlock, bool remove) {
  const RipBlock* b = static_cast<const RipBlock*>(ripBlock);
  if (!b) return;
  std::string ripName = Copy(b->name);
  bool validStatus = b->status >= 0 && b->status <= 2;
  for (std::size_t i = 0; i < rips.size(); ++i) {
    if (rips[i].name != ripName) continue;
    if (remove) {
      rips.erase(rips.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    CRipEntry& r = rips[i];
    r.id = b->id;
    r.name = ripName;
    r.text = Copy(b->text);
    r.number = b->number;
    if (validStatus) r.status = b->status;
    return;
  }
  if (remove) return;
  CRipEntry r;
  r.id = b->id;
  r.name = ripName;
  r.text = Copy(b->text);
  r.number = b->number;
  r.status = validStatus ? b->status : 0;
  rips.push_back(r);
}

String GetFeatureValue(const CDataSourceUserInfo& info, const String& key) {
  auto it = info.features.find(key);
  return it == info.features.end() ? String() : it->second;
}

int32_t GetFeatureNumber(const CDataSourceUserInfo& info, const String& key) {
  std::string narrow = GetFeatureValue(info, key).ToStdString();
  return static_cast<int32_t>(std::strtol(narrow.c_str(), nullptr, 10));
}

bool IsFeatureOn(const CDataSourceUserInfo& info, const String& key) {
  return IsOn(GetFeatureValue(info, key));
}

bool HasFeature(const CDataSourceUserInfo& info, const String& key) {
  return info.features.count(key) != 0;
}

uint32_t GetPrintCapabilities(const CDataSourceUserInfo& info) {
  int32_t vdp = GetFeatureNumber(info, "VDPImpose");
  uint32_t bits = 0x1;
  if (IsFeatureOn(info, "ppml support")) bits |= 0x200;
  if (vdp > 0) bits |= 0x200 | 0x400 | 0x800 | 0x1000;
  if (IsFeatureOn(info, "vps support")) bits |= 0x400;
  if (IsFeatureOn(info, "vpc support")) bits |= 0x1000;
  if (IsFeatureOn(info, "vipp support")) bits |= 0x800;
  if (IsFeatureOn(info, "postscript support")) bits |= 0x2;
  if (IsFeatureOn(info, "pdf support")) bits |= 0x20;
  if (IsFeatureOn(info, "pcl support")) bits |= 0x40;
  if (IsFeatureOn(info, "tiff support")) bits |= 0x80;
  return bits;
}

String SubscriptionKindText(uint32_t kind) {
  switch (kind) {
    case kSubscriptionNone: return "kSubscriptionNone";
    case kSubscriptionJobsActive: return "kSubscriptionJobsActive";
    case kSubscriptionJobsPrinted: return "kSubscriptionJobsPrinted";
    case kSubscriptionJobsDatavane: return "kSubscriptionJobsDatavane";
    case kSubscriptionJobsArchived: return "kSubscriptionJobsArchived";
    case kSubscriptionJobs: return "kSubscriptionJobs";
    case kSubscriptionLogJobs: return "kSubscriptionLogJobs";
    case kSubscriptionLogErrors: return "kSubscriptionLogErrors";
    case kSubscriptionLogDevice: return "kSubscriptionLogDevice";
    case kSubscriptionLogServer: return "kSubscriptionLogServer";
    case kSubscriptionLog: return "kSubscriptionLog";
    default: return String();
  }
}

int CSubscriber::RemoveSubscription(int32_t id) {
  for (auto it = m_subscriptions.begin(); it != m_subscriptions.end(); ++it) {
    if (it->id == id) {
      m_subscriptions.erase(it);
      return AP_OK;
    }
  }
  return AP_ERROR_SUBSCRIBER_NOT_FOUND;
}

int CSubscriber::SetCallback(int32_t id, const EventHandlerRef& callback) {
  if (!callback || !*callback) return AP_ERROR_CALLBACK_NULL;
  for (CSubscription& s : m_subscriptions) {
    if (s.id == id) {
      s.callback = callback;
      return AP_OK;
    }
  }
  return AP_ERROR_NO_SUBSCRIPTION;
}

void CSubscriber::CollectCallbacks(std::vector<EventHandlerRef>& out) const {
  for (const CSubscription& s : m_subscriptions)
    if (s.callback && *s.callback) out.push_back(s.callback);
}

void CSubscriber::Clear() {
  m_subscriptions.clear();
}

}  // namespace zqn_ap_internal_framework

// The start-up and poll bodies: both build a new record on the side, fill it
// step by step and install it only at the end, so readers never see half of one.
#include <cstdio>
#include <memory>

#include <wx/log.h>

#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serverdatamanager/zqsdm/SDMInternal.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

// Ends a body early; carries the step's name for the debug line.
struct Abort {
  const char* text;
};

}  // namespace

bool InitializeSDM(CSDMToAP* a, SDMInitStatus* status, int32_t flags, bool readConnection,
                   const std::function<bool()>& stopRequested) {
  std::lock_guard<std::mutex> section(InitializationLock());
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  int last = AP_ERROR_NOT_INITIALIZED;
  std::unique_ptr<CSDMData> record;
  bool ok = false;
  auto check = [&](const char* text) {
    if (stopRequested()) throw Abort{text};
  };
  try {
    check("TestDestroy");
    a->m_iInitResult = 0;
    if (status) {
      status->progress = 1;
      __atomic_store_n(&status->busy, 1, __ATOMIC_RELEASE);
    }
    record.reset(new CSDMData());
    check("Unable to new CSDMData");
    a->CopySDMData(*record);
    if (readConnection) a->m_iState = 1;
    record->m_szServer = a->m_szServer;
    record->m_szEncoding = a->m_szEncoding;
    record->m_szLocale = a->m_szLocale;
    record->m_szUserName = a->m_szUserName;
    record->m_szPassword = a->m_szPassword;
    record->m_iDataFlags = flags;
    check("4");
    a->m_iDeviceCount = 0;

    int count = 0;
    String deviceName;
    if (a->m_bDataSourceAdded) {
      last = ap->GetDeviceCount(a->m_szServer, count);
    } else {
      ap->AddDataSource(a->m_szServer, false, false);
      // The session speaks the language the host asked for (the server's
      // default when it asked none, English when the server refuses it).
      last = ap->ConnectServer(a->m_szServer, a->m_szUserName, a->m_szPassword, true, a->m_szLocale);
      // A server that another handle has connected is connected for this one too.
      const bool shared = last == AP_ERROR_ITEM_CONNECTED;
      if (!shared) a->m_bHoldsConnection = true;  // an attempt of its own is undone at the end
      if (last == 0 || last == AP_ERROR_ALREADY_INITIALIZED || shared) {
        CDataSourceUserInfo info;
        int read = ap->GetServerUserInfo(a->m_szServer, info);
        if (read == 0) {
          count = static_cast<int>(info.devices.size());
          if (!info.devices.empty()) deviceName = String(info.devices[0].name);
          a->m_bDataSourceAdded = true;
          // Every handle holds a reference of its own: the connection ends with the last one.
          if (ap->AddSessionReference(a->m_szServer) == 0) a->m_bHoldsConnection = true;
          last = 0;
        } else {
          last = read;
        }
      }
    }
    check("6");
    if (last != 0 && last != AP_ERROR_ALREADY_INITIALIZED) throw Abort{"6"};
    last = 0;

    String locale;
    if (ap->GetServerLocale(a->m_szServer, locale) == 0 && !locale.empty()) {
      record->m_szLocale = locale;
      a->m_szLocale = locale;
    }
    a->m_iDeviceCount = count;
    if (!deviceName.empty()) a->m_szDeviceName = deviceName;
    check("7");
    record->SetDevices(count, a->m_szDeviceName);
    check("8");

    if (flags & SDM_FLAG_FILES) {
      int rc = a->DownloadPDLFiles(record.get(), 0);
      if (rc == SDM_PPD_NOT_FOUND) {
        last = rc;
        throw Abort{"ERR_PDL_PPD_NOT_FOUND 1"};
      }
      if (rc == SDM_PPD_FAILED) {
        last = rc;
        throw Abort{"ERR_PDL_GET_PPD_FAILED 1"};
      }
      if (!stopRequested()) a->DownloadPDLFiles(record.get(), 1);
    } else {
      for (int j = 0; j < count; ++j) {
        record->m_ppdLocations[static_cast<std::size_t>(j)] = a->GetPPDFileLocation(j);
        record->m_pddLocations[static_cast<std::size_t>(j)] = a->GetPDDFileLocation(j);
      }
    }

    if (!stopRequested()) {
      CDataSourceUserInfo info;
      int rc = ap->GetServerUserInfo(a->m_szServer, info);
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"10"};
      }
    }
    if ((flags & SDM_FLAG_FILES) && !stopRequested()) {
      a->DownloadSpecialityGenericJSONFiles(record.get());
      a->DownloadUIConfigJSONFiles(record.get());
      a->DownloadJobTagConfigJSONFiles(record.get());
    }
    if (!stopRequested()) {
      String favourites;
      a->DownloadPCFavoriteJSONFiles(record->m_szServer, favourites);
      for (String& entry : record->m_PCFavoriteLocations) entry = favourites;
    }
    check("11");
    if (flags & SDM_FLAG_INSTALLABLE) {
      int rc = a->UpdateInstallableOptions(record.get(), true);
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"14"};
      }
      check("15");
    }
    if (flags & SDM_FLAG_DYNAMIC) {
      int rc = a->UpdateDynamicOptions(record.get());
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"16"};
      }
      rc = a->UpdateNColorOptions(record.get());
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"16"};
      }
      check("17");
    }
    if (flags & SDM_FLAG_PAPER_CATALOG) {
      int rc = a->UpdatePaperCatalogColoumHeaders(record.get());
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"20"};
      }
      check("21");
    }
    if (flags == SDM_FLAG_ALL) a->UpdateLCDKeysOptions(record.get());
    a->RegisterDeviceEvents(a->m_szServer);
    check("23");

    if (status) status->result = CSDMToAP::TranslateResultCode(last);
    a->m_iInitResult = last;
    a->SetSDMData(record.release());
    a->m_iState = 2;
    a->m_bNewData = true;
    if (readConnection) {
      std::vector<String> values;
      if (ap->GetAttributeValueList(a->m_szServer, 0, "PHYSMEMSIZE", values) == 0 && !values.empty())
        a->m_szPhysMemSize = values[0];
      ap->GetEngineTabKickOut(a->m_szServer, a->m_szEngineKickout);
      ap->GetSystemVersionNumber(a->m_szServer, a->m_szServerNum);
      ap->GetSystemVersion(a->m_szServer, a->m_szSystemVersion);
    }
    if (status) status->progress = 100;
    ok = true;
  } catch (const Abort& abort) {
    if (last != 0) {
      char line[256];
      std::snprintf(line, sizeof line, "QV2: InitializeSDM exception=%s Line=%d hr=%d", abort.text, 5405, last);
      wxLogDebug("%s", line);
    }
  } catch (...) {
    if (last != 0) wxLogDebug("QV2: InitializeSDM exception Line=%d hr=%d", 5420, last);
  }
  if (!ok) {
    record.reset();
    a->m_iState = 3;
    a->m_iInitResult = CSDMToAP::TranslateResultCode(last);
    if (status) {
      status->result = a->m_iInitResult;
      status->progress = -1;
    }
  }
  // The completion is reported unless the thread is being stopped; the busy
  // mark is always cleared so that no waiter is left behind.
  if (status) {
    if (!stopRequested() && status->callback) status->callback(status);
    __atomic_store_n(&status->busy, 0, __ATOMIC_RELEASE);
  }
  return ok;
}

bool PollServerData(CSDMToAP* a, int32_t flags, const std::function<bool()>& stopRequested) {
  std::lock_guard<std::mutex> section(InitializationLock());
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  int last = AP_ERROR_NOT_INITIALIZED;
  std::unique_ptr<CSDMData> record;
  auto check = [&](const char* text) {
    if (stopRequested()) throw Abort{text};
  };
  try {
    check("TestDestroy");
    record.reset(new CSDMData());
    check("Unable to new CSDMData");
    int32_t cached = -1;
    {
      std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
      if (a->m_pSDMData) {
        cached = a->m_pSDMData->m_iPCChecksum;
        record->Assign(*a->m_pSDMData);
      }
    }
    check("Unable to copy CSDMData");
    last = 0;
    if (flags & SDM_FLAG_PAPER_CATALOG) {
      bool family = a->IsFamilySupportedServer(a->m_szServer);
      check("1");
      int rc = family ? a->UpdatePaperCatalogFamily(record.get(), cached)
                      : a->UpdatePaperCatalog(record.get(), cached);
      if (family && rc == 0) record->m_bPCFamilySupported = true;
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"2"};
      }
      check("3");
    }
    if (flags & SDM_FLAG_MASTERS) {
      int rc = a->UpdateDatavaneMasters(record->m_szServer, record->m_mapDatavaneMasters);
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"6"};
      }
    } else {
      a->CopyDatavaneMasters(record.get());
    }
    check("7");
    if (flags == SDM_FLAG_ALL || (flags & SDM_FLAG_TRAYS)) {
      int rc = a->UpdateTrayInfo(record.get());
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"8"};
      }
      check("9");
    }
    if (flags & SDM_FLAG_INSTALLABLE) {
      int rc = a->UpdateInstallableOptions(record.get(), true);
      if (IsLost(rc)) {
        last = rc;
        ap->SetConnectionStatus(a->m_szServer, rc);
        throw Abort{"10"};
      }
      check("11");
    }
    a->SetSDMData(record.release());
    a->m_bNewData = true;
    return true;
  } catch (const Abort& abort) {
    if (last != 0) {
      char line[256];
      std::snprintf(line, sizeof line, "QV2: PollServerData exception=%s Line=%d hr=%d", abort.text, 6073, last);
      wxLogDebug("%s", line);
    }
  } catch (...) {
    if (last != 0) wxLogDebug("QV2: PollServerData exception Line=%d hr=%d", 6088, last);
  }
  a->m_iState = 3;
  a->m_iInitResult = CSDMToAP::TranslateResultCode(last);
  return false;
}

}  // namespace zqsdm

// Local files of a session: the downloaded descriptions and definition files
// (in the caller's folder, named from whitelisted characters, each written to
// a fresh file of its own and moved into place, so that no link planted at
// the name is followed), the paper-catalog favourites and the paper-catalog
// cache.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "core/xml/XMLParser.h"
#include "platform/os/Folders.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataTransaction.h"
#include "framework/PathUtil.h"
#include "platform/os/FileRead.h"
#include "platform/os/Settings.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

std::atomic<unsigned> g_pdlCounter{0};

const String& Location(const std::vector<CPDLFile>& list, int32_t index, const String& empty) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)].path;
  return empty;
}

void SetLocation(std::vector<CPDLFile>& list, const String& path, int32_t index, bool mark) {
  if (index < 0) return;
  if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1);
  list[static_cast<std::size_t>(index)] = CPDLFile(path, mark);
}

bool RegularFileExists(const String& path) {
  struct stat st;
  return !path.empty() && ::lstat(path.ToStdString().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Runs the download into a new private file of the target's folder and moves
// that file to the target's name (replacing whatever entry had the name, a
// link included, without following it). The download's code; a failure of
// the staging or the move is `failed`.
int StagedDownload(const String& target, int failed, const std::function<int(const String&)>& download) {
  const std::string final = target.ToStdString();
  const std::string::size_type slash = final.rfind('/');
  if (final.empty() || slash == std::string::npos) return failed;
  std::string staging = final.substr(0, slash) + "/.SDMdownload-XXXXXX";
  const int fd = ::mkstemp(&staging[0]);
  if (fd < 0) return failed;
  ::close(fd);
  int rc = download(String(staging));
  struct stat st;
  if (rc == 0 && ::lstat(staging.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (::rename(staging.c_str(), final.c_str()) != 0) rc = failed;
  }
  ::unlink(staging.c_str());  // a staging file left after a failure or a failed move
  return rc;
}

bool ReadWholeFile(const String& path, std::string& bytes) {
  return qvos::ReadWholeFile(path, bytes) == qvos::FileReadResult::kOk;
}

}  // namespace

const String& CSDMToAP::GetPPDFileLocation(int32_t index) {
  if (index >= 0 && static_cast<std::size_t>(index) < m_ppdFiles.size()) return m_ppdFiles[index].path;
  if (m_ppdFiles.size() == 1) return m_ppdFiles[0].path;
  return m_emptyLocation;
}

const String& CSDMToAP::GetPDDFileLocation(int32_t index) {
  if (index >= 0 && static_cast<std::size_t>(index) < m_pddFiles.size()) return m_pddFiles[index].path;
  if (m_ppdFiles.size() == 1 && !m_pddFiles.empty()) return m_pddFiles[0].path;
  return m_emptyLocation;
}

const String& CSDMToAP::GetSpclFileLocation(int32_t index) { return Location(m_spclFiles, index, m_emptyLocation); }
const String& CSDMToAP::GetUIConfFileLocation(int32_t index) { return Location(m_uiconfFiles, index, m_emptyLocation); }
const String& CSDMToAP::GetJobTagConfFileLocation(int32_t index) {
  return Location(m_jobtagconfFiles, index, m_emptyLocation);
}
void CSDMToAP::SetPPDFileLocation(const String& p, int32_t i, bool m) { SetLocation(m_ppdFiles, p, i, m); }
void CSDMToAP::SetPDDFileLocation(const String& p, int32_t i, bool m) { SetLocation(m_pddFiles, p, i, m); }
void CSDMToAP::SetSpclFileLocation(const String& p, int32_t i, bool m) { SetLocation(m_spclFiles, p, i, m); }
void CSDMToAP::SetUIConfFileLocation(const String& p, int32_t i, bool m) { SetLocation(m_uiconfFiles, p, i, m); }
void CSDMToAP::SetJobTagConfFileLocation(const String& p, int32_t i, bool m) {
  SetLocation(m_jobtagconfFiles, p, i, m);
}

String CSDMToAP::GetTempFolder() {
  String folder = m_szTempFolder;
  // A folder the caller does not name absolutely is the user's own downloads
  // folder (private, in the application's cache folder), never a shared one.
  if (folder.empty() || !folder.StartsWith("/")) folder = qvos::PrivateSubFolder(qvos::CacheFolder(), "Downloads");
  while (folder.length() > 1 && folder.EndsWith("/")) folder.RemoveLast();
  if (folder.empty()) return String();
  // A folder there already (the system's own temporary one) is used as it is.
  if (!wxDirExists(folder)) zqn_ap_internal_framework::EnsurePrivateFolder(folder);
  return wxDirExists(folder) ? folder : String();
}

int32_t CSDMToAP::DownloadPDLFiles(CSDMData* record, int kind) {
  if (!record) return SDM_INVALID;
  std::vector<String>& locations = kind == 0 ? record->m_ppdLocations : record->m_pddLocations;
  auto getter = [&](int32_t j) -> const String& {
    return kind == 0 ? GetPPDFileLocation(j) : GetPDDFileLocation(j);
  };
  if (!getter(0).empty()) {
    for (int32_t j = 0; j < m_iDeviceCount; ++j) {
      if (locations.size() <= static_cast<std::size_t>(j)) locations.resize(static_cast<std::size_t>(j) + 1);
      locations[static_cast<std::size_t>(j)] = getter(j);
    }
    return 0;
  }
  String folder = GetTempFolder();
  if (folder.empty()) return kind == 0 ? SDM_PPD_FAILED : SDM_PDD_MISSING;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  std::string language = record->m_szLocale.ToStdString();
  if (record->m_szLocale.CmpNoCase("en") == 0 || record->m_szLocale.CmpNoCase("en_GB") == 0) {
    String server;
    language = ap->GetDefaultLocale(record->m_szServer, server) == 0 && server == "en_GB" ? "en_GB" : "en";
  }
  const int files = kind == 1 ? 1 : m_iDeviceCount;
  for (int l = 0; l < files; ++l) {
    String path = folder + String::Format("/SDMTmp%u", g_pdlCounter.fetch_add(1)) + (kind == 1 ? ".pdd" : ".ppd");
    int32_t result = 0;
    for (const std::string& lang : {language, std::string("en")}) {
      int rc = StagedDownload(path, SDM_PPD_FAILED, [&](const String& staging) {
        FileTransferRequest request;
        request.localPath = staging.ToStdString();
        request.language = lang;
        request.pdl = kind == 1 ? "pcl" : "PPD";
        request.deviceIndex = l;
        return ap->GetPPDFile(record->m_szServer, request, true);
      });
      if (rc != 0) {
        result = SDM_PPD_FAILED;
      } else {
        if (locations.size() <= static_cast<std::size_t>(l)) locations.resize(static_cast<std::size_t>(l) + 1);
        locations[static_cast<std::size_t>(l)] = path;
        if (kind == 0) SetPPDFileLocation(path, l, true);
        else SetPDDFileLocation(path, l, true);
        result = RegularFileExists(path) ? 0 : (kind == 0 ? SDM_PPD_NOT_FOUND : SDM_PDD_MISSING);
      }
      if (result == 0 || lang == "en") break;
    }
    if (result != 0) return result;
  }
  return 0;
}

int32_t CSDMToAP::JsonDownload(CSDMData* record, const char* stem, const char* serverPath,
                               std::vector<String> CSDMData::*list, std::vector<CPDLFile>& files) {
  if (!record) return SDM_INVALID;
  if (m_iDeviceCount < 1) return 0;
  String folder = GetTempFolder();
  String server = SafeNameComponent(record->m_szServer);
  if (folder.empty() || server.empty()) return SDM_JSON_FAILED;
  const String path = folder + "/" + stem + "_" + server + ".json";
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  int32_t result = 0;
  std::vector<String>& locations = record->*list;
  for (int32_t i = 0; i < m_iDeviceCount; ++i) {
    // A host with the flag set reuses a file already there (a regular file,
    // never a link).
    const bool reuse = ap->GetStateFlag() && RegularFileExists(path);
    if (!reuse && StagedDownload(path, SDM_JSON_FAILED, [&](const String& staging) {
          return ap->TransferFile(record->m_szServer, serverPath, staging, true);
        }) != 0) {
      result = SDM_JSON_FAILED;
      continue;
    }
    if (locations.size() <= static_cast<std::size_t>(i)) locations.resize(static_cast<std::size_t>(i) + 1);
    locations[static_cast<std::size_t>(i)] = path;
    SetLocation(files, path, i, true);
    if (!RegularFileExists(path)) result = SDM_JSON_FAILED;
  }
  return result;
}

int32_t CSDMToAP::DownloadSpecialityGenericJSONFiles(CSDMData* record) {
  return JsonDownload(record, "SpecialityGenericUI", "/not-scsi0/dev0/SpecialtyTab/SpecialityGenericUI.json",
                      &CSDMData::m_spclLocations, m_spclFiles);
}
int32_t CSDMToAP::DownloadUIConfigJSONFiles(CSDMData* record) {
  return JsonDownload(record, "UIConfig", "/not-scsi0/dev0/QVUIConfig/QVUIConfiguration.json",
                      &CSDMData::m_uiconfLocations, m_uiconfFiles);
}
int32_t CSDMToAP::DownloadJobTagConfigJSONFiles(CSDMData* record) {
  return JsonDownload(record, "JobTag", "not-scsi0/OPD/TagsInfo", &CSDMData::m_jobtagconfLocations,
                      m_jobtagconfFiles);
}

int32_t CSDMToAP::DownloadPCFavoriteJSONFiles(const String& server, String& localPath) {
  String folder = GetTempFolder();
  String name = SafeNameComponent(server);
  if (folder.empty() || name.empty()) {
    localPath.clear();
    return SDM_PLAIN_FAILURE;
  }
  localPath = folder + "/PCFavorites_" + name + ".json";
  int rc = StagedDownload(localPath, SDM_PLAIN_FAILURE, [&](const String& staging) {
    return CApplicationProcessor::Instance()->TransferFile(server, "/not-scsi0/OPD/PaperCatalogFavorites.json",
                                                           staging, true);
  });
  if (rc != 0) return SDM_PLAIN_FAILURE;
  return RegularFileExists(localPath) ? 0 : SDM_PLAIN_FAILURE;
}

bool CSDMToAP::DownloadServerLogo(String& localPath) {
  localPath.clear();
  const String folder = GetTempFolder();
  const String name = SafeNameComponent(m_szServer);
  if (folder.empty() || name.empty()) return false;
  const String path = folder + "/Logo_" + name + ".bmp";
  const int rc = StagedDownload(path, SDM_PLAIN_FAILURE, [&](const String& staging) {
    return CApplicationProcessor::Instance()->TransferFile(m_szServer, "/not-scsi0/OPD/bitmaps/oemlogo2.bmp", staging,
                                                           true);
  });
  if (rc != 0 || !RegularFileExists(path)) return false;
  localPath = path;
  return true;
}

bool CSDMToAP::RefreshJobTagConfigJSONFiles() {
  std::lock_guard<std::mutex> section(InitializationLock());
  // Works on a copy and installs it, so that no reader sees the record change.
  std::unique_ptr<CSDMData> record(new CSDMData());
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    if (!m_pSDMData) return false;
    record->Assign(*m_pSDMData);
  }
  bool ok = DownloadJobTagConfigJSONFiles(record.get()) == 0;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    if (!m_pSDMData) return false;
    m_pSDMData->m_jobtagconfLocations = record->m_jobtagconfLocations;
  }
  return ok;
}

bool CSDMToAP::RefreshPCFavoriteJSONFiles() {
  std::lock_guard<std::mutex> section(InitializationLock());
  String server;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    if (!m_pSDMData) return false;
    server = m_pSDMData->m_szServer;
  }
  String path;
  return DownloadPCFavoriteJSONFiles(server, path) == 0;
}

// ---------------------------------------------------------------------------
// Paper-catalog cache

bool CSDMToAP::GetPCCacheFilePath(const String& sessionId, String& path) {
  String id = SafeNameComponent(sessionId);
  if (id.empty()) id = "default";
  path = wxPathOnly(qvos::UserConfigPath()) + "/PCCache_" + id + ".txt";
  return true;
}

bool CSDMToAP::ReadPCCacheHeader(const String& path, int32_t& checksum) {
  std::string bytes;
  if (!RegularFileExists(path) || !ReadWholeFile(path, bytes)) return false;
  wxString text;
  if (!qvtext::FromUtf8Strict(bytes.data(), bytes.size(), text)) return false;
  XMLParser parser;
  if (parser.Parse(String(text), 1) != XML_PARSE_OK || !parser.GetRoot()) return false;
  // The first "PaperCatalog" element, depth first.
  const XMLElement* found = nullptr;
  std::vector<const XMLElement*> stack{parser.GetRoot()};
  while (!stack.empty() && !found) {
    const XMLElement* e = stack.back();
    stack.pop_back();
    if (e->NameIs(L"PaperCatalog")) {
      found = e;
      break;
    }
    std::vector<const XMLElement*> children;
    for (const XMLElement* c = e->GetFirstChild(); c; c = c->GetNextSibling()) children.push_back(c);
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  if (!found || found->GetAttributes().empty()) return false;
  String value;
  int32_t read = checksum;
  if (found->GetAttribute(L"Checksum", value)) {
    // A checksum that is not a number makes the header unusable.
    std::string narrow = value.ToStdString();
    char* end = nullptr;
    long number = std::strtol(narrow.c_str(), &end, 10);
    if (narrow.empty() || *end != '\0' || number < INT32_MIN || number > INT32_MAX) return false;
    read = static_cast<int32_t>(number);
  }
  if (!found->GetAttribute(L"PCPaperSize", value) || (value != "yes" && value != "no")) return false;
  checksum = read;
  return true;
}

void CSDMToAP::ReadServerDataFile(CSDMData& record, const String& path) {
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  std::string bytes;
  if (!RegularFileExists(path) || !ReadWholeFile(path, bytes)) return;
  wxString text;
  if (!qvtext::FromUtf8Strict(bytes.data(), bytes.size(), text)) return;
  CSDMDataXMLReader reader(&record);
  reader.ReadText(String(text));
}

int CSDMToAP::WriteServerDataFile(const CSDMData& record, const String& path, int32_t mask) {
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  CSDMDataXMLWriter writer(&record);
  writer.SetOutputPath(path);
  return writer.WriteToFile(mask, -1);
}

}  // namespace zqsdm

// The imposition plug-in's operations through the server-data table, and the
// constraint question about one job.
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/qvmanager/QVUIManager.h"

using namespace qvmgr;

bool QVServer::IsImposePluginInstalled() {
  auto installed = TableEntry<zqsdm::kSlotIsImposePluginInstalled, 1>(m_pTable);
  return installed && installed(m_pTable->handle) == 0;
}

bool QVServer::OpenImposeTemplateEditor(void* parent, int32_t first, int32_t second, int64_t a, int64_t b,
                                        int32_t last) {
  auto open = TableEntry<zqsdm::kSlotImposeOpenTemplateUI, 1>(m_pTable);
  return open && open(m_pTable->handle, parent, first, second, a, b, last) == 0;
}

bool QVServer::BindImposeJob(const String& jobId) {
  auto bind = TableEntry<zqsdm::kSlotImposeSetJobHandle, 1>(m_pTable);
  if (!bind) return false;
  std::u16string id = Wide(jobId);
  return bind(m_pTable->handle, id.c_str()) == 0;
}

bool QVServer::OpenImposeEditor(const String& jobId, void* parent, int32_t a, int32_t b) {
  auto open = TableEntry<zqsdm::kSlotImposeOpenUI, 1>(m_pTable);
  if (!open || !TableEntry<zqsdm::kSlotImposeSetJobHandle, 1>(m_pTable) || !BindImposeJob(jobId)) return false;
  return open(m_pTable->handle, parent, a, b) == 0;
}

bool QVServer::EnumerateImposeTemplates(const String& jobId, const String& second, KeyValuePairList& out) {
  auto list = TableEntry<zqsdm::kSlotImposeEnumerateTemplate, 1>(m_pTable);
  if (!list) return false;
  std::u16string id = Wide(jobId), text = Wide(second);
  KeyValueArray* array = nullptr;
  if (list(m_pTable->handle, id.c_str(), text.c_str(), &array) == 0) {
    AppendKeyValueArray(array, out);
    if (!out.empty()) out[0].key = L"DefTemplateOpt";  // the plug-in's default template
  }
  FreeTableBlock(m_pTable, &array);
  return !out.empty();
}

bool QVServer::SetImposeTemplate(const String& jobId, const String& name) {
  auto set = TableEntry<zqsdm::kSlotImposeSetTemplate, 1>(m_pTable);
  if (!set || !BindImposeJob(jobId)) return false;
  std::u16string id = Wide(jobId), tmpl = Wide(name == L"DefTemplateOpt" ? String() : name);
  return set(m_pTable->handle, id.c_str(), tmpl.c_str()) == 0;
}

bool QVServer::SetImposeTemplateFolder(const String& jobId, const String& folder) {
  if (!TableEntry<zqsdm::kSlotImposeSetJobHandle, 1>(m_pTable) || !BindImposeJob(jobId)) return false;
  auto set = TableEntry<zqsdm::kSlotImposeSetCustomTemplateFolder, 9>(m_pTable);
  if (!set) return false;
  std::u16string id = Wide(jobId), path = Wide(folder);
  return set(m_pTable->handle, id.c_str(), path.c_str()) == 0;
}

// The finish-size type is the server's (the job is not asked for).
bool QVServer::GetImposeFinishSizeType(const String&) {
  auto get = TableEntry<zqsdm::kSlotImposeGetFinishSizeType, 10>(m_pTable);
  if (!get) return false;
  int32_t type = 0;
  return get(m_pTable->handle, &type) == 0;
}

bool QVServer::UploadImposeFile(const String& jobId, const String& file) {
  auto upload = TableEntry<zqsdm::kSlotImposeUploadFileToServer, 1>(m_pTable);
  if (!upload) return false;
  std::u16string id = Wide(jobId), path = Wide(file);
  return upload(m_pTable->handle, id.c_str(), path.c_str()) == 0;
}

bool QVServer::IsOptionConstrainedForJob(int32_t hostMode, const StringPair& option, int32_t job) {
  if (job < 0 || static_cast<std::size_t>(job) >= m_jobs.size() || m_models.empty() || !m_models[0]) return false;
  ZQControlInfo* model = m_models[0];
  std::vector<int> before;
  model->GetSelectedJobs(before);
  std::vector<int> selected;
  bool loaded = false;
  if (!before.empty()) {
    selected = {job};
  } else {
    // The job loaded into the model's first job as a session of that host
    // loads it.
    selected = {0};
    const uint32_t mode = static_cast<uint32_t>(hostMode);
    const QVUIManager ui(&mode);
    JobManager jobs(model, ui.GetKind());
    KeyValuePairList settings, mixedMedia;
    jobs.ApplyJobToModel(m_jobs[job], settings, mixedMedia, GetDeviceDefaults(0));
    const bool driverKind = ui.GetKind() == kHostDriver || ui.GetKind() == kHostDorAZ;
    model->SetJobValues(0, settings, mixedMedia, !driverKind);
    loaded = true;
  }
  StringPair pair(option);
  EnsureLeadingChar(pair.key, '*');
  model->SetSelectedJobs(selected);
  // The constraints in force are those of the selected job alone; a
  // session's merged jobs stay.
  bool constrained = false;
  model->IsOptionConstrainedForJobs(pair, selected, constrained);
  if (loaded) model->ResetJobSettings();
  // A session may be using the model: its selection is given back.
  model->SetSelectedJobs(before);
  return constrained;
}

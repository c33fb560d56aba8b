// The imposition plug-in's operations through the server-data table, and the
// constraint question about one job.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"

using namespace qvmgr;

bool QVServer::IsImposePluginInstalled() {
  auto installed = TableEntry<int32_t (*)(void*)>(m_pTable, kIsImposePluginInstalled, 1);
  return installed && installed(m_pTable->handle) == 0;
}

bool QVServer::OpenImposeTemplateEditor(void* parent, int32_t first, int32_t second, int64_t a, int64_t b,
                                        int32_t last) {
  auto open = TableEntry<int32_t (*)(void*, void*, int32_t, int32_t, int64_t, int64_t, int32_t)>(
      m_pTable, kImposeOpenTemplateUI, 1);
  return open && open(m_pTable->handle, parent, first, second, a, b, last) == 0;
}

bool QVServer::BindImposeJob(const String& jobId) {
  auto bind = TableEntry<int32_t (*)(void*, const QVChar16*)>(m_pTable, kImposeSetJobHandle, 1);
  if (!bind) return false;
  std::u16string id = Wide(jobId);
  return bind(m_pTable->handle, id.c_str()) == 0;
}

bool QVServer::OpenImposeEditor(const String& jobId, void* parent, int32_t a, int32_t b) {
  auto open = TableEntry<int32_t (*)(void*, void*, int32_t, int32_t)>(m_pTable, kImposeOpenUI, 1);
  if (!open || !TableEntry<void*>(m_pTable, kImposeSetJobHandle, 1) || !BindImposeJob(jobId)) return false;
  return open(m_pTable->handle, parent, a, b) == 0;
}

bool QVServer::EnumerateImposeTemplates(const String& jobId, const String& second, KeyValuePairList& out) {
  auto list = TableEntry<int32_t (*)(void*, const QVChar16*, const QVChar16*, KeyValueArray**)>(
      m_pTable, kImposeEnumerateTemplate, 1);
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
  auto set = TableEntry<int32_t (*)(void*, const QVChar16*, const QVChar16*)>(m_pTable, kImposeSetTemplate, 1);
  if (!set || !BindImposeJob(jobId)) return false;
  std::u16string id = Wide(jobId), tmpl = Wide(name == L"DefTemplateOpt" ? String() : name);
  return set(m_pTable->handle, tmpl.c_str(), id.c_str()) == 0;
}

bool QVServer::SetImposeTemplateFolder(const String& jobId, const String& folder) {
  if (!TableEntry<void*>(m_pTable, kImposeSetJobHandle, 1) || !BindImposeJob(jobId)) return false;
  auto set = TableEntry<int32_t (*)(void*, const QVChar16*, const QVChar16*)>(m_pTable,
                                                                             kImposeSetCustomTemplateFolder, 9);
  if (!set) return false;
  std::u16string id = Wide(jobId), path = Wide(folder);
  return set(m_pTable->handle, id.c_str(), path.c_str()) == 0;
}

bool QVServer::GetImposeFinishSizeType(const String& jobId) {
  auto get = TableEntry<int32_t (*)(void*, const QVChar16*)>(m_pTable, kImposeGetFinishSizeType, 10);
  if (!get) return false;
  std::u16string id = Wide(jobId);
  return get(m_pTable->handle, id.c_str()) == 0;
}

bool QVServer::UploadImposeFile(const String& file, const String& second) {
  auto upload = TableEntry<int32_t (*)(void*, const QVChar16*, const QVChar16*, int64_t)>(
      m_pTable, kImposeUploadFileToServer, 1);
  if (!upload) return false;
  std::u16string a = Wide(file), b = Wide(second);
  return upload(m_pTable->handle, a.c_str(), b.c_str(), 0) == 0;
}

bool QVServer::IsOptionConstrainedForJob(int32_t, const StringPair& option, int32_t job) {
  if (job < 0 || static_cast<std::size_t>(job) >= m_jobs.size() || m_models.empty() || !m_models[0]) return false;
  ZQControlInfo* model = m_models[0];
  std::vector<int> before;
  model->GetSelectedJobs(before);
  std::vector<int> selected;
  bool loaded = false;
  if (!before.empty()) {
    selected = {job};
  } else {
    // The job's settings over the first device's defaults, for the question only.
    selected = {0};
    std::vector<StringPair> settings(GetDeviceDefaults(0).begin(), GetDeviceDefaults(0).end());
    if (m_jobs[job]) settings.insert(settings.end(), m_jobs[job]->m_szSettings.begin(), m_jobs[job]->m_szSettings.end());
    std::vector<StringPair> rejected;
    std::map<String, std::vector<StringPair>> conflicts;
    model->ApplySettings(settings, true, false, rejected, conflicts);
    loaded = true;
  }
  StringPair pair(option);
  EnsureLeadingChar(pair.key, '*');
  model->SetSelectedJobs(selected);
  bool constrained = false;
  model->IsOptionConstrained(pair, constrained);
  if (loaded) model->ResetJobSettings();
  // A session may be using the model: its selection is given back.
  model->SetSelectedJobs(before);
  return constrained;
}

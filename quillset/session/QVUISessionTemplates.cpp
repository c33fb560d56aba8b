// Imposition templates seen from the session: the template folders, the
// plug-in's templates for a job, choosing a template for the selected jobs,
// the plug-in's windows and may-modify answer, saving a server preset, and
// the local copy of a server preset's template.
//
// A server names the template file; it becomes a local file only as one plain
// file-name component inside its folder, never through a symbolic link, and a
// copy that could not be made leaves the job's template as it was.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>

#include <wx/filename.h>

#include "platform/os/Settings.h"
#include "platform/os/Folders.h"
#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"

namespace {

const wchar_t kTemplateKey[] = L"*ZQImposeTemplate";
const wchar_t kTemplateDefault[] = L"DefTemplateOpt";
const wchar_t kTemplateCustom[] = L"CustomImposeTemplate";

std::string TemplateFsPath(const String& path) { return std::string(path.fn_str()); }

// One file name: no separator, no drive prefix, not empty and not a name
// that steps out of the folder.
bool TemplateIsPlainName(const String& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wxUniChar c : name)
    if (c == '/' || c == '\\' || c == ':' || c == 0) return false;
  return true;
}

String TemplateJoin(const String& folder, const String& name) {
  return folder.EndsWith(L"/") ? folder + name : folder + L"/" + name;
}

// A file of its own at that path; a link does not count.
bool TemplateIsFile(const String& path) {
  struct stat st;
  return lstat(TemplateFsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Nothing, or a file of its own: a place a copy may be written to.
bool TemplateMayWrite(const String& path) {
  struct stat st;
  if (lstat(TemplateFsPath(path).c_str(), &st) != 0) return true;
  return S_ISREG(st.st_mode);
}

// The canonical form of an existing path; empty when it cannot be resolved.
String TemplateCanonical(const String& path) {
  char resolved[PATH_MAX];
  if (!realpath(TemplateFsPath(path).c_str(), resolved)) return String();
  return String(resolved, wxConvFile);
}

}  // namespace

bool QVUISession::SplitFileName(const String& path, String& name) {
  if (path.empty()) return false;
  const size_t back = path.find_last_of(L'\\');
  name = back == String::npos ? path : String(path.substr(back + 1));
  if (name != path) return true;
  const size_t slash = path.find_last_of(L'/');
  name = slash == String::npos ? path : String(path.substr(slash + 1));
  return name != path;
}

bool QVUISession::GetTemplateFolder(const String& /*ignored*/, String& folder) {
  folder.clear();
  const String module = GetModuleFolder();
  if (module.empty()) return true;
  folder = module + L"/Impose3/template";
  const String canonical = TemplateCanonical(folder);
  if (!canonical.empty()) folder = canonical;
  while (folder.length() > 1 && folder.EndsWith(L"/")) folder.RemoveLast();
  return true;
}

bool QVUISession::GetPresetTemplateFolder(String& folder) {
  folder.clear();
  // Made privately when missing; the folder itself is never a link.
  const String path = qvos::PrivateSubFolder(qvos::RoamingFolder(), "ImposePresetTemplates");
  if (path.empty()) return false;
  folder = TemplateCanonical(path);
  return !folder.empty();
}

bool QVUISession::GetImposeTemplates(int32_t job, const String& logicalPrinter, KeyValuePairList& templates) const {
  if (!m_pServer) return false;
  const String id = m_pJobManager->GetJob(job) ? m_pJobManager->GetJobID(job) : String();
  const bool listed = m_pServer->EnumerateImposeTemplates(id, logicalPrinter, templates);
  if (!SelectedJobs().empty() && HasCustomImposition(0))
    templates.insert(templates.begin(), StringPair(kTemplateCustom, TranslateLabel(L"Custom Imposition")));
  return listed;
}

String QVUISession::GetLogicalPrinter(String& text) const {
  text.clear();
  const std::vector<int> jobs = SelectedJobs();
  if (!jobs.empty())
    if (QVJob* record = m_pJobManager->GetJob(jobs.front())) text = record->GetLogicalPrinterName();
  return text;
}

bool QVUISession::IsTemplateAvailable(const String& fileName) const {
  const std::vector<int> jobs = SelectedJobs();
  String printer;
  GetLogicalPrinter(printer);
  KeyValuePairList templates;
  GetImposeTemplates(jobs.empty() ? -1 : jobs.front(), printer, templates);
  const String stem = fileName.length() < 4 ? fileName : String(fileName.Left(fileName.length() - 4));
  for (const StringPair& t : templates)
    if (t.value == stem) return true;
  return false;
}

void QVUISession::ApplyImposeTemplate(const String& key) {
  if (GetHostKind() == kHostVKR || !m_pServer || !m_pControlInfo || !m_pServer->IsImposePluginInstalled() ||
      !IsImpositionHost())
    return;
  const std::vector<int> jobs = SelectedJobs();
  if (key.empty()) {
    m_pJobManager->ClearImposeSettings(jobs);
  } else if (key == kTemplateCustom) {
    // The plug-in may move the catalog choice; it is given back.
    String catalogId;
    m_pControlInfo->GetCurrentValue(L"*ZQPCMID", catalogId);
    for (int job : jobs)
      if (!m_pServer->GetServerKey().empty() && m_pJobManager->GetJob(job))
        m_pServer->SetImposeTemplate(m_pJobManager->GetJobID(job), key);
    m_pControlInfo->SetCurrentValue(L"*ZQPCMID", catalogId);
  }
  m_pControlInfo->SetCurrentValue(kTemplateKey, key);
  m_pJobManager->RefreshJobs(jobs);
  if (QVSessionFrame* frame = GetMainUI()) frame->RefreshAfterTemplate();
}

bool QVUISession::SetCustomTemplateFolder(const String& folder) {
  if (GetHostKind() == kHostVKR || !m_pServer || !m_pServer->IsImposePluginInstalled() || !IsImpositionHost() ||
      !m_pJobManager || m_pServer->GetServerKey().empty())
    return false;
  const std::vector<int> jobs = SelectedJobs();
  if (jobs.empty() || !m_pJobManager->GetJob(jobs.front())) return false;
  return m_pServer->SetImposeTemplateFolder(m_pJobManager->GetJobID(jobs.front()), folder);
}

bool QVUISession::OpenImposeTemplateUI(void* window, const std::pair<int32_t, int32_t>& numbers, const String& text,
                                       const std::vector<String>& list, int32_t flag) {
  if (!m_pServer || m_pServer->GetServerKey().empty()) return false;
  // The plug-in reads wide texts: the text, and the list as pointers ended
  // by one empty text.
  const std::u16string wideText = qvtext::ToUtf16(text);
  std::vector<std::u16string> texts;
  for (const String& item : list) texts.push_back(qvtext::ToUtf16(item));
  static const QVChar16 kEnd[] = {0};
  std::vector<const QVChar16*> pointers;
  for (const std::u16string& item : texts) pointers.push_back(item.c_str());
  if (!pointers.empty()) pointers.push_back(kEnd);
  const int64_t textArgument = static_cast<int64_t>(reinterpret_cast<intptr_t>(wideText.c_str()));
  const int64_t listArgument =
      pointers.empty() ? 0 : static_cast<int64_t>(reinterpret_cast<intptr_t>(pointers.data()));
  return m_pServer->OpenImposeTemplateEditor(window, numbers.first, numbers.second, textArgument, listArgument, flag);
}

bool QVUISession::OpenImposeUI(int32_t job, void* window, int32_t first, int32_t second) {
  if (!m_pServer || m_pServer->GetServerKey().empty() || !m_pJobManager->GetJob(job)) return false;
  return m_pServer->OpenImposeEditor(m_pJobManager->GetJobID(job), window, first, second);
}

bool QVUISession::CanModifyImposeJob(int32_t job) {
  if (!m_pServer || m_pServer->GetServerKey().empty() || !m_pJobManager || !m_pJobManager->GetJob(job)) return false;
  if (!m_pJobManager->IsImposeCanModifyJobUpdated(job))
    m_pJobManager->SetImposeCanModifyJob(job, m_pServer->GetImposeFinishSizeType(m_pJobManager->GetJobID(job)));
  return m_pJobManager->ImposeCanModifyJob(job);
}

void QVUISession::SaveServerPreset(const String& name) {
  if (!m_pServer) return;
  HandJobListToServer();
  const std::vector<int> jobs = SelectedJobs();
  if (jobs.size() == 1) m_pServer->SaveServerPreset(jobs.front(), name, m_pControlInfo);
}

// ---- a server preset's template as a local file -------------------------------------------

bool QVUISession::DownloadTemplateCopy(const String& serverFile, const String& path) const {
  if (!m_pServer || !TemplateMayWrite(path)) return false;
  return m_pServer->GetServerPresetFile(serverFile, path) == 0 && TemplateIsFile(path);
}

bool QVUISession::ResolvePresetImposeTemplate(const String& name, KeyValuePairList& impose) {
  const String key(String(kTemplateKey).Mid(1));
  const String value = FindPairValue(impose, key);
  if (value.empty() || value.CmpNoCase(kTemplateDefault) == 0) return true;
  String file;
  SplitFileName(value, file);
  if (!TemplateIsPlainName(file)) return false;
  String library;
  GetTemplateFolder(String(), library);
  const bool offered = IsTemplateAvailable(file);
  if (library.empty()) return true;
  const String own = TemplateJoin(library, file);
  if (TemplateIsFile(own)) {
    SetPairValue(impose, StringPair(key, own));
    return true;
  }
  String folder;
  if (!GetPresetTemplateFolder(folder)) return true;
  if (!SetCustomTemplateFolder(folder)) return false;
  const String copy = TemplateJoin(folder, file);
  if (TemplateIsFile(copy) && value == copy) return true;
  // A template the job offers as well is kept under a marked name.
  const String marked = TemplateJoin(folder, L"#" + file);
  if (offered && TemplateIsFile(marked)) {
    SetPairValue(impose, StringPair(key, marked));
    return true;
  }
  if (!DownloadTemplateCopy(name, copy)) return false;
  String result = copy;
  if (offered) {
    if (!TemplateMayWrite(marked) || std::rename(TemplateFsPath(copy).c_str(), TemplateFsPath(marked).c_str()) != 0)
      return false;
    result = marked;
  }
  SetPairValue(impose, StringPair(key, result));
  if (QVSessionFrame* frame = GetMainUI())
    if (QVSessionLayoutControls* layout = frame->GetLayoutControls()) layout->ReloadTemplates();
  return true;
}

bool QVUISession::ApplyServerPresetTemplate(int32_t job, const String& serverFile) {
  if (m_pJobManager->IsPresetNameChanged(job)) return true;
  String value;
  m_pJobManager->GetServerPresetTemplate(job, value);
  if (value.empty() || value.CmpNoCase(kTemplateDefault) == 0) return true;
  return InstallPresetTemplate(value, serverFile);
}

bool QVUISession::InstallPresetTemplate(const String& templateValue, const String& serverFile) {
  String file;
  SplitFileName(templateValue, file);
  if (!TemplateIsPlainName(file)) return false;
  String library;
  GetTemplateFolder(String(), library);
  if (library.empty()) return true;
  const String own = TemplateJoin(library, file);
  if (TemplateIsFile(own) && templateValue == own) return true;
  String folder;
  if (!GetPresetTemplateFolder(folder)) return true;
  if (!SetCustomTemplateFolder(folder)) return false;
  const String copy = TemplateJoin(folder, file);
  if (TemplateIsFile(copy) && templateValue == copy) return true;
  if (!DownloadTemplateCopy(serverFile, copy)) return false;
  if (QVSessionFrame* frame = GetMainUI())
    if (QVSessionLayoutControls* layout = frame->GetLayoutControls()) layout->ReloadTemplates();
  if (m_pControlInfo) m_pControlInfo->SetCurrentValue(kTemplateKey, copy);
  return true;
}

// The imposition plug-in's binding: the process-wide library record, the
// instance a server session holds, the operations over it and the
// server-data table's imposition entries (through SDMImposeOperations).
#include <wx/app.h>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/window.h>

#include "framework/DialogResult.h"
#include "platform/layoutcore/include/layoutcore/layoutcore.h"
#include "platform/os/Module.h"
#include "platform/text/Utf16.h"
#include "qv2/qv2.h"
#include "quillset/wrappers/QVWSession.h"
#include "serverdatamanager/zqsdm/SDMExports.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace qvwxw {

namespace {

// Holds the plug-in library and the entry points looked up in it as one unit. The pointers are
// usable only while the library stays loaded, so Load fills them together and Clear drops them
// together. Every entry point but SetImposeUnit is required: if one is missing, the whole library
// is let go again.
struct ImposeDll {
  qvos::DynamicLibrary library;
  ImposeCreateInstanceFn m_pImposeCreateInstance = nullptr;
  ImposeDeleteInstanceFn m_pImposeDeleteInstance = nullptr;
  ImposeSetQVJobHandleFn m_pImposeSetQVJobHandle = nullptr;
  ImposeOpenTemplateUIFn m_pImposeOpenTemplateUI = nullptr;
  ImposeOpenUIFn m_pImposeOpenUI = nullptr;
  ImposeEnumerateTemplateFn m_pImposeEnumerateTemplate = nullptr;
  ImposePopulateTemplateFn m_pImposePopulateTemplate = nullptr;
  ImposeGetTemplateFn m_pImposeGetTemplate = nullptr;
  ImposeSetTemplateFn m_pImposeSetTemplate = nullptr;
  SetImposeUnitFn m_pSetImposeUnit = nullptr;
  ImposeUploadFileToServerFn m_pImposeUploadFileToServer = nullptr;
  ImposeSetCustomTemplateFolderFn m_pImposeSetCustomTemplateFolder = nullptr;
  ImposeCanModifyJobFn m_pImposeCanModifyJob = nullptr;

  // The pointers are nulled along with the unload because they would otherwise point into unmapped
  // code. A null pointer is also what makes IMPOSE_BOUND answer false for a session that still
  // holds an instance.
  void Clear() {
    library.Unload();
    m_pImposeCreateInstance = nullptr;
    m_pImposeDeleteInstance = nullptr;
    m_pImposeSetQVJobHandle = nullptr;
    m_pImposeOpenTemplateUI = nullptr;
    m_pImposeOpenUI = nullptr;
    m_pImposeEnumerateTemplate = nullptr;
    m_pImposePopulateTemplate = nullptr;
    m_pImposeGetTemplate = nullptr;
    m_pImposeSetTemplate = nullptr;
    m_pSetImposeUnit = nullptr;
    m_pImposeUploadFileToServer = nullptr;
    m_pImposeSetCustomTemplateFolder = nullptr;
    m_pImposeCanModifyJob = nullptr;
  }

  // The pointer type is deduced from the field, so a field declared with the wrong function type
  // would still bind by name. The field is overwritten even when the lookup fails, which leaves it
  // null.
  template <typename F>
  bool Bind(F& field, const char* name) {
    field = library.Function<F>(name);
    if (!field) wxLogDebug("layoutcore: no entry point %s", name);
    return field != nullptr;
  }

  bool BindEntryPoints() {
    // The chain stops at the first missing name, so the later fields may not have been looked up
    // when this returns false. Load then calls Clear rather than keep a partly bound record.
    if (!Bind(m_pImposeCreateInstance, "ImposeCreateInstance") ||
        !Bind(m_pImposeDeleteInstance, "ImposeDeleteInstance") ||
        !Bind(m_pImposeSetQVJobHandle, "ImposeSetQVJobHandle") ||
        !Bind(m_pImposeOpenTemplateUI, "ImposeOpenTemplateUI") || !Bind(m_pImposeOpenUI, "ImposeOpenUI") ||
        !Bind(m_pImposeEnumerateTemplate, "ImposeEnumerateTemplate") ||
        !Bind(m_pImposePopulateTemplate, "ImposePopulateTemplate") ||
        !Bind(m_pImposeGetTemplate, "ImposeGetTemplate") || !Bind(m_pImposeSetTemplate, "ImposeSetTemplate") ||
        !Bind(m_pImposeUploadFileToServer, "ImposeUploadFileToServer") ||
        !Bind(m_pImposeSetCustomTemplateFolder, "ImposeSetCustomTemplateFolder") ||
        !Bind(m_pImposeCanModifyJob, "ImposeCanModifyJob"))
      return false;
    // Looked up outside the chain because a plug-in without this entry point is still accepted.
    // The field stays null then, and ImposeOpenTemplateUI tests it before the call.
    m_pSetImposeUnit = library.Function<SetImposeUnitFn>("SetImposeUnit");
    return true;
  }
};

// One record, built at first use, serves every server session in the process. Unloading through
// one caller therefore unbinds the entry points for the others too.
ImposeDll& Dll() {
  static ImposeDll dll;
  return dll;
}

// An entry point met unbound (only after the library was unloaded under a
// live instance) is reported and the call answers as failed.
#define IMPOSE_BOUND(name)                                                                            \
  (Dll().m_p##name != nullptr ||                                                                       \
   (wxTheAssertHandler ? (wxOnAssert("serverdatamanager/qvwxw/qvwserver", __LINE__, "ImposeDll::" #name, \
                                     "m_p" #name " != 0", wxString()),                                    \
                          false)                                                                       \
                       : false))

// Returns a new string. Callers keep it in a named local, because the pointer that L takes from it
// must last through the plug-in call.
std::u16string U16(const String& text) { return qvtext::ToUtf16(text); }

String FromLayout(const LayoutChar16* text) { return qvtext::FromUtf16(reinterpret_cast<const QVChar16*>(text)); }

// The parent window of the template window open now: the only window the
// plug-in's callback may name. The window answers after the open call has
// returned (it stays up until its owner closes it), so the parent stays
// named until another template window opens or the parent goes.
void* g_templateWindow = nullptr;

// Passing null only clears the name. The handler compares the event's object because destroy
// events of child windows travel up to the parent as well, and it compares the global so that the
// end of an earlier window does not wipe a newer name.
void NameTemplateWindow(void* window) {
  g_templateWindow = window;
  if (!window) return;
  wxWindow* w = static_cast<wxWindow*>(window);
  w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == w && g_templateWindow == w) g_templateWindow = nullptr;
  });
}

// The pointer is compared with the named window before it is cast or used, so a window that has
// gone, or one that was not named, is not touched. The return value depends on the id alone: 1 for
// ID_DIALOG_OK and 0 otherwise, whether or not an event was posted.
uint8_t ImposeTemplateUICallback(void* window, void*, int32_t id, int32_t value) {
  if (window && window == g_templateWindow) {
    wxWindow* w = static_cast<wxWindow*>(window);
    if (w->GetParent()) {
      // QueueEvent takes ownership of the heap event, so it is not deleted here. Queuing also
      // means that the parent handles it later from its event loop, not inside the plug-in's call.
      wxCommandEvent* event = new wxCommandEvent(wxEVT_BUTTON, id);
      event->SetInt(value);
      event->SetExtraLong(1);  // from the plug-in
      w->GetParent()->GetEventHandler()->QueueEvent(event);
    }
  }
  return id == ID_DIALOG_OK ? 1 : 0;
}

struct ImposeTemplateInfo {
  String texts[3];
  uint8_t flags[3];
};

// Copies the strings and flags into the vector passed as context, so the list does not depend on
// the record after the callback returns. A null context or record adds nothing and gets the same
// answer, 1.
uint8_t CollectImposeTemplate(void* context, const LayoutTemplateRecord* record) {
  if (!context || !record) return 1;
  ImposeTemplateInfo info;
  for (int i = 0; i < 3; ++i) {
    info.texts[i] = FromLayout(record->texts[i]);
    info.flags[i] = record->flags[i];
  }
  static_cast<std::vector<ImposeTemplateInfo>*>(context)->push_back(info);
  return 1;
}

// The pairs as a server-data allocator array (the plug-in reads it during
// the call only).
KeyValueArray* SdmArray(const KeyValuePairList& list) {
  // Stays null if the conversion produces no array, which callers test before the plug-in call.
  // The caller owns the result and returns it with SDMFreeTyped.
  KeyValueArray* array = nullptr;
  zqsdm::ToKeyValueArray(list, &array);
  return array;
}

// Reinterprets the array in place without copying it. The assertion compares sizes only, so the
// order and types of the fields in the two structs must also be kept equal by hand.
const LayoutKeyValueArray* AsLayout(const KeyValueArray* array) {
  static_assert(sizeof(LayoutKeyValueArray) == sizeof(KeyValueArray), "same array layout");
  return reinterpret_cast<const LayoutKeyValueArray*>(array);
}

// The result points into the given string and is good only while that string lives unchanged.
const LayoutChar16* L(const std::u16string& text) { return reinterpret_cast<const LayoutChar16*>(text.c_str()); }

}  // namespace

namespace impose {

String GetImposePluginPath() { return zqsdm::ImposePluginModulePath(); }

// A second call with the library loaded answers 0 at once. A failed attempt leaves nothing loaded,
// so the next call starts over with the path.
int32_t Load() {
  ImposeDll& dll = Dll();
  if (dll.library.IsLoaded()) return 0;
  const String path = GetImposePluginPath();
  // Only a configured absolute path to an existing file is ever loaded.
  if (path.empty() || !wxFileName::FileExists(path)) return QVW2_FAILED;
  if (!dll.library.Load(path)) return QVW2_FAILED;
  if (!dll.BindEntryPoints()) dll.Clear();
  // Asks the library again because the Clear above may just have unloaded it after a failed
  // binding.
  return dll.library.IsLoaded() ? 0 : QVW2_FAILED;
}

bool IsLoaded() { return Dll().library.IsLoaded(); }
// Instances held by sessions are not deleted first. Their later calls stop at IMPOSE_BOUND, and
// ImposeDeleteInstance then just forgets the pointer.
void Unload() { Dll().Clear(); }
bool HasSetImposeUnit() { return Dll().m_pSetImposeUnit != nullptr; }

}  // namespace impose

// Loads the library and makes the instance on first need, then counts one reference per successful
// call, each to be given back through ImposeDeleteInstance. Starting from none, the first call
// gives created = true and a count of 1, the second created = false and a count of 2. A failure
// adds no reference.
bool CQVWServer::ImposeCreateInstance(bool* created) {
  if (created) *created = false;
  if (!m_instance && impose::Load() == 0 && IMPOSE_BOUND(ImposeCreateInstance)) {
    m_instance = Dll().m_pImposeCreateInstance();
    if (created) *created = m_instance != nullptr;
  }
  if (!m_instance) return false;
  ++m_references;
  return true;
}

// Does nothing at a count of zero, so a surplus call cannot drive it negative. The last release
// deletes the instance and forgets the selected job, because a new instance has to be told its job
// again.
void CQVWServer::ImposeDeleteInstance() {
  if (m_references <= 0) return;
  if (--m_references == 0 && m_instance) {
    if (impose::IsLoaded() && IMPOSE_BOUND(ImposeDeleteInstance)) Dll().m_pImposeDeleteInstance(m_instance);
    m_instance = nullptr;
    m_selectedJob.clear();
  }
}

int32_t CQVWServer::ImposeDeleteAllInstances() {
  while (m_references > 0) ImposeDeleteInstance();
  // References taken without an instance (BeforeOpenUI) leave none behind.
  if (m_instance && impose::IsLoaded() && IMPOSE_BOUND(ImposeDeleteInstance)) Dll().m_pImposeDeleteInstance(m_instance);
  m_instance = nullptr;
  return 0;
}

// On success the caller holds one more reference. The operations below release it when done, while
// SetJobHandle keeps it, which leaves an instance in place for the UI calls that do not create
// one.
int32_t CQVWServer::ImposeSelectJob(const String& job) {
  bool created = false;
  if (!ImposeCreateInstance(&created)) return QVW2_FAILED;
  // The plug-in is told the job only when it changes or the instance is new. A new instance knows
  // no job yet, so an equal name is not enough to skip the call.
  if (!created && job == m_selectedJob) return 0;
  if (!IMPOSE_BOUND(ImposeSetQVJobHandle)) return QVW2_FAILED;
  const std::u16string text = U16(job);
  Dll().m_pImposeSetQVJobHandle(m_instance, m_entries, L(text), 1);
  m_selectedJob = job;
  return 0;
}

// Neither creates an instance nor counts a reference; without an instance it quietly does nothing.
// Unlike ImposeSelectJob it sends the job even if it is unchanged, and with 0 as the last argument
// instead of 1.
void CQVWServer::BindJob(const String& job) {
  if (!m_instance || !IMPOSE_BOUND(ImposeSetQVJobHandle)) return;
  const std::u16string text = U16(job);
  Dll().m_pImposeSetQVJobHandle(m_instance, m_entries, L(text), 0);
  m_selectedJob = job;
}

// Answers 7110 if the job cannot be selected and 7421 if the entry point is unbound. The plug-in
// reports success as non-zero, which is turned round here into 0. The reference from
// ImposeSelectJob is released after the call, so the instance goes too if nobody else holds it.
int32_t CQVWServer::ImposeSetTemplate(const String& job, const String& name) {
  if (ImposeSelectJob(job) != 0) return 7110;
  int32_t answer = 7421;
  if (m_instance && IMPOSE_BOUND(ImposeSetTemplate)) {
    const std::u16string text = U16(name);
    answer = Dll().m_pImposeSetTemplate(m_instance, L(text), 0) ? 0 : QVW2_FAILED;
  }
  ImposeDeleteInstance();
  return answer;
}

int32_t CQVWServer::ImposeSetCustomTemplateFolder(const String& job, const String& folder) {
  if (ImposeSelectJob(job) != 0) return 7110;
  int32_t answer = 7421;
  if (m_instance && IMPOSE_BOUND(ImposeSetCustomTemplateFolder)) {
    const std::u16string text = U16(folder);
    answer = Dll().m_pImposeSetCustomTemplateFolder(m_instance, L(text)) ? 0 : QVW2_FAILED;
  }
  ImposeDeleteInstance();
  return answer;
}

int32_t CQVWServer::ImposeUploadFileToServer(const String& job, int64_t file) {
  if (ImposeSelectJob(job) != 0) return 7110;
  int32_t answer = 7421;
  // An empty job is not uploaded and leaves the answer at 7421.
  if (m_instance && !job.empty() && IMPOSE_BOUND(ImposeSetQVJobHandle) && IMPOSE_BOUND(ImposeUploadFileToServer)) {
    const std::u16string text = U16(job), key = u"ZQImposeTemplate";
    // The job is sent again here because ImposeSelectJob leaves out the call when the job was
    // already selected.
    Dll().m_pImposeSetQVJobHandle(m_instance, m_entries, L(text), 1);
    answer = Dll().m_pImposeUploadFileToServer(m_instance, L(key), file) ? 0 : QVW2_FAILED;
  }
  ImposeDeleteInstance();
  return answer;
}

int32_t CQVWServer::ImposeApplySettings(const String& job, const KeyValuePairList& settings) {
  if (ImposeSelectJob(job) != 0) return 7110;
  // The starting answer is QVW2_FAILED, not the 7421 of the neighbouring operations, so an unbound
  // entry point and a failed conversion look the same to the caller.
  int32_t answer = QVW2_FAILED;
  if (m_instance && IMPOSE_BOUND(ImposePopulateTemplate)) {
    KeyValueArray* array = SdmArray(settings);
    if (array) answer = Dll().m_pImposePopulateTemplate(m_instance, AsLayout(array)) ? 0 : QVW2_FAILED;
    zqsdm::SDMFreeTyped(array);
  }
  ImposeDeleteInstance();
  return answer;
}

int32_t CQVWServer::ImposeEnumerateTemplate(const String& job, const String& selection, KeyValuePairList* out) {
  if (ImposeSelectJob(job) != 0) return 7110;
  int32_t answer = 7421;
  if (m_instance && IMPOSE_BOUND(ImposeEnumerateTemplate)) {
    std::vector<ImposeTemplateInfo> found;
    const std::u16string text = U16(selection);
    // An empty selection is passed as null, not as an empty string. The vector is filled by
    // CollectImposeTemplate while this call runs.
    const bool listed = Dll().m_pImposeEnumerateTemplate(m_instance, selection.empty() ? nullptr : L(text),
                                                          &CollectImposeTemplate, &found) != 0;
    // A false answer counts as failure only when no selection was given. With a selection, an
    // unsuccessful listing still gives 0, and the list simply gains whatever was collected.
    answer = selection.empty() && !listed ? QVW2_FAILED : 0;
    if (out)
      for (const ImposeTemplateInfo& info : found) out->push_back({info.texts[0], info.texts[1]});
  }
  ImposeDeleteInstance();
  return answer;
}

// Works only on an instance that already exists, for example one kept by SetJobHandle, and leaves
// the reference count alone.
int32_t CQVWServer::ImposeOpenUI(void* parent, int32_t first, int32_t second) {
  if (!m_instance || !IMPOSE_BOUND(ImposeOpenUI)) return QVW2_FAILED;
  return Dll().m_pImposeOpenUI(m_instance, first, second, parent) ? 0 : QVW2_FAILED;
}

int32_t CQVWServer::ImposeOpenTemplateUI(void* parent, int32_t first, int32_t second, int64_t a, int64_t b,
                                         int32_t unit) {
  if (!m_instance || !IMPOSE_BOUND(ImposeOpenTemplateUI)) return QVW2_FAILED;
  // The unit is set before the window opens and is skipped if the plug-in has no such entry point.
  if (Dll().m_pSetImposeUnit) Dll().m_pSetImposeUnit(m_instance, unit);
  LayoutWindowCallbacks block;
  block.callback = &ImposeTemplateUICallback;
  block.window = parent;
  block.nativeHandle = nullptr;
#ifdef __WXGTK__
  if (parent) block.nativeHandle = reinterpret_cast<void*>(static_cast<wxWindow*>(parent)->GetHandle());
#endif
  const int32_t values[2] = {first, second};
  void* previous = g_templateWindow;
  // The parent is named before the call because the callback may arrive while it runs. Skipping an
  // unchanged parent avoids binding a further destroy handler to the same window.
  if (parent != previous) NameTemplateWindow(parent);
  const bool ok = Dll().m_pImposeOpenTemplateUI(m_instance, &block, values, a, b) != 0;
  // No window opened: the earlier one, if any, stays the one named.
  if (!ok && parent != previous) NameTemplateWindow(previous);
  return ok ? 0 : QVW2_FAILED;
}

// Opens a settings session if there is a handle (-1 means none), hands the job and the output
// setting to the plug-in, and closes the session again. QVW2_FAILED means no instance could be
// had; the plug-in's own answers are not passed on.
int32_t CQVWServer::ImposePopulateTemplate(const String& jobId, const String& output) {
  KeyValuePairList list{{"Imp_Flatten_PDF", output}};
  if (!ImposeCreateInstance(nullptr)) return QVW2_FAILED;
  if (m_qvHandle != -1) {
    int32_t index = m_sessionIndex;
    QVCreateUISession(static_cast<uint64_t>(m_qvHandle.load()), &index);
    m_sessionIndex = index;
  }
  KeyValueArray* array = SdmArray(list);
  if (array && IMPOSE_BOUND(ImposeSetQVJobHandle) && IMPOSE_BOUND(ImposePopulateTemplate)) {
    const std::u16string id = U16(jobId);
    Dll().m_pImposeSetQVJobHandle(m_instance, m_entries, L(id), 0);
    Dll().m_pImposePopulateTemplate(m_instance, AsLayout(array));
  }
  zqsdm::SDMFreeTyped(array);
  if (m_sessionIndex >= 0) QV1_1DeleteUISession(m_sessionIndex);
  // Back to -1 so that ForwardIndex no longer names the session just deleted.
  m_sessionIndex = -1;
  ImposeDeleteInstance();
  return 0;
}

// Selects no job: the pairs go to whatever the instance has. The answer is 0 once an array was
// handed over, and QVW2_FAILED for an empty list.
int32_t CQVWServer::ImposePDFFiles(const KeyValuePairList& files) {
  if (!ImposeCreateInstance(nullptr)) return QVW2_FAILED;
  int32_t answer = QVW2_FAILED;
  if (!files.empty() && IMPOSE_BOUND(ImposePopulateTemplate)) {
    KeyValueArray* array = SdmArray(files);
    if (array) {
      Dll().m_pImposePopulateTemplate(m_instance, AsLayout(array));
      answer = 0;
    }
    zqsdm::SDMFreeTyped(array);
  }
  ImposeDeleteInstance();
  return answer;
}

namespace {

bool IsDropwellApplication() {
  String name = wxAppConsole::GetInstance() ? wxAppConsole::GetInstance()->GetAppName() : String();
  // Used when there is no application object or it has no name: the executable's file name without
  // folder or extension.
  if (name.empty()) name = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetName();
  // Whole names only: a program whose name merely holds the letters is not it.
  return name == "Dropwell" || name == "Dropwells" || name == "DW";
}

}  // namespace

// Refuses only when three things hold together: the job has a positive finish-size setting, the
// program is not one of the named ones, and the server version is below 13. Text "12.1" reads as
// 12 and is refused, "13" passes. Without settings the job may be modified; without a readable
// version it counts as 0.
int32_t CQVWServer::CheckImposeCanModifyJob(const String& job) {
  long version = 0;
  QVChar16* text = nullptr;
  if (m_sdmHandle && SDMGetServerInfo(m_sdmHandle, 18, &text) && text) {
    const String value = qvtext::FromUtf16(text);
    // At most nine digits are taken, since 999999999 still fits a 32-bit long.
    size_t digits = 0;
    while (digits < value.length() && digits < 9 && value[digits] >= '0' && value[digits] <= '9') ++digits;
    if (digits) value.Left(digits).ToLong(&version);
  }
  zqsdm::SDMFreeTyped(text);
  bool finishSize = false;
  KeyValueArray* settings = nullptr;
  const std::u16string id = U16(job);
  if (m_sessionIndex >= 0 && QV2GetQuillset(m_sessionIndex, id.c_str(), &settings) == 0 && settings) {
    const String target = "ZQImpFinishSizeType";
    for (uint64_t i = 0; i < settings->count; ++i) {
      const String key = qvtext::FromUtf16(settings->pairs[i].key);
      // The key may be the full name or a tail of it, so "ImpFinishSizeType" matches too. Empty
      // keys are excluded because every string ends with the empty one. The first match decides.
      if (!key.empty() && target.EndsWith(key)) {
        long n = 0;
        finishSize = String(qvtext::FromUtf16(settings->pairs[i].value)).ToLong(&n) && n > 0;
        break;
      }
    }
  }
  // This array came from the settings library and goes back through its own free call, while the
  // version text above belongs to the server-data allocator.
  if (settings) QV1_1Free(reinterpret_cast<void**>(&settings));
  return finishSize && !IsDropwellApplication() && version < 13 ? QVW2_FAILED : 0;
}

// ---- the server-data table's imposition entries ------------------------------

int32_t CQVWServer::SetJobHandle(const String& jobFile) { return ImposeSelectJob(jobFile); }

int32_t CQVWServer::OpenTemplateUI(void* window, int32_t first, int32_t second, int64_t a, int64_t b, int32_t last) {
  return ImposeOpenTemplateUI(window, first, second, a, b, last);
}

int32_t CQVWServer::OpenUI(void* window, int32_t a, int32_t b) { return ImposeOpenUI(window, a, b); }

int32_t CQVWServer::EnumerateTemplates(const String& jobId, const String& text, KeyValuePairList& out) {
  return ImposeEnumerateTemplate(jobId, text, &out);
}

int32_t CQVWServer::SetTemplate(const String& jobId, const String& name) { return ImposeSetTemplate(jobId, name); }

// The file argument reaches the plug-in unchanged: the caller's own address.
int32_t CQVWServer::UploadFile(const String& jobId, const QVChar16* file) {
  return ImposeUploadFileToServer(jobId, reinterpret_cast<int64_t>(file));
}

int32_t CQVWServer::SetCustomTemplateFolder(const String& jobId, const String& folder) {
  return ImposeSetCustomTemplateFolder(jobId, folder);
}

int32_t CQVWServer::GetFinishSizeType(int32_t* out) {
  // Judges the job selected last, which is empty after the last instance reference was released.
  const int32_t answer = CheckImposeCanModifyJob(m_selectedJob);
  if (out) *out = answer == 0 ? 0 : 1;
  return answer;
}

}  // namespace qvwxw

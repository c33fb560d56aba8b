// The main window's presets control: made for the window's header, its local
// presets read from the user's presets file.
#include <algorithm>
#include <memory>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/presets/QVDlgPresets.h"
#include "quillset/ui/presets/QVPresetBase.h"

namespace {

std::unique_ptr<QVPresetsControl> MakeFramePresets(QVFrameBase& frame, wxWindow* parent) {
  QVUISession* session = GetUISession(frame.GetSessionIndex());
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  String path;
  if (session && session->GetResourceManager()) path = session->GetResourceManager()->GetPresetsPath();
  auto presets = std::make_unique<QVPresets>(frame.GetSessionIndex(), path, true);
  const int width = std::min(38 * parent->GetCharWidth() + 6, parent->FromDIP(250));
  CreatePresetChoiceCtrl(presets.get(), parent, wxID_ANY, wxDefaultPosition, wxSize(width, -1));
  QVFrameBase* window = &frame;
  presets->showNotice = [window](const String& text) {
    window->ShowPrintWarningIcon(false);
    if (!text.empty()) window->ShowPrintWarning(text);
  };
  presets->parentWindow = [window]() -> wxWindow* { return window->GetFrameWindow(); };
  presets->manageDialog = [](QVPresetBase& owner, wxWindow* parent, const String& name) {
    QVDlgPresets dialog(owner.GetSessionIndex(), parent, &owner, Translate(L"Manage Local Presets"), name);
    dialog.CentreOnParent();
    dialog.ShowModal();
    return dialog.HavePresetsChanged();
  };
  // Each window reads the presets file again into the model's presets: what
  // another window saved since is listed too. A file that does not read is
  // told once the window runs.
  if (model && !presets->RefreshLocalPresets()) {
    QVPresetBase* told = presets.get();
    presets->GetChoice()->CallAfter([told] { told->TellUnreadableFile(); });
  }
  presets->FillPresetList(String(), false);
  return presets;
}

}  // namespace

void InstallPresetsControl() { SetPresetsControlMaker(&MakeFramePresets); }

#include "serverdatamanager/zqsdm/ui/SDMConnectionLost.h"

#include <wx/dialog.h>
#include <wx/window.h>

#include "platform/os/Prompt.h"
#include "quillset/uitext/Translate.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

void ShowConnectionLostNotice() {
  // The job-settings windows, most specific first.
  static const int kWindowIds[] = {40004, 40003, 40002, 40001};
  wxWindow* window = nullptr;
  for (int id : kWindowIds)
    if ((window = wxWindow::FindWindowById(id)) != nullptr) break;
  if (!window) return;
  qvos::ShowPrompt(Translate("Quillset lost the Tolva Server connection.\nThe application will now exit without saving changes."),
                   "Quillset", wxOK | wxICON_ERROR, window);
  if (auto* dialog = dynamic_cast<wxDialog*>(window))
    if (dialog->IsModal()) dialog->EndModal(kConnectionLostResult);
}

namespace {
// Linked into the library with windows, the notice gets its window side.
struct ConnectionLostNoticeInstaller {
  ConnectionLostNoticeInstaller() { SetConnectionLostNotice(&ShowConnectionLostNotice); }
} g_installConnectionLostNotice;
}  // namespace

}  // namespace zqsdm

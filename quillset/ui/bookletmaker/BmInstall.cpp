// The booklet maker's dialogs behind the Layout tab.
#include <vector>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletmaker/BmDlgBookletMaker.h"
#include "quillset/ui/bookletmaker/BmDlgTrimAngles.h"
#include "quillset/ui/tabs/QVLayoutTab.h"

namespace {

// The popup-building flag of the session's configuration is off while a
// booklet dialog is built, and back as it was afterwards.
class BmPopupFlagOff {
 public:
  explicit BmPopupFlagOff(int instance) {
    QVUISession* s = GetUISession(instance);
    // Without a session or its configuration the pointer stays null, and the whole object does
    // nothing.
    m_config = s ? s->GetUIConfig() : nullptr;
    if (!m_config) return;
    m_saved = m_config->m_bSummaryEdit;
    m_config->m_bSummaryEdit = false;
  }
  ~BmPopupFlagOff() { Restore(); }
  // Dropping the pointer makes a second call harmless: once the dialog runner has restored the
  // flag, the destructor writes nothing more.
  void Restore() {
    if (m_config) m_config->m_bSummaryEdit = m_saved;
    m_config = nullptr;
  }
  BmPopupFlagOff(const BmPopupFlagOff&) = delete;
  BmPopupFlagOff& operator=(const BmPopupFlagOff&) = delete;

 private:
  QVUIConfig* m_config = nullptr;
  bool m_saved = false;
};

// Either dialog is built with the flag off, but the flag must be back before ShowModal, or it
// would stay off for as long as the dialog is open. The destructor covers an exit before that
// point. The recorded keys replace the content of `changed` whatever end code the dialog returns,
// and `option` matters to the booklet dialog alone.
int RunBookletMakerDialog(int instance, wxWindow* parent, bool booklet, int option, std::vector<String>& changed) {
  BmPopupFlagOff flag(instance);
  if (!booklet) {
    BmDlgGangupPrint gangup(instance, parent, Translate("Gang-up Print"));
    flag.Restore();
    const int end = gangup.ShowModal();
    changed = gangup.GetRecordedKeys();
    return end;
  }
  BmDlgBookletMaker dialog(instance, parent, option != 0);
  flag.Restore();
  const int end = dialog.ShowModal();
  changed = dialog.GetRecordedKeys();
  return end;
}

}  // namespace

void InstallBookletMaker() {
  QVLayoutControls::SetBookletDialogRunner(&RunBookletMakerDialog);
  InstallBmTrimAnglesDialog();
}

#include "quillset/ui/media/MediaDialogRunners.h"

#include <wx/listctrl.h>

#include "quillset/ui/media/CheckBoxWithButton.h"
#include "quillset/ui/media/MediaDialogs.h"
#include "quillset/ui/media/QVDlgSPDMapping.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

namespace {

constexpr int kOK = 5100;
constexpr int kCancel = 5101;

// The panel that opened a media dialog: its "Document Setting" text, its
// switch-on of mixed media with the conflicts resolved, and its list, which
// follows every entry the dialog stores while it stays open.
class PanelEntryOwner : public QVMediaEntryOwner {
 public:
  explicit PanelEntryOwner(QVUIMixedMedia* panel) : QVMediaEntryOwner(panel->GetInstance()), m_panel(panel) {}
  String GetWildcardText() const override { return m_panel->GetWildcardText(); }
  void Reload(bool refreshMainWindow) override {
    // The rows are read again; the selected entries stay selected.
    std::vector<int32_t> selected;
    for (int32_t row : m_panel->GetSelectedRows())
      selected.push_back(static_cast<int32_t>(m_panel->GetList()->GetItemData(row)));
    m_panel->RebuildRows();
    m_panel->SelectEntries(selected);
    m_panel->Reload(refreshMainWindow);
  }
  void InsertEntryRow(int32_t index, int) override { ShowEntry(index); }
  void UpdateEntryRow(int32_t index) override { ShowEntry(index); }
  bool ResolveAndApplyInsertType(wxWindow* dialog, int32_t kind, std::vector<StringPair>&) override {
    return m_panel->Editor().ResolveAndApplyInsertType(dialog, kind);
  }

 private:
  void ShowEntry(int32_t index) {
    m_panel->RebuildRows();
    m_panel->SelectEntries({index});
    const int32_t row = m_panel->RowOfEntry(index);
    if (row >= 0 && row < m_panel->GetList()->GetItemCount()) m_panel->GetList()->EnsureVisible(row);
  }
  QVUIMixedMedia* m_panel;
};

// The page and sheet range dialog over the panel's session; a tab page
// (kind 4) gets the dialog's tab-page form.
int RunRangeDialog(const qvmm::DialogRequest& request) {
  if (!request.panel) return kCancel;
  PanelEntryOwner owner(request.panel);
  owner.SetEditEntries(request.entries);
  // The range a host handed in is the dialog's fixed range.
  owner.SetFixedRangeText(request.panel->GetRangeText());
  return ShowRangeMediaDialog(request.parent, owner, request.kind == 4) ? kOK : kCancel;
}

// The compact mixed-media panel the media exceptions dialog hosts.
class CompactMixedMedia : public QVUIMixedMedia, public QVMediaExceptionPanel {
 public:
  CompactMixedMedia(wxWindow* parent, int instance) : QVUIMixedMedia(instance, parent, String(), true) {}
  wxWindow* GetWindow() override { return this; }
  void SaveInUseState() override { QVUIMixedMedia::SaveInUseState(); }
  void RestoreInUseState() override { QVUIMixedMedia::RestoreInUseState(); }
  void RefreshAll() override { QVUIMixedMedia::RefreshAll(); }
};

int RunMediaExceptions(const qvmm::DialogRequest& request) {
  if (!request.panel) return kCancel;
  auto maker = [](wxWindow* parent, int instance) -> QVMediaExceptionPanel* {
    return new CompactMixedMedia(parent, instance);
  };
  return ShowMediaExceptionsDialog(request.parent, request.panel->GetInstance(), maker) ? kOK : kCancel;
}

}  // namespace

void InstallMediaDialogs() {
  qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, RunRangeDialog);
  qvmm::SetMediaDialog(qvmm::MediaDialog::MediaExceptions, RunMediaExceptions);
  InstallMappingDialogs();
  InstallCheckBoxWithButtonControls();
}

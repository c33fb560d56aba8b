#include "quillset/ui/media/MediaDialogRunners.h"

#include <algorithm>
#include <memory>

#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/media/CheckBoxWithButton.h"
#include "quillset/ui/media/MediaDialogs.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/ui/media/QVDlgBMGlobalMedia.h"
#include "quillset/ui/media/QVDlgGlobalMedia.h"
#include "quillset/ui/media/QVDlgMMCover.h"
#include "quillset/ui/media/QVDlgMMBlank.h"
#include "quillset/ui/media/QVDlgSPDMapping.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"

namespace {

// The panel that opened a media dialog: its "Document Setting" text, its
// switch-on of mixed media with the conflicts resolved, and its list, which
// follows every entry the dialog stores while it stays open.
class PanelEntryOwner : public QVMediaEntryOwner {
 public:
  explicit PanelEntryOwner(QVUIMixedMedia* panel) : QVMediaEntryOwner(panel->GetInstance()), m_panel(panel) {
    SetBookletView(panel->IsEditorOpen());
  }
  String GetWildcardText() const override { return m_panel->GetWildcardText(); }
  bool IsImposition() const override { return m_panel->Editor().imposition; }
  std::vector<String> GetTabFontNames() override {
    m_panel->LoadTabFonts();
    return m_panel->GetTabFontNames();
  }
  std::vector<String> GetTabFontSizes() override {
    m_panel->LoadTabFonts();
    return m_panel->GetTabFontSizes();
  }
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
  if (!request.panel) return ID_DIALOG_CANCEL;
  PanelEntryOwner owner(request.panel);
  owner.SetEditEntries(request.entries);
  // The range a host handed in is the dialog's fixed range.
  owner.SetFixedRangeText(request.panel->GetRangeText());
  return ShowRangeMediaDialog(request.parent, owner, request.kind == MMTabRange) ? ID_DIALOG_OK
                                                                                : ID_DIALOG_CANCEL;
}

// The cover dialog; an imposed back cover shows one panel for both.
int RunCoverDialog(const qvmm::DialogRequest& request) {
  if (!request.panel) return ID_DIALOG_CANCEL;
  PanelEntryOwner owner(request.panel);
  owner.SetEditEntries(request.entries);
  return ShowCoverMediaDialog(request.parent, owner, request.mode == 1) ? ID_DIALOG_OK : ID_DIALOG_CANCEL;
}

// The tab dialog; the host's page numbers come as the panel's range text.
int RunTabDialog(const qvmm::DialogRequest& request) {
  if (!request.panel) return ID_DIALOG_CANCEL;
  PanelEntryOwner owner(request.panel);
  owner.SetEditEntries(request.entries);
  owner.SetFixedRangeText(request.panel->GetRangeText());
  QVUISession* s = GetUISession(request.panel->GetInstance());
  const String presets = s && s->GetResourceManager() ? s->GetResourceManager()->GetTabPresetsPath() : String();
  return ShowTabMediaDialog(request.parent, owner, presets, request.mode) ? ID_DIALOG_OK : ID_DIALOG_CANCEL;
}

// The blank-insert dialog, or one of its forms, over the panel's session.
int RunInsertDialog(const qvmm::DialogRequest& request, qvmedia::InsertForm form) {
  if (!request.panel) return ID_DIALOG_CANCEL;
  PanelEntryOwner owner(request.panel);
  owner.SetEditEntries(request.entries);
  owner.SetInsertForm(form);
  if (form == qvmedia::InsertForm::Plain) owner.SetFixedRangeText(request.panel->GetRangeText());
  return ShowInsertMediaDialog(request.parent, owner) ? ID_DIALOG_OK : ID_DIALOG_CANCEL;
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
  if (!request.panel) return ID_DIALOG_CANCEL;
  auto maker = [](wxWindow* parent, int instance) -> QVMediaExceptionPanel* {
    return new CompactMixedMedia(parent, instance);
  };
  return ShowMediaExceptionsDialog(request.parent, request.panel->GetInstance(), maker) ? ID_DIALOG_OK : ID_DIALOG_CANCEL;
}

// The whole job's media: the panel's media lists without the "Document
// Setting" rows, which stand for the job's own setting the dialog edits.
// The catalog's "Not defined" is a value of the job and stays.
class GlobalMediaOwner : public PanelEntryOwner {
 public:
  using PanelEntryOwner::PanelEntryOwner;
  ZQResult GetEntryMedia(int entryKind, const String& key, std::vector<String>& texts,
                         std::vector<String>& ids) override {
    std::vector<String> t, k;
    const ZQResult r = PanelEntryOwner::GetEntryMedia(entryKind, key, t, k);
    k.resize(t.size());
    const bool catalog = key == L"*ZQPCMID";
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == L"*" || k[i] == L"*" || (k[i] == L"-1" && !catalog)) continue;
      texts.push_back(t[i]);
      ids.push_back(k[i]);
    }
    return r;
  }
};

int RunGlobalMedia(const qvmm::DialogRequest& request) {
  if (!request.panel) return ID_DIALOG_CANCEL;
  GlobalMediaOwner owner(request.panel);
  QVDlgGlobalMedia dialog(request.panel->GetInstance(), request.parent, &owner, request.panel);
  return dialog.ShowModal() == ID_DIALOG_OK ? ID_DIALOG_OK : ID_DIALOG_CANCEL;
}

// The catalog picker over the session's catalog; OK writes the chosen
// entry's catalog index (a member stands for its family).
int RunPaperCatalog(const qvmm::DialogRequest& request) {
  if (!request.panel) return ID_DIALOG_CANCEL;
  const int instance = request.panel->GetInstance();
  QVUISession* s = GetUISession(instance);
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) return ID_DIALOG_CANCEL;
  QVPaperCatalog catalog;
  s->LoadPaperCatalog(catalog, false);
  String chosen;
  {
    QVDlgPaperCatalog picker(instance, request.parent, &catalog, request.catalogId);
    if (picker.ShowModal() != ID_DIALOG_OK) return ID_DIALOG_CANCEL;
    chosen = picker.GetResultId();
  }
  if (request.catalogIndex) *request.catalogIndex = model->FindPaperCatalogEntry(PaperCatalogEntryOfMember(*model, chosen));
  return ID_DIALOG_OK;
}

// The booklet maker's opener: the main window's panel when there is one,
// else the session alone; the body dialog is the booklet's global media,
// the cover dialog its booklet form.
template <class Base>
class BookletOwner : public Base {
 public:
  template <class Arg>
  BookletOwner(Arg arg, bool globalMedia) : Base(arg), m_globalMedia(globalMedia) {}
  bool IsBookletGlobalMedia() const override { return m_globalMedia; }
  bool IsBookletMakerMode() const override { return !m_globalMedia; }

 private:
  bool m_globalMedia;
};

const ZQControlInfo* BookletModel(int instance) {
  QVUISession* s = GetUISession(instance);
  return s ? s->GetControlInfo() : nullptr;
}

int RunBookletDialog(QVDlgMixedMedia& dialog, const BookletMediaRequest& request, wchar_t side,
                     KeyValuePairList& values) {
  dialog.SetTrimParameter(side);
  const ZQControlInfo* model = BookletModel(dialog.GetInstance());
  auto* sizeChoice = dynamic_cast<QVUIPageSize*>(dialog.FindControlForKey(dialog.GetSizeKey(), 0));
  if (request.calculatedCoverSize)
    if (auto* size = dynamic_cast<QVUIBase*>(dialog.FindControlForKey(dialog.GetSizeKey(), 0))) {
      size->InsertAttribute(qvmedia::kLinkSizeList, 0, -1);
      // The list keeps the session's recent cover sizes.
      if (sizeChoice) sizeChoice->SetKeepRecentSizes(true);
    }
  if (request.form == BookletMediaRequest::CoverPaper && sizeChoice &&
      (request.sizeWidth.second || request.sizeHeight.second))
    sizeChoice->SetCustomSizeLimits(request.sizeWidth, request.sizeHeight, false, request.catalogRangeInForce);
  if (request.form == BookletMediaRequest::CoverMedia) {
    // A cover that may grow (no slitter) is at least the body's cover size:
    // the least of the custom size and of the catalog's entries.
    std::pair<int32_t, int32_t> width{0, 0}, height{0, 0};
    const bool least = model && (request.minimumWidth > 0 || request.minimumHeight > 0);
    if (least) {
      model->GetCustomWidthRange(width.first, width.second);
      model->GetCustomHeightRange(height.first, height.second);
      width.first = std::max(width.first, request.minimumWidth);
      height.first = std::max(height.first, request.minimumHeight);
      if (sizeChoice) sizeChoice->SetCustomSizeLimits(width, height, false, true);
    }
    if (auto* catalog = dynamic_cast<QVUISortPC*>(dialog.FindControlForKey(L"*ZQPCMID", 0))) {
      catalog->SetStaticSaddle(request.staticSaddle);
      if (least) {
        qvpc::SizeRange range;
        range.width = {uint32_t(std::max(0, width.first)), uint32_t(std::max(0, width.second))};
        range.height = {uint32_t(std::max(0, height.first)), uint32_t(std::max(0, height.second))};
        range.limit = true;
        catalog->SetSizeRange(range);
      }
      if (!request.catalogSize.empty())
        catalog->OnEntryApplied(StringPair(dialog.GetSizeKey(), request.catalogSize), String());
    }
  } else if (auto* catalog = dynamic_cast<QVUISortPC*>(dialog.FindControlForKey(L"*ZQPCMID", 0))) {
    qvpc::SizeRange range;
    range.width = {uint32_t(std::max(0, request.catalogWidth.first)), uint32_t(std::max(0, request.catalogWidth.second))};
    range.height = {uint32_t(std::max(0, request.catalogHeight.first)),
                    uint32_t(std::max(0, request.catalogHeight.second))};
    range.limit = request.catalogRangeInForce || request.calculatorMode;
    catalog->SetSizeRange(range);
    // Reloaded, the list is filtered again to the size in force.
    catalog->ReloadCatalog();
  }
  dialog.SetTrimCalculator(request.calculator);
  if (!request.pageSizes.empty()) {
    wxArrayString texts;
    for (const String& t : request.pageSizes) texts.Add(t);
    dialog.SetPageSizeChoices(texts);
  }
  if (!request.coverCustomSize.empty() && request.form == BookletMediaRequest::CoverPaper && model && sizeChoice) {
    // The custom option stands for the cover's own size.
    GetUISession(dialog.GetInstance())->States().SetCustomPageSize(request.coverCustomSize);
    sizeChoice->ApplyValueText(dialog.GetCustomSizeOption());
    if (request.calculatedCoverSize) {
      sizeChoice->SetCustomSizeValue(request.coverCustomSize);
      dialog.OnControlChanged(sizeChoice, false);
    }
  }
  dialog.CompleteInitialisation();
  // After the refresh, which enables the panel.
  if (!request.sizeInputEnabled)
    if (auto* size = dynamic_cast<QVUIBase*>(dialog.FindControlForKey(dialog.GetSizeKey(), 0)))
      if (wxWindow* inner = size->GetInnerControl()) inner->Enable(false);
  if (dialog.GetSizer()) dialog.GetSizer()->SetSizeHints(&dialog);
  dialog.CentreOnParent();
  const int end = dialog.ShowModal();
  if (end == ID_DIALOG_OK) {
    std::vector<StringPair> chosen;
    dialog.CollectPanelValues(chosen, false);
    for (const StringPair& p : chosen) values.push_back(p);
  }
  return end == ID_DIALOG_OK ? ID_DIALOG_OK : ID_DIALOG_CANCEL;
}

}  // namespace

int RunBookletMediaDialog(wxWindow* parent, int instance, const BookletMediaRequest& request,
                          KeyValuePairList& values) {
  QVUISession* s = GetUISession(instance);
  QVSessionFrame* frame = s ? s->GetMainUI() : nullptr;
  auto* panel = frame ? dynamic_cast<QVUIMixedMedia*>(frame->GetMediaPanel()) : nullptr;
  const bool body = request.form == BookletMediaRequest::Body;
  std::unique_ptr<QVMediaDialogOwner> owner;
  if (panel)
    owner = std::make_unique<BookletOwner<PanelEntryOwner>>(panel, body);
  else
    owner = std::make_unique<BookletOwner<QVMediaEntryOwner>>(instance, body);
  if (body) {
    QVDlgBMGlobalMedia dialog(instance, parent, owner.get());
    return RunBookletDialog(dialog, request, L'm', values);
  }
  QVDlgMMCover dialog(instance, parent, owner.get(), false, true);
  return RunBookletDialog(dialog, request, L'n', values);
}

void InstallMediaDialogs() {
  qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, RunRangeDialog);
  qvmm::SetMediaDialog(qvmm::MediaDialog::MediaExceptions, RunMediaExceptions);
  qvmm::SetMediaDialog(qvmm::MediaDialog::Cover, RunCoverDialog);
  qvmm::SetMediaDialog(qvmm::MediaDialog::Tab, RunTabDialog);
  qvmm::SetMediaDialog(qvmm::MediaDialog::BlankInsert,
                       [](const qvmm::DialogRequest& r) { return RunInsertDialog(r, qvmedia::InsertForm::Plain); });
  qvmm::SetMediaDialog(qvmm::MediaDialog::PadCover,
                       [](const qvmm::DialogRequest& r) { return RunInsertDialog(r, qvmedia::InsertForm::PadCover); });
  qvmm::SetMediaDialog(qvmm::MediaDialog::MediaSelection, [](const qvmm::DialogRequest& r) {
    return RunInsertDialog(r, r.mode == 2 ? qvmedia::InsertForm::CoverPage : qvmedia::InsertForm::SlipSheet);
  });
  qvmm::SetMediaDialog(qvmm::MediaDialog::PaperCatalog, RunPaperCatalog);
  qvmm::SetMediaDialog(qvmm::MediaDialog::GlobalMedia, RunGlobalMedia);
  InstallMappingDialogs();
  InstallCheckBoxWithButtonControls();
}

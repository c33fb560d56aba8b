// The stamping tab and its watermark group: the job's watermark chosen from
// its list, new ones defined and the chosen one edited or deleted in the
// watermark editor, first page only and transparency, and a preview of the
// chosen watermark on the job's page.
#pragma once

#include <memory>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"

class QVWMPreview;
class ZQWatermark;
class wxButton;
class wxNotifyEvent;
class wxStaticBoxSizer;

class QVStampingControls : public QVGroupControls {
 public:
  QVStampingControls(int instance, wxWindow* parent, const String& name);
  ~QVStampingControls() override;

  // Builds the rows once: the watermark list with its buttons, the other
  // keys in the "Print Watermarks" box, and the preview beside them.
  void AddControlsForKeys(const std::vector<String>& keys);
  QVUIBase* CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) override;
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // The preview follows the job's page; then the controls' states.
  void RefreshPreviewSize();
  void RefreshAllControls() override { RefreshPreviewSize(); }
  // The VKR host hides or locks the two other keys with the watermark.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  // The VKR host shows the header's state again first.
  void RefreshControlForKey(const String& key, QVUIBase* except) override;

  // The three actions of the buttons.
  void AddWatermark();
  void EditWatermark();
  void DeleteWatermark();
  // Buttons and preview after the list changed.
  void UpdateButtonsAndPreview();
  // The list's shown position; -1 without a list.
  int GetSelectedPosition();

  QVUIBase* GetWatermarkList() const { return m_list; }
  QVWMPreview* GetPreview() const { return m_preview; }
  wxButton* GetEditButton() const { return m_edit; }
  wxButton* GetNewButton() const { return m_new; }
  wxButton* GetDeleteButton() const { return m_delete; }
  int GetPreviewHeight() const { return m_previewHeight; }
  bool DrawsPreview() const { return m_draw; }

 private:
  wxBoxSizer* CreateButtonRow(wxWindow* parent);
  void OnButton(wxCommandEvent& event);
  bool IsVKR() const;
  QVUIBase* ControlOfKey(const wchar_t* key);
  // A drag on the preview moved or turned its copy: the model's watermark
  // takes the copy's position and angle through the session.
  void OnPreviewDragged(wxNotifyEvent& event);

  QVWMPreview* m_preview = nullptr;
  // The selected watermark as the preview draws and drags it.
  std::unique_ptr<ZQWatermark> m_shown;
  QVUIBase* m_list = nullptr;
  wxButton* m_edit = nullptr;
  wxButton* m_new = nullptr;
  wxButton* m_delete = nullptr;
  int m_previewHeight = 0;
  // The printer's own watermarks at the head of the list (not deletable).
  int m_builtIn = 5;
  bool m_draw = true;
  bool m_built = false;
};

// The stamping tab: the watermark group for its own keys, or the tab's
// watermark sub-pane through the group maker.
class QVStampingPanel : public QVGroupPanel {
 public:
  QVStampingPanel(int instance, wxWindow* parent, const StringPair& panel);

 protected:
  void GetPageKeys(std::vector<String>& keys) override;
  QVUIContainer* MakePageGroup(const std::vector<String>& keys) override;
};

// The stamping tab's page and the watermark sub-pane's group.
void InstallStampingGroup();

// The tab dialog: the tab stock (a tab preset, the number of tabs in a set
// and the media panel; mode bit 1) and the tabs themselves (one row per tab
// with its page, "Before", text and look; mode bit 2). Mode 3 adds the tab
// counts and, for new tabs, the insert row. OK stores, Cancel stores
// nothing; both keep the list's column widths and the dialog's place.
#pragma once

#include <memory>
#include <vector>

#include "quillset/ui/media/QVDlgMixedMedia.h"

class QVTabPresets;
class QVTabTextContainer;
class QVUIDialogButton;
class QVUIDialogCheck;
class QVUIDialogLabel;
class QVUIDialogSpin;
class QVUITabText;

class QVDlgMMTab : public QVDlgMixedMedia {
 public:
  QVDlgMMTab(int instance, wxWindow* parent, QVMediaDialogOwner* owner, const String& presetsPath, int mode);
  ~QVDlgMMTab() override;

  void BuildLayout(bool fill) override;
  void RefreshAll() override;
  void OnControlChanged(wxWindow* control, bool apply) override;
  bool CanEnd(int id) override;
  bool EndWithButton(int id) override;
  bool UpdateOkButton(QVUIBase* control) override;
  bool ValidateBeforeOk() override;
  bool ValidateOk() override;
  void SavePlacement(int x, int y, int width, int height) override;
  void SetSyntheticOptionFlags(bool on) override;
  void OnPaint(wxPaintEvent& event) override;

  int GetMode() const { return m_mode; }
  QVUITabText* GetTabList() const { return m_tabList; }
  QVUIDialogSpin* GetCutsSpin() const { return m_cuts; }
  QVUIDialogSpin* GetInsertSpin() const { return m_insertCount; }
  QVUIDialogButton* GetInsertButton() const { return m_insertButton; }
  QVUIDialogCheck* GetSameBox() const { return m_sameAttributes; }
  QVUIDialogLabel* GetTotalLabel() const { return m_total; }
  QVTabPresets* GetPresets() const { return m_presets.get(); }
  // The painted total: the number of rows.
  int GetTotalShown() const;

  void InsertTabs();
  void RenumberRows();
  // A preset choice of the preset control (its position).
  void OnPresetChoice(int index);

 private:
  void UpdateInsertRange(int total);
  void SetCutCount(int cuts);
  bool GetCatalogCutCount(int& count);
  void CheckPresetMatch(QVUIBase* control);
  void ApplySelectedTabPreset();
  bool ApplyBaseMedia();
  void WriteTabEntries();
  int32_t CountTabEntries() const;
  void OnMenuEvent(wxCommandEvent& event);

  int m_mode;
  String m_presetsPath;
  std::vector<String> m_fontNames;
  std::unique_ptr<QVTabPresets> m_presets;
  QVTabTextContainer* m_container = nullptr;
  QVUITabText* m_tabList = nullptr;
  QVUIDialogSpin* m_cuts = nullptr;
  QVUIDialogSpin* m_insertCount = nullptr;
  QVUIDialogButton* m_insertButton = nullptr;
  QVUIDialogCheck* m_sameAttributes = nullptr;
  QVUIDialogLabel* m_total = nullptr;
  bool m_presetsPushed = false;
  bool m_applyingPreset = false;
};

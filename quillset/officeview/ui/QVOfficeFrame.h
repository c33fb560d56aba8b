// The simplified office view's main window: one OfficeDriverPanel filling a
// panel in the host's window. Every other question the session asks of a
// main window gets the harmless answer: no tabs, no mixed media, no controls.
#pragma once

#include <wx/panel.h>

#include "quillset/session/QVSessionFrame.h"

class OfficeDriverPanel;

class QVOfficeFrame : public wxPanel, public QVSessionFrame {
 public:
  QVOfficeFrame(int session, wxWindow* parent);
  ~QVOfficeFrame() override;

  // Merges the selected jobs' values and builds the driver panel:
  // kMainUIReady.
  int CreateLayout(const int32_t* kind);
  // Whether the window may close with the user's settings.
  bool ValidatePages();
  OfficeDriverPanel* GetOfficePanel() const { return m_panel; }

  // ---- what the UI manager asks ----
  bool InitUnitNames(void*) override { return true; }
  void CreateMixedMediaWindow(wxWindow*) override {}
  void AddKindEntries(const int32_t*) override {}
  int BuildLayout(const int32_t* kind) override { return CreateLayout(kind); }
  bool ValidateSettings() override { return ValidatePages(); }
  // The copies as the view shows them.
  void KeepShownValues() override;

  // ---- what the session asks: nothing of it is shown here ----
  void OnShownChanged(const String&, bool) override {}
  void OnLockedChanged(const String&, bool) override {}
  void ShowKeyOutsidePage(const String&, int) override {}
  void EnableKeyControls(const String&, bool) override {}
  void* GetMixedMediaPanel(int) override { return nullptr; }
  void SetKeyChoices(const String&, const std::vector<String>&) override {}
  void OpenMediaSelection(void*, const String&) override {}
  void ReloadPaperCatalog(bool) override {}
  void ShowMasterPreview(void*, const String&, bool, bool) override {}
  void UpdateJobOverview(const String&, const String&) override {}
  QVSessionMediaPanel* GetMediaPanel() override { return nullptr; }
  QVSessionLayoutControls* GetLayoutControls() override { return nullptr; }
  void RefreshAfterTemplate() override {}
  wxWindow* GetPromptParent() override;

 private:
  int m_session;
  OfficeDriverPanel* m_panel = nullptr;
};

namespace officeui {
// Makes the office frames of the simplified edition: the UI manager's
// factory then gives a QVOfficeFrame for the embedded host in that edition;
// every other window comes from the factory installed before.
void InstallOfficeFrameFactory();
}  // namespace officeui

// The Layout tab's page: the Layout pane's keys shown as the Layout tab's
// controls (QVLayoutTab.h); InstallLayoutTab makes it the Layout page class.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"

class QVLayoutControls;
class QVSessionLayoutControls;
class QVUIContainer;
class wxWindow;

// The tab page of the Layout pane.
class QVLayoutPanel : public QVGroupPanel {
 public:
  QVLayoutPanel(int instance, wxWindow* parent, const StringPair& pane);
  QVLayoutControls* GetLayout() const { return m_layout; }
  QVSessionLayoutControls* GetLayoutControls() override;
  // The page's reset, then both memories forgotten.
  bool OnReset(const String& label) override;
  bool ResetImposition() override;
  // The Layout group's mode pages and keys take part.
  bool ValidateControls() override;
  void CollectKeys(std::vector<String>& keys) override;
  void CollectAllKeys(std::vector<String>& keys) override;
  void ApplyDisplayUnits() override;
  void SetIgnoreControlEvents(bool ignore) override;
  void RefreshMediaControls(bool notify) override;

 protected:
  QVUIContainer* MakePageGroup(const std::vector<String>& keys) override;
  // The third-generation booklet maker's settings are the booklet page's.
  bool ShowsSubGroup(const String& subGroup) override;
  // The sub-groups made after the layout's choice: they follow it.
  void OnPageBuilt() override;

 private:
  QVLayoutControls* m_layout = nullptr;
};

QVGroupPanel* NewLayoutPage(int instance, wxWindow* parent, const StringPair& pane);
void InstallLayoutTab();

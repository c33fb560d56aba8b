// The "Media" dialog: the whole job's media in one media panel bound to the
// job's own settings. Its controls write the settings as they change; Cancel
// puts back the values the dialog found. The page-size setting is enabled
// while the dialog is open, and its content container keeps the catalog and
// size-name choices in step with the other media controls.
#pragma once

#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/containers/QVUIContainer.h"

class QVCatalogEvent;
class QVDlgGlobalMedia;
class QVMediaDialogOwner;
class QVUIMedia;
class wxBoxSizer;

// The dialog's content window: it holds the media panel, hands the panel's
// control events to the dialog's settings and follows the controls' links.
class QVUIGlobalMediaContainer : public QVUIContainer {
 public:
  QVUIGlobalMediaContainer(int instance, wxWindow* parent);
  ~QVUIGlobalMediaContainer() override;

  // After a control changed: by user from its own event, else when the
  // controls were refreshed from the settings.
  void UpdateControl(QVUIBase* control, bool byUser);
  void OnCommand(wxCommandEvent& event) override;
  bool WasCatalogRefilled() const { return m_bCatalogRefilled; }

 private:
  void OnCatalogRefilled(QVCatalogEvent& event);
  // The dialog's control whose window id is `id`; none when it holds none.
  QVUIBase* FindDialogControl(int id);

  bool m_bCatalogRefilled = false;
  QVDlgGlobalMedia* m_pDialog = nullptr;
};

class QVDlgGlobalMedia : public QVDlgContainer {
 public:
  // The media of the session's job, with the owner's media lists and the
  // main window's mixed-media panel (shown while the dialog is built).
  QVDlgGlobalMedia(int instance, wxWindow* parent, QVMediaDialogOwner* owner, wxWindow* mixedMediaPanel);
  ~QVDlgGlobalMedia() override;

  QVUIMedia* GetMediaPanel() const { return m_pMedia; }
  QVUIGlobalMediaContainer* GetContent() const { return m_pContent; }
  // The dialog's control that handles the key (the first one), or none.
  QVUIBase* FindMediaControl(const String& key);
  void RefreshMediaPanel();
  // The entry chosen in the catalog control written to the job with the
  // values it sets, each key recorded for Cancel.
  void ApplyCatalogChoice(QVUIBase* catalog);

 private:
  void CreateControls(wxWindow* mixedMediaPanel);
  void FillEmptyDefaults();
  void SyncSizeName();

  QVMediaDialogOwner* m_owner;
  QVUIMedia* m_pMedia = nullptr;
  QVUIGlobalMediaContainer* m_pContent = nullptr;
  bool m_bPageSizeWasEnabled = true;
  bool m_pageSizeKnown = false;
  String m_pageSizeKey;
};

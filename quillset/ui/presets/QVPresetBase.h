// The preset choice of the main window and its logic: the list of action,
// reset, server and local entries, the application of a chosen preset, the
// save and the check of the server preset a job carries.
#pragma once

#include <functional>
#include <vector>

#include <wx/choice.h>

#include "framework/String.h"
#include "quillset/uibase/controls/Choice.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/presets/PresetRules.h"

class QVPresetBase;
class QVUISession;
class ZQControlInfo;

// The presets' drop-down: fills its owner's list on the first click or key.
// Its open list is as wide as the entries but the headers (SetDroppedWidth),
// which it cuts.
class QVPresetChoiceCtrl : public CNChoice {
 public:
  QVPresetChoiceCtrl() = default;
  void SetOwner(QVPresetBase* owner) { m_owner = owner; }
  bool IsFillPending() const { return m_pendingFill; }
  // The widest entry but the two headers, plus three blanks and 5 pixels.
  int GetBestListWidth() const;
  // A left-button press or key press: the first one fills the list.
  void OnTouched(wxEvent& event);

 private:

  QVPresetBase* m_owner = nullptr;
  bool m_pendingFill = true;
};

QVPresetChoiceCtrl* CreatePresetChoiceCtrl(QVPresetBase* owner, wxWindow* parent, int id, const wxPoint& pos,
                                           const wxSize& size);

// What the save dialog is given and gives back.
struct PresetNameRequest {
  String title;
  std::vector<String> localNames;
  std::vector<String> serverNames;
  bool serverOffered = false;
  bool hideTypeRow = true;
  bool adminNote = false;
  String typePrefix;
  // Out: the trimmed name and the type chosen.
  String name;
  bool server = false;
};
// Shows the save dialog; true when it ended with Save. The default is the
// real dialog; tests may answer it.
using PresetNameAsker = std::function<bool(wxWindow* parent, PresetNameRequest& request)>;
PresetNameAsker SetPresetNameAsker(PresetNameAsker asker);

class QVPresetBase : public QVPresetsControl {
 public:
  QVPresetBase(int session, const String& presetsFile, bool showPresets);
  ~QVPresetBase() override;

  virtual void ApplyPreset(const String& name, int type);

  void FillPresetList(const String& name, bool lazy);
  void OnPresetEntryChosen(wxWindow* parent, int index);
  void RefreshForJobChange(int index);
  void CheckJobPreset();
  bool SavePreset(wxWindow* parent, const String& title, String& name, bool& isServer);
  bool AskPresetName(wxWindow* parent, const String& title, String& name, bool& isServer);
  void GetPresetNames(std::vector<String>& names, int type) const;
  bool GetServerPresetNames(std::vector<String>& names, bool allDevices) const;
  void DeletePreset(const String& name, int type);
  void RenamePreset(const String& newName, const String& oldName, bool track, int type);
  bool ExportPresets(const String& path);
  bool SavePresetsFile();

  bool IsInServerSection(const String& name, int& position, bool onlySelected) const;
  bool FindServerPresetEntry(const String& name, int& position) const;
  bool FindEntry(const String& text, int& position) const;
  String GetEntryText(int index) const;
  bool HasTemporaryEntry() const { return m_temporary; }
  bool ServerPresetsSupported() const;
  const qvpresets::PresetTexts& GetTexts() const { return m_texts; }
  const String& GetPresetsFile() const { return m_presetsFile; }
  int GetSessionIndex() const { return m_session; }

  // The window's presets control.
  void SetChoice(QVPresetChoiceCtrl* choice) { m_choice = choice; }
  wxChoice* GetChoice() const override { return m_choice; }
  bool IsPresetEntry(int index) const override;
  void OnPresetCommand(int index) override;
  void OnSettingsChanged() override;
  void RefreshForJobChange() override { RefreshForJobChange(-1); }

  // The notice beside the window's buttons; hidden with an empty text.
  std::function<void(const String& text)> showNotice;
  std::function<wxWindow*()> parentWindow;
  // The manage dialog: true when it changed presets. None: the entry does
  // nothing.
  std::function<bool(QVPresetBase& owner, wxWindow* parent, const String& name)> manageDialog;

  // The processes' headers of the last object built.
  static const String& LastLocalHeader();
  static const String& LastServerHeader();

 protected:
  QVUISession* Session() const;
  ZQControlInfo* Model() const;
  int32_t HostKind() const;
  int32_t DeviceIndex() const;

 private:
  void ShowTemporaryNotice(const String& name, const String& text);
  void DropTemporaryEntry();
  std::vector<String> Entries() const;

  QVPresetChoiceCtrl* m_choice = nullptr;
  String m_presetsFile;
  bool m_showPresets;
  int m_session;
  bool m_temporary = false;
  qvpresets::PresetTexts m_texts;
  qvpresets::RenameChain m_renames;
};

// The main window's presets control.
class QVPresets : public QVPresetBase {
 public:
  using QVPresetBase::QVPresetBase;
};

// Puts the presets control into the main window's preset row.
void InstallPresetsControl();

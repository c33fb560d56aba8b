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
  // A left-button press or key press: the owner's list is touched.
  void OnTouched(wxEvent& event);
  // The first fill is being made.
  void TakePendingFill();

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
  // The local names read again when Save is pressed, so that a name another
  // window saved meanwhile is asked about too; none: the names above.
  std::function<std::vector<String>()> freshLocalNames;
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
  // Reads the presets file again into the model's presets (what another
  // window saved, changed or deleted comes in) and fills the list again when
  // they changed. False when the file is there but does not read; the
  // presets then stay as they were.
  bool RefreshLocalPresets();
  // Says that the presets file could not be read and where it is.
  void TellUnreadableFile();
  // The list touched (a press or key on it): the first touch fills it, each
  // one reads the presets file again.
  void OnListTouched();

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
  const ZQControlInfo* Model() const;
  int32_t HostKind() const;
  int32_t DeviceIndex() const;

 private:
  void ShowTemporaryNotice(const String& name, const String& text);
  void DropTemporaryEntry();
  std::vector<String> Entries() const;
  qvpresets::PresetListParts ListParts(std::vector<String> serverNames);
  // The list filled again for changed local presets: the server's names of
  // the last fill, the notice entry and the chosen entries kept.
  void RefillLocalPresets();

  QVPresetChoiceCtrl* m_choice = nullptr;
  String m_presetsFile;
  bool m_showPresets;
  int m_session;
  bool m_temporary = false;
  qvpresets::PresetTexts m_texts;
  qvpresets::RenameChain m_renames;
  std::vector<String> m_listedServerNames;
};

// The main window's presets control.
class QVPresets : public QVPresetBase {
 public:
  using QVPresetBase::QVPresetBase;
};

// Puts the presets control into the main window's preset row.
void InstallPresetsControl();

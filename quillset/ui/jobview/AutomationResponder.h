// The UI automation responder: takes the request blocks the main window's
// tracker hands on, finds the control of the window's shown page by its
// label, and focuses, reads, sets or presses it, or lists the settings of a
// group; answers go to an XML file in the user's private Automation folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/jobview/AutomationRequest.h"
#include "quillset/ui/mainwindow/MessageTracker.h"

class QVFrameBase;
class QVUISession;
class wxWindow;

class JobViewAutomationResponder : public QVAutomationResponder {
 public:
  void HandleAutomationRequest(QVSessionFrame* frame, const std::vector<std::uint8_t>& request) override;
  // 1 when handled; 0 when the block was refused, no session could be bound
  // or the operation failed.
  int Respond(QVSessionFrame* frame, const uint8_t* data, size_t size);

  // The window search: the first window of the shown page labelled `label`
  // (a static text's control follows it); "OnChild" as the flag takes the
  // first match after a dialog. Public for the tests.
  wxWindow* FindControlWindow(QVFrameBase& frame, const String& label, const String& flag);

 private:
  struct Call {
    QVFrameBase* frame = nullptr;
    QVUISession* session = nullptr;
    qvauto::ControlPath path;
    String labelKey;
    String answer;  // the resolved answer file; empty: none may be written
    String value;
  };
  void FindSettingKey(const Call& call, String& group, String& key) const;
  String FindGroupKey(const Call& call) const;
  int BringGroupToFront(const Call& call, const String& group) const;
  wxWindow* Walk(wxWindow* parent, const String& label);
  // The setting's page brought to the front and its control looked up there;
  // the setting's group and key too.
  wxWindow* ShowControl(const Call& call, const String& flag, String& group, String& key);

  int FocusControl(Call& call);
  int ReadCurrentSelection(Call& call);
  int SetControlValue(Call& call);
  int ListControlOptions(Call& call);
  int ListGroupControls(Call& call);
  int PressButton(Call& call);

  bool m_childWindowMode = false;
  bool m_dialogSeen = false;
};

// The responder the job view installs.
JobViewAutomationResponder& GetJobViewAutomationResponder();

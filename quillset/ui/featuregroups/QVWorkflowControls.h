// The workflow tab: the job tied to a workflow of the Routewise workflow
// system. A "Workflow" box with the choice of workflows and Edit Workflow,
// a "Flow Module Setup" box with the system's address, user name and
// password and Retrieve Workflows. The list comes the first time the mouse
// enters the group and on Retrieve Workflows; OK or Print stores the chosen
// workflow and, in the hosts that edit server jobs, acts on the job there.
#pragma once

#include <memory>
#include <vector>

#include "platform/workflow/WorkflowClient.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/featuregroups/WorkflowRules.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"

class wxButton;
class wxChoice;
class wxCommandEvent;
class wxMouseEvent;
class wxStaticBoxSizer;

class QVWorkflowControls : public QVGroupControls {
 public:
  QVWorkflowControls(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);

  void RefreshControls(bool enable) override;

  // Refills the list from the workflow system; kFailed leaves only None.
  int32_t RetrieveWorkflows();
  // The chosen workflow's definition opened in the editor.
  void EditWorkflow();
  // On OK or Print: the workflow settings and the job action.
  void ApplyWorkflowOnPrint();

  // The client library and editor for this session's host and description.
  qvworkflow::ClientFiles GetClientFiles() const;
  wxChoice* GetWorkflowChoice() const { return m_choice; }
  wxButton* GetEditButton() const { return m_edit; }
  wxButton* GetRetrieveButton() const { return m_retrieve; }
  wxStaticBoxSizer* GetWorkflowBox() const { return m_workflowBox; }
  wxStaticBoxSizer* GetSetupBox() const { return m_setupBox; }
  const qvworkflow::WorkflowList& GetWorkflowList() const { return m_list; }
  bool IsRetrieved() const { return m_retrieved; }

 private:
  void BuildWorkflowBox();
  void ResetWorkflowList();
  void FillChoice();
  void OnButton(wxCommandEvent& event);
  void OnEnterWindow(wxMouseEvent& event);
  void OnWorkflowSelected(wxCommandEvent& event);
  void ReadCredentials(qvworkflow::Credentials& credentials);
  void ReadJobTexts(qvworkflow::JobTexts& job);
  String Current(const wchar_t* key) const;
  void Store(const wchar_t* key, const String& value);
  bool IsMultiJob() const;
  bool EditsAllowed() const;
  int32_t FetchWorkflowData(const qvworkflow::WorkflowEntry& entry);

  wxChoice* m_choice = nullptr;
  wxButton* m_edit = nullptr;
  wxButton* m_retrieve = nullptr;
  wxStaticBoxSizer* m_workflowBox = nullptr;
  wxStaticBoxSizer* m_setupBox = nullptr;
  qvworkflow::WorkflowList m_list;
  bool m_retrieved = false;
  // "*ZQWorkflowFolder" as it was when the list came, put back when OK's job action fails.
  String m_folderAtFetch;
};

// The page of the panel KDWorkflow.
class QVWorkflowPanel : public QVGroupPanel {
 public:
  QVWorkflowPanel(int instance, wxWindow* parent, const String& group, const String& title);
  QVWorkflowControls* GetWorkflowControls() const { return m_controls; }
  bool ApplyWorkflowOnPrint() override;

 protected:
  void GetPageKeys(std::vector<String>& keys) override;
  void AddPageGroups(wxSizer* sizer) override;

 private:
  QVWorkflowControls* m_controls = nullptr;
};

// The workflow page into the tab container's page makers.
void InstallWorkflowTab();

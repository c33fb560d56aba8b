// What the workflow tab does on OK or Print: which workflow settings it
// writes and which job action it asks of the workflow system, window-free.
#pragma once

#include <cstdint>

#include "framework/String.h"

namespace qvfeature {

struct WorkflowPrintState {
  bool recordOnly = false;    // the Driver, DW, DorAZ and VKR hosts: the driver side acts
  bool multiJob = false;      // several jobs edited together
  bool retrieved = false;     // the list was fetched in this window
  bool listLoaded = false;    // and the last fetch reached the workflow system
  bool oldListed = false;     // the stored workflow is None, empty or in the list
  String none;                // the translated "None"
  String oldName;             // the stored "*ZQWorkflowName"
  String newName;             // the chosen workflow
  bool newEdited = false;     // the chosen workflow was opened in the editor
  bool hasJobId = false;      // "*ZQRoutewiseJobId" is not empty
};

enum class WorkflowJobAction : int { None = 0, Duplicate = 1, Create = 2, SendData = 3, Delete = 4 };

struct WorkflowPrintDecision {
  bool writeName = false;           // "*ZQWorkflowName" takes the new name
  String jobAction;                 // "*ZQRWJobAction"'s new value; empty: unchanged
  WorkflowJobAction call = WorkflowJobAction::None;
};

// Nothing changes for several jobs, before a fetch, after a failed fetch or
// while the stored workflow is not listed. The driver hosts (and DW) only
// record the name with "Off" for None, else "SendPDL". Elsewhere: a listed
// workflow given up for None deletes the job ("Delete"), or with no job id
// only records "Off"; a first workflow creates the job ("SendPDL"); another
// workflow duplicates the job into it ("Change"; without a job id, creates
// it); the same workflow, opened in the editor, sends its data.
WorkflowPrintDecision DecideWorkflowOnPrint(const WorkflowPrintState& state);

}  // namespace qvfeature

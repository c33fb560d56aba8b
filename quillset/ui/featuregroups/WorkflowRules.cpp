/*
 * Turns a snapshot of the tab into a decision by a chain of early returns, so the order of the
 * tests is part of the rule.
 */
#include "quillset/ui/featuregroups/WorkflowRules.h"

namespace qvfeature {

WorkflowPrintDecision DecideWorkflowOnPrint(const WorkflowPrintState& s) {
  WorkflowPrintDecision d;
  if (s.multiJob || !s.retrieved || !s.listLoaded || !s.oldListed) return d;
  const bool newNone = s.newName == s.none;
  if (s.recordOnly) {
    d.writeName = true;
    d.jobAction = newNone ? L"Off" : L"SendPDL";
    return d;
  }
  // From here on the host acts on the job itself. An empty stored name and None both count as no
  // workflow before.
  const bool oldNone = s.oldName == s.none;
  const bool oldEmpty = s.oldName.empty();
  if (!oldNone && !oldEmpty && newNone) {
    d.writeName = true;
    d.jobAction = s.hasJobId ? L"Delete" : L"Off";
    d.call = s.hasJobId ? WorkflowJobAction::Delete : WorkflowJobAction::None;
    return d;
  }
  if (newNone) return d;  // no workflow before, none now
  if (oldNone || oldEmpty) {
    d.writeName = true;
    d.jobAction = L"SendPDL";
    d.call = WorkflowJobAction::Create;
    return d;
  }
  if (s.newName != s.oldName) {
    d.writeName = true;
    d.jobAction = s.hasJobId ? L"Change" : L"SendPDL";
    d.call = s.hasJobId ? WorkflowJobAction::Duplicate : WorkflowJobAction::Create;
    return d;
  }
  // Only an unchanged, real workflow gets this far. The jobAction stays empty, so the caller keeps
  // the stored one.
  if (s.newEdited && s.hasJobId) {
    d.writeName = true;
    d.call = WorkflowJobAction::SendData;
  }
  return d;
}

}  // namespace qvfeature

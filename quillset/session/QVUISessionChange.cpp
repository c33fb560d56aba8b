#include <functional>
#include <utility>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/ChangeRules.h"
#include "quillset/session/ChangeSink.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

qvchange::ChangeSink::Batch QVUISession::BeginShownChange(const wxWindow* source) {
  return m_changes.BeginSettled(source, [this] {
    if (QVSessionFrame* frame = GetMainUI()) frame->ShowWaitingKeys();
  });
}

QVUISession::ChangeResult QVUISession::ApplyChange(const Change& change, const std::function<void()>& withValue) {
  ChangeResult result;
  ZQControlInfo* model = EditModel();
  if (!model) {
    result.status = ZQ_FAILED;
    return result;
  }
  qvchange::ChangeSink::Batch batch = BeginChange(change.source);
  for (const StringPair& pair : change.before) WriteValue(pair.key, pair.value);
  bool counts = change.counts == Change::kAlways;
  if (change.counts == Change::kIfDiffers) {
    String held;
    model->GetCurrentValue(change.key, held);
    counts = held != change.value;
  }
  result.status = WriteValue(change.key, change.value, change.valueOnly).status;
  if (result.status < 0 || !counts) return result;
  result.changed.push_back(change.key);
  if (withValue) withValue();
  for (String& k : ApplyFollowUps(change.rulesKey.empty() ? change.key : change.rulesKey, change.extraOption))
    result.changed.push_back(std::move(k));
  return result;
}

QVUISession::ChangeResult QVUISession::ApplyChange(const String& key, const String& value, bool extraOption) {
  Change change;
  change.key = key;
  change.value = value;
  change.extraOption = extraOption;
  return ApplyChange(change);
}

std::vector<String> QVUISession::WriteSteps(const std::vector<qvchange::FollowUp>& steps, bool valueOnly) {
  std::vector<String> written;
  ZQControlInfo* model = EditModel();
  if (!model) return written;
  for (const qvchange::FollowUp& step : steps) {
    if (step.kind != qvchange::FollowUp::kWrite) continue;
    const int32_t status =
        valueOnly ? model->SetCurrentValueOnly(step.key, step.value) : model->SetCurrentValue(step.key, step.value);
    if (status >= 0) written.push_back(step.key);
  }
  m_changes.Record(written);
  return written;
}

std::vector<String> QVUISession::ResetBookletCoverEntry(bool valueOnly) {
  return WriteSteps(qvchange::CoverEntryReset(), valueOnly);
}

QVUISession::ChangeResult QVUISession::WriteValue(const String& key, const String& value, bool valueOnly) {
  ChangeResult result;
  ZQControlInfo* model = EditModel();
  if (!model) {
    result.status = ZQ_FAILED;
    return result;
  }
  result.status = valueOnly ? model->SetCurrentValueOnly(key, value) : model->SetCurrentValue(key, value);
  if (result.status >= 0) result.changed.push_back(key);
  m_changes.Record(result.changed);
  return result;
}

namespace {

// One job's write of the model; the key when it took.
QVUISession::ChangeResult WriteJob(ZQControlInfo* model, int job, const String& key, const String& value,
                                   bool restore) {
  QVUISession::ChangeResult result;
  if (!model) {
    result.status = ZQ_FAILED;
    return result;
  }
  const StringPair pair(key, value);
  result.status = restore ? model->RestoreJobValue(job, pair) : model->SetJobValue(job, pair);
  if (result.status >= 0) result.changed.push_back(key);
  return result;
}

}  // namespace

QVUISession::ChangeResult QVUISession::WriteJobValue(int job, const String& key, const String& value) {
  ChangeResult result = WriteJob(EditModel(), job, key, value, false);
  m_changes.Record(result.changed);
  return result;
}

QVUISession::ChangeResult QVUISession::RestoreJobValue(int job, const String& key, const String& value) {
  ChangeResult result = WriteJob(EditModel(), job, key, value, true);
  m_changes.Record(result.changed);
  return result;
}

bool QVUISession::WriteJobMapping(int job, bool media, const KeyValuePairList& entries) {
  ZQControlInfo* model = EditModel();
  if (!model) return false;
  return media ? model->SetSPDMediaMapping(job, entries) : model->SetSPDOutputMapping(job, entries);
}

std::vector<String> QVUISession::EnterLayoutMode(const qvchange::LayoutEntry& entry) {
  ZQControlInfo* model = EditModel();
  return model ? WriteSteps(qvchange::LayoutModeEntry(*model, entry), false) : std::vector<String>();
}

QVUISession::ChangeResult QVUISession::SetLayoutMode(const String& value) {
  return WriteValue(qvchange::kLayoutModeKey, value);
}

std::vector<String> QVUISession::AcceptLayoutMode(const String& value, bool coverMaker) {
  ZQControlInfo* model = EditModel();
  return model ? WriteSteps(qvchange::LayoutModeAccepted(*model, value, coverMaker), false) : std::vector<String>();
}

namespace {

qvchange::ChangeFacts FactsOf(QVUISession& session, bool extraOption) {
  qvchange::ChangeFacts facts;
  if (QVServer* server = session.GetServer())
    server->GetServerFeatureValue(L"AllowCustomSizeWithPaperCatalog", facts.customSizeWithCatalog);
  facts.extraOption = extraOption;
  facts.windowShows = [&session](const String& k) {
    QVSessionFrame* frame = session.GetMainUI();
    return frame && frame->FindControlForKey(k);
  };
  facts.jobsLocked = session.IsAnySelectedJobArchived() || session.IsAnySelectedJobReadOnly();
  facts.bookletMakerOpen = session.IsBookletMakerOpen();
  return facts;
}

}  // namespace

std::vector<String> QVUISession::RefreshFollowUps(const String& key, const std::function<bool(const String&)>& shows) {
  const ZQControlInfo* model = GetControlInfo();
  if (!model) return std::vector<String>();
  qvchange::ChangeFacts facts = FactsOf(*this, false);
  if (shows) facts.windowShows = shows;
  return WriteSteps(qvchange::RefreshWrites(*model, key, facts), false);
}

std::vector<String> QVUISession::ApplyFollowUps(const String& key, bool extraOption) {
  std::vector<String> written;
  ZQControlInfo* model = EditModel();
  if (!model) return written;
  qvchange::ChangeSink::Batch batch = BeginChange();
  const qvchange::ChangeFacts facts = FactsOf(*this, extraOption);
  for (const qvchange::FollowUp& step : qvchange::PlanFollowUps(*model, key, facts)) {
    switch (step.kind) {
      case qvchange::FollowUp::kWrite:
        // Listed as written either way, as the window has always been told.
        if (model->SetCurrentValue(step.key, step.value) >= 0) m_changes.Record(step.key);
        written.push_back(step.key);
        break;
      case qvchange::FollowUp::kRenewVariableData: {
        const int32_t job = step.job;
        RefreshDVMapping(&job);
        break;
      }
      case qvchange::FollowUp::kUpdateInkRanges:
        UpdateClearDryInkRange();
        UpdateColorantRangeControls();
        break;
      case qvchange::FollowUp::kUpdateSizeOptions:
        UpdateSizeOptionList();
        UpdatePaperSizeControls();
        break;
    }
  }
  // The settings whose enabling hangs on what changed follow it.
  UpdateDependentSettings(key);
  for (const String& k : std::vector<String>(written)) UpdateDependentSettings(k);
  return written;
}

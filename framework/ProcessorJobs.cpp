// The processor's job queries and job actions, each behind the connected-server
// gate, with the adapter's result passed back unchanged.
#include <unistd.h>

#include "framework/ApplicationProcessor.h"
#include "framework/PathUtil.h"
#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

int CApplicationProcessor::GetJobList(const String& ds, std::vector<String>& jobs) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetJobList(ds, jobs); });
}

int CApplicationProcessor::GetJobPageCount(const String& ds, const String& jobId, int& count) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetJobPageCount(ds, jobId, count); });
}

int CApplicationProcessor::GetJobAttribute(const String& ds, const String& jobId,
                                           const String& key, String& value) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetJobAttribute(ds, jobId, key, value);
  });
}

int CApplicationProcessor::BlockGetJobAttributes(const String& ds, const String& jobId,
                                                 StringPairList& attributes) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockGetJobAttributes(ds, jobId, attributes);
  });
}

int CApplicationProcessor::SetJobAttributes(const String& ds, const String& jobId,
                                            const StringPairList& attributes) {
  return WithAdapter([&](CComm& comm) -> int {
    JobAttributesRecord record;
    record.jobId = jobId.ToStdString();
    if (GetEncodingName() != "UTF8")
      comm.ConvertJobAttributes(comm.FindServerSession(ds), attributes, record.keys,
                                 record.values);
    else
      SplitPairsToUtf8(attributes, record.keys, record.values);
    return comm.SetJobAttributes(ds, record);
  });
}

int CApplicationProcessor::BlockUnarchiveJob(const String& ds, const String& jobId,
                                             String& result) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockUnarchiveJob(ds, jobId, result); });
}

int CApplicationProcessor::BlockPerformPressQueueJobAction(const String& ds, const String& jobId,
                                                           bool first, bool second) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockPerformPressQueueJobAction(ds, jobId, first, second);
  });
}

int CApplicationProcessor::GetJobQueueId(const String& ds, const String& jobId, uint32_t& id) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetJobQueueId(ds, jobId, id); });
}

int CApplicationProcessor::GetJobPreviewFile(const String& ds, const String& jobId, int page,
                                             String& localPath, int& rotation) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    if (localPath.empty()) {
      if (!IsSinglePathComponent(jobId)) return AP_ERROR_JOB_ID_NOT_FOUND;
      String fileName = jobId + "_" + IntToString(page) + ".jpg";
      String folder;
      int result = GetTempFolder(folder, true);
      if (result != AP_OK) return result;
      if (!EnsurePrivateFolder(folder)) return AP_ERROR_TMP_PATH_INCOMPLETE;
      String path = folder + "/" + fileName;
      ::unlink(path.ToStdString().c_str());
      localPath = path;
    }
    return comm.GetJobPreviewFile(ds, jobId, page, localPath, rotation);
  });
}

int CApplicationProcessor::PrepareJobPreview(const String& ds, const String& jobId, int page) {
  return WithConnected(ds, [&](CComm& comm) { return comm.PrepareJobPreview(ds, jobId, page); });
}

int CApplicationProcessor::DeleteJobPageInfo(const String& ds, const String& jobId) {
  return WithConnected(ds, [&](CComm& comm) { return comm.DeleteJobPageInfo(ds, jobId); });
}

int CApplicationProcessor::BlockGetDatavaneNames(const String& ds, DatavaneMasterMap& masters) {
  return WithConnected(ds, [&](CComm& comm) { return comm.BlockGetDatavaneNames(ds, masters); });
}

int CApplicationProcessor::GetDatavaneMasters(const String& ds, StringPairList& masters,
                                              std::vector<String>& texts) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.GetDatavaneMasters(ds, masters, texts);
  });
}

int CApplicationProcessor::GetJobPreviewCount(const String& ds, const String& jobId, int& count) {
  return WithConnected(ds, [&](CComm& comm) { return comm.GetJobPreviewCount(ds, jobId, count); });
}

int CApplicationProcessor::BlockSetJobAttributes(const String& ds, const String& jobId,
                                                 const StringPairList& attributes) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockSetJobAttributes(ds, jobId, attributes);
  });
}

int CApplicationProcessor::BlockRemoveMixedMediaAttributes(const String& ds, const String& jobId) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.BlockRemoveMixedMediaAttributes(ds, jobId);
  });
}

int CApplicationProcessor::RegisterJobEventCallback(const String& ds, ClientEventCallback cb,
                                                    void* userData) {
  return WithConnected(ds, [&](CComm& comm) -> int {
    return comm.RegisterJobEventCallback(ds, cb, userData);
  });
}

}  // namespace zqn_ap_internal_framework

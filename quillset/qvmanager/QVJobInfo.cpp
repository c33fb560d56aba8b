/*
 * Turns the server's key-value attributes of one job into a QVJob record. The small predicates
 * each answer one question about a format or an attribute and keep no state. CreateJob combines
 * them: identity and archive state first, then the flags that depend on the printer language, then
 * the page count and the settings. A local lock flag gathers reasons along the way and becomes the
 * read-only flag after the format branch, so a further reason has to be added before that point.
 */
#include "quillset/qvmanager/QVJobInfo.h"

#include "core/xml/XMLJob.h"
#include "quillset/qvmanager/QVJob.h"

namespace {

bool InfoMatches(const String& value, const wchar_t* text) { return value.CmpNoCase(text) == 0; }

// Only the presence of the key counts, so a key with an empty value is found too.
bool InfoHasKey(const KeyValuePairList& list, const wchar_t* key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

}  // namespace

bool JobInfo::HasRaster(const KeyValuePairList& attributes) {
  return InfoMatches(FindPairValue(attributes, L"has disk raster?"), L"yes") ||
         InfoMatches(FindPairValue(attributes, L"has memory raster?"), L"yes");
}

bool JobInfo::ReadyToPlanState(const KeyValuePairList& attributes) {
  // A missing or empty state counts as ready; only "NotReadyToPlan", in any letter case, gives
  // false.
  const String state = FindPairValue(attributes, L"ZQMakeReadyState");
  return state.empty() || !InfoMatches(state, L"NotReadyToPlan");
}

bool JobInfo::UpdateMakeReadyState(QVJob& job, const KeyValuePairList& attributes) {
  job.m_bReadyToPlan = ReadyToPlanState(attributes);
  job.m_bReadOnlyJob = !job.m_bReadyToPlan;
  return true;
}

bool JobInfo::IsPCLFormat(const String& format) { return format == L"pjl" || format == L"pcl"; }

bool JobInfo::IsPostScriptOrPdf(const String& format) { return format == L"postscript" || format == L"pdf"; }

// The listed formats match in any letter case and ignore impose; "postscript" and "pdf" must match
// exactly and follow it. "PDF/VT" gives true, "pdf" gives the value of impose.
bool JobInfo::IsVariableDataFormat(const String& format, bool impose) {
  for (const wchar_t* f : {L"ppml", L"vps", L"vipp", L"vpc", L"qdm", L"pdf/vt"})
    if (InfoMatches(format, f)) return true;
  return IsPostScriptOrPdf(format) ? impose : false;
}

bool JobInfo::IsSpdMappingFormat(const String& format) {
  return format == L"postscript" || InfoMatches(format, L"vipp") || InfoMatches(format, L"vps");
}

bool JobInfo::IsMasterSettingSet(const KeyValuePairList& attributes, const String& key) {
  const String value = FindPairValue(attributes, key.Mid(1));
  return !value.empty() && !IsEmptyString(value) && !InfoMatches(value, L"None");
}

// A value that starts with the prefix, in any letter case, does not count: with prefix "formC",
// "FORMC1" is refused and "Letter" accepted.
bool JobInfo::IsMasterValue(const String& value, const String& prefix) {
  if (value.empty() || value == L"None") return false;
  return value.Left(prefix.length()).CmpNoCase(prefix) != 0;
}

// ZQCreateMaster is tried first and wins when both are set. createsMaster is written only on a
// match, so the caller's value survives a false result.
bool JobInfo::FindMasterSetting(const KeyValuePairList& attributes, bool& createsMaster) {
  const struct {
    const wchar_t* key;
    const wchar_t* prefix;
    bool creates;
  } kinds[] = {{L"ZQCreateMaster", L"formC", true}, {L"ZQUseMaster", L"formU", false}};
  for (const auto& k : kinds)
    if (IsMasterValue(FindPairValue(attributes, k.key), k.prefix)) {
      createsMaster = k.creates;
      return true;
    }
  return false;
}

QVJob* JobInfo::CreateJob(int32_t sessionId, const KeyValuePairList& attributes, const String& userName,
                          const bool* jobFlags) const {
  auto attr = [&attributes](const wchar_t* key) { return FindPairValue(attributes, key); };
  auto feature = [jobFlags](int i) { return jobFlags != nullptr && jobFlags[i]; };

  const String id = attr(L"ID");
  const String format = attr(L"pdl");
  String title = attr(L"title");
  if (title.empty()) title = attr(L"utf8title");
  const int32_t device = static_cast<int32_t>(WxStringToLong(attr(L"device index")));

  QVJob* job = new QVJob(sessionId, id, title, format, device);
  job->m_strDeviceName = attr(L"device name");
  const bool hasTitle = !title.empty();

  job->m_bGuestJob = userName == L"guest";
  job->m_bOperatorJob = userName == L"operator";
  job->m_bAdminJob = userName == L"admin";

  const String status = attr(L"status");
  job->m_bArchived = InfoMatches(status, L"archived");
  if (job->m_bArchived && !InfoMatches(attr(L"is server internal archive?"), L"yes") &&
      InfoMatches(attr(L"is archived on client?"), L"yes")) {
    job->m_bLocalArchive = true;
    job->m_strLocalArchivePath = attr(L"archive path");
  }
  job->m_bReadyToPlan = ReadyToPlanState(attributes);
  job->m_strJobStatus = status;

  bool locked = job->m_bArchived || !job->m_bReadyToPlan;
  // Printer-language jobs skip the whole master, variable-data and imposition part, so those flags
  // keep the defaults of the record.
  if (IsPCLFormat(format)) {
    job->m_bPCLJob = true;
    if (!locked) locked = InfoMatches(attr(L"PCLJobReadOnly"), L"yes");
    job->m_bPCLOwnerInfoEditable = feature(kPCLOwnerInfoEnable);
  } else {
    bool createsMaster = InfoMatches(attr(L"is datavane master?"), L"yes");
    if (!createsMaster) createsMaster = IsMasterSettingSet(attributes, L"*ZQCreateMaster");
    job->m_bSchedulePrintingDisabled = feature(kNoPrintSchedule) ? true : InfoMatches(status, L"done printing");
    bool variableData = IsVariableDataFormat(format, InfoMatches(attr(L"ZQVDPImpose"), L"yes"));
    // May overwrite createsMaster: a match on ZQUseMaster alone turns an earlier true into false,
    // so the flags taken from it are set below this call.
    const bool master = FindMasterSetting(attributes, createsMaster);
    job->m_bVDPForDV1 = !feature(kNoVDPImposeUIForDV1);
    bool splitToRecord = true;
    if (hasTitle) {
      job->m_bDV2Job = job->m_bDVDisabled = master;
      job->m_bDVMasterJob = createsMaster;
      // ZQUseMaster "formU1" is set but is no master value, so if ZQCreateMaster does not match
      // either, the feature flag decides.
      if (!variableData && IsMasterSettingSet(attributes, L"*ZQUseMaster"))
        variableData = master ? true : !feature(kNoVDPImposeUIForDV1);
      job->m_bRippedJob = HasRaster(attributes);
      if (createsMaster && job->m_bRippedJob) locked = true;
      job->m_bDoneSpooling = InfoMatches(status, L"done spooling");
      job->m_bVDPJob = variableData;
      // An imposed "pdf" job starts as true here and drops to false only when *ZQSplitToRec is
      // "False"; a "ppml" job with an ID is false either way.
      splitToRecord = job->m_strID.empty() || IsPostScriptOrPdf(format);
      if (InfoHasKey(attributes, L"ZQImpLayout") && attr(L"*ZQSplitToRec") == L"False") splitToRecord = false;
    }
    job->m_bMMDisabled = createsMaster;
    job->m_bImposedJob = InfoHasKey(attributes, L"ZQImpLayout");
    job->m_bS2REnabled = splitToRecord;
    // Needs the final lock state, including the lock for a rasterised master set above.
    if (!locked && !job->m_bImposedJob) job->m_bSPDMappingEnable = IsSpdMappingFormat(format);
  }
  job->m_bReadOnlyJob = locked;

  // A positive original count wins; then "num pages"; then a given original
  // count of 0 or less; -1 when neither is given.
  const String original = attr(L"OrigPageCount");
  const String numPages = attr(L"num pages");
  const int32_t originalCount = original.empty() ? 0 : static_cast<int32_t>(WxStringToLong(original));
  // An original count of "0" with "num pages" "12" gives 12; "0" alone gives 0, which stays
  // distinct from the -1 for no count.
  int32_t pages = -1;
  if (!original.empty() && originalCount > 0)
    pages = originalCount;
  else if (!numPages.empty())
    pages = static_cast<int32_t>(WxStringToLong(numPages));
  else if (!original.empty())
    pages = originalCount;
  job->m_iOriginalNumPages = pages;

  if (InfoMatches(attr(L"ZQTrimmerCrossProcess"), L"True")) job->m_bTrimmerCrossProcess = true;
  // The pieces join to "MM_A0_Type", as Mid(1) drops the leading "*".
  const String tabKey = String(L"MM_A") + L"0_" + String(L"*Type").Mid(1);
  job->m_bPDFTabJob = FindPairValue(attributes, tabKey) == L"TabInsert";
  // The rename comes after the settings are stored and acts on the record; the lookups above read
  // the caller's list, which keeps the server's key names.
  job->m_szSettings = attributes;
  job->RenameChapterKeysFromServer(L"ZQImpLayout");
  return job;
}

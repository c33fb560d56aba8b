// The record of one print job on the server: its identity and flags as the
// server reported them, its settings, the extra (imposition) settings and the
// per-job key lists. The server record owns the records; a settings session's
// job manager borrows them.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

class QVJobDocumentReader;
class XMLJob;
class ZQControlInfo;

// The text from offset to its end (the whole text for offset 0).
String TextFromOffset(const String& text, std::size_t offset);

class QVJob {
 public:
  QVJob(int32_t sessionId, const String& id, const String& name, const String& type, int32_t devIndex);
  virtual ~QVJob() = default;
  QVJob(const QVJob&) = default;
  QVJob& operator=(const QVJob&) = default;
  QVJob(QVJob&&) = default;
  QVJob& operator=(QVJob&&) = default;

  String& GetDocSize() { return m_strDocSize; }
  String& GetPresetName() { return m_strPresetName; }
  bool IsReadyToPlan() const { return m_bReadyToPlan; }
  void SetReadyToPlan(bool on) { m_bReadyToPlan = on; }
  void SetSettings(const KeyValuePairList& settings) { m_szSettings = settings; }
  void SetExtraSettings(const KeyValuePairList& settings) { m_szExtraSettings = settings; }

  // A non-empty value in the settings, or else in the extra settings.
  bool HasSetting(const String& key) const;
  void SetDocSize(const String& value, const String& sizeKey, const String& customKey);
  bool IsVDPValue(const String& useMaster) const;
  bool IsKeyLocked(const String& key, bool allowedWhenImposed, bool restrictedForOperators) const;
  String GetLogicalPrinterName() const;
  void UpdateImposedFlag();
  bool IsImposedWithoutTemplate() const;
  bool GetEngineSpineWidth(String& width) const;
  bool IsGradationAndImagePositionOff() const;
  bool IsCmykPlusSpotColorantsOnly() const;
  // Only the first answer is kept, until ResetFlags.
  void SetImposeCanModify(bool canModify);
  void ResetFlags();
  void RenameChapterKeysFromServer(const String& key);
  void RenameChapterKeysForServer(const String& key);

  // The element "Job<number>" of a job document. WriteXml adds it below the
  // document's root (nothing without a root), without any credential of the
  // settings lists (the model's rule, ZQControlInfo::IsCredentialOf: without
  // a model, the key rule). ReadXmlFile reads a file as XMLJob reads one,
  // ReadXmlText a text, each as it is parsed, with no tree: the element is
  // the first "Job<number>" of a search from the root, level by level, its
  // attributes are taken by position and its lists appended to the record's.
  // Either is false, and the record unchanged, when the document is refused
  // or the element missing or damaged (too few attributes, a list entry that
  // is not in the length-key-value form).
  void WriteXml(XMLJob& doc, unsigned number, const ZQControlInfo* model = nullptr) const;
  bool ReadXmlFile(const String& path, unsigned number);
  bool ReadXmlText(const String& text, unsigned number);

  int32_t m_iSessionID;
  String m_strName;
  String m_strID;
  String m_strType;
  int32_t m_iDevIndex;
  int32_t m_iOriginalNumPages = -1;
  uint32_t m_uJobFlags = 0;
  bool m_bReadOnlyJob = false;
  bool m_bRippedJob = false;
  bool m_bAdminJob = false;
  bool m_bOperatorJob = false;
  bool m_bGuestJob = false;
  bool m_bPCLJob = false;
  bool m_bDVMasterJob = false;
  bool m_bImposedJob = false;
  bool m_bVDPJob = false;
  bool m_bDV2Job = false;
  bool m_bVDPForDV1 = false;
  bool m_bS2REnabled = false;
  bool m_bArchived = false;
  bool m_bDoneSpooling = false;
  bool m_bLocalArchive = false;
  String m_strLocalArchivePath;
  String m_strDeviceName;
  bool m_bPCLOwnerInfoEditable = false;
  bool m_bDVDisabled = false;
  bool m_bMMDisabled = false;
  bool m_bSchedulePrintingDisabled = false;
  bool m_bReadyToPlan = false;
  bool m_bSPDMappingEnable = false;
  bool m_bRNXJob = false;
  bool m_bPDFTabJob = false;
  bool m_bTrimmerCrossProcess = false;
  KeyValuePairList m_szSettings;
  KeyValuePairList m_szExtraSettings;
  KeyValuePairList m_szDefaultExtraSettings;
  std::vector<String> m_szLocks;
  std::vector<String> m_szHiddenKeys;
  std::vector<String> m_szLockedTabs;
  std::vector<String> m_szHiddenTabs;
  std::vector<String> m_szWatermarks;
  std::vector<String> m_szVeiledKeys;
  String m_strDocSize;
  bool m_bInit = true;
  String m_strJobStatus;
  bool m_bImposeCanModifyUpdated = false;
  bool m_bImposeCanModify = false;
  String m_strPresetName;

 private:
  // Takes what a job document reader found; false, and nothing changed, when
  // it found no whole element.
  bool TakeRead(QVJobDocumentReader& reader);
};

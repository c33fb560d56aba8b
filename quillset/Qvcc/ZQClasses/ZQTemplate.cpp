/*
 * Keeps a template's settings as pair lists and hands out copies. A job template passes its
 * mixed-media pairs through a range list, whose zero return becomes ZQ_OK, and the server preset
 * also takes a flag from its attributes.
 */
#include "quillset/Qvcc/ZQClasses/ZQTemplate.h"

ZQTemplate::ZQTemplate(const String& title, const String& timeStamp, int32_t type)
    : m_strTitle(title), m_iType(type), m_strTimeStamp(timeStamp) {}

ZQResult ZQTemplate::GetSettings(KeyValuePairList& out) const {
  out = m_Settings;
  return ZQ_OK;
}

ZQResult ZQTemplate::SetSettings(const KeyValuePairList& settings) {
  m_Settings = settings;
  for (KeyValuePairList::position i = 0; i < m_Settings.size(); ++i) {
    // The search ends at the first match, so the index is not used after the erase and a second
    // such pair would stay.
    if (m_Settings[i].key == L"TimeStamp") {
      m_Settings.Erase(i);
      break;
    }
  }
  return ZQ_OK;
}

ZQJobTemplate::ZQJobTemplate(const String& title, const String& timeStamp, int32_t type, const ZQMMRangeList* jobList)
    : ZQTemplate(title, timeStamp, type) {
  if (jobList) m_Ranges.BindOwnerOf(*jobList);
}

ZQResult ZQJobTemplate::GetMixedMediaSettings(KeyValuePairList& out) const {
  return m_Ranges.WriteDefinition(out, false) == 0 ? ZQ_OK : ZQ_FAILED;
}

ZQResult ZQJobTemplate::SetMixedMediaSettings(const KeyValuePairList& list) {
  return m_Ranges.ReadDefinition(list) == 0 ? ZQ_OK : ZQ_FAILED;
}

void ZQJobTemplateSrvrPreset::SetPresetAttributes(const KeyValuePairList& list) {
  m_Attributes = list;
  for (const KeyValuePair& p : list) {
    // The first pair with this key decides: a "no" followed by a "yes" leaves the flag as it was.
    if (p.key.CmpNoCase(L"is preserve document settings?") != 0) continue;
    if (p.value.CmpNoCase(L"yes") == 0) m_iPreserveDocumentSettings = 1;
    break;
  }
}

ZQResult ZQJobTemplateSrvrPreset::CopyOut(const KeyValuePairList& list, KeyValuePairList& out) {
  if (list.empty()) return ZQ_FAILED;
  out = list;
  return ZQ_OK;
}

// The exchange XML of the wrapper exports: the record a connection or job
// text is read into, the writer of the result text, the host-specific quote
// pre-pass and the locale name mapping.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/String.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace qvwxw {

struct QVExchangeJob {
  String JobID;
  String PPDFileName;
  KeyValuePairList settings;
};

struct QVExchangeData {
  String Locale, Encoding, ServerIPAddress, UserID, Pswd;
  String MainWindowLabel, DefaultTabSel, UIScope;
  bool PropertiesReadFromServer = false;
  bool PropertiesWriteToServer = false;
  std::vector<std::unique_ptr<QVExchangeJob>> jobs;
  std::vector<String> lockedKeys;
  String WindowCaption, Flags, TemporaryPath;
  QVExchangeJob* currentJob = nullptr;

  // The password is overwritten before the record goes.
  ~QVExchangeData();
};

// 0, or -3004 for a missing text or record pointer or an empty text (a
// fresh record is stored for an empty text). The previous record goes. A
// text with a document type declaration is read no further than its root's
// absence: no declaration, no entity of one, is ever used.
int32_t ParseExchangeXML(const QVChar16* text, QVExchangeData** record);
int32_t ParseExchangeXML(const String& text, QVExchangeData** record);

// "zh_CN" for exactly "zh_GBK", else the text.
std::string MapChineseEncodingName(const std::string& name);

// The quote pre-pass of texts whose AppSessionID is "DW" (any case); other
// texts come back unchanged. Edits stay within the text.
String EscapeDropwellQuotes(const String& text);

class CQVXMLWriter {
 public:
  virtual ~CQVXMLWriter();
  // -3004 for a missing array.
  int32_t AddJob(const String& jobId, const KeyValueArray* pairs);
  int32_t SetLockedKeys(const KeyValueArray* pairs);
  // Replaces out with the document; 0.
  int32_t Write(String& out);

 private:
  struct Entry {
    String JobID;
    KeyValuePairList settings;
    std::vector<String> lockedKeys;
  };
  std::vector<Entry*> m_entries;
};

// Key classes of the writer.
bool IsImposeKey(const String& key);
bool IsSizeKey(const String& key);

}  // namespace qvwxw

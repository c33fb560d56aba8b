// The server-data XML ("SDMData"): the writer and the reader of the record.
//
// Section mask bits: 0x0001 location attributes, 0x0002 connection attributes,
// 0x0004 / 0x0008 / 0x0400 the three device forms, 0x0010 masters, 0x0020 paper
// catalog, 0x0040 trays, 0x0080 curve presets, 0x0100 N-colour, 0x0200 LCD keys,
// 0x0800 output profiles, 0x1000 colorant profiles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/String.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMData.h"

class XMLElement;

namespace zqsdm {

constexpr int32_t kMaskServerData = -1033;
constexpr int32_t kMaskDeviceDefaults = 0x0008;
constexpr int32_t kMaskPaperCatalog = 0x0020;

class CSDMDataXMLWriter {
 public:
  explicit CSDMDataXMLWriter(const CSDMData* source) : m_source(source) {}
  virtual ~CSDMDataXMLWriter() = default;

  void SetOutputPath(const String& path) { m_outputPath = path; }
  // 0 with the document in out; 1 (out untouched) when the record holds text
  // that cannot be encoded; 2 without a record.
  int WriteToText(String& out, int32_t mask, int32_t deviceIndex) const;
  // The same document as UTF-8 bytes, as WriteToFile saves it.
  int WriteToBytes(std::string& out, int32_t mask, int32_t deviceIndex) const;
  // 0 when the file was saved, 1 when saving failed, 2 without a record. The
  // file is replaced as a whole (written beside it, then renamed).
  int WriteToFile(int32_t mask, int32_t deviceIndex) const;

 private:
  bool Build(std::string& utf8, int32_t mask, int32_t deviceIndex) const;

  const CSDMData* m_source;
  String m_outputPath;
};

class CSDMDataXMLReader {
 public:
  explicit CSDMDataXMLReader(CSDMData* target) : m_target(target) {}

  // Empties the record and fills it from the document: 0; 1 for text that is
  // not well-formed XML, holds a character that is no Unicode scalar value
  // (a lone surrogate), or has a document type or entity declaration (the
  // record is then left as it was); 2 without a record. Every road of server
  // data comes here, from a host, the entry table or a file. The text is read
  // as it is parsed: the memory taken is the record's.
  int ReadText(const String& text);
  // Whether ReadText would read the text, found without a record: the
  // memory taken is the parser's, an element at a time.
  static bool IsReadable(const String& text);

 private:
  // The element as its start tag was read; its open ancestors' names, the
  // root first.
  void ReadElement(const XMLElement* element, int depth, const std::vector<std::wstring>& ancestors);

  CSDMData* m_target;
  CSDMData* m_record = nullptr;
  String m_media;
  PCMediaEntry* m_currentMedia = nullptr;  // m_media's entry of the record
  String m_keyword;
  String m_colorant;
  String m_colourMode;
  String m_member;
  String m_size;
  int m_device = -1;
  int m_sizeCatalogs = 0;  // the size catalog is read from the first one only
};

// Server data as a host hands it in (UTF-16, QV1_1SetServerData), read
// into the record as ReadText reads: false for a text refused there, or one
// without its terminator within qvtext::kHostTextLimit units.
bool ReadHostServerData(const QVChar16* text, CSDMData& record);

// Exact comparison, code unit by code unit.
bool StringEquals(const String& a, const String& b);
// strtol-like decimal read: leading blanks, sign, digits; 0 without digits.
void StringToInt(const String& text, int32_t& out);

}  // namespace zqsdm

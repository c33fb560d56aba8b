// The XML entry points of the reader: UI configuration, job presets and the
// simplified view's preset tiles.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <wx/log.h>

#include "core/xml/XMLParser.h"
#include "platform/os/FileRead.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"

namespace {

// Reads the file (at most `limit` bytes: these are the library's own small
// files) as strict UTF-8 and parses it; null when it cannot be read or is not
// well-formed.
std::unique_ptr<XMLParser> ParserXmlLoad(const String& path, std::uint64_t limit, std::size_t* size = nullptr) {
  std::string bytes;
  if (!ZQParser::ReadTextModeFile(path, bytes, limit)) return nullptr;
  if (size) *size = bytes.size();
  const String text = String::FromUtf8(bytes);
  if (text.empty()) return nullptr;
  auto parser = std::make_unique<XMLParser>();
  if (parser->Parse(text, 1) < 0 || !parser->GetRoot() || !parser->GetRoot()->GetName()) return nullptr;
  return parser;
}

}  // namespace

ZQResult ZQParser::ReadUIConfiguration(const String& path) {
  wxLogNull noLog;
  // Presets documents come this way too (the office view's custom presets)
  // and are read within the limit their writers keep to; anything else is a
  // settings file.
  std::size_t size = 0;
  std::unique_ptr<XMLParser> parser = ParserXmlLoad(path, qvos::kPresetsFileSizeLimit, &size);
  if (!parser) return ZQ_FAILED;
  const bool presets = parser->GetRoot()->NameIs(L"BriskPresets") || parser->GetRoot()->NameIs(L"Presets");
  if (!presets && size > qvos::kSettingsFileSizeLimit) return ZQ_FAILED;
  XMLInfo info(m_pOwner);
  std::vector<StringPair> pairs;
  const ZQResult r = info.ReadDocument(parser->GetRoot(), pairs);
  m_vUIConfigPairs.insert(m_vUIConfigPairs.end(), pairs.begin(), pairs.end());
  return r;
}

ZQResult ZQParser::ReadUIConfigurationList(const String& path, std::vector<StringPair>& pairs) {
  m_vUIConfigPairs.clear();
  if (ReadUIConfiguration(path) < 0) return ZQ_FAILED;
  pairs = m_vUIConfigPairs;
  return ZQ_OK;
}

ZQResult ZQParser::ReadPresetList(const String& path, std::vector<ZQPresetRecord>& presets) {
  wxLogNull noLog;
  std::unique_ptr<XMLParser> parser = ParserXmlLoad(path, qvos::kPresetsFileSizeLimit);
  if (!parser || parser->GetRoot()->NameIs(L"BriskPresets")) return ZQ_FAILED;
  std::vector<ZQPresetRecord> read;
  for (const XMLElement* top = parser->GetRoot(); top; top = top->GetNextSibling()) {
    for (const XMLElement* c = top->GetFirstChild(); c; c = c->GetNextSibling()) {
      ZQPresetRecord preset;
      XMLInfo::ReadPreset(*c, preset);
      read.push_back(std::move(preset));
    }
  }
  presets.insert(presets.end(), read.begin(), read.end());
  return ZQ_OK;
}

ZQResult ZQParser::ReadBriskPresetTiles(const String& path, std::vector<ZQBriskPresetTile>& tiles) {
  wxLogNull noLog;
  std::unique_ptr<XMLParser> parser = ParserXmlLoad(path, qvos::kPresetsFileSizeLimit);
  if (!parser || !parser->GetRoot()->NameIs(L"BriskPresets")) return ZQ_FAILED;
  std::vector<ZQBriskPresetTile> read;
  for (const XMLElement* top = parser->GetRoot(); top; top = top->GetNextSibling()) {
    for (const XMLElement* c = top->GetFirstChild(); c; c = c->GetNextSibling()) {
      ZQBriskPresetTile tile;
      XMLInfo::ReadBriskPresetTile(*c, tile);
      read.push_back(std::move(tile));
    }
  }
  tiles.insert(tiles.end(), read.begin(), read.end());
  return ZQ_OK;
}

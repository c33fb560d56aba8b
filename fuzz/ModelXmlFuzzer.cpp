// Feeds arbitrary bytes to the model's XML readers: the UI configuration, the
// job presets, the office preset tiles and the settings state element. A
// refused file must add nothing; a read UI configuration written as a
// settings file must read back as the same pairs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "fuzz/FuzzScratch.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"

namespace {

// Pairs that the settings file writes unchanged: no credential key, and text
// without carriage returns (text mode reads them away) or characters that no
// XML document may hold.
bool ModelXmlWritable(const StringPair& p) {
  if (ZQControlInfo::IsCredentialKey(p.key)) return false;
  for (const String* t : {&p.key, &p.value}) {
    if (XmlLegalText(*t) != *t) return false;
    for (wxUniChar c : *t)
      if (c.GetValue() < 0x20 && c != '\t' && c != '\n') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qvfuzz::ScratchFile inputFile("model_xml_fuzzer", "input.xml");
  const qvfuzz::ScratchFile outputFile("model_xml_fuzzer", "output.xml");
  inputFile.Write(data, size);
  const std::string& input = inputFile.Path();
  const std::string& output = outputFile.Path();
  wxLogNull quiet;
  int scope = 0, pdl = 0, lang = 0;
  auto model = std::make_unique<ZQControlInfo>(false, false, scope, pdl, lang, false);

  std::vector<StringPair> pairs;
  if (model->ReadXmlKeyValues(input, pairs) != ZQ_OK) {
    if (!pairs.empty()) std::abort();
  } else {
    std::vector<StringPair> written(1, StringPair(L"UIConfig", String()));
    std::vector<StringPair> kept;
    for (const StringPair& p : pairs)
      if (ModelXmlWritable(p)) kept.push_back(p);
    written.insert(written.end(), kept.begin(), kept.end());
    if (model->WriteSettingsXml(output, written) != ZQ_OK) std::abort();
    std::vector<StringPair> back;
    if (model->ReadXmlKeyValues(output, back) != ZQ_OK) std::abort();
    if (back != kept) std::abort();
  }

  std::vector<ZQPresetRecord> presets;
  if (model->ReadPresetsFile(input, presets) != ZQ_OK && !presets.empty()) std::abort();
  ZQParser parser(model.get());
  std::vector<ZQBriskPresetTile> tiles;
  if (parser.ReadBriskPresetTiles(input, tiles) != ZQ_OK && !tiles.empty()) std::abort();

  wxMemoryInputStream stream(data, size);
  wxXmlDocument doc;
  if (size && doc.Load(stream) && doc.GetRoot()) {
    model->ReadStateXml(doc, 0);
    wxXmlDocument out;
    out.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, L"Root"));
    model->WriteStateXml(out, 0);
    auto again = std::make_unique<ZQControlInfo>(false, false, scope, pdl, lang, false);
    if (!again->ReadStateXml(out, 0)) std::abort();
    if (again->m_szZQSpecialOptions != model->m_szZQSpecialOptions || again->m_szWatermarks != model->m_szWatermarks)
      std::abort();
  }
  return 0;
}

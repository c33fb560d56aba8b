// Feeds arbitrary bytes to the presets-file reader, then writes what it read
// and reads that back: the second reading must give the same templates.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"

namespace {

// The templates as text; `written` gives each text as the writer must store
// it (without what XML cannot carry), which is what a second reading sees.
std::string Dump(const ZQJobTemplateInfo& info, bool written) {
  auto text = [written](const String& t) { return (written ? XmlLegalText(t) : t).ToStdString(); };
  std::string out;
  for (int i = 0; i < info.GetTemplateCount(); ++i) {
    String title, stamp;
    KeyValuePairList settings;
    info.GetTemplateTitle(i, title);
    info.GetTemplateTimeStamp(i, stamp);
    info.GetTemplateSettings(i, settings, info.GetTemplateType(i));
    out += text(title) + '\1' + text(stamp) + '\1';
    for (const KeyValuePair& p : settings) out += text(p.key) + '\2' + text(p.value) + '\3';
    out += '\n';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  String text(bytes);
  if (text.empty() && size) text = String(bytes.data(), wxConvISO8859_1, bytes.size());

  ZQJobTemplateInfo first(nullptr);
  if (first.ReadPresetsText(text) != ZQ_OK) {
    if (first.GetTemplateCount() != 0) std::abort();  // a refused file adds nothing
    return 0;
  }
  const qvfuzz::ScratchFile file("presets_reader_fuzzer", "presets.xml");
  if (first.WritePresetsFile(file.Path()) != ZQ_OK) std::abort();
  ZQJobTemplateInfo second(nullptr);
  if (second.ReadPresetsFile(file.Path()) != ZQ_OK) std::abort();
  if (Dump(first, true) != Dump(second, false)) std::abort();
  return 0;
}

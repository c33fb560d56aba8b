// Feeds arbitrary bytes to the printer-description reader as a description
// file, initialises the model over it and uses it the way a job does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/strconv.h>

#include "fuzz/FuzzScratch.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses the host: scope, reduced description, language,
  // conversion and two-way flags, and the code page of the text.
  const std::uint8_t mode = size ? data[0] : 0;
  int scope = mode & 3, pdl = 0, lang = (mode >> 2) & 1 ? 9 : 0;
  const bool reduced = (mode >> 3) & 1;
  const bool convert = (mode >> 4) & 1, bidi = (mode >> 5) & 1, utf8 = (mode >> 6) & 1;
  const qvfuzz::ScratchFile file("ppd_reader_fuzzer", reduced ? "input.pdd" : "input.ppd");
  file.Write(data + (size ? 1 : 0), size ? size - 1 : 0);
  const std::string& path = file.Path();

  auto model = std::make_unique<ZQControlInfo>(convert, bidi, scope, pdl, lang, false);
  // Resolutions stay short: the search itself has its own tests.
  model->SetConstraintSearchBudget(200);
  const wxMBConv& converter = utf8 ? static_cast<const wxMBConv&>(wxConvUTF8) : wxConvISO8859_1;
  if (model->LoadPrinterDescription(String(path), converter) < 0) return 0;
  model->InitializeAfterLoad();

  // A job with the description's defaults, then the values collected back.
  model->CreateMultiJobInfo();
  model->AddJob();
  model->SetSelectedJobs({0});
  model->MergeSelectedJobValues();
  std::vector<String> keys;
  model->GetAllKeys(keys, true);
  std::vector<StringPair> settings;
  for (const String& k : keys) settings.push_back(StringPair(k, String()));
  model->GetPPDDefaults(settings);
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  model->ApplySettings(settings, true, false, rejected, conflicts);
  // Options in turn (a bounded number): refusals resolve through the roots.
  int checks = 0;
  for (const String& k : keys) {
    std::vector<String> options;
    model->GetOptionKeys(k, options);
    for (const String& o : options) {
      if (++checks > 64) break;
      std::vector<StringPair> changes;
      bool constrained = false;
      model->CheckValueConstrained(StringPair(k, o), changes, constrained);
    }
  }
  std::vector<StringPair> collected;
  model->GetAllCurrentValues(collected);
  std::vector<StringPair> a, b;
  std::vector<bool> f;
  model->CheckExtraConditions(a, b, f);
  for (const StringPair& p : model->m_szPaperDimensions) {
    int32_t w = 0, h = 0, llx, lly, urx, ury;
    model->GetOrientedPaperSize(p.key, w, h, "MM");
    model->GetImageableArea(p.key, llx, lly, urx, ury, "Inch");
    String name;
    model->FindPaperSizeName(w, h, name);
  }
  model->ResetJobSettings();
  return 0;
}

// Feeds arbitrary bytes to the printer-description reader as a description
// file, initialises the model over it and uses it the way a job does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/strconv.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

namespace {

// One scratch file per process, rewritten for every input.
const std::string& ScratchPath(bool reduced) {
  static std::string base;
  static std::string ppd, pdd;
  if (base.empty()) {
    char name[] = "/tmp/ppd_reader_fuzzer_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    base = name;
    ppd = base + ".ppd";
    pdd = base + ".pdd";
    std::remove(name);
  }
  return reduced ? pdd : ppd;
}

bool WriteAll(const std::string& path, const std::uint8_t* data, std::size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses the host: scope, reduced description, language,
  // conversion and two-way flags, and the code page of the text.
  const std::uint8_t mode = size ? data[0] : 0;
  int scope = mode & 3, pdl = 0, lang = (mode >> 2) & 1 ? 9 : 0;
  const bool reduced = (mode >> 3) & 1;
  const bool convert = (mode >> 4) & 1, bidi = (mode >> 5) & 1, utf8 = (mode >> 6) & 1;
  const std::string& path = ScratchPath(reduced);
  if (!WriteAll(path, data + (size ? 1 : 0), size ? size - 1 : 0)) std::abort();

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

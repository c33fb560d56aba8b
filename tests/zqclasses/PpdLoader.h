// Loads printer-description text into a fresh model through the model's own
// file entry point.
#pragma once

#include <memory>
#include <string>

#include <wx/strconv.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "support/TestEnv.h"

namespace zqtest {

// The defaults give a plain model from a ".ppd" file, loaded but not initialized. A test sets just
// the fields it depends on.
struct ModelOptions {
  int scope = 0;
  int pdl = 0;
  int lang = 0;
  bool convert = false;
  bool bidi = false;
  const char* extension = "ppd";
  bool initialize = false;
};

// Only builds the model; nothing is loaded yet. The three numbers go through local copies, so the
// caller's options stay unchanged.
inline std::unique_ptr<ZQControlInfo> NewModel(const ModelOptions& o) {
  int scope = o.scope, pdl = o.pdl, lang = o.lang;
  return std::unique_ptr<ZQControlInfo>(new ZQControlInfo(o.convert, o.bidi, scope, pdl, lang, false));
}

// The text is written as the file's bytes (UTF-8 for the tests).
inline std::unique_ptr<ZQControlInfo> LoadPpd(const std::string& text, const ModelOptions& o = ModelOptions(),
                                              ZQResult* result = nullptr) {
  std::unique_ptr<ZQControlInfo> m = NewModel(o);
  // The directory object lives until the function returns, so the file is still there while the
  // model reads it.
  qvtest::TempDir dir;
  const wxString path = dir.File(wxString("printer.") + o.extension);
  qvtest::WriteFile(path, text);
  ZQResult r = m->LoadPrinterDescription(path, wxConvUTF8);
  // The result is that of the load alone. A failed load still returns the model, so a test can
  // look at both.
  if (result) *result = r;
  // A negative result means failure, and initialization is then skipped.
  if (o.initialize && r >= 0) m->InitializeAfterLoad();
  return m;
}

inline std::unique_ptr<ZQControlInfo> LoadFixture(const wxString& relative, const ModelOptions& o = ModelOptions(),
                                                  ZQResult* result = nullptr) {
  // The relative name already carries its extension, so the extension option has no effect here.
  std::unique_ptr<ZQControlInfo> m = NewModel(o);
  ZQResult r = m->LoadPrinterDescription(qvtest::Fixture(relative), wxConvUTF8);
  if (result) *result = r;
  if (o.initialize && r >= 0) m->InitializeAfterLoad();
  return m;
}

// The same defaults with scope 1.
inline ModelOptions Driver() {
  ModelOptions o;
  o.scope = 1;
  return o;
}

}  // namespace zqtest

// Loads printer-description text into a fresh model through the model's own
// file entry point.
#pragma once

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include <wx/strconv.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "tests/support/TestEnv.h"

// GoogleTest finds PrintTo through the argument's own namespace. It therefore stands beside
// StringPair, outside zqtest; moved inside, failure messages would no longer use it.
inline void PrintTo(const StringPair& p, std::ostream* os) {
  *os << "(" << p.key.ToStdString() << ", " << p.value.ToStdString() << ")";
}

namespace zqtest {

struct ModelOptions {
  int scope = 0;
  int pdl = 0;
  int lang = 0;
  bool convert = false;
  bool bidi = false;
  const char* extension = "ppd";
  // Takes effect only when the load succeeded; otherwise InitializeAfterLoad is skipped.
  bool initialize = false;
};

inline std::unique_ptr<ZQControlInfo> NewModel(const ModelOptions& o) {
  int scope = o.scope, pdl = o.pdl, lang = o.lang;
  return std::unique_ptr<ZQControlInfo>(new ZQControlInfo(o.convert, o.bidi, scope, pdl, lang, false));
}

// The text is written as the file's bytes (UTF-8 for the tests).
inline std::unique_ptr<ZQControlInfo> LoadPpd(const std::string& text, const ModelOptions& o = ModelOptions(),
                                              ZQResult* result = nullptr) {
  std::unique_ptr<ZQControlInfo> m = NewModel(o);
  qvtest::TempDir dir;
  const wxString path = dir.File(wxString("printer.") + o.extension);
  qvtest::WriteFile(path, text);
  // The file has to be read while dir is still in scope.
  ZQResult r = m->LoadPrinterDescription(path, wxConvUTF8);
  if (result) *result = r;
  // Any result of 0 or more counts as success. After a failed load the model is returned all the
  // same, so a test that cares must pass result.
  if (o.initialize && r >= 0) m->InitializeAfterLoad();
  return m;
}

inline std::unique_ptr<ZQControlInfo> LoadFixture(const wxString& relative, const ModelOptions& o = ModelOptions(),
                                                  ZQResult* result = nullptr) {
  std::unique_ptr<ZQControlInfo> m = NewModel(o);
  ZQResult r = m->LoadPrinterDescription(qvtest::Fixture(relative), wxConvUTF8);
  if (result) *result = r;
  if (o.initialize && r >= 0) m->InitializeAfterLoad();
  return m;
}

// Builds description text with the maker's keywords.
class PpdText {
 public:
  PpdText& Pane(const std::string& key, const std::string& title) {
    m_text += "*%ZqnGroupName " + key + "/" + title + ": Pane\n";
    return *this;
  }
  PpdText& Special(const std::string& key, const std::string& value) {
    m_text += "*%ZqnSpecialOption " + key + " " + value + "\n";
    return *this;
  }
  PpdText& Setting(const std::string& key, std::initializer_list<const char*> options, const std::string& def,
                   const std::string& pane = "KDMedia", const std::string& flags = "Opsdesk",
                   const std::string& kind = "PickOne") {
    // Drops the leading star: "*PageSize" gives "PageSize", used below for "*DefaultPageSize". The
    // key must not be empty, or substr throws.
    const std::string name = key.substr(1);
    m_text += "*%ZqnFlags " + key + " " + flags + "\n*%ZqnGroup x " + pane + "/Pane:\n";
    m_text += "*OpenUI " + key + "/" + name + ": " + kind + "\n*Default" + name + ": " + def + "\n";
    // The option "A4" of "*PageSize" becomes the line *PageSize A4/A4 Text: "", so its display
    // text is "A4 Text".
    for (const char* o : options) m_text += key + " " + o + "/" + o + " Text: \"\"\n";
    m_text += "*CloseUI: " + key + "\n";
    return *this;
  }
  PpdText& Range(const std::string& key, const std::string& numbers, const std::string& pane = "KDMedia",
                 const std::string& flags = "Opsdesk", const char* keyword = "*%ZqnRange") {
    m_text += "*%ZqnFlags " + key + " " + flags + "\n*%ZqnGroup x " + pane + "/Pane:\n";
    // The keyword can be replaced so that other range-like lines share this layout; numbers is
    // copied as it stands.
    m_text += std::string(keyword) + " " + key + "/" + key.substr(1) + ": " + numbers + "\n";
    return *this;
  }
  PpdText& Line(const std::string& line) {
    m_text += line + "\n";
    return *this;
  }
  // The reference lives as long as the builder. A chain on a temporary may be passed straight to
  // LoadPpd, but the reference must not be kept beyond that statement.
  const std::string& Text() const { return m_text; }

 private:
  // Starts with the header line, so whatever a test appends comes after it.
  std::string m_text = "*PPD-Adobe: \"4.3\"\n";
};

inline ModelOptions Driver() {
  ModelOptions o;
  o.scope = 1;
  return o;
}

}  // namespace zqtest

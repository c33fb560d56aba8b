/*
 * Gives tests a scratch folder that lives as long as its object, whole-file reading and writing in
 * binary, and paths to fixtures. Programs without a GUI main also get a default start and stop of
 * the toolkit.
 */
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "tests/support/TestEnv.h"

namespace qvtest {

#if !defined(QV_TEST_GUI_MAIN)
// Weak, so a program's own strong definition replaces it at link time.
bool __attribute__((weak)) InitToolkit(int& argc, char** argv) { return wxInitialize(argc, argv); }
void __attribute__((weak)) ShutdownToolkit() { wxUninitialize(); }
#endif

TempDir::TempDir() {
  const char* base = std::getenv("QV_TEST_TMP");
  std::string root = (base && *base) ? base : "/tmp";
  wxFileName::Mkdir(wxString::FromUTF8(root), 0700, wxPATH_MKDIR_FULL);
  // mkdtemp overwrites the six X in place, hence the writable string.
  std::string templ = root + "/qvtest-XXXXXX";
  char* made = mkdtemp(&templ[0]);
  m_path = made ? wxString::FromUTF8(made) : wxString();
}

TempDir::~TempDir() {
  // The path is empty when mkdtemp failed, and then nothing is removed.
  if (!m_path.empty()) wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

bool WriteFile(const wxString& path, const std::string& bytes) {
  std::ofstream out(std::string(path.utf8_str()), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const wxString& path) {
  std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

wxString Fixture(const wxString& relative) {
#ifdef QV_FIXTURES_DIR
  return wxString(QV_FIXTURES_DIR) + "/" + relative;
#else
  return relative;
#endif
}

}  // namespace qvtest

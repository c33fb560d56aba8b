#pragma once

#include <string>

#include <wx/string.h>

namespace qvtest {

// Toolkit start-up for the test programs. GUI test programs provide their own
// definition (linking the GUI support library) that starts a wxApp.
bool InitToolkit(int& argc, char** argv);
void ShutdownToolkit();

// A fresh empty folder under the build's test area, removed on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const wxString& Path() const { return m_path; }
  wxString File(const wxString& name) const { return m_path + "/" + name; }
  std::string Utf8() const { return std::string(m_path.utf8_str()); }

 private:
  wxString m_path;
};

// Writes bytes to a file; true on success.
bool WriteFile(const wxString& path, const std::string& bytes);
// Reads a whole file; empty when missing.
std::string ReadFile(const wxString& path);

// Path of a file under tests/fixtures.
wxString Fixture(const wxString& relative);

}  // namespace qvtest

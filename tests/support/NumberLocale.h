// The C library's numbers as a German host sets them: a comma before the
// decimals and a point between the thousands. The test provides that locale
// itself, so that it runs the same whatever locales the machine has: its
// numeric part is built once per process (glibc's localedef, from a source
// and an ASCII character map written here) into a private folder under the
// name "de_DE.UTF-8", and set from there (LOCPATH only for that call).
#pragma once

#include <string>

namespace qvtest {

// Sets LC_NUMERIC to the German numbers while it lives; the earlier numeric
// locale comes back. On() is false (and Why() says why) only when the
// locale could not be built or set.
class GermanNumbers {
 public:
  GermanNumbers();
  ~GermanNumbers();
  GermanNumbers(const GermanNumbers&) = delete;
  GermanNumbers& operator=(const GermanNumbers&) = delete;
  bool On() const { return m_on; }
  const std::string& Why() const { return m_why; }

 private:
  std::string m_before;
  std::string m_why;
  bool m_on = false;
};

// The folder holding the built locale ("" when it could not be built; the
// reason in `why`).
std::string GermanNumbersFolder(std::string* why = nullptr);

}  // namespace qvtest

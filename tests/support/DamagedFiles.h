// The ways a file of records that the library wrote is found damaged, as
// the window tests of its presets files put them in its place: cut short,
// one byte of another code page in a title, a document type line, emptied
// (which reads as a file without records), and bytes of no text at all.
#pragma once

#include <string>
#include <vector>

namespace qvtest {

struct FileDamage {
  const char* name;
  std::string bytes;  // what stands in the file's place
  bool readsAsEmpty;  // a file without records, not a damaged one
};

// The damaged forms of `good`, an XML file whose first line is its
// declaration and which holds `title` as a title.
inline std::vector<FileDamage> DamagedForms(const std::string& good, const std::string& title) {
  std::string latin1 = good;
  const std::size_t at = latin1.find(title);
  if (at != std::string::npos) latin1[at + 1] = '\xE9';  // "é" in Latin-1: no UTF-8
  std::string doctype = good;
  const std::size_t line = doctype.find('\n');
  doctype.insert(line == std::string::npos ? 0 : line + 1, "<!DOCTYPE Presets>\n");
  std::string binary;
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  return {{"cut", good.substr(0, good.size() > 30 ? good.size() - 30 : 0), false},
          {"wrong byte", latin1, false},
          {"doctype", doctype, false},
          {"empty", std::string(), true},
          {"binary", binary, false}};
}

}  // namespace qvtest

// The job a driver host hands in over a printer description: the
// description's defaults, then the host's own settings over them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/String.h"

namespace qvtest {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

// The defaults a description gives ("*DefaultKey: value" lines), keys
// without their "*", in the description's order; a default with no value
// gives none.
TextPairs DescriptionDefaults(const std::string& description);

// The description's defaults with `settings` over them: a setting takes the
// place of its key's default, a key the description lacks comes after.
TextPairs HostJob(const std::string& description, const TextPairs& settings);

// The demo server's description (tests/fixtures/servers/demo/ppd/demo.ppd).
std::string DemoDescription();

// The demo driver's own settings: its job's ID and title, one copy, Letter
// (and no duplex, `withDuplex`).
TextPairs DemoDriverSettings(bool withDuplex = true);

// As the library's key/value pairs.
inline KeyValuePairList ToKeyValues(const TextPairs& pairs) {
  KeyValuePairList out;
  for (const auto& p : pairs) out.push_back(StringPair(wxString::FromUTF8(p.first.c_str()), wxString::FromUTF8(p.second.c_str())));
  return out;
}
inline TextPairs ToTextPairs(const KeyValuePairList& pairs) {
  TextPairs out;
  for (const StringPair& p : pairs) out.emplace_back(std::string(p.key.utf8_str()), std::string(p.value.utf8_str()));
  return out;
}

}  // namespace qvtest

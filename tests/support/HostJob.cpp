/*
 * Turns printer description text into an ordered list of key and value strings, then lays a second
 * list over it. Parsing and merging work on their arguments alone, so a test can pass its own
 * text; the demo description is read from the fixtures.
 */
#include "tests/support/HostJob.h"

#include "tests/support/TestEnv.h"

namespace qvtest {

TextPairs DescriptionDefaults(const std::string& text) {
  TextPairs out;
  static const char kPrefix[] = "*Default";
  constexpr std::size_t kLength = sizeof kPrefix - 1;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.compare(0, kLength, kPrefix) != 0) continue;
    const std::size_t colon = line.find(':');
    // A line "*Default: x" has its colon right after the prefix and so names no key.
    if (colon == std::string::npos || colon == kLength) continue;
    std::size_t from = colon + 1;
    while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
    // The value ends at the first blank or carriage return: "*DefaultPageSize: Letter" gives
    // PageSize and Letter, with CRLF line ends too.
    const std::size_t to = line.find_first_of(" \t\r", from);
    const std::string value = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
    if (!value.empty()) out.emplace_back(line.substr(kLength, colon - kLength), value);
  }
  return out;
}

TextPairs HostJob(const std::string& description, const TextPairs& settings) {
  TextPairs job = DescriptionDefaults(description);
  for (const auto& p : settings) {
    bool set = false;
    // There is no early exit, so a key the description gives twice has both entries replaced.
    for (auto& q : job)
      if (q.first == p.first) q.second = p.second, set = true;
    if (!set) job.push_back(p);
  }
  return job;
}

std::string DemoDescription() { return ReadFile(Fixture("servers/demo/ppd/demo.ppd")); }

TextPairs DemoDriverSettings(bool withDuplex) {
  TextPairs driver = {{"ID", "demo-1"}, {"title", "Brochure"}, {"num copies", "1"}};
  if (withDuplex) driver.emplace_back("ZQDuplex", "None");
  driver.emplace_back("PageSize", "Letter");
  return driver;
}

}  // namespace qvtest

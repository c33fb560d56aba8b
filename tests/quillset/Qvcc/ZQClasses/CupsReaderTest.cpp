// Ordinary printer descriptions from the system's printer packages, read by the
// model and by the CUPS PPD library: the same settings, options and defaults,
// except for the deliberate differences listed below.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <cups/ppd.h>
#include <wx/strconv.h>
#include <zlib.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "tests/support/TestEnv.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

namespace fs = std::filesystem;
using namespace zqtest;

namespace {

// Where Debian's hp-ppd and cups-filters packages put their descriptions.
const char* const kPackageFolders[] = {"/usr/share/ppd/hp-ppd", "/usr/share/ppd/cupsfilters"};

// Descriptions of our own that carry the quirks real files have.
const char* const kFixtures[] = {"ppd/plain_laser.ppd", "ppd/plain_quirks.ppd", "ppd/plain_outside.ppd"};

struct Description {
  std::string name;  // for messages and the table below
  std::string path;  // a readable uncompressed file
};

// A compressed description is unpacked into the folder.
bool Gunzip(const fs::path& from, const fs::path& to) {
  gzFile in = gzopen(from.c_str(), "rb");
  if (!in) return false;
  FILE* out = std::fopen(to.c_str(), "wb");
  bool ok = out != nullptr;
  char buffer[65536];
  int n = 0;
  while (ok && (n = gzread(in, buffer, sizeof buffer)) > 0) ok = std::fwrite(buffer, 1, n, out) == size_t(n);
  // gzread returns 0 at the end and a negative count for damaged data. Both end the loop, so the
  // failure has to be told apart here.
  if (n < 0) ok = false;
  gzclose(in);
  // Closing writes out the last buffered bytes, so a full disk may show only now. The file is
  // closed even when an earlier step failed.
  if (out && std::fclose(out) != 0) ok = false;
  return ok;
}

// Plain files are listed where they lie, packed ones by their copy in the scratch folder, which
// must therefore last as long as the list is in use.
std::vector<Description> PackageDescriptions(const fs::path& scratch) {
  std::vector<Description> list;
  for (const char* folder : kPackageFolders) {
    // With an error code a missing folder does not throw; it is passed over, and the other package
    // can still supply files.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
      if (!entry.is_regular_file()) continue;
      const fs::path& p = entry.path();
      const std::string name = p.filename().string();
      auto endsWith = [&](const char* tail) {
        const std::string t(tail);
        // The name must be longer than the ending, so a file called just ".ppd" is not taken.
        return name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
      };
      if (endsWith(".ppd") || endsWith(".PPD")) {
        list.push_back({name, p.string()});
      } else if (endsWith(".ppd.gz")) {
        // Cutting three characters removes ".gz": "a.ppd.gz" is unpacked as "a.ppd".
        const fs::path unpacked = scratch / name.substr(0, name.size() - 3);
        if (Gunzip(p, unpacked)) list.push_back({unpacked.filename().string(), unpacked.string()});
        else ADD_FAILURE() << "cannot unpack " << p;
      }
    }
  }
  // The order in which a folder is walked is not fixed; sorting makes the report follow the file
  // names.
  std::sort(list.begin(), list.end(), [](const Description& a, const Description& b) { return a.name < b.name; });
  return list;
}

// ISO 8859-1 has a character for every byte, so no name is lost in conversion, and the model is
// told to read with the same one. A null text becomes an empty String.
String Latin1(const char* text) { return String(text ? text : "", wxConvISO8859_1); }

struct Setting {
  // Kept in the order the reader gives them. Compare sets whole lists against each other, so a
  // different order or a repeated choice counts as a difference.
  std::vector<String> choices;
  String defaultChoice;
};

// CUPS's view: every option of every group and sub-group, with the default
// choice it marks.
std::map<String, Setting> ReadWithCups(const std::string& path, std::string& error) {
  std::map<String, Setting> settings;
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  if (!ppd) {
    int line = 0;
    error = std::string("CUPS cannot read it: ") + ppdErrorString(ppdLastError(&line)) + " at line " +
            std::to_string(line);
    return settings;
  }
  ppdMarkDefaults(ppd);
  auto add = [&](const ppd_option_t& o) {
    // CUPS stores keywords without the leading asterisk that the model's keys have, so it is added
    // for the two maps to meet. A keyword met again adds its choices to the same entry.
    Setting& s = settings["*" + Latin1(o.keyword)];
    for (int c = 0; c < o.num_choices; ++c) s.choices.push_back(Latin1(o.choices[c].choice));
    s.defaultChoice = Latin1(o.defchoice);
  };
  for (int g = 0; g < ppd->num_groups; ++g) {
    const ppd_group_t& group = ppd->groups[g];
    for (int o = 0; o < group.num_options; ++o) add(group.options[o]);
    for (int s = 0; s < group.num_subgroups; ++s)
      for (int o = 0; o < group.subgroups[s].num_options; ++o) add(group.subgroups[s].options[o]);
  }
  // Closing frees the options, which is harmless to the result because every text has been copied
  // into a String by now.
  ppdClose(ppd);
  return settings;
}

std::map<String, Setting> ReadWithModel(const std::string& path) {
  ModelOptions o;
  o.convert = true;
  auto m = NewModel(o);
  std::map<String, Setting> settings;
  // A failed load gives an empty map, and Compare then reports every setting that CUPS found as
  // missing.
  if (m->LoadPrinterDescription(String(path), wxConvISO8859_1) < 0) return settings;
  m->InitializeAfterLoad();
  std::vector<String> keys;
  m->GetAllKeys(keys, true);
  for (const String& key : keys) {
    Setting& s = settings[key];
    m->GetOptionKeys(key, s.choices);
    m->GetPPDDefault(key, s.defaultChoice);
  }
  return settings;
}

// Works on its own copy of the list, so the caller's choices stay whole, and takes out every
// occurrence of the choice.
std::vector<String> Without(std::vector<String> list, const char* choice) {
  list.erase(std::remove(list.begin(), list.end(), String(choice)), list.end());
  return list;
}

// A difference that is kept: the setting (a key, or a key prefix ending in
// "*") differs in `what`, and `fits` says the difference is exactly this one.
struct Deliberate {
  const char* setting;
  const char* what;  // "missing" (the model lacks it), "extra", "choices", "default"
  // For "missing" and "extra" the side that lacks the setting is passed as an empty Setting.
  bool (*fits)(const Setting& model, const Setting& cups);
  const char* why;
};

const Deliberate kDeliberate[] = {
    {"*PageSize", "choices",
     [](const Setting& m, const Setting& c) {
       // If CUPS has A4, Letter and Custom, the model must have exactly A4, Letter and
       // CustomPageSize0, with its own size last.
       std::vector<String> expected = Without(c.choices, "Custom");
       expected.push_back("CustomPageSize0");
       return m.choices == expected;
     },
     "the model always offers its own custom size, CustomPageSize0, set through its width and height settings; "
     "CUPS adds the choice Custom only for a description with *CustomPageSize"},
    {"*PageRegion", "choices",
     [](const Setting& m, const Setting& c) { return m.choices == Without(c.choices, "Custom"); },
     "the model's custom size is a page-size option only; CUPS adds Custom to PageRegion as well"},
    {"*ZQCustomPrintSize*", "extra", [](const Setting&, const Setting&) { return true; },
     "the model's own custom-size settings (width, height and their unit)"},
    {"*num copies", "extra", [](const Setting&, const Setting&) { return true; },
     "the model's own copies setting, which every job has"},
    {"*ZQInpPrint*", "extra", [](const Setting&, const Setting&) { return true; },
     "the model's own variable-data print-range notes"},
    {"*ZQOutPrint*", "extra", [](const Setting&, const Setting&) { return true; },
     "the model's own variable-data print-range notes"},
    {"*ZQImposeTemplate", "extra", [](const Setting&, const Setting&) { return true; },
     "the model's own imposition-template setting outside the driver"},
};

bool Matches(const char* pattern, const String& key) {
  const std::string p(pattern), k = key.ToStdString();
  // Only an asterisk at the end is a wildcard; the leading one is part of the key. "*ZQInpPrint*"
  // compares the first 11 characters, so the bare "*ZQInpPrint" matches as well as anything
  // longer.
  if (!p.empty() && p.back() == '*') return k.compare(0, p.size() - 1, p, 0, p.size() - 1) == 0;
  return k == p;
}

bool IsDeliberate(const String& key, const std::string& what, const Setting& model, const Setting& cups,
                  std::set<int>& used) {
  for (int i = 0; i < int(sizeof kDeliberate / sizeof kDeliberate[0]); ++i) {
    const Deliberate& d = kDeliberate[i];
    // Kind, key and exact difference must all agree. A listed setting that differs in another way
    // is not excused and ends up in the report.
    if (what != d.what || !Matches(d.setting, key) || !d.fits(model, cups)) continue;
    // Remembers the row, because the test also fails for a row that no file needed.
    used.insert(i);
    return true;
  }
  return false;
}

std::string Join(const std::vector<String>& list) {
  std::string s;
  for (const String& t : list) s += (s.empty() ? "" : " ") + t.ToStdString();
  return s;
}

void Compare(const Description& d, std::set<int>& used, std::vector<std::string>& differences) {
  std::string error;
  const std::map<String, Setting> cups = ReadWithCups(d.path, error);
  // A file that CUPS cannot read gives one line, and the model is not tried on it.
  if (!error.empty()) {
    differences.push_back(d.name + ": " + error);
    return;
  }
  const std::map<String, Setting> model = ReadWithModel(d.path);
  const Setting none;
  auto report = [&](const String& key, const char* what, const Setting& m, const Setting& c,
                    const std::string& detail) {
    if (!IsDeliberate(key, what, m, c, used))
      differences.push_back(d.name + ": " + key.ToStdString() + " " + what + " " + detail);
  };
  // This pass finds settings the model lacks or reads differently; the loop at the end finds those
  // that only the model has. Choices and default are checked apart, so one setting can give two
  // lines.
  for (const auto& [key, c] : cups) {
    auto it = model.find(key);
    if (it == model.end()) {
      report(key, "missing", none, c, "");
      continue;
    }
    const Setting& m = it->second;
    if (m.choices != c.choices)
      report(key, "choices", m, c, "model [" + Join(m.choices) + "] CUPS [" + Join(c.choices) + "]");
    if (m.defaultChoice != c.defaultChoice)
      report(key, "default", m, c,
             "model '" + m.defaultChoice.ToStdString() + "' CUPS '" + c.defaultChoice.ToStdString() + "'");
  }
  for (const auto& [key, m] : model)
    if (!cups.count(key)) report(key, "extra", m, none, "[" + Join(m.choices) + "]");
}

TEST(CupsComparison, PackageDescriptionsReadAsCupsReadsThem) {
  qvtest::TempDir scratch;
  std::vector<Description> files = PackageDescriptions(fs::path(scratch.Path().ToStdString()));
  ASSERT_FALSE(files.empty()) << "no descriptions in the hp-ppd and cups-filters packages: install them "
                                 "(scripts/install-deps.sh)";
  // Added only after the check above, so that our own files cannot hide that the packages are not
  // installed.
  for (const char* f : kFixtures) files.push_back({f, qvtest::Fixture(f).ToStdString()});
  std::set<int> used;
  std::vector<std::string> differences;
  // Differences are gathered over all files before anything is judged, so a single run shows them
  // all.
  for (const Description& d : files) Compare(d, used, differences);
  std::string all;
  for (const std::string& s : differences) all += "\n  " + s;
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences in " << files.size() << " files:" << all;
  // Every deliberate difference is still seen, so the table stays true.
  for (int i = 0; i < int(sizeof kDeliberate / sizeof kDeliberate[0]); ++i)
    EXPECT_TRUE(used.count(i)) << "not seen: " << kDeliberate[i].setting << " " << kDeliberate[i].what;
}

}  // namespace

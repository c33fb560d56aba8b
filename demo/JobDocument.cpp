#include "demo/JobDocument.h"

#include <vector>

#include <wx/filename.h>

#include "core/xml/XMLJob.h"

namespace qvdemo {

namespace {

std::string Utf8(const wxString& text) { return String(text).ToStdString(); }

}  // namespace

String DefaultJobDocument() { return String(QVDEMO_FIXTURES_DIR "/job.xml"); }

int ShowJobDocument(const String& path, std::FILE* out, std::FILE* err,
                    std::vector<StringPair>* firstJob) {
  if (!wxFileName::FileExists(path)) {
    std::fprintf(err, "qvdemo: job document '%s' not found\n", Utf8(path).c_str());
    return 1;
  }
  XMLJob doc(XMLJob::FileSource{path});
  if (!doc.HasRoot()) {
    std::fprintf(err, "qvdemo: '%s' is not a readable XML document\n", Utf8(path).c_str());
    return 1;
  }
  int jobs = 0;
  for (;; ++jobs) {
    String name = wxString::Format("Job%d", jobs);
    wxXmlNode* job = doc.FindElement(name, nullptr, true);
    if (!job) break;
    std::vector<StringPair> settings;
    doc.ReadKeyValues(job, "m_szSettings", settings);
    std::fprintf(out, "%s: %s (%zu settings)\n", Utf8(name).c_str(),
                 Utf8(doc.GetAttribute("m_strName", String(), job)).c_str(), settings.size());
    for (const StringPair& p : settings)
      std::fprintf(out, "  %s = %s\n", Utf8(p.key).c_str(), Utf8(p.value).c_str());
    if (jobs == 0 && firstJob) *firstJob = settings;
  }
  if (jobs == 0) {
    std::fprintf(err, "qvdemo: '%s' holds no job element (Job0)\n", Utf8(path).c_str());
    return 1;
  }
  return 0;
}

}  // namespace qvdemo

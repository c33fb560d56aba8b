// Which pages of a job preview are on disk and which must be fetched: only
// files named "<n>.<jpg|jpeg|png|bmp>" count, page n goes in slot n, and
// exactly the missing numbers below the server's page count are fetched.
#pragma once

#include <vector>

#include "framework/String.h"

namespace qvjob {

// The page number of a picture file's name, or -1 when the name is not
// "<digits>.<jpg|jpeg|png|bmp>" (case ignored).
int PreviewFileNumber(const String& path);

// Pages a preview holds at most; file numbers and counts above are ignored.
constexpr int kMaxPreviewPages = 10000;

struct PreviewPlan {
  std::vector<String> paths;  // one per page; empty for a page without a picture
  std::vector<int> fetch;     // the pages to fetch, ascending
};
// From the files found below the job's folder (in any order) and the server's
// page count: pages 0 .. max(count, highest file number + 1) - 1.
PreviewPlan PlanPreviewPages(const std::vector<String>& files, int pageCount);

}  // namespace qvjob

/*
 * Maps numbered picture files to preview pages. PlanPreviewPages asks PreviewFileNumber for the
 * page of each file, puts the paths in their slots and lists the gaps still to fetch.
 */
#include "quillset/ui/jobview/PreviewFiles.h"

#include <algorithm>

namespace qvjob {

int PreviewFileNumber(const String& path) {
  // Without a slash both finds give -1, so the name starts at index 0.
  const int slash = std::max(path.Find(L'/', true), path.Find(L'\\', true));
  const String name = path.Mid(static_cast<size_t>(slash + 1));
  const int dot = name.Find(L'.');
  // Nine digits stay below 1,000,000,000, so the sum below cannot overflow a 32-bit int.
  if (dot <= 0 || dot > 9) return -1;  // at most nine digits
  const String ext = name.Mid(static_cast<size_t>(dot) + 1).Lower();
  if (ext != L"jpg" && ext != L"jpeg" && ext != L"png" && ext != L"bmp") return -1;
  long number = 0;
  for (int i = 0; i < dot; ++i) {
    const wxUniChar c = name[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c.GetValue() - '0');
  }
  return static_cast<int>(number);
}

PreviewPlan PlanPreviewPages(const std::vector<String>& files, int pageCount) {
  std::vector<String> sorted = files;
  std::sort(sorted.begin(), sorted.end());  // the first of two names for one page wins
  pageCount = std::min(std::max(pageCount, 0), kMaxPreviewPages);
  // A file beyond the count lengthens the plan but adds no fetches: count 3 with only 5.png gives
  // six slots and fetches 0, 1 and 2.
  int total = pageCount;
  std::vector<std::pair<int, String>> found;
  for (const String& f : sorted) {
    const int n = PreviewFileNumber(f);
    if (n < 0 || n >= kMaxPreviewPages) continue;
    found.emplace_back(n, f);
    total = std::max(total, n + 1);
  }
  PreviewPlan plan;
  plan.paths.assign(static_cast<size_t>(total), String());
  for (const auto& [n, f] : found)
    if (plan.paths[static_cast<size_t>(n)].empty()) plan.paths[static_cast<size_t>(n)] = f;
  for (int n = 0; n < pageCount; ++n)
    if (plan.paths[static_cast<size_t>(n)].empty()) plan.fetch.push_back(n);
  return plan;
}

}  // namespace qvjob

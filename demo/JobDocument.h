// Demo step: read a job document and print each job's settings.
#pragma once

#include <cstdio>
#include <vector>

#include "framework/String.h"

namespace qvdemo {

// The job document the demo reads when none is named.
String DefaultJobDocument();

// Reads the job elements Job0, Job1, ... of the document and prints each
// job's name and its key/value list to out; the first job's settings go to
// firstJob when given. Returns 0, or 1 after a message on err when the
// document is missing, is not XML or holds no job.
int ShowJobDocument(const String& path, std::FILE* out, std::FILE* err,
                    std::vector<StringPair>* firstJob = nullptr);

}  // namespace qvdemo

#include "corvane/cxp10_result.h"

namespace {
struct Description {
  int code;
  const char* text;
};

const Description kDescriptions[] = {
    {-1, "General failure"},
    {-2, "Invalid argument"},
    {-3, "Out of memory"},
    {-9, "Connection to the server lost"},
    {-34, "Language not supported by the server"},
    {-100, "No data of the requested kind"},
    {-101, "Request in progress"},
    {-102, "Server not reachable"},
    {-1004, "Resource name already exists"},
};
}  // namespace

extern "C" const char* trpc_enum_CorvaneResult_get_description(int code) {
  for (const Description& d : kDescriptions)
    if (d.code == code) return d.text;
  return "Unknown client library result";
}

#include "corvane/cxp10_result.h"

namespace {
struct Description {
  int code;
  const char* text;
};

const Description kDescriptions[] = {
    {CORVANE_E_FAILED, "General failure"},
    {CORVANE_E_ARGUMENT, "Invalid argument"},
    {CORVANE_E_MEMORY, "Out of memory"},
    {CORVANE_E_LOGIN, "User name or password not accepted"},
    {CORVANE_E_CONNECTION_LOST, "Connection to the server lost"},
    {CORVANE_E_INVALID_HANDLE, "Invalid connection handle"},
    {CORVANE_E_CLIENT_KEY, "Client application not accepted"},
    {CORVANE_E_NO_SESSION, "Session not open"},
    {CORVANE_E_NO_CONTEXT, "No string in this context"},
    {CORVANE_E_LANGUAGE, "Language not supported by the server"},
    {CORVANE_E_NO_DATA, "No data of the requested kind"},
    {CORVANE_E_IN_PROGRESS, "Request in progress"},
    {CORVANE_E_UNREACHABLE, "Server not reachable"},
    {CORVANE_E_CANCELLED, "Request cancelled"},
    {CORVANE_E_NOT_READY, "Server not ready"},
    {CORVANE_E_NOT_FOUND, "Not found"},
    {CORVANE_E_EXISTS, "Resource name already exists"},
};
}  // namespace

extern "C" const char* trpc_enum_CorvaneResult_get_description(int code) {
  for (const Description& d : kDescriptions)
    if (d.code == code) return d.text;
  return "Unknown client library result";
}

#pragma once

#include <wx/string.h>

// Marks a function of the library's exported C interface.
#define QV_EXPORT extern "C" __attribute__((visibility("default")))

// The folder that holds libqv2.so (resolved, no trailing separator).
wxString QvGetModuleFolder();

// The choice lists of the set-page-device mapping dialogs: media types and
// colours (fixed names, the user's own names from "spdcustomentry.txt", a
// separator and "Custom..."), catalog entries and unconstrained output bins.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"

void MediaTypeChoices(wxArrayString& out, int32_t session);
void MediaColorChoices(wxArrayString& out, int32_t session);
void PaperCatalogChoices(wxArrayString& out, int32_t session);
void OutputBinChoices(wxArrayString& out, int32_t session);
// The values of the entries of one group of a text configuration file, in
// the order the file holds them; nothing when the file or group is missing.
std::vector<String> ReadConfigGroupValues(const String& path, const String& group);

// Every modal prompt that library code raises goes through one hook, so tests
// and unattended runs answer it without a display and nothing blocks.
#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;

namespace qvos {

struct PromptRequest {
  wxString message;
  wxString caption;
  long style = 0;  // wxOK, wxYES_NO, wxCANCEL, wxICON_* ...
  wxWindow* parent = nullptr;
};

// Answers a prompt with wxOK, wxYES, wxNO or wxCANCEL.
using PromptHook = std::function<int(const PromptRequest&)>;

// Installs a hook and returns the one it replaces. An empty hook restores the
// default, which shows the toolkit's message box when a GUI is running and
// otherwise logs the prompt and answers with its default button.
PromptHook SetPromptHook(PromptHook hook);

int ShowPrompt(const wxString& message, const wxString& caption, long style = 0,
               wxWindow* parent = nullptr);

// The toolkit's message box, which the default hook shows when a GUI runs. The
// windows layer (qv_platform_ui, linked by every program with windows)
// registers it, so that this layer needs no windowing library.
using PromptBox = int (*)(const PromptRequest&);
void SetPromptBox(PromptBox box);

// The answer a prompt gets when nobody can be asked: Yes for Yes/No (No when
// wxNO_DEFAULT is set), OK for OK and OK/Cancel (Cancel when wxCANCEL_DEFAULT).
int DefaultAnswer(long style);

}  // namespace qvos

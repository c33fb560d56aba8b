/*
 * Installs a hook, or clears it, before calling ShowPrompt and puts the earlier one back at the
 * end, since the hook is held outside the test and would otherwise answer later prompts.
 */
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "platform/os/Prompt.h"

using namespace qvos;

TEST(Prompt, HookAnswersAndSeesTheRequest) {
  PromptRequest seen;
  PromptHook old = SetPromptHook([&](const PromptRequest& r) {
    seen = r;
    return wxNO;
  });
  EXPECT_EQ(ShowPrompt("Delete?", "Quillset", wxYES_NO), wxNO);
  EXPECT_EQ(seen.message, "Delete?");
  EXPECT_EQ(seen.caption, "Quillset");
  EXPECT_EQ(seen.style, wxYES_NO);
  SetPromptHook(old);
}

TEST(Prompt, WithoutAGuiTheDefaultButtonAnswers) {
  PromptHook old = SetPromptHook(nullptr);
  EXPECT_EQ(ShowPrompt("m", "c", wxYES_NO), wxYES);
  EXPECT_EQ(ShowPrompt("m", "c", wxYES_NO | wxNO_DEFAULT), wxNO);
  EXPECT_EQ(ShowPrompt("m", "c", wxOK | wxCANCEL | wxCANCEL_DEFAULT), wxCANCEL);
  // No style is passed, yet wxOK comes back.
  EXPECT_EQ(ShowPrompt("m", "c"), wxOK);
  SetPromptHook(old);
}

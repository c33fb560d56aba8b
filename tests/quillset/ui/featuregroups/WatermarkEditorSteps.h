// The watermark editor answered from inside its modal loop: a step run once
// the editor is open, typing into its text field and ending it by keys.
#pragma once

#include <functional>
#include <utility>

#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "framework/DialogResult.h"
#include "quillset/ui/presets/QVDlgWatermark.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace wmtest {

inline QVDlgWatermark* OpenEditor() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<QVDlgWatermark*>(w))
      if (d->IsModal()) return d;
  return nullptr;
}

// Runs `step` once the editor's modal loop is open (checked every 30 ms); a
// step that does not end the loop ends it with -1. After 10 s without an
// editor it gives up, so that a missing dialog fails instead of hanging.
class EditorStep : public wxTimer {
 public:
  explicit EditorStep(std::function<void(QVDlgWatermark&)> step) : m_step(std::move(step)) { Start(30); }
  void Notify() override {
    QVDlgWatermark* d = OpenEditor();
    if (!d || !d->IsShownOnScreen()) {
      if (++m_ticks > 330) Stop();
      return;
    }
    Stop();
    // The editor takes the input focus, as a window manager gives it.
    qvtest::ActivateWindow(d);
    m_step(*d);
    qvtest::PumpEventsInAnyLoop();
    if (d->IsModal()) d->EndModal(-1);
  }

 private:
  std::function<void(QVDlgWatermark&)> m_step;
  int m_ticks = 0;
};

// The editor's text replaced by typing.
inline void TypeInto(QVDlgWatermark& d, const wxString& text) {
  auto* field = dynamic_cast<QVUIEditText*>(d.FindField(L"Text"));
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(qvtest::TypeInto(field->GetText(), text));
}

// OK (5100) by Return on its button, anything else by Escape.
inline void End(QVDlgWatermark& d, int id) {
  if (id != ID_DIALOG_OK) return qvtest::PressKey(WXK_ESCAPE);
  wxWindow* button = d.FindWindow(id);
  if (auto* panel = dynamic_cast<UIBase_X*>(button)) button = panel->GetFirstItem();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(button));
  qvtest::PressKey(WXK_RETURN);
}

}  // namespace wmtest

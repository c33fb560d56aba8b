// The session's operations that need the toolkit's windows: option pictures
// from the built-in images, the busy cursor around server fetches, the
// displays, text measuring, the window's shown state and the themes.
#include "quillset/session/ui/QVUISessionWindows.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/display.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/session/ui/ThemeBitmapButton.h"
#include "quillset/session/ui/ThemeConfig.h"
#include "quillset/uibase/controls/Measure.h"

namespace {

// The hook sets the cursor: busy once however often it is asked, standard
// again at the end.
void SessionBusyCursor(bool busy) {
  if (busy) {
    if (!wxIsBusy()) wxBeginBusyCursor();
  } else {
    while (wxIsBusy()) wxEndBusyCursor();
  }
}

bool HasGui() {
  wxAppConsole* app = wxAppConsole::GetInstance();
  return app && app->IsGUI();
}

int DisplayOfPoint(int32_t x, int32_t y) { return HasGui() ? wxDisplay::GetFromPoint(wxPoint(x, y)) : -1; }

// A static text's label is measured in the default GUI font; a measuring DC
// in that font gives the same extent without a parentless control.
class GuiFontMeasurer : public TextMeasurer {
 public:
  int TextWidth(const wxString& text) const override {
    return HasGui() ? WindowTextMeasurer(nullptr).TextWidth(text) : 0;
  }
};

bool IsFrameShown(QVMainFrame* frame) {
  auto* window = dynamic_cast<wxWindow*>(frame);
  return HasGui() && window && window->IsShownOnScreen();
}

}  // namespace

void InstallSessionWindowServices() {
  static const GuiFontMeasurer measurer;
  QVUISession::SetDisplayLookup(&DisplayOfPoint);
  QVUISession::SetTextMeasurer(&measurer);
  QVUISession::SetWindowShownQuery(&IsFrameShown);
}

ThemeConfig QVUISession::GetThemeConfig() const { return ThemeConfig(); }

ThemeBitmapButton QVUISession::GetThemeButtonBitmaps() const { return ThemeBitmapButton(); }

void InstallSessionBusyCursor() { QVUISession::SetBusyCursorHook(&SessionBusyCursor); }

wxBitmap QVUISession::GetOptionBitmap(const String& key, const String& option) const {
  int id = -1;
  if (m_pControlInfo) m_pControlInfo->GetValueIconId(key, option, id);
  if (id == -1) return wxBitmap();
  return GetBuiltinImages().GetBitmapById(id);
}

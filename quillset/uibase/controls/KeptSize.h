// Native controls whose best size is measured once per process.
//
// The toolkit measures a native control as it is made, through its theme's
// styles, and that measuring is most of what making one costs. Controls of
// one class with the same label, font and style measure the same in the
// same theme, so the first answer is kept for them all; a page built but not
// shown then never asks the theme at all (the toolkit measures it again when
// it is laid out on screen).
#pragma once

#include <functional>
#include <typeinfo>
#include <utility>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

#include "quillset/uibase/controls/Measure.h"

class wxAnyButton;
class wxTextCtrl;

// What besides class, label, font (its own and its parents'), style, scale
// and top-level window decides a control's best size; false when the size
// must not be kept (a multi-line text field measures its lines).
inline bool KeptSizeExtra(const wxWindow&, wxString&) { return true; }
bool KeptSizeExtra(const wxAnyButton& button, wxString& extra);
bool KeptSizeExtra(const wxTextCtrl& text, wxString& extra);

// The kept best size of `control` (its own font `font`, invalid for the
// class's default), or `measure`'s answer on a miss. Only a control's first
// measuring by the toolkit, before it is ever mapped on screen, is kept: once
// measured, the toolkit answers from its own cache until it works out the
// control's style again, which lags a new font. `measured` records that first
// measuring.
wxSize KeptBestSize(const wxWindow& control, const wxFont& font, const wxString& extra, bool& measured,
                    const std::function<wxSize()>& measure);
// The best size a part that a control makes only when first shown (`what`
// names it) had when last measured under a parent like `parent`; invalid
// until one was kept.
wxSize KeptPartSize(const wxWindow& parent, const wxString& what);
void KeepPartSize(const wxWindow& parent, const wxString& what, const wxSize& size);
// Runs `then` once `window` is first mapped on screen (at once when it is);
// never when the window goes before that.
void WhenFirstMapped(wxWindow& window, std::function<void()> then);
// Drops the kept sizes (a change of theme); the count kept, for tests.
void ForgetKeptBestSizes();
size_t KeptBestSizeCount();

// A native control answering its best size from the kept sizes. Made in two
// steps (MakeKept): the toolkit asks for the best size while creating, which
// an override reaches only once the object is fully constructed.
template <typename Control>
class KeptSize : public Control {
 protected:
  wxSize DoGetBestSize() const override {
    wxString extra;
    if (!KeptSizeExtra(*this, extra)) return Control::DoGetBestSize();
    return KeptBestSize(*this, this->m_font, extra, m_measured, [this] { return Control::DoGetBestSize(); });
  }

 public:
  // The class's default colours and font, asked of the toolkit once for all
  // the controls of the class whose parents set no colours (asking makes a
  // throwaway native control each time).
  wxVisualAttributes GetDefaultAttributes() const override {
    return SharedDefaults(this, typeid(Control).name(), [this] { return Control::GetDefaultAttributes(); });
  }

 private:
  mutable bool m_measured = false;
};

template <typename Control, typename... Args>
Control* MakeKept(Args&&... args) {
  auto* control = new KeptSize<Control>;
  if (!control->Create(std::forward<Args>(args)...)) {
    delete control;
    return nullptr;
  }
  return control;
}

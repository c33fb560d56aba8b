// Measuring texts in a window's font, fitting them to widths, tool-tip texts,
// the range message of numeric fields and plain labels.
#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

#include "quillset/uitext/TextMeasurer.h"

class wxStaticText;
class wxWindow;

// Face name and encoding of the small labels (process-wide; the resource
// manager changes them for a few languages).
extern wxString UIFontFaceName;
extern int UIFontEncoding;

// The size of a text in a font, as a memory device context measures it; kept
// for the process, by font and text (ForgetMeasuredTexts drops what is kept,
// for a change of theme or of the fonts' rendering).
wxSize MeasureTextInFont(const wxFont& font, const wxString& text);
void ForgetMeasuredTexts();
// The size of a text as the window measures it in its font (the window's own
// measuring, not a device context's), kept with the measured texts.
wxSize WindowTextExtent(const wxWindow* window, const wxString& text);
// What tells fonts apart in the measured texts (empty for no font).
wxString MeasuringFontKey(const wxFont& font);

// The toolkit's colours and font for a window of one kind (`kind` names it):
// every window of that kind whose parents, up to its top-level window, set no
// colours of their own gets the same answer, so the first one asked is kept
// for them all; `ask` asks the toolkit. A window not placed in a top-level
// window yet is asked every time. ForgetSharedDefaults drops what is kept (a
// change of theme).
wxVisualAttributes SharedDefaults(const wxWindow* window, const char* kind,
                                  const std::function<wxVisualAttributes()>& ask);
void ForgetSharedDefaults();

// Measures in the window's font, or the default GUI font without a window,
// through the kept measurements.
class WindowTextMeasurer : public TextMeasurer {
 public:
  explicit WindowTextMeasurer(const wxWindow* window);
  ~WindowTextMeasurer() override;
  int TextWidth(const wxString& text) const override;
  wxSize Extent(const wxString& text) const;

 private:
  struct Impl;
  Impl* m_impl;
};

// Measures in a given device context with its current font.
class DCTextMeasurer : public TextMeasurer {
 public:
  explicit DCTextMeasurer(wxDC& dc) : m_dc(dc) {}
  int TextWidth(const wxString& text) const override { return m_dc.GetTextExtent(text).x; }

 private:
  wxDC& m_dc;
};

wxStaticText* CreateStaticText(wxWindow* parent, const wxString& text, bool smallFont);
// A label measured once where it is placed: the toolkit's label measures its
// text as it is made, before it has a parent, again when placed, and again for
// each font given after. `dress` (a font, colours) is applied before the one
// measuring that follows it; the label resizes itself on later changes as any.
wxStaticText* NewStaticText(wxWindow* parent, int id, const wxString& text, long style = 0,
                            const wxString& name = "staticText",
                            const std::function<void(wxStaticText&)>& dress = nullptr);
void EraseWithParentBackground(wxWindow* window, wxDC& dc);

wxSize GetTextExtentForWindow(const wxWindow* window, const wxString& text);
int GetMaxTextWidth(const wxArrayString& texts, const wxWindow* window);
int GetMaxTextWidthInDC(wxDC& dc, const wxArrayString& texts, const wxWindow* window);
int GetCharWidthForWindow(const wxWindow* window);
int GetCharHeightForWindow(const wxWindow* window);
void SetDCFontForWindow(wxDC& dc, const wxWindow* window);
void GetVisibleRects(wxWindow* scrollWindow, wxWindow* child, wxRect& childRect, wxRect& viewRect);

bool ShortenTextToWidth(wxString& text, int width, const wxWindow* window);
bool ShortenTextInDC(wxDC& dc, wxString& text, int width);
bool SplitTextIntoLines(const wxWindow* window, wxString& text, int width, bool padLeft);
int PadTextToWidth(wxDC& dc, wxString& text, int width);
int PadTextToWidthDefaultFont(wxString& text, int width);
int PadLabels(const wxWindow* window, wxArrayString& labels);
// Breaks a label into lines that fit, in the window's font (10.214's rule).
bool WrapTextToWidth(const wxWindow* window, wxString& text, int width, int lineLimit);

wxString FormatToolTipText(const wxWindow* measureWindow, const wxWindow* fontWindow,
                           const wxArrayString& labels, const wxArrayString& values);
int GetToolTipWidth(const wxWindow* measureWindow, const wxWindow* fontWindow, const wxArrayString& labels,
                    const wxArrayString& values);
// The native tool-tip window these speak to exists only on the original
// platform; here there is none, so nothing is sent.
void SetToolTipMaxWidth(int width);
void SetToolTipFont(const wxFont& font);

void ShowRangeError(wxWindow* parent, const wxString& caption, const wxString& minText, const wxString& maxText);
void ShowRangeErrorInt(wxWindow* parent, const wxString& caption, long min, long max);
// A refused value's message (qvnum::RangeMessage, a binder's) in the error box
// titled "Error: " and the caption.
void ShowRangeMessage(wxWindow* parent, const wxString& caption, const wxString& message);

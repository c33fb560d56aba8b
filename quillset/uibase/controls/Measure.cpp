/*
 * Measures texts through process-wide stores keyed by font and text, and passes those measurements
 * to the shared routines that shorten, split, pad and wrap. A call turns its window into a font,
 * the font into a key and the key into a kept size, and only a miss reaches a device context or
 * the window itself. A toolkit module empties the stores at shutdown, because they hold fonts, a
 * bitmap and a device context that must not outlive the toolkit. The rest builds static labels
 * with little measuring, shares default colours between like controls and shows range errors.
 */
#include "quillset/uibase/controls/Measure.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <wx/dcmemory.h>
#include <wx/module.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include "platform/os/Prompt.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/NumberText.h"
#include "quillset/uibase/controls/ThemeMarks.h"
#include "quillset/uibase/controls/TextFitting.h"

// Read when a small label is made, so a change reaches only labels created afterwards.
wxString UIFontFaceName = "Tahoma";
int UIFontEncoding = wxFONTENCODING_DEFAULT;

namespace {

// Declared ahead because OnExit calls it, while the font keys are defined further down.
void ForgetFontKeys();

// Measured texts, by font and text, for the whole process: building a page
// measures the same few labels and values in the same font over and over, and
// each measuring made a device context of its own. One memory device context
// measures what is not known yet; both go when the toolkit shuts down, with
// the shared defaults and kept control sizes below. The theme's pre-rendered
// check marks come and go with the toolkit too.
class MeasuredTexts : public wxModule {
 public:
  bool OnInit() override {
    UseThemeMarkPictures(true);
    return true;
  }
  void OnExit() override {
    UseThemeMarkPictures(false);
    Forget(true);
    ForgetFontKeys();
    ForgetSharedDefaults();
    ForgetKeptBestSizes();
  }

  static wxSize Extent(const wxFont& font, const wxString& fontKey, const wxString& text) {
    Store& store = TheStore();
    wxString key = fontKey;
    // The zero character keeps font and text apart: without it, font "A1" with text "2" and font
    // "A" with text "12" would share a key.
    key << wxUniChar(0) << text;
    auto found = store.sizes.find(key);
    if (found != store.sizes.end()) return found->second;
    if (!store.dc) {
      store.bitmap = std::make_unique<wxBitmap>(1, 1);
      store.dc = std::make_unique<wxMemoryDC>(*store.bitmap);
      // Clearing the remembered font makes the next step set it on the new context, which would
      // otherwise measure in its own default font.
      store.font = wxFont();
    }
    if (!store.font.IsSameAs(font)) {
      store.dc->SetFont(font);
      store.font = font;
    }
    const wxSize size = store.dc->GetTextExtent(text);
    // At 8192 entries everything is dropped rather than the oldest, which bounds memory without
    // tracking use; sizes are handed out by value, so no caller is left with a dangling one.
    if (store.sizes.size() >= kLimit) store.sizes.clear();
    store.sizes.emplace(std::move(key), size);
    return size;
  }

  // Measured by `measure` on a miss, kept apart from the device context's.
  template <typename Measure>
  static wxSize Kept(const wxString& fontKey, const wxString& text, Measure measure) {
    Store& store = TheStore();
    // The leading character 1 separates the two kinds of answer: for font key F and text OK,
    // Extent files under F, 0, OK and this under 1, F, 0, OK. The window's own measuring may
    // differ from the device context's, so neither may answer for the other.
    wxString key = wxUniChar(1);
    key << fontKey << wxUniChar(0) << text;
    auto found = store.sizes.find(key);
    if (found != store.sizes.end()) return found->second;
    const wxSize size = measure();
    if (store.sizes.size() >= kLimit) store.sizes.clear();
    store.sizes.emplace(std::move(key), size);
    return size;
  }

  static void Forget(bool closeDC) {
    Store& store = TheStore();
    store.sizes.clear();
    if (!closeDC) return;
    // The bitmap has to be deselected before it is destroyed, so the context lets go of it first
    // and is itself deleted before it.
    if (store.dc) store.dc->SelectObject(wxNullBitmap);
    store.dc.reset();
    store.bitmap.reset();
    store.font = wxFont();
  }

 private:
  static constexpr std::size_t kLimit = 8192;
  // The bitmap is declared before the context that draws on it, so the context is also destroyed
  // first if the members go by themselves.
  struct Store {
    std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> sizes;
    std::unique_ptr<wxBitmap> bitmap;
    std::unique_ptr<wxMemoryDC> dc;
    wxFont font;
  };
  static Store& TheStore() {
    static Store store;
    return store;
  }

  wxDECLARE_DYNAMIC_CLASS(MeasuredTexts);
};

// The toolkit finds modules through this class information and makes the object itself; without it
// neither OnInit nor OnExit would run.
wxIMPLEMENT_DYNAMIC_CLASS(MeasuredTexts, wxModule);

wxFont FontForWindow(const wxWindow* window) {
  return window ? window->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

}  // namespace

namespace {

// The last fonts' keys: writing a font's description out costs more than
// looking up what it measures. A font held here keeps its shared data, so
// data seen again is the same font (a changed font gets data of its own).
struct FontKeys {
  // Slots are reused in turn: a ninth font replaces the one in slot 0, whose key is simply written
  // out again when next needed.
  static constexpr std::size_t kSize = 8;
  wxFont fonts[kSize];
  wxString keys[kSize];
  std::size_t next = 0;
  void Forget() {
    for (wxFont& font : fonts) font = wxFont();
    for (wxString& key : keys) key.clear();
  }
};

FontKeys& TheFontKeys() {
  static FontKeys keys;
  return keys;
}

void ForgetFontKeys() { TheFontKeys().Forget(); }

}  // namespace

// Compares the fonts' shared data by address, which is quick but means that two equal fonts built
// separately take a slot each; their descriptions still match, so they share measured sizes.
wxString MeasuringFontKey(const wxFont& font) {
  if (!font.IsOk()) return wxString();
  FontKeys& kept = TheFontKeys();
  for (std::size_t i = 0; i < FontKeys::kSize; ++i)
    if (kept.fonts[i].IsOk() && kept.fonts[i].GetRefData() == font.GetRefData()) return kept.keys[i];
  const std::size_t slot = kept.next;
  kept.next = (kept.next + 1) % FontKeys::kSize;
  kept.fonts[slot] = font;
  kept.keys[slot] = font.GetNativeFontInfoDesc();
  return kept.keys[slot];
}

wxSize MeasureTextInFont(const wxFont& font, const wxString& text) {
  return MeasuredTexts::Extent(font, MeasuringFontKey(font), text);
}

// Keeps the device context and the font keys, since only the sizes go stale here.
void ForgetMeasuredTexts() { MeasuredTexts::Forget(false); }

wxSize WindowTextExtent(const wxWindow* window, const wxString& text) {
  if (!window) return MeasureTextInFont(FontForWindow(nullptr), text);
  return MeasuredTexts::Kept(MeasuringFontKey(window->GetFont()), text,
                             [&] { return window->GetTextExtent(text); });
}

namespace {

std::map<std::string, wxVisualAttributes>& KeptDefaults() {
  static std::map<std::string, wxVisualAttributes> kept;
  return kept;
}

// Whether the window sits in a top-level window and nothing above it sets
// colours of its own (those reach the window through the toolkit's styles).
bool HasPlainParents(const wxWindow* window) {
  // The top-level window's own colours are checked before it ends the walk, so they count too.
  // Running out of parents first gives false, as colours might still come from a parent set later.
  for (const wxWindow* w = window->GetParent(); w; w = w->GetParent()) {
    if (w->UseForegroundColour() || w->UseBackgroundColour()) return false;
    if (w->IsTopLevel()) return true;
  }
  return false;
}

}  // namespace

wxVisualAttributes SharedDefaults(const wxWindow* window, const char* kind,
                                  const std::function<wxVisualAttributes()>& ask) {
  // Without a native handle, or under coloured parents, the answer may suit this window alone, so
  // it is neither looked up nor kept.
  if (!window || !window->GetHandle() || !HasPlainParents(window)) return ask();
  auto& kept = KeptDefaults();
  auto found = kept.find(kind);
  if (found != kept.end()) return found->second;
  const wxVisualAttributes asked = ask();
  kept.emplace(kind, asked);
  return asked;
}

void ForgetSharedDefaults() { KeptDefaults().clear(); }

// The font and its key are taken once, at construction, so measuring many texts skips the key
// lookup. A later change of the window's font isn't seen, and the window itself isn't needed
// again.
struct WindowTextMeasurer::Impl {
  wxFont font;
  wxString key;
};

WindowTextMeasurer::WindowTextMeasurer(const wxWindow* window) : m_impl(new Impl) {
  m_impl->font = FontForWindow(window);
  m_impl->key = MeasuringFontKey(m_impl->font);
}

WindowTextMeasurer::~WindowTextMeasurer() { delete m_impl; }

int WindowTextMeasurer::TextWidth(const wxString& text) const { return Extent(text).x; }

wxSize WindowTextMeasurer::Extent(const wxString& text) const {
  return MeasuredTexts::Extent(m_impl->font, m_impl->key, text);
}

void SetDCFontForWindow(wxDC& dc, const wxWindow* window) {
  dc.SetFont(window ? window->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

// The label is always created with wxST_NO_AUTORESIZE, so that setting a font in `dress` doesn't
// resize it. If the caller asked for that style, the label is returned as it is, still at the size
// it was created with.
wxStaticText* NewStaticText(wxWindow* parent, int id, const wxString& text, long style, const wxString& name,
                            const std::function<void(wxStaticText&)>& dress) {
  auto* label = MakeKept<wxStaticText>(parent, id, text, wxDefaultPosition, wxDefaultSize, style | wxST_NO_AUTORESIZE,
                                       name);
  if (dress) dress(*label);
  if (style & wxST_NO_AUTORESIZE) return label;
  // The style was only borrowed, so it is removed to let later label changes resize the control.
  label->SetWindowStyleFlag(label->GetWindowStyleFlag() & ~long(wxST_NO_AUTORESIZE));
  if (dress) {
    // The best size cached at creation predates the new font, so it is dropped before the one
    // fresh measuring. Without `dress` the creation size still holds.
    label->InvalidateBestSize();
    label->SetSize(label->GetBestSize());
  }
  return label;
}

wxStaticText* CreateStaticText(wxWindow* parent, const wxString& text, bool smallFont) {
  if (!smallFont) return NewStaticText(parent, wxID_ANY, text);
  return NewStaticText(parent, wxID_ANY, text, 0, "staticText", [](wxStaticText& label) {
    label.SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, UIFontFaceName,
                         static_cast<wxFontEncoding>(UIFontEncoding)));
  });
}

// Fills the client area of `window` itself, whichever ancestor the colour came from. Nothing is
// drawn when no window up to the top-level one has set a background.
void EraseWithParentBackground(wxWindow* window, wxDC& dc) {
  // The nearest window (itself or a parent) that set its own background.
  for (wxWindow* w = window; w; w = w->GetParent()) {
    if (w->UseBgCol()) {
      dc.SetBrush(wxBrush(w->GetBackgroundColour()));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(wxPoint(0, 0), window->GetClientSize());
      return;
    }
    if (w->IsTopLevel()) return;
  }
}

wxSize GetTextExtentForWindow(const wxWindow* window, const wxString& text) {
  return WindowTextMeasurer(window).Extent(text);
}

int GetMaxTextWidth(const wxArrayString& texts, const wxWindow* window) {
  return GetMaxTextWidth(WindowTextMeasurer(window), texts);
}

// The font must be set first, as the measurer uses whatever the context holds; it stays selected
// in `dc` afterwards.
int GetMaxTextWidthInDC(wxDC& dc, const wxArrayString& texts, const wxWindow* window) {
  SetDCFontForWindow(dc, window);
  return GetMaxTextWidth(DCTextMeasurer(dc), texts);
}

int GetCharWidthForWindow(const wxWindow* window) {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  SetDCFontForWindow(dc, window);
  return dc.GetCharWidth();
}

// Nothing is kept here: each call makes a bitmap and a context, so a loop does better to call it
// once.
int GetCharHeightForWindow(const wxWindow* window) {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  SetDCFontForWindow(dc, window);
  return dc.GetCharHeight();
}

// Both rectangles are in screen coordinates and so can be compared directly. Without a scroll
// window neither is written, and without a child childRect keeps its value. Only the size is
// reduced for scroll bars, which leaves the top left corner in place.
void GetVisibleRects(wxWindow* scrollWindow, wxWindow* child, wxRect& childRect, wxRect& viewRect) {
  if (!scrollWindow) return;
  if (child) childRect = wxRect(child->GetScreenPosition(), child->GetSize());
  wxSize size = scrollWindow->GetSize();
  if (scrollWindow->GetScrollRange(wxVERTICAL) != 1) size.x -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
  if (scrollWindow->GetScrollRange(wxHORIZONTAL) != 1) size.y -= wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y);
  viewRect = wxRect(scrollWindow->GetScreenPosition(), size);
}

bool ShortenTextToWidth(wxString& text, int width, const wxWindow* window) {
  return ShortenText(WindowTextMeasurer(window), text, width);
}

bool ShortenTextInDC(wxDC& dc, wxString& text, int width) { return ShortenText(DCTextMeasurer(dc), text, width); }

bool SplitTextIntoLines(const wxWindow* window, wxString& text, int width, bool padLeft) {
  return SplitTextIntoLines(WindowTextMeasurer(window), text, width, padLeft);
}

int PadTextToWidth(wxDC& dc, wxString& text, int width) { return PadTextToWidth(DCTextMeasurer(dc), text, width); }

// A null window selects the default GUI font.
int PadTextToWidthDefaultFont(wxString& text, int width) {
  return PadTextToWidth(WindowTextMeasurer(nullptr), text, width);
}

int PadLabels(const wxWindow* window, wxArrayString& labels) {
  return PadLabels(WindowTextMeasurer(window), WindowTextMeasurer(nullptr), labels);
}

bool WrapTextToWidth(const wxWindow* window, wxString& text, int width, int lineLimit) {
  return WrapTextToWidth(WindowTextMeasurer(window), text, width, lineLimit, LocaleBreaksAnywhere());
}

// Either window may be null, in which case its texts are measured in the default GUI font.
wxString FormatToolTipText(const wxWindow* measureWindow, const wxWindow* fontWindow,
                           const wxArrayString& labels, const wxArrayString& values) {
  if (fontWindow && fontWindow->GetFont().IsOk()) SetToolTipFont(fontWindow->GetFont());
  return FormatToolTipText(WindowTextMeasurer(measureWindow), WindowTextMeasurer(nullptr),
                           WindowTextMeasurer(fontWindow), labels, values);
}

int GetToolTipWidth(const wxWindow* measureWindow, const wxWindow* fontWindow, const wxArrayString& labels,
                    const wxArrayString& values) {
  // PadLabels pads the texts in place, so it works on a copy. Labels 80 wide and values 120 wide
  // give 80 + 120 + 10 = 210.
  wxArrayString copy = labels;
  return PadLabels(measureWindow, copy) + GetMaxTextWidth(values, fontWindow) + 10;
}

void SetToolTipMaxWidth(int) {}

void SetToolTipFont(const wxFont&) {}

void ShowRangeError(wxWindow* parent, const wxString& caption, const wxString& minText, const wxString& maxText) {
  ShowRangeMessage(parent, caption, qvnum::RangeMessage(minText, maxText));
}

void ShowRangeMessage(wxWindow* parent, const wxString& caption, const wxString& message) {
  // Without a caption the title is the word alone.
  const wxString title = caption.empty() ? Translate("Error") : Translate("Error") + Translate(": ") + caption;
  qvos::ShowPrompt(message, title, wxOK | wxICON_ERROR, parent);
}

// Limits of 1 and 99 travel on as the texts "1" and "99", without digit grouping.
void ShowRangeErrorInt(wxWindow* parent, const wxString& caption, long min, long max) {
  ShowRangeError(parent, caption, wxString::Format("%ld", min), wxString::Format("%ld", max));
}

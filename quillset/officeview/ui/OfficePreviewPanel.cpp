/*
 * Shows a picture of the printed page and redraws it from the settings of the current office
 * session. OnPaint clears the background, wraps the paint context in a canvas and hands it to
 * PaintOn, which passes a settings reader, the client size and a pixel converter to the shared
 * layout code. That code decides what goes where; the canvas turns its requests into bitmaps. The
 * panel keeps no copy of the settings, so a change shows at the next paint.
 */
#include "quillset/officeview/ui/OfficePreviewPanel.h"
#include "quillset/officeview/ui/DriverUIControls.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"

namespace {

// Draws on the panel's paint context with the office pictures.
class DcCanvas : public officeui::PreviewCanvas {
 public:
  // Holds the context, window and resources without owning them, so a canvas must not outlive the
  // paint call that made it.
  DcCanvas(wxDC& dc, wxWindow* window, const OfficeDriverResourceManager& resources)
      : m_dc(dc), m_window(window), m_resources(resources) {}
  officeui::PreviewSize ImageSize(const String& name) override {
    const wxBitmap& image = officeui::GetScaledBitmap(m_resources, name, m_window);
    return image.IsOk() ? officeui::PreviewSize{image.GetWidth(), image.GetHeight()} : officeui::PreviewSize{};
  }
  void DrawPage(const String& name, int x, int y) override {
    const wxBitmap& image = officeui::GetScaledBitmap(m_resources, name, m_window);
    if (image.IsOk()) m_dc.DrawBitmap(image, x, y, true);
  }
  void DrawStaple(int x, int y, bool turned, bool unscaled) override {
    if (unscaled) {
      m_dc.DrawBitmap(officeui::GetBitmap(m_resources, L"staple-normal.png"), x, y, true);
      return;
    }
    const wxBitmap& image = officeui::GetScaledBitmap(m_resources, L"staple-normal.png", m_window);
    if (!turned) {
      m_dc.DrawBitmap(image, x, y, true);
      return;
    }
    // The quarter turn is made for the first turned staple and kept as long as this canvas lives,
    // so a row of four turned staples rotates the image once.
    if (!m_turned.IsOk() && image.IsOk()) m_turned = wxBitmap(image.ConvertToImage().Rotate90(true));
    if (m_turned.IsOk()) m_dc.DrawBitmap(m_turned, x, y, true);
  }
  void DrawHole(int x, int y) override {
    m_dc.DrawBitmap(officeui::GetScaledBitmap(m_resources, L"hole.png", m_window), x, y, true);
  }

 private:
  wxDC& m_dc;
  wxWindow* m_window;
  const OfficeDriverResourceManager& m_resources;
  wxBitmap m_turned;
};

}  // namespace

OfficeDriverPreviewPanel::OfficeDriverPreviewPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                                   wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                                   const wxString& name)
    : m_model(std::move(model)) {
  // Without a window there is nothing to colour, so the paint handler is bound only after a
  // successful Create.
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return;
  officeui::SetColours(this, wxColour(242, 244, 245));
  // A picture of the page: not a stop for the focus.
  m_container.DisableSelfFocus();
  Bind(wxEVT_PAINT, &OfficeDriverPreviewPanel::OnPaint, this);
}

OfficeDriverPreviewPanel::~OfficeDriverPreviewPanel() = default;

void OfficeDriverPreviewPanel::PaintOn(officeui::PreviewCanvas& canvas) {
  QVUIOfficeSession* session = officeview::CurrentOfficeSession();
  if (!session) return;
  // Every paint reads the settings of the moment; a key not known is empty.
  auto values = [session](const wchar_t* key) {
    String value;
    session->GetValue(key, value);
    return value;
  };
  const wxSize client = GetClientSize();
  officeui::PaintPreview(canvas, values, {client.x, client.y}, [this](int n) { return FromDIP(n); });
}

void OfficeDriverPreviewPanel::OnPaint(wxPaintEvent&) {
  // wxWidgets requires a paint context in the handler even when nothing is drawn. Without a
  // session PaintOn returns early and the cleared background is what shows.
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  DcCanvas canvas(dc, this, officeui::ResourcesOf(m_model.get()));
  PaintOn(canvas);
}

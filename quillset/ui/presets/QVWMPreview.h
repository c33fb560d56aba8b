// The watermark preview: a page with the job's watermark drawn on it, whose
// text is moved or turned by dragging it with the mouse; each step is written
// into the watermark record and told to the parent by a notify event.
#pragma once

#include <memory>

#include <wx/bitmap.h>

#include "framework/String.h"
#include "quillset/ui/presets/WatermarkRules.h"
#include "quillset/uibase/controls/UIBase.h"

class PageGeometry;
class ZQWatermark;

// Sent to the parent (processed at once) after a turn and after a move.
wxDECLARE_EVENT(EVT_QVWM_ANGLE_CHANGED, wxNotifyEvent);
wxDECLARE_EVENT(EVT_QVWM_POSITION_CHANGED, wxNotifyEvent);

wxSize FitSizeKeepAspect(const wxSize& size, const wxSize& target);

class QVWMPreview : public UIBase_X {
 public:
  QVWMPreview(int32_t session, wxWindow* parent, const wxSize& size, bool centerPage, bool colour, bool position,
              long style, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition);
  ~QVWMPreview() override;

  void SetPageGeometry(bool fitWidth);
  void Redraw();
  void UpdateSummary();
  wxColour GetTextColour() const;
  String FormatPosition(int32_t value) const;
  // A length in the display units (hundredths) in points (hundredths).
  int32_t PositionToPoints(int32_t value) const;
  double GetScaleX() const;
  double GetScaleY() const;
  static int GetScaleBase() { return 100; }
  String GetStyleText() const;
  static int GetFontStyleCode(int style) { return style % 2 != 0 ? 93 : 90; }
  static int GetFontWeightCode(int style) { return style / 2 != 0 ? 700 : 400; }
  static bool FaceHasBold(const String& face) { return face.Contains(L"Bold"); }
  static bool FaceHasExtraBold(const String& face) { return face.Contains(L"ExtraBold"); }
  static bool FaceHasItalic(const String& face) {
    return face.Contains(L"italic") || face.Contains(L"Italic") || face.Contains(L"Oblique");
  }
  String GetDarknessText() const;
  bool IsOnPage(const wxPoint& point) const;
  // Which drag a press at `point` (panel pixels) starts; false off the text.
  bool HitTest(const wxPoint& point, int& mode) const;

  bool m_bCenterPage;
  bool m_bColour;
  bool m_bPosition;
  String m_szUnits;
  wxSize m_PageSize;
  wxSize m_PreviewSize{0, 0};
  wxRect m_TextBox;
  wxBitmap m_Bitmap;
  wxPoint m_PageOrigin{0, 0};
  wxPoint m_DragStart{0, 0};
  wxPoint m_DragStartPosition{0, 0};
  int m_iDragMode = 0;  // a qvwatermark::kHit* mode
  String m_szToolTip;
  bool m_bToolTipShown = false;
  PageGeometry* m_pGeometry = nullptr;
  ZQWatermark* m_pWatermark = nullptr;
  int32_t m_iSessionIndex;

 private:
  bool Scale(double& sx, double& sy) const;
  wxBitmap RenderBitmap();
  qvwatermark::Rect Spans(const wxPoint& point) const;
  void DragMove(const wxPoint& point);
  void DragRotate(const wxPoint& point, bool leftHalf);
  void ShowSummaryTip(const wxPoint& point);
  void Notify(wxEventType type);

  void OnLeaveWindow(wxMouseEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void OnLeftUp(wxMouseEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnPaint(wxPaintEvent& e);
  void OnCaptureLost(wxMouseCaptureLostEvent& e);

  wxDECLARE_EVENT_TABLE();
};

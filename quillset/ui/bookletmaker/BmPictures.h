// The booklet pictures that hold value controls: a sheet with its spine bar
// on the binding edge and the value controls arranged around it (the body
// position, the open cover, the trim), each drawn by the panel itself.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "framework/String.h"

class QVUIBase;
class wxStaticBitmap;
class wxStaticText;

class QVUIBM4Base : public wxPanel {
 public:
  explicit QVUIBM4Base(wxWindow* parent);

  // ---- slots, in order ----
  virtual void DrawPicture(wxDC& dc);
  virtual void DrawMarks(wxDC& dc);
  virtual void DrawContent(wxDC& dc, const wxRect& picture);
  virtual void ComputePictureRect(wxRect& picture) {}
  virtual void ComputeSpineRect(const wxRect& picture, wxRect& spine) { spine = picture; }
  virtual void ArrangeLeft();
  virtual void ArrangeRight();
  virtual void ArrangeTop();
  virtual bool ClearArrangement();
  virtual void SetValueControls(const std::vector<QVUIBase*>& controls) { m_controls = controls; }
  virtual int GetPictureWidth() { return 0; }
  virtual int GetPictureHeight() { return 0; }
  virtual void SetContentCentred(int centred) {}

  bool Enable(bool enable = true) override;
  // A picture without value controls is no Tab stop.
  bool AcceptsFocus() const override { return !m_controls.empty() && wxPanel::AcceptsFocus(); }
  bool AcceptsFocusFromKeyboard() const override { return !m_controls.empty() && wxPanel::AcceptsFocusFromKeyboard(); }
  void Relayout();
  bool SetBinding(int edge);
  void UpdateGeometry();
  bool OwnsControl(wxWindow* window) const;
  int GetBinding() const { return m_binding; }
  const wxRect& GetPictureRect() const { return m_picture; }
  const wxRect& GetSpineRect() const { return m_spine; }
  const std::vector<QVUIBase*>& GetValueControls() const { return m_controls; }
  QVUIBase* GetInput(std::size_t position) const {
    return position < m_controls.size() ? m_controls[position] : nullptr;
  }
  int Sp(int n) const;
  void DrawSpine(wxDC& dc);

 protected:
  void OnPaint(wxPaintEvent& event);
  QVUIBase* Control(std::size_t i) const { return GetInput(i); }
  void ArrangeSide(bool right);

  wxRect m_picture;
  wxRect m_spine;
  std::vector<QVUIBase*> m_controls;
  int m_binding = 0;
  wxBitmap m_plus, m_minus;
};

class QVUIBMBodyPos : public QVUIBM4Base {
 public:
  explicit QVUIBMBodyPos(wxWindow* parent);
  void DrawContent(wxDC& dc, const wxRect& picture) override;
  void ComputePictureRect(wxRect& picture) override;
  void ComputeSpineRect(const wxRect& picture, wxRect& spine) override;
  int GetPictureWidth() override { return Sp(100); }
  int GetPictureHeight() override { return Sp(92); }
  void SetContentCentred(int centred) override { m_centred = centred != 0; }
  bool IsCentred() const { return m_centred; }

 private:
  bool m_centred = true;
};

class QVUIBMCoverPos : public QVUIBM4Base {
 public:
  explicit QVUIBMCoverPos(wxWindow* parent);
  void DrawContent(wxDC& dc, const wxRect& picture) override;
  void ComputePictureRect(wxRect& picture) override;
  void ComputeSpineRect(const wxRect& picture, wxRect& spine) override;
  int GetPictureWidth() override { return 2 * (Sp(100) - Sp(30)); }
  int GetPictureHeight() override { return Sp(92); }
  const wxBitmap& GetFrontLabel() const { return m_front; }

 private:
  wxBitmap RenderLabel(const wxString& text);
  wxBitmap m_front, m_back;
};

// The trim: the untrimmed sheet, the finished page, the spine and the cut
// lines, with the finish size and trim controls named by their edges.
class QVUIBMTrim : public QVUIBM4Base {
 public:
  QVUIBMTrim(wxWindow* parent, bool trimShift);
  void DrawPicture(wxDC& dc) override;
  void DrawMarks(wxDC& dc) override;
  void ComputePictureRect(wxRect& picture) override;
  void ComputeSpineRect(const wxRect& picture, wxRect& spine) override;
  void ArrangeLeft() override;
  void ArrangeRight() override;
  void ArrangeTop() override;
  bool Enable(bool enable = true) override;
  bool Layout() override;

  wxRect GetFinishedRect(const wxRect& picture) const;
  void SetFinishRanges(const String& widthText, const String& heightText, bool widthSelected);
  void ShowFinishRangeError();
  bool EnableTrimShift(bool enable);
  void LabelValueControls();
  String GetLabelOf(std::size_t position) const { return position < m_given.size() ? m_given[position] : String(); }
  bool IsWidthRangeShown() const;
  bool IsHeightRangeShown() const;
  // The face-trim-only state the page tells; whether the fifth input may
  // be enabled.
  bool SetFaceTrimOff(bool off) {
    m_faceTrimOff = off;
    return true;
  }
  // The paired trim value written from the changed one with the total.
  void CopyToPartner(QVUIBase* changed, QVUIBase* partner, int total);

 private:
  void Label(std::size_t position, int binding);
  std::vector<String> m_labels;
  std::vector<String> m_given;
  wxStaticText* m_shiftLabel = nullptr;
  wxStaticBitmap* m_widthIcon = nullptr;
  wxStaticBitmap* m_heightIcon = nullptr;
  bool m_widthSelected = false;
  bool m_faceTrimOff = true;
};

// A built-in booklet picture (the table of booklet bitmaps) at its size in
// the window's pixels, drawn at the window's content scale.
wxBitmap ScaledBookletPicture(int number, wxWindow* window);

// Two whole-number values whose sum is `total`; the changed one is written
// back when the paired one was held in its range.
void SyncPairedValue(QVUIBM4Base* picture, QVUIBase* changed, QVUIBase* paired, long total);

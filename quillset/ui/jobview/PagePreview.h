// The page preview: the thumbnail view (UIBitmaps, bound to a job's page list
// as QVUIBitmaps), its renderer (PageBitmapInfo) and the modal "Preview"
// dialog. Thumbnails are decoded, turned, scaled and framed as images on the
// bitmap loader's thread; the view makes, stores and repaints each bitmap on
// the user-interface thread.
#pragma once

#include <wx/timer.h>

#include <memory>
#include <mutex>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

#include "quillset/ui/jobview/PageGroups.h"
#include "quillset/ui/jobview/PageLoading.h"
#include "quillset/uibase/controls/Dialog.h"

class wxPanel;

class WxPageImage : public PageImage {
 public:
  explicit WxPageImage(const wxImage& image) : m_image(image) {}
  bool IsOk() const override { return m_image.IsOk(); }
  PageImagePtr Clone() const override { return std::make_unique<WxPageImage>(m_image.Copy()); }
  wxImage m_image;
};

// The toolkit's image handlers; the turned picture goes through a temporary
// file in the same folder that replaces the original.
class WxPageImageCodec : public PageImageCodec {
 public:
  // Made on the user-interface thread: registers the picture readers the
  // loaders use (the toolkit's list of readers is not thread-safe).
  WxPageImageCodec();
  bool TurnFile(const String& path, Type type, int quarterTurns) override;
  PageImagePtr Load(const String& path, Type type) override;
};

class PageBitmapInfo : public BitmapInfo {
 public:
  // The sizes (the tallest page `reference` high) and a white square
  // reference-width wide that stands in for pictures not yet arrived.
  void SetPages(const std::vector<PageInfo>& pages, const qvjob::PixelSize& reference);
  // The thumbnail of the page from a picture, as an image (any thread).
  wxImage RenderImage(int index, const wxImage& source, const SizeInfo& printSize) const;
  wxBitmap Render(int index, const wxBitmap& source, const SizeInfo& printSize) const;
  // The white, framed thumbnail of the page's size.
  wxBitmap GetBitmap(int index) const;
  String GetCaption() const { return String(); }
  // A copy of the picture with a rectangle over it (no fill).
  static wxBitmap AddFrame(const wxBitmap& source, const wxColour& colour, int penWidth, bool frame);
  const wxBitmap& GetPlaceholder() const { return m_bmpPlaceholder; }

 private:
  wxBitmap m_bmpPlaceholder;
};

// What is on screen.
struct DrawInfo {
  virtual ~DrawInfo() = default;
  int m_iFirstPage = 0;
  int m_iLastPage = -1;
  int m_iFirstGroup = 0;
  int m_iLastGroup = -1;
  qvjob::PixelSize m_ptOrigin{-1, -1};
  wxFont m_font;
};

class UIBitmaps : public wxScrolledWindow, public qvjob::ThumbnailViewMetrics {
 public:
  // One Tab stop of its own; its hidden measuring panel never takes the focus.
  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return true; }
  void SetCanFocus(bool) override { wxScrolledWindow::SetCanFocus(true); }
  using Group = qvjob::GroupInfo<wxBitmap>;
  UIBitmaps(wxWindow* parent, PageBitmapInfo* info, wxWindowID id, int orientation, const wxPoint& pos,
            const wxSize& size);
  ~UIBitmaps() override;

  virtual void RefreshLayout(bool expanded);
  virtual wxBitmap GetPageBitmap(int page, bool facing);
  virtual wxBitmap DecorateSelected(int page, const wxBitmap& bitmap) { return bitmap; }
  virtual String GetItemLabel(int page) { return wxString::Format("%d", page + 1); }
  virtual String GetItemSubLabel(int) { return String(); }
  virtual wxRect GetOverlayRect() { return wxRect(); }
  virtual int GetItemXOffset(int, int) { return 0; }
  virtual bool IsItemSelected(int) { return false; }
  virtual bool BeginBitmapRequests() { return false; }
  virtual void EndPaint() {}
  virtual bool RequestBitmaps(const std::vector<int>&, const std::vector<int>&, bool) { return false; }
  virtual void OnViewChanged() {}
  virtual wxBitmap GetCellBitmap(int page) { return GetPageBitmap(page, false); }
  virtual void GetGroupStarts(std::vector<int>&) {}
  // Drawn before the rows: the visible groups' range.
  virtual void DrawUnderlay(wxDC&, int, int) {}
  // The second caption line, shown only while its flag is set.
  virtual void DrawSubCaption(wxDC&, const String&, const wxPoint&, int, int) {}
  virtual wxColour GetRowColour(int) { return GetBackgroundColour(); }

  void RecalcRowHeight();
  int GroupOfPage(int page) const;
  void ScrollBy(int dx, int dy);
  bool Relayout(bool force);
  bool ScrollChanged();
  bool UpdateVisibleRange(bool force);
  // The thumbnail made from a delivered picture (none: the blank one) stored
  // in the page's group; the page's rectangle in client coordinates when it
  // is visible, else an empty one. User-interface thread.
  wxRect StorePageBitmap(int page, const wxBitmap& bitmap, const SizeInfo& printSize);

  // ---- what the groups read ----
  const std::vector<qvjob::PixelSize>& PageSizes() const override { return m_pBitmapInfo->m_sizes; }
  int RowHeight() const override { return m_uiInfo.m_iRowHeight; }
  const qvjob::LayoutInfo& RowLayout() const override { return *m_pLayout; }
  int ClientWidth() const override { return m_uiInfo.m_clientSize.width; }

  qvjob::UIInfo& GetUIInfo() { return m_uiInfo; }
  DrawInfo& GetDrawInfo() { return m_drawInfo; }
  const std::vector<Group*>& GetGroups() const { return m_groups; }
  PageBitmapInfo* GetBitmapInfo() const { return m_pBitmapInfo; }

 protected:
  void OnPaint(wxPaintEvent& event);
  void OnChar(wxKeyEvent& event);
  void DrawGroup(wxDC& dc, Group& group, qvjob::PixelSize& origin, int& row);
  void DrawRow(wxDC& dc, const qvjob::PixelSize& origin, int row, int firstPage, int count, const wxColour& colour);
  void BuildGroups();
  void ClearGroups();

  DrawInfo m_drawInfo;
  qvjob::UIInfo m_uiInfo;
  std::unique_ptr<qvjob::LayoutInfo> m_pLayout;
  PageBitmapInfo* m_pBitmapInfo;
  std::vector<Group*> m_groups;
  bool m_bInLayout = false;
  std::mutex m_layoutLock;  // a group's layout and page rectangles
};

class QVUIBitmaps : public UIBitmaps, public PageImageSink {
 public:
  QVUIBitmaps(wxWindow* parent, PageControl* pages, PageBitmapInfo* info, int orientation, const wxPoint& pos,
              const wxSize& size);
  String GetItemLabel(int page) override { return m_pPageControl ? m_pPageControl->GetLabel(page) : String(); }
  bool BeginBitmapRequests() override { return m_pPageControl && m_pPageControl->PauseBitmapSource(); }
  void EndPaint() override {
    if (m_pPageControl) m_pPageControl->ResumeBitmapSource();
  }
  bool RequestBitmaps(const std::vector<int>& visible, const std::vector<int>& ahead, bool replace) override {
    return m_pPageControl && m_pPageControl->RequestBitmaps(this, visible, ahead, replace);
  }
  // The page list went to another owner: the view asks nothing of it again.
  void ForgetPages() { m_pPageControl = nullptr; }
  wxBitmap GetCellBitmap(int page) override;
  // On the bitmap loader's thread: the thumbnail is made as an image there
  // and handed to the user-interface thread, which stores and repaints it.
  void StorePageImage(int page, PageImagePtr image, const SizeInfo& printSize) override;
  // Thumbnails stored so far (tests).
  int GetStoredCount() const { return m_stored; }

 private:
  PageControl* m_pPageControl;
  int m_stored = 0;
};

class QVDlgTabPreview : public CUDialog {
 public:
  QVDlgTabPreview(int session, wxWindow* parent, const String& jobId);
  ~QVDlgTabPreview() override;
  void FillPages(const String& jobId);
  // Stops the loaders. Closing does not wait for a server call the job
  // loader is in: the page list it writes to goes to a keeper in the main
  // window, which lets it go once that call has ended (and, at the latest,
  // when the main window goes). Without a parent it waits.
  void StopLoading();
  // Whether the page list went to the main window's keeper.
  bool IsLoaderKept() const { return m_loaderKept; }
  // The main window's list of files to delete when it closes: the preview
  // keeps its pictures for the next opening and adds none.
  void AddFilesToDelete(std::vector<String>& files) const;
  QVUIBitmaps* GetView() const { return m_view; }
  PageControl* GetPageControl() const { return m_pPageControl.get(); }
  int GetPageCount() const { return m_iPageCount; }

 private:
  void OnClose(wxCloseEvent& event);
  void OnCloseButton(wxCommandEvent& event);

  int m_iSessionIndex;
  int m_iPageCount = 0;
  std::unique_ptr<PageControl> m_pPageControl;
  std::unique_ptr<PageBitmapInfo> m_pBitmapInfo;
  WxPageImageCodec m_codec;
  QVUIBitmaps* m_view = nullptr;
  bool m_loaderKept = false;
};

// The page lists of closed previews whose job loader is still in a server
// call: a hidden child of the main window that lets each go once its loader
// has ended, and the rest when the window goes.
class PreviewLoaderKeeper : public wxWindow {
 public:
  // The keeper of the window (made on first use).
  static PreviewLoaderKeeper* Of(wxWindow* window);
  ~PreviewLoaderKeeper() override;
  void Keep(std::unique_ptr<PageControl> pages);
  size_t KeptCount() const { return m_kept.size(); }

 private:
  explicit PreviewLoaderKeeper(wxWindow* parent);
  void OnTimer(wxTimerEvent& event);
  std::vector<std::unique_ptr<PageControl>> m_kept;
  wxTimer m_timer;
};

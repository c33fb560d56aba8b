// Tab pages that show no settings of the description: the tools tab (the
// server's applications) and the About tab (versions and the server's
// facts). Each builds its content once, when it is first shown.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <wx/bmpbndl.h>
#include <wx/panel.h>

#include "quillset/ui/mainwindow/QVGroupPanel.h"

class wxStaticBitmap;
class wxStaticText;

// A page whose content is one window below its title strip.
class QVContentPage : public QVGroupPanel {
 public:
  QVContentPage(int session, wxWindow* parent, const StringPair& panel);
  wxWindow* GetContent() const { return m_content; }
  bool ShowsJobOverview() const override { return false; }

 protected:
  void GetPageKeys(std::vector<String>& keys) override { keys.clear(); }
  virtual wxWindow* MakeContent() = 0;
  int Session() const { return m_session; }

 private:
  void OnShow(wxShowEvent& event);
  wxWindow* m_content = nullptr;
  int m_session;
};

class QVToolsPage : public QVContentPage {
 public:
  using QVContentPage::QVContentPage;

 protected:
  wxWindow* MakeContent() override;
};

class QVAboutPage : public QVContentPage {
 public:
  using QVContentPage::QVContentPage;

 protected:
  wxWindow* MakeContent() override;
};

class QVPrinterControls;

// The Printer tab: the server's trays and supplies; its "&Update" button
// reads them again.
class QVPrinterPage : public QVContentPage {
 public:
  using QVContentPage::QVContentPage;
  // Its header carries Update alone: the tab writes no setting to reset.
  bool ShowsResetButton() const override { return false; }
  QVPrinterControls* GetControls() const;
  // What the header's button does.
  void Update();

 protected:
  wxWindow* MakeContent() override;
};

// The Printer tab's pictures are drawn with the pixels of the window's
// content scale, at their logical size.
// A tray of 41 x 24 pixels, its sheets by the level.
wxBitmap MakeTrayBitmap(const wxWindow& window, int level);
// A cartridge: the name's first letter, the colorant's fill by the level.
wxBitmap MakeTonerBitmap(const wxWindow& window, const String& name, int level, bool custom,
                         const std::map<String, std::vector<int32_t>>& colours);

class QVPrinterControls : public wxPanel {
 public:
  QVPrinterControls(int session, wxWindow* parent);
  void Build();
  void RefreshTrays();
  void RefreshSupplies();
  void Update();
  bool IsDeferred() const;

  struct TrayRow {
    wxStaticText* name;
    wxStaticText* size;
    wxStaticText* type;
    wxStaticText* weight;
    wxStaticBitmap* picture;
    wxStaticText* level;
  };
  const std::vector<TrayRow>& Trays() const { return m_trays; }
  const std::vector<wxStaticBitmap*>& SupplyPictures() const { return m_supplyPictures; }
  const std::vector<wxStaticText*>& SupplyTexts() const { return m_supplyTexts; }

 private:
  int m_session;
  bool m_statusBuilt = false;
  std::vector<TrayRow> m_trays;
  std::vector<wxStaticBitmap*> m_supplyPictures;
  std::vector<wxStaticText*> m_supplyTexts;
  std::map<String, std::vector<int32_t>> m_colours;
};

QVGroupPanel* NewPrinterPage(int session, wxWindow* parent, const StringPair& panel);
QVGroupPanel* NewToolsPage(int session, wxWindow* parent, const StringPair& panel);
QVGroupPanel* NewAboutPage(int session, wxWindow* parent, const StringPair& panel);
// A page whose content another library makes when it is first shown (the
// Preference tab: the office view's preferences).
using QVContentMaker = std::function<wxWindow*(int session, wxWindow* parent)>;
std::function<QVGroupPanel*(int, wxWindow*, const StringPair&)> MakeContentPageMaker(QVContentMaker content);
// The logo with the word "Driver" beside it, behind a grey line, drawn with
// the pixels of the scale at its logical size.
wxBitmap MakeDriverLogo(const wxBitmapBundle& logo, double scale);

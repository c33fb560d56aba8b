// The office view's About page: the driver's logo, name and versions, the
// connected server's facts and the driver's notice crawling upward, with the
// large picture in the top right corner.
#pragma once

#include <memory>

#include <wx/panel.h>

#include "framework/String.h"

class CNText;
class OfficeDriverPresetsModel;

class OfficeDriverAboutPanel : public wxPanel {
 public:
  OfficeDriverAboutPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverAboutPanel() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);

  // The notice's lines: the description file's line, then the legal notice.
  static std::vector<String> NoticeLines(const String& descriptionFile);
  CNText* GetNotice() const { return m_notice; }
  wxWindow* GetContent() const { return m_content; }

 private:
  void OnPaintContent(wxPaintEvent& event);

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  wxPanel* m_content = nullptr;
  CNText* m_notice = nullptr;
};

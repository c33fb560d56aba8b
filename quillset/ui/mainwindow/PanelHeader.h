// A sub-group's header: its title and the expand button that shows or hides
// the sub-group's body. Each sub-group keeps its expanded state while the
// process runs.
#pragma once

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/font.h>
#include <wx/panel.h>

#include "framework/String.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/KeptSize.h"


// Answers the automation queries: its class name "ExpandButton" and, as a
// check box would, its expanded state.
class QVExpandButton : public KeptSize<wxButton>, public AutlQueryTarget {
 public:
  QVExpandButton(wxWindow* parent, bool expanded);
  void SetExpanded(bool expanded);
  bool IsExpanded() const { return m_expanded; }
  long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) override;

 private:
  bool m_expanded;
};

class QVPanelHeader : public wxPanel, public QVContainerHeader {
 public:
  // `body` is shown or hidden with the button; `stateKey` names the state.
  QVPanelHeader(wxWindow* parent, const String& title, wxWindow* body, const String& stateKey);
  // A settings container's sub-header in the container's look, with no body:
  // its button hands the click to the parent as a left-button-up whose
  // object is the header; the parent decides and sets the arrow.
  QVPanelHeader(wxWindow* parent, const SubHeaderLook& look);
  const String& GetTitle() const { return m_title; }
  QVExpandButton* GetExpandButton() const { return m_button; }
  wxWindow* GetBody() const { return m_body; }
  void SetExpanded(bool expanded);
  // The arrow only: the button keeps the grey of the container's look.
  void SetHeaderExpanded(bool expanded, const wxColour&) override { SetExpanded(expanded); }
  // The remembered state of a sub-group; expanded when none was kept.
  static bool IsKeptExpanded(const String& stateKey);

 private:
  void Init(const wxFont& font, const wxColour& text);
  void OnToggle(wxCommandEvent& event);
  QVExpandButton* m_button;
  wxWindow* m_body;
  String m_stateKey;
  String m_title;
};

// A tab page's title strip: its background picture stretched across the
// width, a light line along the top edge and the title drawn at the left;
// the page's buttons sit at the right.
class QVGroupPanelHeader : public wxPanel {
 public:
  QVGroupPanelHeader(wxWindow* parent, const String& title, const wxBitmap& background);
  const String& GetTitle() const { return m_title; }
  // A push button at the right, as high as the strip allows.
  wxButton* AddButton(int id, const String& label);
  // Where the title starts.
  int GetTextOffset() const { return FromDIP(6); }

 private:
  void OnPaint(wxPaintEvent& event);
  String m_title;
  wxBitmap m_background;
  wxFont m_font;
};

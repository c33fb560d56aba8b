// The base of the advanced booklet views (everything of the booklet maker on
// one scrolled page): the booklet type with the unit choice beside it and
// the rules that show the cover rows for the content input type. Also the
// views' link records and their group boxes.
#pragma once

#include <wx/gdicmn.h>

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"

class wxSizer;

// Link records of the advanced and gang-up views.
enum BmViewLink : int {
  kLinkSimplexBox = 13,
  kLinkSpineContentType = 30,
  kLinkGangupType = 41,
};

class BmUIAdvancedBase : public BmGroupControlBase {
 public:
  // Builds the booklet type control and the unit choice beside it.
  BmUIAdvancedBase(int instance, wxWindow* parent);
  // Builds nothing: for a view that builds its own content.
  BmUIAdvancedBase(wxWindow* parent, int instance);

  // ---- own slots, in order ----
  virtual void GetPreferredSize(wxSize& size);
  virtual void UpdateCoverSection() {}
  virtual void ShowSubsetSizeGroup(bool show) {}
  virtual void ShowFoldGroup(bool show) {}
  virtual void ShowTrimGroup(bool show) {}
  virtual void RefreshFinishingGroups() {}
  virtual void RefreshFinisherProfile() {}

  // ---- the page slots it replaces ----
  void DrawTitleBand(wxDC& dc) override {}
  void UpdateLayoutPicture(QVUIBMMaker* maker) override;
  void UpdateCoverInputPicture(QVUIBase* choice) override;
  void RefreshCoverInputChoices() override;
  bool OnMakerChanged(QVUIBMMaker* maker) override;

  // The content input's rows as its type says (the cover choices, "CoverFor").
  void ShowCoverContentRows(QVUIBase* choice);

 protected:
  void BuildTypeRow(int instance);
  // The n-th control registered for the key (0 the first).
  QVUIBase* ControlForKey(const String& key, int n);
};

// A group box with the translated title around a box sizer.
wxSizer* CreateGroupBoxSizer(wxWindow* parent, const String& title, int orientation, int id = -1);

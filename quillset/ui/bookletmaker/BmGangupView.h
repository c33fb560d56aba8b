// The gang-up print page: the gang-up type ("Speed" or "Double", values of
// the booklet setting itself), the booklet paper size and page alignment,
// and a picture of the resulting sheet that follows type, duplex and
// orientation.
#pragma once

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"

class BmUIGangupPrint : public BmGroupControlBase {
 public:
  BmUIGangupPrint(int instance, wxWindow* parent);

  void ApplyControlLinks(QVUIBase* control, bool byUser) override;
  // Every control from the model, then the rules that follow the values.
  void RefreshAll() override;
  void BuildPage(int instance) override;
  void DrawTitleBand(wxDC& dc) override {}
  void UpdateLayoutPicture(QVUIBMMaker* maker) override { UpdateGangupPicture(); }

  void SyncGangupType();
  void UpdateGangupPicture();
  // The built-in picture shown last (0 before the first).
  int GetPictureNumber() const { return m_iPicture; }
  // Built-in picture `number` at the page's DPI.
  wxSize GangupPictureSize(int number) const;

 private:
  int m_iPicture = 0;
};

// The wizard's "Layout" page: body scaling and alignment with two pictures
// of the alignment, the gutter, the body position of a "1-up Perfect" book
// and the creep compensation.
#pragma once

#include <vector>

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"

class QVUIBMBodyPos;
class QVUIMargin;
class wxSizer;
class wxStaticText;

class BmLayoutGroupControl : public BmGroupControlBase {
 public:
  BmLayoutGroupControl(int instance, wxWindow* parent, const String& title);

  // The page's refresh: scaling offer, controls, shown rows, labels, units.
  void RefreshAllControls() override;
  void BuildPage(int instance) override;
  // The margin position panel, else the body shift panel.
  QVUIBM4Base* GetBodyPicture() override;
  // Which controls the summary lists.
  bool IsControlShown(wxWindow* window) override;
  void ApplyControlLinks(QVUIBase* control, bool byUser) override;

  QVUIBMBodyPos* GetAlignmentPicture(int index) const { return index == 0 ? m_pFirstPicture : m_pSecondPicture; }
  QVUIBMBodyPos* GetBodyShiftPanel() const { return m_pBodyShiftPanel; }
  QVUIBMBodyPos* GetMarginPanel() const { return m_pMarginPanel; }
  wxSizer* GetBodyPositionBox() const { return m_pBodyPositionBox; }
  wxStaticText* GetTitleLabel() const { return m_pTitle; }

 private:
  // The body shift panel's content follows the alignment's value.
  void FollowCentering(QVUIBase* centering);
  // The unit the page's unit radio has chosen ("MM" or "Inch"), else the
  // job's display unit.
  String BodyUnit() const;
  // The body position's fields show, check and write numbers in that unit.
  void FollowBodyUnit();

  wxStaticText* m_pTitle = nullptr;
  QVUIBMBodyPos* m_pFirstPicture = nullptr;
  QVUIBMBodyPos* m_pSecondPicture = nullptr;
  QVUIBMBodyPos* m_pMarginPanel = nullptr;
  QVUIBMBodyPos* m_pBodyShiftPanel = nullptr;
  wxSizer* m_pBodyPositionBox = nullptr;
  wxSizer* m_pAlignmentBox = nullptr;
  wxSizer* m_pCreepBox = nullptr;
  std::vector<QVUIMargin*> m_bodyInputs;
};

// Every window of a sizer, nested sizers included, gets the colour as its
// background; nothing for no sizer.
void SetSizerBackground(wxSizer* sizer, const wxColour& colour);

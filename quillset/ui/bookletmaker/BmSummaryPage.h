// The wizard's "Finish" page: the booklet's name, its layout picture and a
// summary of what the other pages hold, section by section.
#pragma once

#include <vector>

#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmSummaryRules.h"

class CNText;
class wxStaticText;

class BmSummaryGroupControl : public BmGroupControlBase {
 public:
  // `pages`: the wizard's pages, type, cover, size, layout and this one.
  BmSummaryGroupControl(int instance, wxWindow* parent, const String& title,
                        const std::vector<BmGroupControlBase*>* pages);

  void BuildPage(int instance) override;
  // The page picture: the booklet control's layout picture.
  void UpdateLayoutPicture(QVUIBMMaker* maker) override;
  // Builds the summary and shows it, then the picture.
  void RefreshPageControls() override;

  bmrules::SummaryText BuildSummary();
  // The rows of one section's page (1 cover, 2 size, 3 layout).
  std::vector<bmrules::SummaryRow> DescribeSection(int section);
  // One control's rows.
  std::vector<bmrules::SummaryRow> DescribeControl(BmGroupControlBase& page, QVUIBase* control);

  CNText* GetSummaryView() const { return m_pSummary; }
  wxStaticText* GetNameText() const { return m_pName; }

 private:
  void DescribeBooklet(bmrules::SummaryText& text);

  const std::vector<BmGroupControlBase*>* m_pPages = nullptr;
  CNText* m_pSummary = nullptr;
  wxStaticText* m_pName = nullptr;
};

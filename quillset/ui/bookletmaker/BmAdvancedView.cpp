/*
 * Registers the function that makes the Layout tab's booklet or gang-up page on request, loads its
 * controls before returning it, and derives its size hints from its sizer if it has one.
 */
#include "quillset/ui/bookletmaker/BmAdvancedView.h"

#include <wx/sizer.h>

#include "quillset/ui/tabs/QVLayoutTab.h"

void InstallBookletViews() {
  QVLayoutControls::SetModePanelMaker([](int instance, wxWindow* parent, bool booklet) -> wxWindow* {
    BmGroupControlBase* page = nullptr;
    if (booklet) {
      auto* view = new Bm4UIAdvanced(instance, parent);
      view->RefreshAllControls();
      view->OnMakerChanged(view->GetMaker());
      page = view;
    } else {
      auto* gangup = new BmUIGangupPrint(instance, parent);
      gangup->RefreshAll();
      page = gangup;
    }
    if (wxSizer* sizer = page->GetSizer()) sizer->SetSizeHints(page);
    return page;
  });
}

/*
 * Builds one control for each usable key, measures them all and lets PlanColourSettingsColumns
 * decide the row and column of each before any is placed. The constructor does all the work in
 * that order, because the measured sizes are the input of the plan. The plan stays in m_places for
 * later callers; place k belongs to control k, so `controls`, `items` and m_places must keep the
 * same order.
 */
#include "quillset/ui/featuregroups/QVUIColorSettingsGroup.h"

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"

using namespace qvcolourgroup;

QVUIColorSettingsGroup::QVUIColorSettingsGroup(int instance, wxWindow* parent, const String& name,
                                               const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, FromDIP(14));
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  std::vector<QVUIBase*> controls;
  for (const String& key : keys) {
    // A repeated key yields one control, because the first one is registered by the time the key
    // comes round again.
    if (!model || !session || model->IsHiddenInDriverUI(key) || FindControlByKey(key)) continue;
    QVUIBase* control = CreateSettingControl(this, key, static_cast<uint32_t>(session->GetControlKind(key)), kRowStyle);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    controls.push_back(control);
  }
  std::vector<qvfeature::ColumnItem> items;
  for (QVUIBase* control : controls) {
    const wxSize size = ToDIP(control->GetSizer() ? control->GetSizer()->GetMinSize() : control->GetMinSize());
    qvfeature::ColumnItem item;
    item.width = size.x;
    item.height = size.y;
    item.stateIconWidth = control->HasStateIconFor() ? 32 : 0;
    items.push_back(item);
  }
  m_places = qvfeature::PlanColourSettingsColumns(items);
  wxBoxSizer* column[2] = {nullptr, nullptr};
  int row = -1;
  for (size_t k = 0; k < controls.size(); ++k) {
    const qvfeature::ColumnPlace& place = m_places[k];
    // A new row number closes the row before it: places with rows 0, 0, 1 give two row sizers with
    // one gap between them.
    if (place.row != row) {
      if (row >= 0) GetMainSizer()->Add(0, FromDIP(10));
      row = place.row;
      auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
      column[0] = new wxBoxSizer(wxVERTICAL);
      // An empty strut gives the first column a minimum width, so second columns line up even
      // beside narrow controls.
      column[0]->Add(FromDIP(272), 0);
      rowSizer->Add(column[0], 0);
      column[1] = nullptr;
      if (place.columns == 2) {
        column[1] = new wxBoxSizer(wxVERTICAL);
        rowSizer->Add(column[1], 0);
      }
      GetMainSizer()->Add(rowSizer, 0, wxLEFT, FromDIP(16));
    }
    // A place that names a column its row doesn't have falls back to the first column, so the
    // sizer is not null.
    wxBoxSizer* target = column[place.column] ? column[place.column] : column[0];
    target->Add(controls[k], 0, place.topBorder ? wxTOP : 0, place.topBorder);
  }
  Layout();
}

// The window half of the page geometry: the tool tip is measured in the
// window's font by the widget library.
#include <wx/arrstr.h>

#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"
#include "quillset/uibase/controls/Measure.h"

// The helper must reach Destroy on both outcomes of the lookup, so a new early return after its
// creation has to keep that call. When creation itself fails there is no window to destroy, and
// the object is deleted directly.
bool PageGeometry::BuildToolTip(wxWindow* parent, int32_t entry, const String& extra, String& out) const {
  if (!parent) return false;
  QVUIBase* owned = new QVUIBase();
  if (!owned->CreatePlain(m_iSessionID, parent, wxID_ANY, L"toolTipHelper")) {
    delete owned;
    return false;
  }
  QVUIBase& helper = *owned;
  helper.Hide();
  std::vector<String> labels, values;
  bool ok = true;
  if (entry == 0) {
    CollectSummary(labels, values);
  } else {
    std::vector<StringPair> settings;
    ok = CollectToolTipSettings(entry, settings);
    if (ok) helper.DescribeMixedMediaEntry(KeyValuePairList(settings.begin(), settings.end()), labels, values);
  }
  if (ok) {
    // The extra text goes last, labelled with the display name of the duplex key; without a
    // session that label stays empty.
    if (!extra.empty()) {
      String name;
      if (QVUISession* s = helper.GetSession()) s->GetKeyDisplayName(L"*ZQDuplex", name);
      values.push_back(extra);
      labels.push_back(name);
    }
    // Rows pair by index, so missing labels are filled with blanks at the end: three values with
    // two labels get one.
    wxArrayString l, v;
    for (const String& t : labels) l.Add(t);
    for (const String& t : values) v.Add(t);
    while (l.size() < v.size()) l.Add(wxString());
    out = FormatToolTipText(parent, parent, l, v);
  }
  helper.Destroy();
  return ok;
}

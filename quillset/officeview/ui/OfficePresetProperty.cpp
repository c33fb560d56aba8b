/*
 * Builds the copies row and turns what is typed into a number inside the model's range. The range
 * and the first value are read once, in the constructor; the text handler then checks each edit
 * and remembers the last valid number, and ApplyCopies writes either the control's value or that
 * number to the model.
 */
#include "quillset/officeview/ui/OfficePresetProperty.h"
#include "quillset/officeview/ui/DriverUIControls.h"

#include <algorithm>
#include <climits>

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/paint/ThemeColours.h"

bool ParseCopiesText(const String& text, long long& number) {
  const std::wstring s = text.ToStdWstring();
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) negative = s[i++] == L'-';
  // Stops an empty text and a lone sign, before number is touched.
  if (i == s.size()) return false;
  long long value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < L'0' || s[i] > L'9') return false;
    // Once value reaches LLONG_MAX / 10, further digits are checked but not added, so a text of 30
    // nines can't overflow and still lies far above the int range.
    if (value < LLONG_MAX / 10) value = value * 10 + (s[i] - L'0');
  }
  number = negative ? -value : value;
  return true;
}

OfficeDriverPresetSelectionPropertyPanel::OfficeDriverPresetSelectionPropertyPanel(
    wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : m_model(std::move(model)) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return;
  officeui::SetColours(this, *wxWHITE);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* label = new wxStaticText(this, wxID_ANY, wxString(Translate(L"Copies")) + wxString(Translate(L":")),
                                 wxDefaultPosition, wxDefaultSize, 0, "staticText");
  sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(20));

  // Used without a model: 0 to 9999, starting at 1.
  int32_t minimum = 0, maximum = 9999;
  uint32_t value = 1;
  if (m_model) m_model->GetCopies(minimum, maximum, value);
  m_copies = new wxSpinCtrl(this, wxID_ANY, wxString::Format("%d", static_cast<int>(value)), wxDefaultPosition,
                            wxDefaultSize, 0, minimum, maximum, static_cast<int>(value), "wxSpinCtrl");
  qvui::SetReaderName(m_copies, label->GetLabel());
  qvpaint::KeepThemeField(m_copies);
  sizer->Add(m_copies, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
  SetSizer(sizer);
  // Taken from the control before the handler is bound, so there is a number to fall back on from
  // the start.
  m_lastNumber = m_copies->GetValue();
  m_copies->SetToolTip(wxString::Format("%d-%d", minimum, maximum));
  m_copies->Bind(wxEVT_TEXT, [this, minimum, maximum](wxCommandEvent& event) {
    long long typed = 0;
    m_textIsNumber = ParseCopiesText(event.GetString(), typed);
    if (m_textIsNumber) {
      if (typed < minimum)
        m_copies->SetValue(minimum);
      else if (typed > maximum)
        m_copies->SetValue(maximum);
      // Clamped as long long and narrowed afterwards: with a maximum of 9999, 12000 is kept as
      // 9999, and a huge number can't wrap to a wrong int.
      m_lastNumber = static_cast<int>(std::min<long long>(std::max<long long>(typed, minimum), maximum));
    }
    event.Skip();
  });
}

OfficeDriverPresetSelectionPropertyPanel::~OfficeDriverPresetSelectionPropertyPanel() = default;

void OfficeDriverPresetSelectionPropertyPanel::ApplyCopies() {
  // A text that is no number (letters, an emptied field) leaves the last
  // number typed; the toolkit would read it as the minimum.
  if (m_model) m_model->SetCopies(m_textIsNumber ? m_copies->GetValue() : m_lastNumber);
}

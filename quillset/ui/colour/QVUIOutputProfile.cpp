/*
 * Keeps two texts under a combo box in step with its value: a note on a device-link profile and a
 * calibration line. The overrides let the base combo act first and then refresh the texts, because
 * both read what that step leaves behind. The note is worked out from the model, the calibration
 * from the text selected in the inner box, so the two can be refreshed apart.
 */
#include "quillset/ui/colour/QVUIOutputProfile.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/colour/OutputProfileRules.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/KeptSize.h"

QVUIOutputProfile::QVUIOutputProfile(int instance, wxWindow* parent, const String& key, long style)
    : QVUIComboBox(instance, parent, key, style) {
  SetSortedOptions(true);
  SetControlWidth(FromDIP(450));
  auto* block = new wxBoxSizer(wxVERTICAL);
  block->AddSpacer(FromDIP(2));
  m_note = MakeKept<wxStaticText>(this, wxID_ANY, String());
  block->Add(m_note, 0, wxEXPAND);
  block->AddSpacer(FromDIP(5));
  m_calibrationLabel = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Calibration") + L":");
  block->Add(m_calibrationLabel, 0, wxLEFT, FromDIP(5));
  m_calibration = MakeKept<wxStaticText>(this, wxID_ANY, String());
  block->Add(m_calibration, 0, wxEXPAND | wxLEFT, FromDIP(20));
  AddSizer(block, wxEXPAND | wxBOTTOM, FromDIP(2));
  UpdateNote();
  UpdateCalibration();
}

void QVUIOutputProfile::SetValueText(const wxString& text) {
  QVUIComboBox::SetValueText(text);
  UpdateCalibration();
}

void QVUIOutputProfile::SelectIndex(int index) {
  QVUIComboBox::SelectIndex(index);
  UpdateCalibration();
}

bool QVUIOutputProfile::LoadValue() {
  const bool loaded = QVUIComboBox::LoadValue();
  UpdateNote();
  return loaded;
}

void QVUIOutputProfile::ReloadControl() {
  LoadValue();
  UpdateNote();
}

ZQResult QVUIOutputProfile::CommitValue() {
  const ZQResult status = QVUIComboBox::CommitValue();
  // Zero and positive results count as written. After a negative one both texts stay as they were,
  // matching the value that is still in force.
  if (status >= 0) {
    UpdateCalibration();
    UpdateNote();
  }
  return status;
}

void QVUIOutputProfile::ShowValueChange(const std::vector<String>& followed) {
  QVUIComboBox::ShowValueChange(followed);
  if (QVUISession* s = GetSession()) s->UpdatePaperCatalogDependents(L"*ZQOutProfile");
}

void QVUIOutputProfile::UpdateNote() {
  const ZQControlInfo* model = GetModel();
  if (!m_note || !model) return;
  const String full = qvcolour::DeviceLinkNote(*model);
  String shown = full;
  // Until there is an inner box, the width given to the control in the constructor stands in for
  // the measured one.
  const int room = GetInnerBox() ? GetInnerBox()->GetSize().x : FromDIP(450);
  if (!full.empty() && room > 0 && m_note->GetTextExtent(full).x > room) {
    // Characters go from the end until the text fits with its three dots. The test for an empty
    // text ends the loop when even the dots are wider than the room.
    String cut = full;
    while (!cut.empty() && m_note->GetTextExtent(cut + L"...").x > room) cut.RemoveLast();
    shown = cut + L"...";
    m_note->SetToolTip(Translate(L"Device link profile is selected"));
  }
  m_note->SetLabel(shown);
}

void QVUIOutputProfile::UpdateCalibration() {
  QVUISession* s = GetSession();
  CNComboBoxBase* box = GetInnerBox();
  if (!m_calibration || !s || !box || box->GetSelectionIndex() < 0) return;
  const String profile = box->GetStringSelection();
  if (profile.empty()) return;
  m_calibration->SetLabel(qvcolour::CalibrationLineOf(*s, profile));
  // The new line may need another size than the old one, so the parent places its children again.
  if (wxWindow* parent = GetParent()) parent->Layout();
}

QVUIBase* MakeOutputProfileControl(int instance, wxWindow* parent, const String& key, long style) {
  return new QVUIOutputProfile(instance, parent, key, style);
}

/*
 * Builds the gang-up page and keeps its sheet picture in step with the gang-up type, the duplex
 * setting and the session's orientation. The constructor fills the page through BuildPage and then
 * fixes its size from the sizer. Refreshes bring the type radios in line with the model before the
 * picture is chosen, while a user's change reaches the picture through the link records attached
 * during building. The type and duplex controls are looked up again by their setting keys, so each
 * use copes with a control that was not built.
 */
#include "quillset/ui/bookletmaker/BmGangupView.h"

#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletmaker/BmUIAdvancedBase.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictureRules.h"
#include "quillset/ui/bookletmaker/BmViewRules.h"
#include "quillset/ui/controls/QVUIControls.h"

namespace {

// The gang-up type as radio buttons over the booklet setting: the items are
// the display texts of the offered gang-up values, a choice writes its value.
class BmGangupTypeRadios : public BmPseudoRadios {
 public:
  BmGangupTypeRadios(int instance, wxWindow* parent, const std::vector<String>& values,
                     const std::vector<String>& texts)
      : BmPseudoRadios(instance, parent, L"*ZQRIPBooklet", Translate("Gang-up type"), texts, 4),
        m_values(values) {}
  // The selected row indexes m_values, so values and display texts must have the same length and
  // order. With no selection (-1) nothing is written and 0 is returned.
  ZQResult CommitValue() override {
    const int at = GetSelectedIndex();
    if (at < 0 || std::size_t(at) >= m_values.size()) return 0;
    return SetKeyValue(m_values[std::size_t(at)]);
  }
  // Calls QVUIBaseControl's reader directly, past any reading that BmPseudoRadios defines for
  // itself.
  bool ReadCurrentValue(String& value) override { return QVUIBaseControl::ReadCurrentValue(value); }

 private:
  std::vector<String> m_values;
};

}  // namespace

// BuildPage must come before the size is computed, because the sizer is still unfilled until then.
// The fitted size also becomes the minimum.
BmUIGangupPrint::BmUIGangupPrint(int instance, wxWindow* parent) : BmGroupControlBase(instance, parent, String()) {
  BuildPage(instance);
  if (wxSizer* sizer = GetSizer()) {
    const wxSize fit = sizer->ComputeFittingWindowSize(this);
    SetMinSize(fit);
    SetSize(fit);
  }
}

void BmUIGangupPrint::BuildPage(int instance) {
  const ZQControlInfo* model = GetModel();
  // Without a model the page stays empty, which is why later methods test what Find returns.
  if (!model) return;
  std::vector<String> options;
  model->GetOptionKeys(L"*ZQRIPBooklet", options);
  const std::vector<String> values = bmrules::GangupTypes(options);
  std::vector<String> texts;
  for (const String& v : values) {
    String text;
    model->ValueToDisplay(L"*ZQRIPBooklet", v, text);
    texts.push_back(text);
  }
  auto* type = new BmGangupTypeRadios(instance, this, values, texts);
  AddPageControl(type, false);
  // The record names no partner window (-1); it only marks the control so that ApplyControlLinks
  // knows to update the picture.
  type->AddAttribute(kLinkGangupType, -1);
  GetMainSizer()->Add(type, 0, wxTOP | wxBOTTOM | wxLEFT, FromDIP(10));
  GetMainSizer()->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"),
                      0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  wxSizer* block = BuildSizeAndAlignmentBlock(instance, this, false, false, false);
  // The picture's room holds the largest sheet picture, so that a change of
  // type, duplex or orientation never outgrows the page (or its dialog).
  if (m_pLayoutPicture) {
    wxSize room = m_pLayoutPicture->GetMinSize();
    // IncTo raises width and height separately, so the room may exceed each single picture:
    // 200x100 and 120x160 together reserve 200x160.
    for (int number = 40; number <= 51; ++number) room.IncTo(GangupPictureSize(number));
    m_pLayoutPicture->SetMinSize(room);
  }
  if (QVUIBase* size = Find(GetPageSizeKey()))
    if (wxStaticText* label = size->GetLabelWindow()) label->SetLabel(Translate("Paper Size"));
  GetMainSizer()->Add(block, 0, wxTOP | wxBOTTOM | wxLEFT, FromDIP(10));
  // The duplex beside the alignment: its changes move the picture.
  if (model->FindControl(L"*ZQDuplex") && !Find(L"*ZQDuplex")) {
    auto* duplex = new QVUIComboBox(instance, this, L"*ZQDuplex", 0);
    duplex->AddAttribute(kLinkDuplex, -1);
    AddPageControl(duplex, false);
    GetMainSizer()->Add(duplex, 0, wxLEFT | wxBOTTOM, FromDIP(20));
  }
}

wxSize BmUIGangupPrint::GangupPictureSize(int number) const {
  const wxBitmap& source = GetBuiltinImages().GetBuiltinBitmap(number);
  // A missing picture counts as an empty size, which leaves the room in BuildPage as it was.
  if (!source.IsOk()) return wxSize();
  const int dpi = GetDPI().y > 0 ? GetDPI().y : 96;
  return wxSize(bmrules::ScaledPixels(source.GetWidth(), dpi), bmrules::ScaledPixels(source.GetHeight(), dpi));
}

void BmUIGangupPrint::SyncGangupType() {
  const ZQControlInfo* model = GetModel();
  QVUIBase* type = Find(L"*ZQRIPBooklet");
  if (!model || !type) return;
  String text;
  // A negative result means the model gave no display text, and the radios then keep their
  // selection.
  if (model->ValueToDisplayWithSize(L"*ZQRIPBooklet", CurrentValue(L"*ZQRIPBooklet"), text, -1) >= 0)
    type->SetValueText(text);
}

// The type comes first and the picture last, since the picture is chosen from the selected radio
// and the duplex control's value.
void BmUIGangupPrint::RefreshAll() {
  SyncGangupType();
  BmGroupControlBase::RefreshAll();
  UpdateGangupPicture();
}

// This override does not call the base version, so only these two link types react here, and only
// to the user. Changes made by the program reach the picture through RefreshAll.
void BmUIGangupPrint::ApplyControlLinks(QVUIBase* control, bool byUser) {
  if (!control || !byUser) return;
  for (const UIAttribute& link : control->GetAttributes())
    if (link.type == kLinkDuplex || link.type == kLinkGangupType) UpdateGangupPicture();
}

void BmUIGangupPrint::UpdateGangupPicture() {
  QVUIBase* type = Find(L"*ZQRIPBooklet");
  QVUIBase* duplex = Find(L"*ZQDuplex");
  QVUISession* s = GetSession();
  // The duplex value is read through its control; without one there is
  // nothing to show.
  if (!duplex) return;
  String value;
  duplex->ReadCurrentValue(value);
  // Index 0 and no selection (-1) both count as the first type.
  const bool second = type && type->GetSelectedIndex() > 0;
  // The number is kept even when there is no picture control, so GetPictureNumber still follows
  // the settings.
  m_iPicture = bmrules::GangupPictureNumber(second, s && s->IsLandscape(), value);
  if (!m_pLayoutPicture) return;
  // Its size in window pixels, drawn at the window's content scale.
  const wxBitmap picture = QVBuiltinImages::BitmapAtScale(QVBuiltinImages::GetBookletBundle(m_iPicture),
                                                          GangupPictureSize(m_iPicture), GetContentScaleFactor());
  if (picture.IsOk()) m_pLayoutPicture->SetBitmap(QVBuiltinImages::BundleOfBitmap(picture));
  Layout();
  Refresh();
}

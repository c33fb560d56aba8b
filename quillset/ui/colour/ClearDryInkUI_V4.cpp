/*
 * Extends the version 3 panel with a print-order list placed in the area that panel leaves empty,
 * and hands the other kinds of sub-control back to it. The list is optional, so enabling does
 * nothing for it when it was never made.
 */
#include "quillset/ui/colour/ClearDryInkUI_V4.h"

#include <wx/sizer.h>

#include "quillset/ui/colour/ColorantPanelParts.h"

using namespace qvcolour;
using namespace qvcolorant;

ClearDryInkUI_V4::ClearDryInkUI_V4(int instance, wxWindow* parent, const String& key, long style)
    : ClearDryInkUI_V3(instance, parent, key, style, ColorantPanel::ClearDryInkV4) {}

void ClearDryInkUI_V4::PlaceSubControl(ColorantSub sub, const String& key, bool& noTonerMade) {
  if (sub != ColorantSub::PrintOrder) {
    ClearDryInkUI_V3::PlaceSubControl(sub, key, noTonerMade);
    return;
  }
  auto* order = new QVUIComboBox(m_instance, this, key, qvui::kStyleLabelBeside);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(order, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
  m_extraArea->Add(row, 0, wxLEFT, FromDIP(16));
  Adopt(order);
}

void ClearDryInkUI_V4::EnableSubControls(bool enable, bool reset) {
  ClearDryInkUI_V3::EnableSubControls(enable, reset);
  EnablePrintOrder(enable, reset);
}

void ClearDryInkUI_V4::EnablePrintOrder(bool enable, bool reset) {
  auto* order = dynamic_cast<QVUIBase*>(FindSubControl(m_keys.printOrder));
  if (!order) return;
  const bool e = enable && ChosenValue() != L"DoNotApply";
  // A reset writes the default before LoadValue, so the disabled list does not keep showing the
  // old order.
  if (!e && reset) order->SetKeyValue(DefaultOf(m_keys.printOrder));
  order->LoadValue();
  order->EnableItems(e);
}

/*
 * Builds and runs the settings of two trimmers, square fold and cross-process, showing rows for a
 * trimmer if the model lists keys for it. AddControlsForKeys builds the rows once and tags
 * controls with attributes; OnControlUpdated switches on those tags and recomputes the lengths
 * that depend on the changed one. Lengths are not cached here but read from the model by key, so
 * the order of writes matters: a later step reads what an earlier one stored. Page size, preset
 * and media refreshes run the same calculations. OnPaint places the booklet pictures from the
 * controls' positions and covers the arrows of a trimmer that is off.
 */
#include "quillset/ui/featuregroups/QVUISquareFoldTrim.h"

#include <algorithm>
#include <initializer_list>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/ChangeRules.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/controls/QVUITrimPageSize.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {
// A trim length whose range the group sets from its own arithmetic.
class TrimLength : public QVUIMargin {
 public:
  using QVUIMargin::QVUIMargin;
};

const wchar_t* const kKeyTrimmer = L"*ZQTrimmer";
const wchar_t* const kKeyBurnishing = L"*ZQSpineBurnishing";
const wchar_t* const kKeySquareFinish = L"*ZQSquareFinishWidth";
const wchar_t* const kKeyTrimAmount = L"*ZQTrimFinishFloatWidth";
const wchar_t* const kKeyCrossProcess = L"*ZQTrimmerCrossProcess";
const wchar_t* const kKeyTop = L"*ZQTrimTop";
const wchar_t* const kKeyThreeWayFinish = L"*ZQ3WayFinishWidth";
const wchar_t* const kKeyBottom = L"*ZQTrimBottom";
const wchar_t* const kKeyAdjustment = L"*ZQ3WayTrimAdjustment";

// The trimmers' check boxes (their label in the box, centred), the burnishing
// choice and the lengths without unit radios.
constexpr long kCheckStyle = qvui::kStyleCentreNoColon | qvui::kStyleNoLabel;
constexpr long kPlainStyle = qvui::kStyleNoStateIconDW | qvui::kStyleItemBitmap;
// Lengths in this style take their display unit from a partner: the square finish width from the
// trim amount, the three-way lengths from the adjustment, whose radios choose it.
constexpr long kLengthStyle = QVUIMargin::kStyleNoUnitRadios | qvui::kStyleItemBitmap;

wxVector<int> IdList(std::initializer_list<int> ids) {
  wxVector<int> out;
  for (int id : ids) out.push_back(id);
  return out;
}

// The booklet pictures: fanned (pages spread at the spine) or squared, with
// the arrows a trimmer that is off does not show in the strips the preview
// covers (the bottom 28 pixels of the square-fold pictures; the bottom 12
// and right 18 of the three-way ones).
void DrawArrow(wxDC& dc, int x1, int y1, int x2, int y2) {
  // Both ends get a head that opens inward, so callers must pass the left or upper end first. From
  // (4, 84) to (52, 84) the left head runs to (7, 81) and (7, 87), the right one to (49, 81) and
  // (49, 87). Slanted lines would get the vertical heads, as only equal y values count as
  // horizontal.
  dc.DrawLine(x1, y1, x2, y2);
  if (y1 == y2) {
    dc.DrawLine(x1, y1, x1 + 3, y1 - 3);
    dc.DrawLine(x1, y1, x1 + 3, y1 + 3);
    dc.DrawLine(x2, y2, x2 - 3, y2 - 3);
    dc.DrawLine(x2, y2, x2 - 3, y2 + 3);
  } else {
    dc.DrawLine(x1, y1, x1 - 3, y1 + 3);
    dc.DrawLine(x1, y1, x1 + 3, y1 + 3);
    dc.DrawLine(x2, y2, x2 - 3, y2 - 3);
    dc.DrawLine(x2, y2, x2 + 3, y2 - 3);
  }
}

void DrawBooklet(wxDC& dc, const wxRect& r, bool squared) {
  dc.SetPen(wxPen(wxColour(64, 64, 64)));
  dc.SetBrush(wxBrush(wxColour(250, 250, 250)));
  if (squared) {
    dc.DrawRectangle(r);
    // Three page edges beside the spine, at 3, 5 and 7 pixels from the left side.
    for (int i = 3; i < 9; i += 2) dc.DrawLine(r.x + i, r.y + 1, r.x + i, r.GetBottom());
  } else {
    // Pages fanning out of a rounded spine.
    for (int i = 4; i >= 0; --i) dc.DrawRectangle(r.x, r.y + i * 2, r.width - i * 3, r.height - i * 4);
  }
}

// Arrow positions must agree with the strips the preview covers. In the 79 by 85 three-way picture
// the head and foot arrows stand at x = 69, inside the right 18 pixels (from 61), and the size
// arrow at y = 79, inside the bottom 12 (from 73). Moving an arrow or resizing a picture means
// checking the cover boxes too.
wxBitmap MakePicture(int width, int height, bool squareFold, bool squared, const wxColour& background) {
  wxBitmap bitmap(width, height);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  const wxPen arrows(wxColour(200, 0, 0));
  if (squareFold) {
    DrawBooklet(dc, wxRect(4, 4, width - 8, height - 36), squared);
    dc.SetPen(arrows);
    const int y = height - 18;
    DrawArrow(dc, 4, y, width - 16, y);                                   // finished width
    DrawArrow(dc, width - 14, y + 8, width - 4, y + 8);                   // trimmed strip
    dc.DrawLine(width - 14, height - 34, width - 14, height - 2);         // the cut
  } else {
    DrawBooklet(dc, wxRect(4, 4, width - 26, height - 18), squared);
    dc.SetPen(arrows);
    DrawArrow(dc, width - 10, 4, width - 10, 16);                        // head trim
    DrawArrow(dc, width - 10, height - 30, width - 10, height - 16);      // foot trim
    DrawArrow(dc, 4, height - 6, width - 24, height - 6);                 // finished size
  }
  // The bitmap has to leave the memory DC before it is handed out, since wxWidgets does not allow
  // a bitmap to be used elsewhere while it is selected into a DC.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
}  // namespace

QVUISquareFoldTrim::QVUISquareFoldTrim(int instance, wxWindow* parent, const String& name)
    : QVGroupControls(instance, parent, name) {
  // A zero scroll rate turns scrolling off for the group, so control positions and painted
  // positions share one origin.
  SetScrollRate(0, 0);
  Scroll(0, 0);
  // Index 0 and 1 are the square-fold pictures, 2 and 3 the three-way ones, with the squared
  // booklet second in each pair. They are made here because the row builders already need the
  // width of picture 1 for their left margins.
  m_pictures[0] = MakePicture(68, 102, true, false, GetBackgroundColour());
  m_pictures[1] = MakePicture(68, 102, true, true, GetBackgroundColour());
  m_pictures[2] = MakePicture(79, 85, false, false, GetBackgroundColour());
  m_pictures[3] = MakePicture(79, 85, false, true, GetBackgroundColour());
  Bind(wxEVT_PAINT, &QVUISquareFoldTrim::OnPaint, this);
  // Every item of the group's choices stays available: the answer also
  // keeps the question from the panels around the group.
  Bind(EVT_CNCOMBO_ITEM_QUERY, [](wxCommandEvent& event) { event.SetId(-2); });
}

// Gives 0 for a null control or one without a lock icon, so margins that add this width simply
// shrink by it.
int QVUISquareFoldTrim::StateIconWidth(QVUIBase* control) const {
  return control && control->GetLockIcon() ? control->GetLockIcon()->GetSize().GetWidth() : 0;
}

// Yields an empty string when there is no model or the read leaves the value untouched; callers
// treat empty as "no value".
String QVUISquareFoldTrim::Current(const String& key) const {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

int32_t QVUISquareFoldTrim::Number(const String& key) const { return qvfeature::ParseSettingNumber(Current(key)); }

// Without a model, or when the key's range does not come from the model, the default TrimRange is
// returned. The bounds are long and may be wider than 32 bits on some platforms, so they are
// clamped before narrowing instead of wrapping. The decimals stay as the caller set them if there
// is no model.
qvfeature::TrimRange QVUISquareFoldTrim::Range(const String& key, unsigned* decimals) const {
  qvfeature::TrimRange out;
  const ZQControlInfo* model = GetModel();
  if (!model) return out;
  const qvui::SpinRange range = qvui::KeySpinRange(*model, key);
  if (range.fromModel) {
    out.min = int32_t(std::max<long>(range.minimum, INT32_MIN));
    out.max = int32_t(std::min<long>(range.maximum, INT32_MAX));
  }
  if (decimals) *decimals = range.decimals;
  return out;
}

// The key is written first and the control then reloaded from it, so the display shows what is
// stored, even if the write was not accepted. A null control is ignored, which lets callers pass a
// failed lookup straight in.
void QVUISquareFoldTrim::SetNumber(QVUIBase* control, long value) {
  if (!control) return;
  control->SetKeyValue(qvfeature::FormatSettingNumber(value));
  control->LoadValue();
}

// The range is kept in two places: as text with the session, under the control's key, and as
// numbers in the TrimLength itself. Both must be set together, or the control and the stored range
// would disagree.
void QVUISquareFoldTrim::SetRange(QVUIBase* control, long minimum, long maximum) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  GetSession()->SetKeyRange(control->GetKey(), StringPair(qvfeature::FormatSettingNumber(minimum),
                                                     qvfeature::FormatSettingNumber(maximum)));
  if (auto* length = dynamic_cast<TrimLength*>(control)) length->SetStoredRange(minimum, maximum);
}

// The head and foot limits are kept unscaled and must be multiplied by this factor before they are
// compared with sizes. It follows the decimals of the bottom trim's range, and falls back to the
// factor for 0 decimals without a model.
int32_t QVUISquareFoldTrim::Scale() const {
  unsigned decimals = 0;
  Range(kKeyBottom, &decimals);
  return qvfeature::LimitScale(int(decimals));
}

// ---- building --------------------------------------------------------------------
void QVUISquareFoldTrim::AddControlsForKeys(const std::vector<String>& keys) {
  const ZQControlInfo* model = GetModel();
  // Either flag means the rows already exist, so a second call must not add them again. When both
  // key lists come back empty no flag is set, and the group behaves like a plain one.
  if (!model || m_squareFold || m_crossProcess) return;
  std::vector<String> rest = keys;
  m_squareFoldKeys.clear();
  m_crossProcessKeys.clear();
  model->GetTrimmerKeys(m_squareFoldKeys);
  model->GetCrossProcessTrimmerKeys(m_crossProcessKeys);
  // Trimmer keys are taken out of the list before the base class sees it; otherwise it would make
  // its own controls for keys whose rows are built by hand below.
  for (const String& k : m_squareFoldKeys) rest.erase(std::remove(rest.begin(), rest.end(), k), rest.end());
  for (const String& k : m_crossProcessKeys) rest.erase(std::remove(rest.begin(), rest.end(), k), rest.end());
  if (!m_crossProcessKeys.empty()) {
    m_crossProcess = true;
    // The square-fold rows move right by this much when both trimmers share the group; without a
    // cross-process trimmer the indent is not changed here. The preview receives the same indent.
    m_indent = FromDIP(50);
  }
  QVGroupControls::AddControlsForKeys(rest);
  if (m_crossProcess) {
    // Rows come first, because the reset finds its controls by key. The three-way lengths then
    // start pinned at 0 until the trimmer is switched on or a refresh computes them.
    BuildCrossProcessRows();
    ReadHeadFootLimits();
    ResetThreeWayValues();
  }
  if (!m_squareFoldKeys.empty()) {
    BuildSquareFoldRows();
    // Raised after the rows are complete: refreshes and painting test this flag, so they leave the
    // square-fold part alone while it is being built.
    m_squareFold = true;
  }
}

// Stored as the option gives them, without the decimals factor. UpdateThreeWayFinishWidth,
// UpdateTrimAdjustment and IsSizeWithinHeadFootLimits each apply Scale() themselves, so scaling
// here as well would count it twice.
void QVUISquareFoldTrim::ReadHeadFootLimits() {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  auto limit = [model](const wchar_t* key) { return qvfeature::HeadFootLimit(model->GetSpecialOptionNumber(key)); };
  m_limits.minFinish = limit(L"*ZQHeadFootFinishSizeMin");
  m_limits.maxPaperWidth = limit(L"*ZQHeadFootTrimMaxPaperSizeWidth");
  m_limits.maxAdjustment = limit(L"*ZQHeadFootMaxTrimAdjustment");
  m_limits.minPaperHeight = limit(L"*ZQHeadFootTrimMinPaperSizeHeight");
  m_limits.maxPaperHeight = limit(L"*ZQHeadFootTrimMaxPaperSizeHeight");
}

void QVUISquareFoldTrim::BuildCrossProcessRows() {
  const ZQControlInfo* model = GetModel();
  const int instance = GetInstance();
  const bool vkr = GetSession() && GetSession()->GetUIManager() && GetSession()->GetUIManager()->GetKind() == kHostVKR;
  const int w2 = m_pictures[1].IsOk() ? m_pictures[1].GetWidth() : 0;
  wxBoxSizer* main = GetMainSizer();
  // Registers before loading, and callers attach the attribute afterwards. An update raised while
  // the value loads therefore finds no attribute in OnControlUpdated and cannot start a
  // calculation on half-built rows.
  auto add = [this](QVUIBase* c) {
    Register(c);
    c->LoadValue();
    return c;
  };
  main->AddSpacer(FromDIP(10));
  auto* check =
      new QVUICheckBox(instance, this, kKeyCrossProcess, vkr ? kCheckStyle : kCheckStyle | qvui::kStyleStateIcons);
  add(check)->AddAttribute(kCrossProcess, -1);
  // The picture's captions beside it at the window's own font: the rows
  // move right as far as the widest needs.
  {
    // Must measure with the same font OnPaint selects, or the room reserved would not fit the
    // captions as drawn.
    wxClientDC measure(this);
    measure.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    int widest = 0;
    for (const wxString& caption : {Translate(L"Top Trim"), Translate(L"Bottom Trim")})
      widest = std::max(widest, measure.GetTextExtent(caption).GetWidth());
    // Kept as a member because two places depend on it: the left margins just below, and the
    // preview, which places its captions in the same gap.
    m_captionRoom = qvfeature::CrossProcessCaptionRoom(widest);
  }
  main->Add(check, 0, wxLEFT, w2 + StateIconWidth(check) + FromDIP(88) + m_captionRoom);
  main->AddSpacer(FromDIP(10));
  auto* block = new wxBoxSizer(wxVERTICAL);
  main->Add(block, 0, wxLEFT, w2 + StateIconWidth(check) + FromDIP(82) + m_captionRoom);
  // Falls back to the plain page size key if there is no model. The control starts disabled, and
  // ApplyCrossProcess enables it when the user ticks the box.
  m_trimPageSize = new QVUITrimPageSize(instance, this, model ? model->GetPageSizeKey() : String(L"*PageSize"), false,
                                        QVUITrimPageSize::kStyleCatalogItem | QVUITrimPageSize::kStyleCustomItem);
  add(m_trimPageSize)->AddAttribute(kTrimPageSize, -1);
  m_trimPageSize->Enable(false);
  block->Add(m_trimPageSize, 0, wxLEFT, FromDIP(40));
  block->AddSpacer(FromDIP(10));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  block->Add(row);
  auto* finish = new TrimLength(instance, this, kKeyThreeWayFinish, kLengthStyle, true);
  add(finish)->AddAttribute(kThreeWayFinish, -1);
  finish->Enable(false);
  row->Add(finish);
  auto* column = new wxBoxSizer(wxVERTICAL);
  row->Add(column);
  // The top and bottom trims are hidden controls. They still hold the key, label and range and are
  // found by key for the calculations, while the user sees the static texts below them, which
  // UpdateTrimTexts fills in. Removing the controls would stop the finish width, adjustment and
  // texts, since all of them return early without these two.
  auto* top = new TrimLength(instance, this, kKeyTop, kLengthStyle | qvui::kStyleLabelBeside, true);
  add(top);
  m_topLabel = top->GetControlLabel();
  top->Enable(false);
  top->Hide();
  column->Add(top);
  column->AddSpacer(FromDIP(15));
  // Starts empty and gets its wording from the first UpdateTrimTexts.
  m_topText = MakeKept<wxStaticText>(this, wxID_ANY, wxString());
  m_topText->SetFont(GetFont());
  m_topText->Enable(false);
  column->Add(m_topText, 0, wxLEFT, FromDIP(48));
  auto* bottom = new TrimLength(instance, this, kKeyBottom, kLengthStyle | qvui::kStyleLabelBeside, true);
  add(bottom);
  m_bottomLabel = bottom->GetControlLabel();
  bottom->Enable(false);
  bottom->Hide();
  column->Add(bottom);
  m_bottomText = MakeKept<wxStaticText>(this, wxID_ANY, wxString());
  m_bottomText->SetFont(GetFont());
  m_bottomText->Enable(false);
  column->Add(m_bottomText, 0, wxLEFT, FromDIP(48));
  block->AddSpacer(FromDIP(10));
  auto* adjustment = new TrimLength(instance, this, kKeyAdjustment, QVUIMargin::kStyleRadiosInRow, true);
  // Its partners first, as the trim amount's: the margin reads only its
  // first record for them, so a unit chosen here moves the finish size and
  // the head and foot trims with it.
  add(adjustment);
  adjustment->AddAttributeList(-1, IdList({finish->GetId(), top->GetId(), bottom->GetId()}));
  adjustment->AddAttribute(kAdjustment, -1);
  // The texts name the unit chosen: the margin keeps its radios' events to
  // itself, so the group follows them here, after the margin has switched.
  for (wxRadioButton* unit : {adjustment->GetMillimetresRadio(), adjustment->GetInchesRadio()})
    if (unit)
      unit->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) {
        // Skip lets the margin's own handler run for the same click. CallAfter then postpones the
        // texts until the event has been handled; built right here, they could still name the
        // previous unit.
        e.Skip();
        CallAfter([this] { UpdateTrimTexts(); });
      });
  adjustment->Enable(false);
  auto* adjustmentRow = new wxBoxSizer(wxHORIZONTAL);
  adjustmentRow->Add(adjustment);
  block->Add(adjustmentRow);
  main->AddSpacer(FromDIP(10));
}

// Positions count from the width of picture 1 and the indent, leaving room on the left for the
// painted booklet. The burnishing choice also anchors that picture: its position is what
// DrawSquareFoldPreview starts from, so moving the row moves the drawing.
void QVUISquareFoldTrim::BuildSquareFoldRows() {
  const int instance = GetInstance();
  const bool vkr = GetSession() && GetSession()->GetUIManager() && GetSession()->GetUIManager()->GetKind() == kHostVKR;
  const int w2 = m_pictures[1].IsOk() ? m_pictures[1].GetWidth() : 0;
  wxBoxSizer* main = GetMainSizer();
  auto* burnishing =
      new QVUIComboBox(instance, this, kKeyBurnishing, vkr ? kPlainStyle : kPlainStyle | qvui::kStyleStateIcons);
  Register(burnishing);
  burnishing->LoadValue();
  main->Add(burnishing, 0, wxLEFT, m_indent + w2 + FromDIP(32));
  main->AddSpacer(FromDIP(20));
  auto* trimmer =
      new QVUICheckBox(instance, this, kKeyTrimmer, vkr ? kCheckStyle : kCheckStyle | qvui::kStyleStateIcons);
  Register(trimmer);
  trimmer->LoadValue();
  trimmer->AddAttribute(kTrimmer, -1);
  // Known only once the check box exists, hence read after it is created. The box and the row of
  // lengths below it add the same width and so stay aligned.
  const int icon = StateIconWidth(trimmer);
  main->Add(trimmer, 0, wxLEFT, m_indent + w2 + icon + FromDIP(38));
  main->AddSpacer(FromDIP(10));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  main->Add(row, 0, wxLEFT, m_indent + w2 + icon + FromDIP(32));
  // Created before the trim amount although it is derived from it, because the amount's partner
  // list needs this control's id.
  auto* finish = new TrimLength(instance, this, kKeySquareFinish, kLengthStyle, true);
  Register(finish);
  finish->LoadValue();
  finish->AddAttribute(kSquareFinish, -1);
  finish->Enable(false);
  row->Add(finish);
  auto* amount = new TrimLength(instance, this, kKeyTrimAmount, vkr ? qvui::kStyleItemBitmap : kRowStyle, true);
  Register(amount);
  amount->LoadValue();
  amount->AddAttributeList(-1, IdList({finish->GetId()}));
  amount->AddAttribute(kTrimAmount, -1);
  amount->Enable(false);
  row->Add(amount);
}

// ---- rules -----------------------------------------------------------------------
void QVUISquareFoldTrim::EnableSquareFoldValues(bool on) {
  const ZQControlInfo* model = GetModel();
  // The first two keys of the model's list are left alone, so their controls keep their state when
  // the trimmer goes off.
  for (size_t i = 2; i < m_squareFoldKeys.size(); ++i) {
    QVUIBase* c = FindControlByKey(m_squareFoldKeys[i]);
    if (!c) continue;
    bool enabled = true;
    if (on && model && model->IsEnabled(c->GetKey(), enabled) < 0) enabled = true;
    c->Enable(on && enabled);
  }
}

// Derives the finished width from the trim amount: the source's value and range, together with the
// page height, give the finish width its own range and value. Callers pass the trim amount's
// control; a null source, finish control or model ends it quietly.
void QVUISquareFoldTrim::UpdateSquareFinishWidth(QVUIBase* source) {
  const ZQControlInfo* model = GetModel();
  QVUIBase* finish = FindControlByKey(kKeySquareFinish);
  if (!model || !source || !finish) return;
  const int32_t v = Number(source->GetKey());
  const qvfeature::TrimRange r = Range(source->GetKey());
  // The page size key may only refer to the plain page size, so that reference is followed before
  // anything is measured.
  String size = Current(model->GetPageSizeKey());
  if (size == L"SameAsPageSize") size = Current(L"*PageSize");
  // The custom option names no dimensions of its own. Going to its display text and back through
  // the custom size key yields a value that can be measured.
  if (size.CmpNoCase(ZQControlInfo::GetCustomPageSizeOption().wc_str()) == 0) {
    String display;
    model->ValueToDisplay(L"*PageSize", size, display);
    model->DisplayToValue(ZQControlInfo::GetCustomPageSizeKey(), display, size, false, 0);
  }
  // A print size that differs from the page size replaces it, because the sheet being trimmed then
  // has that size. Models without the key keep the page size found above.
  if (model->FindControl(L"*ZQPrintSize")) {
    const String print = Current(L"*ZQPrintSize");
    if (print.CmpNoCase(L"SameAsPageSize") != 0) {
      size = print;
      if (size.CmpNoCase(L"CustomPrintSize") == 0) {
        String display;
        model->ValueToDisplay(L"*ZQPrintSize", size, display);
        model->DisplayToValue(L"*CustomPrintSize", display, size, false, 0);
      }
    }
  }
  // Used when the size is empty or cannot be measured. Only the height enters the calculation, so
  // 612000 is the fallback that counts; whether a size was found at all is passed along
  // separately.
  int32_t width = 792000, height = 612000;
  int32_t w = 0, h = 0;
  if (!size.empty() && model->GetCustomSizeInfo(size, w, h, L"Point") >= 0) {
    width = w;
    height = h;
  }
  (void)width;
  const qvfeature::SquareFinish f = qvfeature::SquareFinishFromTrim(!size.empty(), height, v, r.min, r.max);
  SetRange(finish, f.min, f.max);
  // The unit is copied before the value is set, so the reload inside SetNumber already displays it
  // in the trim amount's unit.
  if (auto* unit = dynamic_cast<QVUIUnitSize*>(finish))
    if (auto* from = dynamic_cast<QVUIUnitSize*>(source)) unit->SetDisplayUnit(from->GetDisplayUnit());
  // Without a usable value the finish width goes to the lower end of the range just set.
  SetNumber(finish, f.hasValue ? f.value : f.min);
}

// The reverse of UpdateSquareFinishWidth: the user has typed a finished width and the trim amount
// is worked out from it and the page height. A size that cannot be measured counts as height 0.
void QVUISquareFoldTrim::UpdateTrimFloatWidth(QVUIBase* source) {
  const ZQControlInfo* model = GetModel();
  QVUIBase* amount = FindControlByKey(kKeyTrimAmount);
  if (!model || !source || !amount) return;
  String size = Current(model->GetPageSizeKey());
  if (size == L"SameAsPageSize") size = Current(L"*PageSize");
  int32_t w = 0, h = 0;
  if (model->GetCustomSizeInfo(size, w, h, L"Point") < 0) h = 0;
  SetNumber(amount, qvfeature::TrimFromSquareFinish(h, Number(source->GetKey())));
}

// Finds the size the three-way trimmer works on, from the given value or else the current page
// size. On failure it returns false and leaves width and height untouched, so callers put their
// fallbacks there first. The size text is filled in even if measuring fails; it stays as passed
// only without a model. Callers here ignore the result and rely on the fallbacks and on whether
// the text is empty.
bool QVUISquareFoldTrim::ResolveThreeWaySize(const String* given, int32_t& width, int32_t& height, String& size) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model) return false;
  size = given ? *given : Current(model->GetPageSizeKey());
  if (size == L"SameAsPageSize") {
    size = Current(L"*PageSize");
    if (size.CmpNoCase(ZQControlInfo::GetCustomPageSizeOption().wc_str()) == 0) {
      String display;
      model->ValueToDisplay(L"*PageSize", size, display);
      model->DisplayToValue(ZQControlInfo::GetCustomPageSizeKey(), display, size, false, 0);
    }
  } else if (size.CmpNoCase(L"CustomPrintSize") == 0) {
    String display;
    model->ValueToDisplay(L"*ZQPrintSize", size, display);
    model->DisplayToValue(L"*CustomPrintSize", display, size, false, 0);
  }
  int32_t w = 0, h = 0;
  if (size.empty() || model->GetCustomSizeInfo(size, w, h, L"Point") < 0) return false;
  width = w;
  height = h;
  const bool customPrint = model->FindControl(L"*ZQPrintSize") && Current(L"*ZQPrintSize").CmpNoCase(L"CustomPrintSize") == 0;
  // The trims need the sides as the sheet is fed. A size of 612000 by 792000 that is not fed by
  // its short edge becomes 792000 by 612000. A custom print size is taken as entered, and without
  // a session nothing is turned.
  if (!customPrint && session && !session->IsShortEdgeFeed(size)) std::swap(width, height);
  return true;
}

// Pins adjustment and finish width to 0 by giving both the range 0 to 0 before writing the value.
// The top and bottom trims are not touched here. Controls that are not found are skipped by the
// helpers.
void QVUISquareFoldTrim::ResetThreeWayValues() {
  QVUIBase* adjustment = FindControlByKey(kKeyAdjustment);
  QVUIBase* finish = FindControlByKey(kKeyThreeWayFinish);
  SetRange(adjustment, 0, 0);
  SetNumber(adjustment, 0);
  SetRange(finish, 0, 0);
  if (auto* unit = dynamic_cast<QVUIUnitSize*>(finish))
    if (auto* from = dynamic_cast<QVUIUnitSize*>(adjustment)) unit->SetDisplayUnit(from->GetDisplayUnit());
  SetNumber(finish, 0);
}

// Computes finish width from the sheet width and the current top and bottom trims, bounded by the
// smallest finish size and widest paper the options allow. It reads both trims from their keys, so
// any change to them must be stored before this runs.
void QVUISquareFoldTrim::UpdateThreeWayFinishWidth() {
  if (!FindControlByKey(kKeyTop) || !FindControlByKey(kKeyBottom)) return;
  QVUIBase* finish = FindControlByKey(kKeyThreeWayFinish);
  const int32_t scale = Scale();
  int32_t width = 612000, height = 792000;
  String size;
  const bool measured = ResolveThreeWaySize(nullptr, width, height, size);
  (void)measured;
  // The products are formed in 64 bits and then clamped. With a scale of 1000, a limit of 3000000
  // gives 3000000000, which is beyond 32 bits and becomes 2147483647 instead of wrapping to a
  // negative bound.
  const qvfeature::ThreeWayFinish f = qvfeature::ThreeWayFinishFor(
      !size.empty(), width, Range(kKeyTop), Number(kKeyTop), Range(kKeyBottom), Number(kKeyBottom),
      int32_t(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, (long long)scale * m_limits.minFinish))),
      int32_t(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, (long long)scale * m_limits.maxPaperWidth))));
  SetRange(finish, f.lower, f.upper);
  SetNumber(finish, f.hasValue ? f.value : f.lower);
  // Has to come last: the adjustment's limit is computed from the finish width that was just
  // stored.
  UpdateTrimAdjustment();
}

// Gives the adjustment a range symmetrical around 0 and a value taken from the difference between
// the top and bottom trims. The trims themselves are only read, so this never moves the cut.
void QVUISquareFoldTrim::UpdateTrimAdjustment() {
  QVUIBase* adjustment = FindControlByKey(kKeyAdjustment);
  if (!FindControlByKey(kKeyTop) || !FindControlByKey(kKeyBottom) || !FindControlByKey(kKeyThreeWayFinish) || !adjustment)
    return;
  int32_t width = 0, height = 0;
  String size;
  ResolveThreeWaySize(nullptr, width, height, size);
  const long long limit = (long long)Scale() * m_limits.maxAdjustment;
  const int32_t r = qvfeature::TrimAdjustmentLimit(width, Number(kKeyThreeWayFinish), Range(kKeyBottom),
                                                   int32_t(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, limit))));
  SetRange(adjustment, -long(r), r);
  const int32_t top = Number(kKeyTop), bottom = Number(kKeyBottom);
  // If the value is refused, the nearer end of the range is used. With a limit of 5000, a top trim
  // smaller than the bottom one gives 5000, otherwise -5000.
  if (adjustment->SetKeyValue(qvfeature::FormatSettingNumber(qvfeature::TrimAdjustmentOf(top, bottom))) < 0)
    adjustment->SetKeyValue(qvfeature::FormatSettingNumber(top < bottom ? r : -long(r)));
  adjustment->LoadValue();
}

// Sets both trims, either to the minimum of their ranges or from sheet width, finish width and
// adjustment. The second way is for changes the user makes to the finish width or the adjustment,
// and reads both from their keys. The texts are rebuilt at the end because the controls holding
// the trims are hidden.
void QVUISquareFoldTrim::UpdateTopBottomTrims(bool toMinimum) {
  QVUIBase* top = FindControlByKey(kKeyTop);
  QVUIBase* bottom = FindControlByKey(kKeyBottom);
  if (!top || !bottom) return;
  if (toMinimum) {
    SetNumber(top, Range(kKeyTop).min);
    SetNumber(bottom, Range(kKeyBottom).min);
  } else {
    int32_t width = 612000, height = 792000;
    String size;
    ResolveThreeWaySize(nullptr, width, height, size);
    const auto trims = qvfeature::TopBottomTrims(width, Number(kKeyThreeWayFinish), Number(kKeyAdjustment));
    SetNumber(top, trims.first);
    SetNumber(bottom, trims.second);
  }
  UpdateTrimTexts();
}

// Clears finish width and adjustment here, then leaves the keys that follow the cross-process
// trimmer to the session. Without a session only the first part happens.
void QVUISquareFoldTrim::ResetTopBottomTrims() {
  ResetThreeWayValues();
  if (QVUISession* session = GetSession()) session->RefreshFollowUps(kKeyCrossProcess);
}

// Tells whether a sheet of the given size can be trimmed at head and foot. A size that cannot be
// measured is tested as 0 by 0.
bool QVUISquareFoldTrim::IsSizeWithinHeadFootLimits(const String& given) {
  int32_t width = 0, height = 0;
  String size;
  ResolveThreeWaySize(&given, width, height, size);
  const long long scale = Scale();
  auto scaled = [scale](int32_t v) {
    return int32_t(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, scale * v)));
  };
  // Scales a copy: m_limits must stay unscaled, as repeated calls would otherwise multiply it
  // again and again.
  qvfeature::HeadFootLimits limits = m_limits;
  limits.minFinish = scaled(limits.minFinish);
  limits.maxPaperWidth = scaled(limits.maxPaperWidth);
  limits.minPaperHeight = scaled(limits.minPaperHeight);
  limits.maxPaperHeight = scaled(limits.maxPaperHeight);
  return qvfeature::WithinHeadFootLimits(width, height, limits, Range(kKeyTop).min, Range(kKeyBottom).min);
}

void QVUISquareFoldTrim::UpdateTrimTexts() {
  auto* top = dynamic_cast<QVUIFloatSpin*>(FindControlByKey(kKeyTop));
  auto* bottom = dynamic_cast<QVUIFloatSpin*>(FindControlByKey(kKeyBottom));
  auto* adjustment = dynamic_cast<QVUIFloatSpin*>(FindControlByKey(kKeyAdjustment));
  if (!top || !bottom) return;
  // The adjustment's radios decide the unit for both texts, with inches when that control is
  // missing.
  const String unit = adjustment ? adjustment->GetDisplayUnit() : String(L"Inch");
  const String unitName = Translate(unit == L"MM" ? L"Millimeters" : L"Inches");
  auto text = [&](QVUIFloatSpin* c, const String& label) {
    String shown;
    c->ValueToDisplay(Current(c->GetKey()), shown);
    unsigned decimals = 0;
    const qvfeature::TrimRange r = Range(c->GetKey(), &decimals);
    // The bounds are stored in points and converted for display. A shown value of 0.25 with bounds
    // 0.10 and 0.50 reads "0.25 Inches (0.10 - 0.50)" after the label.
    const String lo = qvui::FormatScaled(ConvertLengthUnits(r.min, L"Point", unit), decimals, '.');
    const String hi = qvui::FormatScaled(ConvertLengthUnits(r.max, L"Point", unit), decimals, '.');
    return label + Translate(L": ") + String::Format(L"%s %s (%s - %s)", shown.wc_str(), unitName.wc_str(), lo.wc_str(), hi.wc_str());
  };
  if (m_topText) m_topText->SetLabel(text(top, m_topLabel));
  if (m_bottomText) m_bottomText->SetLabel(text(bottom, m_bottomLabel));
  // Longer texts widen the group.
  InvalidateBestSize();
  // The layout must be current before the room is measured, since the text's position is part of
  // that sum.
  Layout();
  // Texts that would run past the tab's edge put their ranges on a line of
  // their own, both alike.
  wxWindow* parent = GetParent();
  if (parent && m_topText && m_bottomText) {
    // With a parent 400 pixels wide, the group at 10 and the text at 150, 400 - 10 - 150 - 8
    // leaves 232. At 80 or less the texts stay on one line, as breaking them would not help a tab
    // that narrow or not yet sized.
    const int room = parent->GetClientSize().GetWidth() - GetPosition().x - m_topText->GetPosition().x - 8;
    if (room > 80 && std::max(m_topText->GetBestSize().GetWidth(), m_bottomText->GetBestSize().GetWidth()) > room) {
      for (wxStaticText* t : {m_topText, m_bottomText}) {
        wxString label = t->GetLabel();
        // Searches from the end, because the range is the last bracket and a translated label may
        // contain one of its own. The blank before it becomes the line break. Nothing needs
        // undoing later: the next update sets the full text afresh.
        const size_t open = label.rfind(L" (");
        if (open != wxString::npos) label[open] = L'\n';
        t->SetLabel(label);
        if (t->GetBestSize().GetWidth() > room) t->Wrap(room);
      }
      InvalidateBestSize();
      Layout();
    }
  }
  if (parent) parent->Layout();
}

// Applies the cross-process check box. Every update enables or disables the trimmer's controls; a
// user's change goes further, locking the page size keys and recalculating the trims. Loading a
// job therefore does not overwrite its stored trims here.
void QVUISquareFoldTrim::ApplyCrossProcess(QVUIBase* control, bool byUser) {
  const ZQControlInfo* model = GetModel();
  auto* check = dynamic_cast<QVUICheckBox*>(control);
  if (!model || !check) return;
  const bool on = check->GetCheckBox()->IsChecked();
  // Starts at the second key of the model's list, so the first one's control is not disabled along
  // with the rest. A failed query counts as enabled.
  for (size_t i = 1; i < m_crossProcessKeys.size(); ++i) {
    QVUIBase* c = FindControlByKey(m_crossProcessKeys[i]);
    if (!c) continue;
    bool enabled = true;
    if (model->IsEnabled(c->GetKey(), enabled) < 0) enabled = true;
    c->Enable(on && enabled);
  }
  if (!byUser) return;
  if (m_trimPageSize) {
    m_trimPageSize->Enable(on);
    QVUITrimPageSize::SetTrimMode(m_trimPageSize, GetInstance(), on);
    std::vector<String> locked;
    // Keys that would change the sheet behind the trimmer's back. Print size and paper catalog are
    // included only where the model has them.
    if (model->FindControl(L"*ZQPrintSize")) locked.push_back(L"*ZQPrintSize");
    locked.push_back(L"*PageSize");
    if (model->GetPaperCatalogCount() != 0 || model->GetPaperCatalogVersion() != 0) locked.push_back(L"*ZQPCMID");
    QVSessionFrame* frame = GetFrame();
    for (const String& key : locked) {
      // The lock is recorded with the session and also shown on the frame's controls for the key,
      // which may lie outside this group. Switching the trimmer off runs the same lines and
      // releases the keys.
      GetSession()->States().EnableKey(key, !on);
      if (frame) frame->EnableKeyControls(key, !on);
    }
    // The choice itself is usable exactly while the page size is locked.
    m_trimPageSize->EnableItems(on);
  }
  if (on) {
    // Trims go to their minimum before the finish width is computed, because that calculation
    // reads them. In the other order it would use the trims from before the box was ticked.
    UpdateTopBottomTrims(true);
    UpdateThreeWayFinishWidth();
  } else {
    // The person's change has put the top and bottom trims back already.
    ResetThreeWayValues();
    UpdateTrimTexts();
  }
}

// Routes a control's update by the attributes attached while building. A control may carry
// several; partner lists, tagged -1, fall through to the default. The byUser tests stop a derived
// value from being fed back into the value it came from.
void QVUISquareFoldTrim::OnControlUpdated(QVUIBase* control, bool byUser) {
  if (!control) return;
  for (const UIAttribute& a : control->GetAttributes()) {
    switch (a.type) {
      case kTrimmer:
        if (auto* check = dynamic_cast<QVUICheckBox*>(control)) EnableSquareFoldValues(check->GetCheckBox()->IsChecked());
        Refresh();
        break;
      // Runs for loads as well as for user changes, as the finish width is a derived value and has
      // to follow the trim amount in both cases.
      case kTrimAmount: UpdateSquareFinishWidth(control); break;
      case kSquareFinish:
        // Restricted to the user: a finish width derived from the trim amount must not rewrite
        // that amount.
        if (byUser) UpdateTrimFloatWidth(control);
        break;
      case kCrossProcess:
        ApplyCrossProcess(control, byUser);
        Refresh();
        break;
      case kThreeWayFinish:
        if (byUser) {
          // The new finish width is split into top and bottom with the adjustment as it stands;
          // only then is the adjustment's own range worked out again from the stored results.
          UpdateTopBottomTrims(false);
          UpdateTrimAdjustment();
        }
        break;
      case kAdjustment:
        if (byUser) UpdateTopBottomTrims(false);
        break;
      case kTrimPageSize:
        if (byUser) {
          // Another sheet makes the old trims meaningless, so they restart at their minimum and
          // the finish width follows from them.
          UpdateTopBottomTrims(true);
          UpdateThreeWayFinishWidth();
        }
        break;
      default: break;
    }
  }
  // The burnishing choice has no attribute and is recognised by its key. It selects the booklet
  // picture, hence the repaint.
  if (control->GetKey() == kKeyBurnishing) Refresh();
  if (byUser && m_crossProcess) UpdateTrimTexts();
}

// Recomputes derived lengths after a full refresh. The three-way finish width is left as it is
// when the trimmer is off or the size lies outside the head and foot limits, but the texts are
// rebuilt either way since their ranges may have changed.
void QVUISquareFoldTrim::RefreshTrims() {
  if (m_squareFold) UpdateSquareFinishWidth(FindControlByKey(kKeyTrimAmount));
  if (!m_crossProcess) return;
  const ZQControlInfo* model = GetModel();
  if (model && qvfeature::IsTrimmerOn(Current(kKeyCrossProcess)) && IsSizeWithinHeadFootLimits(Current(model->GetPageSizeKey())))
    UpdateThreeWayFinishWidth();
  UpdateTrimTexts();
}

// ---- refreshes from the main window -----------------------------------------------
void QVUISquareFoldTrim::OnKeyShownChanged(const String& key, bool) { FollowMasterState(key, kKeyTrimmer, false); }

void QVUISquareFoldTrim::OnKeyLockedChanged(const String& key, bool) { FollowMasterState(key, kKeyTrimmer, true); }

// Applies to the VKR host only and sorts three cases. Unchecked but shown leaves the check box and
// burnishing usable and turns the lengths off, so the user can still switch the trimmer on.
// Checked and shown enables every control of the group; hidden disables them all. If the shown
// state cannot be read, it counts as shown.
void QVUISquareFoldTrim::ApplyTrimmerVisibility() {
  if (!IsVKRHost()) return;
  QVSessionFrame* frame = GetFrame();
  const ZQControlInfo* model = GetModel();
  auto* trimmer = dynamic_cast<QVUICheckBox*>(frame ? frame->FindControlForKey(kKeyTrimmer) : nullptr);
  auto* burnishing = dynamic_cast<QVUIBase*>(frame ? frame->FindControlForKey(kKeyBurnishing) : nullptr);
  if (trimmer && burnishing && model) {
    bool shown = true;
    if (model->IsShown(kKeyTrimmer, shown) < 0) shown = true;
    const bool checked = trimmer->GetCheckBox()->IsChecked();
    if (!checked && shown) {
      trimmer->EnableItems(true);
      burnishing->EnableItems(true);
      EnableSquareFoldValues(false);
    } else {
      // Unchecked and hidden: all off; checked: all follow the shown state.
      const bool on = checked && shown;
      for (QVUIBase* c : Controls()) c->EnableItems(on);
    }
  }
  // Sent in VKR even if one of the two controls was not found and nothing changed here.
  NotifyOwner();
}

// Handles three kinds of key. The model's page size key recalculates the trims and goes no
// further. In the listed hosts a plain page size that is not that key updates the square finish
// width. Everything else goes to the base class.
void QVUISquareFoldTrim::RefreshControlForKey(const String& key, QVUIBase* except) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  if (key != model->GetPageSizeKey()) {
    QVUISession* session = GetSession();
    const int kind = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : -1;
    if ((kind == kHostDriver || kind == kHostDorAZ || kind == kHostVKR) && m_squareFold && key == L"*PageSize") {
      UpdateSquareFinishWidth(FindControlByKey(kKeyTrimAmount));
      return;
    }
    if (m_squareFold && (key == kKeyTrimmer || key == kKeyBurnishing)) Refresh();
    // An empty value has no choice to show, so the check box's state is applied again as a
    // non-user update, which sets the enabling without touching locks or trims.
    if (m_crossProcess && key == kKeyCrossProcess && Current(kKeyCrossProcess).empty())
      OnControlUpdated(FindControlByKey(kKeyCrossProcess), false);
    QVGroupControls::RefreshControlForKey(key, except);
    // Follows the base refresh because it reads the check box, which must already show the new
    // value.
    ApplyTrimmerVisibility();
    return;
  }
  if (m_squareFold) UpdateSquareFinishWidth(FindControlByKey(kKeyTrimAmount));
  // With the trimmer off the trims follow no page size (also as the job loads).
  if (m_crossProcess && qvchange::IsCrossProcessTrimmerOff(*model)) ResetTopBottomTrims();
}

// Locks or releases the keys that choose the sheet. With everywhere set, the frame's controls
// change too and the catalog key is included only if the model has a catalog. Without it only the
// session's states change, and the catalog key is added unconditionally.
void QVUISquareFoldTrim::LockPageSizes(bool on, bool everywhere) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  std::vector<String> keys{model->GetPageSizeKey(), L"*PageSize"};
  if (!everywhere || model->GetPaperCatalogCount() != 0 || model->GetPaperCatalogVersion() != 0)
    keys.push_back(L"*ZQPCMID");
  QVSessionFrame* frame = everywhere ? GetFrame() : nullptr;
  for (const String& key : keys) {
    GetSession()->States().EnableKey(key, !on);
    if (frame) frame->EnableKeyControls(key, !on);
  }
}

void QVUISquareFoldTrim::OnPresetApplied() {
  // A preset may switch the trimmer without the user touching the box, so the locks are set again
  // from the stored value.
  if (m_crossProcess) LockPageSizes(Current(kKeyCrossProcess).CmpNoCase(L"True") == 0, false);
}

void QVUISquareFoldTrim::RefreshAll() {
  // The base class reloads the controls first; the trims are then derived from the values it
  // brought in.
  QVGroupControls::RefreshAll();
  RefreshTrims();
}

void QVUISquareFoldTrim::RefreshAllControls() {
  QVGroupControls::RefreshAllControls();
  ApplyTrimmerVisibility();
}

// Does nothing unless asked to notify. Otherwise it recomputes the finish width if the trimmer is
// on and the size is within limits, then sets the page size locks either way, so a trimmer that is
// off releases them.
void QVUISquareFoldTrim::OnMediaRefresh(bool notify) {
  const ZQControlInfo* model = GetModel();
  if (!notify || !model) return;
  std::vector<String> changed;
  if (m_crossProcess) {
    const bool on = Current(kKeyCrossProcess).CmpNoCase(L"True") == 0;
    if (on && IsSizeWithinHeadFootLimits(Current(model->GetPageSizeKey()))) UpdateThreeWayFinishWidth();
    LockPageSizes(on, true);
    // After the recalculation, so the texts show the new ranges.
    UpdateTrimTexts();
    if (model->FindControl(kKeyThreeWayFinish) && model->FindControl(kKeyAdjustment)) {
      changed.push_back(kKeyThreeWayFinish);
      changed.push_back(kKeyAdjustment);
    }
  }
  // Their ranges follow the media: every control of theirs shows them again
  // in full (what their writes changed is published by the writes).
  if (QVUISession* session = GetSession()) session->Changes().Mention(changed);
}

// ---- preview ---------------------------------------------------------------------
void QVUISquareFoldTrim::OnPaint(wxPaintEvent& event) {
  event.Skip();
  // A paint handler has to create a wxPaintDC even if nothing is drawn, or the window is not
  // marked as painted on some platforms and keeps asking.
  wxPaintDC dc(this);
  DoPrepareDC(dc);
  // Starts from empty so that a picture or cover recorded by an earlier paint does not linger when
  // this one draws less.
  m_preview = PreviewState();
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  // The captions in the window's text colour: the toolkit's light grey
  // does not read against the page.
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  if (m_squareFold) DrawSquareFoldPreview(dc);
  if (m_crossProcess) DrawCrossProcessPreview(dc);
}

void QVUISquareFoldTrim::DrawSquareFoldPreview(wxDC& dc) {
  QVUIBase* burnishing = FindControlByKey(kKeyBurnishing);
  if (!burnishing) return;
  const wxPoint at = burnishing->GetPosition();
  const int k = burnishing->GetSelectedIndex();
  // With no burnishing chosen there is no picture to show. The first choice gets the fanned
  // booklet, any other the squared one.
  if (k < 0) return;
  const wxBitmap& picture = m_pictures[k == 0 ? 0 : 1];
  if (!picture.IsOk()) return;
  auto* trimmer = dynamic_cast<QVUICheckBox*>(FindControlByKey(kKeyTrimmer));
  const bool on = trimmer && trimmer->GetCheckBox()->IsChecked();
  const wxString trim = Translate(L"Trim");
  QVUIBase* finish = FindControlByKey(kKeySquareFinish);
  const wxString label = finish ? finish->GetControlLabel() : wxString();
  // Placement is computed in one go from the burnishing control's position, the indent, the
  // picture's size and the widths of both captions, which depend on the font OnPaint selected.
  const qvfeature::SquareFoldPreview p =
      qvfeature::SquareFoldPreviewAt(at.x, at.y, m_indent, picture.GetWidth(), picture.GetHeight(), on,
                                     dc.GetTextExtent(trim).GetWidth(), dc.GetTextExtent(label).GetWidth());
  dc.DrawBitmap(picture, p.picture.x, p.picture.y, false);
  m_preview.squareFold = wxRect(p.picture.x, p.picture.y, p.picture.width, p.picture.height);
  if (!trimmer) return;
  if (on) {
    dc.DrawText(trim, p.trimX, p.trimY);
    if (finish) dc.DrawText(label, p.labelX, p.labelY);
  } else {
    // With the trimmer off its arrows are painted over in the background colour. The transparent
    // pen keeps the rectangle from drawing an outline, and the flag records that the picture is
    // covered.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(p.cover.x, p.cover.y, p.cover.width, p.cover.height);
    m_preview.squareFoldCovered = true;
  }
}

// Anchored to the cross-process check box, which also decides the picture: squared at index 3 when
// ticked, fanned at index 2 when not. The lock icon's width and the caption room are the same
// figures the builder used for its margins, so the drawing stays clear of the controls.
void QVUISquareFoldTrim::DrawCrossProcessPreview(wxDC& dc) {
  auto* check = dynamic_cast<QVUICheckBox*>(FindControlByKey(kKeyCrossProcess));
  if (!check) return;
  const wxPoint at = check->GetPosition();
  const bool on = check->GetCheckBox()->IsChecked();
  const wxBitmap& picture = m_pictures[on ? 3 : 2];
  if (!picture.IsOk()) return;
  const int icon = StateIconWidth(check);
  const qvfeature::CrossProcessPreview p =
      qvfeature::CrossProcessPreviewAt(at.x, at.y, icon, picture.GetWidth(), picture.GetHeight(), m_captionRoom);
  dc.DrawBitmap(picture, p.picture.x, p.picture.y, false);
  m_preview.crossProcess = wxRect(p.picture.x, p.picture.y, p.picture.width, p.picture.height);
  if (on) {
    // The captions sit between the picture and the controls' column, which
    // the builder moved right to hold them.
    const wxString topTrim = Translate(L"Top Trim"), bottomTrim = Translate(L"Bottom Trim");
    QVUIBase* finish = FindControlByKey(kKeyThreeWayFinish);
    const wxString finishLabel = finish ? finish->GetControlLabel() : wxString();
    dc.DrawText(topTrim, p.topX, p.topY);
    dc.DrawText(bottomTrim, p.bottomX, p.bottomY);
    if (finish) dc.DrawText(finishLabel, p.labelX, p.labelY);
  } else {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    // Two strips are needed here because this picture has arrows both below and to the right of
    // the booklet.
    for (const qvfeature::PreviewBox& b : {p.bottomCover, p.rightCover}) dc.DrawRectangle(b.x, b.y, b.width, b.height);
    m_preview.crossProcessCovered = true;
  }
}

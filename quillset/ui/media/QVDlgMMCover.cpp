/*
 * Edits the media of a job's covers in one of three shapes: a front and a back panel with a "Same"
 * box, a single panel for both covers, or one panel for a booklet maker's cover. The controls of
 * both sides sit in one list in the same order, so a fixed offset leads from a front control to
 * its twin on the back; with "Same" on, front changes are copied across it. RefreshAll loads the
 * sides, OnControlChanged keeps them in step, and OK reaches StoreCovers through ValidateOk.
 * Option flags that the constructor suspends are restored in SavePlacement, so the two must stay
 * matched.
 */
#include "quillset/ui/media/QVDlgMMCover.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVDialogControls.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/mixedmedia/MixedMediaRules.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const wxColour kCoverBand(215, 215, 215);
// Shown by the dialog's own choice, not by the media panel, so it is taken out of the values on
// loading and put back in front of them on collecting.
const wchar_t kContentKey[] = L"*ZQBookCoverInType";
// In an imposition the front panel shows its tray under this key, while the job stores it as
// *InputSlot. LoadCoverSide and StoreCovers translate between the two.
const wchar_t kTrayKey[] = L"*ZQBookCoverTray";

// Attribute records of the dialog's own controls.
enum { kAttrSame = 3, kAttrFront = 6, kAttrBack = 7, kAttrFrontContent = 11, kAttrBackContent = 12 };

// Gives -1 for a control that is not in the list. Callers compare with a side's start index, so -1
// falls outside both sides.
int IndexOf(const std::vector<QVUIBase*>& controls, const QVUIBase* control) {
  auto at = std::find(controls.begin(), controls.end(), control);
  return at == controls.end() ? -1 : int(at - controls.begin());
}

String Keyword(QVUIBase* control) {
  String value;
  ReadMediaControlValue(control, value);
  return value;
}

}  // namespace

// The flags are suspended before Initialise, so that the controls are built and filled under the
// same rules that hold while the dialog is open.
QVDlgMMCover::QVDlgMMCover(int instance, wxWindow* parent, QVMediaDialogOwner* owner, bool singlePanel,
                           bool bookletMaker)
    : QVDlgMixedMedia(instance, parent, owner, Translate("Cover Media")),
      m_bSinglePanel(singlePanel),
      m_bBookletMaker(bookletMaker) {
  const ZQControlInfo* model = Model();
  if (m_bBookletMaker && model) GetUISession(GetInstance())->SuspendCatalogSizeConstraints(true);
  // The cover keys stay out of the option checks while the dialog is open;
  // the cover content takes part in them.
  m_flagKeys = {L"*ZQCover", L"*ZQBkCover", L"*ZQCoverTray", L"*ZQBkCoverTray"};
  if (m_owner && m_owner->IsImposition()) {
    m_flagKeys.push_back(L"*ZQDuplex");
    m_flagKeys.push_back(L"*ZQRIPBooklet");
  }
  m_flagKeys.push_back(L"*ZQMMInsType");
  if (model) {
    // Two calls, because the content key is given the opposite flag from the cover keys. Each call
    // fills its own saved list, which SavePlacement needs to put both groups back.
    GetUISession(GetInstance())->States().SuspendOptionFlags(m_flagKeys, m_vecSavedOptionFlags, false);
    GetUISession(GetInstance())->States().SuspendOptionFlags({kContentKey}, m_savedContentFlag, true);
  }
  Initialise(!m_bBookletMaker);
  SaveInitialValues();
  GetSizer()->SetSizeHints(this);
  PlaceOnScreen();
  QVUISession* s = GetUISession(instance);
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    const int32_t* at = config->m_mixedMediaDialog + qvmedia::kCoverDialogPlace;
    if (at[0] != -1 && at[1] != -1 && s->AreOnPrimaryDisplay(at[0], at[1])) Move(at[0], at[1]);
  }
}

QVDlgMMCover::~QVDlgMMCover() = default;

// Used on the back's print side both when it is loaded and when it is collected, so the mapping
// has to undo itself. Without a model the value passes unchanged.
String QVDlgMMCover::MirrorSide(const String& value) const {
  const ZQControlInfo* model = Model();
  return model ? qvmm::MirrorCoverSide(*model, value) : value;
}

// ---- building ------------------------------------------------------------------------------

void QVDlgMMCover::BuildLayout(bool) {
  // The order of creation fixes the control list: "Same" first, then the whole front, then the
  // whole back. Counterpart depends on it, so a control added to one side needs a twin at the same
  // place in the other.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  if (!m_bBookletMaker) {
    sizer->Add(0, FromDIP(14));
    if (!m_bSinglePanel) {
      m_same = new QVUIDialogCheck(GetInstance(), this, L"Same",
                                   Translate("Apply the same settings for both front and back cover"));
      qvpaint::SetColours(m_same, kCoverBand);
      AddSettingControl(m_same);
      sizer->Add(m_same, 0, wxLEFT | wxRIGHT, FromDIP(16));
      sizer->Add(0, FromDIP(10));
      m_same->AddAttribute(kAttrSame, -1);
    }
  }
  // The booklet maker's cover has a single panel and no boxes, so m_same, m_frontBox, m_backBox
  // and the content choices stay null.
  if (m_bBookletMaker) {
    AddCoverPanel(qvmedia::kImposeCover);
  } else {
    AddCoverPanel(qvmedia::kFrontCover);
    if (!m_bSinglePanel) {
      sizer->Add(0, FromDIP(10));
      AddCoverPanel(qvmedia::kBackCover);
    }
  }
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(row, wxLEFT, 4);
  sizer->Add(0, FromDIP(10));
  sizer->Add(row, 0, wxALIGN_RIGHT | wxRIGHT, FromDIP(16));
  sizer->Add(0, FromDIP(10));
  if (wxWindow* ok = FindWindow(ID_DIALOG_OK)) SetDefaultItem(ok);
  sizer->SetSizeHints(this);
}

// Adds the side's box, its content choice and its panel, in that order for both sides. The single
// panel has no box, and the booklet maker has neither box nor choice.
void QVDlgMMCover::AddCoverPanel(int32_t kind) {
  wxSizer* sizer = GetSizer();
  const bool back = kind == qvmedia::kBackCover;
  bool panelFlag = true;
  QVUIDialogChoice* content = nullptr;
  if (!m_bBookletMaker) {
    QVUIDialogCheck* box = nullptr;
    // Read before anything is added, so a side's index is that of its own box. The two boxes
    // therefore pair up at offset 0, like the controls after them.
    const int position = int(GetSettingsContainer()->Controls().size());
    if (!m_bSinglePanel) {
      (back ? m_iBackIndex : m_iFrontIndex) = position;
      box = new QVUIDialogCheck(GetInstance(), this, back ? L"Back" : L"Front",
                                Translate(back ? "Back Cover" : "Front Cover"));
      box->AddAttribute(back ? kAttrBack : kAttrFront, -1);
      qvpaint::SetColours(box, kCoverBand);
      AddSettingControl(box);
      (back ? m_backBox : m_frontBox) = box;
    } else {
      m_iFrontIndex = position;
    }
    const ZQControlInfo* model = Model();
    // The content choice exists only for a job whose model has this key; without it the cover is
    // always collected as plain panel values.
    if (model && model->FindControl(kContentKey)) {
      wxArrayString texts;
      texts.Add(Translate("Insert"));
      texts.Add(Translate("Separate Pages"));
      content = new QVUIDialogChoice(GetInstance(), this, kContentKey,
                                     m_bSinglePanel ? Translate("Cover Content") : wxString(), texts);
      content->AddAttribute(back ? kAttrBackContent : kAttrFrontContent, -1);
      AddSettingControl(content);
      qvpaint::SetColours(content, kCoverBand);
      content->SelectIndex(0);
      // Beside its side's box it shows no label: a reader hears the label
      // the single panel shows with the side (both sides have one).
      if (!m_bSinglePanel)
        qvui::SetReaderName(content->GetChoice(),
                            Translate("Cover Content") + ", " + Translate(back ? "Back Cover" : "Front Cover"));
      (back ? m_backContent : m_frontContent) = content;
    }
    if (box && content) {
      auto* line = new wxBoxSizer(wxHORIZONTAL);
      line->Add(box, 0, wxALIGN_CENTER_VERTICAL);
      line->Add(content, 0, wxALIGN_CENTER_VERTICAL);
      sizer->Add(line, 0, wxLEFT | wxRIGHT, FromDIP(16));
    } else if (content) {
      sizer->Add(content, 0, wxLEFT, FromDIP(16));
    } else if (box) {
      sizer->Add(box, 0, wxLEFT, FromDIP(16));
    }
    panelFlag = m_bSinglePanel;
  }
  CreateMediaPanel(kind, panelFlag);
  // Both sides' panels hold the same settings: a reader hears the side as
  // it enters one.
  if (!m_bBookletMaker && !m_bSinglePanel)
    if (QVUIMedia* panel = back ? GetBackPanel() : GetFrontPanel())
      qvui::SetReaderName(panel, Translate(back ? "Back Cover" : "Front Cover"));
  // The extra trays are tied to the content choice, so a dialog without one keeps the panel's own
  // tray list.
  if (!content) return;
  AddSpecialInputSlots(back);
  if (m_owner && m_owner->IsImposition())
    if (auto* tray = dynamic_cast<QVUIMediaChoice*>(FindControlForKeySide(kTrayKey, false)))
      tray->RemoveOption(L"PBTray");
}

// Adds the model's post-fuser, PB and interposer trays that the side's panel does not list yet. It
// needs the panel's *InputSlot control, so it has to run after CreateMediaPanel.
void QVDlgMMCover::AddSpecialInputSlots(bool back) {
  const ZQControlInfo* model = Model();
  auto* slots = dynamic_cast<QVUIMediaChoice*>(FindControlForKeySide(L"*InputSlot", back));
  if (!model || !slots) return;
  std::vector<String> keys;
  model->GetOptionKeys(L"*InputSlot", keys);
  for (const String& keyword : keys) {
    if (!keyword.StartsWith(L"PostFuserTray") && !keyword.StartsWith(L"PBTray") && !keyword.StartsWith(L"Interposer"))
      continue;
    // Fetched again for each keyword, since AppendOption below adds to the control's list.
    const std::vector<String>& have = slots->GetKeywords();
    if (std::find(have.begin(), have.end(), keyword) != have.end()) continue;
    bool constrained = false;
    model->IsOptionConstrained(StringPair(L"*InputSlot", keyword), constrained);
    if (constrained) continue;
    String text;
    // A tray whose display text cannot be found, or is empty, is left out, so that no blank row
    // appears.
    if (model->ValueToDisplayWithSize(L"*InputSlot", keyword, text, -1) < 0 || text.empty()) continue;
    slots->AppendOption(text, keyword);
  }
}

// ---- loading -------------------------------------------------------------------------------

void QVDlgMMCover::RefreshAll() {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  // Set before the sides are loaded, because the change handling asks IsSameChecked while values
  // arrive.
  if (m_same && mm) m_same->SetChecked(mm->GetCoversPaired());
  LoadCoverSide(false);
  if (!m_bBookletMaker && !m_bSinglePanel) LoadCoverSide(true);
}

// Looks for a side's values in the shared list first and falls back to the cover's own settings.
// The content is then split off, the back's print side is turned over, and the rest goes to the
// panel.
void QVDlgMMCover::LoadCoverSide(bool back) {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!mm || !lists) return;
  std::vector<StringPair> values;
  if (m_bBookletMaker) {
    int32_t kind = qvmedia::kFrontCover;
    mm->FindImposeCoverEntry(kind, values, -1);
    // Remembered so that StoreCovers writes to the side the cover came from. A kind other than
    // front is stored as the back.
    m_bImposeCoverIsFront = kind == qvmedia::kFrontCover;
    if (kind == qvmedia::kFrontCover || kind == qvmedia::kBackCover) ApplyPanelValues(values, false);
    return;
  }
  if (QVUIDialogCheck* box = GetSideBox(back)) box->SetChecked(back ? mm->HasBackCover(-1) : mm->HasFrontCover(-1));
  const int32_t wanted = back ? qvmedia::kBackCover : qvmedia::kFrontCover;
  const ZQMMRangeList* shared = lists->GetList(-1);
  int32_t kind = 0;
  String text;
  // kind tells which side the entry read belongs to. The back looks at this entry too, and goes on
  // to the back cover's own entry only when the kind is not the wanted one.
  if (shared && shared->FindFrontCover() >= 0) mm->GetEntry(shared->FindFrontCover(), kind, values, text, -1);
  if (back && kind != wanted && shared && shared->FindBackCover() >= 0) {
    values.clear();
    mm->GetEntry(shared->FindBackCover(), kind, values, text, -1);
  }
  // Values read so far may belong to the other side, so they are cleared before the cover's own
  // settings are read.
  if (kind != wanted) {
    values.clear();
    if (back)
      mm->GetBackCoverSettings(values, -1);
    else
      mm->GetFrontCoverSettings(values, -1);
  }
  // The cover content is the dialog's own choice.
  String content;
  // erase returns the next element, so the loop steps forward only when nothing was removed. If
  // the key occurs twice, the last value is kept.
  for (auto it = values.begin(); it != values.end();)
    if (it->key == kContentKey) {
      content = it->value;
      it = values.erase(it);
    } else {
      ++it;
    }
  const int position = qvmedia::CoverContentPosition(content);
  // Position 2 is a content the two-item choice cannot show. The choice then shows index 0 while
  // the original keyword is kept here, index 0 for the front and 1 for the back, and is written
  // back on OK unless the user picks a content.
  m_keptContent[back ? 1 : 0] = position == 2 ? content : String();
  if (QVUIDialogChoice* choice = GetContentChoice(back)) choice->SelectIndex(position == 2 ? 0 : position);
  if (back) AdjustPanelValues(values, true);
  if (!back && m_bSinglePanel) {
    // The second print side shows the back cover's, its side turned over.
    std::vector<StringPair> backValues;
    // Reset because kind still holds the front's result; the test below must judge the back's
    // entry alone.
    kind = 0;
    if (shared && shared->FindBackCover() >= 0) mm->GetEntry(shared->FindBackCover(), kind, backValues, text, -1);
    if (kind != qvmedia::kBackCover) {
      backValues.clear();
      mm->GetBackCoverSettings(backValues, -1);
    }
    AdjustPanelValues(backValues, true);
    const String* cover = ZQMMSetting::FindValue(backValues, m_strCoverKey);
    // Appended as a second pair with the same key. Order is all that tells them apart: the first
    // is the front's print side, the second the back's.
    if (cover) values.push_back(StringPair(m_strCoverKey, *cover));
  }
  ApplyPanelValues(values, back);
  if (m_owner && m_owner->IsImposition() && !back)
    if (QVUIBase* tray = FindControlForKeySide(kTrayKey, false)) {
      // The tray control has another key than the stored value, so it is filled by hand. A
      // missing, empty or wildcard slot leaves it as it is.
      const String* slot = ZQMMSetting::FindValue(values, L"*InputSlot");
      if (slot && !slot->empty() && !ZQMMSetting::IsWildcard(*slot)) tray->ApplyValueText(*slot);
    }
}

// Looks at the first cover pair and stops there. With back set, [A, B] becomes [mirrored A, B];
// without it, [A, B] becomes [A, mirrored B], and a lone A is unchanged. The second pair has to
// follow the first directly.
void QVDlgMMCover::AdjustPanelValues(std::vector<StringPair>& values, bool back) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].key != m_strCoverKey) continue;
    if (back)
      values[i].value = MirrorSide(values[i].value);
    else if (i + 1 < values.size() && values[i + 1].key == m_strCoverKey)
      values[i + 1].value = MirrorSide(values[i + 1].value);
    return;
  }
}

// ---- the sides -----------------------------------------------------------------------------

bool QVDlgMMCover::IsSameChecked() const { return m_same && m_same->IsChecked(); }

// The back is the end of the control list, so all from its box onwards belongs to it. Without a
// back box there is no such part and the answer is false.
bool QVDlgMMCover::IsBackControl(QVUIBase* control) const {
  if (!m_backBox || !control) return false;
  const int at = IndexOf(const_cast<QVDlgMMCover*>(this)->GetSettingsContainer()->Controls(), control);
  return at >= m_iBackIndex;
}

// With the front starting at 1 and the back at 11, the control at 4 gives 11 + (4 - 1) = 14. The
// "Same" box at 0, an unknown control at -1 and the back's own controls give null.
QVUIBase* QVDlgMMCover::Counterpart(QVUIBase* front) {
  if (!m_backBox) return nullptr;
  const std::vector<QVUIBase*> controls = GetSettingsContainer()->Controls();
  const int at = IndexOf(controls, front);
  if (at < m_iFrontIndex || at >= m_iBackIndex) return nullptr;
  const std::size_t other = std::size_t(m_iBackIndex + (at - m_iFrontIndex));
  return other < controls.size() ? controls[other] : nullptr;
}

// Tells whether the side's cover is wanted, and a side without a box counts as on. IsPanelActive
// differs for the back, which is inactive under "Same" even when its box is ticked.
bool QVDlgMMCover::IsSideOn(bool back) const {
  const QVUIDialogCheck* box = back ? m_backBox : m_frontBox;
  return !box || box->IsChecked();
}

bool QVDlgMMCover::IsPanelActive(bool back) {
  const QVUIDialogCheck* box = back ? m_backBox : m_frontBox;
  if (!box) return true;
  if (back && IsSameChecked()) return false;
  return box->IsChecked();
}

// The back's choice is disabled under "Same" because it follows the front. Its print side is
// judged by the content alone, so it stays in line with the copied choice.
void QVDlgMMCover::EnableCoverContent(QVUIDialogChoice* choice, bool back, bool on) {
  if (!choice) return;
  choice->EnableItems(on && (!back || !IsSameChecked()));
  // "Insert" prints nothing on the cover: its print side is set aside.
  QVUIMedia* panel = PanelOf(back);
  // A true result asks for a new layout, so the window is measured again to fit the panel.
  if (panel && panel->SetCoverControlsState(on && choice->GetSelectedIndex() != 0, false)) {
    Layout();
    GetSizer()->SetSizeHints(this);
    Refresh();
  }
}

// The print side is turned over for the other cover, and a catalog entry is copied by its id. The
// target is marked as updating during the change; the explicit OnControlChanged afterwards then
// runs its follow-up work once.
void QVDlgMMCover::CopyControlValue(QVUIBase* source, QVUIBase* target) {
  if (!source || !target) return;
  target->SetUpdating(true);
  if (source->GetKey() == m_strCoverKey) {
    target->ApplyValueText(MirrorSide(Keyword(source)));
  } else if (source->GetControlKind() == qvui::kKindPaperCatalog) {
    String id;
    ReadMediaControlValue(source, id);
    target->ApplyValueText(id);
  } else {
    // Copying by index expects both controls to hold the same items in the same order.
    target->SelectIndex(source->GetSelectedIndex());
  }
  target->SetUpdating(false);
  OnControlChanged(target, true);
}

// Ticking "Same" by hand also switches the front on, since the back needs something to follow.
// When the call comes from loading, byUser is false and the panels' enabling and catalog rules are
// left alone.
void QVDlgMMCover::ApplySameSettings(bool same, bool byUser) {
  if (byUser && same) {
    if (m_frontBox) m_frontBox->SetChecked(true);
    EnablePanel(true, false);
  }
  if (byUser && m_backBox) EnablePanel(!same && m_backBox->IsChecked(), true);
  if (m_iFrontIndex >= 0 && m_iBackIndex > m_iFrontIndex) {
    const std::vector<QVUIBase*> controls = GetSettingsContainer()->Controls();
    // Walks the pairs from the two boxes onwards and ends at the start of the back or at the end
    // of the list. In the single panel m_iBackIndex is not past the front's, so the walk is
    // skipped.
    for (int i = 0; m_iFrontIndex + i < m_iBackIndex && std::size_t(m_iBackIndex + i) < controls.size(); ++i) {
      QVUIBase* back = controls[std::size_t(m_iBackIndex + i)];
      if (same) CopyControlValue(controls[std::size_t(m_iFrontIndex + i)], back);
      if (!IsSettingControl(back)) back->EnableItems(!same);
    }
  }
  // Has to follow the loop, which enables the back's own controls by "Same" alone. With "Same" off
  // and the back box unticked, this call disables the content choice again.
  EnableCoverContent(m_frontContent, false, IsSideOn(false));
  EnableCoverContent(m_backContent, true, m_backBox && m_backBox->IsChecked());
  if (byUser) {
    RefreshPanelCatalogRule(false);
    if (!same) RefreshPanelCatalogRule(true);
  }
}

void QVDlgMMCover::OnControlChanged(wxWindow* window, bool apply) {
  auto* control = dynamic_cast<QVUIBase*>(window);
  if (!control) return;
  // Taken before the base handles the change, so the loop below works on the attributes the
  // control had when it was changed.
  const std::vector<UIAttribute> attributes = control->GetAttributes();
  QVDlgMixedMedia::OnControlChanged(window, apply);
  // The back's catalog takes the front's lists, rows and entries alike.
  if (IsSameChecked() && control->GetControlKind() == qvui::kKindPaperCatalog && !IsBackControl(control))
    if (auto* other = dynamic_cast<QVUIPaperCatalog*>(Counterpart(control)))
      if (auto* front = dynamic_cast<QVUIPaperCatalog*>(control)) other->TakeListsFrom(*front);
  for (const UIAttribute& a : attributes) {
    switch (a.type) {
      case kAttrSame:
        ApplySameSettings(IsSameChecked(), apply);
        break;
      case kAttrFront:
      case kAttrBack: {
        const bool back = a.type == kAttrBack;
        // Only the side boxes carry these two attributes, so the box asked for is the changed
        // control itself and exists.
        const bool on = GetSideBox(back)->IsChecked();
        EnablePanel(on && (!back || !IsSameChecked()), back);
        EnableCoverContent(GetContentChoice(back), back, on);
        // Under "Same" the back is on exactly when the front is, so its box follows, even though
        // the user cannot tick it.
        if (!back && IsSameChecked() && m_backBox) m_backBox->SetChecked(on);
        if (on && apply) RefreshPanelCatalogRule(back);
        break;
      }
      case kAttrFrontContent:
      case kAttrBackContent: {
        const bool back = a.type == kAttrBackContent;
        const bool on = IsSideOn(back);
        EnableCoverContent(GetContentChoice(back), back, on);
        if (on && apply) RefreshPanelCatalogRule(back);
        break;
      }
      default:
        break;
    }
  }
  // Comes after the back's catalog has taken the front's lists, so that the entry copied by id can
  // be found there.
  OnMediaControlChanged(control->GetFirstId());
  if (apply && IsBackControl(control) && IsSettingControl(control)) RefreshCatalogChoices(true);
}

// Copies one front control to its twin while "Same" is on. CopyControlValue calls
// OnControlChanged, which comes back here; m_copying stops that second round.
void QVDlgMMCover::OnMediaControlChanged(int controlId) {
  if (!IsSameChecked() || m_copying) return;
  QVUIBase* control = FindControlById(controlId);
  if (!control || !IsSettingControl(control) || IsBackControl(control)) return;
  QVUIBase* other = Counterpart(control);
  if (!other) return;
  m_copying = true;
  CopyControlValue(control, other);
  m_copying = false;
  // The copied value can change which catalog entries suit the back, so its choices are worked out
  // again after the copy.
  RefreshCatalogChoices(true);
}

bool QVDlgMMCover::CanEnd(int id) {
  // A content the user picks replaces a kept spread.
  if (m_frontContent && id == m_frontContent->GetFirstId()) m_keptContent[0].clear();
  if (m_backContent && id == m_backContent->GetFirstId()) m_keptContent[1].clear();
  return QVDlgMixedMedia::CanEnd(id);
}

// ---- the catalog and size-name controls' requests ---------------------------------------

void QVDlgMMCover::ShowOnSide(const KeyValuePairList& list, bool back) {
  for (const StringPair& p : list) {
    // The front's control decides whether a key is shown at all, for the back as well. Keys
    // without a front control are skipped.
    QVUIBase* front = FindControlForKeySide(p.key, false);
    if (!front) continue;
    ShowListValue(*this, list, back ? FindControlForKeySide(p.key, true) : front);
  }
}

// Showing values on the front does not reach the back by itself, so each key's control is passed
// on. With "Same" off, OnMediaControlChanged returns at once and nothing is copied.
void QVDlgMMCover::CarryFrontKeys(const KeyValuePairList& list) {
  for (const StringPair& p : list)
    if (QVUIBase* front = FindControlForKeySide(p.key, false)) OnMediaControlChanged(front->GetFirstId());
}

// Taken before catalog values are shown and given to PutBackBookletPageSize afterwards. A result
// is returned only when the booklet maker's page-size control is disabled, so that a catalog entry
// cannot change a size the user may not change; empty means nothing to put back.
String QVDlgMMCover::KeepBookletPageSize() {
  const ZQControlInfo* model = Model();
  if (!m_bBookletMaker || !model) return String();
  QVUIBase* size = FindControlForKeySide(model->GetPageSizeKey(), false);
  if (!size) return String();
  wxWindow* window = size->GetInnerControl() ? size->GetInnerControl() : size;
  if (window->IsEnabled()) return String();
  String kept;
  model->GetCurrentValue(model->GetPageSizeKey(), kept);
  return kept;
}

void QVDlgMMCover::PutBackBookletPageSize(const String& kept) {
  const ZQControlInfo* model = Model();
  if (kept.empty() || !model) return;
  const String key = model->GetPageSizeKey();
  KeyValuePairList list;
  list.push_back(StringPair(key, kept));
  // A size of this sort needs its measurements beside the keyword, so they are added as a second
  // pair. The key they go under depends on whether the host is a driver.
  if (model->IsPageSizeKey(StringPair(key, kept))) {
    QVUISession* s = GetUISession(GetInstance());
    const String customKey = s && IsDriverHostKind(s->GetHostKind()) ? String(L"*CustomPrintSize")
                                                                      : ZQControlInfo::GetCustomPageSizeKey();
    list.push_back(StringPair(customKey, model->FormatCustomPageSize(-1)));
  }
  ShowListValue(*this, list, FindControlForKeySide(key, false));
}

// A request from the back changes the back alone. One from the front keeps the locked page size
// around the change and then carries the same keys to the back.
void QVDlgMMCover::ShowCatalogEntry(const String& entryId, QVUIBase* from) {
  KeyValuePairList list;
  CatalogEntryValues(entryId, list);
  if (IsBackRequest(from)) {
    ShowOnSide(list, true);
    return;
  }
  const String kept = KeepBookletPageSize();
  ShowOnSide(list, false);
  PutBackBookletPageSize(kept);
  CarryFrontKeys(list);
}

void QVDlgMMCover::FillSizeNames(const String& familyId, const String& memberId, QVUIBase* from) {
  const bool back = IsBackRequest(from);
  const String kept = back ? String() : KeepBookletPageSize();
  FillSideSizeNames(familyId, memberId, back);
  if (back) return;
  PutBackBookletPageSize(kept);
  QVUISession* s = GetUISession(GetInstance());
  KeyValuePairList family;
  if (s) s->GetPaperCatalogKeyValues(familyId, family);
  if (const ZQControlInfo* model = Model()) {
    // The size name and both size keys are taken out, so under "Same" only the family's other
    // values are copied from the front here.
    family.RemoveAll(L"*ZQSizeName", false);
    family.RemoveAll(GetSizeKey(), false);
    family.RemoveAll(model->GetCustomSizeKey(), false);
  }
  CarryFrontKeys(family);
}

// With config mode off it does nothing and reports success. An empty entry id stands for the entry
// now shown in that side's catalog control; without such a control the result is the negative
// failure code.
int32_t QVDlgMMCover::SelectPaperCatalog(const String& sizeName, const String& entryId, QVUIBase* from) {
  const ZQControlInfo* model = Model();
  if (!model || !model->IsConfigModeOn()) return 0;
  const bool back = IsBackRequest(from);
  String id = entryId;
  if (id.empty()) {
    QVUIBase* catalog = FindControlForKeySide(L"*ZQPCMID", back);
    if (!catalog) return static_cast<int32_t>(0x80000000);
    ReadCatalogEntryId(*catalog, id);
  }
  KeyValuePairList list;
  CatalogSelectionValues(sizeName, id, list);
  if (back) {
    ShowOnSide(list, true);
    return 0;
  }
  const String kept = KeepBookletPageSize();
  ShowOnSide(list, false);
  PutBackBookletPageSize(kept);
  CarryFrontKeys(list);
  return 0;
}

// A front request sets the front's name and, under "Same", goes on to the back's. A back request
// skips the front.
void QVDlgMMCover::SetSizeNameText(const String& text, QVUIBase* from) {
  if (!IsBackRequest(from)) {
    QVDlgMixedMedia::SetSizeNameText(text, nullptr);
    if (!IsSameChecked()) return;
  }
  if (QVUIBase* name = FindControlForKeySide(L"*ZQSizeName", true)) name->SetValueText(text);
}

// On failure the text passed in is left unchanged, so the return code has to be checked first.
int32_t QVDlgMMCover::GetSizeNameText(String& text, QVUIBase* from) {
  QVUIBase* name = FindControlForKeySide(L"*ZQSizeName", IsBackRequest(from));
  if (!name) return static_cast<int32_t>(0x80000000);
  wxString shown;
  name->GetValueText(shown);
  text = shown;
  return 0;
}

// Treats each side by itself and skips one that lacks either control. Success means that at least
// one side was reloaded.
int32_t QVDlgMMCover::ReloadCatalogKeepSizeName() {
  const ZQControlInfo* model = Model();
  if (!model || !model->IsConfigModeOn()) return static_cast<int32_t>(0x80000000);
  bool handled = false;
  for (const bool back : {false, true}) {
    QVUIBase* name = FindControlForKeySide(L"*ZQSizeName", back);
    QVUIBase* catalog = FindControlForKeySide(L"*ZQPCMID", back);
    if (!name || !catalog) continue;
    // Read before the reload, because reloading the catalog and running its change handling can
    // replace the shown name.
    wxString kept;
    name->GetValueText(kept);
    catalog->ReloadCatalogOptions();
    OnControlChanged(catalog, true);
    // A name the refreshed list no longer offers would leave none shown:
    // the refresh's choice stands then.
    wxArrayString offered;
    name->GetItemTexts(offered, 0);
    if (!kept.empty() && offered.Index(kept) != wxNOT_FOUND) name->SetValueText(kept);
    handled = true;
  }
  return handled ? 0 : static_cast<int32_t>(0x80000000);
}

// ---- OK ------------------------------------------------------------------------------------

bool QVDlgMMCover::UpdateOkButton(QVUIBase* control) {
  wxWindow* ok = FindWindow(ID_DIALOG_OK);
  if (!ok || !control) return false;
  // Without boxes the single panel and the booklet cover count as on, so their panel has to be
  // complete.
  const bool frontOn = m_frontBox ? m_frontBox->IsChecked() : (m_bSinglePanel || m_bBookletMaker);
  const bool backOn = m_backBox && m_backBox->IsChecked();
  if (!IsSettingControl(control) && control != m_same && control != m_frontBox && control != m_backBox) return false;
  // A side that is off counts as complete. With both boxes unticked OK is enabled, and StoreCovers
  // then switches both covers off.
  const bool frontComplete = !frontOn || IsPanelComplete(false);
  const bool backComplete = !backOn || IsPanelComplete(true);
  const bool enable = frontComplete && backComplete;
  if (ok->IsEnabled() != enable) ok->Enable(enable);
  return !enable;
}

// Gives a side's values as the job stores them: the content first, then the panel's values, with
// the print side corrected at the end. The content pair is missing when the dialog has no content
// choice.
void QVDlgMMCover::CollectCoverSide(std::vector<StringPair>& values, bool back) {
  QVUIDialogChoice* choice = GetContentChoice(back);
  if (choice) {
    const int position = choice->GetSelectedIndex();
    const String& kept = m_keptContent[back ? 1 : 0];
    values.push_back(StringPair(kContentKey, kept.empty() ? qvmedia::CoverContentValue(position) : kept));
    // Marks where the panel's values begin, so that the search below starts after the content
    // pair.
    const std::size_t first = values.size();
    CollectPanelValues(values, back);
    if (position == 0 || !kept.empty()) {
      // A pre-printed or spread cover is not printed on.
      bool second = false;
      // A single panel lists the print side twice, so [Cover=A, Cover=B] becomes None for both.
      // With two panels the loop stops after the first.
      for (std::size_t i = first; i < values.size(); ++i)
        if (values[i].key == m_strCoverKey) {
          values[i].value = L"None";
          if (!m_bSinglePanel || second) break;
          second = true;
        }
    }
  } else {
    CollectPanelValues(values, back);
  }
  if (back || m_bSinglePanel) AdjustPanelValues(values, back);
}

bool QVDlgMMCover::ValidateOk() { return StoreCovers(); }

// Collects everything, settles conflicts, and only then writes to the session. False keeps the
// dialog open. The booklet maker takes a shorter way of its own and returns early.
bool QVDlgMMCover::StoreCovers() {
  const ZQMixedMediaInfo* mm = m_owner ? m_owner->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!mm || !lists) return false;
  std::vector<StringPair> front;
  CollectCoverSide(front, false);
  if (m_bBookletMaker) {
    std::vector<StringPair> defaults;
    lists->BuildDefaultEntrySettings(qvmedia::kImposeCover, defaults);
    // The defaults decide which keys are stored, and the panel supplies values. Defaults {A=1,
    // B=2} with panel values {A=5, B empty, C=7} give {A=5, B=2}.
    for (StringPair& d : defaults) {
      const String* value = ZQMMSetting::FindValue(front, d.key);
      if (value && !value->empty()) d.value = *value;
    }
    // A print size equal to the page size is stored by leaving out both the size and its custom
    // measurements.
    if (FindPairValue(front, L"*ZQPrintSize") == L"SameAsPageSize")
      defaults.erase(std::remove_if(defaults.begin(), defaults.end(),
                                    [](const StringPair& p) {
                                      return p.key == L"*ZQPrintSize" || p.key == L"*CustomPrintSize";
                                    }),
                     defaults.end());
    // The first argument means the back cover, as in the two calls further down, hence the
    // negation.
    Session()->States().SetCoverSettings(!m_bImposeCoverIsFront, defaults);
    Session()->States().SetCoverOn(!m_bImposeCoverIsFront, true, -1);
    m_owner->Reload(true);
    return true;
  }
  for (StringPair& p : front)
    if (p.key == kTrayKey) p.key = L"*InputSlot";
  std::vector<StringPair> frontSettings = front, backSettings, all;
  bool store = true;
  if (m_bSinglePanel) {
    // The single panel's list is split in two. From [Cover=A, Cover=B, Slot=S] the front keeps
    // [Cover=A, Slot=S] and the back becomes [Cover=B, Slot=S]. With no cover pair at all the
    // settings are not written, but the covers are still switched on.
    auto first = std::find_if(frontSettings.begin(), frontSettings.end(),
                              [this](const StringPair& p) { return p.key == m_strCoverKey; });
    if (first == frontSettings.end()) {
      store = false;
    } else {
      String kept;
      auto next = first + 1;
      if (next != frontSettings.end() && next->key == m_strCoverKey) {
        // Copied before the erase, which removes this pair and makes the iterators unusable.
        kept = next->value;
        frontSettings.erase(next);
      }
      backSettings = frontSettings;
      for (StringPair& p : backSettings)
        if (p.key == m_strCoverKey) {
          p.value = kept;
          break;
        }
      AdjustPanelValues(backSettings, false);
      all = backSettings;
    }
  } else {
    CollectCoverSide(backSettings, true);
    // The conflict check is given both sides' values together, even when just one of the covers is
    // on.
    all = frontSettings;
    all.insert(all.end(), backSettings.begin(), backSettings.end());
  }
  const bool frontOn = m_bSinglePanel || (m_frontBox && m_frontBox->IsChecked());
  const bool backOn = m_bSinglePanel || (m_backBox && m_backBox->IsChecked());
  // Conflicts are settled before anything is stored: a refusal changes
  // nothing and keeps the dialog open.
  if ((frontOn || backOn) && !m_owner->ResolveAndApplyInsertType(this, 0, all)) return false;
  // The rows are removed before the covers change and built again after the last change, so the
  // list does not show a half-written state.
  m_owner->RemoveCoverRows();
  QVUISession* s = Session();
  s->States().SetCoversPaired(m_bSinglePanel || IsSameChecked());
  // Settings are written before the covers are switched, so a cover comes on with its new media
  // already in place.
  if (store) {
    s->States().SetCoverSettings(false, frontSettings);
    s->States().SetCoverSettings(true, backSettings);
  }
  s->States().SetCoverOn(false, frontOn, -1);
  s->States().SetCoverOn(true, backOn, -1);
  m_owner->RefreshCoverRows();
  return true;
}

// Besides keeping the position it undoes what the constructor suspended, so it must run when the
// dialog closes, after OK and Cancel alike. The position is stored first because the rest needs a
// model.
void QVDlgMMCover::SavePlacement(int x, int y, int, int) {
  QVUISession* s = GetUISession(GetInstance());
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    config->m_mixedMediaDialog[qvmedia::kCoverDialogPlace] = x;
    config->m_mixedMediaDialog[qvmedia::kCoverDialogPlace + 1] = y;
  }
  const ZQControlInfo* model = Model();
  if (!model) return;
  if (m_bBookletMaker) GetUISession(GetInstance())->SuspendCatalogSizeConstraints(false);
  GetUISession(GetInstance())->States().RestoreOptionFlags(m_flagKeys, m_vecSavedOptionFlags);
  GetUISession(GetInstance())->States().RestoreOptionFlags({kContentKey}, m_savedContentFlag);
  // Emptied once used, so a later call has no saved flags to put back over newer ones.
  m_vecSavedOptionFlags.clear();
  m_savedContentFlag.clear();
  m_flagKeys.clear();
}

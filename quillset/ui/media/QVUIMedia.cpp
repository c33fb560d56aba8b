/*
 * Builds the panel of media choices for one kind of mixed-media entry and keeps its controls in
 * step with the catalog and cover state. The constructor runs BuildPanel, which orders the owner's
 * keys, and LayoutControls, which creates a control per key, links them and places them. The
 * controls live in the container's shared list, where the panel finds its own from the position
 * m_first on. The two choice classes keep parallel lists of texts and keywords, in which "-1"
 * marks the document's own setting that callers see as "*". The later calls enable, reset or hide
 * controls that already exist.
 */
#include "quillset/ui/media/QVUIMedia.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const wxColour kPanelGrey(230, 230, 230);
// Also a marker: OnPaint draws the band only behind a page-size control that has exactly this
// background.
const wxColour kBandGrey(215, 215, 215);
const wxColour kLineGrey(200, 200, 200);
// Label beside the list with a bottom border; the page size's label bold.
constexpr long kChoiceStyle = qvui::kStyleLabelBeside | qvui::kStyleBesideBottomBorder;
constexpr long kSizeStyle = kChoiceStyle | qvui::kStyleBoldLabel;

// Whether the server lets the session's model take user-defined sizes.
bool AllowsUserDefinedSizes(QVUISession* session, const ZQControlInfo* model) {
  // A missing session, server, model or extras record counts as not allowed.
  QVServer* server = session ? session->GetServer() : nullptr;
  const QVModelExtras* extras = server && model ? server->GetModelExtras(model) : nullptr;
  return extras && extras->userDefinedSize;
}

}  // namespace

// ---- the entry's option choice -------------------------------------------------------

QVUIMediaChoice::QVUIMediaChoice(int instance, wxWindow* parent, const String& key, const std::vector<String>& texts,
                                 const std::vector<String>& keywords, const String& wildcardText, long style)
    : QVUIComboBox(instance, parent, key, style | qvui::kStyleDeferItems),
      m_texts(texts),
      m_keywords(keywords),
      m_wildcard(wildcardText) {
  // Texts and keywords are matched by position, so the keywords are cut or padded with empty
  // strings to the number of texts. Every row index is then valid in both lists.
  m_keywords.resize(m_texts.size());
  FillItems(m_texts);
}

// Translates the list's "-1" into "*", the form in which ApplyValueText takes it back. Without a
// valid selection it returns false and leaves `value` alone.
bool QVUIMediaChoice::GetSelectedKeyword(String& value) {
  const int index = GetSelectedIndex();
  if (index < 0 || index >= int(m_keywords.size())) return false;
  value = m_keywords[std::size_t(index)] == L"-1" ? String(L"*") : m_keywords[std::size_t(index)];
  return true;
}

void QVUIMediaChoice::AppendOption(const String& text, const String& keyword) {
  String selected;
  const bool had = GetSelectedKeyword(selected);
  // The selection is read before the list is refilled and restored by keyword, not by row.
  m_texts.push_back(text);
  m_keywords.push_back(keyword);
  FillOrReplaceItems(m_texts, true);
  if (had) ApplyValueText(selected);
}

bool QVUIMediaChoice::RemoveOption(const String& keyword) {
  auto at = std::find(m_keywords.begin(), m_keywords.end(), keyword);
  if (at == m_keywords.end()) return false;
  String selected;
  const bool had = GetSelectedKeyword(selected);
  // The text goes first because its position is worked out from `at`, which erasing the keyword
  // makes invalid.
  m_texts.erase(m_texts.begin() + (at - m_keywords.begin()));
  m_keywords.erase(at);
  FillOrReplaceItems(m_texts, true);
  // If the removed option was the selected one, its keyword is no longer found and the first row
  // is chosen instead.
  if (!had || !ApplyValueText(selected)) SelectIndex(0);
  return true;
}

bool QVUIMediaChoice::ApplyValueText(const String& value) {
  const String keyword = value == L"*" ? String(L"-1") : value;
  auto at = std::find(m_keywords.begin(), m_keywords.end(), keyword);
  if (at == m_keywords.end()) return false;
  // CommitValue returns at once while the updating flag is set, so a selection made by code is not
  // written back to the session as if the user had made it.
  SetUpdating(true);
  SelectIndex(int(at - m_keywords.begin()));
  SetUpdating(false);
  return true;
}

bool QVUIMediaChoice::LoadValue() {
  // A list that starts with the document's own setting opens on it, and the session's current
  // value is not consulted. Without that row the current value is looked up; if it is missing from
  // the list, the first row is chosen and the result is false.
  if (!m_keywords.empty() && m_keywords.front() == L"-1") {
    SelectIndex(0);
    return true;
  }
  String value;
  if (ReadCurrentValue(value) && ApplyValueText(value)) return true;
  if (!m_keywords.empty()) SelectIndex(0);
  return false;
}

ZQResult QVUIMediaChoice::CommitValue() {
  if (IsUpdating()) return 0;
  String value;
  // The document's own setting stays as it is.
  if (!GetSelectedKeyword(value) || value == L"*") return 0;
  return SetKeyValue(value);
}

bool QVUIMediaChoice::DisplayToValue(const String& text, String& value) {
  // The wildcard has to be tested before the list: its row carries the keyword "-1", which the
  // lookup below would hand out unchanged. Texts the list lacks go to the base class.
  if (text == m_wildcard) {
    value = L"*";
    return true;
  }
  auto at = std::find(m_texts.begin(), m_texts.end(), text);
  if (at == m_texts.end()) return QVUIComboBox::DisplayToValue(text, value);
  value = m_keywords[std::size_t(at - m_texts.begin())];
  return true;
}

bool QVUIMediaChoice::ValueToDisplay(const String& value, String& text) {
  if (value == L"*") {
    text = m_wildcard;
    return true;
  }
  auto at = std::find(m_keywords.begin(), m_keywords.end(), value);
  if (at == m_keywords.end()) return QVUIComboBox::ValueToDisplay(value, text);
  text = m_texts[std::size_t(at - m_keywords.begin())];
  return true;
}

// ---- the entry's page-size choice -----------------------------------------------------

QVUIMediaPageSize::QVUIMediaPageSize(int instance, wxWindow* parent, const String& key,
                                     const std::vector<String>& texts, const std::vector<String>& keywords,
                                     const String& wildcardText, long style)
    : QVUIPageSize(instance, parent, key, style | qvui::kStyleDeferItems),
      m_texts(texts),
      m_keywords(keywords),
      m_wildcard(wildcardText) {
  m_keywords.resize(m_texts.size());
  FillItems(m_texts);
  // The custom-size button beside the list, now that there is one.
  FillPageSizes(true, 0x101);
}

bool QVUIMediaPageSize::LoadValue() {
  // False with no keywords leaves the selection alone, while false at the end means that the
  // current size is not in the list and the first row was chosen instead.
  if (m_keywords.empty()) return false;
  // With "Document Setting" first that is the choice to start from.
  bool found = m_keywords.front() == L"-1";
  int index = 0;
  String value;
  if (!found && ReadCurrentValue(value)) {
    auto at = std::find(m_keywords.begin(), m_keywords.end(), value);
    found = at != m_keywords.end();
    if (found) index = int(at - m_keywords.begin());
  }
  SetUpdating(true);
  SelectIndex(index);
  SetUpdating(false);
  return found;
}

ZQResult QVUIMediaPageSize::CommitValue() {
  if (IsUpdating()) return 0;
  const int index = GetSelectedIndex();
  // Anything outside the keyword list, and the custom-size item, is left to the base class. This
  // test must stay ahead of the lookups below, which need an index within m_keywords.
  if (index < 0 || index >= int(m_keywords.size()) || index == GetCustomItemIndex()) return QVUIPageSize::CommitValue();
  // The document's own size stays as it is.
  if (m_keywords[std::size_t(index)] == L"-1") return 0;
  return SetKeyValue(m_keywords[std::size_t(index)]);
}

bool QVUIMediaPageSize::DisplayToValue(const String& text, String& value) {
  // The wildcard counts only when there is one, so that an empty text does not turn into "*".
  if (!m_wildcard.empty() && text == m_wildcard) {
    value = L"*";
    return true;
  }
  auto at = std::find(m_texts.begin(), m_texts.end(), text);
  if (at == m_texts.end()) return QVUIPageSize::DisplayToValue(text, value);
  value = m_keywords[std::size_t(at - m_texts.begin())];
  if (value == L"-1") value = L"*";
  return true;
}

bool QVUIMediaPageSize::ValueToDisplay(const String& value, String& text) {
  // Unlike in the option choice, "*" is shown here only if the list has a "-1" row; otherwise the
  // base class answers.
  const String keyword = value == L"*" ? String(L"-1") : value;
  auto at = std::find(m_keywords.begin(), m_keywords.end(), keyword);
  if (at == m_keywords.end()) return QVUIPageSize::ValueToDisplay(value, text);
  text = m_texts[std::size_t(at - m_keywords.begin())];
  return true;
}

// A media choice is asked for its selected row and not for the stored value, because choosing the
// document's own setting stores nothing: the session would still report the earlier value where
// the row says "*". A null control gives false.
bool ReadMediaControlValue(QVUIBase* control, String& value) {
  if (!control) return false;
  if (auto* choice = dynamic_cast<QVUIMediaChoice*>(control)) return choice->GetSelectedKeyword(value);
  if (auto* catalog = dynamic_cast<QVUIPaperCatalog*>(control)) return catalog->GetValue(value);
  return control->GetStoredValue(value);
}

// ---- the panel -----------------------------------------------------------------------

QVUIMedia::QVUIMedia(int instance, wxWindow* parent, QVDlgContainer* container, QVMediaDialogOwner* owner,
                     int32_t entryKind, bool coverPair)
    : m_instance(instance), m_container(container), m_owner(owner), m_entryKind(entryKind) {
  UIBase_X::Create(parent, wxString(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  // Taken before BuildPanel adds anything, as it marks where this panel's controls begin in the
  // shared list. With 5 controls already there and 4 keys laid out, the panel's controls are those
  // at 5 to 8.
  m_first = container ? int(container->GetSettingsContainer()->Controls().size()) : 0;
  // Has to be known before BuildPanel, since the key order and the source of each control's
  // options depend on it.
  m_inDialog = dynamic_cast<wxDialog*>(parent) != nullptr;
  qvpaint::SetColours(this, kPanelGrey);
  Bind(wxEVT_PAINT, &QVUIMedia::OnPaint, this);
  BuildPanel(coverPair);
  // In a dialog the first catalog and size-name controls hand their choices
  // to the dialog in place of the session.
  auto* dialog = m_inDialog ? dynamic_cast<QVDlgContainer*>(parent) : nullptr;
  if (!dialog) return;
  bool catalogSet = false, nameSet = false;
  for (QVUIBase* c : Controls()) {
    if (auto* catalog = dynamic_cast<QVUIPaperCatalog*>(c); catalog && !catalogSet && c->GetKey() == L"*ZQPCMID") {
      catalog->SetOwner(dialog);
      catalogSet = true;
    } else if (auto* name = dynamic_cast<QVUISizeName*>(c); name && !nameSet && c->GetKey() == L"*ZQSizeName") {
      name->SetOwner(dialog);
      nameSet = true;
    }
  }
}

QVUISession* QVUIMedia::Session() const { return GetUISession(m_instance); }

const ZQControlInfo* QVUIMedia::Model() const {
  QVUISession* s = Session();
  return s ? s->GetControlInfo() : nullptr;
}

std::vector<QVUIBase*> QVUIMedia::Controls() const {
  std::vector<QVUIBase*> out;
  if (!m_container) return out;
  const std::vector<QVUIBase*> all = m_container->GetSettingsContainer()->Controls();
  for (int i = m_first; i < m_first + m_count && i < int(all.size()); ++i) out.push_back(all[std::size_t(i)]);
  return out;
}

// `n` counts the matches from 0 and is lowered only on a match, because the key comparison comes
// first. In a cover pair both controls have the same key: 0 finds the front one and 1 the back
// one.
QVUIBase* QVUIMedia::FindKeyControl(const String& key, int n) {
  if (!m_container) return nullptr;
  const std::vector<QVUIBase*> all = m_container->GetSettingsContainer()->Controls();
  for (std::size_t i = std::size_t(m_first); i < all.size(); ++i)
    if (all[i]->GetKey() == key && n-- == 0) return all[i];
  return nullptr;
}

int QVUIMedia::GetKindForKey(const String& key) {
  const ZQControlInfo* model = Model();
  // The shift is a check box only if the model also has the image offset, the control it is laid
  // out beside and linked to. Otherwise the session decides its kind.
  if (key == L"*ZQMMTabShift" && model && model->FindControl(L"*ZQMMTabImageX")) return qvui::kKindCheckBox;
  if (key == L"*ZQMMTabIndent" || key == L"*ZQMMTabImageX") return qvui::kKindMargin;
  QVUISession* s = Session();
  return s ? s->GetControlKind(key) : qvui::kKindCombo;
}

void QVUIMedia::BuildPanel(bool coverPair) {
  m_sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(m_sizer);
  // The sizer is in place before the early return, so a panel without an owner, model or keys is
  // still a valid, empty window.
  m_sizer->Add(0, FromDIP(10));
  const ZQControlInfo* model = Model();
  std::vector<String> keys;
  if (!m_owner || !model || !m_owner->GetEntryMediaKeys(m_entryKind, keys)) return;
  qvmedia::PanelKeyRules rules;
  rules.entryKind = m_entryKind;
  rules.pageSizeKey = model->GetPageSizeKey();
  rules.familyCatalog = model->IsConfigModeOn();
  rules.bookletMaker = m_owner->IsBookletMakerMode();
  rules.inDialog = m_inDialog;
  rules.coverPair = coverPair;
  // The option lists of both trays are handed to the ordering rules only when the model has a
  // cover tray; otherwise they stay empty.
  if (model->FindControl(L"*ZQBookCoverTray")) {
    rules.hasCoverTray = true;
    model->GetOptionKeys(L"*ZQBookCoverTray", rules.coverTrayOptions);
    model->GetOptionKeys(L"*InputSlot", rules.inputSlotOptions);
  }
  LayoutControls(qvmedia::OrderPanelKeys(keys, rules), coverPair);
}

// Works in a fixed order: collect the options, adjust them for the entry kind, create the control,
// correct its label, register it with the container and only then load its value. Without a
// session or model it returns null, which LayoutControls skips.
QVUIBase* QVUIMedia::CreateControl(const String& key) {
  QVUISession* s = Session();
  const ZQControlInfo* model = Model();
  if (!s || !model) return nullptr;
  const int kind = GetKindForKey(key);
  std::vector<String> texts, keywords;
  // Outside a dialog the options are the model's own, inside one they are those the owner gives
  // for the entry kind. A dialog's catalog and size-name controls get no lists from here.
  if (!m_inDialog) {
    model->GetOptionDisplayTexts(key, texts);
    model->GetOptionKeys(key, keywords);
  } else if (kind != qvui::kKindPaperCatalog && kind != qvui::kKindSizeName && m_owner) {
    m_owner->GetEntryMedia(m_entryKind, key, texts, keywords);
  }
  // With user-defined sizes a tab insert offers no custom sizes and none the
  // size catalog lacks.
  bool ownSizes = false;
  if (m_inDialog && m_entryKind == qvmedia::kTabInsert && kind == qvui::kKindPageSize && !keywords.empty() &&
      AllowsUserDefinedSizes(s, model)) {
    String current;
    model->GetCurrentValue(model->GetPageSizeKey(), current);
    // The answer picks the control further down: true leads to a QVUIMediaPageSize holding the
    // filtered lists, false to a plain QVUIPageSize, which is not given them.
    ownSizes = qvmedia::FilterTabInsertSizes(
        texts, keywords, [model](const String& size) { return model->IsSizeInCatalog(size); }, current);
  }
  if (m_inDialog && m_entryKind == qvmedia::kBackCover && key == qvmedia::CoverKey()) {
    // A single sided option prints the back of a back cover.
    const int side = qvmedia::SingleSideOption(keywords);
    String display;
    // Only the shown text is replaced. The keyword at `side` stays, so choosing the row still
    // stores the same value.
    if (side >= 0 && std::size_t(side) < texts.size() &&
        model->ValueToDisplayWithSize(key, L"PrintBack", display, -1) >= 0)
      texts[std::size_t(side)] = display;
  }
  const String wildcard = m_owner ? m_owner->GetWildcardText() : String(Translate("Document Setting"));
  // A leading "*" is either removed from both lists or renamed in both, so that their positions
  // keep matching. For example, texts {"*", "A"} with keywords {"*", "a"} become {"Document
  // Setting", "A"} and {"-1", "a"} in untranslated form. The text must be the same wildcard the
  // control is given below, as its conversions compare against it.
  if (m_inDialog && !texts.empty() && texts.front() == L"*") {
    // These cases have no document setting to fall back on in the list: the booklet's global
    // media, a tab page, and the tray of an imposition cover.
    const bool drop = (m_owner && m_owner->IsBookletGlobalMedia()) || m_entryKind == qvmedia::kTabPage ||
                      (m_entryKind == qvmedia::kImposeCover && key == L"*ZQBookCoverTray");
    if (drop) {
      texts.erase(texts.begin());
      if (!keywords.empty()) keywords.erase(keywords.begin());
    } else {
      texts.front() = wildcard;
      if (!keywords.empty()) keywords.front() = L"-1";
    }
  }
  QVUIBase* made = nullptr;
  switch (kind) {
    case qvui::kKindMargin:
      made = new QVUIFloatSpin(m_instance, this, key, kChoiceStyle);
      break;
    case qvui::kKindPaperCatalog: {
      // In a dialog the list fills itself from the entry's media once its
      // links are in place; outside one it starts as the model's.
      auto* catalog = new QVUISortPC(m_instance, this, key, texts, keywords, m_owner, m_entryKind,
                                     m_entryKind == qvmedia::kTabInsert ? qvui::kStyleLabelBeside : kChoiceStyle);
      made = catalog;
      break;
    }
    case qvui::kKindSizeName: {
      auto* name = new QVUISizeName(m_instance, this, key, m_entryKind == qvmedia::kTabInsert ? kChoiceStyle : kSizeStyle);
      if (m_entryKind == qvmedia::kTabInsert) name->SetPageSizeFilter(true);
      made = name;
      break;
    }
    case qvui::kKindPageSize: {
      // The booklet's cover size is the sheet of an imposition cover; a
      // driver's print size offers no "same as the page size" of its own.
      const bool noSameSize = m_entryKind != qvmedia::kImposeCover && s->IsDriverHost();
      QVUIPageSize* size = nullptr;
      if (ownSizes) {
        if (noSameSize) qvmedia::RemoveOptionByKeyword(texts, keywords, L"SameAsPageSize");
        size = new QVUIMediaPageSize(m_instance, this, key, texts, keywords, wildcard, kChoiceStyle);
      } else {
        size = new QVUIPageSize(m_instance, this, key, m_entryKind == qvmedia::kTabInsert ? kChoiceStyle : kSizeStyle);
        // The plain control is not given the lists, so the option is left out on the control
        // itself and not removed from `texts` and `keywords` as above.
        if (noSameSize) size->LeaveOutOption(L"SameAsPageSize");
      }
      if (m_entryKind == qvmedia::kImposeCover && size->GetLabelWindow()) {
        String own, cover;
        // Both names must be found and non-empty, or the swap would have nothing to look for or
        // would wipe part of the label. The false passed to Replace limits it to the first
        // occurrence.
        if (s->GetKeyDisplayName(key, own) >= 0 && s->GetKeyDisplayName(L"*ZQBookCoverSize", cover) >= 0 &&
            !own.empty() && !cover.empty()) {
          wxString label = size->GetLabelWindow()->GetLabel();
          label.Replace(own, cover, false);
          size->GetLabelWindow()->SetLabel(label);
        }
      }
      made = size;
      break;
    }
    case qvui::kKindSpin:
      made = new QVUISpinCtrl(m_instance, this, key, kChoiceStyle);
      break;
    default:
      if (kind == qvui::kKindCheckBox && key == L"*ZQMMTabShift") {
        made = new QVUICheckBox(m_instance, this, key, kChoiceStyle);
        break;
      }
      if (key == qvmedia::CoverKey()) {
        // "None" is no print side of a cover.
        qvmedia::RemoveOptionByKeyword(texts, keywords, L"None");
      }
      // Every kind without a case of its own ends up here, including check boxes for keys other
      // than the tab shift.
      made = new QVUIMediaChoice(m_instance, this, key, texts, keywords, wildcard, kChoiceStyle);
      break;
  }
  if (!made) return nullptr;
  if (key == qvmedia::CoverKey() && made->GetLabelWindow()) made->GetLabelWindow()->SetLabel(Translate("Print on"));
  if (s->GetUIManager() && made->GetLabelWindow() && kind != qvui::kKindPaperCatalog) {
    // Sheets, not pages, while every selected job is imposed.
    if (m_owner && m_owner->IsSheetMode()) {
      // Both words become "Sheet", so in English "Page Size" reads "Sheet Size" and "Paper Type"
      // reads "Sheet Type". Catalogs are left out of this relabelling.
      wxString label = made->GetLabelWindow()->GetLabel();
      label.Replace(Translate("Page"), Translate("Sheet"));
      label.Replace(Translate("Paper"), Translate("Sheet"));
      made->GetLabelWindow()->SetLabel(label);
    }
  }
  // Controls() and FindKeyControl see only what is in the container's list, so an unregistered
  // control would be missed by all the later state changes.
  if (m_container) m_container->AddSettingControl(made);
  if (m_inDialog && kind == qvui::kKindPaperCatalog) {
    // A dialog's catalog starts at its first row: the entry's media are not
    // in its list yet, so the job's entry is not looked for there.
    made->SetUpdating(true);
    made->SelectIndex(0);
    made->SetUpdating(false);
  } else {
    made->LoadValue();
  }
  // A value the list does not show leaves the first item chosen.
  if (m_inDialog && made->GetSelectedIndex() < 0 && dynamic_cast<QVUIComboBox*>(made) &&
      kind != qvui::kKindPaperCatalog && kind != qvui::kKindSizeName) {
    made->SetUpdating(true);
    made->SelectIndex(0);
    made->SetUpdating(false);
  }
  return made;
}

// Creates all the controls first and links them in a second pass, because a link needs the id of
// its target, which may come later in the key order. The catalog is filled last, when its links
// and media keys are set.
void QVUIMedia::LayoutControls(const std::vector<String>& keys, bool coverPair) {
  const ZQControlInfo* model = Model();
  m_keys = keys;
  m_count = int(keys.size());
  std::vector<QVUIBase*> controls;
  QVUIBase *catalog = nullptr, *pageSize = nullptr, *sizeName = nullptr;
  for (const String& key : keys) {
    QVUIBase* c = CreateControl(key);
    controls.push_back(c);
    if (!c) continue;
    qvpaint::SetColours(c, kPanelGrey);
    if (c->GetControlKind() == qvui::kKindPaperCatalog) catalog = c;
    if (c->GetControlKind() == qvui::kKindPageSize) pageSize = c;
    if (c->GetControlKind() == qvui::kKindSizeName) sizeName = c;
  }
  const String pageSizeKey = model ? model->GetPageSizeKey() : String(L"*PageSize");
  const std::vector<int> columnOf = qvmedia::PlaceInColumns(keys, pageSizeKey, coverPair);
  wxBoxSizer* columns[2] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
  // Running estimates of how tall each column has grown, used only to line up the two cover
  // controls below.
  int heights[2] = {0, 0};
  QVUIBase* imageX = nullptr;
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] && keys[i] == L"*ZQMMTabImageX") imageX = controls[i];
  // The index where the cover pair begins. The keys before it are laid out in this loop, and the
  // two from it on in the block that follows.
  const std::size_t visited = qvmedia::CoverPairStart(keys, coverPair);
  for (std::size_t i = 0; i < visited; ++i) {
    QVUIBase* c = controls[i];
    if (!c) continue;
    const String& key = keys[i];
    // Every setting a catalog entry may set follows the catalog choice.
    if (catalog && c != catalog && model && (model->IsPaperCatalogMediaKey(key, String()) || key == L"*ZQPrintSize")) {
      // The control is linked to the catalog and, if there is one, to the size name as well, so
      // both ids go into one list.
      wxVector<int> ids;
      ids.push_back(catalog->GetFirstId());
      if (sizeName) ids.push_back(sizeName->GetFirstId());
      c->AddAttributeList(qvmedia::kLinkCatalog, ids);
    }
    // The catalog in turn is linked to the page size, and with a size name also to both, the size
    // name's id first.
    if (c == catalog && pageSize) {
      c->AddAttribute(qvmedia::kLinkPageSize, pageSize->GetFirstId());
      if (sizeName) {
        wxVector<int> ids;
        ids.push_back(sizeName->GetFirstId());
        ids.push_back(pageSize->GetFirstId());
        c->AddAttributeList(qvmedia::kLinkSizeName, ids);
      }
    }
    if (c == pageSize && m_entryKind != qvmedia::kTabInsert) {
      // The page size leaves the columns for a full-width strip at the top. The colour matters
      // beyond looks, as OnPaint uses it to recognise the strip.
      qvpaint::SetColours(c, kBandGrey);
      m_sizer->Add(c, 0, wxLEFT, FromDIP(26));
      m_sizer->Add(0, FromDIP(6));
      continue;
    }
    if (c == catalog)
      if (auto* sorted = dynamic_cast<QVUISortPC*>(c)) sorted->SetMediaKeys(keys);
    if (c == catalog && m_entryKind != qvmedia::kTabInsert) {
      AddMediaRow(c);
      continue;
    }
    // m_mediaRow exists only once the catalog has been placed, so the size name joins that row
    // only if its key comes after the catalog's. Otherwise it goes into a column.
    if (c == sizeName && m_mediaRow) {
      m_mediaRow->Add(c, 0, wxALIGN_CENTER_VERTICAL);
      continue;
    }
    // An image offset without a column of its own is skipped here, since it is placed beside the
    // tab shift.
    if (c == imageX && columnOf[i] < 0) continue;
    const int column = columnOf[i] < 0 ? 0 : columnOf[i];
    columns[column]->Add(0, FromDIP(10));
    heights[column] += 10;
    if (key == L"*ZQMMTabShift" && imageX) {
      // Ties the check box to the offset beside it. The two share one row, and its height is
      // estimated from the offset control plus the 4 above the check box.
      c->AddAttribute(qvmedia::kLinkShow, imageX->GetFirstId());
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->Add(c, 0, wxTOP, FromDIP(4));
      row->Add(imageX);
      columns[column]->Add(row, 0, wxALIGN_RIGHT);
      heights[column] += imageX->GetBestSize().y + 4;
    } else {
      columns[column]->Add(c, 0, wxALIGN_RIGHT);
      heights[column] += c->GetBestSize().y;
    }
  }
  if (visited < keys.size()) {
    // The cover pair: front print side left, back right, below the rest.
    for (int side = 0; side < 2; ++side) {
      QVUIBase* c = controls[visited + std::size_t(side)];
      if (!c) continue;
      const int other = heights[1 - side];
      // The shorter column gets the difference on top of the usual 20, so both headings start
      // level. With heights of 120 and 80 at normal scaling, the left spacer is 20 and the right
      // one 40 + 20 = 60, and both end at 140.
      columns[side]->Add(0, other > heights[side] ? other - heights[side] + FromDIP(20) : FromDIP(20));
      auto* label = MakeKept<wxStaticText>(this, wxID_ANY, Translate(side == 0 ? "Front Cover" : "Back Cover") + Translate(":"));
      wxFont bold = label->GetFont();
      bold.MakeBold();
      label->SetFont(bold);
      // The label is right-aligned like the control, so the border pushes it back to the control's
      // left edge. For a control 200 wide and a label 80 wide it is 200 - 80 + 6 = 126, which
      // starts the label 6 pixels left of the control. A label wider than the control gets no
      // negative border.
      const int border = std::max(0, c->GetBestSize().x - label->GetBestSize().x + FromDIP(6));
      columns[side]->Add(label, 0, wxALIGN_RIGHT | wxRIGHT, border);
      columns[side]->Add(0, FromDIP(6));
      columns[side]->Add(c, 0, wxALIGN_RIGHT | wxBOTTOM, FromDIP(10));
      (side == 0 ? m_frontLabel : m_backLabel) = label;
    }
  }
  auto* grid = new wxFlexGridSizer(2, FromDIP(10), FromDIP(48));
  grid->Add(columns[0]);
  grid->Add(columns[1]);
  m_sizer->Add(grid, 0, wxLEFT | wxRIGHT, FromDIP(16));
  m_sizer->Add(0, FromDIP(10));
  if (m_entryKind == qvmedia::kTabInsert && catalog && sizeName) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(catalog, 0, wxALIGN_RIGHT | wxLEFT, FromDIP(10));
    rows->Add(sizeName, 0, wxALIGN_RIGHT | wxTOP | wxLEFT, FromDIP(10));
    m_sizer->Add(rows, 0, wxLEFT | wxRIGHT, FromDIP(16));
    m_sizer->Add(0, FromDIP(10));
  } else if (m_entryKind == qvmedia::kTabInsert && catalog) {
    m_sizer->Add(catalog, 0, wxLEFT | wxRIGHT, FromDIP(16));
  }
  // The catalog choice fills itself from the entry's media once its links
  // and media keys are in place; its reload tells the dialog the page size.
  if (catalog) catalog->ReloadCatalogOptions();
}

void QVUIMedia::AddMediaRow(QVUIBase* catalog) {
  // Setting m_mediaRow is also the signal by which LayoutControls later puts the size name beside
  // the catalog.
  m_mediaRow = new wxFlexGridSizer(2, FromDIP(10), FromDIP(48));
  if (wxStaticText* label = catalog->GetLabelWindow()) {
    label->SetLabel(Translate("Media") + Translate(":"));
    wxFont bold = label->GetFont();
    bold.MakeBold();
    label->SetFont(bold);
    // A reader calls the choice by the label it stands beside.
    qvui::SetReaderName(catalog->GetInnerControl(), label->GetLabel());
  }
  m_mediaRow->Add(catalog, 0, wxALIGN_CENTER_VERTICAL);
  m_sizer->Add(0, FromDIP(6));
  m_sizer->Add(m_mediaRow, 0, wxLEFT | wxRIGHT, FromDIP(16));
}

namespace {

// The toolkit builds a window's Tab chain from the children that took the
// focus when it was last built: controls enabled since join it only once it
// is built again, which a move in the Tab order asks for (here one that
// keeps the order), for the panel and every window inside it.
void RebuildTabChains(wxWindow* window) {
  const wxWindowList& children = window->GetChildren();
  // Moving the first child before the second needs two children and leaves the order as it was.
  // The move edits the same list `children` refers to, so the loop below starts only after it.
  if (children.size() >= 2) {
    auto it = children.begin();
    wxWindow* first = *it;
    first->MoveBeforeInTabOrder(*++it);
  }
  for (wxWindow* child : children)
    if (!child->IsTopLevel()) RebuildTabChains(child);
}

}  // namespace

void QVUIMedia::RefreshTabChain() { RebuildTabChains(this); }

bool QVUIMedia::EnablePanel(bool on) {
  // The window is enabled before anything else because UpdateCatalogControlState reads
  // IsEnabled(). All items are switched on next and the catalog corrected last; the other way
  // round, the loop would undo that correction. When enabling, the result is the answer of that
  // last call and not `changed`.
  const bool changed = Enable(on);
  if (!on) return changed;
  for (QVUIBase* c : Controls()) {
    c->EnableItems(true);
    c->Refresh();
  }
  RefreshTabChain();
  return UpdateCatalogControlState();
}

void QVUIMedia::UpdateCatalogKeyControls() {
  const ZQControlInfo* model = Model();
  QVUISession* s = Session();
  if (!model || !s || !model->IsConfigModeOn()) return;
  QVUIBase* catalog = FindKeyControl(L"*ZQPCMID", 0);
  if (!catalog) return;
  String id;
  ReadMediaControlValue(catalog, id);
  // An empty id, "-1" and "*" all mean that no catalog entry is chosen.
  const bool chosen = !id.empty() && id != L"-1" && id != L"*";
  const bool readOnly = s->IsAnySelectedJobReadOnly();
  std::vector<String> keys;
  ZQControlInfo::GetPaperCatalogKeys(keys);
  for (const String& key : keys) {
    if (key == model->GetPageSizeKey()) continue;
    QVUIBase* c = FindKeyControl(key, 0);
    if (!c) continue;
    // The size name works the opposite way to the other keys: it needs a chosen entry, while the
    // others are disabled by one if the model asks for both conditions. With an entry chosen and
    // both true, the size name is on and the rest off; with none chosen, the size name is off and
    // the rest on. The page size was skipped above.
    bool enable = key == L"*ZQSizeName"
                      ? chosen
                      : !(chosen && model->IsStoredOptionNotNo() && model->DisableMediaKeysWhenPCSelected());
    // A read-only job among the selected ones overrides whatever was worked out above.
    if (readOnly) enable = false;
    c->EnableItems(enable);
    c->Refresh();
  }
}

bool QVUIMedia::UpdateCatalogControlState() {
  const ZQControlInfo* model = Model();
  if (!model) return false;
  // Cross processing counts only if the model has the trimmer control and the catalog has at least
  // one entry.
  const bool cross = model->FindControl(L"*ZQTrimmerCrossProcess") != nullptr && model->GetPaperCatalogCount() != 0;
  String crossValue;
  if (cross) model->GetCurrentValue(L"*ZQTrimmerCrossProcess", crossValue);
  if (QVUIBase* catalog = FindKeyControl(L"*ZQPCMID", 0)) {
    if (cross) {
      // With cross processing present, a value other than "True" leaves the catalog in the state
      // it has. Without it, the catalog needs both the model's consent and an enabled panel.
      if (crossValue == L"True") catalog->EnableItems(true);
    } else {
      bool enabled = true;
      model->IsEnabled(L"*ZQPCMID", enabled);
      catalog->EnableItems(enabled && IsEnabled());
    }
    catalog->Refresh();
  }
  // In this mode the page size is opened together with the catalog, whatever state it was in.
  if (cross && crossValue == L"True")
    if (QVUIBase* size = FindKeyControl(model->GetPageSizeKey(), 0)) {
      size->EnableItems(true);
      size->Refresh();
    }
  return false;
}

void QVUIMedia::EnableCatalogKeyControls() {
  const ZQControlInfo* model = Model();
  if (!model || !model->IsConfigModeOn()) return;
  std::vector<String> keys;
  ZQControlInfo::GetPaperCatalogKeys(keys);
  for (const String& key : keys) {
    QVUIBase* c = FindKeyControl(key, 0);
    if (!c) continue;
    // A page size whose inner control is disabled stays that way; the other catalog keys are
    // enabled regardless of their present state.
    if (key == model->GetPageSizeKey() && c->GetInnerControl() && !c->GetInnerControl()->IsEnabled()) continue;
    c->EnableItems(true);
    c->Refresh();
  }
}

bool QVUIMedia::SetCoverControlsState(bool on, bool showMode) {
  bool changed = false;
  // Applies one of two separate changes: in show mode only the visibility, otherwise only the
  // enabled state. Each compares before it sets, so `changed` tells whether any window really
  // differed. A missing window is ignored.
  auto treat = [&](wxWindow* w) {
    if (!w) return;
    if (showMode) {
      if (w->IsShown() != on) changed = true;
      w->Show(on);
    } else if (auto* c = dynamic_cast<QVUIBase*>(w)) {
      if (c->IsEnabled() != on) changed = true;
      // A settings control needs both calls, one for the items inside it and one for the window
      // itself.
      c->EnableItems(on);
      c->Enable(on);
    } else {
      if (w->IsEnabled() != on) changed = true;
      w->Enable(on);
    }
  };
  treat(FindKeyControl(qvmedia::CoverKey(), 0));
  // The front label exists only when LayoutControls built a cover pair, so it tells whether there
  // is a second control with the same key.
  if (m_frontLabel) {
    treat(FindKeyControl(qvmedia::CoverKey(), 1));
    treat(m_frontLabel);
  }
  treat(m_backLabel);
  return changed;
}

bool QVUIMedia::ApplyCoverState(int state, bool back) {
  const ZQControlInfo* model = Model();
  // State 1 enables the cover controls if the panel is enabled, 0 or less disables them, and 2
  // hides them, since `on` is then false and the call below works in show mode.
  const bool on = state == 1 && IsEnabled();
  bool result = SetCoverControlsState(on, state == 2);
  if (!model) return result;
  for (QVUIBase* c : Controls()) {
    if (!model->FindControl(String(c->GetKey()))) continue;
    result = true;
    // Keys that a blank insert also edits, and the cover tray, keep their values and follow the
    // panel's state even when the cover is off.
    const bool keep = (m_owner && m_owner->IsBlankInsertKey(c->GetKey())) || c->GetKey() == L"*ZQBookCoverTray";
    // With the cover off, the remaining controls go back to a starting value before they are
    // disabled: the print side to the one `back` names, the others to their first row.
    if (state <= 0 && !keep) {
      if (c->GetKey() == qvmedia::CoverKey())
        c->ApplyValueText(back ? L"PrintBack" : L"PrintFront");
      else
        c->SelectIndex(0);
      c->EnableItems(false);
    } else {
      c->EnableItems(IsEnabled());
    }
  }
  // Enabling items changes which windows can take the focus, so the Tab chain is rebuilt after the
  // loop.
  RefreshTabChain();
  return result;
}

void QVUIMedia::SetSecondCoverValue(const std::vector<StringPair>& values) {
  if (values.empty()) return;
  // The last value of the list goes to the second cover control. Panels without a cover pair have
  // none, and nothing happens.
  if (QVUIBase* second = FindKeyControl(qvmedia::CoverKey(), 1)) second->ApplyValueText(values.back().value);
}

void QVUIMedia::OnPaint(wxPaintEvent&) {
  // The paint context is created before any test because a paint handler must create one even if
  // it draws nothing.
  wxPaintDC dc(this);
  const ZQControlInfo* model = Model();
  const int width = GetClientSize().x;
  if (QVUIBase* size = model ? FindKeyControl(model->GetPageSizeKey(), 0) : nullptr) {
    // The band is drawn only for a page size that LayoutControls placed on the strip, a direct
    // child in the band colour. A control 30 high gives a band of 42 with the line at y = 42.
    if (size->GetParent() == this && size->GetBackgroundColour() == kBandGrey) {
      const int h = size->GetSize().y + 12;
      dc.SetBrush(wxBrush(kBandGrey));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(0, 0, width, h);
      dc.SetPen(wxPen(kLineGrey, 1));
      dc.DrawLine(0, h, width, h);
    }
  }
  // The line above the cover pair goes away with its label, so hiding the cover controls leaves no
  // stray rule.
  if (m_frontLabel && m_frontLabel->IsShown()) {
    dc.SetPen(wxPen(kLineGrey, 1));
    const int y = m_frontLabel->GetPosition().y - 6;
    dc.DrawLine(0, y, width, y);
  }
}

/*
 * Carries out UI automation requests by finding a setting or control through its visible text,
 * then focusing, reading, changing, listing or pressing it. Respond decodes the block, settles the
 * answer path and fills a Call that the operations share. Two searches serve them: FindSettingKey
 * asks the model for a key by display name, and FindControlWindow walks the windows of the current
 * page, so the group's tab has to be selected before it runs. Results and errors go into an
 * AnswerDocument at the resolved path, and an empty path means that nothing is written.
 */
#include "quillset/ui/jobview/AutomationResponder.h"

#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/registry/QVLocalFiles.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/ComboEx.h"
#include "quillset/uibase/controls/SpinCtrl.h"

#include <gtk/gtk.h>

namespace {

using qvauto::AnswerDocument;

// The model's credential rule: a value that is never written into an answer.
bool IsPasswordSetting(const ZQControlInfo* model, const String& key) {
  // Without a model or a key the answer is false, so ReadCurrentSelection also asks
  // IsPasswordField about the window.
  return model && !key.empty() && model->IsCredential(key);
}

bool IsPasswordField(wxWindow* window) {
  auto* text = dynamic_cast<wxTextCtrl*>(window);
  return text && text->HasFlag(wxTE_PASSWORD);
}

// The most characters the field takes: its setting's length limit, else the
// entry's own; 0 for no limit.
uint32_t FieldLimit(const ZQControlInfo* model, const String& key, wxTextCtrl& text) {
  // A multi-line text is not a GtkEntry, so only the setting's limit counts for it.
  uint32_t limit = model && !key.empty() ? model->GetNoteMaxLength(key) : 0;
  GtkWidget* widget = text.IsMultiLine() ? nullptr : text.GetConnectWidget();
  const int entry = widget && GTK_IS_ENTRY(widget) ? gtk_entry_get_max_length(GTK_ENTRY(widget)) : 0;
  // The smaller limit wins, and 0 never beats a real one: 40 from the setting and 32 from the
  // entry give 32, as do 0 and 32.
  if (entry > 0 && (limit == 0 || static_cast<uint32_t>(entry) < limit)) limit = static_cast<uint32_t>(entry);
  return limit;
}

// The options of the setting that are available now: (display text, keyword).
std::vector<StringPair> AvailableOptions(const ZQControlInfo& model, const String& key) {
  std::vector<String> keys, texts;
  model.GetOptionKeys(key, keys);
  model.GetOptionDisplayTexts(key, texts);
  std::vector<StringPair> out;
  for (size_t i = 0; i < keys.size(); ++i) {
    bool available = true;
    // An option is dropped only when the query succeeds and says no; if the query fails, the
    // option stays in.
    if (model.IsOptionAvailable(key, keys[i], available) >= 0 && !available) continue;
    // When there are fewer texts than keys, the keyword stands in for the missing text.
    out.emplace_back(i < texts.size() ? texts[i] : keys[i], keys[i]);
  }
  return out;
}

void AddOptions(AnswerDocument& doc, wxXmlNode* parent, const std::vector<StringPair>& options) {
  // In these pairs the key member holds the display text and the value member the keyword, so they
  // go out crosswise as Name and Key.
  for (const StringPair& o : options) doc.AddElement(parent, {{L"Name", o.key}, {L"Key", o.value}}, L"Option");
}

// The window's current value by its kind; false when the kind reads none.
bool ReadWindowValue(wxWindow* window, String& value) {
  // The window's name picks the branch and the cast then checks the class. If the two disagree,
  // nothing is read.
  const String kind = window->GetName();
  if (kind == L"comboBox") {
    auto* combo = dynamic_cast<ComboBoxEx*>(window);
    ComboBoxItem* item = combo ? combo->GetItemObject(combo->GetSelection()) : nullptr;
    if (!item) return false;
    value = item->GetName();
    return true;
  }
  if (kind == L"choice") {
    // The widget library's owner-drawn combo box (its entry is drawn, not a field).
    auto* box = dynamic_cast<CNComboBoxBase*>(window);
    if (!box || box->GetSelectionIndex() < 0) return false;
    value = box->GetStringSelection();
    return true;
  }
  if (kind == L"text") {
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    if (!text) return false;
    // Masked already here, so the real text of a password field is never copied out of the window.
    value = text->HasFlag(wxTE_PASSWORD) ? String(qvauto::kMaskedValue) : String(text->GetValue());
    return true;
  }
  if (kind == L"button") {
    value = window->GetLabel();
    return true;
  }
  if (kind == L"radioButton") {
    auto* radio = dynamic_cast<wxRadioButton*>(window);
    if (!radio) return false;
    value = radio->GetValue() ? L"true" : L"false";
    return true;
  }
  if (kind == L"check") {
    auto* check = dynamic_cast<wxCheckBox*>(window);
    if (!check) return false;
    value = check->GetValue() ? L"true" : L"false";
    return true;
  }
  if (kind == L"wxSpinCtrl") {
    auto* spin = dynamic_cast<CNSpinCtrl*>(window);
    if (!spin) return false;
    value = spin->lastValidText;
    return true;
  }
  // "listCtrl" names report lists here, which are no lists of items: like
  // any other kind, nothing is read.
  return false;
}

}  // namespace

// Made on the first call and shared by every request, along with the search state that Walk keeps
// in its members.
JobViewAutomationResponder& GetJobViewAutomationResponder() {
  static JobViewAutomationResponder responder;
  return responder;
}

void JobViewAutomationResponder::HandleAutomationRequest(QVSessionFrame* frame, const std::vector<std::uint8_t>& request) {
  Respond(frame, request.data(), request.size());
}

// The earlier answer is removed before the operation is looked at, so a request that fails or is
// unknown does not leave old results behind, unless it asked to keep the file.
int JobViewAutomationResponder::Respond(QVSessionFrame* sessionFrame, const uint8_t* data, size_t size) {
  qvauto::Request request;
  if (!qvauto::ParseRequest(data, size, request)) return 0;
  Call call;
  // Null for a null frame or for one of another class, so each path tests it before use.
  call.frame = dynamic_cast<QVFrameBase*>(sessionFrame);
  call.path = qvauto::SplitControlPath(request.controlPath);
  call.labelKey = qvauto::LabelKey(call.path.label);
  call.value = request.value;
  // Answers go only to a plain name in the private folder; nothing else is
  // deleted or written.
  call.answer = qvauto::ResolveAnswerPath(qvfiles::GetUserDataFolder(), request.answerPath);
  // With keepAnswerFile set the file stays, and AnswerDocument reads it back and appends, so
  // several requests can collect their results in one document.
  if (!request.keepAnswerFile) qvauto::RemoveAnswerFile(call.answer);
  // Leaves before the checks below, which FocusControl therefore makes itself.
  if (request.operation == qvauto::kFocusControl) return FocusControl(call);
  // A number outside 0 to 5, such as -1 or 6, returns 1 and does nothing more.
  if (request.operation < qvauto::kFocusControl || request.operation > qvauto::kPressButton) return 1;
  // Only the full window has a tab container, and through it the session.
  if (!call.frame || !call.frame->GetGroupContainer()) return 0;
  call.session = GetUISession(call.frame->GetSessionIndex());
  if (!call.session || !call.session->GetControlInfo()) return 0;
  switch (request.operation) {
    case qvauto::kReadCurrentSelection: return ReadCurrentSelection(call);
    case qvauto::kSetControlValue: return SetControlValue(call);
    case qvauto::kListControlOptions: return ListControlOptions(call);
    case qvauto::kListGroupControls: return ListGroupControls(call);
    // Returns 1 whatever PressButton reports; a control that was not found shows only in the error
    // answer.
    default: PressButton(call); return 1;
  }
}

// Matches the group part of the path exactly against each visible group's value and returns the
// first match's key, or an empty text.
String JobViewAutomationResponder::FindGroupKey(const Call& call) const {
  const ZQControlInfo* model = call.session ? call.session->GetControlInfo() : nullptr;
  if (!model || !call.frame) return String();
  std::vector<StringPair> groups;
  model->GetVisibleGroups(groups, true);
  for (const StringPair& g : groups)
    if (g.value == call.path.group) return g.key;
  return String();
}

// Looks in the named subgroup first, so that a label used in several subgroups leads to the right
// setting, and then in the whole group. Both results are empty or partly filled on failure: the
// group may be found while the key is not.
void JobViewAutomationResponder::FindSettingKey(const Call& call, String& group, String& key) const {
  group.clear();
  key.clear();
  const ZQControlInfo* model = call.session ? call.session->GetControlInfo() : nullptr;
  if (!model || !call.frame) return;
  group = FindGroupKey(call);
  auto text = [&](const String& k) {
    String t;
    call.session->GetKeyDisplayName(k, t);
    return t;
  };
  std::vector<StringPair> subGroups;
  model->GetSubGroups(group, subGroups);
  for (const StringPair& sub : subGroups) {
    if (sub.value != call.path.subGroup) continue;
    std::vector<String> keys;
    model->GetSubGroupKeys(group, sub.key, keys);
    // Compared with the label without its colons, so "Copies:" on screen finds a setting named
    // "Copies".
    for (const String& k : keys)
      if (text(k) == call.labelKey) {
        key = k;
        return;
      }
    // Only the first subgroup of that name is searched; after it the whole group gets its turn.
    break;
  }
  std::vector<String> keys;
  model->GetGroupKeys(group, keys, false);
  for (const String& k : keys)
    if (text(k) == call.labelKey) {
      key = k;
      return;
    }
}

// Returns the tab's index, or a negative number when there is none. The tab shown then stays in
// front, and a window search that follows runs over that page.
int JobViewAutomationResponder::BringGroupToFront(const Call& call, const String& group) const {
  if (!call.frame || group.empty()) return -1;
  const int index = call.frame->FindTabIndex(group);
  if (index >= 0) call.frame->SelectTab(index);
  return index;
}

// Goes depth first and tests each child before its descendants, so the first match in window order
// wins. In child window mode a match counts only after a window named "dialog" has been met, and
// m_dialogSeen is a member so that this carries over between the levels of recursion.
wxWindow* JobViewAutomationResponder::Walk(wxWindow* parent, const String& label) {
  for (wxWindow* child : parent->GetChildren()) {
    const String kind = child->GetName();
    if (m_childWindowMode && kind == L"dialog") m_dialogSeen = true;
    // A group box may bear the same title as a control, so it is never the match itself, but its
    // children are still searched.
    if (child->GetLabel() == label && kind != L"groupBox") {
      if (!m_childWindowMode) return child;
      if (m_dialogSeen) {
        m_dialogSeen = false;
        return child;
      }
      // Passed over together with everything inside it, as no dialog has been met so far.
      continue;
    }
    if (wxWindow* found = Walk(child, label)) return found;
  }
  return nullptr;
}

wxWindow* JobViewAutomationResponder::FindControlWindow(QVFrameBase& frame, const String& label, const String& flag) {
  // Both members are set afresh here, because an earlier search can leave them set.
  m_childWindowMode = flag == L"OnChild";
  m_dialogSeen = false;
  QVGroupPanel* page = frame.GetCurrentPage();
  if (!page) return nullptr;
  wxWindow* match = Walk(page, label);
  if (!match) return nullptr;
  // A button or check box carries its own label and is the control already; only a static text
  // needs the search below.
  if (match->GetName() != L"staticText") {
    match->SetFocus();
    return match;
  }
  // A label: its control follows it among its parent's children. The lock
  // and show icons that sit beside a setting's label are the label's, not
  // its control.
  wxWindow* parent = match->GetParent();
  if (!parent) return match;
  bool marked = false;
  for (wxWindow* child : parent->GetChildren()) {
    if (!marked) {
      // The label marks the spot and the siblings after it are the candidates. With a label, a
      // lock icon and a panel holding one combo box, the icon is skipped and the combo box is
      // returned.
      marked = child->GetLabel().Contains(label);
      continue;
    }
    if (dynamic_cast<CNBitmapCheckBox*>(child)) continue;
    if (child->GetName().Contains(L"panel")) {
      // A panel with a single child is taken as a wrapper around the control, and that child gets
      // the focus.
      if (child->GetChildren().size() == 1) {
        wxWindow* control = child->GetChildren().front();
        control->SetFocus();
        return control;
      }
      // A panel with no child or several gives no clear control, so the scan starts over and looks
      // for another sibling with the label's text.
      marked = false;
      continue;
    }
    child->SetFocus();
    return child;
  }
  // No control follows, so the label itself is returned; ReadWindowValue reads nothing from a
  // static text, and the caller reports an error.
  return match;
}

// The order matters: the group found with the key selects the tab, and only then does the walk see
// the right page. Callers must have checked call.frame, which is used here without a test.
wxWindow* JobViewAutomationResponder::ShowControl(const Call& call, const String& flag, String& group, String& key) {
  FindSettingKey(call, group, key);
  BringGroupToFront(call, group);
  return FindControlWindow(*call.frame, call.path.label, flag);
}

int JobViewAutomationResponder::FocusControl(Call& call) {
  if (!call.frame || !call.frame->GetGroupContainer()) return 0;
  call.session = GetUISession(call.frame->GetSessionIndex());
  if (!call.session || !call.session->GetControlInfo()) return 0;
  String group, key;
  // The "OnChild" flag is looked for in the second part of the path here, while the other
  // operations take it from the first.
  ShowControl(call, call.path.subGroup, group, key);
  return 1;
}

int JobViewAutomationResponder::ReadCurrentSelection(Call& call) {
  String group, key;
  wxWindow* window = ShowControl(call, call.path.group, group, key);
  String value;
  if (!window || !ReadWindowValue(window, value)) {
    qvauto::WriteErrorAnswer(call.answer, call.path.label);
    return 0;
  }
  // Either sign is enough: the key covers a credential shown in an ordinary field, and the
  // window's style covers a password field whose key was not found.
  if (IsPasswordSetting(call.session->GetControlInfo(), key) || IsPasswordField(window)) value = qvauto::kMaskedValue;
  // The tab and focus have changed by now, so the request counts as done even though there is
  // nowhere to write.
  if (call.answer.empty()) return 1;
  AnswerDocument doc(call.answer);
  wxXmlNode* g = doc.AddElement(doc.Root(), {{L"Name", call.path.group}, {L"Key", group}});
  doc.AddElement(g, {{L"Name", call.path.label}, {L"Key", key}, {L"CurrentSelection", value}});
  doc.Save();
  return 1;
}

// Works on the window rather than the model, so the setting changes through the same events that
// the person's own input would raise. A missing window gives an error answer and 0.
int JobViewAutomationResponder::SetControlValue(Call& call) {
  BringGroupToFront(call, FindGroupKey(call));
  wxWindow* window = FindControlWindow(*call.frame, call.path.label, call.path.group);
  if (!window) {
    qvauto::WriteErrorAnswer(call.answer, call.path.label);
    return 0;
  }
  const String kind = window->GetName();
  const String& value = call.value;
  if (kind == L"comboBox") {
    auto* combo = dynamic_cast<ComboBoxEx*>(window);
    for (int i = 0; combo && i < static_cast<int>(combo->GetCount()); ++i) {
      ComboBoxItem* item = combo->GetItemObject(i);
      if (!item) break;
      if (item->GetName() != value) continue;
      // Handled as the user's accepted choice, before this returns.
      combo->SetSelection(i);
      wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
      chosen.SetEventObject(combo);
      chosen.SetInt(i);
      chosen.SetString(combo->GetString(static_cast<unsigned>(i)));
      combo->HandleWindowEvent(chosen);
      break;
    }
    return 1;
  }
  CNComboBoxBase* box = kind == L"choice" ? dynamic_cast<CNComboBoxBase*>(window) : nullptr;
  // The entry field inside a combo box is also named "text"; its parent shows that the choice has
  // to be made in the box.
  if (!box && kind == L"text") box = dynamic_cast<CNComboBoxBase*>(window->GetParent());
  if (box) {
    // The item of that text chosen; its setting control takes the change
    // from the queued text event, as from the user's pick.
    const int index = box->FindString(value);
    if (index >= 0) box->SetSelection(index);
    if (wxWindow* parent = box->GetParent()) {
      // QueueEvent takes ownership, so the event is made with new and not deleted here.
      auto* changed = new wxCommandEvent(wxEVT_TEXT, box->GetId());
      changed->SetEventObject(box);
      parent->GetEventHandler()->QueueEvent(changed);
    }
    return 1;
  }
  if (kind == L"text") {
    if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
      // A value longer than the field takes is refused whole, before the
      // field sees any of it.
      String group, key;
      FindSettingKey(call, group, key);
      const uint32_t limit = FieldLimit(call.session->GetControlInfo(), key, *text);
      // With a limit of 8, a value of 9 characters is refused and one of 8 goes in. A limit of 0
      // lets any length through.
      if (limit > 0 && value.length() > limit) {
        qvauto::WriteErrorAnswer(call.answer, call.path.label);
        return 0;
      }
      text->SetValue(value);  // raises the field's text event
      return 1;
    }
  }
  // A button has no value to set, so it is left unpressed.
  if (kind == L"button") return 1;
  if (kind == L"check") {
    if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
      // A click, as the user's; "true" or "false" that the box shows already
      // is no click (a click would undo what was asked).
      if ((value == L"true" && check->GetValue()) || (value == L"false" && !check->GetValue())) return 1;
      // Any other text, an empty one included, toggles the box.
      check->SetValue(!check->GetValue());
      wxCommandEvent clicked(wxEVT_CHECKBOX, check->GetId());
      clicked.SetEventObject(check);
      clicked.SetInt(check->GetValue() ? 1 : 0);
      check->HandleWindowEvent(clicked);
      return 1;
    }
  }
  if (kind == L"radioButton") {
    if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
      if (value == L"false" && !radio->GetValue()) return 1;
      if (radio->GetValue()) return 1;  // a set radio button stays set when clicked
      // Raises no event by itself, so the click is sent by hand to let the setting follow.
      radio->SetValue(true);
      wxCommandEvent clicked(wxEVT_RADIOBUTTON, radio->GetId());
      clicked.SetEventObject(radio);
      clicked.SetInt(1);
      radio->HandleWindowEvent(clicked);
      return 1;
    }
  }
  if (kind == L"wxSpinCtrl") {
    if (auto* spin = dynamic_cast<CNSpinCtrl*>(window)) {
      spin->SetValueText(value);
      if (wxWindow* parent = spin->GetParent()) {
        // Queued at the parent, so the change is taken up only after this request has returned.
        auto* changed = new wxSpinEvent(wxEVT_SPINCTRL, spin->GetId());
        changed->SetEventObject(spin);
        parent->GetEventHandler()->QueueEvent(changed);
      }
      return 1;
    }
  }
  // Reached by kinds without a branch above and by windows whose class does not fit their name.
  qvauto::WriteErrorAnswer(call.answer, call.path.label);
  return 0;
}

// Asks the model alone, so neither the tab nor the focus changes. An unknown setting gives 0, and
// a hidden one gives 1 without any answer being written.
int JobViewAutomationResponder::ListControlOptions(Call& call) {
  String group, key;
  FindSettingKey(call, group, key);
  const ZQControlInfo& model = *call.session->GetControlInfo();
  if (key.empty() || !model.FindControl(key)) return 0;
  if (model.IsHiddenInDriverUI(key)) return 1;
  if (call.answer.empty()) return 1;
  AnswerDocument doc(call.answer);
  wxXmlNode* g = doc.AddElement(doc.Root(), {{L"Name", call.path.group}, {L"Key", group}});
  wxXmlNode* c = doc.AddElement(g, {{L"Name", call.path.label}, {L"Key", key}});
  AddOptions(doc, c, AvailableOptions(model, key));
  doc.Save();
  return 1;
}

// Lists what the model holds for the group, whether or not its tab has been opened. An unknown
// group still gets its element, with an empty Key and no settings.
int JobViewAutomationResponder::ListGroupControls(Call& call) {
  const String group = FindGroupKey(call);
  const ZQControlInfo& model = *call.session->GetControlInfo();
  std::vector<String> keys;
  if (!group.empty()) model.GetGroupKeys(group, keys, false);
  if (call.answer.empty()) return 1;
  AnswerDocument doc(call.answer);
  wxXmlNode* g = doc.AddElement(doc.Root(), {{L"Name", call.path.group}, {L"Key", group}});
  // An element without attributes stands ahead of the settings, so the first setting is the
  // group's second element.
  doc.AddElement(g, {});
  for (const String& key : keys) {
    String text, value, display;
    call.session->GetKeyDisplayName(key, text);
    model.GetCurrentValue(key, value);
    // A key without a control, or whose value cannot be turned into display text, is left out of
    // the list.
    if (!model.FindControl(key) || model.ValueToDisplay(key, value, display) < 0) continue;
    if (IsPasswordSetting(&model, key)) display = qvauto::kMaskedValue;
    // The attribute is called DefaultValue but carries the current value, read above with
    // GetCurrentValue.
    wxXmlNode* s = doc.AddElement(g, {{L"Name", text}, {L"Key", key}, {L"DefaultValue", display}});
    AddOptions(doc, s, AvailableOptions(model, key));
  }
  doc.Save();
  return 1;
}

int JobViewAutomationResponder::PressButton(Call& call) {
  String group, key;
  wxWindow* window = ShowControl(call, call.path.group, group, key);
  if (!window) {
    qvauto::WriteErrorAnswer(call.answer, call.path.label);
    return 0;
  }
  // Anything but a button has only been brought to the front and given the focus.
  if (window->GetName() != L"button") return 1;
  // Queued at the button: it is pressed after this request returns, and a
  // button gone by then is pressed no more.
  auto* pressed = new wxCommandEvent(wxEVT_BUTTON, window->GetId());
  pressed->SetEventObject(window);
  window->GetEventHandler()->QueueEvent(pressed);
  return 1;
}

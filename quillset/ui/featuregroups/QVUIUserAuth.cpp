#include "quillset/ui/featuregroups/QVUIUserAuth.h"

#include <vector>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "platform/os/Settings.h"
#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIFields.h"
#include "quillset/uibase/controls/KeptSize.h"

using namespace qvfeature;

namespace {

const wchar_t* const kWindowsKey = L"*QVUserAuthWindows";
const wchar_t* const kGuestKey = L"*QVUserAuthGuest";
const wchar_t* const kNameKey = L"*ZQUserAuthName";
const wchar_t* const kPasswordKey = L"*ZQUserAuthPwd";
const wchar_t* const kThirdPartyKey = L"*ZQAllow3rdPartyUserAuth";

qv::Seam<LoggedOnAccountSource>& AccountSource() {
  static qv::Seam<LoggedOnAccountSource> source;
  return source;
}

}  // namespace

LoggedOnAccountSource SetLoggedOnAccountSource(LoggedOnAccountSource source) {
  return AccountSource().Set(std::move(source));
}

String ReadLoggedOnAccount() {
  String name;
  if (AccountSource())
    name = AccountSource()();
  else
    name = LoggedOnAccountName(qvos::ReadSystemSetting(L"/Quillset/UserAuth/Domain"), wxGetUserId(), wxGetUserName());
  // The account name has room for 255 characters.
  return name.Left(255);
}

String ReadWindowsLoginPassword() { return qvos::ReadSystemSetting(L"/Quillset/UserAuth/WindowsLoginPassword"); }

QVUIUserAuth::QVUIUserAuth(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  QVUISession* session = GetSession();
  auto kind = [session](const String& key) {
    return session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0u;
  };
  auto make = [&](const String& key) -> QVUIBase* {
    const ZQControlInfo* model = GetModel();
    if (!model || !model->FindControl(key)) return nullptr;
    QVUIBase* control = CreateAuthControl(this, key, kind(key));
    if (!control) return nullptr;
    Register(control);
    control->LoadValue();
    return control;
  };
  wxBoxSizer* main = GetMainSizer();
  const int border = FromDIP(16);
  auto* prompt = new wxBoxSizer(wxHORIZONTAL);
  const wxBitmap& picture = GetBuiltinImages().GetBitmap(46);
  if (picture.IsOk())
    prompt->Add(new wxStaticBitmap(this, wxID_ANY, picture, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
                wxALIGN_TOP | wxRIGHT, FromDIP(6));
  auto* text = MakeKept<wxStaticText>(this, wxID_ANY,
                                SignInPrompt(Translate(L"Please choose Windows login if you are already logged on\nor "
                                                       L"type in your domain\\username and password or select\nI'm a "
                                                       L"Guest.")));
  text->SetFont(GetFont());
  prompt->Add(text, 0, wxALIGN_CENTER_VERTICAL);
  main->Add(prompt, 0, wxLEFT | wxTOP | wxBOTTOM, border);
  if (QVUIBase* windows = make(kWindowsKey)) {
    m_choiceIds.push_back(windows->GetId());
    main->Add(windows, 0, wxLEFT | wxBOTTOM, border);
  } else {
    m_choiceIds.push_back(-1);
  }
  auto* box = new wxBoxSizer(wxVERTICAL);
  QVUIBase* password = nullptr;
  for (const String& key : keys) {
    if (key == kNameKey && m_nameId == -1) {
      if (QVUIBase* c = make(key)) {
        box->Add(c, 0, wxLEFT, border);
        box->AddSpacer(FromDIP(10));
        m_nameId = c->GetId();
      }
    } else if (key == kPasswordKey && !password) {
      password = make(key);
      if (password) m_passwordId = password->GetId();
    }
  }
  if (password) box->Add(password, 0, wxLEFT, border);
  box->AddSpacer(FromDIP(10));
  // The Validate row: room for a state icon, then the button.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const wxSize icon = QVBuiltinImages::GetIconSize();
  row->Add(icon.x + 2, icon.y + 2, 0, wxRIGHT, FromDIP(6));
  wxString label = Translate(L"Validate");
  label = label == L"Validate" ? wxString(L"&Validate") : label;
  auto* validate = new QVUIButtonPanel(GetInstance(), this, label, wxBitmap(), L"validate");
  Register(validate);
  m_validateId = validate->GetId();
  row->Add(validate, 0, wxALIGN_CENTER_VERTICAL);
  box->Add(row, 0, wxLEFT, border);
  main->Add(box, 0);
  main->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(600), -1), wxLI_HORIZONTAL,
                             "staticLine"),
            0, wxALL, border);
  if (QVUIBase* guest = make(kGuestKey)) {
    m_choiceIds.push_back(guest->GetId());
    main->Add(guest, 0, wxLEFT | wxBOTTOM, border);
  } else {
    m_choiceIds.push_back(-1);
  }
  if (QVUIBase* windows = GetWindowsLoginControl()) windows->AddAttributeList(kWindowsLogin, wxVector<int>(1, -1));
  if (QVUIBase* guest = GetGuestControl()) guest->AddAttributeList(kGuest, wxVector<int>(1, -1));
  main->Fit(this);
}

QVUIBase* QVUIUserAuth::CreateAuthControl(wxWindow* parent, const String& key, uint32_t kind) {
  const int instance = GetInstance();
  switch (kind) {
    case qvui::kKindCheckBox:
      return new QVUICheckBox(instance, parent, key, qvui::kStyleNoLabel | qvui::kStyleItemBitmap);
    case qvui::kKindEditText:
      if (key.CmpNoCase(L"*ZQDSPassword") == 0)
        return new QVDocumentServerPwdTextCtrl(instance, parent, key, qvui::kStyleItemBitmap);
      return new QVUIEditText(instance, parent, key, qvui::kStyleItemBitmap);
    case kKindWideEditText:
      return new QVUIEditText(instance, parent, key, kStyleWidthFromLength | qvui::kStyleItemBitmap);
    default: return nullptr;
  }
}

QVUIBase* QVUIUserAuth::ById(int id) {
  if (id == -1) return nullptr;
  for (QVUIBase* c : Controls())
    if (c->GetId() == id) return c;
  return nullptr;
}

bool QVUIUserAuth::IsVKR() const {
  QVUISession* session = GetSession();
  return session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR;
}

bool QVUIUserAuth::IsChecked(QVUIBase* control) const {
  auto* check = dynamic_cast<QVUICheckBox*>(control);
  return check && check->GetCheckBox()->IsChecked();
}

void QVUIUserAuth::EnableOne(QVUIBase* control, bool on) {
  if (control) EnableControl(control, on);
}

void QVUIUserAuth::ShowAndCommit(QVUIBase* control, const String& value) {
  if (!control) return;
  control->ApplyValueText(value);
  if (ContainsControl(control))
    CommitControl(control);
  else
    control->CommitValue();
}

// ---- the rules ---------------------------------------------------------------------
void QVUIUserAuth::ThirdPartyRule(QVUIBase* thirdParty) {
  const ZQControlInfo* model = GetModel();
  if (!thirdParty || !model) return;
  String value;
  model->GetCurrentValue(kThirdPartyKey, value);
  const bool on = IsThirdPartyAuthOn(value);
  QVUIBase* windows = GetWindowsLoginControl();
  QVUIBase* guest = GetGuestControl();
  QVUIBase* validate = GetValidateControl();
  if (IsChecked(windows)) {
    if (on) {
      ShowAndCommit(thirdParty, L"False");
      thirdParty->LoadValue();
    } else {
      ShowAndCommit(guest, L"False");
      EnableOne(guest, true);
      EnableOne(windows, true);
      EnableOne(validate, true);
      EnableOne(GetPasswordControl(), true);
    }
    return;
  }
  if (!on) {
    EnableOne(guest, true);
    EnableOne(GetNameControl(), true);
    EnableOne(GetPasswordControl(), true);
    return;
  }
  String guestValue;
  if (guest) model->GetCurrentValue(guest->GetKey(), guestValue);
  if (guestValue.CmpNoCase(L"True") == 0) {
    ShowAndCommit(guest, L"True");
    EnableOne(guest, true);
    EnableOne(validate, false);
    EnableOne(windows, true);
    EnableOne(GetNameControl(), false);
    EnableOne(GetPasswordControl(), false);
    return;
  }
  if (guestValue.CmpNoCase(L"False") == 0) {
    ShowAndCommit(guest, L"False");
    EnableOne(guest, true);
  }
  ShowAndCommit(thirdParty, L"False");
  EnableOne(validate, true);
  EnableOne(windows, true);
  EnableOne(GetNameControl(), true);
  EnableOne(GetPasswordControl(), true);
}

void QVUIUserAuth::WindowsLoginRule() {
  const ZQControlInfo* model = GetModel();
  QVUIBase* windows = GetWindowsLoginControl();
  if (!model || !windows) return;
  if (IsVKR()) {
    windows->EnableItems(false);
    return;
  }
  QVSessionFrame* frame = GetFrame();
  auto* thirdParty = dynamic_cast<QVUIBase*>(frame ? frame->FindControlForKey(kThirdPartyKey) : nullptr);
  QVUIBase* name = GetNameControl();
  QVUIBase* password = GetPasswordControl();
  if (!IsChecked(windows)) {
    if (thirdParty) {
      ThirdPartyRule(thirdParty);
    } else {
      EnableOne(name, true);
      EnableOne(GetGuestControl(), true);
      EnableOne(password, true);
    }
    return;
  }
  if (thirdParty) ThirdPartyRule(thirdParty);
  const bool special = model->UsesSpecialAlgorithm();
  EnableOne(name, false);
  EnableOne(GetGuestControl(), false);
  if (!special) EnableOne(password, false);
  if (name) ShowAndCommit(name, ReadLoggedOnAccount());
  // The Windows login's password is a setting of the machine, never a
  // built-in text; with the special algorithm the user types it.
  if (password) ShowAndCommit(password, special ? String() : ReadWindowsLoginPassword());
}

void QVUIUserAuth::DisableAll() {
  for (QVUIBase* c : Controls()) c->EnableItems(false);
}

void QVUIUserAuth::GuestRule() {
  QVUIBase* guest = GetGuestControl();
  if (!guest) return;
  if (IsVKR()) {
    DisableAll();
    return;
  }
  QVUIBase* name = GetNameControl();
  QVUIBase* password = GetPasswordControl();
  QVUIBase* windows = GetWindowsLoginControl();
  if (IsChecked(guest)) {
    EnableOne(name, false);
    EnableOne(windows, false);
    EnableOne(password, false);
    ShowAndCommit(name, L"guest");
    ShowAndCommit(password, String());
    return;
  }
  EnableOne(name, true);
  EnableOne(password, true);
  EnableOne(windows, true);
  WindowsLoginRule();
}

void QVUIUserAuth::OnControlUpdated(QVUIBase* control, bool) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  const std::vector<UIAttribute> records = control->GetAttributes();
  for (const UIAttribute& a : records) {
    if (a.type == kWindowsLogin) WindowsLoginRule();
    if (a.type == kGuest) GuestRule();
  }
  QVUIBase* validate = GetValidateControl();
  if (!validate) return;
  bool anyEnabled = false;
  for (const wchar_t* key : {kNameKey, kPasswordKey, kWindowsKey, kGuestKey}) {
    bool enabled = false;
    if (model->IsEnabled(key, enabled) >= 0 && enabled) anyEnabled = true;
  }
  if (!model->IsOnline() || !anyEnabled) validate->EnableItems(false);
}

void QVUIUserAuth::OnControlChanged(wxWindow* control, bool byUser) {
  if (control && control->GetId() == m_validateId) {
    RunValidation();
    return;
  }
  QVGroupControls::OnControlChanged(control, byUser);
}

void QVUIUserAuth::OnCommand(wxCommandEvent& event) {
  QVGroupControls::OnCommand(event);
  if (event.GetEventType() != wxEVT_CHECKBOX) return;
  QVUIBase* windows = GetWindowsLoginControl();
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (!windows || !source || FindOwningControl(source) != windows || IsChecked(windows)) return;
  // Leaving the Windows login: the user types the password.
  if (QVUIBase* password = GetPasswordControl()) {
    password->SetValueText(wxString());
    if (wxWindow* inner = password->GetInnerControl()) inner->SetFocus();
    CommitControl(password);
  }
}

void QVUIUserAuth::RunValidation() {
  const ZQControlInfo* model = GetModel();
  QVUIBase* name = GetNameControl();
  QVUIBase* password = GetPasswordControl();
  wxString user, secret;
  if (name) name->GetValueText(user);
  if (password) password->GetValueText(secret);
  int32_t result = -1;
  int32_t rights = 0;
  const bool guest = IsChecked(GetGuestControl());
  // A guest is never sent to the server.
  if (!guest) {
    const bool flag = ValidationModeFlag(IsChecked(GetWindowsLoginControl()), model && model->UsesSpecialAlgorithm());
    QVUISession* session = GetSession();
    if (QVServer* server = session ? session->GetServer() : nullptr) {
      wxBusyCursor wait;
      const std::u16string wideUser = qvtext::ToUtf16(user);
      std::u16string wideSecret = qvtext::ToUtf16(secret);
      result = server->ValidateUser(flag ? 1 : 0, wideUser.c_str(), wideSecret.c_str(), &rights);
      wideSecret.assign(wideSecret.size(), u'\0');
    }
  }
  secret.assign(secret.length(), wxUniChar('\0'));
  String message;
  for (const String& piece : ValidationMessage(guest, result, rights)) message += Translate(piece);
  qvos::ShowPrompt(message, Translate(L"Validation Results"), wxOK | wxCENTRE, nullptr);
}

void QVUIUserAuth::OnKeyShownChanged(const String& key, bool) { FollowMasterState(key, kWindowsKey, false); }

void QVUIUserAuth::OnKeyLockedChanged(const String& key, bool) { FollowMasterState(key, kWindowsKey, true); }

void QVUIUserAuth::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!IsVKR()) {
    QVGroupControls::RefreshControlForKey(key, except);
    return;
  }
  if (key.CmpNoCase(kWindowsKey) != 0) return;
  DisableAll();
  NotifyOwner();
}

// ---- the makers -----------------------------------------------------------------------
namespace {

enum : int { kFeatureImageShift = 2, kFeatureUserAuth = 7 };


}  // namespace

void InstallImageShiftAndUserAuth() {
  SetFeatureGroupMaker(kFeatureImageShift, [](int instance, wxWindow* parent, const String&, const String& sub,
                                              const std::vector<String>&) -> QVUIContainer* {
    QVUISession* session = GetUISession(instance);
    const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
    if (!model) return nullptr;
    std::vector<String> keys;
    model->GetImageShiftKeys(keys);
    // A key the printer lacks keeps its place as an empty entry.
    for (String& key : keys)
      if (!key.empty() && !model->FindControl(key)) key.clear();
    return FinishGroup(new QVUIImageShift(instance, parent, sub, keys));
  });
  SetFeatureGroupMaker(kFeatureUserAuth, [](int instance, wxWindow* parent, const String&, const String& sub,
                                            const std::vector<String>&) -> QVUIContainer* {
    std::vector<String> keys;
    ZQControlInfo::GetUserAuthKeys(keys);
    return FinishGroup(new QVUIUserAuth(instance, parent, sub, keys));
  });
}

// The sign-in group: who prints the job. The Windows login, a guest, or a
// typed domain\user and password, which Validate checks with the print
// server; third-party authentication is kept consistent with the choice.
#pragma once

#include <functional>
#include <vector>

#include "quillset/ui/featuregroups/QVUIImageShift.h"

// The account the user is logged on with, "<domain>\<account>" with the
// machine-wide domain setting, else the toolkit's user name. Tests install
// their own source; none: the platform's.
using LoggedOnAccountSource = std::function<String()>;
LoggedOnAccountSource SetLoggedOnAccountSource(LoggedOnAccountSource source);
String ReadLoggedOnAccount();
// The password committed under Windows login, from the machine-wide
// settings; empty when the setting is absent.
String ReadWindowsLoginPassword();

class QVUIUserAuth : public QVGroupControls {
 public:
  // Attribute types of the two choice check boxes.
  enum : int { kWindowsLogin = 0, kGuest = 1 };
  QVUIUserAuth(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);

  // The control of a key by its control kind; none for a kind it does not make.
  virtual QVUIBase* CreateAuthControl(wxWindow* parent, const String& key, uint32_t kind);

  void OnControlChanged(wxWindow* control, bool byUser) override;
  void OnCommand(wxCommandEvent& event) override;
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  void RefreshControlForKey(const String& key, QVUIBase* except) override;

  QVUIBase* GetNameControl() { return ById(m_nameId); }
  QVUIBase* GetPasswordControl() { return ById(m_passwordId); }
  QVUIButtonPanel* GetValidateControl() { return dynamic_cast<QVUIButtonPanel*>(ById(m_validateId)); }
  QVUIBase* GetWindowsLoginControl() { return ById(m_choiceIds.empty() ? -1 : m_choiceIds[0]); }
  QVUIBase* GetGuestControl() { return ById(m_choiceIds.size() < 2 ? -1 : m_choiceIds[1]); }
  // The validation of the shown name and password, its answer in a message.
  void RunValidation();

 private:
  QVUIBase* ById(int id);
  bool IsVKR() const;
  bool IsChecked(QVUIBase* control) const;
  // Shows a value in a control and commits it.
  void ShowAndCommit(QVUIBase* control, const String& value);
  void EnableOne(QVUIBase* control, bool on);
  void WindowsLoginRule();
  void GuestRule();
  void ThirdPartyRule(QVUIBase* thirdParty);
  void DisableAll();

  int m_validateId = -1;
  int m_nameId = -1;
  int m_passwordId = -1;
  std::vector<int> m_choiceIds;
};

// Installs the image-shift and sign-in groups' makers into the main window's
// tab pages.
void InstallImageShiftAndUserAuth();

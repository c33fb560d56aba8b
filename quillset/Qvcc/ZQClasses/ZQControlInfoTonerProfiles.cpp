// The toner profiles of body and cover pages and the page-size constraints
// they set aside.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

// Links the key with every other option control, one pair at a time; the key itself is skipped,
// and a key without an option control ends the call at once.
void ZQControlInfo::SuspendConstraintsWithAll(const String& key, bool suspend) {
  if (!FindOptionControl(key)) return;
  std::vector<String> keys;
  GetAllKeys(keys, true);
  for (const String& other : keys)
    if (other != key && FindOptionControl(other)) LinkOptionConstraint(key, other, suspend);
}

void ZQControlInfo::UpdateTonerProfiles() {
  bool present = false, offDefault = false;
  for (const wchar_t* key : {L"*ZQTUProfileBody", L"*ZQTUProfileCover"}) {
    if (!FindSettingControl(key)) continue;
    present = true;
    String value, ppdDefault;
    GetCurrentValue(key, value);
    GetPPDDefault(key, ppdDefault);
    // One profile off its default is enough to suspend. Case is ignored, and a value equal to
    // MakeEmptyString() does not count as off default.
    if (value.CmpNoCase(ppdDefault) != 0 && value != MakeEmptyString()) offDefault = true;
  }
  // Also called with false, so going back to the defaults passes the opposite state on.
  if (present) SuspendConstraintsWithAll(GetPageSizeKey(), offDefault);
}

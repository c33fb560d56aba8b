// The colour feature groups' shared pieces and their makers. The groups and
// the Image, Specialty Colorant and Color tabs that build them have headers
// of their own: QVUIClearCoat.h, QVUISpecialtyColorant.h (the clear-coat and
// specialty-colorant groups), QVClearCoatControls.h (clear coat with its
// variable-data form), QVUIAutomaticAdjustment.h, EnhanceImageRangeUI.h,
// QVUIColorMode2.h, QVUIColorSettingsGroup.h, QVUIColorInputGroup.h and the
// tabs QVImagePanel.h, QVSpecialtyColorPanel.h and QVHuecraftPanel.h.
#pragma once

#include <vector>

#include "framework/String.h"

class QVGroupControls;
class QVUIBase;
class QVUISession;
class wxSizer;

namespace qvcolourgroup {

inline constexpr wchar_t kClearCoatForm[] = L"*ZQClearCoatDatavane";
inline constexpr wchar_t kColorMode[] = L"*ZQColorMode";
inline constexpr wchar_t kOutProfile[] = L"*ZQOutProfile";

// A line across the group under what it holds.
void AddSeparator(QVGroupControls* group, wxSizer* sizer);
// The main window's control of the key; none.
QVUIBase* MainWindowControl(QVUISession* session, const String& key);
// In VKR the keys are disabled first.
void DisableKeysInVKR(int instance, const std::vector<String>& keys);

}  // namespace qvcolourgroup

// The groups' makers and the three tabs' page makers.
void InstallColourGroups();

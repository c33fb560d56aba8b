/*
 * Registers the makers that turn colour-related sub-panes and pages into their specialised
 * windows, and supplies small helpers the colour groups share. InstallColourGroups ties each maker
 * to a feature number or a page class. A feature maker receives the sub-pane's keys and returns a
 * finished group, or null when it does not apply, while a page maker passes on the panel's key and
 * value and always creates its page.
 */
#include "quillset/ui/featuregroups/QVColourGroups.h"

#include <algorithm>
#include <vector>

#include <wx/sizer.h>
#include <wx/statline.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/featuregroups/EnhanceImageRangeUI.h"
#include "quillset/ui/featuregroups/QVClearCoatControls.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/featuregroups/QVHuecraftPanel.h"
#include "quillset/ui/featuregroups/QVImagePanel.h"
#include "quillset/ui/featuregroups/QVSpecialtyColorPanel.h"
#include "quillset/ui/featuregroups/QVUIAutomaticAdjustment.h"
#include "quillset/ui/featuregroups/QVUIColorInputGroup.h"
#include "quillset/ui/featuregroups/QVUIColorSettingsGroup.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/registry/QVCtrlData.h"

using namespace qvcolourgroup;

namespace {

// Each number is the key under which InstallColourGroups registers one group maker, so changing a
// value here attaches that maker to a different feature.
enum : int {
  kFeatureClearCoat = 8,
  kFeatureEnhanceImage = 9,
  kFeatureColorInput = 17,
  kFeatureColorSetting = 18,
  kFeatureColorGradation = 22
};

}  // namespace

namespace qvcolourgroup {

// The line is created as a child of the group, so the sizer passed in should be one that lays out
// that group's own children. It takes the full width and no share of spare height.
void AddSeparator(QVGroupControls* group, wxSizer* sizer) {
  auto* line = new wxStaticLine(group, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine");
  sizer->Add(line, 0, wxEXPAND);
}

// Gives null when there is no session, no main window, no control for the key, or a control that
// is not a QVUIBase; callers must test the result.
QVUIBase* MainWindowControl(QVUISession* session, const String& key) {
  QVSessionFrame* frame = session ? session->GetMainUI() : nullptr;
  return frame ? dynamic_cast<QVUIBase*>(frame->FindControlForKey(key)) : nullptr;
}

void DisableKeysInVKR(int instance, const std::vector<String>& keys) {
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  // A non-null model implies a non-null session, so the session needs no test of its own here. In
  // other hosts the key states are left untouched.
  if (model && session->GetHostKind() == kHostVKR)
    for (const String& key : keys) session->States().EnableKey(key, false);
}

}  // namespace qvcolourgroup

// A sub-pane with keys becomes the group, built and refreshed; without keys, none.
template <class Group>
QVUIContainer* GroupOfKeys(int instance, wxWindow* parent, const String&, const String& sub,
                           const std::vector<String>& keys) {
  // Works for a class whose constructor takes instance, parent, name and keys. The sub-pane's
  // string becomes the group's name; the unnamed string before it is ignored.
  return keys.empty() ? nullptr : FinishGroup(new Group(instance, parent, sub, keys));
}

// The makers are plain functions or lambdas without captures, so they hold no state between calls
// and take everything from their arguments.
void InstallColourGroups() {
  SetFeatureGroupMaker(kFeatureColorSetting, GroupOfKeys<QVUIColorSettingsGroup>);
  SetPageMaker(qvmain::PageClass::Color, [](int instance, wxWindow* parent, const StringPair& panel) -> QVGroupPanel* {
    return new QVHuecraftPanel(instance, parent, panel.key, panel.value);
  });
  // With a variable-data form among the sub-pane's keys; else the plain sub-pane.
  SetFeatureGroupMaker(kFeatureClearCoat, [](int instance, wxWindow* parent, const String&, const String& sub,
                                             const std::vector<String>& keys) -> QVUIContainer* {
    if (keys.empty() || std::find(keys.begin(), keys.end(), String(kClearCoatForm)) == keys.end()) return nullptr;
    // Done before the group is constructed, because its constructor already creates the controls
    // and loads their values.
    DisableKeysInVKR(instance, keys);
    return FinishGroup(new QVClearCoatControls(instance, parent, sub, keys));
  });
  SetFeatureGroupMaker(kFeatureColorGradation, [](int instance, wxWindow* parent, const String&, const String& sub,
                                                  const std::vector<String>& keys) -> QVUIContainer* {
    if (keys.empty()) return nullptr;
    // The correction rule is a method of the specific class, hence the cast back from the
    // container pointer; the type is certain because the object was created in this same
    // statement. The rule runs only after FinishGroup has completed the group.
    auto* group = FinishGroup(new QVUIAutomaticAdjustment(instance, parent, sub, keys));
    static_cast<QVUIAutomaticAdjustment*>(group)->ApplyCorrectionRule();
    return group;
  });
  SetFeatureGroupMaker(kFeatureColorInput, GroupOfKeys<QVUIColorInputGroup>);
  SetFeatureGroupMaker(kFeatureEnhanceImage, GroupOfKeys<EnhanceImageRangeUI>);
  SetPageMaker(qvmain::PageClass::Image, [](int instance, wxWindow* parent, const StringPair& panel) -> QVGroupPanel* {
    return new QVImagePanel(instance, parent, panel.key, panel.value);
  });
  SetPageMaker(qvmain::PageClass::Colorant,
               [](int instance, wxWindow* parent, const StringPair& panel) -> QVGroupPanel* {
                 return new QVSpecialtyColorPanel(instance, parent, panel.key, panel.value);
               });
}

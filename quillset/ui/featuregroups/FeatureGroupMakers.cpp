// The feature groups' makers: each sub-pane kind of the tab pages to its group.
#include <vector>

#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/ui/featuregroups/QVStampingControls.h"
#include "quillset/ui/featuregroups/QVUIAccountingPopup.h"
#include "quillset/ui/featuregroups/QVUIBannerPageSubGroup.h"
#include "quillset/ui/featuregroups/QVUIBooklet.h"
#include "quillset/ui/featuregroups/QVUICrease.h"
#include "quillset/ui/featuregroups/QVUIEdgeTrim.h"
#include "quillset/ui/featuregroups/QVUIFinisherProfile.h"
#include "quillset/ui/featuregroups/QVUIFold.h"
#include "quillset/ui/featuregroups/QVUIGroupGlossLevel.h"
#include "quillset/ui/featuregroups/QVUIMail.h"
#include "quillset/ui/featuregroups/QVUIRowSubGroup.h"
#include "quillset/ui/featuregroups/QVUISlit.h"
#include "quillset/ui/featuregroups/QVUISquareFoldTrim.h"
#include "quillset/ui/featuregroups/QVUITrim.h"
#include "quillset/ui/featuregroups/QVUIUserAuth.h"
#include "quillset/ui/featuregroups/QVWorkflowControls.h"

namespace {
// Feature kinds of the tab pages' sub-panes.
enum : int {
  // Each value is the number a maker is registered under, so it must agree with the kind the tab
  // pages ask for. Changing one would hand the sub-pane to another group or to none.
  kFeatureBooklet = 3,
  kFeatureTrim = 4,
  kFeatureAccounting = 10,
  kFeatureFold = 11,
  kFeatureCrease = 12,
  kFeatureSlit = 13,
  kFeatureOffset = 14,
  kFeatureSlipSheet = 15,
  kFeatureMail = 16,
  kFeatureGloss = 19,
  kFeatureBannerPage = 20,
  kFeatureFinisherProfile = 21,
  kFeatureEdgeTrim = 23,
};

}  // namespace

// The VKR host's creators disable the sub-group's keys first.
static void DisableInVKR(int instance, const std::vector<String>& keys) {
  QVUISession* session = GetUISession(instance);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  // Outside VKR, or while the session, its model or its manager is absent, the keys keep their
  // state.
  if (model && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR)
    for (const String& key : keys) session->States().EnableKey(key, false);
}

// A group made from the sub-pane's keys: with needKeys, none without keys;
// with vkrDisabled, the keys disabled first in the VKR host.
template <class Group>
static void InstallGroup(int feature, bool needKeys, bool vkrDisabled) {
  // The two switches are captured by value because the maker runs after this call has returned.
  // Group must have a constructor that takes the instance, the parent, the sub-pane's name and its
  // keys, in that order.
  SetFeatureGroupMaker(feature, [needKeys, vkrDisabled](int instance, wxWindow* parent, const String&,
                                                         const String& sub,
                                                         const std::vector<String>& keys) -> QVUIContainer* {
    // The test comes before anything is changed or built, so a refused sub-pane leaves neither a
    // window nor a disabled key behind.
    if (needKeys && keys.empty()) return nullptr;
    // This has to precede the constructor, so that the group's controls are created when the keys
    // are already disabled.
    if (vkrDisabled) DisableInVKR(instance, keys);
    return FinishGroup(new Group(instance, parent, sub, keys));
  });
}

// Registers the makers and builds no group itself; a group is created when its maker is called
// with an instance and a parent. The first four calls leave the registering to the groups' own
// installers.
void InstallFeatureGroups() {
  InstallColourGroups();
  InstallWorkflowTab();
  InstallImageShiftAndUserAuth();
  InstallStampingGroup();
  // The switches are needKeys, then vkrDisabled: this group is made even for a sub-pane without
  // keys, and its keys are not disabled in VKR.
  InstallGroup<QVUIBannerPageSubGroup>(kFeatureBannerPage, false, false);
  InstallGroup<QVUISlipSheetSubGroup>(kFeatureSlipSheet, false, true);
  InstallGroup<QVUIOffsetSubGroup>(kFeatureOffset, false, true);
  InstallGroup<QVUIEdgeTrim>(kFeatureEdgeTrim, true, false);
  InstallGroup<QVUISlit>(kFeatureSlit, true, false);
  InstallGroup<QVUIFold>(kFeatureFold, true, false);
  // Crease and mail use both switches: no keys means no group, and in VKR the keys are disabled
  // before the group is built.
  InstallGroup<QVUICrease>(kFeatureCrease, true, true);
  InstallGroup<QVUIMail>(kFeatureMail, true, true);
  InstallGroup<QVUIFinisherProfile>(kFeatureFinisherProfile, true, false);
  // InstallGroup does not fit here, as this group's constructor takes no keys; the maker ignores
  // the ones it is given.
  SetFeatureGroupMaker(kFeatureAccounting, [](int instance, wxWindow* parent, const String&, const String& sub,
                                              const std::vector<String>&) -> QVUIContainer* {
    return FinishGroup(new QVUIAccountingPopup(instance, parent, sub));
  });
  InstallGroup<QVUIGroupGlossLevel>(kFeatureGloss, false, false);
  SetFeatureGroupMaker(kFeatureTrim, [](int instance, wxWindow* parent, const String&, const String& sub,
                                        const std::vector<String>& keys) -> QVUIContainer* {
    QVUISession* session = GetUISession(instance);
    const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
    // The choice between the two trim groups below needs the model, so without one there is no
    // group at all.
    if (keys.empty() || !model) return nullptr;
    std::vector<String> squareFold, crossProcess;
    model->GetTrimmerKeys(squareFold);
    model->GetCrossProcessTrimmerKeys(crossProcess);
    // The square-fold and three-way trimmers have a group of their own.
    if (squareFold.empty() && crossProcess.empty()) return FinishGroup(new QVUITrim(instance, parent, sub, keys));
    // One key in either list is enough to choose this group. The order matters: the controls are
    // added, the group is finished, and the trims are refreshed last, when the controls they
    // concern exist.
    auto* group = new QVUISquareFoldTrim(instance, parent, sub);
    group->AddControlsForKeys(keys);
    FinishGroup(group);
    group->RefreshTrims();
    return group;
  });
  SetFeatureGroupMaker(kFeatureBooklet, [](int instance, wxWindow* parent, const String&, const String& sub,
                                           const std::vector<String>& keys) -> QVUIContainer* {
    if (keys.empty()) return nullptr;
    // The constructor takes no keys, so the controls are added in a separate step before the group
    // is finished.
    auto* group = new QVUIBooklet(instance, parent, sub);
    group->AddControlsForKeys(keys);
    return FinishGroup(group);
  });
}

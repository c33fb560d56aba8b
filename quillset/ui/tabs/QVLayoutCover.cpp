// The Layout tab's booklet cover: the imposition cover entry of the main
// window's mixed media, read, given back and taken out.
#include "quillset/ui/tabs/QVLayoutTab.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/KeptSize.h"

// ---- the booklet's cover in the mixed media ------------------------------------------------
void QVLayoutControls::CollectCoverSettings() {
  if (m_applying) return;
  // Clearing before the tests matters: with no booklet page, no mixed media or no cover entry the
  // list stays empty, and ApplyCoverSettings takes an empty list as the order to remove the cover.
  // The return above keeps the list instead, since ApplyModeValues still needs it while it writes.
  m_coverSettings.clear();
  QVLayoutModePage* page = ModePage(true);
  const ZQMixedMediaInfo* mm = page ? MainMixedMedia() : nullptr;
  if (!mm) return;
  if (page->IsOneUpPerfect()) page->ApplyCoverSizeChoice();
  int32_t kind = 0;
  std::vector<StringPair> settings;
  if (mm->FindImposeCoverEntry(kind, settings, -1)) m_coverSettings = settings;
}

void QVLayoutControls::ApplyCoverSettings() {
  QVLayoutModePage* page = ModePage(true);
  const ZQControlInfo* model = Model();
  if (!page || !model || !page->HasBookletMaker()) return;
  // A booklet that was remembered without a cover must not inherit the one now in the mixed media,
  // so nothing collected means take it out.
  if (m_coverSettings.empty()) {
    RemoveImposeCover();
    return;
  }
  const ZQMixedMediaInfo* mm = MainMixedMedia();
  QVUISession* session = GetSession();
  if (mm && mm->GetSettings() && session) {
    // The flag picks which of the two cover entries is written: true for a one-up perfect-bound
    // booklet, false for other bindings.
    const bool back = page->IsOneUpPerfect();
    session->States().SetCoverSettings(back, m_coverSettings);
    session->States().SetCoverOn(back, true, -1);
  }
  ClearCoverCatalog(*model);
}

void QVLayoutControls::RemoveImposeCover() {
  QVSessionMediaPanel* panel = MainMediaPanel();
  const ZQMixedMediaInfo* mm = panel ? panel->GetMixedMediaInfo() : nullptr;
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!mm || !mm->GetSettings() || !model || !session) return;
  int32_t kind = 0;
  std::vector<StringPair> settings;
  // With no cover entry present nothing is written or mentioned, so callers may ask for the
  // removal repeatedly.
  if (!mm->FindImposeCoverEntry(kind, settings, -1)) return;
  std::vector<StringPair> defaults;
  // Both cover entries go back to their defaults and are switched off, whichever one was found;
  // kind is not consulted. Entry 1 is the one the states address with false, entry 2 the one they
  // address with true.
  mm->GetSettings()->BuildDefaultEntrySettings(1, defaults);
  session->States().SetCoverSettings(false, defaults);
  session->States().SetCoverOn(false, false, -1);
  defaults.clear();
  mm->GetSettings()->BuildDefaultEntrySettings(2, defaults);
  session->States().SetCoverSettings(true, defaults);
  session->States().SetCoverOn(true, false, -1);
  ClearCoverCatalog(*model);
  // The in-use state follows the covers taken out.
  session->Changes().Mention(L"*ZQMMInUse");
}

void QVLayoutControls::StartBookletCover() {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  String id;
  model->GetCurrentValue(L"*ZQPCMID", id);
  // An empty id or -1 means that the job has no catalog entry to lend, and the cover is left as it
  // stands.
  if (id.empty() || id == L"-1") return;
  if (model->FindControl(kCoverCatalog)) WriteForPick(kCoverCatalog, id);
  const ZQMixedMediaInfo* mm = MainMixedMedia();
  if (!mm || !mm->GetSettings()) return;
  std::vector<StringPair> settings;
  mm->GetSettings()->BuildDefaultEntrySettings(10, settings);
  KeyValuePairList entry;
  String sizeName;
  model->GetCurrentValue(L"*ZQSizeName", sizeName);
  // Replaces the value of a key already in the list and appends the pair otherwise, so that a key
  // of the default settings is not listed twice.
  auto put = [&settings](const StringPair& pair) {
    if (!SetPairValue(settings, pair)) settings.push_back(pair);
  };
  if (model->IsConfigModeOn() && !sizeName.empty() && sizeName != L"-1") {
    session->GetPaperCatalogSizeKeyValues(id, sizeName, entry);
    put(StringPair(L"*ZQSizeName", sizeName));
  } else {
    session->GetPaperCatalogKeyValues(id, entry);
  }
  // The layers go from general to particular: entry defaults, then the catalog's values, then the
  // id and name. The last two are put after the copy so that they stand whatever the catalog entry
  // carries under those keys.
  KeyValuePairList::CopyValuesInto(entry, settings);
  String name;
  model->ValueToDisplayWithSize(L"*ZQPCMID", id, name, -1);
  put(StringPair(L"*ZQPCMID", id));
  put(StringPair(L"*ZQPCName", name));
  session->States().SetCoverSettings(false, settings);
  session->States().SetCoverOn(false, true, -1);
}

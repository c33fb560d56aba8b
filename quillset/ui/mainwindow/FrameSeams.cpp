/*
 * Keeps the main window's three plug-in slots as function-local statics, so each is built at its
 * first use and a library may fill one during start-up, whatever the order of initialisation. The
 * Set and Get of a pair share one slot.
 */
#include "quillset/ui/mainwindow/FrameSeams.h"

#include <utility>

#include "framework/Seam.h"

namespace {

qv::Seam<QVOnlineHelp*>& OnlineHelpSeam() {
  static qv::Seam<QVOnlineHelp*> seam;
  return seam;
}

qv::Seam<QVJobOverviewMaker>& OverviewMakerSeam() {
  static qv::Seam<QVJobOverviewMaker> seam;
  return seam;
}

qv::Seam<QVTabPreviewRunner>& TabPreviewSeam() {
  static qv::Seam<QVTabPreviewRunner> seam;
  return seam;
}

}  // namespace

QVOnlineHelp::~QVOnlineHelp() = default;

QVOnlineHelp* SetOnlineHelp(QVOnlineHelp* help) { return OnlineHelpSeam().Set(help); }
QVOnlineHelp* GetOnlineHelp() { return OnlineHelpSeam().Get(); }

QVJobOverviewPane::~QVJobOverviewPane() = default;

QVJobOverviewMaker SetJobOverviewMaker(QVJobOverviewMaker maker) { return OverviewMakerSeam().Set(std::move(maker)); }
// Returned by reference: a caller that needs the maker beyond a later Set takes its own copy.
const QVJobOverviewMaker& GetJobOverviewMaker() { return OverviewMakerSeam().Get(); }

QVTabPreviewRunner SetTabPreviewRunner(QVTabPreviewRunner runner) { return TabPreviewSeam().Set(std::move(runner)); }
const QVTabPreviewRunner& GetTabPreviewRunner() { return TabPreviewSeam().Get(); }

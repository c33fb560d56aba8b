// The main window's plug-in points that windows libraries above it fill: the
// online help, the job overview below the pages and the page previews.
#pragma once

#include <functional>
#include <vector>

#include "framework/String.h"

class QVUIContainer;
class wxWindow;

// The online help (its own window, built elsewhere); none: Help does nothing.
class QVOnlineHelp {
 public:
  virtual ~QVOnlineHelp();
  // `page`: the context; `kind`: the help's application ("MacDriver", "OPD").
  virtual void OpenOnlineHelp(wxWindow* parent, int session, const String& page, const String& kind) = 0;
};
QVOnlineHelp* SetOnlineHelp(QVOnlineHelp* help);
QVOnlineHelp* GetOnlineHelp();

// The job overview below the pages, made by a windows library above this one
// (none: the window has no overview). It is a child window of the frame.
class QVJobOverviewPane {
 public:
  virtual ~QVJobOverviewPane();
  virtual wxWindow* GetWindow() = 0;
  virtual void SetSingleJob(bool single) = 0;
  virtual void SetJobNames(const std::vector<String>& names) = 0;
  virtual void SetTabContainer(QVUIContainer* container) = 0;
  virtual void OnSettingChanged(const String& key, const String& value) = 0;
  virtual void ReloadMediaExceptions() = 0;
  virtual void ReloadTable() = 0;
  virtual void UpdateTitle() = 0;
  virtual bool IsExpanded() const = 0;
};
// (session, the frame, initially expanded); returns the previous maker.
using QVJobOverviewMaker = std::function<QVJobOverviewPane*(int, wxWindow*, bool)>;
QVJobOverviewMaker SetJobOverviewMaker(QVJobOverviewMaker maker);
const QVJobOverviewMaker& GetJobOverviewMaker();
// Shows the job's page previews modally (session, parent, job id) and adds
// the temporary files it made to the list; returns the previous runner.
using QVTabPreviewRunner = std::function<void(int, wxWindow*, const String&, std::vector<String>&)>;
QVTabPreviewRunner SetTabPreviewRunner(QVTabPreviewRunner runner);
const QVTabPreviewRunner& GetTabPreviewRunner();

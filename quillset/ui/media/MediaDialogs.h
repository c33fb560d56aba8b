// Plain entry points of the media dialogs for their openers.
#pragma once

#include "quillset/ui/media/QVDlgMediaException.h"

class QVMediaDialogOwner;
class wxWindow;

// The page or sheet range media dialog (tabPage: the tab-page form) for the
// owner's session and entries, shown modally. True when it stored an entry
// (an added or modified range, or the fixed range's OK).
bool ShowRangeMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner, bool tabPage);

// The media exceptions dialog over the panel the maker makes; true on OK.
bool ShowMediaExceptionsDialog(wxWindow* parent, int instance, const MediaExceptionPanelMaker& maker);

// Plain entry points of the media dialogs for their openers.
#pragma once

#include "quillset/ui/media/QVDlgMediaException.h"

class QVMediaDialogOwner;
class wxWindow;

// The page or sheet range media dialog (tabPage: the tab-page form) for the
// owner's session and entries, shown modally. True when it stored an entry
// (an added or modified range, or the fixed range's OK).
bool ShowRangeMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner, bool tabPage);

// The cover dialog (one panel for both covers when single), shown modally;
// true on OK.
bool ShowCoverMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner, bool singlePanel);

// The tab dialog in its mode (1 tab media, 2 imposed tabs, 3 tabs) with the
// tab presets of that file, shown modally; true on OK.
bool ShowTabMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner, const String& presetsPath, int mode);

// The blank-insert dialog in the owner's form (plain, pad cover, slip
// sheets, cover pages), shown modally. True when it stored: an insert of
// the plain form, or the media of a form on OK.
bool ShowInsertMediaDialog(wxWindow* parent, QVMediaDialogOwner& owner);

// The media exceptions dialog over the panel the maker makes; true on OK.
bool ShowMediaExceptionsDialog(wxWindow* parent, int instance, const MediaExceptionPanelMaker& maker);

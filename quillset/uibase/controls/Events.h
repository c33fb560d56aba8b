// The widget library's own event types.
#pragma once

#include <wx/event.h>

#include "framework/DialogResult.h"

// A drop-down or popup closed: id ID_DIALOG_OK when an item was chosen,
// ID_DIALOG_CANCEL when cancelled.
wxDECLARE_EVENT(EVT_CNPOPUP_CLOSED, wxCommandEvent);
// A drop-down face was pressed (opened or closed by mouse or key).
wxDECLARE_EVENT(EVT_CNTEXTARROW_TOGGLED, wxCommandEvent);
// A combo's drop-down is about to open (sent to the combo's parent).
wxDECLARE_EVENT(EVT_CNCOMBO_DROPDOWN, wxCommandEvent);
// A choice asks its owner, before it offers its items, which of them are
// available: first with id -1; an owner that changes the id takes part and
// is then asked once per item with the item's index as id, and each item it
// answers with -1 is marked unavailable (other answers leave the item alone).
wxDECLARE_EVENT(EVT_CNCOMBO_ITEM_QUERY, wxCommandEvent);
// The native combo's list drops down (extra long 1) or has closed (0).
wxDECLARE_EVENT(EVT_CNCOMBOEX_DROPDOWN, wxCommandEvent);
// A spin control got the focus.
wxDECLARE_EVENT(EVT_CNSPIN_SETFOCUS, wxNotifyEvent);
// A report list painted itself (sent while its owner asked for it).
wxDECLARE_EVENT(EVT_CNLIST_PAINTED, wxCommandEvent);
// Changes and questions that controls send to their container.
wxDECLARE_EVENT(EVT_UICONTAINER_1, wxCommandEvent);
wxDECLARE_EVENT(EVT_UICONTAINER_2, wxCommandEvent);
wxDECLARE_EVENT(EVT_UICONTAINER_3, wxCommandEvent);


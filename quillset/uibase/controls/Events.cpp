/*
 * Gives each of these event types its one definition, which its senders and handlers share when
 * linked.
 */
#include "quillset/uibase/controls/Events.h"

wxDEFINE_EVENT(EVT_CNPOPUP_CLOSED, wxCommandEvent);
wxDEFINE_EVENT(EVT_CNTEXTARROW_TOGGLED, wxCommandEvent);
wxDEFINE_EVENT(EVT_CNSPIN_SETFOCUS, wxNotifyEvent);
wxDEFINE_EVENT(EVT_UICONTAINER_1, wxCommandEvent);
wxDEFINE_EVENT(EVT_UICONTAINER_2, wxCommandEvent);
wxDEFINE_EVENT(EVT_UICONTAINER_3, wxCommandEvent);

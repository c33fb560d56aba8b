#include "framework/ResultCodes.h"

#include <string>

#include "corvane/cxp10_result.h"

namespace zqn_ap_internal_framework {

namespace {
struct Entry {
  int code;
  const char* message;
};

const Entry kMessages[] = {
    {0, "*** Done Successfully ***"},
    {-3000, "No such subscription found in this Subscriber"},
    {-3001, "Subscription not supported"},
    {-3002, "Subscriber not found"},
    {-3003, "Specified Data Source (Server) not found"},
    {-3004, "NULL parameter passed to the function"},
    {-3005, "Specified Item already on the list"},
    {-3006, "Specified Item already on the list and connected"},
    {-3007, "Specified Item already on the list and in the process of connecting"},
    {-3008, "Specified Item already on the list and in the process of disconnecting"},
    {-3009, "Specified Item already on the list and disconnected"},
    {-3010, "Data source ID does not match"},
    {-3011, "Application processor can't find already created request object (lookup by ID)"},
    {-3012, "Specified request ID not found"},
    {-3013, "Unknown Request. Application processor can't find function pointer, corresponding to this request"},
    {-3014, "Not Implemented"},
    {-3015, "Unknown Protocol"},
    {-3016, "Index out of bounds"},
    {-3017, "Request Data is NULL - missing request.SetActionData(pData) ?"},
    {-3018, "Request was canceled"},
    {-3019, "Out of memory"},
    {-3020, "Corvane exception - Release Ticket"},
    {-3021, "Mutiple Data Sources with the same ID"},
    {-3022, "Transaction step out of order"},
    {-3023, "No devices found"},
    {-3024, "Error getting server info"},
    {-3025, "Exception in Corvane"},
    {-3026, "No function pointers found in the table for this transaction"},
    {-3027, "Application is terminating"},
    {-3028, "Specified attribute key was not found in OPD Dictionary"},
    {-3029, "Specified context key was not found in OPD Dictionary"},
    {-3030, "Can not add empty key to OPD Dictionary"},
    {-3031, "The update interval is out of range (0.010 - 0.500)"},
    {-3032, "Subscriber callback function pointer is NULL"},
    {-3033, "Application failed to call Unsubscribe before exiting"},
    {-3034, "Application failed to set Tmp Path"},
    {-3035, "Class not registered with Object Factory"},
    {-3038, "The maximum number of search ranges exceeded.\nPlease wait and try again later."},
    {-3039, "Boost exception.\nfilesystem?"},
    {-3040, "Application temporary path not complete"},
    {-3041, "Data - List Control column not found"},
    {-3042, "Data - List Control row not found"},
    {-3043, "Plug in menu ID not found"},
    {-3044, "Job ID not found"},
    {-3045, "Quillset module: Session ID not found"},
    {-3046, "Quillset module: Data Set ID not found"},
    {-3047, "Quillset module: already initialized"},
    {-3048, "Quillset module: could not read configuration xml input buffer"},
    {-3049, "Quillset module: no properties"},
    {-3050, "Quillset module: empty configuration"},
    {-3051, "Quillset module: unknown mixed media type"},
    {-3052, "Quillset module: no mixed media"},
    {-3053, "Quillset module: no huecraft"},
    {-3054, "Quillset module: no PPD specified"},
    {-3055, "Quillset module: error parsing xml"},
    {-3056, "Quillset module: error BeginSession already called for this data src"},
    {-3066, "Application: no jobs selected"},
    {-3067, "Application Processor: Job attribute not found"},
    {-3068, "Application Processor: Create thread failed"},
    {-3069, "Application Processor: already initialized"},
    {-3070, "Application Processor: not initialized"},
    {-3071, "Application Processor: Corvane Session Handle is NULL"},
    {-3072, "Application Processor: Corvane Server Handle inside Session Handle is NULL"},
    {-3073, "Application Processor: Paper Catalog - unhandled exception"},
    {-3074, "Application Processor: Paper Catalog - failed"},
    {-3075, "Application Processor: Paper Catalog validation: failed"},
    {-3076, "Application Processor: Paper Catalog validation: locked"},
    {-3077, "Application Processor: Paper Catalog load library failed"},
    {-3300, "Application Processor: requested encoding is not supported"},
};

const char* const kColourNames[] = {
    "COLR_PARAMERR",       "COLR_DIRERR",          "COLR_MISCERR",
    "COLR_CALLERR",        "COLR_NOMEMERR",        "COLR_ACCESSERR",
    "COLR_OBJECTERR",      "COLR_PASSWORDERR",     "COLR_INVALID_CLASS",
    "COLR_INVALID_HANDLE", "COLR_INVALID_ID",      "COLR_INVALID_PROFILE",
    "COLR_IN_USE",         "COLR_JOB_NOT_FOUND",   "COLR_SCAN_WAITING",
    "COLR_SCAN_IN_PROCESS", "COLR_ACAL_PROCESSING", "COLR_SAVING_ACAL_DATA",
    "COLR_CANT_CANCEL",    "COLR_SCAN_CANCELLING", "COLR_SCAN_CANCELLED",
    "COLR_SCANERR",        "COLR_PROFILE_UPDATED", "COLR_DEV_NOT_CONFIGURED",
    "COLR_INTERNAL_ERROR", "COLR_UNSUPPORTED",
    "AP_ERROR_COLR_UNKNOWN - error database updated Feb 13, 2006",
};
}  // namespace

void BuildResultMessages(std::map<int, String>& table) {
  table.clear();
  for (const Entry& e : kMessages) table.emplace(e.code, String(wxString::FromUTF8(e.message)));
  int code = AP_ERROR_COLR_FIRST;
  for (const char* name : kColourNames) {
    table.emplace(code, String("Application Processor: Corvane Color API error <" +
                               wxString::FromUTF8(name) + ">"));
    --code;
  }
}

String GetResultDescription(const std::map<int, String>& table, int code) {
  auto it = table.find(code);
  if (it != table.end()) return it->second;
  std::string text;
  if (static_cast<unsigned>(code + 1999) <= 1998u) {
    const char* d = trpc_enum_CorvaneResult_get_description(code);
    text = "Corvane error " + std::to_string(code) + " " + (d ? d : "");
  } else {
    text = "Please add error description for " + std::to_string(code);
  }
  return String(text);
}

const std::map<int, String>& DefaultResultMessages() {
  static const std::map<int, String> table = [] {
    std::map<int, String> t;
    BuildResultMessages(t);
    return t;
  }();
  return table;
}

}  // namespace zqn_ap_internal_framework

// The registry of result codes: every code that the framework and the server
// adapter report under a name of their own, each named once. 0 is success; the
// framework's codes run from -3000 to -3300. Codes from -1999 to -1 are the
// client library's (named in corvane/cxp10_result.h) and are passed through.
#pragma once

#include <cstddef>
#include <map>

#include "framework/String.h"

namespace zqn_ap_internal_framework {

// The codes of the processor's message table: name, code, message.
#define QV_RESULT_MESSAGES(X) \
  X(AP_OK, 0, "*** Done Successfully ***") \
  X(AP_ERROR_NO_SUBSCRIPTION, -3000, "No such subscription found in this Subscriber") \
  X(AP_ERROR_SUBSCRIPTION_NOT_SUPPORTED, -3001, "Subscription not supported") \
  X(AP_ERROR_SUBSCRIBER_NOT_FOUND, -3002, "Subscriber not found") \
  X(AP_ERROR_DATA_SOURCE_NOT_FOUND, -3003, "Specified Data Source (Server) not found") \
  X(AP_ERROR_NULL_PARAMETER, -3004, "NULL parameter passed to the function") \
  X(AP_ERROR_ITEM_ON_LIST, -3005, "Specified Item already on the list") \
  X(AP_ERROR_ITEM_CONNECTED, -3006, "Specified Item already on the list and connected") \
  X(AP_ERROR_ITEM_CONNECTING, -3007, "Specified Item already on the list and in the process of connecting") \
  X(AP_ERROR_ITEM_DISCONNECTING, -3008, "Specified Item already on the list and in the process of disconnecting") \
  X(AP_ERROR_ITEM_DISCONNECTED, -3009, "Specified Item already on the list and disconnected") \
  X(AP_ERROR_DATA_SOURCE_ID_MISMATCH, -3010, "Data source ID does not match") \
  X(AP_ERROR_REQUEST_OBJECT_NOT_FOUND, -3011, "Application processor can't find already created request object (lookup by ID)") \
  X(AP_ERROR_REQUEST_ID_NOT_FOUND, -3012, "Specified request ID not found") \
  X(AP_ERROR_UNKNOWN_REQUEST, -3013, "Unknown Request. Application processor can't find function pointer, corresponding to this request") \
  X(AP_ERROR_NOT_IMPLEMENTED, -3014, "Not Implemented") \
  X(AP_ERROR_UNKNOWN_PROTOCOL, -3015, "Unknown Protocol") \
  X(AP_ERROR_INDEX_OUT_OF_BOUNDS, -3016, "Index out of bounds") \
  X(AP_ERROR_REQUEST_DATA_NULL, -3017, "Request Data is NULL - missing request.SetActionData(pData) ?") \
  X(AP_ERROR_REQUEST_CANCELED, -3018, "Request was canceled") \
  X(AP_ERROR_OUT_OF_MEMORY, -3019, "Out of memory") \
  X(AP_ERROR_RELEASE_TICKET, -3020, "Corvane exception - Release Ticket") \
  X(AP_ERROR_MULTIPLE_DATA_SOURCES, -3021, "Mutiple Data Sources with the same ID") \
  X(AP_ERROR_STEP_OUT_OF_ORDER, -3022, "Transaction step out of order") \
  X(AP_ERROR_NO_DEVICES, -3023, "No devices found") \
  X(AP_ERROR_SERVER_INFO, -3024, "Error getting server info") \
  X(AP_ERROR_CLIENT_EXCEPTION, -3025, "Exception in Corvane") \
  X(AP_ERROR_NO_FUNCTION_POINTERS, -3026, "No function pointers found in the table for this transaction") \
  X(AP_ERROR_TERMINATING, -3027, "Application is terminating") \
  X(AP_ERROR_ATTRIBUTE_KEY_NOT_FOUND, -3028, "Specified attribute key was not found in OPD Dictionary") \
  X(AP_ERROR_CONTEXT_KEY_NOT_FOUND, -3029, "Specified context key was not found in OPD Dictionary") \
  X(AP_ERROR_EMPTY_DICTIONARY_KEY, -3030, "Can not add empty key to OPD Dictionary") \
  X(AP_ERROR_UPDATE_INTERVAL, -3031, "The update interval is out of range (0.010 - 0.500)") \
  X(AP_ERROR_CALLBACK_NULL, -3032, "Subscriber callback function pointer is NULL") \
  X(AP_ERROR_NO_UNSUBSCRIBE, -3033, "Application failed to call Unsubscribe before exiting") \
  X(AP_ERROR_NO_TMP_PATH, -3034, "Application failed to set Tmp Path") \
  X(AP_ERROR_CLASS_NOT_REGISTERED, -3035, "Class not registered with Object Factory") \
  X(AP_ERROR_SEARCH_RANGES, -3038, "The maximum number of search ranges exceeded.\nPlease wait and try again later.") \
  X(AP_ERROR_FILESYSTEM, -3039, "Boost exception.\nfilesystem?") \
  X(AP_ERROR_TMP_PATH_INCOMPLETE, -3040, "Application temporary path not complete") \
  X(AP_ERROR_LIST_COLUMN_NOT_FOUND, -3041, "Data - List Control column not found") \
  X(AP_ERROR_LIST_ROW_NOT_FOUND, -3042, "Data - List Control row not found") \
  X(AP_ERROR_PLUGIN_MENU_NOT_FOUND, -3043, "Plug in menu ID not found") \
  X(AP_ERROR_JOB_ID_NOT_FOUND, -3044, "Job ID not found") \
  X(AP_ERROR_QV_SESSION_NOT_FOUND, -3045, "Quillset module: Session ID not found") \
  X(AP_ERROR_QV_DATA_SET_NOT_FOUND, -3046, "Quillset module: Data Set ID not found") \
  X(AP_ERROR_QV_ALREADY_INITIALIZED, -3047, "Quillset module: already initialized") \
  X(AP_ERROR_QV_CONFIG_BUFFER, -3048, "Quillset module: could not read configuration xml input buffer") \
  X(AP_ERROR_QV_NO_PROPERTIES, -3049, "Quillset module: no properties") \
  X(AP_ERROR_QV_EMPTY_CONFIG, -3050, "Quillset module: empty configuration") \
  X(AP_ERROR_QV_UNKNOWN_MIXED_MEDIA, -3051, "Quillset module: unknown mixed media type") \
  X(AP_ERROR_QV_NO_MIXED_MEDIA, -3052, "Quillset module: no mixed media") \
  X(AP_ERROR_QV_NO_HUECRAFT, -3053, "Quillset module: no huecraft") \
  X(AP_ERROR_QV_NO_PPD, -3054, "Quillset module: no PPD specified") \
  X(AP_ERROR_QV_XML_PARSE, -3055, "Quillset module: error parsing xml") \
  X(AP_ERROR_QV_BEGIN_SESSION_CALLED, -3056, "Quillset module: error BeginSession already called for this data src") \
  X(AP_ERROR_NO_JOBS_SELECTED, -3066, "Application: no jobs selected") \
  X(AP_ERROR_JOB_ATTRIBUTE_NOT_FOUND, -3067, "Application Processor: Job attribute not found") \
  X(AP_ERROR_CREATE_THREAD, -3068, "Application Processor: Create thread failed") \
  X(AP_ERROR_ALREADY_INITIALIZED, -3069, "Application Processor: already initialized") \
  X(AP_ERROR_NOT_INITIALIZED, -3070, "Application Processor: not initialized") \
  X(AP_ERROR_SESSION_HANDLE_NULL, -3071, "Application Processor: Corvane Session Handle is NULL") \
  X(AP_ERROR_SERVER_HANDLE_NULL, -3072, "Application Processor: Corvane Server Handle inside Session Handle is NULL") \
  X(AP_ERROR_PC_EXCEPTION, -3073, "Application Processor: Paper Catalog - unhandled exception") \
  X(AP_ERROR_PC_FAILED, -3074, "Application Processor: Paper Catalog - failed") \
  X(AP_ERROR_PC_VALIDATION_FAILED, -3075, "Application Processor: Paper Catalog validation: failed") \
  X(AP_ERROR_PC_VALIDATION_LOCKED, -3076, "Application Processor: Paper Catalog validation: locked") \
  X(AP_ERROR_PC_LOAD_LIBRARY, -3077, "Application Processor: Paper Catalog load library failed") \
  X(AP_ERROR_COLR_PARAMERR, -3201, "Application Processor: Corvane Color API error <COLR_PARAMERR>") \
  X(AP_ERROR_COLR_DIRERR, -3202, "Application Processor: Corvane Color API error <COLR_DIRERR>") \
  X(AP_ERROR_COLR_MISCERR, -3203, "Application Processor: Corvane Color API error <COLR_MISCERR>") \
  X(AP_ERROR_COLR_CALLERR, -3204, "Application Processor: Corvane Color API error <COLR_CALLERR>") \
  X(AP_ERROR_COLR_NOMEMERR, -3205, "Application Processor: Corvane Color API error <COLR_NOMEMERR>") \
  X(AP_ERROR_COLR_ACCESSERR, -3206, "Application Processor: Corvane Color API error <COLR_ACCESSERR>") \
  X(AP_ERROR_COLR_OBJECTERR, -3207, "Application Processor: Corvane Color API error <COLR_OBJECTERR>") \
  X(AP_ERROR_COLR_PASSWORDERR, -3208, "Application Processor: Corvane Color API error <COLR_PASSWORDERR>") \
  X(AP_ERROR_COLR_INVALID_CLASS, -3209, "Application Processor: Corvane Color API error <COLR_INVALID_CLASS>") \
  X(AP_ERROR_COLR_INVALID_HANDLE, -3210, "Application Processor: Corvane Color API error <COLR_INVALID_HANDLE>") \
  X(AP_ERROR_COLR_INVALID_ID, -3211, "Application Processor: Corvane Color API error <COLR_INVALID_ID>") \
  X(AP_ERROR_COLR_INVALID_PROFILE, -3212, "Application Processor: Corvane Color API error <COLR_INVALID_PROFILE>") \
  X(AP_ERROR_COLR_IN_USE, -3213, "Application Processor: Corvane Color API error <COLR_IN_USE>") \
  X(AP_ERROR_COLR_JOB_NOT_FOUND, -3214, "Application Processor: Corvane Color API error <COLR_JOB_NOT_FOUND>") \
  X(AP_ERROR_COLR_SCAN_WAITING, -3215, "Application Processor: Corvane Color API error <COLR_SCAN_WAITING>") \
  X(AP_ERROR_COLR_SCAN_IN_PROCESS, -3216, "Application Processor: Corvane Color API error <COLR_SCAN_IN_PROCESS>") \
  X(AP_ERROR_COLR_ACAL_PROCESSING, -3217, "Application Processor: Corvane Color API error <COLR_ACAL_PROCESSING>") \
  X(AP_ERROR_COLR_SAVING_ACAL_DATA, -3218, "Application Processor: Corvane Color API error <COLR_SAVING_ACAL_DATA>") \
  X(AP_ERROR_COLR_CANT_CANCEL, -3219, "Application Processor: Corvane Color API error <COLR_CANT_CANCEL>") \
  X(AP_ERROR_COLR_SCAN_CANCELLING, -3220, "Application Processor: Corvane Color API error <COLR_SCAN_CANCELLING>") \
  X(AP_ERROR_COLR_SCAN_CANCELLED, -3221, "Application Processor: Corvane Color API error <COLR_SCAN_CANCELLED>") \
  X(AP_ERROR_COLR_SCANERR, -3222, "Application Processor: Corvane Color API error <COLR_SCANERR>") \
  X(AP_ERROR_COLR_PROFILE_UPDATED, -3223, "Application Processor: Corvane Color API error <COLR_PROFILE_UPDATED>") \
  X(AP_ERROR_COLR_DEV_NOT_CONFIGURED, -3224, "Application Processor: Corvane Color API error <COLR_DEV_NOT_CONFIGURED>") \
  X(AP_ERROR_COLR_INTERNAL_ERROR, -3225, "Application Processor: Corvane Color API error <COLR_INTERNAL_ERROR>") \
  X(AP_ERROR_COLR_UNSUPPORTED, -3226, "Application Processor: Corvane Color API error <COLR_UNSUPPORTED>") \
  X(AP_ERROR_COLR_UNKNOWN, -3227, "Application Processor: Corvane Color API error <AP_ERROR_COLR_UNKNOWN - error database updated Feb 13, 2006>") \
  X(AP_ERROR_ENCODING_NOT_SUPPORTED, -3300, "Application Processor: requested encoding is not supported")

// Codes of the server adapter that have no message: they are described by
// the "Please add error description for" text like any other unknown code.
#define QV_RESULT_UNDESCRIBED(X) \
  X(AP_ERROR_LOGICAL_PRINTER_SESSION, -3411, "the logical-printer session cannot be opened") \
  X(AP_ERROR_FILE_TRANSFER_FAILED, -4000, "a file transfer, a job action or a job submission failed")

// The enum is unscoped and based on int, so its names are used without a prefix and convert to int
// by themselves, which lets functions return them as plain int. It does not cover every value such
// an int can hold: the client library's codes have no enumerator, so a switch over these names
// needs a default. The numbers have gaps, for instance from -3035 to -3038 and from -3077 to
// -3201, so a code can't be worked out from its place in the list.
enum ResultCode : int {
// Keeps the name and the number of an entry and drops its text: the entry for -3004 becomes
// AP_ERROR_NULL_PARAMETER = -3004 with a comma after it. ResultCodes.cpp expands the same lists
// into registry rows, so one added entry yields both the enumerator and its row, and the two can't
// drift apart. Every entry needs exactly three arguments; a comma inside the quoted text, as in
// the message of -3013, does not count as a separator.
#define QV_RESULT_ENUM(name, code, text) name = code,
  // The two lists stand side by side with nothing between them because each expanded entry brings
  // its own comma, and the last one may end the enum. A name used twice, even across the lists,
  // stops the build. A number used twice does not: both names would then mean the same value,
  // FindResultCode would return the earlier row, and a message table would keep the earlier
  // message. Check a new number against both lists.
  QV_RESULT_MESSAGES(QV_RESULT_ENUM) QV_RESULT_UNDESCRIBED(QV_RESULT_ENUM)
#undef QV_RESULT_ENUM
};

// One entry of the registry. `message` is the processor's text, null for the
// codes outside its table; `meaning` says what an undescribed code reports.
struct ResultCodeInfo {
  // The key that FindResultCode compares, held as int so that any code can be looked up without a
  // cast. The search goes row by row and does not depend on the numbers being sorted. Success has
  // a row as well, the first one, so finding a row does not mean that there was an error. A client
  // library code has none: looking up -5 gives null, although GetResultDescription still makes a
  // text for it that starts with "Corvane error -5".
  int code;
  // The enumerator's own spelling, made by the preprocessor, so -3027 has "AP_ERROR_TERMINATING"
  // here and renaming the enumerator changes this string too. It is set in every row and points to
  // a string literal, which lives as long as the program and must not be freed.
  // GetResultDescription does not use it: a caller that wants the name takes it from
  // FindResultCode, after testing the returned pointer for null.
  const char* name;
  // Read as UTF-8 when BuildResultMessages turns it into a String, so text beyond ASCII must be
  // stored in that encoding. The null test there comes before the conversion and keeps rows
  // without a message out of the map. A message can hold a line break, as those of -3038 and -3039
  // do, so a display must cope with more than one line. Success has a message too, which
  // GetResultDescription returns for 0.
  const char* message;
  // Set exactly where `message` is null, since the list that an entry stands in decides which of
  // the two pointers gets its text. GetResultDescription does not read it: for -4000 it returns
  // "Please add error description for -4000", not the words kept here. Moving an entry to the
  // message list makes its text the description that is returned and leaves this pointer null, so
  // code that reads either pointer has to test it first.
  const char* meaning;
};

// Every registered code, the message table's first and in its order.
const ResultCodeInfo* ResultCodeRegistry(std::size_t& count);
// The entry of a code; null when the code has no name here.
const ResultCodeInfo* FindResultCode(int code);

// Fills the table with exactly the framework's entries (the first entry of a
// code wins, so building twice leaves the same table).
void BuildResultMessages(std::map<int, String>& table);

// The text for any code: the table's message; for -1999..-1 the client
// library's own description; otherwise "Please add error description for <code>".
String GetResultDescription(const std::map<int, String>& table, int code);

// The table built once for callers that have no processor of their own.
const std::map<int, String>& DefaultResultMessages();

}  // namespace zqn_ap_internal_framework

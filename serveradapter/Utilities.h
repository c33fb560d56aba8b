// Routines every request of the server adapter shares: server texts that may
// carry a UTF-8 byte-order mark, the keys whose values travel as UTF-8 or as
// colour-profile references, locale names, colour-library results, the
// server's UTF-8 level and the wait on a call ticket.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <wx/strconv.h>

#include "corvane/types.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

// A null text gives an empty String; a text that begins with the UTF-8
// byte-order mark is decoded as UTF-8 whole (the String then begins with
// U+FEFF); any other text with the converter.
String StringFromServerText(const char* text, const wxMBConv& converter);
// A String that holds U+FEFF anywhere goes out as UTF-8 (the mark included);
// any other with the converter.
std::string StringToServerText(const String& text, const wxMBConv& converter);

// Whether a client-library result says the connection is gone.
// A session record's handle: the library fills it while a ticket completes,
// and requests on other threads test it meanwhile.
inline uintptr_t SessionHandle(const CorvaneSession* session) {
  return session ? __atomic_load_n(&session->handle, __ATOMIC_ACQUIRE) : 0;
}

inline bool IsConnectionGone(int result) { return result == -9 || result == -102; }

// The strict UTF-8 converter, and the converter of the system code page.
const wxMBConv& Utf8Converter();
const wxMBConv& SystemConverter();
// A new converter for a code-page name ("MACINTOSH", "CP932", "UTF-8", ...).
wxMBConv* MakeConverter(const char* name);
// One converter per code-page name for the whole process, made on first use
// and never destroyed, so that references to it never dangle.
const wxMBConv& SharedConverter(const char* name);

// The value of the feature "UTF8_VERSION" read on the connection (0 without a
// handle, without the feature or when the read fails).
int GetServerUtf8Version(CorvaneConnection* handle);

// "zh" (any case) becomes "zh_CN", "zh_TW" (any case) "zh_TW"; the name is
// changed in place and returned.
String MapChineseLocale(String& locale);

// Colour-library result codes to framework codes (-3201 to -3227).
int MapColourError(int code);

// How WaitForCallTicket paces its checks: a pause between two checks and, for
// waits that must end, a number of checks after which it gives up.
struct CallTicketWait {
  std::function<void(std::chrono::milliseconds)> sleep;  // null: this thread sleeps
  std::chrono::milliseconds period{10};
  long rounds = -1;  // -1: until the call ends
};

// Polls a call ticket until the call ends (true: its progress reached 100 or
// more), the library reports failure (false), the calling worker thread is
// asked to stop or the checks run out (false, result -103).
bool WaitForCallTicket(CorvaneTicket* ticket, int* result,
                       const CallTicketWait& wait = CallTicketWait());

bool IsColourProfileKey(const char* key);
bool IsSourceProfileKey(const char* key);
bool HasIccPrefix(const char* text);
String IccNameFromServerText(const char* text, const wxMBConv& converter);
std::string IccNameToLocalText(const String& name);
bool IsSpdSizeNameKey(const String& key);
bool IsMixedMediaKey(const String& key);
bool IsMixedMediaTextKey(const char* key);
bool ValueCarriesNames(const String& key, const String& value);

// The event callbacks the adapter hands to the client library's subscriptions.
// Each passes the event on to the data manager only when both arguments are
// present (the monitor callback: when its text is present).
void JobEventCallback(const CorvaneJobEvent* event, void* functor);
void SpecialEventCallback(const CorvaneSpecialEvent* event, void* functor);
void AccountingEventCallback(const CorvaneAccountingEvent* event, void* ticket);
void DeviceEventCallback(const CorvaneDeviceEvent* event, void* functor);
void AttributeEventCallback(const CorvaneAttributeEvent* event, void* ticket);
void ServerEventCallback(const CorvaneServerEvent* event, void* functor);
void MonitorCallback(const char* serverText, void* context);

}  // namespace zqn_ap_internal_framework

/*
 * Converts server bytes to framework Strings and back, and holds the small key tests and lookups
 * that requests make around those conversions. A leading UTF-8 byte-order mark overrides the
 * converter the caller passes, and because it stays in the String as U+FEFF, the way back to bytes
 * can recognise it. MakeConverter builds a converter for the caller to own, while SharedConverter
 * and SystemConverter build through it and keep the result. The ICC helpers set the prefix aside
 * and send the rest through the same two conversions.
 */
#include "serveradapter/Utilities.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <wx/thread.h>

#include "corvane/cxp10.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf16.h"

namespace zqn_ap_internal_framework {

namespace {
const char kBom[] = "\xEF\xBB\xBF";
const char kIccPrefix[] = "ICC:///";

bool StartsWith(const char* text, const char* prefix) {
  return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
}  // namespace

// Text with the mark never falls back to the converter: if the bytes after all are not valid
// UTF-8, the result is an empty String.
String StringFromServerText(const char* text, const wxMBConv& converter) {
  if (!text) return String();
  std::size_t length = std::strlen(text);
  if (StartsWith(text, kBom)) {
    wxString out;
    if (!qvtext::FromUtf8Strict(text, length, out)) return String();
    return String(out);
  }
  return String::FromNarrow(text, length, converter);
}

std::string StringToServerText(const String& text, const wxMBConv& converter) {
  if (!text.empty() && text.Find(wxUniChar(0xFEFF)) != wxNOT_FOUND) return text.ToStdString();
  if (text.empty()) return std::string();
  const wxWCharBuffer wide = text.wc_str();
  // The first call has no destination and just measures, the second fills exactly that many bytes.
  // The explicit source length keeps a terminating null out of the count. Text the converter
  // cannot express gives an empty string, not a partial one.
  std::size_t n = converter.FromWChar(nullptr, 0, wide.data(), text.length());
  if (n == wxCONV_FAILED) return std::string();
  std::string out(n, '\0');
  if (converter.FromWChar(&out[0], n, wide.data(), text.length()) == wxCONV_FAILED)
    return std::string();
  return out;
}

const wxMBConv& Utf8Converter() {
  static wxMBConvStrictUTF8 utf8;
  return utf8;
}

const wxMBConv& SystemConverter() {
  // Built once, on first use, so a later change of the system code page goes unnoticed. The name
  // is upper-cased first, which makes the test for MACROMAN independent of case.
  static std::unique_ptr<wxMBConv> conv([] {
    wxString name = qvtext::SystemCodePage().Upper();
    if (name == "MACROMAN") name = "MACINTOSH";
    return MakeConverter(name.utf8_str());
  }());
  return *conv;
}

wxMBConv* MakeConverter(const char* name) {
  std::string n = name ? name : "";
  if (n == "UTF-8" || n == "UTF8") return new wxMBConvStrictUTF8();
  auto* conv = new wxCSConv(wxString::FromUTF8(n.c_str()));
  // An unknown name ends in ISO-8859-1, so the caller, who owns the object, gets a converter in
  // either case and cannot tell the fallback from the result.
  if (!conv->IsOk()) {
    delete conv;
    return new wxCSConv("ISO-8859-1");
  }
  return conv;
}

const wxMBConv& SharedConverter(const char* name) {
  static std::mutex lock;
  // Kept to the process's end: tickets and callers hold references.
  static auto* converters = new std::map<std::string, std::unique_ptr<wxMBConv>>();
  std::string key = name ? name : "";
  // Held while the converter is built, so two threads asking for a new name at once get the same
  // object. Keys are compared as spelled: "UTF-8" and "UTF8" have an entry each.
  std::lock_guard<std::mutex> guard(lock);
  std::unique_ptr<wxMBConv>& conv = (*converters)[key];
  if (!conv) conv.reset(MakeConverter(key.c_str()));
  return *conv;
}

int GetServerUtf8Version(CorvaneConnection* handle) {
  if (!handle) return 0;
  char** names = nullptr;
  char** values = nullptr;
  int32_t count = 0;
  if (FEAT_getFeatureList(handle, &names, &values, &count, nullptr, 0) != 0) return 0;
  int version = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (names && names[i] && std::strcmp(names[i], "UTF8_VERSION") == 0) {
      String value = values ? String(std::string(values[i] ? values[i] : "")) : String();
      // Only leading digits count: "2.1" gives 2, and a value without digits gives 0.
      version = static_cast<int>(std::wcstol(value.wc_str(), nullptr, 10));
    }
    // Names and values are freed one by one as the loop passes them, and the two arrays after it.
    // A break on the match would leak the remaining entries.
    if (names) corvane_free(names[i]);
    if (values) corvane_free(values[i]);
  }
  corvane_free(names);
  corvane_free(values);
  return version;
}

String MapChineseLocale(String& locale) {
  if (locale.CmpNoCase("zh") == 0) locale = "zh_CN";
  else if (locale.CmpNoCase("zh_TW") == 0) locale = "zh_TW";
  return locale;
}

// Closes the gaps between the library's ranges: -1 to -14 give -3201 to -3214, -20 to -23 give
// -3215 to -3218, -26 to -31 give -3219 to -3224. For example, -23 gives -3215 - 3 = -3218.
// Everything else, zero included, gives -3227, so success has to be sorted out before the call.
int MapColourError(int code) {
  if (code <= -1 && code >= -14) return -3200 + code;
  if (code <= -20 && code >= -23) return -3215 - (-20 - code);
  if (code <= -26 && code >= -31) return -3219 - (-26 - code);
  if (code == -99) return -3225;
  if (code == -100) return -3226;
  return -3227;
}

bool WaitForCallTicket(CorvaneTicket* ticket, int* result, const CallTicketWait& wait) {
  // Stays null on the main thread and on threads wxWidgets did not create. Those waits end through
  // the ticket or the round limit alone.
  wxThread* thread = wxThread::IsMain() ? nullptr : wxThread::This();
  for (long round = 0;; ++round) {
    // Tested before the poll: with rounds = 3 the ticket is checked in rounds 0, 1 and 2 and round
    // 3 gives up, while rounds = 0 cancels without a single check.
    if ((thread && thread->TestDestroy()) || (wait.rounds >= 0 && round >= wait.rounds)) {
      if (result) *result = CORVANE_E_CANCELLED;
      return false;
    }
    float percent = 0;
    int32_t r = 0;
    if (NB_checkTicket(ticket, &percent, 0, &r) == -1) return false;
    if (result) *result = r;
    // True only means that the call has ended. Whether it succeeded is in the result stored just
    // above.
    if (percent >= 100.0f) return true;
    if (wait.sleep) wait.sleep(wait.period);
    else std::this_thread::sleep_for(wait.period);
  }
}

bool IsColourProfileKey(const char* key) {
  if (!key) return false;
  for (const char* k : {"ZQOutProfile", "ZQRGBOverride", "ZQSimulation", "ZQGrayOverride",
                        "ZQSpotPriority", "ZQOutProfileNonSpot"})
    if (std::strcmp(key, k) == 0) return true;
  return false;
}

bool IsSourceProfileKey(const char* key) {
  if (!key) return false;
  for (const char* k : {"RGBSOURCEPROFILE", "CMYKSIMPROFILE", "GRAYSOURCEPROFILE"})
    if (std::strcmp(key, k) == 0) return true;
  return false;
}

bool HasIccPrefix(const char* text) { return StartsWith(text, kIccPrefix); }

String IccNameFromServerText(const char* text, const wxMBConv& converter) {
  if (HasIccPrefix(text))
    return String(kIccPrefix) + StringFromServerText(text + std::strlen(kIccPrefix), converter);
  return StringFromServerText(text, converter);
}

std::string IccNameToLocalText(const String& name) {
  String rest = name.StartsWith(kIccPrefix) ? String(name.Mid(std::strlen(kIccPrefix))) : name;
  return StringToServerText(rest, SystemConverter());
}

bool IsSpdSizeNameKey(const String& key) { return key.StartsWith("ZQSPD_SizeName"); }

bool IsMixedMediaKey(const String& key) {
  return key.StartsWith("RangeNum") || key.StartsWith("RangeProp") || key.StartsWith("MM_A") ||
         key == "ChaptersOn" || key == "SubsetFinishing" || key == "Chapters" ||
         key == "ZQMMInUse";
}

bool IsMixedMediaTextKey(const char* key) {
  if (!key) return false;
  std::size_t n = std::strlen(key);
  // The minimum of 10 leaves at least two characters between "MM_" and "_Text" (3 + 2 + 5):
  // "MM_A1_Text" passes, "MM_A_Text" does not. It also keeps key + n - 5 inside the text.
  return n >= 10 && std::strncmp(key, "MM_", 3) == 0 && std::strcmp(key + n - 5, "_Text") == 0;
}

// A mixed-media key is judged by what its value contains, any other key by its own name whatever
// the value. So "RangeProp1" counts only if its value mentions one of the three names.
bool ValueCarriesNames(const String& key, const String& value) {
  if (IsMixedMediaKey(key))
    return value.Contains("ZQPCName") || value.Contains("ZQSizeName") ||
           value.Contains("ZQPrintSize");
  return key.Contains("ZQCoverSizePCName") || key.Contains("ZQCoverSizePCSizeName");
}

}  // namespace zqn_ap_internal_framework

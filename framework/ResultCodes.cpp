/*
 * Expands the two code lists of the header into one constant array and searches it from the front.
 * Message tables are maps filled from that array. A description comes from such a map first, then
 * from the client library, then from a fixed sentence.
 */
#include "framework/ResultCodes.h"

#include <string>

#include "corvane/cxp10_result.h"

namespace zqn_ap_internal_framework {

namespace {

const ResultCodeInfo kRegistry[] = {
#define QV_RESULT_DESCRIBED(name, code, text) {code, #name, text, nullptr},
#define QV_RESULT_NAMED(name, code, text) {code, #name, nullptr, text},
    QV_RESULT_MESSAGES(QV_RESULT_DESCRIBED) QV_RESULT_UNDESCRIBED(QV_RESULT_NAMED)
#undef QV_RESULT_DESCRIBED
#undef QV_RESULT_NAMED
};

}  // namespace

const ResultCodeInfo* ResultCodeRegistry(std::size_t& count) {
  count = sizeof kRegistry / sizeof kRegistry[0];
  return kRegistry;
}

const ResultCodeInfo* FindResultCode(int code) {
  for (const ResultCodeInfo& e : kRegistry)
    if (e.code == code) return &e;
  return nullptr;
}

void BuildResultMessages(std::map<int, String>& table) {
  table.clear();
  // Rows without a message are left out, so their codes get the fixed sentence.
  for (const ResultCodeInfo& e : kRegistry)
    if (e.message) table.emplace(e.code, String(wxString::FromUTF8(e.message)));
}

String GetResultDescription(const std::map<int, String>& table, int code) {
  auto it = table.find(code);
  if (it != table.end()) return it->second;
  std::string text;
  // One unsigned comparison tests both ends: -1999 gives 0 and -1 gives 1998, while -3000 gives
  // -1001, which wraps to a huge value and fails.
  if (static_cast<unsigned>(code + 1999) <= 1998u) {
    const char* d = trpc_enum_CorvaneResult_get_description(code);
    text = "Corvane error " + std::to_string(code) + " " + (d ? d : "");
  } else {
    text = "Please add error description for " + std::to_string(code);
  }
  return String(text);
}

const std::map<int, String>& DefaultResultMessages() {
  // Built on the first call; the language makes concurrent first callers wait for it.
  static const std::map<int, String> table = [] {
    std::map<int, String> t;
    BuildResultMessages(t);
    return t;
  }();
  return table;
}

}  // namespace zqn_ap_internal_framework

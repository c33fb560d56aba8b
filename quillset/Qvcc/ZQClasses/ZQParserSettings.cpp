// The description reader's setting blocks: options, notes and ranges.
#include "quillset/Qvcc/ZQClasses/ZQParser.h"

#include <locale>
#include <memory>
#include <sstream>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParserTokenText.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

using namespace zqdelim;
using namespace zqparser;

namespace {

// The default text of a double as a standard output stream writes it.
String DoubleToText(double value) {
  // One stream per thread, set up once: making and imbuing a stream costs far
  // more than the number. Only numbers are written to it, so its format flags
  // stay the defaults.
  thread_local std::ostringstream os = [] {
    std::ostringstream s;
    // The classic locale keeps the decimal mark a point whatever locale the program runs in: 0.5
    // gives "0.5", not "0,5". With the stream's default precision of six significant digits,
    // 1234567 gives "1.23457e+06".
    s.imbue(std::locale::classic());
    return s;
  }();
  // The stream lives on between calls, so the last number's text and any error state must go
  // before the next one is written.
  os.str(std::string());
  os.clear();
  os << value;
  return String(os.str());
}

}  // namespace

// ---- Setting blocks ----

void ZQParser::ParseSettingBlock(ZQToken& tok) {
  ZQControlInfo& m = *m_pOwner;
  const bool driver = m.m_Scope == 1;
  const wchar_t* k = tok.NextToken(kWord);
  if (!k) return;
  String key(k);
  const wchar_t* t = tok.NextToken(kWord);
  if (!t) return;
  String flags;
  // The flags are optional. A second word that stands at a line start is already the next keyword,
  // so the flags stay empty and t is kept for the tests below.
  if (!tok.AtLineStart()) {
    flags = t;
    t = tok.NextToken(kWord);
  }
  // Outside scope 1 a block counts only if its flags hold "Opsdesk"; one without flags is left
  // here, with the rest of it unread.
  if (!driver && !Contains(flags, L"Opsdesk")) return;
  if (!t) return;
  String pane;
  // The optional lines are recognised only in this order: group, key attribute, callback. Each
  // branch leaves t on the next line's keyword. A group line that comes after a key attribute is
  // not taken, so the pane stays empty.
  if (Is(t, L"*%ZqnGroup")) {
    if (!tok.NextToken(kWord)) return;
    const wchar_t* p = tok.NextToken(kName);
    if (!p) return;
    pane = p;
    if (!SkipRestOfLine(tok) || !(t = tok.NextToken(kWord))) return;
  }
  if (Is(t, L"*%ZqnKeyAttribute")) {
    if (!SkipRestOfLine(tok) || !(t = tok.NextToken(kWord))) return;
  }
  if (Is(t, L"*%ZqnCallback")) {
    // Because this is one chain, a note or range keyword is recognised only where no callback line
    // came before it. After a callback only an opening keyword gets past the tests below.
    if (!SkipRestOfLine(tok) || !(t = tok.NextToken(kWord))) return;
  } else if (Is(t, L"*%ZqnJobNote")) {
    ParseNoteSetting(tok, pane, flags);
    return;
  } else if (Is(t, L"*%ZqnRange")) {
    ParseRangeSetting(tok, key, flags, pane);
    return;
  } else if (Is(t, L"*%ZqnFloatRange")) {
    ParseFloatRangeSetting(tok, key, flags, pane);
    return;
  }
  uint32_t type = Contains(flags, L"UIRadio") ? 17 : 1;
  // The note and range readers have been called by now, so this demand for a pane holds for option
  // settings only.
  if (pane.empty() || !t) return;
  if (!Is(t, L"*BeginUI") && !Is(t, L"*OpenUI") && !(Is(t, L"*OpenUIZqn") && !driver)) return;
  const wchar_t* uiKey = tok.NextToken(kName);
  if (!uiKey) return;
  String text;
  // The maker's form reads the display text after the key whatever ended it.
  if (!ReadKeyText(tok, String(uiKey), text, false)) return;
  CleanDisplayText(text, true);
  const wchar_t* kind = tok.NextToken(kWord);
  // Boolean replaces the type chosen from the flags, so "UIRadio" has an effect only with PickOne
  // and PickMany.
  if (Is(kind, L"Boolean"))
    type = 2;
  else if (!Is(kind, L"PickOne") && !Is(kind, L"PickMany"))
    return;
  if (!(t = tok.NextToken(kWord))) return;
  // Either way the default line's keyword has been read after this step, as t itself or as the
  // word after the dependency line. It is not compared with anything; the rest of its line is the
  // default.
  if (Is(t, L"*OrderDependency")) {
    if (!SkipRestOfLine(tok) || !tok.NextToken(kWord)) return;
  }
  const wchar_t* d = tok.NextToken(kLine);
  if (!d) return;
  const String defaultValue(d);
  // This takes the first option's keyword, because ParseOptions expects to start at the option's
  // name.
  tok.NextToken(kWord);
  if (m.m_zqPDL == 1) return;
  StringPair keyText;
  // The setting is stored under the block's first word. The key on the opening line serves only to
  // find the display text.
  ZQTakeText(keyText.key, key);
  ZQTakeText(keyText.value, text);
  auto control = ZQControl::Make<ZQOptionControl>(&m, pane, std::move(keyText), type, flags);
  // When no option could be read, the control is destroyed here and the owner never sees it.
  if (ParseOptions(tok, m_vOptions) < 0) return;
  RegisterOptions(std::move(control), m_vOptions, defaultValue);
}

// Both the maker's blocks and the plain ones end here. The pairs are moved out of the list, so its
// contents are of no use to the caller afterwards; each block's reader clears the list before
// filling it.
void ZQParser::RegisterOptions(std::unique_ptr<ZQOptionControl> control, std::vector<StringPair>& options,
                               const String& defaultValue) {
  // The default's text is its option's, shared from where it stands.
  const String* defaultText = &ZQTextPool::Empty();
  // With options None/Off and Long/On, the default "Long" gets the text "On". The first of several
  // equal keys wins, and a default that matches no option is passed on with an empty text.
  for (const StringPair& o : options) {
    if (ZQSameText(o.key, defaultValue)) {
      defaultText = &o.value;
      break;
    }
  }
  // This must come before the options are moved below, since defaultText may point into the list.
  control->SetPPDDefault(defaultValue, *defaultText);
  // The page size gains the custom size once the file is read: room for it
  // now spares the list a second allocation.
  static constexpr ZQFixedKey kPageSize(L"*PageSize");
  const String& key = control->GetKey();
  const bool pageSize = key.length() == kPageSize.length && ZQSameChars(key.wc_str(), kPageSize.chars, kPageSize.length);
  control->ReserveOptions(options.size() + (pageSize ? 1 : 0));
  for (StringPair& o : options) control->AddOption(std::move(o), false);
  m_pOwner->AdoptSettingControl(std::move(control), false);
}

ZQResult ZQParser::ParseOptions(ZQToken& tok, std::vector<StringPair>& options) {
  options.clear();
  // The caller has read the option's keyword, so each round starts at the name. For a line with
  // None/Off and a quoted value, the key is "None" and the value "Off"; the quoted part must be
  // there but is not stored.
  const wchar_t* k = tok.NextToken(kName);
  for (;;) {
    // The option's texts are read into its place in the list, which it
    // leaves again unless its value and the next word are read.
    options.emplace_back();
    StringPair& option = options.back();
    option.key = Text(k);
    const wchar_t* keyword = nullptr;
    bool read = false;
    if (ReadKeyText(tok, option.key, option.value, false)) {
      CleanDisplayText(option.value, false);
      const wchar_t* value = tok.RestOfLineHasQuote() ? tok.NextToken(kQuote) : tok.NextToken(kText);
      if (value && (keyword = tok.NextToken(kWord))) {
        // Set before "*End" is passed over, so the last option is kept even if the text stops
        // right after its "*End".
        read = true;
        if (Is(keyword, L"*End")) keyword = tok.NextToken(kWord);
      }
    }
    if (!read) options.pop_back();
    if (!keyword) break;
    // A query keyword such as "*?Duplex" is no option: its quoted value is skipped, and so is the
    // "*End" that may follow.
    if (std::wcschr(keyword, L'?')) {
      tok.NextToken(kQuote);
      if (!(keyword = tok.NextToken(kName))) break;
    }
    if (Is(keyword, L"*End")) {
      if (!(keyword = tok.NextToken(kName))) break;
    }
    if (Is(keyword, L"*CloseUIZqn") || Is(keyword, L"*EndUI") || Is(keyword, L"*CloseUI")) break;
    if (!(k = tok.NextToken(kName))) break;
  }
  // A block that breaks off early still succeeds with the options read up to there.
  return options.empty() ? ZQ_FAILED : ZQ_OK;
}

ZQResult ZQParser::ParseNoteSetting(ZQToken& tok, const String& pane, const String& flags) {
  const wchar_t* k = tok.NextToken(kName);
  if (!k) return ZQ_FAILED;
  StringPair keyText;
  // Unlike the ranges, a note takes its key from its own line, not from the start of the block.
  keyText.key.assign(k);
  const wchar_t* t = tok.NextToken(kText);
  if (!t) return ZQ_FAILED;
  keyText.value.assign(t);
  CleanDisplayText(keyText.value, false);
  const wchar_t* previous = tok.NextToken(kText);
  const int32_t maxLength = previous ? ReadLeadingInt(String(previous)) : 0;
  String description;
  // The description stands on the line of the maximum length; a line that
  // ends there leaves the next line to the default or the keyword loop.
  if (previous && tok.SavedDelimiter() != 0 && !tok.RestOfLineIsBlank()) {
    if (const wchar_t* d = tok.NextToken(kLine)) {
      description = d;
      previous = d;
    }
  }
  // A description "Name" with flags "X" becomes "Name | X"; without a description the result is "
  // | X". The 3 is the length of the divider.
  if (!flags.empty()) {
    description.reserve(description.length() + 3 + flags.length());
    description.append(L" | ").append(flags);
  }
  String defaultText;
  if (const wchar_t* next = tok.NextToken(kName)) {
    if (std::wcsstr(next, L"*%Default"))
      defaultText = Text(tok.NextToken(kQuote));
    else
      tok.Unget(previous ? previous : next);
  }
  // A negative length is passed as 0, since converting -1 to unsigned would give 4294967295.
  auto note = ZQControl::Make<ZQNoteControl>(m_pOwner, pane, std::move(keyText), 7, description,
                                             maxLength > 0 ? static_cast<uint32_t>(maxLength) : 0u);
  note->SetPPDDefault(defaultText, String());
  return m_pOwner->AdoptSettingControl(std::move(note), false) ? ZQ_OK : ZQ_FAILED;
}

ZQResult ZQParser::ParseRangeSetting(ZQToken& tok, const String& key, const String& flags, const String& pane) {
  if (!tok.NextToken(kName)) return ZQ_FAILED;
  const wchar_t* t = tok.NextToken(kText);
  if (!t) return ZQ_FAILED;
  String text(t);
  CleanDisplayText(text, true);
  int32_t n[4];
  // The order is minimum, maximum, step, default. All four must be present, or no setting is made.
  for (int32_t& v : n) {
    const wchar_t* number = tok.NextToken(kList);
    if (!number) return ZQ_FAILED;
    v = ReadLeadingInt(String(number));
  }
  const int32_t minimum = n[0], maximum = n[1], step = n[2], defaultValue = n[3];
  if (m_pOwner->m_zqPDL == 1) return ZQ_FAILED;
  const uint32_t type = Contains(flags, L"WithConvUnits") ? 18 : 3;
  StringPair keyText(key);
  ZQTakeText(keyText.value, text);
  auto owned = ZQControl::Make<ZQValueControl>(m_pOwner, pane, std::move(keyText), type, flags);
  ZQValueControl* v = owned.get();
  v->SetLimits(minimum, maximum);
  // For "1 99 0 150" the limits are 1 and 99, the default and current values are empty because 150
  // lies outside, the description's default remains "150", and the step becomes 1.
  const String value = defaultValue >= minimum && defaultValue <= maximum ? ZQIntText(defaultValue)
                                                                          : MakeEmptyString();
  v->SetDefaultValue(value);
  v->SetCurrentValue(value);
  v->SetPPDDefault(ZQIntText(defaultValue), String());
  v->SetStep(step > 0 ? step : 1);
  if (type == 18) {
    v->SetDecimalPlaces(3);
    v->SetUnit(L"MM", L"Point");
    v->m_iShownDecimalPlaces = 0;
  }
  if (!m_pOwner->AdoptSettingControl(std::move(owned), false)) return ZQ_FAILED;
  return ZQ_OK;
}

ZQResult ZQParser::ParseFloatRangeSetting(ZQToken& tok, const String& key, const String& flags,
                                          const String& pane) {
  if (!tok.NextToken(kName)) return ZQ_FAILED;
  const wchar_t* t = tok.NextToken(kText);
  if (!t) return ZQ_FAILED;
  String text(t);
  CleanDisplayText(text, true);
  double numbers[3] = {0, 0, 0};
  for (double& d : numbers) {
    const wchar_t* number = tok.NextToken(kList);
    if (!number) return ZQ_FAILED;
    ParseDecimalText(String(number), d);
  }
  const wchar_t* def = tok.NextToken(kList);
  if (!def || m_pOwner->m_zqPDL == 1) return ZQ_FAILED;
  double defaultValue = 0;
  ParseDecimalText(String(def), defaultValue);
  // Without a count on the line the next line is not read for one.
  const bool countOnLine = tok.SavedDelimiter() != 0 && !ZQToken::IsLineEnd(tok.SavedDelimiter());
  const wchar_t* count = countOnLine ? tok.NextToken(kList) : nullptr;
  int32_t decimals = count ? ReadLeadingInt(String(count)) : 2;
  const uint32_t type = Contains(flags, L"WithConvUnits") ? 18 : 6;
  StringPair keyText(key);
  ZQTakeText(keyText.value, text);
  auto owned = ZQControl::Make<ZQValueControl>(m_pOwner, pane, std::move(keyText), type, flags);
  ZQValueControl* v = owned.get();
  // Unit conversion works with at least three places, while the smaller count is kept for display:
  // a count of 1 shows one place but scales by 1000.
  if (type == 18 && decimals < 3) {
    v->m_iShownDecimalPlaces = decimals < 0 ? 0 : decimals;
    decimals = 3;
  }
  // Ten to the ninth is the largest scale that a 32-bit value can carry.
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  int32_t scale = 1;
  for (int32_t i = 0; i < decimals; ++i) scale = static_cast<int32_t>(scale * 10.0);
  // The control holds whole numbers, so all four values need the same scale. With two places, 0.5,
  // 10, 0.25 and a default of 1 become 50, 1000, 25 and 100.
  const int32_t minimum = RoundAwayFromZero(scale * numbers[0], 0.5);
  const int32_t maximum = RoundAwayFromZero(scale * numbers[1], 0.5);
  const int32_t step = RoundAwayFromZero(scale * numbers[2], 0.5);
  const int32_t scaledDefault = RoundAwayFromZero(scale * defaultValue, 0.5);
  v->SetLimits(minimum, maximum);
  // The range test uses the scaled numbers: with two places and a maximum of 1, a default of 1.004
  // rounds to 100 and is accepted.
  const String value = scaledDefault >= minimum && scaledDefault <= maximum ? ZQIntText(scaledDefault)
                                                                            : MakeEmptyString();
  v->SetDefaultValue(value);
  v->SetCurrentValue(value);
  // The description's default stays unscaled: 12.5 is kept as "12.5" here while the value above is
  // "1250".
  v->SetPPDDefault(DoubleToText(defaultValue), String());
  v->SetStep(step);
  v->SetDecimalPlaces(static_cast<uint32_t>(decimals));
  // The owner holds the control from here on. After a refusal v must not be used, hence the return
  // before the unit is set.
  if (!m_pOwner->AdoptSettingControl(std::move(owned), false)) return ZQ_FAILED;
  v->SetUnitText(L"Point");
  // The units entry is looked up now, so it affects this setting only if it was stored before this
  // block is read.
  if (key == L"*ZQTrimFinishFloatWidth" &&
      FindPairValue(m_pOwner->m_szZQSpecialOptions, L"*ZQTrimFinishFloatWidthUnits") == L"MM") {
    v->SetDecimalPlaces(3);
    v->SetUnit(L"MM", L"Point");
  }
  return ZQ_OK;
}

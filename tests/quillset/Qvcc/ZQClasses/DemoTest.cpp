// The demo server's printer description, an ordinary description without the
// maker's keywords, and file-level reading (text mode, code pages).
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/CodePage.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

const char* const kDemo = "servers/demo/ppd/demo.ppd";

std::unique_ptr<ZQControlInfo> Demo(int scope, bool bidi = true) {
  ModelOptions o;
  o.scope = scope;
  o.convert = true;
  o.bidi = bidi;
  o.initialize = true;
  ZQResult r = -1;
  auto m = LoadFixture(kDemo, o, &r);
  EXPECT_EQ(r, ZQ_OK);
  return m;
}

// A job with the description's defaults, applied the way a host's list is.
void ApplyDefaults(ZQControlInfo& m) {
  StartJob(m);
  std::vector<String> keys;
  m.GetAllKeys(keys, true);
  std::vector<StringPair> defaults;
  for (const String& k : keys) defaults.push_back(StringPair(k, String()));
  m.GetPPDDefaults(defaults);
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  m.ApplySettings(defaults, false, false, rejected, conflicts);
  EXPECT_TRUE(rejected.empty());
}

std::vector<String> GroupNames(const ZQControlInfo& m) {
  std::vector<String> names;
  for (const auto& g : m.GetGroupControl()->GetGroups()) names.push_back(g.name);
  return names;
}

std::vector<String> Keys(ZQControlInfo& m, const char* key) {
  std::vector<String> keys;
  m.GetOptionKeys(key, keys);
  return keys;
}

String Display(ZQControlInfo& m, const char* key, const char* value) {
  String text;
  m.ValueToDisplay(key, value, text);
  return text;
}

TEST(DemoDescription, PanesSettingsAndDefaults) {
  auto m = Demo(0);
  EXPECT_EQ(GroupNames(*m), (std::vector<String>{"KDJobInfo", "KDMedia", "KDLayout", "KDColor", "KDImage",
                                                  "KDFinishing", "KDVDP", "KDStamping", "ZQPPInstallableOptions"}));
  EXPECT_EQ(m->m_strOEM, "Demo");
  EXPECT_EQ(m->m_strPPDName, "DEMO.PPD");
  EXPECT_TRUE(m->m_bColorDevice);
  EXPECT_EQ(FindPairValue(m->m_szPPDHeaderInfo, "PPD Last Modified"), "2024-05-02");
  EXPECT_EQ(FindPairValue(m->m_szZQKeyValues, "version"), "13");
  EXPECT_EQ(m->FindKeyValue("ZQPaperCatalog", "opd"), "opd");
  EXPECT_EQ(m->m_szZQShortCutKeys, (std::vector<String>{"*num copies", "*PageSize", "*ZQDuplex"}));
  EXPECT_EQ(Keys(*m, "*PageSize"),
            (std::vector<String>{"Letter", "Legal", "Tabloid", "A4", "A3", "SRA3", "12x18", "CustomPageSize0"}));
  EXPECT_EQ(Display(*m, "*PageSize", "12x18"), String(L"12 \u00d7 18"));
  EXPECT_EQ(Display(*m, "*ZQMediaWeight", "91-120"), String(L"91-120 g/m\u00b2"));
  String ppd;
  m->GetPPDDefault("*InputSlot", ppd);
  EXPECT_EQ(ppd, "Auto");
  m->GetPPDDefault("*Notes2", ppd);
  EXPECT_EQ(ppd, "Rush");
  EXPECT_EQ(m->GetSettingType("*InputSlot"), 17u);
  EXPECT_EQ(m->GetSettingType("*ZQMMInUse"), 2u);
  EXPECT_TRUE(m->IsInSubPane("*ZQMMInUse", "KDMixedMedia"));
  std::vector<StringPair> subPanes;
  m->GetSubGroups("KDFinishing", subPanes);
  EXPECT_EQ(subPanes, (std::vector<StringPair>{{"KDImageShift", "Image Shift"}, {"KDTrim", "Trim"}}));
  // Driver-only settings stay out of the operator's view.
  EXPECT_FALSE(m->FindControl("*ZQPrintSize"));
  EXPECT_FALSE(m->FindControl("*ZQDriverPreview"));
  EXPECT_FALSE(m->FindControl("*QVUserAuthWindows"));
  // Masters grow to the server's twenty slots, past the description's own.
  EXPECT_EQ(Keys(*m, "*ZQUseMaster").size(), 21u);
  EXPECT_EQ(Keys(*m, "*ZQClearCoatDatavane").back(), "CCMaster20");
  EXPECT_EQ(m->m_szWatermarks, (std::vector<String>{"Courier", "Courier-Bold", "Helvetica", "Helvetica-Bold",
                                                     "Times-Roman", "Times-Bold"}));
  EXPECT_EQ(m->m_strDefaultFont, "Courier");
}

TEST(DemoDescription, DriverScope) {
  auto m = Demo(1);
  EXPECT_TRUE(m->FindControl("*ZQPrintSize"));
  EXPECT_TRUE(m->FindControl("*ZQDriverPreview"));
  EXPECT_TRUE(m->FindControl("*QVUserAuthWindows"));
  EXPECT_TRUE(m->IsHiddenInDriverUI("*ZQSlipsheet"));
  EXPECT_FALSE(m->IsHiddenInDriverUI("*ZQMediaType"));
  EXPECT_EQ(m->GetPageSizeKey(), "*ZQPrintSize");
  EXPECT_EQ(m->GetSettingType("*ZQPrintSize"), 13u);
  EXPECT_EQ(m->GetSettingType("*PageSize"), 20u);
  EXPECT_EQ(Keys(*m, "*ZQPrintSize"), (std::vector<String>{"Letter", "A4", "Tabloid", "CustomPrintSize"}));
  EXPECT_TRUE(m->FindControl("*ZQCustomDocumentSizeWidth"));
  EXPECT_EQ(Keys(*m, "*ZQUseMaster").size(), 4u);
  std::vector<StringPair> visible;
  m->GetVisibleGroups(visible, true);
  EXPECT_EQ(visible.back(), StringPair("KDPrinterStatus", "Printer"));
  EXPECT_TRUE(m->GetCustomPrintSizeInfo());
}

TEST(DemoDescription, SizesAndRanges) {
  auto m = Demo(0);
  int32_t w = 0, h = 0;
  EXPECT_EQ(m->GetOrientedPaperSize("Tabloid", w, h, "Point"), ZQ_OK);
  EXPECT_EQ(w, 1224000);
  EXPECT_EQ(m->GetOrientedPaperSize("Letter", w, h, "Inch"), ZQ_OK);
  EXPECT_EQ(w, 8500);
  String name;
  // Fed short edge first, so the long side is the width.
  EXPECT_EQ(m->FindPaperSizeName(1276000, 907000, name), ZQ_OK);
  EXPECT_EQ(name, "SRA3");
  int32_t llx, lly, urx, ury;
  EXPECT_EQ(m->GetImageableArea("A3", llx, lly, urx, ury, "Point"), ZQ_OK);
  EXPECT_EQ(ury, 1179000);
  m->GetCustomWidthRange(w, h);
  EXPECT_EQ(w, 288000);
  EXPECT_EQ(h, 1296000);
  EXPECT_EQ(m->m_szCoverWidth[1], 2700000);
  EXPECT_EQ(m->m_strOrientation, "0 3");
  auto* margin = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQBookMargin"));
  ASSERT_TRUE(margin);
  EXPECT_EQ(margin->GetUnit(), "MM");
  EXPECT_EQ(margin->GetMaximum(), 141732);
  auto* trim = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQTrimFinishFloatWidth"));
  ASSERT_TRUE(trim);
  EXPECT_EQ(trim->GetUnit(), "MM");
  EXPECT_EQ(trim->GetMaximum(), 935433);
  EXPECT_TRUE(m->FindControl("*ZQSquareFinishWidth"));
  auto* brightness = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQBrightness"));
  EXPECT_EQ(brightness->GetMinimum(), -150);
  EXPECT_EQ(brightness->GetStep(), 25);
  auto* scale = dynamic_cast<ZQValueControl*>(m->FindControl("*ZQScale"));
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->GetMinimum(), 25);
  EXPECT_EQ(scale->GetMaximum(), 400);
}

TEST(DemoDescription, AJobAppliesWithItsConflicts) {
  auto m = Demo(0);
  ApplyDefaults(*m);
  EXPECT_EQ(Current(*m, "*ZQMediaType"), "Plain");
  String margin;
  m->GetDefaultValue("*ZQBookMargin", margin);
  EXPECT_EQ(margin, "17008");
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  EXPECT_EQ(m->ApplySettings({{"*ZQMediaType", "Tab"}, {"*ZQStaple", "TopLeft"}, {"*Notes1", "Proof first"}}, true,
                             false, rejected, conflicts),
            ZQ_OK);
  // Duplex is off by default, so tab stock is accepted; duplex is then refused.
  EXPECT_TRUE(rejected.empty());
  EXPECT_EQ(m->ApplySettings({{"*ZQDuplex", "DuplexNoTumble"}}, true, false, rejected, conflicts), ZQ_OK);
  EXPECT_EQ(rejected, (std::vector<StringPair>{{"*ZQDuplex", "DuplexNoTumble"}}));
  ASSERT_EQ(conflicts.count("*ZQDuplex"), 1u);
  ASSERT_GE(conflicts["*ZQDuplex"].size(), 2u);
  EXPECT_EQ(conflicts["*ZQDuplex"][0], StringPair("*ZQMediaType", "Tab"));
  // Saddle stitching is refused while the staple is at the top left.
  EXPECT_EQ(m->SetCurrentValue("*ZQRIPBooklet", "Saddle"), ZQ_CONSTRAINED);
  std::vector<StringPair> collected;
  m->GetAllCurrentValues(collected);
  EXPECT_EQ(FindPairValue(collected, "*ZQMediaType"), "Tab");
  EXPECT_EQ(FindPairValue(collected, "*Notes1"), "Proof first");
  EXPECT_EQ(FindPairValue(collected, "*PageSize"), "Letter");
  // Synthetic settings (custom size parts, installed options) are not job settings.
  EXPECT_EQ(FindPairValue(collected, "*ZQCustomPrintSizeWidth"), "");
  EXPECT_EQ(FindPairValue(collected, "*Finisher"), "");
}

TEST(DemoDescription, InstalledOptionsRuleOutFinishing) {
  auto m = Demo(0, false);
  ApplyDefaults(*m);
  bool ruled = true;
  m->HasConstraintInForce(StringPair("*ZQStaple", "TopLeft"), ruled);
  EXPECT_FALSE(ruled);
  m->SetCurrentValue("*Finisher", "None");
  m->HasConstraintInForce(StringPair("*ZQStaple", "TopLeft"), ruled);
  EXPECT_TRUE(ruled);
  m->AreOtherOptionsRuledOut("*ZQStaple", ruled);
  EXPECT_TRUE(ruled);
}

TEST(DemoDescription, PreferenceTableAndBookletConditions) {
  auto m = Demo(0);
  ZQOptionControl* type = m->FindOptionControl("*ZQMediaType");
  EXPECT_EQ(type->FindOption("Plain")->m_uPreferenceMask, 1u);
  EXPECT_EQ(type->FindOption("Tab")->m_uPreferenceMask, 2u);
  EXPECT_EQ(type->FindOption("Transparency")->m_uPreferenceMask, 0u);
  ApplyDefaults(*m);
  // Plain paper and the lightest weight lack the quality bit: while either is
  // chosen, the quality preference is blocked.
  EXPECT_EQ(m->SetCurrentValue("*ZQVVPreference", "Quality"), ZQ_CONSTRAINED);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaWeight", "91-120"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQVVPreference", "Quality"), ZQ_OK);
  bool constrained = false;
  m->IsOptionConstrained(StringPair("*ZQMediaType", "Plain"), constrained);
  EXPECT_TRUE(constrained);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Plain"), ZQ_EXCLUDED_BY_PREFERENCE);
  // The colour expert adds its simulation pair, which parses the rules again:
  // the mixed-media conditions grow with every parse.
  EXPECT_EQ(m->Seldom().m_szExtraConstraintConditions,
            (std::vector<StringPair>{{"*ZQMMInUse", "True"}, {"*ZQRIPBooklet", "Saddle"}, {"*ZQMMInUse", "True"},
                                     {"*ZQRIPBooklet", "Saddle"}}));
  std::vector<StringPair> a, b;
  std::vector<bool> f;
  m->SetCurrentValue("*ZQStaple", "Off");
  m->SetCurrentValue("*ZQRIPBooklet", "Saddle");
  m->SetCurrentValue("*ZQBookCoverInType", "Printed");
  ASSERT_EQ(m->CheckExtraConditions(a, b, f), ZQ_OK);
  // The cover rule pairs its four settings (six pairs), then the two fixed ones.
  EXPECT_EQ(a.size(), 8u);
  EXPECT_EQ(a[0], StringPair("*ZQRIPBooklet", "Saddle"));
  uint32_t colour = 0;
  EXPECT_TRUE(m->GetConstraintTextColour(colour));
  EXPECT_EQ(colour, 1048831u);
  EXPECT_TRUE(m->GetHuecraftExpertInfo());
}

TEST(DemoDescription, TextModeReadsCarriageReturnsLikeLineFeeds) {
  const std::string lf = qvtest::ReadFile(qvtest::Fixture(kDemo));
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  ModelOptions o;
  o.convert = true;
  o.initialize = true;
  auto a = LoadPpd(lf, o);
  auto b = LoadPpd(crlf, o);
  std::vector<String> keysA, keysB;
  a->GetAllKeys(keysA, true);
  b->GetAllKeys(keysB, true);
  ASSERT_EQ(keysA, keysB);
  for (const String& key : keysA) {
    EXPECT_EQ(a->GetFlags(key), b->GetFlags(key)) << key;
    std::vector<String> oa, ob;
    a->GetOptionDisplayTexts(key, oa);
    b->GetOptionDisplayTexts(key, ob);
    EXPECT_EQ(oa, ob) << key;
    String da, db;
    a->GetPPDDefault(key, da);
    b->GetPPDDefault(key, db);
    EXPECT_EQ(da, db) << key;
  }
  EXPECT_EQ(a->m_szPPDHeaderInfo, b->m_szPPDHeaderInfo);
  EXPECT_EQ(a->m_szPaperDimensions, b->m_szPaperDimensions);
}

TEST(FileReading, TheConverterDecidesTheCodePage) {
  auto m = NewModel(ModelOptions());
  wxCSConv cp1252("CP1252");
  ASSERT_EQ(m->LoadPrinterDescription(qvtest::Fixture("ppd/cp1252_crlf.ppd"), cp1252), ZQ_OK);
  EXPECT_EQ(m->GetGroupControl()->GetGroups().front().title, String(L"M\u00e9dia"));
  EXPECT_EQ(m->FindControl("*ZQMediaType")->GetKeyText(), String(L"Type de m\u00e9dia"));
  String display;
  m->ValueToDisplay("*ZQMediaType", "Gloss", display);
  EXPECT_EQ(display, String(L"Brillant \u00e0 \u00e9"));
  String ppd;
  m->GetPPDDefault("*ZQMediaType", ppd);
  EXPECT_EQ(ppd, "Gloss");
  // The same bytes are not UTF-8.
  auto strict = NewModel(ModelOptions());
  EXPECT_EQ(strict->LoadPrinterDescription(qvtest::Fixture("ppd/cp1252_crlf.ppd"), wxConvUTF8), ZQ_FAILED);
}

// Bytes that matter to the direct decoders: line ends, NULs, shift
// characters, well-formed, overlong, surrogate and cut UTF-8, byte-order
// marks.
std::vector<std::string> EdgeInputs() {
  return {"", "\r", "\r\n", "\r\r\n", "a\r\nb\rc\n", std::string("a\0b", 3), std::string("ab\0", 3),
          "\x1b$B\x30\x21\x1b(B", "+AGE-", "+AGE", "~{0!~}", "~{", "\xEF\xBB\xBF*PPD\r\n", "\xEF\xBB\xBF\xE9",
          "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80",
          "\xF0\x80\x80\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xC3", "x\xE2\x82",
          "\xEF\xBF\xBE\xEF\xBB\xBF", "\x81\x8D\x8F\x90\x9D", "\x80\x9F\xA0\xFF"};
}

std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) out += wxString::Format("%02X ", c).ToStdString();
  return out;
}

// Each input decoded directly through a converter `direct` makes gives the
// text (and the refusal) of the converter alone that `plain` makes, and the
// next text through each converter reads alike. Fresh converters for each
// input: a stateful code page keeps what a conversion leaves, and the
// decoding must leave it as the converter does.
void ExpectTheConvertersText(const std::function<wxMBConv*()>& direct, const std::function<wxMBConv*()>& plain,
                             const std::vector<std::string>& inputs, const std::string& label) {
  const std::string after = "*After: \"+-~~\"\n";
  for (const std::string& in : inputs) {
    std::unique_ptr<wxMBConv> one(direct()), two(plain());
    std::wstring decoded, converted, decodedAfter, convertedAfter;
    const bool a = ZQParser::DecodeDescriptionText(in, *one, decoded, true);
    const bool b = ZQParser::DecodeDescriptionText(in, *two, converted, false);
    ASSERT_EQ(a, b) << Hex(in) << "through " << label;
    if (a) {
      ASSERT_EQ(decoded, converted) << Hex(in) << "through " << label;
    }
    ASSERT_EQ(ZQParser::DecodeDescriptionText(after, *one, decodedAfter, false),
              ZQParser::DecodeDescriptionText(after, *two, convertedAfter, false));
    ASSERT_EQ(decodedAfter, convertedAfter) << Hex(in) << "through " << label;
  }
}

// The direct decoding of the common code pages gives the converter's own text
// (and its refusals) for any bytes: those above, every byte in a line, random
// texts over bytes that matter to some decoder.
TEST(FileReading, DirectDecodingMatchesTheConverter) {
  std::vector<std::function<wxMBConv*()>> converters = {
      [] { return new wxMBConvStrictUTF8; }, [] { return new wxMBConvUTF8; },
      [] { return new wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA); },
      [] { return new wxCSConv(wxFONTENCODING_ISO8859_1); }};
  for (const char* name : {"CP1252", "MACINTOSH", "CP1251", "CP932", "UTF-8", "UTF-7", "ISO-2022-JP", "UTF-16LE"})
    converters.push_back([name] { return new wxCSConv(name); });
  std::vector<std::string> inputs = EdgeInputs();
  for (int b = 0; b < 256; ++b) inputs.push_back(std::string("*Key ") + char(b) + "\r\n");
  const std::string alphabet = std::string("a*:\" \r\n\t+-~{}\x1b\x0e\x0f") + std::string(1, '\0') +
                               "\x80\x81\x9d\xa0\xbf\xc2\xc3\xdf\xe0\xe2\xed\xef\xf0\xf4\xf5\xff";
  std::mt19937 rng(11);
  for (int n = 0; n < 600; ++n) {
    std::string s;
    const int length = int(rng() % 24);
    for (int i = 0; i < length; ++i) s += alphabet[rng() % alphabet.size()];
    inputs.push_back(s);
  }
  for (size_t c = 0; c < converters.size(); ++c) {
    ExpectTheConvertersText(converters[c], converters[c], inputs, "converter " + std::to_string(c));
    if (HasFatalFailure()) return;
  }
  // A known answer of each direct decoder.
  std::wstring text;
  ASSERT_TRUE(ZQParser::DecodeDescriptionText("\x80\xE9\r\n", wxCSConv("CP1252"), text));
  EXPECT_EQ(text, L"\u20AC\u00E9\n");
  ASSERT_TRUE(ZQParser::DecodeDescriptionText("\x80\xE9", wxConvISO8859_1, text));
  EXPECT_EQ(text, L"\u0080\u00E9");
  ASSERT_TRUE(ZQParser::DecodeDescriptionText("\xE2\x82\xAC\r\n", wxConvUTF8, text));
  EXPECT_EQ(text, L"\u20AC\n");
}

// A converter of a named code page (cloned, as each input gets a fresh one)
// decodes as a plain converter of that name, by its code page's table where it
// has one: the code pages of the server record's locales, other single-byte
// ones (some combine a letter with the mark after it, or a mark with the
// letter after it), multi-byte and stateful ones, and a name the toolkit does
// not know. The inputs: those above, every byte alone and after a letter,
// runs of the high bytes, random texts mostly of high bytes and line ends.
TEST(FileReading, NamedCodePagesDecodeAsTheirPlainConverters) {
  std::vector<std::string> inputs = EdgeInputs();
  std::string up, down;
  for (int b = 0; b < 256; ++b) {
    inputs.push_back(std::string(1, char(b)));
    inputs.push_back(std::string("*Key A") + char(b) + "\r\n");
    if (b >= 0x80) {
      up += char(b);
      down = char(b) + down;
    }
  }
  inputs.insert(inputs.end(), {up, down, "*Key: \"" + up + "\"\r\n*Key: \"" + down + "\"\r\n"});
  std::mt19937 rng(23);
  for (int n = 0; n < 150; ++n) {
    std::string s;
    const int length = 1 + int(rng() % 40);
    for (int i = 0; i < length; ++i) {
      const unsigned kind = rng() % 8;
      s += kind < 5 ? char(0x80 + rng() % 0x80) : kind == 5 ? '\r' : kind == 6 ? '\n' : char(0x20 + rng() % 0x5F);
    }
    inputs.push_back(s);
  }
  for (const char* name : {"MACINTOSH", "CP1251", "CP1254", "CP874", "CP932", "CP936", "CP950", "CP1252", "CP1250",
                           "CP1255", "CP1258", "ISO-8859-2", "KOI8-R", "ISO6937", "TCVN", "EUC-JP", "BIG5-HKSCS",
                           "GB18030", "UTF-8", "UTF-7", "ISO-2022-JP", "UTF-16LE", "TSCII", "NO-SUCH-CODE-PAGE"}) {
    const qvtext::CodePageConverter named(name);
    ExpectTheConvertersText([&] { return named.Clone(); }, [name] { return new wxCSConv(name); }, inputs, name);
    if (HasFatalFailure()) return;
    const std::unique_ptr<const wxMBConv> clone(named.Clone());
    const wxMBConv& cloned = *clone;
    ASSERT_TRUE(typeid(cloned) == typeid(qvtext::CodePageConverter)) << name;
    EXPECT_EQ(static_cast<const qvtext::CodePageConverter&>(cloned).Name(), name);
  }
  // Known answers and refusals through converters made by name, one page
  // after another and the same page twice in a row.
  const struct {
    const char* page;
    std::string bytes;
    const wchar_t* text;  // null: refused
  } known[] = {{"MACINTOSH", "*T: \x8E\xA5\r\n", L"*T: \u00E9\u2022\n"},
               {"CP1251", "\xC0\xFF", L"\u0410\u044F"},
               {"CP1251", "\xC1\r\n", L"\u0411\n"},  // the same page again, at once
               {"CP1254", "\xF0\r\n", L"\u011F\n"},
               {"CP874", "\xA1", L"\u0E01"},
               {"CP932", "\x82\xA0\xB1", L"\u3042\uFF71"},
               {"CP1251", "a\x98", nullptr},
               {"CP874", "\xA1\xFF", nullptr}};
  for (const auto& k : known) {
    std::wstring text;
    ASSERT_EQ(ZQParser::DecodeDescriptionText(k.bytes, qvtext::CodePageConverter(k.page), text), k.text != nullptr)
        << k.page << " " << Hex(k.bytes);
    if (k.text) {
      EXPECT_EQ(text, k.text) << k.page;
    }
  }
}

// A code page that gives several characters for a byte: a text that fills
// the room the converter has keeps its terminator in the buffer.
TEST(FileReading, ATextWiderThanItsBytesKeepsItsTerminatorInTheBuffer) {
  const struct {
    std::string bytes, folded;
  } cases[] = {{"\x88", "\x88"}, {"ab\x88\r\n", "ab\x88\n"}};
  for (const auto& c : cases) {
    std::wstring text;
    ASSERT_TRUE(ZQParser::DecodeDescriptionText(c.bytes, wxCSConv("TSCII"), text)) << c.folded;
    EXPECT_EQ(text.size(), c.folded.size() + 1);
    EXPECT_EQ(text, wxString(c.folded.data(), wxCSConv("TSCII"), c.folded.size()).ToStdWstring());
  }
}

// ---- Malformed descriptions ----

// Loads, initialises and uses the model the way a job does; the load must
// succeed whatever the text holds.
std::unique_ptr<ZQControlInfo> LoadAndUse(const std::string& text, int scope = 0) {
  ModelOptions o;
  o.scope = scope;
  o.convert = true;
  o.initialize = true;
  ZQResult r = -1;
  auto m = LoadPpd(text, o, &r);
  EXPECT_EQ(r, ZQ_OK);
  m->SetConstraintSearchBudget(200);
  StartJob(*m);
  std::vector<StringPair> values;
  m->GetAllCurrentValues(values);
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  m->ApplySettings(values, true, false, rejected, conflicts);
  return m;
}

TEST(MalformedDescription, EveryTruncationOfTheDemoLoads) {
  const std::string demo = qvtest::ReadFile(qvtest::Fixture(kDemo));
  const size_t pageSize = demo.find("*CloseUI: *PageSize");
  ASSERT_NE(pageSize, std::string::npos);
  for (size_t cut = 0; cut < demo.size(); cut += 89) {
    SCOPED_TRACE(cut);
    auto m = LoadAndUse(demo.substr(0, cut), cut % 2);
    // What stood before the cut is kept.
    if (cut > pageSize) {
      EXPECT_EQ(Keys(*m, "*PageSize").size(), 8u);
    }
  }
}

TEST(MalformedDescription, UnterminatedPartsAndHugeNumbers) {
  const std::string head = std::string("*PPD-Adobe: \"4.3\"\n*%ZqnGroupName KDMedia/Media: Pane\n") +
                           "*%ZqnFlags *ZQKept Opsdesk\n*%ZqnGroup x KDMedia/Media:\n"
                           "*OpenUI *ZQKept/Kept: PickOne\n*DefaultZQKept: A\n*ZQKept A/A: \"\"\n*CloseUI: *ZQKept\n";
  const char* const tails[] = {
      // A quoted value, a block and a font list that never end.
      "*%ZqnFlags *ZQQ Opsdesk\n*%ZqnGroup x KDMedia/Media:\n*OpenUI *ZQQ/Q: PickOne\n*DefaultZQQ: A\n"
      "*ZQQ A/A: \"never closed\n*ZQQ B/B: \"\"\n",
      "*%ZqnFlags *ZQO Opsdesk\n*%ZqnGroup x KDMedia/Media:\n*OpenUI *ZQO/O: PickOne\n*DefaultZQO: A\n*ZQO A/A: \"\"\n",
      "*DefaultFont: Courier\n*Font Courier: Standard\n*Font Times",
      "*%VelocityTable\n*% # Keyword Index\n*% #*ZQKept\n*% A\n",
      "*%ZqnJobNote *N/Note: 99999999999999999999: d\n*%DefaultN: \"",
      // Numbers far outside every range.
      "*%ZqnFlags *ZQR Opsdesk\n*%ZqnGroup x KDMedia/Media:\n"
      "*%ZqnRange *ZQR/R: -99999999999999999999;99999999999999999999;-5;99999999999999999999\n",
      "*%ZqnFlags *ZQF Opsdesk\n*%ZqnGroup x KDMedia/Media:\n*%ZqnFloatRange *ZQF/F: -1e308;1e308;1e-308;1e400;99999\n",
      "*%ZqnFlags *ZQG Opsdesk\n*%ZqnGroup x KDMedia/Media:\n*%ZqnFloatRange *ZQG/G: 0;10;1;5;-99999\n",
      "*%ZqnFlags *PageSize Opsdesk\n*%ZqnGroup x KDMedia/Media:\n*OpenUI *PageSize/Size: PickOne\n"
      "*DefaultPageSize: A\n*PageSize A/A: \"\"\n*CloseUI: *PageSize\n"
      "*ParamCustomPageSize Width: 1 points -1e39 1e39\n*ParamCustomPageSize Height: 2 points nan inf\n"
      "*PaperDimension A/A: \"1e39 -1e39\"\n*ImageableArea A/A: \"x y 1e39\"\n",
      "*%VelocityTable\n*% # Keyword Index\n*% #*ZQKept\n*% A\n*% # Table Data\n*% 99999999999999999999999/4294967296\n*% #\n",
      "*%ZqnGroupName KDHex/<FFFFFFFFFFFFFFFFFFFF><<3C>><3C3C>< 41><41\n",
      "*UIConstraints: *ZQKept A *ZQKept\n*UIConstraints: \n*NonUIConstraints:*ZQKept\n*%ZqnSubGroup\n*%ZqnSubGroupName",
      "*%ZqnFlags", "*%ZqnFlags *ZQX", "*%ZqnFlags *ZQX Opsdesk\n*%ZqnGroup", "*%ZqnFlags *ZQX Opsdesk\n*OpenUI",
      "*%ZqnSpecialOption *ZQCodeBase", "*%ZqnSpecialOption *ZQCodeBase 99999999999999999999\n",
      "*ColorDevice", "*PCFileName", "*OpenGroup", "*CloseGroup", "*%ZqnValue", "*%ZqnKeyAttribute", "*%",
      "*%ZQShortcut", "*%PaperFeedDirection", "*HWMargins", "*%ZQFontAttrib", "*ParamCustomPageSize Width:"};
  for (const char* tail : tails) {
    SCOPED_TRACE(tail);
    for (int scope : {0, 1}) {
      auto m = LoadAndUse(head + tail, scope);
      EXPECT_EQ(Keys(*m, "*ZQKept"), std::vector<String>{"A"});
    }
  }
}

TEST(MalformedDescription, BinaryJunkAndNulCharacters) {
  std::string junk = "*PPD-Adobe: \"4.3\"\n*%ZqnGroupName KDMedia/Media: Pane\n";
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    junk += static_cast<char>(seed >> 24);
    // Keywords among the junk, so that the handlers run over it.
    if (i % 500 == 0) junk += "\n*%ZqnFlags *ZQJ Opsdesk\n*%ZqnGroup x KDMedia/Media:\n*OpenUI *ZQJ/J: PickOne\n";
    if (i % 700 == 0) junk += "\n*%VelocityTable\n*% # Keyword Index\n";
  }
  ModelOptions o;
  o.initialize = true;
  for (int scope : {0, 1}) {
    o.scope = scope;
    auto m = NewModel(o);
    qvtest::TempDir dir;
    const wxString path = dir.File("junk.ppd");
    qvtest::WriteFile(path, junk);
    // As bytes of a single-byte code page every byte is a character.
    ASSERT_EQ(m->LoadPrinterDescription(path, wxConvISO8859_1), ZQ_OK);
    m->InitializeAfterLoad();
    EXPECT_TRUE(m->HasGroup("KDMedia"));
    // Not UTF-8: refused as a whole, nothing read.
    auto strict = NewModel(o);
    EXPECT_EQ(strict->LoadPrinterDescription(path, wxConvUTF8), ZQ_FAILED);
    EXPECT_FALSE(strict->HasGroup("KDMedia"));
  }
}

// ---- A description without the maker's keywords ----

// A fixture of an ordinary description in a converting model, initialised.
std::unique_ptr<ZQControlInfo> LoadPlainFixture(const char* fixture, ZQResult& r) {
  ModelOptions o;
  o.convert = true;
  o.initialize = true;
  return LoadFixture(fixture, o, &r);
}

TEST(PlainDescription, SettingsOptionsDefaultsAndConstraints) {
  ZQResult r = -1;
  auto m = LoadPlainFixture("ppd/plain_laser.ppd", r);
  ASSERT_EQ(r, ZQ_OK);
  EXPECT_EQ(m->m_strOEM, "Generic");
  EXPECT_EQ(m->m_strPPDName, "LASER42.PPD");
  EXPECT_FALSE(m->m_bColorDevice);
  std::vector<String> general;
  m->GetGroupKeys("General", general, false);
  EXPECT_EQ(general, (std::vector<String>{"*PageSize", "*PageRegion", "*ZQCustomPrintSizeWidth",
                                          "*ZQCustomPrintSizeHeight", "*InputSlot", "*Duplex", "*MediaType", "*JCLEconomode",
                                          "*ZQCustomPrintSizeUnits"}));
  std::vector<String> installed;
  m->GetGroupKeys("ZQPPInstallableOptions", installed, false);
  EXPECT_EQ(installed, (std::vector<String>{"*OptionDuplex", "*OptionTray3"}));
  EXPECT_EQ(m->GetGroupControl()->GetGroups()[m->GetGroupControl()->FindGroupIndex("ZQPPInstallableOptions")].title,
            "Options Installed");
  EXPECT_EQ(Keys(*m, "*PageSize"), (std::vector<String>{"Letter", "Legal", "A4", "Env10", "CustomPageSize0"}));
  EXPECT_EQ(Display(*m, "*PageSize", "Letter"), "US Letter");
  EXPECT_EQ(Display(*m, "*PageSize", "A4"), "A4");
  EXPECT_EQ(m->FindControl("*OptionTray3")->GetKeyText(), "OptionTray3");
  EXPECT_EQ(m->GetSettingType("*OptionDuplex"), 2u);
  EXPECT_EQ(m->GetSettingType("*JCLEconomode"), 2u);
  String ppd;
  m->GetPPDDefault("*InputSlot", ppd);
  EXPECT_EQ(ppd, "Tray1");
  m->GetPPDDefault("*Duplex", ppd);
  EXPECT_EQ(ppd, "None");
  EXPECT_EQ(FindPairValue(m->m_szPaperDimensions, "Env10"), "297 684");
  EXPECT_EQ(FindPairValue(m->m_szImageableAreas, "A4"), "14 14 581 828");
  int32_t low = 0, high = 0;
  m->GetCustomWidthRange(low, high);
  EXPECT_EQ(high, 612000);
  EXPECT_EQ(m->m_strDefaultFont, "Courier");
  EXPECT_EQ(m->m_szWatermarks, (std::vector<String>{"Courier", "Helvetica", "Times-Roman", "Symbol"}));
  // The defaults apply as a job, and the constraints hold between them.
  ApplyDefaults(*m);
  EXPECT_EQ(Current(*m, "*PageSize"), "Letter");
  EXPECT_EQ(m->SetCurrentValue("*Duplex", "DuplexNoTumble"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*PageSize", "Env10"), ZQ_CONSTRAINED);
  m->SetCurrentValue("*Duplex", "None");
  EXPECT_EQ(m->SetCurrentValue("*MediaType", "Labels"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*Duplex", "DuplexTumble"), ZQ_CONSTRAINED);
  m->SetCurrentValue("*OptionTray3", "False");
  bool ruled = false;
  m->HasConstraintInForce(StringPair("*InputSlot", "Tray3"), ruled);
  EXPECT_TRUE(ruled);
}

TEST(PlainDescription, LinesAsRealDescriptionsWriteThem) {
  ZQResult r = -1;
  auto m = LoadPlainFixture("ppd/plain_quirks.ppd", r);
  ASSERT_EQ(r, ZQ_OK);
  // A default line whose keyword differs only in case.
  String ppd;
  m->GetPPDDefault("*ColorModel", ppd);
  EXPECT_EQ(ppd, "CMYK");
  StringPair pair;
  m->FindSettingControl("*ColorModel")->GetPPDDefaultPair(pair);
  EXPECT_EQ(pair, StringPair("CMYK", "Color"));
  // Two blanks after *OpenUI.
  EXPECT_EQ(m->GetSettingType("*Collate"), 2u);
  EXPECT_EQ(Keys(*m, "*Collate"), (std::vector<String>{"True", "False"}));
  // A default that names no option, with a query over several lines: the
  // setting keeps its options and the default without a text.
  EXPECT_EQ(Keys(*m, "*InputSlot"), (std::vector<String>{"Upper", "Lower"}));
  m->FindSettingControl("*InputSlot")->GetPPDDefaultPair(pair);
  EXPECT_EQ(pair, StringPair("Unknown", ""));
  // Blanks after *End or a closing quote end their line only.
  EXPECT_EQ(Keys(*m, "*Duplex"), (std::vector<String>{"None", "DuplexNoTumble", "DuplexTumble"}));
  EXPECT_EQ(Keys(*m, "*MediaType"), (std::vector<String>{"Plain", "Glossy"}));
  ApplyDefaults(*m);
  EXPECT_EQ(m->SetCurrentValue("*InputSlot", "Lower"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*Duplex", "DuplexNoTumble"), ZQ_CONSTRAINED);
}

TEST(PlainDescription, CommentsAndSettingsOutsideGroups) {
  ZQResult r = -1;
  auto m = LoadPlainFixture("ppd/plain_outside.ppd", r);
  ASSERT_EQ(r, ZQ_OK);
  // A bare comment line before a block, a comment with a double quote inside
  // one: every option is read.
  EXPECT_EQ(Keys(*m, "*InputSlot"), (std::vector<String>{"Upper", "Lower"}));
  EXPECT_EQ(Keys(*m, "*Collate"), (std::vector<String>{"True", "False"}));
  EXPECT_EQ(Keys(*m, "*Duplex"), (std::vector<String>{"None", "DuplexNoTumble"}));
  // A keyword named in a comment makes no setting.
  EXPECT_FALSE(m->FindControl("*Retired"));
  // Settings outside any group join the description's own "General" group,
  // before, after and between groups alike.
  std::vector<String> general, finishing;
  m->GetGroupKeys("General", general, false);
  EXPECT_EQ(general, (std::vector<String>{"*InputSlot", "*Collate", "*MediaType", "*PageRegion", "*Duplex"}));
  m->GetGroupKeys("Finishing", finishing, false);
  EXPECT_EQ(finishing, (std::vector<String>{"*Staple"}));
  String ppd;
  m->GetPPDDefault("*PageRegion", ppd);
  EXPECT_EQ(ppd, "A4");
}

}  // namespace

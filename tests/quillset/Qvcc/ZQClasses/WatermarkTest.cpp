/*
 * Checks one stamp definition by itself and then the list that publishes such definitions as
 * options of a printer model. The first tests run a ZQWatermark from comma-separated text through
 * ParseValueText into its fields and back through FormatValueText. The later ones give a
 * ZQWatermarkInfo a model, add, delete, refresh or rename definitions, and read the result back
 * from the model's *ZQ_WATERMARK control. Definitions and options share one numbering from 1, with
 * option 0 standing for no watermark, and most of the list checks guard that link.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

// Lists keyword and display text pairs in the control's own order, so comparing the whole vector
// checks order as well as content. A missing control gives an empty list, which fails the
// comparison instead of dereferencing null.
std::vector<StringPair> Options(ZQControlInfo& m, const char* key) {
  std::vector<StringPair> out;
  ZQOptionControl* c = m.FindOptionControl(key);
  if (!c) return out;
  for (ZQOption* o : c->GetOptions()) {
    String text;
    c->ValueToDisplay(o->GetKeyword(), text);
    out.push_back(StringPair(o->GetKeyword(), text));
  }
  return out;
}

}  // namespace

TEST(Watermark, ParsesAndFormatsTheValueText) {
  // Reading the fields from 0: 1 and 2 are the position, 3 to 5 the colour (120 is 0x78, hence
  // 0x787878), 9 the angle in tenths of a degree (450 becomes 45), 10 the weight, 11 italic, 12
  // the size, 13 the font and 14 the text.
  const String example = L"0,0,0,120,120,120,0,0,0,450,400,1,72,Arial,Copy";
  ZQWatermark w(L"Helvetica", 0, 1);
  w.ParseValueText(example);
  EXPECT_EQ(w.m_strText, L"Copy");
  EXPECT_EQ(w.m_strFont, L"Arial");
  EXPECT_EQ(w.m_iAngle, 45);
  EXPECT_EQ(w.m_iItalic, 1);
  EXPECT_EQ(w.m_iBold, 0);
  EXPECT_EQ(w.m_iColour, 0x787878);
  EXPECT_EQ(w.GetStyle(), 1);
  EXPECT_EQ(w.FormatValueText(), example);

  // The two strings differ where parsing normalises. In the first case the angle is held in whole
  // degrees, so -905 comes back as -900, and the text takes the whole rest of the line, commas and
  // empty parts included.
  struct Case {
    const wchar_t* text;
    const wchar_t* formatted;
  } cases[] = {
      // Bold travels in the weight field and comes back.
      {L"1,5,-7,1,2,3,1,0,1,-905,700,0,12,Times,A, B,, C", L"1,5,-7,1,2,3,1,0,1,-900,700,0,12,Times,A, B,, C"},
      // Empty fields do not exist: 5 is the second field.
      {L"0,,,5,0,0,0,0,0,0,0,0,400,0,9,F,T", L"0,5,0,0,0,0,0,0,0,0,400,0,9,F,T"},
      // An older text with the style number 3 in field 12: bold and italic.
      {L"0,0,0,0,0,0,0,0,0,0,400,3,10,F,T", L"0,0,0,0,0,0,0,0,0,0,700,1,10,F,T"},
  };
  for (const Case& c : cases) {
    ZQWatermark v(L"Helvetica", 0, 1);
    v.ParseValueText(c.text);
    EXPECT_EQ(v.FormatValueText(), c.formatted) << c.text;
  }
}

TEST(Watermark, ShortOrMalformedTextsFillWhatTheyHave) {
  // The constructor's font and colour, and the size of 72, are what remains when the text stops
  // after three fields.
  ZQWatermark w(L"Helvetica", 0x404040, 1);
  w.m_strText = L"Keep";
  w.ParseValueText(L"1,10,20");
  EXPECT_TRUE(w.m_bSpecialtyColour);
  EXPECT_EQ(w.m_iX, 10);
  EXPECT_EQ(w.m_iY, 20);
  EXPECT_EQ(w.m_iColour, 0x404040);
  EXPECT_EQ(w.m_strFont, L"Helvetica");
  EXPECT_EQ(w.m_strText, L"Keep");
  EXPECT_EQ(w.m_iSize, 72);

  // None of these reaches a fifteenth non-empty field, so the text must stay. The fourth one stops
  // right after the font, and the last one adds numbers at and beyond the 32-bit limits.
  for (const wchar_t* junk : {L"", L",,,,", L"x,y,z,\u00e9,,,", L"0,0,0,0,0,0,0,0,0,0,400,0,9,Font",
                              L"-9,99999999999,-99999999999,2147483647,2147483647,-2147483648,1"}) {
    ZQWatermark v(L"Helvetica", 7, 1);
    v.m_strText = L"Keep";
    v.ParseValueText(junk);
    EXPECT_EQ(v.m_strText, L"Keep") << junk;
  }
}

// The members hold the text's position multiplied by the unit factor, and formatting divides by it
// again: 3 becomes 300 and is written as 3.
TEST(Watermark, UnitFactorScalesPositions) {
  ZQWatermark w(L"Arial", 0, 100);
  w.ParseValueText(L"0,3,-2,0,0,0,0,0,0,0,400,0,72,Arial,T");
  EXPECT_EQ(w.m_iX, 300);
  EXPECT_EQ(w.m_iY, -200);
  ZQWatermark far(L"Arial", 0, 100);
  far.ParseValueText(L"0,2147483647,-2147483648");
  EXPECT_EQ(far.m_iX, INT32_MAX);  // kept within 32 bits
  EXPECT_EQ(far.m_iY, INT32_MIN);
  EXPECT_EQ(w.FormatValueText(), L"0,3,-2,0,0,0,0,0,0,0,400,0,72,Arial,T");
  w.m_iX = 250;  // 2.5 rounds away from zero
  w.m_iY = -250;
  EXPECT_TRUE(w.FormatValueText().StartsWith(L"0,3,-3,"));
  // Changing the factor rescales a position already held: 300 at factor 100 becomes 3 at factor 1.
  w.m_iX = 300;
  w.SetUnitFactor(1);
  EXPECT_EQ(w.m_iX, 3);
}

// The constructor alone must create the group, the controls and their defaults; no definition has
// been added yet.
TEST(WatermarkList, BuildsItsSettingsInAnEmptyModel) {
  auto m = MakeModel();
  m->m_zqPDL = 1;
  m->m_strDefaultFont = L"Arial";
  ZQWatermarkInfo info(m.get(), true, false);
  EXPECT_TRUE(m->HasGroup(L"KDStamping"));
  ASSERT_NE(m->FindOptionControl(L"*ZQ_WATERMARK"), nullptr);
  EXPECT_FALSE(m->IsSyntheticSetting(L"*ZQ_WATERMARK"));  // a job setting, reported as any other
  EXPECT_EQ(Options(*m, "*ZQ_WATERMARK"), (std::vector<StringPair>{{L"0", L"None"}}));
  String def;
  m->GetPPDDefault(L"*ZQ_WATERMARK", def);
  EXPECT_EQ(def, L"0");
  m->GetPPDDefault(L"*ZQ_WATERMARK_FIRSTPAGEONLY", def);
  EXPECT_EQ(def, L"False");
  m->GetPPDDefault(L"*ZQ_WATERMARK_TRANSPARENT", def);
  EXPECT_EQ(def, L"True");
  EXPECT_EQ(Options(*m, "*ZQ_WATERMARK_FIRSTPAGEONLY"), (std::vector<StringPair>{{L"False", L"No"}, {L"True", L"Yes"}}));

  // The new watermark takes its font from the model's default font. It is not put into the list,
  // so the caller owns it and has to delete it.
  ZQWatermark* w = info.CreateWatermark();
  EXPECT_EQ(w->m_strFont, L"Arial");
  EXPECT_EQ(w->m_iColour, 0x787878);
  delete w;
}

// The description already shows a KDStamping pane, so the watermark settings go into a sub-group
// of it.
TEST(WatermarkList, JoinsAShownStampingPaneAsASubPane) {
  auto m = LoadPpd(PpdText().Pane("KDStamping", "Stamping").Setting("*ZQStamp", {"Off", "On"}, "Off", "KDStamping").Text());
  ASSERT_TRUE(m->FindControl(L"*ZQStamp"));
  m->m_zqPDL = 0;
  m->m_strDefaultFont = L"Helvetica";
  ZQWatermarkInfo info(m.get(), false, true);
  std::vector<StringPair> subs;
  m->GetSubGroups(L"KDStamping", subs);
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(subs[0], StringPair(L"KDWatermark", L"Watermark"));
  EXPECT_EQ(m->FindControl(L"*ZQ_WATERMARK")->GetSubGroupName(), L"KDWatermark");
  EXPECT_EQ(m->FindControl(L"*ZQ_WATERMARK_TRANSPARENT"), nullptr);  // kind other than 1
  ZQWatermark* w = info.CreateWatermark();
  EXPECT_EQ(w->m_strFont, L"Helvetica");
  EXPECT_EQ(w->m_iColour, 0x404040);
  delete w;
}

TEST(WatermarkList, OptionsFollowTheDefinitions) {
  auto m = MakeModel();
  ZQWatermarkInfo info(m.get(), false, false);
  info.AddWatermarksFromValueTexts({L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,One", L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,Two",
                                    L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,Three"});
  // The search is case-sensitive and returns the number counted from 1, or -1 when nothing
  // matches.
  EXPECT_EQ(info.FindByText(L"Two"), 2);
  EXPECT_EQ(info.FindByText(L"two"), -1);
  String text;
  // With three definitions the valid numbers are 1 to 3; 0 is the option for none and has no
  // definition behind it.
  EXPECT_EQ(info.GetValueText(4, text), ZQ_FAILED);
  EXPECT_EQ(info.GetValueText(0, text), ZQ_FAILED);
  EXPECT_EQ(info.GetWatermark(0), nullptr);

  info.DeleteWatermarkAndRenumber(2);
  EXPECT_EQ(Options(*m, "*ZQ_WATERMARK"),
            (std::vector<StringPair>{{L"0", L"[None]"}, {L"1", L"One"}, {L"2", L"Three"}}));

  // Deleting without the full rebuild still keeps option n on definition n.
  info.AddWatermarkFromValueText(L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,Four");
  info.DeleteWatermark(1);
  EXPECT_EQ(Options(*m, "*ZQ_WATERMARK"),
            (std::vector<StringPair>{{L"0", L"[None]"}, {L"1", L"Three"}, {L"2", L"Four"}}));
  EXPECT_EQ(info.GetWatermark(2)->m_strText, L"Four");
  // A number past the end is ignored, and the count stays at 2.
  info.DeleteWatermark(7);
  EXPECT_EQ(info.GetCount(), 2);

  // Changing the definition's text is followed by UpdateOptionText, which brings the option's
  // label into line with it.
  info.GetWatermark(1)->m_strText = L"Renamed";
  info.UpdateOptionText(1);
  EXPECT_EQ(Options(*m, "*ZQ_WATERMARK")[1], StringPair(L"1", L"Renamed"));

  // The list hands its factor on to watermarks created afterwards.
  info.SetUnitFactor(100);
  std::unique_ptr<ZQWatermark> fresh(info.CreateWatermark());
  EXPECT_EQ(fresh->m_iUnitFactor, 100);
  info.ClearAll();
  EXPECT_EQ(info.GetCount(), 0);
  EXPECT_EQ(Options(*m, "*ZQ_WATERMARK"), (std::vector<StringPair>{{L"0", L"[None]"}}));
}

// Refreshing moves an option to the end of the list; whatever follows, every
// option n still selects definition n, each number once.
TEST(WatermarkList, OptionNumbersFollowDefinitionsAfterARefresh) {
  struct Step {
    enum { kRefresh, kDelete, kDeleteRenumber, kRename } what;
    int index;
  };
  // Each index counts the definitions as they stand at that step. In the fifth sequence the two
  // deletions of 1 remove One and then Two, which leaves Three as definition 1.
  const std::vector<std::vector<Step>> sequences = {
      {{Step::kRefresh, 1}, {Step::kDelete, 2}},
      {{Step::kRefresh, 2}, {Step::kDelete, 3}},
      {{Step::kRefresh, 1}, {Step::kRefresh, 2}},
      {{Step::kRefresh, 1}, {Step::kRename, 1}, {Step::kRename, 3}},
      {{Step::kRefresh, 3}, {Step::kRefresh, 1}, {Step::kDelete, 1}, {Step::kDelete, 1}},
      {{Step::kRefresh, 2}, {Step::kDeleteRenumber, 1}, {Step::kRefresh, 1}, {Step::kDelete, 2}},
  };
  for (size_t s = 0; s < sequences.size(); ++s) {
    SCOPED_TRACE(s);
    auto m = MakeModel();
    ZQWatermarkInfo info(m.get(), false, false);
    info.AddWatermarksFromValueTexts({L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,One", L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,Two",
                                      L"0,0,0,0,0,0,0,0,0,0,400,0,72,F,Three"});
    for (const Step& step : sequences[s]) {
      switch (step.what) {
        case Step::kRefresh: info.RefreshWatermarkOption(step.index); break;
        case Step::kDelete: info.DeleteWatermark(step.index); break;
        case Step::kDeleteRenumber: info.DeleteWatermarkAndRenumber(step.index); break;
        case Step::kRename:
          info.GetWatermark(step.index)->m_strText += L"*";
          info.UpdateOptionText(step.index);
          break;
      }
    }
    // The order of options is free after a refresh, so they are compared by number. The emplace
    // fails on a repeated number, and the size check allows one entry per definition plus option
    // 0.
    std::map<String, String> byNumber;
    for (const StringPair& o : Options(*m, "*ZQ_WATERMARK")) EXPECT_TRUE(byNumber.emplace(o.key, o.value).second) << o.key;
    ASSERT_EQ(byNumber.size(), static_cast<size_t>(info.GetCount()) + 1);
    EXPECT_EQ(byNumber.count(L"0"), 1u);
    for (int n = 1; n <= info.GetCount(); ++n) EXPECT_EQ(byNumber[ZQIntText(n)], info.GetWatermark(n)->m_strText) << n;
  }
}

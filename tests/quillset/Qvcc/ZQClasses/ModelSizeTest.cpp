/*
 * Checks how a printer model answers questions about paper: custom size ranges, named sizes,
 * imageable areas, size keys, image shift and the size catalog. SizedPrinter turns a short PPD
 * text into a ZQControlInfo, and many expected numbers come straight from its lines; a few tests
 * fill a bare model or a catalog by hand instead. Sizes go in as text in points and come out as
 * integers in thousandths of the requested unit, so 612 points reads as 612000 in "Point" and 8500
 * in "Inch". The tests build their own models, so one test's changes do not reach another.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

std::unique_ptr<ZQControlInfo> SizedPrinter(int scope = 0) {
  ModelOptions o;
  o.scope = scope;
  o.initialize = true;
  // Some entries are malformed on purpose of the failure checks: "Broken" has no numbers, the
  // Letter area has three numbers and the Tabloid area has a letter in place of its second.
  // Changing these lines changes what NamedSizes expects.
  return LoadPpd(PpdText()
                     .Pane("KDMedia", "Media")
                     .Pane("KDFinishing", "Finishing")
                     .Setting("*PageSize", {"A4", "Letter", "Tabloid"}, "A4")
                     .Line("*HWMargins: 12 14 16.5 18")
                     .Line("*ParamCustomPageSize Width: 1 points 72 1224")
                     .Line("*ParamCustomPageSize Height: 2 points 100 1800")
                     .Line("*PaperDimension A4/A4: \"595 842\"")
                     .Line("*PaperDimension Letter/Letter: \"612x792\"")
                     .Line("*PaperDimension Tabloid/Tabloid: \"792 1224\"")
                     .Line("*PaperDimension Broken/Broken: \"wide\"")
                     .Line("*%PaperFeedDirection A4/A4: ShortEdge")
                     .Line("*ImageableArea A4/A4: \"12 12 583 830\"")
                     .Line("*ImageableArea Letter/Letter: \"12 12 600\"")
                     .Line("*ImageableArea Tabloid/Tabloid: \"12 x 780 1212\"")
                     .Range("*ZQImageFrontX", "-100;100;1;0", "KDFinishing")
                     .Range("*ZQImageBackX", "-100;100;1;0", "KDFinishing")
                     .Setting("*ZQImageUnit", {"Inches", "Points", "MM"}, "Points", "KDFinishing")
                     .Line("*%ZqnSubGroup *ZQImageFrontX: KDImageShift")
                     .Setting("*ZQDuplex", {"None", "Long", "Short"}, "None", "KDFinishing")
                     .Text(),
                 o);
}

TEST(CustomSizes, NamesKeysAndUnits) {
  auto m = SizedPrinter();
  EXPECT_EQ(m->GetCustomWidthKey(), "*ZQCustomPrintSizeWidth");
  EXPECT_EQ(m->GetCustomUnitsKey(), "*ZQCustomPrintSizeUnits");
  EXPECT_EQ(m->GetCustomPrintWidthKey(), "");
  // The unit of custom sizes and the display unit are separate: the first is points here while the
  // second starts as inches.
  EXPECT_EQ(m->GetCustomUnits(), "Point");
  EXPECT_EQ(m->GetDisplayUnits(), "Inch");
  m->SetSizeUnits("MM");
  EXPECT_EQ(m->GetDisplayUnits(), "MM");
  EXPECT_TRUE(m->IsPageSizeKey(StringPair("*PageSize", "CustomPageSize0")));
  // The same pair is refused at scope 0 and accepted at scope 1, although neither PPD declares
  // *ZQPrintSize.
  EXPECT_FALSE(m->IsPageSizeKey(StringPair("*ZQPrintSize", "CustomPrintSize")));
  EXPECT_TRUE(SizedPrinter(1)->IsPageSizeKey(StringPair("*ZQPrintSize", "CustomPrintSize")));
  EXPECT_TRUE(ZQControlInfo::IsCustomPrintSizeSetting(StringPair("*ZQPrintSize", "CustomPrintSize")));
}

TEST(CustomSizes, RangesAndSizes) {
  auto m = SizedPrinter();
  int32_t low = -1, high = -1;
  m->GetCustomWidthRange(low, high);
  // The PPD limits are in points and the model holds thousandths, so 72 becomes 72000 and 1224
  // becomes 1224000.
  EXPECT_EQ(low, 72000);
  EXPECT_EQ(high, 1224000);
  EXPECT_EQ(m->m_szBodyHeight[0], 100000);
  // Both limits are inclusive: 72 and 1800 are the exact ends, while 71.999 is 71999 thousandths,
  // one below the minimum.
  EXPECT_TRUE(m->IsCustomPageSizeInRange("72 1800"));
  EXPECT_FALSE(m->IsCustomPageSizeInRange("71.999 1800"));
  EXPECT_TRUE(m->IsSizeInCustomRange("1224 100"));
  EXPECT_FALSE(m->IsSizeInCustomRange("-5 100"));
  // A single number is not a size, even though 500 lies within both ranges.
  EXPECT_FALSE(m->IsSizeInCustomRange("500"));
  // 100 by 100 fits the page-size limits, but the PPD gives custom parameters for the page size
  // only, so the print-size check refuses it.
  EXPECT_FALSE(m->IsCustomPrintSizeInRange("100 100"));
  m->SetCustomPageSize("612 792");
  int32_t w = 0, h = 0;
  EXPECT_EQ(m->GetCustomSizeInfo("CustomPageSize0", w, h, "Inch"), ZQ_OK);
  // 612 / 72 is 8.5 inches and 792 / 72 is 11, each then times 1000.
  EXPECT_EQ(w, 8500);
  EXPECT_EQ(h, 11000);
  EXPECT_EQ(m->FormatCustomPageSize(-1), "612.000 792.000");
  EXPECT_EQ(m->FormatCustomPrintSize(-1), MakeEmptyString());
  // Text that cannot be read changes nothing.
  m->SetCustomPageSize("wide tall");
  EXPECT_EQ(m->FormatCustomPageSize(-1), "612.000 792.000");
  String display;
  EXPECT_TRUE(m->PageSizeValueToDisplay(StringPair("*PageSize", "CustomPageSize0"), display, -1));
  EXPECT_FALSE(display.empty());
  // Only the custom size gets a display text here; a named size such as A4 returns false.
  EXPECT_FALSE(m->PageSizeValueToDisplay(StringPair("*PageSize", "A4"), display, -1));
}

TEST(CustomSizes, DefaultsGoToTheJobs) {
  auto m = SizedPrinter();
  // The job has to exist before the defaults are set, because job 0 is read back below.
  StartJob(*m);
  m->SetCustomPageSizeDefaults("300 400");
  StringPair w("*ZQCustomPrintSizeWidth", "");
  m->GetJobOriginalValue(0, w);
  // The default also becomes the job's original value, stored in thousandths: 300 points is
  // 300000.
  EXPECT_EQ(w.value, "300000");
  EXPECT_EQ(m->FormatCustomPageSize(-1), "300.000 400.000");
  // A width outside the range leaves the width without a value.
  m->SetCustomPageSizeDefaults("10 400");
  String value;
  // 10 is below the 72 point minimum. The earlier 300 is not kept as a fallback, so the value
  // reads as empty.
  m->GetCurrentValue("*ZQCustomPrintSizeWidth", value);
  EXPECT_TRUE(IsEmptyString(value));
}

TEST(NamedSizes, DimensionsOrientationAndSearch) {
  auto m = SizedPrinter();
  int32_t w = 0, h = 0;
  EXPECT_EQ(m->GetCustomSizeInfo("Letter", w, h, "Point"), ZQ_OK);
  // Letter is written "612x792" in the PPD, so an x separates the two numbers as well as a space
  // does.
  EXPECT_EQ(w, 612000);
  EXPECT_EQ(h, 792000);
  EXPECT_EQ(m->GetCustomSizeInfo("Unknown", w, h, "Point"), ZQ_FAILED);
  EXPECT_EQ(m->GetCustomSizeInfo("Broken", w, h, "Point"), ZQ_FAILED);
  EXPECT_EQ(m->GetOrientedPaperSize("A4", w, h, "Point"), ZQ_OK);
  // A4 is marked ShortEdge, so its 595 by 842 comes back swapped. Tabloid has no feed direction
  // and keeps its order.
  EXPECT_EQ(w, 842000);
  EXPECT_EQ(h, 595000);
  EXPECT_EQ(m->GetOrientedPaperSize("Tabloid", w, h, "Point"), ZQ_OK);
  EXPECT_EQ(w, 792000);
  EXPECT_TRUE(m->IsShortEdgeFeed("A4"));
  EXPECT_FALSE(m->IsShortEdgeFeed("Letter"));
  String name;
  // The match allows a difference below 3000 thousandths on each side: 2999 still finds Letter,
  // 3000 does not.
  EXPECT_EQ(m->FindPaperSizeName(612000 + 2999, 792000 - 2999, name), ZQ_OK);
  EXPECT_EQ(name, "Letter");
  name.clear();
  EXPECT_EQ(m->FindPaperSizeName(612000 + 3000, 792000, name), ZQ_FAILED);
  EXPECT_EQ(name, "");
  // A4 is 595 by 842, so this match shows that the search also accepts the two sides exchanged.
  EXPECT_EQ(m->FindPaperSizeName(842000, 595000, name), ZQ_OK);
  EXPECT_EQ(name, "A4");
}

TEST(NamedSizes, UserPageSizeModeAsksTheSizeCatalog) {
  auto m = SizedPrinter();
  // With this flag set, size lookups go to the catalog entries loaded below rather than only to
  // the PPD lines.
  m->m_bUserPageSize = true;
  std::map<String, KeyValuePairList> entries;
  entries["S1"] = {{"Name", "Small"}, {"bUnpublish", "False"}, {"bCustom", "False"},
                   {"PaperDimension", "\"200 300\""}, {"PaperFeedDirection", "shortedge"}};
  m->GetSizeCatalogInfo()->Load(entries, {"S1"});
  int32_t w = 0, h = 0;
  // The quotes around the dimension text are dropped in reading, and 200 points gives 200000.
  EXPECT_EQ(m->GetCustomSizeInfo("S1", w, h, "Point"), ZQ_OK);
  EXPECT_EQ(w, 200000);
  EXPECT_TRUE(m->IsShortEdgeFeed("S1"));
  String name;
  // Both sides are 1000 off, inside the tolerance. The result is the entry's Name, "Small", not
  // its key "S1".
  EXPECT_EQ(m->FindPaperSizeName(201000, 299000, name), ZQ_OK);
  EXPECT_EQ(name, "Small");
  // Catalog keys and the PPD's own options are both valid page sizes in this mode; a name in
  // neither is refused.
  EXPECT_TRUE(m->AreKeyValuesValid({{"*PageSize", "S1"}, {"*PageSize", "A4"}}));
  EXPECT_FALSE(m->AreKeyValuesValid({{"*PageSize", "S9"}}));
}

TEST(NamedSizes, ImageableAreas) {
  auto m = SizedPrinter();
  int32_t llx = -1, lly = -1, urx = -1, ury = -1;
  EXPECT_EQ(m->GetImageableArea("A4", llx, lly, urx, ury, "Point"), ZQ_OK);
  EXPECT_EQ(llx, 12000);
  EXPECT_EQ(ury, 830000);
  int32_t x = -1, y = -1;
  EXPECT_EQ(m->GetImageableAreaUpperRight("A4", x, y, "Inch"), ZQ_OK);
  // 583 / 72 is 8.0972 and 830 / 72 is 11.5278, so thousandths are rounded to the nearest: 8097
  // and 11528.
  EXPECT_EQ(x, 8097);
  EXPECT_EQ(y, 11528);
  // A failed read is reported, with zeros in every output.
  for (const char* size : {"Letter", "Tabloid", "Unknown"}) {
    // Starting from -1 makes an output that was left untouched show up in the check below.
    llx = lly = urx = ury = -1;
    EXPECT_EQ(m->GetImageableArea(size, llx, lly, urx, ury, "Point"), ZQ_FAILED) << size;
    // The OR of the four values is zero only if every one of them is zero.
    EXPECT_EQ(llx | lly | urx | ury, 0) << size;
  }
  EXPECT_EQ(m->GetImageableAreaUpperRight("Unknown", x, y, "Point"), ZQ_FAILED);
  EXPECT_EQ(m->GetImageableAreaUpperRight("CustomPageSize0", x, y, "Point"), ZQ_OK);
  // A custom size has no ImageableArea line; its upper right x is the third *HWMargins number,
  // 16.5 points.
  EXPECT_EQ(x, 16500);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(m->GetImageableArea("CustomPageSize0", llx, lly, urx, ury, "Point"), ZQ_OK);
  EXPECT_EQ(urx, 16500);
  // One number is too few for the margins, so the custom size's area now fails instead of using
  // part of them.
  m->m_strHWMargin = "12";
  EXPECT_EQ(m->GetImageableArea("CustomPageSize0", llx, lly, urx, ury, "Point"), ZQ_FAILED);
}

// ---- Size keys, image shift and key checks ----

TEST(SizeKeys, ByScopeAndPrinter) {
  auto opd = MakeModel(0, false);
  AddOptions(*opd, "*ZQPrintSize", "", {"A4"});
  // Scope 0 stays with *PageSize even though *ZQPrintSize exists. Scope 1 moves to *ZQPrintSize,
  // but only once the printer has that setting.
  EXPECT_EQ(opd->GetPageSizeKey(), "*PageSize");
  EXPECT_EQ(opd->GetCustomSizeKey(), "*CustomPageSize");
  EXPECT_EQ(opd->GetCustomSizeOption(), "CustomPageSize0");
  auto driver = MakeModel(1, false);
  EXPECT_EQ(driver->GetPageSizeKey(), "*PageSize");
  AddOptions(*driver, "*ZQPrintSize", "", {"A4"});
  EXPECT_EQ(driver->GetPageSizeKey(), "*ZQPrintSize");
  String copy = "old";
  driver->GetPageSizeKeyCopy(copy);
  EXPECT_EQ(copy, "*ZQPrintSize");
  EXPECT_EQ(driver->GetCustomSizeKey(), "*CustomPrintSize");
  EXPECT_EQ(driver->GetCustomSizeOption(), "CustomPrintSize");
  EXPECT_EQ(driver->GetPageRangeKey(), "");
  AddOptions(*driver, "*ZQPrange", "", {"All"});
  EXPECT_EQ(driver->GetPageRangeKey(), "*ZQPrange");
  AddOptions(*driver, "*ZQPageRange", "", {"All"});
  // *ZQPrange serves only while *ZQPageRange is absent; when both exist, *ZQPageRange wins.
  EXPECT_EQ(driver->GetPageRangeKey(), "*ZQPageRange");
  EXPECT_TRUE(driver->IsPageRangeKey("*ZQPageRange"));
  EXPECT_EQ(ZQControlInfo::GetImageOffsetPartner("*ZQImageFrontY"), "*ZQImageBackY");
  EXPECT_EQ(ZQControlInfo::GetImageOffsetPartner("*ZQImageAlign"), "");
  EXPECT_TRUE(ZQControlInfo::IsImageOffsetKey("*ZQImageBackX"));
}

TEST(SizeKeys, ImageShiftKeysAndUnit) {
  auto m = SizedPrinter();
  std::vector<String> keys;
  m->GetImageShiftKeys(keys);
  // The list has seven entries and its first is an empty string, so callers cannot take every
  // entry for a setting. GetImageShiftValueKeys returns just the two range settings this printer
  // has.
  ASSERT_EQ(keys.size(), 7u);
  EXPECT_EQ(keys[0], "");
  std::vector<String> values;
  m->GetImageShiftValueKeys(values);
  EXPECT_EQ(values, (std::vector<String>{"*ZQImageFrontX", "*ZQImageBackX"}));
  // The standard layout puts every image-shift key into its sub-pane.
  EXPECT_TRUE(m->IsImageShiftKey("*ZQImageFrontX"));
  EXPECT_TRUE(m->IsImageShiftKey("*ZQImageBackX"));
  EXPECT_FALSE(m->IsImageShiftKey("*ZQDuplex"));
  EXPECT_EQ(m->GetImageUnitKey(), "*ZQImageUnit");
  m->SetDefaultValue("*ZQImageUnit", "Points");
  String unit;
  m->GetImageShiftUnitName(unit);
  EXPECT_EQ(unit, "Points");
  m->SetSizeUnits("Millimeters");
  m->GetImageShiftUnitName(unit);
  EXPECT_EQ(unit, "MM");
  // With the MM option unavailable the display unit cannot be used, and the answer goes back to
  // "Points", the setting's default.
  m->SetOptionAvailable("*ZQImageUnit", "MM", false);
  m->GetImageShiftUnitName(unit);
  EXPECT_EQ(unit, "Points");
  m->SetSizeUnits("Inch");
  m->GetImageShiftUnitName(unit);
  EXPECT_EQ(unit, "Inches");
}

TEST(SizeKeys, PrintRangesDuplexAndSplitToRecord) {
  auto m = SizedPrinter();
  // The model's own range notes go to "KDJobInfo", which this printer lacks.
  m->RemoveControl("*ZQOutPrintRange");
  m->RemoveControl("*ZQInpPrintRange");
  // The two range settings are created again in KDMedia, a pane this PPD does declare.
  m->CreateSettingControl("KDMedia", 7, "", StringPair("*ZQOutPrintRange", "Out"), false);
  m->CreateSettingControl("KDMedia", 7, "", StringPair("*ZQInpPrintRange", "In"), false);
  StartJob(*m);
  m->SetJobValue(0, StringPair("*ZQInpPrintRange", "1-5"));
  String text;
  EXPECT_TRUE(m->GetPrintRangeText(text, 0));
  EXPECT_EQ(text, "1-5");
  // *ZQInpPrintRange still holds "1-5", so getting "2-3" shows that *ZQOutPrintRange takes
  // precedence once it has a value.
  m->SetJobValue(0, StringPair("*ZQOutPrintRange", "2-3"));
  EXPECT_TRUE(m->GetPrintRangeText(text, 0));
  EXPECT_EQ(text, "2-3");
  EXPECT_FALSE(m->GetPrintRangeText(text, -1));
  String second;
  EXPECT_TRUE(m->GetDuplexSecondOption(second));
  EXPECT_EQ(second, "Long");
  std::vector<String> keys;
  ZQControlInfo::AppendPrintRangeKeys(keys);
  ZQControlInfo::AppendClearDryInkRangeKeys(keys);
  // Both calls append to the same list, so the six keys are their sum.
  EXPECT_EQ(keys.size(), 6u);
  EXPECT_FALSE(m->IsSplitToRecordOn(-1));
  AddOptions(*m, "*ZQSplitToRec", "KDMedia", {"False", "True"});
  m->SetCurrentValueOnly("*ZQSplitToRec", "True");
  EXPECT_TRUE(m->IsSplitToRecordOn(-1));
  int index = 5;
  // On failure the index is set to -1; the 5 it came in with does not survive.
  EXPECT_EQ(m->GetVVPreferenceIndex(index), ZQ_FAILED);
  EXPECT_EQ(index, -1);
}

TEST(SizeKeys, RangesExchangeAndComeBack) {
  auto m = SizedPrinter();
  int32_t width[2] = {1000, 2000}, height[2] = {3000, 4000};
  // This is a swap: the model takes the ranges passed in and the arrays receive the old ones, so a
  // second call with the same arrays restores the model.
  m->ExchangeCustomPageSizeRanges(width, height);
  EXPECT_EQ(width[0], 72000);
  EXPECT_EQ(height[1], 1800000);
  int32_t low = 0, high = 0;
  m->GetCustomWidthRange(low, high);
  EXPECT_EQ(low, 1000);
  EXPECT_EQ(high, 2000);
  m->ExchangeCustomPageSizeRanges(width, height);
  m->GetCustomHeightRange(low, high);
  EXPECT_EQ(low, 100000);
  EXPECT_EQ(high, 1800000);
  EXPECT_EQ(width[0], 1000);
  // With three keys the second range passes each key's range on to the next.
  auto n = MakeModel();
  AddValue(*n, "*A", "", 1, 2);
  AddValue(*n, "*B", "", 3, 4);
  AddValue(*n, "*C", "", 5, 6);
  int32_t a[2] = {10, 20}, b[2] = {30, 40};
  // *A takes a and hands back its 1 to 2. *B takes b, then *C takes the old 3 to 4 of *B, and b
  // ends with the 5 to 6 of *C.
  n->ExchangeValueRanges({"*A", "*B", "*C"}, a, b);
  EXPECT_EQ(dynamic_cast<ZQValueControl*>(n->FindControl("*A"))->GetMinimum(), 10);
  EXPECT_EQ(dynamic_cast<ZQValueControl*>(n->FindControl("*B"))->GetMinimum(), 30);
  EXPECT_EQ(dynamic_cast<ZQValueControl*>(n->FindControl("*C"))->GetMinimum(), 3);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(b[0], 5);
}

TEST(SizeKeys, KeyValueLists) {
  auto m = SizedPrinter();
  // The values "anything" and "x" pass unchecked for these two size keys. Elsewhere an unknown key
  // or option fails the whole list, and an empty list is valid.
  EXPECT_TRUE(m->AreKeyValuesValid({{"*CustomPageSize", "anything"}, {"*ZQPrintSize", "x"}, {"*PageSize", "A4"}}));
  EXPECT_FALSE(m->AreKeyValuesValid({{"*PageSize", "A4"}, {"*ZQNotHere", "1"}}));
  EXPECT_FALSE(m->AreKeyValuesValid({{"*ZQDuplex", "Sideways"}}));
  EXPECT_TRUE(m->AreKeyValuesValid({}));
}

TEST(SizeCatalog, EntriesNamesAndDimensions) {
  ZQSizeCatalogInfo catalog(nullptr);
  std::map<String, KeyValuePairList> entries;
  entries["Long"] = {{"Name", "Long fed"}, {"bUnpublish", "False"}, {"bCustom", "False"},
                     {"PaperDimension", "\"612 792\""}, {"PaperFeedDirection", "longedge"}};
  entries["Own"] = {{"Name", "Own"}, {"bCustom", "True"}, {"PaperDimension", "1 2"}, {"PaperFeedDirection", "LongEdge"}};
  entries["SameAsPageSize"] = {{"Name", "Same"}, {"bUnpublish", "False"}};
  catalog.Load(entries, {"SameAsPageSize", "Own", "Long"});
  // A published entry fed by the long edge has its sides swapped and is rewritten with three
  // decimals; the custom entry "Own" comes back as written.
  EXPECT_EQ(catalog.GetPaperDimension("Long"), "792.000 612.000");
  EXPECT_EQ(catalog.GetPaperDimension("Own"), "1 2");
  EXPECT_EQ(catalog.GetPaperDimension("None"), "");
  // A name the catalog does not hold counts as custom, with "CustomUserPageSize0" as an exception.
  EXPECT_TRUE(catalog.IsCustomSize("None"));
  EXPECT_FALSE(catalog.IsCustomSize("CustomUserPageSize0"));
  EXPECT_FALSE(catalog.IsSizePublished("Own"));
  KeyValuePairList list;
  catalog.FillSizeList(list, true, false);
  EXPECT_EQ(list, (KeyValuePairList{{"Long", "Long fed"}}));
  list.clear();
  catalog.FillSizeList(list, false, true);
  // The entries follow the order of the key list given to Load, not the sorted order of the map.
  EXPECT_EQ(list, (KeyValuePairList{{"SameAsPageSize", "Same"}, {"Own", "Own"}, {"Long", "Long fed"}}));
  catalog.SetPrinterPageSizes({"A4"});
  EXPECT_TRUE(catalog.IsKnownSize("A4"));
  catalog.Clear();
  // Clear drops the loaded entries but keeps the printer's own page sizes.
  EXPECT_TRUE(catalog.IsKnownSize("A4"));
  EXPECT_FALSE(catalog.IsKnownSize("Long"));
  String name = "kept";
  EXPECT_EQ(catalog.FindSizeByDimensions(1, 1, name), ZQ_FAILED);
  EXPECT_EQ(name, "kept");
}

}  // namespace

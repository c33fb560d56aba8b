/*
 * Loads four sizes into a catalog and checks which one a search by width and height gives back.
 * Lengths are in thousandths of a point, so 612000 stands for 612 points, and when two sizes
 * match, the key order passed to Load decides. The last part checks what Clear drops and what it
 * leaves.
 */
#include <gtest/gtest.h>

#include <map>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

TEST(SizeCatalogRecords, FindsPublishedSizesWithinThreePoints) {
  auto m = zqtest::MakeModel();
  m->CreateCustomPageSizeInfo();
  ZQSizeCatalogInfo catalog(m.get());
  std::map<String, KeyValuePairList> entries;
  entries["B"] = {{"Name", "Second"}, {"bUnpublish", "False"}, {"PaperDimension", "612 792"}};
  entries["A"] = {{"Name", "First"}, {"bUnpublish", "False"}, {"PaperDimension", "\"612 792\""}};
  entries["C"] = {{"Name", "Hidden"}, {"PaperDimension", "100 100"}};
  entries["D"] = {{"Name", "Odd"}, {"bUnpublish", "False"}, {"bCustom", "False"},
                  {"PaperFeedDirection", "LongEdge"}, {"PaperDimension", "wide"}};
  catalog.Load(entries, {"A", "B", "C", "D"});
  struct Case {
    int32_t w, h;
    ZQResult result;
    const char* name;
  } cases[] = {
      {612000 + 2999, 792000, ZQ_OK, "First"},  // both match: the first key wins
      {612000, 792000 - 2999, ZQ_OK, "First"},
      {612000 + 3000, 792000, ZQ_FAILED, "kept"},
      {100000, 100000, ZQ_FAILED, "kept"},  // not published
  };
  // The preset "kept" shows that a failed search leaves the caller's name alone.
  for (const Case& c : cases) {
    String name = "kept";
    EXPECT_EQ(catalog.FindSizeByDimensions(c.w, c.h, name), c.result) << c.w << "x" << c.h;
    EXPECT_EQ(name, c.name);
  }
  // A long-edge size whose dimension is no pair of numbers stays as written.
  EXPECT_EQ(catalog.GetPaperDimension("D"), "wide");

  // Clear drops the sizes, so 612 by 792 is no longer found, but the size pairs survive it.
  catalog.SetSizePairs({{"A", "B"}});
  catalog.Clear();
  EXPECT_EQ(catalog.GetSizePairs(), (KeyValuePairList{{"A", "B"}}));
  String name;
  EXPECT_EQ(catalog.FindSizeByDimensions(612000, 792000, name), ZQ_FAILED);
}

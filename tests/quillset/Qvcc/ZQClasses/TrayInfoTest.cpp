#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"

TEST(TrayInfo, TraysAndPictureNumbers) {
  ZQTrayInfo info;
  std::map<int32_t, ZQTrayEntry> trays;
  trays[1] = ZQTrayEntry{40, 7, L"tray12", L"Tray 12"};
  trays[2] = ZQTrayEntry{100, 0, L"Manual", L"Bypass"};
  trays[3] = ZQTrayEntry{10, 0, L"TrayX", L"?"};
  info.SetTrays(trays);
  trays.clear();  // copies were kept

  String text;
  int32_t n = 0;
  info.GetTrayText(1, text);
  EXPECT_EQ(text, L"Tray 12");
  info.GetTrayText(9, text);
  EXPECT_EQ(text, L"-2");
  info.GetTrayLevel(1, n);
  EXPECT_EQ(n, 40);
  info.GetTrayLevel(9, n);
  EXPECT_EQ(n, -2);
  const std::pair<int32_t, int32_t> numbers[] = {{1, 12}, {2, 0}, {3, 0}, {9, -2}};
  for (const auto& t : numbers) {
    info.GetTrayNumber(t.first, n);
    EXPECT_EQ(n, t.second) << t.first;
  }

  struct Case {
    int32_t tray, level, index;
  } cases[] = {{3, 40, 38}, {15, 100, 176}, {0, 0, 1}, {-2, -2, 177}, {16, 0, -5}, {3, 45, -5}, {3, 110, -5}};
  for (const Case& c : cases) {
    int32_t index = -5;
    info.GetPictureIndex(c.tray, c.level, index);
    EXPECT_EQ(index, c.index) << c.tray << "/" << c.level;
  }
}

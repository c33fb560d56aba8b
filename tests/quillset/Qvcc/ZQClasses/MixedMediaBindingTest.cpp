// The model's forwards that give the jobs' mixed-media lists their binding.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

TEST(MixedMediaBinding, CoversFollowTheBindingOfTheJob) {
  auto model = MixedMediaPrinter();
  ASSERT_NE(model->GetMixedMediaInfo(), nullptr);
  StartJobs(*model, 2, {0, 1});
  ZQMixedMediaSettings& s = *model->GetMixedMediaInfo()->GetSettings();
  s.SetFrontCoverSettings({{"*ZQMMCover", "PrintFront"}}, -1);
  s.SetBackCoverSettings({{"*ZQMMCover", "PrintBack"}}, -1);
  s.SetFrontCover(true, -1);
  s.SetBackCover(true, -1);
  ASSERT_TRUE(s.HasBackCover(-1) && s.HasBackCover(0) && s.HasBackCover(1));

  // Binding 3 folds the back cover into the front cover of the shared list,
  // which then replaces job 1's list; job 0 keeps its own.
  model->SetMixedMediaCoverValues(1, 3, false);
  EXPECT_FALSE(s.HasBackCover(-1));
  EXPECT_FALSE(s.HasBackCover(1));
  EXPECT_TRUE(s.HasBackCover(0));
  EXPECT_TRUE(s.HasFrontCover(1));

  // Re-read for the same binding, the shared list gets its back cover again.
  model->SetMixedMediaRange(-1, 3);
  EXPECT_TRUE(s.HasBackCover(-1));
  EXPECT_FALSE(s.HasBackCover(1));

  auto none = MakeModel();
  none->SetMixedMediaCoverValues(0, 3, true);  // no mixed media: nothing to do
  none->SetMixedMediaRange(-1, 3);
  EXPECT_EQ(none->GetMixedMediaInfo(), nullptr);
}

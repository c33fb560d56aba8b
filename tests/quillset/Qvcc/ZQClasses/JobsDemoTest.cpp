// Two jobs of the demo server's printer: merged, edited, collected per job and
// built into their outgoing lists.
#include <map>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

namespace {

TEST(DemoJobs, TwoJobsWithDifferentPageSizes) {
  ModelOptions o;
  o.convert = true;
  o.bidi = true;
  o.initialize = true;
  ZQResult r = ZQ_FAILED;
  auto m = LoadFixture("servers/demo/ppd/demo.ppd", o, &r);
  ASSERT_EQ(r, ZQ_OK);
  m->m_strOutputPaperSizeKeys = "PageSize:ZQPrintSize";

  // The description's defaults, then two jobs loaded from the host.
  std::vector<String> keys;
  m->GetAllKeys(keys, true);
  std::vector<StringPair> defaults;
  for (const String& k : keys) defaults.push_back(StringPair(k, String()));
  m->GetPPDDefaults(defaults);
  for (const StringPair& d : defaults)
    if (!d.value.empty()) m->SetDefaultValue(d.key, d.value);
  m->CreateMultiJobInfo();
  m->AddJob();
  m->AddJob();
  // The demo printer has no mixed media: the calls store the values and fail.
  m->SetJobValues(0, {KeyValuePair("*PageSize", "A4"), KeyValuePair("*ZQDuplex", "None")}, {}, true);
  m->SetJobValues(1, {KeyValuePair("*PageSize", "Tabloid"), KeyValuePair("*ZQDuplex", "None")}, {}, true);

  m->SetSelectedJobs({0, 1});
  ASSERT_EQ(m->MergeSelectedJobValues(), ZQ_OK);
  EXPECT_TRUE(IsEmptyString(Current(*m, "*PageSize")));
  EXPECT_EQ(Current(*m, "*ZQDuplex"), "None");

  // An edit of the merged view goes to both jobs; the page sizes stay apart.
  String longEdge;
  std::vector<String> duplex;
  m->GetOptionKeys("*ZQDuplex", duplex);
  ASSERT_GE(duplex.size(), 2u);
  longEdge = duplex[1];
  ASSERT_EQ(m->SetCurrentValue("*ZQDuplex", longEdge), ZQ_OK);
  EXPECT_EQ(JobValue(*m, 0, "*ZQDuplex"), longEdge);
  EXPECT_EQ(JobValue(*m, 1, "*ZQDuplex"), longEdge);
  EXPECT_EQ(JobValue(*m, 1, "*PageSize"), "Tabloid");

  // Collected per job: only what changed since loading.
  for (int job : {0, 1}) {
    SCOPED_TRACE(job);
    KeyValuePairList changed, mixed;
    ASSERT_EQ(m->GetJobSettings(job, changed, mixed, true, false), ZQ_OK);
    ASSERT_TRUE(FindIn(changed, "*ZQDuplex"));
    EXPECT_EQ(FindIn(changed, "*ZQDuplex")->value, longEdge);
    EXPECT_FALSE(FindIn(changed, "*PageSize"));
  }

  // Each job on its own goes out with its page size and its print size.
  const char* sizes[] = {"A4", "Tabloid"};
  for (int job : {0, 1}) {
    SCOPED_TRACE(job);
    m->SetSelectedJobs({job});
    m->MergeSelectedJobValues();
    KeyValuePairList out, mixed;
    int kind = 3;
    m->BuildJobSettings(out, mixed, {}, &kind, job);
    ASSERT_TRUE(FindIn(out, "*PageSize"));
    EXPECT_EQ(FindIn(out, "*PageSize")->value, sizes[job]);
    EXPECT_EQ(CountIn(out, "*PageSize"), 1);
    ASSERT_TRUE(FindIn(out, "*ZQDuplex"));
    EXPECT_EQ(FindIn(out, "*ZQDuplex")->value, longEdge);
    ASSERT_TRUE(FindIn(out, "*ZQPrintSize"));
    for (const KeyValuePair& p : out) EXPECT_TRUE(p.key.StartsWith("*")) << p.key;
  }
}

}  // namespace

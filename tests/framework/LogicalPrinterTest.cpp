#include <gtest/gtest.h>

#include "framework/DataMgr.h"
#include "framework/Dictionary.h"
#include "framework/ApplicationProcessor.h"
#include "framework/LogicalPrinter.h"

using namespace zqn_ap_internal_framework;

namespace {

// A client-library attribute list built from entries.
struct ListBuilder {
  struct Entry {
    const char* key;
    const char* value;
    unsigned char flag;
    CorvaneKeyList* nested;
  };
  explicit ListBuilder(std::vector<Entry> entries) : entries(std::move(entries)) {
    for (const Entry& e : this->entries) {
      names.push_back(const_cast<char*>(e.key));
      values.push_back(const_cast<char*>(e.value));
      flags.push_back(e.flag);
      nested.push_back(e.nested);
    }
    list = CorvaneKeyList{names.data(), values.data(), flags.data(), nested.data(),
                          static_cast<int32_t>(names.size())};
  }
  std::vector<Entry> entries;
  std::vector<char*> names, values;
  std::vector<unsigned char> flags;
  std::vector<CorvaneKeyList*> nested;
  CorvaneKeyList list;
};

class LogicalPrinterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CApplicationProcessor::DestroyInstance();
    CDataMgr::DestroyInstance();
    CDictionary::DestroyInstance();
  }
};

TEST_F(LogicalPrinterTest, LoadsModesFlagsAndNotes) {
  ListBuilder l({{"LP queue name", "Print", 1, nullptr},
                 {"LP hidden", "YES", 1, nullptr},
                 {"AllowCustom", "Yes", 1, nullptr},
                 {"lp notes1", "note", 0, nullptr},
                 {"title", "t", 0, nullptr}});
  CLogicalPrinter p("q1", 0, false);
  p.LoadAttributes(&l.list, false);
  EXPECT_EQ(p.GetQueueMode(), kQueueNotSet) << "\"Print\" is not \"print\"";
  EXPECT_TRUE(p.IsHidden());
  EXPECT_TRUE(p.GetAllowCustom());
  EXPECT_EQ(p.GetAttribute("AllowCustom"), "yes");
  EXPECT_EQ(p.GetAttribute("UserOverrides"), "no") << "a missing flag reads no";
  EXPECT_EQ(p.GetNotes(), "note");
  EXPECT_EQ(p.GetAttribute("title"), "t") << "without merging every entry is taken";
  EXPECT_FALSE(p.IsPublic());

  ListBuilder hold({{"LP queue name", "process and hold", 0, nullptr}});
  CLogicalPrinter q("q2", 0, false);
  q.LoadAttributes(&hold.list, false);
  EXPECT_EQ(q.GetQueueMode(), kQueueProcessAndHold);
  EXPECT_FALSE(q.IsHidden());
  EXPECT_EQ(q.GetQueueName(), "process and hold");
}

TEST_F(LogicalPrinterTest, MergeSelectedTakesSelectedAndTheFirstCustomKey) {
  ListBuilder l({{"PageSize", "A4", 1, nullptr},
                 {"CustomPageSize", "100 200", 0, nullptr},
                 {"CustomOther", "x", 0, nullptr},
                 {"unselected", "u", 0, nullptr}});
  CLogicalPrinter p("q", 0, false);
  p.LoadAttributes(&l.list, true);
  EXPECT_EQ(p.GetAttribute("PageSize"), "A4");
  EXPECT_EQ(p.GetAttribute("CustomPageSize"), "100 200");
  EXPECT_EQ(p.GetAttributes().count("CustomOther"), 0u);
  EXPECT_EQ(p.GetAttributes().count("unselected"), 0u);

  ListBuilder noPageSize({{"CustomPageSize", "1 2", 0, nullptr}});
  CLogicalPrinter r("q", 0, false);
  r.LoadAttributes(&noPageSize.list, true);
  EXPECT_EQ(r.GetAttributes().count("CustomPageSize"), 0u);
}

TEST_F(LogicalPrinterTest, TemplatesFromImposeSettings) {
  ListBuilder settings({{"TmplDispName", "First", 0, nullptr},
                        {"TmplDispName", "Second", 0, nullptr},
                        {"*ZQImpTemplateFile", "zqimptemplatefile", 0, nullptr}});
  ListBuilder l({{"impose info", "", 0, &settings.list}, {"impose info vdp", "", 0, nullptr}});
  CLogicalPrinter p("booklets", 0, false);
  p.LoadAttributes(&l.list, false);
  EXPECT_EQ(p.GetTemplateDisplayName(), "Second") << "the later entry wins";
  EXPECT_EQ(p.GetImposeSettings().at("TmplDispName"), "Second");
  EXPECT_EQ(p.GetTemplateFilePath(), "/not-scsi0/lp/booklets/ZQImpTemplateFile");
  EXPECT_FALSE(p.UsesTemplate()) << "no UseTemplate: the template's flag, false when loaded";
  EXPECT_TRUE(p.GetImposeVdpSettings().empty()) << "no nested list empties the settings";

  CImposeTemplate t;
  t.useTemplate = true;
  t.displayName = "Saddle";
  t.templateFilePath = "/x/t.tpl";
  p.SetTemplate(t);
  EXPECT_TRUE(p.UsesTemplate());
  EXPECT_TRUE(p.IsTemplateChanged());
  EXPECT_EQ(p.GetTemplateFiles().at("/x/t.tpl"), "ZQImpTemplateFile");
  EXPECT_EQ(p.GetImposeVdpSettings().at("TmplDispName"), "Saddle");

  CLogicalPrinter copy(p);
  EXPECT_EQ(copy.GetPath(), "booklets");
  EXPECT_TRUE(copy.IsTemplateChanged());
  EXPECT_EQ(copy.GetAttribute("LP path"), "booklets");
}

TEST_F(LogicalPrinterTest, ExportKeepsFlagsAndNestedSettings) {
  CLogicalPrinter p("q", kQueuePrint, false);
  p.SetAttribute("num copies", "2");
  p.SetAttribute("empty", "");
  CImposeTemplate t;
  t.useTemplate = true;
  t.displayName = "D";
  t.templateFilePath = "/f";
  p.SetTemplate(t);
  CorvaneKeyList* list = p.ExportAttributes();
  ASSERT_NE(list, nullptr);
  std::map<std::string, int> index;
  for (int i = 0; i < list->count; ++i) index[list->names[i]] = i;
  ASSERT_TRUE(index.count("impose info"));
  ASSERT_TRUE(index.count("impose info vdp"));
  EXPECT_EQ(list->values[index["empty"]], nullptr);
  EXPECT_EQ(list->flags[index["num copies"]], 0);
  EXPECT_EQ(list->flags[index["AllowCustom"]], 1);
  CorvaneKeyList* nested = list->children[index["impose info"]];
  ASSERT_NE(nested, nullptr);
  bool hasTemplateKey = false;
  for (int i = 0; i < nested->count; ++i)
    if (std::string(nested->names[i]) == "*ZQImpTemplateFile") {
      hasTemplateKey = true;
      EXPECT_STREQ(nested->values[i], "ZQImpTemplateFile");
    }
  EXPECT_TRUE(hasTemplateKey);
  FreeExportedAttributes(list);
}

}  // namespace

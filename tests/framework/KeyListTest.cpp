#include <cstring>

#include <gtest/gtest.h>

#include "framework/Dictionary.h"
#include "framework/KeyList.h"
#include "framework/MediaTypeInfo.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"

using namespace zqn_ap_internal_framework;

namespace {

class DictionaryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CDictionary::DestroyInstance();
    CDataMgr::DestroyInstance();
  }
};

TEST_F(DictionaryTest, InternsOnceAndFindsByContext) {
  CDictionary* d = CDictionary::Instance();
  const std::string* a = d->InternText("status");
  EXPECT_EQ(a, d->InternText(std::string("sta") + "tus"));
  EXPECT_EQ(d->InternText(""), d->EmptyText());

  const std::string* key = nullptr;
  const String* value = nullptr;
  EXPECT_EQ(d->Add("ctx", "k", "v1", &key, &value), 0);
  EXPECT_EQ(d->Add("ctx", "k", "v2", nullptr, nullptr), 0);
  String out;
  EXPECT_EQ(d->FindInContext("ctx", "k", out), 0);
  EXPECT_EQ(out, "v2") << "a present key is replaced, not appended";
  EXPECT_EQ(d->FindInContext("ctx", "other", out), AP_ERROR_ATTRIBUTE_KEY_NOT_FOUND);
  EXPECT_EQ(d->FindInContext("never", "k", out), AP_ERROR_CONTEXT_KEY_NOT_FOUND);
  EXPECT_EQ(d->Find("k", out), AP_ERROR_ATTRIBUTE_KEY_NOT_FOUND) << "global list is separate";
  EXPECT_EQ(d->AddGlobal("k", "g", nullptr, nullptr), 0);
  EXPECT_EQ(d->Find("k", out), 0);
  EXPECT_EQ(out, "g");

  CDictionaryList list;
  list.Set(d->InternText("a"), value);
  std::string found;
  EXPECT_EQ(list.FindKey("v1", found), 0);
  EXPECT_EQ(found, "a");
  EXPECT_EQ(list.FindKey("zz", found), AP_ERROR_ATTRIBUTE_KEY_NOT_FOUND);
}

TEST_F(DictionaryTest, RecreatedAfterDestruction) {
  CDictionary::Instance()->InternText("x");
  EXPECT_TRUE(CDictionary::DestroyInstance());
  EXPECT_FALSE(CDictionary::DestroyInstance()) << "destroyed once";
  EXPECT_NE(CDictionary::Instance(), nullptr);
}

TEST(KeyList, RoundTripKeepsTreeFlagsAndMissingValues) {
  char* childNames[] = {const_cast<char*>("inner")};
  char* childValues[] = {const_cast<char*>("1")};
  CorvaneKeyList child{childNames, childValues, nullptr, nullptr, 1};
  char* names[] = {const_cast<char*>("a"), nullptr, const_cast<char*>("c")};
  char* values[] = {nullptr, const_cast<char*>("skipped"), const_cast<char*>("caf\xe9")};
  unsigned char flags[] = {1, 0, 0};
  CorvaneKeyList* children[] = {&child, nullptr, nullptr};
  CorvaneKeyList source{names, values, flags, children, 3};

  std::unique_ptr<CKeyNodeList> nodes = BuildKeyNodes(&source);
  ASSERT_EQ(nodes->nodes.size(), 2u) << "null names are skipped";
  EXPECT_TRUE(nodes->nodes[0]->noValue);
  EXPECT_TRUE(nodes->nodes[0]->flag);
  ASSERT_TRUE(nodes->nodes[0]->children);
  EXPECT_EQ(nodes->nodes[1]->value, String(L"caf\u00e9")) << "narrow texts in the code page";

  CorvaneKeyList* built = nodes->GetKeyList();
  EXPECT_EQ(built, nodes->GetKeyList()) << "cached";
  ASSERT_EQ(built->count, 2);
  EXPECT_EQ(built->values[0], nullptr) << "no value stays no value";
  EXPECT_EQ(built->flags[0], 1);
  EXPECT_STREQ(built->values[1], "caf\xc3\xa9") << "built lists carry UTF-8";
  ASSERT_NE(built->children[0], nullptr);
  EXPECT_STREQ(built->children[0]->names[0], "inner");

  std::vector<StringPair> pairs;
  AppendKeyNodePairs(*nodes, pairs);
  EXPECT_EQ(pairs.size(), 2u) << "top level only";
}

TEST(KeyList, EmptyListsAndDuplicates) {
  CKeyNodeList empty;
  CorvaneKeyList* list = nullptr;
  BuildKeyList(empty, &list);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->names, nullptr);
  EXPECT_EQ(list->values, nullptr);
  EXPECT_EQ(list->flags, nullptr);
  EXPECT_EQ(list->children, nullptr);
  FreeKeyList(&list);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(BuildKeyNodes(nullptr)->nodes.empty());

  std::unique_ptr<CKeyNodeList> fromPairs = BuildKeyNodesFromPairs({{"*A", "1"}, {"*B", ""}});
  FreeKeyList(&list);
  BuildKeyList(*fromPairs, &list);
  EXPECT_STREQ(list->values[1], "") << "an empty value is a value";
  FreeKeyList(&list);

  char* copy = nullptr;
  DuplicateToCharArray(&copy, std::string());
  EXPECT_EQ(copy[0], '\0');
  delete[] copy;
  DuplicateToCharArray(&copy, std::string("ab\0cd", 5));
  EXPECT_STREQ(copy, "ab") << "stops at an embedded zero byte";
  EXPECT_EQ(copy[4], '\0');
  delete[] copy;
}

TEST_F(DictionaryTest, MediaTypesStayAligned) {
  CMediaTypeInfo m;
  m.AddMediaType("Plain", "1");
  m.AddMediaType("Gloss", "");
  m.AddMediaType("", "3");
  m.AddMediaType("Coated", "07");
  EXPECT_EQ(m.GetCount(), 2);
  EXPECT_EQ(m.GetIdAt(1), 7);
  EXPECT_EQ(m.GetIdAt(2), -1);
  EXPECT_EQ(m.GetNameAt(2), "");
  EXPECT_EQ(m.GetIdOfName("Coated"), "07");
  EXPECT_EQ(m.GetNameOfId(1), "Plain");
  m.SelectByIdText("1");
  EXPECT_EQ(m.GetCurrentName(), "Plain");
  m.SelectByIdText("99");
  EXPECT_EQ(m.GetCurrentId(), "99");
  EXPECT_EQ(m.GetCurrentName(), "Plain") << "no match keeps the name";
  EXPECT_EQ(m.GetCurrentIdNumber(), 1u) << "answered from the name";
  m.SelectById(7);
  EXPECT_EQ(m.GetCurrentName(), "Plain") << "\"07\" is not the text \"7\": nothing changes";
  m.SelectById(1);
  EXPECT_EQ(m.GetCurrentId(), "1");
  m.SetCurrent("", "");
  EXPECT_EQ(m.GetCurrentIdNumber(), 0u);

  CColumnInfoSrv c;
  c.AddColumn("column", "Title");
  c.AddColumn("Column", "Ignored");
  c.AddColumn("joblog", "");
  c.AddColumn("static_sans_ppd_overlap", "Size");
  ASSERT_EQ(c.GetColumns().size(), 1u);
  EXPECT_EQ(*c.GetColumns()[0], "Title");
  ASSERT_EQ(c.GetJobLogColumns().size(), 1u);
  EXPECT_EQ(c.GetJobLogColumns()[0], nullptr);
  EXPECT_EQ(c.GetColumns()[0], CDataMgr::Instance()->InternText("Title")) << "pooled";
}

}  // namespace

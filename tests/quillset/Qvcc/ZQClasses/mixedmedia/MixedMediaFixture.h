// Default entries of every kind and lists bound to them, as the mixed-media
// settings of a job hold them.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

namespace mmtest {

typedef std::vector<StringPair> Pairs;

// Tests reach single defaults by position, such as owned[0] for the front cover and owned[5] for
// MMTabMedia, so the order of the Add calls must not change.
struct Defaults {
  Defaults() {
    Add(MMFrontCover, {{"*ZQMediaType", "Plain"}, {"*ZQMMCover", "PrintFront"}});
    Add(MMBackCover, {{"*ZQMediaType", "Plain"}, {"*ZQMMCover", "PrintFront"}});
    Add(MMPageRange, {{"*ZQMediaType", "*"}, {"*ZQDuplex", "*"}});
    Add(MMTabRange, {{"*ZQMediaType", "Tabstock"}, {"*TabNum", "1"}, {"*Text", ""}, {"*ZQEngTabShift", "False"}});
    Add(MMBlankInsert, {{"*ZQMediaType", "Plain"}});
    Add(MMTabMedia, {{"*ZQMediaType", "Tabstock"}, {"*ZQMMTabOrder", "FirstToLast"}, {"*ZQDuplex", "LongEdge"}});
    Add(MMTabInsert, {{"*TabNum", "1"}, {"*Text", ""}});
    Add(MMImposeCover, {{"*ZQMMCover", "PrintBoth"}, {"*ImposeMMCover", "True"}});
  }
  // Fills both vectors in step, so pointers[i] is the raw view of owned[i]. When owned grows it
  // moves the unique_ptr, not the setting behind it, so earlier raw pointers stay valid.
  void Add(int32_t kind, const Pairs& settings) {
    owned.emplace_back(new ZQMMSetting(kind, settings, String(), false, 0));
    pointers.push_back(owned.back().get());
  }
  std::vector<std::unique_ptr<ZQMMSetting>> owned;
  std::vector<ZQMMSetting*> pointers;
};

class ListTest : public ::testing::Test {
 protected:
  // The list is bound to raw pointers into the fixture's defaults, which outlive the lists local
  // to a test body.
  ZQMMRangeList Bound(ZQMMFinishing* finishing = nullptr) {
    ZQMMRangeList list;
    list.BindOwner(defaults.pointers, finishing);
    return list;
  }
  // The entry, writable from a writable list.
  template <typename List>
  static auto& At(List& list, int32_t index) {
    // GetEntry follows the constness of List; on a writable list this call counts as a caller
    // reaching the entries.
    auto* e = list.GetEntry(index);
    EXPECT_NE(e, nullptr) << "no entry at " << index;
    // Takes the place of a null entry once the expectation has failed, so the test goes on instead
    // of dereferencing null.
    static ZQMMSetting none;
    return e ? *e : none;
  }
  // Kinds and main range texts in list order.
  static std::vector<std::pair<int32_t, String>> Shape(const ZQMMRangeList& list) {
    std::vector<std::pair<int32_t, String>> out;
    for (size_t i = 0; i < list.GetEntryCount(); ++i) {
      const ZQMMSetting* e = list.GetEntry(static_cast<int32_t>(i));
      // A null entry shows up as {-1, "null"}, a mismatch in the comparison rather than a crash.
      out.push_back(e ? std::make_pair(e->m_iKind, e->m_szPaperRange) : std::make_pair(-1, String("null")));
    }
    return out;
  }
  static std::vector<int32_t> Ids(const ZQMMRangeList& list) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < list.GetEntryCount(); ++i) out.push_back(list.GetEntryId(static_cast<int32_t>(i)));
    return out;
  }
  static void ExpectUniqueIds(const ZQMMRangeList& list) {
    std::vector<int32_t> ids = Ids(list);
    for (size_t i = 0; i < ids.size(); ++i)
      for (size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]) << "duplicate id " << ids[i];
    for (int32_t id : ids) EXPECT_LT(id, list.m_iNextEntryID);
  }

  Defaults defaults;
};

typedef std::vector<std::pair<int32_t, String>> ShapeList;

// The finishing model over the small finisher description.
class FinishingTest : public ListTest {
 protected:
  void SetUp() override {
    zqtest::ModelOptions options;
    options.initialize = true;
    model = zqtest::LoadFixture("mixedmedia/finishing.ppd", options);
    ASSERT_TRUE(finishing.Init(model.get()));
  }
  // Declared before finishing, which is initialised with a pointer to it: members are destroyed in
  // reverse order, so the model goes last.
  std::unique_ptr<ZQControlInfo> model;
  ZQMMFinishing finishing;
};

}  // namespace mmtest

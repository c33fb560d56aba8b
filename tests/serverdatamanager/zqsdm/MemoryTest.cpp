// Tagged blocks, the copies into them, job-list entries and encoding codes.
#include <cstdlib>

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

// Builds tagged blocks through the converters, looks inside them and gives them back through
// SDMFreeTyped or SDMReleaseTrayList, which also release what the blocks point to. The allocation
// failure switch stays set between calls, so it has to be turned off again with -1 before a test
// ends. The job-entry, encoding and file-name tests compare plain input with output and hand out
// no blocks.
class Memory : public SdmTest {};

TEST_F(Memory, TextBlocksCarryTheirTagAndTerminator) {
  QVChar16* text = nullptr;
  // The literal is split because a hex escape swallows every hex digit after it, and the next
  // letter, e, is one.
  ASSERT_TRUE(CopyTextToSdmBlock(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x96\xA8"), &text));
  EXPECT_EQ(SDMBlockTag(text), 'V');
  EXPECT_EQ(reinterpret_cast<const char*>(text)[-1], 'R');
  // Six units for the word and the space plus two for the printer make 8.
  EXPECT_EQ(qvtext::Utf16Len(text), 8u);  // the printer is a surrogate pair
  EXPECT_EQ(Utf8(text), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x96\xA8");
  SDMFreeTyped(text);
  // An empty text still gets a block of its own holding just the terminator, so it has to be freed
  // like any other.
  ASSERT_TRUE(CopyTextToSdmBlock(String(), &text));
  EXPECT_EQ(text[0], 0);
  SDMFreeTyped(text);
  SDMFreeTyped(nullptr);
}

TEST_F(Memory, AllocatorAcceptsTheSevenTypesOnly) {
  const char tags[] = "VFKYTZJ";
  for (uint32_t type = 0; type < 7; ++type) {
    void* block = SDMAllocTyped(16, type);
    ASSERT_TRUE(block);
    // Freeing a typed block follows the pointers stored in it, so uninitialised bytes would be
    // taken for addresses.
    std::memset(block, 0, 16);
    EXPECT_EQ(SDMBlockTag(block), tags[type]);
    SDMFreeTyped(block);
  }
  EXPECT_EQ(SDMAllocTyped(16, 7), nullptr);
}

TEST_F(Memory, KeyValueArraysFreeTheWholeTree) {
  KeyValueArray* empty = nullptr;
  ASSERT_EQ(ToKeyValueArray({}, &empty), 0);
  EXPECT_EQ(SDMBlockTag(empty), 'K');
  EXPECT_EQ(empty->count, 0u);
  EXPECT_EQ(empty->pairs, nullptr);
  SDMFreeTyped(empty);

  KeyValueArray* outer = nullptr;
  ASSERT_EQ(ToKeyValueArray({StringPair("a", "1"), StringPair("b", "")}, &outer), 0);
  ASSERT_EQ(outer->count, 2u);
  EXPECT_EQ(Utf8(outer->pairs[0].key), "a");
  EXPECT_EQ(Utf8(outer->pairs[1].value), "");
  // A value that is itself an array is freed with it (ASan reports any leak).
  KeyValueArray* inner = nullptr;
  ASSERT_EQ(ToKeyValueArray({StringPair("x", "y")}, &inner), 0);
  // The old value is a block even though its text is empty. Once the pointer is overwritten the
  // outer array no longer reaches it, so it must be freed first.
  SDMFreeTyped(outer->pairs[1].value);
  // The release goes by the tag of the block and not by the declared pointer type, which is what
  // lets an array sit in a text field.
  outer->pairs[1].value = reinterpret_cast<QVChar16*>(inner);
  EXPECT_EQ(FromKeyValueArray(outer).size(), 2u);
  SDMFreeTyped(outer);
  EXPECT_EQ(ToKeyValueArray({}, nullptr), SDM_INVALID);
}

TEST_F(Memory, AFailedCopyHandsOutNothingHalfMade) {
  for (long after : {0L, 1L, 2L, 4L}) {
    SDMFailAllocationsAfter(after);
    // The preset 0x1 shows that the call itself writes null; an untouched output would keep the
    // old value.
    KeyValueArray* out = reinterpret_cast<KeyValueArray*>(0x1);
    EXPECT_EQ(ToKeyValueArray({StringPair("a", "1"), StringPair("b", "2")}, &out), SDM_OUT_OF_MEMORY) << after;
    EXPECT_EQ(out, nullptr);
  }
  SDMFailAllocationsAfter(0);
  QVChar16* text = reinterpret_cast<QVChar16*>(0x1);
  EXPECT_FALSE(CopyTextToSdmBlock("x", &text));
  EXPECT_EQ(text, nullptr);
  SDMFailAllocationsAfter(-1);
}

TEST_F(Memory, ListRecordsReleaseEveryTextAndStayInPlace) {
  SDMTrayList trays{};
  trays.count = 2;
  trays.records = static_cast<SDMTrayRecord*>(SDMAllocTyped(2 * sizeof(SDMTrayRecord), kBlockPlain));
  // Text slots that are never filled must be null, because the release visits them too.
  std::memset(trays.records, 0, 2 * sizeof(SDMTrayRecord));
  CopyTextToSdmBlock("Tray 1", &trays.records[0].texts[0]);
  CopyTextToSdmBlock("A4", &trays.records[0].texts[7]);
  CopyTextToSdmBlock("Tray 2", &trays.records[1].texts[3]);
  trays.records[1].level = 5;
  // The list itself lives on the stack, so only the records and their texts are freed, and the
  // fields are reset.
  SDMReleaseTrayList(&trays);
  EXPECT_EQ(trays.records, nullptr);
  EXPECT_EQ(trays.count, 0);

  SDMSupplyList* supplies = static_cast<SDMSupplyList*>(SDMAllocTyped(sizeof(SDMSupplyList), kBlockSupplies));
  supplies->count = 1;
  supplies->records = static_cast<SDMSupplyRecord*>(SDMAllocTyped(sizeof(SDMSupplyRecord), kBlockPlain));
  std::memset(supplies->records, 0, sizeof(SDMSupplyRecord));
  CopyTextToSdmBlock("Cyan", &supplies->records[0].colorant);
  SDMFreeTyped(supplies);

  SDMBlockPair* pair = static_cast<SDMBlockPair*>(SDMAllocTyped(sizeof(SDMBlockPair), kBlockPair));
  QVChar16* a = nullptr;
  CopyTextToSdmBlock("a", &a);
  pair->first = a;
  pair->second = nullptr;
  SDMFreeTyped(pair);
}

TEST_F(Memory, JobListEntriesFollowTheAttributeRules) {
  SDMJobListEntry entry;
  // The filler byte exposes any field the function forgets to set, such as reserved and userName
  // below.
  std::memset(&entry, 0x5A, sizeof entry);
  FillJobListEntry({StringPair("title", "Brochure"), StringPair("pdl", "text"), StringPair("pdl", "PDF"),
                    StringPair("ZQImpLayout", ""), StringPair("status", "done ripping"),
                    StringPair("has disk raster", "no"), StringPair("held", "yes"), StringPair("size", "4096"),
                    StringPair("PQM ID", "-3"), StringPair("ID", "1001"), StringPair("unknown", "x")},
                   "17", &entry);
  EXPECT_EQ(Utf8(entry.title), "Brochure");
  // The ID attribute wins over the "17" passed as an argument.
  EXPECT_EQ(Utf8(entry.jobId), "1001");
  EXPECT_EQ(entry.formats, 0x20u | 0x10u);  // "PDF" in capitals sets nothing
  EXPECT_EQ(entry.states, 0x02u | 0x10u);
  EXPECT_EQ(entry.size, 4096);
  EXPECT_EQ(entry.queueId, -3);
  EXPECT_EQ(entry.reserved, 0);
  EXPECT_EQ(entry.userName[0], 0);

  // Fields are cut at their width and stay terminated.
  FillJobListEntry({StringPair("title", wxString('t', 400))}, "9", &entry);
  EXPECT_EQ(qvtext::Utf16Len(entry.title), 127u);
  FillJobListEntry({}, "9", nullptr);
}

TEST_F(Memory, EncodingNamesMapToFontEncodings) {
  // Matching is case-sensitive: "UTF8" gives 43 but "utf8" falls to 49, the same answer as for an
  // empty name.
  const std::pair<const char*, int32_t> cases[] = {{"ISO8859_1", 1}, {"ISO8859-1", 1}, {"UTF8", 43},
                                                    {"utf8", 49},    {"SJIS", 27},      {"GBK", 28},
                                                    {"Big5", 30},    {"MacRoman", 49},  {"", 49}};
  for (const auto& c : cases) EXPECT_EQ(ServerEncodingToFontEncoding(c.first), c.second) << c.first;
}

TEST_F(Memory, SafeNamesKeepNoSeparatorOrParentStep) {
  EXPECT_EQ(SafeNameComponent("192.168.10.20"), "192.168.10.20");
  // Each of the six characters in "../../" becomes an underscore, while the single dots of an
  // address stay.
  EXPECT_EQ(SafeNameComponent("../../etc/passwd"), "______etc_passwd");
  // A bare parent step yields an empty name, not underscores, so callers must be ready for one.
  EXPECT_EQ(SafeNameComponent(".."), "");
  EXPECT_EQ(SafeNameComponent(""), "");
  EXPECT_EQ(SafeNameComponent("a/b\\c d"), "a_b_c_d");
}

}  // namespace

/*
 * Checks two stores that keep mapping settings for each job. ZQSPDMappingInfo holds media rows and
 * output-bin rows, and ZQEnDVMappingInfo holds a switch, two page counts and two page maps. Data
 * enters by LoadFromKeyValues or a setter and leaves by a getter. Save takes a copy that
 * RestoreJob later brings back one job at a time, so the order of setting, saving and restoring
 * decides what the checks see.
 */
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"

namespace {

// Builds rows in the form the loader reads, using the same key builder as the code under test. A
// full row is three pairs, so expected sizes below are three times the rows accepted; without the
// id a row has two pairs and counts as incomplete.
KeyValuePairList MediaRows(std::initializer_list<int> rows, bool withId = true) {
  KeyValuePairList list;
  for (int r : rows) {
    String t, c, id;
    BuildMediaMappingKeys(r, t, c, id);
    list.push_back(KeyValuePair(t, L"Plain"));
    list.push_back(KeyValuePair(c, L"White"));
    if (withId) list.push_back(KeyValuePair(id, String::Format(L"%d", 100 + r)));
  }
  return list;
}

}  // namespace

// Row numbers take at least two digits: 7 gives the suffix 07, while 42 is used as it is.
TEST(SpdMapping, RowKeys) {
  String t, c, id, sw, bin;
  BuildMediaMappingKeys(7, t, c, id);
  EXPECT_EQ(t, L"ZQSPD_MediaType_07");
  EXPECT_EQ(c, L"ZQSPD_MediaColor_07");
  BuildMediaMappingKeys(42, t, c, id);
  EXPECT_EQ(id, L"ZQSPD_PCMID_42");
  BuildOutputBinMappingKeys(3, sw, bin);
  EXPECT_EQ(sw, L"ZQSPD_TraySwitch_03");
  EXPECT_EQ(bin, L"ZQSPD_OutputBin_03");
}

// A row counts only when all its keys are present, and reading ends at the first gap. Rows 0, 1
// and 3 therefore give 2 * 3 = 6 pairs, because the missing row 2 hides row 3.
TEST(SpdMapping, LoadsRowsUpToTheFirstIncompleteOne) {
  struct Case {
    const char* name;
    KeyValuePairList list;
    size_t mediaPairs;
  } cases[] = {
      {"row 0 without its id", [] {
         // Row 1 is complete, yet nothing is loaded, since the gap is already at row 0.
         KeyValuePairList l = MediaRows({0}, false);
         KeyValuePairList more = MediaRows({1});
         l.insert(l.end(), more.begin(), more.end());
         return l;
       }(), 0},
      {"rows 0, 1 and 3", MediaRows({0, 1, 3}), 6},
      {"row 100 is never read", [] {
         // Offers 101 complete rows, 0 to 100. Rows 0 to 99 are taken, which makes 100 * 3 = 300
         // pairs.
         KeyValuePairList l;
         for (int r = 0; r <= 100; ++r) {
           KeyValuePairList one = MediaRows({r});
           l.insert(l.end(), one.begin(), one.end());
         }
         return l;
       }(), 300},
      {"keys with an asterisk", [] {
         // The loader looks for the bare key names, so a leading asterisk makes every row
         // invisible to it.
         KeyValuePairList l = MediaRows({0});
         for (KeyValuePair& p : l) p.key.Prepend(L"*");
         return l;
       }(), 0},
  };
  for (const Case& c : cases) {
    ZQSPDMappingInfo info;
    info.LoadFromKeyValues(0, c.list);
    KeyValuePairList media;
    // The getter succeeds even where no row was accepted, because loading creates the job's entry
    // in any case.
    ASSERT_TRUE(info.GetMediaMapping(0, media)) << c.name;
    EXPECT_EQ(media.size(), c.mediaPairs) << c.name;
  }

  KeyValuePairList list;
  // Six complete bin rows are offered but only four are read, at two pairs each, hence the 8
  // below.
  for (int r = 0; r <= 5; ++r) {
    String sw, bin;
    BuildOutputBinMappingKeys(r, sw, bin);
    list.push_back(KeyValuePair(sw, L"On"));
    list.push_back(KeyValuePair(bin, L"Top"));
  }
  ZQSPDMappingInfo info;
  info.LoadFromKeyValues(2, list);
  KeyValuePairList output;
  ASSERT_TRUE(info.GetOutputMapping(2, output));
  EXPECT_EQ(output.size(), 8u);  // rows 0 to 3 only
  EXPECT_EQ(output.back().key, L"ZQSPD_OutputBin_03");

  // The first load made an entry for job 2 without media rows. A second load does not fill that
  // gap, so the media list stays empty.
  info.LoadFromKeyValues(2, MediaRows({0}));  // an existing entry stays
  KeyValuePairList media;
  info.GetMediaMapping(2, media);
  EXPECT_TRUE(media.empty());
}

TEST(SpdMapping, SaveRestoreAndClear) {
  ZQSPDMappingInfo info;
  // The pair in the list shows that a failed read leaves the caller's list alone. Later successful
  // reads replace the content: the next size is 3, not 4.
  KeyValuePairList out = {KeyValuePair(L"kept", L"")};
  EXPECT_FALSE(info.GetMediaMapping(0, out));
  EXPECT_EQ(out.size(), 1u);
  info.SetMediaMapping(0, MediaRows({0}));
  info.Save();
  // From here the live mapping of job 0 has 6 pairs and the saved copy 3, so the size tells which
  // one is read.
  info.SetMediaMapping(0, MediaRows({0, 1}));
  info.SetMediaMapping(1, MediaRows({0, 1}));  // added after the save
  info.RestoreJob(0, true);
  // A job that the saved copy does not know keeps its live mapping, here 6 pairs, instead of being
  // emptied.
  info.RestoreJob(1, true);
  info.GetMediaMapping(0, out);
  EXPECT_EQ(out.size(), 3u);
  info.GetMediaMapping(1, out);
  EXPECT_EQ(out.size(), 6u);

  // ClearJob empties the lists but keeps the entry, so reading still succeeds. Clear removes the
  // entries themselves, and reading then fails.
  info.ClearJob(0);
  EXPECT_TRUE(info.GetMediaMapping(0, out));
  EXPECT_TRUE(out.empty());
  info.Clear(false);
  EXPECT_FALSE(info.GetMediaMapping(0, out));
  // Gives job 0 a live entry again, with no media rows, before the restore brings back the 3 saved
  // pairs.
  info.SetOutputMapping(0, {});
  info.RestoreJob(0, true);  // the saved copy survived
  info.GetMediaMapping(0, out);
  EXPECT_EQ(out.size(), 3u);
  // With true the saved copy goes as well, so the restore finds nothing and the empty list just
  // set remains.
  info.Clear(true);
  info.SetMediaMapping(0, {});
  info.RestoreJob(0, true);
  info.GetMediaMapping(0, out);
  EXPECT_TRUE(out.empty());
}

TEST(VariableDataMapping, ParsesTheFiveKeys) {
  // A null map leaves its key out of the list, while an empty text keeps the key with no numbers
  // in it. The two cases load differently.
  auto keys = [](const wchar_t* on, const wchar_t* var, const wchar_t* total, const wchar_t* vmap,
                 const wchar_t* mmap) {
    KeyValuePairList l;
    l.push_back(KeyValuePair(L"ZQEnhancedDV", on));
    l.push_back(KeyValuePair(L"ZQEnDVVarPagesPerRecord", var));
    l.push_back(KeyValuePair(L"ZQEnDVTotalPagesInRecord", total));
    if (vmap) l.push_back(KeyValuePair(L"ZQEnDVVariablePageMap", vmap));
    if (mmap) l.push_back(KeyValuePair(L"ZQEnDVMasterPageMap", mmap));
    return l;
  };
  // One missing key sends both counts and both maps to their defaults of 1, though the switch is
  // still read. With all keys present each value stands alone: "4a" falls back to 1 while the
  // total stays 6, and in "1,2 3" the piece "1,2" is no number and is dropped, leaving 3. The
  // switch accepts "true" in either case shown, but not "yes".
  struct Case {
    const char* name;
    KeyValuePairList list;
    bool enabled;
    int32_t var, total;
    std::vector<int32_t> vmap, mmap;
  } cases[] = {
      {"lower-case true", keys(L"true", L"2", L"4", L"1 2", L"3 4"), true, 2, 4, {1, 2}, {3, 4}},
      {"yes is off", keys(L"yes", L"2", L"4", L"1", L"3"), false, 2, 4, {1}, {3}},
      {"no master map", keys(L"True", L"2", L"4", L"5", nullptr), true, 1, 1, {1}, {1}},
      {"joined by a comma", keys(L"True", L"2", L"4", L"1,2 3", L"  5   7  "), true, 2, 4, {3}, {5, 7}},
      {"number with a letter", keys(L"True", L"4a", L"6", L"x", L""), true, 1, 6, {}, {}},
  };
  for (const Case& c : cases) {
    ZQEnDVMappingInfo info;
    info.LoadFromKeyValues(0, c.list);
    const ZQEnDVMappingInfo::Entry* e = info.GetEntry(0);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->enabled, c.enabled) << c.name;
    EXPECT_EQ(e->variablePagesPerRecord, c.var) << c.name;
    EXPECT_EQ(e->totalPagesInRecord, c.total) << c.name;
    EXPECT_EQ(e->variablePageMap, c.vmap) << c.name;
    EXPECT_EQ(e->masterPageMap, c.mmap) << c.name;
  }

  ZQEnDVMappingInfo info;  // keys that keep their "*" are not found on loading
  info.LoadFromKeyValues(0, {KeyValuePair(L"*ZQEnhancedDV", L"True")});
  // The entry exists although none of its keys was found; it simply holds the defaults.
  EXPECT_FALSE(info.GetEntry(0)->enabled);
  EXPECT_EQ(info.GetEntry(0)->masterPageMap, std::vector<int32_t>{1});
}

TEST(VariableDataMapping, WritesKeyValues) {
  ZQEnDVMappingInfo info;
  EXPECT_FALSE(info.SetMapping(0, {}));
  // SetMapping expects the keys with their asterisk, unlike LoadFromKeyValues, which expects them
  // without.
  ASSERT_TRUE(info.SetMapping(0, {KeyValuePair(L"*ZQEnhancedDV", L"True"), KeyValuePair(L"*ZQEnDVVarPagesPerRecord", L"3"),
                                  KeyValuePair(L"*ZQEnDVTotalPagesInRecord", L"5"),
                                  KeyValuePair(L"*ZQEnDVVariablePageMap", L"1 3 4"),
                                  KeyValuePair(L"*ZQEnDVMasterPageMap", L"x")}));
  KeyValuePairList out;
  ASSERT_TRUE(info.GetMapping(0, out));
  // A page map is written with a blank after each number, the last one included. The master map
  // "x" holds no number, so its key is left out altogether.
  EXPECT_EQ(out, (KeyValuePairList{KeyValuePair(L"*ZQEnhancedDV", L"True"),
                                   KeyValuePair(L"*ZQEnDVVarPagesPerRecord", L"3"),
                                   KeyValuePair(L"*ZQEnDVTotalPagesInRecord", L"5"),
                                   KeyValuePair(L"*ZQEnDVVariablePageMap", L"1 3 4 ")}));
  EXPECT_TRUE(info.SetEnabled(0, false));
  // Switching a job that has no entry reports success but does not create one.
  EXPECT_TRUE(info.SetEnabled(7, true));
  EXPECT_EQ(info.GetEntry(7), nullptr);
  out.clear();
  info.GetMapping(0, out);
  // A mapping that is off writes its switch and nothing else, although the counts and maps are
  // still stored.
  EXPECT_EQ(out, (KeyValuePairList{KeyValuePair(L"*ZQEnhancedDV", L"False")}));
  EXPECT_FALSE(info.GetMapping(7, out));
  info.ResetJob(0);
  EXPECT_EQ(info.GetEntry(0)->variablePagesPerRecord, 1);
  EXPECT_EQ(info.GetEntry(0)->variablePageMap, std::vector<int32_t>{1});
}

// Restoring one job never touches the mappings of the others.
TEST(VariableDataMapping, RestoreTouchesOnlyThatJob) {
  ZQEnDVMappingInfo info;
  const KeyValuePairList a = {KeyValuePair(L"*ZQEnhancedDV", L"True"), KeyValuePair(L"*ZQEnDVVarPagesPerRecord", L"2"),
                              KeyValuePair(L"*ZQEnDVTotalPagesInRecord", L"4"),
                              KeyValuePair(L"*ZQEnDVVariablePageMap", L"1"), KeyValuePair(L"*ZQEnDVMasterPageMap", L"2")};
  info.SetMapping(0, a);
  info.Save();
  // Live and saved values of job 0 now differ in both parts: the counts are back at 1 and the
  // switch is off, while the copy has 2 and on.
  info.ResetJob(0);
  info.SetEnabled(0, false);
  info.SetMapping(1, a);  // not saved
  info.RestoreJob(1, true);
  ASSERT_NE(info.GetEntry(0), nullptr);
  ASSERT_NE(info.GetEntry(1), nullptr);
  // With false the call changes nothing, so the count is still the reset value 1 and not the saved
  // 2.
  info.RestoreJob(0, false);
  EXPECT_EQ(info.GetEntry(0)->variablePagesPerRecord, 1);
  info.RestoreJob(0, true);
  EXPECT_EQ(info.GetEntry(0)->variablePagesPerRecord, 2);
  EXPECT_EQ(info.GetEntry(0)->masterPageMap, std::vector<int32_t>{2});
  EXPECT_FALSE(info.GetEntry(0)->enabled);  // the switch stays
  // RemoveJob drops the entry itself, where ResetJob keeps it and fills in defaults.
  info.RemoveJob(1);
  EXPECT_EQ(info.GetEntry(1), nullptr);
  info.Clear();
  EXPECT_EQ(info.GetEntry(0), nullptr);
}

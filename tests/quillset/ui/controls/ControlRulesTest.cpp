// The setting-bound controls' rules without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/controls/ControlRules.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace qvui;
using namespace uictest;

namespace {

// MakeLabelText adds the colon where the label ends in a word: "Media" becomes "Media:", while a
// label that ends in ".", "?", "," or ":" is left alone, and so is one of blanks. The style can
// overrule this: kStyleCentreNoColon leaves "Media" bare, and kStyleNoLabel gives an empty text
// although a label was passed.
TEST(ControlLabels, ColonJoinsTextsThatEndInNoPunctuation) {
  struct Case {
    const wchar_t* label;
    long style;
    const char* shown;
  } cases[] = {
      {L"Media", 0, "Media:"},        {L"Media.", 0, "Media."},  {L"Why?", 0, "Why?"},
      {L"a,", 0, "a,"},               {L"Done:", 0, "Done:"},    {L"   ", 0, "   "},
      {L"Media", kStyleCentreNoColon, "Media"}, {L"Media", kStyleNoLabel, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(U(MakeLabelText(c.label, c.style, L":")), c.shown) << U(c.label);
  // Three conditions must hold together for a wrap: more than 20 characters, the label-beside
  // style and the last argument true. The digits make the length easy to count: the first text has
  // 21, the second 20. Each refusal below differs from this line in one condition.
  EXPECT_TRUE(ShouldWrapLabel(L"123456789012345678901", kStyleLabelBeside, true));
  EXPECT_FALSE(ShouldWrapLabel(L"12345678901234567890", kStyleLabelBeside, true));
  EXPECT_FALSE(ShouldWrapLabel(L"123456789012345678901", 0, true));
  EXPECT_FALSE(ShouldWrapLabel(L"123456789012345678901", kStyleLabelBeside, false));
  // A preset text shows whether the call wrote to its output. An empty label returns false and
  // leaves "old" standing, so a caller can fill in a fallback before the call.
  String text = L"old";
  EXPECT_FALSE(KeyLabelWithColon(L"", L": ", text));
  EXPECT_EQ(U(text), "old");
  // The label's own colon is replaced and not doubled: "Tray:" and "Tray" both end as "Tray: ",
  // with the blank that the separator brings along.
  EXPECT_TRUE(KeyLabelWithColon(L"Tray:", L": ", text));
  EXPECT_EQ(U(text), "Tray: ");
  EXPECT_TRUE(KeyLabelWithColon(L"Tray", L": ", text));
  EXPECT_EQ(U(text), "Tray: ");
  EXPECT_EQ(U(FormatRangeText(-5, 20)), "(-5-20)");
}

// A setting the model makes itself has its key for a display name: a person
// reads words, never the key.
TEST(ControlLabels, ARawKeyIsNeverTheNameAPersonReads) {
  // A proper display name is kept. One that is empty, or only repeats the key, is built from the
  // key: the "*ZQ" goes and the capitals split the words, but a run of capitals stays together, so
  // "*ZQHTScreenFreq" gives "HT Screen Freq". The custom size keys get one short word instead. "*
  // note" differs from its key "*Note" and is shown as given.
  struct Case {
    const wchar_t* display;
    const wchar_t* key;
    const char* shown;
  } cases[] = {
      {L"Duplex", L"*ZQDuplex", "Duplex"},
      {L"*ZQCustomPrintSizeUnits", L"*ZQCustomPrintSizeUnits", "Unit"},
      {L"*ZQCustomDocumentSizeWidth", L"*ZQCustomDocumentSizeWidth", "Width"},
      {L"", L"*ZQCustomPrintSizeHeight", "Height"},
      {L"*ZQBookSpine", L"*ZQBookSpine", "Book Spine"},
      {L"*ZQHTScreenFreq", L"*ZQHTScreenFreq", "HT Screen Freq"},
      {L"*PageSize:", L"*PageSize", "Page Size"},
      {L"*num copies", L"*num copies", "num copies"},
      {L"* note", L"*Note", "* note"},
  };
  for (const Case& c : cases) EXPECT_EQ(U(ReadableKeyName(c.display, c.key)), c.shown) << U(c.key);
  // The asterisk needs something behind it: "*" alone does not count as a key.
  EXPECT_TRUE(LooksLikeRawKey(L"*ZQDuplex"));
  EXPECT_FALSE(LooksLikeRawKey(L"Duplex"));
  EXPECT_FALSE(LooksLikeRawKey(L"*"));
}

// The host decides first: Driver and OPD get no icon for a key that VP, ServerPreset, VKR and DW
// do give one. In VP the second VP window loses it, as do the copies, the impose template and the
// key passed as fourth argument. In DW and the explicit preset host the no-icon flag takes it
// away.
TEST(ControlStateIcons, EachHostDecidesWhoGetsTheLockIcon) {
  struct Case {
    int32_t host;
    bool secondVP;
    const wchar_t* key;
    bool noIconFlag;
    bool expected;
  } cases[] = {
      {kHostVP, false, L"*ZQDuplex", false, true},
      {kHostVP, false, L"*num copies", false, false},
      {kHostVP, false, L"*ZQImposeTemplate", false, false},
      {kHostVP, false, L"*ZQImageUnit", false, false},
      {kHostVP, true, L"*ZQDuplex", false, false},
      {kHostServerPreset, false, L"*ZQDuplex", false, true},
      {kHostVKR, false, L"*ZQDuplex", false, true},
      {kHostDW, false, L"*ZQDuplex", false, true},
      {kHostDW, false, L"*ZQDuplex", true, false},
      {kHostServerPresetExplicit, false, L"*ZQDuplex", true, false},
      {kHostDriver, false, L"*ZQDuplex", false, false},
      {kHostOPD, false, L"*ZQDuplex", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HasStateIcon(c.host, c.secondVP, c.key, L"*ZQImageUnit", c.noIconFlag), c.expected)
        << c.host << " " << U(c.key);
  // The wording follows what the icon means in the host: DW and the explicit preset host speak of
  // a value being set, the VP host of a value being locked. The second argument picks the positive
  // or the negative sentence.
  EXPECT_EQ(U(LockTip(kHostDW, true)), "This value is set.");
  EXPECT_EQ(U(LockTip(kHostServerPresetExplicit, false)), "This value is not set.");
  EXPECT_EQ(U(LockTip(kHostVP, true)), "This value is locked.");
  EXPECT_EQ(LockImage(true, 0), 38);
  EXPECT_EQ(LockImage(false, 1), 41);
  EXPECT_EQ(ShowHideImage(true, 0), 53);
  EXPECT_EQ(ShowHideImage(false, 1), 54);
  EXPECT_TRUE(IsRadioKind(kKindPageRange));
  EXPECT_FALSE(IsRadioKind(kKindCombo));
}

// GetOnOffTexts finds the pair in either order and returns the options as the setting spells them,
// because the returned text is what gets written as the value. One known word is enough: with
// {False, Maybe} the other option becomes the on text. Three options, or none, fall back to SEPSIM
// and SEPOUT.
TEST(ControlOnOff, KnownPairsMatchWithoutCaseAndKeepTheSettingsSpelling) {
  struct Case {
    std::vector<String> options;
    const char* on;
    const char* off;
  } cases[] = {
      {{L"True", L"False"}, "True", "False"},
      {{L"On", L"Off"}, "On", "Off"},  // never SEPSIM for a setting that has On/Off
      {{L"OFF", L"ON"}, "ON", "OFF"},
      {{L"yes", L"no"}, "yes", "no"},
      {{L"SEPSIM", L"SEPOUT"}, "SEPSIM", "SEPOUT"},
      {{L"False", L"Maybe"}, "Maybe", "False"},
      {{L"Enabled", L"Disabled"}, "Enabled", "Disabled"},
      {{L"A", L"B", L"C"}, "SEPSIM", "SEPOUT"},
      {{}, "SEPSIM", "SEPOUT"},
  };
  for (const Case& c : cases) {
    // Fresh strings for each case: a text the call failed to set would show up as empty instead of
    // passing with the previous case's result.
    String on, off;
    GetOnOffTexts(c.options, on, off);
    EXPECT_EQ(U(on), c.on);
    EXPECT_EQ(U(off), c.off);
  }
}

// With two keys the indexes 0 and 1 are choices. The flag admits one more row behind the last key,
// index 2, which stands for the empty keyword. Index 3 is refused even with the flag, and -1, no
// selection, likewise.
TEST(ControlPopup, AnIndexWithoutAChoiceWritesNothing) {
  const std::vector<String> keys = {L"A", L"B"};
  String value = L"untouched";
  EXPECT_FALSE(KeywordForIndex(keys, -1, true, value));
  EXPECT_FALSE(KeywordForIndex(keys, 3, true, value));
  EXPECT_FALSE(KeywordForIndex(keys, 2, false, value));
  EXPECT_EQ(U(value), "untouched");
  EXPECT_TRUE(KeywordForIndex(keys, 1, false, value));
  EXPECT_EQ(U(value), "B");
  // The extra row succeeds with an empty value. A caller must therefore go by the return value,
  // not by an empty text, to tell a real choice from no choice.
  EXPECT_TRUE(KeywordForIndex(keys, 2, true, value));
  EXPECT_EQ(U(value), "");
}

// The value is set on failure too: a number outside 1 to 100 gives the nearer bound, so 250 gives
// 100 and 0 gives 1, and a text that is no whole number gives the minimum. Twenty digits do not
// fit a long, yet count as Above or Below and not as Invalid. An empty text reports Empty either
// way; emptyAllowed only decides whether that is a success.
TEST(ControlNumbers, IntegerTextsAreClampedAndTheEmptyTextDependsOnTheEdit) {
  struct Case {
    const wchar_t* text;
    bool emptyAllowed;
    bool ok;
    long value;
    RangeCheck check;
  } cases[] = {
      {L"50", false, true, 50, RangeCheck::InRange},   {L"250", false, false, 100, RangeCheck::Above},
      {L"0", false, false, 1, RangeCheck::Below},      {L"", true, true, 1, RangeCheck::Empty},
      {L"", false, false, 1, RangeCheck::Empty},       {L"1x", false, false, 1, RangeCheck::Invalid},
      {L" 7 ", false, true, 7, RangeCheck::InRange},   {L"+50", false, true, 50, RangeCheck::InRange},
      {L"1,5", false, false, 1, RangeCheck::NotWhole}, {L"-", false, false, 1, RangeCheck::Invalid},
      {L"12345678901234567890", false, false, 100, RangeCheck::Above},
      {L"-12345678901234567890", false, false, 1, RangeCheck::Below},
  };
  for (const Case& c : cases) {
    // -99 is outside the range and matches no expected value, so an output that was not written is
    // noticed.
    long value = -99;
    RangeCheck check;
    EXPECT_EQ(ParseIntegerInRange(c.text, 1, 100, c.emptyAllowed, value, &check), c.ok) << U(c.text);
    EXPECT_EQ(value, c.value) << U(c.text);
    EXPECT_EQ(check, c.check) << U(c.text);
  }
}

// A point and a comma are both the decimal point, whatever the locale shows.
TEST(ControlNumbers, DecimalTextsTakeEitherPointAndTheScale) {
  // The scale is the number of decimals allowed: "1.234" fails at 2 and "3." at 0. A leading plus
  // is taken in either case, a minus only where the minimum is negative. A sign needs digits
  // behind it, and a second point of either kind is refused.
  struct Case {
    const wchar_t* text;
    unsigned scale;
    bool negativeMin;
    wchar_t point;
    bool valid;
  } cases[] = {
      {L"12.5", 2, false, '.', true},  {L"12,5", 2, false, '.', true},  {L"12,5", 2, false, ',', true},
      {L"12.5", 2, false, ',', true},  {L"1.234", 2, false, '.', false}, {L"-1", 2, false, '.', false},
      {L"+12.5", 2, false, '.', true}, {L"+", 2, true, '.', false},     {L"1,2.3", 2, false, '.', false},
      {L"-1", 2, true, '.', true},     {L"1-", 2, true, '.', false},    {L"--1", 2, true, '.', false},
      {L"1.2.3", 2, false, '.', false}, {L"3.", 0, false, '.', false},  {L"1a", 2, false, '.', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidDecimalText(c.text, c.scale, c.negativeMin, c.point), c.valid) << U(c.text) << " " << c.point;

  int64_t v = 0;
  // The result is an integer multiplied by ten to the power of the scale: 12,5 at scale 2 is 1250.
  // Were the comma skipped as a thousands mark when the locale's point is ".", the next call would
  // give 12500.
  EXPECT_TRUE(ParseScaled(L"12,5", 2, ',', v));
  EXPECT_EQ(v, 1250);
  EXPECT_TRUE(ParseScaled(L"12,5", 2, '.', v));
  EXPECT_EQ(v, 1250) << "ten times the value never";
  // Parsing takes more decimals than the scale and rounds them, whereas IsValidDecimalText refuses
  // such a text. 1.235 is 123.5 hundredths and becomes 124; the negative value mirrors it, giving
  // -124 and not -123.
  EXPECT_TRUE(ParseScaled(L"1.235", 2, '.', v));
  EXPECT_EQ(v, 124);  // half away from zero at the last place
  EXPECT_TRUE(ParseScaled(L"-1.235", 2, '.', v));
  EXPECT_EQ(v, -124);
  EXPECT_FALSE(ParseScaled(L"", 2, '.', v));
  EXPECT_EQ(U(FormatScaled(1250, 2, ',')), "12,50");
  // The sign has to be written separately from the whole part: -5 / 100 is 0 in integers, which
  // would lose the minus and show 0.05.
  EXPECT_EQ(U(FormatScaled(-5, 2, '.')), "-0.05");
  EXPECT_EQ(U(FormatScaled(7, 0, '.')), "7");
  int64_t clamped = 0;
  // The bounds are scaled like the value: 100 and 500 at scale 2 mean 1.00 and 5.00. "9,99" is
  // 999, so the call fails and hands back 500. The empty text below is allowed and gives the
  // minimum, 100.
  EXPECT_FALSE(ParseDecimalInRange(L"9,99", 2, ',', 100, 500, false, clamped));
  EXPECT_EQ(clamped, 500);
  EXPECT_TRUE(ParseDecimalInRange(L"", 2, ',', 100, 500, true, clamped));
  EXPECT_EQ(clamped, 100);
  // Starts as InRange so that the Invalid expected below must come from the call.
  RangeCheck check = RangeCheck::InRange;
  EXPECT_FALSE(ParseDecimalInRange(L"+", 1, '.', -150, 150, false, clamped, &check));
  EXPECT_EQ(check, RangeCheck::Invalid) << "a sign alone is no number, not the minimum";
  EXPECT_TRUE(ParseDecimalInRange(L"+4,5", 1, '.', -150, 150, false, clamped, &check));
  EXPECT_EQ(clamped, 45);
}

// The conversion keeps the scale of the number it is given. 254 mm / 25.4 is 10 inches, and read
// as tenths of a millimetre 2540 gives 100 tenths of an inch. An unknown unit returns the number
// unchanged.
TEST(ControlNumbers, LengthsConvertOnScaledIntegers) {
  EXPECT_EQ(ConvertScaledLength(254, L"MM", L"Inch"), 10);
  EXPECT_EQ(ConvertScaledLength(2540, L"MM", L"Inch"), 100);
  EXPECT_EQ(ConvertScaledLength(1, L"Inch", L"Point"), 72);
  EXPECT_EQ(ConvertScaledLength(-1, L"Point", L"MM"), 0);  // -0.35 rounds to 0
  EXPECT_EQ(ConvertScaledLength(-2, L"Point", L"MM"), -1);  // -0.7 away from zero
  EXPECT_EQ(ConvertScaledLength(5, L"Furlong", L"MM"), 5);
  EXPECT_EQ(Clamp(7, 1, 5), 5);
}

// The first argument is the id of the window that takes the focus. Cancel, or either flag, is
// enough to skip the check; each refusal below differs from the first line in one argument. The id
// -1 is not Cancel, so the field is checked.
TEST(ControlFocus, LeavingForCancelNeverValidates) {
  EXPECT_TRUE(ValidatesOnFocusLoss(ID_DIALOG_OK, false, false));
  EXPECT_TRUE(ValidatesOnFocusLoss(-1, false, false));
  EXPECT_FALSE(ValidatesOnFocusLoss(ID_DIALOG_CANCEL, false, false));
  EXPECT_FALSE(ValidatesOnFocusLoss(ID_DIALOG_OK, true, false));
  EXPECT_FALSE(ValidatesOnFocusLoss(ID_DIALOG_OK, false, true));
}

// Records go to the input keys when the range is locked and to the output keys when it is not,
// with the other side's unit set to "None". Sheets use the output side. Pages and the None row
// empty all four unit and range keys and put their text into the key itself, as "1-5,8" shows.
TEST(ControlPrintRange, EachRowWritesItsUnitAndRangeKeys) {
  struct Case {
    RangeRow row;
    bool locked;
    const wchar_t* value;
    bool writes;
    const char* in;
    const char* out;
    const char* inRange;
    const char* outRange;
    const char* key;
  } cases[] = {
      {RangeRow::Records, true, L"2-4", true, "Records", "None", "2-4", "", ""},
      {RangeRow::Records, false, L"2-4", true, "None", "Records", "", "2-4", ""},
      {RangeRow::Sheets, false, L"1-3", true, "None", "Sheets", "", "1-3", ""},
      // An emptied row is no range: every range key and the key emptied.
      {RangeRow::Pages, false, L"", true, "", "", "", "", ""},
      {RangeRow::Records, true, L"", true, "", "", "", "", ""},
      {RangeRow::Sheets, false, L"", true, "", "", "", "", ""},
      {RangeRow::Pages, false, L"1-5,8", true, "", "", "", "", "1-5,8"},
      {RangeRow::None, false, L"Even", true, "", "", "", "", "Even"},
  };
  for (const Case& c : cases) {
    const PrintRangeWrite w = MakePrintRangeWrite(c.row, c.locked, c.value);
    EXPECT_EQ(w.writes, c.writes);
    EXPECT_EQ(U(w.inputUnits), c.in);
    EXPECT_EQ(U(w.outputUnits), c.out);
    EXPECT_EQ(U(w.inputRange), c.inRange);
    EXPECT_EQ(U(w.outputRange), c.outRange);
    EXPECT_EQ(U(w.keyValue), c.key);
  }
  // Only the digits, "," and "-" a row takes: "1-3;5" is not "1-35" nor a
  // list of its own.
  for (const wchar_t* bad : {L"5-3", L"5-8,1-3", L"1-4,4-6", L"0", L"5-", L"1, 4", L"", L"1-3;5", L"1a"})
    EXPECT_FALSE(IsValidPrintRange(bad)) << U(bad);
  // A valid list starts at 1 or above and runs upwards without overlap. Neighbours may touch, as 4
  // and 5-20 do, but "1-4,4-6" shares page 4 and is refused. Blanks are refused too.
  for (const wchar_t* good : {L"1,4,5-20", L"7", L"1-999999999"}) EXPECT_TRUE(IsValidPrintRange(good)) << U(good);
}

TEST(ControlFolders, NetworkMountsAreReadThroughTheSeam) {
  // Each entry is device, mount point and file system type. The last one puts a local file system
  // at "/", so every absolute path lies under some mount and the longer, more exact mount point
  // has to win.
  const std::vector<MountEntry> table = {{L"server:/export", L"/mnt/nfs", L"nfs4"},
                                         {L"//host/share", L"/mnt/smb share", L"cifs"},
                                         {L"host:/x", L"/mnt/ssh", L"fuse.sshfs"},
                                         {L"smb://files/share", L"/run/user/1000/gvfs/smb-share:server=files,share=share",
                                          L"gvfs:smb"},
                                         {L"/dev/sda1", L"/", L"ext4"}};
  // SetMountReader swaps a setting shared by the whole test program and returns the old reader.
  // The table is captured by value, so the reader does not depend on this test's local.
  MountReader previous = SetMountReader([table] { return table; });
  EXPECT_TRUE(IsNetworkPath(L"/mnt/nfs/jobs"));
  EXPECT_TRUE(IsNetworkPath(L"/mnt/smb share"));
  EXPECT_TRUE(IsNetworkPath(L"/mnt/ssh/a"));
  // No entry of the table covers this path: the leading double slash alone makes it a network
  // path.
  EXPECT_TRUE(IsNetworkPath(L"//printhost/jobs"));
  EXPECT_TRUE(IsNetworkPath(L"/run/user/1000/gvfs/smb-share:server=files,share=share/jobs"));
  // "/mnt/nfs" is a prefix of this text but not its parent folder. A mount point must match up to
  // a path separator.
  EXPECT_FALSE(IsNetworkPath(L"/mnt/nfsother"));
  EXPECT_FALSE(IsNetworkPath(L"/home/user"));
  EXPECT_TRUE(IsNetworkFileSystem(L"smb3"));
  EXPECT_FALSE(IsNetworkFileSystem(L"ext4"));
  // The old reader goes back in, since the next test would otherwise see this table.
  SetMountReader(previous);
}

TEST(ControlFolders, TheMountTableIsReadFromTheFileItIsHanded) {
  // The process id in the name keeps test programs that run at the same time from writing the same
  // file.
  const std::string path = testing::TempDir() + "/mounts-" + std::to_string(::getpid());
  {
    // The stream lives in its own block: closing it flushes the text to disk before ReadMountTable
    // opens the file.
    std::ofstream table(path);
    table << "/dev/vda1 / ext4 rw,relatime 0 0\n"
             "proc /proc proc rw 0 0\n"
             "server:/export /mnt/print\\040jobs nfs4 rw 0 0\n"
             "//host/share /mnt/tab\\011share cifs rw 0 0\n"
             "\n"
             "broken-line-with-one-field\n";
  }
  const std::vector<MountEntry> mounts = ReadMountTable(path);
  // Six lines give four entries: the blank line and the one with a single field are skipped. An
  // ASSERT, because the lines below index the result.
  ASSERT_EQ(mounts.size(), 4u);
  EXPECT_EQ(U(mounts[0].mountPoint), "/");
  EXPECT_EQ(U(mounts[0].type), "ext4");
  EXPECT_EQ(U(mounts[2].device), "server:/export");
  EXPECT_EQ(U(mounts[2].mountPoint), "/mnt/print jobs") << "\\040 is a blank";
  EXPECT_EQ(U(mounts[3].mountPoint), "/mnt/tab\tshare");
  // The same table now goes the whole way, from file to reader to IsNetworkPath. The decoded mount
  // point must match a path that holds a real blank.
  MountReader previous = SetMountReader([path] { return ReadMountTable(path); });
  EXPECT_TRUE(IsNetworkPath(L"/mnt/print jobs/a.pdf"));
  EXPECT_FALSE(IsNetworkPath(L"/usr/share")) << "under the local root";
  SetMountReader(previous);
  std::remove(path.c_str());
  EXPECT_TRUE(ReadMountTable(path).empty()) << "a missing table lists nothing";
  // The three fields hold a backslash with too few digits behind it. The line must still give its
  // one entry rather than be dropped or read past its end.
  EXPECT_TRUE(ParseMountTable("\\0 \\ x\\7\n").size() == 1u) << "a cut escape is kept as it stands";
}

// The comparison is by number, so the count of decimals does not matter. One side other than zero
// makes it a real size, and an empty text is no size at all, not a zero one.
TEST(ControlCustomSize, AZeroSizeIsKnownByValue) {
  EXPECT_TRUE(IsZeroCustomSize(L"0.000 0.000"));
  EXPECT_TRUE(IsZeroCustomSize(L"0.00 0.00"));
  EXPECT_TRUE(IsZeroCustomSize(L"0 0"));
  EXPECT_FALSE(IsZeroCustomSize(L"0.000 1.000"));
  EXPECT_FALSE(IsZeroCustomSize(L"612.000 792.000"));
  EXPECT_FALSE(IsZeroCustomSize(L""));
  EXPECT_EQ(U(CustomSizeTitle(true)), "Custom Substrate Size");
}

// The arguments are the index picked, the selection and the number of items. Picking 100 drops the
// others, and picking another drops 100. With 100 items the last index is 99, so the rule does not
// apply.
TEST(ControlBindings, TheMailboxAtIndex100StandsAlone) {
  EXPECT_EQ(MailboxSelection(100, {3, 7, 100}, 120), (std::vector<int>{100}));
  EXPECT_EQ(MailboxSelection(3, {3, 100}, 120), (std::vector<int>{3}));
  EXPECT_EQ(MailboxSelection(3, {3, 7}, 100), (std::vector<int>{3, 7})) << "100 items or fewer: nothing changes";
  EXPECT_EQ(MailboxSelection(100, {100}, 120), (std::vector<int>{100}));
  // A change is reported if the write succeeded, there was a type before and the type differs.
  // Each of the three refusals below breaks one of these.
  EXPECT_TRUE(ReportsRangeTypeChange(0, L"Pages", L"Sheets"));
  EXPECT_FALSE(ReportsRangeTypeChange(0, L"", L"Sheets"));
  EXPECT_FALSE(ReportsRangeTypeChange(0, L"Pages", L"Pages"));
  EXPECT_FALSE(ReportsRangeTypeChange(ZQ_CONSTRAINED, L"Pages", L"Sheets"));
}

// ---- rules that read the model ----

TEST_F(ControlsTest, TextFieldsTakeTheirFiltersAndLengthsFromTheKeysFlags) {
  Start(sessiontest::kModeVP);
  // Masking and length come from the key's description in the model: the PIN is a password of at
  // most 8 characters and therefore one line.
  const TextFieldRules pin = MakeTextFieldRules(M(), L"*ZQPin", 257);
  EXPECT_TRUE(pin.password);
  EXPECT_EQ(pin.maxLength, 8u);
  EXPECT_FALSE(pin.multiLine);
  const TextFieldRules account = MakeTextFieldRules(M(), L"*ZQAccount", 257);
  EXPECT_EQ(account.filter, kFilterList);
  EXPECT_TRUE(account.multiLine);  // 64 characters, no flags: six lines
  EXPECT_EQ(account.allowed.Index(","), wxNOT_FOUND);
  EXPECT_NE(account.allowed.Index("_"), wxNOT_FOUND);
  EXPECT_EQ(account.allowed.Index(" "), wxNOT_FOUND);
  // The 0x10000 bit in the style overrides the six lines: the same key becomes a single line whose
  // width follows its length.
  EXPECT_FALSE(MakeTextFieldRules(M(), L"*ZQAccount", 0x10000).multiLine);
  EXPECT_TRUE(MakeTextFieldRules(M(), L"*ZQAccount", 0x10000).lengthWide);
  const TextFieldRules code = MakeTextFieldRules(M(), L"*ZQCode", 0);
  EXPECT_EQ(code.filter, kFilterAlphaNumeric);
  EXPECT_EQ(code.allowed.Index("."), wxNOT_FOUND);
  EXPECT_EQ(code.allowed.Index("-"), wxNOT_FOUND);
  // A folder path may hold blanks and commas, so its filter allows both, unlike the account's.
  const TextFieldRules folder = MakeTextFieldRules(M(), L"*ZQFolder", 0);
  EXPECT_TRUE(folder.allowSpace);
  EXPECT_NE(folder.allowed.Index(","), wxNOT_FOUND);
  EXPECT_EQ(MakeTextFieldRules(M(), L"*Notes1", 0).filter, kFilterNone);

  uint32_t minimum = 99;
  EXPECT_TRUE(GetMinLength(M(), L"*ZQPin", minimum));
  EXPECT_EQ(minimum, 4u);
  // A minimum of 0 is still a minimum the key states, so the call succeeds. *Notes1 states none
  // and returns false.
  EXPECT_TRUE(GetMinLength(M(), L"*ZQCode", minimum));
  EXPECT_EQ(minimum, 0u);
  EXPECT_FALSE(GetMinLength(M(), L"*Notes1", minimum));
}

TEST_F(ControlsTest, MinimumLengthIsCheckedPerChangedJobAndZeroMaximumIsUnbounded) {
  Start(sessiontest::kModeVP, 2);
  ASSERT_GE(M().SetJobValue(0, StringPair(L"*ZQPin", L"abc")), 0);
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQPin", L"")), 0);
  // The result is the index of the first job that fails, or -1. Job 0 holds three characters
  // against a minimum of four. Job 1 is empty and is not reported, which the next check shows once
  // job 0 is long enough.
  EXPECT_EQ(FindTooShortJob(M(), L"*ZQPin", 4, 8), 0);
  ASSERT_GE(M().SetJobValue(0, StringPair(L"*ZQPin", L"abcde")), 0);
  EXPECT_EQ(FindTooShortJob(M(), L"*ZQPin", 4, 8), -1);
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQPin", L"abcdefghij")), 0);
  // Ten characters exceed the maximum of 8, so a job that is too long is reported in the same way,
  // here job 1.
  EXPECT_EQ(FindTooShortJob(M(), L"*ZQPin", 4, 8), 1);
  // 0 is no limit: a long value passes.
  EXPECT_EQ(FindTooShortJob(M(), L"*ZQPin", 4, 0), -1);
}

TEST_F(ControlsTest, SpinRangesComeFromTheKeyOrFallBackToZeroToOne) {
  Start(sessiontest::kModeVP);
  const SpinRange freq = KeySpinRange(M(), L"*ZQHTScreenFreq");
  EXPECT_TRUE(freq.fromModel);
  EXPECT_EQ(freq.minimum, 60);
  EXPECT_EQ(freq.maximum, 300);
  EXPECT_EQ(freq.increment, 5);
  // *ZQDuplex has no number range. The fallback 0 to 1 in steps of 1 still gives a usable spin,
  // and fromModel tells the caller that the limits are not the key's.
  const SpinRange none = KeySpinRange(M(), L"*ZQDuplex");
  EXPECT_FALSE(none.fromModel);
  EXPECT_EQ(none.minimum, 0);
  EXPECT_EQ(none.maximum, 1);
  EXPECT_EQ(none.increment, 1);
}

TEST_F(ControlsTest, VkrExemptionsIgnoreCaseAndNeedTheirSettings) {
  Start(sessiontest::kModeVKR);
  // The key is matched without regard to case, but the exemption holds for the VKR host; VP keeps
  // the icon for the same key.
  EXPECT_TRUE(IsStateIconExempt(kHostVKR, L"*zqcrease", M()));
  EXPECT_TRUE(IsStateIconExempt(kHostVKR, L"*ZQClearCoat", M()));
  EXPECT_FALSE(IsStateIconExempt(kHostVP, L"*ZQCrease", M()));
  EXPECT_FALSE(IsStateIconExempt(kHostVKR, L"*ZQDuplex", M()));
  // The demo printer has no "*ZQProcessNColorants": the colour mode keeps its icons.
  EXPECT_FALSE(IsStateIconExempt(kHostVKR, L"*ZQColorMode", M()));
  EXPECT_TRUE(IsSecretSetting(M(), L"*ZQPin"));
  EXPECT_FALSE(IsSecretSetting(M(), L"*ZQAccount"));
}

}  // namespace

namespace {

TEST_F(ControlsTest, TheEnhanceRangeResetsToItsDefault) {
  QVUISession& session = Start(sessiontest::kModeVP);
  // Both keys first leave their defaults, so the reset has something to undo.
  ASSERT_GE(M().SetCurrentValue(L"*ZQTonegrade_RangeType", L"Pages"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQTonegrade_RangeValue", L"1-4"), 0);
  // The writer notes each write and passes it on to the session; the order is checked on its list
  // and the result in the model.
  RecordingWriter writer(session);
  const std::vector<String> written = ResetTonegradeRange(M(), writer);
  // Both go through the session's plain write, type first.
  EXPECT_EQ(writer.writes,
            (std::vector<std::string>{"*ZQTonegrade_RangeType=AllPages", "*ZQTonegrade_RangeValue="}));
  EXPECT_EQ(Us(written), (std::vector<std::string>{"*ZQTonegrade_RangeType", "*ZQTonegrade_RangeValue"}));
  EXPECT_EQ(U(Now(L"*ZQTonegrade_RangeType")), "AllPages");
  // An emptied value may read back as an empty text or as a single blank, and both count as
  // cleared.
  EXPECT_TRUE(Now(L"*ZQTonegrade_RangeValue").empty() || U(Now(L"*ZQTonegrade_RangeValue")) == " ");
}

}  // namespace

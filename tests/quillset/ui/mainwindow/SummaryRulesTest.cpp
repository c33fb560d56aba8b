// The main window's summaries, print actions and presets, without windows.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "quillset/ui/mainwindow/SummaryRules.h"

using namespace qvmain;

namespace summary_rules_test {
namespace {
// Exercises the summary, print-menu and preset rules by direct calls on table data, with no window
// opened. FakeSource answers the rules' lookups from maps, and its conversions put "name of " or
// "model " in front of a text, so the output shows which path produced it. Rows runs the HTML
// builder for job 0, and the tests then search that string for fragments, counts and relative
// positions. The panel tests pass the same kind of source to a builder that returns plain cells,
// and the remaining tests need no source. Expected texts are compared as UTF-8 so that a failure
// prints readably.
std::string U(const String& s) { return std::string(s.utf8_str()); }

// Counts matches that do not overlap, because the search resumes behind each hit. The part must
// not be empty: its length is what moves the search forward.
int Count(const String& text, const String& part) {
  int n = 0;
  for (size_t at = text.find(part); at != String::npos; at = text.find(part, at + part.length())) ++n;
  return n;
}

// A job's values and the conversions, as tables.
class FakeSource : public SummaryRowSource {
 public:
  // Texts come back unchanged, so the tests can look for the untranslated wording.
  String Translate(const String& text) const override { return text; }
  // False means the job does not hold the key, which differs from a held but empty value. The job
  // number is ignored here; TwoJobSource overrides this to tell jobs apart.
  bool JobValue(const String& key, int, String& value) const override {
    auto it = values.find(key);
    if (it == values.end()) return false;
    value = it->second;
    return true;
  }
  std::vector<StringPair> MixedMediaEntries(int) const override { return mixed; }
  bool ControlLabel(const String& key, String& label) const override {
    auto it = labels.find(key);
    if (it == labels.end()) return false;
    label = it->second;
    return true;
  }
  // The prefix appears only where this name was used, so "name of *PageSize" in the output proves
  // that no control label was found for the key.
  String DisplayName(const String& key) const override { return L"name of " + key; }
  // Accepts two keys and the single value A4 and declines the rest. A "Front Cover" pair with the
  // value "1" is therefore declined, and its text has to come from another conversion.
  bool PageSizeDisplay(const StringPair& kv, int, String& text) const override {
    if (kv.key != L"*PageSize" && kv.key != L"Front Cover") return false;
    if (kv.value != L"A4") return false;
    text = L"A4 (210 x 297 mm)";
    return true;
  }
  // Any duplex value other than "None" reads "On", so the "DuplexTumble" that TwoJobSource returns
  // also becomes "On".
  bool ControlValueToDisplay(const String& key, const String& value, int, String& text) const override {
    if (key != L"*Duplex") return false;
    text = value == L"None" ? L"Off" : L"On";
    return true;
  }
  // The "model " prefix marks a value that reached this general conversion, so a test can tell it
  // from a page size or control text.
  String ModelDisplay(const String&, const String& value, int) const override { return L"model " + value; }
  bool MixedMediaLabel(const String& keyword, String& label) const override {
    auto it = mmLabels.find(keyword);
    if (it == mmLabels.end()) return false;
    label = it->second;
    return true;
  }
  // Declines every pair, which is why mixed-media values appear in the tests with the "model "
  // prefix.
  bool MixedMediaValueToDisplay(const String&, const String&, String&) const override { return false; }
  bool IsSecret(const String& key) const override { return secrets.count(key) > 0; }

  std::map<String, String> values, labels, mmLabels;
  std::vector<StringPair> mixed;
  // The model's credential rule: the key rule's and a flagged PIN.
  std::set<String> secrets{L"*ZQUserPassword", L"*ZQJobPIN"};
};

String Rows(const std::vector<SummaryPage>& pages, const FakeSource& source) {
  String out;
  AppendJobSummaryRows(out, pages, source, 0);
  return out;
}
}  // namespace

TEST(SummaryRows, SettingsTheirLabelsAndValues) {
  FakeSource s;
  // "*Missing" is left out on purpose while "*Empty" is held with no text: the first must give no
  // row, the second a row with a placeholder text.
  s.values = {{L"*Duplex", L"None"},       {L"*PageSize", L"A4"},          {L"*Empty", L""},
              {L"*Other", L"X<1>"},        {L"*ZQUserPassword", L"s3cret"}, {L"*Colon", L"v"},
              {L"*ZQJobPIN", L"4711"}};
  s.labels = {{L"*ZQJobPIN", L"Release PIN"}};
  s.labels.insert({{L"*Duplex", L"Duplex"}, {L"*Colon", L"Ends in:"}, {L"*Other", L"A & B"}});
  // The entry " Sub" begins with a blank, which marks it as a sub-group heading rather than a
  // setting key.
  const std::vector<SummaryPage> pages = {
      {L"Summary", true, {L"*Duplex"}},
      {L"Basic", false, {L"*Duplex", L"*PageSize", L"*Missing", L"*Empty", L" Sub", L"*Other", L"*ZQUserPassword",
                         L"*Colon", L"*ZQJobPIN"}},
      {L"Unbuilt", false, {}},
  };
  const String html = Rows(pages, s);
  // The summary page is skipped; a page without entries has only its heading.
  EXPECT_EQ(Count(html, L"<tr bgcolor='#EAEAEA'>"), 2);
  EXPECT_NE(html.find(L"<strong>\nUnbuilt</strong></font></td>\n</tr>\n"), String::npos);
  EXPECT_NE(html.find(L"Duplex:</strong> Off</font></td>"), String::npos) << U(html);
  EXPECT_NE(html.find(L"name of *PageSize:</strong> A4 (210 x 297 mm)"), String::npos);
  EXPECT_EQ(html.find(L"Missing"), String::npos);
  // "*Empty" is the one held setting here without a value, and this text stands in for it.
  EXPECT_NE(html.find(L"<font size='1'>\nPreserve Document Setting</font>\n"), String::npos);
  // Escaped texts; a label with a colon gets no second one.
  EXPECT_NE(html.find(L"A &amp; B:</strong> model X&lt;1&gt;"), String::npos);
  EXPECT_NE(html.find(L"Ends in:</strong> model v"), String::npos);
  // The password and the PIN the source names secret are masked.
  EXPECT_EQ(html.find(L"s3cret"), String::npos);
  EXPECT_EQ(html.find(L"4711"), String::npos);
  EXPECT_NE(html.find(L"Release PIN:</strong> ********"), String::npos);
  // Two masks of eight stars, one for the password and one for the PIN. Count steps over whole
  // matches, so a longer mask would change this number.
  EXPECT_EQ(Count(html, L"********"), 2);
  // Settings before the sub-group use the shallow cell, after it the deep one.
  const size_t sub = html.find(L"Sub</font></strong></font></td>");
  ASSERT_NE(sub, String::npos);
  EXPECT_LT(html.find(L"Duplex:"), sub);
  // The first deep cell of the whole document is also the first one behind the sub-group heading,
  // so none can stand before it. The next check places it ahead of the first setting of that
  // sub-group.
  EXPECT_EQ(html.find(L"<span >"), html.find(L"<span >", sub));
  EXPECT_LT(html.find(L"<span >", sub), html.find(L"A &amp; B"));
}

TEST(SummaryRows, MixedMediaSectionAndBookCover) {
  FakeSource s;
  s.mmLabels = {{L"Front Cover", L"Front Cover"}, {L"Page Range", L"Page Range"},
                {L"SubsetFinishing", L"Subset Finishing"}};
  // Page Range stands directly before *PageSize, yet it keeps its own "2-3" and *PageSize gets a
  // row of its own. The fake's PageSizeDisplay knows "Front Cover" but not "Page Range"; the
  // second list below shows the other outcome.
  s.mixed = {{L"Front Cover", L"1"},  {L"Page Range", L"2-3"}, {L"*PageSize", L"A4"}, {L"SubsetFinishing", L"On"},
             {L"*MediaType", L"Plain"}};
  s.labels = {{L"*MediaType", L"Media Type"}};
  const String html = Rows({{L"Paper", false, {L" Mixed Media"}}}, s);
  const String sep(41, L'-');
  // Front cover, a separator, the range, no separator before subset
  // finishing nor before a keyword without a mixed-media label.
  EXPECT_EQ(Count(html, sep), 1) << U(html);
  EXPECT_LT(html.find(L"Front Cover:"), html.find(sep));
  EXPECT_LT(html.find(sep), html.find(L"Page Range:"));
  EXPECT_NE(html.find(L"Page Range:</strong> model 2-3"), String::npos);
  EXPECT_NE(html.find(L"name of *PageSize:</strong> model A4"), String::npos);
  EXPECT_NE(html.find(L"Media Type:</strong> model Plain"), String::npos);
  EXPECT_LT(html.find(L"Subset Finishing:"), html.find(L"Media Type:"));

  // A keyword whose next pair is a page size takes that pair's text.
  s.mixed = {{L"Front Cover", L"Cover"}, {L"*PageSize", L"A4"}, {L"Page Range", L"4"}};
  const String consumed = Rows({{L"Paper", false, {L" Mixed Media"}}}, s);
  // The cover's own value "Cover" gives way to the text of the A4 pair behind it. That pair is
  // then used up, so no *PageSize row follows.
  EXPECT_NE(consumed.find(L"Front Cover:</strong> A4 (210 x 297 mm)"), String::npos);
  EXPECT_EQ(consumed.find(L"*PageSize"), String::npos);
  EXPECT_EQ(Count(consumed, sep), 1);

  s.mixed.clear();
  // The section entry is recognised in lower case too, and a job without mixed-media entries gets
  // a text instead of an empty section.
  EXPECT_NE(Rows({{L"Paper", false, {L" mixed media"}}}, s).find(L"Not defined"), String::npos);

  // The book cover size comes from the cover entry; without one it is left out.
  const std::vector<SummaryPage> cover = {{L"Book", false, {L"*ZQBookCoverSize"}}};
  EXPECT_EQ(Rows(cover, s).find(L"ZQBookCoverSize"), String::npos);
  // "CustomPageSize0" is not shown itself: the size comes from the *CustomPageSize pair behind it,
  // so the row reads 9x12.
  s.mixed = {{L"*ImposeMMCover", L"True"}, {L"*PageSize", L"CustomPageSize0"}, {L"*CustomPageSize", L"9x12"}};
  EXPECT_NE(Rows(cover, s).find(L"name of *ZQBookCoverSize:</strong> model 9x12"), String::npos);
}

TEST(SummaryDocument, TitleServerJobsAndFooter) {
  // Without a server name the connection stands alone; with one it follows in brackets.
  EXPECT_EQ(U(SummaryServerText(L"", L"host:1")), "host:1");
  EXPECT_EQ(U(SummaryServerText(L"Press", L"host:1")), "Press(host:1)");
  const String doc = BuildSummaryDocument(L"Summary", L"Server", L"Press(h)", L"Job",
                                          {{L"one", L"<tr>1</tr>"}, {L"two <b>", L"<tr>2</tr>"}, {L"three", L""}});
  EXPECT_TRUE(doc.StartsWith(L"<html>\n<head><meta http-equiv='content-type'"));
  EXPECT_NE(doc.find(L"size='5'>\nSummary | </font>"), String::npos);
  EXPECT_NE(doc.find(L"Server: Press(h)</strong>"), String::npos);
  // Job names are escaped, so "two <b>" cannot open a tag in the page. The position checks pin
  // that jobs keep the order in which they were passed.
  EXPECT_LT(doc.find(L"Job: one"), doc.find(L"Job: two &lt;b&gt;"));
  EXPECT_LT(doc.find(L"Job: two"), doc.find(L"Job: three"));
  // One table for each of the three jobs, including "three", which has no rows.
  EXPECT_EQ(Count(doc, L"<td><table width='100%' border='0' cellpadding='2' cellspacing='1'>\n"), 3);
  EXPECT_TRUE(doc.EndsWith(L"</body></html>"));

  // The first %d becomes the page number mark and the second the page count mark. A literal 10 in
  // the translation turns into the page number mark as well, while %s and a third %d stay as they
  // are.
  struct Case {
    const wchar_t* translated;
    const char* page;
  } cases[] = {{L"Page %d of %d", "Page @PAGENUM@ of @PAGESCNT@"},
               {L"Seite %d von %d (10)", "Seite @PAGENUM@ von @PAGESCNT@ (@PAGENUM@)"},
               {L"%d/%d %s %d", "@PAGENUM@/@PAGESCNT@ %s %d"}};
  for (const Case& c : cases) EXPECT_EQ(U(PageTextTemplate(c.translated)), c.page) << U(c.translated);
  const String footer = BuildSummaryFooter(L"2026-01-05", L"09:03:07", PageTextTemplate(L"Page %d of %d"));
  EXPECT_NE(footer.find(L"size='2'>\n2026-01-05 09:03:07</font></td>"), String::npos);
  EXPECT_NE(footer.find(L"Page @PAGENUM@ of @PAGESCNT@ </font></div></td></tr></table></body></html>"),
            String::npos);
}

namespace {
// Job 1 holds only its own duplex value.
class TwoJobSource : public FakeSource {
 public:
  bool JobValue(const String& key, int job, String& value) const override {
    if (job != 1) return FakeSource::JobValue(key, job, value);
    if (key != L"*Duplex") return false;
    value = L"DuplexTumble";
    return true;
  }
};
}  // namespace

// Job 0 reads the common table and job 1 holds only a duplex value, so the two rows of cells
// differ both in text and in what is missing.
TEST(SummaryPanelRules, OneGroupPerTabItsLabelsAndEachJobsTexts) {
  TwoJobSource s;
  s.values = {{L"*Duplex", L"None"}, {L"*ZQUserPassword", L"s3cret"}, {L"*Sub1", L"v<1>"}};
  s.labels = {{L"*Duplex", L"Duplex"}};
  const std::vector<SummaryPage> pages = {
      {L"Summary", true, {L"*Duplex"}},
      {L"Layout", false, {L"*Duplex", L"*Missing", L" Sub", L"*Sub1", L"*ZQUserPassword"}},
      {L"Nothing held", false, {L"*Missing"}},
      {L"Unbuilt", false, {}},
  };
  const std::vector<SummaryPanelGroup> groups = BuildSummaryPanelGroups(pages, s, {0, 1});
  // The summary tab and tabs without a held setting get no group.
  ASSERT_EQ(groups.size(), 1u);
  const SummaryPanelGroup& g = groups[0];
  EXPECT_EQ(U(g.title), "Layout");
  // "*Missing" and the heading " Sub" give no item, which leaves the duplex, *Sub1 and the
  // password. *Sub1 and the password stay although job 1 lacks them.
  ASSERT_EQ(g.items.size(), 3u);
  EXPECT_EQ(U(g.items[0].key), "*Duplex");
  EXPECT_EQ(U(g.items[0].value), "Duplex");
  EXPECT_EQ(U(g.items[1].value), "name of *Sub1");
  // The cells have one row per job, in the order of the job list, and each row runs parallel to
  // the items. Inserting an item shifts the columns of every job.
  ASSERT_EQ(g.cells.size(), 2u);
  // Plain texts (the panel escapes nothing); the password masked; a job
  // without the value shows an empty cell.
  EXPECT_EQ(g.cells[0], (std::vector<String>{L"Off", L"model v<1>", L"********"}));
  // The absent password gives an empty cell, not the mask, so stars appear only where a value is
  // held.
  EXPECT_EQ(g.cells[1], (std::vector<String>{L"On", L"", L""}));
  EXPECT_TRUE(BuildSummaryPanelGroups(pages, s, {}).empty());
}

TEST(SummaryPanelRules, ColumnsRowsAndStoredStates) {
  // The first column is raised from 50 to 120, and the second wants 400 but gets the remaining 300
  // - 120 = 180.
  EXPECT_EQ(FitSummaryColumns(300, {50, 400}), (std::vector<int>{120, 180}));
  EXPECT_EQ(FitSummaryColumns(1000, {50, 200, 130}), (std::vector<int>{120, 200, 130}));
  // The remainder never falls below 120.
  EXPECT_EQ(FitSummaryColumns(100, {300, 300}), (std::vector<int>{100, 120}));
  // Both results equal the sum of the counts plus the second argument plus one: 4 + 1 + 2 + 1 = 8,
  // and 0 + 0 + 1 = 1 without counts.
  EXPECT_EQ(SummaryItemRow({4, 1}, 2), 8);
  EXPECT_EQ(SummaryItemRow({}, 0), 1);
  EXPECT_EQ(U(SummaryGroupConfigId(L"Paper")), "SummaryPaper");
  // An empty title gives an empty id rather than the bare prefix "Summary".
  EXPECT_TRUE(SummaryGroupConfigId(L"").empty());
  // Each special character is escaped exactly once. An ampersand replaced after the others would
  // turn "&lt;" into "&amp;lt;" and fail here.
  EXPECT_EQ(U(EscapeHtml(L"<a href=\"x\">'&'</a>")), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
  EXPECT_EQ(U(LabelWithColon(L"Copies", L" :")), "Copies :");
  EXPECT_EQ(U(LabelWithColon(L"Copies :", L" :")), "Copies :");
}

TEST(ServerPage, OnlyAHostOrAddressWithAPortIsLinked) {
  // An empty address means that no link is offered. A port needs digits only, and a path, blank,
  // user part, leading hyphen, empty host label or bracketed IPv6 address makes the whole text
  // refused.
  struct Case {
    const wchar_t* connection;
    const char* address;
  } cases[] = {{L"press-01.example.com", "http://press-01.example.com"}, {L"10.0.0.7:8080", "http://10.0.0.7:8080"},
               {L"", ""}, {L"host:", ""}, {L"host:80a", ""}, {L"evil.com/path", ""}, {L"a b", ""},
               {L"user@host", ""}, {L"-host", ""}, {L"host..com", ""}, {L"host;rm", ""}, {L"[::1]", ""}};
  for (const Case& c : cases) EXPECT_EQ(U(ServerPageAddress(c.connection)), c.address) << U(c.connection);
  // The flag adds the path to the address. Text that is empty or carries a path of its own gives
  // no address, whichever way the flag is set.
  EXPECT_EQ(U(ToolsAddress(L"10.0.0.7", true)), "https://10.0.0.7/markhuehome");
  EXPECT_EQ(U(ToolsAddress(L"press:443", false)), "https://press:443");
  EXPECT_TRUE(ToolsAddress(L"", false).empty());
  EXPECT_TRUE(ToolsAddress(L"a/b", true).empty());
  EXPECT_EQ(ScaledIconSide(100), 60);
  EXPECT_EQ(ScaledIconSide(80), 48);
  // Sixty per cent, rounded down: 101 gives 60.6 and so 60, 81 gives 48.6 and so 48.
  EXPECT_EQ(ScaledIconSide(101), 60);
  EXPECT_EQ(ScaledIconSide(81), 48);
  EXPECT_EQ(ScaledIconSide(0), 0);
}

TEST(PrintActions, MenuByJobsServerAndHost) {
  // Rows one and two differ only in the first flag, as do the last two: setting it removes 4012
  // and 4014. The comparison also pins the order, in which 4014 comes last, behind 4016.
  struct Case {
    PrintMenuState state;
    std::vector<int> menu;
  } cases[] = {
      {{false, 1, true, true, true, false, L"Printed"}, {4012, 4013, 4015, 4016, 4014}},
      {{true, 1, true, true, true, false, L"Printed"}, {4013, 4015, 4016}},
      {{false, 4, true, false, false, false, L"Archived"}, {4016}},
      {{false, 1, true, false, true, true, L""}, {4012, 4016, 4014}},
      {{true, 1, false, true, true, false, L"Held"}, {}},
      {{false, 1, false, true, true, false, L"Held"}, {4012, 4014}},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintActionMenu(c.state), c.menu);
  EXPECT_EQ(U(JobQueueOfState(L"done printing", true)), "Printed");
  EXPECT_EQ(U(JobQueueOfState(L"archived", true)), "Archived");
  // A state that is neither printed nor archived, such as "processing", falls to "Held". With the
  // flag false the queue is empty whatever the state says.
  EXPECT_EQ(U(JobQueueOfState(L"processing", true)), "Held");
  EXPECT_TRUE(JobQueueOfState(L"done printing", false).empty());
  ASSERT_NE(FindPrintAction(4015), nullptr);
  EXPECT_EQ(U(FindPrintAction(4015)->label), "Proof Print");
  // An unknown id gives a null pointer, so a caller has to test the result before reading the
  // label, as the assertion above does.
  EXPECT_EQ(FindPrintAction(4011), nullptr);
}

TEST(PresetRules, BuiltInEntriesAreKnownByText) {
  const std::vector<String> entries = {L"Save Preset...", L"Manage Local Presets...", L"Factory Default",
                                       L"Default", L"Mine"};
  // The extra "*Mine" in front moves each built-in entry down by one. Index 2 was the factory
  // default in the first list and is a control entry here, so a fixed position would choose
  // wrongly.
  const std::vector<String> notice = {L"*Mine", L"Save Preset...", L"Manage Local Presets...", L"Factory Default",
                                      L"Default"};
  const std::vector<String> noDefault = {L"Save Preset...", L"Manage Local Presets...", L"Factory Default",
                                         L"Mine"};
  struct Case {
    const std::vector<String>* entries;
    int index;
    PresetChoice choice;
  } cases[] = {{&entries, 2, PresetChoice::FactoryDefault}, {&entries, 3, PresetChoice::Default},
               {&entries, 0, PresetChoice::Control},        {&entries, 4, PresetChoice::Control},
               {&notice, 3, PresetChoice::FactoryDefault},  {&notice, 4, PresetChoice::Default},
               {&notice, 2, PresetChoice::Control},         {&noDefault, 3, PresetChoice::Control},
               {&entries, 9, PresetChoice::Control}};
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyPresetChoice(*c.entries, c.index, L"Factory Default", L"Default"), c.choice) << c.index;
  // A star inside the text makes the entry one that is passed on, while a leading star, as in
  // "*Mine" below, does not.
  EXPECT_EQ(ClassifyPresetChoice({L"a*b"}, 0, L"Factory Default", L"Default"), PresetChoice::PassedOn);
  EXPECT_EQ(ClassifyPresetChoice({L"*Mine"}, 0, L"Factory Default", L"Default"), PresetChoice::Control);

  const std::vector<StringPair> identity = EmptyPresetIdentity();
  ASSERT_EQ(identity.size(), 3u);
  EXPECT_EQ(U(identity[2].key), "PresetTimestampModified");
  for (const StringPair& p : identity) EXPECT_TRUE(p.value.empty());

  const String expert = L"Expert.icc";
  std::vector<StringPair> list = {{L"*USEMIXEDMEDIA", L"ON"}, {L"*ZQOutProfile", L"Factory.icc"}};
  AdjustFactoryList(list, &expert);
  EXPECT_EQ(U(list[1].value), "Expert.icc");
  // The unstarred OFF, listed first, outweighs the starred ON, so the factory profile stays.
  list = {{L"USEMIXEDMEDIA", L"OFF"}, {L"*USEMIXEDMEDIA", L"ON"}, {L"*ZQOutProfile", L"Factory.icc"}};
  AdjustFactoryList(list, &expert);
  EXPECT_EQ(U(list[2].value), "Factory.icc");
  list = {{L"USEMIXEDMEDIA", L"ON"}, {L"*ZQOutProfile", L"Factory.icc"}};
  // Mixed media is on, but without an expert profile there is nothing to put in, and the list
  // stays as it was.
  AdjustFactoryList(list, nullptr);
  EXPECT_EQ(U(list[1].value), "Factory.icc");

  bool anyReadOnly = false;
  // Job 1 is filtered out, the others keep their order, and the flag reports that something was
  // dropped.
  EXPECT_EQ(WritableJobs({0, 1, 2}, [](int j) { return j == 1; }, anyReadOnly), (std::vector<int>{0, 2}));
  EXPECT_TRUE(anyReadOnly);
  EXPECT_TRUE(WritableJobs({1}, [](int) { return true; }, anyReadOnly).empty());
}

}  // namespace summary_rules_test

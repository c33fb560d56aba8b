/*
 * Checks XMLJob and its neighbouring loaders from the outside: key and value texts, list texts,
 * loading and saving, element search, attribute edits and number texts. The round-trip test writes
 * with one document and reads with another through a file, so writers and readers must agree on
 * the stored form as well as on the values. Other tests parse short literal documents and compare
 * results flattened to one string, which shows order, empty items and missing items in a single
 * check. No variable is changed by one test and read by another.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/sstream.h>

#include "core/xml/XMLJob.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlHelper.h"
#include "core/xml/wxXmlDocumentWrapper.h"
#include "platform/os/FileRead.h"
#include "tests/support/TestEnv.h"
#include "tests/core/xml/XmlTestUtil.h"

namespace {

// The character takes four bytes in UTF-8 and is one code point, so a length counted in bytes or
// in characters differs from the two units expected below.
const wxString kClef = wxString::FromUTF8("\xF0\x9D\x84\x9E");  // U+1D11E: two UTF-16 units

// Reads the literals as UTF-8, so a test can put non-ASCII text in an array; an empty list gives
// an empty array.
wxArrayString Array(std::initializer_list<const char*> items) {
  wxArrayString out;
  for (const char* s : items) out.Add(wxString::FromUTF8(s));
  return out;
}

using xmltest::Attributes;

// The brackets keep empty items visible: the items "a" and "" give "[a][]", while an array without
// items gives "".
std::string Joined(const wxArrayString& items) {
  std::string out;
  for (const wxString& s : items) out += "[" + s.utf8_string() + "]";
  return out;
}

// ---------------------------------------------------------------- Key<n> form

struct KeyValueCase {
  // The text form is the key's length in decimal, one blank, the key, then the value. No mark
  // stands between key and value, so the length alone tells where the key ends.
  wxString key, value, text;
};

// Runs each row in both directions, so a change to one side of the format shows up. In "4 12 x3"
// the first blank ends the number, the next four units "12 x" are the key and "3" is the value;
// digits and blanks inside a key therefore do no harm.
TEST(XMLJobKeyValueTest, FormatsAndParsesBothWays) {
  const KeyValueCase cases[] = {
      {"*PageSize", "Letter", "9 *PageSizeLetter"},
      {"Media Type", "Plain", "10 Media TypePlain"},
      {"", "x", "0 x"},
      {"k", "", "1 k"},
      {"", "", "0 "},
      {"a b", " c ", "3 a b c "},
      {"12 x", "3", "4 12 x3"},
      // The length counts UTF-16 units: U+1D11E counts two, U+00E9 one.
      {"*ZQNote" + kClef, "x", "9 *ZQNote" + kClef + "x"},
      {wxString(L"\u00e9"), wxString(L"\u00e9"), wxString(L"1 \u00e9\u00e9")},
  };
  for (const KeyValueCase& c : cases) {
    EXPECT_EQ(XMLJob::FormatKeyValue(StringPair(c.key, c.value)), c.text) << c.text;
    StringPair back = XMLJob::ParseKeyValue(c.text);
    EXPECT_EQ(back.key, c.key) << c.text;
    EXPECT_EQ(back.value, c.value) << c.text;
  }
}

// A malformed text still gives a pair, and these rows fix which one. The results fit a value that
// starts at the key's start plus the length: in "-1 abc" the key starts at 2, so the value starts
// at 1 and takes the blank along, giving " abc". In "20 short" that place lies past the end and
// the value is empty.
TEST(XMLJobKeyValueTest, ParsesMalformedValues) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
  } cases[] = {
      {"Letter", "", "Letter"},        // no blank, no number
      {"x y", "", "y"},                // no number: length 0
      {"20 short", "short", ""},       // length beyond the end
      {"5", "5", ""},                  // no blank: the key starts at 0
      {"2 ab cd", "ab", " cd"},
      {"-1 abc", "abc", " abc"},      // negative: the key takes the rest
      {"99999999999 abc", "", "abc"},  // too large to be a length: 0
      {"", "", ""},
  };
  for (const Case& c : cases) {
    StringPair p = XMLJob::ParseKeyValue(c.text);
    EXPECT_EQ(p.key, wxString::FromUTF8(c.key)) << c.text;
    EXPECT_EQ(p.value, wxString::FromUTF8(c.value)) << c.text;
  }
}

TEST(XMLJobKeyValueTest, ListsRoundTripThroughAFile) {
  qvtest::TempDir dir;
  // The third pair holds markup characters, both kinds of quotes, a newline and a tab. XML parsing
  // turns a raw newline or tab in an attribute into a blank, so the pair comes back whole only if
  // the writer stores them as character references.
  const std::vector<StringPair> pairs = {{"*PageSize", "Letter"},
                                         {"Media Type", "Plain"},
                                         {"*ZQJobNote", "<a & \"b\"> 'c'\n\td"},
                                         {"*ZQNote" + kClef, "x" + kClef},
                                         {"", ""}};
  std::vector<String> values;
  // Eleven items take the numbering up to Key10, whose name is one unit longer than Key0 to Key9
  // and so changes the stored length from 4 to 5.
  for (int i = 0; i < 11; ++i) values.push_back(wxString::Format("item %d", i));
  const std::vector<bool> flags = {true, false, true};
  {
    // The writing document ends with this block, before the file is opened again, so the reading
    // document can get its data only from the file.
    XMLJob doc;
    wxXmlNode* root = doc.CreateRoot("QVState");
    wxXmlNode* info = doc.AddElement(root, "ControlInfo0", wxArrayString(), wxArrayString());
    doc.WriteKeyValues(info, "m_szZQKeyValues", pairs);
    doc.WriteValues(info, "m_szWatermarks", values);
    doc.WriteValueArray(info, "m_szShortCutKeys", Array({"A4", "Letter"}));
    doc.WriteFlags(info, "m_szFlags", flags);
    doc.WriteKeyValues(info, "m_szEmpty", {});
    ASSERT_TRUE(doc.Save(dir.File("state.xml"), 2));
  }
  XMLJob doc(XMLJob::FileSource{dir.File("state.xml")});
  ASSERT_TRUE(doc.HasRoot());

  std::vector<StringPair> readPairs;
  // A null start node means the root. The lists lie one level further down, below ControlInfo0, so
  // the readers have to search deeper than the root's own children.
  doc.ReadKeyValues(nullptr, "m_szZQKeyValues", readPairs);
  EXPECT_EQ(readPairs, pairs);
  std::vector<String> readValues;
  doc.ReadValues(nullptr, "m_szWatermarks", readValues);
  EXPECT_EQ(readValues, values);
  wxArrayString readArray;
  doc.ReadValueArray(nullptr, "m_szShortCutKeys", readArray);
  EXPECT_EQ(Joined(readArray), "[A4][Letter]");
  std::vector<bool> readFlags;
  doc.ReadFlags(nullptr, "m_szFlags", readFlags);
  EXPECT_EQ(readFlags, flags);

  wxXmlNode* watermarks = doc.FindElement("m_szWatermarks", nullptr, true);
  ASSERT_NE(watermarks, nullptr);
  // A plain value is stored as a pair whose key is the attribute's own name: "4 Key0item 0" is the
  // four-unit key "Key0" followed by "item 0".
  EXPECT_EQ(watermarks->GetAttribute("Key0"), "4 Key0item 0");
  EXPECT_EQ(watermarks->GetAttribute("Key10"), "5 Key10item 10");
  // Flags use the same form with "1" or "0" as the value, so "4 Key01" reads as the key "Key0" set
  // to true, not as a key "Key01".
  EXPECT_EQ(Attributes(doc.FindElement("m_szFlags", nullptr, true)), "Key0=4 Key01,Key1=4 Key10,Key2=4 Key21");
  // An empty list still writes its element, without attributes or children, so a stored empty list
  // can be told from one that was not written.
  wxXmlNode* empty = doc.FindElement("m_szEmpty", nullptr, true);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetAttributes(), nullptr);
  EXPECT_EQ(empty->GetChildren(), nullptr);
}

TEST(XMLJobKeyValueTest, ReadsAStoredFileUnchanged) {
  XMLJob doc(XMLJob::FileSource{qvtest::Fixture("xml/stored_state.xml")});
  ASSERT_TRUE(doc.HasRoot());
  // The pair put in beforehand must still come first afterwards: the readers append to the vector
  // and do not clear it. A caller that wants just the stored pairs has to pass an empty one.
  std::vector<StringPair> pairs{{"before", "1"}};
  doc.ReadKeyValues(nullptr, "m_szZQKeyValues", pairs);
  const std::vector<StringPair> expected = {{"before", "1"},
                                            {"*PageSize", "Letter"},
                                            {"Media Type", "Plain"},
                                            {"*ZQNote" + kClef, "x"},
                                            {"", "x"},
                                            {"k", ""},
                                            {"*ZQJobNote", "<a & b> 1"}};
  EXPECT_EQ(pairs, expected);
  std::vector<String> watermarks;
  doc.ReadValues(nullptr, "m_szWatermarks", watermarks);
  doc.ReadValues(nullptr, "m_szWatermarks", watermarks);  // appends again
  EXPECT_EQ(watermarks, (std::vector<String>{"Draft", "Confidential", "Draft", "Confidential"}));
  std::vector<bool> flags;
  doc.ReadFlags(nullptr, "m_szFlags", flags);
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  // The list text reads as it always has: "&n;" is the separator pair.
  wxArrayString items;
  doc.ReadList(doc.FindElement("ControlInfo0", nullptr, true), "Lists", items);
  EXPECT_EQ(Joined(items), "[a][b\\nc][][d]");
  // A missing element appends nothing.
  doc.ReadKeyValues(nullptr, "m_szMissing", pairs);
  EXPECT_EQ(pairs.size(), expected.size());
}

// The attribute names play no part in reading: Key1 comes before Key0 because it is written first.
// The attribute "other" is read as well, and its text "x", with no blank and no number, becomes an
// empty key with the value "x".
TEST(XMLJobKeyValueTest, ReadsAttributesInDocumentOrderWhateverTheirNames) {
  XMLJob doc(XMLJob::TextSource{"<r><l Key1='1 bB' Key0='1 aA' other='x'/></r>"});
  std::vector<StringPair> pairs;
  doc.ReadKeyValues(nullptr, "l", pairs);
  EXPECT_EQ(pairs, (std::vector<StringPair>{{"b", "B"}, {"a", "A"}, {"", "x"}}));
}

// Without a parent the writers return null instead of falling back to the root, and a reader on a
// document without a root leaves its vector as it was.
TEST(XMLJobKeyValueTest, WritersNeedAParent) {
  XMLJob doc;
  EXPECT_EQ(doc.WriteKeyValues(nullptr, "l", {{"a", "b"}}), nullptr);
  EXPECT_EQ(doc.WriteFlags(nullptr, "l", {true}), nullptr);
  std::vector<StringPair> pairs;
  doc.ReadKeyValues(nullptr, "l", pairs);  // no root
  EXPECT_TRUE(pairs.empty());
}

// ---------------------------------------------------------------- list text

TEST(XMLJobListTest, SplitAndJoin) {
  // The separator is the two characters backslash and n, not a newline. It ends an item, so
  // "a\n\nb\n" holds a, an empty item and b, with no fourth item after the last separator. A
  // separator pair that belongs to an item is written "&n;".
  struct Case {
    const char* text;
    const char* items;
  } splits[] = {
      {"a\\n\\nb\\n", "[a][][b]"},
      {"", ""},
      {"\\n", "[]"},
      {"x", "[x]"},
      {"a&n;b\\nc", "[a\\nb][c]"},
      {"a\\", "[a\\]"},
  };
  for (const Case& c : splits) {
    // The item "kept" shows that SplitList appends to the array it is given.
    wxArrayString items = Array({"kept"});
    XMLJob::SplitList(wxString::FromUTF8(c.text), items);
    EXPECT_EQ(Joined(items), std::string("[kept]") + c.items) << c.text;
  }
  // JoinList, in contrast, replaces the old text, even when there are no items to join.
  String text = "stale";
  XMLJob::JoinList(Array({"a", "x\\ny"}), text);
  EXPECT_EQ(text, "a\\nx&n;y");
  XMLJob::JoinList(wxArrayString(), text);
  EXPECT_EQ(text, "");

  // JoinList puts separators between items and none after the last. The final empty item thus
  // leaves the text ending in a separator, which SplitList takes as the end of "r", so four items
  // come back as three.
  const wxArrayString items = Array({"", "p\\nq\\n", "r", ""});
  XMLJob::JoinList(items, text);
  wxArrayString back;
  XMLJob::SplitList(text, back);
  EXPECT_EQ(Joined(back), "[][p\\nq\\n][r]");  // a trailing empty item is not kept
}

// ---------------------------------------------------------------- construction

TEST(XMLJobTest, SourcesAreNeverGuessed) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("job.xml"), "<Jobs><Job0/></Jobs>"));
  // The source type picks between file and text; the string's content has no say in it.
  XMLJob fromFile(XMLJob::FileSource{dir.File("job.xml")});
  ASSERT_TRUE(fromFile.HasRoot());
  EXPECT_EQ(fromFile.GetRoot()->GetName(), "Jobs");
  // The path of an existing file given as text is parsed as text.
  XMLJob pathAsText(XMLJob::TextSource{dir.File("job.xml")});
  EXPECT_FALSE(pathAsText.HasRoot());
  // XML text given as a file name names no file.
  XMLJob textAsFile(XMLJob::FileSource{"<Jobs/>"});
  EXPECT_FALSE(textAsFile.HasRoot());
  // The text has no XML declaration and holds a non-ASCII character, which must come through
  // unchanged.
  XMLJob fromText(XMLJob::TextSource{wxString(L"<Jobs n='\u00e9'/>")});
  ASSERT_TRUE(fromText.HasRoot());
  EXPECT_EQ(fromText.GetRoot()->GetAttribute("n"), wxString(L"\u00e9"));

  XMLJob missing(XMLJob::FileSource{dir.File("missing.xml")});
  EXPECT_FALSE(missing.HasRoot());
  XMLJob folder(XMLJob::FileSource{dir.Path()});
  EXPECT_FALSE(folder.HasRoot());
  XMLJob empty(XMLJob::TextSource{""});
  EXPECT_FALSE(empty.HasRoot());
  // The root element is not closed, so the load fails as a whole: no partial tree is kept and
  // GetRoot gives null.
  ASSERT_TRUE(qvtest::WriteFile(dir.File("bad.xml"), "<Jobs>"));
  XMLJob bad(XMLJob::FileSource{dir.File("bad.xml")});
  EXPECT_FALSE(bad.HasRoot());
  EXPECT_EQ(bad.GetRoot(), nullptr);
}

// Every loader of the XML layer reads a document only from a regular file
// within the size limit: a FIFO, a link to /dev/zero or a file over the
// limit in place of one loads nothing, at once.
TEST(XMLJobTest, OnlyARegularFileWithinTheLimitIsLoaded) {
  qvtest::TempDir dir;
  const std::string fifo = dir.Utf8() + "/fifo.xml", zero = dir.Utf8() + "/zero.xml", large = dir.Utf8() + "/large.xml";
  // Nothing writes to this FIFO, so a loader that opened it for plain blocking reading would hang
  // the test rather than fail it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The device behind the link delivers zero bytes without end, so reading up to the end of the
  // file would not finish.
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  {
    const std::string head = "<Jobs><Job0/>";
    ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(large), head));
    // truncate extends the file with zero bytes to one byte past the limit, which tests the bound
    // exactly without writing that much data.
    ASSERT_EQ(truncate(large.c_str(), off_t(qvos::FileSizeLimit()) + 1), 0);
  }
  for (const std::string& path : {fifo, zero, large}) {
    const wxString name = wxString::FromUTF8(path);
    // The five loaders report failure differently: CXmlFile returns a non-zero code, the helper a
    // null pointer, and the others false or a missing root.
    EXPECT_FALSE(XMLJob(XMLJob::FileSource{name}).HasRoot()) << path;
    CXmlFile file;
    EXPECT_NE(file.Load(name), 0) << path;
    wxXmlDocumentWrapper wrapper;
    EXPECT_FALSE(wrapper.Load(name)) << path;
    EXPECT_EQ(CXmlDocumentHelper::Load(name, "UTF-8"), nullptr) << path;
    CXmlFileText text;
    String out;
    EXPECT_FALSE(text.LoadText(name, out)) << path;
  }
}

TEST(XMLJobTest, RootAndSaving) {
  XMLJob doc;
  EXPECT_FALSE(doc.HasRoot());
  wxXmlNode* root = doc.CreateRoot("a");
  EXPECT_EQ(doc.GetRoot(), root);
  doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "b"));
  EXPECT_EQ(doc.GetRoot()->GetName(), "b");
  // One name with no matching value still gives an attribute, which is saved as x="".
  doc.AddElement(doc.GetRoot(), "c", Array({"x"}), wxArrayString());
  wxString text;
  wxStringOutputStream out(&text);
  ASSERT_TRUE(doc.SaveToStream(out));
  // The whole output is compared, so the declaration, the two-blank indent and the final newline
  // are part of what saving promises.
  EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<b>\n  <c x=\"\"/>\n</b>\n");
  doc.SetRoot(nullptr);
  EXPECT_FALSE(doc.HasRoot());
}

// ---------------------------------------------------------------- elements

const char kTree[] =
    "<r id='root'>"
    "<a id='a'><x id='a/x'/><y id='a/y'><x id='a/y/x'/></y></a>"
    "<b id='b'><z id='b/z'/></b>"
    "<x id='r/x'/>"
    "</r>";

// Each id spells the element's path, so a result tells which of the three x elements was found. A
// search looks at the start node and its following siblings first and then, if recursive, at the
// start node's own descendants.
TEST(XMLJobTest, SiblingFirstSearch) {
  XMLJob doc(XMLJob::TextSource{kTree});
  ASSERT_TRUE(doc.HasRoot());
  auto id = [&](const char* name, wxXmlNode* start, bool recursive) {
    wxXmlNode* n = doc.FindElement(name, start, recursive);
    // Returns "none" for a missing element, so a failed search shows up as a mismatch and not as a
    // null access.
    return n ? n->GetAttribute("id").utf8_string() : std::string("none");
  };
  EXPECT_EQ(id("r", nullptr, true), "root");  // the root itself counts
  EXPECT_EQ(id("x", nullptr, true), "r/x");   // all children before grandchildren
  EXPECT_EQ(id("x", nullptr, false), "none");
  EXPECT_EQ(id("z", nullptr, true), "b/z");
  wxXmlNode* a = doc.FindElement("a", nullptr, true);
  EXPECT_EQ(id("x", a, true), "r/x");        // a's following siblings come first
  EXPECT_EQ(id("b", a, false), "b");
  EXPECT_EQ(id("z", a, true), "none");       // but not their descendants
  EXPECT_EQ(id("x", a->GetChildren(), true), "a/x");
  wxXmlNode* y = doc.FindElement("y", nullptr, true);
  EXPECT_EQ(id("x", y, true), "a/y/x");

  EXPECT_TRUE(doc.HasElement(doc.GetRoot(), "z"));
  // A null parent means no element here, whereas a null start in FindElement means the root.
  EXPECT_FALSE(doc.HasElement(nullptr, "z"));
  EXPECT_FALSE(doc.HasElement(doc.GetRoot(), "q"));
  EXPECT_EQ(XMLJob::FindSiblingByName(doc.GetRoot()->GetChildren(), "b")->GetAttribute("id"), "b");
  EXPECT_EQ(XMLJob::FindSiblingByName(doc.GetRoot()->GetChildren(), "z"), nullptr);

  XMLJob none;
  EXPECT_EQ(none.FindElement("r", nullptr, true), nullptr);
}

TEST(XMLJobTest, RemoveElementOnlyTakesDirectChildren) {
  XMLJob doc(XMLJob::TextSource{kTree});
  EXPECT_FALSE(doc.RemoveElement("z", nullptr));  // a grandchild of the root
  EXPECT_NE(doc.FindElement("z", nullptr, true), nullptr);
  EXPECT_FALSE(doc.RemoveElement("q", nullptr));
  EXPECT_FALSE(doc.RemoveElement("r", nullptr));  // the root itself
  wxXmlNode* b = doc.FindElement("b", nullptr, true);
  // With b given as the parent, z is a direct child, and the name refused above is now removed.
  EXPECT_TRUE(doc.RemoveElement("z", b));
  EXPECT_EQ(doc.FindElement("z", nullptr, true), nullptr);
  EXPECT_TRUE(doc.RemoveElement("b", nullptr));
  EXPECT_EQ(doc.FindElement("b", nullptr, true), nullptr);
}

// ---------------------------------------------------------------- attributes

TEST(XMLJobTest, GetSetRemoveAttributes) {
  XMLJob doc(XMLJob::TextSource{"<r v='1'><e a='x' b='y' a2='z'/></r>"});
  wxXmlNode* e = doc.FindElement("e", nullptr, true);
  EXPECT_EQ(doc.GetAttribute("v", "d", nullptr), "1");
  EXPECT_EQ(doc.GetAttribute("w", "d", nullptr), "d");
  EXPECT_EQ(doc.GetAttribute("a", "d", e), "x");
  XMLJob none;
  EXPECT_EQ(none.GetAttribute("v", "d", nullptr), "d");

  // SetAttribute changes attributes that exist and reports false for others, so a mistyped name
  // adds nothing.
  EXPECT_TRUE(doc.SetAttribute(nullptr, "e", "b", "Y"));
  EXPECT_FALSE(doc.SetAttribute(nullptr, "e", "c", "new"));  // never added
  EXPECT_FALSE(doc.SetAttribute(nullptr, "missing", "b", "Y"));
  // An empty element name addresses the given node itself, without a search.
  EXPECT_TRUE(doc.SetAttribute(e, "", "a", "X"));
  EXPECT_FALSE(doc.SetAttribute(nullptr, "", "v", "2"));  // empty name: the start node, null
  EXPECT_EQ(Attributes(e), "a=X,b=Y,a2=z");

  EXPECT_TRUE(doc.RemoveAttribute(nullptr, "e", "b"));
  EXPECT_FALSE(doc.RemoveAttribute(nullptr, "e", "b"));
  EXPECT_FALSE(doc.RemoveAttribute(nullptr, "missing", "a"));
  EXPECT_EQ(Attributes(e), "a=X,a2=z");

  // The old attributes go away completely. Names and values are matched by position, and n2, which
  // has no value, gets an empty one.
  EXPECT_TRUE(doc.ReplaceAttributes(doc.GetRoot(), "e", Array({"n1", "n2"}), Array({"v1"})));
  EXPECT_EQ(Attributes(e), "n1=v1,n2=");
  EXPECT_FALSE(doc.ReplaceAttributes(nullptr, "e", Array({"n"}), Array({"v"})));
  EXPECT_TRUE(doc.ReplaceAttributes(e, "", wxArrayString(), wxArrayString()));
  EXPECT_EQ(Attributes(e), "");

  // Adding keeps what is there, so v stays ahead of k; the value "extra" has no name and is
  // dropped.
  EXPECT_TRUE(doc.AddAttributes("r", Array({"k"}), Array({"v", "extra"})));  // the root included
  EXPECT_EQ(Attributes(doc.GetRoot()), "v=1,k=v");
  EXPECT_FALSE(doc.AddAttributes("missing", Array({"k"}), Array({"v"})));
  EXPECT_FALSE(none.AddAttributes("r", Array({"k"}), Array({"v"})));
  EXPECT_TRUE(doc.AddAttributesToNode(e, Array({"p", "q"}), Array({"1"})));
  EXPECT_EQ(Attributes(e), "p=1,q=");
  EXPECT_FALSE(doc.AddAttributesToNode(nullptr, Array({"p"}), Array({"1"})));
}

TEST(XMLJobTest, ReadAttributeLists) {
  XMLJob doc(XMLJob::TextSource{"<r><c a='1' b='2'/><c b='3'/><c/></r>"});
  wxXmlNode* first = doc.GetRoot()->GetChildren();
  wxArrayString names, values;
  doc.ReadAttributes(first, names, values);
  EXPECT_EQ(Joined(names) + Joined(values), "[a][b][1][2]");
  // A null node leaves both arrays as they were, so the two names from the first call remain.
  doc.ReadAttributes(nullptr, names, values);
  EXPECT_EQ(names.size(), 2u);

  wxArrayString picked;
  // The results follow the order of the names asked for, with an empty text for the missing z, so
  // both arrays can be used with the same index.
  doc.ReadAttributeValues(first, Array({"b", "z", "a"}), picked);
  EXPECT_EQ(Joined(picked), "[2][][1]");

  wxArrayString rows;
  // Each child gives one item per name, even where the attribute is missing. With two names, child
  // i and name j sit at i * 2 + j: the second child's b is item 1 * 2 + 1 = 3, the text "3".
  doc.ReadChildAttributeValues(Array({"a", "b"}), rows, nullptr);
  EXPECT_EQ(Joined(rows), "[1][2][][3][][]");
}

// ---------------------------------------------------------------- number texts

TEST(XMLJobNumberTest, IntegerTexts) {
  EXPECT_EQ(IntToWxString(-42), "-42");
  EXPECT_EQ(IntToWxString(0), "0");
  // Parsing skips leading blanks, takes a sign and stops at the first character that is no digit,
  // so "-7x" gives -7 and "0x10" gives 0. A number outside the 32-bit range gives 0 and not the
  // nearest limit, so a result of 0 does not tell a real zero from bad input.
  struct Case {
    const char* text;
    long value;
  } cases[] = {{"12", 12},  {" \t-7x", -7}, {"+3", 3},           {"abc", 0},
               {"", 0},     {"2147483647", 2147483647}, {"-2147483648", -2147483648L},
               {"2147483648", 0}, {"99999999999999999999", 0}, {"0x10", 0}};
  for (const Case& c : cases) EXPECT_EQ(WxStringToLong(c.text), c.value) << c.text;
}

TEST(XMLJobNumberTest, DoubleTexts) {
  EXPECT_EQ(DoubleToWxString(1.5), "1.500000");
  struct Case {
    const char* text;
    double value;
    // True when the entire text is a number; leading blanks are allowed, trailing characters are
    // not.
    bool whole;
  } cases[] = {{"1.5", 1.5, true}, {" 2", 2, true}, {"1.5x", 1.5, false}, {"x", 0, false}, {"", 0, false},
               {"-3e2", -300, true}};
  for (const Case& c : cases) {
    // The preset 99 shows that the output is written on failure too: "1.5x" returns false but
    // leaves 1.5, and "x" leaves 0.
    double v = 99;
    EXPECT_EQ(WxStringToDouble(c.text, v), c.whole) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

}  // namespace

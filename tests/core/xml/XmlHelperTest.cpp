/*
 * Exercises the XML wrapper, helper, file and job classes with GoogleTest, on documents written to
 * a temporary directory, parsed from strings or built node by node. Results are mostly compared as
 * flattened strings of elements and attributes, so one expectation covers names, values and order
 * together. The depth tests send one table of cases through every loader in turn, first on the
 * normal stack and then on a small one. The tree test uses the toolkit's own loader as the
 * reference for `qvxml::LoadDocument`. Where logging matters, a scoped capture takes over the
 * global log target, so its lifetime decides which messages a test sees.
 */
#include <pthread.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include "core/xml/XMLJob.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlHelper.h"
#include "core/xml/XmlLoad.h"
#include "core/xml/wxXmlDocumentWrapper.h"
#include "framework/ResultCodes.h"
#include "tests/support/TestEnv.h"
#include "tests/core/xml/XmlTestUtil.h"

namespace {

// Collects log records while alive (the test main keeps logging off).
class LogCapture : public wxLog {
 public:
  struct Record {
    wxLogLevel level;
    wxString message;
    std::string func;
  };
  // Both calls return the former setting, which the members keep for the destructor. The log
  // target is global, so an instance must stay in place as long as it is active, and captures must
  // end in the reverse order of their creation.
  LogCapture() : m_wasEnabled(wxLog::EnableLogging(true)), m_previous(wxLog::SetActiveTarget(this)) {}
  ~LogCapture() override {
    // Without this the log system would keep a pointer to a destroyed object.
    wxLog::SetActiveTarget(m_previous);
    wxLog::EnableLogging(m_wasEnabled);
  }
  // All three parts must match exactly, so rewording a logged message or changing the function
  // name recorded with it fails the tests that call this.
  bool Has(wxLogLevel level, const wxString& message, const std::string& func) const {
    for (const Record& r : records)
      if (r.level == level && r.message == message && r.func == func) return true;
    return false;
  }
  std::vector<Record> records;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override {
    // The function name is a null pointer when a record carries no source location, and a
    // std::string must not be built from null.
    records.push_back({level, msg, info.func ? info.func : ""});
  }

 private:
  bool m_wasEnabled;
  wxLog* m_previous;
};

// Element names and attributes of a node's children, e.g. "b() a(value=x)".
std::string Children(const wxXmlNode* node) {
  std::string out;
  for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext()) {
    // Text and comment nodes are left out, so the result does not depend on the layout between
    // elements.
    if (c->GetType() != wxXML_ELEMENT_NODE) continue;
    if (!out.empty()) out += " ";
    out += c->GetName().utf8_string() + "(";
    for (const wxXmlAttribute* a = c->GetAttributes(); a; a = a->GetNext()) {
      // The comma is decided by comparing with the first attribute, because the string already
      // holds the element name here and an emptiness test would always succeed.
      if (a != c->GetAttributes()) out += ",";
      out += a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
    }
    out += ")";
  }
  return out;
}

using xmltest::Attributes;

std::unique_ptr<wxXmlDocument> Parse(const std::string& xml) {
  // Goes through the toolkit's loader and not the project's, so the helper tests that start from
  // this document don't depend on the loading code tested elsewhere.
  wxStringInputStream in(wxString::FromUTF8(xml));
  auto doc = std::make_unique<wxXmlDocument>();
  EXPECT_TRUE(doc->Load(in));
  return doc;
}

// The grandchild target comes before the direct child in document order. A plain depth-first
// search would therefore return "grandchild", while a search that tries direct children first
// returns "child", and the "where" attribute tells which one was found.
const char kNested[] =
    "<root a='r'>"
    "  <first><target where='grandchild'/></first>"
    "  <other/>"
    "  <target where='child' x='1' y='2'/>"
    "</root>";

// ---------------------------------------------------------------- wrapper

TEST(XmlDocumentWrapperTest, CreateSaveLoadRoundTrip) {
  qvtest::TempDir dir;
  wxXmlDocumentWrapper w;
  ASSERT_TRUE(w.Create(dir.File("a.xml"), "Settings"));
  EXPECT_FALSE(w.Create(dir.File("b.xml"), "Other"));  // one document at a time
  EXPECT_TRUE(w.IsLoaded());
  EXPECT_EQ(w.GetDocument()->GetFileEncoding(), "UTF-8");
  EXPECT_FALSE(wxFileExists(dir.File("a.xml")));  // nothing written yet
  // The value holds an accented letter and two characters that XML must escape. Reading back an
  // equal map after the save shows that escaping and encoding are undone correctly on load.
  EXPECT_TRUE(w.WriteAttributes("Paper", {{"size", "A4"}, {"name", "Caf\u00e9 & <Co>"}}));
  ASSERT_TRUE(w.Save());
  EXPECT_NE(qvtest::ReadFile(dir.File("a.xml")).find("\n  <Paper"), std::string::npos);  // indent 2

  wxXmlDocumentWrapper back;
  ASSERT_TRUE(back.Load(dir.File("a.xml")));
  XmlAttributeMap map;
  ASSERT_TRUE(back.ReadAttributes("Paper", map));
  EXPECT_EQ(map, (XmlAttributeMap{{"name", "Caf\u00e9 & <Co>"}, {"size", "A4"}}));
  EXPECT_TRUE(back.Close());
  EXPECT_FALSE(back.IsLoaded());
  EXPECT_FALSE(back.Save());
  EXPECT_FALSE(back.ReadAttributes("Paper", map));
}

TEST(XmlDocumentWrapperTest, LoadWhileHeldKeepsDocumentButRecordsName) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("one.xml"), "<one/>"));
  ASSERT_TRUE(qvtest::WriteFile(dir.File("two.xml"), "<two/>"));
  wxXmlDocumentWrapper w;
  ASSERT_TRUE(w.Load(dir.File("one.xml")));
  // The refused call still replaces the stored file name, so the next Save goes to two.xml. That
  // file starts as <two/> and ends up holding <one/>, which callers must expect if they save after
  // a failed Load.
  EXPECT_FALSE(w.Load(dir.File("two.xml")));
  EXPECT_EQ(w.GetDocument()->GetRoot()->GetName(), "one");
  ASSERT_TRUE(w.Save());  // the old document under the new name
  EXPECT_NE(qvtest::ReadFile(dir.File("two.xml")).find("<one/>"), std::string::npos);
  ASSERT_TRUE(w.SaveAs(dir.File("three.xml")));
  EXPECT_EQ(w.GetFileName(), dir.File("three.xml"));
  EXPECT_NE(qvtest::ReadFile(dir.File("three.xml")).find("<one/>"), std::string::npos);
}

TEST(XmlDocumentWrapperTest, LoadFailures) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("bad.xml"), "<a><b></a>"));
  wxXmlDocumentWrapper w;
  {
    // Each capture has its own block, so the records of the missing file and of the malformed one
    // can't mix.
    LogCapture log;
    EXPECT_FALSE(w.Load(dir.File("missing.xml")));
    EXPECT_TRUE(log.records.empty());  // a missing file is not logged
  }
  EXPECT_EQ(w.GetFileName(), dir.File("missing.xml"));
  {
    LogCapture log;
    EXPECT_FALSE(w.Load(dir.File("bad.xml")));
    EXPECT_TRUE(log.Has(wxLOG_Error, "Cannot load resources from file '" + dir.File("bad.xml") + "'.",
                        "wxXmlDocumentWrapper::Load"));
  }
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_FALSE(w.WriteAttributes("x", {{"a", "1"}}));
  EXPECT_FALSE(w.RemoveElement("x"));
}

TEST(XmlDocumentWrapperTest, SearchesBelowTheRootChildrenFirst) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("n.xml"), kNested));
  wxXmlDocumentWrapper w;
  ASSERT_TRUE(w.Load(dir.File("n.xml")));
  XmlAttributeMap map;
  EXPECT_FALSE(w.ReadAttributes("root", map));  // the root never matches
  // Reading only inserts keys that the map lacks. The element has where=child, but the entry
  // already present wins, and just x and y are added.
  map["where"] = "kept";
  ASSERT_TRUE(w.ReadAttributes("target", map));
  EXPECT_EQ(map, (XmlAttributeMap{{"where", "kept"}, {"x", "1"}, {"y", "2"}}));
  EXPECT_TRUE(w.ReadAttributes("other", map));  // found, nothing to insert

  EXPECT_TRUE(w.RemoveElement("target"));  // the direct child goes first
  // The map must be emptied first, or the old "where" entry would survive the read and hide which
  // element was found.
  map.clear();
  ASSERT_TRUE(w.ReadAttributes("target", map));
  EXPECT_EQ(map["where"], "grandchild");
  EXPECT_FALSE(w.RemoveElement("root"));
}

TEST(XmlDocumentWrapperTest, WriteAttributes) {
  wxXmlDocumentWrapper w;
  // The document exists only in memory: no Save follows, so the file name is never used for
  // writing.
  ASSERT_TRUE(w.Create("unused.xml", "r"));
  wxXmlNode* root = w.GetDocument()->GetRoot();
  // The root takes ownership of the node and deletes it with the document.
  root->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "last"));
  // Empty map, missing element: created as the first child, yet false.
  EXPECT_FALSE(w.WriteAttributes("e", {}));
  EXPECT_EQ(Children(root), "e() last()");
  // Empty map, existing element: unchanged, false.
  root->GetChildren()->AddAttribute("k", "v");
  EXPECT_FALSE(w.WriteAttributes("e", {}));
  EXPECT_EQ(Children(root), "e(k=v) last()");
  // The existing k gets its new value in its old place, and z, which was missing, is appended. The
  // result is k=w,z=1, although the element was not created anew.
  EXPECT_TRUE(w.WriteAttributes("e", {{"z", "1"}, {"k", "w"}}));
  EXPECT_EQ(Children(root), "e(k=w,z=1) last()");
  // A missing element is inserted in front of the existing children, and its attributes follow the
  // map's sorted order, not the order in which they are written here.
  EXPECT_TRUE(w.WriteAttributes("n", {{"b", "2"}, {"a", "1"}}));
  EXPECT_EQ(Children(root), "n(a=1,b=2) e(k=w,z=1) last()");
}

// ---------------------------------------------------------------- helper

TEST(XmlDocumentHelperTest, SetAttributesKeepsPositions) {
  auto doc = Parse("<r><e b='x' a='y' d='z'/></r>");
  wxXmlNode* e = doc->GetRoot()->GetChildren();
  // An empty map is refused and changes nothing; it does not mean that all attributes should be
  // removed.
  EXPECT_FALSE(CXmlDocumentHelper::SetAttributes(e, {}));
  EXPECT_EQ(Attributes(e), "b=x,a=y,d=z");
  // The map is the complete new set. From b=x,a=y,d=z, b is dropped because the map lacks it, a
  // and d are updated where they stand, and the new c goes to the end, which gives a=1,d=4,c=3.
  ASSERT_TRUE(CXmlDocumentHelper::SetAttributes(e, {{"a", "1"}, {"c", "3"}, {"d", "4"}}));
  EXPECT_EQ(Attributes(e), "a=1,d=4,c=3");

  auto doc2 = Parse("<e b='x' a='y'/>");
  ASSERT_TRUE(CXmlDocumentHelper::SetAttributes(doc2->GetRoot(), {{"a", "1"}, {"c", "3"}}));
  EXPECT_EQ(Attributes(doc2->GetRoot()), "a=1,c=3");
}

TEST(XmlDocumentHelperTest, SetAttributesWithRepeatedNames) {
  // Programmatic nodes may hold a name twice: the first keeps its place and
  // takes the value, the second goes.
  wxXmlNode e(wxXML_ELEMENT_NODE, "e");
  e.AddAttribute("a", "1");
  e.AddAttribute("b", "2");
  e.AddAttribute("a", "3");
  // The parser rejects repeated attribute names, so such a node has to be built by hand. Here
  // a=1,b=2,a=3 becomes a=9: b is missing from the map, and the second a is a duplicate.
  ASSERT_TRUE(CXmlDocumentHelper::SetAttributes(&e, {{"a", "9"}}));
  EXPECT_EQ(Attributes(&e), "a=9");
}

TEST(XmlDocumentHelperTest, AddAndGetAttributes) {
  wxXmlNode e(wxXML_ELEMENT_NODE, "e");
  EXPECT_FALSE(CXmlDocumentHelper::AddAttributes(&e, {}));
  EXPECT_TRUE(CXmlDocumentHelper::AddAttributes(&e, {{"b", "2"}, {"a", "1"}}));
  EXPECT_EQ(Attributes(&e), "a=1,b=2");
  EXPECT_EQ(CXmlDocumentHelper::CountAttributes(e.GetAttributes()), 2);
  EXPECT_EQ(CXmlDocumentHelper::CountAttributes(nullptr), 0);
  ASSERT_NE(CXmlDocumentHelper::FindAttribute(e.GetAttributes(), "b"), nullptr);
  EXPECT_EQ(CXmlDocumentHelper::FindAttribute(e.GetAttributes(), "b")->GetValue(), "2");
  // Names are compared with case, as XML requires.
  EXPECT_EQ(CXmlDocumentHelper::FindAttribute(e.GetAttributes(), "B"), nullptr);
  XmlAttributeMap map{{"a", "kept"}};
  CXmlDocumentHelper::GetAttributes(&e, map);
  EXPECT_EQ(map, (XmlAttributeMap{{"a", "kept"}, {"b", "2"}}));
  // A null node must be accepted; the test passes if the call returns.
  CXmlDocumentHelper::GetAttributes(nullptr, map);
}

TEST(XmlDocumentHelperTest, AttributeMapOrdersByUtf16Units) {
  // U+FF21 sorts after U+1D11E in UTF-16 (0xFF21 > 0xD834), before it as UTF-32.
  wxXmlNode e(wxXML_ELEMENT_NODE, "e");
  CXmlDocumentHelper::AddAttributes(&e, {{wxString::FromUTF8("\xEF\xBC\xA1"), "ff21"},
                                         {wxString::FromUTF8("\xF0\x9D\x84\x9E"), "1d11e"}});
  // Attributes are appended in map order, so the first attribute shows which key the map sorts
  // first.
  EXPECT_EQ(e.GetAttributes()->GetValue(), "1d11e");
}

TEST(XmlDocumentHelperTest, FindElements) {
  auto doc = Parse(kNested);
  wxXmlNode* root = doc->GetRoot();
  // The start node itself is never a candidate, only what lies below it.
  EXPECT_EQ(CXmlDocumentHelper::FindChildElement(root, "root", true), nullptr);
  wxXmlNode* t = CXmlDocumentHelper::FindChildElement(root, "target", true);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetAttribute("where"), "child");
  // This search starts at <first>, whose only target is the inner one, so the direct child of the
  // root is out of its reach.
  EXPECT_EQ(CXmlDocumentHelper::FindChildElement(root->GetChildren(), "target", false)->GetAttribute("where"),
            "grandchild");
  EXPECT_EQ(CXmlDocumentHelper::FindChildElement(root, "nothing", true), nullptr);
  EXPECT_EQ(CXmlDocumentHelper::FindChildElement(nullptr, "target", true), nullptr);

  wxXmlNode* first = root->GetChildren();
  // The search begins after the given node and steps over <other/>. For the same reason, looking
  // for "first" from the first element finds nothing.
  EXPECT_EQ(CXmlDocumentHelper::FindNextSiblingElement(first, "target"), t);
  EXPECT_EQ(CXmlDocumentHelper::FindNextSiblingElement(first, "first"), nullptr);
  EXPECT_EQ(CXmlDocumentHelper::FindNextSiblingElement(nullptr, "first"), nullptr);
}

TEST(XmlDocumentHelperTest, ChildValues) {
  wxXmlNode node(wxXML_ELEMENT_NODE, "n");
  // Each entry is inserted in front of the earlier ones, so the sorted keys a, b end up as b, a.
  // An empty value produces an element without a value attribute.
  CXmlDocumentHelper::WriteChildValues(&node, {{"a", "x"}, {"b", ""}});
  EXPECT_EQ(Children(&node), "b() a(value=x)");
  // A further call adds to the existing children and replaces none of them.
  CXmlDocumentHelper::WriteChildValues(&node, {{"c", "y"}});
  EXPECT_EQ(Children(&node), "c(value=y) b() a(value=x)");

  auto doc = Parse("<n><a other='1' value='2'/><b/><a value='3'/></n>");
  XmlAttributeMap map{{"b", "kept"}};
  // The value comes from the element's first attribute whatever its name, so the first <a> gives 1
  // and not 2. The later <a> with 3 does not overwrite it, and the entry for b, whose element has
  // no attributes, stays as it was.
  CXmlDocumentHelper::ReadChildValues(doc->GetRoot(), map);
  EXPECT_EQ(map, (XmlAttributeMap{{"a", "1"}, {"b", "kept"}}));

  CXmlDocumentHelper::RemoveAllChildren(&node);
  EXPECT_EQ(node.GetChildren(), nullptr);
}

TEST(XmlDocumentHelperTest, LoadWithEncoding) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("ok.xml"), "<?xml version='1.0' encoding='UTF-8'?><s k='\xC3\xA9'/>"));
  ASSERT_TRUE(qvtest::WriteFile(dir.File("bad.xml"), "<s"));
  auto doc = CXmlDocumentHelper::Load(dir.File("ok.xml"), "UTF-8");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetRoot()->GetAttribute("k"), wxString(L"\u00e9"));
  // One capture serves both failures, so the check that nothing was logged has to come before the
  // malformed file is loaded.
  LogCapture log;
  EXPECT_EQ(CXmlDocumentHelper::Load(dir.File("missing.xml"), "UTF-8"), nullptr);
  EXPECT_TRUE(log.records.empty());
  EXPECT_EQ(CXmlDocumentHelper::Load(dir.File("bad.xml"), "UTF-8"), nullptr);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Cannot load Strings from file '" + dir.File("bad.xml") + "'.",
                      "CXmlDocumentHelper::Load"));
}

// ---------------------------------------------------------------- CXmlFile

TEST(XmlFileTest, LoadFromFile) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("a.xml"), "<a><b/></a>"));
  ASSERT_TRUE(qvtest::WriteFile(dir.File("c.xml"), "<c/>"));
  CXmlFile f;
  {
    LogCapture log;
    // Unlike the wrapper and the helper, this class reports a missing file in the log and returns
    // the same code as for a parse error.
    EXPECT_EQ(f.Load(dir.File("missing.xml")), zqn_ap_internal_framework::AP_ERROR_QV_XML_PARSE);
    EXPECT_TRUE(log.Has(wxLOG_Error, "Cannot load resources from file '" + dir.File("missing.xml") + "'.",
                        "CXmlFile::Load"));
  }
  EXPECT_EQ(f.GetDocument(), nullptr);
  ASSERT_EQ(f.Load(dir.File("a.xml")), 0);
  EXPECT_EQ(f.Load(dir.File("c.xml")), 0);  // already holds one: nothing loaded
  EXPECT_EQ(f.GetDocument()->GetRoot()->GetName(), "a");
  // Loading text into an object that already holds a document fails, whereas loading a file in
  // that state returns 0. A zero from Load thus does not prove that the named file is the one
  // held.
  EXPECT_EQ(f.LoadFromText("<c/>"), -1);
}

TEST(XmlFileTest, VisitTestsTheRootFirst) {
  CXmlFile f;
  ASSERT_EQ(f.LoadFromText("<t n='root'><t n='child'/><u/></t>"), 0);
  // Visit calls the function even when nothing matches, passing null, so the function must handle
  // it. The default "element" tells a match without the attribute from no match at all.
  auto name = [](wxXmlNode* node) { return node ? node->GetAttribute("n", "element") : wxString("none"); };
  EXPECT_EQ(f.Visit("t", name), "root");
  EXPECT_EQ(f.Visit("u", name), "element");
  EXPECT_EQ(f.Visit("v", name), "none");
  CXmlFile empty;
  EXPECT_EQ(empty.Visit("t", name), "none");
}

TEST(XmlFileTest, TextToBytes) {
  // Lower-case "utf-8" early: one byte per character (the text holds bytes).
  const wxString bytewise = wxString::FromUTF8("<?xml version='1.0' encoding='utf-8'?><a k='\xC3\x83\xC2\xA9'/>");
  // The text holds the two characters U+00C3 and U+00A9. Written as one byte each they give C3 A9,
  // which is the UTF-8 form of a single U+00E9.
  EXPECT_EQ(CXmlFile::TextToBytes(bytewise), "<?xml version='1.0' encoding='utf-8'?><a k='\xC3\xA9'/>");
  // "UTF-8" does not count: the text is encoded.
  const wxString encoded = wxString::FromUTF8("<?xml version='1.0' encoding='UTF-8'?><a k='\xC3\xA9'/>");
  EXPECT_EQ(CXmlFile::TextToBytes(encoded), "<?xml version='1.0' encoding='UTF-8'?><a k='\xC3\xA9'/>");
  // Too late in the text.
  const wxString late = wxString(50, ' ') + wxString::FromUTF8("utf-8 \xC3\xA9");
  // Taken bytewise, the last character would be the single byte E9; the two bytes C3 A9 show that
  // the text was encoded.
  EXPECT_EQ(CXmlFile::TextToBytes(late), std::string(50, ' ') + "utf-8 \xC3\xA9");
  // A character above U+00FF cannot be a byte: the whole text is encoded
  // rather than cut to its low 8 bits.
  const wxString wide = wxString::FromUTF8("<?xml encoding='utf-8'?><a k='\xE2\x82\xAC \xC3\xA9'/>");
  EXPECT_EQ(CXmlFile::TextToBytes(wide), "<?xml encoding='utf-8'?><a k='\xE2\x82\xAC \xC3\xA9'/>");
}

TEST(XmlFileTest, LoadFromTextDecodesBothForms) {
  struct Case {
    const char* utf8;
    const wchar_t* value;
  } cases[] = {
      {"<?xml version='1.0' encoding='utf-8'?><a k='\xC3\x83\xC2\xA9'/>", L"\u00e9"},
      {"<?xml version='1.0' encoding='UTF-8'?><a k='\xC3\xA9'/>", L"\u00e9"},
      {"<?xml version='1.0' encoding='utf-8'?><a k='\xE2\x82\xAC'/>", L"\u20ac"},
  };
  for (const Case& c : cases) {
    // A new object is needed for each case, since one that holds a document refuses further text.
    CXmlFile f;
    ASSERT_EQ(f.LoadFromText(wxString::FromUTF8(c.utf8)), 0) << c.utf8;
    EXPECT_EQ(f.GetDocument()->GetRoot()->GetAttribute("k"), wxString(c.value)) << c.utf8;
  }
  CXmlFile bad;
  EXPECT_EQ(bad.LoadFromText("<a>"), -1);
  EXPECT_EQ(bad.GetDocument(), nullptr);
  EXPECT_EQ(bad.LoadFromText(""), -1);
}

TEST(XmlFileTextTest, LoadText) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("a.xml"), "<a x='\xC3\xA9'><b/></a>"));
  ASSERT_TRUE(qvtest::WriteFile(dir.File("bad.xml"), "<a>"));
  CXmlFileText f;
  String text = "untouched";
  EXPECT_FALSE(f.LoadText(dir.File("bad.xml"), text));
  EXPECT_FALSE(f.LoadText(dir.File("missing.xml"), text));
  // The output string is written only on success, so a caller keeps its old text after a failure.
  EXPECT_EQ(text, "untouched");
  ASSERT_TRUE(f.LoadText(dir.File("a.xml"), text));
  EXPECT_EQ(text, wxString(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"\u00e9\">\n  <b/>\n</a>\n"));
  ASSERT_TRUE(f.LoadText(dir.File("a.xml"), text));  // again: replaces what it holds
}

// ---------------------------------------------------------------- depth bound

std::string Nested(int depth, bool closed) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; closed && i < depth; ++i) text += "</a>";
  return text;
}

// 200 levels in the text, and 100 more that only entity expansion nests.
std::string NestedByEntities() {
  // The text alone nests one a and 199 c, 200 levels. Entity e adds 50 for 250, still under the
  // bound of 256, and only f inside it brings the total to 300. A check that scans the raw text,
  // or expands just one level of entities, would let this document through.
  std::string open, close;
  for (int i = 0; i < 50; ++i) open += "<b>", close += "</b>";
  std::string text = "<!DOCTYPE a [<!ENTITY f '" + open + close + "'>";
  text += "<!ENTITY e '" + open + "&f;" + close + "'>]><a>";
  for (int i = 0; i < 199; ++i) text += "<c>";
  text += "&e;";
  for (int i = 0; i < 199; ++i) text += "</c>";
  return text + "</a>";
}

#if defined(QV_SANITIZED)
constexpr std::size_t kSmallStack = 512 * 1024;  // sanitized frames are several times larger
#else
constexpr std::size_t kSmallStack = 0x18000;  // the request workers' stack
#endif

struct DepthCase {
  const char* what;
  std::string text;
  // The result expected from every loader alike, though each reports it in its own way.
  bool loads;
};

std::vector<DepthCase> DepthCases() {
  // The cases at the bound follow the constant, but the entity case is fixed at 300 levels and is
  // refused only while the bound stays below that.
  const int limit = qvxml::kMaxDocumentDepth;
  return {
      {"at the bound", Nested(limit, true), true},
      {"one past the bound", Nested(limit + 1, true), false},
      {"closed, 150000 levels", Nested(150000, true), false},
      {"unclosed, 150000 levels", Nested(150000, false), false},
      {"unclosed within the bound", Nested(limit, false), false},
      {"nested through entities", NestedByEntities(), false},
      {"declared single-byte encoding", "<?xml version='1.0' encoding='windows-1252'?><a k='\x80'/>", true},
  };
}

// Runs every loader over every case; a loaded document is saved too, which
// the toolkit does by recursion.
void LoadThroughEveryLoader(const qvtest::TempDir& dir) {
  // The counter gives each case its own file, deep0.xml, deep1.xml and so on, so no loader can
  // pick up the file of another case.
  int n = 0;
  for (const DepthCase& c : DepthCases()) {
    SCOPED_TRACE(c.what);
    const wxString path = dir.File(wxString::Format("deep%d.xml", n++));
    ASSERT_TRUE(qvtest::WriteFile(path, c.text));
    // The text loaders take characters; bytes become characters one to one.
    const wxString text(c.text.data(), wxConvISO8859_1, c.text.size());

    wxXmlDocumentWrapper w;
    EXPECT_EQ(w.Load(path), c.loads);
    if (c.loads) EXPECT_TRUE(w.SaveAs(path + ".saved"));
    CXmlFile f;
    EXPECT_EQ(f.Load(path), c.loads ? 0 : zqn_ap_internal_framework::AP_ERROR_QV_XML_PARSE);
    CXmlFile t;
    EXPECT_EQ(t.LoadFromText(text), c.loads ? 0 : -1);
    EXPECT_EQ(CXmlDocumentHelper::Load(path, "UTF-8") != nullptr, c.loads);
    CXmlFileText ft;
    String out;
    EXPECT_EQ(ft.LoadText(path, out), c.loads);
    EXPECT_EQ(XMLJob(XMLJob::FileSource{path}).HasRoot(), c.loads);
    EXPECT_EQ(XMLJob(XMLJob::TextSource{text}).HasRoot(), c.loads);
  }
}

// Every loader refuses a document nested deeper than the bound, closed or not,
// before the toolkit builds a tree of it: its recursive save and destruction
// never meet one.
TEST(XmlDepthTest, EveryLoaderRefusesDeepDocuments) {
  qvtest::TempDir dir;
  LoadThroughEveryLoader(dir);
}

TEST(XmlDepthTest, RefusalIsLoggedWithItsReason) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("deep.xml"), Nested(100000, false)));
  LogCapture log;
  EXPECT_EQ(CXmlDocumentHelper::Load(dir.File("deep.xml"), "UTF-8"), nullptr);
  // Guards the index below. The reason is expected first and the general message of the loader
  // after it.
  ASSERT_GE(log.records.size(), 2u);
  // The number is spelled out in the expected text, so changing the depth limit means changing
  // this string too.
  EXPECT_TRUE(log.records[0].message.StartsWith("XML document nested deeper than 256 elements"))
      << log.records[0].message;
  EXPECT_TRUE(log.Has(wxLOG_Error, "Cannot load Strings from file '" + dir.File("deep.xml") + "'.",
                      "CXmlDocumentHelper::Load"));
}

// The same on a thread with a small stack, as the request workers have.
TEST(XmlDepthTest, EveryLoaderRefusesDeepDocumentsOnASmallStack) {
  qvtest::TempDir dir;
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, kSmallStack), 0);
  pthread_t thread;
  // A lambda without captures converts to the plain function pointer that pthread_create takes;
  // the directory travels through the argument. It lives on this function's stack, so the thread
  // must be joined before the function returns.
  auto body = [](void* arg) -> void* {
    LoadThroughEveryLoader(*static_cast<qvtest::TempDir*>(arg));
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, body, &dir), 0);
  // The attributes are only read while the thread is created, so they can be released before the
  // join.
  pthread_attr_destroy(&attr);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

// The loader builds, in linear time, the tree the toolkit's own loader builds:
// the same nodes, texts, line numbers and declaration, also where a text is
// split across the parser's chunks or starts with white space.
void ExpectSameTree(const wxXmlNode* want, const wxXmlNode* got) {
  // Walks both sibling lists in step and stops at the end of the shorter one; the check after the
  // loop then fails unless both ended together.
  for (; want && got; want = want->GetNext(), got = got->GetNext()) {
    ASSERT_EQ(got->GetType(), want->GetType()) << want->GetName();
    EXPECT_EQ(got->GetName(), want->GetName());
    EXPECT_EQ(got->GetContent(), want->GetContent()) << want->GetName();
    EXPECT_EQ(got->GetLineNumber(), want->GetLineNumber()) << want->GetName();
    const wxXmlAttribute* wa = want->GetAttributes();
    const wxXmlAttribute* ga = got->GetAttributes();
    for (; wa && ga; wa = wa->GetNext(), ga = ga->GetNext()) {
      EXPECT_EQ(ga->GetName(), wa->GetName());
      EXPECT_EQ(ga->GetValue(), wa->GetValue());
    }
    EXPECT_EQ(wa == nullptr, ga == nullptr) << "attribute count of " << want->GetName();
    ExpectSameTree(want->GetChildren(), got->GetChildren());
  }
  EXPECT_EQ(want == nullptr, got == nullptr) << "child count";
}

TEST(XmlLoadTest, BuildsTheToolkitsTree) {
  std::string manyAttributes = "<a";
  for (int i = 0; i < 3000; ++i) manyAttributes += " k" + std::to_string(i) + "='v" + std::to_string(i) + "'";
  manyAttributes += "/>";
  const std::string blanks(1020, ' ');
  const std::string lines = "<a>" + blanks + "\n\n  x &amp; y\n" + std::string(3000, 'z') + "&#x41;</a>";
  std::string exact = "<a>";
  // Fills the document to exactly 2048 bytes: 3 for the opening tag, 2041 letters and 4 for the
  // closing tag.
  exact += std::string(2048 - exact.size() - 4, 'q') + "</a>";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"attributes in order", manyAttributes},
      {"white space between elements", "<a>\n  <b k='1'/>\n  <c>  t  </c>\n\t<d/>\r\n</a>"},
      {"white space first in a text", "<a>\n   \n  word\n  more\n</a>"},
      {"text over chunk ends", lines},
      {"exact chunk multiple", exact},
      {"references", "<a k='&lt;&#233;&quot;'>1 &lt; 2 &#x263A; &gt;</a>"},
      {"cdata", "<a>before <![CDATA[ <raw> & ]]>   <![CDATA[]]> after\n<![CDATA[x]]>\n</a>"},
      {"comments and instructions", "<!-- top --><?app do this?><a><!--in--><?p?>t<!--x-->u</a><!--end-->"},
      {"declaration", "<?xml version='1.1' encoding=\"utf-8\" standalone='yes'?>\n<a/>"},
      {"no declaration", "<a/>"},
      {"doctype", "<!DOCTYPE a PUBLIC '-//Q//x' 'a.dtd'>\n<a/>"},
      {"internal entity left out", "<!DOCTYPE a [<!ENTITY e 'text'>]><a k='1'>x&e;y</a>"},
      {"single-byte encoding", "<?xml version='1.0' encoding='windows-1252'?><a k='\x80'>\xe9t\xe9</a>"},
  };
  // Texts that a chunk's end cuts at every place: before or after white
  // space, inside a character of several bytes, after "]" or "]]".
  std::vector<std::pair<std::string, std::string>> cut;
  for (const std::string text : {"   ]x", "  ]]x", " ]]]x", "  ]", "  ]]", "  \xc3\xa9 x", " \xe2\x98\xba", "    x"}) {
    for (std::size_t shift = 0; shift <= text.size(); ++shift) {
      const std::string head = "<a><p k='";
      // Pads the part before the text to 1024 - shift bytes, so a cut at byte 1024 falls shift
      // bytes into the text. With "   ]x" and shift 4, it lies between the bracket and the x.
      const std::string fill(1024 - shift - head.size() - 3, 'f');
      cut.emplace_back(text + " at " + std::to_string(shift), head + fill + "'/>" + text + "</a>");
      // The 1020 spaces carry the second copy to the next multiple of 1024. With the same text and
      // shift 4 it starts at byte 2045, so byte 2048 falls three bytes into it.
      cut.emplace_back(text + " twice at " + std::to_string(shift), head + fill + "'/>" + text + std::string(1020, ' ') + text + "</a>");
    }
  }
  std::vector<std::pair<const char*, std::string>> all = cases;
  // Only pointers into the strings of cut are stored, so cut must be complete before this loop and
  // must not change while the list is in use.
  for (const auto& c : cut) all.emplace_back(c.first.c_str(), c.second);
  for (const auto& c : all) {
    SCOPED_TRACE(c.first);
    wxXmlDocument want;
    wxMemoryInputStream wantIn(c.second.data(), c.second.size());
    ASSERT_TRUE(want.Load(wantIn, "UTF-8"));
    wxXmlDocument got;
    wxMemoryInputStream gotIn(c.second.data(), c.second.size());
    ASSERT_TRUE(qvxml::LoadDocument(got, gotIn, "UTF-8"));
    EXPECT_EQ(got.GetVersion(), want.GetVersion());
    EXPECT_EQ(got.GetFileEncoding(), want.GetFileEncoding());
    EXPECT_EQ(got.GetDoctype().GetFullString(), want.GetDoctype().GetFullString());
    // Comparing from the document node also covers comments and instructions outside the root
    // element.
    ExpectSameTree(want.GetDocumentNode(), got.GetDocumentNode());
  }
}

TEST(XmlDepthTest, DestroyTreeTakesDeepTrees) {
  auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "a");
  wxXmlNode* tip = root;
  for (int i = 0; i < 200000; ++i) {
    auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, "a");
    child->AddAttribute("k", "v");
    tip->AddChild(child);
    // The extra text sibling and the attribute give every level more to free than a bare chain of
    // single children would.
    tip->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "text", "t"));
    tip = child;
  }
  qvxml::DestroyTree(root);  // a recursive destruction would overflow the stack
}

}  // namespace

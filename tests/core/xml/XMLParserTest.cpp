/*
 * Fixes what XMLParser accepts, the tree it leaves behind and the events its streaming form
 * reports, mostly through tables of short texts. One helper flattens a tree and another a run of
 * callbacks into a single line, so one string comparison covers structure, order and attribute
 * values. Failing inputs are compared as well, because a failed parse leaves a partial tree or has
 * already sent events. The remaining tests cover entity decoding, stepping back in the input, the
 * nesting bound, the destruction of very large trees and the skipping of document type
 * declarations.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/xml/XMLParser.h"

namespace {

// Keeps a null text apart from an empty one. The tables depend on it: a root that never got a name
// shows as "(null)", one whose name began with a forbidden character shows as "".
std::wstring Str(const wchar_t* s) { return s ? s : L"(null)"; }

// name[attr=value,...]{run|run}(child child): the tree in one line.
std::wstring Describe(const XMLElement* e) {
  // "-" stands for no element at all, as opposed to an element without a name.
  if (!e) return L"-";
  std::wstring out = Str(e->GetName());
  if (!e->GetAttributes().empty()) {
    out += L"[";
    bool first = true;
    for (const XMLAttribute& a : e->GetAttributes()) {
      if (!first) out += L",";
      first = false;
      out += Str(a.GetName()) + L"=" + Str(a.GetValue());
    }
    out += L"]";
  }
  if (!e->GetContents().empty()) {
    out += L"{";
    bool first = true;
    // The bar between runs shows where child elements or processing instructions split the text:
    // a"x<b/>" style content gives two runs, not one joined text.
    for (const XMLContent& c : e->GetContents()) {
      if (!first) out += L"|";
      first = false;
      out += c.GetText();
    }
    out += L"}";
  }
  if (e->GetFirstChild()) {
    out += L"(";
    for (const XMLElement* c = e->GetFirstChild(); c; c = c->GetNextSibling()) {
      if (c != e->GetFirstChild()) out += L" ";
      // Recurses once per level, which suits the short table texts; the tests with very deep trees
      // walk the links in a loop instead.
      out += Describe(c);
    }
    out += L")";
  }
  return out;
}

// The tree is given for failing rows too, since what remains after a failure is part of the
// expected behaviour.
struct ParseCase {
  const wchar_t* text;
  bool ok;
  const wchar_t* tree;  // Describe() of the root afterwards
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, ResultAndTree) {
  const ParseCase& c = GetParam();
  XMLParser parser;
  EXPECT_EQ(parser.Parse(c.text, 1), c.ok ? XML_PARSE_OK : XML_PARSE_FAILED) << c.text;
  EXPECT_EQ(Describe(parser.GetRoot()), c.tree) << c.text;
}

// An end tag closes the open element whatever its name, so <a></b> succeeds, and parsing ends with
// the root, so the second element of <a/><b/> is not looked at. Attributes join the element as
// soon as they are read: the unterminated x='open/> fails, yet x=open/> stays on the root. A name
// may begin with a star, colon or underscore, but not with a hyphen, dot or caret. Blank text
// between child elements is dropped, while blanks that are an element's entire content are kept.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseTable,
    ::testing::Values(
        ParseCase{L"<a x='1' y=two/>", true, L"a[x=1,y=two]"},
        ParseCase{L"<a x = 'a &lt; b' y=\"&#65;\" z='&Amp;' q='&quot;&apos;&gt;&amp;amp;'/>", true,
                  L"a[x=a < b,y=&#65;,z=&Amp;,q=\"'>&amp;]"},
        // A run is the text as written: its leading blanks and its quote
        // marks stay; blanks that are all of an element's content are its text.
        ParseCase{L"<a>  hi there  </a>", true, L"a{  hi there  }"},
        ParseCase{L"<a>1 &amp; 2</a>", true, L"a{1 &amp; 2}"},
        ParseCase{L"<a>'q' r</a>", true, L"a{'q' r}"},
        ParseCase{L"<a>\t\n 4</a>", true, L"a{\t\n 4}"},
        ParseCase{L"<a> </a>", true, L"a{ }"},
        ParseCase{L"<a><!-- c -->\n</a>", true, L"a{\n}"},
        ParseCase{L"<a>\"x<b/>\"</a>", true, L"a{\"x|\"}(b)"},
        ParseCase{L"<a>\"open <b/> y</a>", true, L"a{\"open | y}(b)"},
        ParseCase{L"<a> <!-x</a>", true, L"a{ <!-x}"},
        ParseCase{L"<a>1<?p?>2</a>", true, L"a{1|<?p?>2}"},
        // A byte-order mark ahead of the document is none of its text.
        ParseCase{L"\uFEFF<?xml version=\"1.0\"?><a>v</a>", true, L"a{v}"},
        ParseCase{L"<a>\uFEFFv</a>", true, L"a{\uFEFFv}"},
        ParseCase{L"<a>line\n  two\n</a>", true, L"a{line\n  two\n}"},
        ParseCase{L"<a><b/>x<c/></a>", true, L"a{x}(b c)"},
        ParseCase{L"<a>\n  <b/>\n  <c></c>\n</a>", true, L"a(b c)"},
        ParseCase{L"<a></b>", true, L"a"},
        ParseCase{L"<a b/>", false, L"a"},
        ParseCase{L"<a x='1' x='2'/>", true, L"a[x=1,x=2]"},
        ParseCase{L"<!-- c --><a/>", false, L"(null)"},
        ParseCase{L"<a><!-- dropped - really --><b/></a>", true, L"a(b)"},
        ParseCase{L"<a><!-- bad -- ><b/></a>", false, L"a"},
        ParseCase{L"<?xml version=\"1.0\"?>\n<a/>", true, L"a"},
        ParseCase{L"<?xml version=\"1.0\"?><?x?><a/>", false, L"(null)"},
        ParseCase{L"<!DOCTYPE a [ <!ELEMENT a b> x \"]\" ]>\n<a/>", true, L"a"},
        ParseCase{L"<!DOCTYPE a [ ]><?pi?><a/>", false, L"(null)"},
        ParseCase{L"<!DOCTYPE a>\n<a/>", false, L"(null)"},
        ParseCase{L"<a><![CDATA[x]]></a>", true, L"a{<![CDATA[x]]>}"},
        ParseCase{L"<a/><b/>", true, L"a"},
        ParseCase{L"", false, L"(null)"},
        ParseCase{L"   ", false, L"(null)"},
        ParseCase{L"<a x='say \"hi\"' y=\"it's\"/>", true, L"a[x=say \"hi\",y=it's]"},
        ParseCase{L"<a x='open/>", false, L"a[x=open/>]"},
        ParseCase{L"<a-b.c:d^e_f*g/>", true, L"a-b.c:d^e_f*g"},
        ParseCase{L"<*:_/>", true, L"*:_"},
        ParseCase{L"<-a/>", false, L""},
        ParseCase{L"<.a/>", false, L""},
        ParseCase{L"<^a/>", false, L""},
        ParseCase{L"<a>text", false, L"a"},
        ParseCase{L"<a><b>", false, L"a"},
        // A failing child is dropped with what it held; completed ones stay.
        ParseCase{L"<a><b/><c><d/><e x/></c></a>", false, L"a(b)"},
        ParseCase{L"<a><b><d/></b><c>", false, L"a(b(d))"},
        ParseCase{L"<a x=1 y=2>t</a>", true, L"a[x=1,y=2]{t}"},
        ParseCase{L"<a\u00e9/>", false, L"a"},
        ParseCase{L"<a>\u00e9\u20ac\U0001D11E</a>", true, L"a{\u00e9\u20ac\U0001D11E}"}));

// The streaming parse: each start tag as "depth:name[attr=value,...]@ancestors",
// each completed element as ")depth", then "=ok" or "=failed".
std::wstring Stream(const wchar_t* text, std::int32_t decode) {
  std::wstring out;
  XMLParser parser;
  // The callbacks run during this call and append to out, so the events sent before a failure stay
  // in the string ahead of "=failed".
  const std::int32_t result = parser.ParseStream(
      text, decode,
      [&](const XMLElement& e, std::size_t depth, const std::vector<std::wstring>& ancestors) {
        out += std::to_wstring(depth) + L":" + Str(e.GetName());
        if (!e.GetAttributes().empty()) {
          out += L"[";
          // The loop variable is a reference into the vector, so comparing its address with that
          // of back() finds the last attribute, which gets no comma.
          for (const XMLAttribute& a : e.GetAttributes())
            out += Str(a.GetName()) + L"=" + Str(a.GetValue()) + (&a == &e.GetAttributes().back() ? L"" : L",");
          out += L"]";
        }
        if (!ancestors.empty()) {
          out += L"@";
          // The ancestors run from the root inwards and leave out the element itself: 2:d@r/c is a
          // d inside c inside r.
          for (const std::wstring& n : ancestors) out += n + (&n == &ancestors.back() ? L"" : L"/");
        }
        out += L" ";
        // Returning false ends the parse as failed. For <r><stop/><b/></r> the events are 0:r and
        // 1:stop@r, with no end event for stop and nothing for b.
        return !e.NameIs(L"stop");
      },
      [&](std::size_t depth) { out += L")" + std::to_wstring(depth) + L" "; });
  return out + (result == XML_PARSE_OK ? L"=ok" : L"=failed");
}

struct StreamCase {
  const wchar_t* text;
  // Passed on as the parser's decode argument: 0 leaves attribute values as written, 1 decodes the
  // named entities, and kDecodeReferences decodes numeric character references as well.
  std::int32_t decode;
  const wchar_t* events;
};

class StreamTable : public ::testing::TestWithParam<StreamCase> {};

// Elements, attributes, decoding and failures as the tree parse has them.
TEST_P(StreamTable, EventsInDocumentOrder) {
  const StreamCase& c = GetParam();
  EXPECT_EQ(Stream(c.text, c.decode), c.events) << c.text;
}

// An element is announced once its whole start tag has been read, so <d x/>, which has an
// attribute without a value, sends no event. Events already sent cannot be taken back: in
// <r><b><c/></b><d x/></r> b and c are reported in full before the failure. Three rows run the
// same attributes through the three decode settings; &amp;#66; becomes &#66; and is not decoded a
// second time.
INSTANTIATE_TEST_SUITE_P(
    Grammar, StreamTable,
    ::testing::Values(
        StreamCase{L"<a x='1' y=two/>", 1, L"0:a[x=1,y=two] )0 =ok"},
        StreamCase{L"<r><b k=\"v\"/><c>text<d/>more</c>\n  <e></e></r>", 1, L"0:r 1:b[k=v]@r )1 1:c@r 2:d@r/c )2 )1 1:e@r )1 )0 =ok"},
        StreamCase{L"<r a='&lt;&#65;&amp;#66;&#x43;&bogus;&' b='&#0;&#xD800;'/>", 0, L"0:r[a=&lt;&#65;&amp;#66;&#x43;&bogus;&,b=&#0;&#xD800;] )0 =ok"},
        StreamCase{L"<r a='&lt;&#65;&amp;#66;&#x43;&bogus;&' b='&#0;&#xD800;'/>", 1, L"0:r[a=<&#65;&#66;&#x43;&bogus;&,b=&#0;&#xD800;] )0 =ok"},
        StreamCase{L"<r a='&lt;&#65;&amp;#66;&#x43;&bogus;&' b='&#0;&#xD800;'/>", XMLParser::kDecodeReferences, L"0:r[a=<A&#66;C&bogus;&,b=&#0;&#xD800;] )0 =ok"},
        StreamCase{L"\uFEFF<?xml version=\"1.0\"?>\n<!-- c -->", 1, L"=failed"},
        StreamCase{L"\uFEFF<?xml version=\"1.0\"?>\n<r><!-- c --><b/><?pi x?><c/></r>", 1, L"0:r 1:b@r )1 1:c@r )1 )0 =ok"},
        StreamCase{L"<!DOCTYPE r [ <!ELEMENT r (b)*> <!ATTLIST b x CDATA #IMPLIED> ]>\n<r><b x='1'/></r>", 1, L"0:r 1:b[x=1]@r )1 )0 =ok"},
        StreamCase{L"<!DOCTYPE r SYSTEM \"x\"><r/>", 1, L"=failed"},
        StreamCase{L"<r><!ENTITY x \"y\"><b/></r>", 1, L"0:r 1:b@r )1 )0 =ok"},
        StreamCase{L"<r><![CDATA[<b/>]]><c/></r>", 1, L"0:r 1:b@r )1 1:c@r )1 )0 =ok"},
        StreamCase{L"<r><b><c x='1'/></b><d><e></e></d></r>", 1, L"0:r 1:b@r 2:c[x=1]@r/b )2 )1 1:d@r 2:e@r/d )2 )1 )0 =ok"},
        StreamCase{L"<r><b><c/></b><d x/></r>", 1, L"0:r 1:b@r 2:c@r/b )2 )1 =failed"},
        StreamCase{L"<r><b><c/></b><d x='unterminated/></r>", 1, L"0:r 1:b@r 2:c@r/b )2 )1 =failed"},
        StreamCase{L"<r><b><!-- bad -- ></b></r>", 1, L"0:r 1:b@r =failed"},
        StreamCase{L"<r><b></c></r>", 1, L"0:r 1:b@r )1 )0 =ok"},
        StreamCase{L"<r><b>", 1, L"0:r 1:b@r =failed"},
        StreamCase{L"<r>text", 1, L"0:r =failed"},
        StreamCase{L"<r/><s/>", 1, L"0:r )0 =ok"},
        StreamCase{L"<r><stop/><b/></r>", 1, L"0:r 1:stop@r =failed"},
        StreamCase{L"<r x = \"1\"\ty\n=\r'2' z=3 ></r>", 1, L"0:r[x=1,y=2,z=3] )0 =ok"},
        StreamCase{L"<r a-b.c:d^e_f*g='1'><*:_/><-a/></r>", 1, L"0:r[a-b.c:d^e_f*g=1] 1:*:_@r )1 =failed"},
        StreamCase{L"<r><b x='\u00e9\u20ac\U0001D11E' \u00e9='1'/></r>", 1, L"0:r =failed"},
        StreamCase{L"<r x='a\"b' y=\"c'd\" x='dup'/>", 1, L"0:r[x=a\"b,y=c'd,x=dup] )0 =ok"},
        StreamCase{L"<r><b/ ><c / ></r>", 1, L"0:r 1:b@r )1 1:c@r )1 )0 =ok"},
        StreamCase{L"<r><b>  </b><c> <d/> </c>x < y</r>", 1, L"0:r 1:b@r )1 1:c@r 2:d@r/c )2 )1 =failed"},
        StreamCase{L"<r>1<?p?>2<!-x3<!D4<!E5<!A6</r>", 1, L"0:r =failed"},
        StreamCase{L"<r><!DOCTYPE x><b/></r>", 1, L"0:r 1:b@r )1 )0 =ok"},
        StreamCase{L"<r><!ELEMENT x><b/></r>", 1, L"0:r 1:b@r )1 )0 =ok"},
        StreamCase{L"<r><?pi <b/>", 1, L"0:r =failed"},
        StreamCase{L"<r><!-- x <b/> --></r>", 1, L"0:r =failed"},
        StreamCase{L"<r =''/>", 1, L"=failed"},
        StreamCase{L"<r x=/>", 1, L"0:r[x=/] =failed"},
        StreamCase{L"<r x='1'y='2'/>", 1, L"0:r[x=1,y=2] )0 =ok"},
        StreamCase{L"</r>", 1, L"=failed"},
        StreamCase{L"", 1, L"=failed"},
        StreamCase{L" \t\n", 1, L"=failed"}));

TEST(XMLParserTest, DecodeFlagOffKeepsEntities) {
  XMLParser parser;
  // With decoding off even the predefined entities stay as written, so a caller passing 0 has to
  // decode the values itself.
  ASSERT_EQ(parser.Parse(L"<a x='&lt;&amp;'/>", 0), XML_PARSE_OK);
  EXPECT_EQ(Describe(parser.GetRoot()), L"a[x=&lt;&amp;]");
}

TEST(XMLParserTest, TreeLinksAndAttributeLookup) {
  XMLParser parser;
  ASSERT_EQ(parser.Parse(String(L"<r id='7' e=''><c n='1'/><c n='2'><g/></c></r>"), 1), XML_PARSE_OK);
  XMLElement* root = parser.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetParent(), nullptr);
  XMLElement* c1 = root->GetFirstChild();
  ASSERT_NE(c1, nullptr);
  XMLElement* c2 = c1->GetNextSibling();
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->GetNextSibling(), nullptr);
  EXPECT_EQ(c1->GetParent(), root);
  EXPECT_EQ(c2->GetFirstChild()->GetParent(), c2);

  // The preset text tells the outcomes apart: an attribute found with an empty value overwrites
  // it, while a missing one returns false and leaves it alone.
  String value = "untouched";
  EXPECT_TRUE(root->GetAttribute(L"id", value));
  EXPECT_EQ(value, "7");
  EXPECT_TRUE(root->GetAttribute(String("e"), value));
  EXPECT_EQ(value, "");
  value = "untouched";
  EXPECT_FALSE(root->GetAttribute(L"missing", value));
  EXPECT_EQ(value, "untouched");
  EXPECT_TRUE(c2->GetAttribute(L"n", value));
  EXPECT_EQ(value, "2");
  // Names are compared with case, so c and C are different elements.
  EXPECT_TRUE(c2->NameIs(L"c"));
  EXPECT_FALSE(c2->NameIs(L"C"));
}

TEST(XMLParserTest, NullValuesAndNamesAreNotMatched) {
  XMLElement e;
  EXPECT_EQ(e.GetName(), nullptr);
  // An attribute without a name is stored, but no lookup finds it; an empty name does not match a
  // null one.
  e.AddAttribute(nullptr, L"v");
  e.AddAttribute(L"k", nullptr);
  String out = "x";
  EXPECT_TRUE(e.GetAttribute(L"k", out));
  EXPECT_EQ(out, "");  // a null value reads as empty
  EXPECT_FALSE(e.GetAttribute(L"", out));
  EXPECT_FALSE(e.GetAttributes()[0].NameIs(L""));
}

TEST(XMLParserTest, InputStreamEndAndStepBack) {
  // A read at the end counts as a step, so stepping back undoes it like any other. Four reads move
  // the position from 0 to 4 and two steps back leave it at 2, the end. The next read moves it to
  // 3, and two more steps back reach 1, where b stands. Code that looks one character ahead can
  // therefore step back without checking for the end.
  XMLInputStream in(L"ab");
  EXPECT_EQ(in.GetChar(), 'a');
  EXPECT_EQ(in.GetChar(), 'b');
  EXPECT_EQ(in.GetChar(), -1);
  EXPECT_EQ(in.GetChar(), -1);
  in.UngetChar();
  in.UngetChar();
  EXPECT_EQ(in.GetChar(), -1);  // back at the end, not before it
  in.UngetChar();
  in.UngetChar();
  EXPECT_EQ(in.GetChar(), 'b');
  // A null text behaves like an empty one.
  XMLInputStream none(nullptr);
  EXPECT_EQ(none.GetChar(), -1);
}

TEST(XMLParserTest, TextStopsAtFirstZeroCharacter) {
  // The array holds more characters after the zero, an unclosed <b, which would matter if they
  // were read.
  const wchar_t text[] = L"<a/>\0<b";
  XMLParser parser;
  EXPECT_EQ(parser.Parse(text, 1), XML_PARSE_OK);
  // The length 10 keeps the zero character and what follows in the string, but c_str() hands over
  // a bare pointer. The parser sees <a>x, finds no end tag and fails; the pending text x is not on
  // the root afterwards.
  std::wstring withZero(L"<a>x\0y</a>", 10);
  EXPECT_EQ(parser.Parse(withZero.c_str(), 1), XML_PARSE_FAILED);
  EXPECT_EQ(Describe(parser.GetRoot()), L"a");
}

TEST(XMLParserTest, NoCharacterReadsAsTheEnd) {
  std::wstring text = L"<a>x";
  // Cast to wchar_t, this is the same -1 that GetChar returns at the end of the input. It must
  // still count as text, so the value alone cannot serve as the end mark.
  text += static_cast<wchar_t>(-1);
  text += L"y</a>";
  XMLParser parser;
  ASSERT_EQ(parser.Parse(text.c_str(), 1), XML_PARSE_OK);
  ASSERT_EQ(parser.GetRoot()->GetContents().size(), 1u);
  // Three characters from index 3 are x, the special one and y, all in a single run.
  EXPECT_EQ(std::wstring(parser.GetRoot()->GetContents()[0].GetText()), text.substr(3, 3));
}

TEST(XMLParserTest, SecondParseReplacesTheTree) {
  XMLParser parser;
  ASSERT_EQ(parser.Parse(L"<a><b/></a>", 1), XML_PARSE_OK);
  // The parser can be used again without a reset, and nothing of the first tree shows in the
  // second.
  ASSERT_EQ(parser.Parse(L"<z/>", 1), XML_PARSE_OK);
  EXPECT_EQ(Describe(parser.GetRoot()), L"z");
}

TEST(XMLParserTest, DecodeXmlEntitiesLeftToRight) {
  // The lone ampersands stay, &lt; becomes <, and &amp; becomes an ampersand whose following "lt;"
  // is plain text. Decoding &amp; in a pass of its own before the others would turn that part into
  // < as well.
  EXPECT_EQ(DecodeXmlEntities(L"&&lt;&amp;lt;&"), L"&<&lt;&");
  // Without the closing semicolon it is no entity and stays as written.
  EXPECT_EQ(DecodeXmlEntities(L"&quot"), L"&quot");
  EXPECT_EQ(DecodeXmlEntities(L"&LT;"), L"&LT;");
  // Character references stay as written unless asked for.
  EXPECT_EQ(DecodeXmlEntities(L"&#65;&#x42;"), L"&#65;&#x42;");
}

TEST(XMLParserTest, ReferencesAreDecodedInOnePass) {
  // References that name no usable character stay as written: zero, the surrogate D800, and
  // numbers above 10FFFF, the last Unicode code point. So do those without digits or without a
  // semicolon.
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"&#65;&#x42;&#X43;", L"ABC"},
               {L"&amp;#65;", L"&#65;"},        // what an entity leaves is not read again
               {L"&#38;#65;", L"&#65;"},        // nor what a reference leaves
               {L"&#x9;&#10;", L"\t\n"},
               {L"&#0;&#xD800;&#x110000;&#;&#x;&#65", L"&#0;&#xD800;&#x110000;&#;&#x;&#65"},
               {L"&#123456789;", L"&#123456789;"}};
  // The second argument asks for numeric references too; the previous test leaves it out.
  for (const auto& c : cases) EXPECT_EQ(DecodeXmlEntities(c.in, true), c.out) << c.in;
  XMLParser parser;
  // The same value is parsed under two settings. Here &#66; becomes B, while the &#65; left by
  // &amp; stays; under setting 1 below, both remain in their written form.
  ASSERT_EQ(parser.Parse(L"<a v=\"&amp;#65;&#66;\"/>", XMLParser::kDecodeReferences), XML_PARSE_OK);
  EXPECT_STREQ(parser.GetRoot()->GetAttributes()[0].GetValue(), L"&#65;B");
  ASSERT_EQ(parser.Parse(L"<a v=\"&amp;#65;&#66;\"/>", 1), XML_PARSE_OK);
  EXPECT_STREQ(parser.GetRoot()->GetAttributes()[0].GetValue(), L"&#65;&#66;");
}

// ---------------------------------------------------------------- hostile input

TEST(XMLParserTest, NestingIsBoundedWithoutRecursion) {
  // Builds depth start tags followed by as many end tags, so each element has exactly one child
  // except the innermost, which has none.
  auto nested = [](std::size_t depth) {
    std::wstring text;
    for (std::size_t i = 0; i < depth; ++i) text += L"<a>";
    for (std::size_t i = 0; i < depth; ++i) text += L"</a>";
    return text;
  };
  XMLParser parser;
  // A document exactly at the bound must pass and one level more must fail, which pins the limit
  // from both sides.
  EXPECT_EQ(parser.Parse(nested(XMLParser::kMaxDepth).c_str(), 1), XML_PARSE_OK);
  std::size_t depth = 0;
  // Following first children counts the levels, so the tree is known to hold them all and not just
  // to have parsed.
  for (XMLElement* e = parser.GetRoot(); e; e = e->GetFirstChild()) ++depth;
  EXPECT_EQ(depth, XMLParser::kMaxDepth);

  EXPECT_EQ(parser.Parse(nested(XMLParser::kMaxDepth + 1).c_str(), 1), XML_PARSE_FAILED);
  // Far beyond the bound, and unclosed: fails at the bound, keeps the root.
  std::wstring deep;
  for (int i = 0; i < 200000; ++i) deep += L"<a>";
  EXPECT_EQ(parser.Parse(deep.c_str(), 1), XML_PARSE_FAILED);
  ASSERT_NE(parser.GetRoot(), nullptr);
  // No child was completed before the failure, so the root is left without any.
  EXPECT_EQ(parser.GetRoot()->GetFirstChild(), nullptr);
}

TEST(XMLParserTest, ManySiblingsParseAndDestroy) {
  // Enough siblings that a destructor calling itself for each next sibling would need 200000
  // nested calls and could exhaust the stack.
  const int count = 200000;
  std::wstring text = L"<r>";
  for (int i = 0; i < count; ++i) text += L"<b/>";
  text += L"</r>";
  {
    XMLParser parser;
    ASSERT_EQ(parser.Parse(text.c_str(), 1), XML_PARSE_OK);
    int n = 0;
    // Counting along the sibling links shows that no element was lost before the chain is
    // destroyed.
    for (XMLElement* c = parser.GetRoot()->GetFirstChild(); c; c = c->GetNextSibling()) ++n;
    EXPECT_EQ(n, count);
  }  // the parser destroys the sibling chain here
}

TEST(XMLParserTest, DeepTreeBuiltByHandIsDestroyedIteratively) {
  auto root = std::make_unique<XMLElement>();
  XMLElement* tip = root.get();
  for (int i = 0; i < 200000; ++i) {
    auto child = std::make_unique<XMLElement>();
    // The raw pointer has to be taken before the move below, which leaves child empty; the tree
    // then owns the element.
    XMLElement* next = child.get();
    tip->AddChild(std::move(child));
    // With a second child at each level, destruction has to deal with child links and sibling
    // links together; a loop over just one kind would not be enough.
    tip->AddChild(std::make_unique<XMLElement>());  // a sibling at every level
    tip = next;
  }
  root.reset();
  // Getting here is the check: running out of stack in the reset would end the whole test program.
  SUCCEED();
}

struct DoctypeCase {
  const wchar_t* text;
  // Tells whether the document as a whole parses, not whether the declarations in it are well
  // formed.
  bool ok;
};

class DoctypeSkip : public ::testing::TestWithParam<DoctypeCase> {};

// Characters that start no token (such as '(' '#' '|' '%' ',') do not stall
// the skip: it always reaches the subset's end or the end of the input.
TEST_P(DoctypeSkip, AlwaysMovesForward) {
  // A skip that consumed nothing on some character would show up as a hang here, not as a failed
  // comparison.
  XMLParser parser;
  EXPECT_EQ(parser.Parse(GetParam().text, 1), GetParam().ok ? XML_PARSE_OK : XML_PARSE_FAILED)
      << GetParam().text;
}

// The first two rows close the subset and go on to a root element, so the skip must stop in the
// right place. Declarations are passed over without being checked: <!ELEMENT (a,b)> has no element
// name and is accepted. The other rows break off inside the declaration, so the skip runs into the
// end of the input and the parse fails.
INSTANTIATE_TEST_SUITE_P(
    HostileSubsets, DoctypeSkip,
    ::testing::Values(
        DoctypeCase{L"<!DOCTYPE r [\n<!ELEMENT r (#PCDATA|b)*>\n<!ELEMENT b EMPTY>\n"
                    L"<!ATTLIST b x CDATA #IMPLIED>\n<!ENTITY % p \"v\">\n]>\n<r><b x='1'/></r>",
                    true},
        DoctypeCase{L"<!DOCTYPE r [ <!ELEMENT (a,b)> ]><r/>", true},
        DoctypeCase{L"<!DOCTYPE r [ ( ( (", false},
        DoctypeCase{L"<!DOCTYPE r [ <!ELEMENT r (a|b", false},
        DoctypeCase{L"<!DOCTYPE r [ <!ELEMENT ( ) ", false},
        DoctypeCase{L"<!DOCTYPE r [ &#%;,|?", false},
        DoctypeCase{L"<!DOCTYPE (", false},
        DoctypeCase{L"<!DOCTYPE", false}));

TEST(XMLParserTest, StepOperationsWithoutAParseFail) {
  // No text has been given to this parser, so the step methods have no input to work on and must
  // cope with that.
  XMLParser parser;
  XMLElement e;
  bool open = true;
  EXPECT_EQ(parser.ParseStartTag(&e, open), XML_PARSE_FAILED);
  EXPECT_EQ(parser.ParseEndTag(), XML_PARSE_FAILED);
  // The skip reports success although there is nothing to skip, unlike the two tag steps above,
  // which need a tag to be there.
  EXPECT_EQ(parser.SkipElementDeclaration(), XML_PARSE_OK);
}

}  // namespace

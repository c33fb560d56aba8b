// UI automation's window-free parts: the request block read within its
// fields, the control path's split, the answer files' place and form.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include <wx/filename.h>

#include "quillset/ui/jobview/AutomationRequest.h"
#include "tests/support/TestEnv.h"

using namespace qvauto;

namespace {

std::string U(const String& s) { return std::string(s.utf8_str()); }

std::vector<uint8_t> Block(int32_t op, uint8_t keep, const std::string& path, const std::string& answer,
                           const std::string& value, bool terminate = true) {
  std::vector<uint8_t> b(kValueAt, 0);
  const uint32_t u = static_cast<uint32_t>(op);
  for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
  b[kKeepAnswerAt] = keep;
  std::memcpy(&b[kControlPathAt], path.data(), std::min(path.size(), kControlPathSize));
  std::memcpy(&b[kAnswerPathAt], answer.data(), std::min(answer.size(), kAnswerPathSize));
  b.insert(b.end(), value.begin(), value.end());
  if (terminate) b.push_back(0);
  return b;
}

}  // namespace

TEST(AutomationRequest, FieldsAreReadAtTheirOffsetsUpToTheirZero) {
  const std::vector<uint8_t> b = Block(2, 1, "Layout!!Duplex:", "answer.xml", "Long Edge");
  Request r;
  ASSERT_TRUE(ParseRequest(b.data(), b.size(), r));
  EXPECT_EQ(r.operation, 2);
  EXPECT_TRUE(r.keepAnswerFile);
  EXPECT_EQ(U(r.controlPath), "Layout!!Duplex:");
  EXPECT_EQ(U(r.answerPath), "answer.xml");
  EXPECT_EQ(U(r.value), "Long Edge");

  const std::vector<uint8_t> minus = Block(-1, 0, "", "", "", false);
  ASSERT_TRUE(ParseRequest(minus.data(), minus.size(), r)) << "a block of exactly its fixed part";
  EXPECT_EQ(r.operation, -1) << "little-endian, signed";
  EXPECT_FALSE(r.keepAnswerFile);
  EXPECT_TRUE(r.value.empty());
}

TEST(AutomationRequest, ShortBlocksAreRefusedAndFullFieldsStayInside) {
  const std::vector<uint8_t> b = Block(1, 0, "a", "b", "c");
  Request r;
  for (size_t n : {size_t(0), size_t(4), size_t(260), kValueAt - 1}) EXPECT_FALSE(ParseRequest(b.data(), n, r)) << n;
  EXPECT_FALSE(ParseRequest(nullptr, 600, r));
  // Fields without a zero end at their field; the value at the block's end.
  std::vector<uint8_t> full(kValueAt + 3, 'x');
  full[0] = 1;
  full[1] = full[2] = full[3] = 0;
  ASSERT_TRUE(ParseRequest(full.data(), full.size(), r));
  EXPECT_EQ(r.controlPath.length(), kControlPathSize);
  EXPECT_EQ(r.answerPath.length(), kAnswerPathSize);
  EXPECT_EQ(U(r.value), "xxx");
}

TEST(AutomationRequest, TheControlPathSplitsAtItsFirstTwoMarks) {
  struct Case {
    const char* path;
    const char* group;
    const char* sub;
    const char* label;
  } cases[] = {
      {"Layout!Sides!Duplex:", "Layout", "Sides", "Duplex:"},
      {"Layout", "Layout", "", ""},
      {"Layout!Sides", "Layout", "Sides", ""},
      {"Layout!!Duplex:", "Layout", "", "Duplex:"},
      {"a!b!c!d", "a", "b", "c!d"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    const ControlPath p = SplitControlPath(wxString::FromUTF8(c.path));
    EXPECT_EQ(U(p.group), c.group) << c.path;
    EXPECT_EQ(U(p.subGroup), c.sub) << c.path;
    EXPECT_EQ(U(p.label), c.label) << c.path;
  }
  EXPECT_EQ(U(LabelKey(L"Duplex:")), "Duplex");
  EXPECT_EQ(U(LabelKey(L"a:b::")), "ab");
}

TEST(AutomationAnswers, OnlyAPlainNameInThePrivateFolder) {
  qvtest::TempDir dir;
  const String data = dir.Path();
  EXPECT_TRUE(ResolveAnswerPath(data, L"../answer.xml").empty());
  EXPECT_TRUE(ResolveAnswerPath(data, L"/tmp/answer.xml").empty());
  EXPECT_TRUE(ResolveAnswerPath(data, L"sub/answer.xml").empty());
  EXPECT_TRUE(ResolveAnswerPath(data, L"..").empty());
  EXPECT_TRUE(ResolveAnswerPath(data, L"").empty());
  EXPECT_TRUE(ResolveAnswerPath(L"", L"answer.xml").empty()) << "no user data folder: nowhere";
  EXPECT_FALSE(wxFileName::DirExists(data + "/Automation")) << "refused names make no folder";
  const String path = ResolveAnswerPath(data, L"answer.xml");
  EXPECT_EQ(U(path), U(data + "/Automation/answer.xml"));
  struct stat st {};
  ASSERT_EQ(stat((data + "/Automation").utf8_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A link in the folder's place is not followed.
  qvtest::TempDir other;
  qvtest::TempDir linked;
  ASSERT_EQ(symlink(other.Path().utf8_str(), (linked.Path() + "/Automation").utf8_str()), 0);
  EXPECT_TRUE(ResolveAnswerPath(linked.Path(), L"answer.xml").empty());
}

TEST(AutomationAnswers, ErrorsAndElementsAccumulateUnderOneRoot) {
  qvtest::TempDir dir;
  const String path = dir.File("answer.xml");
  ASSERT_TRUE(WriteErrorAnswer(path, L"Color Mode"));
  {
    AnswerDocument doc(path);
    wxXmlNode* g = doc.AddElement(doc.Root(), {{L"Name", L"Layout"}, {L"Key", L"KDLayout"}});
    doc.AddElement(g, {{L"Name", L"Duplex:"}, {L"Key", L""}, {L"CurrentSelection", L"A & \"B\""}});
    ASSERT_TRUE(doc.Save());
  }
  const std::string text = qvtest::ReadFile(path);
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<QVResultData>\n"
            "  <Error>Sorry! Unable to find the control:-Color Mode</Error>\n"
            "  <UIElement Name=\"Layout\" Key=\"KDLayout\">\n"
            "    <UIElement Name=\"Duplex:\" Key=\"\" CurrentSelection=\"A &amp; &quot;B&quot;\"/>\n"
            "  </UIElement>\n"
            "</QVResultData>\n");
}

TEST(AutomationAnswers, AnotherRootIsKeptAndAFileOfNoXmlIsReplaced) {
  qvtest::TempDir dir;
  const String path = dir.File("answer.xml");
  qvtest::WriteFile(path, "<?xml version=\"1.0\"?>\n<Other/>\n");
  ASSERT_TRUE(WriteErrorAnswer(path, L"X"));
  EXPECT_NE(qvtest::ReadFile(path).find("<Other>\n  <Error>"), std::string::npos) << qvtest::ReadFile(path);
  qvtest::WriteFile(path, "not xml at all");
  ASSERT_TRUE(WriteErrorAnswer(path, L"Y"));
  EXPECT_NE(qvtest::ReadFile(path).find("<QVResultData>\n  <Error>Sorry! Unable to find the control:-Y</Error>"),
            std::string::npos);
  // Nested deeper than any document is read: replaced like any other.
  std::string deep = "<QVResultData>";
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  deep += "</QVResultData>";
  qvtest::WriteFile(path, deep);
  ASSERT_TRUE(WriteErrorAnswer(path, L"W"));
  EXPECT_EQ(qvtest::ReadFile(path).find("<a>"), std::string::npos);
  EXPECT_NE(qvtest::ReadFile(path).find("Unable to find the control:-W"), std::string::npos);
  EXPECT_FALSE(WriteErrorAnswer(dir.File("no/such/folder.xml"), L"Z")) << "an answer that cannot be saved";
  EXPECT_FALSE(WriteErrorAnswer(L"", L"Z"));
}

TEST(AutomationAnswers, AGroupListingStartsWithAnEmptyElement) {
  qvtest::TempDir dir;
  const String path = dir.File("group.xml");
  AnswerDocument doc(path);
  wxXmlNode* g = doc.AddElement(doc.Root(), {{L"Name", L"Layout"}, {L"Key", L"KDLayout"}});
  doc.AddElement(g, {});
  wxXmlNode* s = doc.AddElement(g, {{L"Name", L"Duplex"}, {L"Key", L"*ZQDuplex"}, {L"DefaultValue", L"Off"}});
  doc.AddElement(s, {{L"Name", L"Off"}, {L"Key", L"None"}}, L"Option");
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(qvtest::ReadFile(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<QVResultData>\n"
            "  <UIElement Name=\"Layout\" Key=\"KDLayout\">\n"
            "    <UIElement/>\n"
            "    <UIElement Name=\"Duplex\" Key=\"*ZQDuplex\" DefaultValue=\"Off\">\n"
            "      <Option Name=\"Off\" Key=\"None\"/>\n"
            "    </UIElement>\n"
            "  </UIElement>\n"
            "</QVResultData>\n");
}

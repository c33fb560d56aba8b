// Models loaded on several threads at once, from a process that has loaded
// none before: the tables every model shares are made once and only read.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "platform/text/CodePage.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "tests/quillset/Qvcc/ZQClasses/AfterLoadState.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

// Every setting of a loaded model with its group, flags and key text.
std::string Signature(ZQControlInfo& m) {
  std::vector<String> keys;
  m.GetAllKeys(keys, true);
  std::string out;
  for (const String& k : keys) {
    const ZQControl* c = m.FindControl(k);
    if (!c) continue;
    out += String(k + "|" + c->GetGroupName() + "|" + c->GetSubGroupName() + "|" + c->GetFlagWords() + "|" +
                  c->GetKeyText() + "\n")
               .ToStdString();
    if (const ZQOptionControl* o = c->AsOptionControl())
      for (const ZQOption* option : o->GetOptions())
        out += String(" " + option->GetKeyword() + "/" + option->GetDisplayText() + "\n").ToStdString();
  }
  std::vector<StringPair> standards;
  m.GetPressStandards("*ZQSimulation", standards);
  for (const StringPair& p : standards) out += String(p.key + "~" + p.value + "\n").ToStdString();
  for (const StringPair& p : m.m_szLocStrings) out += String(p.key + "=" + p.value + "\n").ToStdString();
  for (const ZQGroupControl::Group& g : m.GetGroupControl()->GetGroups())
    out += String(g.name.str() + "/" + g.title.str() + "\n").ToStdString();
  return out;
}

// Gives every group of the model a title of its own; true when the model
// then answers with those titles.
bool Retitle(ZQControlInfo& m, int thread) {
  ZQGroupControl& groups = *m.GetGroupControl();
  std::vector<String> names;
  for (const ZQGroupControl::Group& g : groups.GetGroups()) names.push_back(g.name);
  for (const String& n : names) groups.SetGroupTitle(n, n + String::Format("#%d", thread));
  bool same = !names.empty();
  for (const ZQGroupControl::Group& g : groups.GetGroups())
    same = same && g.title.str() == g.name.str() + String::Format("#%d", thread);
  return same;
}

// Through a converter of each load's own, as each server record makes one.
std::unique_ptr<ZQControlInfo> Load(const wxString& path, bool bidi, const wxMBConv& converter = wxMBConvUTF8()) {
  int scope = 0, pdl = 0, lang = 0;
  std::unique_ptr<ZQControlInfo> m(new ZQControlInfo(true, bidi, scope, pdl, lang, false));
  if (m->LoadPrinterDescription(path, converter) < 0) return nullptr;
  m->InitializeAfterLoad();
  return m;
}

TEST(SharedTextsThreads, ModelsLoadedAtOnceMatchOneLoadedAlone) {
  // The second with the master options' numbers and the colour expert's
  // press standards.
  const wxString paths[] = {qvtest::Fixture("servers/demo/ppd/demo.ppd"), qvtest::Fixture("ppd/session_ranges.ppd")};
  // The toolkit makes its lock of the threads' logging states on the first
  // wxLogNull outside the main thread, inside its own (uninstrumented)
  // library; that happens here, before the threads, so that only the model's
  // own first uses are raced.
  std::thread([] { wxLogNull quiet; }).join();
  const int kThreads = 4, kLoads = 4;
  std::vector<std::vector<std::string>> seen(kThreads);
  std::vector<int> retitled(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLoads; ++i) {
        auto m = Load(paths[(t + i / 2) % 2], (t + i) % 2 == 0);
        seen[size_t(t)].push_back(m ? Signature(*m) : std::string());
        // While the other threads load and read theirs.
        retitled[size_t(t)] += m && Retitle(*m, t);
      }
    });
  for (std::thread& t : threads) t.join();
  std::string expected[2][2];
  for (int p = 0; p < 2; ++p)
    for (int bidi = 0; bidi < 2; ++bidi) {
      auto m = Load(paths[p], bidi == 1);
      ASSERT_TRUE(m);
      expected[p][bidi] = Signature(*m);
    }
  EXPECT_NE(expected[0][1].find("*ZQColorant1Opt|ZQPPInstallableOptions||Opsdesk|"), std::string::npos);
  EXPECT_NE(expected[0][1].find(" False/Not installed\n"), std::string::npos);
  EXPECT_NE(expected[0][1].find("\nKDMedia/Media\n"), std::string::npos);
  EXPECT_NE(expected[1][0].find(" Tru100/100\n"), std::string::npos);
  EXPECT_NE(expected[1][1].find("SWOP-Coated (ZQN)~SWOPCOATED\n"), std::string::npos);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kLoads; ++i)
      EXPECT_EQ(seen[size_t(t)][size_t(i)], expected[(t + i / 2) % 2][(t + i) % 2 == 0]) << t << " " << i;
    EXPECT_EQ(retitled[size_t(t)], kLoads) << t;
  }
}

// The steps after loading on several threads at once, their key tables made
// by whichever thread needs them first: each model is as one loaded alone.
TEST(SharedTextsThreads, AfterLoadStepsOnSeveralThreadsMatchOneLoadedAlone) {
  const wxString paths[] = {qvtest::Fixture("colour/colour.ppd"), qvtest::Fixture("featuregroups/finishing.ppd")};
  std::thread([] { wxLogNull quiet; }).join();  // as in the test above
  const int kThreads = 4, kLoads = 4;
  std::vector<std::vector<std::string>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLoads; ++i) {
        auto m = Load(paths[(t + i) % 2], true);
        seen[size_t(t)].push_back(m ? AfterLoadState(*m) : std::string());
      }
    });
  for (std::thread& t : threads) t.join();
  auto colour = Load(paths[0], true), finishing = Load(paths[1], true);
  ASSERT_TRUE(colour && finishing);
  const std::string expected[] = {AfterLoadState(*colour), AfterLoadState(*finishing)};
  EXPECT_NE(expected[0].find(" KDColorInput/Color input/ KDColorSetting/Color settings/"), std::string::npos);
  EXPECT_NE(expected[1].find(" if *ZQOffsetWithinJob=False"), std::string::npos);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kLoads; ++i) EXPECT_EQ(seen[size_t(t)][size_t(i)], expected[(t + i) % 2]) << t << " " << i;
}

// Descriptions read through converters of named code pages on several
// threads at once, each code page's reading worked out by whichever thread
// first needs it: each model is as one read through a plain converter.
TEST(SharedTextsThreads, NamedCodePagesReadOnSeveralThreadsAsPlainConverters) {
  const wxString path = qvtest::Fixture("ppd/cp1252_crlf.ppd");
  const char* const pages[] = {"MACINTOSH", "CP1252", "CP1251", "CP1254", "CP874", "CP932"};
  const size_t kPages = sizeof pages / sizeof pages[0];
  std::thread([] { wxLogNull quiet; }).join();  // as in the tests above
  const int kThreads = 4;
  std::vector<std::vector<std::string>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (size_t i = 0; i < kPages; ++i) {
        auto m = Load(path, true, qvtext::CodePageConverter(pages[(size_t(t) + i) % kPages]));
        seen[size_t(t)].push_back(m ? Signature(*m) : "refused");
      }
    });
  for (std::thread& t : threads) t.join();
  std::vector<std::string> expected;
  for (const char* page : pages) {
    auto m = Load(path, true, wxCSConv(page));
    expected.push_back(m ? Signature(*m) : "refused");
  }
  EXPECT_NE(expected[1].find(String(L"Brillant \u00e0 \u00e9").ToStdString()), std::string::npos);
  for (int t = 0; t < kThreads; ++t)
    for (size_t i = 0; i < kPages; ++i)
      EXPECT_EQ(seen[size_t(t)][i], expected[(size_t(t) + i) % kPages]) << t << " " << pages[(size_t(t) + i) % kPages];
}

}  // namespace

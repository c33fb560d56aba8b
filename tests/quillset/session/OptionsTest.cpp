// Installed-option tests over the job entry, the printer's colorant
// attributes and the server's information, and the constraint swaps.
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

TEST_F(SessionTest, JobEntryOptionsMatchKeyAndValueIgnoringCase) {
  StartServer();
  auto session = Open(kModeOPD);
  // Without jobs the entry is empty and every test is false.
  EXPECT_FALSE(session->IsSlitOptionOn());
  EXPECT_FALSE(session->IsCreaseOptionOn());
  EXPECT_FALSE(session->IsColorantOptionOn(1));

  AddServerJob(Pairs({{"zqslitopt", "slit"},
                      {"ZQCreaseOpt", "OFF"},
                      {"ZQCreaseOpt", "on"},  // a later pair of the same key still counts
                      {"ZQOpt_Finisher_SD501_506", "sd513"},
                      {"ZQSquareFoldOpt", "Squarefold "}}));
  EXPECT_TRUE(session->IsSlitOptionOn());
  EXPECT_TRUE(session->IsCreaseOptionOn());
  EXPECT_TRUE(session->IsFinisherSD513());
  EXPECT_FALSE(session->IsFinisherSD501To506());
  EXPECT_FALSE(session->IsSquareFoldOptionOn());

  // The session's own job decides; an index past the list reads the first job.
  AddServerJob(Pairs({{"ZQOpt_Finisher_SD501_506", "TRUE"}}));
  int mode = kModeOPD;
  QVUISession second(m_server.get(), &mode, 1, L"s");
  EXPECT_TRUE(second.IsFinisherSD501To506());
  EXPECT_FALSE(second.IsSlitOptionOn());
  QVUISession past(m_server.get(), &mode, 0, L"s");
  EXPECT_TRUE(past.IsSlitOptionOn());
}

TEST_F(SessionTest, ColorantOptionsFollowTheEntryAndTheColorantVersion) {
  StartServer();  // colorant version 20, three colorants
  auto session = Open(kModeOPD);
  QVJob* job = AddServerJob(Pairs({{"ZQColorant1Opt", "False"}, {"ZQColorant2Opt", "customred"}, {"ZQColorant3Opt", "Gold"}}));
  EXPECT_FALSE(session->IsColorantOptionOn(1));
  EXPECT_FALSE(session->IsColorantOptionOn(2));
  EXPECT_TRUE(session->IsColorantOptionOn(3));
  EXPECT_FALSE(session->IsColorantOptionOn(4));
  EXPECT_TRUE(session->IsAnyColorantOptionOn());
  EXPECT_FALSE(session->HasClearColorantOption());

  job->m_szSettings = Pairs({{"ZQColorant3Opt", "clear"}});
  EXPECT_TRUE(session->HasClearColorantOption());
  // Clear coat switches every colorant number on, even past the count.
  job->m_szSettings = Pairs({{"ZQClearCoatOpt", "true"}});
  EXPECT_TRUE(session->IsColorantOptionOn(1));
  EXPECT_TRUE(session->IsColorantOptionOn(9));

  // Version 40: the clear test is out of range, the colorant test still runs.
  job->m_szSettings = Pairs({{"ZQColorant1Opt", "CLEAR"}});
  SetPairValue(Model().m_szZQSpecialOptions, StringPair(L"*ZQCDI_Version", L"40"));
  EXPECT_FALSE(session->HasClearColorantOption());
  EXPECT_TRUE(session->IsAnyColorantOptionOn());
  // Below 20, or not a number: nothing.
  for (const char* version : {"19", "x20", ""}) {
    SetPairValue(Model().m_szZQSpecialOptions, StringPair(L"*ZQCDI_Version", version));
    EXPECT_FALSE(session->IsAnyColorantOptionOn()) << version;
    EXPECT_FALSE(session->HasClearColorantOption()) << version;
  }
}

TEST_F(SessionTest, ModelAndServerOptionTests) {
  StartServer();
  auto session = Open(kModeOPD);
  EXPECT_TRUE(session->HasGlossAdjustment());
  EXPECT_TRUE(session->IsCreaseKey(L"*ZQCrease"));
  EXPECT_FALSE(session->IsCreaseKey(L"*zqcrease"));  // the model has no setting of that spelling
  EXPECT_FALSE(session->IsCreaseKey(L"*ZQCreaseType"));  // no such setting
  EXPECT_FALSE(session->IsCreaseKey(L"*ZQDuplex"));

  // Without mixed media in use the choice is offered; a server with tab
  // version 2 offers it in any case.
  EXPECT_TRUE(session->CanShowAPPEOption());
}

TEST_F(SessionTest, ConstraintSwapsAreUndoneByASecondCall) {
  StartServer();
  AddServerJob({});
  auto session = Open(kModeOPD);
  StartJobs(*session);
  ZQControlInfo& m = Model();
  const StringPair longEdge(L"*ZQDuplex", L"Long"), clear(L"*ZQMediaType", L"Transparency");
  const StringPair coated(L"*ZQMediaType", L"Coated"), shortEdge(L"*ZQDuplex", L"Short");
  auto blocked = [&](const StringPair& set, const StringPair& then) {
    m.ClearConstraints();
    m.SetCurrentValue(L"*ZQDuplex", L"None");
    m.SetCurrentValue(L"*ZQMediaType", L"Plain");
    m.SetCurrentValue(set.key, set.value);
    const bool refused = m.SetCurrentValue(then.key, then.value) == ZQ_CONSTRAINED;
    m.ClearConstraints();
    return refused;
  };
  ASSERT_TRUE(blocked(longEdge, clear));
  ASSERT_FALSE(blocked(shortEdge, coated));
  ASSERT_TRUE(m.GetOptionFlag(L"*ZQTray"));

  const std::vector<StringPair> first = {longEdge, shortEdge, StringPair(L"*ZQTray"), StringPair(L"*ZQTray"),
                                         StringPair(L"*ZQSides", L"Two")};
  const std::vector<StringPair> partners = {clear, coated, StringPair(), StringPair(), StringPair(L"*ZQCrease", L"True")};
  // Switch the existing constraint off, add one between short edge and coated
  // media, switch the tray's option flag off (once: the second tray entry keeps
  // its state), and leave an unconstrained pair that is to be off alone.
  std::vector<bool> states = {false, true, false, true, false};
  session->SwapConstraintStates(first, partners, states);
  EXPECT_EQ(states, (std::vector<bool>{true, false, true, true, false}));
  EXPECT_FALSE(blocked(longEdge, clear));
  EXPECT_TRUE(blocked(shortEdge, coated));
  EXPECT_FALSE(m.GetOptionFlag(L"*ZQTray"));

  session->SwapConstraintStates(first, partners, states);
  EXPECT_EQ(states, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_TRUE(blocked(longEdge, clear));
  EXPECT_FALSE(blocked(shortEdge, coated));
  EXPECT_TRUE(m.GetOptionFlag(L"*ZQTray"));

  std::vector<bool> none;
  session->SwapConstraintStates({}, {}, none);
  EXPECT_TRUE(none.empty());
}

}  // namespace

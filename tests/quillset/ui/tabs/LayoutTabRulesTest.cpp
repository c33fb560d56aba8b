// The Layout tab's rules: choices by booklet-maker version, host and plug-in,
// the layout of a booklet value and its summary, the per-mode memories and
// what a switch writes, the enabling rules, and the imposition templates'
// names, list and list-window answers. The model ones on a plain printer
// with the third-generation booklet maker's settings added.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/tabs/LayoutTabRules.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ModelAccess.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace qvlayout;

namespace {

// A value's layout follows from its text: names such as TwoUpLeft or WrapCoverBook are booklet
// types, False and the empty string mean Normal, and Speed and Double mean gang-up.
TEST(LayoutValues, BookletTypesGangupAndNormal) {
  for (const wchar_t* v : {L"TwoUpLeft", L"NestSaddleTop", L"PerfectRight", L"WrapCoverBook"}) {
    EXPECT_TRUE(IsBookletType(v)) << String(v).utf8_str();
    EXPECT_EQ(LayoutOfValue(v), kBooklet);
  }
  EXPECT_EQ(LayoutOfValue(L"False"), kNormal);
  EXPECT_EQ(LayoutOfValue(L""), kNormal);
  EXPECT_EQ(LayoutOfValue(L"Speed"), kGangup);
  EXPECT_EQ(LayoutOfValue(L"Double"), kGangup);
  // Any other value the printer lists is shown as gang-up; one it does not
  // list on the booklet page, whose type shows it as it is.
  EXPECT_EQ(LayoutOfValue(L"Saddle"), kGangup);
  // The second argument says whether the printer lists the value. It matters just for values with
  // no layout of their own: None moves to the booklet page, while Speed and False give the same
  // answer as when listed.
  EXPECT_EQ(LayoutOfValue(L"None", false), kBooklet);
  EXPECT_EQ(LayoutOfValue(L"Speed", false), kGangup);
  EXPECT_EQ(LayoutOfValue(L"False", false), kNormal);
  EXPECT_TRUE(IsGangupValue(L"Speed"));
  EXPECT_FALSE(IsGangupValue(L"TwoUp"));
  // The type name comes from the front of the value and ignores the side at its end, so TwoUpLeft
  // reads Saddle. The longer NestSaddle and WrapCoverBook have names of their own and must not
  // fall into a neighbouring family.
  EXPECT_EQ(BookletTypeName(L"TwoUpLeft"), L"Saddle");
  EXPECT_EQ(BookletTypeName(L"NestSaddle"), L"Nested Saddle");
  EXPECT_EQ(BookletTypeName(L"WrapCoverBookLeft"), L"1-up Perfect");
  EXPECT_EQ(BookletTypeName(L"PerfectTop"), L"Perfect");
  EXPECT_EQ(BindingName(L"TwoUpTop"), L"Top Binding");
  EXPECT_EQ(BindingName(L"PerfectRight"), L"Right Binding");
  // A value that names no side, like plain TwoUp, is bound on the left.
  EXPECT_EQ(BindingName(L"TwoUp"), L"Left Binding");
  // The namer is shared state that replaces the built-in rule: TwoUp, Left Binding a moment ago,
  // now reads Right Binding. SetBindingNamer hands back the one it replaces, which has to be put
  // back, or later tests in the same process would get this lambda's answer.
  BindingNamer previous = SetBindingNamer([](const String&) { return String(L"Right Binding"); });
  EXPECT_EQ(BindingName(L"TwoUp"), L"Right Binding");
  SetBindingNamer(previous);
}

TEST(LayoutChoices, ByBookletMakerVersionHostAndPlugin) {
  // Version 20 offers neither Gangup nor Booklet; version 30 adds both. Impose depends on the
  // second argument alone, so version 30 with it gives four entries.
  EXPECT_EQ(ChoiceEntries(20, true), (std::vector<String>{L"Normal", L"Impose"}));
  EXPECT_EQ(ChoiceEntries(30, false), (std::vector<String>{L"Normal", L"Gangup", L"Booklet"}));
  EXPECT_EQ(ChoiceEntries(30, true).size(), 4u);
  for (int32_t host : {kHostOPD, kHostOPD2, kHostVP, kHostDW, kHostServerPreset, kHostServerPresetExplicit})
    EXPECT_TRUE(IsImposeAvailable(host, true, true)) << host;
  for (int32_t host : {kHostDriver, kHostDorAZ, kHostProfiler, kHostVKR, kHostOPDOther})
    EXPECT_FALSE(IsImposeAvailable(host, true, true)) << host;
  // The host is one of three conditions: even on kHostVP, which passes above, either flag being
  // false takes Impose away.
  EXPECT_FALSE(IsImposeAvailable(kHostVP, false, true));
  EXPECT_FALSE(IsImposeAvailable(kHostVP, true, false));
  EXPECT_TRUE(HasLayoutPage(30, false));
  // The page exists for either reason: a booklet maker of version 30, or imposition even at
  // version 10. Version 20 without imposition has nothing to choose, so no page.
  EXPECT_TRUE(HasLayoutPage(10, true));
  EXPECT_FALSE(HasLayoutPage(20, false));
  EXPECT_EQ(UnitCodeFromName(L"Inch"), 1);
  EXPECT_EQ(UnitCodeFromName(L"MM"), 2);
  EXPECT_EQ(UnitCodeFromName(L"Point"), 0);
}

TEST(LayoutEnabling, NormalAndTheWorkflowKeys) {
  EXPECT_TRUE(IsNormalEnabled(true, false, false));
  EXPECT_FALSE(IsNormalEnabled(true, false, true)) << "the booklet type locked for the first job";
  EXPECT_FALSE(IsNormalEnabled(true, true, false)) << "an archived job";
  EXPECT_FALSE(IsNormalEnabled(false, false, false));
  // The list starts with a marker entry to show both outcomes: a host without workflow keys leaves
  // the caller's list untouched, and kHostVKR replaces the contents, so x is gone rather than kept
  // in front.
  std::vector<String> keys = {L"x"};
  EXPECT_FALSE(BookletWorkflowKeys(kHostVP, keys));
  EXPECT_EQ(keys, (std::vector<String>{L"x"}));
  ASSERT_TRUE(BookletWorkflowKeys(kHostVKR, keys));
  EXPECT_EQ(keys, (std::vector<String>{L"*ZQPrintSize", L"*ZQPCMID", L"*ZQMMInUse"}));
}

TEST(LayoutTemplates, NamesGoByJobIndexAndNothingIsReadWithoutAJob) {
  // Three jobs give the valid indexes 0 to 2, each starting with DefTemplateOpt. An index outside
  // them reads as an empty string, not as the default.
  TemplateNames names(3);
  EXPECT_EQ(names.Get(0), L"DefTemplateOpt");
  names.Set(2, L"T2");
  EXPECT_EQ(names.Get(2), L"T2");
  EXPECT_EQ(names.Get(-1), L"") << "no selected job";
  EXPECT_EQ(names.Get(3), L"");
  names.Set(5, L"lost");  // outside the jobs: ignored
  EXPECT_EQ(names.Count(), 3u);
  names.Set(0, L"T0");
  // The named jobs' names only, whatever their place in the selection;
  // indexes outside the jobs are ignored.
  names.Clear({2, -1, 7});
  EXPECT_EQ(names.Get(0), L"T0");
  EXPECT_EQ(names.Get(1), L"DefTemplateOpt");
  // Clearing leaves the name empty; it does not go back to DefTemplateOpt, which job 1 still has
  // because it was never named.
  EXPECT_EQ(names.Get(2), L"");
}

TEST(LayoutTemplates, TheCustomImpositionComesFirstAndThePluginsFirstIsTheDefault) {
  const std::vector<StringPair> plugin = {{L"P0", L"Standard"}, {L"P1", L"Cut and Stack"}};
  std::vector<StringPair> list = TemplateList(plugin, true, L"Custom Imposition");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], StringPair(L"CustomImposeTemplate", L"Custom Imposition"));
  // The plug-in's first entry keeps its label Standard, but its key P0 is replaced by
  // DefTemplateOpt. Code that looks for P0 in the finished list will not find it; later entries
  // such as P1 keep their keys.
  EXPECT_EQ(list[1], StringPair(L"DefTemplateOpt", L"Standard"));
  EXPECT_EQ(list[2], StringPair(L"P1", L"Cut and Stack"));
  EXPECT_EQ(TemplateList(plugin, false, L"x").front().key, L"DefTemplateOpt");
  // With no plug-in entries and no custom imposition the list stays empty; no default entry is
  // made up.
  EXPECT_TRUE(TemplateList({}, false, L"x").empty());
  // The session's list names the custom imposition already: it stays once.
  std::vector<StringPair> named = TemplateList({{L"CustomImposeTemplate", L"Custom"}, {L"DefTemplateOpt", L"Standard"}},
                                               true, L"Custom Imposition");
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[0].key, L"CustomImposeTemplate");
  EXPECT_EQ(named[1].key, L"DefTemplateOpt");
  // A job without a template name starts on the list's first entry, so the fallback depends on
  // whether the custom imposition is offered. A name already set passes through unchanged.
  EXPECT_EQ(InitialTemplateValue(L"", true), L"CustomImposeTemplate");
  EXPECT_EQ(InitialTemplateValue(L"", false), L"DefTemplateOpt");
  EXPECT_EQ(InitialTemplateValue(L"P1", true), L"P1");
  EXPECT_EQ(InitialTemplateValue(MakeEmptyString(), false), L"DefTemplateOpt") << "the model's no-value marker";
  EXPECT_EQ(InitialTemplateValue(MakeEmptyString(), true), L"CustomImposeTemplate");
}

TEST(LayoutTemplates, TheListPositionTravelsPackedAndComesBackSigned) {
  auto [x, packed] = PackListPosition(40, 100, 24);
  EXPECT_EQ(x, 40);
  // The low 16 bits hold the control's last row, 100 + 24 - 1 = 123, and the bits above them the
  // height, 24. The x coordinate travels separately and unchanged.
  EXPECT_EQ(packed, 123 + 65536 * 24);
  int bottom = 0, height = 0;
  UnpackListPosition(packed, bottom, height);
  EXPECT_EQ(bottom, 123);
  EXPECT_EQ(height, 24);
  // A control above the screen's top edge: a negative bottom.
  packed = PackListPosition(-5, -60, 20).second;
  UnpackListPosition(packed, bottom, height);
  // The bottom is -60 + 20 - 1 = -41, which fills the low 16 bits as 65495. Unpacking has to read
  // that half as signed, and the negative half must not borrow from the height, which would then
  // come back as 19.
  EXPECT_EQ(bottom, -41);
  EXPECT_EQ(height, 20);
}

TEST(LayoutTemplates, TheListAnswerCountsOnlyWhileOpenAndInsideTheList) {
  TemplateListRequest request;
  EXPECT_EQ(request.Answer(ID_DIALOG_OK, 1), -1) << "no request open";
  // Open takes the number of entries and the selected index: here 0 to 3 are in the list and 2 is
  // the current choice. Answer returns the new index, or -1 when there is nothing to change.
  request.Open(4, 2);
  // An OK ends the request even when its index is refused, which is why the test opens a new one
  // before the next case.
  EXPECT_EQ(request.Answer(ID_DIALOG_OK, 2), -1) << "the selected one";
  EXPECT_FALSE(request.IsOpen());
  request.Open(4, 2);
  EXPECT_EQ(request.Answer(4242, 1), -1) << "another event leaves it open";
  EXPECT_TRUE(request.IsOpen());
  // This answers the request opened before the 4242 event, which did not use it up. Index 4 is one
  // past the last entry, 3.
  EXPECT_EQ(request.Answer(ID_DIALOG_OK, 4), -1) << "past the end";
  request.Open(4, 2);
  EXPECT_EQ(request.Answer(ID_DIALOG_OK, -1), -1);
  request.Open(4, 2);
  EXPECT_EQ(request.Answer(ID_DIALOG_OK, 3), 3);
  EXPECT_EQ(request.Answer(ID_DIALOG_OK, 3), -1) << "answered once";
  request.Open(4, 2);
  EXPECT_EQ(request.Answer(ID_DIALOG_CANCEL, 1), -1);
  EXPECT_FALSE(request.IsOpen());
}

// Fixture for the rules that need a live model: a server with a printer description, its jobs, and
// a session opened on them.
class LayoutModel : public uictest::ControlsTest {
 protected:
  void TearDown() override {
    m_own.reset();  // before the server goes
    uictest::ControlsTest::TearDown();
  }
  // The jobs are added to the server before the session opens, and started in the session
  // afterwards. The returned model is reached through m_own, so it must not be used once m_own is
  // reset or replaced.
  ZQControlInfo& StartBooklet(int jobs) {
    StartServer("ppd/plain_laser.ppd", true, qvtest::ReadFile(qvtest::Fixture("uicontrols/booklet_maker30.ppd")));
    for (int i = 0; i < jobs; ++i) AddServerJob(sessiontest::Pairs({}), L"job" + IntToString(i));
    m_own = Open(sessiontest::kModeVP);
    if (jobs) StartJobs(*m_own);
    return qvtest::EditModel(*m_own);
  }
  std::unique_ptr<QVUISession> m_own;
};

// Guards the precondition of the tests below: if the fixture's description stopped giving version
// 30 or the booklet key, this fails first and points at the cause.
TEST_F(LayoutModel, TheFixtureIsAThirdGenerationBookletMaker) {
  ZQControlInfo& model = StartBooklet(1);
  EXPECT_GE(model.m_iBMVersion, 30);
  EXPECT_TRUE(model.IsBookletMakerKey(L"*ZQRIPBooklet"));
}

TEST_F(LayoutModel, SummaryByTheJobsBookletValue) {
  ZQControlInfo& model = StartBooklet(2);
  auto tr = [](const String& s) { return s; };
  model.SetJobValue(0, StringPair(L"*ZQRIPBooklet", L"Speed"));
  model.SetJobValue(1, StringPair(L"*ZQRIPBooklet", L"TwoUpTop"));
  EXPECT_EQ(LayoutSummary(model, 0, true, tr), L"Speed Gang-up");
  EXPECT_EQ(LayoutSummary(model, 1, true, tr), L"Saddle, Top Binding");
  // The same job read Saddle, Top Binding one line earlier; without the booklet panel its value is
  // not consulted.
  EXPECT_EQ(LayoutSummary(model, 1, false, tr), L"None") << "no booklet panel";
  model.SetJobValue(0, StringPair(L"*ZQRIPBooklet", L"False"));
  // The marking translator shows that the word None itself goes through translation, so a caller
  // gets it in the user's language.
  EXPECT_EQ(LayoutSummary(model, 0, true, [](const String& s) { return L"<" + s + L">"; }), L"<None>");
}

// A booklet value the description does not list (a job from another
// printer) reads by the server's text of it, else as it stands.
TEST_F(LayoutModel, ABookletValueTheOptionsLackReadsByTheServersText) {
  ZQControlInfo& model = StartBooklet(2);
  // The server's text is keyed by the option name without its asterisk, a bar, and the value.
  // Accordion gets no such entry, so it shows the last fallback, the raw value.
  m_table->server.localized["ZQRIPBooklet|None"] = "No booklet";
  auto tr = [](const String& s) { return s; };
  ZQOptionControl* types = model.FindOptionControl(L"*ZQRIPBooklet");
  ASSERT_NE(types, nullptr);
  // The case depends on None being absent from the options.
  ASSERT_EQ(types->FindOption(L"None"), nullptr);
  ASSERT_EQ(types->SetJobValue(0, L"None"), ZQ_OK);
  ASSERT_EQ(types->SetJobValue(1, L"Accordion"), ZQ_OK);
  // Index -1 stands for no particular job, and the summary then reads the option's current value,
  // set here.
  ASSERT_EQ(types->SetCurrentValue(L"None"), ZQ_OK);
  EXPECT_EQ(LayoutSummary(model, 0, true, tr), L"No booklet");
  EXPECT_EQ(LayoutSummary(model, 1, true, tr), L"Accordion");
  EXPECT_EQ(LayoutSummary(model, -1, true, tr), L"No booklet") << "the current value";
}

// A memory is an ordered list of keys, each with one value per selected job. The test fills it,
// changes the jobs behind its back, writes it back, and checks that the remembered values return.
TEST_F(LayoutModel, AMemoryKeepsOneValuePerSelectedJobAndWritesThemBack) {
  ZQControlInfo& model = StartBooklet(2);
  model.SetSelectedJobs({0, 1});
  model.SetJobValue(0, StringPair(L"*ZQRIPBooklet", L"TwoUpLeft"));
  model.SetJobValue(1, StringPair(L"*ZQRIPBooklet", L"TwoUpLeft"));
  // Just job 0 gets this duplex value, so the write-back further down must produce it once and not
  // twice.
  model.SetJobValue(0, StringPair(L"*ZQDuplex", L"DuplexNoTumble"));
  ModeMemory memory;
  RememberModeKeys(model, kHostVP, memory);
  std::vector<String> keys;
  for (const auto& e : memory) keys.push_back(e.first);
  const std::vector<String> expected = ModeKeys(model, kHostVP);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(expected.front(), model.GetPageSizeKey());
  EXPECT_EQ(expected.back(), L"*ZQCoverSizePCMID");
  EXPECT_NE(std::find(keys.begin(), keys.end(), String(L"*ZQRIPBooklet")), keys.end());
  // The second argument is the number of selected jobs. A value comes back when the memory holds
  // enough values for them and they agree; otherwise the answer is empty.
  EXPECT_EQ(RememberedBookletValue(memory, 2), L"TwoUpLeft");
  EXPECT_EQ(RememberedBookletValue(memory, 3), L"") << "fewer values than jobs";
  EXPECT_EQ(RememberedBookletValue(memory, 0), L"") << "no selected job";
  // The jobs disagree: no remembered value.
  model.SetJobValue(1, StringPair(L"*ZQRIPBooklet", L"PerfectRight"));
  ModeMemory disagree;
  RememberModeKeys(model, kHostVP, disagree);
  EXPECT_EQ(RememberedBookletValue(disagree, 2), L"");
  // A remembered key keeps its values until it is forgotten.
  model.SetJobValue(0, StringPair(L"*ZQDuplex", L"False"));
  // The key is already in the memory, so this must not replace DuplexNoTumble with the False just
  // set; otherwise the write-back would restore the wrong value.
  RememberKey(model, L"*ZQDuplex", memory);
  uictest::RecordingWriter writer(*m_own);
  const std::vector<String> written = WriteBack(model, writer, m_own->States(), memory);
  // Through the session, job by job; each key that took once, in the
  // memory's order.
  EXPECT_EQ(std::count(writer.writes.begin(), writer.writes.end(), "*ZQRIPBooklet=TwoUpLeft"), 2);
  EXPECT_EQ(std::count(writer.writes.begin(), writer.writes.end(), "*ZQDuplex=DuplexNoTumble"), 1);
  std::vector<std::string> inOrder;
  // The expected order is built by walking the remembered keys and keeping those reported as
  // written, so a key reported twice or out of turn fails the comparison.
  for (const String& k : keys)
    if (std::find(written.begin(), written.end(), k) != written.end()) inOrder.push_back(uictest::U(k));
  EXPECT_EQ(uictest::Us(written), inOrder);
  EXPECT_NE(std::find(written.begin(), written.end(), String(L"*ZQDuplex")), written.end());
  StringPair duplex(L"*ZQDuplex", String());
  model.GetJobValue(0, duplex);
  EXPECT_EQ(duplex.value, L"DuplexNoTumble");
  StringPair booklet(L"*ZQRIPBooklet", String());
  model.GetJobValue(1, booklet);
  EXPECT_EQ(booklet.value, L"TwoUpLeft");
  // Once forgotten, the key can be remembered afresh: it takes the job's present value, False, and
  // goes to the end of the memory instead of its former place.
  ForgetKey(L"*ZQDuplex", memory);
  model.SetJobValue(0, StringPair(L"*ZQDuplex", L"False"));
  RememberKey(model, L"*ZQDuplex", memory);
  EXPECT_EQ(memory.back().first, L"*ZQDuplex");
  EXPECT_EQ(memory.back().second.front(), L"False");
  // The driver hosts remember the page size as well.
  EXPECT_EQ(ModeKeys(model, kHostDriver).front(), L"*PageSize");
}

TEST_F(LayoutModel, ABookletCoverFromOutputBin12DisablesTheOutputBin) {
  ZQControlInfo& model = StartBooklet(2);
  EXPECT_FALSE(CoverUsesOutputBin(model, {0, 1}));
  // The tray alone does not count: the same job must also have its cover enabled, as the next step
  // shows.
  model.SetJobValue(1, StringPair(L"*ZQBookCoverTray", L"Outbin12"));
  EXPECT_FALSE(CoverUsesOutputBin(model, {0, 1})) << "the cover is off";
  model.SetJobValue(1, StringPair(L"*ZQBookCoverEnabled", L"True"));
  EXPECT_TRUE(CoverUsesOutputBin(model, {0, 1}));
  // Job 1 still meets both conditions, but it is not among the jobs passed in, so it has no say.
  EXPECT_FALSE(CoverUsesOutputBin(model, {0}));
}

TEST_F(LayoutModel, TheCustomisationHostKeepsOnlyNormalWhenAWorkflowKeyIsHidden) {
  // The server is started by hand because the description needs *ZQPCMID, one of the workflow keys
  // of kHostVKR, as an option that can be hidden, and the session must open in that host's mode.
  StartServer("ppd/plain_laser.ppd", true,
              qvtest::ReadFile(qvtest::Fixture("uicontrols/booklet_maker30.ppd")) +
                  "*%ZqnFlags *ZQPCMID Opsdesk\n*%ZqnGroup x KDLayout/Layout:\n*OpenUI *ZQPCMID/Catalog: PickOne\n"
                  "*DefaultZQPCMID: -1\n*ZQPCMID -1/None: \"\"\n*CloseUI: *ZQPCMID\n");
  AddServerJob(sessiontest::Pairs({}));
  m_own = Open(sessiontest::kModeVKR);
  StartJobs(*m_own);
  ZQControlInfo& model = qvtest::EditModel(*m_own);
  bool changes = false;
  EXPECT_TRUE(ModesEnabledForCustomisation(model, kHostVKR, changes));
  EXPECT_TRUE(changes) << "every key shown: all entries enabled";
  // Hiding one workflow key is enough to change the answer, so the test must stop here if the key
  // cannot be hidden.
  ASSERT_GE(model.SetShown(L"*ZQPCMID", false), 0);
  model.SetCurrentValue(L"*ZQRIPBooklet", L"False");
  // The result says whether the entries other than Normal may be enabled, and the flag whether to
  // apply that result. With a key hidden and the booklet value False, they are to be disabled.
  EXPECT_FALSE(ModesEnabledForCustomisation(model, kHostVKR, changes));
  EXPECT_TRUE(changes);
  model.SetCurrentValue(L"*ZQRIPBooklet", L"TwoUpLeft");
  // The key is still hidden, but the booklet value is now a real type. The flag was true after the
  // previous call, so the false seen below was written by this one.
  EXPECT_TRUE(ModesEnabledForCustomisation(model, kHostVKR, changes));
  EXPECT_FALSE(changes) << "the entries keep their state";
  EXPECT_TRUE(ModesEnabledForCustomisation(model, kHostVP, changes));
  EXPECT_FALSE(changes);
}

}  // namespace

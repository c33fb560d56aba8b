// The wrapper layer's rules inside the library: the exchange XML reader and
// writer with the quote pre-pass, the fixed-field and text helpers, and the
// imposition plug-in's binding over each stand-in variant.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "platform/text/Utf16.h"
#include "quillset/wrappers/QVExchangeXML.h"
#include "quillset/wrappers/QVWSession.h"
#include "tests/support/TestEnv.h"

using namespace qvwxw;

namespace {

// The parser hands out a raw record that the caller has to delete, so it goes straight into a
// unique_ptr. The result 0 is expected of malformed texts too: they still give a record, holding
// what was complete before the fault.
std::unique_ptr<QVExchangeData> Read(const std::string& text) {
  QVExchangeData* record = nullptr;
  EXPECT_EQ(ParseExchangeXML(String::FromUTF8(text.c_str()), &record), 0);
  return std::unique_ptr<QVExchangeData>(record);
}

// Flattens a job's settings in list order into one text such as "a=1;b=2;", so a single comparison
// covers keys, values, order and count. A job without settings gives "".
std::string Settings(const QVExchangeJob& job) {
  std::string text;
  for (const StringPair& p : job.settings) text += std::string((p.key + "=" + p.value + ";").utf8_str());
  return text;
}

}  // namespace

// Only the word true, in either case, switches the flag on; "1" and "yes" leave it off. A pair
// with an empty key is dropped, while a missing value is kept as an empty one, hence "k=;". A
// locked key with an empty value is dropped as well.
TEST(ExchangeXml, TheReaderTakesWhatTheFormatNamesAndDropsTheRest) {
  struct Case {
    const char* text;
    bool readFromServer;
    const char* jobs;  // each job's settings, "|" between jobs
    const char* locked;
  } cases[] = {
      {"<QVData><Configuration PropertiesReadFromServer=\"TRUE\"/></QVData>", true, "", ""},
      {"<QVData><Configuration PropertiesReadFromServer=\"1\"/></QVData>", false, "", ""},
      {"<QVData><Configuration PropertiesReadFromServer=\"yes\"/></QVData>", false, "", ""},
      {"<QVData><ListOfJobs><Quillset JobID=\"1\"><KeyValue key=\"\" value=\"x\"/><KeyValue key=\"k\"/>"
       "</Quillset></ListOfJobs></QVData>",
       false, "k=;", ""},
      // Imposition pairs join the job opened last; none before a job.
      {"<QVData><ListOfJobs><ImposeProperties><KeyValue key=\"early\" value=\"1\"/></ImposeProperties>"
       "<Quillset JobID=\"1\"><KeyValue key=\"a\" value=\"1\"/></Quillset><Quillset JobID=\"2\"/>"
       "<ImposeProperties><KeyValue key=\"ZQImpX\" value=\"2\"/></ImposeProperties></ListOfJobs></QVData>",
       false, "a=1;|ZQImpX=2;", ""},
      {"<QVData><ListOfLockedVPkeys><KeyValue value=\"ZQDuplex\"/><KeyValue value=\"\"/></ListOfLockedVPkeys>"
       "</QVData>",
       false, "", "ZQDuplex;"},
      // Deeper than three levels is not read; a fault drops the elements still open.
      {"<QVData><ListOfJobs><Quillset><KeyValue key=\"a\" value=\"1\"><KeyValue key=\"b\" value=\"2\"/></KeyValue>"
       "</Quillset></ListOfJobs></QVData>",
       false, "a=1;", ""},
      {"<QVData><Configuration PropertiesReadFromServer=\"true\"/><ListOfJobs><Quillset><KeyValue key=\"a\" "
       "value=\"1\"/><KeyValue key=\"b\" value=\"2\"></QVData>",
       true, "", ""},
      // A declared entity, internal or external, is never expanded: such a text is not read.
      {"<!DOCTYPE QVData [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><QVData><Configuration "
       "PropertiesReadFromServer=\"true\" UserID=\"&e;\"/></QVData>",
       false, "", ""},
  };
  for (const Case& c : cases) {
    auto record = Read(c.text);
    // ASSERT ends the whole test and not just this case, because the lines below dereference the
    // record.
    ASSERT_TRUE(record) << c.text;
    EXPECT_EQ(record->PropertiesReadFromServer, c.readFromServer) << c.text;
    std::string jobs, locked;
    // The bar goes in front of each job but the first, so an empty job beside another stays
    // visible: a job with a=1 followed by an empty one gives "a=1;|".
    for (std::size_t i = 0; i < record->jobs.size(); ++i) jobs += (i ? "|" : "") + Settings(*record->jobs[i]);
    for (const String& k : record->lockedKeys) locked += std::string(k.utf8_str()) + ";";
    EXPECT_EQ(jobs, c.jobs) << c.text;
    EXPECT_EQ(locked, c.locked) << c.text;
    EXPECT_TRUE(record->UserID.empty()) << c.text;
  }
  // Both elements fill the same fields and the later one wins: Flags is "1" after Configuration
  // and "ConnOnly" after JobConfiguration. The root element's name plays no part here.
  auto last = Read("<Root><Configuration Flags=\"1\"/><JobConfiguration Flags=\"ConnOnly\" Pswd=\"s\"/></Root>");
  EXPECT_EQ(last->Flags, "ConnOnly");
  EXPECT_EQ(last->Pswd, "s");
}

// A null text and an empty text give the same code but differ in the out parameter: null leaves
// the pointer as it was, while an empty text still hands out a record that the caller owns.
TEST(ExchangeXml, MissingAndEmptyTextsAreRefused) {
  QVExchangeData* record = nullptr;
  // The cast selects the overload for UTF-16 text rather than the one that takes a String.
  EXPECT_EQ(ParseExchangeXML(static_cast<const QVChar16*>(nullptr), &record), -3004);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(ParseExchangeXML(String(), nullptr), -3004);
  EXPECT_EQ(ParseExchangeXML(String(), &record), -3004);
  ASSERT_NE(record, nullptr);  // a fresh record at its defaults
  EXPECT_TRUE(record->jobs.empty());
  // The record has to be deleted even though the call answered an error.
  delete record;
}

// A bare quote inside a value is not well-formed XML, so the escaping has to happen before the XML
// reader sees the text. ParseExchangeXML does this itself, depending on the session id in the
// text; EscapeDropwellQuotes is also called directly below to test the positions it searches for.
TEST(ExchangeXml, TheDropwellPrePassEscapesQuotesOfFourValuesOnlyAndStaysInBounds) {
  const std::string job =
      "<KeyValue key=\"Notes1\" value=\"say \"hi\" now\" />";
  // The pair named "after" follows the repaired value, so the test also shows that reading carries
  // on behind it. The %s is the place where the session id is put in.
  const std::string wrapped = "<QVJobData><JobConfiguration AppSessionID=\"%s\"/><ListOfJobs><Quillset JobID=\"1\">" +
                              job + "<KeyValue key=\"after\" value=\"1\" /></Quillset></ListOfJobs></QVJobData>";
  // Works on a copy, so each call starts again from the text that still has its %s.
  auto with = [&](const char* id) {
    std::string t = wrapped;
    t.replace(t.find("%s"), 2, id);
    return t;
  };
  // The id is compared without regard to case.
  for (const char* id : {"DW", "dw"}) {
    auto record = Read(with(id));
    ASSERT_EQ(record->jobs.size(), 1u) << id;
    EXPECT_EQ(Settings(*record->jobs[0]), "Notes1=say \"hi\" now;after=1;") << id;
  }
  // Any other host's text is not well formed there: the open job is not read.
  auto other = Read(with("QX"));
  EXPECT_TRUE(other->jobs.empty());

  // Texts whose positions run past each other or off the end are left as they are.
  for (const char* text : {"AppSessionID=\"DW\" Notes1", "AppSessionID=\"DW\" Notes1\" />",
                           "x Notes1\" value=\"a\"b\" /> AppSessionID=\"DW", "AppSessionID", "AppSessionID="}) {
    const String in = String::FromUTF8(text);
    const String out = EscapeDropwellQuotes(in);
    // Of the five texts only the one containing a"b changes: its inner quote becomes &quot;
    // although the session id comes later and lacks its closing quote. The other four must come
    // back unchanged.
    if (std::string(text).find("a\"b") != std::string::npos)
      EXPECT_EQ(std::string(out.utf8_str()), "x Notes1\" value=\"a&quot;b\" /> AppSessionID=\"DW");
    else
      EXPECT_EQ(out, in) << text;
  }
  // The name has to match as a whole and in case; anything else is returned as it came.
  EXPECT_EQ(MapChineseEncodingName("zh_GBK"), "zh_CN");
  EXPECT_EQ(MapChineseEncodingName("ZH_GBK"), "ZH_GBK");
  EXPECT_EQ(MapChineseEncodingName("zh_GBK2"), "zh_GBK2");
}

namespace {

// Builds the plain table that the writer takes. Its entries point into the strings held by keep
// and copy nothing, so keep must outlive the table and its strings must not move.
KeyValueArray* Array(const std::vector<std::pair<std::u16string, std::u16string>>& pairs,
                     std::vector<std::u16string>& keep) {
  auto* array = new KeyValueArray{};
  array->count = pairs.size();
  // One entry more than count, and the parentheses zero them all: six pairs give seven entries,
  // the last with null key and value.
  array->pairs = new SDMKeyValue[pairs.size() + 1]();
  // Short strings store their characters inside the string object, so a growing vector would move
  // them and leave the pointers taken below dangling. Reserving first prevents that within this
  // call; a caller that fills keep several times must reserve enough for all of it beforehand.
  keep.reserve(keep.size() + 2 * pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    keep.push_back(pairs[i].first);
    array->pairs[i].key = keep.back().data();
    keep.push_back(pairs[i].second);
    array->pairs[i].value = keep.back().data();
  }
  return array;
}

// Counterpart of Array: it deletes the entries and the table, while the texts stay with keep.
// Tables made by the library's own helpers go to DeleteKeyValueArray instead.
void Free(KeyValueArray* a) {
  delete[] a->pairs;
  delete a;
}

}  // namespace

TEST(ExchangeXml, TheWriterSplitsImpositionAndSizeKeysAndWritesLockedKeysForOneJob) {
  std::vector<std::u16string> keep;
  // Room for all three Array calls of this test, which add 12, 2 and 2 strings. Without it a later
  // call could move the strings that the first table points to.
  keep.reserve(64);
  // The sizes are chosen so that the adjustment shows. In the imposition ZQPrintSize changes from
  // Letter to CustomPrintSize, and CustomPrintSize from "0 0" to the page's "612 792"; under the
  // job itself both stay as given.
  KeyValueArray* job = Array({{u"PageSize", u"CustomPageSize0"}, {u"ZQPrintSize", u"Letter"},
                              {u"CustomPageSize", u"612 792"}, {u"CustomPrintSize", u"0 0"},
                              {u"ZQImpTemplate", u"T<1>"}, {u"ZQDuplex", u"None"}},
                             keep);
  // Only the key of a locked pair is written, as the value attribute of its element; the pair's
  // own value does not count.
  KeyValueArray* locked = Array({{u"ZQDuplex", u"ignored"}}, keep);
  {
    CQVXMLWriter writer;
    // The refused calls must leave nothing behind: the writer is used further and the document
    // then holds exactly one job.
    EXPECT_EQ(writer.AddJob("", nullptr), -3004);
    EXPECT_EQ(writer.SetLockedKeys(nullptr), -3004);
    ASSERT_EQ(writer.AddJob("", job), 0);
    ASSERT_EQ(writer.SetLockedKeys(locked), 0);
    String text;
    ASSERT_EQ(writer.Write(text), 0);
    const std::string out(text.utf8_str());
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(out.find("<Quillset JobID=\"\">"), std::string::npos) << out;
    EXPECT_NE(out.find("<ImposeProperties JobID=\"\">"), std::string::npos) << out;
    // Under the job the values as they were; under its imposition the adjusted sizes.
    const std::size_t impose = out.find("<ImposeProperties");
    // The search finds the first occurrence, which must lie before the imposition. A missing pair
    // fails too, since npos is larger than any position.
    EXPECT_LT(out.find("key=\"ZQPrintSize\" value=\"Letter\""), impose) << out;
    EXPECT_GT(out.find("key=\"ZQPrintSize\" value=\"CustomPrintSize\""), impose) << out;
    EXPECT_GT(out.find("key=\"CustomPrintSize\" value=\"612 792\""), impose) << out;
    EXPECT_GT(out.find("key=\"ZQImpTemplate\" value=\"T&lt;1&gt;\""), impose) << out;
    EXPECT_NE(out.find("<ListOfLockedVPkeys>\n    <KeyValue value=\"ZQDuplex\"/>"), std::string::npos) << out;
    // Re-read, the document gives the job's pairs back.
    auto record = Read(out);
    // Still one job: the reader adds the pairs of the imposition element to the job before it and
    // opens no job of its own for them.
    ASSERT_EQ(record->jobs.size(), 1u);
    EXPECT_EQ(record->lockedKeys.size(), 1u);
  }
  {
    CQVXMLWriter writer;
    KeyValueArray* plain = Array({{u"CustomPageSize", u"1 2"}}, keep);
    writer.AddJob("a", plain);
    // A job with an empty id was written when it stood alone, but among several jobs it is left
    // out. The locked keys set below are left out here too.
    writer.AddJob("", plain);
    writer.AddJob("b", job);
    writer.SetLockedKeys(locked);
    String text;
    writer.Write(text);
    const std::string out(text.utf8_str());
    EXPECT_EQ(out.find("ListOfLockedVPkeys"), std::string::npos) << out;
    EXPECT_EQ(out.find("JobID=\"\""), std::string::npos) << out;
    // No CustomPrintSize pair: none is added to the imposition.
    const std::size_t a = out.find("<ImposeProperties JobID=\"a\">");
    // Cuts out job a's imposition up to its own closing tag, because job b's imposition further on
    // does contain CustomPrintSize.
    EXPECT_EQ(out.substr(a, out.find("</ImposeProperties>", a) - a).find("CustomPrintSize"), std::string::npos);
    Free(plain);
  }
  Free(job);
  Free(locked);
}

// At most one leading character is removed, so "**" becomes "*". A field takes whole UTF-8
// characters only and always keeps room for its terminator.
TEST(WrapperText, LeadingCharactersAndFixedFieldsAreCutWhole) {
  EXPECT_EQ(RemoveLeadingChar("*PageSize", '*'), "PageSize");
  EXPECT_EQ(RemoveLeadingChar("PageSize", '*'), "PageSize");
  EXPECT_EQ(RemoveLeadingChar("", '*'), "");
  EXPECT_EQ(RemoveLeadingChar("**", '*'), "*");
  char field[6];
  // Filling the field first makes a missing terminator show up in the comparison.
  std::memset(field, 'x', sizeof field);
  // Six bytes of text meet five free ones, as the sixth is the terminator's. A cut by bytes would
  // keep only the first half of the last character, so that character is dropped completely.
  CopyUtf8Field(field, sizeof field, String::FromUTF8("abcd\xC3\xA9"));  // "abcdé": é would be cut in half
  EXPECT_STREQ(field, "abcd");
  CopyUtf8Field(field, sizeof field, String::FromUTF8("ab\xC3\xA9"));
  EXPECT_STREQ(field, "ab\xC3\xA9");
  KeyValuePairList list{{"a", "1"}, {"b", ""}};
  KeyValueArray* array = PairListToKeyValueArray(list);
  ASSERT_EQ(array->count, 2u);
  EXPECT_EQ(qvtext::FromUtf16(array->pairs[1].key), "b");
  DeleteKeyValueArray(array);
  // With a list of bare keys the value pointer is null and not an empty text.
  KeyValueArray* keys = TextListToKeyValueArray({"k"});
  EXPECT_EQ(keys->pairs[0].value, nullptr);
  DeleteKeyValueArray(keys);
  DeleteKeyValueArray(nullptr);
}

// ---- the plug-in's binding ----------------------------------------------------------------

class Binding : public ::testing::TestWithParam<const char*> {
 protected:
  // The loaded plug-in is shared by the whole process. It is unloaded before the new path is set,
  // so that the next load takes this test's variant and not one left by an earlier test.
  void SetUp() override {
    impose::Unload();
    Configure(std::string(QV_LAYOUTCORE_DIR) + "/" + GetParam());
  }
  void TearDown() override {
    impose::Unload();
    unsetenv("QV_SYSTEM_CONFIG");
  }
  void Configure(const std::string& folder) {
    // A failing ASSERT returns only from this method, but googletest counts it as a fatal failure
    // of SetUp and does not run the test body.
    ASSERT_TRUE(qvtest::WriteFile(m_dir.File("system.ini"), "[Corvane/RNX]\nInstallPath=" + folder + "\n"));
    setenv("QV_SYSTEM_CONFIG", m_dir.Utf8().append("/system.ini").c_str(), 1);
  }
  // The variant "nomodify" is the one that must not bind; for it the tests check the refusal codes
  // and stop there.
  bool Binds() const { return std::string(GetParam()) != "nomodify"; }
  // The plug-in's own log (the module the library loaded).
  std::string Log() {
    const std::string module = std::string(QV_LAYOUTCORE_DIR) + "/" + GetParam() + "/layoutcore.so";
    // RTLD_NOLOAD yields a handle only if the library has already loaded this module, so the log
    // comes from the very copy that the library uses and the test never loads one itself.
    void* h = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return "(not loaded)";
    auto log = reinterpret_cast<const char* (*)()>(dlsym(h, "LayoutStandInLog"));
    // The text is copied before the module clears its log. Each call therefore returns just what
    // was logged since the one before, and a call whose result is dropped serves as a reset.
    std::string text = log ? log() : "";
    auto clear = reinterpret_cast<void (*)()>(dlsym(h, "LayoutStandInClear"));
    if (clear) clear();
    // Even with RTLD_NOLOAD dlopen raises the module's reference count; without this call Unload
    // could not remove it from memory.
    dlclose(h);
    return text;
  }
  // Sets what the named plug-in function will answer from now on. It does nothing while the module
  // is not loaded, so the tests call it after an operation has reached the plug-in.
  void Answer(const char* name, int value) {
    const std::string module = std::string(QV_LAYOUTCORE_DIR) + "/" + GetParam() + "/layoutcore.so";
    if (void* h = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
      if (auto set = reinterpret_cast<void (*)(const char*, int)>(dlsym(h, "LayoutStandInSetAnswer"))) set(name, value);
      dlclose(h);
    }
  }
  // A match may be the start of a longer word: "job=job-1" would also count "job=job-10", so the
  // job ids in a test must not begin with one another.
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // Holds system.ini and outlives TearDown, so the file exists for as long as the environment
  // variable names it.
  qvtest::TempDir m_dir;
};

TEST_P(Binding, AJobIsHandedOnceUntilTheInstanceIsMadeAgain) {
  CQVWServer server;
  if (!Binds()) {
    // Without a binding the job operations answer 7110 and the window 4096.
    EXPECT_EQ(server.ImposeSetTemplate("job-1", "T"), 7110);
    EXPECT_EQ(server.ImposeOpenUI(nullptr, 1, 2), 4096);
    EXPECT_FALSE(impose::IsLoaded());  // unloaded again at once
    return;
  }
  Log();
  EXPECT_EQ(server.ImposeSetTemplate("job-1", "T"), 0);
  EXPECT_EQ(server.ImposeSetTemplate("job-1", "U"), 0);
  EXPECT_EQ(server.InstanceReferences(), 0);
  // The last reference went with each operation: the instance was made again.
  std::string log = Log();
  EXPECT_EQ(Count(log, "SetQVJobHandle job=job-1 selected=1"), 2) << log;
  // Held by a select of the table's entry: one handing for two operations.
  EXPECT_EQ(server.SetJobHandle("job-1"), 0);
  EXPECT_EQ(server.ImposeSetTemplate("job-1", "T"), 0);
  EXPECT_EQ(server.ImposeSetTemplate("job-2", "T"), 0);
  log = Log();
  EXPECT_EQ(Count(log, "SetQVJobHandle job=job-1"), 1) << log;
  EXPECT_EQ(Count(log, "SetQVJobHandle job=job-2"), 1) << log;
  // Two selects through the table: two references until the release of all.
  EXPECT_EQ(server.SetJobHandle("job-2"), 0);
  // One reference stems from selecting job-1 and one from selecting job-2; the two template calls
  // in between gave theirs back.
  EXPECT_EQ(server.InstanceReferences(), 2);
  EXPECT_EQ(server.ImposeDeleteAllInstances(), 0);
  EXPECT_EQ(server.InstanceReferences(), 0);
  EXPECT_EQ(server.Instance(), nullptr);
  EXPECT_TRUE(server.SelectedJob().empty());
}

TEST_P(Binding, OperationsAnswerThePluginsTruthAndTheirNoInstanceCodes) {
  CQVWServer server;
  if (!Binds()) {
    KeyValuePairList templates;
    EXPECT_EQ(server.ImposeEnumerateTemplate("j", "x", &templates), 7110);
    EXPECT_EQ(server.ImposeUploadFileToServer("j", 0), 7110);
    EXPECT_EQ(server.ImposeApplySettings("j", {{"a", "1"}}), 7110);
    // This call answers 4096 where the three above answer 7110, and GetFinishSizeType below
    // succeeds even with nothing bound.
    EXPECT_EQ(server.ImposePDFFiles({{"PDFFilePrint", "a.pdf"}}), 4096);
    int32_t type = 9;
    EXPECT_EQ(server.GetFinishSizeType(&type), 0);
    return;
  }
  Log();
  KeyValuePairList templates;
  EXPECT_EQ(server.ImposeEnumerateTemplate("j", "Booklet", &templates), 0);
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates[0].value, "Booklet");
  EXPECT_TRUE(templates[0].key.EndsWith("/templates/Booklet.tpl"));
  // A 0 from the plug-in means false, which the wrapper turns into 4096.
  Answer("ImposeSetTemplate", 0);
  EXPECT_EQ(server.ImposeSetTemplate("j", "T"), 4096);
  // An upload needs a job.
  EXPECT_EQ(server.ImposeUploadFileToServer("", 0), 7421);
  const std::u16string file = u"/tmp/t.tpl";
  // The path travels as an integer that holds the address of a UTF-16 text, so the string has to
  // live until the call returns.
  EXPECT_EQ(server.ImposeUploadFileToServer("j", reinterpret_cast<int64_t>(file.c_str())), 0);
  EXPECT_EQ(server.ImposeSetCustomTemplateFolder("j", "/srv/templates"), 0);
  EXPECT_EQ(server.ImposeApplySettings("j", {{"ZQImpX", "1"}}), 0);
  EXPECT_EQ(server.ImposePDFFiles({}), 4096);
  const std::string log = Log();
  EXPECT_NE(log.find("UploadFileToServer ZQImposeTemplate /tmp/t.tpl"), std::string::npos) << log;
  EXPECT_NE(log.find("SetCustomTemplateFolder /srv/templates"), std::string::npos) << log;
  EXPECT_NE(log.find("PopulateTemplate ZQImpX=1"), std::string::npos) << log;
  // Every instance made was also deleted. The counts can match only because this test never calls
  // SetJobHandle, which would keep one alive.
  EXPECT_EQ(Count(log, "CreateInstance"), Count(log, "DeleteInstance")) << log;
}

TEST_P(Binding, TheTemplateWindowTakesTheUnitOnlyWhereBoundAndItsCallbackAnswersOK) {
  CQVWServer server;
  // No instance, no window.
  EXPECT_EQ(server.ImposeOpenTemplateUI(nullptr, 1, 2, 0, 0, 4096), 4096);
  if (!Binds()) return;
  ASSERT_EQ(server.SetJobHandle("j"), 0);
  Log();
  EXPECT_EQ(server.ImposeOpenTemplateUI(nullptr, 7, 8, 0, 0, 8192), 0);
  std::string log = Log();
  // Both sides must agree: with "full" the unit has to be logged, with "nounit" it must be absent.
  EXPECT_EQ(log.find("SetImposeUnit 8192") != std::string::npos, std::string(GetParam()) == "full") << log;
  EXPECT_NE(log.find("OpenTemplateUI values=7,8"), std::string::npos) << log;
  EXPECT_NE(log.find("TemplateUICallback answered true"), std::string::npos) << log;
  // Cancel in the plug-in's window: the callback queues 5101 and answers false.
  Answer("ImposeOpenTemplateUI", 0);
  EXPECT_EQ(server.ImposeOpenTemplateUI(nullptr, 7, 8, 0, 0, 8192), 4096);
  log = Log();
  EXPECT_NE(log.find("TemplateUICallback answered false"), std::string::npos) << log;
  // The answer 0 was set for the template window alone, so this window still succeeds.
  EXPECT_EQ(server.ImposeOpenUI(nullptr, 3, 4), 0);
  EXPECT_NE(Log().find("OpenUI 3,4"), std::string::npos);
}

// The names are also the folders below QV_LAYOUTCORE_DIR. Three tests with three variants make
// nine runs.
INSTANTIATE_TEST_SUITE_P(Variants, Binding, ::testing::Values("full", "nounit", "nomodify"));

TEST(BindingPath, OnlyAnAbsolutePathToAnExistingFileIsLoaded) {
  qvtest::TempDir dir;
  // A relative path, an empty one, and an absolute folder that exists but holds no plug-in, only
  // system.ini.
  for (const std::string folder : {std::string("layoutcore/full"), std::string(""), dir.Utf8()}) {
    impose::Unload();
    ASSERT_TRUE(qvtest::WriteFile(dir.File("system.ini"), "[Corvane/RNX]\nInstallPath=" + folder + "\n"));
    setenv("QV_SYSTEM_CONFIG", dir.Utf8().append("/system.ini").c_str(), 1);
    EXPECT_EQ(impose::Load(), 4096) << folder;
    // An operation that would load the plug-in on its own must fail with the same code as the
    // direct load.
    CQVWServer server;
    EXPECT_EQ(server.ImposeSelectJob("j"), 4096) << folder;
  }
  unsetenv("QV_SYSTEM_CONFIG");
}

TEST(WrapperSession, DescriptionFilesGoToTheirFieldsByName) {
  qvtest::TempDir dir;
  ASSERT_TRUE(qvtest::WriteFile(dir.File("A.PDD"), "x"));
  ASSERT_TRUE(qvtest::WriteFile(dir.File("b.ppd"), "x"));
  ASSERT_TRUE(qvtest::WriteFile(dir.File("c.ppd"), "x"));
  QVExchangeData record;
  // The jobs are taken in order. A.PDD shows that the extension's case does not matter, and
  // missing.ppd, which does not exist, leaves b.ppd in place until c.ppd replaces it; "x" changes
  // nothing.
  for (const char* name : {"A.PDD", "b.ppd", "missing.ppd", "c.ppd", "x"}) {
    record.jobs.push_back(std::make_unique<QVExchangeJob>());
    record.jobs.back()->PPDFileName = dir.File(name);
  }
  SDMConnectParams params{};
  CQVW1_1::SetDescriptionFiles(record, params);
  EXPECT_EQ(std::string(params.pddFile), dir.Utf8() + "/A.PDD");
  EXPECT_EQ(std::string(params.ppdFile), dir.Utf8() + "/c.ppd");  // the later job wins
}

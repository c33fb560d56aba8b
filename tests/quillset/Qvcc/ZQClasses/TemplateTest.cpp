/*
 * Checks job templates from the single object up to their use on a model: storage in the template
 * list, the presets file and application to a job. Templates of type 2 sit in an indexed list,
 * while the one server preset, type 3, is held apart from it. Texts go out through
 * WritePresetsFile or ExportPresetsFile and come back through ReadPresetsFile or ReadPresetsText.
 * PrepareTemplateSettings turns a stored template into the list of settings to apply, and
 * ApplyTemplate puts them into the model, which needs a started job in these tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTemplate.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "tests/support/TestEnv.h"
#include "tests/quillset/Qvcc/ZQClasses/HostileTexts.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

KeyValuePairList Pairs(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
  KeyValuePairList list;
  for (const auto& p : pairs) list.push_back(KeyValuePair(p.first, p.second));
  return list;
}

// Gives one line for each listed template, as in "Proof@7:*A=2;", so that order, title, time stamp
// and settings are compared in one step. The server preset isn't part of it, because the loop runs
// over the template count.
std::string Dump(const ZQJobTemplateInfo& info) {
  std::string out;
  for (int i = 0; i < info.GetTemplateCount(); ++i) {
    String title, stamp;
    KeyValuePairList settings;
    info.GetTemplateTitle(i, title);
    info.GetTemplateTimeStamp(i, stamp);
    info.GetTemplateSettings(i, settings, info.GetTemplateType(i));
    out += title.ToStdString() + "@" + stamp.ToStdString() + ":";
    for (const KeyValuePair& p : settings) out += p.key.ToStdString() + "=" + p.value.ToStdString() + ";";
    out += "\n";
  }
  return out;
}

}  // namespace

// The first "TimeStamp" entry is taken out of the settings, and a second one stays as a plain
// setting. GetSettings replaces what the caller's list held, so "stale" is gone. A plain template
// has no server lists or attributes: those calls fail and leave the list untouched.
TEST(TemplateObjects, SettingsDropOnlyTheFirstTimeStamp) {
  ZQTemplate t(L"T", L"1", 2);
  t.SetSettings(Pairs({{L"A", L"1"}, {L"B", L"2"}, {L"TimeStamp", L"9"}, {L"C", L"3"}, {L"TimeStamp", L"8"}}));
  KeyValuePairList out = Pairs({{L"stale", L""}});
  t.GetSettings(out);
  EXPECT_EQ(out, Pairs({{L"A", L"1"}, {L"B", L"2"}, {L"C", L"3"}, {L"TimeStamp", L"8"}}));

  KeyValuePairList kept = Pairs({{L"kept", L"x"}});
  EXPECT_EQ(t.GetFirstServerList(kept), ZQ_FAILED);
  EXPECT_EQ(t.GetPresetAttributes(kept), ZQ_FAILED);
  EXPECT_EQ(kept, Pairs({{L"kept", L"x"}}));
}

TEST(TemplateObjects, ServerPresetListsAndPreserveFlag) {
  struct Case {
    const wchar_t* key;
    const wchar_t* value;
    int flag;
  } cases[] = {{L"IS PRESERVE DOCUMENT SETTINGS?", L"YES", 1},
               {L"is preserve document settings?", L"no", 0},
               {L"other", L"yes", 0}};
  // Key and value are compared without regard to case, and only this key with "yes" sets the flag.
  // Once set, a later "no" doesn't take it back, so a preset that should start without the flag
  // has to be a new object.
  for (const Case& c : cases) {
    ZQJobTemplateSrvrPreset p(L"S", L"", 3);
    p.SetPresetAttributes(Pairs({{L"resman timestamp modified", L"5"}, {c.key, c.value}}));
    EXPECT_EQ(p.GetPreserveDocumentSettings(), c.flag) << c.key << "=" << c.value;
    p.SetPresetAttributes(Pairs({{L"is preserve document settings?", L"no"}}));
    EXPECT_EQ(p.GetPreserveDocumentSettings(), c.flag);  // never cleared
  }
  ZQJobTemplateSrvrPreset p(L"S", L"", 3);
  KeyValuePairList out = Pairs({{L"kept", L"x"}});
  // A list that was never set gives a failure, not an empty list, and the caller's content stays.
  // The second list is still unset at the end, although the first and third are filled.
  EXPECT_EQ(p.GetFirstServerList(out), ZQ_FAILED);
  EXPECT_EQ(out, Pairs({{L"kept", L"x"}}));
  p.SetFirstServerList(Pairs({{L"a", L"1"}}));
  p.SetThirdServerList(Pairs({{L"c", L"3"}}));
  EXPECT_EQ(p.GetFirstServerList(out), ZQ_OK);
  EXPECT_EQ(out, Pairs({{L"a", L"1"}}));
  EXPECT_EQ(p.GetThirdServerList(out), ZQ_OK);
  EXPECT_EQ(out, Pairs({{L"c", L"3"}}));
  EXPECT_EQ(p.GetSecondServerList(out), ZQ_FAILED);
}

// Titles are compared without regard to case, so "DRAFT" collides with "Draft" unless the last
// argument allows duplicates. With two equal titles, a search gives the lower index.
TEST(JobTemplates, AddFindRenameRemove) {
  ZQJobTemplateInfo info(nullptr);
  EXPECT_EQ(info.AddTemplate(L"", {}, {}, 2), ZQ_FAILED);
  EXPECT_EQ(info.AddJobTemplate(L"Draft", Pairs({{L"*A", L"1"}}), {}, false), ZQ_OK);
  EXPECT_EQ(info.AddJobTemplate(L"DRAFT", Pairs({{L"*A", L"2"}}), {}, false), ZQ_TITLE_EXISTS);
  EXPECT_EQ(info.AddJobTemplate(L"DRAFT", Pairs({{L"*A", L"2"}}), {}, true), ZQ_OK);
  EXPECT_EQ(info.GetTemplateCount(), 2);
  EXPECT_EQ(info.FindTemplate(L"draft", 2), 0);
  EXPECT_EQ(info.FindTemplate(L"draft", 3), -1);

  String title;
  EXPECT_EQ(info.SetTemplateTitle(1, L"Proof"), ZQ_OK);
  EXPECT_EQ(info.SetTemplateTitle(2, L"x"), ZQ_FAILED);
  EXPECT_EQ(info.SetTemplateTitle(-1, L"x"), ZQ_FAILED);
  // An index outside the list stands for the server preset where there is one; here there is none,
  // so the title fails and the type is 0.
  EXPECT_EQ(info.GetTemplateTitle(5, title), ZQ_FAILED);  // no server preset either
  EXPECT_EQ(info.GetTemplateType(5), 0);

  // The replacement acts on the first match, index 0. Its "TimeStamp" entry becomes the template's
  // stamp and leaves the settings, which is why the dump shows 7 before the colon and only *A
  // after it.
  EXPECT_EQ(info.ReplaceJobTemplate(L"draft", Pairs({{L"TimeStamp", L"7"}, {L"*A", L"3"}}), {}, 2), ZQ_OK);
  EXPECT_EQ(info.ReplaceJobTemplate(L"missing", {}, {}, 2), ZQ_FAILED);
  EXPECT_EQ(Dump(info), "draft@7:*A=3;\nProof@:*A=2;\n");  // kept its place, took the new title

  EXPECT_EQ(info.RemoveTemplate(-1), ZQ_OK);  // no server preset: still 0
  EXPECT_EQ(info.RemoveTemplate(2), ZQ_FAILED);
  EXPECT_EQ(info.RemoveTemplate(0), ZQ_OK);
  EXPECT_EQ(Dump(info), "Proof@:*A=2;\n");
}

TEST(JobTemplates, ServerPresetIsSeparateFromTheList) {
  ZQJobTemplateInfo info(nullptr);
  info.AddJobTemplate(L"Local", {}, {}, false);
  String stamp;
  const KeyValuePairList attrs = Pairs({{L"resman timestamp modified", L"42"}, {L"is preserve document settings?", L"Yes"}});
  // Type 2 is refused even with a title, and an empty title is refused even with type 3.
  EXPECT_EQ(info.SetServerPreset(L"S", stamp, Pairs({{L"*A", L"1"}}), {}, {}, attrs, 2), ZQ_FAILED);
  EXPECT_EQ(info.SetServerPreset(L"", stamp, {}, {}, {}, attrs, 3), ZQ_FAILED);
  EXPECT_EQ(info.SetServerPreset(L"S", stamp, Pairs({{L"*A", L"1"}, {L"RangeNum1", L"2"}, {L"xChapters", L"n"}}), {},
                                 Pairs({{L"s", L"2"}}), attrs, 3),
            ZQ_OK);
  // The stamp handed back comes from the "resman timestamp modified" attribute.
  EXPECT_EQ(stamp, L"42");
  int32_t preserve = -1;
  // The index is ignored for type 3: 9 reaches the preset although the list holds one template.
  EXPECT_EQ(info.GetPreserveDocumentSettings(9, 3, preserve), ZQ_OK);
  EXPECT_EQ(preserve, 1);
  String title;
  EXPECT_EQ(info.GetTemplateTitle(7, title), ZQ_OK);
  EXPECT_EQ(title, L"S");
  EXPECT_EQ(info.GetTemplateType(7), 3);
  EXPECT_EQ(info.FindTemplate(L"S", 3), -1);  // never found by title

  // The long form stores the first and third lists and not the attributes.
  EXPECT_EQ(info.SetServerPreset(L"S2", stamp, {}, {}, {}, attrs, Pairs({{L"f", L"1"}}), Pairs({{L"t", L"3"}}), 3), ZQ_OK);
  // The new preset replaces the old one together with its flag. The attributes passed say "Yes",
  // yet the flag reads 0, since this form doesn't store them.
  EXPECT_EQ(info.GetPreserveDocumentSettings(0, 3, preserve), ZQ_OK);
  EXPECT_EQ(preserve, 0);
  // With a server preset present, index -1 removes it, and the local template stays in the list.
  EXPECT_EQ(info.RemoveTemplate(-1), ZQ_OK);
  EXPECT_FALSE(info.HasServerPreset());
  EXPECT_EQ(info.GetTemplateCount(), 1);

  KeyValuePairList mixed;
  // Entries are picked by their key and keep their order; "SubsetFinishingX" isn't among the
  // mixed-media keys and is left out.
  ZQJobTemplateInfo::CollectMixedMediaPairs(
      Pairs({{L"MM_A1", L"a"}, {L"x", L"y"}, {L"ChaptersOn", L"b"}, {L"RangeProp2", L"c"}, {L"SubsetFinishingX", L"d"}}),
      mixed);
  EXPECT_EQ(mixed, Pairs({{L"MM_A1", L"a"}, {L"ChaptersOn", L"b"}, {L"RangeProp2", L"c"}}));
}

TEST(PresetsFile, WritesTheExactLinesWithEveryTextEscaped) {
  ZQJobTemplateInfo info(nullptr);
  // The two templates cover a stamp that is given and one that is missing: the file carries a
  // "TimeStamp" line first in both cases, with an empty value for the second. The second value
  // contains quotes and a whole key element, which must come out as escaped text; written raw, it
  // would close its own element and add another setting.
  info.AddJobTemplate(L"Draft", Pairs({{L"TimeStamp", L"1700000000"}, {L"*ZQDuplex", L"Long"}}), {}, false);
  info.AddJobTemplate(L"A \"B\" & <C>", Pairs({{L"*Notes1", L"x\"/><Key Control=\"*Evil\">\"1"}}), {}, false);
  String stamp;
  info.SetServerPreset(L"Server", stamp, Pairs({{L"*A", L"1"}}), {}, {}, {}, 3);  // never written
  qvtest::TempDir dir;
  const wxString path = dir.File("presets.xml");
  ASSERT_EQ(info.WritePresetsFile(path), ZQ_OK);
  const std::string expected =
      "<?xml version=\"1.0\" standalone=\"no\" ?>\n"
      "<Presets>\n"
      "\t<Preset Title = \"Draft\">\n"
      "\t\t<Settings>\n"
      "\t\t\t<Key Control=\"TimeStamp\">\"1700000000\"</Key>\n"
      "\t\t\t<Key Control=\"*ZQDuplex\">\"Long\"</Key>\n"
      "\t\t</Settings>\n"
      "\t</Preset>\n"
      "\t<Preset Title = \"A &quot;B&quot; &amp; &lt;C&gt;\">\n"
      "\t\t<Settings>\n"
      "\t\t\t<Key Control=\"TimeStamp\">\"\"</Key>\n"
      "\t\t\t<Key Control=\"*Notes1\">\"x&quot;/&gt;&lt;Key Control=&quot;*Evil&quot;&gt;&quot;1\"</Key>\n"
      "\t\t</Settings>\n"
      "\t</Preset>\n"
      "</Presets>\n";
  EXPECT_EQ(qvtest::ReadFile(path), expected);
  ASSERT_EQ(info.ExportPresetsFile(dir.File("export.xml")), ZQ_OK);
  EXPECT_EQ(qvtest::ReadFile(dir.File("export.xml")), expected);

  // Reading undoes the escaping: both templates come back with the same order, stamps and
  // settings, and the title with quotes is found again.
  ZQJobTemplateInfo back(nullptr);
  ASSERT_EQ(back.ReadPresetsFile(path), ZQ_OK);
  EXPECT_EQ(Dump(back), Dump(info));
  EXPECT_EQ(back.FindTemplate(L"a \"b\" & <c>", 2), 1);

  // The folder doesn't exist, and the writer reports this as a failure.
  EXPECT_EQ(info.WritePresetsFile(dir.File("missing/presets.xml")), ZQ_FAILED);
}

TEST(PresetsFile, CredentialsAreNeverWritten) {
  ZQJobTemplateInfo info(nullptr);
  // One template is added directly and one is read from text, with keys both with and without the
  // leading asterisk. Each of the two output calls must drop the credentials from both.
  info.AddJobTemplate(L"Added", Pairs({{L"*ZQDSPassword", L"s3cret"}, {L"*ZQDuplex", L"Long"}}), {}, false);
  ASSERT_EQ(info.ReadPresetsText(L"<Presets><Preset Title=\"Read\"><Settings>"
                                 L"<Key Control=\"*ZQUserAuthPwd\">\"hunter2\"</Key>"
                                 L"<Key Control=\"*ZQDSUserName\">\"bob-login\"</Key>"
                                 L"<Key Control=\"*ZQStaple\">\"On\"</Key>"
                                 L"<Key Control=\"ZQProjectPwd\">\"pr0ject\"</Key>"  // stored without "*"
                                 L"<Key Control=\"ZQServerAuthName\">\"carol-login\"</Key>"
                                 L"</Settings></Preset></Presets>"),
            ZQ_OK);
  qvtest::TempDir dir;
  for (bool exported : {false, true}) {
    const wxString path = dir.File(exported ? "export.xml" : "presets.xml");
    ASSERT_EQ(exported ? info.ExportPresetsFile(path) : info.WritePresetsFile(path), ZQ_OK);
    const std::string text = qvtest::ReadFile(path);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(text.find("bob-login"), std::string::npos);
    EXPECT_EQ(text.find("pr0ject"), std::string::npos);
    EXPECT_EQ(text.find("carol-login"), std::string::npos);
    // These two checks show that the ordinary settings are still written; without them an empty
    // file would pass.
    EXPECT_NE(text.find("\"Long\""), std::string::npos);
    EXPECT_NE(text.find("\"On\""), std::string::npos);
  }
}

// Every way into a template takes no login or password, however its key is
// written: adding, replacing, the server preset in both forms and reading a
// presets file.
TEST(JobTemplates, NoWayInKeepsACredential) {
  // The same cases feed a pair list and a presets text, so both routes see identical keys and
  // values. The harmless "*ZQDuplex" entry goes last, to show that filtering drops single entries
  // and not the rest of the list.
  KeyValuePairList given;
  String file = L"<Presets><Preset Title=\"Read\"><Settings>";
  for (const CredentialCase& c : CredentialCases()) {
    given.push_back(KeyValuePair(c.key, c.secret));
    file += String(L"<Key Control=\"") + c.key + L"\">\"" + c.secret + L"\"</Key>";
  }
  given.push_back(KeyValuePair(L"*ZQDuplex", L"Long"));
  file += L"<Key Control=\"*ZQDuplex\">\"Long\"</Key></Settings></Preset></Presets>";

  ZQJobTemplateInfo info(nullptr);
  ASSERT_EQ(info.AddTemplate(L"Added", given, given, 2), ZQ_OK);
  ASSERT_EQ(info.AddJobTemplate(L"Job", given, {}, false), ZQ_OK);
  ASSERT_EQ(info.AddJobTemplate(L"Replaced", {}, {}, false), ZQ_OK);
  ASSERT_EQ(info.ReplaceJobTemplate(L"Replaced", given, {}, 2), ZQ_OK);
  ASSERT_EQ(info.ReadPresetsText(file), ZQ_OK);
  // Added, Job, Replaced and Read: the replacement fills an existing template and adds none.
  ASSERT_EQ(info.GetTemplateCount(), 4);
  // Looks at the keys that were kept, not at the values, and makes sure that the ordinary setting
  // came through.
  auto check = [](const KeyValuePairList& settings) {
    for (const KeyValuePair& p : settings) EXPECT_FALSE(ZQControlInfo::IsCredentialKey(p.key)) << p.key;
    EXPECT_EQ(FindPairValue(settings, L"*ZQDuplex"), L"Long");
  };
  for (int i = 0; i < info.GetTemplateCount(); ++i) {
    SCOPED_TRACE(i);
    KeyValuePairList settings;
    info.GetTemplateSettings(i, settings, 2);
    check(settings);
  }
  String stamp;
  // Each round replaces the server preset, so it is checked inside the loop. Index -1 with type 3
  // reaches it.
  for (bool longForm : {false, true}) {
    SCOPED_TRACE(longForm);
    ASSERT_EQ(longForm ? info.SetServerPreset(L"Srv", stamp, given, {}, {}, {}, {}, {}, 3)
                       : info.SetServerPreset(L"Srv", stamp, given, {}, {}, {}, 3),
              ZQ_OK);
    KeyValuePairList settings;
    info.GetTemplateSettings(-1, settings, 3);
    check(settings);
  }

  qvtest::TempDir dir;
  ASSERT_EQ(info.WritePresetsFile(dir.File("presets.xml")), ZQ_OK);
  const std::string text = qvtest::ReadFile(dir.File("presets.xml"));
  // The file is searched for the values themselves, so a secret stored under any key would be
  // found. The server preset isn't written, which is why it had its own check above.
  for (const CredentialCase& c : CredentialCases())
    EXPECT_EQ(text.find(String(c.secret).ToStdString()), std::string::npos) << c.key;
}

TEST(PresetsFile, ReadsTheOlderNumberedForm) {
  ZQJobTemplateInfo info(nullptr);
  ASSERT_EQ(info.ReadPresetsFile(qvtest::Fixture("presets/older_numbered.xml")), ZQ_OK);
  // The template without a title is not added; the one with another child
  // after its settings keeps its settings only.
  EXPECT_EQ(Dump(info),
            "Draft@1700000000:*ZQDuplex=Long;*Notes1=a & b;\n"
            "Proof@1700000001:ZQMediaType=Tab;*Empty=;\n");
}

TEST(PresetsFile, MalformedDocumentsAddNothing) {
  // Reading is all or nothing. In the fifth text preset A is complete and only B is broken, yet A
  // isn't added either. The root name is matched by case, so "presets" is refused like "Other".
  const char* texts[] = {
      "",
      "<Presets>",
      "<presets><Preset Title = \"A\"><Settings></Settings></Preset></presets>",
      "<Other><Preset Title = \"A\"/></Other>",
      "<Presets><Preset Title = \"A\"><Settings><Key Control=\"k\">\"v\"</Key></Settings></Preset>"
      "<Preset Title = \"B\"><Settings><Key Control=\"k\">\"v\"</Settings></Preset></Presets>",
      "<Presets><Preset Title = \"A\"><Settings><Key Control=\"k\">\"v\"</Key></Settings></Preset><Preset",
  };
  for (const char* t : texts) {
    ZQJobTemplateInfo info(nullptr);
    info.AddJobTemplate(L"Kept", {}, {}, false);
    EXPECT_EQ(info.ReadPresetsText(String(t)), ZQ_FAILED) << t;
    EXPECT_EQ(info.GetTemplateCount(), 1) << t;
  }
  ZQJobTemplateInfo info(nullptr);
  EXPECT_EQ(info.ReadPresetsFile(L"/nonexistent/presets.xml"), ZQ_FAILED);
}

TEST(PresetsFile, MixedMediaListIsKeptOnlyWithAMixedMediaModel) {
  auto m = MakeModel();
  ZQJobTemplateInfo without(m.get());
  // The list is dropped without an error: adding succeeds, and reading it back gives ZQ_OK with an
  // empty list. A caller can't tell this from a template that never had one.
  without.AddJobTemplate(L"A", {}, Pairs({{L"Chapters", L"1"}}), false);
  KeyValuePairList list;
  EXPECT_EQ(without.GetTemplateMixedMediaList(0, list, 2), ZQ_OK);
  EXPECT_TRUE(list.empty());

  m->SetMixedMediaInfo(new ZQMixedMediaInfo(m.get()));
  ZQJobTemplateInfo with(m.get());
  with.AddJobTemplate(L"A", {}, Pairs({{L"Chapters", L"1"}}), false);
  EXPECT_EQ(with.GetTemplateMixedMediaList(0, list, 2), ZQ_OK);
  EXPECT_EQ(list, Pairs({{L"Chapters", L"1"}}));
}

namespace {

// Gives the model the option settings that the templates below refer to, so that applying a
// template has values to change.
std::unique_ptr<ZQControlInfo> TemplateModel() {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDLayout", "Layout"), false);
  AddOptions(*m, "*ZQDuplex", "KDLayout", {"None", "Long", "Short"});
  AddOptions(*m, "*ZQUseMaster", "KDLayout", {"None", "M1"});
  AddOptions(*m, "*ZQEnhancedDV", "KDLayout", {"False", "True"});
  return m;
}

}  // namespace

TEST(ApplyTemplate, WatermarkIsFoundAgainByItsText) {
  auto m = TemplateModel();
  ZQWatermarkInfo marks(m.get(), false, false);
  // Watermarks are numbered from 1 in the order they are added, and the text is the last field of
  // the value: Draft is 1, Copy 2, Secret 3, Void 4 and Copy2 5.
  for (const wchar_t* t : {L"Draft", L"Copy", L"Secret", L"Void", L"Copy2"})
    marks.AddWatermarkFromValueText(String(L"0,0,0,1,1,1,0,0,0,0,400,0,72,Arial,") + t);
  ZQJobTemplateInfo info(m.get(), &marks);
  struct Case {
    const wchar_t* savedNumber;
    const wchar_t* savedText;
    const wchar_t* number;
    const wchar_t* firstPage;
  } cases[] = {
      {L"2", L"Copy", L"2", L"True"},     // still the second
      {L"4", L"Copy2", L"5", L"True"},    // moved to fifth
      {L"2", L"Gone", L"0", L"False"},    // no longer there
      {L"9", L"Secret", L"3", L"True"},   // number out of range
      {L"2", L"", L"2", L"True"},         // nothing saved: unchanged
  };
  // The saved number is only a hint, and the saved text decides. Number 4 with "Copy2" meets
  // "Void" there and moves to 5, not to 2, so whole texts are compared and not just their
  // beginnings. When no mark has the text, the number becomes 0 and the first-page setting is
  // switched off with it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savedText);
    info.Clear();
    info.AddJobTemplate(L"T",
                        Pairs({{L"*ZQ_WATERMARK", c.savedNumber},
                               {L"*ZQ_WATERMARK_FIRSTPAGEONLY", L"True"},
                               {L"*ZQ_INTERNAL_WATERMARK_STRING", c.savedText}}),
                        {}, false);
    KeyValuePairList s;
    ASSERT_EQ(info.PrepareTemplateSettings({}, 0, 2, s), ZQ_OK);
    EXPECT_EQ(FindPairValue(s, L"*ZQ_WATERMARK"), c.number);
    EXPECT_EQ(FindPairValue(s, L"*ZQ_WATERMARK_FIRSTPAGEONLY"), c.firstPage);
  }
}

TEST(ApplyTemplate, ReordersVariableDataKeysAddsAsterisksAndDropsExcluded) {
  auto m = TemplateModel();
  ZQJobTemplateInfo info(m.get());
  info.AddJobTemplate(L"T",
                      Pairs({{L"ZQEnhancedDV", L"True"}, {L"ZQDuplex", L"Long"}, {L"ZQUseMaster", L"M1"},
                             {L"*ZQLocked", L"x"}, {L"", L"e"}}),
                      {}, false);
  KeyValuePairList s;
  ASSERT_EQ(info.PrepareTemplateSettings({L"*ZQLocked"}, 0, 2, s), ZQ_OK);
  // "*ZQUseMaster" and "*ZQEnhancedDV" move to the end in that order, and the others keep theirs.
  // The exclusion names the key with its asterisk. An empty key gets the asterisk too and comes
  // out as "*".
  EXPECT_EQ(s, Pairs({{L"*ZQDuplex", L"Long"}, {L"*", L"e"}, {L"*ZQUseMaster", L"M1"}, {L"*ZQEnhancedDV", L"True"}}));
  EXPECT_EQ(info.PrepareTemplateSettings({}, 3, 2, s), ZQ_FAILED);
  EXPECT_EQ(info.PrepareTemplateSettings({}, 0, 3, s), ZQ_FAILED);  // no server preset

  // The exclusion list is empty this time, so "*ZQLocked" and "*" go to a model that has no such
  // settings; the call still succeeds and the known ones take effect.
  StartJob(*m);
  KeyValuePairList refused;
  EXPECT_EQ(info.ApplyTemplate({}, 0, false, 2, refused), ZQ_OK);
  EXPECT_EQ(Current(*m, "*ZQDuplex"), L"Long");
  EXPECT_EQ(Current(*m, "*ZQUseMaster"), L"M1");
  EXPECT_EQ(Current(*m, "*ZQEnhancedDV"), L"True");
}

// A template keeps lengths in the unit it shows them in; applying it gives
// the model its points again.
TEST(ApplyTemplate, LengthsComeBackInPoints) {
  auto m = TemplateModel();
  ZQValueControl* shift = AddValue(*m, "*ZQImageShiftX", "KDLayout", -100000, 100000);
  ASSERT_TRUE(shift);
  // The unit has to be set before the conversion and before the template is applied, since both
  // read the stored 25 as millimeters because of it.
  shift->SetUnitText(L"MM");
  String points = L"25";
  ASSERT_EQ(shift->ConvertValueToPoints(points), ZQ_OK);
  // Guards the test itself: 25 mm are about 70.9 points, so a conversion that left the text at
  // "25" would make the last comparison meaningless.
  ASSERT_NE(points, L"25");
  ZQJobTemplateInfo info(m.get());
  info.AddJobTemplate(L"T", Pairs({{L"*ZQImageShiftX", L"25"}}), {}, false);
  StartJob(*m);
  KeyValuePairList refused;
  ASSERT_EQ(info.ApplyTemplate({}, 0, false, 2, refused), ZQ_OK);
  EXPECT_EQ(Current(*m, "*ZQImageShiftX"), points);
}

// Every file the model's records write: hostile texts still give files the
// toolkit's reader loads, credentials never reach them, and a save that
// cannot be completed leaves the previous file whole.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <wx/xml/xml.h>

#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"
#include "tests/support/TestEnv.h"
#include "tests/quillset/Qvcc/ZQClasses/HostileTexts.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// A model whose office presets keep "*Notes1" and the credential keys.
struct OfficeModel {
  std::unique_ptr<ZQControlInfo> m = MakeModel(0, false);
  std::unique_ptr<ZQOfficeCtlInfo> office;
  OfficeModel() {
    m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
    AddOptions(*m, "*Notes1", "KDMedia", {"a"});
    AddOptions(*m, "*ZQUserAuthPwd", "KDMedia", {"a"});
    AddOptions(*m, "*ZQDSUserName", "KDMedia", {"a"});
    StartJob(*m);
    office = std::make_unique<ZQOfficeCtlInfo>(m.get());
  }
  ZQOfficePresetInfo& Set() { return *office->GetPresets(); }
};

std::vector<std::string> FolderEntries(const wxString& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.fn_str())) {
    while (const dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

std::string Utf8(const String& s) { return std::string(s.utf8_str()); }

}  // namespace

TEST(Credentials, OneTestNamesEveryLoginAndPassword) {
  for (const CredentialCase& c : CredentialCases()) EXPECT_TRUE(ZQControlInfo::IsCredentialKey(c.key)) << c.key;
  for (const wchar_t* key : OrdinaryKeys()) EXPECT_FALSE(ZQControlInfo::IsCredentialKey(key)) << key;
  EXPECT_FALSE(ZQControlInfo::IsCredentialKey(L""));
  EXPECT_FALSE(ZQControlInfo::IsCredentialKey(L"*"));
}

// Each writer is given every hostile text as a title, a key and a value; the
// file loads in the toolkit's reader and reads back, through the model's own
// reader, as the text's legal characters.
TEST(FileWriters, HostileTextsGiveFilesTheToolkitLoads) {
  qvtest::TempDir dir;
  for (const HostileText& h : HostileTexts()) {
    SCOPED_TRACE(h.name);
    wxXmlDocument doc;

    // The settings file.
    auto m = MakeModel();
    const wxString settingsPath = dir.File("settings.xml");
    ASSERT_EQ(m->WriteSettingsXml(settingsPath, {{L"UIConfig", L""}, {L"*K" + h.text, h.text}, {L"Copies", h.text}}),
              ZQ_OK);
    ASSERT_TRUE(LoadsInToolkitReader(settingsPath, doc));
    std::vector<StringPair> pairs;
    ASSERT_EQ(m->ReadXmlKeyValues(settingsPath, pairs), ZQ_OK);
    EXPECT_EQ(pairs, (std::vector<StringPair>{{L"*K" + h.legal, h.legal}, {L"Copies", h.legal}}));

    // The job presets file.
    ZQJobTemplateInfo templates(nullptr);
    templates.AddJobTemplate(L"T" + h.text, {KeyValuePair(L"*Notes1" + h.text, h.text)}, {}, false);
    const wxString presetsPath = dir.File("presets.xml");
    // A list that never read the file adds to what it holds: each text
    // starts without one.
    ::unlink(presetsPath.fn_str());
    ASSERT_EQ(templates.WritePresetsFile(presetsPath), ZQ_OK);
    ASSERT_TRUE(LoadsInToolkitReader(presetsPath, doc));
    EXPECT_EQ(ElementChildren(doc.GetRoot()), 1);
    ZQJobTemplateInfo back(nullptr);
    ASSERT_EQ(back.ReadPresetsFile(presetsPath), ZQ_OK);
    String title;
    back.GetTemplateTitle(0, title);
    EXPECT_EQ(title, L"T" + h.legal);
    KeyValuePairList settings;
    back.GetTemplateSettings(0, settings, 2);
    EXPECT_EQ(settings, (KeyValuePairList{KeyValuePair(L"*Notes1" + h.legal, h.legal)}));

    // The office presets file, its export and the order file.
    OfficeModel o;
    int32_t origin = kPresetCustom;
    ASSERT_EQ(o.Set().CreatePreset(L"T" + h.text, h.text, {{L"*Notes1", h.text, true}}, false, origin, h.text, L""),
              ZQ_OK);
    origin = kPresetCustom;
    ASSERT_EQ(o.Set().CreatePreset(L"Second", L"", {}, false, origin, L"", L""), ZQ_OK);
    // A set that never read its files adds to them: each text starts without.
    for (const char* name : {"custom.xml", "order"}) ::unlink(dir.File(name).fn_str());
    for (bool exported : {false, true}) {
      const wxString path = dir.File(exported ? "export.xml" : "custom.xml");
      ASSERT_EQ(exported ? o.Set().ExportCustomPresets(path) : o.Set().SaveCustomPresets(path), ZQ_OK);
      ASSERT_TRUE(LoadsInToolkitReader(path, doc)) << exported;
      EXPECT_EQ(ElementChildren(doc.GetRoot()), 2);
      std::vector<ZQBriskPresetTile> tiles;
      ASSERT_EQ(o.office->ReadPresetsFile(path, tiles), ZQ_OK);
      ASSERT_EQ(tiles.size(), 2u);
      EXPECT_EQ(tiles[0].title, L"T" + h.legal);
      EXPECT_EQ(tiles[0].description, h.legal);
      EXPECT_EQ(tiles[0].iconName, h.legal);
      ASSERT_EQ(tiles[0].settings.size(), 1u);
      EXPECT_EQ(tiles[0].settings[0].value, h.legal);
      EXPECT_EQ(tiles[1].title, L"Second");
    }
    o.Set().SetPresetOrder({h.text});
    const wxString orderPath = dir.File("order");
    ASSERT_EQ(o.Set().SavePresetOrder(orderPath), ZQ_OK);
    EXPECT_EQ(qvtest::ReadFile(orderPath), Utf8(EscapeXmlAttribute(h.legal)) + "\r\n");

    // The settings state in a caller's document.
    auto a = MakeModel();
    a->m_strPPDName = h.text;
    a->m_szZQKeyValues = {{h.text, L"v" + h.text}};
    a->m_szWatermarks = {h.text};
    wxXmlDocument state;
    state.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, L"Models"));
    a->WriteStateXml(state, 0);
    const wxString statePath = dir.File("state.xml");
    ASSERT_TRUE(state.Save(statePath));
    ASSERT_TRUE(LoadsInToolkitReader(statePath, doc));
    auto b = MakeModel();
    ASSERT_TRUE(b->ReadStateXml(doc, 0));
    EXPECT_EQ(b->m_strPPDName, h.legal);
    EXPECT_EQ(b->m_szZQKeyValues, (std::vector<StringPair>{{h.legal, L"v" + h.legal}}));
    EXPECT_EQ(b->m_szWatermarks, std::vector<String>{h.legal});
  }
}

TEST(FileWriters, NoFileKeepsACredential) {
  qvtest::TempDir dir;
  std::vector<StringPair> settings = {{L"UIConfig", L""}};
  KeyValuePairList templateSettings;
  std::vector<ZQOfficePresetSetting> office;
  for (const CredentialCase& c : CredentialCases()) {
    settings.push_back({c.key, c.secret});
    templateSettings.push_back(KeyValuePair(c.key, c.secret));
    office.push_back({c.key, c.secret, true});
  }
  for (const wchar_t* key : OrdinaryKeys()) {
    settings.push_back({key, L"kept"});
    templateSettings.push_back(KeyValuePair(key, L"kept"));
  }

  auto m = MakeModel();
  ASSERT_EQ(m->WriteSettingsXml(dir.File("settings.xml"), settings), ZQ_OK);
  ZQJobTemplateInfo templates(nullptr);
  templates.AddJobTemplate(L"T", templateSettings, templateSettings, false);
  ASSERT_EQ(templates.WritePresetsFile(dir.File("presets.xml")), ZQ_OK);
  // A preset that holds credentials however they reached it.
  OfficeModel o;
  int32_t origin = kPresetCustom;
  ASSERT_EQ(o.Set().CreatePreset(L"P", L"", {{L"*Notes1", L"kept", true}}, false, origin, L"", L""), ZQ_OK);
  std::vector<ZQOfficePreset*> presets;
  o.Set().GetCustomPresets(presets);
  presets[0]->m_vSettings.insert(presets[0]->m_vSettings.end(), office.begin(), office.end());
  ASSERT_EQ(o.Set().SaveCustomPresets(dir.File("custom.xml")), ZQ_OK);

  for (const char* file : {"settings.xml", "presets.xml", "custom.xml"}) {
    SCOPED_TRACE(file);
    const std::string text = qvtest::ReadFile(dir.File(file));
    for (const CredentialCase& c : CredentialCases())
      EXPECT_EQ(text.find(Utf8(c.secret)), std::string::npos) << c.key;
    EXPECT_NE(text.find("kept"), std::string::npos);
  }
  EXPECT_NE(qvtest::ReadFile(dir.File("settings.xml")).find("ZQPersUserID"), std::string::npos);
}

// Files grow no larger than the previous file plus a little while the new,
// larger text is saved: every writer answers the failure and the previous
// file stays as it was, with no partial file beside it.
TEST(FileWriters, AFailedSaveLeavesThePreviousFileWhole) {
  const String big(6000, L'x');
  auto m = MakeModel();
  ZQJobTemplateInfo templates(nullptr);
  OfficeModel o;
  struct Writer {
    const char* name;
    std::function<ZQResult(const wxString&, bool)> save;
  };
  const Writer writers[] = {
      {"settings file",
       [&](const wxString& path, bool large) {
         return m->WriteSettingsXml(path, {{L"UIConfig", L""}, {L"Copies", large ? big : String(L"2")}});
       }},
      {"job presets",
       [&](const wxString& path, bool large) {
         templates.Clear();
         templates.AddJobTemplate(L"T", {KeyValuePair(L"*Notes1", large ? big : String(L"a"))}, {}, false);
         return templates.WritePresetsFile(path);
       }},
      {"office presets",
       [&](const wxString& path, bool large) {
         o.Set().Clear();
         int32_t origin = kPresetCustom;
         o.Set().CreatePreset(L"T", large ? big : String(L"d"), {}, false, origin, L"", L"");
         return o.Set().SaveCustomPresets(path);
       }},
      {"preset order",
       [&](const wxString& path, bool large) {
         o.Set().SetPresetOrder({large ? big : String(L"CUSTOM_1")});
         return o.Set().SavePresetOrder(path);
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    qvtest::TempDir dir;
    const wxString path = dir.File("file.xml");
    ASSERT_EQ(w.save(path, false), ZQ_OK);
    const std::string previous = qvtest::ReadFile(path);
    ASSERT_FALSE(previous.empty());
    {
      FileSizeLimit limit(previous.size() + 1024);
      ASSERT_TRUE(limit.IsSet());
      EXPECT_EQ(w.save(path, true), ZQ_FAILED);
    }
    EXPECT_EQ(qvtest::ReadFile(path), previous);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"file.xml"});
    // Without the limit the same save goes through.
    ASSERT_EQ(w.save(path, true), ZQ_OK);
    EXPECT_GT(qvtest::ReadFile(path).size(), big.length());
    EXPECT_EQ(w.save(dir.File("missing/file.xml"), false), ZQ_FAILED);
  }
}

TEST(FileWriters, ASaveIsPrivateAndNeverGoesThroughALink) {
  qvtest::TempDir dir;
  const wxString target = dir.File("outside.xml"), link = dir.File("link.xml"), own = dir.File("presets.xml");
  ASSERT_TRUE(qvtest::WriteFile(target, "old"));
  ASSERT_EQ(chmod(target.fn_str(), 0644), 0);
  ASSERT_EQ(symlink("outside.xml", link.fn_str()), 0);
  ASSERT_TRUE(qvtest::WriteFile(own, "old"));
  ASSERT_EQ(chmod(own.fn_str(), 0644), 0);
  ASSERT_EQ(mkfifo(dir.File("fifo.xml").fn_str(), 0600), 0);
  ASSERT_EQ(mkdir(dir.File("folder.xml").fn_str(), 0755), 0);
  ZQJobTemplateInfo templates(nullptr);
  templates.AddJobTemplate(L"T", {}, {}, false);
  // A link, a FIFO or a folder in the file's place: refused, and what the
  // link names is kept as it was.
  for (const char* name : {"link.xml", "fifo.xml", "folder.xml"})
    EXPECT_EQ(templates.WritePresetsFile(dir.File(name)), ZQ_FAILED) << name;
  struct stat st;
  ASSERT_EQ(lstat(link.fn_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(qvtest::ReadFile(target), "old");
  ASSERT_EQ(stat(target.fn_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  // A world-readable file of its own is replaced by a private one.
  ASSERT_EQ(templates.WritePresetsFile(own), ZQ_OK);
  ASSERT_EQ(stat(own.fn_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_NE(qvtest::ReadFile(own).find("<Preset Title = \"T\">"), std::string::npos);
}

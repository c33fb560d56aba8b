// The office session: start-up files, queries, state texts, the status signal
// and the server-data entries it reaches.
#include <wx/filename.h>

#include "tests/quillset/officeview/model/OfficeTestEnv.h"
#include "platform/os/Folders.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"

using namespace officetest;

namespace {

// The ids keep the order of the list, so a comparison with the result checks the order of the
// presets as well as their names. The pointers are followed unchecked and must not be null.
std::vector<std::string> Ids(const std::vector<ZQOfficePreset*>& presets) {
  std::vector<std::string> ids;
  for (const ZQOfficePreset* p : presets) ids.push_back(Utf8(p->m_strId));
  return ids;
}

}  // namespace

// The fixture's library folder holds a readable layout, icon table and presets, so loading them in
// Start raises no prompt, and the queries below answer from those files.
TEST_F(OfficeTest, LoadsItsFilesAndAnswersTheOfficeQueries) {
  Start();
  ASSERT_NE(office->GetOfficeControlInfo(), nullptr);
  EXPECT_TRUE(prompts.empty());
  std::vector<ZQOfficePreset*> presets;
  ASSERT_EQ(office->GetFactoryPresets(presets), 0);
  EXPECT_EQ(Ids(presets), (std::vector<std::string>{"FACTORY_Standard", "FACTORY_Eco", "FACTORY_Hidden"}));
  presets.clear();
  EXPECT_EQ(office->GetCustomPresets(presets), QVUIOfficeSession::kFailed);

  // Keys are matched with their case: "*ZQDuplex" is an office control, "*zqduplex" is not. The
  // additional settings are a separate set, to which "*ZQDuplex" does not belong.
  EXPECT_TRUE(office->IsOfficeControlKey(L"*ZQDuplex"));
  EXPECT_FALSE(office->IsOfficeControlKey(L"*zqduplex"));
  EXPECT_TRUE(office->IsAdditionalSettingKey(L"*ZQJobOwner"));
  EXPECT_FALSE(office->IsAdditionalSettingKey(L"*ZQDuplex"));
  String icon;
  // The option takes part in the choice of the icon, not the key alone: Long gives
  // duplex_long.png, Short gives the plainer duplex.png.
  office->GetOptionIconName(L"*ZQDuplex", L"Long", icon, false);
  EXPECT_EQ(icon, L"duplex_long.png");
  office->GetOptionIconName(L"*ZQDuplex", L"Short", icon, false);
  EXPECT_EQ(icon, L"duplex.png");

  String title;
  std::vector<UIControl> controls;
  ASSERT_TRUE(office->GetAccountingControls(title, controls));
  EXPECT_EQ(title, L"Accounting");
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[1].key, L"*ZQAccountSetting");
  // Emptied first, so that the one control counted below cannot be mixed up with the three
  // accounting controls.
  controls.clear();
  ASSERT_TRUE(office->GetThirdPartyAuthControls(title, controls));
  ASSERT_EQ(controls.size(), 1u);
  std::vector<String> popup;
  office->GetPopUpMenuKeys(popup);
  EXPECT_EQ(popup, (std::vector<String>{L"*ZQDSPassword", L"*ZQJobOwner", L"*ZQJobUrgent"}));
  EXPECT_EQ(office->GetDescriptionFileName(), L"OFFICE.PPD");
  EXPECT_EQ(office->GetNoteMaxLength(L"*ZQUserAuthName"), 32u);
  EXPECT_TRUE(office->HasFlag(L"*ZQUserAuthPwd", L"Password"));
}

// The printer's model built while the full edition was in use (the first
// window of a server, where the person chose the simplified edition): the
// office session over it reads its files and offers the printer's presets,
// asking nothing.
TEST_F(OfficeTest, AModelBuiltBeforeTheEditionWasChosenReadsTheFilesAndOffersThePresets) {
  // Keeps Start from loading the files, so that the only load in this case is the explicit one,
  // made after the record has been taken out of the model.
  loadConfiguration = false;
  Start();
  // As the full edition's load leaves the model: without the record.
  office.reset();
  // An empty pointer takes the record's place while no office session exists over the model. The
  // session made next therefore starts without one, and the load has to bring it back.
  Model().AdoptRecord(std::unique_ptr<ZQOfficeCtlInfo>());
  office = CreateOfficeSession(session.get());
  office->LoadOfficeConfiguration();
  // The message is evaluated only when the check fails, that is when there is a first prompt, so
  // front() is not called on an empty list.
  EXPECT_TRUE(prompts.empty()) << prompts.front();
  ASSERT_NE(office->GetOfficeControlInfo(), nullptr);
  std::vector<ZQOfficePreset*> presets;
  ASSERT_EQ(office->GetFactoryPresets(presets), 0);
  EXPECT_EQ(Ids(presets), (std::vector<std::string>{"FACTORY_Standard", "FACTORY_Eco", "FACTORY_Hidden"}));
  EXPECT_TRUE(office->IsOfficeControlKey(L"*ZQDuplex"));
}

// Index 1 holds the tab and index 0 answers with the selected preset's id, although that id is set
// through SetSelectedPresetId and not as a state text.
TEST_F(OfficeTest, StateTextsKeepTheTabOutOfThePrintingPreferences) {
  Start();
  office->SetUIStateText(1, L"Layout");
  office->SetUIStateText(2, L"2");
  // From here on the host reports the printing preferences, and a write to index 1 is dropped:
  // "Layout" stays and "Media" is lost. Selecting a preset still takes effect.
  host.printingPreferences = true;
  office->SetUIStateText(1, L"Media");
  office->SetSelectedPresetId(L"FACTORY_Eco");
  String text;
  office->GetUIStateText(1, text);
  EXPECT_EQ(text, L"Layout");
  office->GetUIStateText(0, text);
  EXPECT_EQ(text, L"FACTORY_Eco");
  office->GetUIStateText(2, text);
  EXPECT_EQ(text, L"2");
  // The variable still holds "2" from the query before, so the empty result shows that an index
  // never written clears the caller's text instead of leaving it alone.
  office->GetUIStateText(7, text);
  EXPECT_EQ(text, L"");
}

// A session over a null model must stay usable: status queries give kFailed, those that return an
// id give an empty text, yes-or-no ones give false, and none of them asks the user anything.
TEST_F(OfficeTest, WithoutAModelEveryQueryFails) {
  QVUIOfficeSession lone(nullptr);
  std::vector<ZQOfficePreset*> presets;
  EXPECT_EQ(lone.GetAllPresets(presets), QVUIOfficeSession::kFailed);
  String value = L"x";
  EXPECT_EQ(lone.GetValue(L"*ZQDuplex", value), QVUIOfficeSession::kFailed);
  KeyValuePairList changes;
  EXPECT_EQ(lone.SetValue(L"*ZQDuplex", L"Long", changes), QVUIOfficeSession::kFailed);
  std::vector<String> keys;
  EXPECT_EQ(lone.ApplyPreset(L"FACTORY_Eco", keys, false), QVUIOfficeSession::kFailed);
  EXPECT_EQ(lone.EnsureSelectedPreset(), L"");
  EXPECT_EQ(lone.SaveAsPreset(L"t", L"", {}, false, kPresetCustom), L"");
  EXPECT_FALSE(lone.AddWatermark(value));
  EXPECT_FALSE(lone.QueryServerFlag());
  // Starts at a value the call would not produce by accident, to show that a failed check leaves
  // the caller's rights as they were.
  int32_t rights = 7;
  EXPECT_EQ(lone.ValidateUser(true, L"a", L"b", rights), -1);
  EXPECT_EQ(rights, 7);
  lone.LoadOfficeConfiguration();
  EXPECT_TRUE(prompts.empty());
  EXPECT_TRUE(dialogs.shown.empty());
}

// A file that does not read is told as invalid, one that is not there as
// missing, once each; without a layout of the printer's the view still
// offers the printer's settings of the page picture, its page size and its
// watermark.
TEST_F(OfficeTest, UnreadableFilesAreToldInvalidMissingOnesMissing) {
  // Both passes expect the same controls and the same number of prompts; only the wording of the
  // first prompt differs.
  for (bool layoutWritten : {true, false}) {
    SCOPED_TRACE(layoutWritten ? "an unreadable layout" : "no layout");
    // The framework has already run SetUp for this case and runs TearDown after it. Calling the
    // two in this order keeps them paired in both passes and gives each pass a new session.
    TearDown();
    SetUp();
    prompts.clear();
    qvtest::TempDir lib;
    // The module folder is one level below the temporary folder because the two files are looked
    // for in different places: the printer's layout beside the module folder's parent entries, the
    // icon table inside the module folder itself.
    const String folder = lib.Path() + L"/lib";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // A layout the reader refuses (or none), no icon table, no presets.
    if (layoutWritten)
      ASSERT_TRUE(qvtest::WriteFile(lib.Path() + L"/OFFICEbriskUI.json", "{ \"fileRevision\": 1, \"uilayout\": ["));
    // Has to come after SetUp, which points the module folder at the fixtures, and before Start,
    // which loads the files from it.
    SetModuleFolder(folder);
    Start();
    // Layout first, icon table second. The presets that could not be had raise no prompt of their
    // own; they show only as kFailed from the query below.
    ASSERT_EQ(prompts.size(), 2u);
    const std::string layout = Utf8(lib.Path()) + "/OFFICEbriskUI.json";
    EXPECT_EQ(prompts[0], layoutWritten ? "Invalid UI configuration file " + layout + " found"
                                        : "The UI configuration file " + layout + " is missing");
    EXPECT_EQ(prompts[1], "The icon configuration file " + Utf8(folder) + "/briskUIIcons.json is missing");
    std::vector<ZQOfficePreset*> presets;
    EXPECT_EQ(office->GetAllPresets(presets), QVUIOfficeSession::kFailed);
    std::vector<UIControl> controls;
    office->GetOfficeControls(controls);
    std::vector<std::string> keys;
    for (const UIControl& c : controls) keys.push_back(Utf8(c.key));
    EXPECT_EQ(keys, (std::vector<std::string>{"*PageSize", "*ZQColorMode", "*ZQDuplex", "*ZQStaple", "*ZQRIPBooklet"}));
  }
}

// Installed, the library's data lie in the data folder (share/quillset)
// rather than beside it: each kind is found there when not beside it.
TEST_F(OfficeTest, AnInstalledLibraryFindsItsDataInTheDataFolder) {
  // The whole installation is laid out under a temporary prefix. The data folder is worked out
  // from the library's path, so it falls under the same prefix and nothing outside is touched.
  qvtest::TempDir prefix;
  const String lib = prefix.Path() + L"/lib/x86_64";
  ASSERT_TRUE(wxFileName::Mkdir(lib, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  const String data = qvos::InstalledDataFolder(lib);
  ASSERT_FALSE(data.empty());
  EXPECT_TRUE(data.StartsWith(prefix.Path() + L"/")) << Utf8(data);
  ASSERT_TRUE(wxFileName::Mkdir(data + L"/Resources/officeResource", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  // Only the paths are looked up here, so an empty JSON object is content enough.
  ASSERT_TRUE(qvtest::WriteFile(data + L"/OFFICEbriskUI.json", "{}"));
  ASSERT_TRUE(qvtest::WriteFile(data + L"/briskUIIcons.json", "{}"));
  // Put back at the end of the case. Should an assertion leave the case early, TearDown still
  // restores the folder that was set before SetUp.
  const String previous = GetModuleFolder();
  SetModuleFolder(lib);
  EXPECT_EQ(FindOfficeDataPath(OfficeData::kPrinterFile, L"OFFICEbriskUI.json"), data + L"/OFFICEbriskUI.json");
  EXPECT_EQ(FindOfficeDataPath(OfficeData::kLibraryFile, L"briskUIIcons.json"), data + L"/briskUIIcons.json");
  // The pictures are asked for as a folder, without a file name, and the path comes back with a
  // closing slash.
  EXPECT_EQ(FindOfficeDataPath(OfficeData::kPicturesFolder), data + L"/Resources/officeResource/");
  // The build tree's place, beside the library, comes first.
  ASSERT_TRUE(qvtest::WriteFile(lib + L"/briskUIIcons.json", "{}"));
  EXPECT_EQ(FindOfficeDataPath(OfficeData::kLibraryFile, L"briskUIIcons.json"), lib + L"/briskUIIcons.json");
  // A name that climbs is no data file.
  EXPECT_TRUE(FindOfficeDataPath(OfficeData::kLibraryFile, L"../briskUIIcons.json").empty());
  SetModuleFolder(previous);
}

// Three lines in the file become four entries: the blank line stays as an empty id, and
// FACTORY_Hidden, which the file does not name, is added at the end.
TEST_F(OfficeTest, TheOrderFileIsReadLineByLineBlankLinesIncluded) {
  Start();
  ASSERT_TRUE(qvtest::WriteFile(OrderPath(), "FACTORY_Eco\n\nFACTORY_Standard\n"));
  office->LoadPresetOrder();
  std::vector<String> order;
  office->GetPresetOrder(order);
  EXPECT_EQ(order, (std::vector<String>{L"FACTORY_Eco", L"", L"FACTORY_Standard", L"FACTORY_Hidden"}));

  // Ids are read back as the order file writes them.
  const std::vector<String> odd = {L"FACTORY_Eco", L"A&B <\"x\">", L"it's"};
  // Setting the order also writes the file, with markup characters escaped: "A&B" is stored as
  // "A&amp;B" and must come back as "A&B" after the load.
  office->SetPresetOrder(odd);
  EXPECT_NE(qvtest::ReadFile(OrderPath()).find("A&amp;B"), std::string::npos);
  office->LoadPresetOrder();
  order.clear();
  office->GetPresetOrder(order);
  // Only the first three are compared, since presets the list does not name may follow them, as
  // FACTORY_Hidden did above.
  EXPECT_EQ(std::vector<String>(order.begin(), order.begin() + 3), odd);
}

namespace {

// The table takes plain function pointers, which cannot capture anything, so the picture entry
// counts its calls and takes its answers through these globals.
int g_pictures = 0;
int32_t g_pictureKind = -1;
// Two pixels, red then blue; g_pictureWidth 0 makes the entry's answer not add up.
const unsigned char kTwoPixels[] = {255, 0, 0, 0, 0, 255};
int32_t g_pictureWidth = 2;
uint8_t g_pictureAnswer = 1;

// Fills in all the outputs even when it answers 0, so the caller has to go by the answer and not
// by the handle. With width 2, height 1 and 24 bits a pixel the data are 2 * 1 * 3 = 6 bytes, the
// size of the array.
uint8_t RecordPicture(void*, void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t kind) {
  ++g_pictures;
  g_pictureKind = kind;
  *handle = const_cast<unsigned char*>(kTwoPixels);
  *width = g_pictureWidth;
  *height = 1;
  *depth = 24;
  return g_pictureAnswer;
}
int32_t FlagOn(void*) { return 1; }

}  // namespace

// Each entry is tried first while the table lacks it, then once it is set, so both the fallback
// and the real call are seen.
TEST_F(OfficeTest, ServerDataEntriesAreReachedAsTheTableHasThem) {
  // The counter and the recorded check outlive a case, so they are reset before use.
  g_pictures = 0;
  LastCheck() = RecordedCheck();
  LastCheck().rights = 3;
  Start();
  m_table->server.info[11] = "Office family";
  String text;
  office->GetServerInfo(11, text);
  EXPECT_EQ(text, L"Office family");
  // The variable still holds "Office family", so an entry without a text must overwrite it with an
  // empty one.
  office->GetServerInfo(12, text);
  EXPECT_EQ(text, L"");
  EXPECT_FALSE(office->QueryServerFlag());  // the table has no entry
  m_table->Set<zqsdm::kSlotReserved552>(&FlagOn);
  EXPECT_TRUE(office->QueryServerFlag());
  // The entry stays set, but under version 24 it is not called. Going back to 25 matters for the
  // entries tried further down as well.
  m_table->get()->version = 24;
  EXPECT_FALSE(office->QueryServerFlag());
  m_table->get()->version = 25;

  int32_t rights = -1;
  EXPECT_EQ(office->ValidateUser(true, L"anna", L"secret", rights), -1);
  m_table->Set<zqsdm::kSlotValidateUser>(&RecordingValidateUser);
  // The recording function accepts only the password "secret" and then hands out the 3 set above.
  // The user name arrives with its "ops\" prefix intact, and true arrives as 1.
  EXPECT_EQ(office->ValidateUser(true, L"ops\\anna", L"secret", rights), 0);
  EXPECT_EQ(rights, 3);
  EXPECT_EQ(LastCheck().verify, 1);
  EXPECT_EQ(LastCheck().user, "ops\\anna");

  OfficeServerPicture picture;
  office->GetServerBitmap(picture, 0);
  // A picture never filled has width -1, which is how the checks below recognise one left
  // unchanged.
  EXPECT_EQ(picture.width, -1);
  m_table->Set<zqsdm::kSlotGetServerPicture>(&RecordPicture);
  // A refusal, or sizes that do not add up, leave the picture unchanged.
  for (auto [answer, width] : {std::pair<uint8_t, int32_t>{0, 2}, {1, 0}}) {
    g_pictureAnswer = answer;
    g_pictureWidth = width;
    office->GetServerBitmap(picture, 3);
    EXPECT_EQ(picture.width, -1);
    EXPECT_EQ(picture.handle, nullptr);
    EXPECT_FALSE(picture.IsOk());
  }
  g_pictureAnswer = 1;
  g_pictureWidth = 2;
  office->GetServerBitmap(picture, 3);
  // Two rejected tries and this one make three; the query made before the entry was set never
  // reached the function.
  EXPECT_EQ(g_pictures, 3);
  EXPECT_EQ(g_pictureKind, 3);
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(picture.handle, kTwoPixels);
  EXPECT_EQ(picture.height, 1);
  EXPECT_EQ(picture.depth, 24);
  EXPECT_EQ(picture.rgb, std::vector<unsigned char>(std::begin(kTwoPixels), std::end(kTwoPixels)));
  EXPECT_NE(picture.rgb.data(), kTwoPixels);  // its own copy
}

// The slots run inside EmitStatus, in the order they were connected, so the result can be checked
// right after the call. Empty texts are passed on as they are.
TEST_F(OfficeTest, TheStatusSignalCallsItsSlotsInOrderUntilTheSessionGoes) {
  Start();
  std::vector<std::string> heard;
  office->GetStatusSignal().connect(
      [&](const String& a, const String& b, const String& c) { heard.push_back(Utf8(a + "|" + b + "|" + c)); });
  office->GetStatusSignal().connect([&](const String&, const String&, const String&) { heard.push_back("second"); });
  office->EmitStatus(L"Idle", L"Paper low", L"");
  EXPECT_EQ(heard, (std::vector<std::string>{"Idle|Paper low|", "second"}));
  // The connection may be asked after its signal has gone, so it shows that destroying the session
  // disconnects the slots.
  boost::signals2::connection left = office->GetStatusSignal().connect([](const String&, const String&, const String&) {});
  office.reset();
  EXPECT_FALSE(left.connected());
}

// Control information for hosts: sheet sizes, one setting's options and job
// value, option names, constraint-free options, group keys, the extra option
// and the catalog label. Every array handed out is freed here.
#include <clocale>

#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

struct HostArray {
  KeyValueArray* array = nullptr;
  ~HostArray() { zqsdm::SDMFreeTyped(array); }
  std::size_t size() const { return array ? static_cast<std::size_t>(array->count) : 0; }
  // "(null)" for a null text.
  std::string Key(std::size_t i) const { return Text(array->pairs[i].key); }
  std::string Value(std::size_t i) const { return Text(array->pairs[i].value); }
  static std::string Text(const QVChar16* t) { return t ? qvtest::FakeUtf8(t) : "(null)"; }
};

TEST_F(SessionTest, TheOEMNameIsHandedOutAsACopy) {
  StartServer();
  auto session = Open(kModeOPD);
  QVChar16* name = nullptr;
  ASSERT_TRUE(session->GetOEMName(&name));
  EXPECT_EQ(qvtest::FakeUtf8(name), std::string(Model().m_strOEM.utf8_str()));
  zqsdm::SDMFreeTyped(name);
  EXPECT_FALSE(session->GetOEMName(nullptr));
  int mode = kModeOPD;
  QVUISession serverless(nullptr, &mode, 0, L"s");
  name = nullptr;
  EXPECT_FALSE(serverless.GetOEMName(&name));
  EXPECT_EQ(name, nullptr);

  StringPair pair(L"old", L"x");
  EXPECT_FALSE(QVUISession::FindTrueKeyPair(Pairs({{"true", "a"}, {"False", "b"}}), pair));
  EXPECT_EQ(pair, StringPair(L"old", L"x"));
  EXPECT_TRUE(QVUISession::FindTrueKeyPair(Pairs({{"true", "a"}, {"True", "b"}, {"True", "c"}}), pair));
  EXPECT_EQ(pair, StringPair(L"True", L"b"));
}

TEST_F(SessionTest, SheetSizesByDimensionsAndByName) {
  StartServer();
  auto session = Open(kModeOPD);
  {
    // Sizes whose thousandths of a point do not fit 32 bits match nothing.
    const String texts[] = {L"612 792", L"611 792", L"junk", L"2147484 1", L"1 -2147484", L"99999999999999999999 1"};
    HostArray out;
    ASSERT_TRUE(session->GetSheetSizeInfo(6, texts, &out.array, true));
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out.Key(0), "(null)");
    EXPECT_EQ(out.Value(0), "Letter");
    for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(out.Value(i), "") << i;
  }
  {
    std::setlocale(LC_NUMERIC, "C");
    const String texts[] = {L"A4", L"Nowhere"};
    HostArray out;
    ASSERT_TRUE(session->GetSheetSizeInfo(2, texts, &out.array, false));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out.Key(0), "595.0 842.0");
    EXPECT_EQ(out.Key(1), "0.0 0.0");
    EXPECT_EQ(out.Value(1), "0.0 0.0 0.0 0.0");
    // The custom limits, with the separator before the last two characters.
    String minimum, maximum;
    ASSERT_GE(Model().GetValueRange(Model().GetCustomWidthKey(), minimum, maximum), 0);
    const std::string w = std::string(minimum.utf8_str()), expected =
        w.size() > 2 ? w.substr(0, w.size() - 2) + "." + w.substr(w.size() - 2) : "." + w;
    EXPECT_EQ(out.Key(2).substr(0, out.Key(2).find(' ')), expected);
  }
  HostArray none;
  EXPECT_FALSE(session->GetSheetSizeInfo(1, nullptr, &none.array, true));
  EXPECT_FALSE(session->GetSheetSizeInfo(0, nullptr, nullptr, true));
}

TEST_F(SessionTest, ControlInfoGivesNameOptionsAndTheEntrysValue) {
  StartServer();
  AddServerJob(Pairs({{"ZQCrease", "True"}, {"*ZQCrease", "False"}}));
  auto session = Open(kModeOPD);
  String name, value = L"stale";
  HostArray options;
  ASSERT_TRUE(session->GetControlInfo(L"*ZQCrease", &name, &options.array, &value, false));
  EXPECT_EQ(name, L"Crease");
  EXPECT_EQ(value, L"False");  // the entry's pair of exactly that key
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options.Key(0), "True");
  EXPECT_EQ(options.Value(0), "On");
  ASSERT_TRUE(session->GetControlInfo(L"*ZQDuplex", nullptr, nullptr, &value, false));
  EXPECT_EQ(value, L"");  // no such pair in the entry: empty, not a failure
  // The entry's key without its asterisk names no setting.
  EXPECT_FALSE(session->GetControlInfo(L"ZQCrease", &name, nullptr, &value, false));
  EXPECT_FALSE(session->GetControlInfo(L"*NoSuchKey", &name, nullptr, nullptr, false));
}

TEST_F(SessionTest, OptionNamesAndConstraintFreeOptions) {
  StartServer();
  AddServerJob({});
  auto session = Open(kModeOPD);
  StartJobs(*session);
  {
    const String keys[] = {L"*ZQDuplex", L"*ZQDuplex", L"*NoSuchKey"};
    const String options[] = {L"Long", L"Nope", L"x"};
    HostArray out;
    ASSERT_TRUE(session->GetControlOptionNames(3, keys, options, &out.array));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out.Key(0), "Long");
    EXPECT_EQ(out.Value(0), "Long Edge");
    EXPECT_EQ(out.Key(1), "(null)");
    EXPECT_EQ(out.Value(1), "(null)");
    EXPECT_EQ(out.Key(2), "(null)");
  }
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQMediaType", L"Transparency"), ZQ_OK);
  const String media = L"*ZQMediaType", tray = L"*ZQTray";
  HostArray byMedia, byTray, byAll, none;
  ASSERT_TRUE(session->GetConstraintFreeOptions(L"*ZQDuplex", &media, &byMedia.array));
  ASSERT_EQ(byMedia.size(), 2u);
  EXPECT_EQ(byMedia.Key(0), "*ZQDuplex");
  EXPECT_EQ(byMedia.Value(0), "None");
  EXPECT_EQ(byMedia.Value(1), "Short");
  ASSERT_TRUE(session->GetConstraintFreeOptions(L"*ZQDuplex", &tray, &byTray.array));
  EXPECT_EQ(byTray.size(), 3u);  // only the tray's value counts
  ASSERT_TRUE(session->GetConstraintFreeOptions(L"*ZQDuplex", nullptr, &byAll.array));
  EXPECT_EQ(byAll.size(), 2u);
  EXPECT_FALSE(session->GetConstraintFreeOptions(L"*ZQUserAuthName", nullptr, &none.array));
  EXPECT_EQ(none.array, nullptr);
}

TEST_F(SessionTest, GroupKeysWithoutAWindowLeaveHiddenSettingsOut) {
  StartServer();
  auto session = Open(kModeOPD);
  Model().SetHiddenInDriverUI(L"*ZQTray", true);
  std::vector<String> keys;
  session->GetGroupKeys(L"KDLayout", keys, true);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), String(L"*ZQTray")), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), String(L"*ZQDuplex")), 1);
}

TEST_F(SessionTest, ThePreserveDocumentOptionDependsOnTheHost) {
  StartServer();
  struct {
    int mode;
    const char* key;
    bool offered;
  } cases[] = {{kModeOPD2, "*ZQDuplex", true},     {kModeDW, "*ZQDuplex", true},
               {kModeDW, "*ZQSizeName", false},    {kModeDW, "*ZQImposeTemplate", false},
               {9, "*ZQDuplex", true},             {kModeOPD, "*ZQDuplex", false},
               {kModeVP, "*ZQDuplex", false},      {kModeDriver, "*ZQDuplex", false}};
  for (const auto& c : cases) EXPECT_EQ(Open(c.mode)->OffersPreserveDocumentOption(c.key), c.offered) << c.mode << c.key;
  auto dw = Open(kModeDW);
  EXPECT_FALSE(dw->OffersPreserveDocumentOption(Model().GetCustomWidthKey()));
  EXPECT_FALSE(dw->OffersPreserveDocumentOption(Model().GetCustomHeightKey()));
  Model().m_bMakeReady = true;
  EXPECT_FALSE(Open(kModeOPD2)->OffersPreserveDocumentOption(L"*ZQDuplex"));
  EXPECT_EQ(dw->GetPreserveDocumentLabel(), L"Preserve Document Setting");
}

std::string g_sessionDisplayKind;
uint8_t SessionAttributeValue(void*, int32_t, const QVChar16*, QVChar16** out) {
  *out = qvtest::FakeText(g_sessionDisplayKind);
  return 1;
}

TEST_F(SessionTest, TheCatalogLabelFollowsTheServersDisplayKind) {
  StartServer();
  m_table->Set<zqsdm::kSlotGetAttributeValue>(&SessionAttributeValue);
  const int32_t device = 0;
  auto session = Open(kModeOPD);
  String text;
  session->GetCatalogLabel(text, L"Paper Catalog and Paper Catalog");
  EXPECT_EQ(text, L"Paper Catalog and Paper Catalog");
  for (const char* kind : {"substratecatalog", "MediaCatalog", "Other"}) {
    g_sessionDisplayKind = kind;
    m_server->ReadPaperCatalogDisplayName(&device);
    session->GetCatalogLabel(text, L"Paper Catalog and Paper Catalog");
    const char* expected = std::string(kind) == "Other" ? "Paper Catalog and Paper Catalog"
                           : std::string(kind) == "MediaCatalog" ? "Media Catalog and Media Catalog"
                                                                 : "Substrate Catalog and Substrate Catalog";
    EXPECT_EQ(text, expected) << kind;
  }
}

}  // namespace

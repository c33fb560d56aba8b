// Toner profiles off their defaults set the page-size constraints aside, and
// applying a template ends with the square-fold width and the profiles.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// Tabloid and tab stock exclude each other, and so do duplex and tab stock.
std::unique_ptr<ZQControlInfo> ProfilePrinter() {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  AddOptions(*m, "*PageSize", "KDMedia", {"Letter", "Tabloid"});
  m->m_szPaperDimensions.push_back(StringPair(L"Letter", L"612 792"));
  m->m_szPaperDimensions.push_back(StringPair(L"Tabloid", L"792 1224"));
  m->CreateCustomPageSizeInfo();
  AddOptions(*m, "*ZQMediaType", "KDMedia", {"Plain", "Tab"});
  AddOptions(*m, "*ZQDuplex", "KDMedia", {"None", "Long"});
  for (const char* key : {"*ZQTUProfileBody", "*ZQTUProfileCover"})
    AddOptions(*m, key, "KDMedia", {"Standard", "STANDARD", "Heavy"})->SetPPDDefault(L"Standard", L"");
  m->AddUIConstraint(StringPair("*PageSize", "Tabloid"), StringPair("*ZQMediaType", "Tab"), true, 0);
  m->AddUIConstraint(StringPair("*ZQDuplex", "Long"), StringPair("*ZQMediaType", "Tab"), true, 0);
  StartJob(*m);
  m->SetCurrentValue("*ZQMediaType", "Tab");
  return m;
}

TEST(TonerProfiles, OffTheirDefaultsTheySuspendThePageSizeConstraints) {
  auto m = ProfilePrinter();
  struct Case {
    const char* body;
    const char* cover;
    bool suspended;
  } cases[] = {
      {"Standard", "Standard", false},
      {"Heavy", "Standard", true},
      {"Standard", "Heavy", true},
      {"STANDARD", "Standard", false},  // the default compared without case
      {nullptr, "Standard", false},     // no value counts as the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.body ? c.body : "(none)") << " " << c.cover);
    m->FindSettingControl(L"*ZQTUProfileBody")->SetCurrentValue(c.body ? String(c.body) : MakeEmptyString());
    m->SetCurrentValue("*ZQTUProfileCover", c.cover);
    m->UpdateTonerProfiles();
    const ZQResult r = m->SetCurrentValue("*PageSize", "Tabloid");
    EXPECT_EQ(r, c.suspended ? ZQ_OK : ZQ_CONSTRAINED);
    m->SetCurrentValue("*PageSize", "Letter");
    // Constraints between other settings stay in force.
    EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_CONSTRAINED);
  }
}

TEST(TonerProfiles, WithoutProfileSettingsNothingChanges) {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  AddOptions(*m, "*PageSize", "KDMedia", {"Letter", "Tabloid"});
  AddOptions(*m, "*ZQMediaType", "KDMedia", {"Plain", "Tab"});
  m->AddUIConstraint(StringPair("*PageSize", "Tabloid"), StringPair("*ZQMediaType", "Tab"), true, 0);
  StartJob(*m);
  m->SetCurrentValue("*ZQMediaType", "Tab");
  m->UpdateTonerProfiles();
  EXPECT_EQ(m->SetCurrentValue("*PageSize", "Tabloid"), ZQ_CONSTRAINED);
  // Suspending with every setting reaches this pair both ways.
  m->SuspendConstraintsWithAll("*PageSize", true);
  EXPECT_EQ(m->SetCurrentValue("*PageSize", "Tabloid"), ZQ_OK);
  m->SetCurrentValue("*ZQMediaType", "Plain");
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_OK);
  m->SetCurrentValue("*ZQMediaType", "Plain");
  m->SuspendConstraintsWithAll("*PageSize", false);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_CONSTRAINED);
  m->SuspendConstraintsWithAll("*Missing", true);  // no such setting: nothing
}

TEST(TonerProfiles, ApplyingATemplateEndsWithTheSquareFoldWidthAndTheProfiles) {
  auto m = ProfilePrinter();
  auto* trim = AddValue(*m, "*ZQTrimFinishFloatWidth", "KDMedia", 0, 200);
  auto* width = AddValue(*m, "*ZQSquareFinishWidth", "KDMedia", 0, 100000);
  ASSERT_TRUE(trim && width);
  trim->SetCurrentValue(L"0");
  ZQJobTemplateInfo info(m.get());
  info.AddJobTemplate(L"Heavy", {{"*ZQTUProfileBody", "Heavy"}, {"*ZQTrimFinishFloatWidth", "100"}}, {}, false);
  info.AddJobTemplate(L"Plain", {{"*ZQTUProfileBody", "Standard"}}, {}, false);

  KeyValuePairList refused;
  ASSERT_EQ(info.ApplyTemplate({}, 0, false, 2, refused), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*PageSize", "Tabloid"), ZQ_OK) << "the heavy profile suspends the size constraints";
  int32_t w = 0, h = 0;
  ASSERT_EQ(m->GetCustomSizeInfo(L"Letter", w, h, L"Point"), ZQ_OK);
  EXPECT_EQ(Current(*m, "*ZQSquareFinishWidth"), wxString::Format(L"%d", h / 2 - 100))
      << "computed for the page size the template found";

  m->SetCurrentValue("*PageSize", "Letter");
  ASSERT_EQ(info.ApplyTemplate({}, 1, false, 2, refused), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*PageSize", "Tabloid"), ZQ_CONSTRAINED);
}

}  // namespace

// The toolkit's text validators made from the model's rules.
#include <wx/valtext.h>

#include <memory>

#include "tests/quillset/officeview/model/OfficeTestEnv.h"
#include "quillset/officeview/model/ui/OfficeTextValidators.h"

using namespace officetest;

TEST_F(OfficeTest, TextFieldsGetTheToolkitsValidatorWithTheAllowedCharacters) {
  Start();
  // Goes before the first MakeTextValidator call, which relies on the installed factory for
  // toolkit objects.
  officeview::InstallTextValidators();
  auto model = MakeModel();
  // The caller owns the returned validator; no window takes it here, so the unique_ptr frees it.
  std::unique_ptr<wxValidator> made(model->MakeTextValidator(L"*ZQJobOwner"));
  auto* text = dynamic_cast<wxTextValidator*>(made.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetStyle(), 8);
  // Refers into the validator held by made, so it stays valid when text is pointed elsewhere
  // below.
  const wxArrayString& includes = text->GetIncludes();
  ASSERT_EQ(includes.size(), 69u);
  EXPECT_EQ(includes[0], "_");
  EXPECT_EQ(includes.Last(), ",");
  std::unique_ptr<wxValidator> numeric(model->MakeTextValidator(L"*ZQDSPassword"));
  text = dynamic_cast<wxTextValidator*>(numeric.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetStyle(), 32);
  EXPECT_TRUE(text->GetIncludes().empty());
  // The factory is set by a free function, not on this model, so it is cleared for later tests.
  officeview::SetValidatorFactory(nullptr);
}

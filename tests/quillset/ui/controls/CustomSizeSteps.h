// The custom size dialog behind a page size's Custom... button, reached and
// filled as a person does (real input only).
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <wx/window.h>

#include "framework/DialogResult.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/controls/QVUIUnitSize.h"
#include "quillset/ui/papercatalog/QVDlgCustomPageSize.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"

namespace uictest {

// The page size's Custom... button pressed by keys and its dialog filled as
// a person does: the width and the height typed over their fields, then OK
// pressed (or the dialog left by Escape when `width` is null). False when no
// dialog opened. `seen`, when given, looks at the dialog first.
inline bool CustomSizeByButton(QVUIPageSize* page, const char* width, const char* height,
                               const std::function<void(QVDlgCustomPageSize&)>& seen = nullptr) {
  qvtest::DialogStep<QVDlgCustomPageSize> step([&](QVDlgCustomPageSize& c) {
    if (seen) seen(c);
    if (!width) {
      qvtest::LeaveByEscape(&c, ID_DIALOG_CANCEL);
      return;
    }
    EXPECT_TRUE(qvtest::TypeInto(c.GetWidthField()->GetInnerControl(), width));
    EXPECT_TRUE(qvtest::TypeInto(c.GetHeightField()->GetInnerControl(), height));
    EXPECT_TRUE(qvtest::PressByKeys(c.FindWindow(ID_DIALOG_OK)));
    qvtest::ClosesOrFails(&c, "OK left the custom size dialog open", ID_DIALOG_CANCEL, 4000);
  });
  EXPECT_TRUE(qvtest::PressByKeys(page->GetCustomButton()));
  qvtest::PumpUntil([&] { return step.ran; }, 4000);
  qvtest::PumpEventsInAnyLoop();
  return step.ran;
}

// The custom size dialog the windows install, behind the choices' Custom...
// button while it lives.
struct RealCustomSizeDialog {
  RealCustomSizeDialog() : previous(QVUIComboBox::SetCustomSizeDialog(&EditCustomSizeInDialog)) {}
  ~RealCustomSizeDialog() { QVUIComboBox::SetCustomSizeDialog(previous); }
  QVUIComboBox::CustomSizeDialog previous;
};

}  // namespace uictest

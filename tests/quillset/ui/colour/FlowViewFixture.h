// What the colour setup view's window tests share: a step run inside a
// modal loop, and a fixture with the view inside the "Color Management"
// dialog over the table data source.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "tests/quillset/ui/colour/FlowTestKit.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "tintkit/coreui/ColorProcessFlowView.h"

namespace colourtest {

// What the bus says a drop-down of that name holds; "(no such list)" when
// no drop-down has the name.
inline wxString ToldListValue(const std::vector<qvtest::ReaderObject>& told, const wxString& name) {
  for (const qvtest::ReaderObject& o : told)
    if (o.role == "combo box" && o.name == name) return o.Value();
  return "(no such list)";
}

// What a reader says after a control's name.
inline wxString ReaderDescriptionOf(wxWindow* window) {
  AtkObject* object = gtk_widget_get_accessible(window->GetConnectWidget());
  const char* text = object ? atk_object_get_description(object) : nullptr;
  return text ? wxString::FromUTF8(text) : wxString();
}

// Runs the step once the dialog the finder names runs its modal loop; the
// step must close the dialog: one it left open fails the test and ends with
// 4242, so that nothing hangs.
class InModalLoop : public wxTimer {
 public:
  InModalLoop(std::function<wxDialog*()> find, std::function<void(wxDialog&)> step)
      : m_find(std::move(find)), m_step(std::move(step)) {
    Start(20);
  }
  void Notify() override {
    wxDialog* dialog = m_find();
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!dialog || !dialog->IsModal() || !loop || !loop->IsRunning()) {
      if (++m_ticks > 500) Stop();
      return;
    }
    Stop();
    ran = true;
    if (auto step = std::exchange(m_step, nullptr)) step(*dialog);
    qvtest::ClosesOrFails(dialog, "the step left the dialog open", 4242);
  }
  bool ran = false;

 private:
  std::function<wxDialog*()> m_find;
  std::function<void(wxDialog&)> m_step;
  int m_ticks = 0;
};

class FlowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillFlowTables(kit);
    frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(1000, 760));
    frame->Show();
    InstallColourDialogs();
    SetColourSetupViewMaker(&MakeColorProcessFlowView);
  }
  void TearDown() override {
    if (dialog) DestroyColorProcessBasicSettings(&dialog);
    SetColourSetupViewMaker(nullptr);
    frame->Destroy();
    qvtest::PumpEvents();
  }
  void Open() {
    // The pointer away from where the dialog comes, so no tile is hovered.
    const wxSize screen = wxGetDisplaySize();
    wxUIActionSimulator().MouseMove(wxPoint(screen.x - 3, screen.y - 3));
    qvtest::PumpEvents();
    ASSERT_TRUE(CreateColorProcessBasicSettings(frame, &kit, &dialog));
    view = dynamic_cast<ColorProcessFlowView*>(dialog->GetView());
    ASSERT_NE(view, nullptr);
    flow = view->FlowPanel();
    dialog->Show();
    qvtest::PumpEvents();
  }
  void Shot(wxWindow* window, const char* name, const char* state) {
    EXPECT_TRUE(qvtest::SaveScreenshot(window, "colour", name, state));
  }

  FlowTableKit kit;
  wxFrame* frame = nullptr;
  ColorProcessBasicSettings* dialog = nullptr;
  ColorProcessFlowView* view = nullptr;
  ColorSetupPanel* flow = nullptr;
};

}  // namespace colourtest

// A settings page for control tests: a frame with a settings container
// holding the controls a test builds and a Cancel button, as a plain page
// has; taken down before the fixture beneath it.
#pragma once

#include <functional>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "quillset/ui/containers/QVUIContainer.h"
#include "support/TestEnv.h"

namespace uictest {

template <class Base>
class WithControlsWindow : public Base {
 protected:
  void TearDown() override {
    if (window) window->Destroy();
    window = nullptr;
    qvtest::PumpEvents();
    Base::TearDown();
  }
  void Build(const std::function<void(QVUIContainer&, wxSizer&)>& make) {
    window = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(30, 30), pageSize);
    container = new QVUIContainer(Base::kInstance, window);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    make(*container, *sizer);
    cancel = new wxButton(container, 5101, "Cancel");
    sizer->Add(cancel, 0, wxALL, 6);
    container->SetSizer(sizer);
    container->SetScrollRate(10, 10);
    window->Show();
    window->Raise();
    qvtest::PumpEvents();
  }
  // A control of the page, registered with it and showing the job's value.
  template <class C, class... A>
  C* Add(QVUIContainer& c, wxSizer& s, A... args) {
    auto* control = new C(Base::kInstance, &c, args...);
    c.Register(control);
    control->LoadValue();
    s.Add(control, 0, wxALL, 6);
    return control;
  }

  // The frame's size; a fixture may set another before Build.
  wxSize pageSize = wxSize(620, 560);
  wxFrame* window = nullptr;
  QVUIContainer* container = nullptr;
  wxButton* cancel = nullptr;
};

}  // namespace uictest

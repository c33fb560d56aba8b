// A settings page for control tests: a frame with a settings container
// holding the controls a test builds and a Cancel button, as a plain page
// has; taken down before the fixture beneath it.
#pragma once

#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "framework/DialogResult.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIBitmapButtons.h"
#include "tests/support/TestEnv.h"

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
    // In a panel of its own, as a page's buttons are: the toolkit's stock
    // button keeps a hidden picture, which scrolling the page would move.
    auto* holder = new wxPanel(container, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    cancel = new wxButton(holder, ID_DIALOG_CANCEL, "Cancel");
    auto* holding = new wxBoxSizer(wxVERTICAL);
    holding->Add(cancel);
    holder->SetSizer(holding);
    sizer->Add(holder, 0, wxALL, 6);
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

  // Duplex's options as a row of three picture buttons, each picture its own.
  QVUIBitmapButtons* AddDuplexPictureRow(QVUIContainer& c, wxSizer& s) {
    auto* row = new QVUIBitmapButtons(Base::kInstance, &c, L"*ZQDuplex", 0);
    std::vector<wxBitmap> pictures;
    for (int i = 0; i < 3; ++i) {
      wxBitmap b(24, 24);
      {
        wxMemoryDC dc(b);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBrush(wxBrush(wxColour(40 * i, 90, 160)));
        dc.DrawRectangle(4, 4, 8 + 4 * i, 16);
      }
      pictures.push_back(b);
    }
    row->AddButtonsFromPictures({L"None", L"DuplexNoTumble", L"DuplexTumble"}, pictures);
    c.Register(row);
    row->LoadValue();
    s.Add(row, 0, wxALL, 6);
    return row;
  }

  // The frame's size; a fixture may set another before Build.
  wxSize pageSize = wxSize(620, 560);
  wxFrame* window = nullptr;
  QVUIContainer* container = nullptr;
  wxButton* cancel = nullptr;
};

}  // namespace uictest

// The base panel, the scrolled container and the dialog base.
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "tests/quillset/uibase/controls/FixedMeasurer.h"
#include "framework/DialogResult.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/UIBase.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uibase/controls/UIDlgContainer.h"

using namespace uitest;

namespace {

// A control with three item buttons (ids 200..202) and a value.
class ThreeItems : public UIBase_X {
 public:
  // Button ids run upwards from firstId. Leaving out the middle button makes a gap in the windows
  // but not in the numbering.
  ThreeItems(wxWindow* parent, const wxString& key, int firstId, bool makeMiddle = true) {
    Create(parent, key, firstId, wxDefaultPosition, wxSize(300, 40));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && !makeMiddle) continue;
      sizer->Add(new wxButton(this, firstId + i, wxString::Format("Item %d", i)), 0, wxALL, 2);
    }
    SetSizer(sizer);
    // The count stays 3 even when the middle button was not made, so the panel has to cope with an
    // item that has no window.
    SetItemCount(3);
    Layout();
  }
  void GetValueText(wxString& out) override { out = value; }
  // Counts the calls, so a test can tell which controls a container asked and where it stopped.
  bool Validate(wxWindow** focus) override {
    ++asked;
    return valid;
  }
  wxString value;
  bool valid = true;
  int asked = 0;
};

// A control whose one item holds a secret: made as such, or a password field.
class Secret : public UIBase_X {
 public:
  // The kind goes to the base and the style to the text field, so a test can mark the control as
  // secret by either one alone.
  Secret(wxWindow* parent, const wxString& key, int id, UIValueKind kind, long textStyle, const wxString& value)
      : UIBase_X(kind) {
    Create(parent, key, id, wxDefaultPosition, wxSize(200, 30));
    text = new wxTextCtrl(this, id, value, wxDefaultPosition, wxDefaultSize, textStyle);
    SetCaption("Password");
  }
  void GetValueText(wxString& out) override { out = text->GetValue(); }
  wxTextCtrl* text;
};

}  // namespace

class BasePanel : public WindowTest {};

TEST_F(BasePanel, ItemsEnableReasonsAndRects) {
  auto* c = new ThreeItems(panel, "*PageSize", 200, /*makeMiddle=*/false);
  Place(c);
  EXPECT_EQ(c->GetKey(), "*PageSize");
  EXPECT_EQ(c->GetName(), "*PageSize");
  EXPECT_EQ(c->FindOrAddString("*Duplex"), 0);
  EXPECT_EQ(c->FindOrAddString("*Tray"), 1);
  // Adding a key again returns its first index, so a reason is listed once however often it is
  // given.
  EXPECT_EQ(c->FindOrAddString("*Duplex"), 0);
  EXPECT_EQ(c->GetDisabledReasons().size(), 2u);
  c->EnableItems(false);
  EXPECT_FALSE(c->IsEnabled());
  EXPECT_FALSE(c->FindChild(200)->IsThisEnabled());
  EXPECT_FALSE(c->FindChild(202)->IsThisEnabled());
  EXPECT_EQ(c->GetDisabledReasons().size(), 2u) << "disabling keeps the reasons";
  c->EnableItems(true);
  EXPECT_TRUE(c->FindChild(202)->IsThisEnabled());
  // Enabling drops the reasons, so a control that is disabled again later needs them added anew.
  EXPECT_TRUE(c->GetDisabledReasons().empty());

  // An index past the items gives an empty rectangle, while -1 stands for the whole control. Item
  // rectangles are in the parent's coordinates: with the panel at (10, 10) and a button at (2, 2)
  // inside it, the item is at (12, 12).
  EXPECT_EQ(c->GetItemRect(5), wxRect());
  EXPECT_EQ(c->GetItemRect(-1), c->GetRect());
  wxWindow* first = c->FindChild(200);
  EXPECT_EQ(c->GetItemRect(0), wxRect(c->GetPosition() + first->GetPosition(), first->GetSize()));
  EXPECT_TRUE(c->OwnsId(202));
  EXPECT_FALSE(c->OwnsId(203));
  EXPECT_FALSE(c->OwnsId(199));
  EXPECT_TRUE(c->HasKey("*PageSize"));
  EXPECT_FALSE(c->HasKey("*pagesize"));
  SaveScreenshot(c, "uibase_panel");
}

TEST_F(BasePanel, AttributesKeepTheirOrder) {
  auto* c = new ThreeItems(panel, "k", 300);
  c->AddAttribute(0, 7);
  wxVector<int> list;
  list.push_back(1);
  list.push_back(2);
  c->AddAttributeList(5, list);
  // The arguments are type, position and value. The list holds types 0, 5 before this call and 0,
  // 9, 5 after it; the next call inserts at position 3, which is the end, and gives 0, 9, 5, 3.
  c->InsertAttribute(9, 1, -1);
  c->InsertAttribute(3, 3, 4);
  ASSERT_EQ(c->GetAttributes().size(), 4u);
  EXPECT_EQ(c->GetAttributes()[0].type, 0);
  EXPECT_EQ(c->GetAttributes()[1].type, 9);
  EXPECT_EQ(c->GetAttributes()[1].values[0], -1);
  EXPECT_EQ(c->GetAttributes()[2].values.size(), 2u);
  EXPECT_EQ(c->GetAttributes()[3].type, 3);
}

TEST_F(BasePanel, MoveFocusPassesDisabledItemsAndStopsAtTheEnds) {
  auto* c = new ThreeItems(panel, "k", 400);
  Place(c);
  wxWindow* a = c->FindChild(400);
  wxWindow* b = c->FindChild(401);
  wxWindow* z = c->FindChild(402);
  b->Disable();
  a->SetFocus();
  EXPECT_TRUE(c->MoveFocus(a, true));
  // Focus changes may arrive only with later events, so the test waits for them before it moves on
  // from the newly focused item.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == z; }));
  EXPECT_FALSE(c->MoveFocus(z, true)) << "forward from the last item";
  EXPECT_TRUE(c->MoveFocus(z, false));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == a; }));
  EXPECT_FALSE(c->MoveFocus(a, false)) << "backward from the first item";
  EXPECT_EQ(wxWindow::FindFocus(), a);
}

// The arguments are the child's offset and extent, the start and extent of the visible area, the
// current scroll position, whether the direction is horizontal, and the target in pixels. The
// target is written only when a scroll is needed.
TEST(ScrollTarget, Rules) {
  int t = 0;
  // 25 pixels below the visible area at position 0: 25 raised to 35, unit 3.
  ASSERT_TRUE(ScrollTargetFor(100, 50, 0, 125, 0, false, t));
  EXPECT_EQ(t, 35);
  // Scrolling goes in units of ten pixels and the division rounds down. Without the extra ten, 25
  // would become 2 units and leave 5 pixels hidden; 35 becomes 3 units, which covers them.
  EXPECT_EQ(t / 10, 3);
  EXPECT_FALSE(ScrollTargetFor(10, 20, 0, 100, 0, false, t)) << "already visible";
  // The child begins 30 pixels before the visible area and the position is 50, so the target is 50
  // - 30 = 20.
  ASSERT_TRUE(ScrollTargetFor(-30, 20, 0, 100, 50, false, t));
  EXPECT_EQ(t, 20) << "above: moves back by the distance";
  ASSERT_TRUE(ScrollTargetFor(95, 30, 0, 100, 0, false, t));
  EXPECT_EQ(t, 35) << "overflow 25 is less than the offset 95";
  ASSERT_TRUE(ScrollTargetFor(90, 30, 0, 100, 0, true, t));
  EXPECT_EQ(t, 20) << "a multiple of ten stays";
  // The overflow is 95 + 300 - 100 = 295. Scrolling that far would push the start of the child out
  // of view, so the target stops at its offset, 95.
  ASSERT_TRUE(ScrollTargetFor(95, 300, 0, 100, 0, true, t));
  EXPECT_EQ(t, 95) << "horizontal target is capped at the child's offset";
}

TEST_F(BasePanel, ControlEventsAndButtonRow) {
  EventLog& log = Log(EVT_UICONTAINER_1);
  auto* c = new ThreeItems(panel, "k", 500);
  SendControlEvent(c, EVT_UICONTAINER_1);
  ASSERT_EQ(log.size(), 1u);
  // The event carries the control's first id, which is how a receiver tells the controls apart.
  EXPECT_EQ(log.ids[0], 500);

  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* host = new UIBase_X;
  host->Create(panel, "", wxID_ANY);
  auto buttons = host->AddOkCancelButtons(panel, sizer, wxALL, 4);
  ASSERT_EQ(buttons.size(), 2u);
  // Each button sits in a UIBase_X of its own, and the row returns these wrappers as plain
  // windows, hence the casts. The dialog id is the wrapper's first id, and the button is its first
  // item.
  auto* ok = dynamic_cast<UIBase_X*>(buttons[0]);
  auto* cancel = dynamic_cast<UIBase_X*>(buttons[1]);
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->GetFirstId(), ID_DIALOG_OK);
  EXPECT_EQ(cancel->GetFirstId(), ID_DIALOG_CANCEL);
  auto* okButton = dynamic_cast<wxButton*>(ok->GetFirstItem());
  ASSERT_TRUE(okButton);
  EXPECT_EQ(okButton->GetLabel(), "&OK");
  EXPECT_EQ(okButton->GetName(), "button");
  EXPECT_EQ(ok->GetName(), "panel");
  EXPECT_EQ(sizer->GetItem(size_t(0))->GetWindow(), buttons[0]);
  // The sizer was never set on a window, so the test must delete it. That does not delete the
  // buttons, which belong to the panel.
  delete sizer;
}

class Container : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    box = new UIContainer_X(panel, "box", wxPoint(0, 0), wxSize(400, 300));
  }
  UIContainer_X* box = nullptr;
};

TEST_F(Container, FindsByIdAndKeyAndValidatesInOrder) {
  auto* a = new ThreeItems(box, "*A", 100);
  auto* b = new ThreeItems(box, "*A", 110);
  auto* c = new ThreeItems(box, "*C", 120);
  // The three controls are already child windows of the box, yet it does not count them: only
  // AddControl registers a control.
  EXPECT_EQ(box->GetLastControl(true), nullptr) << "empty container";
  box->AddControl(a, false);
  box->AddControl(b, true);
  box->AddControl(c, false);
  EXPECT_TRUE(b->GetNoScrollOnNavigation());
  EXPECT_EQ(box->FindControl(112), b);
  EXPECT_EQ(box->FindControl(113), nullptr);
  // The second argument counts matches from zero, so 1 is the second control with that key; *C has
  // just one, hence the null below.
  EXPECT_EQ(box->FindControlForKey("*A", 1), b);
  EXPECT_EQ(box->FindControlForKey("*C", 1), nullptr);
  c->EnableItems(false);
  EXPECT_EQ(box->GetLastControl(true), b);
  EXPECT_EQ(box->GetLastControl(false), c);
  EXPECT_EQ(box->GetControl(2, true), nullptr);
  // Id 121 is the middle item of c, whose ids are 120 to 122, so the attribute goes to the control
  // that owns the id.
  box->AddAttributeForId(121, 4, 9);
  ASSERT_EQ(c->GetAttributes().size(), 1u);

  b->valid = false;
  EXPECT_FALSE(box->ValidateControls());
  EXPECT_EQ(a->asked, 1);
  EXPECT_EQ(b->asked, 1);
  EXPECT_EQ(c->asked, 0) << "later controls are not asked";
}

TEST_F(Container, CancelSendsEscapeToTheFocusedWindowsParentFirst) {
  auto* holder = new wxPanel(box, wxID_ANY, wxPoint(10, 10), wxSize(200, 40));
  auto* field = new wxTextCtrl(holder, wxID_ANY, "x", wxPoint(0, 0), wxSize(120, -1));
  std::vector<int> keys;
  // The handler does not skip the event, so the key counts as handled at the holder.
  holder->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { keys.push_back(e.GetKeyCode()); });
  ShowAndSettle();
  field->SetFocus();
  // The container looks for the focused window when Cancel arrives, so the focus must really be
  // there before the event is sent.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == field; }));
  wxCommandEvent cancel(wxEVT_BUTTON, ID_DIALOG_CANCEL);
  box->GetEventHandler()->ProcessEvent(cancel);
  ASSERT_EQ(keys.size(), 1u);
  // 27 is the key code of Escape.
  EXPECT_EQ(keys[0], 27);
  wxCommandEvent ok(wxEVT_BUTTON, ID_DIALOG_OK);
  box->GetEventHandler()->ProcessEvent(ok);
  EXPECT_EQ(keys.size(), 1u) << "the container reacts to Cancel only";
}

TEST_F(Container, DisabledTipNamesTheReasonsAndHidesPasswords) {
  auto* tray = new ThreeItems(box, "*Tray", 100);
  tray->SetCaption("Tray");
  tray->value = "Tray 1";
  auto* size = new ThreeItems(box, "*Size", 110);
  size->SetCaption("Size");
  size->value = "A4";
  auto* secret = new Secret(box, "*Pin", 130, UIValueKind::Plain, wxTE_PASSWORD, "hunter2");
  auto* target = new ThreeItems(box, "*Staple", 120);
  // The controls are at most 40 pixels high and placed 45 apart, so the point tested below, at y
  // 140, falls within the target alone.
  size->SetPosition(wxPoint(0, 45));
  secret->SetPosition(wxPoint(0, 90));
  target->SetPosition(wxPoint(0, 135));
  for (UIBase_X* c : std::vector<UIBase_X*>{tray, size, secret, target}) box->AddControl(c, false);
  target->EnableItems(false);
  target->FindOrAddString("*Tray");
  target->FindOrAddString("*Size");
  // No control has this key, so it adds no line to the tip: the three lines expected are the
  // heading, Tray and Size.
  target->FindOrAddString("*Missing");
  ShowAndSettle();

  box->UpdateDisabledTip(target->GetPosition() + wxPoint(5, 5));
  ASSERT_TRUE(box->IsDisabledTipShown());
  ASSERT_TRUE(box->GetToolTip());
  // The NUL escape character turns off wxSplit's escaping, so a backslash in a value would be kept
  // as it is.
  wxArrayString lines = wxSplit(box->GetToolTip()->GetTip(), '\n', '\0');
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].Find("This UI is disabled, because of :"), wxNOT_FOUND);
  EXPECT_TRUE(lines[1].StartsWith("Tray: ") && lines[1].EndsWith("Tray 1")) << lines[1];
  EXPECT_TRUE(lines[2].StartsWith("Size: ") && lines[2].EndsWith("A4")) << lines[2];

  // Inside the 400 by 300 box but beyond all four controls, so the tip has to go away.
  box->UpdateDisabledTip(wxPoint(390, 290));
  EXPECT_FALSE(box->IsDisabledTipShown());

  // A control that holds a secret never shows its value, whatever its id.
  struct {
    const char* key;
    int id;
    UIValueKind kind;
    long style;
    const char* value;
  } secrets[] = {
      {"*Pin", 130, UIValueKind::Plain, wxTE_PASSWORD, "hunter2"},
      {"*AnyPin", wxID_ANY, UIValueKind::Secret, 0, "4711"},
      {"*AnyPassword", wxID_ANY, UIValueKind::Plain, wxTE_PASSWORD, "s3cret"},
  };
  // The cases cover a secret known by its text style and one known by its kind, with a fixed id
  // and without. With wxID_ANY there is no known id to find the field by, so the check must not
  // depend on one.
  for (const auto& c : secrets) {
    UIBase_X* holder = c.id == 130 ? static_cast<UIBase_X*>(secret)
                                   : new Secret(box, c.key, c.id, c.kind, c.style, c.value);
    // The first case reuses the control that is already registered; adding it again would list it
    // twice.
    if (holder != secret) box->AddControl(holder, false);
    // Enabling first clears the reasons of the round before, so each tip is built from a single
    // key.
    target->EnableItems(true);
    target->EnableItems(false);
    target->FindOrAddString(c.key);
    const wxString tip = box->BuildDisabledTip(target->GetDisabledReasons());
    EXPECT_EQ(tip.Find(c.value), wxNOT_FOUND) << c.key;
    // The caption must still be there: the secret control is named as a reason, and only its value
    // is held back.
    EXPECT_NE(tip.Find("Password: "), wxNOT_FOUND) << c.key;
    EXPECT_TRUE(IsSecretControl(holder)) << c.key;
  }
  EXPECT_FALSE(IsSecretControl(tray));
  SaveScreenshot(box, "uibase_container");
}

class Dialog : public WindowTest {};

TEST_F(Dialog, ButtonRowContainerAndPopupsFirst) {
  auto* dlg = new UIDlgContainer(frame, "Settings");
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  // Fills the sizer and also registers both wrapped buttons with the dialog's container, which is
  // why the control count below is 2 without any AddControl call.
  dlg->CreateButtons(sizer, wxALL, 6);
  dlg->SetSizerAndFit(sizer);
  ASSERT_EQ(dlg->GetButtons().size(), 2u);
  EXPECT_EQ(dlg->GetControlCount(), 2);
  EXPECT_EQ(dlg->GetControlId(0), ID_DIALOG_OK);
  EXPECT_EQ(dlg->GetControlId(1), ID_DIALOG_CANCEL);
  EXPECT_EQ(dlg->GetControl(2), nullptr);
  auto* ok = dynamic_cast<wxButton*>(dlg->FindWindow(ID_DIALOG_OK));
  ASSERT_TRUE(ok);
  // The default item is the button itself, not the UIBase_X around it.
  EXPECT_EQ(dlg->GetDefaultItem(), ok);
  EXPECT_FALSE(dlg->ClosePopupsOnDialogButton(5102));
  EXPECT_EQ(dynamic_cast<UIBase_X*>(dlg->FindControl(ID_DIALOG_CANCEL))->GetFirstId(), ID_DIALOG_CANCEL);
  dlg->Show();
  // Lets the dialog paint before it is captured; the number of rounds is fixed, as there is no
  // condition to wait for.
  for (int i = 0; i < 10; ++i) qvtest::PumpEvents();
  SaveScreenshot(dlg, "uibase_dialog");
  // Without a container the lookups must answer 0 or null and not reach through the missing
  // pointer.
  dlg->SetContainer(nullptr);
  EXPECT_EQ(dlg->GetControlCount(), 0);
  EXPECT_EQ(dlg->GetControl(0), nullptr);
  EXPECT_EQ(dlg->FindControl(ID_DIALOG_OK), nullptr);
  dlg->Destroy();
}

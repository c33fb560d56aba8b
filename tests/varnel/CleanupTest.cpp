// The dialog's removal sequence, driven through a stand-in for the dialog.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/varnel/TestSandbox.h"
#include "varnel/DialogInventory.h"
#include "varnel/DriverFiles.h"
#include "varnel/Resources.h"

using namespace vtest;
using namespace varnel;
using winsim::RegRoot;

namespace {

class FakeDialog : public RemovalView {
 public:
  std::vector<std::pair<WString, bool>> items;
  std::vector<WString> deleted;
  bool deleteAll = false;
  int answer = IDOK;
  struct Box {
    WString text, caption;
    unsigned style;
    bool ownerless;
  };
  std::vector<Box> boxes;

  void ClearPrinterList() override { items.clear(); }
  void AddPrinterItem(const WString& text) override {
    items.emplace_back(text, false);
    // The list is sorted.
    std::sort(items.begin(), items.end());
  }
  std::vector<std::pair<WString, bool>> PrinterItems() override { return items; }
  void AddDeletedPrinter(const WString& name) override { deleted.push_back(name); }
  bool DeleteAllDrivers() override { return deleteAll; }
  int MessageBox(const WString& text, const WString& caption, unsigned style, bool ownerless) override {
    boxes.push_back(Box{text, caption, style, ownerless});
    return answer;
  }
  void Check(const WString& name) {
    for (auto& item : items)
      if (item.first == u" " + name) item.second = true;
  }
};



const WString kPresets = kAppData + u"\\ZQN\\QVData\\VKR_ZQ01.PPD";

class DialogCleanup : public ::testing::Test {
 protected:
  void SetUp() override {
    sb.AddOfficeLabAndHall();
    sb.WriteFile(kPresets + u"\\BriskPresets\\preset1.xml");
    sb.WriteFile(kInstall + u"\\Kestrum.exe", "updater");
  }

  // Opens the sandbox, fills the list and checks the named printers.
  void Prepare(std::initializer_list<const char16_t*> checked) {
    sb.Open();
    engine.reset(new DialogPrinterInventory);
    engine->dialog = &view;
    ASSERT_EQ(engine->FillPrinterList(), 0);
    for (const char16_t* name : checked) view.Check(name);
  }

  TestSandbox sb;
  FakeDialog view;
  std::unique_ptr<DialogPrinterInventory> engine;
};

}  // namespace

TEST(DialogFill, ListsEveryPrinterOrSaysThereIsNone) {
  TestSandbox sb;
  sb.Open();
  FakeDialog view;
  DialogPrinterInventory engine;
  engine.dialog = &view;
  view.items.emplace_back(u"stale", true);
  EXPECT_EQ(engine.FillPrinterList(), DialogPrinterInventory::kNoPrinters);
  EXPECT_TRUE(view.items.empty());

  TestSandbox two;
  two.AddConnection(u"srv", u"p1", u"D");
  two.AddLocalPrinter(u"Local", u"D");
  two.Open();
  EXPECT_EQ(engine.FillPrinterList(), 0);
  EXPECT_EQ(view.items, (std::vector<std::pair<WString, bool>>{{u" Local", false}, {u" \\\\srv\\p1", false}}));
  EXPECT_EQ(engine.firstLocalPrinter, u"Local");
}

TEST_F(DialogCleanup, TwoCheckedPrintersOnOneFamilyDriver) {
  Prepare({u"Office", u"Lab"});
  engine->RemoveSelected();
  sb.Reload();
  EXPECT_FALSE(HasPrinter(sb.state, u"Office"));
  EXPECT_FALSE(HasPrinter(sb.state, u"Lab"));
  EXPECT_FALSE(HasDriver(sb.state, u"Tolva PS"));
  EXPECT_TRUE(HasDriver(sb.state, u"Generic"));
  EXPECT_EQ(view.deleted, (std::vector<WString>{u"Office", u"Lab"}));
  // The presets question once per record, without owner, captioned with the driver.
  ASSERT_EQ(view.boxes.size(), 2u);
  EXPECT_EQ(view.boxes[0].text, Resources::Current().String(IDS_DELETE_PRESETS));
  EXPECT_EQ(view.boxes[0].caption, u"Tolva PS");
  EXPECT_EQ(view.boxes[0].style, unsigned(MB_OKCANCEL));
  EXPECT_TRUE(view.boxes[0].ownerless);
  EXPECT_FALSE(sb.Exists(kPresets));
  EXPECT_EQ(sb.Journal("StartService Spooler").size(), 1u);
  // No family printer is left: the install folder goes.
  EXPECT_FALSE(sb.Exists(kInstall));
}

TEST_F(DialogCleanup, CheckedPrinterSharingWithAnUncheckedOneKeepsTheDriver) {
  Prepare({u"Office"});
  engine->RemoveSelected();
  sb.Reload();
  EXPECT_FALSE(HasPrinter(sb.state, u"Office"));
  EXPECT_TRUE(HasDriver(sb.state, u"Tolva PS"));
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_EQ(sb.Journal("StartService Spooler").size(), 1u);
  EXPECT_TRUE(sb.Exists(kPresets));
  EXPECT_TRUE(sb.Exists(kInstall + u"\\Kestrum.exe"));
  EXPECT_FALSE(sb.Exists(kSavedCopy));
}

// The family count is lowered once per family record that goes; a family
// printer on another driver keeps it above 0.
TEST_F(DialogCleanup, AnotherFamilyPrinterKeepsTheInstallFolderRestoredFromTheSavedCopy) {
  sb.AddDriver(u"Tolva Mono", u"ZQ02.PPD");
  sb.AddLocalPrinter(u"Annex", u"Tolva Mono");
  sb.WriteFile(kSavedCopy + u"\\Kestrum.exe", "saved");
  Prepare({u"Office", u"Lab"});
  DeleteTree(kInstall);
  engine->RemoveSelected();
  sb.Reload();
  EXPECT_FALSE(HasDriver(sb.state, u"Tolva PS"));
  EXPECT_TRUE(HasPrinter(sb.state, u"Annex"));
  EXPECT_TRUE(HasDriver(sb.state, u"Tolva Mono"));
  EXPECT_EQ(sb.ReadFile(kInstall + u"\\Kestrum.exe"), "saved");
  EXPECT_FALSE(sb.Exists(kSavedCopy));
}

TEST_F(DialogCleanup, CancelKeepsThePresetsButNotTheDriver) {
  view.answer = IDCANCEL;
  Prepare({u"Office", u"Lab"});
  engine->RemoveSelected();
  sb.Reload();
  EXPECT_FALSE(HasDriver(sb.state, u"Tolva PS"));
  EXPECT_TRUE(sb.Exists(kPresets + u"\\BriskPresets\\preset1.xml"));
}

TEST_F(DialogCleanup, ConnectionOnADriverALocalPrinterKeepsWarnsOnce) {
  sb.AddConnection(u"srv", u"p1", u"Generic");
  Prepare({u"\\\\srv\\p1"});
  engine->RemoveSelected();
  ASSERT_EQ(view.boxes.size(), 1u);
  EXPECT_EQ(view.boxes[0].text,
            u"Driver- Generic is being used by some other PNP Printer also,So only Printer- "
            u"\\\\srv\\p1 will be deleted and underlying Driver will remain.");
  EXPECT_EQ(view.boxes[0].caption, u"Varnel");
  EXPECT_FALSE(view.boxes[0].ownerless);
  sb.Reload();
  EXPECT_FALSE(HasPrinter(sb.state, u"\\\\srv\\p1"));
  EXPECT_TRUE(HasDriver(sb.state, u"Generic"));
}

TEST_F(DialogCleanup, NoSharedDriverWarningWhenAllDriversGo) {
  sb.AddConnection(u"srv", u"p1", u"Generic");
  view.deleteAll = true;
  Prepare({});
  EXPECT_EQ(engine->RemovePrinter(3), 0u);
  EXPECT_TRUE(view.boxes.empty());
}

TEST_F(DialogCleanup, FormsThatARemainingPrinterOffersStay) {
  sb.state.forms = {{u"Letter", 1}, {u"Proof", 0}, {u"Banner", 2}, {u"Spare", 0}};
  sb.SetValue(RegRoot::LocalMachine, kPrintersKey + u"\\Hall\\DsDriver", u"printMediaSupported",
              winsim::RegValue::Multi({u"Letter", u"Proof"}));
  Prepare({u"Office", u"Lab"});
  engine->RemoveSelected();
  sb.Reload();
  std::vector<WString> forms;
  for (const winsim::Form& f : sb.state.forms) forms.push_back(f.name);
  EXPECT_EQ(forms, (std::vector<WString>{u"Letter", u"Proof"}));

  // The last local printer takes its user and printer forms with it.
  view = FakeDialog();
  Prepare({u"Hall"});
  engine->RemoveSelected();
  sb.Reload();
  ASSERT_EQ(sb.state.forms.size(), 1u);
  EXPECT_EQ(sb.state.forms[0].name, u"Letter");
}

TEST_F(DialogCleanup, PrinterTheSpoolerKeepsIsNotListedAndKeepsItsDriver) {
  sb.state.printers[1].deleteError = winsim::kErrorAccessDenied;  // Lab
  Prepare({u"Office", u"Lab"});
  engine->RemoveSelected();
  sb.Reload();
  EXPECT_EQ(view.deleted, (std::vector<WString>{u"Office"}));
  EXPECT_TRUE(HasPrinter(sb.state, u"Lab"));
  EXPECT_TRUE(HasDriver(sb.state, u"Tolva PS"));
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_TRUE(sb.Exists(kInstall));
}

TEST_F(DialogCleanup, AmbiguousItemChoosesNoPrinter) {
  sb.AddLocalPrinter(u"Office", u"Generic");
  Prepare({u"Office"});
  engine->RemoveSelected();
  sb.Reload();
  EXPECT_TRUE(view.deleted.empty());
  EXPECT_EQ(sb.state.printers.size(), 4u);
}

TEST_F(DialogCleanup, EverythingGoesWhenAllDriversAreDeleted) {
  sb.AddDriver(u"Unused", u"UNUSED.PPD", u"Windows NT x86");
  sb.state.processes = {{30, u"C:\\Users\\user\\Spoolscope.exe", false},
                        {31, kInstall + u"\\Spoolscope.exe", false}};
  sb.WriteFile(kSpoolX64 + u"\\loose.dll");
  sb.WriteFile(kSpoolX64 + u"\\3\\kept.dll");
  sb.WriteFile(kUserTemp + u"\\ZQUserAuth");
  sb.SetValue(RegRoot::CurrentUser, u"Printers\\DevModes2", u"Office", winsim::RegValue::Text(u"x"));
  view.deleteAll = true;
  Prepare({u"Office", u"Lab", u"Hall"});
  engine->RemoveSelected();
  sb.Reload();
  EXPECT_TRUE(sb.state.printers.empty());
  EXPECT_TRUE(sb.state.drivers.empty());
  EXPECT_EQ(sb.Journal("StartService Spooler").size(), 2u);
  EXPECT_EQ(sb.Journal("TerminateProcess"),
            (std::vector<std::string>{"TerminateProcess 31 " + winsim::ToUtf8(kInstall) + "\\Spoolscope.exe 0"}));
  EXPECT_FALSE(sb.Exists(kSpoolX64 + u"\\loose.dll"));
  EXPECT_TRUE(sb.Exists(kSpoolX64 + u"\\3\\kept.dll"));
  EXPECT_FALSE(sb.Exists(kUserTemp + u"\\ZQUserAuth"));
  EXPECT_FALSE(sb.ValueExists(RegRoot::CurrentUser, u"Printers\\DevModes2", u"Office"));
  EXPECT_FALSE(sb.Exists(kInstall));
}

// The removal dialog's engine: filling its printer list and removing the
// checked printers, or all of them with every driver, with everything that
// belongs to them.
#pragma once

#include <utility>
#include <vector>

#include "varnel/Inventory.h"
#include "varnel/Spooler.h"

namespace varnel {

// Message-box styles and answers, as the platform numbers them.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ICONERROR = 0x10,
  MB_ICONWARNING = 0x30,
  MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDNO = 7 };

// What the engine needs of the dialog. The engine calls it from the removal
// thread; the dialog carries each call over to its own thread.
class RemovalView {
 public:
  virtual ~RemovalView() = default;
  virtual void ClearPrinterList() = 0;
  virtual void AddPrinterItem(const WString& text) = 0;  // unchecked
  // The items of the printer list, in list order, with their check state.
  virtual std::vector<std::pair<WString, bool>> PrinterItems() = 0;
  virtual void AddDeletedPrinter(const WString& name) = 0;
  virtual bool DeleteAllDrivers() = 0;
  // Without an owner window when ownerless is set.
  virtual int MessageBox(const WString& text, const WString& caption, unsigned style,
                         bool ownerless) = 0;
};

class DialogPrinterInventory : public InventoryBase {
 public:
  RemovalView* dialog = nullptr;
  std::vector<PrinterRecord> printers;
  WString firstLocalPrinter;
  std::vector<FormEntry> formList;

  // Takes the snapshot; the lists start empty.
  DialogPrinterInventory();

  static constexpr int kNoPrinters = 18;
  // Refills the printer list from a fresh enumeration; kNoPrinters when there is none.
  int FillPrinterList();
  // Removes the checked printers (all drivers too when the dialog asks for it).
  void RemoveSelected();
  // Removes one printer; the spooler's result.
  DWORD RemovePrinter(std::size_t index);
};

}  // namespace varnel

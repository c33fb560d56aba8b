// The in-process query interface through which automation and test tools read
// the drawn controls: the "AUTL_MESSAGE" queries and the native combo-box,
// list-box, list-view, header and button questions, answered from the
// controls' own data into a caller's buffer of stated size. Nothing is reached
// from another process and no address is taken from a message argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "platform/text/Utf16.h"

class wxWindow;

namespace autl {

// Message numbers of the queries.
enum : unsigned {
  kGetDlgCode = 135,
  kBmGetCheck = 240,
  kCbGetCount = 326,
  kCbGetCurSel = 327,
  kCbGetLbText = 328,
  kCbGetLbTextLen = 329,
  kCbGetDroppedState = 343,
  kCbFindStringExact = 344,
  kCbGetComboBoxInfo = 356,
  kLbGetCurSel = 392,
  kLbGetText = 393,
  kLbGetTextLen = 394,
  kLbGetCount = 395,
  kLbGetTopIndex = 398,
  kLbGetItemRect = 408,
  kLbFindStringExact = 418,
  kLvmGetItemCount = 4100,
  kLvmGetItemRect = 4110,
  kLvmGetHeader = 4127,
  kLvmGetTopIndex = 4135,
  kLvmGetItemState = 4140,
  kLvmGetSelectedCount = 4146,
  kLvmGetSubItemRect = 4152,
  kLvmGetItemW = 4171,
  kLvmIsRowEntry = 4175,
  kLvmHasRow = 4176,
  kLvmRowQuery = 4177,
  kLvmGetColumnW = 4191,
  kHdmGetItemCount = 4608,
};
// wParam values of "AUTL_MESSAGE".
enum : unsigned long { kQueryClassName = 100, kQuerySeparator = 200, kQueryFlaggedOff = 201 };

// The id of "AUTL_MESSAGE", fixed once for the process.
unsigned MessageId();

// A rectangle record: left, top, right, bottom (16 bytes).
struct Rect32 {
  std::int32_t left, top, right, bottom;
};
// The combo-box information record (64 bytes). Window handles are the
// windows' in-process identities.
struct ComboBoxInfo {
  std::uint32_t size;
  Rect32 item;
  Rect32 button;
  std::uint32_t buttonState;
  std::uint64_t combo;
  std::uint64_t itemWindow;
  std::uint64_t list;
};
static_assert(sizeof(ComboBoxInfo) == 64, "the combo-box record is 64 bytes");

// The list-view item record: the fixed part, followed in the caller's buffer
// by room for the text (UTF-16, `textMax` characters at most).
struct ListViewItem {
  std::uint32_t mask;  // text 1, image 2, data 4, state 8
  std::int32_t item;
  std::int32_t subItem;
  std::uint32_t state;
  std::uint32_t stateMask;
  std::int32_t textMax;
  std::int32_t image;
  std::int32_t reserved;
  std::int64_t data;
};
static_assert(sizeof(ListViewItem) == 40, "the list-view item record is 40 bytes");
// The list-view column record, followed by room for the title like the item.
struct ListViewColumn {
  std::uint32_t mask;  // format 1, width 2, text 4
  std::int32_t format;  // left 0, right 1, centred 2
  std::int32_t width;
  std::int32_t textMax;
};
// Native list-view state bits.
enum : std::uint32_t { kLvisFocused = 1, kLvisSelected = 2, kLvisCut = 4, kLvisDropHilited = 8 };

std::uint64_t HandleOf(const wxWindow* window);

// Copies the text with its terminating zero into a UTF-16 buffer of `bytes`
// bytes; false (nothing written) when it does not fit.
bool CopyText(const wxString& text, void* buffer, std::size_t bytes);
// Reads a zero-terminated UTF-16 text that ends inside the buffer.
bool ReadText(const void* buffer, std::size_t bytes, wxString& out);
// The class-name answer: 1 and the name when it is shorter than the capacity
// in characters that the buffer's first 16-bit unit declares (and that the
// `bytes` bytes hold), else 0 with the buffer untouched.
long AnswerClassName(const char* name, void* buffer, std::size_t bytes);

}  // namespace autl

// The size a counted buffer declares in its first 16-bit unit, when the
// buffer (of `bytes` bytes) holds that many bytes; else 0.
std::size_t CheckCountedBuffer(const void* buffer, std::size_t bytes);

// A window that answers the queries. `buffer` and `bytes` are the caller's
// memory for texts (UTF-16) and records; nothing is written beyond them.
class AutlQueryTarget {
 public:
  virtual ~AutlQueryTarget() = default;
  virtual long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) {
    return 0;
  }
};

// Asks a window; 0 when it answers no queries (as the toolkit would).
long SendAutlQuery(wxWindow* window, unsigned message, unsigned long wParam, long lParam, void* buffer = nullptr,
                   std::size_t bytes = 0);

namespace autl {

struct NoMixin {};
// Adds the query interface unless the base has it already.
template <class Base>
using QueryMixin = std::conditional_t<std::is_base_of<AutlQueryTarget, Base>::value, NoMixin, AutlQueryTarget>;

// What the base answers to a message the template does not.
template <class Base>
long BaseQuery(Base* self, unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) {
  if constexpr (std::is_base_of<AutlQueryTarget, Base>::value)
    return self->Base::AutlQuery(message, wParam, lParam, buffer, bytes);
  else
    return 0;
}

long WriteRect(const wxRect& r, void* buffer, std::size_t bytes);

}  // namespace autl

// Marks: panels, scroll panels and static bitmaps of the same family keep the
// base's answers.
template <class Derived, class Base>
class AUTLPanelT : public Base {
 public:
  using Base::Base;
};
template <class Derived, class Base>
class AUTLScrollPanelT : public Base {
 public:
  using Base::Base;
};
template <class Derived, class Base>
class AUTLStaticBitmapT : public Base {
 public:
  using Base::Base;
};

#define QV_AUTL_TEMPLATE_HEAD(Name)                                                               \
  template <class Derived, class Base>                                                            \
  class Name : public Base, public autl::QueryMixin<Base> {                                       \
   public:                                                                                        \
    using Base::Base;                                                                             \
    long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,             \
                   std::size_t bytes) override;                                                   \
                                                                                                  \
   private:                                                                                       \
    Derived* Self() { return static_cast<Derived*>(this); }                                       \
  };

// "Button": the class name only.
QV_AUTL_TEMPLATE_HEAD(AUTLButtonT)
// "CheckBox" and "ExpandButton": the tick or expanded state (Derived::AutlChecked).
QV_AUTL_TEMPLATE_HEAD(AUTLCheckBoxT)
QV_AUTL_TEMPLATE_HEAD(AUTLExpandButtonT)
// "ComboBox": Derived gives AutlItemCount, AutlCurrentItem, AutlItemText,
// AutlIsSelectable, AutlIsFlaggedOff, AutlDropped, AutlButtonRect and
// AutlListWindow.
QV_AUTL_TEMPLATE_HEAD(AUTLComboBoxT)
// The native combo's host: only the flagged-off query.
QV_AUTL_TEMPLATE_HEAD(AUTLSystemComboBoxT)
// "ListBox": Derived gives AutlItemCount, AutlCurrentItem, AutlItemText,
// AutlTopIndex and AutlItemRect.
QV_AUTL_TEMPLATE_HEAD(AUTLListBoxT)
// "ListCtrl" (and its data-view form): the header questions here; the rows'
// answers come from the hosting control (Derived::AutlListViewQuery).
QV_AUTL_TEMPLATE_HEAD(AUTLListCtrlT)
QV_AUTL_TEMPLATE_HEAD(AUTLDataViewListCtrlT)
// "ExpandListCtrl": Derived::AutlIsRowEntry for message 4175, then the list set.
QV_AUTL_TEMPLATE_HEAD(AUTLExpandListCtrlT)

#undef QV_AUTL_TEMPLATE_HEAD

// "ItemCtrl": the list-box text and row questions and the hosted control's item
// query (Derived::AutlItemQuery).
template <class Derived, class Base, int First, int Second>
class AUTLGenericItemCtrlT : public Base, public autl::QueryMixin<Base> {
 public:
  using Base::Base;
  long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) override;

 private:
  Derived* Self() { return static_cast<Derived*>(this); }
};

#include "quillset/uibase/controls/AutomationImpl.h"

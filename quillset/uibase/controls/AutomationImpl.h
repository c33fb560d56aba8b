// The templates' answers; included by Automation.h.
#pragma once

namespace autl {

// Text questions shared by the combo and list templates.
template <class Self>
long ItemText(Self* self, unsigned long index, void* buffer, std::size_t bytes, bool lengthOnly) {
  const int count = self->AutlItemCount();
  if (long(index) < 0 || long(index) >= count) return -1;
  const wxString text = self->AutlItemText(int(index));
  const long length = long(qvtext::Utf16Units(text));
  if (lengthOnly) return length;
  if (!CopyText(text, buffer, bytes)) return -1;
  return length;
}

// Exact, case-sensitive search from `start` (included) to the end.
template <class Self>
long FindExactFrom(Self* self, long start, const wxString& text) {
  const int count = self->AutlItemCount();
  for (long i = start < 0 ? 0 : start; i < count; ++i)
    if (self->AutlItemText(int(i)) == text) return i;
  return -1;
}

// Case-blind search after `start`, wrapping round to the item before it.
template <class Self>
long FindNoCaseWrapping(Self* self, long start, const wxString& text) {
  const int count = self->AutlItemCount();
  if (start < 0 || start >= count) {
    for (int i = 0; i < count; ++i)
      if (self->AutlItemText(i).CmpNoCase(text) == 0) return i;
    return -1;
  }
  for (long i = start + 1; i < count; ++i)
    if (self->AutlItemText(int(i)).CmpNoCase(text) == 0) return i;
  for (long i = 0; i < start; ++i)
    if (self->AutlItemText(int(i)).CmpNoCase(text) == 0) return i;
  return -1;
}

template <class Self>
long ListBoxQuery(Self* self, unsigned message, unsigned long wParam, void* buffer, std::size_t bytes,
                  bool& handled) {
  handled = true;
  switch (message) {
    case kLbGetText: return ItemText(self, wParam, buffer, bytes, false);
    case kLbGetTextLen: return ItemText(self, wParam, buffer, bytes, true);
    case kLbGetCount: return self->AutlItemCount();
    case kLbGetTopIndex: return self->AutlTopIndex();
    case kLbGetItemRect: {
      if (long(wParam) < 0 || long(wParam) >= self->AutlItemCount()) return -1;
      wxRect r;
      if (!self->AutlItemRect(int(wParam), r)) return -1;
      return WriteRect(r, buffer, bytes);
    }
    default: handled = false; return 0;
  }
}

}  // namespace autl

template <class Derived, class Base>
long AUTLButtonT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                           std::size_t bytes) {
  if (message == autl::MessageId())
    return wParam == autl::kQueryClassName ? autl::AnswerClassName("Button", buffer, bytes) : 0;
  return autl::BaseQuery<Base>(this, message, wParam, lParam, buffer, bytes);
}

template <class Derived, class Base>
long AUTLCheckBoxT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                             std::size_t bytes) {
  if (message == autl::MessageId())
    return wParam == autl::kQueryClassName ? autl::AnswerClassName("CheckBox", buffer, bytes) : 0;
  if (message == autl::kBmGetCheck) return Self()->AutlChecked() ? 1 : 0;
  return autl::BaseQuery<Base>(this, message, wParam, lParam, buffer, bytes);
}

template <class Derived, class Base>
long AUTLExpandButtonT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                                 std::size_t bytes) {
  if (message == autl::MessageId())
    return wParam == autl::kQueryClassName ? autl::AnswerClassName("ExpandButton", buffer, bytes) : 0;
  if (message == autl::kBmGetCheck) return Self()->AutlChecked() ? 1 : 0;
  return autl::BaseQuery<Base>(this, message, wParam, lParam, buffer, bytes);
}

template <class Derived, class Base>
long AUTLComboBoxT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                             std::size_t bytes) {
  Derived* self = Self();
  const int count = self->AutlItemCount();
  if (message == autl::MessageId()) {
    switch (wParam) {
      case autl::kQueryClassName: return autl::AnswerClassName("ComboBox", buffer, bytes);
      case autl::kQuerySeparator:
        return lParam >= 0 && lParam < count && !self->AutlIsSelectable(int(lParam)) ? 1 : 0;
      case autl::kQueryFlaggedOff:
        return lParam >= 0 && lParam < count && self->AutlIsFlaggedOff(int(lParam)) ? 1 : 0;
      default: return 0;
    }
  }
  switch (message) {
    case autl::kCbGetCount: return count;
    case autl::kCbGetCurSel: return self->AutlCurrentItem();
    case autl::kCbGetLbText: return autl::ItemText(self, wParam, buffer, bytes, false);
    case autl::kCbGetLbTextLen: return autl::ItemText(self, wParam, buffer, bytes, true);
    case autl::kCbGetDroppedState: return self->AutlDropped() ? 1 : 0;
    case autl::kCbFindStringExact: {
      wxString text;
      if (!autl::ReadText(buffer, bytes, text)) return -1;
      return autl::FindExactFrom(self, long(wParam), text);
    }
    case autl::kCbGetComboBoxInfo: {
      if (!buffer || bytes < sizeof(autl::ComboBoxInfo)) return 0;
      autl::ComboBoxInfo info;
      std::memcpy(&info, buffer, sizeof info);
      info.item = autl::Rect32{0, 0, 0, 0};
      const wxRect b = self->AutlButtonRect();
      info.button = autl::Rect32{b.x, b.y, b.x + b.width, b.y + b.height};
      const bool dropped = self->AutlDropped();
      info.buttonState = dropped ? 8 : 0;
      info.list = dropped ? autl::HandleOf(self->AutlListWindow()) : 0;
      info.combo = autl::HandleOf(self);
      std::memcpy(buffer, &info, sizeof info);
      return 1;
    }
    default: return autl::BaseQuery<Base>(this, message, wParam, lParam, buffer, bytes);
  }
}

template <class Derived, class Base>
long AUTLSystemComboBoxT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam,
                                                   void* buffer, std::size_t bytes) {
  if (message == autl::MessageId()) {
    if (wParam != autl::kQueryFlaggedOff) return 0;
    Derived* self = Self();
    return lParam >= 0 && lParam < self->AutlItemCount() && self->AutlIsFlaggedOff(int(lParam)) ? 1 : 0;
  }
  return autl::BaseQuery<Base>(this, message, wParam, lParam, buffer, bytes);
}

template <class Derived, class Base>
long AUTLListBoxT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                            std::size_t bytes) {
  Derived* self = Self();
  if (message == autl::MessageId())
    return wParam == autl::kQueryClassName ? autl::AnswerClassName("ListBox", buffer, bytes) : 0;
  if (message == autl::kLbGetCurSel) return self->AutlCurrentItem();
  if (message == autl::kLbFindStringExact) {
    wxString text;
    if (!autl::ReadText(buffer, bytes, text)) return -1;
    return autl::FindNoCaseWrapping(self, long(wParam), text);
  }
  bool handled = false;
  long answer = autl::ListBoxQuery(self, message, wParam, buffer, bytes, handled);
  return handled ? answer : autl::BaseQuery<Base>(this, message, wParam, lParam, buffer, bytes);
}

template <class Derived, class Base, int First, int Second>
long AUTLGenericItemCtrlT<Derived, Base, First, Second>::AutlQuery(unsigned message, unsigned long wParam,
                                                                   long lParam, void* buffer, std::size_t bytes) {
  Derived* self = Self();
  if (message == autl::MessageId()) {
    if (wParam == autl::kQueryClassName) return autl::AnswerClassName("ItemCtrl", buffer, bytes);
    if (wParam == autl::kQuerySeparator) return self->AutlItemQuery(lParam, buffer, bytes);
    return 0;
  }
  bool handled = false;
  long answer = autl::ListBoxQuery(self, message, wParam, buffer, bytes, handled);
  return handled ? answer : autl::BaseQuery<Base>(this, message, wParam, lParam, buffer, bytes);
}

namespace autl {
template <class Self, class Base>
long ListViewQuery(Self* self, Base* base, const char* name, unsigned message, unsigned long wParam, long lParam,
                   void* buffer, std::size_t bytes) {
  if (message == MessageId())
    return wParam == kQueryClassName ? AnswerClassName(name, buffer, bytes) : 0;
  if (message == kLvmGetHeader) return 0;
  if (message == kHdmGetItemCount) return 1;
  bool handled = false;
  long answer = self->AutlListViewQuery(message, wParam, lParam, buffer, bytes, handled);
  return handled ? answer : BaseQuery<Base>(base, message, wParam, lParam, buffer, bytes);
}
}  // namespace autl

template <class Derived, class Base>
long AUTLListCtrlT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                             std::size_t bytes) {
  return autl::ListViewQuery<Derived, Base>(Self(), this, "ListCtrl", message, wParam, lParam, buffer, bytes);
}

template <class Derived, class Base>
long AUTLDataViewListCtrlT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam,
                                                     void* buffer, std::size_t bytes) {
  return autl::ListViewQuery<Derived, Base>(Self(), this, "ListCtrl", message, wParam, lParam, buffer, bytes);
}

template <class Derived, class Base>
long AUTLExpandListCtrlT<Derived, Base>::AutlQuery(unsigned message, unsigned long wParam, long lParam,
                                                   void* buffer, std::size_t bytes) {
  if (message == autl::MessageId())
    return wParam == autl::kQueryClassName ? autl::AnswerClassName("ExpandListCtrl", buffer, bytes) : 0;
  if (message == 4175) return Self()->AutlIsRowEntry(long(wParam)) ? 1 : 0;
  return autl::BaseQuery<Base>(this, message, wParam, lParam, buffer, bytes);
}

// The description of a colour setup control under the pointer, built from
// its window id and the current choices. The colour flow panel and the
// advanced edit dialog answer the queries from their own controls.
// Window-free.
#pragma once

#include <cstdint>

#include "framework/String.h"

class OptionQueries {
 public:
  virtual ~OptionQueries() = default;
  // The text a setting code's list shows.
  virtual String GetOptionValue(int32_t code) const = 0;
  // The option value of a shown text (codes 0 and 2 through the profile
  // lists); empty when the text is not held.
  virtual String OptionKey(int32_t code, const String& text) const = 0;
  // Whether "Spot color matching" is checked.
  virtual bool GetSpotFlag() const = 0;
  // Each asked with the owner's link mode of that flow.
  virtual bool IsCmykLinkActive() const = 0;
  virtual bool IsRgbLinkActive() const = 0;
};

// The text for the control id; false when the id shows nothing (the
// description area then keeps what it showed).
bool DescribeOption(int id, bool jobMode, const OptionQueries& queries, String& text);

// The book trim calculator's limit tables kept as built in around a test:
// the calculator closed, the tables reset and their options cleared when
// the guard is made, and all of it again, with the limits put back, when
// it goes.
#pragma once

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"

namespace zqtest {

inline void ClearBookOptions() {
  for (int i = 0; i < kBookOptionCount; ++i) {
    GetBookOptionTable()[i].value.clear();
    GetBookOptionTable()[i].hasValue = false;
  }
}

class BookTrimTablesKept {
 public:
  BookTrimTablesKept() {
    BookTrimCalculator::Close();
    ResetBookTrimTables();
    std::copy(GetBookLimitTable(), GetBookLimitTable() + kBookLimitCount, m_limits);
    ClearBookOptions();
  }
  ~BookTrimTablesKept() {
    BookTrimCalculator::Close();
    ResetBookTrimTables();
    ClearBookOptions();
    std::copy(m_limits, m_limits + kBookLimitCount, GetBookLimitTable());
  }
  BookTrimTablesKept(const BookTrimTablesKept&) = delete;
  BookTrimTablesKept& operator=(const BookTrimTablesKept&) = delete;

 private:
  BookLimitEntry m_limits[kBookLimitCount];
};

}  // namespace zqtest

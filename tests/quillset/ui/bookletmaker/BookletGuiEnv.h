// The booklet window tests' session: the tests' own booklet description at
// booklet-maker version 40 or 30, one job from the description's defaults,
// a main-window double and the booklet controls installed.
#pragma once

#include <string>

#include "tests/quillset/ui/bookletmaker/BookletTestEnv.h"

namespace bookletgui {

class BookletSessionTest : public bookletinput::BookletSessionTest {
 protected:
  // `lines` are added to the description.
  void StartBooklet(int version, int instance, const std::string& lines = std::string()) {
    const std::string line = version >= 40 ? "*%ZqnSpecialOption *ZQBookPBVer 4.0\n"
                                           : "*%ZqnSpecialOption *BookletMaker3 True\n";
    OpenBookletJob(instance, "booklet/booklet.ppd", line + lines);
  }
  // After the test's windows are gone, before SessionTest::TearDown.
  void EndBooklet(int instance) { CloseBookletJob(instance, nullptr); }
};

}  // namespace bookletgui

// A server-data masters entry that answers the master list the tests set,
// as the server-data text the real entry hands out.
#pragma once

#include <map>
#include <string>

#include "tests/quillset/qvmanager/FakeTable.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"

namespace qvtest {

struct FakeMasters {
  static std::map<String, zqsdm::SDMDatavaneMaster>& Masters() {
    static std::map<String, zqsdm::SDMDatavaneMaster> masters;
    return masters;
  }
  static int32_t Get(void*, QVChar16** out) {
    zqsdm::CSDMData record;
    record.m_mapDatavaneMasters = Masters();
    String text;
    zqsdm::CSDMDataXMLWriter(&record).WriteToText(text, 0x0010, -1);
    *out = FakeText(std::string(text.utf8_str()));
    return 0;
  }
};

}  // namespace qvtest

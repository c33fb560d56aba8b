// Shared main of the test programs: initialises the toolkit's base layer, keeps
// its log quiet unless QV_TEST_LOG is set, and answers every prompt at once.
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include "tests/support/TestEnv.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qvtest::InitToolkit(argc, argv)) return 2;
  if (!std::getenv("QV_TEST_LOG")) wxLog::EnableLogging(false);
  int rc = RUN_ALL_TESTS();
  qvtest::ShutdownToolkit();
  return rc;
}

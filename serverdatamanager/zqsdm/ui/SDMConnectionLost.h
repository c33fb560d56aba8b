// The window side of the connection-lost notice: a message over the open
// job-settings window, whose modal loop then ends with kConnectionLostResult.
#pragma once

namespace zqsdm {

enum { kConnectionLostResult = 5115 };

// Runs on the user-interface thread when the queued notice is processed.
void ShowConnectionLostNotice();

}  // namespace zqsdm

#pragma once

#include <cstdint>
#include <string>

namespace cl {

// Whether an X server answers on the display named (libxcb connects, with
// the session's authority, and hangs up again). A server that takes the
// connection but says nothing within deadlineMs does not answer; libxcb
// itself would wait for it for ever. A display found silent is not asked
// again for half a minute, so that a program calling one export after
// another does not wait at each.
bool XServerAnswers(const std::string& display, std::uint32_t deadlineMs);

}  // namespace cl

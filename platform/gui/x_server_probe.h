#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct xcb_connection_t;

namespace cl {

// A connection to the X server of a display, held open while it lives. A
// server whose last client leaves resets itself and meanwhile refuses new
// connections: a probe's connection is held until Qt has made its own.
class XServerConnection {
 public:
  // libxcb's connection, with the session's authority; none where no server
  // answers. A server that takes the connection but says nothing within
  // deadlineMs does not answer (libxcb itself would wait for it for ever),
  // and its display is not asked again for half a minute, so that a program
  // calling one export after another does not wait at each. A server that
  // hangs up without a word (a bare one resetting after its last client
  // left) is asked again, for up to 2 s by the layer's scheduler; where
  // nobody listens at all nothing is waited for.
  static XServerConnection Open(const std::string& display, std::uint32_t deadlineMs);

  bool Answers() const { return connection_ != nullptr; }

 private:
  struct Disconnect {
    void operator()(xcb_connection_t* connection) const;
  };
  std::unique_ptr<xcb_connection_t, Disconnect> connection_;
};

}  // namespace cl

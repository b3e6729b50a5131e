#pragma once

#include <functional>
#include <set>
#include <string>

namespace cl {

// What decides whether Qt finds a window system to start on: the platforms
// it is told to try, the plugins it finds for them and the display servers
// and devices the session names.
struct WindowSystemEnvironment {
  std::string platform{};           // QT_QPA_PLATFORM: "name[:options]", ';' between fallbacks
  std::string display{};            // DISPLAY
  std::string waylandDisplay{};     // WAYLAND_DISPLAY
  std::string sessionType{};        // XDG_SESSION_TYPE
  bool waylandSocket = false;       // WAYLAND_SOCKET: a compositor handed over its connection
  std::set<std::string> plugins{};  // the platform names Qt has a plugin for, in lower case
  std::string eglfsIntegration{};   // QT_QPA_EGLFS_INTEGRATION
  std::string eglfsDevice{};        // the DRM device QT_QPA_EGLFS_KMS_CONFIG names
  bool frameBufferOnDrm = false;    // QT_QPA_FB_DRM: linuxfb draws through DRM
};

WindowSystemEnvironment CurrentWindowSystemEnvironment();

// Whether a display server answers on the display named, or a device Qt
// would draw on opens; each hangs up again.
struct WindowSystemProbes {
  std::function<bool(const std::string& display)> x11;
  // An empty name asks the default socket.
  std::function<bool(const std::string& display)> wayland;
  // A frame buffer that answers its screen query; an empty name: the one
  // linuxfb takes by default.
  std::function<bool(const std::string& device)> frameBuffer;
  // A DRM card; an empty name: any of the system's.
  std::function<bool(const std::string& device)> drm;
};

// The servers and devices as they are: libxcb (with a deadline for a server
// that never answers), libwayland-client, the device files. An X server
// that answered keeps the probe's connection while any copy of the probes
// lives: the caller keeps them until Qt has connected.
WindowSystemProbes SystemProbes();

// False unless the platform Qt would pick is shown to start: Qt ends the
// process instead of failing where it cannot. Qt passes over a platform
// without a plugin, and X11 and Wayland where their server does not answer;
// offscreen, minimal and vnc need nothing; linuxfb and eglfs need their
// device; of any other platform Qt would load, whether it starts is unknown.
// Without QT_QPA_PLATFORM Qt tries Wayland where the session names it, then
// X11. When false, why (if given) names what was tried and what failed, for
// a person to read: "DISPLAY is not set", "no X server answers on display
// :9", ...
[[nodiscard]] bool WindowSystemReachable(const WindowSystemEnvironment& environment, const WindowSystemProbes& probes,
                                         std::string* why = nullptr);

}  // namespace cl

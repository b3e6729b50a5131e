/*
 * Decides, before Qt starts, whether the platform Qt would choose is shown to start.
 * CurrentWindowSystemEnvironment gathers the session's variables, the platform names found in
 * plugin metadata and the DRM device named in the eglfs configuration. WindowSystemReachable walks
 * the ';'-separated platform list and asks Try about each entry. Try uses the probes to sort each
 * entry as starting, passed over or ending the process. SystemProbes supplies probes that contact
 * the X server, the Wayland compositor, the frame buffer and the DRM cards.
 */
#include "platform/gui/window_system.h"

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <wayland-client-core.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/ending_file.h"
#include "platform/gui/owned_descriptor.h"
#include "platform/gui/x_server_probe.h"

namespace cl {
namespace {

// A hung X server is given this long to answer.
constexpr std::uint32_t XServerDeadlineMs = 3000;

// An unset variable and one set to an empty value both give an empty string, so callers cannot
// tell them apart.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char keeps bytes above 0x7F from reaching std::tolower as negative
  // values, which it does not accept.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Where Qt looks for its platform plugins.
std::vector<std::filesystem::path> PlatformPluginFolders() {
  std::vector<std::filesystem::path> folders;
  // QT_QPA_PLATFORM_PLUGIN_PATH names the platforms folder itself, while each QT_PLUGIN_PATH entry
  // gets "platforms" appended.
  if (const std::string own = Variable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.empty()) folders.emplace_back(own);
  const std::string pluginPaths = Variable("QT_PLUGIN_PATH");
  std::string_view paths = pluginPaths;
  while (!paths.empty()) {
    const auto end = paths.find(':');
    // Empty entries are skipped: "/x::/y:" gives /x/platforms and /y/platforms.
    if (const std::string_view path = paths.substr(0, end); !path.empty())
      folders.push_back(std::filesystem::path(path) / "platforms");
    if (end == std::string_view::npos) break;
    paths.remove_prefix(end + 1);
  }
  folders.push_back(std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms");
  std::error_code error;
  // The program's own folder is found through /proc/self/exe and is left out when the link cannot
  // be read.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) folders.push_back(program.parent_path() / "platforms");
  return folders;
}

// The names Qt's platform plugins answer to, as their metadata states them
// (read from the files without loading them).
std::set<std::string> PlatformPlugins() {
  std::set<std::string> names;
  for (const auto& folder : PlatformPluginFolders()) {
    std::error_code error;
    // A missing or unreadable folder, or a failure while advancing, sets error and ends this
    // folder's loop without throwing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const QString file = QString::fromStdString(it->path().string());
      if (!QLibrary::isLibrary(file)) continue;
      const QJsonObject meta = QPluginLoader(file).metaData();
      // Only plugins whose IID begins with the platform integration interface count, so other
      // plugins in these folders are ignored.
      if (!meta.value(QStringLiteral("IID"))
               .toString()
               .startsWith(QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
        continue;
      // Keys are stored lower-cased, to match the lower-cased names Try looks up.
      for (const QJsonValue key :
           meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
        names.insert(Lower(key.toString().toStdString()));
    }
  }
  return names;
}

// The device eglfs's configuration file names, if any. Read through the
// door like every file: a FIFO or a device there must not hold the program
// before Qt starts. It is a settings file, a few kilobytes of JSON.
std::string EglfsConfiguredDevice() {
  const std::string file = Variable("QT_QPA_EGLFS_KMS_CONFIG");
  if (file.empty()) return {};
  const std::optional<std::string> config = win::ReadEndingNativeFile(file, win::FileKind::Profile);
  // A missing or unreadable configuration file gives an empty device, which Try takes as "any DRM
  // card".
  if (!config) return {};
  // Malformed JSON or a missing "device" string also gives an empty string.
  return QJsonDocument::fromJson(QByteArray::fromStdString(*config))
      .object()
      .value(QStringLiteral("device"))
      .toString()
      .toStdString();
}

// A device file opened without waiting and without becoming the terminal.
OwnedDescriptor OpenDevice(const std::string& path) {
  return OwnedDescriptor(open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

bool FrameBufferAnswers(const std::string& path) {
  std::string device = path;
  if (device.empty()) {
    std::error_code error;
    // Without an fb option, /dev/fb0 is used where it exists, otherwise /dev/graphics/fb0.
    device = std::filesystem::exists("/dev/fb0", error) ? "/dev/fb0" : "/dev/graphics/fb0";
  }
  const OwnedDescriptor opened = OpenDevice(device);
  fb_fix_screeninfo info{};
  // The device must open and also answer the fixed screen-info query, so a file that opens but is
  // no frame buffer fails.
  return opened.Fd() >= 0 && ioctl(opened.Fd(), FBIOGET_FSCREENINFO, &info) == 0;
}

bool DrmCardOpens(const std::string& path) {
  // A named card only has to open; no query is made of it.
  if (!path.empty()) return OpenDevice(path).Fd() >= 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error)) {
    // Only /dev/dri entries named "card..." count, so render nodes are skipped; a missing /dev/dri
    // gives false.
    if (it->path().filename().string().starts_with("card") && OpenDevice(it->path().string()).Fd() >= 0) return true;
  }
  return false;
}

// What Qt makes of one platform of the list.
enum class Outcome { Starts, PassedOver, EndsTheProcess };

// Finds name=value among ':'-separated options: options "fb=/dev/fb1:size=800x600" with name "fb"
// give "/dev/fb1". "fbx=1" does not match, because the character after the name must be '='. A
// missing option gives an empty view.
std::string_view OptionValue(std::string_view options, std::string_view name) {
  while (!options.empty()) {
    const auto end = options.find(':');
    const std::string_view option = options.substr(0, end);
    if (option.size() > name.size() && option.starts_with(name) && option[name.size()] == '=')
      return option.substr(name.size() + 1);
    if (end == std::string_view::npos) break;
    options.remove_prefix(end + 1);
  }
  return {};
}

// What Qt makes of one platform of the list; where it does not start, why.
Outcome Try(std::string_view platform, const WindowSystemEnvironment& environment, const WindowSystemProbes& probes,
            std::string& why) {
  // "linuxfb:fb=/dev/fb1" splits into the name "linuxfb" and the options "fb=/dev/fb1".
  const auto colon = platform.find(':');
  const std::string name = Lower(platform.substr(0, colon));
  const std::string_view options = colon == std::string_view::npos ? std::string_view() : platform.substr(colon + 1);
  // Used for platforms whose failure ends the process: a failed probe gives EndsTheProcess with
  // the failure as the reason, never PassedOver.
  const auto startsIf = [&](bool shown, std::string failure) {
    if (!shown) why = std::move(failure);
    return shown ? Outcome::Starts : Outcome::EndsTheProcess;
  };
  // An empty DISPLAY fails without probing; each failure leaves its own reason in why.
  const auto x11Answers = [&] {
    if (environment.display.empty()) {
      why = "DISPLAY is not set";
      return false;
    }
    if (probes.x11(environment.display)) return true;
    why = "no X server answers on display " + environment.display;
    return false;
  };
  // A name with no plugin is passed over before any probe runs, so the next fallback is tried.
  if (environment.plugins.count(name) == 0) {
    why = "Qt has no platform plugin named \"" + name + "\"";
    return Outcome::PassedOver;
  }
  if (name == "xcb") return x11Answers() ? Outcome::Starts : Outcome::PassedOver;
  if (name.starts_with("wayland")) {
    // The handed-over connection can be taken once only: Qt's.
    if (environment.waylandSocket || probes.wayland(environment.waylandDisplay)) return Outcome::Starts;
    why = environment.waylandDisplay.empty() ? "no Wayland compositor answers"
                                             : "no Wayland compositor answers on " + environment.waylandDisplay;
    return Outcome::PassedOver;
  }
  if (name == "offscreen" || name == "minimal" || name == "vnc") return Outcome::Starts;
  if (name == "linuxfb") {
    // With QT_QPA_FB_DRM set, linuxfb needs any DRM card, and the fb option is not consulted.
    if (environment.frameBufferOnDrm) return startsIf(probes.drm(""), "no DRM card opens for linuxfb");
    const std::string device(OptionValue(options, "fb"));
    return startsIf(probes.frameBuffer(device),
                    "the frame buffer " + (device.empty() ? std::string("of linuxfb") : device) + " does not open");
  }
  if (name == "eglfs") {
    const std::string& integration = environment.eglfsIntegration;
    // Under eglfs_x11 a missing X server ends the process, where for xcb it is only passed over.
    if (integration == "eglfs_x11") return x11Answers() ? Outcome::Starts : Outcome::EndsTheProcess;
    // An unset integration or any eglfs_kms variant needs the configured DRM card, or any card
    // when none is configured.
    if (integration.empty() || integration.starts_with("eglfs_kms")) {
      const std::string& device = environment.eglfsDevice;
      return startsIf(probes.drm(device), device.empty() ? std::string("no DRM card opens for eglfs")
                                                         : "the DRM card " + device + " does not open");
    }
  }
  // Reached by every other platform and by eglfs with other integrations; counting it as ending
  // the process stops the walk with false.
  why = "Qt's platform \"" + std::string(platform) + "\" may end the program where it cannot start";
  return Outcome::EndsTheProcess;
}

}  // namespace

WindowSystemEnvironment CurrentWindowSystemEnvironment() {
  WindowSystemEnvironment environment;
  environment.platform = Variable("QT_QPA_PLATFORM");
  environment.display = Variable("DISPLAY");
  environment.waylandDisplay = Variable("WAYLAND_DISPLAY");
  environment.sessionType = Variable("XDG_SESSION_TYPE");
  // Only whether the variable is non-empty matters here.
  environment.waylandSocket = !Variable("WAYLAND_SOCKET").empty();
  environment.plugins = PlatformPlugins();
  environment.eglfsIntegration = Variable("QT_QPA_EGLFS_INTEGRATION");
  environment.eglfsDevice = EglfsConfiguredDevice();
  // atoi gives 0 for unset or non-numeric text, so "1" turns this on and "yes" does not.
  environment.frameBufferOnDrm = std::atoi(Variable("QT_QPA_FB_DRM").c_str()) != 0;
  return environment;
}

WindowSystemProbes SystemProbes() {
  return {
      [held = std::make_shared<std::vector<XServerConnection>>()](const std::string& display) {
        XServerConnection connection = XServerConnection::Open(display, XServerDeadlineMs);
        const bool answers = connection.Answers();
        // held is shared by every copy of this probe, so each answering connection stays open
        // until the last copy is destroyed, keeping a bare server from resetting before Qt
        // connects.
        if (answers) held->push_back(std::move(connection));
        return answers;
      },
      [](const std::string& display) {
        // An empty name passes nullptr, so libwayland picks its default socket; the connection is
        // closed at once.
        wl_display* const connection = wl_display_connect(display.empty() ? nullptr : display.c_str());
        if (connection == nullptr) return false;
        wl_display_disconnect(connection);
        return true;
      },
      FrameBufferAnswers,
      DrmCardOpens,
  };
}

bool WindowSystemReachable(const WindowSystemEnvironment& environment, const WindowSystemProbes& probes,
                           std::string* why) {
  std::string platforms = environment.platform;
  if (platforms.empty()) {
    const bool waylandNamed = !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
    // With no QT_QPA_PLATFORM, Wayland comes first when WAYLAND_DISPLAY is set or XDG_SESSION_TYPE
    // is "wayland"; otherwise only xcb is tried.
    platforms = waylandNamed ? "wayland;xcb" : "xcb";
  }
  std::string reasons;
  const auto unreachable = [&] {
    // If no non-empty entry was tried, as with ";;", no reason was gathered and the text says so.
    if (why != nullptr) *why = reasons.empty() ? std::string("no platform named") : reasons;
    return false;
  };
  std::string_view rest = platforms;
  for (;;) {
    const auto end = rest.find(';');
    // Empty entries between semicolons are skipped.
    if (const std::string_view platform = rest.substr(0, end); !platform.empty()) {
      std::string reason;
      const Outcome outcome = Try(platform, environment, probes, reason);
      if (outcome == Outcome::Starts) return true;
      // Reasons join with "; ": "wayland;xcb" with no compositor and no DISPLAY gives "no Wayland
      // compositor answers; DISPLAY is not set".
      reasons += (reasons.empty() ? "" : "; ") + reason;
      // Later fallbacks would never be reached by Qt, so the walk stops here.
      if (outcome == Outcome::EndsTheProcess) return unreachable();
    }
    if (end == std::string_view::npos) return unreachable();
    rest.remove_prefix(end + 1);
  }
}

}  // namespace cl

/*
 * Reports whether Qt runs on an X server (the xcb platform), the screen's device pixel ratio, and
 * the ratio asked for through QT_FONT_DPI. It also reports where the X server itself places a
 * control's top-level window. That position comes from a separate xcb connection rather than from
 * Qt's own geometry, so it reflects what the server has applied.
 */
#include "platform/gui/test_support/x_server.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "platform/gui/control_widget.h"

namespace cl::testing {

bool OnAnXServer() { return QGuiApplication::platformName() == "xcb"; }

double DevicePixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

double RequestedDevicePixelRatio() {
  const char* dpi = std::getenv("QT_FONT_DPI");
  const int value = dpi != nullptr ? std::atoi(dpi) : 0;
  // QT_FONT_DPI of 144 gives 1.5; an unset, unparsable or non-positive value gives 1.0.
  return value > 0 ? value / 96.0 : 1.0;
}

std::optional<TPoint> XWindowPosition(TControl& control) {
  if (!OnAnXServer()) return std::nullopt;
  const QWidget* top = TControl::Access::Widget(control)->window();
  if (top == nullptr || !top->isVisible()) return std::nullopt;
  // Everything Qt asked of the server is done before the server is asked.
  QGuiApplication::sync();
  int screen = 0;
  // A null display name makes xcb use DISPLAY, and screen receives its default screen number; the
  // unique_ptr disconnects on every return.
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, &screen),
                                                                                  xcb_disconnect);
  if (xcb_connection_has_error(connection.get()) != 0) return std::nullopt;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  // This steps the root iterator forward once per screen number, so screen 1 takes one step;
  // running out of screens returns nullopt.
  for (; screens.rem > 0 && screen > 0; --screen) xcb_screen_next(&screens);
  if (screens.rem == 0) return std::nullopt;
  const auto window = static_cast<xcb_window_t>(top->winId());
  // This translates the window's origin (0, 0) into coordinates of that screen's root window. The
  // reply is freed with free, as xcb allocates it.
  const std::unique_ptr<xcb_translate_coordinates_reply_t, void (*)(void*)> reply(
      xcb_translate_coordinates_reply(
          connection.get(), xcb_translate_coordinates(connection.get(), window, screens.data->root, 0, 0), nullptr),
      std::free);
  // A failed request yields a null reply.
  if (reply == nullptr) return std::nullopt;
  return TPoint{reply->dst_x, reply->dst_y};
}

}  // namespace cl::testing

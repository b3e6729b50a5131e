#include "platform/gui/test_support/screen_pixels.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <utility>

#include "platform/core/exception.h"
#include "platform/gui/control_widget.h"
#include "platform/gui/test_support/gui_test.h"

namespace cl::testing {
namespace {

// The colours of a picture of box, a pixel for each of Qt's coordinates
// (a scaled screen gives more of its own).
ScreenArea AreaOf(const QImage& shot, const TRect& box) {
  if (shot.isNull()) throw Exception("The window's pixels cannot be read");
  const double ratio = shot.devicePixelRatio();
  ScreenArea area{box, {}};
  area.Pixels.reserve(static_cast<size_t>(box.Width()) * static_cast<size_t>(box.Height()));
  for (int y = 0; y < box.Height(); ++y)
    for (int x = 0; x < box.Width(); ++x) {
      const int px = static_cast<int>(std::floor(x * ratio)), py = static_cast<int>(std::floor(y * ratio));
      const QRgb rgb = px < shot.width() && py < shot.height() ? shot.pixel(px, py) : qRgb(0, 0, 0);
      area.Pixels.push_back(static_cast<TColor>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16));
    }
  return area;
}

// The shown window holding control, and where box's corner lies in it.
std::pair<QWidget*, QPoint> WindowPlace(TControl& control, const TRect& box) {
  ProcessEvents();
  QWidget* widget = TControl::Access::Widget(control);
  QWidget* window = widget->window();
  if (window->windowHandle() == nullptr || !window->isVisible())
    throw Exception("The control's form is not shown");
  return {window, widget->mapTo(window, QPoint(box.Left, box.Top))};
}

}  // namespace

ScreenArea ScreenPixels(TControl& control, const TRect& box) {
  const auto [window, at] = WindowPlace(control, box);
  // Qt paints what was invalidated at the window's next frame, which a test
  // does not wait for: the window and its children paint the area now.
  return AreaOf(window->grab(QRect(at, QSize(box.Width(), box.Height()))).toImage(), box);
}

ScreenArea ShownPixels(TControl& control, const TRect& box) {
  const auto [window, at] = WindowPlace(control, box);
  QScreen* screen = window->screen();
  if (screen == nullptr) throw Exception("The window is on no screen");
  // The window's pending paints, at once rather than at its next frame: only
  // what was invalidated.
  QEvent paintPending(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(window, &paintPending);
  QGuiApplication::sync();
  return AreaOf(screen->grabWindow(window->winId(), at.x(), at.y(), box.Width(), box.Height()).toImage(), box);
}

TColor ScreenArea::At(int x, int y) const {
  if (x < Box.Left || y < Box.Top || x >= Box.Right || y >= Box.Bottom) return -1;
  return Pixels[static_cast<size_t>(y - Box.Top) * static_cast<size_t>(Box.Width()) + static_cast<size_t>(x - Box.Left)];
}

TColor ScreenPixel(TControl& control, int x, int y) { return ScreenPixels(control, Rect(x, y, x + 1, y + 1)).Pixels[0]; }

}  // namespace cl::testing

/*
 * Answers screen geometry, cursor and font questions from Qt, starting the Qt application first
 * where a call needs it. Points cross between logical coordinates and the device pixels of the
 * screen they fall on, by scaling about that screen's top-left corner. Custom cursor shapes are
 * kept by slot number for ToQCursor to read, and the current cursor drives Qt's override-cursor
 * stack. The last mouse position reported by events is kept for a platform that cannot report the
 * pointer.
 */
#include "platform/gui/screen.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/ansi_case.h"
#include "platform/core/mul_div.h"
#include "platform/gui/application.h"
#include "platform/gui/control_hooks.h"
#include "platform/gui/font_engine.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/qt_input.h"

namespace cl {

int TScreen::Width() const {
  EnsureQtApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen the width is 640, and the height below is 480.
  return screen != nullptr ? screen->geometry().width() : 640;
}

int TScreen::Height() const {
  EnsureQtApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().height() : 480;
}

namespace {

std::int32_t Rounded(double value) {
  // The rounded value is clamped to the int32 range before the cast, which would be undefined
  // outside it.
  constexpr double low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::round(value), low, high));
}

// origin + (point - origin) x factor, without overflow.
TPoint Scaled(TPoint point, QPoint origin, double factor) {
  // With origin (1920, 0), point (2920, 100) and factor 0.5 this gives (2420, 50).
  return {Rounded(origin.x() + (static_cast<double>(point.X) - origin.x()) * factor),
          Rounded(origin.y() + (static_cast<double>(point.Y) - origin.y()) * factor)};
}

}  // namespace

TPoint TScreen::FromScreenPixels(TPoint pixels) const {
  EnsureQtApplication();
  const QScreen* on = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    // A screen keeps its corner where its pixels put it; only its extent shrinks.
    const QRect area = screen->geometry();
    const double ratio = screen->devicePixelRatio();
    // The test spans the screen's device-pixel extent from its logical corner. A 1280 by 720
    // screen at (1920, 0) with ratio 2 covers x from 1920 up to 4480, and (3000, 500) on it
    // becomes (2460, 250).
    if (pixels.X >= area.x() && pixels.Y >= area.y() && static_cast<double>(pixels.X) - area.x() < area.width() * ratio &&
        static_cast<double>(pixels.Y) - area.y() < area.height() * ratio) {
      on = screen;
      break;
    }
  }
  // With no screen at all the point stays unscaled; a point on no screen is scaled by the primary
  // one.
  if (on == nullptr) return pixels;
  return Scaled(pixels, on->geometry().topLeft(), 1.0 / on->devicePixelRatio());
}

TPoint TScreen::ToScreenPixels(TPoint point) const {
  EnsureQtApplication();
  // Logical points find their screen directly; a point off every screen uses the primary.
  const QScreen* on = QGuiApplication::screenAt(QPoint(point.X, point.Y));
  if (on == nullptr) on = QGuiApplication::primaryScreen();
  if (on == nullptr) return point;
  return Scaled(point, on->geometry().topLeft(), on->devicePixelRatio());
}

namespace {

TRect WorkAreaOf(const QScreen* screen) {
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // Without any screen the work area is a 640 by 480 rectangle at the origin.
  if (screen == nullptr) return Bounds(0, 0, 640, 480);
  const QRect area = screen->availableGeometry();
  return Bounds(area.x(), area.y(), area.width(), area.height());
}

}  // namespace

TRect TScreen::WorkArea() const {
  EnsureQtApplication();
  return WorkAreaOf(QGuiApplication::primaryScreen());
}

TRect TScreen::WorkAreaAt(TPoint point) const {
  EnsureQtApplication();
  return WorkAreaOf(QGuiApplication::screenAt(QPoint(point.X, point.Y)));
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

void TScreen::SetCursor(int slot, std::unique_ptr<TCursorShape> cursor) {
  // A null shape empties the slot, after which ToQCursor falls back to the stock shapes.
  if (cursor == nullptr) {
    cursors_.erase(slot);
    return;
  }
  cursors_[slot] = std::move(cursor);
}

const TCursorShape* TScreen::Cursor(int slot) const {
  const auto it = cursors_.find(slot);
  return it == cursors_.end() ? nullptr : it->second.get();
}

void TScreen::SetCursor(TCursor cursor) {
  // Qt's override cursors stack. Leaving crDefault pushes one, a change between non-default
  // cursors replaces it, and returning to crDefault pops it, so the stack holds at most one entry
  // from here.
  if (cursor == cursor_) return;
  const bool had = cursor_ != crDefault;
  cursor_ = cursor;
  // The override cursor is set through QApplication, so one is ensured when the current instance
  // is not one.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    EnsureQtApplication();
  }
  if (cursor == crDefault) {
    if (had) QApplication::restoreOverrideCursor();
  } else if (had) {
    QApplication::changeOverrideCursor(ToQCursor(cursor));
  } else {
    QApplication::setOverrideCursor(ToQCursor(cursor));
  }
}

namespace {

TPoint lastMousePosition;

}  // namespace

// Stores the last reported position for CursorPos to return on the offscreen platform.
void NoteMousePosition(TPoint screenPos) { lastMousePosition = screenPos; }

TPoint LastMousePosition() { return lastMousePosition; }

TPoint TScreen::CursorPos() const {
  EnsureQtApplication();
  // The offscreen platform has no pointer of its own: what the events said.
  if (QGuiApplication::platformName() == "offscreen") return lastMousePosition;
  const QPoint pos = QCursor::pos();
  return {pos.x(), pos.y()};
}

std::vector<std::string> TScreen::Fonts() const {
  EnsureQtApplication();
  std::vector<std::string> faces;
  for (const QString& family : QFontDatabase::families()) {
    const std::string face = FromQString(family);
    // A face code page 1250 cannot name is no face for the system.
    if (face.find('?') == std::string::npos) faces.push_back(face);
  }
  // Sorted and then deduplicated with the same comparison, so of names that compare equal only the
  // first in sorted order is kept.
  std::sort(faces.begin(), faces.end(),
            [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
  faces.erase(std::unique(faces.begin(), faces.end(),
                          [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) == 0; }),
              faces.end());
  return faces;
}

bool TScreen::IsScalableFont(const std::string& face) const {
  EnsureQtApplication();
  const QString family = ToQString(SubstituteFaceName(face));
  // A face with no listed point sizes counts as scalable too, so it reports no fixed heights.
  return QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::pointSizes(family).isEmpty();
}

std::vector<int> TScreen::FontPixelHeights(const std::string& face) const {
  std::vector<int> heights;
  if (IsScalableFont(face)) return heights;
  for (const int points : QFontDatabase::pointSizes(ToQString(SubstituteFaceName(face)))) {
    // Points become pixels at the screen density: 12 points at 96 pixels per inch is 16.
    heights.push_back(win::MulDiv(points, pixelsPerInch_, 72));
  }
  std::sort(heights.begin(), heights.end());
  // Sizes that land on the same pixel height appear only once.
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  return heights;
}

}  // namespace cl

/*
 * Lets tests see real Qt message boxes and close them without a user. The constructor installs a
 * dialog seam whose Message runs QtDialogSeam's message box, then starts a timer. Each tick, a
 * visible application-modal QMessageBox has its text, caption, frame and owner window recorded
 * into boxes_, and is then closed.
 */
#include "platform/gui/test_support/message_box_driver.h"

#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/test_support/gui_test.h"

namespace cl::testing {

namespace {

TRect RectOf(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

}  // namespace

struct MessageBoxDriver::Poll {
  QTimer timer;
};

MessageBoxDriver::MessageBoxDriver() : poll_(std::make_unique<Poll>()) {
  EnsureGuiTestApplication();
  seam_.Message = [](const std::string& text, const std::string& caption, uint32_t flags) {
    return QtDialogSeam().RunMessageBox(text, caption, flags);
  };
  // The timer fires only while an event loop runs, such as the box's own modal loop, so a box is
  // seen from inside that loop.
  QObject::connect(&poll_->timer, &QTimer::timeout, [this] { Tick(); });
  poll_->timer.start(10);
}

MessageBoxDriver::~MessageBoxDriver() { poll_->timer.stop(); }

void MessageBoxDriver::Tick() {
  auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  // The owner is the parent's top-level window; a box without a parent records an empty TRect.
  const QWidget* const owner = box->parentWidget() != nullptr ? box->parentWidget()->window() : nullptr;
  boxes_.push_back({FromQString(box->text()), FromQString(box->windowTitle()), RectOf(box->frameGeometry()),
                     owner != nullptr ? RectOf(owner->frameGeometry()) : TRect{}});
  // With no default button, reject closes the box as Escape would.
  if (QPushButton* const button = box->defaultButton())
    button->click();
  else
    box->reject();
}

}  // namespace cl::testing

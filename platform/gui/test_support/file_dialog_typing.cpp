#include "platform/gui/test_support/file_dialog_typing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include "platform/gui/qt_bridge.h"
#include "platform/gui/test_support/gui_test.h"

namespace cl::testing {

namespace {

// The poll both drivers run: tick every 10 ms from the event loop, from the
// moment the driver is made until it stops or goes.
class Poller {
 public:
  explicit Poller(std::function<void()> tick) {
    EnsureGuiTestApplication();
    QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    timer_.start(10);
  }
  void Stop() { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace

struct FileDialogTyping::Poll {
  explicit Poll(std::function<void()> tick) : poller(std::move(tick)) {}
  Poller poller;
  QPointer<QFileDialog> dialog;
};

FileDialogTyping::FileDialogTyping(std::string name, std::chrono::milliseconds timeout)
    : name_(std::move(name)), timeout_(timeout), start_(std::chrono::steady_clock::now()),
      poll_(std::make_unique<Poll>([this] { Tick(); })) {}

FileDialogTyping::~FileDialogTyping() {
  poll_->poller.Stop();
  if (!typed_ && !failed_) ADD_FAILURE() << "No file dialog came for \"" << name_ << "\"";
}

void FileDialogTyping::Tick() {
  QWidget* const active = QApplication::activeModalWidget();
  if (!typed_) {
    auto* const dialog = qobject_cast<QFileDialog*>(active);
    if (dialog != nullptr && dialog->isVisible() && dialog->windowHandle() != nullptr) {
      typed_ = true;
      start_ = std::chrono::steady_clock::now();
      poll_->dialog = dialog;
      QWindow* const window = dialog->windowHandle();
      // The name field has the focus: all of its text selected, then typed over.
      QTest::sendKeyEvent(QTest::Click, window, Qt::Key_A, QString(), Qt::ControlModifier);
      for (const QChar typed : ToQString(name_)) {
        const auto key = static_cast<Qt::Key>(typed.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, window, key, QString(typed), Qt::NoModifier);
      }
      // Return from an event of its own: the message box it may bring runs
      // its loop there, while this poll goes on.
      QPointer<QWindow> target(window);
      QTimer::singleShot(0, [target] {
        if (target) QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Return, QString(), Qt::NoModifier);
      });
      return;
    }
  } else if (auto* const box = qobject_cast<QMessageBox*>(active); box != nullptr && box->isVisible()) {
    messages_.push_back(FromQString(box->text()));
    box->accept();
    return;
  } else if (poll_->dialog == nullptr || !poll_->dialog->isVisible()) {
    poll_->poller.Stop();
    return;
  } else if (!messages_.empty() && active == poll_->dialog) {
    poll_->dialog->reject();
    return;
  }
  if (!failed_ && std::chrono::steady_clock::now() - start_ > timeout_) {
    failed_ = true;
    ADD_FAILURE() << (typed_ ? "The file dialog stayed after \"" : "No file dialog came for \"") << name_ << "\"";
    if (auto* const dialog = qobject_cast<QDialog*>(active)) dialog->reject();
  }
}

namespace {

// The field whose completer offers file names: a file dialog's name, the
// print dialog's output file.
QLineEdit* FileNameField(QDialog& dialog) {
  for (QLineEdit* const edit : dialog.findChildren<QLineEdit*>()) {
    const QCompleter* const completer = edit->completer();
    if (edit->isVisible() && edit->isEnabled() && completer != nullptr &&
        qobject_cast<QFileSystemModel*>(completer->model()) != nullptr)
      return edit;
  }
  return nullptr;
}

}  // namespace

struct FileFieldTypingThenEsc::Poll {
  explicit Poll(std::function<void()> tick) : poller(std::move(tick)) {}
  Poller poller;
  QPointer<QDialog> dialog;
  QPointer<QLineEdit> field;
};

FileFieldTypingThenEsc::FileFieldTypingThenEsc(std::string name, std::chrono::milliseconds timeout)
    : name_(std::move(name)), timeout_(timeout), start_(std::chrono::steady_clock::now()),
      poll_(std::make_unique<Poll>([this] { Tick(); })) {}

void FileFieldTypingThenEsc::Type(QLineEdit& field) const {
  // What the field holds is deleted first: typing over a selection, the file
  // dialog takes a leading "/" for the folder of the name it offers.
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClicks(&field, ToQString(name_));
}

int FileFieldTypingThenEsc::Listed() const {
  if (poll_->field == nullptr) return 0;
  QCompleter* const completer = poll_->field->completer();
  const auto* const model = qobject_cast<QFileSystemModel*>(completer->model());
  // The folder the typed name leads into, as the completer's list holds it.
  const QString typed = ToQString(name_);
  const QString folder = typed.left(typed.lastIndexOf(QLatin1Char('/')) + 1);
  const int listed = model != nullptr && !folder.isEmpty() ? model->rowCount(model->index(folder)) : 0;
  return std::max(listed, completer->completionCount());
}

bool FileFieldTypingThenEsc::Gone() const {
  return typed_ && (poll_->dialog == nullptr || !poll_->dialog->isVisible());
}

FileFieldTypingThenEsc::~FileFieldTypingThenEsc() {
  poll_->poller.Stop();
  if (!Gone() && !failed_) ADD_FAILURE() << "No dialog with a file-name field came and went for \"" << name_ << "\"";
}

void FileFieldTypingThenEsc::Tick() {
  if (!typed_) {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QLineEdit* const field = dialog != nullptr && dialog->isVisible() ? FileNameField(*dialog) : nullptr;
    if (field != nullptr) {
      typed_ = true;
      start_ = std::chrono::steady_clock::now();
      poll_->dialog = dialog;
      poll_->field = field;
      field->setFocus();
      Type(*field);
      return;
    }
  } else if (Gone()) {
    poll_->poller.Stop();
    return;
  } else if (escapes_ == 0 && poll_->field != nullptr && poll_->field->text() != ToQString(name_) && retypes_ < 10) {
    // The file dialog puts the name it offers in once its folder is read,
    // over what was typed: the user types again.
    ++retypes_;
    Type(*poll_->field);
    return;
  } else if (escapes_ > 0 || Listed() > 0) {
    if (escapes_ == 0) offered_ = Listed();
    // The first Esc may only close the completer's list.
    if (escapes_++ < 4) {
      QWidget* const focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr ? focus : poll_->dialog.data(), Qt::Key_Escape);
      return;
    }
  }
  if (!failed_ && std::chrono::steady_clock::now() - start_ > timeout_) {
    failed_ = true;
    ADD_FAILURE() << (escapes_ > 0 ? "The dialog stayed after Esc for \"" : typed_ ? "No names were offered for \""
                                                                                   : "No dialog with a file-name field came for \"")
                  << name_ << "\"";
    if (poll_->dialog != nullptr) poll_->dialog->reject();
    if (auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  }
}

}  // namespace cl::testing

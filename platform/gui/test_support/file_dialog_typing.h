#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;

namespace cl::testing {

// Answers the next file dialog of Qt's own (an open or save dialog shown
// without a script) as the user does at the keyboard: once it is up, the name
// field's text is replaced by name (code page 1250) and Return pressed. A
// message box the dialog answers with (a name it does not find) is written
// down and confirmed, and the dialog then cancelled. A dialog that has not
// come, or not gone, within the timeout after it fails the test and is
// cancelled.
class FileDialogTyping {
 public:
  explicit FileDialogTyping(std::string name, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  ~FileDialogTyping();
  FileDialogTyping(const FileDialogTyping&) = delete;
  FileDialogTyping& operator=(const FileDialogTyping&) = delete;

  bool Typed() const { return typed_; }
  // The texts of the message boxes, code page 1250.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  void Tick();

  std::string name_;
  std::chrono::milliseconds timeout_;
  std::chrono::steady_clock::time_point start_;
  bool typed_ = false;
  bool failed_ = false;
  std::vector<std::string> messages_;
  struct Poll;
  std::unique_ptr<Poll> poll_;
};

// Types name (code page 1250) into the file-name field of the next dialog of
// Qt's own that has one (a file dialog's name, the print dialog's output
// file), without Return; once the field's completer has listed the folder the
// name leads into, presses Esc until the dialog is gone, as the user does who
// only looked. A dialog that has not come, listed or gone within the timeout
// fails the test and is cancelled. A dialog that holds its thread stops this
// poll too: guard the test with a Watchdog.
class FileFieldTypingThenEsc {
 public:
  explicit FileFieldTypingThenEsc(std::string name,
                                  std::chrono::milliseconds timeout = std::chrono::milliseconds(20000));
  ~FileFieldTypingThenEsc();
  FileFieldTypingThenEsc(const FileFieldTypingThenEsc&) = delete;
  FileFieldTypingThenEsc& operator=(const FileFieldTypingThenEsc&) = delete;

  // The names listed in the typed folder (or the completer offered) when Esc
  // was first pressed.
  int Offered() const { return offered_; }
  // Whether the dialog that got the name has gone.
  bool Gone() const;

 private:
  void Tick();
  void Type(QLineEdit& field) const;
  int Listed() const;

  std::string name_;
  std::chrono::milliseconds timeout_;
  std::chrono::steady_clock::time_point start_;
  bool typed_ = false;
  bool failed_ = false;
  int offered_ = 0;
  int escapes_ = 0;
  int retypes_ = 0;
  struct Poll;
  std::unique_ptr<Poll> poll_;
};

}  // namespace cl::testing

/*
 * Reads a phone book's entries line by line and writes a new book through a replacement file.
 * Write adds each entry's line to a buffer, Flush writes the buffer once it reaches 64 KiB, and
 * Commit writes the rest and lets the new file take the old one's place. A failure to open, write
 * or commit throws, naming the file.
 */
#include "dialogs/phone_book_file.h"

#include "dialogs/text_file_lines.h"
#include "platform/core/blank_trim.h"
#include "platform/core/exception.h"

namespace dlg {
namespace {

// Lines are gathered into blocks of this size before each write.
constexpr std::size_t blockSize = 64 * 1024;

[[noreturn]] void CannotWrite(const std::string& fileName) {
  throw cl::Exception("Cannot write \"" + fileName + "\"");
}

}  // namespace

tPhoneBookItem PhoneBookEntryOfLine(std::string_view line) { return tPhoneBookItem::FromLine(cl::TrimOf(line, " ")); }

void ForEachPhoneBookEntry(std::string_view fileName, const std::function<void(tPhoneBookItem&& entry)>& onEntry) {
  ForEachTextLine(fileName, win::FileKind::PhoneBook,
                  [&](std::string_view line) { onEntry(PhoneBookEntryOfLine(line)); });
}

tPhoneBookWriter::tPhoneBookWriter(std::string_view fileName) : fileName_(fileName), file_(fileName) {
  if (!file_.Ready()) CannotWrite(fileName_);
}

void tPhoneBookWriter::Write(const tPhoneBookItem& entry) {
  entry.AppendLine(text_);
  if (text_.size() >= blockSize) Flush();
}

void tPhoneBookWriter::Flush() {
  if (text_.empty()) return;
  // A nonzero result from the write counts as failure; the buffer is left as it was.
  if (utl::WRITEHANDLE(file_.File(), text_.data(), static_cast<std::int32_t>(text_.size()))) CannotWrite(fileName_);
  text_.clear();
}

void tPhoneBookWriter::Commit() {
  // Flush comes first, so that the last partial block is in the file before it replaces the old
  // book.
  Flush();
  if (!file_.Commit()) CannotWrite(fileName_);
}

}  // namespace dlg

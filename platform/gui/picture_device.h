#pragma once

#include <QIODevice>
#include <cstdint>

#include "platform/gui/picture_headers.h"

namespace cl {

// A picture's first `length` bytes as Qt's image readers take them: read
// where the reader asks, so that what lies past the picture's end, or what
// the reader never asks for, is never read.
class TPictureDevice : public QIODevice {
 public:
  TPictureDevice(TPictureBytes& bytes, std::uint64_t length);
  bool isSequential() const override { return false; }
  qint64 size() const override { return static_cast<qint64>(length_); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  TPictureBytes& bytes_;
  std::uint64_t length_;
};

}  // namespace cl

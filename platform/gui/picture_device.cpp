#include "platform/gui/picture_device.h"

#include <algorithm>

namespace cl {

TPictureDevice::TPictureDevice(TPictureBytes& bytes, std::uint64_t length) : bytes_(bytes), length_(length) {
  // Unbuffered: each read asks the bytes at the device's own position.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 TPictureDevice::readData(char* data, qint64 maxSize) {
  const auto at = static_cast<std::uint64_t>(pos());
  if (maxSize <= 0 || at >= length_) return 0;
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(maxSize), length_ - at));
  return static_cast<qint64>(bytes_.Read(at, reinterpret_cast<std::uint8_t*>(data), count));
}

}  // namespace cl

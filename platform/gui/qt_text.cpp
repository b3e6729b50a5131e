#include <algorithm>
#include <array>
#include <cstddef>

#include <QString>
#include <QStringView>

#include "platform/core/cp1250.h"
#include "platform/gui/qt_bridge.h"

namespace cl {

// A long selection copied to the clipboard converts at memory speed: the code
// page keeps ASCII as it is, so the text is widened whole by Qt's vectorised
// Latin-1 conversion, and only the short blocks with a byte of the upper half
// are then mended from the table, whole, so no branch waits on each byte.
QString ToQString(std::string_view cp1250) {
  const std::array<char16_t, 256>& table = win::Cp1250ToUtf16Table();
  QString text = QString::fromLatin1(cp1250.data(), static_cast<qsizetype>(cp1250.size()));
  if (text.isEmpty()) return text;
  char16_t* const out = reinterpret_cast<char16_t*>(text.data());
  const auto* const in = reinterpret_cast<const unsigned char*>(cp1250.data());
  const std::size_t size = cp1250.size();
  constexpr std::size_t kBlock = 16;
  for (std::size_t start = 0; start < size; start += kBlock) {
    const std::size_t end = std::min(size, start + kBlock);
    unsigned char high = 0;
    for (std::size_t i = start; i < end; ++i) high |= in[i];
    if (high < 0x80) continue;
    for (std::size_t i = start; i < end; ++i) out[i] = table[in[i]];
  }
  return text;
}

std::string FromQString(const QString& text) {
  const QStringView view(text);
  return win::Utf16ToCp1250(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())));
}

}  // namespace cl

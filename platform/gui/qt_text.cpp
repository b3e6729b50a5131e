#include <QString>
#include <QStringView>

#include "platform/core/cp1250.h"
#include "platform/gui/qt_bridge.h"

namespace cl {

// Straight from the table into the string's own storage: a long selection
// copied to the clipboard converts at memory speed.
QString ToQString(std::string_view cp1250) {
  const std::array<char16_t, 256>& table = win::Cp1250ToUtf16Table();
  QString text(static_cast<qsizetype>(cp1250.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : cp1250) *out++ = QChar(table[static_cast<unsigned char>(c)]);
  return text;
}

std::string FromQString(const QString& text) {
  const QStringView view(text);
  return win::Utf16ToCp1250(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())));
}

}  // namespace cl

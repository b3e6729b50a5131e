#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cstddef>
#include <string>

#include "platform/core/cp1250.h"
#include "platform/gui/qt_bridge.h"

namespace {

// Every byte of the code page, at every place within the converter's blocks
// and in the tail after the last whole one, comes out as the table has it.
TEST(QtText, ToQStringConvertsEveryByteWherever) {
  const std::array<char16_t, 256>& table = win::Cp1250ToUtf16Table();
  for (std::size_t lead = 0; lead < 40; ++lead) {
    std::string text(lead, 'a');
    for (int byte = 0; byte < 256; ++byte) text += static_cast<char>(byte);
    text += std::string(lead % 7, 'z');
    const QString converted = cl::ToQString(text);
    ASSERT_EQ(converted.size(), static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
      ASSERT_EQ(converted[static_cast<qsizetype>(i)].unicode(), table[static_cast<unsigned char>(text[i])])
          << "lead " << lead << ", at " << i;
  }
  EXPECT_TRUE(cl::ToQString("").isEmpty());
  // A long plain run and one upper-half letter far into it.
  std::string plain(1000, 'q');
  plain[777] = '\x9A';
  const QString converted = cl::ToQString(plain);
  EXPECT_EQ(converted[777].unicode(), table[0x9A]);
  EXPECT_EQ(cl::FromQString(converted), plain);
}

}  // namespace

#include "platform/core/side_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using win::SideName;

TEST(SideNames, AShortNameKeepsItsWholeForm) {
  EXPECT_EQ(SideName("data.bk", "append"), ".data.bk.~append");
  EXPECT_EQ(SideName("data.bk", "", 21), ".data.bk.~");
}

// Up to the limit of one name, with the room asked for; a name long enough to
// be shortened gets a name of its own, never the whole form of another name.
TEST(SideNames, EveryNameFitsTheLimitAndKeepsASideNameOfItsOwn) {
  const struct Case {
    std::string tag;
    std::size_t room;
  } cases[] = {{"append", 0}, {"", 21}, {"append", 21}};
  for (const Case& c : cases)
    for (const std::size_t length : {1u, 200u, 230u, 240u, 246u, 247u, 250u, 254u, 255u}) {
      SCOPED_TRACE("tag \"" + c.tag + "\", room " + std::to_string(c.room) + ", " + std::to_string(length));
      const std::string one = std::string(length - 1, 'n') + "1", other = std::string(length - 1, 'n') + "2";
      const std::string side = SideName(one, c.tag, c.room);
      EXPECT_LE(side.size() + c.room, win::maxNameBytes);
      EXPECT_NE(side, SideName(other, c.tag, c.room));
      const std::string whole = "." + one + ".~" + c.tag;
      if (whole.size() + c.room <= win::maxNameBytes) {
        EXPECT_EQ(side, whole);
      } else {
        EXPECT_TRUE(side.starts_with("." + one.substr(0, 100))) << side;
        EXPECT_FALSE(side.ends_with(".~" + c.tag)) << side;
      }
    }
}

TEST(SideNames, AShortenedNameKeepsItsCharactersWhole) {
  std::string name;
  for (int i = 0; i < 127; ++i) name += "\xC4\x8D";  // U+010D, two bytes in UTF-8
  const std::string side = SideName(name, "append");
  ASSERT_LE(side.size(), win::maxNameBytes);
  const std::size_t kept = side.find(".~") - 1;
  EXPECT_EQ(kept % 2, 0u) << side;
  EXPECT_EQ(side.substr(1, kept), name.substr(0, kept));
}

}  // namespace

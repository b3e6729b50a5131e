/*
 * Tests that LoadFontFromConfig takes a font's face, size and style from a FontN line under
 * [Config] in the brancfg.ini of the directory named by BRANNIK_WINDIR. A number with no line
 * gives the library's default font, plain, even when a style was set on the font before.
 */
#include "dialogs/config_font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "file_bytes.h"
#include "platform/core/test_support/scoped_environment.h"

namespace {

TEST(ConfigFont, FaceSizeAndStyleFromTheConfiguration) {
  cl::testing::TempDirectory dir;
  std::filesystem::create_directories(dir / "");
  // The style number 3 is expected to read back as bold and italic together.
  std::ofstream(dir / "brancfg.ini", std::ios::binary) << "[Config]\r\nFont11=Arial, 12, 3\r\n";
  cl::TFont configured;
  cl::TFont fallback;
  {
    // The variable is scoped, so both loads must run inside this block to see the written file.
    const cl::testing::ScopedEnvironmentVariable windir("BRANNIK_WINDIR", dir / "");
    dlg::LoadFontFromConfig(11, configured);
    // Underline is set before the fallback load so that the plain style checked below shows the
    // load cleared it.
    fallback.SetStyle(cl::fsUnderline);
    dlg::LoadFontFromConfig(12, fallback);
  }

  EXPECT_EQ(configured.Name(), "Arial");
  EXPECT_EQ(configured.Size(), 12);
  EXPECT_EQ(configured.Style(), cl::fsBold | cl::fsItalic);
  // A font never configured is the library's default, plain.
  EXPECT_EQ(fallback.Name(), "MS Sans Serif");
  EXPECT_EQ(fallback.Size(), 8);
  EXPECT_EQ(fallback.Style(), 0);
}

}  // namespace

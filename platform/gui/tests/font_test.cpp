/*
 * Checks TFont: point sizes turned into pixel heights, Windows face names mapped onto font
 * families, change notifications, metrics and widths from real fonts, drawing on a bitmap's
 * canvas, and a fixed-pitch engine swapped in for a scope. Only the face-name test makes the Qt
 * application first.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QString>

#include <string>

#include "platform/gui/application.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"
#include "platform/gui/font.h"
#include "platform/gui/font_engine.h"
#include "platform/gui/gdi_constants.h"
#include "platform/gui/qt_input.h"

namespace {

TEST(Fonts, PointSizesBecomePixelSizesAt96Dpi) {
  struct Case {
    int points, height;
  };
  // Height is minus the pixel size at 96 dots per inch, that is points × 96 / 72 rounded. 8 points
  // give 10.67, so -11, and 14 points give 18.67, so -19. Size gives the points back unchanged.
  const Case cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}, {24, -32}};
  for (const auto& c : cases) {
    cl::TFont font;
    font.SetSize(c.points);
    EXPECT_EQ(font.Height(), c.height) << c.points;
    EXPECT_EQ(font.Size(), c.points);
  }
}

TEST(Fonts, WindowsFaceNamesAreSubstituted) {
  struct Case {
    const char* windows;
    const char* family;
  };
  // Face names match regardless of case ("COURIER", "arial ce"). A name with no substitute, such
  // as "DejaVu Sans", passes through as it is.
  const Case cases[] = {{"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
                        {"arial ce", "Liberation Sans"},      {"System", "Liberation Sans"},
                        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
                        {"COURIER", "Liberation Mono"},       {"DejaVu Sans", "DejaVu Sans"}};
  for (const auto& c : cases) EXPECT_EQ(cl::SubstituteFaceName(c.windows), c.family) << c.windows;
}

// A face name is code page 1250 text like any other the program gives Qt.
TEST(Fonts, AFaceNameReachesQtAsItsCharacters) {
  // ToQFont needs the Qt application to exist.
  cl::EnsureQtApplication();
  cl::TFont font;
  // The family Qt receives must be the same characters written in UTF-8, not the raw bytes of the
  // name.
  font.SetName("P\xEDsmo \xE8\x81");
  EXPECT_EQ(cl::ToQFont(font).family(), QString::fromUtf8("P\xC3\xADsmo \xC4\x8D\xC2\x81"));
}

TEST(Fonts, ChangeNotificationFiresOnEveryChange) {
  cl::TFont font;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  font.SetName("Arial");
  font.SetSize(14);
  font.SetColor(cl::clRed);
  font.SetStyle(cl::fsBold);
  // Setting a value the font already has fires nothing, so five calls give four notifications.
  font.SetColor(cl::clRed);  // unchanged
  EXPECT_EQ(changes, 4);
}

TEST(Fonts, RealMetricsFollowTheWindowsRules) {
  for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
    cl::TFont font;
    font.SetName(face);
    font.SetSize(12);
    const cl::TTextMetric m = font.Metrics();
    // The Windows rules checked here: height is ascent plus descent, leading is never negative,
    // and no overhang is added. A 12-point face lands between 16 and 24 pixels.
    EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent) << face;
    EXPECT_GE(m.tmExternalLeading, 0) << face;
    EXPECT_EQ(m.tmOverhang, 0) << face;
    EXPECT_GE(m.tmHeight, 16) << face;
    EXPECT_LE(m.tmHeight, 24) << face;
  }
  cl::TFont mono;
  mono.SetName("Courier New");
  // In a monospaced face the narrowest and widest letters advance equally.
  EXPECT_EQ(mono.Advances()['i'], mono.Advances()['W']);
}

TEST(Fonts, ExtentsAddUpCharacterByCharacter) {
  cl::TFont font;
  font.SetName("Times New Roman");
  font.SetSize(11);
  const std::string text = "Příliš žluťoučký kůň AVAWAY fi";
  int32_t sum = 0;
  // Each char of the string is measured alone. The total must equal the width of the whole string,
  // so no pair such as "AV" or "fi" may come out narrower together than apart.
  for (const char c : text) sum += font.TextWidth(std::string(1, c));
  EXPECT_EQ(font.TextWidth(text), sum);
  EXPECT_EQ(font.TextWidth("AV") , font.TextWidth("A") + font.TextWidth("V"));
}

// The same rule is checked on pixels: a word drawn at once, and its characters drawn one by one at
// their widths, must give identical bitmaps.
TEST(Fonts, DrawingAWordEqualsDrawingItsCharactersAtTheirAdvances) {
  cl::TBitmap whole, pieces;
  for (auto* b : {&whole, &pieces}) {
    b->SetSize(80, 24);
    b->Canvas().FillRect(cl::Rect(0, 0, 80, 24), cl::clWhite);
    b->Canvas().Font().SetName("Arial");
    b->Canvas().Font().SetSize(12);
    b->Canvas().Font().SetColor(cl::clBlack);
    // A clear brush leaves the white fill behind each character, so characters drawn separately do
    // not paint over their neighbours' ink.
    b->Canvas().Brush().SetStyle(cl::TBrushStyle::bsClear);
  }
  const std::string word = "AVATar";
  whole.Canvas().TextOut(2, 2, word);
  int x = 2;
  for (const char c : word) {
    pieces.Canvas().TextOut(x, 2, std::string(1, c));
    x += pieces.Canvas().TextWidth(std::string(1, c));
  }
  // TextOut leaves the pen after the text, so after the whole word the pen stands where the summed
  // widths ended.
  EXPECT_EQ(whole.Canvas().PenPos().X, x);
  int differing = 0, inked = 0;
  for (int py = 0; py < 24; ++py)
    for (int px = 0; px < 80; ++px) {
      differing += whole.Canvas().GetPixel(px, py) != pieces.Canvas().GetPixel(px, py);
      inked += whole.Canvas().GetPixel(px, py) != cl::clWhite;
    }
  // The ink count keeps the comparison from passing on two blank bitmaps.
  EXPECT_GT(inked, 30);
  EXPECT_EQ(differing, 0);
}

TEST(Fonts, FixedPitchEngineReplacesTheRealOneForAScope) {
  cl::TFont font;
  font.SetHeight(-12);
  const int32_t real = font.TextWidth("iiii");
  {
    cl::ScopedFontEngine engine(cl::FontEngineKind::FixedPitch);
    // Under the fixed-pitch engine, four characters measure 24 at height 12, so each is 6 pixels
    // wide whatever the letter. The height splits into ascent 9 and descent 3.
    EXPECT_EQ(font.TextWidth("iiii"), 24);
    EXPECT_EQ(font.TextWidth("WWWW"), 24);
    const cl::TTextMetric m = font.Metrics();
    EXPECT_EQ(m.tmAscent, 9);
    EXPECT_EQ(m.tmDescent, 3);
    EXPECT_EQ(m.tmHeight, 12);
  }
  // Leaving the scope restores the real engine and the width measured before it.
  EXPECT_EQ(font.TextWidth("iiii"), real);
}

}  // namespace

/*
 * Translates between Qt input and the Windows-style input the rest of the layer uses. It maps key
 * events to virtual-key codes and back, modifier and button state to TShiftState, a TFont to a
 * QFont, and cursor numbers to Qt cursors. Keys map first by contiguous ranges (letters, digits,
 * function keys) and then by a linear search of kKeys, which serves both directions. Cursor
 * numbers above zero are looked up first in the Screen's registered shapes, whose AND and XOR
 * planes are rebuilt as a Qt bitmap and mask. Any other cursor number falls back to a stock Qt
 * shape.
 */
#include "platform/gui/qt_input.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>

#include "platform/gui/font_engine.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/screen.h"
#include "platform/gui/virtual_keys.h"

namespace cl {

namespace {

// One pair of the two-way key table; several Qt keys may share one vk.
struct KeyCode {
  int qt;
  uint16_t vk;
};

// Keys whose Windows code is not their character. Shifted symbols of the
// US layout give their key's code, as Windows reports the key, not the text.
constexpr KeyCode kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},        {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},   {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA},   {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},      {Qt::Key_Question, VK_OEM_2},   {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},  {Qt::Key_Bar, VK_OEM_5},        {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},              {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},         {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},        {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// Stock cursors with a Qt counterpart; crNoDrop and crNo share the forbidden shape, and any value
// not listed gives the arrow.
Qt::CursorShape ShapeOf(TCursor cursor) {
  switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

// Reads bit x of row y, most significant bit first: with rowBytes 4, x 10 and y 1 it tests mask
// 0x20 of byte 5. An index past the plane's end reads as a clear bit instead of reading outside
// the vector.
bool PlaneBit(const std::vector<uint8_t>& plane, int rowBytes, int x, int y) {
  const size_t index = static_cast<size_t>(y * rowBytes + x / 8);
  return index < plane.size() && (plane[index] & (0x80 >> (x % 8))) != 0;
}

}  // namespace

uint16_t VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  if (keypad) {
    // Keypad digits are checked before the plain digit range, which would otherwise give them the
    // main row's codes; keypad keys not listed here fall through to the ordinary mapping.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>(VK_NUMPAD0 + (key - Qt::Key_0));
    switch (key) {
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Period:
      // Both separators give the decimal key, whichever one the layout sends.
      case Qt::Key_Comma: return VK_DECIMAL;
      case Qt::Key_Slash: return VK_DIVIDE;
      default: break;
    }
  }
  // Letters and digits map by offset: Qt::Key_Q gives 'Q' and Qt::Key_7 gives '7'.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint16_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
  for (const KeyCode& code : kKeys) {
    if (code.qt == key) return code.vk;
  }
  // Zero means no Windows code is known for the key.
  return 0;
}

// Reverse of VirtualKeyOf, without the keypad. Where kKeys lists a code twice, the first entry
// wins, so VK_TAB gives Key_Tab, not Key_Backtab. The shifted symbols listed for '1' to '0' are
// never reached, because the digit range answers first.
int QtKeyOf(uint16_t virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key_A + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key_0 + (virtualKey - '0');
  // VK_F1 + 23 is the 24th function key, matching the Key_F1 to Key_F24 range above.
  if (virtualKey >= VK_F1 && virtualKey <= VK_F1 + 23) return Qt::Key_F1 + (virtualKey - VK_F1);
  for (const KeyCode& code : kKeys) {
    if (code.vk == virtualKey) return code.qt;
  }
  return 0;
}

// Folds keyboard modifiers and held mouse buttons into one set, as the shift state carries both.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

TMouseButton MouseButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    // Any button other than right or middle, extra buttons included, reports as left.
    default: return mbLeft;
  }
}

QFont ToQFont(const TFont& font) {
  QFont result(ToQString(SubstituteFaceName(font.Name())));
  const int32_t height = font.Height();
  // A negative height is the pixel size itself; a positive one is cut to seven eighths, at least
  // 1, so 16 gives 14 and 1 gives 1; zero uses 11 pixels.
  result.setPixelSize(height < 0 ? -height : height > 0 ? std::max(1, height * 7 / 8) : 11);
  result.setBold((font.Style() & fsBold) != 0);
  result.setItalic((font.Style() & fsItalic) != 0);
  result.setUnderline((font.Style() & fsUnderline) != 0);
  result.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  return result;
}

QCursor ToQCursor(TCursor cursor) {
  if (cursor > 0) {
    if (const TCursorShape* shape = Screen().Cursor(cursor)) {
      // Windows' planes: AND 1 / XOR 0 is transparent, AND 0 draws XOR's
      // colour; inverted pixels (AND 1 / XOR 1) show black, Qt having none.
      const int rowBytes = ((shape->Width + 15) / 16) * 2;
      QImage bitmap(shape->Width, shape->Height, QImage::Format_MonoLSB);
      QImage mask(shape->Width, shape->Height, QImage::Format_MonoLSB);
      bitmap.fill(0);
      mask.fill(0);
      for (int y = 0; y < shape->Height; ++y) {
        for (int x = 0; x < shape->Width; ++x) {
          const bool andBit = PlaneBit(shape->AndPlane, rowBytes, x, y);
          const bool xorBit = PlaneBit(shape->XorPlane, rowBytes, x, y);
          // Traced per pixel: AND 0 XOR 0 draws black, AND 0 XOR 1 white, AND 1 XOR 0 stays
          // transparent, AND 1 XOR 1 black. In Qt's cursor bitmaps a set mask bit is opaque and a
          // set bitmap bit is black.
          const bool opaque = !andBit || xorBit;
          const bool black = andBit ? xorBit : !xorBit;
          mask.setPixel(x, y, opaque ? 1 : 0);
          bitmap.setPixel(x, y, black ? 1 : 0);
        }
      }
      // The hot spot comes from the registered shape; an unregistered number falls through to the
      // stock shapes.
      return QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(mask), shape->HotX, shape->HotY);
    }
  }
  return QCursor(ShapeOf(cursor));
}

}  // namespace cl

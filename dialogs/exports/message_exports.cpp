// The message and input boxes of libbrandlg.so.

#include <cstdint>

#include "brandlg/message_boxes.h"
#include "platform/core/short_string.h"
#include "platform/gui/dialog_export_guard.h"
#include "dialogs/input_query.h"
#include "dialogs/message_form.h"

namespace {

// The four message boxes in one, guarded under the name of the export called.
std::uint16_t MessageBoxExport(const char* exportName, const ShortString* msg, std::uint8_t dlgType,
                               std::uint16_t buttons, std::int32_t helpCtx, std::int32_t x, std::int32_t y) {
  // Answers 0 on a caught failure; otherwise it answers MessageDlgPos's modal result, narrowed to
  // 16 bits.
  return DialogExportGuard<std::uint16_t>(exportName, 0, [&] {
    return static_cast<std::uint16_t>(dlg::MessageDlgPos(ShortArg(msg), dlgType, buttons, helpCtx, x, y));
  });
}

// The plain message boxes pass this type with only an OK button and help context 0.
constexpr auto CustomType = static_cast<std::uint8_t>(dlg::TMsgDlgType::Custom);

}  // namespace

BRANNIK_EXPORT std::uint16_t MESSAGEDLGPOS(const ShortString* msg, std::uint8_t dlgType, std::uint16_t buttons,
                                           std::int32_t helpCtx, std::int32_t x, std::int32_t y) {
  return MessageBoxExport(__func__, msg, dlgType, buttons, helpCtx, x, y);
}

BRANNIK_EXPORT std::uint16_t MESSAGEDLG(const ShortString* msg, std::uint8_t dlgType, std::uint16_t buttons,
                                        std::int32_t helpCtx) {
  // Where no point is given, -1 is passed for both x and y; the positioned exports pass the
  // caller's point instead.
  return MessageBoxExport(__func__, msg, dlgType, buttons, helpCtx, -1, -1);
}

BRANNIK_EXPORT std::uint16_t SHOWMESSAGEPOS(const ShortString* msg, std::int32_t x, std::int32_t y) {
  return MessageBoxExport(__func__, msg, CustomType, dlg::mbOK, 0, x, y);
}

BRANNIK_EXPORT std::uint16_t SHOWMESSAGE(const ShortString* msg) {
  return MessageBoxExport(__func__, msg, CustomType, dlg::mbOK, 0, -1, -1);
}

BRANNIK_EXPORT std::uint8_t INPUTQUERY(const ShortString* caption, const ShortString* prompt, ShortString* value) {
  return DialogExportGuard<std::uint8_t>(__func__, 0, [&]() -> std::uint8_t {
    const auto edited = dlg::InputQuery(ShortArg(caption), ShortArg(prompt), ShortArg(value));
    // value is overwritten only when InputQuery answers a string; on cancel or failure it stays as
    // it was and 0 is returned.
    if (!edited) return 0;
    ShortResult(value, *edited);
    return 1;
  });
}

BRANNIK_EXPORT void INPUTBOX(const ShortString* caption, const ShortString* prompt, const ShortString* defaultValue,
                             ShortString* result) {
  // The default and the result may be one buffer; the default is the answer
  // of a box that cannot show.
  const std::string fallback = ShortArg(defaultValue);
  // result is written once, after the box has closed, from a string that is already copied, so it
  // may share its buffer with defaultValue.
  ShortResult(result, DialogExportGuard<std::string>(__func__, fallback, [&] {
                return dlg::InputBox(ShortArg(caption), ShortArg(prompt), fallback);
              }));
}

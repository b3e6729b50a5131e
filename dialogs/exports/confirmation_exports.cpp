// The message shortcuts and sending confirmations of libbrandlg.so.

#include <cstdint>

#include "brandlg/confirmations.h"
#include "platform/gui/dialog_export_guard.h"
#include "platform/core/short_string.h"
#include "dialogs/confirmations.h"
#include "dialogs/message_shortcuts.h"

namespace {

// The fixed text number that EVENTOK shows through OkText.
constexpr std::uint16_t EventText = 20485;

// A box's modal result is passed to the caller as a 16-bit word.
std::uint16_t Result(int modalResult) { return static_cast<std::uint16_t>(modalResult); }

}  // namespace

BRANNIK_EXPORT std::uint16_t TOPMESSAGE(const ShortString* msg, std::uint8_t dlgType, std::uint16_t buttons,
                                        std::int32_t helpCtx) {
  // The message is read from the caller's short string, and dlgType, buttons and helpCtx go to
  // TopMessage as given; a caught failure answers 0.
  return DialogExportGuard<std::uint16_t>(__func__, 
      0, [&] { return Result(dlg::TopMessage(ShortArg(msg), dlgType, buttons, helpCtx)); });
}

BRANNIK_EXPORT std::uint16_t SHOWERROR(const ShortString* msg) {
  return DialogExportGuard<std::uint16_t>(__func__, 0, [&] { return Result(dlg::ShowError(ShortArg(msg))); });
}

// ERROR, WARNING, CONFIRM and OK each take a text number and answer the box's modal result, or 0
// when the guard catches a failure.
BRANNIK_EXPORT std::uint16_t ERROR(std::uint16_t textNo) {
  return DialogExportGuard<std::uint16_t>(__func__, 0, [&] { return Result(dlg::ErrorText(textNo)); });
}

BRANNIK_EXPORT std::uint16_t WARNING(std::uint16_t textNo) {
  return DialogExportGuard<std::uint16_t>(__func__, 0, [&] { return Result(dlg::WarningText(textNo)); });
}

BRANNIK_EXPORT std::uint16_t CONFIRM(std::uint16_t textNo) {
  return DialogExportGuard<std::uint16_t>(__func__, 0, [&] { return Result(dlg::ConfirmText(textNo)); });
}

BRANNIK_EXPORT std::uint16_t OK(std::uint16_t textNo) {
  return DialogExportGuard<std::uint16_t>(__func__, 0, [&] { return Result(dlg::OkText(textNo)); });
}

BRANNIK_EXPORT std::uint16_t EVENTOK() {
  // EVENTOK works like OK with the fixed text number above.
  return DialogExportGuard<std::uint16_t>(__func__, 0, [&] { return Result(dlg::OkText(EventText)); });
}

BRANNIK_EXPORT void LETTERSENDOK(std::int32_t count, std::uint8_t flag1, std::uint8_t flag2) {
  // The send confirmations return nothing, so a failure is only caught by the guard. Each picks a
  // pattern from its count and flags, and ShowConfirmation gets the same count.
  DialogExportGuardVoid(__func__, [&] { dlg::ShowConfirmation(dlg::LetterPattern(count, flag1, flag2), count); });
}

BRANNIK_EXPORT void POLLSENDOK(std::int32_t count, std::uint8_t kind, std::uint8_t flag) {
  DialogExportGuardVoid(__func__, [&] { dlg::ShowConfirmation(dlg::PollPattern(count, kind, flag), count); });
}

BRANNIK_EXPORT void QUERYSENDOK(std::int32_t count, std::uint8_t flag1, std::uint8_t flag2) {
  DialogExportGuardVoid(__func__, [&] { dlg::ShowConfirmation(dlg::QueryPattern(count, flag1, flag2), count); });
}

BRANNIK_EXPORT void GETFSENDOK(std::int32_t count, std::uint8_t flag) {
  DialogExportGuardVoid(__func__, [&] { dlg::ShowConfirmation(dlg::GetfPattern(count, flag), count); });
}

BRANNIK_EXPORT void SMSSENDOK(std::int32_t count, std::uint8_t flag) {
  DialogExportGuardVoid(__func__, [&] { dlg::ShowConfirmation(dlg::SmsPattern(count, flag), count); });
}

// The dual-list chooser of libbrandlg.so.

#include <cstdint>

#include "brandlg/editors.h"
#include "dialogs/dual_list_form.h"
#include "platform/gui/dialog_export_guard.h"
#include "platform/core/short_string.h"

BRANNIK_EXPORT std::uint16_t SELECTFROMDUAL(std::int32_t x, std::int32_t y, const ShortString* fileName,
                                            const ShortString* formCaption, const ShortString* headerCaption1,
                                            const ShortString* headerCaption2, const ShortString* current,
                                            ShortString* key, ShortString* value) {
  // 2 is the answer when the guard catches a failure.
  return DialogExportGuard<std::uint16_t>(__func__, 2, [&]() -> std::uint16_t {
    const dlg::DualChoice choice =
        dlg::SelectFromDual(x, y, ShortArg(fileName), ShortArg(formCaption), ShortArg(headerCaption1),
                            ShortArg(headerCaption2), ShortArg(current));
    // The caller's key and value are written only for a chosen row, so on Esc or a failure they
    // keep what they held.
    if (choice.chosen) {
      ShortResult(key, choice.key);
      ShortResult(value, choice.value);
    }
    // The modal result is returned as it is, whether or not a pair was written.
    return static_cast<std::uint16_t>(choice.result);
  });
}

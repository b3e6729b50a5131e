// The phone-book entry editor of libbrandlg.so.

#include <cstdint>

#include "brandlg/phone_book.h"
#include "dialogs/disk.h"
#include "dialogs/phone_book_entry.h"
#include "dialogs/phone_item_form.h"
#include "platform/gui/dialog_export_guard.h"

BRANNIK_EXPORT std::uint16_t EDITPHONEITEM(tPhoneBookItem* entry, std::uint8_t allowedUseFor) {
  return DialogExportGuard<std::uint16_t>(__func__, 2, [&]() -> std::uint16_t {
    auto item = dlg::ReadCallerEntry(entry);
    // An entry that cannot be read answers 2, the same as a caught failure, and the editor is
    // never shown.
    if (!item) return 2;
    const auto result = static_cast<std::uint16_t>(dlg::EditPhoneItem(*item, allowedUseFor, dlg::GlobalDisk()));
    // The caller's entry is written back only on OK, so a cancel leaves it untouched.
    if (result == cl::mrOk) dlg::WriteCallerEntry(entry, *item);
    return result;
  });
}

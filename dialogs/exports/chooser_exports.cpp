// The recipient chooser of libbrandlg.so.

#include <cstddef>
#include <cstdint>

#include "brandlg/chooser.h"
#include "dialogs/address_record.h"
#include "dialogs/disk.h"
#include "dialogs/recipient_chooser.h"
#include "platform/gui/dialog_export_guard.h"

// The caller's records are the library's own: the same bytes at the same places.
static_assert(sizeof(tAddressRecord) == sizeof(dlg::tAddressRecord));
// Each field's offset is checked as well as the size, because the caller's array is reinterpreted
// in place below and any difference in layout would shift the fields read.
static_assert(offsetof(tAddressRecord, Url) == offsetof(dlg::tAddressRecord, Url) &&
              offsetof(tAddressRecord, Description) == offsetof(dlg::tAddressRecord, Description) &&
              offsetof(tAddressRecord, UseFor) == offsetof(dlg::tAddressRecord, UseFor) &&
              offsetof(tAddressRecord, Tag) == offsetof(dlg::tAddressRecord, Tag) &&
              offsetof(tAddressRecord, Extra1) == offsetof(dlg::tAddressRecord, Extra1) &&
              offsetof(tAddressRecord, Extra4) == offsetof(dlg::tAddressRecord, Extra4));

BRANNIK_EXPORT std::int32_t _CHOOSESTATIONS(tAddressRecord* records, std::uint16_t count, std::uint16_t maxCount,
                                            std::uint8_t pages, std::uint8_t modeFlags) {
  // Answers -1 when the guard catches a failure; otherwise it answers whatever ChooseStations
  // returns, with the caller's records read and written in place through the cast.
  return DialogExportGuard<std::int32_t>(__func__, -1, [&] {
    return dlg::ChooseStations(reinterpret_cast<dlg::tAddressRecord*>(records), count, maxCount, pages, modeFlags,
                               dlg::GlobalDisk());
  });
}

BRANNIK_EXPORT std::uint8_t CHOOSEPHONES(char* urls, std::uint16_t bufLen, std::uint8_t pages,
                                         std::uint8_t modeFlags) {
  // 1 stands for a true answer from ChoosePhones; 0 stands both for a false answer and for a
  // failure caught by the guard.
  return DialogExportGuard<std::uint8_t>(__func__, 
      0, [&] { return dlg::ChoosePhones(urls, bufLen, pages, modeFlags, dlg::GlobalDisk()) ? 1 : 0; });
}

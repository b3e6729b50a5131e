#pragma once

class QFileDialog;

namespace cl {

// Lets the size, type and date columns of dialog's detailed list take the
// width of their texts as the folder's rows come and as they scroll into
// view, whatever widths Qt's saved state held or its sample words gave
// ("mp3Folder" for the type). The name column stays the user's to size.
void ShowFileColumnsWhole(QFileDialog& dialog);

}  // namespace cl

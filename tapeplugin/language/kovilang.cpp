// KoviLANG, the plug-in's language library: its texts by number. The plug-in object loads it at
// creation and takes every text from it while it is loaded; a translation replaces this library.
#include "tapeplugin/common/strings.h"

#include <algorithm>

// The text of string `id` into `buffer` (UTF-16, at most `size` units, not terminated); its full
// length, or -1 when the library has no such string.
extern "C" __attribute__((visibility("default"))) int KoviLangString(int id, char16_t* buffer, int size) {
    const QString text = tape::builtInResString(id);
    if (text.isNull()) return -1;
    const int n = std::min<int>(size, text.size());
    if (buffer && n > 0) std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, buffer);
    return int(text.size());
}

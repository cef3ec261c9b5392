#include "service/registryread.h"

#include "platform/registrystore.h"
#include "platform/textfile.h"

namespace {
constexpr int kBuffer = 255;  // bytes, the terminating zero included
}

QString LeggiChiaveRegistro(quint32 root, const QString& keyPath, const QString& valueName) {
    try {
        const auto hive = platform::registryRootFromHandle(root);
        if (!hive) return {};
        const platform::RegistryStore store = platform::stationRegistry();
        if (!store.keyExists(*hive, keyPath)) return {};
        const auto v = store.value(*hive, keyPath, valueName);
        if (!v) return {};
        if (v->type == platform::RegType::Sz || v->type == platform::RegType::ExpandSz) {
            const QString text = v->toText();
            const qsizetype length = text.size() + 1;
            return length > 1 && length <= kBuffer ? text : QString();
        }
        if (v->type == platform::RegType::MultiSz) {
            // Converted to the code page whole: each string with its zero, and the closing zero.
            QString all;
            for (qsizetype i = 0; i + 1 < v->data.size(); i += 2)
                all += QChar(static_cast<char16_t>(static_cast<uchar>(v->data[i]) | (static_cast<uchar>(v->data[i + 1]) << 8)));
            const qsizetype length = all.size();
            return length > 1 && length <= kBuffer ? all.left(length - 1) : QString();
        }
        // Other kinds come as their bytes, the last one taken for the terminator.
        const qsizetype length = v->data.size();
        return length > 1 && length <= kBuffer ? platform::decode1252(v->data.left(length - 1)) : QString();
    } catch (...) {
        return {};  // a damaged store reads as a missing key
    }
}

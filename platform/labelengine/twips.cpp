#include "platform/labelengine/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

namespace labelengine {

namespace {
int gScreenPpi = 0;
}

int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t q = product / c;
    const std::int64_t r = product % c;
    if (2 * std::llabs(r) >= std::llabs(static_cast<std::int64_t>(c))) q += ((product < 0) != (c < 0)) ? -1 : 1;
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return static_cast<int>(q);
}

int screenPpi() {
    if (gScreenPpi > 0) return gScreenPpi;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* s = QGuiApplication::primaryScreen()) return qRound(s->logicalDotsPerInch());
    return 96;
}

void setScreenPpi(int ppi) { gScreenPpi = ppi > 0 ? ppi : 0; }

int twipsToPixels(int twips, int zoom, int ppi) { return mulDiv(twips, zoom * ppi, 100 * 1440); }

int pixelsToTwips(int pixels, int zoom, int ppi) {
    if (zoom <= 0 || ppi <= 0) return 0;
    return mulDiv(pixels, 100 * 1440, zoom * ppi);
}

}  // namespace labelengine

// A satellite library of the Office add-in for the tests: a few texts of its own (two captions, a
// layout's name, a card-file caption and a message) and the button face bitmaps 201 (a red square)
// and 202 (its mask); every other text and bitmap it lacks.
#include <QBuffer>
#include <QImage>
#include <QString>

#include <algorithm>

namespace {

int copyOut(const QByteArray& bytes, unsigned char* buffer, int size) {
    if (buffer && size > 0) std::copy_n(bytes.constData(), std::min<int>(size, int(bytes.size())), buffer);
    return int(bytes.size());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int AddInLangString(int id, char16_t* buffer, int size) {
    QString text;
    if (id == 2003) text = QStringLiteral("Stampa rapida");
    else if (id == 2004) text = QStringLiteral("Unisci e stampa etichette Marlox");
    else if (id == 2015) text = QStringLiteral("Indirizzo postale del contatto");
    else if (id == 2030) text = QStringLiteral("Impossibile leggere tutti i dati dei contatti scelti.");
    else if (id == 2032) text = QStringLiteral("Posta");
    else return -1;
    const int n = std::min<int>(size, int(text.size()));
    if (buffer && n > 0) std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, buffer);
    return int(text.size());
}

extern "C" __attribute__((visibility("default"))) int AddInLangBitmap(int id, unsigned char* buffer, int size) {
    if (id != 201 && id != 202) return -1;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(id == 201 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return copyOut(bytes, buffer, size);
}

#pragma once
// A barcode inside the tape text: an object character that measures itself on its line, draws
// its symbol through the renderer and stores its data, symbology, size, text position and font.
#include <QByteArray>

#include "tapeplugin/barcode/renderer.h"
#include "tapeplugin/text/textmodel.h"

namespace tape {

class CCharRecBarcode : public CCharRec {
public:
    CCharRecBarcode();
    uint16_t code() const override { return 30; }
    uint8_t byteCode() const override { return 30; }
    QByteArray className() const override { return QByteArrayLiteral("CCharRecBarcode"); }
    bool measure(QPaintDevice* device) override;
    bool draw(QPainter& painter, int x, int y, uint32_t textColor, uint32_t backColor, const QRect* clip,
              int effects) override;
    // mode 1 (label files, version 2; 1 for files of version 1.1) or 0 (the editor's snapshots)
    void write(TStream& s, int mode, int version) const override;
    void read(TStream& s, int mode, int version) override;

    void SetParameters(const QByteArray& data, int symbology, int size, int textPosition, const LogFont* font = nullptr);
    void SetHeight(int twips) { height = twips; }
    void FillRenderer(CBarcodeRenderer& r) const;
    int WidthInTwips(const QPaintDevice* device) const;
    int leftMargin() const;
    int rightMargin() const;

    QByteArray data;
    int32_t symbology = 0;
    int32_t size = 1;
    int32_t textPosition = 0;
    LogFont font;
    int32_t height = 0;  // twips
    int32_t width = 0;   // twips, the bars at the last measuring
    int32_t textFits = 1;
};

}  // namespace tape

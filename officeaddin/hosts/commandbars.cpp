/*
 * Finds and removes toolbar controls by name or tag and gives the add-in's buttons their picture
 * and mask. The picture and the mask come from a loaded satellite or are both drawn here by
 * drawFace, so their outlines match.
 */
#include "officeaddin/hosts/commandbars.h"

#include "officeaddin/hosts/addinresources.h"

#include <QPainter>

namespace officeaddin {

void raise(HRESULT hr, const QString& description) { throw ComError{hr, description}; }

CommandBar* FindCommandBar(CommandBars* bars, const QString& name) {
    if (!bars) raise(platform::com::E_POINTER);
    for (int i = 1; i <= bars->Count(); ++i) {
        CommandBar* bar = bars->Item(i);
        if (!bar) raise(platform::com::E_POINTER);
        const QString barName = bar->Name();
        // QString's compare treats null and empty as equal, so nullness is checked apart: a bar
        // with an empty name is no match for a null name.
        if (barName.isNull() != name.isNull()) continue;
        if (barName.compare(name, Qt::CaseSensitive) == 0) return bar;
    }
    return nullptr;
}

void RemoveTaggedControls(CommandBar* bar, const QString& tag) {
    if (!bar) raise(platform::com::E_POINTER);
    while (CommandBarControl* c = bar->FindControl(std::nullopt, tag, false)) c->Delete(false);
}

void RemoveTaggedControls(CommandBars* bars, const QString& tag, bool hideFirst) {
    if (!bars) raise(platform::com::E_POINTER);
    while (CommandBarControl* c = bars->FindControl(std::nullopt, tag)) {
        if (hideFirst) c->SetVisible(false);
        c->Delete(false);
    }
}

namespace {

// The label printer's outline on a 16 x 16 grid: body, slot and the label coming out of it.
void drawFace(QPainter& p, const QColor& body, const QColor& label, const QColor& line) {
    p.setPen(line);
    p.setBrush(body);
    // A one-pixel pen adds a pixel to each side length: this body covers x 1 to 14 and y 7 to 14,
    // and the label below, x 4 to 11 and y 1 to 8, overlaps its top edge.
    p.drawRect(1, 7, 13, 7);
    p.setBrush(label);
    p.drawRect(4, 1, 7, 7);
    p.drawLine(6, 3, 9, 3);
    p.drawLine(6, 5, 9, 5);
    p.setPen(QColor(0, 160, 0));
    p.drawPoint(12, 9);
}

}  // namespace

// Bitmap 201, and 202 its mask: the satellite's when one was loaded, else our own.
QImage buttonFacePicture() {
    // A loaded satellite that lacks the bitmap gives a null image; the drawn face does not step in
    // for it.
    if (!satelliteLibrary().isEmpty()) return satelliteBitmap(201);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    drawFace(p, QColor(64, 64, 96), Qt::white, Qt::black);
    // Painting has to end before the image is read for the conversion.
    p.end();
    return image.convertToFormat(QImage::Format_Indexed8);
}

QImage buttonFaceMask() {
    if (!satelliteLibrary().isEmpty()) return satelliteBitmap(202);
    // Black shows the picture, white lets the bar show through.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawFace(p, Qt::black, Qt::black, Qt::black);
    p.end();
    return image.convertToFormat(QImage::Format_Mono);
}

void SetButtonFace(CommandBarControl* button) {
    if (!button) raise(platform::com::E_POINTER);
    button->SetPicture(buttonFacePicture());
    button->SetMask(buttonFaceMask());
}

}  // namespace officeaddin

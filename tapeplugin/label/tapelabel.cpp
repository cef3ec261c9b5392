/*
 * Writes a label's body to a stream and reads it back, and turns its text into undo snapshots.
 * Saving and loading walk one fixed field order with no tags between the fields, so a change to
 * one side needs the same change on the other. Snapshots hold just the modified flag and the text;
 * page settings such as tape and length stay outside undo. Loading and restoring both end by
 * setting needsLayout.
 */
#include "tapeplugin/label/tapelabel.h"

#include "platform/textfile.h"

#include "tapeplugin/objects/picture.h"
#include "tapeplugin/stream/streams.h"
#include "tapeplugin/text/editormessages.h"

namespace tape {

// One array shared by all labels in the process: bytes read with one label go out with the next
// save, even that of another label.
QByteArray& reservedLabelBytes() {
    static QByteArray bytes(60, '\0');
    return bytes;
}

TapeLabelDocument::TapeLabelDocument(TapePrinterDriver* driver) : undo(this, 20) {
    undo.SetLimit(32);
    printers = std::make_unique<CPrinterManager>(this, driver);
    text.defaultFormat = defaultFormat;
}

TapeLabelDocument::~TapeLabelDocument() = default;

void TapeLabelDocument::drawLabel(QPainter& painter, const QRect& content) {
    if (drawing) drawing(painter, content);
}

bool TapeLabelDocument::SaveLabelBody(TStream& s, int major, int minor) {
    try {
        s.WriteString(platform::encode1252(fileName));
        for (const int32_t v : {tape, orient, lengthMode, minLength, fixedLength, tapeColor, horzAlignment, vertAlignment,
                                tabInterval})
            s.WriteInt32(v);
        s.WriteString(printers ? platform::encode1252(printers->GetDriverName()) : QByteArray());
        // Loading reads and drops these two zeros. They hold their place in the format; without
        // them each later field would be read eight bytes off.
        s.WriteInt32(0);
        s.WriteInt32(0);
        defaultFormat.write(s);
        tabStops.write(s);
        s.ReferenceDC = printers ? printers->GetInfoContext(true) : nullptr;
        text.Write(s, major, minor);
        s.WriteInt32(border);
        s.WriteBuffer(reservedLabelBytes().constData(), 60);
        return true;
    } catch (const EStreamError&) {
        return false;
    }
}

bool TapeLabelDocument::LoadLabelBody(TStream& s, int major, int minor) {
    fileName = platform::decode1252(s.ReadString());
    tape = s.ReadInt32();
    // A tape code the printer can't take is replaced at once; without a printer manager the stored
    // code stays as read.
    if (printers && !printers->IsTapeSupported(tape)) tape = printers->fallbackTape(tape);
    orient = s.ReadInt32();
    lengthMode = s.ReadInt32();
    minLength = s.ReadInt32();
    fixedLength = s.ReadInt32();
    // A stored length of 5000 with a printer maximum of 3000 becomes 3000.
    if (printers && fixedLength >= printers->GetMaxLength()) fixedLength = printers->GetMaxLength();
    tapeColor = s.ReadInt32();
    horzAlignment = s.ReadInt32();
    vertAlignment = s.ReadInt32();
    tabInterval = s.ReadInt32();
    s.ReadString();  // the printer the file was written for
    s.ReadInt32();
    s.ReadInt32();
    defaultFormat.read(s, _CharFormat::fullForm(major, minor));
    tabStops.read(s);
    s.ReferenceDC = printers ? printers->GetInfoContext(true) : nullptr;
    text.Read(s, major, minor, createObjectRecord);
    border = s.ReadInt32();
    QByteArray reserved(60, '\0');
    s.ReadBuffer(reserved.data(), 60);
    reservedLabelBytes() = reserved;
    needsLayout = true;
    return true;
}

QByteArray TapeLabelDocument::snapshot() {
    TMemoryStream s;
    try {
        s.WriteInt32(modified ? 1 : 0);
        text.Write(s, 1, 2);
    } catch (const EStreamError&) {
        return {};
    }
    return s.bytes();
}

void TapeLabelDocument::restoreSnapshot(const QByteArray& bytes) {
    TMemoryBufferStream s(bytes.constData(), int32_t(bytes.size()));
    try {
        modified = s.ReadInt32() != 0;
        text.Read(s, 1, 2, createObjectRecord);
    } catch (const EStreamError&) {
    }
    // Outside the try, so a restore that breaks off halfway still asks for a new layout.
    needsLayout = true;
}

void TapeLabelDocument::TakeCurrentState(CUndoManager& manager) { manager.Add(snapshot(), QStringLiteral("redo")); }

void TapeLabelDocument::Restore(const _UndoAction& entry) { restoreSnapshot(entry.data); }

}  // namespace tape

/*
 * Writes a PDF through clsPDFCreator into a temporary folder and takes the bytes apart again by
 * plain byte searches, so tests can compare exact records. readXref finds the object offsets from
 * the end of the file; objectBody, structureProblems and streamRecords start from them, and bodyAt
 * cuts out one object. pageRecords runs the whole path from properties to the last content stream.
 * The other helpers run command-line tools and build bitmaps.
 */
#include "pdftestsupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

PdfFile::PdfFile(const std::function<void(clsPDFCreator&)>& properties,
                 const std::function<void(clsPDFCreator&)>& declare) {
    path = dir.filePath("out.pdf");
    if (properties) properties(pdf);
    pdf.InitPDFFile(path);
    if (declare) declare(pdf);
}

QByteArray PdfFile::finish() {
    pdf.ClosePDFFile();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

namespace {

struct Xref {
    bool ok = false;
    QList<qint64> offsets;  // offsets[n] of object n; [0] unused
};

// Reads a single table that starts at object 0. ok turns true only after every entry was read; a
// malformed entry returns early with ok false and the offsets gathered so far, so a filled list
// does not prove a whole table.
Xref readXref(const QByteArray& file) {
    Xref x;
    const qsizetype s = file.lastIndexOf("startxref\r");
    if (s < 0) return x;
    const qint64 at = file.mid(s + 10).split('\r').value(0).toLongLong();
    QRegularExpression head(R"(^xref\r\n0 (\d+)\r\n)");
    const auto m = head.match(QString::fromLatin1(file.mid(at, 32)));
    if (!m.hasMatch()) return x;
    const int count = m.captured(1).toInt();
    qint64 pos = at + m.capturedLength(0);
    // Entries are 20 bytes each, so a fixed step reaches them: with the table at 500 and a head of
    // 11 bytes (count 3), entry 0 is at 511 and entry 2 at 551.
    for (int n = 0; n < count; ++n, pos += 20) {
        const QByteArray entry = file.mid(pos, 20);
        if (entry.size() != 20 || !entry.endsWith("\r\n")) return x;
        x.offsets << entry.left(10).toLongLong();
    }
    x.ok = true;
    return x;
}

QByteArray bodyAt(const QByteArray& file, qint64 offset, int n) {
    const QByteArray head = QByteArray::number(n) + " 0 obj\r\n";
    if (file.mid(offset, head.size()) != head) return {};
    const qint64 start = offset + head.size();
    // The stream data may hold anything; find "endobj" after it.
    qint64 from = start;
    const qsizetype streamAt = file.indexOf("stream\r\n", start);
    const qsizetype endAt = file.indexOf("endobj", start);
    // A stream keyword beyond the first endobj belongs to a later object and is ignored.
    if (streamAt >= 0 && streamAt < endAt) from = file.indexOf("endstream", streamAt);
    const qsizetype end = file.indexOf("endobj", from);
    return file.mid(start, end - start);
}

}  // namespace

QByteArray objectBody(const QByteArray& file, int n) {
    const Xref x = readXref(file);
    if (!x.ok || n <= 0 || n >= x.offsets.size()) return {};
    return bodyAt(file, x.offsets[n], n);
}

QStringList structureProblems(const QByteArray& file) {
    QStringList problems;
    // The header record alone: the first object starts on the next record.
    if (!file.startsWith("%PDF-2.1\r\n1 0 obj\r\n")) problems << "header is not the record %PDF-2.1 followed by object 1";
    const Xref x = readXref(file);
    if (!x.ok) return problems << "no readable cross-reference table";
    // The second group tells a direct length from a reference: "/Length 12 0 R" means the number
    // is kept in object 12, "/Length 12 >>" means 12 bytes.
    static const QRegularExpression lengthRef(R"(/Length (\d+)( 0 R)?)");
    for (int n = 1; n < x.offsets.size(); ++n) {
        const QByteArray head = QByteArray::number(n) + " 0 obj\r\n";
        if (file.mid(x.offsets[n], head.size()) != head) {
            problems << QString("object %1: offset %2 does not point at it").arg(n).arg(x.offsets[n]);
            continue;
        }
        const qint64 start = x.offsets[n] + head.size();
        const qsizetype streamAt = file.indexOf("stream", start);
        const qsizetype endAt = file.indexOf("endobj", start);
        if (streamAt < 0 || streamAt > endAt) continue;
        if (file.mid(streamAt + 6, 2) != "\r\n") problems << QString("object %1: stream not followed by CR LF").arg(n);
        const auto m = lengthRef.match(QString::fromLatin1(file.mid(start, streamAt - start)));
        if (!m.hasMatch()) {
            problems << QString("object %1: stream without length").arg(n);
            continue;
        }
        qint64 length = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty()) {
            const int ref = m.captured(1).toInt();
            if (ref >= x.offsets.size()) {
                problems << QString("object %1: length object %2 missing").arg(n).arg(ref);
                continue;
            }
            length = bodyAt(file, x.offsets[ref], ref).trimmed().toLongLong();
        }
        // Eight bytes are the keyword and its CR LF. A stream at 200 with length 50 has its data
        // at 208 to 257; the line end after it is not counted in the length, so endstream must
        // stand at 258, or at 260 after CR LF.
        qint64 after = streamAt + 8 + length;
        if (file.mid(after, 2) == "\r\n") after += 2;
        else if (file[after] == '\r' || file[after] == '\n') after += 1;
        if (file.mid(after, 9) != "endstream")
            problems << QString("object %1: length %2 does not end at endstream").arg(n).arg(length);
    }
    return problems;
}

QList<QStringList> streamRecords(const QByteArray& file) {
    QList<QStringList> out;
    const Xref x = readXref(file);
    QList<QPair<qint64, int>> order;
    for (int n = 1; n < x.offsets.size(); ++n) order << qMakePair(x.offsets[n], n);
    // Object numbers need not follow the order in the file; the pairs sort by offset first.
    std::sort(order.begin(), order.end());
    for (const auto& [offset, n] : order) {
        const QByteArray body = bodyAt(file, offset, n);
        const qsizetype s = body.indexOf("stream\r\n");
        if (s < 0) continue;
        const QByteArray dict = body.left(s);
        // Page contents are told by how their dictionary begins, stored objects by their Form
        // subtype; other streams are passed over.
        if (!dict.startsWith("<< /Length ") && !dict.contains("/Subtype /Form")) continue;
        QByteArray data = body.mid(s + 8);
        data.chop(data.size() - data.lastIndexOf("endstream"));
        QStringList records = QString::fromLatin1(data).split("\r\n");
        // Data ending in CR LF splits into its records and one empty string, which is no record.
        if (!records.isEmpty() && records.last().isEmpty()) records.removeLast();
        out << records;
    }
    return out;
}

QStringList pageRecords(const std::function<void(clsPDFCreator&)>& draw,
                        const std::function<void(clsPDFCreator&)>& declare,
                        const std::function<void(clsPDFCreator&)>& properties) {
    PdfFile f(properties, declare);
    f.pdf.BeginPage();
    draw(f.pdf);
    f.pdf.EndPage();
    const QList<QStringList> streams = streamRecords(f.finish());
    return streams.isEmpty() ? QStringList() : streams.last();
}

// The exit code counts only for a normal exit; a failed start, a crash or more than 60 seconds
// give -1. When the tool does not start or finish, out stays untouched, and the QProcess
// destructor kills what still runs.
int runTool(const QString& program, const QStringList& args, QByteArray* out) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) return -1;
    if (out) *out = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString pdfText(const QString& file) {
    QByteArray out;
    EXPECT_EQ(runTool("qpdf", {"--check", file}, &out), 0) << out.toStdString();
    runTool("pdftotext", {"-layout", file, "-"}, &out);
    return QString::fromUtf8(out);
}

QByteArray makeBitmap(qint32 width, qint32 height, quint16 bits, const QList<QByteArray>& rowsTopDown,
                      const QByteArray& colorTable, bool topDown, quint32 headerSize, quint32 compression) {
    auto le32 = [](QByteArray& b, quint32 v) { for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF); };
    auto le16 = [](QByteArray& b, quint16 v) { b += char(v & 0xFF); b += char(v >> 8); };
    // Rows are padded to a multiple of 4 bytes: 2 pixels of 24 bits are 48 bits, (48 + 31) / 32 *
    // 4 = 8, so 6 given bytes get 2 zeros. A given row must not be longer than this.
    const qint64 rowLength = (qint64(width) * bits + 31) / 32 * 4;
    QByteArray pixels;
    QList<QByteArray> rows = rowsTopDown;
    if (!topDown) std::reverse(rows.begin(), rows.end());
    for (QByteArray r : rows) {
        r.append(QByteArray(rowLength - r.size(), '\0'));
        pixels += r;
    }
    const quint32 offset = 14 + headerSize + colorTable.size();
    QByteArray b = "BM";
    le32(b, offset + pixels.size());
    le32(b, 0);
    le32(b, offset);
    le32(b, headerSize);
    le32(b, quint32(width));
    // Bitmaps are stored bottom row first; a negative height marks the top-down order.
    le32(b, quint32(topDown ? -height : height));
    le16(b, 1);
    le16(b, bits);
    le32(b, compression);
    le32(b, pixels.size());
    le32(b, 2835);
    le32(b, 2835);
    le32(b, 0);
    le32(b, 0);
    // The fields from headerSize on fill 40 bytes, the least headerSize may be; a longer header is
    // filled with zeros so that the pixel offset still holds.
    b += QByteArray(headerSize - 40, '\0');
    return b + colorTable + pixels;
}

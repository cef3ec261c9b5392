#pragma once
// A serial line that records what is written to it (with the fake clock's time of each write),
// and a pseudo-terminal whose slave side stands for a port's device.
#include "fiscal/serialline.h"
#include "platform/clock.h"
#include "pseudoterminal.h"

#include <QList>

class RecordingLine : public FiscalSerialLine {
public:
    struct Write {
        QByteArray bytes;
        qint64 atMs;  // the fake clock's waited time when the bytes went out
    };
    bool isOpen() const override { return open_; }
    void open(qint16 p, const QString& settings, QSerialPort::FlowControl f) override {
        if (failOpen) throw AppError(8002, "no such port");
        port = p;
        lineSettings = settings;
        flow = f;
        open_ = true;
        ++opens;
    }
    void close() override { open_ = false; }
    void write(const QByteArray& bytes) override {
        if (!open_) throw AppError(8002, "Port is closed");
        if (failWrites == 0) throw AppError(8005, "write failed");
        --failWrites;
        auto* manual = dynamic_cast<platform::ManualClock*>(&platform::clock());
        writes.append({bytes, manual ? manual->waitedMs() : 0});
    }
    QByteArray all() const {
        QByteArray out;
        for (const Write& w : writes) out += w.bytes;
        return out;
    }
    QList<QByteArray> chunks() const {
        QList<QByteArray> out;
        for (const Write& w : writes) out << w.bytes;
        return out;
    }
    void setOpen(bool o) { open_ = o; }

    qint16 port = 0;
    QString lineSettings;
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    int opens = 0;
    bool failOpen = false;
    int failWrites = -1;  // writes that succeed before one fails; negative: none fails
    QList<Write> writes;

private:
    bool open_ = false;
};

#pragma once
// A station that drives a fiscal device: the site fixture with the working folder, a device
// folder and the device model set.
#include "fiscal/fiscaldriver.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/amounts.h"
#include "fiscal/handover.h"
#include "core/base/regionalforms.h"
#include "core/base/errorlog.h"
#include "uifixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class FiscalSite : public UiFixture {
public:
    explicit FiscalSite(const QString& model = QString());
    ~FiscalSite();

    void setModel(const QString& model);
    QString device(const QString& name) const { return path("Device/" + name); }
    QString working(const QString& name) const { return path("ZonaScontrini/" + name); }
    QByteArray deviceBytes(const QString& name) const { return readFile("Device/" + name); }
    QByteArray workingBytes(const QString& name) const { return readFile("ZonaScontrini/" + name); }
    static bool exists(const QString& p) { return QFileInfo::exists(p); }
};

// The figure a till label of this caption holds (none while it shows no number).
inline std::optional<platform::Currency> figureShown(const QString& caption) {
    return isRegionalNumber(caption) ? std::optional(readFiscalAmount(caption)) : std::nullopt;
}

// A till whose labels show these captions, and its payment form, as the drivers are given them.
class FakeTillView : public CashDeskFiscalView {
public:
    std::optional<platform::Currency> totalToPay() const override { return figureShown(total); }
    std::optional<platform::Currency> tendered() const override { return figureShown(tenderedCaption); }
    std::optional<platform::Currency> mealTickets() const override { return std::nullopt; }
    void setMealTickets(const QString&) override {}
    qint16 paymentForm() const override { return form; }
    QString change() const override { return changeCaption; }
    QString total, tenderedCaption, changeCaption;
    qint16 form = 1;
};

// A station of a file family: the till's captions and a department table of department 1 (code 1,
// VAT code 4) and 2 (code 2, VAT code 1) installed for the drivers.
class FamilyStation : public FiscalSite {
public:
    explicit FamilyStation(const QString& model);
    ~FamilyStation();
    FakeTillView till;
};

// Records each operation it is given and answers a chosen result.
class RecordingDriver : public FiscalDriver {
public:
    FiscalResult perform(const FiscalCall& c) override {
        calls.append(c);
        if (onCall) onCall(c);
        return answer;
    }
    QList<FiscalCall> calls;
    FiscalResult answer = FiscalResult::Ok;
    std::function<void(const FiscalCall&)> onCall;
};

// Records the programs started.
class FakeLauncher : public ProcessLauncher {
public:
    FakeLauncher() { setProcessLauncher(this); }
    ~FakeLauncher() override { setProcessLauncher(nullptr); }
    bool start(const QString& program, const QStringList& arguments, WindowStyle style) override {
        started.append({program, arguments, style});
        return starts;
    }
    struct Start {
        QString program;
        QStringList arguments;
        WindowStyle style;
    };
    QList<Start> started;
    bool starts = true;
};

// CR LF joined lines, as the command files hold them.
QByteArray crlf(const QStringList& lines);

#include <ostream>
// Readable texts in the failure messages of these tests.
#include "qtprinters.h"

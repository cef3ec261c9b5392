/*
 * Prints a series of labels from address entries or data records and shows its progress in a
 * dialog that can stop it. The dialog stores the job's arguments, then runs it once, either from a
 * timer after it is shown or directly. Each series takes one of two paths: a plugin, if given,
 * prints by itself; otherwise the texts are put into the label's named objects and the engine
 * prints each filled label. Progress is reported before a label is sent, and a true answer ends
 * the series without printing it.
 */
#include "labeldesigner/dialogs/printprogress.h"

#include "labeldesigner/addressbook/namesplit.h"
#include "labeldesigner/common/dialogparts.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "platform/labelengine/labelengine.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace labeldesigner {

using labelengine::engine;

QString printStatusText(int label, int total) { return QStringLiteral("Printing label %1 of %2").arg(label).arg(total); }

// Drops empty lines: the lines A, empty, B give A and B with one line break between them.
QString recordText(const QString& record) {
    const QStringList lines = textLines(record);
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty()) continue;
        out += line;
        if (i + 1 < lines.size()) out += QStringLiteral("\r\n");
    }
    return out;
}

namespace {

// round(a / b), halves to even
int roundedTotal(int a, int b) { return b <= 0 ? 0 : int(std::nearbyint(double(a) / double(b))); }

bool printFilled(const PrintSeriesTarget& target, int copies, int roll) {
    // The pad is brought up to date with the new texts before the engine prints.
    if (target.repaintPad) target.repaintPad();
    return engine().PrintLabelEx(target.printer, 0, copies, 0, roll) != 0;
}

void setText(const PrintSeriesTarget& target, const QString& name, const QString& text) {
    if (target.setObjectText) target.setObjectText(name, text);
}

}  // namespace

void runAddressSeries(const QStringList& entries, int copies, int roll, const QStringList& names,
                      shellapi::IMarloxShellExtensible* plugin, const PrintSeriesTarget& target,
                      const SeriesProgress& progress) {
    int label = 0;
    if (plugin) {
        // A plugin gets one entry per label, so each copy of each entry is a label of its own.
        const int total = int(entries.size()) * copies;
        plugin->StartPrintJob();
        bool success = true;
        for (qsizetype i = 0; i < entries.size() && success; ++i) {
            plugin->OnAddrBookEntrySelect(entries[i]);
            ++label;
            // Three entries of two copies report 2, 4 and 6 of 6. Stopping leaves the loop rather
            // than the function, so EndPrintJob still runs.
            if (progress(label * copies, total)) break;
            std::int32_t result = 0;
            plugin->OnPrint(copies, &result);
            success = result == 1;
        }
        plugin->EndPrintJob();
        return;
    }
    const int c = int(names.size());
    // Without variable objects there is nowhere to put a text, so no job is started.
    if (c == 0) return;
    engine().StartPrintJob();
    // Seven placements on two objects are 3.5 labels, shown as 4.
    const int total = roundedTotal(int(entries.size()) * copies, c);
    // The next object to fill. It carries over from one entry to the next, so a label can hold the
    // end of one entry and the start of another.
    int slot = 0;
    bool mixed = false, success = true;
    for (qsizetype e = 0; e < entries.size() && success; ++e) {
        // n: the entry's copies still to place after this one
        for (int n = copies - 1; n >= 0 && success; --n) {
            setText(target, names[slot], entries[e]);
            if (++slot < c) continue;
            slot = 0;  // the label is full
            // Once a label holds only this entry, its further full labels look the same and are
            // printed as copies in one call. With 5 copies on 2 objects, n is 3 when the label
            // fills, so k is 2, and the last copy starts a new label. A mixed label is printed
            // once: 3 copies each of A and B on 2 objects give AA, AB, BB, while the formula would
            // print AB twice.
            const int k = mixed ? 1 : n / c + 1;
            mixed = false;
            label += k;
            if (progress(label, total)) {
                engine().EndPrintJob();
                return;
            }
            success = printFilled(target, k, roll);
            // Skips the copies that the extra k - 1 labels have used up; the loop's own step
            // accounts for the current one.
            n -= c * (k - 1);
        }
        // A label left partly filled holds this entry's text, so the next entry must not multiply
        // it.
        mixed = slot != 0;
    }
    if (slot != 0 && success) {
        // The remaining objects still show texts of the label before and must be blanked.
        for (int s = slot; s < c; ++s) setText(target, names[s], QString());
        ++label;
        if (progress(label, total)) {
            engine().EndPrintJob();
            return;
        }
        printFilled(target, 1, roll);
    }
    // a failed print has taken its job with it (the engine aborts it)
    if (success) engine().EndPrintJob();
}

void runRecordSeries(const QStringList& records, int copies, int roll, const QStringList& names,
                     shellapi::IMarloxShellExtensible* plugin, const PrintSeriesTarget& target,
                     const SeriesProgress& progress) {
    const int r = int(records.size());
    int label = 0;
    if (plugin) {
        const int total = copies * r;
        plugin->StartPrintJob();
        bool success = true;
        // Copies are collated: the whole set of records is gone through once per copy.
        for (int round = 1; round <= copies && success; ++round) {
            for (int i = 0; i < r; ++i) {
                ++label;
                if (progress(label, total)) {
                    plugin->EndPrintJob();
                    return;
                }
                std::int32_t result = 0;
                plugin->OnTessaro(recordText(records[i]), label, total, &result);
                success = result != 0;
            }
        }
        plugin->EndPrintJob();
        return;
    }
    const int c = int(names.size());
    if (c == 0) return;
    engine().StartPrintJob();
    const int total = roundedTotal(copies * r, c);
    bool success = true;
    for (int round = 0; round < copies && success; ++round) {
        // Each round starts on a new label, so copies of the set do not share one.
        int next = 0;
        while (next < r) {
            // Once the records run out, the other objects are blanked: three records on two
            // objects give 1 and 2, then 3 and an empty text.
            for (const QString& name : names)
                setText(target, name, next < r ? recordText(records[next++]) : QString());
            ++label;
            if (progress(label, total)) {
                if (success) engine().EndPrintJob();
                return;
            }
            success = printFilled(target, 1, roll);
        }
    }
    if (success) engine().EndPrintJob();
}

TPexaPrintDlg::TPexaPrintDlg(QWidget* parent) : QDialog(parent) {
    setUpFixedDialog(*this, "TPexaPrintDlg", QStringLiteral("Print Progress"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    AVIClip = new QProgressBar(this);
    AVIClip->setObjectName(QStringLiteral("AVIClip"));
    AVIClip->setRange(0, 0);  // runs from the start of the job
    AVIClip->setTextVisible(false);
    AVIClip->setMinimumSize(320, 24);
    column->addWidget(AVIClip);
    Status = new QLabel(QStringLiteral("Printing Label X of Y"), this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setAlignment(Qt::AlignCenter);
    Status->setMinimumWidth(320);
    column->addWidget(Status);
    Cancel = addTouchButton(this, nullptr, "Cancel", QStringLiteral("Cancel"), QSize(120, 44));
    column->addWidget(Cancel, 0, Qt::AlignHCenter);
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    // Can be replaced, for instance to run the dialog without a real modal loop; start() copes
    // with a host that returns at once.
    execHost = [](QDialog& d) { return d.exec(); };
}

void TPexaPrintDlg::PrintAddresses(int copies, int roll, const QStringList& entryTexts, QWidget* addressList,
                                   const QStringList& variableObjectNames, shellapi::IMarloxShellExtensible* plugin) {
    kind_ = 0;
    copies_ = copies;
    roll_ = roll;
    entries_ = entryTexts;
    addressList_ = addressList;
    names_ = variableObjectNames;
    plugin_ = plugin;
    source_ = nullptr;
    start();
}

void TPexaPrintDlg::PrintRecords(int copies, int roll, ITessaro* source, const QStringList& variableObjectNames,
                                 shellapi::IMarloxShellExtensible* plugin) {
    kind_ = 1;
    copies_ = copies;
    roll_ = roll;
    source_ = source;
    // The source is held for the whole of start(), which returns only after the job has run, and
    // is released right after.
    if (source_) source_->AddRef();
    names_ = variableObjectNames;
    plugin_ = plugin;
    addressList_ = nullptr;
    start();
    if (source_) source_->Release();
    source_ = nullptr;
}

void TPexaPrintDlg::start() {
    // Both flags are reset for each job, so one dialog object can run several in turn.
    cancelled_ = false;
    ran_ = false;
    if (ShowProgress) execHost(*this);
    // a host that does not show the dialog (or one closed early) still gets its job run
    if (!ran_) RunPrint();
}

void TPexaPrintDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The zero timer lets the modal loop begin before the job blocks it. If the job has already
    // run by then, the dialog only closes.
    QTimer::singleShot(0, this, [this] {
        if (!ran_) RunPrint();
        accept();  // closes itself with OK once the job ended
    });
}

bool TPexaPrintDlg::status(int label, int total) {
    Status->setText(printStatusText(label, total));
    // The job keeps the event loop busy, so the text is painted at once instead of waiting for it.
    Status->repaint();
    // Lets clicks through while printing. The flag is read afterwards, so a cancel that sets it
    // here stops the label just announced.
    if (ShowProgress) QApplication::processEvents();
    return cancelled_;
}

void TPexaPrintDlg::RunPrint() {
    // Set before the job starts, because events handled during it could otherwise lead to a second
    // run.
    ran_ = true;
    const SeriesProgress progress = [this](int label, int total) { return status(label, total); };
    if (kind_ == 0) {
        if (addressList_) addressList_->setEnabled(false);
        // Enables the address list again however the series ends, early stops included.
        const auto enable = qScopeGuard([this] {
            if (addressList_) addressList_->setEnabled(true);
        });
        runAddressSeries(entries_, copies_, roll_, names_, plugin_, target, progress);
        return;
    }
    QStringList records;
    if (source_) {
        // Stays 0 if the source does not fill it in, which gives an empty series.
        int count = 0;
        source_->RecordCount(&count);
        for (int i = 0; i < count; ++i) {
            QString text;
            source_->Record(i, &text);
            records << text;
        }
    }
    // All records are fetched beforehand, so the source is not asked again while labels print.
    runRecordSeries(records, copies_, roll_, names_, plugin_, target, progress);
}

}  // namespace labeldesigner

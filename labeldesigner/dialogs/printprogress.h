#pragma once
// The print progress dialog `TPexaPrintDlg`: prints a series of labels, the chosen address-book
// entries or the records of the paste-and-print object, showing "Printing label %d of %d" and a
// Cancel key. A series goes to a shell plug-in that prints itself or to the label engine, which
// takes the texts into the label's variable objects by name (several per label when the label
// has several) and prints each filled label.
//
//   TPexaPrintDlg dlg(&frm);
//   dlg.ShowProgress = frm.settings.showPrintDialog;
//   dlg.target = {frm.currentPrinter(), setObjectTextByName, repaintPad};
//   dlg.PrintAddresses(copies, roll, selectedEntryTexts, AddrLsb, variableObjectNames, nullptr);
//
// The series themselves are plain functions (`runAddressSeries`, `runRecordSeries`) over a
// progress callback, so they run without the dialog too.
#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace labeldesigner {

struct ITessaro;
namespace shellapi {
struct IMarloxShellExtensible;
}

// Where an engine series puts its texts and prints.
struct PrintSeriesTarget {
    QString printer;  // the engine's device name
    std::function<bool(const QString& objectName, const QString& text)> setObjectText;
    std::function<void()> repaintPad;
};

// Progress of a series: the status shown (label number, total); answers true to cancel.
using SeriesProgress = std::function<bool(int label, int total)>;

// "Printing label 3 of 5"
QString printStatusText(int label, int total);
// A record's text as it is printed: its non-empty lines, each but the last followed by CR LF.
QString recordText(const QString& record);

// The chosen entries' texts in list order; with a plug-in it prints them, else with variable
// object names the engine does. Nothing is printed with neither.
void runAddressSeries(const QStringList& entries, int copies, int roll, const QStringList& names,
                      shellapi::IMarloxShellExtensible* plugin, const PrintSeriesTarget& target,
                      const SeriesProgress& progress);
// The record texts of the paste-and-print object, the same way.
void runRecordSeries(const QStringList& records, int copies, int roll, const QStringList& names,
                     shellapi::IMarloxShellExtensible* plugin, const PrintSeriesTarget& target,
                     const SeriesProgress& progress);

class TPexaPrintDlg : public QDialog {
public:
    explicit TPexaPrintDlg(QWidget* parent = nullptr);

    QProgressBar* AVIClip;  // runs while the job does
    QLabel* Status;
    QPushButton* Cancel;

    bool ShowProgress = true;
    PrintSeriesTarget target;
    // Modal runs go through here (the designer's dialog host; tests script it). Default exec().
    std::function<int(QDialog&)> execHost;

    // Address-book entries (kind 0): the list widget is disabled for the job and enabled again.
    void PrintAddresses(int copies, int roll, const QStringList& entryTexts, QWidget* addressList,
                        const QStringList& variableObjectNames, shellapi::IMarloxShellExtensible* plugin);
    // Records of the paste-and-print object (kind 1), held for the job.
    void PrintRecords(int copies, int roll, ITessaro* source, const QStringList& variableObjectNames,
                      shellapi::IMarloxShellExtensible* plugin);

    void CancelClick() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    void RunPrint();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool status(int label, int total);
    void start();

    bool cancelled_ = false;
    bool ran_ = false;
    int kind_ = 0, copies_ = 0, roll_ = 0;
    QStringList entries_, names_;
    QWidget* addressList_ = nullptr;
    ITessaro* source_ = nullptr;
    shellapi::IMarloxShellExtensible* plugin_ = nullptr;
};

}  // namespace labeldesigner

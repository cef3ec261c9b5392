#pragma once
// The scanner's own dialog: the source and, before a scan, its resolution and colour mode.
// "Acquisisci" sets Tag "OK", "Annulla" sets "NOK"; both hide the dialog.
#include "core/forms/form.h"

class QComboBox;
class QPushButton;

class ScannerDialog : public Form {
    Q_OBJECT
public:
    ScannerDialog();
    // Fills the sources (current chosen) and shows the scan settings when asked.
    void prepare(const QStringList& sources, const QString& current, bool scanSettings);
    QString source() const;
    double resolution() const;
    int pixelType() const;  // 0 black and white, 1 grey, 2 colour

    QComboBox *CmbSorgente, *CmbRisoluzione, *CmbModalita;
    QPushButton *CmdOk, *CmdAnnulla;
};

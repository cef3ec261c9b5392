#pragma once
// The reprint window frmSelezionaRipristino ("Ristampa e Storno") of the table plan: the receipt
// history on the day's restaurant receipts or invoices, the sales history, or the reprint of a
// saved print file of a receipt, an invoice or a pre-bill.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

// Whether a saved print file may be reprinted: its own name begins with "RIC", "FAT" or "PRECO",
// case ignored.
bool isReprintableFile(const QString& path);

class frmSelezionaRipristino : public Form {
    Q_OBJECT
public:
    frmSelezionaRipristino();

    QGroupBox* Frame1;
    ControlArray<QRadioButton> optRipristino;
    QPushButton *cmdConferma, *CmdUscita, *ImgHelp;

    void cmdConferma_Click();
    void CmdStorico_Click();
    void CmdUscita_Click();

    // The file dialog of the saved documents when set (tests): the chosen path, empty when cancelled;
    // the desktop's file dialog otherwise.
    static std::function<QString(QWidget* parent, const QString& folder)>& fileDialog();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
};

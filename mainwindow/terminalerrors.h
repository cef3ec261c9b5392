#pragma once
// The order terminals' reset command and errors: AggiornaTabellePalmare queues "=Reset:" with the
// parts to synchronise for every terminal; MsgErrorTarvo turns an error code into the text of the
// error window FrmErroreSeriale "ATTENZIONE!!!", which names the error and throws away the print
// jobs that keep failing ("Annulla Stampe").
#include "core/forms/form.h"

class QGroupBox;
class QLabel;
class TouchKey;

// "=Reset:" and six digits: rooms, tables, variants, genres, dishes, orders.
QString resetCommandText();
void AggiornaTabellePalmare();
void MsgErrorTarvo(qint16 TypeError);

struct TerminalErrorState {
    QString UltimoErroreTarvo;
    qint16 ContatoreErroriTarvo = 0;
    // The error window is primed (codes 7 and 11) or was closed after showing: a repeated text
    // then shows nothing.
    bool windowEnabled = false;
};
TerminalErrorState& terminalErrorState();

class FrmErroreSeriale : public Form {
    Q_OBJECT
public:
    FrmErroreSeriale();
    QGroupBox* frAlert;
    QLabel *Label1, *Label3, *Label4, *Label5, *Label7;
    TouchKey* cmdAnnullaStampe;

    // The name of the centre of the first failed job (errore above 15); empty when none.
    QString CentroInErrore();
    void cmdAnnullaStampe_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
};

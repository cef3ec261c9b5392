#pragma once
// The diner codes window frmInserimentoCodiceCliente ("Elenco Clienti in Archivio "), shown by the
// table plan when a table of a members' restaurant is opened: the members of TabellaClienti listed
// by where they sit, search, choice by double-click, registering a member, deleting one without an
// open order, the members' prints. The answer is the window's Tag: a five-digit member code, or
// empty for none. Names mode when Zorid.ini SoloCodice is "Falso", code-only mode otherwise.
//
// A new member code comes from Progressivi.CodiceCliente inside the unit that stores the member
// row, skipping codes already in TabellaClienti, so every CodCli is given once.
#include "core/forms/form.h"

#include <QString>
#include <QVariantList>

class ListView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// A statement over TabellaClienti or TabellaTavoloCamerieri with its parameters.
struct MemberQuery {
    QString sql;
    QVariantList params;
};

// A code as the lists show it: the number its text reads as ("00012" -> "12", "" -> "0").
QString memberCodeNumber(const QString& code);

class frmInserimentoCodiceCliente : public Form {
    Q_OBJECT
public:
    frmInserimentoCodiceCliente();

    ControlArray<QGroupBox> frNuovoInserimento;  // 0 names, 1 code only
    QLineEdit *txtNuovoNome, *txtCodCli;
    QPushButton *cmdRegistra, *ccmdRegistraCodCliente;
    QTabWidget* ssTabSoci;
    ControlArray<QLabel> Label2, lblNumTavolo;
    QGroupBox *frmClienti, *Frame1, *frIncassoTavolo, *Frame2;
    ListView *lsClienti, *lsClientiTavolo;
    QLineEdit *TxtCodice, *TxtNome, *TxtIncasso;
    QPushButton *CmdCerca, *CmdElimina, *CmdStampa, *cmdStampaModulo, *cmdAbbandona, *cmdAnnulla;
    QListWidget* lstNewClienti;

    bool namesMode() const;
    QString OrdineElenco;

    void AdeguaForm();
    void GeneraElenco(MemberQuery statement);
    void GeneraElencoLocale(MemberQuery statement);
    void GeneraElencoRicerca(const MemberQuery& statement);
    void GeneraElencoCodiciNuoviClienti(const QString& table, const QString& room);

    void ccmdRegistraCodCliente_Click();
    void cmdRegistra_Click();
    void lsClienti_DblClick(ListView* list);
    void CmdCerca_Click();
    void CmdElimina_Click();
    void CmdStampa_Click();
    void cmdStampaModulo_Click();
    void lstNewClienti_Click();
    void cmdAbbandona_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLists(MemberQuery statement, bool local);
    void fillLists(const MemberQuery& statement);
    void answer(const QString& result);  // the result set, the window hidden
    QString table_, room_;
    bool AnnullaSelezioneInCorso = false;
    bool localOpen_ = false;
};

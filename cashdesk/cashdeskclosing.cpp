// Closing a sale on the till: the total key, printing and booking the receipt, stock, customer
// discounts and job cards, parked receipts, the check timer and the skin-click dispatch. Each
// routine logs that it is not built yet until its group lands.
#include "cashdesk/cashdeskwindow.h"

// Calls none of the printing, booking or stock routines below, so a press of the total key ends
// after its log entry and leaves the receipt rows as they are.
void PrincipaleCassa::CmdTot_Cassa_Click() {
    notBuilt("CmdTot_Cassa_Click");
}

// The parameter is unnamed because its value is not read: 0 and 5 give the same result. The int
// stays in the signature, which must match the class declaration.
void PrincipaleCassa::TastoConto_Click(int) {
    notBuilt("TastoConto_Click");
}

void PrincipaleCassa::TimerCheck_Timer() {
    notBuilt("TimerCheck_Timer");
}

qint32 PrincipaleCassa::RecuperaIndiceScontriniEmessi() {
    notBuilt("RecuperaIndiceScontriniEmessi");
    // A fixed value that satisfies the return type, not a number looked up anywhere: callers get 0
    // whatever was issued before.
    return 0;
}

void PrincipaleCassa::ControllaStampaScontrinoNonFiscale() {
    notBuilt("ControllaStampaScontrinoNonFiscale");
}

void PrincipaleCassa::StampaScontrinoCassa() {
    notBuilt("StampaScontrinoCassa");
}

// The amount passed in is not read, so a zero, negative or very large total takes the same path.
void PrincipaleCassa::SalvaContabilita(double) {
    notBuilt("SalvaContabilita");
}

void PrincipaleCassa::SalvaDatiScontrinoInDb(double) {
    notBuilt("SalvaDatiScontrinoInDb");
}

void PrincipaleCassa::RegistraUscite(qint32) {
    notBuilt("RegistraUscite");
}

void PrincipaleCassa::DecurtazioneMagazzinoCassa() {
    notBuilt("DecurtazioneMagazzinoCassa");
}

void PrincipaleCassa::RegistraScontiCliente() {
    notBuilt("RegistraScontiCliente");
}

void PrincipaleCassa::CmdRegistrascheda(qint32) {
    notBuilt("CmdRegistrascheda");
}

void PrincipaleCassa::PreparaStampaAutomaticaBanco() {
    notBuilt("PreparaStampaAutomaticaBanco");
}

QString PrincipaleCassa::Rilevaturno(const QString&) {
    notBuilt("Rilevaturno");
    // The result is this non-empty text for any argument, an empty one included, so a caller
    // testing for an empty string would take it as a found value.
    return QStringLiteral("NOT-FOUND");
}

void PrincipaleCassa::EmettiSuonoErrore() {
    notBuilt("EmettiSuonoErrore");
}

void PrincipaleCassa::CaricaConsumi() {
    notBuilt("CaricaConsumi");
}

void PrincipaleCassa::CaricaListaRicerca(const QString&) {
    notBuilt("CaricaListaRicerca");
}

void PrincipaleCassa::ElaboraTotale() {
    notBuilt("ElaboraTotale");
}

void PrincipaleCassa::TxtCercaIndex_KeyPress(int) {
    notBuilt("TxtCercaIndex_KeyPress");
}

void PrincipaleCassa::TxtCercaIndex_MouseDown() {
    notBuilt("TxtCercaIndex_MouseDown");
}

void PrincipaleCassa::TxtCercaIndex_Change() {
    notBuilt("TxtCercaIndex_Change");
}

void PrincipaleCassa::TxtImportoCliente_KeyPress(int) {
    notBuilt("TxtImportoCliente_KeyPress");
}

void PrincipaleCassa::TxtBarCodeIntercettato_Prova(int) {
    notBuilt("TxtBarCodeIntercettato_Prova");
}

void PrincipaleCassa::CmdApriVideoCassa() {
    notBuilt("CmdApriVideoCassa");
}

void PrincipaleCassa::CmdChiudiVideoCassa() {
    notBuilt("CmdChiudiVideoCassa");
}

void PrincipaleCassa::SSTabMultimediale_Click(int) {
    notBuilt("SSTabMultimediale_Click");
}

void PrincipaleCassa::CmdRiStampaScontrino_Click() {
    notBuilt("CmdRiStampaScontrino_Click");
}

void PrincipaleCassa::CmdTurno_Click() {
    notBuilt("CmdTurno_Click");
}

// The index selects nothing here: no value leads on to another handler of the class.
void PrincipaleCassa::ClickPulsante(int) {
    notBuilt("ClickPulsante");
}

// The till's correction, search, barcode, weight, change, payment and customer keys and frames.
// Each routine logs that it is not built yet until its group lands.
#include "cashdesk/window/cashdeskwindow.h"
#include "core/forms/receipthistory.h"

#include <QLineEdit>

void PrincipaleCassa::Functions_Click() {
    notBuilt("Functions_Click");
}

void PrincipaleCassa::Scontrino_Click() {
    notBuilt("Scontrino_Click");
}

void PrincipaleCassa::CmdFormePagamento_Click() {
    notBuilt("CmdFormePagamento_Click");
}

void PrincipaleCassa::CmdReso_Click() {
    notBuilt("CmdReso_Click");
}

void PrincipaleCassa::CmdPrezzo_Click() {
    notBuilt("CmdPrezzo_Click");
}

void PrincipaleCassa::cmdBarCodeManual_Click() {
    notBuilt("cmdBarCodeManual_Click");
}

void PrincipaleCassa::cmdApriCassetto_Click() {
    notBuilt("cmdApriCassetto_Click");
}

void PrincipaleCassa::cmdMinimizza_Click() {
    receiptHistory().open({});
}

void PrincipaleCassa::CmdCerca_Click() {
    notBuilt("CmdCerca_Click");
}

void PrincipaleCassa::CaricaListaProdotti() {
    notBuilt("CaricaListaProdotti");
}

void PrincipaleCassa::CmdCBConferma_Click() {
    notBuilt("CmdCBConferma_Click");
}

void PrincipaleCassa::CmdAggiungi_Click() {
    notBuilt("CmdAggiungi_Click");
}

void PrincipaleCassa::CmdCBAnnulla_Click() {
    notBuilt("CmdCBAnnulla_Click");
}

void PrincipaleCassa::CmdConfermaPeso_Click() {
    notBuilt("CmdConfermaPeso_Click");
}

void PrincipaleCassa::CmdAnnullaPeso_Click() {
    notBuilt("CmdAnnullaPeso_Click");
}

void PrincipaleCassa::TextPesoMan_GotFocus() {
    notBuilt("TextPesoMan_GotFocus");
}

void PrincipaleCassa::TextPrezzoMan_GotFocus() {
    notBuilt("TextPrezzoMan_GotFocus");
}

void PrincipaleCassa::CmdPagamento_Click() {
    notBuilt("CmdPagamento_Click");
}

void PrincipaleCassa::CaricaFrameCliente(qint32& esito) {
    esito = 0;
    step(QStringLiteral("CaricaFrameCliente"), [&] { FrameCardCliente(*this, TxtCodCliente->text().trimmed().toInt()); });
    notBuilt("CaricaFrameCliente");
}

void PrincipaleCassa::CbMagazzino_Click() {
    notBuilt("CbMagazzino_Click");
}

void PrincipaleCassa::CmbQuadro_Click() {
    notBuilt("CmbQuadro_Click");
}

void PrincipaleCassa::frScontrino_DblClick() {
    notBuilt("frScontrino_DblClick");
}

qint32 PrincipaleCassa::IntercettaCodReparto(const QString&) {
    notBuilt("IntercettaCodReparto");
    return 0;
}

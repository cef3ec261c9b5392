// Item entry of the till: product, department and keypad keys, barcodes, the weight frame
// and the scale intake. Each routine logs that it is not built yet until its group lands.
#include "cashdesk/cashdeskwindow.h"

void PrincipaleCassa::InizializzaReparti() {
    notBuilt("InizializzaReparti");
}

void PrincipaleCassa::CmdSelRep_Click(int) {
    notBuilt("CmdSelRep_Click");
}

void PrincipaleCassa::CmdSelPagRep_Click(int) {
    notBuilt("CmdSelPagRep_Click");
}

void PrincipaleCassa::CmdProdotto_Click(int) {
    notBuilt("CmdProdotto_Click");
}

void PrincipaleCassa::ImgQuadro_Click(int) {
    notBuilt("ImgQuadro_Click");
}

void PrincipaleCassa::LblDescrizioneProdotto_Click(int) {
    notBuilt("LblDescrizioneProdotto_Click");
}

void PrincipaleCassa::VediImgDefault() {
    notBuilt("VediImgDefault");
}

void PrincipaleCassa::Numerica_Click(int) {
    notBuilt("Numerica_Click");
}

void PrincipaleCassa::cmdSegnoPer_Click() {
    notBuilt("cmdSegnoPer_Click");
}

void PrincipaleCassa::Meno_Click() {
    notBuilt("Meno_Click");
}

void PrincipaleCassa::Invio_Click() {
    notBuilt("Invio_Click");
}

void PrincipaleCassa::cmdSubTotale_Click() {
    notBuilt("cmdSubTotale_Click");
}

void PrincipaleCassa::IntercettaProdottoBarCode(const QString&) {
    notBuilt("IntercettaProdottoBarCode");
}

void PrincipaleCassa::LstCercaProd_Click() {
    notBuilt("LstCercaProd_Click");
}

void PrincipaleCassa::LstOccupanti_Click() {
    notBuilt("LstOccupanti_Click");
}

void PrincipaleCassa::LstConsumiDaPagare_Click() {
    notBuilt("LstConsumiDaPagare_Click");
}

void PrincipaleCassa::ChiediQtaPrezzo(int, bool) {
    notBuilt("ChiediQtaPrezzo");
}

void PrincipaleCassa::SpacchettaStrBilancia() {
    notBuilt("SpacchettaStrBilancia");
}

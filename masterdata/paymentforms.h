#pragma once
// The payment modes of a new installation (ModPagamenti of the booking database).

// Once per installation (root SetUp.ini [FormePagamento] FirstSetUp "Vero" marks it done): adds
// each payment mode that no row has yet: cash, debit card, cheque, bank transfer, "Ticket",
// "Vaglia" and the causals numbered 9 or more of DataBase\TabellaCausali.ini. The mark is written
// only after the modes were stored.
void InizializzaFormePagamento();

#include <QString>
#include <QStringList>

// CaricaFormePagamento: the names of every payment form (Modalita of ModPagamenti, in table order).
QStringList CaricaFormePagamento();
// CercaNomeFormaPagamento: 1, 2 or 3 for the keywords "Contante", "Bancomat" and "Carta credito"
// (case ignored); otherwise the IDP of the payment form of that name plus 10, 1 when there is
// none; 0 only when the look-up fails (logged).
qint16 CercaNomeFormaPagamento(const QString& name);

#pragma once
// The payment modes of a new installation (ModPagamenti of the booking database).

// Once per installation (root SetUp.ini [FormePagamento] FirstSetUp "Vero" marks it done): adds
// each payment mode that no row has yet: cash, debit card, cheque, bank transfer, "Ticket",
// "Vaglia" and the causals numbered 9 or more of DataBase\TabellaCausali.ini. The mark is written
// only after the modes were stored.
void InizializzaFormePagamento();

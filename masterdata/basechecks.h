#pragma once
// Rows the rest of the program relies on, made sure of at start-up. Each check adds a row only
// when it is missing, so running them again changes nothing.

// Master: the program-data row and the ten service articles (products with their stock items);
// keeps the codes of "RESO" and "AGGIUNTA FONDO".
void ControlliProdotti_CHIAVE();

// Master: the payment modes, the central warehouse 0, the production centre "Non in uso", the
// restaurant-menu warehouse 100 (its keyword name "Menù Ristorante" put back when it differs) and
// department 1.
void ControlliDiBase();
void ControlliBasePrenotazioni();

// Every station: the company data into the station's SetUp.ini [DatiUtente], and the customers of
// the company holder and of the walk-in customer.
void ControlliUtente();

#pragma once
// Birthday greetings of the booking part: when the planner opens, each contact of ElencoContatti
// born on this day and month gets the greeting of DataBase\Imposta.ini [Mail] (Oggetto, Testo;
// "?" not set) once a year, by mail from the station's default account. MailInviata marks the
// greeting sent; it is cleared on any other day, so the next year's birthday greets again.

// Sends today's greetings; returns how many mails went out. Nothing happens while both texts are
// unset, nor without a contact to greet.
int VerificaDataNascita();
// Clears the sent mark of every contact whose birthday is not today.
void AzzeraMailInviata();

#pragma once
// A customer or hotel guest named on the spot: the customer the in-memory table already holds
// under that name, or a new one written to Clienti, IdentificazioneCliente and (on hotel sites)
// ElencoContatti as one unit of work and appended to ClientiRam.
#include <QString>

#include "masterdata/customers.h"

namespace platform {
class UnitOfWork;
}

struct DatiNuovoCliente {
    QString nome, cognome, nomeProprio;  // written back: the name trimmed or composed, "-" for a blank surname/first name
    QString dataNascita, dataArrivo;
    QString oraArrivo;                   // written back: "00:00" when empty
    QString dataPartenza;
    QString oraPartenza;                 // written back: "00:00" when empty
    QString arrivatoDa, inPartenzaPer;
};

// Index of the customer in ClientiRam, found or created; 0 when name, surname and first name are
// all blank or the customer could not be written.
int CreaNuovoCliente(DatiNuovoCliente& dati);
int CreaNuovoCliente(QString& nome, QString& cognome, QString& nomeProprio);

// Inside a caller's unit that holds the customer files where `files` says (by default DbPuntoCassa
// its first file, DbStoricoCassa attached as "sto", dbPrenotazioni as "pren"): the code of the
// customer held under these names, or of a new one written in the unit (its guest row too when
// bookings) and added to the in-memory table once the unit commits; 0 when the names are all
// blank. Failures throw (the caller's unit rolls back).
qint32 customerCodeInUnit(platform::UnitOfWork& uow, DatiNuovoCliente& d, const CustomerFiles& files = {}, bool bookings = true);

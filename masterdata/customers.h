#pragma once
// The in-memory customer table ClientiRam: every customer of Clienti with its identity row
// (IdentificazioneCliente) and, on hotel sites, its guest data (ElencoContatti).
//
// Layout: element 0 is the current record (look-ups copy the customer found into it), the
// customers are elements 1..N by name, element N+1 is the always-empty trailing slot that every
// append fills before the table grows by one.
#include "platform/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct RecordClienteRam {
    qint32 Codice = 0;
    QString Ragione_Sociale, Indirizzo, Citta, Cap, Telefono, Cod_Fisc, P_IVA, Descrizione2, Indirizzo2, Cap2, Città2, FAX;
    qint32 IdAgente = 0;
    QString TipoPagamento, TipoConsegna;
    platform::Currency Sospeso;
    qint32 ScontoPercentuale = 0;
    qint32 ProgIdCliente = 0;
    qint32 CodiceCliente = 0;  // the customer code every look-up compares
    QString Cognome, Nome, Titolo, StatoCivile, NoteCliente, Stato, Categoria;
    QString DataNascita;
    QDateTime DataFattura;
    QString FatturaASL, CittàNatale, Cellulare, IndirizzoMail, Sitoweb, CartaFedeltà, Autorizzazione;
    QDateTime DataAutorizzazione;
    QString Sesso;
    QDateTime Data;
    QString Promoter, EsitoVisita, TipoLocazione, Filiale, TipoContatto, Campagna, Annuncio;
    qint16 StampaPrivacy = 0, FatturaEmessa = 0;
    // The health-service invoice and the financing of the customer.
    QString CodiceSanitario, ASLData, ASLRiferimento, ASLNote;
    bool FatturaAslFatta = false, VistoASL = false, PreventivoASL = false, SkTecnicaASL = false, Commissione = false;
    QString NomeAgenzia, IdTipoDoc, DocNum, RilasciatoDa, DataRilascio, Prov, AltroCellulare;
    bool PRENOTAZIONE = false, Pagato = false;
    QString IdPagamento;
    QDateTime DataArrivo, DataPartenza, OraArrivo;
    QDateTime OraPartenza;  // kept by clears and copies; only the customer window writes it
    QString ArrivatoDa, InPartenzaPer;

    RecordClienteRam();
};

std::vector<RecordClienteRam>& ClientiRam();
// Company names of the in-memory customers, in the table's order.
QStringList customerNamesInMemory();
// The same names as the lists show them (the walk-in's in the station's word).
QStringList customerNamesAsShown();
void resetCustomerTable();  // no elements, as before the first load

// Services of other areas the look-ups use; the hotel area installs the room label.
struct CustomerServices {
    std::function<QString(qint32 idStanza)> CercaNumeroStanza;  // label of a room, empty when none
    // The name of an identity-document type number: " " when none; a failure reaches the caller.
    std::function<QString(qint32 idDoc)> CercaNomeTipoDocumento;
};
CustomerServices& customerServices();

void CaricaClientiRAM();
// CaricaClientiRAM's read, a failure reaching the caller; the table then stays to be read.
void readCustomerTable();
// The start's step: the table is read on another thread while the start goes on, and taken in
// when read or when first needed (by any of the routines here, or before the first unit of work
// over the files it is read from), whichever comes first.
void deferCustomerLoad();
// The start's first step once the databases are open: the table's read begun on another thread,
// for deferCustomerLoad to take when nothing was written to the customers' file meanwhile.
void readCustomersAhead();
bool customersLoaded();  // false while the table waits to be read

namespace platform {
class UnitOfWork;
}
// Where a unit holds the three customer files: the table prefixes of DbPuntoCassa, DbStoricoCassa
// and dbPrenotazioni ("" for the unit's first file, "sto." for a file attached as "sto").
struct CustomerFiles {
    QString customers;
    QString identities = QStringLiteral("sto.");
    QString contacts = QStringLiteral("pren.");
};

// The record CaricaClientiRAM makes of one customer, read through the unit that has just written
// its rows: by default DbPuntoCassa its first file, DbStoricoCassa attached as "sto" and, with
// contacts, dbPrenotazioni as "pren". A failing step is logged and leaves its members as in a
// blank record.
RecordClienteRam customerRecordInUnit(platform::UnitOfWork& uow, qint32 code, bool contacts, const CustomerFiles& files = {});
void AzzeraClientiRAM();
void PassaClientiRAM(int da, int a);

// Appends a record into the trailing slot; returns its index.
int appendCustomer(const RecordClienteRam& r);

// Name of the customer with that code (the record becomes the current one); for a negative code
// the label of the hotel room; empty when none.
QString CercaCodCliente(qint32 codice);
int CercaCodClienteRam(qint32 codice);
// The walk-in customer: one row of Clienti, kept under its keyword ("Cliente esterno") whatever the
// station's language; an older row kept under the station's word is found too. 0 when none.
inline QString walkInCustomerKeyword() { return QStringLiteral("Cliente esterno"); }
qint32 walkInCustomerCode();
// Its name as the station shows it, and whether a customer name is the walk-in's (stored or shown).
QString walkInCustomerName();
bool isWalkInCustomerName(const QString& name);
// A stored customer name as a list shows it: the walk-in's in the station's word, any other as
// stored. The lists stay in the order of the stored names, and a shown name finds its customer.
QString shownCustomerName(const QString& stored);
// A name as a list showed it, as it is kept: the walk-in's under its keyword, any other as given.
QString storedCustomerName(const QString& shown);
qint32 CercaNomeCliente(const QString& nome, const QString& cognome = QString(), const QString& nomeProprio = QString());
// The name is trimmed in place.
int CercaNomeClienteRam(QString& nome, const QString& cognome = QString(), const QString& nomeProprio = QString());
void OrdinaClientiRAM();

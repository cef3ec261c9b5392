#pragma once
// The register's data steps: list rows from the in-memory customers, the save of a card over
// Clienti, IdentificazioneCliente and ElencoContatti as one unit, deletion by code, a customer's
// movements and open items, and the search by serial or lot number. The agent look-ups are the
// agent register's (masterdata/agents/agentstore.h).
#include "core/base/listmodel.h"
#include "masterdata/agents/agentstore.h"
#include "masterdata/customers.h"
#include "platform/apperror.h"
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The customer list LstClienti: 15 columns, the row's text the customer code.
void defineCustomerColumns(ListModel& list);
ListItem customerRow(const RecordClienteRam& r);

// The list's fillers. names/surnames receive " " then the non-blank names in list order.
struct CustomerListFill {
    QStringList names, surnames;
    int count = 0;
};
// Every in-memory customer in table order; the row at position (1-based) selected.
CustomerListFill fillAllCustomers(ListModel& list, int position);
// The guests of the bookings, one row per occupant (an unknown code gives an empty row).
CustomerListFill fillBookedGuests(ListModel& list, const std::vector<qint32>& codes);

// Key filters of the card's boxes: the character to let through, 0 to drop it.
int filterVatKey(int key);          // txtPIVA: digits and Backspace
int filterUpperKey(int key);        // txtTelefono, txtCodFisc

// The card as the save reads it.
struct CustomerCard {
    QString codice;  // TxtCodiceCliente
    QString ragioneSociale, cognome, nome, cognomeRegForm, nomeRegForm;
    QString indirizzo, citta, cap, telefono, codFisc, pIva, desc2, ind2, cap2, citta2, fax, tipoPagamento;
    QString tipoConsegna, sospeso, scontoPercentuale, agente;  // stored in working mode "MAGAZZINO" only
    QString titolo, statoCivile, note, stato, sesso, categoria, dataNascita, dataFattura, fatturaAsl, cittaNatale,
        cellulare, mail, sitoWeb, cartaFedelta, dataAutorizzazione;
    bool privacy = false, fatturaEmessa = false;
    // Guest data, stored when the booking database is present.
    QString agenzia, secondoCellulare, provincia, notePagamento, documento, numDoc, dataRilascio, rilascio, tipoContatto,
        dataArrivo, dataPartenza, oraArrivo, arrivatoDa, inPartenzaPer, oraPartenza;
    bool prenotazioneInCorso = false;
    // The health-service invoice and the financing.
    QString codiceSanitario, aslData, aslRiferimento;
    bool fatturaAslFatta = false, vistoAsl = false, preventivoAsl = false, skTecnicaAsl = false, commissione = false;
    QString noteAggiuntive;  // the health-service notes, also printed on the registration card
};

struct CustomerSaveResult {
    QString refusal;  // "Inserire ragione sociale" / "Carattere non ammesso"; empty when saved
    bool isNew = false;
    qint32 code = 0;
    int slot = 0;     // slot of the customer in ClientiRam after the save
    QString name;     // the company name saved (the hand-back)
};
// Applies the name rules to the card (in place), writes the rows as one unit and, once it has
// committed, the in-memory record (a new customer into the spare slot, then sorted). A failing
// write throws and leaves the rows and the memory as they were.
CustomerSaveResult saveCustomerCard(CustomerCard& card);

// Deletes the customers' Clienti rows as one unit; returns how many rows went. A failure throws
// and deletes none. Identity, contact and card rows stay.
int deleteCustomers(const std::vector<qint32>& codes);

// Offers: the customer's active offers (every distinct offer of its product rows, then of its
// department rows; no cap); taking one offer away from a customer as one unit.
void loadActiveOffers(qint32 code, ListModel& list);
void removeCustomerOffer(qint32 code, qint32 idOfferta);
// Gives the card type to each customer (its ScontoClienti row, added when missing), as one unit.
void assignCardType(const std::vector<qint32>& codes, const QString& cardType);


// Banker's rounding to the cent, as the movement lists show sale prices.
platform::Currency roundToCentHalfEven(platform::Currency v);

// A customer's movements: the sold goods (ListaScarico, 26 columns, newest first) and the open
// hotel charges (LstSospeso, 7 columns, oldest first), with their totals.
struct CustomerMovements {
    platform::Currency soldTotal, openTotal;
};
void defineMovementColumns(ListModel& sold, ListModel& open);
// The goods sold to code, and the open items of the customer whose code the detail's code box
// shows (openCodeText: that box's text; a text that holds no number lists none, logged).
CustomerMovements loadCustomerMovements(qint32 code, const QString& openCodeText, ListModel& sold, ListModel& open);

// The customer code of the first movement with that serial or lot number that names a customer
// in memory, looked up in MovimentiScarico, MovimentiCarico, MovimentiCliente in that order. A
// source that cannot be read counts as no match; its error goes to unreadable when given.
std::optional<qint32> customerOfSerial(const QString& serial, const std::function<void(const AppError&)>& unreadable = {});

// The card's file name inside Files: the typed names with every character that could leave the
// folder or is not allowed in a file name replaced by "_".
QString registrationCardFileName(const QString& cognome, const QString& nome);
// Writes the guest registration card of the card as typed (the registration names, the guest
// cells) as a one-page PDF under <root>\Files (made when missing), readable by its owner only, and
// returns its path; empty when the user abandoned the file.
QString writeRegistrationCard(const CustomerCard& card);

// The company name of each listed customer that has an identity row becomes "Cognome Nome" of
// that row (a null part empty); one unit, so a failure leaves every name as it was.
void rebuildCompanyNames(const std::vector<qint32>& codes);

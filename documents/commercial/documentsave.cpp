#include "documents/commercial/documentsave.h"
#include "core/base/keywords.h"

#include "core/base/errorlog.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "platform/apperror.h"
#include "documents/commercial/documentnumbering.h"
#include "documents/commercial/hotelpostings.h"
#include "documents/commercial/stockeffects.h"
#include "hotel/charges.h"
#include "masterdata/stockledger.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace commercial {

QString saveRefusal(const CommercialDocument& doc, DocumentKind kind, const QString& number) {
    if (number.trimmed().isEmpty()) return QStringLiteral("Numero documento mancante.");
    if (numberHeldByOtherKind(number, kind))
        return QStringLiteral("Il numero ") + number + QStringLiteral(" è già assegnato a un documento di altro tipo.");
    try {
        return alreadyInvoicedRefusal([](const QString& sql, const QVariantList& values) { return DbPuntoCassa.scalar(sql, values); }, doc, kind,
                                      number);
    } catch (...) {
        // The save's own unit asks again and reports what failed.
        TracciaErrore(currentError(), QStringLiteral("FrmBollaMag"), QStringLiteral("SalvaFattura"));
        return QString();
    }
}

QString alreadyInvoicedRefusal(const ScalarRead& read, const CommercialDocument& doc, DocumentKind kind, const QString& number) {
    if (tabOf(kind) != DocumentTab::Invoice) return QString();
    const auto otherInvoice = [&](const QString& held) {
        return !held.isEmpty() && held != QLatin1String("0") && held != QLatin1String("-1") && held != number &&
               read(QStringLiteral("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?"), {held}).toInt() > 0;
    };
    if (doc.deliveryNote.toBeInvoiced) {
        const QString note = doc.deliveryNote.number;
        const QString held = read(QStringLiteral("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = ?"), {note}).toString().trimmed();
        if (otherInvoice(held))
            return translatePiece(QStringLiteral("Il DDT n° ")) + note + translatePiece(QStringLiteral(" è già fatturato con la fattura N° ")) + held;
    }
    const InvoiceHeader& h = doc.invoice;
    if (kind == DocumentKind::Invoice && !h.receiptCode.trimmed().isEmpty() && !h.receiptDay.trimmed().isEmpty()) {
        const QStringList kinds = storedKeywordForms(kindKeyword(DocumentKind::Invoice));
        // A daily closure gives the number again the same day: the receipt is also its fiscal day.
        // An invoice that does not know its receipt's fiscal day covers every receipt of the number
        // that day, and so does this one when it does not know its own.
        QString sql = QStringLiteral("SELECT Num_Fattura FROM ListaFatture WHERE NumOfferta = ? AND DataScontrino = ? AND Num_Fattura <> ? "
                                     "AND TipoFat IN (?, ?)");
        QVariantList values{h.receiptCode.trimmed(), h.receiptDay.trimmed(), number, kinds.first(), kinds.last()};
        if (h.receiptClosure) {
            sql += QStringLiteral(" AND (ChiusuraScontrino = ? OR ChiusuraScontrino IS NULL)");
            values << *h.receiptClosure;
        }
        const QString held = read(sql + QStringLiteral(" LIMIT 1"), values).toString().trimmed();
        if (!held.isEmpty())
            return translatePiece(QStringLiteral("Lo scontrino N° ")) + h.receiptCode.trimmed() + translatePiece(QStringLiteral(" del ")) +
                   h.receiptDay.trimmed() + translatePiece(QStringLiteral(" è già fatturato con la fattura N° ")) + held;
    }
    return QString();
}

bool saveCommercialDocument(CommercialDocument& shown, const DocumentSave& save, QString* why) {
    // A stored document shown and saved under another number (a credit note made from the invoice
    // on show) is a new document beside it: its rows are written afresh and move stock as new
    // rows; the stored one keeps its rows, its stock exits and the rows removed from it on screen.
    CommercialDocument source = shown;
    // A note shown to be invoiced is no such document: its rows pass to the invoice with their exits.
    if (!shown.loadedNumber.isEmpty() && shown.loadedNumber != save.number && (!shown.loadedTab || *shown.loadedTab == tabOf(save.kind))) {
        for (DocumentRow& r : source.rows) r.storedId = r.stockExitId = 0;
        source.removedRows.clear();
        source.loadedNumber.clear();
        source.loadedTab.reset();
    }
    const CommercialDocument& doc = source;
    CommercialDocument staged = source;
    int missingSerials = 0;
    try {
        using Attach = platform::UnitOfWork::Attach;
        const bool receipt = save.kind == DocumentKind::Receipt;
        std::optional<platform::UnitOfWork> unit;
        if (PrenotazioniPresenti && receipt)
            unit.emplace(DbPuntoCassa, std::initializer_list<Attach>{{&DbBar, saveunit::bar}, {&DbStoricoCassa, saveunit::storicoCassa},
                                                                     {&dbPrenotazioni, saveunit::prenotazioni}, {&DbContabilitaCassa, saveunit::contabilita}});
        else if (PrenotazioniPresenti)
            unit.emplace(DbPuntoCassa, std::initializer_list<Attach>{{&DbBar, saveunit::bar}, {&DbStoricoCassa, saveunit::storicoCassa},
                                                                     {&dbPrenotazioni, saveunit::prenotazioni}});
        else if (receipt)
            unit.emplace(DbPuntoCassa, std::initializer_list<Attach>{{&DbBar, saveunit::bar}, {&DbStoricoCassa, saveunit::storicoCassa},
                                                                     {&DbContabilitaCassa, saveunit::contabilita}});
        else
            unit.emplace(DbPuntoCassa, std::initializer_list<Attach>{{&DbBar, saveunit::bar}, {&DbStoricoCassa, saveunit::storicoCassa}});
        platform::UnitOfWork& uow = *unit;
        StockLedger ledger(uow, saveunit::bar);
        if (save.kind != DocumentKind::DeliveryNote && PrenotazioniPresenti) {
            RegistroMovimenticliente(uow, saveunit::prenotazioni, saveunit::storicoCassa, save.customer, kindWord(save.kind), save.number, doc.rows);
            // The room charges the document settles name it, as the room bill lists them settled.
            std::vector<qint32> charges;
            for (const DocumentRow& r : doc.rows)
                if (r.origin.source == RowOrigin::Source::HotelCharge && r.origin.chargeKey > 0) charges.push_back(r.origin.chargeKey);
            settleHotelCharges(uow, saveunit::prenotazioni, charges, {}, kindWord(save.kind), save.number, false);
        }
        if (save.rewritesAllRows) {
            giveBackStockExits(uow, ledger, saveunit::puntoCassa, save.number, save.kind);
            if (save.writer) save.writer(uow, staged);
            takeOutOfStock(ledger, doc);
        } else {
            if (save.writer) save.writer(uow, staged);
            // Stock and deletes follow the document as it was before this save stored its rows.
            EliminaRipristinaMovimentoFatDDT(uow, saveunit::puntoCassa, doc);
            AggiornaQtaMag(ledger, doc);
        }
        if (save.kind == DocumentKind::DeliveryNote) missingSerials = AggiornaTabMatricole(uow, saveunit::puntoCassa, doc);
        ledger.commit();
    } catch (...) {
        const AppError e = currentError();
        if (why) *why = e.description;
        TracciaErrore(e, QStringLiteral("FrmBollaMag"), QStringLiteral("salva documento"));
        return false;
    }
    staged.removedRows.clear();
    shown = std::move(staged);
    for (int i = 0; i < missingSerials; ++i) NewMsgBox(QStringLiteral("Matricola non risulta caricata!"), 0);
    return true;
}

QString invoicedNoteRefusal(const QString& invoice) {
    return translatePiece(QStringLiteral("Il DDT è già fatturato con la fattura N° ")) + invoice + QStringLiteral(": ") +
           translatePiece(QStringLiteral("eliminare prima la fattura."));
}

bool deleteCommercialDocument(const QString& number, bool deliveryNote, QString* why) {
    try {
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, saveunit::bar}});
        StockLedger ledger(uow, saveunit::bar);
        if (deliveryNote) {
            // The goods of an invoiced note left with its invoice: the invoice goes first.
            const QString held = uow.scalar(QStringLiteral("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = ?"), {number}).toString().trimmed();
            if (!held.isEmpty() && held != QLatin1String("0") && held != QLatin1String("-1") &&
                uow.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?"), {held}).toInt() > 0)
                throw AppError(ErrNo::DatabaseError, invoicedNoteRefusal(held));
            uow.exec(QStringLiteral("DELETE FROM ListaBolle WHERE Num_Bolla = ?"), {number});
            giveBackStockExits(uow, ledger, saveunit::puntoCassa, number, DocumentKind::DeliveryNote);
            uow.exec(QStringLiteral("DELETE FROM MovimentiBolle WHERE IdBolla = ?"), {number});
        } else {
            const QStringList invoiceWords = storedKeywordForms(exitKeyword(DocumentKind::Invoice));
            // An invoice made from a delivery note hands the note's goods back to it: their exits
            // return to the note, which is to be invoiced again; only the invoice's own rows come back.
            const QString note = uow.scalar(QStringLiteral("SELECT NumBolla FROM ListaFatture WHERE Num_Fattura = ?"), {number}).toString().trimmed();
            if (!note.isEmpty()) {
                QSqlQuery n = uow.query(QStringLiteral("SELECT Causale, Data_Reg FROM ListaBolle WHERE Num_Bolla = ? AND NumFattura = ?"), {note, number});
                if (n.next()) {
                    const QVariant noteCausal = n.value(0), noteDay = n.value(1);
                    n.finish();
                    // Every row of an invoice made from a note carries the note's causal, rows added
                    // to it by hand too: only as many exits as the note has rows, each of a note row's
                    // article and quantity, go back to the note; the others come back to stock below.
                    std::vector<std::pair<QString, double>> noteRows;
                    {
                        QSqlQuery r = uow.query(QStringLiteral("SELECT CodBarre, Quantità FROM MovimentiBolle WHERE IdBolla = ?"), {note});
                        while (r.next()) noteRows.emplace_back(r.value(0).toString(), r.value(1).toDouble());
                    }
                    QStringList handedBack;
                    {
                        QSqlQuery e = uow.query(QStringLiteral("SELECT ID, CodBarre, Quantità FROM MovimentiScarico "
                                                               "WHERE NumDocumento = ? AND TipoDocumento IN (?, ?) AND Causale = ? ORDER BY ID"),
                                                {number, invoiceWords.first(), invoiceWords.last(), QStringLiteral("Fatt. da DDT n°") + note});
                        while (e.next()) {
                            const auto match = std::find(noteRows.begin(), noteRows.end(), std::pair{e.value(1).toString(), e.value(2).toDouble()});
                            if (match == noteRows.end()) continue;
                            noteRows.erase(match);
                            handedBack << QString::number(e.value(0).toLongLong());
                        }
                    }
                    uow.exec(QStringLiteral("UPDATE MovimentiScarico SET NumDocumento = ?, TipoDocumento = ?, Stato = ?, Causale = ?, DataDocumento = ? "
                                            "WHERE ID IN (SELECT value FROM json_each(?))"),
                             {note, exitKeyword(DocumentKind::DeliveryNote), QStringLiteral("Uscita con DDT"), noteCausal, noteDay,
                              QStringLiteral("[") + handedBack.join(QLatin1Char(',')) + QStringLiteral("]")});
                    uow.exec(QStringLiteral("UPDATE ListaBolle SET NumFattura = '-1' WHERE Num_Bolla = ?"), {note});
                }
            }
            uow.exec(QStringLiteral("DELETE FROM ListaFatture WHERE Num_Fattura = ?"), {number});
            giveBackStockExits(uow, ledger, saveunit::puntoCassa, number, DocumentKind::Invoice);
            uow.exec(QStringLiteral("DELETE FROM MovimentiFattura WHERE IdFattura = ?"), {number});
        }
        ledger.commit();
    } catch (...) {
        const AppError e = currentError();
        if (why) *why = e.description;
        TracciaErrore(e, QStringLiteral("FrmBollaMag"), QStringLiteral("CmdElimina_Click"));
        return false;
    }
    return true;
}

}  // namespace commercial

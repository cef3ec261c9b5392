/*
 * Proposes the number for a new commercial document and checks candidates against the saved ones.
 * proposedNumber picks the routine for a kind, and the two checks query the list table that holds
 * that kind. A proposal reserves nothing by itself, so saveRefusal asks numberHeldByOtherKind
 * again when the document is saved.
 */
#include "documents/commercial/documentnumbering.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "warehouse/documentnumbers.h"

#include <QSqlQuery>

namespace commercial {

namespace {

const QString kForm = QStringLiteral("FrmBollaMag");

// A note's proposal: its counter plus one, stepped past the numbers of the shared space; nothing
// is written.
QString noteNumber(const char* counter, const QString& proc) {
    return steppedDocumentNumber(counter, "ListaFatture", "Num_Fattura", kForm, proc, false);
}

}  // namespace

QString CalcolaNumeroBolla() {
    // The last argument differs from the notes' because ProgressivoBolle already holds the next
    // number, while a note counter at 7 makes 8 the first candidate.
    return steppedDocumentNumber("ProgressivoBolle", "ListaBolle", "Num_Bolla", kForm, QStringLiteral("CalcolaNumeroBolla"), true);
}
QString CalcolaNumeroNC() { return noteNumber("ProgressivoNoteC", QStringLiteral("CalcolaNumeroN.C.")); }
QString CalcolaNumeroND() { return noteNumber("ProgressivoNoteD", QStringLiteral("CalcolaNumeroND")); }

QString proposedNumber(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::CreditNote: return CalcolaNumeroNC();
    case DocumentKind::DebitNote: return CalcolaNumeroND();
    case DocumentKind::DeliveryNote: return CalcolaNumeroBolla();
    case DocumentKind::Receipt: return CalcolaNumeroRicevuta();
    // Of the five kinds, only Invoice reaches the default.
    default: return CalcolaNumeroFattura();
    }
}

bool ControllaCodiceProgressivo(const QString& number, const QString& kind) {
    try {
        if (kind == QLatin1String("DDT"))
            return DbPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaBolle WHERE Num_Bolla = ?"), {number}).toInt() == 0;
        if (kind == parolaChiave(QStringLiteral("Fattura")))
            return DbPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaFatture WHERE Num_Fattura = ?"), {number}).toInt() == 0;
        if (kind == parolaChiave(QStringLiteral("Ricevuta")))
            return dbPrenotazioni.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaRicevute WHERE Num_Ricevuta = ?"), {number}).toInt() == 0;
    } catch (...) {
        TracciaErrore(currentError(), kForm, QStringLiteral("ControllaCodiceProgressivo"));
    }
    // A failed look-up and an unknown kind both end here, so the number counts as taken.
    return false;
}

bool numberHeldByOtherKind(const QString& number, DocumentKind kind) {
    if (tabOf(kind) != DocumentTab::Invoice) return false;
    try {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT TipoFat FROM ListaFatture WHERE Num_Fattura = ?"), {number});
        // A TipoFat that names no kind compares unequal to every kind and so counts as another
        // kind; an empty one reads as an invoice.
        while (q.next())
            if (storedInvoiceKind(q.value(0).toString()) != kind) return true;
        return false;
    } catch (...) {
        TracciaErrore(currentError(), kForm, QStringLiteral("ControllaCodiceProgressivo"));
        // An unchecked number counts as held, which makes saveRefusal stop the save.
        return true;
    }
}

}  // namespace commercial

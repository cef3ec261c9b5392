#include "service/wordletters.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "masterdata/customers.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/wordprocessor.h"
#include "printing/previewoutputs.h"

namespace {
const QString kObject = QStringLiteral("Mod.Funzioni");
const QString kProcedure = QStringLiteral("ApriFileWord");
const QString kTable = QStringLiteral("<Tabella Prodotti>");
}  // namespace

namespace {

// The line list "CassaCliente" of the customer account window, as it shows now; none while that
// window is not loaded (its list would be empty).
const ListModel* accountWindowLines() {
    Form* account = formregistry::find(QStringLiteral("CassaCliente"));
    const ListView* lines = account ? account->findChild<ListView*>(QStringLiteral("CassaCliente")) : nullptr;
    return lines ? &lines->model() : nullptr;
}

}  // namespace

std::function<const ListModel*()>& customerAccountLines() {
    static std::function<const ListModel*()> lines = accountWindowLines;
    return lines;
}

namespace {
const bool registered = registerStateReset([] { customerAccountLines() = accountWindowLines; });
}

QStringList accountLineTexts(const ListModel& lines) {
    QStringList out;
    for (const ListItem& row : lines.items())
        out << QStringList{row.SubItems(2), row.SubItems(1), row.SubItems(8), row.SubItems(3), row.SubItems(4)}.join(
                   QStringLiteral(" - ")) +
                   QStringLiteral("\r\n");
    return out;
}

QString filledLetter(QString text, const RecordClienteRam& c, const QStringList& productLines, const QDate& today) {
    const std::pair<const char*, QString> marks[] = {
        {"<Ragione Sociale>", c.Ragione_Sociale}, {"<Indirizzo>", c.Indirizzo}, {"<Indirizzo2>", c.Indirizzo2},
        {"<Città>", c.Citta},                     {"<Città2>", c.Città2},       {"<CAP>", c.Cap},
        {"<CAP2>", c.Cap2},                       {"<Codice Fiscale>", c.Cod_Fisc}, {"<Partita Iva>", c.P_IVA},
        {"<Data>", regionalShortDate(today)}};
    for (const auto& [mark, value] : marks) text.replace(QString::fromUtf8(mark), value);
    const qsizetype at = text.indexOf(kTable);
    text.remove(kTable);
    if (at >= 0) text = text.left(at) + QStringLiteral("\r\n") + productLines.join(QString()) + text.mid(at);
    return text;
}

bool ApriFileWord(const QString& modelPath, qint32 customerCode) {
    int index = 0;
    runStep(kObject, kProcedure, [&] { index = CercaCodClienteRam(customerCode); });
    if (index <= 0) return false;
    const RecordClienteRam customer = ClientiRam()[static_cast<size_t>(index)];
    QString model;
    runStep(kObject, kProcedure, [&] { model = platform::wordProcessor().readText(platform::localPath(modelPath)); });
    QStringList lines;
    runStep(kObject, kProcedure, [&] {
        const auto& source = customerAccountLines();
        if (const ListModel* list = source ? source() : nullptr) lines = accountLineTexts(*list);
    });
    const QString text = filledLetter(model, customer, lines, platform::now().date());
    const QString target = station().programFolder + QStringLiteral("\\ProvaOut.Doc");
    platform::TypedDocument doc;
    doc.text = text;
    doc.baseFormatting = true;
    if (runStep(kObject, kProcedure, [&] { writeWordOnBase(target, kProcedure, doc); }))
        runStep(kObject, kProcedure, [&] { openDocument(platform::localPath(target)); });
    return false;
}

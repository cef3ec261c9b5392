// The department editor's "Aliquote Iva": the lookup-table editor on the VAT rates.
#include "mainwindow/tableeditor.h"
#include "masterdata/departmenteditor.h"

namespace {

void openVatTable() {
    InsModTab(QStringLiteral("Tabella Aliquote Iva"), QStringLiteral("DbStoricoCassa"), QStringLiteral("TabellaCodiciIva"),
              QStringLiteral("IDCodiceIva"), QStringLiteral("RepartoMisuratore"), QStringLiteral("AliquotaIva"),
              QStringLiteral("Descrizione"), QStringLiteral("AliquotaIva"), QStringLiteral("Invisibile"),
              QStringLiteral("Intero"), QStringLiteral("Intero"), QStringLiteral("Stringa"), QStringLiteral("Codice"),
              QStringLiteral("Reparto Registratore Cassa"), QStringLiteral("Aliquota Iva"), QStringLiteral("Descrizione"));
}

// The constant exists for its side effect: the registration runs during static initialisation, so
// the department editor has its VAT table routine before any window opens. The comma operator
// drops the call's own result and yields true, and maybe_unused keeps the unread name from raising
// a warning.
[[maybe_unused]] const bool installed = (setVatTableEditor(&openVatTable), true);

}  // namespace

#pragma once
// The main window's launch of the lookup-table editor (InsModTab): one table of one database,
// up to four fields with their kinds and captions, the list ordered by one field.
//
//   InsModTab("Tabella Colori", "DbBar", "Colori", "IDTC", "NomeElemento", "Pos", "", "NomeElemento",
//             "Invisibile", "Stringa", "Stringa", "", "Id Colore", "Nome Elemento", "Posizione", "");
//
// The editor window (InsModTabelle) is reached through TableEditorWindow and opens with the names
// as given; its list stays empty for a database word it does not know, and for a table or column
// that is no name or that the database lacks (logged by the list loading).
#include <QString>
#include <array>
#include <functional>

// What the editor is loaded with before it is shown.
struct TableEditorSetup {
    QString TitoloTabella;                    // the title as the caller gave it
    QString TxtTitolo;                        // translated title
    QString TxtNomeDB;                        // "dbZorid", "DbBar", "DbPuntoCassa", "DbStoricoCassa", "dbPrenotazioni"
    QString TxtNomeTabella;
    std::array<QString, 4> TxtModCampo;       // field kinds as given
    std::array<QString, 4> TxtNomeCampo;      // field names; an unnamed field stays empty
    std::array<QString, 4> LblCampo1;         // translated captions
    std::array<QString, 4> headers;           // column headers of ListaTabella, untranslated
    QString TxtNumColonne;                    // the field count as text
    QString TxtOrdLista;
    QString widthSection;                     // Liste.ini section of the list: "InsModTab" + table
};

// The editor window; shown modally, returns when it is closed.
class TableEditorWindow {
public:
    virtual ~TableEditorWindow() = default;
    virtual void showModal(const TableEditorSetup& setup) = 0;
};
// The window in use: the program's editor InsModTabelle unless a test puts another in its place
// (a window that gives nullptr logs every launch, error 68).
std::function<TableEditorWindow*()>& tableEditorWindow();

// Returns whether the editor was shown.
bool InsModTab(const QString& TitoloTabella, const QString& NomeDb, const QString& NomeTabella,
               const QString& sNomeCampo1, const QString& sNomeCampo2, const QString& sNomeCampo3,
               const QString& sNomeCampo4, const QString& sNomeCampoOrdLista, const QString& sTipoCampo1,
               const QString& sTipoCampo2, const QString& sTipoCampo3, const QString& sTipoCampo4,
               const QString& sDescrizio1, const QString& sDescrizio2, const QString& sDescrizio3,
               const QString& sDescrizio4);

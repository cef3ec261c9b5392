#pragma once
// FrmCreaMenu: composes fixed menus ("Gestione Menù") and customer quotes ("Preventivi", opened by
// the table plan) from the dishes by category, and keeps them in Menu / PortateMenu. A save
// rewrites a menu's rows in one transaction; the rows read back in written order (PortateMenu.ID).
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "platform/currency.h"

#include <QString>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A row of the composed list: dish, category heading (code "0") or blank row (code "0").
struct ComposedRow {
    QString descrizione, qta, prezzo, totale, codice;
    bool operator==(const ComposedRow&) const = default;
};

// Quantity times unit price as typed, cut (not rounded) to the cent; nullopt when either is no number.
std::optional<platform::Currency> menuLineTotal(const QString& qty, const QString& price);
// Writes the menu (new when code is not a stored Cod_Menu) and all its rows in one transaction;
// the menu's code. AppError when anything fails (nothing is then written).
qint64 saveComposedMenu(const QString& code, const QString& name, const QString& kind, std::vector<ComposedRow> rows);
// The rows of a saved menu in written order, as the composed list shows them.
std::vector<ComposedRow> loadComposedMenu(qint64 code);
// Deletes a saved menu and its rows in one transaction; a code that is no stored key deletes nothing.
void deleteComposedMenu(const QString& code);

class FrmCreaMenu : public Form {
    Q_OBJECT
public:
    FrmCreaMenu();

    void CaricaMenù();
    // CaricaMenù by name for the openers (the meta system takes ASCII names only).
    Q_INVOKABLE void CaricaMenu() { CaricaMenù(); }

    QLabel *lblStoricoMenù, *LblListaProdotti, *LblNomeMenù, *LblTotale;
    QLabel* ImgHelp;  // opens the window's manual
    ListView *ListaMenu, *ListaProdotti, *ListaPortateMenù, *ListaTabelle;
    ControlArray<QPushButton> cmdGenere{this, QStringLiteral("cmdGenere")};
    ControlArray<QLabel> LblNomePreventivo{this, QStringLiteral("LblNomePreventivo")};
    QPushButton *CmdIndietro, *CmdAvanti;
    QPushButton *CmdInserimento, *CmdElimina, *CmdSalva, *StampaMagazzino, *CmdUscita, *CmdTabelle;
    QGroupBox *FrQtaPrezzo, *FrTabelle, *FrInputName;
    QLineEdit *TxtQta, *TxtPrezzo, *TxtNomeMenù, *TxtFormChiamante, *TxtCodMenù;
    QPushButton *CmdOkQtaPrezzo, *CmdAnnullaQtaPrezzo, *CmdChiudiTabelle, *CmdConfermaNome, *cmdAnnulla;

    int PaginaGeneri = 1;
    int NumeroGeneri = 0;
    int IndiceGenere = 0;

    void CaricaGeneri(int page);
    void CmdAvanti_Click();
    void CmdIndietro_Click();
    void cmdGenere_Click(int index);
    void ListaProdotti_Click();
    void CmdOkQtaPrezzo_Click();
    void CalcoloTotale();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void CmdInserimento_Click();
    void CmdConfermaNome_Click();
    void CmdSalva_Click();
    void ListaMenu_Click();
    void ListaPortateMenù_Click();
    void CmdElimina_Click();
    void StampaMagazzino_Click();
    void CmdUscita_Click();

protected:
    void ClickPulsante(int index) override;
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct StoredWidths {
        ListView* list;
        qint16 columns;
        QString section;
    };
    std::vector<StoredWidths> storedWidths() const;
    void drawSaveAndPrint(bool usable);
    bool quoteMode() const;
    void showPanel(QGroupBox* panel);  // the panels share one place: one shows at a time
    QString kindWord() const;
    void setComposed(const std::vector<ComposedRow>& rows);
    std::vector<ComposedRow> composed() const;
    void addComposed(const ComposedRow& r, int position = 0);  // 0: at the end
    // The dish picked, with its category and code taken at the pick.
    struct Pick {
        QString name, code, category;
    };
    std::optional<Pick> pick_;
    QString listedCategory_;  // the category whose dishes the dish list shows
};

// The order window's product search panel: the dishes of the restaurant menu (the stock items of
// warehouse 100 in the in-memory product table) narrowed by the quick search, one tap to order
// one; and the warehouse choice of the dish pages.
#include "restaurant/orders/orderwindow.h"

#include "core/base/saleline.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/skinelements.h"
#include "core/forms/listview.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/base/settingrules.h"
#include "restaurant/orders/orderrows.h"
#include "warehouse/warehouses.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

constexpr qint32 kMenuWarehouse = 100;

// A found dish as a new row of the order: one portion at its price, not weighed, never summed into
// another row. It carries the dish's code, identity and category as a tapped dish does, so the
// kitchen routing finds its production centre, and the print marker the window holds.
void appendFoundRow(ListModel& rows, const QString& code, const QString& name, const platform::Currency& price, const QString& state,
                    const QString& category, bool printActive) {
    ListItem& row = rows.add(code);
    row.setSubItems(col::Qta, QStringLiteral("1"));
    row.setSubItems(col::Descrizione, name);
    row.setSubItems(col::Totale, amountDisplay(price));
    row.setSubItems(col::PrezzoUnitario, amountDisplay(price));
    setLineFigures(row, 1, price.rounded(2), price.rounded(2));
    row.setSubItems(col::Peso, QStringLiteral("0"));
    row.setSubItems(col::Stato, state);
    row.setSubItems(col::IdPiatto, code + QStringLiteral("0000"));
    row.setSubItems(col::CodPiatto, code);
    row.setSubItems(col::Genere, category);
    const QString marker = printActive ? kPrints : kNoPrint;
    row.setSubItems(col::Note, marker);
    row.setSubItems(col::Stampato, marker);
    if (!printActive) row.cellForeColor[1] = row.cellForeColor[2] = RGB(0, 0, 255);
    rows.changed();
}

}  // namespace

void OrderForm::CmdCerca_Click() {
    const QString procedure = QStringLiteral("CmdCerca_Click");
    guard(procedure, [&] { bloccasbloccaelementiform(0); });
    guard(procedure, [&] { placeSearchPanel(); });
    guard(procedure, [&] {
        setTwipsGeometry(ShapeRiquadro, 0, 0, twipsGeometry(FrameCercaProdotti).width, twipsGeometry(FrameCercaProdotti).height);
        ShapeRiquadro->show();
        ShapeRiquadro->lower();
    });
    guard(procedure, [&] { CaricaSfondoPannello(FrameCercaProdotti, ImgSfondoFrRicerca); });
    guard(procedure, [&] {
        QString section;
        LeggiLarghezzaCampiLista(found_, 4, section, found_);
        if (!layout1024()) found_.column(1).Width = 0;  // the dish's code is not shown
    });
    guard(procedure, [&] {
        CaricaComboListe(CmbCampiRicerca[0], found_, 2, 4, 0, FrRicercaVeloce, TxtRicerca, CmdCercaLista[0], false, CmdSelTutti[0], true,
                         CmdStampaLista[0]);
    });
    guard(procedure, [&] {
        FrameCercaProdotti->show();
        FrameCercaProdotti->raise();
        // A new search: the letters typed at the last opening and the list it kept go with the box.
        found_.search = ListSearchState{};
        TxtRicerca->clear();
        TxtRicerca->setFocus();
        found_.clear();
    });
    // The small screen lists the dishes of the menu archive that have a category.
    if (!layout1024()) {
        guard(procedure, [&] {
            LightDatabases dbs;
            std::vector<ListItem> rows;
            QSqlQuery q = dbZorid.query(QStringLiteral(
                "SELECT CodPiatto, nomeitaliano, CostoMenu, TipoPiatto FROM TabellaPiatti WHERE TipoPiatto IS NOT NULL ORDER BY NomeAbb"));
            while (q.next()) {
                ListItem row;
                row.Text = q.value(0).toString();
                row.setSubItems(1, q.value(1).toString());
                row.setSubItems(2, amountRegionalText(centsFromStored(q.value(2))));  // plain, in the station's number form
                row.setSubItems(3, q.value(3).toString());
                rows.push_back(std::move(row));
            }
            found_.setItems(std::move(rows));
        });
        return;
    }
    guard(procedure, [&] {
        std::vector<ListItem> rows;
        for (const MenuStockItem& item : orderWindowServices().menuStock()) {
            if (item.warehouse != kMenuWarehouse) continue;
            ListItem row;
            row.Text = item.dishCode;
            row.setSubItems(1, item.description);
            row.setSubItems(2, amountDisplay(item.price));
            row.setSubItems(3, item.category);
            rows.push_back(std::move(row));
        }
        found_.setItems(std::move(rows));
    });
}

void OrderForm::TxtRicerca_MouseDown() {
    if (!interfaceSettings().TastieraVirtualeAttiva) return;
    guard(QStringLiteral("TxtRicerca_MouseDown"), [&] {
        int mode = 3;
        frmTastiera& keyboard = form<frmTastiera>();
        keyboard.AbilitaDisabilita(mode, this, QStringLiteral("TxtRicerca"), false);
        keyboard.Show(vbModal);
        found_.search.TestoCerca = TxtRicerca->text();
        CercaLista(CmbCampiRicerca[0], TxtRicerca, found_, 0);
    });
}

void OrderForm::TxtComandaAsporto_MouseDown() {
    guard(QStringLiteral("TxtComandaAsporto_MouseDown"), [&] {
        int mode = 3;
        frmTastiera& keyboard = form<frmTastiera>();
        keyboard.AbilitaDisabilita(mode, this, QStringLiteral("TxtComandaAsporto"), false);
        keyboard.Show(vbModal);
    });
}

void OrderForm::TxtRicerca_Change() {
    if (!interfaceSettings().TastieraVirtualeAttiva && found_.search.TestoCerca.isEmpty() && !TxtRicerca->text().isEmpty() && !typingSearch_)
        TxtRicerca->clear();
}

void OrderForm::LstCercaProd_Click() {
    const QString procedure = QStringLiteral("LstCercaProd_Click");
    const int selected = found_.selectedIndex();
    if (selected < 1) return;
    const QString code = found_.item(selected).Text;
    if (code.trimmed().isEmpty()) return;
    guard(procedure, [&] { bloccasbloccaelementiform(1); });
    if (!layout1024()) {
        addFoundDish(code);
        return;
    }
    guard(procedure, [&] {
        for (const MenuStockItem& item : orderWindowServices().menuStock()) {
            if (item.warehouse != kMenuWarehouse || item.dishCode != code) continue;
            appendFoundRow(rows_, code, item.description, item.price, kRowNew, item.category, StampaAttiva);
            makeCurrentRow(rows_.count());
            break;
        }
    });
    guard(procedure, [&] { FrameCercaProdotti->hide(); });
    CalcolaTotali();
}

// The small screen: the dish read by its code, shown on its pages and ordered; a dish gone from
// the archive only closes the search.
void OrderForm::addFoundDish(const QString& code) {
    const QString procedure = QStringLiteral("LstCercaProd_Click");
    QString name, category;
    platform::Currency price;
    bool found = false;
    guard(procedure, [&] {
        LightDatabases dbs;
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NomeAbb, CostoMenu, TipoPiatto FROM TabellaPiatti WHERE CodPiatto = ?"), {code});
        if (!q.next()) return;
        found = true;
        name = q.value(0).toString();
        price = centsFromStored(q.value(1));
        category = q.value(2).toString();
    });
    if (found) {
        VisPagPortata(name, category);
        guard(procedure, [&] {
            appendFoundRow(rows_, code, name, price, QStringLiteral("NEW"), category, StampaAttiva);
            makeCurrentRow(rows_.count());
        });
    }
    guard(procedure, [&] { FrameCercaProdotti->hide(); });
    CalcolaTotali();
}

void OrderForm::CmdFrmCercaProd_Click() {
    FrameCercaProdotti->hide();
    bloccasbloccaelementiform(1);
}

void OrderForm::CbMagazzino_Click() {
    guard(QStringLiteral("CbMagazzino_Click"), [&] {
        const QString id = QString::number(CercaNomeMagazzino(CbMagazzino->currentText()));
        TxtIdMagazzino->setText(id);
        ScriviIni(settings::filePath(settings::File::StationSetUp), "TipoMagazzino", "OrdiniRistorante", id);
    });
}

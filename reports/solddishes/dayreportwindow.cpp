/*
 * Shows what the restaurant has sold today: a list of dishes and four figures beside it. The
 * constructor only builds empty controls; Form_Load asks dayReportFigures once and fills labels
 * and list from that single result, so they describe the same moment. Nothing reads again while
 * the window is open, so newer figures need another load.
 */
#include "reports/solddishes/dayreportwindow.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "platform/clock.h"
#include "restaurant/reports/dayreport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

const QString kObject = QStringLiteral("frmRapportoVenduto");
const WinColor kSoldLineColour(65280);  // green

// The initialiser is run for its side effect, entering the window under kObject; the flag itself
// carries no information.
const bool registered = [] {
    registerFormFactory(kObject, [] { return &form<frmRapportoVenduto>(); });
    return true;
}();

}  // namespace

frmRapportoVenduto::frmRapportoVenduto() {
    setCaption(QStringLiteral("Statistiche"));
    setClientTwips(this, 11700, 8400);  // fits the 800x600 screens too
    flg10Portate = namedControl<ListView>(this, "flg10Portate");
    setTwipsGeometry(flg10Portate, 120, 120, 6600, 8160);
    flg10Portate->model().addColumn(QStringLiteral("Quantità"), 800, 2);
    flg10Portate->model().addColumn(QStringLiteral("Descrizione"), 5000, 2);
    auto* frame = namedControl<QGroupBox>(this, "Frame1", QStringLiteral("Totali"));
    setTwipsGeometry(frame, 6840, 120, 4740, 3000);
    const char* captions[] = {"Piatti Serviti", "Coperti serviti", "Tavoli Aperti", "Coperti"};
    // Holds the addresses of the member pointers, so the loop can store each new label in its
    // member. captions, cells and names are read with the same r and must keep the same order.
    QLabel** cells[] = {&LblTotPiattiServiti, &LblTotCopertiServiti, &lblTavoliAperti, &LblCopertiAperti};
    const char* names[] = {"LblTotPiattiServiti", "LblTotCopertiServiti", "lblTavoliAperti", "LblCopertiAperti"};
    for (int r = 0; r < 4; ++r) {
        auto* caption = namedControl<QLabel>(frame, QStringLiteral("Label") + QString::number(r + 1), QString::fromUtf8(captions[r]));
        // Rows are 620 twips apart. The last one (r = 3) starts at 2220 and ends at 2640, inside
        // the frame's height of 3000; a fifth would end at 3260 and be cut off.
        setTwipsGeometry(caption, 120, 360 + 620 * r, 2600, 420);
        *cells[r] = namedControl<QLabel>(frame, QString::fromLatin1(names[r]));
        setTwipsGeometry(*cells[r], 2800, 360 + 620 * r, 1800, 420);
        (*cells[r])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    CmdChiudi = namedControl<QPushButton>(this, "CmdChiudi", QStringLiteral("&Chiudi"));
    setTwipsGeometry(CmdChiudi, 9780, 7500, 1800, 780);
    makeTouchKey(CmdChiudi);
    centerWindow(this);
    connect(CmdChiudi, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmRapportoVenduto::Form_Load() {
    const QDate today = platform::now().date();
    // The caption keeps its own words on every station: it is set as it stands, never looked up.
    setWindowTitle(QStringLiteral("Storico Portate del giorno: ") + ConvertData(today));
    // Declared outside the guarded step because the labels and the list both need it.
    DayReportFigures f;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back however Form_Load ends, an exception included. It follows directly on
    // the override, so each override has exactly one restore.
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    guard(QStringLiteral("RecuperoDatiStorico"), [&] { f = dayReportFigures(today); });
    LblTotPiattiServiti->setText(QString::number(f.dishesServed));
    LblTotCopertiServiti->setText(QString::number(f.coversServed));
    lblTavoliAperti->setText(QString::number(f.openTables));
    LblCopertiAperti->setText(QString::number(f.coversAtOpenTables));
    guard(QStringLiteral("ElaboraVendite"), [&] {
        ListModel& m = flg10Portate->model();
        // The headings are translated again at every load. Columns count from 1, while sub-item 1
        // is already the second column: the quantity is the item's own text and the description
        // its sub-item 1.
        m.column(1).Text = Traduci(QStringLiteral("Quantità"));
        m.column(2).Text = Traduci(QStringLiteral("Descrizione"));
        m.clear();
        // The day's lines in green, then empty rows up to six more than the day has lines.
        for (const SoldLine& l : f.lines) {
            // A line without a description gets no row, yet still counts in the filling below.
            // With 10 lines, 2 of them nameless, 8 green rows are followed by 8 empty ones, 16 in
            // all; a day without lines shows 6 empty rows.
            if (l.description.isEmpty()) continue;
            ListItem& it = m.add(QString::number(l.quantity));
            it.setSubItems(1, l.description);
            it.ForeColor = kSoldLineColour;
        }
        while (m.count() < static_cast<int>(f.lines.size()) + 6) m.add(QString()).setSubItems(1, QString());
        flg10Portate->refresh();
    });
}

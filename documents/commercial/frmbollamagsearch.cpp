// FrmBollaMag: the side lists' heading, their quick-search panels (column, search box, search
// and print keys) and the printing of a list.
#include "core/base/errorlog.h"
#include "core/forms/paintnow.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listsearch.h"
#include "core/settings/stationsettings.h"
#include "documents/commercial/editorcontrols.h"
#include "documents/commercial/frmbollamag.h"
#include "platform/clock.h"
#include "printing/previewloader.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace ui = commercial::editor;

namespace {

// One quick-search panel: the element of FrListeInserimento it lies in and where, its element of
// FrRicercaVeloce, the columns its combo offers and the one it starts on, and what it prints
// (no subtitle: it prints nothing). In the order the load lays them out.
struct Panel {
    int panel, listFrame, top, searchFrame;
    qint16 columns, defaultColumn, printed;
    const char* subtitle;
};
constexpr Panel kPanels[] = {
    {0, 6, 1260, 7, 9, 2, 9, "Stampa Lista Prodotti"},
    {3, 7, 780, 0, 9, 2, 9, "Stampa Scheda Clienti"},
    {1, 2, 300, 8, 7, 3, 7, "Stampa Lista Fatture"},
    {8, 1, 300, 5, 6, 3, 6, "Stampa tutti DDT"},
    {4, 0, 300, 1, 6, 3, 6, "Stampa Lista DDT"},
    {7, 5, 300, 4, 8, 3, 8, "Stampa Offerte salvate"},
    {5, 4, 300, 2, 9, 2, 10, "Stampa Lista Ordini"},
    {9, 9, 300, 9, 4, 4, 4, "Stampa Lista Scontrini"},
    {6, 8, 300, 3, 5, 2, 5, "Stampa ordini fornitore"},
    {10, 10, 300, 10, 10, 3, 0, nullptr},
};
constexpr int kPanelHeight = 550, kPanelGap = 60;

const Panel* panelOf(int panel) {
    for (const Panel& p : kPanels)
        if (p.panel == panel) return &p;
    return nullptr;
}

// The heading of each side tab; none where the heading stays as it was.
const char* const kTabHeadings[] = {"Storico Fatture",          "Storico dei DDT da Fatturare", "Storico dei DDT", "Storico Scontrini",
                                    "Ordini attivi dei Clienti", "Ordini attivi dei Fornitori",  "Prodotti in Magazzino",
                                    "Scheda Clienti",            "Storico Offerte",              nullptr,           nullptr};

}  // namespace

ListView* FrmBollaMag::quickSearchList(int panel) const {
    switch (panel) {
    case 0: return LstProdotti;
    case 1: return ListaFatture;
    case 3: return SchedeCliente;
    case 4: return ListaBolle.at(1);
    case 5: return ListaOrdini;
    case 6: return ListaOrdiniFornitori;
    case 7: return ListOfferteSalvate;
    case 8: return ListaBolle.at(0);
    case 9: return LstScontrini;
    case 10: return LstConsumiDaPagare;
    default: return nullptr;
    }
}

void FrmBollaMag::buildQuickSearch() {
    LblProdotti = named(ui::label(this, QStringLiteral("Lista prodotti in Magazzino"), 9540, 5100, 5580), "LblProdotti");
    LblProdotti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const Panel& p : kPanels) {
        QGroupBox* frame = FrListeInserimento.at(p.listFrame);
        auto* box = FrRicercaVeloce.place(p.searchFrame, new QGroupBox(QStringLiteral("   Campo Ricerca        Testo Ricerca   ")));
        box->setParent(frame);
        setTwipsGeometry(box, 60, p.top, 4640, kPanelHeight);
        auto* column = CmbCampiRicerca.place(p.panel, new QComboBox);
        column->setParent(box);
        auto* text = TextCerca.place(p.panel, new QLineEdit);
        text->setParent(box);
        setFieldKeyboardMode(text, 3);  // a touch station has no keyboard
        auto* search = CmdCercaLista.place(p.panel, new QPushButton(QStringLiteral("Cerca")));
        search->setParent(box);
        QPushButton* print = nullptr;
        if (p.subtitle) {
            print = CmdStampaLista.place(p.panel, new QPushButton(QStringLiteral("Stampa")));
            print->setParent(box);
        }
        pictureQuickSearchKeys(search, nullptr, print);
        // The list takes the room under its panel.
        ListView* list = quickSearchList(p.panel);
        const TwipsRect was = twipsGeometry(list);
        const int listTop = p.top + kPanelHeight + kPanelGap;
        setTwipsGeometry(list, was.left, listTop, was.width, was.top + was.height - listTop);

        const int index = p.panel;
        connect(column, QOverload<int>::of(&QComboBox::activated), this, [this, index](int) { CmbCampiRicerca_Click(index); });
        connect(text, &QLineEdit::textChanged, this, [this, index] { TextCerca_Change(index); });
        connectListSearch(column, text, search, list->model());
        if (print) connect(print, &QPushButton::clicked, this, [this, index] { CmdStampaLista_Click(index); });
    }

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    setTwipsGeometry(CaricamentoInCorso, 5400, 3480, 3900, 1260);
    ui::label(CaricamentoInCorso, QStringLiteral("Caricamento in corso..."), 120, 360, 3660)->setAlignment(Qt::AlignCenter);
    auto* progress = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    progress->setTextVisible(false);
    setTwipsGeometry(progress, 120, 780, 3660, 300);
    CaricamentoInCorso->hide();
}

void FrmBollaMag::layOutQuickSearch() {
    for (const Panel& p : kPanels) {
        // The cash-desk receipts' panel belongs to a station with a fiscal printer.
        if (p.panel == 9 && !fiscalDevice().fiscalPrinter()) continue;
        ListView* list = quickSearchList(p.panel);
        runStep(name(), QStringLiteral("Form_Load"), [&] {
            CaricaComboListe(CmbCampiRicerca.at(p.panel), list->model(), p.defaultColumn, p.columns, p.panel, FrRicercaVeloce.at(p.searchFrame),
                             TextCerca.at(p.panel), CmdCercaLista.at(p.panel), false, nullptr, p.subtitle != nullptr,
                             CmdStampaLista.find(p.panel));
            setTwipsHeight(CmbCampiRicerca.at(p.panel), 315);
        });
    }
}

void FrmBollaMag::SSTab2_Click(int tab) {
    if (tab >= 0 && tab < int(std::size(kTabHeadings)) && kTabHeadings[tab]) LblProdotti->setText(Traduci(QString::fromUtf8(kTabHeadings[tab])));
    if (tab == 10) CaricaConsumi();
    if (keysDrawn_)
        runStep(name(), QStringLiteral("SSTab2_Click"), [&] { DisegnaTasto(CmdElimina, 3, QStringLiteral("Blu"), tab >= 0 && tab <= 2 ? 1 : 2, this, 0); });
}

void FrmBollaMag::CmbCampiRicerca_Click(int panel) {
    runStep(name(), QStringLiteral("CmbCampiRicerca_Click"), [&] {
        ListView* list = quickSearchList(panel);
        if (!list) return;
        ListModel& m = list->model();
        // A hidden column chosen for the search is shown.
        if (panel <= 8) widenSearchColumn(m, CmbCampiRicerca.at(panel)->currentIndex() + 1);
        restartQuickSearch(m, TextCerca.at(panel));
    });
}

void FrmBollaMag::TextCerca_Change(int panel) {
    // Only typed text searches: a text pasted or left over with no search under way goes.
    ListView* list = quickSearchList(panel);
    QLineEdit* box = TextCerca.find(panel);
    if (list && box && list->model().search.TestoCerca.isEmpty() && !box->text().isEmpty()) box->clear();
}

void FrmBollaMag::CmdStampaLista_Click(int panel) {
    const Panel* p = panelOf(panel);
    ListView* list = quickSearchList(panel);
    if (!p || !p->subtitle || !list) return;
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();
    paintNow();
    runStep(name(), QStringLiteral("CmdStampaLista_Click"), [&] {
        QString title = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::now().date());
        QString subtitle = QString::fromUtf8(p->subtitle);
        qint32 customer = 0;
        StampaLista(list->model(), title, subtitle, p->printed, 0, 0, 0, QString(), customer);
    });
    CaricamentoInCorso->hide();
}

// A list filled again: a quick search begun over its old rows ends, so that its saved copy never
// comes back over the new rows.
void FrmBollaMag::listReloaded(ListView* list) {
    for (const Panel& p : kPanels) {
        if (quickSearchList(p.panel) != list) continue;
        endQuickSearch(list->model(), TextCerca.find(p.panel));
    }
}

#include "warehouse/serialregister.h"

#include "core/dialogs/askingstep.h"

#include "core/base/stationstate.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/comboentries.h"
#include "core/forms/formresize.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "warehouse/functionmenu.h"
#include "warehouse/tableeditor.h"
#include "warehouse/warehouseneighbours.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString dateCell(const QVariant& v) {
    if (v.isNull()) return QString();
    const QDateTime d = platform::dateTimeValue(v);
    return d.isValid() ? regionalShortDate(d.date()) : v.toString();
}

QString shortYear(const QString& cell) {
    const QDate d = regionalDate(cell);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : cell;
}

template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

ListView* productView(QWidget* parent, const char* name, bool registered) {
    auto* v = named(new ListView(parent), name);
    ListModel& m = v->model();
    m.Name = QLatin1String(name);
    m.addColumn(registered ? QStringLiteral("CodBarre") : QStringLiteral("Cod.Barre"), 1300);
    m.addColumn(QStringLiteral("Descrizione"), 2800);
    m.addColumn(registered ? QStringLiteral("QtaMag") : QStringLiteral("Qta"), 800, 1);
    m.addColumn(registered ? QStringLiteral("CodFornitore") : QStringLiteral("Cod.Fornitore"), 0);
    m.addColumn(QStringLiteral("Fornitore"), 1500);
    m.addColumn(QStringLiteral("Prezzo"), 900, 1);
    m.addColumn(QStringLiteral("UM"), 500);
    m.addColumn(QStringLiteral("Giac."), 800);
    m.addColumn(QStringLiteral("Costo"), 900);
    return v;
}

// The serial handed back by the pick under way (kept here: the window is gone once it returns).
std::optional<QString>& pickResult() {
    static std::optional<QString> value;
    return value;
}

const QString kSelectRow =
    QStringLiteral("SELECT COALESCE(IdMatricola, ID), NomeModello, Matricola, DataCarico, Cliente, Num_Fattura, NoteC, DataProv, "
                   "DataAcq, DataReso, Stato, Data_Fattura, Num_Bolla, Data_Bolla FROM TabMatricole");

}  // namespace

namespace {

// The states the state filter offers after its blank entry, as stored: the keywords, the same in
// every language.
const char* const kStates[] = {"Carico", "Scheda Cliente", "Fattura Cliente", "DDT Fornitore", "DDT Cliente"};

// A state of the filter as stored (its keyword, or an older row's station word, as written) in
// the station's word; any other state (an older delivery note's causal) as stored.
QString shownState(const QString& stored) {
    const QString keyword = storedExactly(stored);
    for (const char* state : kStates)
        if (keyword == QLatin1String(state)) return stationKindWord(keyword);
    return stored;
}

}  // namespace

std::vector<QStringList> loadSerials(const SerialSearch& s) {
    QStringList where;
    QVariantList params;
    const QString model = s.descrizione.trimmed();
    if (!model.isEmpty()) {
        where << QStringLiteral("UPPER(SUBSTR(NomeModello, 1, ?)) = ?");
        params << model.size() << model.toUpper();
    }
    const QString customer = s.cliente.trimmed().toUpper();
    if (!customer.isEmpty()) {
        where << QStringLiteral("UPPER(TRIM(Cliente)) = ?");
        params << customer;
    }
    if (!s.matricola.isEmpty()) {
        where << QStringLiteral("Matricola = ? COLLATE BINARY");
        params << s.matricola;
    }
    if (!s.stato.trimmed().isEmpty()) {
        // A state naming a kept keyword ("Carico") finds the keyword and the station's word of
        // older rows; any other state as typed.
        const QVariantList forms = kindSearchValues(s.stato);
        where << QStringLiteral("Stato COLLATE BINARY IN (%1)").arg(QStringList(forms.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        params << forms;
    }
    QString sql = kSelectRow;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY Matricola");
    const QString supplier = s.fornitore.trimmed();
    QSet<QString> supplied;  // the supplier's models
    if (!supplier.isEmpty())
        for (const StockProductView& p : warehouseProducts())
            if (p.Fornitore == supplier) supplied.insert(p.Descrizione);
    std::vector<QStringList> rows;
    QSqlQuery q = DbPuntoCassa.query(sql, params);
    while (q.next()) {
        if (!supplier.isEmpty() && !supplied.contains(text(q.value(1)))) continue;
        QStringList cells;
        for (int c = 0; c < 14; ++c) {
            const bool date = c == 3 || c == 7 || c == 8 || c == 9 || c == 11 || c == 13;
            cells << (date ? dateCell(q.value(c)) : c == 10 ? shownState(text(q.value(c))) : text(q.value(c)));
        }
        rows.push_back(cells);
    }
    return rows;
}

bool saveSerial(const QString& matricola, const SerialEdit& e) {
    platform::UnitOfWork uow(DbPuntoCassa);
    const QVariant rowid = uow.scalar(QStringLiteral("SELECT rowid FROM TabMatricole WHERE TRIM(Matricola) = ? ORDER BY rowid"),
                                      {matricola.trimmed()});
    if (!rowid.isValid()) return false;
    QStringList sets{QStringLiteral("Cliente = ?"), QStringLiteral("NomeModello = ?"), QStringLiteral("NoteC = ?"),
                     QStringLiteral("Num_Fattura = ?"), QStringLiteral("Num_Bolla = ?")};
    QVariantList params{e.Cliente, e.NomeModello, e.NoteC, e.Num_Fattura, e.Num_Bolla};
    const std::pair<const char*, const QString*> dates[] = {{"DataProv", &e.DataProv},         {"DataAcq", &e.DataAcq},
                                                            {"DataReso", &e.DataReso},         {"Data_Fattura", &e.Data_Fattura},
                                                            {"Data_Bolla", &e.Data_Bolla}};
    for (const auto& [column, value] : dates) {
        const QDate d = regionalDate(*value);
        if (!d.isValid()) continue;
        sets << QLatin1String(column) + QStringLiteral(" = ?");
        params << d;
    }
    params << rowid;
    uow.exec(QStringLiteral("UPDATE TabMatricole SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"), params);
    uow.commit();
    return true;
}

int deleteSerial(const QString& matricola) {
    return DbPuntoCassa.exec(QStringLiteral("DELETE FROM TabMatricole WHERE TRIM(Matricola) = ?"), {matricola.trimmed()});
}

A4ListPrint serialListPrint(const ListModel& list, const QString& fornitore, const QString& matricola, const QString& cliente) {
    A4ListPrint p;
    p.title = QStringLiteral("Stampa del ") + regionalShortDate(platform::now().date()) +
              QStringLiteral("     LISTA MATRICOLE DEI PRODOTTI");
    p.selection = Traduci(QStringLiteral("Selezioni:")) + QLatin1Char(' ');
    for (const QString& box : {fornitore, matricola, cliente})
        if (!box.isEmpty()) p.selection += QStringLiteral(" - ") + box;
    p.columns = {{QStringLiteral("Prodotto"), 40, 0},  {QStringLiteral("Matricola"), 18, 1},  {QStringLiteral("Carico"), 15, 0},
                 {QStringLiteral("Cliente"), 40, 0},   {QStringLiteral("Vis./Fat."), 15, 1},  {QStringLiteral("N/C."), 15, 1},
                 {QStringLiteral("Data Prov."), 15, 1}, {QStringLiteral("Data Acq."), 15, 1}, {QStringLiteral("Reso"), 15, 1}};
    for (const ListItem& it : list.items()) {
        QStringList row;
        for (int c = 1; c <= 9; ++c) {
            const bool date = c == 3 || c >= 7;
            row << (date ? shortYear(it.SubItems(c)) : it.SubItems(c));
        }
        p.rows.push_back(row);
    }
    return p;
}

FrmMatricole::FrmMatricole() {
    setCaption(QStringLiteral("Gestione Matricole Prodotto"));
    auto* search = named(new QGroupBox(QStringLiteral(" Sezione di Ricerca "), this), "FrameRicerca");
    setTwipsGeometry(search, 120, 120, 15000, 1300);
    TxtMatricola = named(new QLineEdit(search), "TxtMatricola");
    Descrizione = named(new QLineEdit(search), "Descrizione");
    CmbClienti = named(new QComboBox(search), "CmbClienti");
    Fornitore = named(new QComboBox(search), "Fornitore");
    CmbStato = named(new QComboBox(search), "CmbStato");
    for (QComboBox* c : {CmbClienti, Fornitore, CmbStato}) c->setEditable(true);
    CmdCercaMagazzino = button(search, "CmdCercaMagazzino", QStringLiteral("Cerca"));
    CmdClearRicerca = button(search, "CmdClearRicerca", QStringLiteral("Pulisci"));
    int left = 100;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtMatricola, Descrizione, CmbClienti, Fornitore, CmbStato, CmdCercaMagazzino,
                                                      CmdClearRicerca}) {
        setTwipsGeometry(w, left, 500, 2000, 380);
        left += 2100;
    }
    // Each field under its caption.
    int index = 0;
    for (const auto& [field, text] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {TxtMatricola, "Matricola"}, {Descrizione, "Descrizione"}, {CmbClienti, "Cliente"}, {Fornitore, "Fornitore"}, {CmbStato, "Stato"}}) {
        auto* caption = named(new QLabel(QString::fromLatin1(text), search), "Label1");
        caption->setProperty("Index", index++);
        const TwipsRect r = twipsGeometry(field);
        setTwipsGeometry(caption, r.left, r.top - 290, r.width, 270);
    }

    ListaMatricole = named(new ListView(this), "ListaMatricole");
    ListModel& m = ListaMatricole->model();
    m.Name = QStringLiteral("ListaMatricole");
    for (const char* h : {"Id Matricola", "Prodotto", "Matricola", "Data Carico", "Cliente", "Vista Fattura", "No Matricola",
                          "Data Prova", "Data Acquisto", "Reso", "Stato", "Data Fattura", "Num.DDT", "Data DDT"})
        m.addColumn(QLatin1String(h), 1200);
    setTwipsGeometry(ListaMatricole, 120, 1500, 15000, 3000);
    LstProdotti = productView(this, "LstProdotti", true);
    setTwipsGeometry(LstProdotti, 120, 4600, 7400, 2500);
    ListaProdNoMat = productView(this, "ListaProdNoMat", false);
    setTwipsGeometry(ListaProdNoMat, 7700, 4600, 7400, 2500);

    FrProgressivi = named(new QGroupBox(QStringLiteral("Cambiamento dei Progressivi"), this), "FrProgressivi");
    setTwipsGeometry(FrProgressivi, 1300, 1500, 12700, 3000);
    TxtNumMatricola = named(new QLineEdit(FrProgressivi), "TxtNumMatricola");
    TxtNumMatricola->hide();
    cmbClientiMod = named(new QComboBox(FrProgressivi), "cmbClientiMod");
    CmbProdotti = named(new QComboBox(FrProgressivi), "CmbProdotti");
    cmbClientiMod->setEditable(true);
    CmbProdotti->setEditable(true);
    TxtNC = named(new QLineEdit(FrProgressivi), "TxtNC");
    TxtDataProv = named(new QLineEdit(FrProgressivi), "TxtDataProv");
    TxtDataAcq = named(new QLineEdit(FrProgressivi), "TxtDataAcq");
    TxtDataReso = named(new QLineEdit(FrProgressivi), "TxtDataReso");
    TxtVisFat = named(new QLineEdit(FrProgressivi), "TxtVisFat");
    TxtDataFattura = named(new QLineEdit(FrProgressivi), "TxtDataFattura");
    TxtNumDDT = named(new QLineEdit(FrProgressivi), "TxtNumDDT");
    TxtDataDDT = named(new QLineEdit(FrProgressivi), "TxtDataDDT");
    LblMatricola = named(new QLabel(FrProgressivi), "LblMatricola");
    LblDataCarico = named(new QLabel(FrProgressivi), "LblDataCarico");
    LblStato = named(new QLabel(FrProgressivi), "LblStato");
    // Three columns of five rows: the record's serial, load date and state, then each field after
    // its caption.
    const std::pair<QWidget*, const char*> rows[] = {
        {LblMatricola, nullptr},          {LblDataCarico, nullptr},        {LblStato, nullptr},
        {cmbClientiMod, "Cliente:"},      {CmbProdotti, "Prodotto:"},      {TxtNC, "Note:"},
        {TxtDataProv, "Data Prova:"},     {TxtDataAcq, "Data Acquisto:"},  {TxtDataReso, "Reso Il:"},
        {TxtVisFat, "Vis/Fat:"},          {TxtDataFattura, "Data Fattura:"}, {TxtNumDDT, "Num.DDT:"},
        {TxtDataDDT, "Data DDT:"}};
    constexpr int kColumn = 4150, kCaption = 1450, kField = 2550;
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const int columnLeft = 100 + (i / 5) * kColumn, top = 300 + (i % 5) * 400;
        const auto& [control, caption] = rows[i];
        if (!caption) {
            setTwipsGeometry(control, columnLeft, top, kCaption + 50 + kField, 330);
            continue;
        }
        auto* l = new QLabel(QString::fromUtf8(caption), FrProgressivi);
        l->setObjectName(QStringLiteral("LblMatricole"));
        setTwipsGeometry(l, columnLeft, top, kCaption, 330);
        setTwipsGeometry(control, columnLeft + kCaption + 50, top, kField, 330);
    }
    CmdConfermaProg = button(FrProgressivi, "CmdConfermaProg", QStringLiteral("Conferma"));
    CmdAnnullaProg = button(FrProgressivi, "CmdAnnullaProg", QStringLiteral("Annulla"));
    CmdElimina = button(FrProgressivi, "CmdElimina", QStringLiteral("Elimina"));
    left = 100;
    for (QPushButton* b : {CmdConfermaProg, CmdAnnullaProg, CmdElimina}) {
        setTwipsGeometry(b, left, 2500, 1500, 400);
        left += 1600;
    }
    FrProgressivi->hide();

    menu_ = new FunctionMenu(this, {{"Carico Merci", "Carico Merci"},
                                    {"Nuovo Prodotto", "ListaProdotti"},
                                    {"Clienti", "ListaClienti"},
                                    {"Fornitori", "ListaFornitori"},
                                    {"DDT e Fatture", "BolleFatture"}});
    FrTabelle = menu_->FrTabelle;
    ListaTabelle = menu_->ListaTabelle;
    CmdChiudiTabelle = menu_->CmdChiudiTabelle;

    CmdUscita = button(this, "CmdUscita", QStringLiteral("&Esci"));
    CmdStampa = button(this, "CmdStampa", QStringLiteral("Stampa"));
    CmdTabelle = button(this, "CmdTabelle", QStringLiteral("Richiami"));
    left = 120;
    for (QPushButton* b : {CmdStampa, CmdTabelle, CmdUscita}) {
        setTwipsGeometry(b, left, 7300, 1800, 600);
        left += 1900;
    }
    ImgHelp = button(this, "ImgHelp", QStringLiteral("?"));
    setTwipsGeometry(ImgHelp, 14600, 7300, 500, 500);
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    setClientTwips(this, 15300, 8100);
    fitFormToScreen(*this);

    connect(CmdCercaMagazzino, &QPushButton::clicked, this, [this] { CmdCercaMagazzino_Click(); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { CmdClearRicerca_Click(); });
    connect(ListaMatricole, &ListView::ItemClick, this, [this](int) { ListaMatricole_Click(); });
    connect(CmdConfermaProg, &QPushButton::clicked, this, [this] { CmdConfermaProg_Click(); });
    connect(CmdAnnullaProg, &QPushButton::clicked, FrProgressivi, &QWidget::hide);
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
    connect(LstProdotti, &ListView::ItemClick, this, [this](int) { LstProdotti_Click(); });
}

void FrmMatricole::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    CaricaFornitori();
    CaricaClienti();
    VisualizzaMagazzino();
    CaricaProdotti();
    guard(proc, [&] {
        // Each state shown in the station's words, its keyword kept with it for the search.
        CmbStato->clear();
        CmbStato->addItem(QStringLiteral(" "));
        for (const char* state : kStates) CmbStato->addItem(stationKindWord(QLatin1String(state)), QLatin1String(state));
        CmbStato->setCurrentIndex(0);
    });
    pickMode = false;
    guard(proc, [&] {
        LeggiFileSaldi(6, *this);
        DisegnaTasto(CmdUscita, 3, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdStampa, 4, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 5, QStringLiteral("Marrone"), 1, this, 0);
    });
    guard(proc, [&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(s.Sfondo1));
        for (QGroupBox* f : {findChild<QGroupBox*>(QStringLiteral("FrameRicerca")), FrProgressivi}) {
            if (!f) continue;
            setBackColor(f, static_cast<WinColor>(s.Sfondo2));
            setForeColor(f, static_cast<WinColor>(s.ListTitleColor2));
            for (QLabel* l : f->findChildren<QLabel*>()) setForeColor(l, static_cast<WinColor>(s.ListTitleColor2));
        }
        applyStationListLook(ListaMatricole, s.ListBackColor1, s.ListForeColor1);
        applyStationListLook(LstProdotti, s.ListBackColor2, s.ListForeColor2);
        applyStationListLook(ListaProdNoMat, s.ListBackColor2, s.ListForeColor2);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] {
        for (auto [list, n] : {std::pair{LstProdotti, 9}, std::pair{ListaMatricole, 14}, std::pair{ListaTabelle, 2},
                               std::pair{ListaProdNoMat, 9}}) {
            QString s;
            LeggiLarghezzaCampiLista(list->model(), static_cast<qint16>(n), s, list->model());
        }
    });
}

void FrmMatricole::Form_Activate() {
    CmdCercaMagazzino_Click();
}

void FrmMatricole::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdCercaMagazzino_Click(); break;
    case 2: CmdClearRicerca_Click(); break;
    case 3: CmdUscita_Click(); break;
    case 4: CmdStampa_Click(); break;
    case 5: CmdTabelle_Click(); break;
    default: break;
    }
}

void FrmMatricole::CaricaMatricole(const SerialSearch& s) {
    ListModel& list = ListaMatricole->model();
    list.clear();
    guard(QStringLiteral("CaricaMatricole"), [&] {
        const WinColor first = static_cast<WinColor>(interfaceSettings().ListForeColor2);
        std::vector<ListItem> items;
        for (const QStringList& cells : loadSerials(s)) {
            ListItem it;
            for (int c = 0; c < cells.size(); ++c) it.setCell(c, cells[c]);
            it.setCell(4, warehouseNeighbours().shownCustomerName(cells.value(4)));
            if (cells.value(10) == stationKindWord(QStringLiteral("Carico"))) {
                it.cellForeColor[0] = first;
                for (int c = 1; c <= 10; ++c) it.cellForeColor[c] = static_cast<WinColor>(255);
            }
            items.push_back(std::move(it));
        }
        list.setItems(std::move(items));
    });
}

void FrmMatricole::CmdCercaMagazzino_Click() {
    SerialSearch s;
    guard(QStringLiteral("CmdCercaMagazzino_Click"), [&] {
        s.descrizione = Descrizione->text();
        if (!CmbClienti->currentText().trimmed().isEmpty()) CmbClienti->setCurrentText(CmbClienti->currentText().trimmed().toUpper());
        s.cliente = warehouseNeighbours().storedCustomerName(CmbClienti->currentText());
        s.matricola = TxtMatricola->text();
        // A state chosen from the list searches by its keyword; one typed, as typed.
        const int chosen = CmbStato->findText(CmbStato->currentText(), Qt::MatchExactly);
        const QString keyword = chosen >= 0 ? CmbStato->itemData(chosen).toString() : QString();
        s.stato = keyword.isEmpty() ? CmbStato->currentText() : keyword;
        s.fornitore = Fornitore->currentText();
    });
    CaricaMatricole(s);
}

void FrmMatricole::ListaMatricole_Click() {
    const ListModel& list = ListaMatricole->model();
    const int i = list.selectedIndex();
    if (list.count() == 0 || i == 0) return;
    const ListItem& row = list.item(i);
    if (pickMode) {
        pickMode = false;
        pickResult() = row.SubItems(2);
        Unload();
        return;
    }
    guard(QStringLiteral("ListaMatricole_Click"), [&] {
        FrProgressivi->show();
        FrProgressivi->setTitle(Traduci(QStringLiteral("Prodotto:")) + QLatin1Char(' ') + row.SubItems(1));
        LblMatricola->setText(Traduci(QStringLiteral("Matricola")) + QStringLiteral(": ") + row.SubItems(2));
        LblDataCarico->setText(Traduci(QStringLiteral("Data Carico")) + QStringLiteral(": ") + row.SubItems(3));
        LblStato->setText(Traduci(QStringLiteral("Stato")) + QStringLiteral(": ") + row.SubItems(10));
        cmbClientiMod->setCurrentText(row.SubItems(4));
        TxtNumMatricola->setText(row.SubItems(2));
        TxtVisFat->setText(row.SubItems(5));
        TxtNC->setText(row.SubItems(6));
        TxtDataProv->setText(row.SubItems(7));
        TxtDataAcq->setText(row.SubItems(8));
        TxtDataReso->setText(row.SubItems(9));
        CmbProdotti->setCurrentText(row.SubItems(1).trimmed().isEmpty() ? QStringLiteral(" ") : row.SubItems(1));
        TxtDataFattura->setText(row.SubItems(11));
        TxtNumDDT->setText(row.SubItems(12));
        TxtDataDDT->setText(row.SubItems(13));
    });
}

void FrmMatricole::CmdConfermaProg_Click() {
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler Salvare i Dati?"), 4, QStringLiteral("Cambio Dati")) == QLatin1String("7")) return;
    FrProgressivi->hide();
    bool found = true;
    guard(QStringLiteral("confmatricola"), [&] {
        SerialEdit e{warehouseNeighbours().storedCustomerName(cmbClientiMod->currentText()), CmbProdotti->currentText(), TxtNC->text(),         TxtDataProv->text(),
                     TxtDataAcq->text(),           TxtDataReso->text(),        TxtVisFat->text(),     TxtDataFattura->text(),
                     TxtNumDDT->text(),            TxtDataDDT->text()};
        found = saveSerial(TxtNumMatricola->text(), e);
    });
    if (!found) NewMsgBox(QStringLiteral("Matricola non Trovata!"), 0);
    CaricaMatricole(SerialSearch{});
}

void FrmMatricole::CmdElimina_Click() {
    if (NewMsgBox(QStringLiteral("Sicuro di voler Eliminare la Matricola?"), 4, QStringLiteral("Eliminazione Matricola")) ==
        QLatin1String("7"))
        return;
    FrProgressivi->hide();
    guard(QStringLiteral("CmdElimina_Click"), [&] { deleteSerial(TxtNumMatricola->text()); });
    Pausa(500);
    VisualizzaMagazzino();
}

void FrmMatricole::CmdClearRicerca_Click() {
    TxtMatricola->clear();
    Descrizione->clear();
    for (QComboBox* c : {CmbClienti, Fornitore, CmbStato}) c->setCurrentText(QStringLiteral(" "));
}

void FrmMatricole::CmdUscita_Click() {
    for (auto [list, n] : {std::pair{LstProdotti, 9}, std::pair{ListaMatricole, 14}, std::pair{ListaProdNoMat, 9}}) {
        QString s;
        ScriviLarghezzaCampiLista(list->model(), static_cast<qint16>(n), s);
    }
    pickMode = false;
    Unload();
}

void FrmMatricole::VisualizzaMagazzino() {
    LstProdotti->model().setItems({});
    ListaProdNoMat->model().setItems({});
    std::vector<ListItem> with, without;
    const bool goOn = askingStep(name(), QStringLiteral("VisualizzaMagazzino"), [&] {
        with.clear();
        without.clear();
        QSet<QString> models;  // compared exactly, case included
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT CodModello FROM TabMatricole WHERE CodModello IS NOT NULL"));
        while (q.next()) models.insert(q.value(0).toString());
        for (const StockProductView& p : warehouseProducts()) {
            ListItem it;
            it.Text = p.BarCode;
            it.setSubItems(1, p.Descrizione);
            it.setSubItems(2, regionalNumberText(p.Quantita));
            it.setSubItems(3, p.CodCliFor);
            it.setSubItems(4, p.Fornitore);
            it.setSubItems(5, amountText(p.Prezzo1, false));
            it.setSubItems(6, p.UnitaMisura);
            it.setSubItems(7, QString::number(p.CodReparto));
            it.setSubItems(8, amountRegionalText(p.Costo));
            (models.contains(p.BarCode) ? with : without).push_back(std::move(it));
        }
    });
    if (!goOn) return;
    LstProdotti->model().setItems(std::move(with));
    ListaProdNoMat->model().setItems(std::move(without));
}

void FrmMatricole::LstProdotti_Click() {
    const ListModel& list = LstProdotti->model();
    const int i = list.selectedIndex();
    if (list.count() == 0 || i == 0) return;
    TxtMatricola->clear();
    CmbClienti->setCurrentText(QStringLiteral(" "));
    Fornitore->setCurrentText(QStringLiteral(" "));
    Descrizione->setText(list.item(i).SubItems(1));
    CmdCercaMagazzino_Click();
}

void FrmMatricole::CaricaFornitori() {
    guard(QStringLiteral("CaricaFornitori"), [&] {
        Fornitore->clear();
        Fornitore->addItem(QString());
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione FROM Fornitori ORDER BY Descrizione"));
        while (q.next())
            if (!q.value(0).isNull()) Fornitore->addItem(q.value(0).toString());
    });
}

void FrmMatricole::CaricaClienti() {
    guard(QStringLiteral("CaricaClienti"), [&] {
        // each combo in one go: a site's 50,000 customers
        const QString notes = parolaChiave(QStringLiteral("Appunti"));
        QStringList names{QStringLiteral(" ")}, withNotes{QStringLiteral(" "), notes};
        for (const QString& name : warehouseNeighbours().customerNames())
            if (name.toUpper() != notes.toUpper()) names << name;
        setComboEntries(cmbClientiMod, names);
        setComboEntries(CmbClienti, withNotes + names.mid(1));
    });
}

void FrmMatricole::CaricaProdotti() {
    guard(QStringLiteral("CaricaProdotti"), [&] {
        QStringList names{QStringLiteral(" ")};
        for (const StockProductView& p : warehouseProducts()) names << p.Descrizione;
        setComboEntries(CmbProdotti, names);  // in one go: 20,000 products
    });
}

void FrmMatricole::CmdTabelle_Click() {
    askingStep(name(), QStringLiteral("CmdTabelle_Click"), [&] {
        menu_->toggle();
        menu_->stationColours();
    });
}

void FrmMatricole::ListaTabelle_Click() {
    const QString key = menu_->selectedKey();
    if (key.isEmpty()) return;
    guard(QStringLiteral("ListaTabelle_Click"), [&] {
        WarehouseNeighbours& n = warehouseNeighbours();
        if (key == QLatin1String("Carico Merci"))
            n.showWindow(layoutFormName(QStringLiteral("OrdiniCarico")));
        else if (key == QLatin1String("ListaProdotti")) n.itemCard(QString(), QStringLiteral("Matricole"));
        else if (key == QLatin1String("ListaClienti")) n.showWindow(QStringLiteral("frmClienti"));
        else if (key == QLatin1String("ListaFornitori")) n.showWindow(QStringLiteral("frmFornitori"));
        else if (key == QLatin1String("BolleFatture")) n.showWindow(QStringLiteral("FrmBollaMag"));
    });
    FrTabelle->hide();
}

void FrmMatricole::CmdStampa_Click() {
    if (ListaMatricole->model().count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna Voce Selezionata.    Stampa interrotta"), 0);
        return;
    }
    askingStep(name(), QStringLiteral("CmdStampa_Click"), [&] {
        warehouseNeighbours().printA4(
            serialListPrint(ListaMatricole->model(), Fornitore->currentText(), TxtMatricola->text(), CmbClienti->currentText()));
    });
}

namespace {
const QString kName = QStringLiteral("FrmMatricole");

FrmMatricole& freshRegister() {
    if (Form* f = formregistry::find(kName)) {
        if (auto* w = qobject_cast<FrmMatricole*>(f)) {
            w->Load();
            return *w;
        }
        f->Unload();
    }
    auto* w = new FrmMatricole();
    w->setObjectName(kName);
    formregistry::adopt(kName, w);
    w->Load();
    return *w;
}

const bool registered = [] {
    registerFormFactory(kName, [] { return new FrmMatricole(); });
    return true;
}();
}  // namespace

std::optional<QString> pickSerial(const QString& matricola, const QString& descrizione) {
    FrmMatricole& w = freshRegister();
    w.pickMode = true;
    pickResult().reset();
    if (!matricola.isEmpty()) w.TxtMatricola->setText(matricola);
    if (!descrizione.isEmpty()) w.Descrizione->setText(descrizione);
    QPointer<FrmMatricole> alive(&w);
    w.Show(vbModal);
    if (alive) alive->pickMode = false;  // closed without a pick: browsing again next time
    std::optional<QString> result = pickResult();
    pickResult().reset();
    return result;
}

void showSerialRegister(const QString& descrizione, bool modal) {
    FrmMatricole& w = freshRegister();
    if (!descrizione.isEmpty()) w.Descrizione->setText(descrizione);
    w.Show(modal ? vbModal : vbModeless);
}

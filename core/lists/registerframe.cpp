/*
 * Builds a pop-up panel that lists other registers, a quick-search bar bound to one list, and
 * small helpers that create placed controls and keep column widths. The panel holds its rows as
 * data and pours them into the list at each opening, so rows set while it is shown appear only the
 * next time. A click travels from the selected line's key back to the matching row and its action,
 * and every way of closing ends in the same hide routine. Qt parents own the widgets, but the
 * slots capture the C++ object itself, which therefore has to live as long as its frame can be
 * clicked.
 */
#include "core/lists/registerframe.h"

#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <QGroupBox>
#include <QPushButton>

RegisterFrame::RegisterFrame(Form* window, const QString& caption, const QString& header, bool translateRows,
                             std::vector<RegisterRow> rows)
    : window_(window), translate_(translateRows), rows_(std::move(rows)) {
    FrTabelle = new QGroupBox(caption, window);
    FrTabelle->setObjectName(QStringLiteral("FrTabelle"));
    ListaTabelle = new ListView(FrTabelle);
    ListaTabelle->setObjectName(QStringLiteral("ListaTabelle"));
    ListModel& m = ListaTabelle->model();
    m.Name = QStringLiteral("ListaTabelle");
    m.addColumn(header, 7056);
    // The key goes in a second column because the visible text may be translated; selectedKey()
    // reads it back as sub-item 1.
    m.addColumn(QStringLiteral("NomeRealeTabella"), 0);

    CmdChiudiTabelle = new QPushButton(QStringLiteral("Chiudi"), FrTabelle);
    CmdChiudiTabelle->setObjectName(QStringLiteral("CmdChiudiTabelle"));
    // A starting place that the window may change later with another place() call.
    place(6000, 1500, 5400, 4200);
    FrTabelle->hide();
    // Naming FrTabelle as the context ends the connection when the frame is destroyed.
    QObject::connect(CmdChiudiTabelle, &QPushButton::clicked, FrTabelle, [this] { hide(); });
    QObject::connect(ListaTabelle, &ListView::ItemClick, FrTabelle, [this](int) { pick(); });
}

// The sizes inside follow from the outer one and keep 120 twips free around the button. With 5400
// x 4200 the list is 5160 x 2880 and ends at 3240, and the button starts at 3480, 3360 and ends at
// 5280, 4080. A width under 1920 or a height under 1320 would give negative values.
void RegisterFrame::place(int left, int top, int width, int height) {
    setTwipsGeometry(FrTabelle, left, top, width, height);
    setTwipsGeometry(ListaTabelle, 120, 360, width - 240, height - 1320);
    setTwipsGeometry(CmdChiudiTabelle, width - 1920, height - 840, 1800, 720);
}

void RegisterFrame::hide() {
    FrTabelle->hide();
    // The covered controls come back before afterHide runs, so the window's callback has the last
    // word on what is visible.
    for (QWidget* w : covered) w->show();
    if (afterHide) afterHide();
}

void RegisterFrame::toggle() {
    // isHidden() tells whether the frame itself was hidden; isVisible() would also be false while
    // the window around it is not on screen.
    if (!FrTabelle->isHidden()) {
        hide();
        return;
    }
    ListModel& m = ListaTabelle->model();
    m.clear();
    // Only the shown text is translated. The key stays as given, so a pick finds its row in any
    // language.
    for (const RegisterRow& r : rows_) m.add(translate_ ? Traduci(r.shown) : r.shown).setSubItems(1, r.key);
    m.changed();
    for (QWidget* w : covered) w->hide();
    FrTabelle->show();
    // Siblings created after the frame would otherwise be drawn over it.
    FrTabelle->raise();
}

void RegisterFrame::pick() {
    const QString key = selectedKey();
    if (key.isEmpty()) return;
    // The search goes through rows_ and not by list position. Rows with the same key resolve to
    // the first that has an action; a key that matches none, for example after setRows() on an
    // open panel, just closes it.
    for (const RegisterRow& r : rows_)
        if (r.key == key && r.action) {
            window_->guard(QStringLiteral("ListaTabelle_Click"), r.action);
            break;
        }
    // Closing comes after the action, so afterHide already sees what the action changed.
    hide();
}

QString RegisterFrame::selectedKey() const {
    const ListModel& m = ListaTabelle->model();
    // List items count from 1, which leaves 0 free to mean that nothing is selected.
    const int i = m.selectedIndex();
    return i == 0 ? QString() : m.item(i).SubItems(1);
}

void RegisterFrame::stationColours() {
    const InterfaceSettings& s = interfaceSettings();
    setBackColor(FrTabelle, static_cast<WinColor>(s.Sfondo2));
    setForeColor(FrTabelle, static_cast<WinColor>(s.ListTitleColor2));
    setBackColor(ListaTabelle, static_cast<WinColor>(s.ListBackColor1));
    setForeColor(ListaTabelle, static_cast<WinColor>(s.ListForeColor1));
}

// The name is captured by value because the returned action is stored in a row and runs long after
// this call. The layout's form is looked up when the action runs, not when the row is built.
std::function<void()> RegisterFrame::showModal(const QString& window) {
    // The register in the station's layout: the 800x600 form where the window has one.
    return [window] {
        const QString shown = layoutFormName(window);
        showWindowOrFeatureToCome(shown, shown, vbModal);
    };
}

// The panel keeps a reference to the list model, so the model has to outlive it.
QuickSearchPanel::QuickSearchPanel(QWidget* parent, int index, ListModel& list, int left, int top) : list_(list) {
    const QString n = QStringLiteral("_%1").arg(index);
    FrRicercaVeloce = new QGroupBox(parent);
    FrRicercaVeloce->setObjectName(QStringLiteral("FrRicercaVeloce") + n);
    setTwipsGeometry(FrRicercaVeloce, left, top, kWidthTwips, kHeightTwips);
    CmbCampiRicerca = new QComboBox(FrRicercaVeloce);
    CmbCampiRicerca->setObjectName(QStringLiteral("CmbCampiRicerca") + n);
    setTwipsGeometry(CmbCampiRicerca, 90, 300, 2100, 480);
    TextCerca = new QLineEdit(FrRicercaVeloce);
    TextCerca->setObjectName(QStringLiteral("TextCerca") + n);
    setTwipsGeometry(TextCerca, 2250, 300, 2100, 480);
    setFieldKeyboardMode(TextCerca, 3);  // a touch station types its search on the screen's keyboard
    const auto key = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), FrRicercaVeloce);
        // The suffix is taken back from the frame's name: "FrRicercaVeloce_2" gives "2", and the
        // button becomes "CmdCercaLista_2".
        b->setObjectName(QString::fromLatin1(name) + QStringLiteral("_") + FrRicercaVeloce->objectName().section(u'_', -1));
        setTwipsGeometry(b, left, 270, 900, 540);
        return b;
    };
    // The buttons are 900 twips wide with 60 between them: 4410 to 5310, then 5370, then 6330 to
    // 7230, which leaves 90 before the frame's right edge.
    CmdCercaLista = key("CmdCercaLista", "Cerca", 4410);
    CmdSelTutti = key("CmdSelTutti", "Tutti", 5370);
    CmdStampaLista = key("CmdStampaLista", "Stampa", 6330);
    connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, list_);
    keepOnlyTypedSearch(TextCerca, list_);
}

// Call this once the list has its columns, since the combo is filled from their headers. Both
// column numbers are narrowed to 16 bits.
void QuickSearchPanel::setUp(int defaultColumn, int columns, bool selectAll, bool print) {
    CaricaComboListe(CmbCampiRicerca, list_, static_cast<qint16>(defaultColumn), static_cast<qint16>(columns), 0, nullptr,
                     TextCerca, CmdCercaLista, selectAll, CmdSelTutti, print, CmdStampaLista);
    FrRicercaVeloce->setTitle(quickSearchCaption());
    CmdSelTutti->setVisible(selectAll);
    CmdStampaLista->setVisible(print);
}

// The box starts at left + labelWidth even when the caption is empty and no label is made, so
// boxes in a column stay aligned. With left 100 and labelWidth 1500 the label ends at 1540 and the
// box starts at 1600.
QLineEdit* labelledBox(QWidget* parent, const QString& name, const QString& caption, int left, int top, int labelWidth,
                       int boxWidth, const QString& labelName) {
    if (!caption.isEmpty()) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(labelName);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTwipsGeometry(l, left, top, labelWidth - 60, 420);
    }
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    setTwipsGeometry(b, left + labelWidth, top, boxWidth, 420);
    return b;
}

ListView* registerList(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* v = new ListView(parent);
    v->setObjectName(QString::fromLatin1(name));
    // Column widths are stored under the list's name, so two lists with the same name would share
    // them.
    v->model().Name = v->objectName();
    setTwipsGeometry(v, left, top, width, height);
    return v;
}

QPushButton* registerKey(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

QString failedStepText(const QString& description) {
    return QStringLiteral("Problemi nello svolgere correttamente la funzione! ") + description;
}

// The columns have to exist already, because their present count is what gets read.
void readListWidths(std::initializer_list<ListView*> lists) {
    for (ListView* v : lists) {
        QString section;
        ListModel& m = v->model();
        LeggiLarghezzaCampiLista(m, static_cast<qint16>(m.columnCount()), section, m);
    }
}

void writeListWidths(std::initializer_list<ListView*> lists) {
    for (ListView* v : lists) {
        // Declared inside the loop so that nothing a call leaves in it reaches the next list.
        QString section;
        ListModel& m = v->model();
        ScriviLarghezzaCampiLista(m, static_cast<qint16>(m.columnCount()), section);
    }
}

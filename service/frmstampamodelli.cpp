/*
 * Builds the window in code, fills it from the station's SetUp.ini on loading, and writes the
 * paths and the chosen slot back when "Apri" is pressed. Clicks on the two main buttons pass
 * through ClickPulsante, which plays the button effect and then calls the handler. CmdOk_Click
 * saves first, then checks template and customer, and closes the window before the letter is
 * written. The file dialog and the letter routine are reached through replaceable functions.
 */
#include "service/frmstampamodelli.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers.h"
#include "platform/paths.h"
#include "service/wordletters.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kName = QStringLiteral("FrmStampaModelli");
const QString kSection = QStringLiteral("StampaModelli");
const QString kTitle = QStringLiteral("Stampa Modelli");

QString setUp() { return settings::filePath(settings::File::StationSetUp); }

// Exists for its side effect: its initializer runs at program start and makes the window known by
// name. It must stay below kName, since objects in one source file are initialized in order.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmStampaModelli>(); });
    return true;
}();

}  // namespace

// Returns a reference to a static that is built on the first call, so a function assigned to it
// stays in force for all windows until it is replaced again.
std::function<QString(QWidget*)>& FrmStampaModelli::templateDialog() {
    static std::function<QString(QWidget*)> f = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("Microsoft Word Documents (*.doc;*.rtf)"));
    };
    return f;
}

std::function<void(const QString&, qint32)>& FrmStampaModelli::letterWriter() {
    static std::function<void(const QString&, qint32)> f = [](const QString& path, qint32 code) { ApriFileWord(path, code); };
    return f;
}

FrmStampaModelli::FrmStampaModelli()
    : optModello(this, "optModello"), TxtNomeModello(this, "TxtNomeModello"), CmdSelMod(this, "CmdSelMod") {
    setObjectName(kName);
    setCaption(kTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 10800, 6300);
    for (int i = 0; i < 4; ++i) {
        // Four rows 780 twips apart, at 240, 1020, 1800 and 2580; the last ends at 3120. A fifth
        // would run from 3360 to 3900 and cover the customer box at 3420.
        const int top = 240 + i * 780;
        auto* o = optModello.place(i, new QRadioButton(QStringLiteral("Modello %1:").arg(i + 1)));
        o->setParent(this);
        setTwipsGeometry(o, 240, top, 1800, 540);
        auto* t = TxtNomeModello.place(i, new QLineEdit);
        t->setParent(this);
        setTwipsGeometry(t, 2100, top, 7500, 540);
        auto* b = CmdSelMod.place(i, new QPushButton(QStringLiteral("...")));
        b->setParent(this);
        setTwipsGeometry(b, 9720, top, 840, 540);
        connect(b, &QPushButton::clicked, this, [this, i] { CmdSelMod_Click(i); });
    }
    Label1 = placedControl<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Nome cliente"), 240, 3480, 1800, 420);
    CmbCliente = placedControl<QComboBox>(this, QStringLiteral("CmbCliente"), QString(), 2100, 3420, 7500, 540);
    CmbCliente->setEditable(true);
    CmdOk = placedControl<QPushButton>(this, QStringLiteral("CmdOk"), QStringLiteral("Apri"), 4200, 5100, 2700, 840);
    cmdAnnulla = placedControl<QPushButton>(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), 7080, 5100, 2700, 840);
    ImgHelp = placedControl<QPushButton>(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 240, 5100, 840, 840);
    createSkinArrays();
    connect(CmdOk, &QPushButton::clicked, this, [this] { ClickPulsante(0); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { ClickPulsante(1); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] {
        runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { openDocument(platform::localPath(station().programFolder + QStringLiteral("\\Manuale\\STAMPA_MODELLI.pdf"))); });
    });
    centerWindow(this);
}

void FrmStampaModelli::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { runStep(name(), QStringLiteral("Form_Load"), f); };
    step([&] {
        for (int i = 0; i < 4; ++i)
            TxtNomeModello.at(i)->setText(LeggiIni(setUp(), kSection, QStringLiteral("Modello%1").arg(i + 1), QString()));
    });
    step([&] {
        // The slot is stored counting from 0, unlike the keys Modello1 to Modello4: "2" checks the
        // third button. With no entry the first is checked; a value outside 0 to 3 checks none.
        const QString last = LeggiIni(setUp(), kSection, QStringLiteral("UltimaOpzione"), QStringLiteral("0"));
        for (int i = 0; i < 4; ++i)
            if (last == QString::number(i)) optModello.at(i)->setChecked(true);
    });
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        DisegnaTasto(CmdOk, 1, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(cmdAnnulla, 2, QStringLiteral("Marrone"), 1, this, 0);
    });
    step([&] { setBackColor(this, interfaceSettings().Sfondo1); });
    step([&] { CaricaSfondoForm(*this); });
    ElencaClienti();
}

// A name already in the box locks it; an empty or blank box can be edited. The test is repeated at
// each activation, on the text the box holds then.
void FrmStampaModelli::Form_Activate() { CmbCliente->setEnabled(CmbCliente->currentText().trimmed().isEmpty()); }

void FrmStampaModelli::ElencaClienti() {
    // The text is saved and put back because filling the list may change it; a customer set before
    // loading would otherwise be lost, and Form_Activate relies on it.
    const QString kept = CmbCliente->currentText();
    // The blank first entry lets the user choose no customer; the other methods trim the text and
    // treat it as empty.
    QStringList names{QStringLiteral(" ")};
    const auto& customers = ClientiRam();
    // Leaves out the first and the last element: a table of five gives entries 1, 2 and 3. Writing
    // i + 1 < size() also copes with an empty table, where size() - 1 would wrap round to a huge
    // number.
    for (size_t i = 1; i + 1 < customers.size(); ++i) names << customers[i].Ragione_Sociale;
    setComboEntries(CmbCliente, names);  // in one go: a site's 50,000 customers
    CmbCliente->setEditText(kept);
}

void FrmStampaModelli::CmdSelMod_Click(int slot) {
    runStep(name(), QStringLiteral("CmdSelMod_Click"), [&] {
        const QString chosen = templateDialog()(this);
        // A cancelled dialog keeps the slot's old path. The new one is only shown here; it reaches
        // the file when "Apri" is pressed, so "Annulla" drops it.
        if (!chosen.isEmpty()) TxtNomeModello.at(slot)->setText(platform::windowsPath(chosen));
    });
}

void FrmStampaModelli::ClickPulsante(int index) {
    // The effect needs the window, so it comes before the handlers, which may unload it.
    runStep(name(), QStringLiteral("SmistaPulsanteModelli"), [&] { EffettoTasto(index, this, 1); });
    if (index == 0) CmdOk_Click();
    else if (index == 1) cmdAnnulla_Click();
}

void FrmStampaModelli::CmdOk_Click() {
    // Saved before the checks, so the paths are kept even when a message below ends the call.
    for (int i = 0; i < 4; ++i)
        runStep(name(), QStringLiteral("CmdOk_Click"),
                [&] { ScriviIni(setUp(), kSection, QStringLiteral("Modello%1").arg(i + 1), TxtNomeModello.at(i)->text()); });
    QString customer = CmbCliente->currentText();
    QString path;
    for (int i = 0; i < 4; ++i)
        if (optModello.at(i)->isChecked()) {
            runStep(name(), QStringLiteral("CmdOk_Click"), [&] { ScriviIni(setUp(), kSection, QStringLiteral("UltimaOpzione"), QString::number(i)); });
            path = TxtNomeModello.at(i)->text();
            break;
        }
    // Also catches the case that no button is checked, because path is then still empty.
    if (path.trimmed().isEmpty() || !platform::fileExists(path.trimmed())) {
        NewMsgBox(QStringLiteral("Non è stato selezionato nessun File di Modello!"), 0, kTitle);
        return;
    }
    // Entry 0 is not a customer, which fits the list starting at 1; so 0 can stand for a blank
    // name, and a result of 0 or less means none was found.
    const int index = customer.trimmed().isEmpty() ? 0 : CercaNomeClienteRam(customer);
    if (index <= 0) {
        NewMsgBox(QStringLiteral("Non è stato selezionato nessun nominativo!"), 0, kTitle);
        return;
    }
    // Read before Unload. The letter step then uses only path, code, kName and a static function,
    // so it does not depend on the window still existing.
    const qint32 code = ClientiRam()[size_t(index)].Codice;
    Unload();
    runStep(kName, QStringLiteral("CmdOk_Click"), [&] { letterWriter()(path, code); });
}

void FrmStampaModelli::cmdAnnulla_Click() { Unload(); }

#include "setup/window/datiges.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/passworddialog.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/mainservices.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/zoridini.h"
#include "core/startup/translationfile.h"
#include "platform/paths.h"
#include "setup/settings/companyrow.h"

#include <QComboBox>
#include <algorithm>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("datiges");

const bool registered = [] {
    registerFormFactory(kName, [] { return new datiges; });
    return true;
}();

// The support contacts of the installation.
const char* const kSupportWeb = "www.ordalis.it";
const char* const kShownMail[2] = {"assistenza@ordalis.it", "info@ordalis.it"};

struct BoxDef {
    const char* column;
    const char* box;
    const char* caption;
    int row, col;
};
// Two columns of company boxes, by the order of their rows.
const BoxDef kBoxes[] = {
    {"NomeTitolare", "TxtNomeTitolare", "Nome Utente:", 0, 0},
    {"IndOperativo", "TxtIndOp", "Indirizzo Operativo:", 0, 1},
    {"RagioneSociale", "txtRagioneSociale", "Ragione Sociale:", 1, 0},
    {"CittàOperativa", "TxtCittàOp", "Città Operativa:", 1, 1},
    {"Indirizzo", "txtIndirizzo", "Indirizzo:", 2, 0},
    {"IndLegale", "TxtIndFiscale", "Indirizzo Fiscale:", 2, 1},
    {"Città", "txtCittà", "Città:", 3, 0},
    {"CittàLegale", "TxtCittàFiscale", "Città Fiscale:", 3, 1},
    {"PartitaIVA", "txtPIVA", "Partita IVA:", 4, 0},
    {"NumeroREA", "TxtNumRea", "Num.Rea:", 4, 1},
    {"CodiceFiscale", "TxtCodFiscale", "Codice Fiscale:", 5, 0},
    {"Telefono", "txtTelefono", "Telefono:", 6, 0},
    {"Cellulare", "txtCellulare", "Cellulare:", 6, 1},
    {"FAX", "txtFax", "Fax:", 7, 0},
    {"IndirizzoSito", "TxtSitoWeb", "Sito Web:", 7, 1},
    {"IndirizzoMail", "TxtMail", "Mail:", 8, 0},
    {"NomeLogoStampa", "TxtNomeLogoStampa", "", 8, 1},
};

QPushButton* key(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = namedControl<QPushButton>(parent, name, caption);
    b->setMinimumHeight(44);
    // A skinned key keeps its place in the layout while its skin shows there.
    QSizePolicy keep = b->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    b->setSizePolicy(keep);
    return b;
}

QString flagPath(const QString& language) {
    return station().programFolder +
           (language == QLatin1String("English") ? QStringLiteral("\\Images\\Servizio\\Inghilterra.jpg")
                                                 : QStringLiteral("\\Images\\Servizio\\Italia.jpg"));
}

void showPicture(QLabel* label, const QString& path) {
    QPixmap p(platform::localPath(path));
    if (p.isNull()) throw AppError(481, "Invalid picture");
    label->setPixmap(p);
}

}  // namespace

std::function<int(const QString&)>& datiges::shellOpen() {
    static std::function<int(const QString&)> open = [](const QString& address) {
        const QUrl url = address.startsWith(QLatin1String("mailto:")) || address.contains(QLatin1String("://"))
                             ? QUrl(address)
                             : (platform::fileExists(address) ? QUrl::fromLocalFile(platform::localPath(address))
                                                              : QUrl(QStringLiteral("http://") + address));
        return QDesktopServices::openUrl(url) ? 42 : 0;
    };
    return open;
}

int datiges::Link(const QString& address) {
    try {
        return shellOpen()(address);
    } catch (...) {
        return 0;
    }
}

std::function<QString()>& datiges::logoChooser() {
    static std::function<QString()> choose = [] {
        QString filter = QStringLiteral("File Gif (*.gif)");
        const QString file = QFileDialog::getOpenFileName(
            nullptr, QString(), QString(),
            QStringLiteral("File bitmap (*.bmp *.dib);;File Gif (*.gif);;File Jpeg (*.jpg);;File di Icona (*.ico);;"
                           "Metafile (*.wmf)"),
            &filter);
        return file.isEmpty() ? QString() : platform::windowsPath(file);
    };
    return choose;
}

datiges::datiges() {
    setObjectName(kName);
    setCaption(QStringLiteral("Informazioni Utente"));
    setWindowFlags(Qt::Dialog);
    createSkinArrays();
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    resize(qMin(1024, screen.width()), qMin(768, screen.height()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 6);
    LblTitolo = namedControl<QLabel>(this, "LblTitolo", "Informazioni Utente del Programma");
    LblTitolo->setAutoFillBackground(true);
    LblTitolo->setAlignment(Qt::AlignCenter);
    QFont f = LblTitolo->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    LblTitolo->setFont(f);
    outer->addWidget(LblTitolo);

    auto* top = new QHBoxLayout;
    CmbLingua = namedControl<QComboBox>(this, "CmbLingua");
    CmbLingua->setMinimumHeight(34);
    ImgBandiera = namedControl<QLabel>(this, "ImgBandiera");
    ImgBandiera->setFixedSize(48, 32);
    ImgBandiera->setScaledContents(true);
    top->addWidget(CmbLingua);
    top->addWidget(ImgBandiera);
    top->addSpacing(20);
    auto* dist = new QGridLayout;
    dist->setVerticalSpacing(2);
    for (int i = 0; i <= 5; ++i) {
        auto* l = LblDistributore.place(i, new QPushButton(i == 0 ? QStringLiteral("Distribuito da:") : QString()));
        l->setFlat(true);
        l->setMinimumHeight(22);
        l->setStyleSheet(QStringLiteral("text-align: left; padding: 0px;"));
        if (i > 0) markAsData(l);  // the distributor's name and contacts as typed
        dist->addWidget(l, i % 3, i / 3);
        connect(l, &QPushButton::clicked, this, [this] { guard("LblDistributore_Click", [this] { LblDistributore_Click(); }); });
    }
    top->addLayout(dist, 1);
    ImgLogoStampa = namedControl<QLabel>(this, "ImgLogoStampa");
    ImgLogoStampa->setFixedSize(120, 80);
    ImgLogoStampa->setScaledContents(true);
    ImgLogoStampa->setFrameShape(QFrame::Box);
    top->addWidget(ImgLogoStampa);
    outer->addLayout(top);

    auto* company = new QGridLayout;
    company->setVerticalSpacing(4);
    for (const BoxDef& d : kBoxes) {
        auto* label = namedControl<QLabel>(this, d.box == QLatin1String("TxtNumRea") ? "Label15" : QString(),
                                           QString::fromUtf8(d.caption));
        auto* e = namedControl<QLineEdit>(this, QString::fromUtf8(d.box));
        e->setMinimumHeight(30);
        e->setEnabled(false);  // locked until the general password is given
        e->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: rgb(224, 224, 224); }"));
        company->addWidget(label, d.row, d.col * 2);
        company->addWidget(e, d.row, d.col * 2 + 1);
        boxes[QString::fromUtf8(d.column)] = e;
        if (d.box == QLatin1String("TxtNumRea")) Label15 = label;
    }
    TxtNomeTitolare = boxes.value("NomeTitolare");
    txtRagioneSociale = boxes.value("RagioneSociale");
    txtIndirizzo = boxes.value("Indirizzo");
    txtCitta = boxes.value(QString::fromUtf8("Città"));
    txtPIVA = boxes.value("PartitaIVA");
    txtTelefono = boxes.value("Telefono");
    txtFax = boxes.value("FAX");
    TxtNumRea = boxes.value("NumeroREA");
    TxtNomeLogoStampa = boxes.value("NomeLogoStampa");
    company->setColumnStretch(1, 1);
    company->setColumnStretch(3, 1);
    outer->addLayout(company);

    FrDistributore = new QGroupBox(QStringLiteral("Immissione Dati Distributore Programma"), this);
    FrDistributore->setObjectName("FrDistributore");
    auto* gd = new QGridLayout(FrDistributore);
    const char* captions[] = {"Ragione sociale", "Indirizzo internet", "Mail", "Telefoni", "Altro recapito"};
    const char* names[] = {"TxtRagSocDis", "TxtIndDis", "TxtCittàDis", "TxtTelDis", "TxtIntDis"};
    QLineEdit* dis[5];
    for (int i = 0; i < 5; ++i) {
        gd->addWidget(new QLabel(QString::fromUtf8(captions[i]), FrDistributore), i, 0);
        dis[i] = namedControl<QLineEdit>(FrDistributore, QString::fromUtf8(names[i]));
        dis[i]->setMinimumHeight(30);
        gd->addWidget(dis[i], i, 1);
    }
    TxtRagSocDis = dis[0];
    TxtIndDis = dis[1];
    TxtCittaDis = dis[2];
    TxtTelDis = dis[3];
    TxtIntDis = dis[4];
    CmdConfDis = key(FrDistributore, "CmdConfDis", "Conferma");
    CmdEsciDis = key(FrDistributore, "CmdEsciDis", "Chiudi");
    gd->addWidget(CmdConfDis, 5, 0);
    gd->addWidget(CmdEsciDis, 5, 1);
    // The frame stands over the window when shown, at top 1800 and left 4320 twips, opaque.
    FrDistributore->setAutoFillBackground(true);
    FrDistributore->adjustSize();
    FrDistributore->setGeometry(twipsToPixels(4320), twipsToPixels(1800), std::max(FrDistributore->width(), twipsToPixels(6000)),
                                FrDistributore->height());
    FrDistributore->hide();
    outer->addStretch(1);

    auto* links = new QHBoxLayout;
    Label23 = key(this, "Label23", QString::fromLatin1(kSupportWeb));
    Label23->setFlat(true);
    Label23->setCursor(Qt::PointingHandCursor);
    Label23->setStyleSheet(QStringLiteral("QPushButton:hover { text-decoration: underline; }"));
    connect(Label23, &QPushButton::clicked, this, [this] {
        runStep(kName, QStringLiteral("Label23_Click"), [this] { Link(Label23->text()); });
    });
    markAsData(Label23);  // the support address, shown and opened as written
    links->addWidget(Label23);
    const char* mailCaptions[] = {"Support:", "Info:"};
    for (int i = 0; i < 2; ++i) {
        links->addWidget(new QLabel(QString::fromLatin1(mailCaptions[i]), this));
        auto* m = LblIndMail.place(i, new QPushButton(QString::fromLatin1(kShownMail[i])));
        m->setFlat(true);
        m->setMinimumHeight(30);
        markAsData(m);
        links->addWidget(m);
        connect(m, &QPushButton::clicked, this, [i] { Link(QStringLiteral("mailto:") + QString::fromLatin1(kShownMail[i])); });
    }
    links->addStretch();
    outer->addLayout(links);

    auto* keys = new QHBoxLayout;
    CmdModifica = key(this, "CmdModifica", "Modifica");
    CmdCambiaLogo = key(this, "CmdCambiaLogo", "Cambia Logo");
    CmdOk = key(this, "CmdOk", "Salva");
    CmdInfo = key(this, "CmdInfo", "Informazioni");
    ImgHelp = makeHelpIcon(this);
    ImgHelp->setMinimumSize(44, 44);
    CmdEsci = key(this, "CmdEsci", "Esci");
    for (QPushButton* b : {CmdModifica, CmdCambiaLogo, CmdOk, CmdInfo}) keys->addWidget(b);
    keys->addWidget(ImgHelp);
    keys->addWidget(CmdEsci);
    outer->addLayout(keys);

    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(CmdModifica, &QPushButton::clicked, this, [this] { CmdModifica_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    connect(CmdCambiaLogo, &QPushButton::clicked, this, [this] { CmdCambiaLogo_Click(); });
    connect(CmdInfo, &QPushButton::clicked, this, [this] { CmdInfo_Click(); });
    connect(CmdConfDis, &QPushButton::clicked, this, [this] { CmdConfDis_Click(); });
    connect(CmdEsciDis, &QPushButton::clicked, this, [this] { CmdEsciDis_Click(); });
    connect(CmbLingua, &QComboBox::activated, this, [this](int) { CmbLingua_Click(); });
}

bool datiges::editing() const { return TxtNomeTitolare->isEnabled(); }

QString datiges::listeIni() const { return station().programFolder + QStringLiteral("\\Liste.ini"); }

void datiges::skin(bool editing) {
    DisegnaTasto(CmdModifica, 2, QStringLiteral("Viola"), editing ? 2 : 1, this, 0);
    DisegnaTasto(CmdCambiaLogo, 4, QStringLiteral("Viola"), 1, this, 0);
    DisegnaTasto(CmdOk, 1, QStringLiteral("Blu"), editing ? 1 : 2, this, 0);
}

void datiges::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("Form_Load"), f); };
    StationState& st = station();
    step([&] {
        CmbLingua->clear();
        CmbLingua->addItems({QStringLiteral("Italiano"), QStringLiteral("English")});
        CmbLingua->setCurrentIndex(CmbLingua->findText(st.Lingua));
        const bool english = st.Lingua == QLatin1String("English");
        TxtNumRea->setVisible(!english);
        Label15->setVisible(!english);
        showPicture(ImgBandiera, flagPath(st.Lingua));
    });
    step([&] {
        const QString name = st.distributorName;
        LblDistributore[1]->setText(name);
        for (int i = 1; i <= 4; ++i)
            LblDistributore[i + 1]->setText(LeggiIni(listeIni(), "DatiDistributore", "DatiDistrib" + QString::number(i), QString()));
        TxtRagSocDis->setText(name);
        QLineEdit* dis[] = {TxtIndDis, TxtCittaDis, TxtTelDis, TxtIntDis};
        for (int i = 0; i < 4; ++i) dis[i]->setText(LblDistributore[i + 2]->text());
    });
    step([&] {
        const CompanyData& c = companyData();
        txtPIVA->setText(c.PartitaIVA);
        txtTelefono->setText(c.Telefono);
        txtFax->setText(c.fax);
        for (QLineEdit* e : {TxtNomeTitolare, txtCitta, txtRagioneSociale, txtIndirizzo}) e->clear();
        CaricaDatiUtente();
    });
    step([&] {
        LeggiFileSaldi(40, *this);
        layout()->activate();
        DisegnaTasto(CmdModifica, 2, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdCambiaLogo, 4, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdOk, 1, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdEsci, 3, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdInfo, 6, QStringLiteral("Grigio"), 1, this, 0);
    });
    step([&] {
        setBackColor(this, interfaceSettings().Sfondo1);
        QPalette p = LblTitolo->palette();
        const qint32 c = interfaceSettings().ListForeColor1;
        const QColor band(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        p.setColor(QPalette::Window, band);
        p.setColor(QPalette::WindowText, readableTextOn(band));  // the built-in navy band took black text
        LblTitolo->setPalette(p);
        CaricaSfondoForm(*this);
    });
}

void datiges::CaricaDatiUtente() {
    try {
        const QMap<QString, QString> record = readCompanyRow();
        for (auto it = record.begin(); it != record.end(); ++it)
            if (QLineEdit* e = boxes.value(it.key())) e->setText(it.value());
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("CaricaDatiUtente"));
    }
    const QString logo = TxtNomeLogoStampa->text().trimmed();
    if (!logo.isEmpty() && platform::fileExists(logo))
        runStep(kName, QStringLiteral("CaricaDatiUtente"), [&] { showPicture(ImgLogoStampa, logo); });
}

void datiges::CmdModifica_Click() {
    frmCodice& d = form<frmCodice>();
    d.Tag = QStringLiteral("GEN");
    d.Show(vbModal);
    if (EsitoCodice != 1) return;
    for (const QString& column : companyColumns()) boxes.value(column)->setEnabled(true);
    runStep(kName, QStringLiteral("CmdModifica_Click"), [this] { skin(true); });
}

void datiges::CmdOk_Click() {
    if (!editing()) {
        NewMsgBox(QStringLiteral("Nessuna Modifica apportata!"), 0);
        return;
    }
    for (QLineEdit* e : {TxtNomeTitolare, txtCitta, txtRagioneSociale, txtIndirizzo, txtPIVA, txtTelefono}) {
        if (e->text().isEmpty()) {
            TxtNomeTitolare->setFocus();
            NewMsgBox(QStringLiteral("Inserire tutte le informazioni richieste"), 48);
            return;
        }
    }
    // The record first: when it cannot be written, nothing else changes.
    QMap<QString, QString> values;
    for (const QString& column : companyColumns()) values[column] = boxes.value(column)->text();
    try {
        writeCompanyRow(values);
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, kName, QStringLiteral("SalvaDatiUtente"));
        NewMsgBox(translatePiece(QString::fromUtf8("Salvataggio non riuscito: nessun dato è stato modificato.\r\n")) + e.description, 16);
        return;
    }
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("CmdOk_Click"), f); };
    step([] {
        if (platform::fileExists(zoridPath())) LeggiFileZorid();
        else DefaultFileZorid();
    });
    step([this] {
        CompanyData& c = companyData();
        c.NomeTitolare = PrimaLetteraMaiuscola(TxtNomeTitolare->text());
        c.Città = PrimaLetteraMaiuscola(txtCitta->text());
        c.RagioneSociale = PrimaLetteraMaiuscola(txtRagioneSociale->text());
        c.Indirizzo = PrimaLetteraMaiuscola(txtIndirizzo->text());
        c.PartitaIVA = txtPIVA->text();
        c.Telefono = txtTelefono->text();
        c.fax = txtFax->text();
        c.CodiceFiscale = boxes.value("CodiceFiscale")->text();
        c.NumeroREA = TxtNumRea->text();
    });
    step([] {
        QString palmari;
        SalvaFileZorid(palmari);
    });
    SalvaDatiUtente();
    step([] { NewMsgBox(QStringLiteral("Salvataggio Effettuato!"), 0); });
    step([] {
        if (!isFormLoaded(QStringLiteral("frmPrincipale"))) return;
        if (auto* label = formByName(QStringLiteral("frmPrincipale"))->findChild<QLabel*>(QStringLiteral("LblNomeZorid")))
            label->setText(companyData().NomeTitolare);
    });
    step([this] { skin(false); });
}

void datiges::SalvaDatiUtente() {
    // The record is already written (row first); what stays is the memory and the main window.
    companyData().RagioneSociale = txtRagioneSociale->text();
    runStep(kName, QStringLiteral("SalvaDatiUtente"), [this] {
        const QString logo = TxtNomeLogoStampa->text();
        if (logo.trimmed().isEmpty() || !platform::fileExists(logo) || !isFormLoaded(QStringLiteral("frmPrincipale"))) return;
        if (auto* pic = formByName(QStringLiteral("frmPrincipale"))->findChild<SkinImage*>(QStringLiteral("Logo")))
            pic->loadPicture(logo);
    });
}

void datiges::CmdCambiaLogo_Click() {
    try {
        const QString file = logoChooser()();
        if (file.isEmpty()) throw AppError(32755, "Cancel was selected.");
        showPicture(ImgLogoStampa, file);
        TxtNomeLogoStampa->setText(file);
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("CmdCambiaLogo_Click"));
    }
}

void datiges::CmbLingua_Click() {
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("CmbLingua_Click"), f); };
    StationState& st = station();
    const QString chosen = CmbLingua->currentText();
    step([&] {
        if (chosen == QLatin1String("Italiano") || chosen == QLatin1String("English")) {
            st.Lingua = chosen;
            showPicture(ImgBandiera, flagPath(chosen));
        } else {
            ImgBandiera->clear();
        }
    });
    step([&] { ScriviIni(settings::filePath(settings::File::StationSetUp), "UsoProgramma", "Lingua", st.Lingua); });
    step([] { CaricaFileTraduzioni(); });
    step([this] { ElencaNomeOggetti(*this, true); });
}

void datiges::LblDistributore_Click() {
    frmCodice& d = form<frmCodice>();
    d.Tag = QStringLiteral("AOT");
    d.Show(vbModal);
    if (EsitoCodice == 3) {
        FrDistributore->show();
        FrDistributore->raise();
    }
}

void datiges::CmdConfDis_Click() {
    FrDistributore->hide();
    const QString file = listeIni();
    station().distributorName = TxtRagSocDis->text();
    ScriviIni(file, "DatiDistributore", "RagioneSociale", station().distributorName);
    QLineEdit* dis[] = {TxtIndDis, TxtCittaDis, TxtTelDis, TxtIntDis};
    for (int i = 0; i < 4; ++i) ScriviIni(file, "DatiDistributore", "DatiDistrib" + QString::number(i + 1), dis[i]->text());
    Pausa(100);
    LblDistributore[1]->setText(station().distributorName);
    for (int i = 1; i <= 4; ++i)
        LblDistributore[i + 1]->setText(LeggiIni(file, "DatiDistributore", "DatiDistrib" + QString::number(i), QString()));
}

void datiges::CmdEsciDis_Click() { FrDistributore->hide(); }

void datiges::CmdInfo_Click() {
    if (Form* about = formByName(QStringLiteral("frmAbout"))) about->Show(vbModal);
}

void datiges::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdOk_Click(); break;
    case 2: CmdModifica_Click(); break;
    case 3: Unload(); break;
    case 4: CmdCambiaLogo_Click(); break;
    case 6: CmdInfo_Click(); break;
    default: break;
    }
}

#include "masterdata/paymentforms.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "fiscal/fiscalsettings.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"

#include <QLabel>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

qint16 NumFormaPagamento = 0;

namespace {

const QString kObj = QStringLiteral("Funz. DbFormePagamento");
constexpr qint16 kRowOffset = 10;  // ModPagamenti rows are numbered IDP + 10

QString causaliPath() { return station().PathDataBase + QStringLiteral("\\TabellaCausali.ini"); }

void resetPaymentForm() { NumFormaPagamento = 0; }

// The names a row of one of the site's forms may hold for a text: the text as written, then the
// keyword of the first run's forms it names in the station's language ("Cheque" on an English
// station is the row "Assegno"). A keyword finds no row of another word: a row an older first run
// stored in its station's words ("Cheque") is found by that word alone, on every station alike.
QStringList siteFormNames(const QString& nome) {
    QStringList names{nome};
    if (const QString k = siteFormKeywordOf(nome); !k.isEmpty() && k != nome) names << k;
    return names;
}

// The number of a site's own form by its name (IDP + 10); nothing when no row has it.
std::optional<qint16> siteFormNumber(const QString& nome) {
    for (const QString& name : siteFormNames(nome)) {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT IDP FROM ModPagamenti WHERE Modalita = ?"), {name});
        if (q.next()) return static_cast<qint16>(q.value(0).toInt() + kRowOffset);
    }
    return std::nullopt;
}

// The name of a causal code 4..10 (the numbers of the picker's keys, which the till pays by):
// the description of its line of TabellaCausali.ini; empty when the file has no such line.
QString causalName(qint16 numero) {
    if (numero <= kPaymentCreditCard || numero > kRowOffset) return QString();
    for (const PaymentCausal& c : paymentCausals()) {
        bool ok = false;
        if (c.code.trimmed().toInt(&ok) == numero && ok) return c.description;
    }
    return QString();
}

// The descriptions of a causal table written in another language, as last read.
struct CausalWords {
    QString path, language;
    QDateTime modified;
    qint64 size = -1;
    QHash<QString, QString> keywords;  // by upper-cased description
};
CausalWords& causalWords() {
    static CausalWords words;
    return words;
}
[[maybe_unused]] const bool causalWordsReset = registerStateReset([] { causalWords() = CausalWords(); });

// The keyword of siteFormKeywords a description of the causal table names when a first run in
// another language wrote the table: its line 1 is not cash in this station's words, and the word
// is the description of the code 4..7 that the table's default gives that form (4 "Ticket",
// 5 "Assegno", 6 "Bonifico", 7 "Vaglia"). The table is read again only when the file changed.
QString foreignCausalKeyword(const QString& word) {
    CausalWords& table = causalWords();
    const QFileInfo file(platform::localPath(causaliPath()));
    const QString language = parolaChiave(QStringLiteral("Contante"));
    if (!file.exists()) return QString();
    if (table.path != file.filePath() || table.modified != file.lastModified() || table.size != file.size() || table.language != language) {
        table = CausalWords{file.filePath(), language, file.lastModified(), file.size(), {}};
        const std::vector<PaymentCausal> lines = paymentCausals();
        const auto cash = std::find_if(lines.begin(), lines.end(), [](const PaymentCausal& c) { return c.code.trimmed() == QLatin1String("1"); });
        const QString first = cash == lines.end() ? QString() : cash->description.trimmed();
        const bool cashHere = first.compare(QStringLiteral("Contante"), Qt::CaseInsensitive) == 0 ||
                              (!language.isEmpty() && first.compare(language, Qt::CaseInsensitive) == 0);
        if (!first.isEmpty() && !cashHere) {
            for (const PaymentCausal& c : lines) {
                bool ok = false;
                const int code = c.code.trimmed().toInt(&ok);
                if (ok && code >= 4 && code <= 7 && !c.description.trimmed().isEmpty())
                    table.keywords.insert(c.description.trimmed().toUpper(), siteFormKeywords().at(code - 4));
            }
        }
    }
    return table.keywords.value(word.trimmed().toUpper());
}

// The stored name of a causal code 4..10: the keyword its description names (the description
// itself when it names none or is the keyword but for case), so that a sale paid by the key
// "Cheque" stores "Assegno" as one paid by the key "Assegno" does.
QString causalStoredName(const QString& description) {
    const QString k = siteFormKeywordOf(description);
    return k.isEmpty() || description.trimmed().compare(k, Qt::CaseInsensitive) == 0 ? description : k;
}

// The causal code 4..10 whose line names a stored form (the keyword its text names, or the text
// itself); 0 when no line does.
qint16 causalCodeOf(const QString& stored) {
    const QString k = siteFormKeywordOf(stored);
    const QString wanted = k.isEmpty() ? stored.trimmed() : k;
    if (wanted.isEmpty()) return 0;
    for (const PaymentCausal& c : paymentCausals()) {
        bool ok = false;
        const int code = c.code.trimmed().toInt(&ok);
        if (!ok || code <= kPaymentCreditCard || code > kRowOffset) continue;
        if (causalStoredName(c.description).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return static_cast<qint16>(code);
    }
    return 0;
}

// The name of a site's own form: a causal code by its line, else the ModPagamenti row (numbers
// above 10 as IDP + 10, a code 4..10 the file lacks as its IDP).
QString siteFormName(qint16 numero) {
    if (const QString causal = causalName(numero); !causal.trimmed().isEmpty()) return causal;
    if (numero <= kPaymentCreditCard || !dbPrenotazioni.isOpen()) return QString();
    try {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Modalita FROM ModPagamenti WHERE IDP = ?"), {siteFormRowOf(numero)});
        if (!q.next()) return QString();
        const QString name = q.value(0).toString();
        noteSiteFormRow(name);
        return name;
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("CercaNumFormaPagamento"));
        return QString();
    }
}

void installLookups() {
    setDefaultPaymentFormNames([](qint16 n) { return CercaNumFormaPagamento(n); });
    setFiscalPaymentFormName([](qint16 n) { return CercaNumFormaPagamento(n); });
    const auto storedName = [](qint16 n) {
        const QString causal = causalName(n);
        return causal.trimmed().isEmpty() ? siteFormName(n) : causalStoredName(causal);
    };
    setPaymentFormLookups({storedName, [](const QString& name) -> qint16 {
                               if (!dbPrenotazioni.isOpen()) return 0;
                               try {
                                   return siteFormNumber(name).value_or(0);
                               } catch (...) {
                                   TracciaErrore(currentError(), kObj, QStringLiteral("CercaNomeFormaPagamento"));
                                   return qint16(0);
                               }
                           },
                           &foreignCausalKeyword, &causalCodeOf});
}

[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetPaymentForm);
[[maybe_unused]] const bool lookupsInstalled = (installLookups(), true);

}  // namespace

QString CercaNumFormaPagamento(qint16 numero) {
    if (numero <= 0) return QStringLiteral(" ");
    if (numero == 1) return parolaChiave("Contante");
    if (numero == 2) return parolaChiave("Bancomat");
    if (numero == 3) return parolaChiave("Carta credito");
    if (const QString causal = causalName(numero); !causal.trimmed().isEmpty()) return causal;
    if (!dbPrenotazioni.isOpen()) return QStringLiteral(" ");  // no booking database on this site
    const QString name = siteFormName(numero);
    return name.isEmpty() ? parolaChiave("Contante") : paymentFormText(name);
}

qint16 CercaNomeFormaPagamento(const QString& nome) {
    // The keywords as stored or in the station's language, then the site's own forms.
    const qint16 n = paymentFormOfStored(nome);
    return n != 0 || !dbPrenotazioni.isOpen() ? n : qint16(1);
}

QString documentPaymentKeyword(const QString& mode) {
    const QString m = mode.simplified();
    if (m.isEmpty()) return QString();
    const qint16 whole = paymentFormOfStored(m);
    if (whole >= kPaymentCash && whole <= kPaymentCreditCard) return paymentKeyword(whole);
    if (whole != 0) return m;  // one of the site's own forms, by its name
    static const char* const kKeywords[] = {"Contante", "Bancomat", "Carta credito", "Assegno", "Bonifico"};
    for (const char* k : kKeywords) {
        const QString keyword = QString::fromUtf8(k);
        for (const QString& word : {keyword, parolaChiave(keyword)}) {
            if (word.isEmpty() || !m.startsWith(word, Qt::CaseInsensitive)) continue;
            if (m.size() == word.size() || m.at(word.size()) == QLatin1Char(' ')) return keyword;
        }
    }
    return paymentKeyword(kPaymentCash);
}

QString documentPaymentText(const QString& keyword) { return paymentFormText(keyword.trimmed()); }

void CaricaFormePagamento(QStringList& list) {
    list.clear();
    if (!dbPrenotazioni.isOpen()) return;
    try {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Modalita FROM ModPagamenti"));
        while (q.next()) {
            const QString stored = q.value(0).toString();
            noteSiteFormRow(stored);
            list << paymentFormText(stored);
        }
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("CaricaFormePagamento"));
    }
}

std::vector<PaymentCausal> paymentCausals() {
    std::vector<PaymentCausal> out;
    const QString path = causaliPath();
    if (!platform::fileExists(path)) return out;
    for (const QString& line : platform::readLines(path)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) break;
        out.push_back({line.left(eq), line.mid(eq + 1)});
    }
    return out;
}


void InizializzaFormePagamento() {
    try {
        const QString setup = settings::filePath(settings::File::RootSetUp);
        if (LeggiIni(setup, QStringLiteral("FormePagamento"), QStringLiteral("FirstSetUp"), QStringLiteral("Falso")) ==
            QLatin1String("Vero"))
            return;
        // The modes as their stored keywords, which read the same in every language whichever
        // station runs this first; a screen shows them in its station's words.
        QStringList modes = QStringList{paymentKeyword(kPaymentCash), paymentKeyword(kPaymentDebitCard)} + siteFormKeywords();
        for (const PaymentCausal& c : paymentCausals()) {
            bool ok = false;
            const int code = c.code.trimmed().toInt(&ok);
            if (ok && code >= 9) modes << c.description;
        }
        platform::UnitOfWork uow(dbPrenotazioni);
        for (const QString& mode : modes) {
            if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM ModPagamenti WHERE Modalita = ?"), {mode}).toLongLong() == 0)
                uow.exec(QStringLiteral("INSERT INTO ModPagamenti (Modalita) VALUES (?)"), {mode});
        }
        uow.commit();
        ScriviIni(setup, QStringLiteral("FormePagamento"), QStringLiteral("FirstSetUp"), QStringLiteral("Vero"));
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("InizializzaFormePagamento"));
    }
}

namespace {

// The picker's grid, in twips, under the title: keys of the size a drawn key takes (1400 x 600),
// 150 apart.
constexpr int kMargin = 150, kKeyGap = 150, kKeyPitchX = 1550, kKeyPitchY = 750, kGridTop = 900;

// The key at place p of the grid (0 to 8), three to a row.
void placeKey(QPushButton* key, int p) {
    setTwipsGeometry(key, kMargin + (p % 3) * kKeyPitchX, kGridTop + (p / 3) * kKeyPitchY, kKeyPitchX - kKeyGap, kKeyPitchY - kKeyGap);
}

}  // namespace

FormePagamento::FormePagamento() : CmdConfermaPagamento(this, QStringLiteral("CmdConfermaPagamento")) {
    setCaption(QStringLiteral("Pagamento carte"));
    lblTitle = new QLabel(QStringLiteral("Confermare quando il pagamento è avvenuto"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setWordWrap(true);
    // The title over three rows of three keys, the window no larger than they are.
    setTwipsGeometry(lblTitle, kMargin, kMargin, 3 * kKeyPitchX - kKeyGap, kGridTop - 2 * kMargin);
    CmdConfermaPagamento.onCreate = [this](QPushButton* b, int index) {
        connect(b, &QPushButton::clicked, this, [this, index] { CmdConfermaPagamento_Click(index); });
    };
    static const char* const captions[] = {"Contante", "Bancomat", "Carta", "Ticket", "Altro", "Conferma", "Conferma", "Conferma"};
    for (int i = 1; i <= 8; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i - 1]));
        b->setObjectName(QStringLiteral("CmdConfermaPagamento"));
        CmdConfermaPagamento.place(i, b);
        placeKey(b, i - 1);
        b->hide();
    }
    CmdEsci = new QPushButton(QStringLiteral("&Annulla"), this);
    CmdEsci->setObjectName(QStringLiteral("CmdEsci"));
    placeKey(CmdEsci, 8);
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    setClientTwips(this, 2 * kMargin + 3 * kKeyPitchX - kKeyGap, kGridTop + 3 * kKeyPitchY - kKeyGap + kMargin);
}

void FormePagamento::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    centerWindow(this);
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    NumFormaPagamento = 0;
    guard(proc, [&] {
        // The keys of the lines up to the first without "=" or whose code has no key: such a line
        // ends the loading there, and "Annulla" keeps its plain look.
        const std::vector<PaymentCausal> lines = paymentCausals();
        bool whole = platform::fileExists(causaliPath()) &&
                     lines.size() == size_t(platform::readLines(causaliPath()).size());
        for (const PaymentCausal& c : lines) {
            bool ok = false;
            const int code = c.code.trimmed().toInt(&ok);
            QPushButton* key = ok ? CmdConfermaPagamento.find(code) : nullptr;
            if (!key) {
                whole = false;
                break;
            }
            key->setText(c.description);
            key->show();
            DisegnaTasto(key, code, QStringLiteral("Marrone"), 1, this, 0);
        }
        if (whole) DisegnaTasto(CmdEsci, 40, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(proc, [&] {
        setBackColor(this, interfaceSettings().Sfondo1);
        setForeColor(lblTitle, interfaceSettings().ListTitleColor1);
        CaricaSfondoForm(*this);
    });
}

void FormePagamento::CmdConfermaPagamento_Click(int index) {
    NumFormaPagamento = static_cast<qint16>(index);
    Unload();
}

void FormePagamento::CmdEsci_Click() {
    NumFormaPagamento = 0;
    Unload();
}

void FormePagamento::ClickPulsante(int index) {
    if (index >= 41) return;
    EffettoTasto(index, this, 1);
    if (index >= 0 && index <= 7) {
        if (CmdConfermaPagamento.exists(index + 1)) CmdConfermaPagamento_Click(index + 1);
    } else if (index == 39) {
        CmdEsci_Click();
    }
}

namespace {
[[maybe_unused]] const bool pickerRegistered =
    (registerFormFactory(QStringLiteral("FormePagamento"), [] { return &form<FormePagamento>(); }), true);
}  // namespace

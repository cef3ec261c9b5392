#include "service/menus/functionsmenu.h"

#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/backuproutines.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"
#include "core/forms/windowowner.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/zoridini.h"
#include "core/startup/mainroutine.h"

#include "core/forms/listview.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

namespace {

const QString kName = QString::fromUtf8("FrmMenùFunzioni");
// The frame a window manager gives a tool window, before it has given it: title bar and borders.
constexpr int kTitleBar = 24, kFrameBorder = 2;
// The tree's own width inside the window.
constexpr int kFunctionsTreeListWidth = 2460;

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmMenuFunzioni>(); });
    return registerStartupStep(&StartupHooks::MostraMenuFunzioni, [] {
        if (functionsMenuAtStart()) form<FrmMenuFunzioni>().Show(vbModeless);
    });
}();

}  // namespace

const std::vector<MenuNode>& menuNodes() {
    static const std::vector<MenuNode> nodes = {
        {"SCHEDA CLIENTI", 0, nullptr, "CassaCliente"},
        {"VENDITA BANCO", 0, nullptr, nullptr},
        {"Prodotti / Magazzino", 0, "M", nullptr},
        {"Magazzino", 'M', nullptr, "Magazzino"},
        {"Carico Magazzino", 'M', nullptr, "OrdiniCarico"},
        {"Listino Prezzi", 'M', nullptr, "Prodotti"},
        {"Distinta Base", 'M', nullptr, "DistintaBase"},
        {"Gestione Reparti", 'M', nullptr, "RepartiCassa"},
        {"Ordini Clienti/Fornitori", 0, "R", nullptr},
        {"Ordini Clienti", 'R', nullptr, "GestioneOrdini"},
        {"Ordini a Fornitori", 'R', nullptr, "StampaFornitori"},
        {"Analisi Ordini", 'R', nullptr, "OrdiniInvioCliente"},
        {"Dati Amministrativi", 0, "C", nullptr},
        {"Fatture e DDT", 'C', nullptr, "FrmBollaMag"},
        {"Prima Nota", 'C', nullptr, "frmPrimaNota"},
        {"Offerte", 'C', nullptr, "FrmOfferte"},
        {"Analisi Vendite", 0, "V", nullptr},
        {"Analisi Vendite", 'V', nullptr, "RiepilogoIncassi"},
        {"Analisi Movimenti", 'V', nullptr, "AnalisiDiCarico"},
        {"Matricole", 'V', nullptr, "FrmMatricole"},
        {"Gestioni Anagrafiche", 0, "A", nullptr},
        {"Clienti", 'A', nullptr, "frmClienti"},
        {"Fornitori", 'A', nullptr, "frmFornitori"},
        {"Personale", 'A', nullptr, "frmCollaboratori"},
        {"Agenti", 'A', nullptr, "GestioneAgenti"},
        {"Prestazioni Utente", 0, "P", nullptr},
        {"Impostazioni", 'P', nullptr, "SetUpPuntoCassa", true},
        {"Servizi", 'P', nullptr, "OnlineService"},
        {"Informazioni Utente", 'P', nullptr, "datiges", true},
        {"Aiuto", 'P', nullptr, nullptr},
        {"Chiudi Programma", 0, nullptr, nullptr},
    };
    return nodes;
}

std::optional<int> stockWindowTop(int screenHeight) {
    if (screenHeight <= 768) return 0;
    if (screenHeight <= 800) return 100;
    if (screenHeight <= 960) return 200;
    return std::nullopt;
}

QRect placeBesideKeys(const QRect& screen, const std::vector<QRect>& keys, int width, int minWidth) {
    constexpr int kGap = 3;
    std::vector<int> lefts{screen.left()}, tops{screen.top()}, rights{screen.right()};
    for (const QRect& k : keys) {
        lefts.push_back(k.right() + 1 + kGap);
        tops.push_back(k.bottom() + 1 + kGap);
        rights.push_back(k.left() - 1 - kGap);
    }
    QRect best;
    for (int l : lefts)
        for (int t : tops)
            for (int r : rights) {
                r = std::min(r, l + width - 1);
                if (l < screen.left() || t < screen.top() || r > screen.right() || r - l + 1 < minWidth) continue;
                int bottom = screen.bottom();
                bool free = true;
                for (const QRect& k : keys) {
                    if (k.right() < l || k.left() > r || k.bottom() < t) continue;
                    if (k.top() <= t) {
                        free = false;
                        break;
                    }
                    bottom = std::min(bottom, k.top() - 1 - kGap);
                }
                const QRect column(QPoint(l, t), QPoint(r, bottom));
                if (!free || column.height() <= 0) continue;
                if (column.height() > best.height() || (column.height() == best.height() && column.width() > best.width()))
                    best = column;
            }
    if (best.isValid()) return best;
    return QRect(screen.right() + 1 - std::min(width, screen.width()), screen.top(), std::min(width, screen.width()), screen.height());
}

FrmMenuFunzioni::FrmMenuFunzioni() {
    setObjectName(kName);
    setCaption(QString::fromUtf8("Menù"));
    // A narrow tool window of its own, with its caption, beside the main menu's keys.
    setWindowFlags(Qt::Tool);
    setClientTwips(this, kFunctionsTreeWidth, kFunctionsTreeHeight);
    TreeView1 = placed(new QTreeWidget(this), "TreeView1", 45, 45, kFunctionsTreeListWidth, 7080);
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(18);
    // A caption longer than the narrow tree goes on to a second line instead of being cut.
    TreeView1->setWordWrap(true);
    TreeView1->setTextElideMode(Qt::ElideNone);
    TreeView1->installEventFilter(this);
    installEventFilter(this);
    LblDBc = placedControl<QLabel>(this, QStringLiteral("LblDBc"), QStringLiteral("Doppio Click Scegli Funzione"), 45, 7170, 2460, 420);
    LblDBc->setAlignment(Qt::AlignCenter);
    LblDBc->setWordWrap(true);
    CmdUscita = placedControl<QPushButton>(this, QStringLiteral("CmdUscita"), QStringLiteral("&Esci"), 45, 7635, 2460, 600);
    layOut(kFunctionsTreeHeight);
    createSkinArrays();
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
    openSelectedRowOnTap(TreeView1);
    connect(CmdUscita, &QPushButton::clicked, this, [this] { ClickPulsante(0); });
}

void FrmMenuFunzioni::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("load"), f); };
    step([&] { CreaFunzioniMenu(); });
    step([&] { createSkinElements(*this, 1, 2); });
    step([&] { DisegnaTasto(CmdUscita, 1, QStringLiteral("Grigio"), 1, this, 0); });
    step([&] {
        setBackColor(this, interfaceSettings().Sfondo1);
        setBackColor(LblDBc, interfaceSettings().Sfondo1);
        setForeColor(LblDBc, interfaceSettings().ListTitleColor1);
    });
    step([&] { standBesideMainMenu(); });
}

int FrmMenuFunzioni::rowHeight(const QString& text, int depth) const {
    // The room the caption has: the tree's width less its scroll bar, the indentation and the
    // item's own margins.
    const int room = twipsToPixels(kFunctionsTreeListWidth) - TreeView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                     depth * TreeView1->indentation() - 12;
    const QRect needed = TreeView1->fontMetrics().boundingRect(QRect(0, 0, std::max(room, 40), 1000), Qt::TextWordWrap, text);
    return std::max(28, needed.height() + 8);
}

void FrmMenuFunzioni::CreaFunzioniMenu() {
    guard(QStringLiteral("CreaFunzioniMenù"), [this] {
        TreeView1->clear();
        std::map<char, QTreeWidgetItem*> groups;
        int index = 0;
        for (const MenuNode& n : menuNodes()) {
            ++index;
            const QString text = Traduci(QString::fromUtf8(n.text));
            QTreeWidgetItem* item = n.group ? new QTreeWidgetItem(groups.at(n.group), {text})
                                            : new QTreeWidgetItem(TreeView1, {QStringLiteral("- ") + text});
            item->setData(0, Qt::UserRole, index);
            item->setSizeHint(0, QSize(0, rowHeight(item->text(0), n.group ? 2 : 1)));
            if (n.key) {
                groups[n.key[0]] = item;
                item->setExpanded(true);
            }
        }
    });
}

void FrmMenuFunzioni::ChiamaFunzioneMenu(qint16 index) {
    const QString procedure = QString::fromUtf8("ChiamaFunzioneMenù");
    guard(procedure, [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const std::optional<int> top = stockWindowTop(screen ? screen->geometry().height() : 768);
        Form* stock = formByName(QStringLiteral("Magazzino"));
        if (stock && top) setTwipsTop(stock, *top);
    });
    if (index < 1 || index > int(menuNodes().size())) return;
    const MenuNode& n = menuNodes()[size_t(index - 1)];
    guard(procedure, [&] {
        switch (index) {
        case 2:
            if (!mainWindow().runMenuCommand) throw AppError(438, QStringLiteral("Main window not available"));
            mainWindow().runMenuCommand(QStringLiteral("CmdLavoraCassa"));
            return;
        case 29: LeggiFileZorid(); break;
        case 30: VediHelp(QStringLiteral("HELP_SORVENA.HLP")); return;
        case 31: {
            if (NewMsgBox(QStringLiteral("Vuoi uscire dal programma?"), 33, QStringLiteral("Chiusura programma")) != QLatin1String("1")) return;
            if (backupRoutines().closeProgram) backupRoutines().closeProgram();
            return;
        }
        default: break;
        }
        // The window of the station's layout, as the main menu's key opens it.
        if (n.window)
            showWindowOrFeatureToCome(layoutFormName(QString::fromLatin1(n.window)), Traduci(QString::fromUtf8(n.text)),
                                      n.modal ? vbModal : vbModeless);
    });
}

void FrmMenuFunzioni::TreeView1_DblClick() {
    guard(QStringLiteral("TreeView1_DblClick"), [this] {
        QTreeWidgetItem* item = TreeView1->currentItem();
        if (!item || !item->isSelected()) return;
        ChiamaFunzioneMenu(qint16(item->data(0, Qt::UserRole).toInt()));
    });
}

void FrmMenuFunzioni::standBesideMainMenu() {
    QWidget* main = formregistry::find(QStringLiteral("frmPrincipale"));
    if (main && main != mainMenu_.data()) {
        // A window standing for the main menu (its transient): the window manager keeps it in front
        // of the main menu, while the windows it opens, standing for none, come over both. Each
        // window stays its own: the two are unloaded apart.
        if (mainMenu_) mainMenu_->removeEventFilter(this);
        mainMenu_ = main;
        main->installEventFilter(this);
    }
    keepInFrontOf(*this, main);
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn) return;
    std::vector<QRect> keys;
    if (main) {
        const QPoint origin = main->geometry().topLeft();
        for (QWidget* w : main->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(main) || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)))
                continue;
            // What lies outside the main menu is not seen.
            const QRect r = QRect(w->mapTo(main, QPoint(0, 0)) + origin, w->size()) & QRect(origin, main->size());
            if (r.isEmpty() || (r.width() * 10 >= main->width() * 9 && r.height() * 10 >= main->height() * 9)) continue;  // the background
            keys.push_back(r);
        }
    }
    // Its whole window, caption and frame included, goes where it hides none of the menu's keys;
    // where the room beside them is lower than the window, the tree is shortened to it. Until the
    // window manager has framed it, its frame is taken as a title bar and thin borders.
    const QRect inner = geometry(), outer = frameGeometry();
    const bool framed = outer.size() != inner.size();
    const QPoint clientOffset = framed ? inner.topLeft() - outer.topLeft() : QPoint(kFrameBorder, kTitleBar);
    const QSize frame = framed ? outer.size() - inner.size() : QSize(2 * kFrameBorder, kTitleBar + kFrameBorder);
    const int width = twipsToPixels(kFunctionsTreeWidth) + frame.width();
    const QRect free = layoutArea(shownOn->availableGeometry());
    // Beside the whole main menu where the screen leaves room for it, else beside its keys.
    QRect place;
    if (main && main->isVisible()) place = placeBesideKeys(free, {main->frameGeometry()}, width, width);
    if (!place.isValid() || (main && place.intersects(main->frameGeometry())))
        place = placeBesideKeys(free, keys, width, width);
    if (!place.isValid()) return;
    const int height = std::min(kFunctionsTreeHeight, pixelsToTwips(place.height() - frame.height()));
    if (height != pixelsToTwips(this->height())) layOut(height);
    const QPoint client = place.topLeft() + clientOffset;
    if (inner.topLeft() != client) setGeometry(QRect(client, size()));
}

void FrmMenuFunzioni::layOut(int height) {
    // The label and the key stand at the bottom, the tree takes the rest.
    setClientTwips(this, kFunctionsTreeWidth, height);
    setTwipsGeometry(CmdUscita, 45, height - 45 - 600, 2460, 600);
    setTwipsGeometry(LblDBc, 45, height - 45 - 600 - 45 - 420, 2460, 420);
    setTwipsGeometry(TreeView1, 45, 45, 2460, std::max(600, height - 45 - 600 - 45 - 420 - 45 - 45));
    if (isLoaded()) guard(QStringLiteral("load"), [&] { DisegnaTasto(CmdUscita, 1, QStringLiteral("Grigio"), 1, this, 0); });
}

bool FrmMenuFunzioni::eventFilter(QObject* watched, QEvent* event) {
    // Placed again once, when the window manager has framed it and its frame is known.
    if (watched == this && (event->type() == QEvent::Move || event->type() == QEvent::Show) && !placedFramed_ &&
        frameGeometry().size() != size()) {
        placedFramed_ = true;
        standBesideMainMenu();
    }
    if (watched == mainMenu_.data() && isLoaded()) {
        const QEvent::Type t = event->type();
        if (t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize) standBesideMainMenu();
        // A window manager maps a full-screen main menu in a layer over what it owns, and keeps it
        // there while it is active: the tree goes back in front, and active.
        if ((t == QEvent::Show || t == QEvent::WindowActivate) && isVisible()) {
            raise();
            activateWindow();
        }
        return false;
    }
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guard(QStringLiteral("TreeView1_KeyPress"), [this] { TreeView1_DblClick(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void FrmMenuFunzioni::ClickPulsante(int index) {
    guard(QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    if (index == 0) CmdUscita_Click();
}

void FrmMenuFunzioni::CmdUscita_Click() {
    guard(QStringLiteral("CmdUscita_Click"), [this] { Unload(); });
}

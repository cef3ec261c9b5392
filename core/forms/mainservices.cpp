#include "core/forms/mainservices.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/skinelements.h"
#include "core/forms/touchkey.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
#include <QStringList>

namespace {

// A key's caption as its skin label shows it: the shortcut mark "&" is not drawn ("&&" is one "&").
QString keyCaption(QString text) {
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    return text.replace(QChar(0xE000), QLatin1Char('&'));
}

// A skin caption that the station's font does not fit into its key is drawn smaller, as the touch
// keys do; the reduced menu's half-key caption may go a point below their floor.
constexpr qreal kSkinCaptionMinimumPoints = kTouchKeyMinimumPoints - 1;

// An extended main menu's caption stands beside the key's icon, its line from the key's top given
// by the caption it shows: 200 twips, 140 for a caption of 18 characters or more (it takes two
// lines), a quarter of the key on the top bar. The start draws the menu before it reads the
// translation list, so the line is taken again whenever the caption is fitted (an English
// "Parts List" for "Distinta delle Parti" stands level with its neighbours).
const char* const kMenuCaptionColumn = "ordalisMenuCaptionColumn";  // twips: from the key's top to its foot
const char* const kMenuCaptionDrop = "ordalisMenuCaptionDrop";      // the top bar's drop, whatever the caption

void setMenuCaptionColumn(SkinLabel* label, const QRect& column, std::optional<double> fixedDrop) {
    label->setProperty(kMenuCaptionColumn, column.isNull() ? QVariant() : QVariant(column));
    label->setProperty(kMenuCaptionDrop, fixedDrop ? QVariant(*fixedDrop) : QVariant());
}

void placeMenuCaption(SkinLabel* label) {
    const QVariant column = label->property(kMenuCaptionColumn);
    if (!column.isValid()) return;
    const QRect c = column.toRect();
    const QVariant fixed = label->property(kMenuCaptionDrop);
    const double d = fixed.isValid() ? fixed.toDouble() : label->text().trimmed().size() >= 18 ? 140 : 200;
    setTwipsGeometry(label, c.x(), static_cast<int>(std::lround(c.y() + d)), c.width(),
                     static_cast<int>(std::lround(c.height() - d)));
}

}  // namespace

void fitTabCaptions(QTabWidget* tabs) {
    QTabBar* bar = tabs->tabBar();
    const QFontMetrics metrics(bar->font());
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    const auto widthOf = [&](const QString& caption) {
        int widest = 0;
        for (const QString& line : caption.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest + space;
    };
    QStringList captions;
    int total = 0;
    for (int i = 0; i < bar->count(); ++i) {
        captions << bar->tabText(i).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (bar->isTabVisible(i)) total += widthOf(captions.back());
    }
    // The widest captions first: each break gains the most where the caption is longest.
    std::vector<int> order;
    for (int i = 0; i < captions.size(); ++i)
        if (bar->isTabVisible(i)) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return widthOf(captions[a]) > widthOf(captions[b]); });
    for (const int i : order) {
        if (total <= tabs->width()) break;
        const QString one = captions[i];
        QString best = one;
        for (int at = one.indexOf(QLatin1Char(' ')); at > 0; at = one.indexOf(QLatin1Char(' '), at + 1)) {
            const QString two = one.left(at) + QLatin1Char('\n') + one.mid(at + 1);
            if (widthOf(two) < widthOf(best)) best = two;
        }
        total -= widthOf(one) - widthOf(best);
        captions[i] = best;
    }
    for (int i = 0; i < captions.size(); ++i)
        if (bar->tabText(i) != captions[i]) bar->setTabText(i, captions[i]);
}

QRect tabRowInView(const QTabBar* bar) {
    QRect band = bar->rect();
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (!arrow->isVisible()) continue;
        if (arrow->geometry().center().x() > band.center().x()) band.setRight(std::min(band.right(), arrow->geometry().left() - 1));
        else band.setLeft(std::max(band.left(), arrow->geometry().right() + 1));
    }
    return band;
}

namespace {

class WholeTabs : public QObject {
public:
    explicit WholeTabs(QTabBar* bar) : QObject(bar), bar_(bar) {
        setObjectName(QStringLiteral("WholeTabs"));
        bar->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || painting_) return false;
        // The row drawn as it is, then the tabs cut by the scroll covered with what lies behind.
        painting_ = true;
        static_cast<QObject*>(bar_)->event(event);
        painting_ = false;
        const QRect band = tabRowInView(bar_);
        QPainter p(bar_);
        const QWidget* behind = bar_->parentWidget() ? bar_->parentWidget() : bar_;
        for (int i = 0; i < bar_->count(); ++i) {
            const QRect r = bar_->tabRect(i);
            if (!bar_->isTabVisible(i) || band.contains(r)) continue;
            const QRect shown = r.intersected(band);
            if (!shown.isEmpty()) p.fillRect(shown, behind->palette().color(behind->backgroundRole()));
        }
        return true;
    }

private:
    QTabBar* bar_;
    bool painting_ = false;
};

}  // namespace

void showTabsWhole(QTabWidget* tabs) {
    if (!tabs->tabBar()->findChild<WholeTabs*>(QStringLiteral("WholeTabs"), Qt::FindDirectChildrenOnly)) new WholeTabs(tabs->tabBar());
}

void fitCaption(QLabel* label) {
    // A key's caption is fitted from the key's font each time (its translation may be shorter
    // than the text it was fitted to before), in the room under the line it stands on.
    auto* key = qobject_cast<SkinLabel*>(label);
    if (key) placeMenuCaption(key);
    if (key) label->setContentsMargins(0, 0, 0, 0);
    QFont f = key ? key->keyFont() : label->font();
    const QRect room = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const auto need = [&] { return QFontMetrics(f).boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text()); };
    while (f.pointSizeF() > kSkinCaptionMinimumPoints) {
        const QRect r = need();
        if (r.width() <= room.width() && r.height() <= room.height()) break;
        f.setPointSizeF(std::max(kSkinCaptionMinimumPoints, f.pointSizeF() - 0.5));
    }
    label->setFont(f);
    // Drawn smaller on one line, a key's caption keeps its letters' middle where its neighbours'
    // captions have theirs, instead of rising to the top of their line.
    if (!key || !(label->alignment() & Qt::AlignTop)) return;
    const QFontMetricsF full(key->keyFont()), small(f);
    if (need().height() >= QFontMetrics(key->keyFont()).height()) return;
    const qreal lower = (full.ascent() - full.capHeight() / 2) - (small.ascent() - small.capHeight() / 2);
    if (lower >= 0.5) label->setContentsMargins(0, qRound(lower), 0, 0);
}

namespace {

constexpr const char* kMain = "frmPrincipale";
constexpr int kMaxPause = 65535;

// Runs one step of DisegnaTasto; false ends the routine (a failure while PassoErrore is 3).
bool drawStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        const AppError e = currentError();
        if (PassoErrore == 3) return false;
        TracciaErrore(e, kMain, "DisegnaTasto ");
        return true;
    }
}

bool alwaysPlain(const Form* f, int id) {
    if (!f) return false;
    const QString n = f->name().toUpper();
    if (n == "PRINCIPALECASSA" || n == "FRMPORTATECOMANDA" || n == "FRMPORTATECOMANDA800X600" ||
        n == "FRMNEWSTANZA800X600")
        return true;
    return n == "FRMNEWSTANZA" && id >= 30;
}

int halfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

struct FaceColour {
    const char* name;
    WinColor plain;
    WinColor face;
};

// Plain colours of the button table, and the face colour of the drawn skin (the same hue).
constexpr FaceColour kColours[] = {
    {"GRIGIO", RGB(192, 192, 192), RGB(200, 200, 200)},
    {"GRIGIOSFONDO", RGB(224, 224, 224), RGB(224, 224, 224)},
    {"BLU", RGB(128, 255, 255), RGB(140, 220, 250)},
    {"BLUSFONDO", RGB(192, 255, 255), RGB(200, 240, 255)},
    {"VIOLA", RGB(128, 128, 255), RGB(170, 160, 250)},
    {"VIOLASFONDO", RGB(192, 192, 255), RGB(210, 205, 255)},
    {"VERDE", RGB(128, 255, 128), RGB(150, 230, 140)},
    {"VERDESFONDO", RGB(192, 255, 192), RGB(205, 245, 200)},
    {"MARRONE", RGB(255, 192, 128), RGB(245, 195, 140)},
    {"MARRONESFONDO", RGB(255, 224, 192), RGB(250, 225, 200)},
    {"ROSSO", RGB(255, 255, 255), RGB(245, 150, 140)},
    {"ORO", RGB(255, 255, 255), RGB(245, 215, 110)},
};

const FaceColour* findColour(const QString& name) {
    const QString n = name.trimmed().toUpper();
    for (const FaceColour& c : kColours)
        if (n == QLatin1String(c.name)) return &c;
    return nullptr;
}

}  // namespace

void PausaTraITocchi(int msPausa) {
    try {
        if (msPausa <= 0) return;
        platform::pauseTakingTouches(std::min(msPausa, kMaxPause));
    } catch (...) {
        TracciaErrore(currentError(), kMain, "Pausa");
    }
}

void Pausa(int msPausa) {
    try {
        if (msPausa <= 0) return;
        platform::pause(std::min(msPausa, kMaxPause));  // in the hold: touches wait, windows closed meanwhile outlive the routine
    } catch (...) {
        TracciaErrore(currentError(), kMain, "Pausa");
    }
}

// The one hold of every wait that runs events (platform::pause, Pausa, paintNow): windows closed
// meanwhile are kept (PauseHold) and touches stay queued.
void paintNow() { platform::catchUp(); }

bool touchesHeld() { return PauseHold::active() && !platform::takingTouches(); }

WinColor plainButtonColor(const QString& colour) {
    const FaceColour* c = findColour(colour);
    return c ? c->plain : RGB(255, 255, 255);
}

QPixmap drawButtonFace(const QString& colour, const QSize& px) {
    const QSize size = px.isEmpty() ? QSize(94, 40) : px;
    // Keys of one colour and size share one face: a window draws each face once.
    // (Never destroyed: a pixmap must not outlive the application at exit.)
    static auto& faces = *new QHash<QString, QPixmap>;
    const QString key = QStringLiteral("%1|%2x%3").arg(colour).arg(size.width()).arg(size.height());
    if (const auto it = faces.constFind(key); it != faces.cend()) return *it;
    if (faces.size() > 256) faces.clear();
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    const FaceColour* c = findColour(colour);
    const QColor base = toQColor(c ? c->face : RGB(230, 230, 230));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    const qreal radius = std::min<qreal>(8, r.height() / 4);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(112));
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, g);
    p.setPen(QPen(base.darker(160), 1.5));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    p.drawLine(QPointF(r.left() + radius, r.top() + 2), QPointF(r.right() - radius, r.top() + 2));
    p.end();
    faces.insert(key, pm);
    return pm;
}

QPixmap drawWindowBackground(const QSize& px) {
    QPixmap pm(px.isEmpty() ? QSize(64, 64) : px);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(236, 240, 246));
    g.setColorAt(1, QColor(206, 214, 226));
    p.fillRect(pm.rect(), g);
    return pm;
}

namespace {

// The background picture of a colour: the site's Pulsante_<colour>.gif, else the face drawn in
// code for the colours of the button table. Null when neither exists.
QPixmap buttonPicture(const QString& file, const QString& colour, const QSize& px) {
    if (platform::fileExists(file)) {
        SkinImage probe;
        probe.loadPicture(file);
        return probe.picture();
    }
    if (findColour(colour)) return drawButtonFace(colour, px);
    return QPixmap();
}

bool pictureExists(const QString& file, const QString& colour) {
    return platform::fileExists(file) || findColour(colour) != nullptr;
}

int rounded(double v) { return static_cast<int>(std::lround(v)); }

// A skin drawn disabled over a disabled key follows the key when the window enables it later: it
// is drawn, and takes touches, as usable again. The key's own state only (a frame enabled around
// it changes nothing), and only that way and for that reason: a skin disabled for a reason of its
// window's (a usable key on the wrong tab) stays as drawn, and a window may keep a usable skin
// over a disabled key, to say on a touch what the key waits for.
class SkinFollowsKey : public QObject {
public:
    SkinFollowsKey(QAbstractButton* key, Form* form, int index) : QObject(key), form_(form), index_(index) {
        setObjectName(QStringLiteral("skinFollowsKey"));
        key->installEventFilter(this);
    }
    void follow(Form* form, int index) {
        form_ = form;
        index_ = index;
    }
    // Called at each drawing of the key's skin: a skin drawn otherwise than disabled over a
    // disabled key follows nothing.
    static void attach(QAbstractButton* key, Form* form, int index, bool follows) {
        for (QObject* c : key->children())
            if (auto* f = dynamic_cast<SkinFollowsKey*>(c)) return f->follow(follows ? form : nullptr, index);
        if (follows) new SkinFollowsKey(key, form, index);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::EnabledChange && form_) {
            const bool on = !static_cast<QWidget*>(watched)->testAttribute(Qt::WA_ForceDisabled);
            if (!on) return false;
            drawStep([&] {
                form_->ImgSfondo().at(index_)->setEnabled(on);
                form_->ImgPulsante().at(index_)->setEnabled(on);
                form_->LblPulsante().at(index_)->setEnabled(on);
            });
        }
        return false;
    }

private:
    QPointer<Form> form_;
    int index_;
};

}  // namespace

void DisegnaTasto(QAbstractButton* oNomeTasto, int IdPulsante, const QString& sColoreSfondo, int iDimPulsante,
                  Form* NomeForm, int iGrandezzaFont) {
    const InterfaceSettings& ui = interfaceSettings();
    const bool menu = iDimPulsante == 0;
    const bool extended = ui.TipoMenu == QLatin1String("Esteso");
    QString look = ui.Grafica;
    QFont font("Verdana");
    int T = 0, L = 0, W = 1400, H = 600;
    std::optional<double> topBarDrop;
    bool longCaption = false;
    const bool plainWindow = iDimPulsante > 0 && alwaysPlain(NomeForm, IdPulsante);
    const int k = IdPulsante - 1;
    QString pictureFile;
    double S = 0;
    int h = 0;
    Form* owner = NomeForm;

    if (!drawStep([&] { if (plainWindow) look = "Falso"; })) return;
    if (!drawStep([&] {
            int size = 10;
            if (iGrandezzaFont > 0) size = iGrandezzaFont;
            if (ui.TipoMenu == "Ridotto") size = 8;
            if (iDimPulsante == 11) size = 24;
            if (iDimPulsante == 12) size = 8;
            font.setPointSize(size);
            font.setBold(false);
            font.setItalic(false);
        }))
        return;
    if (menu) {
        if (!drawStep([&] {
                if (IdPulsante < 0 || IdPulsante >= kMenuPositions)
                    throw AppError(9, "Subscript out of range");
                PosizioneTasto& p = mainWindow().PosizioniTasti[static_cast<size_t>(IdPulsante)];
                p.Indice = static_cast<qint16>(IdPulsante);
                T = p.Top;
                L = p.Left;
                W = p.Width;
                H = p.Height;
            }))
            return;
        if (!drawStep([&] {
                if (!oNomeTasto) throw AppError(ctlerr::ObjectRequired, "Object required");
                // The caption's line (d) is taken from the caption the key shows when it is fitted
                // (placeMenuCaption); only the top bar's is fixed.
                if (IdPulsante >= 37 && IdPulsante <= 39) topBarDrop = H / 4.0;
            }))
            return;
    } else if (!drawStep([&] {
                   if (!oNomeTasto) throw AppError(ctlerr::ObjectRequired, "Object required");
                   const TwipsRect r = twipsGeometry(oNomeTasto);
                   T = r.top;
                   L = r.left;
                   // A key laid in a frame or panel of the window: its drawing, a child of the
                   // window, goes where the key is on the window.
                   if (owner && oNomeTasto->parentWidget() && oNomeTasto->parentWidget() != owner &&
                       owner->isAncestorOf(oNomeTasto)) {
                       const QPoint at = oNomeTasto->parentWidget()->mapTo(owner, oNomeTasto->pos());
                       T = pixelsToTwips(at.y());
                       L = pixelsToTwips(at.x());
                   }
                   if (plainWindow) {
                       W = r.width;
                       H = r.height;
                   } else if (ui.TipoMenu == "Ridotto") {
                       W = 1100;
                       H = 500;
                   }
                   if (oNomeTasto->text().trimmed().size() >= 14) {
                       longCaption = true;
                       QString c = Traduci(oNomeTasto->text());
                       // a blank becomes a line break
                       c.replace(' ', '\n');
                       oNomeTasto->setText(c);
                   }
               }))
        return;
    if (!drawStep([&] {
            h = halfEven(H / 2.0);
            S = (H / 2.0 < W) ? H / 2.0 : 0.9 * W;
        }))
        return;
    if (!drawStep([&] {
            pictureFile = station().programFolder + "\\Images\\Servizio\\Pulsante_" + sColoreSfondo + ".gif";
        }))
        return;
    if (!drawStep([&] {
            setTwipsWidth(oNomeTasto, W);
            setTwipsHeight(oNomeTasto, H);
            oNomeTasto->hide();
        }))
        return;

    if (look.toUpper() == "FALSO") {
        if (!drawStep([&] {
                switch (iDimPulsante) {
                case 0:
                    oNomeTasto->show();
                    setTwipsTop(oNomeTasto, T);
                    setTwipsLeft(oNomeTasto, L);
                    break;
                case 1: oNomeTasto->setEnabled(true); oNomeTasto->show(); break;
                case 2: oNomeTasto->setEnabled(false); oNomeTasto->show(); break;
                case 3: oNomeTasto->hide(); break;
                default: oNomeTasto->show(); break;
                }
            }))
            return;
        if (!drawStep([&] { oNomeTasto->setFont(font); })) return;
        drawStep([&] {
            if (!oNomeTasto->objectName().toUpper().startsWith("SS"))
                setBackColor(oNomeTasto, plainButtonColor(sColoreSfondo));
        });
        return;
    }

    const auto skinOwner = [&]() -> Form& {
        if (!owner) throw AppError(ctlerr::ObjectRequired, "Object required");
        return *owner;
    };

    if (menu) {
        // The main menu's skins lie on the main window's own arrays.
        owner = formregistry::find(kMain);
        if (!drawStep([&] {
                SkinImage* face = skinOwner().ImgSfondo().at(k);
                setTwipsGeometry(face, L, T, W, H);
                const QPixmap pm = ui.SfondoPulsante ? buttonPicture(pictureFile, sColoreSfondo, face->size()) : QPixmap();
                face->setPicture(pm);
                face->show();
            }))
            return;
        if (!drawStep([&] {
                SkinImage* icon = skinOwner().ImgPulsante().at(k);
                if (extended) setTwipsGeometry(icon, L + 120, rounded(T + H / 2.0 - h / 2.0), rounded(S), h);
                else setTwipsGeometry(icon, rounded(L + (W - S) / 2), T + 30, rounded(S), h);
                const QIcon ic = oNomeTasto->icon();
                icon->setPicture(ic.isNull() ? QPixmap() : ic.pixmap(icon->size().isEmpty() ? QSize(16, 16) : icon->size()));
                icon->show();
                icon->raise();
            }))
            return;
        drawStep([&] {
            SkinLabel* label = skinOwner().LblPulsante().at(k);
            label->setText(keyCaption(oNomeTasto->text()));
            label->setKeyFont(font);
            if (extended) {
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                setMenuCaptionColumn(label, QRect(rounded(L + S + 200), T, rounded(W - S - 200), H), topBarDrop);
            } else {
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                setMenuCaptionColumn(label, QRect(), std::nullopt);
                setTwipsGeometry(label, L, rounded(T + H / 2.0 - 20), W, rounded(H / 2.0));
            }
            fitCaption(label);  // places the extended menu's caption on its line
            label->show();
            label->raise();
        });
        return;
    }

    // Skin on the window's elements k.
    bool stop = false;
    if (!drawStep([&] {
            Form& f = skinOwner();
            if (iDimPulsante == 3) {
                stop = true;
                f.ImgSfondo().at(k)->hide();
                f.ImgPulsante().at(k)->hide();
                f.LblPulsante().at(k)->hide();
                return;
            }
            const bool enabled = iDimPulsante != 2;
            SkinFollowsKey::attach(oNomeTasto, &f, k, !enabled && oNomeTasto->testAttribute(Qt::WA_ForceDisabled));
            f.ImgSfondo().at(k)->setEnabled(enabled);
            f.ImgPulsante().at(k)->setEnabled(enabled);
            f.LblPulsante().at(k)->setEnabled(enabled);
        }))
        return;
    if (stop) return;
    if (!drawStep([&] {
            SkinImage* face = skinOwner().ImgSfondo().at(k);
            setTwipsGeometry(face, L, T, W, H);
            face->show();
            // A colour without a picture leaves the one the skin had.
            if (pictureExists(pictureFile, sColoreSfondo))
                face->setPicture(ui.SfondoPulsante ? buttonPicture(pictureFile, sColoreSfondo, face->size()) : QPixmap());
        }))
        return;
    if (!drawStep([&] {
            SkinImage* icon = skinOwner().ImgPulsante().at(k);
            TwipsRect r = twipsGeometry(icon);
            if (!longCaption) {
                r.top = T + 70;
                r.height = rounded(h - 0.4 * S);
            }
            r.left = rounded(L + (W - 0.85 * S) / 2);
            r.width = rounded(0.85 * S);
            setTwipsGeometry(icon, r);
            const QIcon ic = oNomeTasto->icon();
            icon->setPicture(ic.isNull() ? QPixmap() : ic.pixmap(icon->size().isEmpty() ? QSize(16, 16) : icon->size()));
            icon->setVisible(!longCaption);
            icon->raise();
        }))
        return;
    if (!drawStep([&] {
            SkinLabel* label = skinOwner().LblPulsante().at(k);
            label->setText(keyCaption(oNomeTasto->text()));
            const bool picture = !oNomeTasto->icon().isNull();
            int top;
            if (!picture) top = longCaption ? T + 50 : rounded(T + H / 2.0 - 150);
            else top = longCaption ? rounded(T + H / 2.0 - 250) : rounded(T + H / 2.0 - 50);
            setTwipsGeometry(label, L, top, W, T + H - top);
            label->setKeyFont(font);
            fitCaption(label);
            label->raise();
        }))
        return;
    drawStep([&] { skinOwner().LblPulsante().at(k)->show(); });
}

void EffettoTasto(int IndiceTasto, Form* NomeForm, int) {
    if (IndiceTasto > 40) return;
    if (!NomeForm || NomeForm->name().toUpper() == "FRMPRINCIPALE") return;
    TwipsRect kept;
    const auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            TracciaErrore(currentError(), kMain, "EffettoTasto");
        }
    };
    step([&] { kept = twipsGeometry(NomeForm->ImgSfondo().at(IndiceTasto)); });
    for (int sign : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            step([&] {
                SkinImage* e = NomeForm->ImgSfondo().at(IndiceTasto);
                e->hide();
                TwipsRect r = twipsGeometry(e);
                r.top += 30 * sign;
                r.height -= 60 * sign;
                r.left += 80 * sign;
                r.width -= 160 * sign;
                setTwipsGeometry(e, r);
                e->show();
            });
            Pausa(30);
        }
    }
    step([&] {
        SkinImage* e = NomeForm->ImgSfondo().at(IndiceTasto);
        e->hide();
        setTwipsGeometry(e, kept);
        e->show();
    });
}

QTimer& TimerCaricamento() {
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setInterval(100);
        QObject::connect(t, &QTimer::timeout, [] { TimerCaricamento_Timer(); });
        return t;
    }();
    return *timer;
}

void TimerCaricamento_Timer() {
    if (!CaricamentoAttivo()) return;
    QProgressBar* bar = nullptr;
    try {
        Form* f = FormCaricamento();
        bar = f ? f->controlAs<QProgressBar>("ProgressBar1") : nullptr;
        if (!bar) throw AppError(ctlerr::ObjectRequired, "Object required: ProgressBar1");
        if (bar->value() >= bar->maximum()) bar->setValue(1);
        bar->setValue(bar->value() + 1);
    } catch (...) {
        TracciaErrore(currentError(), kMain, "TimerCaricamento_Timer");
        if (bar) bar->setValue(0);
        TimerCaricamento().stop();
    }
}

MainServices& mainWindow() {
    static MainServices services;
    return services;
}

void resetMainServices() {
    mainWindow().PosizioniTasti = {};
    mainWindow().UltimoTavoloSbloccato = 0;
}

int MainServices::addPollingWork(std::function<void()> work) {
    const int id = nextPolling_++;
    polling_[id] = std::move(work);
    return id;
}

void MainServices::removePollingWork(int id) { polling_.erase(id); }

void MainServices::runPollingWork() {
    // A copy: work may add or remove work while it runs.
    const auto works = polling_;
    for (const auto& [id, work] : works)
        if (work) work();
}

namespace {
const bool registered = registerStateReset(&resetMainServices);
}

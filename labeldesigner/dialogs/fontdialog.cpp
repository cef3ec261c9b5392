/*
 * Extends Qt's own font dialog with outline, shadow and colour controls, and makes it open on a
 * font even when the system lacks the family. The constructor finds the standard child widgets and
 * hangs the new ones among them. preset() remembers both the font asked for and the font the
 * dialog then showed; chosen() compares the user's result with the latter to tell real changes
 * from substitutions, so preset() has to come first for that to work.
 */
#include "labeldesigner/dialogs/fontdialog.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QGroupBox>
#include <QLayout>
#include <QListView>
#include <algorithm>

namespace labeldesigner {

namespace {

// The colours of the desktop's font dialog, by name (0x00BBGGRR).
const std::pair<const char*, int> kFontColours[] = {
    {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF}};

// The lowest byte is red: 0x000080 gives red 128, the maroon of the table. The frame is drawn at
// 15 by 11 because a one-pixel pen covers one pixel more each way, which fills the 16 by 12
// picture.
QIcon swatch(int bgr) {
    QPixmap pm(16, 12);
    pm.fill(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    return QIcon(pm);
}

}  // namespace

TMarloxFontDialog::TMarloxFontDialog(QWidget* parent) : QFontDialog(parent) {
    setObjectName(QStringLiteral("TMarloxFontDialog"));
    // Only Qt's own dialog has the child widgets that are searched and extended below.
    setOption(QFontDialog::DontUseNativeDialog);
    // the effects group holds strikeout and underline; the two boxes go under them
    QGroupBox* effects = nullptr;
    // The mnemonic "&" may stand inside the word, so it is removed before the comparison. With no
    // matching title, effects_ stays null and the dialog itself becomes the parent.
    for (QGroupBox* g : findChildren<QGroupBox*>())
        if (g->title().remove(u'&').contains(QStringLiteral("Effects"), Qt::CaseInsensitive)) effects = g;
    effects_ = effects;
    QWidget* host = effects ? static_cast<QWidget*>(effects) : this;
    const auto box = [host](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, host);
        c->setObjectName(QString::fromLatin1(name));
        QFont f = c->font();
        f.setPointSize(9);
        c->setFont(f);
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(caption) + 30);
        if (host->layout()) host->layout()->addWidget(c);
        return c;
    };
    OutlineBox = box("OutlineBox", QStringLiteral("Outline"));
    ShadowBox = box("ShadowBox", QStringLiteral("Shadow"));
    auto* colourRow = new QWidget(host);
    colourRow->setObjectName(QStringLiteral("ColorRow"));
    auto* row = new QHBoxLayout(colourRow);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("&Color:"), colourRow);
    ColorBox = new QComboBox(colourRow);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    caption->setBuddy(ColorBox);
    for (const auto& [name, bgr] : kFontColours) ColorBox->addItem(swatch(bgr), QString::fromLatin1(name), bgr);
    row->addWidget(caption);
    row->addWidget(ColorBox, 1);
    if (host->layout()) host->layout()->addWidget(colourRow);
    colourRow->hide();  // until an owner shows a colour
    // the family, style and size lists show eight whole rows (they showed five, the last cut)
    for (QListView* list : findChildren<QListView*>()) {
        // An empty list has no row to measure, so the font's height stands in. Rows of 18 pixels
        // and a frame of 1 give 8 * 18 + 2 = 146.
        const int row = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
        list->setFixedHeight(kListRows * row + 2 * list->frameWidth());
    }
}

void TMarloxFontDialog::showColour(int bgr) {
    // The items hold plain 24-bit values; a set top byte would keep findData from matching.
    bgr &= 0xFFFFFF;
    int at = ColorBox->findData(bgr);
    // A colour outside the table is added once; the next call with the same value finds it by its
    // data.
    if (at < 0) {
        ColorBox->addItem(swatch(bgr), QStringLiteral("Custom"), bgr);
        at = ColorBox->count() - 1;
    }
    ColorBox->setCurrentIndex(at);
    ColorBox->parentWidget()->show();
}

void TMarloxFontDialog::hideEffects() {
    if (effects_) effects_->hide();
    // Without an effects group the boxes sit on the dialog itself, so hiding the group would not
    // reach them.
    for (QCheckBox* c : {OutlineBox, ShadowBox}) c->hide();
}

int TMarloxFontDialog::colour() const { return ColorBox->currentData().toInt(); }

void TMarloxFontDialog::preset(const QFont& font) {
    setCurrentFont(font);
    // the style list opens on the selection's style: the family shown (the font itself, or the
    // one standing in for it) names its styles in its own words
    QString family = currentFont().family();
    if (!QFontDatabase::hasFamily(font.family())) {
        const QString standIn = QFontInfo(font).family();
        if (QFontDatabase::hasFamily(standIn)) family = standIn;
    }
    const QStringList styles = QFontDatabase::styles(family);
    QString style;
    int nearest = 0;
    // Among the styles of the same slant the nearest weight wins, and the earlier one on a tie.
    // For a wanted 700 and styles of 400 and 600 the distances are 300 and 100, so 600 is taken.
    for (const QString& s : styles) {
        if (QFontDatabase::italic(family, s) != font.italic()) continue;
        const int distance = std::abs(QFontDatabase::weight(family, s) - font.weight());
        if (style.isEmpty() || distance < nearest) {
            style = s;
            nearest = distance;
        }
    }
    if (!style.isEmpty() && (family != currentFont().family() || style != QFontDatabase::styleString(currentFont()))) {
        QFont shown = font;
        shown.setFamily(family);
        shown.setStyleName(style);
        setCurrentFont(shown);
    }
    // Taken after the last setCurrentFont, so that shown_ is what the user really sees.
    asked_ = font;
    shown_ = currentFont();
}

QFont TMarloxFontDialog::chosen() const {
    QFont f = selectedFont();
    // Without a preset there is nothing to compare with.
    if (!asked_ || !shown_) return f;
    // Each property is judged alone. If 10.5 points were asked and 10 shown, leaving the 10 gives
    // 10.5 back, while a new family still counts.
    if (f.family() == shown_->family()) f.setFamily(asked_->family());
    if (f.bold() == shown_->bold()) f.setBold(asked_->bold());
    if (f.italic() == shown_->italic()) f.setItalic(asked_->italic());
    // A font sized in pixels reports a point size of -1, which must not be set.
    if (f.pointSizeF() == shown_->pointSizeF() && asked_->pointSizeF() > 0) f.setPointSizeF(asked_->pointSizeF());
    return f;
}

}  // namespace labeldesigner

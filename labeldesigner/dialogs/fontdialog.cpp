#include "labeldesigner/dialogs/fontdialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QListView>
#include <algorithm>

namespace labeldesigner {

TMarloxFontDialog::TMarloxFontDialog(QWidget* parent) : QFontDialog(parent) {
    setObjectName(QStringLiteral("TMarloxFontDialog"));
    setOption(QFontDialog::DontUseNativeDialog);
    // the effects group holds strikeout and underline; the two boxes go under them
    QGroupBox* effects = nullptr;
    for (QGroupBox* g : findChildren<QGroupBox*>())
        if (g->title().remove(u'&').contains(QStringLiteral("Effects"), Qt::CaseInsensitive)) effects = g;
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
    // the family, style and size lists show eight whole rows (they showed five, the last cut)
    for (QListView* list : findChildren<QListView*>()) {
        const int row = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
        list->setFixedHeight(kListRows * row + 2 * list->frameWidth());
    }
}

}  // namespace labeldesigner

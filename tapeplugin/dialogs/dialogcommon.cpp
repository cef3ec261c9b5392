#include "tapeplugin/dialogs/dialogcommon.h"

namespace tape {

void makeTouchSized(QWidget* control) { control->setMinimumHeight(kTouchRow); }

QDialogButtonBox* makeDialogKeys(QWidget* parent, bool withCancel, const std::function<void()>& help) {
    auto* box = new QDialogButtonBox(parent);
    QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    if (withCancel) box->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    if (help) box->addButton(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    for (QAbstractButton* b : box->buttons()) {
        b->setMinimumSize(kTouchKeyWidth, kTouchRow);
        if (auto* key = qobject_cast<QPushButton*>(b)) key->setAutoDefault(false);
    }
    QObject::connect(box, &QDialogButtonBox::helpRequested, parent, [help] {
        if (help) help();
    });
    return box;
}

}  // namespace tape

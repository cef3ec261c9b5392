#include "tapeplugin/dialogs/dialogcommon.h"

namespace tape {

void makeTouchSized(QWidget* control) { control->setMinimumHeight(kTouchRow); }

QDialogButtonBox* makeDialogKeys(QDialog* dialog, const std::function<void()>& help) {
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    box->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    if (help) box->addButton(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    for (QAbstractButton* b : box->buttons()) {
        b->setMinimumSize(kTouchKeyWidth, kTouchRow);
        if (auto* key = qobject_cast<QPushButton*>(b)) key->setAutoDefault(false);
    }
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(box, &QDialogButtonBox::helpRequested, dialog, [help] {
        if (help) help();
    });
    return box;
}

}  // namespace tape

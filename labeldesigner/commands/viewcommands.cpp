#include "labeldesigner/commands/viewcommands.h"

#include "labeldesigner/main/mainframe.h"

#include <QAction>
#include <QInputDialog>

namespace labeldesigner {

void CustomZoomMMClick(TMainFrm& frm) {
    QInputDialog box(&frm);
    box.setWindowTitle(QStringLiteral("Custom Zoom"));
    box.setLabelText(QStringLiteral("Zoom"));
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(QString::number(frm.Zoom));
    if (mainFrmDialogs().exec(box) != QDialog::Accepted) return;
    bool whole = false;
    const int percent = box.textValue().trimmed().toInt(&whole);
    if (!whole || percent <= 0) return;
    frm.SetZoomPercent(percent);
    frm.UpdateCaptionAndStatus();
}

void installViewCommands(TMainFrm& frm) {
    QObject::disconnect(frm.CustomZoomMM, &QAction::triggered, nullptr, nullptr);
    QObject::connect(frm.CustomZoomMM, &QAction::triggered, &frm, [&frm] { CustomZoomMMClick(frm); });
}

}  // namespace labeldesigner

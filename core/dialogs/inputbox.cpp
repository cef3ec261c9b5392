#include "core/dialogs/inputbox.h"

#include "core/base/translation.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QString& answer() {
    static QString text;
    return text;
}

}  // namespace

InputBoxWindow::InputBoxWindow() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 6600, 2400);
    Prompt = new QLabel(this);
    Prompt->setObjectName("Prompt");
    Prompt->setWordWrap(true);
    Prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTwipsGeometry(Prompt, 180, 180, 4500, 1140);
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setDefault(true);
    setTwipsGeometry(CmdOK, 4920, 180, 1500, 600);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName("CmdCancel");
    setTwipsGeometry(CmdCancel, 4920, 900, 1500, 600);
    TxtInput = new QLineEdit(this);
    TxtInput->setObjectName("TxtInput");
    setTwipsGeometry(TxtInput, 180, 1680, 6240, 480);
    setFieldKeyboardMode(TxtInput, 3);
    connect(CmdOK, &QPushButton::clicked, this, &InputBoxWindow::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &InputBoxWindow::CmdCancel_Click);
    connect(TxtInput, &QLineEdit::returnPressed, this, &InputBoxWindow::CmdOK_Click);
    centerWindow(this);
}

void InputBoxWindow::Form_Activate() {
    TxtInput->setFocus();
    TxtInput->selectAll();
}

// The close box answers as Cancel.
void InputBoxWindow::Form_QueryUnload(int&, int unloadMode) {
    if (unloadMode == vbFormControlMenu) answer().clear();
}

void InputBoxWindow::CmdOK_Click() {
    answer() = TxtInput->text();
    Unload();
}

void InputBoxWindow::CmdCancel_Click() {
    answer().clear();
    Unload();
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    answer().clear();
    QPointer<InputBoxWindow> box = &form<InputBoxWindow>();
    box->setCaption(title.isEmpty() ? QApplication::applicationName() : Traduci(title));
    box->Prompt->setText(Traduci(prompt));
    box->TxtInput->setText(defaultText);
    box->Show(vbModal);
    if (box) box->Unload();
    return answer();
}

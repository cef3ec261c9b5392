#include "labeldesigner/shell/addins/addindialog.h"

#include "labeldesigner/common/help.h"
#include "labeldesigner/common/dialogparts.h"
#include "labeldesigner/shell/addins/addinmanager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace labeldesigner {

TAddInDlg::TAddInDlg(TAddInMgr& manager, QWidget* parent) : QDialog(parent), manager_(manager) {
    setUpFixedDialog(*this, "TAddInDlg", QStringLiteral("Add-In Manager"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    Label1 = new QLabel(QStringLiteral("Registered Add-Ins"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    column->addWidget(Label1);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumSize(360, 40);
    QStringList names;
    for (const AddInRecord& r : manager.addIns)
        if (r.name.compare(QStringLiteral("Print Database"), Qt::CaseInsensitive) != 0) names << r.name;
    names.sort(Qt::CaseInsensitive);
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(names.isEmpty() ? -1 : 0);
    column->addWidget(ComboBox1);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();
    SetupBtn = addTouchButton(this, row, "SetupBtn", QStringLiteral("&Setup"));
    CloseBtn = addTouchButton(this, row, "CloseBtn", QStringLiteral("&Close"));
    HelpBtn = addTouchButton(this, row, "HelpBtn", QStringLiteral("&Help"));
    column->addLayout(row);
    connect(SetupBtn, &QPushButton::clicked, this, [this] { SetupBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { showContextHelp(114); });
}

void TAddInDlg::SetupBtnClick() {
    if (ComboBox1->currentIndex() < 0) return;
    manager_.ActivateByName(ComboBox1->currentText(), true, true);
}

}  // namespace labeldesigner

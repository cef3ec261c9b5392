#pragma once
// A cash-book line entered on the cash book's own form as the operator does: "Aggiungi", the day,
// the amount in and the amount out as typed, the note, paid, "Conferma" (its notice answered).
#include "documents/cashbook/frmprimanota.h"

#include <QComboBox>
#include "modalscript.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

inline void enterCashBookLine(frmPrimaNota& book, const QDate& day, const QString& in, const QString& out, const QString& note,
                              const QString& causal = QString()) {
    book.CmdAggiungi_Click();
    if (!causal.isEmpty()) book.CmbCausale->setCurrentIndex(book.CmbCausale->findText(causal));
    book.TxtDataMovimento->setDate(day);
    book.MaskDataScadenza->setDate(day);
    book.txtImportoEntrata->setText(in);
    book.TxtImportoUscita->setText(out);
    book.TxtNote->setPlainText(note);
    book.CheckPagato->setChecked(true);
    ModalScript notice;
    notice.expect("frmInfo");  // "Dati Inseriti Correttamente"
    book.cmdConferma_Click();
    EXPECT_EQ(notice.pending(), 0);
}

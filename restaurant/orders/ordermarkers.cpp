// The order window's kitchen markers: follow-on rows and switches, printing on or off for the
// following dishes and for one row, and the course-call messages to the production centres.
#include "restaurant/orders/orderwindow.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/orderrows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

// Gives the station's own keyword for the key, and falls back to the translated Italian text when
// parolaChiave returns an empty word, so a keyword that isn't set doesn't blank the caption.
QString keywordOr(const char* key, const char* italian) {
    const QString word = parolaChiave(QString::fromLatin1(key));
    return word.isEmpty() ? Traduci(QString::fromLatin1(italian)) : word;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Follow-on rows and switches.

void OrderForm::cmdSegue_Click() {
    try {
        // CmdMessaggio_Click appends whatever the key's caption says, so the caption has to be set
        // before the call.
        CmdMessaggio[0]->setText(Traduci(QStringLiteral("Segue")));
        CmdMessaggio_Click(0);
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("cmdSegue_Click"));
        cmdAbilitaDisabilitaST->setChecked(false);
    }
}

void OrderForm::CmdSegueAntipasti_Click() {
    CmdMessaggio[0]->setText(keywordOr("SegueAntipasti", "Segue Antipasti"));
    CmdMessaggio_Click(0);
}

void OrderForm::CmdSeguePrimi_Click() {
    CmdMessaggio[0]->setText(keywordOr("SeguePrimi", "Segue Primi"));
    CmdMessaggio_Click(0);
}

// Shared by the two follow-on boxes, with self the one clicked; turning one on turns the other
// off. Unchecking other can run that box's own handler, which lands here again: SegueInCorso makes
// the inner call return at once, so it neither shows a second notice nor hides the title. Only the
// last statement clears the flag, so an early return added after it is set would leave both boxes
// without effect.
void OrderForm::followOnSwitch(QCheckBox* self, QCheckBox* other, const QString& procedure) {
    if (SegueInCorso) return;
    SegueInCorso = true;
    guard(procedure, [&] {
        if (other->isChecked()) other->setChecked(false);
    });
    QString notice;
    guard(procedure, [&] {
        if (self->isChecked()) {
            LblTitolo[1]->show();
            // Header columns count from 1 and stand one after the sub-item they show, so Variante
            // + 1 is the header of the first variant cell. The bound check leaves a list with
            // fewer columns alone. Switching off hides the title but keeps this width.
            if (col::Variante + 1 <= rows_.columnCount()) rows_.column(col::Variante + 1).Width = 1600;
            rows_.changed();
            notice = QStringLiteral("Attivo il Segue per le portate successive.");
        } else {
            LblTitolo[1]->hide();
            notice = QStringLiteral("Disattivo il Segue per le portate successive.");
        }
    });
    guard(procedure, [&] { showFlashNotice(notice); });
    SegueInCorso = false;
}

void OrderForm::ckSegueAntipasti_Click() { followOnSwitch(ckSegueAntipasti, ckSeguePrimi, QStringLiteral("ckSegueAntipasti_Click")); }
void OrderForm::ckSeguePrimi_Click() { followOnSwitch(ckSeguePrimi, ckSegueAntipasti, QStringLiteral("ckSeguePrimi_Click")); }

// ---------------------------------------------------------------------------------------------
// Printing on or off.

void OrderForm::cmdAbilitaDisabilitaST_Click() {
    const QString procedure = QStringLiteral("cmdAbilitaDisabilitaST_Click");
    QString notice;
    guard(procedure, [&] {
        if (StampaAttiva) {
            cmdAbilitaDisabilitaST->setText(Traduci(QStringLiteral("STAMPA INATTIVA")));
            cmdAbilitaDisabilitaST->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
            // Changed only after the caption and colour are set: if one of those throws, the flag
            // keeps its former value and the notice stays empty.
            StampaAttiva = false;
            notice = QStringLiteral("Le portate successive non verranno stampate");
        } else {
            cmdAbilitaDisabilitaST->setText(Traduci(QStringLiteral("STAMPA ATTIVA")));
            cmdAbilitaDisabilitaST->setStyleSheet(QStringLiteral("color: rgb(0,0,0)"));
            StampaAttiva = true;
            notice = QStringLiteral("Le portate successive verranno stampate");
        }
    });
    guard(procedure, [&] { showFlashNotice(notice); });
}

void OrderForm::LstPortate_DblClick() {
    try {
        if (rows_.count() == 0) return;
        const int r = rows_.selectedIndex();
        // Rows count from 1, so a lower number means that no row is selected; select(0) further
        // down uses the same convention.
        if (r < 1) return;
        ListItem& row = rows_.item(r);
        if (row.SubItems(col::Descrizione) == parolaChiave(QStringLiteral("Segue"))) return;
        if (interfaceSettings().barPrintingOff) return;
        QString notice;
        // Note decides which way the row turns. Note and Stampato are written together because
        // CeckIdPortataLista reads Stampato to tell a printing row from a silent one. A row
        // switched back on gets the reprint mark and the MOD state; blue text marks a row that
        // won't print.
        if (row.SubItems(col::Note) == kNoPrint) {
            row.setSubItems(col::Stato, QStringLiteral("MOD"));
            row.setSubItems(col::Note, kReprint);
            row.setSubItems(col::Stampato, kReprint);
            row.cellForeColor[1] = row.cellForeColor[2] = RGB(0, 0, 0);
            notice = Traduci(QStringLiteral("La portata verrà stampata"));
        } else {
            row.setSubItems(col::Note, kNoPrint);
            row.setSubItems(col::Stampato, kNoPrint);
            row.cellForeColor[1] = row.cellForeColor[2] = RGB(0, 0, 255);
            notice = Traduci(QString::fromUtf8("La portata non verrà stampata"));
        }
        rows_.select(0);
        rows_.changed();
        showFlashNotice(notice);
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("LstPortate_DblClick"));
    }
}

// ---------------------------------------------------------------------------------------------
// Messages to the production centres.

void OrderForm::CmdFrameMsg_Click() {
    const QString procedure = QStringLiteral("CmdFrameMsg_Click.");
    guard(procedure, [&] { messages_.clear(); });
    guard(procedure, [&] {
        const QStringList& texts = restaurantState().MessaggiSegue;
        // The last entry of MessaggiSegue is left out, here and for the keys below: four texts
        // give rows 0 to 2. An empty list gives a bound of -1 and so no pass at all.
        for (int k = 0; k < texts.size() - 1; ++k) {
            ListItem& row = messages_.add(QString::number(k));
            row.setSubItems(1, texts[k]);
        }
        messages_.changed();
    });
    // The small screen: one key a message, as many as there are keys; the other keys hidden.
    if (!layout1024()) guard(procedure, [&] {
        const QStringList& texts = restaurantState().MessaggiSegue;
        for (int k = 0; k < kMessageKeys; ++k) {
            const bool used = k < texts.size() - 1;
            if (used) CmdMessaggio[k]->setText(texts[k]);
            CmdMessaggio[k]->setVisible(used);
        }
    });
    guard(procedure, [&] {
        FrMessaggi->show();
        FrMessaggi->raise();
    });
}

void OrderForm::ListMessaggi_Click(int index) {
    QString text;
    try {
        text = messages_.item(index).SubItems(1);
    } catch (...) {
        // A click whose item can't be read ends here, adding nothing and logging nothing.
        return;
    }
    appendMessage(text, QStringLiteral("ListMessaggi_Click."));
}

// The large window logs a key's errors under the key's own handler; the small one, whose keys
// are the frame's message list, under the frame's routine.
void OrderForm::CmdMessaggio_Click(int index) {
    appendMessage(CmdMessaggio[index]->text(), layout1024_ ? QStringLiteral("CmdMessaggio_Click.") : QStringLiteral("CmdFrameMsg_Click."));
}

void OrderForm::appendMessage(const QString& text, const QString& procedure) {
    const bool printSwitch = cmdAbilitaDisabilitaST->isChecked();
    try {
        if (rows_.count() == 0) return;
        // Only the last row is compared, ignoring case: "SEGUE PRIMI" right after "Segue Primi" is
        // refused, but the message may come again once another row lies between. This return and
        // the one for an empty order skip hide(), so they leave the message frame as it is.
        if (rows_.item(rows_.count()).SubItems(col::Descrizione).toUpper() == text.toUpper()) return;
        // The switch is unchecked while the row goes in and gets its former state back on both
        // ways out, normal and failed.
        cmdAbilitaDisabilitaST->setChecked(false);
        const int n = rows_.count() + 1;
        ListItem& row = rows_.add(QString::number(n));
        row.setSubItems(col::Descrizione, text);
        rows_.changed();
        LstPortateView->scrollToBottom();
        cmdAbilitaDisabilitaST->setChecked(printSwitch);
        FrMessaggi->hide();
    } catch (...) {
        TracciaErrore(currentError(), name(), procedure);
        cmdAbilitaDisabilitaST->setChecked(printSwitch);
    }
}

#include "hotel/shell/bookingshellstandin.h"

#include "core/base/featuretocome.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kShell = QStringLiteral("mdiPrincipale");

const bool registered = [] {
    registerFormFactory(kShell, [] { return new BookingShellStandIn(); });
    return declareFeatureToCome(kShell);
}();

void open(const QString& window) {
    if (Form* f = formByName(window)) f->Show(vbModeless);
}

}  // namespace

BookingShellStandIn::BookingShellStandIn() : PlaceholderForm(kShell) {
    setClientTwips(this, 8500, 4200);
    if (auto* l = controlAs<QLabel>(QStringLiteral("lblPlaceholder"))) setTwipsGeometry(l, 240, 240, 8000, 2600);
    const auto key = [this](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        setTwipsGeometry(b, left, 3000, 2600, 900);
        return b;
    };
    cmdPrenotazioni = key("cmdPrenotazioni", QStringLiteral("Prenotazioni"), 240);
    tbServizi = key("tbServizi", QStringLiteral("Servizi"), 2960);
    cmdEsci = key("cmdEsci", QStringLiteral("Esci"), 5680);
    connect(cmdPrenotazioni, &QPushButton::clicked, this, [] { open(QStringLiteral("FrmPrenotazioni")); });
    connect(tbServizi, &QPushButton::clicked, this, [] { open(QStringLiteral("frmServizi")); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Hide(); });
}

// Shown, it says once that the shell is still to come and stays: its keys work.
void BookingShellStandIn::Form_Activate() {
    if (!isVisible() || told_) return;
    told_ = true;
    tellFeatureToCome(kShell, Traduci(QStringLiteral("Booking")));
}

void BookingShellStandIn::hideEvent(QHideEvent* e) {
    told_ = false;
    PlaceholderForm::hideEvent(e);
}

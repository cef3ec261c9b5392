// The customer register's offers and fidelity card: the discount editor, the card printing, the
// offer list and assignment, and the card panel's lines.
#include "cashdesk/discounts/cardprinting.h"
#include "cashdesk/discounts/discounteditor.h"
#include "cashdesk/discounts/fidelitypanel.h"
#include "cashdesk/discounts/offerassignment.h"
#include "masterdata/customers/customerregister.h"

namespace {

class CollectedPanel : public CustomerCardPanel {
public:
    QStringList lines = QStringList(8, QString());
    void showCardPanel() override {}
    void setCardLine(int index, const QString& caption) override {
        if (index >= 0 && index < lines.size()) lines[index] = caption;
    }
};

const bool installed = setDefaultCustomerRegisterNeighbours([](CustomerRegisterNeighbours& n) {
    n.gestioneSconti = &apriGestioneSconti;
    // The customers window just shows the card printing: only the stock window names itself.
    n.stampaTessere = [](const QString&) { apriStampaTessere(QString()); };
    n.loadOffers = &CaricaScontiOfferte;
    n.assignOffer = &AssegnaOfferta;
    n.cardLines = [](qint32 code) {
        CollectedPanel panel;
        FrameCardCliente(panel, code);
        return panel.lines;
    };
});

}  // namespace

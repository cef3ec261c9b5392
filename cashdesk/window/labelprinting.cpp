// The program's product-label print is the cash desk's StampaEtichette: the labels window and
// whoever else prints product labels reach it through labelServices().
#include "cashdesk/window/cashdeskwindow.h"
#include "core/forms/formregistry.h"
#include "masterdata/labelswindow.h"

namespace {

class TillLabelPrinter : public LabelPrinter {
public:
    bool StampaEtichette(const QString& barcode, const QString& descrizione, const QString& prezzo, const QString& taglia,
                         const QString& colore, const QString& numero) override {
        return form<PrincipaleCassa>().StampaEtichette(barcode, descrizione, prezzo, taglia, colore, numero);
    }
};

const bool tillLabelPrinterInstalled = [] {
    static TillLabelPrinter printer;
    installLabelPrinter(&printer);
    return true;
}();

}  // namespace

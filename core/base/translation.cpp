#include "core/base/translation.h"

#include "core/base/errorlog.h"
#include "core/forms/form.h"
#include "core/forms/mainservices.h"
#include "core/base/stationstate.h"

#include <cmath>

namespace {

QString& rememberedWindow() {
    static QString name;
    return name;
}

// Controls whose captions come from the databases.
bool excluded(const QString& window, const QString& control) {
    if (window == "frmnewstanza") return control == "Label1" || control.contains("Command1");
    if (window == "PrincipaleCassa") return control.contains("cmdProdotto") || control.contains("CmdSelRep");
    if (window == "frmPortateComanda")
        return control.contains("txtPiattoNew") || control.contains("cmdGenere") || control.contains("ssNumeri");
    return false;
}

}  // namespace

QString Traduci(const QString& testo) {
    QString result = testo.trimmed();
    try {
        if (station().italian()) return result;
        QString key = result.toUpper();
        key.remove('&');
        const ListModel& list = ListaTraduzioni();
        const int n = list.count();
        for (int i = 1; i <= n; ++i) {
            const ListItem& row = list.item(i);
            if (row.SubItems(1).trimmed().toUpper() == key) {
                result = row.SubItems(2);
                break;
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), "funzioni", "Traduci");
    }
    return result;
}

int captionPadding(int windowWidthTwips, const QString& caption, const QString& label) {
    const double n = (windowWidthTwips * 216.0 / 11340.0 - 1.9 * caption.size() - 1.9 * label.size()) / 2.0;
    const int r = static_cast<int>(std::nearbyint(n));
    return r <= 0 ? 5 : r;
}

QString translatedWindowName() { return rememberedWindow(); }
void clearTranslatedWindowName() { rememberedWindow().clear(); }

void ElencaNomeOggetti(Form& form, bool forza) {
    const auto step = [](const std::function<void()>& f) { runStep("funzioni", "ElencaNomeOggetti", f); };
    step([&] {
        const QString label = station().programTitle;
        const QString caption = form.caption();
        const int n = captionPadding(twipsGeometry(&form).width, caption, label);
        form.setCaption(Traduci(caption) + QString(n, ' ') + label);
    });
    if (!forza && (station().italian() || form.name() == rememberedWindow())) return;
    rememberedWindow() = form.name();
    const QString window = rememberedWindow();
    for (QWidget* c : form.controls()) {
        std::optional<QString> caption;
        try {
            caption = controlCaption(c);
        } catch (...) {
            continue;
        }
        if (!caption) continue;
        if (*caption == "-") continue;
        if (excluded(window, c->objectName())) continue;
        if (caption->toUpper().contains("LABEL") || caption->isEmpty()) continue;
        step([&] { setControlCaption(c, Traduci(*caption)); });
    }
    step([&] { form.setCaption(Traduci(form.caption())); });
}

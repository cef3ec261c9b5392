#include "core/forms/formtranslation.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString& rememberedWindow() {
    static QString name;
    return name;
}

const char* const kData = "ordalisDataCaption";
const char* const kFixedTexts = "ordalisFixedTexts";

// Controls whose captions come from the databases.
bool excluded(const QString& window, const QString& control) {
    // The plan's room name is the key its tables and orders are stored under, in both layouts.
    if (window == "frmnewstanza" || window == "frmNewStanza800x600") return control == "Label1" || control.contains("Command1");
    if (window == "PrincipaleCassa") return control.contains("cmdProdotto") || control.contains("CmdSelRep");
    // The dish keys carry the archive's names, by which a tap finds its dish: in both layouts.
    if (window == "frmPortateComanda" || window == "FrmPortateComanda800x600")
        return control.contains("txtPiattoNew") || control.contains("cmdGenere") || control.contains("ssNumeri");
    return false;
}

// A control's caption in the interface language. "Uscita" on a key (a push button or the caption
// drawn on a skinned one) is the way out, as "Esci"; the same word elsewhere is what goes out.
QString translatedCaption(const QWidget* c, const QString& caption) {
    const bool key = qobject_cast<const QPushButton*>(c) || c->objectName() == QLatin1String("LblPulsante");
    if (key && caption.trimmed().remove(QLatin1Char('&')).compare(QLatin1String("Uscita"), Qt::CaseInsensitive) == 0)
        return Traduci(QStringLiteral("Esci"));
    return Traduci(caption);
}

// What a translation pass last showed on a control, a tab or a title: shown again, it is already
// in the interface language, and translating it again could turn an English word that is also
// an Italian key of the list into another ("Canc" is "Del", "Del" is "Dated"). A text the program
// has set since is translated.
const char* const kShown = "ordalisTranslatedText";

bool translatedBefore(const QObject* o, const QString& text, const QByteArray& slot = kShown) {
    const QVariant shown = o->property(slot.constData());
    return shown.isValid() && shown.toString() == text;
}

QString translateOnce(QObject* o, const QString& text, const std::function<QString(const QString&)>& translate,
                      const QByteArray& slot = kShown) {
    if (translatedBefore(o, text, slot)) return text;
    const QString translated = translate(text);
    // only a text the list translated: one with no row yet (the list not read, or read later) is
    // tried again
    if (translated.trimmed() != text.trimmed()) o->setProperty(slot.constData(), translated);
    return translated;
}

void translateControl(QWidget* c, const QString& caption) {
    setControlCaption(c, translateOnce(c, caption, [c](const QString& t) { return translatedCaption(c, t); }));
}

}  // namespace

void translateHeaders(ListModel& list) {
    if (station().italian()) return;
    for (int k = 1; k <= list.columnCount(); ++k) list.column(k).Text = Traduci(list.column(k).Text);
    list.changed();
}

QString translatedWindowName() { return rememberedWindow(); }
void clearTranslatedWindowName() { rememberedWindow().clear(); }

void markAsData(QWidget* control) {
    if (control) control->setProperty(kData, true);
}

void keepFixedTexts(Form& form) { form.setProperty(kFixedTexts, true); }
bool keepsFixedTexts(const Form& form) { return form.property(kFixedTexts).toBool(); }

void ElencaNomeOggetti(Form& form, bool forza) {
    const auto step = [](const std::function<void()>& f) { runStep("funzioni", "ElencaNomeOggetti", f); };
    step([&] {
        const QString label = station().programTitle;
        QString caption = form.caption();
        // A caption laid out before (the language changed, the window skinned again) is laid out
        // from its own words: the program's name it already carries is not added twice.
        if (const QString laidOut = QString(5, QLatin1Char(' ')) + label; !label.isEmpty() && caption.endsWith(laidOut))
            caption = caption.chopped(label.size()).trimmed();
        const int n = captionPadding(twipsGeometry(&form).width, caption, label);
        form.setCaption(Traduci(caption) + QString(n, ' ') + label);
    });
    if (!forza && (station().italian() || form.name() == rememberedWindow())) return;
    rememberedWindow() = form.name();
    translateControlCaptions(form);
    step([&] { form.setCaption(Traduci(form.caption())); });
}

void translateControlCaptions(Form& form) {
    const auto step = [](const std::function<void()>& f) { runStep("funzioni", "ElencaNomeOggetti", f); };
    const QString window = form.name();
    for (QWidget* c : form.controls()) {
        std::optional<QString> caption;
        try {
            caption = controlCaption(c);
        } catch (...) {
            continue;
        }
        if (!caption) continue;
        if (*caption == "-") continue;
        if (excluded(window, c->objectName()) || c->property(kData).toBool()) continue;
        if (caption->toUpper().contains("LABEL") || caption->isEmpty()) continue;
        step([&] { translateControl(c, *caption); });
    }
}

void translateShownWindow(Form& form) {
    if (station().italian() || keepsFixedTexts(form)) return;
    const auto step = [](const std::function<void()>& f) { runStep("funzioni", "ElencaNomeOggetti", f); };
    translateControlCaptions(form);
    // Captions of controls that have no name (fixed labels of a layout) are system texts too.
    for (QWidget* c : form.findChildren<QWidget*>()) {
        if (!c->objectName().isEmpty() || c->property(kData).toBool()) continue;
        std::optional<QString> caption;
        try {
            caption = controlCaption(c);
        } catch (...) {
            continue;
        }
        if (caption && !caption->isEmpty() && *caption != "-") step([&] { translateControl(c, *caption); });
    }
    // A translated heading longer than its column is shown whole by the list itself.
    for (ListView* list : form.findChildren<ListView*>()) step([&] { translateHeaders(list->model()); });
    // The keys' drawn captions were fitted to the Italian text they were drawn with.
    for (SkinLabel* caption : form.findChildren<SkinLabel*>(QStringLiteral("LblPulsante")))
        if (!caption->text().isEmpty()) step([&] { fitCaption(caption); });
    // The tabs' texts are the layout's own.
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            step([&] {
                const QByteArray slot = QByteArray(kShown) + QByteArray::number(i);
                tabs->setTabText(i, translateOnce(tabs, tabs->tabText(i), Traduci, slot));
            });
    // Menus and their entries, written with their access keys ("&Impostazioni").
    const auto translateMenuText = [](const QString& text) {
        QString plain = text;
        plain.remove(QLatin1Char('&'));
        const QString translated = Traduci(plain);
        return translated == plain ? text : translated;
    };
    for (QMenu* menu : form.findChildren<QMenu*>())
        step([&] {
            menu->setTitle(translateMenuText(menu->title()));
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && !a->text().isEmpty()) a->setText(translateMenuText(a->text()));
        });
    step([&] { form.setCaption(translateOnce(&form, form.caption(), Traduci)); });
}

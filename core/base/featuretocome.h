#pragma once
// Features still to come. A placeholder (a service default, a window registered by name, a key
// that does nothing yet) calls featureToCome with the feature's name when it is touched: the
// first touch of each name is logged (category "ordalis.tocome": no failure, so not the error
// log), every touch is recorded. What still stands in can be listed
// from the program's wiring: names declared at load, windows still registered as placeholders
// and service slots still holding a placeholder function.
//
//   s.AnnullaOrdiniTavolo = toCome<void(const QString&, qint16)>("AnnullaOrdiniTavolo");
//   const bool listed = registerPlaceholderLister([] { return slotsToCome(s.AnnullaOrdiniTavolo, s.FrmPeso); });
//
// A slot filled from an area above its owner is filled at library load through an installer list
// (ServiceInstallers): applied at once and again after every reset of the slot's struct.
#include "platform/apperror.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// Logs the feature once (by name) and records the touch. Never throws.
void featureToCome(const QString& feature);
// The features touched since the last reset of the record (sorted, each once).
QStringList featuresTouched();
void clearFeaturesTouched();

// A placeholder that stays in the program (a key without its feature yet); listed while declared.
bool declareFeatureToCome(const QString& feature);
// A lister of placeholders still installed (names of features); run by placeholdersInWiring.
bool registerPlaceholderLister(std::function<QStringList()> lister);
// Every placeholder of the running program: declared names and those the listers find (sorted,
// each once).
QStringList placeholdersInWiring();

// A function that stands in for a routine of a later change: touching it records the feature
// and answers result, or (failing) throws AppError 429 so that the caller logs a step not done.
template <class Sig>
struct FeatureToCome;
template <class R, class... A>
struct FeatureToCome<R(A...)> {
    QString feature;
    std::function<R()> result;
    bool failing = false;
    R operator()(A...) const {
        featureToCome(feature);
        if (failing) throw AppError(429, QStringLiteral("Funzione non ancora disponibile: ") + feature);
        if constexpr (std::is_void_v<R>) return;
        else return result ? result() : R{};
    }
};

template <class Sig>
std::function<Sig> toCome(const QString& feature) {
    return FeatureToCome<Sig>{feature, {}};
}
template <class Sig, class V>
std::function<Sig> toCome(const QString& feature, V result) {
    return FeatureToCome<Sig>{feature, [result] { return result; }};
}
template <class Sig>
std::function<Sig> toComeFailing(const QString& feature) {
    return FeatureToCome<Sig>{feature, {}, true};
}

// The feature of a slot that holds a placeholder, else empty.
template <class Sig>
QString slotFeature(const std::function<Sig>& slot) {
    const auto* p = slot.template target<FeatureToCome<Sig>>();
    return p ? p->feature : QString();
}

// The features of the slots that still hold a placeholder.
template <class... Sig>
QStringList slotsToCome(const std::function<Sig>&... fns) {
    QStringList out;
    const auto add = [&out](const QString& f) {
        if (!f.isEmpty()) out << f;
    };
    (add(slotFeature(fns)), ...);
    return out;
}

// Installers of a service struct's slots that an area above fills at library load.
//
//   ServiceInstallers<KitchenServices>& installers();            // the owner's list
//   bool setDefaultKitchenServices(std::function<void(KitchenServices&)> f) { return installers().add(services(), f); }
//   KitchenServices defaults() { KitchenServices s; ...; installers().apply(s); return s; }
template <class S>
class ServiceInstallers {
public:
    bool add(S& now, std::function<void(S&)> install) {
        install(now);
        all_.push_back(std::move(install));
        return true;
    }
    void apply(S& s) const {
        for (const auto& install : all_) install(s);
    }

private:
    std::vector<std::function<void(S&)>> all_;
};

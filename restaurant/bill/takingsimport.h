#pragma once
// Import of the non-fiscal takings of a period into the scratch table AppoCont of dbristorante,
// which the takings reports read. AppoCont is emptied and refilled in one unit of work.
//
// Saldi.ini lines count by business day (boundary 06:00): a line of a day from `from` to `to`,
// except one of `from` at 06:00 or earlier, and a line of the day after `to` at 06:00 or earlier.
// Emergency lines count by date alone. Lines shorter than their format are skipped.
#include <QHash>
#include <QString>
#include <functional>

// False when Saldi.ini is missing (AppoCont then stays empty) or the import failed (logged).
bool ImportaDaSaldi(const QString& from, const QString& to);

// A waiter's staff code by name for a run over many lines: each name is looked up once.
class StaffCodesByName {
public:
    explicit StaffCodesByName(std::function<QString(const QString& name)> lookUp) : lookUp_(std::move(lookUp)) {}
    QString operator()(const QString& name) {
        auto it = codes_.constFind(name);
        if (it == codes_.cend()) it = codes_.insert(name, lookUp_(name));
        return *it;
    }

private:
    std::function<QString(const QString&)> lookUp_;
    QHash<QString, QString> codes_;
};

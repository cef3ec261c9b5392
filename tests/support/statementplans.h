#pragma once
// The statements a routine ran on the open database files, recorded while a StatementPlans lives,
// with the plan SQLite chose for each: a test shows that a read of a table that grows with sales
// goes through an index ("SEARCH t USING INDEX ...") rather than reading the whole table
// ("SCAN t"). Only the files open when the recorder is made are watched.
#include <QString>
#include <QStringList>
#include <vector>

class StatementPlans {
public:
    StatementPlans();
    ~StatementPlans();
    StatementPlans(const StatementPlans&) = delete;
    StatementPlans& operator=(const StatementPlans&) = delete;

    struct Ran {
        QString sql;   // as run, with its values
        QString plan;  // the plan's steps, "; " between them
    };
    // Stops recording (on the first call) and gives the statements run that name the table, each
    // once, with their plans.
    std::vector<Ran> naming(const QString& table);
    // Those of them whose plan reads the whole table, as "plan <- sql" texts.
    QStringList scanning(const QString& table);
    // The same for each of the tables, in their order.
    QStringList scanningAny(const QStringList& tables);
    // The tables that grow with the sales, a row or more for every receipt, line, document or
    // dish sold: a reader that reads one of them whole slows down with every day of history.
    static const QStringList& salesTables();
    // The plans of those of them whose text holds the words given.
    QStringList plansWith(const QString& table, const QString& words);

    struct Watched;

private:
    void stop();
    std::vector<Watched*> watched_;
    bool stopped_ = false;
};

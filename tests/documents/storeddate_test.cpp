// The date of a stored document record, in each form the files hold it: the short date the
// program writes, the ISO date and date-time, a Date/Time value; what is no date reads as none.
#include "documents/commercial/storeddocuments.h"

#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>

TEST(StoredDate, EachStoredForm) {
    struct Case {
        QVariant stored;
        QDate date;
    } cases[] = {
        {QStringLiteral("05/03/2024"), QDate(2024, 3, 5)},
        {QStringLiteral(" 05/03/2024 "), QDate(2024, 3, 5)},
        {QStringLiteral("05/03/2024 10:20:00"), QDate(2024, 3, 5)},
        {QStringLiteral("2024-03-05"), QDate(2024, 3, 5)},
        {QStringLiteral("2024-03-05 10:20:00"), QDate(2024, 3, 5)},
        {QStringLiteral("2024-03-05T10:20:00"), QDate(2024, 3, 5)},
        {QDate(2024, 3, 5), QDate(2024, 3, 5)},
        {QDateTime(QDate(2024, 3, 5), QTime(23, 59)), QDate(2024, 3, 5)},
        {QStringLiteral("31/02/2024"), QDate()},  // no such day
        {QStringLiteral("2024-13-01"), QDate()},
        {QStringLiteral("0a/03/2024"), QDate()},
        {QStringLiteral(""), QDate()},
        {QVariant(), QDate()},
    };
    for (const Case& c : cases) EXPECT_EQ(commercial::storedDate(c.stored), c.date) << c.stored.toString().toStdString();
}

#include "restaurant/prebill/prebillcounter.h"
#include "core/base/stationstate.h"
#include "platform/inifile.h"
#include "sitefixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

TEST(PreBillCounter, NextNumber) {
    SiteFixture site;
    struct Case {
        QString stored;
        qint32 next;
    } cases[] = {
        {"0", 1}, {"41", 42}, {"10000", 10001}, {"10001", 1}, {"abc", 1}, {"-5", -4},
        {"", 1}, {" 7 ", 8}, {"2.5", 3}, {"3.5", 5}, {"-3000000000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(nextPreBillNumber(c.stored), c.next);
    }
}

TEST(PreBillCounter, ReadsAndStoresInTheRootFile) {
    SiteFixture site(SiteFixture::Options{.master = false, .stationName = "SALA1"});
    const QString rootIni = station().databaseRoot + "/StFisc.ini";
    EXPECT_EQ(CalcolaProgressivoPreconto("Normale", true), 1);
    EXPECT_EQ(platform::ini::read(rootIni, "Progressivo", "PrecontoNormale", "?"), "1");
    EXPECT_EQ(CalcolaProgressivoPreconto("Normale", true), 2);

    // Asking without storing gives the same number again.
    EXPECT_EQ(CalcolaProgressivoPreconto("Normale", false), 3);
    EXPECT_EQ(CalcolaProgressivoPreconto("Normale", false), 3);
    EXPECT_EQ(platform::ini::read(rootIni, "Progressivo", "PrecontoNormale", "?"), "2");

    // Counters are kept apart by prefix; the station's own file is not touched.
    platform::ini::write(rootIni, "Progressivo", "PrecontoCantina", "10001");
    EXPECT_EQ(CalcolaProgressivoPreconto("Cantina", true), 1);
    EXPECT_EQ(CalcolaProgressivoPreconto("Normale", true), 3);
    EXPECT_EQ(platform::ini::read(site.path("StFisc.ini"), "Progressivo", "PrecontoNormale", "?"), "?");
}

// Another station takes a number between this station's read and its write: both numbers differ.
TEST(PreBillCounter, ConcurrentStationsNeverShareANumber) {
    SiteFixture site;
    const QString rootIni = station().databaseRoot + "/StFisc.ini";
    platform::ini::write(rootIni, "Progressivo", "PrecontoNormale", "10");

    const int workers = 4, each = 15;
    std::vector<std::unique_ptr<QProcess>> procs;
    // Each child runs this same test binary's helper test below, pointed at the same file.
    for (int i = 0; i < workers; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORDALIS_COUNTER_INI", rootIni);
        env.insert("ORDALIS_COUNTER_TAKES", QString::number(each));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PreBillCounterHelper.Take"});
        procs.push_back(std::move(p));
    }
    QList<int> numbers;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (l.startsWith("N=")) numbers << l.mid(2).toInt();
    }
    ASSERT_EQ(numbers.size(), workers * each);
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], 11 + i);
}

TEST(PreBillCounterHelper, Take) {
    const QString ini = qEnvironmentVariable("ORDALIS_COUNTER_INI");
    if (ini.isEmpty()) GTEST_SKIP() << "runs as a child of ConcurrentStationsNeverShareANumber";
    resetStation();
    station().databaseRoot = QFileInfo(ini).absolutePath();
    const int takes = qEnvironmentVariableIntValue("ORDALIS_COUNTER_TAKES");
    for (int i = 0; i < takes; ++i) printf("N=%d\n", CalcolaProgressivoPreconto("Normale", true));
}

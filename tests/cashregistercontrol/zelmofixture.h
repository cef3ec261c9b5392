#pragma once
// A station with ZelmoControl registered in its folder, short waits, a fresh name prefix for the
// shared objects, and the simulated device server running in this process.
#include "cashregistercontrol/simserver/simulatedserver.h"
#include "cashregistercontrol/zelmoctrl.h"
#include "platform/paths.h"
#include "platform/registrystore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>
#include <unistd.h>

namespace zelmo::test {

inline void useFreshObjectNames() {
    static int n = 0;
    qputenv("ORDALIS_IPC_PREFIX", QStringLiteral("zelmotest.%1.%2.").arg(getpid()).arg(++n).toUtf8());
}

// Registers the control's module path in the station's classes, so its folder is `folder`.
inline void registerControlFolder(const QString& folder) {
    auto store = platform::stationRegistry();
    const QString key = "CLSID\\" + platform::com::guidText(kControlClsid) + "\\InprocServer32";
    store.createKey(platform::RegistryRoot::ClassesRoot, key);
    store.setValue(platform::RegistryRoot::ClassesRoot, key, {}, platform::RegistryValue::text(folder + "/ZelmoControl.so"));
}

inline void writeEmptyPluFile(const QString& folder) {
    PluRecord end{};
    std::memcpy(end.PluCode, "@!*", 4);
    QFile f(folder + "/ZelmoPlu.bin");
    f.open(QIODevice::WriteOnly);
    f.write(reinterpret_cast<const char*>(&end), sizeof end);
}

inline Timeouts shortTimeouts() {
    Timeouts t;
    t.mutexMs = 1500;
    t.replyMs = 1500;
    t.attachMs = 400;
    t.startTries = 100;
    t.startPauseMs = 20;
    t.historyMutexMs = 300;
    t.eventMs = 300;
    t.pluEventMs = 600;
    t.threadStopMs = 3000;
    return t;
}

// Runs f on another thread while this (the host's) thread handles its events.
template <class F>
auto whileHostRuns(F f) {
    auto fut = std::async(std::launch::async, std::move(f));
    while (fut.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return fut.get();
}

// Owns a control for a test.
struct Control {
    ZelmoControl* c = new ZelmoControl;
    ~Control() { c->Release(); }
    ZelmoControl* operator->() const { return c; }
};

class ZelmoSite : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString folder;
    std::unique_ptr<SimulatedServer> server;

    void SetUp() override {
        useFreshObjectNames();
        folder = tmp.path();
        platform::setStationHome(folder);
        registerControlFolder(folder);
        writeEmptyPluFile(folder);
        defaultTimeouts() = shortTimeouts();
        server = std::make_unique<SimulatedServer>(registers());
        server->start();
    }
    void TearDown() override {
        server.reset();
        defaultTimeouts() = Timeouts{};
        platform::setStationHome({});
        qunsetenv("ORDALIS_IPC_PREFIX");
    }
    virtual std::vector<SimulatedServer::Register> registers() {
        return {{1, 1, 1, "SIM"}, {2, 0, 2, "SMALL"}, {3, 3, 3, "SMALL3"}};
    }
    // The requests received, less the configuration checks that precede every Write.
    std::vector<SimulatedServer::Received> sent() {
        std::vector<SimulatedServer::Received> out;
        for (auto& r : server->received())
            if (r.code != Request::GetEcrConfig && r.code != Request::Attach) out.push_back(r);
        return out;
    }
    std::vector<int> sentCodes() {
        std::vector<int> codes;
        for (auto& r : sent()) codes.push_back(r.code);
        return codes;
    }
};

}  // namespace zelmo::test

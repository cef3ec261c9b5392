// ZelmoServer: the simulated device server as a program. It serves one register (id 1) until it
// is asked to stop (SIGTERM or SIGINT).
#include "cashregistercontrol/simserver/simulatedserver.h"

#include <csignal>

int main() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    zelmo::SimulatedServer server;
    server.start();
    int sig = 0;
    sigwait(&set, &sig);
    server.stop();
    return 0;
}

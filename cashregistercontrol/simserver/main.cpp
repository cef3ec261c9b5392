// ZelmoServer: the simulated device server as a program. It serves one register (id 1) until it
// is asked to stop (SIGTERM or SIGINT).
#include "cashregistercontrol/simserver/simulatedserver.h"

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* h : {"--help", "-h", "-?"})
            if (std::strcmp(argv[i], h) == 0) {
                std::printf("Usage: ZelmoServer [--help]\n"
                            "Serves the simulated cash register 1 until it is stopped by SIGTERM or SIGINT.\n\n"
                            "Options:\n"
                            "  -h, --help  Displays these options and exits.\n");
                return 0;
            }
        std::fprintf(stderr, "ZelmoServer: unknown option %s (try --help)\n", argv[i]);
        return 2;
    }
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

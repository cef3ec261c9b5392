// A log library that exports only LogMsgAsString; the messages go to the file named by
// LOG_ONLY_FILE.
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) unsigned char LogMsgAsString(int level, const char* text) {
    const char* path = std::getenv("LOG_ONLY_FILE");
    if (!path) return 0;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%d %s\n", level, text);
        std::fclose(f);
    }
    return 1;
}

// A log library with all three entry points; what it is given goes, one line a call, to the
// file named by FULL_LOG_FILE.
#include <cstdio>
#include <cstdlib>

namespace {

void note(const char* format, const char* a, const char* b) {
    const char* path = std::getenv("FULL_LOG_FILE");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, format, a, b);
        std::fclose(f);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) unsigned char CreateLog(const char* file, const char* program) {
    note("create %s %s\n", file, program);
    return 1;
}

extern "C" __attribute__((visibility("default"))) unsigned char LogMsgAsString(int level, const char* text) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", level);
    note("%s %s\n", digits, text);
    return 1;
}

extern "C" __attribute__((visibility("default"))) void ReleaseLog() { note("%s%s\n", "release", ""); }

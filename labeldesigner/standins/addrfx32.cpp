// Our stand-in of the address-correction library Addrfx32: ACCHECKADDRESS tidies an address of
// two or more lines in place (blanks trimmed and runs of blanks made one, empty lines dropped,
// the last line, town and postcode, in capitals) and refuses anything shorter or a result that
// does not fit the buffer. ACTESTCOUNTS tells how often each entry point ran and the last buffer size.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
int inits = 0, checks = 0, finis = 0, lastSize = 0;
bool ready = false;

std::string tidy(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else if (c != '\r') {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}
}  // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT unsigned char ACINIT(intptr_t) {
    ++inits;
    ready = true;
    return 1;
}

EXPORT unsigned char ACCHECKADDRESS(char* buffer, int32_t size, int32_t) {
    ++checks;
    lastSize = size;
    if (!ready || !buffer || size <= 0) return 0;
    const std::string text(buffer, strnlen(buffer, size_t(size)));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = tidy(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (lines.size() < 2) return 0;
    for (char& c : lines.back()) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    if (out.size() + 1 > size_t(size)) return 0;
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return 1;
}

EXPORT void ACFINI() {
    ++finis;
    ready = false;
}

EXPORT const char* ACTESTCOUNTS() {
    static char counts[64];
    std::snprintf(counts, sizeof counts, "init %d, check %d, fini %d, size %d", inits, checks, finis, lastSize);
    return counts;
}

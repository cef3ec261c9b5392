#pragma once
// The plug-in's two diagnostic logs through the optional outside log library ("vivivizid" on the
// library path): CreateLog at construction, LogMsgAsString per line (at most 509 characters),
// ReleaseLog at destruction. Without the library, or without an entry point, a log stays silent.
// The theme binding resolves the platform's theme library at run time, empty where it is missing.
#include <QByteArray>
#include <QString>
#include <memory>

class QLibrary;

namespace tape {

class CPlugInLog {
public:
    explicit CPlugInLog(const QString& library = QStringLiteral("vivivizid"));
    ~CPlugInLog();
    CPlugInLog(const CPlugInLog&) = delete;
    CPlugInLog& operator=(const CPlugInLog&) = delete;

    bool isLoaded() const;
    // printf-style; the line handed to the library is cut to 509 characters.
    void WriteLog(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // The line as the library would receive it (tests and callers that format themselves).
    static QByteArray formatLine(const char* format, va_list args);

private:
    void OpenLog(const QString& library);
    void CloseLog();
    std::unique_ptr<QLibrary> library_;
};

// The main log (printer manager, label view) and the dump log (text model dumps).
CPlugInLog& GetLog();
CPlugInLog& GetDumpLog();

// The platform's theme functions, all nine or none.
struct ThemeBinding {
    bool bound = false;
};
const ThemeBinding& LoadThemeFunctions();

}  // namespace tape

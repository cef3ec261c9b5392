#include "tapeplugin/common/pluginlog.h"

#include <QLibrary>
#include <cstdarg>
#include <cstdio>

namespace tape {

namespace {
using CreateLogFn = int (*)(int, int);
using ReleaseLogFn = int (*)();
using LogMsgFn = int (*)(int, const char*);
}  // namespace

CPlugInLog::CPlugInLog(const QString& library) { OpenLog(library); }

CPlugInLog::~CPlugInLog() { CloseLog(); }

bool CPlugInLog::isLoaded() const { return library_ != nullptr; }

void CPlugInLog::OpenLog(const QString& library) {
    auto lib = std::make_unique<QLibrary>(library);
    if (!lib->load()) return;
    library_ = std::move(lib);
    if (auto create = reinterpret_cast<CreateLogFn>(library_->resolve("CreateLog"))) create(0, 0);
}

void CPlugInLog::CloseLog() {
    if (!library_) return;
    if (auto release = reinterpret_cast<ReleaseLogFn>(library_->resolve("ReleaseLog"))) release();
    library_->unload();
    library_.reset();
}

QByteArray CPlugInLog::formatLine(const char* format, va_list args) {
    char buffer[512] = {};
    std::vsnprintf(buffer, 510, format, args);  // at most 509 characters and the zero
    return QByteArray(buffer);
}

void CPlugInLog::WriteLog(const char* format, ...) const {
    if (!library_) return;
    va_list args;
    va_start(args, format);
    const QByteArray line = formatLine(format, args);
    va_end(args);
    if (auto message = reinterpret_cast<LogMsgFn>(library_->resolve("LogMsgAsString"))) message(0, line.constData());
}

CPlugInLog& GetLog() {
    static CPlugInLog log;
    return log;
}

CPlugInLog& GetDumpLog() {
    static CPlugInLog log;
    return log;
}

const ThemeBinding& LoadThemeFunctions() {
    static const ThemeBinding binding = [] {
        ThemeBinding b;
        QLibrary theme(QStringLiteral("uxtheme"));
        if (!theme.load()) return b;
        for (const char* name : {"OpenThemeData", "DrawThemeBackground", "CloseThemeData", "DrawThemeText",
                                 "GetThemeBackgroundContentRect", "GetThemeColor", "GetThemeSysColorBrush",
                                 "EnableThemeDialogTexture", "IsAppThemed"})
            if (!theme.resolve(name)) {
                theme.unload();
                return b;
            }
        b.bound = true;
        return b;
    }();
    return binding;
}

}  // namespace tape

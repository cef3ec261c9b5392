#pragma once
// Failures of the platform layer: the number the system tests plus a description.
#include <QString>
#include <exception>

namespace ErrNo {
// Windows and Jet error numbers the system tests.
constexpr int InvalidProcedureCall = 5;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DiskNotReady = 71;
constexpr int PathNotFound = 76;
constexpr int PermissionDenied = 70;
constexpr int UnsupportedValueType = 1001;
constexpr int NetworkDisk = 3043;   // Jet disk or network error
constexpr int InvalidPath = 3044;   // Jet: not a valid path
constexpr int DatabaseError = 3146; // ODBC/SQL call failed
constexpr int NoDefaultPrinter = 20526;
}  // namespace ErrNo

struct AppError : std::exception {
    int number = 0;
    QString description;

    AppError() = default;
    AppError(int n, QString d) : number(n), description(std::move(d)), what_(description.toUtf8()) {}
    const char* what() const noexcept override { return what_.constData(); }

private:
    QByteArray what_;
};

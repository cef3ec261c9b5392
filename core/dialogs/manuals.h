#pragma once
// The per-window PDF manuals of the program folder's Manuale\ITA\ and Manuale\ENG\, opened from
// the windows' help pictures with the desktop's PDF viewer.
#include <QString>
#include <functional>

class QLabel;
class QWidget;

// Opens the manual of the window (by its name, case ignored) in the interface language. A window
// without a row gets "Non trovato file help"; a missing manual opens nothing, silently.
void ApriManualeForm(QWidget* window, qint16 helpIndex);

// The help picture of a window: a "?" label named ImgHelp on parent (the window when null) that
// opens the window's manual when a touch on it is lifted. The caller places it.
QLabel* makeHelpIcon(QWidget* window, QWidget* parent = nullptr);

// The same picture placed at left, top (twips, size x size) on the window.
QLabel* makeHelpKey(QWidget* window, int left, int top, int size = 500);

// The manual file of a window in a language, relative to the manual folder; empty when none.
// known is set to whether the window has a row.
QString manualFor(const QString& windowName, bool english, bool* known = nullptr);

// How a manual is opened: the desktop's opener unless a test installs its own.
using DocumentOpener = std::function<void(const QString& localFile)>;
void setDocumentOpener(DocumentOpener opener);
// Opens a local file with the opener in use (the desktop's program for its kind by default).
void openDocument(const QString& localFile);

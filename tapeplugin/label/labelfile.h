#pragma once
// Tape label files (KVL): the magic "Q7.VOXA", major version 1 and minor 2, then the label's
// body. Saving goes through a temporary file renamed over the target, so a failed save leaves the
// old file and the label's name as they were; loading refuses damaged files with a message.
#include <QByteArray>
#include <QString>
#include <functional>

#include "tapeplugin/label/tapelabel.h"

class QWidget;

namespace tape {

class TStream;

constexpr int kLabelMajor = 1, kLabelMinor = 2;

// What the pane does around a load: the tab stops to the host's ruler (on success), the new
// layout and redraw and the host's toolbars (always).
struct LabelFileHost {
    QWidget* owner = nullptr;
    std::function<void(const CTabStopList&)> tabStopsToRuler;
    std::function<void()> relayoutAndRedraw;
    std::function<void()> syncToolbars;
    // The resource at an http(s) address, whole; throws on failure.
    std::function<QByteArray(const QString& url)> fetch;
};

bool SaveLabelFile(TapeLabelDocument& label, const QString& path, const LabelFileHost& host = {});
bool LoadLabelFile(TapeLabelDocument& label, const QString& path, const LabelFileHost& host = {});
bool LoadLabelStream(TapeLabelDocument& label, TStream& stream, const QString& name, const LabelFileHost& host = {});
// Only http and https, bounded in time and size (kMaxLabelDownload); an empty resource answers
// true and loads nothing.
bool OpenLabelFromUrl(TapeLabelDocument& label, const QString& url, const LabelFileHost& host = {});
constexpr qint64 kMaxLabelDownload = 32 * 1024 * 1024;

}  // namespace tape

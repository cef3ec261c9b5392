/*
 * Saves and loads labels as an eight-byte signature, two 32-bit version numbers and a body that
 * the document reads or writes itself. Files, streams and downloads all load through loadOpened,
 * which checks signature and version before the body may change the label. Saving builds the whole
 * image in memory first, so a body that fails to serialize never reaches the disk. Success in
 * either direction clears the modified flag and the undo list.
 */
#include "tapeplugin/label/labelfile.h"

#include <QSaveFile>
#include <cstring>

#include "platform/download.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/stream/streams.h"

namespace tape {

namespace {

// The closing zero is written and compared too, so all eight bytes must match.
const char kMagic[8] = {'Q', '7', '.', 'V', 'O', 'X', 'A', '\0'};

void showError(const LabelFileHost& host, int id, const QString& argument) {
    QString text;
    ShowErrorBoxById(host.owner, text, id, argument);
}

// Also runs after a refused or failed load, so the window shows whatever the label now holds.
// Either callback may be unset.
void afterLoad(TapeLabelDocument&, const LabelFileHost& host) {
    if (host.relayoutAndRedraw) host.relayoutAndRedraw();
    if (host.syncToolbars) host.syncToolbars();
}

// Steps after the file is open: magic, version, body. The name stands in the messages and becomes
// the label's file name on success.
bool loadOpened(TapeLabelDocument& label, TStream& s, const QString& name, const LabelFileHost& host) {
    bool ok = false;
    const QString oldName = label.fileName;
    try {
        char magic[8];
        s.ReadBuffer(magic, 8);
        if (std::memcmp(magic, kMagic, 8) != 0) {
            showError(host, 190, name);
        } else {
            const int32_t major = s.ReadInt32();
            const int32_t minor = s.ReadInt32();
            if (major < 0) {
                // Minor counts only when the majors are equal: if 5.2 were supported, 5.3 and 6.0
                // would be refused, while 4.9 would go on to the body.
                showError(host, 190, name);  // no program writes a negative version
            } else if (major > kLabelMajor || (major == kLabelMajor && minor > kLabelMinor)) {
                showError(host, 191, name);
            } else if (label.LoadLabelBody(s, major, minor)) {
                // Reached only when the body reports success; a false return skips this and shows
                // no message here.
                label.fileName = name;
                label.modified = false;
                label.undo.Clear();
                if (host.tabStopsToRuler) host.tabStopsToRuler(label.tabStops);
                ok = true;
            }
        }
    } catch (const EStreamError&) {
        label.fileName = oldName;
        showError(host, 192, name);
    }
    afterLoad(label, host);
    return ok;
}

}  // namespace

bool SaveLabelFile(TapeLabelDocument& label, const QString& path, const LabelFileHost& host) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        QString system = file.errorString();
        showError(host, 208, system);
        return false;
    }
    TMemoryStream s;
    bool ok = true;
    try {
        s.WriteBuffer(kMagic, 8);
        s.WriteInt32(kLabelMajor);
        s.WriteInt32(kLabelMinor);
        // Set before the body is written, so SaveLabelBody already sees the new name.
        label.fileName = path;
        ok = label.SaveLabelBody(s, kLabelMajor, kLabelMinor);
    } catch (const EStreamError&) {
        ok = false;
    }
    // The order matters: commit replaces the old file, so it runs only after every byte was
    // accepted.
    ok = ok && file.write(s.Memory(), s.Size()) == s.Size() && file.commit();
    if (!ok) {
        // the old file stays whole; the label already carries the name it was being saved under
        file.cancelWriting();
        showError(host, 194, path);
        return false;
    }
    label.modified = false;
    label.undo.Clear();
    WriteRegString(platform::RegistryRoot::CurrentUser, kPluginKey, QStringLiteral("Last Saved Filename"), path);
    return true;
}

bool LoadLabelFile(TapeLabelDocument& label, const QString& path, const LabelFileHost& host) {
    TFileStream s(path, TFileStream::OpenRead);
    return loadOpened(label, s, path, host);
}

bool LoadLabelStream(TapeLabelDocument& label, TStream& stream, const QString& name, const LabelFileHost& host) {
    return loadOpened(label, stream, name, host);
}

bool OpenLabelFromUrl(TapeLabelDocument& label, const QString& url, const LabelFileHost& host) {
    QByteArray bytes;
    try {
        bytes = host.fetch ? host.fetch(url) : platform::downloadBytes(url, kMaxLabelDownload);
    } catch (...) {
        return false;
    }
    // An empty download counts as success and leaves the label untouched, without a refresh.
    if (bytes.isEmpty()) return true;
    TMemoryBufferStream s(bytes.constData(), int32_t(bytes.size()));
    // The URL becomes the label's file name on success.
    return LoadLabelStream(label, s, url, host);
}

}  // namespace tape

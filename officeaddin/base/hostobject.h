#pragma once
// What the three host objects (Word, Outlook, Excel) share: the add-in object's server slots, the
// host's major version, its help topic and the tags that find its buttons again.
#include "officeaddin/print/printservers.h"

#include <functional>

namespace officeaddin {

class HostObject {
public:
    HostObject(OutsideServers& servers, QString firstTag, QString secondTag)
        : servers_(servers), firstTag_(std::move(firstTag)), secondTag_(std::move(secondTag)) {}
    virtual ~HostObject() = default;

    virtual void setUp() = 0;
    // Tears down the host's event sinks.
    virtual void disconnect() {}

    int majorVersion() const { return majorVersion_; }
    void setMajorVersion(int v) { majorVersion_ = v; }
    const QString& helpFile() const { return helpFile_; }
    int helpIndex() const { return helpIndex_; }
    void setHelpTopic(const QString& file, int index) {
        helpFile_ = file;
        helpIndex_ = index;
    }
    const QString& firstTag() const { return firstTag_; }
    const QString& secondTag() const { return secondTag_; }

protected:
    OutsideServers& servers_;

private:
    int majorVersion_ = 0;
    QString helpFile_;
    int helpIndex_ = -1;
    QString firstTag_, secondTag_;
};

// Message boxes of the add-in ("Marlox Label"); tests record them.
enum class MessageIcon { Information, Error };
using MessageBoxHandler = std::function<void(const QString& text, const QString& title, MessageIcon icon)>;
MessageBoxHandler& messageBoxHandler();
void resetMessageBoxHandler();
void showMessage(const QString& text, MessageIcon icon);

}  // namespace officeaddin

#pragma once
// The DDE topic "System" of MarloxLbl: other programs connect to the service (the program's
// name, "Marlox" as well) and the topic, read the items "Status", "LastError", "Fields" and
// "VariableFields", and send macros: one line of comma-separated commands, each a word with or
// without a parenthesised argument list, e.g. OPEN(/labels/a.NVL),COPIES(2),PRINT.
//
// A macro is accepted only while Status reads "Ready"; it then reads "Busy" until the macro has
// run in the window's event loop, after the request that brought it has returned. Errors go to
// LastError; no message box is shown, and a macro never marks the label modified.
//
// The transport is the program's local class server: the class "Marlox.DdeSystem" hands out one
// conversation object per client, late bound: Connect(service, topic) -> bool, Request(item) ->
// text, Execute(macro) -> bool (accepted). The conversation closes with the object.
#include "platform/com/com.h"

#include <QString>
#include <QStringList>

namespace platform::com {
class LocalClassServer;
}

namespace labeldesigner {

class TMainFrm;

extern const QUuid CLSID_MarloxDdeSystem;
extern const QString kDdeCommands;  // "EXIT|RESTORE|...|POSTNET"

// The number of the command holding the word (the count of "|" before its first occurrence in
// the list, case ignored), -1 when none does.
int FindListWord(const QString& word, const QString& list);

class TDdeSystemTopic {
public:
    explicit TDdeSystemTopic(TMainFrm& frm) : frm_(frm) {}
    void ConversationOpened();
    void ConversationClosed();
    // The execute request: accepted (true) unless a macro still runs.
    bool ExecuteMacroRequest(const QStringList& lines);
    // Runs the pending macro (what the window's event loop does after the request).
    void ExecuteMacro();
    QString Request(const QString& item) const;
    bool conversationOpen() const { return open_ > 0; }
    QString PendingMacro;

private:
    bool runCommand(const QString& command);
    bool runWithArguments(int number, const QString& arguments);
    bool runWithoutArguments(const QString& word);
    TMainFrm& frm_;
    int open_ = 0;
};

// The window's topic (made on first use) and its class on the program's server.
TDdeSystemTopic& ddeSystemTopic(TMainFrm& frm);
bool serveDdeSystem(platform::com::LocalClassServer& server, TMainFrm& frm);

}  // namespace labeldesigner

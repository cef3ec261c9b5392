#pragma once
// "Cli/ForOld Zorid--> Clienti Fornitori Nuovo": the customers ("A" codes) and suppliers ("F"
// codes) of the older restaurant register CliFor carried into Clienti and Fornitori.
#include <QString>
#include <functional>

// The answer to a failed step: "3" abort, "4" retry, "5" ignore (anything else ends).
using FailedStepChoice = std::function<QString(const QString& description)>;

struct RegisterConversion {
    int customers = 0, suppliers = 0;  // rows added
    bool completed = true;             // false after an abort
};

// Each added row is committed on its own. A failed step is logged under "CmdCliForNewTab_Click"
// and choose decides: retry it, skip it, or end the command (rows added stay). A supplier gets
// the next supplier code. Nothing checks for rows already carried over. The in-memory customer
// and supplier tables are reloaded at the end.
RegisterConversion convertiClientiFornitori(const FailedStepChoice& choose);
// The same, asking on each failure in the shared message box (abort, retry, ignore).
RegisterConversion convertiClientiFornitori();

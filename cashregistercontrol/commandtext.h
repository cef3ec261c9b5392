#pragma once
// The tagged command text of Write: one command (service 2) or a ticket file (service 3), turned
// into requests to the device server.
#include "cashregistercontrol/serverlink.h"

namespace zelmo {

// Service 2. 1 when the text names no known command or cannot be parsed (nothing sent), else the
// result of the one request sent.
int ExecuteCommandText(ServerLink& link, std::int32_t idEcr, const QByteArray& command, std::int32_t* idJob);
// Service 3: "<TICKET_FILE>path</TICKET_FILE>". 1 when the wrapper is missing or the file cannot
// be loaded, 0 when every entry was carried out, 3 when the ticket stopped on a failed request.
int ExecuteTicketFile(ServerLink& link, std::int32_t idEcr, const QByteArray& command, std::int32_t* idJob);
// The print flag of a report selector ("<REPORT><PRINT>" or "<ZEROSET><PRINT>"); "0" when missing.
QByteArray ReportPrintFlag(const QByteArray& data, bool zeroSet);

}  // namespace zelmo

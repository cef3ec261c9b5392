#pragma once
// The RTF of a range of the tape text: one font table, font, size, bold, italic, underline and
// strike-out, paragraph marks, tabs, typographic quotes and escaped bytes.
#include <QByteArray>

#include "tapeplugin/text/textmodel.h"

namespace tape {

class CRTFExport : public CMRichEditCP {
public:
    // The records first..last of `source` (last -1 or beyond the text: its last record) as RTF;
    // answers the bytes written including the two closing zero bytes, copied to `out` when given.
    int RtfOfRange(const CMRichEditCP& source, int first, int last, QByteArray* out, int codePage = 1252);

private:
    void word(const char* w, int parameter);
    void word(const char* w);
    QByteArray buffer_;
    int openGroups_ = 0;
    bool quoteToggle_ = false;
};

}  // namespace tape

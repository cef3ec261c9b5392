#pragma once
// `TGABObj`, the carried-over address: the address the user works with while moving from label to
// label. A label whose first address object is empty receives it when it is loaded, and a label
// whose first address object is a fixed address with text defines it when nothing is carried.
// Its texts are the window's (the plain one is what new address objects start with).
#include <QString>

namespace labeldesigner {

class TMainFrm;

class TGABObj {
public:
    explicit TGABObj(TMainFrm& frm);
    QString& plain();  // trimmed at its right end; empty when none
    QString& rich();   // the same as rich text when it came from a rich address, else empty
    // After a label was loaded: looks at its first address object only.
    void Apply();
    // Writes the carried plain text (or rich text, when there is one) into the address object.
    void PutPlain(int object);
    void Put(int object);
    // Revert to Saved forgets it first.
    void clear();
    // The address now worked with: the text of an address or text object (its plain form, and the
    // rich one when it holds rich text), or a plain text.
    void RememberObject(int object);
    void RememberText(const QString& text);

private:
    void write(int object, bool richText);
    TMainFrm& frm_;
};

}  // namespace labeldesigner

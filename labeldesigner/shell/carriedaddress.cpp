/*
 * Keeps one address alive while labels change, as two strings owned by the window: a plain form,
 * and a rich form that is empty unless rich text was taken over. The Remember methods fill the
 * pair, Apply runs after a load and either takes the pair from the first address object or hands
 * it over, and Put and PutPlain write it into an object through write(). Put chooses the form by
 * whether the rich string is empty, so code that changes the plain string must set or clear the
 * rich one too.
 */
#include "labeldesigner/shell/carriedaddress.h"

#include "labeldesigner/editor/richedit.h"
#include "labeldesigner/main/mainframe.h"
#include "platform/labelengine/labelengine.h"


namespace labeldesigner {
namespace {

// Everything up to code 32 counts as blank here, so tabs and line ends go too, while a no-break
// space (160) stays.
QString trimmedRight(QString s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].unicode() <= 32) --n;
    s.truncate(n);
    return s;
}

QString trimmed(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s[from].unicode() <= 32) ++from;
    while (to > from && s[to - 1].unicode() <= 32) --to;
    return s.mid(from, to - from);
}

}  // namespace

TGABObj::TGABObj(TMainFrm& frm) : frm_(frm) {}

QString& TGABObj::plain() { return frm_.handler().defaults.carriedAddress; }
QString& TGABObj::rich() { return frm_.carriedRichAddressText(); }

void TGABObj::clear() {
    plain().clear();
    rich().clear();
}

void TGABObj::RememberText(const QString& text) {
    plain() = trimmedRight(text);
    rich().clear();
}

void TGABObj::RememberObject(int object) {
    using namespace labelengine;
    ObjectAttributes attr;
    const TextFormatRec* format = nullptr;
    if (engine().GetAttributesEx(object, attr)) {
        if (const auto* t = std::get_if<TextObjAttr>(&attr)) format = &t->format;
        else if (const auto* a = std::get_if<AddrObjAttr>(&attr)) format = &a->format;
    }
    if (format && format->richText != kFalse) {
        plain() = RtfToPlainText(format->text);
        rich() = trimmed(format->text);
        return;
    }
    // Reached for plain text, for other kinds of object and when the attributes could not be read;
    // the rich form is emptied in each case.
    RememberText(ObjectPlainText(object));
}

void TGABObj::Apply() {
    using namespace labelengine;
    // fixed addresses take no data, so the label's objects are walked, not only its variable ones
    for (const LabelObjectInfo& o : engine().EnumLabelObjects()) {
        if (o.type != KindAddress) continue;
        ObjectAttributes attr = defaultAttributes(KindAddress);
        if (!engine().GetAttributesEx(o.handle, attr)) return;
        const auto* a = std::get_if<AddrObjAttr>(&attr);
        if (!a) return;
        if (a->fixed != kFalse) {
            const QString text = trimmed(a->format.text);
            // A fixed address is taken over only when nothing is carried. Otherwise the carried
            // one stays and the fixed object is left untouched.
            if (!text.isEmpty() && plain().isEmpty()) {
                if (a->format.richText != kFalse) {
                    plain() = RtfToPlainText(text);
                    rich() = text;
                } else {
                    plain() = text;
                    rich().clear();
                }
            }
        } else if (!plain().isEmpty()) {
            // the engine fills no word after the fixed-address flag: Put decides by the rich text
            Put(o.handle);
        }
        return;  // only the first address object
    }
}

void TGABObj::PutPlain(int object) { write(object, false); }

void TGABObj::Put(int object) { write(object, !rich().isEmpty()); }

void TGABObj::write(int object, bool richText) {
    using namespace labelengine;
    ObjectAttributes attr = defaultAttributes(KindAddress);
    if (!engine().GetAttributesEx(object, attr)) return;
    auto* a = std::get_if<AddrObjAttr>(&attr);
    if (!a) return;
    a->format.richText = richText ? kTrue : kFalse;
    a->format.text = richText ? rich() : plain();
    if (a->fixed != kFalse) {
        engine().SetAttributesEx(object, attr);
    } else {  // a quiet write: the label stays as modified as it was
        // The flag must be read before the write and put back after it, or merely loading a label
        // through Apply could leave it marked as changed.
        const int modified = engine().IsModified();
        engine().SetAttributesEx(object, attr);
        engine().SetModified(modified);
    }
    // After a plain write the object is read back. If it now reports rich text, that text becomes
    // the carried rich form, and the next Put writes rich text instead of plain.
    if (richText) return;
    ObjectAttributes back = defaultAttributes(KindAddress);
    if (engine().GetAttributesEx(object, back))
        if (const auto* b = std::get_if<AddrObjAttr>(&back); b && b->format.richText != kFalse)
            rich() = trimmed(b->format.text);
}

}  // namespace labeldesigner

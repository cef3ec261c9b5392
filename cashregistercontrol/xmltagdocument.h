#pragma once
// The control's one XML layer. A reader derives from XmlTagDocument, loads a text or a file, and
// picks values out in OnNode by tag and path key: Tag is "<name>" for an element (and for any
// other node that is not text, e.g. "<#comment>"), "<#TEXT#>" for a text node; Path holds the
// tags of the enclosing elements, outermost first ("<TICKET><SELLITEM><PRICE>" while the text
// inside PRICE is visited). Tags and keys compare byte for byte.
//
// The writer builds two-level texts: each new child goes before the current element's first
// child, and EndElement goes back to the root, so children come out in the reverse order of
// writing. Texts are byte strings in the Windows-1252 code page.
#include <QByteArray>
#include <QDomDocument>

namespace zelmo {

class XmlTagDocument {
public:
    XmlTagDocument();
    virtual ~XmlTagDocument();
    virtual void OnNode() {}

    bool LoadText(const QByteArray& text);
    bool LoadFile(const QString& path);
    void ResetDocument();

    bool IsTag(const QByteArray& tag) const { return tag_ == tag; }
    bool IsText() const { return IsTag("<#TEXT#>"); }
    bool PathEndsWith(const QByteArray& key) const;
    QByteArray CurrentText();

    const QByteArray& Tag() const { return tag_; }
    const QByteArray& Path() const { return path_; }

    bool BeginElement(const QByteArray& name);
    bool SetText(const QByteArray& text);
    void EndElement();
    QByteArray GetXmlText() const;

private:
    bool walkDocument();
    void walk(const QDomNode& node);
    void setCurrentNode(const QDomNode& node);

    QDomDocument doc_;
    QDomElement root_;
    QDomElement current_;
    QByteArray tag_, path_, nodeText_;
};

}  // namespace zelmo

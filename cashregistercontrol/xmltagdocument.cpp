#include "cashregistercontrol/xmltagdocument.h"

#include "platform/textfile.h"

#include <QFile>

namespace zelmo {

XmlTagDocument::XmlTagDocument() = default;
XmlTagDocument::~XmlTagDocument() = default;

void XmlTagDocument::ResetDocument() {
    doc_ = QDomDocument();
    root_ = QDomElement();
    current_ = QDomElement();
    tag_.clear();
    path_.clear();
    nodeText_.clear();
}

bool XmlTagDocument::LoadText(const QByteArray& text) {
    ResetDocument();
    return !text.isEmpty() && doc_.setContent(platform::decode1252(text)) && walkDocument();
}

bool XmlTagDocument::LoadFile(const QString& path) {
    ResetDocument();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && doc_.setContent(f.readAll()) && walkDocument();
}

bool XmlTagDocument::walkDocument() {
    root_ = doc_.documentElement();
    if (root_.isNull()) return false;
    walk(root_);
    EndElement();
    return true;
}

void XmlTagDocument::setCurrentNode(const QDomNode& node) {
    if (node.isText() && !node.isCDATASection()) {
        tag_ = "<#TEXT#>";
        nodeText_ = platform::encode1252(node.nodeValue());
    } else {
        tag_ = "<" + platform::encode1252(node.nodeName()) + ">";
        nodeText_.clear();
    }
    current_ = node.isElement() ? node.toElement() : QDomElement();
}

void XmlTagDocument::walk(const QDomNode& node) {
    setCurrentNode(node);
    OnNode();
    if (node.isText() && !node.isCDATASection()) return;
    path_ += tag_;
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling()) walk(c);
    const qsizetype cut = path_.lastIndexOf('<');
    path_.truncate(cut < 0 ? 0 : cut);
}

bool XmlTagDocument::PathEndsWith(const QByteArray& key) const {
    const qsizetype at = path_.indexOf(key);
    return at >= 0 && at + key.size() == path_.size();
}

QByteArray XmlTagDocument::CurrentText() {
    if (current_.isNull()) return nodeText_;
    for (QDomNode c = current_.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.isText() && !c.isCDATASection()) {
            nodeText_ = platform::encode1252(c.nodeValue());
            return nodeText_;
        }
    return {};
}

bool XmlTagDocument::BeginElement(const QByteArray& name) {
    QDomElement e = doc_.createElement(platform::decode1252(name));
    if (!current_.isNull()) {
        if (current_.hasChildNodes()) current_.insertBefore(e, current_.firstChild());
        else current_.appendChild(e);
    } else if (!root_.isNull()) {
        root_.appendChild(e);
    } else {
        doc_.appendChild(e);
        root_ = e;
    }
    setCurrentNode(e);
    return true;
}

namespace {

// The text without the control characters that XML cannot hold: values that come from the device
// server (a hello text, a model name) would otherwise make a text that no reader can load.
QString xmlSafe(const QByteArray& text) {
    QString s = platform::decode1252(text);
    s.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return s;
}

}  // namespace

bool XmlTagDocument::SetText(const QByteArray& text) {
    QDomElement target = !current_.isNull() ? current_ : root_;
    if (target.isNull()) return false;
    QDomText node = doc_.createTextNode(xmlSafe(text));
    for (QDomNode c = target.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.isText() && !c.isCDATASection()) {
            target.replaceChild(node, c);
            return true;
        }
    target.appendChild(node);
    return true;
}

void XmlTagDocument::EndElement() {
    current_ = root_;
    path_.clear();
}

QByteArray XmlTagDocument::GetXmlText() const { return platform::encode1252(doc_.toString(-1)); }

}  // namespace zelmo

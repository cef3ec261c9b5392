#pragma once
// Recording fakes of the Office applications' object models.
#include "fakes.h"

#include <functional>
#include <optional>

namespace fakes {

// An application object that answers the interfaces it is given.
class Application : public ComObject<IDispatch, IExcelApplication, IWordApplication, IOutlookApplication> {
public:
    bool excel = false, word = false, outlook = false;
    QString version;

    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (iid == IUnknown::iid || iid == IDispatch::iid) *out = static_cast<IDispatch*>(this);
        else if (iid == IExcelApplication::iid && excel) *out = static_cast<IExcelApplication*>(this);
        else if (iid == IWordApplication::iid && word) *out = static_cast<IWordApplication*>(this);
        else if (iid == IOutlookApplication::iid && outlook) *out = static_cast<IOutlookApplication*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, InvokeKind, std::vector<Variant>&, Variant*) override { return DISP_E_MEMBERNOTFOUND; }
    QString Version() override { return version; }

    // Excel
    ExcelRange* range = nullptr;
    ExcelRange* SelectionRange() override { return range; }

    // Word
    int documents = 1;
    WordDocument* document = nullptr;
    QStringList log;  // ScreenUpdating and document calls, in order
    int DocumentsCount() override { return documents; }
    WordDocument* ActiveDocument() override { return document; }
    void SetScreenUpdating(bool on) override { log << QString("ScreenUpdating=%1").arg(on); }

    // Outlook
    OutlookContact* inspectorContact = nullptr;
    OutlookContact* ActiveInspectorContact() override { return inspectorContact; }
};

inline ComPtr<Application> makeApplication() { return ComPtr<Application>::adopt(new Application); }

// Word tables as rows of cell texts.
class FakeTable : public WordTable {
public:
    std::vector<QStringList> rows;
    int RowCount() override { return int(rows.size()); }
    int RowCellCount(int r) override { return int(rows.at(r - 1).size()); }
    QString CellText(int r, int c) override { return rows.at(r - 1).at(c - 1); }
};
class FakeTables : public WordTables {
public:
    std::vector<FakeTable*> items;
    int Count() override { return int(items.size()); }
    WordTable* Item(int i) override { return items.at(i - 1); }
};
class FakeCells : public WordCells {
public:
    QStringList texts;
    int Count() override { return int(texts.size()); }
    QString ItemText(int i) override { return texts.at(i - 1); }
};
class FakeSelection : public WordSelection {
public:
    int type = InsertionPoint;
    bool inTable = false;
    FakeTables tables;
    FakeCells cells;
    QString text;
    int Type() override { return type; }
    bool Information(int t) override { return t == WithInTable && inTable; }
    WordTables* Tables() override { return &tables; }
    WordCells* Cells() override { return &cells; }
    QString Text() override { return text; }
};
class FakeDocument;
class FakeEnvelope : public WordEnvelope {
public:
    FakeDocument* doc = nullptr;
    QString address;
    bool insertFails = false;
    void Insert(bool extractAddress, bool omitReturnAddress) override;
    QString AddressText() override { return address; }
};
class FakeDocument : public WordDocument {
public:
    explicit FakeDocument(Application& app) : app_(app) { envelope.doc = this; }
    bool saved = true;
    bool hasEnvelope = true;
    FakeTables tables;
    FakeSelection selection;
    FakeEnvelope envelope;
    bool Saved() override { return saved; }
    void SetSaved(bool s) override {
        saved = s;
        app_.log << QString("Saved=%1").arg(s);
    }
    WordTables* Tables() override { return &tables; }
    WordEnvelope* Envelope() override { return hasEnvelope ? &envelope : nullptr; }
    WordSelection* Selection() override { return &selection; }
    void Undo() override { app_.log << "Undo"; }
    Application& app_;
};
inline void FakeEnvelope::Insert(bool extractAddress, bool omitReturnAddress) {
    doc->app_.log << QString("Insert(%1,%2)").arg(extractAddress).arg(omitReturnAddress);
    if (insertFails) officeaddin::raise(E_FAIL);
    doc->saved = false;  // the envelope changes the document
}

// An Outlook contact; reading the property `failAt` fails (Outlook refusing access).
class Contact : public OutlookContact {
public:
    QMap<QString, QString> properties;
    QString failAt;
    QString Property(const QString& name) override {
        if (name == failAt) officeaddin::raise(E_FAIL);
        return properties.value(name);
    }
};
class Items : public OutlookItems {
public:
    std::vector<Contact*> items;  // null: an item that is no contact
    int Count() override { return int(items.size()); }
    OutlookContact* ContactItem(int i) override { return items.at(i - 1); }
};

// Excel areas as rows of cell texts, all of one width.
class FakeArea : public ExcelArea {
public:
    std::vector<QStringList> rows;
    int RowCount() override { return int(rows.size()); }
    int ColumnCount() override { return rows.empty() ? 0 : int(rows.front().size()); }
    bool CellText(int r, int c, QString* text) override {
        *text = rows.at(r - 1).at(c - 1);
        return true;
    }
};
class FakeRange : public ExcelRange {
public:
    std::vector<FakeArea> areas;
    int AreaCount() override { return int(areas.size()); }
    ExcelArea* Area(int i) override { return &areas.at(i - 1); }
};

}  // namespace fakes

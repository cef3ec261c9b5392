#pragma once
// The parts of the Office object models that the add-in uses, as small interfaces of ours. The
// application objects are COM interfaces under the hosts' own interface ids, so the add-in tells
// its host by QueryInterface; the objects below them are plain interfaces owned by their
// application and valid for the call that reached them. A failing object-model call throws
// ComError, which ends the operation in progress.
#include "officeaddin/hosts/commandbars.h"

#include <QString>

namespace officeaddin {

// Excel
// One area of a range (Areas.Item(a)); indexes are relative to the area.
struct ExcelArea {
    virtual int RowCount() = 0;
    virtual int ColumnCount() = 0;
    virtual bool CellText(int row, int column, QString* text) = 0;  // false when Cells.Item is no range
protected:
    ~ExcelArea() = default;
};
struct ExcelRange {
    virtual int AreaCount() = 0;
    virtual ExcelArea* Area(int index) = 0;
protected:
    ~ExcelRange() = default;
};
struct IExcelApplication : platform::com::IUnknown {
    static const QUuid iid;  // {000208D5-0000-0000-C000-000000000046}
    virtual QString Version() = 0;
    virtual CommandBars* GetCommandBars() = 0;
    virtual ExcelRange* SelectionRange() = 0;  // Selection as a range; null when it is none
};

// Word
struct WordCells {
    virtual int Count() = 0;
    virtual QString ItemText(int index) = 0;  // Cells.Item(index).Range.Text
protected:
    ~WordCells() = default;
};
struct WordTable {
    virtual int RowCount() = 0;                       // Rows.Count
    virtual int RowCellCount(int row) = 0;            // Rows.Item(row).Cells.Count
    virtual QString CellText(int row, int column) = 0;  // Cell(row, column).Range.Text
protected:
    ~WordTable() = default;
};
struct WordTables {
    virtual int Count() = 0;
    virtual WordTable* Item(int index) = 0;
protected:
    ~WordTables() = default;
};
struct WordSelection {
    enum { InsertionPoint = 1, Normal = 2 };
    enum { WithInTable = 12 };
    virtual int Type() = 0;
    virtual bool Information(int type) = 0;
    virtual WordTables* Tables() = 0;
    virtual WordCells* Cells() = 0;
    virtual QString Text() = 0;
protected:
    ~WordSelection() = default;
};
struct WordEnvelope {
    // Insert(ExtractAddress, Address, AutoText, OmitReturnAddress, ...): the other arguments missing.
    virtual void Insert(bool extractAddress, bool omitReturnAddress) = 0;
    virtual QString AddressText() = 0;  // Address.Text
protected:
    ~WordEnvelope() = default;
};
struct WordDocument {
    virtual bool Saved() = 0;
    virtual void SetSaved(bool saved) = 0;
    virtual WordTables* Tables() = 0;
    virtual WordEnvelope* Envelope() = 0;    // null when the document has none
    virtual WordSelection* Selection() = 0;  // ActiveWindow.Selection; null when there is none
    virtual void Undo() = 0;
protected:
    ~WordDocument() = default;
};
struct IWordApplication : platform::com::IUnknown {
    static const QUuid iid;  // {00020970-0000-0000-C000-000000000046}
    virtual QString Version() = 0;
    virtual CommandBars* GetCommandBars() = 0;
    virtual int DocumentsCount() = 0;
    virtual WordDocument* ActiveDocument() = 0;
    virtual void SetScreenUpdating(bool on) = 0;
};

// Outlook
struct OutlookContact {
    virtual QString Property(const QString& name) = 0;  // a text property of the contact item
protected:
    ~OutlookContact() = default;
};
struct OutlookItems {
    virtual int Count() = 0;
    virtual OutlookContact* ContactItem(int index) = 0;  // null when item `index` is no contact
protected:
    ~OutlookItems() = default;
};
// A window showing one item; its events (InspectorEvents) come through EventSource.
struct OutlookInspector : EventSource {
    virtual CommandBars* GetCommandBars() = 0;
    virtual OutlookContact* CurrentContact() = 0;  // CurrentItem as a contact item; null when it is none
protected:
    ~OutlookInspector() = default;
};
// A window showing a folder; its events (ExplorerEvents) come through EventSource.
struct OutlookExplorer : EventSource {
    enum { ContactItems = 2 };
    virtual CommandBars* GetCommandBars() = 0;
    virtual int CurrentFolderItemType() = 0;  // CurrentFolder.DefaultItemType
    virtual OutlookItems* Selection() = 0;    // null when there is none
protected:
    ~OutlookExplorer() = default;
};
struct IOutlookApplication : platform::com::IUnknown {
    static const QUuid iid;  // {00063001-0000-0000-C000-000000000046}
    virtual QString Version() = 0;
    virtual OutlookContact* ActiveInspectorContact() = 0;  // ActiveInspector.CurrentItem as a contact
    virtual EventSource* Inspectors() = 0;  // InspectorsEvents; null when there is none
    virtual EventSource* Explorers() = 0;   // ExplorersEvents
    virtual OutlookExplorer* ActiveExplorer() = 0;
};

// The leading number of a version text, read as a decimal number ("11.0" gives 11).
double versionNumber(const QString& version);

}  // namespace officeaddin

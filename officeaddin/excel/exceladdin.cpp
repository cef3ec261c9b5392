#include "officeaddin/excel/exceladdin.h"

namespace officeaddin {

using namespace platform::com;

namespace {

Variant call(IDispatch* object, DISPID id, std::vector<Variant> args = {}) {
    if (!object) raise(E_POINTER);
    Variant result;
    const HRESULT h = object->Invoke(id, InvokeKind::Method, args, &result);
    if (failed(h)) raise(h, takeErrorInfo());
    return result;
}

}  // namespace

CExcelAddIn::CExcelAddIn(OutsideServers& servers, ComPtr<IExcelApplication> app)
    : HostObject(servers, QStringLiteral("Marlox Tessaro AddIn Button"), QStringLiteral("Marlox Tessaro AddIn Menu")),
      app_(std::move(app)) {}

SelectionText CExcelAddIn::CollectSelectionText() {
    SelectionText out;
    ExcelRange* range = app_->SelectionRange();
    if (!range) return out;
    for (int a = 1; a <= range->AreaCount(); ++a) {
        ExcelArea* area = range->Area(a);
        out.budget -= area->RowCount();
        if (out.budget < 0) break;
        for (int r = 1; r <= area->RowCount(); ++r) {
            QString line;
            bool empty = true;
            for (int c = 1; c <= area->ColumnCount() - 1; ++c) {
                QString cell;
                if (area->CellText(r, c, &cell)) {
                    line += cell + QLatin1Char('\t');
                    if (!cell.isEmpty()) empty = false;
                }
            }
            QString last;
            if (area->CellText(r, area->ColumnCount(), &last)) line += last + QLatin1Char('\n');
            if (!last.isEmpty() || !empty) out.text += line;
        }
    }
    return out;
}

void CExcelAddIn::OnQuickPrintItemClick(const QString& fileText) {
    try {
        if (!marlox_ && failed(outsideServerFactory()(QString::fromLatin1(kMarloxAutomationProgId), &marlox_))) {
            marlox_.reset();
            return;
        }
        if (!marlox_) return;
        if (call(marlox_.get(), 11).toString().isEmpty()) {
            showMessage(QStringLiteral("Error: You must have a Marlox Nivaro printer installed to use this Add-In."),
                        MessageIcon::Information);
        } else if (fileText == QLatin1String("?01")) {
            uiMode_ = 1;  // kept in the settings and shown on the bars once those land
        } else if (call(marlox_.get(), 302, {Variant(fileText)}).toBool()) {
            const SelectionText s = CollectSelectionText();
            if (!s.text.isEmpty() && s.text != QLatin1String("\n") && s.budget >= 0)
                call(marlox_.get(), 603, {Variant(s.text)});
            else if (s.budget < 0)
                showMessage(QStringLiteral("Range of selection cannot exceed 1,000 rows."), MessageIcon::Information);
            else
                showMessage(QStringLiteral("Please select a range of cells to print."), MessageIcon::Information);
        }
    } catch (const ComError&) {
    }
    marlox_.reset();
}

}  // namespace officeaddin

#pragma once
// "Agg.Lista traduzioni db": new articles from the workbook files\TArticoliCodBarre.xls (column A
// the supplier product code of a source stock item, B the new variant's barcode, C "1" to skip the
// row; the first row holds headings). Each variant copies the source stock item and its sale
// article under the new barcode, its description the source's first 46 characters, a blank and a
// running number that starts at 0 whenever the supplier code changes. Rows whose barcode is blank
// or already a stock item or sale article are skipped. The rows are read into a list of this
// command's own, and every variant is saved in one unit (all or none).
#include <QString>

QString variantWorkbookFile();

struct VariantRun {
    bool read = false;  // false: the workbook could not be read (the reader said why)
    int created = 0;
    int skipped = 0;    // rows skipped for a barcode already in the archive
};

// The import; a database failure is logged (object, "Command8_Click") and rethrown.
VariantRun createBarcodeVariants(const QString& object);

// The key: the import, then "Ok"; a workbook that cannot be read gets only the reader's message,
// and a failed save tells that nothing was created.
void aggiornaVariantiCodBarre(const QString& object);

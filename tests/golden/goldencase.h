#pragma once
// The comparison of a written file with its case in cases/ (see README.md).
#include <QByteArray>
#include <QString>

// The bytes of cases/<name>.expected.
QByteArray goldenCaseBytes(const QString& name);
// The written bytes equal the case's bytes (or, for a case listed as still differing, do not).
void expectGolden(const QString& name, const QByteArray& written);

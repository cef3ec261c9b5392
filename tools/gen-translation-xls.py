#!/usr/bin/python3
# Writes tests/core/data/ListaTraduzioni.xls, the workbook of the translation-list tests
# (Debian's python3-xlwt). Row 4 is empty, so reading stops before row 5.
import os
import xlwt

rows = [["Italiano", "English"], ["amministratore", "&Administrator "], ["  Menù Funzioni", "Function menu"], [],
        ["Dopo", "After"]]
wb = xlwt.Workbook()
ws = wb.add_sheet("Traduzioni")
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        ws.write(r, c, v)
wb.save(os.path.join(os.path.dirname(__file__), "..", "tests", "core", "data", "ListaTraduzioni.xls"))

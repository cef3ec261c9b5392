#pragma once
// The six invariants of a business day, each a named check of the ledger:
//   "numbering"  every document number present, unique per kind and year, the next one following;
//   "documents"  each document's arithmetic, and its figures the same on screen, stored, printed and
//                reopened;
//   "readers"    the day's figures the same in every reader of the program;
//   "stock"      each article moved by exactly what was sold or returned, once;
//   "hotel"      each room charge paid once, by the document that closed the bill;
//   "integrity"  every database file of the site passes SQLite's integrity check.
#include "businessday.h"

void checkNumbering(BusinessDay& day);
void checkDocuments(BusinessDay& day);
void checkReaders(BusinessDay& day);
void checkStock(BusinessDay& day);
void checkHotel(BusinessDay& day);
void checkIntegrity(BusinessDay& day);
// The day, once past, kept by the takings summary: its kept figures those of a fresh walk of its
// lines, and both layouts showing what they showed while it was the current day.
void checkKeptDays(BusinessDay& day);

// All six, in order.
void checkTheBooks(BusinessDay& day);

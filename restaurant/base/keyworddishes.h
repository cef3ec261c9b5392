#pragma once
#include "platform/unitofwork.h"

#include <QString>
#include <QStringList>

// The dishes the start-up adds for the discount row and the course calls are stored under their
// keyword ("Sconto", "Segue", "SegueAntipasti", "SeguePrimi"), the same whatever the language of
// the station that made them; order rows and tickets carry the station's word.
//
//   q.bind(storedDishName(row.description));   // find the dish of a row's text
//   row.description = shownDishName(nomeAbb);  // show a stored name
const QStringList& keywordDishes();
// The keyword of a station's word for one of those dishes; any other name as it is.
QString storedDishName(const QString& name);
// The station's word of a stored keyword; any other name as it is.
QString shownDishName(const QString& stored);
// A site an earlier build filled holds them under a station's word: those rows take the keyword
// (short and full name) unless a row already has it. Run in the start-up's unit.
void storeKeywordDishesAsKeywords(platform::UnitOfWork& uow);

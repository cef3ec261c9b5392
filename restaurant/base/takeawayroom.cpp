/*
 * Converts the take-away room between its stored keyword and the station's word. Both conversions
 * rest on isTakeAwayRoom, which accepts either form, so converting a room that is already
 * converted changes nothing.
 */
#include "restaurant/base/takeawayroom.h"

#include "core/base/keywords.h"
#include "core/base/translation.h"

namespace {
const QString kKeyword = QStringLiteral("Asporto");
}

QString takeAwayRoom() {
    const QString word = parolaChiave(kKeyword);
    return word.isEmpty() ? Traduci(kKeyword) : word;
}

bool isTakeAwayRoom(const QString& room) {
    return room.compare(takeAwayRoom(), Qt::CaseInsensitive) == 0 || room.compare(kKeyword, Qt::CaseInsensitive) == 0;
}

QString storedRoom(const QString& room) { return isTakeAwayRoom(room) ? kKeyword : room; }

QString shownRoom(const QString& stored) { return isTakeAwayRoom(stored) ? takeAwayRoom() : stored; }

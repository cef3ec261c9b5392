#pragma once
// Values the plug-in prepares once per process, before any window: the editor's registered
// window messages (one id per name, the same for every window of the process), the editor's
// default settings, the screen resolution, the locale's number symbols and the change sequence.
#include <QString>
#include <cstdint>

#include "tapeplugin/text/charformat.h"

class QPaintDevice;

namespace tape {

// The id of a message name, registered on first use: 0xC000 upwards, one per name.
unsigned RegisterWindowMessage(const QString& name);

struct EditorMessages {
    unsigned CalcSizeRequest, CalcTabposRequest, ResizeRequest, GetmaxRequest, RefhdcRequest, CharposChanged,
        FocusChanged, SelectionChanged, FormatChanged, ContentChanging, ContentChangeCancel, ContentChanged,
        F1KeyPressed, RmbPressed, ObjDoubleclick;
    unsigned SymbolPickerDestroy, SymbolPickerSelchar;
};
// Registered when the plug-in loads, in the order the editor lists them.
const EditorMessages& editorMessages();

// The editor's settings; the defaults are those a text typed before the view sets any gets.
struct _EditSettings {
    // when 0, setting an alignment neither lays out nor moves the caret at once (the label view
    // clears both while it writes several settings)
    int relayout = 1;
    int zoom = 100;
    int horzAlignment = 0;
    int vertAlignment = 2;
    int fixedWidth = 1, fixedHeight = 1;
    int reserved = 0;
    int verticalText = 0;
    _CharFormat defaultFormat = _CharFormat::empty();
    uint32_t textColor = 0;
    uint32_t backColor = 0x00FFFFFF;
    int secondWidth = -1, secondHeight = -1;
    int maxWidth = -1, maxHeight = -1;
    int viewLink = -1;
    uint32_t markedBackColor = 0;
    int beepOnReject = 1;
    int caretRefresh = 1;
};
const _EditSettings& defaultEditSettings();

// Pixels per inch of the screen (96 where the screen cannot tell).
int screenDpiX();
int screenDpiY();
// Pixels per inch of a device; the screen's for none.
int dpiX(const QPaintDevice* device);
int dpiY(const QPaintDevice* device);

// The first characters of the user locale's decimal symbol and negative sign ("." and "-").
struct NumberSymbols {
    char decimal = '.';
    char negative = '-';
};
const NumberSymbols& localeNumberSymbols();

// The editor's change sequence, shared by every editor of the process.
int nextChangeSequence();
int currentChangeSequence();

}  // namespace tape

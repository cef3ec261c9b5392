#pragma once
// The font toolbar's boxes as the user types in them: the size box takes digits, "." and
// Backspace only and, when left, a size rounded to a whole point (halves to even) from 1 to
// 1638; the name box, when left, takes a listed font in the list's spelling or puts the editor's
// font back. The Format menu's items show the toolbar's pressed buttons.
#include <QString>

class QToolButton;

namespace labeldesigner {

class TMainFrm;

// The size a typed text stands for: 0 when unreadable, then held to 1..1638.
int FontSizeFromText(const QString& text);
bool FontSizeKeyAllowed(int key, const QString& text);
void FontSizeCmbExit(TMainFrm& frm);
void FontNameCmbExit(TMainFrm& frm);
void Format1Click(TMainFrm& frm);
// In a shell plug-in's view: the style bit set or cleared, one alignment button down, the font
// dialog (with Outline and Shadow); each tells the plug-in OnFontChange / OnSetTextHorzAlignment.
void PluginStyleButtonClick(TMainFrm& frm, int bit, bool down);
void PluginAlignButtonClick(TMainFrm& frm, QToolButton* button);
void PluginFontDialog(TMainFrm& frm);

void installFontCommands(TMainFrm& frm);

}  // namespace labeldesigner

#pragma once
// `TMarloxFontDialog`: the font dialog with two more boxes, "Outline" and "Shadow", under the
// effects. The owner sets their state and enabling before showing and reads them after; each box
// is as wide as its caption plus 30 pixels.
#include <QFontDialog>

class QCheckBox;

namespace labeldesigner {

class TMarloxFontDialog : public QFontDialog {
public:
    explicit TMarloxFontDialog(QWidget* parent = nullptr);
    QCheckBox *OutlineBox, *ShadowBox;
    static constexpr int kListRows = 8;  // the whole rows each list shows
};

}  // namespace labeldesigner

#pragma once
// `TMarloxFontDialog`: the font dialog with two more boxes, "Outline" and "Shadow", under the
// effects. The owner sets their state and enabling before showing and reads them after; each box
// is as wide as its caption plus 30 pixels.
#include <QFontDialog>
#include <optional>

class QCheckBox;
class QComboBox;

namespace labeldesigner {

class TMarloxFontDialog : public QFontDialog {
public:
    explicit TMarloxFontDialog(QWidget* parent = nullptr);
    QCheckBox *OutlineBox, *ShadowBox;
    // The text colour among the effects, shown for an owner that takes it (0x00BBGGRR): the
    // sixteen colours of the desktop's font dialog, and the given one when it is none of them.
    QComboBox* ColorBox;
    void showColour(int bgr);
    int colour() const;
    // No effects at all (no strikeout, underline, outline, shadow or colour): a face and a size.
    void hideEffects();
    // The font the dialog opens on. A face this system does not list opens on a stand-in (and
    // may lose its style); what the user leaves as the dialog showed it, chosen() gives back as
    // it was asked, so that OK without a change changes nothing.
    void preset(const QFont& font);
    QFont chosen() const;
    static constexpr int kListRows = 8;  // the whole rows each list shows

private:
    std::optional<QFont> asked_, shown_;
    QWidget* effects_ = nullptr;
};

}  // namespace labeldesigner

// The label file dialogs: the open dialog's preview of the label files pointed at (only on screens
// at least 600 pixels high), the engine's label given back afterwards, and the save dialog's
// starting name; both laid out for a finger.
#include <gtest/gtest.h>

#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/dialogs/labelfiledialogs.h"
#include "layoutcheck.h"
#include "platform/labelengine/recordinglabelengine.h"
#include "platform/labelengine/twips.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace labeldesigner;

namespace {
struct PreviewFixture {
    QTemporaryDir dir;
    labelengine::RecordingLabelEngine e;
    QString file = dir.filePath("badge.NVL");
    PreviewFixture() {
        labelengine::setEngine(&e);
        labelengine::setScreenPpi(96);
        e.NewLabel("Name Badge (30857)");
        e.WriteLabelFile(file);
        e.NewLabel("Shipping (30256)");  // the label being edited
    }
    ~PreviewFixture() {
        labelengine::setEngine(nullptr);
        labelengine::setScreenPpi(0);
    }
    QString labelName() {
        labelengine::LabelInfo info;
        e.GetLabelInfo(info);
        return info.labelName;
    }
};
}  // namespace

TEST(LabelFileDialogs, ThePreviewShowsThePointedFileOnScreensAtLeast600High) {
    for (const int height : {768, 600, 480}) {
        SCOPED_TRACE(height);
        PreviewFixture f;
        TOpenPreviewDialog dlg;
        dlg.screenHeight = height;
        dlg.setNameFilters(dialogNameFilters(labelFileTypes()));
        dlg.setDirectory(f.dir.path());
        int painted = 0;
        QString during;
        {
            LabelFilePreview preview(dlg, 150);
            const auto paint = dlg.OnPaintPreview;
            if (paint)
                dlg.OnPaintPreview = [&](QWidget* box, TOpenPreviewDialog& d, QPainter& p) {
                    ++painted;
                    paint(box, d, p);
                };
            dlg.Execute([&](QDialog& d) {
                showAtScreenOrigin(&d);
                if (height >= 768) EXPECT_EQ(layoutFaults(&d, QRect(0, 0, 1024, 768)).join("\n").toStdString(), "");
                if (height >= 768) saveWindowPicture(&d, "TOpenPreviewDialog", QSize(1024, 768));
                emit dlg.currentChanged(f.file);
                dlg.PaintBox->repaint();
                during = f.labelName();
                return int(QDialog::Rejected);
            });
            EXPECT_EQ(preview.PreviewLoaded, height >= 600);
        }
        EXPECT_EQ(dlg.PicturePanel->isVisibleTo(&dlg), height >= 600);
        if (height >= 600) {
            EXPECT_GT(painted, 0);
            EXPECT_EQ(during, "Name Badge (30857)");
            EXPECT_FALSE(f.e.callsTo("DrawLabel").isEmpty());
        } else {
            EXPECT_EQ(painted, 0);
            EXPECT_EQ(during, "Shipping (30256)");
        }
        EXPECT_EQ(f.labelName(), "Shipping (30256)");  // the edited label is back
        EXPECT_EQ(f.e.callsTo("SetZoom").last(), "SetZoom(150)");
    }
}

// The previewed label is drawn on the preview box's own colour; afterwards the label the pad shows
// is back on the pad's white.
TEST(LabelFileDialogs, ThePreviewedLabelTakesTheBoxsColour) {
    PreviewFixture f;
    TOpenPreviewDialog dlg;
    dlg.screenHeight = 768;
    QPalette grey = dlg.PaintBox->palette();
    grey.setColor(QPalette::Window, QColor("#c0c0c0"));
    dlg.PaintBox->setPalette(grey);
    {
        LabelFilePreview preview(dlg, 100);
        EXPECT_EQ(f.e.callsTo("SetLabelBackground"), QStringList{"SetLabelBackground(#c0c0c0)"});
    }
    EXPECT_EQ(f.e.callsTo("SetLabelBackground").last(), "SetLabelBackground(#ffffff)");
}

// A file the engine refuses has no preview, and the refusal goes to the log; a missing file
// only has no preview.
TEST(LabelFileDialogs, AFileThatCannotBeReadHasNoPreview) {
    PreviewFixture f;
    const QString log = f.dir.filePath("log.txt");
    qputenv("LOG_ONLY_FILE", log.toLocal8Bit());
    bindLogLibrary(QStringLiteral(LOG_ONLY_LIBRARY));
    TOpenPreviewDialog dlg;
    dlg.screenHeight = 768;
    LabelFilePreview preview(dlg, 100);
    QFile junk(f.dir.filePath("junk.NVL"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a label");
    junk.close();
    emit dlg.currentChanged(junk.fileName());
    EXPECT_FALSE(preview.PreviewLoaded);
    emit dlg.currentChanged(f.dir.filePath("gone.NVL"));
    EXPECT_FALSE(preview.PreviewLoaded);
    emit dlg.currentChanged(f.file);
    EXPECT_TRUE(preview.PreviewLoaded);
    unbindLogLibrary();
    qunsetenv("LOG_ONLY_FILE");
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "0 Error: Failed to open label file: " + junk.fileName().toUtf8() + "\n");
    EXPECT_EQ(LabelFilePreview::fittingZoom(QSize(300, 160), QSize(600, 100)), 50);
    EXPECT_EQ(LabelFilePreview::fittingZoom(QSize(300, 160), QSize(100, 50)), 100);
}

TEST(LabelFileDialogs, TheSaveDialogOffersTheCurrentFilesName) {
    QTemporaryDir dir;
    struct Case {
        QString current, name;
    };
    for (const Case& c : {Case{"", ""}, Case{"/elsewhere/labels/shipping.NVL", "shipping.NVL"}}) {
        SCOPED_TRACE(c.current.toStdString());
        TInfoSaveDialog dlg(nullptr, dir.path(), c.current);
        EXPECT_EQ(dlg.windowTitle(), "Save File");
        EXPECT_EQ(QDir(dlg.directory()).absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_EQ(dlg.defaultSuffix(), "NVL");
        dlg.Execute([&](QDialog& d) {
            showAtScreenOrigin(&d);
            EXPECT_EQ(layoutFaults(&d, QRect(0, 0, 1024, 768)).join("\n").toStdString(), "");
            saveWindowPicture(&d, "TInfoSaveDialog", QSize(1024, 768));
            auto* name = d.findChild<QLineEdit*>("fileNameEdit");
            EXPECT_TRUE(name);
            if (name) EXPECT_EQ(name->text(), c.name);
            // a folder for the label can be made from the dialog, as the desktop's save dialog does
            auto* newFolder = d.findChild<QToolButton*>("newFolderButton");
            EXPECT_TRUE(newFolder && newFolder->isEnabled());
            return int(QDialog::Rejected);
        });
    }
}

// The dialogs name the label files by their kind, not by what the system guesses from their
// contents ("HTML document").
TEST(LabelFileDialogs, LabelFilesAreListedByTheirKind) {
    TOpenPreviewDialog open(nullptr);
    TInfoSaveDialog save(nullptr, QDir::tempPath(), QString());
    for (QFileDialog* d : std::initializer_list<QFileDialog*>{&open, &save}) {
        ASSERT_TRUE(d->iconProvider());
        EXPECT_EQ(d->iconProvider()->type(QFileInfo("/labels/shipping.NVL")), "Nivaro Label");
        EXPECT_EQ(d->iconProvider()->type(QFileInfo("/labels/shelf.kvl")), "Tape Label");
    }
}

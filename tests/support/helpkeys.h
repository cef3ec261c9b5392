#pragma once
// Touches the help picture (ImgHelp) of each window after its manual was put in the site's
// Italian manual folder; returns the file names the opener was asked to open, in order, and
// unloads each window. A window without the picture adds "<name>: no help picture".
#include "core/dialogs/manuals.h"
#include "core/forms/form.h"
#include "sitefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <utility>

inline QStringList manualsOpenedByHelpPictures(SiteFixture& site, std::initializer_list<std::pair<Form*, QString>> windows) {
    QDir().mkpath(site.path("Manuale/ITA"));
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << QFileInfo(file).fileName(); });
    for (const auto& [w, manual] : windows) {
        site.writeFile("Manuale/ITA/" + manual, "%PDF");
        if (auto* help = w->findChild<QWidget*>("ImgHelp")) QTest::mouseClick(help, Qt::LeftButton);
        else opened << w->objectName() + ": no help picture";
        w->Unload();
    }
    setDocumentOpener(nullptr);
    return opened;
}

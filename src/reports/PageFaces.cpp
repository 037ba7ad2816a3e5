#include "PageFaces.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace PageFaces {

namespace {

bool alone = false;

// The faces the pages and their charts are set in: the body, its bold and the italic of a note.
QStringList faceFiles()
{
    QStringList files;
    for (const char *style : {"Regular", "Bold", "Italic"}) {
        const QString file = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QStringLiteral("fonts/truetype/liberation2/LiberationSans-%1.ttf")
                .arg(QLatin1String(style)));
        if (file.isEmpty())
            return {};
        files << file;
    }
    return files;
}

void makeCurrent(FcConfig *config)
{
    FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration keeps its own reference
}

} // namespace

bool loadAlone()
{
    if (alone || QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    const QStringList files = faceFiles();
    if (files.isEmpty())
        return false;
    // A configuration of no font folders: Qt's font database then lists only the faces added.
    FcConfig *empty = FcConfigCreate();
    if (!empty)
        return false;
    makeCurrent(empty);
    alone = true;
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(file) < 0) {
            widen();
            return false;
        }
    }
    return true;
}

bool widen()
{
    if (!alone)
        return false;
    alone = false;
    makeCurrent(FcInitLoadConfigAndFonts());
    // Qt lists its fonts again, from the machine's configuration, at the next font used.
    QFontDatabase::removeAllApplicationFonts();
    return true;
}

} // namespace PageFaces

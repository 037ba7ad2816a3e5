#pragma once

#include <QString>

// The faces the printed pages are measured in: Liberation Sans, of Helvetica's widths.
namespace PageFaces {

inline QString family()
{
    return QStringLiteral("Liberation Sans");
}

// For a program whose only text is on pages: the faces the pages use, read from their files,
// become the only fonts Qt knows, so that fontconfig reads neither its configuration nor the
// cache of every font on the machine. Call after the QGuiApplication is made and before any font
// is used. False, and nothing changed, unless the platform is the offscreen one (whose fonts are
// fontconfig's) and every face's file is found.
bool loadAlone();
// The machine's fonts back after loadAlone, for a page with a letter the faces lack; false when
// they were never taken away.
bool widen();

} // namespace PageFaces

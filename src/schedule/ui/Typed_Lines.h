#pragma once

#include "schedule/LineImport.h"
#include "widgets/Windows.h"

#include <QDialog>

class OpenSeason;

// Before "Import Lines…" stores a file's lines: the games whose line the user typed and the file
// gives otherwise, each shown both ways. "Keep mine", the default, imports the rest; "Use the
// file's" imports every line; closing the window imports nothing.
// Names: our own window; TypedList, KeepMine and UseFile are our own.
class Typed_Lines final : public QDialog
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;

    Typed_Lines(OpenSeason &season, const LineImport::Plan &plan);

    // Imports `path`: at once when no typed line differs from the file, else through the window.
    // Throws KelvaroError when the file cannot be read.
    static void importFile(OpenSeason &season, const QString &path);

private:
    void import(LineImport::TypedLines typed);

    OpenSeason &m_season;
    LineImport::Plan m_plan;
};

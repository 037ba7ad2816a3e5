#include "SeasonProgress.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "Schema.h"
#include "SeasonFiles.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace SeasonProgress {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool endsNumber(char c)
{
    return isBlank(c) || c == ',';
}

} // namespace

SeasonCursor parse(const QByteArray &bytes, const QString &fileName)
{
    qint16 numbers[2] = {0, 0};
    int pos = 0;
    for (int n = 0; n < 2; ++n) {
        while (pos < bytes.size() && isBlank(bytes.at(pos)))
            ++pos;
        const int start = pos;
        while (pos < bytes.size() && !endsNumber(bytes.at(pos)))
            ++pos;
        const QByteArray token = bytes.mid(start, pos - start);
        if (token.isEmpty())
            throw KelvaroError(
                QStringLiteral("The season progress file \"%1\" holds fewer than two "
                               "numbers (week and game).")
                    .arg(fileName));
        bool ok = false;
        const int value = token.toInt(&ok);
        if (!ok || token.startsWith('+'))
            throw KelvaroError(
                QStringLiteral("The season progress file \"%1\" holds \"%2\" where a "
                               "whole number belongs.")
                    .arg(fileName, QString::fromLatin1(token.left(40))));
        if (value < std::numeric_limits<qint16>::min() ||
            value > std::numeric_limits<qint16>::max())
            throw KelvaroError(
                QStringLiteral("The season progress file \"%1\" holds %2, which is out "
                               "of range.")
                    .arg(fileName)
                    .arg(value));
        numbers[n] = qint16(value);
        // A number ends at a line end, a comma or a blank; one comma separates the two.
        while (pos < bytes.size() && (bytes.at(pos) == ' ' || bytes.at(pos) == '\t'))
            ++pos;
        if (pos < bytes.size() && bytes.at(pos) == ',')
            ++pos;
    }
    return {numbers[0], numbers[1]};
}

QByteArray format(SeasonCursor cursor)
{
    return QByteArray::number(cursor.week) + "\r\n" + QByteArray::number(cursor.game) + "\r\n";
}

QString pathIn(const QString &seasonFolder)
{
    return QDir(seasonFolder).filePath(QString::fromLatin1(FileName));
}

namespace {

// Writing through a link would change whatever file it points to, perhaps another season's.
void refuseLink(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        throw KelvaroError(QStringLiteral("The season progress file \"%1\" is a link to \"%2\"; "
                                          "a season keeps its own. Replace the link with a copy "
                                          "of the file, then open the season again.")
                               .arg(info.absoluteFilePath(), info.symLinkTarget()));
}

} // namespace

namespace {

struct FileContent
{
    QByteArray bytes;
    QString absolutePath;
};

FileContent readFile(const QString &seasonFolder)
{
    const QString path = pathIn(seasonFolder);
    SeasonFiles::refuseUnreachable(path, QStringLiteral("The season progress file"));
    if (!QFileInfo::exists(path))
        throw KelvaroError(
            QStringLiteral("The season progress file \"%1\" was not found in \"%2\".")
                .arg(QFileInfo(path).fileName(), QFileInfo(path).absolutePath()));
    SeasonFiles::refuseUnlessRegular(path, QStringLiteral("The season progress file"));
    refuseLink(path);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return {WholeFile::read(absolute, QStringLiteral("The season progress file"), MaxFileBytes),
            absolute};
}

} // namespace

SeasonCursor read(const QString &seasonFolder)
{
    const FileContent file = readFile(seasonFolder);
    return parse(file.bytes, file.absolutePath);
}

void write(SeasonCursor cursor, const QString &seasonFolder)
{
    refuseLink(pathIn(seasonFolder));
    WholeFile::replace(pathIn(seasonFolder), format(cursor),
                       QStringLiteral("The season progress file"));
}

namespace {

bool keepsCursor(const LeagueDatabase &db)
{
    return db.hasTable(QString::fromLatin1(TableName));
}

} // namespace

std::optional<SeasonCursor> stored(const LeagueDatabase &db)
{
    if (!keepsCursor(db))
        return std::nullopt;
    CachedStatement statement(db, QStringLiteral("SELECT Week, Game FROM progress WHERE Id = 1"));
    QSqlQuery &q = statement.query();
    if (!LeagueDatabase::firstRow(q, QStringLiteral("reading the season cursor")))
        return std::nullopt;
    return SeasonCursor{qint16(q.value(0).toInt()), qint16(q.value(1).toInt())};
}

SeasonCursor read(const LeagueDatabase &db)
{
    if (const auto cursor = stored(db))
        return *cursor;
    return read(db.folder());
}

std::optional<SeasonCursor> readIfKept(const LeagueDatabase &db)
{
    if (const auto cursor = stored(db))
        return cursor;
    if (!QFileInfo::exists(pathIn(db.folder())))
        return std::nullopt;
    return read(db.folder());
}

void store(const LeagueDatabase &db, SeasonCursor cursor)
{
    if (!keepsCursor(db))
        return;
    CachedStatement statement(
        db, QStringLiteral("INSERT OR REPLACE INTO progress (Id, Week, Game) VALUES (1, ?, ?)"));
    QSqlQuery &q = statement.query();
    LeagueDatabase::bind(q, 0, cursor.week);
    LeagueDatabase::bind(q, 1, cursor.game);
    LeagueDatabase::exec(q, QStringLiteral("keeping the season cursor"));
}

QString follow(const LeagueDatabase &db, SeasonCursor cursor)
{
    if (!keepsCursor(db)) {
        write(cursor, db.folder());
        return QString();
    }
    try {
        refuseLink(pathIn(db.folder()));
        WholeFile::overwriteUnsynced(pathIn(db.folder()), format(cursor),
                                     QStringLiteral("The season progress file"));
    } catch (const KelvaroError &error) {
        return error.message();
    }
    return QString();
}

QString move(const LeagueDatabase &db, SeasonCursor cursor)
{
    store(db, cursor);
    return follow(db, cursor);
}

void settle(const LeagueDatabase &db)
{
    if (!keepsCursor(db))
        return;
    std::optional<SeasonCursor> cursor = stored(db);
    std::optional<QByteArray> bytes;
    std::optional<SeasonCursor> file;
    try {
        const FileContent content = readFile(db.folder());
        bytes = content.bytes;
        file = parse(content.bytes, content.absolutePath);
    } catch (const KelvaroError &) {
        // Missing or unreadable: written again below, or said by whoever reads the cursor.
    }
    if (!cursor) {
        // Only a cursor on a game slot; the form says what is wrong with another.
        if (!file || file->week < 1 || file->game < 1 || file->game > Schema::GamesPerWeek)
            return;
        store(db, *file);
        cursor = file;
    }
    // Also a file that reads as the cursor with more after it: the tail a crash left in follow.
    if (!bytes || *bytes != format(*cursor)) {
        if (const QString why = follow(db, *cursor); !why.isEmpty())
            throw KelvaroError(why);
    }
}

} // namespace SeasonProgress

qint16 AwayFieldIndex(qint16 game)
{
    return game < 2 ? qint16(1) : qint16(2 * game - 1);
}

#pragma once

#include "SeasonProgress.h"

#include <QObject>
#include <QString>
#include <memory>

class SeasonLock;

// The season the application has open: its folder, its database, its lock and its cursor, and
// the signals the windows follow. The frame owns one and hands it to every window it makes; no
// window finds the season any other way, and nothing depends on the process's current directory.
class OpenSeason final : public QObject
{
    Q_OBJECT
public:
    explicit OpenSeason(QObject *parent = nullptr);
    ~OpenSeason() override;

    // Opens the season in `folder`: takes its lock, upgrades it with the report definitions of
    // `reportsDir`, checks that it has every table and field the windows read and makes the copy
    // of a week that a stopped run left without one. The season database's cursor wins over
    // GTL.kv, which is written again where it differs. Returns what the upgrade and that copy did,
    // empty when nothing. Throws KelvaroError, and the season open before stays
    // open, when the folder holds no season, another run holds it or it cannot be upgraded.
    QString open(const QString &folder, const QString &reportsDir);
    // Lets go of the season; nothing is open afterwards.
    void close();

    bool isOpen() const { return !m_folder.isEmpty(); }
    // The lock this run holds on the open season, for what may change its files only under it;
    // null when none is open or its folder cannot be written.
    const SeasonLock *lock() const { return m_lock.get(); }
    // The season folder, absolute; empty when none is open.
    QString folder() const { return m_folder; }
    // kv98.mdb of the season; empty when none is open.
    QString databasePath() const;
    // The next game to key in, as the season database keeps it; throws KelvaroError.
    SeasonCursor cursor() const;

    // A note for the status line, for outcomes that need no box.
    void showStatus(const QString &text) { emit statusShown(text); }
    // Said by whoever changed a posted game (posted, corrected, removed or answered).
    void notifyGameChanged(qint16 week, qint16 slot) { emit gameChanged(week, slot); }
    // Said by whoever moved the season cursor.
    void notifyCursorMoved() { emit cursorMoved(); }
    // Said by whoever stored or deleted bets (the bets' window, an imported file).
    void notifyBetsChanged() { emit betsChanged(); }
    // Said once by whoever stored lines (typed or imported), however many games they were of.
    void notifyLinesChanged() { emit linesChanged(); }

signals:
    // A season was opened or closed; folder() tells which is open now.
    void changed();
    void gameChanged(qint16 week, qint16 slot);
    void cursorMoved();
    void betsChanged();
    void linesChanged();
    void statusShown(const QString &text);

private:
    std::unique_ptr<SeasonLock> m_lock;
    QString m_folder;
};

#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <optional>

// The tips of one opening of the tip window, read from the tips file and drawn at random.
class TipList
{
public:
    // Draws are seeded once, from the clock unless a seed is given.
    explicit TipList(quint32 seed = clockSeed());

    static QString fileName() { return QStringLiteral("TIPOFDAY.TXT"); }
    // What the tip window shows when there is no tips file.
    static QString notFoundMessage();
    // One tip per line: a line ends at CR or CR LF, and on Linux at a lone LF too (elsewhere it
    // belongs to the tip); the last line counts without a break and blank lines are tips.
    static QStringList splitLines(const QByteArray &text);

    // Appends the file's tips; false when the name is empty or no such file exists. Throws
    // KelvaroError when the file exists but cannot be read.
    bool load(const QString &path);
    // The largest tips file read.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    // Puts a random tip on show (tip 1 for an empty list).
    void pickRandom();
    int count() const { return int(m_tips.size()); }
    int currentNumber() const { return m_currentNumber; }
    // The tip on show; nothing while the list is empty.
    std::optional<QString> currentTip() const;

private:
    static quint32 clockSeed();

    QStringList m_tips;
    qint32 m_currentNumber = 0;
    QRandomGenerator m_random;
};

#include "TipList.h"

#include "store/WholeFile.h"

#include <QDateTime>
#include <QFileInfo>

namespace {
// Editors on Linux end lines with LF alone.
#ifdef Q_OS_LINUX
constexpr bool LoneLineFeedEndsATip = true;
#else
constexpr bool LoneLineFeedEndsATip = false;
#endif
} // namespace

TipList::TipList(quint32 seed) : m_random(seed) {}

quint32 TipList::clockSeed()
{
    return quint32(QDateTime::currentMSecsSinceEpoch());
}

QString TipList::notFoundMessage()
{
    return QStringLiteral("That the ") + fileName() + QStringLiteral(" file was not found? ") +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("Create a text file named ") + fileName() +
           QStringLiteral(" using NotePad with 1 tip per line. ") +
           QStringLiteral("Then place it in the same directory as the application. ");
}

QStringList TipList::splitLines(const QByteArray &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != '\r' && !(LoneLineFeedEndsATip && text.at(i) == '\n'))
            continue;
        lines << QString::fromLocal8Bit(text.mid(start, i - start));
        if (i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << QString::fromLocal8Bit(text.mid(start));
    return lines;
}

bool TipList::load(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    m_tips << splitLines(WholeFile::read(path, QStringLiteral("The tips file"), MaxFileBytes));
    return true;
}

void TipList::pickRandom()
{
    m_currentNumber = qint32(count() * m_random.generateDouble() + 1);
}

std::optional<QString> TipList::currentTip() const
{
    if (m_tips.isEmpty())
        return std::nullopt;
    return m_tips.at(m_currentNumber - 1);
}

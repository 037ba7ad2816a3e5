#pragma once

#include <QString>
#include <stdexcept>

// The one exception of the system: a store, file or report failure with a message for the user
// that says what was missing and where. The event handler that ran the command shows it.
class KelvaroError : public std::runtime_error
{
public:
    explicit KelvaroError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

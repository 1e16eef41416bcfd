#pragma once
// The library's exceptions. Handlers never catch them one by one: the application object
// reports whatever escapes an event handler (see Application.h).

#include <QString>
#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

class EStringListError : public Exception
{
public:
    explicit EStringListError(int index);
};

class EFOpenError : public Exception
{
public:
    explicit EFOpenError(const QString &path);
};

// The reason, an errno value, is added to the message in words a learner can act on; 0 when
// it is not known.
class EFCreateError : public Exception
{
public:
    explicit EFCreateError(const QString &path, int error = 0);
    int Error() const { return m_error; }

private:
    int m_error;
};

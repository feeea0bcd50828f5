#pragma once

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

// Keeps the warnings Qt gives while it lives, so that a test can require
// that there were none ("closeEditor called with an editor that does not
// belong to this view" is a fault of the program, though nothing fails).
// Every message still goes on to the handler that was installed before.
// The offscreen platform's notes on window functions it lacks ("This
// plugin does not support raise()") say nothing about the program and are
// not kept.
class QtWarningLog {
public:
    QtWarningLog() : outer_(active_)
    {
        active_ = this;
        previous_ = qInstallMessageHandler(&QtWarningLog::handle);
    }
    ~QtWarningLog()
    {
        qInstallMessageHandler(previous_);
        active_ = outer_;
    }
    QtWarningLog(const QtWarningLog&) = delete;
    QtWarningLog& operator=(const QtWarningLog&) = delete;

    const QStringList& warnings() const { return warnings_; }
    void clear() { warnings_.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        QtWarningLog* log = active_;
        if (log && type != QtDebugMsg && type != QtInfoMsg
            && !message.startsWith(QLatin1String("This plugin does not support")))
            log->warnings_ << message;
        const QtMessageHandler next = log ? log->previous_ : nullptr;
        if (next)
            next(type, context, message);
        else
            fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }

    static inline QtWarningLog* active_ = nullptr;
    QtWarningLog* outer_;
    QtMessageHandler previous_ = nullptr;
    QStringList warnings_;
};

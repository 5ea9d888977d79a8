/*
 * Replaces Qt's process-wide message handler while an instance lives and puts the former one back
 * afterwards. Recorders may nest: current_ points to the innermost, which alone receives messages,
 * so they must be destroyed in the reverse order of their creation.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tessaly::testing {

// Keeps the warnings Qt prints while it lives (Qt's painter and layout
// complaints come only this way).
class QtWarningRecorder {
public:
    QtWarningRecorder() : outer_(current_) { current_ = this, previous_ = qInstallMessageHandler(&handle); }
    ~QtWarningRecorder()
    {
        qInstallMessageHandler(previous_);
        current_ = outer_;
    }
    QtWarningRecorder(const QtWarningRecorder&) = delete;
    QtWarningRecorder& operator=(const QtWarningRecorder&) = delete;

    const QStringList& lines() const { return lines_; }
    QStringList containing(const QString& text) const { return lines_.filter(text); }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Critical and fatal messages are kept along with warnings; nothing is passed on to
        // previous_, so kept messages are not printed.
        if (current_ && type != QtDebugMsg && type != QtInfoMsg)
            current_->lines_.append(message);
    }

    static inline QtWarningRecorder* current_ = nullptr;
    QtWarningRecorder* outer_;
    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

} // namespace tessaly::testing

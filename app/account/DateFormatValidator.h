#pragma once

#include <QString>
#include <QValidator>

namespace varnel {

// Keeps a field to a date written in one format ("yyyy-MM-dd"): digits where
// the format has y, M or d, its separators elsewhere. A part of such a date is
// allowed while it is typed; only a whole date that exists is acceptable.
class DateFormatValidator : public QValidator {
    Q_OBJECT
public:
    explicit DateFormatValidator(const QString& format, QObject* parent = nullptr);

    const QString& format() const { return format_; }
    State validate(QString& input, int& pos) const override;

private:
    QString format_;
};

} // namespace varnel

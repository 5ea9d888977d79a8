#pragma once

#include <QValidator>

#include <optional>

namespace varnel {

// Keeps an amount field to whole numbers: an empty text, or decimal digits
// with an optional leading sign that fit a 64-bit integer. With useMaximum
// the number must also lie within the bounds that are set.
class OnlyIntegerValueFormatter : public QValidator {
    Q_OBJECT
public:
    explicit OnlyIntegerValueFormatter(QObject* parent = nullptr);

    bool useMaximum() const { return useMaximum_; }
    void setUseMaximum(bool use) { useMaximum_ = use; }
    void setMinimum(std::optional<qint64> minimum) { minimum_ = minimum; }
    void setMaximum(std::optional<qint64> maximum) { maximum_ = maximum; }

    State validate(QString& input, int& position) const override;
    bool isPartialStringValid(const QString& text) const;

private:
    bool useMaximum_ = false;
    std::optional<qint64> minimum_;
    std::optional<qint64> maximum_;
};

} // namespace varnel

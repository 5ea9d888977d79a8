#pragma once

#include "app/account/TermsPage.h"

#include <QColor>
#include <QList>
#include <QTextDocument>
#include <QWidget>

namespace varnel {

// The terms page drawn natively: the page's markup as rich text (its
// scripts never run) and its three functions done here, so the login
// screen needs no browser engine. The page marks its link with the id
// "terms-link".
class RichTextTermsPage : public QWidget, public TermsPage {
    Q_OBJECT
public:
    static inline const QString linkId = QStringLiteral("terms-link");

    explicit RichTextTermsPage(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void load(const QUrl& url) override;
    void addUrl(const QString& url) override;
    void updateColor(const QString& color) override;
    void updateFontSize(const QString& size) override;

    const QTextDocument& document() const { return document_; }
    // The link's present target; empty while the words are plain text.
    QString linkTarget() const { return linkTarget_; }
    // Where the link's words are drawn, in the widget's coordinates.
    QRect linkRect();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Where the link's words sit in the document.
    struct Range {
        int start;
        int end;
    };

    void markLink();
    void activateLink();
    bool overLink(const QPoint& position) const;

    QTextDocument document_;
    QList<Range> linkRanges_;
    QString linkTarget_;
    QColor textColor_ = Qt::white;
};

} // namespace varnel

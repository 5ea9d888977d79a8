// varnel-bare-window: the baseline of scripts/bench-startup, a Qt Widgets
// window with one label and nothing else, started the way the client is.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Bare window"));
    window.setWindowTitle(QStringLiteral("varnel-bare-window"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(600, 600);
    window.show();
    return app.exec();
}

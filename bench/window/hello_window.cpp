// The baseline of the start-up timing: the least a Qt Widgets program does
// to show a window, a label saying hello.

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hello, world"));
    hello.show();
    return QApplication::exec();
}

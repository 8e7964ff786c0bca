// The floor of the start-up figure: a bare Qt window of the program's size, opened as the program
// opens its own and ended on its first frame.
#include "first_frame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.installEventFilter(new QuitOnFirstFrame<QWidget>(&application));
    QWidget window;
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
